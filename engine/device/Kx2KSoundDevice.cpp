/*
 * Keeps sound devices in a handle table and plays wave files through numbered slots of a device.
 * Loading or cloning takes a slot, opens the file, reads all its samples and copies them into a
 * new buffer; a failure at any step empties the slot again. A slot counts as loaded while it has a
 * reader, and the lookup helpers at the top turn an id and index into a slot, 3D buffer or
 * listener, or into null, which makes the call do nothing. Most 3D settings are deferred and need
 * CommitDeferred to take effect together. The master volume functions at the end use the system
 * mixer and no device.
 */
#include "engine/device/Kx2KSoundDevice.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfClock.h"
#include "Platform/PfDebugOutput.h"
#include "engine/objects/KxMath.h"

#include <cstring>
#include <new>

namespace
{
constexpr uint32_t kDeviceType = 0x01;

// Checks against iUsed, not the size of the vector, because slots beyond iUsed exist but were
// never handed out. A slot that was released is still found here; FindLoaded filters those out.
Kx2KSoundSlot* FindSlot(Kx2KSoundDevice* pDevice, int iSlot)
{
    if (!pDevice || iSlot < 0 || iSlot >= pDevice->iUsed)
        return nullptr;
    return pDevice->slots[static_cast<size_t>(iSlot)].get();
}

Kx2KSoundSlot* FindLoaded(uint32_t uDevice, int iSlot)
{
    Kx2KSoundSlot* pSlot = FindSlot(Kx2KFindSoundDevice(uDevice), iSlot);
    return pSlot && pSlot->pReader ? pSlot : nullptr;
}

// Null for a 2D sound and for a released slot alike, so the 3D calls need no separate test for
// loading.
Pf::Sound3DBuffer* Find3D(uint32_t uDevice, int iSlot)
{
    Kx2KSoundSlot* pSlot = FindSlot(Kx2KFindSoundDevice(uDevice), iSlot);
    return pSlot ? pSlot->p3DBuffer : nullptr;
}

// The slot serves only as a check that the index was handed out. The listener belongs to the whole
// device, so a setting made through one slot affects all its 3D sounds.
Pf::SoundListener* FindListener(uint32_t uDevice, int iSlot)
{
    Kx2KSoundDevice* pDevice = Kx2KFindSoundDevice(uDevice);
    return FindSlot(pDevice, iSlot) ? pDevice->pListener : nullptr;
}

int AllocateSlot(Kx2KSoundDevice& device)
{
    // Released slots are reused first, lowest index first, so an old index can come to name a
    // different sound. The slot returned is not marked as taken until OpenReader gives it a
    // reader, so it must be filled before the next allocation.
    for (int i = 0; i < device.iUsed; ++i)
        if (!device.slots[static_cast<size_t>(i)]->pReader)
            return i;
    // Capacity grows in steps of 128: the 129th slot in use raises it to 256. The slots are held
    // by pointer, so growth moves no slot and references to them stay valid.
    if (device.iUsed + 1 > device.iCapacity)
    {
        device.iCapacity += Kx2KSoundDevice::kSlotStep;
        while (static_cast<int>(device.slots.size()) < device.iCapacity)
            device.slots.push_back(std::make_unique<Kx2KSoundSlot>());
    }
    // iUsed only ever grows; releasing a slot does not lower it, which keeps the indexes of the
    // other sounds unchanged.
    return device.iUsed++;
}

void FreeSlot(Kx2KSoundSlot& slot)
{
    if (slot.pBuffer)
        slot.pBuffer->Stop();
    // Assigning a fresh slot destroys the reader and buffer and clears the 3D pointer, which
    // refers into that buffer. The slot object itself stays in the table, and its null reader
    // marks it as free.
    slot = Kx2KSoundSlot();
}

// A bounded restore: the buffer stays lost when it is still lost after the last try.
bool RestoreIfLost(Pf::SoundBuffer& buffer)
{
    uint32_t uStatus = 0;
    // A status that cannot be read is treated as not lost, and the caller's next buffer call
    // reports any real trouble.
    if (!Pf::SoundSucceeded(buffer.GetStatus(uStatus)) || !(uStatus & Pf::kSoundStatusBufferLost))
        return true;
    for (int i = 0; i < Kx2KSoundDevice::kRestoreTries; ++i)
    {
        Pf::SoundResult r = buffer.Restore();
        if (Pf::SoundSucceeded(r))
            return true;
        // Only a buffer that is still lost is worth waiting for; any other error ends the tries at
        // once.
        if (r != Pf::kSoundBufferLost)
            break;
        // Blocks the calling thread: 50 tries with 10 ms after each add up to about half a second
        // at worst.
        Pf::GetClock().Sleep(Kx2KSoundDevice::kRestoreWaitMs);
    }
    debug_out.DisplayMsg(1, "ERROR", "sound buffer still lost after %d restores",
                         Kx2KSoundDevice::kRestoreTries);
    return false;
}

bool OpenReader(Kx2KSoundSlot& slot)
{
    // The reader is set before the file is opened, so after a failure the slot looks loaded. Load
    // and Clone therefore call FreeSlot when FillSlot reports an error.
    slot.pReader = std::make_unique<Kx2KWaveFile>();
    return slot.pReader->Open(slot.sFileName) && slot.pReader->SeekToData();
}

Pf::SoundResult CreateBuffer(Kx2KSoundDevice& device, Kx2KSoundSlot& slot, int b3D)
{
    Kx2KWaveFile& reader = *slot.pReader;
    if (!reader.SeekToData())
        return Pf::kSoundFail;
    std::vector<uint8_t> data;
    try
    {
        data.resize(reader.DataSize());
    }
    catch (const std::bad_alloc&)
    {
        // The size comes from the file, so a failed allocation becomes an ordinary error result
        // instead of an exception leaving the loader.
        return Pf::kSoundOutOfMemory;
    }
    uint32_t uRead = 0;
    if (!reader.Read(data.data(), reader.DataSize(), uRead))
        return Pf::kSoundFail;

    Pf::SoundBufferDesc desc;
    desc.uFlags = b3D ? Kx2KSoundDevice::kFlags3D : Kx2KSoundDevice::kFlags2D;
    // Sized by the bytes really read, so a file shorter than its header claims gives a shorter
    // sound and no unfilled tail.
    desc.uBytes = uRead;
    desc.pFormat = reader.Format();
    Pf::SoundResult r = device.pSound->CreateBuffer(desc, slot.pBuffer);
    // A success code without a buffer is turned into a failure, since everything below uses the
    // buffer.
    if (!Pf::SoundSucceeded(r) || !slot.pBuffer)
        return Pf::SoundSucceeded(r) ? Pf::kSoundFail : r;

    if (b3D)
    {
        slot.p3DBuffer = slot.pBuffer->Get3D();
        if (!slot.p3DBuffer)
            return Pf::kSoundFail;
        // Reads the current parameters first, so that writing the whole block back changes nothing
        // but the mode.
        slot.p3DBuffer->GetAllParameters(slot.params3D);
        // Positions given later are relative to the listener, which never moves.
        slot.params3D.uMode = Pf::kSound3DModeHeadRelative;
        slot.p3DBuffer->SetAllParameters(slot.params3D, Pf::kSound3DImmediate);
    }

    if (!RestoreIfLost(*slot.pBuffer))
        return Pf::kSoundBufferLost;
    void* pLocked = nullptr;
    uint32_t uLocked = 0;
    r = slot.pBuffer->Lock(&pLocked, &uLocked);
    if (!Pf::SoundSucceeded(r))
        return r;
    // Copies the smaller of the two sizes, so neither the locked memory nor the data read is
    // overrun.
    std::memcpy(pLocked, data.data(), uLocked < uRead ? uLocked : uRead);
    slot.pBuffer->Unlock(pLocked, uLocked);
    return Pf::kSoundOk;
}

// Loads the file named in the slot; the debugger text of the failure otherwise.
const char* FillSlot(Kx2KSoundDevice& device, Kx2KSoundSlot& slot, int b3D, const char* pBadFile,
                     const char* pNoBuffer)
{
    // Null means success; otherwise the text tells which half failed, the file or the buffer. Load
    // and Clone pass their own wording and must free the slot themselves.
    if (!OpenReader(slot))
        return pBadFile;
    slot.uPausedPosition = 0;
    if (!Pf::SoundSucceeded(CreateBuffer(device, slot, b3D)))
        return pNoBuffer;
    return nullptr;
}
} // namespace

Kx2KHandleTable<Kx2KSoundDevice>& Kx2KSoundDevices()
{
    // Built on first use, so the table does not depend on the order in which static objects of
    // other files are set up.
    static Kx2KHandleTable<Kx2KSoundDevice> s_Table(kDeviceType, 16, 16);
    return s_Table;
}

Kx2KSoundDevice* Kx2KFindSoundDevice(uint32_t uDevice)
{
    return Kx2KSoundDevices().Find(uDevice);
}

uint32_t Kx2KCreateSoundDevice(void* pWindow)
{
    std::unique_ptr<Pf::SoundSystem> pSound = Pf::CreateSoundSystem();
    if (!pSound)
        return 0;
    auto pDevice = std::make_unique<Kx2KSoundDevice>();
    pDevice->pWindow = pWindow;
    pSound->SetCooperativeLevel(pWindow, Pf::kSoundCoopPriority);
    Pf::SoundFormat primary;
    primary.uFormatTag = Pf::kWaveFormatPcm;
    primary.uChannels = 2;
    primary.uSamplesPerSec = 22050;
    primary.uBitsPerSample = 16;
    // Follows from the fields above: 2 channels of 16 bits make 4 bytes a frame, and 22050 frames
    // a second make 88200 bytes.
    primary.uBlockAlign = 4;
    primary.uAvgBytesPerSec = 88200;
    pSound->SetPrimaryFormat(primary);
    pDevice->pListener = pSound->GetListener();
    if (pDevice->pListener)
        pDevice->pListener->GetAllParameters(pDevice->listenerParams);
    pDevice->pSound = std::move(pSound);
    pDevice->iCapacity = Kx2KSoundDevice::kSlotStep;
    for (int i = 0; i < pDevice->iCapacity; ++i)
        pDevice->slots.push_back(std::make_unique<Kx2KSoundSlot>());
    // Ownership passes out of the unique_ptr here; Kx2KReleaseSoundDevice deletes the object.
    return Kx2KSoundDevices().Create(pDevice.release());
}

void Kx2KReleaseSoundDevice(uint32_t uDevice)
{
    Kx2KSoundDevice* pDevice = Kx2KFindSoundDevice(uDevice);
    if (!pDevice)
        return;
    // Every buffer is stopped and destroyed while the sound system that created it still exists.
    for (auto& pSlot : pDevice->slots)
        FreeSlot(*pSlot);
    // The id is withdrawn before the object is deleted, so no lookup can return a destroyed
    // device.
    Kx2KSoundDevices().Delete(uDevice);
    delete pDevice;
}

int32_t Kx2KSoundDevice::VolumeToHundredths(float fVolume)
{
    // Written as a negated comparison so that a NaN also ends up as silence. For the rest, 1.0
    // gives 0 and 0.5 gives -693.
    if (!(fVolume >= kSilentBelow))
        return Pf::kSoundVolumeMin;
    return static_cast<int32_t>(KxLog(fVolume) * 1000.0f);
}

int Kx2KSoundDevice::Load(uint32_t uDevice, const char* pFileName, int b3D)
{
    Kx2KSoundDevice* pDevice = Kx2KFindSoundDevice(uDevice);
    if (!pDevice)
        return -1;
    // A name that would not fit the slot could not be opened again by a clone.
    if (!pFileName || std::strlen(pFileName) >= sizeof(Kx2KSoundSlot::sFileName))
    {
        debug_out.DisplayMsg(1, "ERROR", "sound file name missing or longer than %d characters",
                             static_cast<int>(sizeof(Kx2KSoundSlot::sFileName)) - 1);
        Pf::WriteDebugger("Bad wave file");
        return -1;
    }
    int iSlot = AllocateSlot(*pDevice);
    Kx2KSoundSlot& slot = *pDevice->slots[static_cast<size_t>(iSlot)];
    // Fits, because the length test above admits at most 127 characters plus the terminator.
    std::strcpy(slot.sFileName, pFileName);
    if (const char* pError = FillSlot(*pDevice, slot, b3D, "Bad wave file", "Couldn't create sound buffer."))
    {
        Pf::WriteDebugger(pError);
        // The caller only learns -1, so the slot is not kept.
        FreeSlot(slot);
        return -1;
    }
    return iSlot;
}

// Makes an independent sound by opening the source's file again under its stored name, so that
// file must still be readable. No samples are shared, and b3D decides the kind of the copy
// whatever the source is.
int Kx2KSoundDevice::Clone(uint32_t uDevice, int iSource, int b3D)
{
    Kx2KSoundDevice* pDevice = Kx2KFindSoundDevice(uDevice);
    Kx2KSoundSlot* pSource = FindLoaded(uDevice, iSource);
    if (!pSource)
        return -1;
    // May enlarge the slot table, but pSource stays valid because the slots do not move. It cannot
    // return the source's own slot, which has a reader.
    int iSlot = AllocateSlot(*pDevice);
    Kx2KSoundSlot& slot = *pDevice->slots[static_cast<size_t>(iSlot)];
    slot.iPlayMode = pSource->iPlayMode;
    // The volume is not taken over from the source: the copy has a new buffer, and SetVolume must
    // be called for it if it should match.
    slot.iVolume = 0;
    slot.uPausedPosition = 0;
    std::memcpy(slot.sFileName, pSource->sFileName, sizeof slot.sFileName);
    if (const char* pError = FillSlot(*pDevice, slot, b3D, "Bad wave file in clone audio node.",
                                      "Couldn't create sound buffer in clone audio."))
    {
        Pf::WriteDebugger(pError);
        FreeSlot(slot);
        return -1;
    }
    return iSlot;
}

void Kx2KSoundDevice::Release(uint32_t uDevice, int iSlot)
{
    // Uses FindSlot, not FindLoaded, so releasing a slot twice merely resets an empty slot.
    if (Kx2KSoundSlot* pSlot = FindSlot(Kx2KFindSoundDevice(uDevice), iSlot))
        FreeSlot(*pSlot);
}

int Kx2KSoundDevice::Play(uint32_t uDevice, int iSlot, int iMode)
{
    Kx2KSoundSlot* pSlot = FindLoaded(uDevice, iSlot);
    if (!pSlot || !pSlot->pBuffer)
        return 0;
    pSlot->iPlayMode = iMode;
    Pf::SoundBuffer& buffer = *pSlot->pBuffer;
    // Must come before the status and position calls, which need a buffer that still has its
    // memory.
    if (!RestoreIfLost(buffer))
        return 0;
    uint32_t uStatus = 0;
    buffer.GetStatus(uStatus);
    if (uStatus & Pf::kSoundStatusPlaying)
        return Pf::SoundSucceeded(buffer.SetCurrentPosition(0)) ? 1 : 0;
    // Zero for a sound that was never paused, since FillSlot clears it; otherwise the byte
    // position that Pause stored.
    buffer.SetCurrentPosition(pSlot->uPausedPosition);
    return Pf::SoundSucceeded(buffer.Play(iMode == kLoopMode ? Pf::kSoundPlayLooping : 0)) ? 1 : 0;
}

void Kx2KSoundDevice::Stop(uint32_t uDevice, int iSlot)
{
    Kx2KSoundSlot* pSlot = FindLoaded(uDevice, iSlot);
    if (!pSlot || !pSlot->pBuffer)
        return;
    pSlot->pBuffer->Stop();
    pSlot->pBuffer->SetCurrentPosition(0);
}

void Kx2KSoundDevice::Pause(uint32_t uDevice, int iSlot)
{
    Kx2KSoundSlot* pSlot = FindLoaded(uDevice, iSlot);
    if (!pSlot || !pSlot->pBuffer)
        return;
    uint32_t uPlay = 0, uWrite = 0;
    // The position has to be read before the rewind below, which would lose it. If it cannot be
    // read, the position stored earlier stays.
    if (Pf::SoundSucceeded(pSlot->pBuffer->GetCurrentPosition(uPlay, uWrite)))
        pSlot->uPausedPosition = uPlay;
    pSlot->pBuffer->Stop();
    pSlot->pBuffer->SetCurrentPosition(0);
}

int Kx2KSoundDevice::IsPlaying(uint32_t uDevice, int iSlot)
{
    Kx2KSoundSlot* pSlot = FindLoaded(uDevice, iSlot);
    uint32_t uStatus = 0;
    if (!pSlot || !pSlot->pBuffer || !Pf::SoundSucceeded(pSlot->pBuffer->GetStatus(uStatus)))
        return 0;
    return (uStatus & (Pf::kSoundStatusPlaying | Pf::kSoundStatusLooping)) ? 1 : 0;
}

int Kx2KSoundDevice::SetVolume(uint32_t uDevice, int iSlot, float fVolume)
{
    Kx2KSoundSlot* pSlot = FindLoaded(uDevice, iSlot);
    if (!pSlot || !pSlot->pBuffer)
        return -1;
    // Stored before the buffer is asked, so the slot keeps the requested level even when the
    // buffer refuses it.
    pSlot->iVolume = VolumeToHundredths(fVolume);
    return pSlot->pBuffer->SetVolume(pSlot->iVolume);
}

void Kx2KSoundDevice::SetRange(uint32_t uDevice, int iSlot, float fMin, float fMax)
{
    if (Pf::Sound3DBuffer* p = Find3D(uDevice, iSlot))
    {
        // Both distances wait for CommitDeferred, so that they take effect together.
        p->SetMinDistance(fMin, Pf::kSound3DDeferred);
        p->SetMaxDistance(fMax, Pf::kSound3DDeferred);
    }
}

void Kx2KSoundDevice::SetPosition(uint32_t uDevice, int iSlot, const float* pPosition,
                                  const float* pDirection)
{
    Pf::Sound3DBuffer* p = Find3D(uDevice, iSlot);
    if (!p || !pPosition || !pDirection)
        return;
    // Engine space to the sound system's: z turns round.
    p->SetConeOrientation(pDirection[0], pDirection[1], -pDirection[2], Pf::kSound3DDeferred);
    p->SetPosition(pPosition[0], pPosition[1], -pPosition[2], Pf::kSound3DDeferred);
}

void Kx2KSoundDevice::SetCone(uint32_t uDevice, int iSlot, uint32_t uInside, uint32_t uOutside,
                              const float* pOrientation, float fOutsideVolume)
{
    Pf::Sound3DBuffer* p = Find3D(uDevice, iSlot);
    if (!p || !pOrientation)
        return;
    p->SetConeAngles(uInside, uOutside, Pf::kSound3DDeferred);
    if (fOutsideVolume >= kSilentBelow)
        p->SetConeOutsideVolume(static_cast<int32_t>(KxLog(fOutsideVolume) * 1000.0f), Pf::kSound3DImmediate);
    p->SetConeOrientation(pOrientation[0], pOrientation[1], pOrientation[2], Pf::kSound3DDeferred);
}

int Kx2KSoundDevice::GetCone(uint32_t uDevice, int iSlot, uint32_t& uInside, uint32_t& uOutside,
                             float* pOrientation, float& fOutsideVolume)
{
    Pf::Sound3DBuffer* p = Find3D(uDevice, iSlot);
    if (!p)
        return 0;
    p->GetConeAngles(uInside, uOutside);
    Pf::SoundVector v;
    p->GetConeOrientation(v);
    // The orientation is optional: a caller that wants only the angles and volume may pass null.
    if (pOrientation)
    {
        pOrientation[0] = v.x;
        pOrientation[1] = v.y;
        pOrientation[2] = v.z;
    }
    int32_t iVolume = 0;
    p->GetConeOutsideVolume(iVolume);
    fOutsideVolume = static_cast<float>(iVolume) / 10000.0f + 1.0f;
    return 1;
}

void Kx2KSoundDevice::SetDistanceFactor(uint32_t uDevice, int iSlot, float f)
{
    if (Pf::SoundListener* p = FindListener(uDevice, iSlot))
        p->SetDistanceFactor(f, Pf::kSound3DImmediate);
}

void Kx2KSoundDevice::SetDopplerFactor(uint32_t uDevice, int iSlot, float f)
{
    Pf::SoundListener* p = FindListener(uDevice, iSlot);
    if (!p)
        return;
    // Holds the factor within 0 to 10; for example 12 becomes 10 and -1 becomes 0.
    f = f < 0.0f ? 0.0f : f > 10.0f ? 10.0f : f;
    p->SetDopplerFactor(f, Pf::kSound3DDeferred);
    p->SetVelocity(2.0f, 0.0f, 0.0f, Pf::kSound3DDeferred);
}

void Kx2KSoundDevice::SetRolloffFactor(uint32_t uDevice, int iSlot, float f)
{
    if (Pf::SoundListener* p = FindListener(uDevice, iSlot))
        p->SetRolloffFactor(f, Pf::kSound3DDeferred);
}

// Applies, in one step, the deferred settings gathered for all sounds of the device; call it after
// a batch of SetPosition, SetRange and similar calls.
void Kx2KSoundDevice::CommitDeferred(uint32_t uDevice)
{
    Kx2KSoundDevice* pDevice = Kx2KFindSoundDevice(uDevice);
    if (pDevice && pDevice->pListener)
        pDevice->pListener->CommitDeferredSettings();
}

// Maps the control's own range onto 0 to 1: in a range of 0 to 65535, a value of 32768 gives about
// 0.5. The output is written only on success.
int KxGetAudioMasterVolume(float* pVolume)
{
    if (!pVolume)
        return -1;
    std::unique_ptr<Pf::SoundMixer> pMixer = Pf::OpenSoundMixer();
    if (!pMixer)
        return -2;
    int32_t iMin = 0, iMax = 0, iValue = 0;
    // A control without a range cannot give a fraction.
    if (!pMixer->FindWaveOutVolume(iMin, iMax) || iMax <= iMin)
        return -3;
    if (!pMixer->GetWaveOutVolume(iValue))
        return -4;
    *pVolume = static_cast<float>(static_cast<double>(iValue - iMin) / (static_cast<double>(iMax) - iMin));
    return 0;
}

int KxSetAudioMasterVolume(float fVolume)
{
    std::unique_ptr<Pf::SoundMixer> pMixer = Pf::OpenSoundMixer();
    if (!pMixer)
        return -1;
    int32_t iMin = 0, iMax = 0;
    // Equal limits are accepted here, unlike in the getter: nothing is divided, and the value
    // written is simply iMin.
    if (!pMixer->FindWaveOutVolume(iMin, iMax) || iMax < iMin)
        return -2;
    // Outside 0..1 the value would leave the control's range.
    double d = fVolume < 0.0f ? 0.0 : fVolume > 1.0f ? 1.0 : fVolume;
    // The span is computed in double because iMax - iMin could overflow 32 bits. The result is
    // truncated: 0.5 in a range of 0 to 65535 writes 32767.
    int32_t iValue = iMin + static_cast<int32_t>((static_cast<double>(iMax) - iMin) * d);
    return pMixer->SetWaveOutVolume(iValue) ? 0 : -3;
}
