// Arbitrary bytes as an image file: probed and decoded from memory and from a stream, read as an alpha
// map, and decoded whole as a JPEG or DDS picture. Nothing may crash, read outside the input or hand
// back buffers smaller than the sizes the probe reported.
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfImageCodec.h"
#include "engine/device/KxImageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
void Quiet(int, const char*, const char*) {}

// Touches the last byte of each buffer the decoder promised.
void Touch(KxImageKind kind, int w, int h, int iColours, unsigned char* pPalette, unsigned char* pPixels)
{
    volatile unsigned char c = 0;
    if (pPixels)
    {
        size_t uBytes = static_cast<size_t>(w) * h;
        if (kind & kKxImageWhole)
            uBytes = static_cast<size_t>(iColours);
        else if (kind & (kKxImageBmp | kKxImageLb))
            uBytes *= iColours > 0 ? 1 : 3;
        else
            uBytes *= (kind & kKxImageColourMapped) ? 1 : (kind & kKxImage24) ? 3 : 4;
        c = pPixels[uBytes - 1];
    }
    if (pPalette && iColours > 0 && !(kind & kKxImageWhole))
        c = pPalette[static_cast<size_t>(iColours) * 3 - 1];
    (void)c;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize > 200000)
        return 0;
    const int iSize = static_cast<int>(uSize);

    int w = 0, h = 0, iBits = 0, iColours = 0, iOffset = 0;
    KxImageKind kind = KxParseImageHeader(pData, iSize, &w, &h, &iBits, &iColours, &iOffset);
    if (kind)
    {
        if (kind == kKxImageWhole)
        {
            iOffset = 0;
            iColours = iSize;
        }
        unsigned char* pPalette = nullptr;
        unsigned char* pPixels = nullptr;
        if (KxDecodeImageData(pData + iOffset, iSize - iOffset, kind, w, h, iBits, iColours, &pPalette, &pPixels))
            Touch(kind, w, h, iColours, pPalette, pPixels);
        if (kind != kKxImageWhole)
            delete[] pPalette;
        delete[] pPixels;
        if ((kind & kKxImageBmp) && static_cast<uint64_t>(w) * h <= (1u << 22))
        {
            std::vector<unsigned char> alpha(static_cast<size_t>(w) * h);
            KxExtractAlphaMap(pData + iOffset, iSize - iOffset, w, h, iColours, alpha.data());
        }
    }

    if (FILE* pFile = std::tmpfile())
    {
        std::fwrite(pData, 1, uSize, pFile);
        std::rewind(pFile);
        kind = KxParseImageFileHeader(pFile, iSize, &w, &h, &iBits, &iColours);
        if (kind)
        {
            if (kind == kKxImageWhole)
                iColours = iSize;
            unsigned char* pPalette = nullptr;
            unsigned char* pPixels = nullptr;
            if (KxDecodeImageFile(pFile, kind, w, h, iBits, iColours, &pPalette, &pPixels))
                Touch(kind, w, h, iColours, pPalette, pPixels);
            if (kind != kKxImageWhole)
                delete[] pPalette;
            delete[] pPixels;
        }
        std::fclose(pFile);
    }

    Pf::DecodedImage image;
    std::string sError;
    if (Pf::DecodeImageFile(pData, uSize, image, sError) &&
        image.bgra.size() != static_cast<size_t>(image.uWidth) * image.uHeight * 4)
        __builtin_trap();
    return 0;
}
