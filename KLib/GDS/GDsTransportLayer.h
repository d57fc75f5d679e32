#pragma once
// Links: one network connection seen as a pipe of messages. A link writes a message into a packet behind
// its 16-bit type id and reads the next received packet back into its type's prototype through a factory.
// The one transport layer owns every link and drives every connection once per network tick.
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtLogThrottle.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtStream.h"

#include <list>

class GNwPacket;
class GDsTransportLayer;
class GDsTransportLayerLinkImpl;
class GUtSerializableFactory;

// A received message whose type id has no factory entry but lies in the factory's routed range. It owns
// the packet's payload (type id included) and is deleted by whoever handled it.
class GUtRouterMsg : public GUtMsg
{
  public:
    GUtRouterMsg();
    ~GUtRouterMsg() override;

    int GetTypeID() const override { return m_iTypeID; }
    const char* GetDesc() const override { return "[]"; }
    const char* GetName() const override { return "<no-name>"; }
    const char* GetCmdLine() const override { return "<no-cmd>"; }
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
    int GetMaxSize() const override { return 32000; }
    int GetRouteWord1() const override { return m_iRouteWord; }
    void CountSend() override {}
    void CountRecv() override {}

    GUtMemoryStream& GetPayload() { return m_Payload; }
    void SetTypeID(int iTypeID) { m_iTypeID = iTypeID; }
    void SetRouteWord(int iWord) { m_iRouteWord = iWord; }

  private:
    GUtMemoryStream m_Payload;
    int m_iTypeID;
    int m_iRouteWord;
};

enum
{
    GDS_TRANSPORT_LINKTYPE_ACCEPTOR = 1,
    GDS_TRANSPORT_LINKTYPE_CONNECTOR = 2,
};

class GDsTransportLayerLink
{
  public:
    GDsTransportLayerLink(GDsTransportLayer* pLayer, int iProtocol);
    virtual ~GDsTransportLayerLink();
    GDsTransportLayerLink(const GDsTransportLayerLink&) = delete;
    GDsTransportLayerLink& operator=(const GDsTransportLayerLink&) = delete;

    // Created from the protocol on first use.
    GDsTransportLayerLinkImpl* GetImpl();

    void SetRemoteAddress(const GDsAddress& address) { m_RemoteAddress = address; }
    void SetMsgFactory(GUtSerializableFactory* pFactory) { m_pMsgFactory = pFactory; }
    GUtSerializableFactory* GetMsgFactory() const { return m_pMsgFactory; }
    void SetConnectOption(int iOption) { m_iConnectOption = iOption; }

    // TRUE once connected; the first call starts the attempt, later calls follow it.
    BOOL Connect(BOOL bFlag, int iTimeout);
    int BindAndListen(const GDsAddress& address, int iValue);
    // A new link for one incoming connection, or null.
    GDsTransportLayerLink* Accept();

    // Guaranteed: packet type 1 (ordered), else 4. FALSE when nothing was handed to the connection.
    BOOL SendMsg(GUtMsg* pMsg, BOOL bGuaranteed);
    // Passes a received router message's payload on unchanged.
    BOOL SendMsg(GUtRouterMsg* pMsg, BOOL bGuaranteed);
    // The next received message (an ordinary one is its type's prototype), or null. The framework's
    // messages that are only ever raised locally (4, 5, 6, 8, 9) are dropped with a line.
    GUtMsg* RecvMsg();

    BOOL IsConnected();
    GDsAddress& GetPeerAddress(GDsAddress& out);
    GDsAddress& GetLocalAddress(GDsAddress& out);
    void SetOption(int iValue);
    void Disconnect();
    void Reset();
    int GetSendQueueSize() const;
    int GetRecvQueueSize() const;
    int GetSentPacketCount() const;
    int GetBufferFullCount() const;
    void ResetCounter();

    int GetLinkType() const { return m_iLinkType; }
    int GetProtocol() const { return m_iProtocol; }
    const GDsAddress& GetRemoteAddress() const { return m_RemoteAddress; }

    // Payload capacity of the packet for a message of this maximum size.
    static int PacketSizeClass(int iMaxSize);

  private:
    BOOL _Send(GNwPacket* pPacket, BOOL bGuaranteed);

    GDsTransportLayerLinkImpl* m_pImpl;
    GDsTransportLayer* m_pLayer;
    int m_iLinkType;
    int m_iProtocol;
    GDsAddress m_LocalAddress;
    GDsAddress m_RemoteAddress;
    int m_iConnectOption;
    GUtSerializableFactory* m_pMsgFactory;
    GUtMemoryStream m_RecvStream;
    GUtMemoryStream m_SendStream;
    GUtLogThrottle m_LocalMsgLog;
};

class GDsTransportLayer
{
  public:
    GDsTransportLayer();
    virtual ~GDsTransportLayer();
    GDsTransportLayer(const GDsTransportLayer&) = delete;
    GDsTransportLayer& operator=(const GDsTransportLayer&) = delete;

    // The process-wide layer, made on first use.
    static GDsTransportLayer* Instance();
    // Deletes the layer (not its links) and clears the instance.
    static void DeleteInstance();

    GDsTransportLayerLink* CreateLink(int iProtocol);
    void AddLink(GDsTransportLayerLink* pLink);
    // Removes and deletes a link of the list; one not in the list is only warned about.
    void RecycleLink(GDsTransportLayerLink* pLink);
    // Pumps sending and receiving of every connection.
    int Run();

    const std::list<GDsTransportLayerLink*>& GetLinks() const { return m_Links; }

  private:
    std::list<GDsTransportLayerLink*> m_Links;
    static GDsTransportLayer* s_pInstance;
};
