/*
 * Asks the user for one line of text on behalf of a requester and hands the answer back through
 * TCtUiCBInterFace. ShowDialog stores the requester and fills the field; clicks and keys then lead
 * to _OnConfirm or _OnCancel, which both clear m_pCallBack before they answer. The dialog serves
 * one request at a time. The requester is held as a raw pointer and must live until it has been
 * answered or replaced.
 */
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

// The caller owns the two bytes and frees them with delete[].
char* OneCharString(char c)
{
    char* p = new char[2];
    p[0] = c;
    p[1] = '\0';
    return p;
}

GUiTouch* MakeButton(GUiView* pDialog, int iX, int iY, int iW, int iH, const char* pImage)
{
    GUiTouch* p = new GUiTouch(iX, iY, iW, iH, pDialog);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    // Frame 0 idle, 1 under the mouse, 2 pressed.
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(4, 0, 2, 0);
    p->SetLayerOffset(pDialog->GetLayerOffset() + 1);
    p->Create();
    return p;
}
} // namespace

// Centred across only: on a screen 1024 wide x is (1024 - 262) / 2 = 381, while y stays 200.
// Creation is put off until the end of the body, when the children are in place.
TCtUiTextDialog::TCtUiTextDialog(GUiView* pParent)
    : TCtUiBase((GUiSystem::ScreenWidth() - UI_TEXT_DIALOG_WIDTH) / 2, 200, UI_TEXT_DIALOG_WIDTH,
                UI_TEXT_DIALOG_HEIGHT, GUtString(), kColorKey, TRUE, FALSE, pParent, FALSE)
{
    CanBeCloseByESC(true);
    m_szIllegal = OneCharString('\'');
    m_szReplace = OneCharString('`');
    SetImage("uicmbg01");
    Layer(48);
    WindowMovable(TRUE);
    SetOpaque(0.8f);

    GUiFont font(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    font.NameEnglish("times new roman");

    m_pBG = new GUiView(0, 0, UI_TEXT_DIALOG_WIDTH, UI_TEXT_DIALOG_HEIGHT, this);
    m_pBG->SetImage("UiCmBg91");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset());
    m_pBG->Create();

    m_pLabel = new GUiText(14, 30, 85, 18, this, GUtString(), GUiText::ALIGN_LEFT, font, TRUE);
    m_pLabel->BackgroundColor(kColorKey);
    m_pLabel->SetImageColorKey(kColorKey, TRUE);
    m_pLabel->SetLayerOffset(GetLayerOffset() + 1);
    m_pLabel->Create();

    m_pEdit = new GUiIMEEdit(105, 30, 140, 14, this, GUtString(), GUiText::ALIGN_LEFT, font, TRUE);
    m_pEdit->BackgroundColor(kColorKey);
    m_pEdit->BGFocusColor(kColorKey);
    m_pEdit->SetImageColorKey(kColorKey, TRUE);
    m_pEdit->MaxStringByte(kDefaultMaxBytes);
    m_pEdit->SetLayerOffset(GetLayerOffset() + 1);
    m_pEdit->IllegalString(m_szIllegal);
    m_pEdit->ReplaceString(m_szReplace);
    m_pEdit->Create();

    m_pOK = MakeButton(this, 160, 54, 44, 14, "UICmBu02b");
    m_pCancel = MakeButton(this, 202, 54, 44, 14, "UICmBu03b");
    m_pClose = MakeButton(this, 227, 2, 16, 16, "uicmcl00");
    AddTip(m_pOK, GameString(239, "OK"));
    AddTip(m_pCancel, GameString(240, "Cancel"));

    Create();
    Visible(FALSE, TRUE);
}

TCtUiTextDialog::~TCtUiTextDialog()
{
    // Done while the dialog still exists, since GUiSystem must not keep a deleted dialog as its
    // modal view.
    _ReleaseModal();
    RemoveTip(m_pOK);
    RemoveTip(m_pCancel);
    delete m_pOK;
    delete m_pCancel;
    delete m_pClose;
    delete m_pEdit;
    delete m_pLabel;
    delete m_pBG;
    delete[] m_szIllegal;
    delete[] m_szReplace;
}

void TCtUiTextDialog::_ReleaseModal()
{
    // Only the dialog's own hold: a modal view taken since by another window stays.
    if (m_bModal && GUiSystem::IsInit() && GUiSystem::Modal() == this)
        GUiSystem::Modal(nullptr);
}

void TCtUiTextDialog::ShowDialog(const GUtString& sLabel, TCtUiCBInterFace* pRequester, BOOL bModal,
                                 const char* pDefault, int iMaxLength)
{
    // The pointer is cleared before the call, so a requester that asks again from OnCancel is not
    // cancelled a second time. The old requester is told even when it is also the new one.
    if (m_pCallBack)
    {
        TCtUiCBInterFace* pOld = m_pCallBack;
        m_pCallBack = nullptr;
        pOld->OnCancel();
    }
    m_pCallBack = pRequester;
    m_pLabel->Text(sLabel);
    // The limit first: it holds further typing, while a longer default stays whole.
    m_pEdit->MaxStringByte(iMaxLength);
    m_pEdit->Text(GUtString(pDefault ? pDefault : ""));
    if (GUiSystem::IsInit())
        GUiSystem::Focus(m_pEdit);
    m_bModal = bModal;
    if (bModal && GUiSystem::IsInit())
        GUiSystem::Modal(this);
    OnShow(TRUE, TRUE);
}

// The request is forgotten and the dialog closed before the answer goes out, so a requester may ask
// again from its answer.
void TCtUiTextDialog::_OnConfirm()
{
    TCtUiCBInterFace* p = m_pCallBack;
    // Copied now, because the field is emptied before the answer goes out.
    const GUtString sText = m_pEdit->Text();
    if (p)
    {
        m_pCallBack = nullptr;
        m_pEdit->Text(GUtString());
    }
    CloseUi();
    if (!p)
        return;
    if (sText.Length() < 1)
        p->OnTextFail();
    else
        p->OnTextOK(sText);
}

// The typed text stays in the field until the next ShowDialog overwrites it. The answer is
// OnTextFail; OnCancel is kept for a replaced request.
void TCtUiTextDialog::_OnCancel()
{
    TCtUiCBInterFace* p = m_pCallBack;
    m_pCallBack = nullptr;
    CloseUi();
    if (p)
        p->OnTextFail();
}

int TCtUiTextDialog::OnLClick(GUiObject* pView)
{
    // Without a requester there is nobody to answer, so a click just hides the dialog.
    if (!m_pCallBack)
    {
        OnShow(FALSE, TRUE);
        _ReleaseModal();
        return 1;
    }
    if (pView && pView == m_pOK)
    {
        _OnConfirm();
        return 1;
    }
    if (pView && (pView == m_pCancel || pView == m_pClose))
    {
        _OnCancel();
        return 1;
    }
    return 0;
}

int TCtUiTextDialog::OnKeyDown(BYTE uKey)
{
    switch (uKey)
    {
    case 13:
        // Enter confirms only while the field has the focus, but returns 1 either way.
        if (GUiSystem::IsInit() && GUiSystem::Focus() && m_pEdit->IsOnFocus())
            _OnConfirm();
        return 1;
    case 27:
        _OnCancel();
        return 1;
    default:
        return 0;
    }
}

// Leaves m_pCallBack as it is; _OnConfirm and _OnCancel have already cleared it when they call
// CloseUi.
void TCtUiTextDialog::OnUiClose()
{
    Visible(FALSE, TRUE);
    _ReleaseModal();
}
