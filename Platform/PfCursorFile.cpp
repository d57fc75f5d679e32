/*
 * Turns the bytes of a cursor file into ARGB pixels with a hot spot. The directory and its first
 * entry are checked, then the bitmap header, then the total size of palette, colour rows and mask
 * rows; only after that are pixels allocated and decoded. No refusal comes after the first pixel
 * is written, so a failed read leaves the result in its default state. The little-endian readers
 * check no bounds themselves and rely on the earlier size checks.
 */
#include "Platform/PfCursorFile.h"

namespace Pf
{
namespace
{
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool Refuse(std::string* pWhy, const char* pReason)
{
    if (pWhy)
        *pWhy = pReason;
    return false;
}

// Bytes of one bitmap row, padded to four bytes.
size_t RowBytes(uint32_t uWidth, uint32_t uBits) { return ((static_cast<size_t>(uWidth) * uBits + 31) / 32) * 4; }
} // namespace

bool ReadCursorFile(const uint8_t* pData, size_t uSize, CursorImage& out, std::string* pWhy)
{
    out = CursorImage();
    if (!pData || uSize < 6)
        return Refuse(pWhy, "shorter than the directory");
    if (U16(pData) != 0 || U16(pData + 2) != 2)
        return Refuse(pWhy, "not a cursor directory");
    const uint16_t uCount = U16(pData + 4);
    if (uCount == 0)
        return Refuse(pWhy, "no images");
    if (uSize < 6 + static_cast<size_t>(uCount) * 16)
        return Refuse(pWhy, "directory past the end");

    const uint8_t* pEntry = pData + 6;
    // The entry has one byte per side, so 256 does not fit and is stored as 0.
    const uint32_t uEntryW = pEntry[0] ? pEntry[0] : 256;
    const uint32_t uEntryH = pEntry[1] ? pEntry[1] : 256;
    const int iHotX = U16(pEntry + 4);
    const int iHotY = U16(pEntry + 6);
    const uint32_t uBytes = U32(pEntry + 8);
    const uint32_t uOffset = U32(pEntry + 12);
    // Subtracting after the first test avoids a 32-bit sum of offset and length, which could wrap
    // round and pass.
    if (uOffset > uSize || uBytes > uSize - uOffset)
        return Refuse(pWhy, "image past the end");
    if (uBytes < 40)
        return Refuse(pWhy, "image shorter than its header");

    const uint8_t* p = pData + uOffset;
    // Must come before the header test, which would take these signature bytes for a huge header
    // size and give a misleading reason.
    if (U32(p) == 0x474E5089u)
        return Refuse(pWhy, "PNG images are not read");
    const uint32_t uHeader = U32(p);
    if (uHeader < 40 || uHeader > uBytes)
        return Refuse(pWhy, "bad bitmap header");
    const int32_t iWidth = static_cast<int32_t>(U32(p + 4));
    const int32_t iHeight2 = static_cast<int32_t>(U32(p + 8));
    const uint16_t uBits = U16(p + 14);
    const uint32_t uCompression = U32(p + 16);
    uint32_t uColours = U32(p + 32);
    if (uCompression != 0)
        return Refuse(pWhy, "compressed bitmap");
    // The bitmap's height counts the image and its mask.
    if (iWidth <= 0 || iHeight2 <= 0 || iHeight2 % 2 != 0)
        return Refuse(pWhy, "bad bitmap size");
    const uint32_t uWidth = static_cast<uint32_t>(iWidth), uHeight = static_cast<uint32_t>(iHeight2 / 2);
    // This also bounds both sides to 256, the most an entry can state, and so keeps the sizes
    // computed below small.
    if (uWidth != uEntryW || uHeight != uEntryH)
        return Refuse(pWhy, "bitmap size differs from its directory entry");
    if (uBits != 1 && uBits != 4 && uBits != 8 && uBits != 24 && uBits != 32)
        return Refuse(pWhy, "unsupported bits per pixel");
    if (static_cast<uint32_t>(iHotX) >= uWidth || static_cast<uint32_t>(iHotY) >= uHeight)
        return Refuse(pWhy, "hot spot outside the image");

    if (uBits <= 8)
    {
        // A count of 0 means the full palette, and one too large is cut to it: 16 colours at 4
        // bits. A smaller count is kept, and a pixel whose index lies beyond it stays 0, fully
        // transparent.
        if (uColours == 0 || uColours > (1u << uBits))
            uColours = 1u << uBits;
    }
    else
        uColours = 0;
    const size_t uPalette = static_cast<size_t>(uHeader) + static_cast<size_t>(uColours) * 4;
    const size_t uXorRow = RowBytes(uWidth, uBits), uAndRow = RowBytes(uWidth, 1);
    // A 32 by 32 image of 1 bit with a 40-byte header and 2 colours needs 48 bytes before its
    // rows, then (4 + 4) * 32, so 304 in all.
    const size_t uNeed = uPalette + (uXorRow + uAndRow) * uHeight;
    if (uNeed > uBytes)
        return Refuse(pWhy, "bitmap past the image's bytes");

    const uint8_t* pPalette = p + uHeader;
    const uint8_t* pXor = p + uPalette;
    const uint8_t* pAnd = pXor + uXorRow * uHeight;
    out.iWidth = static_cast<int>(uWidth);
    out.iHeight = static_cast<int>(uHeight);
    out.iHotX = iHotX;
    out.iHotY = iHotY;
    out.aPixels.assign(static_cast<size_t>(uWidth) * uHeight, 0);
    bool bAnyAlpha = false;
    for (uint32_t y = 0; y < uHeight; ++y)
    {
        // Rows are stored bottom up.
        const uint8_t* pRow = pXor + uXorRow * (uHeight - 1 - y);
        const uint8_t* pMask = pAnd + uAndRow * (uHeight - 1 - y);
        for (uint32_t x = 0; x < uWidth; ++x)
        {
            uint32_t uArgb = 0;
            if (uBits == 32)
            {
                const uint8_t* q = pRow + x * 4;
                uArgb = (static_cast<uint32_t>(q[3]) << 24) | (q[2] << 16) | (q[1] << 8) | q[0];
                // Looks at the stored alpha before the mask clears any, so the pass after the loop
                // runs only when the file itself has none.
                bAnyAlpha |= q[3] != 0;
            }
            else if (uBits == 24)
            {
                const uint8_t* q = pRow + x * 3;
                uArgb = 0xFF000000u | (q[2] << 16) | (q[1] << 8) | q[0];
            }
            else
            {
                const uint32_t uBit = x * uBits;
                // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, so the index is the low half of that byte.
                const uint32_t uIndex = (pRow[uBit / 8] >> (8 - uBits - uBit % 8)) & ((1u << uBits) - 1);
                if (uIndex < uColours)
                {
                    const uint8_t* q = pPalette + uIndex * 4;
                    uArgb = 0xFF000000u | (q[2] << 16) | (q[1] << 8) | q[0];
                }
            }
            // A set mask bit leaves the screen showing through.
            if ((pMask[x / 8] >> (7 - x % 8)) & 1)
                uArgb &= 0x00FFFFFFu;
            out.aPixels[static_cast<size_t>(y) * uWidth + x] = uArgb;
        }
    }
    // A 32-bit image without any alpha takes its transparency from the mask alone.
    if (uBits == 32 && !bAnyAlpha)
        for (uint32_t y = 0; y < uHeight; ++y)
        {
            const uint8_t* pMask = pAnd + uAndRow * (uHeight - 1 - y);
            for (uint32_t x = 0; x < uWidth; ++x)
                if (!((pMask[x / 8] >> (7 - x % 8)) & 1))
                    out.aPixels[static_cast<size_t>(y) * uWidth + x] |= 0xFF000000u;
        }
    return true;
}
} // namespace Pf
