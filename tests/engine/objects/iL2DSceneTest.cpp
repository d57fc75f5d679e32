/*
 * Drives a scene through its sprites: list order, hit tests, parent links, moves between scenes
 * and lookup by name. Setters change a sprite's depth, position or parent, the layout turns these
 * into screen rectangles, and the sort then orders the visible list from back to front. Tests that
 * move a sprite to a second scene register that scene first, because ChangeScene takes an id, and
 * unregister it before it is destroyed.
 */
#include "engine/objects/iL2DScene.h"

#include "support/SpriteFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class iL2DSceneTest : public SpriteFixture
{
  protected:
    std::vector<iL2DSprite*> Visible()
    {
        std::vector<iL2DSprite*> out;
        // Walks from head to tail, so the vector shows the exact list order, and with it the
        // drawing order after a sort.
        for (iL2DSpriteNode* n = m_pScene->GetVisibleList().Head(); n; n = n->m_pNext)
            out.push_back(n->m_pSprite);
        return out;
    }
};

TEST_F(iL2DSceneTest, NewSpriteGoesToTheHead)
{
    iL2DSprite* a = NewSprite();
    iL2DSprite* b = NewSprite();
    EXPECT_EQ(Visible(), (std::vector<iL2DSprite*>{b, a}));
}

TEST_F(iL2DSceneTest, SortOrdersByDepthThenPositionAndKeepsTies)
{
    iL2DSprite* a = NewSprite();
    iL2DSprite* b = NewSprite();
    iL2DSprite* c = NewSprite();
    // The order here is c, b, a, because a new sprite goes in at the head. The sort must be stable
    // to leave it so.
    std::vector<iL2DSprite*> before = Visible();
    m_pScene->SortSprites();
    EXPECT_EQ(Visible(), before) << "equal keys keep their order";
    // The third hot spot value is the depth. With -1 for a and 5 for c, b ends up between them,
    // which reverses the starting order completely.
    a->SetHotSpot(0, 0, -1);
    c->SetHotSpot(0, 0, 5);
    b->SetPosition(0, 3);
    m_pScene->MarkPositionsStale();
    m_pScene->UpdateLayout();
    m_pScene->SortSprites();
    EXPECT_EQ(Visible(), (std::vector<iL2DSprite*>{a, b, c}));
}

TEST_F(iL2DSceneTest, HitTestIncludesEdgesAndPrefersTheFrontSprite)
{
    iL2DSprite* back = NewSprite();
    back->SetSize(10, 10);
    iL2DSprite* front = NewSprite();
    front->SetSize(10, 10);
    front->SetHotSpot(0, 0, 1);
    SPRITEid uOut = 0;
    // Both sprites cover 0 to 10 on each axis with the edge included, so (10, 10) lies in both and
    // the greater depth decides. At x = 11 the point is one past the edge and hits neither.
    EXPECT_EQ(m_pScene->HitTestSprite(nullptr, 0, 10, 10, &uOut, 0, 0), 1);
    EXPECT_EQ(uOut, front->m_uID);
    EXPECT_EQ(m_pScene->HitTestSprite(nullptr, 0, 11, 10, &uOut, 0, 0), 0);
    EXPECT_EQ(m_pScene->HitTestSprite(nullptr, 0, 5, 5, nullptr, 0, 0), 1);
    // An id list limits the test to the sprites it names. The front sprite also covers (5, 5) but
    // is not listed, and the second id, which belongs to no sprite, is passed over.
    SPRITEid ids[] = {back->m_uID, 0x0A00FFFFu};
    uOut = 0;
    EXPECT_EQ(m_pScene->HitTestSprite(ids, 2, 5, 5, &uOut, 0, 0), 1);
    EXPECT_EQ(uOut, back->m_uID);
}

TEST_F(iL2DSceneTest, PixelTestSkipsKeyedPixels)
{
    iL2DSprite* back = NewSprite();
    back->Load(nullptr, 1, 4, 4, 0);
    iL2DSprite* front = NewSprite();
    front->Load(nullptr, 1, 4, 4, 0);
    front->SetHotSpot(0, 0, 1);
    front->SetColorKey(0, 0, 0, 1); // its blank page is all transparent now
    m_pScene->SortSprites();         // back first: the first hit is taken untested
    SPRITEid uOut = 0;
    // The sixth argument switches the pixel test on. The front sprite's pixel at (1, 1) equals its
    // color key, so the hit falls through to the back one; with 0, below, the rectangles alone
    // decide.
    EXPECT_EQ(m_pScene->HitTestSprite(nullptr, 0, 1, 1, &uOut, 1, 0), 1);
    EXPECT_EQ(uOut, back->m_uID);
    EXPECT_EQ(m_pScene->HitTestSprite(nullptr, 0, 1, 1, &uOut, 0, 0), 1);
    EXPECT_EQ(uOut, front->m_uID);
}

TEST_F(iL2DSceneTest, DeletingAParentFreesItsChildren)
{
    iL2DSprite* parent = NewSprite();
    parent->SetPosition(50, 50);
    iL2DSprite* child = NewSprite(parent->m_uID);
    m_pScene->DeleteSprite(parent->m_uID);
    EXPECT_EQ(child->GetParent(), 0u);
    m_pScene->UpdateLayout();
    // The child's own position is 0, so its left edge counted from the parent's 50 before. Without
    // the parent the new layout brings it back to 0.
    EXPECT_EQ(child->m_rcScreen.left, 0);
    // Deleting an id that no sprite holds must pass without effect.
    m_pScene->DeleteSprite(0x0A00FFFFu);
}

// A parent pointer never outlives its sprite: children in other scenes lose a deleted parent too, and a
// deleted child leaves its parent's list, also when a whole scene goes.
TEST_F(iL2DSceneTest, ParentsAndChildrenAcrossScenesNeverKeepADeletedSprite)
{
    iL2DScene other(&m_World);
    const SCENE2Did uOther = KxRegisterScene2D(&other);
    iL2DSprite* parent = NewSprite();
    iL2DSprite* near = NewSprite(parent->m_uID);
    iL2DSprite* far = NewSprite(parent->m_uID);
    far->ChangeScene(uOther);
    ASSERT_EQ(far->GetParent(), parent->m_uID) << "a moved child keeps its parent";
    // The child list takes no account of scenes: near is still in the first one, far is in the
    // other, and both count.
    EXPECT_EQ(parent->Children().size(), 2u);
    m_pScene->DeleteSprite(near->m_uID);
    EXPECT_EQ(parent->Children(), std::vector<iL2DSprite*>{far});
    m_pScene->DeleteSprite(parent->m_uID);
    EXPECT_EQ(far->GetParent(), 0u);
    far->SetPosition(3, 4);
    // The layout has to be marked stale before it is updated. With the parent gone, far's left
    // edge is simply its own x of 3.
    other.MarkPositionsStale();
    other.UpdateLayout();
    EXPECT_EQ(far->m_rcScreen.left, 3);

    // A scene's end frees its sprites' ties with sprites of other scenes.
    iL2DSprite* keeper = NewSprite();
    {
        // Two ties cross between the scenes in opposite directions: child lives in brief under
        // keeper, while orphan lives in the fixture's scene under a sprite of brief. The end of
        // brief has to cut both.
        iL2DScene brief(&m_World);
        const SCENE2Did uBrief = KxRegisterScene2D(&brief);
        iL2DSprite* child = NewSprite(keeper->m_uID);
        child->ChangeScene(uBrief);
        SPRITEid uParentThere = brief.CreateSprite(0);
        iL2DSprite* orphan = NewSprite(uParentThere);
        ASSERT_EQ(orphan->GetParent(), uParentThere);
        KxUnregisterScene2D(&brief);
        // brief ends here with its two sprites
        (void)orphan;
    }
    EXPECT_TRUE(keeper->Children().empty());
    // The walk covers orphan as well, whose parent was destroyed together with brief.
    for (iL2DSpriteNode* n = m_pScene->GetVisibleList().Head(); n; n = n->m_pNext)
        EXPECT_EQ(n->m_pSprite->GetParent(), 0u);
    KxUnregisterScene2D(&other);
}

TEST_F(iL2DSceneTest, DeletingASpriteOfAnotherSceneTakesItOutOfItsOwn)
{
    iL2DScene other(&m_World);
    SPRITEid uForeign = other.CreateSprite(0);
    // The delete goes through the fixture's scene although the sprite belongs to the other one:
    // the sprite is found by its id and unlinked from the list that really holds it.
    m_pScene->DeleteSprite(uForeign);
    EXPECT_EQ(KxFindSprite(uForeign), nullptr);
    EXPECT_TRUE(other.GetVisibleList().IsEmpty());
}

TEST_F(iL2DSceneTest, ChangeSceneMovesTheSpriteWithinItsWorld)
{
    iL2DScene other(&m_World);
    const SCENE2Did uOther = KxRegisterScene2D(&other);
    iL2DSprite* parent = NewSprite();
    iL2DSprite* child = NewSprite(parent->m_uID);
    // The flag is cleared first, so the check further down shows that a move alone does not mark
    // the new scene's layout as dirty.
    other.LayoutDirty(0);
    parent->ChangeScene(uOther);
    EXPECT_EQ(parent->m_pScene, &other);
    // A moved sprite is filed at the tail, whereas a newly created one goes to the head.
    EXPECT_EQ(other.GetVisibleList().Tail()->m_pSprite, parent);
    EXPECT_EQ(m_pScene->GetVisibleList().Find(parent), nullptr);
    // The rule is one-sided: a child that moves keeps its parent, but a parent that moves loses
    // the children it leaves behind.
    EXPECT_EQ(child->GetParent(), 0u) << "children of the old scene lose it";
    EXPECT_FALSE(other.IsLayoutDirty());

    // A scene of a second world is registered and can be found by its id, so the refusal must come
    // from comparing worlds and not from a failed lookup.
    qmtest::SpriteWorld elsewhere;
    iL2DScene foreign(&elsewhere);
    const SCENE2Did uForeign = KxRegisterScene2D(&foreign);
    parent->ChangeScene(uForeign);
    EXPECT_EQ(parent->m_pScene, &other) << "another world's scene is refused";
    m_pScene->DeleteSprite(parent->m_uID);
    EXPECT_TRUE(other.GetVisibleList().IsEmpty());
    KxUnregisterScene2D(&foreign);
    KxUnregisterScene2D(&other);
}

TEST_F(iL2DSceneTest, FindSpriteLooksInBothListsIgnoringCase)
{
    iL2DSprite* a = NewSprite();
    a->SetName("Button");
    // Hiding moves the sprite to the hidden list, so the search by name has to go through that
    // list too.
    a->SetVisible(0);
    EXPECT_EQ(m_pScene->FindSprite("bUTTON"), a->m_uID);
    EXPECT_EQ(m_pScene->FindSprite(nullptr), 0u);
    EXPECT_EQ(m_pScene->FindSprite("none"), 0u);
}

TEST_F(iL2DSceneTest, SceneIdsAndFontSpaces)
{
    const SCENE2Did uID = KxRegisterScene2D(m_pScene.get());
    EXPECT_EQ(uID >> 24, 0x04u);
    EXPECT_EQ(KxFindScene2D(uID), m_pScene.get());
    EXPECT_EQ(KxGetScene2DID(m_pScene.get()), uID);
    int a = 0, b = 0;
    m_pScene->GetFontSpace(&a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    KxUnregisterScene2D(m_pScene.get());
    EXPECT_EQ(KxFindScene2D(uID), nullptr);
}
} // namespace
