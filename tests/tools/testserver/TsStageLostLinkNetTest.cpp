// A real game stage whose region link drops: the own player's objects synchronised over that link leave
// it with the link, and the updater keeps no sync stub of it.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "support/LogCapture.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kScenario = std::string(qmtest::kHeroScenarioHead) + "syncplayer 5002\n";

class LostLinkTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        StartStage(kScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
    }
    TCtGameStageFactory m_Factory;
};
} // namespace

TEST_F(LostLinkTest, TheLostRegionLinkTakesItsSynchronisedObjectsWithIt)
{
    LogCapture log;
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    TCtPlayerSystem* pPlayers = pStage->GetPlayerSystem();
    TScSyncObjUpdater* pUpdater = pStage->GetSyncUpdater();
    ASSERT_NE(nullptr, pPlayers);
    ASSERT_NE(nullptr, pUpdater);
    auto complete = [&] {
        TCtMe* pMe = pPlayers->GetMe();
        return pMe && pMe->GetAppearanceAttrObj()->GetConnectionMode() == GSC_CONNECTION_MODE_COMPLETE;
    };
    ASSERT_TRUE(RunUntil(pStage.get(), complete)) << ::testing::PrintToString(m_Seen);
    EXPECT_GT(pUpdater->SyncStubs(FALSE).Count(), 0);

    m_Server.Kill();
    m_Server.Wait();
    // The client hears of the loss a run or two after the socket closes.
    int iRuns = 0;
    RunUntil(pStage.get(), [&] { return pUpdater->SyncStubs(FALSE).Count() == 0 || ++iRuns > 200; });
    EXPECT_EQ(0, pUpdater->SyncStubs(FALSE).Count());
    ASSERT_NE(nullptr, pPlayers->GetMe());
    EXPECT_NE(GSC_CONNECTION_MODE_COMPLETE, pPlayers->GetMe()->GetAppearanceAttrObj()->GetConnectionMode());
    EXPECT_NE(GSC_CONNECTION_MODE_COMPLETE, pPlayers->GetMe()->GetPersonalAttrObj()->GetConnectionMode());
}
