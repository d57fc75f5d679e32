/*
 * Rolls a message through a text area with two text views that take turns. SetMessage stores the
 * text, works out the speed and puts the first piece outside the area; each Roll call then moves
 * the views and clips them to the area. Whenever the newest piece reaches the left edge, the next
 * one is cut from m_sRest and follows directly behind it. When m_sRest is empty the last piece
 * rolls out and the parent is told. SetTextArea must have made both views before the other methods
 * run, which the constructor sees to.
 */
#include "KLib/UI/GUiRollingMsg.h"

#include "KLib/UI/GUiMsgBoard.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <utility>

GUiRollingMessage::GUiRollingMessage(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    m_ChunkFont = m_Font;
    SetTextArea(0, 0, iWidth, iHeight);
}

GUiRollingMessage::~GUiRollingMessage()
{
    m_sRest.Empty();
    m_sMessage.Empty();
    m_iRemainingTicks = 0;
    m_iDirection = 1;
    m_bHighLight = FALSE;
    // Deleted while this object is still whole, because each text view removes itself from its
    // parent's child list.
    delete m_pFront;
    m_pFront = nullptr;
    delete m_pBack;
    m_pBack = nullptr;
}

// Replaces both text views, so call it before SetMessage: the new ones start with empty text. They
// take over the current font, colours and colour key.
void GUiRollingMessage::SetTextArea(int iX, int iY, int iWidth, int iHeight)
{
    m_iAreaX = iX;
    m_iAreaY = iY;
    m_iAreaWidth = iWidth;
    m_iAreaHeight = iHeight;
    delete m_pFront;
    delete m_pBack;
    GUiText* apViews[2];
    for (GUiText*& p : apViews)
    {
        p = new GUiText(iX, iY, iWidth, iHeight, this, GUtString(), GUiText::ALIGN_CENTER);
        p->SetLayer(GetLayer() + 1);
        p->Font(m_Font);
        p->BackgroundColor(m_BackgroundColor);
        p->SetImageColorKey(m_ColorKey, m_bColorKey);
        // Created at once only if this view is, since a child must not be created before its
        // parent.
        if (IsCreated())
            p->Create();
    }
    m_pFront = apViews[0];
    m_pBack = apViews[1];
}

void GUiRollingMessage::Visible(BOOL bVisible, BOOL bRecursive)
{
    if (bVisible)
    {
        // The base call goes first because a recursive show would also show both texts; they are
        // hidden again until SetMessage or the roll needs them.
        GUiView::Visible(TRUE, bRecursive);
        m_pFront->Visible(FALSE, TRUE);
        m_pBack->Visible(FALSE, TRUE);
        return;
    }
    m_pFront->Visible(FALSE, TRUE);
    m_pBack->Visible(FALSE, TRUE);
    GUiView::Visible(FALSE, bRecursive);
}

void GUiRollingMessage::Layer(int iDelta)
{
    GUiView::Layer(iDelta);
    m_pFront->SetLayer(GetLayer() + 1);
    m_pBack->SetLayer(GetLayer() + 1);
}

void GUiRollingMessage::BackgroundColor(const GUiColor& c)
{
    GUiView::BackgroundColor(c);
    m_pFront->BackgroundColor(c);
    m_pBack->BackgroundColor(c);
}

void GUiRollingMessage::SetImageColorKey(const GUiColor& color, BOOL bOn)
{
    GUiView::SetImageColorKey(color, bOn);
    m_pFront->SetImageColorKey(color, bOn);
    m_pBack->SetImageColorKey(color, bOn);
}

// Crops a text view to the part inside the area, in the view's own coordinates. With an area from
// 0 to 200 and a view 200 wide at -50, the crop starts at 50 and is 150 wide. Fully outside, the
// size would be negative and is held at 0.
void GUiRollingMessage::_Clip(GUiText* pView)
{
    const int iLeft = std::max(pView->LX(), m_iAreaX);
    const int iTop = std::max(pView->LY(), m_iAreaY);
    const int iRight = std::min(pView->LX() + pView->Width(), m_iAreaX + m_iAreaWidth);
    const int iBottom = std::min(pView->LY() + pView->Height(), m_iAreaY + m_iAreaHeight);
    pView->SetCrop(std::max(iLeft - pView->LX(), 0), std::max(iTop - pView->LY(), 0),
                   std::max(iRight - iLeft, 0), std::max(iBottom - iTop, 0));
}

void GUiRollingMessage::_MoveBy(GUiText* pView, int iDX)
{
    pView->MoveTo(pView->LX() + iDX, pView->LY());
}

// Cuts the next piece that fits the area from m_sRest and places it at its starting point. An
// empty result tells _RollLeft that the message is used up.
GUtString GUiRollingMessage::_PrepareChunk(GUiText* pView)
{
    // StringWidth takes no font, so the font has to be selected before measuring.
    GUiSystem::Font(m_ChunkFont, TRUE);
    GUtString sChunk;
    if (GUiSystem::StringWidth(m_sRest) > m_iAreaWidth)
    {
        const int c = GUiMsgFitBytes(m_sRest, m_iAreaWidth);
        sChunk = m_sRest.SubString(0, std::min(c, m_sRest.Length()));
        m_sRest.RemoveLeftString(c);
    }
    else
    {
        sChunk = m_sRest;
        m_sRest.Empty();
    }
    pView->Align(m_iDirection == 1   ? GUiText::ALIGN_LEFT
                 : m_iDirection == 2 ? GUiText::ALIGN_RIGHT
                                     : GUiText::ALIGN_CENTER);
    pView->HighLight(m_bHighLight, TRUE);
    // Undoes the crop left from the view's previous turn before new text is set; _Clip narrows it
    // again once the view is placed.
    pView->SetCrop(0, 0, pView->Width(), pView->Height());
    pView->Text(sChunk);
    // Moving text starts just outside the side it enters from: for direction 1, an area at 10 with
    // width 200 starts the piece at 210. Direction 0 stands still in the area.
    switch (m_iDirection)
    {
    case 0:
        pView->MoveTo(m_iAreaX, m_iAreaY);
        break;
    case 1:
        pView->MoveTo(m_iAreaX + m_iAreaWidth, m_iAreaY);
        break;
    case 2:
        pView->MoveTo(m_iAreaX - m_iAreaWidth, m_iAreaY);
        break;
    case 3:
        pView->MoveTo(m_iAreaX, m_iAreaY - m_iAreaHeight);
        break;
    default:
        pView->MoveTo(m_iAreaX, m_iAreaY + m_iAreaHeight);
        break;
    }
    _Clip(pView);
    return sChunk;
}

void GUiRollingMessage::SetMessage(const GUtString& sText, float fSeconds, int iDirection,
                                   const GUiFont* pFont, BOOL bHighLight)
{
    m_iDirection = iDirection;
    m_bHighLight = bHighLight;
    m_sRest = m_sMessage = sText;
    m_fDuration = fSeconds;
    m_ChunkFont = pFont ? *pFont : m_Font;
    m_pFront->Font(m_ChunkFont);
    m_pBack->Font(m_ChunkFont);
    // Under one tick (or no sensible number) still runs one tick, so the step never divides by zero.
    const double dTicks = static_cast<double>(fSeconds) * m_iTicksPerSecond;
    // The upper limit keeps the conversion within int.
    m_iRemainingTicks = dTicks >= 1.0 ? static_cast<int>(std::min(dTicks, 1.0e9)) : 1;
    _PrepareChunk(m_pFront);
    // Must come before the front view is shown, because Visible hides both texts.
    Visible(TRUE, FALSE);
    m_pFront->Visible(TRUE, TRUE);
    if (m_iDirection != 0)
    {
        m_pBack->Visible(FALSE, TRUE);
        GUiSystem::Font(m_ChunkFont, TRUE);
        // The text has to cross its own width plus the area. With 500 + 200 = 700 pixels and 300
        // ticks, b is 2.33, the step 2 and the ticks become 350. With 2000 ticks the step is
        // raised from 0 to 1, so the roll takes 700 ticks and ends early.
        const int iDistance = GUiSystem::StringWidth(sText) + m_iAreaWidth;
        const float b = static_cast<float>(iDistance) / static_cast<float>(m_iRemainingTicks);
        int iStep = static_cast<int>(b);
        if (b - static_cast<float>(iStep) > 0.5f)
            ++iStep;
        m_iStep = std::max(iStep, 1);
        // remaining x b / step, with remaining x b taken as the distance it stands for.
        m_iRemainingTicks = iDistance / m_iStep;
    }
    else
        m_iStep = 0;
    m_iPhase = 0;
}

void GUiRollingMessage::Roll(int iTicks)
{
    if (m_iDirection == 1)
        _RollLeft(iTicks);
    else if (m_iDirection != 0)
        debug_out.DisplayMsg(1, "GUiRollingMessage:", "not implement yet !");
    // Counts down even while the view is hidden; the end of a leftward roll is decided by
    // position, not by this number.
    m_iRemainingTicks = std::max(m_iRemainingTicks - iTicks, 0);
}

void GUiRollingMessage::_RollLeft(int iTicks)
{
    if (!IsVisible())
        return;
    const int d = iTicks * m_iStep;
    switch (m_iPhase)
    {
    case 0:
        m_pFront->Visible(TRUE, TRUE);
        _MoveBy(m_pFront, -d);
        _Clip(m_pFront);
        // The first piece has begun to leave on the left, so a gap opens on the right that the
        // next piece must fill.
        if (m_pFront->LX() < m_iAreaX)
        {
            if (!_PrepareChunk(m_pBack).IsEmpty())
            {
                m_pBack->Visible(TRUE, TRUE);
                // Carries over the overshoot: with the area at 0, a width of 200 and the front at
                // -4, the back goes from 200 to 196, right behind the front.
                m_pBack->MoveTo(m_pBack->LX() + m_pFront->LX() - m_iAreaX, m_pBack->LY());
                _Clip(m_pBack);
                m_iPhase = 1;
            }
            else
            {
                // Phase 2 moves m_pBack, so a message of a single piece has to change places
                // first.
                std::swap(m_pFront, m_pBack);
                m_iPhase = 2;
            }
        }
        break;
    case 1:
        _MoveBy(m_pFront, -d);
        _MoveBy(m_pBack, -d);
        _Clip(m_pFront);
        _Clip(m_pBack);
        // The back view now fills the area, so the front one, a full width ahead, is out of sight
        // and free for the next piece.
        if (m_pBack->LX() < m_iAreaX)
        {
            if (!_PrepareChunk(m_pFront).IsEmpty())
            {
                m_pFront->MoveTo(m_pFront->LX() + m_pBack->LX() - m_iAreaX, m_pFront->LY());
                _Clip(m_pFront);
                // Keeps m_pBack as the newest piece, which the test above relies on in the next
                // round.
                std::swap(m_pFront, m_pBack);
            }
            else
            {
                m_iPhase = 2;
                m_pFront->Visible(FALSE, TRUE);
            }
        }
        break;
    case 2:
        _MoveBy(m_pBack, -d);
        _Clip(m_pBack);
        // Strictly less, so with an area at 0 and a width of 200 the roll ends at -201 or beyond.
        if (m_pBack->LX() < m_iAreaX - m_pBack->Width())
        {
            // Set before the parent is told, so that a SetMessage made from OnRollingMsgEnd can
            // restart at phase 0 without being overwritten.
            m_iPhase = 3;
            m_pBack->Visible(FALSE, TRUE);
            if (GUiView* pParent = Parent())
                pParent->OnRollingMsgEnd();
        }
        break;
    // Phase 3 rests until SetMessage starts another message, so the parent is told only once.
    default:
        break;
    }
}
