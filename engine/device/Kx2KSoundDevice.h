#pragma once
// The game world's sound device: a growable table of sound slots, each one WAVE file loaded whole into
// a static buffer of the sound system (plain or 3D), the per-slot playing, volume and 3D calls, the
// listener-wide 3D settings and the master volume of the system mixer. Sounds are addressed by
// (device id, slot index); calls with an id that names no device or a slot outside the handed-out ones
// do nothing.
#include "Platform/PfSoundDevice.h"
#include "engine/device/Kx2KHandleTable.h"
#include "engine/device/Kx2KWaveFile.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Kx2KSoundSlot
{
    std::unique_ptr<Kx2KWaveFile> pReader; // null: the slot is free
    std::unique_ptr<Pf::SoundBuffer> pBuffer;
    Pf::Sound3DBuffer* p3DBuffer = nullptr; // null for 2D sounds
    Pf::Sound3DParameters params3D;
    int iPlayMode = 0; // 2 loops
    int iVolume = 0;   // hundredths of a decibel
    uint32_t uPausedPosition = 0;
    char sFileName[128] = {};
};

struct Kx2KSoundDevice
{
    static constexpr int kSlotStep = 128;
    static constexpr int kLoopMode = 2;
    static constexpr float kSilentBelow = 0.1f;
    // A lost buffer is restored at most this often, kRestoreWaitMs apart, before the call gives up.
    static constexpr int kRestoreTries = 50;
    static constexpr uint32_t kRestoreWaitMs = 10;
    static constexpr uint32_t kFlags3D = Pf::kSoundCaps3D | Pf::kSoundCapsVolume | Pf::kSoundCapsStatic;
    static constexpr uint32_t kFlags2D =
        Pf::kSoundCapsFrequency | Pf::kSoundCapsPan | Pf::kSoundCapsVolume | Pf::kSoundCapsStatic;

    std::unique_ptr<Pf::SoundSystem> pSound;
    void* pWindow = nullptr;
    Pf::SoundListener* pListener = nullptr;
    Pf::SoundListenerParameters listenerParams;
    std::vector<std::unique_ptr<Kx2KSoundSlot>> slots;
    int iCapacity = 0;
    int iUsed = 0;

    // Slot index, or -1 (the slot is free again).
    static int Load(uint32_t uDevice, const char* pFileName, int b3D);
    static int Clone(uint32_t uDevice, int iSource, int b3D);
    static void Release(uint32_t uDevice, int iSlot);
    // 1 when the sound plays (from the paused position, or rewound when it was playing); else 0.
    static int Play(uint32_t uDevice, int iSlot, int iMode);
    static void Stop(uint32_t uDevice, int iSlot);
    static void Pause(uint32_t uDevice, int iSlot);
    static int IsPlaying(uint32_t uDevice, int iSlot);
    // -1 for a slot that is not loaded, else the buffer's result.
    static int SetVolume(uint32_t uDevice, int iSlot, float fVolume);
    static void SetRange(uint32_t uDevice, int iSlot, float fMin, float fMax);
    static void SetPosition(uint32_t uDevice, int iSlot, const float* pPosition, const float* pDirection);
    static void SetCone(uint32_t uDevice, int iSlot, uint32_t uInside, uint32_t uOutside,
                        const float* pOrientation, float fOutsideVolume);
    // 1 with the cone of a 3D sound; 0 (outputs untouched) otherwise.
    static int GetCone(uint32_t uDevice, int iSlot, uint32_t& uInside, uint32_t& uOutside,
                       float* pOrientation, float& fOutsideVolume);
    static void SetDistanceFactor(uint32_t uDevice, int iSlot, float f);
    static void SetDopplerFactor(uint32_t uDevice, int iSlot, float f);
    static void SetRolloffFactor(uint32_t uDevice, int iSlot, float f);
    static void CommitDeferred(uint32_t uDevice);

    // Hundredths of a decibel of a volume 0..1: silence below 0.1, else int(ln(v) x 1000).
    static int32_t VolumeToHundredths(float fVolume);
};

// The device of the window (null window allowed); 0 when there is no sound system.
uint32_t Kx2KCreateSoundDevice(void* pWindow);
// Stops and releases every slot, then the device.
void Kx2KReleaseSoundDevice(uint32_t uDevice);
Kx2KSoundDevice* Kx2KFindSoundDevice(uint32_t uDevice);
Kx2KHandleTable<Kx2KSoundDevice>& Kx2KSoundDevices();

// The wave-out volume as 0..1: 0, or -1 null output, -2 no mixer, -3 no volume control, -4 unreadable.
int KxGetAudioMasterVolume(float* pVolume);
// 0, or -1 no mixer, -2 no volume control, -3 not written.
int KxSetAudioMasterVolume(float fVolume);
