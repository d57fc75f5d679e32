// The login bonus screen over the game stage's real screens and player system, with table rows of our
// own and a fake calendar clock: the ask and collect requests, the kept data of the last minute, the
// ten rows, their name cut and the replies through the player system.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Trade/TCtUiLoginBonus.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/EquipmentScreenFixtures.h"
#include "support/FakeClock.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
enum
{
    kItem = 6000,
};

class LoginBonusTest : public qmtest::EquipmentScreenTest
{
  protected:
    void BeforeScreens() override
    {
        EquipmentScreenTest::BeforeScreens();
        // Item 6000 + n is day n's reward; day 3's item has no row; day 7 has none of its own.
        std::vector<qmtest::RowWriter> rows;
        for (int n = 1; n <= 10; ++n)
            if (n != 3)
                rows.push_back(qmtest::ValidItem(kItem + n)
                                   .Set("m_iWidth", n % 3 + 1)
                                   .Set("m_iHeight", 2)
                                   .Set("m_sIconName", "icon" + std::to_string(n))
                                   .Set("m_sName", n == 1   ? "Elevenbytes"
                                                   : n == 2 ? std::string(SystemText("あいうえおか").c_str())
                                                   : n == 4 ? "Twelve bytes"
                                                            : "Item" + std::to_string(n)));
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
        std::vector<std::string> cells;
        int iRows = 0;
        for (int n = 1; n <= 10; ++n)
            if (n != 7)
            {
                cells.insert(cells.end(), {std::to_string(n), std::to_string(kItem + n), std::to_string(n * 2)});
                ++iRows;
            }
        auto* pTable = new TIsLoginBonusTable;
        std::unique_ptr<GUtTableListData> pBonus(qmtest::MakeTable(0, {iRows, 3}, cells));
        ASSERT_TRUE(pTable->LoadTable(pBonus.get()));
        delete m_pStage->Data().m_pLoginBonusTable;
        m_pStage->Data().m_pLoginBonusTable = pTable;
    }
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        ASSERT_NE(nullptr, Screen<TCtUiLoginBonus>(TCtUiLoginBonus::kScreenID));
        Me();
    }
    TCtUiLoginBonus& Bonus() { return *Screen<TCtUiLoginBonus>(TCtUiLoginBonus::kScreenID); }
    static std::vector<unsigned char> Request(int iType)
    {
        return BitPacker().PutTypeID(iType).PutTypedInt(kOwnID, 32).PutTypedInt(kOwnID, 32).LinkPayload();
    }
    void Answer(int iDay, int iReceivable)
    {
        TPrMsgAskLoginBonusResult r;
        r.m_iValue1 = iDay;
        r.m_iValue2 = iReceivable;
        m_Factory.m_pPlayers->OnAskLoginBonusResult(&r, nullptr);
    }
    void Received(int iDay, int iSuccess)
    {
        TPrMsgReceiveLoginBonusResult r;
        r.m_iValue1 = iDay;
        r.m_iValue2 = iSuccess;
        m_Factory.m_pPlayers->OnReceiveLoginBonusResult(&r, nullptr);
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    static std::string Times(int n) { return std::string(SystemText(" × ").c_str()) + std::to_string(n); }
    FakeClock m_Clock;
};
} // namespace

TEST_F(LoginBonusTest, TheFirstOpeningAsksAndTheDataServesReopeningsForAMinute)
{
    TCtUiLoginBonus& s = Bonus();
    EXPECT_EQ((1024 - 520) / 2, s.LX());
    EXPECT_EQ((768 - 334) / 2, s.LY());
    m_Clock.SetCalendarTime(1800000000);
    s.UIOnOffSwitch();
    EXPECT_TRUE(s.IsVisible());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(static_cast<GUiView*>(&s), GUiSystem::Modal());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11465), m_Factory.m_Sent[0]);
    EXPECT_TRUE(s.IsBusy());

    Answer(5, 1);
    EXPECT_FALSE(s.IsBusy());
    EXPECT_EQ(5, s.GetDay());
    s.CloseUi();
    EXPECT_FALSE(s.IsBusy());
    EXPECT_FALSE(m_pUi->IsLockMode());

    m_Clock.SetCalendarTime(1800000059);
    s.ShowUi();
    EXPECT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(5, s.GetDay());
    EXPECT_TRUE(s.GetReceiveTouch()->IsVisible());
    EXPECT_TRUE(s.GetRow(4)->IsVisible());
    s.CloseUi();
    // The reopening refilled at 59 s: a minute from then.
    m_Clock.SetCalendarTime(1800000059 + 59);
    s.ShowUi();
    EXPECT_EQ(1u, m_Factory.m_Sent.size());
    s.CloseUi();
    m_Clock.SetCalendarTime(1800000059 + 59 + 60);
    s.ShowUi();
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11465), m_Factory.m_Sent[1]);
    // Until the answer the rows stay hidden.
    EXPECT_FALSE(s.GetRow(4)->IsVisible());
    EXPECT_FALSE(s.GetReceiveTouch()->IsVisible());
}

TEST_F(LoginBonusTest, TheRowsShowDayNameAndCountWithTheCurrentDayYellow)
{
    TCtUiLoginBonus& s = Bonus();
    s.ShowUi();
    Answer(2, 0);
    // An 11-byte name whole; 12 bytes of double-byte characters cut whole; 12 single bytes to 10.
    EXPECT_EQ("1Elevenbytes" + Times(2), Text(s.GetRow(0)));
    EXPECT_EQ("2" + std::string(SystemText("あいうえお...").c_str()) + Times(4), Text(s.GetRow(1)));
    EXPECT_EQ("4Twelve byt..." + Times(8), Text(s.GetRow(3)));
    EXPECT_EQ("10Item10" + Times(20), Text(s.GetRow(9)));
    EXPECT_TRUE(GUiColor_Yellow == s.GetRow(1)->Font().Color());
    EXPECT_TRUE(GUiColor_White == s.GetRow(0)->Font().Color());
    // Day 3 has no item row and day 7 no table row: hidden.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i != 2 && i != 6, s.GetRow(i)->IsVisible() != FALSE) << i;
    EXPECT_EQ("2", Text(s.GetDayText()));
    EXPECT_EQ(3 * 28, s.GetRewardIcon()->Width());
    EXPECT_EQ(2 * 28, s.GetRewardIcon()->Height());
    EXPECT_EQ("icon2", std::string(s.GetRewardIcon()->GetImageName().c_str()));
    EXPECT_EQ(128, s.GetRewardIcon()->LX());
    EXPECT_EQ(73, s.GetRewardIcon()->LY());
    // The next day has no item row: the next-reward text keeps its own.
    EXPECT_EQ("", Text(s.GetNextText()));
    EXPECT_FALSE(s.GetReceiveTouch()->IsVisible());
    EXPECT_TRUE(s.GetNoReceiveText()->IsVisible());

    // Day 10's next reward is day 1's.
    Answer(10, 1);
    EXPECT_EQ("Elevenbytes" + Times(2), Text(s.GetNextText()));
    EXPECT_EQ("10", Text(s.GetDayText()));
    EXPECT_TRUE(s.GetReceiveTouch()->IsVisible());

    // Without a row for the day, day text, icon and next reward keep what they showed.
    Answer(7, 1);
    EXPECT_EQ("10", Text(s.GetDayText()));
    EXPECT_EQ("icon10", std::string(s.GetRewardIcon()->GetImageName().c_str()));
    EXPECT_EQ("Elevenbytes" + Times(2), Text(s.GetNextText()));
}

TEST_F(LoginBonusTest, CollectingSendsOnceAndTheResultRefreshesOrAsksAgain)
{
    TCtUiLoginBonus& s = Bonus();
    s.ShowUi();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // Busy: the click does nothing.
    Answer(4, 1);
    s.AskLoginBonus();
    m_Factory.m_Sent.clear();
    EXPECT_EQ(0, Click(s, s.GetReceiveTouch()));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    Answer(4, 1);

    EXPECT_EQ(1, Click(s, s.GetReceiveTouch()));
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11467), m_Factory.m_Sent[0]);
    EXPECT_EQ(0, Click(s, s.GetReceiveTouch()));
    EXPECT_EQ(1u, m_Factory.m_Sent.size());

    // Refused: the line, and the state is asked for again.
    g_GameStringTable.DeleteEntry(2102);
    Received(4, 0);
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11465), m_Factory.m_Sent[1]);
    EXPECT_EQ((std::vector<std::string>{"3 "}), m_pUi->m_Messages);
    Answer(4, 1);

    // Collected: the button goes, the no-receive text stands in its place.
    Click(s, s.GetReceiveTouch());
    Received(5, 1);
    EXPECT_EQ(5, s.GetDay());
    EXPECT_FALSE(s.IsReceivable());
    EXPECT_FALSE(s.GetReceiveTouch()->IsVisible());
    EXPECT_TRUE(s.GetNoReceiveText()->IsVisible());
    EXPECT_EQ(2u, m_pUi->m_Messages.size());
    EXPECT_EQ(3u, m_Factory.m_Sent.size());
    // Nothing to collect: not handled.
    EXPECT_EQ(0, Click(s, s.GetReceiveTouch()));
    // The close button closes even while busy.
    s.AskLoginBonus();
    EXPECT_EQ(1, Click(s, s.GetCloseTouch()));
    EXPECT_FALSE(s.IsVisible());
    EXPECT_FALSE(s.IsBusy());
}
