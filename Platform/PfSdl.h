#pragma once
// SDL's video subsystem for the window, the render device and the displays: started on first use and
// stopped when its last user lets it go. Where no display exists (no DISPLAY, no WAYLAND_DISPLAY) and
// SDL_VIDEODRIVER names none, SDL's offscreen driver is chosen, which draws through EGL.
#include <string>

namespace Pf
{
// Whether a window system is there to show windows (an X or Wayland display).
bool HasWindowDisplay();
// Starts (or counts one more user of) the video subsystem; false with SDL's reason.
bool AcquireSdlVideo(std::string* pError = nullptr);
void ReleaseSdlVideo();
} // namespace Pf
