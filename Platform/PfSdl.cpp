/*
 * Hands out shares of SDL's subsystems under one process-wide lock. The general pair passes the
 * bits straight to SDL, which counts users itself. Video has a count of its own, because the
 * driver must be chosen before its first start and that choice undone after its last stop. Each
 * successful start also pins the libraries loaded by then, which matters in sanitizer builds
 * alone.
 */
#include "Platform/PfSdl.h"

#include "Platform/PfDebugOutput.h"

#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace
{
std::mutex s_Lock;
int s_iVideoUsers = 0;
// True while the offscreen hint is in force, so DropHint resets no hint that was not set here.
bool s_bDriverHinted = false;

#ifdef QM_HAVE_SDL
// The offscreen choice is ours only while we hold the subsystem: other users of SDL pick as SDL does.
void DropHint()
{
    if (s_bDriverHinted)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    s_bDriverHinted = false;
}
#endif

// A variable that exists but is empty counts as unset.
bool IsSet(const char* pName)
{
    const char* p = std::getenv(pName);
    return p && *p;
}
} // namespace

namespace Pf
{
void KeepLoadedLibraries()
{
#if defined(__SANITIZE_ADDRESS__)
    // A library unloaded before exit leaves its leaks without a name to suppress them by.
    dl_iterate_phdr(
        [](struct dl_phdr_info* pInfo, size_t, void*)
        {
            // RTLD_NOLOAD finds a library that is already loaded without loading anything new, and
            // RTLD_NODELETE keeps it mapped even after its last dlclose.
            if (pInfo->dlpi_name && *pInfo->dlpi_name)
                ::dlopen(pInfo->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero lets the walk go on to the next library.
            return 0;
        },
        nullptr);
#endif
}

bool AcquireSdlSubsystems(uint32_t uSubsystems)
{
#ifdef QM_HAVE_SDL
    std::lock_guard<std::mutex> lock(s_Lock);
    if (SDL_InitSubSystem(uSubsystems) == 0)
    {
        KeepLoadedLibraries();
        return true;
    }
    WriteDebugger(("SDL subsystems " + std::to_string(uSubsystems) + " did not start: " + SDL_GetError() + "\n")
                      .c_str());
    return false;
#else
    (void)uSubsystems;
    WriteDebugger("SDL is not part of this build\n");
    return false;
#endif
}

void ReleaseSdlSubsystems(uint32_t uSubsystems)
{
#ifdef QM_HAVE_SDL
    std::lock_guard<std::mutex> lock(s_Lock);
    SDL_QuitSubSystem(uSubsystems);
#else
    (void)uSubsystems;
#endif
}

bool HasWindowDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool AcquireSdlVideo(std::string* pError)
{
#ifdef QM_HAVE_SDL
    std::lock_guard<std::mutex> lock(s_Lock);
    if (s_iVideoUsers == 0)
    {
        // Decided only for the first user; later ones share the driver already running.
        s_bDriverHinted = !IsSet("SDL_VIDEODRIVER") && !HasWindowDisplay();
        if (s_bDriverHinted)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            // A failed start leaves the count at zero, so no release will follow to take the hint
            // back.
            DropHint();
            if (pError)
                *pError = SDL_GetError();
            return false;
        }
        KeepLoadedLibraries();
    }
    ++s_iVideoUsers;
    return true;
#else
    if (pError)
        *pError = "built without SDL";
    return false;
#endif
}

void ReleaseSdlVideo()
{
#ifdef QM_HAVE_SDL
    std::lock_guard<std::mutex> lock(s_Lock);
    // The test for a positive count makes a surplus release do nothing instead of driving the
    // count below zero.
    if (s_iVideoUsers > 0 && --s_iVideoUsers == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        DropHint();
    }
#endif
}
} // namespace Pf
