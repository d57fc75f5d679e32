// Creatures placed by hand in one room, found through the systems that keep them.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TFsUnit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// Hands back the pointer it was given, so a creature can be positioned, shown and passed to its
// system in a single expression. It takes the concrete type as T, which keeps the result fit for
// AddMonster or AddNPC without a cast.
template <class T> T* Placed(T* p, const GMhVector& position, BOOL bShown)
{
    p->MoveTo(position);
    p->Show(bShown);
    return p;
}

// AddPlayer takes no id argument, so the id must already be in the appearance attributes when the
// player is added; GetPlayer then finds the player under it.
TCtPlayer* NewPlayer(int iOID)
{
    TCtPlayer* p = new TCtPlayer;
    p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
    return p;
}

// A room with the own player, two other players, a monster, a talking NPC and the own pet.
class OneRoomTest : public testing::Test
{
  protected:
    // The ids differ between the kinds, so asking one system for another kind's id has to miss.
    // kSmithGlobal is a second number carried by the NPC and is not the key it is looked up by.
    enum
    {
        kMe = 100,
        kAnn = 101,
        kBob = 102,
        kWolf = 0x1000010,
        kSmith = 0x1800020,
        kSmithGlobal = 77,
        kPet = 0x1A00030,
    };

    // The checks here are EXPECT and not ASSERT, because a fatal gtest assertion returns from its
    // function and cannot be used in a constructor.
    OneRoomTest()
    {
        TCtMe* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = kMe;
        EXPECT_TRUE(m_Players.SetMe(Placed(pMe, GMhVector(0, 0, 0), TRUE)));
        EXPECT_TRUE(m_Players.AddPlayer(Placed(NewPlayer(kAnn), GMhVector(30, 40, 0), TRUE)));
        // Bob is the one creature placed hidden, which gives the shown flag a false case, and his
        // z of 2 is the one height that isn't 0.
        EXPECT_TRUE(m_Players.AddPlayer(Placed(NewPlayer(kBob), GMhVector(-10, 5, 2), FALSE)));
        EXPECT_TRUE(m_Monsters.AddMonster(Placed(new TCtMonster(kWolf), GMhVector(100, 0, 0), TRUE)));
        EXPECT_TRUE(m_NPCs.AddNPC(Placed(new TCtNPC(kSmith, kSmithGlobal, TRUE), GMhVector(0, 50, 0), TRUE)));
        // The second TRUE marks the pet as the own one, which is what GetMyPet later answers with.
        EXPECT_TRUE(m_Pets.AddPet(Placed(new TCtPet(kPet), GMhVector(1, 1, 0), TRUE), TRUE));
    }

    // Declared before the systems because they take its address: members are built in this order
    // and destroyed in reverse, so the application outlives all four.
    GDsApp m_App{FALSE, 30};
    TCtPlayerSystem m_Players{&m_App};
    TCtMonsterSystem m_Monsters{&m_App};
    TCtNPCSystem m_NPCs{&m_App};
    TCtPetSystem m_Pets{&m_App};
};

} // namespace

TEST_F(OneRoomTest, CreaturesReportTheirIdsPositionsAndShownFlags)
{
    TCtMe* pMe = m_Players.GetMe();
    ASSERT_NE(pMe, nullptr);
    EXPECT_EQ(pMe->GetOID(), kMe);
    EXPECT_EQ(m_Players.GetPlayer(kMe), pMe);
    TCtPlayer* pAnn = m_Players.GetPlayer(kAnn);
    TCtPlayer* pBob = m_Players.GetPlayer(kBob);
    ASSERT_NE(pAnn, nullptr);
    ASSERT_NE(pBob, nullptr);
    EXPECT_EQ(pAnn->Position()[1], 40.0f);
    EXPECT_TRUE(pAnn->IsShow());
    EXPECT_FALSE(pBob->IsShow());
    EXPECT_EQ(pBob->Position()[2], 2.0f);
    // The own player stands at the origin and Ann at (30, 40, 0), so the result is 900 + 1600 =
    // 2500, with no square root taken.
    EXPECT_FLOAT_EQ(pMe->ComputeSquareDistance(*pAnn), 2500.0f);

    TCtMonster* pWolf = m_Monsters.GetMonster(kWolf);
    ASSERT_NE(pWolf, nullptr);
    EXPECT_EQ(pWolf->GetOID(), kWolf);
    // GetCreature answers with the base type, so the monster is cast up before the two pointers
    // are compared.
    EXPECT_EQ(m_Monsters.GetCreature(kWolf), static_cast<TCtCreature*>(pWolf));
    EXPECT_EQ(pWolf->Position()[0], 100.0f);

    TCtNPC* pSmith = m_NPCs.GetNPC(kSmith);
    ASSERT_NE(pSmith, nullptr);
    EXPECT_EQ(pSmith->GetOID(), kSmith);
    EXPECT_EQ(pSmith->GetGlobalNPCID(), kSmithGlobal);
    EXPECT_TRUE(pSmith->IsTalkNPC());
    EXPECT_EQ(m_NPCs.GetCreature(kSmith), static_cast<TCtCreature*>(pSmith));

    TCtPet* pPet = m_Pets.GetMyPet();
    ASSERT_NE(pPet, nullptr);
    EXPECT_EQ(pPet->MbOID(), kPet);
    EXPECT_EQ(m_Pets.GetPet(kPet), pPet);
    EXPECT_TRUE(pPet->IsShow());
}

TEST_F(OneRoomTest, AMissingIdGivesNull)
{
    EXPECT_EQ(m_Players.GetPlayer(999), nullptr);
    // The id is in use, but by the NPC. A monster system that answered here would be mixing the
    // kinds; the checks below do the same with the wolf's id.
    EXPECT_EQ(m_Monsters.GetMonster(kSmith), nullptr);
    EXPECT_EQ(m_Monsters.GetCreature(kSmith), nullptr);
    EXPECT_EQ(m_NPCs.GetNPC(kWolf), nullptr);
    EXPECT_EQ(m_NPCs.GetCreature(kWolf), nullptr);
    EXPECT_EQ(m_Pets.GetPet(kWolf), nullptr);
    // These systems share the application with the filled ones, so their null answers also show
    // that creatures are kept per system and not in the application.
    TCtPlayerSystem empty(&m_App);
    EXPECT_EQ(empty.GetMe(), nullptr);
    TCtPetSystem noPets(&m_App);
    EXPECT_EQ(noPets.GetMyPet(), nullptr);
}

TEST_F(OneRoomTest, IterationsVisitEachCreatureOnce)
{
    std::set<int> seen;
    // iSlot carries the position of a walk from the first call through the next calls to the end
    // call. Once a walk is ended, the same variable can start one in another system.
    int iSlot = -1;
    for (TCtPlayer* p = m_Players.GetFirstPlayer(iSlot); p; p = m_Players.GetNextPlayer(iSlot))
        EXPECT_TRUE(seen.insert(p->GetOID()).second);
    m_Players.EndPlayerIteration(iSlot);
    EXPECT_EQ(seen, (std::set<int>{kMe, kAnn, kBob}));

    // A right creature adds 1 and a wrong one 100, so a total of 3 can come only from three right
    // visits and no wrong one.
    int iCount = 0;
    for (TCtMonster* p = m_Monsters.GetFirstMonster(iSlot); p; p = m_Monsters.GetNextMonster(iSlot))
        iCount += p->GetOID() == kWolf ? 1 : 100;
    m_Monsters.EndMonsterIteration(iSlot);
    for (TCtNPC* p = m_NPCs.GetFirstNPC(iSlot); p; p = m_NPCs.GetNextNPC(iSlot))
        iCount += p->GetOID() == kSmith ? 1 : 100;
    m_NPCs.EndNPCIteration(iSlot);
    for (TCtPet* p = m_Pets.GetFirstPet(iSlot); p; p = m_Pets.GetNextPet(iSlot))
        iCount += p->MbOID() == kPet ? 1 : 100;
    m_Pets.EndPetIteration(iSlot);
    EXPECT_EQ(iCount, 3);
}

// Bob is removed while the walk stands on the own player. The walk must go on from there without
// stopping at him, so the two visits are the own player and Ann.
TEST_F(OneRoomTest, RemovingDuringAWalkSkipsTheRemovedAndStatisticsCount)
{
    int iSlot = -1;
    int iVisited = 0;
    for (TCtPlayer* p = m_Players.GetFirstPlayer(iSlot); p; p = m_Players.GetNextPlayer(iSlot))
    {
        ++iVisited;
        if (p->GetOID() == kMe)
            EXPECT_TRUE(m_Players.RemovePlayer(kBob));
    }
    m_Players.EndPlayerIteration(iSlot);
    EXPECT_EQ(iVisited, 2);
    EXPECT_EQ(m_Players.GetPlayer(kBob), nullptr);
    EXPECT_FALSE(m_Players.RemovePlayer(kBob));
    // Three players were added and one removed, which leaves two. The failed second removal of Bob
    // doesn't count: Deleted stays at 1.
    EXPECT_STREQ(m_Players.GetStatisticsText().c_str(), "PlayerSize:2  Created:3 Deleted:1 Cache:0");

    // The own player and the own pet are removed by id like the others, and the separate access
    // through GetMe and GetMyPet must turn null with them, or it would lead to a creature that is
    // gone.
    EXPECT_TRUE(m_Players.RemovePlayer(kMe));
    EXPECT_EQ(m_Players.GetMe(), nullptr);
    EXPECT_TRUE(m_Pets.RemovePet(kPet));
    EXPECT_EQ(m_Pets.GetMyPet(), nullptr);
    EXPECT_STREQ(m_Monsters.GetStatisticsText().c_str(), "MonsterSize:1  Created:1 Deleted:0 CreateError:0");
}

TEST_F(OneRoomTest, AKnownIdOrNullIsRefused)
{
    EXPECT_FALSE(m_Players.AddPlayer(NewPlayer(kAnn)));
    EXPECT_FALSE(m_Players.AddPlayer(nullptr));
    TCtMe* pSecond = new TCtMe;
    // 555 is a free id, so the refusal comes from the own player already being set and not from a
    // known id.
    pSecond->GetAppearanceAttrObj()->m_iPlayerOID = 555;
    EXPECT_FALSE(m_Players.SetMe(pSecond));
    // A refused SetMe leaves the object with the caller, so it is deleted here.
    delete pSecond;
    EXPECT_FALSE(m_Monsters.AddMonster(new TCtMonster(kWolf)));
    // This NPC has the known id but another global number and no talk flag. If it had replaced the
    // smith, the talk check at the end would fail.
    EXPECT_FALSE(m_NPCs.AddNPC(new TCtNPC(kSmith, 1, FALSE)));
    EXPECT_FALSE(m_Pets.AddPet(new TCtPet(kPet), FALSE));
    EXPECT_FALSE(m_Pets.AddPet(nullptr, TRUE));
    EXPECT_EQ(m_Players.GetPlayerCount(), 3);
    EXPECT_EQ(m_Monsters.GetMonsterCount(), 1);
    EXPECT_EQ(m_NPCs.GetNPCCount(), 1);
    EXPECT_EQ(m_Pets.GetPetCount(), 1);
    // The first stays.
    EXPECT_TRUE(m_NPCs.GetNPC(kSmith)->IsTalkNPC());
}

TEST_F(OneRoomTest, FightingUnitsNameTheirCombatants)
{
    TCtPlayer* pAnn = m_Players.GetPlayer(kAnn);
    TCtMonster* pWolf = m_Monsters.GetMonster(kWolf);
    TCtNPC* pSmith = m_NPCs.GetNPC(kSmith);
    TFsUnit player(pAnn);
    TFsUnit monster(pWolf);
    TFsUnit npc(pSmith);
    EXPECT_EQ(player.GetKind(), TFsUnit::kKindPlayer);
    EXPECT_TRUE(player.IsPlayer());
    EXPECT_EQ(player.GetPlayer(), pAnn);
    // Asking a unit for a kind it does not hold gives null, so the getters can be used as a test
    // of the kind.
    EXPECT_EQ(player.GetMonster(), nullptr);
    EXPECT_EQ(player.GetOID(), kAnn);
    EXPECT_TRUE(monster.IsMonster());
    EXPECT_EQ(monster.GetMonster(), pWolf);
    EXPECT_EQ(monster.GetOID(), kWolf);
    EXPECT_EQ(npc.GetKind(), TFsUnit::kKindNPC);
    EXPECT_EQ(npc.GetNPC(), pSmith);
    EXPECT_EQ(npc.GetPlayer(), nullptr);
    EXPECT_EQ(npc.GetOID(), kSmith);
    // The cast names the kind that is meant, which a bare nullptr would leave open. A unit without
    // a combatant has the id 0.
    EXPECT_EQ(TFsUnit(static_cast<TMbNPC*>(nullptr)).GetOID(), 0);

    EXPECT_EQ(pAnn->IsAttackable(), 1);
    EXPECT_EQ(pWolf->IsAttackable(), 1);
    EXPECT_EQ(pSmith->IsAttackable(), 0);
    EXPECT_EQ(m_Pets.GetMyPet()->IsAttackable(), 0);
}

TEST_F(OneRoomTest, TheOwnPlayerAimsThroughTheFightingSystem)
{
    TCtFightingSystem fighting(&m_App);
    TCtMe* pMe = m_Players.GetMe();
    // 0 stands for no aimed skill: it is the value at the start and also the one that takes the
    // aim back below.
    EXPECT_EQ(pMe->GetAimSkill(), 0);
    fighting.SetAimSkill(pMe, 2105);
    EXPECT_EQ(pMe->GetAimSkill(), 2105);
    fighting.SetAimSkill(pMe, 0);
    EXPECT_EQ(pMe->GetAimSkill(), 0);
}

TEST(TCtCreatureTest, KeepsPoseSizePathDataAndMoveOrders)
{
    TCtCreature creature;
    EXPECT_EQ(creature.GetPoseState(), 0);
    creature.ChangePoseState(7, 2, FALSE, TRUE);
    EXPECT_EQ(creature.GetPoseState(), 7);
    // AttackMode reads without an argument and sets with one. Setting it must leave the pose state
    // at 7.
    EXPECT_EQ(creature.AttackMode(), 0);
    creature.AttackMode(1);
    EXPECT_EQ(creature.AttackMode(), 1);
    EXPECT_EQ(creature.GetPoseState(), 7);

    EXPECT_EQ(creature.GetBoundSizeID(), TCtCreature::kBoundSizeSmall);
    creature.SetBoundSizeID(TCtCreature::kBoundSizeLarge);
    EXPECT_EQ(creature.GetBoundSizeID(), 2);

    EXPECT_EQ(creature.GetPathFindData(), nullptr);
    // The test needs some address other than null and borrows the creature's own. It is compared
    // as a pointer and taken out again before the creature goes out of scope.
    SPathFindDataGroup* pGroup = reinterpret_cast<SPathFindDataGroup*>(&creature);
    creature.SetPathFindData(pGroup);
    EXPECT_EQ(creature.GetPathFindData(), pGroup);
    creature.SetPathFindData(nullptr);
    EXPECT_EQ(creature.GetPathFindData(), nullptr);

    EXPECT_TRUE(creature.IsStopped());
    EXPECT_FALSE(creature.CheckPauseMove());
    // MoveThere returns 0 here although the order is taken: the creature no longer counts as
    // stopped and its destination is set.
    EXPECT_EQ(creature.MoveThere(GMhVector(5, 6, 7), 0.0f, 0), 0);
    EXPECT_FALSE(creature.IsStopped());
    EXPECT_EQ(creature.GetDestination()[0], 5.0f);
    EXPECT_EQ(creature.GetDestination()[2], 7.0f);
    creature.StopMove(1);
    EXPECT_TRUE(creature.IsStopped());
    creature.StopWalkSound();

    creature.MoveTo(GMhVector(1, 2, 3));
    // The differences are 3, 4 and 0, so the squared distance is 9 + 16 = 25.
    EXPECT_FLOAT_EQ(creature.ComputeSquareDistance(GMhVector(4, 6, 3)), 25.0f);
}

TEST(TCtCreatureTest, TheHitBoxIsRebuiltWhenItsBoundIsSet)
{
    TCtCreature creature;
    ASSERT_NE(creature.GetHitTestObj(), nullptr);
    EXPECT_EQ(creature.GetHitTestObj()->GetHalfSize()[2], 22.5f);
    // The bound is given in half sizes: a z of 20 comes back as a half size of 20, not 10. The hit
    // object is fetched again after each change, since a pointer taken earlier may belong to the
    // box that was replaced.
    creature.SetHitTestBound(GMhVector(10, 10, 20));
    ASSERT_NE(creature.GetHitTestObj(), nullptr);
    EXPECT_EQ(creature.GetHitTestObj()->GetHalfSize()[2], 20.0f);
    creature.SetHitTestBound(GMhVector(1, 1, 1));
    EXPECT_EQ(creature.GetHitTestObj()->GetHalfSize()[2], 1.0f);
}

TEST(TCtCreatureTest, NewPickBoxesFollowTheProgramWideShowFlag)
{
    ASSERT_FALSE(TCtCreature::ShowHitBoundFlag());
    TCtCreature hidden;
    EXPECT_FALSE(hidden.GetHitTestObj()->ShowFlag());
    // The flag is shared by all creatures, so it is raised just for the construction of one and
    // lowered at once; left on, it would reach the tests that follow.
    TCtCreature::ShowHitBoundFlag(TRUE);
    TCtCreature shown;
    TCtCreature::ShowHitBoundFlag(FALSE);
    EXPECT_TRUE(shown.GetHitTestObj()->ShowFlag());
    EXPECT_FALSE(hidden.GetHitTestObj()->ShowFlag()) << "boxes already built keep their flag";
    // Called on a creature, the switch changes the box that creature already has, whatever the
    // shared flag says.
    shown.ShowHitBound(FALSE);
    EXPECT_FALSE(shown.GetHitTestObj()->ShowFlag());
    hidden.ShowHitBound(TRUE);
    EXPECT_TRUE(hidden.GetHitTestObj()->ShowFlag());
}

TEST(TPrPlayerBusyTest, BusyWhileASkillIsInUseAndDurativeStateReads)
{
    TCtPlayer player;
    EXPECT_EQ(player.IsBusy(), player.IsUsingSkill());
    EXPECT_EQ(player.IsInDurativeSkill(), 0);
    player.GetAppearanceAttrObj()->m_iInDurativeSkill = 1;
    EXPECT_EQ(player.IsInDurativeSkill(), 1);
}

TEST(TCtCreatureRange, WithoutAGameStageNoCreatureIsInRange)
{
    // The answer depends on there being no stage, so the test stops here if one exists. Even a
    // range of a million must not bring the creature into view.
    ASSERT_EQ(nullptr, TCtGameStage::GameStage());
    TCtCreature creature;
    EXPECT_FALSE(creature.IsInVisibleRange());
    EXPECT_FALSE(creature.IsInVisibleRange(1.0e6f));
}
