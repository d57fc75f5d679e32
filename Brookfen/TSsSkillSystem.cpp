#include "Brookfen/TSsSkillSystem.h"

#include "KLib/Utility/GUtDelete.h"

TSsSkillTable* TSsSkillSystem::ms_pSkillTable = nullptr;
TSsSkillTable9* TSsSkillSystem::ms_pSkillTable9 = nullptr;
TSsSkillTable5* TSsSkillSystem::ms_pSkillTable5 = nullptr;
TSsSkillTable8* TSsSkillSystem::ms_pSkillTable8 = nullptr;
TSsSkillTableSynergy* TSsSkillSystem::ms_pSkillTableSynergy = nullptr;
TSsSkillTableMaxSkill* TSsSkillSystem::ms_pSkillTableMaxSkill = nullptr;

TSsSkillSystem::TSsSkillSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TSsSkillSystem::~TSsSkillSystem() = default;

void TSsSkillSystem::ReleaseTables()
{
    GUtDeleteAndClear(ms_pSkillTable);
    GUtDeleteAndClear(ms_pSkillTable9);
    GUtDeleteAndClear(ms_pSkillTable5);
    GUtDeleteAndClear(ms_pSkillTable8);
    GUtDeleteAndClear(ms_pSkillTableSynergy);
    GUtDeleteAndClear(ms_pSkillTableMaxSkill);
}
