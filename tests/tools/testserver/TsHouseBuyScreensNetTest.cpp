// The buy and growth screens over a real game stage against the test server: the buy question opened by
// the buy-lock answer and its buttons; every request recorded by field.
#include "support/HouseBuyScreenFixtures.h"

#include <gtest/gtest.h>

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"

#include <functional>
#include <string>

namespace
{
// The question is driven through a full round trip: the client asks for the lock, the server's
// scripted answer arrives, and only then does the question open.
class HouseBuyScreensNetTest : public qmtest::HouseBuyScreensTest
{
  protected:
    // Asks for the empty plot; the answer 1 opens the question.
    void AskPlot()
    {
        // The recorded requests pile up over a test, so the count before asking is the base. A
        // second AskPlot in the same test then waits for its own request and is not satisfied by
        // the earlier one.
        const int n = Count("region recv 11547 area=7 confirmed=0");
        m_pHouses->AskBuyHouseLock(kEmptyPlot, 0);
        ASSERT_TRUE(Run([&] { return Count("region recv 11547 area=7 confirmed=0") > n && m_pQuestion->IsOpened(); }))
            << ::testing::PrintToString(m_Seen);
    }
};
} // namespace

TEST_F(HouseBuyScreensNetTest, TheQuestionAsksForThePlotAndBuyConfirmsIt)
{
    // The scripted answer is handed over at the start but nothing opens yet; it takes the request
    // made in AskPlot.
    ASSERT_NO_FATAL_FAILURE(Begin(BuyLockAnswer(1)));
    EXPECT_FALSE(m_pQuestion->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseQuestion"));
    ASSERT_NO_FATAL_FAILURE(AskPlot());
    EXPECT_TRUE(m_pQuestion->IsVisible());
    EXPECT_EQ(kEmptyPlot, m_pQuestion->GetBuildArea());
    EXPECT_EQ("buy 7 area", Str(m_pQuestion->GetQuestion()->Text()));
    EXPECT_TRUE(Locked("TCtUiHouseQuestion"));

    // A second opening keeps the first area.
    m_pQuestion->Open(9);
    EXPECT_EQ(kEmptyPlot, m_pQuestion->GetBuildArea());
    EXPECT_EQ("buy 7 area", Str(m_pQuestion->GetQuestion()->Text()));

    EXPECT_EQ(1, m_pQuestion->OnLClick(m_pQuestion->GetBuyButton()));
    EXPECT_FALSE(m_pQuestion->IsOpened());
    // The confirming request differs from the first one only in confirmed=1, so it is counted
    // apart from what AskPlot sent.
    ASSERT_TRUE(Run([&] { return Count("region recv 11547 area=7 confirmed=1") == 1; }))
        << ::testing::PrintToString(m_Seen);
}

TEST_F(HouseBuyScreensNetTest, EveryOtherCloseDropsThePurchaseAndFreesTheWorld)
{
    ASSERT_NO_FATAL_FAILURE(Begin(BuyLockAnswer(1)));
    // Each entry looks its button up when it is called, after AskPlot has opened the question, and
    // not while the table is built.
    const std::function<void()> kCloses[] = {
        [&] { m_pQuestion->OnLClick(m_pQuestion->GetCancelButton()); },
        [&] { m_pQuestion->OnLClick(m_pQuestion->GetCloseButton()); },
        [&] { m_pQuestion->ResetUI(); },
    };
    for (const auto& close : kCloses)
    {
        ASSERT_NO_FATAL_FAILURE(AskPlot());
        // Dragged away, the next opening stands at its place again.
        m_pQuestion->MoveTo(10, 20);
        close();
        EXPECT_FALSE(m_pQuestion->IsOpened());
        EXPECT_FALSE(m_pQuestion->IsVisible());
        EXPECT_FALSE(Locked("TCtUiHouseQuestion"));
    }
    ASSERT_NO_FATAL_FAILURE(AskPlot());
    EXPECT_EQ(GUiPoint(192, 232), m_pQuestion->Rect().TopLeft());
    // A count of zero proves something only once earlier traffic has been recorded, so the fence
    // comes before it.
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11547 area=7 confirmed=1"));
}

TEST_F(HouseBuyScreensNetTest, AFormatTakingNoAreaGivesTheDefault)
{
    // Both %s and %n want pointers, so the area number must not be formatted through this entry.
    // The text expected below is the same one the untouched entry gives.
    ASSERT_NO_FATAL_FAILURE(Strings({"1376", "%s%n"}));
    ASSERT_NO_FATAL_FAILURE(Begin(BuyLockAnswer(1)));
    ASSERT_NO_FATAL_FAILURE(AskPlot());
    EXPECT_EQ("buy 7 area", Str(m_pQuestion->GetQuestion()->Text()));
}

namespace
{
class HouseInfoNetTest : public qmtest::HouseBuyScreensTest
{
  protected:
    // No scripted answers are needed: these tests set the house and player data on the client and
    // read the panel back.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Begin("")); }
    // House 3 given to the own player at level iLv with iAP action points.
    void Own(int iLv, int iAP)
    {
        House(3)->SetOwner(kOwnID, kAccount, GUtString("Hero"));
        House(3)->SetHouseLv(iLv);
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = iAP;
    }
    void Show()
    {
        // An open panel ignores a further opening, so it is closed first; otherwise a changed
        // level, limit or state would not show.
        m_pInfo->CloseUi();
        m_pHouses->ShowHouseInfo(3, 400, 300);
        ASSERT_TRUE(m_pInfo->IsOpened());
    }
    std::string Line(int i) const { return Str(m_pInfo->GetLine(i)->Text()); }
    std::string Board() const
    {
        GUtString* p = m_pInfo->GetAPBoard()->GetMessageString(0);
        return p ? p->c_str() : "";
    }
    int BoardFont() const
    {
        // An empty board gives -9, which matches neither font expected below (0 or 1), so the
        // comparison fails without touching a null entry.
        GUiMessageListDataEx* p = m_pInfo->GetAPBoard()->GetMessageListData(0);
        return p ? p->m_iFontID : -9;
    }
};
} // namespace

TEST_F(HouseInfoNetTest, AVisitorSeesTheHouseAndItsLevelOnly)
{
    House(3)->SetHouseName(GUtString("Birch Hall"));
    House(3)->SetCounts(4, 9, 0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(m_pInfo->IsVisible());
    EXPECT_EQ(GUiPoint(400 - 131, 300 - 107), m_pInfo->Rect().TopLeft());
    EXPECT_EQ("HouseName: Birch Hall", Line(0));
    EXPECT_EQ("LastDayEnterCount: 4", Line(2));
    EXPECT_EQ("Last7DayEnterCount: 9", Line(3));
    EXPECT_EQ("LimitTime:", Line(5));
    EXPECT_EQ("Lv: 0", Str(m_pInfo->GetLevelTitle()->Text()));
    // These lines belong to the owner's view, which fills 7, 9 and 10 with the growth data and the
    // points.
    for (int i : {7, 8, 9, 10})
        EXPECT_EQ("", Line(i)) << i;
    EXPECT_FALSE(m_pInfo->GetGrowthButton()->IsVisible());
    EXPECT_FALSE(m_pInfo->GetAPBoard()->IsVisible());

    // A second opening keeps the first house.
    m_pHouses->ShowHouseInfo(4, 10, 10);
    EXPECT_EQ(3, m_pInfo->GetHouseID());
    m_pInfo->OnLClick(m_pInfo->GetOKButton());
    EXPECT_FALSE(m_pInfo->IsOpened());
    EXPECT_EQ(nullptr, m_pInfo->GetLine(0)) << "the controls live only while open";
}

TEST_F(HouseInfoNetTest, TheLimitAndStateLinesFollowTheClockAndTheState)
{
    // The clock is read once and the limits keep a margin around it. A day and a half ahead is
    // 129600 seconds, one whole day, and stays so while the test runs; an hour ahead is less than
    // a day and reads "today".
    const uint32_t uNow = static_cast<uint32_t>(GetClient()->GetServerTime());
    const struct
    {
        uint32_t uLimit;
        int iState;
        const char *pLimit, *pState;
    } kCases[] = {
        {uNow + 86400 + 43200, 1, "LimitTime: 1 days", "HouseState: HouseState"},
        {uNow + 3600, 2, "LimitTime: today", "HouseState: HouseState"},
        {0, 5, "LimitTime:", "HouseState: HouseState"},
        {uNow - 10, 1, "LimitTime:", "HouseState: HouseState"},
    };
    for (const auto& c : kCases)
    {
        House(3)->SetLimitTime(static_cast<int>(c.uLimit));
        House(3)->SetState(c.iState);
        ASSERT_NO_FATAL_FAILURE(Show());
        // The label is an unsigned difference, so the past limit prints as 4294967286 and not as
        // -10.
        EXPECT_EQ(c.pLimit, Line(5)) << c.uLimit - uNow;
        EXPECT_EQ(c.pState, Line(4));
    }
    // The state texts come from their own entries.
    ASSERT_NO_FATAL_FAILURE(Strings({"215", "fine", "216", "due", "217", "falling"}));
    for (const auto& c : {std::make_pair(1, "HouseState: fine"), std::make_pair(2, "HouseState: due"),
                          std::make_pair(5, "HouseState: falling")})
    {
        House(3)->SetState(c.first);
        ASSERT_NO_FATAL_FAILURE(Show());
        EXPECT_EQ(c.second, Line(4));
    }
}

TEST_F(HouseInfoNetTest, TheOwnerSeesTheNextLevelAndItsNeed)
{
    struct Case
    {
        int iLv, iAP;
        std::string sBoard, sInside, sAdd;
        int iFont;
        bool bButton;
    };
    // The arrow reaches the lines in the system code page.
    const std::string sArrow = SystemText(" \xE2\x86\x92 ").c_str();
    const Case kCases[] = {
        {0, 600, "500", "10" + sArrow + "20", "AddFunc BoxNum 1" + sArrow + "2", 0, true},
        {0, 499, "500", "10" + sArrow + "20", "AddFunc BoxNum 1" + sArrow + "2", 1, true},
        {1, 800, "800", "20" + sArrow + "20", "AddFunc Nothing", 0, true},
        {3, 800, "-", "30", "", 0, false},
    };
    // Level 0 needs 500 points: 600 gives font 0 and 499 gives font 1, yet the button shows in
    // both cases. At level 1 exactly 800 of 800 is enough. Level 3 has no next level, so the need
    // is a dash, the inside line has no arrow and the button is gone.
    for (const auto& c : kCases)
    {
        Own(c.iLv, c.iAP);
        ASSERT_NO_FATAL_FAILURE(Show());
        EXPECT_EQ("AP:", Line(6)) << c.iLv;
        EXPECT_EQ(c.sBoard, Board()) << c.iLv;
        EXPECT_EQ(c.iFont, BoardFont()) << c.iLv;
        EXPECT_EQ(c.sInside, Line(7)) << c.iLv;
        EXPECT_EQ(c.sAdd, Line(9)) << c.iLv;
        EXPECT_EQ("AP: " + std::to_string(c.iAP), Line(10));
        EXPECT_EQ(c.bButton, (bool)m_pInfo->GetGrowthButton()->IsVisible()) << c.iLv;
        EXPECT_TRUE(m_pInfo->GetAPBoard()->IsVisible());
    }
}

TEST_F(HouseInfoNetTest, TheGrowthButtonAsksOnlyWithEnoughAP)
{
    Own(0, 499);
    ASSERT_NO_FATAL_FAILURE(Show());
    m_pInfo->OnLClick(m_pInfo->GetGrowthButton());
    EXPECT_TRUE(m_pInfo->IsOpened()) << "refused: the panel stays";
    // The points change while the panel is open, so the click must read them afresh and not use
    // what was shown at opening.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 500;
    m_pInfo->OnLClick(m_pInfo->GetGrowthButton());
    EXPECT_FALSE(m_pInfo->IsOpened());
    // One request after two clicks also shows that the refused click sent nothing.
    ASSERT_TRUE(Run([&] { return Count("region recv 11629 house=3") == 1; })) << ::testing::PrintToString(m_Seen);
}

TEST_F(HouseInfoNetTest, LongNamesAreCutAtAWholeCharacter)
{
    std::string sName;
    // Each step adds one three-byte character, so the name ends at 2001 bytes, well past what the
    // line holds.
    while (sName.size() < 2000)
        sName += "\xE6\x9C\xA8";
    House(3)->SetOwner(1, 2, GUtString(sName.c_str()));
    ASSERT_NO_FATAL_FAILURE(Show());
    const std::string s = Line(1);
    ASSERT_LE(s.size(), 1022u);
    // The prefix takes 16 bytes and the rest must be a multiple of three. Within 1022 bytes that
    // leaves room for 1006, so at most 335 whole characters, or 1005 bytes, can follow.
    EXPECT_EQ(0u, (s.size() - std::string("HouseOwnerName: ").size()) % 3) << "no broken character";
}
