/*
 * Gives the sprite code a world filled by the test and prepares device, image store and scene
 * around each test. SpriteWorld answers from plain public members, so a test can change paths,
 * font kind or packed entries at any time. SpriteFixture builds its scene on that world, and its
 * helpers reach page pixels by locking and unlocking a page. The order in SetUp matters, since the
 * world needs the device before the scene is made, and TearDown releases the scene first.
 */
#pragma once
// The 2D layer over a recording device: a world that answers the device, its folders, packed files held
// in memory and the font kind; the sprite image store; one scene; the fixed-width font rule. Pages are
// read back pixel by pixel.
#include "Platform/PfFont.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KSpriteDraw.h"
#include "engine/device/Kx2KText.h"
#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"
#include "support/DeviceFixture.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
// A packed file whose entries are held in memory by path.
class MemoryOmniFile : public iLSyOmniFile
{
  public:
    // Paths must match exactly, including case and separators.
    std::map<std::string, std::string> m_Entries;
    // Keeps each path passed to OpenFile, found or not, so a test can check the order of lookups.
    std::vector<std::string> m_Asked;
    int OpenFile(const char* pPath) override
    {
        // Closing first means a failed open leaves no file current and the position at 0.
        CloseFile();
        m_Asked.push_back(pPath);
        auto it = m_Entries.find(pPath);
        if (it == m_Entries.end())
            return 0;
        // Points into the map. Adding other entries does not move it, but erasing this one while
        // it is open would leave it dangling.
        m_pCurrent = &it->second;
        return 1;
    }
    int CloseFile() override
    {
        m_pCurrent = nullptr;
        m_uPos = 0;
        return 1;
    }
    int GetFileSize() override { return m_pCurrent ? static_cast<int>(m_pCurrent->size()) : 0; }
    int ReadFile(void* pBuffer, int iSize) override
    {
        if (!m_pCurrent || iSize < 0)
            return 0;
        // A read is cut to what is left: on a 10-byte entry, reads of 8 return 8, then 2, then 0.
        size_t n = std::min(static_cast<size_t>(iSize), m_pCurrent->size() - m_uPos);
        std::memcpy(pBuffer, m_pCurrent->data() + m_uPos, n);
        m_uPos += n;
        return static_cast<int>(n);
    }

  private:
    const std::string* m_pCurrent = nullptr;
    size_t m_uPos = 0;
};

class SpriteWorld : public iLSyGameWorld
{
  public:
    uint32_t m_uDevice = 0;
    std::string m_sExtra, m_sImage;
    // Mutable because GetOmniFile is const yet hands out a pointer through which files are opened
    // and read.
    mutable MemoryOmniFile m_Omni5, m_Omni3;
    int m_iFontKind = 1;
    uint32_t GetGraphicDevice() const override { return m_uDevice; }
    const char* GetExtraPath() const override { return m_sExtra.c_str(); }
    const char* GetImagePath() const override { return m_sImage.c_str(); }
    iLSyOmniFile* GetOmniFile(int iKind) const override
    {
        return iKind == 5 ? &m_Omni5 : iKind == 3 ? &m_Omni3 : nullptr;
    }
    int GetFontCharSet() const override { return m_iFontKind; }
};
} // namespace qmtest

class SpriteFixture : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        Pf::SetTextFontFactory(&Pf::CreateFixedWidthFont);
        CreateDevice();
        m_World.m_uDevice = m_uDevice;
        Kx2KInitImageStore();
        m_pScene = std::make_unique<iL2DScene>(&m_World);
    }
    void TearDown() override
    {
        // The scene goes while the image store and the device still exist.
        m_pScene.reset();
        Kx2KEndImageStore(m_uDevice);
        Kx2KResetImageStore();
        Kx2KResetSpriteDrawState();
        Pf::SetTextFontFactory(nullptr);
        DeviceFixture::TearDown();
    }

    iL2DSprite* NewSprite(SPRITEid uParent = 0) { return KxFindSprite(m_pScene->CreateSprite(uParent)); }
    // The pixel 0xAARRGGBB of a page.
    static uint32_t Pixel(iL2DSprite* p, int iPage, int x, int y)
    {
        int iPitch = 0;
        auto* pBits = static_cast<uint8_t*>(p->LockImage(iPage, nullptr, nullptr, &iPitch, nullptr));
        // The pitch counts bytes and x counts four-byte pixels, so the row is found before the
        // cast. A failed lock reads as 0xDEADBEEF.
        uint32_t u = pBits ? reinterpret_cast<uint32_t*>(pBits + y * iPitch)[x] : 0xDEADBEEFu;
        p->UnlockImage(iPage);
        return u;
    }
    // A plain function pointer, so a lambda passed here cannot capture. When the lock fails
    // nothing is written.
    static void FillPixels(iL2DSprite* p, int iPage, uint32_t (*f)(int x, int y))
    {
        int w = 0, h = 0, iPitch = 0;
        auto* pBits = static_cast<uint8_t*>(p->LockImage(iPage, &w, &h, &iPitch, nullptr));
        for (int y = 0; y < h && pBits; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(pBits + y * iPitch)[x] = f(x, y);
        p->UnlockImage(iPage);
    }
    // Recorded calls of the name, their argument texts in order.
    std::vector<std::string> CallArgs(const std::string& sName) const
    {
        std::vector<std::string> out;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == sName)
                out.push_back(c.sArgs);
        return out;
    }

    // Declared before the scene, so it is destroyed after it; the scene was given its address.
    qmtest::SpriteWorld m_World;
    std::unique_ptr<iL2DScene> m_pScene;
};
