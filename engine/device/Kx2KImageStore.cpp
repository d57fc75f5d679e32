/*
 * Keeps sprite pixels as surfaces in numbered slots of one process-wide store. Surface, tile list
 * and reference count sit in parallel arrays indexed by slot, and a short separate list records
 * which slots are render targets. Kx2KInitImageStore must run first, since no image is made while
 * the world count is 0; the Kx2KEndImageStore call that brings the count back to 0 frees the
 * contents. Sprites hold slot numbers in their page arrays, so a surface can be replaced under an
 * unchanged number. Around a device reset, Kx2KReleaseRenderTargets empties the recorded slots and
 * Kx2KRestoreRenderTargets refills them.
 */
#include "engine/device/Kx2KImageStore.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/objects/iL2DSprite.h"

#include <vector>

namespace
{
// The three vectors must stay the same length, because a slot number checked against surfaces
// alone is then used to index tiles and refs too.
struct ImageStore
{
    std::vector<Pf::RenderSurface*> surfaces;
    std::vector<Kx2KImageTile*> tiles;
    std::vector<int> refs;
    // One past the highest slot ever filled. Releasing an image does not lower it, so it is no
    // count of live images.
    int iUsed = 0;
    Kx2KRenderTargetRecord aTargets[kKx2KRenderTargetRecords];
    int iTargets = 0;
    int iWorlds = 0;
    Pf::RenderFormat format = Pf::kFmtA1R5G5B5;
    bool bFormatChosen = false;
};

ImageStore& Store()
{
    static ImageStore s_Store;
    return s_Store;
}

Pf::RenderDevice* DeviceOf(uint32_t uDevice)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p ? p->pDevice : nullptr;
}

// Returns the lowest slot without a surface. With 128 full slots it notes 128, grows the store to
// 256 and returns 128, the first new slot. The slot is not reserved until Take stores a surface in
// it.
int FreeSlot()
{
    ImageStore& s = Store();
    for (size_t i = 0; i < s.surfaces.size(); ++i)
        if (!s.surfaces[i])
            return static_cast<int>(i);
    int iSlot = static_cast<int>(s.surfaces.size());
    Kx2KGrowImageStore();
    return iSlot;
}

// Stores the pointer without adding a reference to the surface or releasing the one it replaces.
// Filling slot 5 in a fresh store raises iUsed to 6.
void Take(int iSlot, Pf::RenderSurface* p)
{
    ImageStore& s = Store();
    s.surfaces[static_cast<size_t>(iSlot)] = p;
    if (s.iUsed < iSlot + 1)
        s.iUsed = iSlot + 1;
}

// Frees the slot whatever its reference count. Nulling the surface is what makes FreeSlot offer
// the number again. The caller must have checked the slot, as there is no range test here.
void FreeSlotContents(int iSlot)
{
    ImageStore& s = Store();
    size_t i = static_cast<size_t>(iSlot);
    if (s.surfaces[i])
        s.surfaces[i]->Release();
    s.surfaces[i] = nullptr;
    Kx2KDeleteTileList(s.tiles[i]);
    s.tiles[i] = nullptr;
    s.refs[i] = 0;
}

bool PageSurface(iL2DSprite* pSprite, int iPage, Pf::RenderSurface*& p)
{
    if (!pSprite || !pSprite->m_pImages || iPage < 0 || iPage >= pSprite->m_iPages)
        return false;
    // A page number of -1 yields a null surface here, so pages without a slot are reported as
    // absent.
    p = Kx2KGetImageSurface(pSprite->m_pImages[iPage]);
    return p != nullptr;
}
} // namespace

void Kx2KInitImageStore()
{
    ImageStore& s = Store();
    // Worlds share the store: only the first one lays out the empty slots, and later calls merely
    // raise the count, so images already made survive.
    if (++s.iWorlds == 1)
    {
        s.surfaces.assign(kKx2KImageStoreStep, nullptr);
        s.tiles.assign(kKx2KImageStoreStep, nullptr);
        s.refs.assign(kKx2KImageStoreStep, 0);
        s.iUsed = 0;
        s.iTargets = 0;
        for (Kx2KRenderTargetRecord& r : s.aTargets)
            r = Kx2KRenderTargetRecord{};
    }
}

void Kx2KEndImageStore(uint32_t uDevice)
{
    ImageStore& s = Store();
    // Must pair with Kx2KInitImageStore. While other worlds remain, the images stay.
    if (--s.iWorlds < 1)
    {
        for (size_t i = 0; i < s.surfaces.size(); ++i)
            FreeSlotContents(static_cast<int>(i));
        s.surfaces.clear();
        s.tiles.clear();
        s.refs.clear();
        s.iUsed = 0;
        s.iTargets = 0;
        // Pins the count at 0 after a surplus call, so that the next Kx2KInitImageStore counts to
        // 1 and sets the arrays up again.
        s.iWorlds = 0;
    }
    // The device's sprite batch goes on each call, even when other worlds keep the store alive.
    if (Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice); p && p->pSpriteBatch)
    {
        p->pSpriteBatch->Release();
        p->pSpriteBatch = nullptr;
    }
}

void Kx2KResetImageStore()
{
    ImageStore& s = Store();
    for (size_t i = 0; i < s.surfaces.size(); ++i)
        FreeSlotContents(static_cast<int>(i));
    // The vectors hold raw pointers, so the surfaces had to be released before this assignment
    // drops them. Unlike Kx2KEndImageStore, it also forgets the chosen format.
    s = ImageStore{};
}

// Every pixel writer of the 2D layer writes 32-bit pixels, so surfaces are A8R8G8B8 whatever format the
// adapter check chose.
Pf::RenderSurface* Kx2KMakeImageSurface(uint32_t uDevice, int iWidth, int iHeight)
{
    Pf::RenderDevice* pDevice = DeviceOf(uDevice);
    if (!pDevice || iWidth <= 0 || iHeight <= 0)
        return nullptr;
    Pf::RenderSurface* p = nullptr;
    if (!Pf::RenderSucceeded(pDevice->CreateOffscreenPlainSurface(static_cast<uint32_t>(iWidth),
                                                                  static_cast<uint32_t>(iHeight), Pf::kFmtA8R8G8B8,
                                                                  Pf::kPoolScratch, &p)))
        return nullptr;
    return p;
}

// On success the store owns the surface and Kx2KReleaseImage releases it. On -1 the surface is
// untouched and still belongs to the caller. The new slot's reference count is 0.
int Kx2KPutImage(Pf::RenderSurface* pSurface)
{
    if (!pSurface || Store().iWorlds < 1)
        return -1;
    int iSlot = FreeSlot();
    Take(iSlot, pSurface);
    return iSlot;
}

int Kx2KCreateImage(uint32_t uDevice, int iWidth, int iHeight)
{
    // Tested before the surface is made: Kx2KPutImage would refuse it without a world, and nobody
    // would be left to release it.
    if (Store().iWorlds < 1)
        return -1;
    return Kx2KPutImage(Kx2KMakeImageSurface(uDevice, iWidth, iHeight));
}

int Kx2KCreateRenderTargetImage(uint32_t uDevice, int iWidth, int iHeight)
{
    ImageStore& s = Store();
    Pf::RenderDevice* pDevice = DeviceOf(uDevice);
    if (!pDevice || s.iWorlds < 1 || iWidth <= 0 || iHeight <= 0)
        return -1;
    Pf::RenderSurface* p = nullptr;
    if (!Pf::RenderSucceeded(pDevice->CreateRenderTarget(static_cast<uint32_t>(iWidth),
                                                         static_cast<uint32_t>(iHeight), Pf::kFmtA8R8G8B8, 0,
                                                         true, &p)))
        return -1;
    // Cannot be -1 here, since a world exists and the surface was made, so indexing refs with it
    // is valid.
    int iSlot = Kx2KPutImage(p);
    // Unlike Kx2KCreateImage, a render target starts with one reference already counted.
    s.refs[static_cast<size_t>(iSlot)] += 1;
    Kx2KRecordRenderTarget(uDevice, iSlot, iWidth, iHeight);
    return iSlot;
}

void Kx2KRecordRenderTarget(uint32_t uDevice, int iSlot, int iWidth, int iHeight)
{
    ImageStore& s = Store();
    if (s.iTargets < kKx2KRenderTargetRecords)
        s.aTargets[s.iTargets++] = Kx2KRenderTargetRecord{uDevice, iSlot, iWidth, iHeight};
}

void Kx2KReleaseImage(int iSlot)
{
    if (!Kx2KIsImageSlot(iSlot))
        return;
    FreeSlotContents(iSlot);
    ImageStore& s = Store();
    // Closes the gap in place and keeps the order: with records for slots 3, 7 and 9, releasing 7
    // leaves 3 and 9 and a count of 2.
    int iKept = 0;
    for (int i = 0; i < s.iTargets; ++i)
        if (s.aTargets[i].iSlot != iSlot)
            s.aTargets[iKept++] = s.aTargets[i];
    s.iTargets = iKept;
}

int Kx2KAddImageRef(int iSlot)
{
    if (!Kx2KIsImageSlot(iSlot))
        return 0;
    return ++Store().refs[static_cast<size_t>(iSlot)];
}

// Returns the references left and stops at 0. Reaching 0 frees nothing; that takes a separate
// Kx2KReleaseImage call.
int Kx2KReleaseImageRef(int iSlot)
{
    if (!Kx2KIsImageSlot(iSlot))
        return 0;
    int& r = Store().refs[static_cast<size_t>(iSlot)];
    if (r > 0)
        --r;
    return r;
}

// Adds 128 slots to the three arrays together. Resizing may move them, so a reference obtained
// from Kx2KImageTiles must not be kept across a call that can grow the store.
void Kx2KGrowImageStore()
{
    ImageStore& s = Store();
    size_t n = s.surfaces.size() + kKx2KImageStoreStep;
    s.surfaces.resize(n, nullptr);
    s.tiles.resize(n, nullptr);
    s.refs.resize(n, 0);
}

void Kx2KFillImage(int iSlot, uint8_t r, uint8_t g, uint8_t b)
{
    Pf::RenderSurface* p = Kx2KGetImageSurface(iSlot);
    if (!p)
        return;
    Pf::SurfaceDesc desc;
    Pf::LockedRect locked;
    if (!Pf::RenderSucceeded(p->GetDesc(desc)) || !Pf::RenderSucceeded(p->LockRect(locked, nullptr, 0)))
        return;
    // Opaque alpha in the top byte, then red, green and blue: 255, 128, 0 gives 0xFFFF8000.
    const uint32_t uValue = 0xFF000000u + (uint32_t{r} << 16) + (uint32_t{g} << 8) + b;
    for (uint32_t y = 0; y < desc.uHeight; ++y)
    {
        // Rows are stepped by the pitch in bytes, which may be larger than four times the width.
        auto* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch);
        for (uint32_t x = 0; x < desc.uWidth; ++x)
            pRow[x] = uValue;
    }
    p->UnlockRect();
}

// A non-null result leaves the surface locked until Kx2KUnlockImage is called for the same page.
// The out pointers may be null, and they are written only on success.
void* Kx2KLockImage(iL2DSprite* pSprite, int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat)
{
    Pf::RenderSurface* p = nullptr;
    if (!PageSurface(pSprite, iPage, p))
        return nullptr;
    Pf::SurfaceDesc desc;
    Pf::LockedRect locked;
    if (!Pf::RenderSucceeded(p->GetDesc(desc)) ||
        !Pf::RenderSucceeded(p->LockRect(locked, nullptr, Pf::kLockNoSysLock)))
        return nullptr;
    if (pWidth)
        *pWidth = static_cast<int>(desc.uWidth);
    if (pHeight)
        *pHeight = static_cast<int>(desc.uHeight);
    if (pPitch)
        *pPitch = locked.iPitch;
    if (pFormat)
        *pFormat = desc.format;
    return locked.pBits;
}

void Kx2KUnlockImage(iL2DSprite* pSprite, int iPage)
{
    Pf::RenderSurface* p = nullptr;
    if (PageSurface(pSprite, iPage, p))
        p->UnlockRect();
}

// Replaces each page's surface with a copy made using the key. The slot number stays the same, so
// every sprite sharing the slot gets the keyed pixels.
void Kx2KApplyColorKey(uint32_t uDevice, iL2DSprite* pSprite, uint32_t uKey)
{
    Pf::RenderDevice* pDevice = DeviceOf(uDevice);
    if (!pSprite || !pSprite->m_pImages || !pDevice)
        return;
    for (int i = 0; i < pSprite->m_iPages; ++i)
    {
        int iSlot = pSprite->m_pImages[i];
        Pf::RenderSurface* pOld = Kx2KGetImageSurface(iSlot);
        if (!pOld)
            continue;
        Pf::SurfaceDesc desc;
        pOld->GetDesc(desc);
        Pf::RenderSurface* pNew = nullptr;
        if (!Pf::RenderSucceeded(
                pDevice->CreateOffscreenPlainSurface(desc.uWidth, desc.uHeight, desc.format, Pf::kPoolScratch, &pNew)))
        {
            debug_out.DisplayMsg(1, "ERROR", "colour key: no surface for image %d, kept unkeyed", iSlot);
            continue;
        }
        Pf::LoadSurfaceFromSurface(pNew, nullptr, pOld, nullptr, Pf::kFilterLinear, uKey);
        // The old surface is the source of the copy, so it is released only afterwards.
        pOld->Release();
        Store().surfaces[static_cast<size_t>(iSlot)] = pNew;
    }
}

// Gives the target its own slots instead of sharing the source's. Only pages present in both are
// handled: with 3 target and 2 source pages, page 2 keeps its number.
void Kx2KCopyPages(uint32_t uDevice, iL2DSprite* pTarget, iL2DSprite* pSource)
{
    if (!pTarget || !pSource || !pTarget->m_pImages || !pSource->m_pImages)
        return;
    for (int i = 0; i < pTarget->m_iPages && i < pSource->m_iPages; ++i)
    {
        // The previous number is overwritten without dropping its reference, so the caller must
        // have given that slot up before.
        pTarget->m_pImages[i] = -1;
        Pf::RenderSurface* pFrom = Kx2KGetImageSurface(pSource->m_pImages[i]);
        if (!pFrom)
            continue;
        Pf::SurfaceDesc desc;
        pFrom->GetDesc(desc);
        int iSlot = Kx2KCreateImage(uDevice, static_cast<int>(desc.uWidth), static_cast<int>(desc.uHeight));
        if (iSlot < 0)
            continue; // the page stays without a slot, which every page operation treats as empty
        Pf::LoadSurfaceFromSurface(Kx2KGetImageSurface(iSlot), nullptr, pFrom, nullptr, Pf::kFilterLinear, 0);
        // A new image has no references; this one stands for the target's page.
        Kx2KAddImageRef(iSlot);
        pTarget->m_pImages[i] = iSlot;
    }
}

void Kx2KChooseImageFormat(uint32_t uDevice)
{
    ImageStore& s = Store();
    if (s.bFormatChosen)
        return;
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    if (!p || !p->pD3D)
        return;
    // Set only once a device is found, so an earlier call without one can be repeated. From here
    // the answer is final, and A1R5G5B5 stays if the check fails.
    s.bFormatChosen = true;
    Pf::CreationParameters creation;
    if (p->pDevice)
        p->pDevice->GetCreationParameters(creation);
    Pf::DisplayMode mode;
    p->pD3D->GetAdapterDisplayMode(creation.uAdapter, mode);
    if (Pf::RenderSucceeded(p->pD3D->CheckDeviceFormat(creation.uAdapter, Pf::kDevTypeHal, mode.format, 0,
                                                       Pf::kRTypeTexture, Pf::kFmtA8R8G8B8)))
        s.format = Pf::kFmtA8R8G8B8;
}

void Kx2KCreateBlankPages(uint32_t uDevice, iL2DSprite* pSprite, int iCount, int iWidth, int iHeight)
{
    if (!pSprite)
        return;
    if (iWidth == 0 || iHeight == 0)
    {
        pSprite->DropPages();
        pSprite->ResizePages(0);
        return;
    }
    if (iCount < 1)
        iCount = 1;
    Kx2KChooseImageFormat(uDevice);
    // The old pages are dropped before the array is resized, while their slot numbers can still be
    // read.
    pSprite->DropPages();
    pSprite->ResizePages(iCount);
    int iMade = 0;
    for (; iMade < iCount; ++iMade)
    {
        int iSlot = Kx2KCreateImage(uDevice, iWidth, iHeight);
        if (iSlot < 0)
            break;
        Kx2KAddImageRef(iSlot);
        Kx2KFillImage(iSlot, 0, 0, 0);
        pSprite->m_pImages[iMade] = iSlot;
    }
    // Stops at the first failure, so the page count covers only filled entries: if the third of 4
    // pages fails, the sprite has 2.
    pSprite->m_iPages = iMade;
    pSprite->m_iColumns = 1;
    pSprite->m_iRows = 1;
}

void Kx2KUpdateCellCounts(iL2DSprite* pSprite)
{
    if (!pSprite || !pSprite->m_pImages || pSprite->m_iPages < 1)
        return;
    Pf::RenderSurface* p = Kx2KGetImageSurface(pSprite->m_pImages[0]);
    if (!p || pSprite->m_iWidth <= 0 || pSprite->m_iHeight <= 0)
        return;
    Pf::SurfaceDesc desc;
    p->GetDesc(desc);
    // Whole cells only, measured on page 0: a surface 100 wide with cells 32 wide gives 3 columns.
    pSprite->m_iColumns = static_cast<int>(desc.uWidth) / pSprite->m_iWidth;
    pSprite->m_iRows = static_cast<int>(desc.uHeight) / pSprite->m_iHeight;
}

// Empties the slots but keeps records and reference counts, so Kx2KRestoreRenderTargets can refill
// the same numbers. Returns the number of records, including those whose slot was already empty.
int Kx2KReleaseRenderTargets()
{
    ImageStore& s = Store();
    for (int i = 0; i < s.iTargets; ++i)
        if (Kx2KIsImageSlot(s.aTargets[i].iSlot))
        {
            Pf::RenderSurface*& p = s.surfaces[static_cast<size_t>(s.aTargets[i].iSlot)];
            if (p)
                p->Release();
            p = nullptr;
        }
    return s.iTargets;
}

// Makes new surfaces of the recorded size; the earlier pixels are not brought back. A failed slot
// stays null, but its record remains for the next restore.
void Kx2KRestoreRenderTargets()
{
    ImageStore& s = Store();
    for (int i = 0; i < s.iTargets; ++i)
    {
        const Kx2KRenderTargetRecord& r = s.aTargets[i];
        Pf::RenderDevice* pDevice = DeviceOf(r.uDevice);
        if (!pDevice || !Kx2KIsImageSlot(r.iSlot))
            continue;
        Pf::RenderSurface*& p = s.surfaces[static_cast<size_t>(r.iSlot)];
        if (p)
            p->Release();
        p = nullptr;
        if (!Pf::RenderSucceeded(pDevice->CreateRenderTarget(static_cast<uint32_t>(r.iWidth),
                                                             static_cast<uint32_t>(r.iHeight), Pf::kFmtA8R8G8B8, 0,
                                                             true, &p)))
            p = nullptr;
    }
}

Pf::RenderSurface* Kx2KGetImageSurface(int iSlot)
{
    return Kx2KIsImageSlot(iSlot) ? Store().surfaces[static_cast<size_t>(iSlot)] : nullptr;
}

void Kx2KSetImageSurface(int iSlot, Pf::RenderSurface* pSurface)
{
    if (!Kx2KIsImageSlot(iSlot))
        return;
    Take(iSlot, pSurface);
}

// Returns a reference so that callers can replace the list head. A slot outside the store,
// negative ones included, makes at() throw std::out_of_range.
Kx2KImageTile*& Kx2KImageTiles(int iSlot)
{
    return Store().tiles.at(static_cast<size_t>(iSlot));
}

// Tests the range only, so an empty slot passes too. The sign is checked before the cast, which
// would turn -1 into a huge index.
bool Kx2KIsImageSlot(int iSlot)
{
    return iSlot >= 0 && static_cast<size_t>(iSlot) < Store().surfaces.size();
}

int Kx2KGetImageRefCount(int iSlot)
{
    return Kx2KIsImageSlot(iSlot) ? Store().refs[static_cast<size_t>(iSlot)] : 0;
}

int Kx2KGetImageStoreCapacity()
{
    return static_cast<int>(Store().surfaces.size());
}

int Kx2KGetImageStoreUsedCount()
{
    return Store().iUsed;
}

int Kx2KGetImageStoreWorldCount()
{
    return Store().iWorlds;
}

int Kx2KGetRenderTargetRecordCount()
{
    return Store().iTargets;
}

Pf::RenderFormat Kx2KGetImageFormat()
{
    return Store().format;
}
