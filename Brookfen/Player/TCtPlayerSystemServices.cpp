// The service screens the server opens: the money bank, the login bonus, synthesis, formatting and the
// option screen, with their results.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

#include <string>

namespace
{
// The length limit handed to GUtCheckedFormat for the message lines built in this file.
const size_t kMaxLine = 255;
// Types 0 to 5 take their names from table entries 2057 to 2062. The result lines follow directly
// at 2063 and 2064, so a seventh type cannot simply raise this number.
const int kFormattingTypes = 6;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Money bank.

void TCtPlayerSystem::OnOpenMoneyBank(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgOpenMoneyBank*>(pMsg);
    if (!p)
        return;
    if (TCtUiBase* pBank = _GetScreen(kMoneyBankScreen))
        _OpenMoneyBank(pBank, p->m_sText);
}

// Shared end of a deposit and a withdrawal, told apart by bDeposit. An empty sText is the sign of
// failure; otherwise sText is the text the bank screen shows for its money.
void TCtPlayerSystem::_ResultLine(int iAmount, int iFrom, int iTo, const GUtString& sText, BOOL bDeposit)
{
    if (sText.Length() == 0)
    {
        _AddMessage(bDeposit ? GameString(2068, TCtPlayerText::DepositFailed().c_str())
                             : GameString(2069, TCtPlayerText::WithdrawFailed().c_str()),
                    3);
        // A bank closed meanwhile must not take the input.
        TCtUiBase* pBank = _GetScreen(kMoneyBankScreen);
        if (pBank && pBank->IsVisible())
            _SetExclusiveUI(kMoneyBankScreen);
        // A failure stops here, so the bank keeps the money text it had and no amounts are
        // printed.
        return;
    }
    // With this layout a deposit of 500 that takes the balance from 1000 to 1500 reads "500,
    // 1000->1500". A table line has to take the same three integers in the same order.
    const char* pDefault = "%d, %d->%d";
    const GUtString sFormat = GameString(bDeposit ? 2082 : 2083, pDefault);
    _AddMessage(GUtCheckedFormat(sFormat.c_str(), pDefault, kMaxLine, iAmount, iFrom, iTo), 3);
    // The text is refreshed even while the bank is hidden; only the exclusive input above depends
    // on visibility.
    if (TCtUiBase* pBank = _GetScreen(kMoneyBankScreen))
        _UpdateMoneyBank(pBank, sText);
}

void TCtPlayerSystem::OnDepositResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgDepositResult*>(pMsg);
    _ResultLine(p->m_iAmount, p->m_iFrom, p->m_iTo, p->m_sText, TRUE);
}

void TCtPlayerSystem::OnWithdrawResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgWithdrawResult*>(pMsg);
    _ResultLine(p->m_iAmount, p->m_iFrom, p->m_iTo, p->m_sText, FALSE);
}

// ---------------------------------------------------------------------------------------------------------
// Login bonus.

void TCtPlayerSystem::RefleshLoginBonus()
{
    TPrMsgRefleshLoginBonus msg;
    // Without common data both ids go out as 0 and the request is still sent.
    msg.m_iOID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    msg.m_iAccountID = g_pCommonData ? g_pCommonData->m_iAccountID : 0;
    _Send(&msg);
}

void TCtPlayerSystem::OnRefleshLoginBonusResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (TCtUiBase* pBar = _GetScreen(kRobotFunctionBarScreen))
        _SetLoginBonus(pBar, static_cast<TPrMsgRefleshLoginBonusResult*>(pMsg)->m_iValue);
}

void TCtPlayerSystem::OnAskLoginBonusResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgAskLoginBonusResult*>(pMsg);
    if (TCtUiBase* pBonus = _GetScreen(kLoginBonusScreen))
        _SetAskBonusResult(pBonus, p->m_iValue1, p->m_iValue2);
}

void TCtPlayerSystem::OnReceiveLoginBonusResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgReceiveLoginBonusResult*>(pMsg);
    // The two values change places here: m_iValue2 is passed as the success flag and m_iValue1 as
    // the day. In OnAskLoginBonusResult m_iValue1 is the day and comes first.
    if (TCtUiBase* pBonus = _GetScreen(kLoginBonusScreen))
        _SetReceiveBonusResult(pBonus, p->m_iValue2, p->m_iValue1);
}

// ---------------------------------------------------------------------------------------------------------
// Synthesis.

void TCtPlayerSystem::OnOpenSynthesis(GUtMsg* pMsg, GUtMsgSource)
{
    // The message is only tested for presence; no field of it is used to open the screen.
    if (!pMsg)
        return;
    if (TCtUiBase* pScreen = _GetScreen(kSynthesisScreen))
        _OpenSynthesis(pScreen);
}

void TCtPlayerSystem::AskSynthesis(int iParam1, int iParam2)
{
    TPrMsgAskSynthesis msg;
    msg.m_iParam1 = iParam1;
    msg.m_iParam2 = iParam2;
    _Send(&msg);
}

void TCtPlayerSystem::OnResultSynthesis(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgResultSynthesis*>(pMsg);
    if (!p)
        return;
    // Without the own avatar there is no attribute to set; the screen still learns the result.
    if (m_pMe)
        m_pMe->PrPCOnlyAttr(7, p->m_iAttr7);
    else
        debug_out << "TCtPlayerSystem::OnResultSynthesis() without own player, attribute 7 not set\n";
    // The screen is told last, after attribute 7 has been set, so a screen that reads the avatar
    // while showing the result finds the new value.
    if (TCtUiBase* pScreen = _GetScreen(kSynthesisScreen))
        _ShowSynthesisResult(pScreen, p->m_iResult);
}

// ---------------------------------------------------------------------------------------------------------
// Formatting and the option screen.

void TCtPlayerSystem::OnOpenFormatting(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgOpenFormatting*>(pMsg);
    if (!p)
        return;
    if (TCtUiBase* pScreen = _GetScreen(kFormattingScreen))
        _OpenFormatting(pScreen, p->m_iTarget);
}

void TCtPlayerSystem::OnResultFormatting(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgResultFormatting*>(pMsg);
    const char* pTypeDefault = "FormattingType";
    // Only the six known types have a name of their own.
    const GUtString sType = p->m_iFormattingType >= 0 && p->m_iFormattingType < kFormattingTypes
                                ? GameString(2057 + p->m_iFormattingType, pTypeDefault)
                                : GUtString(pTypeDefault);
    const char* pDefault = "Formatting Result";
    // A non-zero m_iResult picks entry 2063, zero picks 2064.
    const GUtString sFormat = GameString(p->m_iResult ? 2063 : 2064, pDefault);
    // The table's line takes the type name at most once; any other conversion gives the default.
    std::string sSignature;
    // The signature lists the conversions of the table's line. "%s done" gives "s" and is filled
    // with the type name; a line without conversions is printed unchanged; one with "%d" falls to
    // the default. As the line has passed this test, it can serve as its own reference in the call
    // below.
    if (GUtFormatSignature(sFormat.c_str(), sSignature) && (sSignature.empty() || sSignature == "s"))
        _AddMessage(GUtCheckedFormat(sFormat.c_str(), sFormat.c_str(), kMaxLine, sType.c_str()), 3);
    else
        _AddMessage(GUtString(pDefault), 3);
}

void TCtPlayerSystem::OnOpenOptionUI(GUtMsg*, GUtMsgSource)
{
    // The option message opens the screen held under kLyricScreen, so the constant's name is no
    // guide to what appears.
    if (TCtUiBase* pScreen = _GetScreen(kLyricScreen))
        pScreen->ShowUi();
}
