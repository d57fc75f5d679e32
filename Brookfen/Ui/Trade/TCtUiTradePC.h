#pragma once
// The player-trade screen (51): both offers on 6 x 10 grids, the own money field with its Change key, the
// partner's money and the two confirmation overlays. The trade system holds the trade; the screen shows
// it and turns clicks and drops into the trade system's requests.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

class GUiEdit;
class TCt3DControl;
class TCtTradeSystem;

class TCtUiTradePC : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 51,
        iUiWidth = 448,
        iUiHeight = 396,
        TRADE_PC_GRID_X_1 = 16,
        TRADE_PC_GRID_Y_1 = 39,
        TRADE_PC_GRID_X_2 = 264,
        TRADE_PC_GRID_Y_2 = 39,
        kCommonDialogScreen = 4,
        kItemDocScreen = 13,
        kItemScreen = 49,
        kNumberDialogScreen = 59,
        kMaxMoney = 999999999,
        // Market-item trade states.
        kPassNone = 0,
        kPassPeriod = 1,
        kPassTicket = 2,
    };

    TCtUiTradePC(int iX, int iY, GUiView* pParent);
    explicit TCtUiTradePC(GUiView* pParent = nullptr) : TCtUiTradePC(100, 100, pParent) {}
    ~TCtUiTradePC() override;

    virtual void SetTradeSystem(TCtTradeSystem* pSystem) { m_pTradeSystem = pSystem; }
    virtual void SetPartnerName(const GUtString& sName);
    // Reset when a trade starts; every change of either offer withdraws both confirmations.
    virtual void OpenTrade(const TIsItemList* pOwn, const TIsItemList* pPartner, BOOL bReset);
    virtual void OnPartnerMoney(int iAmount);
    virtual void ResetConfirm();
    virtual void OnSelfConfirmed();
    virtual void OnPartnerConfirmed();
    // The house sale shows nothing here; it only withdraws the confirmations.
    virtual void OnSellHouse() { ResetConfirm(); }
    virtual void OnCancelSellHouse() { ResetConfirm(); }
    virtual void OnHouseTradeRefused() { ResetConfirm(); }

    int OnLClick(GUiObject* pChild) override;
    int OnDragBegin(GUiView*, GUiDragInfo&) override { return 0; }
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    // Nothing is dragged out of the trade window, so no drag of its own ends.
    void OnDragAccept(GUiDragInfo&) override {}
    void OnDragReject(GUiDragInfo&) override {}
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiTradePC"); }
    int OnKeyDown(BYTE uKey) override;
    using TCtUiBase::OnKeyDown;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    // Esc, Cancel and the ticket question's Cancel close the window, which cancels a running trade.
    void OnCancel() override { CloseUi(); }
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;
    void OnOK() override;
    using TCtUiBase::OnOK;
    void OnNumOK(int iValue, GUiDragInfo* pInfo) override;
    // A cancelled count adds nothing to the offer.
    void OnNumFail() override {}

    TCtTradeSystem* GetTradeSystem() const { return m_pTradeSystem; }
    BOOL IsSelfConfirmed() const { return m_bSelfConfirmed; }
    BOOL IsDealRequested() const { return m_bDealRequested; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsMoneyDirty() const { return m_bMoneyDirty; }
    int GetPassState() const { return m_iPassState; }
    const TCtUiItemSlotList& GetOwnCells() const { return m_vOwnCells; }
    const TCtUiItemSlotList& GetPartnerCells() const { return m_vPartnerCells; }
    GUiEdit* GetMoneyEdit() const { return m_pMoneyEdit; }
    GUiText* GetPartnerMoney() const { return m_pPartnerMoney; }
    GUiText* GetPartnerName() const { return m_pPartnerName; }
    GUiText* GetTitle() const { return m_pTitle; }
    GUiTouch* GetConfirmTouch() const { return m_pConfirmTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetTradeTouch() const { return m_pTradeTouch; }
    GUiTouch* GetChangeTouch() const { return m_pChangeTouch; }
    GUiView* GetOwnOverlay() const { return m_pOwnOverlay; }
    GUiView* GetPartnerOverlay() const { return m_pPartnerOverlay; }
    int GetConfirmClip() const { return m_iConfirmClip; }
    int GetTradeClip() const { return m_iTradeClip; }
    int GetChangeClip() const { return m_iChangeClip; }
    int GetSignClip() const { return m_iSignClip; }

  protected:
    // The stage's 3D control, null without one; tests give their own.
    virtual TCt3DControl* _3DControl();

  private:
    void _ResetSigns();
    void _ResetCells();
    void _RefreshPage();
    void _ApplyMoney();
    void _ClearTrade();
    void _RefreshBackpack();
    void _AddItem(int iItemID, int iCount);
    const TIsItemRecord* _RecordOf(const GUiObject* pView) const;
    // The images keep no clip number to read back, so the screen keeps the one it chose.
    void _Clip(GUiView* pView, int& riShown, int iClip);
    void _Blink(GUiView* pView, int& riShown);

    const TIsItemList* m_pOwnItems = nullptr;
    const TIsItemList* m_pPartnerItems = nullptr;
    TCtUiItemSlotList m_vOwnCells;
    TCtUiItemSlotList m_vPartnerCells;
    TCtTradeSystem* m_pTradeSystem = nullptr;
    GUtString m_sLastMoney;
    BOOL m_bMoneyDirty = FALSE;
    BOOL m_bSelfConfirmed = FALSE;
    BOOL m_bDealRequested = FALSE;
    BOOL m_bLocked = FALSE;
    int m_iRow = 10;
    int m_iColumn = 6;
    int m_iBlinkCount = 15;
    int m_iPassState = kPassNone;
    int m_iConfirmClip = 0;
    int m_iTradeClip = 0;
    int m_iChangeClip = 0;
    int m_iSignClip = 0;

    GUiView* m_pFrame = nullptr;
    GUiView* m_pOwnOverlay = nullptr;
    GUiView* m_pPartnerOverlay = nullptr;
    GUiTouch* m_pConfirmTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUiTouch* m_pTradeTouch = nullptr;
    GUiText* m_pPartnerName = nullptr;
    GUiText* m_pOwnName = nullptr;
    GUiEdit* m_pMoneyEdit = nullptr;
    GUiText* m_pPartnerMoney = nullptr;
    GUiTouch* m_pChangeTouch = nullptr;
    GUiView* m_pPartnerMoneySign = nullptr;
    GUiText* m_pOwnMoneyLabel = nullptr;
    GUiText* m_pPartnerMoneyLabel = nullptr;
    GUiText* m_pTitle = nullptr;
};
