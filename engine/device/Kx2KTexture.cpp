/*
 * Creates, edits, draws and evicts textures and image surfaces, which hold a system-memory copy in
 * pSystem and a replaceable video-memory copy in pVideo. Creation fills the system copy and
 * returns a table handle; Kx2KRecoverTexture and Kx2KRestoreImageSurface later build the video
 * copy from it. Editing changes the system copy and drops the video one, so that the next recovery
 * uploads the new texels. The ageing functions raise iAge, and Kx2KFreeVideoMemory evicts the
 * oldest video copies first when room is short. Packing reads a shared pixel format, so
 * Kx2KSetTexturePixelFormat has to run before any texel is packed or unpacked.
 */
#include "engine/device/Kx2KTexture.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KViewport.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
template <class T> void ReleaseAndNull(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Writes one texel at column x of a row. At 16 bits the low byte goes first and the upper half of
// v is dropped; any other depth takes the four-byte path.
void PutTexel(uint8_t* pRow, int x, int iBits, uint32_t v)
{
    if (iBits == 16)
    {
        pRow[x * 2] = static_cast<uint8_t>(v);
        pRow[x * 2 + 1] = static_cast<uint8_t>(v >> 8);
    }
    else
        std::memcpy(pRow + x * 4, &v, 4);
}

uint32_t GetTexel16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | p[1] << 8);
}

// The Direct3D texture of the shared creation rule; null when video memory is refused or creation fails.
Pf::RenderTexture* MakeTexture(Kx2KGraphicDDK* pDDK, int iWidth, int iHeight, int iLevels, bool bInVideo,
                               Pf::RenderFormat format, uint32_t uUsage)
{
    // Only textures bound for the default pool ask for video memory. System-memory copies skip the
    // check and so never cause an eviction.
    if (bInVideo || uUsage)
    {
        // Dividing the bits by 4 rather than 8 doubles the byte count: 256 x 256 at 32 bits asks
        // for 524288 bytes, though level 0 takes 262144. Kx2KEnsureVideoMemory doubles the figure
        // once more. The product is formed in 64 bits, so large sizes do not wrap before the range
        // test.
        uint64_t uBytes = static_cast<uint64_t>(iWidth) * iHeight * pDDK->iColorDepth / 4;
        if (uBytes > 0xFFFFFFFFu || !Kx2KEnsureVideoMemory(pDDK, static_cast<uint32_t>(uBytes)))
            return nullptr;
    }
    Pf::RenderTexture* p = nullptr;
    Pf::RenderPool pool = uUsage || bInVideo ? Pf::kPoolDefault : Pf::kPoolSystemMem;
    if (!Pf::RenderSucceeded(
            pDDK->pDevice->CreateTexture(static_cast<uint32_t>(iWidth), static_cast<uint32_t>(iHeight),
                                         static_cast<uint32_t>(iLevels), uUsage, format, pool, &p)))
        return nullptr;
    return p;
}

Pf::RenderSurface* MakeSurface(Kx2KGraphicDDK* pDDK, int iWidth, int iHeight, bool bRenderTarget)
{
    Pf::RenderSurface* p = nullptr;
    // Both kinds of surface use the desktop format. The render target serves as an image's video
    // copy, the scratch surface as its system copy.
    const Pf::RenderFormat f = Kx2KGetEnumeration().desktopFormat;
    Pf::RenderResult r =
        bRenderTarget ? pDDK->pDevice->CreateRenderTarget(static_cast<uint32_t>(iWidth),
                                                          static_cast<uint32_t>(iHeight), f, 0, true, &p)
                      : pDDK->pDevice->CreateOffscreenPlainSurface(static_cast<uint32_t>(iWidth),
                                                                   static_cast<uint32_t>(iHeight), f,
                                                                   Pf::kPoolScratch, &p);
    return Pf::RenderSucceeded(r) ? p : nullptr;
}

bool ImageSizeOk(int iWidth, int iHeight)
{
    // The upper bound also keeps the sums below small: at 16384 x 16384 there are 2^28 texels, so
    // a pixel count still fits an int.
    return iWidth > 0 && iHeight > 0 && iWidth <= 16384 && iHeight <= 16384;
}

void FreeTextureRecords(Kx2KTexture* pTexture)
{
    // Frees the records only. The handle stays in the table until the caller deletes it, which has
    // to follow at once because the entry now points to freed memory.
    Kx2KTextureData* d = pTexture->pData;
    if (d)
    {
        ReleaseAndNull(d->pSystem);
        ReleaseAndNull(d->pVideo);
        delete[] d->pPalette;
        delete d;
    }
    delete pTexture;
}

Pf::RenderFormat TextureFormatOf(const Kx2KTextureData* d)
{
    // Asks the system copy, since the video copy may be evicted at any time. Without a system copy
    // the answer is kFmtUnknown, which PackScriptTexel rejects.
    Pf::SurfaceDesc desc;
    if (d->pSystem && Pf::RenderSucceeded(d->pSystem->GetLevelDesc(0, desc)))
        return desc.format;
    return Pf::kFmtUnknown;
}

// The one texture script drawing has locked, and its level-0 memory.
struct FirstTextureLock
{
    // 0 means that no texture is locked. This works because 0 is also what the creation functions
    // return on failure, so it does not stand for a texture.
    uint32_t uTexture = 0;
    Pf::LockedRect locked;
};
FirstTextureLock s_FirstLock;

void ReleaseVideoCopyAfterEdit(Kx2KTextureData* d)
{
    // Expects a system copy that is already unlocked. The lower mip levels are rebuilt from level
    // 0, and dropping the video copy forces Kx2KRecoverTexture to upload the edited texels instead
    // of leaving the old ones in use.
    d->pSystem->AddDirtyRect(nullptr);
    Pf::FilterTexture(d->pSystem, Pf::kRenderDefault, Pf::kRenderDefault);
    ReleaseAndNull(d->pVideo);
}

// One RGBA texel in the texture's format; false for formats script drawing does not write.
bool PackScriptTexel(Pf::RenderFormat f, uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint32_t& v, int& iBits)
{
    // The channel positions come from the shared texture format, so the caller has to set that to
    // f first. On false, v and iBits stay unset and must not be read.
    switch (f)
    {
    case Pf::kFmtA8R8G8B8:
        iBits = 32;
        v = Kx2KPackTexelAlpha(32, r, g, b, a);
        return true;
    case Pf::kFmtX8R8G8B8:
        iBits = 32;
        v = Kx2KPackTexel(32, r, g, b);
        return true;
    case Pf::kFmtA1R5G5B5:
    case Pf::kFmtA4R4G4B4:
        iBits = 16;
        v = Kx2KPackTexelAlpha(16, r, g, b, a);
        return true;
    case Pf::kFmtR5G6B5:
    case Pf::kFmtX1R5G5B5:
        iBits = 16;
        v = Kx2KPackTexel(16, r, g, b);
        return true;
    default:
        return false;
    }
}

uint32_t Free(Kx2KGraphicDDK* pDDK, Kx2KImageSurface* p)
{
    ReleaseAndNull(p->pVideo);
    // 1024 is the age of an object without a video copy, and also the age a newly created image
    // starts with.
    p->iAge = 1024;
    return static_cast<uint32_t>(static_cast<uint64_t>(p->iWidth) * p->iHeight * pDDK->iColorDepth / 8);
}

uint32_t Free(Kx2KGraphicDDK* pDDK, Kx2KTextureData* d)
{
    ReleaseAndNull(d->pVideo);
    d->iAge = 1024;
    // Estimates the bytes won back. Dividing by 6 instead of 8 adds the third that a full mip
    // chain takes: 256 x 256 at 32 bits counts as 349525 bytes, against 262144 for a single level.
    return static_cast<uint32_t>(static_cast<uint64_t>(d->iWidth) * d->iHeight * pDDK->iColorDepth /
                                 (d->iLevelWord == 1 ? 8 : 6));
}
} // namespace

uint32_t Kx2KPackTexel(int iBits, uint8_t r, uint8_t g, uint8_t b)
{
    const Kx2KPixelFormat& p = Kx2KTexturePixelFormat();
    // The loss is the number of low bits a channel gives up, the shift its place in the texel.
    // With 5-6-5 bits at shifts 11, 5 and 0, the colour 255, 128, 0 becomes 31 << 11 | 32 << 5 =
    // 0xFC00.
    if (iBits == 16)
        return static_cast<uint32_t>((r >> p.iRLoss) << p.iRShift | (g >> p.iGLoss) << p.iGShift |
                                     (b >> p.iBLoss) << p.iBShift);
    return static_cast<uint32_t>(r) << p.iRShift | static_cast<uint32_t>(g) << p.iGShift |
           static_cast<uint32_t>(b) << p.iBShift;
}

uint32_t Kx2KPackTexelAlpha(int iBits, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const Kx2KPixelFormat& p = Kx2KTexturePixelFormat();
    if (iBits == 16)
        return Kx2KPackTexel(16, r, g, b) | static_cast<uint32_t>((a >> p.iALoss) << p.iAShift);
    // At 32 bits no channel loses bits, so alpha is only moved into place. The 16-bit path above
    // first cuts it to the format's alpha width, where one bit means that alpha from 128 upwards
    // counts as opaque.
    return Kx2KPackTexel(32, r, g, b) | static_cast<uint32_t>(a) << p.iAShift;
}

uint32_t Kx2KPackDisplayColor(int iDepth, uint8_t r, uint8_t g, uint8_t b)
{
    // Same arithmetic as Kx2KPackTexel but with the display's format, which can order or size the
    // channels differently. A colour packed here is therefore not interchangeable with a texel.
    const Kx2KPixelFormat& p = Kx2KDisplayPixelFormat();
    if (iDepth == 16)
        return static_cast<uint32_t>((r >> p.iRLoss) << p.iRShift | (g >> p.iGLoss) << p.iGShift |
                                     (b >> p.iBLoss) << p.iBShift);
    return static_cast<uint32_t>(r) << p.iRShift | static_cast<uint32_t>(g) << p.iGShift |
           static_cast<uint32_t>(b) << p.iBShift;
}

Kx2KTexture* Kx2KFindTexture(uint32_t uTexture)
{
    return Kx2KTextures().Find(uTexture);
}

uint32_t Kx2KCreateTexture(uint32_t uDevice, const uint8_t* pPalette, const uint8_t* pPixels,
                           const uint8_t* pAlpha, int iWidth, int iHeight, int iSourceBits, int iCount,
                           int iSourceKind, int bColorKey, uint8_t keyRed, uint8_t keyGreen, uint8_t keyBlue,
                           int iMipLevels)
{
    (void)iSourceBits; // the layout follows from the palette count and the kind
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice || !pPixels || !pDDK->pOpaqueFormat)
        return 0;
    // An image file in memory carries its own size, so the width and height arguments are neither
    // checked nor kept for it.
    const bool bFile = iSourceKind == kKx2KSourceFileInMemory;
    if (!bFile && !ImageSizeOk(iWidth, iHeight))
    {
        debug_out.DisplayMsg(1, "ERROR", "Kx2KCreateTexture: size %d x %d refused", iWidth, iHeight);
        return 0;
    }
    // 0 asks Direct3D for the full mip chain, 1 for level 0 alone. Negative counts become 0 and
    // larger ones 8.
    const int iLevels = std::clamp(iMipLevels, 0, 8);
    auto* d = new Kx2KTextureData;
    d->iAge = 1024;
    d->iWidth = iWidth;
    d->iHeight = iHeight;
    // A 32-bit TGA source brings alpha in its fourth byte and needs no separate mask. For the
    // other sources a non-null pAlpha decides.
    d->bHasAlpha =
        (iSourceKind & kKx2KSourceTga) && (iSourceKind & kKx2KSourceTrueColour32) ? 1 : pAlpha != nullptr;
    // Colour keying also needs the alpha format, because a keyed texel is made transparent by
    // clearing its alpha.
    const Kx2KTextureFormat* pFormat = bColorKey || d->bHasAlpha ? pDDK->pAlphaFormat : pDDK->pOpaqueFormat;
    if (!pFormat)
    {
        delete d;
        return 0;
    }
    // Has to come before the key colour is packed, since packing reads this shared format.
    Kx2KSetTexturePixelFormat(pFormat->format);
    d->bColorKeyed = bColorKey ? 1 : 0;
    const int iBits = pDDK->pOpaqueFormat->iBits;
    d->uKeyColor = Kx2KPackTexel(pFormat->iBits, keyRed, keyGreen, keyBlue);

    if (bFile)
    {
        Pf::RenderTexture* pTexture = nullptr;
        // For a file iCount is the length of the data in bytes; for raw pixels the same argument
        // is the number of palette entries.
        if (iCount <= 0 ||
            !Pf::RenderSucceeded(Pf::CreateTextureFromFileInMemoryEx(
                pDDK->pDevice, pPixels, static_cast<uint32_t>(iCount), Pf::kRenderDefault, Pf::kRenderDefault,
                static_cast<uint32_t>(iLevels), 0, pFormat->format, Pf::kPoolSystemMem, Pf::kRenderDefault,
                Pf::kRenderDefault, 0, nullptr, &pTexture)))
        {
            debug_out.DisplayMsg(1, "ERROR", "Kx2KCreateTexture: image file of %d bytes refused", iCount);
            delete d;
            return 0;
        }
        d->pSystem = pTexture;
        Pf::SurfaceDesc desc;
        pTexture->GetLevelDesc(0, desc);
        // Replaces the caller's size with that of the created texture, which script drawing and
        // the memory estimates rely on later.
        d->iWidth = static_cast<int>(desc.uWidth);
        d->iHeight = static_cast<int>(desc.uHeight);
        Pf::LockedRect locked;
        if (Pf::RenderSucceeded(pTexture->LockRect(0, locked, nullptr, 0)))
        {
            // Only the texel bytes of a row are swapped. The pitch can be larger than that, so it
            // is used for stepping between rows and not as the copy length.
            const size_t uRow = static_cast<size_t>(desc.uWidth) * Pf::FormatBytes(desc.format);
            std::vector<uint8_t> swap(uRow);
            auto* pBase = static_cast<uint8_t*>(locked.pBits);
            // Turns the picture upside down by swapping rows from the outside in. With five rows,
            // 0 trades with 4 and 1 with 3, while row 2 stays where it is.
            for (uint32_t i = 0; i < desc.uHeight / 2; ++i)
            {
                uint8_t* a = pBase + static_cast<size_t>(i) * locked.iPitch;
                uint8_t* b = pBase + static_cast<size_t>(desc.uHeight - 1 - i) * locked.iPitch;
                std::memcpy(swap.data(), a, uRow);
                std::memcpy(a, b, uRow);
                std::memcpy(b, swap.data(), uRow);
            }
            pTexture->UnlockRect(0);
        }
    }
    else
    {
        d->pSystem = MakeTexture(pDDK, iWidth, iHeight, iLevels, false, pFormat->format, 0);
        if (!d->pSystem)
        {
            delete d;
            return 0;
        }
        Pf::LockedRect locked;
        if (!Pf::RenderSucceeded(d->pSystem->LockRect(0, locked, nullptr, 0)))
        {
            ReleaseAndNull(d->pSystem);
            delete d;
            return 0;
        }
        // The key is compared as a packed, opaque texel, and a match keeps its colour but loses
        // its alpha. In A1R5G5B5 the key 255, 0, 255 is 0xFC1F and is stored as 0x7C1F. Since the
        // comparison follows the loss of low bits, 250, 3, 252 packs to the same value and is
        // keyed too.
        const uint32_t uKeyed = Kx2KPackTexelAlpha(iBits, keyRed, keyGreen, keyBlue, 255);
        const uint32_t uClearAlpha = Kx2KPackTexelAlpha(iBits, 255, 255, 255, 0);
        auto key = [&](uint32_t v) { return v == uKeyed ? v & uClearAlpha : v; };
        // Chooses the pixel layout: with a palette each pixel is one index byte, otherwise it is
        // three or four bytes of colour.
        if (iCount > 0 && pPalette)
        {
            // A palette of more than 256 entries is cut; every index byte then has an entry.
            const int iEntries = std::min(iCount, 256);
            uint8_t aPalette[256][3];
            for (int i = 0; i < 256; ++i)
            {
                // Indices past the supplied entries read black. With a palette of 16 entries,
                // pixel value 200 gives 0, 0, 0 instead of reading beyond the caller's array.
                bool bIn = i < iEntries;
                aPalette[i][0] = bIn ? pPalette[i * 3] : 0;     // blue
                aPalette[i][1] = bIn ? pPalette[i * 3 + 1] : 0; // green
                aPalette[i][2] = bIn ? pPalette[i * 3 + 2] : 0; // red
            }
            d->iPaletteEntries = 256;
            for (int y = 0; y < iHeight; ++y)
            {
                auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
                for (int x = 0; x < iWidth; ++x)
                {
                    const size_t i = static_cast<size_t>(y) * iWidth + x;
                    const uint8_t* e = aPalette[pPixels[i]];
                    uint32_t v;
                    // The mask takes precedence: when both a mask and a colour key are given, the
                    // key is recorded in the texture but no texel is cleared by it.
                    if (pAlpha)
                        v = iBits == 16 ? Kx2KPackTexelAlpha(16, e[2], e[1], e[0], pAlpha[i])
                                        : static_cast<uint32_t>(e[0] | e[1] << 8 | e[2] << 16) |
                                              static_cast<uint32_t>(pAlpha[i]) << 24;
                    else if (bColorKey)
                        v = key(iBits == 16
                                    ? Kx2KPackTexelAlpha(16, e[2], e[1], e[0], 255)
                                    : (static_cast<uint32_t>(e[0] | e[1] << 8 | e[2] << 16) | 0xFF000000u));
                    else
                        v = iBits == 16
                                ? Kx2KPackTexel(16, e[2], e[1], e[0])
                                : (static_cast<uint32_t>(e[0] | e[1] << 8 | e[2] << 16) | 0xFF000000u);
                    PutTexel(pRow, x, iBits, v);
                }
            }
        }
        else
        {
            const bool bKindAlpha = (iSourceKind & kKx2KSourceTga) && (iSourceKind & kKx2KSourceTrueColour32);
            // Source pixels are packed without row padding, blue first: four bytes with alpha,
            // three without. Row y therefore starts at y * iWidth * uStep.
            const size_t uStep = bKindAlpha ? 4 : 3;
            for (int y = 0; y < iHeight; ++y)
            {
                auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
                for (int x = 0; x < iWidth; ++x)
                {
                    const size_t i = static_cast<size_t>(y) * iWidth + x;
                    const uint8_t* s = pPixels + i * uStep;
                    // Alpha inside the pixel wins over the separate mask, and the mask over the
                    // colour key. At most one of them shapes a texel.
                    if (bKindAlpha)
                        PutTexel(pRow, x, iBits, Kx2KPackTexelAlpha(iBits, s[2], s[1], s[0], s[3]));
                    else if (pAlpha)
                        PutTexel(pRow, x, iBits, Kx2KPackTexelAlpha(iBits, s[2], s[1], s[0], pAlpha[i]));
                    else if (bColorKey)
                        PutTexel(pRow, x, iBits, key(Kx2KPackTexelAlpha(iBits, s[2], s[1], s[0], 255)));
                    else if (iBits == 16)
                        PutTexel(pRow, x, iBits, Kx2KPackTexel(16, s[2], s[1], s[0]));
                    else
                        std::memcpy(pRow + x * 4, s, 3);
                }
            }
        }
        d->pSystem->UnlockRect(0);
    }
    // Marks the whole texture as changed, because UpdateTexture copies only dirty regions to the
    // video copy.
    d->pSystem->AddDirtyRect(nullptr);
    // Fills the lower levels from level 0, so it has to follow the pixel loop. With a single level
    // there is nothing to build.
    if (iLevels != 1 && !bFile)
        Pf::FilterTexture(d->pSystem, Pf::kRenderDefault, Pf::kRenderDefault);
    // The handle is made last, so the failure paths above have only the data record and its
    // texture to undo.
    auto* pTexture = new Kx2KTexture;
    pTexture->pDevice = pDDK;
    pTexture->pData = d;
    return Kx2KTextures().Create(pTexture);
}

// The height comes before the width here, the reverse of Kx2KCreateTexture and
// Kx2KCreateRenderTargetTexture. Swapped arguments compile and pass the size check.
uint32_t Kx2KCreateBlankTexture(uint32_t uDevice, int iHeight, int iWidth, int iMipLevels)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice || !pDDK->pOpaqueFormat || !ImageSizeOk(iWidth, iHeight))
        return 0;
    const int iLevels = std::clamp(iMipLevels, 0, 8);
    auto* d = new Kx2KTextureData;
    d->iWidth = iWidth;
    d->iHeight = iHeight;
    // Needed before the white key colour is packed in the next step, which reads the shared
    // format.
    Kx2KSetTexturePixelFormat(pDDK->pOpaqueFormat->format);
    d->uKeyColor = Kx2KPackTexel(pDDK->pOpaqueFormat->iBits, 255, 255, 255);
    d->pSystem = MakeTexture(pDDK, iWidth, iHeight, iLevels, false, pDDK->pOpaqueFormat->format, 0);
    if (!d->pSystem)
    {
        delete d;
        return 0;
    }
    d->pSystem->AddDirtyRect(nullptr);
    if (iLevels != 1)
        Pf::FilterTexture(d->pSystem, Pf::kRenderDefault, Pf::kRenderDefault);
    auto* pTexture = new Kx2KTexture;
    pTexture->pDevice = pDDK;
    pTexture->pData = d;
    return Kx2KTextures().Create(pTexture);
}

uint32_t Kx2KCreateRenderTargetTexture(uint32_t uDevice, int iWidth, int iHeight)
{
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(uDevice);
    if (!pDDK || !pDDK->pDevice || !pDDK->pOpaqueFormat || !ImageSizeOk(iWidth, iHeight))
        return 0;
    auto* d = new Kx2KTextureData;
    // Kind 1 marks a render target. Kx2KRecoverTexture then rebuilds it with render target usage
    // and skips the upload from the system copy.
    d->iKind = 1;
    d->iWidth = iWidth;
    d->iHeight = iHeight;
    d->pSystem = MakeTexture(pDDK, iWidth, iHeight, 1, false, pDDK->pOpaqueFormat->format, 0);
    if (d->pSystem)
        d->pVideo = MakeTexture(pDDK, iWidth, iHeight, 1, true, Kx2KGetEnumeration().desktopFormat,
                                Pf::kUsageRenderTarget);
    // The video texture is tried only after the system one exists, so this single test covers the
    // failure of either. Unlike the other creation functions, this one needs video memory at once.
    if (!d->pVideo)
    {
        ReleaseAndNull(d->pSystem);
        delete d;
        return 0;
    }
    auto* pTexture = new Kx2KTexture;
    pTexture->pDevice = pDDK;
    pTexture->pData = d;
    return Kx2KTextures().Create(pTexture);
}

void Kx2KDeleteTexture(uint32_t uDevice, uint32_t uTexture)
{
    // An unknown device leaves the texture and its handle untouched.
    if (!Kx2KFindGraphicDevice(uDevice))
        return;
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    if (!p)
        return;
    // The lock record holds a pointer into the texture's memory. It has to be forgotten before the
    // release, or the next texture could not be locked and later drawing would look at a dead
    // handle.
    if (s_FirstLock.uTexture == uTexture)
        s_FirstLock = FirstTextureLock();
    FreeTextureRecords(p);
    Kx2KTextures().Delete(uTexture);
}

// Builds the video copy anew from the system copy and returns 1 when it is ready for use. It gets
// a second attempt after making room. The video copy is replaced even if one exists, so callers
// pay for a full upload each time.
int Kx2KRecoverTexture(Kx2KGraphicDDK* pDDK, Kx2KTextureData* d)
{
    if (!pDDK || !pDDK->pDevice || !d || !d->pSystem)
        return 0;
    const int iLevels = static_cast<int>(d->pSystem->GetLevelCount());
    const uint32_t uUsage = d->bColorKeyed || d->bHasAlpha ? 1u : 0u;
    auto make = [&]() -> Pf::RenderTexture*
    {
        if (d->iKind == 1)
            return MakeTexture(pDDK, d->iWidth, d->iHeight, 1, true, Kx2KGetEnumeration().desktopFormat,
                               Pf::kUsageRenderTarget);
        // Size, format and level count are taken from the system copy, because UpdateTexture needs
        // source and destination to match.
        Pf::SurfaceDesc desc;
        if (!Pf::RenderSucceeded(d->pSystem->GetLevelDesc(0, desc)))
            return nullptr;
        return MakeTexture(pDDK, static_cast<int>(desc.uWidth), static_cast<int>(desc.uHeight), iLevels, true,
                           desc.format, uUsage);
    };
    // The old copy goes first, so its memory can serve the new one. If both attempts fail, pVideo
    // stays null.
    ReleaseAndNull(d->pVideo);
    d->pVideo = make();
    if (!d->pVideo)
    {
        Kx2KDiagnostic("Kx2K Error: Recover Texture Failed (1st try)\n");
        // Asks for twice the estimated size before the second try. A mipmapped 256 x 256 texture
        // at 32 bits gives 2097152 / 6 = 349525, doubled to 699050 bytes. Kx2KEnsureVideoMemory
        // may evict other objects to reach it.
        uint64_t uNeed =
            static_cast<uint64_t>(d->iWidth) * d->iHeight * pDDK->iColorDepth / (iLevels == 1 ? 8 : 6) * 2;
        if (uNeed > 0xFFFFFFFFu || !Kx2KEnsureVideoMemory(pDDK, static_cast<uint32_t>(uNeed)))
            return 0;
        d->pVideo = make();
        if (!d->pVideo)
        {
            Kx2KDiagnostic("Kx2K Error: Recover Texture Failed (2nd try)\n");
            return 0;
        }
    }
    // A render target gets its picture from drawing, so nothing is copied into it.
    if (d->iKind != 1)
    {
        // The whole system copy is marked, because a new video texture needs every texel and not
        // just those changed since the last upload.
        d->pSystem->AddDirtyRect(nullptr);
        d->pVideo->AddDirtyRect(nullptr);
        if (!Pf::RenderSucceeded(pDDK->pDevice->UpdateTexture(d->pSystem, d->pVideo)))
            return 0;
    }
    // Age 0 makes this texture the last candidate for eviction; Kx2KAgeTextures counts up from
    // here.
    d->iAge = 0;
    return 1;
}

void Kx2KGetTextureColorKey(uint32_t uTexture, int* pFlag, uint8_t* pRed, uint8_t* pGreen, uint8_t* pBlue)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    uint8_t r = 0, g = 0, b = 0;
    int bFlag = 0;
    if (p && p->pData && p->pData->bColorKeyed)
    {
        bFlag = 1;
        const Pf::RenderFormat f = TextureFormatOf(p->pData);
        // The key was packed in the texture's own format, so that format has to be current before
        // its shifts are used. The shared format stays changed after the call.
        Kx2KSetTexturePixelFormat(f);
        const Kx2KPixelFormat& pf = Kx2KTexturePixelFormat();
        const uint32_t k = p->pData->uKeyColor;
        if (Pf::FormatBytes(f) == 2)
        {
            // Reverses the 16-bit packing. The dropped low bits come back as zeros, so a five-bit
            // red stored from 255 is reported as 31 << 3 = 248.
            r = static_cast<uint8_t>(((255 >> pf.iRLoss) & (k >> pf.iRShift)) << pf.iRLoss);
            g = static_cast<uint8_t>(((255 >> pf.iGLoss) & (k >> pf.iGShift)) << pf.iGLoss);
            b = static_cast<uint8_t>(((255 >> pf.iBLoss) & (k >> pf.iBShift)) << pf.iBLoss);
        }
        else
        {
            r = static_cast<uint8_t>(k >> pf.iRShift);
            g = static_cast<uint8_t>(k >> pf.iGShift);
            b = static_cast<uint8_t>(k >> pf.iBShift);
        }
    }
    // Each output pointer may be null. For an unknown texture or one without a key, the flag and
    // all three channels are 0.
    if (pFlag)
        *pFlag = bFlag;
    if (pRed)
        *pRed = r;
    if (pGreen)
        *pGreen = g;
    if (pBlue)
        *pBlue = b;
}

// Swaps one colour for another in the system copy and leaves alpha as it was. The result is 1 on
// every path, so it does not tell whether a texel changed.
int Kx2KReplaceTextureColor(uint32_t uTexture, const uint8_t* pOld, const uint8_t* pNew)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    if (!p || !p->pData || !p->pData->pSystem || !pOld || !pNew)
        return 1;
    Kx2KTextureData* d = p->pData;
    const Pf::RenderFormat f = TextureFormatOf(d);
    // The range test depends on the order of the format values. Formats outside it would not fit
    // the texel layouts handled below.
    if (f < Pf::kFmtR8G8B8 || f > Pf::kFmtA4R4G4B4)
        return 1;
    Kx2KSetTexturePixelFormat(f);
    const uint32_t uOld16 = Kx2KPackTexelAlpha(16, pOld[0], pOld[1], pOld[2], 0);
    const uint32_t uNew16 = Kx2KPackTexelAlpha(16, pNew[0], pNew[1], pNew[2], 0);
    const int iBytes = Pf::FormatBytes(f);
    for (uint32_t level = 0; level < d->pSystem->GetLevelCount(); ++level)
    {
        Pf::SurfaceDesc desc;
        Pf::LockedRect locked;
        // A level that cannot be read or locked is skipped, and the remaining levels are still
        // edited.
        if (!Pf::RenderSucceeded(d->pSystem->GetLevelDesc(level, desc)) ||
            !Pf::RenderSucceeded(d->pSystem->LockRect(level, locked, nullptr, 0)))
            continue;
        for (uint32_t y = 0; y < desc.uHeight; ++y)
        {
            auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
            for (uint32_t x = 0; x < desc.uWidth; ++x)
            {
                uint8_t* t = pRow + static_cast<size_t>(x) * iBytes;
                switch (f)
                {
                case Pf::kFmtR8G8B8:
                case Pf::kFmtA8R8G8B8:
                    if (t[0] == pOld[0] && t[1] == pOld[1] && t[2] == pOld[2])
                        std::memcpy(t, pNew, 3);
                    break;
                case Pf::kFmtX8R8G8B8:
                    if (t[0] == pOld[2] && t[1] == pOld[1] && t[2] == pOld[0])
                    {
                        t[0] = pNew[2];
                        t[1] = pNew[1];
                        t[2] = pNew[0];
                    }
                    break;
                default:
                {
                    // Selects the colour bits: all 16 for R5G6B5, the low 12 for A4R4G4B4 and the
                    // low 15 for the two 5-5-5 formats. Alpha thus plays no part in the match.
                    const uint32_t uMask = f == Pf::kFmtR5G6B5     ? 0xFFFF
                                           : f == Pf::kFmtA4R4G4B4 ? 0x0FFF
                                                                   : 0x7FFF;
                    const uint32_t v = GetTexel16(t);
                    if ((v & uMask) == (uOld16 & uMask))
                    {
                        // Keeps the texel's alpha bits and replaces the colour. In A4R4G4B4, texel
                        // 0xF00F with the new colour 0x00F0 becomes 0xF0F0.
                        const uint32_t w = (v & ~uMask) | (uNew16 & uMask);
                        t[0] = static_cast<uint8_t>(w);
                        t[1] = static_cast<uint8_t>(w >> 8);
                    }
                    break;
                }
                }
            }
        }
        d->pSystem->UnlockRect(level);
    }
    ReleaseVideoCopyAfterEdit(d);
    return 1;
}

// Starts script drawing on level 0 of the system copy. One lock exists for the whole program, so a
// second call fails until Kx2KUnlockFirstTexture or the deletion of the locked texture clears the
// record.
int Kx2KLockFirstTexture(uint32_t uTexture)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    if (!p || !p->pData || !p->pData->pSystem || s_FirstLock.uTexture)
        return 0;
    Pf::LockedRect locked;
    if (!Pf::RenderSucceeded(p->pData->pSystem->LockRect(0, locked, nullptr, 0)))
        return 0;
    // Recorded only after the lock succeeded, so a failure leaves the slot free for another
    // texture.
    s_FirstLock.uTexture = uTexture;
    s_FirstLock.locked = locked;
    return 1;
}

int Kx2KDrawOnFirstTexture(const uint8_t* pRgba, size_t uBytes, uint32_t uTexture)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    // The handle has to be the one passed to Kx2KLockFirstTexture, since the pixels go straight
    // through the pointer kept in s_FirstLock.
    if (!p || !p->pData || !pRgba || s_FirstLock.uTexture != uTexture)
        return 0;
    Kx2KTextureData* d = p->pData;
    // The source has four bytes per texel and no row padding: a 64 x 32 texture needs 8192 bytes.
    // A shorter buffer would be read past its end.
    if (uBytes < static_cast<size_t>(d->iWidth) * d->iHeight * 4)
    {
        debug_out.DisplayMsg(1, "ERROR", "Kx2KDrawOnFirstTexture: %zu bytes for a %d x %d texture refused",
                             uBytes, d->iWidth, d->iHeight);
        return 0;
    }
    const Pf::RenderFormat f = TextureFormatOf(d);
    Kx2KSetTexturePixelFormat(f);
    for (int y = 0; y < d->iHeight; ++y)
    {
        auto* pRow = static_cast<uint8_t*>(s_FirstLock.locked.pBits) +
                     static_cast<size_t>(y) * s_FirstLock.locked.iPitch;
        for (int x = 0; x < d->iWidth; ++x)
        {
            const uint8_t* s = pRgba + (static_cast<size_t>(y) * d->iWidth + x) * 4;
            uint32_t v;
            int iBits;
            // The format is the same for all texels, so an unsupported one ends the loop at the
            // first, before anything is written.
            if (!PackScriptTexel(f, s[0], s[1], s[2], s[3], v, iBits))
                return 0;
            PutTexel(pRow, x, iBits, v);
        }
    }
    return 0;
}

int Kx2KDrawPixelOnFirstTexture(uint32_t uTexture, int iX, int iY, uint8_t red, uint8_t green, uint8_t blue,
                                uint8_t alpha)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    if (!p || !p->pData || s_FirstLock.uTexture != uTexture)
        return 0;
    Kx2KTextureData* d = p->pData;
    // The pixel is written through a raw pointer, so a coordinate outside the texture would hit
    // another row or foreign memory.
    if (iX < 0 || iY < 0 || iX >= d->iWidth || iY >= d->iHeight)
        return 0;
    const Pf::RenderFormat f = TextureFormatOf(d);
    Kx2KSetTexturePixelFormat(f);
    uint32_t v;
    int iBits;
    if (!PackScriptTexel(f, red, green, blue, alpha, v, iBits))
        return 0;
    PutTexel(static_cast<uint8_t*>(s_FirstLock.locked.pBits) +
                 static_cast<size_t>(iY) * s_FirstLock.locked.iPitch,
             iX, iBits, v);
    return 1;
}

int Kx2KUnlockFirstTexture(uint32_t uTexture)
{
    Kx2KTexture* p = Kx2KFindTexture(uTexture);
    if (!p || !p->pData || !p->pData->pSystem || s_FirstLock.uTexture != uTexture)
        return 0;
    // The record is cleared before the unlock is tried, so even a failed unlock does not block
    // later locks.
    s_FirstLock = FirstTextureLock();
    if (!Pf::RenderSucceeded(p->pData->pSystem->UnlockRect(0)))
        return 0;
    // Filtering and dropping the video copy have to wait for the unlock. The drawn texels reach
    // video memory with the next Kx2KRecoverTexture.
    ReleaseVideoCopyAfterEdit(p->pData);
    return 1;
}

uint32_t Kx2KCreateImageSurface(Kx2KGraphicDDK* pDDK, const uint8_t* pPixels, int iWidth, int iHeight,
                                int bKeepVideo)
{
    if (!pDDK || !pDDK->pDevice || !ImageSizeOk(iWidth, iHeight))
        return 0;
    auto* p = new Kx2KImageSurface;
    p->pDevice = pDDK;
    p->bKeepVideo = bKeepVideo;
    p->iAge = 1024;
    p->iWidth = iWidth;
    p->iHeight = iHeight;
    // Only the system copy is made here. A non-zero bKeepVideo is stored and takes effect when
    // Kx2KDrawImageSurface first draws the image.
    p->pSystem = MakeSurface(pDDK, iWidth, iHeight, false);
    if (!p->pSystem)
    {
        delete p;
        return 0;
    }
    Pf::LockedRect locked;
    // Null pixels are allowed: the surface is created and gets its handle, but its contents are
    // not written.
    if (pPixels && Pf::RenderSucceeded(p->pSystem->LockRect(locked, nullptr, 0)))
    {
        for (int y = 0; y < iHeight; ++y)
        {
            auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
            for (int x = 0; x < iWidth; ++x)
            {
                const uint8_t* s = pPixels + (static_cast<size_t>(y) * iWidth + x) * 3;
                // The source is red first, unlike the blue-first pixels of Kx2KCreateTexture, so
                // the outer channels change places. The fourth byte is set to opaque.
                pRow[x * 4] = s[2];
                pRow[x * 4 + 1] = s[1];
                pRow[x * 4 + 2] = s[0];
                pRow[x * 4 + 3] = 255;
            }
        }
        p->pSystem->UnlockRect();
    }
    return Kx2KImageSurfaces().Create(p);
}

uint32_t Kx2KCreatePalettedImageSurface(Kx2KGraphicDDK* pDDK, const uint8_t* pPalette, int iPaletteCount,
                                        const uint8_t* pIndices, int iWidth, int iHeight, int bKeepVideo)
{
    if (!pDDK || !pDDK->pDevice || !ImageSizeOk(iWidth, iHeight))
        return 0;
    auto* p = new Kx2KImageSurface;
    p->pDevice = pDDK;
    p->bKeepVideo = bKeepVideo;
    p->iAge = 1024;
    p->iWidth = iWidth;
    p->iHeight = iHeight;
    // Always a system surface: a keep-video image gets its render target on first drawing, so that a
    // device reset can drop and rebuild it like every other video surface.
    p->pSystem = MakeSurface(pDDK, iWidth, iHeight, false);
    if (!p->pSystem)
    {
        delete p;
        return 0;
    }
    // A null palette or a negative count yields no entries, so every index is drawn black. More
    // than 256 entries are of no use to a byte index.
    const int iEntries = pPalette ? std::clamp(iPaletteCount, 0, 256) : 0;
    Pf::LockedRect locked;
    if (pIndices && Pf::RenderSucceeded(p->pSystem->LockRect(locked, nullptr, 0)))
    {
        for (int y = 0; y < iHeight; ++y)
        {
            auto* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
            for (int x = 0; x < iWidth; ++x)
            {
                const int i = pIndices[static_cast<size_t>(y) * iWidth + x];
                const uint8_t aBlack[3] = {0, 0, 0};
                // An index beyond the palette takes black instead of reading past the caller's
                // array.
                const uint8_t* e = i < iEntries ? pPalette + i * 3 : aBlack;
                pRow[x * 4] = e[2];
                pRow[x * 4 + 1] = e[1];
                pRow[x * 4 + 2] = e[0];
                pRow[x * 4 + 3] = 255;
            }
        }
        p->pSystem->UnlockRect();
    }
    return Kx2KImageSurfaces().Create(p);
}

Kx2KImageSurface* Kx2KFindImageSurface(uint32_t uImage)
{
    return Kx2KImageSurfaces().Find(uImage);
}

void Kx2KDeleteImageSurface(uint32_t uImage)
{
    Kx2KImageSurface* p = Kx2KFindImageSurface(uImage);
    if (!p)
        return;
    // Both copies may be null, which ReleaseAndNull allows. The handle is removed last, because
    // the pointer was looked up through it.
    ReleaseAndNull(p->pVideo);
    ReleaseAndNull(p->pSystem);
    delete p;
    Kx2KImageSurfaces().Delete(uImage);
}

void Kx2KRestoreImageSurface(Kx2KGraphicDDK* pDDK, Kx2KImageSurface* p)
{
    // An existing video copy ends the call at once, which makes it cheap enough to run before each
    // draw.
    if (!pDDK || !pDDK->pDevice || !p || !p->pSystem || p->pVideo)
        return;
    p->pVideo = MakeSurface(pDDK, p->iWidth, p->iHeight, true);
    if (!p->pVideo)
    {
        // After a failed first attempt, room is made for the image plus the reserve, cut to 32
        // bits. The eviction's result is not tested, as the second attempt shows whether it was
        // enough.
        uint64_t uNeed =
            static_cast<uint64_t>(p->iWidth) * p->iHeight * pDDK->iColorDepth / 8 + kKx2KVideoMemoryReserve;
        Kx2KFreeVideoMemory(pDDK, static_cast<uint32_t>(std::min<uint64_t>(uNeed, 0xFFFFFFFFu)));
        p->pVideo = MakeSurface(pDDK, p->iWidth, p->iHeight, true);
        if (!p->pVideo)
            return;
    }
    Pf::LoadSurfaceFromSurface(p->pVideo, nullptr, p->pSystem, nullptr, Pf::kFilterLinear, 0);
}

void Kx2KDrawImageSurface(Kx2KViewport* pViewport, Kx2KImageSurface* p, int iX, int iY, int iMode)
{
    (void)iMode; // every mode places the image as mode 0 does
    if (!pViewport || !p || !pViewport->pDevice || !pViewport->pDevice->pBackBuffer)
        return;
    Kx2KGraphicDDK* pDDK = pViewport->pDevice;
    const Pf::RenderViewport& v = pViewport->viewport;
    const int iVw = static_cast<int>(v.uWidth), iVh = static_cast<int>(v.uHeight);
    // Clips the image to the viewport, in image coordinates. An image 100 wide at iX = -20 in a
    // viewport 640 wide gives left 20 and right min(100, 660) = 100, so 80 columns remain.
    Pf::RenderRect src{std::max(-iX, 0), std::max(-iY, 0), std::min(p->iWidth, iVw - iX),
                       std::min(p->iHeight, iVh - iY)};
    // Nothing is visible when the image lies wholly outside the viewport. Leaving here also avoids
    // building a video copy for it.
    if (src.right <= src.left || src.bottom <= src.top)
        return;
    Pf::RenderRect dst;
    // A negative position was already taken off the source's left and top edge, so the target
    // starts at the viewport's own corner. Its size is copied from the source, which keeps the
    // picture unscaled.
    dst.left = static_cast<int>(v.uX) + std::max(iX, 0);
    dst.top = static_cast<int>(v.uY) + std::max(iY, 0);
    dst.right = dst.left + (src.right - src.left);
    dst.bottom = dst.top + (src.bottom - src.top);
    Pf::RenderSurface* pSource = p->pSystem;
    // A keep-video image is drawn from its video copy, rebuilt if it was evicted. If that fails
    // pSource is null and the image is not drawn; there is no fallback to the system copy.
    if (p->bKeepVideo)
    {
        Kx2KRestoreImageSurface(pDDK, p);
        pSource = p->pVideo;
    }
    if (!pSource)
        return;
    Pf::LoadSurfaceFromSurface(pDDK->pBackBuffer, &dst, pSource, &src, Pf::kFilterLinear, 0);
}

int Kx2KEnsureVideoMemory(Kx2KGraphicDDK* pDDK, uint32_t uBytes)
{
    if (!pDDK || !pDDK->pDevice)
        return 0;
    const uint64_t uAvailable = pDDK->pDevice->GetAvailableTextureMem();
    const uint64_t uTwice = 2ull * uBytes;
    auto clamp32 = [](uint64_t u) { return static_cast<uint32_t>(std::min<uint64_t>(u, 0xFFFFFFFFu)); };
    // This test has to come first: the values are unsigned, and subtracting the reserve from a
    // smaller amount would wrap to a huge one. The reserve is then requested on top of the doubled
    // size.
    if (uAvailable < kKx2KVideoMemoryReserve)
        return Kx2KFreeVideoMemory(pDDK, clamp32(kKx2KVideoMemoryReserve + uTwice));
    if (uAvailable - kKx2KVideoMemoryReserve >= uTwice)
        return 1;
    // The reserve is intact but the rest is too small. The full doubled size is freed, not just
    // the shortfall.
    return Kx2KFreeVideoMemory(pDDK, clamp32(uTwice));
}

int Kx2KFreeVideoMemory(Kx2KGraphicDDK* pDDK, uint32_t uNeeded)
{
    if (!pDDK)
        return 0;
    // Counts the estimated bytes freed over all passes together, so each pass goes on from what
    // the earlier ones achieved. These are computed sizes, not amounts reported by the device.
    uint64_t uTotal = 0;
    Kx2KHandleTable<Kx2KImageSurface>& images = Kx2KImageSurfaces();
    Kx2KHandleTable<Kx2KTexture>& textures = Kx2KTextures();
    // Drops the video copies of images older than iAbove in table order and returns true once
    // enough is freed, leaving the rest untouched. System copies stay, so an evicted object can be
    // rebuilt.
    auto imagePass = [&](int iAbove, bool bAnyDevice)
    {
        for (int i = 0; i < images.Count(); ++i)
        {
            Kx2KImageSurface* p = images.At(i);
            if (p && (bAnyDevice || p->pDevice == pDDK) && p->pVideo && p->iAge > iAbove)
            {
                // The size is worked out with the colour depth of the object's own device, which
                // in the last pass can differ from pDDK.
                uTotal += Free(p->pDevice ? p->pDevice : pDDK, p);
                if (uTotal >= uNeeded)
                    return true;
            }
        }
        return false;
    };
    auto texturePass = [&](int iAbove, bool bAnyDevice)
    {
        for (int i = 0; i < textures.Count(); ++i)
        {
            Kx2KTexture* p = textures.At(i);
            if (p && p->pData && (bAnyDevice || p->pDevice == pDDK) && p->pData->pVideo &&
                p->pData->iAge > iAbove)
            {
                uTotal += Free(p->pDevice ? p->pDevice : pDDK, p->pData);
                if (uTotal >= uNeeded)
                    return true;
            }
        }
        return false;
    };
    // Runs from least to most costly and stops at the first pass that reaches the goal: images,
    // then textures, above age 1000, then both above 30. An age of 31 is taken in the second
    // round, 30 is not. Only objects of pDDK are touched so far.
    if (imagePass(1000, false) || texturePass(1000, false) || imagePass(30, false) || texturePass(30, false))
        return 1;
    // The threshold of the remaining pass is 1, so copies aged 0 or 1 survive even that one. A
    // texture just brought back by Kx2KRecoverTexture is therefore not evicted again at once.
    Kx2KDiagnostic("Video memory is almost fully using now ! ");
    // The last pass takes every device's objects, as its message says.
    if (!imagePass(1, true))
        texturePass(1, true);
    Kx2KDiagnostic("ALL texture and image are deleted from video memory");
    // Copies already dropped stay dropped even when the total falls short and 0 is returned.
    return uTotal >= uNeeded ? 1 : 0;
}

void Kx2KAgeTextures(Kx2KGraphicDDK* pDDK)
{
    Kx2KHandleTable<Kx2KTexture>& textures = Kx2KTextures();
    for (int i = 0; i < textures.Count(); ++i)
    {
        Kx2KTexture* p = textures.At(i);
        // The count stops at 1024, the same value Free sets, so it cannot overflow. Between
        // recoveries the age is the number of calls made for this device, and after 31 of them a
        // texture falls into the second eviction round.
        if (p && p->pDevice == pDDK && p->pData && p->pData->iAge < 1024)
            ++p->pData->iAge;
    }
}

void Kx2KAgeImageSurfaces(Kx2KGraphicDDK* pDDK)
{
    Kx2KHandleTable<Kx2KImageSurface>& images = Kx2KImageSurfaces();
    for (int i = 0; i < images.Count(); ++i)
    {
        Kx2KImageSurface* p = images.At(i);
        // Ageing is kept per device, so one device's calls do not make another's images look old.
        // The limit here lets the count reach 1025, where it stays.
        if (p && p->pDevice == pDDK && p->iAge <= 1024)
            ++p->iAge;
    }
}
