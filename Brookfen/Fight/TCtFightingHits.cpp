// The server's hit results shown: plain hits wait their delay, skill hits go to their targets, and each
// hit becomes a board record that the attacker's motion or a projectile's arrival releases.
#include "Brookfen/Fight/TCtAmmoTank.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Math/GMhScalar.h"
#include "WLib/MSnCamera.h"

#include <memory>

namespace
{
using UnitPtr = std::unique_ptr<TFsUnit>;

// Turns the server's hit messages into poses, effects, numbers and projectiles. Plain hits are
// queued and released by UpdatePendingHits once their delay is over; skill hits are handled on
// arrival. Either way a hit is packed into a TFsBoardInfo, which is given to the attacker's
// creature, attached to a projectile or passed straight to ShowHit, where the numbers, a monster's
// HP change and the hurt pose are made. Units are looked up again by ID at each stage, since one
// may be gone by then. Element factors from the common data choose the number styles.
UnitPtr MakeUnit(int iOID)
{
    return UnitPtr(iOID ? TFsUnit::Create(iOID) : nullptr);
}

// Null stands for no skill, no table and no such row alike, so callers test the result alone.
const TFsSkillTable1Entry* SkillRow(int iSkillID)
{
    return TFsFightingSystem::ms_pSkillTable1 && iSkillID ? TFsFightingSystem::ms_pSkillTable1->Find(iSkillID)
                                                          : nullptr;
}

// Returns 0 when there is no item, table or row, which matches none of the weapon codes tested
// further down.
int PartCodeOf(int iItemNo)
{
    if (iItemNo <= 0)
        return 0;
    TPrPlayerTables* pTables = TPrPlayer::GetTables();
    const TIsItemTableEntry* pRow = pTables ? pTables->GetItemRow(iItemNo) : nullptr;
    return pRow ? pRow->m_iPart : 0;
}

int HasModel(int iItemNo)
{
    TPrPlayerTables* pTables = iItemNo > 0 ? TPrPlayer::GetTables() : nullptr;
    const TIsItemTableEntry* pRow = pTables ? pTables->GetItemRow(iItemNo) : nullptr;
    return pRow && (!pRow->m_sModelName.IsEmpty() || !pRow->m_sModelName2.IsEmpty());
}

// Gives an identity that outlasts the TFsUnit wrapper, which MakeUnit creates anew for each
// lookup. UpdatePendingHits uses it to see whether the target changed; the pointer is compared
// there, not followed.
const void* DataOf(const TFsUnit* pUnit)
{
    if (pUnit->GetPlayer())
        return pUnit->GetPlayer();
    if (pUnit->GetMonster())
        return pUnit->GetMonster();
    return pUnit->GetNPC();
}

// Above the creature by its third real-bound value, times the factor.
GMhVector Raised(TCtCreature* pCreature, float fTimes)
{
    GMhVector p(pCreature->Position());
    // With a bound of 40 and a factor of 2, a creature standing at height 10 gives height 90.
    p.z += fTimes * pCreature->GetRealBound()[2];
    return p;
}

int StyleOnMonster(float x)
{
    // The exact comparison works because ElementFactor returns a true 1.0 for a neutral 100
    // percent. A weaker attack gives 4 and a stronger one 2; only the neutral style differs
    // between monsters and players.
    return x == 1.0f ? 0 : (x < 1.0f ? 4 : 2);
}

int StyleOnPlayer(float x)
{
    return x == 1.0f ? 3 : (x < 1.0f ? 4 : 2);
}

const TRgGlobalMonsterTableEntry* MonsterRow(TFsUnit* pMonster)
{
    TMbMonster* p = pMonster ? pMonster->GetMonster() : nullptr;
    return p && g_pCommonData ? g_pCommonData->m_GlobalMonsterTable.Find(p->GetTypeID()) : nullptr;
}
} // namespace

// --- Element factor and styles ---

float TCtFightingSystem::ElementFactor(int iAttackElement, int iDefenceElement, int iDefenceClass)
{
    if (!g_pCommonData)
        return 1.0f;
    // Classes 1 to 3 map to tables 0 to 2; any other class falls back to table 0.
    const int iTable = iDefenceClass >= 1 && iDefenceClass <= 3 ? iDefenceClass - 1 : 0;
    TElementalEffectTable* pTable = g_pCommonData->GetElementalEffectTable(iTable);
    auto* pRow =
        pTable ? static_cast<TElementalEffectTableEntry*>(pTable->FindEntry(iAttackElement)) : nullptr;
    if (!pRow)
        return 1.0f;
    // The defence element picks the column, and one outside the row counts as 100. An entry of 150
    // thus returns 1.5, and an unknown element 1.0.
    const int v = iDefenceElement >= 0 && iDefenceElement < TElementalEffectTableEntry::VALUE_COUNT
                      ? pRow->m_iaValue[iDefenceElement]
                      : 100;
    return static_cast<float>(v) / 100.0f;
}

int TCtFightingSystem::StylePlayerOnMonster(TFsUnit* pPlayer, TFsUnit* pMonster)
{
    const TRgGlobalMonsterTableEntry* pRow = MonsterRow(pMonster);
    if (!pPlayer || !pRow)
        return StyleOnMonster(1.0f);
    // Attribute 9 serves as the player's attack element; the methods below read 10 and 11 as
    // defence element and defence class.
    return StyleOnMonster(ElementFactor(pPlayer->GetAttr(9), pRow->m_iDefenceElement, pRow->m_iDefenceClass));
}

int TCtFightingSystem::StyleMonsterOnPlayer(TFsUnit* pMonster, TFsUnit* pPlayer)
{
    const TRgGlobalMonsterTableEntry* pRow = MonsterRow(pMonster);
    if (!pPlayer || !pRow)
        return StyleOnPlayer(1.0f);
    return StyleOnPlayer(ElementFactor(pRow->m_iAttackElement, pPlayer->GetAttr(10), pPlayer->GetAttr(11)));
}

int TCtFightingSystem::StylePlayerOnPlayer(TFsUnit* pAttacker, TFsUnit* pDefender)
{
    if (!pAttacker || !pDefender)
        return StyleOnPlayer(1.0f);
    return StyleOnPlayer(
        ElementFactor(pAttacker->GetAttr(9), pDefender->GetAttr(10), pDefender->GetAttr(11)));
}

int TCtFightingSystem::StyleSkillOnMonster(int iSkillID, TFsUnit* pMonster)
{
    const TFsSkillTable1Entry* pSkill = SkillRow(iSkillID);
    const TRgGlobalMonsterTableEntry* pRow = MonsterRow(pMonster);
    if (!pRow)
        return StyleOnMonster(1.0f);
    // An unknown skill still goes through the table, with attack element 0, whereas an unknown
    // monster is neutral at once.
    return StyleOnMonster(
        ElementFactor(pSkill ? pSkill->m_iAtkElm : 0, pRow->m_iDefenceElement, pRow->m_iDefenceClass));
}

int TCtFightingSystem::StyleSkillOnPlayer(int iSkillID, TFsUnit* pPlayer)
{
    const TFsSkillTable1Entry* pSkill = SkillRow(iSkillID);
    if (!pPlayer)
        return StyleOnPlayer(1.0f);
    return StyleOnPlayer(
        ElementFactor(pSkill ? pSkill->m_iAtkElm : 0, pPlayer->GetAttr(10), pPlayer->GetAttr(11)));
}

// --- Display forwards ---

void TCtFightingSystem::ShowDamageNumber(int iStyle, int iMotion, int iValue, const float* pPosition,
                                         const float* pFace, const float* pUp)
{
    m_BoardPool.ShowDamage(iStyle, iMotion, iValue, pPosition, pFace, pUp);
}

void TCtFightingSystem::ShowComboNumber(const float* pPosition, const float* pFace, const float* pUp)
{
    m_BoardPool.ShowCombo(pPosition, pFace, pUp);
}

void TCtFightingSystem::ShowMissNumber(const float* pPosition, const float* pFace, const float* pUp)
{
    m_BoardPool.ShowMiss(pPosition, pFace, pUp);
}

void TCtFightingSystem::_SetPendingHit(TCtCreature* pPlayer, int iKind, int iTargetOID)
{
    if (auto* p = dynamic_cast<TCtPlayer*>(pPlayer))
        p->SetPendingHit(iKind, iTargetOID);
}

void TCtFightingSystem::_LinkWeaponEffect(TCtCreature* pPlayer, int iTargetOID)
{
    auto* p = dynamic_cast<TCtPlayer*>(pPlayer);
    if (!p)
        return;
    GUtString sName;
    p->GetWeaponModelName(sName);
    // The entry for the weapon's model is filled first, then given its target, and shown last, so
    // that it is already aimed when it appears.
    p->FillMotionEffect(sName, -1);
    p->SetMotionEffectTarget(sName, iTargetOID);
    p->ShowMotionEffects(0);
}

void TCtFightingSystem::PlayFightSounds(TFsUnit* pAttacker, TFsUnit* pTarget)
{
    if (!pAttacker || pAttacker->IsUsingSkill())
        return;
    if (TCtCreature* a = pAttacker->GetCreature())
        a->PlayFightingSound();
    if (TCtCreature* t = pTarget ? pTarget->GetCreature() : nullptr)
        t->PlayHurtSound();
}

void TCtFightingSystem::PlayFightSoundsOf(TCtCreature* pAttacker, TCtCreature* pTarget)
{
    if (pAttacker)
        pAttacker->PlayFightingSound();
    if (pTarget)
        pTarget->PlayHurtSound();
}

const float* TCtFightingSystem::_CameraFace()
{
    MSnCamera* p = MSnCamera::ActiveCamera();
    return p && p->MxCameraNode() ? p->Face() : nullptr;
}

const float* TCtFightingSystem::_CameraUp()
{
    MSnCamera* p = MSnCamera::ActiveCamera();
    return p && p->MxCameraNode() ? p->Up() : nullptr;
}

float TCtFightingSystem::_ScreenX(const float* pVector)
{
    MSnCamera* p = MSnCamera::ActiveCamera();
    // Without a usable camera the result stays 1, a positive value, so ShowHit keeps its default
    // side.
    float out[2] = {1.0f, 0.0f};
    if (p && p->MxCameraNode())
        p->SceneVectorToScreen(pVector, out);
    return out[0];
}

void TCtFightingSystem::_SetSkillCoolDown(int iSkillID, float fSeconds, int bDurative)
{
    if (auto* pMe = dynamic_cast<TCtPlayer*>(_OwnCreature()))
        pMe->SetSkillCoolDown(iSkillID, fSeconds, 0.0f);
    if (TPrPlayer* pPlayer = _OwnPlayer())
        pPlayer->PrInDurativeSkill(bDurative);
}

GMhVector TCtFightingSystem::_WeaponBonePosition(TCtCreature* pPlayer, const char*)
{
    // The weapon model's bones are not reachable from here: the shot leaves from the player's chest.
    return Raised(pPlayer, 1.0f);
}

// --- Plain hits ---

void TCtFightingSystem::OnNormalHurt(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsNormalHurtMsg*>(pMsg);
    if (!p)
        return;
    // Each hit gets its own queue entry because each has its own delay: a message with three hits
    // adds three, all with the same attacker and target.
    for (const TFsNormalHitRecord& hit : p->m_vHits)
    {
        TPendingHit pending;
        pending.m_iAttackerOID = p->m_iAttackerOID;
        pending.m_iTargetOID = p->m_iTargetOID;
        pending.m_Hit = hit;
        m_lPendingHits.push_back(pending);
    }
}

void TCtFightingSystem::_ShortStop(TFsUnit* pTarget, TFsUnit* pAttacker)
{
    TCtCreature* t = pTarget->GetCreature();
    if (!t || pTarget->GetOID() != _OwnOID() || !t->CheckMove())
        return;
    // The interval is set before the reset so that the new pause runs with it. A player attacker
    // gives 0.2; any other, a missing one included, gives 0.4.
    m_PauseTimer.SetInterval(pAttacker && pAttacker->IsPlayer() ? 0.2f : 0.4f);
    m_PauseTimer.Reset();
    m_PauseTimer.Enable(TRUE);
    t->PauseMove(TRUE);
}

void TCtFightingSystem::UpdatePendingHits(int iSteps)
{
    for (auto it = m_lPendingHits.begin(); it != m_lPendingHits.end();)
    {
        // Counting from 0 with a delay of 10 and 4 steps per call, the hit is released on the
        // third call, at 12.
        it->m_iElapsed += iSteps;
        // The reference points into the list entry, so the entry must live until the last use
        // below. That is why the erase comes at the very end of the pass, where it also yields the
        // next position.
        const TFsNormalHitRecord& hit = it->m_Hit;
        if (it->m_iElapsed < hit.iDelay)
        {
            ++it;
            continue;
        }
        UnitPtr A = MakeUnit(it->m_iAttackerOID);
        UnitPtr T = MakeUnit(it->m_iTargetOID);
        TCtCreature* a = A ? A->GetCreature() : nullptr;
        TCtCreature* t = T ? T->GetCreature() : nullptr;
        // The IDs are resolved only now because either creature may have left during the delay. If
        // one is gone the hit is dropped whole, with no board record and no count.
        if (!a || !t)
        {
            it = m_lPendingHits.erase(it);
            continue;
        }
        _UpdateLimitGauge();
        if (hit.iDamage > 0)
        {
            _ShortStop(T.get(), A.get());
            if (hit.iHitKind == 1)
                t->SetSFX("qm_ef060.ef", 0, 1);
        }
        const int bAttackerDead = A->IsDead();
        if (!bAttackerDead)
        {
            if (A->GetOID() == _OwnOID() && a->CheckMove())
                a->StopMove(1);
            a->DoFightingPose(hit.bTargetDead, 0, 0, 0);
            if (A->IsPlayer() && (A->GetEquipItem(6) > 0 || A->GetEquipItem(7) > 0))
            {
                // A robot's weapon is read from slot 7, a human's from slot 6. The outer test
                // accepts either slot filled, so the one read can be empty; its code is then 0 and
                // falls to the default case.
                switch (PartCodeOf(A->GetEquipItem(A->IsRobot() ? 7 : 6)))
                {
                case 61:
                case 62:
                case 161:
                case 162:
                    _SetPendingHit(a, 1, it->m_iTargetOID);
                    break;
                case 63:
                    _SetPendingHit(a, 5, it->m_iTargetOID);
                    break;
                case 67:
                    // The link is made only when the target differs from the last linked one;
                    // repeated hits on the same target do not start it again.
                    if (DataOf(T.get()) != m_pLastLinkedTarget)
                    {
                        _LinkWeaponEffect(a, it->m_iTargetOID);
                        m_pLastLinkedTarget = DataOf(T.get());
                    }
                    break;
                default:
                    break;
                }
            }
        }
        TFsBoardInfo b;
        b.m_iBoardTargetOID = it->m_iTargetOID;
        b.m_iBoardDamage = hit.iDamage;
        b.m_bTargetDead = hit.bTargetDead;
        b.m_bSkill = 0;
        b.m_iBoardType = hit.bMiss ? TFsBoardInfo::kMiss : TFsBoardInfo::kDamage;
        a->SetBoardInfo(b, 1);
        AddCount(hit.iDamage);
        // A dead attacker was given no pose above, so no new motion will release the record. It is
        // flushed at once, after SetBoardInfo has handed it over.
        if (bAttackerDead)
            a->FlushBoardInfo();
        it = m_lPendingHits.erase(it);
    }
}

// --- Skill hits ---

void TCtFightingSystem::_SkillUserPose(TFsUnit* pUnit, TCtCreature* pUser, const TFsSkillTable1Entry* pRow,
                                       int iSkillID)
{
    if (!IsSpecialSkill(iSkillID) && pUnit->GetOID() == _OwnOID() && pUser->CheckMove())
        pUser->StopMove(1);
    const int iPose = pRow && pRow->m_iSkillPose > 0 ? pRow->m_iSkillPose : 0;
    pUser->DoFightingPose(0, 1, iSkillID, iPose);
    if (pRow && !pRow->m_sUseSFX.IsEmpty())
        pUser->SetSFX(pRow->m_sUseSFX, 0, 1);
}

void TCtFightingSystem::OnSkillHurt(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = dynamic_cast<TFsSkillHurtMsg*>(pMsg);
    if (!p)
        return;
    const int iSkill = p->m_iSkillID;
    const TFsSkillTable1Entry* pRow = SkillRow(iSkill);
    // A direct hit leaves the caster out: no pose, no held record and no cool-down. The message's
    // aim point then serves as the start of the flight.
    const int bDirect = p->m_bDirectHit ? 1 : 0;
    UnitPtr U = MakeUnit(p->m_iAttackerOID);
    TCtCreature* u = U ? U->GetCreature() : nullptr;
    if (!u)
        return;
    // Tells whether the row has a use effect. It also implies that pRow is not null, which the
    // later uses of pRow under this flag rely on.
    const int bHasCaster = pRow && !pRow->m_sUseSFX.IsEmpty();

    if (p->m_vTargets.empty())
    {
        // The effect plays at the ground point: none off the world.
        if (pRow && p->m_bAimPoint && u->IsShow() && !U->IsDead() &&
            IsGroundPoint("OnSkillHurt", "aim point", p->m_fAimX, p->m_fAimY))
        {
            _SkillUserPose(U.get(), u, pRow, iSkill);
            // The message gives only x and y; the height is the caster's own, raised by its third
            // bound.
            const GMhVector aim(p->m_fAimX, p->m_fAimY, u->Position()[2] + u->GetRealBound()[2]);
            if (pRow->m_iFX2Type != 0 && bHasCaster)
            {
                THitDesc desc;
                desc.m_sHitSFX = pRow->m_sHitSFX;
                desc.m_TargetPos = aim;
                desc.m_pHitCreature = u;
                FireProjectile(1, iSkill, Raised(u, 1.0f), nullptr, 0, desc, 1);
            }
            else if (!pRow->m_sHitSFX.IsEmpty())
                u->CreateMsnSFX(pRow->m_sHitSFX, aim, 1);
        }
    }
    else
    {
        if (!U->IsDead() && u->IsShow() && !bDirect)
            _SkillUserPose(U.get(), u, pRow, iSkill);
        int bFlying = 0;
        // A flight from a ground point off the world would never arrive: such hits show at once.
        const bool bFlightSource = !bDirect || !bHasCaster || pRow->m_iFX2Type == 0 ||
                                   IsGroundPoint("OnSkillHurt", "hit source point", p->m_fAimX, p->m_fAimY);
        for (const TFsSkillHitRecord& rec : p->m_vTargets)
        {
            UnitPtr T = MakeUnit(rec.iTargetOID);
            if (!T)
                continue;
            // Once set, the flag stays set for the remaining targets. The caster hitting itself
            // does not set it, so a self hit at the head of the list has no flight. It also
            // implies a valid pRow, which the cannon test below needs.
            if (!bFlying && rec.iTargetOID != p->m_iAttackerOID && pRow && pRow->m_iFX2Type != 0)
                bFlying = 1;
            TFsBoardInfo b;
            b.m_iBoardTargetOID = T->GetOID();
            b.m_bSkill = 1;
            b.m_bMajorTarget = rec.bMajorTarget ? 1 : 0;
            b.m_bTargetDead = rec.bTargetDead ? 1 : 0;
            TCtCreature* t = T->GetCreature();
            // The record is whole whatever the target's visibility: its release shows the real hit.
            const BOOL bShown = t && t->IsShow();
            b.m_iSkillID = iSkill;
            b.m_iBoardType = TFsBoardInfo::kDamage;
            // A positive change is damage and takes precedence over the miss flag. A negative one
            // without a miss keeps its sign, and ShowHit sends it down its branch for values below
            // 1.
            if (rec.iHPChange > 0)
            {
                if (bShown)
                    _ShortStop(T.get(), U.get());
                if (rec.iComboID != 0)
                {
                    // Combo IDs are one higher than the table's keys: ID 1 looks up entry 0. ID 0
                    // means no combo.
                    if (bShown && rec.iComboDamage != 0 && ms_pComboTable1)
                        if (const TFsComboSkillTable1Entry* pCombo = ms_pComboTable1->Find(rec.iComboID - 1);
                            pCombo && !pCombo->m_sComboSFX.IsEmpty())
                            t->SetComboSFX(pCombo->m_sComboSFX, 0, 1);
                    b.m_bCombo = 1;
                    b.m_iBoardDamage = rec.iComboDamage;
                    b.m_iBoardType = TFsBoardInfo::kCombo;
                }
                // Adds to the combo damage when there is one: 40 from the combo and 100 from the
                // hit make one record of 140.
                b.m_iBoardDamage += rec.iHPChange;
            }
            else if (rec.iHPChange < 0 && !rec.bMiss)
                b.m_iBoardDamage = rec.iHPChange;
            else if (rec.bMiss)
                b.m_iBoardType = TFsBoardInfo::kMiss;
            if (bShown)
            {
                if (rec.iHitKind == 2)
                    t->SetSFX("qm_ef069.ef", 0, 1);
                else if (rec.iHitKind == 3 && pRow && !pRow->m_sHitSFX.IsEmpty())
                    t->SetHitSFX(pRow->m_sHitSFX, 0, 1);
                if (bDirect)
                {
                    if (!bFlying || (bHasCaster && !bFlightSource))
                        ShowHit(b, nullptr);
                    else if (bHasCaster)
                    {
                        THitDesc desc;
                        desc.m_sHitSFX = pRow->m_sHitSFX;
                        desc.m_TargetPos = Raised(t, 1.0f);
                        // The projectile carries the record itself, since no caster holds one for
                        // a direct hit.
                        desc.m_bHasRecord = 1;
                        desc.m_Record = b;
                        const GMhVector start(p->m_fAimX, p->m_fAimY,
                                              t->Position()[2] + t->GetRealBound()[2]);
                        FireProjectile(1, iSkill, start, nullptr, 0, desc, 1);
                    }
                }
            }
            if (u->IsShow() && !bDirect && !U->IsDead())
            {
                // Only a major target turns the caster; otherwise the last of several targets
                // would decide the facing.
                if (b.m_bMajorTarget && t)
                    FaceToCreature(u, t);
                u->FirstAttack(0);
                if (bFlying)
                {
                    // The cannon needs a robot player whose slot 7 item has a model. Failing that,
                    // a skill with a use effect sends one ordinary shot from the caster's body.
                    const int bCannon =
                        pRow->m_bCannon && U->IsPlayer() && U->IsRobot() && HasModel(U->GetEquipItem(7));
                    if (bCannon)
                    {
                        THitDesc desc;
                        desc.m_pHitCreature = u;
                        if (pRow->m_iFX2Type >= 4 && pRow->m_iFX2Type <= 9)
                        {
                            // Types 4 to 9 become beam styles 0 to 5, and the width grows after
                            // type 6: type 7 gives style 3 with a half width of 15.
                            desc.m_iBeamStyle = pRow->m_iFX2Type - 4;
                            desc.m_iBeamSteps = 30;
                            desc.m_fBeamHalfWidth = pRow->m_iFX2Type <= 6 ? 10.0f : 15.0f;
                        }
                        for (const char* pBone : {"d_can_00_1", "d_can_00_2"})
                            FireProjectile(4, iSkill, _WeaponBonePosition(u, pBone), nullptr, T->GetOID(),
                                           desc, 2);
                    }
                    else if (bHasCaster)
                    {
                        THitDesc desc;
                        desc.m_pHitCreature = u;
                        FireProjectile(1, iSkill, Raised(u, 1.0f), nullptr, T->GetOID(), desc, 1);
                    }
                }
                u->SetBoardInfo(b, 0);
                AddCount(b.m_iBoardDamage);
            }
        }
        // Runs after the loop so that the records of all the targets are released together,
        // without waiting for the caster's motion.
        if (IsSpecialSkill(iSkill))
            u->FlushBoardInfo();
    }

    float c = 0;
    int bMark = 0;
    // The message's own cool-down wins; the table's is used only when that is not above 0. A
    // message value of 3 gives 3 with mark 0, while 0 with a row value of 5 gives 5 with mark 1.
    // If neither is positive, nothing is started.
    if (p->m_fCoolDown <= 0 && pRow)
    {
        c = pRow->m_fCoolDown;
        bMark = 1;
    }
    if (!bDirect && U->GetOID() == _OwnOID() && (p->m_fCoolDown > 0 || c > 0))
        _SetSkillCoolDown(iSkill, p->m_fCoolDown > 0 ? p->m_fCoolDown : c, bMark);
    // Empties the message itself, not a copy, so it has to come after the loop, whose records are
    // references into this list.
    p->m_vTargets.clear();
}

// --- Showing one hit ---

void TCtFightingSystem::ShowHit(TFsBoardInfo& info, TCtCreature* a)
{
    UnitPtr T = MakeUnit(info.m_iBoardTargetOID);
    TCtCreature* t = T ? T->GetCreature() : nullptr;
    if (!t)
        return;
    const GMhVector p = Raised(t, 2.0f);
    const float* pFace = _CameraFace();
    const float* pUp = _CameraUp();
    const int D = info.m_iBoardDamage;
    const TFsSkillTable1Entry* pRow = info.m_bSkill ? SkillRow(info.m_iSkillID) : nullptr;
    auto playSkillHit = [&]()
    {
        if (!pRow || pRow->m_sHitSFX.IsEmpty())
            return;
        if (info.m_bCombo)
            t->SetComboSFX(pRow->m_sHitSFX, 0, 1);
        else
            t->SetSkillHitSFX(pRow->m_sHitSFX, 0, 1);
    };

    if (info.m_iBoardType == TFsBoardInfo::kMiss)
    {
        ShowMissNumber(p, nullptr, nullptr);
        // A miss makes the target block, unless its pose state is already 31 or above.
        if (t->GetPoseState() < 31)
        {
            t->ChangePoseState(31, 1, 0, 1);
            t->PlayBlockSound();
        }
        return;
    }
    if (info.m_iBoardType == TFsBoardInfo::kCombo)
    {
        ShowComboNumber(p, nullptr, nullptr);
        ShowDamageNumber(0, 4, D, p, pFace, pUp);
        AddCount(D);
        return;
    }
    if (info.m_iBoardType != TFsBoardInfo::kDamage)
        return;
    // Values below 1 cover negative changes as well as zero. They show in style 1 and play the
    // skill effect, but skip the hurt pose and the sounds.
    if (D < 1)
    {
        ShowDamageNumber(1, 1, D, p, pFace, pUp);
        playSkillHit();
        return;
    }

    UnitPtr A = a ? MakeUnit(static_cast<int>(a->CreatureOID())) : nullptr;
    // The attacker's facing on the screen picks the side the numbers fly to.
    int iFirst = 2, iSecond = 3;
    if (a && _ScreenX(a->Face()) <= 0)
    {
        iFirst = 3;
        iSecond = 2;
    }
    const int bTwoHanded = A && A->IsPlayer() && A->GetPlayer() &&
                           (PartCodeOf(A->GetPlayer()->GetHumanEquipItemNo(6)) == 60 ||
                            PartCodeOf(A->GetPlayer()->GetHumanEquipItemNo(6)) == 160);
    auto showPlain = [&](int iStyle)
    {
        if (bTwoHanded)
        {
            // The first part takes the odd point, so the two add up to D: 7 shows as 4 and 3, and
            // 1 as 1 and 0.
            ShowDamageNumber(iStyle, iFirst, D - D / 2, p, pFace, pUp);
            ShowDamageNumber(iStyle, iSecond, D / 2, p, pFace, pUp);
        }
        else
            ShowDamageNumber(iStyle, iFirst, D, p, pFace, pUp);
    };
    // Used in the monster branch, where style 4 then replaces the one the elements would give.
    const int bHumanOnRobot = A && A->IsPlayer() && !A->IsRobot() && T->IsRobot();

    if (T->IsMonster())
    {
        if (info.m_bSkill)
            ShowDamageNumber(bHumanOnRobot ? 4 : StyleSkillOnMonster(info.m_iSkillID, T.get()), 1, D, p,
                             pFace, pUp);
        else if (a)
            showPlain(A && A->IsPlayer() ? (bHumanOnRobot ? 4 : StylePlayerOnMonster(A.get(), T.get())) : 0);
        else
            ShowDamageNumber(0, 2, D, p, pFace, pUp);
        AddCount(D);
        // A monster's HP and death are applied here, when the hit is shown, and the HP goes down
        // before the death notice. The player branch below shows and counts the number but leaves
        // the HP alone.
        t->HpDamage(D);
        if (info.m_bTargetDead)
            t->NotifyDead(0);
    }
    else if (T->IsPlayer())
    {
        if (info.m_bSkill)
            ShowDamageNumber(StyleSkillOnPlayer(info.m_iSkillID, T.get()), 1, D, p, pFace, pUp);
        else if (a)
        {
            int iStyle = 0;
            if (A && A->IsPlayer())
                iStyle = StylePlayerOnPlayer(A.get(), T.get());
            else if (A && A->IsMonster())
                iStyle = StyleMonsterOnPlayer(A.get(), T.get());
            if (A && A->IsPlayer())
                showPlain(iStyle);
            else
                ShowDamageNumber(iStyle, iFirst, D, p, pFace, pUp);
        }
        else
            ShowDamageNumber(3, 2, D, p, pFace, pUp);
        AddCount(D);
    }

    // A target already in state 30 or above keeps its pose, except that a monster may restart the
    // hurt pose when the random draw is above 1.
    if (t->GetPoseState() < 30 || (T->IsMonster() && GMhRand(0, 5, -1, 60, 5) > 1))
        t->ChangePoseState(30, 1, 0, 1);
    if (info.m_bSkill)
        playSkillHit();
    else
        t->SetHitSFX("n_hit", 0, 1);
    PlayFightSoundsOf(a, t);
}

// --- Projectiles ---

void TCtFightingSystem::FireProjectile(int iKind, int iSourceID, const GMhVector& start,
                                       const float* pDirection, int iTargetOID, const THitDesc& desc,
                                       int iSource)
{
    // The tank owns the flight from here on, so m_pAmmoTank has to be set before the first shot.
    m_pAmmoTank->Fire(iKind, iSourceID, start, pDirection, iTargetOID, desc, iSource);
}
