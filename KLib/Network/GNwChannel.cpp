/*
 * Moves packets between the program and a socket: send channels number and queue outgoing packets
 * and push them out within a byte budget, while receive channels join arriving pieces into whole
 * messages and hold those until they are fetched. Channels own their queued packets, and a fetched
 * packet passes to the caller. The delivery kinds differ mostly in what they discard: most-recent
 * channels drop what a newer message replaces, time-critical ones drop what has outlived its
 * lifetime. Receive channels count the bytes they hold, so whatever is admitted must be given back
 * when it leaves. TCP sending also remembers how far a half-written packet got.
 */
#include "KLib/Network/GNwChannel.h"

#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtStream.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Returns the current number and steps the counter, which wraps to 0 so that numbers stay within 0
// to GNW_MSGNO_RANGE - 1.
int NextMessageNo(int& nCounter)
{
    int n = nCounter;
    nCounter = n + 1 >= GNW_MSGNO_RANGE ? 0 : n + 1;
    return n;
}

// Marks the packet as a complete message of one piece. The piece size is taken from the payload,
// so the payload length has to be final by now.
void Number(GNwPacket* p, int iMessageNo)
{
    p->SetPieceCount(1);
    p->SetPieceIndex(0);
    p->SetPieceSize(p->PayloadLength());
    p->SetMessageNo(iMessageNo);
}

void DeleteAll(std::list<GNwPacket*>& list)
{
    for (GNwPacket* p : list)
        delete p;
    list.clear();
}

int WholeSeconds(float f)
{
    return int(f);
}
} // namespace

// Numbers wrap, so a gap of 32766 or more is read as a wrap and reverses the comparison. With a =
// 5 and b = 3 the gap is 2 and a is newer; with a = 3 and b = 65000 the gap is 64997, so the
// smaller a is newer. Equal numbers are not newer.
BOOL GNwIsNewerMessageNo(int a, int b)
{
    int d = std::abs(a - b);
    return d < 32766 ? a > b : a < b;
}

// ---- receive side, common

namespace
{
// A copy of a received piece, as long as its payload.
GNwPacket* CopyPiece(const GNwPacket& piece)
{
    int iPayload = piece.PayloadLength();
    GNwPacket* p = new GNwPacket(iPayload);
    p->CopyHeaderFrom(piece);
    if (iPayload > 0)
        std::memcpy(p->Payload(), piece.Payload(), size_t(iPayload));
    return p;
}

// The whole message from its iCount pieces (all present, index order), as long as they are together.
GNwPacket* MakeWhole(const GNwPacket* const* apPiece, int iCount)
{
    // Only the last piece may be shorter than the slot size, so three pieces of size 1000 whose
    // last carries 200 bytes need 2 * 1000 + 200 = 2200 bytes. With one piece the slot size drops
    // out of the sum.
    int iSize = apPiece[0]->PieceSize();
    GNwPacket* p = new GNwPacket((iCount - 1) * iSize + apPiece[iCount - 1]->PayloadLength());
    p->CopyHeaderFrom(*apPiece[0]);
    for (int i = 0; i < iCount; ++i)
        p->AddPiece(*apPiece[i]);
    return p;
}
} // namespace

GNwPartialMessage::GNwPartialMessage(int iCount, int iSize, unsigned uArrival)
    : m_apPiece{}, m_nCount(iCount), m_nSize(iSize), m_nReceived(0), m_nBytes(0), m_uArrival(uArrival),
      m_Age(-1.0f)
{
}

// Slots whose piece never came are still null, and deleting null does nothing, so an incomplete
// message needs no special case.
GNwPartialMessage::~GNwPartialMessage()
{
    for (GNwPacket* p : m_apPiece)
        delete p;
}

GNwReceiveChannel::GNwReceiveChannel()
    : m_pOwner(nullptr), m_nHeldBytes(0), m_uArrivals(0), m_RefusedLog("GNwReceiveChannel: piece refused"),
      m_PartialLog("GNwReceiveChannel: partial message dropped"),
      m_DroppedLog("GNwReceiveChannel: unread packet dropped"), m_CloseLog("GNwReceiveChannel: closing")
{
}

// For packets that were admitted to the ready list. _Forget takes the packet, so it has to run
// before the delete.
void GNwReceiveChannel::_DeletePacket(GNwPacket* pPacket)
{
    _Forget(pPacket);
    delete pPacket;
}

void GNwReceiveChannel::_DeleteAll(std::list<GNwPacket*>& list)
{
    for (GNwPacket* p : list)
        _DeletePacket(p);
    list.clear();
}

// Gives back the bytes of all stored pieces at once, then frees them. The iterator is invalid
// afterwards, so a caller that goes on must have moved past the entry or must reset its iterator.
void GNwReceiveChannel::_DeletePartial(PartialMap& partials, PartialMap::iterator it)
{
    m_nHeldBytes -= it->second->m_nBytes;
    delete it->second;
    partials.erase(it);
}

void GNwReceiveChannel::_DeleteAll(PartialMap& partials)
{
    while (!partials.empty())
        _DeletePartial(partials, partials.begin());
}

void GNwReceiveChannel::_RequestClose(int iCode, const char* pBefore, int iNumber, const char* pAfter)
{
    // The first close request stands: a later one neither replaces its code nor logs again.
    if (m_pOwner && m_pOwner->CloseRequest() != 0)
        return;
    if (m_pOwner)
        m_pOwner->_RequestClose(iCode);
    if (m_CloseLog.Pass())
        debug_out << "GNwReceiveChannel: " << pBefore << iNumber << pAfter
                  << ", closing the connection (code " << iCode << ")\n";
}

// Reserves room for bytes about to be held. With an owner the limit applies to the total the owner
// reports, otherwise to this channel alone; reaching the limit exactly is still allowed. A refusal
// also asks for the connection to be closed and reserves nothing, so only a TRUE result has to be
// given back later.
BOOL GNwReceiveChannel::_Admit(int nBytes)
{
    int iHeld = m_pOwner ? m_pOwner->ReceiveHeldBytes() : m_nHeldBytes;
    if (iHeld + nBytes > _GNwSocketBase::MAX_RECEIVE_HOLD)
    {
        _RequestClose(_GNwSocketBase::ERROR_RECEIVE_HOLD, "more than ", int(_GNwSocketBase::MAX_RECEIVE_HOLD),
                      " bytes held in received packets");
        return FALSE;
    }
    m_nHeldBytes += nBytes;
    return TRUE;
}

// Returns a new packet, owned by the caller, once the message is complete. Null means either that
// the piece was refused or that it was stored and others are still awaited; the caller cannot tell
// which. The piece itself is only read and copied, so it stays with the caller.
GNwPacket* GNwReceiveChannel::_Reassemble(PartialMap& partials, const GNwPacket& piece, BOOL bRestartAge)
{
    int iCount = piece.PieceCount(), iIndex = piece.PieceIndex(), iSize = piece.PieceSize();
    int iPayload = piece.PayloadLength();
    // Only pieces that fit one packet of at most 32768 payload bytes are taken; every piece but the last
    // fills its slot.
    if (iCount < 1 || iCount > GNW_MAX_PIECES || iIndex >= iCount || iCount * iSize > GNW_MAX_PAYLOAD ||
        iPayload < 0 || iPayload > iSize || (iIndex < iCount - 1 && iPayload != iSize))
    {
        if (m_RefusedLog.Pass())
            debug_out << "GNwReceiveChannel: refused a piece that does not fit (count " << iCount
                      << ", index " << iIndex << ", size " << iSize << ", payload " << iPayload << ")\n";
        return nullptr;
    }
    if (iCount == 1)
    {
        // A whole message: its copy is as long as its payload, whatever piece size the header claims.
        const GNwPacket* pPiece = &piece;
        return MakeWhole(&pPiece, 1);
    }
    int iKey = piece.MessageNo();
    auto it = partials.find(iKey);
    if (it != partials.end())
    {
        GNwPartialMessage* pPartial = it->second;
        if (pPartial->m_nCount != iCount || pPartial->m_nSize != iSize)
        {
            // The number came round again: the message that had it can no longer complete.
            if (m_PartialLog.Pass())
                debug_out << "GNwReceiveChannel: message " << iKey
                          << " left incomplete, a piece of another shape took its number\n";
            _DeletePartial(partials, it);
            it = partials.end();
        }
        else if (pPartial->m_apPiece[iIndex])
        {
            if (m_RefusedLog.Pass())
                debug_out << "GNwReceiveChannel: piece " << iIndex << " of message " << iKey
                          << " came twice, refused\n";
            return nullptr;
        }
    }
    // Room is reserved before anything is copied or evicted, so a refused piece leaves the other
    // messages in reassembly untouched.
    if (!_Admit(HeldBytesOf(iPayload)))
        return nullptr;
    if (it == partials.end())
    {
        if (partials.size() >= MAX_PARTIAL)
        {
            // Reassembly room is bounded: the message that began longest ago goes.
            auto oldest = partials.begin();
            // Subtracting the next arrival number in unsigned arithmetic keeps the order across a
            // wrap; the smallest difference is the oldest. If the counter has wrapped to 2, a
            // 32-bit arrival of 4294967295 gives 4294967293 and arrival 0 gives 4294967294, so the
            // one from before the wrap goes first.
            for (auto e = partials.begin(); e != partials.end(); ++e)
                if (e->second->m_uArrival - m_uArrivals < oldest->second->m_uArrival - m_uArrivals)
                    oldest = e;
            if (m_PartialLog.Pass())
                debug_out << "GNwReceiveChannel: " << int(MAX_PARTIAL)
                          << " messages in reassembly, the oldest (message " << oldest->first
                          << ") dropped\n";
            _DeletePartial(partials, oldest);
        }
        it = partials.emplace(iKey, new GNwPartialMessage(iCount, iSize, m_uArrivals++)).first;
    }
    GNwPartialMessage* pPartial = it->second;
    pPartial->m_apPiece[iIndex] = CopyPiece(piece);
    // Must match the amount passed to _Admit above, because _DeletePartial gives back exactly this
    // sum.
    pPartial->m_nBytes += HeldBytesOf(iPayload);
    if (++pPartial->m_nReceived < iCount)
        return nullptr;
    GNwPacket* p = MakeWhole(pPartial->m_apPiece, iCount);
    // The pieces' bytes are given back before the caller admits the joined packet, so the same
    // message is not counted twice.
    _DeletePartial(partials, it);
    // The age then runs from completion rather than from the header of the first piece. The UDP
    // channels ask for this, the TCP ones do not.
    if (bRestartAge)
        p->RestartAge();
    return p;
}

// Takes ownership in every case: the packet is either queued or deleted, and the caller must not
// touch it after FALSE. The bytes admitted follow the packet's capacity, not its payload length.
BOOL GNwReceiveChannel::_AddReady(std::list<GNwPacket*>& ready, GNwPacket* pPacket)
{
    if (ready.size() >= MAX_READY)
    {
        if (pPacket->PacketType() <= PT_GUARANTEED_NOT_ORDERED)
            // A guaranteed channel never loses a packet quietly: the connection closes instead.
            _RequestClose(_GNwSocketBase::ERROR_RECEIVE_OVERFLOW, "", int(MAX_READY),
                          " guaranteed packets unread");
        else if (m_DroppedLog.Pass())
            // Unread packets are bounded: the newest is dropped once the channel is full.
            debug_out << "GNwReceiveChannel: " << int(MAX_READY) << " packets unread, packet dropped\n";
        delete pPacket;
        return FALSE;
    }
    if (!_Admit(HeldBytesOf(pPacket->Capacity())))
    {
        delete pPacket;
        return FALSE;
    }
    ready.push_back(pPacket);
    return TRUE;
}

// ---- TCP send channels

GNwTCPSendChannel::~GNwTCPSendChannel()
{
    DeleteAll(m_Queue);
}

// Numbering restarts at 0, and the resume offset goes with the queue because it refers to the
// front packet that was just deleted.
void GNwTCPSendChannel::Clear()
{
    DeleteAll(m_Queue);
    m_nMessageNo = 0;
    m_nResumeOffset = 0;
}

void GNwTCPSendChannel::Send(GNwPacket* pPacket, int)
{
    Number(pPacket, NextMessageNo(m_nMessageNo));
    m_Queue.push_back(pPacket);
}

// Returns the bytes charged to the budget, or a negative code. The budget is tested before each
// packet, so the last may overshoot: with 1000 allowed and packets of 600, two go out and 1200 is
// returned. A packet leaves the queue only when its last byte has been accepted.
int GNwTCPSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        int iTotal = p->TotalLength();
        iSum += iTotal;
        int r = m_pOwner->_SendPacket(p, TRUE, m_nResumeOffset);
        if (r < 0)
        {
            {
                GUtLogLevelGuard level(3);
                debug_out << "GNwTCPSendChannel::_Send() send error, return code:" << r << "\n";
            }
            m_pOwner->OnError(r);
            return -1;
        }
        // The socket took only part. With a total of 500, an offset of 200 and r = 100, the offset
        // becomes 300 and the next call continues there.
        if (r + m_nResumeOffset < iTotal)
        {
            m_nResumeOffset += r;
            if (r > 0)
                return iSum;
            // Nothing was accepted. The packet and its offset stay as they are, so a later call
            // can retry; the code returned tells a full send list (-9) from a shorter one (-7).
            if (int(m_Queue.size()) >= _GNwSocketBase::MAX_SEND_LIST)
            {
                g_iNetErrorCode = 6;
                return -9;
            }
            g_iNetErrorCode = 5;
            return -7;
        }
        m_Queue.pop_front();
        delete p;
        m_nResumeOffset = 0;
    }
    return iSum;
}

// Leaves at most two packets queued: one already partly on the stream, and the new one behind it.
// The message number is used up even when the new packet is dropped.
void GNwTCPMostRecentSendChannel::Send(GNwPacket* pPacket, int)
{
    int n = NextMessageNo(m_nMessageNo);
    if (!m_Queue.empty() && !GNwIsNewerMessageNo(n, m_Queue.front()->MessageNo()))
    {
        delete pPacket;
        return;
    }
    // A front packet already partly on the stream must be finished, or the stream would break.
    GNwPacket* pStarted = nullptr;
    if (m_nResumeOffset > 0 && !m_Queue.empty())
    {
        pStarted = m_Queue.front();
        m_Queue.pop_front();
    }
    int iCount = int(m_Queue.size());
    DeleteAll(m_Queue);
    if (iCount > 0)
        debug_out << "GNwTCPMostRecentSendChannel::Send, delete " << iCount << " obselete packets\n";
    if (pStarted)
        m_Queue.push_back(pStarted);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

// Ages are cut to whole seconds here. A packet whose age equals its lifetime is still queued, but
// _Send discards it if it has not become partly sent.
void GNwTCPTimeCriticalSendChannel::Send(GNwPacket* pPacket, int)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->Lifetime() < WholeSeconds(pPacket->Age()))
    {
        debug_out << "A Time critical packet has been timeout\n";
        delete pPacket;
        return;
    }
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

// Each packet is taken off the queue first and put back at the front only if part of it is already
// on the stream. Expired packets still use up budget, since their length is added before the
// check.
int GNwTCPTimeCriticalSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        int iTotal = p->TotalLength();
        int r;
        // The remainder of a started packet goes out whatever its age, and only the bytes still
        // missing are charged to the budget.
        if (m_nResumeOffset > 0)
        {
            iSum += iTotal - m_nResumeOffset;
            r = m_pOwner->_SendPacket(p, TRUE, m_nResumeOffset);
        }
        else
        {
            iSum += iTotal;
            int a = WholeSeconds(p->Age());
            if (a >= p->Lifetime())
            {
                delete p;
                continue;
            }
            // The packet leaves with the lifetime it has left: a lifetime of 10 at age 3.7 is sent
            // as 7.
            p->SetLifetime(p->Lifetime() - a);
            r = m_pOwner->_SendPacket(p, TRUE, 0);
        }
        if (r < 0)
        {
            delete p;
            m_nResumeOffset = 0;
            {
                GUtLogLevelGuard level(4);
                debug_out << "GNwTCPTimeCriticalSendChannel:: Calling OnError\n";
            }
            m_pOwner->OnError(r);
            return -1;
        }
        if (r > 0 && r + m_nResumeOffset < iTotal)
        {
            // A packet partly on the stream is finished on the next push, or the stream would break.
            m_nResumeOffset += r;
            m_Queue.push_front(p);
            return iSum;
        }
        if (r == 0 && m_nResumeOffset > 0)
        {
            m_Queue.push_front(p);
            return iSum;
        }
        // Reached when the packet went out whole, and also when the socket took nothing of a
        // packet not yet started; that one is dropped, not retried.
        m_nResumeOffset = 0;
        delete p;
    }
    return iSum;
}

// ---- UDP send channels

GNwRUDPSendChannel::~GNwRUDPSendChannel()
{
    DeleteAll(m_Queue);
}

void GNwRUDPSendChannel::Clear()
{
    DeleteAll(m_Queue);
    m_nMessageNo = 0;
}

// Datagrams are not sliced here, so a payload above the piece size is dropped without a log line.
// Its message number has been used up by then.
void GNwRUDPSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->PayloadLength() > iMaxPieceSize)
    {
        delete pPacket;
        return;
    }
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

// Each packet gets one attempt and is deleted whatever the result, so there is no offset to resume
// from. On failure the socket is marked failed and the packets behind stay queued until Clear or
// destruction.
int GNwRUDPSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        int r = m_pOwner->_SendPacket(p, FALSE, 0);
        iSum += p->TotalLength();
        delete p;
        if (r < 0)
        {
            m_pOwner->SetState(_GNwSocketBase::STATE_FAILED);
            return -5;
        }
    }
    return iSum;
}

// Sending has no half-written state here, so the whole queue can be replaced and only the newest
// packet remains.
void GNwRUDPMostRecentSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (!m_Queue.empty() && !GNwIsNewerMessageNo(n, m_Queue.front()->MessageNo()))
    {
        delete pPacket;
        return;
    }
    if (pPacket->PayloadLength() > iMaxPieceSize)
    {
        debug_out << "Packet slicing no longer supported.\n";
        GUT_ASSERT(0);
    }
    DeleteAll(m_Queue);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

void GNwRUDPTimeCriticalSendChannel::Send(GNwPacket* pPacket, int iMaxPieceSize)
{
    int n = NextMessageNo(m_nMessageNo);
    if (pPacket->Lifetime() < WholeSeconds(pPacket->Age()))
    {
        delete pPacket;
        return;
    }
    GUT_ASSERT("Packet slicing no longer supported\n" && pPacket->PayloadLength() <= iMaxPieceSize);
    Number(pPacket, n);
    m_Queue.push_back(pPacket);
}

// Expired packets are deleted unsent but still count against the budget, so one call does a
// bounded amount of work even on a stale queue.
int GNwRUDPTimeCriticalSendChannel::_Send(int iBudget)
{
    int iSum = 0;
    while (!m_Queue.empty() && iSum < iBudget)
    {
        GNwPacket* p = m_Queue.front();
        m_Queue.pop_front();
        iSum += p->TotalLength();
        int a = WholeSeconds(p->Age());
        if (a < p->Lifetime())
        {
            p->SetLifetime(p->Lifetime() - a);
            int r = m_pOwner->_SendPacket(p, FALSE, 0);
            if (r < 0)
            {
                delete p;
                m_pOwner->SetState(_GNwSocketBase::STATE_FAILED);
                return -5;
            }
        }
        delete p;
    }
    return iSum;
}

// ---- TCP receive channels

GNwTCPReceiveChannel::~GNwTCPReceiveChannel()
{
    Clear();
}

void GNwTCPReceiveChannel::Clear()
{
    _DeleteAll(m_Ready);
    _DeleteAll(m_Partial);
}

// TRUE only when this piece completed a message that was then queued. FALSE also covers a piece
// stored while others are awaited, so it is not by itself an error.
BOOL GNwTCPReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = _Reassemble(m_Partial, piece, FALSE);
    if (!p)
        return FALSE;
    return _AddReady(m_Ready, p);
}

GNwPacket* GNwTCPReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.front();
    m_Ready.pop_front();
    _Forget(p);
    GUT_ASSERT(p->AllPiecesReceived());
    return p;
}

// Takes the message completed last, by its place in the list and not by its number, and deletes
// all the older ones.
GNwPacket* GNwTCPMostRecentReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.back();
    m_Ready.pop_back();
    _Forget(p);
    int iCount = int(m_Ready.size());
    _DeleteAll(m_Ready);
    if (iCount > 0 && m_ObsoleteLog.Pass())
        debug_out << "GNwTCPMostRecentReceiveChannel::GetPacket, delete " << iCount << " obselete packets\n";
    return p;
}

GNwPacket* GNwTCPTimeCriticalReceiveChannel::GetPacket()
{
    while (!m_Ready.empty())
    {
        GNwPacket* p = m_Ready.front();
        m_Ready.pop_front();
        _Forget(p);
        // A packet exactly at its lifetime is still delivered; only older ones are skipped.
        if (p->Age() > float(p->Lifetime()))
        {
            delete p;
            continue;
        }
        return p;
    }
    return nullptr;
}

// ---- UDP receive channels

GNwRUDPReceiveChannel::~GNwRUDPReceiveChannel()
{
    GNwRUDPReceiveChannel::Clear();
}

void GNwRUDPReceiveChannel::Clear()
{
    _DeleteAll(m_Ready);
}

// The map lives for this call only, so only single-piece messages can come out. A piece of a
// longer message is stored and thrown away again.
GNwPacket* GNwRUDPReceiveChannel::Reassemble(const GNwPacket& piece)
{
    PartialMap none;
    GNwPacket* p = _Reassemble(none, piece, TRUE);
    // The map holds plain pointers, so letting it go out of scope would leak the piece and leave
    // its bytes counted as held.
    _DeleteAll(none);
    return p;
}

BOOL GNwRUDPReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = Reassemble(piece);
    return p ? _AddReady(m_Ready, p) : FALSE;
}

GNwPacket* GNwRUDPReceiveChannel::GetPacket()
{
    if (m_Ready.empty())
        return nullptr;
    GNwPacket* p = m_Ready.front();
    m_Ready.pop_front();
    _Forget(p);
    GUT_ASSERT(p->AllPiecesReceived());
    return p;
}

GNwRUDPNotGuaranteedReceiveChannel::~GNwRUDPNotGuaranteedReceiveChannel()
{
    _DeleteAll(m_Partial);
}

void GNwRUDPNotGuaranteedReceiveChannel::Clear()
{
    GNwRUDPReceiveChannel::Clear();
    _DeleteAll(m_Partial);
}

GNwPacket* GNwRUDPNotGuaranteedReceiveChannel::Reassemble(const GNwPacket& piece)
{
    return _Reassemble(m_Partial, piece, TRUE);
}

// Timeouts are checked only when a piece arrives, after it has been handled, and at most one
// message is dropped per call, the first in the map.
BOOL GNwRUDPNotGuaranteedReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GNwPacket* p = Reassemble(piece);
    BOOL bAdded = p ? _AddReady(m_Ready, p) : FALSE;
    if (!m_Partial.empty())
    {
        auto it = m_Partial.begin();
        if (it->second->m_Age.GetElapsedTime() > float(m_nPartialTimeout))
        {
            if (m_PartialLog.Pass())
                debug_out << "GNwReceiveChannel: message " << it->first
                          << " timed out in reassembly, dropped\n";
            _DeletePartial(m_Partial, it);
        }
    }
    return bAdded;
}

BOOL GNwRUDPMostRecentReceiveChannel::PutPacket(const GNwPacket& piece)
{
    GUT_ASSERT(piece.PacketType() == 5);
    int n = piece.MessageNo();
    int m = m_nMostRecentMsgNo;
    // The same wrap rule as GNwIsNewerMessageNo. An equal number is not newer, so late pieces of a
    // message already delivered are refused.
    BOOL bNewer = std::abs(m - n) < 32766 ? m < n : n < m;
    if (!bNewer)
        return FALSE;
    GNwPacket* p = Reassemble(piece);
    if (!p)
        return FALSE;
    // Set only once a message is complete, so an unfinished newer message does not block an older
    // one that is still newer than the last delivered.
    m_nMostRecentMsgNo = n;
    for (auto it = m_Partial.begin(); it != m_Partial.end();)
    {
        if (it->first < n)
            _DeletePartial(m_Partial, it++);
        else
            ++it;
    }
    // Clearing first gives back the old message's bytes before the new one is admitted. If
    // admission then fails, the channel is left with nothing ready.
    _DeleteAll(m_Ready);
    if (!_Admit(HeldBytesOf(p->Capacity())))
    {
        delete p;
        return FALSE;
    }
    m_Ready.push_back(p);
    return TRUE;
}

void GNwRUDPMostRecentReceiveChannel::Clear()
{
    GNwRUDPNotGuaranteedReceiveChannel::Clear();
    // Below every valid number, so message 0 counts as newer after a restart.
    m_nMostRecentMsgNo = -1;
}

GNwPacket* GNwRUDPTimeCriticalReceiveChannel::GetPacket()
{
    int iHalfLatency = int(m_pOwner ? m_pOwner->GetLatency() / 2 : 0) % 256;
    while (!m_Ready.empty())
    {
        GNwPacket* p = m_Ready.front();
        m_Ready.pop_front();
        _Forget(p);
        // Half the latency stands for the time spent on the way and is added to the local age.
        // With a latency of 4 and a lifetime of 5, age 3.5 gives 5.5 and the packet is dropped,
        // while age 3.0 gives exactly 5 and it is delivered.
        if (p->Age() + float(iHalfLatency) > float(p->Lifetime()))
        {
            delete p;
            continue;
        }
        return p;
    }
    return nullptr;
}
