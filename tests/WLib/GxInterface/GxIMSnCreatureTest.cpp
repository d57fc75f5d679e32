/*
 * Checks what a creature offers the engine side: its parts, skins and nodes, and the shadow quad
 * it carries. The fixture writes a skeleton, a motion and a skin into the temporary folder, and
 * Hero() builds a creature from them inside the fixture's universe. The tests then drive
 * RealTimeShadowMode and read the result back through KxFindNode and KxFindMaterial, so they see
 * what the engine holds and not just what the creature reports. A creature has to be gone before
 * TearDown, because the universe it was built with is dropped there.
 */
#include "WLib/GxInterface/GxIMSnCreature.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnUniverse.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DMaterial.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/PlacedNodeFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class GxIMSnCreatureTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture goes first, because the world and the temporary folder used below come
        // from it.
        G3DSceneFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        // Two segments, with head hanging under hip, are why the parts test expects a count of 2
        // and finds "head" at index 1.
        m_Temp.Write("hero.lsk", "Segment hip\nParent NULL\nSegment head\nParent hip\nUseMotion walk\n");
        m_Temp.Write("walk.lmt", qmtest::BuildLmt({"Frames 20", "DefinePose 0 0 19 0 19 0 0 1.000000 0"}));
        m_Temp.Write("body.kx3", qmtest::QuadModel(1.0f));
    }
    void TearDown() override
    {
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    std::unique_ptr<MSnCreature> Hero()
    {
        G3DMSData d(TRUE);
        d.SkeletonFile("hero");
        d.MotionFile("walk");
        d.AddSkinFile("body.kx3");
        return std::make_unique<MSnCreature>(&d, m_pUniverse.get(), nullptr, nullptr, nullptr, FALSE, TRUE,
                                             0);
    }
    // Probes the ids 0 to 4095 and counts those that resolve. The tests compare two such counts
    // and never rely on an absolute figure, since the scene may hold materials of its own.
    static int LiveMaterials()
    {
        int iCount = 0;
        for (int i = 0; i < 4096; ++i)
            iCount += KxFindMaterial(i) != nullptr;
        return iCount;
    }
    // Gives null for a null node, an unknown id, a node without an element or an element of
    // another kind. The kind check is what makes the cast of m_pData valid.
    static iL3DMesh* MeshOf(G3DDfNode* p)
    {
        iL3DNode* pNode = p ? KxFindNode(p->GetNodeID()) : nullptr;
        iL3DElement* e = pNode ? pNode->GetCurrentElement() : nullptr;
        return e && e->m_iKind == INDEXED_TRIANGLE ? static_cast<iL3DMesh*>(e->m_pData) : nullptr;
    }

    std::unique_ptr<MSnUniverse> m_pUniverse;
};
} // namespace

TEST_F(GxIMSnCreatureTest, PartsSkinsAndNodesOfASkeletalCreatureAndNoneOfOthers)
{
    auto hero = Hero();
    auto* pObject = dynamic_cast<G3DMSCreature*>(hero->Object());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(hero->GxICreatureType(), G3D_CREATURE_TYPE_BONESKIN);
    EXPECT_EQ(hero->GxIGetNumPart(), 2);
    EXPECT_NE(hero->GxIGetPart(1), 0u);
    EXPECT_EQ(hero->GxIGetPartByName("head"), hero->GxIGetPart(1));
    EXPECT_EQ(hero->GxIGetPartByName(nullptr), 0u);
    EXPECT_EQ(hero->GxICreatureNode(), pObject->ICreatureNode());
    EXPECT_NE(hero->GxISkeletonID(), 0u);
    ASSERT_EQ(hero->GxINumCurrentSkin(), 1);
    EXPECT_EQ(hero->GxISkinArray()[0], pObject->ISkinArray()[0]);

    // A creature object of its own kind has no parts for the engine side to reach.
    qmtest::FakeG3DCreature fake;
    // The fake is declared before this creature, so it is destroyed after it and the creature's
    // pointer to it holds to the end.
    MSnCreature other(&fake, nullptr, nullptr, nullptr, nullptr, FALSE, 0);
    EXPECT_EQ(other.GxIGetNumPart(), 0);
    EXPECT_EQ(other.GxIGetPart(0), 0u);
    EXPECT_EQ(other.GxICreatureNode(), 0u);
    EXPECT_EQ(other.GxISkeletonID(), 0u);
    EXPECT_EQ(other.GxINumCurrentSkin(), 0);
    EXPECT_EQ(other.GxISkinArray(), nullptr);
    EXPECT_EQ(other.GxICreateShadowNode(6.0f, 6.0f, "pc_sh", 64, 64), nullptr);
    // No quad can be made here, yet the requested mode is still stored: ShadowNode() stays null
    // while RealTimeShadowMode() answers 1.
    other.RealTimeShadowMode(1, 6.0f, 6.0f, "pc_sh", 64, 64);
    EXPECT_EQ(other.ShadowNode(), nullptr);
    EXPECT_EQ(other.RealTimeShadowMode(), 1);
}

TEST_F(GxIMSnCreatureTest, TheShadowQuadLiesUnderTheCreatureAndFollowsIt)
{
    auto hero = Hero();
    hero->Show(TRUE);
    // Width and height differ so that a mix-up of the two axes would show in the corners.
    hero->RealTimeShadowMode(1, 6.0f, 4.0f, "pc_sh", 64, 64);
    G3DDfNode* pQuad = hero->ShadowNode();
    ASSERT_NE(pQuad, nullptr);
    iL3DMesh* m = MeshOf(pQuad);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->m_iVertexCount, 4);
    ASSERT_EQ(m->m_iFaceCount, 2);
    // Each row is position, normal and texture coordinates. The sizes count from the centre, so 6
    // by 4 gives a quad 12 wide and 8 deep, lying at height 1 with its normal pointing up.
    const float afExpected[4][8] = {{6, 4, 1, 0, 0, 1, 1, 1},
                                    {-6, 4, 1, 0, 0, 1, 0, 1},
                                    {-6, -4, 1, 0, 0, 1, 0, 0},
                                    {6, -4, 1, 0, 0, 1, 1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(m->m_pVertices[i * m->m_iStride + k], afExpected[i][k]) << i << " " << k;
    // The triangles share the edge between corners 0 and 2 and run the same way round,
    // counter-clockwise seen from above, so both face the same side.
    const int aiCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m->m_Faces[f].m_aiVertex[k], aiCorners[f][k]);
    const iL3DMaterial* pMaterial = KxFindMaterial(m->m_Faces[0].m_iMaterial);
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_FLOAT_EQ(pMaterial->m_afAmbient[2], 0.6f);
    EXPECT_FLOAT_EQ(pMaterial->m_afDiffuse[0], 0.0f);
    EXPECT_FLOAT_EQ(pMaterial->m_fShininess, 32.0f);
    iL3DNode* pNode = KxFindNode(pQuad->GetNodeID());
    EXPECT_FLOAT_EQ(pNode->GetOpaque(), 0.2f);
    EXPECT_EQ(pNode->GetRenderOption(12), 4);
    EXPECT_EQ(pNode->GetRenderOption(11), 1);

    // It shows and hides and moves with the creature.
    EXPECT_EQ(Visible(pQuad->GetNodeID()), 1);
    hero->Show(FALSE);
    EXPECT_EQ(Visible(pQuad->GetNodeID()), 0);
    hero->Show(TRUE);
    EXPECT_EQ(Visible(pQuad->GetNodeID()), 1);
    hero->MoveTo(10.0f, 20.0f, 0.0f);
    // The move is read from the quad's global matrix after this pass; elements 12 and 13 hold its
    // x and y.
    hero->RPPTransform();
    float afGlobal[16];
    pQuad->IGetGlobalMatrix(afGlobal);
    EXPECT_FLOAT_EQ(afGlobal[12], 10.0f);
    EXPECT_FLOAT_EQ(afGlobal[13], 20.0f);

    // A quad made for a hidden creature stays hidden until the creature shows.
    hero->Show(FALSE);
    // This call replaces the quad, so pQuad must not be used from here on and the node is fetched
    // again.
    hero->RealTimeShadowMode(1, 6.0f, 4.0f, "pc_sh", 64, 64);
    EXPECT_EQ(Visible(hero->ShadowNode()->GetNodeID()), 0);
}

TEST_F(GxIMSnCreatureTest, EveryNewQuadGivesTheOldQuadsMaterialBack)
{
    const int iBefore = LiveMaterials();
    {
        auto hero = Hero();
        // Taken with the creature built but without a quad, so one quad means iBase + 1. A
        // material left behind by the second call would already show as iBase + 2.
        const int iBase = LiveMaterials();
        for (int i = 0; i < 10; ++i)
        {
            hero->RealTimeShadowMode(1, 6.0f, 6.0f, "pc_sh", 64, 64);
            ASSERT_NE(hero->ShadowNode(), nullptr);
            EXPECT_EQ(LiveMaterials(), iBase + 1) << "call " << i;
        }
        const NODEid idQuad = hero->ShadowNode()->GetNodeID();

        // A zero size is refused and the quad stays.
        LogCapture log;
        hero->RealTimeShadowMode(1, 0.0f, 6.0f, "pc_sh", 64, 64);
        EXPECT_TRUE(log.Saw("fSdwWidth != 0.0f && fSdwHeight != 0.0f"));
        ASSERT_NE(hero->ShadowNode(), nullptr);
        EXPECT_EQ(hero->ShadowNode()->GetNodeID(), idQuad);
        EXPECT_EQ(hero->RealTimeShadowMode(), 1);

        struct Case
        {
            int iMode;
            const char* pTexture;
        };
        // A mode other than 1, or a null or empty texture name, removes the quad but is still
        // stored as the mode. That differs from the zero size above, which changes nothing.
        for (const Case& c : {Case{0, "pc_sh"}, Case{2, "pc_sh"}, Case{1, nullptr}, Case{1, ""}})
        {
            hero->RealTimeShadowMode(1, 6.0f, 6.0f, "pc_sh", 64, 64);
            hero->RealTimeShadowMode(c.iMode, 6.0f, 6.0f, c.pTexture, 64, 64);
            EXPECT_EQ(hero->ShadowNode(), nullptr) << c.iMode;
            EXPECT_EQ(hero->RealTimeShadowMode(), c.iMode);
            EXPECT_EQ(LiveMaterials(), iBase) << c.iMode;
        }
        EXPECT_FALSE(Exists(idQuad));
        // Leaves a quad in place, so that the creature's destruction at the end of the block has
        // one to release.
        hero->RealTimeShadowMode(1, 6.0f, 6.0f, "pc_sh", 64, 64);
    }
    qmtest::ResetG3DCaches();
    EXPECT_EQ(LiveMaterials(), iBefore) << "the creature takes its quad's material along";
}
