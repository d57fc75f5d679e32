#pragma once
// Device viewports: a rectangle of the back buffer with its clear colour, and the passes that draw a
// scene or a 2D scene into one.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

struct Kx2KGraphicDDK;
class iLSyGameWorld;
class iLSyViewport;
class iL3DNode;
class iL3DScene;
class iL2DScene;
class iL2DSprite;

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

// The scene pass: makes the viewport current (only when another one was), applies the viewport's fog,
// clears as asked and copies the backdrops into the back buffer. With a camera: the camera's projection
// (the view is folded into every world matrix), the skin pass, the first eight switched-on scene-wide
// lights, every visible node's world-view matrix and view depth with the late nodes put in ascending
// depth, then between BeginScene and EndScene every node with elements that is not outside the view:
// its render options, lighting, pixel and vertex shader bindings (shader constants sent transposed) or
// the fixed-function world transform, billboards and bounding box. The lights are switched off after.
// Nothing for an invalid id.
void Kx2KRenderViewport(const iLSyViewport* pViewport, iL3DNode* pCamera, uint32_t uViewport,
                        int bClearTarget, int bClearDepth);
// The same pass into the surface of the sprite's first page (a render-target image), cleared to
// transparent black first; the back buffer, the viewport and the depth surface come back afterwards.
void Kx2KRenderViewportToSprite(const iLSyViewport* pViewport, iL2DSprite* pSprite, iL3DNode* pCamera,
                                uint32_t uViewport, int bClearTarget, int bClearDepth);
// Draws the nodes through the camera into the render texture of the material's first texture layer with
// the material's device colours, no textures, no depth test, blending, lighting or clipping. The
// viewport, the material and the back buffer as target are put back. 1 done, 0 not.
int Kx2KRenderShadow(const iLSyViewport* pViewport, iL3DNode* pCamera, int iMaterial, uint32_t uViewport,
                     const uint32_t* pNodes, int iCount, int bClear);
// Projects a world point through the camera: type 1 into the camera's screen range, type 2 into the
// viewport's pixels. 1 when the point is in front of the camera and inside; out untouched behind it.
int Kx2KGetScreenPosition(const iLSyGameWorld* pWorld, const iLSyViewport* pViewport, iL3DNode* pCamera,
                          const float* pPoint, float* pOut, int iType, int bWantDepth);
Pf::RenderResult Kx2KSetRenderState(Pf::RenderDevice* pDevice, uint32_t uState, uint32_t uValue);
// Gives the result back unchanged; reports nothing.
Pf::RenderResult Kx2KTraceResult(Pf::RenderResult r, const char* pText);

// Deforms the skins of the scene's visible characters for the pass (view-projection matrix); installed
// by the character layer, null for none.
using Kx2KSkinPass = void (*)(iL3DScene* pScene, const float* pViewProjection);
void Kx2KSetSkinPass(Kx2KSkinPass pPass);

// Draws the 2D scene into the viewport: sets the device viewport, clears the viewport's rectangle with
// its background colour when asked, turns fog off, then a scene of the scene's visible sprites (the
// sprite pass of Kx2KSpriteDraw when there are any).
// Nothing unless the device, the viewport and the scene exist.
void Kx2KRenderScene2D(uint32_t uDevice, const iLSyViewport* pViewport, iL2DScene* pScene, int bClear);
