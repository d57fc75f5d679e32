#pragma once
// The life-skill side's system with its message block, and the tables of the job-skill file that
// describe skills. The client's system and the recipe, refine and repair tables build on these. Each table is
// null until a load gives it.
#include "Brookfen/TNwSubSystem.h"
#include "Brookfen/TSsSkillTable.h"

class TSsSkillSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12806,
        kLastMsgID = 12934,
    };

    explicit TSsSkillSystem(GDsApp* pApp);
    ~TSsSkillSystem() override;

    static TSsSkillTable* ms_pSkillTable;
    static TSsSkillTable9* ms_pSkillTable9;
    static TSsSkillTable5* ms_pSkillTable5;
    static TSsSkillTable8* ms_pSkillTable8;
    static TSsSkillTableSynergy* ms_pSkillTableSynergy;
    static TSsSkillTableMaxSkill* ms_pSkillTableMaxSkill;
    static TSsSkillTable6* ms_pSkillTable6;
    static TSsSkillTable7* ms_pSkillTable7;
    static TSsSkillTable10* ms_pSkillTable10;
    static TSsRepairTable* ms_pRepairTable;

    static void ReleaseTables();
};
