/*
 * Plays one sound at a position in the scene and keeps its engine node in step with the active
 * camera, the master volume and the limit on looped sounds. A constructor attaches the node,
 * applies the default volume and hands over to _Start; later changes go through Show, which stops
 * or restarts the sound and takes or gives back its slot. Volume, cone and range are stored in the
 * object as well as sent to the node, so they can be sent again once the node has loaded. Hidden
 * sounds are counted by Animation1FPSProcess, which releases their engine audio after a while; the
 * next Show brings it back.
 */
#include "WLib/MSn3DAudio.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnAudio3D.h"

namespace
{
// Counted in the step's iFrames: with 1 per step, sixteen steps raise the count to 16 and the
// seventeenth releases the audio.
const int kReleaseAfter = 16;
const int kReleasesPerStep = 8;

// Read by both constructors, so changing it affects sounds made afterwards and not those that
// already exist.
float s_fDefault3DVolume = 1.0f;

float Clamp01(float f)
{
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// Adapts the dominator's argument order, universe first, to Animation1FPSProcess, which takes the
// frames first.
void Run1FPSStep(int iUniverseIdx, int iFrames, int)
{
    MSn3DAudio::Animation1FPSProcess(iFrames, iUniverseIdx);
}
} // namespace

void MSn3DAudio::SetDefault3DAudioVolume(float fVolume)
{
    s_fDefault3DVolume = Clamp01(fVolume);
}

float MSn3DAudio::Default3DAudioVolume()
{
    return s_fDefault3DVolume;
}

// The base starts with a null node because the audio node needs the game world and scene indices
// of m_iUniverseIdx, which the base sets. The node must be attached before SetVolume and _Start,
// as both work on it.
MSn3DAudio::MSn3DAudio(const char* pFile, int iPlayMode, MSnSpace* pSpace, const float* pfPos,
                       const float* pfFace, const float* pfUp, BOOL bSwitch, BOOL bCreateNow,
                       int iUniverseIdx, int iRegNumber)
    : MSnModel(static_cast<G3DNode*>(nullptr), pSpace, pfPos, pfFace, pfUp, bSwitch, iUniverseIdx,
               iRegNumber),
      m_iPlayMode(MODE_LOOP), m_fInnerAngle(360.0f), m_fOuterAngle(360.0f), m_fOutsideVolume(0.0f),
      m_fMinDistance(400.0f), m_fMaxDistance(5000.0f), m_fVolume(1.0f)
{
    ++MSnDominator::Num3DAudioObject(m_iUniverseIdx);
    MSnDominator::SetAnimation1FPSStep(MCLSNUM_3DAUDIO, &Run1FPSStep);
    G3DDfAudioNode* pAudio =
        CreateAudioNode(pFile, bCreateNow || iPlayMode != 0, MSnGxGameWorldIdx(m_iUniverseIdx),
                        MSnGxSceneIdx(m_iUniverseIdx));
    Object(pAudio, true, false);
    Filename(pFile ? pFile : "");
    SetVolume(s_fDefault3DVolume);
    _Start(iPlayMode);
}

MSn3DAudio::MSn3DAudio(G3DNode* pAudio, int iPlayMode, MSnSpace* pSpace, const float* pfPos,
                       const float* pfFace, const float* pfUp, BOOL bSwitch, int iUniverseIdx, int iRegNumber)
    : MSnModel(pAudio, pSpace, pfPos, pfFace, pfUp, bSwitch, iUniverseIdx, iRegNumber),
      m_iPlayMode(MODE_LOOP), m_fInnerAngle(360.0f), m_fOuterAngle(360.0f), m_fOutsideVolume(0.0f),
      m_fMinDistance(400.0f), m_fMaxDistance(5000.0f), m_fVolume(1.0f)
{
    ++MSnDominator::Num3DAudioObject(m_iUniverseIdx);
    MSnDominator::SetAnimation1FPSStep(MCLSNUM_3DAUDIO, &Run1FPSStep);
    SetVolume(s_fDefault3DVolume);
    _Start(iPlayMode);
    // The node came from outside, so deleting this object leaves it alone. An owner that wants it
    // deleted as well turns the flag on afterwards, as the audio centre does for its clones.
    SetAutoDeleteFlag(false);
}

// A shown sound may still sit in the dominator's slot list, so it is taken out before the pointer
// goes stale.
MSn3DAudio::~MSn3DAudio()
{
    if (IsShow())
        MSnDominator::Remove3DAudio(m_iUniverseIdx, this);
    --MSnDominator::Num3DAudioObject(m_iUniverseIdx);
}

// Null when there is no node or when the node is of another type; callers rely on this check
// before using audio calls.
G3DAudioNode* MSn3DAudio::AudioNode() const
{
    G3DNode* p = Object();
    return p && p->IGetNodeType() == G3D_NODE_TYPE_AUDIO ? static_cast<G3DAudioNode*>(p) : nullptr;
}

BOOL MSn3DAudio::IsPlaying()
{
    G3DAudioNode* p = AudioNode();
    return p && p->IIsPlaying() ? TRUE : FALSE;
}

// Without a universe the factor is 1, which leaves the sound's own volume unchanged.
float MSn3DAudio::_MasterVolume() const
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    return pUniverse ? pUniverse->Get3DMasterVolume() : 1.0f;
}

// Makes room before adding, so the number of looped sounds does not grow past the universe's
// maximum.
void MSn3DAudio::_TakeSlot()
{
    if (MSnDominator::Num3DAudio(m_iUniverseIdx) >= MSnDominator::Max3DAudio(m_iUniverseIdx))
        MSnDominator::DropOne3DAudio(m_iUniverseIdx);
    MSnDominator::Add3DAudio(m_iUniverseIdx, this);
}

void MSn3DAudio::_Start(int iPlayMode)
{
    // With the flag set the node is not started here; Show handles that case later, when it loads
    // the node before playing.
    if (Object()->IGetViolentShowFlag())
    {
        Show(FALSE, -1, MODE_LOOP);
        return;
    }
    m_iPlayMode = iPlayMode;
    OnObjectLoaded();
    if (iPlayMode == MODE_STOP)
    {
        Show(FALSE, -1, MODE_LOOP);
        return;
    }
    Object()->IShow(iPlayMode);
    // Just looped sounds take a slot. A one-shot ends by itself and does not count against the
    // limit.
    if (iPlayMode == MODE_LOOP)
        _TakeSlot();
}

void MSn3DAudio::Show(BOOL bShow, int, int iPlayMode)
{
    G3DNode* pAudio = Object();
    // While m_bShowFlag is off the sound is stopped whatever bShow asks for, and a slot it may
    // hold is given back.
    if (!m_bShowFlag)
    {
        if (m_bShow)
        {
            MSnDominator::Remove3DAudio(m_iUniverseIdx, this);
            m_bShow = FALSE;
        }
        pAudio->IShow(0);
        m_iPlayMode = MODE_STOP;
        m_iReleaseCount = 0;
        return;
    }
    bShow = bShow ? TRUE : FALSE;
    // Asking for the state it already has does nothing, even with another play mode. To restart a
    // sound or change its mode, hide it first and then show it.
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    if (!bShow)
    {
        MSnDominator::Remove3DAudio(m_iUniverseIdx, this);
        pAudio->IShow(0);
        m_iPlayMode = MODE_STOP;
        // Hiding starts the idle count again, which also replaces the -1 left by an earlier
        // release.
        m_iReleaseCount = 0;
        return;
    }
    m_iPlayMode = iPlayMode;
    // Room is made before the sound starts, but it joins the list only at the end, so it cannot be
    // the one dropped for itself.
    if (m_iPlayMode == MODE_LOOP &&
        MSnDominator::Num3DAudio(m_iUniverseIdx) >= MSnDominator::Max3DAudio(m_iUniverseIdx))
        MSnDominator::DropOne3DAudio(m_iUniverseIdx);
    if (!pAudio->IGetViolentShowFlag())
    {
        // The sound is placed relative to the camera before it starts, so its first moments are
        // not heard from an old position.
        RPPTransform();
        pAudio->IShow(m_iPlayMode);
    }
    else
    {
        // The node has to be loaded first; OnObjectLoaded then gives it position, cone and range
        // before it plays.
        pAudio->IViolentShow(-1, IsNonBlockingMode());
        OnObjectLoaded();
        pAudio->IShow(m_iPlayMode);
    }
    if (m_iPlayMode == MODE_LOOP)
        MSnDominator::Add3DAudio(m_iUniverseIdx, this);
}

void MSn3DAudio::RPPTransform()
{
    MSnModel::RPPTransform();
    UpdateListener();
}

void MSn3DAudio::UpdateListener()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse)
        return;
    if (MSnCamera* pCamera = pUniverse->ActiveCamera(pUniverse->GxViewportIdx()))
    {
        if (AudioNode())
        {
            LFnAudio3D audio;
            audio.SetObjectID(AudioNodeID());
            audio.Update3D(pCamera->CameraNode());
        }
    }
    // Marked even when there is no active camera. The commit itself is left to the universe, so
    // many moved sounds can share one.
    pUniverse->Set3DAudioCommitDirty();
}

void MSn3DAudio::OnObjectLoaded()
{
    RPPTransform();
    // A sound about to start needs its new position in force now, so the commit is not left for
    // later here.
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        pUniverse->Perform3DAudio();
    if (G3DAudioNode* p = AudioNode())
    {
        p->ISetSoundCone(m_fInnerAngle, m_fOuterAngle, m_fOutsideVolume);
        p->ISetRange(m_fMinDistance, m_fMaxDistance);
    }
}

void MSn3DAudio::SetSoundParams(float fInnerAngle, float fOuterAngle, float fOutsideVolume,
                                float fMinDistance, float fMaxDistance)
{
    m_fInnerAngle = fInnerAngle;
    m_fOuterAngle = fOuterAngle;
    m_fOutsideVolume = fOutsideVolume;
    m_fMinDistance = fMinDistance;
    m_fMaxDistance = fMaxDistance;
    G3DAudioNode* p = AudioNode();
    // While the node's flag is set the values are only stored; OnObjectLoaded sends them when Show
    // loads the node.
    if (p && !p->IGetViolentShowFlag())
    {
        p->ISetSoundCone(m_fInnerAngle, m_fOuterAngle, m_fOutsideVolume);
        p->ISetRange(m_fMinDistance, m_fMaxDistance);
    }
}

void MSn3DAudio::SetVolume(float fVolume)
{
    m_fVolume = Clamp01(fVolume);
    // m_fVolume keeps the sound's own value and only the engine gets the product: volume 0.8 with
    // master volume 0.5 sends 0.4, while GetVolume still returns 0.8.
    if (G3DAudioNode* p = AudioNode())
        p->ISetVolume(m_fVolume * _MasterVolume());
}

void MSn3DAudio::SetVolume(float fVolume, int iExtra)
{
    m_fVolume = Clamp01(fVolume);
    if (G3DAudioNode* p = AudioNode())
        p->ISetVolume(m_fVolume * _MasterVolume(), iExtra);
}

void MSn3DAudio::Animation1FPSProcess(int iFrames, int iUniverseIdx)
{
    int iReleased = 0;
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_3DAUDIO))
    {
        MSn3DAudio* pAudio = static_cast<MSn3DAudio*>(p);
        // Passes over sounds that are showing, those not loaded on demand, and those already
        // released, which carry -1.
        if (pAudio->IsShow() || !pAudio->m_bViolentShow || pAudio->m_iReleaseCount == -1)
            continue;
        if (pAudio->m_iReleaseCount < kReleaseAfter)
            pAudio->m_iReleaseCount += iFrames;
        else
        {
            pAudio->Object()->IViolentShow(0, 0);
            pAudio->m_iReleaseCount = -1;
            // Stops after eight releases to spread the work; the remaining sounds keep their
            // counts and go in later steps.
            if (++iReleased > kReleasesPerStep - 1)
                break;
        }
    }
}

void MSn3DAudio::RenderPreProcess(int iUniverseIdx, int iCamera, int)
{
    MSnModel::RenderPreProcess(iUniverseIdx, iCamera, MCLSNUM_3DAUDIO);
}
