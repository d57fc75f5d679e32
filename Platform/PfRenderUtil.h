#pragma once
// Image helpers over any render device, done on the CPU through locks: texel conversion between the
// device's formats, surface copies with filtering and a colour key, the box mip filter, textures from
// JPEG or DDS files held in memory, and saving a surface as BMP or PNG.
#include "Platform/PfRenderDevice.h"

#include <string>

namespace Pf
{
// A texel of the format as 0xAARRGGBB (formats without alpha read 255) and back; false for formats
// the helpers do not convert.
bool ReadTexel(RenderFormat format, const uint8_t* pTexel, uint32_t& uArgb);
bool WriteTexel(RenderFormat format, uint8_t* pTexel, uint32_t uArgb);
// The same for a row of uCount texels, the format looked up once; false (nothing written) for formats
// the helpers do not convert.
bool ReadTexelRow(RenderFormat format, const uint8_t* pTexels, uint32_t* pArgb, uint32_t uCount);
bool WriteTexelRow(RenderFormat format, uint8_t* pTexels, const uint32_t* pArgb, uint32_t uCount);

// Copies a rectangle of one surface into a rectangle of another (null: the whole surface), converting
// formats. Filter kFilterNone copies without scaling, kFilterPoint takes the nearest texel, anything
// else (linear, box, kRenderDefault) interpolates. A non-zero uColorKey (0xAARRGGBB) turns source
// texels of exactly that colour into transparent black.
RenderResult LoadSurfaceFromSurface(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                    RenderSurface* pSource, const RenderRect* pSourceRect, uint32_t uFilter,
                                    uint32_t uColorKey);
// The same from 0xAARRGGBB texels in memory (rows of uPitch bytes).
RenderResult LoadSurfaceFromArgb(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                 const uint32_t* pArgb, uint32_t uWidth, uint32_t uHeight, uint32_t uPitch,
                                 uint32_t uFilter, uint32_t uColorKey);

// Rebuilds every level below uSourceLevel (kRenderDefault: 0) from the one above it, each texel the
// mean of its 2 x 2 parents.
RenderResult FilterTexture(RenderTexture* pTexture, uint32_t uSourceLevel, uint32_t uFilter);

struct ImageInfo
{
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    RenderFormat format = kFmtUnknown; // what the picture holds: A8R8G8B8 with alpha, else X8R8G8B8
};
RenderResult GetImageInfoFromFileInMemory(const void* pData, uint32_t uSize, ImageInfo& info);
// A texture from a JPEG or DDS file in memory. Width, height 0 or kRenderDefault take the picture's;
// levels 0 or kRenderDefault make the whole chain. The picture is scaled to the texture with uFilter,
// keyed with uColorKey and the levels below the first are filled with uMipFilter. pInfo may be null.
RenderResult CreateTextureFromFileInMemoryEx(RenderDevice* pDevice, const void* pData, uint32_t uSize,
                                             uint32_t uWidth, uint32_t uHeight, uint32_t uLevels,
                                             uint32_t uUsage, RenderFormat format, RenderPool pool,
                                             uint32_t uFilter, uint32_t uMipFilter, uint32_t uColorKey,
                                             ImageInfo* pInfo, RenderTexture** ppTexture);

// Loads a JPEG or DDS file (in memory, or at a game path) into a rectangle of a surface, scaled with
// the filter and keyed as LoadSurfaceFromSurface does.
RenderResult LoadSurfaceFromFileInMemory(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                         const void* pData, uint32_t uSize, uint32_t uFilter,
                                         uint32_t uColorKey, ImageInfo* pInfo);
RenderResult LoadSurfaceFromFile(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                 const std::string& sPath, uint32_t uFilter, uint32_t uColorKey,
                                 ImageInfo* pInfo);

// Saves the surface (or its rectangle) as a 24-bit BMP file at the game path.
RenderResult SaveSurfaceToBmpFile(const std::string& sPath, RenderSurface* pSurface, const RenderRect* pRect);
// The same as a 24-bit PNG file.
RenderResult SaveSurfaceToPngFile(const std::string& sPath, RenderSurface* pSurface, const RenderRect* pRect);
} // namespace Pf
