#pragma once
// The sprite image store: the pixels of every 2D sprite as system-memory surfaces, one per numbered
// slot, reference counted because clones share slots; per slot the tiles the drawing builds from it;
// and the render-target slots, remade after a device reset. One store for the process.
#include "Platform/PfRenderDevice.h"

#include <cstdint>

class iL2DSprite;
struct Kx2KImageTile;

struct Kx2KRenderTargetRecord
{
    uint32_t uDevice = 0;
    int iSlot = -1;
    int iWidth = 0, iHeight = 0;
};

constexpr int kKx2KImageStoreStep = 128;
constexpr int kKx2KRenderTargetRecords = 16;

void Kx2KInitImageStore();
void Kx2KEndImageStore(uint32_t uDevice);
// -1 when the surface cannot be made (the slot stays free); no reference is added.
int Kx2KCreateImage(uint32_t uDevice, int iWidth, int iHeight);
int Kx2KCreateRenderTargetImage(uint32_t uDevice, int iWidth, int iHeight);
// Also drops the slot's render-target record, so a reset never remakes a slot handed out again.
void Kx2KReleaseImage(int iSlot);
int Kx2KAddImageRef(int iSlot);
int Kx2KReleaseImageRef(int iSlot);
void Kx2KGrowImageStore();
void Kx2KFillImage(int iSlot, uint8_t r, uint8_t g, uint8_t b);
void* Kx2KLockImage(iL2DSprite* pSprite, int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat);
void Kx2KUnlockImage(iL2DSprite* pSprite, int iPage);
// A page whose keyed copy cannot be made keeps its old surface.
void Kx2KApplyColorKey(uint32_t uDevice, iL2DSprite* pSprite, uint32_t uKey);
void Kx2KCopyPages(uint32_t uDevice, iL2DSprite* pTarget, iL2DSprite* pSource);
void Kx2KCreateBlankPages(uint32_t uDevice, iL2DSprite* pSprite, int iCount, int iWidth, int iHeight);
void Kx2KUpdateCellCounts(iL2DSprite* pSprite);
// Records a slot whose surface became a render target, so that a reset releases and remakes it too;
// nothing when all records are in use.
void Kx2KRecordRenderTarget(uint32_t uDevice, int iSlot, int iWidth, int iHeight);
int Kx2KReleaseRenderTargets();
void Kx2KRestoreRenderTargets();
// Chooses the image format once (A8R8G8B8 when the device's adapter takes it for textures).
void Kx2KChooseImageFormat(uint32_t uDevice);

// What the loaders, the drawing and the tests read.
Pf::RenderSurface* Kx2KGetImageSurface(int iSlot); // null for a free or unknown slot
void Kx2KSetImageSurface(int iSlot, Pf::RenderSurface* pSurface);
Kx2KImageTile*& Kx2KImageTiles(int iSlot);           // asserts a slot inside the store
bool Kx2KIsImageSlot(int iSlot);                     // inside [0, capacity)
int Kx2KGetImageRefCount(int iSlot);
int Kx2KGetImageStoreCapacity();
int Kx2KGetImageStoreUsedCount();
int Kx2KGetImageStoreWorldCount();
int Kx2KGetRenderTargetRecordCount();
Pf::RenderFormat Kx2KGetImageFormat();
// A surface of the store's image format in scratch memory, or null.
Pf::RenderSurface* Kx2KMakeImageSurface(uint32_t uDevice, int iWidth, int iHeight);
// Takes a free slot for the surface (growing the store); -1 for a null surface.
int Kx2KPutImage(Pf::RenderSurface* pSurface);
// Back to the state before the first world (tests).
void Kx2KResetImageStore();
