// The money bank inside a real game stage against the test server in its own process: the server's open
// message brings the bank up in deposit mode, a confirmed deposit reaches the region recorded by field,
// and the server's result gives the bank its new balance; the login bonus requests are recorded too.
#include "TsOwnPlayer.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/HexText.h"
#include "support/PlayersWithoutData.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace
{
// Scripts both of the server's steps with fixed payloads: one sent unasked to open the bank, one
// sent in answer to a deposit.
class MoneyBankServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // The balance travels as text. 5000000000 is above 4294967295, the largest unsigned 32-bit
        // number, so a 32-bit field could not carry it.
        const std::string sOpen = HexText(BitPacker().PutTypeID(11458).PutTypedString("5000000000").LinkPayload());
        // The numbers are prepared to fit a deposit of 100: the bank goes from 5000000000 to
        // 5000000100, and 5000000 plus 100 gives 5000100. The server adds nothing up, so another
        // amount in the test needs other numbers here.
        const std::string sResult = HexText(BitPacker()
                                                .PutTypeID(11460)
                                                .PutTypedString("5000000100")
                                                .PutTypedInt(100, 32)
                                                .PutTypedInt(5000000, 32)
                                                .PutTypedInt(5000100, 32)
                                                .LinkPayload());
        // The send line goes out by itself, while the reply line waits for request 11459, the
        // deposit.
        const std::string sScenario =
            std::string(qmtest::kHeroScenarioHead) + "send 100 " + sOpen + "\nreply 11459 " + sResult + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
    }
    // Lets the stage run without player data files; the test puts in its own player through SetMe.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST(TsOwnPlayerRecords, BankAndLoginBonusRequestsAreRecordedByField)
{
    TPrMsgAskDeposit deposit;
    deposit.m_iOID = 5002;
    deposit.m_iAmount = 100;
    TPrMsgAskWithdraw withdraw;
    withdraw.m_iOID = 5002;
    withdraw.m_iAmount = 7;
    TPrMsgAskLoginBonus ask;
    ask.m_iOID = 5002;
    // Here the value equals the object id, so this case alone could not tell the two fields apart.
    // The next message uses 3, which shows that the value is read from its own field.
    ask.m_iAppearanceValue = 5002;
    TPrMsgReceiveLoginBonus receive;
    receive.m_iOID = 5002;
    receive.m_iAppearanceValue = 3;
    // Each message is paired with the exact line it has to give. Deposit and withdrawal have the
    // same fields, so the type number is what tells their records apart.
    const std::pair<TsPayload, const char*> cases[] = {
        {TsWriteMsg(deposit), "region recv 11459 oid=5002 amount=100"},
        {TsWriteMsg(withdraw), "region recv 11461 oid=5002 amount=7"},
        {TsWriteMsg(ask), "region recv 11465 oid=5002 value=5002"},
        {TsWriteMsg(receive), "region recv 11467 oid=5002 value=3"},
    };
    for (const auto& c : cases)
    {
        // A fresh string for each case, so that no text is left over from the case before.
        std::string sLine;
        ASSERT_TRUE(TsOwnPlayerDescribe(c.first, sLine)) << c.second;
        EXPECT_EQ(c.second, sLine);
        // Cut short: not described.
        EXPECT_FALSE(TsOwnPlayerDescribe(TsPayload(c.first.begin(), c.first.begin() + 4), sLine)) << c.second;
    }
}

TEST_F(MoneyBankServerTest, TheServerOpensTheBankAndAConfirmedDepositComesBackAsTheNewBalance)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    auto* pMe = new TCtMe;
    // The same id as in m_Data and in the expected deposit record. The player is put in place
    // before the stage runs, so it is there when the server's first messages arrive.
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
    auto* pBank = dynamic_cast<TCtUiMoneyBank*>(pStage->GetUISystem()->Get(TCtUiMoneyBank::kScreenID));
    auto* pDialog =
        dynamic_cast<TCtUiCommonDialog*>(pStage->GetUISystem()->Get(TCtUiMoneyBank::kCommonDialogScreen));
    ASSERT_NE(nullptr, pBank);
    ASSERT_NE(nullptr, pDialog);

    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    // Nothing is clicked before this point: the bank appears only because the server's open
    // message has come in.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pBank->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0, pBank->GetMode());
    EXPECT_EQ(GUtString("5000000000"), pBank->GetBalanceValue()->Text());

    // The bank's OK does not send the deposit yet; it opens the common dialog, and the request
    // goes out after the OK there.
    pBank->GetAmountEdit()->Text(GUtString("100"));
    pBank->OnLClick(pBank->GetOKTouch());
    ASSERT_TRUE(pDialog->IsVisible());
    pDialog->OnLClick(pDialog->GetOK());
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region recv 11459 oid=5002 amount=100"); }))
        << ::testing::PrintToString(m_Seen);
    // The record above shows only that the request arrived. The balance changes when the server's
    // result has come back, so it needs a wait of its own.
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pBank->GetBalanceValue()->Text() == GUtString("5000000100"); }))
        << ::testing::PrintToString(m_Seen);
    // Looked at only after the new balance is there: the amount has gone from 100 back to 0, and
    // the bank stays open for another entry.
    EXPECT_EQ(GUtString("0"), pBank->GetAmountEdit()->Text());
    EXPECT_TRUE(pBank->IsVisible());
}
