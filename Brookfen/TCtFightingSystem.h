#pragma once
// The client's fighting system. Its table loads run at start-up and on a game master's reload: each
// table that loads replaces the one before, and a table that cannot be loaded keeps what was there.
#include "Brookfen/TFsFightingSystem.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtString.h"

class TFsCreature;

class TCtFightingSystem : public TFsFightingSystem
{
  public:
    explicit TCtFightingSystem(GDsApp* pApp);
    ~TCtFightingSystem() override;

    void OnInitialize() override;

    // SKILL1-4, SKILLEFFECT and SKILLLIMITOVER from tables 0 to 5 of the file: 1 when all six loaded,
    // 0 when the file cannot be opened or a table is missing (each missing table is logged).
    static int LoadSkillTable(const GUtString& sFileName);
    // COMBO1 and COMBO2 from tables 0 and 1, with row ids assigned in row order.
    static int LoadComboTable(const GUtString& sFileName);

    // Skill 0 ends aiming. A null creature changes nothing.
    virtual void SetAimSkill(TFsCreature* pCreature, int iSkillID);
    virtual void AskSwitchAttackMode(int iMode);
    virtual void AskAttack(int iTargetOID, int iSkillID, int iFlag);
    virtual void AskAttackRange(const GMhVector& point, int iFlag);
    virtual BOOL IsDurativeSkillInterruptable() { return FALSE; }
    // Whether the aimed skill is one used on a point of the ground, and one used on an area.
    virtual BOOL IsAimTriggerSkill(TFsCreature*) { return FALSE; }
    virtual BOOL IsAimAreaSkill(TFsCreature*) { return FALSE; }
    virtual BOOL CanAttackPlayer(int) { return FALSE; }
    virtual BOOL CanAttackMonster(int) { return FALSE; }

    // The automatic fight of the "BOT" command, cleared when the stage goes back.
    BOOL IsAutoFight() const { return m_bAutoFight; }
    const GUtString& GetAutoFightTarget() const { return m_sAutoFightTarget; }
    void ClearAutoFight();

  private:
    BOOL m_bAutoFight;
    GUtString m_sAutoFightTarget;
};
