/*
 * Runs a cash shop window, the confirmation window for its purchases and two gift frames that are
 * only a picture. A page is drawn by fetching the goods of the chosen category, filtering and
 * sorting that copy, and filling eight slots from the page's offset. A click on a picture dresses
 * the preview figure; a double click puts the goods in a cart grid. Buying only asks the market
 * system for a confirmation; OpenConfirm lays the goods out again, and its yes button sends the
 * purchase. Prices are read from the market system by goods id, and the purchase history is kept
 * in the user configuration.
 */
#include "Brookfen/Ui/Trade/TCtUiMarket.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiDressPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtTimer.h"

#include <algorithm>
#include <string>

namespace
{
const int kGrid = TCtUiMarket::UI_MARKET_ITEM_GRID_SIZE;
// The cart and the confirmation window both use this 4 by 5 grid, 20 cells in all, through
// FindGridPlace.
const int kGridColumns = 4;
const int kGridRows = 5;
// The byte limit for one formatted part of the remaining time, not for the whole text.
const size_t kLimitBytes = 64;

struct Pos
{
    int x, y;
};
// This table and the four after it share one index: entry k belongs to slot k, four slots to a row
// and 130 pixels apart. The second row lies 165 pixels lower, except for the sale icons, which are
// 169 lower.
const Pos kProductNamePos[8] = {{161, 116}, {291, 116}, {421, 116}, {551, 116},
                                {161, 281}, {291, 281}, {421, 281}, {551, 281}};
// The slot's corner for the picture; ShowPos adds an offset that depends on the item's size.
const Pos kProductIconPos[8] = {{182, 138}, {312, 138}, {442, 138}, {572, 138},
                                {182, 303}, {312, 303}, {442, 303}, {572, 303}};
const Pos kSaleIconPos[8] = {{161, 226}, {291, 226}, {421, 226}, {551, 226},
                             {161, 395}, {291, 395}, {421, 395}, {551, 395}};
const Pos kProductPricePos[8] = {{182, 255}, {312, 255}, {442, 255}, {572, 255},
                                 {182, 420}, {312, 420}, {442, 420}, {572, 420}};
const Pos kProductBuyPos[8] = {{237, 252}, {367, 252}, {497, 252}, {627, 252},
                               {237, 417}, {367, 417}, {497, 417}, {627, 417}};

// Takes 64 bits so that prices, counts and page numbers all pass through without narrowing.
GUtString Num(int64_t ll)
{
    return GUtString(std::to_string(ll).c_str());
}

// The icon's offset inside a slot by the item's size in cells; other sizes sit at the slot's corner.
Pos ShowPos(int w, int h)
{
    static const struct
    {
        int w, h, x, y;
    } kRows[] = {{1, 1, 28, 28}, {1, 2, 28, 28}, {1, 3, 28, 0}, {1, 4, 28, 0}, {2, 1, 0, 28}, {2, 2, 0, 28},
                 {2, 3, 0, 0},   {2, 4, 0, 0},   {3, 1, 0, 28}, {3, 2, 0, 28}, {3, 3, 0, 0}};
    // A 1 by 1 item is moved one cell in both ways, to (28, 28), while a 2 by 3 item starts at the
    // corner. A 3 by 4 item is not listed and ends at (0, 0) through the last line.
    for (const auto& r : kRows)
        if (r.w == w && r.h == h)
            return {r.x, r.y};
    return {0, 0};
}

// Four button states share three picture rows: the checked hover and the pressed state use the
// same one.
void StandardRows(GUiTouch* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

// The page arrows have two picture rows only, so plain hovering looks like idle and the second row
// is kept for the checked and pressed states.
void PageRows(GUiTouch* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 1, 0.0f);
}

// Takes the pointer by reference so that the caller's own variable becomes null. Deleting null
// does nothing, so a widget that was never built, or is already gone, may be passed.
template <class T> void Kill(T*& p)
{
    delete p;
    p = nullptr;
}

void KillIcon(TCtUiMarketIcon& r)
{
    // The quantity and the mask were built as children of the icon, so they go first, while their
    // parent still exists.
    Kill(r.pQuantity);
    Kill(r.pMask);
    Kill(r.pIcon);
}

// From 2 on, the quantity in the icon's lower right corner; none below.
GUiText* MakeQuantity(GUiView* pIcon, int iCount, const GUiFont& font)
{
    // A count of 0 or 1 is not written, and an absent icon gives no text. Callers store the null
    // as it is.
    if (iCount < 2 || !pIcon)
        return nullptr;
    const GUtString sDigits = Num(iCount);
    // The measured width places the digits against the right edge: a text 12 pixels wide on an
    // icon 56 wide starts at x = 44.
    const int w = GUiSystem::StringWidth(sDigits);
    auto* p = new GUiText(pIcon->Width() - w, pIcon->Height() - 12, w, 14, pIcon, sDigits, GUiText::ALIGN_CENTER,
                          font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(pIcon->GetLayerOffset() + 1);
    p->Visible(TRUE, TRUE);
    p->Create();
    return p;
}

// An item's icon at (x, y) in the parent, its half-dark mask and, from 2 on, its quantity in the lower right
// corner; the record keeps the item and its size.
TCtUiMarketIcon MakeIcon(GUiView* pParent, int x, int y, const TIsItemTableEntry& row, int iItemNo, int iGoodsID,
                         int iCount, int iLayerOffset, const GUiFont& quantityFont)
{
    // The grid column and row are not filled in here; a caller that places the icon in a grid must
    // set them before keeping the record.
    TCtUiMarketIcon r;
    r.iGoodsID = iGoodsID;
    r.iItemNo = iItemNo;
    r.iWidth = row.m_iWidth;
    r.iHeight = row.m_iHeight;
    const int w = row.m_iWidth * kGrid, h = row.m_iHeight * kGrid;
    r.pIcon = new GUiView(x, y, w, h, pParent);
    r.pIcon->SetLayerOffset(iLayerOffset);
    r.pIcon->SetImage(row.m_sIconName);
    r.pIcon->SetImageColorKey(GUiColor_Purple, TRUE);
    r.pIcon->Movable(FALSE);
    r.pIcon->Visible(TRUE, TRUE);
    r.pIcon->Create();
    // Made one cell large and then stretched to the item's full size. As a child of the icon it
    // starts at (0, 0) and moves along with it.
    r.pMask = new GUiView(0, 0, kGrid, kGrid, r.pIcon);
    r.pMask->SetImage(GUtString("uiitemmaskbk"));
    r.pMask->SetOpaque(0.5f);
    r.pMask->Movable(FALSE);
    // One layer below the icon, so that the dark area shows behind the picture.
    r.pMask->SetLayerOffset(iLayerOffset - 1);
    r.pMask->SetSize(w, h);
    r.pMask->Create();
    // The mask is switched off because clicks and tips are matched against the icon, never against
    // the mask that covers the same area.
    r.pMask->Enable(FALSE, FALSE);
    r.pQuantity = MakeQuantity(r.pIcon, iCount, quantityFont);
    return r;
}

// Cells are marked from the sizes the records kept, clipped to the grid; a size outside 1..4 by 1..5 fits
// nowhere. The search walks down the first column before moving right.
bool FindGridPlace(const std::vector<TCtUiMarketIcon>& v, int w, int h, int& riColumn, int& riRow)
{
    // Bad sizes are turned away first: a width or height of 0 would have no cell to test and would
    // count as fitting at the first free cell.
    if (w < 1 || w > kGridColumns || h < 1 || h > kGridRows)
        return false;
    // The occupied cells are worked out from the records at each call, so removing an entry needs
    // no bookkeeping beyond dropping its record.
    bool used[kGridColumns][kGridRows] = {};
    for (const TCtUiMarketIcon& r : v)
        for (int i = 0; i < r.iWidth; ++i)
            for (int j = 0; j < r.iHeight; ++j)
            {
                const int c = r.uColumn + i, rr = r.uRow + j;
                if (c >= 0 && c < kGridColumns && rr >= 0 && rr < kGridRows)
                    used[c][rr] = true;
            }
    // With one 2 by 3 item at (0, 0), a second finds columns 0 and 1 taken in rows 0 to 2 and too
    // little height below row 2. It therefore lands at column 2, row 0.
    for (int c = 0; c < kGridColumns; ++c)
        for (int rr = 0; rr < kGridRows; ++rr)
        {
            // The bounds are tested before the inner loops read the table: an item 2 wide at
            // column 3 would reach 5, past the 4 columns.
            if (used[c][rr] || c + w > kGridColumns || rr + h > kGridRows)
                continue;
            bool bFree = true;
            for (int i = 0; i < w && bFree; ++i)
                for (int j = 0; j < h && bFree; ++j)
                    bFree = !used[c + i][rr + j];
            if (bFree)
            {
                // The outputs are written only on success; after false they hold what the caller
                // put in.
                riColumn = c;
                riRow = rr;
                return true;
            }
        }
    return false;
}

GUiRect ScreenRect(GUiView* p)
{
    const GUiPoint at = p->GPosition();
    return GUiRect(at.X(), at.Y(), at.X() + p->Width(), at.Y() + p->Height());
}

GUtString HistoryLabel(int n)
{
    // Position 0 is stored as MARKETHIS_0. Loading and saving both build the label here, so a
    // change of form would lose the lists already stored.
    return GUtString("MARKETHIS_") + Num(n);
}

GUtConfiguration* UserConfig()
{
    // Points into the common data, so the result is borrowed and must not be deleted.
    return g_pCommonData ? &g_pCommonData->m_UserConfig : nullptr;
}

TCtUiItemDoc* ItemDoc(TCtUiSystem* pUI, int iID)
{
    // Null when there is no UI system, no such screen, or a screen of another class under that
    // number.
    return pUI ? dynamic_cast<TCtUiItemDoc*>(pUI->Get(iID)) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The mall: construction.

TCtUiMarket::TCtUiMarket(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                         BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_MARKET_WIDTH) / 2, (iScreenHeight - UI_MARKET_HEIGHT) / 2, UI_MARKET_WIDTH,
                UI_MARKET_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent, TRUE),
      m_TitleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE),
      m_PlainFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE),
      m_LimitFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor(250, 240, 130), GUiColor(250, 240, 130), FALSE, FALSE),
      m_QuantityFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, TRUE, FALSE)
{
    CanBeCloseByESC(true);
    // Layers below are given relative to the window's own offset, so the whole set moves with it.
    const int iBase = GetLayerOffset();
    // The helpers create each child at once and leave it shown; the ones that wait for data are
    // hidden right after.
    auto view = [&](int x, int y, int w, int h, const char* pImage, int iLayer)
    {
        auto* p = new GUiView(x, y, w, h, this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iBase + iLayer);
        p->Create();
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, int iLayer)
    {
        // Buttons start with the standard picture rows. The category tabs and the page arrows
        // overwrite them afterwards because their pictures have fewer rows.
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        StandardRows(p);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iBase + iLayer);
        p->Create();
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign, int iLayer)
    { return TCtUiTrade::Text(this, x, y, w, h, s, font, iAlign, iBase + iLayer, TRUE); };
    auto hide = [](GUiView* p) { p->Visible(FALSE, TRUE); };
    const int L = GUiText::ALIGN_LEFT, C = GUiText::ALIGN_CENTER, R = GUiText::ALIGN_RIGHT;

    m_pBackLayer = view(0, 0, 700, 480, "uicashlayer00700x480", 1);
    m_pBackLayer->SetOpaque(0.8f);
    m_pFrontLayer = view(0, 0, 700, 480, "uicashlayer02700x480", 2);
    m_pCloseButton = touch(UI_MARKET_WIDTH - 36, 2, 16, 16, "uicmcl00", 2);
    m_pTitle = text(20, 3, 100, 16, GameString(1836, "UiMarket"), m_TitleFont, L, 2);
    m_pPlayerName = text(40, 40, 85, 19, GUtString(""), m_PlainFont, C, 3);
    // The same four numbers are passed to the preview in InitPreview and have to be changed
    // together with these.
    m_pPreviewModel = new GUi3DView(24, 40, 117, 187, this);
    m_pPreviewModel->BackgroundColor(GUiColor_Blue);
    m_pPreviewModel->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pPreviewModel->SetLayerOffset(iBase + 3);
    m_pPreviewModel->Create();
    // The preview is given the view by reference, so the view must exist before it and outlive it.
    // The figure itself is made at the first opening.
    m_pPreview = std::make_unique<TCtUiDressPreview>(
        *m_pPreviewModel, TCtUiDressPreview::Setup{eUiUniverseIndex_Market, 39.0f, 70.0f, 30, FALSE});
    m_pPreviewReset = new GUiTouch(67, 226, 80, 18, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pPreviewReset->SetImage(GUtString("uitrbusuit00"));
    m_pPreviewReset->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    m_pPreviewReset->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    m_pPreviewReset->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
    m_pPreviewReset->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pPreviewReset->SetLayerOffset(iBase + 2);
    m_pPreviewReset->Create();
    hide(m_pPreviewReset);
    m_pClothOffText = text(72, 229, 80, 18, GameString(1098, "ClothOff"), m_PlainFont, C, 3);
    m_pCartLabel = text(26, 264, 112, 18, GameString(1649, "cart"), m_PlainFont, C, 3);
    m_pCartTotal = text(26, 432, 113, 14, GUtString(""), m_PlainFont, R, 3);
    m_pCartBuy = touch(105, 452, 29, 16, "uimarketbuy", 2);
    hide(m_pCartBuy);
    m_pCartClear = touch(19, 452, 80, 18, "uicashbucl00", 2);
    hide(m_pCartClear);
    m_pRefreshText = text(19, 455, 80, 23, GameString(1664, "reflesh"), m_PlainFont, C, 2);
    for (int i = 0; i < kCategories; ++i)
    {
        const GUtString sName = GetCategoryName(i);
        // An unnamed category gets neither button nor text. Its pointers stay null, and for that
        // reason the later loops over the category buttons test them.
        if (sName.IsEmpty())
            continue;
        GUiTouch* p = touch(159 + 69 * i, 26, 60, 23, "uicategory", 2);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 1, 0.0f);
        m_pCategoryButton[i] = p;
        m_pCategoryText[i] = text(159 + 69 * i, 31, 60, 23, sName, m_PlainFont, C, 2);
    }
    for (int j = 0; j < kSubCategories; ++j)
    {
        // Subcategory widgets are all built, unlike the categories, because their names change
        // with the chosen category; RefreshSubCategory shows the ones that have a name.
        m_pSubCategoryButton[j] = touch(159 + 85 * j, 59, 80, 18, "uibuttonhide", 2);
        hide(m_pSubCategoryButton[j]);
        m_pSubCategoryText[j] = text(159 + 85 * j, 62, 80, 23, GUtString(""), m_PlainFont, C, 3);
        hide(m_pSubCategoryText[j]);
    }
    m_pTypeSortButton = touch(160, 90, 130, 18, "uiwidebutton", 2);
    m_pTypeSortText = text(160, 93, 130, 18, GetTypeSortName(MARKET_SORT_TYPE_NORMAL), m_PlainFont, C, 3);
    m_pPriceSortButton = touch(298, 90, 130, 18, "uiwidebutton", 2);
    m_pPriceSortText = text(298, 93, 130, 18, GetPriceSortName(MARKET_SORT_PRICE_NORMAL), m_PlainFont, C, 3);
    // The item icon, its mask and its quantity are not built here, since their size depends on the
    // item; _SetProductIcon makes them when a slot is filled.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pProductName[k] =
            text(kProductNamePos[k].x, kProductNamePos[k].y, 126, 19, GUtString(""), m_PlainFont, C, 3);
        hide(m_pProductName[k]);
        m_pSaleIcon[k] = view(kSaleIconPos[k].x, kSaleIconPos[k].y, 50, 18, "uimarketsale", 4);
        hide(m_pSaleIcon[k]);
        m_pProductPrice[k] =
            text(kProductPricePos[k].x, kProductPricePos[k].y, 55, 14, GUtString(""), m_PlainFont, C, 2);
        hide(m_pProductPrice[k]);
        m_pBuyButton[k] = touch(kProductBuyPos[k].x, kProductBuyPos[k].y, 29, 16, "uimarketbuy", 4);
        hide(m_pBuyButton[k]);
    }
    m_pPageText = text(389, 439, 63, 14, GUtString("0 / 0"), m_PlainFont, C, 2);
    m_pFirstPage = touch(286, 439, 16, 12, "uiflsg03", 2);
    m_pPrevPage = touch(341, 439, 16, 12, "uiflsg04", 2);
    m_pNextPage = touch(472, 439, 16, 12, "uiflsg05", 2);
    m_pLastPage = touch(533, 439, 16, 12, "uiflsg06", 2);
    // Replaces the standard rows that the touch helper has already set.
    for (GUiTouch* p : {m_pFirstPage, m_pPrevPage, m_pNextPage, m_pLastPage})
        PageRows(p);
    m_pBalanceText = text(167, 460, 120, 13, GUtString(""), m_PlainFont, C, 2);
    // Hidden until ShowMoney has a balance to write.
    hide(m_pBalanceText);
    m_pChargeButton = touch(482, 458, 80, 18, "uicashbucl00", 2);
    m_pChargeText = text(482, 461, 80, 18, GameString(1082, "charge"), m_PlainFont, C, 3);
    m_pStorageButton = touch(577, 458, 80, 18, "uicashbucl00", 2);
    m_pStorageText = text(577, 461, 80, 18, GameString(1865, "Storage"), m_PlainFont, C, 3);
    m_pFortuneButton = touch(487, 458, 80, 18, "uicashbucl00", 2);
    m_pFortuneText = text(487, 461, 80, 18, GameString(1681, "fortune box"), m_PlainFont, C, 3);
    m_pLimitLabel = text(296, 461, 90, 11, GameString(1858, "Limit:"), m_LimitFont, L, 3);
    m_pLimitValue = text(379, 461, 100, 11, GUtString(""), m_LimitFont, L, 3);

    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    // Comes after the widgets because emptying the cart also rewrites the total text.
    _ResetState();
    m_vBuyHistory.clear();
    Create();
    // The window is built hidden, and OnUiOpen shows it.
    Visible(FALSE, TRUE);
    ClearProductSlots();
    LayerSort();
}

TCtUiMarket::~TCtUiMarket()
{
    // The cart records hold the only pointers to their widgets, so these are freed before the list
    // is emptied.
    for (TCtUiMarketIcon& r : m_vCartList)
        KillIcon(r);
    m_vCartList.clear();
    for (int k = 0; k < kSlots; ++k)
    {
        // Within a slot, the quantity and the mask go before the icon they are children of.
        Kill(m_pProductQuantity[k]);
        Kill(m_pProductMask[k]);
        Kill(m_pItemIcon[k]);
        Kill(m_pProductName[k]);
        Kill(m_pSaleIcon[k]);
        Kill(m_pProductPrice[k]);
        Kill(m_pBuyButton[k]);
    }
    for (int i = 0; i < kCategories; ++i)
    {
        Kill(m_pCategoryButton[i]);
        Kill(m_pCategoryText[i]);
    }
    for (int j = 0; j < kSubCategories; ++j)
    {
        Kill(m_pSubCategoryButton[j]);
        Kill(m_pSubCategoryText[j]);
    }
    Kill(m_pBackLayer);
    Kill(m_pFrontLayer);
    Kill(m_pCloseButton);
    Kill(m_pTitle);
    Kill(m_pPlayerName);
    // The figure and its universe go before the view whose scene they stand in.
    m_pPreview.reset();
    Kill(m_pPreviewModel);
    Kill(m_pPreviewReset);
    Kill(m_pClothOffText);
    Kill(m_pCartLabel);
    Kill(m_pCartTotal);
    Kill(m_pCartBuy);
    Kill(m_pCartClear);
    Kill(m_pRefreshText);
    Kill(m_pTypeSortButton);
    Kill(m_pTypeSortText);
    Kill(m_pPriceSortButton);
    Kill(m_pPriceSortText);
    Kill(m_pPageText);
    Kill(m_pFirstPage);
    Kill(m_pPrevPage);
    Kill(m_pNextPage);
    Kill(m_pLastPage);
    Kill(m_pBalanceText);
    Kill(m_pChargeButton);
    Kill(m_pChargeText);
    Kill(m_pStorageButton);
    Kill(m_pStorageText);
    Kill(m_pFortuneButton);
    Kill(m_pFortuneText);
    Kill(m_pLimitLabel);
    Kill(m_pLimitValue);
}

TCtMarketSystem* TCtUiMarket::_Market()
{
    // Looked up at each call and not stored: the stage may be absent, and then the result is null.
    // Callers test it before use.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetMarketSystem() : nullptr;
}

TCtUiBase* TCtUiMarket::_Screen(int iID) const
{
    return m_pUISystem ? m_pUISystem->Get(iID) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Names.

GUtString TCtUiMarket::GetTypeSortName(int iMode)
{
    static const char* const kDefaults[] = {"normal", "man", "woman"};
    // Modes 0 to 2 map to strings 1553 to 1555, and any other mode gives an empty text before the
    // defaults are indexed.
    return iMode >= 0 && iMode <= 2 ? GameString(1553 + iMode, kDefaults[iMode]) : GUtString("");
}

GUtString TCtUiMarket::GetPriceSortName(int iMode)
{
    static const char* const kDefaults[] = {"normal", "low", "high"};
    // The price names follow directly on the type names: mode 2 reads string 1558, with "high" as
    // its fallback.
    return iMode >= 0 && iMode <= 2 ? GameString(1556 + iMode, kDefaults[iMode]) : GUtString("");
}

GUtString TCtUiMarket::GetCategoryName(int i)
{
    // An empty result marks a category that does not exist; the constructor then builds no tab for
    // it.
    return GameString(1086 + i, "");
}

GUtString TCtUiMarket::GetSubCategoryName(int iCategory, int j)
{
    // Each category has eight strings: category 1 and entry 2 give 1513 + 8 + 2 = 1523. Strings
    // from 1553 on are the sort names, so a category of 5 or more gets no subcategories.
    const int iString = 1513 + 8 * iCategory + j;
    return iString < 1553 ? GameString(iString, "") : GUtString("");
}

// ---------------------------------------------------------------------------------------------------------
// Opening, closing and the selection.

void TCtUiMarket::_ResetState()
{
    // Selection, page and sort modes return to their first values. The slots are not redrawn here;
    // a later ShowPage does that.
    m_uCategory = m_uSubCategory = 0;
    m_iPage = m_iTypeSort = m_iPriceSort = 0;
    for (int k = 0; k < kSlots; ++k)
        m_iProductID[k] = m_iProductItemNo[k] = 0;
    ClearCart();
}

void TCtUiMarket::ResetUI()
{
    _ResetState();
}

void TCtUiMarket::OnUiOpen()
{
    // Without a market system the opening stops before anything is shown.
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    pMarket->RequestGetGold();
    pMarket->RequestGetItemList();
    Visible(TRUE, TRUE);
    RefreshSubCategory();
    ClearProductSlots();
    ClearCart();
    // SelectCategory ignores the category that is already chosen. Storing a different number
    // first, such as 1 for category 0, makes the call go through, so the page is drawn and the
    // subcategory and page return to 0.
    const int c = m_uCategory;
    m_uCategory = static_cast<uint16_t>(c + 1);
    SelectCategory(c);
    // The figure is built at the first opening only and then kept for the later ones.
    if (!m_bPreviewReady)
    {
        InitPreview();
        m_bPreviewReady = true;
    }
    // With no address for charging, the button and its label are both hidden and switched off.
    if (!g_pCommonData || g_pCommonData->m_sCashURL.IsEmpty())
    {
        m_pChargeButton->Visible(FALSE, TRUE);
        m_pChargeButton->Enable(FALSE, FALSE);
        m_pChargeText->Visible(FALSE, TRUE);
        m_pChargeText->Enable(FALSE, FALSE);
    }
    // Replaces the list in memory with the one in the configuration.
    LoadBuyHistory();
}

void TCtUiMarket::OnUiClose()
{
    Visible(FALSE, TRUE);
    TCtUiBase* pConfirm = _Screen(kBuyConfirmScreen);
    if (!pConfirm)
        return;
    // A confirmation still open is closed along with the shop it belongs to.
    if (pConfirm->IsVisible())
        pConfirm->CloseUi();
    SaveBuyHistory();
}

void TCtUiMarket::_ShowSortWidgets(BOOL bShow)
{
    for (GUiView* p : {static_cast<GUiView*>(m_pTypeSortButton), static_cast<GUiView*>(m_pTypeSortText),
                       static_cast<GUiView*>(m_pPriceSortButton), static_cast<GUiView*>(m_pPriceSortText)})
        p->Visible(bShow, TRUE);
}

void TCtUiMarket::SelectCategory(int c)
{
    // The history counts as the last category, so it is inside the range. Choosing the current
    // category again changes nothing and keeps the page.
    if (c < 0 || c > kHistoryCategory || c == m_uCategory)
        return;
    m_uCategory = static_cast<uint16_t>(c);
    m_uSubCategory = 0;
    m_iPage = 0;
    // The history is drawn from its own list and not from the catalogue. GetLastPage gives 0 for
    // it, so the page text reads 1/1, and the sort buttons are hidden because its order is that of
    // purchase.
    if (c == kHistoryCategory)
    {
        ShowBuyHistory();
        RefreshSubCategory();
        RefreshPageText();
        _ShowSortWidgets(FALSE);
        return;
    }
    RefreshPageText();
    ShowPage();
    RefreshSubCategory();
    _ShowSortWidgets(TRUE);
}

void TCtUiMarket::SelectSubCategory(int s)
{
    if (s < 0 || s > kSubCategories || s == m_uSubCategory)
        return;
    m_uSubCategory = static_cast<uint16_t>(s);
    // The new list may be shorter than the old one, so the page returns to the first before
    // anything is counted or drawn.
    m_iPage = 0;
    RefreshPageText();
    ShowPage();
    RefreshSubCategory();
}

void TCtUiMarket::RefreshSubCategory()
{
    for (int j = 0; j < kSubCategories; ++j)
    {
        // An empty name means the category has no such entry, and both widgets are hidden so that
        // none is left over from the category before.
        const GUtString sName = GetSubCategoryName(m_uCategory, j);
        if (sName.IsEmpty())
        {
            m_pSubCategoryText[j]->Visible(FALSE, TRUE);
            m_pSubCategoryButton[j]->Visible(FALSE, TRUE);
            continue;
        }
        m_pSubCategoryText[j]->Text(sName);
        m_pSubCategoryText[j]->Visible(TRUE, TRUE);
        m_pSubCategoryButton[j]->Visible(TRUE, TRUE);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The catalogue pages.

void TCtUiMarket::_SexFilter(std::vector<TMsGoodsRecord>& v) const
{
    // Only the two sex modes filter; in the normal mode the list stays whole.
    if (m_iTypeSort != MARKET_SORT_TYPE_MAN && m_iTypeSort != MARKET_SORT_TYPE_WOMAN)
        return;
    // An entry without an item row is kept, and the filter goes on past it.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [this](const TMsGoodsRecord& g)
                           {
                               const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(g.m_iItemID);
                               return pRow && pRow->m_iSex == m_iTypeSort;
                           }),
            v.end());
}

void TCtUiMarket::ArrangeProducts(std::vector<TMsGoodsRecord>& v) const
{
    // The filter runs first, as it does in GetLastPage, so the page count and the drawn pages rest
    // on the same set of goods.
    _SexFilter(v);
    // Sorting is stable, so goods of equal price keep the catalogue's order and do not change
    // places between pages. In the normal mode no sort is done.
    if (m_iPriceSort == MARKET_SORT_PRICE_LOW)
        std::stable_sort(v.begin(), v.end(),
                         [](const TMsGoodsRecord& a, const TMsGoodsRecord& b) { return a.m_iPrice < b.m_iPrice; });
    else if (m_iPriceSort == MARKET_SORT_PRICE_HIGH)
        std::stable_sort(v.begin(), v.end(),
                         [](const TMsGoodsRecord& a, const TMsGoodsRecord& b) { return a.m_iPrice > b.m_iPrice; });
}

int TCtUiMarket::GetLastPage()
{
    TCtMarketSystem* pMarket = _Market();
    if (m_uCategory == kHistoryCategory || !pMarket)
        return 0;
    std::vector<TMsGoodsRecord> v;
    pMarket->GetGoodsList(static_cast<int16_t>(m_uCategory), static_cast<int16_t>(m_uSubCategory), v);
    // Filtered goods must not count as pages. Sorting is left out because it does not change the
    // number.
    _SexFilter(v);
    const int n = static_cast<int>(v.size());
    // The result counts from 0: 8 goods give (8 - 1) / 8 = 0 and 17 give 2, the third page. An
    // empty list gives 0, so there is always a first page.
    return n == 0 ? 0 : (n - 1) / kSlots;
}

void TCtUiMarket::RefreshPageText()
{
    if (!_Market())
        return;
    // Pages count from 0 inside and from 1 on screen, so the first of three reads 1/3.
    m_pPageText->Text(Num(m_iPage + 1) + "/" + Num(GetLastPage() + 1));
}

void TCtUiMarket::SetPage(int p)
{
    // Pages outside the range are dropped here, which lets the arrow buttons pass the current page
    // plus or minus one without testing it.
    if (p < 0 || p > GetLastPage() || p == m_iPage)
        return;
    m_iPage = p;
    RefreshPageText();
    ShowPage();
}

void TCtUiMarket::ShowPage()
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    // The slots are emptied first because a last page may fill fewer of them than the page before.
    ClearProductSlots();
    std::vector<TMsGoodsRecord> v;
    pMarket->GetGoodsList(static_cast<int16_t>(m_uCategory), static_cast<int16_t>(m_uSubCategory), v);
    ArrangeProducts(v);
    // Page 2 starts at entry 16. If the list holds only 10, the start is held at 10 and the loop
    // draws nothing instead of reading past the end.
    const size_t uFirst = std::min(v.size(), static_cast<size_t>(kSlots) * static_cast<size_t>(m_iPage));
    for (size_t i = uFirst, k = 0; i < v.size() && k < static_cast<size_t>(kSlots); ++i, ++k)
        SetProductSlot(static_cast<int>(k), v[i]);
    ResetItemTip();
}

void TCtUiMarket::ClearProductSlots()
{
    for (int k = 0; k < kSlots; ++k)
    {
        // The ids go to 0 at once, while the widgets are only hidden; an old icon is deleted when
        // its slot gets a new item. Icon, mask and quantity can be null, so each pointer is
        // tested.
        m_iProductID[k] = m_iProductItemNo[k] = 0;
        for (GUiView* p : {static_cast<GUiView*>(m_pProductName[k]), m_pItemIcon[k], m_pProductMask[k],
                           static_cast<GUiView*>(m_pProductQuantity[k]), m_pSaleIcon[k],
                           static_cast<GUiView*>(m_pProductPrice[k]), static_cast<GUiView*>(m_pBuyButton[k])})
            if (p)
                p->Visible(FALSE, TRUE);
    }
}

void TCtUiMarket::SetProductSlot(int k, const TMsGoodsRecord& g)
{
    if (k < 0 || k >= kSlots)
        return;
    m_iProductID[k] = g.m_iGoodsID;
    m_iProductItemNo[k] = g.m_iItemID;
    _SetProductName(k, g.m_iItemID);
    // The icon must come before the quantity, because the quantity text is a child of the icon and
    // is placed by its size.
    _SetProductIcon(k, g.m_iItemID);
    _SetProductQuantity(k, g.m_iCount);
    // A mark of 1 shows the sale picture; any other value hides it, which matters when a slot is
    // filled again.
    m_pSaleIcon[k]->Visible(g.m_iMark == 1 ? TRUE : FALSE, TRUE);
    m_pBuyButton[k]->Visible(TRUE, TRUE);
    m_pProductPrice[k]->Text(Num(g.m_iPrice));
    m_pProductPrice[k]->Visible(TRUE, TRUE);
}

void TCtUiMarket::SetProductSlotItem(int k, int iItemNo)
{
    if (k < 0 || k >= kSlots)
        return;
    // For an item with no matching goods: the goods id stays 0 from the clearing, and neither
    // price nor buy button appears. A double click on such a slot gets the "not buy now" message.
    m_iProductItemNo[k] = iItemNo;
    _SetProductName(k, iItemNo);
    _SetProductIcon(k, iItemNo);
}

void TCtUiMarket::_SetProductName(int k, int iItemNo)
{
    // An unknown item writes no name, and the text stays hidden as ClearProductSlots left it.
    if (const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo))
    {
        m_pProductName[k]->Text(pRow->m_sName);
        m_pProductName[k]->Visible(TRUE, TRUE);
    }
}

void TCtUiMarket::_SetProductIcon(int k, int iItemNo)
{
    // The old quantity text sits on the old icon.
    Kill(m_pProductQuantity[k]);
    Kill(m_pProductMask[k]);
    Kill(m_pItemIcon[k]);
    // With an unknown item the old widgets are gone and the three pointers stay null, which the
    // users of a slot allow for.
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    if (!pRow)
        return;
    const Pos off = ShowPos(pRow->m_iWidth, pRow->m_iHeight);
    // The count passed is 0, so MakeIcon makes no quantity text and the record has none to lose;
    // _SetProductQuantity adds it afterwards. The goods id is also 0 because the slot keeps its
    // own.
    TCtUiMarketIcon r = MakeIcon(this, kProductIconPos[k].x + off.x, kProductIconPos[k].y + off.y, *pRow, iItemNo, 0,
                                 0, GetLayerOffset() + 5, m_QuantityFont);
    m_pItemIcon[k] = r.pIcon;
    m_pProductMask[k] = r.pMask;
    // Views made after the window take their layers from the sort: the mask goes under its icon.
    LayerSort();
}

void TCtUiMarket::_SetProductQuantity(int k, int iCount)
{
    Kill(m_pProductQuantity[k]);
    // When the slot has no icon, MakeQuantity returns null and the slot simply has no quantity.
    m_pProductQuantity[k] = MakeQuantity(m_pItemIcon[k], iCount, m_QuantityFont);
}

// ---------------------------------------------------------------------------------------------------------
// Tips.

void TCtUiMarket::_CloseItemDoc()
{
    if (TCtUiBase* pDoc = _Screen(kItemDocScreen))
        pDoc->CloseUi();
}

void TCtUiMarket::_ShowTip(GUiView* pIcon, int iItemNo)
{
    TCtUiItemDoc* pDoc = ItemDoc(m_pUISystem, kItemDocScreen);
    // No tip appears without an icon to anchor it, a tip window of the right class or a market
    // system.
    if (!pIcon || !pDoc || !_Market())
        return;
    pDoc->ShowItemDoc(TIsItemRecord(), iItemNo, 0, pIcon, ScreenRect(pIcon), kScreenID, 0, 0);
}

int TCtUiMarket::_TipItemOf(const GUiObject* pChild) const
{
    TCtMarketSystem* pMarket = _Market();
    // A slot with a goods id takes the item from the market system, one without takes the number
    // stored in the slot. The result is -1 when the widget is no item icon, and entering and
    // leaving both use this test so that they agree.
    for (int k = 0; k < kSlots; ++k)
        if (pChild && pChild == m_pItemIcon[k])
            return m_iProductID[k] && pMarket ? pMarket->GetGoods(m_iProductID[k]).m_iItemID : m_iProductItemNo[k];
    for (const TCtUiMarketIcon& r : m_vCartList)
        if (pChild && pChild == r.pIcon)
            return r.iItemNo;
    return -1;
}

void TCtUiMarket::ResetItemTip(int iItemNo)
{
    TCtMarketSystem* pMarket = _Market();
    if (!m_pItemIcon[0] || !pMarket || !_Screen(kItemDocScreen))
        return;
    // The tip is closed, filled and closed again, so it ends hidden with its contents replaced. An
    // item number of 0 stands for the goods in the first slot.
    _CloseItemDoc();
    _ShowTip(m_pItemIcon[0], iItemNo ? iItemNo : pMarket->GetGoods(m_iProductID[0]).m_iItemID);
    _CloseItemDoc();
}

int TCtUiMarket::OnMouseIn(const GUiObject* pChild)
{
    const int iItemNo = _TipItemOf(pChild);
    if (iItemNo < 0)
        return TCtUiBase::OnMouseIn(pChild);
    // _TipItemOf has matched the pointer with one of this window's icons, so the cast to a view is
    // valid here.
    _ShowTip(static_cast<GUiView*>(const_cast<GUiObject*>(pChild)), iItemNo);
    return 1;
}

int TCtUiMarket::OnMouseOut(const GUiObject* pChild)
{
    if (_TipItemOf(pChild) < 0)
        return TCtUiBase::OnMouseOut(pChild);
    _CloseItemDoc();
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// Balance and the sale limit.

void TCtUiMarket::ShowMoney(int iBalance)
{
    m_pBalanceText->Text(GameString(1094, "have money : ") + Num(iBalance));
    // The text was hidden at construction, so no empty balance is seen before the first one is
    // known.
    m_pBalanceText->Visible(TRUE, TRUE);
}

GUtString TCtUiMarket::LimitText(int64_t llLeft)
{
    if (llLeft <= 0)
        return GameString(1369, "MarketTrade is End");
    // Each unit is what the larger one leaves over: 93784 seconds are 1 day, 7384 / 3600 = 2 hours
    // and 184 / 60 = 3 minutes.
    const int64_t llDays = llLeft / 86400, llHours = (llLeft % 86400) / 3600, llMinutes = (llLeft % 3600) / 60;
    // A limit more than 30 whole days away is not shown; from 31 days on the text is empty.
    if (llDays > 30)
        return GUtString("");
    GUtString s;
    const struct
    {
        int64_t llValue;
        int iString;
        const char* pDefault;
    } kParts[] = {{llDays, 1370, "%d Day"}, {llHours, 1371, "%d Hour"}, {llMinutes, 1372, "%d Min"}};
    // Parts that are zero are left out, so one day and five minutes show no hours.
    for (const auto& part : kParts)
        if (part.llValue > 0)
            s += GUtCheckedFormat(GameString(part.iString, part.pDefault).c_str(), part.pDefault, kLimitBytes,
                                  static_cast<int>(part.llValue));
    // Below 60 seconds every part is zero and the text would be empty, so a phrase takes its
    // place.
    if (llDays == 0 && llHours == 0 && llMinutes == 0)
        s = GameString(1373, "Finish Soon");
    return s;
}

void TCtUiMarket::RefreshLimitText()
{
    // The figure keeps a copy of the player's limit; until it is built the player's own value serves.
    const TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return;
    const TPrPlayer* pCopy = m_pPreview->Avatar();
    TCtClient* pClient = GetClient();
    // Without a client the local clock serves. Both times are taken as unsigned 32-bit values so
    // that they compare alike.
    const uint32_t uNow = static_cast<uint32_t>(pClient ? pClient->GetServerTime() : GUtGetTime());
    const uint32_t uEnd = static_cast<uint32_t>(pCopy ? pCopy->GetMarketTime() : pMe->GetMarketTime());
    // The end is compared before subtracting: the difference is unsigned and would turn a limit
    // just passed into a huge remaining time.
    m_pLimitValue->Text(LimitText(uEnd <= uNow ? 0 : static_cast<int64_t>(uEnd - uNow)));
}

void TCtUiMarket::OnControl(int iSteps)
{
    if (!IsVisible())
        return;
    // The limit text is rewritten only in the updates where Swing returns true, not in each one.
    if (m_pPreview->Swing(iSteps))
        RefreshLimitText();
    // The states are set again at each update, so the chosen tab keeps its look whatever the mouse
    // did to it.
    for (int i = 0; i < kCategories; ++i)
        if (m_pCategoryButton[i])
            m_pCategoryButton[i]->SetState(i == m_uCategory ? GUiObject_ST_L_MOUSE_DOWN : GUiObject_ST_IDLE);
    for (int j = 0; j < kSubCategories; ++j)
        m_pSubCategoryButton[j]->SetState(j == m_uSubCategory ? GUiObject_ST_IDLE : GUiObject_ST_L_MOUSE_DOWN);
    TCtUiBase::OnControl(iSteps);
}

// ---------------------------------------------------------------------------------------------------------
// The preview.

void TCtUiMarket::InitPreview()
{
    // The rectangle repeats that of the 3D view built in the constructor.
    m_pPreview->Create(24, 40, 117, 187);
    DressPreviewAsMe();
    ShowPlayerName();
}

void TCtUiMarket::ShowPlayerName()
{
    if (const TCtMe* pMe = TCtUiStage::Me())
        m_pPlayerName->Text(pMe->GetName());
}

void TCtUiMarket::DressPreviewAsMe()
{
    if (m_pPreview->DressAsMe(TRUE))
        m_pPreviewModel->MoveTo(GUiPoint(LX(), LY()));
}

void TCtUiMarket::ClothOff()
{
    m_pPreview->ClothOff();
}

void TCtUiMarket::TryOnItem(int iItemNo)
{
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    TCtPlayer* pAvatar = m_pPreview->Avatar();
    // Nothing is worn when the item is unknown, its part is 255 or the figure is not built yet.
    if (!pRow || pRow->m_iPart == 255 || !pAvatar)
        return;
    const int iSex = pAvatar->GetSex();
    // Only the values 1 and 2 bar an item from a figure; an item with any other value passes for
    // both.
    if ((pRow->m_iSex == 1 && iSex == 1) || (pRow->m_iSex == 2 && iSex == 0))
        return;
    TPrAppearanceAttrObj& a = *pAvatar->GetAppearanceAttrObj();
    // A second try of a worn item takes it off.
    int iValue = iItemNo;
    // Only the clothes of the form shown now are compared. A match sets the value to 0, which
    // empties the slot below and also ends the loop.
    for (int j = 0; j < PR_FASHION_NUM && iValue; ++j)
        if ((m_iPreviewForm == 0 && a.m_iFashionItemNo[j].GetValue() == iItemNo) ||
            (m_iPreviewForm == 1 && a.m_iRobotFashionItemNo[j].GetValue() == iItemNo))
            iValue = 0;
    const int iPart = pRow->m_iPart;
    int iSlot = 0;
    // Parts up to 71 dress the human form and parts 100 to 171 the robot form; a part between or
    // beyond these ranges changes nothing.
    if (iPart <= 71)
    {
        pAvatar->SetRobot(0, 0);
        if (!TPrPlayer::GetHumanFashionSlot(iPart, iSlot))
            return;
        // The item number is stored before the model is created, so that the new model is built
        // with it.
        a.m_iFashionItemNo[iSlot] = iValue;
        pAvatar->CreateHumanModel(nullptr, FALSE);
        m_pPreview->Refresh(FALSE, TRUE);
        // Remembers which form is shown, so that the next try compares against the right set of
        // clothes.
        m_iPreviewForm = 0;
    }
    else if (iPart >= 100 && iPart <= 171)
    {
        pAvatar->SetRobot(1, 0);
        if (!TPrPlayer::GetRobotFashionSlot(iPart, iSlot))
            return;
        // The robot form has its own slots and item numbers, so what the human form wears stays as
        // it is.
        a.m_iRobotFashionItemNo[iSlot] = iValue;
        pAvatar->CreateRobotModel(nullptr, FALSE);
        m_pPreview->Refresh(TRUE, TRUE);
        m_iPreviewForm = 1;
    }
}

void TCtUiMarket::MoveTo(const GUiPoint& p)
{
    // The view is told of the move separately from the window. The null test covers a move that
    // comes before the view is built.
    if (m_pPreviewModel)
        m_pPreviewModel->MoveTo(p);
    TCtUiBase::MoveTo(p);
}

// ---------------------------------------------------------------------------------------------------------
// Clicks.

int TCtUiMarket::OnLClick(GUiObject* pChild)
{
    TCtUiBase* pConfirm = _Screen(kBuyConfirmScreen);
    // While the confirmation is open the shop takes no clicks, so the goods and the page cannot
    // change under it.
    if (!pConfirm || pConfirm->IsVisible() || !pChild)
        return 1;
    TCtMarketSystem* pMarket = _Market();
    if (pChild == m_pCloseButton)
    {
        OnUiClose();
        return 1;
    }
    // The label itself is compared, because the button beneath it is hidden at construction.
    if (pChild == m_pClothOffText)
    {
        ClothOff();
        return 1;
    }
    // Categories without a name have no button, hence the null test.
    for (int i = 0; i < kCategories; ++i)
        if (m_pCategoryButton[i] && pChild == m_pCategoryButton[i])
        {
            SelectCategory(i);
            return 1;
        }
    for (int j = 0; j < kSubCategories; ++j)
        if (pChild == m_pSubCategoryButton[j])
        {
            SelectSubCategory(j);
            return 1;
        }
    for (int k = 0; k < kSlots; ++k)
    {
        if (m_pItemIcon[k] && pChild == m_pItemIcon[k])
        {
            if (pMarket)
            {
                // The item number is read from the goods record and used twice: for the local
                // preview and for the request to the market system.
                const int iItemNo = pMarket->GetGoods(m_iProductID[k]).m_iItemID;
                TryOnItem(iItemNo);
                pMarket->RequestTryLuckybag(iItemNo);
            }
            return 1;
        }
    }
    if (pChild == m_pPreviewReset)
    {
        DressPreviewAsMe();
        return 1;
    }
    for (int k = 0; k < kSlots; ++k)
        if (pChild == m_pBuyButton[k])
        {
            // The slot passes its goods id, and the price is looked up again when buying.
            BuyProduct(m_iProductID[k]);
            return 1;
        }
    if (pChild == m_pCartClear)
        ClearCart();
    else if (pChild == m_pTypeSortButton || pChild == m_pPriceSortButton)
    {
        // The history keeps its order of purchase, so the sort modes must not change while it is
        // shown.
        if (m_uCategory == kHistoryCategory)
            return 1;
        if (pChild == m_pTypeSortButton)
        {
            // The mode goes round: 0, 1, 2 and back to 0.
            m_iTypeSort = m_iTypeSort >= 2 ? 0 : m_iTypeSort + 1;
            m_pTypeSortText->Text(GetTypeSortName(m_iTypeSort));
        }
        else
        {
            m_iPriceSort = m_iPriceSort >= 2 ? 0 : m_iPriceSort + 1;
            m_pPriceSortText->Text(GetPriceSortName(m_iPriceSort));
        }
        // The filter may leave fewer pages: the page is pulled back to the new last one before drawing.
        m_iPage = std::min(m_iPage, GetLastPage());
        RefreshPageText();
        ShowPage();
        RefreshSubCategory();
    }
    else if (pChild == m_pFirstPage)
        SetPage(0);
    else if (pChild == m_pPrevPage)
        SetPage(m_iPage - 1);
    else if (pChild == m_pNextPage)
        SetPage(m_iPage + 1);
    else if (pChild == m_pLastPage)
        SetPage(GetLastPage());
    else if (pChild == m_pStorageButton)
    {
        // The shop is closed first, so its history is dealt with before the other screen comes up.
        OnUiClose();
        if (TCtUiBase* pBank = _Screen(kPayBankScreen))
            pBank->ShowUi();
    }
    else if (pChild == m_pCartBuy)
        BuyCart();
    else if (pChild == m_pFortuneButton)
    {
        OnUiClose();
        // This switches the fortune screen on or off by its present state, unlike the bank above,
        // which is simply shown.
        if (TCtUiBase* pFortune = _Screen(kFortuneScreen))
            pFortune->UIOnOffSwitch();
    }
    return 1;
}

int TCtUiMarket::OnLDBClick(const GUiObject* pChild)
{
    TCtMarketSystem* pMarket = _Market();
    for (int k = 0; k < kSlots; ++k)
    {
        // Slots are tested before cart entries; the first match ends the method, since one widget
        // belongs to only one of them.
        if (!pChild || pChild != m_pItemIcon[k])
            continue;
        if (!pMarket)
            return 1;
        // A goods id of 0 means the slot shows an item from the history that has no goods to buy.
        if (m_iProductID[k] == 0)
        {
            TCtUiStage::Message(GameString(1662, "not buy now."), 3);
            return 1;
        }
        const TMsGoodsRecord g = pMarket->GetGoods(m_iProductID[k]);
        // This fails when the item is unknown or the cart grid has no free place of its size; both
        // cases give the same message.
        if (!AddToCart(g.m_iGoodsID, g.m_iCount))
            TCtUiStage::Message(GameString(1665, "add cart error."), 3);
        return 1;
    }
    for (size_t i = 0; i < m_vCartList.size(); ++i)
        if (pChild && pChild == m_vCartList[i].pIcon)
        {
            // Removing the entry shifts the list, so the method returns at once instead of going
            // on with the loop.
            RemoveCartEntry(i);
            // The tip was anchored to the icon that has just been deleted, and no mouse-out will
            // match it any more.
            _CloseItemDoc();
            return 1;
        }
    return 1;
}

// ---------------------------------------------------------------------------------------------------------
// The cart.

BOOL TCtUiMarket::FindCartPlace(int iItemNo, int& riColumn, int& riRow)
{
    if (!_Market())
        return FALSE;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    // An unknown item has no size to place and counts as not fitting.
    if (!pRow)
        return FALSE;
    return FindGridPlace(m_vCartList, pRow->m_iWidth, pRow->m_iHeight, riColumn, riRow) ? TRUE : FALSE;
}

BOOL TCtUiMarket::AddToCart(int iGoodsID, int iCount)
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return FALSE;
    // The same goods may be added again; each time makes a new entry with its own place and its
    // own share of the total.
    const TMsGoodsRecord g = pMarket->GetGoods(iGoodsID);
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(g.m_iItemID);
    int c = 0, r = 0;
    // The place is found before any widget is made, so a refusal leaves nothing to undo.
    if (!pRow || !FindCartPlace(g.m_iItemID, c, r))
        return FALSE;
    TCtUiMarketIcon rec = MakeIcon(this, MARKET_CART_POS_X + kGrid * c, MARKET_CART_POS_Y + kGrid * r, *pRow,
                                   g.m_iItemID, iGoodsID, iCount, GetLayerOffset() + 5, m_QuantityFont);
    // The place must be in the record before it joins the list, because the next search reads the
    // occupied cells from there.
    rec.uColumn = static_cast<uint8_t>(c);
    rec.uRow = static_cast<uint8_t>(r);
    // The list gets a copy of the pointers, and from here on only that copy may be used to delete
    // the widgets.
    m_vCartList.push_back(rec);
    LayerSort();
    RefreshCartTotal();
    ResetItemTip(g.m_iItemID);
    return TRUE;
}

void TCtUiMarket::RemoveCartEntry(size_t uIndex)
{
    if (uIndex >= m_vCartList.size())
        return;
    // The widgets go first, as erasing the record would lose the only pointers to them.
    KillIcon(m_vCartList[uIndex]);
    m_vCartList.erase(m_vCartList.begin() + static_cast<std::ptrdiff_t>(uIndex));
    RefreshCartTotal();
}

void TCtUiMarket::ClearCart()
{
    for (TCtUiMarketIcon& r : m_vCartList)
        KillIcon(r);
    m_vCartList.clear();
    // The total is rewritten even for an empty cart, so it reads 0.
    RefreshCartTotal();
}

int TCtUiMarket::GetCartTotal()
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return 0;
    // The sum is made in 64 bits and then capped: two goods at 1500000000 each come to 3000000000,
    // which does not fit an int and is returned as 2147483647.
    int64_t llTotal = 0;
    for (const TCtUiMarketIcon& r : m_vCartList)
        llTotal += pMarket->GetGoods(r.iGoodsID).m_iPrice;
    return static_cast<int>(std::min<int64_t>(llTotal, 0x7FFFFFFF));
}

void TCtUiMarket::RefreshCartTotal()
{
    if (m_pCartTotal)
        m_pCartTotal->Text(Num(GetCartTotal()) + GameString(1100, "money"));
}

void TCtUiMarket::BuyProduct(int iGoodsID)
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    // Checked against the balance held here, so an unaffordable purchase is answered at once and
    // no request goes out.
    if (pMarket->GetGold() < pMarket->GetGoods(iGoodsID).m_iPrice)
    {
        TCtUiStage::Message(GameString(1107, "Not enough money"), 3);
        return;
    }
    // A single purchase is a list of one and takes the same path as the cart; nothing is bought
    // yet.
    pMarket->RequestBuyItemConfirm({iGoodsID});
}

void TCtUiMarket::BuyCart()
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    // The same check as for a single product, made against the whole cart's total.
    if (pMarket->GetGold() < GetCartTotal())
    {
        TCtUiStage::Message(GameString(1107, "Not enough money"), 3);
        return;
    }
    std::vector<int> v;
    // One id for each record, so goods placed twice are listed twice.
    for (const TCtUiMarketIcon& r : m_vCartList)
        v.push_back(r.iGoodsID);
    pMarket->RequestBuyItemConfirm(v);
}

// ---------------------------------------------------------------------------------------------------------
// The purchase history.

void TCtUiMarket::AddBuyHistory(int iGoodsID)
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    const TMsGoodsRecord g = pMarket->GetGoods(iGoodsID);
    // Entries are matched by item and not by goods id. With A, B, C in the list, buying C again
    // gives C, A, B, and the newest count replaces the old one.
    m_vBuyHistory.erase(std::remove_if(m_vBuyHistory.begin(), m_vBuyHistory.end(),
                                       [&](const HistoryEntry& e) { return e.iItemNo == g.m_iItemID; }),
                        m_vBuyHistory.end());
    m_vBuyHistory.insert(m_vBuyHistory.begin(), HistoryEntry{g.m_iItemID, g.m_iCount});
    // At most one entry was added, so dropping a single one from the end is enough to keep the
    // limit.
    if (m_vBuyHistory.size() > static_cast<size_t>(kHistorySize))
        m_vBuyHistory.pop_back();
}

void TCtUiMarket::LoadBuyHistory()
{
    // Cleared before the configuration is looked for, so without one the history is empty and not
    // left over.
    m_vBuyHistory.clear();
    GUtConfiguration* pConfig = UserConfig();
    if (!pConfig)
        return;
    for (int n = 0; n < kHistorySize; ++n)
    {
        // The label found here is the one the parameter calls below read from. Positions that are
        // missing are skipped, and later entries move up.
        if (!pConfig->FindLabel(HistoryLabel(n)))
            continue;
        const GUtString* pItem = pConfig->GetFirstParameter();
        const int iItemNo = pItem ? pItem->ToInteger() : 0;
        const GUtString* pCount = pItem ? pConfig->GetNextParameter() : nullptr;
        // The count is kept in 16 bits, and the zero test below sees the narrowed value.
        const uint16_t uCount = static_cast<uint16_t>(pCount ? pCount->ToInteger() : 0);
        // Both numbers must be present and nonzero; zeros are what saving writes into positions no
        // longer used.
        if (pItem && pCount && iItemNo != 0 && uCount != 0)
            m_vBuyHistory.push_back(HistoryEntry{iItemNo, uCount});
    }
}

void TCtUiMarket::SaveBuyHistory()
{
    GUtConfiguration* pConfig = UserConfig();
    if (!pConfig)
        return;
    // Positions the list no longer reaches get item 0, which loading skips, so no stale item comes back.
    for (int n = 0; n < kHistorySize; ++n)
    {
        const bool bHeld = n < static_cast<int>(m_vBuyHistory.size());
        const GUtString sLabel = HistoryLabel(n);
        // An unused position is overwritten only if it is stored already; otherwise no label is
        // created for it.
        if (!bHeld && !pConfig->FindLabel(sLabel))
            continue;
        const GUtString sItem = Num(bHeld ? m_vBuyHistory[n].iItemNo : 0);
        const GUtString sCount = Num(bHeld ? m_vBuyHistory[n].uCount : 0);
        // A label that has both parameters is changed in place.
        if (pConfig->FindLabel(sLabel) && pConfig->GetParameterCount() >= 2)
        {
            pConfig->SetParameter(0, sItem);
            pConfig->SetParameter(1, sCount);
            continue;
        }
        // Otherwise the label is built anew. It is looked up again after being added, so that the
        // parameters below go to it and not to whichever label was current before.
        pConfig->RemoveLabel(sLabel);
        pConfig->AddLabel(sLabel);
        pConfig->FindLabel(sLabel);
        pConfig->AddParameter(sItem);
        pConfig->AddParameter(sCount);
    }
    // Written once, after all positions are set.
    pConfig->SaveWhatFits();
}

void TCtUiMarket::ShowBuyHistory()
{
    TCtMarketSystem* pMarket = _Market();
    if (!pMarket)
        return;
    ClearProductSlots();
    // The history has no pages, so only as many entries as there are slots are shown, the newest
    // first.
    for (size_t n = 0; n < m_vBuyHistory.size() && n < static_cast<size_t>(kSlots); ++n)
    {
        const HistoryEntry& e = m_vBuyHistory[n];
        // The goods are looked for by item and count together, so an entry gets a price and a buy
        // button only if that amount is on sale now. The id 0 means none was found.
        const int iGoodsID = pMarket->FindGoodsId(e.iItemNo, e.uCount);
        if (iGoodsID != 0)
            SetProductSlot(static_cast<int>(n), pMarket->GetGoods(iGoodsID));
        else
            SetProductSlotItem(static_cast<int>(n), e.iItemNo);
    }
    ResetItemTip();
}

// ---------------------------------------------------------------------------------------------------------
// The purchase confirmation.

TCtUiMarketBuyConfirm::TCtUiMarketBuyConfirm(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey,
                                             BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_MARKET_BUY_CONFIRM_WIDTH) / 2, (iScreenHeight - UI_MARKET_BUY_CONFIRM_HEIGHT) / 2,
                UI_MARKET_BUY_CONFIRM_WIDTH, UI_MARKET_BUY_CONFIRM_HEIGHT, GUtString(""), colorKey, bUseColorKey,
                bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    const GUiFont plainFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont noticeFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Yellow, GUiColor_White, FALSE, TRUE);
    const int iBase = GetLayerOffset();
    // Background and frame both cover the whole window; the background is made half clear
    // afterwards and lies one layer lower.
    auto view = [&](const char* pImage, int iLayer)
    {
        auto* p = new GUiView(0, 0, UI_MARKET_BUY_CONFIRM_WIDTH, UI_MARKET_BUY_CONFIRM_HEIGHT, this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iBase + iLayer);
        p->Create();
        return p;
    };
    auto text = [&](int x, int y, int w, int h, GUiView* pIn, const GUtString& s, const GUiFont& font, int iAlign)
    { return TCtUiTrade::Text(pIn, x, y, w, h, s, font, iAlign, iBase + 3, TRUE); };
    // Both answers use the same picture and height and differ only in x; their captions are made
    // later as children of the buttons.
    auto button = [&](int x)
    {
        auto* p = new GUiTouch(x, UI_MARKET_BUY_CONFIRM_HEIGHT - 23, 80, 18, this, GUtString(""),
                               GUiText::ALIGN_CENTER);
        p->SetImage(GUtString("uicashbucl00"));
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iBase + 2);
        p->Create();
        return p;
    };
    const int L = GUiText::ALIGN_LEFT, C = GUiText::ALIGN_CENTER;

    m_pBackground = view("uicashlayer00222x222", 1);
    m_pBackground->SetOpaque(0.8f);
    m_pFrame = view("uicashlayer02222x222", 2);
    m_pCloseButton = new GUiTouch(UI_MARKET_BUY_CONFIRM_WIDTH - 25 - 8, 2, 16, 16, this, GUtString(""),
                                  GUiText::ALIGN_CENTER);
    m_pCloseButton->SetImage(GUtString("uicmcl00"));
    StandardRows(m_pCloseButton);
    m_pCloseButton->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pCloseButton->SetLayerOffset(iBase + 2);
    m_pCloseButton->Create();
    m_pTitle = TCtUiTrade::Text(this, 20, 3, 100, 16, GameString(1650, "UiMarketBuyConfirm"), titleFont, L,
                                iBase + 2, TRUE);
    m_pTotalText = text(0, 168, 222, 14, this, GUtString(""), plainFont, C);
    m_pQuestion = text(14, 185, 202, 12, this, GameString(1653, "buy aii item?"), plainFont, C);
    m_pNoticeLink = text(8, UI_MARKET_BUY_CONFIRM_HEIGHT - 48, 202, 12, this, GameString(2165, "Tokushouhou"),
                         noticeFont, C);
    // The text is switched on for input because it acts as a link: OnMouseIn opens the notice when
    // the pointer enters it.
    m_pNoticeLink->Enable(TRUE, FALSE);
    const int iPopWidth = 250, iPopHeight = 228;
    // The popup starts 16 pixels inside the window's right edge and reaches out beyond it, so it
    // does not cover the goods.
    m_pPopUpFrame = new GUiView(Width() - 16, 25, iPopWidth, iPopHeight, this);
    m_pPopUpFrame->SetImage(GUtString("bufftip"));
    m_pPopUpFrame->BackgroundColor(GUiColor_Purple);
    m_pPopUpFrame->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pPopUpFrame->SetLayer(4);
    m_pPopUpFrame->SetOpaque(0.8f);
    m_pPopUpFrame->Create();
    // The board is a child of the popup frame, so its position is counted from the frame's corner.
    m_pNoticeBoard = new GUiMessageBoardEx(15, 15, iPopWidth - 27, iPopHeight + 14, 14,
                                           GUiMessageBoardEx::MSG_BEGIN_AT_TOP, m_pPopUpFrame, nullptr, FALSE);
    m_pNoticeBoard->Font(plainFont);
    m_pNoticeBoard->LockBoardAtEnd(0);
    m_pNoticeBoard->BackgroundColor(GUiColor_Purple);
    m_pNoticeBoard->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pNoticeBoard->SetLayer(1);
    m_pNoticeBoard->Create();
    m_pYesButton = button(21);
    m_pNoButton = button(118);
    // Captions belong to the buttons and not to the window, so their positions start at the
    // button's corner.
    m_pYesText = text(0, 3, 80, 18, m_pYesButton, GameString(1651, "yes"), plainFont, C);
    m_pNoText = text(0, 3, 80, 18, m_pNoButton, GameString(1652, "cancel"), plainFont, C);

    m_pNoticeBoard->Reset();
    m_pNoticeBoard->AddMessage(GameString(2166, "Title"));
    // Three blocks of an empty line, a heading and a body. The strings go in pairs: 2167 and 2168
    // for the first, 2171 and 2172 for the last.
    for (int i = 0; i < 3; ++i)
    {
        m_pNoticeBoard->AddMessage(GUtString(""));
        m_pNoticeBoard->AddMessage(GameString(2167 + 2 * i, "\x81\xA1 Content"));
        m_pNoticeBoard->AddMessage(GameString(2168 + 2 * i, "Caption"));
    }

    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    Create();
    // Stays hidden until OpenConfirm has goods to show.
    Visible(FALSE, TRUE);
    LayerSort();
}

TCtUiMarketBuyConfirm::~TCtUiMarketBuyConfirm()
{
    // Children go before their parents here: the captions before the buttons and the board before
    // its popup frame.
    ClearItemIcons();
    Kill(m_pYesText);
    Kill(m_pNoText);
    Kill(m_pYesButton);
    Kill(m_pNoButton);
    Kill(m_pNoticeBoard);
    Kill(m_pPopUpFrame);
    Kill(m_pNoticeLink);
    Kill(m_pQuestion);
    Kill(m_pTotalText);
    Kill(m_pTitle);
    Kill(m_pCloseButton);
    Kill(m_pFrame);
    Kill(m_pBackground);
}

void TCtUiMarketBuyConfirm::SetTotalPrice(int iTotal)
{
    // The total is given by the caller and not added up from the icons.
    m_pTotalText->Text(GameString(1654, "all price : ") + Num(iTotal) + GameString(1100, "money"));
}

void TCtUiMarketBuyConfirm::OpenConfirm(const std::vector<int>& vGoodsIDs, int iTotal)
{
    SetTotalPrice(iTotal);
    // The icons are laid out before the window is shown. If they fail, the window never appears
    // and neither the lock mode nor the picking is touched.
    if (!CreateItemIcons(vGoodsIDs))
    {
        TCtUiStage::Message(GameString(1655, "Many buy items"), 3);
        // A failed layout leaves the icons made so far in the list, so they are removed here.
        ClearItemIcons();
        return;
    }
    Visible(TRUE, TRUE);
    // The popup is hidden after the window is shown, so each opening starts without it.
    ShowNotice(FALSE);
    if (m_pUISystem)
    {
        // The screen is made exclusive and locked, and picking in the 3D scene is switched off
        // below. OnUiClose undoes the lock and the picking, so each successful opening needs its
        // close.
        m_pUISystem->SetExclusiveUI(kScreenID);
        m_pUISystem->SetLockMode(1);
    }
    if (TCt3DControl* pControl = _Get3DControl())
        pControl->EnablePick(0);
}

TCt3DControl* TCtUiMarketBuyConfirm::_Get3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

BOOL TCtUiMarketBuyConfirm::FindFreeGridPos(int iItemNo, int& riColumn, int& riRow)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (!pStage || !pStage->GetMarketSystem())
        return FALSE;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(iItemNo);
    if (!pRow)
        return FALSE;
    // Searches this window's own icons, so the cart's layout plays no part; the same goods may lie
    // in other cells here.
    return FindGridPlace(m_vIcons, pRow->m_iWidth, pRow->m_iHeight, riColumn, riRow) ? TRUE : FALSE;
}

BOOL TCtUiMarketBuyConfirm::CreateItemIcons(const std::vector<int>& vGoodsIDs)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtMarketSystem* pMarket = pStage ? pStage->GetMarketSystem() : nullptr;
    if (!pMarket)
        return FALSE;
    // Icons of an earlier confirmation are removed first, as they would take up cells.
    ClearItemIcons();
    const GUiFont quantityFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, TRUE, FALSE);
    for (int iGoodsID : vGoodsIDs)
    {
        const TMsGoodsRecord g = pMarket->GetGoods(iGoodsID);
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(g.m_iItemID);
        int c = 0, r = 0;
        // The first item that is unknown or finds no place stops the work. The icons already made
        // stay in the list, and the caller clears them.
        if (!pRow || !FindFreeGridPos(g.m_iItemID, c, r))
            return FALSE;
        // The count comes from the goods record, while the record keeps the goods id for the tip.
        TCtUiMarketIcon rec = MakeIcon(this, MARKET_BUY_CONFIRM_POS_X + kGrid * c, MARKET_BUY_CONFIRM_POS_Y + kGrid * r,
                                       *pRow, g.m_iItemID, iGoodsID, g.m_iCount, GetLayerOffset() + 5, quantityFont);
        rec.uColumn = static_cast<uint8_t>(c);
        rec.uRow = static_cast<uint8_t>(r);
        // Added before the next round, so that the next item's search sees these cells as taken.
        m_vIcons.push_back(rec);
    }
    // One sort after the loop is enough for all the new icons.
    LayerSort();
    return TRUE;
}

void TCtUiMarketBuyConfirm::ClearItemIcons()
{
    for (TCtUiMarketIcon& r : m_vIcons)
        KillIcon(r);
    m_vIcons.clear();
}

void TCtUiMarketBuyConfirm::ShowNotice(BOOL bShow)
{
    // The frame and its board are switched separately, so both calls are needed.
    m_pPopUpFrame->Visible(bShow, TRUE);
    m_pNoticeBoard->Visible(bShow, TRUE);
}

void TCtUiMarketBuyConfirm::RequestBuy()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtMarketSystem* pMarket = pStage ? pStage->GetMarketSystem() : nullptr)
        pMarket->RequestBuyItem();
}

int TCtUiMarketBuyConfirm::OnLClick(GUiObject* pChild)
{
    if (!IsVisible() || !pChild)
        return 1;
    // The request goes out before the window closes, which deletes the icons.
    if (pChild == m_pYesButton)
    {
        RequestBuy();
        CloseUi();
    }
    else if (pChild == m_pCloseButton || pChild == m_pNoButton)
        OnUiClose();
    return 1;
}

int TCtUiMarketBuyConfirm::OnMouseIn(const GUiObject* pChild)
{
    // The link is tested first, since it opens the notice and not an item tip.
    if (pChild && pChild == m_pNoticeLink)
    {
        ShowNotice(TRUE);
        return 1;
    }
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtMarketSystem* pMarket = pStage ? pStage->GetMarketSystem() : nullptr;
    for (const TCtUiMarketIcon& r : m_vIcons)
        if (pChild && pChild == r.pIcon)
        {
            // The tip is anchored to this window's icon but is given the shop's screen number.
            // Without a tip window or market system the event is still taken.
            TCtUiItemDoc* pDoc = ItemDoc(m_pUISystem, kItemDocScreen);
            if (pMarket && pDoc)
                pDoc->ShowItemDoc(TIsItemRecord(), pMarket->GetGoods(r.iGoodsID).m_iItemID, 0, r.pIcon,
                                  ScreenRect(r.pIcon), kMarketScreen, 0, 0);
            return 1;
        }
    return 1;
}

int TCtUiMarketBuyConfirm::OnMouseOut(const GUiObject* pChild)
{
    // The notice stays up only while the pointer is on the link.
    if (pChild && pChild == m_pNoticeLink)
    {
        ShowNotice(FALSE);
        return 1;
    }
    for (const TCtUiMarketIcon& r : m_vIcons)
        if (pChild && pChild == r.pIcon)
        {
            // Leaving an icon closes the item tip that entering it opened.
            if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
                pDoc->CloseUi();
            return 1;
        }
    return 1;
}

void TCtUiMarketBuyConfirm::OnUiClose()
{
    // The icons belong to this window alone, so deleting them does not touch the cart.
    ClearItemIcons();
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
    // Gives picking back to the 3D scene; without a stage there is nothing to give it back to.
    if (TCt3DControl* pControl = _Get3DControl())
        pControl->EnablePick(1);
    Visible(FALSE, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// The gift frames.

TCtUiMarketGiftDialog::TCtUiMarketGiftDialog(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2, kWidth, kHeight,
                GUtString("uigiftlayer00314x158"), GUiColor_Purple, TRUE, FALSE, pParent, TRUE)
{
    // The frame has no children: its picture is passed to the base class, purple is its
    // transparent colour, and it stays hidden until something shows it.
    Visible(FALSE, TRUE);
}

// There is nothing to delete beyond what the base class handles.
TCtUiMarketGiftDialog::~TCtUiMarketGiftDialog() = default;

// Built like the gift frame above, centred on the screen by its own width and height but with
// another picture.
TCtUiMarketRecvGiftDialog::TCtUiMarketRecvGiftDialog(int iScreenWidth, int iScreenHeight, GUiView* pParent)
    : TCtUiBase((iScreenWidth - kWidth) / 2, (iScreenHeight - kHeight) / 2, kWidth, kHeight,
                GUtString("uigiftlayer02314x190"), GUiColor_Purple, TRUE, FALSE, pParent, TRUE)
{
    // Also starts hidden, as the base class is told in its constructor call.
    Visible(FALSE, TRUE);
}

TCtUiMarketRecvGiftDialog::~TCtUiMarketRecvGiftDialog() = default;
