/*
 * Drives a viewport's render, shadow, sprite and screen-position calls on a recording device and
 * checks the device calls and states they leave behind. A shared fixture creates a world, takes
 * the device, default scene and default viewport from it, registers one textured material and adds
 * a camera. A typical test then adds nodes, clears the call log so that setup calls don't count,
 * runs a pass, and compares the log, the device's current state or the node's fields with fixed
 * values. Materials and shader bindings live in the tests or the fixture, so they have to be
 * detached before they go out of scope.
 */
#include "engine/device/Kx2KViewport.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/device/Kx2KImageStore.h"
#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KRenderSlot.h"
#include "engine/device/Kx2KShader.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL2DImage.h"
#include "engine/objects/iL2DSprite.h"
#include "engine/objects/iL3DCamera.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DEmitter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyViewport.h"
#include "support/DeviceFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A world on the recording device with one scene, a camera at the origin looking down -Z, and a material
// whose first layer holds a texture.
class ScenePassTest : public DeviceFixture
{
  protected:
    // The device handle, scene and viewport are all looked up through the new world, so a world
    // that fails to appear ends the setup at once. The material is put together from the inside
    // out (texture, layer, frame, frame array) and registered before a node can name it.
    void SetUp() override
    {
        DeviceFixture::SetUp();
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
        m_pWorld = KxFindGameWorld(m_uWorld);
        ASSERT_NE(nullptr, m_pWorld);
        m_uDevice = m_pWorld->GetGraphicDevice();
        m_pScene = KxFindScene(m_pWorld->GetDefaultScene());
        m_pViewport = KxFindViewport(m_pWorld->GetDefaultViewport());
        ASSERT_TRUE(m_pScene && m_pViewport);
        const float aGrey[3] = {0.5f, 0.5f, 0.5f};
        m_uDeviceMaterial = Kx2KCreateMaterial(m_uDevice, aGrey, aGrey, aGrey, aGrey, 8.0f);
        m_uTexture = Kx2KCreateBlankTexture(m_uDevice, 4, 4, 1);
        m_Layer.m_iTextureID = static_cast<int>(m_uTexture);
        m_Layer.m_iKind = 1;
        m_Frame.m_apLayer[0] = &m_Layer;
        m_Frame.m_iLayerCount = 1;
        m_apFrames[0] = &m_Frame;
        m_Material.m_iTextureCount = 1;
        m_Material.m_ppTexture = m_apFrames;
        m_Material.m_iCurrentTexture = 0;
        m_Material.m_iDeviceMaterialID = static_cast<int>(m_uDeviceMaterial);
        // The number returned here is what the triangle data of the test nodes carries as its
        // material.
        m_iMaterial = KxRegisterMaterial(&m_Material);
        m_pCamera = static_cast<iL3DCamera*>(KxFindNode(m_pScene->CreateCamera(0)));
        ASSERT_NE(nullptr, m_pCamera);
    }
    // The device material goes while the world's device still exists. The world ends before the
    // material is unregistered, since its nodes refer to that material by number, and the base
    // fixture is torn down last.
    void TearDown() override
    {
        DeleteLeftovers();
        Kx2KDeleteMaterial(m_uDevice, m_uDeviceMaterial);
        KxEndGameWorld(m_uWorld);
        m_uDevice = 0;
        KxUnregisterMaterial(&m_Material);
        DeviceFixture::TearDown();
    }

    // A one-triangle mesh node (about 2 x 2 around its origin, scaled by fSize) at (x, y, z).
    iL3DNode* MeshNode(float z, float fSize = 1.0f, float x = 0.0f)
    {
        iL3DNode* p = KxFindNode(m_pScene->CreateNode(0));
        // Each vertex is eight floats: position, normal, then two texture coordinates. With fSize
        // 1 the corners are (-1, -1), (1, -1) and (0, 1), all at z 0 with the normal along +Z,
        // towards the camera.
        const float v[] = {-fSize, -fSize, 0, 0, 0, 1,     0, 0, fSize, -fSize, 0, 0,
                           0,      1,      1, 0, 0, fSize, 0, 0, 0,     1,      0, 1};
        // The triangle row begins with the material number and ends with the three vertex indices
        // 0, 1, 2.
        const int32_t tri[] = {m_iMaterial, 0, 0, 1, 2};
        p->IndexedTriangles(v, 3, 1, tri, 1, 0, 1, NORMAL);
        p->Translate(x, 0, z, 0);
        return p;
    }
    void Render(int bClearTarget = 0, int bClearDepth = 0)
    {
        m_pViewport->Render(KxGetNodeID(m_pCamera), bClearTarget, bClearDepth);
    }
    // The z translation of the world transform each draw was made with, in draw order.
    std::vector<float> DrawDepths() const
    {
        std::vector<float> out;
        // The depth is carried from call to call: a draw with no new world transform repeats the
        // previous value, and a draw before the first one reads as 0.
        float z = 0.0f;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == "SetTransform")
            {
                // The first word of the logged arguments is dropped; a text without a space is
                // kept whole, because npos + 1 wraps to 0. Next come the state number and sixteen
                // matrix values, of which m[14] is row 3, column 2: the z translation.
                std::istringstream in(c.sArgs.substr(c.sArgs.find(' ') + 1));
                uint32_t uState = 0;
                float m[16] = {};
                in >> uState;
                for (float& f : m)
                    in >> f;
                if (uState == Pf::kTsWorld)
                    z = m[14];
            }
            else if (c.sName == "DrawIndexedPrimitive")
                out.push_back(z);
        return out;
    }
    std::vector<std::string> Names(const std::string& sPrefix = "") const
    {
        std::vector<std::string> out;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // The empty default takes every call, and a full call name also gathers longer names that
        // begin with it.
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName.rfind(sPrefix, 0) == 0)
                out.push_back(c.sName);
        return out;
    }

    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
    iL3DScene* m_pScene = nullptr;
    iLSyViewport* m_pViewport = nullptr;
    iL3DCamera* m_pCamera = nullptr;
    uint32_t m_uDeviceMaterial = 0;
    uint32_t m_uTexture = 0;
    // The next four members form a chain of raw pointers: material to frame array, to frame, to
    // layer. As members of the fixture they keep their addresses until TearDown has unregistered
    // the material.
    iL3DTextureLayer m_Layer;
    iL3DMaterialTexture m_Frame;
    iL3DMaterialTexture* m_apFrames[1] = {};
    iL3DMaterial m_Material;
    int m_iMaterial = -1;
};

// Only position and size are compared, so a difference in anything else the viewport holds goes
// unnoticed.
bool SameViewport(const Pf::RenderViewport& a, const Pf::RenderViewport& b)
{
    return a.uX == b.uX && a.uY == b.uY && a.uWidth == b.uWidth && a.uHeight == b.uHeight;
}

// The shader binding takes a plain function pointer, which can't carry state, so the count lives
// here. A test has to set it to 0 before it renders.
int s_iCallBacks = 0;
void CountCallBack()
{
    ++s_iCallBacks;
}
} // namespace

// Two rules are checked together: late nodes wait until the others are drawn, and among themselves
// they go from the farthest to the nearest. The late nodes are made in neither ascending nor
// descending order, so a pass that left the list alone would fail.
TEST_F(ScenePassTest, LateNodesAreDrawnAfterTheOthersInAscendingViewDepth)
{
    // New nodes join the front of the list, so the late ones made first sit at its tail. Head to tail
    // the late part holds depths -50, -10, -20.
    iL3DNode* pLateA = MeshNode(-20);
    iL3DNode* pLateB = MeshNode(-10);
    iL3DNode* pLateC = MeshNode(-50);
    for (iL3DNode* p : {pLateA, pLateB, pLateC})
        p->m_iLate = 1;
    MeshNode(-30); // not late: ahead of them in the list
    System()->ClearLog();
    Render();
    // The node at -30 comes first although -50 is farther away, because it is not late. Only the
    // three late ones are sorted: -50, -20, -10.
    EXPECT_EQ((std::vector<float>{-30, -50, -20, -10}), DrawDepths());
    // The order stays in the list until the next pass.
    std::vector<iL3DNode*> tail;
    // Walking back from the tail and inserting at the front gives the last three entries in list
    // order. The list must hold at least three nodes, as the loop stops on the count and not on a
    // null entry.
    for (iLSyListNode* e = m_pScene->GetNodeList(0)->GetTail(); tail.size() < 3; e = e->GetPrevious())
        tail.insert(tail.begin(), static_cast<iL3DNode*>(e->GetItem()));
    EXPECT_EQ((std::vector<iL3DNode*>{pLateC, pLateA, pLateB}), tail);
    // The streamed front() runs only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
    // The projection went to the device; the view stays the identity (folded into the world matrices).
    const Pf::RenderMatrix proj = Device()->TransformValue(Pf::kTsProjection);
    // Compared byte for byte: the camera's matrix has to reach the device without any
    // recalculation.
    EXPECT_EQ(0, std::memcmp(proj.m, m_pCamera->GetProjectionMatrix(), sizeof proj.m));
    EXPECT_FLOAT_EQ(1.0f, Device()->TransformValue(Pf::kTsView).m[0][0]);
    EXPECT_FLOAT_EQ(0.0f, Device()->TransformValue(Pf::kTsView).m[3][2]);
}

TEST_F(ScenePassTest, CullingClippingAndLevelOfDetailFollowTheViewVolume)
{
    // The node at -100 with half size 0.1 fits the view, so clipping is switched off for it; half
    // size 50 at a distance of 3 reaches past the sides and needs clipping. With the view check
    // off, the node behind the camera is drawn untested and clipping stays on. The two drawn nodes
    // 100 units away end with a detail factor of 0.9, the one 3 units away with 1.0.
    struct Case
    {
        const char* pName;
        float z, fSize;
        int iViewCheck;
        bool bDrawn;
        uint32_t uClipping; // as the device holds it after the frame
        float fLODFactor;   // with automatic level of detail on
    } cases[] = {
        {"wholly inside", -100.0f, 0.1f, 1, true, 0, 0.9f},
        {"crossing the sides", -3.0f, 50.0f, 1, true, 1, 1.0f},
        {"behind the camera", 100.0f, 0.1f, 1, false, 1, 1.0f},
        {"behind, view check off", 100.0f, 0.1f, 0, true, 1, 0.9f},
    };
    for (const Case& c : cases)
    {
        iL3DNode* p = MeshNode(c.z, c.fSize);
        p->m_iViewCheck = c.iViewCheck;
        p->m_iAutoLOD = 1;
        // DrawCount is a running total, so each case is judged by the difference across its own
        // frame.
        const int iDraws = Device()->DrawCount();
        Render();
        EXPECT_EQ(c.bDrawn ? 1 : 0, Device()->DrawCount() - iDraws) << c.pName;
        if (c.bDrawn)
        {
            // A culled node makes no statement about clipping, so the 1 in its table row is not
            // compared.
            EXPECT_EQ(c.uClipping, Device()->RenderStateValue(Pf::kRsClipping)) << c.pName;
        }
        EXPECT_FLOAT_EQ(c.fLODFactor, p->m_fLODFactor) << c.pName;
        // Without this the next round would draw the earlier node as well and its count would be
        // off.
        m_pScene->DeleteNode(KxGetNodeID(p), 1);
    }
}

TEST_F(ScenePassTest, RenderModeTwoDrawsWithoutTexturesAndTheBoxFollowsTheNode)
{
    iL3DNode* p = MeshNode(-10);
    System()->ClearLog();
    Render();
    // The ordinary pass leaves the layer's texture bound at stage 0. That makes the null expected
    // after the second pass meaningful: mode 2 has to unbind it, not merely skip binding it.
    EXPECT_EQ(Kx2KFindTexture(m_uTexture)->pData->pVideo, Device()->BoundTexture(0));

    p->SetRenderMode(2);
    p->m_Bounds.m_iShowBox = 1;
    System()->ClearLog();
    Render();
    EXPECT_EQ(nullptr, Device()->BoundTexture(0));
    // The node's triangle, then its box as lines.
    ASSERT_EQ(2u, Names("DrawIndexedPrimitive").size());
    EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();
}

// A single node holds both kinds of element, so the switch from one transform to the other has to
// happen between two slots of the same node.
TEST_F(ScenePassTest, ABillboardIsDrawnWithoutWorldTransformAndTheNextSlotWithItAgain)
{
    // Elements board, mesh: the board's slot is drawn before the mesh's.
    iL3DNode* p = KxFindNode(m_pScene->CreateNode(0));
    const float aAt[3] = {0, 0, 0};
    p->Board(aAt, 1.0f, 1.0f, nullptr, 0, 0, 0, 0, 0, 1);
    const float v[] = {-1, -1, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1};
    const int32_t tri[] = {m_iMaterial, 0, 0, 1, 2};
    p->IndexedTriangles(v, 3, 1, tri, 1, 0, 1, NORMAL);
    p->Translate(0, 0, -10, 0);
    // Takes culling out of the test, so that both slots are sure to be reached.
    p->m_iViewCheck = 0;
    System()->ClearLog();
    Render();
    // Slots are drawn from the last to the first: the board, then the mesh.
    EXPECT_EQ((std::vector<float>{0, -10}), DrawDepths());
    // The last world matrix on the device is the mesh's. Had the board's setting been kept, the
    // mesh would appear at depth 0 instead of -10.
    EXPECT_FLOAT_EQ(-10.0f, Device()->TransformValue(Pf::kTsWorld).m[3][2]);
}

TEST_F(ScenePassTest, AParticleNodeIsDrawnAsOneBatchOnlyWhileItsParticleWordIsSet)
{
    auto* pEmitter = dynamic_cast<iL3DEmitter*>(KxFindNode(m_pScene->CreateEmitter(0)));
    ASSERT_TRUE(pEmitter && pEmitter->m_pParticles);
    iL3DParticle* pParticles = pEmitter->m_pParticles;
    // The particles take their material from this number and not from triangle data as the mesh
    // nodes do.
    pParticles->m_iMaterial = m_iMaterial;
    const float a[3] = {0, 0, -10}, b[3] = {1, 0, -12};
    pParticles->AddParticle(a, nullptr, 5, 1, 1);
    pParticles->AddParticle(b, nullptr, 5, 1, 1);
    System()->ClearLog();
    Render();
    EXPECT_EQ(2u, System()->CountCalls("DrawIndexedPrimitive"));
    // Both boards drawn with no world transform, their quads placed at the particles' view depths.
    EXPECT_EQ((std::vector<float>{0, 0}), DrawDepths());
    // The emitter's particle object keeps only a handle to its device record; the slot set found
    // through it gives access to the vertex buffer that was drawn.
    Kx2KRenderSlotSet* pSet = Kx2KFindRenderSlotSet(pParticles->m_uDeviceRecord);
    ASSERT_TRUE(pSet && pSet->slots.size() == 2u && pSet->slots[1]);
    // A vertex starts with x and y, four bytes each, so the float at byte 8 is the z of the first
    // vertex. It equals -10, the depth of the particle added first. memcpy is used because the
    // buffer is only a byte array.
    std::vector<uint8_t> bytes = Pf::RecordingBytesOf(pSet->slots[1]->pVertexBuffer);
    float z = 0.0f;
    std::memcpy(&z, bytes.data() + 8, 4);
    EXPECT_FLOAT_EQ(-10.0f, z);
    // One SetTexture call whose arguments lack " 0 #0" is enough, as the flag is only ever or-ed.
    bool bTextured = false;
    for (const Pf::RecordedCall& c : System()->Calls())
        bTextured |= c.sName == "SetTexture" && c.sArgs.find(" 0 #0") == std::string::npos;
    EXPECT_TRUE(bTextured); // the particle node's material with its layer
    Kx2KGraphicDDK* pDDK = Kx2KFindGraphicDevice(m_uDevice);
    ASSERT_NE(nullptr, pDDK);
    // The state cache and the device have to agree after the pass; otherwise a later change
    // compared with the cache could be skipped wrongly.
    EXPECT_EQ(static_cast<uint32_t>(pDDK->stateCache.iAlphaBlend),
              Device()->RenderStateValue(Pf::kRsAlphaBlendEnable));
    // Both particles are still in place; clearing this one word is enough to stop the drawing.
    pParticles->m_iParticle = 0;
    System()->ClearLog();
    Render();
    EXPECT_EQ(0u, System()->CountCalls("DrawIndexedPrimitive"));
    pParticles->m_iMaterial = -1; // the test's material is not the world's to delete
}

// Covers a node with its own vertex shader, first alive and then deleted while the node still
// refers to it.
TEST_F(ScenePassTest, VertexShaderConstantsAreSentTransposedAndADeletedShaderFallsBack)
{
    TempFolder folder;
    const std::string sPath = folder / "lit.vsh";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the shader is created from it. Binary mode keeps the CR LF line ends as written.
    std::ofstream(sPath, std::ios::binary) << "VertexType position normal texture 2\r\n"
                                              "Matrix 0 LocalToScreen\r\n"
                                              "Matrix 1 Project\r\n"
                                              "ShaderVersion VS 1.1\r\n"
                                              "ShaderAssemblyBegin\r\n"
                                              "  dcl_position v0\r\n"
                                              "  m4x4 oPos, v0, c0\r\n"
                                              "ShaderAssemblyEnd\r\n";
    const uint32_t uShader = Kx2KCreateVertexShader(m_uDevice, sPath.c_str());
    ASSERT_NE(0u, uShader);
    iL3DNode* p = MeshNode(-10);
    p->m_iViewCheck = 0;
    iL3DShaderBinding binding;
    binding.m_uShader = uShader;
    binding.m_pCallBack = &CountCallBack;
    p->m_pVertexShader = &binding;
    s_iCallBacks = 0;
    System()->ClearLog();
    Render();
    EXPECT_EQ(1, s_iCallBacks);
    EXPECT_EQ(1u, System()->CountCalls("SetVertexShader"));
    // One call for each Matrix line in the shader text: slot 0 starts at register c0 and slot 1 at
    // c4.
    EXPECT_EQ(2u, System()->CountCalls("SetVertexShaderConstantF")); // slot 2 has no matrix: nothing
    EXPECT_EQ(1u, System()->CountCalls("SetTransform"));             // only the projection
    // The projection is slot 1, so its row r goes to register 4 + r with rows and columns swapped.
    // For r = 2, c = 3 the value P[14] is expected in the last component of c6.
    const float* P = m_pCamera->GetProjectionMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(P[4 * c + r], Device()->VertexConstant(4 + r)[c]) << r << c;
    // c0-c3: the world-view-projection matrix, transposed: its translation column is row 3 of WVP.
    float wvp[16];
    // The same swap for slot 0: wvp[14] is row 3, column 2, and lands in component 3 of c2.
    // m_afWork is read after the pass, which is what makes it match the constants sent.
    KxMultiplyByProjection44(wvp, p->m_afWork, P);
    EXPECT_FLOAT_EQ(wvp[14], Device()->VertexConstant(2)[3]);

    // The binding keeps the handle of the deleted shader. The next pass has to find out that it no
    // longer resolves and send a world transform instead of constants.
    Kx2KDeleteVertexShader(m_uDevice, uShader);
    p->m_Bounds.m_iShowBox = 1;
    System()->ClearLog();
    Render();
    EXPECT_EQ(0u, System()->CountCalls("SetVertexShaderConstantF"));
    EXPECT_EQ(2u, Names("DrawIndexedPrimitive").size()); // fixed function, box included
    EXPECT_FLOAT_EQ(-10.0f, Device()->TransformValue(Pf::kTsWorld).m[3][2]);
    // binding is a local variable, while the node lives on until TearDown; the pointer is cleared
    // so that it doesn't outlive its target.
    p->m_pVertexShader = nullptr;
}

TEST_F(ScenePassTest, WithoutACameraThePassClearsAndDrawsTheBackdropsOnly)
{
    // This node is in plain view of the fixture's camera, so the missing draw comes only from
    // rendering with camera 0.
    MeshNode(-10);
    m_pViewport->SetFog(1, 0.0f, 0.0f, 1.0f, 1.0f, 100.0f, 0.5f, 1);
    System()->ClearLog();
    m_pViewport->Render(0, 1, 0);
    EXPECT_EQ(0u, System()->CountCalls("SetTransform"));
    EXPECT_EQ(0u, System()->CountCalls("BeginScene"));
    // The fog colour becomes the clear colour.
    bool bCleared = false;
    // Each Clear overwrites the flag, so the last one decides. Fog colour (0, 0, 1) becomes
    // 0xFF0000FF, opaque blue, and 0x1 follows from asking to clear the target but not the depth.
    for (const Pf::RecordedCall& c : System()->Calls())
        if (c.sName == "Clear")
            bCleared = c.sArgs.find("0x1 0xFF0000FF") != std::string::npos;
    EXPECT_TRUE(bCleared);
    EXPECT_EQ(1u, Device()->RenderStateValue(Pf::kRsFogEnable));
}

TEST_F(ScenePassTest, BackdropsAreCopiedIntoTheBackBufferAtTheirPositions)
{
    // A white 4 x 4 image as backdrop slot 2 at (6, 3); slot 0 names an image that does not exist.
    std::vector<uint8_t> white(4 * 4 * 3, 255);
    iL2DImage image;
    image.m_iPages = 1;
    image.m_pImages = new uint32_t[1]{Kx2KCreateImageSurface(Record(), white.data(), 4, 4, 0)};
    const uint32_t uImage = KxRegisterImage(&image);
    // An unknown image in an earlier slot must not stop the later slots from being copied.
    m_pViewport->SetBackdrop(0, uImage + 1, 0, 0, 0);
    m_pViewport->SetBackdrop(2, uImage, 6, 3, 0);
    // Clearing first makes every pixel outside the image read as zero.
    m_pViewport->Render(0, 1, 1);
    Pf::SurfaceDesc desc;
    Record()->pBackBuffer->GetDesc(desc);
    const std::vector<uint8_t> bytes = Pf::RecordingBytesOf(Record()->pBackBuffer);
    const size_t uPixel = static_cast<size_t>(Pf::FormatBytes(desc.format));
    // The row length is worked out from the whole buffer, since a row may be longer than its
    // visible pixels.
    const size_t uPitch = bytes.size() / desc.uHeight;
    // Looking at the first byte of a pixel is enough: it is 255 in the white image and 0 in the
    // cleared background.
    auto lit = [&](int x, int y) { return bytes[static_cast<size_t>(y) * uPitch + x * uPixel] != 0; };
    // Four pixels from (6, 3) cover x 6 to 9 and y 3 to 6. These two are opposite corners; the
    // three below lie one pixel outside the left, right and bottom edges.
    EXPECT_TRUE(lit(6, 3));
    EXPECT_TRUE(lit(9, 6));
    EXPECT_FALSE(lit(5, 3));
    EXPECT_FALSE(lit(10, 6));
    EXPECT_FALSE(lit(6, 7));
    // The image is a local variable, so its number has to be withdrawn before it is destroyed.
    KxUnregisterImage(&image);
}

TEST_F(ScenePassTest, TheShadowPassPutsBackViewportMaterialAndTarget)
{
    const uint32_t uTarget = Kx2KCreateRenderTargetTexture(m_uDevice, 64, 64);
    ASSERT_NE(0u, uTarget);
    // The shadow pass gets a material number and finds its target through that material's first
    // layer, so a second material is built around the render target texture.
    iL3DTextureLayer layer;
    layer.m_iTextureID = static_cast<int>(uTarget);
    iL3DMaterialTexture frame;
    frame.m_iLayerCount = 1;
    frame.m_apLayer[0] = &layer;
    iL3DMaterialTexture* apFrames[1] = {&frame};
    iL3DMaterial shadow;
    shadow.m_iTextureCount = 1;
    shadow.m_ppTexture = apFrames;
    shadow.m_iDeviceMaterialID = static_cast<int>(m_uDeviceMaterial);
    const int iShadow = KxRegisterMaterial(&shadow);

    iL3DNode* p = MeshNode(-10);
    // The second ID matches no node. It has to be passed over, which leaves one draw for a count
    // of two.
    const uint32_t aNodes[] = {KxGetNodeID(p), 0x09FFFFFFu};
    Render(); // the back buffer's viewport is current
    Pf::RenderMaterial before;
    // 0.25 serves as a marker: it differs from the 0.5 of the fixture's material, so reading it
    // back shows that the pass restored what was set before.
    before.diffuse.r = 0.25f;
    Device()->SetMaterial(before);
    Pf::RenderViewport viewport;
    Device()->GetViewport(viewport);
    System()->ClearLog();
    EXPECT_EQ(1, m_pViewport->RenderShadow(KxGetNodeID(m_pCamera), iShadow, aNodes, 2, 1));
    EXPECT_EQ(1u, Names("DrawIndexedPrimitive").size());
    Pf::RenderViewport after;
    Device()->GetViewport(after);
    EXPECT_TRUE(SameViewport(viewport, after));
    Pf::RenderMaterial now;
    Device()->GetMaterial(now);
    EXPECT_FLOAT_EQ(0.25f, now.diffuse.r);
    // GetRenderTarget adds a reference to the surface it returns, hence the Release below.
    Pf::RenderSurface* pTarget = nullptr;
    ASSERT_TRUE(Pf::RenderSucceeded(Device()->GetRenderTarget(0, &pTarget)));
    EXPECT_EQ(Pf::RecordingSerialOf(Record()->pBackBuffer), Pf::RecordingSerialOf(pTarget));
    pTarget->Release();
    // Beyond what it restores, the pass leaves fixed values: these three states at 0 and Gouraud
    // shading.
    for (uint32_t uState : {Pf::kRsZEnable, Pf::kRsAlphaBlendEnable, Pf::kRsClipping})
        EXPECT_EQ(0u, Device()->RenderStateValue(uState)) << uState;
    EXPECT_EQ(Pf::kShadeGouraud, Device()->RenderStateValue(Pf::kRsShadeMode));
    EXPECT_EQ(0, Kx2KFindTexture(uTarget)->pData->iAge);

    // A first layer without a texture: 0, and the device is not touched.
    layer.m_iTextureID = 0;
    System()->ClearLog();
    EXPECT_EQ(0, m_pViewport->RenderShadow(KxGetNodeID(m_pCamera), iShadow, aNodes, 2, 1));
    // No recorded call may begin with "Set", which rules out a pass that changes states and puts
    // them back before it gives up.
    EXPECT_TRUE(Names("Set").empty());
    // A stale camera and a null node array give 0 as well.
    layer.m_iTextureID = static_cast<int>(uTarget);
    EXPECT_EQ(0, m_pViewport->RenderShadow(0x09FFFFFFu, iShadow, aNodes, 2, 1));
    EXPECT_EQ(0, m_pViewport->RenderShadow(KxGetNodeID(m_pCamera), iShadow, nullptr, 2, 1));
    // Has to come before shadow, frame and layer go out of scope.
    KxUnregisterMaterial(&shadow);
}

TEST_F(ScenePassTest, RenderingIntoASpriteComesBackToTheBackBuffer)
{
    // The image store is opened before the slot is created and closed after the inner block, so
    // the sprites are destroyed while the store still exists.
    Kx2KInitImageStore();
    const int iSlot = Kx2KCreateRenderTargetImage(m_uDevice, 128, 128);
    ASSERT_GE(iSlot, 0);
    {
        iL2DSprite sprite(nullptr);
        sprite.m_iPages = 1;
        sprite.m_pImages = new int[1]{iSlot};
        iL3DNode* p = MeshNode(-10);
        p->m_iViewCheck = 0;
        Pf::RenderViewport viewport;
        // A first ordinary frame sets the viewport to compare with and lets objects made on a
        // node's first draw enter the live count taken next.
        Render();
        Device()->GetViewport(viewport);
        const int iLive = Device()->LiveObjects(Pf::kPoolDefault);
        System()->ClearLog();
        Kx2KRenderViewportToSprite(m_pViewport, &sprite, m_pCamera, m_pViewport->GetDeviceViewport(), 1, 1);
        // Exactly two changes of target: to the sprite's surface and back to the back buffer.
        ASSERT_EQ(2u, System()->CountCalls("SetRenderTarget"));
        EXPECT_EQ(1u, System()->CountCalls("DrawIndexedPrimitive"));
        // The sprite is cleared to transparent black, then with the viewport's own flags and colour.
        std::vector<std::string> clears;
        // The first word of the arguments is cut off as in DrawDepths, leaving flags and colour to
        // compare. The second clear has 0x3 because both clear flags are passed as 1.
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == "Clear")
                clears.push_back(c.sArgs.substr(c.sArgs.find(' ') + 1));
        EXPECT_EQ((std::vector<std::string>{"0 null 0x1 0x00000000 1 0", "0 null 0x3 0xFF000000 1 0"}),
                  clears);
        Pf::RenderSurface* pTarget = nullptr;
        ASSERT_TRUE(Pf::RenderSucceeded(Device()->GetRenderTarget(0, &pTarget)));
        EXPECT_EQ(Pf::RecordingSerialOf(Record()->pBackBuffer), Pf::RecordingSerialOf(pTarget));
        pTarget->Release();
        Pf::RenderViewport after;
        Device()->GetViewport(after);
        EXPECT_TRUE(SameViewport(viewport, after));
        // The depth surface's reference was given back.
        EXPECT_EQ(1u, System()->CountCalls("GetDepthStencilSurface"));
        // An equal count of live objects shows that the pass kept no device object of its own.
        EXPECT_EQ(iLive, Device()->LiveObjects(Pf::kPoolDefault));
        EXPECT_TRUE(System()->Errors().empty()) << System()->Errors().front();

        // A sprite whose page is no render target: the call ends with the back buffer still the target.
        iL2DSprite plain(nullptr);
        System()->ClearLog();
        Kx2KRenderViewportToSprite(m_pViewport, &plain, m_pCamera, m_pViewport->GetDeviceViewport(), 1, 1);
        EXPECT_EQ(0u, System()->CountCalls("BeginScene"));
        EXPECT_EQ(0u, System()->CountCalls("Clear"));
    }
    Kx2KEndImageStore(m_uDevice);
}

TEST_F(ScenePassTest, ScreenPositionsThroughTheCamera)
{
    // The value 7 is a sentinel: a refused point has to leave the output as it was.
    float out[3] = {7, 7, 7};
    // The camera looks down -Z, so a positive z lies behind it.
    const float aBehind[3] = {0, 0, 10};
    EXPECT_EQ(0, m_pViewport->GetScreenPosition(KxGetNodeID(m_pCamera), aBehind, out, 1, 1));
    EXPECT_EQ((std::vector<float>{7, 7, 7}), (std::vector<float>{out[0], out[1], out[2]}));

    const float aAhead[3] = {0, 0, -10};
    EXPECT_EQ(1, m_pViewport->GetScreenPosition(KxGetNodeID(m_pCamera), aAhead, out, 1, 1));
    EXPECT_NEAR(0.0f, out[0], 1e-6f); // the centre of the default range -1 .. 1
    EXPECT_NEAR(0.0f, out[1], 1e-6f);
    EXPECT_GT(out[2], 0.0f);
    EXPECT_LT(out[2], 1.0f);

    // With mode 2 the result is in pixels: (400, 300) is the middle of the 800 x 600 world made in
    // SetUp.
    EXPECT_EQ(1, m_pViewport->GetScreenPosition(KxGetNodeID(m_pCamera), aAhead, out, 2, 0));
    EXPECT_FLOAT_EQ(400.0f, out[0]);
    EXPECT_FLOAT_EQ(300.0f, out[1]);
    // Modes 1 and 2 are accepted above; 3 is refused even though the point is visible.
    EXPECT_EQ(0, m_pViewport->GetScreenPosition(KxGetNodeID(m_pCamera), aAhead, out, 3, 0));
    EXPECT_EQ(0, m_pViewport->GetScreenPosition(0x09FFFFFFu, aAhead, out, 1, 0));
    // Ten units ahead but a hundred to the side is outside the view volume, so being in front of
    // the camera is not enough.
    const float aAside[3] = {100, 0, -10};
    EXPECT_EQ(0, m_pViewport->GetScreenPosition(KxGetNodeID(m_pCamera), aAside, out, 1, 0));
}
