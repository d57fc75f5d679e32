#pragma once
// The server's game events: the event list for the calendar window, the sign-up request, the period
// windows handed to the quest system when an event starts, and the marquee texts of the ticker.
// Enabled by its first OnInitialize.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

#include <ctime>
#include <initializer_list>
#include <map>
#include <set>

class TCtEventSystem;
class TCtUiBase;
namespace Quest
{
class TCtQuestSystem;
struct SQuestTime;
} // namespace Quest

// Which fields count depends on the period type.
struct TEventTime
{
    int iYear = 0;    // four digits
    int iMonth = 0;   // 1-12
    int iWeekDay = 0; // 0-6, Sunday 0
    int iDay = 0;
    int iHour = 0;
    int iMinute = 0;
    int iSecond = 0;
};

struct TEventData
{
    enum
    {
        PERIOD_LONG_TERM = 0,
        PERIOD_DAY = 1,
        PERIOD_WEEK = 2,
        PERIOD_MONTH = 3,
        PERIOD_YEAR = 4,
        PERIOD_HOUR = 5,
    };
    int iID = 0;
    int iType = 0;
    int iContent = 0;
    int iPeriodType = 0;
    int bPeriodFlag = 0;
    TEventTime Start;
    TEventTime End;
};

typedef std::multimap<int, TEventData*> TEventList;

// Plain framing throughout. Each time field travels in 16 bits: year, month, weekday, day, hour, minute,
// second.
template <class A> void TEventTimeFields(A& a, TEventTime& t)
{
    for (int* p : {&t.iYear, &t.iMonth, &t.iWeekDay, &t.iDay, &t.iHour, &t.iMinute, &t.iSecond})
        a.Int(*p, 16);
}

class CEventMsgAcceptEventRequest : public GUtMsgT<CEventMsgAcceptEventRequest, 14355, 128>
{
  public:
    const char* GetName() const override { return "<CEventMsgAcceptEventRequest>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iContentID = 0; // 8 bits
    int m_iReserved = 0;  // 16 bits, always 0
};

// The three responses carry a result (8 bits) and a value (16 bits) the client does not use. These and the
// value message read in place, not into a fresh copy (a cut body keeps what was read), so they are not
// fields messages.
template <class T, int ID> class CEventMsgResponseT : public GUtMsgT<T, ID, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(*this, pStream, TRUE); }
    BOOL SerializeFrom(GUtStream* pStream) override { return TCtReadFields(*this, pStream, TRUE); }
    template <class A> void Fields(A& a)
    {
        a.Int(m_iResult, 8);
        a.Int(m_iValue, 16);
    }
    int m_iResult = 0;
    int m_iValue = 0;
};

// A single 32-bit value.
template <class T, int ID> class CEventMsgValueT : public GUtMsgT<T, ID, 128>
{
  public:
    void SerializeTo(GUtStream* pStream) override { TCtWriteFields(*this, pStream, TRUE); }
    BOOL SerializeFrom(GUtStream* pStream) override { return TCtReadFields(*this, pStream, TRUE); }
    template <class A> void Fields(A& a) { a.Int(m_iValue, 32); }
    int m_iValue = 0;
};

class CEventMsgAcceptEventResponse : public CEventMsgResponseT<CEventMsgAcceptEventResponse, 14356>
{
  public:
    const char* GetName() const override { return "<CEventMsgAcceptEventResponse>"; }
};

class CEventMsgAbandonEventResponse : public CEventMsgResponseT<CEventMsgAbandonEventResponse, 14358>
{
  public:
    const char* GetName() const override { return "<CEventMsgAbandonEventResponse>"; }
};

class CEventMsgFinishEventResponse : public CEventMsgResponseT<CEventMsgFinishEventResponse, 14360>
{
  public:
    const char* GetName() const override { return "<CEventMsgFinishEventResponse>"; }
};

class CEventMsgShowMarquee : public GUtMsgT<CEventMsgShowMarquee, 14361, 256>
{
  public:
    const char* GetName() const override { return "<CEventMsgShowMarquee>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iPlayCount = 0;
    int m_iInterval = 0;
    GUtString m_sText;
};

class CEventMsgUpdateEvent : public GUtMsgT<CEventMsgUpdateEvent, 14374, 1280>
{
  public:
    const char* GetName() const override { return "<CEventMsgUpdateEvent>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iID = 0;
    int m_iType = 0;
    int m_iContent = 0;
    int m_iPeriodType = 0;
    TEventTime m_Start;
    TEventTime m_End;
    int m_iPeriodFlag = 0;
    std::set<int> m_IDs; // not used by the client
};

class CEventMsgEventListRequest : public CEventMsgValueT<CEventMsgEventListRequest, 14376>
{
  public:
    const char* GetName() const override { return "<CEventMsgEventListRequest>"; }
};

class CEventMsgUpdateEventFinished : public CEventMsgValueT<CEventMsgUpdateEventFinished, 14377>
{
  public:
    const char* GetName() const override { return "<CEventMsgUpdateEventFinished>"; }
};

class CEventMsgEventStarted : public GUtMsgT<CEventMsgEventStarted, 14379, 1280>
{
  public:
    const char* GetName() const override { return "<CEventMsgEventStarted>"; }
    TCT_MSG_FIELDS_DECLARED;
    std::set<int> m_QuestIDs;
    int m_iPeriodType = 0;
    int m_iPeriodFlag = 0;
    TEventTime m_Start;
    TEventTime m_End;
};

// The server's marquee: only its first complete state reaches the ticker.
class TCtMarqueeObj : public TScSyncObj
{
  public:
    enum
    {
        kSyncID = 0x80010E1,
        kMaxTextLength = 96,
    };
    TCtMarqueeObj();
    ~TCtMarqueeObj() override;

    void SetEventSystem(TCtEventSystem* p) { m_pEventSystem = p; }
    void OnFirstTimeReceiveCompleteData() override;
    // The complete data is read once; later changes show nowhere.
    void OnChanged(int, GScElement*) override {}

    const GUtString& GetText() const { return m_sText.GetValue(); }
    int GetPlayCount() const { return m_iPlayCount.GetValue(); }
    int GetInterval() const { return m_iInterval.GetValue(); }
    GScString& Text() { return m_sText; }
    GScInteger& PlayCount() { return m_iPlayCount; }
    GScInteger& Interval() { return m_iInterval; }

  private:
    TCtEventSystem* m_pEventSystem;
    GScString m_sText;
    GScInteger m_iPlayCount;
    GScInteger m_iInterval;
};

class TCtEventSystem : public TNwSubSystem, public GUtEventHandler
{
    GUT_DECLARE_MSG_MAP(TCtEventSystem)

  public:
    enum
    {
        kFirstMsgID = 14354,
        kLastMsgID = 14482,
        kMarqueeLineKind = 6,
    };

    explicit TCtEventSystem(GDsApp* pApp);
    ~TCtEventSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override;
    // The region link's coming and going needs nothing of the event system.
    void OnStubConnected(GDsStub*) override {}
    void OnStubDisconnected(GDsStub*) override {}
    int OnParseCommand(int, const GUtString&, int, const GUtString*, GUtString&) override { return 0; }
    int HandleEvent(GUtEvent*) override { return 0; }

    // FALSE when the region link is not connected or the id does not fit in 8 bits.
    bool AcceptEvent(int iContentID);
    const TEventList& GetEventList() const { return m_CurrentList; }
    const TEventList& GetPendingEventList() const { return m_PendingList; }
    void SortEventList();
    void OnMarqueeReceived();

    TCtMarqueeObj& GetMarquee() { return m_Marquee; }
    int IsMarqueePending() const { return m_bMarqueePending; }

    void _OnReceiveAcceptEventResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveAbandonEventResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveFinishEventResponseMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveShowMarqueeMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveUpdateEventMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveUpdateEventFinishedMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveEventStartedMsg(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // Reaching the clock and the stage; tests replace these.
    virtual std::tm _Now();
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual Quest::TCtQuestSystem* _GetQuestSystem();
    virtual void _SetQuestEventPeriod(Quest::TCtQuestSystem* pQuests, int iQuestID,
                                      const Quest::SQuestTime& start, const Quest::SQuestTime& end,
                                      bool bPeriodFlag);

  private:
    static void _Clear(TEventList& list);

    TCtMarqueeObj m_Marquee;
    int m_iUpdateSteps;
    int m_bMarqueePending;
    TEventList m_CurrentList;
    TEventList m_PendingList;
};

// Row id of the event strings table, or the default text when the row is missing.
GUtString GetEventGameString(int iID, const GUtString& sDefault);
// Byte index of the pattern at or after iStart ignoring case, stepping over double-byte characters; -1.
int FindStringNoCase(const GUtString& sText, const GUtString& sPattern, int iStart);
GUtString GetEventScriptPath();
GUtString GetEventScriptsPath();
