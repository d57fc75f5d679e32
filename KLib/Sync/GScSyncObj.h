#pragma once
// A synchronised object: an ordered list of synchronised fields that its source side owns and changes
// and that every destination side mirrors. Both sides must add the same elements in the same order with
// the same ranges: nothing on the wire describes the layout.
#include "KLib/Sync/GScElement.h"
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtTypes.h"

#include <set>

class GScConnectedSyncObj;
class GScSyncStub;
class GUtMemoryStream;

// A network stub as the synchronisation sees it: its stub type and stub id.
struct GScSyncStubID
{
    GScSyncStubID() : m_iStubType(0), m_iStubID(0) {}
    GScSyncStubID(int iStubType, int iStubID) : m_iStubType(iStubType), m_iStubID(iStubID) {}

    bool operator==(const GScSyncStubID& rhs) const
    {
        return m_iStubType == rhs.m_iStubType && m_iStubID == rhs.m_iStubID;
    }
    bool operator!=(const GScSyncStubID& rhs) const { return !(*this == rhs); }
    bool operator<(const GScSyncStubID& rhs) const
    {
        return m_iStubType != rhs.m_iStubType ? m_iStubType < rhs.m_iStubType : m_iStubID < rhs.m_iStubID;
    }

    int m_iStubType;
    int m_iStubID;
};

// Connection modes of a destination; 1..150 count down to the next connect request.
enum
{
    GSC_CONNECTION_MODE_NONE = -1,
    GSC_CONNECTION_MODE_CONNECT = 0,
    GSC_CONNECTION_MODE_WAIT_ACCEPT = 150,
    GSC_CONNECTION_MODE_CONNECTED = 151,
    GSC_CONNECTION_MODE_COMPLETE = 152,
};

// Sync flags.
enum
{
    GSC_SYNC_SRC = 1,
    GSC_SYNC_DEST = 2,
};

// Sync-mode switching states; 6 is not used.
enum
{
    GSC_SWITCH_NONE = 0,
    GSC_SWITCH_SRC_REQUESTED = 1,
    GSC_SWITCH_SRC_HANDED_OVER = 2,
    GSC_SWITCH_FORMER_SRC_CONNECTING = 3,
    GSC_SWITCH_DEST_REQUESTING = 4,
    GSC_SWITCH_DEST_RECEIVED = 5,
    GSC_SWITCH_FORMER_SRC_RECEIVED = 7,
};

// The object's element list: it never owns, deletes or touches its elements once the object goes, since
// they are members of the derived object and are gone by then.
class GScElementList : public GUtLList
{
  public:
    GScElementList() : GUtLList(FALSE, TRUE) { m_bOwnItems = 0; }
    ~GScElementList() override
    {
        DropIndex();
        m_pStartList = nullptr;
        m_pEndList = nullptr;
        m_iCount = 0;
        m_pCurList = nullptr;
    }
};

class GScSyncObj
{
  public:
    enum
    {
        // Largest content block an object may need, in bytes: the update messages' safety margin.
        kMaxContentBytes = 14336,
        kMaxConnectAttempts = 10,
    };

    GScSyncObj();
    virtual ~GScSyncObj();
    GScSyncObj(const GScSyncObj&) = delete;
    GScSyncObj& operator=(const GScSyncObj&) = delete;

    virtual void OnFirstTimeReceiveCompleteData() {}
    virtual void OnGroupChanged(int /*iGroup*/) {}
    virtual void OnChanged(int /*iPosition*/, GScElement* /*pElement*/) {}
    virtual void OnElementChanged(GScElement* pElement);
    virtual void OnSwitchSyncModeDone() {}
    virtual void OnConnectFail() {}
    virtual void OnDisconnected(int /*iID*/) {}
    virtual void OnActiveUpdate(BOOL /*bActive*/) {}
    // On a source: 0 suspends updates to that sync stub.
    virtual int CanUpdateChanged(GScSyncStub* /*pStub*/) { return 1; }

    void AddElement(GScElement* pElement);
    int GetElementCount() const { return m_ElementList.GetCount(); }
    GScElement* GetElement(int iPosition);

    // Needs the updater: the registry is its.
    void SetID(unsigned int iID);
    unsigned int GetID() const { return m_iID; }
    int InnerSyncID() const { return m_iInnerSyncID; }
    void SetSyncFlags(int iFlags);
    int GetSyncFlags() const { return m_iSyncFlags; }
    BOOL IsSrc() const { return (m_iSyncFlags & GSC_SYNC_SRC) != 0; }
    BOOL IsDest() const { return (m_iSyncFlags & GSC_SYNC_DEST) != 0; }
    int GetConnectionMode() const { return m_iConnectionMode; }
    int GetSwitchingState() const { return m_iSwitchingState; }
    BOOL IsSwitching() const { return m_iSwitchingState != GSC_SWITCH_NONE; }
    int GetConnectAttempts() const { return m_iConnectAttempts; }
    BOOL GetReceivedActive() const { return m_bReceivedActive; }

    void BeginSync(BOOL bAskToSwitch);
    void ConnectStubID(const GScSyncStubID& id);
    const GScSyncStubID& ConnectStubID() const { return m_ConnectStubID; }
    BOOL CopyFrom(GScSyncObj* pOther);

    int ElementIndexBits() const { return m_iElementIndexBits; }
    WORD GetChangeSerial() const { return m_wChangeSerial; }
    WORD GetResetSerial() const { return m_wResetSerial; }
    int AllElementsMaxBits() const { return _m_iAllElementsMaxBits; }

    // The content block of an update for one connection; returns the number of entries written.
    int WriteContentToStream(GUtMemoryStream* pStream, GScConnectedSyncObj* pRecord, BOOL bGuaranteed);
    // Applies a received content block; returns the number of entries, or -1 when the block cannot be
    // read (it ran out or named no element): the entries before that point stay applied.
    int ReadContentFromStream(GUtMemoryStream* pStream, BOOL bFirstTime);

    void LeaveSync(BOOL bSendMsg, BOOL bEndSwitching, BOOL bNotify);
    void _SetSyncFlags(int iFlags, BOOL bSendMsg, BOOL bEndSwitching);
    void _RequestConnect();
    void _UpdateConnecting(int iSteps, int iRate);
    void _BeginConnect();
    BOOL _RequestSwitchSyncMode(const GScSyncStubID& id, int iState);
    void _ChangingSyncModeState(int iState);
    void _EndSwitchSyncMode();
    void _CalculateAllElementsMaxBits();

    // The updater's and the messages' own setters.
    void _SetInnerSyncID(int iInnerID) { m_iInnerSyncID = iInnerID; }
    void _SetConnectionMode(int iMode) { m_iConnectionMode = iMode; }
    void _SetSwitchingState(int iState) { m_iSwitchingState = iState; }

  protected:
    void _Unregister();

    unsigned int m_iID;
    int m_iInnerSyncID;
    int m_iSyncFlags;
    int m_iConnectionMode;
    int m_iConnectAttempts;
    int m_bReceivedActive;
    int m_iSwitchingState;
    int _m_iAllElementsMaxBits;
    int m_iElementIndexBits;
    GScElementList m_ElementList;
    std::set<WORD> m_ChangedGroups;
    std::set<int> m_ChangedIndexes;
    GScSyncStubID m_ConnectStubID;
    WORD m_wChangeSerial;
    WORD m_wResetSerial;
};
