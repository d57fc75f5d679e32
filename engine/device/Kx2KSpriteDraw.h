#pragma once
// Putting 2D scenes on the screen: the shown part of a sprite's current page is cut into textures of
// at most 256 x 256 (tiles), kept from frame to frame with the slot of its first page and rebuilt or
// refreshed only when the sprite says so; scenes are drawn with the device's sprite batch. Also the
// composition into another sprite, the hardware cursor and the colour-key pixel test.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

class iL2DSprite;
class iL2DScene;
struct Kx2KViewport;

constexpr int kKx2KTileSize = 256;

struct Kx2KImageTile
{
    int iRow = 0;
    int iColumn = 0;
    Pf::RenderTexture* pTexture = nullptr;
    Kx2KImageTile* pNext = nullptr;
    Pf::RenderRect rcDraw;
    Pf::RenderRect rcTile;
};

// Releases every tile of a list (textures released, tiles freed).
void Kx2KDeleteTileList(Kx2KImageTile* pFirst);

// pBackground: red, green, blue in 0 to 1 (the viewport's background colour); null for black.
void Kx2KRenderScene2D(uint32_t uDevice, Kx2KViewport* pViewport, iL2DScene* pScene, int bClear,
                       const float* pBackground = nullptr);
void Kx2KDrawSprite(uint32_t uDevice, iL2DSprite* pSprite, int iSlot, const Pf::RenderRect& rcScreen,
                    const Pf::RenderRect& rcSource, uint32_t uFlags, float fOpacity);
void Kx2KBuildTiles(uint32_t uDevice, iL2DSprite* pSprite);
void Kx2KFreeTiles(uint32_t uDevice, iL2DSprite* pSprite);
// Copies with the reduction the build used, so reduced sprites refresh correctly.
void Kx2KRefreshTiles(uint32_t uDevice, iL2DSprite* pSprite);
void Kx2KConvertToRenderTarget(uint32_t uDevice, iL2DSprite* pSprite, int iPage);
void Kx2KRequestRescale();
int Kx2KIsKeyPixel(uint32_t uDevice, iL2DSprite* pSprite, int iX, int iY);
int Kx2KSetCursor(uint32_t uDevice, int iHotX, int iHotY, iL2DSprite* pSprite);
// The device cursor's show state and position: Kx2KShowCursor, Kx2KSetCursorPosition (Kx2KGraphicDDK.h).
// Forgets the rescale request and the cursor sprite (tests; a deleted cursor sprite).
void Kx2KResetSpriteDrawState();
void Kx2KForgetCursorSprite(const iL2DSprite* pSprite);
