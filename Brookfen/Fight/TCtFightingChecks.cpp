// The client's own checks before an attack or area request: ownership, costs, weapon, items, form and
// target kind. The server checks again; these only spare useless requests.
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Fight/TSsSkillSystem.h"

#include <ctime>
#include <string>

namespace
{
// A cost of an integer change c, or with c = 0 a percentage p: FALSE when the value cannot pay it.
bool CanPayHP(int iHP, int iChange, float fPercent)
{
    // Costs are negative changes, and paying down to exactly 0 is allowed: 100 HP can pay -100 but
    // not -120.
    if (iChange != 0)
        return iHP + iChange >= 0;
    // A factor of 1 means no cost. Otherwise the product, cut to a whole number, must stay above
    // 0: 3 HP at 0.3 gives 0.9, which becomes 0 and is refused.
    if (fPercent != 1.0f)
        return static_cast<int>(static_cast<float>(iHP) * fPercent) > 0;
    return true;
}

// Gives 0 for an empty slot or an item without a row, which cannot match the nonzero weapon type
// that CheckSkillUse asks for.
int PartOf(int iItemNo)
{
    const TIsItemTableEntry* pRow = iItemNo > 0 ? TPrPlayer::GetTables()->GetItemRow(iItemNo) : nullptr;
    return pRow ? pRow->m_iPart : 0;
}
} // namespace

// These target types are also accepted by CheckSkillTarget when there is no target, so the two
// lists have to be changed together. Types 13 and 14 need no target there either, but do not count
// as ground areas here.
int TCtFightingSystem::IsGroundAreaSkill(int iSkillID)
{
    const TFsSkillTable1Entry* pRow = ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkillID) : nullptr;
    if (!pRow)
        return 0;
    switch (pRow->m_iTargetType)
    {
    case 3:
    case 4:
    case 6:
    case 8:
    case 10:
        return 1;
    default:
        return 0;
    }
}

// Decides whether the unit can pay for a skill and leaves the reason for a refusal in
// m_sRefuseMsg. The text is cleared first so that an old reason cannot be taken for this one; with
// a null unit the answer is 0 and the text stays empty.
int TCtFightingSystem::CheckSkillUse(TFsUnit* pUnit, int iSkillID)
{
    m_sRefuseMsg = GUtString();
    if (!pUnit)
        return 0;
    if (iSkillID == 0)
        iSkillID = pUnit->GetUsingSkill();
    // Neither the caller nor the unit names a skill, so there is no cost to check.
    if (iSkillID == 0)
        return 1;
    // The cost row is looked up before the exemption of monsters and special skills, so they too
    // are refused when the row is missing.
    const TFsSkillTable2Entry* pCost = ms_pSkillTable2 ? ms_pSkillTable2->Find(iSkillID) : nullptr;
    if (!pCost)
    {
        m_sRefuseMsg = _GameString(466, "No data found!");
        return 0;
    }
    if (pUnit->IsMonster() || IsSpecialSkill(iSkillID))
        return 1;

    const int bRobot = pUnit->IsRobot();
    if (bRobot)
    {
        if (!CanPayHP(pUnit->GetHP(), pCost->m_iRHp, pCost->m_fRHp_P))
        {
            m_sRefuseMsg = _GameString(463, "HP too low!");
            return 0;
        }
        // In robot form EP is read from the same field as MP. A cost is a negative number here
        // too: 30 EP with a change of -40 leaves -10 and is refused.
        if (pCost->m_iEp != 0 && pUnit->GetMP() + pCost->m_iEp < 0)
        {
            m_sRefuseMsg = _GameString(464, "EP too low!");
            return 0;
        }
    }
    else
    {
        if (!CanPayHP(pUnit->GetHP(), pCost->m_iPHp, pCost->m_fPHp_P))
        {
            m_sRefuseMsg = _GameString(463, "HP too low!");
            return 0;
        }
        if (pCost->m_iMp != 0 && pUnit->GetMP() + pCost->m_iMp < 0)
        {
            m_sRefuseMsg = _GameString(465, "MP too low!");
            return 0;
        }
        if (pCost->m_iBean != 0 && pUnit->GetBeans() + pCost->m_iBean < 0)
        {
            m_sRefuseMsg = _GameString(1879, "BEAN too low!");
            return 0;
        }
    }

    // A weapon type of 0 asks for no weapon. Otherwise a match in either of the two slots is
    // enough, and the slots differ by form: 7 and 8 for a robot, 6 and 7 for a human.
    if (int iWeapon = pCost->m_iWeaponType)
    {
        const int iFirst = PartOf(pUnit->GetEquipItem(bRobot ? 7 : 6));
        const int iSecond = PartOf(pUnit->GetEquipItem(bRobot ? 8 : 7));
        const TFsSkillTable1Entry* pRow = ms_pSkillTable1 ? ms_pSkillTable1->Find(iSkillID) : nullptr;
        // Use type 2 is the one CheckSkillForm allows in both forms. The row holds a single weapon
        // type, and the robot's counterpart is 100 higher: a skill of type 5 looks for part 105 on
        // a robot.
        if (bRobot && pRow && pRow->m_iUseType == 2)
            iWeapon += 100;
        if (iFirst != iWeapon && iSecond != iWeapon)
        {
            m_sRefuseMsg = _GameString(462, "Weapon type does not match!");
            return 0;
        }
    }

    TIsItemList items;
    GetOwnItems(items);
    for (int i = 0; i < TFsSkillTable2Entry::ITEM_REQUIREMENTS; ++i)
    {
        const int iItemNo = pCost->m_iItem[i], iCount = pCost->m_iItemCount[i];
        // A requirement with no item or no count is an unused entry. The first shortage ends the
        // check, and the message names the full count needed, not the number missing.
        if (iItemNo == 0 || iCount == 0 || CountItem(items, iItemNo) >= iCount)
            continue;
        m_sRefuseMsg = _GameString(461, "Don't have enough items :");
        if (const char* pName = _ItemName(iItemNo))
            m_sRefuseMsg += pName;
        m_sRefuseMsg += " X ";
        m_sRefuseMsg += std::to_string(iCount).c_str();
        return 0;
    }
    return 1;
}

// FALSE for a missing row, table or entry means the item counts as permanent, and HasSkill then
// does not look at its expiry time.
BOOL TCtFightingSystem::_IsTimeLimited(const TIsItemTableEntry* pRow)
{
    TIsLimitationItemTable* pTable = GetLimitationItemTable();
    if (!pRow || !pTable || pRow->m_iLimitationID <= 0)
        return FALSE;
    auto* pLimit = static_cast<TIsLimitationItemTableEntry*>(pTable->FindEntry(pRow->m_iLimitationID));
    return pLimit && pLimit->m_bFlag1 ? TRUE : FALSE;
}

// Searches the sources of a skill in turn: special skills, the limit-over skill, job skills, robot
// form skills, then worn items and their options. The first hit answers 1.
int TCtFightingSystem::HasSkill(TPrPlayer* pPlayer, int iSkillID)
{
    if (!pPlayer)
        return 0;
    if (IsSpecialSkill(iSkillID))
        return 1;
    // The limit-over skill counts only while the extra skill is above 0 and IsLimitOver is false.
    if (pPlayer->GetExtraSkill() > 0 && !pPlayer->IsLimitOver() && pPlayer->GetLimitOverSkill() == iSkillID)
        return 1;

    const TSsSkillTable* pJobs = TSsSkillSystem::ms_pSkillTable;
    auto owns = [&](int iJobSkill, int iLevel)
    {
        const TSsSkillTableEntry* pRow = pJobs && iJobSkill > 0 ? pJobs->Find(iJobSkill) : nullptr;
        if (!pRow)
            return false;
        // A job skill's row lists one skill id per level, and a player owns those up to the level
        // reached: level 3 owns entries 0, 1 and 2. No more than 79 entries are read, however high
        // the level.
        const int L = iLevel > 79 ? 79 : iLevel;
        for (int k = 0; k < L; ++k)
            if (pRow->m_iParam[k] == iSkillID)
                return true;
        return false;
    };
    for (int i = 0; i < PR_SKILL_NUM; ++i)
        if (owns(pPlayer->GetSkill(i), pPlayer->GetSkillLv(i)))
            return 1;
    for (int i = 0; i < PR_ROBOT_FORM_SKILL_NUM; ++i)
        if (owns(pPlayer->GetRobotFormSkillID(i), pPlayer->GetRobotFormSkillLv(i)))
            return 1;

    // Skills granted by worn items and their options, bounded by the record's arrays of the form.
    const int bRobot = pPlayer->IsRobot();
    const int iSlots = bRobot ? 22 : 21;
    const int iOptions = bRobot ? PR_ROBOT_OPTION_NUM : PR_HUMAN_OPTION_NUM;
    // The time is read once, so the whole scan judges expiry by the same moment. An item expiring
    // at exactly this second no longer grants its skill.
    const long long llNow = static_cast<long long>(std::time(nullptr));
    TIsItemExtInfo* pExt = GetItemExtInfo();
    auto grants = [&](const TIsItemTableEntry* pRow, int j)
    { return !_IsTimeLimited(pRow) || pPlayer->GetEquipExpireTime(j, bRobot) > llNow; };
    for (int j = 0; j < iSlots; ++j)
    {
        const int iItemNo = pPlayer->GetEquipItemNo(j, bRobot);
        if (iItemNo > 0)
        {
            const TIsItemTableEntry* pRow = TPrPlayer::GetTables()->GetItemRow(iItemNo);
            if (!pRow)
                return 0;
            if (pRow->m_iUseAttackSkill != 0 && pRow->m_iUseAttackSkill == iSkillID && grants(pRow, j))
                return 1;
        }
        // Without the extension data an option grants nothing.
        for (int e = 3 * j; pExt && e < 3 * j + 3 && e < iOptions; ++e)
        {
            const int iOption = bRobot ? pPlayer->GetRobotEquipOptionID(e) : pPlayer->GetEquipOptionID(e);
            if (iOption <= 0)
                continue;
            const TIsItemTableEntry* pRow = TPrPlayer::GetTables()->GetItemRow(iOption);
            if (!pRow)
                return 0;
            const int iValue =
                bRobot ? pPlayer->GetRobotEquipOptionValue(e) : pPlayer->GetEquipOptionValue(e);
            // The whole division picks the step, so a value of 3250 asks for 3. The number
            // returned is compared as a skill id, whatever the method's name suggests.
            const int iGranted = pExt->GetGrowthPercent(iOption, iValue / 1000);
            // Whether a time limit applies comes from the option's own row, but the expiry time is
            // that of the slot it sits in.
            if (iGranted != 0 && iGranted == iSkillID && grants(pRow, j))
                return 1;
        }
    }
    return 0;
}

// Answers whether pUser may use the skill, or a plain attack when there is none, on pTarget. It
// does not look at costs; those are left to CheckSkillUse.
int TCtFightingSystem::CanUseSkillOn(int iRule, TFsUnit* pUser, TFsUnit* pTarget, int iSkillID)
{
    if (!pUser || pUser->IsDead())
        return 0;
    bool bAccepted = false;
    if (iSkillID != 0)
    {
        if (const TFsSkillTable3Entry* pRow = ms_pSkillTable3 ? ms_pSkillTable3->Find(iSkillID) : nullptr)
        {
            const bool bDead = pTarget && pTarget->IsDead();
            // A skill that restores HP to the dead needs a dead target, so a living or missing one
            // is refused; other skills with a row here refuse the dead. This looks only at the
            // skill passed in, not at the one the unit is using.
            if (pRow->m_fRezHp > 0)
            {
                if (!bDead)
                    return 0;
                bAccepted = true;
            }
            else if (bDead)
                return 0;
        }
    }
    // A dead target accepted for revival skips this test.
    if (pTarget && !bAccepted && !IsAttackable(pTarget))
        return 0;

    const int s = iSkillID >= 1 ? iSkillID : pUser->GetUsingSkill();
    if (s > 0)
    {
        const TFsSkillTable1Entry* pRow = ms_pSkillTable1 ? ms_pSkillTable1->Find(s) : nullptr;
        if (!pRow)
            return 0;
        // Special skills pass without the form and target checks, but only after their row was
        // found.
        if (IsSpecialSkill(s))
            return 1;
        if (!CheckSkillForm(pRow, pUser->IsRobot()))
            return 0;
        return CheckSkillTarget(pRow, pUser, pTarget, iRule);
    }
    if (!pTarget)
        return 0;
    // Kind and OID are compared together, since the number alone is not taken to identify a unit.
    if (pUser->GetKind() == pTarget->GetKind() && pUser->GetOID() == pTarget->GetOID())
        return 0;
    if (!IsEnemyByRule(iRule, pUser, pTarget))
        return 0;
    TPrPlayer* pPlayer = pUser->GetPlayer();
    // Ammunition matters only to a unit with a player who carries a weapon of part group 2; other
    // attackers pass.
    if (!pPlayer || !pPlayer->HasPartGroup2Weapon() || pPlayer->HasMatchingAmmo())
        return 1;
    _AddGameMessage(_GameString(446, "No bullet!"), 0);
    return 0;
}

// Unlike CheckSkillUse, this posts its refusal straight to the game messages instead of
// m_sRefuseMsg, so each failed call for the wrong form shows a line.
int TCtFightingSystem::CheckSkillForm(const TFsSkillTable1Entry* pRow, int bRobot)
{
    if (!pRow)
        return 0;
    switch (pRow->m_iUseType)
    {
    case 0:
        if (bRobot)
        {
            _AddGameMessage(_GameString(552, "don't use this skill robot state"), 3);
            return 0;
        }
        return 1;
    case 1:
        if (!bRobot)
        {
            _AddGameMessage(_GameString(553, "don't use this skill human state"), 3);
            return 0;
        }
        return 1;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int TCtFightingSystem::CheckSkillTarget(const TFsSkillTable1Entry* pRow, TFsUnit* pUser, TFsUnit* pTarget,
                                        int iRule)
{
    if (!pRow || !pUser)
        return 0;
    // Monsters are not held to the target rules, not even when they have no target.
    if (pUser->IsMonster())
        return 1;
    const int t = pRow->m_iTargetType;
    if (!pTarget)
    {
        switch (t)
        {
        case 3:
        case 4:
        case 6:
        case 8:
        case 10:
        case 13:
        case 14:
            return 1;
        default:
            // Skills for the user alone (type 1) end up here as well: without a trigger type, the
            // caller has to pass the user as the target.
            return pRow->m_iTriggerType != 0 ? 1 : 0;
        }
    }
    // The form filter comes before the target type and both must agree: useable type 1 wants a
    // robot and target type 7 a human, so a row with both accepts no target.
    switch (pRow->m_iTargetUseableType)
    {
    case 2:
        break;
    case 0:
        if (pTarget->IsRobot())
            return 0;
        break;
    case 1:
        if (!pTarget->IsRobot())
            return 0;
        break;
    default:
        return 0;
    }
    const bool bSelf = pUser->GetKind() == pTarget->GetKind() && pUser->GetOID() == pTarget->GetOID();
    switch (t)
    {
    case 1:
        return bSelf ? 1 : 0;
    case 2:
    case 4:
        return IsFriendByRule(iRule, pUser, pTarget);
    case 3:
    case 11:
    {
        if (bSelf)
            return 1;
        TPrPlayer* pA = pUser->GetPlayer();
        TPrPlayer* pB = pTarget->GetPlayer();
        // Group 0 means no group, so two players without one do not count as members of the same
        // group.
        return pA && pB && pA->GetGroup() > 0 && pA->GetGroup() == pB->GetGroup() ? 1 : 0;
    }
    case 5:
    case 6:
        return IsEnemyByRule(iRule, pUser, pTarget);
    case 7:
    case 8:
        return !pTarget->IsRobot() && IsEnemyByRule(iRule, pUser, pTarget) ? 1 : 0;
    case 9:
    case 10:
        return pTarget->IsRobot() && IsEnemyByRule(iRule, pUser, pTarget) ? 1 : 0;
    case 12:
    case 13:
    case 14:
        return 1;
    default:
        return 0;
    }
}

// Finds the job skill that a skill belongs to, the first by slot. It searches all levels of the
// row, not just those reached, so a hit does not mean that the player owns the skill; HasSkill
// tells that.
int TCtFightingSystem::FindJobSkillOf(TPrPlayer* pPlayer, int iSkillID)
{
    const TSsSkillTable* pJobs = TSsSkillSystem::ms_pSkillTable;
    if (!pPlayer || iSkillID == 0 || !pJobs)
        return 0;
    for (int i = 0; i < PR_SKILL_NUM; ++i)
    {
        const int iJobSkill = pPlayer->GetSkill(i);
        const TSsSkillTableEntry* pRow = iJobSkill > 0 ? pJobs->Find(iJobSkill) : nullptr;
        if (!pRow)
            continue;
        for (int k = 0; k < TSsSkillTableEntry::LEVELS; ++k)
            if (pRow->m_iParam[k] == iSkillID)
                return iJobSkill;
    }
    return 0;
}

// Returns the job skill's id rather than 1 when the requirements are met, and 0 when they are not
// or no job skill has this skill.
int TCtFightingSystem::CheckJobSkillRequirements(TPrPlayer* pPlayer, int iSkillID)
{
    const int iJobSkill = FindJobSkillOf(pPlayer, iSkillID);
    if (!iJobSkill)
        return 0;
    const TSsSkillTableSynergy* pTable = TSsSkillSystem::ms_pSkillTableSynergy;
    const TSsSkillTableSynergyEntry* pRow = pTable ? pTable->Find(iJobSkill) : nullptr;
    // No synergy table or no row for the job skill means that it has no requirements.
    if (!pRow)
        return iJobSkill;
    int aiID[PR_SKILL_NUM], aiLv[PR_SKILL_NUM];
    for (int i = 0; i < PR_SKILL_NUM; ++i)
    {
        // Ids and levels share the slot index, so IsMetBy can pair them.
        aiID[i] = pPlayer->GetSkill(i);
        aiLv[i] = pPlayer->GetSkillLv(i);
    }
    return pRow->IsMetBy(aiID, aiLv, PR_SKILL_NUM) ? iJobSkill : 0;
}
