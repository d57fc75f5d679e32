/*
 * Lets fight code treat players, monsters and NPCs alike through TFsUnit, a handle that holds a
 * pointer and a kind. TFsUnit::Create picks the kind from the OID's number range and asks TFsWorld
 * for the object; the getters then branch on the kind and often go back through TFsWorld.
 * TFsWorld::Get returns the installed world, or a built-in one that searches the current game
 * stage. Numeric getters mostly answer 0 where a kind has no such value, so callers cannot tell
 * that from a real 0.
 */
#include "Brookfen/Fight/TFsUnit.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TMbNPC.h"
#include "Brookfen/Player/TPrPlayer.h"

#include "KLib/Utility/GUtAssert.h"

namespace
{
TFsWorld* s_pWorld = nullptr;

// The three ranges touch but do not overlap: players end at 0xFFFFFF, monsters at 0x17FFFFF and
// NPCs at 0x19FFFFF. OID 0 and negative numbers belong to none.
bool InPlayerRange(int iOID)
{
    return iOID > 0 && iOID < 0x1000000;
}
bool InMonsterRange(int iOID)
{
    return iOID >= 0x1000000 && iOID <= 0x17FFFFF;
}
bool InNPCRange(int iOID)
{
    return iOID >= 0x1800000 && iOID <= 0x19FFFFF;
}
} // namespace

TFsWorld& TFsWorld::Get()
{
    static TFsWorld s_Stage;
    return s_pWorld ? *s_pWorld : s_Stage;
}

// Stores the pointer without owning it, so the world must stay alive until another is installed.
// Null brings back the built-in one.
void TFsWorld::Install(TFsWorld* pWorld)
{
    s_pWorld = pWorld;
}

TPrPlayer* TFsWorld::FindPlayer(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pSystem = pStage ? pStage->GetPlayerSystem() : nullptr;
    if (!pSystem)
        return nullptr;
    if (TCtPlayer* p = pSystem->GetPlayer(iOID))
        return p;
    // The own player is a fallback for when GetPlayer finds nothing, and it is returned only if
    // its OID is the one asked for. FindCreature does the same.
    TCtMe* pMe = pSystem->GetMe();
    return pMe && pMe->GetOID() == iOID ? pMe : nullptr;
}

TMbMonster* TFsWorld::FindMonster(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtMonsterSystem* pSystem = pStage ? pStage->GetMonsterSystem() : nullptr;
    return pSystem ? pSystem->GetMonster(iOID) : nullptr;
}

TMbNPC* TFsWorld::FindNPC(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtNPCSystem* pSystem = pStage ? pStage->GetNPCSystem() : nullptr;
    return pSystem ? pSystem->GetNPC(iOID) : nullptr;
}

TCtCreature* TFsWorld::FindCreature(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (!pStage)
        return nullptr;
    if (TCtCreature* p = pStage->GetCreature(iOID))
        return p;
    TCtPlayerSystem* pSystem = pStage->GetPlayerSystem();
    TCtMe* pMe = pSystem ? pSystem->GetMe() : nullptr;
    return pMe && pMe->GetOID() == iOID ? pMe : nullptr;
}

// The accessors from here on accept a null object: integer reads give 0 and writes do nothing.
int TFsWorld::GetMonsterTarget(TMbMonster* p)
{
    return p ? p->GetTarget() : 0;
}
void TFsWorld::SetMonsterTarget(TMbMonster* p, int iOID)
{
    if (p)
        p->SetTarget(iOID);
}
int TFsWorld::GetMonsterSkill(TMbMonster* p)
{
    return p ? p->GetSkillInUse() : 0;
}
void TFsWorld::SetMonsterSkill(TMbMonster* p, int iSkillID)
{
    if (p)
        p->SetSkillInUse(iSkillID);
}
int TFsWorld::GetMonsterDurativeSkill(TMbMonster* p)
{
    return p ? p->GetDurativeSkill() : 0;
}
int TFsWorld::GetMonsterHPPercent(TMbMonster* p)
{
    return p ? p->GetHPPercent() : 0;
}
int TFsWorld::GetMonsterHP(TMbMonster* p)
{
    return p ? p->GetHP() : 0;
}
int TFsWorld::IsMonsterRobot(TMbMonster* p)
{
    return p ? p->IsRobot() : 0;
}
int TFsWorld::GetMonsterVisible(TMbMonster* p)
{
    return p ? p->GetVisible() : 0;
}
int TFsWorld::GetMonsterFightAttr(TMbMonster* p, int i)
{
    return p ? p->GetFightAttribute(i) : 0;
}
int TFsWorld::GetMonsterFactionIndex(TMbMonster* p)
{
    return p ? p->GetFaction() : 0;
}
int TFsWorld::GetNPCTarget(TMbNPC* p)
{
    return p ? p->GetTarget() : 0;
}
void TFsWorld::SetNPCTarget(TMbNPC* p, int iOID)
{
    if (p)
        p->SetTarget(iOID);
}
int TFsWorld::GetPlayerTarget(TPrPlayer* p)
{
    return p ? p->GetAttackTargetOID() : 0;
}
int TFsWorld::GetPlayerPreviousTarget(TPrPlayer* p)
{
    return p ? p->GetPrevAttackTargetOID() : 0;
}
void TFsWorld::SetPlayerTarget(TPrPlayer* p, int iOID)
{
    if (p)
        p->SetAttackTargetOID(iOID);
}
float TFsWorld::GetPlayerAttackInterval(TPrPlayer* p)
{
    // A missing player gets the minimum interval and not 0. An existing player's rate is returned
    // as it is, without being raised to that minimum.
    return p ? p->GetPersonalAttrObj()->m_fAttackRate.GetValue() : kFsMinAttackInterval;
}
int TFsWorld::GetPlayerEP(TPrPlayer* p)
{
    return p ? p->GetAttr(9) : 0;
}
int TFsWorld::GetPlayerBeans(TPrPlayer* p)
{
    return p ? p->GetBeanCount() : 0;
}
int TFsWorld::GetPlayerFactionID(TPrPlayer* p, int iSet)
{
    if (!p)
        return 0;
    return iSet == 1 ? p->GetFactionID1() : iSet == 2 ? p->GetFactionID2() : 0;
}

// iSet picks the guild (1) or union (2) side and bMonster picks what it is compared with, so iSet
// 2 with bMonster 0 calls GetUnionUnionRelation. A missing system and any other iSet give 0;
// HasFactionSystem tells the first case apart.
int FsFactionRelation(TFactionSystem* pSystem, int iSet, int iQuarter, int iFaction, int iOther, int bMonster)
{
    if (!pSystem)
        return 0;
    if (iSet == 1)
        return bMonster ? pSystem->GetGuildFactionRelation(iQuarter, iFaction, iOther)
                        : pSystem->GetGuildGuildRelation(iQuarter, iFaction, iOther);
    if (iSet == 2)
        return bMonster ? pSystem->GetUnionFactionRelation(iQuarter, iFaction, iOther)
                        : pSystem->GetUnionUnionRelation(iQuarter, iFaction, iOther);
    return 0;
}
int TFsWorld::GetFactionRelation(int iSet, int iQuarter, int iFaction, int iOther, int bMonster)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return FsFactionRelation(pStage ? pStage->GetFactionSystem() : nullptr, iSet, iQuarter, iFaction, iOther,
                             bMonster);
}
int TFsWorld::HasFactionSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage && pStage->GetFactionSystem() ? 1 : 0;
}

// The caller owns the returned unit. OID 0x1800005 fails the player and monster tests and goes to
// FindNPC; null means the OID is in no range or the world has no such object.
TFsUnit* TFsUnit::Create(int iOID)
{
    TFsWorld& world = TFsWorld::Get();
    if (InPlayerRange(iOID))
    {
        TPrPlayer* pPlayer = world.FindPlayer(iOID);
        return pPlayer ? new TFsUnit(pPlayer) : nullptr;
    }
    if (InMonsterRange(iOID))
    {
        TMbMonster* pMonster = world.FindMonster(iOID);
        return pMonster ? new TFsUnit(pMonster) : nullptr;
    }
    if (InNPCRange(iOID))
    {
        TMbNPC* pNPC = world.FindNPC(iOID);
        return pNPC ? new TFsUnit(pNPC) : nullptr;
    }
    return nullptr;
}

// Makes a second handle on the same game object, not a copy of that object. The caller owns the
// new handle.
TFsUnit* TFsUnit::Clone(const TFsUnit* pSrc)
{
    if (!pSrc)
        return nullptr;
    switch (pSrc->m_iKind)
    {
    case kKindPlayer:
        return new TFsUnit(pSrc->GetPlayer());
    case kKindMonster:
        return new TFsUnit(pSrc->GetMonster());
    case kKindNPC:
        return new TFsUnit(pSrc->GetNPC());
    default:
        return nullptr;
    }
}

// m_iKind decides the cast and nothing verifies it, so the kind must match the type m_pData was
// stored as.
int TFsUnit::GetOID() const
{
    if (!m_pData)
        return 0;
    switch (m_iKind)
    {
    case kKindPlayer:
        return static_cast<TPrPlayer*>(m_pData)->GetOID();
    case kKindMonster:
        return static_cast<TMbMonster*>(m_pData)->GetOID();
    case kKindNPC:
        return static_cast<TMbNPC*>(m_pData)->GetOID();
    default:
        return 0;
    }
}

// Tests the object's current OID against the range of its kind. For players just the upper bound
// applies, so 0 passes here while Create refuses it.
int TFsUnit::IsValid() const
{
    const int iOID = GetOID();
    switch (m_iKind)
    {
    case kKindPlayer:
        return iOID < 0x1000000 ? 1 : 0;
    case kKindMonster:
        return InMonsterRange(iOID) ? 1 : 0;
    case kKindNPC:
        return InNPCRange(iOID) ? 1 : 0;
    default:
        return 0;
    }
}

// Searches by OID instead of casting m_pData, so the result is null when the world finds no
// creature with that OID.
TCtCreature* TFsUnit::GetCreature() const
{
    return m_pData ? TFsWorld::Get().FindCreature(GetOID()) : nullptr;
}

int TFsUnit::GetPosition(float& fX, float& fY, float& fZ) const
{
    // Zeroed first so that a failed call leaves defined values; the return value tells that from a
    // creature standing at the origin.
    fX = fY = fZ = 0.0f;
    TCtCreature* pCreature = GetCreature();
    if (!pCreature)
        return 0;
    const float* p = pCreature->Position();
    fX = p[0];
    fY = p[1];
    fZ = p[2];
    return 1;
}

int TFsUnit::GetQuadrant() const
{
    float x, y, z;
    if (!GetPosition(x, y, z))
        return 0;
    // Quadrants run counterclockwise from 0, and a coordinate of 0 counts as positive: (5, -3)
    // gives 3 and (-5, 0) gives 1. A unit without a position also gives 0.
    if (y >= 0)
        return x >= 0 ? 0 : 1;
    return x < 0 ? 2 : 3;
}

int TFsUnit::GetTargetOID() const
{
    TFsWorld& world = TFsWorld::Get();
    if (TPrPlayer* p = GetPlayer())
        return world.GetPlayerTarget(p);
    if (TMbMonster* p = GetMonster())
        return world.GetMonsterTarget(p);
    if (TMbNPC* p = GetNPC())
        return world.GetNPCTarget(p);
    return 0;
}

void TFsUnit::SetTargetOID(int iOID)
{
    TFsWorld& world = TFsWorld::Get();
    if (TPrPlayer* p = GetPlayer())
        world.SetPlayerTarget(p, iOID);
    else if (TMbMonster* p = GetMonster())
        world.SetMonsterTarget(p, iOID);
    else if (TMbNPC* p = GetNPC())
        world.SetNPCTarget(p, iOID);
}

int TFsUnit::GetUsingSkill() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetAppearanceAttrObj()->m_iUsingSkill.GetValue();
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterSkill(p);
    return 0;
}

void TFsUnit::SetUsingSkill(int iSkillID)
{
    if (TPrPlayer* p = GetPlayer())
        p->PrUsingSkill(iSkillID);
    else if (TMbMonster* p = GetMonster())
        TFsWorld::Get().SetMonsterSkill(p, iSkillID);
}

int TFsUnit::GetDurativeSkill() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetDurativeSkill();
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterDurativeSkill(p);
    return 0;
}

int TFsUnit::IsDead() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->IsDead();
    // A monster's death goes by its HP percentage, not by GetHP, and a value of 0 or less counts.
    // An NPC is never reported dead.
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterHPPercent(p) <= 0 ? 1 : 0;
    return 0;
}

int TFsUnit::IsRobot() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->IsRobot() ? 1 : 0;
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().IsMonsterRobot(p) ? 1 : 0;
    return 0;
}

int TFsUnit::IsVisible() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetAppearanceAttrObj()->m_iVisible.GetValue() == 1 ? 1 : 0;
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterVisible(p) == 1 ? 1 : 0;
    return 0;
}

int TFsUnit::GetEquipItem(int iSlot) const
{
    TPrPlayer* p = GetPlayer();
    if (!p || iSlot < 0)
        return 0;
    // The current form chooses both the item list and its limit, so one slot number can name
    // different items before and after a change of form.
    if (p->IsRobot())
        return iSlot < PR_ROBOT_EQUIP_NUM ? p->GetRobotEquipItemNo(iSlot) : 0;
    return iSlot < PR_HUMAN_EQUIP_NUM ? p->GetHumanEquipItemNo(iSlot) : 0;
}

int TFsUnit::GetAttr(int i) const
{
    // Guards both paths below, so neither the player nor the world is asked for an index outside 0
    // to 11.
    if (i < 0 || i > 11)
        return 0;
    if (TPrPlayer* p = GetPlayer())
        return p->GetFightAttr(i);
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterFightAttr(p, i);
    return 0;
}

float TFsUnit::GetAttackInterval() const
{
    if (TPrPlayer* p = GetPlayer())
        return TFsWorld::Get().GetPlayerAttackInterval(p);
    if (IsMonster() || m_iKind == kKindNPC)
    {
        // Attribute 3 is in hundredths: 250 gives 2.5. GetAttr returns 0 for an NPC, so an NPC's
        // interval rests on the minimum applied below.
        const float f = static_cast<float>(GetAttr(3)) / 100.0f;
        return f < kFsMinAttackInterval ? kFsMinAttackInterval : f;
    }
    return kFsMinAttackInterval;
}

int TFsUnit::NeedsAmmo() const
{
    TPrPlayer* p = GetPlayer();
    return p ? p->HasPartGroup2Weapon() : 0;
}

int TFsUnit::GetHP() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetHP();
    if (TMbMonster* p = GetMonster())
        return TFsWorld::Get().GetMonsterHP(p);
    return 0;
}

int TFsUnit::GetMP() const
{
    // In robot form EP takes the place of MP. A monster reports a constant 1 further down, enough
    // for a test above 0 but no real amount.
    if (TPrPlayer* p = GetPlayer())
        return p->IsRobot() ? TFsWorld::Get().GetPlayerEP(p) : p->GetPersonalAttrObj()->m_iMP.GetValue();
    if (IsMonster())
        return 1;
    return 0;
}

int TFsUnit::GetBeans() const
{
    TPrPlayer* p = GetPlayer();
    return p ? TFsWorld::Get().GetPlayerBeans(p) : 0;
}

void TFsUnit::GetAttrPair(int& iFirst, int& iSecond) const
{
    iFirst = iSecond = 0;
    TPrPlayer* p = GetPlayer();
    if (p && p->IsRobot())
    {
        TFsWorld::Get().GetPlayerRobotValues(p, iFirst, iSecond);
        return;
    }
    if (p || m_iKind == kKindMonster || m_iKind == kKindNPC)
    {
        // The order is attribute 5 first and 4 second. A robot player has already returned with
        // its own values, and an NPC ends with 0 for both.
        iFirst = GetAttr(5);
        iSecond = GetAttr(4);
    }
}

int TFsUnit::GetLevel() const
{
    // The level comes from attribute 11 in robot form and from basic attribute 0 in human form, so
    // it can change with the form.
    if (TPrPlayer* p = GetPlayer())
        return p->IsRobot() ? p->GetAttr(11) : p->GetBasicAttr(0);
    if (TMbMonster* p = GetMonster())
        return p->GetLevel();
    return 0;
}

GUtString TFsUnit::GetName() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetName();
    if (TMbMonster* p = GetMonster())
        return p->GetName();
    if (TMbNPC* p = GetNPC())
        return p->GetName();
    return GUtString();
}

int TFsUnit::GetDebugId() const
{
    if (TMbMonster* p = GetMonster())
        return p->GetDebugValue();
    if (TMbNPC* p = GetNPC())
        return p->GetDebugValue();
    return 0;
}

int TFsUnit::GetTypeId() const
{
    if (TMbMonster* p = GetMonster())
        return p->GetTypeID();
    if (TMbNPC* p = GetNPC())
        return p->GetGlobalNPCID();
    return 0;
}

int TFsUnit::GetHPValue() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetAppearanceAttrObj()->m_iHPPercent.GetValue();
    // Uses the raw percentage, while IsDead goes through GetHPPercent, so the two need not agree.
    if (TMbMonster* p = GetMonster())
        return p->GetRawHPPercent();
    return 0;
}

int TFsUnit::GetMPValue() const
{
    if (TPrPlayer* p = GetPlayer())
        return p->GetAppearanceAttrObj()->m_iMPPercent.GetValue();
    // A monster's EP percentage is used here, although GetMP reports only a constant for it.
    if (TMbMonster* p = GetMonster())
        return p->GetEPPercent();
    return 0;
}
