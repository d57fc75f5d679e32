// The small requests of the screens and the answers that go back to them.
#include "KLib/Utility/GUtTable.h"
#include "support/PlayerRequestFixtures.h"
#include "support/TableFixtures.h"

#include <memory>

using qmtest::PlayerRequestTest;

namespace
{
class RequestTest : public PlayerRequestTest
{
  protected:
    // Level 10 of any basic attribute costs 3 points.
    void LevelPoints()
    {
        // Two rows of three cells, with the level first and its cost second: level 10 costs 3 and
        // level 11 costs 4.
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeTable(0, {2, 3}, {"10", "3", "0", "11", "4", "0"}));
        ASSERT_TRUE(m_Data.m_LevelPointTable1.LoadTable(pRows.get()));
    }
};
} // namespace

// The cost is looked up for the level to be reached, so an attribute at 9 uses the row for 10.
// m_iPCOnlyAttr[3] holds the points left to spend. Each refusal is silent, which the last check
// confirms.
TEST_F(RequestTest, AddingAPointNeedsTheResetScreenClosedARowAndEnoughPoints)
{
    LevelPoints();
    qmtest::RecordingMe* pMe = AddMe();
    pMe->GetPersonalAttrObj()->m_iBasicAttr[2] = 9;
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[3] = 3;

    m_Players.AskAddPoint(2);
    EXPECT_TRUE(m_Players.sent.empty()) << "without the reset screen";
    qmtest::PlainScreen* pReset = m_Players.AddScreen(TCtPlayerSystem::kAttrResetScreen, TRUE);
    m_Players.AskAddPoint(2);
    EXPECT_TRUE(m_Players.sent.empty()) << "the reset screen is open";

    pReset->Visible(FALSE, TRUE);
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[3] = 2;
    m_Players.AskAddPoint(2);
    EXPECT_TRUE(m_Players.sent.empty()) << "2 points against a cost of 3";
    // Attribute 1 was not raised, so its next level is 1, for which the table has no row.
    m_Players.AskAddPoint(1);
    EXPECT_TRUE(m_Players.sent.empty()) << "no row for level 1";

    // Having exactly the cost is enough: 3 points against 3.
    pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[3] = 3;
    m_Players.AskAddPoint(2);
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11409 2"}));
    EXPECT_TRUE(m_Players.lines.empty());
}

// The name is checked only when the flag is 0. With flag 1 the same name with a space is sent as
// it is.
TEST_F(RequestTest, AnIllegalNicknameIsRefusedOnlyWithFlagZero)
{
    m_Players.ChangeNickname(GUtString("bad name"), 0);
    EXPECT_TRUE(m_Players.sent.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>({"Illegal Name."}));
    m_Players.ChangeNickname(GUtString("bad name"), 1);
    m_Players.ChangeNickname(GUtString("good"), 0);
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11417 bad name 1", "11417 good 0"}));
}

// Asking only opens the dialog, and the request leaves when the text comes back through OnTextOK.
// OnTextFail sends nothing, so one message remains.
TEST_F(RequestTest, TheSerialDialogTakesTwentyThreeCharactersAndItsOKSendsTheSerial)
{
    AddMe();
    m_Players.AskItemCardSN();
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"dialog Please keyin ItemCard SN: ||23 1 me"}));
    EXPECT_TRUE(m_Players.sent.empty());
    m_Players.OnTextOK(GUtString("ABCD-1234"));
    m_Players.OnTextFail();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11424 100 ABCD-1234 []"}));
}

// Different values in each field reveal a swap. FindOldPlayer(1, 2, 3, 4) goes out as 1 3 4 2,
// with its second argument last. The channel switches are sent in order, with the cleared one in
// second place.
TEST_F(RequestTest, TheSmallRequestsCarryTheirValuesInTheirFields)
{
    AddMe();
    m_Data.m_iaChatChannelSwitch[1] = 0;
    m_Players.FindOldPlayer(1, 2, 3, 4);
    m_Players.ResetAttrValue(1, 2, 3, 4, 5, 6, 7);
    m_Players.SetCommend(5);
    m_Players.ChoiceRevive();
    m_Players.SendChannelSetting();
    m_Players.RequestChatFilterData();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11429 100 1 3 4 2", "11432 1 2 3 4 5 6 7", "11428", "11393",
                                             "11431 1 0 1 1", "11444"}));
}

TEST_F(RequestTest, AnEmptyOlderPlayerListOpensTheFailureScreenAndLeavesTheListAlone)
{
    m_Players.AddScreen(TCtPlayerSystem::kOldPlayerListScreen, FALSE);
    qmtest::PlainScreen* pFail = m_Players.AddScreen(TCtPlayerSystem::kSearchOldPlayerFailScreen, FALSE);
    // The count is still at its default, which means nobody was found.
    TPrMsgOldPlayerDataList list;
    Deliver(list);
    EXPECT_TRUE(pFail->IsVisible());
    EXPECT_TRUE(m_Players.calls.empty());

    pFail->Visible(FALSE, TRUE);
    // The count of 12 is cut to the 10 entries handed to the screen.
    list.m_iCount = 12;
    list.m_aiOID[0] = 501;
    list.m_asName[0] = "Ann";
    Deliver(list);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"old list 10 501 Ann"}));
    EXPECT_FALSE(pFail->IsVisible());
}

TEST_F(RequestTest, TheResetScreenOpensOnTheServersWord)
{
    TPrMsgOpenResetAttrUi open;
    // The screen does not exist yet, and the message must pass without effect.
    Deliver(open);
    qmtest::PlainScreen* pReset = m_Players.AddScreen(TCtPlayerSystem::kAttrResetScreen, FALSE, "reset");
    Deliver(open);
    // Its view is shown, which builds the screen; its open slot is not what does it.
    EXPECT_TRUE(pReset->IsVisible());
    EXPECT_TRUE(m_Players.calls.empty());
}
