/*
 * Shows one-line texts through a fixed set of line views, with a group id on each line so that
 * hovering, clicking, replacing and deleting act on whole groups. The inserting methods break text
 * to the width and pass the pieces to _InsertLine, which updates list, scroll bar, drop count and
 * top line; OnTick later takes the top line from the bar and calls Refresh. The top line includes
 * dropped lines while the bar holds an index into the stored ones, so the two differ by
 * m_iDropped. The line views report mouse events to WidgetChanged.
 */
#include "KLib/UI/GUiMsgBoardEx.h"

#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The two must agree: NewInsertMessage uses the byte count to tell indent from text when it cuts.
const char kIndent[] = "   ";
constexpr int kIndentBytes = 3;

GUtString Left(const GUtString& s, int n)
{
    return n > 0 ? s.SubString(0, std::min(n, s.Length())) : GUtString();
}
} // namespace

GUiTextEx::GUiTextEx(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                     int iAlign)
    : GUiText(iX, iY, iWidth, iHeight, pParent, sText, iAlign)
{
}

GUiTextEx::GUiTextEx(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                     int iAlign, const GUiFont& font, BOOL bTransparent)
    : GUiText(iX, iY, iWidth, iHeight, pParent, sText, iAlign, font, bTransparent)
{
}

GUiTextEx::GUiTextEx(const GUiText& o) : GUiText(o) {}

void GUiTextEx::DrawBound(const GUiColor& color)
{
    GUiImagePainter painter(GetObjectID());
    painter.DrawRect(1, 1, Width() - 1, Height() - 1, color);
}

GUiMessageBoardEx::GUiMessageBoardEx(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iMode,
                                     GUiView* pParent, const GUiFont* pFont, BOOL bCreate)
    : GUiMessageBoardEx(iX, iY, iWidth, iHeight, iLineHeight, iMode, -1, pParent, pFont, bCreate)
{
}

GUiMessageBoardEx::GUiMessageBoardEx(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iMode,
                                     int iViewCount, GUiView* pParent, const GUiFont* pFont, BOOL bCreate)
    : GUiTouch(iX, iY, iWidth, iHeight, pParent, GUtString(), GUiText::ALIGN_CENTER),
      m_iLineHeight(std::max(1, iLineHeight)), m_iMode(iMode)
{
    if (iLineHeight < 1)
        debug_out.DisplayMsg(1, "GUiMessageBoardEx::GUiMessageBoardEx() error !", "line height %d is below 1",
                             iLineHeight);
    _Build(iHeight, iViewCount, pFont, bCreate);
}

void GUiMessageBoardEx::_Build(int iHeight, int iViewCount, const GUiFont* pFont, BOOL bCreate)
{
    if (pFont)
        Font(*pFont);
    // For a count taken from the height, a remainder above two thirds of a line adds a row: 130 /
    // 20 leaves 10, not above 13, so 6 rows; 135 leaves 15 and gives 7.
    int n = iViewCount < 0 ? iHeight / m_iLineHeight : iViewCount;
    if (iHeight % m_iLineHeight > (2 * m_iLineHeight) / 3)
        ++n;
    m_iVisibleLines = std::max(0, n);
    m_iTopLine = m_iLastDrawnTop = -m_iVisibleLines;
    m_apLines.assign(static_cast<size_t>(m_iVisibleLines), nullptr);
    m_SlotPositions.assign(static_cast<size_t>(m_iVisibleLines), GUiPoint());
    const BOOL bTopDown = m_iMode == 0 || m_iMode == MSG_BEGIN_AT_TOP;
    const GUiColor black(0, 0, 0);
    for (int i = 0; i < m_iVisibleLines; ++i)
    {
        auto* p = new GUiTextEx(0, i * m_iLineHeight, Width(), m_iLineHeight, this, GUtString(),
                                GUiText::ALIGN_LEFT);
        // View 0 takes the oldest of the lines shown. Top-down it is the top row; otherwise the
        // order is turned, and of 6 rows the bottom one is view 0.
        const int iView = bTopDown ? i : m_iVisibleLines - 1 - i;
        m_apLines[static_cast<size_t>(iView)] = p;
        p->BackgroundColor(black);
        p->SetImageColorKey(black, TRUE);
        // Group -1 marks a row that shows no line. The mediator link set next is how mouse events
        // on a row reach WidgetChanged.
        p->SetGroupID(-1);
        p->Mediator(this);
        p->SetLayer(GetLayer() + 1);
        if (bCreate == 1)
            p->Create();
        m_SlotPositions[static_cast<size_t>(iView)] = GUiPoint(p->LX(), p->LY());
        if (bTopDown)
            p->Enable(TRUE, FALSE);
    }
    // Without the lock, _InsertLine leaves the bar's value alone, so a top-down board keeps its
    // place while lines are added below.
    if (bTopDown)
        m_bLockAtEnd = FALSE;
}

GUiMessageBoardEx::~GUiMessageBoardEx()
{
    m_pHoverObject = nullptr;
    for (GUiTextEx*& p : m_apLines)
    {
        delete p;
        p = nullptr;
    }
    if (m_bOwnsScrollBar)
        delete m_pScrollBar;
    m_pScrollBar = nullptr;
}

BOOL GUiMessageBoardEx::Create()
{
    if (!GUiView::Create())
        return FALSE;
    RegisterTickEvent();
    return TRUE;
}

GUiTextEx* GUiMessageBoardEx::LineView(int i) const
{
    return i >= 0 && i < m_iVisibleLines ? m_apLines[static_cast<size_t>(i)] : nullptr;
}

void GUiMessageBoardEx::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiTouch::Visible(bVisible, bRecursive);
    if (!m_pScrollBar)
        return;
    // The bar may have another parent, so its visibility is passed on here. It stays hidden until
    // there have been more lines than rows, even when the board is shown.
    if (!m_bScrollActive)
        m_pScrollBar->Visible(FALSE, TRUE);
    else if (m_bShowScrollBar)
        m_pScrollBar->Visible(bVisible, bRecursive);
}

void GUiMessageBoardEx::ScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent)
{
    if (m_pScrollBar && m_bOwnsScrollBar)
        delete m_pScrollBar;
    const BOOL bReversed = !(m_iMode == 0 || m_iMode == MSG_BEGIN_AT_TOP);
    m_pScrollBar = new GUiScrollBar(iX, iY, iWidth, iHeight, bVertical, bReversed, pParent, 0, 1);
    m_pScrollBar->StepValue(1, m_iVisibleLines);
    // The bar's value is the index of the first stored line shown, so a range of 0 to 0 suits a
    // board that does not scroll.
    m_pScrollBar->MinValue(0);
    m_pScrollBar->MaxValue(0);
    m_pScrollBar->CurValue(0);
    m_pScrollBar->SetLayer(GetLayer() + 1);
    m_bOwnsScrollBar = TRUE;
}

void GUiMessageBoardEx::ScrollBar(GUiScrollBar* pScrollBar)
{
    // A scroll bar the board made is not left behind.
    if (m_pScrollBar && m_bOwnsScrollBar && m_pScrollBar != pScrollBar)
        delete m_pScrollBar;
    // Null takes the bar away. A bar handed in stays the caller's to delete, and handing back the
    // board's own bar passes it to the caller.
    m_pScrollBar = pScrollBar;
    m_bOwnsScrollBar = FALSE;
}

void GUiMessageBoardEx::AddFont(const GUiFont& font)
{
    m_FontList.Add(new GUiFontListData(new GUiFont(font)));
}

void GUiMessageBoardEx::ClearFontList()
{
    m_FontList.Clear();
}

const GUiFont& GUiMessageBoardEx::_FontFor(int iFontID)
{
    auto* p = static_cast<GUiFontListData*>(m_FontList.GetAt(iFontID));
    return p && p->m_pFont ? *p->m_pFont : m_Font;
}

int GUiMessageBoardEx::_Width(const GUtString& s, const GUiFont& font)
{
    // Storing a line may redraw other views, which changes the UI font.
    GUiSystem::Font(font, TRUE);
    return GUiSystem::StringWidth(s);
}

GUiMessageListDataEx* GUiMessageBoardEx::_Line(int i)
{
    return static_cast<GUiMessageListDataEx*>(m_MessageList.GetAt(i));
}

void GUiMessageBoardEx::_InsertLine(int iPosition, const GUtString& sText, int iFontID, int iGroupID)
{
    auto* p = new GUiMessageListDataEx;
    p->m_iFontID = iFontID;
    p->m_pMessage = new GUtString(sText);
    p->m_iGroupID = iGroupID;
    m_MessageList.Insert(iPosition, p);
    const int e = std::max(CurMessageSize() - m_iVisibleLines, 0);
    if (m_pScrollBar)
    {
        m_pScrollBar->MaxValue(e);
        if (m_bLockAtEnd)
            m_pScrollBar->CurValue(e);
    }
    const int iStored = CurMessageSize();
    if (iStored > m_iMaxSize)
    {
        // Dropping moves the remaining indexes down by d; adding d to m_iDropped keeps the top
        // line's count valid for them. With a maximum of 100 and 5 rows the bar then ends at 95.
        const int d = std::min(iStored - m_iMaxSize, iStored);
        m_iDropped += d;
        m_MessageList.DeleteList(0, d);
        if (m_pScrollBar)
        {
            m_pScrollBar->MaxValue(m_iMaxSize - m_iVisibleLines);
            if (m_bLockAtEnd)
                m_pScrollBar->CurValue(m_pScrollBar->MaxValue());
        }
    }
    if (!m_bScrollActive && CurMessageSize() > m_iVisibleLines)
    {
        m_bScrollActive = TRUE;
        if (m_bShowScrollBar && m_pScrollBar && IsVisible())
            m_pScrollBar->Visible(TRUE, TRUE);
    }
    // Until the top passes 0, each stored line raises it by one. On a board that does not scroll
    // the redraw is left to OnTick, so several insertions before a tick cost one Refresh.
    if (m_iTopLine <= 0)
    {
        m_iTopLine += 1;
        if (!m_bScrollActive)
            m_bNeedRefresh = TRUE;
    }
}

int GUiMessageBoardEx::AddMessage(const GUtString& sText, int iFontID, int iGroupID)
{
    return InsertMessage(CurMessageSize(), sText, iFontID, iGroupID);
}

int GUiMessageBoardEx::InsertMessage(int /*iPosition*/, const GUtString& sText)
{
    return InsertMessage(CurMessageSize(), sText, -1, -1);
}

// Returns the number of lines stored. A text of 25 characters where 10 fit gives lines of 10, 10
// and 5 and returns 3; an empty text gives one empty line and returns 1.
int GUiMessageBoardEx::InsertMessage(int iPosition, const GUtString& sText, int iFontID, int iGroupID)
{
    const GUiFont& font = _FontFor(iFontID);
    GUtString sRest(sText);
    int k = 0;
    while (!sRest.IsEmpty() && _Width(sRest, font) > Width())
    {
        const int c = GUiMsgFitBytes(sRest, Width());
        _InsertLine(iPosition + k, Left(sRest, c), iFontID, iGroupID);
        sRest.RemoveLeftString(c);
        ++k;
    }
    // Cuts forced past a glyph wider than the board can use the text up.
    if (k > 0 && sRest.IsEmpty())
        return k;
    _InsertLine(iPosition + k, sRest, iFontID, iGroupID);
    return k + 1;
}

void GUiMessageBoardEx::NewAddMessage(const GUtString& sText, int iFontID, int iGroupID, char cSeparator,
                                      BOOL bNumbered)
{
    NewInsertMessage(CurMessageSize(), sText, iFontID, iGroupID, cSeparator, bNumbered);
}

// Splits the text at cSeparator and wraps each piece; o is the offset of the next line from
// iPosition. Unnumbered, "A;;B" split at the semicolon gives A, an empty line and B. A separator
// at the very end adds no line, and an empty unnumbered text stores nothing.
void GUiMessageBoardEx::NewInsertMessage(int iPosition, const GUtString& sText, int iFontID, int iGroupID,
                                         char cSeparator, BOOL bNumbered)
{
    const GUiFont& font = _FontFor(iFontID);
    GUtString sCopy(sText);
    // Group 4 is shown as number 5. The number joins the text before wrapping, so its width is
    // counted.
    if (bNumbered)
        sCopy = GUtString(iGroupID + 1) + GUtString(". ") + sCopy;
    // Bytes to cut from s: what fits, but past the indent when there is one, so that a line never holds
    // the indent alone and every cut consumes text.
    auto cut = [&](const GUtString& s, BOOL bIndented)
    {
        int c = GUiMsgFitBytes(s, Width());
        if (bIndented && c <= kIndentBytes && s.Length() > kIndentBytes)
        {
            GUtString sAfter = s.SubString(kIndentBytes, s.Length() - kIndentBytes);
            GUiSystem::Font(font, TRUE);
            // With zero pixels the fit is forced to one whole character, so the cut is 4 bytes for
            // a single-byte character and 5 for a double-byte one.
            c = kIndentBytes + GUiMsgFitBytes(sAfter, 0);
        }
        return c;
    };
    int o = 0;
    while (!sCopy.IsEmpty())
    {
        const int s = sCopy.Find(cSeparator);
        if (s < 0 && !bNumbered)
        {
            InsertMessage(iPosition + o, sCopy, iFontID, iGroupID);
            return;
        }
        if (s >= 0)
        {
            GUtString sPiece = Left(sCopy, s);
            BOOL bIndented = bNumbered && o > 0;
            if (bIndented)
                sPiece = GUtString(kIndent) + sPiece;
            BOOL bUsedUp = FALSE;
            while (!sPiece.IsEmpty() && _Width(sPiece, font) > Width())
            {
                const int c = cut(sPiece, bIndented);
                _InsertLine(iPosition + o, Left(sPiece, c), iFontID, iGroupID);
                sPiece.RemoveLeftString(c);
                ++o;
                // A forced cut can take the whole piece; an indent alone is no line.
                if (sPiece.IsEmpty())
                {
                    bUsedUp = TRUE;
                    break;
                }
                bIndented = bNumbered && o > 1;
                if (bIndented)
                    sPiece = GUtString(kIndent) + sPiece;
            }
            // The last cut already stepped o past its line; taking one back lets the step at the
            // loop's end land on the next free offset. Two cuts that use up the piece give 2, then
            // 1, then 2.
            if (bUsedUp)
                --o;
            else
                _InsertLine(iPosition + o, sPiece, iFontID, iGroupID);
            sCopy.RemoveLeftString(s + 1);
        }
        else
        {
            const BOOL bIndented = o > 0;
            if (bIndented)
                sCopy = GUtString(kIndent) + sCopy;
            if (_Width(sCopy, font) <= Width())
            {
                _InsertLine(iPosition + o, sCopy, iFontID, iGroupID);
                return;
            }
            // The numbered tail gives up one line per pass, and the rest gets a new indent on the
            // next. The cut must therefore take more than the indent, or the text would never
            // shrink.
            const int c = cut(sCopy, bIndented);
            _InsertLine(iPosition + o, Left(sCopy, c), iFontID, iGroupID);
            sCopy.RemoveLeftString(c);
            if (c == 0)
                return;
        }
        ++o;
    }
}

// Gives the group's first index and its number of lines. Callers delete riCount lines from riFirst
// on, so a group's lines must lie next to each other.
BOOL GUiMessageBoardEx::_FindGroup(int iGroupID, int& riFirst, int& riCount)
{
    riFirst = -1;
    riCount = 0;
    int i = 0;
    for (auto* p = GetFirstMessageListData(); p; p = GetNextMessageListData(), ++i)
    {
        if (p->m_iGroupID != iGroupID)
            continue;
        if (riFirst < 0)
            riFirst = i;
        ++riCount;
    }
    return riCount > 0;
}

void GUiMessageBoardEx::UpdateMessageByGroupID(const GUtString& sText, int iFontID, int iGroupID)
{
    int f = 0, c = 0;
    if (!_FindGroup(iGroupID, f, c))
        return;
    m_MessageList.DeleteList(f, c);
    // InsertMessage raises a top line that is at or below 0; putting the old value back keeps the
    // view in place. _ShowLines then sets the texts anew, which Refresh can skip when the top has
    // not moved.
    const int iTop = m_iTopLine;
    InsertMessage(f, sText, iFontID, iGroupID);
    m_iTopLine = iTop;
    _ShowLines();
}

// The lines keep the breaks made for the old font; UpdateMessageByGroupID is the way to have a
// text broken again.
void GUiMessageBoardEx::ChangeGroupFont(int iGroupID, int iFontID)
{
    for (auto* p = GetFirstMessageListData(); p; p = GetNextMessageListData())
        if (p->m_iGroupID == iGroupID)
            p->m_iFontID = iFontID;
    Refresh();
}

// The group's first line speaks for the whole group; 0 comes back when no line has the id.
int GUiMessageBoardEx::GetGroupFontID(int iGroupID)
{
    for (auto* p = GetFirstMessageListData(); p; p = GetNextMessageListData())
        if (p->m_iGroupID == iGroupID)
            return p->m_iFontID;
    return 0;
}

void GUiMessageBoardEx::DeleteGroup(int iGroupID)
{
    int f = 0, c = 0;
    if (!_FindGroup(iGroupID, f, c))
        return;
    m_MessageList.DeleteList(f, c);
    const int e = std::max(CurMessageSize() - m_iVisibleLines, 0);
    if (m_pScrollBar)
    {
        m_pScrollBar->MaxValue(e);
        if (m_bLockAtEnd)
            m_pScrollBar->CurValue(e);
    }
    // The top line counts dropped lines too; the group's place is compared in the same count.
    const int iFirst = f + m_iDropped;
    // With 20 lines dropped and a group of 4 lines at index 3, iFirst is 23. A top of 25 lies
    // inside the group and goes to 23; a top of 30 lies past it and goes to 26, so the same line
    // stays first.
    if (iFirst < m_iTopLine)
        m_iTopLine = m_iTopLine < iFirst + c ? iFirst : m_iTopLine - c;
    _ShowLines();
}

void GUiMessageBoardEx::_ShowLines()
{
    const int iStart = m_iMode == MSG_BEGIN_AT_TOP && !m_bScrollActive ? 0 : m_iTopLine - m_iDropped;
    for (int i = 0; i < m_iVisibleLines; ++i)
    {
        if (GUiMessageListDataEx* p = iStart + i >= 0 ? _Line(iStart + i) : nullptr)
            _Fill(i, p);
        else
        {
            m_apLines[static_cast<size_t>(i)]->Font(m_Font);
            _Blank(i);
        }
    }
    m_iLastDrawnTop = m_iTopLine;
}

void GUiMessageBoardEx::_Fill(int iView, GUiMessageListDataEx* pLine)
{
    GUiTextEx* pView = m_apLines[static_cast<size_t>(iView)];
    if (pLine->m_idText != 0)
        return;
    pView->Font(_FontFor(pLine->m_iFontID));
    pView->Text(pLine->m_pMessage ? *pLine->m_pMessage : GUtString());
    // The view carries the ids of its line, since WidgetChanged works from the view and not from
    // the list.
    pView->SetGroupID(pLine->m_iGroupID);
    pView->SetFontID(pLine->m_iFontID);
}

void GUiMessageBoardEx::_Blank(int iView)
{
    GUiTextEx* pView = m_apLines[static_cast<size_t>(iView)];
    pView->Text(GUtString());
    // Without this an emptied row would still answer the mouse for its old group.
    pView->SetGroupID(-1);
}

void GUiMessageBoardEx::_PlaceViews()
{
    for (int i = 0; i < m_iVisibleLines; ++i)
        m_apLines[static_cast<size_t>(i)]->MoveTo(m_SlotPositions[static_cast<size_t>(i)]);
}

// Sets and redraws every view, whatever top was last drawn. Lines are stored without gaps, so the
// first missing one means that the remaining views are blank.
void GUiMessageBoardEx::ForceRefreshAll()
{
    int iLine = m_bScrollActive ? m_iTopLine - m_iDropped : 0;
    int i = 0;
    for (; i < m_iVisibleLines; ++i, ++iLine)
    {
        GUiMessageListDataEx* p = iLine >= 0 ? _Line(iLine) : nullptr;
        if (!p)
            break;
        GUiTextEx* pView = m_apLines[static_cast<size_t>(i)];
        pView->Font(_FontFor(p->m_iFontID));
        pView->Text(p->m_pMessage ? *p->m_pMessage : GUtString());
        pView->SetGroupID(p->m_iGroupID);
        pView->SetFontID(p->m_iFontID);
        pView->Redraw();
    }
    for (; i < m_iVisibleLines; ++i)
    {
        GUiTextEx* pView = m_apLines[static_cast<size_t>(i)];
        pView->Font(m_Font);
        pView->Text(GUtString());
        pView->SetGroupID(-1);
        pView->Redraw();
    }
    m_iLastDrawnTop = m_iTopLine;
    m_bNeedRefresh = FALSE;
}

void GUiMessageBoardEx::Refresh()
{
    const int n = m_iVisibleLines;
    const int iFirst = m_iTopLine - m_iDropped;
    const int iDelta = m_iTopLine - m_iLastDrawnTop;
    const int iCount = CurMessageSize();
    auto fillFrom = [&](int iView, int iLine)
    {
        for (; iView < n && iLine >= 0 && iLine < iCount; ++iView, ++iLine)
            if (GUiMessageListDataEx* p = _Line(iLine))
                _Fill(iView, p);
        for (; iView < n; ++iView)
        {
            GUiTextEx* pView = m_apLines[static_cast<size_t>(iView)];
            pView->Font(m_Font);
            _Blank(iView);
        }
    };
    const BOOL bFilling = m_iMode == MSG_BEGIN_AT_TOP && !m_bScrollActive;
    if (std::abs(iDelta) >= n || bFilling)
        fillFrom(0, bFilling ? 0 : iFirst);
    else if (iDelta > 0)
    {
        std::rotate(m_apLines.begin(), m_apLines.begin() + iDelta, m_apLines.end());
        _PlaceViews();
        int iView = n - iDelta;
        for (int iLine = std::max(iFirst + n - iDelta, 0); iView < n && iLine < iCount; ++iView, ++iLine)
            if (GUiMessageListDataEx* p = _Line(iLine))
                _Fill(iView, p);
        for (; iView < n; ++iView)
            _Blank(iView);
    }
    else if (iDelta < 0)
    {
        // Scrolling back by 2 brings the last two views to the front, where they take lines iFirst
        // and iFirst + 1.
        const int d = -iDelta;
        std::rotate(m_apLines.begin(), m_apLines.end() - d, m_apLines.end());
        _PlaceViews();
        if (iFirst >= 0)
        {
            for (int i = 0; i < d; ++i)
            {
                if (GUiMessageListDataEx* p = _Line(iFirst + i))
                    _Fill(i, p);
                else
                    _Blank(i);
            }
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            GUiMessageListDataEx* p = iFirst + i >= 0 ? _Line(iFirst + i) : nullptr;
            if (!p)
                continue;
            m_apLines[static_cast<size_t>(i)]->Font(_FontFor(p->m_iFontID));
            m_apLines[static_cast<size_t>(i)]->Redraw();
        }
    }
    m_iLastDrawnTop = m_iTopLine;
}

int GUiMessageBoardEx::OnTick(int iTicks)
{
    if (m_pScrollBar && m_bScrollActive)
    {
        // On a locked, full board the bar stays at 95 while each new line drops one. As m_iDropped
        // goes from 20 to 21 the sum goes from 115 to 116, and Refresh turns the views by one.
        const int p = m_pScrollBar->CurValue() + m_iDropped;
        if (p != m_iTopLine)
        {
            m_iTopLine = p;
            Refresh();
        }
    }
    if (m_bNeedRefresh)
    {
        Refresh();
        m_bNeedRefresh = FALSE;
    }
    return GUiView::OnTick(iTicks);
}

void GUiMessageBoardEx::PrePage()
{
    if (!m_bScrollActive)
        return;
    // Stops at the oldest stored line. The bar is set without the dropped lines; the next OnTick
    // adds them back and finds the top unchanged.
    m_iTopLine = std::max(m_iTopLine - m_iVisibleLines, m_iDropped);
    Refresh();
    if (m_pScrollBar)
        m_pScrollBar->CurValue(m_iTopLine - m_iDropped);
}

void GUiMessageBoardEx::NextPage()
{
    if (!m_bScrollActive)
        return;
    m_iTopLine = std::min(m_iTopLine + m_iVisibleLines, CurMessageSize() + m_iDropped - m_iVisibleLines);
    Refresh();
    // After DeleteGroup there can be fewer lines than rows, which makes the difference negative;
    // the bar begins at 0.
    if (m_pScrollBar)
        m_pScrollBar->CurValue(std::max(m_iTopLine - m_iDropped, 0));
}

void GUiMessageBoardEx::Reset()
{
    m_bScrollActive = FALSE;
    if (m_pScrollBar)
    {
        m_pScrollBar->MinValue(0);
        m_pScrollBar->MaxValue(0);
        m_pScrollBar->CurValue(0);
        m_pScrollBar->Visible(FALSE, TRUE);
    }
    m_iCurrentGroup = -1;
    m_iTopLine = m_iLastDrawnTop = -m_iVisibleLines;
    m_MessageList.Clear();
    Refresh();
}

int GUiMessageBoardEx::WidgetChanged(GUiWidget* pWidget)
{
    auto it = std::find(m_apLines.begin(), m_apLines.end(), pWidget);
    if (it == m_apLines.end() || !pWidget->ChangedEvent())
        return 0;
    GUiTextEx* pView = *it;
    const int g = pView->GetGroupID();
    switch (pWidget->ChangedEvent()->EventID())
    {
    case GUIEVENT_MOUSE_IN:
    {
        m_pHoverObject = pView;
        if (g == -1)
        {
            m_iHoverGroup = -1;
            return 1;
        }
        const int b = GetGroupFontID(g);
        const GUiFont& font = _FontFor(b);
        // A group can cover several rows, so all of them are lit together, and rows of other
        // groups are cleared in the same pass.
        for (GUiTextEx* p : m_apLines)
        {
            if (p->GetGroupID() == g)
            {
                if (p->GetFontID() != b)
                    p->Font(font);
                p->HighLight(TRUE, TRUE);
            }
            else
                p->HighLight(FALSE, TRUE);
        }
        m_iHoverGroup = g;
        return 1;
    }
    case GUIEVENT_MOUSE_OUT:
        m_pHoverObject = pView;
        if (g == -1)
        {
            m_iHoverGroup = -1;
            return 1;
        }
        for (GUiTextEx* p : m_apLines)
            if (p->GetGroupID() == g && p->HighLight())
                p->HighLight(FALSE, TRUE);
        m_iHoverGroup = g;
        return 1;
    case GUIEVENT_L_MOUSE_UP:
        // The row's group becomes current on release of the button; an empty row gives -1, the
        // value Reset also sets.
        m_iCurrentGroup = g;
        return 0;
    case GUIEVENT_R_MOUSE_UP:
        if (m_bGroupOnRight)
            m_iCurrentGroup = g;
        return 0;
    default:
        return 0;
    }
}

GUiMessageListDataEx* GUiMessageBoardEx::GetFirstMessageListData()
{
    return static_cast<GUiMessageListDataEx*>(m_MessageList.GetFirst());
}

// The place of the walk is kept in the list, so calls such as GetGroupFontID or DeleteGroup
// between two steps move it.
GUiMessageListDataEx* GUiMessageBoardEx::GetNextMessageListData()
{
    return static_cast<GUiMessageListDataEx*>(m_MessageList.GetNext());
}

GUiMessageListDataEx* GUiMessageBoardEx::GetMessageListData(int iIndex)
{
    return _Line(iIndex);
}

GUtString* GUiMessageBoardEx::GetFirstMessageString()
{
    GUiMessageListDataEx* p = GetFirstMessageListData();
    return p ? p->m_pMessage : nullptr;
}

GUtString* GUiMessageBoardEx::GetNextMessageString()
{
    GUiMessageListDataEx* p = GetNextMessageListData();
    return p ? p->m_pMessage : nullptr;
}

// The string belongs to its line and is gone once the line is dropped or its group deleted.
GUtString* GUiMessageBoardEx::GetMessageString(int iIndex)
{
    GUiMessageListDataEx* p = GetMessageListData(iIndex);
    return p ? p->m_pMessage : nullptr;
}
