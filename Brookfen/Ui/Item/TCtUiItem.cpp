/*
 * Manages the item windows: the player's backpack, containers and the two banks. Each window is a
 * TCtUiPage found in m_Pages by its pair of owner ID and locus; this screen has no size of its own
 * and only creates, shows and informs them. The open calls take the item list from the item
 * system, find or create the page and restore its saved place; later changes come in through the
 * Refresh, Notify and slot methods. Registered pages are deleted through the UI system, after
 * their entry has left m_Pages. A close asked for by QueuePageClose waits for the next OnControl.
 */
#include "Brookfen/Ui/Item/TCtUiItem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
const GUiColor kColorKey(255, 0, 255);
// The configuration keys go by kind of window, so all containers share one saved place.
const char* const kBackpackKey = "UI_BACKPACK";
const char* const kContainerKey = "UI_CONTAINER";
const char* const kBankKey = "UI_BANK";
const char* const kAccountBankKey = "UI_ACCOUNT_BANK";
// Each kind of window passes its own name to LockControl, while all containers share one; that is
// why only OpenContainer checks for other open pages.
const char* const kContainerLock = "OPENCONTAINER";
const char* const kBankLock = "OPENBANK";
const char* const kAccountBankLock = "OPENACCOUNTBANK";
} // namespace

TCtUiItem::TCtUiItem(GUiView* pParent)
    : TCtUiBase(0, 280, 0, 0, GUtString(""), kColorKey, FALSE, FALSE, pParent, TRUE)
{
}

TCtUiItem::~TCtUiItem()
{
    DeleteAllPages();
}

// ---------------------------------------------------------------------------------------------------------
// What the windows reach.

TCtItemSystem* TCtUiItem::_ItemSystem()
{
    // Null without a game stage, as with the four getters below; callers check before use.
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetItemSystem() : nullptr;
}

TCtPlayerSystem* TCtUiItem::_PlayerSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetPlayerSystem() : nullptr;
}

TCtTradeSystem* TCtUiItem::_TradeSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetTradeSystem() : nullptr;
}

TCt3DControl* TCtUiItem::_3DControl()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->Get3DControl() : nullptr;
}

TCtHouseSystem* TCtUiItem::_HouseSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetHouseSystem() : nullptr;
}

int TCtUiItem::_OwnID()
{
    // 0 without the common data; the player's own pages are then looked up under owner 0.
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

void TCtUiItem::_AddMessage(const GUtString& sText, int iColour)
{
    if (TCtGameUiSystem* pUi = _GameUi())
        pUi->AddMessage(sText, iColour);
}

GUtString TCtUiItem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

TCtGameUiSystem* TCtUiItem::_GameUi() const
{
    return dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
}

TCtUiBase* TCtUiItem::_Screen(int iID) const
{
    return m_pUISystem ? m_pUISystem->Get(iID) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Pages.

TCtUiPage* TCtUiItem::FindPage(int iOwnerID, int iLocus) const
{
    for (const PageEntry& e : m_Pages)
        if (e.iOwnerID == iOwnerID && e.iLocus == iLocus)
            return e.pPage;
    return nullptr;
}

// The pair of owner and locus is unique in m_Pages: an existing page is returned as it is, and the
// other arguments, pList included, are ignored. A null result means no UI system, no memory or no
// free screen slot.
TCtUiPage* TCtUiItem::CreatePage(int iRows, int iColumns, int iOwnerID, int iLocus, TIsItemList* pList)
{
    if (TCtUiPage* p = FindPage(iOwnerID, iLocus))
        return p;
    if (!m_pUISystem)
        return nullptr;
    auto* pPage = new (std::nothrow)
        TCtUiPage(0, 280, iRows, iColumns, iOwnerID, iLocus, FALSE, pList, ParentView() ? ParentView() : m_pUISystem);
    if (!pPage)
        return nullptr;
    // A full screen table cannot hold the page: it is not kept.
    if (!m_pUISystem->AddUI(pPage))
    {
        debug_out.DisplayMsg(1, 1, "TCtUiItem", "CreatePage: no free screen slot for locus %d", iLocus);
        // AddUI refused the page, so it is deleted here directly; once taken, it must go through
        // m_pUISystem->Delete.
        delete pPage;
        return nullptr;
    }
    m_Pages.push_back({iOwnerID, iLocus, pPage});
    return pPage;
}

void TCtUiItem::DeleteAllPages()
{
    std::vector<PageEntry> pages;
    // Both lists are emptied before the first Delete, so a page that calls back while it goes
    // finds no entry, and the copy being looped over stays unchanged.
    pages.swap(m_Pages);
    // A stale pointer left here could match a later page made at the same address.
    m_PendingClose.clear();
    for (const PageEntry& e : pages)
        if (m_pUISystem)
            m_pUISystem->Delete(e.pPage);
}

// Accepts only pages still in m_Pages, and each at most once until the queue is worked off in
// OnControl.
void TCtUiItem::QueuePageClose(TCtUiPage* pPage)
{
    for (const PageEntry& e : m_Pages)
        if (e.pPage == pPage)
        {
            for (TCtUiPage* p : m_PendingClose)
                if (p == pPage)
                    return;
            m_PendingClose.push_back(pPage);
            return;
        }
}

void TCtUiItem::UnqueuePageClose(TCtUiPage* pPage)
{
    for (auto it = m_PendingClose.begin(); it != m_PendingClose.end();)
        it = *it == pPage ? m_PendingClose.erase(it) : std::next(it);
}

void TCtUiItem::OnControl(int)
{
    std::vector<TCtUiPage*> pending;
    // Pages queued while these are deleted wait for the next update.
    pending.swap(m_PendingClose);
    for (TCtUiPage* pPage : pending)
    {
        // Looked up again, since a page may already have gone through an earlier Delete in this
        // loop. The entry goes before the page, and the break is needed because erase has
        // invalidated the iterator.
        for (auto it = m_Pages.begin(); it != m_Pages.end(); ++it)
            if (it->pPage == pPage)
            {
                m_Pages.erase(it);
                if (m_pUISystem)
                    m_pUISystem->Delete(pPage);
                break;
            }
    }
}

// Hiding this screen destroys its pages; showing it again creates none, so they come back only
// through the open calls.
void TCtUiItem::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (!bVisible)
        DeleteAllPages();
    GUiWindow::Visible(bVisible, bRecursive);
}

void TCtUiItem::ResetUI()
{
    DeleteAllPages();
    // Left at 1, the flag would make the next BackpackOnOffSwitch a close.
    m_bBackpackOpened = 0;
}

void TCtUiItem::OnOK()
{
    if (TCtItemSystem* p = _ItemSystem())
        p->OnBindingItemAnswer(1);
}

void TCtUiItem::OnCancel()
{
    if (TCtItemSystem* p = _ItemSystem())
        p->OnBindingItemAnswer(0);
}

int TCtUiItem::ContainsItem(const GUiView* pView) const
{
    for (const PageEntry& e : m_Pages)
        if (pView && static_cast<const GUiView*>(e.pPage) == pView)
            return 1;
    return 0;
}

namespace
{
// Compares pointers without touching pScreen, so a null or foreign screen simply gives FALSE.
BOOL IsPageOf(const std::vector<TCtUiItem::PageEntry>& pages, const TCtUiBase* pScreen, int iLocus)
{
    for (const TCtUiItem::PageEntry& e : pages)
        if (pScreen && e.pPage == pScreen && e.iLocus == iLocus)
            return TRUE;
    return FALSE;
}
} // namespace

BOOL TCtUiItem::IsBackpackPage(const TCtUiBase* pScreen) const
{
    return IsPageOf(m_Pages, pScreen, kBackpack);
}

BOOL TCtUiItem::IsContainerPage(const TCtUiBase* pScreen) const
{
    return IsPageOf(m_Pages, pScreen, kContainer);
}

BOOL TCtUiItem::IsBankPage(const TCtUiBase* pScreen) const
{
    return IsPageOf(m_Pages, pScreen, kBank);
}

BOOL TCtUiItem::IsAccountBankPage(const TCtUiBase* pScreen) const
{
    return IsPageOf(m_Pages, pScreen, kAccountBank);
}

// Counts visible pages only, as the page of a closed container is hidden but stays in m_Pages. A
// null pExcept leaves none out. With containers 7 and 8 open, closing 7 finds 8 and keeps the
// lock; closing 8 then releases it.
bool TCtUiItem::_OtherOpenPage(int iLocus, const TCtUiPage* pExcept) const
{
    for (const PageEntry& e : m_Pages)
        if (e.iLocus == iLocus && e.pPage != pExcept && e.pPage->IsVisible())
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing.

void TCtUiItem::_RestorePosition(TCtUiPage* pPage, const char* pKey)
{
    if (!g_pCommonData)
        return;
    // The user's own value comes second and so wins.
    for (GUtConfiguration* pCfg : {&g_pCommonData->m_DefaultUserConfig, &g_pCommonData->m_UserConfig})
    {
        // When neither configuration has the key, the page stays where it is.
        int iX = 0, iY = 0, iAnchor = 0;
        if (g_pCommonData->GetWindowPosition(pCfg, GUtString(pKey), iX, iY, iAnchor))
            pPage->MoveToCorrectPos(iX, iY, iAnchor);
    }
}

void TCtUiItem::_SavePosition(TCtUiPage* pPage, const char* pKey)
{
    if (TCtGameUiSystem* pUi = _GameUi())
        pUi->SaveUIPosition_Config(FALSE, GUtString(pKey), pPage->Width(), pPage->Height(), pPage->LX(),
                                   pPage->LY());
}

void TCtUiItem::_SendQuery(int iOwnerID, int iLocus)
{
    if (TCtItemSystem* p = _ItemSystem())
        p->QueryItems(iOwnerID, iLocus);
}

int TCtUiItem::BackpackOnOffSwitch()
{
    // While the NPC trade is selling, the switch is refused and the backpack stays as it is, open
    // or closed.
    auto* pTrade = dynamic_cast<TCtUiTradeNPC*>(_Screen(kTradeNpcScreen));
    if (pTrade && pTrade->IsSelling())
        return 0;
    TCtItemSystem* pItems = _ItemSystem();
    TCtUiPage* pPage = FindPage(_OwnID(), kBackpack);
    if (!pPage && pItems)
        pPage = CreatePage(kRows, kColumns, _OwnID(), kBackpack, &pItems->GetInventory());
    // Toggled before the page check and toggled back on failure: 0 becomes 1, then 0 again when no
    // page could be made.
    m_bBackpackOpened = m_bBackpackOpened ? 0 : 1;
    if (!pPage)
    {
        // The flag keeps telling whether a window is open.
        m_bBackpackOpened = m_bBackpackOpened ? 0 : 1;
        _AddMessage(_GameString(803, "Can't open backpack!"), 0);
        return 0;
    }
    if (m_bBackpackOpened)
    {
        _RestorePosition(pPage, kBackpackKey);
        pPage->WindowMovable(TRUE);
        pPage->RefreshCurrentTab();
    }
    else
        _SavePosition(pPage, kBackpackKey);
    // Closing only hides the page, so the next opening finds it again and needs no new one.
    pPage->Visible(m_bBackpackOpened, FALSE);
    return 1;
}

int TCtUiItem::OpenContainer(int bOpen, int iContainerID)
{
    TCtItemSystem* pItems = _ItemSystem();
    TIsItemList* pList = pItems ? &pItems->GetContainerItems(iContainerID) : nullptr;
    // Emptied on closing as well as on opening; an opening then asks for the contents afresh
    // through _SendQuery.
    if (pList)
        pList->clear();
    TCtUiPage* pPage = FindPage(iContainerID, kContainer);
    TCt3DControl* pControl = _3DControl();
    if (!bOpen && !pPage)
    {
        // Nothing was open: no page is made and no saved place is overwritten; the use still ends.
        if (TCtHouseSystem* pHouses = _HouseSystem())
            pHouses->AskItemUseFinish();
        if (pControl && !_OtherOpenPage(kContainer, nullptr))
            pControl->LockControl(1, kContainerLock, 1);
        return 1;
    }
    if (!pPage && pList)
        pPage = CreatePage(kRows, kColumns, iContainerID, kContainer, pList);
    if (!pPage)
    {
        _AddMessage(_GameString(804, "Can't open Container!"), 0);
        return 0;
    }
    pPage->Visible(bOpen, TRUE);
    pPage->WindowMovable(TRUE);
    if (bOpen)
    {
        // An opening that failed has returned above, so no query goes out and no lock is taken for
        // a window that does not exist.
        _SendQuery(iContainerID, kContainer);
        if (pControl)
            pControl->LockControl(0, kContainerLock, 1);
        _RestorePosition(pPage, kContainerKey);
        pPage->WindowMovable(TRUE);
    }
    else
    {
        if (TCtHouseSystem* pHouses = _HouseSystem())
            pHouses->AskItemUseFinish();
        // The world stays locked while another container window is open.
        if (pControl && !_OtherOpenPage(kContainer, pPage))
            pControl->LockControl(1, kContainerLock, 1);
        _SavePosition(pPage, kContainerKey);
    }
    return 1;
}

int TCtUiItem::OpenBank(int bOpen)
{
    return _OpenOwnStore(bOpen, kBank);
}

int TCtUiItem::OpenAccountBank(int bOpen)
{
    return _OpenOwnStore(bOpen, kAccountBank);
}

int TCtUiItem::_OpenOwnStore(int bOpen, int iLocus)
{
    // Any locus other than kBank is treated as the account bank, so only these two may be passed.
    const bool bBank = iLocus == kBank;
    const char* pLock = bBank ? kBankLock : kAccountBankLock;
    const char* pKey = bBank ? kBankKey : kAccountBankKey;
    TCtItemSystem* pItems = _ItemSystem();
    TIsItemList* pList = pItems ? (bBank ? &pItems->GetBank() : &pItems->GetAccountBank()) : nullptr;
    if (pList)
        pList->clear();
    TCtUiPage* pPage = FindPage(_OwnID(), iLocus);
    TCt3DControl* pControl = _3DControl();
    if (!bOpen && !pPage)
    {
        // Nothing was open: the saved place stays.
        if (pControl)
            pControl->LockControl(1, pLock, 1);
        return 1;
    }
    if (!pPage && pList)
        pPage = CreatePage(kRows, kColumns, _OwnID(), iLocus, pList);
    if (!pPage)
    {
        _AddMessage(_GameString(805, "Can't open Bank!"), 0);
        return 0;
    }
    if (bOpen)
    {
        _SendQuery(_OwnID(), iLocus);
        if (pControl)
            pControl->LockControl(0, pLock, 1);
        _RestorePosition(pPage, pKey);
        pPage->WindowMovable(TRUE);
    }
    else
    {
        if (pControl)
            pControl->LockControl(1, pLock, 1);
        _SavePosition(pPage, pKey);
    }
    // Comes last, so an opening page appears at its restored place and a closing one has its place
    // saved before it hides.
    pPage->Visible(bOpen, TRUE);
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// What the item system tells the windows.

void TCtUiItem::_RefreshPage(TCtUiPage* pPage)
{
    if (!pPage)
        return;
    pPage->RefreshTab(-1);
    pPage->LayerTop();
}

void TCtUiItem::RefreshBackpack()
{
    _RefreshPage(FindPage(_OwnID(), kBackpack));
}

void TCtUiItem::RefreshContainer(int iContainerID)
{
    _RefreshPage(FindPage(iContainerID, kContainer));
}

void TCtUiItem::RefreshBank()
{
    _RefreshPage(FindPage(_OwnID(), kBank));
}

void TCtUiItem::RefreshAccountBank()
{
    _RefreshPage(FindPage(_OwnID(), kAccountBank));
}

void TCtUiItem::NotifyBackpackChanged(int bChanged)
{
    if (TCtUiPage* p = FindPage(_OwnID(), kBackpack))
        p->OnItemsChanged(bChanged);
}

void TCtUiItem::NotifyContainerChanged(int iContainerID, int bChanged)
{
    if (TCtUiPage* p = FindPage(iContainerID, kContainer))
        p->OnItemsChanged(bChanged);
}

void TCtUiItem::NotifyBankChanged(int bChanged)
{
    if (TCtUiPage* p = FindPage(_OwnID(), kBank))
        p->OnItemsChanged(bChanged);
}

void TCtUiItem::NotifyAccountBankChanged(int bChanged)
{
    if (TCtUiPage* p = FindPage(_OwnID(), kAccountBank))
        p->OnItemsChanged(bChanged);
}

void TCtUiItem::NotifyChanged(int iLocus, int iOwnerID, int bChanged)
{
    switch (iLocus)
    {
    // iOwnerID counts for containers only; the other three kinds go to the player's own page.
    case kBackpack:
        NotifyBackpackChanged(bChanged);
        break;
    case kContainer:
        NotifyContainerChanged(iOwnerID, bChanged);
        break;
    case kBank:
        NotifyBankChanged(bChanged);
        break;
    case kAccountBank:
        NotifyAccountBankChanged(bChanged);
        break;
    default:
        // Loci without a window come from the server too (the mall storage): nothing to tell.
        debug_out.DisplayMsg(1, 1, "TCtUiItem", "NotifyChanged: no window for locus %d", iLocus);
        break;
    }
}

// Shared by adding and updating; pChange is the page method to run. Returns -1 without a backpack
// page, 1 when the record lies on a tab that is not shown, otherwise the page's own result.
int TCtUiItem::_ChangeBackpackSlot(const TIsItemRecord& record, int (TCtUiPage::*pChange)(const TIsItemRecord&))
{
    TCtUiPage* p = FindPage(_OwnID(), kBackpack);
    if (!p)
        return -1;
    // Stands before the tab check, so a change on a hidden tab is reported too.
    NotifyBackpackChanged(1);
    if (record.m_iPage != p->GetCurrentTab())
        return 1;
    const int iResult = (p->*pChange)(record);
    p->RefreshCurrentTab();
    return iResult;
}

int TCtUiItem::AddBackpackSlot(const TIsItemRecord& record)
{
    return _ChangeBackpackSlot(record, &TCtUiPage::AddSlot);
}

int TCtUiItem::UpdateBackpackSlot(const TIsItemRecord& record)
{
    return _ChangeBackpackSlot(record, &TCtUiPage::UpdateSlot);
}

int TCtUiItem::RemoveBackpackSlot(int iX, int iY, int iPage)
{
    TCtUiPage* p = FindPage(_OwnID(), kBackpack);
    if (!p)
        return -1;
    if (iPage != p->GetCurrentTab())
        return 1;
    return p->RemoveSlot(iX, iY);
}

int TCtUiItem::MoveBackpackSlot(int iOldX, int iOldY, int iOldPage, int iX, int iY, int iPage)
{
    TCtUiPage* p = FindPage(_OwnID(), kBackpack);
    if (!p)
        return -1;
    NotifyBackpackChanged(1);
    if (iPage != p->GetCurrentTab())
        return 1;
    // Within one tab the slot itself moves. From tab 0 to a shown tab 2 the page has no slot to
    // move, so the whole page is refreshed instead.
    if (iOldPage == iPage)
        return p->MoveSlot(iOldX, iOldY, iX, iY, TRUE);
    RefreshBackpack();
    return 1;
}

void TCtUiItem::ShowItemSlot(int iX, int iY, int iPage, int iOwnerID, int iLocus, int iOtherOwnerID,
                             int iOtherLocus)
{
    if (TCtUiPage* p = FindPage(iOwnerID, iLocus))
    {
        NotifyChanged(iLocus, iOwnerID, 1);
        if (iPage == p->GetCurrentTab())
            p->ShowSlot(iX, iY);
    }
    // The second place is told only when it differs, so a move inside one window is reported once.
    // It is told even when the first has no page.
    if (iOtherOwnerID != iOwnerID || iOtherLocus != iLocus)
        NotifyChanged(iOtherLocus, iOtherOwnerID, 1);
}

void TCtUiItem::SetCoolDown(float fGroup, float fElapsed, float fTotal)
{
    if (TCtUiPage* p = FindPage(_OwnID(), kBackpack))
        p->SetCoolDown(fGroup, fElapsed, fTotal);
}

// ---------------------------------------------------------------------------------------------------------
// Item slots.

int TCtUiItemSlot::GetGridWidth() const
{
    // pView must be set. The division drops any rest: a view two and a half grid sizes wide counts
    // as 2.
    GUT_ASSERT(pView != 0);
    return pView->Width() / TCTUIITEM_GRID_SIZE;
}

int TCtUiItemSlot::GetGridHeight() const
{
    GUT_ASSERT(pView != 0);
    return pView->Height() / TCTUIITEM_GRID_SIZE;
}

void TCtUiItemSlot::SetBroken(int bBroken)
{
    // Only the low byte counts: 256 becomes 0 and so means not broken, while -1 becomes 255 and
    // means broken.
    const uint8_t bt = static_cast<uint8_t>(bBroken & 0xFF);
    if (bt == btBroken)
        return;
    btBroken = bt;
    if (pMask)
        pMask->SetImage(bt ? "uiitemmaskbk1" : "uiitemmaskbk", 0, 0);
}

TCtUiItemSlotList::iterator FindItemSlot(TCtUiItemSlotList& list, int iX, int iY)
{
    // Cast to the slots' own type, so 259 finds column 3 and -1 becomes 255. The first match wins;
    // the caller must compare the result with end() before using it.
    const uint8_t x = static_cast<uint8_t>(iX), y = static_cast<uint8_t>(iY);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->btGridX == x && it->btGridY == y)
            return it;
    return list.end();
}

TCtUiItemSlotList::iterator FindItemSlot(TCtUiItemSlotList& list, const GUiObject* pView)
{
    // Without this check a null view would match a slot whose pView is null.
    if (!pView)
        return list.end();
    return std::find_if(list.begin(), list.end(), [pView](const TCtUiItemSlot& s) { return s.pView == pView; });
}
