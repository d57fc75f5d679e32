/*
 * Runs the plain attack's timer and, for the own player's creature alone, passes a cancel on to
 * the fighting system.
 */
#include "Brookfen/Fight/TFsCreature.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Fight/TFsUnit.h"

TFsCreature::TFsCreature() : m_AttackTimer(5.0f), m_iAimSkill(0), m_bFightingState(0)
{
    m_AttackTimer.Reset();
}

TFsCreature::~TFsCreature() = default;

void TFsCreature::SetAttackInterval(float fSeconds)
{
    m_AttackTimer.SetInterval(fSeconds);
    // The wait starts over, so the new interval counts in full from this call.
    m_AttackTimer.Reset();
}

void TFsCreature::CancelAttack()
{
    // Only the own player's creature tells the server; every other creature has nothing to cancel.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtFightingSystem* pFighting = pStage ? pStage->GetFightingSystem() : nullptr;
    if (!pFighting || !g_pCommonData)
        return;
    TCtCreature* pOwn = TFsWorld::Get().FindCreature(g_pCommonData->m_iOID);
    // The cast comes before the comparison because the TFsCreature part may sit at another address
    // than the whole TCtCreature.
    if (pOwn && static_cast<TFsCreature*>(pOwn) == this)
        pFighting->AskCancel();
}
