/*
 * Runs housing on the client: the message map hands each server message to a handler, which looks
 * up the house or build area by index and changes it, the own player's place or the screens.
 * Requests go the other way through _SendRequest. Start-up runs from OnInitialize over the house
 * list to the count message, which ends it. The current house pointer and the player house id are
 * set together on entering and cleared together on exit or deletion. A question to the player is
 * kept as a kind plus saved arguments until OnOK or OnCancel takes it up.
 */
#include "Brookfen/House/TCtHouseSystem.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>

namespace
{
const char kSourcePath[] = "TCtHouseSystem";
} // namespace

// Each entry ties a message type to its handler. The handlers static_cast the GUtMsg to that type
// without a check, so an entry and the cast in its handler must change together.
GUT_BEGIN_MSG_MAP(TCtHouseSystem)
GUT_MSG_MAP_ENTRY(THsMsgAskEnterHouseRes, &TCtHouseSystem::OnAskEnterHouseRes_)
GUT_MSG_MAP_ENTRY(THsMsgExitHouse, &TCtHouseSystem::OnExitHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseInit, &TCtHouseSystem::OnInitHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseCountInit, &TCtHouseSystem::OnInitHouseCount_)
GUT_MSG_MAP_ENTRY(THsMsgSystemInfo, &TCtHouseSystem::OnSystemInfo_)
GUT_MSG_MAP_ENTRY(THsMsgHouseInsideInit, &TCtHouseSystem::OnInitHouseInside_)
GUT_MSG_MAP_ENTRY(THsMsgReplyLockItem, &TCtHouseSystem::OnReplyLockItem_)
GUT_MSG_MAP_ENTRY(THsMsgReplyConfirmItemDirHeight, &TCtHouseSystem::OnReplyConfirmItemDirHeight_)
GUT_MSG_MAP_ENTRY(THsMsgItemPosUpdate, &TCtHouseSystem::OnItemPosUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgReplyConfirmItemPos, &TCtHouseSystem::OnReplyConfirmItemPos_)
GUT_MSG_MAP_ENTRY(THsMsgItemDirHeightUpdate, &TCtHouseSystem::OnItemDirHeightUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyPlayerEnter, &TCtHouseSystem::OnNotifyPlayerEnter_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyPlayerLeave, &TCtHouseSystem::OnNotifyPlayerLeave_)
GUT_MSG_MAP_ENTRY(THsMsgHouseDoorLock, &TCtHouseSystem::OnHouseDoorLock_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyHouseItemStateChange, &TCtHouseSystem::OnNotifyHouseItemStateChange_)
GUT_MSG_MAP_ENTRY(THsMsgHouseELightSys, &TCtHouseSystem::OnHouseELightSys_)
GUT_MSG_MAP_ENTRY(THsMsgAskBuyHouseLockRes, &TCtHouseSystem::OnAskBuyHouseLockRes_)
GUT_MSG_MAP_ENTRY(THsMsgDeleteHouse, &TCtHouseSystem::OnDeleteHouse_)
GUT_MSG_MAP_ENTRY(THsMsgHouseStateChange, &TCtHouseSystem::OnHouseStateChange_)
GUT_MSG_MAP_ENTRY(THsMsgNewHouse, &TCtHouseSystem::OnNewHouse_)
GUT_MSG_MAP_ENTRY(THsMsgReplyEnterItemEditMode, &TCtHouseSystem::OnReplyEnterItemEditMode_)
GUT_MSG_MAP_ENTRY(THsMsgAddItem, &TCtHouseSystem::OnAddItem_)
GUT_MSG_MAP_ENTRY(THsMsgMessageStr, &TCtHouseSystem::OnMessageStr_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyLeaveHouseEditMode, &TCtHouseSystem::OnNotifyLeaveHouseEditMode_)
GUT_MSG_MAP_ENTRY(THsMsgDelItem, &TCtHouseSystem::OnDelItem_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyInsertViceOwner, &TCtHouseSystem::OnNotifyInsertViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyDelViceOwner, &TCtHouseSystem::OnNotifyDelViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgSendViceOwnerList, &TCtHouseSystem::OnSendViceOwnerList_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyAddFriend, &TCtHouseSystem::OnNotifyAddFriend_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyDelFriend, &TCtHouseSystem::OnNotifyDelFriend_)
GUT_MSG_MAP_ENTRY(THsMsgSendFriendList, &TCtHouseSystem::OnSendFriendList_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyOpenHouseContainer, &TCtHouseSystem::OnNotifyOpenHouseContainer_)
GUT_MSG_MAP_ENTRY(THsMsgOpenBroadCastEditor, &TCtHouseSystem::OnOpenBroadCastEditor_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyChangeHouseStyle, &TCtHouseSystem::OnNotifyChangeHouseStyle_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyOwnerLoseHouse, &TCtHouseSystem::OnNotifyOwnerLoseHouse_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyChangeHouseName, &TCtHouseSystem::OnNotifyChangeHouseName_)
GUT_MSG_MAP_ENTRY(THsMsgBackGroundMusicChange, &TCtHouseSystem::OnBackGroundMusicChange_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyHouseOwnerChange, &TCtHouseSystem::OnNotifyHouseOwnerChange_)
GUT_MSG_MAP_ENTRY(THsMsgSelfFriendInfo, &TCtHouseSystem::OnSelfFriendInfo_)
GUT_MSG_MAP_ENTRY(THsMsgQueryRemainChargeTimeRes, &TCtHouseSystem::OnQueryRemainChargeTimeRes_)
GUT_MSG_MAP_ENTRY(THsMsgItemUseStateUpdate, &TCtHouseSystem::OnItemUseStateUpdate_)
GUT_MSG_MAP_ENTRY(THsMsgHouseItemInfo, &TCtHouseSystem::OnHouseItemInfo_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyBuyItem, &TCtHouseSystem::OnNotifyBuyItem_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyUseItemCharge, &TCtHouseSystem::OnNotifyUseItemCharge_)
GUT_MSG_MAP_ENTRY(THsMsgItemLogRes, &TCtHouseSystem::OnItemLogRes_)
GUT_MSG_MAP_ENTRY(THsMsgGetMoneyNotify, &TCtHouseSystem::OnGetMoneyNotify_)
GUT_MSG_MAP_ENTRY(THsMsgNotifyInviteViceOwner, &TCtHouseSystem::OnNotifyInviteViceOwner_)
GUT_MSG_MAP_ENTRY(THsMsgQueryItemStackRes, &TCtHouseSystem::OnQueryItemStackRes_)
GUT_MSG_MAP_ENTRY(THsMsgOpenHouseRgnListUi, &TCtHouseSystem::OnOpenHouseRgnListUi_)
GUT_MSG_MAP_ENTRY(THsMsgHouseLimitTimeNotice, &TCtHouseSystem::OnHouseLimitTimeNotice_)
GUT_MSG_MAP_ENTRY(THsMsgAskUpdateHouseResult, &TCtHouseSystem::OnAskUpdateHouseResult_)
GUT_MSG_MAP_ENTRY(THsMsgLockGetResult, &TCtHouseSystem::OnLockGetResult_)
GUT_MSG_MAP_ENTRY(THsMsgLockSetResult, &TCtHouseSystem::OnLockSetResult_)
GUT_MSG_MAP_ENTRY(THsMsgInitializeBackgroundItems, &TCtHouseSystem::OnInitializeBackgroundItems_)
GUT_MSG_MAP_ENTRY(THsMsgLockBackgroundItem, &TCtHouseSystem::OnLockBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgUnlockBackgroundItem, &TCtHouseSystem::OnUnlockBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgAddBackgroundItem, &TCtHouseSystem::OnAddBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgRemoveBackgroundItem, &TCtHouseSystem::OnRemoveBackgroundItem_)
GUT_MSG_MAP_ENTRY(THsMsgItemUseStateUpdateFail, &TCtHouseSystem::OnItemUseStateUpdateFail_)
GUT_MSG_MAP_ENTRY(THsMsgResultHouseGrowthLvUp, &TCtHouseSystem::OnResultHouseGrowthLvUp_)
GUT_MSG_MAP_ENTRY(THsMsgResultUseSpecialFurniture, &TCtHouseSystem::OnResultUseSpecialFurniture_)
GUT_MSG_MAP_ENTRY(THsMsgResultChangeUsageRights, &TCtHouseSystem::OnResultChangeUsageRights_)
GUT_END_MSG_MAP()

TCtHouseSystem::TCtHouseSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID)
{
    // Exactly the inbound types of the map: a request id from the server finds no entry.
    THsRegisterHouseMessages(m_Factory);
}

TCtHouseSystem::~TCtHouseSystem()
{
    m_pELightSys.reset();
    m_setFriendHouse.clear();
}

// ---- seams ----------------------------------------------------------------------------------------------

BOOL TCtHouseSystem::_SendRequest(GUtMsg& msg)
{
    // Every link from the application to the current stub may be missing; the first null makes the
    // rest null and the result FALSE. OnInitialize takes that as a reason to turn housing off,
    // while most askers here ignore it.
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pManager = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsStub* pStub = pManager ? pManager->GetCurrentStub() : nullptr;
    return pStub ? THsSendRequest(pStub, msg) : FALSE;
}

GUtString TCtHouseSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

void TCtHouseSystem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

TCtUiBase* TCtHouseSystem::_GetScreen(int iID)
{
    // Null when there is no stage or no UI system. Callers test the result or pass it to
    // dynamic_cast, which takes null and gives null back.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtHouseSystem::_ShowMainScreen(BOOL bShow)
{
    // The screen held by the manager comes first; the lookup by id is the fallback while none is
    // set.
    TCtUiBase* pMain = GetMainScreen() ? GetMainScreen() : _GetScreen(kMainScreen);
    if (pMain)
        pMain->Visible(bShow, TRUE);
}

void TCtHouseSystem::_AskConfirm(const GUtString& sText)
{
    // The dialog gets this object as the receiver of the answer. OnOK and OnCancel go by
    // m_iConfirmKind, so a caller sets the kind and any saved arguments before it asks.
    if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen)))
        pDialog->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
}

void TCtHouseSystem::_OpenContainer(int iContainer)
{
    if (auto* pItems = dynamic_cast<TCtUiItem*>(_GetScreen(kItemScreen)))
        pItems->OpenContainer(1, iContainer);
}

TPrPlayer* TCtHouseSystem::_GetPlayer(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
}

void TCtHouseSystem::_PlayMusic(int iMusic, int iMode)
{
    if (g_pAudioCenter)
        g_pAudioCenter->PlayMP3(iMusic, iMode);
}

void TCtHouseSystem::_SwitchMusic(BOOL bOn)
{
    if (g_pAudioCenter)
        g_pAudioCenter->SwitchMP3(bOn);
}

void TCtHouseSystem::_UnlockControl(const char* pReason)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(1, pReason, 0);
}

MSnSpace* TCtHouseSystem::_RegionSpace()
{
    // The universe of the stage serves as the region space, the same object whose environment
    // lights an interior in OnAskEnterHouseRes_.
    return TCtGameStage::Universe();
}

SPySystem* TCtHouseSystem::_ScriptHost()
{
    return THsHouseItem::GetScriptHost();
}

TCtHouseELightSystem* TCtHouseSystem::_NewELightSystem()
{
    // The caller owns the returned object; OnInitHouseInside_ puts it into m_pELightSys at once.
    return GUtCheckNewPtr(new TCtHouseELightSystem(), "TCtHouseELightSystem", kSourcePath, __LINE__);
}

void TCtHouseSystem::_MovePlayerGrid(TPrPlayer* pPlayer, THsHouseContainer* pContainer)
{
    // A null container takes the player out of the house grid, as OnNotifyPlayerLeave_ does. A
    // null player, or one that is no TCtPlayer, is skipped by the cast.
    if (auto* p = dynamic_cast<TCtPlayer*>(pPlayer))
        p->SetSpace(pContainer, 1);
}

// ---- start-up and ticks -------------------------------------------------------------------------------

void TCtHouseSystem::OnInitialize()
{
    // Start-up runs once: the state leaves kInitNone here and no path in this function sets it
    // back, so a second call does nothing, even after a failure.
    if (m_iInitState != kInitNone)
        return;
    m_iInitState = kInitAsked;
    if (TCtHouseManager::OnInitialize(_RegionSpace(), _ScriptHost()) != 0)
    {
        // Housing stays off; the game goes on without it.
        m_bHousingOff = TRUE;
        // Done is set on failure too, so a house list that still arrives is logged and ignored in
        // OnInitHouse_. Enable is called on this way out just as on the regular one in
        // OnInitHouseCount_.
        m_iInitState = kInitDone;
        Enable();
        return;
    }
    // When the request goes out, the state stays at kInitAsked and Enable waits for the count
    // message.
    if (!AskHouseInit())
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnInitialize house list not asked, housing off");
        m_bHousingOff = TRUE;
        m_iInitState = kInitDone;
        Enable();
    }
}

void TCtHouseSystem::OnHouseFrame(int iSteps)
{
    // The houses move on first and the edit mark last, so the mark is drawn up from the item as
    // this frame left it.
    UpdateAllHouses(iSteps);
    // Lights exist only from the arrival of an interior until the exit or the deletion of the
    // house the own player is in.
    if (m_pELightSys)
        m_pELightSys->Update();
    // Both are needed: the mark to update and the item under control that it follows.
    if (m_pItemEditModeMark && m_TakeControlObject)
        UpdateEditMark(m_TakeControlObject);
}

void TCtHouseSystem::LateUpdateHouses(int iValue)
{
    // While the own player is in a house, the late step is skipped for all houses. Outside, only
    // those shown take part, which UpdateVisibleHouses decides by distance.
    if (m_pCurrentHouse)
        return;
    for (auto& entry : m_mapHouse)
        if (auto* p = dynamic_cast<TCtHouse*>(entry.second); p && p->IsShown())
            p->LateUpdate(iValue);
}

void TCtHouseSystem::UpdateVisibleHouses(const GMhVector& pos)
{
    // The position is copied into members, so it outlasts the call; the distances below are
    // measured from the copy.
    m_afLastOwnPos[0] = pos[0];
    m_afLastOwnPos[1] = pos[1];
    m_afLastOwnPos[2] = pos[2];
    for (auto& entry : m_mapHouse)
    {
        auto* p = dynamic_cast<TCtHouse*>(entry.second);
        // A house that is no TCtHouse and one without a model both end up as a null node, so one
        // test covers them. Such a house keeps its present show state.
        MSnNodeEx* pNode = p ? p->GetModelNode() : nullptr;
        if (!pNode)
            continue;
        const float* q = pNode->Position();
        const double dx = q[0] - m_afLastOwnPos[0], dy = q[1] - m_afLastOwnPos[1], dz = q[2] - m_afLastOwnPos[2];
        // Squared distances are compared, which saves the root, so kShowDistanceSqr must be a
        // square as well. A house 30 off in x and 40 in y gives 900 + 1600 = 2500, which stands
        // for a distance of 50. A house exactly at the limit is shown.
        p->SetShow(dx * dx + dy * dy + dz * dz <= kShowDistanceSqr ? 1 : 0, 1);
    }
}

void TCtHouseSystem::ClearBuildAreaUpdates()
{
    // The build areas may be missing, so this and the other users here test the pointer first.
    if (m_pBuildAreas)
        m_pBuildAreas->FlushDeletedModels();
}

// ---- requests -------------------------------------------------------------------------------------------

BOOL TCtHouseSystem::AskHouseInit()
{
    THsMsgAskHouseInit msg;
    return _SendRequest(msg);
}

int TCtHouseSystem::CheckItemNextState(int iHouse, int bInside, int iItem, int, int iPrice)
{
    // Gives 0 when the use may go on, -1 for an unknown house or item, -2 when the own player
    // lacks the right and -3 when the price has risen. Only -2 and -3 tell the player; -1 is
    // silent.
    TCtHouse* pHouse = GetHouse(iHouse);
    auto* pItem = pHouse ? dynamic_cast<TCtHouseItem*>(GetHouseItem_(iHouse, bInside, iItem)) : nullptr;
    if (!pItem)
        return -1;
    if (!pHouse->CheckItemRight(_Me(), pItem, pItem->GetUseRightLevel()))
    {
        _AddMessage(_GameString(371, "ur privilege is not enough"), 3);
        return -2;
    }
    // iPrice is the price the caller goes by, and the item may not cost more now. With iPrice 100,
    // an item at 80 or 100 passes, and one at 120 gives -3.
    if (iPrice >= pItem->GetPrice())
        return 0;
    _AddMessage(_GameString(425, "The price of the item is more than original, plz check again!"), 3);
    return -3;
}

int TCtHouseSystem::AskHouseItemNextState(int iHouse, int bInside, int iItem, int iState, int iPrice)
{
    // The check runs here even if AskUseHouseItem has made it already, because the dialog lies
    // between the two. If the price went from 100 to 120 while the question was open, the OK ends
    // here with -3 and nothing is sent.
    const int iCheck = CheckItemNextState(iHouse, bInside, iItem, iState, iPrice);
    if (iCheck < 0)
        return iCheck;
    THsMsgAskHouseItemNextState msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    msg.m_iState = iState;
    msg.m_iValue = iPrice;
    _SendRequest(msg);
    // 0 means that the check passed and the request was handed on; the result of the sending is
    // not looked at.
    return 0;
}

void TCtHouseSystem::AskUseHouseItem(int iHouse, int bInside, int iItem, int iState, int iPrice)
{
    // The price picks the way: negative is refused, positive asks the player first, and zero goes
    // on without a question.
    if (iPrice < 0)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::AskUseHouseItem price %d refused", iPrice);
        return;
    }
    if (iPrice > 0)
    {
        // A use that would be refused anyway is stopped before the player is asked about it.
        if (CheckItemNextState(iHouse, bInside, iItem, iState, iPrice) < 0)
            return;
        // The order is fixed, since OnOK reads the slots by number: house, inside flag, item,
        // state, price. There is one set of slots, so a new question overwrites the arguments of
        // the last.
        const int ai[5] = {iHouse, bInside, iItem, iState, iPrice};
        std::copy(ai, ai + 5, m_aiItemUse);
        m_iConfirmKind = kConfirmUseItem;
        _AskConfirm(_GameString(1367, ""));
        return;
    }
    // Only a result of 0 leads on to the ordinary state change. The price check still applies
    // there: with iPrice 0, an item that now costs 10 is refused with -3.
    if (AskUseSpecialFurniture(iHouse, bInside, iItem) == 0)
        AskHouseItemNextState(iHouse, bInside, iItem, iState, iPrice);
}

void TCtHouseSystem::OnOK()
{
    // The kind is taken out and cleared before anything is done, so a second OK finds nothing to
    // do, and a question raised by the action itself would not lose its kind afterwards.
    const int iKind = m_iConfirmKind;
    m_iConfirmKind = kConfirmNone;
    if (iKind == kConfirmGiveupHouse)
    {
        // The casts give both enumerators one type, which the braced list needs. The screens close
        // before the house is looked up, so they close even if the question stays open.
        for (int iScreen : {static_cast<int>(kScreenStyleSelect), static_cast<int>(kTextDialogScreen)})
            if (TCtUiBase* p = _GetScreen(iScreen))
                p->CloseUi();
        if (!GetHouse(m_iGiveupHouse))
        {
            // The question stays open for a house that may still arrive.
            m_iConfirmKind = iKind;
            return;
        }
        THsMsgAskGiveupHouse msg;
        msg.m_iHouseIndex = m_iGiveupHouse;
        _SendRequest(msg);
    }
    else if (iKind == kConfirmRebornPoint)
    {
        if (!GetHouse(m_iRebornHouse))
        {
            // As with giving up a house, the kind goes back, so that a later OK can try again once
            // the house is known.
            m_iConfirmKind = iKind;
            return;
        }
        THsMsgAskSetRebornPoint msg;
        msg.m_iHouseIndex = m_iRebornHouse;
        _SendRequest(msg);
    }
    else if (iKind == kConfirmUseItem)
        AskHouseItemNextState(m_aiItemUse[0], m_aiItemUse[1], m_aiItemUse[2], m_aiItemUse[3], m_aiItemUse[4]);
    else if (iKind == kConfirmInvite)
        _ReplyInvitation(1);
    else if (iKind == kConfirmSpecialFurniture)
    {
        // This kind shares the slots of the ordinary item use but needs only the first three:
        // house, inside flag and item. State and price are left out.
        THsMsgAskUseSpecialFurniture msg;
        msg.m_iHouseIndex = m_aiItemUse[0];
        msg.m_iItemIndex = m_aiItemUse[2];
        msg.m_iInside = m_aiItemUse[1];
        _SendRequest(msg);
    }
}

void TCtHouseSystem::OnCancel()
{
    // Only an invitation needs a no sent back; the other questions are simply forgotten, with no
    // request sent.
    if (m_iConfirmKind == kConfirmInvite)
        _ReplyInvitation(0);
    m_iConfirmKind = kConfirmNone;
}

void TCtHouseSystem::AskItemUseFinish()
{
    THsMsgAskItemUseFinish msg;
    _SendRequest(msg);
}




void TCtHouseSystem::AskBuyHouse(int iStyle)
{
    THsMsgBuyHouse msg;
    msg.m_iValue = iStyle;
    _SendRequest(msg);
}

void TCtHouseSystem::AskBuyHouseUnlock()
{
    THsMsgAskBuyHouseUnlock msg;
    _SendRequest(msg);
}

// ---- console ----------------------------------------------------------------------------------------------

int TCtHouseSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs, GUtString&)
{
    // The result tells whether the command name is known, not whether anything was asked: a known
    // command with too few arguments still gives 1. An unknown name falls through to 0.
    auto is = [&](const char* p) { return sCommand == GUtString(p); };
    // The index is not checked here, so each use has to stand behind a test of iArgc that covers
    // it.
    auto arg = [&](int i) { return pArgs[i].ToInteger(); };
    if (is("HSEDIT"))
    {
        // One command switches both ways. In edit mode it leaves, whatever arguments are given;
        // otherwise it needs the build area index to enter.
        if (IsInEditMode())
            AskLeaveItemEditMode();
        else if (iArgc >= 1)
            AskEnterItemEditMode(arg(0));
        return 1;
    }
    if (is("ASKBUYHOUSELOCK"))
    {
        if (iArgc >= 1)
            AskBuyHouseLock(arg(0), 0);
        return 1;
    }
    if (is("ASKBUYHOUSE"))
    {
        if (iArgc >= 2)
            AskBuyHouse(arg(0));
        return 1;
    }
    if (is("ASKBUYHOUSEUNLOCK"))
    {
        AskBuyHouseUnlock();
        return 1;
    }
    if (is("ASKGIVEUPHOUSE"))
    {
        if (iArgc >= 1)
            AskGiveupHouse(arg(0));
        return 1;
    }
    if (is("ASKGIVEUPVICEOWNER"))
    {
        if (iArgc >= 1)
            AskGiveupViceOwner(arg(0));
        return 1;
    }
    if (is("ASKCHANGEHOUSESTYLE"))
    {
        if (iArgc >= 2)
            AskChangeHouseStyle(arg(0), arg(1), 0);
        return 1;
    }
    return 0;
}

void TCtHouseSystem::OnHelpCommand(std::deque<GUtString>& help)
{
    help.push_back("<HSEDIT> [BuildAreaIndex]  Enter/Leave house edit mode");
    help.push_back("<ASKBUYHOUSELOCK> buildareaindex lock empty build area for purchase");
    help.push_back("<ASKBUYHOUSE> style \"buy and descide house style\"");
    help.push_back("<ASKBUYHOUSEUNLOCK> unlock empty build area");
    help.push_back("<ASKGIVEUPHOUSE> BuildAreaIndex  give up ur house, if u are owner");
    help.push_back("<ASKGIVEUPVICEOWNER> BuildAreaIndex  give up ur house, if u are viceowner");
    help.push_back("<ASKCHANGEHOUSESTYLE> BuildAreaIndex StyleIndex");
}

// ---- the house list, entering and leaving, house events ------------------------------------------------

void TCtHouseSystem::OnInitHouse_(GUtMsg* pMsg, GUtMsgSource)
{
    GUtTimer timer(-1.0f);
    auto* p = static_cast<THsMsgHouseInit*>(pMsg);
    // Lists are taken until the count message sets kInitDone, so the houses may come in more than
    // one message. After that a list changes nothing.
    if (m_iInitState == kInitDone)
        debug_out.DisplayMsg(0, 1, "", "TCtHouseSystem::OnInitHouse_ ReEntry!");
    else
        for (const THsHouseRecord& record : p->m_vHouses)
        {
            // The build area gives the house type, position and direction, the record the rest.
            // Without an area the house cannot be placed, so this record is skipped and the loop
            // goes on.
            THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(record.m_iHouseIndex) : nullptr;
            if (!pArea)
            {
                debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OnInitHouse_", "can't get buildarea %d",
                                     record.m_iHouseIndex);
                continue;
            }
            TCtHouse* pHouse =
                CreateHouse(pArea->GetHouseType(), record.StyleType, record.m_iHouseIndex, record.OutSpace);
            // CreateHouse gives null for an id in use, so the first record of a house wins and a
            // repeat leaves it untouched.
            if (!pHouse)
            {
                debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OnInitHouse_", "house %d listed twice, skipped",
                                     record.m_iHouseIndex);
                continue;
            }
            if (pHouse->InitFromRecord(record, pArea->GetPosition(), pArea->GetDirection()) != 0)
            {
                // A house without its containers would break visibility, picks and items.
                DelHouse(record.m_iHouseIndex);
                continue;
            }
            // Houses from the list start hidden; UpdateVisibleHouses shows the near ones once it
            // gets a position.
            pHouse->SetShow(0, 0);
            // State 2 is set for an area that has its house, and 1 is set when the house is
            // deleted. It comes last, so a house that failed to initialize does not mark its area.
            // m_pBuildAreas needs no test here, since pArea came from it.
            m_pBuildAreas->SetState(record.m_iHouseIndex, 2);
        }
    debug_out.DisplayMsg(0, "", "OnInitHouse used time: %.5f seconds", timer.GetElapsedTime());
}

void TCtHouseSystem::OnInitHouseCount_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgHouseCountInit*>(pMsg);
    for (const THsHouseCountRecord& r : p->m_vRecords)
    {
        // A count for an unknown house is logged and the remaining records are still applied.
        if (TCtHouse* pHouse = GetHouse(r.m_iHouseIndex))
            pHouse->SetCounts(r.m_iDayCount, r.m_iWeekCount, r.m_iCount3, r.m_iCount4, r.m_iCount5);
        else
            debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnInitHouseCount_ HouseIndex(%d) is invalid!",
                                 r.m_iHouseIndex);
    }
    // The first count message ends start-up; a later one only refreshes the counts. The empty
    // areas are shown here and not earlier because the list has marked the built ones by now.
    if (m_iInitState != kInitDone)
    {
        m_iInitState = kInitDone;
        Enable();
        if (m_pBuildAreas)
            m_pBuildAreas->ShowEmptyAreas();
    }
}

void TCtHouseSystem::OnSystemInfo_(GUtMsg* pMsg, GUtMsgSource)
{
    THsBuildAreaSystem::SetHouseRate(static_cast<THsMsgSystemInfo*>(pMsg)->m_fKeepFeeRate);
}

void TCtHouseSystem::OnAskEnterHouseRes_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgAskEnterHouseRes*>(pMsg);
    // Any result but 1 leaves the player where he is, and nothing is shown.
    if (p->m_iResult != 1)
        return;
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnAskEnterHouseRes_ house %d is unknown",
                             p->m_iHouseIndex);
        return;
    }
    MSnUniverse* pUniverse = TCtGameStage::Universe();
    // The interior has a space of its own, so it is given the environment of the region. A
    // negative space index, or a space that is not found, leaves pInside null and the step is
    // skipped.
    MSnSpace* pInside = nullptr;
    if (pHouse->GetInsideSpace() >= 0)
        if (THouseSpace* pSpace = THouseSpaceManager::Inst()->GetSpace(pHouse->GetInsideSpace()))
            pInside = pSpace->GetSpace();
    if (pInside && pUniverse)
        pInside->SetSceneEnvironmentLighting(pUniverse->EnvStamp(), FALSE);
    // Visitors do not get the main screen: it takes the own house or the right level of a vice
    // owner.
    if (IsMyHouse(pHouse) || pHouse->CheckHouseRight(_Me(), THsHouse::kLevelViceOwner))
        _ShowMainScreen(TRUE);
    // Id and pointer must agree. The enter and leave notices go by the id, while LateUpdateHouses
    // and OnExitHouse_ go by the pointer.
    SetPlayerHouseID(p->m_iHouseIndex);
    m_pCurrentHouse = pHouse;
    // The interior may not have arrived yet. In that case OnInitHouseInside_ moves the player when
    // it comes, so the two messages work in either order.
    if (pHouse->GetInside())
        _MovePlayerGrid(_Me(), pHouse->GetInside());
    // -1 stands for a house without music of its own.
    if (pHouse->GetMusic() != -1)
        _PlayMusic(pHouse->GetMusic(), 2);
}

void TCtHouseSystem::OnInitHouseInside_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgHouseInsideInit*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnInitHouseInside_ house %d is unknown",
                             p->m_iHouseIndex);
        return;
    }
    // An interior is built once. A repeated message is dropped, so the items and the grid in use
    // are not set up a second time.
    if (pHouse->GetInside())
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnInitHouseInside_ house %d has its interior already",
                             p->m_iHouseIndex);
        return;
    }
    // On failure the music, the player's grid and the lights are all left as they were.
    if (pHouse->InitInside(*p) != 0)
        return;
    pHouse->SetMusic(p->m_iMusic);
    // The own player stands in the new interior's grid.
    if (m_pCurrentHouse == pHouse)
        _MovePlayerGrid(_Me(), pHouse->GetInside());
    // The old lights are destroyed before the new ones are made. With the second reset alone, the
    // new system would be constructed while the old one still existed.
    m_pELightSys.reset();
    m_pELightSys.reset(_NewELightSystem());
    if (m_pELightSys)
        if (THouseSpace* pSpace = THouseSpaceManager::Inst()->GetSpace(pHouse->GetInside()->GetSpaceIndex()))
            m_pELightSys->SetSpace(pSpace->GetSpace());
}

void TCtHouseSystem::OnExitHouse_(GUtMsg*, GUtMsgSource)
{
    _ShowMainScreen(FALSE);
    // Editing ends while the interior still stands, because the item under control may belong to
    // it.
    ResetEditState();
    _UnlockControl("ExitHouse");
    // The lights were given the space of the interior, so they go before DeInitInside.
    m_pELightSys.reset();
    if (m_pCurrentHouse)
    {
        m_pCurrentHouse->DeInitInside();
        m_pCurrentHouse->GetMembers().clear();
    }
    // -1 is the value the enter and leave notices test for. It is set even when no current house
    // was known.
    SetPlayerHouseID(-1);
    m_pCurrentHouse = nullptr;
    SetKickOutMode(FALSE);
    _SwitchMusic(TRUE);
}

void TCtHouseSystem::OnNotifyPlayerEnter_(GUtMsg* pMsg, GUtMsgSource)
{
    TPrPlayer* pPlayer = _GetPlayer(static_cast<THsMsgNotifyPlayerEnter*>(pMsg)->m_iPlayerID);
    if (!pPlayer)
        return;
    // The notice is applied to the house the own player is in, so the house is found through his
    // id. Without one there is no grid to put the other player into.
    if (GetPlayerHouseID() == -1)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE",
                             "TCtHouseSystem::OnNotifyPlayerEnter_ self is not in house. Why region notified him?");
        return;
    }
    TCtHouse* pHouse = GetHouse(GetPlayerHouseID());
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnNotifyPlayerEnter_  house index(%d) is invalid",
                             GetPlayerHouseID());
        return;
    }
    // Until the interior has arrived there is no container, and the other player stays where he
    // is.
    if (pHouse->GetInside())
        _MovePlayerGrid(pPlayer, pHouse->GetInside());
}

void TCtHouseSystem::OnNotifyPlayerLeave_(GUtMsg* pMsg, GUtMsgSource)
{
    TPrPlayer* pPlayer = _GetPlayer(static_cast<THsMsgNotifyPlayerLeave*>(pMsg)->m_iPlayerID);
    if (!pPlayer)
        return;
    if (GetPlayerHouseID() == -1)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE",
                             "TCtHouseSystem::OnNotifyPlayerLeave_ self is not in house. Why region notified him?");
        return;
    }
    // The house is looked up only to confirm the id; the move below does not need it.
    if (!GetHouse(GetPlayerHouseID()))
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnNotifyPlayerLeave_  house index(%d) is invalid",
                             GetPlayerHouseID());
        return;
    }
    _MovePlayerGrid(pPlayer, nullptr);
}

void TCtHouseSystem::OnNewHouse_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNewHouse*>(pMsg);
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(p->m_iHouseIndex) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OnNewHouse_", "can't get buildarea %d", p->m_iHouseIndex);
        return;
    }
    TCtHouse* pHouse = CreateHouse(pArea->GetHouseType(), p->StyleType, p->m_iHouseIndex, p->OutSpace);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OnNewHouse_", "house %d exists already", p->m_iHouseIndex);
        return;
    }
    // The name starts as text 203. Name, owner, time limit, level and colour are all set before
    // Init is called, and a change should keep that order.
    pHouse->SetHouseName(_GameString(203, "NewHouse"));
    pHouse->SetOwner(p->m_iOwnerID, p->m_iOwnerAccount, p->m_sOwnerName);
    pHouse->SetLimitTime(p->LimitTime);
    pHouse->SetHouseLv(p->m_iGrowthLevel);
    pHouse->SetColorType(p->m_ColorType);
    if (pHouse->Init(pArea->GetPosition(), pArea->GetDirection(), 1) != 0)
    {
        // The unfinished house is removed again, and the area keeps the state it had.
        DelHouse(p->m_iHouseIndex);
        return;
    }
    m_pBuildAreas->SetState(p->m_iHouseIndex, 2);
}

void TCtHouseSystem::OnDeleteHouse_(GUtMsg* pMsg, GUtMsgSource)
{
    const int iHouse = static_cast<THsMsgDeleteHouse*>(pMsg)->m_iHouseIndex;
    // Edit mode on this house has to end before DelHouse, while its items can still be reached;
    // editing in another house goes on.
    if (IsInEditMode() && GetEditHouseID() == iHouse)
        ResetEditState();
    if (m_pCurrentHouse && m_pCurrentHouse->GetHouseID() == iHouse)
    {
        // The own player's house goes: no pointer to it may stay.
        m_pELightSys.reset();
        m_pCurrentHouse = nullptr;
        SetPlayerHouseID(-1);
    }
    // A failed deletion is logged only: the friend entry is still dropped and the area still set
    // back. Erasing an id that is not in the set does nothing.
    if (DelHouse(iHouse) != 0)
        debug_out.DisplayMsg(0, 2, "TCtHouseSystem::OnDeleteHouse_", "delete house %d fail", iHouse);
    m_setFriendHouse.erase(iHouse);
    if (m_pBuildAreas)
        m_pBuildAreas->SetState(iHouse, 1);
}

void TCtHouseSystem::OnHouseStateChange_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgHouseStateChange*>(pMsg);
    if (TCtHouse* pHouse = GetHouse(p->m_iHouseIndex))
        pHouse->SetHouseState(p->m_iHouseState);
}

void TCtHouseSystem::OnHouseDoorLock_(GUtMsg* pMsg, GUtMsgSource)
{
    // Only 1 means locked; every other value is reported as unlocked.
    if (static_cast<THsMsgHouseDoorLock*>(pMsg)->m_iFlag == 1)
        _AddMessage(_GameString(1, "The door is locked!"), 3);
    else
        _AddMessage(_GameString(2, "The door is unlocked!"), 3);
}

void TCtHouseSystem::OnHouseELightSys_(GUtMsg* pMsg, GUtMsgSource)
{
    // Light points need the system that OnInitHouseInside_ creates, so points that come before the
    // interior or after the exit are dropped.
    if (!m_pELightSys)
    {
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::OnHouseELightSys_ lights outside a house, dropped");
        return;
    }
    m_pELightSys->SetControllers(static_cast<THsMsgHouseELightSys*>(pMsg)->m_vPoints);
}

void TCtHouseSystem::OnNotifyHouseItemStateChange_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyHouseItemStateChange*>(pMsg);
    const THsItemKey& k = p->m_Key;
    // The house index, inside flag and item index together name an item. The state is set
    // directly, without the right and price checks that guard the player's own requests.
    if (THsHouseItem* pItem = GetHouseItem_(k.m_iHouseIndex, k.m_iInside, k.m_iItemIndex))
        pItem->SetCurState(p->m_iState, 0);
    else
        debug_out.DisplayMsg(
            1, 1, "HOUSE",
            "TCtHouseSystem::OnNotifyHouseItemStateChange_ HouseIndex(%d) Inside(%d) ItemIndex(%d) houseitem is invalid!!",
            k.m_iHouseIndex, k.m_iInside, k.m_iItemIndex);
}

void TCtHouseSystem::OnNotifyOpenHouseContainer_(GUtMsg* pMsg, GUtMsgSource)
{
    _OpenContainer(static_cast<THsMsgNotifyOpenHouseContainer*>(pMsg)->m_iContainerID);
}

void TCtHouseSystem::OnMessageStr_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgMessageStr*>(pMsg);
    // The server picks the text: it is shown as text, never used as a format.
    GUtString sText = _GameString(p->m_iStringID, "");
    // A positive value is appended in brackets: a text "Full" with the value 5 becomes "Full(5)".
    // Zero and negative values add nothing.
    if (p->m_iValue > 0)
    {
        GUtString sValue;
        sValue.Printf("(%d)", p->m_iValue);
        sText += sValue;
    }
    // For text 482 the value picks a text that replaces the whole line, appended number included.
    // Value 4 shows text 1394 alone, while a value without a case, such as 5, keeps text 482
    // followed by "(5)".
    if (p->m_iStringID == 482)
        switch (p->m_iValue)
        {
        case 3:
            sText = _GameString(1393, "lower lv");
            break;
        case 4:
            sText = _GameString(1394, "lower money");
            break;
        case 6:
            sText = _GameString(1395, "lower item");
            break;
        case 8:
            sText = _GameString(1379, "destroy failed");
            break;
        default:
            break;
        }
    _AddMessage(sText, 3);
}

// The charge notice is taken and shows nothing.
void TCtHouseSystem::OnNotifyUseItemCharge_(GUtMsg*, GUtMsgSource) {}
