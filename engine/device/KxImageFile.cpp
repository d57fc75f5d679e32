/*
 * Recognises BMP, LB and TGA pictures by their headers and unpacks them into palette and pixel
 * arrays, passing other recognised kinds through as raw bytes. Work goes in two steps: a probe
 * returns a kind and the sizes, and a decoder is then called with those values and input standing
 * just after the header. The memory and stream variants share the decoders through Source, and the
 * stream pair also shares the file position. Alpha maps take one byte per pixel by a similar
 * route. KxLoadBitmapFile stands apart: it parses its own header and creates an image surface from
 * the result.
 */
#include "engine/device/KxImageFile.h"

#include "KLib/Utility/GUtByteOrder.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/device/Kx2KTexture.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// At most this many pixels in one image (a 16384 x 4096 picture).
constexpr uint64_t kMaxPixels = 1ull << 26;

void Refuse(const char* pWhat, int a = 0, int b = 0)
{
    debug_out.DisplayMsg(1, "ERROR", "image file refused: %s (%d, %d)", pWhat, a, b);
}

// Gate for every size taken from a header or a caller. The product is formed only after both sides
// passed their limits, and zero or negative sides are refused, so later size arithmetic works with
// positive numbers. 16384 x 4096 is exactly 2^26 pixels and passes the pixel limit.
bool SizeOk(int64_t w, int64_t h)
{
    if (w < 1 || h < 1 || w > kKxMaxImageSide || h > kKxMaxImageSide ||
        static_cast<uint64_t>(w * h) > kMaxPixels)
    {
        Refuse("picture size", static_cast<int>(w), static_cast<int>(h));
        return false;
    }
    return true;
}

// Bytes to read from memory or from a stream; Left is -1 when a stream cannot tell.
class Source
{
  public:
    virtual ~Source() = default;
    virtual bool Read(uint8_t* p, size_t n) = 0;
    virtual int64_t Left() = 0;
    // False when the source is known to hold fewer bytes.
    bool Holds(uint64_t n)
    {
        // An unknown length counts as enough, so a true result is no promise: the decoders still
        // check each Read. The test serves to refuse short input before large buffers are
        // allocated.
        int64_t iLeft = Left();
        return iLeft < 0 || static_cast<uint64_t>(iLeft) >= n;
    }
};

class MemorySource : public Source
{
  public:
    // A zero or negative length becomes an empty source. The bytes are borrowed and must outlive
    // it.
    MemorySource(const uint8_t* p, int64_t n) : m_p(p), m_uLeft(n > 0 ? static_cast<size_t>(n) : 0) {}
    bool Read(uint8_t* p, size_t n) override
    {
        // All or nothing: a request that is too long copies nothing and leaves the position
        // unchanged.
        if (n > m_uLeft)
            return false;
        std::memcpy(p, m_p, n);
        m_p += n;
        m_uLeft -= n;
        return true;
    }
    int64_t Left() override { return static_cast<int64_t>(m_uLeft); }

  private:
    const uint8_t* m_p;
    size_t m_uLeft;
};

// Reads on from the stream's current position and does not close the stream; that stays with
// whoever opened it.
class FileSource : public Source
{
  public:
    explicit FileSource(FILE* p) : m_p(p) {}
    bool Read(uint8_t* p, size_t n) override { return n == 0 || std::fread(p, 1, n, m_p) == n; }
    int64_t Left() override { return Pf::GetStreamBytesLeft(m_p); }

  private:
    FILE* m_p;
};

struct Header
{
    int iWidth = 0, iHeight = 0, iBits = 0, iColours = 0, iDataOffset = 0;
};

// Needs the 54 header bytes. The file form accepts only 8 and 24 bits, while the memory form
// reports whatever depth the header holds. A negative height is refused by SizeOk.
KxImageKind ParseBmp(const uint8_t* h, bool bFileForm, Header& out)
{
    const int32_t w = static_cast<int32_t>(GUtGetLE32(h + 18)), ht = static_cast<int32_t>(GUtGetLE32(h + 22));
    const int iBits = GUtGetLE16(h + 28);
    if (bFileForm && iBits != 8 && iBits != 24)
        return 0;
    if (!SizeOk(w, ht))
        return 0;
    uint32_t uColours = 0;
    if (iBits <= 8)
    {
        uColours = GUtGetLE32(h + 46);
        // A zero count means a full palette for the depth, so 8 bits give 256 and 4 bits give 16.
        if (uColours == 0)
            uColours = 1u << iBits;
        // Index bytes reach 256 entries at most.
        if (uColours > 256)
        {
            Refuse("BMP palette entries", static_cast<int>(std::min<uint32_t>(uColours, 0x7FFFFFFF)), 256);
            return 0;
        }
    }
    // With a palette the offset is that of the palette, right after the headers, because
    // DecodeBmpOrLb reads the palette before the indices. Otherwise the header's own pixel offset
    // is used.
    const uint32_t uOffset = iBits <= 8 ? 54 : GUtGetLE32(h + 10);
    if (uOffset > 0x7FFFFFFF)
        return 0;
    out = Header{w, ht, iBits, static_cast<int>(uColours), static_cast<int>(uOffset)};
    return kKxImageBmp;
}

// LB data has a 16-byte header. Its palette size is not stored but follows from the depth: 256
// entries at 8 bits, none otherwise.
KxImageKind ParseLb(const uint8_t* h, Header& out)
{
    const int32_t w = static_cast<int32_t>(GUtGetLE32(h + 4)), ht = static_cast<int32_t>(GUtGetLE32(h + 8));
    const int32_t iBits = static_cast<int32_t>(GUtGetLE32(h + 12));
    if (!SizeOk(w, ht))
        return 0;
    out = Header{w, ht, iBits, iBits == 8 ? 256 : 0, 16};
    return kKxImageLb;
}

// Builds the kind from flags that DecodeTga later tests: storage (plain or run-length), pixel
// layout and row order. Types 1 and 9 are colour mapped, 2 and 10 true colour; the higher number
// of each pair is the run-length form.
KxImageKind ParseTga(const uint8_t* h, Header& out)
{
    const int iIdLength = h[0], iType = h[2], iMapLength = GUtGetLE16(h + 5), iEntrySize = h[7];
    const int w = GUtGetLE16(h + 12), ht = GUtGetLE16(h + 14), iDepth = h[16], iDescriptor = h[17];
    if (iDepth != 8 && iDepth != 24 && iDepth != 32)
        return 0;
    KxImageKind kind = 0;
    int iColours = 0;
    switch (iType)
    {
    case 1:
    case 9:
        // DecodeTga reads three bytes for each map entry, so other entry sizes cannot be accepted.
        if (iEntrySize != 24)
            return 0;
        if (iMapLength < 1 || iMapLength > 256)
        {
            Refuse("TGA colour map length", iMapLength, 256);
            return 0;
        }
        kind = kKxImageTga | (iType == 1 ? kKxImageUncompressed : kKxImageRle) | kKxImageColourMapped;
        iColours = iMapLength;
        break;
    case 2:
    case 10:
        // A true-colour image of depth 8 would be read with 4 bytes per pixel.
        if (iDepth == 8)
        {
            Refuse("true-colour TGA of depth 8");
            return 0;
        }
        kind = kKxImageTga | (iType == 2 ? kKxImageUncompressed : kKxImageRle) |
               (iDepth == 24 ? kKxImage24 : kKxImage32);
        break;
    default:
        return 0;
    }
    if (!SizeOk(w, ht))
        return 0;
    // Descriptor bit 0x20 means the top row is stored first.
    kind |= (iDescriptor & 0x20) ? kKxImageTopFirst : kKxImageBottomFirst;
    // The offset skips the 18-byte header and the id text: an id of 10 bytes gives 28, where the
    // colour map or the pixels begin.
    out = Header{w, ht, iDepth, iColours, 18 + iIdLength};
    return kind;
}

// Makes every output pointer of the probes optional.
void Fill(int* p, int v)
{
    if (p)
        *p = v;
}

// Writes the outputs only for a recognised image; with kind 0 the caller's variables keep their
// values.
KxImageKind Report(KxImageKind kind, const Header& h, int* pWidth, int* pHeight, int* pBits, int* pColours)
{
    if (kind)
    {
        Fill(pWidth, h.iWidth);
        Fill(pHeight, h.iHeight);
        Fill(pBits, h.iBits);
        Fill(pColours, h.iColours);
    }
    return kind;
}

void ClearOutputs(unsigned char** ppPalette, unsigned char** ppPixels, bool bPalette)
{
    if (bPalette && ppPalette)
        *ppPalette = nullptr;
    if (ppPixels)
        *ppPixels = nullptr;
}

// Reads the palette entries first, then the pixels: one index byte each with a palette, three
// bytes each without. Rows and channels keep their stored order. On success the arrays come from
// new[] and belong to the caller; on failure neither pointer is written.
int DecodeBmpOrLb(Source& s, int w, int h, int iColours, unsigned char** ppPalette, unsigned char** ppPixels)
{
    if (!SizeOk(w, h))
        return 0;
    if (iColours < 0 || iColours > 256)
    {
        Refuse("palette entries", iColours, 256);
        return 0;
    }
    const uint64_t uPixels = static_cast<uint64_t>(w) * h * (iColours > 0 ? 1 : 3);
    if (!s.Holds(static_cast<uint64_t>(iColours) * 4 + uPixels))
    {
        Refuse("pixel data shorter than the size", w, h);
        return 0;
    }
    std::unique_ptr<unsigned char[]> palette;
    if (iColours > 0)
    {
        palette.reset(new unsigned char[static_cast<size_t>(iColours) * 3]);
        for (int i = 0; i < iColours; ++i)
        {
            uint8_t aEntry[4];
            if (!s.Read(aEntry, 4))
                return 0;
            // Stored entries have four bytes; the fourth is dropped, so the returned palette has
            // three bytes per entry.
            std::memcpy(&palette[static_cast<size_t>(i) * 3], aEntry, 3);
        }
    }
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[uPixels]);
    if (!s.Read(pixels.get(), uPixels))
    {
        Refuse("pixel data shorter than the size", w, h);
        return 0;
    }
    // A caller that passes no palette pointer still gets the indices; the unique_ptr then frees
    // the palette.
    if (palette && ppPalette)
        *ppPalette = palette.release();
    else if (ppPalette && iColours == 0)
        *ppPalette = nullptr;
    *ppPixels = pixels.release();
    return 1;
}

// Both outputs are cleared up front, so they are null after any failure. Pixels come out top row
// first whatever the stored order, with 1, 3 or 4 bytes each. On success the caller owns the new[]
// arrays, and the palette is null for true-colour images.
int DecodeTga(Source& s, KxImageKind kind, int w, int h, int iColours, unsigned char** ppPalette,
              unsigned char** ppPixels)
{
    ClearOutputs(ppPalette, ppPixels, true);
    const size_t uPs = (kind & kKxImageColourMapped) ? 1
                       : (kind & kKxImage24)         ? 3
                       : (kind & kKxImage32)         ? 4
                                                     : 0;
    if (uPs == 0 || !SizeOk(w, h))
        return 0;
    std::unique_ptr<unsigned char[]> palette;
    if (kind & kKxImageColourMapped)
    {
        if (iColours < 1 || iColours > 256)
        {
            Refuse("TGA colour map length", iColours, 256);
            return 0;
        }
        palette.reset(new unsigned char[static_cast<size_t>(iColours) * 3]);
        if (!s.Read(palette.get(), static_cast<size_t>(iColours) * 3))
        {
            Refuse("TGA colour map shorter than its length", iColours, 0);
            return 0;
        }
    }
    const uint64_t uCount = static_cast<uint64_t>(w) * h;
    const bool bBottomFirst = (kind & kKxImageBottomFirst) != 0;
    if (kind & kKxImageUncompressed)
    {
        if (!s.Holds(uCount * uPs))
        {
            Refuse("TGA pixel data shorter than the size", w, h);
            return 0;
        }
    }
    else if (kind & kKxImageRle)
    {
        // Every packet covers 128 pixels at most, so a shorter input cannot fill the image.
        if (!s.Holds((uCount + 127) / 128 * (1 + uPs)))
        {
            Refuse("TGA packets shorter than the size", w, h);
            return 0;
        }
    }
    else
        return 0;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[uCount * uPs]);
    const size_t uRow = static_cast<size_t>(w) * uPs;
    // Output place of the k-th stored pixel.
    auto place = [&](uint64_t k)
    {
        // In a bottom-first image 4 wide and 3 high with 3 bytes per pixel, k = 1 is stored row 0,
        // column 1; it goes to output row 2, at byte 2 * 12 + 3 = 27.
        const uint64_t uStoredRow = k / static_cast<uint64_t>(w), uColumn = k % static_cast<uint64_t>(w);
        const uint64_t uOutRow = bBottomFirst ? static_cast<uint64_t>(h) - 1 - uStoredRow : uStoredRow;
        return pixels.get() + uOutRow * uRow + uColumn * uPs;
    };
    if (kind & kKxImageUncompressed)
    {
        // Whole rows can be read at once because a row is contiguous in the output; only the order
        // of rows may differ.
        for (int r = 0; r < h; ++r)
            if (!s.Read(place(static_cast<uint64_t>(r) * w), uRow))
            {
                Refuse("TGA pixel data shorter than the size", w, h);
                return 0;
            }
    }
    else
    {
        uint64_t k = 0;
        uint8_t aPixel[4];
        while (k < uCount)
        {
            uint8_t uHeader;
            if (!s.Read(&uHeader, 1))
            {
                Refuse("TGA packets end before the image", static_cast<int>(k), static_cast<int>(uCount));
                return 0;
            }
            // The low seven bits hold the count less one, and the top bit selects a run: 0x85
            // repeats one pixel 6 times, 0x02 is followed by 3 separate pixels.
            const uint64_t n = (uHeader & 0x7F) + 1u;
            // A packet that runs past the last pixel is refused.
            if (k + n > uCount)
            {
                Refuse("TGA packet runs past the last pixel", static_cast<int>(k), static_cast<int>(n));
                return 0;
            }
            if (uHeader & 0x80)
            {
                if (!s.Read(aPixel, uPs))
                    return 0;
                // Each pixel is placed by itself because a packet may cross the end of a row, and
                // in a bottom-first image the next stored row lies earlier in the output.
                for (uint64_t i = 0; i < n; ++i)
                    std::memcpy(place(k + i), aPixel, uPs);
            }
            else
                for (uint64_t i = 0; i < n; ++i)
                    if (!s.Read(place(k + i), uPs))
                    {
                        Refuse("TGA packets end before the image", static_cast<int>(k),
                               static_cast<int>(uCount));
                        return 0;
                    }
            k += n;
        }
    }
    if (ppPalette)
        *ppPalette = palette.release();
    *ppPixels = pixels.release();
    return 1;
}

// Fills pAlpha, which must hold w * h bytes, with one byte per pixel. With a palette that is the
// first byte of the entry the pixel's index selects; without one it is the first of the pixel's
// three bytes.
int AlphaMap(Source& s, int w, int h, int iColours, unsigned char* pAlpha, bool bClear)
{
    if (!pAlpha || iColours < 0)
        return 0;
    if (!SizeOk(w, h))
        return 0;
    if (iColours > 256)
    {
        Refuse("alpha map palette entries", iColours, 256);
        return 0;
    }
    const size_t uCount = static_cast<size_t>(w) * h;
    if (iColours > 0)
    {
        if (!s.Holds(static_cast<uint64_t>(iColours) * 4 + uCount))
        {
            Refuse("alpha map shorter than the size", w, h);
            return 0;
        }
        // Runs only after the length check, so input known to be too short leaves the caller's
        // buffer as it was.
        if (bClear)
            std::memset(pAlpha, 0, uCount);
        uint8_t aBlue[256] = {};
        for (int i = 0; i < iColours; ++i)
        {
            uint8_t aEntry[4];
            if (!s.Read(aEntry, 4))
                return 0;
            aBlue[i] = aEntry[0];
        }
        std::vector<uint8_t> indices(uCount);
        if (!s.Read(indices.data(), uCount))
            return 0;
        // An index beyond the palette yields 0: with 16 entries, index 20 gives alpha 0.
        for (size_t i = 0; i < uCount; ++i)
            pAlpha[i] = indices[i] < iColours ? aBlue[indices[i]] : 0;
        return 1;
    }
    if (!s.Holds(static_cast<uint64_t>(uCount) * 3))
    {
        Refuse("alpha map shorter than the size", w, h);
        return 0;
    }
    std::vector<uint8_t> pixels(uCount * 3);
    if (!s.Read(pixels.data(), pixels.size()))
        return 0;
    for (size_t i = 0; i < uCount; ++i)
        pAlpha[i] = pixels[i * 3];
    return 1;
}
} // namespace

// Tells the formats apart by their first two bytes. TGA has no signature there, so it is the
// fallback and must be tried last. The reported offset is where KxDecodeImageData expects its data
// to start.
KxImageKind KxParseImageHeader(const unsigned char* pData, int iSize, int* pWidth, int* pHeight, int* pBits,
                               int* pColours, int* pDataOffset)
{
    if (!pData || iSize < 2)
        return 0;
    Header h;
    KxImageKind kind = 0;
    if (pData[0] == 0x42 && pData[1] == 0x4D)
    {
        if (iSize < 54)
            return 0;
        kind = ParseBmp(pData, false, h);
    }
    else if ((pData[0] == 0xFF && pData[1] == 0xD8) || (pData[0] == 0x44 && pData[1] == 0x44))
        return kKxImageWhole;
    else if (pData[0] == 0x4C && pData[1] == 0x42)
    {
        if (iSize < 16)
            return 0;
        kind = ParseLb(pData, h);
    }
    else
    {
        if (iSize < 18)
            return 0;
        kind = ParseTga(pData, h);
    }
    if (kind && h.iDataOffset > iSize)
    {
        Refuse("data offset past the end", h.iDataOffset, iSize);
        return 0;
    }
    if (kind)
        Fill(pDataOffset, h.iDataOffset);
    return Report(kind, h, pWidth, pHeight, pBits, pColours);
}

// Stream counterpart of the memory probe. For BMP, LB and TGA, success leaves the stream just past
// the header, and past the id text for TGA, where KxDecodeImageFile carries on. After a failure
// the position is unspecified, so the caller must seek before trying anything else.
KxImageKind KxParseImageFileHeader(FILE* pFile, int iSize, int* pWidth, int* pHeight, int* pBits,
                                   int* pColours)
{
    if (!pFile)
        return 0;
    const long iStart = std::ftell(pFile);
    uint8_t aHead[54];
    if (iStart < 0 || std::fread(aHead, 1, 2, pFile) != 2)
        return 0;
    Header h;
    KxImageKind kind = 0;
    if (aHead[0] == 0x42 && aHead[1] == 0x4D)
    {
        if (std::fread(aHead + 2, 1, 52, pFile) != 52)
            return 0;
        kind = ParseBmp(aHead, true, h);
    }
    else if ((aHead[0] == 0xFF && aHead[1] == 0xD8) || (aHead[0] == 0x44 && aHead[1] == 0x44))
        return kKxImageWhole;
    else if (aHead[0] == 0x4C && aHead[1] == 0x42)
    {
        if (std::fread(aHead + 2, 1, 14, pFile) != 14)
            return 0;
        kind = ParseLb(aHead, h);
    }
    else
    {
        uint8_t aFooter[26];
        // iSize counts from the stream's position at entry, so the picture may be an entry inside
        // a larger file. The final seek returns to its start, because the header is then read
        // again from the first byte.
        if (iSize < 26 || std::fseek(pFile, iStart + iSize - 26, SEEK_SET) != 0 ||
            std::fread(aFooter, 1, 26, pFile) != 26 || std::fseek(pFile, iStart, SEEK_SET) != 0)
            return 0;
        if (std::fread(aHead, 1, 18, pFile) != 18)
            return 0;
        // The id text is read only to move past it; its length byte allows 0 to 255 bytes.
        std::vector<uint8_t> id(aHead[0]);
        if (!id.empty() && std::fread(id.data(), 1, id.size(), pFile) != id.size())
            return 0;
        kind = ParseTga(aHead, h);
    }
    return Report(kind, h, pWidth, pHeight, pBits, pColours);
}

// pData must point at the palette or pixels, past the header, with iSize the bytes left from
// there. For whole images it is the start of the data, and iColours carries the byte count to
// copy.
int KxDecodeImageData(const unsigned char* pData, int iSize, KxImageKind kind, int iWidth, int iHeight,
                      int iBits, int iColours, unsigned char** ppPalette, unsigned char** ppPixels)
{
    (void)iBits;
    if (!pData || !ppPixels || iSize < 0)
        return 0;
    MemorySource s(pData, iSize);
    if (kind & (kKxImageBmp | kKxImageLb))
        return DecodeBmpOrLb(s, iWidth, iHeight, iColours, ppPalette, ppPixels);
    if (kind & kKxImageWhole)
    {
        if (iColours <= 0 || iColours > iSize)
        {
            Refuse("image size past the data", iColours, iSize);
            return 0;
        }
        *ppPixels = new unsigned char[static_cast<size_t>(iColours)];
        std::memcpy(*ppPixels, pData, static_cast<size_t>(iColours));
        return 1;
    }
    if (kind & kKxImageTga)
        return DecodeTga(s, kind, iWidth, iHeight, iColours, ppPalette, ppPixels);
    return 0;
}

int KxDecodeImageFile(FILE* pFile, KxImageKind kind, int iWidth, int iHeight, int iBits, int iColours,
                      unsigned char** ppPalette, unsigned char** ppPixels)
{
    (void)iBits;
    if (!pFile || !ppPixels)
        return 0;
    FileSource s(pFile);
    if (kind & (kKxImageBmp | kKxImageLb))
        return DecodeBmpOrLb(s, iWidth, iHeight, iColours, ppPalette, ppPixels);
    if (kind & kKxImageWhole)
    {
        // The probe read the first two bytes of the entry.
        if (iColours <= 0 || std::fseek(pFile, -2, SEEK_CUR) != 0 ||
            !s.Holds(static_cast<uint64_t>(iColours)))
        {
            Refuse("image size past the file", iColours, 0);
            return 0;
        }
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<size_t>(iColours)]);
        if (!s.Read(bytes.get(), static_cast<size_t>(iColours)))
            return 0;
        *ppPixels = bytes.release();
        return 1;
    }
    if (kind & kKxImageTga)
        return DecodeTga(s, kind, iWidth, iHeight, iColours, ppPalette, ppPixels);
    return 0;
}

int KxExtractAlphaMap(const unsigned char* pData, int iSize, int iWidth, int iHeight, int iColours,
                      unsigned char* pAlpha)
{
    if (!pData || iSize < 0)
        return 0;
    MemorySource s(pData, iSize);
    return AlphaMap(s, iWidth, iHeight, iColours, pAlpha, true);
}

// Expects the stream to stand at the palette, or at the pixels when iColours is 0. Unlike the
// memory form it does not zero pAlpha first, so a read that fails midway leaves the old contents.
int KxReadAlphaMapFile(FILE* pFile, int iWidth, int iHeight, int iColours, unsigned char* pAlpha)
{
    if (!pFile)
        return 0;
    FileSource s(pFile);
    return AlphaMap(s, iWidth, iHeight, iColours, pAlpha, false);
}

namespace
{
// Returns 0 on any failure and leaves closing the stream to KxLoadBitmapFile, so every early
// return is free to leave directly. Extension code 4 selects the 16-byte LBI header; all others
// are read as BMP.
uint32_t LoadBitmap(FILE* pFile, Kx2KGraphicDDK* pDDK, int* pWidth, int* pHeight, int bKeepVideo,
                    int iExtensionCode)
{
    int w = 0, h = 0, iBits = 0, iColours = 0;
    if (iExtensionCode == 4)
    {
        uint8_t aHead[16];
        if (std::fread(aHead, 1, 16, pFile) != 16)
            return 0;
        // The three letters match in either case, and the fourth byte must be zero.
        for (int i = 0; i < 3; ++i)
            if (std::toupper(aHead[i]) != "LBI"[i])
                return 0;
        if (aHead[3] != 0)
            return 0;
        w = static_cast<int32_t>(GUtGetLE32(aHead + 4));
        h = static_cast<int32_t>(GUtGetLE32(aHead + 8));
        iBits = GUtGetLE16(aHead + 12);
        iColours = 256;
    }
    else
    {
        uint8_t aHead[54];
        // The field at byte 30 is the compression type; only 0, uncompressed, is accepted.
        if (std::fread(aHead, 1, 54, pFile) != 54 || aHead[0] != 'B' || aHead[1] != 'M' ||
            GUtGetLE32(aHead + 30) != 0)
            return 0;
        w = static_cast<int32_t>(GUtGetLE32(aHead + 18));
        h = static_cast<int32_t>(GUtGetLE32(aHead + 22));
        iBits = GUtGetLE16(aHead + 28);
        if (iBits <= 8)
        {
            uint32_t u = GUtGetLE32(aHead + 46);
            if (u == 0)
                u = 1u << iBits;
            if (u > 256)
            {
                Refuse("BMP palette entries", static_cast<int>(std::min<uint32_t>(u, 0x7FFFFFFF)), 256);
                return 0;
            }
            iColours = static_cast<int>(u);
        }
    }
    if (iBits != 8 && iBits != 24)
        return 0;
    if (!SizeOk(w, h))
        return 0;
    FileSource s(pFile);
    const size_t uBytes = iBits == 8 ? 1 : 3;
    const size_t uPixelRow = static_cast<size_t>(w) * uBytes;
    // Stored rows are padded to a multiple of four bytes: a 24-bit row 5 pixels wide has 15 bytes
    // and occupies 16.
    const size_t uStoredRow = (uPixelRow + 3) & ~static_cast<size_t>(3);
    if (!s.Holds((iBits == 8 ? static_cast<uint64_t>(iColours) * 4 : 0) +
                 static_cast<uint64_t>(uStoredRow) * h))
    {
        Refuse("BMP pixel rows shorter than the size", w, h);
        return 0;
    }
    std::vector<uint8_t> palette;
    if (iBits == 8)
    {
        palette.resize(static_cast<size_t>(iColours) * 3);
        for (int i = 0; i < iColours; ++i)
        {
            uint8_t e[4];
            if (!s.Read(e, 4))
                return 0;
            // Entries are stored blue, green, red; the surface palette is built red first.
            palette[static_cast<size_t>(i) * 3] = e[2];
            palette[static_cast<size_t>(i) * 3 + 1] = e[1];
            palette[static_cast<size_t>(i) * 3 + 2] = e[0];
        }
    }
    std::vector<uint8_t> pixels(uPixelRow * static_cast<size_t>(h));
    std::vector<uint8_t> row(uStoredRow);
    for (int i = 0; i < h; ++i)
    {
        if (!s.Read(row.data(), uStoredRow))
            return 0;
        // The first stored row is the bottom one, so it goes to the last output row: with h = 3, i
        // = 0 lands in row 2. The padding is left behind in row.
        uint8_t* pOut = &pixels[static_cast<size_t>(h - 1 - i) * uPixelRow];
        if (iBits == 8)
            std::memcpy(pOut, row.data(), uPixelRow);
        else
            for (int x = 0; x < w; ++x)
            {
                pOut[x * 3] = row[static_cast<size_t>(x) * 3 + 2];
                pOut[x * 3 + 1] = row[static_cast<size_t>(x) * 3 + 1];
                pOut[x * 3 + 2] = row[static_cast<size_t>(x) * 3];
            }
    }
    uint32_t uImage = iBits == 8 ? Kx2KCreatePalettedImageSurface(pDDK, palette.data(), iColours,
                                                                  pixels.data(), w, h, bKeepVideo)
                                 : Kx2KCreateImageSurface(pDDK, pixels.data(), w, h, bKeepVideo);
    // Width and height are written only when a surface was created, so on failure the caller's
    // values stay.
    if (uImage)
    {
        Fill(pWidth, w);
        Fill(pHeight, h);
    }
    return uImage;
}
} // namespace

uint32_t KxLoadBitmapFile(Kx2KGraphicDDK* pDDK, const char* pPath, int* pWidth, int* pHeight, int bKeepVideo,
                          int iExtensionCode)
{
    if (!pPath)
        return 0;
    FILE* pFile = Pf::OpenStream(pPath, "rb");
    if (!pFile)
        return 0;
    // Everything that can fail after opening happens inside this call, so the one fclose below
    // covers every outcome.
    uint32_t uImage = LoadBitmap(pFile, pDDK, pWidth, pHeight, bKeepVideo, iExtensionCode);
    std::fclose(pFile);
    return uImage;
}
