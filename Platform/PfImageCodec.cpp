/*
 * Reads JPEG and DDS pictures into BGRA pixels, four bytes each with the top row first, and writes
 * such pixels as 24-bit BMP or PNG. The decoder picks its path from the first bytes of the data,
 * checks the declared size against common limits, and reports failure by false and a text. JPEG
 * goes through libjpeg, whose errors come back by longjmp, while DDS blocks and masks are unpacked
 * here by hand. A separate probe reads just type and size from the headers without decoding.
 */
#include "Platform/PfImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <zlib.h>

namespace Pf
{
namespace
{
uint32_t Le32(const uint8_t* p)
{
    // The top byte is cast before its shift: as a plain int, a value of 128 or more would run into
    // the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void PutLe32(std::vector<uint8_t>& v, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
void PutLe16(std::vector<uint8_t>& v, uint16_t u)
{
    v.push_back(static_cast<uint8_t>(u));
    v.push_back(static_cast<uint8_t>(u >> 8));
}

// Both a side limit and a total limit apply, and zero sides are refused. The product is taken in
// 64 bits so it can't wrap before the comparison.
bool SizeAllowed(uint32_t w, uint32_t h)
{
    return w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<uint64_t>(w) * h <= kMaxImagePixels;
}

// ---- JPEG ----

struct JpegError
{
    // Must stay the first member: libjpeg hands back a pointer to it, and the callbacks cast that
    // to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool bWarned = false;
    char aText[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit never returns to it. The message is formatted before the jump,
// while the failing state is still there to describe.
void JpegExit(j_common_ptr p)
{
    auto* e = reinterpret_cast<JpegError*>(p->err);
    (*p->err->format_message)(p, e->aText);
    std::longjmp(e->jump, 1);
}

void JpegMessage(j_common_ptr p, int iLevel)
{
    // Warnings mean corrupt or missing data; the picture is refused instead of padded.
    auto* e = reinterpret_cast<JpegError*>(p->err);
    // Negative levels are warnings, the rest trace output. The first warning's text is kept, as
    // later ones tend to follow from it.
    if (iLevel < 0 && !e->bWarned)
    {
        e->bWarned = true;
        (*p->err->format_message)(p, e->aText);
    }
}

// Kept out of the function that calls setjmp, so nothing there lives across the jump.
struct JpegJob
{
    jpeg_decompress_struct info;
    JpegError error;
    std::vector<uint8_t> row;
};

// Decodes one scanline at a time into image.bgra. libjpeg errors and the refusals after setup all
// arrive at the setjmp branch, which is the one place that cleans up after them.
bool DecodeJpeg(const uint8_t* pData, size_t uSize, DecodedImage& image, std::string& sError)
{
    if (uSize > 0x7FFFFFFF)
    {
        sError = "JPEG too large";
        return false;
    }
    auto job = std::make_unique<JpegJob>();
    jpeg_decompress_struct& info = job->info;
    // Fills in all the default handlers, so the two replacements must be assigned after it.
    info.err = jpeg_std_error(&job->error.mgr);
    job->error.mgr.error_exit = JpegExit;
    job->error.mgr.emit_message = JpegMessage;
    // Changed between setjmp and longjmp; without volatile its value after the jump would be
    // indeterminate. It tells the branch below whether there is a decompressor to destroy.
    volatile bool bCreated = false;
    // Set before jpeg_create_decompress, because that call can already fail through JpegExit.
    if (setjmp(job->error.jump))
    {
        sError = std::string("JPEG: ") + job->error.aText;
        if (bCreated)
            jpeg_destroy_decompress(&info);
        image.bgra.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    bCreated = true;
    // Progressive pictures keep every coefficient; a crafted size must not take all memory.
    info.mem->max_memory_to_use = 96L << 20;
    jpeg_mem_src(&info, pData, static_cast<unsigned long>(uSize));
    jpeg_read_header(&info, TRUE);
    if (!SizeAllowed(info.image_width, info.image_height))
    {
        // Put where JpegExit puts its texts, so the branch above reports it the same way.
        std::snprintf(job->error.aText, sizeof(job->error.aText), "picture size %ux%u refused",
                      info.image_width, info.image_height);
        std::longjmp(job->error.jump, 1);
    }
    // Grey stays at one component and is spread over three below. Anything else is asked for as
    // RGB; where libjpeg has no such conversion, as for CMYK, it raises an error and the picture
    // is refused.
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const uint32_t w = info.output_width, h = info.output_height;
    const int iComponents = info.output_components;
    if (!SizeAllowed(w, h) || (iComponents != 1 && iComponents != 3))
        std::longjmp(job->error.jump, 1);
    job->row.resize(static_cast<size_t>(w) * iComponents);
    image.uWidth = w;
    image.uHeight = h;
    image.bHasAlpha = false;
    image.bgra.clear();
    while (info.output_scanline < h)
    {
        JSAMPROW pRow = job->row.data();
        // A warning raised during this row ends the decoding at once, before the row is added.
        if (jpeg_read_scanlines(&info, &pRow, 1) != 1 || job->error.bWarned)
            std::longjmp(job->error.jump, 1);
        // Grown row by row: a truncated file stops before its promised size is ever allocated.
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint8_t* s = &job->row[static_cast<size_t>(x) * iComponents];
            uint8_t r = s[0], g = iComponents == 3 ? s[1] : s[0], b = iComponents == 3 ? s[2] : s[0];
            image.bgra.insert(image.bgra.end(), {b, g, r, 255});
        }
    }
    jpeg_finish_decompress(&info);
    // Looked at again after the finish call, which reads on to the end marker and can itself raise
    // a warning.
    bool bWarned = job->error.bWarned;
    jpeg_destroy_decompress(&info);
    if (bWarned)
    {
        sError = std::string("JPEG: ") + job->error.aText;
        image.bgra.clear();
        return false;
    }
    return true;
}

// ---- DDS ----

constexpr uint32_t kDdsHeader = 128; // magic and the 124-byte header
// Bits of the pixel format's flags field, read at offset 80 in DecodeDds.
constexpr uint32_t kDdpfAlphaPixels = 0x1;
constexpr uint32_t kDdpfFourCC = 0x4;
constexpr uint32_t kDdpfRgb = 0x40;

uint32_t FourCC(const char* p)
{
    // Read in the same byte order as the header field, so the two compare directly as numbers.
    return Le32(reinterpret_cast<const uint8_t*>(p));
}

void Colour565(uint16_t c, uint8_t& r, uint8_t& g, uint8_t& b)
{
    // Scales 5 or 6 bits to the full 0 to 255 range, rounding down: 31 becomes 255 and 16 becomes
    // 131.
    r = static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31);
    g = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
    b = static_cast<uint8_t>((c & 31) * 255 / 31);
}

// One 4 x 4 colour block into 16 BGRA texels; bOneBitAlpha for DXT1 (three-colour blocks have a
// transparent fourth colour).
void ColourBlock(const uint8_t* p, bool bOneBitAlpha, uint8_t aOut[16][4])
{
    uint16_t c0 = Le16(p), c1 = Le16(p + 2);
    uint8_t aC[4][4];
    Colour565(c0, aC[0][2], aC[0][1], aC[0][0]);
    Colour565(c1, aC[1][2], aC[1][1], aC[1][0]);
    aC[0][3] = aC[1][3] = 255;
    for (int k = 0; k < 3; ++k)
    {
        // The order of the two stored colours selects the mode. With channel values 255 and 0, the
        // four-colour case adds 170 and 85; the three-colour case adds 127 and a black that is
        // made transparent below. DXT3 and DXT5 use four colours whatever the order.
        if (c0 > c1 || !bOneBitAlpha)
        {
            aC[2][k] = static_cast<uint8_t>((2 * aC[0][k] + aC[1][k]) / 3);
            aC[3][k] = static_cast<uint8_t>((aC[0][k] + 2 * aC[1][k]) / 3);
        }
        else
        {
            aC[2][k] = static_cast<uint8_t>((aC[0][k] + aC[1][k]) / 2);
            aC[3][k] = 0;
        }
    }
    aC[2][3] = 255;
    aC[3][3] = (c0 > c1 || !bOneBitAlpha) ? 255 : 0;
    // Two bits per texel, with the first texel of the top row in the lowest bits.
    uint32_t bits = Le32(p + 4);
    for (int i = 0; i < 16; ++i)
        std::memcpy(aOut[i], aC[(bits >> (2 * i)) & 3], 4);
}

// Reads the top-level picture, either DXT1, DXT3 or DXT5 blocks or plain 16, 24 or 32-bit pixels.
// Data beyond that picture, such as smaller levels, is ignored.
bool DecodeDds(const uint8_t* pData, size_t uSize, DecodedImage& image, std::string& sError)
{
    if (uSize < kDdsHeader || std::memcmp(pData, "DDS ", 4) != 0 || Le32(pData + 4) != 124 ||
        Le32(pData + 76) != 32)
    {
        sError = "DDS header incomplete";
        return false;
    }
    const uint32_t h = Le32(pData + 12), w = Le32(pData + 16);
    if (!SizeAllowed(w, h))
    {
        sError = "DDS picture size refused";
        return false;
    }
    const uint32_t uFlags = Le32(pData + 80), uFourCC = Le32(pData + 84), uBits = Le32(pData + 88);
    const uint32_t aMask[4] = {Le32(pData + 92), Le32(pData + 96), Le32(pData + 100), Le32(pData + 104)};
    const uint8_t* pPixels = pData + kDdsHeader;
    const uint64_t uLeft = uSize - kDdsHeader;
    image.uWidth = w;
    image.uHeight = h;
    if (uFlags & kDdpfFourCC)
    {
        int iKind = uFourCC == FourCC("DXT1")   ? 1
                    : uFourCC == FourCC("DXT3") ? 3
                    : uFourCC == FourCC("DXT5") ? 5
                                                : 0;
        if (!iKind)
        {
            sError = "DDS compression not supported";
            return false;
        }
        const uint64_t uBlockBytes = iKind == 1 ? 8 : 16;
        // Partial blocks count as whole ones: a width of 5 takes 2 blocks.
        const uint64_t uBlocksX = (w + 3) / 4, uBlocksY = (h + 3) / 4;
        // The one bounds check for all the block reads below, so it must come before them and use
        // the same block counts.
        if (uBlocksX * uBlocksY * uBlockBytes > uLeft)
        {
            sError = "DDS data shorter than its size";
            return false;
        }
        // DXT3 and DXT5 always report alpha. DXT1 starts without and gains it when a decoded texel
        // turns out transparent.
        image.bHasAlpha = iKind != 1;
        image.bgra.assign(static_cast<size_t>(w) * h * 4, 0);
        for (uint64_t by = 0; by < uBlocksY; ++by)
            for (uint64_t bx = 0; bx < uBlocksX; ++bx)
            {
                const uint8_t* b = pPixels + (by * uBlocksX + bx) * uBlockBytes;
                uint8_t aTexels[16][4];
                // DXT3 and DXT5 blocks hold 8 bytes of alpha first and then the colour part, hence
                // b + 8.
                ColourBlock(iKind == 1 ? b : b + 8, iKind == 1, aTexels);
                if (iKind == 1)
                    for (auto& t : aTexels)
                        image.bHasAlpha = image.bHasAlpha || t[3] == 0;
                if (iKind == 3)
                    for (int i = 0; i < 16; ++i)
                        aTexels[i][3] = static_cast<uint8_t>(((b[i / 2] >> (4 * (i & 1))) & 15) * 17);
                if (iKind == 5)
                {
                    uint8_t a0 = b[0], a1 = b[1], aA[8] = {a0, a1};
                    // Fills the six remaining alpha values. With a0 = 70 and a1 = 0 they run 60,
                    // 50, 40, 30, 20, 10. With a0 = 0 and a1 = 50 there are four steps, 10 to 40,
                    // and the last two entries are fixed at 0 and 255.
                    for (int k = 2; k < 8; ++k)
                        aA[k] = a0 > a1 ? static_cast<uint8_t>(((8 - k) * a0 + (k - 1) * a1) / 7)
                                : k < 6 ? static_cast<uint8_t>(((6 - k) * a0 + (k - 1) * a1) / 5)
                                        : (k == 6 ? 0 : 255);
                    // The 16 three-bit indices span byte borders, so the 48 bits are gathered into
                    // one number first.
                    uint64_t bits = 0;
                    for (int k = 0; k < 6; ++k)
                        bits |= static_cast<uint64_t>(b[2 + k]) << (8 * k);
                    for (int i = 0; i < 16; ++i)
                        aTexels[i][3] = aA[(bits >> (3 * i)) & 7];
                }
                for (int i = 0; i < 16; ++i)
                {
                    uint64_t x = bx * 4 + (i & 3), y = by * 4 + i / 4;
                    // Blocks on the right and bottom edge may reach past the picture; those texels
                    // are dropped.
                    if (x < w && y < h)
                        std::memcpy(&image.bgra[(y * w + x) * 4], aTexels[i], 4);
                }
            }
        return true;
    }
    if (!(uFlags & kDdpfRgb) || (uBits != 16 && uBits != 24 && uBits != 32))
    {
        sError = "DDS pixel format not supported";
        return false;
    }
    // Rows are taken as packed, with no padding between them; the header's pitch field isn't used.
    const uint64_t uBytes = uBits / 8, uPitch = static_cast<uint64_t>(w) * uBytes;
    if (uPitch * h > uLeft)
    {
        sError = "DDS data shorter than its size";
        return false;
    }
    // Needs both the flag and a non-zero mask; otherwise every pixel gets alpha 255.
    const bool bAlpha = (uFlags & kDdpfAlphaPixels) && aMask[3];
    image.bHasAlpha = bAlpha;
    image.bgra.assign(static_cast<size_t>(w) * h * 4, 0);
    // Cuts one channel out by its mask and scales it to 0 to 255. Mask 0x7C00 gives shift 10 and
    // maximum 31, so a pixel value of 0x4000 yields 16 and then 131. The early return for a zero
    // mask also keeps the shift loop from running forever.
    auto channel = [](uint32_t v, uint32_t mask) -> uint8_t
    {
        if (!mask)
            return 0;
        int iShift = 0;
        while (!((mask >> iShift) & 1))
            ++iShift;
        uint64_t uMax = mask >> iShift;
        return static_cast<uint8_t>(((v & mask) >> iShift) * 255 / uMax);
    };
    for (uint64_t y = 0; y < h; ++y)
        for (uint64_t x = 0; x < w; ++x)
        {
            const uint8_t* s = pPixels + y * uPitch + x * uBytes;
            uint32_t v = 0;
            for (uint64_t k = 0; k < uBytes; ++k)
                v |= static_cast<uint32_t>(s[k]) << (8 * k);
            uint8_t* d = &image.bgra[(y * w + x) * 4];
            // The masks are stored red, green, blue, alpha, while the output is blue first, hence
            // indices 2, 1, 0.
            d[0] = channel(v, aMask[2]);
            d[1] = channel(v, aMask[1]);
            d[2] = channel(v, aMask[0]);
            d[3] = bAlpha ? channel(v, aMask[3]) : 255;
        }
    return true;
}

// The size fields of a JPEG's first frame header.
bool JpegSize(const uint8_t* p, size_t n, uint32_t& w, uint32_t& h)
{
    // Starts behind the two-byte start marker, which ProbeImageFile has already matched.
    size_t i = 2;
    while (i + 4 <= n)
    {
        if (p[i] != 0xFF)
            return false;
        uint8_t m = p[i + 1];
        // Repeated 0xFF bytes before a marker are allowed filling; step over one at a time.
        if (m == 0xFF)
        {
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so just their two bytes are skipped.
        if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01)
        {
            i += 2;
            continue;
        }
        uint32_t uLength = static_cast<uint32_t>(p[i + 2]) << 8 | p[i + 3];
        if (uLength < 2)
            return false;
        // The range C0 to CF holds the frame headers, except C4 (Huffman tables), C8 (reserved)
        // and CC (arithmetic coding settings).
        bool bFrame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (bFrame)
        {
            if (i + 9 > n)
                return false;
            h = static_cast<uint32_t>(p[i + 5]) << 8 | p[i + 6];
            w = static_cast<uint32_t>(p[i + 7]) << 8 | p[i + 8];
            return true;
        }
        // The length counts its own two bytes but not the marker: FF E0 00 10 moves on by 18. As
        // lengths under 2 are refused, the walk always advances.
        i += 2 + uLength;
    }
    return false;
}
} // namespace

// Reports the declared size without applying the size limits, so true doesn't promise that
// DecodeImageFile will accept the data. On false the type is Unknown and the sizes are left
// unwritten.
bool ProbeImageFile(const uint8_t* pData, size_t uSize, ImageFileType& type, uint32_t& uWidth,
                    uint32_t& uHeight)
{
    type = ImageFileType::Unknown;
    if (!pData || uSize < 2)
        return false;
    if (pData[0] == 0xFF && pData[1] == 0xD8)
    {
        if (!JpegSize(pData, uSize, uWidth, uHeight))
            return false;
        type = ImageFileType::Jpeg;
        return true;
    }
    if (uSize >= kDdsHeader && std::memcmp(pData, "DDS ", 4) == 0)
    {
        uHeight = Le32(pData + 12);
        uWidth = Le32(pData + 16);
        type = ImageFileType::Dds;
        return true;
    }
    return false;
}

// On false bgra is empty and sError is set, but the width and height may already be filled in, so
// callers must go by the return value.
bool DecodeImageFile(const uint8_t* pData, size_t uSize, DecodedImage& image, std::string& sError)
{
    image = DecodedImage();
    if (!pData || uSize < 4)
    {
        sError = "image file too short";
        return false;
    }
    if (pData[0] == 0xFF && pData[1] == 0xD8)
        return DecodeJpeg(pData, uSize, image, sError);
    if (std::memcmp(pData, "DDS ", 4) == 0)
        return DecodeDds(pData, uSize, image, sError);
    sError = "image file type not known";
    return false;
}

// Expects bgra to hold width * height * 4 bytes. Alpha is dropped, and blue, green, red is already
// the order BMP stores.
std::vector<uint8_t> EncodeBmp24(const DecodedImage& image)
{
    const uint32_t w = image.uWidth, h = image.uHeight;
    // BMP rows end on a multiple of four bytes: a width of 5 has 15 bytes of colour and a pitch of
    // 16.
    const uint32_t uPitch = (w * 3 + 3) & ~3u;
    const uint32_t uData = uPitch * h;
    std::vector<uint8_t> v;
    v.reserve(54 + uData);
    v.push_back('B');
    v.push_back('M');
    PutLe32(v, 54 + uData);
    PutLe32(v, 0);
    // Pixels begin after the 14-byte file header and the 40-byte info header.
    PutLe32(v, 54);
    PutLe32(v, 40);
    PutLe32(v, w);
    PutLe32(v, h);
    PutLe16(v, 1);
    PutLe16(v, 24);
    PutLe32(v, 0);
    PutLe32(v, uData);
    PutLe32(v, 2835); // 72 dpi
    PutLe32(v, 2835);
    PutLe32(v, 0);
    PutLe32(v, 0);
    // A positive height in the header means bottom row first, so the rows are written in reverse.
    for (uint32_t y = h; y-- > 0;)
    {
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint8_t* s = &image.bgra[(static_cast<size_t>(y) * w + x) * 4];
            v.insert(v.end(), {s[0], s[1], s[2]});
        }
        for (uint32_t k = w * 3; k < uPitch; ++k)
            v.push_back(0);
    }
    return v;
}

namespace
{
// PNG stores its numbers high byte first, unlike the two formats above.
void PutBe32(std::vector<uint8_t>& v, uint32_t u)
{
    for (int i = 3; i >= 0; --i)
        v.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
void PutChunk(std::vector<uint8_t>& v, const char* pType, const std::vector<uint8_t>& data)
{
    PutBe32(v, static_cast<uint32_t>(data.size()));
    // Marks where the type begins: the checksum covers type and data but not the length, and the
    // length counts the data alone.
    const size_t uStart = v.size();
    v.insert(v.end(), pType, pType + 4);
    v.insert(v.end(), data.begin(), data.end());
    uLong uCrc = crc32(0L, Z_NULL, 0);
    uCrc = crc32(uCrc, v.data() + uStart, static_cast<uInt>(v.size() - uStart));
    PutBe32(v, static_cast<uint32_t>(uCrc));
}
} // namespace

// Gives an empty vector when the size is refused, the pixels are too few or compression fails.
std::vector<uint8_t> EncodePng24(const DecodedImage& image)
{
    const uint32_t w = image.uWidth, h = image.uHeight;
    if (!SizeAllowed(w, h) || image.bgra.size() < static_cast<size_t>(w) * h * 4)
        return {};
    // Each row: filter type 0, then red, green, blue.
    std::vector<uint8_t> raw;
    raw.reserve((static_cast<size_t>(w) * 3 + 1) * h);
    for (uint32_t y = 0; y < h; ++y)
    {
        raw.push_back(0);
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint8_t* s = &image.bgra[(static_cast<size_t>(y) * w + x) * 4];
            raw.insert(raw.end(), {s[2], s[1], s[0]});
        }
    }
    // The worst-case size goes in as the buffer's capacity, and compress2 replaces it with the
    // number of bytes written, to which the buffer is then cut.
    uLongf uPacked = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(uPacked);
    if (compress2(packed.data(), &uPacked, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    packed.resize(uPacked);
    std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, w);
    PutBe32(header, h);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter choice, no interlace
    PutChunk(v, "IHDR", header);
    PutChunk(v, "IDAT", packed);
    PutChunk(v, "IEND", {});
    return v;
}
} // namespace Pf
