#pragma once
// The X server's word on the client's window. Xlib ends the process on any protocol error and on a lost
// connection unless handlers say otherwise; a window destroyed from outside (another program, a window
// manager) or a display that goes away must end the client through its own paths instead.

struct SDL_Window;

namespace Pf
{
// The exit code of a client whose display connection was lost.
const int kDisplayLostExitCode = 1;

// Our handlers in Xlib's place, before the video system starts: it keeps the handler it finds and puts it
// back at its end, when the last requests of a closed display are answered.
void InstallX11Handlers();
// Watches the window when it is an X11 window (nothing otherwise): errors naming it after it is gone are
// taken as its loss, and no request on a window that no longer exists (its children go with it) is
// fatal.
void WatchX11Window(SDL_Window* pWindow);
// TRUE once after the watched window was found gone.
bool TakeX11WindowLost();
} // namespace Pf
