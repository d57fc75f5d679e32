#pragma once
// The frame the small house dialogs share: a face and an overlay image over the whole window, a title, the
// close button at the top right and two image buttons at the bottom right, OK ("Update") and Cancel.
#include "KLib/Utility/GUtString.h"

class GUiText;
class GUiTouch;
class GUiView;
class TCtUiBase;

struct TCtUiHouseDialogFrame
{
    // Images sBase + "00" (the face, at 0.8) and sBase + "90" over it. Null slots for what could not be
    // made; the window's Create is left to the caller.
    void Make(TCtUiBase* pWindow, const char* pBase, const GUtString& sTitle);
    // Removes the buttons' tips and deletes every control.
    void Destroy(TCtUiBase* pWindow);
    BOOL IsMade() const { return pFace != nullptr; }

    GUiView* pFace = nullptr;
    GUiView* pOverlay = nullptr;
    GUiText* pTitle = nullptr;
    GUiTouch* pClose = nullptr;
    GUiTouch* pOK = nullptr;
    GUiTouch* pCancel = nullptr;
};
