/*
 * Keeps two plain factory pointers, one for the sound system and one for the mixer, read afresh at
 * every create call. Setting a factory therefore affects later objects only; existing ones keep
 * their backend.
 */
#include "Platform/PfSoundDevice.h"

#include "Platform/PfRecordingSound.h"

namespace Pf
{
namespace
{
SoundSystemFactory s_SoundFactory = nullptr;
SoundMixerFactory s_MixerFactory = nullptr;
} // namespace

std::unique_ptr<SoundSystem> CreateSoundSystem()
{
    return s_SoundFactory ? s_SoundFactory() : CreateDefaultRecordingSoundSystem();
}

void SetSoundSystemFactory(SoundSystemFactory factory)
{
    s_SoundFactory = factory;
}

std::unique_ptr<SoundMixer> OpenSoundMixer()
{
    return s_MixerFactory ? s_MixerFactory() : nullptr;
}

void SetSoundMixerFactory(SoundMixerFactory factory)
{
    s_MixerFactory = factory;
}
} // namespace Pf
