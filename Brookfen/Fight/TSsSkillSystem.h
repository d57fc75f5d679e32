#pragma once
// The life-skill side's system with its message block, and the tables of the job-skill file that
// describe skills. The client's system and the recipe, refine and repair tables build on these. Each table is
// null until a load gives it. The queries compute every answer from the tables and the character passed in;
// skills, levels and job indices from the server that the tables do not know give empty answers.
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Fight/TSsSkillTable.h"

#include <vector>

class TPrPlayer;
class TIsItemRecord;

// One skill at one level.
struct TSsSkillInfo
{
    enum
    {
        CONFLICT_SKILLS = TSsSkillTable9Entry::CONFLICT_SKILLS,
    };
    int iSkillID = 0; // 0: the skill list has no such row
    GUtString sSkillName;
    GUtString sFileName;
    int iCurrentLv = 0;
    int iMaxLv = 0;
    int iNextCostAP = 0; // 0 at the cap
    int iConflictSkills[CONFLICT_SKILLS] = {};
    int iConflictSkillLvl[CONFLICT_SKILLS] = {};
};
typedef std::vector<TSsSkillInfo> TSsSkillInfoList;

class TSsSkillSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 12806,
        kLastMsgID = 12934,
        kMaxLevel = 80,
        kJobs = TSsSkillTableEntry::JOBS,
    };

    explicit TSsSkillSystem(GDsApp* pApp);
    ~TSsSkillSystem() override;

    static TSsSkillTable* ms_pSkillTable;
    static TSsSkillTable9* ms_pSkillTable9;
    static TSsSkillTable5* ms_pSkillTable5;
    static TSsSkillTable8* ms_pSkillTable8;
    static TSsSkillTableSynergy* ms_pSkillTableSynergy;
    static TSsSkillTableMaxSkill* ms_pSkillTableMaxSkill;
    static TSsSkillTable6* ms_pSkillTable6;
    static TSsSkillTable7* ms_pSkillTable7;
    static TSsSkillTable10* ms_pSkillTable10;
    static TSsRepairTable* ms_pRepairTable;

    static void ReleaseTables();

    // Loads the nine tables of the job-skill file into fresh tables; they replace the current ones only
    // when all nine loaded, otherwise each failure is logged and the old tables stay. A strict load (a
    // reload while playing) also counts a table with a refused row as failed.
    static BOOL LoadSkillTable(const GUtString& sFileName, BOOL bStrict = FALSE);
    // Table 0 of the file into a fresh repair table, which replaces the current one on success.
    static BOOL LoadRepairTable(const GUtString& sFileName);

    static TSsSkillInfo GetSkillInfo(int iSkillID, int iLevel);
    // Kind 0 the 40 skill slots, 1 the robot-form skills, 2 the extra skill.
    static TSsSkillInfoList GetSkillList(TPrPlayer* pPlayer, int iKind);
    static TSsSkillInfoList GetLearnableSkillList(TPrPlayer* pPlayer, int iKind);
    static TSsSkillTable7Entry* FindRefineRow(const TIsItemRecord& item);
    static TSsSkillTable10Entry* FindRefineRow2(const TIsItemRecord& item);
    static BOOL IsWantedByBuyShop(const TSsShopItemList& offers, int iItemNo, int iCount);
    // A percentage, at most 100.
    static float GetMakeSuccessRate(TPrPlayer* pPlayer, const TSsSkillTable6Entry* pRecipe, int iProduct);
    static float AdjustRateByJob(TPrPlayer* pPlayer, float fRate);
    // The first price stored under the level for the part or for every part (-1); parts 240 and 250 have none.
    static BOOL FindPrice(const TSsRepairShopPrices& prices, int iLevel, int iPart, int& iPrice);
    // Whether the player holds the skill at the level or higher (slots, robot-form skills, extra skill).
    static BOOL HoldsSkill(TPrPlayer* pPlayer, int iSkillID, int iLevel);
};
