#pragma once
// The machine's own backends for sound, the wave-out volume, input, input methods, media and the window
// system (SDL2 and FFmpeg) in place of the recording and scripted ones that stay the default for tests. The client's
// start-up installs them; the render device's backend is installed with that backend.
namespace Pf
{
void InstallSystemDevices();
} // namespace Pf
