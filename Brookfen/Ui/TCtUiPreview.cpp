/*
 * Helpers that keep no state: the caller owns the universe and camera returned and holds the
 * swing's counters. The order is MakeUniverse, MakeCamera, any camera moves, then Attach; Swing
 * runs once per update afterwards.
 */
#include "Brookfen/Ui/TCtUiPreview.h"

#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnCamera.h"

#include <new>

namespace TCtUiPreview
{
MSnUniverse* MakeUniverse(GUi3DView& view, int iUniverseIdx)
{
    // Scene nodes need the scene layer; without it the view stays empty. A second screen of the same kind
    // finds its universe taken and stays empty too.
    if (!view.Is3DCreated() || !MSnDominator::IsInitialized() || MSnDominator::GetUniverse(iUniverseIdx, FALSE))
        return nullptr;
    return GUtCheckNewPtr(new (std::nothrow) MSnUniverse(iUniverseIdx, view.GWIdx(), view.SNIdx(), view.VPIdx(), 10),
                          "MSnUniverse( iUniverseIdx, GWIdx(), SNIdx(), VPIdx(), 10 )", __FILE__, __LINE__);
}

MSnCamera* MakeCamera(GUi3DView& view, MSnUniverse& universe, MSnNodeEx* pTarget, float fTargetHeight,
                      float fFocus)
{
    auto* pCamera = GUtCheckNewPtr(new (std::nothrow) MSnCamera(universe.BelongUniverseIndex(), 5),
                                   "MSnCamera( BelongUniverseIndex(), 5 )", __FILE__, __LINE__);
    if (!pCamera)
        return nullptr;
    const int iHeight = view.GetViewportHeight();
    // A viewport of 400 by 300 gives about 1.33; a height of 0 falls back to 1 instead of dividing
    // by zero.
    const float fAspect = iHeight > 0 ? static_cast<float>(view.GetViewportWidth()) / iHeight : 1.0f;
    pCamera->Create(fAspect, fFocus, 0.86f, 10.0f, 10000.0f);
    const float afOffset[3] = {0.0f, 0.0f, fTargetHeight};
    pCamera->SetTarget(pTarget, TRUE, afOffset, nullptr, nullptr);
    return pCamera;
}

void Attach(GUi3DView& view, MSnCamera& camera)
{
    camera.FaceToTarget();
    camera.SetActive(0);
    view.SetUserCamera(camera.CameraNode());
}

void AddLight(GUi3DView& view)
{
    // Without a scene id there is nothing to create the light in.
    if (!view.Scene().GetObjectID())
        return;
    LFnLight light;
    light.SetObjectID(view.Scene().CreateLight(0));
    light.SetType(1);
    light.SetRange(1000.0f);
    light.Translate(200.0f, -200.0f, 300.0f, 1);
    light.SetVisible(1);
}

bool Swing(GUi3DView& view, MSnCamera* pCamera, int& riCount, int& riAngle, int& riStep, int iSteps, int iReload)
{
    // With a reload of 10 and one step per call, ten calls bring the count to 0 and the eleventh
    // turns. A large iSteps still gives one turn, and the overshoot is dropped.
    riCount -= iSteps;
    if (riCount >= 0)
        return false;
    riAngle += riStep;
    // From angle 0 with step 3, the fifteenth turn reaches 45 and makes the step -3, so that turn
    // already goes back.
    if (riAngle >= 45 || riAngle <= -45)
        riStep = -riStep;
    if (view.Get3DLayerData() && pCamera && pCamera->MxTargetNode())
        pCamera->MxTargetNode()->TurnRight(static_cast<float>(riStep), FALSE);
    riCount = iReload;
    return true;
}
} // namespace TCtUiPreview
