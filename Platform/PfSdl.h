#pragma once
// SDL's subsystems for every part of this layer that needs them (audio, input, video): each user takes
// what it needs and gives it back; the last user's release stops a subsystem.
#include <cstdint>
#include <string>

namespace Pf
{
// uSubsystems are SDL_INIT_* bits. False (with a line on the debugger channel) when SDL is missing or a
// subsystem cannot start; only a true result is given back with ReleaseSdlSubsystems. Video goes
// through AcquireSdlVideo, which picks the driver.
bool AcquireSdlSubsystems(uint32_t uSubsystems);
void ReleaseSdlSubsystems(uint32_t uSubsystems);

// Whether a window system is there to show windows (an X or Wayland display).
bool HasWindowDisplay();
// Starts (or counts one more user of) the video subsystem; false with SDL's reason. Where no display
// exists and SDL_VIDEODRIVER names none, SDL's offscreen driver is chosen, which draws through EGL.
bool AcquireSdlVideo(std::string* pError = nullptr);
void ReleaseSdlVideo();

// In a sanitizer build, keeps every library loaded so far (the display and OpenGL drivers among them)
// loaded until the process ends, so the leak report at exit can name their frames; nothing otherwise.
void KeepLoadedLibraries();
} // namespace Pf
