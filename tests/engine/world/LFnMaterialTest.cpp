/*
 * Drives the material, shader and node handles and checks what they leave in the engine's objects
 * and on the recording device. SetUp writes three small pictures and a pixel shader to a temporary
 * folder and makes it the world's texture and shader folder, so that tests load by bare name.
 * Tests about drawing build a triangle with Mesh, render it with Draw and then look at the bound
 * texture, the logged calls or the callback counter. The others compare a handle's answer with the
 * fields of the object found under the same id, and some set those fields directly to start from a
 * chosen state.
 */
#include "engine/world/LFnMaterial.h"

#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KTexture.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnScene.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyShader.h"
#include "support/HandleFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A 2 x 2 24-bit BMP whose first pixel carries the given blue value.
std::string Bmp(uint8_t uMark)
{
    return qmtest::BmpFile(2, 2, 24, {}, {uMark, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, 0, true);
}

const char* const kPixelShader = "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n";

const float kGrey[3] = {0.5f, 0.5f, 0.5f};

// A shader callback is a plain function without arguments, so it cannot reach the fixture and
// counts in a file-level variable. That outlives a test, which is why SetUp sets it back to 0.
int s_iCalls = 0;
void CountCall()
{
    ++s_iCalls;
}

class MaterialHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        m_World.SetObjectID(m_uWorld);
        m_World.SetTexturePath(m_Temp.Path().c_str());
        m_World.SetShaderPath(m_Temp.Path().c_str());
        // Writes page00, page01 and page02 with the marks 0, 10 and 20, so no two pages hold the
        // same picture.
        for (int i = 0; i < 3; ++i)
            m_Temp.Write("page0" + std::to_string(i) + ".bmp", Bmp(static_cast<uint8_t>(10 * i)));
        m_Temp.Write("tint.psh", kPixelShader);
        m_Scene.SetObjectID(m_World.GetDefaultScene());
        s_iCalls = 0;
    }
    // Wraps an id in a handle without checking it. The cast turns a failed create's -1 into
    // 0xFFFFFFFF, the id a default handle carries, so such a handle names no material.
    LFnMaterial Material(int iMaterial)
    {
        LFnMaterial m;
        m.SetObjectID(static_cast<uint32_t>(iMaterial));
        return m;
    }
    // The stem "page" and the count 3 load page00 to page02 as three textures of one layer each.
    // The colour groups are null, and the material's id is returned.
    int Pages() { return m_World.CreateMaterial("page", 3, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0); }
    // A triangle in front of the default camera, drawn with the material.
    LFnNode Mesh(int iMaterial)
    {
        LFnNode node;
        node.SetObjectID(m_Scene.CreateNode(0));
        // Three vertices of eight floats: position, normal and texture coordinates. The first is
        // at -1, -1, 0 with the normal 0, 0, 1 and the coordinates 0, 0.
        const float v[] = {-1, -1, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1};
        // The first entry is the material's id, which ties the triangle to it; the last three are
        // the indices of its vertices.
        const int32_t tri[] = {iMaterial, 0, 0, 1, 2};
        node.IndexedTriangles(v, 3, 1, tri, 1, 0, 1, NORMAL);
        node.Translate(0, 0, -10, REPLACE);
        node.SetViewCheck(0);
        return node;
    }
    void Draw()
    {
        // The camera is made on the first draw and kept, so repeated draws in a test share one
        // view and add no further cameras to the scene.
        if (!m_uCamera)
            m_uCamera = m_Scene.CreateCamera(0);
        LFnViewport viewport;
        viewport.SetObjectID(m_World.GetDefaultViewport());
        viewport.Render(m_uCamera, 1, 1);
    }
    std::vector<std::string> Args(const char* pName) const
    {
        // Collects the argument texts of the logged calls with this name, in log order. The log
        // runs on from the last ClearLog, so a test that wants one draw's calls clears it first.
        std::vector<std::string> out;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == pName)
                out.push_back(c.sArgs);
        return out;
    }

    TempFolder m_Temp;
    LFnGameWorld m_World;
    LFnScene m_Scene;
    uint32_t m_uCamera = 0;
};
} // namespace

TEST_F(MaterialHandleTest, NextTexturePagesOnceOrInALoop)
{
    const int iMaterial = Pages();
    iL3DMaterial* p = KxFindMaterial(iMaterial);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(3, p->m_iTextureCount);
    // One row is a start page, a step count and a mode, then the expected answer and end page.
    // ONCE stops at the last page and answers 0 if it could not go the whole way: 0 + 5 ends on 2
    // with 0, while 0 + 2 ends on 2 with 1.
    struct Case
    {
        int iFrom, iSteps;
        uint32_t uMode;
        int iResult, iTo;
    };
    // LOOP is not a plain remainder: with three pages the sums 3 and 4 both land on page 0, and 5
    // lands on page 1. Zero steps go back to page 0 whatever the mode, even the unknown mode 3.
    // With steps to take, the modes 3 and 0 move nothing and answer 0.
    const Case cases[] = {
        {1, 1, ONCE, 1, 2}, {2, 1, ONCE, 0, 2}, {0, 5, ONCE, 0, 2}, {0, 2, ONCE, 1, 2},
        {2, 1, LOOP, 1, 0}, {2, 2, LOOP, 1, 0}, {0, 4, LOOP, 1, 0}, {0, 5, LOOP, 1, 1},
        {1, 1, LOOP, 1, 2}, {2, 0, ONCE, 1, 0}, {2, 0, LOOP, 1, 0}, {1, 0, 3, 1, 0},
        {1, 1, 3, 0, 1},    {1, 1, 0, 0, 1},
    };
    LFnMaterial m = Material(iMaterial);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iFrom) + " + " + std::to_string(c.iSteps) + " mode " +
                     std::to_string(c.uMode));
        // The start page is written straight into the material, so a row does not depend on where
        // the row before it ended.
        p->m_iCurrentTexture = c.iFrom;
        EXPECT_EQ(c.iResult, m.NextTexture(c.iSteps, c.uMode));
        EXPECT_EQ(c.iTo, p->m_iCurrentTexture);
    }
    // Without a current texture nothing moves, not even a reset.
    p->m_iCurrentTexture = -1;
    EXPECT_EQ(0, m.NextTexture(0, LOOP));
    EXPECT_EQ(-1, p->m_iCurrentTexture);
    // This material has no texture to page through, and the default handle below names no
    // material; both answer 0.
    const int iBare = m_World.CreateMaterial(nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(0, Material(iBare).NextTexture(1, ONCE));
    EXPECT_EQ(0, LFnMaterial().NextTexture(0, ONCE));
}

TEST_F(MaterialHandleTest, TheCurrentPageAndTheColoursReachTheNodesDraw)
{
    const int iMaterial = Pages();
    LFnMaterial m = Material(iMaterial);
    const float diffuse[3] = {0.25f, 0.5f, 0.75f};
    ASSERT_EQ(1, m.SetBasicData(nullptr, diffuse, nullptr, nullptr, nullptr));
    // The returned handle is dropped, yet the triangle is still drawn below: the node lives in the
    // scene, not in the handle.
    Mesh(iMaterial);
    const iL3DMaterial* p = KxFindMaterial(iMaterial);
    auto video = [&](int iTexture)
    {
        const auto uID = static_cast<uint32_t>(p->m_ppTexture[iTexture]->m_apLayer[0]->m_iTextureID);
        return Kx2KFindTexture(uID)->pData->pVideo;
    };
    // The last 0 covers the wrap: after page 2 the step at the end of the loop goes back to page
    // 0, and the next draw must bind that texture again.
    for (int iPage : {0, 1, 2, 0})
    {
        SCOPED_TRACE(iPage);
        // Without this, the colours looked for below could have been found in an earlier draw's
        // SetMaterial call.
        System()->ClearLog();
        Draw();
        ASSERT_GT(Device()->DrawCount(), 0);
        EXPECT_EQ(video(iPage), Device()->BoundTexture(0));
        bool bColours = false;
        // The diffuse colour reaches the device with 1 as its fourth component. One matching call
        // is enough, so other materials set in the same draw do not matter.
        for (const std::string& s : Args("SetMaterial"))
            bColours |= s.find("d(0.25 0.5 0.75 1)") != std::string::npos;
        EXPECT_TRUE(bColours);
        m.NextTexture(1, LOOP);
    }
}

TEST_F(MaterialHandleTest, BasicDataCopiesOnlyTheGroupsGiven)
{
    const float ambient[3] = {0.1f, 0.2f, 0.3f}, specular[3] = {0.4f, 0.5f, 0.6f}, emissive[3] = {0.7f, 0.8f, 0.9f};
    const float diffuse[3] = {1.0f, 0.5f, 0.0f};
    const int iMaterial =
        m_World.CreateMaterial(nullptr, 0, ambient, diffuse, specular, 12.0f, emissive, 0, 0, 0, 0);
    LFnMaterial m = Material(iMaterial);
    // A null group means "leave as it is": the diffuse colour goes from 1, 0.5, 0 to 0, 0.25, 1,
    // and the other ten of the thirteen numbers compared below stay as created.
    const float newDiffuse[3] = {0.0f, 0.25f, 1.0f};
    EXPECT_EQ(1, m.SetBasicData(nullptr, newDiffuse, nullptr, nullptr, nullptr));
    float a[3] = {}, d[3] = {}, s[3] = {}, e[3] = {}, power = 0;
    m.GetBasicData(a, d, s, &power, e);
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.25f, 1.0f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 12.0f}),
              (std::vector<float>{a[0], a[1], a[2], d[0], d[1], d[2], s[0], s[1], s[2], e[0], e[1], e[2], power}));
    // Every group went to the device material, which the draw hands to the card.
    const Kx2KMaterial* pDevice =
        Kx2KMaterials().Find(static_cast<uint32_t>(KxFindMaterial(iMaterial)->m_iDeviceMaterialID));
    ASSERT_NE(nullptr, pDevice);
    EXPECT_EQ(0.25f, pDevice->material.diffuse.g);
    EXPECT_EQ(0.2f, pDevice->material.ambient.g);
    EXPECT_EQ(12.0f, pDevice->material.fPower);
    // The power is passed by pointer too, so that null can mean "not given" as it does for the
    // colours. pDevice was found before this call and shows the new value after it, so the device
    // material is changed in place and not replaced.
    const float shininess = 3.0f;
    m.SetBasicData(nullptr, nullptr, nullptr, &shininess, nullptr);
    m.GetBasicData(nullptr, nullptr, nullptr, &power, nullptr);
    EXPECT_EQ(3.0f, power);
    EXPECT_EQ(3.0f, pDevice->material.fPower);
    EXPECT_EQ(0, LFnMaterial().SetBasicData(nullptr, newDiffuse, nullptr, nullptr, nullptr));
}

TEST_F(MaterialHandleTest, TextureAndLayerQueriesStayInsideTheirCounts)
{
    const int iMaterial = Pages();
    // Adds a second layer to each of the three textures, page for page, which is why texture 1 has
    // "page01" in its layer 1 as well.
    ASSERT_EQ(1, m_World.AddTextureLayer(iMaterial, "page", 3, LIGHTMAP, 0, 0, 0, 0));
    LFnMaterial m = Material(iMaterial);
    EXPECT_EQ(3, m.GetTextureNumber());
    EXPECT_EQ(2, m.GetTextureLayerNumber(0));
    // Valid textures are 0 to 2. The count itself and -1 both give 0 layers, and the name query
    // gives null for the same kinds of index.
    EXPECT_EQ(0, m.GetTextureLayerNumber(3));
    EXPECT_EQ(0, m.GetTextureLayerNumber(-1));
    EXPECT_STREQ("page02", m.GetTextureLayerName(2, 0));
    EXPECT_STREQ("page01", m.GetTextureLayerName(1, 1));
    EXPECT_EQ(2, m.GetTextureLayerNumber(2));
    EXPECT_EQ(nullptr, m.GetTextureLayerName(0, 2)); // the layer count itself
    EXPECT_EQ(nullptr, m.GetTextureLayerName(3, 0));
    EXPECT_EQ(nullptr, m.GetTextureLayerName(0, -1));
    EXPECT_EQ(0, m.IsAlpha());
    // The 1 after the emissive colour is the flag that IsAlpha reports; Pages passes 0 there.
    const int iGlass = m_World.CreateMaterial("page00", 0, nullptr, nullptr, nullptr, 0, nullptr, 1, 0, 0, 0);
    EXPECT_EQ(1, Material(iGlass).IsAlpha());
    // Recolouring keeps the device's answer in the layer.
    const uint8_t from[3] = {0, 0, 0}, to[3] = {9, 9, 9};
    const int iResult = m.ReplaceTextureColor(0, 0, from, to);
    EXPECT_EQ(iResult, KxFindMaterial(iMaterial)->m_ppTexture[0]->m_apLayer[0]->m_iRecolorResult);
    // Layer 2 and texture 5 lie past the counts of two and three, so nothing is recoloured and the
    // answer is 0.
    EXPECT_EQ(0, m.ReplaceTextureColor(0, 2, from, to));
    EXPECT_EQ(0, m.ReplaceTextureColor(5, 0, from, to));
}

TEST_F(MaterialHandleTest, CloneSharesTheTexturesCopyHasItsOwn)
{
    const int iMaterial = Pages();
    LFnMaterial m = Material(iMaterial);
    const iL3DMaterial* p = KxFindMaterial(iMaterial);
    const int iClone = m.Clone();
    const int iCopy = m.Copy();
    ASSERT_GE(iClone, 0);
    ASSERT_GE(iCopy, 0);
    const iL3DMaterial* pClone = KxFindMaterial(iClone);
    const iL3DMaterial* pCopy = KxFindMaterial(iCopy);
    // A clone points at the same texture objects. The count is 1 while two materials hold the
    // texture, so it counts the holders beyond the first. The copy made above adds nothing to it,
    // having textures of its own.
    EXPECT_EQ(p->m_ppTexture[1], pClone->m_ppTexture[1]);
    EXPECT_EQ(1, p->m_ppTexture[1]->m_iRefCount);
    EXPECT_NE(p->m_ppTexture[1], pCopy->m_ppTexture[1]);
    EXPECT_EQ(3, pCopy->m_iTextureCount);
    // Textures are shared between the two, the device material is not.
    EXPECT_NE(p->m_iDeviceMaterialID, pClone->m_iDeviceMaterialID);
    EXPECT_EQ(m_World.GetObjectID(), KxGetGameWorldID(pCopy->m_pOwner));
    // A material nobody owns cannot be cloned or copied, nor drawn on.
    iL3DMaterial orphan;
    const int iOrphan = KxRegisterMaterial(&orphan);
    EXPECT_EQ(-1, Material(iOrphan).Clone());
    EXPECT_EQ(-1, Material(iOrphan).Copy());
    // Without an owner the locks answer -1, which differs from the 0 that an owned material
    // without textures gives.
    EXPECT_EQ(-1, Material(iOrphan).LockFirstTexture());
    EXPECT_EQ(-1, Material(iOrphan).UnlockFirstTexture());
    EXPECT_EQ(0, Material(iOrphan).GetTextureNumber());
    // The orphan lives on the stack, so it must leave the table before it goes out of scope, or
    // its id would lead to a dead object.
    KxUnregisterMaterial(&orphan);
}

TEST_F(MaterialHandleTest, ADefaultHandleNamesNoMaterialWhileIdZeroIsTheFirst)
{
    LFnMaterial none;
    // Since 0 is a valid material id, an unset handle needs another value to name nothing and
    // takes all bits set.
    EXPECT_EQ(0xFFFFFFFFu, none.GetObjectID());
    EXPECT_EQ(0, none.GetTextureNumber());
    EXPECT_EQ(-1, none.Clone());
    EXPECT_EQ(-1, none.LockFirstTexture());
    // Id 0 must still be free, for the next line relies on the first material created getting it.
    ASSERT_EQ(nullptr, KxFindMaterial(0));
    ASSERT_EQ(0, Pages());
    EXPECT_EQ(3, Material(0).GetTextureNumber());
}

TEST_F(MaterialHandleTest, ScriptsDrawOnTheFirstTextureOfAWritableMaterial)
{
    const int iMaterial = m_World.CreateWritableMaterial("canvas", 4, 4, kGrey, kGrey, kGrey, 0, kGrey);
    ASSERT_GE(iMaterial, 0);
    LFnMaterial m = Material(iMaterial);
    ASSERT_EQ(1, m.GetTextureNumber());
    const auto uTexture = static_cast<uint32_t>(KxFindMaterial(iMaterial)->m_ppTexture[0]->m_apLayer[0]->m_iTextureID);
    Pf::RenderTexture* pSystem = Kx2KFindTexture(uTexture)->pData->pSystem;
    // Copies the bytes of the top level out of the texture's system copy. GetSurfaceLevel hands
    // out a reference, so the level is released once the bytes are taken.
    auto level0 = [&]
    {
        Pf::RenderSurface* pLevel = nullptr;
        pSystem->GetSurfaceLevel(0, &pLevel);
        std::vector<uint8_t> bytes = Pf::RecordingBytesOf(pLevel);
        if (pLevel)
            pLevel->Release();
        return bytes;
    };
    ASSERT_EQ(1, m.LockFirstTexture());
    EXPECT_EQ(0, m.LockFirstTexture()); // one lock at a time
    const std::vector<uint8_t> before = level0();
    // Were the bytes empty, the comparisons below would say nothing about drawing.
    ASSERT_FALSE(before.empty());
    // The answer is 0 inside and outside the 4 x 4 texture alike, so it cannot show that a pixel
    // was set. The bytes are compared for that.
    EXPECT_EQ(0, m.DrawPixelOnFirstTexture(1, 1, 255, 255, 255, 255));
    EXPECT_EQ(0, m.DrawPixelOnFirstTexture(9, 9, 255, 255, 255, 255)); // outside: nothing
    const std::vector<uint8_t> after = level0();
    EXPECT_NE(before, after);
    // Four bytes for each of the 4 x 4 pixels: 64 in all.
    const std::vector<uint8_t> image(4 * 4 * 4, 0x80);
    m.DrawOnFirstTexture(image.data());
    EXPECT_NE(after, level0());
    EXPECT_EQ(1, m.UnlockFirstTexture());
    EXPECT_EQ(0, m.UnlockFirstTexture());
    // A material without textures has nothing to lock.
    const int iBare = m_World.CreateMaterial(nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(0, Material(iBare).LockFirstTexture());
    EXPECT_EQ(0, Material(iBare).DrawOnFirstTexture(image.data()));
}

TEST_F(MaterialHandleTest, ShaderCallbacksRunWhenAWearingNodeIsDrawn)
{
    const uint32_t uShader = m_World.CreatePixelShader("tint");
    ASSERT_NE(0u, uShader);
    LFnPixelShader shader;
    shader.SetObjectID(uShader);
    shader.BindCallBack(&CountCall);
    EXPECT_EQ(&CountCall, KxFindPixelShader(uShader)->m_pCallBack);
    LFnVertexShader wrongType;
    // Keeps the low 24 bits of the pixel shader's id and changes the type byte. If the lookup
    // ignored the type, binding null through this handle would clear the pixel shader's callback.
    wrongType.SetObjectID((uShader & 0xFFFFFFu) | 0x12000000u);
    wrongType.BindCallBack(nullptr); // no vertex shader there: nothing
    EXPECT_EQ(&CountCall, KxFindPixelShader(uShader)->m_pCallBack);

    LFnNode node = Mesh(Pages());
    node.ApplyPixelShader(uShader);
    Draw();
    EXPECT_EQ(1, s_iCalls);
    // A null callback unbinds the old one; the shader is still worn and drawn with, but the count
    // stays at 1.
    shader.BindCallBack(nullptr);
    Draw();
    EXPECT_EQ(1, s_iCalls);
    // Its only wearer takes it off: the world deletes it.
    node.TakeOffPixelShader();
    EXPECT_EQ(nullptr, KxFindPixelShader(uShader));
}

TEST_F(MaterialHandleTest, NodesWearOneShaderOfEachKindAndAnUnknownIdOnlyReleases)
{
    const uint32_t uFirst = m_World.CreatePixelShader("tint");
    // Loading the same file again makes a second shader, so the first can go while this one is
    // still worn.
    const uint32_t uSecond = m_World.CreatePixelShader("tint");
    ASSERT_NE(0u, uSecond);
    LFnNode node = Mesh(Pages());
    LFnNode other = Mesh(Pages());
    // The first shader gets two wearers. When node changes to the second shader one is left and
    // the first lives on; when other takes it off as well, it is deleted.
    node.ApplyPixelShader(uFirst);
    other.ApplyPixelShader(uFirst);
    node.ApplyVertexShader(uFirst); // a pixel shader's id names no vertex shader
    EXPECT_EQ(nullptr, KxFindNode(node.GetObjectID())->m_pVertexShader);
    node.ApplyPixelShader(uSecond);
    EXPECT_EQ(KxFindPixelShader(uSecond), KxFindNode(node.GetObjectID())->m_pPixelShader);
    EXPECT_NE(nullptr, KxFindPixelShader(uFirst)); // still worn by the other node
    // Id 0 names no shader, so the node gives up the one it wears and takes no new one.
    other.ApplyPixelShader(0);
    EXPECT_EQ(nullptr, KxFindPixelShader(uFirst));
    EXPECT_EQ(nullptr, KxFindNode(other.GetObjectID())->m_pPixelShader);
    // Deleting through the world also clears the pointer of a node that still wears the shader, so
    // that no node is left pointing at a deleted object.
    m_World.DeletePixelShader(uSecond);
    EXPECT_EQ(nullptr, KxFindNode(node.GetObjectID())->m_pPixelShader);
    EXPECT_EQ(0u, m_World.CreateVertexShader("missing"));
}

TEST_F(MaterialHandleTest, ASecondLayerGetsItsOwnTextureCoordinates)
{
    LFnNode node = Mesh(Pages());
    const float uv[6] = {0, 0, 1, 0, 0, 1};
    // One extra set with two numbers for each vertex, so the mesh's three vertices take the six
    // floats of uv.
    const int32_t sizes[1] = {2};
    node.AppendExtraTextureCoordinates(uv, sizes, 1);
    iL3DElement* e = KxFindNode(node.GetObjectID())->GetCurrentElement();
    // The kind is checked first because the static_cast below does no checking of its own.
    ASSERT_EQ(INDEXED_TRIANGLE, e->m_iKind);
    const auto* pMesh = static_cast<const iL3DMesh*>(e->m_pData);
    EXPECT_EQ(1, pMesh->m_iExtraSetCount);
    EXPECT_EQ(2, pMesh->m_aiExtraSetSize[0]);
    EXPECT_EQ(std::vector<float>(uv, uv + 6), pMesh->m_ExtraCoords);
    // A node without a current mesh and a stale id take nothing.
    LFnNode empty;
    empty.SetObjectID(m_Scene.CreateNode(0));
    empty.AppendExtraTextureCoordinates(uv, sizes, 1);
    EXPECT_EQ(nullptr, KxFindNode(empty.GetObjectID())->GetCurrentElement());
    LFnNode().AppendExtraTextureCoordinates(uv, sizes, 1);
}
