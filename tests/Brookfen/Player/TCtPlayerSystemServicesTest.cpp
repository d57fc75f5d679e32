// The money bank, the login bonus, synthesis, formatting and the option screen.
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/PlayerRequestFixtures.h"
#include "support/TableFixtures.h"

#include <memory>

using qmtest::PlayerRequestTest;

namespace
{
class ServicesTest : public PlayerRequestTest
{
  protected:
    // The string table is global and outlives the test, so the added rows are taken out again.
    // Otherwise later tests would find these texts in place of their defaults.
    ~ServicesTest() override
    {
        for (int i : m_vStrings)
            g_GameStringTable.DeleteEntry(i);
    }
    // The cells alternate between id and text, so eight cells make four rows of two. The ids are
    // remembered for the destructor, and each must be a number that std::stoi accepts.
    void Strings(const std::vector<std::string>& vCells)
    {
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeTable(0, {static_cast<int>(vCells.size()) / 2, 2}, vCells));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        for (size_t i = 0; i < vCells.size(); i += 2)
            m_vStrings.push_back(std::stoi(vCells[i]));
    }
    std::vector<int> m_vStrings;
};
} // namespace

// The server's text decides the outcome: without one the result counts as failed, whatever the
// amount says. The failure line is added in either case, but the input is given back only to a
// visible bank.
TEST_F(ServicesTest, AnEmptyDepositTextAddsOnlyTheFailureLine)
{
    // A bank closed meanwhile gets the line but not the input.
    TCtUiBase* pBank = m_Players.AddScreen(TCtPlayerSystem::kMoneyBankScreen, FALSE);
    TPrMsgDepositResult deposit;
    deposit.m_iAmount = 100;
    Deliver(deposit);
    EXPECT_EQ(m_Players.lines,
              (std::vector<std::pair<std::string, int>>{{TCtPlayerText::DepositFailed().c_str(), 3}}));
    EXPECT_EQ(m_Players.calls, qmtest::Calls({}));
    m_Players.lines.clear();
    pBank->Visible(TRUE, TRUE);
    Deliver(deposit);
    EXPECT_EQ(m_Players.lines,
              (std::vector<std::pair<std::string, int>>{{TCtPlayerText::DepositFailed().c_str(), 3}}));
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"exclusive 112"}));

    m_Players.lines.clear();
    m_Players.calls.clear();
    TPrMsgWithdrawResult withdraw;
    // With a text the line is built from the amounts, and the text itself goes to the bank screen.
    withdraw.m_sText = "bank 900";
    withdraw.m_iAmount = 100;
    withdraw.m_iFrom = 1000;
    withdraw.m_iTo = 900;
    Deliver(withdraw);
    EXPECT_EQ(m_Players.lines, (std::vector<std::pair<std::string, int>>{{"100, 1000->900", 3}}));
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"bank update bank 900"}));
    // The two failure texts must differ, or the checks above could not tell a deposit from a
    // withdrawal.
    EXPECT_STRNE(TCtPlayerText::DepositFailed().c_str(), TCtPlayerText::WithdrawFailed().c_str());
}

// Type 3 is named by string 2060, an offset of 2057. By the same sum type 8 would reach 2065,
// which is loaded here on purpose: the default name shows that the range is checked and not merely
// whether a string exists. Result 0 uses the template 2064 and result 1 uses 2063.
TEST_F(ServicesTest, FormattingNamesOnlyTheSixKnownTypes)
{
    Strings({"2060", "Type3", "2064", "%s done", "2063", "%s failed", "2065", "Type8"});
    const struct
    {
        int iType, iResult;
        const char* pLine;
    } kCases[] = {{3, 0, "Type3 done"},
                  {3, 1, "Type3 failed"},
                  {9, 0, "FormattingType done"},
                  {8, 0, "FormattingType done"},
                  {-2147483647 - 1, 0, "FormattingType done"}};
    for (const auto& c : kCases)
    {
        m_Players.lines.clear();
        TPrMsgResultFormatting msg;
        msg.m_iFormattingType = c.iType;
        msg.m_iResult = c.iResult;
        Deliver(msg);
        EXPECT_EQ(m_Players.lines, (std::vector<std::pair<std::string, int>>{{c.pLine, 3}})) << c.iType;
    }
}

// The template is filled with a name, so a %d would read a string pointer as a number. Such a
// template is dropped and the built-in line used.
TEST_F(ServicesTest, AFormattingLineWithOtherConversionsGivesTheDefault)
{
    Strings({"2064", "%d%s"});
    TPrMsgResultFormatting msg;
    Deliver(msg);
    EXPECT_EQ(Lines(), std::vector<std::string>({"Formatting Result"}));
}

// The asking answer passes its values on as 1 2, the receiving one as 2 1. The two look alike, so
// keep the difference when changing either handler.
TEST_F(ServicesTest, TheReceiveBonusValuesReachTheScreenReversed)
{
    TPrMsgAskLoginBonusResult ask;
    ask.m_iValue1 = 1;
    ask.m_iValue2 = 2;
    TPrMsgReceiveLoginBonusResult receive;
    receive.m_iValue1 = 1;
    receive.m_iValue2 = 2;
    TPrMsgRefleshLoginBonusResult bar;
    bar.m_iValue = 5;
    // Neither screen exists yet, so these answers must be dropped without a call.
    Deliver(ask);
    Deliver(bar);
    EXPECT_TRUE(m_Players.calls.empty());
    m_Players.AddScreen(TCtPlayerSystem::kLoginBonusScreen, FALSE);
    m_Players.AddScreen(TCtPlayerSystem::kRobotFunctionBarScreen, FALSE);
    Deliver(ask);
    Deliver(receive);
    Deliver(bar);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"ask bonus 1 2", "receive bonus 2 1", "bonus bar 5"}));

    m_Data.m_iAccountID = 77;
    m_Players.RefleshLoginBonus();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11463 100 77"}));
}

// The screen is told with or without an own avatar; only the storing of the attributes needs one.
TEST_F(ServicesTest, ASynthesisResultWithoutTheOwnAvatarStillReachesTheScreen)
{
    m_Players.AddScreen(TCtPlayerSystem::kSynthesisScreen, FALSE);
    TPrMsgResultSynthesis result;
    result.m_iResult = 1;
    result.m_iAttr7 = 9;
    Deliver(result);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"synthesis 1"}));

    qmtest::RecordingMe* pMe = AddMe();
    Deliver(result);
    // m_iAttr7 of the message ends up as attribute 7 of the avatar.
    EXPECT_EQ(pMe->GetAttr(7), 9);

    TPrMsgOpenSynthesis open;
    Deliver(open);
    m_Players.AskSynthesis(4, 5);
    EXPECT_EQ(m_Players.calls.back(), "synthesis open");
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11470 4 5"}));
}

// The first round runs without screens and must do nothing. In the second the option message opens
// the lyric screen through its open slot, which records the name given to AddScreen.
TEST_F(ServicesTest, TheServerOpensTheBankTheFormattingAndTheOptionScreens)
{
    TPrMsgOpenMoneyBank bank;
    bank.m_sText = "1000";
    TPrMsgOpenFormatting formatting;
    formatting.m_iTarget = 6;
    TPrMsgOpenOptionUI option;
    Deliver(bank);
    Deliver(formatting);
    Deliver(option);
    EXPECT_TRUE(m_Players.calls.empty());
    m_Players.AddScreen(TCtPlayerSystem::kMoneyBankScreen, FALSE);
    m_Players.AddScreen(TCtPlayerSystem::kFormattingScreen, FALSE);
    m_Players.AddScreen(TCtPlayerSystem::kLyricScreen, FALSE, "lyric");
    Deliver(bank);
    Deliver(formatting);
    Deliver(option);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"bank open 1000", "formatting 6", "open lyric"}));
}
