/*
 * Drives an animated engine object from a scene node: it plays poses, falls back to idle poses,
 * and keeps the object's transform, visibility, shade, shadow and sounds in step with the node.
 * AnimationProcess advances the poses; when one ends, or its countdown runs out, the next queued
 * pose starts, or an idle pose chosen by movement status. Animation1FPSProcess is the slower pass
 * that resets idle sound slots and releases the data of creatures hidden for long enough. Show
 * brings released data back, and OnObjectLoaded then restores what the fresh object lacks. The
 * methods use m_pCreature without a null test, so whatever replaces it must keep it non-null.
 */
#include "WLib/MSnCreature.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnAudioCenter.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnGxSlots.h"

#include <new>

namespace
{
// Animation1FPSProcess adds its iFrames to a hidden creature's count until it reaches
// kReleaseAfter, and releases on a later pass. With iFrames 10 the count goes 0, 10, 20, 30 and
// the fourth pass releases.
const int kReleaseAfter = 21;
const int kReleasesPerTick = 4;
const int kSoundIdleFrames = 20;
const int kIdleAfterMove = 5;

// Gives an empty string rather than null when the world has no object behind its handle or no path
// set, so the result can go straight to ICheckFileType.
const char* CharacterFolder(int iGameWorldIdx)
{
    LFnGameWorld& world = G3DUniverse::GetUniverse(iGameWorldIdx).GetHandle();
    if (!world.GetObjectID())
        return "";
    const char* pPath = world.GetCharacterPath();
    return pPath ? pPath : "";
}
} // namespace

// One initialiser list shared by the constructors, so that they start from the same state. m_iPose
// begins at -1 so that the first Pose(0) counts as a change and really starts; m_iReleaseCount at
// -1 means that no release is being counted; m_LastShade begins at the unshaded colour, so an
// unshaded creature sends nothing to its material.
#define MSN_CREATURE_FIELDS                                                                                  \
    m_pCreature(nullptr), m_fPoseMultiplier(1.0f), m_fFrame(0.0f), m_fPoseHitFrame(0.0f),                    \
        m_fPoseFrameNum(0.0f), m_fSmoothLoopStartFrame(0.0f), m_fSmoothLoopEndFrame(0.0f),                   \
        m_NextPoses(FALSE, TRUE), m_iPoseMode(2), m_iPose(-1), m_iIdleCount(0), m_iIdlePoseStanding(0),      \
        m_iIdlePoseSwimming(0), m_iIdlePoseJumping(0), m_iIdlePoseSlipping(0), m_iOnTerrainIdlePose(0),      \
        m_iReleaseCount(-1), m_iShadowMode(0), m_pShadowNode(nullptr), m_LastShade(255, 255, 255, 0),        \
        m_bShade(0), m_bViolentShow(0), m_bAnimate(1), m_bAutoSwitchIdlePose(1), m_bPoseHitDone(0)

MSnCreature::MSnCreature(int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(iUniverseIdx, iNodeExNumber), MSN_CREATURE_FIELDS
{
    _AttachEmptyCreature();
    Pose(0, 2, 0, true, false);
}

// A file of unknown type is only logged. That case, any kind other than the two accepted below,
// and a failed allocation all end in the empty creature, so construction still yields a usable
// node.
MSnCreature::MSnCreature(const char* pFile, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                         const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx, BOOL bShare,
                         int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), MSN_CREATURE_FIELDS
{
    const int iWorld = MSnGxGameWorldIdx(m_iUniverseIdx);
    const int iKind = G3DCreature::ICheckFileType(pFile ? pFile : "", CharacterFolder(iWorld));
    if (iKind == G3D_CREATURE_TYPE_UNKNOWN)
        debug_out.DisplayMsg(1, 2, "MSnCreature::MSnCreature() warning !", "can't load creature file:%s",
                             pFile ? pFile : "");
    if (iKind == G3D_CREATURE_TYPE_BONESKIN || iKind == G3D_CREATURE_TYPE_KXCREATURE)
    {
        m_pCreature = new (std::nothrow) G3DMSCreature(GUtString(pFile), iKind, bLoadNow, iWorld,
                                                       MSnGxSceneIdx(m_iUniverseIdx), bShare, FALSE);
        if (m_pCreature)
            SetAutoDeleteFlag(true);
    }
    if (!m_pCreature)
        _AttachEmptyCreature();
    _FinishConstruction();
}

// Takes an object made by the caller. Unlike the other constructors it does not raise the
// auto-delete flag for that object, and it sends the node's matrix at once because the object
// existed before the node did.
MSnCreature::MSnCreature(G3DCreature* pCreature, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                         const float* pfUp, BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), MSN_CREATURE_FIELDS
{
    m_pCreature = pCreature;
    if (m_pCreature)
        m_pCreature->ITransform(GM(), 0);
    else
        _AttachEmptyCreature();
    _FinishConstruction();
}

// Null data is allowed: load-now and share are then forced to TRUE, the same arguments
// _AttachEmptyCreature uses.
MSnCreature::MSnCreature(const G3DMSData* pData, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                         const float* pfUp, BOOL bFloor, BOOL bLoadNow, int iUniverseIdx, BOOL bShare,
                         int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), MSN_CREATURE_FIELDS
{
    m_pCreature =
        new (std::nothrow) G3DMSCreature(pData, pData ? bLoadNow : TRUE, MSnGxGameWorldIdx(m_iUniverseIdx),
                                         MSnGxSceneIdx(m_iUniverseIdx), pData ? bShare : TRUE, FALSE);
    if (m_pCreature)
        SetAutoDeleteFlag(true);
    else
        _AttachEmptyCreature();
    _FinishConstruction();
}

#undef MSN_CREATURE_FIELDS

// The engine object is deleted only while the auto-delete flag is up; otherwise it belongs to
// someone else. The shadow node is made by this class and is always deleted here.
MSnCreature::~MSnCreature()
{
    if (GetAutoDeleteFlag())
        delete m_pCreature;
    m_pCreature = nullptr;
    delete m_pShadowNode;
    m_pShadowNode = nullptr;
}

// The fallback that keeps m_pCreature non-null: an engine object built without data, owned by this
// node. Allocation here is the throwing kind, so no null can come back.
void MSnCreature::_AttachEmptyCreature()
{
    m_pCreature =
        new G3DMSCreature(static_cast<const G3DMSData*>(nullptr), TRUE, MSnGxGameWorldIdx(m_iUniverseIdx),
                          MSnGxSceneIdx(m_iUniverseIdx), TRUE, FALSE);
    SetAutoDeleteFlag(true);
}

// An object whose data is not loaded yet starts hidden. The first Show(TRUE) then sees a real
// change of state and loads it, instead of returning early.
void MSnCreature::_FinishConstruction()
{
    Pose(0, 2, 0, true, false);
    if (m_pCreature->IGetViolentDeleteFlag())
        Show(FALSE, -1, 2);
}

// Object.

G3DCreature* MSnCreature::Object(G3DCreature* pCreature, bool bOwn, bool bKeepOld)
{
    // Scripts reach this: a missing object is refused rather than asserted.
    if (!pCreature)
    {
        debug_out.DisplayMsg(1, 2, "MSnCreature::Object() warning !", "pCreature");
        return nullptr;
    }
    G3DCreature* pOld = m_pCreature;
    m_pCreature = pCreature;
    // The new object knows nothing of this node, so it is given the matrix and the current frame.
    // Pose with the unchanged pose number does not restart anything; it only sets the mode and
    // clears the countdown, and Frame is what puts the pose on the object.
    m_pCreature->ITransform(GM(), 0);
    Pose(m_iPose, m_iPoseMode, 0, true, false);
    Frame(m_fFrame);
    // An object without loaded data is skipped here; Show makes the same call once the data is in.
    if (!m_pCreature->IGetViolentDeleteFlag())
        OnObjectLoaded();
    // The flag still describes the old object at this point, so it must be read before
    // SetAutoDeleteFlag(bOwn) replaces it. The old object is returned when it was kept or was not
    // owned, and the caller then has to deal with it; null comes back when it was deleted.
    if (GetAutoDeleteFlag() && !bKeepOld && pOld && pOld != pCreature)
    {
        delete pOld;
        pOld = nullptr;
    }
    SetAutoDeleteFlag(bOwn);
    return pOld;
}

G3DCreature* MSnCreature::ReNewObject(const G3DMSData* pData, BOOL bLoadNow, bool bKeepOld, BOOL bShare)
{
    // The replacement loads at once if the current object is loaded or the caller asks for it, so
    // a creature whose data was released stays unloaded by default. Without data it always counts
    // as load-now.
    const BOOL bNow = pData ? (!m_pCreature->IGetViolentDeleteFlag() || bLoadNow) : TRUE;
    G3DCreature* pNew = new G3DMSCreature(pData, bNow, MSnGxGameWorldIdx(m_iUniverseIdx),
                                          MSnGxSceneIdx(m_iUniverseIdx), pData ? bShare : TRUE, FALSE);
    G3DCreature* pOld = Object(pNew, true, bKeepOld);
    Pose(m_iPose, m_iPoseMode, 0, true, false);
    // Hides the node when the new object is not loaded, so that the next Show(TRUE) is a change
    // and loads it.
    if (pNew->IGetViolentDeleteFlag())
        Show(FALSE, -1, 2);
    return pOld;
}

void MSnCreature::SwitchSkin(int iPart, const char* pFile)
{
    // The current visibility goes along with the new skin. OnObjectLoaded then sends transform,
    // level of detail and pose again, keeping the current frame.
    m_pCreature->ISwitchSkin(iPart, GUtString(pFile ? pFile : ""), m_bShow);
    OnObjectLoaded();
}

// Poses.

void MSnCreature::_StartPose(int iPose, float fFrame)
{
    m_pCreature->IPose(iPose, fFrame, FALSE);
    int iFrames = 0, iHit = 0, iStart = 0, iEnd = 0;
    m_pCreature->ICurrentPoseInfo(nullptr, nullptr, &iFrames, &iHit, &iStart, &iEnd);
    // Frame data comes from the motion file: negative values are clamped, not trusted.
    if (iFrames < 0 || iStart < 0 || iEnd < 0)
    {
        debug_out.DisplayMsg(1, 2, "MSnCreature::Pose() warning !",
                             "negative frame data in pose %d: %d %d %d", iPose, iFrames, iStart, iEnd);
        iFrames = GMhMax(iFrames, 0);
        iStart = GMhMax(iStart, 0);
        iEnd = GMhMax(iEnd, 0);
    }
    m_fPoseFrameNum = static_cast<float>(iFrames);
    m_fSmoothLoopStartFrame = static_cast<float>(iStart);
    m_fSmoothLoopEndFrame = static_cast<float>(iEnd);
    // A hit frame outside the pose falls back to the last frame: with 30 frames a hit of 45
    // becomes 29. A pose without frames gets 0.
    if (iHit < 0 || iHit >= iFrames)
        iHit = iFrames > 0 ? iFrames - 1 : 0;
    m_fPoseHitFrame = static_cast<float>(iHit);
    m_iPose = iPose;
    m_fFrame = fFrame;
    // Re-arms the hit, so that OnMajorFrame can fire for the pose just started.
    m_bPoseHitDone = 0;
}

// With bNow the pose starts at once, unless it is already running and bForce is off: then only
// mode and countdown change and the animation goes on undisturbed, which lets callers repeat the
// same pose freely. Mode 1 plays to the last frame, 2 loops the whole pose, 3 loops between the
// smooth-loop frames.
void MSnCreature::Pose(int iPose, int iMode, int iCountdown, bool bNow, bool bForce)
{
    if (!bNow)
    {
        // The running pose is switched to mode 1 because a looping pose has no end: it must reach
        // its last frame for AnimationNextFrame to fetch the queued one.
        m_iPoseMode = 1;
        SetNextPose(iPose, iMode, iCountdown, 0.0f);
        return;
    }
    m_iIdleCount = iCountdown;
    if (iPose != m_iPose || bForce)
    {
        OnPoseChange(iPose);
        _StartPose(iPose, 0.0f);
        OnPoseChanged();
    }
    m_iPoseMode = iMode;
}

void MSnCreature::SetNextPose(int iPose, int iMode, int iCountdown, float fStartFrame)
{
    _PoseListData* pData = new _PoseListData;
    pData->m_iPose = iPose;
    pData->m_iMode = iMode;
    pData->m_iCountdown = iCountdown;
    pData->m_fStartFrame = fStartFrame;
    m_NextPoses.Add(pData);
}

void MSnCreature::DeleteNextPose(bool bAll)
{
    if (bAll)
        m_NextPoses.Clear();
    else if (GUtListData* pFirst = m_NextPoses.GetFirst())
        m_NextPoses.Delete(pFirst);
}

void MSnCreature::Frame(float fFrame)
{
    m_fFrame = fFrame;
    m_pCreature->IPose(m_iPose, fFrame, FALSE);
}

// Advances the frame counter by fFrames times the pose multiplier and returns 0 when the pose is
// over, which makes AnimationNextFrame move on. With bApply off the counter and the hit event
// still run but INextFrame is skipped, so a hidden creature keeps time; Show later applies the
// frame it has reached.
int MSnCreature::PoseNextFrame(float fFrames, int iMode, bool bApply)
{
    if (m_fPoseMultiplier != 1.0f)
        fFrames *= m_fPoseMultiplier;
    m_fFrame += fFrames;
    if (!(m_fPoseFrameNum > 0.0f))
    {
        m_fFrame = 0.0f;
        return 0;
    }
    // Mode 3 turns back at the smooth-loop end, the others at the last frame index: 29 for a pose
    // of 30 frames.
    const float fEnd = iMode == 3 ? m_fSmoothLoopEndFrame : m_fPoseFrameNum - 1.0f;
    if (m_fFrame >= fEnd)
    {
        if (iMode == 2)
        {
            m_bPoseHitDone = 0;
            // A one-frame pose has fEnd 0, and the loop below would subtract nothing for ever.
            if (fEnd <= 0.0f)
                return 0;
            // Subtraction keeps the overshoot: with fEnd 29, frame 28 plus 3 gives 31 and wraps to
            // 2. The hit was re-armed above, so it can fire once in each round.
            while (m_fFrame > fEnd)
                m_fFrame -= fEnd;
        }
        else if (iMode == 3)
        {
            m_bPoseHitDone = 0;
            const float fSpan = m_fSmoothLoopEndFrame - m_fSmoothLoopStartFrame;
            // An empty or reversed loop range would never bring the frame down, so the pose is
            // reported as over.
            if (!(fSpan > 0.0f))
                return 0;
            // Goes back by the length of the loop, not to frame 0: with a loop from 10 to 20,
            // frame 23 becomes 13. Frame() then sets the jump on the object explicitly.
            while (m_fFrame > fEnd)
                m_fFrame -= fSpan;
            Frame(m_fFrame);
            return 1;
        }
        else
        {
            // The pose holds its last frame. The hit is fired here if a large step jumped over
            // both it and the end, so a pose played once does not lose its major frame.
            m_fFrame = fEnd;
            if (!m_bPoseHitDone)
            {
                m_bPoseHitDone = 1;
                OnMajorFrame(m_iPose);
            }
            return 0;
        }
    }
    if (!m_bPoseHitDone && m_fFrame >= m_fPoseHitFrame)
    {
        m_bPoseHitDone = 1;
        OnMajorFrame(m_iPose);
    }
    if (!bApply)
        return 1;
    // The object is handed mode 2 in place of 3, since the smooth-loop wrap is worked out above.
    return m_pCreature->INextFrame(fFrames, iMode == 3 ? 2 : iMode, FALSE);
}

int MSnCreature::AnimationNextFrame(float fFrames)
{
    // A hidden creature skips the engine's work unless MustDoMe asks for it.
    const bool bApply = m_bShow || MustDoMe();
    const int iResult = PoseNextFrame(fFrames, m_iPoseMode, bApply);
    if (iResult == 0)
        _NextPose();
    return iResult;
}

// Starts the first queued pose, or an idle pose when the queue is empty.
void MSnCreature::_NextPose()
{
    _PoseListData* pNext = static_cast<_PoseListData*>(m_NextPoses.GetFirst());
    if (!pNext)
    {
        AutoSwitchIdlePose();
        return;
    }
    // The values are copied out first, because the entry must not be read once Delete has removed
    // it from the list.
    const int iPose = pNext->m_iPose, iMode = pNext->m_iMode, iCountdown = pNext->m_iCountdown;
    const float fStart = pNext->m_fStartFrame;
    m_NextPoses.Delete(pNext);
    Pose(iPose, iMode, iCountdown, true, false);
    // Pose starts a changed pose at frame 0, so a queued start frame has to be set after it.
    if (fStart != 0.0f)
        Frame(fStart);
}

void MSnCreature::SetIdlePose(int iStanding, int iJumping, int iSwimming, int iSlipping)
{
    m_iIdlePoseStanding = iStanding;
    m_iIdlePoseJumping = iJumping;
    m_iIdlePoseSwimming = iSwimming;
    m_iIdlePoseSlipping = iSlipping;
}

int MSnCreature::CurrentIdlePose() const
{
    switch (m_iStatus)
    {
    case MX_STATUS_JUMPPING:
        return m_iIdlePoseJumping;
    case MX_STATUS_SWIMMING:
        return m_iIdlePoseSwimming;
    case MX_STATUS_SLIPPING:
        return m_iIdlePoseSlipping;
    default:
        return m_iIdlePoseStanding;
    }
}

// Picks the idle pose by status and loops it. Swimming counts only while m_iBoundStatus is 1;
// otherwise the standing pose is used, which is where this differs from CurrentIdlePose. It
// returns 0 and leaves the pose alone when automatic switching is off.
int MSnCreature::AutoSwitchIdlePose()
{
    if (!m_bAutoSwitchIdlePose)
        return 0;
    int iPose = m_iIdlePoseStanding;
    if (m_iStatus == MX_STATUS_JUMPPING)
        iPose = m_iIdlePoseJumping;
    else if (m_iStatus == MX_STATUS_SLIPPING)
        iPose = m_iIdlePoseSlipping;
    else if (m_iStatus == MX_STATUS_SWIMMING && m_iBoundStatus == 1)
        iPose = m_iIdlePoseSwimming;
    Pose(iPose, 2, 0, true, false);
    return 1;
}

int MSnCreature::QueryPoseInfo(int iPose, int* piA, int* piB, int* piC, int* piD)
{
    return m_pCreature->IQueryPoseInfo(iPose, piA, piB, piC, piD);
}

// Shared tail of the move methods. A blocked move, a pose of -1 or a jump leaves the current pose
// alone.
void MSnCreature::_PoseAfterMove(BOOL bMoved, int iPose)
{
    if (!bMoved || iPose == -1 || IsJumpping())
        return;
    Pose(iPose, 2, 0, true, false);
    // Must follow Pose, which clears the count. Each successful move sets it to 5 again, so the
    // walking pose lasts while the moves keep coming and gives way soon after they stop.
    m_iIdleCount = kIdleAfterMove;
}

BOOL MSnCreature::MoveForward(float fDistance, int iPose, BOOL bCollide, BOOL bFloor)
{
    const BOOL bMoved = MSnNodeEx::MoveForward(fDistance, bCollide, bFloor);
    _PoseAfterMove(bMoved, iPose);
    return bMoved;
}

BOOL MSnCreature::MoveRight(float fDistance, int iPose, BOOL bCollide, BOOL bFloor)
{
    const BOOL bMoved = MSnNodeEx::MoveRight(fDistance, bCollide, bFloor);
    _PoseAfterMove(bMoved, iPose);
    return bMoved;
}

BOOL MSnCreature::Move(const float* pfDelta, int iPose, BOOL bCollide, BOOL bFloor)
{
    const BOOL bMoved = MSnNodeEx::Move(pfDelta, bCollide, bFloor);
    _PoseAfterMove(bMoved, iPose);
    return bMoved;
}

BOOL MSnCreature::GMove(const float* pfDelta, int iPose, BOOL bCollide, BOOL bFloor)
{
    const BOOL bMoved = MSnNodeEx::GMove(pfDelta, bCollide, bFloor);
    _PoseAfterMove(bMoved, iPose);
    return bMoved;
}

BOOL MSnCreature::TurnRight(float fAngle, int iPose, BOOL bCollide)
{
    const BOOL bMoved = MSnNodeEx::TurnRight(fAngle, bCollide, TRUE);
    _PoseAfterMove(bMoved, iPose);
    return bMoved;
}

// The base class runs first, because the pose is chosen from the status it leaves behind. The
// terrain pose uses mode 1, so it plays once and AnimationNextFrame then goes on to the queue or
// the idle pose. A jumper with m_iBlocked at 1 gets the looping slipping pose instead of the
// jumping one.
void MSnCreature::JumppingProcess(int iFrames)
{
    MSnNodeEx::JumppingProcess(iFrames);
    if (!m_bAutoSwitchIdlePose)
        return;
    switch (m_iStatus)
    {
    case MX_STATUS_TERRAIN:
        Pose(m_iOnTerrainIdlePose, 1, 0, true, false);
        break;
    case MX_STATUS_JUMPPING:
        if (m_iBlocked != 1)
            Pose(m_iIdlePoseJumping, 1, 0, true, false);
        else
            Pose(m_iIdlePoseSlipping, 2, 0, true, false);
        break;
    case MX_STATUS_SWIMMING:
        Pose(m_iIdlePoseSwimming, 1, 0, true, false);
        break;
    default:
        break;
    }
}

// Same choice of pose as in JumppingProcess, made after the base class has moved the slipping
// node.
void MSnCreature::SlippingProcess(int iFrames)
{
    MSnNodeEx::SlippingProcess(iFrames);
    if (!m_bAutoSwitchIdlePose)
        return;
    switch (m_iStatus)
    {
    case MX_STATUS_TERRAIN:
        Pose(m_iOnTerrainIdlePose, 1, 0, true, false);
        break;
    case MX_STATUS_JUMPPING:
        if (m_iBlocked != 1)
            Pose(m_iIdlePoseJumping, 1, 0, true, false);
        else
            Pose(m_iIdlePoseSlipping, 2, 0, true, false);
        break;
    case MX_STATUS_SWIMMING:
        Pose(m_iIdlePoseSwimming, 1, 0, true, false);
        break;
    default:
        break;
    }
}

// Visibility and loading.

void MSnCreature::Show(BOOL bShow, int, int)
{
    // Brings any non-zero value to TRUE, as the comparison with m_bShow below would otherwise take
    // 5 and 1 for different states.
    bShow = bShow ? TRUE : FALSE;
    // A cleared show flag overrides the request: the creature is hidden whatever bShow says, and
    // its release count starts again from 0.
    if (!m_bShowFlag)
    {
        m_bShow = FALSE;
        m_pCreature->IShow(FALSE);
        if (m_pShadowNode)
            m_pShadowNode->IShow(0);
        m_iReleaseCount = 0;
        return;
    }
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    if (bShow)
    {
        // Released data has to be brought back before anything is set on it. Data still in place
        // only needs the frame that was counted while the creature was hidden.
        if (m_pCreature->IGetViolentDeleteFlag())
        {
            m_pCreature->IViolentShow(TRUE);
            OnObjectLoaded();
        }
        else
        {
            m_pCreature->IShow(TRUE);
            Frame(m_fFrame);
        }
        // OnMovedOK skips the shade of hidden creatures, so it is looked up again on showing.
        if (m_bShade)
            _ApplyShade();
    }
    else
    {
        m_pCreature->IShow(FALSE);
        // Starts the wait for release; Animation1FPSProcess acts on it only while m_bViolentShow
        // is set.
        m_iReleaseCount = 0;
        m_CreatureAudio.Show(FALSE, 2);
        m_PlugInAudio.Show(FALSE, 2);
    }
    if (m_pShadowNode)
        m_pShadowNode->IShow(bShow ? 1 : 0);
}

// Gives a freshly loaded object the state held by the node: matrix, level of detail if the
// universe manages it, and the pose at its current frame. _StartPose also reads the frame counts
// again from the loaded data.
void MSnCreature::OnObjectLoaded()
{
    RPPTransform();
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse && pUniverse->IsAutoLOD())
        SetLODFactor(pUniverse->GetLODMaxFactor(), TRUE);
    _StartPose(m_iPose, m_fFrame);
}

void MSnCreature::EnableViolentShow(bool bEnable)
{
    const BYTE bNew = bEnable ? 1 : 0;
    if (bNew == m_bViolentShow)
        return;
    // The flag alone is enough for a visible creature, or for a hidden one whose object is already
    // in the matching state. Otherwise a short Show(TRUE) and Show(FALSE) runs around the change:
    // turning the option off for a released creature loads its data back, and it then stays loaded
    // while hidden.
    if (m_bShow || bNew == m_pCreature->IGetViolentDeleteFlag())
        m_bViolentShow = bNew;
    else
    {
        Show(TRUE, -1, 2);
        m_bViolentShow = bNew;
        Show(FALSE, -1, 2);
    }
    m_iReleaseCount = m_bShow ? -1 : 0;
}

void MSnCreature::SetLODFactor(float fFactor, BOOL bClamp)
{
    MSnNodeEx::SetLODFactor(fFactor, bClamp);
    // Passes on the factor the base class now reports, not the argument, so that node and object
    // agree.
    m_pCreature->ISetLODFactor(GetLODFactor(), bClamp);
}

void MSnCreature::RPPTransform()
{
    MSnNodeEx::RPPTransform();
    m_pCreature->ITransform(GM(), 0);
    if (m_pShadowNode)
        m_pShadowNode->ITransform(GM(), 0);
}

void MSnCreature::SetRenderMode(DWORD uMode)
{
    m_pCreature->ISetRenderMode(uMode);
}

// Re-orients the creature for its new parent before the base class reacts: the local face is kept
// and the up vector comes from the parent space, or is (0, 0, 1) without one.
void MSnCreature::OnPostParentSpaceChange(MSnSpace* pOldSpace)
{
    const GMhVector face(LFace());
    GMhVector up(0.0f, 0.0f, 1.0f);
    MSnNode* pParent = ParentNode();
    if (pParent && pParent->IsSpace())
        up = GMhVector(pParent->Up());
    MSnNode::FaceTo(face, up);
    MSnNodeEx::OnPostParentSpaceChange(pOldSpace);
}

void MSnCreature::FadeProcess()
{
    if (m_iFadeMode != 1 && m_iFadeMode != 2)
        return;
    // Mode 1 fades out and 2 fades in. The result is clamped to 0..1, so an opacity of 0.1 with a
    // step of 0.25 ends at 0. The end of the fade is decided by m_iFadeFrames, not by the opacity
    // reached.
    const float fStep = m_iFadeMode == 1 ? -m_fFadeStep : m_fFadeStep;
    m_pCreature->ISetOpaque(GMhMax(0.0f, GMhMin(1.0f, m_pCreature->IGetOpaque() + fStep)));
    if (m_iFadeFrames >= 1)
        return;
    const int iMode = m_iFadeMode;
    // Cleared before the calls below, so that a finish handler may start a new fade without having
    // it wiped out here.
    m_iFadeMode = 0;
    if (iMode == 1)
    {
        ShowFlag(FALSE, TRUE, TRUE);
        // Full opacity is restored once the creature is hidden; left at 0, it would be invisible
        // the next time it is shown.
        m_pCreature->ISetOpaque(1.0f);
        OnFadeOutFinished();
    }
    else
    {
        ShowFlag(TRUE, TRUE, TRUE);
        m_pCreature->ISetOpaque(1.0f);
        OnFadeInFinished();
    }
}

float MSnCreature::Opaque()
{
    return m_pCreature->IGetOpaque();
}

void MSnCreature::Opaque(float fOpaque)
{
    m_pCreature->ISetOpaque(fOpaque);
}

void MSnCreature::SetRenderOption(DWORD uOption, DWORD uValue)
{
    m_pCreature->ISetRenderOption(uOption, uValue);
}

void MSnCreature::SetViewingCheck(BOOL bCheck)
{
    m_pCreature->ISetViewingCheck(bCheck != 0);
}

void MSnCreature::AddUVMoveData(bool bSkin, int iIndex, int iTexLayer, bool bEnvMap)
{
    m_pCreature->IAddUVMoveData(bSkin, iIndex, iTexLayer, bEnvMap);
}

void MSnCreature::RemoveUVMoveData(bool bSkin, int iIndex)
{
    m_pCreature->IRemoveUVMoveData(bSkin, iIndex);
}

bool MSnCreature::IsUVMove()
{
    return m_pCreature->IIsUVMove();
}

// Hands over the left and up vectors of the active camera's inner node, which carries the viewing
// orientation. Without an active camera the object keeps its previous data.
void MSnCreature::UpdateUVMoveData()
{
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, m_iUniverseIdx);
    if (!pCamera)
        return;
    const float* pfRight = pCamera->MxCameraNode()->Right();
    const float fLeft[3] = {-pfRight[0], -pfRight[1], -pfRight[2]};
    m_pCreature->IUpdateUVMoveData(fLeft, pCamera->Up());
}

void MSnCreature::ComputeUVW(float& rfHalfX, float& rfHalfY, float& rfHalfZ, float* pfCentre)
{
    m_pCreature->IComputeUVW(&rfHalfX, &rfHalfY, &rfHalfZ, pfCentre);
}

// Per-frame steps.

void MSnCreature::SetAllCreatureRenderOption(DWORD uOption, DWORD uValue, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CREATURE))
        static_cast<MSnCreature*>(p)->SetRenderOption(uOption, uValue);
}

void MSnCreature::SetAllCreatureViewingCheck(BOOL bCheck, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CREATURE))
        static_cast<MSnCreature*>(p)->SetViewingCheck(bCheck);
}

// Counts down to the end of a pose given a time limit. The count stops at 1 and the switch comes
// on the next call, because 0 means that no limit is set: with steps of 2, a count of 5 goes to 3,
// then 1, then 0 with _NextPose.
void MSnCreature::_ReturnToIdleStep(int iFrames)
{
    if (m_iIdleCount > 1)
        m_iIdleCount = GMhMax(m_iIdleCount - iFrames, 1);
    else if (m_iIdleCount == 1)
    {
        m_iIdleCount = 0;
        _NextPose();
    }
}

void MSnCreature::AnimationProcess(int iFrames, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CREATURE))
    {
        MSnCreature* pCreature = static_cast<MSnCreature*>(p);
        if (pCreature->m_bAnimate)
        {
            pCreature->AnimationNextFrame(static_cast<float>(iFrames));
            pCreature->UpdateUVMoveData();
        }
        // Runs even when m_bAnimate is off, so a pose with a countdown still ends.
        pCreature->_ReturnToIdleStep(iFrames);
    }
}

void MSnCreature::OnMovedOK()
{
    if (m_bShade && m_bShow)
        _ApplyShade();
}

// Tints the material with the colour of the parent space's shadow map at the creature's local
// position. Without a parent space or a hit in the map the colour is white with alpha 0. Channels
// are scaled to 0..1, so 128 becomes about 0.5.
void MSnCreature::_ApplyShade()
{
    MSnNode* pParent = ParentNode();
    G2DColor shade(255, 255, 255, 0);
    const float* p = LPosition();
    const bool bShaded = pParent && pParent->IsSpace() &&
                         static_cast<MSnSpace*>(pParent)->ShadowMap().GetShadow(p[0], p[1], p[2], shade) != 0;
    if (!bShaded)
        shade = G2DColor(255, 255, 255, 0);
    // Only a change of colour reaches the material.
    if (shade.m_btRed == m_LastShade.m_btRed && shade.m_btGreen == m_LastShade.m_btGreen &&
        shade.m_btBlue == m_LastShade.m_btBlue && shade.m_btAlpha == m_LastShade.m_btAlpha)
        return;
    const float afColour[3] = {shade.m_btRed / 255.0f, shade.m_btGreen / 255.0f, shade.m_btBlue / 255.0f};
    m_pCreature->ISetMaterialBasicData(afColour, afColour, nullptr, nullptr, nullptr, -1);
    m_LastShade = shade;
}

// Replaces the shadow quad. A refused call leaves the old quad in place; otherwise it is deleted
// first, and a new one is made only for mode 1 with a texture name, so a different mode simply
// removes the shadow.
void MSnCreature::RealTimeShadowMode(int iMode, float fSdwWidth, float fSdwHeight, const char* pTexture,
                                     int iA, int iB)
{
    // Scripts reach this: a quad without a size is refused rather than asserted.
    if (iMode == 1 && (fSdwWidth == 0.0f || fSdwHeight == 0.0f))
    {
        debug_out.DisplayMsg(1, 2, "MSnCreature::RealTimeShadowMode() warning !",
                             "fSdwWidth != 0.0f && fSdwHeight != 0.0f");
        return;
    }
    delete m_pShadowNode;
    m_pShadowNode = nullptr;
    if (iMode == 1 && pTexture && *pTexture)
    {
        m_pShadowNode = GxICreateShadowNode(fSdwWidth, fSdwHeight, pTexture, iA, iB);
        if (m_pShadowNode)
        {
            // The new quad takes the current matrix and visibility at once; later changes reach it
            // through RPPTransform and Show.
            m_pShadowNode->ITransform(GM(), 0);
            m_pShadowNode->IShow(m_bShow ? 1 : 0);
        }
    }
    m_iShadowMode = iMode;
}

// Resets a slot whose sound has been silent for more than kSoundIdleFrames. A slot that is playing
// or empty is left alone.
void MSnCreature::_SoundHousekeeping(_MSn3DAudioData& slot, int iFrames)
{
    if (!slot.IsInUsed() || slot.IsPlaying())
        return;
    if (slot.UnUsedCount() <= kSoundIdleFrames)
        slot.CountUnUsedCount(iFrames);
    else
        slot.Reset();
}

// Plays a sound through a slot that holds one sound at a time; -1 means none. The sound is cloned
// only when the index changes, so a repeat reuses the one in the slot. A null pfVolume picks the
// clone call without a volume.
void MSnCreature::_PlayOnSlot(_MSn3DAudioData& slot, int iSound, int iMode, const float* pfVolume)
{
    if (iSound == -1)
        return;
    if (iSound != slot.Index())
    {
        // A playing sound is never cut off by a different one.
        if (slot.IsPlaying())
            return;
        slot.Reset();
        if (MSnAudioCenter* pCentre = MSnDominator::GetAudioCenter(m_iUniverseIdx, TRUE))
        {
            MSn3DAudio* pSound = pfVolume ? pCentre->Clone3DSound(iSound, Position(), *pfVolume)
                                          : pCentre->Clone3DSound(iSound, Position());
            if (pSound)
                slot.InsertData(iSound, pSound, this);
        }
    }
    // Mode 2 asks for a loop and leaves a running loop alone. Other modes play once and do not
    // interrupt a single play under way, but they do replace a loop of the same sound.
    int iPlay = 1;
    if (iMode == 2)
    {
        if (slot.IsLooping())
            return;
        iPlay = 2;
    }
    else if (slot.IsPlaying() && !slot.IsLooping())
        return;
    slot.Show(FALSE, 2);
    slot.Show(TRUE, iPlay);
}

void MSnCreature::Play3DAudio(int iSound, int iMode)
{
    _PlayOnSlot(m_CreatureAudio, iSound, iMode, nullptr);
}

void MSnCreature::Play3DAudio(int iSound, int iMode, float fVolume)
{
    _PlayOnSlot(m_CreatureAudio, iSound, iMode, &fVolume);
}

void MSnCreature::PlayPlugIn3DAudio(int iSound, int iMode)
{
    _PlayOnSlot(m_PlugInAudio, iSound, iMode, nullptr);
}

void MSnCreature::PlayPlugIn3DAudio(int iSound, int iMode, float fVolume)
{
    _PlayOnSlot(m_PlugInAudio, iSound, iMode, &fVolume);
}

void MSnCreature::Stop3DAudio(int)
{
    m_CreatureAudio.Show(FALSE, 2);
}

void MSnCreature::StopPlugIn3DAudio()
{
    m_PlugInAudio.Show(FALSE, 2);
}

// Without bRelease the sound is silenced but stays in its slot, so the same index can be played
// again without a new clone, until the housekeeping resets the slot.
void MSnCreature::StopCurPlaying3DAudio(BOOL bRelease)
{
    if (bRelease)
        m_CreatureAudio.Reset();
    else
        m_CreatureAudio.Show(FALSE, 2);
}

void MSnCreature::StopCurPlayingPlugIn3DAudio(BOOL bRelease)
{
    if (bRelease)
        m_PlugInAudio.Reset();
    else
        m_PlugInAudio.Show(FALSE, 2);
}

void MSnCreature::Animation1FPSProcess(int iFrames, int iUniverseIdx)
{
    // Sounds have their own loop because the release loop below may stop early, and every
    // creature's slots need a look on each pass.
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CREATURE))
    {
        MSnCreature* pCreature = static_cast<MSnCreature*>(p);
        _SoundHousekeeping(pCreature->m_CreatureAudio, iFrames);
        _SoundHousekeeping(pCreature->m_PlugInAudio, iFrames);
    }
    int iReleased = 0;
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_CREATURE))
    {
        // Spreads the releases out: after four the pass ends, and the remaining creatures are
        // neither counted nor released until a later one.
        if (iReleased >= kReleasesPerTick)
            break;
        MSnCreature* pCreature = static_cast<MSnCreature*>(p);
        if (pCreature->m_bShow || !pCreature->m_bViolentShow || pCreature->m_iReleaseCount == -1)
            continue;
        if (pCreature->m_iReleaseCount < kReleaseAfter)
            pCreature->m_iReleaseCount += iFrames;
        else
        {
            pCreature->m_pCreature->IViolentShow(FALSE);
            // Marks the data as already released, so that later passes skip this creature until it
            // is shown and hidden again.
            pCreature->m_iReleaseCount = -1;
            ++iReleased;
        }
    }
}

void MSnCreature::RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber)
{
    MSnSpace::RenderPreProcess(iUniverseIdx, iCamera, iClassNumber);
}
