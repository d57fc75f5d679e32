#include "engine/device/Kx2KPresent.h"

#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KTexture.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class PresentTest : public DeviceFixture
{
  protected:
    void TearDown() override
    {
        Kx2KBufferFlip() = 1;
        DeviceFixture::TearDown();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == "Present" || c.sName == "TestCooperativeLevel" || c.sName == "Reset")
                out.push_back(c.sName);
        return out;
    }
};
} // namespace

TEST_F(PresentTest, WorkingDevicePresentsAndAnInvalidIdGivesZero)
{
    ASSERT_NE(0u, CreateDevice());
    EXPECT_EQ(0, Kx2KPresent(m_uDevice + 5));
    int iBefore = Device()->PresentCount();
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ(iBefore + 1, Device()->PresentCount());
}

TEST_F(PresentTest, WindowedDeviceWaitsWhileLostThenResetsAndRecoversItsTextures)
{
    ASSERT_NE(0u, CreateDevice());
    uint32_t uTexture = Kx2KCreateBlankTexture(m_uDevice, 16, 16, 1);
    ASSERT_NE(0u, uTexture);
    Kx2KTextureData* pData = Kx2KFindTexture(uTexture)->pData;
    Kx2KSetAmbient(m_uDevice, 0.5f, 0.0f, 1.0f);
    System()->ClearLog();
    Device()->LoseDevice({Pf::kRenderDeviceLost, Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "TestCooperativeLevel",
                                        "TestCooperativeLevel", "Reset"}),
              Names());
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
    EXPECT_NE(nullptr, Record()->pBackBuffer);
    EXPECT_NE(nullptr, Record()->pDepthSurface);
    EXPECT_EQ(pData->pSystem != nullptr, pData->pVideo != nullptr);
    EXPECT_EQ(0x7F00FFu, Device()->RenderStateValue(Pf::kRsAmbient));
    EXPECT_EQ(1, Record()->stateCache.bReset);
    int iBefore = Device()->PresentCount();
    Kx2KPresent(m_uDevice);
    EXPECT_EQ(iBefore + 1, Device()->PresentCount());
}

TEST_F(PresentTest, FullScreenWithBufferFlipStaysLostUntilItCanBeReset)
{
    ASSERT_NE(0u, CreateDevice(1));
    System()->ClearLog();
    Device()->LoseDevice({Pf::kRenderDeviceLost});
    uint8_t uLost = static_cast<uint8_t>(static_cast<uint32_t>(Pf::kRenderDeviceLost) & 0xFF);
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(
        (std::vector<std::string>{"Present", "TestCooperativeLevel", "Present", "TestCooperativeLevel"}),
        Names());
    EXPECT_EQ(1, Record()->bDialogBoxMode);

    System()->ClearLog();
    Device()->LoseDevice({Pf::kRenderDeviceNotReset});
    Kx2KPresent(m_uDevice);
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "TestCooperativeLevel", "Reset"}),
              Names());
}

TEST_F(PresentTest, FullScreenWithoutBufferFlipRestoresAtTheFirstFailure)
{
    ASSERT_NE(0u, CreateDevice(1));
    Kx2KBufferFlip() = 0;
    System()->ClearLog();
    Device()->LoseDevice({Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    Kx2KPresent(m_uDevice);
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "TestCooperativeLevel", "Reset"}),
              Names());
}

TEST_F(PresentTest, MipmapSettingsGoToEveryStageOnceEach)
{
    ASSERT_NE(0u, CreateDevice());
    const int iStages = static_cast<int>(Record()->caps.uMaxSimultaneousTextures);
    ASSERT_GT(iStages, 0);
    struct Case
    {
        int iKind;
        uint32_t uSent;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {7, 1}};
    for (const Case& c : cases)
    {
        Kx2KSetMipmapFilter(m_uDevice, c.iKind);
        for (int i = 0; i < iStages; ++i)
            EXPECT_EQ(c.uSent, Device()->SamplerStateValue(static_cast<uint32_t>(i), Pf::kSampMipFilter))
                << c.iKind;
    }
    System()->ClearLog();
    Kx2KSetMipmapFilter(m_uDevice, 2); // unchanged: nothing sent
    Kx2KSetMipmapLODBias(m_uDevice, -0.5f);
    Kx2KSetMipmapLODBias(m_uDevice, -0.5f);
    int iSent = 0;
    for (const Pf::RecordedCall& c : System()->Calls())
        iSent += c.sName == "SetSamplerState" ? 1 : 0;
    EXPECT_EQ(iStages, iSent);
    EXPECT_EQ(0xBF000000u, Device()->SamplerStateValue(0, Pf::kSampMipMapLodBias));
}
