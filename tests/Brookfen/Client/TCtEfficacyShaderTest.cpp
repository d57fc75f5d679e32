/*
 * Checks how TCtEfficacyShader puts a second texture layer and a vertex shader on a model's node.
 * Load makes two shaders and the hidden nodes that hold them, Apply and ApplyEffectTexture change
 * a node's material and mesh, Update advances the moving values, and the shader callbacks write
 * them to vertex registers. The tests read results from the engine objects and the recording
 * device. GetEfficacyManager hands out one shared object until it is released, and the moving
 * values are static, so the fixture resets the values before a test and releases the object after
 * it.
 */
#include "Brookfen/Client/TCtEfficacyShader.h"

#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnMaterial.h"
#include "engine/world/LFnScene.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyShader.h"
#include "support/HandleFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A small vertex shader that does no more than transform the position. Both shader files get the
// same text, so tests tell the shaders apart by handle and callback, not by content.
const char* const kShader = "VertexType position normal\nMatrix 0 LocalToScreen\nShaderVersion VS 1.1\n"
                            "ShaderAssemblyBegin\ndcl_position v0\nm4x4 oPos, v0, c0\nShaderAssemblyEnd\n";

// A 2 by 2 picture of 24 bits, 12 bytes of pixels. Its colours don't matter, since layers are
// compared by texture name.
std::string Bmp()
{
    return qmtest::BmpFile(2, 2, 24, {}, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, 0, true);
}

class EfficacyShaderTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        // Scroll, phase and camera direction belong to the class, not to an object, so releasing
        // the manager is not relied on to clear them. Tests that expect start values depend on
        // this call.
        TCtEfficacyShader::ResetConstants();
        m_Folder.Write("Data/efficacy/qm_00.lvs", kShader);
        m_Folder.Write("Data/efficacy/qm_01.lvs", kShader);
        // Of the numbered effect textures just 3 and 5 are written, so a test that applies another
        // valid number needs its file added here.
        for (const char* p : {"skin", "glow", "eftex03", "eftex05"})
            m_Folder.Write(std::string("textures/") + p + ".bmp", Bmp());
        m_World.SetObjectID(m_uWorld);
        m_World.SetTexturePath((m_Folder / "textures").c_str());
        m_Scene.SetObjectID(m_World.GetDefaultScene());
    }
    void TearDown() override
    {
        // Releasing deletes the holder nodes, so it has to happen before the base fixture is taken
        // down.
        ReleaseEfficacyManager();
        HandleWorldFixture::TearDown();
    }
    // A triangle of position, normal, u v vertices with a material of the skin texture (a new one, or the
    // one given, as clones of one model share theirs).
    LFnNode Skin(int iMaterial = -1)
    {
        LFnNode node;
        node.SetObjectID(m_Scene.CreateNode(0));
        // A negative id asks for a new material, the default. Passing an existing id makes several
        // nodes share one material, as the clone test needs.
        if (iMaterial < 0)
            iMaterial = m_World.CreateMaterial("skin", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
        // Eight floats per vertex. The last two of each are the texture coordinates (0.25, 0.5),
        // (1, 0) and (0, 1), which a later test looks for in the mesh's extra set.
        const float v[] = {-1, -1, 0, 0, 0, 1, 0.25f, 0.5f, 1, -1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1};
        const int32_t tri[] = {iMaterial, 0, 0, 1, 2};
        node.IndexedTriangles(v, 3, 1, tri, 1, 0, 1, 0);
        return node;
    }
    // Lists the texture names of the node's material in layer order. A layer without a name is
    // given as "-", so it still counts and an unexpected extra layer can't go unnoticed.
    std::vector<std::string> Layers(LFnNode& node)
    {
        MATERIALid iMaterial = -1;
        node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
        node.GetMaterials(&iMaterial);
        LFnMaterial m;
        m.SetObjectID(static_cast<uint32_t>(iMaterial));
        std::vector<std::string> v;
        for (int i = 0; i < m.GetTextureLayerNumber(0); ++i)
            v.push_back(m.GetTextureLayerName(0, i) ? m.GetTextureLayerName(0, i) : "-");
        return v;
    }

    TempFolder m_Folder{true};
    LFnGameWorld m_World;
    LFnScene m_Scene;
};
} // namespace

TEST_F(EfficacyShaderTest, LoadMakesTheShadersAndTheirHiddenHolders)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    EXPECT_EQ(p, GetEfficacyManager());
    EXPECT_FALSE(p->Apply(Skin().GetObjectID(), "glow", 0, FALSE)); // not loaded yet
    p->Load(m_uWorld, 1, 0);
    ASSERT_TRUE(p->IsLoaded());
    EXPECT_TRUE(p->UsesVertexShaders());
    // Path 2 is the way with vertex shaders. The device test below shows the other two: 1 when
    // loaded without them and 0 when not loaded.
    EXPECT_EQ(2, p->GetPath());
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        iLSyShader* pShader = KxFindVertexShader(p->GetShader(i));
        ASSERT_NE(nullptr, pShader);
        EXPECT_NE(nullptr, pShader->m_pCallBack);
        iL3DNode* pHolder = KxFindNode(p->GetHolder(i));
        ASSERT_NE(nullptr, pHolder);
        EXPECT_EQ(pShader, pHolder->m_pVertexShader);
        EXPECT_EQ(0, pHolder->m_iVisible);
    }
    // The first shader's callback feeds its registers.
    KxFindVertexShader(p->GetShader(0))->m_pCallBack();
    // The callback was called directly instead of by drawing, so the register holds exactly what
    // it wrote. The pointer is checked before four floats are read through it.
    const float* pC22 = Device()->VertexConstant(22);
    ASSERT_NE(nullptr, pC22);
    EXPECT_EQ((std::vector<float>{0, 10, 25, 50}), std::vector<float>(pC22, pC22 + 4));
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), std::vector<float>(Device()->VertexConstant(20), Device()->VertexConstant(20) + 4));
    // The two shaders use the same registers for different values: register 22 is (0, 10, 25, 50)
    // for the first and (0, 0, 1, 1) for the second. That is why each needs its own callback.
    KxFindVertexShader(p->GetShader(1))->m_pCallBack();
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1}), std::vector<float>(Device()->VertexConstant(21), Device()->VertexConstant(21) + 4));
    // Read before the release, because p is no longer valid after it.
    const NODEid uHolder = p->GetHolder(0);
    ReleaseEfficacyManager();
    EXPECT_EQ(nullptr, KxFindNode(uHolder));
}

TEST_F(EfficacyShaderTest, ApplyAddsASecondLayerWithCopiedCoordinates)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Load(m_uWorld, 1, 0);
    LFnNode node = Skin();
    ASSERT_TRUE(p->Apply(node.GetObjectID(), "glow", 0, FALSE));
    EXPECT_EQ((std::vector<std::string>{"skin", "glow"}), Layers(node));
    iL3DNode* pNode = KxFindNode(node.GetObjectID());
    EXPECT_EQ(KxFindVertexShader(p->GetShader(0)), pNode->m_pVertexShader);
    const auto* pMesh = static_cast<const iL3DMesh*>(pNode->GetCurrentElement()->m_pData);
    EXPECT_EQ(1, pMesh->m_iExtraSetCount);
    // The extra set is a copy of the first one's three coordinate pairs, so the second texture
    // lies on the mesh just as the skin does.
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 1, 0, 0, 1}), pMesh->m_ExtraCoords);
    // A second layer is there now: only replaced when the caller says so.
    EXPECT_TRUE(p->Apply(node.GetObjectID(), "eftex03", 0, FALSE));
    EXPECT_EQ((std::vector<std::string>{"skin", "glow"}), Layers(node));
    // The last argument decides what happens to an existing second layer. With FALSE the call
    // above returned true yet kept "glow"; with TRUE the texture is replaced.
    EXPECT_TRUE(p->Apply(node.GetObjectID(), "eftex03", 0, TRUE));
    EXPECT_EQ((std::vector<std::string>{"skin", "eftex03"}), Layers(node));
    // Still one set after three calls, so replacing a texture must not copy the coordinates again.
    EXPECT_EQ(1, pMesh->m_iExtraSetCount);
}

// The number becomes a two-digit name, 3 giving "eftex03". The neighbours 0 and 11 are refused
// before the material is touched. Effect textures use the second shader, whereas the Apply calls
// with index 0 use the first.
TEST_F(EfficacyShaderTest, EffectTexturesAreNumberedOneToTen)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Load(m_uWorld, 1, 0);
    LFnNode node = Skin();
    EXPECT_FALSE(p->ApplyEffectTexture(node.GetObjectID(), 0));
    EXPECT_FALSE(p->ApplyEffectTexture(node.GetObjectID(), 11));
    EXPECT_EQ((std::vector<std::string>{"skin"}), Layers(node));
    ASSERT_TRUE(p->ApplyEffectTexture(node.GetObjectID(), 3));
    EXPECT_EQ((std::vector<std::string>{"skin", "eftex03"}), Layers(node));
    EXPECT_EQ(KxFindVertexShader(p->GetShader(1)), KxFindNode(node.GetObjectID())->m_pVertexShader);
}

// Unlike Apply with FALSE, ApplyEffectTexture replaces an existing second layer without being
// asked.
TEST_F(EfficacyShaderTest, AnotherEffectTextureReplacesTheSecondLayer)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Load(m_uWorld, 1, 0);
    LFnNode node = Skin();
    ASSERT_TRUE(p->ApplyEffectTexture(node.GetObjectID(), 3));
    ASSERT_TRUE(p->ApplyEffectTexture(node.GetObjectID(), 5));
    EXPECT_EQ((std::vector<std::string>{"skin", "eftex05"}), Layers(node));
}

TEST_F(EfficacyShaderTest, ClonesSharingOneMaterialLeaveItWithTwoLayers)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Load(m_uWorld, 1, 0);
    LFnNode first = Skin();
    MATERIALid iShared = -1;
    first.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
    first.GetMaterials(&iShared);
    ASSERT_GE(iShared, 0);
    // Twenty monsters of one type: their skins share the type's material.
    std::vector<LFnNode> clones = {first};
    // The list starts with the node that made the material, so 19 more are built around the same
    // id.
    while (clones.size() < 20)
        clones.push_back(Skin(iShared));
    // The first call adds the layer; the other 19 find it there through the shared material. If
    // each call added one, the material would end with 21 layers instead of 2.
    for (LFnNode& clone : clones)
        ASSERT_TRUE(p->ApplyEffectTexture(clone.GetObjectID(), 3));
    for (LFnNode& clone : clones)
        EXPECT_EQ((std::vector<std::string>{"skin", "eftex03"}), Layers(clone));
    // Another number on one clone replaces the shared second texture, without a third layer.
    ASSERT_TRUE(p->ApplyEffectTexture(clones[1].GetObjectID(), 5));
    // Checked on a clone that was not changed itself: a texture set on one clone shows on all that
    // share the material.
    EXPECT_EQ((std::vector<std::string>{"skin", "eftex05"}), Layers(clones[2]));
}

// With the second argument 0, Load still reports itself as loaded but makes no shaders or holders.
// IsLoaded alone therefore doesn't mean that Apply will do anything.
TEST_F(EfficacyShaderTest, ModelEffectsOffLoadsWithoutShadersAndAppliesNothing)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Load(m_uWorld, 0, 0);
    EXPECT_TRUE(p->IsLoaded());
    EXPECT_EQ(0u, p->GetShader(0));
    EXPECT_EQ(0u, p->GetHolder(0));
    EXPECT_FALSE(p->Apply(Skin().GetObjectID(), "glow", 0, FALSE));
    EXPECT_FALSE(p->ApplyEffectTexture(Skin().GetObjectID(), 3));
}

TEST_F(EfficacyShaderTest, UpdateMovesTheOffsetsAndPhasesAndFollowsTheActiveCamera)
{
    TCtEfficacyShader* p = GetEfficacyManager();
    p->Update(); // not loaded: nothing moves
    float phase[2] = {}, scroll[2] = {}, camera[4] = {};
    TCtEfficacyShader::GetPhase(phase);
    EXPECT_EQ(0.0f, phase[0]);
    p->Load(m_uWorld, 1, 0);
    // The camera classes find their world by slot number, so the fixture's world is put into slot
    // 0 first.
    G3DUniverse::GetUniverse(0).Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
    {
        MSnUniverse universe(0);
        MSnCamera game(0);
        game.Create();
        game.SetActive(0);
        game.Yaw(90.0f);
        game.RPPTransform();
        float facing[3] = {};
        game.MxCameraNode()->QueryFaceDir(facing);
        // Makes sure the camera has really turned. Otherwise the comparison below could pass on
        // the start direction without Update ever reading the camera.
        ASSERT_GT(std::abs(facing[0]) + std::abs(facing[1]), 0.9f); // turned away from the start direction
        for (int i = 0; i < 25; ++i)
            p->Update();
        TCtEfficacyShader::GetPhase(phase);
        TCtEfficacyShader::GetScroll(scroll);
        TCtEfficacyShader::GetCameraDirection(camera);
        EXPECT_NEAR(0.0f, phase[0], 1e-4f); // 25 steps of 0.04 reach 1, which starts again at 0
        // 25 updates reach 0.0375, or 0.0015 per update, and this value has not wrapped yet.
        EXPECT_NEAR(0.0375f, scroll[1], 1e-5f);
        const std::vector<float> want = {facing[0], facing[1], facing[2], 1};
        EXPECT_EQ(want, (std::vector<float>{camera[0], camera[1], camera[2], camera[3]}));

        // A render layer drawing the default scene with a camera of its own leaves the game camera's.
        LFnNode other;
        other.SetObjectID(m_Scene.CreateCamera(0));
        other.Rotate(X_AXIS, 90, REPLACE);
        LFnViewport viewport;
        viewport.SetObjectID(m_World.GetDefaultViewport());
        // Drawing makes another camera the last one used. The next Update must still take the
        // direction from the active game camera, so the expected values stay the same.
        viewport.Render(other.GetObjectID(), 1, 1);
        p->Update();
        TCtEfficacyShader::GetCameraDirection(camera);
        EXPECT_EQ(want, (std::vector<float>{camera[0], camera[1], camera[2], camera[3]}));
        // The camera dies at the end of this block, before the universe does, so the universe has
        // to let go of it first.
        universe.SetActiveCamera(nullptr, 0);
    }
    // Slot 0 is global and outlives the test. Its scenes, viewports and world are cleared so that
    // later tests don't find handles from this one.
    G3DGameWorld& u = G3DUniverse::GetUniverse(0);
    for (int j = 0; j < G3DGameWorld::kScenes; ++j)
        u.GetScene(j).Reset();
    for (int j = 0; j < G3DGameWorld::kViewports; ++j)
        u.GetViewport(j).Reset();
    u.Reset();
}

TEST_F(EfficacyShaderTest, TheDeviceDecidesWhetherAndHowItLoads)
{
    // A device with one texture at a time or without hardware transform prevents loading. Missing
    // vertex shaders don't: loading then succeeds by path 1.
    const struct
    {
        const char* pName;
        uint32_t uTextures, uVertexShader;
        bool bHardwareTransform;
        bool bLoaded;
        int iPath;
    } cases[] = {
        {"one texture at a time", 1, Pf::VertexShaderVersion(1, 1), true, false, 0},
        {"software vertex processing", 8, Pf::VertexShaderVersion(1, 1), false, false, 0},
        {"no vertex shaders", 8, 0, true, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // A reference into the fake machine, so the writes below change the device that the next
        // world sees. Each case sets all three values, and the flag is cleared as well as set, so
        // nothing carries over from the case before.
        Pf::RenderCaps& caps = Machine().adapters[0].hal.caps;
        caps.uMaxSimultaneousTextures = c.uTextures;
        caps.uVertexShaderVersion = c.uVertexShader;
        if (c.bHardwareTransform)
            caps.uDevCaps |= Pf::kDevCapsHwTransformAndLight;
        else
            caps.uDevCaps &= ~Pf::kDevCapsHwTransformAndLight;
        // The world has to be made after the capabilities are changed, since Load judges the
        // device of the world it is given.
        const uint32_t uWorld = NewWorld();
        ASSERT_NE(0u, uWorld);
        TCtEfficacyShader shader;
        shader.Load(uWorld, 1, 0);
        EXPECT_EQ(c.bLoaded, shader.IsLoaded() != 0);
        EXPECT_EQ(c.iPath, shader.GetPath());
        EXPECT_EQ(c.iPath, shader.GetMode());
        EXPECT_EQ(0u, shader.GetShader(0));
        // Without shaders Apply still works in the third case, so success follows loading and not
        // the presence of a shader.
        EXPECT_EQ(c.bLoaded, shader.Apply(Skin().GetObjectID(), "glow", 0, FALSE));
    }
}

namespace
{
// The registers of the vertex constants set since the last log clear, in order.
std::vector<int> VertexRegisters(const Pf::RecordingSystem& system)
{
    std::vector<int> v;
    for (const auto& call : system.Calls())
    {
        if (call.sName != "SetVertexShaderConstantF")
            continue;
        // The register number follows " c" in the logged arguments, and stoi stops at the first
        // character that isn't a digit. Calls without that mark are skipped, and the order of the
        // log is kept.
        const size_t at = call.sArgs.find(" c");
        if (at != std::string::npos)
            v.push_back(std::stoi(call.sArgs.substr(at + 2)));
    }
    return v;
}
} // namespace

TEST_F(EfficacyShaderTest, CallbacksSetTheirRegistersInOrderWithStartValues)
{
    GetEfficacyManager()->Load(m_uWorld, 1, 0);
    ASSERT_TRUE(GetEfficacyManager()->IsLoaded());
    auto vec = [this](int r) { return std::vector<float>(Device()->VertexConstant(r), Device()->VertexConstant(r) + 4); };
    // Clears the calls made while loading, so the list holds just those of the callback. The
    // comparison fixes their order as well as their number.
    System()->ClearLog();
    SetEfficacyShaderConstants0();
    EXPECT_EQ((std::vector<int>{20, 21, 22, 23, 24, 25, 31, 32, 33, 40}), VertexRegisters(*System()));
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), vec(20));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), vec(33));
    EXPECT_EQ((std::vector<float>{0.5f, 0, 0, 0}), vec(40));
    System()->ClearLog();
    SetEfficacyShaderConstants1();
    EXPECT_EQ((std::vector<int>{21, 22, 23, 24, 25, 41}), VertexRegisters(*System()));
    // The first callback left other values in this register, so this also shows that the second
    // one overwrites it.
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), vec(22));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), vec(41));
}

// A second release with no object left must do nothing. The next GetEfficacyManager then makes a
// new object that has to be loaded again before use.
TEST_F(EfficacyShaderTest, ReleaseTwiceThenAFreshUnloadedObject)
{
    GetEfficacyManager()->Load(m_uWorld, 1, 0);
    ASSERT_TRUE(GetEfficacyManager()->IsLoaded());
    ReleaseEfficacyManager();
    ReleaseEfficacyManager();
    TCtEfficacyShader* p = GetEfficacyManager();
    ASSERT_NE(nullptr, p);
    EXPECT_FALSE(p->IsLoaded());
    EXPECT_EQ(0, p->GetPath());
}
