/*
 * Parses the text cells of a pet row into the record of one pet kind and hands that record out by
 * type id. The table creates the entries, each entry fills itself from its own cells, and the
 * lookup at the end goes through the table held by the common data. The poses sit in a vector that
 * each parse empties and refills.
 */
#include "Brookfen/Creature/TPtPetTable.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TCtTableCell.h"

TPtPetTableEntry::TPtPetTableEntry()
    : fBounds{}, m_iSpAbility(0), m_iMaxAbilityNum(0), m_iSatiationReduce(0), m_iSatiation2Happiness(0)
{
}

void TPtPetTableEntry::_UpdateByString(const GUtString** ppCells)
{
    m_sName = TCtCellText(ppCells, 1);
    m_sIconName = TCtCellText(ppCells, 2);
    m_sModelName = TCtCellText(ppCells, 3);
    m_sEnvTexture = TCtCellText(ppCells, 4);
    for (int i = 0; i < 4; ++i)
        fBounds[i] = TCtCellFloat(ppCells, 5 + i);

    // Without this, filling the same entry again would add its poses behind the old ones.
    m_PoseData.clear();
    // One working record reused across groups; each appended record is a copy taken after its group.
    TPtPoseInfo pose;
    for (int g = 0; g < POSE_GROUP_NUM; ++g)
    {
        // Groups start at columns 9, 15, 21, 27 and 33, so the last one ends at 38, just before
        // the ability cells.
        const int b = POSE_FIRST_COLUMN + POSE_GROUP_WIDTH * g;
        pose.m_iID = TCtCellInt(ppCells, b);
        // The first group without a pose id ends the list.
        if (pose.m_iID <= 0)
            break;
        pose.m_sName = TCtCellText(ppCells, b + 1);
        pose.m_iPoseType = TCtCellInt(ppCells, b + 2);
        pose.m_iContinuePoseID = TCtCellInt(ppCells, b + 3);
        pose.m_sSFX = TCtCellText(ppCells, b + 4);
        pose.m_fSucceedRate = TCtCellFloat(ppCells, b + 5);
        if (pose.m_iPoseType != 2)
            pose.m_iContinuePoseID = 0;
        m_PoseData.push_back(pose);
    }

    m_iSpAbility = TCtCellInt(ppCells, 39);
    m_iMaxAbilityNum = TCtCellInt(ppCells, 40);
    m_iSatiationReduce = TCtCellInt(ppCells, 41);
    m_iSatiation2Happiness = TCtCellInt(ppCells, 42);
}

TPtPoseInfo* TPtPetTableEntry::GetPoseData(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetPoseDataSize())
        return nullptr;
    // Points into the vector, so the pointer is no longer valid once _UpdateByString runs again on
    // this entry.
    return &m_PoseData[iIndex];
}

TPtPetTable::TPtPetTable() : GUtTableLoader(FALSE)
{
    SetCellCount(TPtPetTableEntry::CELL_COUNT);
}

GUtTableEntry* TPtPetTable::CreateEntry()
{
    return new TPtPetTableEntry;
}

TPtPetTableEntry* GetTPtPetTableEntry(int iTypeID)
{
    if (!g_pCommonData || !g_pCommonData->m_pPetTable)
        return nullptr;
    return static_cast<TPtPetTableEntry*>(g_pCommonData->m_pPetTable->FindEntry(iTypeID));
}
