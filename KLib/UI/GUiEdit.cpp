/*
 * Implements a single-line text input with a caret, scrolling and text in which a character may
 * take two bytes. The shared handler sends mouse and tick events to the edit, and everything else
 * to the edit's own OnEvent, which passes characters to _OnChar and keys to _OnKeyDown while the
 * edit has the focus. These change m_sText and the caret position, call Redraw, then
 * _PlaceIndicator. Redraw comes first because the caret is placed from the drawn bounds. Caret
 * position, first shown position and maximum length are all counted in bytes.
 */
#include "KLib/UI/GUiEdit.h"

#include "KLib/UI/GUiDriver.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiSystem.h"

#include <algorithm>

namespace
{
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
constexpr int kVkDelete = 0x2E, kVkLeft = 0x25, kVkRight = 0x27, kVkHome = 0x24, kVkEnd = 0x23;
constexpr int kVkControl = 0x11, kVkAlt = 0x12;

BOOL AltOrCtrl()
{
    GUiDriver* p = GUiSystem::GetDriver();
    return p && (p->IsKeyDown(kVkAlt) || p->IsKeyDown(kVkControl)) ? TRUE : FALSE;
}

// Checks the index before asking GUiSystem, so callers may pass positions past the end; index 0
// cannot be a second byte.
BOOL IsSecondByte(const GUtString& s, int i)
{
    return i > 0 && i < s.Length() && GUiSystem::IsChinese(s, i) ? TRUE : FALSE;
}
} // namespace

int GUiEditEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    GUiEdit* pEdit = dynamic_cast<GUiEdit*>(pView);
    if (!pEdit)
        return GUiViewEventHandler::OnEvent(pView, e);
    switch (e.EventID())
    {
    case GUIEVENT_L_MOUSE_DOWN:
        return pEdit->OnLMouseDown(e);
    case GUIEVENT_L_MOUSE_UP:
        return pEdit->OnLMouseUp(e);
    case GUIEVENT_TICK:
        pEdit->OnTick(e.Argu0());
        return 0;
    default:
        // The edit is itself an event handler; the cast selects its own OnEvent, where character
        // and key events are handled.
        return static_cast<GUiViewEventHandler*>(pEdit)->OnEvent(pEdit, e);
    }
}

GUiEditEventHandler& GUiEditEventHandler::Shared()
{
    // One object serves all edits. It holds no state of its own, and the edit to act on comes in
    // as an argument.
    static GUiEditEventHandler s_Handler;
    return s_Handler;
}

GUiEdit::GUiEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign)
    : GUiText(iX, iY, iWidth, iHeight, pParent, sText, iAlign)
{
    _InitEdit();
}

GUiEdit::GUiEdit(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText, int iAlign,
                 const GUiFont& font, BOOL bTransparent)
    : GUiText(iX, iY, iWidth, iHeight, pParent, sText, iAlign, font, bTransparent)
{
    _InitEdit();
}

void GUiEdit::_InitEdit()
{
    // The qualified call goes to the base version and skips GUiEdit::Enable, which deals with the
    // caret.
    GUiObject::Enable(TRUE, FALSE);
    GUiObject::EventHandler(&GUiEditEventHandler::Shared());
}

GUiEdit::~GUiEdit()
{
    delete m_pIndicator;
    m_pIndicator = nullptr;
}

BOOL GUiEdit::Create()
{
    if (!GUiText::Create())
        return FALSE;
    // The caret is allocated once; a repeated Create reuses it and just creates it again. It
    // starts hidden and disabled until the edit gets the focus.
    if (!m_pIndicator)
    {
        m_pIndicator = new GUiIndicator(0, 0, m_iIndicatorWidth, Font().H(), this);
        m_pIndicator->Color(m_IndicatorColor);
        m_pIndicator->Visible(FALSE, TRUE);
        m_pIndicator->Enable(FALSE, FALSE);
    }
    m_pIndicator->Create();
    _PlaceIndicator(TRUE);
    return TRUE;
}

void GUiEdit::Text(const GUtString& sText)
{
    m_sText = sText;
    if (!IsCreated())
        return;
    // Shows the end of the text: with 30 bytes of which the last 12 fit, the first shown position
    // is 18.
    m_iFirstShown = m_sText.Length() - GUiSystem::CountRightCharWithinPixel(m_sText, _InnerWidth());
    Redraw();
    m_iIndicatorPos = m_sText.Length();
    // FALSE takes the end point as it stands after the Redraw, which suits a caret at the end of
    // the text.
    _PlaceIndicator(FALSE);
}

void GUiEdit::IndicatorColor(const GUiColor& color)
{
    m_IndicatorColor = color;
    if (m_pIndicator)
        m_pIndicator->Color(color);
}

void GUiEdit::SetIndicatorPos(int n)
{
    // A position equal to the length is valid and means after the last byte; anything outside is
    // ignored.
    if (n < 0 || n > m_sText.Length())
        return;
    m_iIndicatorPos = n;
    _PlaceIndicator(TRUE);
}

void GUiEdit::MaxStringByte(int n)
{
    // A negative limit becomes 0, which empties the text.
    m_iMaxStringByte = std::max(0, n);
    if (m_sText.Length() > m_iMaxStringByte)
    {
        // Cut at a whole character, and keep the caret inside the text.
        m_sText = m_sText.SubString(0, m_iMaxStringByte, TRUE);
        m_iIndicatorPos = std::min(m_iIndicatorPos, m_sText.Length());
    }
}

void GUiEdit::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiText::Visible(bVisible, bRecursive);
    // Read before the focus is dropped below, since both steps depend on it.
    const BOOL bFocus = IsOnFocus();
    if (m_pIndicator)
        m_pIndicator->Visible(bVisible && bFocus ? TRUE : FALSE, TRUE);
    // A hidden edit must not go on receiving the keyboard.
    if (!bVisible && bFocus)
        GUiSystem::Focus(nullptr);
}

void GUiEdit::Enable(BOOL bEnable, BOOL bRecursive)
{
    GUiObject::Enable(bEnable, bRecursive);
    // The caret follows the focus and not bEnable, so enabling an edit without focus does not
    // start a caret blinking in it.
    if (m_pIndicator)
        m_pIndicator->Enable(IsOnFocus(), FALSE);
}

void GUiEdit::OnFocus(BOOL bFocus)
{
    if (!m_pIndicator)
        return;
    // Each time the focus is gained, the first typed character may clear the old text again, if
    // that option is on.
    if (bFocus)
        m_bFirstCharDone = FALSE;
    m_pIndicator->Enable(bFocus, FALSE);
    m_pIndicator->Visible(bFocus && IsVisible() ? TRUE : FALSE, TRUE);
    // ResetBlink reads the caret's enabled state, so it has to follow the Enable call.
    m_pIndicator->ResetBlink();
    Redraw();
    // The parent is told when the focus is gained, not when it is lost.
    if (bFocus && m_pParent)
        m_pParent->OnFocus(TRUE);
}

int GUiEdit::OnLMouseDown(const GUiEvent& /*e*/)
{
    // Reports the press as handled; focus and caret change on release.
    return 1;
}

int GUiEdit::OnLMouseUp(const GUiEvent& e)
{
    if (!IsOnFocus())
        GUiSystem::Focus(this);
    const int iX = e.Argu0() - ScreenPosition().X();
    // Turns the click into a distance from the left end of the drawn text, whatever the alignment.
    const int iRelative = iX - _AlignedX(m_DrawnBound.Width());
    GUiSystem::Font(Font(), TRUE);
    GUtString sShown = m_bMask ? GUtString() : m_sText;
    // Masked text is measured as it is shown, with one asterisk for each byte.
    if (m_bMask)
        for (int i = 0; i < m_sText.Length(); ++i)
            sShown += '*';
    // Both values date from the last drawing and may exceed a text that has since become shorter,
    // so they are clamped before SubString.
    const int iFirst = std::clamp(m_iFirstShown, 0, sShown.Length());
    const int iCount = std::clamp(m_iShownCount, 0, sShown.Length() - iFirst);
    const GUtString sWindow = iCount > 0 ? sShown.SubString(iFirst, iCount) : GUtString();
    // Counts the characters that fit before the click: with first shown 4 and 3 fitting, the caret
    // goes to 7. A click left of the text puts it at the first shown position.
    const int iFit = iRelative > 0 ? GUiSystem::CountCharWithinPixel(sWindow, iRelative) : 0;
    m_iIndicatorPos = std::clamp(iFirst + iFit, 0, m_sText.Length());
    _PlaceIndicator(TRUE);
    return 1;
}

// Gives the left end of a text of this width. With inner width 100, border 2 and text width 40,
// centred text starts at (100 - 40) / 2 + 2 = 32.
int GUiEdit::_AlignedX(int iTextWidth) const
{
    switch (m_iAlign)
    {
    case ALIGN_CENTER:
        return ((_InnerWidth() - iTextWidth) >> 1) + BorderWidth();
    case ALIGN_RIGHT:
        return Width() - BorderWidth() - iTextWidth;
    default:
        return BorderWidth();
    }
}

void GUiEdit::_Post(uint32_t uEventID)
{
    GUiSystem::PostEvent(GUiEvent(uEventID, 0, 0, 0, 0, this, m_pParent));
}

int GUiEdit::OnEvent(GUiObject* /*pView*/, const GUiEvent& e)
{
    // Returning 0 without the focus leaves the event unhandled.
    if (!IsOnFocus())
        return 0;
    switch (e.EventID())
    {
    case GUIEVENT_CHAR:
        return _OnChar(e);
    case GUIEVENT_KEY_DOWN:
        return _OnKeyDown(e);
    default:
        return 0;
    }
}

int GUiEdit::_OnChar(const GUiEvent& e)
{
    // Keeps the caret fully shown while the user types, whatever its blink phase.
    if (m_pIndicator)
        m_pIndicator->SetImageOpaque(1.0f);
    // The option replaces the old text on the first character after gaining the focus. This runs
    // before the character is looked at, so a first Backspace or Enter clears the text as well.
    if (m_bClearTextWhenFirstChar && !m_bFirstCharDone)
    {
        Text(GUtString());
        m_iIndicatorPos = 0;
        m_bFirstCharDone = TRUE;
    }
    const int iChar = e.Argu2();
    if (iChar == kBackspace)
    {
        const int iLen = m_sText.Length();
        if (iLen > 0 && m_iIndicatorPos > 0)
        {
            // Removes a whole two-byte character: with the caret at 5 and a second byte at index
            // 4, bytes 3 and 4 go and the caret ends at 3.
            const int n = IsSecondByte(m_sText, m_iIndicatorPos - 1) && m_iIndicatorPos >= 2 ? 2 : 1;
            const int iAt = m_iIndicatorPos - n;
            GUtString s = iAt > 0 ? m_sText.SubString(0, iAt) : GUtString();
            if (m_iIndicatorPos < iLen)
                s += m_sText.SubString(m_iIndicatorPos, iLen - m_iIndicatorPos);
            m_sText = s;
            m_iIndicatorPos = iAt;
            Redraw();
            _PlaceIndicator(TRUE);
            if (m_sText.IsEmpty())
                _Post(GUIEVENT_EDIT_EMPTIED);
            return 1;
        }
        // With nothing before the caret to delete, the key is offered to the parent's handler.
        if (m_pParent && m_pParent->EventHandler())
            return m_pParent->EventHandler()->OnEvent(this, e);
        return 1;
    }
    if (iChar == kEnter)
    {
        _Post(GUIEVENT_EDIT_CONFIRMED);
        _PlaceIndicator(TRUE);
        return 1;
    }
    // Left unhandled by returning 0, so these keys can serve other purposes than text.
    if (iChar == kTab || iChar == kEscape)
        return 0;
    // Other control bytes are not text.
    if ((iChar & 0xFF) < 0x20)
        return 1;
    // A rejected character still returns 1, so it counts as handled. The filters look at the typed
    // character, before the replacement below.
    if (m_bTypeNumberOnly && (iChar < '0' || iChar > '9'))
        return 1;
    if (m_iTypeNumAndAlphabetOnly == 1 && !((iChar >= '0' && iChar <= '9') || (iChar >= 'a' && iChar <= 'z') ||
                                            (iChar >= 'A' && iChar <= 'Z')))
        return 1;
    char c = static_cast<char>(iChar & 0xFF);
    if (!m_sIllegal.IsEmpty() && !m_sReplace.IsEmpty())
    {
        // Only pairs that both strings have.
        const int n = std::min(m_sIllegal.Length(), m_sReplace.Length());
        for (int i = 0; i < n; ++i)
            if (m_sIllegal.GetAt(i) == c)
                c = m_sReplace.GetAt(i);
    }
    // Counts the byte waiting in m_sPending as well, and drops input that would pass the limit.
    if (m_sText.Length() + m_sPending.Length() + 1 > m_iMaxStringByte)
        return 1;
    // A byte with the high bit set starts a two-byte character. It waits here until the next byte
    // arrives, so that both are inserted together and no half character is drawn.
    if ((static_cast<unsigned char>(c) & 0x80) && m_sPending.IsEmpty())
    {
        m_sPending = GUtString(c);
        return 1;
    }
    m_sPending += c;
    const GUtString s = m_sPending;
    // Emptied before the insert, so the next character starts fresh.
    m_sPending.Empty();
    _InsertAtCaret(s, TRUE);
    return 1;
}

// Returns 1 for a key it used and 0 for one it leaves to others, such as Left with the caret at
// the first shown position.
int GUiEdit::_OnKeyDown(const GUiEvent& e)
{
    if (m_pIndicator)
        m_pIndicator->SetImageOpaque(1.0f);
    const int iLen = m_sText.Length();
    switch (e.Argu2())
    {
    case kVkDelete:
    {
        if (AltOrCtrl())
            return 0;
        if (iLen == 0 || m_iIndicatorPos >= iLen)
            return 1;
        // The byte after the caret tells whether the character is two bytes long: with the caret
        // at 2 and a second byte at index 3, bytes 2 and 3 are removed. The caret keeps its
        // position.
        const int n = IsSecondByte(m_sText, m_iIndicatorPos + 1) ? 2 : 1;
        const int iEnd = std::min(iLen, m_iIndicatorPos + n);
        GUtString s = m_iIndicatorPos > 0 ? m_sText.SubString(0, m_iIndicatorPos) : GUtString();
        if (iEnd < iLen)
            s += m_sText.SubString(iEnd, iLen - iEnd);
        m_sText = s;
        Redraw();
        _PlaceIndicator(TRUE);
        return 1;
    }
    case kVkLeft:
    {
        if (m_iIndicatorPos <= m_iFirstShown)
            return 0;
        const int n = IsSecondByte(m_sText, m_iIndicatorPos - 1) ? 2 : 1;
        // Stops at the first shown position; _PlaceIndicator then scrolls back when the caret has
        // reached that edge and the text is wider than the edit.
        m_iIndicatorPos = std::max(m_iFirstShown, m_iIndicatorPos - n);
        _PlaceIndicator(TRUE);
        return 1;
    }
    case kVkRight:
    {
        if (m_iIndicatorPos >= iLen)
            return 0;
        const int n = IsSecondByte(m_sText, m_iIndicatorPos + 1) ? 2 : 1;
        m_iIndicatorPos = std::min(iLen, m_iIndicatorPos + n);
        const int iFirst = std::clamp(m_iFirstShown, 0, iLen);
        const int iFit = GUiSystem::CountCharWithinPixel(m_sText.SubString(iFirst, iLen - iFirst), _InnerWidth());
        // The caret has left the visible part, so the window moves on by SCROLL_CHARS, limited by
        // the number of bytes shown last.
        if (m_iIndicatorPos > iFirst + iFit)
        {
            m_iFirstShown = std::min(m_iFirstShown + SCROLL_CHARS, iLen - m_iShownCount);
            Redraw();
        }
        _PlaceIndicator(TRUE);
        return 1;
    }
    case kVkHome:
        if (AltOrCtrl() || m_iIndicatorPos == 0)
            return 0;
        m_iFirstShown = 0;
        m_iIndicatorPos = 0;
        Redraw();
        _PlaceIndicator(TRUE);
        return 1;
    case kVkEnd:
        if (AltOrCtrl() || m_iIndicatorPos >= iLen)
            return 0;
        m_iIndicatorPos = iLen;
        // Same calculation as in Text: as much of the end as fits.
        m_iFirstShown = iLen - GUiSystem::CountRightCharWithinPixel(m_sText, _InnerWidth());
        Redraw();
        _PlaceIndicator(TRUE);
        return 1;
    default:
        return 0;
    }
}

// Builds the new text from the part before the caret, the insert and the rest, cuts it to the
// limit, then scrolls or refuses it depending on m_bAutoScroll.
void GUiEdit::_InsertAtCaret(const GUtString& s, BOOL bConvert)
{
    GUtString sInsert = s;
    if (bConvert && GUiSystem::ConverterType())
        GUiSystem::ConvertBackTo(s, sInsert);
    const int iLen = m_sText.Length();
    const int iCaret = std::clamp(m_iIndicatorPos, 0, iLen);
    GUtString sNew = iCaret > 0 ? m_sText.SubString(0, iCaret) : GUtString();
    sNew += sInsert;
    if (iCaret < iLen)
        sNew += m_sText.SubString(iCaret, iLen - iCaret);
    int iCut = 0;
    if (sNew.Length() > m_iMaxStringByte)
    {
        const int iWhole = sNew.Length();
        // TRUE cuts at a whole character, so the result can be shorter than the limit.
        sNew = m_iMaxStringByte > 0 ? sNew.SubString(0, m_iMaxStringByte, TRUE) : GUtString();
        iCut = iWhole - sNew.Length();
    }
    m_bFirstCharDone = TRUE;
    // The caret moves by what was kept: 4 bytes inserted at the end of 8 with a limit of 10 lose
    // 2, so it advances by 2.
    const int iAdvance = sInsert.Length() - iCut;
    if (m_bAutoScroll)
    {
        m_sText = sNew;
        m_iIndicatorPos = std::clamp(iCaret + iAdvance, 0, m_sText.Length());
        const int iNewLen = m_sText.Length();
        const int iInner = _InnerWidth();
        int iFirst = std::clamp(m_iFirstShown, 0, iNewLen);
        const GUtString sRest = iFirst < iNewLen ? m_sText.SubString(iFirst, iNewLen - iFirst) : GUtString();
        const int iFit = GUiSystem::CountCharWithinPixel(sRest, iInner);
        // Scrolling is needed when the text from the first shown position on is wider than the
        // edit.
        if (GUiSystem::StringWidth(sRest) > iInner)
        {
            if (m_iIndicatorPos == iNewLen)
            {
                ++iFirst;
                // With the caret at the end, the start moves byte by byte until the rest fits,
                // which keeps the newest character in view.
                while (iFirst < iNewLen && GUiSystem::StringWidth(m_sText.SubString(iFirst, iNewLen - iFirst)) > iInner)
                    ++iFirst;
                m_iFirstShown = iFirst;
            }
            else if (m_iIndicatorPos > iFirst + iFit)
                m_iFirstShown = std::min(iFirst + SCROLL_CHARS, iNewLen - m_iShownCount);
        }
        Redraw();
        _PlaceIndicator(TRUE);
    }
    else
    {
        GUiSystem::Font(Font(), TRUE);
        // Without scrolling, an insert that would make the text too wide is refused as a whole,
        // and text and caret stay as they were.
        if (GUiSystem::StringWidth(sNew) <= Width())
        {
            m_sText = sNew;
            Redraw();
            m_iIndicatorPos = std::clamp(iCaret + iAdvance, 0, m_sText.Length());
            _PlaceIndicator(TRUE);
        }
    }
    // Reaching the limit exactly posts the same event as Enter, so the receiver cannot tell the
    // two apart.
    if (m_sText.Length() == m_iMaxStringByte)
        _Post(GUIEVENT_EDIT_CONFIRMED);
}

// Puts the caret on screen. TRUE measures its position from the text; FALSE uses m_TextEndPoint as
// the last drawing left it.
void GUiEdit::_PlaceIndicator(BOOL bRecompute)
{
    if (!m_pIndicator)
        return;
    const int iLen = m_sText.Length();
    // A caret at the left edge of scrolled text would hide what precedes it, so the window moves
    // back by SCROLL_CHARS, to 0 at the least.
    if (m_iIndicatorPos > 0 && m_iIndicatorPos == m_iFirstShown && GUiSystem::StringWidth(m_sText) > Width())
    {
        m_iFirstShown = std::max(0, m_iFirstShown - SCROLL_CHARS);
        Redraw();
    }
    GUiPoint p = m_TextEndPoint;
    if (bRecompute)
    {
        int iX;
        if (m_sText.IsEmpty())
            iX = _AlignedX(0);
        else
        {
            GUiSystem::Font(Font(), TRUE);
            const int iFirst = std::clamp(m_iFirstShown, 0, iLen);
            const int iCaret = std::clamp(m_iIndicatorPos, 0, iLen);
            int iWidth = 0;
            if (iCaret > iFirst)
            {
                GUtString s;
                if (m_bMask)
                    for (int i = iFirst; i < iCaret; ++i)
                        s += '*';
                else
                    s = m_sText.SubString(iFirst, iCaret - iFirst);
                iWidth = GUiSystem::StringWidth(s);
            }
            // Starts at the drawn left edge, so alignment is already included: an edge at 32 and
            // 24 pixels of text before the caret give 56.
            iX = m_DrawnBound.X() + iWidth;
        }
        p = GUiPoint(iX, m_TextEndPoint.Y());
        m_TextEndPoint = p;
    }
    // The end point marks the bottom of the caret, so its height is subtracted to get the top.
    m_pIndicator->MoveTo(p.X(), p.Y() - m_pIndicator->Height());
    // Restarts the blink, so the caret is visible right after each move.
    m_pIndicator->ResetBlink();
}
