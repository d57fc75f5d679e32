/*
 * Defines the shared pointers to the fighting tables, null at start, and frees the tables
 * together. The pointers are null again afterwards, so a second release does no harm.
 */
#include "Brookfen/TFsFightingSystem.h"

TFsSkillTable1* TFsFightingSystem::ms_pSkillTable1 = nullptr;
TFsSkillTable2* TFsFightingSystem::ms_pSkillTable2 = nullptr;
TFsSkillTable3* TFsFightingSystem::ms_pSkillTable3 = nullptr;
TFsSkillTable4* TFsFightingSystem::ms_pSkillTable4 = nullptr;
TFsSkillTableEffect* TFsFightingSystem::ms_pSkillTableEffect = nullptr;
TFsSkillTableLimitOver* TFsFightingSystem::ms_pSkillTableLimitOver = nullptr;
TFsComboSkillTable1* TFsFightingSystem::ms_pComboTable1 = nullptr;
TFsComboSkillTable2* TFsFightingSystem::ms_pComboTable2 = nullptr;

namespace
{
// Takes the pointer by reference so that the static itself is cleared. Deleting null does nothing,
// so a table that was never loaded needs no check.
template <class T> void Release(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

void TFsFightingSystem::ReleaseTables()
{
    Release(ms_pSkillTable1);
    Release(ms_pSkillTable2);
    Release(ms_pSkillTable3);
    Release(ms_pSkillTable4);
    Release(ms_pSkillTableEffect);
    Release(ms_pSkillTableLimitOver);
    Release(ms_pComboTable1);
    Release(ms_pComboTable2);
}
