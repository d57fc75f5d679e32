/*
 * Turns image files, archive entries and raw pixel buffers into surfaces and hands them to sprites
 * as image slots. The general loaders pick a decoder by extension and read the whole file or entry
 * into memory first. The BMP and LB decoders check the header against the data size and bring rows
 * and colours into a tight top-down buffer, which the palette and RGB writers pass through Convert
 * into a locked surface. Surface functions return null on failure and leave the reported size
 * alone. The sprite loaders take a negative slot as failure and fall back to blank pages.
 */
#include "engine/device/Kx2KSpriteFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfImageCodec.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KFile.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/KxImageFile.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace
{
// No image file of the 2D layer comes near this; a larger one is refused before it is read.
constexpr uint32_t kMaxImageFileBytes = 256u << 20;

void Refuse(const char* pWhat, long long a, long long b)
{
    debug_out.DisplayMsg(1, "ERROR", "sprite image refused: %s (%lld, %lld)", pWhat, a, b);
}

// Assembles the bytes lowest first, so the offset needs no alignment and the host byte order does
// not matter; each byte is widened before its shift so that the top one cannot run into a sign
// bit.
uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Takes wide signed values so that a 32-bit unsigned size from a file arrives unchanged instead of
// turning negative. The side limits run before the product, which is then formed from positive,
// bounded sides.
bool SizeOk(long long w, long long h)
{
    if (w < 1 || h < 1 || w > Pf::kMaxImageSide || h > Pf::kMaxImageSide ||
        static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > Pf::kMaxImagePixels)
    {
        Refuse("image size", w, h);
        return false;
    }
    return true;
}

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

std::string ExtensionOf(const char* pPath)
{
    std::string sExt;
    KxSplitPath(pPath, nullptr, nullptr, &sExt);
    return sExt;
}

bool ReadWholeFile(const char* pPath, std::vector<uint8_t>& bytes)
{
    Kx2KFile* pFile = Kx2KFile::Open(pPath, Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    if (!pFile)
        return false;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    bool bOk = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxImageFileBytes;
    if (bOk)
    {
        bytes.resize(uSize);
        // An empty file counts as read and gives an empty buffer, so the decoders have to reject
        // it; a short read fails.
        bOk = uSize == 0 || Kx2KFile::Read(pFile, bytes.data(), uSize) == uSize;
    }
    else
        Refuse("file size", uSize, kMaxImageFileBytes);
    Kx2KFile::Close(pFile);
    return bOk;
}

// Reads the archive's current entry and leaves it open; closing is up to the caller. A negative
// size is sorted out before the cast to unsigned.
bool ReadWholeEntry(iLSyOmniFile* pOmni, std::vector<uint8_t>& bytes)
{
    const int iSize = pOmni->GetFileSize();
    if (iSize < 0 || static_cast<uint32_t>(iSize) > kMaxImageFileBytes)
    {
        Refuse("entry size", iSize, kMaxImageFileBytes);
        return false;
    }
    bytes.resize(static_cast<size_t>(iSize));
    return iSize == 0 || pOmni->ReadFile(bytes.data(), iSize) == iSize;
}

// Callers come here only once the surface exists, so a failed load leaves the caller's variables
// untouched. Either pointer may be null.
void Report(int w, int h, int* pWidth, int* pHeight)
{
    if (pWidth)
        *pWidth = w;
    if (pHeight)
        *pHeight = h;
}

// Whole JPEG or DDS files go to the image helpers.
Pf::RenderSurface* WholeToSurface(uint32_t uDevice, const std::vector<uint8_t>& bytes, int* pWidth, int* pHeight)
{
    // The header is parsed first, so an oversized picture is refused before a surface is made for
    // it.
    Pf::ImageInfo info;
    if (bytes.empty() ||
        !Pf::RenderSucceeded(Pf::GetImageInfoFromFileInMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), info)) ||
        !SizeOk(info.uWidth, info.uHeight))
        return nullptr;
    Pf::RenderSurface* p =
        Kx2KMakeImageSurface(uDevice, static_cast<int>(info.uWidth), static_cast<int>(info.uHeight));
    if (!p)
        return nullptr;
    if (!Pf::RenderSucceeded(Pf::LoadSurfaceFromFileInMemory(p, nullptr, bytes.data(),
                                                             static_cast<uint32_t>(bytes.size()), Pf::kFilterNone,
                                                             0, nullptr)))
    {
        p->Release();
        return nullptr;
    }
    Report(static_cast<int>(info.uWidth), static_cast<int>(info.uHeight), pWidth, pHeight);
    return p;
}

// A TGA (or any image the header parser knows) held whole.
Pf::RenderSurface* RawToSurface(uint32_t uDevice, const std::vector<uint8_t>& bytes, int* pWidth, int* pHeight)
{
    if (bytes.empty() || bytes.size() > 0x7FFFFFFFu)
        return nullptr;
    int w = 0, h = 0, iBits = 0, iColours = 0, iOffset = 0;
    const int iSize = static_cast<int>(bytes.size());
    KxImageKind kind = KxParseImageHeader(bytes.data(), iSize, &w, &h, &iBits, &iColours, &iOffset);
    // The data offset comes out of the file, so it must lie inside the buffer before it is added
    // to the pointer.
    if (!kind || iOffset < 0 || iOffset > iSize)
        return nullptr;
    unsigned char* pPalette = nullptr;
    unsigned char* pPixels = nullptr;
    if (!KxDecodeImageData(bytes.data() + iOffset, iSize - iOffset, kind, w, h, iBits, iColours, &pPalette,
                           &pPixels))
        return nullptr;
    // From here on the decoder's arrays are freed with delete[] on each return below.
    std::unique_ptr<unsigned char[]> palette(pPalette), pixels(pPixels);
    Pf::RenderSurface* p = nullptr;
    if (kind & kKxImageColourMapped)
    {
        if (!palette || iColours < 1 || iColours > 256)
            return nullptr;
        // Colour map entries are stored blue, green, red.
        std::vector<uint8_t> rgb(static_cast<size_t>(iColours) * 3);
        for (int i = 0; i < iColours; ++i)
        {
            // Kx2KPaletteToSurface wants red first, so the outer bytes change places: 10, 20, 30
            // becomes 30, 20, 10.
            rgb[i * 3] = palette[i * 3 + 2];
            rgb[i * 3 + 1] = palette[i * 3 + 1];
            rgb[i * 3 + 2] = palette[i * 3];
        }
        p = Kx2KPaletteToSurface(uDevice, rgb.data(), iColours, pixels.get(), w, h);
    }
    else if (kind & kKxImage24)
        p = Kx2KRgbToSurface(uDevice, pixels.get(), w, h);
    else if (kind & kKxImage32)
        p = Kx2KRgbaToSurface(uDevice, pixels.get(), w, h);
    if (p)
        Report(w, h, pWidth, pHeight);
    return p;
}

// Makes a surface and calls write once per pixel with the 4 destination bytes and the pixel's
// index in a tightly packed top-down source. Pixel x 3, y 2 of a 100 wide image has index 203, so
// the source buffer must hold w * h pixels.
template <class Write> Pf::RenderSurface* Convert(uint32_t uDevice, int w, int h, Write write)
{
    if (!SizeOk(w, h))
        return nullptr;
    Pf::RenderSurface* p = Kx2KMakeImageSurface(uDevice, w, h);
    if (!p)
        return nullptr;
    Pf::LockedRect locked;
    if (!Pf::RenderSucceeded(p->LockRect(locked, nullptr, 0)))
    {
        p->Release();
        return nullptr;
    }
    for (int y = 0; y < h; ++y)
    {
        uint8_t* pRow = static_cast<uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.iPitch;
        for (int x = 0; x < w; ++x)
            write(pRow + x * 4, static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x));
    }
    p->UnlockRect();
    return p;
}

// Loads every frame name (one, or base00 ... for several); 1, 0 or -1 as the loader's result.
int LoadFrames(uint32_t uDevice, iL2DSprite* pSprite, const char* pFile, int iCount, int iCellWidth,
               int iCellHeight)
{
    // Without a scene or world there are no archives and no extra folders, and only the loose-file
    // search below can succeed.
    iLSyGameWorld* pWorld = pSprite->m_pScene ? pSprite->m_pScene->GetHost() : nullptr;
    std::string sFolder, sName, sExt;
    KxSplitPath(pFile, &sFolder, &sName, &sExt);
    iLSyOmniFile* pOmni5 = pWorld ? pWorld->GetOmniFile(5) : nullptr;
    iLSyOmniFile* pOmni3 = pWorld ? pWorld->GetOmniFile(3) : nullptr;
    const char* pExtra = pWorld ? pWorld->GetExtraPath() : "";
    const char* pImage = pWorld ? pWorld->GetImagePath() : "";
    for (int i = 0; i < iCount; ++i)
    {
        std::string sFrame = sName;
        // Several frames get a number of at least two digits: frame 7 of "walk" is "walk07", while
        // a single frame uses the name unchanged.
        if (iCount > 1)
        {
            char acNumber[16];
            std::snprintf(acNumber, sizeof acNumber, "%02d", i);
            sFrame += acNumber;
        }
        std::string sPath;
        int iSlot = -1, w = 0, h = 0;
        bool bFound = false;
        // The searches take three fallback extensions at a time, so five are tried in two rounds,
        // with jpg repeated to fill the last place.
        static const char* const s_aExts[2][3] = {{"lsi", "lbi", "tga"}, {"bmp", "jpg", "jpg"}};
        // Both rounds go through the archives before any loose file is looked at, so an archived
        // bmp wins over a loose lsi.
        for (int k = 0; k < 2 && !bFound; ++k)
        {
            std::string sN = sFrame, sE = sExt;
            if (iLSyOmniFile* pHit = KxFindFileInOmniFiles(sPath, sFolder.c_str(), sN.data(), sE.data(), pOmni5,
                                                           pOmni3, s_aExts[k][0], s_aExts[k][1], s_aExts[k][2]))
            {
                // Set when something is found, not when it loads: a damaged first hit ends the
                // search and the sprite gets blank pages.
                bFound = true;
                std::string sHitName, sHitExt;
                KxSplitPath(sPath.c_str(), nullptr, &sHitName, &sHitExt);
                if ((SameText(sHitExt, "lsi") || SameText(sHitExt, "lst")) && sHitName.size() >= 2)
                {
                    // The open entry is the list file; the name found keeps the entry number.
                    std::vector<uint8_t> bytes;
                    // The last two characters of the name give the entry: "icon07" picks entry 7.
                    if (ReadWholeEntry(pHit, bytes))
                        iSlot = Kx2KPutImage(Kx2KListEntryToSurface(uDevice, bytes.data(), bytes.size(),
                                                                    std::atoi(sHitName.c_str() + sHitName.size() - 2),
                                                                    &w, &h));
                }
                else
                    iSlot = Kx2KLoadOmniImage(uDevice, pHit, sHitExt.c_str(), &w, &h);
                // The list and bmp branches leave the entry open, so it is closed here.
                pHit->CloseFile();
            }
        }
        for (int k = 0; k < 2 && !bFound; ++k)
            if (KxFindFile(sPath, sFolder.c_str(), sFrame.c_str(), sExt.c_str(), pExtra, pImage, s_aExts[k][0],
                           s_aExts[k][1], s_aExts[k][2]))
            {
                bFound = true;
                iSlot = Kx2KLoadImageFile(uDevice, sPath.c_str(), &w, &h);
            }
        // One frame that cannot be loaded discards those loaded before it, and blank pages take
        // the place of the whole set.
        if (iSlot < 0)
        {
            pSprite->DropPages();
            Kx2KCreateBlankPages(uDevice, pSprite, iCount, iCellWidth, iCellHeight);
            return -1;
        }
        pSprite->m_pImages[i] = iSlot;
        Kx2KAddImageRef(iSlot);
        // The first frame sets the cell grid: 330 wide with 32-wide cells gives 10 columns, and
        // the remaining 10 pixels are ignored. The division relies on the caller having refused
        // cell sizes below 1.
        if (i == 0)
        {
            pSprite->m_uFlags |= kL2DRebuildTiles;
            pSprite->m_iPages = iCount;
            pSprite->m_iColumns = w / iCellWidth;
            pSprite->m_iRows = h / iCellHeight;
        }
        // Checked for each frame: a picture smaller than one cell empties the sprite and gives 0.
        if (w < iCellWidth || h < iCellHeight)
        {
            pSprite->DropPages();
            pSprite->ResizePages(0);
            return 0;
        }
    }
    return 1;
}
} // namespace

// Returns 1 when every frame loaded, -1 when blank pages stand in for a missing name or picture,
// and 0 when the sprite is null or ends without pages.
int Kx2KLoadSpriteFile(uint32_t uDevice, iL2DSprite* pSprite, const char* pFile, int iCount, int iCellWidth,
                       int iCellHeight)
{
    if (!pSprite)
        return 0;
    if (iCellWidth <= 0 || iCellHeight <= 0)
    {
        pSprite->DropPages();
        pSprite->ResizePages(0);
        return 0;
    }
    if (iCount < 1)
        iCount = 1;
    Kx2KChooseImageFormat(uDevice);
    pSprite->DropPages();
    pSprite->ResizePages(iCount);
    if (!pFile)
    {
        Kx2KCreateBlankPages(uDevice, pSprite, iCount, iCellWidth, iCellHeight);
        return -1;
    }
    return LoadFrames(uDevice, pSprite, pFile, iCount, iCellWidth, iCellHeight);
}

// Makes a one-page, one-cell sprite from packed 3-byte pixels, blue first. iCount sizes the page
// array and the number of blank pages after a failure; a successful load still has one page.
int Kx2KLoadSpriteFromMemory(uint32_t uDevice, iL2DSprite* pSprite, const uint8_t* pPixels, int iCount,
                             int iWidth, int iHeight)
{
    if (!pSprite)
        return 0;
    if (iWidth <= 0 || iHeight <= 0)
    {
        pSprite->DropPages();
        pSprite->ResizePages(0);
        return 0;
    }
    if (iCount < 1)
        iCount = 1;
    pSprite->DropPages();
    pSprite->ResizePages(iCount);
    int iSlot = Kx2KCreateImageFromRgb(uDevice, pPixels, iWidth, iHeight);
    if (iSlot < 0)
    {
        Kx2KCreateBlankPages(uDevice, pSprite, iCount, iWidth, iHeight);
        return -1;
    }
    pSprite->m_uFlags |= kL2DRebuildTiles;
    Kx2KAddImageRef(iSlot);
    pSprite->m_pImages[0] = iSlot;
    pSprite->m_iPages = 1;
    pSprite->m_iColumns = pSprite->m_iRows = 1;
    return 1;
}

int Kx2KCreateImageFromRgb(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight)
{
    if (!pPixels)
        return -1;
    return Kx2KPutImage(Kx2KRgbToSurface(uDevice, pPixels, iWidth, iHeight));
}

int Kx2KLoadImageFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight)
{
    return Kx2KPutImage(Kx2KReadImageFile(uDevice, pPath, pWidth, pHeight));
}

// Chooses the decoder by extension. The bmp branch leaves the archive entry open; the other kinds
// close it before decoding.
int Kx2KLoadOmniImage(uint32_t uDevice, iLSyOmniFile* pOmni, const char* pExt, int* pWidth, int* pHeight)
{
    if (!pOmni)
        return -1;
    std::string sExt = pExt ? pExt : "";
    if (SameText(sExt, "bmp"))
        return Kx2KPutImage(Kx2KReadOmniBmp(uDevice, pOmni, pWidth, pHeight));
    if (SameText(sExt, "tga"))
        return Kx2KPutImage(Kx2KReadOmniRaw(uDevice, pOmni, pWidth, pHeight));
    std::vector<uint8_t> bytes;
    bool bRead = ReadWholeEntry(pOmni, bytes);
    pOmni->CloseFile();
    if (!bRead)
        return -1;
    if (SameText(sExt, "lbi") || SameText(sExt, "lbt"))
        return Kx2KPutImage(Kx2KLbToSurface(uDevice, bytes.data(), bytes.size(), 0, pWidth, pHeight));
    return Kx2KPutImage(WholeToSurface(uDevice, bytes, pWidth, pHeight));
}

Pf::RenderSurface* Kx2KReadImageFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight)
{
    if (!pPath)
        return nullptr;
    std::string sFolder, sName, sExt;
    KxSplitPath(pPath, &sFolder, &sName, &sExt);
    // A list picture is named by the list file plus two digits: "icons07.lsi" means entry 7 of
    // "icons.lsi". Both digits are required, and the length test comes first so that the indexing
    // stays inside the name.
    if (SameText(sExt, "lsi") || SameText(sExt, "lst"))
    {
        if (sName.size() < 2 || !std::isdigit(static_cast<unsigned char>(sName[sName.size() - 1])) ||
            !std::isdigit(static_cast<unsigned char>(sName[sName.size() - 2])))
            return nullptr;
        const int iEntry = std::atoi(sName.c_str() + sName.size() - 2);
        std::string sList;
        KxMakePath(sList, sFolder.c_str(), sName.substr(0, sName.size() - 2).c_str(), sExt.c_str());
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(sList.c_str(), bytes))
            return nullptr;
        return Kx2KListEntryToSurface(uDevice, bytes.data(), bytes.size(), iEntry, pWidth, pHeight);
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(pPath, bytes))
        return nullptr;
    if (SameText(sExt, "lbi") || SameText(sExt, "lbt"))
        return Kx2KLbToSurface(uDevice, bytes.data(), bytes.size(), 0, pWidth, pHeight);
    if (SameText(sExt, "tga"))
        return RawToSurface(uDevice, bytes, pWidth, pHeight);
    if (SameText(sExt, "bmp"))
        return Kx2KBmpToSurface(uDevice, bytes.data(), bytes.size(), pWidth, pHeight);
    return WholeToSurface(uDevice, bytes, pWidth, pHeight);
}

// Reads the whole list file from its start, whatever the position was, and lets Kx2KLbToSurface
// check the offset against the size. The file stays open for the caller.
Pf::RenderSurface* Kx2KReadListImage(uint32_t uDevice, Kx2KFile* pFile, int iOffset, int* pWidth, int* pHeight)
{
    if (!pFile || iOffset < 0)
        return nullptr;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    if (uSize == Kx2KFile::kInvalidFileSize || uSize > kMaxImageFileBytes ||
        Kx2KFile::Seek(pFile, 0, Kx2KFile::kFileBegin) != 0)
        return nullptr;
    std::vector<uint8_t> bytes(uSize);
    if (uSize && Kx2KFile::Read(pFile, bytes.data(), uSize) != uSize)
        return nullptr;
    return Kx2KLbToSurface(uDevice, bytes.data(), bytes.size(), static_cast<size_t>(iOffset), pWidth, pHeight);
}

Pf::RenderSurface* Kx2KReadBmpFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight)
{
    std::vector<uint8_t> bytes;
    if (!pPath || !ReadWholeFile(pPath, bytes))
        return nullptr;
    return Kx2KBmpToSurface(uDevice, bytes.data(), bytes.size(), pWidth, pHeight);
}

Pf::RenderSurface* Kx2KReadOmniBmp(uint32_t uDevice, iLSyOmniFile* pOmni, int* pWidth, int* pHeight)
{
    std::vector<uint8_t> bytes;
    if (!pOmni || !ReadWholeEntry(pOmni, bytes))
        return nullptr;
    return Kx2KBmpToSurface(uDevice, bytes.data(), bytes.size(), pWidth, pHeight);
}

Pf::RenderSurface* Kx2KReadRawFile(uint32_t uDevice, const char* pPath, int* pWidth, int* pHeight)
{
    std::vector<uint8_t> bytes;
    if (!pPath || !ReadWholeFile(pPath, bytes))
        return nullptr;
    return RawToSurface(uDevice, bytes, pWidth, pHeight);
}

// Closes the entry whether or not the read worked, unlike Kx2KReadOmniBmp, which leaves that to
// its caller.
Pf::RenderSurface* Kx2KReadOmniRaw(uint32_t uDevice, iLSyOmniFile* pOmni, int* pWidth, int* pHeight)
{
    std::vector<uint8_t> bytes;
    if (!pOmni)
        return nullptr;
    bool bRead = ReadWholeEntry(pOmni, bytes);
    pOmni->CloseFile();
    return bRead ? RawToSurface(uDevice, bytes, pWidth, pHeight) : nullptr;
}

// The palette holds red, green, blue triples. An index at or past iEntries becomes opaque black
// rather than a read beyond the palette.
Pf::RenderSurface* Kx2KPaletteToSurface(uint32_t uDevice, const uint8_t* pPalette, int iEntries,
                                        const uint8_t* pIndices, int iWidth, int iHeight)
{
    if (!pPalette || !pIndices || iEntries < 0)
        return nullptr;
    return Convert(uDevice, iWidth, iHeight, [&](uint8_t* d, size_t i) {
        const int k = pIndices[i];
        if (k >= iEntries)
        {
            d[0] = d[1] = d[2] = 0;
            d[3] = 255;
            return;
        }
        d[0] = pPalette[k * 3 + 2];
        d[1] = pPalette[k * 3 + 1];
        d[2] = pPalette[k * 3];
        d[3] = 255;
    });
}

// Bytes are copied in the order given, so the source must be blue, green, red; alpha is set to
// opaque.
Pf::RenderSurface* Kx2KRgbToSurface(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight)
{
    if (!pPixels)
        return nullptr;
    return Convert(uDevice, iWidth, iHeight, [&](uint8_t* d, size_t i) {
        std::memcpy(d, pPixels + i * 3, 3);
        d[3] = 255;
    });
}

Pf::RenderSurface* Kx2KRgbaToSurface(uint32_t uDevice, const uint8_t* pPixels, int iWidth, int iHeight)
{
    if (!pPixels)
        return nullptr;
    return Convert(uDevice, iWidth, iHeight, [&](uint8_t* d, size_t i) { std::memcpy(d, pPixels + i * 4, 4); });
}

Pf::RenderSurface* Kx2KBmpToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, int* pWidth,
                                    int* pHeight)
{
    // 54 bytes are the file header of 14 and the info header of 40; 0x4D42 is "BM" read low byte
    // first.
    if (!pData || uSize < 54 || U16(pData) != 0x4D42)
        return nullptr;
    // Read as signed: a top-down BMP stores a negative height, which SizeOk then refuses.
    const int32_t w = static_cast<int32_t>(U32(pData + 18)), h = static_cast<int32_t>(U32(pData + 22));
    const int iBits = U16(pData + 28);
    const uint32_t uCompression = U32(pData + 30);
    uint32_t uColours = U32(pData + 46);
    if (uCompression != 0 || (iBits != 8 && iBits != 24))
    {
        Refuse("BMP compression or depth", uCompression, iBits);
        return nullptr;
    }
    if (!SizeOk(w, h))
        return nullptr;
    // The palette, if there is one, and then the rows are taken to follow the headers directly;
    // the data offset in the header is not read.
    size_t uPos = 54;
    std::vector<uint8_t> palette;
    if (iBits == 8)
    {
        if (uColours == 0)
            uColours = 256;
        if (uColours > 256)
        {
            Refuse("BMP colours used", uColours, 256);
            return nullptr;
        }
        if (uSize - uPos < uColours * 4)
            return nullptr;
        palette.resize(uColours * 3);
        for (uint32_t i = 0; i < uColours; ++i)
        {
            palette[i * 3] = pData[uPos + i * 4 + 2];
            palette[i * 3 + 1] = pData[uPos + i * 4 + 1];
            palette[i * 3 + 2] = pData[uPos + i * 4];
        }
        uPos += uColours * 4;
    }
    const size_t uBytesPerPixel = iBits / 8;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes and a stride of 16.
    const size_t uRow = static_cast<size_t>(w) * uBytesPerPixel, uStride = (uRow + 3) & ~size_t{3};
    // Dividing avoids a product of stride and height that could overflow; the last row needs its
    // padding too.
    if ((uSize - uPos) / uStride < static_cast<size_t>(h))
    {
        Refuse("BMP rows past the data", w, h);
        return nullptr;
    }
    std::vector<uint8_t> pixels(uRow * static_cast<size_t>(h));
    // BMP rows run from the bottom up, so with h at 3 the first stored row lands in row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(h - 1 - y) * uRow, pData + uPos + y * uStride, uRow);
    Pf::RenderSurface* p = iBits == 8 ? Kx2KPaletteToSurface(uDevice, palette.data(), static_cast<int>(uColours),
                                                             pixels.data(), w, h)
                                      : Kx2KRgbToSurface(uDevice, pixels.data(), w, h);
    if (p)
        Report(w, h, pWidth, pHeight);
    return p;
}

Pf::RenderSurface* Kx2KLbToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, size_t uOffset,
                                   int* pWidth, int* pHeight)
{
    // The offset is tested first, because uSize - uOffset would wrap for an offset past the end.
    if (!pData || uOffset > uSize || uSize - uOffset < 16)
    {
        Refuse("LB image header past the data", static_cast<long long>(uOffset), static_cast<long long>(uSize));
        return nullptr;
    }
    const uint8_t* p = pData + uOffset;
    size_t uLeft = uSize - uOffset - 16;
    // In the 16-byte header the width is at 4, the height at 8 and the depth at 12; the first 4
    // bytes are not looked at.
    const uint32_t w = U32(p + 4), h = U32(p + 8), uBits = U32(p + 12);
    if (uBits != 8 && uBits != 24)
    {
        Refuse("LB image depth", uBits, 0);
        return nullptr;
    }
    if (!SizeOk(w, h))
        return nullptr;
    p += 16;
    std::vector<uint8_t> palette;
    if (uBits == 8)
    {
        if (uLeft < 1024)
            return nullptr;
        palette.resize(768);
        // 256 entries of 4 bytes, blue first, become red-first triples; the fourth byte is
        // dropped.
        for (int i = 0; i < 256; ++i)
        {
            palette[i * 3] = p[i * 4 + 2];
            palette[i * 3 + 1] = p[i * 4 + 1];
            palette[i * 3 + 2] = p[i * 4];
        }
        p += 1024;
        uLeft -= 1024;
    }
    const size_t uRow = uBits == 8 ? w : static_cast<size_t>(w) * 3;
    // The two depths pad differently: 8-bit rows round up in bytes, 24-bit rows in pixels. A width
    // of 5 gives a stride of 8 bytes or of 8 * 3 = 24 bytes, not 16 as in a BMP.
    const size_t uStride = uBits == 8 ? (uRow + 3) & ~size_t{3} : ((w + 3) & ~uint32_t{3}) * size_t{3};
    if (uLeft / uStride < h)
    {
        Refuse("LB image rows past the data", w, h);
        return nullptr;
    }
    std::vector<uint8_t> pixels(uRow * h);
    for (uint32_t y = 0; y < h; ++y)
    {
        const uint8_t* pFrom = p + y * uStride;
        uint8_t* pTo = pixels.data() + static_cast<size_t>(h - 1 - y) * uRow;
        if (uBits == 8)
            std::memcpy(pTo, pFrom, uRow);
        else
            for (uint32_t x = 0; x < w; ++x)
            {
                // Stored red, green, blue; the converter takes blue, green, red.
                pTo[x * 3] = pFrom[x * 3 + 2];
                pTo[x * 3 + 1] = pFrom[x * 3 + 1];
                pTo[x * 3 + 2] = pFrom[x * 3];
            }
    }
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    Pf::RenderSurface* pSurface = uBits == 8 ? Kx2KPaletteToSurface(uDevice, palette.data(), 256, pixels.data(), iw, ih)
                                             : Kx2KRgbToSurface(uDevice, pixels.data(), iw, ih);
    if (pSurface)
        Report(iw, ih, pWidth, pHeight);
    return pSurface;
}

// The list has a count at byte 4 and a table of 4-byte offsets from byte 8.
Pf::RenderSurface* Kx2KListEntryToSurface(uint32_t uDevice, const uint8_t* pData, size_t uSize, int iEntry,
                                          int* pWidth, int* pHeight)
{
    if (!pData || uSize < 8 || iEntry < 0)
        return nullptr;
    const uint32_t uCount = U32(pData + 4);
    // The entry must be below the stated count and its offset must lie in the data: 20 bytes hold
    // (20 - 8) / 4 = 3 offsets, so entry 2 passes and 3 is refused whatever the count says.
    if (static_cast<uint32_t>(iEntry) >= uCount || (uSize - 8) / 4 <= static_cast<size_t>(iEntry))
    {
        Refuse("image list entry", iEntry, uCount);
        return nullptr;
    }
    const uint32_t uOffset = U32(pData + 8 + static_cast<size_t>(iEntry) * 4);
    // Offset 0 would point at the list's own header, so it counts as an entry without a picture
    // and is not logged.
    if (uOffset == 0)
        return nullptr;
    return Kx2KLbToSurface(uDevice, pData, uSize, uOffset, pWidth, pHeight);
}

void Kx2KDrawImageFile(uint32_t uDevice, int iSlot, int iX, int iY, const char* pFile, int iSourceX,
                       int iSourceY, int iWidth, int iHeight, uint32_t uKey)
{
    Pf::RenderSurface* pTarget = Kx2KGetImageSurface(iSlot);
    if (!pTarget || !pFile || iWidth <= 0 || iHeight <= 0)
        return;
    const std::string sExt = ExtensionOf(pFile);
    // These formats are copied without a colour key; for the others uKey is passed on and no
    // filter is used.
    const bool bOwnFormat =
        SameText(sExt, "lbi") || SameText(sExt, "lbt") || SameText(sExt, "kxi") || SameText(sExt, "kxt");
    int w = 0, h = 0;
    Pf::RenderSurface* pImage = Kx2KReadImageFile(uDevice, pFile, &w, &h);
    if (!pImage)
        return;
    Pf::SurfaceDesc d;
    pTarget->GetDesc(d);
    const Pf::RenderRect rcTo{iX, iY, iX + iWidth, iY + iHeight};
    const Pf::RenderRect rcFrom{iSourceX, iSourceY, iSourceX + iWidth, iSourceY + iHeight};
    // Both rectangles must lie inside their surfaces.
    if (rcTo.left >= 0 && rcTo.top >= 0 && static_cast<uint32_t>(rcTo.right) <= d.uWidth &&
        static_cast<uint32_t>(rcTo.bottom) <= d.uHeight && rcFrom.left >= 0 && rcFrom.top >= 0 &&
        rcFrom.right <= w && rcFrom.bottom <= h)
        Pf::LoadSurfaceFromSurface(pTarget, &rcTo, pImage, &rcFrom,
                                   bOwnFormat ? Pf::kFilterLinear : Pf::kFilterNone, bOwnFormat ? 0 : uKey);
    else
        Refuse("image rectangle outside a surface", iX, iY);
    // The picture is needed only for this copy and is released also when the rectangles were
    // refused.
    pImage->Release();
}
