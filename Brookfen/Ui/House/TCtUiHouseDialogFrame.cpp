/*
 * Builds and tears down the common controls of a house dialog on a window that the caller owns.
 * Make derives positions from the window's size and layers from its layer offset, then stores the
 * controls in the struct's public fields, where the dialog can compare them with clicked children.
 * Destroy needs the same window, because the tips were registered there.
 */
#include "Brookfen/Ui/House/TCtUiHouseDialogFrame.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseDialogFrame";

// The view covers the whole window, with purple as its transparent colour. A null result is passed
// on and ends up in the frame's slot.
GUiView* Image(TCtUiBase* pWindow, const GUtString& sImage, int iLayer)
{
    auto* p = GUtCheckNewPtr(new GUiView(0, 0, pWindow->Width(), pWindow->Height(), pWindow),
                             "GUiView(0, 0, width, height, this)", kSourcePath, __LINE__);
    if (p)
    {
        p->SetImage(sImage);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer);
    }
    return p;
}
} // namespace

void TCtUiHouseDialogFrame::Make(TCtUiBase* pWindow, const char* pBase, const GUtString& sTitle)
{
    const int iWidth = pWindow->Width();
    const int iHeight = pWindow->Height();
    const int iLayer = pWindow->GetLayerOffset();
    pFace = Image(pWindow, GUtString(pBase) + GUtString("00"), iLayer + 1);
    if (pFace)
        pFace->SetOpaque(0.8f);
    pOverlay = Image(pWindow, GUtString(pBase) + GUtString("90"), iLayer + 2);
    pTitle = GUtCheckNewPtr(TCtUiHouse::Text(pWindow, 20, 3, iWidth, 16, sTitle, GUiText::ALIGN_LEFT,
                                             TCtUiHouse::Font(GUiColor_Black, GUiColor_White), iLayer + 4),
                            "GUiText(20, 3, width, 16, this)", kSourcePath, __LINE__);
    // For a window 262 wide, x is 229, so the 16 wide button ends 17 short of the right edge.
    pClose = TCtUiHouse::Button(pWindow, iWidth - 25 - 8, 2, 16, 16, "uicmcl00", iLayer + 2);
    if (pClose)
    {
        // Frame 0 is the resting look and 1 the hover look; the checked hover and the pressed
        // state share frame 2.
        pClose->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        pClose->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        pClose->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
        pClose->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
    }
    // The buttons end 3 above the bottom edge and 12 before the right one. In a window of 314 by
    // 138, y is 121, OK starts at 214 and Cancel at 258, directly beside it.
    const int iY = iHeight - 3 - 14;
    pOK = TCtUiHouse::Button(pWindow, iWidth - 12 - 44 * 2, iY, 44, 14, "uicmbu02b", iLayer + 2);
    pCancel = TCtUiHouse::Button(pWindow, iWidth - 12 - 44, iY, 44, 14, "uicmbu03b", iLayer + 2);
    for (GUiTouch* p : {pOK, pCancel})
        if (p)
            TCtUiHouse::NormalLook(p);
    if (pOK)
        pWindow->AddTip(pOK, GameString(1397, "Update"));
    if (pCancel)
        pWindow->AddTip(pCancel, GameString(240, "Cancel"));
}

void TCtUiHouseDialogFrame::Destroy(TCtUiBase* pWindow)
{
    // The close button was given no tip, so only these two need theirs removed, and before the
    // buttons are deleted below.
    for (GUiTouch* p : {pOK, pCancel})
        if (p)
            pWindow->RemoveTip(p);
    TCtUiHouse::DeleteAndClear(pFace);
    TCtUiHouse::DeleteAndClear(pOverlay);
    TCtUiHouse::DeleteAndClear(pTitle);
    TCtUiHouse::DeleteAndClear(pClose);
    TCtUiHouse::DeleteAndClear(pOK);
    TCtUiHouse::DeleteAndClear(pCancel);
}
