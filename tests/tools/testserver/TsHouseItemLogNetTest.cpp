// The house item log over a real game stage against the test server: the answers drawn ten to a page,
// kept for 60 seconds of the calendar (one request at every opening, none while the kept answer is
// fresh), the page held inside a shorter answer, and the money asked for and handed over.
#include "Brookfen/Ui/House/TCtUiHouseItemLog.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HouseEditScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::ReplyLine;
using Texts = std::vector<std::string>;

const int64_t kStart = 1800000000;
// An item number without a row.
const int kUnknownItem = 999;

// Record i: the chair's row ("Sword") but record 3, price 100 + i, target "t<i>", amounts 0, 255, 254 for
// the first three and 1 after; the first sold at 23:59:59 of 1 January 1970, the fifth at a time before.
THsMsgItemLogRes Log(int iHouse, int iKind, int iMoney, int iRecords)
{
    THsMsgItemLogRes m;
    m.m_iHouseIndex = iHouse;
    m.m_iPage = iKind;
    m.m_iHouseMoney = iMoney;
    for (int i = 0; i < iRecords; ++i)
    {
        THsItemLogEntry e;
        e.m_iKey = i;
        e.m_iItemNo = i == 3 ? kUnknownItem : qmtest::house::kChair;
        e.m_iTime = i == 0 ? 86399 : i == 4 ? -1 : 86400 * 40 + 60 * i;
        e.m_iPrice = 100 + i;
        e.m_sTarget = GUtString(("t" + std::to_string(i)).c_str());
        e.m_iAmount = i == 0 ? 0 : i == 1 ? 255 : i == 2 ? 254 : 1;
        m.m_vEntries.push_back(e);
    }
    return m;
}

class HouseItemLogNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    void StartLog(const std::string& sLines)
    {
        m_Clock.SetCalendarTime(kStart);
        ASSERT_NO_FATAL_FAILURE(Start(sLines));
        m_pLog = Screen<TCtUiHouseItemLog>(TCTGAMEUISYSTEM_HOUSE_ITEMLOG);
        ASSERT_NE(nullptr, m_pLog);
    }
    Texts Line(int i) const
    {
        Texts v;
        for (int k = 0; k < _ItemLogRecordLine::kTexts; ++k)
            v.push_back(Str(m_pLog->GetLine(i)->GetText(k)->Text()));
        return v;
    }
    // The first text of each line: "t<i>" of the record it shows, or empty.
    Texts Targets() const
    {
        Texts v;
        for (int i = 0; i < TCtUiHouseItemLog::kLines; ++i)
            v.push_back(Str(m_pLog->GetLine(i)->GetText(3)->Text()));
        return v;
    }
    std::string Page() const { return Str(m_pLog->GetPageText()->Text()); }
    int Asked(int iHouse, int iKind) const
    {
        return Count("region recv 11596 house=" + std::to_string(iHouse) + " kind=" + std::to_string(iKind));
    }
    void Answer(THsMsgItemLogRes m) { m_pHouses->HandleMsg(&m, nullptr); }
    void Click(GUiTouch* p) { EXPECT_EQ(1, m_pLog->OnLClick(p)); }
    // Requests are sent as asked: once the fence is recorded, so is every request before it.
    int AskedAfterFence(int iHouse, int iKind)
    {
        EXPECT_TRUE(Fence());
        return Asked(iHouse, iKind);
    }
    static Texts Firsts(int iFrom, int iCount)
    {
        Texts v(TCtUiHouseItemLog::kLines);
        for (int i = 0; i < iCount; ++i)
            v[i] = "t" + std::to_string(iFrom + i);
        return v;
    }

    TCtUiHouseItemLog* m_pLog = nullptr;
};
} // namespace

TEST_F(HouseItemLogNetTest, AnAnswerIsDrawnTenToAPageAndKeptForSixtySeconds)
{
    TimeZoneGuard zone("UTC");
    THsMsgItemLogRes answer = Log(3, 0, 0, 11);
    ASSERT_NO_FATAL_FAILURE(StartLog(ReplyLine(THsMsgAskItemLog::GetStaticTypeID(), answer)));
    EXPECT_FALSE(m_pLog->IsVisible());
    EXPECT_EQ(nullptr, m_pLog->GetLine(0));

    // Nothing kept yet: the opening's refresh asks, and the opening asks no second time.
    m_pHouses->OpenItemLog(3);
    ASSERT_TRUE(m_pLog->IsOpened());
    EXPECT_TRUE(m_pLog->IsVisible());
    EXPECT_TRUE(m_pLog->CanBeCloseByESC());
    ASSERT_TRUE(Run([&] { return Page() == "1/2"; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, AskedAfterFence(3, 0));
    EXPECT_EQ(GUiPoint(140, 115), m_pLog->Rect().TopLeft());
    const int kColumns[] = {16, 219, 307, 399, 515};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(GUiPoint(kColumns[k], 61 + 15 * 9), m_pLog->GetLine(9)->GetText(k)->Rect().TopLeft()) << k;
    EXPECT_EQ((Texts{"ItemName", "Date", "Price", "Target", "Amount"}),
              (Texts{Str(m_pLog->GetHeading(0)->Text()), Str(m_pLog->GetHeading(1)->Text()),
                     Str(m_pLog->GetHeading(2)->Text()), Str(m_pLog->GetHeading(3)->Text()),
                     Str(m_pLog->GetHeading(4)->Text())}));
    EXPECT_EQ((Texts{"Sword", "01/01 23:59", "100", "t0", "--------"}), Line(0));
    EXPECT_EQ("--------", Line(1)[4]);
    EXPECT_EQ("254", Line(2)[4]);
    // No row for the item: its name stays empty, the rest is filled.
    EXPECT_EQ((Texts{"", "02/10 00:03", "103", "t3", "1"}), Line(3));
    // A time the local time cannot show.
    EXPECT_EQ((Texts{"Sword", "--------", "104", "t4", "1"}), Line(4));
    EXPECT_EQ(Firsts(0, 10), Targets());
    EXPECT_EQ("0", Str(m_pLog->GetMoneyText()->Text()));

    // Forward from the last page wraps to the first, back from the first to the last.
    Click(m_pLog->GetNextButton());
    EXPECT_EQ("2/2", Page());
    EXPECT_EQ(Firsts(10, 1), Targets());
    Click(m_pLog->GetNextButton());
    EXPECT_EQ("1/2", Page());
    Click(m_pLog->GetPreviousButton());
    EXPECT_EQ("2/2", Page());
    Click(m_pLog->GetPreviousButton());
    EXPECT_EQ("1/2", Page());
    Click(m_pLog->GetNextButton());
    EXPECT_EQ(1, AskedAfterFence(3, 0));

    // Closed, the controls go; reopened within 60 s the kept page shows at once and one request goes.
    Click(m_pLog->GetCloseButton());
    EXPECT_FALSE(m_pLog->IsVisible());
    EXPECT_EQ(nullptr, m_pLog->GetPageText());
    m_Clock.SetCalendarTime(kStart + 60);
    m_pHouses->OpenItemLog(3);
    EXPECT_EQ("2/2", Page());
    EXPECT_EQ(2, AskedAfterFence(3, 0));
    ASSERT_TRUE(Run([&] { return m_pHouses->m_Handled[11597] == 2; }));

    // 61 s after that answer the kept one is stale: the refresh asks, and only it.
    m_pLog->CloseUi();
    m_Clock.SetCalendarTime(kStart + 60 + 61);
    m_pHouses->OpenItemLog(3);
    EXPECT_EQ("", Page());
    EXPECT_EQ(3, AskedAfterFence(3, 0));
    ASSERT_TRUE(Run([&] { return Page() == "2/2"; })) << ::testing::PrintToString(m_Seen);

    // A reset of the screens closes it, as ESC does.
    m_pUI->ResetUI();
    EXPECT_FALSE(m_pLog->IsOpened());
    m_pHouses->OpenItemLog(3);
    ASSERT_TRUE(m_pLog->IsOpened());
    m_pStage->OnKeyDown(0x1B);
    EXPECT_FALSE(m_pLog->IsOpened());
    EXPECT_FALSE(m_pLog->IsVisible());
}

TEST_F(HouseItemLogNetTest, AShorterAnswerHoldsThePageAndHandedOverMoneyEmptiesBothKinds)
{
    THsMsgGetMoneyNotify money;
    money.m_iResult = 0;
    money.m_iAmount = 500;
    money.m_iHouseMoney = 7;
    ASSERT_NO_FATAL_FAILURE(StartLog(ReplyLine(THsMsgAskGetMoney::GetStaticTypeID(), money)));
    m_pHouses->OpenItemLog(3);
    EXPECT_EQ(1, AskedAfterFence(3, 0));
    Answer(Log(3, 0, 0, 25));
    Click(m_pLog->GetPreviousButton());
    EXPECT_EQ("3/3", Page());
    // The page stays inside a shorter answer: the last one it has.
    Answer(Log(3, 0, 0, 15));
    EXPECT_EQ("2/2", Page());
    EXPECT_EQ(Firsts(10, 5), Targets());
    Answer(Log(3, 0, 0, 0));
    EXPECT_EQ("1/1", Page());
    EXPECT_EQ(Texts(10), Targets());
    EXPECT_EQ(0, m_pLog->GetPageIndex(0));
    // An answer of the other kind is kept, not drawn; a closed window keeps its page inside too.
    Answer(Log(3, 0, 0, 25));
    Click(m_pLog->GetPreviousButton());
    Answer(Log(3, 1, 0, 3));
    EXPECT_EQ("3/3", Page());
    m_pLog->CloseUi();
    Answer(Log(3, 0, 0, 12));
    EXPECT_EQ(1, m_pLog->GetPageIndex(0));

    // With no money kept, get-money asks nothing.
    m_pHouses->OpenItemLog(3);
    Click(m_pLog->GetMoneyButton());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11598 house=3"));
    Answer(Log(3, 0, 900, 12));
    EXPECT_EQ("900", Str(m_pLog->GetMoneyText()->Text()));
    Click(m_pLog->GetMoneyButton());
    ASSERT_TRUE(Run([&] { return m_pHouses->m_Handled[11599] == 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 11598 house=3"));
    // Handed over: both kinds empty and fresh, the money the notice names.
    EXPECT_EQ("1/1", Page());
    EXPECT_EQ(Texts(10), Targets());
    EXPECT_EQ("7", Str(m_pLog->GetMoneyText()->Text()));
    const int iAsked = AskedAfterFence(3, 0);
    m_Clock.SetCalendarTime(kStart + 60);
    Click(m_pLog->GetNextButton());
    EXPECT_TRUE(m_pLog->SetLogKind(1) == FALSE);
    EXPECT_EQ("Remain usability", Str(m_pLog->GetHeading(4)->Text()));
    EXPECT_EQ(iAsked, AskedAfterFence(3, 0));
    EXPECT_EQ(0, Asked(3, 1));
    m_Clock.SetCalendarTime(kStart + 61);
    EXPECT_TRUE(m_pLog->SetLogKind(0) == TRUE);
    EXPECT_EQ(iAsked + 1, AskedAfterFence(3, 0));

    // Another house's log is asked for however fresh the kept one is.
    Answer(Log(3, 0, 0, 2));
    m_pLog->CloseUi();
    m_pHouses->OpenItemLog(4);
    EXPECT_EQ(1, AskedAfterFence(4, 0));
    Answer(Log(4, 0, 0, 0));
    EXPECT_EQ("1/1", Page());
}
