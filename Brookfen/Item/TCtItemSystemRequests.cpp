// Item requests, the replies to use, item-code and option requests, and the shops' rule checks.
#include "Brookfen/Item/TCtItemSystem.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const int kKindMax = 15;    // 4 bits
const int kCountMax = 2047; // 11 bits
// Owning at least one of this item is what turns a market date already reached into result 2 in
// CheckItemOptions and CheckItemRenewal. Without it the former answers 3 and the latter 0.
const int kRenewalItemNo = 65003;

// Fields the wire cannot carry are refused before anything goes out.
BOOL Fits(const char* pWhat, int iKind, int iCount)
{
    // Both limits are inclusive: kind 15 with count 2047 passes, while kind 16, count 2048 or a
    // negative value in either is refused. A caller whose message lacks one of the two fields
    // passes 0 for it, so that half of the test can't fail.
    if (iKind >= 0 && iKind <= kKindMax && iCount >= 0 && iCount <= kCountMax)
        return TRUE;
    // The refusal goes to the debug log. The callers here then return without sending, and the
    // player sees no message.
    debug_out.DisplayMsg(0, 1, "TCtItemSystem", "%s refused: kind %d or count %d does not fit\n", pWhat,
                         iKind, iCount);
    return FALSE;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The own player.

BOOL TCtItemSystem::_HasOwnPlayer()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers && pPlayers->GetMe() ? TRUE : FALSE;
}

// Robot form reads its level from attribute 11, human form from basic attribute 0. With no player
// the level is 0, which falls short of a row asking for level 1 or more.
int TCtItemSystem::_OwnLevel()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMe)
        return 0;
    return pMe->IsRobot() ? pMe->GetAttr(11) : pMe->GetBasicAttr(0);
}

// No player means 0 pages, and CanPlaceItem passes that figure on as the size of the backpack.
int TCtItemSystem::_BackpackPages()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    return pMe ? pMe->GetBackpackPageNum() : 0;
}

// Gives 0 when the application is not a TCtClient. Callers compare the result as a plain time and
// do not test it for failure.
int64_t TCtItemSystem::_ServerTime()
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->GetServerTime() : 0;
}

// This date belongs to the player, not to an item, so one value decides the market rule for
// whatever item is checked. With no own record it is 0, which a server time of 0 or later has
// already reached.
int64_t TCtItemSystem::_MarketTime()
{
    const TPrPlayer* pMe = _OwnRecord();
    return pMe ? pMe->GetMarketTime() : 0;
}

TCtCreature* TCtItemSystem::_OwnAvatar()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// The pose change and the control call each test their own object, so a missing avatar does not
// hold back the control call.
void TCtItemSystem::_OnReviveDone()
{
    // Back to standing idle, through the pose table's check.
    if (TCtCreature* pAvatar = _OwnAvatar())
        pAvatar->ChangePoseState(0, 2, FALSE, TRUE);
    TCtGameStage* pStage = _GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(1, "PLAYER_REVIVE", 1);
}

// Attribute 30 is read and written back one higher, for example 2 becomes 3. The step is not
// repeatable: run it once for each successful reply, or the local count drifts from what was
// granted.
void TCtItemSystem::_AddSkillSlot()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr)
        pMe->PrPCOnlyAttr(30, pMe->GetAttr(30) + 1);
    if (auto* p = dynamic_cast<TCtUiSkill*>(_GetScreen(kSkillScreen)))
        p->RefreshIfLearnedTab();
}

// The wait state is set to 0 before the result is handed over. When the screen is not up the
// result is dropped, since nothing here stores it.
void TCtItemSystem::_ShowOptionResult(int iResult)
{
    if (auto* p = dynamic_cast<TCtUiLyric*>(_GetScreen(kLyricScreen)))
    {
        p->SetWaitResult(0);
        p->OnResultOption(iResult);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

void TCtItemSystem::MoveItem(int iContainerID, int iItemID, int iKind, int iColumn, int iRow, int iPage)
{
    // The container ID is not part of the message, which names just the item and its destination.
    // It serves below to tell the screen which container changed.
    if (!Fits("MoveItem", iKind, 0))
        return;
    TIsMsgMoveItem msg;
    msg.m_iItemID = iItemID;
    msg.m_iContainerKind = iKind;
    msg.m_iColumn = iColumn;
    msg.m_iRow = iRow;
    msg.m_iPage = iPage;
    _Send(&msg);
    // The screen is told straight after sending, without waiting for a reply. Destinations other
    // than the backpack or a container cause no notice here.
    if (TCtUiItem* p = _ItemScreen())
    {
        if (iKind == kBackpack)
            p->NotifyBackpackChanged(1);
        else if (iKind == kContainer)
            p->NotifyContainerChanged(iContainerID, 1);
    }
}

void TCtItemSystem::ChangeOwner(int iItemID, int iNewOwnerID, int iKind, int iColumn, int iRow, int iPage)
{
    if (!Fits("ChangeOwner", iKind, 0))
        return;
    TIsMsgChangeOwner msg;
    msg.m_iItemID = iItemID;
    msg.m_iNewOwnerID = iNewOwnerID;
    msg.m_iContainerKind = iKind;
    msg.m_iColumn = iColumn;
    msg.m_iRow = iRow;
    msg.m_iPage = iPage;
    _Send(&msg);
    // Just a backpack destination is reported to the item screen. Unlike SplitItem, this does not
    // compare the new owner with the own player.
    if (TCtUiItem* p = _ItemScreen())
        if (iKind == kBackpack)
            p->NotifyBackpackChanged(1);
}

void TCtItemSystem::SplitItem(int iItemID, int iTargetOwnerID, int iKind, int iCount, int iColumn, int iRow,
                              int iPage)
{
    // Both fields travel in this message, so both are tested: splitting off 2048 pieces is refused
    // before anything is filled in.
    if (!Fits("SplitItem", iKind, iCount))
        return;
    TIsMsgSplitItem msg;
    msg.m_iItemID = iItemID;
    msg.m_iTargetOwnerID = iTargetOwnerID;
    msg.m_iContainerKind = iKind;
    msg.m_iCount = iCount;
    msg.m_iColumn = iColumn;
    msg.m_iRow = iRow;
    msg.m_iPage = iPage;
    _Send(&msg);
    // The backpack notice needs both conditions: a split into another owner's backpack leaves the
    // own one without a notice.
    if (TCtUiItem* p = _ItemScreen())
        if (iKind == kBackpack && iTargetOwnerID == _OwnOID())
            p->NotifyBackpackChanged(1);
}

void TCtItemSystem::AskDropItem(int iItemID, int iCount)
{
    TIsItemRecord record;
    if (m_Inventory.FindItem(iItemID, record) != 0)
        return;
    // A request above the stack is cut down to the stack: asking for 50 of 20 sends 20. The cut
    // comes before the range test, so a large request against a small stack still passes, while a
    // negative count is refused there.
    if (iCount > record.m_iCount)
        iCount = record.m_iCount;
    if (!Fits("AskDropItem", 0, iCount))
        return;
    TIsMsgAskDropItem msg;
    msg.m_iItemID = iItemID;
    msg.m_iCount = iCount;
    _Send(&msg);
}

// Runs its checks from cheap local lookups to the final send and stops at the first failure, each
// with a message to the player. The item's effect is not applied here; _OnUseItemResultMsg does
// that once the answer arrives.
void TCtItemSystem::UseItem(int iItemID)
{
    TIsItemRecord record;
    if (m_Inventory.FindItem(iItemID, record) != 0)
    {
        _AddMessage(_GameString(23, "the item doesn't exist!"), 3);
        return;
    }
    const GUtString sFailed = _GameString(1310, "使用物品失敗!");
    if (!_HasOwnPlayer())
    {
        _AddMessage(sFailed, 3);
        return;
    }
    const TIsItemTableEntry* pRow = _ItemRow(record.m_iItemNo);
    if (!pRow)
    {
        _AddMessage(_GameString(23, "Item not found!"), 3);
        return;
    }
    // A dead player gets through with effect kinds 3 and 4 alone. Kind 1, for example, ends here
    // with the message about being dead, before the level is looked at.
    if (_IsOwnDead() && pRow->GetUseEffectKind() != 3 && pRow->GetUseEffectKind() != 4)
    {
        _AddMessage(_GameString(1311, "can not use item when dead!"), 3);
        return;
    }
    // Equal levels pass: a row asking for level 10 accepts level 10 and refuses 9.
    if (_OwnLevel() < pRow->m_iUseLV)
    {
        _AddMessage(_GameString(1309, "not enough level"), 3);
        return;
    }
    // The row's part must be 255, and both the stack and its usable count must be at least 1. A
    // stack of 5 with a usable count of 0 falls through to the general failure message.
    if (pRow->m_iPart == 255 && record.m_iCount >= 1 && record.m_iUsableCount >= 1)
    {
        TIsMsgUseItem msg;
        msg.m_iItemID = iItemID;
        if (!_Send(&msg))
            _AddMessage(sFailed, 3);
        return;
    }
    _AddMessage(sFailed, 3);
}

void TCtItemSystem::QueryItems(int iOwnerID, int iKind)
{
    TIsMsgQueryItems msg;
    msg.m_iContainerID = iOwnerID;
    msg.m_iContainerKind = iKind;
    _Send(&msg);
}

// Works like QueryItems, but with -1 as the container ID and the storage kind fixed, so the caller
// needs no owner.
void TCtItemSystem::QueryMallStorage()
{
    TIsMsgQueryItems msg;
    msg.m_iContainerID = -1;
    msg.m_iContainerKind = kMallStorage;
    _Send(&msg);
}

// The mall storage goes through the map variant of the placement test with fixed dimensions,
// unlike the list variant used for the backpack, containers and banks.
int TCtItemSystem::CanPlaceInMallStorage(int iItemNo, int iColumn, int iRow, int iPage)
{
    return CanPlaceItemInMap(m_MallStorage, 6, 15, 6, iItemNo, kMallStorage, iColumn, iRow, iPage);
}

// The page limit is read from the player on each call, so a backpack that has gained a page is
// judged by its new size at once.
int TCtItemSystem::CanPlaceItem(int iItemNo, int iColumn, int iRow, int iPage)
{
    return CanPlaceItemInList(m_Inventory, _BackpackPages(), iItemNo, kBackpack, iColumn, iRow, iPage);
}

int TCtItemSystem::CanPlaceContainerItem(int iContainerID, int iItemNo, int iColumn, int iRow, int iPage)
{
    // An unknown container answers 0, the same as a place that can't be used. The lookup uses
    // find, so asking about an ID does not create an empty container for it.
    auto it = m_Containers.find(iContainerID);
    if (it == m_Containers.end())
        return 0;
    return CanPlaceItemInList(it->second, kStorePages, iItemNo, kContainer, iColumn, iRow, iPage);
}

int TCtItemSystem::CanPlaceBankItem(int iItemNo, int iColumn, int iRow, int iPage)
{
    return CanPlaceItemInList(m_Bank, kStorePages, iItemNo, kBank, iColumn, iRow, iPage);
}

int TCtItemSystem::CanPlaceAccountBankItem(int iItemNo, int iColumn, int iRow, int iPage)
{
    return CanPlaceItemInList(m_AccountBank, kStorePages, iItemNo, kAccountBank, iColumn, iRow, iPage);
}

void TCtItemSystem::DestroyMallItem(int iItemID, int iCount)
{
    TIsItemRecord record;
    // The item is looked up in the mall storage, not in the backpack, so an ID held just in the
    // backpack returns here without sending.
    if (m_MallStorage.FindItem(iItemID, record) != 0)
        return;
    // As with dropping, the count is limited to the stack first and range-tested second: 30 asked
    // of a stack of 12 sends 12.
    if (iCount > record.m_iCount)
        iCount = record.m_iCount;
    if (!Fits("DestroyMallItem", 0, iCount))
        return;
    TIsMsgDestroyItem msg;
    msg.m_iItemID = iItemID;
    msg.m_iCount = iCount;
    _Send(&msg);
}

// Both items must be in the own inventory. A return of 1 means the request was sent, not that the
// option was mounted; 0 means a failed precondition or a failed send.
int TCtItemSystem::AskMountingOption(int iTargetItemID, int iOptionItemID)
{
    TIsItemRecord target, option;
    if (!_HasOwnPlayer() || m_Inventory.FindItem(iTargetItemID, target) != 0 ||
        m_Inventory.FindItem(iOptionItemID, option) != 0)
        return 0;
    TIsMsgAskMountingOption msg;
    msg.m_iOID = _OwnOID();
    msg.m_iTargetItemID = iTargetItemID;
    // The option is described by the values of its inventory record. Level, limit-break count and
    // enduring are passed as one byte each, so values from 0 to 255 go through unchanged.
    msg.m_OptionList.Set(option.m_iUniqueID, option.m_iItemNo, static_cast<BYTE>(option.m_iOptionLv),
                         option.m_iOptionExp, static_cast<BYTE>(option.m_iLimitBreakCount),
                         static_cast<BYTE>(option.m_iEnduring & 0xFF), 0);
    return _Send(&msg) ? 1 : 0;
}

int TCtItemSystem::AskRemovalOption(int iItemID, int iOptionID)
{
    TIsItemRecord record;
    if (!_HasOwnPlayer() || m_Inventory.FindItem(iItemID, record) != 0)
        return 0;
    // The request goes out only if one of the item's three option places holds this ID, so an
    // outdated choice on the screen ends in 0 here.
    BOOL bHeld = FALSE;
    for (int i = 0; i < 3; ++i)
        if (record.m_OptionList.GetOptionID(i) == iOptionID)
            bHeld = TRUE;
    if (!bHeld)
        return 0;
    TIsMsgAskRemovalOption msg;
    msg.m_iOID = _OwnOID();
    msg.m_iItemID = iItemID;
    msg.m_iOptionID = iOptionID;
    return _Send(&msg) ? 1 : 0;
}

// Checks just that the player exists and holds the item; whether the item qualifies is not tested
// before sending.
int TCtItemSystem::AskLimitBreakOption(int iItemID)
{
    TIsItemRecord record;
    if (!_HasOwnPlayer() || m_Inventory.FindItem(iItemID, record) != 0)
        return 0;
    TIsMsgAskLimitBreakOption msg;
    msg.m_iOID = _OwnOID();
    msg.m_iItemID = iItemID;
    return _Send(&msg) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Replies.

void TCtItemSystem::_OnUseItemResultMsg(GUtMsg* pMsg, GUtMsgSource)
{
    // The cast is unchecked, so this handler must be bound to this message type alone.
    auto* p = static_cast<TIsMsgUseItemResult*>(pMsg);
    const int iResult = p->m_iResult;
    const int iKind = p->m_iUseKind;
    auto say = [&](int iID, const char* pText) { _AddMessage(_GameString(iID, pText), 3); };
    switch (iResult)
    {
    case 0:
        // On success the use kind picks the follow-up: 1 reports a new page, 3 and 4 end the
        // revive, 5 adds the skill slot. Other kinds, 2 among them, finish without a message.
        if (iKind == 1)
            say(1402, "add item inventory page OK!!");
        else if (iKind == 3 || iKind == 4)
            _OnReviveDone();
        else if (iKind == 5)
        {
            // The slot is the player's whether or not the skill screen is up to show it.
            _AddSkillSlot();
            say(1933, "add skill slot OK!!");
        }
        return;
    case 3:
        say(1308, "Your need more space in your back pack");
        return;
    case 13:
        say(1309, "Not enough level!");
        return;
    case 6:
    case 7:
        say(23, "Item not found!");
        return;
    case 17:
        // One result code has two texts, chosen by use kind: kinds 1 and 5 report a limit, kind 2
        // the same map. Other kinds stay silent.
        if (iKind == 1 || iKind == 5)
            say(1403, "item use limit over!!");
        else if (iKind == 2)
            say(1434, "can't use this Item on same map!!");
        return;
    // Result 8 has its own case to keep it out of the default branch, which would show the general
    // failure message.
    case 8:
        return;
    default:
        // Kind 2 gets no message for a result without a case of its own.
        if (iKind != 2)
            say(1310, "Failed to use this item!");
        return;
    }
}

void TCtItemSystem::_OnItemCodeResultMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgItemCodeResult*>(pMsg);
    // The count doubles as the success flag: zero or less means the code failed. Otherwise it is
    // added after the item name, so a count of 3 ends the line with " X 3".
    if (p->m_iCount <= 0)
    {
        _AddMessage(_GameString(1337, "アイテムコード使用失敗!"), 3);
        return;
    }
    GUtString s = _GameString(1338, "アイテムコード取得 ");
    s += p->m_sItemName;
    GUtString sCount;
    sCount.Printf(" X %d", p->m_iCount);
    s += sCount;
    _AddMessage(s, 3);
}

void TCtItemSystem::_OnResultOptionMsg(GUtMsg* pMsg, GUtMsgSource)
{
    _ShowOptionResult(static_cast<TIsMsgResultOption*>(pMsg)->m_iResult);
}

// ---------------------------------------------------------------------------------------------------------
// Rules.

int TCtItemSystem::CheckItemOptions(const TIsItemRecord* pRecord)
{
    if (!pRecord)
        return 0; // no record, no options against it
    // Of the four results, 0 raises no objection, 1 means a market option whose date is still
    // ahead, 2 one whose date has come with the renewal item at hand, and 3 a refusal. A missing
    // player counts as a refusal.
    if (!_HasOwnPlayer())
        return 3;
    const int64_t llNow = _ServerTime();
    const int64_t llMarket = _MarketTime();
    int iResult = 0;
    // The loop is bounded by the record's own count and by the three places, so a count above 3
    // can't read past them.
    for (int i = 0; i < pRecord->m_iOptionCount && i < 3; ++i)
    {
        const TIsItemOption* pOption = pRecord->m_OptionList.At(i);
        if (!pOption || pRecord->m_OptionList.GetOptionID(i) == 0 ||
            pRecord->m_OptionList.GetOptionItemNo(i) == 0)
            continue;
        const TIsItemTableEntry* pRow = _ItemRow(pRecord->m_OptionList.GetOptionItemNo(i));
        // An option whose item has no table row can't be judged, so it refuses the whole item and
        // is not skipped like an empty place.
        if (!pRow)
            return 3;
        if (pRow->m_iLimitationID > 0)
        {
            // With the time at 1000, an expiry of 1500 or of 0 refuses the item. An expiry of 900
            // goes on to the binding and market tests.
            const int64_t llExpire = pRecord->m_OptionList.GetOptionExpireTime(i);
            if (llExpire == 0 || llExpire > llNow)
                return 3;
        }
        if (pRow->m_iBinding == 1)
            return 3;
        if (pRow->m_iMarket == 1)
        {
            // With the time at 1000, a market date of 2000 gives 1; a date of 500 gives 2 if the
            // renewal item is held and 3 if not. Both times are read once before the loop, so
            // several market options in one item agree. The loop still runs on, because a later
            // option may refuse.
            if (llNow < llMarket)
                iResult = 1;
            else
            {
                if (GetItemCount(m_Inventory, kRenewalItemNo) <= 0)
                    return 3;
                iResult = 2;
            }
        }
    }
    return iResult;
}

// Here 0 is the refusal, the reverse of CheckItemOptions, so the two results must not be tested
// alike. 1 and 2 keep the same meaning in both.
int TCtItemSystem::CheckItemRenewal(const TIsItemRecord& record)
{
    if (!_HasOwnPlayer() || record.m_iItemNo == 0)
        return 0;
    const TIsItemTableEntry* pRow = _ItemRow(record.m_iItemNo);
    if (!pRow)
        return 0;
    const int64_t llNow = _ServerTime();
    // A limited item still running is refused: at time 1000 an expiry of 1001 gives 0, while 1000
    // goes on to the date test.
    if (pRow->m_iLimitationID > 0 && record.m_llExpireTime > llNow)
        return 0;
    if (llNow < _MarketTime())
        return 1;
    return GetItemCount(m_Inventory, kRenewalItemNo) > 0 ? 2 : 0;
}
