#pragma once
// An observer of the quest system: called after every quest message the system handled and after six
// player-state events. Observers sit in one program-wide list; a leaving observer leaves a null slot that
// the next joining observer takes.
#include <vector>

struct GUtEvent;

namespace Quest
{
class TCtQuestSystem;
class CQsMsgAcceptQuestResponse;
class CQsMsgAbandonQuestResponse;
class CQsMsgFinishQuestResponse;
class CQsMsgAbandonQuestRequest;
class CQsBkMsgAddQuestAchievement;
class CQsBkMsgRemoveQuestAchievement;
class CQsBkMsgUpdateQuestAchievement;
class CQsBkMsgSetQuestAchievement;
class CQsBkMsgCleanUpQuestAchievement;
class CQsBkMsgUpdateQuestClose;
class CQsBkMsgAddQuestClose;
class CQsBkMsgRemoveQuestClose;
class CQsMsgUpdateClientTimer;
class CQsMsgUpdateEventDramaTimer;
class CQsMsgUpdateNDramaPeriod;
class CQsBkMsgUpdateQuestCounter;
class CQsBkMsgSetQuestCounter;
class CQsBkMsgRemoveQuestCounter;
class CQsBkMsgUpdateQuestRecord;
class CQsBkMsgSetQuestRecord;
class CQsBkMsgRemoveQuestRecord;

class CCtQuestHandler
{
  public:
    // Joins the observer list (a null system too; the system's initialisation attaches it later).
    explicit CCtQuestHandler(TCtQuestSystem* pQuestSystem);
    virtual ~CCtQuestHandler();
    CCtQuestHandler(const CCtQuestHandler&) = delete;
    CCtQuestHandler& operator=(const CCtQuestHandler&) = delete;

    // The message is the system's prototype, valid only during the call.
    virtual void OnAcceptQuestResponse(CQsMsgAcceptQuestResponse*) {}
    virtual void OnAbandonQuestResponse(CQsMsgAbandonQuestResponse*) {}
    virtual void OnFinishQuestResponse(CQsMsgFinishQuestResponse*) {}
    virtual void OnAbandonQuestRequest(CQsMsgAbandonQuestRequest*) {}
    virtual void OnQuestAchievementAdded(CQsBkMsgAddQuestAchievement*) {}
    virtual void OnQuestAchievementRemoved(CQsBkMsgRemoveQuestAchievement*) {}
    virtual void OnQuestAchievementUpdated(CQsBkMsgUpdateQuestAchievement*) {}
    virtual void OnQuestAchievementListUpdated(CQsBkMsgSetQuestAchievement*) {}
    virtual void OnQuestAchievementsCleared(CQsBkMsgCleanUpQuestAchievement*) {}
    virtual void OnQuestCloseListUpdated(CQsBkMsgUpdateQuestClose*) {}
    virtual void OnQuestClosed(CQsBkMsgAddQuestClose*) {}
    virtual void OnQuestReopened(CQsBkMsgRemoveQuestClose*) {}
    virtual void OnClientTimerUpdated(CQsMsgUpdateClientTimer*) {}
    virtual void OnEventDramaTimerUpdated(CQsMsgUpdateEventDramaTimer*) {}
    // Once per period of the message, each time with the whole message.
    virtual void OnNDramaPeriodUpdated(CQsMsgUpdateNDramaPeriod*) {}
    virtual void OnQuestCounterUpdated(CQsBkMsgUpdateQuestCounter*) {}
    virtual void OnQuestCounterListUpdated(CQsBkMsgSetQuestCounter*) {}
    virtual void OnQuestCountersRemoved(CQsBkMsgRemoveQuestCounter*) {}
    virtual void OnQuestProgressUpdated(CQsBkMsgUpdateQuestRecord*) {}
    virtual void OnQuestProgressListUpdated(CQsBkMsgSetQuestRecord*) {}
    virtual void OnQuestProgressRemoved(CQsBkMsgRemoveQuestRecord*) {}
    virtual void OnBackpackItemChanged(GUtEvent*) {}
    virtual void OnPlayerJobChanged(GUtEvent*) {}
    virtual void OnPlayerHPChanged(GUtEvent*) {}
    virtual void OnPlayerLevelChanged(GUtEvent*) {}
    virtual void OnRobotLevelChanged(GUtEvent*) {}
    virtual void OnGuildLevelChanged(GUtEvent*) {}

    TCtQuestSystem* GetQuestSystem() const { return m_pQuestSystem; }
    void SetQuestSystem(TCtQuestSystem* pQuestSystem) { m_pQuestSystem = pQuestSystem; }
    int GetObserverIndex() const { return m_iObserverIndex; }

    // The program's observers; null entries are slots of observers that left.
    static std::vector<CCtQuestHandler*>& Observers() { return s_vObservers; }

  protected:
    TCtQuestSystem* m_pQuestSystem;
    int m_iObserverIndex;

  private:
    static std::vector<CCtQuestHandler*> s_vObservers;
};

} // namespace Quest
