/*
 * Shows the bought items that wait for the player and lets one be taken out after a yes/no
 * question. Opening the list window empties it and asks the pay bank system for the items; that
 * system then fills, sorts and shows the list through the window's public methods. A row click
 * sends only the entry's serial, and ShowConfirm later looks the same serial up in the list window
 * before asking the player. Both windows reach each other by screen number through the UI system,
 * so a missing system or screen is checked for before use. Page number and row index together pick
 * the entry, and drawing, clicking and hovering must use the same formula.
 */
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtDelete.h"

#include <algorithm>

namespace
{
using TCtUiTrade::Label;
using TCtUiTrade::Picture;

GUiFont TitleFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
}
GUiFont ListFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
}

// Null while there is no game stage, so callers test the result before sending a request.
TCtPayBankSystem* PayBank()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPayBankSystem() : nullptr;
}

using TCtUiStage::UiSystem;

void Lock(TCtUiSystem* pUI, int iScreen, BOOL bOn)
{
    TCtUiStage::LockScreen(pUI, iScreen, bOn);
}
} // namespace

// The left edge comes from kCentringWidth, not from the window's own width: on a screen 1024 wide
// it is (1024 - 764) / 2 = 130, where true centring would give 409.
TCtUiPayBank::TCtUiPayBank(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                           BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kCentringWidth) / 2, (iScreenHeight - TCTUIPAYBANK_UI_HEIGHT) / 2,
                TCTUIPAYBANK_UI_WIDTH, TCTUIPAYBANK_UI_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible,
                pParent, FALSE)
{
    const int L = GetLayerOffset();
    const GUiFont listFont = ListFont();
    const int W = TCTUIPAYBANK_UI_WIDTH, H = TCTUIPAYBANK_UI_HEIGHT;
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, W, 20));

    mBackground = Picture(this, 0, 0, W, H, GUtString("uipbank00"), L + 1);
    mBackground->SetOpaque(0.8f);
    mFrame = Picture(this, 0, 0, W, H, GUtString("uipbank90"), L + 2);
    mTitle = Label(this, 12, 3, 150, 16, GameString(1636, "Convenient Item Warehouse"), GUiText::ALIGN_LEFT,
                   TitleFont(), L + 4);
    mPageText = Label(this, 0, H - 21 - 25, W, 16, GUtString(""), GUiText::ALIGN_CENTER, listFont, L + 3);
    mCloseButton = TCtUiTrade::Key(this, W - 25, 2, 16, 16, "uicmcl00", L + 4);
    TCtUiTrade::PressRows(mCloseButton, 0, 1, 2, 2);
    struct Page
    {
        // A reference to the member pointer, so the loop below stores each new button straight
        // into mFirstPage, mPrevPage and so on.
        GUiTouch*& p;
        double dAt;
        const char* pImage;
        int iTip;
        const char* pTip;
    };
    // dAt is the button's centre as a fraction of the window width. With W = 206 and half a button
    // (8) taken off, the left edges come to 26, 60, 129 and 163 after truncation.
    const Page pages[] = {{mFirstPage, 1.0 / 6, "uiflsg03", 1837, "first page."},
                          {mPrevPage, 1.0 / 3, "uiflsg04", 1838, "prev page."},
                          {mNextPage, 2.0 / 3, "uiflsg05", 1839, "next page."},
                          {mLastPage, 5.0 / 6, "uiflsg06", 1840, "last page."}};
    for (const Page& page : pages)
    {
        page.p = TCtUiTrade::Key(this, static_cast<int>(W * page.dAt - 8), H - 20 - 25, 16, 12, page.pImage, L + 4);
        TCtUiTrade::PressRows(page.p, 0, 1, 1, 2);
    }
    // Rows start at y = 27 and step by 20, so the fifteenth begins at 307 and ends at 323, just
    // above the page text at 329. A change to the row count or spacing has to keep clear of that
    // text and the buttons below it.
    for (int i = 0; i < kRowsPerPage; ++i)
    {
        mRows[i] = Label(this, 12, 27 + TCTUIPAYBANK_UI_ITEM_LIST_SPACE * i, 150, 16, GUtString(""),
                         GUiText::ALIGN_LEFT, listFont, L + 3);
        // The rows are texts, not buttons, yet the click and hover handlers match them by pointer,
        // so they are enabled here.
        mRows[i]->Enable(TRUE, TRUE);
    }
    mFortuneTab = TCtUiTrade::Key(this, 10, 350, 80, 18, "uicashbucl00", L + 2);
    TCtUiTrade::PressRows(mFortuneTab, 0, 1, 2, 2);
    mFortuneLabel = Label(this, 10, 353, 80, 18, GameString(1087, "Fortune"), GUiText::ALIGN_CENTER, listFont, L + 3);
    mMarketTab = TCtUiTrade::Key(this, 110, 350, 80, 18, "uicashbucl00", L + 2);
    TCtUiTrade::PressRows(mMarketTab, 0, 1, 2, 2);
    mMarketLabel = Label(this, 110, 353, 80, 18, GameString(1836, "Market"), GUiText::ALIGN_CENTER, listFont, L + 3);

    Create();
    ResetList();
    // The tips are attached to the page buttons, so this loop can run only after the first one has
    // created them.
    for (const Page& page : pages)
        AddTip(page.p, GameString(page.iTip, page.pTip));
    OnUiClose();
}

TCtUiPayBank::~TCtUiPayBank()
{
    // Tips are removed while the buttons they were registered with still exist; the deletes below
    // clear those pointers.
    for (GUiTouch* p : {mFirstPage, mPrevPage, mNextPage, mLastPage})
        RemoveTip(p);
    GUtDeleteAndClear(mBackground);
    GUtDeleteAndClear(mFrame);
    GUtDeleteAndClear(mTitle);
    GUtDeleteAndClear(mPageText);
    GUtDeleteAndClear(mCloseButton);
    GUtDeleteAndClear(mFirstPage);
    GUtDeleteAndClear(mPrevPage);
    GUtDeleteAndClear(mNextPage);
    GUtDeleteAndClear(mLastPage);
    // Taken by reference so that the array slot itself is cleared, not a copy of the pointer.
    for (GUiText*& p : mRows)
        GUtDeleteAndClear(p);
    GUtDeleteAndClear(mFortuneTab);
    GUtDeleteAndClear(mFortuneLabel);
    GUtDeleteAndClear(mMarketTab);
    GUtDeleteAndClear(mMarketLabel);
}

// ---------------------------------------------------------------------------------------------------------
// The list.

void TCtUiPayBank::ResetList()
{
    mItemList.clear();
    mPage = 0;
    mListReady = FALSE;
}

// Appends without checking for a serial already present and without redrawing; SortEntries and
// ShowPage are separate steps for the caller.
void TCtUiPayBank::AddEntry(TPBIsBankItem entry)
{
    mItemList.push_back(entry);
}

// Erases the first entry with this serial and ignores an unknown one. Page number, page text and
// rows are left alone; OnEntryRemoved brings the page back into range.
void TCtUiPayBank::RemoveEntry(int iEntryId)
{
    auto it = std::find_if(mItemList.begin(), mItemList.end(),
                           [&](const TPBIsBankItem& e) { return e.m_iSerial == iEntryId; });
    if (it != mItemList.end())
        mItemList.erase(it);
}

TPBIsBankItem TCtUiPayBank::FindEntry(int iEntryId) const
{
    for (const TPBIsBankItem& e : mItemList)
        if (e.m_iSerial == iEntryId)
            return e;
    return TPBIsBankItem();
}

// TRUE unlocks paging and refreshes the page text but does not fill the rows, which is ShowPage's
// work. FALSE blanks the rows and the page text and keeps the entries.
void TCtUiPayBank::SetListReady(BOOL bReady)
{
    mListReady = bReady;
    if (bReady)
    {
        _UpdatePageText();
        return;
    }
    for (GUiText* p : mRows)
        p->Text(GUtString(""));
    mPageText->Text(GUtString(""));
}

// Largest order key first. The sort is stable, so equal keys keep the order in which they were
// added: keys 5, 9, 5 become 9, 5, 5 with the earlier 5 still ahead.
void TCtUiPayBank::SortEntries()
{
    std::stable_sort(mItemList.begin(), mItemList.end(),
                     [](const TPBIsBankItem& a, const TPBIsBankItem& b) { return a.m_iOrderKey > b.m_iOrderKey; });
}

unsigned int TCtUiPayBank::LastPage() const
{
    // The empty case is separate because size() is unsigned and 0 - 1 would wrap to a huge page.
    // Otherwise 15 entries give page 0, 16 give page 1 and 31 give page 2.
    return mItemList.empty() ? 0u : static_cast<unsigned int>((mItemList.size() - 1) / kRowsPerPage);
}

void TCtUiPayBank::ShowPage()
{
    // All rows are blanked first, since a short last page would otherwise keep names from the page
    // shown before.
    for (GUiText* p : mRows)
        p->Text(GUtString(""));
    for (int i = 0; i < kRowsPerPage; ++i)
    {
        // Row 3 of page 2 is entry 2 * 15 + 3 = 33. OnLClick and OnMouseIn repeat this sum to find
        // the entry behind a row.
        const size_t uIndex = static_cast<size_t>(mPage) * kRowsPerPage + i;
        if (uIndex >= mItemList.size())
            break;
        const TPBIsBankItem& e = mItemList[uIndex];
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(e.m_iItemID);
        // An item without a table row leaves its line blank but still takes up the line, so the
        // rows after it stay matched to their entries.
        if (!pRow)
            continue;
        GUtString s = pRow->m_sName;
        // The count is shown only for stacks: a count of 3 adds "x3" to the name, a count of 1
        // adds nothing.
        if (e.m_iCount > 1)
            s += GUtString("x") + GUtString(e.m_iCount);
        mRows[i]->Text(s);
    }
}

void TCtUiPayBank::OnEntryRemoved()
{
    // Removing the only entry of the last page leaves mPage past the end: with 16 entries on page
    // 1, one removal makes page 0 the last, and the window moves there.
    const unsigned int uLast = LastPage();
    if (mPage > uLast)
        _GotoPage(uLast);
    // Needed even when the page stays, because the total can shrink: page 0 of 31 entries reads "1
    // / 3" and after one removal "1 / 2".
    _UpdatePageText();
}

// The one place that turns pages. It does nothing before the list is ready, past the last page or
// when the page is already current, so it cannot serve to redraw the same page.
void TCtUiPayBank::_GotoPage(unsigned int uPage)
{
    if (!mListReady || uPage > LastPage() || uPage == mPage)
        return;
    mPage = uPage;
    _UpdatePageText();
    ShowPage();
}

void TCtUiPayBank::_UpdatePageText()
{
    // A list that fits one page hides the text. Pages count from 0 inside and from 1 on screen.
    const unsigned int uLast = LastPage();
    if (uLast == 0)
    {
        mPageText->Visible(FALSE, TRUE);
        return;
    }
    mPageText->Text(GUtString(static_cast<int>(mPage + 1)) + GUtString(" / ") +
                    GUtString(static_cast<int>(uLast + 1)));
    mPageText->Visible(TRUE, TRUE);
}

void TCtUiPayBank::OnOverItemNum()
{
    TCtUiSystem* pUI = UiSystem(m_pUISystem);
    auto* pDialog = pUI ? dynamic_cast<TCtUiCommonDialog*>(pUI->Get(kCommonDialogScreen)) : nullptr;
    if (!pDialog)
        return;
    // Passing this makes the dialog report its answer to this window, where OnOK simply forwards
    // to OnCancel.
    pDialog->ShowDialog(GameString(2093, "Over Item Num"), this, TRUE, FALSE, GUiColor(255, 255, 255));
    Lock(pUI, kCommonDialogScreen, TRUE);
}

void TCtUiPayBank::OnCancel()
{
    Lock(UiSystem(m_pUISystem), kScreenID, FALSE);
}

// ---------------------------------------------------------------------------------------------------------
// Opening, clicks and tips.

void TCtUiPayBank::OnUiOpen()
{
    Visible(TRUE, TRUE);
    // The old entries go before the request is sent, so the reply fills an empty list. Until
    // SetListReady(TRUE) the page buttons have no effect.
    ResetList();
    SetListReady(FALSE);
    mPageText->Text(GUtString(""));
    if (TCtPayBankSystem* pBank = PayBank())
        pBank->RequestItemList();
}

void TCtUiPayBank::OnUiClose()
{
    Visible(FALSE, TRUE);
    TCtUiSystem* pUI = UiSystem(m_pUISystem);
    TCtUiBase* pConfirm = pUI ? pUI->Get(kConfirmScreen) : nullptr;
    if (!pConfirm)
        return;
    // The confirmation was built from an entry of this list, so it must not stay open once the
    // list is dropped.
    if (pConfirm->IsVisible())
        pConfirm->CloseUi();
    CloseAttachedTips();
    ResetList();
}

void TCtUiPayBank::OnControl(int iSteps)
{
    if (IsVisible())
        TCtUiBase::OnControl(iSteps);
}

// Returns 1 for every click, whether or not it hit something.
int TCtUiPayBank::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    TCtUiSystem* pUI = UiSystem(m_pUISystem);
    if (pChild == mCloseButton)
        CloseUi();
    else if (pChild == mFortuneTab || pChild == mMarketTab)
    {
        CloseUi();
        if (TCtUiBase* p = pUI ? pUI->Get(pChild == mFortuneTab ? kFortuneScreen : kMarketScreen) : nullptr)
            p->ShowUi();
    }
    else if (pChild == mFirstPage)
        _GotoPage(0);
    else if (pChild == mPrevPage)
    {
        // mPage is unsigned, so going back from page 0 would wrap to a huge number.
        if (mPage > 0)
            _GotoPage(mPage - 1);
    }
    else if (pChild == mNextPage)
    {
        if (mPage < LastPage())
            _GotoPage(mPage + 1);
    }
    else if (pChild == mLastPage)
        _GotoPage(LastPage());
    else
        for (int i = 0; i < kRowsPerPage; ++i)
            if (pChild == mRows[i])
            {
                const size_t uIndex = static_cast<size_t>(mPage) * kRowsPerPage + i;
                TCtPayBankSystem* pBank = PayBank();
                // Rows below the last entry are ignored. The click only asks for a confirmation;
                // the entry stays in the list.
                if (uIndex < mItemList.size() && pBank)
                    pBank->RequestGetItemConfirm(mItemList[uIndex].m_iSerial);
                break;
            }
    return 1;
}

int TCtUiPayBank::OnMouseIn(const GUiObject* pChild)
{
    for (int i = 0; i < kRowsPerPage; ++i)
    {
        if (!pChild || pChild != mRows[i])
            continue;
        const size_t uIndex = static_cast<size_t>(mPage) * kRowsPerPage + i;
        TCtUiSystem* pUI = UiSystem(m_pUISystem);
        auto* pDoc = pUI ? dynamic_cast<TCtUiItemDoc*>(pUI->Get(kItemDocScreen)) : nullptr;
        if (uIndex < mItemList.size() && pDoc)
        {
            GUiText* v = mRows[i];
            const GUiPoint at = v->GPosition();
            // The list holds no full record for an item, so an empty one is passed along with the
            // item id. The rectangle is the row's global position and size: a row at (142, 57)
            // gives (142, 57, 292, 73).
            pDoc->ShowItemDoc(TIsItemRecord(), mItemList[uIndex].m_iItemID, 0, v,
                              GUiRect(at.X(), at.Y(), at.X() + v->Width(), at.Y() + v->Height()), kScreenID, 0, 0);
        }
        break;
    }
    return 1;
}

int TCtUiPayBank::OnMouseOut(const GUiObject* pChild)
{
    for (GUiText* p : mRows)
        if (pChild && pChild == p)
        {
            TCtUiSystem* pUI = UiSystem(m_pUISystem);
            if (TCtUiBase* pDoc = pUI ? pUI->Get(kItemDocScreen) : nullptr)
                pDoc->CloseUi();
            break;
        }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The confirmation.

TCtUiPayBankConfirm::TCtUiPayBankConfirm(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey,
                                         BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - TCTUIPAYBANKCONFIRM_UI_WIDTH) / 2, (iScreenHeight - TCTUIPAYBANKCONFIRM_UI_HEIGHT) / 2,
                TCTUIPAYBANKCONFIRM_UI_WIDTH, TCTUIPAYBANKCONFIRM_UI_HEIGHT, GUtString(""), colorKey, bUseColorKey,
                bVisible, pParent, FALSE)
{
    const int L = GetLayerOffset();
    const GUiFont listFont = ListFont();
    const int W = TCTUIPAYBANKCONFIRM_UI_WIDTH, H = TCTUIPAYBANKCONFIRM_UI_HEIGHT;
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, W, 20));

    mBackground = Picture(this, 0, 0, W, H, GUtString("uipbankconf00"), L + 1);
    mBackground->SetOpaque(0.8f);
    mFrame = Picture(this, 0, 0, W, H, GUtString("uipbankconf90"), L + 2);
    mTitle =
        Label(this, 12, 3, 150, 16, GameString(1637, "Receives Confirm"), GUiText::ALIGN_LEFT, TitleFont(), L + 4);
    for (int i = 0; i < kLines; ++i)
        mLines[i] = Label(this, 14, 30 + 20 * i, 200, 20, GUtString(""), GUiText::ALIGN_LEFT, listFont, L + 4);
    mYesButton = TCtUiTrade::Key(this, 14, 90, 80, 18, "uicashbucl00", L + 2);
    // The caption is a child of its button, so (0, 2) is relative to the button; the destructor
    // deletes each caption before its button.
    mYesLabel = Label(mYesButton, 0, 2, 80, 18, GameString(1647, "yes"), GUiText::ALIGN_CENTER, listFont, L + 3);
    mNoButton = TCtUiTrade::Key(this, 104, 90, 80, 18, "uicashbucl00", L + 2);
    mNoLabel = Label(mNoButton, 0, 2, 80, 18, GameString(1648, "cancel"), GUiText::ALIGN_CENTER, listFont, L + 3);
    for (GUiTouch* p : {mYesButton, mNoButton})
    {
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    }

    Create();
    mEntryId = 0;
    Visible(FALSE, TRUE);
}

TCtUiPayBankConfirm::~TCtUiPayBankConfirm()
{
    GUtDeleteAndClear(mBackground);
    GUtDeleteAndClear(mFrame);
    GUtDeleteAndClear(mTitle);
    for (GUiText*& p : mLines)
        GUtDeleteAndClear(p);
    GUtDeleteAndClear(mYesLabel);
    GUtDeleteAndClear(mYesButton);
    GUtDeleteAndClear(mNoLabel);
    GUtDeleteAndClear(mNoButton);
}

// Checks the entry against the list window, fills the three lines and then opens the window itself
// through OnUiOpen.
void TCtUiPayBankConfirm::ShowConfirm(int iItemNo, int iEntryId)
{
    mEntryId = iEntryId;
    TCtUiSystem* pUI = UiSystem(m_pUISystem);
    auto* pBank = pUI ? dynamic_cast<TCtUiPayBank*>(pUI->Get(TCtUiPayBank::kScreenID)) : nullptr;
    if (!pBank)
        return;
    // An unknown id yields an all-zero entry, so its item id 0 fails the comparison with a real
    // item number and the window closes.
    const TPBIsBankItem entry = pBank->FindEntry(iEntryId);
    // Only the item the list holds under that id is confirmed.
    if (entry.m_iItemID != iItemNo)
    {
        mEntryId = 0;
        CloseUi();
        return;
    }
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    if (!pRow)
        return;
    // Unlike the list, the count is written even for a single item, as "x1".
    mLines[0]->Text(pRow->m_sName + GUtString("x") + GUtString(entry.m_iCount));
    mLines[1]->Text(GameString(1644, "Will receive this item."));
    mLines[2]->Text(GameString(1645, "Are you sure?"));
    OnUiOpen();
}

void TCtUiPayBankConfirm::OnUiOpen()
{
    TCtUiSystem* pUI = UiSystem(m_pUISystem);
    // The item description opened by hovering over the clicked row may still be up, so it is
    // closed before the question appears.
    if (TCtUiBase* pDoc = pUI ? pUI->Get(kItemDocScreen) : nullptr)
        pDoc->CloseUi();
    Visible(TRUE, TRUE);
    Lock(pUI, kScreenID, TRUE);
}

void TCtUiPayBankConfirm::OnUiClose()
{
    Lock(UiSystem(m_pUISystem), kScreenID, FALSE);
    Visible(FALSE, TRUE);
    mEntryId = 0;
}

void TCtUiPayBankConfirm::OnControl(int iSteps)
{
    if (IsVisible())
        TCtUiBase::OnControl(iSteps);
}

int TCtUiPayBankConfirm::OnLClick(GUiObject* pChild)
{
    if (pChild && pChild == mYesButton)
    {
        // The request goes out before CloseUi because OnUiClose sets mEntryId back to 0.
        if (TCtPayBankSystem* pBank = PayBank())
            pBank->RequestGetItem(mEntryId);
        CloseUi();
    }
    else if (pChild && pChild == mNoButton)
        CloseUi();
    return 1;
}
