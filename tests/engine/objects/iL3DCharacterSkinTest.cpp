#include "engine/objects/iL3DCharacter.h"

#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "support/CharacterFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Two translated parts: in frame 0 both at rest (the bind pose), in frame 1 part 0 moved by (2, 0, 0) and
// part 1 by (0, 4, 0).
struct iL3DCharacterSkinTest : qmtest::CharacterScene
{
    iL3DCharacterSkinTest()
    {
        c = NewCharacter({"a", "b"});
        c->SetPartTranslation(1, 1);
        FillTracks(c, 3);
        for (int f = 0; f < 3; ++f)
        {
            SetPartKey(c, 0, f, 0.0f, f ? 2.0f : 0.0f, 0.0f, 0.0f);
            SetPartKey(c, 1, f, 0.0f, 0.0f, f ? 4.0f : 0.0f, 0.0f);
        }
        KxFindPoseSet(c->GetPoseSet())->DefinePose(0, 0, 2, -1, -1, 0, 2, 1.0f, 0);
        c->SetNaturalPose(0);
        c->SetPose(0, 0.0f, 0);
    }
    static iL3DInfluence Influence(std::vector<int32_t> parts, std::vector<float> weights)
    {
        iL3DInfluence r;
        r.m_Parts = std::move(parts);
        r.m_Weights = std::move(weights);
        return r;
    }
    static const float* Vertex(iL3DNode* pSkin, int i) { return MeshOf(pSkin)->m_Deformed.data() + i * 8; }

    iL3DCharacter* c = nullptr;
};

TEST_F(iL3DCharacterSkinTest, InfluencesMoveVerticesByTheirWeightedMatrices)
{
    iL3DNode* skin = NewSkin({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                             {Influence({0}, {1.0f}), Influence({0, 1}, {0.5f, 0.5f}),
                              Influence({0, 0}, {1.0f, 1.0f}), Influence({7}, {1.0f})});
    ASSERT_EQ(c->ApplySkin(KxGetNodeID(skin)), 0);
    c->SetPose(0, 1.0f, 1);
    // One part: exactly with it.
    EXPECT_NEAR(Vertex(skin, 0)[0], 3.0f, 1e-5f);
    EXPECT_NEAR(Vertex(skin, 0)[1], 1.0f, 1e-5f);
    // Two halves: the average of the two matrices.
    EXPECT_NEAR(Vertex(skin, 1)[0], 2.0f, 1e-5f);
    EXPECT_NEAR(Vertex(skin, 1)[1], 3.0f, 1e-5f);
    EXPECT_NEAR(Vertex(skin, 1)[2], 1.0f, 1e-5f);
    // Weights summing to 2 scale the vertex: 2 x (1 + 2, 1, 1).
    EXPECT_NEAR(Vertex(skin, 2)[0], 6.0f, 1e-5f);
    EXPECT_NEAR(Vertex(skin, 2)[1], 2.0f, 1e-5f);
    // A slot the skeleton lacks leaves the bind position.
    EXPECT_NEAR(Vertex(skin, 3)[0], 1.0f, 1e-5f);
    // Normals and texture coordinates stay those of the bind pose; drawing reads the deformed block.
    EXPECT_FLOAT_EQ(Vertex(skin, 1)[5], 1.0f);
    EXPECT_FLOAT_EQ(Vertex(skin, 1)[7], 0.75f);
    EXPECT_EQ(MeshOf(skin)->m_pVertices, MeshOf(skin)->m_Deformed.data());
    EXPECT_NE(skin->GetFirstElement()->m_uFlags & KX_ELEMENT_REWRITE_POSITIONS, 0u);
    EXPECT_EQ(skin->m_pParent, c->m_pBase);
}

TEST_F(iL3DCharacterSkinTest, BoundsAreCachedPerFrame)
{
    iL3DNode* skin = NewSkin({0, 0, 0, 1, 1, 1}, {Influence({0}, {1.0f}), Influence({1}, {1.0f})});
    c->ApplySkin(KxGetNodeID(skin));
    iL3DElement* e = skin->GetFirstElement();
    ASSERT_EQ(e->GetBoundsCount(), 3);
    // Applying refreshed frame 0; frame 1 is still empty.
    EXPECT_LE(e->m_Bounds[0], e->m_Bounds[1]);
    EXPECT_GT(e->m_Bounds[9], e->m_Bounds[10]);
    c->SetPose(0, 1.0f, 0);
    const float* b = &e->m_Bounds[9];
    // Vertex 0 at (2, 0, 0), vertex 1 at (1, 5, 1).
    EXPECT_FLOAT_EQ(b[0], 1.0f);
    EXPECT_FLOAT_EQ(b[1], 2.0f);
    EXPECT_FLOAT_EQ(b[3], 5.0f);
    EXPECT_FLOAT_EQ(b[7], 2.5f);
    float lo = 0, hi = 0;
    skin->GetBoundingBox(nullptr, nullptr, &lo, &hi, nullptr, nullptr);
    EXPECT_FLOAT_EQ(hi, 5.0f);
    // A second refresh of the same frame deforms nothing: a mark in the buffer survives.
    MeshOf(skin)->m_Deformed[0] = 42.0f;
    c->UpdateSkinBounds();
    EXPECT_FLOAT_EQ(MeshOf(skin)->m_Deformed[0], 42.0f);
    // Culled: a box outside the view is not deformed.
    float clip[16];
    KxSetIdentity44(clip);
    clip[12] = 100.0f; // everything shifted far outside -w..w
    c->DeformSkins(1, clip);
    EXPECT_FLOAT_EQ(MeshOf(skin)->m_Deformed[0], 42.0f);
    c->DeformSkins(0, nullptr);
    EXPECT_FLOAT_EQ(MeshOf(skin)->m_Deformed[0], 2.0f);
}

TEST_F(iL3DCharacterSkinTest, NoFrameNoDeformation)
{
    iL3DNode* skin = NewSkin({1, 1, 1}, {Influence({0}, {1.0f})});
    c->ApplySkin(KxGetNodeID(skin));
    MeshOf(skin)->m_Deformed[0] = 42.0f;
    c->m_fCurrentFrame = 3.0f; // at the total frame count
    c->DeformSkins(0, nullptr);
    c->UpdateSkinBounds();
    EXPECT_FLOAT_EQ(MeshOf(skin)->m_Deformed[0], 42.0f);
}

TEST_F(iL3DCharacterSkinTest, NaturalPoseInvertsTheChainBelowTheBase)
{
    // Bind at frame 1: the inverse of part 0's (2, 0, 0).
    c->SetNaturalPose(1);
    const float* inv = c->GetInverseBindMatrix(0);
    EXPECT_NEAR(inv[12], -2.0f, 1e-5f);
    c->SetNaturalPose(-1);
    EXPECT_EQ(c->m_iNaturalPose, -1);
    EXPECT_NEAR(c->GetInverseBindMatrix(0)[12], -2.0f, 1e-5f);
    // Mode 2 hangs a segment at the part's bind-pose inverse.
    iL3DNode* sword = NewNode("sword");
    ASSERT_EQ(c->ApplySegment(KxGetNodeID(sword), 0, 2), 0);
    EXPECT_NEAR(sword->GetLocalMatrix()[9], -2.0f, 1e-5f);
    EXPECT_EQ(sword->m_pParent, c->GetPartNode(0));
}
} // namespace

namespace
{
TEST_F(iL3DCharacterSkinTest, TheScenePassSkinsVisibleCharactersOnly)
{
    iL3DNode* skin = NewSkin({1, 1, 1}, {Influence({0}, {1.0f})});
    c->ApplySkin(KxGetNodeID(skin));
    c->SetPose(0, 1.0f, 1);
    ASSERT_NEAR(Vertex(skin, 0)[0], 3.0f, 1e-5f);
    MeshOf(skin)->m_Deformed[0] = 99.0f; // marks what the pass rewrites
    c->SetVisible(0);
    KxDeformSceneSkins(&scene, nullptr);
    EXPECT_FLOAT_EQ(Vertex(skin, 0)[0], 99.0f);
    c->SetVisible(1);
    KxDeformSceneSkins(&scene, nullptr);
    EXPECT_NEAR(Vertex(skin, 0)[0], 3.0f, 1e-5f);
    KxDeformSceneSkins(nullptr, nullptr);
}
} // namespace
