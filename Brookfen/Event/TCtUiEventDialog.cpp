/*
 * Builds and runs a modal yes/no dialog on behalf of the event window. Open stores the requester,
 * fills the text lines, takes the modal slot and shows the dialog; a click or ESC then ends it.
 * The stored requester marks a question as pending: OK passes the answer to it through _OnOK, and
 * closing drops it without an answer. The two derived dialogs differ in how they split the text
 * into lines and in which method of the event window OK calls.
 */
#include "Brookfen/Event/TCtUiEventDialog.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Event/TCtUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"

namespace
{
// Serves as both background fill and colour key, so the unpainted parts of a control drop out.
const GUiColor kPurple(255, 0, 255);

GUiFont Font12(const GUiColor& c)
{
    return GUiFont(g_sStandardFont1, 12, 12, 0, 0, c, c, FALSE, FALSE);
}

// The caller owns the returned text; the dialog's destructor deletes it.
GUiText* MakeText(int x, int y, int w, int h, GUiView* pParent, const GUtString& s, int iAlign,
                  const GUiColor& c)
{
    GUiText* p = new GUiText(x, y, w, h, pParent, s, iAlign, Font12(c), FALSE);
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->Create();
    return p;
}

GUiTouch* MakeButton(int x, int y, int w, int h, GUiView* pParent, const char* pImage)
{
    GUiTouch* p = new GUiTouch(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->Create();
    return p;
}
} // namespace

// Centres the dialog with integer halves: 232 wide on a 1024 wide screen gives x = 512 - 116 =
// 396.
TCtUiEventDialogBase::TCtUiEventDialogBase(int iW, int iH, GUiView* pParent)
    : TCtUiBase(g_iResolutionX / 2 - iW / 2, g_iResolutionY / 2 - iH / 2, iW, iH, GUtString(), kPurple, TRUE,
                FALSE, pParent, FALSE),
      m_pCallback(nullptr)
{
    SetImage("uiaction_tip_01");
    BackgroundColor(kPurple);
    SetImageColorKey(kPurple, TRUE);
    SetImageOpaque(0.7f);
    SetMaxImageOpaque(0.7f);
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    const GUiColor kYellow(250, 240, 130);
    m_pCaption = MakeText(13, 3, 100, 12, this, GetEventGameString(19, "confirm window"), GUiText::ALIGN_LEFT,
                          GUiColor(15, 15, 15));
    // The lines start at y 43, 63, 83, 103 and 123, so the last ends at 135, above the buttons at
    // 149.
    for (int i = 0; i < kLines; ++i)
    {
        m_pLines[i] = MakeText(24, 43 + 20 * i, 175, 12, this, GUtString(), GUiText::ALIGN_CENTER, kYellow);
        m_pLines[i]->Align(GUiText::ALIGN_LEFT);
    }
    m_pBackground = new GUiView(0, 0, 232, 176, this);
    m_pBackground->SetImage("uiaction_tip_00");
    m_pBackground->SetImageColorKey(kPurple, TRUE);
    m_pBackground->Create();
    m_pCloseTouch = MakeButton(204, 2, 16, 16, this, "uicmcl00");
    SetEventCloseSequences(m_pCloseTouch);
    m_pOKTouch = MakeButton(27, 149, 80, 18, this, "uicashbuc01");
    m_pCancelTouch = MakeButton(126, 149, 80, 18, this, "uicashbuc01");
    for (GUiView* p : {m_pOKTouch, m_pCancelTouch})
    {
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0);
    }
    const GUiColor kWhite(255, 255, 255);
    m_pOKText =
        MakeText(19, 3, 80, 18, m_pOKTouch, GetEventGameString(20, "Confirm"), GUiText::ALIGN_CENTER, kWhite);
    m_pOKText->Align(GUiText::ALIGN_LEFT);
    m_pCancelText = MakeText(19, 3, 80, 18, m_pCancelTouch, GetEventGameString(5, "Cancel"),
                             GUiText::ALIGN_CENTER, kWhite);
    m_pCancelText->Align(GUiText::ALIGN_LEFT);
    Create();
    // Starts the dialog hidden and with no requester. During construction this call reaches the
    // base class version.
    OnUiClose();
}

TCtUiEventDialogBase::~TCtUiEventDialogBase()
{
    // The captions go before the buttons that are their parents.
    delete m_pOKText;
    delete m_pCancelText;
    delete m_pCaption;
    for (GUiText* p : m_pLines)
        delete p;
    delete m_pBackground;
    delete m_pCloseTouch;
    delete m_pOKTouch;
    delete m_pCancelTouch;
}

void TCtUiEventDialogBase::Open(const GUtString& sText, TCtUiCBInterFace* pRequester, int, int)
{
    // A question still pending is cancelled for its requester before the new one takes its place.
    if (m_pCallback)
        m_pCallback->OnCancel();
    m_pCallback = pRequester;
    SetText(sText);
    GUiSystem::Modal(this);
    OnShow(TRUE, TRUE);
}

void TCtUiEventDialogBase::_Hide()
{
    OnShow(FALSE, TRUE);
    // Gives up the modal slot only if this dialog holds it, so another modal window keeps its own.
    if (GUiSystem::Modal() == this)
        GUiSystem::Modal(nullptr);
}

int TCtUiEventDialogBase::OnLClick(GUiObject* pClicked)
{
    // With no question pending there is nothing to answer, so a click on anything just hides the
    // dialog.
    if (!m_pCallback)
    {
        _Hide();
        return 1;
    }
    if (pClicked == m_pOKTouch)
    {
        // Only an event window can take the answer; for another kind of requester OK merely closes
        // the dialog.
        if (auto* pWindow = dynamic_cast<TCtUiEvent*>(m_pCallback))
            _OnOK(pWindow);
        m_pCallback = nullptr;
        _Hide();
        return 1;
    }
    if (pClicked == m_pCloseTouch || pClicked == m_pCancelTouch)
    {
        CloseUi();
        return 1;
    }
    return 0;
}

int TCtUiEventDialogBase::OnKeyDown(BYTE uKey)
{
    if (uKey != 27)
        return 0;
    CloseUi();
    // Handled, so the same ESC does not also close the screen below.
    return 1;
}

void TCtUiEventDialogBase::OnUiClose()
{
    m_pCallback = nullptr;
    _Hide();
}

void TCtUiEventConfirmDialog::SetText(const GUtString& sText)
{
    // BreakEventText measures with the UI system's current font, so the font the lines are drawn
    // in must be set first.
    GUiSystem::Font(Font12(GUiColor(250, 240, 130)), TRUE);
    GUtString lines[kLines];
    BreakEventText(sText, EVENT_LINE_PIXELS, kLines, lines);
    // Writes all five lines, so pieces the text did not fill erase what the previous question
    // left.
    for (int i = 0; i < kLines; ++i)
        m_pLines[i]->Text(lines[i]);
}

void TCtUiEventConfirmDialog::_OnOK(TCtUiEvent* pWindow)
{
    pWindow->OnJoinConfirmed();
}

void TCtUiEventCancelDialog::SetText(const GUtString& sText)
{
    for (GUiText* p : m_pLines)
        p->Text(GUtString());
    int p = 0;
    for (int k = 0; k < kLines;)
    {
        // "ab^^cd^ef" gives q = 2, 3 and 6: the lines become "ab", empty and "cd". The next search
        // starts at p = 7, finds no "^" and ends the loop.
        const int q = FindStringNoCase(sText, "^", p);
        if (q < p)
            break;
        m_pLines[k++]->Text(q > p ? sText.SubString(p, q - p) : GUtString());
        p = q + 1;
    }
}

void TCtUiEventCancelDialog::_OnOK(TCtUiEvent* pWindow)
{
    pWindow->OnJoinCancelled();
}
