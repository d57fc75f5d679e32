// Who may fight whom under the area fight rule, and the range geometry of attacks and the chase. Every
// distance is measured on x and y only.
#include "Brookfen/Stage/TBase.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Data/TSnSceneFNTable.h"

#include <algorithm>
#include <cmath>

namespace
{
// This range also serves as the fallback wherever a unit, an item row or a skill row is missing.
constexpr float kDefaultRange = 75.0f;
constexpr float kRobotRange = 150.0f;

// This margin is taken off the attack range before it is compared with a distance. The default
// range of 75 leaves 55 for a human, and the robot range of 150 leaves 80. A null unit counts as a
// human.
float Deduction(TFsUnit* pA)
{
    return pA && pA->IsRobot() ? 70.0f : 20.0f;
}

// Relation of A toward B under the faction rules (set 1 or 2), or 0.
int FactionRelation(int iSet, TFsUnit* pA, TFsUnit* pB)
{
    TFsWorld& world = TFsWorld::Get();
    if (!pA || !pB || !world.HasFactionSystem())
        return 0;
    // The quadrant is that of A, so the relation depends on where A stands and not on where B is.
    const int q = pA->GetQuadrant();
    if (pA->IsPlayer() && pB->IsMonster())
        return world.GetFactionRelation(iSet, q, world.GetPlayerFactionID(pA->GetPlayer(), iSet),
                                        world.GetMonsterFactionIndex(pB->GetMonster()), 1);
    if (pA->IsPlayer() && pB->IsPlayer())
        return world.GetFactionRelation(iSet, q, world.GetPlayerFactionID(pA->GetPlayer(), iSet),
                                        world.GetPlayerFactionID(pB->GetPlayer(), iSet), 0);
    // The player's faction is passed first here as well, although the monster is A. Both
    // directions between a player and a monster thus ask for the same pair, and differ only in the
    // quadrant.
    if (pA->IsMonster() && pB->IsPlayer())
        return world.GetFactionRelation(iSet, q, world.GetPlayerFactionID(pB->GetPlayer(), iSet),
                                        world.GetMonsterFactionIndex(pA->GetMonster()), 1);
    // Other pairs, such as two monsters, have relation 0 and are neither friends nor enemies.
    return 0;
}

// Units are short-lived wrappers, so two objects can stand for one creature and comparing pointers
// is not enough. Kind and OID must both match. Neither pointer may be null.
bool SameUnit(TFsUnit* pA, TFsUnit* pB)
{
    return pA == pB || (pA->GetKind() == pB->GetKind() && pA->GetOID() == pB->GetOID());
}

// Squared x/y distance of the two creatures; FALSE when either creature is missing.
bool CreatureDistanceSqr(TFsUnit* pA, TFsUnit* pB, float& fOut)
{
    // The z values are fetched only because GetPosition returns all three. On failure fOut is left
    // untouched, so callers set it beforehand.
    float ax, ay, az, bx, by, bz;
    if (!pA->GetPosition(ax, ay, az) || !pB->GetPosition(bx, by, bz))
        return false;
    const float dx = ax - bx, dy = ay - by;
    fOut = dx * dx + dy * dy;
    return true;
}
} // namespace

int TCtFightingSystem::GetAreaFightRule()
{
    if (!m_pSceneFNEntry)
        return 0;
    TCtCreature* pOwn = _OwnCreature();
    if (!pOwn)
        return 0;
    const float* p = pOwn->Position();
    // The rule belongs to the quadrant the own creature stands in and can change as it walks, so
    // it is asked for anew each time. Without a scene row or an own creature it is 0.
    return m_pSceneFNEntry->GetAreaFightRule(TCtGetQuadrant(p[0], p[1]));
}

int TCtFightingSystem::IsFriend(TFsUnit* pA, TFsUnit* pB)
{
    return IsFriendByRule(GetAreaFightRule(), pA, pB);
}

int TCtFightingSystem::IsEnemy(TFsUnit* pA, TFsUnit* pB)
{
    return IsEnemyByRule(GetAreaFightRule(), pA, pB);
}

int TCtFightingSystem::IsFriendByRule(int iRule, TFsUnit* pA, TFsUnit* pB)
{
    if (!pA || !pB)
        return 0;
    switch (iRule)
    {
    // Under rule 0 all players are friends of each other.
    case 0:
        return pA->IsPlayer() && pB->IsPlayer() ? 1 : 0;
    case 1:
        if (!pA->IsPlayer() || !pB->IsPlayer())
            return 0;
        // This comes before the group test because a player without a group would otherwise not be
        // a friend to himself.
        if (SameUnit(pA, pB))
            return 1;
        // The group must be above 0: two players who both have group 0 share no group and are not
        // friends.
        return pA->GetPlayer()->GetGroup() > 0 && pA->GetPlayer()->GetGroup() == pB->GetPlayer()->GetGroup()
                   ? 1
                   : 0;
    case 2:
    case 3:
        // Rule 2 reads faction set 1 and rule 3 reads set 2. Relation 2 means friend here, and
        // IsEnemyByRule takes 1 as enemy.
        return FactionRelation(iRule - 1, pA, pB) == 2 ? 1 : 0;
    default:
        return 0;
    }
}

// This is not the opposite of IsFriendByRule: two monsters are neither friends nor enemies under
// each rule. Callers must ask the question they mean.
int TCtFightingSystem::IsEnemyByRule(int iRule, TFsUnit* pA, TFsUnit* pB)
{
    if (!pA || !pB)
        return 0;
    switch (iRule)
    {
    case 0:
        if (pA->IsPlayer())
            return pB->IsMonster() ? 1 : 0;
        if (pA->IsMonster())
            return pB->IsPlayer() ? 1 : 0;
        return 0;
    case 1:
        if (pA->IsPlayer())
        {
            if (pB->IsMonster())
                return 1;
            if (!pB->IsPlayer() || SameUnit(pA, pB))
                return 0;
            const int iGroup = pA->GetPlayer()->GetGroup();
            // Groups 5 and 6 are enemies, 5 and 5 are not, and a player without a group is the
            // enemy of each other player, even of one who has no group either.
            return iGroup < 1 || iGroup != pB->GetPlayer()->GetGroup() ? 1 : 0;
        }
        if (pA->IsMonster())
            return pB->IsPlayer() ? 1 : 0;
        return 0;
    case 2:
    case 3:
        return FactionRelation(iRule - 1, pA, pB) == 1 ? 1 : 0;
    default:
        return 0;
    }
}

int TCtFightingSystem::IsAttackable(TFsUnit* pA)
{
    if (!pA || (!pA->IsPlayer() && !pA->IsMonster()))
        return 0;
    TCtCreature* pCreature = pA->GetCreature();
    return pCreature && pCreature->IsAttackable() ? 1 : 0;
}

float TCtFightingSystem::GetWeaponRange(TFsUnit* pA)
{
    TPrPlayer* pPlayer = pA ? pA->GetPlayer() : nullptr;
    if (!pPlayer)
        return kDefaultRange;
    // The weapon sits in slot 7 for a robot and in slot 6 for a human. An empty slot or an unknown
    // item gives the default range.
    const int iItemNo =
        pPlayer->IsRobot() ? pPlayer->GetRobotEquipItemNo(7) : pPlayer->GetHumanEquipItemNo(6);
    const TIsItemTableEntry* pRow = iItemNo > 0 ? TPrPlayer::GetTables()->GetItemRow(iItemNo) : nullptr;
    return pRow ? static_cast<float>(pRow->m_iDistance) : kDefaultRange;
}

float TCtFightingSystem::GetNormalAttackRange(TFsUnit* pA)
{
    if (!pA)
        return kDefaultRange;
    if (TPrPlayer* pPlayer = pA->GetPlayer())
    {
        const int bRobot = pPlayer->IsRobot();
        const int iWeapon = bRobot ? pPlayer->GetRobotEquipItemNo(7) : pPlayer->GetHumanEquipItemNo(6);
        const int iForearm = bRobot ? pPlayer->GetRobotEquipItemNo(8) : pPlayer->GetHumanEquipItemNo(7);
        if (iWeapon > 0 || iForearm > 0)
            return GetWeaponRange(pA);
    }
    else if (!pA->IsMonster())
        return kDefaultRange;
    return pA->IsRobot() ? kRobotRange : kDefaultRange;
}

float TCtFightingSystem::GetAttackRange(TFsUnit* pA)
{
    if (!pA)
        return kDefaultRange;
    // The skill in use goes before the durative one, and the normal attack counts only when
    // neither is set. AskAttack therefore sets the skill before it checks the range.
    int iSkill = pA->GetUsingSkill();
    if (iSkill <= 0)
        iSkill = pA->GetDurativeSkill();
    if (iSkill > 0)
    {
        const TFsSkillTable2Entry* pRow = ms_pSkillTable2 ? ms_pSkillTable2->Find(iSkill) : nullptr;
        return pRow ? static_cast<float>(pRow->m_iRange) : kDefaultRange;
    }
    return GetNormalAttackRange(pA);
}

// Aims well inside the range, so that a target moving a little does not leave it at once. A range
// of 75 for a human gives (75 - 20) * 0.7 = 38.5.
float TCtFightingSystem::GetChaseReach(TFsUnit* pA)
{
    const float fReach = GetAttackRange(pA) - Deduction(pA);
    return fReach < 0 ? 0.0f : fReach * 0.7f;
}

int TCtFightingSystem::IsPointInAttackRange(TFsUnit* pA, const GMhVector& point)
{
    float x, y, z;
    if (!pA || !pA->GetPosition(x, y, z))
        return 0;
    const float dx = x - point.x, dy = y - point.y;
    float r = GetAttackRange(pA) - Deduction(pA);
    // The clamp has to come before squaring: a range of 10 less 20 is -10, which squared would
    // count as a reach of 10.
    if (r < 0)
        r = 0;
    return dx * dx + dy * dy <= r * r ? 1 : 0;
}

int TCtFightingSystem::IsInAttackRange(TFsUnit* pA, TFsUnit* pB)
{
    if (!pA || !pB)
        return 0;
    float d2 = 0;
    // A unit is at distance 0 from itself, so no creature position is needed for it. For two
    // units, a missing creature means not in range.
    if (!SameUnit(pA, pB) && !CreatureDistanceSqr(pA, pB, d2))
        return 0;
    float r = GetAttackRange(pA) - Deduction(pA);
    if (r < 0)
        r = 0;
    return r * r >= d2 ? 1 : 0;
}

int TCtFightingSystem::IsInNormalAttackRange(TFsUnit* pA, TFsUnit* pB)
{
    if (!pA || !pB)
        return 0;
    float d2 = 0;
    if (!SameUnit(pA, pB) && !CreatureDistanceSqr(pA, pB, d2))
        return 0;
    // Unlike IsInAttackRange, this ignores a skill in use and measures with the weapon or
    // bare-handed range.
    float r = GetNormalAttackRange(pA) - Deduction(pA);
    if (r < 0)
        r = 0;
    return r * r >= d2 ? 1 : 0;
}

// The result 0 covers a missing unit or creature as well as a unit measured against itself, so it
// does not prove that two units are close.
float TCtFightingSystem::GetDistanceSqr(TFsUnit* pA, TFsUnit* pB)
{
    float d2 = 0;
    if (!pA || !pB || SameUnit(pA, pB) || !CreatureDistanceSqr(pA, pB, d2))
        return 0;
    return d2;
}

float TCtFightingSystem::GetEdgeDistance(TFsUnit* pA, TFsUnit* pB)
{
    float d2 = 0;
    if (!pA || !pB || SameUnit(pA, pB) || !CreatureDistanceSqr(pA, pB, d2))
        return 0;
    // Only the extent of B is taken off: 100 between the centres and an extent of 30 give 70. The
    // result is negative when A stands inside the bound of B.
    return std::sqrt(d2) - _GetBoundExtent(pB->GetCreature());
}

float TCtFightingSystem::_GetBoundExtent(TCtCreature* pCreature)
{
    if (!pCreature)
        return 0;
    const int iClass = pCreature->GetBoundSizeID();
    // The class is checked against the table size before the lookup, and an unknown class counts
    // as a point without extent.
    if (iClass < 0 || iClass >= TBoundCount::kClasses || !TBoundCount::Inst())
        return 0;
    float x, y, z, w;
    TBoundCount::Inst()->GetBound(iClass, x, y, z, w);
    return std::max(x, y);
}

void TCtFightingSystem::GetOwnItems(TIsItemList& out)
{
    // The list is emptied first, so a missing stage or item system yields an empty list and not
    // the caller's old content.
    out.clear();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr)
        out = pItems->GetInventory();
}

int TCtFightingSystem::CountItem(const TIsItemList& list, int iItemNo)
{
    int iCount = 0;
    // An item can be spread over several records: stacks of 3 and 5 count as 8.
    for (const TIsItemRecord& record : list)
        if (record.m_iItemNo == iItemNo)
            iCount += record.m_iCount;
    return iCount;
}
