/*
 * Links a value to the position of an icon on a line, in both directions: _PlaceIcon derives the
 * position from the value, and _ValueFromIcon reads the value back after the user has moved the
 * icon. The setters go the first way, the icon's down, drag and up events the second. GUiScrollBar
 * adds two end buttons, paging beside the icon and a reversed mode, and acts as its own event
 * handler. A list of the live sliders lets ForgetTouch clear pointers to a touch wherever they are
 * held.
 */
#include "KLib/UI/GUiSlider.h"

#include "KLib/UI/GUiSystem.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{
// Holds plain pointers: the GUiSlider constructor adds each slider and the destructor takes it
// out, so the list never owns one. Being a local static, it exists from its first use.
std::vector<GUiSlider*>& LiveSliders()
{
    static std::vector<GUiSlider*> s_Sliders;
    return s_Sliders;
}
} // namespace

int GUiSliderEventHandler::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    GUiSlider* pSlider = dynamic_cast<GUiSlider*>(pView);
    if (!pSlider)
        return GUiViewEventHandler::OnEvent(pView, e);
    GUiTouch* pIcon = pSlider->Icon();
    if (pIcon && e.Sender() == pIcon)
    {
        if (e.EventID() == GUIEVENT_TOUCH_DOWN)
        {
            m_lLastValue = pSlider->CurValue();
            pSlider->OnIconDown(e);
            return 1;
        }
        if (e.EventID() == GUIEVENT_TOUCH_UP)
        {
            pSlider->OnIconUp(e);
            return 1;
        }
    }
    // Drags are taken from whichever sender; OnIconDrag moves nothing unless a press on the icon
    // started a drag.
    if (e.EventID() == GUIEVENT_L_MOUSE_DRAG)
    {
        GUiSystem::PostEvent(GUiEvent(GUIEVENT_SLIDER_CHANGED, 0, 0, 0, 0, pSlider, pSlider->Parent()));
        // Read before OnIconDrag, so it keeps the value from before this step.
        m_lLastValue = pSlider->CurValue();
        pSlider->OnIconDrag(e);
        return 1;
    }
    return GUiViewEventHandler::OnEvent(pView, e);
}

// One handler serves the plain sliders, so its m_lLastValue belongs to whichever of them had the
// latest press or drag.
GUiSliderEventHandler& GUiSliderEventHandler::Shared()
{
    static GUiSliderEventHandler s_Handler;
    return s_Handler;
}

GUiSlider::GUiSlider(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiControl(iX, iY, iWidth, iHeight, pParent)
{
    EventHandler(&GUiSliderEventHandler::Shared());
    LiveSliders().push_back(this);
}

GUiSlider::~GUiSlider()
{
    std::vector<GUiSlider*>& sliders = LiveSliders();
    sliders.erase(std::remove(sliders.begin(), sliders.end(), this), sliders.end());
}

void GUiSlider::ForgetTouch(const GUiTouch* pTouch)
{
    for (GUiSlider* pSlider : LiveSliders())
        pSlider->_ForgetTouch(pTouch);
}

void GUiSlider::_ForgetTouch(const GUiTouch* pTouch)
{
    if (m_pIcon == pTouch)
        m_pIcon = nullptr;
}

BOOL GUiSlider::Create()
{
    // The base goes first, because _PlaceIcon does nothing until the slider is created.
    const BOOL b = GUiControl::Create();
    _PlaceIcon();
    return b;
}

int GUiSlider::OnMouseOut(const GUiEvent& e)
{
    // Leaving the slider ends the drag; further drag events move nothing until the icon is pressed
    // again.
    m_bDragging = FALSE;
    return GUiControl::OnMouseOut(e);
}

// Does not delete the icon it replaces; GUiScrollBar::Icon does that for icons the bar owns. An
// icon set before the slider is created is not created here.
void GUiSlider::Icon(GUiTouch* pIcon)
{
    m_pIcon = pIcon;
    if (m_pIcon && IsCreated() && !m_pIcon->IsCreated())
        m_pIcon->Create();
    if (m_pIcon && m_pIcon->IsCreated())
        m_pIcon->SetHotSpot(0, Height(), 8);
    _PlaceIcon();
}

void GUiSlider::IconRange(const GUiPoint& start, const GUiPoint& end)
{
    m_RangeStart = start;
    m_RangeEnd = end;
    _PlaceIcon();
}

void GUiSlider::MinValue(int32_t l)
{
    m_lMin = l;
    _PlaceIcon();
}

void GUiSlider::MaxValue(int32_t l)
{
    m_lMax = l;
    _PlaceIcon();
}

// Stores the value unclamped, so one outside the limits puts the icon outside its range.
void GUiSlider::CurValue(int32_t l)
{
    m_lCur = l;
    _PlaceIcon();
}

void GUiSlider::_PlaceIcon()
{
    if (!IsCreated() || !m_pIcon)
        return;
    // Equal limits would divide by zero, so the span becomes 1.
    const int32_t lSpan = m_lMax != m_lMin ? m_lMax - m_lMin : 1;
    // Interpolates in 64 bits, as the product may exceed 32. With range 10 to 110, limits 0 to 50
    // and value 20, x is 100 * 20 / 50 + 10 = 50 plus the icon offset.
    const int64_t x = static_cast<int64_t>(m_RangeEnd.X() - m_RangeStart.X()) * (m_lCur - m_lMin) / lSpan +
                      m_RangeStart.X() + m_iIconXOffset;
    const int64_t y = static_cast<int64_t>(m_RangeEnd.Y() - m_RangeStart.Y()) * (m_lCur - m_lMin) / lSpan +
                      m_RangeStart.Y() + m_iIconYOffset;
    m_pIcon->MoveTo(static_cast<int>(x), static_cast<int>(y));
}

// Inverse of _PlaceIcon, read along the longer axis; squaring ignores direction, and a tie goes to
// Y. A range without length gives the minimum. Division truncates, so values may not survive the
// round trip: with 0 to 300 over 100 pixels starting at 0, value 7 is placed at 2 and read back as
// 6.
void GUiSlider::_ValueFromIcon()
{
    if (!m_pIcon)
        return;
    const int iX = m_pIcon->LX() - m_iIconXOffset, iY = m_pIcon->LY() - m_iIconYOffset;
    const int64_t dx = m_RangeEnd.X() - m_RangeStart.X(), dy = m_RangeEnd.Y() - m_RangeStart.Y();
    if (dy * dy < dx * dx && dx != 0)
        m_lCur = static_cast<int32_t>((iX - m_RangeStart.X()) * static_cast<int64_t>(m_lMax - m_lMin) / dx +
                                      m_lMin);
    else if (dy != 0)
        m_lCur = static_cast<int32_t>((iY - m_RangeStart.Y()) * static_cast<int64_t>(m_lMax - m_lMin) / dy +
                                      m_lMin);
    else
        m_lCur = m_lMin;
}

void GUiSlider::OnIconDown(const GUiEvent& e)
{
    m_DragPoint = GUiPoint(e.Argu0(), e.Argu1());
    m_bDragging = TRUE;
    _ValueFromIcon();
}

void GUiSlider::OnIconUp(const GUiEvent& /*e*/)
{
    m_bDragging = FALSE;
    _ValueFromIcon();
}

void GUiSlider::OnIconDrag(const GUiEvent& e)
{
    if (!m_bDragging || !m_pIcon)
        return;
    const GUiPoint event(e.Argu0(), e.Argu1());
    // Moves by the distance since the previous event, not since the press, and works without the
    // icon offset, as the range does.
    GUiPoint p =
        GUiPoint(m_pIcon->LX() - m_iIconXOffset, m_pIcon->LY() - m_iIconYOffset) + (event - m_DragPoint);
    // The limits assume that the range start does not exceed its end on either axis.
    p.SetX(std::max(std::min(p.X(), m_RangeEnd.X()), m_RangeStart.X()));
    p.SetY(std::max(std::min(p.Y(), m_RangeEnd.Y()), m_RangeStart.Y()));
    m_pIcon->MoveTo(p.X() + m_iIconXOffset, p.Y() + m_iIconYOffset);
    // Updated even when the icon was held at a limit, so the icon follows as soon as the pointer
    // turns back: 30 pixels past the end and then 5 back moves it 5 pixels off the end.
    m_DragPoint = event;
    _ValueFromIcon();
}

GUiScrollBar::GUiScrollBar(int iX, int iY, int iWidth, int iHeight, BOOL bVertical, BOOL bReversed,
                           GUiView* pParent, int32_t lMin, int32_t lMax)
    : GUiSlider(iX, iY, iWidth, iHeight, pParent), m_bVertical(bVertical), m_bReversed(bReversed)
{
    // Replaces the shared handler set by the GUiSlider constructor, so events reach
    // GUiScrollBar::OnEvent first.
    GUiObject::EventHandler(static_cast<GUiSliderEventHandler*>(this));
    GUiTouch* pIcon = bVertical
                          ? new GUiTouch(0, 0, iWidth, iWidth, this, "I", GUiText::ALIGN_CENTER)
                          : new GUiTouch(0, 0, iHeight, iHeight, this, GUtString(), GUiText::ALIGN_CENTER);
    GUiSlider::Icon(pIcon);
    IconRange(GUiPoint(0, 0), bVertical ? GUiPoint(0, iHeight) : GUiPoint(iWidth, 0));
    // The order matters: MaxValue may fall back on the minimum, and CurValue needs the maximum
    // when the bar is reversed.
    MinValue(lMin);
    MaxValue(lMax);
    CurValue(lMin);
}

GUiScrollBar::~GUiScrollBar()
{
    if (m_bOwnsIcon)
        delete m_pIcon;
    m_pIcon = nullptr;
    if (m_bOwnsButtons)
    {
        delete m_pDecrease;
        delete m_pIncrease;
    }
    m_pDecrease = m_pIncrease = nullptr;
}

BOOL GUiScrollBar::Create()
{
    return GUiSlider::Create();
}

// Extends the slider's version to the two buttons, so that a forgotten touch is not used or
// deleted through them later.
void GUiScrollBar::_ForgetTouch(const GUiTouch* pTouch)
{
    GUiSlider::_ForgetTouch(pTouch);
    if (m_pDecrease == pTouch)
        m_pDecrease = nullptr;
    if (m_pIncrease == pTouch)
        m_pIncrease = nullptr;
}

// Deletes the previous icon if the bar owned it, and leaves the new one to the caller. The travel
// range is not recomputed here; ButtonIcons does that.
void GUiScrollBar::Icon(GUiTouch* pIcon)
{
    if (m_bOwnsIcon && m_pIcon != pIcon)
        delete m_pIcon;
    m_pIcon = nullptr;
    m_bOwnsIcon = FALSE;
    GUiSlider::Icon(pIcon);
    if (pIcon)
        pIcon->SetLayer(GetLayer() + 1);
}

void GUiScrollBar::BarImage(int iWidth, int iHeight, const GUtString& sImage, int iIndex, BOOL bFlag,
                            const GUiColor& colorKey)
{
    GUiTouch* p = new GUiTouch(0, 0, iWidth, iHeight, this, GUtString(), GUiText::ALIGN_CENTER);
    p->SetRenderLayer(GetRenderLayer());
    p->SetImage(sImage, iIndex, bFlag);
    p->SetImageColorKey(colorKey, TRUE);
    Icon(p);
    // Set after Icon, which clears the flag.
    m_bOwnsIcon = TRUE;
}

void GUiScrollBar::ButtonImage(int iWidth1, int iHeight1, const GUtString& sImage1, int iIndex1, BOOL bFlag1,
                               int iWidth2, int iHeight2, const GUtString& sImage2, int iIndex2, BOOL bFlag2,
                               const GUiColor& colorKey)
{
    GUiTouch* pDecrease = new GUiTouch(0, 0, iWidth1, iHeight1, this, GUtString(), GUiText::ALIGN_CENTER);
    GUiTouch* pIncrease = m_bVertical ? new GUiTouch(0, Height() - iHeight2, iWidth2, iHeight2, this,
                                                     GUtString(), GUiText::ALIGN_CENTER)
                                      : new GUiTouch(Width() - iWidth2, 0, iWidth2, iHeight2, this,
                                                     GUtString(), GUiText::ALIGN_CENTER);
    for (auto [p, pImage, iIndex, bFlag] :
         {std::tuple{pDecrease, &sImage1, iIndex1, bFlag1}, std::tuple{pIncrease, &sImage2, iIndex2, bFlag2}})
    {
        p->SetRenderLayer(GetRenderLayer());
        p->SetImage(*pImage, iIndex, bFlag);
        p->SetImageColorKey(colorKey, TRUE);
    }
    // ButtonIcons clears the ownership flag, so it is set again afterwards.
    ButtonIcons(pDecrease, pIncrease);
    m_bOwnsButtons = TRUE;
}

void GUiScrollBar::ButtonIcons(GUiTouch* pDecrease, GUiTouch* pIncrease)
{
    // Old buttons are deleted only if the bar owned them and they are not being passed in again.
    if (m_bOwnsButtons)
    {
        if (m_pDecrease != pDecrease)
            delete m_pDecrease;
        if (m_pIncrease != pIncrease)
            delete m_pIncrease;
    }
    m_bOwnsButtons = FALSE;
    m_pDecrease = pDecrease;
    m_pIncrease = pIncrease;
    for (GUiTouch* p : {pDecrease, pIncrease})
    {
        if (!p)
            continue;
        p->SetLayer(GetLayer() + 1);
        p->SetImageSequence(0, 0, 0, 0);
        p->SetImageSequence(2, 0, 0, 0);
        p->SetImageSequence(3, 0, 1, 0);
    }
    // Missing parts count as 0. The range leaves one pixel free beside each button: in a vertical
    // bar 200 high with buttons of 16 and an icon of 20 it runs from 17 to 163, where the icon
    // ends at 183 and the button starts at 184.
    const int iDecW = pDecrease ? pDecrease->Width() : 0, iDecH = pDecrease ? pDecrease->Height() : 0;
    const int iIncW = pIncrease ? pIncrease->Width() : 0, iIncH = pIncrease ? pIncrease->Height() : 0;
    const int iIconW = m_pIcon ? m_pIcon->Width() : 0, iIconH = m_pIcon ? m_pIcon->Height() : 0;
    if (m_bVertical)
        IconRange(GUiPoint(0, iDecH + 1), GUiPoint(0, Height() - iIncH - iIconH - 1));
    else
        IconRange(GUiPoint(iDecW + 1, 0), GUiPoint(Width() - iIncW - iIconW - 1, 0));
}

void GUiScrollBar::MaxValue(int32_t l)
{
    // A maximum of 0 becomes the minimum plus 1, so a bar with minimum 0 gets 1.
    if (l == 0)
        l = m_lMin + 1;
    const int32_t lOld = m_lMax;
    GUiSlider::MaxValue(l);
    // Shifts the stored value with the maximum so that the reported one stays. With maximum 10 and
    // 7 stored the bar reports 3; a maximum of 15 makes it 12 stored and still 3.
    if (m_bReversed)
        GUiSlider::CurValue(m_lCur + (l - lOld));
}

// A reversed bar stores the value mirrored at the maximum, so the icon runs the other way: 30 of
// 100 is stored as 70. The getter mirrors it back.
void GUiScrollBar::CurValue(int32_t l)
{
    GUiSlider::CurValue(m_bReversed ? m_lMax - l : l);
}

int32_t GUiScrollBar::CurValue() const
{
    return m_bReversed ? m_lMax - m_lCur : m_lCur;
}

void GUiScrollBar::_ChangeValue(int32_t lNew)
{
    // std::clamp needs its bounds in order, hence the min and max for limits given the wrong way
    // round.
    lNew = std::clamp(lNew, std::min(m_lMin, m_lMax), std::max(m_lMin, m_lMax));
    // A press at the limit changes nothing and posts no event.
    if (lNew == CurValue())
        return;
    // Set before posting, so that a receiver reads the new value.
    CurValue(lNew);
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_SLIDER_CHANGED, 0, 0, 0, 0, this, m_pParent));
}

int GUiScrollBar::OnEvent(GUiObject* pView, const GUiEvent& e)
{
    const int32_t lValue = CurValue();
    // Keeps buttons and paging tied to the icon's direction. Reversed with maximum 100, value 30
    // and step 10, the increase button gives 20, stored as 80 instead of 70, and the icon still
    // moves towards the end.
    const int iTowardsEnd = m_bReversed ? -1 : 1;
    if (e.EventID() == GUIEVENT_TOUCH_DOWN && e.Sender() && e.Sender() == m_pDecrease)
        _ChangeValue(lValue - iTowardsEnd * m_iStep);
    else if (e.EventID() == GUIEVENT_TOUCH_DOWN && e.Sender() && e.Sender() == m_pIncrease)
        _ChangeValue(lValue + iTowardsEnd * m_iStep);
    else if (e.EventID() == GUIEVENT_L_MOUSE_DOWN && m_pIcon)
    {
        // The event's coordinates are compared with global positions. A press on the icon or
        // exactly on an edge leaves iSide at 0 and does not page.
        const GUiPoint bar = GPosition(), icon = m_pIcon->GPosition();
        const int x = e.Argu0(), y = e.Argu1();
        int iSide = 0; // -1 before the icon, 1 after it
        if (m_bVertical && x > bar.X() && x < bar.X() + Width())
        {
            if (y > bar.Y() && y < icon.Y())
                iSide = -1;
            else if (y > icon.Y() + m_pIcon->Height() && y < bar.Y() + Height())
                iSide = 1;
        }
        else if (!m_bVertical && y > bar.Y() && y < bar.Y() + Height())
        {
            if (x > bar.X() && x < icon.X())
                iSide = -1;
            else if (x > icon.X() + m_pIcon->Width() && x < bar.X() + Width())
                iSide = 1;
        }
        if (iSide)
            _ChangeValue(lValue + iSide * iTowardsEnd * m_iPageStep);
    }
    // Passed on in every case, since the slider handler starts and follows the icon's drags.
    return GUiSliderEventHandler::OnEvent(pView, e);
}
