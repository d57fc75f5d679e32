#pragma once
// What the OpenGL backend's system and device halves share. Not for use outside the backend.
#include "Platform/PfGlDevice.h"

struct SDL_Window;

namespace Pf
{
namespace GlImpl
{
// A window with its OpenGL context, current on return; null with the reason on failure.
struct GlWindow
{
    SDL_Window* pWindow = nullptr;
    void* pContext = nullptr;
    // The window layer's window: only the context is ours to close.
    bool bBorrowed = false;
};
// With pExisting (an OpenGL window of the window layer) the context is made on that window.
bool OpenGlWindow(uint32_t uWidth, uint32_t uHeight, GlWindow& window, std::string& sWhy,
                  SDL_Window* pExisting = nullptr);
void CloseGlWindow(GlWindow& window);
void MakeCurrent(const GlWindow& window);

// What the system reports of the one adapter (filled from the context of the availability check).
struct GlMachine
{
    std::string sRenderer;
    std::string sVersion;
    uint32_t uMaxTextureSize = 2048;
    uint32_t uTextureUnits = 8;
    uint32_t uLights = 8;
    bool bFogDistance = false;
    DisplayMode desktop;
};
const GlMachine& Machine();

RenderCaps GlCaps();
RenderDevice* NewGlDevice(RenderSystem* pSystem, uint32_t uAdapter, RenderDeviceType type, void* pWindow,
                          uint32_t uBehaviour, const PresentParameters& params, std::string& sWhy);
} // namespace GlImpl
} // namespace Pf
