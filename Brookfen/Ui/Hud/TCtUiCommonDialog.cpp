/*
 * Shows a message box with up to kLines lines of text and reports the answer to one requester at a
 * time. ShowDialog cancels a requester still waiting, stores the new one, wraps the text into line
 * views and opens the window. Clicks and keys end in _OnConfirm or _OnCancel, which clear
 * m_pCallBack, close the window and then call the requester. A modal dialog also holds GUiSystem's
 * modal view, which has to be given back on closing, reset and destruction.
 */
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
const GUiColor kColorKey(255, 0, 255);

// Frame 0 idle, 1 under the mouse, 2 pressed (or, for the cross, its third state).
void StateFrames(GUiTouch* p, int iThirdState)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(iThirdState, 0, 2, 0);
}
} // namespace

TCtUiCommonDialog::TCtUiCommonDialog(int iWidth, int iHeight, const GUtString&, const GUiColor& colorKey,
                                     BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iWidth - kWidth) / 2, (iHeight - kHeight) / 2 - 100, kWidth, kHeight, GUtString(""),
                colorKey, bUseColorKey, bVisible, pParent, TRUE)
{
    CanBeCloseByESC(true);
    m_pFont = new GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    SetImage("uicmbg03");
    SetImageOpaque(0.8f);
    WindowMovable(TRUE);

    m_pBG = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBG->SetImage("uicmbgm3");
    m_pBG->SetImageColorKey(kColorKey, TRUE);
    m_pBG->SetLayerOffset(GetLayerOffset() + 1);
    m_pBG->Create();

    GUiTouch* apButton[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        GUiTouch* p = new GUiTouch(160 + 44 * i, 90, 44, 14, this);
        GUtString sImage("uicmbu0");
        sImage += GUtString(i + 2);
        sImage += "b";
        p->SetImage(sImage);
        p->SetImageColorKey(kColorKey, TRUE);
        StateFrames(p, 4);
        p->SetLayerOffset(GetLayerOffset() + 1);
        p->Create();
        apButton[i] = p;
    }
    m_pOK = apButton[0];
    m_pCancel = apButton[1];
    AddTip(m_pOK, GameString(239, "OK Cancel"));
    AddTip(m_pCancel, GameString(240, "OK Cancel"));

    m_pClose = new GUiTouch(235, 2, 16, 16, this);
    m_pClose->SetImage("uicmcl00");
    m_pClose->SetImageColorKey(kColorKey, TRUE);
    StateFrames(m_pClose, 6);
    m_pClose->SetLayerOffset(GetLayerOffset() + 1);
    m_pClose->Create();

    Create();
    Visible(FALSE, TRUE);
}

// Builds no font, text lines or buttons, unlike the constructor above.
TCtUiCommonDialog::TCtUiCommonDialog(GUiView* pParent)
    : TCtUiBase(0, 0, 0, 0, GUtString(), kColorKey, TRUE, FALSE, pParent)
{
    CanBeCloseByESC(true);
}

TCtUiCommonDialog::~TCtUiCommonDialog()
{
    // The modal hold goes first, so GUiSystem does not keep a pointer to a destroyed dialog. Tips
    // are likewise removed while their buttons still exist.
    _ReleaseModal();
    _DeleteLines();
    RemoveTip(m_pOK);
    RemoveTip(m_pCancel);
    delete m_pOK;
    delete m_pCancel;
    delete m_pClose;
    delete m_pBG;
    delete m_pFont;
}

void TCtUiCommonDialog::_DeleteLines()
{
    for (GUiText*& p : m_pMsgText)
    {
        delete p;
        // Cleared pointers make a repeated call harmless and leave the entries free for _AddLine.
        p = nullptr;
    }
}

void TCtUiCommonDialog::_AddLine(int iLine, const GUtString& sText)
{
    GUiText* p = new GUiText(14, 22 + 17 * iLine, TUI_COMMON_DLG_MSG_LENGTH, 12, this, sText,
                             GUiText::ALIGN_LEFT, *m_pFont, TRUE);
    p->SetLayerOffset(GetLayerOffset() + 2);
    p->Create();
    m_pMsgText[iLine] = p;
}

void TCtUiCommonDialog::_ReleaseModal()
{
    // Only this dialog's own hold: a modal view taken since by another window stays.
    if (m_bModal && GUiSystem::IsInit() && GUiSystem::Modal() == this)
        GUiSystem::Modal(nullptr);
}

std::vector<GUtString> TCtUiCommonDialog::WrapLines(const GUtString& sText, int iWidth, int iMaxLines)
{
    std::vector<GUtString> lines;
    GUtString sRest = sText;
    // Cuts stop one short of the limit, so the last line takes all the remaining text, however
    // wide. With a limit of 3 there are at most two cuts; an empty text still gives one empty
    // line.
    while ((int)lines.size() < iMaxLines - 1 && GUiSystem::StringWidth(sRest) > iWidth)
    {
        const int n = GUiSystem::CountCharWithinPixel(sRest, iWidth, nullptr);
        lines.push_back(sRest.SubString(0, n, FALSE));
        sRest.RemoveLeftString(n, FALSE);
    }
    lines.push_back(sRest);
    return lines;
}

void TCtUiCommonDialog::ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL bCancel,
                                   BOOL bModal, const GUiColor& color)
{
    if (m_pCallBack)
    {
        TCtUiCBInterFace* pOld = m_pCallBack;
        // Cleared before the call, so that a requester opening the dialog again from OnCancel is
        // not cancelled a second time.
        m_pCallBack = nullptr;
        pOld->OnCancel();
    }
    m_pCallBack = pRequester;
    m_bModal = bModal;
    if (bModal && GUiSystem::IsInit())
        GUiSystem::Modal(this);
    _DeleteLines();
    if (m_pFont)
    {
        m_pFont->Color(color);
        // WrapLines measures through GUiSystem, so the font is set there before the text is split.
        if (GUiSystem::IsInit())
            GUiSystem::Font(*m_pFont, 1);
        const std::vector<GUtString> lines = WrapLines(sText, TUI_COMMON_DLG_MSG_LENGTH, kLines);
        for (size_t i = 0; i < lines.size(); ++i)
            _AddLine((int)i, lines[i]);
    }
    OnShow(TRUE, TRUE);
    // Done after OnShow, so that showing the dialog does not bring the button back. The hidden
    // button also changes what Esc does in OnKeyDown.
    if (!bCancel && m_pCancel)
        m_pCancel->Visible(FALSE, TRUE);
    LayerSort();
}

// The dialog is closed before the answer goes out, so a requester may ask again from its callback.
void TCtUiCommonDialog::_OnConfirm()
{
    TCtUiCBInterFace* p = m_pCallBack;
    // The pointer is kept in a local and the member cleared first, so a new request made from OnOK
    // is not wiped afterwards.
    m_pCallBack = nullptr;
    CloseUi();
    if (p)
        p->OnOK();
}

void TCtUiCommonDialog::_OnCancel()
{
    TCtUiCBInterFace* p = m_pCallBack;
    m_pCallBack = nullptr;
    CloseUi();
    if (p)
        p->OnCancel();
}

int TCtUiCommonDialog::OnLClick(GUiObject* pView)
{
    // With no requester there is nothing to answer, so a click on any child just closes the
    // window.
    if (!m_pCallBack)
    {
        CloseUi();
        _ReleaseModal();
        return 1;
    }
    if (pView && pView == m_pOK)
    {
        _OnConfirm();
        return 1;
    }
    // The cross counts as a cancel, even when the Cancel button is hidden.
    if (pView && (pView == m_pCancel || pView == m_pClose))
    {
        _OnCancel();
        return 1;
    }
    return 0;
}

int TCtUiCommonDialog::OnKeyDown(BYTE uKey)
{
    switch (uKey)
    {
    case 13:
        _OnConfirm();
        return 1;
    case 27:
        // Esc cancels only where Cancel is offered; in a dialog with just OK it confirms, as Enter
        // does.
        if (m_pCancel && m_pCancel->IsVisible())
            _OnCancel();
        else
            _OnConfirm();
        return 1;
    default:
        return 0;
    }
}

void TCtUiCommonDialog::ResetUI()
{
    // The requester is dropped without a call to OnOK or OnCancel.
    m_pCallBack = nullptr;
    OnShow(FALSE, TRUE);
    _ReleaseModal();
}

// Leaves m_pCallBack alone: a requester still stored after a close gets OnCancel from the next
// ShowDialog.
void TCtUiCommonDialog::OnUiClose()
{
    Visible(FALSE, TRUE);
    _ReleaseModal();
}
