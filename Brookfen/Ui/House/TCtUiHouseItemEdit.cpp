/*
 * Runs the window in which a placed house item is moved, turned, put back, deleted or given its
 * use settings. The caller first stores the item's data through SetItemInfo and SetUseState, and
 * Open then copies it into the controls and decides which optional ones appear. Button clicks
 * become operation codes that _Edit hands to the house system, while the use, sale and usage
 * choices change only this window's own state. An open window holds the UI system's exclusive
 * screen and lock mode, so Open and Close have to stay paired.
 */
#include "Brookfen/Ui/House/TCtUiHouseItemEdit.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseItemEdit";

enum
{
    // These numbers are passed as they are to EditControlItem, so they have to agree with what the
    // house system expects; they must not be renumbered to close the gap at 5.
    kOpRotate = 0,
    kOpUp = 1,
    kOpDown = 2,
    kOpConfirm = 3,
    kOpCancel = 4,
    kOpDelete = 6,
    kOpPutBack = 7,
    kOpChangeOwner = 8,
    // Attribute 0 from which the owner may be switched.
    kChangeOwnerGrade = 6,
};

// The option strips: frame 0 unselected, 1 selected.
void OptionLook(GUiTouch* p, bool bSelected)
{
    // Idle and hover get the same frame, so pointing at an option does not make it look selected.
    // The clip is set to match. The pointer must not be null.
    const int iFrame = bSelected ? 1 : 0;
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iFrame, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iFrame, 0.0f);
    p->ImageClip(0, 0, iFrame);
}

// Takes null, so callers need not check each optional control.
void Show(GUiView* p, bool bShown)
{
    if (p)
        p->Visible(bShown ? TRUE : FALSE, TRUE);
}
} // namespace

TCtUiHouseItemEdit::TCtUiHouseItemEdit(GUiView* pParent, int iScreenID)
    : TCtUiBase(400, 300, kWidth, kHeight, GUtString("uihmbg00"), GUiColor_Purple, TRUE, TRUE, pParent, FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    const GUiFont font = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const int iLayer = GetLayerOffset();
    // Accepts null, which lets the two makers below pass on a control before testing it
    // themselves.
    auto image = [&](GUiView* p, const char* pImage, int iAbove)
    {
        if (!p)
            return;
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer + iAbove);
    };
    auto button = [&](int x, int y, int w, int h, const char* pImage, const char* pText)
    {
        auto* p = GUtCheckNewPtr(new GUiTouch(x, y, w, h, this), pText, kSourcePath, __LINE__);
        image(p, pImage, 2);
        if (p)
            TCtUiHouse::NormalLook(p);
        return p;
    };
    // Options start with frame 0, unselected; OptionLook later sets the frame from the current
    // choice.
    auto option = [&](int x, int y, const char* pText)
    {
        auto* p = GUtCheckNewPtr(new GUiTouch(x, y, 12, 12, this), pText, kSourcePath, __LINE__);
        image(p, "uipigp00", 2);
        if (p)
        {
            p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
            p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 0, 0.0f);
        }
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const char* pText)
    {
        return GUtCheckNewPtr(TCtUiHouse::Text(this, x, y, w, h, s, GUiText::ALIGN_LEFT, font, iLayer + 2), pText,
                              kSourcePath, __LINE__);
    };

    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 262, 228, this)", kSourcePath,
                             __LINE__);
    image(m_pFace, "uihmbg90", 1);
    m_pUp = button(42, 18, 26, 22, "uihmbu04", "GUiTouch(42, 18, 26, 22, this)");
    m_pDown = button(70, 18, 26, 22, "uihmbu03", "GUiTouch(70, 18, 26, 22, this)");
    m_pRotate = button(98, 18, 26, 22, "uihmbu02", "GUiTouch(98, 18, 26, 22, this)");
    m_pOK = button(160, 212, 44, 14, "uicmbu02b", "GUiTouch(160, 212, 44, 14, this)");
    m_pCancel = button(202, 212, 44, 14, "uicmbu03b", "GUiTouch(202, 212, 44, 14, this)");
    m_pPutBack = button(14, 18, 26, 22, "uihmbu00", "GUiTouch(14, 18, 26, 22, this)");
    m_pChangeOwner = button(126, 18, 26, 22, "uihmbu01", "GUiTouch(126, 18, 26, 22, this)");
    m_pNameCaption = text(15, 42, 80, 16, GameString(251, "item name"), "GUiText(15, 42, 80, 16, this)");
    m_pNameText = text(85, 42, 150, 16, GUtString(), "GUiText(85, 42, 150, 16, this)");
    m_pOwnerCaption = text(15, 59, 80, 16, GameString(253, "owner name"), "GUiText(15, 59, 80, 16, this)");
    m_pOwnerText = text(114, 59, 100, 16, GUtString(), "GUiText(114, 59, 100, 16, this)");
    m_pUseOption = option(15, 77, "GUiTouch(15, 77, 12, 12, this)");
    m_pUseCaption = text(29, 77, 32, 12, GameString(1363, ""), "GUiText(29, 77, 32, 12, this)");
    m_pSellOption = option(68, 77, "GUiTouch(68, 77, 12, 12, this)");
    m_pSellCaption = text(82, 77, 32, 12, GameString(432, "Sell"), "GUiText(82, 77, 32, 12, this)");
    m_pChargeCaption = text(123, 77, 57, 12, GameString(442, "Charge"), "GUiText(123, 77, 57, 12, this)");
    m_pPriceEdit = GUtCheckNewPtr(new GUiIMEEdit(186, 77, 55, 12, this, GUtString("0"), GUiText::ALIGN_RIGHT, font,
                                                 FALSE),
                                  "GUiIMEEdit(186, 77, 55, 12, this)", kSourcePath, __LINE__);
    if (m_pPriceEdit)
    {
        // Restricting the field to digits and to kPriceDigits bytes bounds what GetPrice has to
        // turn into an integer.
        m_pPriceEdit->TypeNumberOnly(TRUE);
        m_pPriceEdit->BackgroundColor(GUiColor_Purple);
        m_pPriceEdit->BGFocusColor(GUiColor_Purple);
        m_pPriceEdit->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pPriceEdit->SetLayerOffset(iLayer + 2);
        m_pPriceEdit->Font(font);
        m_pPriceEdit->IndicatorColor(GUiColor_White);
        m_pPriceEdit->MaxStringByte(kPriceDigits);
    }
    m_pLockCaption = text(15, 95, 80, 16, GameString(252, "lock num"), "GUiText(15, 95, 80, 16, this)");
    m_pLockText = text(114, 95, 100, 16, GUtString(), "GUiText(114, 95, 100, 16, this)");
    // The usage rows run from (15, 114): the options 16 below, the second 80 to the right.
    int x = 15, y = 114;
    m_pUsageCaption = text(x, y, 100, 12, GameString(1911, ""), "GUiText(15, 114, 100, 12, this)");
    y += 16;
    m_pUsageOption0 = option(x, y, "GUiTouch(15, 130, 12, 12, this)");
    m_pUsageOption1 = option(x + 80, y, "GUiTouch(95, 130, 12, 12, this)");
    // Captions start 14 to the right of their option, which is 12 wide, leaving a gap of 2. The
    // second pair is shifted by the same 80: option at 95, caption at 109.
    x = 29;
    m_pUsageCaption0 = text(x, y, 75, 12, GameString(1912, ""), "GUiText(29, 130, 75, 12, this)");
    m_pUsageCaption1 = text(x + 80, y, 75, 12, GameString(1913, ""), "GUiText(109, 130, 75, 12, this)");

    Create();
    Visible(FALSE, TRUE);
    m_bOpen = FALSE;
    m_iUseRightLevel = 5;
    // Hidden until Open has looked at the player's attribute.
    if (m_pChangeOwner)
        m_pChangeOwner->Visible(FALSE, TRUE);
    AddTip(m_pUp, GameString(473, "Up"));
    AddTip(m_pDown, GameString(474, "Down"));
    AddTip(m_pRotate, GameString(475, "Rotate"));
    AddTip(m_pPutBack, GameString(476, "put to backpack"));
    AddTip(m_pChangeOwner, GameString(1351, "change owner"));
}

TCtUiHouseItemEdit::~TCtUiHouseItemEdit()
{
    // Removed first, while the pointers the tips were added with are still valid. OK and Cancel
    // have no tip here.
    for (GUiTouch* p : {m_pUp, m_pDown, m_pRotate, m_pPutBack, m_pChangeOwner})
        RemoveTip(p);
    for (GUiTouch** pp : {&m_pUp, &m_pDown, &m_pRotate, &m_pOK, &m_pCancel, &m_pPutBack, &m_pChangeOwner,
                          &m_pUseOption, &m_pSellOption, &m_pUsageOption0, &m_pUsageOption1})
        TCtUiHouse::DeleteAndClear(*pp);
    for (GUiText** pp : {&m_pNameCaption, &m_pNameText, &m_pOwnerCaption, &m_pOwnerText, &m_pLockCaption,
                         &m_pLockText, &m_pUseCaption, &m_pSellCaption, &m_pChargeCaption, &m_pUsageCaption0,
                         &m_pUsageCaption1, &m_pUsageCaption})
        TCtUiHouse::DeleteAndClear(*pp);
    TCtUiHouse::DeleteAndClear(m_pPriceEdit);
    TCtUiHouse::DeleteAndClear(m_pFace);
}

// Stores the values without touching a control, so they appear at the next Open; a call made while
// the window is open does not change what it shows.
void TCtUiHouseItemEdit::SetItemInfo(const GUtString& sName, const GUtString& sOwner, int iLockNumber, int bPutBack,
                                     int bForSale)
{
    m_sName = sName;
    m_sOwner = sOwner;
    m_iLockNumber = iLockNumber;
    m_bPutBack = bPutBack;
    m_bForSale = bForSale;
}

void TCtUiHouseItemEdit::SetUseState(int iState, int iPrice)
{
    m_iUseState = iState;
    m_iPrice = iPrice;
}

// The growth row must be set again before each opening at which selling should be possible,
// because Close drops it. Only the exact value 1 counts as offered.
bool TCtUiHouseItemEdit::_SaleOffered() const
{
    return m_pGrowth && m_pGrowth->m_bSellItem == 1;
}

// Reads what stands in the field now. m_iPrice is merely the starting value and does not follow
// the typing.
int TCtUiHouseItemEdit::GetPrice() const
{
    return m_pPriceEdit ? m_pPriceEdit->Text().ToInteger() : 0;
}

void TCtUiHouseItemEdit::Open()
{
    m_pNameText->Text(m_sName);
    m_pOwnerText->Text(m_sOwner);
    m_pPriceEdit->Text(GUtString(m_iPrice));
    // The 0 forces a redraw. The state passed is the stored one, so with 1 the call would return
    // at once and the options would keep the look of the item edited before.
    SelectUseState(m_iUseState, 0);
    m_pLockText->Text(GUtString(m_iLockNumber));
    Visible(TRUE, TRUE);
    // From here on, optional controls are switched one by one after the whole window has been made
    // visible, so that these choices come last.
    Show(m_pPutBack, m_bPutBack != 0);
    if (_SaleOffered())
    {
        // The sale option depends on the item being for sale, but the price field and its caption
        // depend on state 1 being selected.
        Show(m_pSellOption, m_bForSale != 0);
        Show(m_pSellCaption, m_bForSale != 0);
        Show(m_pChargeCaption, m_iUseState == 1);
        Show(m_pPriceEdit, m_iUseState == 1);
    }
    else
        for (GUiView* p : {static_cast<GUiView*>(m_pSellOption), static_cast<GUiView*>(m_pSellCaption),
                           static_cast<GUiView*>(m_pChargeCaption), static_cast<GUiView*>(m_pPriceEdit)})
            Show(p, false);
    if (m_uUsageShown)
        UpdateUsageRightButtons();
    else
        for (GUiView* p : {static_cast<GUiView*>(m_pUsageCaption), static_cast<GUiView*>(m_pUsageOption0),
                           static_cast<GUiView*>(m_pUsageOption1), static_cast<GUiView*>(m_pUsageCaption0),
                           static_cast<GUiView*>(m_pUsageCaption1)})
            Show(p, false);
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    // Without a player the button stays hidden. A value of 6 shows it and 5 does not.
    Show(m_pChangeOwner, pMe && pMe->GetAttr(0) >= kChangeOwnerGrade);
    if (m_pUISystem)
    {
        m_pUISystem->SetExclusiveUI(m_iScreenID);
        m_pUISystem->SetLockMode(1);
    }
    m_bOpen = TRUE;
}

// Treats 0 as use and any other state as sale, so exactly one of the two options looks selected.
// The price field is not touched here; Open and OnLClick show or hide it themselves.
void TCtUiHouseItemEdit::SelectUseState(int iState, int bOnlyOnChange)
{
    if (bOnlyOnChange == 1 && iState == m_iUseState)
        return;
    OptionLook(m_pUseOption, iState == 0);
    OptionLook(m_pSellOption, iState != 0);
    m_iUseState = iState;
}

void TCtUiHouseItemEdit::UpdateUsageRightButtons()
{
    OptionLook(m_pUsageOption0, m_uUsageRight == 0);
    OptionLook(m_pUsageOption1, m_uUsageRight != 0);
}

void TCtUiHouseItemEdit::Close()
{
    // A Close without a matching Open must not reach the lock release below, since the lock could
    // then belong to another screen.
    if (!m_bOpen)
        return;
    // Only a log entry: the close goes on, and the window is hidden and marked closed in any case.
    if (!m_pUISystem || m_pUISystem->IsLockMode() != 1)
        debug_out.DisplayMsg(1, 2, "HOUSEUI", "TCtUiHouseItemEdit::Close() why uisystem was not in lock mode");
    // The growth row and the usage values apply to one opening only. Without this reset the next
    // item could show sale or usage choices that belong to the previous one. Name, owner, price
    // and use state are kept until they are set again.
    m_pGrowth = nullptr;
    m_uUsageRight = 0;
    m_uUsageShown = 0;
    // Lock mode and the exclusive screen go together; another modal screen's too (kept as it was).
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
    Visible(FALSE, TRUE);
    m_bOpen = FALSE;
}

void TCtUiHouseItemEdit::_Edit(int iOp)
{
    if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
        pSystem->EditControlItem(iOp);
}

int TCtUiHouseItemEdit::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    // Turning, raising, lowering and the change of owner leave the window open, so they can be
    // repeated; the three operations further down end the edit.
    if (pChild == m_pRotate)
        _Edit(kOpRotate);
    else if (pChild == m_pUp)
        _Edit(kOpUp);
    else if (pChild == m_pDown)
        _Edit(kOpDown);
    else if (pChild == m_pOK || pChild == m_pCancel || pChild == m_pPutBack)
    {
        // The operation goes out before Close, which clears the usage right and the growth row; in
        // the other order the house system could no longer read the player's choice from this
        // window.
        _Edit(pChild == m_pOK ? kOpConfirm : pChild == m_pCancel ? kOpCancel : kOpPutBack);
        Close();
    }
    else if (pChild == m_pChangeOwner)
        _Edit(kOpChangeOwner);
    else if ((pChild == m_pUseOption || pChild == m_pSellOption) && _SaleOffered())
    {
        const bool bSell = pChild == m_pSellOption;
        // The 1 skips the redraw when the option already selected is clicked again.
        SelectUseState(bSell ? 1 : 0, 1);
        Show(m_pChargeCaption, bSell);
        Show(m_pPriceEdit, bSell);
    }
    else if ((pChild == m_pUsageOption0 || pChild == m_pUsageOption1) && m_uUsageShown)
    {
        // The choice is only remembered and redrawn; no operation is sent for it at this point.
        const uint8_t uRight = pChild == m_pUsageOption0 ? 0 : 1;
        if (m_uUsageRight != uRight)
        {
            m_uUsageRight = uRight;
            UpdateUsageRightButtons();
        }
    }
    return 1;
}

// Keeps the edit going: the window stays open and becomes the exclusive screen again. The lock
// mode is not set anew.
void TCtUiHouseItemEdit::OnCancel()
{
    if (m_pUISystem)
        m_pUISystem->SetExclusiveUI(m_iScreenID);
}

// Closes without sending an operation, unlike the Cancel button, which reports kOpCancel first.
void TCtUiHouseItemEdit::ResetUI()
{
    Close();
}

// The one place that sends the delete operation, again before Close resets the window's state.
void TCtUiHouseItemEdit::OnOK()
{
    _Edit(kOpDelete);
    Close();
}
