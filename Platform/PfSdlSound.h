#pragma once
// The real sound device: SDL2's default audio output, fed by our own mixer (PfMixedSound) from the
// audio device's thread at 44100 frames a second, 16-bit stereo (SDL converts to what the output
// takes). The mixer device is a software wave-out volume over every such output (0 to 65535).
#include "Platform/PfSoundDevice.h"

#include <cstdint>
#include <memory>

namespace Pf
{
constexpr uint32_t kSdlSoundRate = 44100;

// Null when SDL audio cannot start or no output device opens.
std::unique_ptr<SoundSystem> CreateSdlSoundSystem();
std::unique_ptr<SoundMixer> OpenSdlSoundMixer();

// A stream of 16-bit stereo frames at kSdlSoundRate, heard in the order queued (a media file's sound).
// It starts paused.
class SoundStream
{
  public:
    virtual ~SoundStream() = default;
    virtual void Queue(const int16_t* pFrames, uint32_t uFrames) = 0;
    // Frames queued and not yet heard.
    virtual uint32_t QueuedFrames() = 0;
    virtual void SetPaused(bool bPaused) = 0;
    // Drops what is queued.
    virtual void Clear() = 0;
};
using SoundStreamFactory = std::unique_ptr<SoundStream> (*)();
// An output of its own on SDL's default device; null when none opens.
std::unique_ptr<SoundStream> OpenSdlSoundStream();
} // namespace Pf
