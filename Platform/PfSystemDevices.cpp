#include "Platform/PfSystemDevices.h"

#include "Platform/PfFfmpegMedia.h"
#include "Platform/PfMedia.h"
#include "Platform/PfSdlInput.h"
#include "Platform/PfSdlSound.h"

namespace Pf
{
void InstallSystemDevices()
{
    SetSoundSystemFactory(&CreateSdlSoundSystem);
    SetSoundMixerFactory(&OpenSdlSoundMixer);
    SetInputSystemFactory(&CreateSdlInputSystem);
    SetInputMethodsFactory(&CreateSdlInputMethods);
    SetMediaGraphFactory(&CreateFfmpegMediaGraph);
}
} // namespace Pf
