#pragma once
// The OpenGL backend of the render device: compatibility-profile OpenGL through SDL2, in a window
// under X or Wayland, or headless through SDL's offscreen driver (EGL, Mesa's llvmpipe on a machine
// without a card). It keeps the card's conventions: z from 0 to 1, pixel centres on integer
// coordinates, rows downwards (every target is drawn upside down in OpenGL terms and the back
// buffer is turned over when presented), clockwise front faces, 0xAARRGGBB colours.
//
// Each device draws into a window of its own, hidden unless a display is there and the setting
// GL_SHOW_WINDOW is 1; the window handle given at creation is kept as a creation parameter only.
//
// OpenGL never loses its device: SimulateDeviceLoss (or the setting GL_LOSE_DEVICE_AT, a present
// count) makes the device answer as a lost card would, so the restore path runs. The card's free
// texture memory has no OpenGL query: the device reports the setting TEXTURE_MEMORY (MiB, default
// 128) less the default-pool objects alive, and refuses a default-pool object that does not fit.
#include "Platform/PfRenderDevice.h"

#include <string>
#include <vector>

namespace Pf
{
// Whether an OpenGL device can be made here (a display or EGL, and SDL's video); the first call tries
// once with a tiny hidden window, later calls answer from that. sWhy says why not.
bool IsGlRenderAvailable(std::string* pWhy = nullptr);
// The factory of this backend (null when OpenGL cannot be had or uVersion is not 32).
RenderSystem* CreateGlRenderSystem(uint32_t uVersion);
// The client's choice of backend from the setting RENDER_DEVICE: "recording", "opengl", "none" (no
// device can be made, for the start-up's failure path) or "auto" (the default: OpenGL where it is
// available). Installs the factory; returns the name of the one used.
std::string SelectRenderBackend();

// What the tests and the loss switch ask of a device of this backend (dynamic_cast from RenderDevice).
class GlRenderDevice : public RenderDevice
{
  public:
    // The device is lost now; TestCooperativeLevel then answers the script's values in turn and keeps
    // the last (an empty script answers kRenderDeviceNotReset). Reset clears the loss.
    virtual void SimulateDeviceLoss(const std::vector<RenderResult>& script) = 0;
    virtual void SetTextureMemory(uint32_t uBytes) = 0;
    // Why the last create or draw failed (empty when nothing failed).
    virtual std::string LastError() const = 0;
    // The OpenGL renderer and version texts.
    virtual std::string RendererText() const = 0;
};
} // namespace Pf
