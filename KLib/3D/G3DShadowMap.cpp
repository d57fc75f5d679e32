/*
 * Answers the shadow colour under a point from images laid over rectangular areas of the XY plane.
 * AddShadowImage checks size and area, loads the image and stores it under a new id only on
 * success. Loading decodes the file through a temporary engine sprite and copies the pixels into a
 * colour array, so lookups no longer need the sprite. A lookup goes through the images, picks the
 * first whose bounds hold the point and turns the position into a column and row of its array.
 */
#include "KLib/3D/G3DShadowMap.h"

#include "KLib/2D/G2DPixelFormatHandler.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "engine/world/LFnScene.h"
#include "engine/world/LFnSprite.h"

#include <cstring>

namespace
{
const char* const kLoadTitle = "_G3DShadowImage::LoadShadowImage() !";
const char* const kAddTitle = "G3DShadowMap::AddShadowImage() error !";
} // namespace

_G3DShadowImage::~_G3DShadowImage()
{
    delete[] m_pPixels;
    m_pPixels = nullptr;
}

int _G3DShadowImage::LoadShadowImage(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ,
                                     float fMaxZ, const char* pFile, int iWidth, int iHeight,
                                     int iUniverseIdx)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_fMinX = fMinX;
    m_fMaxX = fMaxX;
    m_fMinY = fMinY;
    m_fMaxY = fMaxY;
    m_fMinZ = fMinZ;
    m_fMaxZ = fMaxZ;
    // World units covered by one pixel: x from 0 to 100 over 50 pixels gives 2.0. A pixel count of
    // zero or less gives 0, which GetShadow refuses instead of dividing by it.
    m_fCellWidth = iWidth > 0 ? (fMaxX - fMinX) / static_cast<float>(iWidth) : 0.0f;
    m_fCellHeight = iHeight > 0 ? (fMaxY - fMinY) / static_cast<float>(iHeight) : 0.0f;
    m_sName = pFile ? pFile : "";

    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iUniverseIdx);
    LFnScene2D scene;
    if (pWorld)
        scene.SetObjectID(pWorld->GetHandle().GetDefaultScene2D());
    LFnSprite sprite;
    // The sprite serves only to decode the file, so each return below deletes it first.
    sprite.SetObjectID(scene.CreateSprite(0));
    if (!pFile || sprite.Load(pFile, 1, iWidth, iHeight, 0) != 1)
    {
        debug_out.DisplayMsg(0, kLoadTitle, "Load ShadowMap Image Fail - %s", m_sName.c_str());
        scene.DeleteSprite(sprite.GetObjectID());
        return 0;
    }

    int iTheW = 0, iTheH = 0, iPitch = 0;
    uint32_t uFormat = 0;
    const BYTE* pbtImage = static_cast<const BYTE*>(sprite.LockImage(0, &iTheW, &iTheH, &iPitch, &uFormat));
    // What the lock gives follows from the image file: a mismatch refuses the image.
    const char* pProblem = nullptr;
    // 0 stands for an unknown format and has to be ruled out before the pitch test, which would
    // otherwise compare against 0 needed bytes.
    const int iBytes = G2DPixelFormatHandler::BytesPerPixel(uFormat);
    if (!pbtImage)
        pProblem = "the image cannot be locked";
    else if (iTheW != iWidth || iTheH != iHeight)
        pProblem = "the image has another size";
    else if (iBytes == 0)
        pProblem = "Unknown Pixel format !!";
    else if (iPitch < iWidth * iBytes)
        pProblem = "the image rows are too short";
    if (pProblem)
    {
        debug_out.DisplayMsg(1, kLoadTitle, "%s - %s (%d x %d, format %u)", pProblem, m_sName.c_str(), iTheW,
                             iTheH, uFormat);
        if (pbtImage)
            sprite.UnlockImage(0);
        scene.DeleteSprite(sprite.GetObjectID());
        return 0;
    }

    // The handler reads rows without padding: the locked rows are packed first.
    const int iRowBytes = iWidth * iBytes;
    // With 100 pixels of 2 bytes and a pitch of 256, row 1 moves from offset 256 to offset 200.
    // The copy has to finish before the unlock, since pbtImage points into the locked image.
    BYTE* pPacked = new BYTE[static_cast<size_t>(iRowBytes) * static_cast<size_t>(iHeight)];
    for (int iRow = 0; iRow < iHeight; ++iRow)
        std::memcpy(pPacked + static_cast<size_t>(iRow) * iRowBytes,
                    pbtImage + static_cast<size_t>(iRow) * static_cast<size_t>(iPitch), iRowBytes);
    sprite.UnlockImage(0);
    scene.DeleteSprite(sprite.GetObjectID());

    G2DPixelFormatHandler handler(iWidth, iHeight, pPacked, uFormat, TRUE);
    delete[] m_pPixels;
    m_pPixels = new G2DColor[static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight)];
    // GetPixel takes the row before the column. At width 4, column 1 of row 2 lands at index 9.
    for (int iRow = 0; iRow < iHeight; ++iRow)
        for (int iColumn = 0; iColumn < iWidth; ++iColumn)
            handler.GetPixel(m_pPixels[iColumn + iRow * iWidth], iRow, iColumn);
    return 1;
}

int _G3DShadowImage::GetShadow(float fX, float fY, G2DColor& rColor) const
{
    if (!m_pPixels || !(m_fCellWidth > 0.0f) || !(m_fCellHeight > 0.0f))
        return 0;
    // With x and y from 0 to 100 and 50 x 50 pixels, the point (5, 97) gives 2.5 and 1.5, hence
    // column 2 and row 1. The negated tests that follow also refuse NaN coordinates.
    const float fColumn = (fX - m_fMinX) / m_fCellWidth;
    const float fRow = (m_fMaxY - fY) / m_fCellHeight;
    // Checked as floats first, so that no far point is turned into an integer it cannot be.
    if (!(fColumn > -1.0f && fColumn < static_cast<float>(m_iWidth)) ||
        !(fRow > -1.0f && fRow < static_cast<float>(m_iHeight)))
        return 0;
    const int iColumn = static_cast<int>(fColumn);
    const int iRow = static_cast<int>(fRow);
    if (iColumn < 0 || iColumn >= m_iWidth || iRow < 0 || iRow >= m_iHeight)
        return 0;
    rColor = m_pPixels[iColumn + iRow * m_iWidth];
    return 1;
}

int _G3DShadowImage::GetShadow(float fX, float fY, float fZ, G2DColor& rColor) const
{
    if (!(m_fMinZ <= fZ && fZ <= m_fMaxZ))
        return 0;
    return GetShadow(fX, fY, rColor);
}

// The edges count as inside, so two areas that share an edge both contain its points and the map's
// order decides between them.
BOOL _G3DShadowImage::Contains(float fX, float fY) const
{
    return m_fMinX <= fX && fX <= m_fMaxX && m_fMinY <= fY && fY <= m_fMaxY;
}

BOOL _G3DShadowImage::Contains(float fX, float fY, float fZ) const
{
    return Contains(fX, fY) && m_fMinZ <= fZ && fZ <= m_fMaxZ;
}

G3DShadowMap::G3DShadowMap() : m_Images(TRUE) {}

G3DShadowMap::~G3DShadowMap() {}

int G3DShadowMap::AddShadowImage(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ, float fMaxZ,
                                 const char* pFile, int iWidth, int iHeight, int iUniverseIdx)
{
    // An empty size or area would make the cell size 0 or NaN.
    if (iWidth <= 0 || iHeight <= 0 || !(fMaxX > fMinX) || !(fMaxY > fMinY))
    {
        debug_out.DisplayMsg(1, kAddTitle, "empty shadow image %s: %d x %d over x %g..%g, y %g..%g",
                             pFile ? pFile : "", iWidth, iHeight, fMinX, fMaxX, fMinY, fMaxY);
        return -1;
    }
    _G3DShadowImage* pImage = new _G3DShadowImage;
    if (!pImage->LoadShadowImage(fMinX, fMaxX, fMinY, fMaxY, fMinZ, fMaxZ, pFile, iWidth, iHeight,
                                 iUniverseIdx))
    {
        delete pImage;
        return -1;
    }
    const int iID = m_iNextID;
    // The counter only moves up and a failed load returns earlier, so failures use up no id.
    BOOL bOK = m_Images.Insert(iID, pImage);
    GUT_ASSERT(bOK == 1);
    ++m_iNextID;
    return iID;
}

BOOL G3DShadowMap::RemoveShadowImage(const char* pFile)
{
    // Ids start at 0, so -1 belongs to no stored image: a null or unknown name reaches Erase with
    // a key that was never handed out.
    int iFound = -1;
    GUtSafeMapIter<int, _G3DShadowImage> it(&m_Images);
    for (_G3DShadowImage* p = it.First(); p; p = it.Next())
        if (pFile && p->GetName() == pFile)
        {
            it.GetKey(iFound);
            break;
        }
    return m_Images.Erase(iFound);
}

int G3DShadowMap::GetShadow(float fX, float fY, G2DColor& rColor)
{
    GUtSafeMapIter<int, _G3DShadowImage> it(&m_Images);
    for (_G3DShadowImage* p = it.First(); p; p = it.Next())
        if (p->Contains(fX, fY))
            return p->GetShadow(fX, fY, rColor);
    return 0;
}

// Height separates areas that overlap in x and y: with z 0 to 10 under the first id and 20 to 30
// under the second, a point at z 25 gets the second image.
int G3DShadowMap::GetShadow(float fX, float fY, float fZ, G2DColor& rColor)
{
    GUtSafeMapIter<int, _G3DShadowImage> it(&m_Images);
    for (_G3DShadowImage* p = it.First(); p; p = it.Next())
        if (p->Contains(fX, fY, fZ))
            return p->GetShadow(fX, fY, fZ, rColor);
    return 0;
}
