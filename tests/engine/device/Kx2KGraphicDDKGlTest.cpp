// The graphics device over the OpenGL backend: creation through the engine's enumeration, the message
// line and frame saving, read back from real pixels. Skipped where OpenGL cannot be had.
#include "engine/device/Kx2KGraphicDDK.h"

#include "Platform/PfFont.h"
#include "Platform/PfGlDevice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
class Kx2KGraphicDDKGlTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        Kx2KResetDeviceProcessState();
        Pf::SetRenderSystemFactory(&Pf::CreateGlRenderSystem);
        Pf::SetTextFontFactory(&Pf::CreateFixedWidthFont);
    }
    void TearDown() override
    {
        if (m_uDevice)
            Kx2KReleaseGraphicDevice(m_uDevice);
        Pf::SetTextFontFactory(nullptr);
        Pf::SetRenderSystemFactory(nullptr);
        Kx2KResetDeviceProcessState();
    }
    uint32_t m_uDevice = 0;
};

TEST_F(Kx2KGraphicDDKGlTest, DeviceDrawsTheMessageLineAndSavesTheFrame)
{
    m_uDevice = Kx2KCreateGraphicDevice(nullptr, 0, 0, 320, 240, 32, 0);
    ASSERT_NE(0u, m_uDevice);
    Pf::RenderDevice* pDevice = Kx2KGetGraphicDevice(m_uDevice);
    ASSERT_NE(nullptr, dynamic_cast<Pf::GlRenderDevice*>(pDevice));
    EXPECT_GT(Kx2KGetAvailableTextureMemory(m_uDevice), 0u);

    ASSERT_EQ(Pf::kRenderOk, pDevice->BeginScene());
    pDevice->Clear(0, nullptr, Pf::kClearTarget, 0xFF000040u, 1.0f, 0);
    pDevice->EndScene();
    Kx2KMessageOnScreen(m_uDevice, 10, 20, "AB", 255, 200, 0);
    TempFolder folder;
    const std::string sPath = folder / "frame.bmp";
    ASSERT_EQ(1, Kx2KSaveFrameBufferToFile(m_uDevice, sPath.c_str()));

    std::ifstream in(sPath, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(54u + 320u * 3u * 240u, file.size());
    // Rows bottom first, blue green red.
    auto rgb = [&](int x, int y)
    {
        const uint8_t* p = &file[54 + static_cast<size_t>(239 - y) * 960 + static_cast<size_t>(x) * 3];
        return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    };
    EXPECT_EQ(0x000040u, rgb(5, 5));
    EXPECT_EQ(0x000040u, rgb(300, 200));
    // The fixed-width rule covers a box per character from the text's top-left corner.
    EXPECT_EQ(0xFFC800u, rgb(11, 22));
    EXPECT_EQ(0x000040u, rgb(9, 22));
}
} // namespace
