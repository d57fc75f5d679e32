#pragma once
// ".cur" files made by the tests: one image of the given size and bits a pixel (1 or 32), every pixel
// of colour uArgb except those the mask lets through, where the AND bit is set.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace CursorFixtures
{
inline void Put16(std::vector<uint8_t>& v, uint32_t u)
{
    v.push_back(static_cast<uint8_t>(u));
    v.push_back(static_cast<uint8_t>(u >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t u)
{
    Put16(v, u & 0xFFFF);
    Put16(v, u >> 16);
}

// Pixel (x, y) is transparent when bTransparent(x, y); the top-left pixel is red for 32-bit images, so
// the row order shows.
template <class F>
std::vector<uint8_t> MakeCursorFile(int iWidth, int iHeight, int iBits, int iHotX, int iHotY, uint32_t uArgb,
                                    F bTransparent)
{
    const size_t uXorRow = ((static_cast<size_t>(iWidth) * iBits + 31) / 32) * 4;
    const size_t uAndRow = ((static_cast<size_t>(iWidth) + 31) / 32) * 4;
    const size_t uPalette = iBits == 1 ? 8 : 0;
    const size_t uImage = 40 + uPalette + (uXorRow + uAndRow) * iHeight;
    std::vector<uint8_t> v;
    Put16(v, 0);
    Put16(v, 2);
    Put16(v, 1);
    v.push_back(static_cast<uint8_t>(iWidth & 0xFF));
    v.push_back(static_cast<uint8_t>(iHeight & 0xFF));
    v.push_back(0);
    v.push_back(0);
    Put16(v, static_cast<uint32_t>(iHotX));
    Put16(v, static_cast<uint32_t>(iHotY));
    Put32(v, static_cast<uint32_t>(uImage));
    Put32(v, 22);
    Put32(v, 40);
    Put32(v, static_cast<uint32_t>(iWidth));
    Put32(v, static_cast<uint32_t>(iHeight * 2));
    Put16(v, 1);
    Put16(v, static_cast<uint32_t>(iBits));
    for (int i = 0; i < 6; ++i)
        Put32(v, 0);
    if (iBits == 1)
    {
        Put32(v, 0);                    // index 0 black
        Put32(v, uArgb & 0x00FFFFFFu);  // index 1 the colour
    }
    std::vector<uint8_t> xorBits(uXorRow * iHeight, 0), andBits(uAndRow * iHeight, 0);
    for (int y = 0; y < iHeight; ++y)
    {
        const size_t uRow = static_cast<size_t>(iHeight - 1 - y);
        for (int x = 0; x < iWidth; ++x)
        {
            const bool bClear = bTransparent(x, y);
            if (bClear)
                andBits[uRow * uAndRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            if (iBits == 1)
            {
                if (!bClear)
                    xorBits[uRow * uXorRow + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            else
            {
                const uint32_t u = (x == 0 && y == 0) ? 0xFFFF0000u : (bClear ? 0 : uArgb);
                for (int b = 0; b < 4; ++b)
                    xorBits[uRow * uXorRow + x * 4 + b] = static_cast<uint8_t>(u >> (8 * b));
            }
        }
    }
    v.insert(v.end(), xorBits.begin(), xorBits.end());
    v.insert(v.end(), andBits.begin(), andBits.end());
    return v;
}
} // namespace CursorFixtures
