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

// Two 0xRRGGBB colours within 3 of each other in every channel.
inline bool NearRgb(uint32_t a, uint32_t b)
{
    for (int s = 0; s < 24; s += 8)
    {
        const int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
        if (d > 3 || d < -3)
            return false;
    }
    return true;
}

// top drawn over under at opacity f, rounded per channel.
inline uint32_t BlendRgb(uint32_t top, uint32_t under, float f)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
    {
        const float v =
            f * static_cast<float>((top >> s) & 0xFF) + (1.0f - f) * static_cast<float>((under >> s) & 0xFF);
        out |= static_cast<uint32_t>(v + 0.5f) << s;
    }
    return out;
}
} // namespace qmtest
