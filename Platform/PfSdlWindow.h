#pragma once
// The window system over SDL2: one SDL window (an OpenGL one where the video driver has OpenGL), its
// events pumped into the calling thread's queue as PfWindow.h lists them, SDL's clipboard, capture,
// message boxes and colour cursors. Double clicks are ours: a second press of the same button within
// the double-click time (on the installed clock) and within two pixels of the first.
#include "Platform/PfWindow.h"

struct SDL_Window;

namespace Pf
{
std::unique_ptr<WindowSystem> CreateSdlWindowSystem();
// The SDL window behind a handle of the SDL window system; null for any other handle.
SDL_Window* SdlWindowOf(void* hWnd);
} // namespace Pf
