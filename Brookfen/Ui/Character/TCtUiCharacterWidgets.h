#pragma once
// Parts the skill window and the form change screen build alike: pictures, texts and keys keyed out on
// (255, 0, 255), each created on its parent at a layer offset; keys show the usual three frames.
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiView.h"

namespace CharacterUi
{
inline const GUiColor kColorKey(255, 0, 255);

// Idle frame 0, under the mouse 1, pressed 2.
inline void TouchFrames(GUiView* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

inline GUiView* KeyedView(int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

inline GUiText* KeyedText(int x, int y, int w, int h, GUiView* pParent, const GUtString& s, int iAlign,
                          const GUiFont& font, int iLayer)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

inline GUiTouch* KeyedTouch(int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer)
{
    auto* p = new GUiTouch(x, y, w, h, pParent);
    p->SetImage(pImage);
    p->BackgroundColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    TouchFrames(p);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}
} // namespace CharacterUi
