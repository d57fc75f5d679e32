// The house's restyle, upgrade and growth level from the own player's side: what is sent, what is
// refused on the client, and the texts of the answers.
#include <gtest/gtest.h>

#include "Brookfen/House/THsHouseInfo.h"
#include "WLib/MSnNodeEx.h"
#include "support/HouseSysRows.h"
#include "support/HouseSystemStub.h"

namespace
{
using namespace qmtest::house;
using Strings = std::vector<std::string>;

// These tests check the client-side rules for changing a house's look, renewing it and raising its
// level. The fixture installs a small set of house tables, starts the system and keeps house 3,
// which the own player owns. A test then changes the house or the player, calls an ask or hands in
// an answer, and reads the stub's recorded requests, texts and events. Those records grow until
// Clear() is called, so cases that compare whole lists clear them first.
class TCtHouseSystemStyleTest : public HouseSystemFixture
{
  protected:
    TCtHouseSystemStyleTest()
    {
        using namespace qmtest::housesys;
        std::string s;
        s += qmtest::TabRows(0, {Sys(2, "land2a", "land2b")});
        // Only the rows 2005 and 2006 exist, which the tests reach as styles 5 and 6. Style 7 is
        // left out on purpose to stand for an unknown look.
        s += qmtest::TabRows(1, {General(2005, 50), General(2006, 60)});
        s += qmtest::TabRows(2, {Outside(2005, 8, 6), Outside(2006, 8, 6)});
        s += qmtest::TabRows(3, {Block(2005, 4, 0)});
        s += qmtest::TabRows(4, {Inside(2005, 12, 10, "hin2005"), Inside(2006, 12, 10, "hin2006")});
        s += qmtest::TabRows(5, {Block(2005, 1, 0)});
        // Class 11 renews within 10 days, class 12 within 13.
        s += qmtest::TabRows(6, {Update(2, 11, 2), Update(2, 12, 5)});
        s += qmtest::TabRows(7, {Growth(2, 2, 500), Growth(2, 3, 900).Set("box", 108)});
        // The only colour row belongs to style 5, colour 1. Colour 0 is accepted without a row.
        s += qmtest::TabRows(8, {Color(2005, 1, 10)});
        // The tables go in before Start(), and the house can be fetched only after it, once the
        // system holds its houses.
        InstallHouseSys(s);
        Start();
        m_pHouse = m_pSystem->GetHouse(3);
    }
    // Points at the system's own house object; the fixture doesn't own it.
    TCtHouse* m_pHouse = nullptr;
};
} // namespace

TEST_F(TCtHouseSystemStyleTest, ARestyleIsSentOnlyForAnotherExistingLook)
{
    HouseSystemStub& s = *m_pSystem;
    ASSERT_NE(nullptr, m_pHouse);
    struct Case
    {
        int iStyle, iColor;
        const char* pSent; // null: nothing
    };
    // 257 is 256 + 1, so cut to one byte it would match the existing colour 1. The expected
    // silence shows that the full number is looked up.
    const Case cases[] = {
        {kStyle, 0, nullptr}, // the house's own style and colour
        {kStyle, 2, nullptr}, // no colour row
        {kStyle, 1, "11579 3 5 1"},
        {6, 0, "11579 3 6 0"},  // colour 0 needs no colour row
        {7, 0, nullptr},        // no style row
        {kStyle, 257, nullptr}, // looked up whole: no row
    };
    for (const Case& c : cases)
    {
        Clear();
        s.AskChangeHouseStyle(3, c.iStyle, c.iColor);
        EXPECT_EQ(c.pSent ? Strings{c.pSent} : Strings{}, s.m_vRequests) << c.iStyle << " " << c.iColor;
    }
    Clear();
    // House 4 doesn't exist, so this call adds no text. The two texts below come from the two
    // calls on house 3, whose state is now 2 and not the normal 1.
    s.AskChangeHouseStyle(4, 6, 0);
    m_pHouse->SetHouseState(2);
    s.AskChangeHouseStyle(3, 6, 0);
    s.AskChangeHouseStyleUI(3);
    EXPECT_EQ((Strings{"house is not in normal state/3", "house is not in normal state/3"}), s.m_vTexts);
    m_pHouse->SetHouseState(1);
    s.AskChangeHouseStyleUI(3);
    EXPECT_EQ(Strings{"style select 2 1 3 0"}, s.m_vEvents);

    // Another player's house: logged, nothing opened or sent.
    Clear();
    m_pHouse->SetOwner(8, 901, "other");
    s.AskChangeHouseStyleUI(3);
    s.AskChangeHouseStyle(3, 6, 0);
    EXPECT_TRUE(m_World.m_Log.Saw("AskChangeHouseStyle_ player 5 is not house(3) owner"));
    EXPECT_TRUE(s.m_vEvents.empty());
    EXPECT_TRUE(s.m_vRequests.empty());
}

TEST_F(TCtHouseSystemStyleTest, ARestyleNoticeRebuildsTheModelInPlace)
{
    HouseSystemStub& s = *m_pSystem;
    ASSERT_NE(nullptr, m_pHouse->GetModelNode());
    const float* q = m_pHouse->GetModelNode()->Position();
    // The values are copied because the rebuild replaces the model node, and q must not be read
    // after that. The new position is fetched from the new node below.
    const float afBefore[3] = {q[0], q[1], q[2]};
    THsMsgNotifyChangeHouseStyle notice;
    notice.m_iHouseIndex = 3;
    notice.StyleType = 7; // no such style: ignored
    s.HandleMsg(&notice, nullptr);
    EXPECT_EQ(kStyle, m_pHouse->GetStyleType());
    notice.StyleType = 6;
    notice.m_ColorType = 0;
    s.HandleMsg(&notice, nullptr);
    EXPECT_EQ(6, m_pHouse->GetStyleType());
    ASSERT_NE(nullptr, m_pHouse->GetModelNode());
    const float* p = m_pHouse->GetModelNode()->Position();
    EXPECT_FLOAT_EQ(afBefore[0], p[0]);
    EXPECT_FLOAT_EQ(afBefore[1], p[1]);
    EXPECT_FLOAT_EQ(afBefore[2], p[2]);
}

TEST_F(TCtHouseSystemStyleTest, TheUpgradeOpensWithinTheRenewalWindow)
{
    HouseSystemStub& s = *m_pSystem;
    const unsigned uNow = 3000000000u; // past the signed range: compared unsigned
    s.m_uNow = uNow;
    struct Case
    {
        unsigned uAhead;
        BOOL bRow;
        int iOpen;
    };
    // For the 10-day class, 9 days and 23 hours ahead is open but exactly 10 days is not. A limit
    // that equals the current time still counts as open, and without a region row the upgrade
    // stays closed.
    const Case cases[] = {
        {9 * 86400 + 23 * 3600, TRUE, 1},
        {10 * 86400, TRUE, 0},
        {0, TRUE, 1},
        {9 * 86400, FALSE, 0},
    };
    for (const Case& c : cases)
    {
        m_pHouse->SetLimitTime(static_cast<int>(uNow + c.uAhead));
        s.m_bRegionRow = c.bRow;
        EXPECT_EQ(c.iOpen, s.IsHouseUpdateOpen(3)) << c.uAhead;
    }
    s.m_bRegionRow = TRUE;
    // One second past the limit closes the upgrade. A plain unsigned difference would wrap to a
    // huge value here.
    m_pHouse->SetLimitTime(static_cast<int>(uNow - 1));
    EXPECT_EQ(0, s.IsHouseUpdateOpen(3));
    // Class 99 has no update row, so even the limit that was open for the earlier class is closed
    // now.
    s.m_iUpdateClass = 99;
    m_pHouse->SetLimitTime(static_cast<int>(uNow));
    EXPECT_EQ(0, s.IsHouseUpdateOpen(3));
    EXPECT_EQ(0, s.IsHouseUpdateOpen(4));

    // Non-owners are only logged: the server refuses them.
    m_pHouse->SetOwner(8, 900, "other");
    s.AskUpdateHouseUI(3);
    // The flag is sent as 1 or 0: 0x101 has the low byte 1 and goes as 1, while 2 goes as 0.
    s.AskUpdateHouse(3, 0x101);
    s.AskUpdateHouse(3, 2);
    EXPECT_TRUE(m_World.m_Log.Saw("AskUpdateHouseUI player 5 is not house(3) owner"));
    EXPECT_TRUE(m_World.m_Log.Saw("AskUpdateHouse player 5 is not house(3) owner"));
    EXPECT_EQ(Strings{"update window 3 2"}, s.m_vEvents);
    EXPECT_EQ((Strings{"11623 3 1", "11623 3 0"}), s.m_vRequests);
    Clear();
    // State 0 is refused just like state 2 in the restyle test, and here the request is held back
    // with a text.
    m_pHouse->SetHouseState(0);
    s.AskUpdateHouse(3, 1);
    EXPECT_TRUE(s.m_vRequests.empty());
    EXPECT_EQ(Strings{"house is not in normal state/3"}, s.m_vTexts);
}

TEST_F(TCtHouseSystemStyleTest, UpgradeResultsShowTheirTexts)
{
    HouseSystemStub& s = *m_pSystem;
    s.m_iUpdateClass = 12;
    s.m_mapStrings[1392] = "failed %s"; // a table text with another conversion: the default is used
    struct Case
    {
        int iResult;
        BOOL bRow;
        const char* pText;
    };
    // Result 8 names the days of the update class: 13 for class 12, or 10 when the region row is
    // missing. An unlisted result is printed as unsigned, so -4 appears as 4294967292, which is
    // 2^32 - 4.
    const Case cases[] = {
        {3, TRUE, "this house update is web only./3"},
        {5, TRUE, "this house update is owner only./3"},
        {7, TRUE, "this house is already limit./3"},
        {8, TRUE, "this house is not update limit rest 13 days./3"},
        {8, FALSE, "this house is not update limit rest 10 days./3"},
        {9, TRUE, "fail in ap./3"},
        {11, TRUE, "fail in item./3"},
        {-4, TRUE, "house update failed[4294967292]./3"},
    };
    m_pHouse->SetLimitTime(100);
    THsMsgAskUpdateHouseResult r;
    r.m_iHouseIndex = 3;
    r.LimitTime = 777;
    for (const Case& c : cases)
    {
        Clear();
        s.m_bRegionRow = c.bRow;
        r.m_iResult = c.iResult;
        s.HandleMsg(&r, nullptr);
        EXPECT_EQ(Strings{c.pText}, s.m_vTexts) << c.iResult;
    }
    // The refused answers carried 777 too, but the limit is taken over only with result 0.
    EXPECT_EQ(100, m_pHouse->GetLimitTime());
    Clear();
    r.m_iResult = 0;
    s.HandleMsg(&r, nullptr);
    EXPECT_EQ(777, m_pHouse->GetLimitTime());
    EXPECT_EQ(Strings{"house update success./3"}, s.m_vTexts);
    EXPECT_EQ(Strings{"limit time 777"}, s.m_vEvents);
    // Another account's house: nothing.
    Clear();
    // The account differs this time, not just the player, and the answer is ignored as a whole:
    // the limit stays 777 instead of becoming 888.
    m_pHouse->SetOwner(8, 901, "other");
    r.LimitTime = 888;
    s.HandleMsg(&r, nullptr);
    EXPECT_EQ(777, m_pHouse->GetLimitTime());
    EXPECT_TRUE(s.m_vTexts.empty());
}

TEST_F(TCtHouseSystemStyleTest, GrowthAsksWithEnoughAPAndTellsWhatWasAdded)
{
    HouseSystemStub& s = *m_pSystem;
    m_pHouse->SetHouseLv(2);
    // One point below the 500 needed at level 2, so the ask is refused with a text; exactly 500 is
    // enough.
    s.m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 499;
    EXPECT_EQ(0, s.AskHouseGrowthLvUp(3));
    EXPECT_EQ(Strings{"AP too Low!/3"}, s.m_vTexts);
    EXPECT_TRUE(s.m_vRequests.empty());
    s.m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 500;
    EXPECT_EQ(1, s.AskHouseGrowthLvUp(3));
    EXPECT_EQ(Strings{"11629 3"}, s.m_vRequests);
    m_pHouse->SetHouseLv(3); // no row
    EXPECT_EQ(0, s.AskHouseGrowthLvUp(3));
    EXPECT_EQ(0, s.AskHouseGrowthLvUp(4));

    Clear();
    m_pHouse->SetHouseLv(2);
    THsMsgResultHouseGrowthLvUp r;
    r.m_iHouseIndex = 3;
    // A positive result is the new level itself, so 3 raises the house from level 2 to 3.
    r.m_iResult = 3;
    s.HandleMsg(&r, nullptr);
    EXPECT_EQ(3, m_pHouse->GetHouseLv());
    EXPECT_EQ((Strings{"Success!/3", "BoxAdd: 5/3"}), s.m_vTexts);

    struct Case
    {
        int iResult;
        const char* pText;
    };
    // Zero and negative results are refusals and leave the level at 3. A code without a text of
    // its own, such as -7, shows nothing.
    const Case cases[] = {{-2, "AP too Low!/3"}, {-1, "Lv Limit!/3"}, {0, "HouseLv Error!/3"}, {-7, nullptr}};
    for (const Case& c : cases)
    {
        Clear();
        r.m_iResult = c.iResult;
        s.HandleMsg(&r, nullptr);
        EXPECT_EQ(c.pText ? Strings{c.pText} : Strings{}, s.m_vTexts) << c.iResult;
        EXPECT_EQ(3, m_pHouse->GetHouseLv());
    }
    // Another account's house: nothing shown, the level kept on a refusal.
    Clear();
    m_pHouse->SetOwner(8, 901, "other");
    r.m_iResult = -2;
    s.HandleMsg(&r, nullptr);
    EXPECT_TRUE(s.m_vTexts.empty());
    EXPECT_EQ(3, m_pHouse->GetHouseLv());
    // The level is taken from the low byte, so 0x104 gives 4. It is stored for another account's
    // house as well; only the texts are kept for the own one.
    r.m_iResult = 0x104;
    s.HandleMsg(&r, nullptr);
    EXPECT_EQ(4, m_pHouse->GetHouseLv());
    EXPECT_TRUE(s.m_vTexts.empty());
}
