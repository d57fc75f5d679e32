/*
 * Tests a render device that draws nothing but checks calls, logs them and keeps the state it is
 * given. The fixture creates a system from a description of a fake machine and one device from
 * that system. The tests then drive the device through the ordinary rendering calls and read the
 * outcome back from the logs, counters and stored values. Refused calls are checked twice where it
 * matters: by the result code, and by the error text, which tells which rule was broken. Objects
 * are reference counted, so tests release what they create.
 */
#include "Platform/PfRecordingDevice.h"

#include "Platform/PfSettings.h"
#include "Platform/PfStepTrace.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Owns one system and one device for each test. The device is reachable through two pointers, but
// only the one from CreateDevice is released.
class RecordingDeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override { Make(Pf::DefaultRecordingMachine()); }
    void TearDown() override { Drop(); }

    // Can be called again inside a test to swap the machine, since it first drops the current
    // pair. A failed ASSERT here leaves only this helper, not the calling test body.
    void Make(const Pf::RecordingMachine& machine)
    {
        Drop();
        m_pSystem = Pf::CreateRecordingSystem(machine);
        Pf::PresentParameters pp;
        pp.uBackBufferWidth = 64;
        pp.uBackBufferHeight = 32;
        pp.backBufferFormat = Pf::kFmtX8R8G8B8;
        pp.bAutoDepthStencil = true;
        pp.autoDepthStencilFormat = Pf::kFmtD16;
        pp.uFlags = Pf::kPresentFlagLockableBackBuffer;
        ASSERT_EQ(Pf::kRenderOk,
                  m_pSystem->CreateDevice(0, Pf::kDevTypeHal, nullptr, Pf::kCreateMixedVertexProcessing, pp,
                                          &m_pDeviceBase));
        // The same device seen as its recording type, which offers the counters, fault injection
        // and state queries that the tests use.
        m_pDevice = m_pSystem->LastDevice();
        ASSERT_NE(nullptr, m_pDevice);
    }
    // Setting the pointers to null makes repeated calls harmless: Make calls this before anything
    // exists, and TearDown calls it again at the end.
    void Drop()
    {
        // The device goes before the system that created it.
        if (m_pDeviceBase)
            m_pDeviceBase->Release();
        if (m_pSystem)
            m_pSystem->Release();
        m_pDeviceBase = nullptr;
        m_pDevice = nullptr;
        m_pSystem = nullptr;
    }
    // Hands the caller a reference to release. A failed create is reported without ending the
    // test, so callers that cannot go on check the pointer themselves.
    Pf::RenderTexture* Texture(uint32_t w, uint32_t h, uint32_t uLevels, Pf::RenderPool pool,
                               Pf::RenderFormat f = Pf::kFmtA8R8G8B8)
    {
        Pf::RenderTexture* p = nullptr;
        EXPECT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(w, h, uLevels, 0, f, pool, &p));
        return p;
    }
    // Looks for a part of the text in the entire error log, so a match may stem from an earlier
    // call in the same test.
    bool SawError(const std::string& s) const
    {
        for (const std::string& e : m_pSystem->Errors())
            if (e.find(s) != std::string::npos)
                return true;
        return false;
    }

    Pf::RecordingSystem* m_pSystem = nullptr;
    // The owning pointer. A test that releases it early must set it to null, or Drop would release
    // it a second time.
    Pf::RenderDevice* m_pDeviceBase = nullptr;
    Pf::RecordingDevice* m_pDevice = nullptr;
};

TEST_F(RecordingDeviceTest, TextureLevelsHalveDownToOneAndLockByPitch)
{
    Pf::RenderTexture* p = Texture(8, 2, 0, Pf::kPoolSystemMem);
    // Zero levels asks for the full chain down to 1x1.
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(4u, p->GetLevelCount()); // 8x2, 4x1, 2x1, 1x1
    Pf::SurfaceDesc d;
    ASSERT_EQ(Pf::kRenderOk, p->GetLevelDesc(3, d));
    EXPECT_EQ(1u, d.uWidth);
    EXPECT_EQ(1u, d.uHeight);
    EXPECT_EQ(Pf::kRTypeTexture, d.type);
    Pf::LockedRect locked;
    ASSERT_EQ(Pf::kRenderOk, p->LockRect(0, locked, nullptr, 0));
    // Eight pixels of four bytes each make a row of 32 bytes.
    EXPECT_EQ(32, locked.iPitch);
    // Marks the first byte of the second row, at offset 32.
    static_cast<uint8_t*>(locked.pBits)[locked.iPitch] = 0x5A;
    EXPECT_EQ(Pf::kRenderOk, p->UnlockRect(0));
    Pf::RenderRect rect{1, 1, 2, 2};
    ASSERT_EQ(Pf::kRenderOk, p->LockRect(0, locked, &rect, Pf::kLockReadOnly));
    // The rectangle starts at column 1 of row 1, so pBits stands at 32 + 4 = 36. Four bytes back
    // is offset 32, where the mark was written.
    EXPECT_EQ(0x5A, static_cast<uint8_t*>(locked.pBits)[-4]);
    p->UnlockRect(0);
    EXPECT_EQ(0u, p->Release());
    EXPECT_TRUE(m_pSystem->Errors().empty());
}

TEST_F(RecordingDeviceTest, UnpairedLocksAreRecordedAsErrors)
{
    Pf::RenderTexture* p = Texture(4, 4, 1, Pf::kPoolSystemMem);
    Pf::LockedRect locked;
    ASSERT_EQ(Pf::kRenderOk, p->LockRect(0, locked, nullptr, 0));
    // The refused second lock does not nest: one unlock below is enough to end the first lock, and
    // the next unlock is already an error.
    EXPECT_EQ(Pf::kRenderInvalidCall, p->LockRect(0, locked, nullptr, 0));
    EXPECT_TRUE(SawError("already locked"));
    p->UnlockRect(0);
    EXPECT_EQ(Pf::kRenderInvalidCall, p->UnlockRect(0));
    EXPECT_TRUE(SawError("not locked"));
    Pf::RenderTexture* pVideo = Texture(4, 4, 1, Pf::kPoolDefault);
    EXPECT_EQ(Pf::kRenderInvalidCall,
              pVideo->LockRect(0, locked, nullptr, 0)); // video memory is not lockable
    pVideo->Release();
    p->Release();
}

TEST_F(RecordingDeviceTest, LogsKeepTheLatestEntriesWithinTheirLimit)
{
    // By default a run of many frames stays bounded.
    m_pSystem->ClearLog();
    // Ten more than the limit, so the log has to drop entries at least once.
    const size_t uFrames = Pf::kDefaultRecordingLogLimit + 10;
    for (size_t i = 0; i < uFrames; ++i)
        m_pDevice->Present();
    EXPECT_LE(m_pSystem->Calls().size(), Pf::kDefaultRecordingLogLimit);
    // Kept and dropped entries add up to the calls made, so trimming loses nothing uncounted. It
    // also shows that a Present adds exactly one entry.
    EXPECT_EQ(uFrames, m_pSystem->Calls().size() + m_pSystem->DroppedCalls());
    // The frame counter does not depend on the log, so trimming leaves it complete.
    EXPECT_EQ(static_cast<int>(uFrames), m_pDevice->PresentCount());

    // A smaller limit drops the older half; the latest call and error are kept.
    m_pSystem->ClearLog();
    EXPECT_EQ(0u, m_pSystem->DroppedCalls());
    m_pSystem->SetLogLimit(8);
    Pf::RenderTexture* p = Texture(4, 4, 1, Pf::kPoolSystemMem);
    // The texture is not locked, so each pass adds a call and an error, and both logs are pushed
    // past the limit of 8.
    for (int i = 0; i < 20; ++i)
        p->UnlockRect(0);
    EXPECT_LE(m_pSystem->Calls().size(), 8u);
    EXPECT_LE(m_pSystem->Errors().size(), 8u);
    ASSERT_FALSE(m_pSystem->Calls().empty());
    EXPECT_EQ("UnlockRect", m_pSystem->Calls().back().sName);
    EXPECT_TRUE(SawError("not locked"));
    p->Release();
    EXPECT_EQ("Release", m_pSystem->Calls().back().sName);
}

TEST_F(RecordingDeviceTest, ReferenceCountsAndFinalReleasesAreLogged)
{
    Pf::RenderTexture* p = Texture(4, 4, 1, Pf::kPoolDefault);
    // Taken while the texture is alive; the number can still be compared with the log after the
    // object is gone.
    const uint32_t uSerial = Pf::RecordingSerialOf(p);
    Pf::RenderSurface* pLevel = nullptr;
    ASSERT_EQ(Pf::kRenderOk, p->GetSurfaceLevel(0, &pLevel));
    EXPECT_EQ(1u, p->Release()); // the level keeps the texture
    EXPECT_TRUE(m_pSystem->FinalReleases().empty());
    // The level held the last reference to the texture, so this release ends both. The log gets a
    // single entry, under the texture's serial number.
    EXPECT_EQ(0u, pLevel->Release());
    ASSERT_EQ(1u, m_pSystem->FinalReleases().size());
    EXPECT_EQ(uSerial, m_pSystem->FinalReleases()[0]);
}

TEST_F(RecordingDeviceTest, DefaultPoolObjectsAreBoundByTheTextureMemory)
{
    // A small round budget makes the arithmetic easy to follow: 64 * 64 * 4 = 16384 bytes leaves
    // 83616.
    m_pDevice->SetTextureMemory(100000);
    EXPECT_EQ(100000u, m_pDevice->GetAvailableTextureMem());
    Pf::RenderTexture* pA = Texture(64, 64, 1, Pf::kPoolDefault); // 16384 bytes
    EXPECT_EQ(100000u - 16384u, m_pDevice->GetAvailableTextureMem());
    Pf::RenderTexture* pBig = nullptr;
    // 256 * 256 * 4 = 262144 bytes, more than what is left.
    EXPECT_EQ(Pf::kRenderOutOfVideoMemory,
              m_pDevice->CreateTexture(256, 256, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolDefault, &pBig));
    // The same size succeeds in system memory, which is not charged to the texture budget.
    EXPECT_EQ(Pf::kRenderOk,
              m_pDevice->CreateTexture(256, 256, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolSystemMem, &pBig));
    pBig->Release();
    pA->Release();
    EXPECT_EQ(100000u, m_pDevice->GetAvailableTextureMem());
}

TEST_F(RecordingDeviceTest, UpdateTextureCopiesDirtySystemCopyIntoVideoCopy)
{
    Pf::RenderTexture* pSys = Texture(2, 2, 2, Pf::kPoolSystemMem);
    Pf::RenderTexture* pVid = Texture(2, 2, 2, Pf::kPoolDefault);
    Pf::LockedRect locked;
    // Level 1 of a 2x2 texture is a single pixel, hence the four bytes written below. Using the
    // smaller level shows that the copy covers more than level 0.
    pSys->LockRect(1, locked, nullptr, 0);
    std::memset(locked.pBits, 0x77, 4);
    pSys->UnlockRect(1);
    pSys->AddDirtyRect(nullptr);
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->UpdateTexture(pSys, pVid));
    Pf::RenderSurface* pLevel = nullptr;
    pVid->GetSurfaceLevel(1, &pLevel);
    // A default-pool texture cannot be locked, so its content is read through the recording helper
    // instead.
    const std::vector<uint8_t> bytes = Pf::RecordingBytesOf(pLevel);
    // Guards the iterator arithmetic below; the returned buffer may be longer than the four bytes
    // compared.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(4, 0x77), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4));
    Pf::RenderTexture* pWrong = Texture(2, 2, 1, Pf::kPoolSystemMem, Pf::kFmtR5G6B5);
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->UpdateTexture(pWrong, pVid)); // formats differ
    // The source must be the system copy and the target the video copy.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->UpdateTexture(pVid, pSys));   // wrong way round
    pLevel->Release();
    pWrong->Release();
    pVid->Release();
    pSys->Release();
}

TEST_F(RecordingDeviceTest, ResetNeedsEveryDefaultPoolObjectReleased)
{
    Pf::RenderSurface* pTarget = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateRenderTarget(16, 16, Pf::kFmtX8R8G8B8, 0, true, &pTarget));
    Pf::RenderSurface* pBack = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->GetBackBuffer(0, 0, &pBack));
    // These are the answers TestCooperativeLevel gives in turn. Present and Reset report the loss
    // without using one up: the four queries below get lost, lost, not reset, and not reset again
    // because the last answer repeats.
    m_pDevice->LoseDevice({Pf::kRenderDeviceLost, Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->Present());
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->TestCooperativeLevel());
    Pf::PresentParameters pp = m_pDevice->CurrentPresentParameters();
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->Reset(pp)); // still lost
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->TestCooperativeLevel());
    EXPECT_EQ(Pf::kRenderDeviceNotReset, m_pDevice->TestCooperativeLevel());
    EXPECT_EQ(Pf::kRenderDeviceNotReset, m_pDevice->TestCooperativeLevel()); // the last answer stays
    EXPECT_EQ(2, m_pDevice->LiveObjects(Pf::kPoolDefault)); // render target and held back buffer
    // The device is now ready to be reset, so the two live objects are the only obstacle. The
    // refusal changes nothing for good: the same call succeeds once both are released.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->Reset(pp));
    EXPECT_TRUE(SawError("Reset with 2 default-pool objects alive"));
    pTarget->Release();
    pBack->Release();
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Reset(pp));
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->TestCooperativeLevel());
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
}

TEST_F(RecordingDeviceTest, FailsTheNthCreateOrLockOnRequest)
{
    // Counting starts here and covers creates of different kinds: the texture is the first, the
    // vertex buffer the second. The failure happens once, so the retry succeeds.
    m_pDevice->FailNthCreate(2);
    Pf::RenderTexture* p1 = Texture(4, 4, 1, Pf::kPoolSystemMem);
    Pf::RenderVertexBuffer* pVb = nullptr;
    EXPECT_EQ(Pf::kRenderOutOfMemory, m_pDevice->CreateVertexBuffer(64, 0, 0x2, Pf::kPoolDefault, &pVb));
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexBuffer(64, 0, 0x2, Pf::kPoolDefault, &pVb));
    // Locks are counted apart from creates and fail with a different code. A count of 1 hits the
    // very next lock.
    m_pDevice->FailNthLock(1);
    void* pData = nullptr;
    EXPECT_EQ(Pf::kRenderFail, pVb->Lock(0, 0, &pData, 0));
    EXPECT_EQ(Pf::kRenderOk, pVb->Lock(0, 0, &pData, 0));
    pVb->Unlock();
    pVb->Release();
    p1->Release();
}

TEST_F(RecordingDeviceTest, ObjectsAliveAtDeviceReleaseAreReported)
{
    Pf::RenderTexture* p = Texture(4, 4, 1, Pf::kPoolSystemMem);
    m_pDeviceBase->Release();
    // Keeps Drop from releasing the device again. The error is then read from the system, which is
    // still alive.
    m_pDeviceBase = nullptr;
    EXPECT_TRUE(SawError("1 objects alive at device release"));
    p->Release(); // the object outlives its device without harm
}

// One draw call together with its expected outcome. The number fields are passed to
// DrawIndexedPrimitive in the order they are declared here.
struct DrawCase
{
    const char* pName;
    uint32_t uType;
    // Added to each index before the vertex is looked up, so it shifts the vertex range that the
    // draw needs.
    int32_t iBase;
    // The draw declares that its indices lie from uMin up to, but not including, uMin + uVerts.
    // uStart is the first index read, and uPrims counts primitives, not indices.
    uint32_t uMin, uVerts, uStart, uPrims;
    bool bInScene;
    // Part of the expected error text. All refused draws return the same code, so only the text
    // tells the faults apart.
    const char* pFault; // null: the draw is valid
};

// Names the case in the test list (its bytes hold addresses, which change from run to run).
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.pName; }

// Each case gets a fresh system and device from the fixture, so errors from one case cannot
// satisfy or spoil another.
class RecordingDrawTest : public RecordingDeviceTest, public ::testing::WithParamInterface<DrawCase>
{
};

TEST_P(RecordingDrawTest, DrawsAreCheckedAgainstTheBoundBuffers)
{
    const DrawCase& c = GetParam();
    // Four vertices of 12 bytes; six indices forming two triangles over vertices 0..3.
    Pf::RenderVertexBuffer* pVb = nullptr;
    Pf::RenderIndexBuffer* pIb = nullptr;
    // 4 vertices * 12 bytes = 48, and 6 indices * 2 bytes = 12 for the index buffer. The cases
    // below are chosen around these sizes.
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexBuffer(48, 0, 0x2, Pf::kPoolDefault, &pVb));
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateIndexBuffer(12, 0, Pf::kFmtIndex16, Pf::kPoolDefault, &pIb));
    void* pData = nullptr;
    pIb->Lock(0, 0, &pData, 0);
    // The highest index is 3, so a draw that declares only three vertices must be refused.
    const uint16_t aIndices[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(pData, aIndices, sizeof(aIndices));
    pIb->Unlock();
    m_pDevice->SetFVF(0x2);
    m_pDevice->SetStreamSource(0, pVb, 0, 12);
    m_pDevice->SetIndices(pIb);
    if (c.bInScene)
        m_pDevice->BeginScene();
    Pf::RenderResult r =
        m_pDevice->DrawIndexedPrimitive(c.uType, c.iBase, c.uMin, c.uVerts, c.uStart, c.uPrims);
    if (c.bInScene)
        m_pDevice->EndScene();
    if (c.pFault)
    {
        EXPECT_EQ(Pf::kRenderInvalidCall, r) << c.pName;
        EXPECT_TRUE(SawError(c.pFault)) << c.pName;
    }
    else
    {
        EXPECT_EQ(Pf::kRenderOk, r) << c.pName;
        // An empty log also proves that the buffer setup above raised no error.
        EXPECT_TRUE(m_pSystem->Errors().empty()) << c.pName;
        EXPECT_EQ(1, m_pDevice->DrawCount());
    }
    pVb->Release();
    pIb->Release();
}

// A line strip of 5 lines needs 5 + 1 = 6 indices, exactly what the buffer holds. Starting at
// index 3, two triangles need 3 + 6 = 9 indices and run past it. Five vertices exceed the four
// stored, and so does a base of 1 with four vertices, as 1 + 4 = 5. With three declared vertices
// the range is 0..2, and index 3 falls outside it although the vertex exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingDrawTest,
    ::testing::Values(
        DrawCase{"whole", Pf::kPrimTriangleList, 0, 0, 4, 0, 2, true, nullptr},
        DrawCase{"line strip", Pf::kPrimLineStrip, 0, 0, 4, 0, 5, true, nullptr},
        DrawCase{"outside scene", Pf::kPrimTriangleList, 0, 0, 4, 0, 2, false, "outside a scene"},
        DrawCase{"too many indices", Pf::kPrimTriangleList, 0, 0, 4, 3, 2, true, "past the index buffer"},
        DrawCase{"too many vertices", Pf::kPrimTriangleList, 0, 0, 5, 0, 2, true, "past the vertex buffer"},
        DrawCase{"base past the end", Pf::kPrimTriangleList, 1, 0, 4, 0, 2, true, "past the vertex buffer"},
        DrawCase{"index outside the range", Pf::kPrimTriangleList, 0, 0, 3, 0, 2, true, "index 3"}),
    [](const ::testing::TestParamInfo<DrawCase>& info)
    {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique, so "line strip" becomes "line_strip".
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

TEST_F(RecordingDeviceTest, DrawWithALockedBufferOrNoFormatIsRefused)
{
    Pf::RenderVertexBuffer* pVb = nullptr;
    Pf::RenderIndexBuffer* pIb = nullptr;
    m_pDevice->CreateVertexBuffer(48, 0, 0x2, Pf::kPoolDefault, &pVb);
    m_pDevice->CreateIndexBuffer(12, 0, Pf::kFmtIndex16, Pf::kPoolDefault, &pIb);
    m_pDevice->SetStreamSource(0, pVb, 0, 12);
    m_pDevice->SetIndices(pIb);
    m_pDevice->BeginScene();
    // Buffers are bound and a scene is open, so the missing vertex format is what gets reported.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->DrawIndexedPrimitive(Pf::kPrimTriangleList, 0, 0, 4, 0, 1));
    EXPECT_TRUE(SawError("no vertex format"));
    m_pDevice->SetFVF(0x2);
    void* pData = nullptr;
    pVb->Lock(0, 0, &pData, 0);
    // The format is set by now; this time the open lock on the vertex buffer is the reason for the
    // refusal.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->DrawIndexedPrimitive(Pf::kPrimTriangleList, 0, 0, 4, 0, 1));
    EXPECT_TRUE(SawError("locked while drawing"));
    pVb->Unlock();
    m_pDevice->EndScene();
    // The scene was closed on the line before, so this call has no matching BeginScene.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->EndScene());
    EXPECT_TRUE(SawError("EndScene without BeginScene"));
    pVb->Release();
    pIb->Release();
}

TEST_F(RecordingDeviceTest, StateStaysAsSetAndReleasedObjectsAreUnbound)
{
    m_pDevice->SetRenderState(Pf::kRsAlphaRef, 191);
    m_pDevice->SetSamplerState(1, Pf::kSampMinFilter, 2);
    m_pDevice->SetTextureStageState(2, Pf::kTssColorOp, 4);
    const float aConstant[4] = {1, 2, 3, 4};
    m_pDevice->SetVertexShaderConstantF(20, aConstant, 1);
    // Registers count from 0, and 96 lies past the last one.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->SetVertexShaderConstantF(96, aConstant, 1));
    Pf::RenderMatrix m;
    m.m[3][0] = 5;
    m_pDevice->SetTransform(Pf::kTsWorld, m);
    EXPECT_EQ(191u, m_pDevice->RenderStateValue(Pf::kRsAlphaRef));
    EXPECT_EQ(2u, m_pDevice->SamplerStateValue(1, Pf::kSampMinFilter));
    EXPECT_EQ(4u, m_pDevice->StageStateValue(2, Pf::kTssColorOp));
    // Register 20 holds {1, 2, 3, 4}, so element 2 is the 3.
    EXPECT_EQ(3.0f, m_pDevice->VertexConstant(20)[2]);
    EXPECT_EQ(5.0f, m_pDevice->TransformValue(Pf::kTsWorld).m[3][0]);
    Pf::RenderTexture* p = Texture(4, 4, 1, Pf::kPoolDefault);
    m_pDevice->SetTexture(3, p);
    EXPECT_EQ(p, m_pDevice->BoundTexture(3));
    // Binding does not keep the texture alive: this ends it, and slot 3 is cleared instead of
    // keeping a dangling pointer.
    p->Release();
    EXPECT_EQ(nullptr, m_pDevice->BoundTexture(3));
    Pf::RenderTexture* pSys = Texture(4, 4, 1, Pf::kPoolSystemMem);
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->SetTexture(0, pSys)); // only video copies are drawn
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->SetPixelShader(nullptr));
    pSys->Release();
}

TEST_F(RecordingDeviceTest, DeclarationsAndShaderTextAreKeptAsGiven)
{
    // Each offset is the sum of the sizes before it: three floats take 12 bytes, the colour 4
    // more, so the texture coordinates start at 16. The list has no length, so kDeclEnd must close
    // it.
    const Pf::VertexElement aElements[] = {{0, 0, Pf::kDeclTypeFloat3, 0, Pf::kDeclUsagePosition, 0},
                                           {0, 12, Pf::kDeclTypeColor, 0, Pf::kDeclUsageColor, 0},
                                           {0, 16, Pf::kDeclTypeFloat2, 0, Pf::kDeclUsageTexCoord, 0},
                                           Pf::kDeclEnd};
    Pf::RenderVertexDeclaration* pDecl = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexDeclaration(aElements, &pDecl));
    const std::vector<Pf::VertexElement> kept = pDecl->GetElements();
    // The closing entry is not kept as an element.
    ASSERT_EQ(3u, kept.size());
    EXPECT_EQ(16, kept[2].uOffset);
    EXPECT_EQ(Pf::kDeclUsageTexCoord, kept[2].uUsage);
    // Sets a non-zero format first, so that the zero read below must come from the declaration.
    m_pDevice->SetFVF(0x142);
    m_pDevice->SetVertexDeclaration(pDecl);
    EXPECT_EQ(0u, m_pDevice->FvfValue()); // a declaration replaces the fixed format
    Pf::RenderVertexShader* pShader = nullptr;
    ASSERT_EQ(Pf::kRenderOk,
              m_pDevice->CreateVertexShader("vs_1_1\ndcl_position v0\nm4x4 oPos, v0, c0\n", &pShader));
    EXPECT_EQ("vs_1_1\ndcl_position v0\nm4x4 oPos, v0, c0\n", pShader->GetText());
    // The version line and the dcl line are not counted as instructions, which leaves the one
    // m4x4.
    ASSERT_EQ(1u, pShader->GetProgram().instructions.size());
    EXPECT_EQ("m4x4", pShader->GetProgram().instructions[0].sOpcode);
    Pf::RenderVertexShader* pBad = nullptr;
    // Two separate faults: a pixel shader version given to a vertex shader, then an opcode that
    // does not exist. Neither call may write to the output pointer.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->CreateVertexShader("ps_1_1\n", &pBad));
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->CreateVertexShader("vs_1_1\nfrob r0, v0\n", &pBad));
    EXPECT_EQ(nullptr, pBad);
    Pf::RenderVertexDeclaration* pOpen = nullptr;
    // Skips the three real elements, so the list begins with its end marker.
    EXPECT_EQ(Pf::kRenderInvalidCall,
              m_pDevice->CreateVertexDeclaration(aElements + 3, &pOpen)); // no elements
    pShader->Release();
    pDecl->Release();
}

TEST_F(RecordingDeviceTest, SystemAnswersFromTheFakeMachine)
{
    Pf::RecordingMachine machine = Pf::DefaultRecordingMachine();
    // The second adapter is a copy of the default one with its identifier query and hardware
    // device switched off. Each failure on adapter 1 can be compared with adapter 0, which works.
    machine.adapters.push_back(Pf::DefaultFakeAdapter());
    machine.adapters[1].bIdentifierFails = true;
    machine.adapters[1].hal.bPresent = false;
    // Replaces the system and device made by SetUp, so the call log read at the end belongs to the
    // new system.
    Make(machine);
    EXPECT_EQ(2u, m_pSystem->GetAdapterCount());
    Pf::AdapterIdentifier id;
    EXPECT_EQ(Pf::kRenderOk, m_pSystem->GetAdapterIdentifier(0, 0, id));
    EXPECT_EQ("recording", id.sDriver);
    EXPECT_NE(Pf::kRenderOk, m_pSystem->GetAdapterIdentifier(1, 0, id));
    EXPECT_EQ(4u, m_pSystem->GetAdapterModeCount(0, Pf::kFmtR5G6B5));
    Pf::DisplayMode mode;
    // With four modes the valid numbers are 0 to 3. This reads the last one, and the next query
    // tries 4, just past the end.
    EXPECT_EQ(Pf::kRenderOk, m_pSystem->EnumAdapterModes(0, Pf::kFmtR5G6B5, 3, mode));
    EXPECT_EQ(1280u, mode.uWidth);
    EXPECT_NE(Pf::kRenderOk, m_pSystem->EnumAdapterModes(0, Pf::kFmtR5G6B5, 4, mode));
    Pf::RenderCaps caps;
    EXPECT_NE(Pf::kRenderOk, m_pSystem->GetDeviceCaps(1, Pf::kDevTypeHal, caps));
    // Adapter 0 has a hardware device but offers no reference device.
    EXPECT_NE(Pf::kRenderOk, m_pSystem->GetDeviceCaps(0, Pf::kDevTypeRef, caps));
    EXPECT_EQ(Pf::kRenderOk,
              m_pSystem->CheckDeviceType(0, Pf::kDevTypeHal, Pf::kFmtR5G6B5, Pf::kFmtR5G6B5, false));
    EXPECT_NE(Pf::kRenderOk,
              m_pSystem->CheckDeviceType(0, Pf::kDevTypeHal, Pf::kFmtX1R5G5B5, Pf::kFmtX1R5G5B5, false));
    EXPECT_EQ(Pf::kRenderOk,
              m_pSystem->CheckDeviceFormat(0, Pf::kDevTypeHal, Pf::kFmtX8R8G8B8, Pf::kUsageDepthStencil,
                                           Pf::kRTypeSurface, Pf::kFmtD16));
    EXPECT_NE(Pf::kRenderOk,
              m_pSystem->CheckDeviceFormat(0, Pf::kDevTypeHal, Pf::kFmtX8R8G8B8, Pf::kUsageDepthStencil,
                                           Pf::kRTypeSurface, Pf::kFmtD15S1));
    // Only one call to this method was made on the new system, whatever else was logged in
    // between.
    EXPECT_EQ(1u, m_pSystem->CountCalls("GetAdapterModeCount"));
}
} // namespace

// Three presents are made but only the second is written: the first comes before a screen was
// traced, and the third finds the screen's present already reported.
TEST_F(RecordingDeviceTest, AScreenInTheStepTraceIsFollowedByItsFirstPresentOnly)
{
    TempFolder dir;
    const std::string sPath = dir.Path() + "/steps.txt";
    Pf::SetSetting("STEP_TRACE", sPath);
    // The trace must be reopened after the setting changes; setting the path alone comes too early
    // to count on.
    Pf::ReopenStepTrace();
    ASSERT_TRUE(Pf::StepTraceOn());
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    Pf::TraceStep("key %s", "Return");
    Pf::TraceScreen("list");
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    // The trace is not part of the fixture, so TearDown does not end it; the test has to switch it
    // off itself.
    Pf::SetSetting("STEP_TRACE", "");
    Pf::ReopenStepTrace();
    EXPECT_FALSE(Pf::StepTraceOn());
    Pf::TraceStep("not written");

    std::ifstream in(sPath);
    std::vector<std::string> events;
    long long llLast = 0;
    long long llTime;
    std::string sEvent;
    // Reading the number stops before the space, so getline keeps that space at the front of the
    // event. This is why the expected strings begin with one.
    while (in >> llTime && std::getline(in, sEvent))
    {
        // Equal times are allowed, as two steps may fall within the same clock tick.
        EXPECT_GE(llTime, llLast);
        llLast = llTime;
        events.push_back(sEvent);
    }
    EXPECT_EQ((std::vector<std::string>{" key Return", " screen list", " present"}), events);
}
