/*
 * Keeps one synchronised object's elements, its place in the connection handshake and its
 * switching state, and packs changed elements into a bit stream or applies them from one. Elements
 * are added first, since their count fixes the width of the index fields used by both stream
 * methods. A destination then starts through BeginSync or _BeginConnect, _UpdateConnecting drives
 * the request and its waiting time, and LeaveSync ends the connection. Nothing is sent from here:
 * the code marks messages as pending on connection records held by the updater, which is looked up
 * afresh on each use because it may be absent.
 */
#include "KLib/Sync/GScSyncObj.h"

#include "KLib/Sync/GScSyncObjUpdater.h"
#include "KLib/Sync/GScSyncStub.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

GScSyncObj::GScSyncObj()
    : m_iID(0), m_iInnerSyncID(0), m_iSyncFlags(0), m_iConnectionMode(GSC_CONNECTION_MODE_NONE),
      m_iConnectAttempts(0), m_bReceivedActive(1), m_iSwitchingState(GSC_SWITCH_NONE),
      _m_iAllElementsMaxBits(0), m_iElementIndexBits(0), m_wChangeSerial(0xFFFF), m_wResetSerial(0xFFFF)
{
}

// An object still in a connection leaves it first, while its ID is registered; one in mode NONE
// has only its switching state to drop.
GScSyncObj::~GScSyncObj()
{
    if (m_iConnectionMode == GSC_CONNECTION_MODE_NONE)
        _EndSwitchSyncMode();
    else
        LeaveSync(TRUE, TRUE, TRUE);
    if (GScSyncObjUpdater::SyncUpdater())
        _Unregister();
}

void GScSyncObj::OnElementChanged(GScElement*)
{
    // The sum is made in an int so that the wrap is tested before narrowing. From the initial
    // 0xFFFF the first change gives 65536, which becomes serial 0.
    int iNext = m_wChangeSerial + 1;
    m_wChangeSerial = (WORD)(iNext > GScElement::kMaxChangeSerial ? 0 : iNext);
}

// An element's position is its index in the stream and the count sets the field width, so both
// ends must add the same elements in the same order before any content is exchanged.
void GScSyncObj::AddElement(GScElement* pElement)
{
    GUT_ASSERT(pElement);
    pElement->SetOwner(this);
    m_ElementList.Add(pElement);
    // The field must hold indexes, the extra index that marks the active flag, and the entry
    // count. With 3 elements these are 0 to 2, 3, and at most 4, hence count + 1. The size
    // estimate below uses this width, so it is set first.
    m_iElementIndexBits = GUtBitCount((unsigned int)m_ElementList.GetCount() + 1u);
    _CalculateAllElementsMaxBits();
}

// Returns null outside the list; ReadContentFromStream relies on this to catch a bad index from
// the stream.
GScElement* GScSyncObj::GetElement(int iPosition)
{
    if (iPosition < 0 || iPosition >= m_ElementList.GetCount())
        return nullptr;
    return static_cast<GScElement*>(m_ElementList.GetAt(iPosition));
}

void GScSyncObj::_CalculateAllElementsMaxBits()
{
    int iCount = m_ElementList.GetCount();
    int iBits = 0;
    for (int i = 0; i < iCount; ++i)
        iBits += GetElement(i)->BitLen();
    // The extra one in count + 1 stands for the active flag's entry. Three 32-bit elements with a
    // 3-bit index give 96 + 4 * 3 + 4 * 20 = 188 bits, which the check below takes as 188 / 8 + 1
    // = 24 bytes.
    iBits += (iCount + 1) * m_iElementIndexBits + (iCount + 1) * 20;
    _m_iAllElementsMaxBits = iBits;
    if (iBits / 8 + 1 > kMaxContentBytes)
    {
        debug_out.DisplayMsg(1, 1, "GScSyncObj::_CalculateAllElementsMaxBits() error !", "%s",
                             "_m_iAllElementsMaxBits is greater than UpdateChanged's safety buffer size !");
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
}

void GScSyncObj::_Unregister()
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        return;
    // ID 0 means that no ID was registered. The inner ID is removed in either case.
    if (m_iID != 0)
        pUpdater->_UnregistrySyncObj(m_iID, this);
    pUpdater->_UnregistryInnerSyncID(this);
}

void GScSyncObj::SetID(unsigned int iID)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    GUT_ASSERT(pUpdater);
    // The old entry has to go while m_iID still holds the old ID, as _Unregister looks it up by
    // that.
    if (m_iID != 0)
        _Unregister();
    m_iID = iID;
    pUpdater->_RegistrySyncObj(iID, this);
}

void GScSyncObj::SetSyncFlags(int iFlags)
{
    _SetSyncFlags(iFlags, TRUE, TRUE);
}

void GScSyncObj::_SetSyncFlags(int iFlags, BOOL bSendMsg, BOOL bEndSwitching)
{
    // The connection is left before the flags are replaced, so the disconnect still runs under the
    // old role.
    if (m_iConnectionMode != GSC_CONNECTION_MODE_NONE)
        LeaveSync(bSendMsg, bEndSwitching, FALSE);
    m_iSyncFlags = iFlags;
    // A source needs no handshake and is complete at once; any other object waits in NONE until a
    // connection is begun.
    m_iConnectionMode = (iFlags & GSC_SYNC_SRC) ? GSC_CONNECTION_MODE_COMPLETE : GSC_CONNECTION_MODE_NONE;
}

// With bSendMsg the destination's record is kept and marked, because the disconnect message is
// packed from it later; without it the record is deleted immediately. The mode becomes NONE last,
// so OnDisconnected still sees the old mode and a mode set inside it is overwritten.
void GScSyncObj::LeaveSync(BOOL bSendMsg, BOOL bEndSwitching, BOOL bNotify)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (pUpdater)
    {
        if (IsSrc())
            pUpdater->DisconnectFromAllStubs(m_iID, bSendMsg);
        if (IsDest() && pUpdater->GetConnectStub(m_ConnectStubID))
        {
            if (bSendMsg)
            {
                GScConnectedSyncObj* pRecord = pUpdater->GetConnectedSyncObj(this, FALSE, m_ConnectStubID);
                if (pRecord)
                    pRecord->SetPending(GSC_MSG_DISCONNECT);
            }
            else
                pUpdater->DeleteConnectedSyncObj(this, FALSE, m_ConnectStubID, 0xFFFF);
        }
    }
    if (bEndSwitching)
        _EndSwitchSyncMode();
    if (bNotify)
        OnDisconnected((int)m_iID);
    m_iConnectionMode = GSC_CONNECTION_MODE_NONE;
}

// Only sets the state; the connect request itself is made by the next _UpdateConnecting. Calls in
// any mode but NONE are ignored.
void GScSyncObj::BeginSync(BOOL bAskToSwitch)
{
    if (m_iConnectionMode != GSC_CONNECTION_MODE_NONE)
        return;
    m_iConnectionMode = GSC_CONNECTION_MODE_CONNECT;
    if (!bAskToSwitch)
        _EndSwitchSyncMode();
    else
    {
        BOOL bOK = _RequestSwitchSyncMode(m_ConnectStubID, GSC_SWITCH_DEST_REQUESTING);
        if (!bOK)
            GUtAssertFailed("bOK", __FILE__, __LINE__);
    }
    m_iConnectAttempts = 0;
}

// Same start as BeginSync, but leaves the switching state untouched.
void GScSyncObj::_BeginConnect()
{
    if (m_iConnectionMode != GSC_CONNECTION_MODE_NONE)
        return;
    m_iConnectionMode = GSC_CONNECTION_MODE_CONNECT;
    m_iConnectAttempts = 0;
}

// The mode doubles as a timer: WAIT_ACCEPT is the starting value and each call takes iSteps *
// iRate off it. With 7 left, 2 steps at rate 5 give -3, which is held at 0.
void GScSyncObj::_UpdateConnecting(int iSteps, int iRate)
{
    if (!IsDest() || m_iConnectionMode == GSC_CONNECTION_MODE_COMPLETE ||
        m_iConnectionMode == GSC_CONNECTION_MODE_NONE || m_iConnectionMode == GSC_CONNECTION_MODE_CONNECTED)
        return;
    if (m_iConnectionMode == GSC_CONNECTION_MODE_CONNECT)
    {
        _RequestConnect();
        ++m_iConnectAttempts;
        // The counter is raised before the test, so kMaxConnectAttempts requests lead to a wait
        // and the next one ends in failure. BeginSync called from OnConnectFail has no effect,
        // since the mode is not yet NONE.
        if (m_iConnectAttempts <= kMaxConnectAttempts)
            m_iConnectionMode = GSC_CONNECTION_MODE_WAIT_ACCEPT;
        else
        {
            OnConnectFail();
            m_iConnectionMode = GSC_CONNECTION_MODE_NONE;
        }
        return;
    }
    if (m_iConnectionMode >= 1 && m_iConnectionMode <= GSC_CONNECTION_MODE_WAIT_ACCEPT)
    {
        int iMode = m_iConnectionMode - iSteps * iRate;
        m_iConnectionMode = iMode < 0 ? 0 : iMode;
    }
}

void GScSyncObj::_RequestConnect()
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
        GUtAssertFailed("pUpdater", __FILE__, __LINE__);
    // Without the stub no request is marked, yet the caller still counts the attempt.
    if (!pUpdater->GetConnectStub(m_ConnectStubID))
        return;
    GScConnectedSyncObj* pConedSyncObj =
        pUpdater->AddConnectedSyncObj(this, FALSE, m_ConnectStubID, pUpdater->IsInnerIDMode());
    if (!pConedSyncObj)
        GUtAssertFailed("pConedSyncObj", __FILE__, __LINE__);
    pConedSyncObj->SetPending(GSC_MSG_CONNECT);
}

BOOL GScSyncObj::_RequestSwitchSyncMode(const GScSyncStubID& id, int iState)
{
    if (IsSwitching())
    {
        debug_out.DisplayMsg(1, 1, "GScSyncObj::_RequestSwitchSyncMode() error !", "%s",
                             "Shouldn't chamge switch sync mode flag during switching sync mode !");
        return FALSE;
    }
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
    {
        debug_out.DisplayMsg(1, 1, "GScSyncObj::_RequestSwitchSyncMode() error !", "%s",
                             "SyncUpdater not exist !");
        return FALSE;
    }
    // The stub ID must be set before the switching state, because ConnectStubID asserts while a
    // switch is under way.
    ConnectStubID(id);
    m_iSwitchingState = iState;
    pUpdater->_AddChangingSyncModeInfo(m_iID, iState);
    return TRUE;
}

void GScSyncObj::_ChangingSyncModeState(int iState)
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (!pUpdater)
    {
        debug_out.DisplayMsg(1, 1, "GScSyncObj::_ChangingSyncModeState() error !", "%s",
                             "SyncUpdater not exist !");
        return;
    }
    m_iSwitchingState = iState;
    pUpdater->_SetChangingSyncModeState(m_iID, iState);
}

void GScSyncObj::_EndSwitchSyncMode()
{
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    if (pUpdater)
        pUpdater->_RemoveChangingSyncModeInfo(m_iID);
    // Cleared even without an updater, so the object does not stay in a switch.
    m_iSwitchingState = GSC_SWITCH_NONE;
}

void GScSyncObj::ConnectStubID(const GScSyncStubID& id)
{
    if (IsSwitching())
    {
        debug_out.DisplayMsg(1, 1, "GScSyncObj::ConnectStubID() error !", "%s",
                             "Can't set Connect StubID when this SyncObj is switching SyncMode !!");
        GUtAssertFailed("0", __FILE__, __LINE__);
    }
    m_ConnectStubID = id;
}

// Stops at the first element that fails; those before it keep their copied values.
BOOL GScSyncObj::CopyFrom(GScSyncObj* pOther)
{
    if (!pOther || pOther->GetElementCount() != GetElementCount())
        return FALSE;
    for (int i = 0; i < GetElementCount(); ++i)
        if (!GetElement(i)->CopyFrom(pOther->GetElement(i)))
            return FALSE;
    return TRUE;
}

// Writes an entry count, then an index and value per changed element, and returns the count. Each
// element's period counter decides which pass handles it: 0 the guaranteed one, other values the
// not-guaranteed one. In all-guaranteed mode every call handles all elements that have a record.
int GScSyncObj::WriteContentToStream(GUtMemoryStream* pStream, GScConnectedSyncObj* pRecord, BOOL bGuaranteed)
{
    if (!pStream || !pRecord)
        return 0;
    const int b = m_iElementIndexBits;
    int iCountPos = pStream->GetBitPosition();
    pStream->WriteInt(0, b);
    int n = 0;
    GScSyncObjUpdater* pUpdater = GScSyncObjUpdater::SyncUpdater();
    BOOL bAllGuaranteed = pUpdater && pUpdater->IsAllGuaranteedMode();
    if (bAllGuaranteed)
        bGuaranteed = TRUE;
    int iCount = GetElementCount();
    if (pRecord->m_bActive)
    {
        for (int i = 0; i < iCount; ++i)
        {
            GScElement* pElement = GetElement(i);
            _GScConnectedSyncElement* pSent =
                i < pRecord->GetElementRecordCount() ? pRecord->GetElementRecord(i) : nullptr;
            if (!pSent)
                continue;
            WORD wSerial = pElement->GetChangeSerial();
            if (bAllGuaranteed || (bGuaranteed && pSent->m_btPeriodCounter == 0))
            {
                // Compared with the last guaranteed serial, not the last one sent. If serial 7
                // went out unguaranteed and the guaranteed serial is still 5, the value is written
                // again here.
                if (wSerial != pSent->m_wGuaranteedSerial)
                {
                    pStream->WriteInt(i, b);
                    pElement->WriteTo(pStream);
                    ++n;
                }
                pSent->m_wGuaranteedSerial = wSerial;
                // A guaranteed send counts for both serials, so the next not-guaranteed pass does
                // not repeat the value.
                pSent->m_wAnySerial = wSerial;
                pSent->Advance();
            }
            else if (!bGuaranteed && pSent->m_btPeriodCounter != 0)
            {
                if (wSerial != pSent->m_wAnySerial)
                {
                    pStream->WriteInt(i, b);
                    pElement->WriteTo(pStream);
                    ++n;
                }
                pSent->m_wAnySerial = wSerial;
                pSent->Advance();
            }
        }
    }
    // The active flag travels only in guaranteed content, under the index just past the last
    // element. It is written even for an inactive record, whose elements are all held back.
    if (bGuaranteed && pRecord->m_bActive != pRecord->m_bActiveSent)
    {
        pStream->WriteInt(iCount, b);
        pStream->WriteInt(pRecord->m_bActive ? 1 : 0, 1);
        pRecord->m_bActiveSent = pRecord->m_bActive;
        ++n;
    }
    // The count is known only now, so it is written over the zero placed at the start, and the
    // position then returns to the end.
    int iEnd = pStream->GetBitPosition();
    pStream->SetBitPosition(iCountPos, FALSE);
    pStream->WriteInt(n, b);
    pStream->SetBitPosition(iEnd, FALSE);
    return n;
}

// Returns the number of entries, or -1 when the block could not be read to its end. Entries read
// before a failure stay applied and are still reported. An object that is not a destination passes
// bSkip to each element, so the stream is still read through.
int GScSyncObj::ReadContentFromStream(GUtMemoryStream* pStream, BOOL bFirstTime)
{
    BOOL bSkip = !IsDest();
    if (bSkip)
        debug_out.DisplayMsg(1, 2, "GScSyncObj::ReadContentFromStream() warning!",
                             "syncOBJ %d is not a dest mode obj !", (int)m_iID);
    const int b = m_iElementIndexBits;
    int iCount = GetElementCount();
    int n = 0;
    BOOL bReadable = pStream->ReadInt(n, b);
    BOOL bActiveChanged = FALSE;
    for (int iEntry = 0; bReadable && iEntry < n; ++iEntry)
    {
        int i = 0;
        if (!pStream->ReadInt(i, b))
        {
            bReadable = FALSE;
            break;
        }
        if (i == iCount)
        {
            int iActive = 0;
            if (!pStream->ReadInt(iActive, 1))
            {
                bReadable = FALSE;
                break;
            }
            if (iActive != m_bReceivedActive)
            {
                m_bReceivedActive = iActive;
                bActiveChanged = TRUE;
            }
            continue;
        }
        GScElement* pElement = GetElement(i);
        if (!pElement)
        {
            // The rest of the block cannot be interpreted without knowing this entry's width.
            debug_out.DisplayMsg(1, 2, "GScSyncObj::ReadContentFromStream() warning!",
                                 "can't find syncElement idx: %d in syncOBJ %d", i, (int)m_iID);
            bReadable = FALSE;
            break;
        }
        if (!pElement->ReadFrom(pStream, bSkip))
        {
            bReadable = FALSE;
            break;
        }
        // Changes are only collected here, so the callbacks below run after the whole block is
        // read and do not see a half-applied update. A grouped element is reported through its
        // group instead of its index.
        if (!bFirstTime && !bSkip)
        {
            if (pElement->GetGroup() == GScElement::kNoGroup)
                m_ChangedIndexes.insert(i);
            else
                m_ChangedGroups.insert(pElement->GetGroup());
        }
    }
    // A first full update raises no callbacks, not even for a changed active flag.
    if (!bFirstTime)
    {
        for (int i : m_ChangedIndexes)
            OnChanged(i, GetElement(i));
        m_ChangedIndexes.clear();
        for (WORD wGroup : m_ChangedGroups)
            OnGroupChanged(wGroup);
        m_ChangedGroups.clear();
        if (bActiveChanged)
            OnActiveUpdate(m_bReceivedActive);
    }
    m_ChangedIndexes.clear();
    m_ChangedGroups.clear();
    return bReadable ? n : -1;
}
