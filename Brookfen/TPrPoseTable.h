#pragma once
// Pose names, emotion bubbles, the pose tables (pose id by pose row and weapon type for players, robots,
// monsters and NPCs), the pose effect tables, and the two bundles that load them from one file each.
// Field and method names are also script names.
#include <cstdint>

#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTableLoader.h"

enum
{
    // Weapon types 0 to 16.
    PR_WEAPON_TYPE_NUM = 17,
};

// Table 0 of "posename"; ids from the first column.
class TPrPoseNameTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString sPoseName;
    int32_t iPoseNum = 0;
};

class TPrPoseNameTable : public GUtTableLoader
{
  public:
    TPrPoseNameTable();
    GUtTableEntry* CreateEntry() override;
};

// Table 1 of "posename"; ids from the first column.
class TPrEMBubbleTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString sBubbleName;
    GUtString sImgName; // the bubble's image
};

class TPrEMBubbleTable : public GUtTableLoader
{
  public:
    TPrEMBubbleTable();
    GUtTableEntry* CreateEntry() override;
};

// Ids are row indexes; columns 0 to 16 are the weapon types.
class TPrPoseTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    int32_t m_iPose[PR_WEAPON_TYPE_NUM] = {}; // -1 for an empty cell
};

class TPrPoseTable : public GUtTableLoader
{
  public:
    TPrPoseTable();
    GUtTableEntry* CreateEntry() override;
};

// Ids are row indexes; columns 0 to 16 are the weapon types.
class TPrPoseSFXTableEntry : public GUtTableEntry
{
  public:
    void _UpdateByString(const GUtString** ppCells) override;

    GUtString m_sPoseSFX[PR_WEAPON_TYPE_NUM];
};

class TPrPoseSFXTable : public GUtTableLoader
{
  public:
    TPrPoseSFXTable();
    GUtTableEntry* CreateEntry() override;
};

// The four pose tables of the "pose" file (tables 0 to 3 in member order).
class PoseStateInfo
{
  public:
    // 1 when every table was loaded, else 0; tables filled before a missing one stay filled.
    int LoadTable(const GUtString& sPath);

    // -1 without a row for the pose row id, or for a weapon type outside 0 to 16.
    int GetPCPoseID(int iPoseRow, int iWeaponType) const;
    int GetRobotPoseID(int iPoseRow, int iWeaponType) const;
    int GetMonsterPoseID(int iPoseRow, int iWeaponType) const;
    int GetNPCPoseID(int iPoseRow, int iWeaponType) const;

    TPrPoseTable m_PCPoseTable;
    TPrPoseTable m_RobotPoseTable;
    TPrPoseTable m_MonsterPoseTable;
    TPrPoseTable m_NPCPoseTable;
};

// The six pose effect tables of the "posesfx" file (tables 0 to 5 in member order).
class PoseSFXInfo
{
  public:
    int LoadTable(const GUtString& sPath);

    // The row's effect name for the weapon type; null without a row, or for a weapon type outside 0 to 16.
    GUtString* GetPCPoseSFX1(int iPoseRow, int iWeaponType);
    GUtString* GetPCPoseSFX2(int iPoseRow, int iWeaponType);
    GUtString* GetPCPoseSFX3(int iPoseRow, int iWeaponType);
    GUtString* GetRobotPoseSFX1(int iPoseRow, int iWeaponType);
    GUtString* GetRobotPoseSFX2(int iPoseRow, int iWeaponType);
    GUtString* GetRobotPoseSFX3(int iPoseRow, int iWeaponType);

    TPrPoseSFXTable m_PCPoseSFXTable1;
    TPrPoseSFXTable m_PCPoseSFXTable2;
    TPrPoseSFXTable m_PCPoseSFXTable3;
    TPrPoseSFXTable m_RobotPoseSFXTable1;
    TPrPoseSFXTable m_RobotPoseSFXTable2;
    TPrPoseSFXTable m_RobotPoseSFXTable3;
};
