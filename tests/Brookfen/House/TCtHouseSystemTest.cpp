// The house system over a small housing world with two build areas: the house list and its counts
// enable it, houses show by distance, the own player enters, gets the interior and its lights, leaves;
// new and deleted houses move their plots' signs; the server's texts, the console and a priced item use.
#include "Brookfen/House/TCtHouseSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "support/HouseWorld.h"

namespace
{
using namespace qmtest::house;

// Feeds server messages, console commands and direct calls into a TCtHouseSystem and checks what
// it asks, shows and logs. TestSystem overrides the system's protected hooks, so accepted
// requests, texts and other effects land in vectors that the tests compare and clear. Tests that
// need a running system call Start() first, which initializes it and delivers the house list and
// then the counts. Enter() builds on that, since house 3 must exist before the own player can go
// in. The log of the shared HouseWorld shows which input was refused.
class TestSystem : public TCtHouseSystem
{
  public:
    TestSystem(GDsApp* pApp, MSnSpace* pRegion) : TCtHouseSystem(pApp), m_pRegion(pRegion)
    {
        // OID 5 is also the owner in HouseRecord(), so the own player owns the houses made from
        // it.
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
    }
    using TCtHouseSystem::OnInitHouse_;

    // FALSE makes every request fail, as if there were no connection.
    BOOL m_bLink = TRUE;
    // Handed back by _RegisterScripts; -1 stands for a failed registration and turns housing off.
    int m_iRegister = 0;
    std::vector<int> m_vSent;
    std::vector<std::string> m_vEvents;
    std::vector<std::string> m_vTexts;
    // String 77 holds percent signs on purpose, to show that server texts are not run through a
    // formatter. An id missing here, such as 400, falls back to the caller's default.
    std::map<int, std::string> m_mapStrings = {{482, "text482"}, {77, "%n%s"}, {1367, "use it?"}, {203, "house203"}};
    std::unique_ptr<TPrPlayer> m_pMe = std::make_unique<TPrPlayer>();

  protected:
    BOOL _SendRequest(GUtMsg& msg) override
    {
        // Only requests that went out are recorded, so with the link down an empty m_vSent does
        // not tell whether a send was tried.
        if (m_bLink)
            m_vSent.push_back(msg.GetTypeID());
        return m_bLink;
    }
    GUtString _GameString(int iID, const char* pDefault) override
    {
        auto it = m_mapStrings.find(iID);
        return it == m_mapStrings.end() ? GUtString(pDefault) : GUtString(it->second.c_str());
    }
    void _AddMessage(const GUtString& s, int iKind) override
    {
        // Text and kind are joined with a slash so that one comparison covers both, as in
        // "text482/3".
        m_vTexts.push_back(std::string(s.c_str()) + "/" + std::to_string(iKind));
    }
    void _ShowMainScreen(BOOL b) override { m_vEvents.push_back(b ? "main shown" : "main hidden"); }
    void _AskConfirm(const GUtString& s) override { m_vEvents.push_back(std::string("ask ") + s.c_str()); }
    // No other player can be found in these tests; only _Me() gives one.
    TPrPlayer* _GetPlayer(int) override { return nullptr; }
    void _PlayMusic(int i, int iMode) override
    {
        m_vEvents.push_back("play " + std::to_string(i) + " " + std::to_string(iMode));
    }
    void _SwitchMusic(BOOL b) override { m_vEvents.push_back("switch " + std::to_string(b)); }
    void _UnlockControl(const char* p) override { m_vEvents.push_back(std::string("unlock ") + p); }
    MSnSpace* _RegionSpace() override { return m_pRegion; }
    // There is no script host, so the outcome of the registration rests on m_iRegister alone.
    SPySystem* _ScriptHost() override { return nullptr; }
    int _RegisterScripts(SPySystem*) override { return m_iRegister; }
    TPrPlayer* _Me() override { return m_pMe.get(); }
    void _MovePlayerGrid(TPrPlayer* p, THsHouseContainer* pContainer) override
    {
        // A container means the player moves into it, a null one means he moves out.
        m_vEvents.push_back(std::string(p == m_pMe.get() ? "me" : "other") + (pContainer ? " in" : " out"));
    }

  private:
    MSnSpace* m_pRegion;
};

// A house of the own player with two yard items: chair 4, priced at 20 for the confirm test, and
// lamp 6, which keeps the price ItemRecord() gives it.
THsHouseRecord HouseRecord(int iIndex)
{
    THsHouseRecord r;
    r.m_iHouseIndex = iIndex;
    r.StyleType = kStyle;
    r.m_iOwnerID = 5;
    r.m_iOwnerAccount = 900;
    r.m_sOwnerName = "me";
    r.m_sHouseName = "home";
    r.m_iHouseState = 1;
    THsHouseItemRecord item = ItemRecord(kChair, 4, 0, 0);
    item.m_iPrice = 20;
    r.m_vItems = {item, ItemRecord(kLamp, 6, 5, 5)};
    return r;
}

class TCtHouseSystemTest : public ::testing::Test
{
  protected:
    TCtHouseSystemTest()
    {
        // The plots stand 5000 apart, far beyond the 600 units within which a house shows. Only
        // plot 3 gets a house in Start(), so plot 5 stays empty for the sign tests.
        AddPlot(m_World.m_Region, 3, 0.0f);
        AddPlot(m_World.m_Region, 5, 5000.0f);
        m_pSystem = std::make_unique<TestSystem>(&m_Client, &m_World.m_Region);
    }
    // 11521 asked, the list and its counts arrive.
    void Start()
    {
        // Must come first: it sends the list request and moves the system to kInitAsked, where it
        // waits for the list.
        m_pSystem->OnInitialize();
        THsMsgHouseInit init;
        init.m_vHouses = {HouseRecord(3)};
        m_pSystem->HandleMsg(&init, nullptr);
        THsMsgHouseCountInit counts;
        counts.m_vRecords.resize(2);
        counts.m_vRecords[0].m_iHouseIndex = 3;
        counts.m_vRecords[0].m_iDayCount = 11;
        // No house 9 is in the list; the counts still complete the start, as an unknown index is
        // only logged.
        counts.m_vRecords[1].m_iHouseIndex = 9;
        m_pSystem->HandleMsg(&counts, nullptr);
    }
    // Needs Start(). The result message makes house 3 the current one, and the interior message
    // then builds its inside with chair 2.
    void Enter()
    {
        THsMsgAskEnterHouseRes enter;
        enter.m_iResult = 1;
        enter.m_iHouseIndex = 3;
        m_pSystem->HandleMsg(&enter, nullptr);
        THsMsgHouseInsideInit inside;
        inside.m_iHouseIndex = 3;
        inside.m_iInsideSpace = kInsideKey;
        // Music 5 is stored with the interior and is not played on this first entry; the next
        // entry plays it.
        inside.m_iMusic = 5;
        inside.m_vItems = {ItemRecord(kChair, 2, 1, 1)};
        m_pSystem->HandleMsg(&inside, nullptr);
    }

    HouseWorld m_World;
    TCtClient m_Client;
    // The system keeps pointers into the world and the client, so it is declared last and is
    // destroyed before them.
    std::unique_ptr<TestSystem> m_pSystem;
};
} // namespace

TEST_F(TCtHouseSystemTest, TheListAndItsCountsEnableTheSystem)
{
    TestSystem& s = *m_pSystem;
    s.OnInitialize();
    // A second call must not ask for the list again, hence the single 11521 below.
    s.OnInitialize();
    EXPECT_EQ(std::vector<int>{11521}, s.m_vSent);
    EXPECT_EQ(TCtHouseSystem::kInitAsked, s.GetInitState());
    EXPECT_FALSE(s.IsEnabled());

    THsMsgHouseInit init;
    // One good record, one repeat and one for a plot that does not exist. The bad ones are logged
    // and skipped without losing the first house 3.
    init.m_vHouses = {HouseRecord(3), HouseRecord(3), HouseRecord(8)};
    s.HandleMsg(&init, nullptr);
    TCtHouse* pHouse = s.GetHouse(3);
    ASSERT_NE(nullptr, pHouse);
    // A house starts hidden; UpdateVisibleHouses() shows it later.
    EXPECT_EQ(0, pHouse->IsShown());
    EXPECT_EQ(GUtString("home"), pHouse->GetHouseName());
    EXPECT_NE(nullptr, pHouse->GetOutside()->FindItem(4));
    EXPECT_EQ(2, s.GetBuildAreaSystem()->GetBuildArea(3)->GetState());
    EXPECT_TRUE(m_World.m_Log.Saw("house 3 listed twice, skipped"));
    EXPECT_TRUE(m_World.m_Log.Saw("can't get buildarea 8"));
    // The list alone is not enough, the system is enabled only by the counts that follow.
    EXPECT_FALSE(s.IsEnabled());

    THsMsgHouseCountInit counts;
    counts.m_vRecords.resize(2);
    counts.m_vRecords[0].m_iHouseIndex = 3;
    counts.m_vRecords[0].m_iDayCount = 11;
    // House 8 was never built for want of a plot, so its count has nowhere to go. That is logged
    // and does not keep the system from being enabled.
    counts.m_vRecords[1].m_iHouseIndex = 8;
    s.HandleMsg(&counts, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("HouseIndex(8) is invalid!"));
    EXPECT_TRUE(s.IsEnabled());
    EXPECT_EQ(11, pHouse->GetCount(0));
    // The empty plot gets its sign, the built one none.
    EXPECT_NE(nullptr, s.GetBuildAreaSystem()->GetSign(5));
    EXPECT_EQ(nullptr, s.GetBuildAreaSystem()->GetSign(3));

    // A second list changes nothing.
    init.m_vHouses = {HouseRecord(5)};
    // Plot 5 is free, so house 5 could be built; it is the repeated list that is refused, not the
    // record.
    s.HandleMsg(&init, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("TCtHouseSystem::OnInitHouse_ ReEntry!"));
    EXPECT_EQ(nullptr, s.GetHouse(5));
}

// Either failure ends the start at once in kInitDone with housing off, so the system counts as
// enabled without waiting for a list that will not come.
TEST_F(TCtHouseSystemTest, WithoutALinkOrTheScriptModuleHousingIsOffAndTheSystemEnabled)
{
    struct Case
    {
        BOOL bLink;
        int iRegister;
        const char* pLog;
    };
    const Case cases[] = {{FALSE, 0, "house list not asked, housing off"},
                          {TRUE, -1, "HouseSysPy not registered, housing off"}};
    for (const Case& c : cases)
    {
        // Destroys the old system before the new one is built on the same client and region; the
        // assignment alone would let both live for a moment.
        m_pSystem.reset();
        m_pSystem = std::make_unique<TestSystem>(&m_Client, &m_World.m_Region);
        // Both switches must be set before OnInitialize(), which is where the system meets them.
        m_pSystem->m_bLink = c.bLink;
        m_pSystem->m_iRegister = c.iRegister;
        m_pSystem->OnInitialize();
        EXPECT_TRUE(m_pSystem->IsEnabled()) << c.pLog;
        EXPECT_TRUE(m_pSystem->IsHousingOff()) << c.pLog;
        EXPECT_EQ(TCtHouseSystem::kInitDone, m_pSystem->GetInitState()) << c.pLog;
        // In the second case the link is up, so the empty list shows that a failed registration
        // stops the request for the houses.
        EXPECT_TRUE(m_pSystem->m_vSent.empty()) << c.pLog;
        EXPECT_TRUE(m_World.m_Log.Saw(c.pLog));
    }
}

// The limit itself still shows. The distances fit a house at (0, 20, 0): 600 is shown, 600.01 is
// hidden, and 620 - 20 = 600 along y is shown again.
TEST_F(TCtHouseSystemTest, HousesShowWithin600Units)
{
    Start();
    TCtHouse* pHouse = m_pSystem->GetHouse(3);
    ASSERT_NE(nullptr, pHouse->GetModelNode());
    m_pSystem->UpdateVisibleHouses(GMhVector(600.0f, 20.0f, 0.0f));
    EXPECT_EQ(1, pHouse->IsShown());
    m_pSystem->UpdateVisibleHouses(GMhVector(600.01f, 20.0f, 0.0f));
    EXPECT_EQ(0, pHouse->IsShown());
    m_pSystem->UpdateVisibleHouses(GMhVector(0.0f, 620.0f, 0.0f));
    EXPECT_EQ(1, pHouse->IsShown());
}

// Walks through a refusal, an entry, repeated and unknown interiors, the exit and a second entry.
// The steps build on each other, so their order matters.
TEST_F(TCtHouseSystemTest, EnteringAndLeavingAHouse)
{
    Start();
    TestSystem& s = *m_pSystem;
    // A result other than 1 changes nothing.
    THsMsgAskEnterHouseRes refused;
    refused.m_iResult = 0;
    refused.m_iHouseIndex = 3;
    s.HandleMsg(&refused, nullptr);
    EXPECT_EQ(nullptr, s.GetCurrentHouse());

    Enter();
    TCtHouse* pHouse = s.GetHouse(3);
    EXPECT_EQ(pHouse, s.GetCurrentHouse());
    EXPECT_EQ(3, s.GetPlayerHouseID());
    ASSERT_NE(nullptr, pHouse->GetInside());
    EXPECT_NE(nullptr, pHouse->GetInside()->FindItem(2));
    // The light system lives only while the player is inside: it is bound to the interior's space
    // here and gone after the exit.
    ASSERT_NE(nullptr, s.GetELightSystem());
    EXPECT_EQ(m_World.m_pInside, s.GetELightSystem()->GetSpace());
    // "main shown" comes from the entry result and "me in" from the interior message, as the
    // second entry below, without an interior, shows.
    EXPECT_EQ((std::vector<std::string>{"main shown", "me in"}), s.m_vEvents);
    // A second interior without leaving is dropped.
    THsMsgHouseInsideInit again;
    again.m_iHouseIndex = 3;
    again.m_iInsideSpace = kInsideKey;
    // This message carries no items, so finding item 2 afterwards proves that the first interior
    // was not replaced.
    s.HandleMsg(&again, nullptr);
    EXPECT_NE(nullptr, pHouse->GetInside()->FindItem(2));
    EXPECT_TRUE(m_World.m_Log.Saw("house 3 has its interior already"));
    // An interior of an unknown house is dropped.
    again.m_iHouseIndex = 42;
    s.HandleMsg(&again, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("house 42 is unknown"));

    s.m_vEvents.clear();
    THsMsgExitHouse exit;
    s.HandleMsg(&exit, nullptr);
    EXPECT_EQ((std::vector<std::string>{"main hidden", "unlock ExitHouse", "switch 1"}), s.m_vEvents);
    EXPECT_EQ(nullptr, s.GetCurrentHouse());
    EXPECT_EQ(nullptr, s.GetELightSystem());
    EXPECT_EQ(nullptr, pHouse->GetInside());
    // -1 means that the own player is in no house.
    EXPECT_EQ(-1, s.GetPlayerHouseID());

    // The next entry plays the stored music.
    s.m_vEvents.clear();
    THsMsgAskEnterHouseRes enter;
    enter.m_iResult = 1;
    enter.m_iHouseIndex = 3;
    // Only the result is sent this time, not Enter(), so the music must be the one kept from the
    // earlier interior, and no "me in" follows.
    s.HandleMsg(&enter, nullptr);
    EXPECT_EQ((std::vector<std::string>{"main shown", "play 5 2"}), s.m_vEvents);

    // Lights with no house to light are dropped.
    s.HandleMsg(&exit, nullptr);
    THsMsgHouseELightSys lights;
    // One point is filled in, so the message is not dropped merely for being empty.
    lights.m_vPoints.resize(1);
    s.HandleMsg(&lights, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("lights outside a house, dropped"));
}

TEST_F(TCtHouseSystemTest, NewAndDeletedHousesMoveTheSigns)
{
    Start();
    TestSystem& s = *m_pSystem;
    THsMsgNewHouse added;
    // Plot 5 is the empty one whose sign Start() put up; the new house must take that sign away.
    added.m_iHouseIndex = 5;
    added.StyleType = kStyle;
    added.m_iOwnerID = 6;
    s.HandleMsg(&added, nullptr);
    TCtHouse* pNew = s.GetHouse(5);
    ASSERT_NE(nullptr, pNew);
    // The message sets no name here, and the house shows string 203 as its name.
    EXPECT_EQ(GUtString("house203"), pNew->GetHouseName());
    EXPECT_EQ(6, pNew->GetOwnerID());
    EXPECT_EQ(nullptr, s.GetBuildAreaSystem()->GetSign(5));
    // The changed plot stays pending until ClearBuildAreaUpdates() is called.
    EXPECT_EQ(1, s.GetBuildAreaSystem()->GetPendingCount());
    s.ClearBuildAreaUpdates();
    EXPECT_EQ(0, s.GetBuildAreaSystem()->GetPendingCount());

    // Marked as a friend house first, to see that deleting the house also drops it from the friend
    // set.
    s.AddFriendHouse(3);
    THsMsgDeleteHouse deleted;
    deleted.m_iHouseIndex = 3;
    s.HandleMsg(&deleted, nullptr);
    EXPECT_EQ(nullptr, s.GetHouse(3));
    EXPECT_FALSE(s.IsFriendHouse(3));
    EXPECT_NE(nullptr, s.GetBuildAreaSystem()->GetSign(3));
    // The house is gone by now, so the repeat only logs.
    s.HandleMsg(&deleted, nullptr);
    EXPECT_TRUE(m_World.m_Log.Saw("delete house 3 fail"));
}

// Runs without Start(): texts and door notices are handled before the system is enabled.
TEST_F(TCtHouseSystemTest, ServerTextsAreShownAsText)
{
    TestSystem& s = *m_pSystem;
    struct Case
    {
        int iID;
        int iValue;
        std::string sShown;
    };
    // A positive value is added in brackets, so 482 with 5 gives "text482(5)", while 0 and -1 add
    // nothing. For 482 the values 8 and 3 pick texts of their own. Id 400 has no string and shows
    // an empty text.
    const Case cases[] = {{482, 5, "text482(5)/3"}, {482, 8, "destroy failed/3"}, {482, 3, "lower lv/3"},
                          {482, 0, "text482/3"},    {77, 2, "%n%s(2)/3"},        {400, -1, "/3"}};
    for (const Case& c : cases)
    {
        s.m_vTexts.clear();
        THsMsgMessageStr msg;
        msg.m_iStringID = c.iID;
        msg.m_iValue = c.iValue;
        s.HandleMsg(&msg, nullptr);
        EXPECT_EQ(std::vector<std::string>{c.sShown}, s.m_vTexts) << c.iID << " " << c.iValue;
    }
    s.m_vTexts.clear();
    THsMsgHouseDoorLock door;
    door.m_iFlag = 1;
    s.HandleMsg(&door, nullptr);
    door.m_iFlag = 0;
    s.HandleMsg(&door, nullptr);
    EXPECT_EQ((std::vector<std::string>{"The door is locked!/3", "The door is unlocked!/3"}), s.m_vTexts);
}

TEST_F(TCtHouseSystemTest, ConsoleCommands)
{
    TestSystem& s = *m_pSystem;
    GUtString sOut;
    const GUtString one[] = {"3"};
    const GUtString two[] = {"3", "0"};
    // The command takes two arguments. With one it still returns 1, meaning the name was
    // recognised, but nothing is sent.
    EXPECT_EQ(1, s.OnParseCommand(0, "ASKBUYHOUSE", 1, one, sOut));
    EXPECT_TRUE(s.m_vSent.empty());
    EXPECT_EQ(1, s.OnParseCommand(0, "ASKBUYHOUSE", 2, two, sOut));
    EXPECT_EQ(std::vector<int>{11549}, s.m_vSent);
    // The two HSEDIT calls and the style change together send a single request, 11529.
    EXPECT_EQ(1, s.OnParseCommand(0, "HSEDIT", 0, nullptr, sOut));
    EXPECT_EQ(1, s.OnParseCommand(0, "HSEDIT", 1, one, sOut));
    EXPECT_EQ(1, s.OnParseCommand(0, "ASKCHANGEHOUSESTYLE", 1, one, sOut));
    EXPECT_EQ((std::vector<int>{11549, 11529}), s.m_vSent);
    // The whole name has to match; HSEDIT with a letter added is not recognised and gives 0.
    EXPECT_EQ(0, s.OnParseCommand(0, "HSEDITX", 0, nullptr, sOut));
    std::deque<GUtString> help;
    s.OnHelpCommand(help);
    ASSERT_EQ(7u, help.size());
    // Compared letter by letter, so the spelling here has to stay in step with the system's help
    // text.
    EXPECT_EQ(GUtString("<ASKBUYHOUSE> style \"buy and descide house style\""), help[2]);
}

TEST_F(TCtHouseSystemTest, APricedItemUseAsksFirst)
{
    Start();
    TestSystem& s = *m_pSystem;
    // Drops the 11521 that Start() sent, leaving only the requests for item use.
    s.m_vSent.clear();
    // The yard chair costs 20; a use at 20 asks, OK sends.
    s.AskUseHouseItem(3, 0, 4, 1, 20);
    EXPECT_EQ(std::vector<std::string>{"ask use it?"}, s.m_vEvents);
    EXPECT_EQ(TCtHouseSystem::kConfirmUseItem, s.GetConfirmKind());
    EXPECT_TRUE(s.m_vSent.empty());
    // The request leaves only with the OK, which also closes the question.
    s.OnOK();
    EXPECT_EQ(std::vector<int>{11544}, s.m_vSent);
    EXPECT_EQ(TCtHouseSystem::kConfirmNone, s.GetConfirmKind());

    // The price rose above what was accepted: refused, nothing sent; an unknown item: -1.
    s.m_vSent.clear();
    // The chair costs 20 and only 19 was accepted, so the call gives -3 and tells the player why.
    EXPECT_EQ(-3, s.AskHouseItemNextState(3, 0, 4, 1, 19));
    EXPECT_EQ(std::vector<std::string>{"The price of the item is more than original, plz check again!/3"},
              s.m_vTexts);
    EXPECT_EQ(-1, s.AskHouseItemNextState(3, 0, 99, 1, 19));
    EXPECT_TRUE(s.m_vSent.empty());
    // A free item is used at once.
    s.AskUseHouseItem(3, 0, 6, 1, 0);
    EXPECT_EQ(std::vector<int>{11544}, s.m_vSent);
}
