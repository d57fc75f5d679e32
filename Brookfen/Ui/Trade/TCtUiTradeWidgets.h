#pragma once
// What the trade screens build alike: texts and pictures keyed out on purple at a layer, and keys whose
// four states show the rows given.
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

namespace TCtUiTrade
{
inline void Rows(GUiTouch* p, int iIdle, int iMouseIn, int iIdleCheck, int iMouseInCheck)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iIdle, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iMouseIn, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, iIdleCheck, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iMouseInCheck, 0.0f);
}

inline GUiText* Text(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, const GUiFont& font,
                     int iAlign, int iLayer, BOOL bVisible)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Visible(bVisible, TRUE);
    p->Create();
    return p;
}
// Rows of the idle, mouse-in, mouse-in-checked and pressed states.
inline void PressRows(GUiTouch* p, int iIdle, int iMouseIn, int iMouseInCheck, int iDown)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iIdle, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iMouseIn, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iMouseInCheck, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, iDown, 0.0f);
}

// A text the window's creation creates, at the layer offset given.
inline GUiText* Label(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                      const GUiFont& font, int iOffset)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(GUiColor_Purple);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}

// A picture (none for an empty name) the window's creation creates.
inline GUiView* Picture(GUiView* pParent, int x, int y, int w, int h, const GUtString& sImage, int iOffset)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    if (!sImage.IsEmpty())
        p->SetImage(sImage);
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}

// A key with one image, its state rows given.
inline GUiTouch* Key(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iOffset)
{
    auto* p = new GUiTouch(x, y, w, h, pParent, GUtString(""), GUiText::ALIGN_CENTER);
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(GUiColor_Purple, TRUE);
    p->SetLayerOffset(iOffset);
    return p;
}
} // namespace TCtUiTrade
