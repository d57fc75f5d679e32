// The house system's item editing: the edit mode, locking an item on the server, turning, raising and
// confirming it, moving it by drag and drop, and the server's item updates.
#include "Brookfen/House/TCtHouseSystem.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"
#include "Brookfen/Ui/House/TCtUiLeaveHouseEditMode.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/House/TGridSpace.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/House/THsItemRow.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

#include <cassert>

// ---- seams ----------------------------------------------------------------------------------------------

void TCtHouseSystem::_EditChoices(const TCtHouseItem& item, int aiChosen[4])
{
    // Without the panel the item's own values: nothing counts as changed.
    auto* pPanel = dynamic_cast<TCtUiHouseItemEdit*>(m_pItemEditScreen);
    // Slots 0 to 3 hold right level, use state, price and usage right. EditControlItem hands them
    // to ConfirmControlItem beside the item's own values, so the order here must match the order
    // there.
    aiChosen[0] = pPanel ? pPanel->GetUseRightLevel() : item.GetUseRightLevel();
    aiChosen[1] = pPanel ? pPanel->GetUseState() : item.GetSaleFlag();
    aiChosen[2] = pPanel ? pPanel->GetPrice() : item.GetPrice();
    aiChosen[3] = pPanel ? pPanel->GetUsageRight() : item.GetFriendUse();
}

void TCtHouseSystem::_CloseItemEdit()
{
    if (auto* pPanel = dynamic_cast<TCtUiHouseItemEdit*>(m_pItemEditScreen))
        pPanel->Close();
}

void TCtHouseSystem::_CloseMemberWindow()
{
    if (TCtUiBase* p = _GetScreen(kScreenMember); p && p->IsVisible())
        p->CloseUi();
}

void TCtHouseSystem::_ShowLeaveEditPoints(int iUsed, int iCapacity)
{
    if (auto* p = dynamic_cast<TCtUiLeaveHouseEditMode*>(_GetScreen(kLeaveEditScreen)))
        p->SetItemCount(iUsed, iCapacity);
}

int TCtHouseSystem::_SpaceCapacity(TCtHouse* pHouse, int iSpace)
{
    const THsHouseGrowthInfo* pGrowth = _GrowthInfo(pHouse);
    // Space 1 is inside and 0 outside. Without growth info the capacity is 0, so the window shows
    // no room.
    return pGrowth ? (iSpace ? pGrowth->m_iInsideItemNo : pGrowth->m_iOutsideItemNo) : 0;
}

void TCtHouseSystem::_FillEditScreens(TCtHouse* pHouse, int iSpace)
{
    if (auto* p = dynamic_cast<TCtUiHouseBackgroundItemList*>(_GetScreen(kScreenBackgroundList)))
        p->Open(pHouse);
    // A missing house still opens the window, with 0 used points and a capacity of 0.
    if (auto* p = dynamic_cast<TCtUiLeaveHouseEditMode*>(_GetScreen(kLeaveEditScreen)))
        p->Open(pHouse ? pHouse->GetUsedPoints(iSpace) : 0, _SpaceCapacity(pHouse, iSpace));
}

void TCtHouseSystem::_ClearEditScreens()
{
    if (auto* p = dynamic_cast<TCtUiLeaveHouseEditMode*>(_GetScreen(kLeaveEditScreen)))
        p->Close();
    if (auto* p = dynamic_cast<TCtUiHouseBackgroundItemList*>(_GetScreen(kScreenBackgroundList)))
        p->DestroyControls();
}

void TCtHouseSystem::_StartDrag(TCtHouseItem* pItem)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // A null item or an item without a model attaches null, so callers need no check of their own.
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->AttachHouseItem(pItem ? pItem->GetModelNode() : nullptr);
}

void TCtHouseSystem::_EndDrag()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->DetachHouseItem();
}

const THsHouseGrowthInfo* TCtHouseSystem::_GrowthInfo(TCtHouse* pHouse)
{
    THsHouseStyleInfoSys* pInfo = THsHouseStyleInfoSys::Inst();
    // Null when either the style table or the house is missing. _SpaceCapacity and CheckCanPutItem
    // both count on that and read it as no capacity.
    return pInfo && pHouse ? pInfo->GetGrowthInfo(pHouse->GetHouseType(), pHouse->GetHouseLv()) : nullptr;
}

int TCtHouseSystem::_FindBackpackItem(int iItemID, TIsItemRecord& out)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    // Without an item system the answer is -1, the same side as a failed search, because the
    // caller accepts only 0. The record is then left as the caller made it.
    return pItems ? pItems->GetInventory().FindItem(iItemID, out) : -1;
}

TCtHouseItem* TCtHouseSystem::_NewPlacedItem(int iItemNo, int iRefine)
{
    return GUtCheckNewPtr(new TCtHouseItem(iItemNo, iRefine, 0, 0, 0, 0),
                          "TCtHouseItem(record1.iItemNo, record1.iRefine, 0, 0, 0, 0)", "TCtHouseSystem",
                          __LINE__);
}

void TCtHouseSystem::_PutNodeUnder(TCtHouseItem* pItem, float fScreenX, float fScreenY, float fZ)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr;
    MSnNodeEx* pNode = pItem ? pItem->GetModelNode() : nullptr;
    if (!pControl || !pNode)
        return;
    float afPoint[3] = {0.0f, 0.0f, fZ};
    pControl->GetPickPosition(static_cast<int>(fScreenX), static_cast<int>(fScreenY), fZ, afPoint);
    // The height is set again after the pick, so the node stays at the asked fZ whatever the pick
    // wrote there. If the pick writes nothing, the node goes to 0, 0 at that height.
    afPoint[2] = fZ;
    pNode->GMoveTo(afPoint);
}

void TCtHouseSystem::_Play2DSoundPlain(int iSound)
{
    if (g_pAudioCenter)
        g_pAudioCenter->MSnAudioCenter::Play2DSound(iSound, 1);
}

// ---- edit mode ------------------------------------------------------------------------------------------

void TCtHouseSystem::AskEnterItemEditMode(int iBuildArea)
{
    // One request at a time: the flag stays set until OnReplyEnterItemEditMode_ clears it,
    // whatever the answer says.
    if (m_bEditModeAsked)
        return;
    THsMsgAskEnterItemEditMode msg;
    msg.m_iHouseIndex = iBuildArea;
    _SendRequest(msg);
    m_bEditModeAsked = TRUE;
    // The reply handler takes only a flag from the message, so the house asked for is remembered
    // here for EnterEditMode.
    m_iEditModeArea = iBuildArea;
}

void TCtHouseSystem::OnReplyEnterItemEditMode_(GUtMsg* pMsg, GUtMsgSource)
{
    m_bEditModeAsked = FALSE;
    // The house is looked up again, since it can be gone by the time the answer comes. Both a
    // refusal and a missing house end in the same message.
    if (static_cast<THsMsgReplyEnterItemEditMode*>(pMsg)->m_iFlag == 1 && GetHouse(m_iEditModeArea))
        EnterEditMode(m_iEditModeArea);
    else
        _AddMessage(_GameString(76, "enter house edit mode fail"), 0);
}

void TCtHouseSystem::AskLeaveItemEditMode()
{
    if (!IsInEditMode())
        return;
    // The edit mode ends locally at once, without waiting for a server answer; the request only
    // tells the server.
    LeaveEditMode();
    THsMsgAskLeaveItemEditMode msg;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyLeaveHouseEditMode_(GUtMsg*, GUtMsgSource)
{
    ResetEditState();
}

void TCtHouseSystem::ResetEditState()
{
    _CloseMemberWindow();
    // This runs before LeaveEditMode because cancelling a new item finds its container through
    // GetEditHouseID.
    CancelControlItem();
    // Whatever the control kind said, no item stays under control.
    if (m_TakeControlObject)
        ReleaseControl(0);
    LeaveEditMode();
}

// ---- locking --------------------------------------------------------------------------------------------

void TCtHouseSystem::AskLockItem(int iHouse, int bInside, int iItem)
{
    // A new lock is asked only when nothing is under control or awaited. The kind is set as soon
    // as the request leaves, so a second pick before the answer stops here.
    if (m_iControlKind != kControlNone || !GetHouseItem_(iHouse, bInside, iItem))
        return;
    THsMsgAskLockItem msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    _SendRequest(msg);
    // The key is stored because the reply is read for its result alone; OnReplyLockItem_ finds the
    // item again through these three values.
    m_aiPendingItem[0] = iHouse;
    m_aiPendingItem[1] = bInside;
    m_aiPendingItem[2] = iItem;
    m_iControlKind = kControlEdit;
}

void TCtHouseSystem::AskSelectHouseItem(int iHouse, BOOL bInside, int iItem)
{
    if (m_iControlKind != kControlNone)
        return;
    auto* pItem = dynamic_cast<TCtHouseItem*>(GetHouseItem_(iHouse, bInside, iItem));
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pItem || !pHouse)
    {
        // A pick of a vanished item is dropped.
        debug_out.DisplayMsg(1, 1, "HOUSE", "TCtHouseSystem::AskSelectHouseItem no item %d in house %d",
                             iItem, iHouse);
        return;
    }
    // The tests run from existence to house state to right, and each failure returns before the
    // request, so m_iControlKind stays kControlNone and another pick is possible.
    if (pHouse->GetState() != 1)
    {
        _AddMessage(_GameString(354, "House State is not normal state"), 3);
        return;
    }
    if (!pHouse->CheckItemRight(_Me(), pItem, THsHouse::kLevelOwner))
    {
        _AddMessage(_GameString(371, "privilege is not enough"), 3);
        return;
    }
    THsMsgAskLockItem msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    _SendRequest(msg);
    m_aiPendingItem[0] = iHouse;
    m_aiPendingItem[1] = bInside;
    m_aiPendingItem[2] = iItem;
    // kControlMove makes the reply start a drag, where kControlEdit from AskLockItem makes it open
    // the edit window.
    m_iControlKind = kControlMove;
}

void TCtHouseSystem::AskUnLockItem()
{
    THsMsgAskUnLockItem msg;
    _SendRequest(msg);
}

void TCtHouseSystem::OnReplyLockItem_(GUtMsg* pMsg, GUtMsgSource)
{
    const int iResult = static_cast<THsMsgReplyLockItem*>(pMsg)->m_iResult;
    if (iResult < 0)
    {
        // A refusal frees the kind again, or else every later pick would be turned away. Two codes
        // have their own message; other negative ones pass silently.
        m_iControlKind = kControlNone;
        if (iResult == -1002)
            _AddMessage(_GameString(371, "privilege is not enough"), 3);
        else if (iResult == -1013)
            _AddMessage(_GameString(381, "The item is being used or edited"), 3);
        return;
    }
    if (m_iControlKind == kControlEdit)
        TakeControlItemWithShowModifyGUI_(m_aiPendingItem[0], m_aiPendingItem[1], m_aiPendingItem[2]);
    else if (m_iControlKind == kControlMove)
    {
        // The pointer is looked up anew and not kept across the request, since the item can be
        // deleted while the answer is on its way.
        auto* pItem = dynamic_cast<TCtHouseItem*>(
            GetHouseItem_(m_aiPendingItem[0], m_aiPendingItem[1], m_aiPendingItem[2]));
        if (!pItem)
            return;
        _Play2DSound(1);
        // The model is attached to the pointer only if TakeControl reports 0, so an item that is
        // not under control is never dragged.
        if (TakeControl(pItem) == 0)
            _StartDrag(pItem);
    }
}

// ---- editing the item under control ---------------------------------------------------------------------

void TCtHouseSystem::_RestoreAndRelease()
{
    ReleaseControl(0);
}

void TCtHouseSystem::EditControlItem(int iOp)
{
    TCtHouseItem* pItem = m_TakeControlObject;
    if (!pItem)
        return;
    TGridSpace* pSpace = pItem->GetSpace();
    // The value 2 is added to the item's own mask here just as in both TestPosDir calls, so a
    // height offered now is searched with the mask that a drop is tested with.
    const int iMask = pItem->GetLayerMask() | 2;
    switch (iOp)
    {
    case 0:
    {
        int iDir = 0;
        // The direction changes only if a next one fits; otherwise the item, its mark and the
        // sound are left alone.
        if (pItem->TestRotateNext(pItem->GetDir(), iDir))
        {
            pItem->SetDir(iDir, 0);
            pItem->AlignNode(0);
            UpdateEditMark(pItem);
            _Play2DSound(2);
        }
        break;
    }
    case 1:
    case 2:
    {
        int iZ = 0;
        // Ops 1 and 2 share the search and differ in the flag passed to it and in the way the
        // sound is played. With no space or no free height, the item keeps its Z.
        if (!pSpace || pSpace->FindNextFreeHeight(pItem->GetZ(), pItem, iZ, iMask, iOp == 1 ? 1 : 0,
                                                  pItem->IsFullHeight()) < 0)
            break;
        pItem->SetZ(iZ);
        if (iOp == 1)
            _Play2DSound(3);
        else
            _Play2DSoundPlain(3);
        pItem->AlignNode(0);
        UpdateEditMark(pItem);
        break;
    }
    case 3:
    {
        int aiChosen[4];
        _EditChoices(*pItem, aiChosen);
        // Result 0 means the direction and height request went out: the item stays under control
        // until OnReplyConfirmItemDirHeight_. Result 1 means only other requests were sent, so
        // control ends now. Result -1 means nothing changed, so the lock is given back as well.
        const int iRes = ConfirmControlItem(pItem->GetDir(), pItem->GetZ(), pItem->GetUseRightLevel(),
                                            aiChosen[0], pItem->GetSaleFlag(), aiChosen[1], pItem->GetPrice(),
                                            aiChosen[2], pItem->GetFriendUse(), aiChosen[3]);
        if (iRes < 0)
            AskUnLockItem();
        if (iRes != 0)
            _RestoreAndRelease();
        // The kind is freed even for result 0, while m_TakeControlObject still holds the item for
        // the reply.
        m_iControlKind = kControlNone;
        break;
    }
    case 4:
    case 6:
    case 7:
        // Neither the delete nor the backpack request is given an item key here, so it must go out
        // before the unlock, while the locked item is still the one meant. Op 4 sends the unlock
        // alone.
        if (iOp == 6)
            AskDelItem();
        else if (iOp == 7)
            AskPutItemToBackpack();
        AskUnLockItem();
        _RestoreAndRelease();
        m_iControlKind = kControlNone;
        break;
    case 5:
    {
        int x = 0, y = 0, z = 0;
        // The dragged node can be ahead of the item's stored cell, so the cell is read back from
        // the node before the turn. If it can't be read, the turn uses the stored cell.
        if (pItem->GetGridPosFromNode(&x, &y, &z) == 0)
        {
            pItem->SetX(x);
            pItem->SetY(y);
            pItem->SetZ(z);
        }
        pItem->Turn(1, 0);
        pItem->AlignNode(0);
        _Play2DSound(2);
        break;
    }
    case 8:
        AskSwitchOwnerGM();
        RestoreControlState(pItem);
        UpdateEditMark(pItem);
        // The item leaves control, so the next lock can take one.
        EndControl();
        m_iControlKind = kControlNone;
        break;
    default:
        break;
    }
}

int TCtHouseSystem::ConfirmControlItem(int iDir, int iHeight, int iRightLevel, int iChosenRightLevel,
                                       int iUseState, int iChosenUseState, int iPrice, int iChosenPrice,
                                       int iRights, int iChosenRights)
{
    THsMsgConfirmItemDirHeight dirHeight;
    THsMsgConfirmItemUseState useState;
    THsMsgAskChangeUsageRights rights;
    // Direction and height are compared with the values saved in m_aiSaved, because rotating and
    // raising have already changed the item itself. The right level is compared with the panel's
    // choice, as the item still has the old one.
    const bool bDirHeight =
        iDir != m_aiSaved[0] || iHeight != m_aiSaved[3] || iRightLevel != iChosenRightLevel;
    if (bDirHeight)
    {
        dirHeight.m_iHeight = iHeight;
        dirHeight.m_iDirection = iDir;
        dirHeight.m_iUseRightLevel = iChosenRightLevel;
        // Marks this request as the last one of the confirmation; it is set back to 0 below when a
        // use state request follows.
        dirHeight.m_iLastConfirm = 1;
    }
    const bool bUseState = iUseState != iChosenUseState || iPrice != iChosenPrice;
    if (bUseState)
    {
        useState.m_iUseState = iChosenUseState;
        useState.m_iPrice = iChosenPrice;
        // The use state request carries the chosen rights too, even if only the price changed.
        useState.m_iUsageRights = iChosenRights;
        dirHeight.m_iLastConfirm = 0;
    }
    // Only the low eight bits count, so 0 and 256 are taken as equal and no request is sent for
    // them.
    const bool bRights = static_cast<BYTE>(iRights) != static_cast<BYTE>(iChosenRights);
    if (bRights)
        rights.m_iFlag = iChosenRights;
    // The requests go out after all comparisons, since the use state test can still alter
    // m_iLastConfirm of the first one.
    if (bDirHeight)
        _SendRequest(dirHeight);
    if (bUseState)
        _SendRequest(useState);
    if (bRights)
        _SendRequest(rights);
    return bDirHeight ? 0 : (bUseState || bRights) ? 1 : -1;
}

void TCtHouseSystem::OnReplyConfirmItemDirHeight_(GUtMsg* pMsg, GUtMsgSource)
{
    // Any flag other than 1 puts the saved state back. This has to come before EndControl, while
    // the item is still under control.
    if (static_cast<THsMsgReplyConfirmItemDirHeight*>(pMsg)->m_iFlag != 1)
        RestoreControlState(m_TakeControlObject);
    if (m_TakeControlObject)
    {
        EndControl();
        _EndDrag();
    }
}

void TCtHouseSystem::AskDelItem()
{
    THsMsgAskDelItem msg;
    _SendRequest(msg);
}

void TCtHouseSystem::AskPutItemToBackpack()
{
    THsMsgAskPutItemToBackpack msg;
    _SendRequest(msg);
}

void TCtHouseSystem::AskSwitchOwnerGM()
{
    THsMsgAskSwitchOwnerGM msg;
    _SendRequest(msg);
}

void TCtHouseSystem::CancelControlItem()
{
    switch (m_iControlKind)
    {
    case kControlEdit:
        _CloseItemEdit();
        _RestoreAndRelease();
        break;
    case kControlMove:
        _RestoreAndRelease();
        break;
    case kControlNew:
    {
        // Control ends before entry -2 is removed from the container, so the removed item is not
        // the controlled one. Clearing m_pNewHouseItemTmp and the kind afterwards lets
        // _BeginNewItem accept another item.
        if (m_TakeControlObject)
            EndControl();
        TCtHouse* pHouse = GetHouse(GetEditHouseID());
        if (THsHouseContainer* pContainer = pHouse ? pHouse->GetContainer(_OwnSpace()) : nullptr)
            pContainer->DelItem(-2);
        _EndDrag();
        m_pNewHouseItemTmp = nullptr;
        m_bNewBackgroundItem = FALSE;
        break;
    }
    default:
        break;
    }
    m_iControlKind = kControlNone;
}

// ---- moving and placing ---------------------------------------------------------------------------------

void TCtHouseSystem::DropControlItem()
{
    if (m_iControlKind == kControlNone)
        return;
    TCtHouseItem* pItem = m_TakeControlObject;
    int x = 0, y = 0, z = 0;
    if (!pItem || pItem->GetGridPosFromNode(&x, &y, &z) != 0)
    {
        // Nothing readable to drop: the control ends as a cancel would.
        CancelControlItem();
        return;
    }
    if (m_iControlKind == kControlNew)
    {
        // The result is not used: accepted or refused, the temporary item is removed. A placed
        // item comes back as a server message and is added by OnAddItem_.
        AskAddControlItem(pItem, m_iNewItemCount, x, y, z);
        EndControl();
        TCtHouse* pHouse = GetHouse(GetEditHouseID());
        if (THsHouseContainer* pContainer = pHouse ? pHouse->GetContainer(_OwnSpace()) : nullptr)
            pContainer->DelItem(-2);
        _EndDrag();
        m_pNewHouseItemTmp = nullptr;
        m_bNewBackgroundItem = FALSE;
    }
    else if (m_iControlKind == kControlMove)
    {
        auto* pHouse = dynamic_cast<TCtHouse*>(pItem->GetHouse());
        if (pHouse && pHouse->GetState() == 1)
        {
            // A nonzero answer means the cell does not fit; the item is unlocked and released
            // without asking the server to move it.
            if (pItem->TestPosDir(x, y, z, pItem->GetDir(), pItem->GetLayerMask() | 2, 1) != 0)
            {
                AskUnLockItem();
                ReleaseControl(0);
            }
            else
            {
                THsMsgConfirmItemPos msg;
                msg.m_iPosX = x;
                msg.m_iPosY = y;
                msg.m_iHeight = z;
                msg.m_iDirection = pItem->GetDir();
                _SendRequest(msg);
                // The item stays under control after this, and OnReplyConfirmItemPos_ releases it
                // once the server has answered.
                SetConfirmedPosition(x, y, z, pItem->GetDir());
            }
        }
        else
        {
            _AddMessage(_GameString(354, "House State is not normal state"), 3);
            AskUnLockItem();
            ReleaseControl(0);
        }
    }
    m_iControlKind = kControlNone;
}

void TCtHouseSystem::AskPutItemToHouseFromBackpack(int iItemID, float fScreenX, float fScreenY, int iCount)
{
    TIsItemRecord record;
    if (_FindBackpackItem(iItemID, record) != 0)
    {
        debug_out.DisplayMsg(0, 1, "HOUSE",
                             "TCtHouseSystem::AskPutItemToHouseFromBackpack can't get item(%d) from backpack",
                             iItemID);
        return;
    }
    // The count must be from 1 up to what the record holds: of a stack of 5, both 0 and 6 are
    // dropped without a message and 5 is accepted.
    if (iCount <= 0 || iCount > record.m_iCount)
        return;
    TCtHouse* pHouse = GetHouse(GetEditHouseID());
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, "HOUSE", "TCtHouseSystem::AskPutItemToHouseFromBackpack can't get house %d",
                             GetEditHouseID());
        return;
    }
    // Backpack items are refused until the background list of the house is empty.
    if (pHouse->GetBackgroundItems().GetCount() > 0)
    {
        _AddMessage(GUtCheckedFormat(_GameString(1357, "Please take out all items of the %s.").c_str(),
                                     "Please take out all items of the %s.", 256,
                                     _GameString(1355, "depository temporarily").c_str()),
                    3);
        return;
    }
    const int iSpace = _OwnSpace();
    if (CheckCanPutItem(pHouse, iSpace, record.m_iItemNo) < 0)
        return;
    _BeginNewItem(pHouse, record, iItemID, iCount, FALSE, fScreenX, fScreenY);
}

int TCtHouseSystem::_BeginNewItem(TCtHouse* pHouse, const TIsItemRecord& record, int iItemID, int iCount,
                                  BOOL bBackground, float fScreenX, float fScreenY)
{
    // One new item at a time: a second one while the first is placed is refused.
    if (m_pNewHouseItemTmp || m_iControlKind != kControlNone)
        return -1;
    const int iSpace = _OwnSpace();
    THsHouseContainer* pContainer = pHouse->GetContainer(iSpace);
    TCtHouseItem* pItem = pContainer ? _NewPlacedItem(record.m_iItemNo, record.m_iRefine) : nullptr;
    if (!pItem)
        return -1;
    // Index -2 is the slot of the one item being placed, and every clean-up removes it by that
    // number. On success the container holds the item; on failure it is still ours to delete.
    if (pContainer->AddItem(pItem, -2) != 0)
    {
        delete pItem;
        return -1;
    }
    m_pNewHouseItemTmp = pItem;
    m_bNewBackgroundItem = bBackground;
    pItem->SetSpaceIndex(iSpace);
    // An item without a model can't be dragged, so the entry, the pointer and the background flag
    // are all undone. The kind is not set yet and needs no reset.
    if (pItem->InitModel() != 0 || !pItem->GetModelNode())
    {
        pContainer->DelItem(-2);
        m_pNewHouseItemTmp = nullptr;
        m_bNewBackgroundItem = FALSE;
        return -1;
    }
    m_iNewItemCount = iCount;
    // For a background item this is its key as an int, for a backpack item the backpack ID;
    // m_bNewBackgroundItem tells which request will use it.
    m_iNewItemID = iItemID;
    m_iControlKind = kControlNew;
    TakeControl(pItem);
    _PutNodeUnder(pItem, fScreenX, fScreenY, GetEditFloorZ());
    _StartDrag(pItem);
    // The item is shown last, when its node is already at the pointer and attached to the drag.
    pItem->SetShow(TRUE);
    return 0;
}

void TCtHouseSystem::_PointerPosition(float& fX, float& fY)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // Without a 3D control both values keep what the caller put in, so they must be initialised
    // before the call.
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
    {
        fX = static_cast<float>(pControl->GetLastMouse().X());
        fY = static_cast<float>(pControl->GetLastMouse().Y());
    }
}

int TCtHouseSystem::CheckCanPutItem(TCtHouse* pHouse, int bInside, int iItemNo)
{
    if (!pHouse || pHouse->GetState() != 1)
    {
        _AddMessage(_GameString(354, "House State is not normal state"), 3);
        return -1;
    }
    const TIsItemTableEntry* pRow = HsFindItemRow(iItemNo);
    if (!pRow)
        return -2;
    // Limit 2 refuses the inside and limit 1 the outside; other values allow both.
    const int iLimit = HsRowPlaceLimit(*pRow);
    if (bInside && iLimit == 2)
    {
        _AddMessage(_GameString(373, "can't put house inside"), 3);
        return -5;
    }
    if (!bInside && iLimit == 1)
    {
        _AddMessage(_GameString(374, "can't put house outside"), 3);
        return -5;
    }
    const THsHouseGrowthInfo* pGrowth = _GrowthInfo(pHouse);
    const int iCapacity = pGrowth ? (bInside ? pGrowth->m_iInsideItemNo : pGrowth->m_iOutsideItemNo) : 0;
    // An exact fit is allowed: with a capacity of 100 and 97 points used, an item of 3 points
    // passes and one of 4 is refused. Without growth info the capacity is 0.
    if (HsRowPoints(*pRow) > iCapacity - pHouse->GetUsedPoints(bInside ? 1 : 0))
    {
        _AddMessage(_GameString(376, "out of lock num"), 3);
        return -3;
    }
    const int iKind = HsRowKind(*pRow);
    if (iKind == 1)
    {
        // The quota covers the whole house, so inside and outside are added up. With a quota of 2
        // and one in each space, a third is refused.
        const int iCount = pHouse->GetKindCount(1, 1) + pHouse->GetKindCount(0, 1);
        if (!pGrowth)
            return -1012;
        if (iCount >= pGrowth->m_iBoxNo)
        {
            _AddMessage(GUtCheckedFormat(_GameString(377, "out of safebox quota %d").c_str(),
                                         "out of safebox quota %d", 256, pGrowth->m_iBoxNo),
                        3);
            return -1012;
        }
    }
    // For kind 3 the quota is fixed at one per house, inside and outside together, and does not
    // depend on growth info.
    if (iKind == 3 && pHouse->GetKindCount(1, 3) + pHouse->GetKindCount(0, 3) >= 1)
    {
        _AddMessage(GUtCheckedFormat(_GameString(1435, "out of this safebox quota %d").c_str(),
                                     "out of this safebox quota %d", 256, 1),
                    3);
        return -1012;
    }
    return 0;
}

int TCtHouseSystem::AskAddControlItem(TCtHouseItem* pItem, int iCount, int iX, int iY, int iZ)
{
    TCtHouse* pHouse = pItem ? dynamic_cast<TCtHouse*>(pItem->GetHouse()) : nullptr;
    if (!pHouse)
        return -1;
    // The check made at the start is repeated, because the house state or the used points can have
    // changed during the drag.
    if (CheckCanPutItem(pHouse, pItem->GetSpaceIndex(), pItem->GetItemNo()) < 0)
        return -2;
    if (pItem->TestPosDir(iX, iY, iZ, pItem->GetDir(), pItem->GetLayerMask() | 2, 1) != 0)
        return -4;
    // The background request takes no count, while AskAddItem passes on the number chosen from the
    // stack.
    if (m_bNewBackgroundItem)
        AskAddBackgroundItem(m_iNewItemID, 0, iX, iY, iZ, pItem->GetDir());
    else
        AskAddItem(m_iNewItemID, iCount, iX, iY, iZ, pItem->GetDir());
    return 0;
}

void TCtHouseSystem::AskAddItem(int iItemID, int iCount, int iX, int iY, int iZ, int iDir)
{
    THsMsgAskAddItem msg;
    msg.m_iBackpackItem = iItemID;
    msg.m_iPosX = iX;
    msg.m_iPosY = iY;
    msg.m_iHeight = iZ;
    msg.m_iDirection = iDir;
    msg.m_iCount = iCount;
    _SendRequest(msg);
}

int TCtHouseSystem::GetControlItemGroundHeight(float fX, float fY, float& fZ)
{
    // With -1 fZ is left untouched, so a caller must check the result before reading it.
    if (!m_TakeControlObject)
        return -1;
    return m_TakeControlObject->GetGroundHeight(fX, fY, fZ);
}

float TCtHouseSystem::GetControlItemSpaceZ()
{
    // Nothing under control answers the floor's 0 instead of failing.
    if (!m_TakeControlObject)
        return 0.0f;
    // A space that is not a TGridSystem, or no space at all, also gives 0.
    auto* pSystem = dynamic_cast<TGridSystem*>(m_TakeControlObject->GetSpace());
    return pSystem ? pSystem->Position()[2] : 0.0f;
}

// ---- notifications --------------------------------------------------------------------------------------

void TCtHouseSystem::OnReplyConfirmItemPos_(GUtMsg* pMsg, GUtMsgSource)
{
    const int iResult = static_cast<THsMsgReplyConfirmItemPos*>(pMsg)->m_iFlag;
    TCtHouseItem* pItem = m_TakeControlObject;
    TPrPlayer* pMe = _Me();
    // The defaults 0 and -1 only keep the log line valid when the player, item or house is gone.
    const int iOID = pMe ? pMe->GetOID() : 0;
    const int iIndex = pItem ? pItem->GetItemID() : -1;
    THsHouse* pHouse = pItem ? pItem->GetHouse() : nullptr;
    const int iHouse = pHouse ? pHouse->GetHouseID() : -1;
    if (pHouse && pItem->GetSpace() == pHouse->GetInside())
        debug_out.DisplayMsg(
            0, "HOUSE",
            "TCtHouseSystem::OnReplyConfirmItemPos_ player(%d) change item(%d) in the HOUSE(%d) "
            "res=(%d)\n",
            iOID, iIndex, iHouse, iResult);
    else
        debug_out.DisplayMsg(0, "HOUSE",
                             "TCtHouseSystem::OnReplyConfirmItemPos_ player(%d) change item(%d) outside the "
                             "HOUSE(%d) res=(%d)\n",
                             iOID, iIndex, iHouse, iResult);
    // Only a flag of exactly 1 accepts the move; any other value releases with 0, as a cancelled
    // move does.
    ReleaseControl(iResult == 1 ? 1 : 0);
}

void TCtHouseSystem::OnItemPosUpdate_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgItemPosUpdate*>(pMsg);
    const THsItemKey& k = p->m_Key;
    // The key is looked up for every update, as the item may be unknown here; such an update is
    // logged and dropped.
    if (auto* pItem =
            dynamic_cast<TCtHouseItem*>(GetHouseItem_(k.m_iHouseIndex, k.m_iInside, k.m_iItemIndex)))
        pItem->SetPosDir(p->m_iPosX, p->m_iPosY, p->m_iHeight, p->m_iDirection, 0, 0);
    else
        debug_out.DisplayMsg(1, 2, "TCtHouseSystem::OnItemPosUpdate_", "baindex %d bInside %d itemindex %d",
                             k.m_iHouseIndex, k.m_iInside, k.m_iItemIndex);
}

void TCtHouseSystem::OnItemDirHeightUpdate_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgItemDirHeightUpdate*>(pMsg);
    const THsItemKey& k = p->m_Key;
    if (auto* pItem =
            dynamic_cast<TCtHouseItem*>(GetHouseItem_(k.m_iHouseIndex, k.m_iInside, k.m_iItemIndex)))
    {
        pItem->SetDir(p->m_iDirection, 0);
        pItem->SetZ(p->m_iHeight);
        pItem->SetUseRightLevel(p->m_iUseRightLevel);
    }
    else
        debug_out.DisplayMsg(1, 2, "TCtHouseSystem::OnItemDirHeightUpdate_",
                             "can't find item baindex %d bInside %d itemindex %d", k.m_iHouseIndex,
                             k.m_iInside, k.m_iItemIndex);
}

void TCtHouseSystem::OnAddItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgAddItem*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // Any nonzero value becomes 1, so that it can be compared with _OwnSpace and used as the space
    // index.
    const int iSpace = p->m_iInside ? 1 : 0;
    pHouse->AddItem(p->m_Record, iSpace);
    // The points are read after the item was added, and the window is updated only for the house
    // and space being edited.
    if (IsInEditMode() && GetEditHouseID() == p->m_iHouseIndex && iSpace == _OwnSpace())
        _ShowLeaveEditPoints(pHouse->GetUsedPoints(iSpace), _SpaceCapacity(pHouse, iSpace));
}

void TCtHouseSystem::OnDelItem_(GUtMsg* pMsg, GUtMsgSource)
{
    const THsItemKey& k = static_cast<THsMsgDelItem*>(pMsg)->m_Key;
    TCtHouse* pHouse = GetHouse(k.m_iHouseIndex);
    if (!pHouse)
        return;
    const int iSpace = k.m_iInside ? 1 : 0;
    // House, index and space must all match, because the same item index may occur in another
    // house or in the other space.
    if (m_TakeControlObject && m_TakeControlObject->GetHouse() == pHouse &&
        m_TakeControlObject->GetItemID() == k.m_iItemIndex && m_TakeControlObject->GetSpaceIndex() == iSpace)
        // The item under control goes: no pointer to it may stay.
        CancelControlItem();
    // A negative result means nothing was removed, so the points shown remain right and the
    // refresh is skipped.
    if (pHouse->DelItem(k.m_iItemIndex, iSpace) < 0)
        return;
    if (IsInEditMode() && GetEditHouseID() == k.m_iHouseIndex && iSpace == _OwnSpace())
        _ShowLeaveEditPoints(pHouse->GetUsedPoints(iSpace), _SpaceCapacity(pHouse, iSpace));
}
