/*
 * Checks the fixed table of game world slots and the scene and viewport slots inside each one. Set
 * wraps an existing engine world and registers its default scene and viewport in slot 0,
 * CreateGameWorld also makes the engine world, Reset frees the slot without ending the world, and
 * EndGameWorld ends it too. An id of 0 marks a free slot, and filling a slot that is taken is an
 * assertion, so the slots have to be emptied between tests.
 */
#include "KLib/3D/G3DUniverse.h"

#include "engine/world/LFnGameWorld.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

namespace
{
class G3DUniverseTest : public HandleWorldFixture
{
  protected:
    void TearDown() override
    {
        // The table outlives a test. Scenes and viewports are reset one by one because the world's
        // Reset clears slot 0 only, and the tests fill scene slots 3 and 15 as well.
        for (int i = 0; i < G3DUniverse::kUniverses; ++i)
        {
            G3DGameWorld& w = G3DUniverse::GetUniverse(i);
            for (int j = 0; j < G3DGameWorld::kScenes; ++j)
                w.GetScene(j).Reset();
            for (int j = 0; j < G3DGameWorld::kViewports; ++j)
                w.GetViewport(j).Reset();
            G3DUniverse::EndGameWorld(i);
            w.Reset();
        }
        HandleWorldFixture::TearDown();
    }
};
} // namespace

TEST_F(G3DUniverseTest, SetRegistersTheDefaultSceneAndViewportInSlotZero)
{
    LFnGameWorld world;
    // A second handle to the same engine world, so the expected ids come from the engine and not
    // from the slot under test.
    world.SetObjectID(m_uWorld);
    G3DGameWorld& u = G3DUniverse::GetUniverse(0);
    u.Set(m_uWorld, "DEFAULT_GAMWORLD", nullptr, 0, 0, 800, 600, 16, 0, 0, 2);
    EXPECT_EQ(m_uWorld, u.GetGameWorldID());
    EXPECT_EQ(m_uWorld, u.GetHandle().GetObjectID());
    EXPECT_EQ(world.GetDefaultScene(), G3DGetScene(0, 0).GetSceneID());
    EXPECT_NE(0u, G3DGetScene(0, 0).GetSceneID());
    EXPECT_STREQ("DEFAULT_SCENE", G3DGetScene(0, 0).GetName().c_str());
    EXPECT_EQ(2, G3DGetScene(0, 0).GetGroupCount());
    EXPECT_EQ(world.GetDefaultViewport(), G3DGetViewport(0, 0).GetViewportID());
    EXPECT_STREQ("DEFAULT_VIEWPORT", G3DGetViewport(0, 0).GetName().c_str());
    int x, y, w, h;
    G3DGetViewport(0, 0).GetRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{0, 0, 800, 600}), (std::vector<int>{x, y, w, h}));
    for (int i = 1; i < 16; ++i)
    {
        EXPECT_EQ(0u, G3DGetScene(0, i).GetSceneID()) << i;
        EXPECT_EQ(0u, G3DGetViewport(0, i).GetViewportID()) << i;
    }
    EXPECT_EQ(0u, G3DUniverse::GetUniverse(1).GetGameWorldID());
}

TEST_F(G3DUniverseTest, ResetFreesSlotZeroOnlyAndFreeSlotsReportTheirDefaults)
{
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    G3DGameWorld& u = G3DUniverse::GetUniverse(2);
    // These values differ from the defaults a free slot reports, so the checks below would notice
    // a member that Reset left alone.
    u.Set(m_uWorld, "W", nullptr, 1, 2, 300, 200, 32, 1, 0, 1);
    SCENEid uScene = world.CreateScene(1);
    ASSERT_NE(0u, uScene);
    u.GetScene(3).Set(uScene, "VIEW", 1);
    u.Reset();
    EXPECT_EQ(0u, u.GetGameWorldID());
    EXPECT_EQ(0u, u.GetHandle().GetObjectID());
    EXPECT_EQ(0u, u.GetScene(0).GetSceneID());
    EXPECT_EQ(1, u.GetScene(0).GetGroupCount());
    EXPECT_EQ(uScene, u.GetScene(3).GetSceneID());
    int x, y, w, h;
    u.GetViewport(0).GetRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{0, 0, 640, 480}), (std::vector<int>{x, y, w, h}));
    u.GetRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{0, 0, 640, 480}), (std::vector<int>{x, y, w, h}));
    EXPECT_EQ(16, u.GetColourDepth());
    EXPECT_EQ(0, u.GetSwitch1());
    EXPECT_EQ(1, u.GetSwitch2());
    // The scene slots lie next to each other in memory, so slot 15 is 15 elements past slot 0.
    EXPECT_EQ(15, &u.GetScene(15) - &u.GetScene(0));
}

TEST_F(G3DUniverseTest, CreateAndEndGameWorldGoThroughTheEngine)
{
    ASSERT_EQ(1, G3DUniverse::CreateGameWorld(4, "FOUR", nullptr, 0, 0, 640, 480, 16, 0, 0, 2));
    uint32_t uWorld = G3DUniverse::GetUniverse(4).GetGameWorldID();
    EXPECT_NE(0u, uWorld);
    LFnGameWorld world;
    world.SetObjectID(uWorld);
    EXPECT_EQ(world.GetDefaultScene(), G3DGetScene(4, 0).GetSceneID());
    EXPECT_NE(0u, world.GetDefaultScene());
    EXPECT_EQ(1, G3DUniverse::EndGameWorld(4));
    EXPECT_EQ(0u, G3DUniverse::GetUniverse(4).GetGameWorldID());
    EXPECT_EQ(0u, world.GetDefaultScene()); // the engine world is gone
    // Ending a slot that is already free still reports 1, so callers need not check first.
    EXPECT_EQ(1, G3DUniverse::EndGameWorld(4));
}

TEST_F(G3DUniverseTest, BadIndicesAndDoubleFillsAreAssertions)
{
    // EXPECT_DEATH runs its statement in a child process, so what the statement does is lost here.
    // The Set calls that prepare a filled slot therefore stand outside it.
    EXPECT_DEATH(G3DUniverse::GetUniverse(8), "Assertion failed, exp: \"iIdx >= 0 && iIdx < 8\"");
    EXPECT_DEATH(G3DUniverse::GetUniverse(-1), "iIdx >= 0 && iIdx < 8");
    EXPECT_DEATH(G3DGetScene(0, 16), "Assertion failed, exp: \"iIdx >= 0 && iIdx < 16\"");
    EXPECT_DEATH(G3DGetViewport(0, -1), "iIdx >= 0 && iIdx < 16");
    EXPECT_DEATH(G3DUniverse::EndGameWorld(8), "iIdx >= 0 && iIdx < 8");
    G3DGetScene(0, 15).Set(7, "S", 1);
    EXPECT_DEATH(G3DGetScene(0, 15).Set(7, "S", 1), "_m_idScene == 0");
    EXPECT_DEATH(G3DGetScene(0, 14).Set(0, "S", 1), "idScene != 0");
    EXPECT_DEATH(G3DGetViewport(0, 14).Set(0, "V", 0, 0, 1, 1), "idVp != 0");
    G3DUniverse::GetUniverse(1).Set(m_uWorld, "W", nullptr, 0, 0, 800, 600, 16, 0, 0, 1);
    EXPECT_DEATH(G3DUniverse::GetUniverse(1).Set(m_uWorld, "W", nullptr, 0, 0, 800, 600, 16, 0, 0, 1),
                 "_m_idGameworld == 0");
    EXPECT_DEATH(G3DUniverse::CreateGameWorld(1, "W", nullptr, 0, 0, 800, 600, 16, 0, 0, 1),
                 "Assertion failed, exp: \"0\"");
    // Filled by hand over a world of the fixture: freed without ending that world.
    G3DUniverse::GetUniverse(1).Reset();
}
