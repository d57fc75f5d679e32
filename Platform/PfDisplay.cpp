/*
 * Finds the rectangle around the whole desktop. A well-formed setting answers at once; otherwise,
 * in a build with SDL, the bounds of the displays are joined into one. Both sources write the
 * results only when they succeed, so the zeros set at the start survive a failure.
 */
#include "Platform/PfDisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/PfSdl.h"
#include "Platform/PfSettings.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#define QM_HAVE_SDL 1
#endif

namespace
{
bool FromSetting(int& iLeft, int& iTop, int& iWidth, int& iHeight)
{
    const std::string s = Pf::GetSetting("VIRTUAL_SCREEN", std::string());
    if (s.empty())
        return false;
    int l = 0, t = 0, w = 0, h = 0;
    char cEnd = 0;
    // The extra character catches trailing text: "0,0,1920,1080x" converts five fields, not four,
    // and is refused.
    if (std::sscanf(s.c_str(), "%d,%d,%d,%d%c", &l, &t, &w, &h, &cEnd) != 4 || w <= 0 || h <= 0)
        return false;
    iLeft = l;
    iTop = t;
    iWidth = w;
    iHeight = h;
    return true;
}

#ifdef QM_HAVE_SDL
bool FromDisplays(int& iLeft, int& iTop, int& iWidth, int& iHeight)
{
    // Video is shut down at the end only if it was started here, so a window already using it is
    // not disturbed.
    const bool bStarted = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (!bStarted)
        Pf::KeepLoadedLibraries();
    bool bFound = false;
    int l = 0, t = 0, r = 0, b = 0;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i)
    {
        SDL_Rect rc;
        if (SDL_GetDisplayBounds(i, &rc) != 0 || rc.w <= 0 || rc.h <= 0)
            continue;
        if (!bFound)
        {
            l = rc.x;
            t = rc.y;
            r = rc.x + rc.w;
            b = rc.y + rc.h;
            bFound = true;
        }
        else
        {
            // A 1920-wide display at 0 with a 1280-wide one at -1280 gives left -1280 and right
            // 1920, so a width of 3200.
            l = std::min(l, rc.x);
            t = std::min(t, rc.y);
            r = std::max(r, rc.x + rc.w);
            b = std::max(b, rc.y + rc.h);
        }
    }
    if (!bStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!bFound)
        return false;
    iLeft = l;
    iTop = t;
    iWidth = r - l;
    iHeight = b - t;
    return true;
}
#endif
} // namespace

namespace Pf
{
bool GetVirtualScreen(int& iLeft, int& iTop, int& iWidth, int& iHeight)
{
    iLeft = iTop = iWidth = iHeight = 0;
    if (FromSetting(iLeft, iTop, iWidth, iHeight))
        return true;
#ifdef QM_HAVE_SDL
    return FromDisplays(iLeft, iTop, iWidth, iHeight);
#else
    return false;
#endif
}
} // namespace Pf
