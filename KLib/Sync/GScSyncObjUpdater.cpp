/*
 * Drives object synchronisation for the one live updater. Objects are found by id in a registry,
 * and each peer has a sync stub in one of two maps, one for connections made to it and one for
 * those accepted from it, holding a record per connected object. Each UpdateChanged call advances
 * pending connects, flushes the sync stubs of the current slot, then moves to the next slot; after
 * the last slot it also advances role switches. Message handlers change object state or mark
 * connection records instead of sending anything themselves, so an answer waits on its record.
 */
#include "KLib/Sync/GScSyncObjUpdater.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/GDS/GDsTransportLayerLinkImpl.h"
#include "KLib/Sync/GScMsg.h"
#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtTimeCount.h"

// Holds 0 or 1, not a running total: the constructor demands 0 and sets 1, the destructor puts
// back 0.
int GScSyncObjUpdater::_m_iUpdaterCount = 0;
// Set as the constructor's last step and cleared in the destructor, so it is null whenever no
// updater is fully built.
GScSyncObjUpdater* GScSyncObjUpdater::ms_pUpdater = nullptr;

// The message classes routed here are the same five that the constructor registers; a new message
// needs an entry in both places.
GUT_BEGIN_MSG_MAP(GScSyncObjUpdater)
GUT_MSG_MAP_ENTRY(GScMsgConnect, &GScSyncObjUpdater::OnConnect)
GUT_MSG_MAP_ENTRY(GScMsgAcceptConnect, &GScSyncObjUpdater::OnAcceptConnect)
GUT_MSG_MAP_ENTRY(GScMsgUpdateChanged, &GScSyncObjUpdater::OnUpdateChanged)
GUT_MSG_MAP_ENTRY(GScMsgFirstTimeUpdateAll, &GScSyncObjUpdater::OnFirstTimeUpdateAll)
GUT_MSG_MAP_ENTRY(GScMsgDisconnect, &GScSyncObjUpdater::OnSyncObjDisconnect)
GUT_END_MSG_MAP()

GScSyncObjUpdater::GScSyncObjUpdater(GDsApp* pApp, int iRate, int iUpdatesPerRound, int iMaxInnerID)
    : GDsSystem(pApp, kFirstMsgID, kLastMsgID), m_Registry(FALSE), m_ConnectStubs(TRUE),
      m_AcceptedStubs(TRUE), m_SwitchRecords(TRUE), m_iMaxInnerID(iMaxInnerID),
      m_iInnerIDBits(GUtBitCount((unsigned int)iMaxInnerID)), _m_ppaSyncObjInnerArray(nullptr),
      m_InnerIDAllocator(1, iMaxInnerID, 0), m_iRate(iRate), _m_iUpdatesPerRound(iUpdatesPerRound),
      m_piSlotLoads(nullptr), m_bInnerIDMode(FALSE), m_bAllGuaranteed(FALSE), m_iCurrentSlot(0),
      m_bAllowSwitchRequests(FALSE)
{
    // A second updater would overwrite ms_pUpdater and leave the first unreachable through it, so
    // the old one must be destroyed first.
    if (!(GScSyncObjUpdater::_m_iUpdaterCount == 0))
        GUtAssertFailed("GScSyncObjUpdater::_m_iUpdaterCount == 0", __FILE__, __LINE__);
    _m_iUpdaterCount = 1;
    // With no slots, _AllocUpdateSlot would still read and raise entry 0 of an empty array.
    GUT_ASSERT(iUpdatesPerRound > 0 && iMaxInnerID > 0);
    RegisterMsg(new GUtSerialFactEntryT<GScMsgConnect>);
    RegisterMsg(new GUtSerialFactEntryT<GScMsgAcceptConnect>);
    RegisterMsg(new GUtSerialFactEntryT<GScMsgUpdateChanged>);
    RegisterMsg(new GUtSerialFactEntryT<GScMsgFirstTimeUpdateAll>);
    RegisterMsg(new GUtSerialFactEntryT<GScMsgDisconnect>);
    // The trailing parentheses zero the loads, which _AllocUpdateSlot compares from its first
    // call.
    m_piSlotLoads = new int[iUpdatesPerRound]();
    // One entry more than the highest id, so an inner id is its own index: a maximum of 100 gives
    // entries 0..100. Entry 0 stays empty because 0 means "no inner id".
    _m_ppaSyncObjInnerArray = new GScSyncObj*[iMaxInnerID + 1]();
    // The allocator gets this very array, not a copy, so both pointers must be dropped together
    // when it is freed.
    m_InnerIDAllocator.SetArray(_m_ppaSyncObjInnerArray);
    ms_pUpdater = this;
}

GScSyncObjUpdater::~GScSyncObjUpdater()
{
    delete[] m_piSlotLoads;
    m_piSlotLoads = nullptr;
    // The array is freed once, through the allocator that gives it back; the updater's own pointer
    // is only cleared.
    delete[] m_InnerIDAllocator.TakeArray();
    _m_ppaSyncObjInnerArray = nullptr;
    _m_iUpdaterCount = 0;
    ms_pUpdater = nullptr;
    // The maps go after this body: sync stubs deleted then find no updater and release no slot.
}

// A null stub yields the id (0, 0), so the handlers can call this without a check.
GScSyncStubID GScSyncObjUpdater::StubIDOf(GDsStub* pStub)
{
    return pStub ? GScSyncStubID(pStub->StubType(), pStub->StubID()) : GScSyncStubID();
}

// Takes any number, including 0 and negatives: with a maximum of 100, 0 and 101 give null while
// 100 reads the last entry. An unused id also gives null.
GScSyncObj* GScSyncObjUpdater::GetSyncObjByInnerID(int iInnerID) const
{
    if (iInnerID < 1 || iInnerID > m_iMaxInnerID || !_m_ppaSyncObjInnerArray)
        return nullptr;
    return _m_ppaSyncObjInnerArray[iInnerID];
}

void GScSyncObjUpdater::_RegistrySyncObj(unsigned int iID, GScSyncObj* pObj)
{
    m_Registry.Insert(iID, pObj);
}

void GScSyncObjUpdater::_UnregistrySyncObj(unsigned int iID, GScSyncObj* pObj)
{
    // Another object registered since under the same id keeps its entry.
    if (m_Registry.Find(iID) == pObj)
        m_Registry.Erase(iID);
}

// An inner id of 1 or more is taken as given; anything lower asks the allocator for a free one.
// Running out is treated as fatal here, so a caller that can refuse must find a free id first and
// pass it in, as OnConnect does.
void GScSyncObjUpdater::_RegistryInnerSyncID(GScSyncObj* pObj, int iInnerID)
{
    if (!pObj)
        GUtAssertFailed("pObj", __FILE__, __LINE__);
    int iIDUnUsed = iInnerID;
    if (iIDUnUsed < 1)
    {
        iIDUnUsed = m_InnerIDAllocator.GetUnusedID();
        if (iIDUnUsed == 0)
        {
            debug_out.DisplayMsg(1, 1, "GScSyncObjUpdater::_RegistryInnerSyncID() error !",
                                 "No Inner SyncID available (curMax:%d)!!", m_iMaxInnerID);
            GUtAssertFailed("0 && \"No Inner SyncID available\"", __FILE__, __LINE__);
        }
    }
    // The range must hold before the next check uses the id as an index.
    GUT_ASSERT(iIDUnUsed <= m_iMaxInnerID);
    if (!(_m_ppaSyncObjInnerArray[iIDUnUsed] == 0))
        GUtAssertFailed("_m_ppaSyncObjInnerArray[ iIDUnUsed ] == 0", __FILE__, __LINE__);
    // The array entry and the object's own number change together, so each can be found from the
    // other.
    _m_ppaSyncObjInnerArray[iIDUnUsed] = pObj;
    pObj->_SetInnerSyncID(iIDUnUsed);
}

// Does nothing for an object without an inner id, so a repeated call is harmless.
void GScSyncObjUpdater::_UnregistryInnerSyncID(GScSyncObj* pObj)
{
    if (!pObj)
        GUtAssertFailed("pObj", __FILE__, __LINE__);
    int iInnerID = pObj->InnerSyncID();
    if (iInnerID > 0)
    {
        // The entry is cleared only while it still names this object; the object's number goes
        // back to 0 either way.
        if (iInnerID <= m_iMaxInnerID && _m_ppaSyncObjInnerArray[iInnerID] == pObj)
            _m_ppaSyncObjInnerArray[iInnerID] = nullptr;
        pObj->_SetInnerSyncID(0);
    }
}

GScSyncStub* GScSyncObjUpdater::GetSyncStub(BOOL bAcceptedSide, const GScSyncStubID& id)
{
    return SyncStubs(bAcceptedSide).Find(id);
}

// Creates the peer's sync stub on first use. The reverse happens in _FlushStubs, which erases a
// sync stub once it has no records left.
GScConnectedSyncObj* GScSyncObjUpdater::AddConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide,
                                                            const GScSyncStubID& id, BOOL bInnerID)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    SyncStubMap& map = SyncStubs(bAcceptedSide);
    GScSyncStub* pSyncStub = map.Find(id);
    if (!pSyncStub)
    {
        pSyncStub = new GScSyncStub(id, bAcceptedSide);
        map.Insert(id, pSyncStub);
    }
    return pSyncStub->AddConnectedSyncObj(pSyncObj, bInnerID);
}

GScConnectedSyncObj* GScSyncObjUpdater::GetConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide,
                                                            const GScSyncStubID& id)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    GScSyncStub* pSyncStub = GetSyncStub(bAcceptedSide, id);
    return pSyncStub ? pSyncStub->GetConnectedSyncObj(pSyncObj->GetID()) : nullptr;
}

// Marks the record for removal and leaves it in place. The key tells one connection from another:
// if the record has key 7, a late disconnect with key 6 is logged and refused, so the newer
// connection survives. Key 0xFFFF skips the comparison.
BOOL GScSyncObjUpdater::DeleteConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bAcceptedSide,
                                               const GScSyncStubID& id, WORD wKey)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    GScSyncStub* pSyncStub = GetSyncStub(bAcceptedSide, id);
    if (!pSyncStub)
        return FALSE;
    GScConnectedSyncObj* pRecord = pSyncStub->GetConnectedSyncObj(pSyncObj->GetID());
    if (wKey != 0xFFFF)
    {
        if (!pRecord)
            return FALSE;
        if (pRecord->m_wKey != wKey)
        {
            debug_out.DisplayMsg(
                0, 2, "GScSyncObjUpdater::DeleteConnectedSyncObj()",
                "disconnect key not match !! ignore delete ConnectedSyncObj(syncStubID:%d syncType:%d, "
                "SyncObjID:0x%x)(selfkey:%d, disconkey:%d)",
                id.m_iStubID, id.m_iStubType, pSyncObj->GetID(), pRecord->m_wKey, wKey);
            return FALSE;
        }
    }
    if (pRecord)
        pRecord->m_bRemove = 1;
    // With key 0xFFFF this is reached even when there was no record, so TRUE then only says that
    // the peer has a sync stub. With a real key it means a matching record was marked.
    return TRUE;
}

// Covers both sides, since an object may have records in either map. With bSendMsg the record is
// left waiting to send a disconnect; without it the record is marked for removal at once and the
// peer is not told.
void GScSyncObjUpdater::DisconnectFromAllStubs(unsigned int iID, BOOL bSendMsg)
{
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        GUtSafeMapIter<GScSyncStubID, GScSyncStub> it(&SyncStubs(iSide == 1));
        for (GScSyncStub* pSyncStub = it.First(); pSyncStub; pSyncStub = it.Next())
        {
            GScConnectedSyncObj* pRecord = pSyncStub->GetConnectedSyncObj(iID);
            if (!pRecord)
                continue;
            if (bSendMsg)
                pRecord->SetPending(GSC_MSG_DISCONNECT);
            else
                pRecord->m_bRemove = 1;
        }
    }
}

void GScSyncObjUpdater::_AddChangingSyncModeInfo(unsigned int iID, int iState)
{
    m_SwitchRecords.Insert(iID, new _GScChangingSyncModeInfo(iID, iState));
}

// Changes only the state and keeps the elapsed time, so the timeout covers the whole switch and
// not each step. An id without a record is ignored.
void GScSyncObjUpdater::_SetChangingSyncModeState(unsigned int iID, int iState)
{
    _GScChangingSyncModeInfo* pInfo = m_SwitchRecords.Find(iID);
    if (pInfo)
        pInfo->m_iState = iState;
}

void GScSyncObjUpdater::_RemoveChangingSyncModeInfo(unsigned int iID)
{
    m_SwitchRecords.Erase(iID);
}

// Picks the least loaded slot, the lowest on a tie, to spread the sync stubs over the round. Loads
// of 2, 1, 1 give slot 1 and become 2, 2, 1. Each slot taken must be given back through
// _ReleaseUpdateSlot.
int GScSyncObjUpdater::_AllocUpdateSlot()
{
    int iBest = 0;
    for (int i = 1; i < _m_iUpdatesPerRound; ++i)
        if (m_piSlotLoads[i] < m_piSlotLoads[iBest])
            iBest = i;
    ++m_piSlotLoads[iBest];
    return iBest;
}

void GScSyncObjUpdater::_ReleaseUpdateSlot(int iSlotIdx)
{
    if (!(iSlotIdx >= 0 && iSlotIdx < _m_iUpdatesPerRound))
        GUtAssertFailed("iSlotIdx >= 0 && iSlotIdx < _m_iUpdatesPerRound", __FILE__, __LINE__);
    if (m_piSlotLoads[iSlotIdx] > 0)
        --m_piSlotLoads[iSlotIdx];
}

int GScSyncObjUpdater::GetSlotLoad(int iSlotIdx) const
{
    return iSlotIdx >= 0 && iSlotIdx < _m_iUpdatesPerRound ? m_piSlotLoads[iSlotIdx] : 0;
}

BOOL GScSyncObjUpdater::_SendToStub(GDsStub* pStub, GUtMsg* pMsg, BOOL bGuaranteed)
{
    return pStub->SendMsg(pMsg, bGuaranteed);
}

// Congested needs both a full send buffer and a queue above the limit; a stub without a link or
// link implementation counts as not congested.
BOOL GScSyncObjUpdater::_IsStubCongested(GDsStub* pStub)
{
    GDsTransportLayerLink* pLink = pStub->GetLink();
    if (!pLink)
        return FALSE;
    GDsTransportLayerLinkImpl* pImpl = pLink->GetImpl();
    return pImpl && pImpl->IsSendBufferFull() && pLink->GetSendQueueSize() > GScSyncStub::kCongestedQueueSize;
}

// Handles only sync stubs of the current slot, so with 4 slots each gets a turn every fourth call.
// An empty one is erased on its turn, not when its last record goes; the iterator has to tolerate
// that erase during the walk.
void GScSyncObjUpdater::_FlushStubs(SyncStubMap& map)
{
    GUtSafeMapIter<GScSyncStubID, GScSyncStub> it(&map);
    for (GScSyncStub* pSyncStub = it.First(); pSyncStub; pSyncStub = it.Next())
    {
        if (pSyncStub->GetUpdateSlot() != m_iCurrentSlot)
            continue;
        if (pSyncStub->GetConnectedSyncObjCount() > 0)
            pSyncStub->Flush();
        else
            map.Erase(pSyncStub->StubID());
    }
}

void GScSyncObjUpdater::UpdateChanged(int iSteps)
{
    GUtTimeCount* pTime = GUtTimeCount::Instance();
    pTime->SetName(401, "UpdateChanged_All");
    pTime->SetName(402, "   UpdateChanged_Con");
    pTime->SetName(403, "   UpdateChanged_FshC");
    pTime->SetName(404, "   UpdateChanged_FshA");
    pTime->SetName(405, "   UpdateChanged_CSM");
    pTime->Count(401, TRUE);

    pTime->Count(402, TRUE);
    {
        // Connecting runs on every call for every registered object, independent of the slots.
        GUtSafeMapIter<unsigned int, GScSyncObj> it(&m_Registry);
        for (GScSyncObj* pObj = it.First(); pObj; pObj = it.Next())
            pObj->_UpdateConnecting(iSteps, m_iRate);
    }
    pTime->Count(402, FALSE);

    pTime->Count(403, TRUE);
    _FlushStubs(m_ConnectStubs);
    pTime->Count(403, FALSE);

    pTime->Count(404, TRUE);
    _FlushStubs(m_AcceptedStubs);
    pTime->Count(404, FALSE);

    pTime->Count(405, TRUE);
    // The slot moves only after both maps are flushed, so both see the same one. With 4 slots it
    // runs 0, 1, 2, 3, 0, and role switches advance once per four calls, after every slot has had
    // its turn.
    if (++m_iCurrentSlot >= _m_iUpdatesPerRound)
    {
        m_iCurrentSlot = 0;
        _UpdateChangingSyncMode();
    }
    pTime->Count(405, FALSE);

    pTime->Count(401, FALSE);
}

// Moves each role switch one step or gives it up. Elapsed time grows by m_iRate per call and the
// limit itself still counts as in time: with a rate of 200 and a limit of 1000, the fifth call
// still acts and the sixth times out.
void GScSyncObjUpdater::_UpdateChangingSyncMode()
{
    GUtSafeMapIter<unsigned int, _GScChangingSyncModeInfo> it(&m_SwitchRecords);
    for (_GScChangingSyncModeInfo* r = it.First(); r; r = it.Next())
    {
        // Copied because the record may be gone before the id is last needed. The object is looked
        // up afresh, since it can disappear while its record remains.
        unsigned int iID = r->m_iSyncObjID;
        GScSyncObj* o = FindSyncObj(iID);
        r->m_iElapsed += m_iRate;
        if (r->m_iElapsed <= kSwitchTimeout)
        {
            switch (r->m_iState)
            {
            // The former source becomes a destination and starts connecting to the new source. The
            // switch is kept open, and the new state has no case here, so the connect is not begun
            // again next round.
            case GSC_SWITCH_SRC_HANDED_OVER:
                if (!o)
                {
                    m_SwitchRecords.Erase(iID);
                    break;
                }
                o->_SetSyncFlags(GSC_SYNC_DEST, FALSE, FALSE);
                o->_BeginConnect();
                o->_ChangingSyncModeState(GSC_SWITCH_FORMER_SRC_CONNECTING);
                break;
            // The flags change before the callback, so the object is already the source when
            // OnSwitchSyncModeDone runs; the switch is ended last.
            case GSC_SWITCH_DEST_RECEIVED:
                if (!o)
                {
                    m_SwitchRecords.Erase(iID);
                    break;
                }
                o->_SetSyncFlags(GSC_SYNC_SRC, FALSE, FALSE);
                o->OnSwitchSyncModeDone();
                o->_EndSwitchSyncMode();
                break;
            // No flag change is needed: the object became a destination in the handed-over step.
            case GSC_SWITCH_FORMER_SRC_RECEIVED:
                if (!o)
                {
                    m_SwitchRecords.Erase(iID);
                    break;
                }
                o->OnSwitchSyncModeDone();
                o->_EndSwitchSyncMode();
                break;
            // The requested, requesting and connecting states only age here; something else must
            // move them on before the timeout.
            default:
                break;
            }
        }
        else
        {
            // On timeout the object leaves synchronisation with no message and no notification.
            // LeaveSync is told not to end the switch, so the record is erased here.
            if (o)
                o->LeaveSync(FALSE, FALSE, FALSE);
            m_SwitchRecords.Erase(iID);
        }
    }
}

// Answers connect requests, one list entry per object. A refused entry is skipped with no reply to
// the peer, and the remaining entries are still handled.
void GScSyncObjUpdater::OnConnect(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GScMsgConnect* pConnect = static_cast<GScMsgConnect*>(pMsg);
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    GScSyncStubID id = StubIDOf(pStub);
    pConnect->UnSerialize();
    GUtLList& list = pConnect->ReceiveList();
    for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
    {
        _GScReceiveListData* pData = static_cast<_GScReceiveListData*>(p);
        GScSyncObj* pObj = FindSyncObj(pData->m_iSyncObjID);
        if (!pObj || pObj->IsSwitching() || !pObj->IsSrc())
        {
            debug_out.DisplayMsg(0, 2, "GScSyncObjUpdater::OnConnect() warning!",
                                 "connect ignored, no source object to answer it (SyncObjID:0x%x)",
                                 pData->m_iSyncObjID);
            continue;
        }
        if (pData->m_bSwitch)
        {
            // The peer asks to take over the source role: only where that is allowed.
            if (!m_bAllowSwitchRequests)
            {
                debug_out.DisplayMsg(0, 2, "GScSyncObjUpdater::OnConnect() warning!",
                                     "request to take over the source role refused (SyncObjID:0x%x)",
                                     pData->m_iSyncObjID);
                continue;
            }
            if (!pObj->_RequestSwitchSyncMode(id, GSC_SWITCH_SRC_REQUESTED))
                continue;
        }
        // The inner id is assigned at the first request that wants one and shared by later
        // connections, which find it already set.
        if (pData->m_bInnerID && pObj->InnerSyncID() == 0)
        {
            // A peer's requests never exhaust the inner ids fatally: without a free one the connect waits.
            int iInnerID = m_InnerIDAllocator.GetUnusedID();
            if (iInnerID == 0)
            {
                debug_out.DisplayMsg(
                    0, 2, "GScSyncObjUpdater::OnConnect() warning!",
                    "No Inner SyncID available (curMax:%d), connect ignored (SyncObjID:0x%x)", m_iMaxInnerID,
                    pData->m_iSyncObjID);
                continue;
            }
            _RegistryInnerSyncID(pObj, iInnerID);
        }
        GScConnectedSyncObj* pConedSyncObj = AddConnectedSyncObj(pObj, TRUE, id, pData->m_bInnerID);
        if (!pConedSyncObj)
            GUtAssertFailed("pConedSyncObj", __FILE__, __LINE__);
        // Both marks are needed: the acceptance, and the full content that gives the new
        // destination its starting values.
        pConedSyncObj->SetPending(GSC_MSG_ACCEPT_CONNECT);
        pConedSyncObj->SetPending(GSC_MSG_FIRST_TIME_UPDATE_ALL);
    }
    list.Clear();
}

// UnSerialize does all the work for this message and the next two: whatever they change is applied
// while they are read, and nothing is left over for the handler.
void GScSyncObjUpdater::OnAcceptConnect(GUtMsg* pMsg, GUtMsgSource)
{
    static_cast<GScMsgAcceptConnect*>(pMsg)->UnSerialize();
}

void GScSyncObjUpdater::OnUpdateChanged(GUtMsg* pMsg, GUtMsgSource)
{
    static_cast<GScMsgUpdateChanged*>(pMsg)->UnSerialize();
}

void GScSyncObjUpdater::OnFirstTimeUpdateAll(GUtMsg* pMsg, GUtMsgSource)
{
    static_cast<GScMsgFirstTimeUpdateAll*>(pMsg)->UnSerialize();
}

// One peer may be connected to an object in both directions, so both sides are checked and
// OnDisconnected can run twice for one entry. Objects in the middle of a role switch are left
// alone.
void GScSyncObjUpdater::OnSyncObjDisconnect(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GScMsgDisconnect* pDisconnect = static_cast<GScMsgDisconnect*>(pMsg);
    GScSyncStubID id = StubIDOf(static_cast<GDsStub*>(pSource));
    pDisconnect->UnSerialize();
    GUtLList& list = pDisconnect->ReceiveList();
    for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
    {
        _GScReceiveListData* pData = static_cast<_GScReceiveListData*>(p);
        GScSyncObj* pObj = FindSyncObj(pData->m_iSyncObjID);
        // No connection ever has the key 0xFFFF: such a record names none.
        if (!pObj || pObj->IsSwitching() || pData->m_wKey == 0xFFFF)
            continue;
        BOOL bConnectDeleted = FALSE;
        // The destination side counts only if this peer is the one the object connects to. As
        // 0xFFFF was filtered out above, success means that a record with this key existed.
        if (pObj->ConnectStubID() == id && DeleteConnectedSyncObj(pObj, FALSE, id, pData->m_wKey))
        {
            bConnectDeleted = TRUE;
            pObj->_SetConnectionMode(GSC_CONNECTION_MODE_NONE);
            pObj->OnDisconnected((int)pObj->GetID());
        }
        if (DeleteConnectedSyncObj(pObj, TRUE, id, pData->m_wKey))
        {
            pObj->OnDisconnected((int)pObj->GetID());
            if (bConnectDeleted)
                debug_out.DisplayMsg(0, 2, "GScSyncObjUpdater::OnSyncObjDisconnect()",
                                     "Both deleted in ConnectStub & AcceptedStub(SyncObjID:%d)",
                                     (int)pObj->GetID());
        }
    }
    list.Clear();
}

// Drops everything held for a peer whose stub has gone. Both maps lose it first, so code run by
// the objects below no longer finds a sync stub for that peer.
void GScSyncObjUpdater::OnStubDisconnected(GUtMsg*, GUtMsgSource pSource)
{
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    if (!pStub)
        return;
    GScSyncStubID id = StubIDOf(pStub);
    m_ConnectStubs.Erase(id);
    m_AcceptedStubs.Erase(id);
    GUtSafeMapIter<unsigned int, GScSyncObj> it(&m_Registry);
    for (GScSyncObj* pObj = it.First(); pObj; pObj = it.Next())
    {
        // No disconnect message is sent, as the peer is gone, but any role switch is ended and the
        // object is notified.
        if (pObj->IsDest() && pObj->ConnectStubID() == id)
            pObj->LeaveSync(FALSE, TRUE, TRUE);
        if (pObj->IsSrc())
            pObj->OnDisconnected((int)pObj->GetID());
    }
}
