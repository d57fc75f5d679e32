#pragma once
// Device viewports: a rectangle of the back buffer with its clear colour, and the passes that draw a
// scene or a 2D scene into one.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;
class iLSyGameWorld;
class iLSyViewport;
class iL3DNode;
class iL2DScene;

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

// A device viewport (type 0x02) on the world's graphics device; 0 when the world has none.
uint32_t Kx2KCreateViewport(const iLSyGameWorld* pWorld, int iX, int iY, int iWidth, int iHeight);
// Kx2KSetViewportRect for the record of an id (nothing for an invalid id).
void Kx2KSetViewportRectById(uint32_t uViewport, int iX, int iY, int iWidth, int iHeight);
void Kx2KDeleteViewport(uint32_t uViewport);
// Clear colour 0xFF000000 | c(r) << 16 | c(g) << 8 | c(b), c(v) the low byte of the integer part of v x 255.
void Kx2KSetClearColor(uint32_t uViewport, float fRed, float fGreen, float fBlue);

// Draws through the camera (null: none) into the device viewport: makes the viewport current, clears
// the target and depth as asked, and with a camera gives every visible node of the camera's scene its
// world-view matrix and view depth, sorts the late nodes by depth, and runs the scene between
// BeginScene and EndScene. Without a camera only the viewport and the clear reach the device. Nothing
// for an invalid id. Projection, lights and the node loop wait for the cameras, lights and render
// slots; this form draws no nodes.
void Kx2KRenderViewport(const iLSyViewport* pViewport, iL3DNode* pCamera, uint32_t uViewport,
                        int bClearTarget, int bClearDepth);
// Draws the 2D scene into the viewport: sets the device viewport, clears the viewport's rectangle with
// its background colour when asked, turns fog off, then a scene of the scene's visible sprites (none
// in this form).
// Nothing unless the device, the viewport and the scene exist.
void Kx2KRenderScene2D(uint32_t uDevice, const iLSyViewport* pViewport, iL2DScene* pScene, int bClear);
