// The second guild kind's shared layer: guild members, positions and stances, the registry, and the
// relation questions handed to the faction system.
#include "Brookfen/Social/TNGdGuildSystem.h"

#include "Brookfen/Social/TCtFactionSystem.h"
#include "KLib/GDS/GDsApp.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Lets a test choose the faction system. The pointer starts as null, which stands for a system
// that cannot be found, and may be set later; it is borrowed, never deleted here. Initialisation
// is emptied so that the object can be used straight after construction.
class SharedNGuildSystem : public TNGdGuildSystem
{
  public:
    using TNGdGuildSystem::TNGdGuildSystem;
    void OnInitialize() override {}
    TFactionSystem* GetFactionSystem() override { return m_pFaction; }
    TFactionSystem* m_pFaction = nullptr;
};

class TestFactionSystem : public TFactionSystem
{
  public:
    using TFactionSystem::TFactionSystem;
    void OnInitialize() override {}
};

// Counts destructor runs in an int of the caller, which makes ownership visible. That int must
// outlive the guild.
class CountedGuild : public TNGdGuild
{
  public:
    CountedGuild(int iID, int& riDeleted) : TNGdGuild(iID), m_riDeleted(riDeleted) {}
    ~CountedGuild() override { ++m_riDeleted; }
    int& m_riDeleted;
};

// Puts the record straight into the guild's member table, which leaves the online count alone. The
// tests never delete the record themselves.
TNGdGuildMemberData* AddMember(TNGdGuild& g, unsigned int uID, int iPosition, int iLevel = 0)
{
    auto* p = new TNGdGuildMemberData;
    p->m_uID = uID;
    p->m_iPosition = iPosition;
    p->m_iLevel = iLevel;
    g.GetMembers().Insert(uID, p);
    return p;
}

TEST(TNGdGuildTest, TenCadresAtMostAndTheLeaderKeepsHisPosition)
{
    TNGdGuild g(5);
    g.m_iLeaderID = 1;
    AddMember(g, 1, NGD_GUILD_LEADER);
    for (unsigned int u = 10; u < 20; ++u)
        AddMember(g, u, NGD_GUILD_MEMBER);
    AddMember(g, 30, NGD_GUILD_MEMBER);
    // -7 is no result code, so finding it again after ten successes shows that success leaves the
    // result untouched.
    int iResult = -7;
    for (unsigned int u = 10; u < 20; ++u)
        ASSERT_TRUE(g.ChangeMemberPosition(u, NGD_GUILD_CADRE, iResult)) << u;
    EXPECT_EQ(iResult, -7);
    // The ten cadres are 10 to 19, so member 30 would be the eleventh and gets code 2.
    EXPECT_FALSE(g.ChangeMemberPosition(30, NGD_GUILD_CADRE, iResult));
    EXPECT_EQ(iResult, 2);
    iResult = -7;
    // Member 10 is already a cadre and is refused all the same: while ten are held, the limit
    // answers first.
    EXPECT_FALSE(g.ChangeMemberPosition(10, NGD_GUILD_CADRE, iResult));
    EXPECT_EQ(iResult, 2);
    // Code 1 protects the leader, even when the position asked for is the one he has. Code 0 below
    // means that the id is not a member.
    EXPECT_FALSE(g.ChangeMemberPosition(1, NGD_GUILD_LEADER, iResult));
    EXPECT_EQ(iResult, 1);
    EXPECT_FALSE(g.ChangeMemberPosition(99, NGD_GUILD_MEMBER, iResult));
    EXPECT_EQ(iResult, 0);
    // Stepping down frees a place, nine cadres remain, and member 30 now fits.
    ASSERT_TRUE(g.ChangeMemberPosition(10, NGD_GUILD_MEMBER, iResult));
    EXPECT_TRUE(g.ChangeMemberPosition(30, NGD_GUILD_CADRE, iResult));
    EXPECT_EQ(g.GetMemberPosition(30), NGD_GUILD_CADRE);
    EXPECT_EQ(g.GetMemberPosition(99), -1);
}

TEST(TNGdGuildTest, OnlineCountsAndStatistics)
{
    TNGdGuild g(5);
    AddMember(g, 1, 2, 10);
    AddMember(g, 2, 2, 21);
    // The count is already 0 and must not fall below it.
    g.SetMemberOffline(1);
    EXPECT_EQ(g.GetOnlineCount(), 0);
    // Going online twice counts twice: the counter does not look at the member's state.
    // UpdateMemberStatistics counts afresh and brings 2 back to 1.
    g.SetMemberOnline(1);
    g.SetMemberOnline(1);
    EXPECT_EQ(g.GetOnlineCount(), 2);
    g.SetChanged(0);
    g.UpdateMemberStatistics();
    EXPECT_EQ(g.GetOnlineCount(), 1);
    // (10 + 21) / 2 is 15.5, and the fraction is dropped.
    EXPECT_EQ(g.GetAverageLevel(), 15);
    EXPECT_EQ(g.GetChanged(), 1);
    // Removing a member renews the figures: with only member 2 left the average becomes 21.
    g.DeleteMember(1);
    g.DeleteMember(2);
    EXPECT_EQ(g.FindMember(1), nullptr);
    // An empty guild keeps its average.
    EXPECT_EQ(g.GetAverageLevel(), 21);
    EXPECT_EQ(g.GetOnlineCount(), 0);
}

TEST(TNGdGuildTest, StancePairsAreTakenInOrderAndReused)
{
    TNGdGuild g(5);
    // The return value is the slot used. Ids 11 to 15 fill slots 0 to 4, and all five are then
    // taken.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.SetRelation(11 + i, 1), i);
    // Id 13 already sits in slot 2, so its stance is replaced there and no new slot is needed.
    EXPECT_EQ(g.SetRelation(13, 2), 2);
    EXPECT_EQ(g.GetRelation(13), 2);
    // A sixth id finds no slot and gets -1; asking for its stance then gives 0, as for an unknown
    // id.
    EXPECT_EQ(g.SetRelation(40, 1), -1);
    EXPECT_EQ(g.GetRelation(40), 0);
    // Writing the pair 0, 0 frees slot 1, which the next new id takes.
    EXPECT_EQ(g.SetRelationAt(1, 0, 0), 1);
    EXPECT_EQ(g.SetRelation(40, 1), 1);
    EXPECT_EQ(g.GetRelation(40), 1);
    LogCapture log;
    EXPECT_EQ(g.SetRelationAt(5, 3, 1), -1);
    EXPECT_EQ(g.SetRelationAt(-1, 3, 1), -1);
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(g.GetRelation(3), 0);
}

TEST(TNGdGuildSystemTest, RegistryOwnsItsGuildsAndUnions)
{
    GDsApp app(FALSE, 30);
    // Declared outside the block, because guild destructors still write to it when the block ends.
    int iDeleted = 0;
    {
        SharedNGuildSystem s(&app);
        EXPECT_EQ(s.AddGuild(1, new CountedGuild(1, iDeleted)), 1);
        EXPECT_EQ(s.AddGuild(2, new CountedGuild(2, iDeleted)), 1);
        // Lives on the stack, so a registry that deleted or kept a refused guild would break here.
        // The caller remains the owner after a 0.
        CountedGuild refused(1, iDeleted);
        EXPECT_EQ(s.AddGuild(1, &refused), 0);
        auto* pUnion = new TNGdGuildUnion(7);
        EXPECT_EQ(s.AddUnion(7, pUnion), 1);
        TNGdGuildUnion other(7);
        EXPECT_EQ(s.AddUnion(7, &other), 0);
        EXPECT_EQ(s.FindUnion(7), pUnion);
        EXPECT_EQ(s.RemoveUnion(7), 1);
        EXPECT_EQ(s.FindUnion(7), nullptr);
        EXPECT_EQ(s.RemoveUnion(7), 0);
        EXPECT_NE(s.FindGuild(1), nullptr);
        std::set<int> seen;
        // The cursor carries the walk from call to call and is handed back at the end, before
        // guilds are removed. The ids go into a set because their order is not part of the check.
        int iCursor = -1;
        for (TNGdGuild* g = s.GetFirstGuild(iCursor); g; g = s.GetNextGuild(iCursor))
            seen.insert(g->GetGuildID());
        EXPECT_EQ(s.EndGuildIteration(iCursor), 1);
        EXPECT_EQ(seen, (std::set<int>{1, 2}));
        EXPECT_EQ(s.RemoveGuild(2), 1);
        EXPECT_EQ(iDeleted, 1);
        EXPECT_EQ(s.RemoveGuild(2), 0);
    }
    // The one left in the registry, then the refused one on the stack.
    EXPECT_EQ(iDeleted, 3);
}

TEST(TNGdGuildSystemTest, RelationsComeFromTheFactionSystemOrAreLoggedWithoutIt)
{
    GDsApp app(FALSE, 30);
    TestSyncUpdater updater;
    SharedNGuildSystem s(&app);
    s.AddGuild(4, new TNGdGuild(4));
    s.AddUnion(6, new TNGdGuildUnion(6));
    {
        LogCapture log;
        // Each of the four questions answers 0 and logs one line under its own method name.
        EXPECT_EQ(s.GetGuildRelation(4, 1), 0);
        EXPECT_EQ(s.GetUnionRelation(6, 1), 0);
        EXPECT_EQ(s.GatherGuildRelation(4), 0);
        EXPECT_EQ(s.GatherUnionRelation(6), 0);
        ASSERT_EQ(log.Messages().size(), 4u);
        EXPECT_EQ(log.Messages()[0].sTitle, "TNGdGuildSystem::GetGuildRelation");
        EXPECT_EQ(log.Messages()[0].sText, "Cant get faction system!");
        EXPECT_EQ(log.Messages()[3].sTitle, "TNGdGuildSystem::GatherUnionRelation");
        // An unknown id is refused before the faction system is asked.
        EXPECT_EQ(s.GatherGuildRelation(5), 0);
        EXPECT_EQ(log.Messages().size(), 4u);
    }
    TestFactionSystem faction(&app);
    s.m_pFaction = &faction;
    // No table: nothing copied.
    s.FindGuild(4)->SetRelationAt(0, 9, 1);
    // A known guild without a table gets 0, and its old stance towards 9 must survive.
    EXPECT_EQ(s.GatherGuildRelation(4), 0);
    EXPECT_EQ(s.FindGuild(4)->GetRelation(9), 1);
    // Five pairs of id and stance laid flat: 3 with 2, 1 with 1, then three empty ones.
    const int aiPairs[10] = {3, 2, 1, 1, 0, 0, 0, 0, 0, 0};
    faction.AddGuildRelationTable(4, 0, aiPairs);
    EXPECT_EQ(s.GatherGuildRelation(4), 1);
    EXPECT_EQ(s.FindGuild(4)->GetRelation(3), 2);
    EXPECT_EQ(s.FindGuild(4)->GetRelation(1), 1);
    // A successful gathering replaces the slots; the old entry for 9 does not linger.
    EXPECT_EQ(s.FindGuild(4)->GetRelation(9), 0);
    int aiRelations[20] = {};
    // A union has 20 plain codes instead of pairs. Only the last is set, so a copy that stops
    // short is caught.
    aiRelations[19] = 2;
    faction.AddUnionRelationTable(6, aiRelations);
    EXPECT_EQ(s.GatherUnionRelation(6), 1);
    EXPECT_EQ(s.FindUnion(6)->m_aiCodes[19], 2);
}
} // namespace
