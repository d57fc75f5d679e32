#pragma once
// A 2D image: pages of pixels as image surfaces of the device layer, blank or loaded from one file.
// Viewports show its first page as their backdrop.
#include <cstdint>

class iLSyGameWorld;
using IMAGEid = uint32_t;

class iL2DImage
{
  public:
    iL2DImage() = default;
    virtual ~iL2DImage();
    iL2DImage(const iL2DImage&) = delete;
    iL2DImage& operator=(const iL2DImage&) = delete;

    void CreateBlank(int iWidth, int iHeight, int iPages, int bKeepVideo);
    // 1, or 0 when nothing is found, the name resolves to a jpg file or the read fails.
    int LoadFile(const char* pFile, int bKeepVideo);
    // 0 for a page outside [0, pages).
    uint32_t GetPageTexture(int iPage) const;

    iLSyGameWorld* m_pWorld = nullptr;
    int m_iWidth = 0, m_iHeight = 0;
    int m_iPages = 0;
    uint32_t* m_pImages = nullptr;
};

// The 2D image id table (type 0x08, 16 slots, growing by 8).
IMAGEid KxRegisterImage(iL2DImage* pImage);
void KxUnregisterImage(iL2DImage* pImage);
iL2DImage* KxFindImage(IMAGEid uID);
IMAGEid KxGetImageID(const iL2DImage* pImage);
