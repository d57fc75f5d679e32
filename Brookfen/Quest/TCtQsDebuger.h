#pragma once
// The quest system's debug logger: while switched on, every notification it gets becomes one chat line
// (line kind 3). Notifications about an unknown quest write nothing.
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/CQuestTime.h"
#include "KLib/Utility/GUtString.h"

namespace Quest
{

class TCtQsDebuger : public CCtQuestHandler
{
  public:
    explicit TCtQsDebuger(TCtQuestSystem* pQuestSystem) : CCtQuestHandler(pQuestSystem) {}

    void Enable(bool bOn) { m_bEnabled = bOn ? 1 : 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }

    void OnQuestAchievementAdded(CQsBkMsgAddQuestAchievement* pMsg) override;
    void OnQuestAchievementRemoved(CQsBkMsgRemoveQuestAchievement* pMsg) override;
    void OnQuestAchievementUpdated(CQsBkMsgUpdateQuestAchievement* pMsg) override;
    void OnQuestAchievementListUpdated(CQsBkMsgSetQuestAchievement* pMsg) override;
    void OnQuestAchievementsCleared(CQsBkMsgCleanUpQuestAchievement* pMsg) override;
    void OnQuestCloseListUpdated(CQsBkMsgUpdateQuestClose* pMsg) override;
    void OnQuestClosed(CQsBkMsgAddQuestClose* pMsg) override;
    void OnQuestReopened(CQsBkMsgRemoveQuestClose* pMsg) override;
    void OnClientTimerUpdated(CQsMsgUpdateClientTimer* pMsg) override;
    void OnEventDramaTimerUpdated(CQsMsgUpdateEventDramaTimer* pMsg) override;
    // Writes every known period of the message, so a message of n periods writes n * n lines.
    void OnNDramaPeriodUpdated(CQsMsgUpdateNDramaPeriod* pMsg) override;
    void OnQuestCounterUpdated(CQsBkMsgUpdateQuestCounter* pMsg) override;
    void OnQuestCounterListUpdated(CQsBkMsgSetQuestCounter* pMsg) override;
    void OnQuestCountersRemoved(CQsBkMsgRemoveQuestCounter* pMsg) override;
    void OnQuestProgressUpdated(CQsBkMsgUpdateQuestRecord* pMsg) override;
    void OnQuestProgressListUpdated(CQsBkMsgSetQuestRecord* pMsg) override;
    void OnQuestProgressRemoved(CQsBkMsgRemoveQuestRecord* pMsg) override;
    void OnBackpackItemChanged(GUtEvent* pEvent) override;
    void OnPlayerJobChanged(GUtEvent* pEvent) override;
    void OnPlayerHPChanged(GUtEvent* pEvent) override;
    void OnPlayerLevelChanged(GUtEvent* pEvent) override;
    void OnRobotLevelChanged(GUtEvent* pEvent) override;
    void OnGuildLevelChanged(GUtEvent* pEvent) override;

  private:
    bool _Active() const { return m_bEnabled && m_pQuestSystem; }
    // The quest's title; false for an unknown quest.
    bool _Title(int iQuestID, GUtString& sTitle);
    void _Line(const GUtString& sText);
    void _PeriodLine(int iQuestID, const SQuestTime& start, const SQuestTime& end);

    unsigned char m_bEnabled = 0;
};

} // namespace Quest
