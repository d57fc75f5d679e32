/*
 * Checks how a character holds its nodes and sets through slots, copies, scene changes and
 * deletion, and how it moves, collides and shows them. Removing a part, skin or segment empties
 * its slot without shifting the others, which keeps stored indexes valid. Identifiers and node
 * operations are shared by the whole process, so tests compare counts with earlier readings, and
 * the fixture that swaps the operations puts the defaults back. Guarded movement reports -2 for an
 * obstacle and -3 when there is no base node.
 */
#include "engine/objects/iL3DCharacter.h"

#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "support/CharacterFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using iL3DCharacterTest = qmtest::CharacterScene;

// Identifiers are 0x05000000 plus a table index. The exact values hold only if no other character
// is alive when the test begins.
TEST_F(iL3DCharacterTest, IdTableStartsAgainAfterTheLastCharacter)
{
    const uint32_t a = scene.CreateCharacter();
    const uint32_t b = scene.CreateCharacter();
    EXPECT_EQ(a, 0x05000000u);
    EXPECT_EQ(b, 0x05000001u);
    EXPECT_EQ(KxFindCharacter(0x05000002u), nullptr); // past the used count, though the table is larger
    EXPECT_EQ(KxFindCharacter(0x09000000u), nullptr);
    // Read after both creations, so the count must fall by exactly two.
    const int iLive = KxLiveCharacterCount();
    scene.DeleteCharacter(a);
    scene.DeleteCharacter(b);
    EXPECT_EQ(KxLiveCharacterCount(), iLive - 2);
    EXPECT_EQ(KxFindCharacter(a), nullptr);
    // The new character gets the value a had: an identifier kept past the last deletion can name a
    // different character.
    EXPECT_EQ(scene.CreateCharacter(), 0x05000000u);
}

TEST_F(iL3DCharacterTest, RemovingAMiddlePartLeavesAnEmptySlotThatIsReused)
{
    iL3DCharacter* c = NewCharacter({"a", "b", "c"});
    const uint32_t uB = c->GetPart(1);
    // The slot becomes 0 and the count stays 3, so "c" keeps index 2. The next AddPart fills the
    // gap at 1 instead of appending.
    c->RemovePart(uB);
    EXPECT_EQ(c->GetPartNumber(), 3);
    EXPECT_EQ(c->GetPart(1), 0u);
    EXPECT_EQ(c->GetPart(3), 0u);
    EXPECT_EQ(c->AddPart(uB), 1);
    EXPECT_EQ(c->AddPart(0), -1);
    c->RemovePart(c->GetBase()); // the base node is no part
    // Names are compared without regard to case: the part was created as "c".
    EXPECT_EQ(c->GetPartIndex("C"), 2);
    EXPECT_EQ(c->Find("B"), uB);
    EXPECT_EQ(c->Find("nothing"), 0u);
    // Growing past 32 slots keeps the arrays together.
    for (int i = 0; i < 40; ++i)
        c->AddPart(KxGetNodeID(NewNode()));
    // The three old slots plus 40 new ones; the gap at 1 had already been filled again.
    EXPECT_EQ(c->GetPartNumber(), 43);
    EXPECT_EQ(c->m_iPartCapacity, 44);
    // Slot 42 is the last one used. Its bone flag and the diagonal of its inverse bind matrix show
    // that the arrays beside the part list grew with it and got their starting values.
    EXPECT_EQ(c->m_PartBone[42], 1);
    EXPECT_FLOAT_EQ(c->GetInverseBindMatrix(42)[15], 1.0f);
}

TEST_F(iL3DCharacterTest, SkinsAndSegments)
{
    iL3DCharacter* c = NewCharacter({"hand"});
    iL3DNode* ring = NewNode("ring");
    // A part name no part has: the base node, with an identity matrix.
    ring->Translate(5.0f, 0.0f, 0.0f, 0);
    // The result is the segment's slot, here 0. The ring was shifted by 5 beforehand, so the 0
    // read below proves that the matrix was replaced and not kept.
    EXPECT_EQ(c->ApplySegment(KxGetNodeID(ring), "finger", 0), 0);
    EXPECT_EQ(ring->m_pParent, c->m_pBase);
    EXPECT_FLOAT_EQ(ring->GetLocalMatrix()[9], 0.0f);
    EXPECT_EQ(c->GetSegmentPart(0), -1);
    EXPECT_EQ(c->GetSegment("RING"), KxGetNodeID(ring));
    iL3DNode* glove = NewNode("glove");
    EXPECT_EQ(c->ApplySegment(KxGetNodeID(glove), "hand", 1), 1);
    EXPECT_EQ(glove->m_pParent, c->GetPartNode(0));
    EXPECT_EQ(c->GetSegmentMode(1), 1);
    EXPECT_EQ(c->TakeOffSegment(KxGetNodeID(glove)), 1);
    EXPECT_EQ(glove->m_pParent, nullptr);
    // The slot remains after removal, and its mode reads -1.
    EXPECT_EQ(c->GetSegmentMode(1), -1);

    iL3DNode* cloak = NewNode("cloak");
    // Beware the two meanings of 0: here it says the node was not a skin of this character, while
    // from ApplySkin it is the first slot. ApplySkin reports failure as -1.
    EXPECT_EQ(c->TakeOffSkin(KxGetNodeID(cloak)), 0);
    EXPECT_EQ(c->ApplySkin(KxGetNodeID(cloak)), 0);
    EXPECT_EQ(cloak->m_pCharacter, c);
    EXPECT_EQ(c->TakeOffSkin(KxGetNodeID(cloak)), 1);
    EXPECT_EQ(cloak->m_pCharacter, nullptr);
    // The emptied skin slot still counts, so a walk over the skins must expect 0 entries.
    EXPECT_EQ(c->GetSkinNumber(), 1);
    EXPECT_EQ(c->GetSkin(0), 0u);
    // Nodes of another scene are refused.
    iL3DScene other(&world, 1);
    const uint32_t uStranger = other.CreateNode(0);
    EXPECT_EQ(c->ApplySkin(uStranger), -1);
    EXPECT_EQ(c->ApplySegment(uStranger, 0, 0), -1);
}

TEST_F(iL3DCharacterTest, DeletingACharacterDeletesItsNodesAndGivesItsSetsBack)
{
    const int iNodes = KxGetNodeNumber();
    iL3DCharacter* c = NewCharacter({"a", "b"});
    FillTracks(c, 4);
    // Both handles have to be read before the deletion. The pose set goes too, as no other
    // character uses it here.
    const uint32_t uPoses = c->GetPoseSet();
    c->ApplySkin(KxGetNodeID(NewNode("skin")));
    c->ApplySegment(KxGetNodeID(NewNode("hat")), 0, 0);
    // Five nodes: the base, two parts, the skin and the hat.
    EXPECT_EQ(KxGetNodeNumber(), iNodes + 5);
    scene.DeleteCharacter(KxGetCharacterID(c));
    EXPECT_EQ(KxGetNodeNumber(), iNodes);
    EXPECT_EQ(KxFindPoseSet(uPoses), nullptr);
}

TEST_F(iL3DCharacterTest, ANodeTheSceneDeletesLeavesTheCharacter)
{
    iL3DCharacter* c = NewCharacter({"a", "b"});
    iL3DNode* skin = NewNode("skin");
    c->ApplySkin(KxGetNodeID(skin));
    const uint32_t uPart = c->GetPart(0);
    // The node is deleted through the scene, not through the character, yet the part slot must
    // read 0 afterwards while the count stays 2.
    scene.DeleteNode(uPart, 1);
    scene.DeleteNode(KxGetNodeID(skin), 1);
    EXPECT_EQ(c->GetPart(0), 0u);
    EXPECT_EQ(c->GetPartNumber(), 2);
    EXPECT_EQ(c->GetSkin(0), 0u);
    c->SetVisible(0); // walks every slot: none may name the deleted nodes
    scene.DeleteNode(c->GetBase(), 1);
    EXPECT_EQ(c->GetBaseNode(), nullptr);
    // Without a base there is nothing to move, so the result is -3 even with the guard off.
    EXPECT_EQ(c->MoveForward(1.0f, 0, 0.0f, 0, 0), -3);
}

TEST_F(iL3DCharacterTest, CopyKeepsSlotsAndDuplicatesThePoseSetCloneSharesIt)
{
    iL3DCharacter* c = NewCharacter({"a", "b", "c"});
    FillTracks(c, 4);
    KxFindPoseSet(c->GetPoseSet())->DefinePose(0, 0, 3, -1, -1, 0, 3, 1.0f, 0);
    // Part 2 hangs under part 0 and slot 1 is emptied next, so the copy must reproduce both a
    // nested parent and a gap.
    c->GetPartNode(2)->SetParent(c->GetPart(0));
    c->RemovePart(c->GetPart(1));
    c->ApplySegment(KxGetNodeID(NewNode("hat")), 2, 0);
    c->Probe(2.0f, 30.0f);
    c->SetPose(0, 1.0f, 0);

    iL3DCharacter* copy = KxFindCharacter(c->Copy(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPartNumber(), 3);
    EXPECT_EQ(copy->GetPart(1), 0u);
    EXPECT_NE(copy->GetPart(2), c->GetPart(2));
    // Parent links are carried over to the copy's own nodes; pointing at the originals would tie
    // the two skeletons together.
    EXPECT_EQ(copy->GetPartNode(2)->m_pParent, copy->GetPartNode(0));
    EXPECT_EQ(copy->GetPartNode(0)->m_pParent, copy->m_pBase);
    // Copy gets a pose set of its own, so redefining its poses leaves the original's alone. Clone
    // below shares the set and the motion keys, so a change there shows in both.
    EXPECT_NE(copy->GetPoseSet(), c->GetPoseSet());
    EXPECT_NE(KxFindPoseSet(copy->GetPoseSet()), nullptr);
    EXPECT_EQ(copy->GetSegmentPart(0), 2);
    EXPECT_FLOAT_EQ(copy->m_afProbe[1], 30.0f);
    // The playing state is copied as well: pose 0 at offset 1 shows x = 1 on the first part.
    EXPECT_EQ(copy->GetCurrentPose(), 0);
    EXPECT_FLOAT_EQ(copy->GetPartNode(0)->GetLocalMatrix()[9], 1.0f);

    iL3DCharacter* clone = KxFindCharacter(c->Clone(0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetPoseSet(), c->GetPoseSet());
    EXPECT_EQ(clone->GetSkinNumber(), 0);
    // The clone shares the keys.
    EXPECT_EQ(clone->GetPartNode(0)->GetAnimation()->m_pMotionData->GetStorage(),
              c->GetPartNode(0)->GetAnimation()->m_pMotionData->GetStorage());
}

TEST_F(iL3DCharacterTest, ChangeSceneMovesEveryNodeWithinTheWorld)
{
    iL3DCharacter* c = NewCharacter({"a"});
    iL3DScene other(&world, 1);
    c->ChangeScene(&other);
    EXPECT_EQ(c->GetHost(), &other);
    EXPECT_EQ(c->m_pBase->GetHost(), &other);
    EXPECT_EQ(c->GetPartNode(0)->GetHost(), &other);
    EXPECT_EQ(c->GetPartNode(0)->m_pParent, c->m_pBase);
    // The scene lists must change along with the host, or the old scene would still list a
    // character that has left it.
    EXPECT_NE(other.GetCharacterList()->Find(c), nullptr);
    EXPECT_EQ(scene.GetCharacterList()->Find(c), nullptr);
    iLSyGameWorld otherWorld;
    iL3DScene foreign(&otherWorld, 1);
    // A scene of another world is refused without a result to test; the unchanged host is the
    // sign.
    c->ChangeScene(&foreign);
    EXPECT_EQ(c->GetHost(), &other);
    c->ChangeScene(&scene); // back, so that the fixture's scene deletes it before the world goes
}

// Node operations that report a collision on request and count the moves.
struct CollidingOps
{
    // The lambdas below capture nothing, so the values they read and count in have to be static.
    static inline int s_iWouldCollide = 0;
    static inline int s_iColliding = 0;
    static inline int s_iRegistered = 0;
    static KxCharacterNodeOps Make()
    {
        // Starting from the defaults leaves the remaining operations real, so the tests can read
        // actual positions from the base matrix.
        KxCharacterNodeOps ops = KxDefaultCharacterNodeOps();
        ops.pWouldCollide = [](iL3DNode*, const float*) { return s_iWouldCollide; };
        ops.pIsColliding = [](iL3DNode*) { return s_iColliding; };
        ops.pSetCollisionWithNode = [](iL3DNode*, iL3DNode*, int, int, int, int) {
            ++s_iRegistered;
            return 1;
        };
        ops.pSetCollisionWithCharacter = [](iL3DNode*, iL3DCharacter*, int, int, int, int) {
            ++s_iRegistered;
            return 1;
        };
        return ops;
    }
};

struct iL3DCharacterMoveTest : qmtest::CharacterScene
{
    iL3DCharacterMoveTest()
    {
        // Static counters outlive a test, so each one begins by clearing them.
        CollidingOps::s_iWouldCollide = CollidingOps::s_iColliding = CollidingOps::s_iRegistered = 0;
        KxSetCharacterNodeOps(CollidingOps::Make());
    }
    // The operations are global: left in place, the fakes would answer for later tests. This body
    // runs before the base fixture's own teardown.
    ~iL3DCharacterMoveTest() override { KxSetCharacterNodeOps(KxDefaultCharacterNodeOps()); }
};

TEST_F(iL3DCharacterMoveTest, GuardedMovesIntoAnObstacleLeaveTheBaseWhereItWas)
{
    iL3DCharacter* c = NewCharacter({"a"});
    CollidingOps::s_iWouldCollide = 1; // seen before the move
    // The last argument switches the guard on. A collision foreseen stops the move before it
    // starts, and QueryLastTFStatus keeps the -2.
    EXPECT_EQ(c->MoveForward(3.0f, 0, 0.0f, 0, 1), -2);
    EXPECT_FLOAT_EQ(c->m_pBase->GetLocalMatrix()[10], 0.0f);
    EXPECT_EQ(c->QueryLastTFStatus(), -2);
    CollidingOps::s_iWouldCollide = 0;
    // The other way to -2: the move is made, the collision found, and the old matrix put back. For
    // the turn this means m[0] is 1 again, where 30 degrees would leave about 0.87.
    CollidingOps::s_iColliding = 1; // found after it
    EXPECT_EQ(c->MoveRight(3.0f, 0, 0.0f, 0, 1), -2);
    EXPECT_FLOAT_EQ(c->m_pBase->GetLocalMatrix()[9], 0.0f);
    EXPECT_EQ(c->TurnRight(30.0f, 1), -2);
    EXPECT_FLOAT_EQ(c->m_pBase->GetLocalMatrix()[0], 1.0f);
    // Unguarded: the node's own result, never -2.
    EXPECT_EQ(c->MoveForward(3.0f, 0, 0.0f, 0, 0), 0);
    // Forward is -Y, so 3 units end at y = -3. The obstacle is still reported, but without the
    // guard it has no effect.
    EXPECT_FLOAT_EQ(c->m_pBase->GetLocalMatrix()[10], -3.0f);
    EXPECT_EQ(c->QueryLastTFStatus(), 0);
    // Hidden nodes do not collide.
    c->SetVisible(0);
    // ShowBones acts on the marked parts separately, so hiding the character takes both calls.
    // s_iColliding is still 1, which makes visibility the reason for the zeros below.
    c->ShowBones(0);
    EXPECT_EQ(c->PerformCollision(), 0);
    EXPECT_EQ(c->MoveUp(1.0f, 1), 0);

    iL3DCharacter* none = KxFindCharacter(scene.CreateCharacter());
    // A newly created character has no base node, and that is reported as -3 and not as a
    // collision.
    EXPECT_EQ(none->MoveForward(1.0f, 0, 0.0f, 0, 1), -3);
}

TEST_F(iL3DCharacterMoveTest, CollisionPartnersGoToEveryNode)
{
    iL3DCharacter* c = NewCharacter({"a", "b"});
    c->ApplySkin(KxGetNodeID(NewNode("skin")));
    EXPECT_EQ(c->SetCollisionWithCharacter(0x05000077u, 0, 0, 0, 0), 0);
    // An unknown partner is rejected before any node is touched.
    EXPECT_EQ(CollidingOps::s_iRegistered, 0);
    iL3DCharacter* d = NewCharacter({"x"});
    EXPECT_EQ(c->SetCollisionWithCharacter(KxGetCharacterID(d), 0, 0, 0, 0), 1);
    // Two parts and one skin make three registrations; the base node gets none. The node partner
    // below adds three more.
    EXPECT_EQ(CollidingOps::s_iRegistered, 3);
    EXPECT_EQ(c->SetCollisionWithNode(KxGetNodeID(NewNode()), 0, 1, 0, 0), 1);
    EXPECT_EQ(CollidingOps::s_iRegistered, 6);
    EXPECT_EQ(c->SetCollisionWithNode(0x09FFFFFFu, 0, 1, 0, 0), 0);
}

TEST_F(iL3DCharacterTest, DisplaySwitchesSpareTheBoneMarkers)
{
    iL3DCharacter* c = NewCharacter({"body", "marker"});
    c->SetPartBone(1, 1);
    iL3DNode* skin = NewNode("skin");
    c->ApplySkin(KxGetNodeID(skin));
    c->ShowBones(0);
    c->SetVisible(0);
    EXPECT_EQ(c->IsVisible(), 0);
    EXPECT_EQ(c->GetPartNode(0)->m_iVisible, 0);
    EXPECT_EQ(skin->m_iVisible, 0);
    // Showing the markers on a hidden character brings back the marked part alone; the body stays
    // hidden. The reverse follows: a visible body with its marker off.
    c->ShowBones(1);
    EXPECT_EQ(c->GetPartNode(1)->m_iVisible, 1);
    EXPECT_EQ(c->GetPartNode(0)->m_iVisible, 0);
    c->SetVisible(1);
    c->ShowBones(0);
    EXPECT_EQ(c->GetPartNode(1)->m_iVisible, 0);
    EXPECT_EQ(c->GetPartNode(0)->m_iVisible, 1);
    c->SetOpaque(0.5f);
    EXPECT_FLOAT_EQ(skin->GetOpaque(), 0.5f);
    EXPECT_FLOAT_EQ(c->m_pBase->GetOpaque(), 0.5f);
    c->SetRenderMode(3);
    EXPECT_EQ(skin->GetRenderMode(), 3);
    // The render mode reaches the skin but not the base node, whereas the opacity above reaches
    // both.
    EXPECT_EQ(c->m_pBase->GetRenderMode(), 1);
}
} // namespace

namespace
{
using iL3DCharacterNodeOpsTest = qmtest::CharacterScene;

// The default node operations are the nodes' own: partners really collide, registrations reach both
// sides, and a guarded move into a partner is undone.
TEST_F(iL3DCharacterNodeOpsTest, DefaultOperationsUseTheNodesOwnCollisions)
{
    iL3DCharacter* c = NewCharacter({"hip"});
    iL3DNode* hip = c->GetPartNode(0);
    hip->SetBoundingBox(-1, 1, -1, 1, -1, 1);
    iL3DNode* wall = NewNode("wall");
    wall->SetBoundingBox(-1, 1, -1, 1, -1, 1);
    wall->Translate(10, 0, 0, GLOBAL);

    // Registering from the wall's side also adds the wall to the hip's partners, so both counts
    // are 1.
    EXPECT_EQ(wall->SetCollisionWithCharacter(c->GetID(), NODE_COLLISION, NODE_COLLISION, 1, 1), 1);
    EXPECT_EQ(wall->SetCollisionWithCharacter(0x05FFFFFFu, 0, 0, 1, 1), 0);
    EXPECT_EQ(wall->GetCollisionCount(), 1); // the hip
    EXPECT_EQ(hip->GetCollisionCount(), 1);
    EXPECT_EQ(c->PerformCollision(), 0);
    // The wall's centre comes to x = 0.5, so its box spans -0.5 to 1.5 and overlaps the hip's -1
    // to 1.
    wall->Translate(-9.5f, 0, 0, GLOBAL);
    EXPECT_EQ(c->PerformCollision(), 1);
    EXPECT_EQ(wall->ReleaseCollisionWithCharacter(c->GetID()), 1);
    EXPECT_EQ(hip->GetCollisionCount(), 0);
    // The boxes still overlap: with the registration gone from both sides, the hip has no partner
    // to test.
    EXPECT_EQ(c->PerformCollision(), 0);

    // A move of the base goes through the node's own movement.
    float before[3], after[3];
    c->GetBaseNode()->GetPosition(before, nullptr, nullptr);
    EXPECT_EQ(c->MoveForward(2.0f, 0, 0.0f, 0, 0), 0);
    c->GetBaseNode()->GetPosition(after, nullptr, nullptr);
    // The squared distance is 2 x 2 = 4 whatever way the base faces, so the check does not depend
    // on the front axis.
    float d = 0;
    for (int k = 0; k < 3; ++k)
        d += (after[k] - before[k]) * (after[k] - before[k]);
    EXPECT_NEAR(d, 4.0f, 1e-4f);
}
} // namespace
