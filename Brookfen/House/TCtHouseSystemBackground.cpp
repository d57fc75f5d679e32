// The items a house keeps unplaced: their list per house, and taking one out in the edit mode (a lock
// asked of the server, then a placement as for a backpack item).
#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kSourcePath[] = "TCtHouseSystemBackground";

// Joins two 32-bit halves into one key, the high half in the upper 32 bits. Both pass through
// uint32_t first, because a negative low half would otherwise be sign-extended over the upper
// bits: low -1 with high 1 gives 0x1FFFFFFFF. LowHalf and HighHalf split the key again for the log
// texts.
int64_t MakeKey(int iLow, int iHigh)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(iHigh)) << 32) |
                                static_cast<uint32_t>(iLow));
}
unsigned LowHalf(int64_t llKey)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(llKey));
}
unsigned HighHalf(int64_t llKey)
{
    // The shift works on the unsigned value, so a key with its top bit set is filled with zeros
    // and not with copies of the sign.
    return static_cast<uint32_t>(static_cast<uint64_t>(llKey) >> 32);
}
} // namespace

// ---- seams ----------------------------------------------------------------------------------------------

int TCtHouseSystem::_StartBackgroundPlacement(TCtHouse* pHouse, const CHouseBackgroundItem& item)
{
    const TIsItemRecord& record = item.GetRecord();
    // The reason code is folded into -1, since the caller only tests for a negative result.
    if (CheckCanPutItem(pHouse, _OwnSpace(), record.m_iItemNo) < 0)
        return -1;
    float fX = 0.0f, fY = 0.0f;
    _PointerPosition(fX, fY);
    // The record's whole count is placed at once. TRUE marks the new item as a background one,
    // which makes AskAddControlItem send it through AskAddBackgroundItem and not AskAddItem.
    return _BeginNewItem(pHouse, record, static_cast<int>(item.GetID()), record.m_iCount, TRUE, fX, fY);
}

void TCtHouseSystem::_CancelBackgroundPlacement()
{
    // CancelControlItem also ends an edit or a move of an item already placed, so it is called
    // only while a new item exists.
    if (m_pNewHouseItemTmp)
        CancelControlItem();
}

void TCtHouseSystem::_RefreshBackgroundList()
{
    if (auto* p = dynamic_cast<TCtUiHouseBackgroundItemList*>(_GetScreen(kScreenBackgroundList)))
        p->Refresh();
}

// ---- locking one out --------------------------------------------------------------------------------------

void TCtHouseSystem::AskLockBackgroundItem(int iKeyLow, int iKeyHigh)
{
    const int iHouse = GetEditHouseID();
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, "HOUSE", "TCtHouseSystem::AskLockBackgroundItem can't get house %d", iHouse);
        return;
    }
    const int64_t llKey = MakeKey(iKeyLow, iKeyHigh);
    if (!pHouse->GetBackgroundItems().Find(static_cast<uint64_t>(llKey)))
    {
        debug_out.DisplayMsg(0, "HOUSE", "TCtHouseSystem::AskLockBackgroundItem can't get item %u %u",
                             LowHalf(llKey), HighHalf(llKey));
        return;
    }
    // A second pick before the answer releases the first.
    if (m_llBackgroundLock != 0)
    {
        // With key A still held and B picked, this sends the unlock of A, then B is stored and
        // asked for. An answer for A that arrives afterwards fails the key comparison in
        // OnLockBackgroundItem_.
        THsMsgAskUnlockBackgroundItem unlock;
        unlock.m_iHouseIndex = iHouse;
        unlock.m_Key.m_llKey = m_llBackgroundLock;
        _SendRequest(unlock);
    }
    // The key is kept here until the placement starts; 0 means that no lock is held or awaited.
    m_llBackgroundLock = llKey;
    THsMsgAskLockBackgroundItem lock;
    lock.m_iHouseIndex = iHouse;
    lock.m_Key.m_llKey = llKey;
    _SendRequest(lock);
}

void TCtHouseSystem::OnLockBackgroundItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgLockBackgroundItem*>(pMsg);
    if (p->m_iHouseIndex != GetEditHouseID())
        return;
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, "HOUSE", "TCtHouseSystem::OnLockBackgroundItem_ can't get house %d",
                             p->m_iHouseIndex);
        return;
    }
    const CHouseBackgroundItem* pItem =
        pHouse->GetBackgroundItems().Find(static_cast<uint64_t>(p->m_Key.m_llKey));
    if (!pItem)
    {
        debug_out.DisplayMsg(0, "HOUSE", "TCtHouseSystem::OnLockBackgroundItem_ can't get item %u %u",
                             LowHalf(p->m_Key.m_llKey), HighHalf(p->m_Key.m_llKey));
        return;
    }
    // A late answer for an item picked before is not placed.
    if (p->m_Key.m_llKey != m_llBackgroundLock || p->m_iResult != 0)
        return;
    // A start that fails leaves the key set, so the next AskLockBackgroundItem releases this lock.
    // After a good start the key is zeroed, and a later pick sends no unlock for the item being
    // placed.
    if (_StartBackgroundPlacement(pHouse, *pItem) < 0)
        return;
    m_llBackgroundLock = 0;
}

void TCtHouseSystem::OnUnlockBackgroundItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgUnlockBackgroundItem*>(pMsg);
    if (p->m_iHouseIndex == GetEditHouseID() && p->m_iResult == 0)
        _CancelBackgroundPlacement();
}

void TCtHouseSystem::AskAddBackgroundItem(int iKeyLow, int iKeyHigh, int iX, int iY, int iHeight, int iDir)
{
    THsMsgAskAddBackgroundItem msg;
    msg.m_Key.m_llKey = MakeKey(iKeyLow, iKeyHigh);
    msg.m_iPosX = iX;
    msg.m_iPosY = iY;
    msg.m_iHeight = iHeight;
    msg.m_iDirection = iDir;
    _SendRequest(msg);
    // The flag has already chosen this request in AskAddControlItem, so it is dropped once the
    // request is sent.
    m_bNewBackgroundItem = FALSE;
}

// ---- the lists ------------------------------------------------------------------------------------------

void TCtHouseSystem::OnInitializeBackgroundItems_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgInitializeBackgroundItems*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    CHouseBackgroundItemList& list = pHouse->GetBackgroundItems();
    // The message carries the full list of the house and replaces what was there. Unlike the add
    // and remove handlers, this one takes any known house, not just the one being edited.
    list.Clear();
    for (const CHouseBackgroundItem& record : p->mBackgroundItems)
    {
        auto* pItem =
            GUtCheckNewPtr(new CHouseBackgroundItem(record),
                           "CHouseBackgroundItem(aMessage->mBackgroundItems[aIndex])", kSourcePath, __LINE__);
        // The list owns the copy once AddItem accepts it; a refused copy still belongs to this
        // loop and has to be deleted here.
        if (pItem && !list.AddItem(pItem))
            delete pItem;
    }
}

void TCtHouseSystem::OnAddBackgroundItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgAddBackgroundItem*>(pMsg);
    // Only the house being edited is updated; for another one the pointer is null and the message
    // is dropped.
    TCtHouse* pHouse = p->m_iHouseIndex == GetEditHouseID() ? GetHouse(p->m_iHouseIndex) : nullptr;
    if (!pHouse)
        return;
    CHouseBackgroundItemList& list = pHouse->GetBackgroundItems();
    for (const CHouseBackgroundItem& record : p->mBackgroundItems)
    {
        auto* pItem = GUtCheckNewPtr(new CHouseBackgroundItem(record), "CHouseBackgroundItem(aItem)",
                                     kSourcePath, __LINE__);
        if (!pItem || list.AddItem(pItem))
            continue;
        delete pItem;
        // Listed already: the entry takes the new values.
        if (CHouseBackgroundItem* pListed = list.Find(record.GetID()))
            *pListed = record;
    }
    _RefreshBackgroundList();
}

void TCtHouseSystem::OnRemoveBackgroundItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgRemoveBackgroundItem*>(pMsg);
    TCtHouse* pHouse = p->m_iHouseIndex == GetEditHouseID() ? GetHouse(p->m_iHouseIndex) : nullptr;
    if (!pHouse)
        return;
    // Just the ID of each record is used. The window is refreshed once after the loop, not per
    // item.
    for (const CHouseBackgroundItem& record : p->mBackgroundItems)
        pHouse->GetBackgroundItems().RemoveItem(record.GetID());
    _RefreshBackgroundList();
}
