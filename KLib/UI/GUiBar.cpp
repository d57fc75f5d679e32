/*
 * Draws a gauge by cropping a foreground view, and a blinking block by switching its image opacity
 * on a timer. Each value or scale setter of the bar stores its input and calls _Update, which
 * turns Fill into a crop once the views exist. The indicator swaps in its own sprite in Create and
 * registers for ticks there, and OnTick then flips the opacity whenever the timer runs out.
 */
#include "KLib/UI/GUiBar.h"

#include "KLib/UI/GUiSystem.h"

#include <algorithm>

namespace
{
const float kBlinkSeconds = 0.6f;
} // namespace

// GUiBar --------------------------------------------------------------------------------------------------

GUiBar::GUiBar(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    m_pForeground = new GUiView(0, 0, iWidth, iHeight, this);
    m_pForeground->SetLayer(GetLayer() + 1);
}

// Builds a new foreground instead of copying the pointer, because each bar deletes its own in the
// destructor.
GUiBar::GUiBar(const GUiBar& o)
    : GUiView(o), m_lMinValue(o.m_lMinValue), m_lMaxValue(o.m_lMaxValue), m_lCurValue(o.m_lCurValue)
{
    m_pForeground = new GUiView(0, 0, o.Width(), Height(), this);
    m_pForeground->SetLayer(GetLayer() + 1);
}

GUiBar::~GUiBar()
{
    delete m_pForeground;
    m_pForeground = nullptr;
}

void GUiBar::SetFgImage(const GUtString& sName, int iParameter)
{
    m_pForeground->SetImage(sName, iParameter, FALSE);
}

void GUiBar::SetFgImageColorKey(const GUiColor& color, BOOL bOn)
{
    m_pForeground->SetImageColorKey(color, bOn);
}

void GUiBar::SetFgOpaque(float fOpacity)
{
    m_pForeground->SetImageOpaque(fOpacity);
}

void GUiBar::MinValue(int32_t l)
{
    m_lMinValue = l;
    _Update();
}

void GUiBar::MaxValue(int32_t l)
{
    m_lMaxValue = l;
    _Update();
}

void GUiBar::CurValue(int32_t l)
{
    m_lCurValue = l;
    _Update();
}

void GUiBar::Scale(float fX, float fY)
{
    GUiView::Scale(fX, fY);
    _Update();
}

// With min 0, max 200, current 50, width 104 and border 2, the inner width is 100 and the result
// is 50 x 100 / 200 + 2 = 27.
int32_t GUiBar::Fill() const
{
    if (m_lMaxValue == m_lMinValue)
        return 0;
    // Wide arithmetic: values from scripts may span the whole 32-bit range.
    const int64_t llSpan = static_cast<int64_t>(m_lMaxValue) - m_lMinValue;
    const int64_t llInner = static_cast<int64_t>(Width()) - 2 * static_cast<int64_t>(m_iBorderWidth);
    const int64_t llFill =
        (static_cast<int64_t>(m_lCurValue) - m_lMinValue) * llInner / llSpan + m_iBorderWidth;
    return static_cast<int32_t>(std::clamp<int64_t>(llFill, INT32_MIN, INT32_MAX));
}

void GUiBar::_Update()
{
    // Before creation the setters just store their values; there is nothing to crop yet.
    if (!IsCreated())
        return;
    if (!m_pForeground || !m_pForeground->IsCreated())
        return;
    const BOOL bScaled = m_fScaleX != 1.0f || m_fScaleY != 1.0f;
    // A scaled bar crops by its unscaled height, as Height() would already include the scale.
    const int iHeight = bScaled ? m_UnscaledRect.Height() : Height();
    // A value outside min..max crops to nothing or to the whole foreground, never beyond.
    const int32_t lFill = std::clamp<int32_t>(Fill(), 0, m_pForeground->Width());
    m_pForeground->SetCrop(0, 0, lFill, iHeight);
}

// GUiIndicator --------------------------------------------------------------------------------------------

GUiIndicator::GUiIndicator(int iX, int iY, int iWidth, int iHeight, GUiView* pParent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    m_AnimationTimer.SetInterval(kBlinkSeconds);
    m_BackgroundColor = GUiColor(255, 255, 255);
    m_bVisible = TRUE;
    if (pParent)
        SetLayer(pParent->GetLayer() + 1);
}

BOOL GUiIndicator::Create()
{
    if (!GUiView::Create())
        return FALSE;
    // The sprite held after the base Create is replaced by one made under the parent's, and both
    // IDs must name the new one before the calls below use them.
    GUiSystem::DeleteSprite(m_uResID, m_iRenderLayer);
    m_uObjectID = GUiSystem::CreateSprite(m_pParent ? m_pParent->ResID() : 0, m_iRenderLayer);
    m_uResID = m_uObjectID;
    SetSize(Width(), Height());
    Load(nullptr, 1, Width(), Height(), 0);
    SetPosition(LX(), LY());
    SetVisible(IsVisible());
    Clear(0, static_cast<uint8_t>(m_BackgroundColor.R()), static_cast<uint8_t>(m_BackgroundColor.G()),
          static_cast<uint8_t>(m_BackgroundColor.B()));
    SetHotSpot(0, 0, m_iViewLayer);
    // Create can run again; the flag keeps the tick event from being registered twice.
    if (!m_bRegistered)
    {
        GUiView::RegisterTickEvent();
        m_bRegistered = TRUE;
    }
    return TRUE;
}

int GUiIndicator::OnTick(int /*iTicks*/)
{
    if (!IsEnable() || !m_AnimationTimer.IsTimeUp())
        return 0;
    // Each phase lasts kBlinkSeconds, so a full shown and hidden cycle takes about 1.2 seconds.
    SetImageOpaque(GetImageOpaque() != 0.0f ? 0.0f : GetMaxImageOpaque());
    m_AnimationTimer.Reset();
    return 0;
}

void GUiIndicator::Color(const GUiColor& c)
{
    m_BackgroundColor = c;
    // Without a sprite the colour is just stored, and Create paints it later.
    if (m_uObjectID)
        Clear(0, static_cast<uint8_t>(c.R()), static_cast<uint8_t>(c.G()), static_cast<uint8_t>(c.B()));
}

void GUiIndicator::ResetBlink()
{
    m_AnimationTimer.Reset();
    // A restarted phase begins shown.
    if (IsEnable())
        SetImageOpaque(GetMaxImageOpaque());
    // Visibility follows the enabled state, so callers set Enable before calling this.
    Visible(IsEnable(), FALSE);
}
