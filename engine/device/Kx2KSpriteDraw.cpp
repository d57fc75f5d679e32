/*
 * Paints sprites with the device's sprite batch out of tile textures cut from their page surfaces.
 * A scene render clears, settles layout and order, turns a pending rescale into rebuild flags and
 * then calls Draw on the visible sprites inside one batch. A sprite draw first acts on the
 * sprite's own dirty flags, so its tiles are current before they are painted. The tile list hangs
 * on the slot of the sprite's first page, while the pixels come from its current page. Globals
 * carry a pending rescale, the cursor sprite and the open-batch mark between calls.
 */
#include "engine/device/Kx2KSpriteDraw.h"

#include "Platform/PfDebugOutput.h"
#include "Platform/PfRenderUtil.h"
#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
bool g_bRescale = false;
// Not owned: a sprite about to be deleted must go through Kx2KForgetCursorSprite, because the next
// rescale uses this pointer again.
iL2DSprite* g_pCursorSprite = nullptr;
int g_iCursorHotX = 0, g_iCursorHotY = 0;
// True only between Begin and End of a scene render; Kx2KDrawSprite reads it to decide whether it
// must bracket its own draws.
bool g_bBatchBegun = false;

Kx2KGraphicDDK* Ddk(uint32_t uDevice)
{
    Kx2KGraphicDDK* p = Kx2KFindGraphicDevice(uDevice);
    return p && p->pDevice ? p : nullptr;
}

Pf::RenderSpriteBatch* Batch(Kx2KGraphicDDK* pDDK)
{
    if (!pDDK->pSpriteBatch && !Pf::RenderSucceeded(pDDK->pDevice->CreateSpriteBatch(&pDDK->pSpriteBatch)))
        pDDK->pSpriteBatch = nullptr;
    return pDDK->pSpriteBatch;
}

Pf::RenderTexture* MakeTileTexture(Kx2KGraphicDDK* pDDK, int iWidth, int iHeight, Pf::RenderFormat format)
{
    if (iWidth <= 0 || iHeight <= 0)
        return nullptr;
    Pf::RenderTexture* p = nullptr;
    if (!Pf::RenderSucceeded(pDDK->pDevice->CreateTexture(static_cast<uint32_t>(iWidth),
                                                          static_cast<uint32_t>(iHeight), 0, 0, format,
                                                          Pf::kPoolManaged, &p)))
        return nullptr;
    return p;
}

Pf::RenderResult CopyIntoTexture(Pf::RenderTexture* pTexture, const Pf::RenderRect* pDest,
                                 Pf::RenderSurface* pSource, const Pf::RenderRect& rcSource)
{
    // The level is a reference of its own and is released whether or not the copy worked. A null
    // pDest fills the whole level.
    Pf::RenderSurface* pLevel = nullptr;
    if (!Pf::RenderSucceeded(pTexture->GetSurfaceLevel(0, &pLevel)))
        return Pf::kRenderFail;
    Pf::RenderResult r = Pf::LoadSurfaceFromSurface(pLevel, pDest, pSource, &rcSource, Pf::kFilterLinear, 0);
    pLevel->Release();
    return r;
}

// The reduced size of a tile side: at least 1 texel.
int Reduced(int iSide, float f)
{
    int i = static_cast<int>(static_cast<float>(iSide) * f);
    return i < 1 ? 1 : i;
}

// Takes the size of the scale without its mirror sign and stops at 1: -0.5 gives 0.5 and 2 gives
// 1. Textures are only shrunk; enlarging is left to the draw transform.
float Reduction(float fScale)
{
    return std::min(std::fabs(fScale), 1.0f);
}

bool InsideSurface(Pf::RenderSurface* p, const Pf::RenderRect& r)
{
    Pf::SurfaceDesc d;
    p->GetDesc(d);
    // The right and bottom edges are exclusive, so they may equal the surface size. With left at
    // least 0 and right beyond it, the casts to unsigned cannot wrap a negative value.
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           static_cast<uint32_t>(r.right) <= d.uWidth && static_cast<uint32_t>(r.bottom) <= d.uHeight;
}

// The 2D transform: scaling, then the rotation about the centre, then the translation (row vectors).
Pf::RenderMatrix Transform2D(float sx, float sy, float cx, float cy, float a, float tx, float ty)
{
    const float c = std::cos(a), s = std::sin(a);
    Pf::RenderMatrix m;
    m.m[0][0] = sx * c;
    m.m[0][1] = sx * s;
    m.m[1][0] = -sy * s;
    m.m[1][1] = sy * c;
    // The centre is moved to the origin, rotated and moved back, all after scaling. At scale 1
    // with centre (10, 0), a quarter turn and no shift, this row is (10, -10), and the point (10,
    // 0) maps onto itself.
    m.m[3][0] = -cx * c + cy * s + cx + tx;
    m.m[3][1] = -cx * s - cy * c + cy + ty;
    return m;
}
} // namespace

void Kx2KDeleteTileList(Kx2KImageTile* p)
{
    while (p)
    {
        Kx2KImageTile* pNext = p->pNext;
        if (p->pTexture)
            p->pTexture->Release();
        delete p;
        p = pNext;
    }
}

void Kx2KRequestRescale()
{
    g_bRescale = true;
}

// Clears bookkeeping only and releases nothing; it also drops the open-batch mark, so it must not
// run in the middle of a scene render.
void Kx2KResetSpriteDrawState()
{
    g_bRescale = false;
    g_pCursorSprite = nullptr;
    g_iCursorHotX = g_iCursorHotY = 0;
    g_bBatchBegun = false;
}

// Compares the address without reading the sprite, so it can be called while the sprite is being
// destroyed.
void Kx2KForgetCursorSprite(const iL2DSprite* pSprite)
{
    if (g_pCursorSprite == pSprite)
        g_pCursorSprite = nullptr;
}

void Kx2KRenderScene2D(uint32_t uDevice, Kx2KViewport* pViewport, iL2DScene* pScene, int bClear,
                       const float* pBackground)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pViewport || !pScene)
        return;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    pDevice->SetViewport(pViewport->viewport);
    if (bClear)
    {
        // Alpha is forced to opaque. Without pBackground the viewport's own clear colour is used.
        uint32_t uColor = 0xFF000000u | pViewport->uClearColor;
        if (pBackground)
        {
            // Truncates, so 0.5 gives 127 and 1 gives 255. The mask wraps instead of clamping: 1.1
            // would give 280, kept as 24.
            auto channel = [](float f) { return static_cast<uint32_t>(static_cast<int>(f * 255.0f)) & 0xFFu; };
            uColor = 0xFF000000u + (channel(pBackground[0]) << 16) + (channel(pBackground[1]) << 8) +
                     channel(pBackground[2]);
        }
        const Pf::RenderViewport& v = pViewport->viewport;
        Pf::RenderRect rc{static_cast<int32_t>(v.uX), static_cast<int32_t>(v.uY),
                          static_cast<int32_t>(v.uX + v.uWidth), static_cast<int32_t>(v.uY + v.uHeight)};
        pDevice->Clear(1, &rc, Pf::kClearTarget, uColor, 1.0f, 0);
    }
    if (pScene->IsLayoutDirty())
    {
        pScene->MarkPositionsStale();
        pScene->UpdateLayout();
        pScene->LayoutDirty(0);
    }
    if (pScene->IsRenderOrderDirty())
    {
        pScene->SortSprites();
        pScene->RenderOrderDirty(false);
    }
    Pf::RenderSpriteBatch* pBatch = Batch(pDDK);
    // Tile textures hold the picture at the scale they were built for, so a scale change needs new
    // ones. The cursor sprite is installed again here too, because Kx2KSetCursor rebuilds its
    // tiles by itself.
    if (g_bRescale)
    {
        for (iL2DSpriteNode* n = pScene->GetVisibleList().Head(); n; n = n->m_pNext)
            n->m_pSprite->m_uFlags |= kL2DRebuildTiles;
        g_bRescale = false;
        if (g_pCursorSprite)
            Kx2KSetCursor(uDevice, g_iCursorHotX, g_iCursorHotY, g_pCursorSprite);
    }
    if (pDDK->stateCache.uAlphaRef != 0)
    {
        pDevice->SetRenderState(Pf::kRsAlphaRef, 0);
        pDDK->stateCache.uAlphaRef = 0;
    }
    pDevice->SetRenderState(Pf::kRsFogEnable, 0);
    // Without a batch the clear and the layout still count, but leaving here keeps BeginScene and
    // EndScene paired.
    if (!pBatch)
        return;
    pDevice->BeginScene();
    pBatch->Begin(Pf::kSpriteAlphaBlend);
    g_bBatchBegun = true;
    // Sprites with a compose target belong in that sprite's picture, so the scene loop passes over
    // them.
    for (iL2DSpriteNode* n = pScene->GetVisibleList().Head(); n; n = n->m_pNext)
        if (!n->m_pSprite->m_pComposeTarget)
            n->m_pSprite->Draw();
    g_bBatchBegun = false;
    pBatch->End();
    pDevice->EndScene();
}

// Only the left and top of rcScreen count, since the drawn size follows from the sprite's scale
// and tiles. With a usable compose target the output goes to that sprite's first page instead of
// the current target.
void Kx2KDrawSprite(uint32_t uDevice, iL2DSprite* pSprite, int /*iSlot*/, const Pf::RenderRect& rcScreen,
                    const Pf::RenderRect& /*rcSource*/, uint32_t uFlags, float fOpacity)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pSprite || pSprite->m_iPages < 1 || !pSprite->m_pImages)
        return;
    Pf::RenderDevice* pDevice = pDDK->pDevice;
    Pf::RenderSpriteBatch* pBatch = Batch(pDDK);
    if (!pBatch)
        return;
    const float fAlpha = std::clamp(fOpacity, 0.0f, 1.0f);
    // Opacity goes to the alpha byte over white, so the texture colours pass unchanged: 0.5 gives
    // 127.5 + 0.5 = 128, or 0x80FFFFFF.
    const uint32_t uColor = static_cast<uint32_t>(fAlpha * 255.0f + 0.5f) << 24 | 0x00FFFFFFu;
    float sx = pSprite->m_fScaleX, sy = pSprite->m_fScaleY;
    if (uFlags & kL2DMirrorLR)
        sx = -sx;
    if (uFlags & kL2DMirrorUD)
        sy = -sy;
    // The distance between tile origins in whole pixels. Scale 1.5 gives 384; floor rounds
    // downwards, so 0.3 gives 76 and -0.3 gives -77.
    const int iStepX = static_cast<int>(std::floor(sx * kKx2KTileSize));
    const int iStepY = static_cast<int>(std::floor(sy * kKx2KTileSize));

    iL2DSprite* pTarget = pSprite->m_pComposeTarget;
    Pf::RenderViewport savedViewport;
    Pf::RenderSurface* pSavedTarget = nullptr;
    bool bComposing = false;
    if (pTarget && pTarget->m_pImages && pTarget->m_iPages > 0)
        if (Pf::RenderSurface* pSurface = Kx2KGetImageSurface(pTarget->m_pImages[0]))
        {
            Pf::SurfaceDesc d;
            pSurface->GetDesc(d);
            pDevice->GetViewport(savedViewport);
            pDevice->GetRenderTarget(0, &pSavedTarget);
            pDevice->SetRenderTarget(0, pSurface);
            pDevice->SetViewport(Pf::RenderViewport{0, 0, d.uWidth, d.uHeight, 0.0f, 1.0f});
            bComposing = true;
        }

    // A refresh keeps the tiles and copies the pixels anew; a rebuild throws them away and cuts
    // again. The flags drop here, so later frames reuse the textures.
    if (pSprite->m_uFlags & kL2DContentDirty)
    {
        Kx2KRefreshTiles(uDevice, pSprite);
        pSprite->m_uFlags &= ~kL2DContentDirty;
    }
    if (pSprite->m_uFlags & kL2DRebuildTiles)
    {
        Kx2KFreeTiles(uDevice, pSprite);
        Kx2KBuildTiles(uDevice, pSprite);
        pSprite->m_uFlags &= ~kL2DRebuildTiles;
    }

    // A draw outside the scene's batch (a composition) brackets itself.
    const bool bOwnBegin = !g_bBatchBegun;
    if (bOwnBegin)
        pBatch->Begin(Pf::kSpriteAlphaBlend);
    // Enlarged tiles get 0.001 extra: at 1.5 a full tile covers 256 * 1.501 = 384.256 pixels
    // against a step of 384, so neighbours overlap slightly. Scales up to 1 draw at 1, since the
    // texture is already reduced.
    auto factor = [](float f) { return std::fabs(f) > 1.0f ? std::fabs(f) + 0.001f : 1.0f; };
    // The sign of a mirrored axis goes into the transform, so the tile is flipped, not only moved.
    const float fDrawX = sx < 0 ? -factor(sx) : factor(sx);
    const float fDrawY = sy < 0 ? -factor(sy) : factor(sy);
    const int iSlot0 = pSprite->m_pImages[0];
    for (Kx2KImageTile* t = Kx2KIsImageSlot(iSlot0) ? Kx2KImageTiles(iSlot0) : nullptr; t; t = t->pNext)
    {
        float x = static_cast<float>(iStepX * t->iColumn + rcScreen.left);
        float y = static_cast<float>(iStepY * t->iRow + rcScreen.top);
        const int iTileW = t->rcTile.right - t->rcTile.left, iTileH = t->rcTile.bottom - t->rcTile.top;
        // A flipped tile extends back from its origin, so the origin moves by the drawn width: a
        // 256 tile at factor 1 with x at 100 starts at 356 and runs back to 100.
        if (uFlags & kL2DMirrorLR)
            x += static_cast<float>(iTileW) * std::fabs(fDrawX);
        if (uFlags & kL2DMirrorUD)
            y += static_cast<float>(iTileH) * std::fabs(fDrawY);
        pDevice->SetVertexShader(nullptr);
        pDDK->stateCache.pVertexShader = nullptr;
        pDevice->SetPixelShader(nullptr);
        pBatch->SetTransform(Transform2D(fDrawX, fDrawY, pSprite->m_fRotateX, pSprite->m_fRotateY,
                                         pSprite->m_fAngle, x, y));
        if (t->pTexture)
            pBatch->Draw(t->pTexture, &t->rcDraw, nullptr, nullptr, uColor);
    }
    if (bOwnBegin)
        pBatch->End();

    if (bComposing)
    {
        pDevice->SetViewport(savedViewport);
        pDevice->SetRenderTarget(0, pSavedTarget);
        if (pSavedTarget)
            pSavedTarget->Release();
    }
}

// Cuts the sprite's source rectangle into a grid, column by column, reusing the nodes of the old
// list and adding or deleting nodes at its end as the grid grows or shrinks. The texture format
// comes from the first page.
void Kx2KBuildTiles(uint32_t uDevice, iL2DSprite* pSprite)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pSprite || pSprite->m_iPages < 1 || !pSprite->m_pImages)
        return;
    const int iSlot0 = pSprite->m_pImages[0];
    if (!Kx2KIsImageSlot(iSlot0) || pSprite->m_iPage < 0 || pSprite->m_iPage >= pSprite->m_iPages)
        return;
    Pf::RenderSurface* pSurface0 = Kx2KGetImageSurface(iSlot0);
    Pf::RenderSurface* pSource = Kx2KGetImageSurface(pSprite->m_pImages[pSprite->m_iPage]);
    const Pf::RenderRect& rs = pSprite->m_rcSource;
    const int w = rs.right - rs.left, h = rs.bottom - rs.top;
    Kx2KImageTile*& pList = Kx2KImageTiles(iSlot0);
    if (w < 1 || h < 1)
    {
        Kx2KDeleteTileList(pList);
        pList = nullptr;
        return;
    }
    if (!pSurface0)
        return;
    Pf::SurfaceDesc d0;
    pSurface0->GetDesc(d0);
    const Pf::RenderFormat format = d0.format;
    if (!pList)
        pList = new Kx2KImageTile;
    const float fx = Reduction(pSprite->m_fScaleX), fy = Reduction(pSprite->m_fScaleY);
    // Rounds up: a width of 256 gives 1 column, 257 gives 2 and 600 gives 3.
    const int iColumns = (w - 1) / kKx2KTileSize + 1, iRows = (h - 1) / kKx2KTileSize + 1;
    const uint64_t uRetryBytes = iColumns * iRows == 1 ? uint64_t(w) * h * 8
                                                        : uint64_t(pSprite->m_iWidth) * pSprite->m_iHeight * 8;
    Kx2KImageTile* pLast = nullptr;
    Kx2KImageTile* t = pList;
    for (int c = 0; c < iColumns; ++c)
        for (int r = 0; r < iRows; ++r)
        {
            // The list has at least one node, so t is null only from the second round on, when
            // pLast is set.
            if (!t)
            {
                t = new Kx2KImageTile;
                pLast->pNext = t;
            }
            // The last column takes the rest: 600 gives 599 % 256 + 1 = 88, and an exact 512 gives
            // 256 instead of 0.
            const int tw = c == iColumns - 1 ? (w - 1) % kKx2KTileSize + 1 : kKx2KTileSize;
            const int th = r == iRows - 1 ? (h - 1) % kKx2KTileSize + 1 : kKx2KTileSize;
            t->iRow = r;
            t->iColumn = c;
            t->rcDraw = Pf::RenderRect{0, 0, tw, th};
            t->rcTile = Pf::RenderRect{c * kKx2KTileSize, r * kKx2KTileSize, c * kKx2KTileSize + tw,
                                       r * kKx2KTileSize + th};
            if (t->pTexture)
                t->pTexture->Release();
            const int rw = Reduced(tw, fx), rh = Reduced(th, fy);
            t->pTexture = MakeTileTexture(pDDK, rw + 1, rh + 1, format);
            if (!t->pTexture)
            {
                if (iColumns * iRows > 1)
                    Pf::WriteDebugger("\n");
                // Giving up leaves a linked list whose current tile has no texture; the draw skips
                // it and a refresh tries it again.
                if (uRetryBytes > 0xFFFFFFFFu ||
                    !Kx2KEnsureVideoMemory(pDDK, static_cast<uint32_t>(uRetryBytes)))
                    return;
                // The second try uses the unreduced tile size, which still holds rcTo because the
                // reduction never enlarges.
                t->pTexture = MakeTileTexture(pDDK, tw, th, format);
            }
            if (t->pTexture && pSource)
            {
                Pf::RenderRect rcFrom{rs.left + t->rcTile.left, rs.top + t->rcTile.top, rs.left + t->rcTile.right,
                                      rs.top + t->rcTile.bottom};
                Pf::RenderRect rcTo{0, 0, rw, rh};
                // A tile reaching outside the page keeps its texture without a copy. If the copy
                // into the partial rectangle fails, the whole texture is filled instead.
                if (InsideSurface(pSource, rcFrom) &&
                    !Pf::RenderSucceeded(CopyIntoTexture(t->pTexture, &rcTo, pSource, rcFrom)))
                    CopyIntoTexture(t->pTexture, nullptr, pSource, rcFrom);
            }
            pLast = t;
            t = t->pNext;
        }
    // Tiles of a larger earlier build are not needed any more.
    Kx2KDeleteTileList(pLast->pNext);
    pLast->pNext = nullptr;
}

// Clears the lists of the page slots but keeps the page images; a sprite whose first slot has no
// tiles is left alone.
void Kx2KFreeTiles(uint32_t uDevice, iL2DSprite* pSprite)
{
    if (!Ddk(uDevice) || !pSprite || !pSprite->m_pImages || pSprite->m_iPages < 1)
        return;
    if (!Kx2KIsImageSlot(pSprite->m_pImages[0]) || !Kx2KImageTiles(pSprite->m_pImages[0]))
        return;
    for (int i = 0; i < pSprite->m_iPages; ++i)
        if (Kx2KIsImageSlot(pSprite->m_pImages[i]))
        {
            Kx2KDeleteTileList(Kx2KImageTiles(pSprite->m_pImages[i]));
            Kx2KImageTiles(pSprite->m_pImages[i]) = nullptr;
        }
}

void Kx2KRefreshTiles(uint32_t uDevice, iL2DSprite* pSprite)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pSprite || pSprite->m_iPages < 1 || !pSprite->m_pImages)
        return;
    const int iSlot0 = pSprite->m_pImages[0];
    Pf::RenderSurface* pSurface0 = Kx2KGetImageSurface(iSlot0);
    if (!pSurface0 || pSprite->m_iPage < 0 || pSprite->m_iPage >= pSprite->m_iPages)
        return;
    Pf::RenderSurface* pSource = Kx2KGetImageSurface(pSprite->m_pImages[pSprite->m_iPage]);
    Pf::SurfaceDesc d0;
    pSurface0->GetDesc(d0);
    const float fx = Reduction(pSprite->m_fScaleX), fy = Reduction(pSprite->m_fScaleY);
    const Pf::RenderRect& rs = pSprite->m_rcSource;
    for (Kx2KImageTile* t = Kx2KImageTiles(iSlot0); t; t = t->pNext)
    {
        const int tw = t->rcTile.right - t->rcTile.left, th = t->rcTile.bottom - t->rcTile.top;
        // A build can leave a tile without a texture; it is made here at full size, with one more
        // try after asking for video memory.
        if (!t->pTexture)
        {
            t->pTexture = MakeTileTexture(pDDK, tw, th, d0.format);
            if (!t->pTexture)
            {
                if (!Kx2KEnsureVideoMemory(pDDK, static_cast<uint32_t>(std::max(tw * th * 8, 0))))
                    return;
                t->pTexture = MakeTileTexture(pDDK, tw, th, d0.format);
            }
        }
        if (!t->pTexture || !pSource)
            continue;
        Pf::RenderRect rcFrom{rs.left + t->rcTile.left, rs.top + t->rcTile.top, rs.left + t->rcTile.right,
                              rs.top + t->rcTile.bottom};
        if (!InsideSurface(pSource, rcFrom))
            continue;
        // The same reduction as the build, clipped to what the texture holds.
        Pf::SurfaceDesc dt;
        t->pTexture->GetLevelDesc(0, dt);
        // At scale 0.5 a full tile asks for 128 of the 129 texels. If the scale has grown to 1
        // since the build, 256 is cut to 129.
        Pf::RenderRect rcTo{0, 0, std::min(Reduced(tw, fx), static_cast<int>(dt.uWidth)),
                            std::min(Reduced(th, fy), static_cast<int>(dt.uHeight))};
        CopyIntoTexture(t->pTexture, &rcTo, pSource, rcFrom);
    }
}

// Replaces one page's surface by a render target of the same size, as a composition needs; the old
// pixels are not carried over.
void Kx2KConvertToRenderTarget(uint32_t uDevice, iL2DSprite* pSprite, int iPage)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pSprite || !pSprite->m_pImages || iPage < 0 || iPage >= pSprite->m_iPages)
        return;
    const int iSlot = pSprite->m_pImages[iPage];
    Pf::RenderSurface* pOld = Kx2KGetImageSurface(iSlot);
    if (!pOld)
        return;
    Pf::SurfaceDesc d;
    pOld->GetDesc(d);
    Pf::RenderSurface* pNew = nullptr;
    if (!Pf::RenderSucceeded(pDDK->pDevice->CreateRenderTarget(d.uWidth, d.uHeight, Pf::kFmtA8R8G8B8, 0, true, &pNew)))
        return; // the page keeps its surface
    // Released only after the new target exists, so a failed creation changes nothing.
    pOld->Release();
    Kx2KSetImageSurface(iSlot, pNew);
    // A render target lives in video memory: it must be released and remade around a device reset.
    Kx2KRecordRenderTarget(uDevice, iSlot, static_cast<int>(d.uWidth), static_cast<int>(d.uHeight));
    Kx2KFreeTiles(uDevice, pSprite);
    Kx2KBuildTiles(uDevice, pSprite);
}

int Kx2KIsKeyPixel(uint32_t uDevice, iL2DSprite* pSprite, int iX, int iY)
{
    if (!Ddk(uDevice) || !pSprite || !pSprite->m_pImages || pSprite->m_iPage < 0 ||
        pSprite->m_iPage >= pSprite->m_iPages)
        return 0;
    Pf::RenderSurface* p = Kx2KGetImageSurface(pSprite->m_pImages[pSprite->m_iPage]);
    if (!p)
        return 0;
    Pf::SurfaceDesc d;
    p->GetDesc(d);
    if (iX < 0 || iY < 0 || static_cast<uint32_t>(iX) >= d.uWidth || static_cast<uint32_t>(iY) >= d.uHeight)
        return 0;
    Pf::LockedRect locked;
    if (!Pf::RenderSucceeded(p->LockRect(locked, nullptr, Pf::kLockReadOnly)))
        return 0;
    const uint32_t uPixel =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + iY * locked.iPitch)[iX];
    p->UnlockRect();
    // The pixel must equal the key plus 0x01000000, wrapping at 32 bits: an opaque key 0xFF00FF00
    // matches the fully transparent pixel 0x0000FF00, while the pixel 0xFF00FF00 does not match.
    return uPixel - 0x01000000u == pSprite->m_uColorKey ? 1 : 0;
}

// Installs the sprite's first tile as the device cursor and returns 1; on failure it returns 0 and
// the remembered cursor sprite stays.
int Kx2KSetCursor(uint32_t uDevice, int iHotX, int iHotY, iL2DSprite* pSprite)
{
    Kx2KGraphicDDK* pDDK = Ddk(uDevice);
    if (!pDDK || !pSprite || !pSprite->m_pImages || pSprite->m_iPages < 1 ||
        !Kx2KIsImageSlot(pSprite->m_pImages[0]))
        return 0;
    Kx2KFreeTiles(uDevice, pSprite);
    Kx2KBuildTiles(uDevice, pSprite);
    Kx2KImageTile* t = Kx2KImageTiles(pSprite->m_pImages[0]);
    if (!t || !t->pTexture)
        return 0;
    Pf::SurfaceDesc d;
    t->pTexture->GetLevelDesc(0, d);
    // The build adds a texel each way, so a 32 x 32 picture at scale 1 has a 33 x 33 texture and
    // is shrunk here into one of exactly 32 x 32.
    if (d.format != Pf::kFmtA8R8G8B8 || d.pool != Pf::kPoolManaged || d.uWidth != 32 || d.uHeight != 32)
    {
        Pf::RenderTexture* pCursor = nullptr;
        if (!Pf::RenderSucceeded(
                pDDK->pDevice->CreateTexture(32, 32, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolManaged, &pCursor)))
            return 0;
        Pf::RenderSurface* pFrom = nullptr;
        Pf::RenderSurface* pTo = nullptr;
        // Stops at the first failure, so either level may still be null below.
        bool bOk = Pf::RenderSucceeded(t->pTexture->GetSurfaceLevel(0, &pFrom)) &&
                   Pf::RenderSucceeded(pCursor->GetSurfaceLevel(0, &pTo)) &&
                   Pf::RenderSucceeded(Pf::LoadSurfaceFromSurface(pTo, nullptr, pFrom, nullptr, Pf::kFilterLinear, 0));
        if (pFrom)
            pFrom->Release();
        if (pTo)
            pTo->Release();
        if (!bOk)
        {
            pCursor->Release();
            return 0;
        }
        // The tile takes over the new texture, and the tile list releases it later.
        t->pTexture->Release();
        t->pTexture = pCursor;
    }
    Pf::RenderSurface* pLevel = nullptr;
    if (!Pf::RenderSucceeded(t->pTexture->GetSurfaceLevel(0, &pLevel)))
        return 0;
    Pf::RenderResult r = pDDK->pDevice->SetCursorProperties(static_cast<uint32_t>(iHotX),
                                                            static_cast<uint32_t>(iHotY), pLevel);
    pLevel->Release();
    if (!Pf::RenderSucceeded(r))
        return 0;
    g_pCursorSprite = pSprite;
    g_iCursorHotX = iHotX;
    g_iCursorHotY = iHotY;
    return 1;
}

