#pragma once
// The fighting side of a creature: what the fighting system asks of anything that can take part in a
// fight, the plain attack's interval, the skill it waits to use while the player aims, and the
// server's fighting-state flag.
#include "KLib/Utility/GUtTimer.h"

class TFsCreature
{
  public:
    TFsCreature();
    virtual ~TFsCreature();

    // The skill id waited on, 0 when none.
    int GetAimSkill() const { return m_iAimSkill; }
    void SetAimSkill(int iSkillID) { m_iAimSkill = iSkillID; }
    int GetFightingState() const { return m_bFightingState; }
    void SetFightingState(int bState) { m_bFightingState = bState; }

    // The plain attack waits for this timer; a fresh creature's first attack waits its 5 seconds.
    void SetAttackInterval(float fSeconds);
    BOOL IsAttackTimeUp() const { return m_AttackTimer.IsTimeUp(); }
    float GetAttackInterval() const { return m_AttackTimer.GetInterval(); }

    // 1 for players and monsters, 0 for NPCs and pets.
    virtual int IsAttackable() { return 0; }
    // Drops the current attack or skill; the own player has the fighting system tell the server.
    virtual void CancelAttack();
    virtual void OnFightValue(int, float) {}
    void FightValue(int i, float f) { OnFightValue(i, f); }

  private:
    GUtTimer m_AttackTimer;
    int m_iAimSkill;
    int m_bFightingState;
};
