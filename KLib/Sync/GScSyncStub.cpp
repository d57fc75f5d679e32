/*
 * Keeps one record per connected object for one side of a network connection and turns the
 * records' flags into messages. Other code marks a message as pending on a record; Flush then runs
 * the send turn, and each Send method passes its message object to _Send, which writes and sends
 * it packet by packet. A failed send rolls the message back and ends the sending for that turn,
 * but records marked for removal are still erased. The side decides which messages can go out and
 * in which order. The updater must exist before a stub is built, because the constructor takes an
 * update slot from it.
 */
#include "KLib/Sync/GScSyncStub.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

// ---------------------------------------------------------------------------------------------------------
// GScConnectedSyncObj

GScConnectedSyncObj::GScConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bInnerID)
    : m_iSyncObjID(0), m_iInnerSyncObjID(0), m_ElementRecords(FALSE, TRUE), m_wKey(0xFFFF),
      m_wGuaranteedSerial(0xFFFF), m_wAnySerial(0xFFFF), m_bAcceptSent(0), m_bFirstUpdateSent(0),
      m_bActive(1), m_bActiveSent(1), m_abPending(), m_abSent(), m_bRemove(0), m_bInnerID(0)
{
    if (!pSyncObj)
    {
        debug_out.DisplayMsg(1, 1, "GScConnectedSyncObj::~GScConnectedSyncObj() error!", "%s",
                             "sync Obj is NULL !!");
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
    Reset(pSyncObj, bInnerID);
}

GScConnectedSyncObj::~GScConnectedSyncObj() = default;

// Puts the record into the state of a fresh connection, whether it is new or reused by
// AddConnectedSyncObj. The key is left at 0xFFFF, a value the stub's key counter never reaches, so
// the caller has to assign the real key afterwards.
void GScConnectedSyncObj::Reset(GScSyncObj* pSyncObj, BOOL bInnerID)
{
    m_iSyncObjID = pSyncObj->GetID();
    m_iInnerSyncObjID = pSyncObj->InnerSyncID();
    m_wKey = 0xFFFF;
    m_wGuaranteedSerial = 0xFFFF;
    m_wAnySerial = 0xFFFF;
    m_bAcceptSent = 0;
    m_bFirstUpdateSent = 0;
    m_bRemove = 0;
    for (int i = 0; i < GSC_MSG_COUNT; ++i)
    {
        m_abPending[i] = 0;
        m_abSent[i] = 0;
    }
    m_bActive = 1;
    m_bActiveSent = 1;
    m_ElementRecords.Clear();
    // Position i in this list stands for element i of the object, so the order must match. The
    // update period is copied here; a later change in the element reaches the record only through
    // another Reset.
    for (int i = 0; i < pSyncObj->GetElementCount(); ++i)
        m_ElementRecords.Add(new _GScConnectedSyncElement(pSyncObj->GetElement(i)->GetUpdatePeriod()));
    m_bInnerID = bInnerID ? 1 : 0;
}

void GScConnectedSyncObj::_CheckMsgID(int iMsgID)
{
    if (!(iMsgID >= 0 && iMsgID < 5))
        GUtAssertFailed("iMsgID >= 0 && iMsgID < 5", __FILE__, __LINE__);
}

// Marking a message as pending withdraws its sent flag, and SetSent withdraws the pending flag, so
// these setters never leave both set for one message.
void GScConnectedSyncObj::SetPending(int iMsgID)
{
    _CheckMsgID(iMsgID);
    m_abPending[iMsgID] = 1;
    m_abSent[iMsgID] = 0;
}

void GScConnectedSyncObj::ClearPending(int iMsgID)
{
    _CheckMsgID(iMsgID);
    m_abPending[iMsgID] = 0;
}

// Pending is cleared even when bSent is FALSE; in that case neither flag remains and the message
// is not asked for again until SetPending.
void GScConnectedSyncObj::SetSent(int iMsgID, BOOL bSent)
{
    _CheckMsgID(iMsgID);
    m_abPending[iMsgID] = 0;
    m_abSent[iMsgID] = bSent ? 1 : 0;
}

BOOL GScConnectedSyncObj::IsPending(int iMsgID) const
{
    _CheckMsgID(iMsgID);
    return m_abPending[iMsgID];
}

BOOL GScConnectedSyncObj::IsSent(int iMsgID) const
{
    _CheckMsgID(iMsgID);
    return m_abSent[iMsgID];
}

void GScConnectedSyncObj::ClearSent(int iMsgID)
{
    _CheckMsgID(iMsgID);
    m_abSent[iMsgID] = 0;
}

// Steps the guaranteed serial of each element back by one and copies it over the other serial, so
// both end up equal. With 12 and 15 stored, both become 11. A serial of 0 wraps to 0xFFF9 instead
// of running into the values above it. The period counters stay as they are.
void GScConnectedSyncObj::Rewind()
{
    for (int i = 0; i < m_ElementRecords.GetCount(); ++i)
    {
        _GScConnectedSyncElement* p = GetElementRecord(i);
        WORD w = p->m_wGuaranteedSerial == 0 ? (WORD)0xFFF9 : (WORD)(p->m_wGuaranteedSerial - 1);
        p->m_wGuaranteedSerial = w;
        p->m_wAnySerial = w;
    }
}

void GScConnectedSyncObj::WriteSyncObjID(GUtMemoryStream* pStream) const
{
    if (!(m_iSyncObjID > 0))
        GUtAssertFailed(
            "(unsigned int)m_iSyncObjID > 0 && (unsigned int)m_iSyncObjID <= 0xFFFFFFFF && \"Write "
            "Illegal ObjID !\"",
            __FILE__, __LINE__);
    // The cast only changes the type: ids above 0x7FFFFFFF keep their 32 bits, and
    // GScSyncReadSyncObjID casts them back.
    pStream->WriteInt((int)m_iSyncObjID, 32);
}

void GScConnectedSyncObj::WriteInnerSyncID(GUtMemoryStream* pStream) const
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        GUtAssertFailed("pUpdater", __FILE__, __LINE__);
    // The range is checked only for records that use inner ids; for others the stored number is
    // written as it is. The field width comes from the updater, and GScSyncReadInnerSyncID takes
    // it from there too, so both ends need the same width.
    if (m_bInnerID && !(m_iInnerSyncObjID > 0 && m_iInnerSyncObjID <= pUpdater->NumMaxSyncObj()))
        GUtAssertFailed(
            "m_iInnerSyncObjID > 0 && m_iInnerSyncObjID <= pUpdater->NumMaxSyncObj() && \"Write Illegal "
            "InnerSyncID !\"",
            __FILE__, __LINE__);
    pStream->WriteInt(m_iInnerSyncObjID, pUpdater->InnerSyncIDBits());
}

BOOL GScSyncReadSyncObjID(GUtMemoryStream* pStream, unsigned int& riID)
{
    int iID = 0;
    if (!pStream->ReadInt(iID, 32))
        return FALSE;
    riID = (unsigned int)iID;
    return TRUE;
}

// The output is assigned only on success, so the caller's value survives a failed read. With a
// maximum of 1000 and bCheck set, 0 and 1001 are refused; without bCheck every number that was
// read is passed on.
BOOL GScSyncReadInnerSyncID(GUtMemoryStream* pStream, int& riInnerID, BOOL bCheck)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        GUtAssertFailed("pUpdater", __FILE__, __LINE__);
    int iInnerID = 0;
    if (!pStream->ReadInt(iInnerID, pUpdater->InnerSyncIDBits()))
        return FALSE;
    if (bCheck && !(iInnerID > 0 && iInnerID <= pUpdater->NumMaxSyncObj()))
        return FALSE;
    riInnerID = iInnerID;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// GScSyncStub

GScSyncStub::GScSyncStub(const GScSyncStubID& id, BOOL bAcceptedSide)
    : m_Records(TRUE), m_iRecordCount(0), m_StubID(id), m_iUpdateSlot(-1), m_wKeyCounter(0),
      m_bAcceptedSide(bAcceptedSide ? 1 : 0), m_btSkipCount(0), m_bSendFailed(0)
{
    // Both update messages are of the same class; this flag and the last argument of _Send are
    // what set the unguaranteed one apart.
    m_UpdateNGMsg.SetGuaranteed(FALSE);
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        GUtAssertFailed("GScSyncObjUpdater::SyncUpdater()", __FILE__, __LINE__);
    m_iUpdateSlot = pUpdater->_AllocUpdateSlot();
}

// The updater may already be gone when a stub dies, and then there is no slot to give back.
GScSyncStub::~GScSyncStub()
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (pUpdater && m_iUpdateSlot >= 0)
        pUpdater->_ReleaseUpdateSlot(m_iUpdateSlot);
    m_iUpdateSlot = -1;
}

// An object that is already connected keeps its record, which is reset in place, so the record
// count grows only for new ids. Either way the connection gets a new key, which tells it from the
// earlier one of the same object.
GScConnectedSyncObj* GScSyncStub::AddConnectedSyncObj(GScSyncObj* pSyncObj, BOOL bInnerID)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    GScConnectedSyncObj* pRecord = m_Records.Find(pSyncObj->GetID());
    if (pRecord)
        pRecord->Reset(pSyncObj, bInnerID);
    else
    {
        pRecord = new GScConnectedSyncObj(pSyncObj, bInnerID);
        m_Records.Insert(pSyncObj->GetID(), pRecord);
        ++m_iRecordCount;
    }
    // This must follow the Reset, which overwrites the key. Keys run from 0 to 0xFFFA: after
    // 0xFFFA the next value would be 0xFFFB, so the counter returns to 0.
    pRecord->m_wKey = m_wKeyCounter;
    int iNext = m_wKeyCounter + 1;
    m_wKeyCounter = (WORD)(iNext > 0xFFFA ? 0 : iNext);
    return pRecord;
}

BOOL GScSyncStub::HasPendingMsg(int iMsgID)
{
    GUtSafeMapIter<unsigned int, GScConnectedSyncObj> it(&m_Records);
    for (GScConnectedSyncObj* p = it.First(); p; p = it.Next())
        if (p->IsPending(iMsgID))
            return TRUE;
    return FALSE;
}

void GScSyncStub::Flush()
{
    // A failure counts for one turn only; without this line the stub would never send again after
    // the first one.
    m_bSendFailed = 0;
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (pUpdater && m_bAcceptedSide)
    {
        GDsStub* pStub = pUpdater->GetAcceptedStub(m_StubID);
        if (pStub)
        {
            if (!m_bSendFailed && HasPendingMsg(GSC_MSG_ACCEPT_CONNECT))
                SendAcceptConnectMsg(pStub);
            if (!m_bSendFailed && HasPendingMsg(GSC_MSG_FIRST_TIME_UPDATE_ALL))
                SendFirstTimeUpdateAllMsg(pStub);
            // Updates have no pending check, unlike the other messages, so they are tried on every
            // turn. In all-guaranteed mode only the guaranteed one remains.
            if (!m_bSendFailed && !pUpdater->IsAllGuaranteedMode())
                SendUpdateChangedNGMsg(pStub);
            if (!m_bSendFailed)
                SendUpdateChangedMsg(pStub);
            if (!m_bSendFailed && HasPendingMsg(GSC_MSG_DISCONNECT))
                SendDisconnectMsg(pStub);
        }
    }
    else if (pUpdater)
    {
        GDsStub* pStub = pUpdater->GetConnectStub(m_StubID);
        if (pStub)
        {
            // On this side disconnects go out before connects, while the accepted side sends its
            // disconnects last.
            if (!m_bSendFailed && HasPendingMsg(GSC_MSG_DISCONNECT))
                SendDisconnectMsg(pStub);
            if (!m_bSendFailed && HasPendingMsg(GSC_MSG_CONNECT))
                SendConnectMsg(pStub);
        }
    }
    // Marked records go even without a network stub, so that leaving objects do not pile up.
    GUtSafeMapIter<unsigned int, GScConnectedSyncObj> it(&m_Records);
    // The current record is erased before Next is called, so this loop relies on the iterator
    // surviving that.
    for (GScConnectedSyncObj* p = it.First(); p; p = it.Next())
        if (p->m_bRemove)
            RemoveConnectedSyncObj(p->m_iSyncObjID);
}

// Both references name the same message object, once as the serialiser and once as what the
// network stub sends. Each successful Serialize fills one packet. If the second of three packets
// fails, UndoAll runs, the third is never written, and m_bSendFailed keeps Flush from starting
// further messages.
void GScSyncStub::_Send(GScMsgImpl& msg, GUtMsg& netMsg, GDsStub* pStub, BOOL bGuaranteed)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    msg.BeginSerialize(this);
    msg.ClearSent(this);
    msg.SetSerializeFinished(FALSE);
    while (!msg.IsSerializeFinished())
    {
        if (!msg.Serialize(this))
        {
            // Nothing written: the walk is over, or a record that did not fit waits for the next turn.
            msg.EmptySendStream();
            // Only the finished flag ends the loop, so a message whose Serialize returns FALSE
            // must also set that flag at some point, or this would spin forever.
            continue;
        }
        // A missing updater counts as a failed send and is rolled back in the same way.
        BOOL bSent = pUpdater && pUpdater->_SendToStub(pStub, &netMsg, bGuaranteed);
        msg.EmptySendStream();
        if (!bSent)
        {
            msg.UndoAll(this);
            m_bSendFailed = 1;
            break;
        }
    }
    msg.EndSerialize();
}

void GScSyncStub::SendConnectMsg(GDsStub* pStub)
{
    _Send(m_ConnectMsg, m_ConnectMsg, pStub, TRUE);
}

void GScSyncStub::SendAcceptConnectMsg(GDsStub* pStub)
{
    _Send(m_AcceptMsg, m_AcceptMsg, pStub, TRUE);
}

void GScSyncStub::SendFirstTimeUpdateAllMsg(GDsStub* pStub)
{
    _Send(m_FirstTimeMsg, m_FirstTimeMsg, pStub, TRUE);
}

void GScSyncStub::SendDisconnectMsg(GDsStub* pStub)
{
    _Send(m_DisconnectMsg, m_DisconnectMsg, pStub, TRUE);
}

// While the connection is congested the update is put off and the skip counted. Once the count
// exceeds the limit, congestion is no longer asked about. In all-guaranteed mode, where only this
// method moves the counter, 17 calls in a row can be skipped and the 18th sends.
void GScSyncStub::SendUpdateChangedMsg(GDsStub* pStub)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (m_btSkipCount > kMaxSkipGuaranteed)
        debug_out.DisplayMsg(0, 2, "GScSyncStub::SendUpdateChangedMsg() warning!",
                             "Send buffer full more than %d times when update changed !(stubID:%d)",
                             m_btSkipCount, pStub->StubID());
    else if (pUpdater && pUpdater->_IsStubCongested(pStub))
    {
        ++m_btSkipCount;
        return;
    }
    m_btSkipCount = 0;
    _Send(m_UpdateMsg, m_UpdateMsg, pStub, TRUE);
}

// Uses the same skip counter as SendUpdateChangedMsg, which runs after it in a turn, so skips and
// resets there count here too. Starting from 0 under steady congestion, two turns bring the
// counter to 4, and the third turn sends.
void GScSyncStub::SendUpdateChangedNGMsg(GDsStub* pStub)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (m_btSkipCount > kMaxSkipNotGuaranteed)
        debug_out.DisplayMsg(
            0, 2, "GScSyncStub::SendUpdateChangedNGMsg() warning!",
            "although the Send buffer is buzy, but still update changed this time(stubID:%d)",
            pStub->StubID());
    else if (pUpdater && pUpdater->_IsStubCongested(pStub))
    {
        ++m_btSkipCount;
        debug_out.DisplayMsg(0, 2, "GScSyncStub::SendUpdateChangedNGMsg() warning!",
                             "Send buffer buzy, skip update changed this time(stubID:%d)", pStub->StubID());
        return;
    }
    m_btSkipCount = 0;
    _Send(m_UpdateNGMsg, m_UpdateNGMsg, pStub, FALSE);
}
