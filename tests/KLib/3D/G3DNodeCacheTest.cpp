/*
 * Checks the reference-counted caches that map a name and a world/scene slot pair to an engine id.
 * Adding a name or a user raises a count, releasing lowers it, and the release that reaches zero
 * deletes the master node from its scene. The tests create real nodes in the fixture's scenes and
 * then ask whether those nodes still exist, so they observe the deletion itself and not just the
 * bookkeeping. The last test drives the cache elements directly, since their destructors do the
 * deleting.
 */
#include "KLib/3D/G3DNodeCache.h"

#include "engine/world/LFnScene.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
class G3DNodeCacheTest : public qmtest::G3DSceneFixture
{
  protected:
    // The node is made directly in a scene of world 0, so no cache knows it until a test adds it.
    NODEid NewNode(int iScene = 0) { return G3DGetScene(0, iScene).GetHandle().CreateNode(0); }
};
} // namespace

TEST_F(G3DNodeCacheTest, AddingANameTwiceKeepsTheFirstMasterAndReleasingTheLastUserDeletesIt)
{
    G3DNodeCache& cache = G3DGetModelNodeCache();
    const NODEid idFirst = NewNode(), idSecond = NewNode();
    cache.Add(idFirst, "tree", 0, 0);
    // The repeated name only raises the user count to 2; idSecond is not stored, so its owner
    // remains responsible for it.
    cache.Add(idSecond, "tree", 0, 0);
    EXPECT_EQ(idFirst, cache.Find("tree", 0, 0));
    EXPECT_EQ(2, cache.GetUsers("tree", 0, 0));

    cache.Release("tree", 0, 0);
    EXPECT_EQ(1, cache.GetUsers("tree", 0, 0));
    EXPECT_EQ(idFirst, cache.Find("tree", 0, 0));
    EXPECT_TRUE(Exists(idFirst));

    cache.Release("tree", 0, 0);
    EXPECT_EQ(0u, cache.Find("tree", 0, 0));
    EXPECT_FALSE(Exists(idFirst));
    // The id given to the second add was never the cache's.
    EXPECT_TRUE(Exists(idSecond));
    // One release more than there were users: the entry is already gone, so this must neither fail
    // nor touch the second node.
    cache.Release("tree", 0, 0);
    EXPECT_TRUE(Exists(idSecond));
}

TEST_F(G3DNodeCacheTest, SlotPairsAndLetterCaseMakeDifferentKeys)
{
    G3DNodeCache& cache = G3DGetModelNodeCache();
    const NODEid idA = NewNode(0), idB = NewNode(1), idC = NewNode(0);
    cache.Add(idA, "tree", 0, 0);
    cache.Add(idB, "tree", 0, 1);
    cache.Add(idC, "Tree", 0, 0);
    struct Case
    {
        const char* pName;
        int iScene;
        NODEid idWant;
    };
    // A result of 0 means not found. "TREE" matches neither "tree" nor "Tree", and scene 2 has no
    // entry although the name is known in scenes 0 and 1.
    const Case cases[] = {{"tree", 0, idA}, {"tree", 1, idB}, {"Tree", 0, idC}, {"TREE", 0, 0}, {"", 0, 0},
                          {"tree", 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.idWant, cache.Find(c.pName, 0, c.iScene)) << c.pName << " " << c.iScene;

    // An empty name is not cached, so looking it up afterwards still gives 0.
    cache.Add(NewNode(), "", 0, 0);
    EXPECT_EQ(0u, cache.Find("", 0, 0));
    cache.Release("tree", 0, 1);
    EXPECT_FALSE(Exists(idB));
    EXPECT_EQ(idA, cache.Find("tree", 0, 0));
    // The audio cache is another list.
    EXPECT_EQ(0u, G3DGetAudioNodeCache().Find("tree", 0, 0));
}

TEST_F(G3DNodeCacheTest, ReleasingWhatWasNeverAddedDoesNothing)
{
    G3DNodeCache& cache = G3DGetModelNodeCache();
    cache.Release("tree", 0, 0);
    const NODEid id = NewNode();
    cache.Add(id, "tree", 0, 0);
    cache.Release("rock", 0, 0);
    // The name is known here but world 3 has no entry for it, so the single user in world 0 stays
    // counted.
    cache.Release("tree", 3, 0);
    EXPECT_EQ(1, cache.GetUsers("tree", 0, 0));
    EXPECT_TRUE(Exists(id));
}

TEST_F(G3DNodeCacheTest, SkinAndSkeletonCachesCountUsersByEngineId)
{
    G3DSkinCache& skins = G3DGetSkinCache();
    const NODEid idSkin = NewNode();
    skins.Add(idSkin, "BODY.LSK", 0, 0);
    // Of the three calls only this one counts, giving 1 + 1 = 2 users. The next has an unknown id,
    // and the last has the right id under the wrong scene.
    skins.AddUser(idSkin, 0, 0);
    skins.AddUser(idSkin + 1000, 0, 0);
    skins.AddUser(idSkin, 0, 1);
    EXPECT_EQ(2, skins.GetUsers("BODY.LSK", 0, 0));
    skins.Release("BODY.LSK", 0, 0);
    EXPECT_TRUE(Exists(idSkin));
    skins.Release("BODY.LSK", 0, 0);
    EXPECT_FALSE(Exists(idSkin));

    G3DSkeletonCache& skeletons = G3DGetSkeletonCache();
    // 77 is a plain number for which the test creates no node; adding and counting users needs
    // only the id and the slot pair.
    skeletons.Add(77, "HERO.LBC", 0, 0);
    skeletons.AddUser(77, 0, 0);
    EXPECT_EQ(77u, skeletons.Find("HERO.LBC", 0, 0));
    EXPECT_EQ(2, skeletons.GetUsers("HERO.LBC", 0, 0));
}

TEST_F(G3DNodeCacheTest, ClearDeletesEveryMaster)
{
    const NODEid idA = NewNode(0), idB = NewNode(1);
    G3DGetModelNodeCache().Add(idA, "a", 0, 0);
    G3DGetAudioNodeCache().Add(idB, "b", 0, 1);
    // Clearing ignores user counts: both masters go although neither was released.
    qmtest::ResetG3DCaches();
    EXPECT_FALSE(Exists(idA));
    EXPECT_FALSE(Exists(idB));
    EXPECT_EQ(0u, G3DGetModelNodeCache().Find("a", 0, 0));
}

TEST_F(G3DNodeCacheTest, AnElementWhoseSlotPairIsOutsideTheUniverseDeletesNothing)
{
    const NODEid idSkin = NewNode();
    LogCapture log;
    // The pairs leave the range at both ends, for the world and for the scene in turn.
    for (auto [iWorld, iScene] : {std::pair{8, 0}, std::pair{-1, 0}, std::pair{0, 16}, std::pair{0, -1}})
    {
        {
            // The element is built with a valid pair and altered afterwards, so the bad pair is
            // first met by the destructor at the end of this scope.
            _G3DSkinElement skin("BODY.LSK", idSkin, 0, 0);
            skin.m_iGameworldIdx = iWorld;
            skin.m_iSceneIdx = iScene;
        }
        {
            _G3DSkeletonElement skeleton("HERO.LBC", 77, iWorld, iScene);
        }
    }
    EXPECT_TRUE(Exists(idSkin));
    EXPECT_TRUE(log.Saw("slot pair (8, 0) is outside the universe"));
    EXPECT_TRUE(log.Saw("slot pair (0, -1) is outside the universe"));
    {
        // The same id with a valid pair does delete the node at scope end, which shows that the
        // earlier survival was due to the slot pair alone.
        _G3DSkinElement skin("BODY.LSK", idSkin, 0, 0);
    }
    EXPECT_FALSE(Exists(idSkin));
}
