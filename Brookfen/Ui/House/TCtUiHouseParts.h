#pragma once
// What the house edit-mode screens build alike: the usual and the held-down button looks, transparent
// texts at a layer, and the house system a screen talks to.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <new>

namespace TCtUiHouse
{
// Frame 0 idle, 1 lit or checked, 2 lit and checked.
inline void NormalLook(GUiView* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
}

inline void HeldDownLook(GUiView* p)
{
    for (int iState : {GUiObject_ST_IDLE, GUiObject_ST_IDLE_CHECK, GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN_CHECK})
        p->SetImageSequence(iState, 0, 2, 0.0f);
}

// Idle 0, lit 1, pressed 2: the arrows and buttons of the lists.
inline void PressLook(GUiView* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

// The standard face at 12 x 12, neither bold nor shadowed.
inline GUiFont Font(const GUiColor& colour, const GUiColor& highlight)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, colour, highlight, FALSE, FALSE);
}

// A text whose background is keyed out: the background colour is its colour key.
inline GUiText* Text(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                     const GUiFont& font, int iLayer, const GUiColor& background = GUiColor_Purple)
{
    auto* p = new GUiText(x, y, w, h, pParent, s, iAlign, font, FALSE);
    p->BackgroundColor(background);
    p->SetImageColorKey(background, TRUE);
    p->SetLayerOffset(iLayer);
    return p;
}

// A keyed image button at a layer; null when it could not be made.
inline GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    auto* p = new (std::nothrow) GUiTouch(x, y, w, h, pParent);
    if (p)
    {
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer);
    }
    return p;
}

template <class T> void DeleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

// The world takes no clicks for the reason while a screen is shown (bShow), and again once it is hidden.
inline void LockWorld(BOOL bShow, const char* pReason)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(bShow ? 0 : 1, GUtString(pReason), 1);
}

// The one the screen was given, else the stage's.
inline TCtHouseSystem* HouseSystem(TCtHouseSystem* pGiven)
{
    if (pGiven)
        return pGiven;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetHouseSystem() : nullptr;
}
} // namespace TCtUiHouse
