#include "Platform/PfSdl.h"

#include "Platform/PfDebugOutput.h"

#include <mutex>
#include <string>

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace Pf
{
namespace
{
std::mutex& SdlMutex()
{
    static std::mutex s_Mutex;
    return s_Mutex;
}
} // namespace

bool AcquireSdlSubsystems(uint32_t uSubsystems)
{
#ifdef QM_HAVE_SDL
    std::lock_guard<std::mutex> lock(SdlMutex());
    if (SDL_InitSubSystem(uSubsystems) == 0)
        return true;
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
    std::lock_guard<std::mutex> lock(SdlMutex());
    SDL_QuitSubSystem(uSubsystems);
#else
    (void)uSubsystems;
#endif
}
} // namespace Pf
