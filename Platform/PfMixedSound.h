#pragma once
// Our own software mixer, the heart of the real sound device: buffers keep their PCM bytes in memory and
// are mixed, resampled and placed in 3D into 16-bit stereo frames that whoever plays them pulls with
// Render (the SDL audio device's callback, or a test). Nothing here talks to the system.
//
// The 3D model: the listener stands at the origin facing +z with +y up (the interface has no listener
// position); a head-relative sound's position is already in that frame. Gain is
//   volume (hundredths of a decibel) x distance x cone,
// distance = min / (min + rolloff x (d - min)) for d past the minimum distance, d held at the maximum
// distance beyond it; the cone is full inside half its inside angle, the outside volume beyond half the
// outside angle, and in between the decibels go linearly. Pan: the ear away from the sound loses up to
// kMixedPanDepth of its amplitude as the sound moves to the side. There is no Doppler shift.
#include "Platform/PfSoundDevice.h"

#include <cstdint>
#include <memory>

namespace Pf
{
// The far ear's amplitude at a sound straight to the side is 1 - kMixedPanDepth.
constexpr float kMixedPanDepth = 0.75f;

class MixedSoundSystem : public SoundSystem
{
  public:
    // Mixes the next uFrames stereo frames (left, right) into pOut and moves every playing buffer on;
    // any thread, while the system lives.
    virtual void Render(int16_t* pOut, uint32_t uFrames) = 0;
    virtual uint32_t Rate() const = 0;
    // Amplitude applied to the whole mix (the wave-out volume), 0 to 1.
    virtual void SetOutputGain(float fGain) = 0;
};

// A mixer producing frames at uRate (8000 to 192000 frames a second); null for another rate.
std::unique_ptr<MixedSoundSystem> CreateMixedSoundSystem(uint32_t uRate);
} // namespace Pf
