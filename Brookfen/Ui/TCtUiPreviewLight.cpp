/*
 * Creates the same light as AddLight in TCtUiPreview, but takes the view by pointer and does
 * nothing for null.
 */
#include "Brookfen/Ui/TCtUiPreviewLight.h"

#include "KLib/UI/GUiRenderLayer.h"
#include "engine/world/LFnCamera.h"

void TCtAddPreviewLight(GUi3DView* pView)
{
    if (!pView || !pView->Scene().GetObjectID())
        return;
    LFnLight light;
    light.SetObjectID(pView->Scene().CreateLight(0));
    light.SetType(1);
    light.SetRange(1000.0f);
    light.Translate(200.0f, -200.0f, 300.0f, 1);
    light.SetVisible(1);
}
