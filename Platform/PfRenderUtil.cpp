/*
 * Moves pictures between surfaces, 32-bit texel arrays and image files, changing pixel format,
 * scaling and applying a colour key on the way. The common form between the steps is 0xAARRGGBB: a
 * source is unpacked or decoded into it, keyed, scaled when the sizes differ, then packed into the
 * destination's format row by row. The file loaders decode first and then join the path for arrays
 * in memory. Mip levels are built from the top down, each read back from the level above, so a
 * level must be complete before the next. Apart from the surfaces, the only state kept between
 * calls is one scratch buffer per thread.
 */
#include "Platform/PfRenderUtil.h"

#include "Platform/PfFile.h"
#include "Platform/PfImageCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace Pf
{
namespace
{
// Widens an n-bit channel to 8 bits by repeating its top bits.
uint32_t Widen(uint32_t v, int iBits)
{
    if (iBits <= 0)
        return 255;
    if (iBits >= 8)
        return v & 0xFF;
    // With 5 bits, 22 (10110) becomes 176 (10110000), and the single pass ORs in 176 >> 5 = 5,
    // giving 181. Narrow channels need more passes: 3 bits of 5 go 160, 180, 182. Full scale ends
    // at 255 and zero stays 0, which a plain shift would not give for full scale.
    uint32_t u = v << (8 - iBits);
    for (int k = iBits; k < 8; k += iBits)
        u |= u >> k;
    return u & 0xFF;
}

// How one texel is packed, read as a little-endian number of iBytes bytes. The arrays are indexed
// alpha, red, green, blue, and a width of 0 bits marks a channel the format does not store; its
// shift is then unused.
struct Layout
{
    int iBytes;
    int aShift[4]; // a, r, g, b
    int aBits[4];
};

// Doubles as the test for formats this code can convert: depth, index and unknown formats give
// false and leave l as it was. A format added here works in the row converters through their
// default branch.
bool LayoutOf(RenderFormat f, Layout& l)
{
    switch (f)
    {
    case kFmtR8G8B8:
        l = {3, {0, 16, 8, 0}, {0, 8, 8, 8}};
        return true;
    case kFmtA8R8G8B8:
        l = {4, {24, 16, 8, 0}, {8, 8, 8, 8}};
        return true;
    case kFmtX8R8G8B8:
        l = {4, {24, 16, 8, 0}, {0, 8, 8, 8}};
        return true;
    case kFmtA8B8G8R8:
        l = {4, {24, 0, 8, 16}, {8, 8, 8, 8}};
        return true;
    case kFmtX8B8G8R8:
        l = {4, {24, 0, 8, 16}, {0, 8, 8, 8}};
        return true;
    case kFmtR5G6B5:
        l = {2, {0, 11, 5, 0}, {0, 5, 6, 5}};
        return true;
    case kFmtX1R5G5B5:
        l = {2, {15, 10, 5, 0}, {0, 5, 5, 5}};
        return true;
    case kFmtA1R5G5B5:
        l = {2, {15, 10, 5, 0}, {1, 5, 5, 5}};
        return true;
    case kFmtA4R4G4B4:
        l = {2, {12, 8, 4, 0}, {4, 4, 4, 4}};
        return true;
    case kFmtX4R4G4B4:
        l = {2, {12, 8, 4, 0}, {0, 4, 4, 4}};
        return true;
    case kFmtA8R3G3B2:
        l = {2, {8, 5, 2, 0}, {8, 3, 3, 2}};
        return true;
    default:
        return false;
    }
}

// Blends the four texels around (fx, fy), where whole numbers are texel centres. Both sizes must
// be at least 1, since w - 1 and h - 1 would wrap at zero.
uint32_t Bilinear(const uint32_t* src, uint32_t w, uint32_t h, double fx, double fy)
{
    // Positions beyond the outer centres are pulled back to the edge, so the border texel is
    // repeated and nothing outside the picture is read.
    fx = std::clamp(fx, 0.0, static_cast<double>(w - 1));
    fy = std::clamp(fy, 0.0, static_cast<double>(h - 1));
    uint32_t x0 = static_cast<uint32_t>(fx), y0 = static_cast<uint32_t>(fy);
    // On the last column or row the second neighbour is the same texel, which keeps the index in
    // range.
    uint32_t x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    double tx = fx - x0, ty = fy - y0;
    uint32_t c[4] = {src[y0 * w + x0], src[y0 * w + x1], src[y1 * w + x0], src[y1 * w + x1]};
    uint32_t out = 0;
    // Each byte, alpha included, is blended by itself. The weights add up to 1, so the rounded
    // result stays within 0 to 255 and cannot spill into the next channel.
    for (int k = 0; k < 32; k += 8)
    {
        double a = ((c[0] >> k) & 0xFF) * (1 - tx) + ((c[1] >> k) & 0xFF) * tx;
        double b = ((c[2] >> k) & 0xFF) * (1 - tx) + ((c[3] >> k) & 0xFF) * tx;
        out |= static_cast<uint32_t>(std::lround(a * (1 - ty) + b * ty)) << k;
    }
    return out;
}

// Settles which rectangle to use and fills desc on the way; a null pRect means the whole surface.
// Empty, inverted or overhanging rectangles are refused rather than clipped, so callers may
// subtract the edges and get sizes of at least 1.
bool WholeRect(RenderSurface* p, const RenderRect* pRect, RenderRect& out, SurfaceDesc& desc)
{
    if (!p || !RenderSucceeded(p->GetDesc(desc)))
        return false;
    out = pRect ? *pRect
                : RenderRect{0, 0, static_cast<int32_t>(desc.uWidth), static_cast<int32_t>(desc.uHeight)};
    // The left and top edges are checked first: with left >= 0 and left < right, right is positive
    // and its cast to unsigned keeps its value.
    return out.left >= 0 && out.top >= 0 && out.left < out.right && out.top < out.bottom &&
           static_cast<uint32_t>(out.right) <= desc.uWidth &&
           static_cast<uint32_t>(out.bottom) <= desc.uHeight;
}

// Texels of a whole picture, 0xAARRGGBB, rows of its width. Left uninitialised, as every texel is written
// before it is read; pictures up to kKept texels reuse one buffer per thread, so that the pages of a UI
// (hundreds, converted one after another) neither clear nor fault in fresh memory each time.
class Texels
{
  public:
    explicit Texels(size_t n)
    {
        constexpr size_t kKept = size_t{1} << 20;
        thread_local std::unique_ptr<uint32_t[]> t_Kept;
        thread_local bool t_bInUse = false;
        // A second object alive on the same thread finds the flag set and takes its own
        // allocation, so two pictures held at once never share texels.
        if (n <= kKept && !t_bInUse)
        {
            // The buffer is made at full size on first use, so any later request up to kKept fits
            // without growing it.
            if (!t_Kept)
                t_Kept = std::make_unique_for_overwrite<uint32_t[]>(kKept);
            m_p = t_Kept.get();
            m_pInUse = &t_bInUse;
            t_bInUse = true;
        }
        else
        {
            m_Own = std::make_unique_for_overwrite<uint32_t[]>(n);
            m_p = m_Own.get();
        }
    }
    ~Texels()
    {
        // Set only when the kept buffer was taken, so an object with its own allocation does not
        // free the buffer for reuse while another still holds it.
        if (m_pInUse)
            *m_pInUse = false;
    }
    // A copy would point at the same texels, and the first one destroyed would release them under
    // the other.
    Texels(const Texels&) = delete;
    Texels& operator=(const Texels&) = delete;
    uint32_t* Data() const { return m_p; }

  private:
    uint32_t* m_p = nullptr;
    std::unique_ptr<uint32_t[]> m_Own;
    bool* m_pInUse = nullptr;
};

// Turns texels of exactly the key (when non-zero) into transparent black.
void Key(uint32_t* p, size_t n, uint32_t uColorKey)
{
    if (uColorKey)
        for (size_t i = 0; i < n; ++i)
            p[i] = p[i] == uColorKey ? 0 : p[i];
}

// Writes a w x h block of 0xAARRGGBB texels into the destination rectangle, scaling as the filter says.
RenderResult WriteScaled(RenderSurface* pDst, const RenderRect* pDstRect, const uint32_t* src, uint32_t w,
                         uint32_t h, uint32_t uFilter)
{
    RenderRect dr;
    SurfaceDesc dd;
    Layout l;
    // Everything that can be refused is tested before the lock, so no error return leaves the
    // surface locked. The layout itself is not used here; the call only proves that the row writer
    // will accept the format.
    if (!WholeRect(pDst, pDstRect, dr, dd) || !LayoutOf(dd.format, l) || w == 0 || h == 0)
        return kRenderInvalidCall;
    const uint32_t dw = static_cast<uint32_t>(dr.right - dr.left),
                   dh = static_cast<uint32_t>(dr.bottom - dr.top);
    LockedRect locked;
    RenderResult r = pDst->LockRect(locked, &dr, 0);
    if (!RenderSucceeded(r))
        return r;
    // The low byte selects the method and higher bits are ignored. The unset value has to be
    // caught first, as its low byte would be 0xFF.
    const uint32_t uKind = uFilter == kRenderDefault ? kFilterLinear : (uFilter & 0xFF);
    // At equal sizes the filter has no say and the rows are packed straight from src.
    if (w == dw && h == dh)
    {
        for (uint32_t y = 0; y < dh; ++y)
            WriteTexelRow(dd.format,
                          static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch,
                          &src[static_cast<size_t>(y) * w], dw);
        return pDst->UnlockRect();
    }
    std::vector<uint32_t> row(dw);
    for (uint32_t y = 0; y < dh; ++y)
    {
        // The lock was taken on dr, so pBits is its top left texel and y counts from the
        // rectangle's top, not the surface's.
        auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
        for (uint32_t x = 0; x < dw; ++x)
        {
            // Without a filter nothing is scaled: the block lies at the top left, is cut off where
            // it is larger, and leaves transparent black where it is smaller. Point takes the
            // texel at x * w / dw, so shrinking 4 to 2 picks columns 0 and 2. Any other kind, box
            // included, is bilinear. There the halves line up texel centres: widening 2 to 4,
            // column 1 samples at 1.5 * 2 / 4 - 0.5 = 0.25.
            if (uKind == kFilterNone)
                row[x] = x < w && y < h ? src[static_cast<size_t>(y) * w + x] : 0;
            else if (uKind == kFilterPoint)
                row[x] = src[static_cast<size_t>(y * h / dh) * w + x * w / dw];
            else
                row[x] = Bilinear(src, w, h, (x + 0.5) * w / dw - 0.5, (y + 0.5) * h / dh - 0.5);
        }
        WriteTexelRow(dd.format, pRow, row.data(), dw);
    }
    return pDst->UnlockRect();
}

// Reads the source rectangle as 0xAARRGGBB texels into out (made to its size), keyed as it goes.
bool ReadSurface(RenderSurface* pSrc, const RenderRect* pSrcRect, std::optional<Texels>& out, uint32_t& w,
                 uint32_t& h, RenderResult& r, uint32_t uColorKey = 0)
{
    RenderRect sr;
    SurfaceDesc sd;
    Layout l;
    // Stands for the refusals below that have no result of their own; a failing lock or unlock
    // replaces it.
    r = kRenderInvalidCall;
    if (!WholeRect(pSrc, pSrcRect, sr, sd) || !LayoutOf(sd.format, l))
        return false;
    w = static_cast<uint32_t>(sr.right - sr.left);
    h = static_cast<uint32_t>(sr.bottom - sr.top);
    LockedRect locked;
    r = pSrc->LockRect(locked, &sr, kLockReadOnly);
    if (!RenderSucceeded(r))
        return false;
    out.emplace(static_cast<size_t>(w) * h);
    for (uint32_t y = 0; y < h; ++y)
    {
        const auto* pRow = static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
        uint32_t* pOut = out->Data() + static_cast<size_t>(y) * w;
        ReadTexelRow(sd.format, pRow, pOut, w);
        // Keying comes after the conversion, so the key is always compared as 0xAARRGGBB, whatever
        // the surface's format.
        Key(pOut, w, uColorKey);
    }
    r = pSrc->UnlockRect();
    return RenderSucceeded(r);
}
} // namespace

namespace
{
// Unpacks one texel by its layout; a channel that is not stored reads as 255, so such formats come
// out opaque. R5G6B5 bytes 00 F8 make 0xF800, whose red field is 31, giving 0xFFFF0000.
uint32_t ReadWith(const Layout& l, const uint8_t* p)
{
    uint32_t v = 0;
    for (int k = 0; k < l.iBytes; ++k)
        v |= static_cast<uint32_t>(p[k]) << (8 * k);
    uint32_t c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = l.aBits[i] ? Widen((v >> l.aShift[i]) & ((1u << l.aBits[i]) - 1), l.aBits[i]) : 255;
    return c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3];
}

// Packs by keeping the top bits of each channel, without rounding or dithering. Red 183 in 5 bits
// is stored as 183 >> 3 = 22 and reads back as 181. Only four-byte layouts get their spare byte
// filled with ones; the spare bits of X1R5G5B5 and X4R4G4B4 stay 0.
void WriteWith(const Layout& l, uint8_t* p, uint32_t uArgb)
{
    const uint32_t c[4] = {uArgb >> 24, (uArgb >> 16) & 0xFF, (uArgb >> 8) & 0xFF, uArgb & 0xFF};
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        if (l.aBits[i])
            v |= (c[i] >> (8 - l.aBits[i])) << l.aShift[i];
    // Unused bits of X formats are written as 1, as the cards do.
    if (!l.aBits[0] && l.iBytes == 4)
        v |= 0xFFu << 24;
    for (int k = 0; k < l.iBytes; ++k)
        p[k] = static_cast<uint8_t>(v >> (8 * k));
}

// Exchanges the lowest and third bytes and keeps alpha and green: 0x11223344 becomes 0x11443322.
// It is its own inverse, so reading and writing share it.
uint32_t SwapRedBlue(uint32_t c)
{
    return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}
} // namespace

// Converts a single texel; p must have as many readable bytes as the format's texel. On false
// uArgb is untouched.
bool ReadTexel(RenderFormat format, const uint8_t* p, uint32_t& uArgb)
{
    Layout l;
    if (!LayoutOf(format, l) || !p)
        return false;
    uArgb = ReadWith(l, p);
    return true;
}

bool WriteTexel(RenderFormat format, uint8_t* p, uint32_t uArgb)
{
    Layout l;
    if (!LayoutOf(format, l) || !p)
        return false;
    WriteWith(l, p, uArgb);
    return true;
}

// Pictures are converted a row at a time on every upload and copy; the 32-bit formats, by far the most
// common, are whole-word copies (texels are stored little-endian, as on the cards).
static_assert(std::endian::native == std::endian::little);

// Unpacks uCount texels; the rows must not overlap. Null pointers are accepted only for an empty
// row. The copies go through memcpy, so p needs no alignment.
bool ReadTexelRow(RenderFormat format, const uint8_t* p, uint32_t* pArgb, uint32_t uCount)
{
    Layout l;
    if (!LayoutOf(format, l) || (uCount && (!p || !pArgb)))
        return false;
    switch (format)
    {
    case kFmtA8R8G8B8:
        std::memcpy(pArgb, p, static_cast<size_t>(uCount) * 4);
        return true;
    case kFmtX8R8G8B8:
        std::memcpy(pArgb, p, static_cast<size_t>(uCount) * 4);
        // The unused byte may hold anything in the surface. Forcing it to 0xFF makes the texel
        // opaque and lets a colour key match it.
        for (uint32_t i = 0; i < uCount; ++i)
            pArgb[i] |= 0xFF000000u;
        return true;
    case kFmtA8B8G8R8:
    case kFmtX8B8G8R8:
        std::memcpy(pArgb, p, static_cast<size_t>(uCount) * 4);
        for (uint32_t i = 0; i < uCount; ++i)
            pArgb[i] = SwapRedBlue(pArgb[i]) | (format == kFmtX8B8G8R8 ? 0xFF000000u : 0u);
        return true;
    default:
        for (uint32_t i = 0; i < uCount; ++i)
            pArgb[i] = ReadWith(l, p + static_cast<size_t>(i) * l.iBytes);
        return true;
    }
}

// The counterpart of ReadTexelRow, with the same conditions. The special cases must store the same
// bytes as WriteWith, since WriteTexel goes through that one for every format.
bool WriteTexelRow(RenderFormat format, uint8_t* p, const uint32_t* pArgb, uint32_t uCount)
{
    Layout l;
    if (!LayoutOf(format, l) || (uCount && (!p || !pArgb)))
        return false;
    switch (format)
    {
    case kFmtA8R8G8B8:
        std::memcpy(p, pArgb, static_cast<size_t>(uCount) * 4);
        return true;
    case kFmtX8R8G8B8:
    case kFmtA8B8G8R8:
    case kFmtX8B8G8R8:
        for (uint32_t i = 0; i < uCount; ++i)
        {
            uint32_t c = format == kFmtX8R8G8B8 ? pArgb[i] : SwapRedBlue(pArgb[i]);
            // Formats without alpha get 0xFF in the spare byte, whatever alpha the texel had; only
            // A8B8G8R8 keeps its own here.
            if (format != kFmtA8B8G8R8)
                c |= 0xFF000000u;
            std::memcpy(p + static_cast<size_t>(i) * 4, &c, 4);
        }
        return true;
    default:
        for (uint32_t i = 0; i < uCount; ++i)
            WriteWith(l, p + static_cast<size_t>(i) * l.iBytes, pArgb[i]);
        return true;
    }
}

// The source is copied out and unlocked before the destination is locked, so both may be the same
// surface, even with overlapping rectangles.
RenderResult LoadSurfaceFromSurface(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                    RenderSurface* pSource, const RenderRect* pSourceRect, uint32_t uFilter,
                                    uint32_t uColorKey)
{
    std::optional<Texels> texels;
    uint32_t w = 0, h = 0;
    RenderResult r;
    if (!ReadSurface(pSource, pSourceRect, texels, w, h, r, uColorKey))
        return r;
    return WriteScaled(pDestination, pDestinationRect, texels->Data(), w, h, uFilter);
}

// uPitch is in bytes and may include padding after each row. The key is applied before any
// scaling, because blended edge texels would no longer equal it.
RenderResult LoadSurfaceFromArgb(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                 const uint32_t* pArgb, uint32_t uWidth, uint32_t uHeight, uint32_t uPitch,
                                 uint32_t uFilter, uint32_t uColorKey)
{
    if (!pArgb || uWidth == 0 || uHeight == 0 || uPitch < uWidth * 4)
        return kRenderInvalidCall;
    // Unscaled, the rows go straight to the destination (through one row when keyed or not aligned).
    RenderRect dr;
    SurfaceDesc dd;
    Layout l;
    // An unusable destination also fails this test and falls through to WriteScaled, which reports
    // kRenderInvalidCall.
    if (WholeRect(pDestination, pDestinationRect, dr, dd) && LayoutOf(dd.format, l) &&
        static_cast<uint32_t>(dr.right - dr.left) == uWidth &&
        static_cast<uint32_t>(dr.bottom - dr.top) == uHeight)
    {
        LockedRect locked;
        RenderResult r = pDestination->LockRect(locked, &dr, 0);
        if (!RenderSucceeded(r))
            return r;
        // Keying must not alter the caller's const texels, and a pitch such as 4 * w + 2 puts
        // every second row off a 4-byte boundary, where it cannot be read as uint32_t.
        const bool bCopy = uColorKey || uPitch % 4 != 0;
        std::vector<uint32_t> row(bCopy ? uWidth : 0);
        for (uint32_t y = 0; y < uHeight; ++y)
        {
            const auto* pFrom = reinterpret_cast<const uint8_t*>(pArgb) + static_cast<size_t>(y) * uPitch;
            const uint32_t* pRow = reinterpret_cast<const uint32_t*>(pFrom);
            if (bCopy)
            {
                std::memcpy(row.data(), pFrom, uWidth * 4u);
                Key(row.data(), uWidth, uColorKey);
                pRow = row.data();
            }
            WriteTexelRow(dd.format,
                          static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch, pRow,
                          uWidth);
        }
        return pDestination->UnlockRect();
    }
    // WriteScaled expects rows exactly uWidth texels apart, so the padding is dropped here.
    Texels texels(static_cast<size_t>(uWidth) * uHeight);
    for (uint32_t y = 0; y < uHeight; ++y)
    {
        uint32_t* pRow = texels.Data() + static_cast<size_t>(y) * uWidth;
        std::memcpy(pRow, reinterpret_cast<const uint8_t*>(pArgb) + static_cast<size_t>(y) * uPitch,
                    uWidth * 4u);
        Key(pRow, uWidth, uColorKey);
    }
    return WriteScaled(pDestination, pDestinationRect, texels.Data(), uWidth, uHeight, uFilter);
}

// Fills the levels below uSourceLevel and leaves that one unchanged. With no level below it, the
// call succeeds without doing anything. After a failure the levels already written stay.
RenderResult FilterTexture(RenderTexture* pTexture, uint32_t uSourceLevel, uint32_t uFilter)
{
    (void)uFilter; // every filter is the box filter here
    if (!pTexture)
        return kRenderInvalidCall;
    if (uSourceLevel == kRenderDefault)
        uSourceLevel = 0;
    const uint32_t uLevels = pTexture->GetLevelCount();
    if (uSourceLevel >= uLevels)
        return kRenderInvalidCall;
    for (uint32_t i = uSourceLevel + 1; i < uLevels; ++i)
    {
        RenderSurface* pUpper = nullptr;
        RenderSurface* pLower = nullptr;
        RenderResult r = pTexture->GetSurfaceLevel(i - 1, &pUpper);
        if (!RenderSucceeded(r))
            return r;
        std::optional<Texels> texels;
        uint32_t w = 0, h = 0;
        bool bRead = ReadSurface(pUpper, nullptr, texels, w, h, r);
        // The texels are held in a copy by now, so the reference goes back before the result is
        // tested and no return path leaks it.
        pUpper->Release();
        if (!bRead)
            return r;
        const uint32_t* up = texels->Data();
        SurfaceDesc d;
        pTexture->GetLevelDesc(i, d);
        // The upper level's texels are still needed while this one is filled, so two blocks are
        // alive together.
        Texels lower(static_cast<size_t>(d.uWidth) * d.uHeight);
        uint32_t* down = lower.Data();
        for (uint32_t y = 0; y < d.uHeight; ++y)
            for (uint32_t x = 0; x < d.uWidth; ++x)
            {
                // Each texel averages a 2 x 2 block. Where the upper level is only 1 wide or high,
                // both indices clamp to 0 and the average is taken along the other direction
                // alone.
                uint32_t sx0 = std::min(2 * x, w - 1), sx1 = std::min(2 * x + 1, w - 1);
                uint32_t sy0 = std::min(2 * y, h - 1), sy1 = std::min(2 * y + 1, h - 1);
                uint32_t c[4] = {up[sy0 * w + sx0], up[sy0 * w + sx1], up[sy1 * w + sx0], up[sy1 * w + sx1]};
                uint32_t out = 0;
                for (int k = 0; k < 32; k += 8)
                {
                    // Starting at 2 rounds the division by 4 to the nearest value: 10, 20, 30 and
                    // 41 add up to 103 with it, giving 25. The result cannot exceed 255, as (4 *
                    // 255 + 2) / 4 is 255.
                    uint32_t s = 2;
                    for (uint32_t v : c)
                        s += (v >> k) & 0xFF;
                    out |= (s / 4) << k;
                }
                down[static_cast<size_t>(y) * d.uWidth + x] = out;
            }
        r = pTexture->GetSurfaceLevel(i, &pLower);
        if (!RenderSucceeded(r))
            return r;
        // The block has the level's own size, so this is a plain conversion without scaling.
        r = WriteScaled(pLower, nullptr, down, d.uWidth, d.uHeight, kFilterNone);
        pLower->Release();
        if (!RenderSucceeded(r))
            return r;
    }
    return kRenderOk;
}

// Decodes the whole picture to learn its size, so it costs as much as loading. The format tells
// only whether there is alpha, not how the file stores its pixels. A failure leaves info
// unchanged.
RenderResult GetImageInfoFromFileInMemory(const void* pData, uint32_t uSize, ImageInfo& info)
{
    DecodedImage image;
    std::string sError;
    if (!DecodeImageFile(static_cast<const uint8_t*>(pData), uSize, image, sError))
        return kRenderInvalidCall;
    info.uWidth = image.uWidth;
    info.uHeight = image.uHeight;
    info.format = image.bHasAlpha ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
    return kRenderOk;
}

// On success the caller owns the texture's one reference. Once the pointers are accepted,
// *ppTexture is null on every failure. The picture is scaled to the requested size when that
// differs.
RenderResult CreateTextureFromFileInMemoryEx(RenderDevice* pDevice, const void* pData, uint32_t uSize,
                                             uint32_t uWidth, uint32_t uHeight, uint32_t uLevels,
                                             uint32_t uUsage, RenderFormat format, RenderPool pool,
                                             uint32_t uFilter, uint32_t uMipFilter, uint32_t uColorKey,
                                             ImageInfo* pInfo, RenderTexture** ppTexture)
{
    if (!pDevice || !ppTexture)
        return kRenderInvalidCall;
    *ppTexture = nullptr;
    DecodedImage image;
    std::string sError;
    if (!DecodeImageFile(static_cast<const uint8_t*>(pData), uSize, image, sError))
        return kRenderInvalidCall;
    // Zero and the default value both mean the picture's own size; nothing is rounded to a power
    // of two here.
    if (uWidth == 0 || uWidth == kRenderDefault)
        uWidth = image.uWidth;
    if (uHeight == 0 || uHeight == kRenderDefault)
        uHeight = image.uHeight;
    // Zero asks CreateTexture for the whole chain down to 1 x 1, while an explicit count is passed
    // on unchanged.
    if (uLevels == kRenderDefault)
        uLevels = 0;
    if (format == kFmtUnknown || format == kRenderDefault)
        format = image.bHasAlpha ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
    // These are the picture's values, not those of the texture, and they are filled in even if
    // creating the texture fails afterwards.
    if (pInfo)
    {
        pInfo->uWidth = image.uWidth;
        pInfo->uHeight = image.uHeight;
        pInfo->format = image.bHasAlpha ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
    }
    RenderTexture* pTexture = nullptr;
    RenderResult r = pDevice->CreateTexture(uWidth, uHeight, uLevels, uUsage, format, pool, &pTexture);
    if (!RenderSucceeded(r))
        return r;
    Texels argb(static_cast<size_t>(image.uWidth) * image.uHeight);
    std::memcpy(argb.Data(), image.bgra.data(),
                static_cast<size_t>(image.uWidth) * image.uHeight * 4); // B, G, R, A bytes are 0xAARRGGBB
    RenderSurface* pTop = nullptr;
    r = pTexture->GetSurfaceLevel(0, &pTop);
    if (RenderSucceeded(r))
    {
        r = LoadSurfaceFromArgb(pTop, nullptr, argb.Data(), image.uWidth, image.uHeight, image.uWidth * 4,
                                uFilter, uColorKey);
        pTop->Release();
    }
    // The lower levels are derived from the finished top level, so they carry its scaling and its
    // keyed texels. A texture with one level skips this.
    if (RenderSucceeded(r) && pTexture->GetLevelCount() > 1)
        r = FilterTexture(pTexture, 0, uMipFilter);
    if (!RenderSucceeded(r))
    {
        // Nobody else has seen the texture yet, so its only reference is dropped here.
        pTexture->Release();
        return r;
    }
    *ppTexture = pTexture;
    return kRenderOk;
}

// Draws a picture from memory into an existing surface, scaled to fit the rectangle. pInfo is
// filled once decoding succeeds, even if the surface then refuses the write.
RenderResult LoadSurfaceFromFileInMemory(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                         const void* pData, uint32_t uSize, uint32_t uFilter,
                                         uint32_t uColorKey, ImageInfo* pInfo)
{
    DecodedImage image;
    std::string sError;
    if (!pDestination || !DecodeImageFile(static_cast<const uint8_t*>(pData), uSize, image, sError))
        return kRenderInvalidCall;
    if (pInfo)
    {
        pInfo->uWidth = image.uWidth;
        pInfo->uHeight = image.uHeight;
        pInfo->format = image.bHasAlpha ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
    }
    // The decoded picture is an array of bytes; copying it gives properly aligned 32-bit texels
    // for the next step.
    Texels argb(static_cast<size_t>(image.uWidth) * image.uHeight);
    std::memcpy(argb.Data(), image.bgra.data(), static_cast<size_t>(image.uWidth) * image.uHeight * 4);
    return LoadSurfaceFromArgb(pDestination, pDestinationRect, argb.Data(), image.uWidth, image.uHeight,
                               image.uWidth * 4, uFilter, uColorKey);
}

// A file that cannot be opened gives the same kRenderInvalidCall as one that cannot be decoded.
RenderResult LoadSurfaceFromFile(RenderSurface* pDestination, const RenderRect* pDestinationRect,
                                 const std::string& sPath, uint32_t uFilter, uint32_t uColorKey,
                                 ImageInfo* pInfo)
{
    FILE* pFile = OpenStream(sPath, "rb");
    if (!pFile)
        return kRenderInvalidCall;
    std::vector<uint8_t> bytes;
    uint8_t aChunk[65536];
    size_t n;
    // Pictures larger than this are refused before they are read whole.
    constexpr size_t kMaxFile = 64u << 20;
    // The size is tested before each append, so the buffer passes the limit by at most one chunk.
    // A file of exactly 64 MiB is accepted; one byte more ends the loop and is refused below. The
    // limit also keeps the size within the uint32_t cast.
    while ((n = std::fread(aChunk, 1, sizeof(aChunk), pFile)) > 0 && bytes.size() <= kMaxFile)
        bytes.insert(bytes.end(), aChunk, aChunk + n);
    std::fclose(pFile);
    if (bytes.size() > kMaxFile)
        return kRenderInvalidCall;
    return LoadSurfaceFromFileInMemory(pDestination, pDestinationRect, bytes.data(),
                                       static_cast<uint32_t>(bytes.size()), uFilter, uColorKey, pInfo);
}

namespace
{
// Shared by both savers. Encoding comes before opening the file, so a surface that cannot be read
// or encoded leaves an existing file at that path intact.
RenderResult SaveSurface(const std::string& sPath, RenderSurface* pSurface, const RenderRect* pRect,
                         bool bPng)
{
    std::optional<Texels> texels;
    uint32_t w = 0, h = 0;
    RenderResult r;
    if (!ReadSurface(pSurface, pRect, texels, w, h, r))
        return r;
    DecodedImage image;
    image.uWidth = w;
    image.uHeight = h;
    image.bgra.resize(static_cast<size_t>(w) * h * 4);
    // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, the byte order of
    // DecodedImage, so no conversion is needed.
    std::memcpy(image.bgra.data(), texels->Data(), image.bgra.size());
    std::vector<uint8_t> bytes = bPng ? EncodePng24(image) : EncodeBmp24(image);
    if (bytes.empty())
        return kRenderFail;
    FILE* pFile = OpenStream(sPath, "w+b");
    if (!pFile)
        return kRenderFail;
    bool bOk = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too.
    // fclose stands first in the condition so that the file is closed even after a short write.
    bOk = std::fclose(pFile) == 0 && bOk;
    return bOk ? kRenderOk : kRenderFail;
}
} // namespace

RenderResult SaveSurfaceToBmpFile(const std::string& sPath, RenderSurface* pSurface, const RenderRect* pRect)
{
    return SaveSurface(sPath, pSurface, pRect, false);
}

RenderResult SaveSurfaceToPngFile(const std::string& sPath, RenderSurface* pSurface, const RenderRect* pRect)
{
    return SaveSurface(sPath, pSurface, pRect, true);
}
} // namespace Pf
