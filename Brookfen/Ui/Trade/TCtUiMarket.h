#pragma once
// The item mall (screen 21): catalogue tabs, sex filter and price order, paging, eight product slots with
// icons and tips, the balance and the sale-limit countdown, a 4 x 5 cart and the last eight purchases kept
// in the user configuration, and a 3D copy of the player that tries the products on. Its purchase confirmation (screen 100) shows the server's confirmed list on
// the same grid; the two gift frames (screens 23 and 24) are empty windows the screen base shows. The market
// system holds the catalogue and sends every request.
#include "Brookfen/Item/TCtMarketSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>
#include <memory>
#include <vector>

class GUi3DView;
class TCtUiDressPreview;

// The mall preview's universe; not one of the scripts' constants.
enum
{
    eUiUniverseIndex_Market = 7,
};
class GUiMessageBoardEx;
class TCt3DControl;
class TCtMarketSystem;

// One item drawn on a 4 x 5 grid of 28-pixel cells: the icon, its mask, its quantity text (none below 2),
// the mall entry and, kept from when it was placed, the item and its size in cells.
struct TCtUiMarketIcon
{
    GUiView* pIcon = nullptr;
    GUiView* pMask = nullptr;
    GUiText* pQuantity = nullptr;
    int iGoodsID = 0;
    int iItemNo = 0;
    int iWidth = 0;
    int iHeight = 0;
    uint8_t uColumn = 0;
    uint8_t uRow = 0;
};

class TCtUiMarket : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        UI_MARKET_WIDTH = 700,
        UI_MARKET_HEIGHT = 480,
        UI_MARKET_ITEM_GRID_SIZE = 28,
        MARKET_CART_POS_X = 27,
        MARKET_CART_POS_Y = 289,
        kScreenID = 21,
        kItemDocScreen = 13,
        kPayBankScreen = 97,
        kBuyConfirmScreen = 100,
        kFortuneScreen = 101,
        kSlots = 8,
        kCategories = 7,
        kSubCategories = 6,
        kHistoryCategory = 6,
        kHistorySize = 8,
    };
    enum
    {
        MARKET_SORT_TYPE_NORMAL = 0,
        MARKET_SORT_TYPE_MAN = 1,
        MARKET_SORT_TYPE_WOMAN = 2,
        MARKET_SORT_PRICE_NORMAL = 0,
        MARKET_SORT_PRICE_LOW = 1,
        MARKET_SORT_PRICE_HIGH = 2,
    };
    struct HistoryEntry
    {
        int iItemNo = 0;
        uint16_t uCount = 0;
    };

    TCtUiMarket(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                GUiView* pParent);
    ~TCtUiMarket() override;

    // What the market system calls.
    virtual void ShowMoney(int iBalance);
    virtual void ShowPage();
    virtual void RefreshPageText();
    virtual void OnBuyDone() { ClearCart(); }
    virtual void AddBuyHistory(int iGoodsID);
    virtual void SaveBuyHistory();
    // The 3D preview's operations; they do nothing while the preview has no figure. A worn item tried again
    // is taken off; a robot part turns the figure into the robot form, a human part back.
    virtual void TryOnItem(int iItemNo);
    virtual void InitPreview();
    virtual void ClothOff();
    virtual void DressPreviewAsMe();
    void ShowPlayerName();

    static GUtString GetTypeSortName(int iMode);
    static GUtString GetPriceSortName(int iMode);
    static GUtString GetCategoryName(int i);
    static GUtString GetSubCategoryName(int iCategory, int j);
    // The limit value for r seconds left (r at most 0: the end text); empty beyond 30 days.
    static GUtString LimitText(int64_t llLeft);

    void SelectCategory(int c);
    void SelectSubCategory(int s);
    void RefreshSubCategory();
    void SetPage(int p);
    int GetLastPage();
    void ArrangeProducts(std::vector<TMsGoodsRecord>& v) const;
    void ClearProductSlots();
    void SetProductSlot(int k, const TMsGoodsRecord& g);
    void SetProductSlotItem(int k, int iItemNo);
    void ResetItemTip(int iItemNo = 0);
    void RefreshLimitText();

    BOOL AddToCart(int iGoodsID, int iCount);
    // The first free place for the item, down the first column first; FALSE when it fits nowhere.
    BOOL FindCartPlace(int iItemNo, int& riColumn, int& riRow);
    void RemoveCartEntry(size_t uIndex);
    void ClearCart();
    int GetCartTotal();
    void RefreshCartTotal();
    void BuyProduct(int iGoodsID);
    void BuyCart();
    void LoadBuyHistory();
    void ShowBuyHistory();

    int OnLClick(GUiObject* pChild) override;
    int OnLDBClick(const GUiObject* pChild) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiMarket"); }
    void ResetUI() override;
    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLMouseDown(const GUiEvent&) override { return 1; }
    int OnRMouseDown(const GUiEvent&) override { return 1; }
    // The preview's viewport follows the window.
    void MoveTo(const GUiPoint& p) override;
    using GUiView::MoveTo;
    using TCtUiBase::OnLClick;

    TCtUiDressPreview& GetPreview() const { return *m_pPreview; }
    GUi3DView* GetPreviewView() const { return m_pPreviewModel; }
    GUiText* GetPlayerNameText() const { return m_pPlayerName; }
    GUiText* GetClothOffText() const { return m_pClothOffText; }
    GUiTouch* GetPreviewResetButton() const { return m_pPreviewReset; }
    // 0 human, 1 robot: the form of the last try-on.
    int GetPreviewForm() const { return m_iPreviewForm; }
    int GetCategory() const { return m_uCategory; }
    int GetSubCategory() const { return m_uSubCategory; }
    int GetPage() const { return m_iPage; }
    int GetTypeSort() const { return m_iTypeSort; }
    int GetPriceSort() const { return m_iPriceSort; }
    int GetProductID(int k) const { return k >= 0 && k < kSlots ? m_iProductID[k] : 0; }
    int GetProductItemNo(int k) const { return k >= 0 && k < kSlots ? m_iProductItemNo[k] : 0; }
    GUiView* GetItemIcon(int k) const { return k >= 0 && k < kSlots ? m_pItemIcon[k] : nullptr; }
    GUiText* GetProductQuantity(int k) const { return k >= 0 && k < kSlots ? m_pProductQuantity[k] : nullptr; }
    GUiText* GetProductName(int k) const { return k >= 0 && k < kSlots ? m_pProductName[k] : nullptr; }
    GUiText* GetProductPrice(int k) const { return k >= 0 && k < kSlots ? m_pProductPrice[k] : nullptr; }
    GUiView* GetSaleIcon(int k) const { return k >= 0 && k < kSlots ? m_pSaleIcon[k] : nullptr; }
    GUiTouch* GetBuyButton(int k) const { return k >= 0 && k < kSlots ? m_pBuyButton[k] : nullptr; }
    GUiTouch* GetCategoryButton(int i) const { return i >= 0 && i < kCategories ? m_pCategoryButton[i] : nullptr; }
    GUiTouch* GetSubCategoryButton(int j) const
    {
        return j >= 0 && j < kSubCategories ? m_pSubCategoryButton[j] : nullptr;
    }
    GUiText* GetSubCategoryText(int j) const { return j >= 0 && j < kSubCategories ? m_pSubCategoryText[j] : nullptr; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetTypeSortButton() const { return m_pTypeSortButton; }
    GUiText* GetTypeSortText() const { return m_pTypeSortText; }
    GUiTouch* GetPriceSortButton() const { return m_pPriceSortButton; }
    GUiText* GetPriceSortText() const { return m_pPriceSortText; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiTouch* GetFirstPageButton() const { return m_pFirstPage; }
    GUiTouch* GetPrevPageButton() const { return m_pPrevPage; }
    GUiTouch* GetNextPageButton() const { return m_pNextPage; }
    GUiTouch* GetLastPageButton() const { return m_pLastPage; }
    GUiText* GetBalanceText() const { return m_pBalanceText; }
    GUiText* GetLimitValue() const { return m_pLimitValue; }
    GUiText* GetCartTotalText() const { return m_pCartTotal; }
    GUiTouch* GetCartBuyButton() const { return m_pCartBuy; }
    GUiTouch* GetCartClearButton() const { return m_pCartClear; }
    GUiTouch* GetChargeButton() const { return m_pChargeButton; }
    GUiTouch* GetStorageButton() const { return m_pStorageButton; }
    GUiTouch* GetFortuneButton() const { return m_pFortuneButton; }
    GUiView* GetBackLayer() const { return m_pBackLayer; }
    const std::vector<TCtUiMarketIcon>& GetCart() const { return m_vCartList; }
    const std::vector<HistoryEntry>& GetBuyHistory() const { return m_vBuyHistory; }

  private:
    static TCtMarketSystem* _Market();
    TCtUiBase* _Screen(int iID) const;
    void _ResetState();
    void _ShowSortWidgets(BOOL bShow);
    void _SexFilter(std::vector<TMsGoodsRecord>& v) const;
    void _SetProductName(int k, int iItemNo);
    void _SetProductIcon(int k, int iItemNo);
    void _SetProductQuantity(int k, int iCount);
    void _ShowTip(GUiView* pIcon, int iItemNo);
    void _CloseItemDoc();
    int _TipItemOf(const GUiObject* pChild) const;

    GUiFont m_TitleFont;
    GUiFont m_PlainFont;
    GUiFont m_LimitFont;
    GUiFont m_QuantityFont;

    uint16_t m_uCategory = 0;
    uint16_t m_uSubCategory = 0;
    int m_iPage = 0;
    int m_iTypeSort = 0;
    int m_iPriceSort = 0;
    int m_iProductID[kSlots] = {};
    int m_iProductItemNo[kSlots] = {};
    // The countdown refreshes on the preview swing's steps.
    std::unique_ptr<TCtUiDressPreview> m_pPreview;
    bool m_bPreviewReady = false;
    int m_iPreviewForm = 0;

    GUiView* m_pBackLayer = nullptr;
    GUiView* m_pFrontLayer = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pPlayerName = nullptr;
    GUi3DView* m_pPreviewModel = nullptr;
    GUiTouch* m_pPreviewReset = nullptr;
    GUiText* m_pClothOffText = nullptr;
    GUiText* m_pCartLabel = nullptr;
    GUiText* m_pCartTotal = nullptr;
    GUiTouch* m_pCartBuy = nullptr;
    GUiTouch* m_pCartClear = nullptr;
    GUiText* m_pRefreshText = nullptr;
    GUiTouch* m_pCategoryButton[kCategories] = {};
    GUiText* m_pCategoryText[kCategories] = {};
    GUiTouch* m_pSubCategoryButton[kSubCategories] = {};
    GUiText* m_pSubCategoryText[kSubCategories] = {};
    GUiTouch* m_pTypeSortButton = nullptr;
    GUiText* m_pTypeSortText = nullptr;
    GUiTouch* m_pPriceSortButton = nullptr;
    GUiText* m_pPriceSortText = nullptr;
    GUiText* m_pProductName[kSlots] = {};
    GUiView* m_pSaleIcon[kSlots] = {};
    GUiText* m_pProductPrice[kSlots] = {};
    GUiTouch* m_pBuyButton[kSlots] = {};
    GUiView* m_pItemIcon[kSlots] = {};
    GUiView* m_pProductMask[kSlots] = {};
    GUiText* m_pProductQuantity[kSlots] = {};
    GUiText* m_pPageText = nullptr;
    GUiTouch* m_pFirstPage = nullptr;
    GUiTouch* m_pPrevPage = nullptr;
    GUiTouch* m_pNextPage = nullptr;
    GUiTouch* m_pLastPage = nullptr;
    GUiText* m_pBalanceText = nullptr;
    GUiTouch* m_pChargeButton = nullptr;
    GUiText* m_pChargeText = nullptr;
    GUiTouch* m_pStorageButton = nullptr;
    GUiText* m_pStorageText = nullptr;
    GUiTouch* m_pFortuneButton = nullptr;
    GUiText* m_pFortuneText = nullptr;
    GUiText* m_pLimitLabel = nullptr;
    GUiText* m_pLimitValue = nullptr;

    std::vector<TCtUiMarketIcon> m_vCartList;
    std::vector<HistoryEntry> m_vBuyHistory;
};

class TCtUiMarketBuyConfirm : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        UI_MARKET_BUY_CONFIRM_WIDTH = 222,
        UI_MARKET_BUY_CONFIRM_HEIGHT = 256,
        MARKET_BUY_CONFIRM_POS_X = 54,
        MARKET_BUY_CONFIRM_POS_Y = 27,
        kScreenID = 100,
        kItemDocScreen = 13,
        kMarketScreen = 21,
    };

    TCtUiMarketBuyConfirm(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                          BOOL bVisible, GUiView* pParent);
    ~TCtUiMarketBuyConfirm() override;

    // The server's confirmed list (its order) and total; shown only when every item fits the grid.
    virtual void OpenConfirm(const std::vector<int>& vGoodsIDs, int iTotal);
    void SetTotalPrice(int iTotal);
    BOOL CreateItemIcons(const std::vector<int>& vGoodsIDs);
    BOOL FindFreeGridPos(int iItemNo, int& riColumn, int& riRow);
    void ClearItemIcons();
    void ShowNotice(BOOL bShow);
    void RequestBuy();

    int OnLClick(GUiObject* pChild) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiMarketBuyConfirm"); }
    // The confirmation keeps nothing between openings.
    void ResetUI() override {}
    void OnUiClose() override;
    using TCtUiBase::OnLClick;

    const std::vector<TCtUiMarketIcon>& GetIcons() const { return m_vIcons; }
    GUiText* GetTotalText() const { return m_pTotalText; }
    GUiText* GetNoticeLink() const { return m_pNoticeLink; }
    GUiView* GetPopUpFrame() const { return m_pPopUpFrame; }
    GUiMessageBoardEx* GetNoticeBoard() const { return m_pNoticeBoard; }
    GUiTouch* GetYesButton() const { return m_pYesButton; }
    GUiTouch* GetNoButton() const { return m_pNoButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }

  protected:
    // The stage's 3D control, whose picking is off while the window is open; null without one.
    virtual TCt3DControl* _Get3DControl();

  private:
    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pTotalText = nullptr;
    GUiText* m_pQuestion = nullptr;
    GUiText* m_pNoticeLink = nullptr;
    GUiView* m_pPopUpFrame = nullptr;
    GUiMessageBoardEx* m_pNoticeBoard = nullptr;
    GUiTouch* m_pYesButton = nullptr;
    GUiTouch* m_pNoButton = nullptr;
    GUiText* m_pYesText = nullptr;
    GUiText* m_pNoText = nullptr;
    std::vector<TCtUiMarketIcon> m_vIcons;
};

// The two gift frames: their background only, centred, hidden; the screen base shows and closes them.
class TCtUiMarketGiftDialog : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 23,
        kWidth = 314,
        kHeight = 158,
    };
    TCtUiMarketGiftDialog(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    ~TCtUiMarketGiftDialog() override;
    // The screen base's showing, so that ShowUi and CloseUi reach the frame.
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
};

class TCtUiMarketRecvGiftDialog : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 24,
        kWidth = 314,
        kHeight = 190,
    };
    TCtUiMarketRecvGiftDialog(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    ~TCtUiMarketRecvGiftDialog() override;
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
};
