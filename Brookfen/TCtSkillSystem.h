#pragma once
// The client's life-skill system: learning and forgetting skills, the GM reload of the job-skill tables,
// the life-skill count, and the trade money the server keeps per key. What it needs of the game stage,
// its screens and the link goes through TCtSkillHost.
#include "Brookfen/TSsSkillSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <map>

class TPrPlayer;

class TCtSkillHost
{
  public:
    virtual ~TCtSkillHost() = default;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // A line on the chat message board in the colour.
    virtual void AddMessage(const GUtString& text, int iColour) = 0;
    // To the current stub; FALSE when there is none.
    virtual BOOL SendToServer(GUtMsg* pMsg, BOOL bGuaranteed) = 0;
    // The skill screen, when it exists, stops waiting and shows its page again.
    virtual void RefreshSkillScreen() = 0;
    // A fighting skill's level parameter: used at once (an attack with the own object id), or aimed after
    // the fighting system's pre-check, whose refusal text goes to the chat board.
    virtual void AskAttack(int iFightSkillID) = 0;
    virtual void AimSkill(int iFightSkillID) = 0;
    // The making (function 3) and repair (5) screens, opened with the recipe of the level when they exist.
    virtual void OpenMakeScreen(int iParam, int iSkillID, int iLevel) = 0;
    virtual void OpenRepairScreen(int iParam, int iSkillID, int iLevel) = 0;
    // The shop screen: mode 0 a sell shop, 1 a buy shop.
    virtual BOOL IsShopScreenVisible() = 0;
    virtual void OpenShopScreen(int iSkillID, int iLevel, int iMode, int iParam) = 0;
    // The limit gauge, when it exists, enters its limit-over state and is shown.
    virtual void ShowLimitOver() = 0;
};

class TCtSkillSystem : public TSsSkillSystem
{
    GUT_DECLARE_MSG_MAP(TCtSkillSystem)
  public:
    explicit TCtSkillSystem(GDsApp* pApp, TCtSkillHost* pHost = nullptr);
    ~TCtSkillSystem() override;

    void OnInitialize() override;
    void SetPlayer(TPrPlayer* pPlayer) { m_pPlayer = pPlayer; }
    TPrPlayer* GetPlayer() const { return m_pPlayer; }

    // The value stored for the key, -1 when none is.
    virtual int GetTradeMoney(int iKey);

    // Sends the learn request when the skill is in the player's learnable list of the kind.
    void AskLearn(int iSkillID, int iKind);
    // Sends the forget request when the player holds the skill.
    void AskForget(int iSkillID);
    // Uses a held skill at a level: by the skill's function, a fighting skill, a making or repair screen
    // or a shop. A level outside 1 .. min(80, cap) does nothing.
    void UseSkill(int iSkillID, int iLevel);
    // The slots, the robot-form slots in use (attribute 29 plus 5, at most 7) at the level or higher, or
    // the extra skill at any level.
    static BOOL HasSkillAtLevel(TPrPlayer* pPlayer, int iSkillID, int iLevel);
    // Any slot, robot-form slot or the extra skill holds it, whatever the level.
    static BOOL IsSkillHeld(TPrPlayer* pPlayer, int iSkillID);
    // How many life skills the own player may hold, with and without the bonus.
    int GetMaxSkillCount(BOOL bRobot) const;
    int GetBaseMaxSkillCount(BOOL bRobot) const;

    // Reloads the job-skill tables from a plain file name inside the table folder; a full path, a
    // folder part or ".." is refused with a log line. The old tables stay unless all nine loaded.
    BOOL ReloadSkillTable(const GUtString& sFileName, BOOL bFullPath);

    void OnLearnResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOpenLimitOverUI(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    void _AddMessage(const GUtString& text, int iColour);

    TCtSkillHost* m_pHost;
    TPrPlayer* m_pPlayer = nullptr;
    std::map<int, int> m_TradeMoney;
};
