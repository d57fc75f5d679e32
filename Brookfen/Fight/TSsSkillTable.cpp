/*
 * Fills typed table entries from the rows of the skill and repair tables and answers a few lookups
 * on them. Each _UpdateByString takes one row as an array of cell strings, calls _ClearChecks
 * before the first test, then copies cells by fixed column number and holds many of the values
 * against a range. A test carries its condition twice, as code and as text, and the two have to be
 * changed together. Rows refer to each other by number, so the id ranges tested in one entry type
 * matter to the values accepted in another. The lookups are const and work only on what those rows
 * stored.
 */
#include "Brookfen/Fight/TSsSkillTable.h"

#include "Brookfen/Data/TCtTableCell.h"

// Reads a skill's row: general data first, then one flag for each job, three prerequisite pairs,
// and two runs of values with one cell for each level. The cap and m_iSkillFun have to be read
// before those runs, because both decide how strictly a level's cell is tested.
void TSsSkillTableEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    // The id is tested but not read from the cells here, so whoever fills the entry must have set
    // m_iEntryID before this call. The same holds for the other entries that start with an id
    // test.
    TCT_ROW_CHECK(m_iEntryID >= 1 && m_iEntryID <= 1000, "m_iEntryID >= 1 && m_iEntryID <= 1000");
    m_sSkillName = TCtCellText(c, 1);
    TCT_ROW_CHECK(m_sSkillName.Length() <= 40, "m_sSkillName.Length() <= 40");
    m_sFileName = TCtCellText(c, 2);
    TCT_ROW_CHECK(m_sFileName.Length() <= 40, "m_sFileName.Length() <= 40");
    m_iStartLevel = TCtCellInt(c, 3);
    TCT_ROW_CHECK(m_iStartLevel >= 1 && m_iStartLevel <= 255, "m_iStartLevel >= 1 && m_iStartLevel <= 255");
    m_iSkillCap = TCtCellInt(c, 4);
    TCT_ROW_CHECK(m_iSkillCap >= 1 && m_iSkillCap <= LEVELS, "m_iSkillCap >= 1 && m_iSkillCap <= (80)");
    m_iSkillFun = TCtCellInt(c, 5);
    TCT_ROW_CHECK((m_iSkillFun >= 0 && m_iSkillFun <= 9) || m_iSkillFun == 11,
                  "(m_iSkillFun >= (0) && m_iSkillFun <= (9)) || m_iSkillFun==(11)");
    // The range test above lets 4 through, so this second test is what excludes it. Together they
    // accept 0 to 3, 5 to 9, and 11.
    TCT_ROW_CHECK(m_iSkillFun != 4, "m_iSkillFun != (4)");
    m_iSkillGroup = TCtCellInt(c, 6);
    for (int i = 0; i < JOBS; ++i)
    {
        // The flags start at cell 7 and the prerequisites at cell 47, so more than 40 jobs would
        // run into the prerequisite columns.
        m_bJob[i] = TCtCellInt(c, 7 + i);
        TCT_ROW_CHECK(m_bJob[i] >= 0 && m_bJob[i] <= 1, "m_bJob[i] >= 0 && m_bJob[i] <= 1");
    }
    // The order of these pointers is the column order of cells 47 to 52, skill and level in turn.
    // The texts in apPreCheck follow the same order, so an entry moved in one array must move in
    // the other.
    int* const apPre[6] = {&m_iPreSkill1, &m_iPreSkillLv1, &m_iPreSkill2, &m_iPreSkillLv2, &m_iPreSkill3,
                           &m_iPreSkillLv3};
    const char* const apPreCheck[6] = {
        "m_iPreSkill1 >= 0 && m_iPreSkill1 <= 65535", "m_iPreSkillLv1 >= 0 && m_iPreSkillLv1 <= 255",
        "m_iPreSkill2 >= 0 && m_iPreSkill2 <= 65535", "m_iPreSkillLv2 >= 0 && m_iPreSkillLv2 <= 255",
        "m_iPreSkill3 >= 0 && m_iPreSkill3 <= 65535", "m_iPreSkillLv3 >= 0 && m_iPreSkillLv3 <= 255"};
    for (int i = 0; i < 6; ++i)
    {
        *apPre[i] = TCtCellInt(c, 47 + i);
        // Odd positions are levels and even ones skill ids. For example i = 3 reads cell 50 into
        // m_iPreSkillLv2 and allows at most 255, while i = 2 reads cell 49 into m_iPreSkill2 and
        // allows 65535.
        const int iHigh = (i % 2) ? 255 : 65535;
        TCT_ROW_CHECK(*apPre[i] >= 0 && *apPre[i] <= iHigh, apPreCheck[i]);
    }
    // Levels below the last are tested by what the skill's levels refer to; the last loosely.
    for (int i = 0; i < LEVELS; ++i)
    {
        const int v = m_iParam[i] = TCtCellInt(c, 53 + i);
        // Index i stands for level i + 1. With a cap of 10, indices 0 to 8 get the stricter tests
        // below, while index 9 and the unused levels after it may be 0. A cap of 1 puts every
        // index under this loose test.
        if (i >= m_iSkillCap - 1)
        {
            TCT_ROW_CHECK(v >= 0 && v <= 65535, "m_iParam[i] >= 0 && m_iParam[i] <= 65535");
        }
        else if (m_iSkillFun >= 0 && m_iSkillFun <= 3)
        {
            TCT_ROW_CHECK(v >= 1 && v <= 65535, "m_iParam[i] >= 1 && m_iParam[i] <= 65535");
        }
        else if (m_iSkillFun == 5)
        {
            // The range is the one that TSsSkillTable6Entry demands of its own ids, so for this
            // kind a level's value names a row of that table. Widening one range means widening
            // the other. Kinds 6 to 9 and 11 get no test below the last level.
            TCT_ROW_CHECK(v >= 3001 && v <= 6000, "m_iParam[i] >= 3001 && m_iParam[i] <= 6000");
        }
    }
    for (int i = 0; i < LEVELS; ++i)
    {
        const int v = m_iCostAP[i] = TCtCellInt(c, 133 + i);
        // The same split as for m_iParam: a skill with a cap of 10 has nine steps to a next level,
        // and each of those must cost at least 1. From the last level on there is nothing more to
        // buy, so 0 is accepted.
        if (i >= m_iSkillCap - 1)
        {
            TCT_ROW_CHECK(v >= 0 && v <= 999999, "m_iCostAP[i] >= 0 && m_iCostAP[i] <= 999999");
        }
        else
        {
            TCT_ROW_CHECK(v >= 1 && v <= 999999, "m_iCostAP[i] >= 1 && m_iCostAP[i] <= 999999");
        }
    }
    // Stored without a range test, unlike the other skill numbers of this row.
    m_iLimitOverSkill = TCtCellInt(c, LIMIT_OVER_SKILL_CELL);
}

// Reads the bounds on the basic attributes, the skills needed before this one and the skills that
// conflict with it. Each skill is followed by its level in the next cell, so both lists advance by
// two columns.
void TSsSkillTable9Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TCT_ROW_CHECK(m_iEntryID >= 1 && m_iEntryID <= 20000, "m_iEntryID >= 1 && m_iEntryID <= 20000");
    for (int i = 0; i < BASIC_ATTRS; ++i)
    {
        m_iBasicAttrBound[i] = TCtCellInt(c, 1 + i);
        TCT_ROW_CHECK(m_iBasicAttrBound[i] >= 0 && m_iBasicAttrBound[i] <= 255,
                      "m_iBasicAttrBound[i] >= 0 && m_iBasicAttrBound[i] <= 255");
    }
    for (int i = 0; i < PREV_SKILLS; ++i)
    {
        // Pair i sits in cells 8 + 2i and 9 + 2i: the third pair (i = 2) is in cells 12 and 13.
        // Since the conflicts begin at cell 28, there is room for ten pairs before the two lists
        // would overlap.
        m_iPrevSkills[i] = TCtCellInt(c, 8 + 2 * i);
        TCT_ROW_CHECK(m_iPrevSkills[i] >= 0 && m_iPrevSkills[i] <= 65535,
                      "m_iPrevSkills[i] >= 0 && m_iPrevSkills[i] <= 65535");
        m_iPrevSkillLvl[i] = TCtCellInt(c, 9 + 2 * i);
        TCT_ROW_CHECK(m_iPrevSkillLvl[i] >= 0 && m_iPrevSkillLvl[i] <= 80,
                      "m_iPrevSkillLvl[i] >=0 && m_iPrevSkillLvl[i] <= (80)");
    }
    for (int i = 0; i < CONFLICT_SKILLS; ++i)
    {
        // The same pair layout from cell 28 on. CONFLICT_SKILLS also sizes the arrays of
        // TSsSkillInfo, so changing it changes that struct as well.
        m_iConflictSkills[i] = TCtCellInt(c, 28 + 2 * i);
        TCT_ROW_CHECK(m_iConflictSkills[i] >= 0 && m_iConflictSkills[i] <= 65535,
                      "m_iConflictSkills[i] >= 0 && m_iConflictSkills[i] <= 65535");
        m_iConflictSkillLvl[i] = TCtCellInt(c, 29 + 2 * i);
        TCT_ROW_CHECK(m_iConflictSkillLvl[i] >= 0 && m_iConflictSkillLvl[i] <= 80,
                      "m_iConflictSkillLvl[i] >=0 && m_iConflictSkillLvl[i] <= (80)");
    }
}

void TSsSkillTable5Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TCT_ROW_CHECK(m_iEntryID >= 2501 && m_iEntryID <= 3000, "m_iEntryID >= 2501 && m_iEntryID <= 3000");
    m_sSkillName = TCtCellText(c, 1);
    TCT_ROW_CHECK(m_sSkillName.Length() <= 40, "m_sSkillName.Length() <= 40");
    m_sFileName = TCtCellText(c, 2);
    TCT_ROW_CHECK(m_sFileName.Length() <= 40, "m_sFileName.Length() <= 40");
    for (int i = 0; i < VALUES; ++i)
    {
        // Whole number and real number alternate: i = 0 uses cells 3 and 4, i = 1 cells 5 and 6.
        // Neither is held against a range.
        m_iValue[i] = TCtCellInt(c, 3 + 2 * i);
        m_fValue[i] = TCtCellFloat(c, 4 + 2 * i);
    }
}

// The skill id is taken from cell 0 into a field of its own, and it is this field, not m_iEntryID,
// that is tested and that FindText compares. Level 0 is valid here.
void TSsSkillTable8Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    m_iSkillID = TCtCellInt(c, 0);
    TCT_ROW_CHECK(m_iSkillID >= 1 && m_iSkillID <= 1000, "m_iSkillID >= 1 && m_iSkillID <= 1000");
    m_iSkillLv = TCtCellInt(c, 1);
    TCT_ROW_CHECK(m_iSkillLv >= 0 && m_iSkillLv <= 20, "m_iSkillLv >= 0 && m_iSkillLv <= 20");
    m_sText = TCtCellText(c, 2);
}

// The text belongs to a pair of skill and level, which is not the key of the map, so the lookup
// walks the entries until both match. The first match in map order wins, and a pair without a row
// gives an empty string.
GUtString TSsSkillTable8::FindText(int iSkillID, int iSkillLv) const
{
    for (const auto& entry : m_mapEntries)
    {
        // The cast is unchecked and relies on this table holding no other entry type.
        const auto* p = static_cast<const TSsSkillTable8Entry*>(entry.second);
        if (p->m_iSkillID == iSkillID && p->m_iSkillLv == iSkillLv)
            return p->m_sText;
    }
    return GUtString();
}

void TSsSkillTableMaxSkillEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    m_iMaxSkillCount = TCtCellInt(c, 1);
}

// The job number serves as the row's key. A job without a row gives 0, which a caller cannot tell
// from a stored 0.
int TSsSkillTableMaxSkill::GetMaxSkillCount(int iJob) const
{
    const TSsSkillTableMaxSkillEntry* p = Find(iJob);
    return p ? p->m_iMaxSkillCount : 0;
}

// Splits a cell that holds either an amount or, after a leading '%', a rate. The rate is taken as
// written and not divided by 100: "%0.5" gives amount 0 and rate 0.5, while "%50" gives 50, which
// the later 0 to 1 test does not accept. A plain "-2" gives amount -2 and rate 1.
void TSsSkillTableSynergyEntry::_ParseRealOrRate(const GUtString& sCell, float& fAmount, float& fRate)
{
    if (sCell.Length() > 0 && sCell.c_str()[0] == '%')
    {
        fAmount = 0;
        fRate = GUtString(sCell.c_str() + 1).ToFloat();
    }
    else
    {
        fAmount = sCell.ToFloat();
        fRate = 0;
    }
    // A rate of 1 is the neutral value here, so a plain amount ends with 1 rather than 0. A
    // written rate of zero or less is turned into 1 too, before the range tests see it.
    if (fRate <= 0)
        fRate = 1.0f;
}

// The whole-number counterpart of _ParseRealOrRate, with one difference that matters to users of
// the fields: without '%' the rate stays 0, not 1. "15" gives amount 15 and rate 0, "%0.2" gives
// amount 0 and rate 0.2. A negative rate is kept as it is and left for the range test to catch.
void TSsSkillTableSynergyEntry::_ParseIntOrRate(const GUtString& sCell, int& iAmount, float& fRate)
{
    if (sCell.Length() > 0 && sCell.c_str()[0] == '%')
    {
        iAmount = 0;
        fRate = GUtString(sCell.c_str() + 1).ToFloat();
        return;
    }
    iAmount = sCell.ToInteger();
    fRate = 0;
}

// Reads the needed skills that IsMetBy compares and then the bonuses, several of which come as an
// amount and rate pair split by the two parse helpers.
void TSsSkillTableSynergyEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    for (int i = 0; i < NEED_SKILLS; ++i)
    {
        // Skill and level alternate from cell 1. The bonuses start at cell 21, which leaves room
        // for ten pairs.
        m_iNeedSkill[i] = TCtCellInt(c, 1 + 2 * i);
        m_iNeedSkillLv[i] = TCtCellInt(c, 2 + 2 * i);
    }
    mAddAtk = TCtCellFloat(c, 21);
    mAddStateEffect = TCtCellInt(c, 22);
    mAddStateEffectRate = TCtCellFloat(c, 23);
    mAddType3 = TCtCellInt(c, 24);
    mAddType4 = TCtCellInt(c, 25);
    _ParseRealOrRate(TCtCellText(c, 26), mAddCastTime, mAddCastTime_P);
    _ParseRealOrRate(TCtCellText(c, 27), mAddRecastTime, mAddRecastTime_P);
    _ParseIntOrRate(TCtCellText(c, 28), mAddHP, mAddHP_P);
    _ParseIntOrRate(TCtCellText(c, 29), mAddMP, mAddMP_P);
    mAddTurnRate = TCtCellFloat(c, 30);
    mAddForgetRate = TCtCellFloat(c, 31);
    _ParseIntOrRate(TCtCellText(c, 32), mAddLimitGauge, mAddLimitGauge_P);
    _ParseIntOrRate(TCtCellText(c, 33), mAddKeepTime, mAddKeepTime_P);
    mAddKeepAtkElm = TCtCellInt(c, 34);
    mAddKeepDefElm = TCtCellInt(c, 35);
    mAddKeepSpeed = TCtCellInt(c, 36);
    struct IntOrRate
    {
        int* pAmount;
        float* pRate;
    };
    // The position in this array selects the column: index 0 is cell 37, so mAddKeepAtk at index 2
    // comes from cell 39 and mAddKeepWis at index 16 from cell 53. Reordering it would load values
    // into the wrong fields. The array holds addresses inside this entry, so it must be built on
    // each call; a static one would keep pointing at the first entry read.
    const IntOrRate kKeep[] = {
        {&mAddKeepMaxHP, &mAddKeepMaxHP_P}, {&mAddKeepMaxMP, &mAddKeepMaxMP_P}, {&mAddKeepAtk, &mAddKeepAtk_P},
        {&mAddKeepMAtk, &mAddKeepMAtk_P}, {&mAddKeepHit, &mAddKeepHit_P}, {&mAddKeepEv, &mAddKeepEv_P},
        {&mAddKeepAspd, &mAddKeepAspd_P}, {&mAddKeepDef, &mAddKeepDef_P}, {&mAddKeepMDef, &mAddKeepMDef_P},
        {&mAddKeepHP_Recobary, &mAddKeepHP_Recobary_P}, {&mAddKeepMP_Recobary, &mAddKeepMP_Recobary_P},
        {&mAddKeepStr, &mAddKeepStr_P}, {&mAddKeepVit, &mAddKeepVit_P}, {&mAddKeepAgi, &mAddKeepAgi_P},
        {&mAddKeepDex, &mAddKeepDex_P}, {&mAddKeepInt, &mAddKeepInt_P}, {&mAddKeepWis, &mAddKeepWis_P}};
    for (int i = 0; i < (int)(sizeof(kKeep) / sizeof(kKeep[0])); ++i)
        _ParseIntOrRate(TCtCellText(c, 37 + i), *kKeep[i].pAmount, *kKeep[i].pRate);

    // The tests run once every column is read, in column order, then the rates.
    TCT_ROW_CHECK(mAddAtk >= 0, "mAddAtk >= 0.0f");
    // Apart from 0, only numbers from 6501 to 7000 pass, a range that lies directly above the ids
    // of TSsSkillTable7Entry.
    TCT_ROW_CHECK(mAddStateEffect == 0 || (mAddStateEffect >= 6501 && mAddStateEffect <= 7000),
                  "mAddStateEffect == (0) || mAddStateEffect >= 6501 && mAddStateEffect <= 7000");
    TCT_ROW_CHECK(mAddStateEffectRate >= 0 && mAddStateEffectRate <= 1,
                  "mAddStateEffectRate >= 0.0f && mAddStateEffectRate <= 1.0f");
    TCT_ROW_CHECK(mAddCastTime >= -100 && mAddCastTime <= 100, "mAddCastTime >= -100.0f && mAddCastTime <= 100.0f");
    TCT_ROW_CHECK(mAddRecastTime >= -100 && mAddRecastTime <= 100,
                  "mAddRecastTime >= -100.0f && mAddRecastTime <= 100.0f");
    TCT_ROW_CHECK(mAddHP >= 0, "mAddHP >= 0");
    TCT_ROW_CHECK(mAddMP >= 0, "mAddMP >= 0");
    TCT_ROW_CHECK(mAddTurnRate >= 0 && mAddTurnRate <= 1, "mAddTurnRate >= 0.0f && mAddTurnRate <= 1.0f");
    TCT_ROW_CHECK(mAddForgetRate >= 0 && mAddForgetRate <= 1, "mAddForgetRate >= 0.0f && mAddForgetRate <= 1.0f");
    TCT_ROW_CHECK(mAddLimitGauge >= 0, "mAddLimitGauge >= 0");
    TCT_ROW_CHECK(mAddKeepTime >= 0, "mAddKeepTime >= 0");
    TCT_ROW_CHECK(mAddKeepAtkElm >= -1 && mAddKeepAtkElm <= 8, "mAddKeepAtkElm >= -1 && mAddKeepAtkElm <= 8");
    TCT_ROW_CHECK(mAddKeepDefElm >= -1 && mAddKeepDefElm <= 8, "mAddKeepDefElm >= -1 && mAddKeepDefElm <= 8");
    TCT_ROW_CHECK(mAddKeepSpeed >= 0 && mAddKeepSpeed <= 7, "mAddKeepSpeed >= 0 && mAddKeepSpeed <= 7");
    // The two maximum values have a lower limit only, which is why they stand apart from the
    // symmetric limits in kBounds.
    TCT_ROW_CHECK(mAddKeepMaxHP >= -1000, "mAddKeepMaxHP >= -1000");
    TCT_ROW_CHECK(mAddKeepMaxMP >= -1000, "mAddKeepMaxMP >= -1000");
    struct Bound
    {
        int* p;
        int iLimit;
        const char* pText;
    };
    // Each row stands for the range from -iLimit to +iLimit: 1000 for the combat values, 100 for
    // the recovery values and the six attributes. Unlike kKeep, the order decides only the order
    // of the tests, not which cell is read.
    const Bound kBounds[] = {
        {&mAddKeepAtk, 1000, "mAddKeepAtk >= -1000 && mAddKeepAtk <= 1000"},
        {&mAddKeepMAtk, 1000, "mAddKeepMAtk >= -1000 && mAddKeepMAtk <= 1000"},
        {&mAddKeepHit, 1000, "mAddKeepHit >= -1000 && mAddKeepHit <= 1000"},
        {&mAddKeepEv, 1000, "mAddKeepEv >= -1000 && mAddKeepEv <= 1000"},
        {&mAddKeepAspd, 1000, "mAddKeepAspd >= -1000 && mAddKeepAspd <= 1000"},
        {&mAddKeepDef, 1000, "mAddKeepDef >= -1000 && mAddKeepDef <= 1000"},
        {&mAddKeepMDef, 1000, "mAddKeepMDef >= -1000 && mAddKeepMDef <= 1000"},
        {&mAddKeepHP_Recobary, 100, "mAddKeepHP_Recobary >= -100 && mAddKeepHP_Recobary <= 100"},
        {&mAddKeepMP_Recobary, 100, "mAddKeepMP_Recobary >= -100 && mAddKeepMP_Recobary <= 100"},
        {&mAddKeepStr, 100, "mAddKeepStr >= -100 && mAddKeepStr <= 100"},
        {&mAddKeepVit, 100, "mAddKeepVit >= -100 && mAddKeepVit <= 100"},
        {&mAddKeepAgi, 100, "mAddKeepAgi >= -100 && mAddKeepAgi <= 100"},
        {&mAddKeepDex, 100, "mAddKeepDex >= -100 && mAddKeepDex <= 100"},
        {&mAddKeepInt, 100, "mAddKeepInt >= -100 && mAddKeepInt <= 100"},
        {&mAddKeepWis, 100, "mAddKeepWis >= -100 && mAddKeepWis <= 100"},
    };
    for (const Bound& b : kBounds)
        TCT_ROW_CHECK(*b.p >= -b.iLimit && *b.p <= b.iLimit, b.pText);
    struct Rate
    {
        float* p;
        const char* pText;
    };
    // Holds the rate of every cell that went through a parse helper. A new amount and rate pair
    // needs a row here as well, otherwise its rate goes untested.
    const Rate kRates[] = {
        {&mAddCastTime_P, "mAddCastTime_P >= 0.0f && mAddCastTime_P <= 1.0f"},
        {&mAddRecastTime_P, "mAddRecastTime_P >= 0.0f && mAddRecastTime_P <= 1.0f"},
        {&mAddHP_P, "mAddHP_P >= 0.0f && mAddHP_P <= 1.0f"},
        {&mAddMP_P, "mAddMP_P >= 0.0f && mAddMP_P <= 1.0f"},
        {&mAddLimitGauge_P, "mAddLimitGauge_P >= 0.0f && mAddLimitGauge_P <= 1.0f"},
        {&mAddKeepTime_P, "mAddKeepTime_P >= 0.0f && mAddKeepTime_P <= 1.0f"},
        {&mAddKeepMaxHP_P, "mAddKeepMaxHP_P >= 0.0f && mAddKeepMaxHP_P <= 1.0f"},
        {&mAddKeepMaxMP_P, "mAddKeepMaxMP_P >= 0.0f && mAddKeepMaxMP_P <= 1.0f"},
        {&mAddKeepAtk_P, "mAddKeepAtk_P >= 0.0f && mAddKeepAtk_P <= 1.0f"},
        {&mAddKeepMAtk_P, "mAddKeepMAtk_P >= 0.0f && mAddKeepMAtk_P <= 1.0f"},
        {&mAddKeepHit_P, "mAddKeepHit_P >= 0.0f && mAddKeepHit_P <= 1.0f"},
        {&mAddKeepEv_P, "mAddKeepEv_P >= 0.0f && mAddKeepEv_P <= 1.0f"},
        {&mAddKeepAspd_P, "mAddKeepAspd_P >= 0.0f && mAddKeepAspd_P <= 1.0f"},
        {&mAddKeepDef_P, "mAddKeepDef_P >= 0.0f && mAddKeepDef_P <= 1.0f"},
        {&mAddKeepMDef_P, "mAddKeepMDef_P >= 0.0f && mAddKeepMDef_P <= 1.0f"},
        {&mAddKeepHP_Recobary_P, "mAddKeepHP_Recobary_P >= 0.0f && mAddKeepHP_Recobary_P <= 1.0f"},
        {&mAddKeepMP_Recobary_P, "mAddKeepMP_Recobary_P >= 0.0f && mAddKeepMP_Recobary_P <= 1.0f"},
        {&mAddKeepStr_P, "mAddKeepStr_P >= 0.0f && mAddKeepStr_P <= 1.0f"},
        {&mAddKeepVit_P, "mAddKeepVit_P >= 0.0f && mAddKeepVit_P <= 1.0f"},
        {&mAddKeepAgi_P, "mAddKeepAgi_P >= 0.0f && mAddKeepAgi_P <= 1.0f"},
        {&mAddKeepDex_P, "mAddKeepDex_P >= 0.0f && mAddKeepDex_P <= 1.0f"},
        {&mAddKeepInt_P, "mAddKeepInt_P >= 0.0f && mAddKeepInt_P <= 1.0f"},
        {&mAddKeepWis_P, "mAddKeepWis_P >= 0.0f && mAddKeepWis_P <= 1.0f"},
    };
    for (const Rate& r : kRates)
        TCT_ROW_CHECK(*r.p >= 0 && *r.p <= 1, r.pText);
}

// Tells whether the given skills cover all needs of this row. piSkillID and piSkillLv are parallel
// arrays with at least iSlots elements each. Needs must be filled from the front, because the
// first 0 ends the list and later ones are not looked at; a row whose first need is 0 is met by
// any character.
bool TSsSkillTableSynergyEntry::IsMetBy(const int* piSkillID, const int* piSkillLv, int iSlots) const
{
    for (int i = 0; i < NEED_SKILLS && m_iNeedSkill[i] != 0; ++i)
    {
        bool bMet = false;
        // The level is part of the match, so a slot with the right skill at too low a level does
        // not end the search. With a need of skill 12 at level 5, slots holding 12 at level 3 and
        // 12 at level 6 meet it through the second.
        for (int s = 0; s < iSlots && !bMet; ++s)
            bMet = piSkillID[s] == m_iNeedSkill[i] && piSkillLv[s] >= m_iNeedSkillLv[i];
        if (!bMet)
            return false;
    }
    return true;
}

namespace
{
// The amount of an item pair: at least 1 when the pair names an item.
bool AmountFits(int iItemNo, int iAmount)
{
    return iItemNo != 0 ? (iAmount >= 1 && iAmount <= 65535) : (iAmount >= 0 && iAmount <= 65535);
}
// Picks the text that belongs to the range AmountFits applied, so both must branch on iItemNo in
// the same way. bOutput only changes the field named in the text. The results are string literals
// and stay valid after the call.
const char* AmountCheck(int iItemNo, bool bOutput)
{
    if (bOutput)
        return iItemNo != 0 ? "m_iOutputItemAmount[i] >= 1 && m_iOutputItemAmount[i] <= 65535"
                            : "m_iOutputItemAmount[i] >= 0 && m_iOutputItemAmount[i] <= 65535";
    return iItemNo != 0 ? "m_iInputItemAmount[i] >= 1 && m_iInputItemAmount[i] <= 65535"
                        : "m_iInputItemAmount[i] >= 0 && m_iInputItemAmount[i] <= 65535";
}
} // namespace

// Reads a recipe row: what it yields, what it consumes, and the part and level it applies to. The
// last test looks at several columns together, so it has to stay behind all of the reads.
void TSsSkillTable6Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TCT_ROW_CHECK(m_iEntryID >= 3001 && m_iEntryID <= 6000, "m_iEntryID >= 3001 && m_iEntryID <= 6000");
    m_sSkillName = TCtCellText(c, 1);
    TCT_ROW_CHECK(m_sSkillName.Length() <= 40, "m_sSkillName.Length() <= 40");
    m_sFileName = TCtCellText(c, 2);
    TCT_ROW_CHECK(m_sFileName.Length() <= 40, "m_sFileName.Length() <= 40");
    m_iRepairItemPart = TCtCellInt(c, 3);
    TCT_ROW_CHECK(m_iRepairItemPart >= -1 && m_iRepairItemPart <= 255,
                  "m_iRepairItemPart >= -1 && m_iRepairItemPart <= 255");
    m_iRepairItemLv = TCtCellInt(c, 4);
    TCT_ROW_CHECK(m_iRepairItemLv >= 1 && m_iRepairItemLv <= 8, "m_iRepairItemLv >= 1 && m_iRepairItemLv <= 8");
    for (int i = 0; i < OUTPUTS; ++i)
    {
        // An output takes three cells: number, amount and probability. The second one (i = 1) uses
        // cells 8, 9 and 10. Each probability is tested alone; their sum is not.
        const int iNo = m_iOutputItemNo[i] = TCtCellInt(c, 5 + 3 * i);
        TCT_ROW_CHECK(iNo >= 0 && iNo <= 65535, "m_iOutputItemNo[i] >= 0 && m_iOutputItemNo[i] <= 65535");
        m_iOutputItemAmount[i] = TCtCellInt(c, 6 + 3 * i);
        TCT_ROW_CHECK(AmountFits(iNo, m_iOutputItemAmount[i]), AmountCheck(iNo, true));
        m_fProbability[i] = TCtCellFloat(c, 7 + 3 * i);
        TCT_ROW_CHECK(m_fProbability[i] >= 0.0f && m_fProbability[i] <= 1.0f,
                      "m_fProbability[i] >= 0.0f && m_fProbability[i] <= 1.0f");
    }
    bool bAnyInput = false;
    for (int i = 0; i < INPUTS; ++i)
    {
        m_iInputItemNo[i] = TCtCellInt(c, 20 + 2 * i);
        TCT_ROW_CHECK(m_iInputItemNo[i] >= 0 && m_iInputItemNo[i] <= 65535,
                      "m_iInputItemNo[i] >= 0 && m_iInputItemNo[i] <= 65535");
        m_iInputItemAmount[i] = TCtCellInt(c, 21 + 2 * i);
        // Looser than the test on the outputs: an input that names an item may have amount 0 here,
        // whereas TSsSkillTable7Entry asks for at least 1.
        TCT_ROW_CHECK(m_iInputItemAmount[i] >= 0 && m_iInputItemAmount[i] <= 65535,
                      "m_iInputItemAmount[i] >= 0 && m_iInputItemAmount[i] <= 65535");
        // Only a pair with both an item and an amount counts as a cost. If item 500 with amount 0
        // is the sole input and money, AP and make type are all 0, the row counts as free, and the
        // closing test then requires a repair part other than -1.
        bAnyInput = bAnyInput || (m_iInputItemNo[i] != 0 && m_iInputItemAmount[i] != 0);
    }
    m_iInputMoney = TCtCellInt(c, 30);
    TCT_ROW_CHECK(m_iInputMoney >= 0 && m_iInputMoney <= 65535, "m_iInputMoney >= 0 && m_iInputMoney <= 65535");
    m_iInputAP = TCtCellInt(c, 31);
    TCT_ROW_CHECK(m_iInputAP >= 0 && m_iInputAP <= 65535, "m_iInputAP >= 0 && m_iInputAP <= 65535");
    m_iMakeType = TCtCellInt(c, 32);
    TCT_ROW_CHECK(m_iMakeType >= 0 && m_iMakeType <= 2, "m_iMakeType >= 0 && m_iMakeType <= 2");
    m_iItemPart = TCtCellInt(c, 33);
    TCT_ROW_CHECK(m_iItemPart >= 0 && m_iItemPart <= 255, "m_iItemPart >= 0 && m_iItemPart <= 255");
    m_iItemLevel = TCtCellInt(c, 34);
    TCT_ROW_CHECK(m_iItemLevel >= 0 && m_iItemLevel <= 8, "m_iItemLevel >= 0 && m_iItemLevel <= 8");
    mAddOptionNo = TCtCellInt(c, 35);
    TCT_ROW_CHECK(mAddOptionNo >= 0 && mAddOptionNo <= 65535, "mAddOptionNo >= 0 && mAddOptionNo <= 65535");
    mAddOptionRate = TCtCellFloat(c, 36);
    TCT_ROW_CHECK(mAddOptionRate >= 0.0f && mAddOptionRate <= 1.0f, "mAddOptionRate >= 0.0f && mAddOptionRate <= 1.0f");
    // A row that costs nothing is a repair row.
    if (!bAnyInput && m_iInputAP == 0 && m_iInputMoney == 0 && m_iMakeType == 0)
        TCT_ROW_CHECK(m_iRepairItemPart != -1, "0");
}

// Reads a refine row for one item type and item level: a run of probabilities, the input items and
// the money.
void TSsSkillTable7Entry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    TCT_ROW_CHECK(m_iEntryID >= 6001 && m_iEntryID <= 6500, "m_iEntryID >= 6001 && m_iEntryID <= 6500");
    m_iItemType = TCtCellInt(c, 1);
    TCT_ROW_CHECK(m_iItemType >= 1 && m_iItemType <= 4, "m_iItemType >= 1 && m_iItemType <= 4");
    m_iItemLv = TCtCellInt(c, 2);
    TCT_ROW_CHECK(m_iItemLv >= 1 && m_iItemLv <= 8, "m_iItemLv >= 1.0f && m_iItemLv <= 8");
    for (int i = 0; i < CHANCES; ++i)
    {
        // The probabilities start at cell 3 and the inputs at cell 23, so there are twenty columns
        // for them.
        m_fProbability[i] = TCtCellFloat(c, 3 + i);
        TCT_ROW_CHECK(m_fProbability[i] >= 0.0f && m_fProbability[i] <= 1.0f,
                      "m_fProbability[i] >= 0.0f && m_fProbability[i] <= 1.0f");
    }
    for (int i = 0; i < INPUTS; ++i)
    {
        const int iNo = m_iInputItemNo[i] = TCtCellInt(c, 23 + 2 * i);
        TCT_ROW_CHECK(iNo >= 0 && iNo <= 65535, "m_iInputItemNo[i] >= 0 && m_iInputItemNo[i] <= 65535");
        m_iInputItemAmount[i] = TCtCellInt(c, 24 + 2 * i);
        // Uses the same helpers as the recipe outputs, with false selecting the input wording.
        // Item 0 may have amount 0, but any other number needs an amount from 1 to 65535.
        TCT_ROW_CHECK(AmountFits(iNo, m_iInputItemAmount[i]), AmountCheck(iNo, false));
    }
    m_iInputMoney = TCtCellInt(c, 33);
    TCT_ROW_CHECK(m_iInputMoney >= 0 && m_iInputMoney <= 65535, "m_iInputMoney >= 0 && m_iInputMoney <= 65535");
}

void TSsRepairTableEntry::_UpdateByString(const GUtString** c)
{
    _ClearChecks();
    // The cost is stored as read, without a range test, and the row's id is not tested either.
    m_iRepairCost = TCtCellInt(c, 1);
}
