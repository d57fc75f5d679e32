/*
 * Keeps an array of surface handles, one per page, filled either with blank surfaces or with one
 * bitmap read from disk. The graphic device is looked up through m_pWorld at each use, so the
 * world must be set before pages are made. A handle of 0 marks a page without a surface.
 */
#include "engine/objects/iL2DImage.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/device/KxImageFile.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

#include <string>

namespace
{
Kx2KGraphicDDK* Ddk(iLSyGameWorld* pWorld)
{
    return pWorld ? Kx2KFindGraphicDevice(pWorld->GetGraphicDevice()) : nullptr;
}
} // namespace

iL2DImage::~iL2DImage()
{
    for (int i = 0; i < m_iPages && m_pImages; ++i)
        if (m_pImages[i])
            Kx2KDeleteImageSurface(m_pImages[i]);
    delete[] m_pImages;
}

void iL2DImage::CreateBlank(int iWidth, int iHeight, int iPages, int bKeepVideo)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    // A negative count becomes 0 and leaves the array null, which the page loops and
    // GetPageTexture accept.
    m_iPages = iPages > 0 ? iPages : 0;
    delete[] m_pImages;
    m_pImages = m_iPages ? new uint32_t[static_cast<size_t>(m_iPages)] : nullptr;
    Kx2KGraphicDDK* pDDK = Ddk(m_pWorld);
    for (int i = 0; i < m_iPages; ++i)
        m_pImages[i] = pDDK ? Kx2KCreateImageSurface(pDDK, nullptr, iWidth, iHeight, bKeepVideo) : 0;
}

int iL2DImage::LoadFile(const char* pFile, int bKeepVideo)
{
    delete[] m_pImages;
    m_iPages = 1;
    // The single page starts as 0, so a failed load leaves one empty page and the former width and
    // height.
    m_pImages = new uint32_t[1]{0};
    std::string sFolder, sName, sExt, sFound;
    KxSplitPath(pFile, &sFolder, &sName, &sExt);
    const char* pExtra = m_pWorld ? m_pWorld->GetExtraPath() : "";
    const char* pImage = m_pWorld ? m_pWorld->GetImagePath() : "";
    if (!pFile || !KxFindFile(sFound, sFolder.c_str(), sName.c_str(), sExt.c_str(), pExtra, pImage, "lbi", "bmp",
                              "jpg"))
        return 0;
    std::string sFoundExt;
    // The extension tested is that of the file found, not of the name asked for, because the
    // search may itself settle on a jpg.
    const int iCode = KxSplitPath(sFound.c_str(), nullptr, nullptr, &sFoundExt);
    if (iCode == KX_EXT_JPG)
        return 0;
    int w = 0, h = 0;
    const uint32_t uImage = KxLoadBitmapFile(Ddk(m_pWorld), sFound.c_str(), &w, &h, bKeepVideo, iCode);
    if (!uImage)
        return 0;
    m_pImages[0] = uImage;
    m_iWidth = w;
    m_iHeight = h;
    return 1;
}

uint32_t iL2DImage::GetPageTexture(int iPage) const
{
    return iPage >= 0 && iPage < m_iPages && m_pImages ? m_pImages[iPage] : 0;
}
