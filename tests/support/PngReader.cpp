/*
 * Decodes a PNG file into packed RGB pixels for image comparisons. ReadPng walks the chunks,
 * checks each CRC, collects the compressed data, inflates it in one go and then undoes the row
 * filters from top to bottom, since a row may depend on the one above. Any failure returns through
 * Fail with the reason in sError and no pixels.
 */
#include "PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace qmtest
{
namespace
{
uint32_t Be32(const uint8_t* p)
{
    // PNG numbers are big-endian. The casts come before the shifts because a byte of 128 or more
    // shifted by 24 would overflow a signed int.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a 10, b 20 and c 15
// the estimate is 15, so c is taken.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

PngImage Fail(const char* pWhy)
{
    PngImage r;
    r.sError = pWhy;
    return r;
}
} // namespace

PngImage ReadPng(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t aSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (file.size() < 8 || std::memcmp(file.data(), aSignature, 8) != 0)
        return Fail("no PNG signature");
    uint32_t w = 0, h = 0;
    int iChannels = 0;
    std::vector<uint8_t> idat;
    bool bEnd = false;
    // Each chunk has 12 bytes besides its data: length, type and CRC, four each.
    for (size_t at = 8; at + 12 <= file.size() && !bEnd;)
    {
        const uint32_t uLength = Be32(&file[at]);
        // Subtracting from the size, which the loop condition keeps from going below zero, avoids
        // the overflow that adding a huge length could cause.
        if (uLength > file.size() - at - 12)
            return Fail("chunk past the end");
        const std::string sType(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers the type and the data but not the length.
        const uint32_t uCrc = static_cast<uint32_t>(crc32(0, &file[at + 4], 4 + uLength));
        if (uCrc != Be32(&file[at + 8 + uLength]))
            return Fail("bad chunk CRC");
        const uint8_t* p = &file[at + 8];
        if (sType == "IHDR")
        {
            // Accepts only 8 bits per channel, RGB (2) or RGBA (6), without interlacing.
            if (uLength != 13 || p[8] != 8 || (p[9] != 2 && p[9] != 6) || p[12] != 0)
                return Fail("unsupported header");
            w = Be32(p);
            h = Be32(p + 4);
            iChannels = p[9] == 2 ? 3 : 4;
            // The limit also keeps the raw size, at most 65537 * 16384 bytes, within 32 bits.
            if (w == 0 || h == 0 || w > 16384 || h > 16384)
                return Fail("bad size");
        }
        else if (sType == "IDAT")
            idat.insert(idat.end(), p, p + uLength);
        else if (sType == "IEND")
            bEnd = true;
        at += 12 + uLength;
    }
    if (!iChannels || !bEnd)
        return Fail("missing header or end");
    const size_t uStride = static_cast<size_t>(w) * static_cast<size_t>(iChannels);
    // Each row is preceded by its filter byte: an RGB row 2 pixels wide takes 7 bytes.
    std::vector<uint8_t> raw((uStride + 1) * h);
    uLongf uRaw = raw.size();
    if (uncompress(raw.data(), &uRaw, idat.data(), idat.size()) != Z_OK || uRaw != raw.size())
        return Fail("bad image data");
    PngImage img;
    img.iWidth = static_cast<int>(w);
    img.iHeight = static_cast<int>(h);
    img.pixels.resize(static_cast<size_t>(w) * h);
    // The row above the first one counts as all zeros.
    std::vector<uint8_t> prev(uStride, 0), cur(uStride);
    for (uint32_t y = 0; y < h; ++y)
    {
        const uint8_t* pRow = &raw[y * (uStride + 1)];
        const int iFilter = pRow[0];
        for (size_t i = 0; i < uStride; ++i)
        {
            // The same channel of the pixel to the left; at the left edge it is 0.
            const int a = i >= static_cast<size_t>(iChannels) ? cur[i - iChannels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<size_t>(iChannels) ? prev[i - iChannels] : 0;
            int x = pRow[1 + i];
            switch (iFilter)
            {
            case 0:
                break;
            case 1:
                x += a;
                break;
            case 2:
                x += b;
                break;
            case 3:
                x += (a + b) / 2;
                break;
            case 4:
                x += Paeth(a, b, c);
                break;
            default:
                return Fail("unknown row filter");
            }
            // Keeps the sum modulo 256, as the filters require: 200 + 100 becomes 44.
            cur[i] = static_cast<uint8_t>(x);
        }
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint8_t* px = &cur[static_cast<size_t>(x) * static_cast<size_t>(iChannels)];
            // Stored as 0xRRGGBB, so 255, 128, 0 gives 0xFF8000; alpha is dropped.
            img.pixels[static_cast<size_t>(y) * w + x] =
                static_cast<uint32_t>(px[0]) << 16 | px[1] << 8 | px[2];
        }
        prev.swap(cur);
    }
    return img;
}
} // namespace qmtest
