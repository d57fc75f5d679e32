#pragma once
// Presenting the frame and recovering a lost device.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;

// The engine-wide buffer-flip switch (1 at start): with it on, a full-screen device that fails to
// present stays lost frame after frame until it can be reset; with it off (or windowed), the first
// failed present restores at once.
int& Kx2KBufferFlip();

// The embedded web view as the present step sees it: whether it is shown, closing it, and closing it
// when it is not shown. A hook left null is "not shown" or "nothing to close".
struct Kx2KWebViewHooks
{
    int (*pIsShown)() = nullptr;
    void (*pClose)() = nullptr;
    void (*pCloseIfHidden)() = nullptr;
};
void Kx2KSetWebViewHooks(const Kx2KWebViewHooks& hooks);

// Presents the back buffer; on failure asks the device's state and restores it as the switch says.
// 1 without presenting while the web view is shown; otherwise the low byte of the last result code;
// 0 for an invalid id.
uint8_t Kx2KPresent(uint32_t uDevice);

// How long the restore waits for a lost device before giving up until the next present.
constexpr int kKx2KRestorePolls = 200;
constexpr uint32_t kKx2KRestorePollMilliseconds = 10;
// Gives up every default-pool resource (render-target images, sprite batch, video copies of textures
// and image surfaces, the nodes' render slots, the back buffer and depth references), waits until the
// device can be reset, resets it and makes everything again with the default states. The result code
// (the last poll's when the device stayed lost); 0 for a null record.
Pf::RenderResult Kx2KRestoreDevice(Kx2KGraphicDDK* pDDK);
void Kx2KRestoreDeviceById(uint32_t uDevice);
// Marks the cached render state as to be sent again before the next draw.
void Kx2KInvalidateRenderState(uint32_t uDevice);
