/*
 * Checks what presenting a frame does when the device works, is lost or can be reset. PresentTest
 * compares the order of Present, TestCooperativeLevel and Reset calls in windowed and full-screen
 * modes, and checks that sampler settings are not sent twice. RestoreTest builds a whole world
 * with device resources and compares object serials before and after, to show that each was given
 * up and made again. The log of the recording system is cleared after setup, so that only the
 * calls under test are compared.
 */
#include "engine/device/Kx2KPresent.h"

#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KRenderState.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"
#include "support/DeviceFixture.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class PresentTest : public DeviceFixture
{
  protected:
    void TearDown() override
    {
        // Buffer flip is a process-wide setting that one test turns off; the others rely on 1.
        Kx2KBufferFlip() = 1;
        DeviceFixture::TearDown();
    }
    // Keeps just the three calls whose order matters, so that resource and state calls made during
    // a restore do not disturb the comparison.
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
    // Zero is also the result of a successful present, so the return value alone cannot tell a
    // wrong id from success.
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
    // The list holds the answers to successive TestCooperativeLevel calls, and the last one
    // repeats until the device is reset. Windowed mode waits inside this one Present call: two
    // answers say lost, the third allows the Reset.
    Device()->LoseDevice({Pf::kRenderDeviceLost, Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "TestCooperativeLevel",
                                        "TestCooperativeLevel", "Reset"}),
              Names());
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
    EXPECT_NE(nullptr, Record()->pBackBuffer);
    EXPECT_NE(nullptr, Record()->pDepthSurface);
    // A texture with a system copy must have its video copy again, and one without must have none.
    EXPECT_EQ(pData->pSystem != nullptr, pData->pVideo != nullptr);
    // The ambient colour set before the loss must be in force after the Reset: 0.5 * 255 = 127.5
    // is cut to 0x7F, giving 0x7F00FF.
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
    // Present returns a single byte, so only the low byte of the error code reaches the caller.
    uint8_t uLost = static_cast<uint8_t>(static_cast<uint32_t>(Pf::kRenderDeviceLost) & 0xFF);
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    // Each call makes one attempt and one test, then returns without waiting, so the caller can go
    // on and try again with the next frame.
    EXPECT_EQ(
        (std::vector<std::string>{"Present", "TestCooperativeLevel", "Present", "TestCooperativeLevel"}),
        Names());
    EXPECT_EQ(1, Record()->bDialogBoxMode);

    System()->ClearLog();
    Device()->LoseDevice({Pf::kRenderDeviceNotReset});
    Kx2KPresent(m_uDevice);
    // The first test comes from Present itself and the second from the restore it starts, which
    // checks again before the Reset.
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "TestCooperativeLevel", "Reset"}),
              Names());
}

TEST_F(PresentTest, FullScreenWithoutBufferFlipRestoresAtTheFirstFailure)
{
    ASSERT_NE(0u, CreateDevice(1));
    Kx2KBufferFlip() = 0;
    System()->ClearLog();
    // With buffer flip off, the first lost answer already starts the restore, which then waits for
    // the second answer within the same call.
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
        // An unknown kind such as 7 is handled like 2. It follows kind 3 in the list, so the value
        // really changes from 2 to 1 and has to be sent.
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
    // Only the first bias call reaches the device, once per stage; the repeated bias and the
    // unchanged filter add nothing.
    EXPECT_EQ(iStages, iSent);
    // Sampler states are 32-bit words, so the bias goes out as the bit pattern of the float -0.5.
    EXPECT_EQ(0xBF000000u, Device()->SamplerStateValue(0, Pf::kSampMipMapLodBias));
}

namespace
{
// Kept outside the test because the hooks are lambdas without captures, which can still reach
// static variables.
int s_iShown = 0, s_iClosed = 0, s_iClosedIfHidden = 0;

// A world whose device holds one of every default-pool resource the restore gives up: a render-target
// image, the sprite batch, a render texture, a keep-video paletted image surface with its video
// surface, and a node's render slots.
class RestoreTest : public DeviceFixture
{
  protected:
    // The ASSERT checks in here leave only this function, so a test goes on after a failed setup.
    // The drawing steps are needed as well as the creation calls: rendering builds the vertex
    // buffer, and drawing the paletted image makes its video surface.
    void Make(int bFullScreen)
    {
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, bFullScreen, 0, 1);
        iLSyGameWorld* pWorld = KxFindGameWorld(m_uWorld);
        ASSERT_NE(nullptr, pWorld);
        m_uDevice = pWorld->GetGraphicDevice();
        iL3DScene* pScene = KxFindScene(pWorld->GetDefaultScene());
        iLSyViewport* pViewport = KxFindViewport(pWorld->GetDefaultViewport());
        m_iMaterial = KxRegisterMaterial(&m_Material);
        m_pNode = KxFindNode(pScene->CreateNode(0));
        // Eight floats for each of three vertices: position, normal and texture coordinates.
        const float v[] = {-1, -1, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1};
        // The triangle's material comes first and its three vertex indices last.
        const int32_t tri[] = {m_iMaterial, 0, 0, 1, 2};
        m_pNode->IndexedTriangles(v, 3, 1, tri, 1, 0, 1, NORMAL);
        m_pNode->Translate(0, 0, -10, 0);
        m_pNode->m_iViewCheck = 0;
        auto* pCamera = KxFindNode(pScene->CreateCamera(0));
        pViewport->Render(KxGetNodeID(pCamera), 0, 0); // builds the node's slots
        ASSERT_NE(nullptr, VertexBuffer());

        // Takes an extra hold on the image store, which TearDown gives back with
        // Kx2KEndImageStore.
        Kx2KInitImageStore();
        m_iTarget = Kx2KCreateRenderTargetImage(m_uDevice, 32, 32);
        ASSERT_GE(m_iTarget, 0);
        ASSERT_TRUE(Pf::RenderSucceeded(Record()->pDevice->CreateSpriteBatch(&Record()->pSpriteBatch)));
        m_uTexture = Kx2KCreateRenderTargetTexture(m_uDevice, 32, 32);
        ASSERT_NE(nullptr, Kx2KFindTexture(m_uTexture)->pData->pVideo);
        const uint8_t aPalette[] = {255, 0, 0};
        // Sixteen indices for a 4 by 4 image, all naming the single red palette entry.
        const uint8_t aIndices[16] = {};
        m_uImage = Kx2KCreatePalettedImageSurface(Record(), aPalette, 1, aIndices, 4, 4, 1);
        Kx2KDrawImageSurface(Kx2KFindViewport(pViewport->GetDeviceViewport()), Kx2KFindImageSurface(m_uImage),
                             0, 0, 0);
        ASSERT_NE(nullptr, Kx2KFindImageSurface(m_uImage)->pVideo);
        System()->ClearLog();
    }
    // Hooks and buffer flip are process-wide and go back to their defaults first. The leftovers
    // and the image store are ended while the world and its device still exist, and the device id
    // is cleared once the world is gone.
    void TearDown() override
    {
        Kx2KSetWebViewHooks(Kx2KWebViewHooks());
        Kx2KBufferFlip() = 1;
        if (m_uWorld)
        {
            DeleteLeftovers();
            Kx2KEndImageStore(m_uDevice);
            KxEndGameWorld(m_uWorld);
            m_uDevice = 0;
        }
        KxUnregisterMaterial(&m_Material);
        DeviceFixture::TearDown();
    }
    // Gives null when the slots are missing or empty, so it can also be asked while the resources
    // are given up.
    Pf::RenderVertexBuffer* VertexBuffer() const
    {
        Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(m_pNode->m_uDeviceRecord);
        return pSet && !pSet->slots.empty() && pSet->slots[0] ? pSet->slots[0]->pVertexBuffer : nullptr;
    }
    // Serials of the default-pool objects the restore must give up and make again.
    std::vector<uint32_t> VideoSerials() const
    {
        // Serials are compared instead of pointers, because a new object may be given the address
        // of a released one. The order here gives the index that a failure in ExpectAllRemade
        // prints.
        return {Pf::RecordingSerialOf(VertexBuffer()), Pf::RecordingSerialOf(Kx2KGetImageSurface(m_iTarget)),
                Pf::RecordingSerialOf(Kx2KFindTexture(m_uTexture)->pData->pVideo),
                Pf::RecordingSerialOf(Kx2KFindImageSurface(m_uImage)->pVideo)};
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == "Present" || c.sName == "TestCooperativeLevel" || c.sName == "Reset")
                out.push_back(c.sName);
        return out;
    }
    void ExpectAllRemade(const std::vector<uint32_t>& before) const
    {
        const std::vector<uint32_t> after = VideoSerials();
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
        {
            // A serial of 0 would mean that nothing was made again, and an unchanged one that the
            // old object was never given up.
            EXPECT_NE(0u, after[i]) << i;
            EXPECT_NE(before[i], after[i]) << i;
        }
        // The sprite batch is the exception: the restore releases it and does not make a new one.
        EXPECT_EQ(nullptr, Record()->pSpriteBatch);
        EXPECT_NE(nullptr, Record()->pBackBuffer);
        EXPECT_NE(nullptr, Record()->pDepthSurface);
        EXPECT_EQ(1, Kx2KGetFogResetFlag());
    }

    uint32_t m_uWorld = 0;
    iL3DMaterial m_Material;
    int m_iMaterial = -1;
    iL3DNode* m_pNode = nullptr;
    int m_iTarget = -1;
    uint32_t m_uTexture = 0;
    uint32_t m_uImage = 0;
};
} // namespace

TEST_F(RestoreTest, FullScreenLossRestoresOnlyOnceTheDeviceCanBeReset)
{
    Make(1);
    const std::vector<uint32_t> before = VideoSerials();
    // One answer is used by each of the first two presents. The third gets the not-reset answer,
    // which repeats for the restore's own test, so the Reset follows in that call.
    Device()->LoseDevice({Pf::kRenderDeviceLost, Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    const uint8_t uLost = static_cast<uint8_t>(static_cast<uint32_t>(Pf::kRenderDeviceLost) & 0xFF);
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(before, VideoSerials()); // nothing given up while the device stays lost
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ((std::vector<std::string>{"Present", "TestCooperativeLevel", "Present", "TestCooperativeLevel",
                                        "Present", "TestCooperativeLevel", "TestCooperativeLevel", "Reset"}),
              Names());
    // The recording device refuses a Reset while any default-pool object lives.
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
    ExpectAllRemade(before);
}

TEST_F(RestoreTest, AWaitThatNeverEndsGivesUpAndTheNextPresentRestores)
{
    // Takes the place of real time, so the waits between polls are added up instead of slept.
    FakeClock clock;
    Make(0);
    const std::vector<uint32_t> before = VideoSerials();
    // The single lost answer repeats without end, so the wait can stop only at its poll limit.
    Device()->LoseDevice({Pf::kRenderDeviceLost});
    const uint8_t uLost = static_cast<uint8_t>(static_cast<uint32_t>(Pf::kRenderDeviceLost) & 0xFF);
    EXPECT_EQ(uLost, Kx2KPresent(m_uDevice));
    EXPECT_EQ(0u, System()->CountCalls("Reset"));
    // One test by Present itself, then kKx2KRestorePolls by the wait.
    EXPECT_EQ(static_cast<size_t>(1 + kKx2KRestorePolls), System()->CountCalls("TestCooperativeLevel"));
    // There is no sleep after the last poll, hence one sleep fewer than polls.
    EXPECT_EQ((kKx2KRestorePolls - 1) * kKx2KRestorePollMilliseconds, clock.GetSleptMilliseconds());
    EXPECT_EQ(nullptr, VertexBuffer()); // still given up
    EXPECT_EQ(nullptr, Kx2KFindTexture(m_uTexture)->pData->pVideo);

    // The resources are already released at this point, so this restore must cope with empty
    // places and still make everything again.
    Device()->LoseDevice({Pf::kRenderDeviceNotReset});
    System()->ClearLog();
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ(1u, System()->CountCalls("Reset"));
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
    ExpectAllRemade(before);
}

TEST_F(RestoreTest, RestoringAWorkingDeviceRemakesEverythingWithoutAReset)
{
    Make(0);
    const std::vector<uint32_t> before = VideoSerials();
    KxFindGameWorld(m_uWorld)->RestoreVideoMemory();
    // A working device answers the first test with success, so no Reset is needed, yet the
    // resources are still given up and remade.
    EXPECT_EQ((std::vector<std::string>{"TestCooperativeLevel"}), Names());
    // New serials alone would not show that the old objects were freed; each must also appear
    // among the final releases.
    const std::vector<uint32_t> released = System()->FinalReleases();
    for (uint32_t u : before)
        EXPECT_NE(released.end(), std::find(released.begin(), released.end(), u)) << u;
    ExpectAllRemade(before);
    // The default states and the identity view went out again.
    EXPECT_EQ(Pf::kCullCcw, Device()->RenderStateValue(Pf::kRsCullMode));
    EXPECT_EQ(1u, System()->CountCalls("SetFVF"));
}

TEST_F(RestoreTest, RefilledNodesCarryTheAlphaOfTheirOpacity)
{
    Make(0);
    // A mesh of coloured vertices (position, colour, u v), drawn once at full opacity.
    iL3DNode* p = KxFindNode(m_pNode->GetHost()->CreateNode(0));
    const float v[] = {-1, -1, 0, 1, 0, 0, 0, 0, 1, -1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1};
    const int32_t tri[] = {m_iMaterial, 0, 0, 1, 2};
    p->IndexedTriangles(v, 3, 1, tri, 1, 0, 1, 1);
    // Builds the slots straight from the node, without rendering it, at the opacity the node has
    // now.
    p->m_uDeviceRecord = Kx2KCreateRenderSlots(Record(), p);
    p->m_iGeometryChanged = 0;
    // Returns -1 when there is no buffer or it is too short, a value that no alpha from 0 to 255
    // can match.
    auto alphaOfFirstVertex = [&]() -> int
    {
        Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(p->m_uDeviceRecord);
        if (!pSet || pSet->slots.empty() || !pSet->slots[0] || !pSet->slots[0]->pVertexBuffer)
            return -1;
        const std::vector<uint8_t> bytes = Pf::RecordingBytesOf(pSet->slots[0]->pVertexBuffer);
        // Three position floats take bytes 0 to 11 and the colour word bytes 12 to 15; stored low
        // byte first, its alpha is byte 15.
        return bytes.size() > 15 ? bytes[15] : -1; // the colour word follows the position
    };
    EXPECT_EQ(255, alphaOfFirstVertex());
    p->m_fOpacity = 0.5f; // not yet written into the slots
    Kx2KRestoreDeviceById(m_uDevice);
    // The restore refills the buffer from the node's current opacity: 0.5 * 255 = 127.5, cut to
    // 127.
    EXPECT_EQ(127, alphaOfFirstVertex());
}

TEST_F(RestoreTest, NothingIsPresentedWhileTheWebViewIsShown)
{
    Make(0);
    s_iShown = 1;
    s_iClosed = s_iClosedIfHidden = 0;
    Kx2KWebViewHooks hooks;
    hooks.pIsShown = [] { return s_iShown; };
    hooks.pClose = [] { ++s_iClosed; };
    hooks.pCloseIfHidden = [] { ++s_iClosedIfHidden; };
    Kx2KSetWebViewHooks(hooks);
    // While the view is shown, Present returns 1 and leaves the device alone.
    EXPECT_EQ(1, Kx2KPresent(m_uDevice));
    EXPECT_EQ(1, Kx2KPresent(m_uDevice));
    EXPECT_EQ(0u, System()->CountCalls("Present"));
    s_iShown = 0;
    EXPECT_EQ(0, Kx2KPresent(m_uDevice));
    EXPECT_EQ(1u, System()->CountCalls("Present"));
    // The hook runs on each of the three calls, including the two that presented nothing.
    EXPECT_EQ(3, s_iClosedIfHidden);
    EXPECT_EQ(0, s_iClosed); // windowed: the view can stay over the game
}
