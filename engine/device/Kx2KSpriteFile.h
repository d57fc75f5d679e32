#pragma once
// Sprite pages from image files: the search (packed files before folders, candidate extensions in a
// fixed order), numbered frame files, the engine's LB images and image lists, BMP and TGA read by our
// own readers, JPEG and DDS through the image helpers, and pixel conversion into the store's format.
// Sizes, counts and offsets are checked against the file; what does not fit is refused with a log line.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

class iL2DSprite;
class iLSyOmniFile;
class Kx2KFile;

int Kx2KLoadSpriteFile(uint32_t uDevice, iL2DSprite* pSprite, const char* pFile, int iCount, int iCellWidth,
                       int iCellHeight);
int Kx2KLoadSpriteFromMemory(uint32_t uDevice, iL2DSprite* pSprite, const uint8_t* pPixels, int iCount,
                             int iWidth, int iHeight);
int Kx2KCreateImageFromRgb(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight);
int Kx2KLoadImageFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight);
int Kx2KLoadOmniImage(uint32_t uDevice, iLSyOmniFile* pOmni, const char* pExt, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadImageFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadListImage(uint32_t uDevice, Kx2KFile* pFile, int iOffset, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadBmpFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadOmniBmp(uint32_t uDevice, iLSyOmniFile* pOmni, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadRawFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight);
Pf::RenderSurface* Kx2KReadOmniRaw(uint32_t uDevice, iLSyOmniFile* pOmni, int* pWidth, int* pHeight);
// pPalette: red, green, blue triples, iEntries of them; indices past the palette give opaque black.
Pf::RenderSurface* Kx2KPaletteToSurface(uint32_t uDevice, const uint8_t* pPalette, int iEntries,
                                        const uint8_t* pIndices, int iWidth, int iHeight);
// pPixels: blue, green, red (alpha) per pixel, rows packed, top row first.
Pf::RenderSurface* Kx2KRgbToSurface(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight);
Pf::RenderSurface* Kx2KRgbaToSurface(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight);
void Kx2KDrawImageFile(uint32_t uDevice, int iSlot, int iX, int iY, const char* pFile, int iSourceX,
                       int iSourceY, int iWidth, int iHeight, uint32_t uKey);

// The readers on bytes held in memory (also the fuzz entry): a BMP, and an LB image at an offset.
Pf::RenderSurface* Kx2KBmpToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, int* pWidth,
                                    int* pHeight);
Pf::RenderSurface* Kx2KLbToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, size_t uOffset,
                                   int* pWidth, int* pHeight);
// An image list entry: null for an entry number not below the count or an entry of offset 0.
Pf::RenderSurface* Kx2KListEntryToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, int iEntry,
                                          int* pWidth, int* pHeight);
