#pragma once
// What the friend list, the short message window and the advisor search build their widgets from.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

#include <new>

#define FRIENDUI_NEW(expr) GUtCheckNewPtr(new (std::nothrow) expr, #expr, "Brookfen/TCtUiFriendList", __LINE__)

namespace FriendUi
{
inline const GUiColor kColorKey(255, 0, 255);

inline GUiFont Font(const GUiColor& color, const GUiColor& highlight)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, highlight, FALSE, FALSE);
}

// A keyed touch; frames by touch state, idle 0, under the mouse 1, pressed 2.
inline GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    GUiTouch* p = FRIENDUI_NEW(GUiTouch(x, y, w, h, pParent));
    if (!p)
        return p;
    p->SetImage(GUtString(pImage));
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(4, 0, 2, 0);
    p->SetLayerOffset(iLayer);
    return p;
}

// A text on the key colour, so only its letters show.
inline GUiText* Label(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                      const GUiFont& font, int iLayer)
{
    GUiText* p = FRIENDUI_NEW(GUiText(x, y, w, h, pParent, s, iAlign));
    if (!p)
        return p;
    p->Font(font);
    p->BackgroundColor(kColorKey);
    p->BGFocusColor(kColorKey);
    p->SetImageColorKey(kColorKey, TRUE);
    p->SetLayerOffset(iLayer);
    return p;
}

inline TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

inline TCtPlayerSystem* Players()
{
    TCtGameStage* pStage = Stage();
    return pStage ? pStage->GetPlayerSystem() : nullptr;
}

inline void StageMessage(const GUtString& sText, int iType)
{
    if (TCtGameStage* pStage = Stage())
        pStage->AddMessage(sText, iType);
}

inline int OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

// A screen of the same UI system by its id.
inline TCtUiBase* Screen(const TCtUiBase& from, int iID)
{
    TCtUiSystem* pUi = from.GetUISystem();
    return pUi ? pUi->Get(iID) : nullptr;
}

// Hidden when shown, shown when hidden.
inline void Toggle(TCtUiBase* p)
{
    if (p)
        p->Visible(!p->IsVisible(), TRUE);
}
} // namespace FriendUi
