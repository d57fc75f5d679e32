#pragma once
// The trade screen (50): an NPC's shop and recycle shop, and another player's sell shop. The left half
// shows the partner as a 3D figure with the selected item's price below; the right half the goods on six
// pages of 6 x 10 cells. The opener's list and callback do the trading; the screen only shows and asks.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <vector>

class G3DMSCreature;
class TCt3DControl;
class GUi3DView;
class TCtCreature;
class TIsItemTableEntry;

class TCtUiTradeNPC : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 50,
        TRADE_NPC_WIDTH = 394,
        TRADE_NPC_HEIGHT = 342,
        TRADE_GRID_SIZE = 28,
        TRADE_NPC_GRID_X = 210,
        TRADE_NPC_GRID_Y = 39,
        kPages = 6,
        kNumberDialogScreen = 59,
        kItemDocScreen = 13,
        kItemScreen = 49,
        // Trade modes.
        kBuy = 1,
        kSell = 2,
        kRecycleBuy = 3,
        kRecycleSell = 4,
    };

    // Placed on the screen size given; the builder's two numbers are not used.
    TCtUiTradeNPC(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    explicit TCtUiTradeNPC(GUiView* pParent = nullptr) : TCtUiTradeNPC(800, 600, pParent) {}
    ~TCtUiTradeNPC() override;

    // The list stays the opener's; double-click trading and a player partner (a visited shop) by flag.
    virtual void OpenTrade(TIsItemList* pList, TCtCreature* pPartner, TCtUiCBInterFace* pCallback, int iMode,
                           BOOL bDblClickTrade, BOOL bIsPlayer);
    virtual void SetOwnerName(const GUtString& sName);
    // The first record of that item id loses the count, or goes when the count takes it all.
    virtual void RemoveItem(int iItemID, int iCount);
    // A negative page is the current one.
    virtual void _RefreshPage(int iPage);
    virtual void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }
    // A sale or a recycle shows: the backpack does not toggle then.
    virtual BOOL IsSelling() const;
    // The own money changed while the window shows a money mode.
    virtual void ShowMoney(int iMoney);

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiTradeNPC"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnLDBClick(const GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;
    int OnLMouseDown(const GUiEvent& e) override;
    void MoveTo(const GUiPoint& p) override;
    using GUiWindow::MoveTo;
    void OnNumOK(int iValue, GUiDragInfo* pInfo) override;
    void OnNumFail() override;
    using TCtUiBase::OnCancel;

    int GetTradeType() const { return m_iTradeType; }
    int GetSelectItem() const { return m_iSelectItem; }
    int GetTradeCount() const { return m_iTradeCount; }
    int GetPage() const { return m_iPage; }
    int GetPageCount() const { return m_iPageCount; }
    BOOL IsWaiting() const { return m_bWaiting; }
    const TCtUiItemSlotList& GetCells() const { return m_vCells; }
    GUiTouch* GetPageTouch(int i) const { return i >= 0 && i < kPages ? m_pPageTouch[i] : nullptr; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetTradeTouch() const { return m_pTradeTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiText* GetNameValue() const { return m_pNameValue; }
    GUiText* GetCountValue() const { return m_pCountValue; }
    GUiText* GetPriceValue() const { return m_pPriceValue; }
    GUiText* GetListPriceValue() const { return m_pListPriceValue; }
    GUiText* GetRecycleText(int i) const { return i == 0 ? m_pRecycleText1 : m_pRecycleText2; }
    GUiText* GetMoneyValue() const { return m_pMoneyValue; }
    GUiText* GetOwnerName() const { return m_pOwnerName; }
    GUiText* GetLabel(int i) const { return i == 0 ? m_pNameLabel : i == 1 ? m_pCountLabel : m_pPriceLabel; }
    GUiView* GetSelectView() const { return m_pSelectView; }
    GUi3DView* GetCharacterImage() const { return m_pCharacterImage; }
    G3DMSCreature* GetCharacter() const { return m_pCharacter; }

    // A recycle cost text cut to at most iBytes whole characters of the code page, then the ellipsis.
    static GUtString CutWithEllipsis(const GUtString& sText, int iBytes);

  protected:
    // The stage's 3D control, null without one; tests give their own.
    virtual TCt3DControl* _3DControl();

  private:
    void _SetPageCount(int iCount);
    int _AddItemCell(int iIndex, int iX, int iY, int iW, int iH, int iCount, const GUtString& sIcon,
                     int iEnduring);
    void _DeleteCells();
    void _ClearTexts();
    void _ClearTrade();
    // Steps 1-3 of a selection; FALSE when the cell's record or row is missing.
    BOOL _Select(const TCtUiItemSlot& cell);
    void _SetMoney();
    void _SetRecycleMoney();
    void _Request();
    const TCtUiItemSlot* _CellOf(const GUiObject* pView) const;
    void _Lock(int bUnlock);
    void _CloseItemDoc();

    int m_iTradeType = 0;
    int m_iSelectItem = 0;
    int m_iTradeCount = 0;
    int m_iItemCount = 1;
    int m_iItemPrice = 0;
    TIsItemList* m_pItemList = nullptr;
    TCtUiItemSlotList m_vCells;
    TCtUiCBInterFace* m_pCallback = nullptr;
    int m_iRow = 10;
    int m_iColumn = 6;
    int m_iPage = 0;
    int m_iPageCount = kPages;
    BOOL m_bWaiting = FALSE;
    BOOL m_bCameraReady = FALSE;
    BOOL m_bDblClickTrade = FALSE;
    int m_iPoseTimer = 120;
    BOOL m_bRobotCamera = FALSE;

    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pPageTouch[kPages] = {};
    GUiText* m_pNameLabel = nullptr;
    GUiText* m_pCountLabel = nullptr;
    GUiText* m_pPriceLabel = nullptr;
    GUiText* m_pMoneyLabel = nullptr;
    GUiText* m_pNameValue = nullptr;
    GUiText* m_pCountValue = nullptr;
    GUiText* m_pPriceValue = nullptr;
    GUiText* m_pListPriceValue = nullptr;
    GUiText* m_pRecycleText1 = nullptr;
    GUiText* m_pRecycleText2 = nullptr;
    GUiText* m_pMoneyValue = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pTradeTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUi3DView* m_pCharacterImage = nullptr;
    GUiView* m_pSelectView = nullptr;
    GUiText* m_pOwnerName = nullptr;
    G3DMSCreature* m_pCharacter = nullptr;
};
