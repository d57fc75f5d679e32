#pragma once
// The life-skill tables of the job-skill file ("jobskill") that describe skills: the skill list (table 0),
// the requirements of granted ids (1), table 5 (2), the per-level texts of table 8 (5), the synergies
// (7) and the per-job skill count (8). Tables keyed by column 0 get their cells numbered from 1.
#include "Brookfen/Data/TCtCheckedTable.h"
#include "KLib/Utility/GUtString.h"

class TSsSkillTableEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        JOBS = 40,
        LEVELS = 80,
        // Our own column after the 213 placed cells: the SKILL1 id the extra skill's limit-over state
        // runs on; a row without it reads 0.
        LIMIT_OVER_SKILL_CELL = 213,
        CELL_COUNT = 214,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sSkillName;
    GUtString m_sFileName;
    int m_iStartLevel = 0;
    int m_iSkillCap = 0;
    // What the levels refer to: 0, 1 rows of SKILL1; 2 rows of table 5; 3 making and 5 repair recipes;
    // 8, 9, 11 the shop skills; 4 is refused.
    int m_iSkillFun = 0;
    // 0 the job skills, 1 the robot-form skills, 2 the extra skill.
    int m_iSkillGroup = 0;
    int m_bJob[JOBS] = {};
    int m_iPreSkill1 = 0, m_iPreSkillLv1 = 0;
    int m_iPreSkill2 = 0, m_iPreSkillLv2 = 0;
    int m_iPreSkill3 = 0, m_iPreSkillLv3 = 0;
    // Level L grants m_iParam[L - 1]; m_iCostAP[i] is the AP from level i to i + 1.
    int m_iParam[LEVELS] = {};
    int m_iCostAP[LEVELS] = {};
    int m_iLimitOverSkill = 0;

  protected:
    const char* _TableName() const override { return "TSsSkillTable"; }
};

class TSsSkillTable9Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        BASIC_ATTRS = 7,
        PREV_SKILLS = 10,
        CONFLICT_SKILLS = 25,
        CELL_COUNT = 78,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iBasicAttrBound[BASIC_ATTRS] = {};
    int m_iPrevSkills[PREV_SKILLS] = {};
    int m_iPrevSkillLvl[PREV_SKILLS] = {};
    // A character holding any of these skills at the level or higher cannot take the granted id.
    int m_iConflictSkills[CONFLICT_SKILLS] = {};
    int m_iConflictSkillLvl[CONFLICT_SKILLS] = {};

  protected:
    const char* _TableName() const override { return "TSsSkillTable9"; }
};

class TSsSkillTable5Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        VALUES = 5,
        CELL_COUNT = 13,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sSkillName;
    GUtString m_sFileName;
    int m_iValue[VALUES] = {};
    float m_fValue[VALUES] = {};

  protected:
    const char* _TableName() const override { return "TSsSkillTable5"; }
};

class TSsSkillTable8Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 3,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iSkillID = 0;
    int m_iSkillLv = 0;
    GUtString m_sText;

  protected:
    const char* _TableName() const override { return "TSsSkillTable8"; }
};

class TSsSkillTableMaxSkillEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 2,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iMaxSkillCount = 0;

  protected:
    const char* _TableName() const override { return "TSsSkillTableMaxSkill"; }
};

class TSsSkillTableSynergyEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        NEED_SKILLS = 10,
        CELL_COUNT = 54,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // Whether the character's skill slots (ids and levels) meet the required pairs; the list ends at
    // the first skill id of 0.
    bool IsMetBy(const int* piSkillID, const int* piSkillLv, int iSlots) const;

    int m_iNeedSkill[NEED_SKILLS] = {};
    int m_iNeedSkillLv[NEED_SKILLS] = {};
    float mAddAtk = 0;
    int mAddStateEffect = 0;
    float mAddStateEffectRate = 0;
    int mAddType3 = 0, mAddType4 = 0;
    float mAddCastTime = 0, mAddCastTime_P = 0;
    float mAddRecastTime = 0, mAddRecastTime_P = 0;
    int mAddHP = 0;
    float mAddHP_P = 0;
    int mAddMP = 0;
    float mAddMP_P = 0;
    float mAddTurnRate = 0;
    float mAddForgetRate = 0;
    int mAddLimitGauge = 0;
    float mAddLimitGauge_P = 0;
    int mAddKeepTime = 0;
    float mAddKeepTime_P = 0;
    int mAddKeepAtkElm = 0, mAddKeepDefElm = 0;
    int mAddKeepSpeed = 0;
    int mAddKeepMaxHP = 0;
    float mAddKeepMaxHP_P = 0;
    int mAddKeepMaxMP = 0;
    float mAddKeepMaxMP_P = 0;
    int mAddKeepAtk = 0;
    float mAddKeepAtk_P = 0;
    int mAddKeepMAtk = 0;
    float mAddKeepMAtk_P = 0;
    int mAddKeepHit = 0;
    float mAddKeepHit_P = 0;
    int mAddKeepEv = 0;
    float mAddKeepEv_P = 0;
    int mAddKeepAspd = 0;
    float mAddKeepAspd_P = 0;
    int mAddKeepDef = 0;
    float mAddKeepDef_P = 0;
    int mAddKeepMDef = 0;
    float mAddKeepMDef_P = 0;
    int mAddKeepHP_Recobary = 0;
    float mAddKeepHP_Recobary_P = 0;
    int mAddKeepMP_Recobary = 0;
    float mAddKeepMP_Recobary_P = 0;
    int mAddKeepStr = 0;
    float mAddKeepStr_P = 0;
    int mAddKeepVit = 0;
    float mAddKeepVit_P = 0;
    int mAddKeepAgi = 0;
    float mAddKeepAgi_P = 0;
    int mAddKeepDex = 0;
    float mAddKeepDex_P = 0;
    int mAddKeepInt = 0;
    float mAddKeepInt_P = 0;
    int mAddKeepWis = 0;
    float mAddKeepWis_P = 0;

  protected:
    const char* _TableName() const override { return "TSsSkillTableSynergy"; }
    // "%x" gives the rate x and the amount 0; otherwise the amount and the rate 0 (then 1.0 for reals).
    virtual void _ParseRealOrRate(const GUtString& sCell, float& fAmount, float& fRate);
    virtual void _ParseIntOrRate(const GUtString& sCell, int& iAmount, float& fRate);
};

// A making recipe (table 3 of "jobskill"), the id a level of a skill of function 5 grants. A row without
// materials, AP, money or make type is a repair row and must name the item part it repairs.
class TSsSkillTable6Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        OUTPUTS = 5,
        INPUTS = 5,
        CELL_COUNT = 37,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sSkillName;
    GUtString m_sFileName;
    int m_iRepairItemPart = -1; // -1: no repair row
    int m_iRepairItemLv = 0;
    int m_iOutputItemNo[OUTPUTS] = {};
    int m_iOutputItemAmount[OUTPUTS] = {};
    float m_fProbability[OUTPUTS] = {};
    int m_iInputItemNo[INPUTS] = {};
    int m_iInputItemAmount[INPUTS] = {};
    int m_iInputMoney = 0;
    int m_iInputAP = 0;
    int m_iMakeType = 0;
    int m_iItemPart = 0;
    int m_iItemLevel = 0;
    int mAddOptionNo = 0;
    float mAddOptionRate = 0;

  protected:
    const char* _TableName() const override { return "TSsSkillTable6"; }
};

// Refining costs and chances by item category and item level (tables 4 and 6 of "jobskill").
class TSsSkillTable7Entry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CHANCES = 20,
        INPUTS = 5,
        CELL_COUNT = 34,
    };
    void _UpdateByString(const GUtString** ppCells) override;

    int m_iItemType = 0;
    int m_iItemLv = 0;
    float m_fProbability[CHANCES] = {};
    int m_iInputItemNo[INPUTS] = {};
    int m_iInputItemAmount[INPUTS] = {};
    int m_iInputMoney = 0;

  protected:
    const char* _TableName() const override { return "TSsSkillTable7"; }
};

class TSsSkillTable10Entry : public TSsSkillTable7Entry
{
  protected:
    const char* _TableName() const override { return "TSsSkillTable10"; }
};

// The cost of an NPC repair by repair class ("npcrepair", table 0).
class TSsRepairTableEntry : public TCtCheckedTableEntry
{
  public:
    enum
    {
        CELL_COUNT = 2,
    };
    void _UpdateByString(const GUtString** ppCells) override;
    // A negative cost in the table costs nothing.
    int GetCost() const { return m_iRepairCost < 0 ? 0 : m_iRepairCost; }

    int m_iRepairCost = 0;

  protected:
    const char* _TableName() const override { return "TSsRepairTable"; }
};

class TSsSkillTable : public TCtCheckedTable<TSsSkillTableEntry>
{
  public:
    TSsSkillTable() : TCtCheckedTable(FALSE, TSsSkillTableEntry::CELL_COUNT) {}
};
class TSsSkillTable9 : public TCtCheckedTable<TSsSkillTable9Entry>
{
  public:
    TSsSkillTable9() : TCtCheckedTable(FALSE, TSsSkillTable9Entry::CELL_COUNT) {}
};
class TSsSkillTable5 : public TCtCheckedTable<TSsSkillTable5Entry>
{
  public:
    TSsSkillTable5() : TCtCheckedTable(FALSE, TSsSkillTable5Entry::CELL_COUNT) {}
};
class TSsSkillTable8 : public TCtCheckedTable<TSsSkillTable8Entry>
{
  public:
    TSsSkillTable8() : TCtCheckedTable(TRUE, TSsSkillTable8Entry::CELL_COUNT) {}
    // The text of the first row (in row order) for the skill and level; empty when none.
    GUtString FindText(int iSkillID, int iSkillLv) const;
};
class TSsSkillTableMaxSkill : public TCtCheckedTable<TSsSkillTableMaxSkillEntry>
{
  public:
    TSsSkillTableMaxSkill() : TCtCheckedTable(FALSE, TSsSkillTableMaxSkillEntry::CELL_COUNT) {}
    // The job's life-skill count; 0 for a job without a row.
    int GetMaxSkillCount(int iJob) const;
};
class TSsSkillTableSynergy : public TCtCheckedTable<TSsSkillTableSynergyEntry>
{
  public:
    TSsSkillTableSynergy() : TCtCheckedTable(FALSE, TSsSkillTableSynergyEntry::CELL_COUNT) {}
};
class TSsSkillTable6 : public TCtCheckedTable<TSsSkillTable6Entry>
{
  public:
    TSsSkillTable6() : TCtCheckedTable(FALSE, TSsSkillTable6Entry::CELL_COUNT) {}
};
class TSsSkillTable7 : public TCtCheckedTable<TSsSkillTable7Entry>
{
  public:
    TSsSkillTable7() : TCtCheckedTable(FALSE, TSsSkillTable7Entry::CELL_COUNT) {}
};
class TSsSkillTable10 : public TCtCheckedTable<TSsSkillTable10Entry>
{
  public:
    TSsSkillTable10() : TCtCheckedTable(FALSE, TSsSkillTable7Entry::CELL_COUNT) {}
};
class TSsRepairTable : public TCtCheckedTable<TSsRepairTableEntry>
{
  public:
    TSsRepairTable() : TCtCheckedTable(FALSE, TSsRepairTableEntry::CELL_COUNT) {}
};
