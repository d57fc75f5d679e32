/*
 * Keeps a list of one-line texts and shows a window of it through a fixed set of text views.
 * InsertMessage breaks a text to the board's width, stores the pieces, drops the oldest lines
 * beyond the maximum and moves the scroll bar; OnTick reads the bar back and lets Refresh redraw
 * what changed. The top line's count includes dropped lines, so Refresh subtracts m_iDropped to
 * get a list index. The bar holds m_iTopLine + m_iVisibleLines, the count just past the last view.
 */
#include "KLib/UI/GUiMsgBoard.h"

#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

int GUiMsgFitBytes(const GUtString& s, int iPixels)
{
    if (s.IsEmpty())
        return 0;
    const int c = GUiSystem::CountCharWithinPixel(s, iPixels);
    if (c > 0)
        return c;
    // Nothing fits: take one whole character anyway.
    const bool bLead = (static_cast<unsigned char>(s.GetAt(0)) & 0x80) != 0;
    return bLead && s.Length() >= 2 ? 2 : 1;
}

namespace
{
std::unordered_set<const GUiMessageListData*>& LiveRecords()
{
    static std::unordered_set<const GUiMessageListData*> s;
    return s;
}
} // namespace

GUiMessageListData::GUiMessageListData()
{
    LiveRecords().insert(this);
}

// Looks p up by address and never reads through it, so a pointer to a line already deleted may be
// asked about; null gives FALSE.
BOOL GUiMessageListData::IsLiveRecord(const GUiMessageListData* p)
{
    return p && LiveRecords().count(p) ? TRUE : FALSE;
}

GUiMessageListData::~GUiMessageListData()
{
    LiveRecords().erase(this);
    delete m_pMessage;
    m_pMessage = nullptr;
    if (m_idText != 0)
        GUiSystem::DeleteSprite(m_idText, m_iRenderLayer);
}

namespace
{
GUtString Left(const GUtString& s, int n)
{
    return n > 0 ? s.SubString(0, std::min(n, s.Length())) : GUtString();
}

// Script-made boards may pass any line height; one pixel is the least that divides.
int SafeLineHeight(int iLineHeight, const char* pTitle)
{
    if (iLineHeight >= 1)
        return iLineHeight;
    debug_out.DisplayMsg(1, pTitle, "line height %d is below 1", iLineHeight);
    return 1;
}
} // namespace

GUiMessageBoard::GUiMessageBoard(int iX, int iY, int iWidth, int iHeight, int iLineHeight, BOOL bNewestOnTop,
                                 GUiView* pParent, const GUiFont* pFont, BOOL bCreate)
    : GUiView(iX, iY, iWidth, iHeight, pParent),
      m_iLineHeight(SafeLineHeight(iLineHeight, "GUiMessageBoard::GUiMessageBoard() error !")),
      m_bNewestOnTop(bNewestOnTop)
{
    if (pFont)
        Font(*pFont);
    // A remainder above two thirds of a line earns one more row: height 108 with line height 16
    // gives 6 rows and 12 left, above 32 / 3 = 10, so 7.
    int n = iHeight / m_iLineHeight;
    if (iHeight % m_iLineHeight > (2 * m_iLineHeight) / 3)
        ++n;
    m_iVisibleLines = std::max(0, n);
    m_iTopLine = m_iLastDrawnTop = -m_iVisibleLines;
    m_apLines.assign(static_cast<size_t>(m_iVisibleLines), nullptr);
    m_SlotPositions.assign(static_cast<size_t>(m_iVisibleLines), GUiPoint());
    const GUiColor black(0, 0, 0);
    for (int i = 0; i < m_iVisibleLines; ++i)
    {
        auto* p =
            new GUiText(0, i * m_iLineHeight, Width(), m_iLineHeight, this, GUtString(), GUiText::ALIGN_LEFT);
        // Views are indexed in line order, oldest first. With the newest on top the screen order
        // is turned round: of 5 rows, the top one becomes view 4.
        const int iView = m_bNewestOnTop ? m_iVisibleLines - 1 - i : i;
        m_apLines[static_cast<size_t>(iView)] = p;
        p->BackgroundColor(black);
        p->SetImageColorKey(black, TRUE);
        if (bCreate == 1)
            p->Create();
        m_SlotPositions[static_cast<size_t>(iView)] = GUiPoint(p->LX(), p->LY());
    }
    // The board starts with one empty line, which brings the top from -5 to -4 on a board of 5
    // rows.
    GUtString sEmpty;
    AddMessage(sEmpty, -1);
}

GUiMessageBoard::~GUiMessageBoard()
{
    for (GUiText*& p : m_apLines)
    {
        delete p;
        p = nullptr;
    }
    delete m_pScrollBar;
    m_pScrollBar = nullptr;
}

BOOL GUiMessageBoard::Create()
{
    if (!GUiView::Create())
        return FALSE;
    RegisterTickEvent();
    return TRUE;
}

GUiText* GUiMessageBoard::LineView(int i) const
{
    return i >= 0 && i < m_iVisibleLines ? m_apLines[static_cast<size_t>(i)] : nullptr;
}

void GUiMessageBoard::ScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent)
{
    delete m_pScrollBar;
    m_pScrollBar = new GUiScrollBar(iX, iY, iWidth, iHeight, bVertical, m_bNewestOnTop, pParent, 0, 1);
    m_pScrollBar->StepValue(1, m_iVisibleLines);
    m_pScrollBar->MinValue(0);
    // The bar counts to just past the last view, so 1 matches the one empty line stored by the
    // constructor.
    m_pScrollBar->MaxValue(1);
    m_pScrollBar->CurValue(1);
    m_pScrollBar->SetLayer(GetLayer());
}

void GUiMessageBoard::AddFont(const GUiFont& font)
{
    m_FontList.Add(new GUiFontListData(new GUiFont(font)));
}

void GUiMessageBoard::ClearFontList()
{
    m_FontList.Clear();
}

const GUiFont& GUiMessageBoard::_FontFor(int iFontID)
{
    auto* p = static_cast<GUiFontListData*>(m_FontList.GetAt(iFontID));
    return p && p->m_pFont ? *p->m_pFont : m_Font;
}

void GUiMessageBoard::AddMessage(GUtString& sText, int iFontID)
{
    InsertMessage(CurMessageSize(), sText, iFontID);
}

void GUiMessageBoard::InsertMessage(int /*iPosition*/, GUtString& sText)
{
    InsertMessage(CurMessageSize(), sText, -1);
}

void GUiMessageBoard::InsertMessage(int iPosition, GUtString& sText, int iFontID)
{
    // StringWidth and GUiMsgFitBytes measure in the current UI font, so the line's own font must
    // be set first.
    GUiSystem::Font(_FontFor(iFontID), TRUE);
    auto store = [&](int iAt, const GUtString& s)
    {
        auto* p = new GUiMessageListData;
        p->m_iFontID = iFontID;
        p->m_pMessage = new GUtString(s);
        m_MessageList.Insert(iAt, p);
    };
    int k = 0;
    GUtString sLast;
    // A text of 25 characters where 10 fit is stored as 10, 10 and 5, and k ends at 3.
    while (!sText.IsEmpty() && GUiSystem::StringWidth(sText) > Width())
    {
        const int c = GUiMsgFitBytes(sText, Width());
        sLast = Left(sText, c);
        store(iPosition + k, sLast);
        sText.RemoveLeftString(c);
        ++k;
        GUiSystem::Font(_FontFor(iFontID), TRUE);
    }
    // Cuts forced past a glyph wider than the board can use the text up.
    if (k > 0 && sText.IsEmpty())
        sText = sLast;
    else
    {
        store(iPosition + k, sText);
        ++k;
    }
    if (m_pScrollBar)
    {
        m_pScrollBar->MaxValue(m_pScrollBar->MaxValue() + k);
        if (m_bLockAtEnd)
            m_pScrollBar->CurValue(m_pScrollBar->CurValue() + k);
    }
    const int iStored = CurMessageSize();
    if (iStored > m_iMaxSize)
    {
        // The outer limit matters for a negative maximum: no more lines are deleted than are
        // stored.
        const int d = std::min(iStored - m_iMaxSize, iStored);
        m_iDropped += d;
        m_MessageList.DeleteList(0, d);
        if (m_pScrollBar)
            m_pScrollBar->MinValue(m_pScrollBar->MinValue() + d);
    }
    // Until the top passes 0 it follows the stored lines. Refresh has to come before scrolling is
    // switched on below: the sixth line on a board of 5 rows moves the top from 0 to 1 and is
    // still drawn here.
    if (m_iTopLine <= 0)
    {
        m_iTopLine += k;
        if (!m_bScrollActive)
            Refresh();
    }
    if (!m_bScrollActive && CurMessageSize() > m_iVisibleLines)
    {
        m_bScrollActive = TRUE;
        if (m_pScrollBar)
            m_pScrollBar->Visible(TRUE, TRUE);
    }
}

void GUiMessageBoard::CleanMessage()
{
    m_MessageList.Clear();
    GUtString sEmpty;
    AddMessage(sEmpty, -1);
}

int GUiMessageBoard::OnTick(int iTicks)
{
    if (m_pScrollBar && m_bScrollActive)
    {
        const int p = m_pScrollBar->CurValue();
        if (m_iTopLine != p - m_iVisibleLines)
        {
            m_iTopLine = p - m_iVisibleLines;
            Refresh();
        }
    }
    return GUiView::OnTick(iTicks);
}

void GUiMessageBoard::PrePage()
{
    if (!m_bScrollActive)
        return;
    // Stops at the oldest line still stored: with 5 rows, 20 dropped and the top at 22, 17 becomes
    // 20. Setting the bar to match keeps the next OnTick from moving the view again.
    m_iTopLine = std::max(m_iTopLine - m_iVisibleLines, m_iDropped);
    Refresh();
    if (m_pScrollBar)
        m_pScrollBar->CurValue(m_iTopLine + m_iVisibleLines);
}

void GUiMessageBoard::NextPage()
{
    if (!m_bScrollActive)
        return;
    // The last full page starts at stored + dropped - rows, for example 100 + 20 - 5 = 115.
    m_iTopLine = std::min(m_iTopLine + m_iVisibleLines, CurMessageSize() + m_iDropped - m_iVisibleLines);
    Refresh();
    if (m_pScrollBar)
        m_pScrollBar->CurValue(m_iTopLine + m_iVisibleLines);
}

void GUiMessageBoard::_Fill(int iView, GUiMessageListData* pLine)
{
    GUiText* pView = m_apLines[static_cast<size_t>(iView)];
    if (pLine->m_idText != 0)
        return;
    pView->Font(_FontFor(pLine->m_iFontID));
    pView->Text(pLine->m_pMessage ? *pLine->m_pMessage : GUtString());
}

void GUiMessageBoard::_Blank(int iView)
{
    m_apLines[static_cast<size_t>(iView)]->Text(GUtString());
}

// Refresh rotates the array, not the positions; moving each view to the slot of its new index
// makes the screen agree.
void GUiMessageBoard::_PlaceViews()
{
    for (int i = 0; i < m_iVisibleLines; ++i)
        m_apLines[static_cast<size_t>(i)]->MoveTo(m_SlotPositions[static_cast<size_t>(i)]);
}

void GUiMessageBoard::Refresh()
{
    const int n = m_iVisibleLines;
    const int iFirst = m_iTopLine - m_iDropped;
    const int iDelta = m_iTopLine - m_iLastDrawnTop;
    const int iCount = CurMessageSize();
    auto line = [&](int i) { return static_cast<GUiMessageListData*>(m_MessageList.GetAt(i)); };
    auto fillFrom = [&](int iView, int iLine)
    {
        for (; iView < n && iLine < iCount; ++iView, ++iLine)
            if (GUiMessageListData* p = line(iLine))
                _Fill(iView, p);
        for (; iView < n; ++iView)
            _Blank(iView);
    };
    if (std::abs(iDelta) >= n)
    {
        if (iFirst < 0)
        {
            const int b = std::min(-iFirst, n);
            for (int i = 0; i < b; ++i)
                _Blank(i);
            fillFrom(b, 0);
        }
        else
            fillFrom(0, iFirst);
    }
    else if (iDelta > 0)
    {
        std::rotate(m_apLines.begin(), m_apLines.begin() + iDelta, m_apLines.end());
        _PlaceViews();
        fillFrom(n - iDelta, std::max(iFirst + n - iDelta, 0));
    }
    else if (iDelta < 0)
    {
        const int d = -iDelta;
        std::rotate(m_apLines.begin(), m_apLines.end() - d, m_apLines.end());
        _PlaceViews();
        if (iFirst < 0)
        {
            for (int i = 0; i < std::min(-iFirst, n); ++i)
                _Blank(i);
        }
        else
        {
            for (int i = 0; i < d; ++i)
            {
                if (GUiMessageListData* p = line(iFirst + i))
                    _Fill(i, p);
                else
                    _Blank(i);
            }
        }
    }
    else
    {
        // With an unmoved top the texts stay as they are, and only font and drawing are renewed.
        for (int i = 0; i < n; ++i)
        {
            GUiMessageListData* p = iFirst + i >= 0 ? line(iFirst + i) : nullptr;
            if (!p)
                continue;
            m_apLines[static_cast<size_t>(i)]->Font(_FontFor(p->m_iFontID));
            m_apLines[static_cast<size_t>(i)]->Redraw();
        }
    }
    m_iLastDrawnTop = m_iTopLine;
}

GUiMessageListData* GUiMessageBoard::GetFirstMessageListData()
{
    return static_cast<GUiMessageListData*>(m_MessageList.GetFirst());
}

// GetNext takes no position, so the list itself remembers the place; begin with
// GetFirstMessageListData and do not mix two walks.
GUiMessageListData* GUiMessageBoard::GetNextMessageListData()
{
    return static_cast<GUiMessageListData*>(m_MessageList.GetNext());
}

GUiMessageListData* GUiMessageBoard::GetMessageListData(int iIndex)
{
    return static_cast<GUiMessageListData*>(m_MessageList.GetAt(iIndex));
}

GUtString* GUiMessageBoard::GetFirstMessageString()
{
    GUiMessageListData* p = GetFirstMessageListData();
    return p ? p->m_pMessage : nullptr;
}

GUtString* GUiMessageBoard::GetNextMessageString()
{
    GUiMessageListData* p = GetNextMessageListData();
    return p ? p->m_pMessage : nullptr;
}

// The string stays the property of its line and is deleted with it.
GUtString* GUiMessageBoard::GetMessageString(int iIndex)
{
    GUiMessageListData* p = GetMessageListData(iIndex);
    return p ? p->m_pMessage : nullptr;
}
