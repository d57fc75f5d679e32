// House items offered for sale, bought, looked at and used: the item menus' answers, the purchase with
// its count dialog, special furniture and the broadcast board.
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseItem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/House/TCtUiHouseBroadCastEditor.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/House/THsItemRow.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const size_t kMaxText = 256;

// An item number with no table row gives an empty name, not an error, so callers can put the
// result straight into a text.
GUtString ItemName(int iItemNo)
{
    const TIsItemTableEntry* pRow = HsFindItemRow(iItemNo);
    return pRow ? pRow->m_sName : GUtString();
}
} // namespace

// ---- seams ----------------------------------------------------------------------------------------------

void TCtHouseSystem::_ShowItemTip(TCtHouseItem* pItem, BOOL bShow, int iX, int iY)
{
    pItem->ShowInfoTip(bShow, iX, iY);
}

// The tip comes down through the desk view and not through an item, so it can be removed even when
// the item it described is no longer found.
void TCtHouseSystem::_DeleteHouseItemTip()
{
    if (auto* p = dynamic_cast<TCtUiDeskView*>(_GetScreen(kScreenDeskView)))
        p->DeleteHouseItemTip();
}

void TCtHouseSystem::_ShowPopupMenu(int iKey, int iKind, int iX, int iY)
{
    // The cast gives null for a null screen as well as for a screen of another class, and in both
    // cases nothing is shown. The other screen helpers here rely on the same rule.
    if (auto* p = dynamic_cast<TCtUiPopupMenu*>(_GetScreen(kScreenPopupMenu)))
        p->ShowPopupMenu(iKey, iKind, iX, iY);
}

void TCtHouseSystem::_ShowItemDoc(const TIsItemRecord& record)
{
    auto* p = dynamic_cast<TCtUiItemDoc*>(_GetScreen(kScreenItemDoc));
    if (!p)
        return;
    p->ShowItemDoc(record, record.m_iItemNo, 1, nullptr, GUiRect(), -1, 0, 1);
    p->MoveToCorrectPos(0, 0, 5);
}

// Passing this makes the house system the dialog's listener: the answer comes back through OnNumOK
// or OnNumFail.
void TCtHouseSystem::_ShowNumberDialog()
{
    if (auto* p = dynamic_cast<TCtUiNumberDialog*>(_GetScreen(kScreenNumberDialog)))
        p->ShowDialog(1, 1, this, nullptr);
}

// Kept apart from opening the dialog because the range is set twice for one purchase, first as a
// placeholder and again when the stack size arrives.
void TCtHouseSystem::_SetNumberRange(int iMin, int iMax)
{
    if (auto* p = dynamic_cast<TCtUiNumberDialog*>(_GetScreen(kScreenNumberDialog)))
        p->SetRange(iMin, iMax);
}

void TCtHouseSystem::_OpenBroadCastEditor(const std::vector<GUtString>& vLines)
{
    auto* p = dynamic_cast<TCtUiHouseBroadCastEditor*>(_GetScreen(kScreenBroadCast));
    if (!p)
        return;
    p->SetMessages(vLines);
    p->Open();
}

// ---- keys, names, rights ------------------------------------------------------------------------------

int TCtHouseSystem::MakeHouseItemKey(int iHouse, int bInside, int iItem)
{
    // The house takes the key's top bits: an index past them would alias another house.
    if (iHouse < 0 || iHouse >= kMaxKeyHouse)
        return -1;
    // The item takes bits 0 to 11, the inside flag bit 12, and the house starts at bit 13. House
    // 2, inside 1, item 5 gives 16384 + 4096 + 5 = 20485. The item is masked to 12 bits, so keys
    // stay distinct for item indexes from 0 to 4095.
    const unsigned u = (static_cast<unsigned>(iHouse) << 13) | ((static_cast<unsigned>(bInside) & 1u) << 12) |
                       (static_cast<unsigned>(iItem) & 4095u);
    return static_cast<int>(u);
}

// The common lookup behind the item methods. It gives null for an unknown house, for a container
// the house does not have, for an unknown index, and for an object that is not a TCtHouseItem, so
// one null test in the caller covers all four.
TCtHouseItem* TCtHouseSystem::_FindItem(int iHouse, int bInside, int iItem)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    // Exactly 1 selects container 1; any other value, including other non-zero ones, selects
    // container 0.
    THsHouseContainer* pContainer = pHouse ? pHouse->GetContainer(bInside == 1 ? 1 : 0) : nullptr;
    return pContainer ? dynamic_cast<TCtHouseItem*>(pContainer->FindItem(iItem)) : nullptr;
}

// An item that cannot be found takes the tip down whatever bShow says, so no tip stays on screen
// for an item that is gone.
void TCtHouseSystem::ShowHouseItemTip(BOOL bShow, int iX, int iY, int iHouse, BOOL bInside, int iItem)
{
    if (TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem))
        _ShowItemTip(pItem, bShow, iX, iY);
    else
        _DeleteHouseItemTip();
}

void TCtHouseSystem::ShowHouseItemMenu(int iHouse, BOOL bInside, int iItem, int iX, int iY)
{
    // In the edit mode a right click takes the item for editing.
    if (IsInEditMode() == 1)
    {
        // Nothing is asked while m_bEditModeAsked is set or for a house other than
        // m_iEditModeArea. The click is used up either way, so the popup menu does not appear
        // during editing.
        if (!m_bEditModeAsked && iHouse == m_iEditModeArea)
            AskLockItem(iHouse, bInside, iItem);
        return;
    }
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    // The key is all the menu receives to name the item, so a house index that does not fit into a
    // key (-1) gets no menu. The sale flag then picks between the buying menu and the using menu.
    const int iKey = MakeHouseItemKey(iHouse, bInside, iItem);
    if (pItem && iKey >= 0)
        _ShowPopupMenu(iKey, pItem->GetSaleFlag() != 0 ? kPopupSellItem : kPopupUseItem, iX, iY);
}

// On -1 sOut is left as it was. On 0 it can still be empty, when the item exists but its number
// has no table row.
int TCtHouseSystem::GetHouseItemName(int iHouse, int bInside, int iItem, GUtString& sOut)
{
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    if (!pItem)
        return -1;
    sOut = ItemName(pItem->GetItemNo());
    return 0;
}

// A result of 0 also stands for an item that was not found, so it cannot be read as proof that the
// item exists.
int TCtHouseSystem::GetHouseItemPrice(int iHouse, int bInside, int iItem)
{
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    return pItem ? pItem->GetPrice() : 0;
}

int TCtHouseSystem::CanUseHouseItem(int iHouse, int bInside, int iItem)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    if (!pHouse || !pItem)
        return 0;
    const TIsItemTableEntry* pRow = HsFindItemRow(pItem->GetItemNo());
    // Special furniture with a skill is judged by the right to the house: the friend-use flag
    // lowers the level needed from owner to friend. Other items are judged by their own use right
    // level. AskUseSpecialFurniture applies the same house rule, so change both together.
    if (pRow && pRow->m_iPart == kHsSpecialFurniturePart && HsRowSkill(*pRow) > 0)
        return pHouse->CheckHouseRight(_Me(), pItem->GetFriendUse() ? THsHouse::kLevelFriend
                                                                    : THsHouse::kLevelOwner);
    return pHouse->CheckItemRight(_Me(), pItem, pItem->GetUseRightLevel());
}

// ---- the item document ----------------------------------------------------------------------------------

TIsItemRecord TCtHouseSystem::_LocalItemRecord(const TCtHouseItem& item)
{
    return item.GetItemRecord();
}

void TCtHouseSystem::ShowHouseItemInfo(int iHouse, int bInside, int iItem, int bAsk)
{
    // Without bAsk the document is built at once from what the client holds. With it, nothing
    // opens here: the document appears when OnHouseItemInfo_ receives the answer.
    if (!bAsk)
    {
        ShowLocalHouseItemDoc(iHouse, bInside, iItem);
        return;
    }
    THsMsgQueryHouseItemInfo msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    _SendRequest(msg);
}

void TCtHouseSystem::ShowLocalHouseItemDoc(int iHouse, int bInside, int iItem)
{
    if (TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem))
        _ShowItemDoc(_LocalItemRecord(*pItem));
}

void TCtHouseSystem::OnHouseItemInfo_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgHouseItemInfo*>(pMsg);
    TCtHouseItem* pItem = _FindItem(p->m_Key.m_iHouseIndex, p->m_Key.m_iInside, p->m_Key.m_iItemIndex);
    if (!pItem)
        return;
    // The client's own durability stays: the message's is not shown.
    TIsItemRecord r = _LocalItemRecord(*pItem);
    // r is a copy, so the values from the message appear in the document while the house item
    // itself keeps its own.
    r.m_iCount = p->m_iStackNum;
    // Only the low byte is taken: 0x105 shows as 5.
    r.m_iUsableCount = p->m_iUseTimes & 0xff;
    // The document names the player who placed the item as its owner, who need not be the owner of
    // the house.
    r.m_iOwnerOID = pItem->GetPlacerID();
    _ShowItemDoc(r);
}

// ---- buying ---------------------------------------------------------------------------------------------

void TCtHouseSystem::AskBuyHouseItem(int iHouse, int bInside, int iItem)
{
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    if (!pItem)
        return;
    _ShowNumberDialog();
    // Until the stack size is known the buyer can choose just 1; OnQueryItemStackRes_ then raises
    // the upper limit, for a stack of 20 to the range 1 to 20.
    _SetNumberRange(1, 1);
    // Marks the count dialog as open for a purchase. OnNumOK and OnNumFail clear it, which is how
    // a late stack answer is recognised.
    m_bBuyCountDialog = TRUE;
    THsMsgQueryItemStack msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    _SendRequest(msg);
    // The dialog hands back a count and nothing about the item, so the item is remembered here for
    // OnNumOK.
    m_aiBuyItem[0] = iHouse;
    m_aiBuyItem[1] = bInside;
    m_aiBuyItem[2] = iItem;
    // The price the buyer saw when the dialog opened. AskBuyItem compares it with the current one
    // and sends it along.
    m_iBuyPrice = pItem->GetPrice();
}

void TCtHouseSystem::OnQueryItemStackRes_(GUtMsg* pMsg, GUtMsgSource)
{
    // An answer after the dialog closed changes nothing.
    if (m_bBuyCountDialog)
        _SetNumberRange(1, static_cast<THsMsgQueryItemStackRes*>(pMsg)->m_iValue);
}

void TCtHouseSystem::OnNumOK(int iCount, GUiDragInfo*)
{
    AskBuyItem(m_aiBuyItem[0], m_aiBuyItem[1], m_aiBuyItem[2], iCount);
    m_bBuyCountDialog = FALSE;
}

void TCtHouseSystem::OnNumFail()
{
    m_bBuyCountDialog = FALSE;
}

// Relies on m_iBuyPrice from AskBuyHouseItem, as the price is not an argument. The item is looked
// up again because it may have gone while the dialog was open.
void TCtHouseSystem::AskBuyItem(int iHouse, int bInside, int iItem, int iCount)
{
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    if (!pItem)
    {
        _AddMessage(_GameString(434, "the item is not valid"), 3);
        return;
    }
    // The owner raised the price since the dialog opened: the buyer starts again.
    if (m_iBuyPrice < pItem->GetPrice())
    {
        _AddMessage(_GameString(425, "the price of the item is more than original, plz try again"), 3);
        return;
    }
    THsMsgAskBuyItem msg;
    msg.m_Key.m_iHouseIndex = iHouse;
    msg.m_Key.m_iInside = bInside;
    msg.m_Key.m_iItemIndex = iItem;
    msg.m_iCount = iCount;
    // The request carries the price from the dialog's opening. Opened at 100 with the item now at
    // 120, 100 < 120 has already stopped the purchase; with the item now at 80, the request goes
    // out with 100.
    msg.m_iPrice = m_iBuyPrice;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyBuyItem_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyBuyItem*>(pMsg);
    GUtString sText;
    // With the texts given here, two chairs for 100 read "Buy [Chair] X 2, spent 100dollar".
    sText.Printf("%s [%s] X %d, %s %d%s", _GameString(443, "Buy").c_str(), ItemName(p->m_iItemNo).c_str(),
                 p->m_iCount, _GameString(444, "spent").c_str(), p->m_iMoney,
                 _GameString(1047, "dollar").c_str());
    _AddMessage(sText, 3);
}

// ---- use state and rights ---------------------------------------------------------------------------------

void TCtHouseSystem::OnItemUseStateUpdate_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgItemUseStateUpdate*>(pMsg);
    if (TCtHouseItem* pItem = _FindItem(p->m_Key.m_iHouseIndex, p->m_Key.m_iInside, p->m_Key.m_iItemIndex))
    {
        // These three values steer the other methods: the sale flag picks the popup menu, the
        // price is what AskBuyItem checks against, and the friend-use flag sets the right level
        // for special furniture. A higher price arriving while the count dialog is open makes that
        // purchase stop.
        pItem->SetSaleFlag(p->m_iUseState);
        pItem->SetPrice(p->m_iPrice);
        pItem->SetFriendUse(p->m_iUsageRights);
    }
}

void TCtHouseSystem::OnItemUseStateUpdateFail_(GUtMsg* pMsg, GUtMsgSource)
{
    // Just this one result is reported to the player; other failures pass without a message.
    if (static_cast<THsMsgItemUseStateUpdateFail*>(pMsg)->m_iResult == -1016)
        _AddMessage(_GameString(1361, ""), 3);
}

void TCtHouseSystem::OnResultChangeUsageRights_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgResultChangeUsageRights*>(pMsg);
    TCtHouseItem* pItem = _FindItem(p->m_Key.m_iHouseIndex, p->m_Key.m_iInside, p->m_Key.m_iItemIndex);
    if (!pItem)
        return;
    // Set before the house and player are looked at, so the flag is right on this client even when
    // no message follows.
    pItem->SetFriendUse(p->m_iUsageRights);
    TCtHouse* pHouse = GetHouse(p->m_Key.m_iHouseIndex);
    TPrPlayer* pMe = _Me();
    // The change is announced to the player who placed the item and to the account that owns the
    // house; for others it is applied silently.
    if (pHouse && pMe &&
        (pItem->GetPlacerID() == pMe->GetOID() || pHouse->GetOwnerAccount() == _OwnAccount()))
        _AddMessage(_GameString(1914, "Change The UsageRights!"), 3);
}

// ---- special furniture ---------------------------------------------------------------------------------

int TCtHouseSystem::AskUseSpecialFurniture(int iHouse, int bInside, int iItem)
{
    TCtHouseItem* pItem = _FindItem(iHouse, bInside, iItem);
    // A return of 0 means no question was put up, 1 that the confirmation is showing. Nothing is
    // used yet at that point.
    if (!pItem || pItem->CheckSpecialFurnitureUse() == 0)
        return 0;
    auto* pHouse = dynamic_cast<TCtHouse*>(pItem->GetHouse());
    TPrPlayer* pMe = _Me();
    if (!pHouse || !pMe)
        return 0;
    if (!pHouse->CheckHouseRight(pMe, pItem->GetFriendUse() ? THsHouse::kLevelFriend : THsHouse::kLevelOwner))
    {
        _AddMessage(_GameString(371, "Can Not Use!"), 3);
        return 0;
    }
    // The confirmation carries no item, so the item and the kind of question are stored before it
    // is shown. m_iConfirmKind is shared with giving up a house and setting the reborn point, so a
    // later question replaces the kind of an earlier one.
    m_aiItemUse[0] = iHouse;
    m_aiItemUse[1] = bInside;
    m_aiItemUse[2] = iItem;
    m_iConfirmKind = kConfirmSpecialFurniture;
    GUtString sText = ItemName(pItem->GetItemNo());
    sText += _GameString(1916, "Will you use finiture's skill ?");
    // The game text serves as the format here, so the expected "%d" is handed over with it, along
    // with the size limit.
    sText += GUtCheckedFormat(_GameString(1915, "%d").c_str(), "%d", kMaxText, pItem->GetDurability());
    _AskConfirm(sText);
    return 1;
}

void TCtHouseSystem::OnResultUseSpecialFurniture_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgResultUseSpecialFurniture*>(pMsg);
    // A result of 1 updates the durability without a message, 0 and -1 report the failure and
    // change nothing, and -2 reports the failure but still takes the durability sent.
    if (p->m_iResult <= 0)
        _AddMessage(_GameString(1310, "Use Fail"), 3);
    // 0 and -1 leave the item as it was.
    if (p->m_iResult > 0 || p->m_iResult < -1)
        if (TCtHouseItem* pItem = _FindItem(p->m_iHouseIndex, p->m_iInside, p->m_iItemIndex))
            pItem->SetDurability(p->m_sEnduring);
}

// ---- the broadcast board --------------------------------------------------------------------------------

void TCtHouseSystem::OnOpenBroadCastEditor_(GUtMsg* pMsg, GUtMsgSource)
{
    _OpenBroadCastEditor(static_cast<THsMsgOpenBroadCastEditor*>(pMsg)->m_vLines);
}

void TCtHouseSystem::AskCloseBroadCastEditor(const std::vector<THsBroadCastLine>& vChanged)
{
    // With no changed line there is nothing to send, but the use of the board still has to be
    // ended, so the finish request goes out instead of the close message.
    if (vChanged.empty())
    {
        AskItemUseFinish();
        return;
    }
    THsMsgAskCloseBroadCastEditor msg;
    msg.m_vLines = vChanged;
    _SendRequest(msg);
}

// Ends the use in the same way as closing without changes; edited lines are not sent.
void TCtHouseSystem::CancelBroadCastEditor()
{
    AskItemUseFinish();
}
