/*
 * Turns messages into packets and packets back into messages on top of a protocol-specific
 * implementation, and keeps the list of links. A send attaches the link's send stream to a new
 * packet's payload, serializes into it, sets the length and hands the packet to the
 * implementation. A receive attaches the receive stream to a packet's payload and lets the factory
 * build the message, or wraps the raw payload for routing. Both streams are members reused by
 * every call, so each path detaches them before the packet is deleted or handed on. RecvMsg only
 * fetches packets that the layer's Run has already received.
 */
#include "KLib/GDS/GDsTransportLayer.h"

#include "KLib/GDS/GDsTransportLayerLinkImpl.h"
#include "KLib/Network/GNwPacket.h"
#include "KLib/Network/GNwTCPSocket.h"
#include "KLib/Network/GNwTwinSocket.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>

namespace
{
// Subtracted from a packet's total length to get its payload size: a total of 30 bytes leaves 8
// bytes of payload.
const int kPacketHeaderSize = 22;
const int kLargestPayload = 32768;

// The framework's messages that a peer never sends: connection events, the network error and the rate
// check are raised here, and one read from the wire would fake them.
bool IsRaisedLocallyOnly(int iTypeID)
{
    return iTypeID == GDsMStubConnected::GetStaticTypeID() ||
           iTypeID == GDsMStubDisconnected::GetStaticTypeID() ||
           iTypeID == GDsMConnectionTimeout::GetStaticTypeID() ||
           iTypeID == GDsMNetErrorMsg::GetStaticTypeID() || iTypeID == GDsMRPSCheckMsg::GetStaticTypeID();
}
} // namespace

// ---- GUtRouterMsg

GUtRouterMsg::GUtRouterMsg() : m_Payload(0, TRUE), m_iTypeID(0), m_iRouteWord(0)
{
    // RecvMsg returns this object as a plain GUtMsg, so the flag is what marks it as a routed one.
    m_bIsRouterMsg = TRUE;
}

GUtRouterMsg::~GUtRouterMsg() = default;

// ---- GDsTransportLayer

GDsTransportLayer* GDsTransportLayer::s_pInstance = nullptr;

GDsTransportLayer::GDsTransportLayer() = default;

GDsTransportLayer::~GDsTransportLayer() = default;

GDsTransportLayer* GDsTransportLayer::Instance()
{
    if (!s_pInstance)
        s_pInstance = new GDsTransportLayer;
    return s_pInstance;
}

void GDsTransportLayer::DeleteInstance()
{
    // Links keep their own pointer to the layer, so a link that outlives it must not call Accept
    // any more.
    delete s_pInstance;
    // Without this, the next Instance call would return the deleted layer instead of making a new
    // one.
    s_pInstance = nullptr;
}

GDsTransportLayerLink* GDsTransportLayer::CreateLink(int iProtocol)
{
    GDsTransportLayerLink* pLink = new GDsTransportLayerLink(this, iProtocol);
    m_Links.push_back(pLink);
    return pLink;
}

void GDsTransportLayer::AddLink(GDsTransportLayerLink* pLink)
{
    m_Links.push_back(pLink);
}

void GDsTransportLayer::RecycleLink(GDsTransportLayerLink* pLink)
{
    // The list decides ownership: only a pointer found in it is deleted, and a link that was never
    // added stays with its caller.
    auto it = std::find(m_Links.begin(), m_Links.end(), pLink);
    if (it == m_Links.end())
    {
        debug_out << "Warning, GDsTransportLayer::RecycleLink(), cannot find link in list\n";
        return;
    }
    m_Links.erase(it);
    delete pLink;
}

int GDsTransportLayer::Run()
{
    // Both calls are class-wide and do not walk m_Links, so sockets are served whichever link
    // holds them.
    GNwTCPSocket::Run(TRUE, TRUE);
    GNwTwinSocket::Run();
    return 1;
}

// ---- GDsTransportLayerLink

GDsTransportLayerLink::GDsTransportLayerLink(GDsTransportLayer* pLayer, int iProtocol)
    : m_pImpl(nullptr), m_pLayer(pLayer), m_iLinkType(0), m_iProtocol(iProtocol), m_LocalAddress("", 0),
      m_RemoteAddress("", 0), m_iConnectOption(0), m_pMsgFactory(nullptr), m_RecvStream(0, FALSE),
      m_SendStream(0, FALSE), m_LocalMsgLog("GDsTransportLayerLink::RecvMsg(), framework msg raised locally")
{
    m_RecvStream.SetUTF8(TRUE);
    m_SendStream.SetUTF8(TRUE);
    // A message that outgrows its maximum size is refused by the send, never the end of the program.
    m_SendStream.SetRefuseOverflow(TRUE);
}

GDsTransportLayerLink::~GDsTransportLayerLink()
{
    // Deleting the implementation also gives up its socket. A link that was never used has none,
    // and deleting null does nothing.
    delete m_pImpl;
}

GDsTransportLayerLinkImpl* GDsTransportLayerLink::GetImpl()
{
    // Creating it this late leaves room for Accept, which puts a ready implementation into a new
    // link before anything asks for one.
    if (!m_pImpl)
        m_pImpl = GDsTransportLayerLinkImpl::Construct(m_iProtocol);
    return m_pImpl;
}

// Picks the smallest class that holds the size: 1024 gives 1024, 1500 gives 2048 and 20000 gives
// 32768. A size of 40000 also gives 32768, so the caller must limit what it writes to the returned
// capacity.
int GDsTransportLayerLink::PacketSizeClass(int iMaxSize)
{
    static const int s_aiClasses[] = {1024, 2048, 4096, 8192, 16384};
    for (int iClass : s_aiClasses)
        if (iMaxSize <= iClass)
            return iClass;
    return kLargestPayload;
}

// Meant to be called repeatedly. FALSE covers both an attempt still running and one that has just
// been given up, and the link can no longer be used for Accept afterwards.
BOOL GDsTransportLayerLink::Connect(BOOL bFlag, int iTimeout)
{
    GUT_ASSERT(m_iLinkType != GDS_TRANSPORT_LINKTYPE_ACCEPTOR);
    m_iLinkType = GDS_TRANSPORT_LINKTYPE_CONNECTOR;
    return GetImpl()->Connect(m_RemoteAddress, bFlag, iTimeout, m_iConnectOption) == 1;
}

int GDsTransportLayerLink::BindAndListen(const GDsAddress& address, int iValue)
{
    m_LocalAddress = address;
    return GetImpl()->BindAndListen(m_LocalAddress, iValue);
}

GDsTransportLayerLink* GDsTransportLayerLink::Accept()
{
    GUT_ASSERT(m_iLinkType != GDS_TRANSPORT_LINKTYPE_CONNECTOR);
    // The type is fixed even when no connection is waiting, so from the first call on this link
    // can no longer Connect.
    m_iLinkType = GDS_TRANSPORT_LINKTYPE_ACCEPTOR;
    GDsTransportLayerLinkImpl* pNewImpl = GetImpl()->Accept();
    if (!pNewImpl)
        return nullptr;
    // The new link starts without a message factory. The caller must set one before receiving, or
    // RecvMsg drops its packets.
    GDsTransportLayerLink* pNewLink = new GDsTransportLayerLink(m_pLayer, m_iProtocol);
    m_pLayer->AddLink(pNewLink);
    GUT_ASSERT(pNewLink->m_pImpl == 0);
    pNewLink->m_pImpl = pNewImpl;
    pNewLink->m_iLinkType = GDS_TRANSPORT_LINKTYPE_CONNECTOR;
    return pNewLink;
}

// Guaranteed packets go as type 1 (ordered), the others as type 4; a packet the link refuses is dropped.
BOOL GDsTransportLayerLink::_Send(GNwPacket* pPacket, BOOL bGuaranteed)
{
    // Ownership ends here either way: an accepted packet belongs to the connection and a refused
    // one is deleted below, so callers must not touch it afterwards.
    if (GetImpl()->Send(pPacket, bGuaranteed ? 1 : 4))
        return TRUE;
    debug_out << "GDsTransportLayerLink::SendMsg(), send error!\n";
    delete pPacket;
    return FALSE;
}

// Serializes straight into the packet's payload, so there is no copy between stream and packet.
// The message stays with the caller, which gets its written size set.
BOOL GDsTransportLayerLink::SendMsg(GUtMsg* pMsg, BOOL bGuaranteed)
{
    int iMaxSize = pMsg->GetMaxSize();
    int iCapacity = PacketSizeClass(iMaxSize);
    GNwPacket* pPacket = new GNwPacket(iCapacity);
    // A maximum size above the largest packet still writes only what the packet holds.
    int iStreamSize = std::min(std::max(iMaxSize, 0), iCapacity);
    m_SendStream.Attach(reinterpret_cast<char*>(pPacket->Payload()), iStreamSize, nullptr);
    // The stream still carries the state of the previous message, and an old overflow would make
    // this one look refused.
    m_SendStream.ClearErrorCode();
    m_SendStream.ClearWriteError();
    // The type id goes first because the receiver needs it to choose a prototype or to recognise a
    // routed message.
    m_SendStream.WriteInt(pMsg->GetTypeID(), GUtSerializable::TypeIDBits());
    pMsg->SerializeTo(&m_SendStream);
    if (m_SendStream.GetErrorCode() == GUtStream::kErrorOverflow)
    {
        // The message does not fit its maximum size (a long chat line): refused, the program goes on.
        debug_out << "GDsTransportLayerLink::SendMsg(), msg " << pMsg->GetTypeID()
                  << " does not fit its maximum size " << iMaxSize << ", msg refused\n";
        m_SendStream.ClearErrorCode();
        m_SendStream.ClearWriteError();
        m_SendStream.Detach();
        delete pPacket;
        return FALSE;
    }
    // Unlike an overflow, any other write error is only reported, and the packet still goes out
    // with what was written.
    if (m_SendStream.GetWriteError())
    {
        debug_out.DisplayMsg(1, 1, "Msg write error", "Msg write error, in Msg Id: %d", pMsg->GetTypeID());
        debug_out << " ...........\n";
        m_SendStream.ClearWriteError();
    }
    // One byte more than the bits need when they end on a byte boundary, but never past the packet.
    int iLength = std::min(m_SendStream.GetByteSize(), iCapacity);
    // A message ending at bit 64 gives 9 bytes instead of 8, and one that fills a 1024-byte packet
    // gives 1025, cut back to 1024.
    pPacket->SetLength(iLength);
    pMsg->SetSize(iLength);
    // Must come before _Send, which may delete the packet or give it away while the stream still
    // points into it.
    m_SendStream.Detach();
    return _Send(pPacket, bGuaranteed);
}

// Writes no type id of its own, because the routed payload already begins with the original one.
// The packet gets exactly the router message's fixed maximum of 32000 bytes, not a size class.
BOOL GDsTransportLayerLink::SendMsg(GUtRouterMsg* pMsg, BOOL bGuaranteed)
{
    int iSize = pMsg->GetMaxSize();
    GNwPacket* pPacket = new GNwPacket(iSize);
    m_SendStream.Attach(reinterpret_cast<char*>(pPacket->Payload()), iSize, nullptr);
    m_SendStream.ClearErrorCode();
    m_SendStream.ClearWriteError();
    // A payload longer than the packet is refused like any message that does not fit.
    if (!m_SendStream.CopyFrom(&pMsg->GetPayload()))
    {
        debug_out << "GDsTransportLayerLink::SendMsg(), routed msg " << pMsg->GetTypeID()
                  << " does not fit its packet, msg refused\n";
        m_SendStream.ClearErrorCode();
        m_SendStream.ClearWriteError();
        m_SendStream.Detach();
        delete pPacket;
        return FALSE;
    }
    pPacket->SetLength(std::min(m_SendStream.GetByteSize(), iSize));
    m_SendStream.Detach();
    return _Send(pPacket, bGuaranteed);
}

// Null means either that no packet was waiting or that one was dropped, so it does not prove the
// queue is empty.
GUtMsg* GDsTransportLayerLink::RecvMsg()
{
    GNwPacket* pPacket = GetImpl()->Recv();
    if (!pPacket)
        return nullptr;
    char* pPayload = reinterpret_cast<char*>(pPacket->Payload());
    // A packet shorter than its header, say 10 bytes in total, would give -12, so it is treated as
    // an empty payload.
    int iPayloadSize = std::max(pPacket->TotalLength() - kPacketHeaderSize, 0);
    m_RecvStream.Attach(pPayload, iPayloadSize, nullptr);
    m_RecvStream.ClearErrorCode();
    // Remembered because the factory may have moved the read position before it failed, and the
    // routing attempt must read the type id again.
    int iStart = m_RecvStream.GetBitPosition();
    GUtMsg* pMsg = nullptr;
    if (m_pMsgFactory)
        pMsg = static_cast<GUtMsg*>(m_pMsgFactory->Construct(&m_RecvStream, FALSE));
    else
        debug_out << "GDsTransportLayerLink::RecvMsg(), no message factory, packet dropped\n";
    if (pMsg && IsRaisedLocallyOnly(pMsg->GetTypeID()))
    {
        // The throttle limits only the log line, the packet is dropped regardless. The message is
        // not deleted, since it is the factory's prototype.
        if (m_LocalMsgLog.Pass())
            debug_out << "GDsTransportLayerLink::RecvMsg(), framework msg " << pMsg->GetTypeID()
                      << " is raised locally, never sent: dropped\n";
        m_RecvStream.Detach();
        delete pPacket;
        return nullptr;
    }
    if (pMsg)
    {
        pMsg->SetReceived(TRUE);
        // Such a message carries further data for its handler to read later, so the packet's
        // buffer moves into the message's own stream instead of dying with the packet.
        if (pMsg->GetMsgFlags() & GUtMsg::kMsgFlagStream)
        {
            GUtMemoryStream* pStream = pMsg->GetRecvStream();
            GUT_ASSERT(pStream != 0);
            // The factory stopped reading here, and the handler has to continue from the same bit.
            int iPos = m_RecvStream.GetBitPosition();
            // A payload its handler never released is freed before the next one is taken over.
            pStream->ReleaseBuffer();
            // The payload lies inside the packet's buffer, so the buffer's start is passed along
            // as the block to be released.
            pStream->Attach(pPayload, iPayloadSize, reinterpret_cast<char*>(pPacket->Header()));
            pStream->MarkFull();
            pStream->SetBitPosition(iPos, FALSE);
            if (pStream->AlignToByte() < 0)
                debug_out << "Warning, GDsTransportLayerLink::RecvMsg(), data is corrupted\n";
            m_RecvStream.Detach();
            // Without this, deleting the packet below would free the buffer that the message's
            // stream now holds.
            pPacket->DetachBuffer();
        }
        else
            m_RecvStream.Detach();
        delete pPacket;
        return pMsg;
    }
    if (m_pMsgFactory)
    {
        m_RecvStream.SetBitPosition(iStart, FALSE);
        m_RecvStream.EnableTypeCheck();
        int iTypeID = 0;
        // A payload too short for a type id is dropped, never routed as id 0.
        if (m_RecvStream.ReadInt(iTypeID, GUtSerializable::TypeIDBits()) &&
            m_pMsgFactory->IsRoutedID(iTypeID))
        {
            int iRouteWord = 0;
            m_RecvStream.ReadInt(iRouteWord, GUtSerializable::RouteWordBits());
            GUtRouterMsg* pRouter = new GUtRouterMsg;
            pRouter->SetTypeID(iTypeID);
            pRouter->SetRouteWord(iRouteWord);
            // The whole payload is attached from its first byte, type id and route word included,
            // so that SendMsg can pass it on as it came.
            pRouter->GetPayload().Attach(pPayload, iPayloadSize, reinterpret_cast<char*>(pPacket->Header()));
            pRouter->GetPayload().MarkFull();
            m_RecvStream.Detach();
            pPacket->DetachBuffer();
            delete pPacket;
            return pRouter;
        }
    }
    // Reached when the message could neither be built nor routed.
    m_RecvStream.Detach();
    delete pPacket;
    return nullptr;
}

BOOL GDsTransportLayerLink::IsConnected()
{
    return GetImpl()->IsConnected();
}

GDsAddress& GDsTransportLayerLink::GetPeerAddress(GDsAddress& out)
{
    return GetImpl()->GetPeerAddress(out);
}

GDsAddress& GDsTransportLayerLink::GetLocalAddress(GDsAddress& out)
{
    return GetImpl()->GetLocalAddress(out);
}

void GDsTransportLayerLink::SetOption(int iValue)
{
    GetImpl()->SetOption(iValue);
}

void GDsTransportLayerLink::Disconnect()
{
    // Does not go through GetImpl, so a link that was never used gets no implementation just to be
    // closed. The queue sizes and counters below likewise answer 0 in that case.
    if (m_pImpl)
        m_pImpl->Disconnect();
}

void GDsTransportLayerLink::Reset()
{
    if (m_pImpl)
        m_pImpl->Reset();
}

int GDsTransportLayerLink::GetSendQueueSize() const
{
    return m_pImpl ? m_pImpl->GetSendQueueSize() : 0;
}

int GDsTransportLayerLink::GetRecvQueueSize() const
{
    return m_pImpl ? m_pImpl->GetRecvQueueSize() : 0;
}

int GDsTransportLayerLink::GetSentPacketCount() const
{
    return m_pImpl ? m_pImpl->GetSentPacketCount() : 0;
}

int GDsTransportLayerLink::GetBufferFullCount() const
{
    return m_pImpl ? m_pImpl->GetBufferFullCount() : 0;
}

void GDsTransportLayerLink::ResetCounter()
{
    if (m_pImpl)
        m_pImpl->ResetCounter();
}
