#pragma once
// The widgets the PK chooser and the PK ranking share: their fonts, keyed buttons and headings, line
// boards with the item scroll bar, and left-aligned columns padded with spaces.
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace PKUi
{
inline const GUiColor kColorKey(255, 0, 255);

inline GUiFont Font(const GUiColor& color)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, color, FALSE, FALSE);
}

// The window's own background picture, at 0.8 opacity.
inline GUiView* Background(GUiView* pParent, int iW, int iH, const char* pImage)
{
    auto* p = new GUiView(0, 0, iW, iH, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetImageOpaque(0.8f);
    p->SetLayerOffset(pParent->GetLayerOffset());
    p->Create();
    return p;
}

// Frames: idle 0, under the mouse 1, pressed 2.
inline GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage)
{
    auto* p = new GUiTouch(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    p->SetLayerOffset(pParent->GetLayerOffset() + 2);
    p->Create();
    return p;
}

inline GUiText* Heading(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                        const GUiFont& font)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(pParent->GetLayerOffset() + 4);
    p->Create();
    return p;
}

// A line board; with a scroll bar at (sx, sy, sw, sh) of its own, or sharing pShared's.
inline GUiMessageBoardEx* Board(GUiView* pParent, int x, int y, int w, int h, const GUiFont& font, int sx,
                                int sy, int sw, int sh, GUiMessageBoardEx* pShared = nullptr)
{
    auto* p = new GUiMessageBoardEx(x, y, w, h, 15, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pParent, &font);
    p->SetImageColorKey(kColorKey, TRUE);
    p->BackgroundColor(GUiColor(255, 0, 0));
    p->SetLayerOffset(pParent->GetLayerOffset() + 4);
    if (pShared)
        p->ScrollBar(pShared->ScrollBar());
    else
    {
        p->ScrollBar(sx, sy, sw, sh, TRUE, pParent);
        if (GUiScrollBar* pBar = p->ScrollBar())
        {
            pBar->BarImage(12, 20, "uiitsc01", 1, FALSE, kColorKey);
            pBar->ButtonImage(12, 16, "uifls01", 1, FALSE, 12, 16, "uifls02", 1, FALSE, kColorKey);
        }
    }
    return p;
}

// s followed by spaces up to iWidth bytes; a longer s stays whole.
inline GUtString Column(const GUtString& s, int iWidth)
{
    GUtString out(s);
    for (int i = out.Length(); i < iWidth; ++i)
        out += " ";
    return out;
}
} // namespace PKUi
