/*
 * Runs the client side of quests: it receives quest messages and game events, keeps the client
 * clock and sends accept, finish and abandon requests. A received message first changes the state
 * it concerns, through m_pBookkeeper, a quest definition or the clock, and then goes to the
 * observers through a table keyed by type ID. Events take the same way through a table of their
 * own, and OnInitialize fills both. Lookups of quests, names and game objects answer with null or
 * empty text while the common data or the game stage is absent.
 */
#include "Brookfen/Quest/TCtQuestSystem.h"

#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CCtQuestHandler.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/CQuestFactories.h"
#include "Brookfen/Quest/CQuestTextTable.h"
#include "Brookfen/Quest/TCtQsDebuger.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtTimer.h"
#include "Platform/PfCodePage.h"

#include <cstdarg>
#include <string>

namespace Quest
{
namespace
{
constexpr size_t kMaxLine = 1023;

// Turns a handler method into a plain function, so that one table can hold slots for messages of
// different types. The cast is unchecked: pMsg must really be an M, which holds as long as the
// slot is filed under M's own type ID.
template <class M, void (CCtQuestHandler::*F)(M*)> void NotifyMsg(CCtQuestHandler* pObserver, GUtMsg* pMsg)
{
    (pObserver->*F)(static_cast<M*>(pMsg));
}

// The event counterpart needs no cast, since F takes the plain GUtEvent.
template <void (CCtQuestHandler::*F)(GUtEvent*)>
void NotifyEvent(CCtQuestHandler* pObserver, GUtEvent* pEvent)
{
    (pObserver->*F)(pEvent);
}

// Pairs an event ID with its slot. _RegisterNotifications copies the pairs into the map and
// _UnregisterNotifications takes the same IDs out again.
struct EventRow
{
    int iEventID;
    TCtQuestSystem::EventNotification pSlot;
};

// HandleEvent lets through the same six IDs in its switch, so a new event needs an entry in both
// places. With a row here alone the switch drops it; with a case there alone _NotifyEvent finds no
// slot and returns. 10014 is in neither list.
const EventRow kEventRows[] = {
    {10009, &NotifyEvent<&CCtQuestHandler::OnBackpackItemChanged>},
    {10010, &NotifyEvent<&CCtQuestHandler::OnPlayerJobChanged>},
    {10011, &NotifyEvent<&CCtQuestHandler::OnPlayerHPChanged>},
    {10012, &NotifyEvent<&CCtQuestHandler::OnPlayerLevelChanged>},
    {10013, &NotifyEvent<&CCtQuestHandler::OnRobotLevelChanged>},
    {10015, &NotifyEvent<&CCtQuestHandler::OnGuildLevelChanged>},
};

struct MsgRow
{
    int iMsgID;
    TCtQuestSystem::MsgNotification pSlot;
};

// M supplies both the ID and the cast type of NotifyMsg, so a row cannot file a slot under the
// wrong message. The method F still has to take an M*, or the row does not compile.
#define QS_MSG_ROW(M, F)                                                                                     \
    {                                                                                                        \
        M::GetStaticTypeID(), &NotifyMsg<M, &CCtQuestHandler::F>                                             \
    }
// A message type is set up in three places: a Register call in the constructor, an entry in the
// message map and a row here. Without the row its receive method still runs, but _NotifyMessage
// finds no slot and the observers hear nothing.
const MsgRow kMsgRows[] = {
    QS_MSG_ROW(CQsMsgAcceptQuestResponse, OnAcceptQuestResponse),
    QS_MSG_ROW(CQsMsgAbandonQuestResponse, OnAbandonQuestResponse),
    QS_MSG_ROW(CQsMsgAbandonQuestRequest, OnAbandonQuestRequest),
    QS_MSG_ROW(CQsMsgFinishQuestResponse, OnFinishQuestResponse),
    QS_MSG_ROW(CQsBkMsgAddQuestAchievement, OnQuestAchievementAdded),
    QS_MSG_ROW(CQsBkMsgRemoveQuestAchievement, OnQuestAchievementRemoved),
    QS_MSG_ROW(CQsBkMsgUpdateQuestAchievement, OnQuestAchievementUpdated),
    QS_MSG_ROW(CQsBkMsgSetQuestAchievement, OnQuestAchievementListUpdated),
    QS_MSG_ROW(CQsBkMsgCleanUpQuestAchievement, OnQuestAchievementsCleared),
    QS_MSG_ROW(CQsBkMsgUpdateQuestRecord, OnQuestProgressUpdated),
    QS_MSG_ROW(CQsBkMsgSetQuestRecord, OnQuestProgressListUpdated),
    QS_MSG_ROW(CQsBkMsgRemoveQuestRecord, OnQuestProgressRemoved),
    QS_MSG_ROW(CQsBkMsgUpdateQuestCounter, OnQuestCounterUpdated),
    QS_MSG_ROW(CQsBkMsgSetQuestCounter, OnQuestCounterListUpdated),
    QS_MSG_ROW(CQsBkMsgRemoveQuestCounter, OnQuestCountersRemoved),
    QS_MSG_ROW(CQsBkMsgUpdateQuestClose, OnQuestCloseListUpdated),
    QS_MSG_ROW(CQsBkMsgAddQuestClose, OnQuestClosed),
    QS_MSG_ROW(CQsBkMsgRemoveQuestClose, OnQuestReopened),
    QS_MSG_ROW(CQsMsgUpdateClientTimer, OnClientTimerUpdated),
    QS_MSG_ROW(CQsMsgUpdateEventDramaTimer, OnEventDramaTimerUpdated),
    QS_MSG_ROW(CQsMsgUpdateNDramaPeriod, OnNDramaPeriodUpdated),
};
#undef QS_MSG_ROW

template <class M> void Register(GDsSystem& system)
{
    system.RegisterMsg(new GUtSerialFactEntryT<M>);
}
} // namespace

// The fourteen bookkeeping messages share one receive method, which tells them apart by type ID.
// The other seven have methods of their own because they set the clock or an event period, write a
// chat line or send a request.
GUT_BEGIN_MSG_MAP(TCtQuestSystem)
GUT_MSG_MAP_ENTRY(CQsBkMsgUpdateQuestCounter, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgRemoveQuestCounter, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgSetQuestCounter, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgUpdateQuestRecord, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgSetQuestRecord, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgRemoveQuestRecord, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgAddQuestAchievement, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgUpdateQuestAchievement, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgRemoveQuestAchievement, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgSetQuestAchievement, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgCleanUpQuestAchievement, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgUpdateQuestClose, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgAddQuestClose, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsBkMsgRemoveQuestClose, &TCtQuestSystem::_OnReceiveBookkeepingMsg)
GUT_MSG_MAP_ENTRY(CQsMsgUpdateClientTimer, &TCtQuestSystem::_OnReceiveUpdateClientTimerMsg)
GUT_MSG_MAP_ENTRY(CQsMsgUpdateEventDramaTimer, &TCtQuestSystem::_OnReceiveUpdateEventDramaTimerMsg)
GUT_MSG_MAP_ENTRY(CQsMsgUpdateNDramaPeriod, &TCtQuestSystem::_OnReceiveUpdateNDramaPeriodMsg)
GUT_MSG_MAP_ENTRY(CQsMsgAcceptQuestResponse, &TCtQuestSystem::_OnReceiveAcceptQuestResponseMsg)
GUT_MSG_MAP_ENTRY(CQsMsgAbandonQuestResponse, &TCtQuestSystem::_OnReceiveAbandonQuestResponseMsg)
GUT_MSG_MAP_ENTRY(CQsMsgAbandonQuestRequest, &TCtQuestSystem::_OnReceiveAbandonQuestRequestMsg)
GUT_MSG_MAP_ENTRY(CQsMsgFinishQuestResponse, &TCtQuestSystem::_OnReceiveFinishQuestResponseMsg)
GUT_END_MSG_MAP()

TCtQuestSystem::TCtQuestSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), GUtEventHandler(TRUE)
{
    // The message map above names the same 21 types, so the two lists have to be kept in step.
    Register<CQsBkMsgUpdateQuestCounter>(*this);
    Register<CQsBkMsgRemoveQuestCounter>(*this);
    Register<CQsBkMsgSetQuestCounter>(*this);
    Register<CQsBkMsgUpdateQuestRecord>(*this);
    Register<CQsBkMsgSetQuestRecord>(*this);
    Register<CQsBkMsgRemoveQuestRecord>(*this);
    Register<CQsBkMsgAddQuestAchievement>(*this);
    Register<CQsBkMsgUpdateQuestAchievement>(*this);
    Register<CQsBkMsgRemoveQuestAchievement>(*this);
    Register<CQsBkMsgSetQuestAchievement>(*this);
    Register<CQsBkMsgCleanUpQuestAchievement>(*this);
    Register<CQsMsgAcceptQuestResponse>(*this);
    Register<CQsMsgAbandonQuestResponse>(*this);
    Register<CQsMsgAbandonQuestRequest>(*this);
    Register<CQsMsgFinishQuestResponse>(*this);
    Register<CQsBkMsgUpdateQuestClose>(*this);
    Register<CQsBkMsgAddQuestClose>(*this);
    Register<CQsBkMsgRemoveQuestClose>(*this);
    Register<CQsMsgUpdateClientTimer>(*this);
    Register<CQsMsgUpdateEventDramaTimer>(*this);
    Register<CQsMsgUpdateNDramaPeriod>(*this);

    // The logger starts switched off; the console word QSDEBUG turns it on.
    m_pDebuger = new TCtQsDebuger(this);
    m_pBookkeeper = new CCtBookkeeper(this);
    // The plain counter needs no rate measurement, so a stage stepped before any measurement never waits.
    m_pStopwatch = new GUtTimer(-1.0f);
}

TCtQuestSystem::~TCtQuestSystem()
{
    // This block undoes OnInitialize. A system that was not enabled skips it and only frees its
    // own objects below.
    if (IsEnabled())
    {
        // Checks and rewards already made outlive their factories.
        Quest::ReleaseQuestFactories();
        delete m_pBookkeeper;
        // Set to null because the delete further down runs on this path as well. Deleting null
        // does nothing there, while a system that was not enabled has its bookkeeper freed by that
        // later line.
        m_pBookkeeper = nullptr;
        _UnregisterNotifications();
        m_mapEventNotifications.clear();
        m_mapMsgNotifications.clear();
        m_mapBookkeeperHandlers.clear();
        // An observer that outlives the system must not keep a pointer to it. With null in place
        // TCtQsDebuger::_Active, for one, is false.
        for (CCtQuestHandler* pObserver : CCtQuestHandler::Observers())
            if (pObserver)
                pObserver->SetQuestSystem(nullptr);
    }
    delete m_pDebuger;
    delete m_pBookkeeper;
    delete m_pStopwatch;
}

void TCtQuestSystem::OnInitialize()
{
    _RegisterNotifications();
    for (CCtQuestHandler* pObserver : CCtQuestHandler::Observers())
        if (pObserver)
            pObserver->SetQuestSystem(this);
    // Enabling comes last because HandleEvent turns events away until then. No event is passed on
    // while the tables are half filled or an observer in the list still lacks its system pointer.
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Dispatch tables.

bool TCtQuestSystem::RegisterEventNotification(int iEventID, EventNotification pSlot)
{
    // The first slot for an ID stays: emplace leaves an existing entry alone and .second is then
    // false. To replace a slot, unregister the ID first.
    return m_mapEventNotifications.emplace(iEventID, pSlot).second;
}

// The ID alone picks the entry, and the slot passed in is not compared. False means that nothing
// was registered under the ID.
bool TCtQuestSystem::UnregisterEventNotification(int iEventID, EventNotification)
{
    return m_mapEventNotifications.erase(iEventID) != 0;
}

bool TCtQuestSystem::RegisterMessageNotification(int iMsgID, MsgNotification pSlot)
{
    return m_mapMsgNotifications.emplace(iMsgID, pSlot).second;
}

bool TCtQuestSystem::UnregisterMessageNotification(int iMsgID, MsgNotification)
{
    return m_mapMsgNotifications.erase(iMsgID) != 0;
}

// These entries are methods of CCtBookkeeper, called on m_pBookkeeper by _OnReceiveBookkeepingMsg.
// As with the notification tables, a second operation for the same message is refused.
bool TCtQuestSystem::RegisterBookkeeperHandler(int iMsgID, BookkeeperOp pOp)
{
    return m_mapBookkeeperHandlers.emplace(iMsgID, pOp).second;
}

bool TCtQuestSystem::UnregisterBookkeeperHandler(int iMsgID, BookkeeperOp)
{
    return m_mapBookkeeperHandlers.erase(iMsgID) != 0;
}

void TCtQuestSystem::_RegisterNotifications()
{
    // The results are not looked at, so a slot registered earlier under one of these IDs is kept,
    // and a second call changes nothing.
    for (const EventRow& row : kEventRows)
        RegisterEventNotification(row.iEventID, row.pSlot);
    for (const MsgRow& row : kMsgRows)
        RegisterMessageNotification(row.iMsgID, row.pSlot);
}

void TCtQuestSystem::_UnregisterNotifications()
{
    // Removal goes by ID, so a different slot registered under one of these IDs goes too. Entries
    // under other IDs stay, which is why the destructor also clears the maps.
    for (const EventRow& row : kEventRows)
        UnregisterEventNotification(row.iEventID, row.pSlot);
    for (const MsgRow& row : kMsgRows)
        UnregisterMessageNotification(row.iMsgID, row.pSlot);
}

// An observer may join or leave during the walk: the size is read at every step and null slots skipped.
void TCtQuestSystem::_NotifyMessage(GUtMsg* pMsg)
{
    auto it = m_mapMsgNotifications.find(pMsg->GetTypeID());
    if (it == m_mapMsgNotifications.end())
        return;
    // Copied out of the map before the walk, so an observer that unregisters this message from its
    // own handler does not leave the loop with an invalid iterator.
    const MsgNotification pSlot = it->second;
    std::vector<CCtQuestHandler*>& observers = CCtQuestHandler::Observers();
    // Walks by index because an observer that joins can make the vector reallocate, which would
    // invalidate iterators. One appended during the walk is still reached by it.
    for (size_t i = 0; i < observers.size(); ++i)
        if (observers[i])
            pSlot(observers[i], pMsg);
}

void TCtQuestSystem::_NotifyEvent(GUtEvent* pEvent)
{
    auto it = m_mapEventNotifications.find((int)pEvent->EventID);
    if (it == m_mapEventNotifications.end())
        return;
    const EventNotification pSlot = it->second;
    std::vector<CCtQuestHandler*>& observers = CCtQuestHandler::Observers();
    for (size_t i = 0; i < observers.size(); ++i)
        if (observers[i])
            pSlot(observers[i], pEvent);
}

int TCtQuestSystem::HandleEvent(GUtEvent* pEvent)
{
    // 2 is the answer for an event this system does not take: it is not enabled, there is no
    // event, or the receiver is neither this handler nor the broadcast ID. An event that gets past
    // this test is answered with 0, even if no observer is told.
    if (!IsEnabled() || !pEvent ||
        (pEvent->ReceiverID != EventHandlerID() && pEvent->ReceiverID != (DWORD)GUtEvent::ID_BROADCAST))
        return 2;
    switch (pEvent->EventID)
    {
    case 10009:
    case 10010:
    case 10011:
    case 10012:
    case 10013:
    case 10015:
        _NotifyEvent(pEvent);
        break;
    default: // 10025 among them
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Received messages.

void TCtQuestSystem::_OnReceiveBookkeepingMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    // The bookkeeper works first, so observers that query it during the notification see the new
    // state. A message without a registered operation skips that step and still reaches them.
    auto it = m_mapBookkeeperHandlers.find(pMsg->GetTypeID());
    if (it != m_mapBookkeeperHandlers.end() && m_pBookkeeper)
        (m_pBookkeeper->*(it->second))(pMsg, pSource);
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveUpdateClientTimerMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgUpdateClientTimer*>(pMsg);
    // Overwrites whatever OnFrameUpdate has counted up. The split-up m_ClientTime is not touched
    // here; it follows at the next clock step, at which the seconds since the last step are added
    // to this value.
    m_tClientClock = QuestMakeTime(p->m_Time);
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveUpdateEventDramaTimerMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgUpdateEventDramaTimer*>(pMsg);
    // The period is stored in the quest definition before the observers are told, so they can read
    // it there. For an unknown quest nothing is stored, but the notification still goes out.
    SetQuestEventPeriod(p->m_iQuestID, p->m_StartTime.ToQuestTime(), p->m_EndTime.ToQuestTime(),
                        p->m_bPeriodFlag != 0);
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveUpdateNDramaPeriodMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgUpdateNDramaPeriod*>(pMsg);
    // Each round stores one period and then passes on the whole message. With three periods the
    // observers are called three times, and on the first call only the first period has been
    // stored, so a handler should not take one call for the complete update.
    for (size_t i = 0; i < p->m_vPeriods.size(); ++i)
    {
        const SQsDramaPeriod period = p->m_vPeriods[i];
        SetQuestEventPeriod(period.m_iQuestID, period.m_StartTime, period.m_EndTime,
                            period.m_bPeriodFlag != 0);
        _NotifyMessage(pMsg);
    }
}

void TCtQuestSystem::_OnReceiveAcceptQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgAcceptQuestResponse*>(pMsg);
    // Result 7 writes no chat line and leaves the pending mark in place; the observers still get
    // the message and can deal with it.
    if (p->m_iResult != 7)
    {
        if (CCtQuestDefinition* pQuest = FindQuest(p->m_iQuestID))
        {
            GUtString sResult;
            if (p->m_iResult == 0)
                GetGameString(1155, "AcceptQuest[%s]", sResult);
            else
            {
                // The refused quest no longer waits for an answer. This happens only when its
                // definition is found, since the whole branch depends on pQuest.
                m_setPendingAccept.erase(p->m_iQuestID);
                // Results 6 and 20 have texts of their own, 1256 and 629. Any other refusal, 1 for
                // example, gets the general text 1156.
                const int iText = p->m_iResult == 6 ? 1256 : p->m_iResult == 20 ? 629 : 1156;
                GetGameString(iText, "AcceptQuest[%s]", sResult);
            }
            AddMessage(
                _FormatLine(1152, "AcceptQuest[%s]", _QuestTitle(pQuest).c_str(), sResult.c_str()),
                kLineSuccess);
        }
    }
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveAbandonQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgAbandonQuestResponse*>(pMsg);
    CCtQuestDefinition* pQuest = FindQuest(p->m_iQuestID);
    // A failed abandon or an unknown quest writes nothing and goes straight to the observers. On
    // success the reason picks the line: 1 for an event that ran out, 2 for one that was disabled,
    // any other value for an ordinary abandon.
    if (pQuest && p->m_iResult == 0)
    {
        const GUtString sTitle = _QuestTitle(pQuest);
        if (p->m_iReason == 1)
            AddMessage(_FormatLine(1262, "Event Time Out AbandonQuest[%s]", sTitle.c_str()),
                       kLineSuccess);
        else if (p->m_iReason == 2)
            AddMessage(_FormatLine(1263, "Event Disable AbandonQuest[%s]", sTitle.c_str()),
                       kLineSuccess);
        else
            AddMessage(_FormatLine(1153, "AbandonQuest[%s]", sTitle.c_str()), kLineSuccess);
    }
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveAbandonQuestRequestMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgAbandonQuestRequest*>(pMsg);
    // The other side asks for the abandon, and the answer is a request of the same type carrying
    // the same value. The observers are told even if AbandonQuest refuses or cannot send.
    AbandonQuest(p->m_iQuestID, p->m_iAbandonValue);
    _NotifyMessage(pMsg);
}

void TCtQuestSystem::_OnReceiveFinishQuestResponseMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsMsgFinishQuestResponse*>(pMsg);
    CCtQuestDefinition* pQuest = FindQuest(p->m_iQuestID);
    if (p->m_iResult == 0)
    {
        if (pQuest)
        {
            // String 1154 takes two texts, the quest title and an outcome word: 1155 here and 1156
            // in the general failure case below.
            GUtString sDone;
            GetGameString(1155, "Successful", sDone);
            AddMessage(
                _FormatLine(1154, "FinishQuest[%s]%s", _QuestTitle(pQuest).c_str(), sDone.c_str()),
                kLineSuccess);
        }
    }
    else
    {
        // A failure is reported even for an unknown quest, with an empty title, whereas a success
        // for an unknown quest writes no line.
        const GUtString sTitle = pQuest ? _QuestTitle(pQuest) : GUtString("");
        if (p->m_iResult == 16)
            AddMessage(_FormatLine(1178, "[%s]:Please Select a reward", sTitle.c_str()), kLineRefusal);
        else if (p->m_iResult == 19)
            AddMessage(_FormatLine(1322, "Not enough space, [%s] finish failed!", sTitle.c_str()),
                       kLineRefusal);
        else if (p->m_iResult == 20)
            AddMessage(_FormatLine(629, "Please update game data"), kLineRefusal);
        else
        {
            GUtString sFailed;
            GetGameString(1156, "Failed", sFailed);
            AddMessage(_FormatLine(1154, "FinishQuest[%s]%s", sTitle.c_str(), sFailed.c_str()),
                       kLineRefusal);
        }
    }
    _NotifyMessage(pMsg);
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

bool TCtQuestSystem::AcceptQuest(int iQuestID)
{
    // The local check with CanTake spares a request for a quest that the bookkeeping already rules
    // out. It also covers the time before common data is loaded, when FindQuest gives null.
    CCtQuestDefinition* pQuest = FindQuest(iQuestID);
    if (!pQuest || !m_pBookkeeper || !pQuest->CanTake(*m_pBookkeeper))
        return false;
    // Without the quest dialog screen the request is refused before anything is marked as pending,
    // so there is nothing to take back.
    if (!_HasScreen(kQuestDialogListScreen))
        return false;
    m_setPendingAccept.insert(iQuestID);
    CQsMsgAcceptQuestRequest request;
    request.SetQuestID(iQuestID);
    request.SetProviderData(pQuest->m_iProviderData);
    if (_Send(&request))
        return true;
    // A request that never left waits for no answer.
    m_setPendingAccept.erase(iQuestID);
    return false;
}

bool TCtQuestSystem::FinishQuest(int iQuestID, int iRewardChoice)
{
    CCtQuestDefinition* pQuest = FindQuest(iQuestID);
    SQuestRecord record;
    // Only a recorded quest whose Check is 2 can be finished; offered, running and failed quests
    // return false without a chat line.
    if (!pQuest || !m_pBookkeeper || !m_pBookkeeper->GetQuestRecord(iQuestID, record) || record.Check != 2)
        return false;
    CQsMsgFinishQuestRequest request;
    request.SetQuestID(iQuestID);
    request.SetTakerData(pQuest->m_iTakerData);
    if (pQuest->HasSelectableRewards())
    {
        // A choice of no listed reward, or one the 4-bit field cannot carry, is refused like a missing one.
        if (iRewardChoice < 0 || iRewardChoice >= pQuest->GetSelectableRewardCount() ||
            iRewardChoice > CQsMsgFinishQuestRequest::kMaxRewardIndex)
        {
            AddMessage(_FormatLine(1178, "[%s]:Please Select a reward", _QuestTitle(pQuest).c_str()),
                       kLineRefusal);
            return false;
        }
        request.SetRewardChoice(iRewardChoice);
    }
    return _Send(&request) != FALSE;
}

bool TCtQuestSystem::AbandonQuest(int iQuestID, int iAbandonValue)
{
    SQuestRecord record;
    // Asks for the record and not for the definition, so a recorded quest can be abandoned even
    // when FindQuest does not know it.
    if (!m_pBookkeeper || !m_pBookkeeper->GetQuestRecord(iQuestID, record))
        return false;
    if (!_HasScreen(kQuestDialogListScreen))
        return false;
    m_setPendingAbandon.insert(iQuestID);
    CQsMsgAbandonQuestRequest request;
    request.SetQuestID(iQuestID);
    request.SetAbandonValue(iAbandonValue);
    if (_Send(&request))
        return true;
    m_setPendingAbandon.erase(iQuestID);
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Clock.

void TCtQuestSystem::OnFrameUpdate(int iSteps)
{
    m_fElapsed = m_pStopwatch->GetElapsedTime();
    // Shorter spans are left to grow in the stopwatch, so the clock and the timed screens are
    // updated about once a second and not on every frame.
    if (m_fElapsed >= 1.0f)
    {
        m_pStopwatch->Reset(FALSE);
        // Carries the part below a second over to the next step, so the clock does not fall
        // behind. After 1.4 seconds the clock gains 1 and 0.4 stays; if the next step measures
        // 1.7, the sum is 2.1, the clock gains 2 and 0.1 stays.
        m_fSecondFraction += m_fElapsed;
        const int n = (int)m_fSecondFraction;
        m_fSecondFraction -= (float)n;
        m_tClientClock += n;
        m_ClientTime = QuestLocalTime(m_tClientClock);
        _RefreshTimedScreens();
    }
    // Runs on every update, outside the one-second step and whether or not the NPC marks are
    // shown.
    _ScanRegionQuests();
    if (m_bShowNpcMarks)
    {
        // Only the steps just added are taken off, so once 15 were counted the marks follow every update.
        m_iMarkCounter += iSteps;
        if (m_iMarkCounter >= 15)
        {
            _ComputeNpcMarks();
            _ApplyNpcMarks();
            m_iMarkCounter -= iSteps;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Queries and services.

const std::map<int, CCtQuestDefinition*>* TCtQuestSystem::_GetQuestMap()
{
    return g_pCommonData ? &g_pCommonData->GetDramaMap() : nullptr;
}

// Looks the quest up anew on each call, so it picks up common data that was loaded later. Callers
// have to expect null both for an unknown ID and before that data exists.
CCtQuestDefinition* TCtQuestSystem::FindQuest(int iQuestID)
{
    const std::map<int, CCtQuestDefinition*>* pMap = _GetQuestMap();
    if (!pMap)
        return nullptr;
    auto it = pMap->find(iQuestID);
    return it == pMap->end() ? nullptr : it->second;
}

TCtGameUiSystem* TCtQuestSystem::GetUISystem() const
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetUISystem() : nullptr;
}

BOOL TCtQuestSystem::_HasScreen(int iScreenID)
{
    TCtGameUiSystem* pUI = GetUISystem();
    return pUI && pUI->Get(iScreenID) ? TRUE : FALSE;
}

BOOL TCtQuestSystem::_Send(GUtMsg* pMsg)
{
    // The cast gives null when there is no application or it is not a TCtClient. The FALSE that
    // follows makes AcceptQuest and AbandonQuest take their pending marks back.
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

bool TCtQuestSystem::CanTakeQuest(int iQuestID)
{
    CCtQuestDefinition* pQuest = FindQuest(iQuestID);
    return pQuest && m_pBookkeeper && pQuest->CanTake(*m_pBookkeeper);
}

bool TCtQuestSystem::FillQuestScreen(int iQuestID, int iScreenID)
{
    CCtQuestDefinition* pQuest = FindQuest(iQuestID);
    if (!pQuest)
        return false;
    SQuestRecord record;
    const bool bHas = m_pBookkeeper && m_pBookkeeper->GetQuestRecord(iQuestID, record);
    // A quest without a record is shown with state 0, the offered one; otherwise the record's
    // Check is the state.
    return pQuest->FillScreen(this, iScreenID, bHas ? record.Check : 0, 0);
}

bool TCtQuestSystem::RefreshQuestCountDowns(int iQuestID, int iScreenID)
{
    CCtQuestDefinition* pQuest = FindQuest(iQuestID);
    return pQuest && pQuest->RefreshCountDowns(this, iScreenID);
}

void TCtQuestSystem::SetQuestEventPeriod(int iQuestID, const SQuestTime& start, const SQuestTime& end,
                                         bool bPeriodFlag)
{
    if (CCtQuestDefinition* pQuest = FindQuest(iQuestID))
        pQuest->SetEventPeriod(start, end, bPeriodFlag);
}

void TCtQuestSystem::PrintTakeableQuests()
{
    AddMessage(SystemText("--可接任務清單--"), kLineRefusal);
    const std::map<int, CCtQuestDefinition*>* pMap = _GetQuestMap();
    if (!pMap)
        return;
    // The heading is already written at this point, so an empty list shows as the heading alone.
    for (const auto& kv : *pMap)
        if (CanTakeQuest(kv.first))
            AddMessage(_QuestTitle(kv.second), kLineRefusal);
}

void TCtQuestSystem::GetSentenceText(int iSentenceID, GUtString& sOut)
{
    // Emptied first, so a miss cannot leave the caller with the text of an earlier lookup. The
    // pattern and name lookups below keep the same rule.
    sOut = GUtString("");
    if (!g_pCommonData)
        return;
    auto it = g_pCommonData->m_QuestSentences.find(iSentenceID);
    if (it != g_pCommonData->m_QuestSentences.end())
        sOut = it->second;
}

void TCtQuestSystem::GetPatternText(int iPatternID, GUtString& sOut)
{
    sOut = GUtString("");
    if (!g_pCommonData)
        return;
    auto it = g_pCommonData->m_QuestPatterns.find(iPatternID);
    if (it != g_pCommonData->m_QuestPatterns.end())
        sOut = it->second;
}

void TCtQuestSystem::GetGameString(int iID, const char* pDefault, GUtString& sOut)
{
    sOut = GameString(iID, pDefault);
}

void TCtQuestSystem::GetNpcName(int iNpcNumber, GUtString& sOut)
{
    sOut = GUtString("");
    if (!g_pCommonData)
        return;
    if (const TRgGlobalNPCTableEntry* pRow = g_pCommonData->m_GlobalNPCTable.Find(iNpcNumber))
        sOut = pRow->m_sName;
}

void TCtQuestSystem::GetMonsterName(int iMonsterID, GUtString& sOut)
{
    sOut = GUtString("");
    if (!g_pCommonData)
        return;
    if (const TRgGlobalMonsterTableEntry* pRow = g_pCommonData->m_GlobalMonsterTable.Find(iMonsterID))
        sOut = pRow->m_sName;
}

void TCtQuestSystem::GetItemName(int iItemNo, GUtString& sOut)
{
    sOut = GUtString("");
    if (!g_pCommonData)
        return;
    if (const TIsItemTableEntry* pRow = g_pCommonData->GetItemTable().Find(iItemNo))
        sOut = pRow->m_sName;
}

void TCtQuestSystem::GetPlaceText(int iRegion, float fX, float fY, GUtString& sOut)
{
    TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    // An offset of exactly 0, 0 counts as no position and gives question marks, as does a region
    // without a row. Only one coordinate being 0 is accepted.
    if ((fX == 0.0f && fY == 0.0f) || !pRow)
    {
        sOut = GUtString("???");
        return;
    }
    // The quadrant of a map offset; a point on an axis is quadrant 0.
    int iQuadrant = 0;
    // The strict comparisons keep axis points out of every branch. For example -5, 8 is quadrant
    // 1, -5, -8 is 2 and 5, -8 is 3, while 5, 8 and also 0, -8 stay at 0.
    if (fX < 0.0f && fY > 0.0f)
        iQuadrant = 1;
    else if (fX < 0.0f && fY < 0.0f)
        iQuadrant = 2;
    else if (fX > 0.0f && fY < 0.0f)
        iQuadrant = 3;
    pRow->GetSceneName(sOut, iQuadrant);
}

void TCtQuestSystem::AddMessage(const GUtString& sText, int iKind)
{
    // Without a game stage the line is dropped and not kept for later, so the outcome of a request
    // can go unseen.
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

TPrPlayer* TCtQuestSystem::GetOwnPlayer()
{
    // Null while there is no stage or no player system, so callers have to test the result before
    // use.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

const TIsItemList* TCtQuestSystem::GetOwnInventory()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    return pItems ? &pItems->GetInventory() : nullptr;
}

GUtString TCtQuestSystem::_QuestTitle(const CCtQuestDefinition* pQuest)
{
    GUtString sTitle;
    if (pQuest)
        GetSentenceText(pQuest->m_iTitle, sTitle);
    return sTitle;
}

// ---------------------------------------------------------------------------------------------------------
// Console.

int TCtQuestSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                   GUtString&)
{
    // The comparison is made in upper case, so the words can be typed in any case.
    const GUtString sWord = sCommand.ToUpper();
    // The words in this block read pArgs[0] and so need an argument. Typed without one they match
    // nothing below and end at the final return 0.
    if (iArgc >= 1)
    {
        if (sWord == "ACPQS")
        {
            // The 1 is returned whether or not the request was sent; the result of AcceptQuest is
            // dropped. The same holds for ABNQS and CMPQS.
            AcceptQuest(ParseDecimal(pArgs[0].c_str()));
            return 1;
        }
        if (sWord == "ABNQS")
        {
            AbandonQuest(ParseDecimal(pArgs[0].c_str()), 0);
            return 1;
        }
        if (sWord == "CMPQS")
        {
            // The second argument is the reward choice, counted from 0. Left out, it becomes 0 and
            // picks the first selectable reward if the quest has any.
            FinishQuest(ParseDecimal(pArgs[0].c_str()), iArgc >= 2 ? pArgs[1].ToInteger() : 0);
            return 1;
        }
        if (sWord == "QSSIGN")
        {
            m_bShowNpcMarks = pArgs[0].ToInteger() > 0 ? TRUE : FALSE;
            return 0;
        }
        if (sWord == "QSDEBUG")
        {
            if (m_pDebuger)
                m_pDebuger->Enable(pArgs[0].ToInteger() > 0);
            return 0;
        }
    }
    if (sWord == "CBTQ")
    {
        PrintTakeableQuests();
        return 0;
    }
    if (sWord == "QSTIMER")
    {
        const GUtString sFormat = SystemText("Timer:%d/%d/%d %d:%d:%d, 星期%d, 第%d天");
        // The year is held as an offset from 1900 and the month from 0, so year 100 with month 0
        // prints as 2000/1. The eight values must keep the order and number of the %d fields in
        // the format.
        AddMessage(GUtCheckedFormat(sFormat.c_str(), sFormat.c_str(), kMaxLine, m_ClientTime.iYear + 1900,
                                    m_ClientTime.iMonth + 1, m_ClientTime.iDay, m_ClientTime.iHour,
                                    m_ClientTime.iMinute, m_ClientTime.iSecond, m_ClientTime.iWeekDay,
                                    m_ClientTime.iYearDay),
                   kLineRefusal);
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Folders and quest ids.

const char* TCtQuestSystem::QuestDramaFolder()
{
    return GetQuestDramaFolder();
}

const char* TCtQuestSystem::EventDramaFolder()
{
    return GetEventDramaFolder();
}

GUtString TCtQuestSystem::QuestTableFolder()
{
    return GetQuestTableFolder();
}

int TCtQuestSystem::ParseDecimal(const char* pText)
{
    // Quest numbers typed on the console are read here, while the switches and the reward choice
    // use ToInteger.
    return QuestIDFromText(pText);
}

} // namespace Quest
