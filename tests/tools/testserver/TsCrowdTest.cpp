// A crowd in a real game stage connected to the test server: rounds of batches that bring 500 players,
// 500 monsters and 500 pets into view and take them all out again before most were built. No creature outlives
// its deletion, and resident memory stays flat after the first round.
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>

namespace
{
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n";

const int kFirstPet = 0x1A00000;

long ResidentPages()
{
    long lSize = 0, lResident = 0;
    std::ifstream("/proc/self/statm") >> lSize >> lResident;
    return lResident;
}

class CrowdServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        StartStage(kScenario, &m_Factory);
        m_Data.m_iOID = 5002;
    }

    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
};
} // namespace

TEST_F(CrowdServerTest, RoundsOfCrowdsLeaveNoCreatureBehindAndMemoryFlat)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    TCtPlayerSystem* pPlayers = pStage->GetPlayerSystem();
    TCtMonsterSystem* pMonsters = pStage->GetMonsterSystem();
    ASSERT_NE(nullptr, pPlayers);
    ASSERT_NE(nullptr, pMonsters);
    TCtPetSystem* pPets = pStage->GetPetSystem();
    ASSERT_NE(nullptr, pPets);
    ASSERT_TRUE(pPlayers->SetMe(new TCtMe));
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));

    const int kRounds = 20, kCrowd = 500, kPasses = 20;
    long lAfterFirst = 0;
    for (int iRound = 0; iRound < kRounds; ++iRound)
    {
        // New ids each round, as a crowd passing through.
        TPrMsgBatchCreateCreature create;
        TPrMsgBatchDeleteCreature remove;
        for (int i = 0; i < kCrowd; ++i)
        {
            const int iPlayer = 10000 + iRound * kCrowd + i;
            create.m_setPlayer.insert(iPlayer);
            create.m_setMonster.insert(TCtMonsterSystem::kFirstMonsterOID + iRound * kCrowd + i);
            // The appearance-id form deletes at once, so the leaving ones go one per half second.
            remove.m_setPlayer.insert(iPlayer + TCtPlayerSystem::kAppearanceSyncBit);
            remove.m_setMonster.insert(TCtMonsterSystem::kFirstMonsterOID + iRound * kCrowd + i);
            create.m_mapPet[kFirstPet + iRound * kCrowd + i] = iPlayer;
            remove.m_setPet.insert(kFirstPet + iRound * kCrowd + i);
        }
        EXPECT_EQ(1, pPlayers->HandleMsg(&create, nullptr));
        for (int i = 0; i < kPasses; ++i)
        {
            pPlayers->Update(15);
            pMonsters->Update(1);
            pPets->OnFrameUpdate(1);
        }
        // One of each built per pass, the rest still queued when they leave.
        EXPECT_EQ(kPasses + 1, pPlayers->GetPlayerCount());
        EXPECT_EQ(kPasses, pMonsters->GetMonsterCount());
        EXPECT_EQ(kPasses, pPets->GetPetCount());
        EXPECT_EQ(1, pPlayers->HandleMsg(&remove, nullptr));
        EXPECT_TRUE(pPlayers->GetCreateQueue().empty());
        EXPECT_TRUE(pMonsters->GetCreateList().empty());
        EXPECT_TRUE(pPets->GetCreateList().empty());
        for (int i = 0; i < kPasses; ++i)
        {
            pPlayers->Update(15);
            pMonsters->Update(1);
            pPets->OnFrameUpdate(1);
        }
        EXPECT_EQ(1, pPlayers->GetPlayerCount()) << "round " << iRound;
        EXPECT_EQ(0, pMonsters->GetMonsterCount()) << "round " << iRound;
        EXPECT_EQ(0, pPets->GetPetCount()) << "round " << iRound;
        if (iRound == 0)
            lAfterFirst = ResidentPages();
    }
    EXPECT_EQ((kPasses * kRounds), pPlayers->GetCreatedCount());
    const long lAfterLast = ResidentPages();
#if defined(__SANITIZE_ADDRESS__)
    // Freed blocks wait in the address sanitizer's quarantine, so resident memory grows there; its leak
    // check at exit stands for this one.
    (void)lAfterFirst;
    (void)lAfterLast;
#else
    EXPECT_LE(lAfterLast, lAfterFirst + lAfterFirst / 10) << lAfterFirst << " pages after the first round";
#endif
}
