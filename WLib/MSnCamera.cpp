/*
 * Drives an engine camera from a chain of nodes and converts between screen and scene. This node
 * may hang under a target node; below it comes the camera node, whose global matrix goes to the
 * engine, and below that a view node for the visibility tests. The lens values are kept here as
 * well as in the engine, so the conversions work from the members. Create has to come first for
 * the engine camera, the view node and the board. Per frame, AnimationProcess advances the shake
 * and board of active cameras, and RenderPreProcess turns them to their targets and passes on the
 * transform.
 */
#include "WLib/MSnCamera.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnGxSlots.h"

#include <cmath>
#include <new>

namespace
{
// The focal length is in millimetres and the aperture in inches; one of them has to be converted
// wherever the two meet.
const float kMmPerInch = 25.4f;
const float kPi = 3.14159265358979f;
const int kActiveSlots = 4;
} // namespace

// Shake directions, one row per frame step. No component exceeds 1 in size, so the amplitude is
// the largest offset on an axis.
const float MSnCamera::s_fShakeTable[kShakeRows][3] = {
    {1.0f, 0.0f, 0.5f},       {-0.35f, 0.105f, 0.7f},  {0.378f, 0.908f, -0.7f}, {0.951f, -0.309f, 0.4f},
    {0.114f, -0.4f, 0.3f},    {-0.76f, 0.5f, 0.0f},    {0.49f, -0.588f, -0.3f}, {-0.73f, -0.89f, -0.4f},
    {0.669f, 0.743f, 0.0f},   {0.08f, -0.809f, 0.1f},  {0.5f, 0.866f, -0.9f},   {-0.47f, -0.114f, 0.4f},
    {0.309f, 0.51f, 0.7f},    {-0.208f, 0.28f, -0.3f}, {-0.75f, 0.095f, 0.8f},  {0.0f, 0.4f, -0.2f},
    {-0.104f, -0.55f, -0.7f}, {0.308f, 0.278f, 0.2f},  {-0.309f, 0.41f, -0.7f}, {0.407f, 0.214f, -0.3f},
    {0.5f, -0.466f, 0.0f},    {0.88f, -0.59f, 0.6f},   {0.369f, 0.243f, -0.3f}, {-0.743f, 0.269f, 0.57f},
    {-0.29f, -0.18f, 0.32f},  {0.86f, -0.5f, -0.42f},  {0.24f, 0.207f, 0.7f},   {-0.81f, -0.79f, -0.32f},
    {-0.21f, 0.208f, -0.89f}, {-0.9f, -0.55f, 0.4f},
};

MSnCamera::MSnCamera(int iUniverseIdx, int iNodeExNumber) : MSnModel(iUniverseIdx, iNodeExNumber)
{
    _Init();
}

MSnCamera::MSnCamera(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
                     BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnModel(nullptr, pSpace, pfPos, pfFace, pfUp, bFloor, TRUE, iUniverseIdx, TRUE, iNodeExNumber)
{
    _Init();
}

void MSnCamera::_Init()
{
    m_pCameraNode = nullptr;
    m_pTargetNode = nullptr;
    m_pSrcTargetNode = nullptr;
    m_fAspect = m_fLengthOfFocus = m_fAperture = m_fNear = m_fFar = 0.0f;
    m_fTargetOffset[0] = m_fTargetOffset[1] = m_fTargetOffset[2] = 0.0f;
    // The range from -1 with a width of 2 is the whole picture; CalculateProjectionMatrix then
    // gets a symmetric frustum.
    m_fScreenRange[0] = m_fScreenRange[1] = -1.0f;
    m_fScreenRange[2] = m_fScreenRange[3] = 2.0f;
    m_bFaceToTarget = 0;
    m_bCreated = 0;
    m_iShakeTotal = m_iShakeCount = m_iShakeIndex = 0;
    m_fShakeAmplitude = m_fShakeDecay = 0.0f;
    m_bBoardFlag = 0;
    m_ucBoardKey[0] = m_ucBoardKey[1] = m_ucBoardKey[2] = 0;
    m_iBoardFrames = 0;
    m_fBoardValues[0] = m_fBoardValues[1] = m_fBoardValues[2] = 0.0f;
    // Both indices are needed by the engine node created below and later by _CreateEngineCamera.
    m_iGxGameWorldIdx = MSnGxGameWorldIdx(m_iUniverseIdx);
    m_iGxSceneIdx = MSnGxSceneIdx(m_iUniverseIdx);
    if (G3DNode* pNode =
            new (std::nothrow) G3DDfNode(nullptr, TRUE, m_iGxGameWorldIdx, m_iGxSceneIdx, TRUE, TRUE))
        Object(pNode, true, false);
    m_pCameraNode = new MSnNodeEx(m_iUniverseIdx, MCLSNUM_NODEEX);
    m_pCameraNode->ParentNode(this, false, 1, TRUE);
    m_pCameraNode->Bound(nullptr);
    // The engine model starts at the camera node's place instead of waiting for the first
    // RPPTransform.
    m_p3DModel->ITransform(m_pCameraNode->GM(), 0);
    m_bShow = TRUE;
}

MSnCamera::~MSnCamera()
{
    // The universe holds plain pointers to its active cameras, so this one leaves every slot it
    // occupies before it goes away. The universe itself may already be gone.
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        for (int i = 0; i < kActiveSlots; ++i)
            if (pUniverse->ActiveCamera(i) == this)
                pUniverse->SetActiveCamera(nullptr, i);
    delete m_pCameraNode;
    m_pCameraNode = nullptr;
    delete m_pTargetNode;
    m_pTargetNode = nullptr;
}

// Lens.

void MSnCamera::_ApplyLens()
{
    // Without an engine camera the values stay in the members only, where the conversions still
    // read them.
    if (!m_idCamera)
        return;
    LFnCamera camera;
    camera.SetObjectID(m_idCamera);
    camera.SetAspect(m_fAspect);
    camera.SetLof(m_fLengthOfFocus);
    camera.SetAperture(m_fAperture);
    camera.SetNear(m_fNear);
    camera.SetFar(m_fFar);
}

void MSnCamera::_CreateEngineCamera()
{
    G3DScene& scene = G3DGetScene(m_iGxGameWorldIdx, m_iGxSceneIdx);
    // Made once: a further Create keeps the existing camera and only renews its lens. While the
    // scene has no id nothing is made, and a later Create tries again.
    if (scene.GetSceneID() && !m_idCamera)
    {
        m_idCamera = scene.GetHandle().CreateCamera(0);
        if (m_idCamera)
        {
            LFnCamera camera;
            camera.SetObjectID(m_idCamera);
            camera.Rotate(2, 180.0f, 1);
            camera.Rotate(0, 90.0f, 1);
            const NODEid idParent = GxINodeID();
            if (idParent)
                camera.SetParent(idParent);
        }
    }
    if (!m_pViewNode)
    {
        // The turns give this node a frame in which the view runs along negative z;
        // IsVertexInViewRange relies on that when it takes -z as the depth.
        m_pViewNode = new MSnNodeEx(m_iUniverseIdx, MCLSNUM_NODEEX);
        m_pViewNode->ParentNode(m_pCameraNode, false, 1, TRUE);
        m_pViewNode->Yaw(180.0f);
        m_pViewNode->Pitch(-90.0f);
    }
}

void MSnCamera::Create(float fAspect, float fLengthOfFocus, float fAperture, float fNear, float fFar)
{
    // Scripts reach this: a bad aspect is refused, not asserted.
    if (!(fAspect > 0.0f))
    {
        debug_out.DisplayMsg(1, 2, "MSnCamera::Create() warning !", "fAsp > 0.0f : %f", fAspect);
        return;
    }
    m_fAspect = fAspect;
    m_fLengthOfFocus = fLengthOfFocus;
    m_fAperture = fAperture;
    m_fNear = fNear;
    m_fFar = fFar;
    // The order matters: _ApplyLens does nothing until the engine camera exists, and it sends the
    // members stored above.
    _CreateEngineCamera();
    _ApplyLens();
    _BuildBoard();
    m_bCreated = 1;
}

void MSnCamera::Perspective(float fAspect, float fLengthOfFocus, float fAperture)
{
    m_fAspect = fAspect;
    m_fLengthOfFocus = fLengthOfFocus;
    m_fAperture = fAperture;
    _ApplyLens();
}

void MSnCamera::NearFarPlane(float fNear, float fFar)
{
    m_fNear = fNear;
    m_fFar = fFar;
    _ApplyLens();
}

void MSnCamera::SetFOV(float fDegrees)
{
    // The angle spans the full picture width. Focal length 25.4 and 90 degrees give 2 * tan(45) *
    // 1 = 2, and ComputeCurrentFOV leads 2 back to 90. The focal length has to be set before,
    // since the aperture is derived from it and a length of 0 makes it 0.
    const float fAperture =
        2.0f * std::fabs(std::tan(fDegrees / 2.0f * kPi / 180.0f) * m_fLengthOfFocus / kMmPerInch);
    if (fAperture != m_fAperture)
        Perspective(m_fAspect, m_fLengthOfFocus, fAperture);
}

float MSnCamera::ComputeCurrentFOV() const
{
    return 2.0f * std::atan2(m_fAperture / 2.0f, m_fLengthOfFocus / kMmPerInch) * 180.0f / kPi;
}

void MSnCamera::ScreenRange(float fX, float fY, float fWidth, float fHeight)
{
    m_fScreenRange[0] = fX;
    m_fScreenRange[1] = fY;
    m_fScreenRange[2] = fWidth;
    m_fScreenRange[3] = fHeight;
    if (!m_idCamera)
        return;
    LFnCamera camera;
    camera.SetObjectID(m_idCamera);
    camera.SetScreenRange(fX, fY, fWidth, fHeight);
}

void MSnCamera::SetProjection(int iMode)
{
    if (!m_idCamera)
        return;
    LFnCamera camera;
    camera.SetObjectID(m_idCamera);
    camera.SetProjection(iMode);
}

void MSnCamera::CalculateProjectionMatrix(float* pM16) const
{
    GMtM16MakeUnit(pM16);
    const float n = m_fNear, f = m_fFar;
    const float x = m_fScreenRange[0], y = m_fScreenRange[1], w = m_fScreenRange[2], h = m_fScreenRange[3];
    // Half the width of the near plane: aperture 2, focal length 25.4 and near 10 give 10. The
    // screen range then cuts its part out of -10 to 10; the full range yields exactly these
    // limits, and element 0 becomes 20 / 20 = 1.
    const float o = m_fAperture * n / (m_fLengthOfFocus / kMmPerInch) / 2.0f;
    const float fLeft = -o + o * (x + 1.0f);
    const float fRight = -o + o * (x + w + 1.0f);
    const float o2 = o / m_fAspect;
    const float fBottom = -o2 + o2 * (y + 1.0f);
    const float fTop = -o2 + o2 * (y + h + 1.0f);
    pM16[0] = 2.0f * n / (fRight - fLeft);
    pM16[5] = 2.0f * n / (fTop - fBottom);
    // These two shift the picture for a screen range off the centre; they are 0 for the full
    // range.
    pM16[8] = (fRight + fLeft) / (fRight - fLeft);
    pM16[9] = (fTop + fBottom) / (fTop - fBottom);
    pM16[10] = f / (n - f);
    pM16[11] = -1.0f;
    pM16[14] = f * n / (n - f);
}

// Orientation and target.

void MSnCamera::JumpAbility(bool bAbility)
{
    MSnNodeEx::JumpAbility(bAbility);
    // The helper nodes carry the same ability as the camera. The target node exists only after
    // SetTarget, hence the check.
    if (m_pCameraNode)
        m_pCameraNode->JumpAbility(bAbility);
    if (m_pTargetNode)
        m_pTargetNode->JumpAbility(bAbility);
}

void MSnCamera::SlipAbility(bool bAbility)
{
    MSnNodeEx::SlipAbility(bAbility);
    if (m_pCameraNode)
        m_pCameraNode->SlipAbility(bAbility);
    if (m_pTargetNode)
        m_pTargetNode->SlipAbility(bAbility);
}

void MSnCamera::SwimAbility(bool bAbility)
{
    MSnNodeEx::SwimAbility(bAbility);
    if (m_pCameraNode)
        m_pCameraNode->SwimAbility(bAbility);
    if (m_pTargetNode)
        m_pTargetNode->SwimAbility(bAbility);
}

void MSnCamera::SetTarget(MSnNodeEx* pSource, BOOL bPositionOnly, const float* pfOffset, const float* pfFace,
                          const float* pfUp)
{
    m_pSrcTargetNode = pSource;
    MSnNodeEx* pOld = m_pTargetNode;
    m_pTargetNode = new MSnNodeEx(m_iUniverseIdx, MCLSNUM_NODEEX);
    // The camera moves under the new target node before the old one is deleted, so it is never the
    // child of a deleted node.
    ParentNode(m_pTargetNode, false, 1, TRUE);
    m_pTargetNode->Bound(nullptr);
    delete pOld;
    // The source is only followed, not owned. Without one the target node has no parent, and the
    // camera keeps to a fixed target.
    if (pSource)
        m_pTargetNode->ParentNode(pSource, false, bPositionOnly ? 2 : 1, TRUE);
    if (pfOffset)
    {
        m_pTargetNode->Move(pfOffset);
        for (int i = 0; i < 3; ++i)
            m_fTargetOffset[i] = pfOffset[i];
    }
    // A direction needs both vectors; with only one of them the target node keeps its orientation.
    if (pfFace && pfUp)
        m_pTargetNode->FaceTo(pfFace, pfUp);
}

// Turns the node so that its face points away from the target, because the camera looks along its
// negative face axis. A node at (0,10,0) with the target at zero gets face (0,1,0), and the middle
// of the screen looks along (0,-1,0).
void MSnCamera::_FaceNodeToTarget(MSnNodeEx* pNode)
{
    if (!m_pTargetNode || !pNode)
        return;
    GMhVector f;
    GVtSub(f, pNode->Position(), m_pTargetNode->Position());
    // At the target's own place there is no direction, so the old orientation stays.
    if (f[0] == 0.0f && f[1] == 0.0f && f[2] == 0.0f)
        return;
    GVtNormalize(f);
    GMhVector r, u;
    GVtCrossN(r, f, m_pTargetNode->Up());
    // Looking straight along the target's up axis makes this product zero; the target's right axis
    // then serves to find an up vector.
    if (GVtLengthSqr(r) > 0.0f)
        GVtCrossN(u, r, f);
    else
    {
        GVtCrossN(u, m_pTargetNode->Right(), f);
        GVtCrossN(r, f, u);
    }
    pNode->GFaceTo(f, u);
}

void MSnCamera::FaceToTarget()
{
    _FaceNodeToTarget(this);
}

void MSnCamera::CameraNodeFaceToTarget()
{
    // Turns only the inner node; the camera's own orientation stays as it is.
    _FaceNodeToTarget(m_pCameraNode);
}

void MSnCamera::ShiftCameraNode(const float* pfVector)
{
    m_pCameraNode->Move(pfVector);
}

void MSnCamera::PitchCameraNode(float fAngle)
{
    m_pCameraNode->Pitch(fAngle);
}

// Active cameras.

void MSnCamera::SetActive(int iIndex)
{
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        pUniverse->SetActiveCamera(this, iIndex);
}

MSnCamera* MSnCamera::ActiveCamera(int iIndex, int iUniverseIdx)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    return pUniverse ? pUniverse->ActiveCamera(iIndex) : nullptr;
}

// Conversions.

BOOL MSnCamera::_Viewport(int& riX, int& riY, int& riW, int& riH)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse)
        return FALSE;
    G3DViewport& viewport = G3DGetViewport(pUniverse->GxGameWorldIdx(), pUniverse->GxViewportIdx());
    if (!viewport.GetViewportID())
        return FALSE;
    viewport.GetRect(&riX, &riY, &riW, &riH);
    return riW > 0 && riH > 0;
}

int MSnCamera::ScreenToSceneVector(int iX, int iY, float* pfOut, BOOL bNormalize)
{
    GUT_ASSERT(pfOut);
    int vx = 0, vy = 0, w = 0, h = 0;
    if (!pfOut || !_Viewport(vx, vy, w, h) || m_fAspect <= 0.0f)
        return 0;
    const float fHalfW = static_cast<float>(w) / 2.0f, fHalfH = static_cast<float>(h) / 2.0f;
    const float fHalfA = m_fAperture / 2.0f;
    float v[3];
    // In the camera node's frame the view runs along negative y, so screen right is negative x and
    // screen down negative z. With width 800 and aperture 2, column 400 gives 0 and column 800
    // gives -1, set against a depth of focal length in inches.
    v[0] = -((static_cast<float>(iX) - fHalfW) * fHalfA) / fHalfW;
    v[1] = -(m_fLengthOfFocus / kMmPerInch);
    v[2] = -(fHalfA * (static_cast<float>(iY) - fHalfH) / m_fAspect) / fHalfH;
    // Only the rotation is applied, since the result is a direction and not a point.
    GMtV3MultiplyM9(pfOut, v, m_pCameraNode->GM());
    if (bNormalize && GVtLengthSqr(pfOut) > 0.0f)
        GVtNormalize(pfOut);
    return 1;
}

BOOL MSnCamera::HitTestBlockRoomTriangle(int iX, int iY, const float* pfReference, BOOL bTestFloor,
                                         BOOL bTestSlope, BOOL bTestBox, float* pfHit)
{
    float dir[3];
    if (!pfHit || !ScreenToSceneVector(iX, iY, dir, TRUE))
        return FALSE;
    // A camera outside any space tests against the universe, which is a space too.
    MSnSpace* pSpace = QueryAncestorSpace();
    if (!pSpace)
        pSpace = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pSpace)
        return FALSE;
    // The hit test takes a segment, so the ray ends after 1000000 units; nothing beyond that is
    // found.
    const GMhVector start(m_pCameraNode->Position());
    const GMhVector end(start[0] + dir[0] * 1000000.0f, start[1] + dir[1] * 1000000.0f,
                        start[2] + dir[2] * 1000000.0f);
    GMhVector reference;
    // The reference point is converted to the frame of the space, while the segment stays global.
    // A null reference is passed on as null.
    if (pfReference)
        GMtV3MultiplyM12(reference, pfReference, pSpace->GIM());
    return pSpace->HitTestBlockRoomTriangle(start, end, pfReference ? static_cast<const float*>(reference) : nullptr,
                                            bTestFloor, bTestSlope, bTestBox, TRUE, pfHit);
}

int MSnCamera::ScenePositionToScreen(const float* pfPosition, int* piOut)
{
    int vx = 0, vy = 0, w = 0, h = 0;
    if (!pfPosition || !piOut || !_Viewport(vx, vy, w, h) || m_fAspect <= 0.0f || m_fAperture == 0.0f)
        return 0;
    float v[3];
    GMtV3MultiplyM12(v, pfPosition, m_pCameraNode->GIM());
    // A point level with the camera across the view has no projection and would divide by zero.
    if (v[1] == 0.0f)
        return 0;
    // Here the aperture is brought to millimetres instead. With aperture 2, focal length 25.4,
    // width 800 and a point at (-1,-1,0), c and fH are both 25.4, so the column is 400 + 400, the
    // right edge, plus the viewport's offset.
    const float fH = m_fAperture * kMmPerInch / 2.0f;
    const float fHv = fH / m_fAspect;
    const float c = m_fLengthOfFocus * v[0] / v[1];
    const float e = -m_fLengthOfFocus * v[2] / v[1];
    const int iHalfW = w / 2, iHalfH = h / 2;
    piOut[0] = static_cast<int>(c / fH * static_cast<float>(iHalfW)) + iHalfW + vx;
    piOut[1] = iHalfH + vy - static_cast<int>(e / fHv * static_cast<float>(iHalfH));
    return 1;
}

int MSnCamera::SceneVectorToScreen(const float* pfVector, float* pfOut, BOOL bNormalize)
{
    GUT_ASSERT(pfOut);
    int vx = 0, vy = 0, w = 0, h = 0;
    if (!pfOut || !pfVector || !_Viewport(vx, vy, w, h))
        return 0;
    float v[3];
    GMtV3MultiplyM9(v, pfVector, m_pCameraNode->GIM());
    // Depth is dropped and the signs are turned so that x grows to the right and y downwards on
    // the screen. A vector straight along the view leaves 0, 0, which is why normalising is
    // guarded.
    pfOut[0] = -v[0];
    pfOut[1] = -v[2];
    if (bNormalize && (pfOut[0] != 0.0f || pfOut[1] != 0.0f))
        GVtNormalize2D(pfOut);
    return 1;
}

int MSnCamera::IsVertexInViewRange(const float* pfPosition, float* pfX, float* pfY, float* pfDepth)
{
    *pfX = *pfY = *pfDepth = 0.0f;
    // Until Create has made the view node no point counts as visible, but the outputs are already
    // set to 0 and may be read.
    if (!m_pViewNode)
        return 0;
    float v[3];
    GMtV3MultiplyM12(v, pfPosition, m_pViewNode->GIM());
    const float d = -v[2];
    const float fRange = m_fFar - m_fNear;
    // The depth is written even for a refused point: below 0 before the near plane, above 1 behind
    // the far plane. IsGlobalOBBInViewRange needs this to tell the two sides apart.
    if (d > m_fFar || d < m_fNear)
    {
        *pfDepth = fRange != 0.0f ? (d - m_fNear) / fRange : 0.0f;
        return 0;
    }
    // Reached only with a near plane at 0 or below; it prevents the division by zero that follows.
    if (v[2] == 0.0f)
        return 0;
    // Projects onto the plane at focal length, in inches like the aperture. Focal length 25.4 and
    // a point at (2,0,-4) give the factor 1/4 and x 0.5, which is inside the half aperture 1 of an
    // aperture of 2.
    const float s = -(m_fLengthOfFocus / kMmPerInch) / v[2];
    *pfX = v[0] * s;
    if (std::fabs(*pfX) > m_fAperture / 2.0f)
        return 0;
    *pfY = v[1] * s;
    if (std::fabs(*pfY) > (m_fAperture / 2.0f) / m_fAspect)
        return 0;
    *pfDepth = fRange != 0.0f ? (d - m_fNear) / fRange : 0.0f;
    return 1;
}

BOOL MSnCamera::IsGlobalOBBInViewRange(const float (*pfCorners)[3])
{
    float x[8], y[8], z[8];
    // One visible corner is enough. Otherwise all eight corners have left their outputs in the
    // arrays for the side tests below.
    for (int i = 0; i < 8; ++i)
        if (IsVertexInViewRange(pfCorners[i], &x[i], &y[i], &z[i]))
            return TRUE;
    const float fHalfA = m_fAperture / 2.0f;
    const float fHalfB = m_fAspect != 0.0f ? fHalfA / m_fAspect : 0.0f;
    auto all = [](const float* p, auto test)
    {
        for (int i = 0; i < 8; ++i)
            if (!test(p[i]))
                return false;
        return true;
    };
    // The box is refused only if all corners lie beyond the same side, so a large box around the
    // whole picture stays visible. A corner refused early leaves its remaining outputs at 0, which
    // is beyond no side, so doubtful cases count as visible.
    if (all(x, [&](float f) { return f < -fHalfA; }) || all(x, [&](float f) { return f > fHalfA; }) ||
        all(y, [&](float f) { return f < -fHalfB; }) || all(y, [&](float f) { return f > fHalfB; }) ||
        all(z, [](float f) { return f < 0.0f; }) || all(z, [](float f) { return f > 1.0f; }))
        return FALSE;
    return TRUE;
}

BOOL MSnCamera::IsBoundInViewRange(MSnBound* pBound)
{
    if (!pBound)
        return FALSE;
    float corners[8][3];
    pBound->GetVertices(&corners[0][0]);
    return IsGlobalOBBInViewRange(corners);
}

// Board, shake, visibility.

void MSnCamera::SetCameraBoard(const char* pTexture, int iFrames, const float* pfValues, BYTE bFlag,
                               const BYTE* pKey)
{
    m_sBoardTexture = pTexture ? pTexture : "";
    m_iBoardFrames = iFrames;
    for (int i = 0; i < 3; ++i)
    {
        m_fBoardValues[i] = pfValues ? pfValues[i] : 0.0f;
        m_ucBoardKey[i] = pKey ? pKey[i] : 0;
    }
    m_bBoardFlag = bFlag;
    // Before Create the board is only remembered; Create builds it.
    if (m_bCreated)
        _BuildBoard();
}

void MSnCamera::_BuildBoard()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    GxIBuildBoard(m_sBoardTexture.c_str(), m_iBoardFrames, m_fBoardValues, m_bBoardFlag, m_ucBoardKey,
                  pUniverse ? pUniverse->GxViewportIdx() : 0);
}

void MSnCamera::Shake(int iFrames, float fAmplitude)
{
    m_iShakeTotal = m_iShakeCount = iFrames;
    m_fShakeAmplitude = fAmplitude;
    // The amplitude falls evenly to 0 over the shake: amplitude 5 over 10 frames loses 0.5 per
    // frame. A new shake replaces a running one but goes on from the current table row.
    m_fShakeDecay = iFrames > 0 ? fAmplitude / static_cast<float>(iFrames) : 0.0f;
}

void MSnCamera::Show(BOOL bShow, int, int)
{
    // Any nonzero value becomes TRUE, so that the comparison with m_bShow below is reliable.
    bShow = bShow ? TRUE : FALSE;
    // With the show flag off the camera stays covered, whatever was asked for.
    if (!m_bShowFlag)
    {
        m_bShow = FALSE;
        GxICameraBoardOpacity(1.0f);
        return;
    }
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    // A hidden camera is covered by its board.
    GxICameraBoardOpacity(bShow ? 0.0f : 1.0f);
}

void MSnCamera::FadeProcess()
{
    // Mode 1 fades out by making the board more opaque, mode 2 fades in by making it clearer.
    if (m_iFadeMode == 1)
        GxICameraBoardOpacity(m_fBoardOpacity + m_fFadeStep);
    else if (m_iFadeMode == 2)
        GxICameraBoardOpacity(m_fBoardOpacity - m_fFadeStep);
    else
        return;
    if (m_iFadeFrames >= 1)
        return;
    const int iMode = m_iFadeMode;
    // The mode is cleared before the hooks run, so a hook may start the next fade without it being
    // wiped out here.
    m_iFadeMode = 0;
    if (iMode == 1)
    {
        Show(FALSE, -1, 2);
        OnFadeOutFinished();
    }
    else
    {
        Show(TRUE, -1, 2);
        OnFadeInFinished();
    }
}

void MSnCamera::RPPTransform()
{
    MSnNodeEx::RPPTransform();
    m_p3DModel->ITransform(m_pCameraNode->GM(), 0);
    if (m_iShakeCount > 0)
    {
        const float* pRow = s_fShakeTable[m_iShakeIndex];
        const float v[3] = {pRow[0] * m_fShakeAmplitude, pRow[1] * m_fShakeAmplitude,
                            pRow[2] * m_fShakeAmplitude};
        // The offset goes to the engine model only. The nodes stay still, so the conversions and
        // visibility tests do not shake.
        m_p3DModel->ITranslate(v, 2);
    }
    // The listener moved: playing sounds are heard from the new place; stopped ones wait for their show.
    for (MSnNodeEx* p : MSnRegisteredNodes(m_iUniverseIdx, MCLSNUM_3DAUDIO))
    {
        MSn3DAudio* pAudio = static_cast<MSn3DAudio*>(p);
        if (pAudio->IsPlaying())
            pAudio->UpdateListener();
    }
    // The new listener values are marked for the universe after the sounds have been updated.
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        pUniverse->Set3DAudioCommitDirty();
}

void MSnCamera::AnimationNextFrame(int iFrames)
{
    if (m_iShakeCount > 0)
    {
        // Adding the row count before the second modulo keeps the index valid for negative steps
        // too: with 30 rows, 28 plus 3 gives 1, and 1 minus 3 gives 28.
        m_iShakeIndex = ((m_iShakeIndex + iFrames) % kShakeRows + kShakeRows) % kShakeRows;
        m_iShakeCount -= iFrames;
        m_fShakeAmplitude -= static_cast<float>(iFrames) * m_fShakeDecay;
    }
    if (m_iBoardFrames > 1 && m_iBoardMaterial >= 0)
    {
        LFnMaterial material;
        material.SetObjectID(static_cast<uint32_t>(m_iBoardMaterial));
        material.NextTexture(iFrames, 2);
    }
}

void MSnCamera::AnimationProcess(int iFrames, int iUniverseIdx)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    if (!pUniverse)
        return;
    // Only cameras in an active slot advance, so the shake of any other one stands still until it
    // becomes active.
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CAMERA))
        for (int i = 0; i < kActiveSlots; ++i)
            if (pUniverse->ActiveCamera(i) == p)
                static_cast<MSnCamera*>(p)->AnimationNextFrame(iFrames);
}

void MSnCamera::RenderPreProcess(int iUniverseIdx, int, int)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    if (!pUniverse)
        return;
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CAMERA))
    {
        MSnCamera* pCamera = static_cast<MSnCamera*>(p);
        for (int i = 0; i < kActiveSlots; ++i)
        {
            // MustDoMe lets a camera through that is in no active slot.
            if (pUniverse->ActiveCamera(i) != pCamera && !pCamera->MustDoMe())
                continue;
            // Facing comes first, because RPPTransform hands the resulting matrix to the engine.
            if (pCamera->m_bFaceToTarget)
                pCamera->FaceToTarget();
            // A shaking camera needs a new offset each time even if none of its nodes has moved.
            if (pCamera->NeedRPPTransform() || pCamera->m_iShakeCount > 0)
                pCamera->RPPTransform();
        }
    }
}
