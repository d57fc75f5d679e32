/*
 * Packs and unpacks the messages by which two stubs connect a synchronised object, keep it up to
 * date and part again. BeginSerialize sets the iterator on a stub's records, Serialize fills one
 * message per call, and after the send either ClearSent drops the sent marks or UndoAll makes the
 * records due again. UnSerialize walks the received records and hands them to the _SerializeFrom
 * of the message class. The flags, serials and key in GScConnectedSyncObj tie the steps together:
 * a full update needs a written accept, and changes need a written full update.
 */
#include "KLib/Sync/GScMsg.h"

#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstring>

namespace
{
GScSyncObjUpdater* Updater()
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        GUtAssertFailed("pUpdater", __FILE__, __LINE__);
    return pUpdater;
}

int StubIDOf(GScSyncStub* pSyncStub)
{
    return pSyncStub ? pSyncStub->StubID().m_iStubID : 0;
}

// Cuts the stream at iPos, zeroing the bits written past it.
void CutStream(GUtMemoryStream* pStream, int iPos)
{
    int iEnd = pStream->GetBitSize();
    pStream->SetBitPosition(iPos, FALSE);
    while (pStream->GetBitPosition() < iEnd)
    {
        int n = iEnd - pStream->GetBitPosition();
        pStream->WriteInt(0, n > 32 ? 32 : n);
    }
    pStream->SetBitPosition(iPos, TRUE);
}

// Looks a record's object up by its key: the inner id in inner-id mode, else the object id.
int ReadObjectKey(GUtMemoryStream* pStream, GScSyncObj*& rpSyncObj)
{
    GScSyncObjUpdater* pUpdater = Updater();
    rpSyncObj = nullptr;
    if (pUpdater->IsInnerIDMode())
    {
        int iInnerID = 0;
        if (!GScSyncReadInnerSyncID(pStream, iInnerID, TRUE))
            return GScMsgImpl::kRecordMalformed;
        rpSyncObj = pUpdater->GetSyncObjByInnerID(iInnerID);
    }
    else
    {
        unsigned int iID = 0;
        if (!GScSyncReadSyncObjID(pStream, iID) || iID == 0)
            return GScMsgImpl::kRecordMalformed;
        rpSyncObj = pUpdater->FindSyncObj(iID);
    }
    // Applied only means that the key was readable here; an unknown object leaves rpSyncObj null,
    // and the caller has to test for it.
    return GScMsgImpl::kRecordApplied;
}

void WriteObjectKey(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj)
{
    // The record's own flag picks the key form, while ReadObjectKey goes by the updater's mode, so
    // both ends must agree on it or the reader takes one kind of id for the other.
    if (pConedSyncObj->m_bInnerID)
        pConedSyncObj->WriteInnerSyncID(pStream);
    else
        pConedSyncObj->WriteSyncObjID(pStream);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// GScMsgImpl

GScMsgImpl::GScMsgImpl(int iMaxSize)
    : m_bSerializeFinished(FALSE), m_iMsgBufLen(GUtBitCount((unsigned int)iMaxSize * 8u))
{
    // m_iMsgBufLen is the width of a record's length field, which counts bits: an iMaxSize of 1000
    // bytes is 8000 bits and needs 13. The receiver reads the same width, so both ends need the
    // same iMaxSize.
    if (!(MsgBufLen() < 32))
        GUtAssertFailed("MsgBufLen() < 32", __FILE__, __LINE__);
}

GScMsgImpl::~GScMsgImpl() = default;

void GScMsgImpl::BeginSerialize(GScSyncStub* pStub)
{
    // Must come before Serialize, whose successive calls go on from where this iterator stands.
    m_Iter.SetSource(pStub ? &pStub->Records() : nullptr, TRUE);
}

void GScMsgImpl::EndSerialize()
{
    m_Iter.SetSource(nullptr, TRUE);
}

void GScMsgImpl::EmptySendStream()
{
    GUtMemoryStream* pStream = _SendStream();
    if (!pStream)
        return;
    if (pStream->GetBuffer() && pStream->GetBitSize() > 0)
        std::memset(pStream->GetBuffer(), 0, (size_t)(pStream->GetBitCapacity() / 8));
    pStream->Reset();
}

BOOL GScMsgImpl::_CheckBeforeSerializeTo(GScConnectedSyncObj*, GScSyncStub*, GScSyncObj*)
{
    return TRUE;
}

BOOL GScMsgImpl::_HasSmallRoom(GUtMemoryStream* pStream)
{
    return pStream->GetBitCapacity() - pStream->GetBitPosition() >= kSmallRoomBits;
}

BOOL GScMsgImpl::_HasUpdateRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj)
{
    int iFree = pStream->GetBitCapacity() - pStream->GetBitPosition();
    // Asks for the worst case of all elements plus a margin, because the real size is known only
    // after writing.
    return iFree - kUpdateMarginBits >= pSyncObj->AllElementsMaxBits();
}

// Fills one message: a record count, then records that each start with their own length. Neither
// number is known in advance, so zeros hold their places and are overwritten later. FALSE means
// that no record was written, although the count field is in the stream.
BOOL GScMsgImpl::Serialize(GScSyncStub* pStub)
{
    GUtMemoryStream* pStream = _SendStream();
    if (!pStream)
        GUtAssertFailed("pStream && \"Get MemoryStream Fail(send) !\"", __FILE__, __LINE__);
    GScSyncObjUpdater* pUpdater = Updater();
    const int m = MsgNumber();
    pStream->DisableTypeCheck();
    // Texts longer than their maximum travel whole and may not fit the estimate: a record that overflows
    // is refused instead of ending the program.
    pStream->SetRefuseOverflow(TRUE);
    pStream->ClearWriteError();
    int iCountPos = pStream->GetBitPosition();
    pStream->WriteInt(0, kRecordCountBits);
    int n = 0;
    for (;;)
    {
        GScConnectedSyncObj* c = m_Iter.Next();
        if (!c)
        {
            // Set only when the iterator runs out. Leaving the loop for lack of room or at
            // kMaxRecords does not set it, so the caller can tell that records may be left for
            // another message.
            m_bSerializeFinished = TRUE;
            break;
        }
        // Changes do not wait for a pending flag; the serial comparison below decides for each
        // record.
        if (m != GSC_MSG_UPDATE_CHANGED && !c->IsPending(m))
            continue;
        GScSyncObj* pSyncObj = pUpdater->FindSyncObj(c->m_iSyncObjID);
        // A disconnect must still go out when the object is gone, and needs only the id and key
        // held in the record. For the other messages the request is dropped.
        if (!pSyncObj && m != GSC_MSG_DISCONNECT)
        {
            c->ClearPending(m);
            continue;
        }
        if (m == GSC_MSG_UPDATE_CHANGED)
        {
            if (!(pSyncObj->IsSrc() && pSyncObj->GetConnectionMode() == GSC_CONNECTION_MODE_COMPLETE &&
                  !pSyncObj->IsSwitching()))
            {
                c->ClearPending(m);
                continue;
            }
            int v = pSyncObj->CanUpdateChanged(pStub);
            if (v == 0)
            {
                if (!c->m_bActive)
                {
                    c->ClearPending(m);
                    continue;
                }
                // An object that has just become inactive for this stub goes on to the test below,
                // where m_bActive differing from m_bActiveSent is reason enough to send a record.
                c->UpdateActive(FALSE);
            }
            else if (!c->m_bActive)
                c->UpdateActive(TRUE);
            BOOL bGuaranteed = static_cast<GScMsgUpdateChanged*>(this)->IsGuaranteed();
            // Guaranteed and other updates keep separate serials. With the object at 7 and both at
            // 5, a not-guaranteed update moves only m_wAnySerial to 7, so the next guaranteed pass
            // still sends the change; a guaranteed one moves both.
            WORD wSerial = bGuaranteed ? c->m_wGuaranteedSerial : c->m_wAnySerial;
            if (c->m_bActive == c->m_bActiveSent && pSyncObj->GetChangeSerial() == wSerial)
                continue;
        }
        if (!_CheckBeforeSerializeTo(c, pStub, pSyncObj))
        {
            c->ClearPending(m);
            continue;
        }
        // The record keeps its pending flag or old serial, so a later walk finds it again.
        if (!HasRoom(pStream, pSyncObj))
            break;
        int r = pStream->GetBitPosition();
        pStream->WriteInt(0, m_iMsgBufLen);
        BOOL bWritten = _SerializeTo(pStream, c, pSyncObj, pStub);
        // An overflow shows up only here. The error is cleared so that the records after this one
        // can still be written, and the cut below takes the partial record out.
        if (pStream->GetWriteError())
        {
            pStream->ClearWriteError();
            bWritten = FALSE;
        }
        if (!bWritten)
        {
            CutStream(pStream, r);
            // For changes a FALSE result is normal, as it can mean that there was nothing to
            // write, so it is not logged.
            if (m != GSC_MSG_UPDATE_CHANGED)
                debug_out.DisplayMsg(0, 2, "GScMsg<CUSTOM_MSG, iMsgID, iMaxSize>::Serialize() error!", "%s",
                                     "_SerializeTo() fail ! back to last serialize point !");
            continue;
        }
        int iEnd = pStream->GetBitPosition();
        pStream->SetBitPosition(r, FALSE);
        // The length includes its own field: 13 bits of length and 40 bits of body give 53.
        // UnSerialize rejects a length smaller than the field.
        pStream->WriteInt(iEnd - r, m_iMsgBufLen);
        pStream->SetBitPosition(iEnd, FALSE);
        if (++n >= kMaxRecords)
            break;
    }
    int iEnd = pStream->GetBitPosition();
    pStream->SetBitPosition(iCountPos, FALSE);
    pStream->WriteInt(n, kRecordCountBits);
    pStream->SetBitPosition(iEnd, FALSE);
    return n > 0;
}

// Reads what Serialize wrote, going by each record's length rather than by what its reader
// consumed. A failed record costs only itself, while a malformed one ends the message; records
// applied before it stay applied.
void GScMsgImpl::UnSerialize()
{
    GUtMemoryStream* pStream = _RecvStream();
    if (!pStream)
        GUtAssertFailed("pStream && \"Get MemoryStream Fail(recv) !\"", __FILE__, __LINE__);
    pStream->DisableTypeCheck();
    const int m = MsgNumber();
    // The body starts at the first byte boundary behind the type id.
    int n = 0;
    if (pStream->AlignToByte() < 0 || !pStream->ReadInt(n, kRecordCountBits))
    {
        debug_out.DisplayMsg(0, 2, "GScMsg<CUSTOM_MSG, iMsgID, iMaxSize>::UnSerialize() error!",
                             "record count cannot be read, message dropped! MsgNumber:%d", m);
        return;
    }
    const int iCapacity = pStream->GetBitCapacity();
    for (int i = 0; i < n; ++i)
    {
        int s = pStream->GetBitPosition();
        int L = 0;
        // A length that cannot be read, that does not cover its own field or that points past the data
        // leaves no way to find the next record: the rest of the message is dropped.
        if (!pStream->ReadInt(L, m_iMsgBufLen) || L < m_iMsgBufLen || (int64_t)s + L > iCapacity)
        {
            debug_out.DisplayMsg(0, 2, "GScMsg<CUSTOM_MSG, iMsgID, iMaxSize>::UnSerialize() error!",
                                 "bad record length, rest of message dropped! MsgNumber:%d, record:%d", m, i);
            return;
        }
        // The record is read through a view that ends at the record's last byte.
        int iEndBit = s + L;
        // A record that starts at bit 16 with length 53 ends at bit 69, so the view covers 9 bytes
        // and its reader cannot run on beyond them into later records.
        GUtMemoryStream view(pStream->GetBuffer(), (iEndBit + 7) / 8);
        view.DisableTypeCheck();
        view.SetUTF8(pStream->GetUTF8());
        view.SetBitPosition(s + m_iMsgBufLen, FALSE);
        int iResult = _SerializeFrom(&view);
        // The view only borrows pStream's buffer, so it is detached before it goes out of scope.
        view.Detach();
        if (iResult == kRecordMalformed)
        {
            debug_out.DisplayMsg(0, 2, "GScMsg<CUSTOM_MSG, iMsgID, iMaxSize>::UnSerialize() error!",
                                 "record breaks the layout, rest of message dropped! MsgNumber:%d, record:%d",
                                 m, i);
            return;
        }
        if (iResult == kRecordFailed && _LogsFailures())
            debug_out.DisplayMsg(0, 2, "GScMsg<CUSTOM_MSG, iMsgID, iMaxSize>::UnSerialize() error!",
                                 "_SerializeFrom() fail ! MsgNumber:%d, go to next syncObj point !", m);
        // Jumps to the end given by the length, so a reader that stopped early or left bits unread
        // does not shift the next record.
        pStream->SetBitPosition(iEndBit, FALSE);
    }
}

// For use when a message could not be sent: the records marked as sent for this message number are
// put back by the class's own _UndoSerializeTo. It has to run before ClearSent, which removes the
// marks it looks for.
void GScMsgImpl::UndoAll(GScSyncStub* pStub)
{
    const int m = MsgNumber();
    GUtSafeMapIter<unsigned int, GScConnectedSyncObj> it(&pStub->Records());
    for (GScConnectedSyncObj* c = it.First(); c; c = it.Next())
        if (c->IsSent(m))
            _UndoSerializeTo(c);
}

void GScMsgImpl::ClearSent(GScSyncStub* pStub)
{
    const int m = MsgNumber();
    GUtSafeMapIter<unsigned int, GScConnectedSyncObj> it(&pStub->Records());
    for (GScConnectedSyncObj* c = it.First(); c; c = it.Next())
        c->ClearSent(m);
}

// ---------------------------------------------------------------------------------------------------------
// 202 connect

GScMsgConnect::GScMsgConnect() = default;
GScMsgConnect::~GScMsgConnect() = default;

BOOL GScMsgConnect::_CheckBeforeSerializeTo(GScConnectedSyncObj*, GScSyncStub* pSyncStub,
                                            GScSyncObj* pSyncObj)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    // Only the destination side of an object asks for a connection. FALSE makes Serialize clear
    // the pending flag, so the request is not repeated on its own.
    if (!pSyncObj->IsDest())
    {
        debug_out.DisplayMsg(0, 2, "GScMsgConnect::_CheckBeforeSerializeTo() warning!",
                             "Serialize connect message, but that syncObj is not DEST mode!(SyncStubID:%d)",
                             StubIDOf(pSyncStub));
        return FALSE;
    }
    return TRUE;
}

BOOL GScMsgConnect::HasRoom(GUtMemoryStream* pStream, GScSyncObj*)
{
    return _HasSmallRoom(pStream);
}

BOOL GScMsgConnect::_SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* c, GScSyncObj* pSyncObj,
                                 GScSyncStub*)
{
    // _SerializeFrom reads the id, the inner-id flag and the switch flag in this order and with
    // these widths, so both must change together.
    c->WriteSyncObjID(pStream);
    pStream->WriteInt(c->m_bInnerID ? 1 : 0, 1);
    pStream->WriteInt(pSyncObj->GetSwitchingState() == GSC_SWITCH_DEST_REQUESTING ? 1 : 0, 1);
    c->SetSent(GSC_MSG_CONNECT, TRUE);
    return TRUE;
}

int GScMsgConnect::_SerializeFrom(GUtMemoryStream* pStream)
{
    unsigned int iID = 0;
    int iInner = 0;
    int iSwitch = 0;
    if (!GScSyncReadSyncObjID(pStream, iID) || !pStream->ReadInt(iInner, 1) ||
        !pStream->ReadInt(iSwitch, 1) || iID == 0)
        return kRecordMalformed;
    // The request is only queued here, not answered; the entry passes to m_ReceiveList.
    _GScReceiveListData* pData = new _GScReceiveListData;
    pData->m_iSyncObjID = iID;
    pData->m_bInnerID = iInner;
    pData->m_bSwitch = iSwitch;
    m_ReceiveList.Add(pData);
    return kRecordApplied;
}

void GScMsgConnect::_UndoSerializeTo(GScConnectedSyncObj* c)
{
    debug_out.DisplayMsg(0, 2, "GScMsgConnect::_UndoSerializeTo()", "%s",
                         " SendMsg fail, undo this message !!");
    if (c->IsSent(GSC_MSG_CONNECT))
        c->SetPending(GSC_MSG_CONNECT);
}

// ---------------------------------------------------------------------------------------------------------
// 203 accept

BOOL GScMsgAcceptConnect::_CheckBeforeSerializeTo(GScConnectedSyncObj*, GScSyncStub* pSyncStub,
                                                  GScSyncObj* pSyncObj)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    if (!pSyncObj->IsSrc())
    {
        debug_out.DisplayMsg(
            0, 2, "GScMsgAcceptConnect::_CheckBeforeSerializeTo() warning!",
            "Serialize acceptConnect message, but that syncObj is not SRC mode!(SyncStubID:%d)",
            StubIDOf(pSyncStub));
        return FALSE;
    }
    return TRUE;
}

BOOL GScMsgAcceptConnect::HasRoom(GUtMemoryStream* pStream, GScSyncObj*)
{
    return _HasSmallRoom(pStream);
}

BOOL GScMsgAcceptConnect::_SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* c, GScSyncObj* pSyncObj,
                                       GScSyncStub*)
{
    c->WriteSyncObjID(pStream);
    pStream->WriteInt(pSyncObj->InnerSyncID(), Updater()->InnerSyncIDBits());
    pStream->WriteInt(c->m_wKey, 16);
    c->SetSent(GSC_MSG_ACCEPT_CONNECT, TRUE);
    // Opens the way for the first full update, whose check holds it back until the accept is
    // written.
    c->m_bAcceptSent = 1;
    return TRUE;
}

int GScMsgAcceptConnect::_SerializeFrom(GUtMemoryStream* pStream)
{
    GScSyncObjUpdater* pUpdater = Updater();
    unsigned int iID = 0;
    int iInnerID = 0;
    int iKey = 0;
    if (!GScSyncReadSyncObjID(pStream, iID) || !GScSyncReadInnerSyncID(pStream, iInnerID, FALSE) ||
        !pStream->ReadInt(iKey, 16) || iID == 0)
        return kRecordMalformed;
    // An inner id of 0 is accepted only while the inner-id mode is off; the upper bound refuses
    // ids beyond the updater's maximum number of objects before they are looked up or registered.
    if (iInnerID > pUpdater->NumMaxSyncObj() || (pUpdater->IsInnerIDMode() && iInnerID == 0))
        return kRecordMalformed;
    GScSyncObj* pSyncObj = pUpdater->FindSyncObj(iID);
    if (!pSyncObj)
    {
        debug_out.DisplayMsg(0, 2, "GScMsgAcceptConnect::_SerializeFrom() warning!",
                             "Can't get syncObj (ID:%d)", (int)iID);
        // The warning is already logged, so this counts as applied and UnSerialize just goes on to
        // the next record.
        return kRecordApplied;
    }
    if (pUpdater->IsInnerIDMode())
    {
        GScSyncObj* pHolder = pUpdater->GetSyncObjByInnerID(iInnerID);
        // An inner id that contradicts the registrations is refused: the record is skipped.
        if ((pSyncObj->InnerSyncID() != 0 && pSyncObj->InnerSyncID() != iInnerID) ||
            (pHolder && pHolder != pSyncObj))
        {
            debug_out.DisplayMsg(
                0, 2, "GScMsgAcceptConnect::_SerializeFrom() warning!",
                "inner id %d conflicts with the registrations, accept ignored (SyncObjID:0x%x)", iInnerID,
                iID);
            return kRecordFailed;
        }
        // The first accept registers the id, by which later updates find the object through
        // ReadObjectKey. A repeated accept with the same id passes the conflict test and registers
        // nothing.
        if (pSyncObj->InnerSyncID() == 0)
            pUpdater->_RegistryInnerSyncID(pSyncObj, iInnerID);
    }
    GScSyncStub* pSyncStub = pUpdater->GetSyncStub(FALSE, pSyncObj->ConnectStubID());
    if (!pSyncStub)
    {
        debug_out.DisplayMsg(0, 1, "GScMsgAcceptConnect::_SerializeFrom() error!",
                             "Get Connect Stub:%d fail for SyncObj:%x", pSyncObj->ConnectStubID().m_iStubID,
                             iID);
        return kRecordApplied;
    }
    GScConnectedSyncObj* c = pSyncStub->GetConnectedSyncObj(iID);
    if (!c)
    {
        debug_out.DisplayMsg(0, 1, "GScMsgAcceptConnect::_SerializeFrom() error!",
                             "Get ConedSyncObj fail for Stub:%d, SyncObj:%x", pSyncStub->StubID().m_iStubID,
                             iID);
        return kRecordApplied;
    }
    c->m_iInnerSyncObjID = iInnerID;
    // Kept because the disconnect message sends this key along with the object id.
    c->m_wKey = (WORD)iKey;
    // A repeated accept must not take a complete object back to connected, as GScMsgUpdateChanged
    // would then refuse its updates.
    if (pSyncObj->GetConnectionMode() != GSC_CONNECTION_MODE_CONNECTED &&
        pSyncObj->GetConnectionMode() != GSC_CONNECTION_MODE_COMPLETE)
        pSyncObj->_SetConnectionMode(GSC_CONNECTION_MODE_CONNECTED);
    return kRecordApplied;
}

void GScMsgAcceptConnect::_UndoSerializeTo(GScConnectedSyncObj* c)
{
    debug_out.DisplayMsg(0, 2, "GScMsgAcceptConnect::_UndoSerializeTo()", "%s",
                         " SendMsg fail, undo this message !!");
    if (c->IsSent(GSC_MSG_ACCEPT_CONNECT))
    {
        c->SetPending(GSC_MSG_ACCEPT_CONNECT);
        // Holds the first full update back again until the accept has been written anew.
        c->m_bAcceptSent = 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// 204 update

BOOL GScMsgUpdateChanged::_CheckBeforeSerializeTo(GScConnectedSyncObj* c, GScSyncStub* pSyncStub,
                                                  GScSyncObj* pSyncObj)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    const char* pText = nullptr;
    // Serialize has already tested the source role and the switching state for this message, so a
    // missing first full update is what normally stops a record here. The receiver would refuse
    // changes that arrive before it.
    if (!c->m_bFirstUpdateSent)
        pText = "UpdateChanged Flag not enable!(SyncStubID:%d)";
    else if (pSyncObj->IsSwitching())
        pText = "Can't Serialize UpdateChanged message, during the syncObj is switching sync "
                "mode!(SyncStubID:%d)";
    else if (!pSyncObj->IsSrc())
        pText = "Serialize UpdateChanged message, but that syncObj is not SRC mode!(SyncStubID:%d)";
    if (!pText)
        return TRUE;
    debug_out.DisplayMsg(0, 2, "GScMsgUpdateChanged::_CheckBeforeSerializeTo() warning!", pText,
                         StubIDOf(pSyncStub));
    return FALSE;
}

BOOL GScMsgUpdateChanged::HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj)
{
    // A not-guaranteed message takes no further record once its position has passed the limit; a
    // record that starts below the limit may still run over it.
    if (!m_bGuaranteed && pStream->GetBitPosition() > kNotGuaranteedLimitBits)
        return FALSE;
    return _HasUpdateRoom(pStream, pSyncObj);
}

BOOL GScMsgUpdateChanged::_SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* c, GScSyncObj* pSyncObj,
                                       GScSyncStub*)
{
    WriteObjectKey(pStream, c);
    int n = pSyncObj->WriteContentToStream(pStream, c, m_bGuaranteed);
    // A guaranteed update covers the not-guaranteed one too, so it moves both serials. They move
    // even when nothing was written, so the same serial alone does not bring the record up again.
    if (m_bGuaranteed)
        c->m_wGuaranteedSerial = pSyncObj->GetChangeSerial();
    c->m_wAnySerial = pSyncObj->GetChangeSerial();
    if (n > 0)
        c->SetSent(GSC_MSG_UPDATE_CHANGED, TRUE);
    // FALSE makes Serialize cut the object key out again, so no empty record is sent.
    return n > 0;
}

int GScMsgUpdateChanged::_SerializeFrom(GUtMemoryStream* pStream)
{
    GScSyncObj* pSyncObj = nullptr;
    int iResult = ReadObjectKey(pStream, pSyncObj);
    if (iResult != kRecordApplied)
        return iResult;
    if (!pSyncObj || !pSyncObj->IsDest())
        return kRecordFailed;
    // Updates are dropped during a switch; while this side's request is still out, that happens
    // without a log line.
    if (pSyncObj->IsSwitching())
    {
        if (pSyncObj->GetSwitchingState() != GSC_SWITCH_DEST_REQUESTING)
            debug_out.DisplayMsg(
                0, 2, "GScMsgUpdateChanged::_SerializeFrom() error!",
                "pSyncObj is in switching sync mode, ignore this update! (SyncObjID:0x%x, SyncState:%d)",
                pSyncObj->GetID(), pSyncObj->GetSwitchingState());
        return kRecordFailed;
    }
    // Changes build on the first full update, so they are dropped until it has been received.
    if (pSyncObj->GetConnectionMode() != GSC_CONNECTION_MODE_COMPLETE)
        return kRecordFailed;
    return pSyncObj->ReadContentFromStream(pStream, FALSE) < 0 ? kRecordFailed : kRecordApplied;
}

void GScMsgUpdateChanged::_UndoSerializeTo(GScConnectedSyncObj* c)
{
    debug_out.DisplayMsg(0, 2, "GScMsgUpdateChanged::_UndoSerializeTo()", "%s",
                         " SendMsg fail, undo this message !!");
    if (!c->IsSent(GSC_MSG_UPDATE_CHANGED))
        return;
    c->Rewind();
    GScSyncObj* pSyncObj = Updater()->GetSyncObjByInnerID(c->m_iInnerSyncObjID);
    if (pSyncObj)
    {
        // Serialize compares these serials with the object's change serial; left as they are, the
        // lost update would count as sent. The ones put back are those that _SerializeTo moved.
        if (m_bGuaranteed)
            c->m_wGuaranteedSerial = pSyncObj->GetResetSerial();
        c->m_wAnySerial = pSyncObj->GetResetSerial();
    }
}

// ---------------------------------------------------------------------------------------------------------
// 205 first full update

BOOL GScMsgFirstTimeUpdateAll::_CheckBeforeSerializeTo(GScConnectedSyncObj* c, GScSyncStub* pSyncStub,
                                                       GScSyncObj* pSyncObj)
{
    if (!pSyncObj)
        GUtAssertFailed("pSyncObj", __FILE__, __LINE__);
    // The receiver takes the full update only in connected mode, which the accept brings about, so
    // the accept has to be written first.
    if (!c->m_bAcceptSent)
    {
        debug_out.DisplayMsg(0, 2, "GScMsgFirstTimeUpdateAll::_CheckBeforeSerializeTo() warning!",
                             "FirstUpdateAll Flag not enable!(SyncStubID:%d)", StubIDOf(pSyncStub));
        return FALSE;
    }
    if (!pSyncObj->IsSrc())
    {
        debug_out.DisplayMsg(
            0, 2, "GScMsgFirstTimeUpdateAll::_CheckBeforeSerializeTo() error!",
            "Serialize FirstUpdateAll message, but that syncObj is not SRC mode!(SyncStubID:%d)",
            StubIDOf(pSyncStub));
        return FALSE;
    }
    return TRUE;
}

BOOL GScMsgFirstTimeUpdateAll::HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj)
{
    return _HasUpdateRoom(pStream, pSyncObj);
}

BOOL GScMsgFirstTimeUpdateAll::_SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* c,
                                            GScSyncObj* pSyncObj, GScSyncStub* pSyncStub)
{
    WriteObjectKey(pStream, c);
    // The result is not tested, unlike in GScMsgUpdateChanged: this record goes out in any case,
    // since it is what makes the receiver complete.
    pSyncObj->WriteContentToStream(pStream, c, TRUE);
    // Only the stub through which the object is connected gets a 1 here, and only while the switch
    // is requested. Writing it moves the state to handed over, so a further full update in that
    // state carries 0.
    BOOL bSwitchDone = pSyncObj->GetSwitchingState() == GSC_SWITCH_SRC_REQUESTED && pSyncStub &&
                       pSyncObj->ConnectStubID() == pSyncStub->StubID();
    pStream->WriteInt(bSwitchDone ? 1 : 0, 1);
    if (bSwitchDone)
        pSyncObj->_ChangingSyncModeState(GSC_SWITCH_SRC_HANDED_OVER);
    c->SetSent(GSC_MSG_FIRST_TIME_UPDATE_ALL, TRUE);
    c->m_bFirstUpdateSent = 1;
    // The full content covers the changes made so far, so both serials are brought level and the
    // next update is due only after a newer change.
    c->m_wGuaranteedSerial = pSyncObj->GetChangeSerial();
    c->m_wAnySerial = pSyncObj->GetChangeSerial();
    return TRUE;
}

int GScMsgFirstTimeUpdateAll::_SerializeFrom(GUtMemoryStream* pStream)
{
    static const char* const pTitle = "GScMsgFirstTimeUpdateAll::_SerializeFrom() error!";
    GScSyncObj* pSyncObj = nullptr;
    int iResult = ReadObjectKey(pStream, pSyncObj);
    if (iResult != kRecordApplied)
        return iResult;
    if (!pSyncObj)
    {
        debug_out.DisplayMsg(0, 2, pTitle, "%s", "pSyncObj == NULL !");
        return kRecordFailed;
    }
    if (!pSyncObj->IsDest())
    {
        debug_out.DisplayMsg(0, 2, pTitle, "%s", "pSyncObj is not in Dest mode !");
        return kRecordFailed;
    }
    // After the first full update the mode is complete, so a second one on the same connection is
    // refused here.
    if (pSyncObj->GetConnectionMode() != GSC_CONNECTION_MODE_CONNECTED)
    {
        debug_out.DisplayMsg(
            0, 2, pTitle,
            "receive all data but Obj connection mode != GSC_CONNECTION_MODE_CONNECTED !(CurMode:%d)",
            pSyncObj->GetConnectionMode());
        return kRecordFailed;
    }
    if (pSyncObj->ReadContentFromStream(pStream, TRUE) < 0)
        return kRecordFailed;
    int iSwitchDone = 0;
    if (!pStream->ReadInt(iSwitchDone, 1))
        return kRecordFailed;
    // The mode is set before the callback, so OnFirstTimeReceiveCompleteData already sees a
    // complete object; the switching state moves on only after it.
    pSyncObj->_SetConnectionMode(GSC_CONNECTION_MODE_COMPLETE);
    pSyncObj->OnFirstTimeReceiveCompleteData();
    if (pSyncObj->GetSwitchingState() == GSC_SWITCH_DEST_REQUESTING)
        pSyncObj->_ChangingSyncModeState(GSC_SWITCH_DEST_RECEIVED);
    else if (pSyncObj->GetSwitchingState() == GSC_SWITCH_FORMER_SRC_CONNECTING)
        pSyncObj->_ChangingSyncModeState(GSC_SWITCH_FORMER_SRC_RECEIVED);
    return kRecordApplied;
}

void GScMsgFirstTimeUpdateAll::_UndoSerializeTo(GScConnectedSyncObj* c)
{
    debug_out.DisplayMsg(0, 2, "GScMsgFirstTimeUpdateAll::_UndoSerializeTo()", "%s",
                         " SendMsg fail, undo this message!!");
    if (!c->IsSent(GSC_MSG_FIRST_TIME_UPDATE_ALL))
        return;
    c->SetPending(GSC_MSG_FIRST_TIME_UPDATE_ALL);
    c->Rewind();
    // Stops updates until the full content has been written again.
    c->m_bFirstUpdateSent = 0;
}

// ---------------------------------------------------------------------------------------------------------
// 206 disconnect

GScMsgDisconnect::GScMsgDisconnect() = default;
GScMsgDisconnect::~GScMsgDisconnect() = default;

BOOL GScMsgDisconnect::_CheckBeforeSerializeTo(GScConnectedSyncObj* c, GScSyncStub* pSyncStub,
                                               GScSyncObj* pSyncObj)
{
    // The object may be null, since Serialize lets a disconnect through for one that no longer
    // exists.
    if (!pSyncObj || !pSyncObj->IsSwitching())
        return TRUE;
    debug_out.DisplayMsg(
        0, 2, "GScMsgDisconnect::_CheckBeforeSerializeTo() warning!",
        "Can't Serialize Disconnect message, during the syncObj is switching sync mode!(SyncStubID:%d)",
        StubIDOf(pSyncStub));
    // Sets the same mark as a written disconnect, though nothing goes to the peer.
    c->m_bRemove = 1;
    return FALSE;
}

BOOL GScMsgDisconnect::HasRoom(GUtMemoryStream* pStream, GScSyncObj*)
{
    return _HasSmallRoom(pStream);
}

BOOL GScMsgDisconnect::_SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* c, GScSyncObj*,
                                    GScSyncStub*)
{
    c->WriteSyncObjID(pStream);
    pStream->WriteInt(c->m_wKey, 16);
    c->SetSent(GSC_MSG_DISCONNECT, TRUE);
    // The undo takes this mark back after a failed send, so the record has to stay until the
    // outcome of the send is known.
    c->m_bRemove = 1;
    return TRUE;
}

int GScMsgDisconnect::_SerializeFrom(GUtMemoryStream* pStream)
{
    unsigned int iID = 0;
    int iKey = 0;
    if (!GScSyncReadSyncObjID(pStream, iID) || !pStream->ReadInt(iKey, 16) || iID == 0)
        return kRecordMalformed;
    _GScReceiveListData* pData = new _GScReceiveListData;
    pData->m_iSyncObjID = iID;
    pData->m_wKey = (WORD)iKey;
    m_ReceiveList.Add(pData);
    return kRecordApplied;
}

void GScMsgDisconnect::_UndoSerializeTo(GScConnectedSyncObj* c)
{
    debug_out.DisplayMsg(0, 2, "GScMsgDisconnect::_UndoSerializeTo()", "%s",
                         " SendMsg fail, undo this message !!");
    if (!c->IsSent(GSC_MSG_DISCONNECT))
        return;
    c->SetPending(GSC_MSG_DISCONNECT);
    // Keeps the record, because the repeated message needs its id and key.
    c->m_bRemove = 0;
}
