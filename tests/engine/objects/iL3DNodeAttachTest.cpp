/*
 * Checks what can be attached to a node: vertex shaders, pixel shaders and local force fields. The
 * fixture builds a game world whose shader path is a temporary folder, then writes small shader
 * sources there for the world to load by name. Shaders are registered under ids and count the
 * nodes wearing them, so taking off the last reference deletes the shader, and deleting the shader
 * takes it off its nodes. Force fields have a scope that decides whether a node's local list may
 * hold them.
 */
#include "engine/objects/iL3DNode.h"

#include "engine/device/Kx2KGraphicDDK.h"
#include "engine/objects/iL3DForceField.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyShader.h"
#include "support/DeviceFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int Count(const iLSyList* pList)
{
    int n = 0;
    for (iLSyListNode* p = pList->GetHead(); p; p = p->GetNext())
        ++n;
    return n;
}

const char* const kVertexShader = "VertexType position normal\n"
                                  "Matrix 0 LocalToScreen\n"
                                  "ShaderVersion VS 1.1\n"
                                  "ShaderAssemblyBegin\n"
                                  "dcl_position v0\n"
                                  "m4x4 oPos, v0, c0\n"
                                  "ShaderAssemblyEnd\n";

class NodeAttachTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so the world exists wholly within
        // its lifetime.
        DeviceFixture::SetUp();
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        // A failed assertion leaves SetUp here, before a null world pointer would be used.
        ASSERT_NE(0u, m_uWorld);
        m_pWorld = KxFindGameWorld(m_uWorld);
        m_pWorld->SetShaderPath(m_Temp.Path().c_str());
        m_pWorld->SetExtraPath((m_Temp / "extra").c_str());
        m_pScene = KxFindScene(m_pWorld->GetDefaultScene());
        // Each name exists for one kind alone: glow as a vertex shader, tint as a pixel shader.
        // The broken file holds frob, which is no shader instruction, so it is found but cannot be
        // built.
        m_Temp.Write("glow.vsh", kVertexShader);
        m_Temp.Write("tint.psh", "ShaderVersion PS 1.4\nShaderAssemblyBegin\ntexld r0, t0\nShaderAssemblyEnd\n");
        m_Temp.Write("broken.lvs", "ShaderVersion VS 1.1\nShaderAssemblyBegin\nfrob r0, v0\nShaderAssemblyEnd\n");
    }
    void TearDown() override
    {
        KxEndGameWorld(m_uWorld);
        DeviceFixture::TearDown();
    }
    iL3DNode* NewNode() { return KxFindNode(m_pScene->CreateNode(0)); }

    // Members are destroyed after TearDown, so the temporary folder outlasts the world that loads
    // from it.
    TempFolder m_Temp;
    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
    iL3DScene* m_pScene = nullptr;
};
} // namespace

TEST_F(NodeAttachTest, ShadersAreFoundByCandidatesAndRegisteredByKind)
{
    const uint32_t uVertex = m_pWorld->CreateVertexShader("glow");
    const uint32_t uPixel = m_pWorld->CreatePixelShader("tint");
    // The top byte of an id differs by kind: 0x12 for vertex shaders, 0x13 for pixel shaders.
    EXPECT_EQ(0x12000000u, uVertex & 0xFF000000u);
    EXPECT_EQ(0x13000000u, uPixel & 0xFF000000u);
    ASSERT_NE(nullptr, KxFindVertexShader(uVertex));
    EXPECT_EQ(nullptr, KxFindPixelShader(uVertex));
    // Creating a shader takes no reference; the count covers just the nodes that wear it.
    EXPECT_EQ(0, KxFindVertexShader(uVertex)->m_iRefCount);
    EXPECT_NE(0u, KxFindVertexShader(uVertex)->m_uShader);
    EXPECT_EQ(0u, m_pWorld->CreateVertexShader("missing"));
    EXPECT_EQ(0u, m_pWorld->CreateVertexShader("broken")); // the device cannot build it
    EXPECT_EQ(0u, m_pWorld->CreatePixelShader("glow"));     // no pixel candidate of that name
    m_pWorld->DeleteVertexShader(uVertex);
    EXPECT_EQ(nullptr, KxFindVertexShader(uVertex));
    m_pWorld->DeleteVertexShader(uPixel); // another kind's id does nothing
    EXPECT_NE(nullptr, KxFindPixelShader(uPixel));
}

TEST_F(NodeAttachTest, WearingSharesOneReferencePerNode)
{
    const uint32_t uShader = m_pWorld->CreateVertexShader("glow");
    iLSyShader* pShader = KxFindVertexShader(uShader);
    iL3DNode* a = NewNode();
    iL3DNode* b = NewNode();
    a->ApplyVertexShader(pShader);
    a->ApplyVertexShader(pShader); // the second apply keeps the one reference
    EXPECT_EQ(1, pShader->m_iRefCount);
    b->ApplyVertexShader(pShader);
    EXPECT_EQ(2, pShader->m_iRefCount);
    EXPECT_EQ(pShader, a->m_pVertexShader);
    // The count falls from 2 to 1, so the shader stays registered until b takes it off too.
    a->TakeOffVertexShader();
    EXPECT_EQ(nullptr, a->m_pVertexShader);
    EXPECT_EQ(pShader, KxFindVertexShader(uShader));
    b->TakeOffVertexShader(); // the last one deletes it
    EXPECT_EQ(nullptr, KxFindVertexShader(uShader));

    // Deleting a shader two nodes wear takes it off both.
    const uint32_t uPixel = m_pWorld->CreatePixelShader("tint");
    a->ApplyPixelShader(KxFindPixelShader(uPixel));
    b->ApplyPixelShader(KxFindPixelShader(uPixel));
    a->ApplyVertexShader(KxFindPixelShader(uPixel)); // a pixel shader is no vertex shader
    EXPECT_EQ(nullptr, a->m_pVertexShader);
    m_pWorld->DeletePixelShader(uPixel);
    EXPECT_EQ(nullptr, a->m_pPixelShader);
    EXPECT_EQ(nullptr, b->m_pPixelShader);
    b->TakeOffPixelShader(); // nothing left to take off
}

TEST_F(NodeAttachTest, LocalForcesIgnoreSceneWideFields)
{
    iL3DNode* n = NewNode();
    auto* pField = static_cast<iL3DForceField*>(KxFindNode(m_pScene->CreateForceField(0)));
    ASSERT_NE(nullptr, pField);
    pField->SetScope(2); // scene-wide
    n->ApplyLocalForce(pField);
    EXPECT_EQ(0, Count(n->m_pLocalForceFields));
    pField->SetScope(1);
    n->ApplyLocalForce(pField);
    // Applied twice but listed once, so a single removal is enough to take a field off.
    n->ApplyLocalForce(pField);
    EXPECT_EQ(1, Count(n->m_pLocalForceFields));
    pField->SetScope(2); // going scene-wide takes it off every node
    EXPECT_EQ(0, Count(n->m_pLocalForceFields));
    pField->SetScope(1);
    n->ApplyLocalForce(pField);
    n->RemoveLocalForce(pField);
    EXPECT_EQ(0, Count(n->m_pLocalForceFields));
    n->RemoveLocalForce(pField);
    n->RemoveLocalForce(nullptr);
    // Steps the node with its local list empty again; the test asks just that the call returns.
    n->NextStep(1.0f, 2);
}
