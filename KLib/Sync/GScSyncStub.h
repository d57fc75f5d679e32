#pragma once
// Sync stubs: the synchronisation endpoint of one network stub on one side, with one connection record
// per connected object. The records are what the synchronisation messages are written from, and what a
// failed send rolls back.
#include "KLib/Sync/GScMsg.h"
#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTypes.h"

class GDsStub;
class GUtMemoryStream;

// One element's place in one connection: its serials at the last sendings and its sending cycle.
class _GScConnectedSyncElement : public GUtListData
{
  public:
    explicit _GScConnectedSyncElement(BYTE btUpdatePeriod)
        : m_wGuaranteedSerial(0xFFFF), m_wAnySerial(0xFFFF), m_btPeriodCounter(0),
          m_btUpdatePeriod(btUpdatePeriod)
    {
        // The list deletes every item itself; an item never takes the rest of the chain with it.
        m_bDeleteNext = FALSE;
    }
    // One step of the sending cycle: back to 0 when it reaches the update period.
    void Advance()
    {
        ++m_btPeriodCounter;
        if (m_btPeriodCounter >= m_btUpdatePeriod)
            m_btPeriodCounter = 0;
    }

    WORD m_wGuaranteedSerial;
    WORD m_wAnySerial;
    BYTE m_btPeriodCounter;
    BYTE m_btUpdatePeriod;
};

class GScConnectedSyncObj
{
  public:
    GScConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bInnerID);
    ~GScConnectedSyncObj();
    GScConnectedSyncObj(const GScConnectedSyncObj&) = delete;
    GScConnectedSyncObj& operator=(const GScConnectedSyncObj&) = delete;

    void Reset(GScSyncObj* pSyncObj, BOOL bInnerID);

    // Flags by message number (GSC_MSG_CONNECT .. GSC_MSG_DISCONNECT).
    void SetPending(int iMsgID);
    void ClearPending(int iMsgID);
    void SetSent(int iMsgID, BOOL bSent);
    BOOL IsPending(int iMsgID) const;
    BOOL IsSent(int iMsgID) const;
    void ClearSent(int iMsgID);

    // The active flag as the source's verdict; the old value is kept as the active-sent flag.
    void UpdateActive(BOOL bActive)
    {
        m_bActiveSent = m_bActive;
        m_bActive = bActive ? 1 : 0;
    }

    // Undo of a written update: every element is sent again at the next opportunity.
    void Rewind();

    void WriteSyncObjID(GUtMemoryStream* pStream) const;
    void WriteInnerSyncID(GUtMemoryStream* pStream) const;

    int GetElementRecordCount() { return m_ElementRecords.GetCount(); }
    _GScConnectedSyncElement* GetElementRecord(int iPosition)
    {
        return static_cast<_GScConnectedSyncElement*>(m_ElementRecords.GetAt(iPosition));
    }

    unsigned int m_iSyncObjID;
    int m_iInnerSyncObjID;
    GUtLList m_ElementRecords;
    WORD m_wKey;
    WORD m_wGuaranteedSerial;
    WORD m_wAnySerial;
    BYTE m_bAcceptSent;
    BYTE m_bFirstUpdateSent;
    BYTE m_bActive;
    BYTE m_bActiveSent;
    BYTE m_abPending[GSC_MSG_COUNT];
    BYTE m_abSent[GSC_MSG_COUNT];
    BYTE m_bRemove;
    BYTE m_bInnerID;

  private:
    static void _CheckMsgID(int iMsgID);
};

// Readers of the record ids; FALSE when the data ends early or (with bCheck) the inner id lies outside
// 1..NumMaxSyncObj.
BOOL GScSyncReadSyncObjID(GUtMemoryStream* pStream, unsigned int& riID);
BOOL GScSyncReadInnerSyncID(GUtMemoryStream* pStream, int& riInnerID, BOOL bCheck);

class GScSyncStub
{
  public:
    typedef GUtSafePtrMap<unsigned int, GScConnectedSyncObj> RecordMap;

    enum
    {
        // Sends skipped in a row before an update goes out anyway.
        kMaxSkipGuaranteed = 16,
        kMaxSkipNotGuaranteed = 3,
        // Packets waiting in the link that, with a full send buffer, make the connection congested.
        kCongestedQueueSize = 30,
    };

    GScSyncStub(const GScSyncStubID& id, BOOL bAcceptedSide);
    ~GScSyncStub();
    GScSyncStub(const GScSyncStub&) = delete;
    GScSyncStub& operator=(const GScSyncStub&) = delete;

    GScConnectedSyncObj* AddConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bInnerID);
    GScConnectedSyncObj* GetConnectedSyncObj(unsigned int iID) { return m_Records.Find(iID); }
    void RemoveConnectedSyncObj(unsigned int iID)
    {
        if (m_Records.Erase(iID))
            --m_iRecordCount;
    }
    int GetConnectedSyncObjCount() const { return m_iRecordCount; }
    RecordMap& Records() { return m_Records; }
    BOOL HasPendingMsg(int iMsgID);

    // The send turn.
    void Flush();
    void SendConnectMsg(GDsStub* pStub);
    void SendAcceptConnectMsg(GDsStub* pStub);
    void SendFirstTimeUpdateAllMsg(GDsStub* pStub);
    void SendUpdateChangedNGMsg(GDsStub* pStub);
    void SendUpdateChangedMsg(GDsStub* pStub);
    void SendDisconnectMsg(GDsStub* pStub);

    const GScSyncStubID& StubID() const { return m_StubID; }
    int GetUpdateSlot() const { return m_iUpdateSlot; }
    BOOL IsAcceptedSide() const { return m_bAcceptedSide; }
    int GetSkipCount() const { return m_btSkipCount; }
    BOOL SendFailed() const { return m_bSendFailed; }
    WORD GetKeyCounter() const { return m_wKeyCounter; }

  private:
    void _Send(GScMsgImpl& msg, GUtMsg& netMsg, GDsStub* pStub, BOOL bGuaranteed);

    GScMsgConnect m_ConnectMsg;
    GScMsgAcceptConnect m_AcceptMsg;
    GScMsgUpdateChanged m_UpdateMsg;
    GScMsgUpdateChanged m_UpdateNGMsg;
    GScMsgFirstTimeUpdateAll m_FirstTimeMsg;
    GScMsgDisconnect m_DisconnectMsg;
    RecordMap m_Records;
    int m_iRecordCount;
    GScSyncStubID m_StubID;
    int m_iUpdateSlot;
    WORD m_wKeyCounter;
    BYTE m_bAcceptedSide;
    BYTE m_btSkipCount;
    BYTE m_bSendFailed;
};
