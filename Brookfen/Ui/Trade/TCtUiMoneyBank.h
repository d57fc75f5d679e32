#pragma once
// The money bank (screen 112): the server opens it with the account balance as decimal text; two tabs
// choose deposit or withdrawal, the amount is checked against the balance in 64 bits, confirmed in the
// common dialog and then requested by the bank itself. The balance is never kept as a number.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>

class GUiIMEEdit;

class TCtUiMoneyBank : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        UI_MONEY_BANK_WIDTH = 262,
        UI_MONEY_BANK_HEIGHT = 142,
        kScreenID = 112,
        kCommonDialogScreen = 4,
    };
    static constexpr uint64_t kBalanceLimit = 9999999999ull;
    static constexpr int kMaxAmount = 999999999;

    TCtUiMoneyBank(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                   GUiView* pParent);
    ~TCtUiMoneyBank() override;

    void OpenBank(const GUtString& sBalance);
    void SetBankMoney(const GUtString& sBalance);
    // Refused amounts post the refusal line; accepted ones open the confirmation.
    void OnClickOK();
    BOOL CheckAmount() const;

    // The dialog's OK sends the request; one cancel serves the window's and the dialog's.
    void OnOK() override;
    void OnCancel() override;
    using TCtUiBase::OnOK;

    int OnLClick(GUiObject* pChild) override;
    // Kept as the old name: scripts see it.
    GUtString UiName() override { return GUtString("UiMoneyBank"); }
    void OnUiOpen() override;
    void OnUiClose() override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    int GetMode() const { return m_iMode; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetDepositTab() const { return m_pDepositTab; }
    GUiTouch* GetWithdrawTab() const { return m_pWithdrawTab; }
    GUiText* GetBalanceValue() const { return m_pBalanceValue; }
    GUiText* GetAmountLabel() const { return m_pAmountLabel; }
    GUiText* GetHint() const { return m_pHint; }
    GUiIMEEdit* GetAmountEdit() const { return m_pAmountEdit; }
    GUiView* GetBackground() const { return m_pBackground; }

  private:
    void _SelectMode(int iMode);
    void _Exclusive();

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUiTouch* m_pDepositTab = nullptr;
    GUiTouch* m_pWithdrawTab = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pBalanceLabel = nullptr;
    GUiText* m_pBalanceValue = nullptr;
    GUiText* m_pBalanceUnit = nullptr;
    GUiText* m_pAmountLabel = nullptr;
    GUiIMEEdit* m_pAmountEdit = nullptr;
    GUiText* m_pAmountUnit = nullptr;
    GUiText* m_pHint = nullptr;
    int m_iMode = 0;
};
