#pragma once
// Presenting the frame and recovering a lost device.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;

// The engine-wide buffer-flip switch (1 at start): with it on, a full-screen device that fails to
// present stays lost frame after frame until it can be reset; with it off (or windowed), the first
// failed present restores at once.
int& Kx2KBufferFlip();

// Presents the back buffer; on failure asks the device's state and restores it as the switch says.
// The low byte of the last result code; 0 for an invalid id.
uint8_t Kx2KPresent(uint32_t uDevice);
// Gives up the video copies, waits until the device can be reset, resets it and makes the copies
// again. The result code; 0 for a null record. Render targets, the sprite batch and the nodes' render
// slots are restored by their own layers once those exist.
Pf::RenderResult Kx2KRestoreDevice(Kx2KGraphicDDK* pDDK);
void Kx2KRestoreDeviceById(uint32_t uDevice);
// Marks the cached render state as to be sent again before the next draw.
void Kx2KInvalidateRenderState(uint32_t uDevice);
