#pragma once
// A PNG reader for screenshots, written from the file format's published layout and independent of our
// encoder: 8-bit RGB or RGBA, no interlace, any row filter. Chunk CRCs are checked.
#include <cstdint>
#include <string>
#include <vector>

namespace qmtest
{
struct PngImage
{
    int iWidth = 0;
    int iHeight = 0;
    // 0xRRGGBB, rows top first.
    std::vector<uint32_t> pixels;
    // Why the file was not read; empty when it was.
    std::string sError;
    uint32_t Pixel(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < iWidth && y < iHeight
                   ? pixels[static_cast<size_t>(y) * static_cast<size_t>(iWidth) + static_cast<size_t>(x)]
                   : 0xFFFFFFFFu;
    }
};

PngImage ReadPng(const std::string& sPath);
} // namespace qmtest
