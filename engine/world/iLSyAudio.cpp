/*
 * Passes calls on a sound object to the Kx2KSoundDevice layer together with the world's device id
 * and the object's slot number. Load finds the file and stores the slot that the other methods
 * then use. Playing and looping flags are kept here, and IsPlaying refreshes the first from the
 * device. The destructor frees no slot, so Release has to come before deletion, as the owning
 * world does.
 */
#include "engine/world/iLSyAudio.h"

#include "engine/device/Kx2KSoundDevice.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include <algorithm>
#include <string>

iLSyAudio::iLSyAudio(iLSyGameWorld* pHost) : m_pHost(pHost) {}

iLSyAudio::~iLSyAudio() = default;

uint32_t iLSyAudio::Device() const
{
    return m_pHost ? (uint32_t)m_pHost->GetSoundDevice() : 0u;
}

int iLSyAudio::Load(const char* pFileName, int b3D)
{
    // Runs before the arguments are checked, so Load with a null name still unloads the current
    // sound.
    if (m_iSlot != -1)
    {
        Kx2KSoundDevice::Release(Device(), m_iSlot);
        m_iSlot = -1;
    }
    if (!pFileName || !m_pHost)
        return 0;
    std::string sFolder, sName, sExt;
    KxSplitPath(pFileName, &sFolder, &sName, &sExt);
    std::string sFound;
    if (!KxFindFile(sFound, sFolder.c_str(), sName.c_str(), sExt.c_str(), m_pHost->GetExtraPath(),
                    m_pHost->GetAudioPath(), "wav", "wav", "wav"))
        return 0;
    m_iSlot = Kx2KSoundDevice::Load(Device(), sFound.c_str(), b3D);
    // Brings every negative result down to -1, the one value the test at the top of Load takes as
    // empty.
    if (m_iSlot < 0)
        m_iSlot = -1;
    return m_iSlot >= 0 ? 1 : 0;
}

void iLSyAudio::Play(int iMode)
{
    Kx2KSoundDevice::Play(Device(), m_iSlot, iMode);
    m_bLooping = iMode == kLoopMode ? 1 : 0;
    m_bPlaying = 1;
}

void iLSyAudio::Stop()
{
    Kx2KSoundDevice::Stop(Device(), m_iSlot);
    m_bLooping = 0;
    m_bPlaying = 0;
}

void iLSyAudio::Pause()
{
    // The looping flag is left as it was, unlike in Stop, so IsLoop still answers for a paused
    // loop.
    Kx2KSoundDevice::Pause(Device(), m_iSlot);
    m_bPlaying = 0;
}

int iLSyAudio::IsPlaying()
{
    m_bPlaying = Kx2KSoundDevice::IsPlaying(Device(), m_iSlot);
    return m_bPlaying;
}

void iLSyAudio::SetVolume(float fVolume)
{
    // A request of 1.5 is stored and sent as 1.0, so GetVolume returns the clamped value.
    m_fVolume = std::clamp(fVolume, 0.0f, 1.0f);
    Kx2KSoundDevice::SetVolume(Device(), m_iSlot, m_fVolume);
}

uint32_t iLSyAudio::Clone()
{
    if (!m_pHost)
        return 0;
    // The world lists and owns the copy, which therefore goes through DeleteAudio or the world's
    // Shutdown.
    uint32_t uClone = m_pHost->CreateAudio(m_b3D);
    iLSyAudio* pClone = KxFindAudio(uClone);
    if (pClone)
        pClone->m_iSlot = Kx2KSoundDevice::Clone(Device(), m_iSlot, m_b3D);
    return uClone;
}

void iLSyAudio::Set3DPosition(const float* pPosition, const float* pOrientation)
{
    // This flag comes from Set3D, not from the b3D argument of Load, so the two need to agree.
    if (m_b3D)
        Kx2KSoundDevice::SetPosition(Device(), m_iSlot, pPosition, pOrientation);
}

void iLSyAudio::SetRange(float fMin, float fMax)
{
    if (m_b3D)
        Kx2KSoundDevice::SetRange(Device(), m_iSlot, fMin, fMax);
}

void iLSyAudio::SetDistanceFactor(float f)
{
    if (m_b3D)
        Kx2KSoundDevice::SetDistanceFactor(Device(), m_iSlot, f);
}

void iLSyAudio::SetRolloffFactor(float f)
{
    if (m_b3D)
        Kx2KSoundDevice::SetRolloffFactor(Device(), m_iSlot, f);
}

void iLSyAudio::SetDopplerFactor(float f)
{
    if (m_b3D)
        Kx2KSoundDevice::SetDopplerFactor(Device(), m_iSlot, f);
}

void iLSyAudio::SetSoundCone(uint32_t uInside, uint32_t uOutside, const float* pOrientation,
                             float fOutsideVolume)
{
    if (m_b3D)
        Kx2KSoundDevice::SetCone(Device(), m_iSlot, uInside, uOutside, pOrientation, fOutsideVolume);
}

void iLSyAudio::GetSoundCone(uint32_t* pInside, uint32_t* pOutside, float* pOrientation,
                             float* pOutsideVolume) const
{
    // The caller's values go in as starting values, and results are copied out after success
    // alone; on failure the caller's variables stay unchanged. Null pointers are skipped.
    uint32_t uInside = pInside ? *pInside : 0, uOutside = pOutside ? *pOutside : 0;
    float fOutside = pOutsideVolume ? *pOutsideVolume : 0.0f;
    float afOrientation[3] = {0.0f, 0.0f, 0.0f};
    if (!Kx2KSoundDevice::GetCone(Device(), m_iSlot, uInside, uOutside, afOrientation, fOutside))
        return;
    if (pInside)
        *pInside = uInside;
    if (pOutside)
        *pOutside = uOutside;
    if (pOutsideVolume)
        *pOutsideVolume = fOutside;
    if (pOrientation)
        std::copy(afOrientation, afOrientation + 3, pOrientation);
}

void iLSyAudio::Release()
{
    Kx2KSoundDevice::Release(Device(), m_iSlot);
    m_iSlot = -1;
}
