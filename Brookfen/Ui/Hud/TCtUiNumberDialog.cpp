/*
 * Asks the player for a whole number and reports it to the object that requested it. ShowDialog
 * stores the requester, fills the field and makes the window modal; clicks and keys then edit the
 * field or finish the request. All endings go through _Answer, except that a request pushed out by
 * a newer one is cancelled in ShowDialog itself. m_pCallBack marks a pending request: while it is
 * null, a click just hides the window.
 */
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/Utility/GUtStringNumber.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

GUiTouch* MakeKey(GUiView* pDialog, int iX, int iY, int iW, int iH, const char* pImage)
{
    GUiTouch* p = new GUiTouch(iX, iY, iW, iH, pDialog);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(pDialog->GetLayerOffset() + 1);
    p->Create();
    return p;
}

// Frame 0 idle, 1 under the mouse, 2 in the third state given.
void StateFrames(GUiTouch* p, int iThirdState)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(iThirdState, 0, 2, 0);
}
} // namespace

// The window is placed from the screen width: at 1024 pixels x is (1024 - 156) / 2 = 434. The
// final FALSE delays creation, so Create runs below, after the image, layer and children are set.
TCtUiNumberDialog::TCtUiNumberDialog(int, int, GUiView* pParent)
    : TCtUiBase((GUiSystem::ScreenWidth() - kWidth) / 2, 200, kWidth, kHeight, GUtString(), kColorKey, TRUE,
                FALSE, pParent, FALSE)
{
    CanBeCloseByESC(true);
    SetImage("uicmnbg00");
    Layer(48);
    WindowMovable(TRUE);

    m_pBG = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBG->SetImage("uicmnbg90");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() + 1);
    m_pBG->Create();

    m_pClose = MakeKey(this, 121, 2, 16, 16, "uicmcl00");
    StateFrames(m_pClose, 6);
    m_pDown = MakeKey(this, 14, 23, 16, 12, "uiflsg04");
    StateFrames(m_pDown, 3);
    m_pUp = MakeKey(this, 125, 23, 16, 12, "uiflsg05");
    StateFrames(m_pUp, 3);

    m_pEdit = new GUiEdit(35, 23, 85, 11, this, GUtString(), GUiText::ALIGN_LEFT,
                          GUiFont(g_sStandardFont1, 11, 11, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE),
                          FALSE);
    m_pEdit->TypeNumberOnly(TRUE);
    m_pEdit->BackgroundColor(kColorKey);
    m_pEdit->SetImageColorKey(kColorKey, TRUE);
    // Eight digits reach 99999999, which is above the default maximum of 16777215, so the range
    // checks are needed even when SetRange was not called.
    m_pEdit->MaxStringByte(kMaxDigits);
    m_pEdit->SetLayerOffset(GetLayerOffset() + 1);
    m_pEdit->Create();

    m_pOne = MakeKey(this, 12, 41, 22, 14, "uicmbu00");
    m_pMax = MakeKey(this, 34, 41, 22, 14, "uicmbu01");
    m_pOK = MakeKey(this, 56, 41, 44, 14, "uicmbu02b");
    m_pCancel = MakeKey(this, 100, 41, 44, 14, "uicmbu03b");
    AddTip(m_pOK, GameString(239, "OK"));
    AddTip(m_pCancel, GameString(240, "Cancel"));

    Create();
    Visible(FALSE, TRUE);
}

TCtUiNumberDialog::~TCtUiNumberDialog()
{
    // Modality is given back before the window goes, or the UI system would be left with a pointer
    // to a deleted window.
    if (GUiSystem::IsInit() && GUiSystem::Modal() == this)
        GUiSystem::Modal(nullptr);
    RemoveTip(m_pOK);
    RemoveTip(m_pCancel);
    delete m_pOK;
    delete m_pCancel;
    delete m_pOne;
    delete m_pMax;
    delete m_pUp;
    delete m_pDown;
    delete m_pClose;
    delete m_pEdit;
    delete m_pBG;
    delete m_pDragInfo;
}

void TCtUiNumberDialog::ShowDialog(int iInitial, BOOL, TCtUiCBInterFace* pRequester, const GUiDragInfo* pInfo)
{
    if (m_pCallBack)
    {
        TCtUiCBInterFace* pOld = m_pCallBack;
        // Cleared before the call, so that the old requester is no longer registered while it
        // handles OnCancel.
        m_pCallBack = nullptr;
        pOld->OnCancel();
        delete m_pDragInfo;
        m_pDragInfo = nullptr;
    }
    if (pInfo)
    {
        // Copied before the old copy goes: a requester may hand back the copy it was answered with.
        GUiDragInfo* pCopy = new GUiDragInfo(*pInfo);
        delete m_pDragInfo;
        m_pDragInfo = pCopy;
    }
    m_pCallBack = pRequester;
    // Each request starts with the full range again, so a caller that wants limits has to call
    // SetRange after ShowDialog.
    m_iMinNum = 0;
    m_iMaxNum = kNoMaximum;
    _SetValue(iInitial);
    if (GUiSystem::IsInit())
    {
        GUiSystem::Focus(m_pEdit);
        GUiSystem::Modal(this);
    }
    OnShow(TRUE, TRUE);
}

void TCtUiNumberDialog::SetRange(int iMin, int iMax)
{
    m_iMinNum = iMin;
    m_iMaxNum = iMax;
}

int TCtUiNumberDialog::_Value() const
{
    // A number beyond 32 bits reads as the nearest end, which the range checks then refuse or clamp.
    LONG lValue = 0;
    GUtToLongClamped(m_pEdit->Text(), lValue);
    return static_cast<int>(lValue);
}

void TCtUiNumberDialog::_SetValue(int iValue)
{
    m_pEdit->Text(GUtString(iValue));
}

void TCtUiNumberDialog::_Hide()
{
    OnShow(FALSE, TRUE);
    if (GUiSystem::IsInit() && GUiSystem::Modal() == this)
        GUiSystem::Modal(nullptr);
}

void TCtUiNumberDialog::_Answer(int iValue, bool bFail)
{
    // The requester is kept in a local because the member must be null before the window hides: if
    // hiding leads back here through OnUiClose, the second pass finds no requester and answers
    // nothing.
    TCtUiCBInterFace* p = m_pCallBack;
    m_pCallBack = nullptr;
    _Hide();
    if (!p)
        return;
    // The drag copy passed along stays owned by the dialog, so the requester must not delete it.
    if (bFail)
        p->OnNumFail();
    else
        p->OnNumOK(iValue, m_pDragInfo);
}

void TCtUiNumberDialog::_Message(const GUtString& sText)
{
    // The stage shows the message if there is one, otherwise the UI system does; under another
    // kind of UI system the text is dropped.
    auto* pUI = dynamic_cast<TCtGameUiSystem*>(m_pUISystem);
    if (!pUI)
        return;
    if (TCtGameStage* pStage = pUI->GetStage())
        pStage->AddMessage(sText, 0);
    else
        pUI->AddMessage(sText, 0);
}

int TCtUiNumberDialog::OnLClick(GUiObject* pView)
{
    if (!m_pCallBack)
    {
        _Hide();
        return 1;
    }
    const int v = _Value();
    if (pView == m_pOK)
    {
        // OK refuses a number outside the range and leaves the dialog open, while the Enter key
        // below pulls it into the range.
        if (v > m_iMaxNum)
            _Message(GameString(1213, "Over to max number"));
        else if (v < m_iMinNum)
            _Message(GameString(1214, "Over to min number"));
        else
            _Answer(v, false);
        return 1;
    }
    if (pView == m_pClose || pView == m_pCancel)
    {
        CloseUi();
        return 1;
    }
    // Down and up first bring a stray number into the range, then move by one. With 1 to 10, down
    // turns 15 into 10, 5 into 4, and leaves 1 at 1.
    if (pView == m_pOne)
        _SetValue(1);
    else if (pView == m_pMax)
        _SetValue(m_iMaxNum);
    else if (pView == m_pDown)
        _SetValue(v > m_iMaxNum ? m_iMaxNum : v > m_iMinNum ? v - 1 : m_iMinNum);
    else if (pView == m_pUp)
        _SetValue(v < m_iMinNum ? m_iMinNum : v < m_iMaxNum ? v + 1 : m_iMaxNum);
    return 0;
}

int TCtUiNumberDialog::OnKeyDown(BYTE uKey)
{
    switch (uKey)
    {
    case 13:
    {
        // Enter counts only with the focus in the field and something typed; otherwise 0 is
        // returned and the request stays open.
        if (!GUiSystem::IsInit() || !GUiSystem::Focus() || !m_pEdit->IsOnFocus() ||
            m_pEdit->Text().Length() < 1)
            return 0;
        int v = _Value();
        v = v > m_iMaxNum ? m_iMaxNum : v < m_iMinNum ? m_iMinNum : v;
        // After clamping, a negative value is possible only when the range itself reaches below 0,
        // and it is answered as a failure.
        _Answer(v, v < 0);
        return 1;
    }
    case 27:
        CloseUi();
        return 1;
    default:
        return 0;
    }
}

void TCtUiNumberDialog::OnUiClose()
{
    _Answer(0, true);
}
