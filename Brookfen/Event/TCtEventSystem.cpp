/*
 * Receives event lists, marquee texts and quest event periods, and passes them to the UI and the
 * quest system. After OnInitialize asks for the list, each update message adds an entry to
 * m_PendingList; the finished message moves that batch into m_CurrentList, sorts it and notifies
 * the event window. A marquee comes either as a message, handled at once, or through the
 * synchronised TCtMarqueeObj, which raises a flag for OnFrameUpdate. An event-started message is
 * resolved into start and end times for each listed quest. The stage and what hangs off it are
 * looked up at each use, because they may be absent.
 */
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Quest/CQuestTextTable.h"
#include "Brookfen/Quest/CQuestTime.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Event/TCtUiEvent.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtTimer.h"

#include <cassert>
#include <vector>

namespace
{
// Shared by the update and started messages, so both carry their id sets in the same layout, with
// each id in 32 bits.
template <class A> void IDSetFields(A& a, std::set<int>& ids)
{
    TCtList(a, ids, 8, 32, 255, "event id", [](auto& a, auto& id) { a.Int(id, 32); });
}
} // namespace

template <class A>
void CEventMsgAcceptEventRequest::Fields(A& a)
{
    // The content id has only 8 bits here, which is why AcceptEvent refuses anything above 255
    // before sending.
    a.Int(m_iContentID, 8);
    a.Int(m_iReserved, 16);
}
TCT_MSG_FIELDS_SERIALIZE(CEventMsgAcceptEventRequest, TRUE)

template <class A>
void CEventMsgShowMarquee::Fields(A& a)
{
    a.Int(m_iPlayCount, 32);
    a.Int(m_iInterval, 32);
    a.Str(m_sText);
}
TCT_MSG_FIELDS_SERIALIZE(CEventMsgShowMarquee, TRUE)

template <class A>
void CEventMsgUpdateEvent::Fields(A& a)
{
    // The order and bit widths of these calls are the message layout; changing either side alone
    // would misread every field after the change.
    a.Int(m_iID, 16);
    a.Int(m_iType, 16);
    a.Int(m_iContent, 16);
    a.Int(m_iPeriodType, 16);
    TEventTimeFields(a, m_Start);
    TEventTimeFields(a, m_End);
    a.Int(m_iPeriodFlag, 16);
    IDSetFields(a, m_IDs);
}
TCT_MSG_FIELDS_SERIALIZE(CEventMsgUpdateEvent, TRUE)

template <class A>
void CEventMsgEventStarted::Fields(A& a)
{
    IDSetFields(a, m_QuestIDs);
    a.Int(m_iPeriodType, 16);
    a.Int(m_iPeriodFlag, 16);
    TEventTimeFields(a, m_Start);
    TEventTimeFields(a, m_End);
}
TCT_MSG_FIELDS_SERIALIZE(CEventMsgEventStarted, TRUE)

// ---------------------------------------------------------------------------------------------------------

TCtMarqueeObj::TCtMarqueeObj() : m_pEventSystem(nullptr), m_sText("", kMaxTextLength)
{
    // The indexes 0, 1 and 2 identify the text, play count and interval within the synchronised
    // object, so they have to agree with the sender's.
    m_sText.SetIndex(0);
    m_iPlayCount.SetRange(0, 255, FALSE);
    m_iPlayCount.SetIndex(1);
    m_iInterval.SetRange(0, 65535, FALSE);
    m_iInterval.SetIndex(2);
    AddElement(&m_sText);
    AddElement(&m_iPlayCount);
    AddElement(&m_iInterval);
}

TCtMarqueeObj::~TCtMarqueeObj() = default;

// Only tells the event system that data is there; showing it waits for OnFrameUpdate. Until
// SetEventSystem has been called the notice is dropped.
void TCtMarqueeObj::OnFirstTimeReceiveCompleteData()
{
    if (m_pEventSystem)
        m_pEventSystem->OnMarqueeReceived();
}

// ---------------------------------------------------------------------------------------------------------

TCtEventSystem::TCtEventSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), GUtEventHandler(TRUE), m_iUpdateSteps(0),
      m_bMarqueePending(0)
{
    // Each message type registered here also has an entry in the message map below; a new incoming
    // message needs both.
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgAcceptEventResponse>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgAbandonEventResponse>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgFinishEventResponse>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgShowMarquee>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgUpdateEvent>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgUpdateEventFinished>);
    RegisterMsg(new GUtSerialFactEntryT<CEventMsgEventStarted>);
    // The back pointer is set before the object gets its sync ID, so no data can complete while
    // the marquee has no event system to tell.
    m_Marquee.SetEventSystem(this);
    // The stage builds its sync updater first; without one (a system built alone) the marquee stays
    // unregistered instead of ending the program.
    if (GScSyncObjUpdater::SyncUpdater())
        m_Marquee.SetID(TCtMarqueeObj::kSyncID);
}

// Both lists own their TEventData, and a batch whose finished message never came is still in
// m_PendingList.
TCtEventSystem::~TCtEventSystem()
{
    _Clear(m_CurrentList);
    _Clear(m_PendingList);
}

void TCtEventSystem::_Clear(TEventList& list)
{
    for (auto& kv : list)
        delete kv.second;
    list.clear();
}

// The answer is not awaited: m_CurrentList stays as it is until the finished message arrives.
void TCtEventSystem::OnInitialize()
{
    Enable();
    CEventMsgEventListRequest msg;
    msg.m_iValue = 0;
    _Send(&msg);
}

bool TCtEventSystem::AcceptEvent(int iContentID)
{
    // A content id travels in 8 bits: a wider one would sign up for another event.
    if (iContentID < 0 || iContentID > 255)
    {
        debug_out.DisplayMsg(0, "", "TCtEventSystem::AcceptEvent: content id %d out of range", iContentID);
        return false;
    }
    // A true result means only that the request was handed to the client's connection, not that
    // the event was accepted; the response handler does nothing with the answer.
    CEventMsgAcceptEventRequest msg;
    msg.m_iContentID = iContentID;
    msg.m_iReserved = 0;
    return _Send(&msg) != FALSE;
}

// Puts long-term events first, then the others, each group by start hour. Long-term events at 20
// and 10 and a daily one at 8 become keys 0 (long-term, 10), 1 (long-term, 20) and 2 (daily, 8).
// Events with the same hour keep their earlier order, as a multimap inserts equal keys at the end
// of their range. After this the key is a display position, no longer the event id.
void TCtEventSystem::SortEventList()
{
    std::multimap<int, TEventData*> longTerm, others;
    for (auto& kv : m_CurrentList)
    {
        TEventData* p = kv.second;
        (p->iPeriodType == TEventData::PERIOD_LONG_TERM ? longTerm : others).emplace(p->Start.iHour, p);
    }
    // Clears without deleting, unlike _Clear: the two local maps hold the same pointers, which go
    // back into the list below.
    m_CurrentList.clear();
    int iKey = 0;
    for (auto& kv : longTerm)
        m_CurrentList.emplace(iKey++, kv.second);
    for (auto& kv : others)
        m_CurrentList.emplace(iKey++, kv.second);
}

// An empty text also cancels a marquee that was received but not yet shown.
void TCtEventSystem::OnMarqueeReceived()
{
    m_bMarqueePending = m_Marquee.GetText().IsEmpty() ? 0 : 1;
}

void TCtEventSystem::OnFrameUpdate(int iSteps)
{
    // Steps add up across calls, and nothing happens until the total is above zero.
    m_iUpdateSteps += iSteps;
    if (m_iUpdateSteps <= 0)
        return;
    if (m_bMarqueePending)
    {
        if (auto* pTicker = dynamic_cast<TCtUiRunHorse*>(_GetScreen(TCTGAMEUISYSTEM_RUN_HORSE)))
        {
            // A play count of 0 acts as a stop signal: it clears the ticker's tasks instead of
            // adding one. It needs a non-empty text to get this far, since OnMarqueeReceived does
            // not raise the flag for an empty one.
            if (m_Marquee.GetPlayCount() > 0)
                pTicker->AddTask(GUtString(m_Marquee.GetText()), m_Marquee.GetPlayCount(),
                                 m_Marquee.GetInterval());
            else
                pTicker->ClearAllTask();
        }
        m_bMarqueePending = 0;
    }
    m_iUpdateSteps = 0;
}

GUT_BEGIN_MSG_MAP(TCtEventSystem)
GUT_MSG_MAP_ENTRY(CEventMsgAcceptEventResponse, &TCtEventSystem::_OnReceiveAcceptEventResponseMsg)
GUT_MSG_MAP_ENTRY(CEventMsgAbandonEventResponse, &TCtEventSystem::_OnReceiveAbandonEventResponseMsg)
GUT_MSG_MAP_ENTRY(CEventMsgFinishEventResponse, &TCtEventSystem::_OnReceiveFinishEventResponseMsg)
GUT_MSG_MAP_ENTRY(CEventMsgShowMarquee, &TCtEventSystem::_OnReceiveShowMarqueeMsg)
GUT_MSG_MAP_ENTRY(CEventMsgUpdateEvent, &TCtEventSystem::_OnReceiveUpdateEventMsg)
GUT_MSG_MAP_ENTRY(CEventMsgUpdateEventFinished, &TCtEventSystem::_OnReceiveUpdateEventFinishedMsg)
GUT_MSG_MAP_ENTRY(CEventMsgEventStarted, &TCtEventSystem::_OnReceiveEventStartedMsg)
GUT_END_MSG_MAP()

// The three results are read and shown nowhere.
void TCtEventSystem::_OnReceiveAcceptEventResponseMsg(GUtMsg*, GUtMsgSource) {}
void TCtEventSystem::_OnReceiveAbandonEventResponseMsg(GUtMsg*, GUtMsgSource) {}
void TCtEventSystem::_OnReceiveFinishEventResponseMsg(GUtMsg*, GUtMsgSource) {}

// Shows the text on the ticker if that screen exists and adds it as a message line either way. The
// cast relies on the message map pairing this handler with its own message type.
void TCtEventSystem::_OnReceiveShowMarqueeMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CEventMsgShowMarquee*>(pMsg);
    if (auto* pTicker = dynamic_cast<TCtUiRunHorse*>(_GetScreen(TCTGAMEUISYSTEM_RUN_HORSE)))
        pTicker->AddTask(p->m_sText, p->m_iPlayCount, p->m_iInterval);
    _AddMessage(p->m_sText, kMarqueeLineKind);
}

// Collects into m_PendingList, so the window's current list stays whole while a new batch is still
// arriving.
void TCtEventSystem::_OnReceiveUpdateEventMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CEventMsgUpdateEvent*>(pMsg);
    auto* pData = new TEventData;
    pData->iID = p->m_iID;
    pData->iType = p->m_iType;
    pData->iContent = p->m_iContent;
    pData->iPeriodType = p->m_iPeriodType;
    pData->Start = p->m_Start;
    pData->End = p->m_End;
    pData->bPeriodFlag = p->m_iPeriodFlag != 0 ? 1 : 0;
    m_PendingList.emplace(pData->iID, pData);
}

void TCtEventSystem::_OnReceiveUpdateEventFinishedMsg(GUtMsg*, GUtMsgSource)
{
    // The old entries are deleted first; the pending pointers then change owner, so m_PendingList
    // is emptied with a plain clear. Using _Clear there would delete the events just moved.
    _Clear(m_CurrentList);
    for (auto& kv : m_PendingList)
        m_CurrentList.emplace(kv.first, kv.second);
    m_PendingList.clear();
    SortEventList();
    // The window is notified only after sorting, so it does not pick up the unsorted order.
    if (auto* pWindow = dynamic_cast<TCtUiEvent*>(_GetScreen(TCTGAMEUISYSTEM_EVENT)))
        pWindow->SetEventListChanged(true);
}

void TCtEventSystem::_OnReceiveEventStartedMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CEventMsgEventStarted*>(pMsg);
    const std::tm now = _Now();
    // std::tm counts years from 1900 and months from 0, so both are shifted to calendar values.
    const int iYear = now.tm_year + 1900, iMonth = now.tm_mon + 1, iDay = now.tm_mday, iHour = now.tm_hour;
    const TEventTime& s = p->m_Start;
    const TEventTime& e = p->m_End;
    int64_t llStart = 0, llEnd = 0;
    // The period type decides which parts come from the message and which from the current local
    // time. PERIOD_MONTH with days 5 to 10, received in March 2024, gives 5 to 10 March 2024.
    switch (p->m_iPeriodType)
    {
    // These two take the complete dates from the message and ignore the current time.
    case TEventData::PERIOD_LONG_TERM:
    case TEventData::PERIOD_WEEK:
        llStart = GUtMakeTime(s.iYear, s.iMonth, s.iDay, s.iHour, s.iMinute, s.iSecond);
        llEnd = GUtMakeTime(e.iYear, e.iMonth, e.iDay, e.iHour, e.iMinute, e.iSecond);
        break;
    case TEventData::PERIOD_DAY:
        llStart = GUtMakeTime(iYear, iMonth, iDay, s.iHour, s.iMinute, s.iSecond);
        llEnd = GUtMakeTime(iYear, iMonth, iDay, e.iHour, e.iMinute, e.iSecond);
        break;
    case TEventData::PERIOD_MONTH:
        llStart = GUtMakeTime(iYear, iMonth, s.iDay, s.iHour, s.iMinute, s.iSecond);
        llEnd = GUtMakeTime(iYear, iMonth, e.iDay, e.iHour, e.iMinute, e.iSecond);
        break;
    case TEventData::PERIOD_YEAR:
        llStart = GUtMakeTime(iYear, s.iMonth, s.iDay, s.iHour, s.iMinute, s.iSecond);
        llEnd = GUtMakeTime(iYear, e.iMonth, e.iDay, e.iHour, e.iMinute, e.iSecond);
        break;
    case TEventData::PERIOD_HOUR:
        // Received at 14:20 with minutes 10 and 30, this gives 14:10 to 14:30 today.
        llStart = GUtMakeTime(iYear, iMonth, iDay, iHour, s.iMinute, s.iSecond);
        llEnd = GUtMakeTime(iYear, iMonth, iDay, iHour, e.iMinute, e.iSecond);
        break;
    default:
        debug_out.DisplayMsg(0, "", "Wrong event period type %d received", p->m_iPeriodType);
        return;
    }
    const bool bPeriodFlag = p->m_iPeriodFlag != 0;
    // A default-built time stands for "no time": a negative result from GUtMakeTime maps to it,
    // and the check below then rejects the whole message before any quest is changed.
    const Quest::SQuestTime kNone;
    const Quest::SQuestTime start = llStart < 0 ? kNone : Quest::QuestLocalTime(llStart);
    const Quest::SQuestTime end = llEnd < 0 ? kNone : Quest::QuestLocalTime(llEnd);
    if (start == kNone || end == kNone)
    {
        debug_out.DisplayMsg(0, "_OnReceiveEventStartedMsg:", "Wrong time format");
        return;
    }
    Quest::TCtQuestSystem* pQuestSystem = _GetQuestSystem();
    // Debug builds stop here when the quest system is missing; with NDEBUG the assert vanishes and
    // the test below returns quietly.
    assert(pQuestSystem != 0 && "pQuestSystem != 0");
    if (!pQuestSystem)
        return;
    for (int iQuestID : p->m_QuestIDs)
        _SetQuestEventPeriod(pQuestSystem, iQuestID, start, end, bPeriodFlag);
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the clock and the stage.

std::tm TCtEventSystem::_Now()
{
    // Returns a copy, so later clock calls cannot change the caller's values.
    return *GUtGetLocalTime();
}

// Gives FALSE when the application is not a TCtClient, so nothing is sent.
BOOL TCtEventSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

// Null when there is no stage or no UI system. Callers put the result through dynamic_cast, which
// passes null on, so one test covers a missing screen and one of another type.
TCtUiBase* TCtEventSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtEventSystem::_AddMessage(const GUtString& sText, int iKind)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iKind);
}

Quest::TCtQuestSystem* TCtEventSystem::_GetQuestSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetQuestSystem() : nullptr;
}

// pQuests must not be null; the event-started handler checks it once before its loop.
void TCtEventSystem::_SetQuestEventPeriod(Quest::TCtQuestSystem* pQuests, int iQuestID,
                                          const Quest::SQuestTime& start, const Quest::SQuestTime& end,
                                          bool bPeriodFlag)
{
    pQuests->SetQuestEventPeriod(iQuestID, start, end, bPeriodFlag);
}

// ---------------------------------------------------------------------------------------------------------

GUtString GetEventGameString(int iID, const GUtString& sDefault)
{
    // Without common data, a table or a matching row, the default goes through SystemText; a row's
    // text is returned as it stands.
    TGsStringTable* pTable = g_pCommonData ? g_pCommonData->m_pEventStringTable : nullptr;
    auto* pRow = pTable ? static_cast<TGsStringTableEntry*>(pTable->FindEntry(iID)) : nullptr;
    return pRow ? pRow->m_sText : SystemText(sDefault.c_str());
}

int FindStringNoCase(const GUtString& sText, const GUtString& sPattern, int iStart)
{
    // An empty text or pattern counts as not found, so the search never runs on one.
    if (sText.IsEmpty() || sPattern.IsEmpty())
        return -1;
    return sText.FindSubString(sPattern, FALSE, iStart, TRUE);
}

GUtString GetEventScriptPath()
{
    return GUtString(GetEventScriptFolder());
}

GUtString GetEventScriptsPath()
{
    return GUtString(GetEventScriptsFolder());
}
