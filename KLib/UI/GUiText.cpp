/*
 * Draws a line of text onto a sprite of its own and draws it again when the text, font, mask or
 * highlight changes. Create swaps the view's sprite for a fresh one, attaches the children to it
 * and ends in Redraw. Redraw cuts the display string to the width inside the borders, places it
 * and records what it showed. It reads everything from the members, so the setters store their
 * value before calling it.
 */
#include "KLib/UI/GUiText.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kWarnTitle[] = "GUiText::Create() warning !!";
const char kOtherScene[] = "Child GUiViews can't parent to another Scene2D's GUiView !!";

// Bytes [iStart, iStart + iCount) of s, cut to what s holds.
GUtString Bytes(const GUtString& s, int iStart, int iCount)
{
    // A negative start moves to 0 without shortening the count: Bytes(s, -2, 5) asks for the first
    // five bytes.
    if (iStart < 0)
        iStart = 0;
    if (iStart >= s.Length() || iCount <= 0)
        return GUtString();
    // With ten bytes, a start of 8 and a count of 5, two bytes remain. Subtracting instead of
    // adding keeps a huge count from overflowing.
    if (iCount > s.Length() - iStart)
        iCount = s.Length() - iStart;
    GUtString r;
    r.Assign(s.c_str() + iStart, iCount);
    return r;
}
} // namespace

GUiText::GUiText(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                 int iAlign)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    _Init(sText, iAlign);
    m_BackgroundColor = GUiColor(0, 0, 128);
}

GUiText::GUiText(int iX, int iY, int iWidth, int iHeight, GUiView* pParent, const GUtString& sText,
                 int iAlign, const GUiFont& font, BOOL bTransparent)
    : GUiView(iX, iY, iWidth, iHeight, pParent)
{
    _Init(sText, iAlign);
    if (bTransparent)
    {
        m_BackgroundColor = GUiColor_WholeBlack;
        SetImageColorKey(GUiColor_WholeBlack, TRUE);
    }
    else
        m_BackgroundColor = GUiColor(0, 0, 128);
    // Comes last because Font redraws at once and reads the text, alignment and background set
    // above. Inside a constructor the call reaches GUiText's own version even if a derived class
    // overrides it.
    Font(font);
}

void GUiText::_Init(const GUtString& sText, int iAlign)
{
    m_sText = sText;
    m_iAlign = iAlign;
    // A text view takes no mouse input.
    Enable(FALSE, FALSE);
    Movable(FALSE);
    GUiView::Layer(LAYER_TEXT);
}

GUiText::GUiText(const GUiText& o)
    : GUiView(o), m_sText(o.m_sText), m_iAlign(o.m_iAlign), m_bMask(o.m_bMask),
      m_iFirstShown(o.m_iFirstShown), m_iShownCount(o.m_iShownCount), m_DrawnBound(o.m_DrawnBound),
      m_bHighLight(o.m_bHighLight), m_TextEndPoint(o.m_TextEndPoint)
{
    m_bEnable = o.m_bEnable;
    m_bMovable = o.m_bMovable;
    m_iLayerOffset = o.m_iLayerOffset;
}

BOOL GUiText::Create()
{
    if (!GUiView::Create())
        return FALSE;
    GUiSystem::DeleteSprite(m_uResID, m_iRenderLayer);
    SPRITEid uParentSprite = m_pParent ? m_pParent->ResID() : 0;
    m_uObjectID = GUiSystem::CreateSprite(uParentSprite, m_iRenderLayer);
    Load(nullptr, 1, Width(), Height(), m_bImageInVideo);
    SetSize(Width(), Height());
    SetClip(0, 0, 0);
    SetPosition(LX(), LY());
    SetVisible(IsVisible());
    SetColorKey(static_cast<uint8_t>(m_ColorKey.R()), static_cast<uint8_t>(m_ColorKey.G()),
                static_cast<uint8_t>(m_ColorKey.B()), m_bColorKey);
    GUiView::SetOpaque(m_fImageOpaque);
    SetHotSpot(0, 0, m_iViewLayer);
    // From here ResID() reports the new sprite, which the loop below needs as the parent of the
    // children's sprites.
    m_uResID = m_uObjectID;

    for (GUiObject* pObject : Children())
    {
        if ((pObject->ClassID() & GUI_CLASS_FAMILY_MASK) != GUI_CLASS_VIEW_FAMILY)
            continue;
        GUiView* pChild = dynamic_cast<GUiView*>(pObject);
        if (!pChild || !pChild->ResID())
            continue;
        if (m_uResID)
        {
            SCENE2Did uOwn = GetHost();
            SCENE2Did uChild = pChild->GetHost();
            if (uOwn != uChild)
            {
                if (!uOwn)
                    // Nothing to move the child into: it stays in its scene and is still parented.
                    debug_out.DisplayMsg(1, 2, kWarnTitle, "%s", "Scene2D host is null");
                else if (pChild->NumChildren() > 0)
                    debug_out.DisplayMsg(1, 2, kWarnTitle, "%s", kOtherScene);
                else
                {
                    // Scene and render layer change together, since Create deletes a sprite by its
                    // id and layer.
                    pChild->ChangeScene(uOwn);
                    pChild->SetRenderLayer(m_iRenderLayer);
                }
            }
        }
        pChild->SetParent(m_uResID);
    }
    Redraw();
    return TRUE;
}

GUtString GUiText::DisplayString() const
{
    if (m_bMask)
    {
        // A two-byte character becomes two stars, so a position in the masked string is also a
        // position in m_sText.
        GUtString s;
        for (int i = 0; i < m_sText.Length(); ++i)
            s += '*';
        return s;
    }
    if (GUiSystem::ConverterType() != 0)
    {
        GUtString s;
        GUiSystem::ConvertTo(m_sText, s);
        return s;
    }
    return m_sText;
}

void GUiText::Redraw()
{
    if (Width() < 1 || Height() < 1)
        return;
    const GUiColor& text = m_bHighLight ? m_Font.HighLightColor() : m_Font.Color();
    const GUiColor& back = IsOnFocus() ? m_BGFocusColor : m_BackgroundColor;
    GUtString sDisplay = DisplayString();
    Clear(0, static_cast<uint8_t>(back.R()), static_cast<uint8_t>(back.G()), static_cast<uint8_t>(back.B()));
    // Must precede the measuring below, which uses the system's current font; another view may
    // have set a different one.
    GUiSystem::Font(m_Font, TRUE);

    const int iAvailable = Width() - 2 * m_iBorderWidth;
    int iAlign = m_iAlign;
    GUtString sDrawn;
    int iDrawnWidth = GUiSystem::StringWidth(sDisplay);
    if (iDrawnWidth > iAvailable)
    {
        // A first shown byte past the end (the text got shorter) shows nothing rather than reading on.
        if (m_iFirstShown < 0 || m_iFirstShown > sDisplay.Length())
            m_iFirstShown = 0;
        GUtString sRest = Bytes(sDisplay, m_iFirstShown, sDisplay.Length() - m_iFirstShown);
        int n = GUiSystem::CountCharWithinPixel(sRest, iAvailable);
        sDrawn = Bytes(sRest, 0, n);
        // Only the local value changes, so m_iAlign applies again once the text fits.
        iAlign = ALIGN_LEFT;
        iDrawnWidth = GUiSystem::StringWidth(sDrawn);
        m_iShownCount = sDrawn.Length();
    }
    else
    {
        sDrawn = sDisplay;
        m_iFirstShown = 0;
        m_iShownCount = sDisplay.Length();
    }
    if (m_iFirstShown > 0 && GUiSystem::IsChinese(sDisplay, m_iFirstShown))
    {
        // Never start on the second byte of a character.
        ++m_iFirstShown;
        sDrawn = Bytes(sDrawn, 1, sDrawn.Length() - 1);
    }

    int iX = m_iBorderWidth;
    // For a width of 100, a border of 2 and 40 pixels of text, centring gives x = (96 - 40) / 2 +
    // 2 = 30 and right alignment gives 100 - 2 - 40 = 58.
    if (iAlign == ALIGN_CENTER)
        iX = ((Width() - 2 * m_iBorderWidth - iDrawnWidth) >> 1) + m_iBorderWidth;
    else if (iAlign == ALIGN_RIGHT)
        iX = Width() - m_iBorderWidth - iDrawnWidth;
    const int iY = m_Font.H() + m_iBorderHeight;
    // The canvas is already cleared, so an empty line only needs its end point, where a caret can
    // stand.
    if (m_sText.IsEmpty())
    {
        m_TextEndPoint = GUiPoint(iX, iY);
        return;
    }
    const char* pFace = m_Font.Name().c_str();
    auto Draw = [&](int x, int y, const GUiColor& c)
    {
        DrawText(0, x, y, sDrawn.c_str(), static_cast<uint8_t>(c.R()), static_cast<uint8_t>(c.G()),
                 static_cast<uint8_t>(c.B()), pFace, m_Font.W(), m_Font.H());
    };
    if (m_Font.Shadow())
    {
        // Not pure black, which a transparent view keys out.
        const GUiColor shadow(16, 16, 16);
        Draw(iX + 1, iY, shadow);
        Draw(iX, iY + 1, shadow);
    }
    if (m_Font.Bold())
    {
        // Bold comes from extra copies one pixel to the left and one pixel up, under the final
        // one.
        Draw(iX - 1, iY, text);
        Draw(iX, iY - 1, text);
    }
    Draw(iX, iY, text);
    m_DrawnBound.MoveTo(iX, iY);
    m_DrawnBound.Width(iDrawnWidth);
    m_DrawnBound.Height(m_Font.H());
    m_TextEndPoint = GUiPoint(iX + iDrawnWidth, iY);
}

void GUiText::Font(const GUiFont& font)
{
    GUiView::Font(font);
    Redraw();
}

void GUiText::Text(const GUtString& sText)
{
    m_sText = sText;
    // Before Create only the string is kept; Create draws it at its end.
    if (!IsCreated())
        return;
    m_iFirstShown = 0;
    Redraw();
}

void GUiText::AppendText(const GUtString& sText)
{
    // The first shown byte is left alone, so a scrolled line keeps its place, whereas Text() goes
    // back to the start.
    m_sText += sText;
    if (IsCreated())
        Redraw();
}

void GUiText::EnableMask(BOOL bMask)
{
    // Compares truth values, as a BOOL may hold any nonzero number: going from 1 to 2 causes no
    // redraw.
    if ((bMask != 0) == (m_bMask != 0))
        return;
    m_bMask = bMask;
    Redraw();
}

void GUiText::HighLight(int iOn, BOOL bRedraw)
{
    m_bHighLight = iOn;
    if (bRedraw && IsCreated())
        Redraw();
}
