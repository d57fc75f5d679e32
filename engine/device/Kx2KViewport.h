#pragma once
// Device viewports: a rectangle of the back buffer with its clear colour.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;

struct Kx2KViewport
{
    Kx2KGraphicDDK* pDevice = nullptr;
    int32_t iLeft = 0, iTop = 0, iRight = 0, iBottom = 0; // written only when the device took the rectangle
    uint32_t uClearColor = 0;
    Pf::RenderViewport viewport{0, 0, 0, 0, 0.0f, 1.0f};
};

// Sets the rectangle on the device at once; the screen rectangle follows when the device accepts it.
void Kx2KSetViewportRect(Kx2KViewport* pViewport, int iX, int iY, int iWidth, int iHeight);
Kx2KViewport* Kx2KFindViewport(uint32_t uViewport);
