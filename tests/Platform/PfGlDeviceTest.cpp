// Read-back tests of the OpenGL render device on whatever OpenGL the machine has (Mesa's llvmpipe on
// a machine without a card): headless through EGL, or in a window under X. Skipped where neither exists.
#include "Platform/PfGlDevice.h"

#include "Platform/PfRecordingDevice.h"
#include "Platform/PfRenderUtil.h"
#include "Platform/PfSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// On a 64 pixel square target with the 90 degree projection, a point at x and depth z lands at
// column 32 + 32 * x / z. The probe pixels follow from this: a half width of 1 at depth 5 spans
// 25.6 to 38.4.
constexpr uint32_t kSide = 64;
constexpr uint32_t kClear = 0xFF202020u;

// The vertex structs are copied byte for byte into vertex buffers, so field order and size have to
// match the format given to SetFVF: this one goes with 0x12, ColourVertex with 0x42 and
// ScreenVertex with 0x44.
struct LitVertex
{
    float x, y, z, nx, ny, nz;
};
struct ColourVertex
{
    float x, y, z;
    uint32_t uColour;
};
struct ScreenVertex
{
    float x, y, z, rhw;
    uint32_t uColour;
};

// Vectors are rows, so the translation sits in row 3 and the input z becomes w. Depth comes out as
// (z - 1) * 1.0101 / z: 5 gives about 0.808 and 8 about 0.884. The x and y scales are not set here
// and must be 1 in a default RenderMatrix.
Pf::RenderMatrix Perspective()
{
    // Left-handed, 90 degrees, square, near 1, far 100.
    Pf::RenderMatrix m;
    const float zn = 1.0f, zf = 100.0f;
    m.m[2][2] = zf / (zf - zn);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -zn * zf / (zf - zn);
    m.m[3][3] = 0.0f;
    return m;
}

int Channel(uint32_t u, int iShift)
{
    return static_cast<int>((u >> iShift) & 0xFF);
}

// Holds one system, one device and one pair of buffers per test. A test calls Open first, sets its
// states, puts its draws between Begin and End and then reads the result with Pixel. States stay
// on the device between draws, so a loop over cases must set again whatever a case changes.
class PfGlDeviceTest : public ::testing::Test
{
  protected:
    // A skip here keeps the test body from running, but TearDown still runs, so Close has to cope
    // with pointers that were never set.
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
    }
    void TearDown() override
    {
        Close();
        Pf::SetSetting("TEXTURE_MEMORY", "");
    }
    // The lockable back buffer lets Pixel read results back, and the depth surface is what Begin
    // clears. m_pGl is a second pointer to the same device, kept for LastError and
    // SimulateDeviceLoss, and is not released on its own.
    void Open()
    {
        m_pSystem = Pf::CreateGlRenderSystem(32);
        ASSERT_NE(nullptr, m_pSystem);
        Pf::PresentParameters pp;
        pp.uBackBufferWidth = kSide;
        pp.uBackBufferHeight = kSide;
        pp.bAutoDepthStencil = true;
        pp.autoDepthStencilFormat = Pf::kFmtD16;
        pp.uFlags = Pf::kPresentFlagLockableBackBuffer;
        ASSERT_EQ(Pf::kRenderOk, m_pSystem->CreateDevice(0, Pf::kDevTypeHal, nullptr,
                                                         Pf::kCreateHardwareVertexProcessing, pp, &m_pDevice));
        m_pGl = dynamic_cast<Pf::GlRenderDevice*>(m_pDevice);
        ASSERT_NE(nullptr, m_pGl);
    }
    // Releases the buffers before the device and the device before its system. The device's last
    // Release must return 0, so a reference still held on it fails the test here. The pointers are
    // nulled, so a second call does nothing.
    void Close()
    {
        ReleaseBuffers();
        if (m_pDevice)
        {
            EXPECT_EQ(0u, m_pDevice->Release());
        }
        if (m_pSystem)
            m_pSystem->Release();
        m_pDevice = nullptr;
        m_pSystem = nullptr;
        m_pGl = nullptr;
    }
    void ReleaseBuffers()
    {
        if (m_pVertices)
            m_pVertices->Release();
        if (m_pIndices)
            m_pIndices->Release();
        m_pVertices = nullptr;
        m_pIndices = nullptr;
    }
    // Fills fresh buffers and binds them.
    void Buffers(const void* pVertices, uint32_t uBytes, uint32_t uStride, const std::vector<uint16_t>& indices)
    {
        // Loops call this once per case, so the previous pair goes first. The new pair stays alive
        // until the next call or Close.
        ReleaseBuffers();
        ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexBuffer(uBytes, 0, 0, Pf::kPoolDefault, &m_pVertices));
        ASSERT_EQ(Pf::kRenderOk,
                  m_pDevice->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * 2), Pf::kUsageWriteOnly,
                                               Pf::kFmtIndex16, Pf::kPoolDefault, &m_pIndices));
        void* p = nullptr;
        ASSERT_EQ(Pf::kRenderOk, m_pVertices->Lock(0, 0, &p, 0));
        std::memcpy(p, pVertices, uBytes);
        m_pVertices->Unlock();
        ASSERT_EQ(Pf::kRenderOk, m_pIndices->Lock(0, 0, &p, 0));
        std::memcpy(p, indices.data(), indices.size() * 2);
        m_pIndices->Unlock();
        m_pDevice->SetStreamSource(0, m_pVertices, 0, uStride);
        m_pDevice->SetIndices(m_pIndices);
    }
    void DrawTriangles(uint32_t uVertices, uint32_t uTriangles)
    {
        EXPECT_EQ(Pf::kRenderOk,
                  m_pDevice->DrawIndexedPrimitive(Pf::kPrimTriangleList, 0, 0, uVertices, 0, uTriangles))
            << m_pGl->LastError();
    }
    // Clears whichever target is current, so SetRenderTarget must come before it. Depth starts at
    // the far value 1.0, so nothing left by an earlier case can hide what is drawn next.
    void Begin(uint32_t uColour = kClear)
    {
        ASSERT_EQ(Pf::kRenderOk, m_pDevice->BeginScene());
        m_pDevice->Clear(0, nullptr, Pf::kClearTarget | Pf::kClearZBuffer, uColour, 1.0f, 0);
    }
    void End() { ASSERT_EQ(Pf::kRenderOk, m_pDevice->EndScene()); }
    // The back buffer's pixel (top row first) as 0xRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        // Call it after End. Rows may be padded, so the offset below uses iPitch and not width *
        // 4. A read that fails returns 0, the same value as black.
        Pf::RenderSurface* pBack = nullptr;
        EXPECT_EQ(Pf::kRenderOk, m_pDevice->GetBackBuffer(0, 0, &pBack));
        if (!pBack)
            return 0;
        Pf::LockedRect locked;
        uint32_t u = 0;
        if (pBack->LockRect(locked, nullptr, Pf::kLockReadOnly) == Pf::kRenderOk)
        {
            std::memcpy(&u, static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch + x * 4, 4);
            pBack->UnlockRect();
        }
        pBack->Release();
        return u & 0xFFFFFF;
    }
    // Each texel has its own colour, so a pixel read back tells which texel was sampled. The
    // caller owns the texture and must release it; null comes back when creation fails.
    Pf::RenderTexture* CheckerTexture(Pf::RenderPool pool)
    {
        Pf::RenderTexture* pTexture = nullptr;
        EXPECT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(4, 4, 1, 0, Pf::kFmtA8R8G8B8, pool, &pTexture));
        if (!pTexture)
            return nullptr;
        Pf::LockedRect locked;
        EXPECT_EQ(Pf::kRenderOk, pTexture->LockRect(0, locked, nullptr, 0));
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
            {
                const uint32_t u = Texel(x, y);
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch + x * 4, &u, 4);
            }
        pTexture->UnlockRect(0);
        return pTexture;
    }
    // Red tells the column and green the row: texel (2, 1) is 140, 70, 0x55, that is 0xFF8C4655.
    // Coordinates up to 3 keep each channel within a byte; a column of 4 would give 260 and
    // overflow red.
    static uint32_t Texel(uint32_t x, uint32_t y) { return 0xFF000000u | (x * 60 + 20) << 16 | (y * 60 + 10) << 8 | 0x55; }
    // Must run between Begin and End. A null source rectangle draws the whole texture, and the
    // white tint leaves the texels unchanged. The batch lives for one call, so none is left alive
    // across a device reset.
    void DrawSprite(Pf::RenderTexture* pTexture, const Pf::RenderRect* pSource, float x, float y)
    {
        Pf::RenderSpriteBatch* pBatch = nullptr;
        ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateSpriteBatch(&pBatch));
        const Pf::RenderVector at{x, y, 0.0f};
        EXPECT_EQ(Pf::kRenderOk, pBatch->Begin(Pf::kSpriteAlphaBlend));
        EXPECT_EQ(Pf::kRenderOk, pBatch->Draw(pTexture, pSource, nullptr, &at, 0xFFFFFFFFu)) << m_pGl->LastError();
        EXPECT_EQ(Pf::kRenderOk, pBatch->End());
        pBatch->Release();
    }
    // Corners are in pixels and run clockwise from the top left, the winding that the default
    // culling keeps. It replaces the bound buffers and the format, so a caller that draws another
    // layout afterwards must call Buffers and SetFVF again.
    void ScreenQuad(float l, float t, float r, float b, uint32_t uColour)
    {
        const ScreenVertex v[4] = {{l, t, 0.5f, 1.0f, uColour},
                                   {r, t, 0.5f, 1.0f, uColour},
                                   {r, b, 0.5f, 1.0f, uColour},
                                   {l, b, 0.5f, 1.0f, uColour}};
        Buffers(v, sizeof(v), sizeof(ScreenVertex), {0, 1, 2, 0, 2, 3});
        m_pDevice->SetFVF(0x44);
        DrawTriangles(4, 2);
    }

    Pf::RenderSystem* m_pSystem = nullptr;
    Pf::RenderDevice* m_pDevice = nullptr;
    Pf::GlRenderDevice* m_pGl = nullptr;
    Pf::RenderVertexBuffer* m_pVertices = nullptr;
    Pf::RenderIndexBuffer* m_pIndices = nullptr;
};

TEST_F(PfGlDeviceTest, LitFoggedQuadHasTheExpectedColours)
{
    struct Case
    {
        uint32_t uFog; // 0 none, else the vertex (3, 5 with range) or table (4: exponential) fog
        uint32_t uType;
        float fLightZ;  // direction the light travels, or where a point light is
        uint32_t uRgb;  // at the quad's centre
    };
    // Red lit head-on; linear fog from 0 to 10 at depth 5 is half blue; lit from behind gives black; a
    // point light at the eye lights each corner (lighting is per vertex) at 5 / sqrt(27) of full, one
    // behind the quad leaves it black.
    // Table fog exp(-0.1386 * 5) is half blue too; range fog reaches the corners at sqrt(27), not 5.
    const Case aCases[] = {{0, Pf::kLightDirectional, 1.0f, 0xFF0000},
                           {3, Pf::kLightDirectional, 1.0f, 0x800080},
                           {4, Pf::kLightDirectional, 1.0f, 0x800080},
                           {5, Pf::kLightDirectional, 1.0f, 0x7A0085},
                           {0, Pf::kLightDirectional, -1.0f, 0x000000},
                           {0, Pf::kLightPoint, 0.0f, 0xF50000},
                           {0, Pf::kLightPoint, 9.0f, 0x000000}};
    Open();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "fog " << c.uFog << " light " << c.uType << " z " << c.fLightZ);
        m_pDevice->SetTransform(Pf::kTsProjection, Perspective());
        Pf::RenderMaterial m;
        m.diffuse = Pf::ColorValue{1, 0, 0, 1};
        m_pDevice->SetMaterial(m);
        Pf::RenderLight light;
        light.uType = c.uType;
        light.diffuse = Pf::ColorValue{1, 1, 1, 1};
        light.direction = Pf::RenderVector{0, 0, c.fLightZ};
        light.position = Pf::RenderVector{0, 0, c.fLightZ};
        light.fRange = 100.0f;
        // With a constant term of 1, distance does not dim the point light. The corner value 5 /
        // 5.196 = 0.962 comes from the angle alone and gives 245, which is 0xF5.
        light.fAttenuation0 = 1.0f;
        m_pDevice->SetLight(0, light);
        m_pDevice->LightEnable(0, true);
        m_pDevice->SetRenderState(Pf::kRsLighting, 1);
        // Each pass writes every fog state, even those it does not use, because the device keeps
        // the values of the case before. Vertex and table modes are never both set, so the result
        // belongs to one of them.
        m_pDevice->SetRenderState(Pf::kRsFogEnable, c.uFog ? 1 : 0);
        m_pDevice->SetRenderState(Pf::kRsFogColor, 0xFF0000FFu);
        m_pDevice->SetRenderState(Pf::kRsFogVertexMode, c.uFog == 3 || c.uFog == 5 ? Pf::kFogModeLinear : 0);
        // With range fog, (10 - 5.196) / 10 = 0.48 of the red stays at the corners and so across
        // the quad: about 122 red and 133 blue, 0x7A0085.
        m_pDevice->SetRenderState(Pf::kRsRangeFogEnable, c.uFog == 5 ? 1 : 0);
        m_pDevice->SetRenderState(Pf::kRsFogTableMode, c.uFog == 4 ? Pf::kFogModeExp : 0);
        m_pDevice->SetRenderState(Pf::kRsFogDensity, Pf::FloatBits(0.1386294f));
        m_pDevice->SetRenderState(Pf::kRsFogStart, Pf::FloatBits(0.0f));
        m_pDevice->SetRenderState(Pf::kRsFogEnd, Pf::FloatBits(10.0f));
        // Clockwise on the screen: the card's front face.
        const LitVertex v[4] = {{-1, 1, 5, 0, 0, -1}, {1, 1, 5, 0, 0, -1}, {1, -1, 5, 0, 0, -1}, {-1, -1, 5, 0, 0, -1}};
        Buffers(v, sizeof(v), sizeof(LitVertex), {0, 1, 2, 0, 2, 3});
        m_pDevice->SetFVF(0x12);
        Begin();
        DrawTriangles(4, 2);
        End();
        const uint32_t u = Pixel(32, 32);
        for (int iShift : {16, 8, 0})
            EXPECT_NEAR(Channel(c.uRgb, iShift), Channel(u, iShift), 3) << std::hex << u;
        // A corner the quad does not reach must keep the clear colour, untouched by fog. This also
        // tells an expected black from a failed read, as both give 0 at the centre.
        EXPECT_EQ(kClear & 0xFFFFFF, Pixel(2, 2));
    }
}

TEST_F(PfGlDeviceTest, CardConventionsForRowsWindingAndDepth)
{
    Open();
    m_pDevice->SetTransform(Pf::kTsProjection, Perspective());
    m_pDevice->SetRenderState(Pf::kRsLighting, 0);
    const uint32_t uGreen = 0xFF00FF00u, uRed = 0xFFFF0000u;
    // Upper half only (y up in the world is the top of the screen), clockwise.
    const ColourVertex upper[4] = {{-1, 1, 5, uGreen}, {1, 1, 5, uGreen}, {1, 0, 5, uGreen}, {-1, 0, 5, uGreen}};
    // At depth 5 the quad covers rows 25.6 to 32, so row 28 is inside. A picture drawn upside down
    // would cover row 36 instead.
    Buffers(upper, sizeof(upper), sizeof(ColourVertex), {0, 1, 2, 0, 2, 3});
    m_pDevice->SetFVF(0x42);
    Begin();
    DrawTriangles(4, 2);
    End();
    EXPECT_EQ(0x00FF00u, Pixel(32, 28));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(32, 36));

    // Counter-clockwise faces are culled by default and drawn without culling.
    Buffers(upper, sizeof(upper), sizeof(ColourVertex), {0, 2, 1, 0, 3, 2});
    Begin();
    DrawTriangles(4, 2);
    End();
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(32, 28));
    m_pDevice->SetRenderState(Pf::kRsCullMode, 1);
    Begin();
    DrawTriangles(4, 2);
    End();
    EXPECT_EQ(0x00FF00u, Pixel(32, 28));
    m_pDevice->SetRenderState(Pf::kRsCullMode, Pf::kCullCcw);

    // The nearer quad wins whatever the order; depth runs 0 (near) to 1.
    const ColourVertex both[8] = {{-1, 1, 5, uGreen}, {1, 1, 5, uGreen}, {1, -1, 5, uGreen}, {-1, -1, 5, uGreen},
                                  {-4, 4, 8, uRed},   {4, 4, 8, uRed},   {4, -4, 8, uRed},   {-4, -4, 8, uRed}};
    // The near green quad is drawn first and the far red one second, so only the depth test keeps
    // the centre green. Red spans columns 16 to 48, so column 18 shows it beside the green, which
    // starts at 25.6.
    Buffers(both, sizeof(both), sizeof(ColourVertex), {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    Begin();
    DrawTriangles(8, 4);
    End();
    EXPECT_EQ(0x00FF00u, Pixel(32, 32));
    EXPECT_EQ(0xFF0000u, Pixel(18, 32));
}

TEST_F(PfGlDeviceTest, ScreenQuadCoversPixelsByTheCentreRule)
{
    Open();
    Begin();
    ScreenQuad(8, 8, 24, 24, 0xFF0000FFu);
    End();
    // Edges at 8 and 24: pixels 8 ... 23 hold their centres.
    EXPECT_EQ(0x0000FFu, Pixel(8, 8));
    EXPECT_EQ(0x0000FFu, Pixel(23, 23));
    // Each of these four probes lies one pixel outside one edge: left, top, right and bottom. A
    // quad shifted by a whole pixel fails on some side.
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(7, 8));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(8, 7));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(24, 23));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(23, 24));
}

TEST_F(PfGlDeviceTest, TextureTargetKeepsRowsAndWinding)
{
    Open();
    Pf::RenderTexture* pTarget = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(16, 16, 1, Pf::kUsageRenderTarget, Pf::kFmtA8R8G8B8,
                                                      Pf::kPoolDefault, &pTarget));
    Pf::RenderSurface* pLevel = nullptr;
    ASSERT_EQ(Pf::kRenderOk, pTarget->GetSurfaceLevel(0, &pLevel));
    Pf::RenderSurface* pBack = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->GetRenderTarget(0, &pBack));
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->SetRenderTarget(0, pLevel));
    Pf::RenderViewport v;
    // Setting a target has to bring the viewport to its size, or the 3D quad below would be placed
    // for the 64 pixel back buffer.
    m_pDevice->GetViewport(v);
    EXPECT_EQ(16u, v.uWidth);
    // Into the texture: the top-left quarter red (screen quad), the lower half green (clockwise 3D quad).
    Begin(0xFF0000FFu);
    ScreenQuad(0, 0, 8, 8, 0xFFFF0000u);
    m_pDevice->SetTransform(Pf::kTsProjection, Perspective());
    m_pDevice->SetRenderState(Pf::kRsLighting, 0);
    const uint32_t g = 0xFF00FF00u;
    // The target's half side is 8 pixels, so at depth 2 a coordinate of 1 lies 8 * 1 / 2 = 4
    // pixels from the centre.
    const ColourVertex lower[4] = {{-1, 0, 2, g}, {1, 0, 2, g}, {1, -1, 2, g}, {-1, -1, 2, g}};
    Buffers(lower, sizeof(lower), sizeof(ColourVertex), {0, 1, 2, 0, 2, 3});
    m_pDevice->SetFVF(0x42);
    DrawTriangles(4, 2);
    End();
    // The texture has to stop being the target before it is sampled; reading a texture while
    // drawing into it is undefined in OpenGL.
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->SetRenderTarget(0, pBack));
    Begin();
    DrawSprite(pTarget, nullptr, 20, 20);
    End();
    // The sprite starts at (20, 20), so pixel (28, 30) is texel (8, 10) in the green quad, (28,
    // 33) is texel (8, 13) below it, and (36, 36) is the first pixel past the 16 x 16 sprite.
    EXPECT_EQ(0xFF0000u, Pixel(21, 21));
    EXPECT_EQ(0x0000FFu, Pixel(33, 21));
    // Texture rows 8 ... 11, columns 4 ... 11.
    EXPECT_EQ(0x00FF00u, Pixel(28, 30));
    EXPECT_EQ(0x0000FFu, Pixel(28, 33));
    EXPECT_EQ(0x0000FFu, Pixel(22, 30));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(36, 36));
    pBack->Release();
    pLevel->Release();
    pTarget->Release();
}

TEST_F(PfGlDeviceTest, TextureStagesCombineAsTheCardDoes)
{
    // Expected colours are worked out per channel. Modulate gives 192 * 64 / 255 = 48, 0x30, for
    // green; add saturates at 0xFF. The blend has alpha 64 / 255, about 0.25, so green is 192 *
    // 0.25 + 64 * 0.75 = 96, 0x60.
    struct Case
    {
        uint32_t uColorOp, uArg1, uArg2;
        uint32_t uRgb;
    };
    // Texture 0x80C040 with alpha 0x40, vertex colour 0x8040FF.
    const Case aCases[] = {
        {Pf::kTopSelectArg1, Pf::kTaTexture, Pf::kTaDiffuse, 0x80C040},
        {Pf::kTopSelectArg2, Pf::kTaTexture, Pf::kTaDiffuse, 0x8040FF},
        {Pf::kTopModulate, Pf::kTaTexture, Pf::kTaDiffuse, 0x403040},
        {Pf::kTopAdd, Pf::kTaTexture, Pf::kTaDiffuse, 0xFFFFFF},
        // texture * alpha + diffuse * (1 - alpha)
        {Pf::kTopBlendTextureAlpha, Pf::kTaTexture, Pf::kTaDiffuse, 0x8060D0},
    };
    Open();
    Pf::RenderTexture* pTexture = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(2, 2, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolManaged, &pTexture));
    Pf::LockedRect locked;
    ASSERT_EQ(Pf::kRenderOk, pTexture->LockRect(0, locked, nullptr, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            // All four texels are alike, so filtering and the exact sample position cannot change
            // the result.
            const uint32_t u = 0x4080C040u;
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch + x * 4, &u, 4);
        }
    pTexture->UnlockRect(0);
    m_pDevice->SetTexture(0, pTexture);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.uColorOp);
        m_pDevice->SetTextureStageState(0, Pf::kTssColorOp, c.uColorOp);
        m_pDevice->SetTextureStageState(0, Pf::kTssColorArg1, c.uArg1);
        m_pDevice->SetTextureStageState(0, Pf::kTssColorArg2, c.uArg2);
        struct TexturedVertex
        {
            float x, y, z, rhw;
            uint32_t uColour;
            float u, v;
        };
        const uint32_t d = 0xFF8040FFu;
        const TexturedVertex v[4] = {{8, 8, 0.5f, 1, d, 0, 0}, {24, 8, 0.5f, 1, d, 1, 0},
                                     {24, 24, 0.5f, 1, d, 1, 1}, {8, 24, 0.5f, 1, d, 0, 1}};
        Buffers(v, sizeof(v), sizeof(TexturedVertex), {0, 1, 2, 0, 2, 3});
        m_pDevice->SetFVF(0x144);
        Begin();
        DrawTriangles(4, 2);
        End();
        const uint32_t u = Pixel(16, 16);
        for (int iShift : {16, 8, 0})
            EXPECT_NEAR(Channel(c.uRgb, iShift), Channel(u, iShift), 2) << std::hex << u;
    }
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}

TEST_F(PfGlDeviceTest, SamplersPickMipLevelsAsSet)
{
    struct Case
    {
        uint32_t uMipFilter;
        uint32_t uRgb;
    };
    // An 8 x 8 texture drawn on 4 x 4 pixels: level 1 (green) with mip filtering, level 0 (red) without.
    const Case aCases[] = {{Pf::kTexFilterNone, 0xFF0000}, {Pf::kTexFilterPoint, 0x00FF00}};
    Open();
    Pf::RenderTexture* pTexture = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(8, 8, 2, 0, Pf::kFmtX8R8G8B8, Pf::kPoolManaged, &pTexture));
    ASSERT_EQ(2u, pTexture->GetLevelCount());
    for (uint32_t uLevel = 0; uLevel < 2; ++uLevel)
    {
        Pf::LockedRect locked;
        ASSERT_EQ(Pf::kRenderOk, pTexture->LockRect(uLevel, locked, nullptr, 0));
        // Level 1 is 8 >> 1 = 4 texels a side. Each level has one flat colour, so the colour read
        // back names the level that was sampled.
        const uint32_t uSide = 8 >> uLevel, u = uLevel == 0 ? 0x00FF0000u : 0x0000FF00u;
        for (uint32_t y = 0; y < uSide; ++y)
            for (uint32_t x = 0; x < uSide; ++x)
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.iPitch + x * 4, &u, 4);
        pTexture->UnlockRect(uLevel);
    }
    m_pDevice->SetTexture(0, pTexture);
    // Takes the first argument alone, so the white vertex colour cannot mix in. That argument is
    // left at its default, which has to be the texture.
    m_pDevice->SetTextureStageState(0, Pf::kTssColorOp, Pf::kTopSelectArg1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "mip filter " << c.uMipFilter);
        m_pDevice->SetSamplerState(0, Pf::kSampMipFilter, c.uMipFilter);
        struct TexturedVertex
        {
            float x, y, z, rhw;
            uint32_t uColour;
            float u, v;
        };
        // Eight texels across four pixels is a step of 2 texels per pixel, and log2(2) = 1 picks
        // level 1.
        const TexturedVertex v[4] = {{8, 8, 0.5f, 1, ~0u, 0, 0}, {12, 8, 0.5f, 1, ~0u, 1, 0},
                                     {12, 12, 0.5f, 1, ~0u, 1, 1}, {8, 12, 0.5f, 1, ~0u, 0, 1}};
        Buffers(v, sizeof(v), sizeof(TexturedVertex), {0, 1, 2, 0, 2, 3});
        m_pDevice->SetFVF(0x144);
        Begin();
        DrawTriangles(4, 2);
        End();
        EXPECT_EQ(c.uRgb, Pixel(9, 9));
        EXPECT_EQ(c.uRgb, Pixel(11, 11));
    }
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}

TEST_F(PfGlDeviceTest, BlendFactorsIncludingTheBothValues)
{
    // The quad's alpha is 64 / 255, so a quarter of 255 is 0x40 and the rest 0xBF. Sources 12 and
    // 13 are passed with destination 2, which keeps the full blue in the additive row; with them
    // blue must drop to 0xBF and 0x40, so the source value overrides the destination one.
    struct Case
    {
        uint32_t uSrc, uDest;
        uint32_t uRgb;
    };
    // Source 0xFF0000 with alpha 0x40 (a quarter) over 0x0000FF.
    const Case aCases[] = {{Pf::kBlendSrcAlpha, Pf::kBlendInvSrcAlpha, 0x4000BF},
                           {12, 2, 0x4000BF},                 // both: the destination follows
                           {13, 2, 0xBF0040},                 // both inverse
                           {Pf::kBlendSrcAlpha, 2, 0x4000FF}, // additive
                           {2, 1, 0xFF0000}};
    Open();
    m_pDevice->SetTextureStageState(0, Pf::kTssAlphaArg1, Pf::kTaDiffuse);
    m_pDevice->SetRenderState(Pf::kRsAlphaBlendEnable, 1);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "blend " << c.uSrc << " " << c.uDest);
        m_pDevice->SetRenderState(Pf::kRsSrcBlend, c.uSrc);
        m_pDevice->SetRenderState(Pf::kRsDestBlend, c.uDest);
        // The blue background is the destination colour. It is cleared again for each case, so
        // blends do not pile up.
        Begin(0xFF0000FFu);
        ScreenQuad(8, 8, 24, 24, 0x40FF0000u);
        End();
        const uint32_t u = Pixel(16, 16);
        for (int iShift : {16, 8, 0})
            EXPECT_NEAR(Channel(c.uRgb, iShift), Channel(u, iShift), 2) << std::hex << u;
    }
}

TEST_F(PfGlDeviceTest, CameraSpaceNormalsThroughTheTextureMatrix)
{
    Open();
    Pf::RenderTexture* pTexture = CheckerTexture(Pf::kPoolManaged);
    ASSERT_NE(nullptr, pTexture);
    m_pDevice->SetTransform(Pf::kTsProjection, Perspective());
    m_pDevice->SetRenderState(Pf::kRsLighting, 0);
    m_pDevice->SetTexture(0, pTexture);
    m_pDevice->SetTextureStageState(0, Pf::kTssColorOp, Pf::kTopSelectArg1);
    m_pDevice->SetSamplerState(0, Pf::kSampAddressU, Pf::kAddressClamp);
    m_pDevice->SetSamplerState(0, Pf::kSampAddressV, Pf::kAddressClamp);
    // The vertices carry no texture coordinates; these are made from the normal and run through
    // the texture matrix. World and view are not set on this device, so the camera space normal is
    // the vertex's own.
    m_pDevice->SetTextureStageState(0, Pf::kTssTexCoordIndex, Pf::kTciCameraSpaceNormal);
    m_pDevice->SetTextureStageState(0, Pf::kTssTextureTransformFlags, Pf::kTtffCount2);
    // u = nx / 2 + 1/2, v = -ny / 2 + 1/2: the normal (0.5, -0.5, -0.707) reads (0.75, 0.75), texel (3, 3).
    Pf::RenderMatrix m;
    // The scale sits on the diagonal and the offset in row 3, since vectors are rows. The normal's
    // z has no factor in the first two columns, so it does not enter u or v.
    m.m[0][0] = 0.5f;
    m.m[1][1] = -0.5f;
    m.m[3][0] = 0.5f;
    m.m[3][1] = 0.5f;
    m_pDevice->SetTransform(Pf::kTsTexture0, m);
    const float n[3] = {0.5f, -0.5f, -0.7071f};
    const LitVertex v[4] = {{-1, 1, 5, n[0], n[1], n[2]}, {1, 1, 5, n[0], n[1], n[2]},
                            {1, -1, 5, n[0], n[1], n[2]}, {-1, -1, 5, n[0], n[1], n[2]}};
    Buffers(v, sizeof(v), sizeof(LitVertex), {0, 1, 2, 0, 2, 3});
    m_pDevice->SetFVF(0x12);
    Begin();
    DrawTriangles(4, 2);
    End();
    EXPECT_EQ(Texel(3, 3) & 0xFFFFFF, Pixel(32, 32));
    m_pDevice->SetTexture(0, nullptr);
    pTexture->Release();
}

TEST_F(PfGlDeviceTest, AlphaTestCutsAtTheReference)
{
    struct Case
    {
        uint32_t uFunc;
        uint32_t uAlpha;
        bool bDrawn;
    };
    // Each function is tried at two neighbouring alphas around the reference 127, which fixes both
    // the direction of the comparison and whether equality passes: 5 needs more than 127, 7
    // accepts 127 itself, 2 needs less, and 4 accepts 127 but not 128.
    const Case aCases[] = {{5, 127, false}, {5, 128, true}, {7, 127, true}, {7, 126, false},
                           {2, 127, false}, {2, 126, true}, {4, 127, true}, {4, 128, false}};
    Open();
    // The vertex's alpha: the stage reads diffuse alpha instead of the (absent) texture's.
    m_pDevice->SetTextureStageState(0, Pf::kTssAlphaArg1, Pf::kTaDiffuse);
    m_pDevice->SetRenderState(Pf::kRsAlphaTestEnable, 1);
    m_pDevice->SetRenderState(Pf::kRsAlphaRef, 127);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "func " << c.uFunc << " alpha " << c.uAlpha);
        m_pDevice->SetRenderState(Pf::kRsAlphaFunc, c.uFunc);
        Begin();
        // Blending is not enabled here, so a quad that passes shows full blue whatever its alpha.
        ScreenQuad(8, 8, 24, 24, c.uAlpha << 24 | 0x0000FF);
        End();
        EXPECT_EQ(c.bDrawn ? 0x0000FFu : kClear & 0xFFFFFF, Pixel(16, 16));
    }
}

TEST_F(PfGlDeviceTest, SpriteLandsOnExactPixels)
{
    Open();
    Pf::RenderTexture* pTexture = CheckerTexture(Pf::kPoolManaged);
    ASSERT_NE(nullptr, pTexture);
    Begin();
    DrawSprite(pTexture, nullptr, 10, 7);
    // Right and bottom are exclusive: this takes texels 1 and 2 in each direction, a 2 x 2 piece,
    // so column 42 stays clear.
    const Pf::RenderRect part{1, 1, 3, 3};
    DrawSprite(pTexture, &part, 40, 30);
    End();
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(Texel(x, y) & 0xFFFFFF, Pixel(static_cast<int>(10 + x), static_cast<int>(7 + y)))
                << x << "," << y;
    for (auto xy : {std::pair{9, 7}, std::pair{14, 7}, std::pair{10, 6}, std::pair{10, 11}})
        EXPECT_EQ(kClear & 0xFFFFFF, Pixel(xy.first, xy.second)) << xy.first << "," << xy.second;
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 2; ++x)
            EXPECT_EQ(Texel(1 + x, 1 + y) & 0xFFFFFF, Pixel(static_cast<int>(40 + x), static_cast<int>(30 + y)));
    EXPECT_EQ(kClear & 0xFFFFFF, Pixel(42, 30));
    pTexture->Release();
}

TEST_F(PfGlDeviceTest, TranslatedVertexProgramMovesTheQuad)
{
    struct Case
    {
        float fShift; // c4.x, added to x in clip space
        // OpenGL's default clip range begins at -1, so a depth of -0.25 would stay visible if the
        // range were not converted to start at 0.
        float fZ;
        bool bAtLeft, bAtRight;
    };
    // z below 0 is in front of the near plane on the card: clipped.
    const Case aCases[] = {{0.0f, 0.5f, true, false}, {0.5f, 0.5f, false, true}, {0.5f, -0.25f, false, false}};
    Open();
    // With c0 to c3 set to identity, positions are clip space directly: x from -0.5 to 0 covers
    // columns 16 to 32, and adding 0.5 moves the quad to 32 to 48. The probes at 24 and 40 are the
    // middles of the two places.
    const char* pText = "vs_1_1\n"
                        "dcl_position v0\n"
                        "dcl_color v1\n"
                        "mov r0, v0\n"
                        "add r0.x, r0.x, c4.x\n"
                        "m4x4 oPos, r0, c0\n"
                        "mov oD0, v1\n";
    Pf::RenderVertexShader* pShader = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexShader(pText, &pShader)) << m_pGl->LastError();
    // The offsets are those of ColourVertex, whose colour follows three floats at byte 12. The
    // data has no w, which must read as 1 for the positions to come out as given.
    const Pf::VertexElement elements[] = {{0, 0, Pf::kDeclTypeFloat3, 0, Pf::kDeclUsagePosition, 0},
                                          {0, 12, Pf::kDeclTypeColor, 0, Pf::kDeclUsageColor, 0},
                                          Pf::kDeclEnd};
    Pf::RenderVertexDeclaration* pDeclaration = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexDeclaration(elements, &pDeclaration));
    const float aIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Constants are counted in vectors of four floats, so these 16 floats fill c0 to c3, and the
    // single vector set in the loop goes to c4.
    m_pDevice->SetVertexShaderConstantF(0, aIdentity, 4);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "shift " << c.fShift << " z " << c.fZ);
        const float aShift[4] = {c.fShift, 0, 0, 0};
        m_pDevice->SetVertexShaderConstantF(4, aShift, 1);
        const uint32_t g = 0xFF00FF00u;
        const ColourVertex v[4] = {{-0.5f, 0.5f, c.fZ, g}, {0, 0.5f, c.fZ, g}, {0, -0.5f, c.fZ, g}, {-0.5f, -0.5f, c.fZ, g}};
        Buffers(v, sizeof(v), sizeof(ColourVertex), {0, 1, 2, 0, 2, 3});
        m_pDevice->SetVertexDeclaration(pDeclaration);
        m_pDevice->SetVertexShader(pShader);
        Begin();
        DrawTriangles(4, 2);
        End();
        EXPECT_EQ(c.bAtLeft ? 0x00FF00u : kClear & 0xFFFFFF, Pixel(24, 32));
        EXPECT_EQ(c.bAtRight ? 0x00FF00u : kClear & 0xFFFFFF, Pixel(40, 32));
    }
    m_pDevice->SetVertexShader(nullptr);
    m_pDevice->SetVertexDeclaration(nullptr);
    pDeclaration->Release();
    pShader->Release();
}

TEST_F(PfGlDeviceTest, OpenGLTakesEveryTranslatedInstruction)
{
    // The bodies are grouped by what the translation has to handle: matrix forms, reads relative
    // to a0 with negation and swizzles, scalar functions, per component operations, output
    // registers and plain arithmetic. Some do not write oPos, which is enough here because the
    // shaders are created but never drawn with.
    const char* const aBodies[] = {
        "m4x4 oPos, v0, c0\nm4x3 r1.xyz, v0, c4\nm3x4 r2, v0, c8\nm3x3 r3.xyz, v0, c12\nm3x2 r4.xy, v0, c16\n",
        "mov a0.x, v0.x\nmov r0, c[a0.x + 3]\nmov r1, -c[a0.x - 2].zyxw\nmov oPos, r0\n",
        "rcp r0.x, v0\nrsq r0.y, v0.y\nexp r0.z, v0.x\nlog r0.w, v0.x\nexpp r1, v0.x\nlogp r2, v0.y\n",
        "lit r0, v0\ndst r1, v0, v0\nfrc r2, v0\nslt r3, v0, c0\nsge r4, v0, c0\nmin r5, v0, c0\nmax r6, v0, c0\n",
        "mad oD0, v0, c0, v0\nmov oD1, v0\nmov oT0, v0\nmov oT7.xy, v0\nmov oFog, v0.x\nmov oPts, v0.x\n",
        "dp3 r0, v0, c0\ndp4 r1, v0, c1\nmul r2, v0, c2\nsub r3, v0, c3\nadd oPos, r0, r1\n",
    };
    const char* const aVersion2[] = {"abs r0, v0\nlrp r1, v0, c0, c1\nnrm r2, v0\npow r3.x, v0.x, c0.y\n"
                                     "crs r4.xyz, v0, c0\nmova a0.x, v0.x\nmov oPos, c[a0.x]\n"};
    Open();
    // Expects instead of asserting, so the remaining programs are still tried after one fails.
    auto make = [&](const std::string& sText)
    {
        Pf::RenderVertexShader* pShader = nullptr;
        EXPECT_EQ(Pf::kRenderOk, m_pDevice->CreateVertexShader(sText, &pShader)) << sText << m_pGl->LastError();
        if (pShader)
            pShader->Release();
    };
    for (const char* p : aBodies)
        make(std::string("vs_1_1\ndcl_position v0\n") + p);
    for (const char* p : aVersion2)
        make(std::string("vs_2_0\ndcl_position v0\n") + p);
}

TEST_F(PfGlDeviceTest, ShadersAndDrawsOutsideWhatIsCoveredAreRefused)
{
    Open();
    // Creation must fail, so there is no shader to release, and the error text has to name the
    // refused instruction.
    Pf::RenderVertexShader* pShader = nullptr;
    EXPECT_EQ(Pf::kRenderInvalidCall,
              m_pDevice->CreateVertexShader("vs_2_0\ndcl_position v0\nsincos r0.xy, v0.x, c0, c1\nmov oPos, v0\n", &pShader));
    EXPECT_NE(std::string::npos, m_pGl->LastError().find("sincos")) << m_pGl->LastError();
    // An index past the range drawn never reaches OpenGL.
    const ColourVertex v[3] = {{0, 0, 5, 0}, {1, 0, 5, 0}, {1, 1, 5, 0}};
    Buffers(v, sizeof(v), sizeof(ColourVertex), {0, 1, 7});
    m_pDevice->SetFVF(0x42);
    Begin();
    // Calls the device directly because DrawTriangles expects success. Three vertices allow
    // indices 0 to 2, so 7 is refused, and End must still succeed after the refusal.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->DrawIndexedPrimitive(Pf::kPrimTriangleList, 0, 0, 3, 0, 1));
    EXPECT_NE(std::string::npos, m_pGl->LastError().find("index 7")) << m_pGl->LastError();
    End();
}

TEST_F(PfGlDeviceTest, SimulatedLossRestores)
{
    Open();
    // This texture in the default pool blocks Reset while it lives; the managed one below must
    // keep its content through the reset.
    Pf::RenderTexture* pVideo = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(4, 4, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolDefault, &pVideo));
    Pf::RenderTexture* pManaged = CheckerTexture(Pf::kPoolManaged);
    ASSERT_NE(nullptr, pManaged);
    Begin();
    End();
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());

    // The list holds the answers of successive TestCooperativeLevel calls. After the first, lost,
    // Present and Reset still report the loss; after the second, not reset, a Reset can go
    // through.
    m_pGl->SimulateDeviceLoss({Pf::kRenderDeviceLost, Pf::kRenderDeviceNotReset});
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->TestCooperativeLevel());
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->Present());
    Pf::PresentParameters pp;
    pp.uBackBufferWidth = kSide;
    pp.uBackBufferHeight = kSide;
    pp.bAutoDepthStencil = true;
    pp.autoDepthStencilFormat = Pf::kFmtD16;
    pp.uFlags = Pf::kPresentFlagLockableBackBuffer;
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->Reset(pp));
    EXPECT_EQ(Pf::kRenderDeviceNotReset, m_pDevice->TestCooperativeLevel());
    // Video objects must go before the reset.
    EXPECT_EQ(Pf::kRenderInvalidCall, m_pDevice->Reset(pp));
    // The refused Reset must leave the device able to be reset, since the same parameters succeed
    // once this texture is gone.
    pVideo->Release();
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->Reset(pp)) << m_pGl->LastError();
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->TestCooperativeLevel());

    // Managed textures survive; drawing and presenting work again.
    Begin();
    DrawSprite(pManaged, nullptr, 3, 5);
    End();
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    // The sprite is at (3, 5), so pixel (5, 6) is texel (2, 1). It is read after Present, so the
    // back buffer has to keep its content through that call.
    EXPECT_EQ(Texel(2, 1) & 0xFFFFFF, Pixel(5, 6));
    pManaged->Release();
}

TEST_F(PfGlDeviceTest, LossSettingLosesTheDeviceAtItsPresent)
{
    // The setting is in force only while Open runs, so the device has to take it up then; emptying
    // it keeps it away from later tests.
    Pf::SetSetting("GL_LOSE_DEVICE_AT", "2");
    Open();
    Pf::SetSetting("GL_LOSE_DEVICE_AT", "");
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->TestCooperativeLevel());
    // The second Present itself still succeeds. The loss is first seen by TestCooperativeLevel,
    // which answers lost once and then not reset.
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    EXPECT_EQ(Pf::kRenderDeviceLost, m_pDevice->TestCooperativeLevel());
    EXPECT_EQ(Pf::kRenderDeviceNotReset, m_pDevice->TestCooperativeLevel());
    Pf::PresentParameters pp;
    pp.uBackBufferWidth = 32;
    pp.uBackBufferHeight = 16;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->Reset(pp));
    Pf::RenderViewport v;
    m_pDevice->GetViewport(v);
    EXPECT_EQ(32u, v.uWidth);
    EXPECT_EQ(16u, v.uHeight);
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->Present());
    EXPECT_EQ(Pf::kRenderOk, m_pDevice->TestCooperativeLevel());
}

TEST_F(PfGlDeviceTest, TextureMemoryIsTheSettingLessVideoObjects)
{
    Pf::SetSetting("TEXTURE_MEMORY", "1");
    Open();
    EXPECT_EQ(1u << 20, m_pDevice->GetAvailableTextureMem());
    Pf::RenderTexture* pQuarter = nullptr;
    // The setting is in megabytes, so 1 gives 1 << 20 bytes. This texture takes 256 * 256 * 4 = 1
    // << 18 of them and leaves 3 << 18.
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(256, 256, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolDefault, &pQuarter));
    EXPECT_EQ(3u << 18, m_pDevice->GetAvailableTextureMem());
    Pf::RenderTexture* pWhole = nullptr;
    // 512 * 512 * 4 is the full 1 << 20 bytes, more than is left, so the default pool refuses it.
    // The same size is accepted as managed, because managed textures are not charged to this
    // budget.
    EXPECT_EQ(Pf::kRenderOutOfVideoMemory,
              m_pDevice->CreateTexture(512, 512, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolDefault, &pWhole));
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->CreateTexture(512, 512, 1, 0, Pf::kFmtA8R8G8B8, Pf::kPoolManaged, &pWhole));
    pWhole->Release();
    pQuarter->Release();
    EXPECT_EQ(1u << 20, m_pDevice->GetAvailableTextureMem());
}

// PNG stores its numbers highest byte first. The first byte is widened before the shift, as a
// value of 0x80 or more shifted by 24 would not fit an int.
uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

TEST_F(PfGlDeviceTest, ScreenshotOfATestSceneIsWrittenAsPng)
{
    Open();
    Begin(0xFF102030u);
    ScreenQuad(16, 8, 48, 40, 0xFFC08040u);
    End();
    TempFolder folder;
    const std::string sPath = folder / "shot.png";
    Pf::RenderSurface* pBack = nullptr;
    ASSERT_EQ(Pf::kRenderOk, m_pDevice->GetBackBuffer(0, 0, &pBack));
    ASSERT_EQ(Pf::kRenderOk, Pf::SaveSurfaceToPngFile(sPath, pBack, nullptr));
    pBack->Release();

    std::ifstream in(sPath, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 8u);
    const uint8_t aSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_EQ(0, std::memcmp(file.data(), aSignature, 8));
    // Image data may be split over several IDAT chunks that form one zlib stream, so it is
    // collected here and unpacked after the loop.
    std::vector<uint8_t> idat;
    uint32_t w = 0, h = 0;
    // A chunk is length, type, data and CRC, 4 + 4 + n + 4 bytes after the 8 byte signature. So 12
    // bytes must be left before the length is read, and 12 + uLength before the data is.
    for (size_t at = 8; at + 12 <= file.size();)
    {
        const uint32_t uLength = Be32(&file[at]);
        ASSERT_LE(at + 12 + uLength, file.size());
        const std::string sType(reinterpret_cast<const char*>(&file[at + 4]), 4);
        // The CRC covers type and data but not the length field, hence the start at + 4 and the 4
        // + uLength bytes.
        const uint32_t uCrc = static_cast<uint32_t>(crc32(0, &file[at + 4], 4 + uLength));
        EXPECT_EQ(uCrc, Be32(&file[at + 8 + uLength])) << sType;
        if (sType == "IHDR")
        {
            // The header's data starts at offset 8: width, height, then bit depth 8 and colour
            // type 2, which is RGB without alpha.
            w = Be32(&file[at + 8]);
            h = Be32(&file[at + 12]);
            EXPECT_EQ(8, file[at + 16]);
            EXPECT_EQ(2, file[at + 17]);
        }
        else if (sType == "IDAT")
            idat.insert(idat.end(), &file[at + 8], &file[at + 8 + uLength]);
        at += 12 + uLength;
    }
    ASSERT_EQ(kSide, w);
    ASSERT_EQ(kSide, h);
    // A row is one filter byte and three bytes per pixel: 64 * 3 + 1 = 193, times 64 rows is 12352
    // bytes. uncompress fails when the buffer is too small and otherwise sets uRaw to the real
    // size.
    std::vector<uint8_t> raw((w * 3 + 1) * h);
    uLongf uRaw = raw.size();
    ASSERT_EQ(Z_OK, uncompress(raw.data(), &uRaw, idat.data(), idat.size()));
    ASSERT_EQ(raw.size(), uRaw);
    auto rgb = [&](uint32_t x, uint32_t y)
    {
        // Skips the row's filter byte. Reading colours straight from raw is valid only with filter
        // 0, which the loop below checks for each row.
        const uint8_t* p = &raw[y * (w * 3 + 1) + 1 + x * 3];
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    for (uint32_t y = 0; y < h; ++y)
        EXPECT_EQ(0, raw[y * (w * 3 + 1)]);
    EXPECT_EQ(0xC08040u, rgb(16, 8));
    EXPECT_EQ(0xC08040u, rgb(47, 39));
    EXPECT_EQ(0x102030u, rgb(15, 8));
    EXPECT_EQ(0x102030u, rgb(16, 40));
    EXPECT_EQ(Pixel(30, 20), rgb(30, 20));
}

// Does not use the fixture, so it also runs where OpenGL is missing; there the automatic choice
// has to fall back to the recording device.
TEST(PfGlBackendChoice, SettingPicksTheBackend)
{
    Pf::SetSetting("RENDER_DEVICE", "recording");
    EXPECT_EQ("recording", Pf::SelectRenderBackend());
    Pf::RenderSystem* p = Pf::CreateRenderSystem(32);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, Pf::GetLastRecordingSystem());
    p->Release();
    Pf::SetSetting("RENDER_DEVICE", "auto");
    EXPECT_EQ(Pf::IsGlRenderAvailable() ? "opengl" : "recording", Pf::SelectRenderBackend());
    Pf::SetSetting("RENDER_DEVICE", "");
    Pf::SetRenderSystemFactory(nullptr);
}
} // namespace
