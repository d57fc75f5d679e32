/*
 * Drives the handles for a world's scene, 2D scene and viewport, and checks the results both
 * through the handles and on the engine objects that the KxFind functions look up by id. The
 * fixture binds its handles to the default objects of a world, and each test then creates nodes,
 * sprites, characters or settings through them. Several tests call a delete with an id of the
 * wrong kind or from another scene, and expect the object to survive. Rendering is judged by the
 * calls that System() records, so the log is cleared before each render.
 */
#include "engine/world/LFnScene.h"

#include "engine/objects/iL2DScene.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "engine/world/LFnSprite.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyViewport.h"
#include "support/ContentFixtures.h"
#include "support/HandleFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Keeps the handles bound to the world's default objects as members, so tests can use them at once
// and only bind handles for what they create themselves.
class SceneHandleTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up has to run first because the next line reads m_uWorld. After that the
        // order still matters: the other three handles get their ids by asking m_World, which must
        // be bound by then.
        HandleWorldFixture::SetUp();
        m_World.SetObjectID(m_uWorld);
        m_Scene.SetObjectID(m_World.GetDefaultScene());
        m_Scene2D.SetObjectID(m_World.GetDefaultScene2D());
        m_Viewport.SetObjectID(m_World.GetDefaultViewport());
    }

    LFnGameWorld m_World;
    LFnScene m_Scene;
    LFnScene2D m_Scene2D;
    LFnViewport m_Viewport;
};
} // namespace

TEST_F(SceneHandleTest, HostsAreTheOwningWorld)
{
    EXPECT_EQ(m_uWorld, m_Scene.GetHost());
    EXPECT_EQ(m_uWorld, m_Viewport.GetHost());
    LFnSprite sprite;
    sprite.SetObjectID(m_Scene2D.CreateSprite(0));
    // A sprite's host is the 2D scene that made it, whereas the scene and viewport above report
    // the world itself.
    EXPECT_EQ(m_Scene2D.GetObjectID(), sprite.GetHost());
}

TEST_F(SceneHandleTest, NodesOfEveryKindThatExistsAreMadeInTheCurrentGroup)
{
    // The group is taken from the scene at the moment a node is created, so it is set before the
    // loop. The nodes made below are expected to carry 1 without being told so.
    m_Scene.SetCurrentRenderGroup(1);
    // Pairs the create and delete methods of one node kind through member pointers, so that one
    // loop body can run the same checks on each kind. iKind is also the trace label when a check
    // fails.
    struct Case
    {
        NODEid (LFnScene::*create)(NODEid);
        void (LFnScene::*remove)(NODEid);
        int iKind;
    };
    const Case cases[] = {
        {&LFnScene::CreateNode, &LFnScene::DeleteNode, KX_NODE_PLAIN},
        {&LFnScene::CreateCamera, &LFnScene::DeleteCamera, KX_NODE_CAMERA},
        {&LFnScene::CreateLight, &LFnScene::DeleteLight, KX_NODE_LIGHT},
        {&LFnScene::CreateEmitter2, &LFnScene::DeleteEmitter2, KX_NODE_EMITTER2},
        {&LFnScene::CreateForceField, &LFnScene::DeleteForceField, KX_NODE_FORCEFIELD},
        {&LFnScene::CreateForceField2, &LFnScene::DeleteForceField2, KX_NODE_FORCEFIELD2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iKind);
        const NODEid uNode = (m_Scene.*c.create)(0);
        iL3DNode* p = KxFindNode(uNode);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(c.iKind, p->m_iKind);
        EXPECT_EQ(1, p->m_iRenderGroup);
        // Each kind's delete takes no plain node, and the plain delete takes any kind.
        if (c.iKind != KX_NODE_PLAIN)
        {
            // A fresh plain node is passed to the delete of another kind, such as DeleteCamera,
            // and must still be found afterwards. This shows that the kind is checked before
            // anything is removed.
            const NODEid uPlain = m_Scene.CreateNode(0);
            (m_Scene.*c.remove)(uPlain);
            EXPECT_NE(nullptr, KxFindNode(uPlain));
        }
        (m_Scene.*c.remove)(uNode);
        EXPECT_EQ(nullptr, KxFindNode(uNode));
    }
    // An unknown group selects group 0.
    m_Scene.SetCurrentRenderGroup(9);
    // Group 1 was current until now, so a result of 0 shows that 9 was replaced by 0 and did not
    // simply leave the old group in place.
    EXPECT_EQ(0, KxFindNode(m_Scene.CreateNode(0))->m_iRenderGroup);
}

TEST_F(SceneHandleTest, ParentsAndDeletesStayInsideTheirScene)
{
    LFnScene other;
    other.SetObjectID(m_World.CreateScene(1));
    const NODEid uForeignParent = other.CreateNode(0);
    LFnNode child;
    child.SetObjectID(m_Scene.CreateNode(uForeignParent));
    // A parent from another scene is not taken: the node's parent reads 0, not the foreign id.
    EXPECT_EQ(0u, child.GetParent());
    const NODEid uOwnParent = m_Scene.CreateNode(0);
    // The handle now moves to a second node with a parent from the same scene. This is the child
    // that the last check of the test looks at, after its parent is deleted.
    child.SetObjectID(m_Scene.CreateNode(uOwnParent));
    EXPECT_EQ(uOwnParent, child.GetParent());

    const NODEid uForeignLight = other.CreateLight(0);
    // Both deletes go to the wrong scene. DeleteLight matches the kind of the node but not its
    // owner, and DeleteNode is no way round that check; only the scene that made the light removes
    // it.
    m_Scene.DeleteLight(uForeignLight);
    m_Scene.DeleteNode(uForeignLight);
    EXPECT_NE(nullptr, KxFindNode(uForeignLight));
    other.DeleteLight(uForeignLight);
    EXPECT_EQ(nullptr, KxFindNode(uForeignLight));
    // Deleting a parent leaves the child without one.
    m_Scene.DeleteNode(uOwnParent);
    EXPECT_EQ(0u, child.GetParent());
}

TEST_F(SceneHandleTest, Scene2DFindsSpritesIgnoringCaseAndDeletesThem)
{
    LFnSprite title, other;
    title.SetObjectID(m_Scene2D.CreateSprite(0));
    other.SetObjectID(m_Scene2D.CreateSprite(title.GetObjectID()));
    EXPECT_EQ(title.GetObjectID(), other.GetParent());
    title.SetName("TITLE");
    other.SetName("Other");
    EXPECT_EQ(title.GetObjectID(), m_Scene2D.FindSprite("Title"));
    // The whole name has to match: "Titles" begins with the stored name but finds nothing, while
    // "Title" finds "TITLE".
    EXPECT_EQ(0u, m_Scene2D.FindSprite("Titles"));
    m_Scene2D.DeleteSprite(title.GetObjectID());
    EXPECT_EQ(0u, m_Scene2D.FindSprite("Title"));
    // The handle still holds the old id after the delete, so the id can be looked up again to show
    // that it no longer leads to a sprite.
    EXPECT_EQ(nullptr, KxFindSprite(title.GetObjectID()));
    // A sprite made with an unknown parent has none.
    LFnSprite orphan;
    orphan.SetObjectID(m_Scene2D.CreateSprite(0x0a00ffffu));
    EXPECT_EQ(0u, orphan.GetParent());
}

TEST_F(SceneHandleTest, Scene2DFontSpaceAndRenderOrder)
{
    int x = -1, y = -1;
    m_Scene2D.SetFontSpace(3, 4);
    // Each output may be null. Asking for one value at a time shows that a null for one does not
    // stop the other from being written, and the start value -1 would reveal an output left alone.
    m_Scene2D.GetFontSpace(&x, nullptr);
    m_Scene2D.GetFontSpace(nullptr, &y);
    EXPECT_EQ(3, x);
    EXPECT_EQ(4, y);
    iL2DScene* p = KxFindScene2D(m_Scene2D.GetObjectID());
    m_Scene2D.RenderOrderDirty(false);
    EXPECT_EQ(0, p->IsRenderOrderDirty());
    m_Scene2D.RenderOrderDirty(true);
    EXPECT_EQ(1, p->IsRenderOrderDirty());
    // Under the fixed-width rule a character advances half the height, plus the spacing after it.
    EXPECT_EQ(m_Scene2D.GetMessagePixelLength("ab", 12, 0), p->GetMessagePixelLength("ab", 12, 0, nullptr));
    // Equal lengths alone would also pass if both calls gave 0, so the length is checked to be
    // positive as well.
    EXPECT_GT(m_Scene2D.GetMessagePixelLength("ab", 12, 0), 0);
}

TEST_F(SceneHandleTest, ViewportRectangleAndBackdropSlots)
{
    m_Viewport.SetPosition(10, 20);
    m_Viewport.SetSize(300, 200);
    int x = 0, y = 0, w = 0, h = 0;
    m_Viewport.GetPositionSize(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{10, 20, 300, 200}), (std::vector<int>{x, y, w, h}));
    // Nulls for all four outputs must be accepted; the call only has to return.
    m_Viewport.GetPositionSize(nullptr, nullptr, nullptr, nullptr);

    m_Viewport.SetBackdrop(2, 0x08000005u, 4, 5, 0);
    EXPECT_EQ(0x08000005u, m_Viewport.GetBackdrop(2));
    // Slot 4 is out of range, so this write must be dropped. The loop below then reads 0 from it,
    // and from slot -1, instead of the id passed here.
    m_Viewport.SetBackdrop(4, 0x08000006u, 0, 0, 0);
    for (int iSlot : {-1, 4})
        EXPECT_EQ(0u, m_Viewport.GetBackdrop(iSlot)) << iSlot;
    m_Viewport.SetBackdropPosition(2, 7, 8);
    m_Viewport.SetBackdropPosition(4, 1, 1);
    int bx = -1, by = -1;
    m_Viewport.GetBackdropPosition(2, &bx, &by);
    EXPECT_EQ(7, bx);
    EXPECT_EQ(8, by);
    bx = by = -1;
    // For a slot out of range the outputs are not written, so bx keeps the -1 set just before and
    // does not become the 1 passed to SetBackdropPosition.
    m_Viewport.GetBackdropPosition(4, &bx, &by);
    EXPECT_EQ(-1, bx);
    m_Viewport.SetBackground(0.5f, 0.25f, 1.0f);
    float r = 0, g = 0, b = 0;
    KxFindViewport(m_Viewport.GetObjectID())->GetBackground(&r, &g, &b);
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 1.0f}), (std::vector<float>{r, g, b}));
}

TEST_F(SceneHandleTest, RenderDrawsThroughACameraOrA2DScene)
{
    LFnNode camera;
    camera.SetObjectID(m_Scene.CreateCamera(0));
    // Without clearing, a BeginScene recorded earlier could satisfy the search below even if this
    // render drew nothing.
    System()->ClearLog();
    m_Viewport.Render(camera.GetObjectID(), 1, 1);
    // Rendering through a camera also makes it the current camera of its scene, a side effect that
    // lasts after the call.
    EXPECT_EQ(KxFindNode(camera.GetObjectID()), KxFindScene(m_Scene.GetObjectID())->GetCurrentCamera());
    bool bBegun = false;
    for (const Pf::RecordedCall& c : System()->Calls())
        bBegun |= c.sName == "BeginScene";
    EXPECT_TRUE(bBegun);
    System()->ClearLog();
    // The same method takes the id of a 2D scene in place of a camera, and must open a scene on
    // the device for it too.
    m_Viewport.Render(m_Scene2D.GetObjectID(), 0);
    bool bSprites = false;
    for (const Pf::RecordedCall& c : System()->Calls())
        bSprites |= c.sName == "BeginScene";
    EXPECT_TRUE(bSprites);
}

TEST_F(SceneHandleTest, TheFiveFogSettersEachStoreOnlyTheirPart)
{
    m_Viewport.SetFog(1);
    m_Viewport.SetFogMode(EXP2_FOG);
    m_Viewport.SetFogColor(0.25f, 0.5f, 0.75f);
    m_Viewport.SetFogDensity(0.125f);
    m_Viewport.SetFogRange(10, 20);
    // The settings are read back only after all five calls, so a setter that overwrote another
    // one's part would show up here.
    const Kx2KViewportFog fog = KxFindViewport(m_Viewport.GetObjectID())->GetFog();
    EXPECT_EQ(1, fog.bOn);
    EXPECT_EQ(EXP2_FOG, fog.iMode);
    EXPECT_EQ(0.5f, fog.afColor[1]);
    EXPECT_EQ(0.125f, fog.fDensity);
    EXPECT_EQ(10.0f, fog.fStart);
    EXPECT_EQ(20.0f, fog.fEnd);
    m_Viewport.SetFog(0);
    EXPECT_EQ(0, KxFindViewport(m_Viewport.GetObjectID())->GetFog().bOn);
    // Switching fog off clears only the switch; the density stays stored for when it is switched
    // on again.
    EXPECT_EQ(0.125f, KxFindViewport(m_Viewport.GetObjectID())->GetFog().fDensity);
}

TEST_F(SceneHandleTest, EmittersAndTerrainsAreMadeAndDeletedThroughTheScene)
{
    const NODEid uEmitter = m_Scene.CreateEmitter(0);
    const NODEid uTerrain = m_Scene.CreateTerrain(nullptr, -1);
    ASSERT_NE(nullptr, KxFindNode(uEmitter));
    EXPECT_EQ(KX_NODE_EMITTER, KxFindNode(uEmitter)->m_iKind);
    EXPECT_EQ(KX_NODE_TERRAIN, KxFindNode(uTerrain)->m_iKind);
    // The count is taken with both objects alive, so the mismatched deletes must leave it
    // unchanged. The emitter's own delete then lowers it by two.
    const int iNodes = KxGetNodeNumber();
    m_Scene.DeleteTerrain(uEmitter); // not a terrain
    m_Scene.DeleteEmitter(uTerrain); // not an emitter
    EXPECT_EQ(iNodes, KxGetNodeNumber());
    m_Scene.DeleteEmitter(uEmitter);
    EXPECT_EQ(iNodes - 2, KxGetNodeNumber()); // with its particle node
    m_Scene.DeleteTerrain(uTerrain);
    EXPECT_EQ(nullptr, KxFindNode(uTerrain));
}

TEST_F(SceneHandleTest, PickingReachesTheSceneThroughTheHandle)
{
    LFnNode node;
    node.SetObjectID(m_Scene.CreateNode(0));
    // The box reaches from -1 to 1 on each axis. The ray starts at z = 10 and runs along -z
    // through x = 0, y = 0, so it meets the box at z = 1.
    KxFindNode(node.GetObjectID())->SetBoundingBox(-1, 1, -1, 1, -1, 1);
    const NODEid candidates[1] = {node.GetObjectID()};
    const float origin[3] = {0, 0, 10}, down[3] = {0, 0, -1};
    NODEid uHit = 0;
    EXPECT_EQ(1, m_Scene.RayIntersectNode(candidates, 1, origin, down, &uHit));
    EXPECT_EQ(node.GetObjectID(), uHit);
    // A null origin gives 0 hits, although the same candidate was hit just before.
    EXPECT_EQ(0, m_Scene.RayIntersectNode(candidates, 1, nullptr, down, &uHit));
}

TEST_F(SceneHandleTest, CharactersLoadIntoTheSceneAndAreDeletedOnlyThere)
{
    TempFolder folder;
    folder.Write("hero.lsk", "Segment hip\nParent NULL\n");
    folder.Write("all.lxx", "Skeleton hero\n");
    // Both paths must point at the temporary folder before the loads, because the characters are
    // asked for by bare names: "hero" is in hero.lsk, and all.lxx names that same skeleton.
    m_World.SetCharacterPath(folder.Path().c_str());
    m_World.SetModelPath(folder.Path().c_str());
    const CHARACTERid uHero = m_Scene.LoadCharacter("hero");
    const CHARACTERid uAll = m_Scene.LoadCharacterAll("all");
    ASSERT_NE(nullptr, KxFindCharacter(uHero));
    ASSERT_NE(nullptr, KxFindCharacter(uAll));
    EXPECT_EQ(KxFindScene(m_Scene.GetObjectID()), KxFindCharacter(uHero)->GetHost());
    // The skeleton file has a single Segment line, so each of the two characters has one part.
    EXPECT_EQ(1, KxFindCharacter(uHero)->GetPartNumber());
    EXPECT_EQ(1, KxFindCharacter(uAll)->GetPartNumber());
    EXPECT_EQ(0u, m_Scene.LoadCharacter("nobody"));

    LFnScene other;
    other.SetObjectID(m_World.CreateScene(1));
    other.DeleteCharacter(uHero); // not a character of that scene
    EXPECT_NE(nullptr, KxFindCharacter(uHero));
    m_Scene.DeleteCharacter(uHero);
    EXPECT_EQ(nullptr, KxFindCharacter(uHero));

    // A background load is pending until its read completes, then its completion has run.
    qmtest::HeldAsyncReads reads;
    int iDone = 0;
    // The callback gets the address of iDone and adds one per run, so the count shows both that it
    // ran and that it ran once. The character's id is returned at once, while the read is still
    // held back.
    const CHARACTERid uLater =
        m_Scene.BatchLoadCharacter("hero", &iDone, [](void* p) { ++*static_cast<int*>(p); });
    ASSERT_NE(0u, uLater);
    EXPECT_EQ(1, m_Scene.CheckBatchLoadStatus());
    // Pending loads are counted per scene: the other scene reports none while this one is waiting.
    EXPECT_EQ(0, other.CheckBatchLoadStatus());
    ASSERT_TRUE(reads.CompleteNext());
    EXPECT_EQ(0, m_Scene.CheckBatchLoadStatus());
    EXPECT_EQ(1, iDone);
    EXPECT_EQ(1, KxFindCharacter(uLater)->GetPartNumber());
}
