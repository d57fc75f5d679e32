/*
 * Holds the table pointers that the fighting code shares, hands the system's message ID range to
 * the base class and frees the tables when asked.
 */
#include "Brookfen/Fight/TFsFightingSystem.h"

#include "KLib/Utility/GUtDelete.h"

TFsSkillTable1* TFsFightingSystem::ms_pSkillTable1 = nullptr;
TFsSkillTable2* TFsFightingSystem::ms_pSkillTable2 = nullptr;
TFsSkillTable3* TFsFightingSystem::ms_pSkillTable3 = nullptr;
TFsSkillTable4* TFsFightingSystem::ms_pSkillTable4 = nullptr;
TFsSkillTableEffect* TFsFightingSystem::ms_pSkillTableEffect = nullptr;
TFsSkillTableLimitOver* TFsFightingSystem::ms_pSkillTableLimitOver = nullptr;
TFsComboSkillTable1* TFsFightingSystem::ms_pComboTable1 = nullptr;
TFsComboSkillTable2* TFsFightingSystem::ms_pComboTable2 = nullptr;

TFsFightingSystem::TFsFightingSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TFsFightingSystem::~TFsFightingSystem() = default;

void TFsFightingSystem::ReleaseTables()
{
    // The tables are static, so destroying a system object leaves them in place and this call is
    // what frees them. A table pointer that a caller has kept dangles afterwards.
    GUtDeleteAndClear(ms_pSkillTable1);
    GUtDeleteAndClear(ms_pSkillTable2);
    GUtDeleteAndClear(ms_pSkillTable3);
    GUtDeleteAndClear(ms_pSkillTable4);
    GUtDeleteAndClear(ms_pSkillTableEffect);
    GUtDeleteAndClear(ms_pSkillTableLimitOver);
    GUtDeleteAndClear(ms_pComboTable1);
    GUtDeleteAndClear(ms_pComboTable2);
}
