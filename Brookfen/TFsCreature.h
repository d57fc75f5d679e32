#pragma once
// The fighting side of a creature: what the fighting system asks of anything that can take part in a
// fight, and the skill it waits to use while the player aims.

class TFsCreature
{
  public:
    TFsCreature();
    virtual ~TFsCreature();

    // The skill id waited on, 0 when none.
    int GetAimSkill() const { return m_iAimSkill; }
    void SetAimSkill(int iSkillID) { m_iAimSkill = iSkillID; }
    int GetFightingState() const { return m_iFightingState; }

    // 1 for players and monsters, 0 for NPCs and pets.
    virtual int IsAttackable() { return 0; }
    // Drops the current attack or skill; the own player has the fighting system tell the server.
    virtual void CancelAttack() {}

  private:
    int m_iAimSkill;
    int m_iFightingState;
};
