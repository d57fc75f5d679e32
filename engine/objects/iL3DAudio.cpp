/*
 * Gives a scene node a sound object of the game world, held by id and looked up again on each use.
 * Range, volume and cone are stored in the node and passed to the sound when there is one, so the
 * setters also work on a node without a sound. After a load or a clone, ApplySettings sends the
 * stored range and volume again. Update3D turns the node's global frame into a position and
 * direction relative to a listener.
 */
#include "engine/objects/iL3DAudio.h"

#include "engine/objects/KxMath.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyAudio.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstring>

namespace
{
iLSyGameWorld* WorldOf(iL3DScene* pScene)
{
    return pScene ? pScene->GetHost() : nullptr;
}
} // namespace

iL3DAudio::iL3DAudio(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_AUDIO;
    if (iLSyGameWorld* pWorld = WorldOf(pScene))
        m_uSound = pWorld->CreateAudio(1);
}

iL3DAudio::~iL3DAudio()
{
    DropSound();
}

// Needs m_pScene and its world to be still alive, as the world deletes the sound. Clearing the id
// makes a second call do nothing.
void iL3DAudio::DropSound()
{
    if (iLSyGameWorld* pWorld = WorldOf(m_pScene); pWorld && m_uSound)
        pWorld->DeleteAudio(m_uSound);
    m_uSound = 0;
}

iLSyAudio* iL3DAudio::GetSound() const
{
    iLSyAudio* p = KxFindAudio(m_uSound);
    // A sound id that now names another world's sound is not this node's.
    return p && p->GetHost() == WorldOf(m_pScene) ? p : nullptr;
}

void iL3DAudio::GetRange(float* pMin, float* pMax) const
{
    if (pMin)
        *pMin = m_fMinDistance;
    if (pMax)
        *pMax = m_fMaxDistance;
}

void iL3DAudio::ApplySettings()
{
    iLSyAudio* p = GetSound();
    if (!p)
        return;
    p->SetRange(m_fMinDistance, m_fMaxDistance);
    // Taken from the scene, so a factor given through SetDistanceFactor, which the node does not
    // store, is replaced here.
    if (m_pScene)
        p->SetDistanceFactor(m_pScene->Get3DAudioDistanceFactor());
    p->SetVolume(m_fVolume);
}

int iL3DAudio::LoadAudio(const char* pFileName)
{
    // The name is kept even when the load fails. The load itself gets the full name, not the
    // shortened copy.
    std::memset(m_acFileName, 0, sizeof m_acFileName);
    if (pFileName)
        std::strncpy(m_acFileName, pFileName, kNameBytes - 1);
    iLSyAudio* p = GetSound();
    if (!p || !p->Load(pFileName, 1))
        return 0;
    ApplySettings();
    return 1;
}

void iL3DAudio::Play(int iMode)
{
    if (iLSyAudio* p = GetSound())
        p->Play(iMode);
    // Set even without a sound; IsPlaying later replaces it with the sound's own answer.
    m_bPlaying = 1;
    m_bLooping = iMode == iLSyAudio::kLoopMode ? 1 : 0;
}

void iL3DAudio::Stop()
{
    if (iLSyAudio* p = GetSound())
        p->Stop();
    m_bPlaying = 0;
    m_bLooping = 0;
}

void iL3DAudio::Pause()
{
    if (iLSyAudio* p = GetSound())
        p->Pause();
    // The loop flag stays, unlike in Stop.
    m_bPlaying = 0;
}

int iL3DAudio::IsPlaying()
{
    iLSyAudio* p = GetSound();
    m_bPlaying = p ? p->IsPlaying() : 0;
    return m_bPlaying;
}

void iL3DAudio::SetVolume(float fVolume)
{
    m_fVolume = fVolume;
    if (iLSyAudio* p = GetSound())
        p->SetVolume(fVolume);
}

void iL3DAudio::SetRange(float fMin, float fMax)
{
    m_fMinDistance = fMin;
    m_fMaxDistance = fMax;
    if (iLSyAudio* p = GetSound())
        p->SetRange(fMin, fMax);
}

void iL3DAudio::SetSoundCone(uint32_t uInside, uint32_t uOutside, const float* pOrientation,
                             float fOutsideVolume)
{
    m_iConeInside = static_cast<int32_t>(uInside);
    m_iConeOutside = static_cast<int32_t>(uOutside);
    // A null orientation keeps the earlier one, which is then passed on.
    if (pOrientation)
        std::memcpy(m_afConeOrientation, pOrientation, sizeof m_afConeOrientation);
    m_fConeOutsideVolume = fOutsideVolume;
    if (iLSyAudio* p = GetSound())
        p->SetSoundCone(uInside, uOutside, m_afConeOrientation, fOutsideVolume);
}

void iL3DAudio::GetSoundCone(uint32_t* pInside, uint32_t* pOutside, float* pOrientation,
                             float* pOutsideVolume) const
{
    if (iLSyAudio* p = GetSound())
        p->GetSoundCone(pInside, pOutside, pOrientation, pOutsideVolume);
}

void iL3DAudio::SetDistanceFactor(float f)
{
    if (iLSyAudio* p = GetSound())
        p->SetDistanceFactor(f);
}

void iL3DAudio::SetDopplerFactor(float f)
{
    if (iLSyAudio* p = GetSound())
        p->SetDopplerFactor(f);
}

void iL3DAudio::SetRolloffFactor(float f)
{
    if (iLSyAudio* p = GetSound())
        p->SetRolloffFactor(f);
}

void iL3DAudio::Update3D(uint32_t uListener)
{
    iL3DNode* pListener = KxFindNode(uListener);
    if (!pListener && m_pScene)
        pListener = m_pScene->GetCurrentCamera();
    if (!pListener)
        return;
    float inverse[16], relative[16];
    KxInverseMatrix(pListener->GetGlobalMatrix(), inverse);
    // Moves the node into the listener's frame: with an unrotated listener at x 10, a node at x 13
    // comes out at x 3. The translation sits in elements 12 to 14.
    KxMultiplyAffine44(relative, GetGlobalMatrix(), inverse);
    const float position[3] = {relative[12], relative[13], relative[14]};
    float front[3];
    GetGlobalFrame(nullptr, front, nullptr);
    float direction[3];
    // Uses only the rotation part of the matrix, since a direction must not be shifted by the
    // listener's position.
    for (int k = 0; k < 3; ++k)
        direction[k] = front[0] * inverse[k] + front[1] * inverse[4 + k] + front[2] * inverse[8 + k];
    if (iLSyAudio* p = GetSound())
        p->Set3DPosition(position, direction);
}

uint32_t iL3DAudio::Clone()
{
    if (!m_pScene)
        return 0;
    auto* pNew = static_cast<iL3DAudio*>(KxFindNode(m_pScene->CreateAudio(0)));
    if (!pNew)
        return 0;
    CopyContentTo(pNew);
    // The new node's constructor has already made a sound. It is deleted before the duplicate
    // takes its place, or the world would keep one that no node names.
    pNew->DropSound();
    if (iLSyAudio* p = GetSound())
        pNew->m_uSound = p->Clone();
    pNew->m_fMinDistance = m_fMinDistance;
    pNew->m_fMaxDistance = m_fMaxDistance;
    pNew->m_fVolume = m_fVolume;
    pNew->ApplySettings();
    return KxGetNodeID(pNew);
}
