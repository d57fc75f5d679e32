#pragma once
// The client's quest system: the dispatch of the quest messages (bookkeeping to the bookkeeper, responses
// to chat lines, timers to the clock and the drama periods), the fan-out to the quest observers, the
// accept, abandon and finish requests, the client clock and the quest debug commands.
#include "Brookfen/Quest/CQuestTime.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class GUtTimer;
class GDsStub;
class TCtGameUiSystem;
class TCtNPCSystem;
class TIsItemList;
class TPrPlayer;

namespace Quest
{
class CCtBookkeeper;
class CCtQuestDefinition;
class CCtQuestHandler;
class TCtQsDebuger;

class TCtQuestSystem : public TNwSubSystem, public GUtEventHandler
{
    GUT_DECLARE_MSG_MAP(TCtQuestSystem)

  public:
    enum
    {
        kFirstMsgID = 14096,
        kLastMsgID = 14224,
        kQuestLogScreen = 77,
        kQuestDialogListScreen = 80,
        kQuestDialogScreen = 81,
        // Chat line kinds: refusals and debug output, successful requests.
        kLineRefusal = 3,
        kLineSuccess = 8,
        // Longest formatted chat line, in bytes.
        kMaxFormattedLine = 1023,
    };
    typedef void (CCtBookkeeper::*BookkeeperOp)(GUtMsg* pMsg, GUtMsgSource pSource);
    typedef void (*MsgNotification)(CCtQuestHandler* pObserver, GUtMsg* pMsg);
    typedef void (*EventNotification)(CCtQuestHandler* pObserver, GUtEvent* pEvent);

    explicit TCtQuestSystem(GDsApp* pApp);
    ~TCtQuestSystem() override;

    void OnFrameUpdate(int iSteps) override;
    void OnInitialize() override;
    // The quest debug commands (ACPQS, ABNQS, CMPQS, QSSIGN, QSDEBUG, CBTQ, QSTIMER); 1 only for a request
    // command with its quest id.
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    // Events 10009-10013 and 10015 go to the observers; 2 for an event that is not for this system.
    int HandleEvent(GUtEvent* pEvent) override;

    // The region's takeable quests per NPC follow the connection.
    void OnStubConnected(GDsStub* pStub) override;
    void OnStubDisconnected(GDsStub* pStub) override;

    // Whether a click on the NPC of that number (its global NPC id) concerns quests.
    virtual bool HasQuestBusiness(int iNpcNumber);
    // Fills and opens the NPC quest list (screen 80); true also when a request in flight keeps it shut.
    virtual bool OpenNpcQuestList(int iNpcNumber, int iNpcOID, bool bCanTalk);

    // The player's requests; each answers whether it was sent.
    bool AcceptQuest(int iQuestID);
    // iRewardChoice: the 0-based index of the chosen selectable reward, negative when none was chosen.
    bool FinishQuest(int iQuestID, int iRewardChoice);
    bool AbandonQuest(int iQuestID, int iAbandonValue);

    CCtQuestDefinition* FindQuest(int iQuestID);
    CCtBookkeeper* GetBookkeeper() const { return m_pBookkeeper; }
    // The game stage's UI system; null without a stage.
    virtual TCtGameUiSystem* GetUISystem() const;
    const SQuestTime* GetClientTime() const { return &m_ClientTime; }
    int64_t GetClientClock() const { return m_tClientClock; }
    bool CanTakeQuest(int iQuestID);
    bool FillQuestScreen(int iQuestID, int iScreenID);
    bool RefreshQuestCountDowns(int iQuestID, int iScreenID);
    void SetQuestEventPeriod(int iQuestID, const SQuestTime& start, const SQuestTime& end, bool bPeriodFlag);
    void PrintTakeableQuests();

    // Texts for the quest code; empty when unknown.
    virtual void GetSentenceText(int iSentenceID, GUtString& sOut);
    virtual void GetPatternText(int iPatternID, GUtString& sOut);
    virtual void GetGameString(int iID, const char* pDefault, GUtString& sOut);
    // The name columns of the global NPC and monster rows; empty without a row.
    virtual void GetNpcName(int iNpcNumber, GUtString& sOut);
    virtual void GetMonsterName(int iMonsterID, GUtString& sOut);
    virtual void GetItemName(int iItemNo, GUtString& sOut);
    // "???" for the point (0, 0) or a region without a scene row; else the scene name of the quadrant.
    virtual void GetPlaceText(int iRegion, float fX, float fY, GUtString& sOut);
    // One chat-board line of that kind.
    virtual void AddMessage(const GUtString& sText, int iKind);
    // The own player and its inventory; null before they exist.
    virtual TPrPlayer* GetOwnPlayer();
    virtual const TIsItemList* GetOwnInventory();

    // Each register answers whether the id was new; an existing entry stays.
    bool RegisterEventNotification(int iEventID, EventNotification pSlot);
    bool UnregisterEventNotification(int iEventID, EventNotification pSlot);
    bool RegisterMessageNotification(int iMsgID, MsgNotification pSlot);
    bool UnregisterMessageNotification(int iMsgID, MsgNotification pSlot);
    bool RegisterBookkeeperHandler(int iMsgID, BookkeeperOp pOp);
    bool UnregisterBookkeeperHandler(int iMsgID, BookkeeperOp pOp);

    const std::set<int>& GetPendingAccepts() const { return m_setPendingAccept; }
    const std::set<int>& GetPendingAbandons() const { return m_setPendingAbandon; }
    BOOL IsShowingNpcMarks() const { return m_bShowNpcMarks; }
    struct SNpcMark
    {
        unsigned int uMark = 0; // 0 offers a takeable quest, 1 takes back a running one, 2 a finished one
        int iSpecial = 0;
    };
    typedef std::set<CCtQuestDefinition*> QuestSet;
    const std::map<int, QuestSet>& GetNpcQuests() const { return m_mapNpcQuests; }
    const std::map<int, SNpcMark>& GetNpcMarks() const { return m_mapNpcMarks; }
    int GetRegionScanCount() const { return m_iRegionScanCount; }
    TCtQsDebuger* GetDebuger() const { return m_pDebuger; }

    static const char* QuestDramaFolder();
    static const char* EventDramaFolder();
    static GUtString QuestTableFolder();
    // Decimal digits, most significant first; no sign and no check of the characters (modulo 2^32).
    static int ParseDecimal(const char* pText);

  protected:
    // The definitions of the common data by quest id; null without common data.
    virtual const std::map<int, CCtQuestDefinition*>* _GetQuestMap();
    // Whether the game UI holds a screen of that id.
    virtual BOOL _HasScreen(int iScreenID);
    // Sends through the client's current stub; FALSE when there is none or no link.
    virtual BOOL _Send(GUtMsg* pMsg);
    // The once-a-second rewrite of the count-down lines of the quest log and the quest dialog.
    virtual void _RefreshTimedScreens();
    // The NPC side: which NPC of the region offers which takeable quest, and the marks over the NPCs.
    virtual void _ScanRegionQuests();
    virtual void _ComputeNpcMarks();
    virtual void _ApplyNpcMarks();
    // The common data's current region and its quest set (null when it has none).
    virtual int _CurrentRegion();
    virtual const QuestSet* _GetRegionQuests(int iRegion);
    // The game stage's NPC system; null without one.
    virtual TCtNPCSystem* _GetNPCSystem();

    void _RegisterNotifications();
    void _UnregisterNotifications();
    void _NotifyMessage(GUtMsg* pMsg);
    void _NotifyEvent(GUtEvent* pEvent);
    GUtString _QuestTitle(const CCtQuestDefinition* pQuest);
    // The game text iTextID through the checked formatter, against its default.
    template <class... Args> GUtString _FormatLine(int iTextID, const char* pDefault, Args... args)
    {
        GUtString sTable;
        GetGameString(iTextID, pDefault, sTable);
        return GUtCheckedFormat(sTable.c_str(), pDefault, kMaxFormattedLine, args...);
    }

    void _OnReceiveBookkeepingMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveUpdateClientTimerMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveUpdateEventDramaTimerMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveUpdateNDramaPeriodMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveAcceptQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveAbandonQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveAbandonQuestRequestMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveFinishQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);

    friend class CCtBookkeeper;

    std::map<int, EventNotification> m_mapEventNotifications;
    std::map<int, MsgNotification> m_mapMsgNotifications;
    std::map<int, BookkeeperOp> m_mapBookkeeperHandlers;
    CCtBookkeeper* m_pBookkeeper = nullptr;
    TCtQsDebuger* m_pDebuger = nullptr;
    BOOL m_bShowNpcMarks = TRUE;
    int m_iMarkCounter = 0;
    int m_iRegion = 0;
    SQuestTime m_ClientTime;
    int64_t m_tClientClock = 0; // seconds since 1970; 0 until the server's first timer
    float m_fElapsed = 0.0f;
    float m_fSecondFraction = 0.0f;
    GUtTimer* m_pStopwatch = nullptr; // the performance counter, interval -1 s
    std::set<int> m_setPendingAbandon;
    std::set<int> m_setPendingAccept;
    std::map<int, QuestSet> m_mapNpcQuests;
    const QuestSet* m_pScanSet = nullptr; // the set m_itRegionScan walks
    QuestSet::const_iterator m_itRegionScan;
    int m_iRegionScanCount = 0;
    std::map<int, SNpcMark> m_mapNpcMarks;
};

} // namespace Quest
