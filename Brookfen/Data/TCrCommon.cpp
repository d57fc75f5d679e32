/*
 * Hands out the game's shared tables through free functions, so that callers need not know which
 * object holds them. One group looks at g_pCommonData on each call and gives null, 0 or an empty
 * text while it is null; the other returns the static pointers of the fighting and skill systems
 * just as they stand. Nothing is cached and no ownership passes to the caller, so a pointer is
 * good only as long as the object behind it.
 */
#include "Brookfen/Data/TCrCommon.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TSsSkillSystem.h"

TIsItemTable* GetItemTable()
{
    return g_pCommonData ? &g_pCommonData->m_ItemTable : nullptr;
}

TJcJobCTable* GetJobCTable(int iIndex)
{
    // The index is checked before use because the tables lie in a plain array inside the common
    // data.
    if (!g_pCommonData || iIndex < 0 || iIndex >= TCtCommonData::JOB_TABLE_COUNT)
        return nullptr;
    return &g_pCommonData->m_JobCTable[iIndex];
}

TSsSkillTable* GetSkillTable()
{
    // Independent of g_pCommonData: the skill system's own static pointer decides whether this is
    // null.
    return TSsSkillSystem::ms_pSkillTable;
}

TFsSkillTable1* GetSkillTable1()
{
    return TFsFightingSystem::ms_pSkillTable1;
}

TFsSkillTable2* GetSkillTable2()
{
    return TFsFightingSystem::ms_pSkillTable2;
}

TFsSkillTable3* GetSkillTable3()
{
    return TFsFightingSystem::ms_pSkillTable3;
}

TFsSkillTable4* GetSkillTable4()
{
    return TFsFightingSystem::ms_pSkillTable4;
}

TFsSkillTableEffect* GetSkillTableEffect()
{
    return TFsFightingSystem::ms_pSkillTableEffect;
}

TFsSkillTableLimitOver* GetSkillLimitOverTable()
{
    return TFsFightingSystem::ms_pSkillTableLimitOver;
}

TSsSkillTable5* GetSkillTable5()
{
    return TSsSkillSystem::ms_pSkillTable5;
}

TSsSkillTable8* GetSkillTable8()
{
    return TSsSkillSystem::ms_pSkillTable8;
}

TSsSkillTable6* GetSkillTable6()
{
    return TSsSkillSystem::ms_pSkillTable6;
}

TSsSkillTable7* GetSkillTable7()
{
    return TSsSkillSystem::ms_pSkillTable7;
}

TSsSkillTable10* GetSkillTable10()
{
    return TSsSkillSystem::ms_pSkillTable10;
}

TSsRepairTable* GetRepairTable()
{
    return TSsSkillSystem::ms_pRepairTable;
}

TSsSkillTableSynergy* GetSkillTable11()
{
    return TSsSkillSystem::ms_pSkillTableSynergy;
}

TRfRefineTable* GetRefineTable(int iIndex)
{
    if (!g_pCommonData || iIndex < 0 || iIndex >= TCtCommonData::REFINE_TABLE_COUNT)
        return nullptr;
    return &g_pCommonData->m_RefineTable[iIndex];
}

int GetRefineMaxLevel(int iKind)
{
    if (!g_pCommonData)
        return 0;
    if (iKind == 1 || iKind == 2)
        return g_pCommonData->m_RefineTable[0].GetMaxLevel();
    if (iKind == 3 || iKind == 4)
        return g_pCommonData->m_RefineTable[2].GetMaxLevel();
    return 0;
}

TIsItemExtInfo* GetItemExtInfo()
{
    return g_pCommonData ? g_pCommonData->m_pItemExtInfo : nullptr;
}

TSynthesisInfo* GetSynthesisInfo()
{
    return g_pCommonData ? g_pCommonData->m_pSynthesisInfo : nullptr;
}

TPtPetTable* GetPetTable()
{
    return g_pCommonData ? g_pCommonData->m_pPetTable : nullptr;
}

TIsLimitationItemTable* GetLimitationItemTable()
{
    return g_pCommonData ? &g_pCommonData->m_LimitationItemTable : nullptr;
}

TRobotFormTable* GetRobotFormTable()
{
    return g_pCommonData ? g_pCommonData->GetRobotFormTable() : nullptr;
}

TRobotFormEntry* GetRobotFormEntry(int iID)
{
    // The common data turns away ids of 0 or less and a missing table, so no check is needed here.
    return g_pCommonData ? g_pCommonData->GetRobotFormEntry(iID) : nullptr;
}

TFormCaptionTable* GetFormCaptionTable()
{
    return g_pCommonData ? g_pCommonData->GetFormCaptionTable() : nullptr;
}

TFormCaptionEntry* GetFormCaptionEntry(const int& iID)
{
    return g_pCommonData ? g_pCommonData->GetFormCaptionEntry(iID) : nullptr;
}

TIsFormattingTable* GetFormattingTable()
{
    return g_pCommonData ? g_pCommonData->GetFormattingTable() : nullptr;
}

TIsFormattingTableEntry* GetFormattingEntry(const int& iID)
{
    return g_pCommonData ? g_pCommonData->GetFormattingEntry(iID) : nullptr;
}

// Each call draws anew and changes the image remembered as the last one, so call it once per
// loading screen. The old text of sOut is replaced even when no image is found.
GUtString& GetLoadingImage(GUtString& sOut)
{
    sOut = g_pCommonData ? g_pCommonData->GetRandomLoadingImage() : GUtString();
    return sOut;
}

int GetJobWeaponAttackSpeed(int bRobot, int iRowID, int iColumn)
{
    return g_pCommonData ? g_pCommonData->GetJobWeaponAttackSpeed(bRobot != 0, iRowID, iColumn) : 0;
}

float GetJobWeaponAttackSpeedRate(int bRobot, int iRowID, int iColumn)
{
    // Gives the stored reciprocal of the attack count: a cell of 4 reads as 0.25.
    return g_pCommonData ? g_pCommonData->GetJobWeaponAttackCount(bRobot != 0, iRowID, iColumn) : 0.0f;
}

void GetVar(int& iOut)
{
    iOut = 3;
}
