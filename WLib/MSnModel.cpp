/*
 * Drives the 3D node behind a scene object: it creates or adopts the node, passes the object's
 * matrix, visibility and detail factor to it, and advances its animations. Each constructor ends
 * with a node attached, so the other methods use m_p3DModel without a null test. Show loads nodes
 * that carry the violent show flag, and the once-per-second process releases them again after they
 * have been hidden for a while. The render step settles visibility first, then turns camera-facing
 * models, and sends the matrix to the node last.
 */
#include "WLib/MSnModel.h"

#include "KLib/3D/G3DXoNode.h"
#include "KLib/Exporter/GXpController.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnGxSlots.h"

namespace
{
// Compared before the frames are added, so the tick that reaches the limit does not release yet.
// With 10 frames per tick the count goes 0, 10, 20, 30, and the fourth tick releases.
const int kReleaseAfter = 21;
const int kReleasesPerTick = 8;
} // namespace

MSnModel::MSnModel(int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(iUniverseIdx, iNodeExNumber), m_iModelType(0), m_p3DModel(nullptr), m_iXOLoopMode(2),
      m_iFaceToCamera(0), m_iTextureFrameCount(0), m_iReleaseCount(-1), m_bXOAnimation(0), m_bViolentShow(0),
      m_bNonBlocking(0), m_bUVAnimation(0), m_bTextureAnimation(0)
{
    _AttachEmptyXoNode();
    _FinishConstruction();
}

MSnModel::MSnModel(const char* pFile, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                   const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx, BOOL bShare,
                   int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), m_iModelType(0),
      m_p3DModel(nullptr), m_iXOLoopMode(2), m_iFaceToCamera(0), m_iTextureFrameCount(0), m_iReleaseCount(-1),
      m_bXOAnimation(0), m_bViolentShow(0), m_bNonBlocking(0), m_bUVAnimation(0), m_bTextureAnimation(0)
{
    if (pFile && pFile[0])
    {
        m_p3DModel = GxICreateXoNode(pFile, bLoadNow, MSnGxGameWorldIdx(m_iUniverseIdx),
                                     MSnGxSceneIdx(m_iUniverseIdx), bShare);
        if (m_p3DModel)
        {
            SetAutoDeleteFlag(true);
            m_p3DModel->ITransform(GM(), 0);
            m_sFilename = pFile;
        }
    }
    // An empty name and a failed creation both end up with the empty node; m_sFilename is set only
    // when the file gave a node.
    if (!m_p3DModel)
        _AttachEmptyXoNode();
    _FinishConstruction();
}

MSnModel::MSnModel(G3DNode* p3DModel, int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(iUniverseIdx, iNodeExNumber), m_iModelType(0), m_p3DModel(p3DModel), m_iXOLoopMode(2),
      m_iFaceToCamera(0), m_iTextureFrameCount(0), m_iReleaseCount(-1), m_bXOAnimation(0), m_bViolentShow(0),
      m_bNonBlocking(0), m_bUVAnimation(0), m_bTextureAnimation(0)
{
    // A node handed in is placed but not claimed: only the empty node made in its stead gets the
    // auto-delete flag here.
    if (m_p3DModel)
        m_p3DModel->ITransform(GM(), 0);
    else
        _AttachEmptyXoNode();
    _FinishConstruction();
}

MSnModel::MSnModel(G3DNode* p3DModel, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                   const float* pfUp, BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), m_iModelType(0),
      m_p3DModel(p3DModel), m_iXOLoopMode(2), m_iFaceToCamera(0), m_iTextureFrameCount(0),
      m_iReleaseCount(-1), m_bXOAnimation(0), m_bViolentShow(0), m_bNonBlocking(0), m_bUVAnimation(0),
      m_bTextureAnimation(0)
{
    if (m_p3DModel)
        m_p3DModel->ITransform(GM(), 0);
    else
        _AttachEmptyXoNode();
    _FinishConstruction();
}

MSnModel::~MSnModel()
{
    if (GetAutoDeleteFlag() && m_p3DModel)
        delete m_p3DModel;
    m_p3DModel = nullptr;
}

void MSnModel::_AttachEmptyXoNode()
{
    m_p3DModel = GxICreateXoNode(nullptr, TRUE, MSnGxGameWorldIdx(m_iUniverseIdx),
                                 MSnGxSceneIdx(m_iUniverseIdx), TRUE);
    // A model always has a node.
    GUT_ASSERT(m_p3DModel);
    SetAutoDeleteFlag(true);
}

// This runs inside the constructor, so Show is MSnModel's own version even when a derived object
// such as a light is being built.
void MSnModel::_FinishConstruction()
{
    if (m_p3DModel->IGetViolentShowFlag())
        Show(FALSE, -1, 2);
    else
        OnObjectLoaded();
}

G3DNode* MSnModel::Object(G3DNode* p3DModel, bool bOwn, bool bKeepOld)
{
    // Scripts reach this: a missing object is refused rather than asserted.
    if (!p3DModel)
    {
        debug_out.DisplayMsg(1, 2, "MSnModel::Object() warning !", "p3DModel");
        return nullptr;
    }
    // The old node goes back to the caller unless it is deleted below, in which case the result is
    // null. A caller that asks to keep it must therefore take the returned pointer.
    G3DNode* pOld = m_p3DModel;
    m_p3DModel = p3DModel;
    m_p3DModel->ITransform(GM(), 0);
    OnObjectChanged();
    // The flag still describes the old node here, so it may be overwritten only after this test.
    // Passing the current node again deletes nothing and just changes who owns it.
    if (GetAutoDeleteFlag() && !bKeepOld && pOld && pOld != p3DModel)
    {
        delete pOld;
        pOld = nullptr;
    }
    SetAutoDeleteFlag(bOwn);
    return pOld;
}

float MSnModel::Opaque()
{
    return m_p3DModel->IGetOpaque();
}

void MSnModel::Opaque(float fOpaque)
{
    m_p3DModel->ISetOpaque(fOpaque);
}

void MSnModel::Show(BOOL bShow, int, int)
{
    // With the show flag off every call hides the node, even if m_bShow is already FALSE, and
    // starts the release count anew.
    if (!m_bShowFlag)
    {
        m_bShow = FALSE;
        m_p3DModel->IShow(0);
        m_iReleaseCount = 0;
        return;
    }
    bShow = bShow ? TRUE : FALSE;
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    if (!bShow)
    {
        m_p3DModel->IShow(0);
        // 0 starts the count towards release in Animation1FPSProcess; -1 means that nothing is
        // being counted.
        m_iReleaseCount = 0;
        return;
    }
    if (m_p3DModel->IGetViolentShowFlag())
    {
        // A non-blocking load would wait on a stream that is never advanced for it: load at once.
        m_p3DModel->IViolentShow(1, 0);
        OnObjectLoaded();
    }
    else
        m_p3DModel->IShow(1);
    // AnimationProcess skips hidden models, so the UV and XO animations are set to the universe's
    // accumulated frame count here. The model then appears where it would be had it kept running;
    // without a universe it starts at frame 0.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    const int iFrames = pUniverse ? pUniverse->AccumulateAniFrames() : 0;
    if (m_bUVAnimation)
        m_p3DModel->IMoveUVTo(static_cast<float>(iFrames));
    if (m_bXOAnimation)
        m_p3DModel->IXOFrame(iFrames);
}

void MSnModel::EnableViolentShow(BOOL bEnable, BOOL bNonBlocking)
{
    const BYTE bNew = bEnable ? 1 : 0;
    if (bNew != m_bViolentShow)
    {
        // The flag can simply be stored if the model is visible or the node already agrees.
        // Otherwise the hidden model is shown and hidden again around the change, which loads a
        // node whose own flag is set.
        if (m_bShow || bNew == m_p3DModel->IGetViolentShowFlag())
            m_bViolentShow = bNew;
        else
        {
            Show(TRUE, -1, 2);
            m_bViolentShow = bNew;
            Show(FALSE, -1, 2);
        }
        // A model hidden at this point gets -1, so it is passed over for release until Show hides
        // it again and sets the count to 0.
        m_iReleaseCount = m_bShow ? 0 : -1;
    }
    m_bNonBlocking = bNonBlocking ? 1 : 0;
}

void MSnModel::SetLODFactor(float fFactor, BOOL bClamp)
{
    MSnNodeEx::SetLODFactor(fFactor, bClamp);
    // The factor is read back from the base class, so the node gets the value kept there and not
    // the raw argument.
    m_p3DModel->ISetLODFactor(GetLODFactor(), bClamp);
}

void MSnModel::RPPTransform()
{
    MSnNodeEx::RPPTransform();
    m_p3DModel->ITransform(GM(), 0);
}

void MSnModel::SetRenderMode(DWORD uMode)
{
    m_p3DModel->ISetRenderMode(uMode);
}

void MSnModel::OnObjectLoaded()
{
    // The node receives the current matrix as soon as its content is there, without waiting for
    // the next render step.
    RPPTransform();
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse && pUniverse->IsAutoLOD())
        SetLODFactor(pUniverse->GetLODMaxFactor(), TRUE);
}

void MSnModel::OnXONextFrame()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    // Only models with control parameters report their animation events to the scene's handler.
    if (CtlParam() && pUniverse)
        pUniverse->SceneEventHandler()->OnModelNextFrame(this);
}

void MSnModel::OnXOAnimationStop()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (CtlParam() && pUniverse)
        pUniverse->SceneEventHandler()->OnModelAnimationStop(this);
}

void MSnModel::_ApplyXOMatrix(const float* pM12)
{
    SetLM(GMhM12(pM12));
    GM();
}

void MSnModel::SetXOAnimation(BOOL bAnimate, int iPose, int iPoseMode, int iLoopMode)
{
    m_bXOAnimation = bAnimate ? 1 : 0;
    m_iXOLoopMode = iLoopMode;
    // The animation flag and loop mode are already stored and stay so even if the pose is refused.
    if (!m_p3DModel->IXOPose(iPose, iPoseMode))
        return;
    float m[12];
    // Applying the matrix at once puts the model into the new pose before the next animation step,
    // and the handler hears of it as of any other frame.
    if (m_p3DModel->IXOGetMatrix(m))
    {
        _ApplyXOMatrix(m);
        OnXONextFrame();
    }
}

int MSnModel::XOPose()
{
    // The type test guards the cast below; any other node type has no pose and gives -1.
    if (m_p3DModel->IGetNodeType() != G3D_NODE_TYPE_XO)
        return -1;
    return static_cast<G3DXoNode*>(m_p3DModel)->GetXOPose();
}

int MSnModel::XOFrame()
{
    if (m_p3DModel->IGetNodeType() != G3D_NODE_TYPE_XO)
        return -1;
    GXpController* pController = static_cast<G3DXoNode*>(m_p3DModel)->GetController();
    // An XO node without a controller counts as standing at frame 0, as opposed to -1 for a node
    // that is not XO.
    return pController ? pController->GetCurrentFrame() : 0;
}

int MSnModel::ComputeUVW(float& rfHalfX, float& rfHalfY, float& rfHalfZ, float* pfCentre)
{
    m_p3DModel->IComputeUVW(&rfHalfX, &rfHalfY, &rfHalfZ, pfCentre);
    return 1;
}

void MSnModel::SetViewingCheck(BOOL bCheck)
{
    m_p3DModel->ISetViewingCheck(bCheck);
}

void MSnModel::SetRenderOption(DWORD uOption, DWORD uValue)
{
    m_p3DModel->ISetRenderOption(uOption, uValue);
}

void MSnModel::AnimationNextFrame(int iFrames, DWORD uMode)
{
    if (m_bUVAnimation)
        m_p3DModel->IMoveUV(static_cast<float>(iFrames));
    if (m_bTextureAnimation)
    {
        // Calls that collect frames alternate with calls that spend them. At one frame per call
        // the count goes 0, 1, 0, and each second call advances the texture by (0 + 1) / 2 + 1 =
        // 1. At two frames per call, one collecting call is followed by two that advance it by 2
        // each.
        if (m_iTextureFrameCount >= 1)
        {
            --m_iTextureFrameCount;
            m_p3DModel->INextTexture((m_iTextureFrameCount + iFrames) / 2 + 1, uMode);
        }
        else
            m_iTextureFrameCount += iFrames;
    }
    m_p3DModel->INextVertexArray(iFrames, uMode);
    if (m_bXOAnimation)
    {
        if (m_p3DModel->IXONextFrame(iFrames, m_iXOLoopMode))
        {
            float m[12];
            if (m_p3DModel->IXOGetMatrix(m))
                _ApplyXOMatrix(m);
            OnXONextFrame();
        }
        else
        {
            // The flag is cleared before the event, so a handler that starts a new animation from
            // it does not have that one switched off again.
            m_bXOAnimation = 0;
            OnXOAnimationStop();
        }
    }
}

void MSnModel::SetAllModelViewingCheck(BOOL bCheck, int iUniverseIdx)
{
    // Only nodes registered under the model class number are reached; lights, registered under
    // their own by default, are not.
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_MODEL))
        static_cast<MSnModel*>(p)->SetViewingCheck(bCheck);
}

void MSnModel::SetAllModelRenderOption(DWORD uOption, DWORD uValue, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_MODEL))
        static_cast<MSnModel*>(p)->SetRenderOption(uOption, uValue);
}

void MSnModel::AnimationProcess(int iFrames, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_MODEL))
        if (p->IsShow())
            static_cast<MSnModel*>(p)->AnimationNextFrame(iFrames, 2);
}

void MSnModel::Animation1FPSProcess(int iFrames, int iUniverseIdx)
{
    int iReleased = 0;
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_MODEL))
    {
        // Models beyond the limit keep their counts and are released in later ticks.
        if (iReleased >= kReleasesPerTick)
            break;
        MSnModel* pModel = static_cast<MSnModel*>(p);
        // Skipped are visible models, those without violent show, and those whose count is -1
        // because they were already released or have not been hidden since it was set.
        if (pModel->IsShow() || !pModel->m_bViolentShow || pModel->m_iReleaseCount == -1)
            continue;
        if (pModel->m_iReleaseCount < kReleaseAfter)
            pModel->m_iReleaseCount += iFrames;
        else
        {
            pModel->m_p3DModel->IViolentShow(0, 0);
            pModel->m_iReleaseCount = -1;
            ++iReleased;
        }
    }
}

void MSnModel::RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, iClassNumber))
    {
        MSnModel* pModel = static_cast<MSnModel*>(p);
        // This can change the visibility that the next test reads, so it has to come first.
        pModel->ApplyBSPShow();
        if (!pModel->IsShow() && !pModel->MustDoMe())
            continue;
        MSnCamera* pCamera = pUniverse ? pUniverse->ActiveCamera(iCamera) : nullptr;
        if (pModel->m_iFaceToCamera != 0 && pCamera)
        {
            GMhVector face(pCamera->Face());
            // Mode 2 keeps the model upright and turns it only around the z axis; any other value
            // but 0 faces the camera fully and takes over its up vector. A camera face of (0.6, 0,
            // -0.8) gives (-1, 0, 0) in mode 2 and (-0.6, 0, 0.8) otherwise.
            if (pModel->m_iFaceToCamera == 2)
            {
                GMhVector flat(-face[0], -face[1], 0.0f);
                // A camera looking straight up or down leaves no horizontal part, and normalising
                // a zero vector would divide by zero.
                if (GVtLengthSqr(flat) > 0.0f)
                    GVtNormalize(flat);
                const GMhVector up(0.0f, 0.0f, 1.0f);
                pModel->GFaceTo(flat, up);
            }
            else
            {
                const GMhVector back(-face[0], -face[1], -face[2]);
                const GMhVector up(pCamera->Up());
                pModel->GFaceTo(back, up);
            }
            float v[3];
            if (pModel->m_p3DModel->IXOGetPosition(v))
            {
                GMhM12 m(pModel->LM());
                m[0] *= v[0];
                m[4] *= v[1];
                m[8] *= v[2];
                pModel->SetLM(m);
            }
        }
        // This comes after the turning, so that the node is drawn with this frame's facing and not
        // the last one's.
        if (pModel->NeedRPPTransform())
            pModel->RPPTransform();
    }
}
