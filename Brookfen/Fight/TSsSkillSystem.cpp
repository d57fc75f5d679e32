/*
 * Holds the skill, refining, recipe and repair tables and answers questions about them for a given
 * player or item. The tables are static, so all instances share one set; the load functions build
 * new tables aside and swap them in only when the load has succeeded. GetSkillInfo turns a skill
 * and level into a record, and GetSkillList and GetLearnableSkillList are built on it, the latter
 * also using HoldsSkill to rule out conflicts. The remaining functions match items to refining
 * rows and shop offers and work out success rates and prices. Until a table is loaded, lookups in
 * it find nothing.
 */
#include "Brookfen/Fight/TSsSkillSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"

#include "KLib/Utility/GUtDelete.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"

#include <algorithm>
#include <memory>

// These belong to the class, not to an instance: the destructor leaves them alone, and they live
// until a load replaces them or ReleaseTables is called.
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

void TSsSkillSystem::ReleaseTables()
{
    // The pointers must end up null, because the lookups test them for null and Swap deletes
    // whatever they still hold.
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

namespace
{
// A strict load also fails a table that refused a row.
template <class T>
bool LoadFresh(GUtTable& file, int iID, std::unique_ptr<T>& pTable, const char* pFailText, BOOL bStrict = FALSE)
{
    // The new table stays with the caller's unique_ptr even on failure, so a rejected one is freed
    // when the caller returns and the current table is not touched.
    pTable = std::make_unique<T>();
    if (pTable->LoadTable(file, iID) && !(bStrict && pTable->GetRefusedCount() > 0))
        return true;
    debug_out.DisplayMsg(1, 1, "ERROR", "%s", pFailText);
    return false;
}
template <class T> void Swap(T*& pCurrent, std::unique_ptr<T>& pNew)
{
    // Deletes the table in use, so row pointers obtained earlier, for example from FindRefineRow,
    // must not be kept across a reload.
    delete pCurrent;
    pCurrent = pNew.release();
}
const char* const kJobSkillFail = "TSsSkillSystem::LoadSkillTable() Couldn't load JOBSKILL table!";
} // namespace

BOOL TSsSkillSystem::LoadSkillTable(const GUtString& sFileName, BOOL bStrict)
{
    GUtTable file;
    if (!file.Load(sFileName.c_str()))
        return FALSE;
    std::unique_ptr<TSsSkillTable> p0;
    std::unique_ptr<TSsSkillTable9> p1;
    std::unique_ptr<TSsSkillTable5> p2;
    std::unique_ptr<TSsSkillTable6> p3;
    std::unique_ptr<TSsSkillTable7> p4;
    std::unique_ptr<TSsSkillTable8> p5;
    std::unique_ptr<TSsSkillTable10> p6;
    std::unique_ptr<TSsSkillTableSynergy> p7;
    std::unique_ptr<TSsSkillTableMaxSkill> p8;
    bool bAll = true;
    // The second argument picks the table inside the file and does not follow the number in the
    // class name: 1 is TSsSkillTable9, 2 is TSsSkillTable5, 6 is TSsSkillTable10. Using &= instead
    // of && makes every load run, so one attempt logs all the tables that fail.
    bAll &= LoadFresh(file, 0, p0, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 1, p1, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 2, p2, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 3, p3, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 4, p4, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 5, p5, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 6, p6, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 7, p7, kJobSkillFail, bStrict);
    bAll &= LoadFresh(file, 8, p8, "TSsSkillSystem::LoadSkillTable() Couldn't load mSkillTableMaxSkill table!",
                      bStrict);
    // All nine or none: the tables refer to each other, as m_iParam of the first does to rows of
    // TSsSkillTable9, so old and new ones must not be mixed.
    if (!bAll)
        return FALSE;
    Swap(ms_pSkillTable, p0);
    Swap(ms_pSkillTable9, p1);
    Swap(ms_pSkillTable5, p2);
    Swap(ms_pSkillTable6, p3);
    Swap(ms_pSkillTable7, p4);
    Swap(ms_pSkillTable8, p5);
    Swap(ms_pSkillTable10, p6);
    Swap(ms_pSkillTableSynergy, p7);
    Swap(ms_pSkillTableMaxSkill, p8);
    return TRUE;
}

BOOL TSsSkillSystem::LoadRepairTable(const GUtString& sFileName)
{
    GUtTable file;
    if (!file.Load(sFileName.c_str()))
        return FALSE;
    std::unique_ptr<TSsRepairTable> p;
    // Always a lenient load: refused rows do not fail the repair table.
    if (!LoadFresh(file, 0, p, "TSsSkillSystem::LoadRepairTable() Couldn't load npcrepair table!"))
        return FALSE;
    Swap(ms_pRepairTable, p);
    return TRUE;
}

TSsSkillInfo TSsSkillSystem::GetSkillInfo(int iSkillID, int iLevel)
{
    // Returned unfilled when the skill has no row or the level is out of range. Callers detect
    // this by comparing iSkillID with 0 or with the id they asked for.
    TSsSkillInfo info;
    const TSsSkillTableEntry* pRow = ms_pSkillTable ? ms_pSkillTable->Find(iSkillID) : nullptr;
    if (!pRow)
        return info;
    if (iLevel < 0 || iLevel > kMaxLevel)
    {
        debug_out << "TSsSkillSystem::GetSkillInfo(), skill " << iSkillID << " level " << iLevel << " out of range\n";
        return info;
    }
    const TSsSkillTable9Entry* pNeed = nullptr;
    // m_iParam is indexed by the current level and leads to the needs of the next one: entry 0
    // serves a skill not yet learned. kMaxLevel itself is an accepted level but has no next step,
    // so it must not be used as an index here.
    if (iLevel < kMaxLevel && ms_pSkillTable9)
        pNeed = ms_pSkillTable9->Find(pRow->m_iParam[iLevel]);
    info.iSkillID = iSkillID;
    info.sSkillName = pRow->m_sSkillName;
    info.sFileName = pRow->m_sFileName;
    info.iCurrentLv = iLevel;
    info.iMaxLv = pRow->m_iSkillCap;
    // With a cap of 5, level 4 reads m_iCostAP[4] and level 5 gives 0, as nothing is left to buy.
    info.iNextCostAP = iLevel < pRow->m_iSkillCap ? pRow->m_iCostAP[iLevel] : 0;
    if (pNeed)
        for (int i = 0; i < TSsSkillInfo::CONFLICT_SKILLS; ++i)
        {
            info.iConflictSkills[i] = pNeed->m_iConflictSkills[i];
            info.iConflictSkillLvl[i] = pNeed->m_iConflictSkillLvl[i];
        }
    return info;
}

namespace
{
void AddHeld(TSsSkillInfoList& list, int iSkillID, int iLevel)
{
    // An empty slot holds id 0 and is passed over without a log line.
    if (iSkillID == 0)
        return;
    TSsSkillInfo info = TSsSkillSystem::GetSkillInfo(iSkillID, iLevel);
    // The server may know skills this client's tables do not: skipped, not fatal.
    if (info.iSkillID == 0)
    {
        debug_out << "TSsSkillSystem::GetSkillList(), held skill " << iSkillID << " level " << iLevel
                  << " has no row\n";
        return;
    }
    list.push_back(info);
}
} // namespace

TSsSkillInfoList TSsSkillSystem::GetSkillList(TPrPlayer* pPlayer, int iKind)
{
    TSsSkillInfoList list;
    if (!pPlayer)
        return list;
    if (iKind == 0)
    {
        for (int i = 0; i < PR_SKILL_NUM; ++i)
            AddHeld(list, pPlayer->GetSkill(i), pPlayer->GetSkillLv(i));
    }
    else if (iKind == 1)
    {
        // The player's value decides how many slots count; the clamp keeps a negative or too large
        // one from running past the slots.
        const int iCount = std::clamp(pPlayer->GetAttr29Plus5(), 0, (int)PR_ROBOT_FORM_SKILL_NUM);
        for (int i = 0; i < iCount; ++i)
            AddHeld(list, pPlayer->GetRobotFormSkillID(i), pPlayer->GetRobotFormSkillLv(i));
    }
    else if (iKind == 2)
    {
        // The extra skill has no stored level and counts as level 1. An iKind other than 0, 1 or 2
        // leaves the list empty.
        AddHeld(list, pPlayer->GetExtraSkill(), 1);
    }
    return list;
}

BOOL TSsSkillSystem::HoldsSkill(TPrPlayer* pPlayer, int iSkillID, int iLevel)
{
    // Unused conflict entries are zero, and this makes them count as not held.
    if (!pPlayer || iSkillID == 0 || iLevel == 0)
        return FALSE;
    // The separate test for a level above 0 matters when iLevel is negative: a slot at level 0
    // would otherwise pass the comparison.
    for (int i = 0; i < PR_SKILL_NUM; ++i)
        if (pPlayer->GetSkill(i) == iSkillID && pPlayer->GetSkillLv(i) > 0 && pPlayer->GetSkillLv(i) >= iLevel)
            return TRUE;
    // Looks at all robot form slots, whereas GetSkillList stops at the number the player's value
    // allows.
    for (int i = 0; i < PR_ROBOT_FORM_SKILL_NUM; ++i)
        if (pPlayer->GetRobotFormSkillID(i) == iSkillID && pPlayer->GetRobotFormSkillLv(i) > 0 &&
            pPlayer->GetRobotFormSkillLv(i) >= iLevel)
            return TRUE;
    return iLevel == 1 && pPlayer->GetExtraSkill() == iSkillID ? TRUE : FALSE;
}

TSsSkillInfoList TSsSkillSystem::GetLearnableSkillList(TPrPlayer* pPlayer, int iKind)
{
    TSsSkillInfoList list;
    if (!pPlayer || !ms_pSkillTable)
        return list;
    // The index into m_bJob: attribute 1 for kind 0, the form type for other kinds. It comes from
    // player data, so it is checked before it is used as an index.
    const int iJob = iKind == 0 ? pPlayer->GetAttr(1) : pPlayer->GetFormType();
    if (iJob < 0 || iJob >= kJobs)
    {
        debug_out << "TSsSkillSystem::GetLearnableSkillList(), job index " << iJob << " out of range\n";
        return list;
    }
    const TSsSkillInfoList held = GetSkillList(pPlayer, iKind);
    // Returns a pointer into held, which stays valid because held is const and outlives the loop.
    auto findHeld = [&held](int iSkillID) -> const TSsSkillInfo*
    {
        for (const TSsSkillInfo& h : held)
            if (h.iSkillID == iSkillID)
                return &h;
        return nullptr;
    };
    // GetNextEntry takes no position, so the table itself remembers where the walk is; nothing
    // called in this loop may start another walk over it.
    for (GUtTableEntry* p = ms_pSkillTable->GetFirstEntry(); p; p = ms_pSkillTable->GetNextEntry())
    {
        const TSsSkillTableEntry* pRow = static_cast<const TSsSkillTableEntry*>(p);
        if (pRow->m_bJob[iJob] != 1 || pRow->m_iSkillGroup != iKind)
            continue;
        const TSsSkillInfo* pHeld = findHeld(pRow->m_iEntryID);
        // A skill already at its cap has no further level to learn.
        if (pHeld && pHeld->iCurrentLv >= pHeld->iMaxLv)
            continue;
        const int aiPre[3][2] = {{pRow->m_iPreSkill1, pRow->m_iPreSkillLv1},
                                 {pRow->m_iPreSkill2, pRow->m_iPreSkillLv2},
                                 {pRow->m_iPreSkill3, pRow->m_iPreSkillLv3}};
        bool bMet = true;
        for (const auto& pre : aiPre)
        {
            // Id 0 means no requirement. With a requirement of level 3, a held level of 2 fails
            // and 3 passes. Only skills of the same iKind are searched, since held was built for
            // that kind.
            if (pre[0] == 0)
                continue;
            const TSsSkillInfo* pPre = findHeld(pre[0]);
            if (!pPre || pPre->iCurrentLv < pre[1])
                bMet = false;
        }
        if (!bMet)
            continue;
        // Passing the held level, or 0 for a new skill, makes the cost and conflicts in info those
        // of the next level.
        const TSsSkillInfo info = GetSkillInfo(pRow->m_iEntryID, pHeld ? pHeld->iCurrentLv : 0);
        if (info.iSkillID != pRow->m_iEntryID)
            continue;
        bool bConflict = false;
        // Unlike the requirements, conflicts are checked against the player's skills of all kinds.
        // One that is held at the listed level or higher keeps the row out of the list.
        for (int i = 0; i < TSsSkillInfo::CONFLICT_SKILLS && !bConflict; ++i)
            bConflict = HoldsSkill(pPlayer, info.iConflictSkills[i], info.iConflictSkillLvl[i]) != FALSE;
        if (!bConflict)
            list.push_back(info);
    }
    return list;
}

namespace
{
template <class Table, class Entry> Entry* FindRefine(Table* pTable, const TIsItemRecord& item)
{
    TIsItemTable* pItems = GetItemTable();
    const TIsItemTableEntry* pItem = pItems ? pItems->Find(item.m_iItemNo) : nullptr;
    if (!pItem || !pTable)
        return nullptr;
    // Rows are keyed by part category and item level, not by item number, so items that share both
    // get the same row. The first match wins.
    const int iCategory = GetPartCategory(pItem->m_iPart);
    for (GUtTableEntry* p = pTable->GetFirstEntry(); p; p = pTable->GetNextEntry())
    {
        Entry* pRow = static_cast<Entry*>(p);
        if (pRow->m_iItemType == iCategory && pRow->m_iItemLv == pItem->m_iItemLV)
            return pRow;
    }
    return nullptr;
}
} // namespace

TSsSkillTable7Entry* TSsSkillSystem::FindRefineRow(const TIsItemRecord& item)
{
    return FindRefine<TSsSkillTable7, TSsSkillTable7Entry>(ms_pSkillTable7, item);
}

TSsSkillTable10Entry* TSsSkillSystem::FindRefineRow2(const TIsItemRecord& item)
{
    return FindRefine<TSsSkillTable10, TSsSkillTable10Entry>(ms_pSkillTable10, item);
}

BOOL TSsSkillSystem::IsWantedByBuyShop(const TSsShopItemList& offers, int iItemNo, int iCount)
{
    TIsItemTable* pItems = GetItemTable();
    const TIsItemTableEntry* pItem = pItems ? pItems->Find(iItemNo) : nullptr;
    if (!pItem)
        return FALSE;
    for (const TSsShopItem& offer : offers)
    {
        const TIsItemTableEntry* pOffered = pItems->Find(offer.m_Item.m_iItemNo);
        // Offers are matched by item name, so an item with another number but the same name is
        // accepted. The first offer with that name decides, and later ones are not looked at. The
        // unsigned comparison turns an offer count of -1 into the largest value, which covers any
        // iCount.
        if (pOffered && pOffered->m_sName == pItem->m_sName)
            return (unsigned)offer.m_iCount >= (unsigned)iCount ? TRUE : FALSE;
    }
    return FALSE;
}

float TSsSkillSystem::GetMakeSuccessRate(TPrPlayer* pPlayer, const TSsSkillTable6Entry* pRecipe, int iProduct)
{
    if (!pPlayer || !pRecipe || iProduct < 0 || iProduct >= TSsSkillTable6Entry::OUTPUTS)
        return 0;
    // With basic attributes 4, 0 and 6 at 40, 20 and 10, k is 20 + 6 + 1 = 27.
    const float k = 0.5f * pPlayer->GetBasicAttr(4) + 0.3f * pPlayer->GetBasicAttr(0) + 0.1f * pPlayer->GetBasicAttr(6);
    TIsItemTable* pItems = GetItemTable();
    const TIsItemTableEntry* pItem = pItems ? pItems->Find(pRecipe->m_iOutputItemNo[iProduct]) : nullptr;
    if (!pItem)
        return 0;
    // The result is in percent. With k = 27, item level 1 and probability 0.5, it is 8 * 27 / 8 +
    // 50 = 77. The share of k shrinks as the item level rises, is nothing at level 9 and is
    // subtracted above that.
    const float fRate = (9 - pItem->m_iItemLV) * k / 8 + 100 * pRecipe->m_fProbability[iProduct];
    return std::min(100.0f, fRate);
}

float TSsSkillSystem::AdjustRateByJob(TPrPlayer* pPlayer, float fRate)
{
    if (!pPlayer)
        return fRate;
    switch (pPlayer->GetAttr(1))
    {
    case 3: case 9: case 10: case 21: case 22: case 23: case 24: case 35: case 36:
        // Here the rate is a fraction of 1, not the percentage GetMakeSuccessRate returns. The
        // bonus closes part of the gap to 1: a rate of 0.6 with attribute 50 gives 0.6 + 0.4 *
        // 0.05 = 0.62, and a rate of 1 stays 1.
        return fRate + (1 - fRate) * (pPlayer->GetBasicAttr(4) / 10.0f / 100.0f);
    default:
        return fRate;
    }
}

BOOL TSsSkillSystem::FindPrice(const TSsRepairShopPrices& prices, int iLevel, int iPart, int& iPrice)
{
    // These two parts never get a price, not even from an entry for all parts.
    if (iPart == 240 || iPart == 250)
        return FALSE;
    auto range = prices.equal_range(iLevel);
    // Part -1 in an entry stands for all parts. The first fitting entry of the level wins, so a -1
    // entry ahead of an exact one hides it. When none fits, iPrice keeps the caller's value, so
    // the return value must be checked first.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.m_iItemPart == -1 || it->second.m_iItemPart == iPart)
        {
            iPrice = it->second.m_iPrice;
            return TRUE;
        }
    return FALSE;
}
