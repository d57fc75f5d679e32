#include "Brookfen/TSsSkillSystem.h"

TSsSkillTable* TSsSkillSystem::ms_pSkillTable = nullptr;
TSsSkillTable9* TSsSkillSystem::ms_pSkillTable9 = nullptr;
TSsSkillTable5* TSsSkillSystem::ms_pSkillTable5 = nullptr;
TSsSkillTable8* TSsSkillSystem::ms_pSkillTable8 = nullptr;
TSsSkillTableSynergy* TSsSkillSystem::ms_pSkillTableSynergy = nullptr;
TSsSkillTableMaxSkill* TSsSkillSystem::ms_pSkillTableMaxSkill = nullptr;

namespace
{
template <class T> void Release(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

void TSsSkillSystem::ReleaseTables()
{
    Release(ms_pSkillTable);
    Release(ms_pSkillTable9);
    Release(ms_pSkillTable5);
    Release(ms_pSkillTable8);
    Release(ms_pSkillTableSynergy);
    Release(ms_pSkillTableMaxSkill);
}
