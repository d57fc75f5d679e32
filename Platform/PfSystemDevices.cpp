/*
 * Puts the machine's backends in place by handing over factory functions, which make nothing here.
 * The window system is the exception: it is created at once, and the current one stays if that
 * gives null.
 */
#include "Platform/PfSystemDevices.h"

#include "Platform/PfFfmpegMedia.h"
#include "Platform/PfMedia.h"
#include "Platform/PfSdlInput.h"
#include "Platform/PfSdlSound.h"
#include "Platform/PfSdlWindow.h"
#include "Platform/PfX11Watch.h"

#include <utility>

namespace Pf
{
void InstallSystemDevices()
{
    InstallX11Handlers();
    SetSoundSystemFactory(&CreateSdlSoundSystem);
    SetSoundMixerFactory(&OpenSdlSoundMixer);
    SetInputSystemFactory(&CreateSdlInputSystem);
    SetInputMethodsFactory(&CreateSdlInputMethods);
    SetMediaGraphFactory(&CreateFfmpegMediaGraph);
    if (auto p = CreateSdlWindowSystem())
        SetWindowSystem(std::move(p));
}
} // namespace Pf
