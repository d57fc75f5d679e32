#pragma once
// The accessors through which the game reaches its shared tables: the common data's, and the static
// tables of the fighting and skill systems. Each gives null (or 0) while its table is not there.
#include "KLib/Utility/GUtString.h"

class TIsItemTable;
class TJcJobCTable;
class TSsSkillTable;
class TSsSkillTable5;
class TSsSkillTable8;
class TSsSkillTable6;
class TSsSkillTable7;
class TSsSkillTable10;
class TSsRepairTable;
class TSsSkillTableSynergy;
class TFsSkillTable1;
class TFsSkillTable2;
class TFsSkillTable3;
class TFsSkillTable4;
class TFsSkillTableEffect;
class TFsSkillTableLimitOver;
class TRfRefineTable;
class TIsItemExtInfo;
class TSynthesisInfo;
class TPtPetTable;
class TIsLimitationItemTable;
class TRobotFormTable;
class TRobotFormEntry;
class TFormCaptionTable;
class TFormCaptionEntry;
class TIsFormattingTable;
class TIsFormattingTableEntry;

TIsItemTable* GetItemTable();
// 0 the player's job table, 1 the robot form's; null for any other index.
TJcJobCTable* GetJobCTable(int iIndex);
TSsSkillTable* GetSkillTable();
TFsSkillTable1* GetSkillTable1();
TFsSkillTable2* GetSkillTable2();
TFsSkillTable3* GetSkillTable3();
TFsSkillTable4* GetSkillTable4();
TFsSkillTableEffect* GetSkillTableEffect();
TFsSkillTableLimitOver* GetSkillLimitOverTable();
TSsSkillTable5* GetSkillTable5();
TSsSkillTable8* GetSkillTable8();
// The making recipes, and the refining rows of tables 4 and 6 of the job-skill file.
TSsSkillTable6* GetSkillTable6();
TSsSkillTable7* GetSkillTable7();
TSsSkillTable10* GetSkillTable10();
// The NPC repair costs ("npcrepair").
TSsRepairTable* GetRepairTable();
// Table 7 of the job-skill file: the synergies.
TSsSkillTableSynergy* GetSkillTable11();
// Refine tables 0 to 3; null for any other index.
TRfRefineTable* GetRefineTable(int iIndex);
// Kinds 1 and 2: the highest level of refine table 0; 3 and 4: of refine table 2; else 0.
int GetRefineMaxLevel(int iKind);
TIsItemExtInfo* GetItemExtInfo();
TSynthesisInfo* GetSynthesisInfo();
TPtPetTable* GetPetTable();
TIsLimitationItemTable* GetLimitationItemTable();
TRobotFormTable* GetRobotFormTable();
// Null for an id of 0 or less or an id without a row.
TRobotFormEntry* GetRobotFormEntry(int iID);
TFormCaptionTable* GetFormCaptionTable();
TFormCaptionEntry* GetFormCaptionEntry(const int& iID);
TIsFormattingTable* GetFormattingTable();
TIsFormattingTableEntry* GetFormattingEntry(const int& iID);
// Fills the text with a loading-screen image picked by the common data, and returns it.
GUtString& GetLoadingImage(GUtString& sOut);
// From job-weapon attack-speed table 0 (bRobot 0) or 1; 0 when the table or row is missing.
int GetJobWeaponAttackSpeed(int bRobot, int iRowID, int iColumn);
float GetJobWeaponAttackSpeedRate(int bRobot, int iRowID, int iColumn);
// A script test entry: stores 3.
void GetVar(int& iOut);
