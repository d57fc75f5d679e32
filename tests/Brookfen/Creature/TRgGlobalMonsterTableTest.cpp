/*
 * Checks the monster and NPC tables, from single rows up to whole region loads. Rows are built by
 * column name or number and parsed by an entry, by a table in memory or from files in a temporary
 * folder. The drop tests follow a rate from its text to the integer out of 10000 that a group
 * stores, and on to the item a roll picks; a second copy of the random generator, run in step with
 * the real one, predicts those picks. Refusals are checked in the resulting state and in the
 * captured log.
 */
#include "Brookfen/Creature/TRgGlobalMonsterTable.h"
#include "Brookfen/Creature/TRgRegionTables.h"

#include "KLib/Utility/GUtRand.h"
#include "KLib/Utility/GUtTable.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using qmtest::GlobalMonster;
using qmtest::RowWriter;

namespace
{
// The probability as a data file writes it.
RowWriter& Drop(RowWriter& w, int iSlot, int iGroup, int iItem, const char* pRate)
{
    // The three columns are parallel and share the slot number. The rate goes in as text so that
    // the entry's own conversion is what gets tested.
    return w.Set("dropgroup", iSlot, iGroup)
        .Set("dropitem", iSlot, iItem)
        .Set("droprate", iSlot, std::string(pRate));
}

// The project generator's sequence, written out again: state * 214013 + 2531011, bits 16..30.
struct Lcg
{
    // Starts from the same seed as GUtSRand() and must then be advanced once per roll to stay in
    // step.
    uint32_t uState;
    int Next()
    {
        // The state moves first and the result is taken from the new state, with unsigned
        // wrap-around at 32 bits. Seed 1 gives 214013 + 2531011 = 2745024, which shifted right by
        // 16 is 41.
        uState = uState * 214013u + 2531011u;
        return (int)((uState >> 16) & 0x7FFF);
    }
};
} // namespace

// The name Wolf, m_iMaxHP 100 and m_iLevel 5 are not set here, so they come from GlobalMonster().
// With no drop slot filled m_bHasDrops is 0, while m_bGroup31 is 1 all the same.
TEST(TRgGlobalMonsterTableTest, RowReadsNamedColumns)
{
    RowWriter w = GlobalMonster(12, "boar_a");
    w.Set("flag", 4).Set("efficacytexture", "glow.dds").Set("defaultsfx", "aura.ef").Set("efficacy", 3);
    w.Set("robot", 1).Set("appearance", 8, 77).Set("kind", 3).Set("bound", 3, 2.5).Set("scale", 1.5);
    w.Set("attackelement", 2).Set("defenceelement", 4).Set("defenceclass", 1);
    TRgGlobalMonsterTableEntry e;
    e._UpdateByString(w.Cells());
    EXPECT_STREQ("Wolf", e.m_sName.c_str());
    EXPECT_STREQ("boar_a", e.m_sModelName.c_str());
    EXPECT_STREQ("glow.dds", e.m_sEfficacyTexture.c_str());
    EXPECT_STREQ("aura.ef", e.m_sDefaultSFX.c_str());
    EXPECT_EQ(4, e.m_iFlag);
    EXPECT_EQ(3, e.m_iEfficacyValue);
    EXPECT_EQ(1, e.m_iRobot);
    EXPECT_EQ(77, e.m_iaAppearanceValue[8]);
    EXPECT_EQ(100, e.m_iMaxHP);
    EXPECT_EQ(5, e.m_iLevel);
    EXPECT_EQ(3, e.m_iKind);
    EXPECT_EQ(2, e.m_iAttackElement);
    EXPECT_EQ(4, e.m_iDefenceElement);
    EXPECT_EQ(1, e.m_iDefenceClass);
    EXPECT_FLOAT_EQ(2.5f, e.m_faRealBound[3]);
    EXPECT_FLOAT_EQ(1.5f, e.m_fScale);
    EXPECT_EQ(0, e.m_bHasDrops);
    EXPECT_EQ(1, e.m_bGroup31);
}

// Rates are stored in units of 1/10000: 0.5 becomes 5000, and 0.00005, half a unit, becomes 1
// rather than 0. Two rates of 0.6 would add up to 12000, so group 3 is refused and emptied. A
// refused group does not cost the row: GetFailedCheck() stays null and groups 1 and 2 remain.
TEST(TRgGlobalMonsterTableTest, DropRatesAndRefusedGroups)
{
    LogCapture log;
    RowWriter w = GlobalMonster(1);
    Drop(w, 0, 1, 500, "0.00005");
    Drop(w, 1, 2, 501, "0.5");
    Drop(w, 2, 3, 502, "0.6");
    Drop(w, 3, 3, 503, "0.6");
    Drop(w, 4, 3, 504, "0.1"); // the refused group takes nothing more
    Drop(w, 5, 0, 999, "0.9"); // an empty slot
    Drop(w, 6, 31, 505, "0.2");
    Drop(w, 7, 4, 0, "0.2"); // no item
    TRgGlobalMonsterTableEntry e;
    // The row is parsed without a table, so its id is set by hand; the refusal messages quote it.
    e.m_iEntryID = 1;
    e._UpdateByString(w.Cells());
    EXPECT_EQ(nullptr, e.GetFailedCheck());
    ASSERT_EQ(1, e.GetDropGroup(1).Size());
    EXPECT_EQ(1u, e.GetDropGroup(1).mItems[0].mRate);
    EXPECT_EQ(5000u, e.GetDropGroup(2).mRate);
    EXPECT_TRUE(e.GetDropGroup(3).IsEmpty());
    EXPECT_TRUE(e.GetDropGroup(4).IsEmpty());
    EXPECT_TRUE(log.Saw("globalmonster row 1 drop group 3 refused"));
    EXPECT_TRUE(log.Saw("globalmonster row 1 drop group 4 refused"));
    EXPECT_EQ(1, e.m_bHasDrops);
    EXPECT_EQ(1, e.m_bGroup31);
    std::vector<TRgDropItem> v;
    // With TRUE as the last argument groups 1 and 2 both yield their item, although group 1 holds
    // a rate of just 1 in 10000. Item 505 of group 31 is not in the result.
    e.RollDrops(v, 1.0f, TRUE);
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ(500u, v[0].mItemNo);
    EXPECT_EQ(501u, v[1].mItemNo);
}

// Unlike a refused group, a group id of 32 costs the whole row. The load still goes on to row 8,
// and the refusal is counted.
TEST(TRgGlobalMonsterTableTest, BadGroupIdRefusesTheRowAndTheRestLoads)
{
    LogCapture log;
    RowWriter bad = GlobalMonster(7);
    Drop(bad, 0, 32, 500, "0.1");
    RowWriter good = GlobalMonster(8);
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, {bad, good}));
    TRgGlobalMonsterTable table;
    table.LoadTable(pData.get());
    EXPECT_EQ(nullptr, table.Find(7));
    EXPECT_NE(nullptr, table.Find(8));
    EXPECT_EQ(1, table.GetRefusedCount());
    EXPECT_TRUE(log.Saw("drop group id below 32"));
}

TEST(TRgGlobalMonsterTableTest, RollPicksByRunningRate)
{
    TRgDropGroup g;
    ASSERT_TRUE(g.Add({11, 3000}));
    ASSERT_TRUE(g.Add({22, 2000}));
    // 3000 + 2000 + 5001 would be 10001, one over the full 10000, so the third item is turned away
    // and the group keeps its total of 5000.
    EXPECT_FALSE(g.Add({33, 5001}));
    for (unsigned int uSeed : {1u, 7u, 99u, 12345u})
    {
        GUtSRand(uSeed);
        Lcg lcg{uSeed};
        for (int i = 0; i < 50; ++i)
        {
            const int r = lcg.Next();
            // One draw settles both whether something drops and what. Because 5000 divides 10000,
            // a draw that passes the first test has the same remainder in the second: 41 is under
            // 3000 and gives item 11, 3456 gives 22, and 7000 gives 0.
            const uint32_t uExpected = r % 10000 >= 5000 ? 0 : (r % 5000 < 3000 ? 11 : 22);
            ASSERT_EQ(uExpected, g.Roll(1.0f)) << "seed " << uSeed << " draw " << i;
        }
    }
    // A group without items rolls 0, the same answer as a roll that misses.
    TRgDropGroup empty;
    EXPECT_EQ(0u, empty.Roll(1.0f));
}

// 0, 20 and an empty cell are replaced by 120, whereas 30 and 45 are kept, so the smallest
// accepted value lies above 20 and no higher than 30.
TEST(TRgGlobalMonsterTableTest, LocalMonsterColumn32)
{
    struct Case
    {
        const char* pFile;
        int iExpected;
    };
    const Case kCases[] = {{"0", 120}, {"20", 120}, {"45", 45}, {"", 120}, {"30", 30}};
    for (const Case& c : kCases)
    {
        RowWriter w(qmtest::Keyed(34));
        w.Id(3).Set(1, "12").Set(11, "30").Set(32, c.pFile).Set(4, "-17.5");
        TRgLocalMonsterTableEntry e;
        e._UpdateByString(w.Cells());
        EXPECT_EQ(c.iExpected, e.m_iValue32) << c.pFile;
        EXPECT_EQ(12, e.m_iTypeID);
        EXPECT_FLOAT_EQ(-17.5f, e.m_faPos[1]);
    }
}

// The talk number is padded to three digits but not cut, so 7 gives 007 and 1234 stays whole. A
// row with no talk cell has nothing to build on, and GetTalkName() returns false.
TEST(TRgGlobalMonsterTableTest, NPCRowAndTalkName)
{
    RowWriter w(qmtest::GlobalNPCSchema());
    w.Id(40).Set("name", "Smith").Set("model", "npc01").Set("body", 2).Set("appearance", 6, 1234);
    w.Set("talk", "smith_talk").Set("questmark", 3.5);
    TRgGlobalNPCTableEntry e;
    e._UpdateByString(w.Cells());
    EXPECT_STREQ("Smith", e.m_sName.c_str());
    EXPECT_EQ(2, e.m_iBodyType);
    EXPECT_EQ(1234, e.m_iaAppearanceValue[6]);
    EXPECT_FLOAT_EQ(3.5f, e.m_fQuestMarkHeight);
    GUtString s;
    ASSERT_TRUE(e.GetTalkName(s, 7));
    EXPECT_STREQ("smith_talk_007", s.c_str());
    ASSERT_TRUE(e.GetTalkName(s, 1234));
    EXPECT_STREQ("smith_talk_1234", s.c_str());
    TRgGlobalNPCTableEntry none;
    RowWriter n(qmtest::GlobalNPCSchema());
    n.Id(41);
    none._UpdateByString(n.Cells());
    EXPECT_FALSE(none.HasTalkName());
    EXPECT_FALSE(none.GetTalkName(s, 7));
}

TEST(TRgGlobalMonsterTableTest, RegionTablesLogEachFileAndGoOn)
{
    TempFolder dir;
    {
        // The inner block closes the file, and so flushes it, before Initialize() reads it.
        std::ofstream f(dir / "global.tab");
        f << qmtest::TabRows(0, {GlobalMonster(5)});
    }
    LogCapture log;
    TRgMonsterTable t;
    const std::string sGlobal = dir / "global.tab";
    const std::string sMissing = dir / "missing.tab";
    // One failed table does not stop the rest: despite the word abort in the messages, the three
    // missing files are logged one after the other and the global table stays filled. The result
    // is false all the same.
    EXPECT_FALSE(t.Initialize(sGlobal.c_str(), sMissing.c_str(), sMissing.c_str(), sMissing.c_str(), 2));
    EXPECT_NE(nullptr, t.m_GlobalTable.Find(5));
    EXPECT_TRUE(log.Saw("***WARNING*** cannot load local region table, abort"));
    EXPECT_TRUE(log.Saw("***WARNING*** cannot load local task region table, abort"));
    EXPECT_TRUE(log.Saw("***WARNING*** cannot load pop area table, abort"));
    TRgNPCTable n;
    EXPECT_FALSE(n.Initialize(sMissing.c_str(), sMissing.c_str(), sMissing.c_str()));
    EXPECT_TRUE(log.Saw("***WARNING*** cannot load global region table, abort"));
}
