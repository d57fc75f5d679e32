#pragma once
// The client's bookkeeper: answers the quest checks' queries from the own player, its inventory and the
// quest system, and applies the fourteen bookkeeping messages that the quest system hands it.
#include "Brookfen/Quest/CBookkeeper.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

class TPrPlayer;

namespace Quest
{
class TCtQuestSystem;

class CCtBookkeeper : public CBookkeeper
{
  public:
    // The first live bookkeeper registers its handlers with the owner; the last one removes them.
    explicit CCtBookkeeper(TCtQuestSystem* pOwner);
    ~CCtBookkeeper() override;

    int GetItemCount(int iItemNo) override;
    int GetPlayerLevel() override;
    int GetPlayerHP() override;
    int GetGuildLevel() override { return 0; }
    int GetPlayerJob() override;
    int GetRobotLevel() override;
    int GetPlayerForm() override;
    // Basic attributes 1 to 6; 0 for any other index.
    int GetPlayerAttr(int iIndex) override;
    int GetPlayerSex() override;
    int GetPlayerCountry() override;
    int GetPlayerFame() override;
    const SQuestTime* GetCurrentTime() override;
    int GetQuestType(int iQuestID) override;
    bool GetQuestPeriodFlag(int iQuestID) override;

    // "" before the own player exists.
    GUtString GetPlayerName();

    void OnSetQuestCounter(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateQuestCounter(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveQuestCounter(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSetQuestRecord(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateQuestRecord(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveQuestRecord(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddQuestAchievement(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveQuestAchievement(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateQuestAchievement(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSetQuestAchievement(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCleanUpQuestAchievement(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateQuestClose(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddQuestClose(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveQuestClose(GUtMsg* pMsg, GUtMsgSource pSource);

    static int GetInstanceCount() { return s_iInstanceCount; }

  private:
    TPrPlayer* _Me();

    TCtQuestSystem* m_pOwner;
    static int s_iInstanceCount;
};

} // namespace Quest
