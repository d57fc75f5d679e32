#pragma once
// The real sound device: SDL2's default audio output, fed by our own mixer (PfMixedSound) from the
// audio device's thread at 44100 frames a second, 16-bit stereo (SDL converts to what the output
// takes). The mixer device is a software wave-out volume over every such output (0 to 65535).
#include "Platform/PfSoundDevice.h"

#include <memory>

namespace Pf
{
constexpr uint32_t kSdlSoundRate = 44100;

// Null when SDL audio cannot start or no output device opens.
std::unique_ptr<SoundSystem> CreateSdlSoundSystem();
std::unique_ptr<SoundMixer> OpenSdlSoundMixer();
} // namespace Pf
