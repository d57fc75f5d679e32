/*
 * Keeps the client's copies of the player's item lists in step with the server and passes each
 * change on to the screens that show them. A query result replaces a whole list, while move,
 * update, delete and insert messages edit the inventory record by record. Each handler changes the
 * list and then the item screen, which may be missing; updates, deletes and inserts also send a
 * quest event per item and refresh shortcuts and crafting screens once per message. The
 * constructor hooks the system into the monsters' drop release and the destructor unhooks it, so
 * the system must outlive any use of that hook.
 */
#include "Brookfen/Item/TCtItemSystem.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"
#include "Brookfen/Ui/Craft/TCtUiRefine.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

// One flag for all instances: it stays TRUE until the first region stub connects and the test
// message has been handed to _Send.
BOOL TCtItemSystem::ms_bTestFlag = TRUE;

// The handlers static_cast the message to a concrete type without a check, so the type in an entry
// and the cast in its handler must change together.
GUT_BEGIN_MSG_MAP(TCtItemSystem)
GUT_MSG_MAP_ENTRY(TIsMsgQueryItemsResult, &TCtItemSystem::_OnQueryItemsResultMsg)
GUT_MSG_MAP_ENTRY(TIsMsgMoveItem, &TCtItemSystem::_OnMoveItemsMsg)
GUT_MSG_MAP_ENTRY(TIsMsgUpdateItem, &TCtItemSystem::_OnUpdateItemsMsg)
GUT_MSG_MAP_ENTRY(TIsMsgDeleteItem, &TCtItemSystem::_OnDeleteItemsMsg)
GUT_MSG_MAP_ENTRY(TIsMsgInsertItem, &TCtItemSystem::_OnInsertItemsMsg)
GUT_MSG_MAP_ENTRY(TIsMsgDropItem, &TCtItemSystem::_OnDropItemMsg)
GUT_MSG_MAP_ENTRY(TIsMsgGrabItemResult, &TCtItemSystem::_OnGrabItemResultMsg)
GUT_MSG_MAP_ENTRY(TIsMsgOpenBank, &TCtItemSystem::_OnOpenBankMsg)
GUT_MSG_MAP_ENTRY(TIsMsgUseItemResult, &TCtItemSystem::_OnUseItemResultMsg)
GUT_MSG_MAP_ENTRY(TIsMsgCloseContainer, &TCtItemSystem::_OnCloseContainerMsg)
GUT_MSG_MAP_ENTRY(TIsMsgMonsterDropItem, &TCtItemSystem::_OnMonsterDropItemMsg)
GUT_MSG_MAP_ENTRY(TIsMsgDeleteGroundItem, &TCtItemSystem::_OnDeleteGroundItemMsg)
GUT_MSG_MAP_ENTRY(TIsMsgManipulateItemFail, &TCtItemSystem::_OnManipulateItemFailMsg)
GUT_MSG_MAP_ENTRY(TIsMsgItemCodeResult, &TCtItemSystem::_OnItemCodeResultMsg)
GUT_MSG_MAP_ENTRY(TIsMsgResultOption, &TCtItemSystem::_OnResultOptionMsg)
GUT_MSG_MAP_ENTRY(TIsMsgOpenAccountBankResult, &TCtItemSystem::_OnOpenAccountBankResultMsg)
GUT_END_MSG_MAP()

TCtItemSystem::TCtItemSystem(GDsApp* pApp)
    : TIsItemSystem(pApp), m_iGrabItemID(0), m_GrabTimer(-1.0f), m_iStepCount(0)
{
    GUtSerializableFactory& f = GetMsgFactory();
    f.Register(new GUtSerialFactEntryT<TIsMsgQueryItemsResult>);
    f.Register(new GUtSerialFactEntryT<TIsMsgMoveItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgUpdateItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgDeleteItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgChangeOwner>);
    f.Register(new GUtSerialFactEntryT<TIsMsgInsertItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgDropItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgGrabItemResult>);
    f.Register(new GUtSerialFactEntryT<TIsMsgSplitItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgOpenBank>);
    f.Register(new GUtSerialFactEntryT<TIsMsgUseItemResult>);
    f.Register(new GUtSerialFactEntryT<TIsMsgCloseContainer>);
    f.Register(new GUtSerialFactEntryT<TIsMsgMonsterDropItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgItemCodeResult>);
    f.Register(new GUtSerialFactEntryT<TIsMsgResultOption>);
    f.Register(new GUtSerialFactEntryT<TIsMsgOpenAccountBankResult>);
    f.Register(new GUtSerialFactEntryT<TIsMsgDeleteGroundItem>);
    f.Register(new GUtSerialFactEntryT<TIsMsgManipulateItemFail>);
    m_GrabTimer.SetInterval(3.0f);
    m_GrabTimer.Reset();
    // The callback captures a raw this and is held by TCtMonster outside this object, which is why
    // the destructor has to replace it with null.
    TCtMonster::SetDropRelease([this](int iOID, const float* pfPos) { ReleaseMonsterDrops(iOID, pfPos); });
}

TCtItemSystem::~TCtItemSystem()
{
    // Unhook first, so that no monster can release its drops into a system whose pending list is
    // being torn down.
    TCtMonster::SetDropRelease(nullptr);
    // Items still waiting in the pending list are plain pointers owned by this system, so they are
    // freed by hand.
    for (TCtGroundItem& e : m_Pending)
        delete e.m_pItem;
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

TCtGameStage* TCtItemSystem::_GameStage()
{
    return TCtGameStage::GameStage();
}

// Null when there is no stage, no UI system or no such screen. Callers dynamic_cast the result, so
// a missing screen and one of another type both end as a null pointer.
TCtUiBase* TCtItemSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = _GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtItemSystem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = _GameStage())
        pStage->AddMessage(sText, iKind);
}

GUtString TCtItemSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

// Walks from the app to the client, its connector manager and the current stub. A null at any
// step, or a null message, gives FALSE without sending.
BOOL TCtItemSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pManager = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsStub* pStub = pManager ? pManager->GetCurrentStub() : nullptr;
    return pStub && pMsg ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

// Gives 0 as long as the common data does not exist.
int TCtItemSystem::_OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

// Tells the quest system that the amount or state of an item number has changed. The event is
// addressed to the quest system's own handler id, with the player's object id as first argument
// and the item number as second; without a quest system nothing is sent.
void TCtItemSystem::_SendQuestItemEvent(int iItemNo)
{
    TCtGameStage* pStage = _GameStage();
    Quest::TCtQuestSystem* pQuest = pStage ? pStage->GetQuestSystem() : nullptr;
    if (!pQuest)
        return;
    GUtEvent event(kQuestItemEvent, 1, pQuest->EventHandlerID());
    event.argu0 = static_cast<DWORD>(_OwnOID());
    event.argu1 = static_cast<DWORD>(iItemNo);
    GUtEventSystem::Inst()->SendEvent(&event);
}

// Refreshing the item shortcuts is enough after single changes; bReload also loads the shortcuts
// again, which the query handler asks for after a list was replaced.
void TCtItemSystem::_RefreshShortcuts(BOOL bReload)
{
    if (auto* p = dynamic_cast<TCtUiShortcut*>(_GetScreen(kShortcutScreen)))
    {
        p->RefreshItemShortcuts();
        if (bReload)
            p->LoadShortcuts(1);
    }
}

// Runs once at the end of a message rather than per item, so a message with twenty entries
// rebuilds each shown list once.
void TCtItemSystem::_RefreshAfterChange()
{
    _RefreshShortcuts(FALSE);
    // The crafting screens list inventory items, but only a shown one needs its list again.
    if (auto* p = dynamic_cast<TCtUiRefine*>(_GetScreen(kRefineScreen)))
        if (p->IsVisible())
            p->ResetList();
    if (auto* p = dynamic_cast<TCtUiNpcRepair*>(_GetScreen(kNpcRepairScreen)))
        if (p->IsVisible())
            p->ResetList();
    if (auto* p = dynamic_cast<TCtUiLyric*>(_GetScreen(kLyricScreen)))
        if (p->IsOpened())
            p->RefreshUI();
    if (auto* p = dynamic_cast<TCtUiSynthesis*>(_GetScreen(kSynthesisScreen)))
        if (p->IsVisible())
            p->RefreshList();
}

void TCtItemSystem::_LogError(const char* pTitle, const GUtString& sText)
{
    debug_out.DisplayMsg(1, 1, pTitle, "%s", sText.c_str());
}

TCtUiItem* TCtItemSystem::_ItemScreen()
{
    return dynamic_cast<TCtUiItem*>(_GetScreen(kItemScreen));
}

void TCtItemSystem::_OpenBackpack()
{
    // BackpackOnOffSwitch is a toggle: without the check, a backpack that is already open would be
    // closed.
    if (TCtUiItem* p = _ItemScreen())
        if (!p->IsBackpackOpened())
            p->BackpackOnOffSwitch();
}

// ---------------------------------------------------------------------------------------------------------
// Lists.

BOOL TCtItemSystem::AddGroundItem(TCtItem* pItem)
{
    return pItem ? m_GroundItems.Add(pItem->GetID(), pItem) : FALSE;
}

// Adds up the stack sizes, not the records: two records of the item with counts 20 and 5 give 25.
int TCtItemSystem::GetItemCount(const TIsItemList& list, int iItemNo)
{
    int iSum = 0;
    for (const TIsItemRecord& r : list)
        if (r.m_iItemNo == iItemNo)
            iSum += r.m_iCount;
    return iSum;
}

// The level comes from the item's table row, so all records of one number pass or fail together.
// With stacks of 3 and 4 and a minimum level of 10, a row of level 10 gives 7 and one of level 9
// gives 0. An item without a row counts as 0. The lookup is passed in, so the count itself needs
// no loaded table.
int TCtItemSystem::CountUsableItems(const TIsItemList& list, int iItemNo, int iMinLevel,
                                    const std::function<const TIsItemTableEntry*(int)>& row)
{
    int iSum = 0;
    for (const TIsItemRecord& r : list)
    {
        if (r.m_iItemNo != iItemNo)
            continue;
        const TIsItemTableEntry* pRow = row(iItemNo);
        if (pRow && pRow->m_iItemLV >= iMinLevel)
            iSum += r.m_iCount;
    }
    return iSum;
}

int TCtItemSystem::CountUsableItems(const TIsItemList& list, int iItemNo, int iMinLevel)
{
    return CountUsableItems(list, iItemNo, iMinLevel, [this](int iNo) { return _ItemRow(iNo); });
}

// Searches the inventory only, so an item lying in a bank or container also gives 0, the value for
// not found.
int TCtItemSystem::GetItemNoByID(int iItemID) const
{
    auto it = m_Inventory.Find(iItemID);
    return it == m_Inventory.end() ? 0 : it->m_iItemNo;
}

// Picks the list by container kind and copies the record into out; 0 means found and -1 not found.
// iContainerID matters only for kContainer, since the other kinds have a single list each. Kinds
// without a case here, such as kMallStorage, give -1.
int TCtItemSystem::FindItemInPlace(int iItemID, int iContainerID, int iKind, TIsItemRecord& out)
{
    const TIsItemList* pList = nullptr;
    switch (iKind)
    {
    case kBackpack:
        pList = &m_Inventory;
        break;
    case kBank:
        pList = &m_Bank;
        break;
    case kContainer:
        pList = &GetContainerItems(iContainerID);
        break;
    case kAccountBank:
        pList = &m_AccountBank;
        break;
    default:
        return -1;
    }
    return pList->FindItem(iItemID, out) == 0 ? 0 : -1;
}

// Returns 1 when the table was loaded and 0 when it was not, with a log line either way.
int TCtItemSystem::_LoadAddItemTable(const GUtString& sFile)
{
    GUtString sText("TCtItemSystem::_LoadAddItemTable : Loading Add Item Table [");
    sText += sFile;
    sText += "]...";
    debug_out.DisplayMsg(0, 1, "TCtItemSystem", "%s", sText.c_str());
    if (m_AddItemTable.LoadTable(sFile.c_str(), 0))
    {
        debug_out.DisplayMsg(0, 1, "TCtItemSystem", " ok!\n");
        return 1;
    }
    debug_out.DisplayMsg(1, 1, "ERROR", "TCtItemSystem::_LoadAddItemTable() Couldn't find \"AddItem.tab!\"");
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Connection and console.

void TCtItemSystem::OnStubConnected(GDsStub* pStub)
{
    // Only a region stub triggers the test message, and only while the flag is set; clearing it
    // below keeps later region connections from sending it again.
    if (!pStub || pStub->StubType() != kRegionStub || !ms_bTestFlag)
        return;
    TIsMsgTest msg;
    _Send(&msg);
    ms_bTestFlag = FALSE;
}

// Returns 1 for a command it knows, even when a parameter is missing or the item screen is absent,
// and 0 for any other. Text for the console goes back in sOut.
int TCtItemSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                  GUtString& sOut)
{
    auto is = [&](const char* p) { return sCommand == GUtString(p); };
    if (is("TISTEST"))
    {
        if (iArgc <= 0)
        {
            sOut = "Hello, this is TCtItemSystem TISTEST command!";
            return 1;
        }
        // Each parameter goes on its own line, so "a" and "b" add two lines below the heading.
        sOut = "Hello, this is TCtItemSystem TISTEST with param command!\nYour param is";
        for (int i = 0; i < iArgc; ++i)
        {
            sOut += "\n";
            sOut += pArgs[i];
        }
        return 1;
    }
    if (is("OPENCONTAINER") || is("CLOSECONTAINER"))
    {
        const BOOL bOpen = is("OPENCONTAINER");
        // The usage text must come before pArgs[0] is read, as there is no first parameter to read
        // when iArgc is 0.
        if (iArgc <= 0)
        {
            sOut = SystemText(bOpen ? "使用方式: OPENCONTAINER 容器ID" : "使用方式: CLOSECONTAINER 容器ID");
            return 1;
        }
        if (TCtUiItem* p = _ItemScreen())
            p->OpenContainer(bOpen, pArgs[0].ToInteger());
        return 1;
    }
    if (is("OPENBANK") || is("CLOSEBANK"))
    {
        if (TCtUiItem* p = _ItemScreen())
            p->OpenBank(is("OPENBANK") ? 1 : 0);
        return 1;
    }
    if (is("LOADADDITEMTABLE"))
    {
        _LoadAddItemTable("./data/table/additem");
        return 1;
    }
    return 0;
}

void TCtItemSystem::OnHelpCommand(std::deque<GUtString>& help)
{
    help.push_back(SystemText("<TISTEST> Item System 測試用"));
    help.push_back(SystemText("<OPENBACKPACK> 打開背包"));
    help.push_back(SystemText("<CLOSEBACKPACK> 關閉背包"));
    help.push_back(SystemText("<OPENCONTAINER> 打開容器"));
    help.push_back(SystemText("<CLOSECONTAINER> 關閉容器"));
    help.push_back(SystemText("<OPENBANK> 打開錢莊"));
    help.push_back(SystemText("<CLOSEBANK> 關閉錢莊"));
}

// ---------------------------------------------------------------------------------------------------------
// Inventory messages.

void TCtItemSystem::_OnQueryItemsResultMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgQueryItemsResult*>(pMsg);
    TCtUiItem* pItems = _ItemScreen();
    // The answer is a full snapshot, so the old list is dropped before the entries are copied in.
    // Only the mapped records are kept, not their keys.
    auto refill = [&](TIsItemList& list)
    {
        list.clear();
        for (const auto& entry : p->m_Items)
            list.push_back(entry.second);
    };
    const int iResult = p->m_iResult;
    switch (p->m_iContainerKind)
    {
    case kBackpack:
        if (iResult != 0)
        {
            _AddMessage(_GameString(0, "背包存取失敗!"), 0);
            return;
        }
        refill(m_Inventory);
        if (pItems)
            pItems->RefreshBackpack();
        break;
    case kContainer:
        // A container accepts result 4 as well as 0: its list is refilled and its view refreshed,
        // but the shortcut reload at the end is skipped. Any other result closes the container's
        // view and leaves the stored list as it was.
        if (iResult != 0 && iResult != 4)
        {
            _AddMessage(_GameString(968, "容器存取失敗!"), 0);
            if (pItems)
                pItems->OpenContainer(0, p->m_iContainerID);
            return;
        }
        refill(GetContainerItems(p->m_iContainerID));
        if (pItems)
            pItems->RefreshContainer(p->m_iContainerID);
        break;
    case kBank:
        if (iResult != 0)
        {
            _AddMessage(_GameString(969, "錢莊存取失敗!"), 0);
            return;
        }
        refill(m_Bank);
        if (pItems)
            pItems->RefreshBank();
        break;
    case kMallStorage:
        if (iResult != 0)
        {
            _AddMessage(_GameString(969, "商城存取失敗!"), 0);
            return;
        }
        // The mall storage takes its records through Add, so the refill helper for item lists does
        // not serve here.
        m_MallStorage.clear();
        for (const auto& entry : p->m_Items)
            m_MallStorage.Add(entry.second);
        if (auto* pBox = dynamic_cast<TCtUiTreasureBox*>(_GetScreen(kTreasureBoxScreen)))
            pBox->RefreshItems();
        break;
    case kAccountBank:
        // A failed account bank query is dropped without a notice, unlike the other kinds.
        if (iResult != 0)
            return;
        refill(m_AccountBank);
        if (pItems)
            pItems->RefreshAccountBank();
        break;
    default:
        return;
    }
    // The failures have returned by now, so this test only holds back a container answer with
    // result 4.
    if (iResult == 0)
        _RefreshShortcuts(TRUE);
}

void TCtItemSystem::_OnMoveItemsMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgMoveItem*>(pMsg);
    // The id is looked up in the inventory list alone; an unknown one is logged and the message
    // ignored.
    auto it = m_Inventory.Find(p->m_iItemID);
    if (it == m_Inventory.end())
    {
        GUtString s;
        s.Printf("can't find item id %d", p->m_iItemID);
        _LogError("TCtItemSystem::_OnMoveItemsMsg", s);
        return;
    }
    // The old slot has to be saved before the record is overwritten, because the screen needs both
    // the old and the new position to move the slot.
    const int iOldColumn = it->m_iColumn, iOldRow = it->m_iRow, iOldPage = it->m_iPage;
    it->m_iLocation = p->m_iContainerKind;
    it->m_iColumn = p->m_iColumn;
    it->m_iRow = p->m_iRow;
    it->m_iPage = p->m_iPage;
    if (TCtUiItem* pItems = _ItemScreen())
        pItems->MoveBackpackSlot(iOldColumn, iOldRow, iOldPage, p->m_iColumn, p->m_iRow, p->m_iPage);
}

void TCtItemSystem::_OnUpdateItemsMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgUpdateItem*>(pMsg);
    TCtUiItem* pItems = _ItemScreen();
    for (const TIsItemUpdateEntry& u : p->m_vEntries)
    {
        auto it = m_Inventory.Find(u.iItemID);
        // An unknown id is logged and skipped, so the remaining entries of the same message still
        // take effect.
        if (it == m_Inventory.end())
        {
            GUtString s;
            s.Printf("can't find Item %d", u.iItemID);
            _LogError("TCtItemSystem::_OnUpdateItemsMsg", s);
            continue;
        }
        // Only the changeable values are copied; the record keeps its id, item number and slot,
        // which the screen update below relies on. The entry's iSlotNum goes into the record's
        // m_iOptionCount.
        it->m_iEnduring = u.iEnduring;
        it->m_iUsableCount = u.iUsableCount;
        it->m_iCount = u.iCount;
        it->m_iRefine = u.iRefine;
        it->m_iOptionCount = u.iSlotNum;
        it->m_iOptionLv = u.iOptionLv;
        it->m_iOptionExp = u.iOptionExp;
        it->m_iLimitBreakCount = u.iLimitBreakCount;
        it->m_OptionList = u.OptionList;
        it->m_RandValue = u.RandValue;
        if (pItems)
            pItems->UpdateBackpackSlot(*it);
        _SendQuestItemEvent(it->m_iItemNo);
    }
    _RefreshAfterChange();
}

void TCtItemSystem::_OnDeleteItemsMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgDeleteItem*>(pMsg);
    if (m_Inventory.empty())
        return;
    TCtUiItem* pItems = _ItemScreen();
    for (int iID : p->m_vItemIDs)
    {
        auto it = m_Inventory.Find(iID);
        // Ids the inventory does not hold are skipped without a log line.
        if (it == m_Inventory.end())
            continue;
        // The slot is found by the record's position, so it has to be removed before the record is
        // erased.
        if (pItems)
            pItems->RemoveBackpackSlot(it->m_iColumn, it->m_iRow, it->m_iPage);
        // Erasing ends the life of the record behind the iterator, so the number is copied first.
        // The quest event follows the erase, and an item count taken from then on no longer
        // includes the record.
        const int iItemNo = it->m_iItemNo;
        m_Inventory.erase(it);
        _SendQuestItemEvent(iItemNo);
    }
    _RefreshAfterChange();
}

void TCtItemSystem::_OnInsertItemsMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgInsertItem*>(pMsg);
    TCtUiItem* pItems = _ItemScreen();
    for (const TIsItemRecord& r : p->m_vItems)
    {
        // The message's records are const, so a copy takes the player's own object id as owner
        // before it is stored and shown. Records are appended without a search for an equal id.
        TIsItemRecord record(r);
        record.m_iOwnerOID = _OwnOID();
        m_Inventory.push_back(record);
        if (pItems)
            pItems->AddBackpackSlot(record);
        _SendQuestItemEvent(record.m_iItemNo);
    }
    _RefreshAfterChange();
}

void TCtItemSystem::_OnOpenBankMsg(GUtMsg*, GUtMsgSource)
{
    if (TCtUiItem* p = _ItemScreen())
    {
        // The two banks take turns on the item screen: each open message closes the other bank
        // before showing its own, and then makes sure the backpack is open beside it.
        p->OpenAccountBank(0);
        p->OpenBank(1);
    }
    _OpenBackpack();
}

void TCtItemSystem::_OnOpenAccountBankResultMsg(GUtMsg*, GUtMsgSource)
{
    if (TCtUiItem* p = _ItemScreen())
    {
        p->OpenBank(0);
        p->OpenAccountBank(1);
    }
    _OpenBackpack();
}

void TCtItemSystem::_OnCloseContainerMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgCloseContainer*>(pMsg);
    // Closes only the view; the container's stored list is left alone.
    if (TCtUiItem* pItems = _ItemScreen())
        pItems->OpenContainer(0, p->m_iContainerID);
}

void TCtItemSystem::_OnManipulateItemFailMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TIsMsgManipulateItemFail*>(pMsg);
    TIsItemRecord record;
    // The slot's position comes from the client's own record, so an item that is not in the named
    // place leaves nothing to show and the message is dropped.
    if (FindItemInPlace(p->m_iItemID, p->m_iOwnerID, p->m_iContainerKind, record) != 0)
        return;
    if (TCtUiItem* pItems = _ItemScreen())
        pItems->ShowItemSlot(record.m_iColumn, record.m_iRow, record.m_iPage, record.m_iOwnerOID,
                                record.m_iLocation, p->m_iOtherOwnerID, p->m_iOtherContainerKind);
}
