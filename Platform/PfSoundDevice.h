#pragma once
// The sound device the engine plays through: one device per window with a 3D listener, static sound
// buffers filled once (plain or with a 3D interface), and the system mixer's wave-out volume. Numbers
// (results, buffer flags, status bits, 3D modes) are the ones the engine keeps in its records, so every
// backend speaks them. Backends: the recording device (PfRecordingSound) and the real one (PfSdlSound,
// SDL2 audio over our own mixer PfMixedSound).
//
// Objects are owned by whoever made them: the caller owns a buffer from CreateBuffer; a buffer's 3D
// interface and the system's listener live as long as their buffer and system.
#include <cstdint>
#include <memory>
#include <vector>

namespace Pf
{
// Results: 0 and above succeed.
using SoundResult = int32_t;
constexpr SoundResult kSoundOk = 0;
constexpr SoundResult kSoundFail = static_cast<int32_t>(0x80004005u);
constexpr SoundResult kSoundOutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr SoundResult kSoundInvalidParam = static_cast<int32_t>(0x80070057u);
constexpr SoundResult kSoundBufferLost = static_cast<int32_t>(0x88780096u);
inline bool SoundSucceeded(SoundResult r)
{
    return r >= 0;
}

constexpr uint32_t kSoundCoopPriority = 2;

// Buffer capabilities.
constexpr uint32_t kSoundCapsPrimary = 0x1;
constexpr uint32_t kSoundCapsStatic = 0x2;
constexpr uint32_t kSoundCaps3D = 0x10;
constexpr uint32_t kSoundCapsFrequency = 0x20;
constexpr uint32_t kSoundCapsPan = 0x40;
constexpr uint32_t kSoundCapsVolume = 0x80;

// Buffer status bits and play flags.
constexpr uint32_t kSoundStatusPlaying = 0x1;
constexpr uint32_t kSoundStatusBufferLost = 0x2;
constexpr uint32_t kSoundStatusLooping = 0x4;
constexpr uint32_t kSoundPlayLooping = 0x1;

// Volumes are hundredths of a decibel, 0 full, kSoundVolumeMin silence.
constexpr int32_t kSoundVolumeMax = 0;
constexpr int32_t kSoundVolumeMin = -10000;

// When a 3D setting takes effect: now, or at the listener's next commit.
constexpr uint32_t kSound3DImmediate = 0;
constexpr uint32_t kSound3DDeferred = 1;
constexpr uint32_t kSound3DModeNormal = 0;
constexpr uint32_t kSound3DModeHeadRelative = 1;

constexpr uint16_t kWaveFormatPcm = 1;

struct SoundVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A wave format as WAVE files hold it (18 bytes and the extra bytes behind).
struct SoundFormat
{
    uint16_t uFormatTag = 0;
    uint16_t uChannels = 0;
    uint32_t uSamplesPerSec = 0;
    uint32_t uAvgBytesPerSec = 0;
    uint16_t uBlockAlign = 0;
    uint16_t uBitsPerSample = 0;
    std::vector<uint8_t> extra;
};

struct SoundBufferDesc
{
    uint32_t uFlags = 0;
    uint32_t uBytes = 0; // 0 for the primary buffer
    const SoundFormat* pFormat = nullptr;
};

struct Sound3DParameters
{
    SoundVector position;
    SoundVector velocity;
    uint32_t uInsideConeAngle = 360;
    uint32_t uOutsideConeAngle = 360;
    SoundVector coneOrientation{0.0f, 0.0f, 1.0f};
    int32_t iConeOutsideVolume = 0;
    float fMinDistance = 1.0f;
    float fMaxDistance = 1000000000.0f;
    uint32_t uMode = kSound3DModeNormal;
};

struct SoundListenerParameters
{
    SoundVector position;
    SoundVector velocity;
    SoundVector front{0.0f, 0.0f, 1.0f};
    SoundVector top{0.0f, 1.0f, 0.0f};
    float fDistanceFactor = 1.0f;
    float fRolloffFactor = 1.0f;
    float fDopplerFactor = 1.0f;
};

class Sound3DBuffer
{
  public:
    virtual SoundResult GetAllParameters(Sound3DParameters& params) = 0;
    virtual SoundResult SetAllParameters(const Sound3DParameters& params, uint32_t uApply) = 0;
    virtual SoundResult SetMinDistance(float f, uint32_t uApply) = 0;
    virtual SoundResult SetMaxDistance(float f, uint32_t uApply) = 0;
    virtual SoundResult SetPosition(float x, float y, float z, uint32_t uApply) = 0;
    virtual SoundResult SetConeOrientation(float x, float y, float z, uint32_t uApply) = 0;
    virtual SoundResult SetConeAngles(uint32_t uInside, uint32_t uOutside, uint32_t uApply) = 0;
    virtual SoundResult SetConeOutsideVolume(int32_t iVolume, uint32_t uApply) = 0;
    virtual SoundResult GetConeAngles(uint32_t& uInside, uint32_t& uOutside) = 0;
    virtual SoundResult GetConeOrientation(SoundVector& v) = 0;
    virtual SoundResult GetConeOutsideVolume(int32_t& iVolume) = 0;

  protected:
    ~Sound3DBuffer() = default;
};

class SoundBuffer
{
  public:
    virtual ~SoundBuffer() = default;
    virtual SoundResult GetStatus(uint32_t& uStatus) = 0;
    virtual SoundResult Play(uint32_t uFlags) = 0;
    virtual SoundResult Stop() = 0;
    virtual SoundResult GetCurrentPosition(uint32_t& uPlay, uint32_t& uWrite) = 0;
    virtual SoundResult SetCurrentPosition(uint32_t uPlay) = 0;
    virtual SoundResult SetVolume(int32_t iVolume) = 0;
    virtual SoundResult Restore() = 0;
    // The whole buffer; Unlock with the same pointer and size.
    virtual SoundResult Lock(void** ppData, uint32_t* pBytes) = 0;
    virtual SoundResult Unlock(void* pData, uint32_t uBytes) = 0;
    // The 3D interface of a buffer made with kSoundCaps3D; null for others.
    virtual Sound3DBuffer* Get3D() = 0;
};

class SoundListener
{
  public:
    virtual SoundResult GetAllParameters(SoundListenerParameters& params) = 0;
    virtual SoundResult SetDistanceFactor(float f, uint32_t uApply) = 0;
    virtual SoundResult SetDopplerFactor(float f, uint32_t uApply) = 0;
    virtual SoundResult SetRolloffFactor(float f, uint32_t uApply) = 0;
    virtual SoundResult SetVelocity(float x, float y, float z, uint32_t uApply) = 0;
    virtual SoundResult CommitDeferredSettings() = 0;

  protected:
    ~SoundListener() = default;
};

class SoundSystem
{
  public:
    virtual ~SoundSystem() = default;
    virtual SoundResult SetCooperativeLevel(void* pWindow, uint32_t uLevel) = 0;
    // The primary buffer's output format (a kSoundCapsPrimary buffer is not made by CreateBuffer).
    virtual SoundResult SetPrimaryFormat(const SoundFormat& format) = 0;
    // Null when the system has no 3D listener.
    virtual SoundListener* GetListener() = 0;
    virtual SoundResult CreateBuffer(const SoundBufferDesc& desc, std::unique_ptr<SoundBuffer>& buffer) = 0;
};

// The sound system of the installed backend (null when there is no sound device).
using SoundSystemFactory = std::unique_ptr<SoundSystem> (*)();
std::unique_ptr<SoundSystem> CreateSoundSystem();
// Installs the backend's factory; null puts back the default (the recording device).
void SetSoundSystemFactory(SoundSystemFactory factory);

// The system mixer's wave-out volume control.
class SoundMixer
{
  public:
    virtual ~SoundMixer() = default;
    // False when the wave-out line has no single-channel volume control.
    virtual bool FindWaveOutVolume(int32_t& iMinimum, int32_t& iMaximum) = 0;
    virtual bool GetWaveOutVolume(int32_t& iValue) = 0;
    virtual bool SetWaveOutVolume(int32_t iValue) = 0;
};

// The mixer of the installed backend; null when the machine has no mixer device (the default).
using SoundMixerFactory = std::unique_ptr<SoundMixer> (*)();
std::unique_ptr<SoundMixer> OpenSoundMixer();
void SetSoundMixerFactory(SoundMixerFactory factory);
} // namespace Pf
