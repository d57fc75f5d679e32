/*
 * Keeps what a skill system sends and builds the table text it is loaded from. SkillListRow makes
 * single rows on the shared schema, and JobSkillFile joins such rows with one small fixed row for
 * each of the other tables.
 */
#include "SkillFixtures.h"

#include "TestMessages.h"

BOOL FakeSkillHost::SendToServer(GUtMsg* pMsg, BOOL bGuaranteed)
{
    // The payload is written out at once, so later changes to the message do not alter the record.
    m_Sent.push_back({pMsg->GetTypeID(), bGuaranteed, WriteLinkPayload(*pMsg)});
    return TRUE;
}

namespace qmtest
{
const RowSchema& SkillListSchema()
{
    static const RowSchema s = RowSchema(1).Skip(TSsSkillTableEntry::CELL_COUNT - 1);
    return s;
}

// With cap 3 and job 2, column 9 is set, columns 53-55 hold "1" and 133-135 hold 10, 20 and 30. A
// cap above 80 would run the level parameters into the cost columns.
RowWriter SkillListRow(int iID, int iCap, int iFun, int iGroup, int iJob)
{
    RowWriter r(SkillListSchema());
    r.Id(iID).Set(1, "Skill" + std::to_string(iID)).Set(3, "1").Set(4, std::to_string(iCap));
    r.Set(5, std::to_string(iFun)).Set(6, std::to_string(iGroup)).Set(7 + iJob, "1");
    for (int i = 0; i < iCap; ++i)
        r.Set(53 + i, "1").Set(133 + i, std::to_string(10 * (i + 1)));
    return r;
}

// A job-skill file with all nine tables; the skill list holds the given rows.
std::string JobSkillFile(const std::vector<RowWriter>& skills)
{
    RowWriter nine(Keyed(TSsSkillTable9Entry::CELL_COUNT));
    nine.Id(20);
    RowWriter five(Keyed(TSsSkillTable5Entry::CELL_COUNT));
    five.Id(2501);
    RowWriter recipe(Keyed(TSsSkillTable6Entry::CELL_COUNT));
    recipe.Id(3001).Set(3, "-1").Set(4, "1").Set(30, "10");
    RowWriter refine(Keyed(TSsSkillTable7Entry::CELL_COUNT));
    refine.Id(6001).Set(1, "1").Set(2, "1");
    static const RowSchema eightSchema = RowSchema(0).Skip(3);
    RowWriter eight(eightSchema);
    eight.Set(0, "1").Set(1, "1").Set(2, "text");
    RowWriter synergy(Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    synergy.Id(1);
    RowWriter max(Keyed(TSsSkillTableMaxSkillEntry::CELL_COUNT));
    // Keyed by job: job 2 gets 4 base slots.
    max.Id(2).Set(1, "4");
    // The refine row serves both table 4 and table 6.
    return TabRows(0, skills) + TabRows(1, {nine}) + TabRows(2, {five}) + TabRows(3, {recipe}) +
           TabRows(4, {refine}) + TabRows(5, {eight}) + TabRows(6, {refine}) + TabRows(7, {synergy}) +
           TabRows(8, {max});
}
} // namespace qmtest
