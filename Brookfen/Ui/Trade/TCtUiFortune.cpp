/*
 * Runs a prize draw: the player picks a kind on a tab, sees its prizes and the item it needs, then
 * clicks a box to send a challenge to the fortune system. From that click until the prize is
 * revealed, clicks are ignored. ShowPrize starts the opening sequence, and OnControl advances it
 * one frame per call through moving, smoke, growing and reveal. The sequence alters the boxes
 * themselves, so ResetBoxes must rebuild them before another draw. Kinds and prizes are read from
 * the stage's fortune system whenever needed, and methods cope with its absence.
 */
#include "Brookfen/Ui/Trade/TCtUiFortune.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtDelete.h"

#include <cstdlib>
#include <map>

namespace
{
const size_t kLineBytes = 256;
const int kGrid = TCtUiFortune::FORTUNE_ITEM_ICON_GRID;

GUiFont TitleFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
}
GUiFont TextFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, TRUE);
}
GUiFont CountFont()
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, TRUE, FALSE);
}

using TCtUiTrade::Label;
using TCtUiTrade::Picture;

// Callers pass 0, 1, 2 for a live button, or 2, 2, 2 for a locked one, which then looks the same
// in each state.
void Rows(GUiTouch* p, int iIdle, int iMouseIn, int iMouseInCheck)
{
    TCtUiTrade::PressRows(p, iIdle, iMouseIn, iMouseInCheck, 2);
}

GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iOffset)
{
    GUiTouch* p = TCtUiTrade::Key(pParent, x, y, w, h, pImage, iOffset);
    Rows(p, 0, 1, 2);
    return p;
}

GUtString BoxImage(int i)
{
    // Box 0 uses "trjbox00" and box 1 "trjbox01"; the opened box later switches to "trjbox0a".
    return GUtString("trjbox0") + GUtString(i);
}

// The sprite's place in its parent once it has one.
void Position(GUiView* p, int& x, int& y)
{
    x = p->LX();
    y = p->LY();
    if (p->IsCreated())
        p->GetPosition(&x, &y);
}

// One move toward the target: a pixel when within three, else four.
int Approach(int iFrom, int iTo)
{
    const int d = iTo - iFrom;
    if (d == 0)
        return iFrom;
    // Four is used only when at least four pixels remain, so the target is never overshot. A
    // distance of 10 is covered as 4, 4, 1, 1, and _MoveStep can wait for exact equality.
    const int iStep = std::abs(d) <= 3 ? 1 : 4;
    return iFrom + (d > 0 ? iStep : -iStep);
}

} // namespace

// Builds the fixed parts centred on the screen and leaves them hidden until OnUiOpen. The kind
// tabs are not made here, because RefreshKindTabs creates them once the kinds are known.
TCtUiFortune::TCtUiFortune(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                           BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_FORTUNE_WIDTH) / 2, (iScreenHeight - UI_FORTUNE_HEIGHT) / 2, UI_FORTUNE_WIDTH,
                UI_FORTUNE_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent, FALSE)
{
    // Children are stacked by offsets from this base: the back at +1, the front at +2, and a
    // button's text one above its button, such as +5 over +4. A new child needs an offset above
    // whatever it must cover.
    const int L = GetLayerOffset();
    const GUiFont textFont = TextFont();
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    CanBeCloseByESC(true);

    mLayerBack = Picture(this, 0, 0, UI_FORTUNE_WIDTH, UI_FORTUNE_HEIGHT, GUtString("uitama_layer_01"), L + 1);
    mLayerBack->SetOpaque(0.8f);
    mLayerFront = Picture(this, 0, 0, UI_FORTUNE_WIDTH, UI_FORTUNE_HEIGHT, GUtString("uitama_layer_00"), L + 2);
    mTitle = Label(this, 20, 5, UI_FORTUNE_WIDTH, 16, GameString(1673, "lucky tamatebako"), GUiText::ALIGN_LEFT,
                  TitleFont(), L + 4);
    mCloseButton = Button(this, Width() - 25 - 8, 2, 16, 16, "uicmcl00", L + 2);
    mKindName = Label(this, 15, 64, 327, 16, GUtString(""), GUiText::ALIGN_CENTER, textFont, L + 3);
    for (int i = 0; i < kBoxes; ++i)
        mSelectBox[i] = _MakeBox(i);
    for (int i = 0; i < kPrizeRows; ++i)
    {
        mRankText[i] = Label(this, 360, 85 + 25 * i, 140, 16, GUtString(""), GUiText::ALIGN_LEFT, textFont, L + 3);
        // An imageless view covering the same rectangle as the text, one layer higher. It is what
        // the mouse enters, and OnMouseIn and OnMouseOut recognise a row by it. Rows are 25 pixels
        // apart, so row 2 lies at y 135.
        mRankArea[i] = Picture(this, 360, 85 + 25 * i, 140, 16, GUtString(), L + 4);
    }
    mNeedItemLabel =
        Label(this, 15, 337, 93, 16, GameString(1674, "need item : "), GUiText::ALIGN_RIGHT, textFont, L + 3);
    mResetButton = Button(this, 200, 315, 100, 25, "tamacate", L + 4);
    mResetText =
        Label(mResetButton, 3, 5, 94, 21, GameString(1864, "Once more?"), GUiText::ALIGN_CENTER, textFont, L + 5);
    mBackButton = Button(this, 200, 345, 100, 25, "tamacate", L + 4);
    mBackText =
        Label(mBackButton, 3, 5, 94, 21, GameString(1863, "Back To Menu"), GUiText::ALIGN_CENTER, textFont, L + 5);
    // A child of the reset button, so it is placed relative to it: (200, 315) plus (-225, -50)
    // gives (-25, 265) in the window, and the 400-pixel width centres the text at x 175.
    mRemainText = Label(mResetButton, -225, -50, 400, 18, GUtString(""), GUiText::ALIGN_CENTER, textFont, L + 4);

    mScrollBar = new GUiScrollBar(Width() - 27, 81, 12, 294, TRUE, FALSE, this, 0, 0);
    mScrollBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
    mScrollBar->SetLayerOffset(L + 2);
    mScrollUp = new GUiTouch(0, 0, 12, 16, mScrollBar);
    mScrollDown = new GUiTouch(0, 294 - 16, 12, 16, mScrollBar);
    mScrollUp->SetImage(GUtString("uifls01"));
    mScrollDown->SetImage(GUtString("uifls02"));
    for (GUiTouch* p : {mScrollUp, mScrollDown})
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
        p->SetLayerOffset(L + 2);
    }
    mScrollBar->ButtonIcons(mScrollUp, mScrollDown);
    mScrollBar->MinValue(0);
    // The range stays empty until SetScroll derives it from the number of prizes.
    mScrollBar->MaxValue(0);
    mScrollBar->CurValue(0);
    mPrizeListTitle =
        Label(this, 344, 63, 166, 16, GameString(1868, "prize list."), GUiText::ALIGN_CENTER, textFont, L + 4);

    Create();
    ClearSelection();
    Visible(FALSE, TRUE);
}

TCtUiFortune::~TCtUiFortune()
{
    // Children first: a view's deletion leaves its children without a parent.
    GUtDeleteAndClear(mSmokeLeft);
    GUtDeleteAndClear(mSmokeRight);
    GUtDeleteAndClear(mBright);
    GUtDeleteAndClear(mPrizeIcon);
    GUtDeleteAndClear(mPrizeMsg);
    _ClearIcon(mItemIcon);
    _ClearIcon(mNeedItem);
    GUtDeleteAndClear(mItemIconBack);
    for (GUiView*& p : mSelectBox)
        GUtDeleteAndClear(p);
    for (int i = 0; i < kKinds; ++i)
    {
        GUtDeleteAndClear(mKindTabText[i]);
        GUtDeleteAndClear(mKindTab[i]);
    }
    for (int i = 0; i < kPrizeRows; ++i)
    {
        GUtDeleteAndClear(mRankText[i]);
        GUtDeleteAndClear(mRankArea[i]);
    }
    GUtDeleteAndClear(mResetText);
    GUtDeleteAndClear(mRemainText);
    GUtDeleteAndClear(mResetButton);
    GUtDeleteAndClear(mBackText);
    GUtDeleteAndClear(mBackButton);
    // The bar gives up its two buttons before they are deleted, so it holds no pointer to a freed
    // button when its own turn comes.
    if (mScrollBar)
        mScrollBar->ButtonIcons(nullptr, nullptr);
    GUtDeleteAndClear(mScrollUp);
    GUtDeleteAndClear(mScrollDown);
    GUtDeleteAndClear(mScrollBar);
    GUtDeleteAndClear(mLayerBack);
    GUtDeleteAndClear(mLayerFront);
    GUtDeleteAndClear(mTitle);
    GUtDeleteAndClear(mCloseButton);
    GUtDeleteAndClear(mKindName);
    GUtDeleteAndClear(mNeedItemLabel);
    GUtDeleteAndClear(mPrizeListTitle);
}

// Looked up on each call rather than stored, because the system belongs to the current stage.
// Callers must handle null, which is the result when there is no stage.
TCtFortuneSystem* TCtUiFortune::_Fortune() const
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetFortuneSystem() : nullptr;
}

GUiView* TCtUiFortune::_MakeBox(int i)
{
    // Boxes are laid out in two columns, with the remainder choosing the column and the quotient
    // the row: index 1 lies at (196, 90) and index 2 at (69, 207). ResetBoxes uses the same
    // formula to put moved boxes back.
    return Picture(this, 69 + 127 * (i % 2), 90 + 117 * (i / 2), 90, 90, BoxImage(i), GetLayerOffset() + 4);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing.

void TCtUiFortune::_Lock(BOOL bOn)
{
    TCtUiStage::LockScreen(TCtUiStage::UiSystem(m_pUISystem), kScreenID, bOn);
}

void TCtUiFortune::OnUiOpen()
{
    TCtFortuneSystem* pFortune = _Fortune();
    if (!pFortune)
        return;
    pFortune->RequestGetFirst();
    std::map<int, TFortuneBoxInfo> kinds;
    pFortune->GetBoxList(kinds);
    // The map is ordered, so its first key is the lowest-numbered kind. With no kinds known yet,
    // no list is requested.
    if (!kinds.empty())
        pFortune->RequestGetItemList(kinds.begin()->first);
    RefreshPrizeList();
    TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem);
    TCtUiBase* pBank = pUI ? pUI->Get(kPayBankScreen) : nullptr;
    // Without the bank screen, the method ends here and this screen is neither shown nor locked.
    if (!pBank)
        return;
    pBank->CloseUi();
    _ClearIcon(mItemIcon);
    GUtDeleteAndClear(mItemIconBack);
    auto* pItems = dynamic_cast<TCtUiItem*>(pUI->Get(kBackpackScreen));
    // BackpackOnOffSwitch toggles, so it is called only while the backpack is open; otherwise it
    // would open it.
    if (pItems && pItems->IsBackpackOpened())
        pItems->BackpackOnOffSwitch();
    Visible(TRUE, TRUE);
    mResetButton->Visible(FALSE, TRUE);
    _Lock(TRUE);
}

void TCtUiFortune::OnUiClose()
{
    // Undoes the lock taken by OnUiOpen. The boxes are not reset here, which is why the click
    // handlers call ResetBoxes before CloseUi.
    _Lock(FALSE);
    Visible(FALSE, TRUE);
}

void TCtUiFortune::ClearSelection()
{
    mCurKind = 0;
    mCurSelectBox = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Kinds, the need item and the prize list.

std::vector<TFortunePrize> TCtUiFortune::_CurrentPrizes() const
{
    // With no fortune system the list is simply empty, so callers need only check their index
    // against its size.
    std::vector<TFortunePrize> v;
    if (TCtFortuneSystem* pFortune = _Fortune())
        pFortune->GetPrizeList(mCurKind, v);
    return v;
}

void TCtUiFortune::RefreshKindTabs()
{
    // Every existing tab is hidden first, so a kind that has left the list disappears while its
    // widgets are kept for reuse.
    for (int k = 0; k < kKinds; ++k)
    {
        if (mKindTab[k])
            mKindTab[k]->Visible(FALSE, TRUE);
        if (mKindTabText[k])
            mKindTabText[k]->Visible(FALSE, TRUE);
    }
    TCtFortuneSystem* pFortune = _Fortune();
    if (!pFortune)
        return;
    std::map<int, TFortuneBoxInfo> kinds;
    pFortune->GetBoxList(kinds);
    const int L = GetLayerOffset();
    bool bCreated = false;
    for (const auto& kv : kinds)
    {
        const int k = kv.first;
        // Only kinds 0 to 3 have a place on the tab row.
        if (k < 0 || k >= kKinds)
            continue;
        if (!mKindTab[k])
        {
            mKindTab[k] = Button(this, 20 + 120 * k, 24, 100, 25, "tamacate", L + 2);
            // SetWaiting restyles only the tabs that exist when it runs, so a tab created during a
            // wait must take the locked look here.
            if (mIsWaiting)
                Rows(mKindTab[k], 2, 2, 2);
            mKindTab[k]->Create();
            mKindTabText[k] =
                Label(this, 20 + 120 * k, 30, 100, 25, GUtString(""), GUiText::ALIGN_CENTER, TextFont(), L + 3);
            mKindTabText[k]->Create();
            bCreated = true;
        }
        mKindTab[k]->Visible(TRUE, TRUE);
        mKindTabText[k]->Text(kv.second.m_sTitle);
        mKindTabText[k]->Visible(TRUE, TRUE);
    }
    if (bCreated)
        LayerSort();
    // The previous kind's icon goes first, so a kind that needs no item, marked by id 0, shows
    // none.
    SetNeedItem(FALSE, TFortuneBoxInfo());
    const TFortuneBoxInfo info = pFortune->GetBoxInfo(mCurKind);
    if (info.m_iNeedItemID != 0)
    {
        SetNeedItem(TRUE, info);
        mKindName->Text(info.m_sTitle);
    }
}

void TCtUiFortune::_ClearIcon(SFortuneIcon& icon)
{
    // The count is a child of the icon, so it is deleted before its parent.
    GUtDeleteAndClear(icon.pText);
    GUtDeleteAndClear(icon.pView);
}

GUiView* TCtUiFortune::_MakeIcon(int iItemNo, int iX, int iY, GUiView* pParent, int iLayerOffset)
{
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    // An item number without a table row gives null, and callers must check for it. Otherwise the
    // icon's size is the item's size in cells times kGrid.
    if (!pRow)
        return nullptr;
    GUiView* p =
        Picture(pParent, iX, iY, pRow->m_iWidth * kGrid, pRow->m_iHeight * kGrid, pRow->m_sIconName, iLayerOffset);
    p->Movable(FALSE);
    p->Visible(TRUE, TRUE);
    p->Create();
    return p;
}

// The count at the icon's bottom-right corner.
void TCtUiFortune::_CountText(SFortuneIcon& icon, int iCount)
{
    // Needs icon.pView to be set already. The text ends at the icon's right edge: a 12-pixel
    // number on a 64-pixel icon starts at x 52.
    const GUtString s(iCount);
    const int w = GUiSystem::StringWidth(s);
    GUiView* pIcon = icon.pView;
    icon.pText = Label(pIcon, pIcon->Width() - w, pIcon->Height() - 12, w, 14, s, GUiText::ALIGN_CENTER, CountFont(),
                      pIcon->GetLayerOffset() + 1);
    icon.pText->Visible(TRUE, TRUE);
    icon.pText->Create();
}

void TCtUiFortune::SetNeedItem(BOOL bShow, const TFortuneBoxInfo& info)
{
    // Dropping the old icon before the test lets a call with FALSE serve as a plain clear, and
    // keeps repeated calls from leaving icons behind.
    _ClearIcon(mNeedItem);
    if (!bShow || info.m_iNeedItemID == 0)
        return;
    mNeedItem.pView = _MakeIcon(info.m_iNeedItemID, 112, 335, this, GetLayerOffset() + 5);
    if (!mNeedItem.pView)
        return;
    // A needed count of 1 is printed too, unlike on the prize icon, where numbers start at 2.
    if (info.m_iNeedCount != 0)
        _CountText(mNeedItem, info.m_iNeedCount);
    LayerSort();
    // The tip is opened and closed again at once.
    _ShowItemTip(mNeedItem.pView, info.m_iNeedItemID);
    _CloseItemTip();
}

void TCtUiFortune::SelectKind(int iKind)
{
    // Choosing the current kind again sends no request. The method stores the kind and asks for
    // its list, but the caller must run RefreshKindTabs to update the need item and the title.
    if (iKind < 0 || iKind >= kKinds || iKind == mCurKind)
        return;
    mCurKind = iKind;
    if (TCtFortuneSystem* pFortune = _Fortune())
        pFortune->RequestGetItemList(iKind);
}

void TCtUiFortune::SelectBox(int iIndex)
{
    // Keeps mCurSelectBox a valid index, which the opening steps rely on when they use mSelectBox
    // without a check.
    if (iIndex < 0 || iIndex >= kBoxes || iIndex == mCurSelectBox)
        return;
    mCurSelectBox = iIndex;
}

void TCtUiFortune::SetScroll(int iPosition)
{
    if (!_Fortune())
        return;
    const int n = static_cast<int>(_CurrentPrizes().size());
    // The last position is the one that puts the final prize on the bottom row. With three more
    // prizes than rows, iMax is 3 and a request for 5 becomes 3; when everything fits, iMax is 0
    // and the bar is hidden.
    const int iMax = n > kPrizeRows ? n - kPrizeRows : 0;
    if (iPosition > iMax)
        iPosition = iMax;
    else if (iPosition < 0)
        iPosition = 0;
    mScrollBar->Visible(iMax != 0, TRUE);
    mScrollPos = iPosition;
    // OnControl comes through here on every visible update, so the bar is written only when a
    // value differs.
    if (mScrollBar->MaxValue() != iMax)
        mScrollBar->MaxValue(iMax);
    if (mScrollBar->CurValue() != iPosition)
        mScrollBar->CurValue(iPosition);
}

void TCtUiFortune::RefreshPrizeList()
{
    // All rows start hidden, and only those with an entry and a known item are shown again, so
    // rows past the end of a short list stay blank.
    for (GUiText* p : mRankText)
        p->Visible(FALSE, TRUE);
    const std::vector<TFortunePrize> prizes = _CurrentPrizes();
    for (int k = 0; k < kPrizeRows && mScrollPos + k < static_cast<int>(prizes.size()); ++k)
    {
        const TFortunePrize& e = prizes[mScrollPos + k];
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(e.m_iItemID);
        // An unknown item leaves its row empty instead of moving the others up. Row k must keep
        // standing for entry mScrollPos + k, because OnMouseIn finds the prize the same way.
        if (!pRow)
            continue;
        // Prize number 3 with a count of 2 reads as "3", two spaces, the item's name and " x 2"; a
        // count of 1 adds nothing.
        GUtString s = GUtString(e.m_iPrizeNo) + GUtString("  ") + pRow->m_sName;
        if (e.m_iCount > 1)
            s += GUtString(" x ") + GUtString(e.m_iCount);
        if (s != mRankText[k]->Text())
            mRankText[k]->Text(s);
        mRankText[k]->Visible(TRUE, TRUE);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Hover.

void TCtUiFortune::_ShowItemTip(GUiView* pAnchor, int iItemNo)
{
    TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem);
    auto* pDoc = pUI ? dynamic_cast<TCtUiItemDoc*>(pUI->Get(kItemDocScreen)) : nullptr;
    if (!pDoc || !pAnchor)
        return;
    const GUiPoint at = pAnchor->GPosition();
    // The rectangle is the anchor's area in global coordinates: an anchor of 140 by 16 at (400,
    // 200) gives (400, 200) to (540, 216).
    pDoc->ShowItemDoc(TIsItemRecord(), iItemNo, 0, pAnchor,
                      GUiRect(at.X(), at.Y(), at.X() + pAnchor->Width(), at.Y() + pAnchor->Height()),
                      kPayBankScreen, 0, 0);
    LayerSort();
}

void TCtUiFortune::_CloseItemTip()
{
    TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem);
    if (TCtUiBase* pDoc = pUI ? pUI->Get(kItemDocScreen) : nullptr)
        pDoc->CloseUi();
}

void TCtUiFortune::ShowItemIcon(BOOL bShow, int /*iRank*/, int iItemNo, int iCount, int iX, int iY)
{
    // The back panel is made on the first call and from then on only moved, shown or hidden. The
    // icon on it is deleted and rebuilt each time, since its image and size depend on the item.
    if (!mItemIconBack)
    {
        mItemIconBack = Picture(this, iX, iY, FORTUNE_ITEM_ICON_BACK_WIDTH, FORTUNE_ITEM_ICON_BACK_HEIGHT,
                              GUtString("tamaitemback"), GetLayerOffset() + 5);
        mItemIconBack->SetOpaque(0.8f);
        mItemIconBack->Movable(FALSE);
        mItemIconBack->Visible(TRUE, TRUE);
        mItemIconBack->Create();
        LayerSort();
    }
    mItemIconBack->Visible(bShow, TRUE);
    _ClearIcon(mItemIcon);
    if (!bShow)
        return;
    mItemIconBack->MoveTo(iX, iY);
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    if (!pRow)
        return;
    // The back holds 3 by 4 cells; narrow and short items sit one cell in.
    const int cx = pRow->m_iWidth <= 1 ? 1 : 0;
    const int cy = pRow->m_iHeight <= 2 ? 1 : 0;
    // The icon is placed relative to the back: a 1 by 2 item starts at (kGrid, kGrid), a 2 by 3
    // item at (0, 0).
    mItemIcon.pView = _MakeIcon(iItemNo, cx * kGrid, cy * kGrid, mItemIconBack, GetLayerOffset() + 6);
    if (mItemIcon.pView && iCount >= 2)
        _CountText(mItemIcon, iCount);
    LayerSort();
}

int TCtUiFortune::OnMouseIn(const GUiObject* pChild)
{
    if (!pChild)
        return 1;
    for (int i = 0; i < kPrizeRows; ++i)
    {
        if (pChild != mRankArea[i])
            continue;
        const std::vector<TFortunePrize> prizes = _CurrentPrizes();
        const int iEntry = mScrollPos + i;
        // The hover areas exist for all rows, even those below the last prize, so the entry has to
        // be checked before it is read.
        if (iEntry >= static_cast<int>(prizes.size()))
            return 1;
        const TFortunePrize& e = prizes[iEntry];
        if (e.m_iItemID != 0)
        {
            const GUiPoint& mouse = GUiSystem::LastMousePosition();
            // Subtracting the window's corner turns the mouse position into one relative to this
            // window. A mouse at (700, 300) over a window at (300, 100) puts the icon at (410,
            // 200), ten pixels right of the pointer.
            ShowItemIcon(TRUE, e.m_iPrizeNo, e.m_iItemID, e.m_iCount, mouse.X() - LX() + 10, mouse.Y() - LY());
            _ShowItemTip(mRankArea[i], e.m_iItemID);
        }
        return 1;
    }
    if (mNeedItem.pView && pChild == mNeedItem.pView)
    {
        const TCtFortuneSystem* pFortune = _Fortune();
        const TFortuneBoxInfo info = pFortune ? pFortune->GetBoxInfo(mCurKind) : TFortuneBoxInfo();
        if (info.m_iNeedItemID != 0)
            _ShowItemTip(mNeedItem.pView, info.m_iNeedItemID);
        return 1;
    }
    if (mPrizeIcon && pChild == mPrizeIcon)
        _ShowItemTip(mPrizeIcon, mPrizeItemNo);
    return 1;
}

int TCtUiFortune::OnMouseOut(const GUiObject* pChild)
{
    if (!pChild)
        return 1;
    for (GUiView* p : mRankArea)
        if (pChild == p)
        {
            TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem);
            if (TCtUiBase* pDoc = pUI ? pUI->Get(kItemDocScreen) : nullptr)
            {
                pDoc->CloseUi();
                ShowItemIcon(FALSE, 0, 0, 0, 0, 0);
            }
            return 1;
        }
    if ((mNeedItem.pView && pChild == mNeedItem.pView) || (mPrizeIcon && pChild == mPrizeIcon))
        _CloseItemTip();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Clicks and the draw.

int TCtUiFortune::OnLClick(GUiObject* pChild)
{
    // Covers the close button and the tabs as well, so the screen can't be closed or reset through
    // a click while a challenge is pending or its box is opening.
    if (mIsWaiting)
        return 0;
    if (!pChild)
        return 1;
    if (pChild == mCloseButton)
    {
        ResetBoxes();
        CloseUi();
        return 1;
    }
    if (pChild == mResetButton)
    {
        ResetBoxes();
        return 1;
    }
    if (pChild == mBackButton)
    {
        ResetBoxes();
        CloseUi();
        TCtUiSystem* pUI = TCtUiStage::UiSystem(m_pUISystem);
        if (TCtUiBase* pMenu = pUI ? pUI->Get(kPayMenuScreen) : nullptr)
            pMenu->ShowUi();
        return 1;
    }
    for (int k = 0; k < kKinds; ++k)
        if (mKindTab[k] && pChild == mKindTab[k])
        {
            // Order matters: the boxes are reset while the old kind is current, then SelectKind
            // changes mCurKind, which RefreshKindTabs reads to show the new need item and title.
            ResetBoxes();
            SelectKind(k);
            RefreshKindTabs();
            return 1;
        }
    for (int i = 0; i < kBoxes; ++i)
        if (pChild == mSelectBox[i])
        {
            // mIsPlaying stays set after the reveal although the wait is over by then. The boxes
            // therefore ignore clicks until ResetBoxes runs, while the buttons and tabs work
            // again.
            if (mIsPlaying)
                return 1;
            SelectBox(i);
            TCtFortuneSystem* pFortune = _Fortune();
            if (!pFortune)
                return 1;
            if (pFortune->CanChallenge(mCurKind))
            {
                // The controls are locked before the request goes out, and the lock normally lasts
                // until the reveal step lifts it.
                SetWaiting(TRUE);
                // Nothing went out: no answer will end the wait.
                if (!pFortune->RequestChallenge(mCurKind, i))
                    SetWaiting(FALSE);
            }
            else
                TCtUiStage::Message(GameString(1677, "not found item."), 3);
            return 1;
        }
    return 1;
}

void TCtUiFortune::_LockControls(BOOL bLocked)
{
    auto apply = [&](GUiTouch* p)
    {
        // Tabs are created on demand, so some of these pointers can be null.
        if (!p)
            return;
        if (bLocked)
            Rows(p, 2, 2, 2);
        else
            Rows(p, 0, 1, 2);
        // Back to idle, so that a button which was hovered or pressed when the rows changed
        // doesn't stay in that state. This method changes only the look; it is mIsWaiting that
        // makes OnLClick ignore the buttons.
        p->SetState(GUiObject_ST_IDLE);
    };
    apply(mCloseButton);
    apply(mResetButton);
    apply(mBackButton);
    for (GUiTouch* p : mKindTab)
        apply(p);
}

void TCtUiFortune::SetWaiting(BOOL bWaiting)
{
    mIsWaiting = bWaiting ? 1 : 0;
    _LockControls(bWaiting);
}

void TCtUiFortune::StartPlay()
{
    mIsPlaying = 1;
    mPlayStep = PLAY_MOVE;
    // OnControl counts up after each step, so starting at 0 lets the first step see frame 0, where
    // it does its one-time work.
    mPlayFrame = 0;
}

void TCtUiFortune::StopPlay()
{
    mIsPlaying = 0;
    mPlayStep = PLAY_STOPPED;
}

// Takes the prize for the box selected last and starts the opening. The message is a child of that
// box, so it moves along with it, and the item number is kept for the growing icon and its hover
// tip.
void TCtUiFortune::ShowPrize(int iItemNo, const GUtString& sMessage)
{
    GUtDeleteAndClear(mPrizeMsg);
    mPrizeItemNo = iItemNo;
    GUiView* pBox = mSelectBox[mCurSelectBox];
    mPrizeMsg = Label(pBox, -80, -15, 300, 16, sMessage, GUiText::ALIGN_LEFT, TextFont(), pBox->GetLayerOffset() + 1);
    mPrizeMsg->SetLayer(pBox->GetLayer());
    mPrizeMsg->AdjustViewPosition();
    // Created at the reveal: it stays unseen until then.
    mPrizeMsg->Visible(TRUE, TRUE);
    StartPlay();
}

void TCtUiFortune::ShowRemaining(const TFortuneBoxInfo& info)
{
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(info.m_iNeedItemID);
    // An unknown item, no stage or no item system leaves the earlier text in place.
    if (!pRow)
        return;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    if (!pItems)
        return;
    const int n = TCtItemSystem::GetItemCount(pItems->GetInventory(), info.m_iNeedItemID);
    const GUtString sFormat = GameString(1866, ": %d Remainding");
    // With the default format and three items left, the item's name is followed by ": 3
    // Remainding".
    mRemainText->Text(pRow->m_sName + GUtCheckedFormat(sFormat.c_str(), ": %d Remainding", kLineBytes, n));
}

void TCtUiFortune::ResetBoxes()
{
    StopPlay();
    // The smoke, glow, icon and message are attached to the selected box, so they go before the
    // boxes are replaced below.
    GUtDeleteAndClear(mSmokeLeft);
    GUtDeleteAndClear(mSmokeRight);
    GUtDeleteAndClear(mBright);
    GUtDeleteAndClear(mPrizeIcon);
    GUtDeleteAndClear(mPrizeMsg);
    mResetButton->Visible(FALSE, TRUE);
    for (int i = 0; i < kBoxes; ++i)
    {
        // Boxes are rebuilt rather than restored, because the opening moves one, changes its
        // height and image, and fades out the others. Pointers to the old boxes are invalid after
        // this call.
        GUtDeleteAndClear(mSelectBox[i]);
        mSelectBox[i] = _MakeBox(i);
        mSelectBox[i]->SetLayer(Layer() + 1);
        mSelectBox[i]->Visible(TRUE, TRUE);
        mSelectBox[i]->Create();
    }
    LayerSort();
}

// ---------------------------------------------------------------------------------------------------------
// The opening sequence.

GUiView* TCtUiFortune::_SequenceView(int x, int y, int w, int h, const char* pImage, int iLayer, int iOffset)
{
    GUiView* p = Picture(this, x, y, w, h, GUtString(pImage), iOffset);
    p->SetLayer(iLayer);
    // Once attached to the selected box, the view is placed relative to it. A 200-pixel image at x
    // -55 has its middle at 45, the centre of a 90-pixel box.
    p->Parent(mSelectBox[mCurSelectBox]);
    p->Visible(TRUE, TRUE);
    p->Create();
    LayerSort();
    return p;
}

// Sets -1 because OnControl adds one right after the step returns, so the next step starts at
// frame 0. Starting at 0 would skip that step's set-up, such as creating the smoke. Also relies on
// the PLAY_ values following each other in playing order.
void TCtUiFortune::_NextStep()
{
    ++mPlayStep;
    mPlayFrame = -1;
}

void TCtUiFortune::_MoveStep()
{
    GUiView* pBox = mSelectBox[mCurSelectBox];
    // The other boxes are told to fade just once, on the first frame.
    if (mPlayFrame == 0)
        for (int j = 0; j < kBoxes; ++j)
            if (j != mCurSelectBox)
                mSelectBox[j]->FadeOut(0.0f, 1.0f, TRUE);
    int x = 0, y = 0;
    Position(pBox, x, y);
    // Each axis moves on its own and may arrive first. The step lasts as long as the longer
    // distance needs: 40 pixels take 10 frames.
    x = Approach(x, kOpenX);
    y = Approach(y, kOpenY);
    pBox->MoveTo(x, y);
    if (x == kOpenX && y == kOpenY)
        _NextStep();
}

void TCtUiFortune::_PlayStep()
{
    GUiView* pBox = mSelectBox[mCurSelectBox];
    const int iLayer = pBox->GetLayer();
    const int iOffset = pBox->GetLayerOffset();
    switch (mPlayStep)
    {
    case PLAY_MOVE:
        _MoveStep();
        break;
    case PLAY_SMOKE:
        if (mPlayFrame == 0)
        {
            // Both halves start at the same place, one layer apart and above the box, whose image,
            // height and position change underneath them on this same frame.
            mSmokeLeft = _SequenceView(-55, 0, 200, 150, "tamasmoke_l", iLayer + 1, iOffset + 1);
            mSmokeRight = _SequenceView(-55, 0, 200, 150, "tamasmoke_r", iLayer + 2, iOffset + 2);
            pBox->Height(kOpenHeight);
            pBox->MoveTo(kOpenX, kOpenY - 40);
            pBox->SetImage(GUtString("trjbox0a"));
        }
        // The halves drift apart by 2 pixels a frame from frame 20 to frame 60, 82 pixels each,
        // and start to fade at frame 40.
        if (mPlayFrame >= 20)
        {
            mSmokeLeft->MoveTo(mSmokeLeft->LX() - 2, mSmokeLeft->LY());
            mSmokeRight->MoveTo(mSmokeRight->LX() + 2, mSmokeRight->LY());
        }
        if (mPlayFrame == 40)
        {
            mSmokeLeft->FadeOut(0.0f, 0.5f, TRUE);
            mSmokeRight->FadeOut(0.0f, 0.5f, TRUE);
        }
        if (mPlayFrame == 60)
            _NextStep();
        break;
    case PLAY_GROW:
    {
        if (mPlayFrame == 0)
        {
            GUtDeleteAndClear(mPrizeIcon);
            if (const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(mPrizeItemNo))
                mPrizeIcon = _SequenceView(0, 0, pRow->m_iWidth * kGrid, pRow->m_iHeight * kGrid,
                                           pRow->m_sIconName.c_str(), iLayer + 1, iOffset + 1);
        }
        // The icon grows out of the point (45, 100) of the open box.
        const float s = static_cast<float>(mPlayFrame) * 0.2f;
        // Null when the item has no table row; the step then runs its frames without an icon.
        if (mPrizeIcon)
        {
            mPrizeIcon->SetScale(s, s);
            const int iHalfW = mPrizeIcon->Width() / 2, iHalfH = mPrizeIcon->Height() / 2;
            // The offset shrinks with the scale, so the icon's middle stays on that point. If
            // Width() reads 64, x is 45 at frame 0, 32 at frame 2 with scale 0.4, and 13 at frame
            // 5.
            mPrizeIcon->MoveTo(static_cast<int>(45.0f - static_cast<float>(iHalfW) * s),
                               static_cast<int>(100.0f - static_cast<float>(iHalfH) * s));
        }
        // Frame 5 is where the scale reaches 1; another frame would enlarge the icon beyond its
        // full size.
        if (mPlayFrame == 5)
            _NextStep();
        break;
    }
    case PLAY_REVEAL:
        if (mPlayFrame == 0)
        {
            GUtDeleteAndClear(mBright);
            // One offset below the box, so the glow lies behind it.
            mBright = _SequenceView(-55, 0, 200, 150, "tamabright", iLayer, iOffset - 1);
            if (mPrizeMsg)
            {
                mPrizeMsg->Create();
                LayerSort();
            }
            // The reset button returns and the wait ends in the same frame, so the player can act
            // again while the glow is still turning.
            mResetButton->Visible(TRUE, TRUE);
            SetWaiting(FALSE);
            const TCtFortuneSystem* pFortune = _Fortune();
            ShowRemaining(pFortune ? pFortune->GetBoxInfo(mCurKind) : TFortuneBoxInfo());
        }
        // Jumps of a radian every four updates.
        mBright->SetRotate(100.0f, 75.0f, static_cast<float>(mPlayFrame / 4));
        // The glow begins to fade here, but the step has no successor: it goes on until ResetBoxes
        // stops the play.
        if (mPlayFrame == 120)
            mBright->FadeOut(0.0f, 0.5f, TRUE);
        break;
    default:
        break;
    }
}

void TCtUiFortune::OnControl(int iSteps)
{
    // A hidden screen skips everything below, so an opening in progress halts and resumes at the
    // same frame once the screen is visible again.
    if (!IsVisible())
        return;
    TCtUiBase::OnControl(iSteps);
    // The bar's value is read back as the requested position, which is how dragging scrolls the
    // list. It is clamped again each time, because the number of prizes can change between
    // updates.
    SetScroll(mScrollBar->CurValue());
    RefreshPrizeList();
    if (mIsPlaying != 1)
        return;
    _PlayStep();
    // One frame per call whatever iSteps says. Counting after the step is what _NextStep relies
    // on.
    ++mPlayFrame;
}
