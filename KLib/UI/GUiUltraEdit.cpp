#include "KLib/UI/GUiUltraEdit.h"

#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"

#include <algorithm>
#include <cstring>

GUiUltraEdit::GUiUltraEdit(int iX, int iY, int iWidth, int iHeight, int iLineHeight, int iScrollDirection,
                           int iLineCount, GUiView* pParent, const GUiFont* pFont, BOOL bCreate)
    : GUiView(iX, iY, iWidth, iHeight, pParent), m_iLineHeight(std::max(1, iLineHeight)),
      m_iLineCount(std::max(0, iLineCount)), m_iScrollDirection(iScrollDirection)
{
    m_iVisibleLines = std::min(iHeight / m_iLineHeight, m_iLineCount);
    m_iMaxBytesPerLine = iWidth / 7;
    m_RowPositions.assign(static_cast<size_t>(m_iLineCount), GUiPoint());
    m_apLines.assign(static_cast<size_t>(m_iLineCount), nullptr);
    const GUiColor black(0, 0, 0);
    if (m_iScrollDirection == MSG_SCROLL_DOWN)
    {
        // Line 0 is the lowest row.
        for (int r = 0; r < m_iLineCount; ++r)
        {
            auto* p = new GUiIMEEdit(0, r * m_iLineHeight, Width(), m_iLineHeight, this, GUtString(),
                                     GUiText::ALIGN_LEFT);
            p->BackgroundColor(black);
            p->SetImageColorKey(black, TRUE);
            p->Mediator(this);
            if (bCreate)
                p->Create();
            const int iLine = m_iLineCount - 1 - r;
            m_apLines[static_cast<size_t>(iLine)] = p;
            m_RowPositions[static_cast<size_t>(iLine)] = GUiPoint(p->LX(), p->LY());
        }
    }
    else
    {
        for (int i = 0; i < m_iLineCount; ++i)
        {
            auto* p = new GUiIMEEdit(0, i * m_iLineHeight, iWidth, m_iLineHeight, this, GUtString(),
                                     GUiText::ALIGN_LEFT);
            p->BackgroundColor(black);
            p->SetImageColorKey(black, TRUE);
            p->IndicatorColor(GUiColor_Red);
            p->MaxStringByte(m_iMaxBytesPerLine);
            p->Enable(TRUE, FALSE);
            if (bCreate)
                p->Create();
            m_apLines[static_cast<size_t>(i)] = p;
        }
        for (int r = 0; r < m_iVisibleLines; ++r)
            m_RowPositions[static_cast<size_t>(r)] = GUiPoint(m_apLines[r]->LX(), m_apLines[r]->LY());
    }
    if (pFont)
        Font(*pFont);
    GUiObject::EventHandler(static_cast<GUiViewEventHandler*>(this));
}

GUiUltraEdit::~GUiUltraEdit()
{
    for (GUiIMEEdit*& p : m_apLines)
    {
        delete p;
        p = nullptr;
    }
    delete m_pScrollBar;
    m_pScrollBar = nullptr;
}

BOOL GUiUltraEdit::Create()
{
    const BOOL b = GUiView::Create();
    RegisterTickEvent();
    return b;
}

GUiIMEEdit* GUiUltraEdit::Line(int n) const
{
    return n >= 0 && n < m_iLineCount ? m_apLines[static_cast<size_t>(n)] : nullptr;
}

void GUiUltraEdit::CreateScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, GUiView* pParent)
{
    delete m_pScrollBar;
    m_pScrollBar = new GUiScrollBar(iX, iY, iWidth, iHeight, bVertical, m_iScrollDirection == MSG_SCROLL_DOWN,
                                    pParent, 0, 1);
    m_pScrollBar->StepValue(1, m_iVisibleLines);
    m_pScrollBar->MinValue(0);
    m_pScrollBar->MaxValue(m_iLineCount - m_iVisibleLines);
    m_pScrollBar->CurValue(0);
    m_pScrollBar->SetLayer(GetLayer() + 1);
}

void GUiUltraEdit::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiView::Visible(bVisible, bRecursive);
    if (m_pScrollBar)
        m_pScrollBar->Visible(bVisible, bRecursive);
}

void GUiUltraEdit::OnFocus(BOOL bFocus)
{
    if (!bFocus)
        return;
    GUiView* pFocus = GUiSystem::Focus();
    for (int i = 0; i < m_iLineCount; ++i)
        if (m_apLines[static_cast<size_t>(i)] == pFocus)
            m_iCurLine = i - m_iTopLine;
}

void GUiUltraEdit::SetImageColorKey(const GUiColor& color, BOOL bOn)
{
    GUiView::SetImageColorKey(color, bOn);
    for (GUiIMEEdit* p : m_apLines)
        p->SetImageColorKey(color, TRUE);
}

void GUiUltraEdit::BackgroundColor(const GUiColor& c)
{
    GUiView::BackgroundColor(c);
    for (GUiIMEEdit* p : m_apLines)
        p->BackgroundColor(c);
}

void GUiUltraEdit::BGFocusColor(const GUiColor& c)
{
    GUiView::BGFocusColor(c);
    for (GUiIMEEdit* p : m_apLines)
        p->BGFocusColor(c);
}

void GUiUltraEdit::Font(const GUiFont& font)
{
    // A font without width keeps the limit it had.
    const int iCell = font.W() / 2 + font.SpaceW();
    if (iCell > 0)
        m_iMaxBytesPerLine = Width() / iCell;
    for (GUiIMEEdit* p : m_apLines)
    {
        p->MaxStringByte(m_iMaxBytesPerLine);
        p->Font(font);
    }
}

void GUiUltraEdit::IndicatorColor(const GUiColor& c)
{
    for (GUiIMEEdit* p : m_apLines)
        p->IndicatorColor(c);
}

void GUiUltraEdit::IllegalString(const char* pText)
{
    for (GUiIMEEdit* p : m_apLines)
        p->IllegalString(pText);
}

void GUiUltraEdit::ReplaceString(const char* pText)
{
    for (GUiIMEEdit* p : m_apLines)
        p->ReplaceString(pText);
}

GUtString GUiUltraEdit::GetLineText(int n) const
{
    return n >= 0 && n < m_iLineCount ? m_apLines[static_cast<size_t>(n)]->Text() : GUtString();
}

void GUiUltraEdit::SetLineText(int n, const GUtString& s)
{
    if (GUiIMEEdit* p = Line(n))
        p->Text(s);
}

void GUiUltraEdit::ClearText()
{
    for (GUiIMEEdit* p : m_apLines)
        p->Text(GUtString());
}

void GUiUltraEdit::_LayOut()
{
    for (GUiIMEEdit* p : m_apLines)
        p->Visible(FALSE, TRUE);
    for (int r = 0; r < m_iVisibleLines; ++r)
        if (GUiIMEEdit* p = Line(m_iTopLine + r))
        {
            p->MoveTo(m_RowPositions[static_cast<size_t>(r)]);
            p->Visible(TRUE, TRUE);
        }
}

void GUiUltraEdit::_FocusCurrent()
{
    if (GUiIMEEdit* p = Line(m_iTopLine + m_iCurLine))
        GUiSystem::Focus(p);
}

void GUiUltraEdit::_TellScrollBar()
{
    if (m_pScrollBar)
        m_pScrollBar->CurValue(m_iTopLine);
}

int GUiUltraEdit::OnEvent(GUiObject* /*pView*/, const GUiEvent& e)
{
    const bool bKey = e.EventID() == GUIEVENT_KEY_DOWN;
    if (e.EventID() == GUIEVENT_EDIT_CONFIRMED || (bKey && e.Argu2() == 0x28))
    {
        if (m_iCurLine + 1 < m_iVisibleLines)
            ++m_iCurLine;
        else if (m_iTopLine + 1 + m_iCurLine < m_iLineCount)
        {
            ++m_iTopLine;
            _TellScrollBar();
            _LayOut();
        }
        _FocusCurrent();
        return 1;
    }
    if (!bKey)
        return 0;
    switch (e.Argu2())
    {
    case 0x26:
        if (m_iCurLine > 0)
            --m_iCurLine;
        else if (m_iTopLine > 0)
        {
            --m_iTopLine;
            _TellScrollBar();
            _LayOut();
        }
        _FocusCurrent();
        return 1;
    case 0x21:
        if (!m_pScrollBar)
            return 0;
        m_iTopLine = std::max(0, m_iTopLine - m_pScrollBar->StepValue2());
        _TellScrollBar();
        _LayOut();
        _FocusCurrent();
        return 0;
    case 0x22:
        if (!m_pScrollBar)
            return 0;
        m_iTopLine =
            std::min(m_iTopLine + m_pScrollBar->StepValue2(), static_cast<int>(m_pScrollBar->MaxValue()));
        _TellScrollBar();
        _LayOut();
        _FocusCurrent();
        return 0;
    default:
        return 0;
    }
}

namespace
{
uint32_t StoredValue(const GUiColor& c)
{
    const uint8_t* p = c.Bytes();
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// One line of pixels: bVertical runs down column iAt, else along row iAt; the end value is drawn too.
template <typename Pixel, bool bVertical>
BOOL DrawLine(GUiImagePainter& painter, int iFrom, int iTo, int iAt, const GUiColor& color)
{
    const int iAcross = bVertical ? painter.m_iWidth : painter.m_iHeight;
    const int iAlong = bVertical ? painter.m_iHeight : painter.m_iWidth;
    if (iAt < 0 || iAt >= iAcross)
        return FALSE;
    LFnSprite sprite;
    sprite.SetObjectID(painter.m_uSprite);
    int iW = 0, iH = 0, iPitch = 0;
    auto* pBytes = static_cast<uint8_t*>(sprite.LockImage(0, &iW, &iH, &iPitch, nullptr));
    if (!pBytes)
        return FALSE;
    int iFirst = std::min(iFrom, iTo), iEnd = std::max(iFrom, iTo) + 1;
    // The image may have changed since the painter was bound: stay inside what the lock gives.
    const int iLimit = std::min(iAlong, bVertical ? iH : iW);
    if (iFirst >= iLimit || iEnd < 0 || iAt >= (bVertical ? iW : iH))
    {
        sprite.UnlockImage(0);
        return FALSE;
    }
    iFirst = std::max(iFirst, 0);
    iEnd = std::min(iEnd, iLimit - 1);
    // 16-bit pixels take the low half of the stored value; 32-bit ones the whole value, opaque.
    const Pixel value = sizeof(Pixel) == 2 ? static_cast<Pixel>(StoredValue(color))
                                           : static_cast<Pixel>(StoredValue(color) | 0xFF000000u);
    for (int i = iFirst; i <= iEnd; ++i)
    {
        const int x = bVertical ? iAt : i, y = bVertical ? i : iAt;
        std::memcpy(pBytes + static_cast<size_t>(y) * static_cast<size_t>(iPitch) + sizeof(Pixel) * x, &value,
                    sizeof value);
    }
    sprite.UnlockImage(0);
    return TRUE;
}
} // namespace

GUiImagePainter::GUiImagePainter(SPRITEid uSprite) : m_uSprite(uSprite)
{
    LFnSprite sprite;
    sprite.SetObjectID(uSprite);
    sprite.GetSize(&m_iWidth, &m_iHeight);
    int iW = 0, iH = 0;
    if (!sprite.LockImage(0, &iW, &iH, &m_iPitch, &m_uFormat))
        return;
    sprite.UnlockImage(0);
    if (m_uFormat == FORMAT_A1R5G5B5)
    {
        m_pVLine = &DrawLine<uint16_t, true>;
        m_pHLine = &DrawLine<uint16_t, false>;
    }
    else if (m_uFormat == FORMAT_A8R8G8B8)
    {
        m_pVLine = &DrawLine<uint32_t, true>;
        m_pHLine = &DrawLine<uint32_t, false>;
    }
}

BOOL GUiImagePainter::DrawVLine(int iY0, int iY1, int iX, const GUiColor& color)
{
    return m_pVLine ? m_pVLine(*this, iY0, iY1, iX, color) : FALSE;
}

BOOL GUiImagePainter::DrawHLine(int iX0, int iX1, int iY, const GUiColor& color)
{
    return m_pHLine ? m_pHLine(*this, iX0, iX1, iY, color) : FALSE;
}

BOOL GUiImagePainter::DrawRect(int iLeft, int iTop, int iRight, int iBottom, const GUiColor& color)
{
    return DrawHLine(iLeft, iRight, iTop, color) && DrawHLine(iLeft, iRight, iBottom, color) &&
                   DrawVLine(iTop, iBottom, iLeft, color) && DrawVLine(iTop, iBottom, iRight, color)
               ? TRUE
               : FALSE;
}
