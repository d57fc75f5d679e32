#include "Platform/PfX11Watch.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#if defined(QM_HAVE_X11) && __has_include(<SDL.h>)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>
#define QM_HAVE_X11_WATCH 1
#endif

#ifdef QM_HAVE_X11_WATCH
// Xlib's geometry query leaves its answers untouched when the request fails, and the software GL driver
// reads them anyway when it asks about a window destroyed from outside: sizes from whatever the stack
// held, and a frame drawn over memory that is not the frame's. This one (the program exports it in
// Xlib's place) answers a failed query with a window of no size.
extern "C" Status XGetGeometry(Display* pDisplay, Drawable drawable, Window* pRoot, int* pX, int* pY,
                               unsigned int* pWidth, unsigned int* pHeight, unsigned int* pBorder,
                               unsigned int* pDepth)
{
    using Query = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                             unsigned int*, unsigned int*);
    static const Query s_pXlib = reinterpret_cast<Query>(::dlsym(RTLD_NEXT, "XGetGeometry"));
    *pRoot = 0;
    *pX = *pY = 0;
    *pWidth = *pHeight = *pBorder = *pDepth = 0;
    return s_pXlib ? s_pXlib(pDisplay, drawable, pRoot, pX, pY, pWidth, pHeight, pBorder, pDepth) : 0;
}
#endif

namespace Pf
{
#ifdef QM_HAVE_X11_WATCH
namespace
{
std::atomic<unsigned long> s_uWindow{0};
std::atomic<bool> s_bLost{false};
int (*s_pPreviousHandler)(Display*, XErrorEvent*) = nullptr;

int OnXError(Display* pDisplay, XErrorEvent* pError)
{
    const unsigned long uWindow = s_uWindow.load();
    const bool bOurs = uWindow != 0 && pError->resourceid == uWindow;
    const bool bNoWindow = pError->error_code == BadWindow || pError->error_code == BadDrawable;
    // A request on our window after it was destroyed: the window is lost, the error itself harmless.
    if (bOurs && (bNoWindow || pError->error_code >= FirstExtensionError))
    {
        s_bLost.store(true);
        return 0;
    }
    // A window that is gone (ours or one of its children, destroyed with it) makes its request do
    // nothing; that is no reason to end the process.
    if (bNoWindow)
        return 0;
    return s_pPreviousHandler ? s_pPreviousHandler(pDisplay, pError) : 0;
}

// Xlib ends the process once this returns: the lost display ends the client with its own code, without
// exit handlers that would take the end for a fault.
int OnXIoError(Display*)
{
    static const char kText[] = "window: the display connection was lost\n";
    ssize_t iIgnored = ::write(2, kText, sizeof(kText) - 1);
    (void)iIgnored;
    ::_exit(kDisplayLostExitCode);
}
} // namespace

void InstallX11Handlers()
{
    static std::once_flag s_Once;
    std::call_once(s_Once,
                   []
                   {
                       s_pPreviousHandler = XSetErrorHandler(OnXError);
                       XSetIOErrorHandler(OnXIoError);
                   });
}

void WatchX11Window(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    InstallX11Handlers();
    s_bLost.store(false);
    s_uWindow.store(info.info.x11.window);
}

bool TakeX11WindowLost()
{
    return s_bLost.exchange(false);
}
#else
void InstallX11Handlers() {}
void WatchX11Window(SDL_Window*) {}
bool TakeX11WindowLost()
{
    return false;
}
#endif
} // namespace Pf
