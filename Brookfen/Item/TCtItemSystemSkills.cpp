// Skills granted by worn items and by the options mounted on them.
#include "Brookfen/Item/TCtItemSystem.h"

#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Slot numbers run from 0 to one below these counts, so 20 is the last human slot and 21 the last
// robot slot.
const int kHumanSlots = 21;
const int kRobotSlots = 22;
// Options are kept only for the first slots of each form.
const int kHumanOptionSlots = 12;
const int kRobotOptionSlots = 13;

int SlotCount(int bRobot) { return bRobot ? kRobotSlots : kHumanSlots; }

int OptionUniqueID(const TPrPlayer& me, int bRobot, int i)
{
    return bRobot ? me.GetRobotEquipOptionUniqueID(i) : me.GetEquipOptionUniqueID(i);
}

int OptionItemNo(const TPrPlayer& me, int bRobot, int i)
{
    // An index outside the form's option array gives 0, which GetItemSkillList takes as an empty
    // place. The bound depends on the form, since the two arrays differ in size.
    if (i < 0 || i >= (bRobot ? PR_ROBOT_OPTION_NUM : PR_HUMAN_OPTION_NUM))
        return 0;
    return bRobot ? me.GetRobotEquipOptionID(i) : me.GetEquipOptionID(i);
}

int OptionValue(const TPrPlayer& me, int bRobot, int i)
{
    if (i < 0 || i >= (bRobot ? PR_ROBOT_OPTION_NUM : PR_HUMAN_OPTION_NUM))
        return 0;
    return bRobot ? me.GetRobotEquipOptionValue(i) : me.GetEquipOptionValue(i);
}
} // namespace

// The own player is handed out as a read-only record. It is null without a stage, player system or
// player, so callers test it before use.
const TPrPlayer* TCtItemSystem::_OwnRecord()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

const TFsSkillTable1Entry* TCtItemSystem::_SkillRow(int iSkillID)
{
    TFsSkillTable1* p = GetSkillTable1();
    return p ? p->Find(iSkillID) : nullptr;
}

// A missing table, missing row or limitation ID of 0 gives 0. Callers then treat the item as
// having no time limit and do not look at its expiry.
int TCtItemSystem::_TimeLimitFlag(int iLimitationID)
{
    TIsLimitationItemTable* pTable = GetLimitationItemTable();
    auto* pRow = pTable && iLimitationID > 0
                     ? static_cast<TIsLimitationItemTableEntry*>(pTable->FindEntry(iLimitationID))
                     : nullptr;
    return pRow ? pRow->m_bFlag1 : 0;
}

// GetItemSkillList uses the number returned here as a skill ID, whatever the called method's name
// suggests. 0 stands for no item information.
int TCtItemSystem::_OptionSkill(int iItemNo, int iLevel)
{
    TIsItemExtInfo* p = GetItemExtInfo();
    return p ? p->GetGrowthPercent(iItemNo, iLevel) : 0;
}

void TCtItemSystem::_StartItemSkill(int iSkillID, BOOL bAtOnce)
{
    TCtGameStage* pStage = _GameStage();
    TCtFightingSystem* pFighting = pStage ? pStage->GetFightingSystem() : nullptr;
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pFighting || !pMe)
        return;
    // A skill that starts at once is asked for with the own ID and no aiming step. The other way
    // hands the skill to the fighting system for aiming, and no attack is asked for here.
    if (bAtOnce)
        pFighting->AskAttack(_OwnOID(), iSkillID, 0);
    else
        pFighting->SetAimSkill(pMe, iSkillID);
}

// Finds what the unique ID refers to in the given slot, an option first and then the worn item,
// and starts the attack skill of its table row. Death and a wrong form are reported to the player;
// the other failed checks return without a message.
void TCtItemSystem::UseItemSkill(int iForm, int iSlot, int iUniqueID)
{
    if (iUniqueID == 0)
        return;
    const TPrPlayer* pMe = _OwnRecord();
    if (!pMe)
        return;
    if (_IsOwnDead())
    {
        _AddMessage(_GameString(469, "u can't use skill in dead state"), 3);
        return;
    }
    const int bRobot = pMe->IsRobot() ? 1 : 0;
    // A form other than 0 counts as robot, and it must match the form the player is in now. A
    // shortcut saved in one form therefore does nothing in the other.
    if ((iForm ? 1 : 0) != bRobot)
    {
        if (bRobot)
            _AddMessage(_GameString(405, "u are in robot state, so u can't use human eq. skill"), 3);
        else
            _AddMessage(_GameString(406, "u are in human state, so u can't use  robot eq. skill"), 3);
        return;
    }
    // The slot comes from saved shortcut settings; it indexes the option arrays below.
    if (iSlot < 0 || iSlot >= SlotCount(bRobot))
    {
        debug_out.DisplayMsg(0, 1, "TCtItemSystem", "UseItemSkill: slot %d outside the form's slots\n", iSlot);
        return;
    }
    int iItemNo = 0;
    BOOL bOption = FALSE;
    // Three option places belong to a slot: slot 4 covers indices 12, 13 and 14. The loop stops at
    // the first match.
    for (int i = iSlot * 3; i < iSlot * 3 + 3 && !bOption; ++i)
        if (OptionUniqueID(*pMe, bRobot, i) == iUniqueID)
        {
            iItemNo = OptionItemNo(*pMe, bRobot, i);
            bOption = TRUE;
        }
    if (!bOption)
    {
        // The worn item must still carry the same unique ID. If another item has been put in the
        // slot since the shortcut was made, nothing is started.
        if (pMe->GetEquipItemID(iSlot, bRobot) != iUniqueID)
            return;
        iItemNo = pMe->GetEquipItemNo(iSlot, bRobot);
    }
    const TIsItemTableEntry* pRow = _ItemRow(iItemNo);
    if (!pRow || pRow->m_iUseAttackSkill == 0)
        return;
    // The expiry is that of the slot, also when an option was matched. An expiry equal to the
    // current time counts as run out.
    if (pRow->m_iLimitationID > 0 && _TimeLimitFlag(pRow->m_iLimitationID) &&
        pMe->GetEquipExpireTime(iSlot, bRobot) <= _ServerTime())
        return;
    const TFsSkillTable1Entry* pSkill = _SkillRow(pRow->m_iUseAttackSkill);
    if (!pSkill)
        return;
    // Target type 1 starts at once; other types go through aiming.
    _StartItemSkill(pRow->m_iUseAttackSkill, pSkill->m_iTargetType == 1);
}

// Entries are appended and the list is not cleared, so the caller passes an empty one to avoid
// duplicates. The form is the caller's choice and need not be the one the player is in.
void TCtItemSystem::GetItemSkillList(std::vector<TCtItemSkillEntry>& out, int iForm)
{
    const TPrPlayer* pMe = _OwnRecord();
    if (!pMe)
        return;
    const int bRobot = iForm ? 1 : 0;
    const int64_t llNow = _ServerTime();
    // A two-slot item shows in the first of its slots only.
    const int iPairA = bRobot ? 8 : 7, iPairB = bRobot ? 21 : 20;
    auto usable = [&](const TIsItemTableEntry* pRow, int iSlot) {
        // The strict comparison matches UseItemSkill: an expiry equal to the current time is not
        // usable in either.
        return !(pRow->m_iLimitationID > 0 && _TimeLimitFlag(pRow->m_iLimitationID)) ||
               pMe->GetEquipExpireTime(iSlot, bRobot) > llNow;
    };
    auto add = [&](const TFsSkillTable1Entry* pSkill, int iSlot, int iID, int iSkillID) {
        TCtItemSkillEntry e;
        e.m_sSkillName = pSkill->m_sName;
        e.m_sSkillText = pSkill->m_sAimText;
        e.m_iForm = bRobot;
        e.m_iSlot = iSlot;
        e.m_iItemID = iID;
        e.m_iSkillID = iSkillID;
        out.push_back(e);
    };
    for (int iSlot = 0; iSlot < SlotCount(bRobot); ++iSlot)
    {
        const int iItemNo = pMe->GetEquipItemNo(iSlot, bRobot);
        if (iItemNo == 0)
            continue;
        const int iID = pMe->GetEquipItemID(iSlot, bRobot);
        // Both slots of such an item carry the same nonzero ID. Skipping the second also skips its
        // option places; two separate items in a pair have different IDs and are both listed.
        if ((iSlot == iPairA || iSlot == iPairB) && iID != 0 && iID == pMe->GetEquipItemID(iSlot - 1, bRobot))
            continue;
        const TIsItemTableEntry* pRow = _ItemRow(iItemNo);
        if (pRow && pRow->m_iUseAttackSkill != 0 && usable(pRow, iSlot))
            if (const TFsSkillTable1Entry* pSkill = _SkillRow(pRow->m_iUseAttackSkill))
                add(pSkill, iSlot, iID, pRow->m_iUseAttackSkill);
        // Later slots have no option places. The last human slot that does is 11, ending at index
        // 35; the last robot one is 12, ending at index 38.
        if (iSlot >= (bRobot ? kRobotOptionSlots : kHumanOptionSlots))
            continue;
        for (int i = iSlot * 3; i < iSlot * 3 + 3; ++i)
        {
            const int iOptionNo = OptionItemNo(*pMe, bRobot, i);
            if (iOptionNo <= 0)
                continue;
            const TIsItemTableEntry* pOptRow = _ItemRow(iOptionNo);
            if (!pOptRow || pOptRow->m_iUseAttackSkill == 0 || !usable(pOptRow, iSlot))
                continue;
            // The stored value is divided by 1000 in whole numbers to get the level, so 4500 gives
            // level 4. The level then selects the skill, and an ID without a skill row adds no
            // entry.
            const int iSkillID = _OptionSkill(iOptionNo, OptionValue(*pMe, bRobot, i) / 1000);
            if (const TFsSkillTable1Entry* pSkill = _SkillRow(iSkillID))
                add(pSkill, iSlot, OptionUniqueID(*pMe, bRobot, i), iSkillID);
        }
    }
}
