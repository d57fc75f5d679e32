/*
 * Keeps the state of 2D sprites and turns it into the two rectangles, source and screen, that Draw
 * passes on together with the image slot of the current page. Setters store their values and then
 * rebuild the rectangles through UpdateGeometry, mark the scene's layout or render order dirty, or
 * leave flags for later work. Page pixels live in an image store shared between sprites: a sprite
 * holds only slot numbers and gives its references back through DropPages. Parent and child links
 * are kept in step on both sides by SetParentSprite and Detach. Other sprites are named by id and
 * looked up in one table.
 */
#include "engine/objects/iL2DSprite.h"

#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/device/Kx2KSpriteFile.h"
#include "engine/device/Kx2KText.h"
#include "engine/objects/iL2DScene.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include <cstring>

namespace
{
KxObjectTable& SpriteTable()
{
    // Built on the first call, so a sprite can be registered at any point of start-up without
    // depending on the order in which files are initialised.
    static KxObjectTable s_Table(0x0A, 2048, 1024);
    return s_Table;
}

// Raised by the constructor and lowered by the destructor, so it also counts sprites that have no
// id yet.
int g_iLiveSprites = 0;

// Longer than any real chain; a walk that reaches it has met a cycle.
constexpr int kMaxParentDepth = 4096;
} // namespace

// Puts the table type in the top byte: a table number of 5 gives the id 0x0A000005. Null gives 0,
// the value that also stands for "no sprite" in GetParent.
SPRITEid KxRegisterSprite(iL2DSprite* pSprite)
{
    if (!pSprite)
        return 0;
    pSprite->m_uID = 0x0A000000u | static_cast<uint32_t>(SpriteTable().Register(pSprite));
    return pSprite->m_uID;
}

void KxUnregisterSprite(iL2DSprite* pSprite)
{
    if (pSprite)
        SpriteTable().Unregister(pSprite);
}

iL2DSprite* KxFindSprite(SPRITEid uID)
{
    return static_cast<iL2DSprite*>(SpriteTable().FindByID(uID));
}

SPRITEid KxGetSpriteID(const iL2DSprite* pSprite)
{
    return pSprite ? pSprite->m_uID : 0;
}

int KxGetSpriteNumber()
{
    return g_iLiveSprites;
}

// Takes no id and enters no list of the scene: m_uID stays 0 until KxRegisterSprite.
iL2DSprite::iL2DSprite(iL2DScene* pScene) : m_pScene(pScene)
{
    ++g_iLiveSprites;
}

// Detach comes first so that no child is left pointing at this sprite, and DropPages must run
// while the slot array still exists. The id table is not touched here; KxUnregisterSprite is a
// separate step.
iL2DSprite::~iL2DSprite()
{
    Detach();
    Kx2KForgetCursorSprite(this);
    DropPages();
    delete[] m_pImages;
    m_pImages = nullptr;
    --g_iLiveSprites;
}

uint32_t iL2DSprite::Device() const
{
    return m_pScene && m_pScene->GetHost() ? m_pScene->GetHost()->GetGraphicDevice() : 0;
}

// Forgets the old slot numbers without giving back their references, so call DropPages first when
// the array holds slots. The old entries are not carried over, even when the count grows. The
// current page is not clamped to a smaller count; Draw checks it.
void iL2DSprite::ResizePages(int iCount)
{
    delete[] m_pImages;
    m_pImages = nullptr;
    if (iCount > 0)
    {
        m_pImages = new int[static_cast<size_t>(iCount)];
        for (int i = 0; i < iCount; ++i)
            m_pImages[i] = -1;
    }
    m_iPages = iCount > 0 ? iCount : 0;
    if (m_iPages == 0)
        m_iPage = m_iColumn = m_iRow = 0;
}

void iL2DSprite::DropPages()
{
    if (!m_pImages)
        return;
    for (int i = 0; i < m_iPages; ++i)
    {
        int iSlot = m_pImages[i];
        // Clones share slots, so the image itself is released only when the last reference is
        // gone.
        if (iSlot >= 0 && Kx2KReleaseImageRef(iSlot) == 0)
            Kx2KReleaseImage(iSlot);
        // With -1 stored, a second call finds nothing to release.
        m_pImages[i] = -1;
    }
}

void iL2DSprite::GetPosition(int* pX, int* pY) const
{
    if (pX)
        *pX = m_iX;
    if (pY)
        *pY = m_iY;
}

// Leaves m_rcScreen as it was and only marks the layout; the rectangle changes with the next
// UpdateGeometry that has bScreen set.
void iL2DSprite::SetPosition(int iX, int iY)
{
    m_iX = iX;
    m_iY = iY;
    if (m_pScene)
        m_pScene->LayoutDirty(1);
}

// Adds the sprite's own offset to those of its ancestors: a child at (10, 5) under a parent at
// (100, 50) gives (110, 55). A parent's scale and rotation do not enter.
void iL2DSprite::GetScreenPosition(int* pX, int* pY) const
{
    int x = m_iX, y = m_iY, iDepth = 0;
    for (const iL2DSprite* p = m_pParent; p && iDepth < kMaxParentDepth; p = p->m_pParent, ++iDepth)
    {
        x += p->m_iX;
        y += p->m_iY;
    }
    if (pX)
        *pX = x;
    if (pY)
        *pY = y;
}

void iL2DSprite::SetHotSpot(int iX, int iY, int iZ)
{
    m_iHotX = iX;
    m_iHotY = iY;
    m_iHotZ = iZ;
    // The hot spot is the sort key of CompareDrawOrder, so changing it can change the order.
    if (m_pScene)
        m_pScene->RenderOrderDirty(true);
}

void iL2DSprite::GetHotSpot(int* pX, int* pY, int* pZ) const
{
    int x = 0, y = 0;
    GetScreenPosition(&x, &y);
    if (pX)
        *pX = x + m_iHotX;
    if (pY)
        *pY = y + m_iHotY;
    // Z is a plain sort value and is returned as stored; only X and Y are moved to the screen
    // position.
    if (pZ)
        *pZ = m_iHotZ;
}

void iL2DSprite::SetSize(int iWidth, int iHeight)
{
    // Stored before SetCrop, which clamps against the size. The crop goes back to the whole cell,
    // so a caller that wants another crop must set it afterwards, as Copy and Clone do.
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    Kx2KUpdateCellCounts(this); // a zero cell size keeps the counts
    SetCrop(0, 0, iWidth, iHeight);
}

void iL2DSprite::GetSize(int* pWidth, int* pHeight) const
{
    if (pWidth)
        *pWidth = m_iWidth;
    if (pHeight)
        *pHeight = m_iHeight;
}

void iL2DSprite::SetScale(float fX, float fY)
{
    m_fScaleX = fX;
    m_fScaleY = fY;
    UpdateGeometry(0, 1);
}

void iL2DSprite::GetScale(float* pX, float* pY) const
{
    if (pX)
        *pX = m_fScaleX;
    if (pY)
        *pY = m_fScaleY;
}

void iL2DSprite::SetRotate(float fCentreX, float fCentreY, float fAngle)
{
    m_fRotateX = fCentreX;
    m_fRotateY = fCentreY;
    m_fAngle = fAngle;
}

void iL2DSprite::GetRotate(float* pCentreX, float* pCentreY, float* pAngle) const
{
    if (pCentreX)
        *pCentreX = m_fRotateX;
    if (pCentreY)
        *pCentreY = m_fRotateY;
    if (pAngle)
        *pAngle = m_fAngle;
}

void iL2DSprite::SetCrop(int iX, int iY, int iW, int iH)
{
    // Compares with the stored, already clamped crop, so repeating a request that was cut down
    // does the work again.
    if (iX == m_iCropX && iY == m_iCropY && iW == m_iCropWidth && iH == m_iCropHeight)
        return;
    m_iCropX = iX;
    m_iCropY = iY;
    m_iCropWidth = iW;
    m_iCropHeight = iH;
    // Cuts the crop at the cell's edge: with a width of 64, x 48 and width 32 leave 16. An x at or
    // beyond 64 leaves 0, never a negative width.
    if (m_iWidth < iX + iW)
        m_iCropWidth = m_iWidth - iX > 0 ? m_iWidth - iX : 0;
    if (m_iHeight < iY + iH)
        m_iCropHeight = m_iHeight - iY > 0 ? m_iHeight - iY : 0;
    // The crop enters both rectangles, as an offset and as a size.
    UpdateGeometry(1, 1);
    m_uFlags |= kL2DRebuildTiles;
}

// An id of 0 or one that names no sprite leaves the sprite without a parent.
void iL2DSprite::SetParent(SPRITEid uParent)
{
    iL2DSprite* p = KxFindSprite(uParent);
    // Starts at the new parent itself, so a sprite named as its own parent is refused as well.
    for (iL2DSprite* q = p; q; q = q->m_pParent)
        if (q == this)
        {
            p = nullptr; // a cycle would make every position walk endless
            break;
        }
    SetParentSprite(p);
    if (m_pScene)
    {
        m_pScene->LayoutDirty(1);
        m_pScene->RenderOrderDirty(true);
    }
}

void iL2DSprite::SetParentSprite(iL2DSprite* p)
{
    // Without this test, setting the same parent again would move the sprite to the end of the
    // parent's child list.
    if (m_pParent == p)
        return;
    if (m_pParent)
    {
        std::vector<iL2DSprite*>& v = m_pParent->m_Children;
        for (size_t i = v.size(); i-- > 0;)
            if (v[i] == this)
            {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    m_pParent = p;
    if (p)
        p->m_Children.push_back(this);
}

void iL2DSprite::Detach()
{
    SetParentSprite(nullptr);
    std::vector<iL2DSprite*> children;
    // Emptied before the loop, so this sprite lists no children while their parent pointers are
    // being cleared.
    children.swap(m_Children);
    for (iL2DSprite* c : children)
    {
        // Cleared directly, because the list entry is already gone. The child's offsets stay the
        // same and now count from the screen origin, so its layout must be redone.
        c->m_pParent = nullptr;
        if (c->m_pScene)
        {
            c->m_pScene->LayoutDirty(1);
            c->m_pScene->RenderOrderDirty(true);
        }
    }
}

SPRITEid iL2DSprite::GetParent() const
{
    return m_pParent ? m_pParent->m_uID : 0;
}

void iL2DSprite::ChangeScene(SCENE2Did uScene)
{
    iL2DScene* pNew = KxFindScene2D(uScene);
    // An unknown scene, the present scene, a scene of another world or a sprite without a scene
    // changes nothing.
    if (!pNew || !m_pScene || pNew == m_pScene || pNew->GetHost() != m_pScene->GetHost())
        return;
    // m_pScene still names the old scene here; it is replaced only after the sprite has changed
    // lists.
    m_pScene->RemoveSprite(this);
    pNew->AppendNode(this);
    m_pScene = pNew;
}

// The flag alone changes when the sprite has no scene or is in neither of its lists. Otherwise the
// list node moves to the end of the list that fits the flag, even if it was in that list already.
void iL2DSprite::SetVisible(int bVisible)
{
    if (bVisible)
        m_uFlags |= kL2DVisible;
    else
        m_uFlags &= ~kL2DVisible;
    if (!m_pScene)
        return;
    iL2DSpriteNode* pNode = m_pScene->GetVisibleList().Find(this);
    iL2DSpriteList* pFrom = &m_pScene->GetVisibleList();
    if (!pNode)
    {
        pNode = m_pScene->GetHiddenList().Find(this);
        pFrom = &m_pScene->GetHiddenList();
    }
    if (!pNode)
        return;
    pFrom->Unlink(pNode);
    (bVisible ? m_pScene->GetVisibleList() : m_pScene->GetHiddenList()).Append(pNode);
    m_pScene->LayoutDirty(1);
    m_pScene->RenderOrderDirty(true);
}

void iL2DSprite::GetClip(int* pPage, int* pColumn, int* pRow) const
{
    if (pPage)
        *pPage = m_iPage;
    if (pColumn)
        *pColumn = m_iColumn;
    if (pRow)
        *pRow = m_iRow;
}

void iL2DSprite::GetClipAmount(int* pPages, int* pColumns, int* pRows) const
{
    if (pPages)
        *pPages = m_iPages;
    if (pColumns)
        *pColumns = m_iColumns;
    if (pRows)
        *pRows = m_iRows;
}

// Each part is checked on its own: with 4 columns, SetClip(0, 7, 1) keeps the old column and still
// takes a valid page and row. Only the source rectangle depends on the cell.
void iL2DSprite::SetClip(int iPage, int iColumn, int iRow)
{
    if (iPage == m_iPage && iColumn == m_iColumn && iRow == m_iRow)
        return;
    if (iPage >= 0 && iPage < m_iPages)
        m_iPage = iPage;
    if (iColumn >= 0 && iColumn < m_iColumns)
        m_iColumn = iColumn;
    if (iRow >= 0 && iRow < m_iRows)
        m_iRow = iRow;
    UpdateGeometry(1, 0);
    m_uFlags |= kL2DContentDirty;
}

// Shared by the three Next methods. With 4 cells, stepping by 1 from 3 gives 0 and returns 1 when
// wrapping; without wrapping it stays at 3 and returns 0, which tells the caller the end was
// reached. Wrapping goes to the first cell, not to a remainder: 2 plus 5 also gives 0.
int iL2DSprite::Step(int& iValue, int iCount, int iStep, int bWrap)
{
    iValue += iStep;
    if (iValue >= iCount)
    {
        if (!bWrap)
        {
            // Keeps the value at 0 instead of -1 when there are no cells.
            iValue = iCount - 1 > 0 ? iCount - 1 : 0;
            return 0;
        }
        iValue = 0;
    }
    else if (iValue < 0)
        iValue = 0; // negative steps stop at the first
    UpdateGeometry(1, 0);
    m_uFlags |= kL2DContentDirty;
    return 1;
}

int iL2DSprite::NextPage(int iStep, int bWrap)
{
    return Step(m_iPage, m_iPages, iStep, bWrap);
}

int iL2DSprite::NextColumn(int iStep, int bWrap)
{
    return Step(m_iColumn, m_iColumns, iStep, bWrap);
}

int iL2DSprite::NextRow(int iStep, int bWrap)
{
    return Step(m_iRow, m_iRows, iStep, bWrap);
}

void iL2DSprite::SetColorKey(uint8_t r, uint8_t g, uint8_t b, int bOn)
{
    if (bOn)
    {
        m_uFlags |= kL2DColorKey;
        // The full top byte keeps a black key, 0xFF000000, distinct from 0, which means no key.
        m_uColorKey = 0xFF000000u + (uint32_t{r} << 16) + (uint32_t{g} << 8) + b;
    }
    else
    {
        m_uFlags &= ~kL2DColorKey;
        m_uColorKey = 0;
    }
    // Without pages the key is only remembered.
    if (m_pImages)
        Kx2KApplyColorKey(Device(), this, m_uColorKey);
}

// Without a file name, blank pages are made and the result stays -1, so -1 does not always mean
// that the sprite has no pages.
int iL2DSprite::Load(const char* pFile, int iCount, int iWidth, int iHeight, int bFlag)
{
    m_iWidth = m_iCropWidth = iWidth;
    m_iHeight = m_iCropHeight = iHeight;
    int iResult = -1;
    if (pFile && *pFile)
        iResult = Kx2KLoadSpriteFile(Device(), this, pFile, iCount, iWidth, iHeight);
    else
        Kx2KCreateBlankPages(Device(), this, iCount, iWidth, iHeight);
    if (bFlag)
        m_uFlags |= kL2DLoadFlag;
    else
        m_uFlags &= ~kL2DLoadFlag;
    UpdateGeometry(1, 1);
    return iResult;
}

// As in Load, null pixels give blank pages and a result of -1.
int iL2DSprite::LoadFromMemory(const uint8_t* pPixels, int iCount, int iWidth, int iHeight, int bFlag)
{
    m_iWidth = m_iCropWidth = iWidth;
    m_iHeight = m_iCropHeight = iHeight;
    int iResult = -1;
    if (pPixels)
        iResult = Kx2KLoadSpriteFromMemory(Device(), this, pPixels, iCount, iWidth, iHeight);
    else
        Kx2KCreateBlankPages(Device(), this, iCount, iWidth, iHeight);
    if (bFlag)
        m_uFlags |= kL2DLoadFlag;
    else
        m_uFlags &= ~kL2DLoadFlag;
    UpdateGeometry(1, 1);
    return iResult;
}

int iL2DSprite::CreateAsRenderTarget(int iWidth, int iHeight)
{
    m_iWidth = m_iCropWidth = iWidth;
    m_iHeight = m_iCropHeight = iHeight;
    // Must precede ResizePages, which would lose the slot numbers. The old content is therefore
    // gone even when the new image cannot be made.
    DropPages();
    int iSlot = Kx2KCreateRenderTargetImage(Device(), iWidth, iHeight);
    if (iSlot < 0)
        return -1;
    ResizePages(1);
    m_pImages[0] = iSlot;
    m_iColumns = m_iRows = 1;
    m_uFlags |= kL2DRebuildTiles;
    UpdateGeometry(1, 1);
    return iSlot;
}

void iL2DSprite::Clear(int iPage, uint8_t r, uint8_t g, uint8_t b)
{
    if (!m_pImages || iPage < 0 || iPage >= m_iPages)
        return;
    Kx2KFillImage(m_pImages[iPage], r, g, b);
    // Applied again because SetColorKey worked on the pixels that the fill has just replaced.
    if (m_uFlags & kL2DColorKey)
        Kx2KApplyColorKey(Device(), this, m_uColorKey);
    m_uFlags |= kL2DContentDirty;
}

void iL2DSprite::DrawText(int iPage, int iX, int iY, const char* pText, uint8_t r, uint8_t g, uint8_t b,
                          const char* pFace, int iHeight, int iYOffset)
{
    if (m_pScene)
    {
        int a = 0, c = 0;
        m_pScene->GetFontSpace(&a, &c);
        // The spacing is set without naming a sprite or device, so it is set anew from this
        // sprite's scene before each text.
        Kx2KSetTextSpacing(a, c);
    }
    if (m_pImages)
        Kx2KDrawText(Device(), this, iPage, iX, iY, pText, r, g, b, pFace, iHeight, iYOffset);
}

void iL2DSprite::DrawTextW(int iPage, int iX, int iY, const char16_t* pText, uint8_t r, uint8_t g, uint8_t b,
                           const char* pFace, int iHeight, int iYOffset)
{
    if (m_pScene)
    {
        int a = 0, c = 0;
        m_pScene->GetFontSpace(&a, &c);
        Kx2KSetTextSpacing(a, c);
    }
    if (m_pImages)
        Kx2KDrawTextW(Device(), this, iPage, iX, iY, pText, r, g, b, pFace, iHeight, iYOffset);
}

void iL2DSprite::DrawImage(int iPage, int iX, int iY, const char* pFile, int iSourceX, int iSourceY,
                           int iWidth, int iHeight)
{
    if (!m_pImages || iPage < 0 || iPage >= m_iPages)
        return;
    Kx2KDrawImageFile(Device(), m_pImages[iPage], iX, iY, pFile, iSourceX, iSourceY, iWidth, iHeight,
                      m_uColorKey);
}

void* iL2DSprite::LockImage(int iPage, int* pWidth, int* pHeight, int* pPitch, uint32_t* pFormat)
{
    return m_pImages ? Kx2KLockImage(this, iPage, pWidth, pHeight, pPitch, pFormat) : nullptr;
}

void iL2DSprite::UnlockImage(int iPage)
{
    if (m_pImages)
        Kx2KUnlockImage(this, iPage);
}

// Makes a sprite whose pages are filled by Kx2KCopyPages, where Clone shares the slots instead.
// The new sprite is created under this one's parent and then taken out of it, so it ends without a
// parent and with the same local offsets.
SPRITEid iL2DSprite::Copy()
{
    if (!m_pScene)
        return 0;
    SPRITEid uNew = m_pScene->CreateSprite(GetParent());
    iL2DSprite* p = KxFindSprite(uNew);
    if (!p)
        return 0;
    p->SetPosition(m_iX, m_iY);
    // Must come before SetCrop, because it resets the crop to the whole cell.
    p->SetSize(m_iWidth, m_iHeight);
    p->SetParent(0);
    p->SetClip(m_iPage, m_iColumn, m_iRow);
    p->SetCrop(m_iCropX, m_iCropY, m_iCropWidth, m_iCropHeight);
    p->SetScale(m_fScaleX, m_fScaleY);
    p->m_fOpaque = m_fOpaque;
    p->SetHotSpot(m_iHotX, m_iHotY, m_iHotZ);
    p->m_uFlags = m_uFlags;
    p->m_uColorKey = m_uColorKey;
    p->ResizePages(m_iPages);
    p->m_iColumns = m_iColumns;
    p->m_iRows = m_iRows;
    std::memcpy(p->m_acName, m_acName, sizeof m_acName);
    p->UpdateGeometry(1, 1);
    Kx2KCopyPages(Device(), p, this);
    p->m_uFlags |= kL2DRebuildTiles;
    // A hidden original gives a hidden copy, filed where its flag says.
    p->SetVisible(static_cast<int>(m_uFlags & kL2DVisible));
    m_pScene->LayoutDirty(1);
    m_pScene->RenderOrderDirty(true);
    return uNew;
}

// Shares the image slots with this sprite instead of duplicating pixels, so whatever is drawn into
// a shared slot shows in both. Otherwise it follows the same steps as Copy and also ends without a
// parent.
SPRITEid iL2DSprite::Clone()
{
    if (!m_pScene)
        return 0;
    SPRITEid uNew = m_pScene->CreateSprite(GetParent());
    iL2DSprite* p = KxFindSprite(uNew);
    if (!p)
        return 0;
    p->SetPosition(m_iX, m_iY);
    p->SetSize(m_iWidth, m_iHeight);
    p->SetParent(0);
    p->SetClip(m_iPage, m_iColumn, m_iRow);
    p->SetCrop(m_iCropX, m_iCropY, m_iCropWidth, m_iCropHeight);
    p->SetScale(m_fScaleX, m_fScaleY);
    p->m_fOpaque = m_fOpaque;
    p->SetHotSpot(m_iHotX, m_iHotY, m_iHotZ);
    p->m_uFlags = m_uFlags;
    p->m_uColorKey = m_uColorKey;
    p->ResizePages(m_iPages);
    p->m_iColumns = m_iColumns;
    p->m_iRows = m_iRows;
    std::memcpy(p->m_acName, m_acName, sizeof m_acName);
    for (int i = 0; i < m_iPages && m_pImages; ++i)
    {
        p->m_pImages[i] = m_pImages[i];
        // Balanced by DropPages of the new sprite; without it, deleting either sprite could
        // release an image the other still shows.
        Kx2KAddImageRef(m_pImages[i]);
    }
    // Makes UpdateAbsolutePosition work out the clone's position instead of keeping the cached
    // one.
    p->m_uFlags |= kL2DPositionStale;
    p->SetVisible(static_cast<int>(m_uFlags & kL2DVisible));
    m_pScene->RenderOrderDirty(true);
    p->m_uFlags |= kL2DRebuildTiles;
    p->UpdateGeometry(1, 1);
    return uNew;
}

// Draws this sprite with another sprite's first page as the target. The target needs an image in
// that page, and a sprite cannot be composed onto itself.
void iL2DSprite::Compose(SPRITEid uTarget)
{
    iL2DSprite* pTarget = KxFindSprite(uTarget);
    if (!m_pImages || !pTarget || !pTarget->m_pImages || pTarget->m_iPages < 1 || pTarget->m_pImages[0] < 0 ||
        pTarget == this)
        return;
    // Set before Draw, which takes no target argument and passes on only the sprite.
    m_pComposeTarget = pTarget;
    // The conversion is done once per target; the flag spares it on later calls.
    if (!pTarget->m_bRenderTargetReady)
    {
        Kx2KConvertToRenderTarget(Device(), pTarget, 0);
        pTarget->m_bRenderTargetReady = 1;
    }
    Draw();
}

void iL2DSprite::Draw()
{
    // Guards against a page number left over from a longer array, since ResizePages does not clamp
    // it.
    if (m_pImages && m_iPage >= 0 && m_iPage < m_iPages)
        Kx2KDrawSprite(Device(), this, m_pImages[m_iPage], m_rcScreen, m_rcSource, m_uFlags, m_fOpaque);
}

void iL2DSprite::SetName(const char* pName)
{
    // Clearing the whole buffer and copying one byte less than its size keeps the name terminated.
    // Null leaves an empty name.
    std::memset(m_acName, 0, sizeof m_acName);
    if (pName)
        std::strncpy(m_acName, pName, sizeof m_acName - 1);
}

void iL2DSprite::UpdateGeometry(int bSource, int bScreen)
{
    if (bSource)
    {
        // Cells lie in a grid on the page: with cells 64 wide, column 2, crop x 8 and crop width
        // 32, the source runs from 136 to 168.
        m_rcSource.left = m_iWidth * m_iColumn + m_iCropX;
        m_rcSource.right = m_rcSource.left + m_iCropWidth;
        m_rcSource.top = m_iHeight * m_iRow + m_iCropY;
        m_rcSource.bottom = m_rcSource.top + m_iCropHeight;
    }
    if (bScreen)
    {
        int sx = 0, sy = 0;
        GetScreenPosition(&sx, &sy);
        m_rcScreen.left = sx + m_iCropX;
        m_rcScreen.top = sy + m_iCropY;
        // Scale stretches the size but not the crop offset, and fractions are cut off: 33 at scale
        // 0.5 gives 16.
        m_rcScreen.right = m_rcScreen.left + static_cast<int>(static_cast<float>(m_iCropWidth) * m_fScaleX);
        m_rcScreen.bottom = m_rcScreen.top + static_cast<int>(static_cast<float>(m_iCropHeight) * m_fScaleY);
    }
}

// Refreshes the cached position that CompareDrawOrder reads. The stale bit must therefore be set
// before the call whenever the sprite or an ancestor has moved.
void iL2DSprite::UpdateAbsolutePosition()
{
    if (!(m_uFlags & kL2DPositionStale))
        return;
    m_iAbsX = m_iX;
    m_iAbsY = m_iY;
    int iDepth = 0;
    for (const iL2DSprite* p = m_pParent; p && iDepth < kMaxParentDepth; p = p->m_pParent, ++iDepth)
    {
        // An ancestor that is not stale already includes everything above it, so the walk can
        // stop. A sprite at x 10 under a stale parent at 20, itself under a fresh one with m_iAbsX
        // 100, gets 130. Stale ancestors keep their bit and their old cache.
        if (!(p->m_uFlags & kL2DPositionStale))
        {
            m_iAbsX += p->m_iAbsX;
            m_iAbsY += p->m_iAbsY;
            break;
        }
        m_iAbsX += p->m_iX;
        m_iAbsY += p->m_iY;
    }
    m_uFlags &= ~kL2DPositionStale;
}

// Sorts by hot spot Z, then by Y and then X on the screen; with equal Z, a sprite at 120 draws
// before one at 200. The cached positions are used, so UpdateAbsolutePosition must have run on
// both sprites.
int iL2DSprite::CompareDrawOrder(const iL2DSprite* a, const iL2DSprite* b)
{
    // Compares instead of subtracting, as a difference of two large values could overflow.
    auto cmp = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (int c = cmp(a->m_iHotZ, b->m_iHotZ))
        return c;
    if (int c = cmp(a->m_iHotY + a->m_iAbsY, b->m_iHotY + b->m_iAbsY))
        return c;
    return cmp(a->m_iHotX + a->m_iAbsX, b->m_iHotX + b->m_iAbsX);
}
