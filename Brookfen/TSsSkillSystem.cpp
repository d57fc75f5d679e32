/*
 * Defines the shared pointers to the skill tables, null at start, and passes the system's message
 * id range to its base class. The tables belong to the class and not to an instance, so destroying
 * a system does not free them; ReleaseTables does.
 */
#include "Brookfen/TSsSkillSystem.h"

#include "KLib/Utility/GUtDelete.h"

TSsSkillTable* TSsSkillSystem::ms_pSkillTable = nullptr;
TSsSkillTable9* TSsSkillSystem::ms_pSkillTable9 = nullptr;
TSsSkillTable5* TSsSkillSystem::ms_pSkillTable5 = nullptr;
TSsSkillTable8* TSsSkillSystem::ms_pSkillTable8 = nullptr;
TSsSkillTableSynergy* TSsSkillSystem::ms_pSkillTableSynergy = nullptr;
TSsSkillTableMaxSkill* TSsSkillSystem::ms_pSkillTableMaxSkill = nullptr;
TSsSkillTable6* TSsSkillSystem::ms_pSkillTable6 = nullptr;
TSsSkillTable7* TSsSkillSystem::ms_pSkillTable7 = nullptr;
TSsSkillTable10* TSsSkillSystem::ms_pSkillTable10 = nullptr;
TSsRepairTable* TSsSkillSystem::ms_pRepairTable = nullptr;

TSsSkillSystem::TSsSkillSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TSsSkillSystem::~TSsSkillSystem() = default;

// Call this only once nothing reads the tables any more, since every skill system shares them. A
// table added to the class needs its own line here.
void TSsSkillSystem::ReleaseTables()
{
    GUtDeleteAndClear(ms_pSkillTable);
    GUtDeleteAndClear(ms_pSkillTable9);
    GUtDeleteAndClear(ms_pSkillTable5);
    GUtDeleteAndClear(ms_pSkillTable8);
    GUtDeleteAndClear(ms_pSkillTableSynergy);
    GUtDeleteAndClear(ms_pSkillTableMaxSkill);
    GUtDeleteAndClear(ms_pSkillTable6);
    GUtDeleteAndClear(ms_pSkillTable7);
    GUtDeleteAndClear(ms_pSkillTable10);
    GUtDeleteAndClear(ms_pRepairTable);
}
