// The money bank over the game stage's real screens and player system: the server's message opens it,
// amounts are checked against a balance beyond 32 bits, the common dialog confirms, and the request bytes
// are checked against a packing of our own; the replies go through the player system.
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/EquipmentScreenFixtures.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the deposit and withdrawal screen from the server's opening message to the request bytes.
// Open hands the player system a message with the balance as text, Type fills the amount, and a
// click on OK leads either to a refusal line or to the common dialog, whose confirm makes the bank
// send. Outcomes are read from two lists, the sent requests and the posted messages. Both grow
// within a test, so later checks index into them or clear them first.
class MoneyBankTest : public qmtest::EquipmentScreenTest
{
  protected:
    // The base set-up has to run first, because the screens are looked up right after it. A
    // missing bank fails here, and gtest then skips the test body, so Bank() does not dereference
    // null.
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        ASSERT_NE(nullptr, Screen<TCtUiMoneyBank>(TCtUiMoneyBank::kScreenID));
        Me();
    }
    TCtUiMoneyBank& Bank() { return *Screen<TCtUiMoneyBank>(TCtUiMoneyBank::kScreenID); }
    TCtUiCommonDialog& Dialog() { return *Screen<TCtUiCommonDialog>(TCtUiMoneyBank::kCommonDialogScreen); }
    void Open(const char* pBalance)
    {
        TPrMsgOpenMoneyBank open;
        open.m_sText = GUtString(pBalance);
        m_Factory.m_pPlayers->OnOpenMoneyBank(&open, nullptr);
    }
    // Sets the text directly instead of going through key input, so ten-digit and negative amounts
    // reach the bank although the edit is number-only with a limit of 9 bytes.
    void Type(const char* pAmount) { Bank().GetAmountEdit()->Text(GUtString(pAmount)); }
    std::string Text(const GUiText* p) const { return p->Text().c_str(); }
    // Packs type id, own id and amount in that order, both integers as typed 32-bit values. Tests
    // compare whole vectors, so a changed order or width fails.
    static std::vector<unsigned char> Request(int iType, int iOID, int iAmount)
    {
        return BitPacker().PutTypeID(iType).PutTypedInt(iOID, 32).PutTypedInt(iAmount, 32).LinkPayload();
    }
};
} // namespace

TEST_F(MoneyBankTest, TheServerOpensItCentredInDepositModeLockedAndExclusive)
{
    TCtUiMoneyBank& b = Bank();
    EXPECT_EQ("UiMoneyBank", std::string(b.UiName().c_str()));
    EXPECT_EQ((1024 - 262) / 2, b.LX());
    EXPECT_EQ((768 - 142) / 2, b.LY());
    EXPECT_FALSE(b.IsVisible());
    EXPECT_EQ(9, b.GetAmountEdit()->MaxStringByte());
    EXPECT_TRUE(b.GetAmountEdit()->IsTypeNumberOnly());
    // Leaves the hidden bank in withdrawal mode, so that mode 0 after Open proves a reset and not
    // just the initial value.
    Click(b, b.GetWithdrawTab());
    EXPECT_EQ(1, b.GetMode());

    Open("5000000000");
    EXPECT_TRUE(b.IsVisible());
    EXPECT_EQ(0, b.GetMode());
    EXPECT_EQ("5000000000", Text(b.GetBalanceValue()));
    EXPECT_EQ("0", Text(b.GetAmountEdit()));
    EXPECT_EQ(static_cast<GUiView*>(&b), GUiSystem::Modal());
    EXPECT_TRUE(m_pUi->IsLockMode());
    // The selected tab shows row 2 in every state.
    EXPECT_EQ(GUiObject_ST_MOUSE_IN_CHECK, b.GetDepositTab()->State());
    EXPECT_EQ(GUiObject_ST_IDLE, b.GetWithdrawTab()->State());

    Click(b, b.GetCancelTouch());
    EXPECT_FALSE(b.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

// The rows fix two limits. A deposit may raise the balance to 9999999999 at most: 5000000000 +
// 4999999999 just fits, one more is refused. A withdrawal may take the whole balance but not one
// more. An empty amount counts as 0. A balance that is not plain digits, or is too long for 64
// bits, is refused in both modes, even for amount 0.
TEST_F(MoneyBankTest, AmountsAreCheckedAgainstTheBalanceIn64Bits)
{
    struct Case
    {
        const char* pBalance;
        int iMode;
        const char* pAmount;
        bool bAccepted;
    };
    const Case cases[] = {
        {"5000000000", 0, "4999999999", true},  {"5000000000", 0, "5000000000", false},
        {"5000000000", 1, "5000000000", true},  {"5000000000", 1, "5000000001", false},
        {"5000000000", 0, "", true},            {"0x10", 0, "0", false},
        {"0x10", 1, "0", false},                {"1234567890123456789012345", 1, "0", false},
        {"-5", 1, "0", false},                  {"+5", 0, "0", false},
        {"", 0, "0", false},                    {"9999999999", 0, "0", true},
        {"9999999999", 0, "1", false},          {"100", 0, "-1", false},
    };
    TCtUiMoneyBank& b = Bank();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pBalance) + " " + std::to_string(c.iMode) + " " + c.pAmount);
        Open(c.pBalance);
        // Open has put the bank back in deposit mode, so only withdrawal rows need a tab click.
        if (c.iMode == 1)
            Click(b, b.GetWithdrawTab());
        Type(c.pAmount);
        // Emptied just before OK, so the single message expected below can only come from this
        // click.
        m_pUi->m_Messages.clear();
        Click(b, b.GetOKTouch());
        EXPECT_EQ(c.bAccepted, Dialog().IsVisible() != FALSE);
        if (c.bAccepted)
            EXPECT_EQ(static_cast<GUiView*>(&Dialog()), GUiSystem::Modal());
        else
        {
            // The refusal names the mode; the withdrawal's default is its own text.
            ASSERT_EQ(1u, m_pUi->m_Messages.size());
            EXPECT_EQ(static_cast<GUiView*>(&b), GUiSystem::Modal());
            // A refused amount stays in the edit for the player to correct.
            EXPECT_EQ(c.pAmount, Text(b.GetAmountEdit()));
        }
        // Cancelling, not confirming, closes the dialog for the next row and keeps the sent list
        // empty through the whole loop.
        if (Dialog().IsVisible())
            Dialog()._OnCancel();
        EXPECT_TRUE(m_Factory.m_Sent.empty());
    }
}

// Withdrawing 11 from 10 exceeds the balance; depositing 9999999999 onto 10 exceeds the cap. The
// two lines need only differ, their wording is left open.
TEST_F(MoneyBankTest, TheRefusalLineDiffersByMode)
{
    TCtUiMoneyBank& b = Bank();
    Open("10");
    Type("11");
    Click(b, b.GetWithdrawTab());
    Click(b, b.GetOKTouch());
    Click(b, b.GetDepositTab());
    Type("9999999999");
    Click(b, b.GetOKTouch());
    ASSERT_EQ(2u, m_pUi->m_Messages.size());
    EXPECT_NE(m_pUi->m_Messages[0], m_pUi->m_Messages[1]);
}

TEST_F(MoneyBankTest, TheDialogConfirmsAndTheBankSendsItsRequests)
{
    TCtUiMoneyBank& b = Bank();
    Open("5000000000");
    Type("");
    Click(b, b.GetOKTouch());
    ASSERT_TRUE(Dialog().IsVisible());
    // The dialog reports back through the bank's callback base, so the pointer is cast to that
    // base before comparing.
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(&b), Dialog().GetCallBack());
    EXPECT_EQ("0", Text(Dialog().GetLine(0)));

    // Cancel gives the input back and keeps the bank open.
    Dialog()._OnCancel();
    EXPECT_TRUE(b.IsVisible());
    EXPECT_EQ(static_cast<GUiView*>(&b), GUiSystem::Modal());
    EXPECT_TRUE(m_Factory.m_Sent.empty());

    Click(b, b.GetOKTouch());
    Dialog()._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11459, kOwnID, 0), m_Factory.m_Sent[0]);
    EXPECT_TRUE(b.IsVisible());

    // The tabs keep amount and balance.
    Type("1234");
    Click(b, b.GetWithdrawTab());
    EXPECT_EQ("1234", Text(b.GetAmountEdit()));
    EXPECT_EQ("5000000000", Text(b.GetBalanceValue()));
    EXPECT_EQ(GUiObject_ST_MOUSE_IN_CHECK, b.GetWithdrawTab()->State());
    EXPECT_EQ(GUiObject_ST_IDLE, b.GetDepositTab()->State());
    Click(b, b.GetOKTouch());
    EXPECT_EQ("1234", Text(Dialog().GetLine(0)));
    Dialog()._OnConfirm();
    ASSERT_EQ(2u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11461, kOwnID, 1234), m_Factory.m_Sent[1]);
    // Sending does not clear the amount; a successful reply does that.
    EXPECT_EQ("1234", Text(b.GetAmountEdit()));

    // Out of the request's range the amount is clamped, and the edit with it.
    Click(b, b.GetDepositTab());
    // Passes the balance check, since the sum is exactly 9999999999, yet does not fit a signed
    // 32-bit field. The request therefore carries 999999999.
    Type("4999999999");
    Click(b, b.GetOKTouch());
    Dialog()._OnConfirm();
    ASSERT_EQ(3u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11459, kOwnID, 999999999), m_Factory.m_Sent[2]);
    EXPECT_EQ("999999999", Text(b.GetAmountEdit()));
}

TEST_F(MoneyBankTest, AConfirmedAmountBelowZeroIsSentAsZeroAndTheEditShowsIt)
{
    // The edit's text can change behind the open dialog.
    TCtUiMoneyBank& b = Bank();
    Open("500");
    Type("20");
    Click(b, b.GetOKTouch());
    ASSERT_TRUE(Dialog().IsVisible());
    // The 20 has already passed the check. Confirming reads the edit again, so -5 is what gets
    // clamped to 0.
    Type("-5");
    Dialog()._OnConfirm();
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(Request(11459, kOwnID, 0), m_Factory.m_Sent[0]);
    EXPECT_EQ("0", Text(b.GetAmountEdit()));
}

TEST_F(MoneyBankTest, RepliesPostTheirLinesAndOnlyAVisibleBankTakesTheInput)
{
    TCtUiMoneyBank& b = Bank();
    Open("500");
    Type("20");
    TPrMsgDepositResult ok;
    ok.m_iAmount = 20;
    ok.m_iFrom = 500;
    ok.m_iTo = 520;
    ok.m_sText = GUtString("520");
    m_Factory.m_pPlayers->OnDepositResult(&ok, nullptr);
    // Success takes the new balance from the reply's text and sets the amount back to 0.
    EXPECT_EQ("520", Text(b.GetBalanceValue()));
    EXPECT_EQ("0", Text(b.GetAmountEdit()));
    EXPECT_EQ((std::vector<std::string>{"3 20, 500->520"}), m_pUi->m_Messages);
    EXPECT_EQ(static_cast<GUiView*>(&b), GUiSystem::Modal());

    Type("7");
    // Left at its defaults, the reply counts as a failure: it adds a line but keeps the typed 7.
    TPrMsgWithdrawResult failed;
    m_Factory.m_pPlayers->OnWithdrawResult(&failed, nullptr);
    EXPECT_EQ(2u, m_pUi->m_Messages.size());
    EXPECT_EQ("7", Text(b.GetAmountEdit()));
    EXPECT_EQ(static_cast<GUiView*>(&b), GUiSystem::Modal());

    // Closed meanwhile: lines still come, the input stays free.
    Click(b, b.GetCloseTouch());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    TPrMsgDepositResult late;
    m_Factory.m_pPlayers->OnDepositResult(&late, nullptr);
    EXPECT_EQ(3u, m_pUi->m_Messages.size());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    // Even a successful reply neither reopens the closed bank nor makes it modal again.
    m_Factory.m_pPlayers->OnDepositResult(&ok, nullptr);
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_FALSE(b.IsVisible());
}
