#pragma once
// The player-shop screen (68) and its entry dialog (71). Modes: 0 / 1 the owner sets up a sell / buy
// shop, 2 a visitor sells to another player's buy shop by dropping items, 3 / 4 the owner's own running
// sell / buy shop. Entries are made in the entry dialog, which hands them back through TCtUiIAddItem.
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

class GUiEdit;
class TCt3DControl;
class GUiFont;
class GUiIMEEdit;
class TCtSkillSystem;

// What the entry dialog hands to its target.
class TCtUiIAddItem
{
  public:
    virtual void OnAddItemOK(const GUtString& sName, int iItemID, unsigned int uCount, int iPrice, int iSlotNum) = 0;
    virtual void OnAddItemFail() = 0;

  protected:
    ~TCtUiIAddItem() = default;
};

class TCtUiShop : public TCtUiBase, public TCtUiIAddItem, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 68,
        kWidth = 448,
        kHeight = 262,
        kRows = 10,
        kItemScreen = 49,
        kItemDocScreen = 13,
        kNumberDialogScreen = 59,
        kAddItemScreen = 71,
        // Modes.
        kSetUpSell = 0,
        kSetUpBuy = 1,
        kVisitBuy = 2,
        kOwnSell = 3,
        kOwnBuy = 4,
        // What the open requests' fields hold.
        kMaxBuyCount = 2047,
        kMaxRefine = 20,
    };
    static constexpr long long kMaxTotalPrice = 999999999;

    TCtUiShop(int iX, int iY, BOOL bVisible, GUiView* pParent);
    explicit TCtUiShop(GUiView* pParent = nullptr) : TCtUiShop(0, 0, FALSE, pParent) {}
    ~TCtUiShop() override;

    // 0 for a mode outside 0 to 4.
    virtual int OpenShop(int iSkillID, int iSkillLevel, int iMode, int iMaxItemCount);
    virtual void SetWaitReply(int bWaiting);

    void OnAddItemOK(const GUtString& sName, int iItemID, unsigned int uCount, int iPrice, int iSlotNum) override;
    void OnAddItemFail() override { m_bWaitReply = 0; }

    int OnLClick(GUiObject* pChild) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    GUtString UiName() override { return GUtString("UiShop"); }
    int OnKeyDown(BYTE uKey) override;
    using TCtUiBase::OnKeyDown;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void OnCancel() override { m_bWaitReply = 0; }
    void ResetUI() override { Visible(FALSE, TRUE); }
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;
    void Enable(BOOL bEnable, BOOL bAll) override;
    void OnFocus(BOOL bFocus) override;
    void OnNumOK(int iValue, GUiDragInfo* pInfo) override;
    // A cancelled count adds nothing to the shop.
    void OnNumFail() override {}
    using TCtUiBase::OnOK;

    // The name before a "+", and the refine level after it (at most 20); FALSE for no such item name.
    static BOOL _ParseBuyItemName(const GUtString& sText, int& riItemNo, int& riRefine);

    int GetMode() const { return m_iMode; }
    int GetWaitReply() const { return m_bWaitReply; }
    int GetCurPage() const { return m_iCurPage; }
    int GetLastPage() const { return m_iLastPage; }
    const TSsShopItemList& GetShopItems() const { return m_ShopItems; }
    const TIsItemList& GetItemList() const { return m_ItemList; }
    GUiText* GetName(int iRow) const { return m_pName[iRow]; }
    GUiText* GetCount(int iRow) const { return m_pCount[iRow]; }
    GUiText* GetPrice(int iRow) const { return m_pPrice[iRow]; }
    GUiText* GetSlots(int iRow) const { return m_pSlots[iRow]; }
    GUiView* GetMarker(int iRow) const { return m_pMarker[iRow]; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiText* GetCountText() const { return m_pCountText; }
    GUiIMEEdit* GetSignEdit() const { return m_pSignEdit; }
    GUiTouch* GetAddTouch() const { return m_pAddTouch; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetPrevTouch() const { return m_pPrevTouch; }
    GUiTouch* GetNextTouch() const { return m_pNextTouch; }

  protected:
    // The stage's 3D control, null without one; tests give their own.
    virtual TCt3DControl* _3DControl();

  private:
    void _InitShop();
    void _RefreshList();
    void _AddSellEntry(int iItemID, unsigned int uCount, int iPrice);
    void _AddBuyEntry(const GUtString& sName, unsigned int uCount, int iPrice, int iSlotNum);
    void _SetRowFont(int iRow, const GUiFont& font);
    void _ClearRow(int iRow);
    void _Sell(int iItemID, int iCount);
    // The row whose item name is the view; -1 for none.
    int _RowOf(const GUiObject* pView) const;
    const TIsItemRecord* _TipRecord(int iRow) const;
    TSsShopItemList::iterator _FindEntry(int iItemID);
    TCtSkillSystem* _Skills() const;

    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiFont* m_pSelectFont = nullptr;
    int m_iSkillID = 0;
    int m_iSkillLevel = 0;
    TIsItemList m_ItemList;
    TIsItemRecord m_SellItem;
    TSsShopItemList m_ShopItems;
    int m_bWaitReply = 0;
    int m_iCurPage = 0;
    int m_iLastPage = 0;
    int m_iMaxItemCount = 0;
    int m_iMode = -1;

    GUiView* m_pBackground = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pSignPrompt = nullptr;
    GUiText* m_pHeads[4] = {};
    GUiText* m_pCountText = nullptr;
    GUiView* m_pMarker[kRows] = {};
    GUiText* m_pName[kRows] = {};
    GUiText* m_pCount[kRows] = {};
    GUiText* m_pPrice[kRows] = {};
    GUiText* m_pSlots[kRows] = {};
    GUiText* m_pSuffix[kRows] = {};
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pPrevTouch = nullptr;
    GUiTouch* m_pNextTouch = nullptr;
    GUiTouch* m_pAddTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUiText* m_pPageText = nullptr;
    GUiIMEEdit* m_pSignEdit = nullptr;
};

// The entry dialog: name, count, unit price and slot number, handed on unchecked to its target.
class TCtUiAddShopItem : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 71,
        kWidth = 320,
        kHeight = 118,
        kMaxSlot = 3,
    };
    TCtUiAddShopItem(int iX, int iY, BOOL bVisible, GUiView* pParent);
    explicit TCtUiAddShopItem(GUiView* pParent = nullptr) : TCtUiAddShopItem(0, 0, FALSE, pParent) {}
    ~TCtUiAddShopItem() override;

    // A slot number below 0 leaves the slot free to type; an empty name lets the name be typed.
    virtual void Open(TCtUiIAddItem* pTarget, const GUtString& sTitle, const GUtString& sName, int iItemID,
                      int iCount, int iSlotNum);

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    using TCtUiBase::OnKeyDown;
    void OnUiOpen() override;
    void OnUiClose() override;
    void Enable(BOOL bEnable, BOOL bAll) override;

    TCtUiIAddItem* GetTarget() const { return m_pAddItem; }
    GUiText* GetCaption() const { return m_pCaption; }
    GUiIMEEdit* GetNameEdit() const { return m_pNameEdit; }
    GUiEdit* GetCountEdit() const { return m_pCountEdit; }
    GUiEdit* GetPriceEdit() const { return m_pPriceEdit; }
    GUiEdit* GetSlotEdit() const { return m_pSlotEdit; }
    GUiText* GetSlotUnit() const { return m_pSlotUnit; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }

  private:
    GUiFont* m_pNormalFont = nullptr;
    int m_iItemID = 0;
    int m_iMaxCount = 0;
    TCtUiIAddItem* m_pAddItem = nullptr;

    GUiView* m_pBackground = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiText* m_pLabels[7] = {};
    GUiText* m_pSlotUnit = nullptr;
    GUiIMEEdit* m_pNameEdit = nullptr;
    GUiEdit* m_pCountEdit = nullptr;
    GUiEdit* m_pPriceEdit = nullptr;
    GUiEdit* m_pSlotEdit = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
};
