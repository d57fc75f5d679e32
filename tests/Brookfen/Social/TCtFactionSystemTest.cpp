/*
 * Checks how a faction system stores relation tables for guilds and unions and how it answers who
 * is allied, 2, hostile, 1, or without relation, 0. A row says which faction counts in which
 * quadrant, and the queries weigh the tables against it. The fixture installs a fixed row for each
 * test and takes it away afterwards; with none installed, the scene table of the common data
 * answers. Tables must be added before they can be set or queried, and their setters differ in how
 * they treat values out of range.
 */
#include "Brookfen/Social/TCtFactionSystem.h"

#include <memory>
#include <string>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"
#include "tests/support/TableFixtures.h"

#include "tests/support/SyncFixtures.h"

#include "KLib/Utility/GUtStream.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

// Faction 3 counts in quadrant 0, faction 5 in quadrant 1, faction 7 in quadrant 2, nothing of note in 3.
const TFactionQuadrantRow* TestRow()
{
    // Both are static so that the returned pointer, and the numbers behind it, stay valid after
    // the call.
    static const int aiFirst[4] = {3, 5, 7, 9};
    static const TFactionQuadrantRow row(aiFirst);
    return &row;
}

class FactionSystemTest : public ::testing::Test
{
  protected:
    // The row source belongs to the class, not to m_System, so without the reset in TearDown it
    // would carry over into other tests.
    void SetUp() override { TCtFactionSystem::SetCurrentRowSource(&TestRow); }
    void TearDown() override { TCtFactionSystem::SetCurrentRowSource(nullptr); }

    GDsApp m_App{FALSE, 30};
    // Tables register their sync ids with the updater, which must outlive them.
    TestSyncUpdater m_Updater;
    // Declared last and so destroyed first, while the app and the updater still exist.
    TCtFactionSystem m_System{&m_App};
};

} // namespace

TEST_F(FactionSystemTest, OwnsItsIdBlockAndEnablesOnInitialize)
{
    EXPECT_EQ(m_System.GetFirstID(), 13580);
    EXPECT_EQ(m_System.GetLastID(), 13708);
    EXPECT_EQ(m_System.GetMsgFactory().GetEntryCount(), 0);
    EXPECT_FALSE(m_System.IsEnabled());
    m_System.OnInitialize();
    EXPECT_TRUE(m_System.IsEnabled());
}

TEST_F(FactionSystemTest, TablesGetSyncIdsAsDestinations)
{
    m_System.AddMemberRelationTables(99, 0x12, 0x34);
    TNGGuildRelationTableUnit* pGuild = m_System.FindGuildRelationTable(0x12);
    TNGUnionRelationTableUnit* pUnion = m_System.FindUnionRelationTable(0x34);
    ASSERT_NE(pGuild, nullptr);
    ASSERT_NE(pUnion, nullptr);
    // The object id is the table's own id moved up 16 bits and XORed with a base: 0x12 becomes
    // 0x00120000, and 0x0A000000 turns that into 0x0A120000. Unions use 0x0B000000, so a guild and
    // a union with the same number get different object ids.
    EXPECT_EQ(pGuild->GetID(), 0x0A120000u);
    EXPECT_EQ(pUnion->GetID(), 0x0B340000u);
    EXPECT_EQ(pGuild->GetSyncFlags(), GSC_SYNC_DEST);
    EXPECT_EQ(pUnion->GetSyncFlags(), GSC_SYNC_DEST);
    EXPECT_EQ(pGuild->GetConnectionMode(), GSC_CONNECTION_MODE_CONNECT);
    EXPECT_EQ(pUnion->GetConnectionMode(), GSC_CONNECTION_MODE_CONNECT);
    EXPECT_EQ(pGuild->GetGuildID(), 0x12);
    EXPECT_EQ(pUnion->GetUnionID(), 0x34);
}

namespace
{
// Checks the type tag before the cast, and gives null both for a position past the end and for an
// element that is no integer.
GScInteger* IntAt(GScSyncObj& obj, int iPosition)
{
    GScElement* p = obj.GetElement(iPosition);
    return p && p->ElementType() == GScElement::kTypeInteger ? static_cast<GScInteger*>(p) : nullptr;
}
} // namespace

TEST_F(FactionSystemTest, ElementsKeepTheirIndicesAndRanges)
{
    TNGUnionRelationTableUnit unionTable(4);
    // Twenty relations at positions 0 to 19, then the union's own id at 20. Indices start at 1, so
    // each is one more than its position.
    ASSERT_EQ(unionTable.GetElementCount(), 21);
    EXPECT_EQ(IntAt(unionTable, 0)->GetIndex(), 1);
    EXPECT_EQ(IntAt(unionTable, 19)->MaxValue(), 2);
    EXPECT_TRUE(IntAt(unionTable, 19)->IsClamp());
    EXPECT_EQ(IntAt(unionTable, 20)->GetIndex(), 21);
    EXPECT_EQ(IntAt(unionTable, 20)->MaxValue(), 65535);
    EXPECT_EQ(IntAt(unionTable, 20)->GetValue(), 4);
    EXPECT_EQ(unionTable.GetElement(21), nullptr);

    TNGGuildRelationTableUnit guildTable(4);
    // Five pairs at positions 0 to 9, faction first and relation second, then the guild's own id
    // at 10. Position 2 is thus the faction of pair 1 and position 3 its relation.
    ASSERT_EQ(guildTable.GetElementCount(), 11);
    EXPECT_EQ(IntAt(guildTable, 2)->GetIndex(), 3);
    EXPECT_EQ(IntAt(guildTable, 2)->MaxValue(), 65535);
    EXPECT_EQ(IntAt(guildTable, 3)->MaxValue(), 2);
    // Guild relations have the same top value 2 as union relations but are not clamped to it.
    EXPECT_FALSE(IntAt(guildTable, 3)->IsClamp());
    EXPECT_EQ(IntAt(guildTable, 10)->GetIndex(), 11);
    EXPECT_EQ(IntAt(guildTable, 10)->GetValue(), 4);
}

TEST_F(FactionSystemTest, ReceivedUnionRelationOfThreeIsClampedToTwo)
{
    m_System.AddUnionRelationTable(6, nullptr);
    TNGUnionRelationTableUnit* pTable = m_System.FindUnionRelationTable(6);
    // A relation travels in 2 bits (range 0-2); the wire value 3 lies past the range.
    char acBytes[1] = {0x03};
    GUtMemoryStream in(acBytes, 1);
    // The byte holds the bare value with no type information around it.
    in.DisableTypeCheck();
    // Relations start at position 0, so position 7 is the one that GetRelation(7) reads.
    ASSERT_TRUE(IntAt(*pTable, 7)->ReadFrom(&in, FALSE));
    EXPECT_EQ(pTable->GetRelation(7), 2);
}

TEST_F(FactionSystemTest, AddingATableTwiceKeepsTheFirst)
{
    int aiFirst[20] = {};
    aiFirst[2] = 2;
    int aiSecond[20] = {};
    EXPECT_EQ(m_System.AddUnionRelationTable(5, aiFirst), 5);
    // The repeated call returns 5 like the first, so the result does not tell whether a table was
    // added. The next check does: the second array would have made the relation 0.
    EXPECT_EQ(m_System.AddUnionRelationTable(5, aiSecond), 5);
    EXPECT_EQ(m_System.FindUnionRelationTable(5)->GetRelation(2), 2);
    EXPECT_EQ(m_System.AddUnionRelationTable(0, nullptr), -1);
    EXPECT_EQ(m_System.AddGuildRelationTable(-3, 0, nullptr), -1);
    EXPECT_EQ(m_System.FindUnionRelationTable(0), nullptr);
}

TEST_F(FactionSystemTest, IdsWhoseTableObjectIdWouldBeZeroOrCutAreRefusedWithALogLine)
{
    LogCapture log;
    // 0xB00 and 0xA00 shifted up are the bases the ids are flipped with.
    EXPECT_EQ(m_System.AddUnionRelationTable(0xB00, nullptr), -1);
    EXPECT_EQ(m_System.AddGuildRelationTable(0xA00, 0, nullptr), -1);
    // Ids must fit in 16 bits. Moved up within 32 bits, 0x10001 would lose its top bit and end
    // with the object id of union 1.
    EXPECT_EQ(m_System.AddUnionRelationTable(0x10001, nullptr), -1);
    EXPECT_EQ(m_System.AddGuildRelationTable(0x10000, 0, nullptr), -1);
    EXPECT_EQ(m_System.FindUnionRelationTable(0xB00), nullptr);
    EXPECT_EQ(m_System.FindGuildRelationTable(0xA00), nullptr);
    EXPECT_TRUE(log.Saw("TFactionSystem::AddUnionRelationTable(), union 2816 refused"));
    EXPECT_TRUE(log.Saw("TFactionSystem::AddGuildRelationTable(), guild 2560 refused"));
    // 0xFFFF is the largest id that fits. 0xB00 is barred for unions only: as a guild it is XORed
    // with 0x0A000000 and gives 0x01000000.
    EXPECT_EQ(m_System.AddUnionRelationTable(0xFFFF, nullptr), 0xFFFF);
    EXPECT_EQ(m_System.AddGuildRelationTable(0xB00, 0, nullptr), 0xB00);
}

TEST_F(FactionSystemTest, UnionRelationIsClamped)
{
    m_System.AddUnionRelationTable(1, nullptr);
    // The result is the faction's number, not the stored relation: 3 is stored as 2 and, below, -1
    // as 0, while both calls return 4.
    EXPECT_EQ(m_System.SetUnionFactionRelation(1, 4, 3), 4);
    EXPECT_EQ(m_System.FindUnionRelationTable(1)->GetRelation(4), 2);
    EXPECT_EQ(m_System.SetUnionFactionRelation(1, 4, -1), 4);
    EXPECT_EQ(m_System.FindUnionRelationTable(1)->GetRelation(4), 0);
    // Factions run from 0 to 19. A faction past them and a union without a table both give -1.
    EXPECT_EQ(m_System.SetUnionFactionRelation(1, 20, 1), -1);
    EXPECT_EQ(m_System.SetUnionFactionRelation(2, 0, 1), -1);
}

TEST_F(FactionSystemTest, SixthDistinctFactionOverwritesPairZero)
{
    m_System.AddGuildRelationTable(8, 0, nullptr);
    // The result is the number of the pair used: factions 10 to 14 fill pairs 0 to 4 in turn.
    // Faction 12 is then found again in pair 2 and changed in place.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_System.SetGuildFactionRelation(8, 10 + i, 1), i);
    EXPECT_EQ(m_System.SetGuildFactionRelation(8, 12, 2), 2);
    // Faction 30 has no pair and none is free, so pair 0 is reused. The relation to faction 10 is
    // lost with it and reads as 0 from then on.
    EXPECT_EQ(m_System.SetGuildFactionRelation(8, 30, 2), 0);
    TNGGuildRelationTableUnit* pTable = m_System.FindGuildRelationTable(8);
    EXPECT_EQ(pTable->GetPairFaction(0), 30);
    EXPECT_EQ(pTable->GetPairRelation(0), 2);
    EXPECT_EQ(pTable->FindRelation(10), 0);
    EXPECT_EQ(pTable->FindRelation(12), 2);
}

TEST_F(FactionSystemTest, GuildSettersRefuseBadArguments)
{
    m_System.AddGuildRelationTable(8, 0, nullptr);
    EXPECT_EQ(m_System.SetGuildRelation(0, 1, 3, 1), -1);
    EXPECT_EQ(m_System.SetGuildRelation(8, 1, -2, 1), -1);
    // A missing guild table gives 0 where the union setter gives -1. Since 0 is also the number of
    // the first pair, this result alone does not prove that something was stored.
    EXPECT_EQ(m_System.SetGuildRelation(9, 1, 3, 1), 0);
    EXPECT_EQ(m_System.SetGuildRelation(8, 5, 3, 1), -1);
    EXPECT_EQ(m_System.SetGuildRelation(8, -1, 3, 1), -1);
    // A guild relation out of range is refused, not clamped as it is for a union.
    EXPECT_EQ(m_System.SetGuildRelation(8, 4, 3, 7), -1);
    EXPECT_EQ(m_System.SetGuildRelation(8, 4, 3, 1), 4);
    EXPECT_EQ(m_System.FindGuildRelationTable(8)->GetPairFaction(4), 3);
    EXPECT_EQ(m_System.SetGuildFactionRelation(-1, 3, 1), -1);
    EXPECT_EQ(m_System.SetGuildFactionRelation(9, 3, 1), 0);
    EXPECT_EQ(m_System.SetGuildFactionRelation(8, -3, 1), 0);
}

TEST_F(FactionSystemTest, FactionRelationQueries)
{
    int aiRelations[20] = {};
    aiRelations[3] = 2;
    aiRelations[5] = 1;
    m_System.AddUnionRelationTable(1, aiRelations);
    // Pairs lie flat as faction, relation: faction 5 has 2 and faction 3 has 1.
    int aiPairs[10] = {5, 2, 3, 1, 0, 0, 0, 0, 0, 0};
    m_System.AddGuildRelationTable(2, 0, aiPairs);

    // The quadrant is weighed first: a faction that does not count there gives 1 whatever the
    // table says, so union 1 gets 1 for faction 3 in quadrant 2 although 2 is stored. Quadrant -1
    // skips that step and gives the stored 2. Guild queries accept only factions 0 to 4, so
    // faction 5 gives 0 despite its pair.
    struct Case
    {
        const char* pName;
        bool bGuild;
        int iQuadrant;
        int iID;
        int iFaction;
        int iExpected;
    } cases[] = {
        {"union faction counts", false, 0, 1, 3, 2},
        {"union faction does not count", false, 2, 1, 3, 1},
        {"union faction 5 in its quadrant", false, 1, 1, 5, 1},
        {"union id 0", false, 0, 0, 3, 0},
        {"union missing", false, 0, 7, 3, 0},
        {"guild faction 3 counts", true, 0, 2, 3, 1},
        {"guild faction 5 counts but is past 0-4", true, 1, 2, 5, 0},
        {"guild faction does not count", true, 3, 2, 3, 1},
        {"guild missing", true, 0, 9, 3, 0},
        {"guild quadrant -1 reads the table", true, -1, 2, 3, 1},
        {"union quadrant -1 reads the table", false, -1, 1, 3, 2},
    };
    for (const Case& c : cases)
    {
        int iGot = c.bGuild ? m_System.GetGuildFactionRelation(c.iQuadrant, c.iID, c.iFaction)
                            : m_System.GetUnionFactionRelation(c.iQuadrant, c.iID, c.iFaction);
        EXPECT_EQ(iGot, c.iExpected) << c.pName;
    }
}

TEST_F(FactionSystemTest, NoSceneRowMeansNoFactionCounts)
{
    TCtFactionSystem::SetCurrentRowSource(nullptr);
    EXPECT_EQ(m_System.IsFactionInQuadrant(0, 3), 0);
    // The base class must give the same answer when no subclass supplies a row.
    struct BaseSystem : TFactionSystem
    {
        using TFactionSystem::TFactionSystem;
        void OnInitialize() override {}
    } base(&m_App);
    EXPECT_EQ(base.IsFactionInQuadrant(0, 3), 0);
}

TEST_F(FactionSystemTest, GuildGuildRelation)
{
    // Only the faction that counts in the quadrant decides. Guilds both allied with it are allied,
    // opposite sides give 1, and two guilds hostile to it get 0, not an alliance. In the last case
    // faction 3 would divide them, but quadrant 2 counts faction 7, with which both are allied.
    struct Case
    {
        const char* pName;
        // Entries left out of the braces are zero, so each case writes only the pairs it needs.
        int aiA[10];
        int aiB[10];
        int iQuadrant;
        int iExpected;
    } cases[] = {
        {"allied against hostile where it counts", {3, 2}, {3, 1}, 0, 1},
        {"allied against hostile where it does not count", {3, 2}, {3, 1}, 1, 0},
        {"both allied", {3, 2}, {3, 2}, 0, 2},
        {"hostile against allied", {3, 1}, {3, 2}, 0, 1},
        {"both hostile", {3, 1}, {3, 1}, 0, 0},
        {"other has no pair", {3, 2}, {9, 2}, 0, 0},
        {"allied then hostile", {7, 2, 3, 1}, {7, 2, 3, 2}, 2, 2},
    };
    for (const Case& c : cases)
    {
        // Each case needs its own system: adding a table under an existing id keeps the first, so
        // in a shared one the later cases would still run on the first case's tables.
        TCtFactionSystem system(&m_App);
        system.AddGuildRelationTable(1, 0, c.aiA);
        system.AddGuildRelationTable(2, 0, c.aiB);
        EXPECT_EQ(system.GetGuildGuildRelation(c.iQuadrant, 1, 2), c.iExpected) << c.pName;
    }
    EXPECT_EQ(m_System.GetGuildGuildRelation(0, 1, 2), 0);
}

TEST_F(FactionSystemTest, UnionUnionRelation)
{
    struct Case
    {
        const char* pName;
        int iA;
        int iB;
        int iQuadrant;
        int iExpected;
    } cases[] = {
        {"both hostile is no relation", 1, 1, 0, 0},
        {"both allied", 2, 2, 0, 2},
        {"allied against hostile", 2, 1, 0, 1},
        {"none", 0, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        TCtFactionSystem system(&m_App);
        int aiA[20];
        int aiB[20];
        // All twenty factions get the same relation, so the result rests on the two values and not
        // on which faction counts in quadrant 0.
        for (int i = 0; i < 20; ++i)
        {
            aiA[i] = c.iA;
            aiB[i] = c.iB;
        }
        system.AddUnionRelationTable(1, aiA);
        system.AddUnionRelationTable(2, aiB);
        EXPECT_EQ(system.GetUnionUnionRelation(c.iQuadrant, 1, 2), c.iExpected) << c.pName;
    }
}

TEST_F(FactionSystemTest, CopyInAndOutAndRemove)
{
    m_System.AddUnionRelationTable(3, nullptr);
    int aiIn[20];
    // The values run 0, 1, 2, 3 and start over. Every fourth one, 3, is out of range and comes
    // back as 2, as entry 3 shows below.
    for (int i = 0; i < 20; ++i)
        aiIn[i] = i % 4;
    // TRUE copies from the array into the table, FALSE from the table into the array.
    m_System.FindUnionRelationTable(3)->CopyRelations(aiIn, TRUE);
    int aiOut[20] = {};
    m_System.FindUnionRelationTable(3)->CopyRelations(aiOut, FALSE);
    EXPECT_EQ(aiOut[2], 2);
    EXPECT_EQ(aiOut[3], 2);
    EXPECT_EQ(aiOut[5], 1);

    m_System.AddGuildRelationTable(3, 0, nullptr);
    int aiPairs[10] = {1, 1, 2, 2, 3, 0, 4, 1, 5, 2};
    m_System.FindGuildRelationTable(3)->CopyPairs(aiPairs, TRUE);
    int aiBack[10] = {};
    m_System.FindGuildRelationTable(3)->CopyPairs(aiBack, FALSE);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(aiBack[i], aiPairs[i]);

    // Removing reports 1 when a table was there and 0 when there was none, so a second call does
    // no harm.
    EXPECT_EQ(m_System.RemoveUnionRelationTable(3), 1);
    EXPECT_EQ(m_System.RemoveUnionRelationTable(3), 0);
    EXPECT_EQ(m_System.RemoveGuildRelationTable(3), 1);
    EXPECT_EQ(m_System.FindGuildRelationTable(3), nullptr);
}

namespace
{
TEST_F(FactionSystemTest, WithoutARowSourceTheCurrentRegionsSceneRowAnswers)
{
    // Region 12's quadrants 0-3 list the factions 4, 2, 0 and 3 (scene columns 62 to 65).
    std::vector<std::string> vCells(84, "0");
    // Column 0 holds the region id by which the row is found.
    vCells[0] = "12";
    vCells[62] = "4";
    vCells[63] = "2";
    vCells[64] = "0";
    vCells[65] = "3";
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
    TCtCommonData data;
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pTable.get()));
    TCtCommonData* pOld = g_pCommonData;
    // The global now points at a local object. The only ASSERT stands before this line, and the
    // checks after it are EXPECTs, so a failure cannot leave the test before the old pointer is
    // put back.
    g_pCommonData = &data;
    TCtFactionSystem::SetCurrentRowSource(nullptr);

    data.m_iRegionID = 12;
    EXPECT_EQ(m_System.IsFactionInQuadrant(0, 4), 1);
    EXPECT_EQ(m_System.IsFactionInQuadrant(1, 4), 0);
    EXPECT_EQ(m_System.IsFactionInQuadrant(1, 2), 1);
    EXPECT_EQ(m_System.IsFactionInQuadrant(3, 3), 1);
    // Faction 2 does not count in quadrant 0, so every guild is hostile toward it there; it counts in
    // quadrant 1, where a guild without a table has no relation.
    EXPECT_EQ(m_System.GetGuildFactionRelation(0, 5, 2), 1);
    EXPECT_EQ(m_System.GetGuildFactionRelation(1, 5, 2), 0);
    // A region without a row lets no faction count.
    data.m_iRegionID = 13;
    // The same question gave 1 for region 12. The row is thus looked up by the current region at
    // each query and not kept from an earlier one.
    EXPECT_EQ(m_System.IsFactionInQuadrant(0, 4), 0);
    g_pCommonData = pOld;
}
} // namespace
