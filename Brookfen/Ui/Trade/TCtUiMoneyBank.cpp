/*
 * Runs a bank window that moves money between the player and an account, one tab for deposits and
 * one for withdrawals. The balance arrives as text and stays only in its label, so each check
 * parses that label and the amount edit again. A click on OK checks the amount against the
 * balance, then opens the common dialog with this window as its callback; the request goes out
 * only in OnOK. The mode and the amount text are shared by both steps, since OnOK reads them
 * afresh instead of taking values from the dialog. Exclusive input passes from the bank to the
 * dialog and comes back on a cancel or a new balance.
 */
#include "Brookfen/Ui/Trade/TCtUiMoneyBank.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystemText.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);
const size_t kConfirmBytes = 256;
// Digits in a balance; the largest, 9999999999, has ten.
const int kBalanceDigits = 10;
// More than the edit takes, few enough for exact unsigned arithmetic.
const int kAmountDigits = 18;

using TCtUiNumbers::ParseDecimal;
using TCtUiNumbers::ParseSignedDecimal;
using TCtUiTrade::Rows;

// Gives all four states the same image row, so the chosen tab keeps its look while the mouse moves
// over it.
void Selected(GUiTouch* p)
{
    Rows(p, 2, 2, 2, 2);
    p->SetState(GUiObject_ST_MOUSE_IN_CHECK);
}

// The state goes back to idle as well as the rows, because Selected left the tab in the checked
// state.
void Unselected(GUiTouch* p)
{
    Rows(p, 0, 1, 1, 2);
    p->SetState(GUiObject_ST_IDLE);
}
} // namespace

// Centres the window on the screen and builds its children before the window's own Create and
// LayerSort. The window's layer is read once at the start, so texts and the edit are placed
// relative to the same value.
TCtUiMoneyBank::TCtUiMoneyBank(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                               BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_MONEY_BANK_WIDTH) / 2, (iScreenHeight - UI_MONEY_BANK_HEIGHT) / 2,
                UI_MONEY_BANK_WIDTH, UI_MONEY_BANK_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent,
                TRUE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont labelFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const int iWindowLayer = Layer();
    // Finishes a widget whose image is already set: it is created, then hidden whatever bVisible
    // says. It returns the base view type, which is why tab returns its own pointer to keep the
    // touch type.
    auto hidden = [&](GUiView* p)
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayer(1);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto image = [&](const char* pImage)
    {
        auto* p = new GUiView(0, 0, UI_MONEY_BANK_WIDTH, UI_MONEY_BANK_HEIGHT, this);
        p->SetImage(GUtString(pImage));
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, h, s, font, iAlign, iWindowLayer + 2, bVisible); };
    auto tab = [&](int x, int iCaption, int iTip)
    {
        auto* p = new GUiTouch(x, 22, 78, 18, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString("uisybu01"));
        p->Font(labelFont);
        p->Caption(GameString(iCaption, "Caption"));
        p->BorderHeight(2);
        AddTip(p, GameString(iTip, "tips menu."));
        hidden(p);
        return p;
    };
    auto button = [&](int x, const char* pImage, int iTip, const char* pTip)
    {
        auto* p = new GUiTouch(x, 127, 44, 14, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetLayerOffset(GetLayerOffset() + 2);
        AddTip(p, GameString(iTip, pTip));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };

    m_pBackground = image("uimoneybankbg");
    m_pBackground->SetOpaque(0.8f);
    hidden(m_pBackground);
    m_pFrame = hidden(image("uimoneybankbg90"));
    m_pCloseTouch = new GUiTouch(UI_MONEY_BANK_WIDTH - 36, 1, 16, 16, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pCloseTouch->SetImage(GUtString("UiCtrl00"));
    Rows(m_pCloseTouch, 0, 1, 1, 2);
    hidden(m_pCloseTouch);
    m_pTitle = text(20, 3, 120, 14, GameString(2075, "Game Option"), titleFont, GUiText::ALIGN_LEFT);
    m_pBalanceLabel = text(30, 60, 80, 12, GameString(2074, "Game Option"), labelFont, GUiText::ALIGN_LEFT);
    m_pAmountLabel = text(30, 80, 80, 12, GameString(2076, "Game Option"), labelFont, GUiText::ALIGN_LEFT);
    m_pHint = text(30, 100, 170, 12, GUtString(""), labelFont, GUiText::ALIGN_LEFT);
    m_pBalanceValue = text(130, 60, 87, 12, GUtString(""), labelFont, GUiText::ALIGN_RIGHT);
    m_pAmountEdit = new GUiIMEEdit(130, 81, 87, 12, this, GUtString(""), GUiText::ALIGN_RIGHT, labelFont, FALSE);
    m_pAmountEdit->TypeNumberOnly(TRUE);
    // Nine digits cap typed input at 999999999, the same upper bound that OnOK enforces on the
    // text.
    m_pAmountEdit->MaxStringByte(9);
    m_pAmountEdit->BackgroundColor(GUiColor_White);
    m_pAmountEdit->BGFocusColor(GUiColor_White);
    m_pAmountEdit->SetImageColorKey(GUiColor_White, TRUE);
    m_pAmountEdit->SetLayerOffset(iWindowLayer + 1);
    m_pAmountEdit->Visible(bVisible, TRUE);
    m_pAmountEdit->Create();
    m_pBalanceUnit = text(210, 60, 30, 12, GameString(1047, "Game Option"), labelFont, GUiText::ALIGN_RIGHT);
    m_pAmountUnit = text(210, 80, 30, 12, GameString(1047, "Game Option"), labelFont, GUiText::ALIGN_RIGHT);
    m_pDepositTab = tab(45, 2070, 2072);
    // The starting look matches mode 0, the mode OpenBank selects; the hint stays empty until
    // _SelectMode fills it.
    Selected(m_pDepositTab);
    m_pWithdrawTab = tab(135, 2071, 2073);
    Unselected(m_pWithdrawTab);
    m_pCancelTouch = button(210, "uicmbu03b", 326, "Cancel");
    m_pOKTouch = button(160, "uicmbu02b", 324, "OK");

    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, Width(), 20));
    Create();
    LayerSort();
}

TCtUiMoneyBank::~TCtUiMoneyBank()
{
    // Tips are removed while the four widgets they were added to still exist, so this loop must
    // stay ahead of the deletes.
    for (GUiView* p : {static_cast<GUiView*>(m_pDepositTab), static_cast<GUiView*>(m_pWithdrawTab),
                       static_cast<GUiView*>(m_pOKTouch), static_cast<GUiView*>(m_pCancelTouch)})
        RemoveTip(p);
    delete m_pBackground;
    m_pBackground = nullptr;
    delete m_pFrame;
    m_pFrame = nullptr;
    delete m_pCloseTouch;
    m_pCloseTouch = nullptr;
    delete m_pOKTouch;
    m_pOKTouch = nullptr;
    delete m_pCancelTouch;
    m_pCancelTouch = nullptr;
    delete m_pDepositTab;
    m_pDepositTab = nullptr;
    delete m_pWithdrawTab;
    m_pWithdrawTab = nullptr;
    delete m_pTitle;
    m_pTitle = nullptr;
    delete m_pBalanceLabel;
    m_pBalanceLabel = nullptr;
    delete m_pBalanceValue;
    m_pBalanceValue = nullptr;
    delete m_pBalanceUnit;
    m_pBalanceUnit = nullptr;
    delete m_pAmountLabel;
    m_pAmountLabel = nullptr;
    delete m_pAmountEdit;
    m_pAmountEdit = nullptr;
    delete m_pAmountUnit;
    m_pAmountUnit = nullptr;
    delete m_pHint;
    m_pHint = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Opening and the balance.

void TCtUiMoneyBank::OpenBank(const GUtString& sBalance)
{
    // Mode and balance are set before the window shows, so it never appears with the previous
    // visit's labels or amount. On a hidden window SetBankMoney leaves the input alone, and
    // OnUiOpen takes it.
    _SelectMode(0);
    SetBankMoney(sBalance);
    ShowUi();
}

void TCtUiMoneyBank::SetBankMoney(const GUtString& sBalance)
{
    // A new balance resets the amount to 0, so an amount entered against the old balance is not
    // left ready to send again.
    m_pAmountEdit->Text(GUtString("0"));
    m_pBalanceValue->Text(sBalance);
    _Exclusive();
}

// A late answer must not hand the input to a hidden bank.
void TCtUiMoneyBank::_Exclusive()
{
    if (m_pUISystem && IsVisible())
        m_pUISystem->SetExclusiveUI(kScreenID);
}

// Mode 0 deposits and mode 1 withdraws. The mode is also an offset into the game strings:
// withdrawing takes label 2080 + 1 = 2081, and the hint is that label followed by string 2087. The
// amount typed so far is kept when the tab changes.
void TCtUiMoneyBank::_SelectMode(int iMode)
{
    m_iMode = iMode;
    GUiTouch* pOn = iMode == 0 ? m_pDepositTab : m_pWithdrawTab;
    GUiTouch* pOff = iMode == 0 ? m_pWithdrawTab : m_pDepositTab;
    Selected(pOn);
    Unselected(pOff);
    pOff->ImageClip(0, 0, 0);
    const GUtString sLabel = GameString(2080 + iMode, "");
    m_pHint->Text(sLabel + GameString(2087, ""));
    m_pAmountLabel->Text(sLabel);
}

void TCtUiMoneyBank::OnUiOpen()
{
    Visible(TRUE, TRUE);
    if (m_pUISystem)
    {
        m_pUISystem->SetExclusiveUI(kScreenID);
        // The lock set here is released in OnUiClose, so the two must stay paired.
        m_pUISystem->SetLockMode(1);
    }
}

void TCtUiMoneyBank::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
}

// The listed children always get TRUE as the second argument; bSecond reaches only the window
// itself. The null test skips a child that does not exist.
void TCtUiMoneyBank::Visible(BOOL bShow, BOOL bSecond)
{
    GUiWindow::Visible(bShow, bSecond);
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pCloseTouch), static_cast<GUiView*>(m_pTitle),
                       static_cast<GUiView*>(m_pOKTouch), static_cast<GUiView*>(m_pCancelTouch),
                       static_cast<GUiView*>(m_pAmountEdit), static_cast<GUiView*>(m_pBalanceValue)})
        if (p)
            p->Visible(bShow, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// Amounts.

BOOL TCtUiMoneyBank::CheckAmount() const
{
    uint64_t uAmount = 0;
    uint64_t uBalance = 0;
    // Anything but plain digits, on either side, refuses: the limits mean nothing otherwise.
    if (!ParseDecimal(m_pAmountEdit->Text(), kAmountDigits, true, uAmount) ||
        !ParseDecimal(m_pBalanceValue->Text(), kBalanceDigits, false, uBalance))
        return FALSE;
    // The sum cannot wrap: at most 18 digits plus 10 digits stays near 10^18, far below the 64-bit
    // limit. Withdrawing compares instead of subtracting, so a balance of 500 with an amount of
    // 600 gives FALSE rather than a huge unsigned difference. An amount of 0 can be withdrawn from
    // any balance that parses.
    if (m_iMode == 0)
        return uBalance + uAmount <= kBalanceLimit ? TRUE : FALSE;
    return uAmount <= uBalance ? TRUE : FALSE;
}

void TCtUiMoneyBank::OnClickOK()
{
    if (!CheckAmount())
    {
        const GUtString sDefault = m_iMode == 0 ? TCtPlayerText::DepositFailed() : TCtPlayerText::WithdrawFailed();
        // Mode picks the message: 2091 for a deposit, 2092 for a withdrawal, with the player text
        // as the default.
        TCtUiStage::Message(GameString(2091 + m_iMode, sDefault.c_str()), 3);
        _Exclusive();
        return;
    }
    uint64_t uAmount = 0;
    // The result needs no test, as CheckAmount has just parsed the same text with the same
    // arguments.
    ParseDecimal(m_pAmountEdit->Text(), kAmountDigits, true, uAmount);
    // The dialog shows what the request will carry.
    const int iAmount = uAmount > static_cast<uint64_t>(kMaxAmount) ? kMaxAmount : static_cast<int>(uAmount);
    // Without the dialog nobody can confirm, so the click ends here and nothing is sent.
    auto* pDialog = m_pUISystem ? dynamic_cast<TCtUiCommonDialog*>(m_pUISystem->Get(kCommonDialogScreen)) : nullptr;
    if (!pDialog)
        return;
    const GUtString sFormat = GameString(2078 + m_iMode, "%d");
    pDialog->ShowDialog(GUtCheckedFormat(sFormat.c_str(), "%d", kConfirmBytes, iAmount), this, TRUE, FALSE,
                        GUiColor(255, 255, 255));
    // The bank stays open beneath the dialog but gives up the input until the question is
    // answered.
    m_pUISystem->SetExclusiveUI(kCommonDialogScreen);
}

void TCtUiMoneyBank::OnOK()
{
    // The amount sent lies in 0..999999999; a text outside that range is rewritten to the bound it sends.
    const GUtString sText = m_pAmountEdit->Text();
    int64_t llAmount = 0;
    // Empty text skips the parse and counts as 0; text that does not parse sends nothing.
    if (!sText.IsEmpty() && !ParseSignedDecimal(sText, kAmountDigits, llAmount))
        return;
    // The narrowing may lose digits for a large value, but both out-of-range branches overwrite
    // it. For example, 5000000000 does not fit an int and is replaced by kMaxAmount, while
    // anything within 0..999999999 converts exactly.
    int iAmount = static_cast<int>(llAmount);
    if (llAmount > kMaxAmount)
    {
        iAmount = kMaxAmount;
        m_pAmountEdit->Text(GUtString("999999999"));
    }
    else if (llAmount < 0)
    {
        iAmount = 0;
        m_pAmountEdit->Text(GUtString("0"));
    }
    TCtPlayerSystem* pPlayers = TCtUiStage::Players();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMe)
        return;
    // Only the request is sent; the balance shown does not change here and waits for the next
    // SetBankMoney.
    if (m_iMode == 0)
    {
        TPrMsgAskDeposit msg;
        msg.m_iOID = pMe->GetOID();
        msg.m_iAmount = iAmount;
        pPlayers->SendRequest(&msg);
    }
    else if (m_iMode == 1)
    {
        TPrMsgAskWithdraw msg;
        msg.m_iOID = pMe->GetOID();
        msg.m_iAmount = iAmount;
        pPlayers->SendRequest(&msg);
    }
}

// Cancelling sends nothing and keeps the mode and amount, so the player can correct the figure and
// press OK again.
void TCtUiMoneyBank::OnCancel()
{
    if (m_pUISystem)
        m_pUISystem->SetExclusiveUI(kScreenID);
}

int TCtUiMoneyBank::OnLClick(GUiObject* pChild)
{
    // The null tests keep a click without a child from matching a member that is itself null.
    // Clicks on anything else go to the window's own handler, whose result is returned.
    if (pChild && (pChild == m_pCloseTouch || pChild == m_pCancelTouch))
        CloseUi();
    else if (pChild && pChild == m_pOKTouch)
        OnClickOK();
    else if (pChild && pChild == m_pDepositTab)
        _SelectMode(0);
    else if (pChild && pChild == m_pWithdrawTab)
        _SelectMode(1);
    else
        return GUiWindow::OnLClick(pChild);
    return 1;
}
