/*
 * These tests feed rows to the fighting and life skill tables and check what is stored, converted
 * or refused. Small builders make a row that passes, and each test then changes the cells it is
 * about. A table's own load drops a bad row, logs the table, the id and the failed condition, and
 * keeps the other rows. The file loaders are tested on top of that with real tab files, including
 * one that lacks a table. The fighting tables are static, so the test that loads them from files
 * releases them at its start and end.
 */
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TSsSkillSystem.h"

#include "KLib/Utility/GUtTable.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

using namespace qmtest;

namespace
{
// A row that passes the SKILL1 checks as it stands, so a refusal comes from the id or cell a test
// changes. Later Set calls replace these values, as with cell 5 for row 7001.
RowWriter Skill1Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable1Entry::CELL_COUNT));
    r.Id(iID).Set(5, "1").Set(9, "1").Set(24, "1");
    return r;
}

// Cell 13 must hold a pair such as "1-2", so the base row supplies one.
RowWriter Skill3Row(int iID)
{
    RowWriter r(Keyed(TFsSkillTable3Entry::CELL_COUNT));
    r.Id(iID).Set(13, "1-2");
    return r;
}

// The row data is freed when this helper returns and the tests read the entries afterwards, so the
// entries must hold their own values.
template <class Table> std::unique_ptr<Table> Load(const std::vector<RowWriter>& rows)
{
    auto pTable = std::make_unique<Table>();
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
    return pTable;
}
} // namespace

TEST(TFsSkillTableTest, Skill1CellsAreStoredOrTheRowIsRefused)
{
    DebugLogFile log;
    std::vector<RowWriter> rows;
    // The first two rows cover conversions: cell 46 is stored negated, cell 47 turns both 0 and
    // 2000 into 1024, and cell 31 gives -1 for "-3" and 0 for "4".
    rows.push_back(Skill1Row(1001).Set(46, "5").Set(47, "0").Set(31, "-3"));
    rows.push_back(Skill1Row(1002).Set(46, "0").Set(47, "2000").Set(31, "4"));
    // The trigger type must be 0 or from 2 to 9, so 1 and 10 are the nearest values outside.
    rows.push_back(Skill1Row(1003).Set(46, "1"));
    rows.push_back(Skill1Row(1004).Set(46, "10"));
    // An ordinary 17 in cell 47 stays 17, and the 7 in cell 35 is reduced to a plain 1.
    rows.push_back(Skill1Row(1005).Set(47, "17").Set(35, "7"));
    // 3000 lies in the gap between the two id ranges, 1001 to 2500 and 7001 to 20000.
    rows.push_back(Skill1Row(3000));
    // The id 7001 is allowed; the row falls on its attack type, which has to be 1 to 3.
    rows.push_back(Skill1Row(7001).Set(5, "4"));
    auto pTable = Load<TFsSkillTable1>(rows);
    const TFsSkillTable1Entry* a = pTable->Find(1001);
    const TFsSkillTable1Entry* b = pTable->Find(1002);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // The check in the log speaks of 2 to 9, so it is made on the cell's value before the sign is
    // turned.
    EXPECT_EQ(-5, a->m_iTriggerType);
    EXPECT_EQ(0, b->m_iTriggerType);
    EXPECT_EQ(1024, a->m_iExtra47);
    EXPECT_EQ(1024, b->m_iExtra47);
    EXPECT_EQ(17, pTable->Find(1005)->m_iExtra47);
    EXPECT_EQ(1, pTable->Find(1005)->m_bCannon);
    EXPECT_EQ(-1, a->m_iExtra31);
    EXPECT_EQ(0, b->m_iExtra31);
    // Refused rows are gone, the rest loaded.
    EXPECT_EQ(nullptr, pTable->Find(1003));
    EXPECT_EQ(nullptr, pTable->Find(1004));
    EXPECT_EQ(nullptr, pTable->Find(3000));
    EXPECT_EQ(nullptr, pTable->Find(7001));
    // Seven rows less the four refused ones: 1001, 1002 and 1005 remain.
    EXPECT_EQ(3, pTable->Size());
    const std::string sLog = log.Text();
    EXPECT_NE(std::string::npos,
              sLog.find("SKILL1 row 1003 refused, check failed: m_iTriggerType == 0 || (m_iTriggerType >= 2 && "
                        "m_iTriggerType <= 9)"));
    EXPECT_NE(std::string::npos, sLog.find("SKILL1 row 1004 refused"));
    EXPECT_NE(std::string::npos,
              sLog.find("SKILL1 row 3000 refused, check failed: (m_iEntryID >= 1001 && m_iEntryID <= 2500)||"
                        "(m_iEntryID >= 7001 && m_iEntryID <= 20000)"));
    EXPECT_NE(std::string::npos, sLog.find("SKILL1 row 7001 refused, check failed: m_iAtkType >= 1 && m_iAtkType <= 3"));
}

TEST(TFsSkillTableTest, CostCellsRangePairsAndTheFixedText)
{
    DebugLogFile log;
    RowWriter two(Keyed(TFsSkillTable2Entry::CELL_COUNT));
    // A cost cell holds either an amount or a rate marked by a percent sign. "%25" gives the
    // amount 0 and the rate 0.25, "-40" gives the amount -40 and the rate 1, and "0x10" is read as
    // hexadecimal 16.
    two.Id(1001).Set(14, "%25").Set(15, "-40").Set(16, "0x10").Set(17, "%0");
    auto p2 = Load<TFsSkillTable2>({two});
    const TFsSkillTable2Entry* e2 = p2->Find(1001);
    ASSERT_NE(nullptr, e2);
    EXPECT_EQ(0, e2->m_iPHp);
    EXPECT_FLOAT_EQ(0.25f, e2->m_fPHp_P);
    EXPECT_EQ(-40, e2->m_iMp);
    EXPECT_FLOAT_EQ(1.0f, e2->m_fMp_P);
    EXPECT_EQ(16, e2->m_iRHp);
    EXPECT_FLOAT_EQ(0.0f, e2->m_fEp_P);

    // The pair needs a number on each side of the dash, so "37" and "-" are refused. In row 1004
    // the pair is fine and the negative rate in cell 1 fails.
    auto p3 = Load<TFsSkillTable3>({Skill3Row(1001).Set(13, "3-7"), Skill3Row(1002).Set(13, "37"),
                                    Skill3Row(1003).Set(13, "-"), Skill3Row(1004).Set(1, "%-5")});
    ASSERT_NE(nullptr, p3->Find(1001));
    EXPECT_EQ(3, p3->Find(1001)->m_iRangeLow);
    EXPECT_EQ(7, p3->Find(1001)->m_iRangeHigh);
    EXPECT_EQ(nullptr, p3->Find(1002));
    EXPECT_EQ(nullptr, p3->Find(1003));
    EXPECT_EQ(nullptr, p3->Find(1004));
    EXPECT_NE(std::string::npos, log.Text().find("SKILL3 row 1002 refused, check failed: token"));
    EXPECT_NE(std::string::npos, log.Text().find("SKILL3 row 1004 refused, check failed: m_fPHp_P >= 0"));

    RowWriter four(Keyed(TFsSkillTable4Entry::CELL_COUNT));
    // The text in cell 68 is cut to 31 characters instead of being refused, the 3.5 in cell 58
    // loses its fraction, and the 9 in cell 54 becomes 1.
    four.Id(1001).Set(68, std::string(40, 'k')).Set(5, "12").Set(58, "3.5").Set(54, "9");
    RowWriter shortText(Keyed(TFsSkillTable4Entry::CELL_COUNT));
    shortText.Id(1002).Set(68, "abc");
    RowWriter badElement(Keyed(TFsSkillTable4Entry::CELL_COUNT));
    // Here a fraction is refused, unlike in cell 58, where it is cut off.
    badElement.Id(1003).Set(40, "1.5");
    auto p4 = Load<TFsSkillTable4>({four, shortText, badElement});
    ASSERT_NE(nullptr, p4->Find(1001));
    EXPECT_EQ(std::string(31, 'k'), p4->Find(1001)->m_szExtra68);
    EXPECT_EQ(12.0f, p4->Find(1001)->m_fExtra5);
    EXPECT_EQ(3, p4->Find(1001)->m_iSpeedM);
    EXPECT_EQ(1, p4->Find(1001)->m_bExtra54);
    EXPECT_STREQ("abc", p4->Find(1002)->m_szExtra68);
    EXPECT_EQ(nullptr, p4->Find(1003));
}

namespace
{
std::string TabOf(int iID, const std::vector<RowWriter>& rows)
{
    return TabRows(iID, rows);
}
} // namespace

TEST(TFsSkillTableTest, TheSkillFileLoadsWhatItHasAndKeepsOldTablesForMissingOnes)
{
    TempFolder dir;
    DebugLogFile log;
    // Starts from no tables, so that the tables found later can only come from the files written
    // here.
    TFsFightingSystem::ReleaseTables();
    RowWriter effect(Keyed(TFsSkillTableEffectEntry::CELL_COUNT));
    effect.Id(6501).Set(1, "Stun");
    RowWriter limit(Keyed(TFsSkillTableLimitOverEntry::CELL_COUNT));
    // Factor cells start at cell 1, so cell 3 is read back as m_fFactor[2].
    limit.Id(1).Set(3, "0.75");
    RowWriter two(Keyed(TFsSkillTable2Entry::CELL_COUNT));
    two.Id(1001);
    RowWriter four(Keyed(TFsSkillTable4Entry::CELL_COUNT));
    four.Id(1001);
    // Table 2 (SKILL3) is missing.
    const std::string sWhole = TabOf(0, {Skill1Row(1001)}) + TabOf(1, {two}) + TabOf(2, {Skill3Row(1001)}) +
                               TabOf(3, {four}) + TabOf(4, {effect}) + TabOf(5, {limit});
    // Row 1002 stands in for 1001 in table 0, which tells a newly loaded table from the old one.
    const std::string sGap = TabOf(0, {Skill1Row(1002)}) + TabOf(1, {two}) + TabOf(3, {four}) + TabOf(4, {effect}) +
                             TabOf(5, {limit});
    std::ofstream(dir.Path() + "/whole.tab", std::ios::binary) << sWhole;
    std::ofstream(dir.Path() + "/gap.tab", std::ios::binary) << sGap;

    EXPECT_EQ(1, TCtFightingSystem::LoadSkillTable((dir.Path() + "/whole").c_str()));
    ASSERT_NE(nullptr, TFsFightingSystem::ms_pSkillTable3);
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable3->Find(1001));
    EXPECT_FLOAT_EQ(0.75f, TFsFightingSystem::ms_pSkillTableLimitOver->Find(1)->m_fFactor[2]);
    EXPECT_STREQ("Stun", TFsFightingSystem::ms_pSkillTableEffect->Find(6501)->m_sName.c_str());

    // The result is 0 although the five tables in the file are replaced. This differs from the
    // life skill reload, which keeps its old tables on a failure.
    EXPECT_EQ(0, TCtFightingSystem::LoadSkillTable((dir.Path() + "/gap").c_str()));
    EXPECT_NE(std::string::npos,
              log.Text().find("TCtFightingSystem::LoadSkillTable() Couldn't load SKILL3 table!"));
    // The others were loaded anew; the missing one keeps the table it had.
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(1002));
    // A loaded table replaces the old one; the rows are not merged.
    EXPECT_EQ(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(1001));
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable3->Find(1001));

    // A file that cannot be opened changes nothing.
    EXPECT_EQ(0, TCtFightingSystem::LoadSkillTable((dir.Path() + "/none").c_str()));
    EXPECT_NE(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(1002));

    // Combos: ids assigned in row order.
    const RowSchema comboSchema = RowSchema(0).Skip(7);
    RowWriter c1(comboSchema), c2(comboSchema), bad(comboSchema);
    // The rows hold -1, 7 and 8 in cell 3, and the one with 8 is refused.
    c1.Set(0, "1001").Set(3, "-1").Set(5, "combo.ef");
    c2.Set(3, "7");
    bad.Set(3, "8");
    const RowSchema combo2Schema = RowSchema(0).Skip(7);
    RowWriter v(combo2Schema);
    v.Set(6, "66");
    std::ofstream(dir.Path() + "/combo.tab", std::ios::binary) << TabOf(0, {c1, c2, bad}) << TabOf(1, {v});
    // The refused row does not fail the load: the result is still 1 and two combos are kept.
    EXPECT_EQ(1, TCtFightingSystem::LoadComboTable((dir.Path() + "/combo").c_str()));
    ASSERT_EQ(2, TFsFightingSystem::ms_pComboTable1->Size());
    const TFsComboSkillTable1Entry* pFirst = TFsFightingSystem::ms_pComboTable1->Find(0);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(1001, pFirst->m_iStep1);
    EXPECT_STREQ("combo.ef", pFirst->m_sComboSFX.c_str());
    // The second table also numbers its rows from 0, and here cell 6 is value 6, as no key cell
    // comes before the values.
    EXPECT_EQ(66, TFsFightingSystem::ms_pComboTable2->Find(0)->m_iValue[6]);
    TFsFightingSystem::ReleaseTables();
}

namespace
{
// Cell 4 is the level cap and cell 5 the function. Together they decide which of the per-level
// cells are checked and against what range.
RowWriter LifeSkillRow(int iID, int iCap, int iFun)
{
    RowWriter r(Keyed(TSsSkillTableEntry::CELL_COUNT));
    r.Id(iID).Set(1, "Cook").Set(3, "1").Set(4, std::to_string(iCap)).Set(5, std::to_string(iFun));
    return r;
}
} // namespace

TEST(TSsSkillTableTest, LevelCellsAreTestedBelowTheCapOnly)
{
    DebugLogFile log;
    std::vector<RowWriter> rows;
    // Cap 1: nothing strict, zeros everywhere load.
    rows.push_back(LifeSkillRow(1, 1, 0));
    // Function 5, cap 3: entries 0 and 1 in 3001-6000, entry 2 may be 0; costs 0 and 1 at least 1.
    rows.push_back(LifeSkillRow(2, 3, 5).Set(53, "3001").Set(54, "6000").Set(133, "1").Set(134, "999999"));
    // The second parameter is 2999, below the range, and entry 1 is still under the cap.
    rows.push_back(LifeSkillRow(3, 3, 5).Set(53, "3001").Set(54, "2999").Set(133, "1").Set(134, "1"));
    // Function 4 fails whatever its levels hold.
    rows.push_back(LifeSkillRow(4, 1, 4));
    // Names of 40 and 41 letters sit on either side of the length limit.
    rows.push_back(LifeSkillRow(5, 1, 0).Set(1, std::string(40, 'n')));
    rows.push_back(LifeSkillRow(6, 1, 0).Set(1, std::string(41, 'n')));
    // Functions 0 to 9 and 11 are known, apart from 4, which has a check of its own; 10 falls in
    // the gap.
    rows.push_back(LifeSkillRow(7, 1, 10));
    // Job flags start at cell 7, so cell 46 is m_bJob[39].
    rows.push_back(LifeSkillRow(8, 1, 11).Set(7 + 39, "1"));
    // A job flag must be 0 or 1. Unlike the flag cells of the fighting tables above, a 2 is
    // refused and not reduced to 1.
    rows.push_back(LifeSkillRow(9, 1, 0).Set(7 + 3, "2"));
    auto p = Load<TSsSkillTable>(rows);
    for (int iID : {1, 2, 5, 8})
        EXPECT_NE(nullptr, p->Find(iID)) << iID;
    for (int iID : {3, 4, 6, 7, 9})
        EXPECT_EQ(nullptr, p->Find(iID)) << iID;
    EXPECT_EQ(1, p->Find(8)->m_bJob[39]);
    const std::string sLog = log.Text();
    EXPECT_NE(std::string::npos,
              sLog.find("TSsSkillTable row 3 refused, check failed: m_iParam[i] >= 3001 && m_iParam[i] <= 6000"));
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable row 4 refused, check failed: m_iSkillFun != (4)"));
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable row 6 refused, check failed: m_sSkillName.Length() <= 40"));
    EXPECT_NE(std::string::npos,
              sLog.find("TSsSkillTable row 7 refused, check failed: (m_iSkillFun >= (0) && m_iSkillFun <= (9)) || "
                        "m_iSkillFun==(11)"));
    EXPECT_NE(std::string::npos, sLog.find("TSsSkillTable row 9 refused, check failed: m_bJob[i] >= 0 && m_bJob[i] <= 1"));
}

TEST(TSsSkillTableTest, RequirementsTextsAndCounts)
{
    DebugLogFile log;
    RowWriter nine(Keyed(TSsSkillTable9Entry::CELL_COUNT));
    // Conflicts are pairs of skill and level from cell 28 on: pair k has its skill in cell 28 + 2k
    // and its level in cell 29 + 2k. Cell 77 is therefore the level of pair 24.
    nine.Id(20000).Set(28, "65535").Set(29, "80").Set(77, "5");
    RowWriter nineBad(Keyed(TSsSkillTable9Entry::CELL_COUNT));
    nineBad.Id(12).Set(9, "81");
    auto p9 = Load<TSsSkillTable9>({nine, nineBad});
    ASSERT_NE(nullptr, p9->Find(20000));
    EXPECT_EQ(65535, p9->Find(20000)->m_iConflictSkills[0]);
    EXPECT_EQ(5, p9->Find(20000)->m_iConflictSkillLvl[24]);
    EXPECT_EQ(nullptr, p9->Find(12));

    RowWriter five(Keyed(TSsSkillTable5Entry::CELL_COUNT));
    // Whole and fractional values alternate, so cell 3 goes to m_iValue[0] and cell 4 to
    // m_fValue[0].
    five.Id(2501).Set(1, "Fry").Set(3, "4").Set(4, "0.5");
    auto p5 = Load<TSsSkillTable5>({five});
    ASSERT_NE(nullptr, p5->Find(2501));
    EXPECT_EQ(4, p5->Find(2501)->m_iValue[0]);
    EXPECT_FLOAT_EQ(0.5f, p5->Find(2501)->m_fValue[0]);

    const RowSchema eight = RowSchema(0).Skip(3);
    RowWriter t1(eight), t2(eight), t3(eight);
    // Two rows share the key 5, 2 and the lookup gives the first. The row with 1001 is refused, so
    // asking for it gives the same empty text as a key that was never there.
    t1.Set(0, "5").Set(1, "2").Set(2, "first");
    t2.Set(0, "5").Set(1, "2").Set(2, "second");
    t3.Set(0, "1001").Set(1, "2").Set(2, "bad");
    auto p8 = Load<TSsSkillTable8>({t1, t2, t3});
    EXPECT_STREQ("first", p8->FindText(5, 2).c_str());
    EXPECT_STREQ("", p8->FindText(5, 3).c_str());
    EXPECT_STREQ("", p8->FindText(1001, 2).c_str());

    RowWriter job(Keyed(TSsSkillTableMaxSkillEntry::CELL_COUNT));
    job.Id(3).Set(1, "6");
    auto pMax = Load<TSsSkillTableMaxSkill>({job});
    EXPECT_EQ(6, pMax->GetMaxSkillCount(3));
    // A job without a row counts 0 and is no error. The client's count relies on this for a job it
    // does not find.
    EXPECT_EQ(0, pMax->GetMaxSkillCount(4));
}

TEST(TSsSkillTableTest, SynergyAmountsRatesAndTests)
{
    DebugLogFile log;
    RowWriter a(Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    // A percent sign marks a rate, but it is taken as written: "%0.2" is 0.2, not 0.002 as the
    // cost cells of SKILL2 would read it.
    a.Id(1).Set(26, "%0.2").Set(27, "1.5").Set(28, "%0.1").Set(29, "30").Set(1, "12").Set(2, "3").Set(5, "40")
        .Set(6, "5").Set(22, "7000");
    RowWriter rateTooHigh(Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    // Since the number is not divided by 100, "%50" means 50 and breaks the limit of 1.
    rateTooHigh.Id(2).Set(40, "%50");
    RowWriter effect(Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    // A state effect is 0 for none or from 6501 to 7000, so 6500 is just below the range and row 4
    // with 0 loads.
    effect.Id(3).Set(22, "6500");
    RowWriter none(Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    none.Id(4).Set(22, "0");
    auto p = Load<TSsSkillTableSynergy>({a, rateTooHigh, effect, none});
    const TSsSkillTableSynergyEntry* e = p->Find(1);
    ASSERT_NE(nullptr, e);
    EXPECT_FLOAT_EQ(0.0f, e->mAddCastTime);
    EXPECT_FLOAT_EQ(0.2f, e->mAddCastTime_P);
    EXPECT_FLOAT_EQ(1.5f, e->mAddRecastTime);
    // A plain amount leaves a default in the rate, and that default differs by field: 1 for the
    // recast time and 0 for MP.
    EXPECT_FLOAT_EQ(1.0f, e->mAddRecastTime_P);
    EXPECT_EQ(0, e->mAddHP);
    EXPECT_FLOAT_EQ(0.1f, e->mAddHP_P);
    EXPECT_EQ(30, e->mAddMP);
    EXPECT_FLOAT_EQ(0.0f, e->mAddMP_P);
    EXPECT_EQ(nullptr, p->Find(2));
    EXPECT_EQ(nullptr, p->Find(3));
    EXPECT_NE(nullptr, p->Find(4));
    EXPECT_NE(std::string::npos,
              log.Text().find("TSsSkillTableSynergy row 2 refused, check failed: mAddKeepMAtk_P >= 0.0f && "
                              "mAddKeepMAtk_P <= 1.0f"));
    EXPECT_NE(std::string::npos,
              log.Text().find("row 3 refused, check failed: mAddStateEffect == (0) || mAddStateEffect >= 6501 && "
                              "mAddStateEffect <= 7000"));
    // Pairs (12, 3), (0, 0), (40, 5): only skill 12 at level 3 is needed.
    int aiID[40] = {};
    int aiLv[40] = {};
    EXPECT_FALSE(e->IsMetBy(aiID, aiLv, 40));
    // The skill is put in slot 17 to show that the search goes beyond the first slots.
    aiID[17] = 12;
    aiLv[17] = 2;
    EXPECT_FALSE(e->IsMetBy(aiID, aiLv, 40));
    // Level 2 was too low and level 3 is enough, so the needed level itself counts as met.
    aiLv[17] = 3;
    EXPECT_TRUE(e->IsMetBy(aiID, aiLv, 40));
}
