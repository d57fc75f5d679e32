#pragma once
// The small 3D scenes of the screens' previews: a universe of its own over a 3D view, a camera aimed at a
// node with the view's own aspect, one light, and the idle rocking of the previewed character. Each
// screen passes its own values.
class GUi3DView;
class MSnCamera;
class MSnNodeEx;
class MSnUniverse;

namespace TCtUiPreview
{
// The universe of that index over the view's scene and viewport; null without the scene layer, before the
// view's Create3D or while another universe holds the index.
MSnUniverse* MakeUniverse(GUi3DView& view, int iUniverseIdx);
// A camera of the universe (aspect: the view's viewport, the focus given, aperture 0.86, planes 10 and
// 10000) that follows the target's position with the height offset. The screen moves it, then Attach.
MSnCamera* MakeCamera(GUi3DView& view, MSnUniverse& universe, MSnNodeEx* pTarget, float fTargetHeight,
                      float fFocus = 26.0f);
// Faces the target, takes the active slot 0 and becomes the view's camera.
void Attach(GUi3DView& view, MSnCamera& camera);
// One light at (200, -200, 300), range 1000, in the view's scene.
void AddLight(GUi3DView& view);
// One update of the rocking: the count runs down by the steps; when it drops below 0 the angle moves by the
// step, the step turns round at 45 or -45, the camera's target turns right by the step as it is now (when
// the view has its 3D layer) and the count starts again from the reload value. TRUE when it turned.
bool Swing(GUi3DView& view, MSnCamera* pCamera, int& riCount, int& riAngle, int& riStep, int iSteps, int iReload);
} // namespace TCtUiPreview
