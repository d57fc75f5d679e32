/*
 * Plays sounds through engine audio nodes and shares loaded files through a node cache. The first
 * node for a file and scene slot loads it and serves as master; later ones are clones of it.
 * Creating a node from a file registers it with the cache and releasing it gives that registration
 * up, so the two must stay paired. The engine node is made either at construction or at the first
 * show, and showing then starts or stops playback. The static create and release methods follow
 * the same scheme for callers holding a bare node id.
 */
#include "KLib/3D/G3DDfAudioNode.h"

#include "KLib/3D/G3DNodeCache.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnScene.h"

#include <cstring>

namespace
{
// Shared by all sound nodes. The setters only store a value; an existing node hears it when one of
// its own methods next applies the volume.
float s_f3DSoundVolume = 1.0f;
float s_fEffectSoundVolume = 1.0f;

// Every sound node starts with this range.
const float kMinRange = 400.0f;
const float kMaxRange = 3000.0f;

float Clamp01(float f)
{
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

LFnScene& SceneOf(int iUniverseIdx, int iSceneIdx)
{
    return G3DGetScene(iUniverseIdx, iSceneIdx).GetHandle();
}

// A new engine audio node from the cached master (clone or copy) or, with none, loaded from the file; the
// volume and range every sound node starts with.
NODEid MakeAudio(LFnAudio3D& h, NODEid idMaster, const GUtString& sFile, int iUniverseIdx, int iSceneIdx,
                 BOOL bShare, const char* pTitle)
{
    if (idMaster != 0)
    {
        // The engine's clone of a sound node is already a full one with its own sound (its node copy
        // would give a plain node), so both share settings clone.
        (void)bShare;
        h.SetObjectID(idMaster);
        // Rebinds the wrapper from the master to the new clone, so that the parent, volume and
        // range calls below leave the master alone.
        h.SetObjectID(h.Clone());
        h.SetParent(0);
    }
    else
    {
        h.SetObjectID(SceneOf(iUniverseIdx, iSceneIdx).CreateAudio(0));
        // A failed load is only logged: the node still exists and its id is returned, so a nonzero
        // id does not prove that the file loaded.
        if (!h.LoadAudio(sFile.c_str()))
            debug_out.DisplayMsg(1, 2, pTitle, "load audio -%s fail", sFile.c_str());
    }
    h.SetVolume(s_f3DSoundVolume);
    h.SetRange(kMinRange, kMaxRange);
    return h.GetObjectID();
}
} // namespace

G3DDfAudioNode::G3DDfAudioNode(const char* pFile, BOOL bCreateNow, int iUniverseIdx, int iSceneIdx,
                               BOOL bCreateEmpty, BOOL bShare)
    : m_sFileName(pFile ? pFile : ""), m_iUniverseIdx(iUniverseIdx), m_iSceneIdx(iSceneIdx)
{
    m_iNodeType = G3D_NODE_TYPE_AUDIO;
    m_bCreateEmpty = bCreateEmpty ? 1 : 0;
    m_bShare = bShare ? 1 : 0;
    // Without bCreateNow there is no engine node yet; the flag makes the first show with a nonzero
    // mode create it.
    if (bCreateNow)
        _CreateTheNode(0);
    else
        m_bViolentShow = 1;
}

G3DDfAudioNode::~G3DDfAudioNode()
{
    _ReleaseTheNode(0);
}

void G3DDfAudioNode::ISet3DSoundVolume(float fVolume)
{
    s_f3DSoundVolume = Clamp01(fVolume);
}

void G3DDfAudioNode::ISetEffectSoundVolume(float fVolume, BOOL bOn)
{
    // Switching off overwrites the level with 0, so switching on again needs the wanted volume
    // passed in.
    s_fEffectSoundVolume = bOn ? Clamp01(fVolume) : 0.0f;
}

float G3DDfAudioNode::IGet3DSoundVolume()
{
    return s_f3DSoundVolume;
}

float G3DDfAudioNode::IGetEffectSoundVolume()
{
    return s_fEffectSoundVolume;
}

NODEid G3DDfAudioNode::IFindSharedAudio(const GUtString& sFile, int iUniverseIdx, int iSceneIdx)
{
    return G3DGetAudioNodeCache().Find(sFile, iUniverseIdx, iSceneIdx);
}

void G3DDfAudioNode::IAddSharedAudio(NODEid idNode, const GUtString& sFile, int iUniverseIdx, int iSceneIdx)
{
    G3DGetAudioNodeCache().Add(idNode, sFile, iUniverseIdx, iSceneIdx);
}

void G3DDfAudioNode::IReleaseSharedAudio(const GUtString& sFile, int iUniverseIdx, int iSceneIdx)
{
    G3DGetAudioNodeCache().Release(sFile, iUniverseIdx, iSceneIdx);
}

NODEid G3DDfAudioNode::ICreate3DAudioNode(const GUtString& sFile, int iUniverseIdx, int iSceneIdx, BOOL bShare)
{
    if (sFile.IsEmpty())
        return 0;
    LFnAudio3D h;
    const NODEid idNode = MakeAudio(h, IFindSharedAudio(sFile, iUniverseIdx, iSceneIdx), sFile, iUniverseIdx,
                                    iSceneIdx, bShare, "G3DDfAudioNode::ICreate3DAudioNode() error !");
    // No engine node (a scene slot without scene) registers nothing.
    if (idNode != 0)
        IAddSharedAudio(idNode, sFile, iUniverseIdx, iSceneIdx);
    return idNode;
}

void G3DDfAudioNode::IRelease3DAudioNode(NODEid idNode, const GUtString& sFile, int iUniverseIdx, int iSceneIdx)
{
    if (idNode == 0)
        return;
    // Compared before the registration is given up below, while the cache can still tell the
    // master from a clone. Only a clone is deleted.
    if (idNode != IFindSharedAudio(sFile, iUniverseIdx, iSceneIdx))
        SceneOf(iUniverseIdx, iSceneIdx).DeleteAudio(idNode);
    else
    {
        // The master stays for its other users, silent.
        LFnAudio3D h;
        h.SetObjectID(idNode);
        h.Stop();
    }
    if (!sFile.IsEmpty())
        IReleaseSharedAudio(sFile, iUniverseIdx, iSceneIdx);
}

NODEid G3DDfAudioNode::_IFindSharedAudio()
{
    return IFindSharedAudio(m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

void G3DDfAudioNode::_IAddSharedAudio()
{
    // No engine node means no registration, which matches _ReleaseTheNode giving none up for id 0.
    if (m_idINode == 0)
        return;
    IAddSharedAudio(m_idINode, m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

void G3DDfAudioNode::_IReleaseSharedAudio()
{
    IReleaseSharedAudio(m_sFileName, m_iUniverseIdx, m_iSceneIdx);
}

// Keeps the stored id and the engine wrapper on the same node: the id answers whether a node
// exists, the wrapper carries the calls.
void G3DDfAudioNode::_IBindNode(NODEid idNode)
{
    m_idINode = idNode;
    m_fcAudio.SetObjectID(idNode);
}

void G3DDfAudioNode::_ICreateEmptyAudio()
{
    GUT_ASSERT(m_idINode == 0);
    _IBindNode(SceneOf(m_iUniverseIdx, m_iSceneIdx).CreateAudio(0));
}

void G3DDfAudioNode::_CreateTheNode(int)
{
    GUT_ASSERT(m_idINode == 0);
    // Without a file name the cache is bypassed, and the object stays without an engine node
    // unless an empty one was asked for.
    if (m_sFileName.IsEmpty())
    {
        if (m_bCreateEmpty)
            _ICreateEmptyAudio();
        return;
    }
    // Looked up before this node registers itself; afterwards the lookup could return this very
    // node and hide that it was the one that loaded the file.
    const NODEid idMaster = _IFindSharedAudio();
    _IBindNode(MakeAudio(m_fcAudio, idMaster, m_sFileName, m_iUniverseIdx, m_iSceneIdx, m_bShare,
                         "G3DDfAudioNode::_CreateTheNode() error !"));
    _IAddSharedAudio();
    // The node that loaded the master plays it itself, whatever the share flag.
    m_bDeleteOnRelease = idMaster != 0 ? 1 : 0;
}

void G3DDfAudioNode::_ReleaseTheNode(int)
{
    // Makes a repeated release harmless: after the first the id is 0, so the destructor can follow
    // an IViolentShow(0) without giving up a second registration.
    if (m_idINode != 0)
    {
        if (m_bDeleteOnRelease)
            SceneOf(m_iUniverseIdx, m_iSceneIdx).DeleteAudio(m_idINode);
        else
            // The master stays for the node's other users, silent.
            m_fcAudio.Stop();
        // Unbound, so that later moves cannot reach the master.
        m_fcAudio.SetObjectID(0);
        if (!m_sFileName.IsEmpty())
            _IReleaseSharedAudio();
    }
    m_idINode = 0;
    m_bDeleteOnRelease = 1;
}

// The clone takes over the file, the scene slot and whether an engine node exists now. Placement,
// range and volume class set on this object are not passed on.
G3DNode* G3DDfAudioNode::IClone()
{
    return new G3DDfAudioNode(m_sFileName.c_str(), m_idINode != 0, m_iUniverseIdx, m_iSceneIdx, FALSE, TRUE);
}

BOOL G3DDfAudioNode::IMoveUV(float)
{
    // A sound has no texture to move, so a call here is a caller's mistake.
    GUT_ASSERT(0);
    return FALSE;
}

BOOL G3DDfAudioNode::IMoveUVTo(float)
{
    GUT_ASSERT(0);
    return FALSE;
}

void G3DDfAudioNode::ITransform(const float* pM12, DWORD uMode)
{
    m_fcAudio.SetMatrix(pM12, uMode);
}

void G3DDfAudioNode::ITranslate(const float* pV3, DWORD uMode)
{
    m_fcAudio.Translate(pV3[0], pV3[1], pV3[2], uMode);
}

void G3DDfAudioNode::IGetGlobalMatrix(float* pM16)
{
    if (const float* pGlobal = m_fcAudio.GetGlobalMatrix())
    {
        std::memcpy(pM16, pGlobal, 16 * sizeof(float));
        return;
    }
    // With no matrix from the engine the caller gets the identity: indices 0, 5, 10 and 15 are the
    // diagonal.
    for (int i = 0; i < 16; ++i)
        pM16[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void G3DDfAudioNode::IShow(int iMode)
{
    // While creation is pending the call goes through IViolentShow, which makes the node and comes
    // back here to play. Mode 0 leaves it pending.
    if (m_bViolentShow)
        IViolentShow(iMode, 0);
    else if (iMode == 1 || iMode == 2)
        m_fcAudio.Play(iMode);
    else
        m_fcAudio.Stop();
}

void G3DDfAudioNode::IViolentShow(int iMode, int)
{
    if (iMode != 0)
    {
        if (m_bViolentShow)
        {
            _CreateTheNode(1);
            // Cleared before IShow is called below; otherwise IShow would come straight back here
            // and create the node again.
            m_bViolentShow = 0;
        }
        // Mode -1 creates the node without starting or stopping it.
        if (iMode != -1)
            IShow(iMode);
    }
    else
    {
        // Gives up the engine node, not just the playback; the next nonzero show creates it anew.
        _ReleaseTheNode(1);
        m_bViolentShow = 1;
    }
}

void G3DDfAudioNode::IQueryLocalBoundCorners(float* pCorners24)
{
    // A sound has no extent, so all eight corners collapse to the origin.
    std::memset(pCorners24, 0, 24 * sizeof(float));
}

void G3DDfAudioNode::IQueryGlobalBoundCorners(float* pCorners24)
{
    std::memset(pCorners24, 0, 24 * sizeof(float));
}

void G3DDfAudioNode::IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                         float* pMaxZ)
{
    // Callers may pass null for the bounds they do not need.
    for (float* p : {pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ})
        if (p)
            *p = 0.0f;
}

void G3DDfAudioNode::IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                          float* pMaxZ)
{
    IQueryLocalBoundBox(pMinX, pMaxX, pMinY, pMaxY, pMinZ, pMaxZ);
}

void G3DDfAudioNode::IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre)
{
    *pHalfX = *pHalfY = *pHalfZ = 0.0f;
    // Only the centre is optional; the three half sizes are written unconditionally.
    if (pCentre)
        pCentre[0] = pCentre[1] = pCentre[2] = 0.0f;
}

BOOL G3DDfAudioNode::IIsPlaying()
{
    if (m_idINode == 0)
        return FALSE;
    // Asking also refreshes the volume: a class 0 node takes up a changed effect volume here, so
    // regular polling keeps it current.
    if (m_iVolumeClass == 0)
        m_fcAudio.SetVolume(s_fEffectSoundVolume);
    return m_fcAudio.IsPlaying();
}

BOOL G3DDfAudioNode::IIsLoop()
{
    if (m_idINode == 0)
        return FALSE;
    if (m_iVolumeClass == 0)
        m_fcAudio.SetVolume(s_fEffectSoundVolume);
    return m_fcAudio.IsLoop();
}

void G3DDfAudioNode::ISetVolume(float, BOOL bVolumeClass)
{
    if (m_idINode == 0)
        return;
    m_iVolumeClass = bVolumeClass;
    m_fcAudio.SetVolume(s_fEffectSoundVolume);
}

void G3DDfAudioNode::ISetVolume(float)
{
    // The level comes from the shared setting of the node's class, not from the argument.
    if (m_idINode != 0)
        m_fcAudio.SetVolume(m_iVolumeClass == 1 ? s_f3DSoundVolume : s_fEffectSoundVolume);
}

void G3DDfAudioNode::ISetSoundCone(float fInside, float fOutside, float fOutsideVolume)
{
    // The engine takes whole degrees, so fractions are cut off: 45.9 becomes 45.
    if (m_idINode != 0)
        m_fcAudio.SetSoundCone(static_cast<int>(fInside), static_cast<int>(fOutside), fOutsideVolume);
}

void G3DDfAudioNode::ISetRange(float fMin, float fMax)
{
    // The near distance is raised to at least 1, so 0.5 becomes 1; the far distance passes
    // unchanged.
    if (m_idINode != 0)
        m_fcAudio.SetRange(fMin < 1.0f ? 1.0f : fMin, fMax);
}
