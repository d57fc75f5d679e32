/*
 * Loads pose tables from files and answers two kinds of question: which pose number or effect
 * string belongs to a pose row and weapon type, and whether one pose state may follow another.
 * LoadTable() fills the tables by their position in the file and has to run before the lookups can
 * find rows. The lookups share two helpers that test the row and the weapon type before they index
 * an entry's array. The switching rules need no file, as they come from two built-in arrays at the
 * end.
 */
#include "Brookfen/Creature/TPrPoseTable.h"

#include "Brookfen/Data/TCtTableCell.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

namespace
{
// Weapon types come from equipment the server sends: an unknown one is logged and answered like a
// missing row, never a stop of the client.
bool IsWeaponTypeValid(const char* pCaller, int iWeaponType)
{
    if (iWeaponType >= 0 && iWeaponType < PR_WEAPON_TYPE_NUM)
        return true;
    // The 17 in this text is written out by hand and does not follow PR_WEAPON_TYPE_NUM.
    debug_out.DisplayMsg(1, "ERROR",
                         "%s weapon type %d refused, check failed: iWeaponType >= 0 && iWeaponType < 17",
                         pCaller, iWeaponType);
    return false;
}

int PoseID(const TPrPoseTable& table, const char* pCaller, int iPoseRow, int iWeaponType)
{
    const auto* pRow = static_cast<const TPrPoseTableEntry*>(table.FindEntry(iPoseRow));
    // The row is tested first, so a missing row gives -1 without a log line; a bad weapon type is
    // logged only for a row that exists.
    if (!pRow || !IsWeaponTypeValid(pCaller, iWeaponType))
        return -1;
    return pRow->m_iPose[iWeaponType];
}

GUtString* PoseSFX(TPrPoseSFXTable& table, const char* pCaller, int iPoseRow, int iWeaponType)
{
    auto* pRow = static_cast<TPrPoseSFXTableEntry*>(table.FindEntry(iPoseRow));
    if (!pRow || !IsWeaponTypeValid(pCaller, iWeaponType))
        return nullptr;
    // The string stays part of the table's entry: the caller does not own it, and writing through
    // the pointer changes the table.
    return &pRow->m_sPoseSFX[iWeaponType];
}

// Fills each table from the table of the same index in the file; stops at the first missing one.
int LoadTables(const GUtString& sPath, GUtTableLoader* const* ppTables, int iCount, const char* pMessage)
{
    GUtTable file;
    if (!file.Load(sPath.c_str()))
        return 0;
    for (int i = 0; i < iCount; ++i)
    {
        GUtTableLoader* pTable = ppTables[i];
        // This has to be switched on before loading. The pose and effect rows use cell 0 for the
        // first weapon type, so they have no cell that holds an id.
        pTable->AutoAssignID(TRUE);
        if (!pTable->LoadTable(file, i))
        {
            debug_out.DisplayMsg(1, 1, "ERROR", "%s%s !", pMessage, sPath.c_str());
            // Tables filled before the missing one keep their rows: if the third is absent, the
            // first two can still be searched although the result is 0.
            return 0;
        }
    }
    return 1;
}
} // namespace

void TPrPoseNameTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // Cell 0 is skipped but still counts, which is why the table declares three cells for two
    // fields.
    sPoseName = TCtCellText(ppCells, 1);
    iPoseNum = TCtCellInt(ppCells, 2);
}

TPrPoseNameTable::TPrPoseNameTable() : GUtTableLoader(FALSE)
{
    SetCellCount(3);
}

GUtTableEntry* TPrPoseNameTable::CreateEntry()
{
    return new TPrPoseNameTableEntry;
}

void TPrEMBubbleTableEntry::_UpdateByString(const GUtString** ppCells)
{
    sBubbleName = TCtCellText(ppCells, 1);
    sImgName = TCtCellText(ppCells, 2);
}

TPrEMBubbleTable::TPrEMBubbleTable() : GUtTableLoader(FALSE)
{
    SetCellCount(3);
}

GUtTableEntry* TPrEMBubbleTable::CreateEntry()
{
    return new TPrEMBubbleTableEntry;
}

void TPrPoseTableEntry::_UpdateByString(const GUtString** ppCells)
{
    for (int w = 0; w < PR_WEAPON_TYPE_NUM; ++w)
    {
        const GUtString sCell = TCtCellText(ppCells, w);
        // An empty cell becomes -1, which keeps it apart from a real pose 0. PoseID() returns -1
        // for a missing row too, so its callers cannot tell the two cases apart.
        m_iPose[w] = sCell.Length() < 1 ? -1 : sCell.ToInteger();
    }
}

TPrPoseTable::TPrPoseTable() : GUtTableLoader(FALSE)
{
    SetCellCount(PR_WEAPON_TYPE_NUM);
}

GUtTableEntry* TPrPoseTable::CreateEntry()
{
    return new TPrPoseTableEntry;
}

void TPrPoseSFXTableEntry::_UpdateByString(const GUtString** ppCells)
{
    // An empty cell stays an empty string, so a lookup can return a valid pointer to empty text as
    // well as null.
    for (int w = 0; w < PR_WEAPON_TYPE_NUM; ++w)
        m_sPoseSFX[w] = TCtCellText(ppCells, w);
}

TPrPoseSFXTable::TPrPoseSFXTable() : GUtTableLoader(FALSE)
{
    SetCellCount(PR_WEAPON_TYPE_NUM);
}

GUtTableEntry* TPrPoseSFXTable::CreateEntry()
{
    return new TPrPoseSFXTableEntry;
}

int PoseStateInfo::LoadTable(const GUtString& sPath)
{
    // The order must match the file: its table 0 goes to the PC poses, 1 to robot, 2 to monster
    // and 3 to NPC. Swapping two entries would load one kind's poses as the other's.
    GUtTableLoader* const apTables[] = {&m_PCPoseTable, &m_RobotPoseTable, &m_MonsterPoseTable,
                                        &m_NPCPoseTable};
    return LoadTables(sPath, apTables, 4, "PoseStateInfo::LoadTable() Couldn't find ");
}

int PoseStateInfo::GetPCPoseID(int iPoseRow, int iWeaponType) const
{
    return PoseID(m_PCPoseTable, "PoseStateInfo::GetPCPoseID()", iPoseRow, iWeaponType);
}

int PoseStateInfo::GetRobotPoseID(int iPoseRow, int iWeaponType) const
{
    return PoseID(m_RobotPoseTable, "PoseStateInfo::GetRobotPoseID()", iPoseRow, iWeaponType);
}

int PoseStateInfo::GetMonsterPoseID(int iPoseRow, int iWeaponType) const
{
    return PoseID(m_MonsterPoseTable, "PoseStateInfo::GetMonsterPoseID()", iPoseRow, iWeaponType);
}

int PoseStateInfo::GetNPCPoseID(int iPoseRow, int iWeaponType) const
{
    return PoseID(m_NPCPoseTable, "PoseStateInfo::GetNPCPoseID()", iPoseRow, iWeaponType);
}

int PoseSFXInfo::LoadTable(const GUtString& sPath)
{
    // The file holds the three PC tables first, as 0..2, then the three robot tables as 3..5. The
    // count passed below must equal the length of this list.
    GUtTableLoader* const apTables[] = {&m_PCPoseSFXTable1,    &m_PCPoseSFXTable2,    &m_PCPoseSFXTable3,
                                        &m_RobotPoseSFXTable1, &m_RobotPoseSFXTable2, &m_RobotPoseSFXTable3};
    return LoadTables(sPath, apTables, 6, "PoseSFXInfo::LoadTable Couldn't find ");
}

GUtString* PoseSFXInfo::GetPCPoseSFX1(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_PCPoseSFXTable1, "PoseSFXInfo::GetPCPoseSFX1()", iPoseRow, iWeaponType);
}

GUtString* PoseSFXInfo::GetPCPoseSFX2(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_PCPoseSFXTable2, "PoseSFXInfo::GetPCPoseSFX2()", iPoseRow, iWeaponType);
}

GUtString* PoseSFXInfo::GetPCPoseSFX3(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_PCPoseSFXTable3, "PoseSFXInfo::GetPCPoseSFX3()", iPoseRow, iWeaponType);
}

GUtString* PoseSFXInfo::GetRobotPoseSFX1(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_RobotPoseSFXTable1, "PoseSFXInfo::GetRobotPoseSFX1()", iPoseRow, iWeaponType);
}

GUtString* PoseSFXInfo::GetRobotPoseSFX2(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_RobotPoseSFXTable2, "PoseSFXInfo::GetRobotPoseSFX2()", iPoseRow, iWeaponType);
}

GUtString* PoseSFXInfo::GetRobotPoseSFX3(int iPoseRow, int iWeaponType)
{
    return PoseSFX(m_RobotPoseSFXTable3, "PoseSFXInfo::GetRobotPoseSFX3()", iPoseRow, iWeaponType);
}

// Maps a pose state to its broader state, which serves as row and column in the table below. Pose
// state 0 maps to 0, 1 to 9 and 4 to 2.
int PoseStateInfo::m_iaStateOfPoseState[NUM_POSE_STATE] = {
    0,  9,  9,  9,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
    2,  2,  2,  2,  2,  2,  5,  0,  9,  8,  8,  7,  7,  7,  7,  7,  3,  3,  10, 3,  3,
    10, 3,  3,  10, 5,  6,  6,  1,  1,  10, 4,  4,  4,  11, 12, 13, 11, 12, 14, 14,
};

// The row is the current state and the column the new one. The table is not symmetric: row 0
// allows a change to 1, but row 1 refuses one to 0. Rows 0 and 11 to 14 allow every change.
int PoseStateInfo::m_iaStateAvailableState[NUM_PS_STATES][NUM_PS_STATES] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},
    {1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}, {1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1},
    {1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1}, {1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 1},
    {1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1},
    {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

int PoseStateInfo::StateOfPoseState(int iPoseState)
{
    if (iPoseState < 0 || iPoseState >= NUM_POSE_STATE)
        return -1;
    return m_iaStateOfPoseState[iPoseState];
}

// Both arguments are pose states, not the broader states, and are converted here. The new one
// comes first in the call but is the second index into the table.
int PoseStateInfo::CanSwitchState(int iNewState, int iCurrentState)
{
    const int iNew = StateOfPoseState(iNewState);
    const int iCurrent = StateOfPoseState(iCurrentState);
    // An unknown pose state arrives as -1 and refuses the switch; without this test it would index
    // outside the table.
    if (iNew < 0 || iNew >= NUM_PS_STATES || iCurrent < 0 || iCurrent >= NUM_PS_STATES)
        return 0;
    // From pose state 4 to 1, row 2 and column 9 hold 0, so the switch is refused; from 4 to 0,
    // column 0 holds 1 and it is allowed.
    return m_iaStateAvailableState[iCurrent][iNew];
}
