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

// Weapon types held.
enum
{
    HOLD_WEAPON_NUM = PR_WEAPON_TYPE_NUM,
    Barehanded = 0,
    OneHandLongSword = 1,
    OneHandShortSword = 2,
    OneHandMagicSword = 3,
    TwoHandLongSword = 4,
    TwoHandHammer = 5,
    OneHandShortStaff = 6,
    OneHandHammer = 7,
    TwoHandLongStaff = 8,
    TwoHandShortSword = 9,
    Bow = 10,
    Crossbow = 11,
    Gun = 12,
    Cannon = 13,
    Instrument = 14,
    Claw = 15,
    Launcher = 16,
};

// Pose rows of the pose tables.
enum
{
    PS_Stand = 0,
    PS_Waiting01 = 1,
    PS_Waiting02 = 2,
    PS_Waiting03 = 3,
    PS_Emotion01 = 4,
    PS_Emotion02 = 5,
    PS_Emotion03 = 6,
    PS_Emotion04 = 7,
    PS_Emotion05 = 8,
    PS_Emotion06 = 9,
    PS_Emotion07 = 10,
    PS_Emotion08 = 11,
    PS_Emotion09 = 12,
    PS_Emotion10 = 13,
    PS_Emotion11 = 14,
    PS_Emotion12 = 15,
    PS_Emotion13 = 16,
    PS_Emotion14 = 17,
    PS_Emotion15 = 18,
    PS_Emotion16 = 19,
    PS_Emotion17 = 20,
    PS_Emotion18 = 21,
    PS_Emotion19 = 22,
    PS_Emotion20 = 23,
    PS_Emotion21 = 24,
    PS_Emotion22 = 25,
    PS_Emotion23 = 26,
    PS_Run = 27,
    PS_AttackStand = 28,
    PS_AttackWaiting = 29,
    PS_Hurt = 30,
    PS_Block = 31,
    PS_NormalAttack01 = 32,
    PS_NormalAttack02 = 33,
    PS_NormalAttack03 = 34,
    PS_PreCast = 35,
    PS_Casting = 36,
    PS_Sitting = 37,
    PS_SitOnGround = 38,
    PS_SitStand = 39,
    PS_Kneeling = 40,
    PS_KneelOnGround = 41,
    PS_KneelStand = 42,
    PS_Lying = 43,
    PS_LieOnGround = 44,
    PS_LieStand = 45,
    PS_AttackRun = 46,
    PS_WeaponDraw = 47,
    PS_WeaponCease = 48,
    PS_Dead = 49,
    PS_DeadOnGround = 50,
    PS_DeadStand = 51,
    PS_Jump = 52,
    PS_RobotRise = 53,
    PS_RobotSink = 54,
    PS_RobotSlipMove = 55,
    PS_RobotSlipIdle = 56,
    PS_RobotSlip2Walk = 57,
    PS_RobotAttackSlipMove = 58,
    PS_RobotAttackSlipIdle = 59,
    PS_PetLearnPose = 60,
    PS_PetLearnPose_Continue = 61,
    NUM_POSE_STATE = 62,
};

// Pose states.
enum
{
    NUM_PS_STATES = 15,
    PS_STATE_IDLE = 0,
    PS_STATE_DEAD = 1,
    PS_STATE_EMOTION = 2,
    PS_STATE_TAKE_REST = 3,
    PS_STATE_ROBOT_SWITCHING = 4,
    PS_STATE_MOVE = 5,
    PS_STATE_WEAPON_DEAW_CEASE = 6,
    PS_STATE_FIGHT_ATTACK = 7,
    PS_STATE_FIGHT_DEFENCE = 8,
    PS_STATE_SMALL_ACTING = 9,
    PS_STATE_STAND_UP = 10,
    PS_STATE_ROBOT_SLIPMOVE = 11,
    PS_STATE_ROBOT_SLIPIDLE = 12,
    PS_STATE_ROBOT_SLIP2STAND = 13,
    PS_STATE_PET_LEARNPOSE = 14,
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

    // The category (0..14) of a pose state; -1 for a state outside 0..61.
    static int StateOfPoseState(int iPoseState);
    // 1 when the table lets a creature in iCurrentState switch to iNewState; 0 for a state or a
    // category (the state table is writable by scripts) outside the tables.
    static int CanSwitchState(int iNewState, int iCurrentState);

    static int m_iaStateOfPoseState[NUM_POSE_STATE];
    static int m_iaStateAvailableState[NUM_PS_STATES][NUM_PS_STATES];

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
