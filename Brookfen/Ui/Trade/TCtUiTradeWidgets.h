#pragma once
// What the money bank and the login bonus screen build alike: texts keyed out on purple at a layer, and
// keys whose four states show the rows given.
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
} // namespace TCtUiTrade
