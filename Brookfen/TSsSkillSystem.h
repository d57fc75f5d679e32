#pragma once
// The life-skill side's tables of the job-skill file that describe skills. The system itself and the
// recipe, refine and repair tables build on these. Each table is null until a load gives it.
#include "Brookfen/TSsSkillTable.h"

class TSsSkillSystem
{
  public:
    static TSsSkillTable* ms_pSkillTable;
    static TSsSkillTable9* ms_pSkillTable9;
    static TSsSkillTable5* ms_pSkillTable5;
    static TSsSkillTable8* ms_pSkillTable8;
    static TSsSkillTableSynergy* ms_pSkillTableSynergy;
    static TSsSkillTableMaxSkill* ms_pSkillTableMaxSkill;

    static void ReleaseTables();
};
