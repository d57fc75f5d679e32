#pragma once
// The house item edit panel (screen 38): the modal panel over one item of a house in edit mode. It shows
// the item's name, owner and lock number; Rotate, Up and Down move the item at once; the use state (use
// option 0 or "Sell" at a price, where the house's growth row allows selling) and the usage right (for
// items that have one) are the player's choices, which the house system reads back on OK. Every button
// hands an operation to the house system; the panel sends nothing itself. While open it is the
// exclusive screen and the game UI is in lock mode.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>

class GUiIMEEdit;
class GUiText;
class GUiTouch;
class TCtHouseSystem;
struct THsHouseGrowthInfo;

class TCtUiHouseItemEdit : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 228,
        kPriceDigits = 7,
    };
    TCtUiHouseItemEdit(GUiView* pParent, int iScreenID);
    ~TCtUiHouseItemEdit() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }

    // The set-up, in the order the house system calls it before Open; the names are copied.
    void SetItemInfo(const GUtString& sName, const GUtString& sOwner, int iLockNumber, int bPutBack, int bForSale);
    void SetUseRightLevel(int iLevel) { m_iUseRightLevel = iLevel; }
    void SetUseState(int iState, int iPrice);
    // The growth row of the item's house, or null; it is not copied.
    void SetGrowthRow(const THsHouseGrowthInfo* pRow) { m_pGrowth = pRow; }
    void SetUsageRight(uint8_t uRight) { m_uUsageRight = uRight; }
    void SetUsageRightShown(uint8_t uShown) { m_uUsageShown = uShown; }
    // Fills and shows the panel; a second call refreshes it.
    void Open();
    void Close();
    BOOL IsOpened() const { return m_bOpen; }

    // What the house system reads back on OK.
    int GetUseRightLevel() const { return m_iUseRightLevel; }
    int GetUseState() const { return m_iUseState; }
    // The price edit's digits; an empty edit reads 0.
    int GetPrice() const;
    uint8_t GetUsageRight() const { return m_uUsageRight; }

    // The option of the state selected; with bOnlyOnChange a state already held changes nothing.
    void SelectUseState(int iState, int bOnlyOnChange);
    void UpdateUsageRightButtons();

    int OnLClick(GUiObject* pChild) override;
    // Also the common dialog's cancel: the panel takes the input back.
    void OnCancel() override;
    void ResetUI() override;
    // The common dialog's OK: the item is deleted.
    void OnOK() override;
    using TCtUiBase::OnOK;

    GUiTouch* GetUpButton() const { return m_pUp; }
    GUiTouch* GetDownButton() const { return m_pDown; }
    GUiTouch* GetRotateButton() const { return m_pRotate; }
    GUiTouch* GetOKButton() const { return m_pOK; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }
    GUiTouch* GetPutBackButton() const { return m_pPutBack; }
    GUiTouch* GetChangeOwnerButton() const { return m_pChangeOwner; }
    GUiTouch* GetUseOption() const { return m_pUseOption; }
    GUiTouch* GetSellOption() const { return m_pSellOption; }
    GUiText* GetNameText() const { return m_pNameText; }
    GUiText* GetOwnerText() const { return m_pOwnerText; }
    GUiText* GetLockText() const { return m_pLockText; }
    GUiText* GetUseCaption() const { return m_pUseCaption; }
    GUiText* GetSellCaption() const { return m_pSellCaption; }
    GUiText* GetChargeCaption() const { return m_pChargeCaption; }
    GUiIMEEdit* GetPriceEdit() const { return m_pPriceEdit; }
    GUiTouch* GetUsageOption(int i) const { return i == 0 ? m_pUsageOption0 : i == 1 ? m_pUsageOption1 : nullptr; }
    GUiText* GetUsageCaption() const { return m_pUsageCaption; }
    GUiText* GetUsageOptionCaption(int i) const
    {
        return i == 0 ? m_pUsageCaption0 : i == 1 ? m_pUsageCaption1 : nullptr;
    }
    int GetScreenID() const { return m_iScreenID; }

  private:
    bool _SaleOffered() const;
    void _Edit(int iOp);

    int m_iScreenID;
    GUiView* m_pFace = nullptr;
    GUiTouch* m_pUp = nullptr;
    GUiTouch* m_pDown = nullptr;
    GUiTouch* m_pRotate = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pPutBack = nullptr;
    GUiTouch* m_pChangeOwner = nullptr;
    GUiTouch* m_pUseOption = nullptr;
    GUiTouch* m_pSellOption = nullptr;
    GUiText* m_pNameCaption = nullptr;
    GUiText* m_pNameText = nullptr;
    GUiText* m_pOwnerCaption = nullptr;
    GUiText* m_pOwnerText = nullptr;
    GUiText* m_pLockCaption = nullptr;
    GUiText* m_pLockText = nullptr;
    GUiText* m_pUseCaption = nullptr;
    GUiText* m_pSellCaption = nullptr;
    GUiText* m_pChargeCaption = nullptr;
    GUiIMEEdit* m_pPriceEdit = nullptr;
    int m_iUseRightLevel = 5;
    GUtString m_sName;
    GUtString m_sOwner;
    int m_iLockNumber = 0;
    int m_bPutBack = 0;
    int m_bForSale = 0;
    BOOL m_bOpen = FALSE;
    int m_iUseState = 0;
    int m_iPrice = 0;
    const THsHouseGrowthInfo* m_pGrowth = nullptr;
    uint8_t m_uUsageShown = 0;
    uint8_t m_uUsageRight = 0;
    GUiTouch* m_pUsageOption0 = nullptr;
    GUiTouch* m_pUsageOption1 = nullptr;
    GUiText* m_pUsageCaption0 = nullptr;
    GUiText* m_pUsageCaption1 = nullptr;
    GUiText* m_pUsageCaption = nullptr;
    TCtHouseSystem* m_pSystem = nullptr;
};
