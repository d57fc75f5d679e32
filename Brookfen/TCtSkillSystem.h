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
    // How many life skills the own player may hold, with and without the bonus.
    int GetMaxSkillCount(BOOL bRobot) const;
    int GetBaseMaxSkillCount(BOOL bRobot) const;

    // Reloads the job-skill tables from a plain file name inside the table folder; a full path, a
    // folder part or ".." is refused with a log line. The old tables stay unless all nine loaded.
    BOOL ReloadSkillTable(const GUtString& sFileName, BOOL bFullPath);

    void OnLearnResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGMLoadTable(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    void _AddMessage(const GUtString& text, int iColour);

    TCtSkillHost* m_pHost;
    TPrPlayer* m_pPlayer = nullptr;
    std::map<int, int> m_TradeMoney;
};
