#pragma once
// Textures and image surfaces. Pixels live in system memory and survive device loss; video copies are
// made on demand and dropped under memory pressure, oldest (least recently bound) first.
#include "Platform/PfRenderDevice.h"

#include <cstddef>
#include <cstdint>

struct Kx2KGraphicDDK;
struct Kx2KViewport;

struct Kx2KTextureData
{
    int iAge = 1024; // frames since last bound; 1024 at creation and after eviction
    int iWidth = 0, iHeight = 0;
    int iPaletteEntries = 0;
    int iLevelWord = 0;
    uint8_t* pPalette = nullptr;
    int bColorKeyed = 0;
    int bHasAlpha = 0;
    uint32_t uKeyColor = 0; // packed in the texture's format
    int iKind = 0;          // 0 ordinary, 1 render target
    Pf::RenderTexture* pSystem = nullptr;
    Pf::RenderTexture* pVideo = nullptr;
};

struct Kx2KTexture
{
    Kx2KGraphicDDK* pDevice = nullptr;
    Kx2KTextureData* pData = nullptr;
};

struct Kx2KImageSurface
{
    Kx2KGraphicDDK* pDevice = nullptr;
    int bKeepVideo = 0;
    int iAge = 1024;
    int iWidth = 0, iHeight = 0;
    Pf::RenderSurface* pSystem = nullptr;
    Pf::RenderSurface* pVideo = nullptr;
};

// Kept free of video memory for everything else.
constexpr uint32_t kKx2KVideoMemoryReserve = 1048576;

// Source kinds of decoded images (the image-file kinds): JPEG or DDS file held whole, and a 32-bit
// TGA whose texels carry their alpha.
constexpr int kKx2KSourceFileInMemory = 0x2000;
constexpr int kKx2KSourceTga = 0x4000;
constexpr int kKx2KSourceTrueColour32 = 0x0008;

// Channel packing with the texture description (iBits 16 packs with the losses) and the display one.
uint32_t Kx2KPackTexel(int iBits, uint8_t r, uint8_t g, uint8_t b);
uint32_t Kx2KPackTexelAlpha(int iBits, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
uint32_t Kx2KPackDisplayColor(int iDepth, uint8_t r, uint8_t g, uint8_t b);

// pPalette: blue, green, red triples (at most 256 are used); pPixels: index bytes, or 3 (4 with the TGA
// alpha kind) bytes per pixel blue, green, red (alpha); for kind 0x2000 the whole file with iCount its
// size. pAlpha: one byte per pixel or null.
uint32_t Kx2KCreateTexture(uint32_t uDevice, const uint8_t* pPalette, const uint8_t* pPixels,
                           const uint8_t* pAlpha, int iWidth, int iHeight, int iSourceBits, int iCount,
                           int iSourceKind, int bColorKey, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                           int iMipLevels);
uint32_t Kx2KCreateBlankTexture(uint32_t uDevice, int iHeight, int iWidth, int iMipLevels);
uint32_t Kx2KCreateRenderTargetTexture(uint32_t uDevice, int iWidth, int iHeight);
void Kx2KDeleteTexture(uint32_t uDevice, uint32_t uTexture);
Kx2KTexture* Kx2KFindTexture(uint32_t uTexture);
int Kx2KRecoverTexture(Kx2KGraphicDDK* pDDK, Kx2KTextureData* pData);
void Kx2KGetTextureColorKey(uint32_t uTexture, int* pFlag, uint8_t* pRed, uint8_t* pGreen, uint8_t* pBlue);
int Kx2KReplaceTextureColor(uint32_t uTexture, const uint8_t* pOld, const uint8_t* pNew);

// Script drawing on level 0 of one texture at a time.
int Kx2KLockFirstTexture(uint32_t uTexture);
// pRgba holds uBytes bytes: red, green, blue, alpha per texel, rows of width x 4 bytes; a buffer that
// does not cover the texture is refused.
int Kx2KDrawOnFirstTexture(const uint8_t* pRgba, size_t uBytes, uint32_t uTexture);
int Kx2KDrawPixelOnFirstTexture(uint32_t uTexture, int iX, int iY, uint8_t red, uint8_t green, uint8_t blue,
                                uint8_t alpha);
int Kx2KUnlockFirstTexture(uint32_t uTexture);

// pPixels: red, green, blue triples or null.
uint32_t Kx2KCreateImageSurface(Kx2KGraphicDDK* pDDK, const uint8_t* pPixels, int iWidth, int iHeight,
                                int bKeepVideo);
// pPalette: red, green, blue triples, iPaletteCount of them; indices past it give black.
uint32_t Kx2KCreatePalettedImageSurface(Kx2KGraphicDDK* pDDK, const uint8_t* pPalette, int iPaletteCount,
                                        const uint8_t* pIndices, int iWidth, int iHeight, int bKeepVideo);
void Kx2KDeleteImageSurface(uint32_t uImage);
Kx2KImageSurface* Kx2KFindImageSurface(uint32_t uImage);
void Kx2KRestoreImageSurface(Kx2KGraphicDDK* pDDK, Kx2KImageSurface* pImage);
void Kx2KDrawImageSurface(Kx2KViewport* pViewport, Kx2KImageSurface* pImage, int iX, int iY, int iMode);

int Kx2KEnsureVideoMemory(Kx2KGraphicDDK* pDDK, uint32_t uBytes);
int Kx2KFreeVideoMemory(Kx2KGraphicDDK* pDDK, uint32_t uNeeded);
void Kx2KAgeTextures(Kx2KGraphicDDK* pDDK);
void Kx2KAgeImageSurfaces(Kx2KGraphicDDK* pDDK);
