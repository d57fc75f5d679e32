#pragma once
// The one synchronisation system of a program: the registry of synchronised objects, their inner ids,
// the sync stubs of both sides, the records of objects switching their sync mode, the handlers of
// messages 202 to 206 and the timed pass that moves everything else.
#include "KLib/GDS/GDsApp.h"
#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTypes.h"

class GDsStub;
class GScConnectedSyncObj;
class GScSyncStub;

// Hands out free slots of an array of pointers in rotation; an entry that is not null is taken.
template <class Index, class Type> class GUtArrayIDAllocator
{
  public:
    GUtArrayIDAllocator(Index first, Index maxID, Index invalid)
        : m_ppArray(nullptr), m_LastID(first), m_FirstID(first), m_MaxID(maxID), m_InvalidID(invalid)
    {
    }

    void SetArray(Type** ppArray) { m_ppArray = ppArray; }
    Type** TakeArray()
    {
        Type** pp = m_ppArray;
        m_ppArray = nullptr;
        return pp;
    }

    // The first id a fresh allocator hands out is first + 1; first comes only after the maximum.
    Index GetUnusedID()
    {
        if (!m_ppArray)
            return m_InvalidID;
        ++m_LastID;
        if (m_LastID > m_MaxID)
            m_LastID = m_FirstID;
        BOOL bWrapped = FALSE;
        while (m_ppArray[m_LastID])
        {
            ++m_LastID;
            if (m_LastID > m_MaxID)
            {
                if (bWrapped)
                    return m_InvalidID;
                bWrapped = TRUE;
                m_LastID = m_FirstID;
            }
        }
        return m_LastID;
    }

  private:
    Type** m_ppArray;
    Index m_LastID;
    Index m_FirstID;
    Index m_MaxID;
    Index m_InvalidID;
};

class _GScChangingSyncModeInfo
{
  public:
    _GScChangingSyncModeInfo(unsigned int iID, int iState)
        : m_iSyncObjID(iID), m_iState(iState), m_iElapsed(0)
    {
    }

    unsigned int m_iSyncObjID;
    int m_iState;
    int m_iElapsed;
};

class GScSyncObjUpdater : public GDsSystem
{
  public:
    typedef GUtSafePtrMap<GScSyncStubID, GScSyncStub> SyncStubMap;
    typedef GUtSafePtrMap<unsigned int, GScSyncObj> SyncObjMap;

    enum
    {
        kFirstMsgID = 201,
        kLastMsgID = 300,
        // A switch record older than this (in rate units) ends the object's synchronisation.
        kSwitchTimeout = 300,
    };

    GScSyncObjUpdater(GDsApp* pApp, int iRate, int iUpdatesPerRound, int iMaxInnerID);
    ~GScSyncObjUpdater() override;

    static GScSyncObjUpdater* SyncUpdater() { return ms_pUpdater; }

    int NumMaxSyncObj() const { return m_iMaxInnerID; }
    int InnerSyncIDBits() const { return m_iInnerIDBits; }
    GScSyncObj* GetSyncObjByInnerID(int iInnerID) const;
    GScSyncObj* FindSyncObj(unsigned int iID) const { return m_Registry.Find(iID); }
    SyncObjMap& Registry() { return m_Registry; }
    void _RegistrySyncObj(unsigned int iID, GScSyncObj* pObj);
    // Removes the entry only when it is this object.
    void _UnregistrySyncObj(unsigned int iID, GScSyncObj* pObj);
    void _RegistryInnerSyncID(GScSyncObj* pObj, int iInnerID);
    void _UnregistryInnerSyncID(GScSyncObj* pObj);

    GScConnectedSyncObj* AddConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide,
                                             const GScSyncStubID& id, BOOL bInnerID);
    GScConnectedSyncObj* GetConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide,
                                             const GScSyncStubID& id);
    BOOL DeleteConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide, const GScSyncStubID& id, WORD wKey);
    void DisconnectFromAllStubs(unsigned int iID, BOOL bSendMsg);
    GScSyncStub* GetSyncStub(BOOL bAcceptedSide, const GScSyncStubID& id);
    SyncStubMap& SyncStubs(BOOL bAcceptedSide) { return bAcceptedSide ? m_AcceptedStubs : m_ConnectStubs; }

    void _AddChangingSyncModeInfo(unsigned int iID, int iState);
    void _SetChangingSyncModeState(unsigned int iID, int iState);
    void _RemoveChangingSyncModeInfo(unsigned int iID);
    _GScChangingSyncModeInfo* GetChangingSyncModeInfo(unsigned int iID) { return m_SwitchRecords.Find(iID); }

    int _AllocUpdateSlot();
    void _ReleaseUpdateSlot(int iSlotIdx);
    int GetSlotLoad(int iSlotIdx) const;
    int GetCurrentSlot() const { return m_iCurrentSlot; }
    int GetRate() const { return m_iRate; }

    // The timed pass.
    void UpdateChanged(int iSteps);

    BOOL IsInnerIDMode() const { return m_bInnerIDMode; }
    BOOL IsAllGuaranteedMode() const { return m_bAllGuaranteed; }
    // A peer may ask to take over an object's source role only when this is set (off by default: a client
    // keeps the objects it holds).
    void SetAllowSwitchRequests(BOOL bAllow) { m_bAllowSwitchRequests = bAllow; }

    // The network stub through which a destination with that connect stub id reaches its source, and the
    // network stub of an accepted-side sync stub.
    virtual GDsStub* GetConnectStub(const GScSyncStubID& id) = 0;
    virtual GDsStub* GetAcceptedStub(const GScSyncStubID& id) = 0;
    // How a sync stub hands a message to its network stub, and whether that connection is congested.
    virtual BOOL _SendToStub(GDsStub* pStub, GUtMsg* pMsg, BOOL bGuaranteed);
    virtual BOOL _IsStubCongested(GDsStub* pStub);

    virtual void OnConnect(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnAcceptConnect(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnUpdateChanged(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnFirstTimeUpdateAll(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnSyncObjDisconnect(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnStubDisconnected(GUtMsg* pMsg, GUtMsgSource pSource);

    static GScSyncStubID StubIDOf(GDsStub* pStub);

    GUT_DECLARE_MSG_MAP(GScSyncObjUpdater)

  protected:
    void _UpdateChangingSyncMode();
    void _FlushStubs(SyncStubMap& map);
    void SetInnerIDMode(BOOL bOn) { m_bInnerIDMode = bOn; }
    void SetAllGuaranteedMode(BOOL bOn) { m_bAllGuaranteed = bOn; }

    SyncObjMap m_Registry;
    SyncStubMap m_ConnectStubs;
    SyncStubMap m_AcceptedStubs;
    GUtSafePtrMap<unsigned int, _GScChangingSyncModeInfo> m_SwitchRecords;
    int m_iMaxInnerID;
    int m_iInnerIDBits;
    GScSyncObj** _m_ppaSyncObjInnerArray;
    GUtArrayIDAllocator<int, GScSyncObj> m_InnerIDAllocator;
    int m_iRate;
    int _m_iUpdatesPerRound;
    int* m_piSlotLoads;
    BOOL m_bInnerIDMode;
    BOOL m_bAllGuaranteed;
    int m_iCurrentSlot;
    BOOL m_bAllowSwitchRequests;

    static int _m_iUpdaterCount;
    static GScSyncObjUpdater* ms_pUpdater;
};
