#pragma once
// Picture files the render device reads whole (JPEG through libjpeg-turbo, DDS) and the BMP and PNG it
// writes.
// Decoders check every size against the bytes they are given and refuse what does not fit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Pf
{
// Width and height limits of a decoded picture (and of the pixels it may hold).
constexpr uint32_t kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = 1ull << 26;

// Rows top first, 4 bytes per pixel: blue, green, red, alpha.
struct DecodedImage
{
    uint32_t uWidth = 0;
    uint32_t uHeight = 0;
    bool bHasAlpha = false;
    std::vector<uint8_t> bgra;
};

enum class ImageFileType
{
    Unknown,
    Jpeg,
    Dds,
};

// The file type by its first bytes, with the picture's size read from its header; false when the type
// is unknown or the header is not complete.
bool ProbeImageFile(const uint8_t* pData, size_t uSize, ImageFileType& type, uint32_t& uWidth,
                    uint32_t& uHeight);
// The top picture of a JPEG (baseline or progressive, grey or colour) or DDS (DXT1, DXT3, DXT5 or
// uncompressed 16-, 24- or 32-bit masks) file. A JPEG with corrupt or missing data is refused rather
// than padded. sError says why on failure.
bool DecodeImageFile(const uint8_t* pData, size_t uSize, DecodedImage& image, std::string& sError);

// A 24-bit BMP (40-byte info header, rows bottom first, padded to 4 bytes) of the picture.
std::vector<uint8_t> EncodeBmp24(const DecodedImage& image);
// A PNG (8-bit RGB, no interlace, rows unfiltered, deflated by zlib) of the picture.
std::vector<uint8_t> EncodePng24(const DecodedImage& image);
} // namespace Pf
