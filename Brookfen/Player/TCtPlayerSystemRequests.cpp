// The small requests the screens send through the player system, and the lists that come back to them.
#include "Brookfen/Ui/Craft/TCtUiRobot.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Character/TCtUiFormatting.h"
#include "Brookfen/Ui/Character/TCtUiFormChange.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Social/TCtUiOldPlayerList.h"
#include "Brookfen/Ui/Trade/TCtUiLoginBonus.h"
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// The screens' own operations, each called only when its screen exists.

void TCtPlayerSystem::_NotifyBackpackChanged(TCtUiBase* pItems, int iFlag)
{
    // The cast gives null for a null pointer and for a screen of another class, and the call is
    // then dropped. The other wrappers here rely on the same test.
    if (auto* p = dynamic_cast<TCtUiItem*>(pItems))
        p->NotifyBackpackChanged(iFlag);
}
void TCtPlayerSystem::_SetWaitReply(TCtUiBase* pScreen, int iWait)
{
    if (auto* pFashion = dynamic_cast<TCtUiFashion*>(pScreen))
        pFashion->SetWaitReply(iWait);
}
void TCtPlayerSystem::_RefreshFixInfo(TCtUiBase* pRobotRoom)
{
    if (auto* pRoom = dynamic_cast<TCtUiRobotRoom*>(pRobotRoom))
        pRoom->UpdateFixCost();
}
// The screen receives the address of the caller's map, not a map of its own, so the map must stay
// alive at least until SetFormData returns.
void TCtPlayerSystem::_SetFormList(TCtUiBase* pFormChange, const std::map<int, std::pair<int, float>>& forms)
{
    if (auto* p = dynamic_cast<TCtUiFormChange*>(pFormChange))
        p->SetFormData(&forms);
}
void TCtPlayerSystem::_UpdateLimitGauge(TCtUiBase* pGauge)
{
    if (auto* p = dynamic_cast<TCtUiLimitGauge*>(pGauge))
        p->UpdateGauge();
}
void TCtPlayerSystem::_SetOldPlayerList(TCtUiBase* pList, int iCount, const int* piOID, const GUtString* psName,
                                        const int* piLevel, const int* piJob)
{
    if (auto* p = dynamic_cast<TCtUiOldPlayerList*>(pList))
        p->ShowOldPlayers(iCount, piOID, psName, piLevel, piJob);
}
void TCtPlayerSystem::_ShowTextDialog(const GUtString& sLabel, TCtUiCBInterFace* pReceiver, BOOL bModal,
                                      const GUtString& sDefault, int iMaxLength)
{
    // This wrapper looks its screen up itself, so callers pass only the contents. AskItemCardSN
    // passes the player system as pReceiver.
    if (auto* p = dynamic_cast<TCtUiTextDialog*>(_GetScreen(kTextDialogScreen)))
        p->ShowDialog(sLabel, pReceiver, bModal, sDefault.c_str(), iMaxLength);
}
void TCtPlayerSystem::_OpenMoneyBank(TCtUiBase* pBank, const GUtString& sText)
{
    if (auto* p = dynamic_cast<TCtUiMoneyBank*>(pBank))
        p->OpenBank(sText);
}
void TCtPlayerSystem::_UpdateMoneyBank(TCtUiBase* pBank, const GUtString& sText)
{
    if (auto* p = dynamic_cast<TCtUiMoneyBank*>(pBank))
        p->SetBankMoney(sText);
}
void TCtPlayerSystem::_SetAskBonusResult(TCtUiBase* pBonus, int iDay, int iReceivable)
{
    if (auto* p = dynamic_cast<TCtUiLoginBonus*>(pBonus))
        p->SetLoginBonus(iDay, iReceivable);
}
void TCtPlayerSystem::_SetReceiveBonusResult(TCtUiBase* pBonus, int iSuccess, int iDay)
{
    if (auto* p = dynamic_cast<TCtUiLoginBonus*>(pBonus))
        p->OnReceiveResult(iSuccess, iDay);
}
void TCtPlayerSystem::_OpenSynthesis(TCtUiBase* pSynthesis)
{
    if (auto* p = dynamic_cast<TCtUiSynthesis*>(pSynthesis))
        p->Open();
}
void TCtPlayerSystem::_ShowSynthesisResult(TCtUiBase* pSynthesis, int iResult)
{
    if (auto* p = dynamic_cast<TCtUiSynthesis*>(pSynthesis))
        p->OnSynthesisResult(iResult);
}
void TCtPlayerSystem::_OpenFormatting(TCtUiBase* pFormatting, int iTarget)
{
    if (auto* p = dynamic_cast<TCtUiFormatting*>(pFormatting))
        p->Open(iTarget);
}

// Asks the UI system for exclusive input only when the stage has a UI system, a screen is found
// for iScreen and that screen reports itself created. If one of these is missing the call does
// nothing, so it may also be made while there is no stage.
void TCtPlayerSystem::_SetExclusiveUI(int iScreen)
{
    TCtGameStage* pStage = _GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    TCtUiBase* pScreen = _GetScreen(iScreen);
    if (pUI && pScreen && pScreen->IsCreated())
        pUI->SetExclusiveUI(iScreen);
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

void TCtPlayerSystem::ChoiceRevive()
{
    debug_out << "TCtPlayerSystem's ChoiceRevive() called.\n";
    TPrMsgChoiceRevive msg;
    // The own avatar's id comes first. While there is no avatar the id kept in g_pCommonData
    // stands in, and 0 goes out if that is missing too.
    msg.m_iOID = m_pMe ? m_pMe->GetOID() : (g_pCommonData ? g_pCommonData->m_iOID : 0);
    _Send(&msg);
}

void TCtPlayerSystem::SetCommend(int iCommend)
{
    TPrMsgSetCommend msg;
    msg.m_iCommend = iCommend;
    _Send(&msg);
}

void TCtPlayerSystem::FindOldPlayer(int iKind, int iOption, int iMinLevel, int iMaxLevel)
{
    TPrMsgFindOldPlayerCondition msg;
    msg.m_iOID = m_pMe ? m_pMe->GetOID() : (g_pCommonData ? g_pCommonData->m_iOID : 0);
    msg.m_iSearchKind = iKind;
    msg.m_iMinLevel = iMinLevel;
    msg.m_iMaxLevel = iMaxLevel;
    msg.m_iSearchOption = iOption;
    _Send(&msg);
}

void TCtPlayerSystem::ResetAttrValue(int i0, int i1, int i2, int i3, int i4, int i5, int i6)
{
    TPrMsgResetAttrValue msg;
    // The seven arguments go into an array so that one loop can limit them all. For example 300
    // goes out as 255 and -5 as 0, and both changes are logged with the index and the two numbers.
    const int aiValue[7] = {i0, i1, i2, i3, i4, i5, i6};
    for (int i = 0; i < 7; ++i)
    {
        // Each value goes out in 8 bits: a larger one is sent as 255 rather than wrapped.
        msg.m_aiValue[i] = std::clamp(aiValue[i], 0, 255);
        if (msg.m_aiValue[i] != aiValue[i])
            debug_out.DisplayMsg(1, 1, "TCtPlayerSystem::ResetAttrValue()", "value %d of %d sent as %d\n", i,
                                 aiValue[i], msg.m_aiValue[i]);
    }
    _Send(&msg);
}

// Tests everything it can on this side before a request leaves: the reset screen must exist and be
// hidden, the avatar and the common data must be there, and the price must be payable. Each failed
// test returns without a message to the player.
void TCtPlayerSystem::AskAddPoint(int iAttrIndex)
{
    TCtUiBase* pReset = _GetScreen(kAttrResetScreen);
    if (!pReset || pReset->IsVisible() || !m_pMe || !g_pCommonData)
        return;
    // The index is checked before GetBasicAttr uses it below.
    if (iAttrIndex < 0 || iAttrIndex >= PR_BASIC_ATTR_NUM)
        return;
    // The price stands in the row of the value to be reached, not of the present one: an attribute
    // at 10 looks up row 11. A missing row means there is no next step, and nothing is sent.
    auto* pRow = static_cast<TLpLevelPointTable1Entry*>(
        g_pCommonData->m_LevelPointTable1.FindEntry(m_pMe->GetBasicAttr(iAttrIndex) + 1));
    // Attribute 3 has to cover the row's m_iValue1. With a price of 4, a holding of 3 stops here
    // and a holding of 4 goes on. Nothing is deducted on this side.
    if (!pRow || m_pMe->GetAttr(3) < pRow->m_iValue1)
        return;
    TPrMsgAskAddPoint msg;
    msg.m_iAttrIndex = iAttrIndex;
    _Send(&msg);
}

void TCtPlayerSystem::ChangeNickname(const GUtString& sName, int iFlag)
{
    // Only flag 0 runs the local name check. An illegal name then ends in a message and no
    // request; with another flag the name goes out as it is.
    if (iFlag == 0 && IsIllegalName(sName))
    {
        _AddMessage(GameString(555, "Illegal Name."), 0);
        return;
    }
    TPrMsgChangeNickname msg;
    msg.m_sNickname = sName;
    msg.m_iFlag = iFlag;
    _Send(&msg);
}

void TCtPlayerSystem::AskFormatting(int iType, int iValue)
{
    // The message names the avatar by its id, so without an avatar nothing is sent. There is no
    // fallback to the common data here, unlike in ChoiceRevive.
    if (!m_pMe)
        return;
    // The built fields: the target carries the type, the formatting type the chosen value.
    TPrMsgAskFormatting msg;
    msg.m_iOID = m_pMe->GetOID();
    msg.m_iTarget = iType;
    msg.m_iFormattingType = iValue;
    _Send(&msg);
}

// This only opens the dialog. Passing this as the receiver lets the typed text come back through
// OnTextOK, which sends the actual request, so the two methods have to change together.
void TCtPlayerSystem::AskItemCardSN()
{
    _ShowTextDialog(GameString(403, "Please keyin ItemCard SN: "), this, TRUE, GUtString(""),
                    kItemCardSNLength);
}

void TCtPlayerSystem::OnTextOK(const GUtString& sText)
{
    TPrMsgSendItemCardSN msg;
    // Without an avatar the id goes out as 0; the common data is not consulted.
    msg.m_iOID = m_pMe ? m_pMe->GetOID() : 0;
    msg.m_sCardSN = sText;
    msg.m_sCardExtra = GUtString("");
    _Send(&msg);
}

void TCtPlayerSystem::SendChannelSetting()
{
    TPrMsgChannelSetting msg;
    // The id comes from the common data alone, so the setting can be sent before the own avatar
    // exists.
    msg.m_iOID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    // Without common data each of the four channels is sent as 1.
    for (int i = 0; i < 4; ++i)
        msg.m_aiChannelSwitch[i] = g_pCommonData ? g_pCommonData->GetChatChannelSwitch(i) : 1;
    _Send(&msg);
}

void TCtPlayerSystem::RequestChatFilterData()
{
    TPrMsgChatFilterDataRequest msg;
    msg.m_iOID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    _Send(&msg);
}

// ---------------------------------------------------------------------------------------------------------
// Answers.

void TCtPlayerSystem::OnOldPlayerDataList(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgOldPlayerDataList*>(pMsg);
    // The else below belongs to this count test, not to the screen lookup inside. A count of zero
    // or less shows the failure screen, while a filled list without its list screen shows nothing.
    if (p->m_iCount > 0)
    {
        // The count comes from the message, so it is capped at kMaxEntries before the screen walks
        // the four arrays with it. The arrays run in parallel: entry i of each describes the same
        // player.
        if (TCtUiBase* pList = _GetScreen(kOldPlayerListScreen))
            _SetOldPlayerList(pList, std::min<int>(p->m_iCount, TPrMsgOldPlayerDataList::kMaxEntries),
                              p->m_aiOID, p->m_asName, p->m_aiLevel, p->m_aiJob);
    }
    else if (TCtUiBase* pFail = _GetScreen(kSearchOldPlayerFailScreen))
        pFail->Visible(TRUE, TRUE);
}

void TCtPlayerSystem::OnOpenResetAttrUi(GUtMsg*, GUtMsgSource)
{
    // The screen builds its widgets when its view is shown.
    if (TCtUiBase* pReset = _GetScreen(kAttrResetScreen))
        pReset->Visible(TRUE, TRUE);
}

// Reached from OnRefleshLoginBonusResult, which passes the function bar and the received value.
// The value goes to the bar's new mark, not to the login bonus screen.
void TCtPlayerSystem::_SetLoginBonus(TCtUiBase* pBar, int iValue)
{
    if (auto* pRobotBar = dynamic_cast<TCtUiRobotFunctionBar*>(pBar))
        pRobotBar->SetLoginBonusNewMark(iValue);
}
