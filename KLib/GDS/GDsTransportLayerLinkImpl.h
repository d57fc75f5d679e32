#pragma once
// What a link reaches its connection through: the abstract implementation, its TCP and its twin variant. An
// implementation creates its connection on first use and gives it up when it fails or is deleted.
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtTypes.h"

class GNwPacket;
class GNwTCPSocket;
class GNwTwinSocket;

class GDsTransportLayerLinkImpl
{
  public:
    virtual ~GDsTransportLayerLinkImpl();

    // Queues the packet, which the connection owns from then on; FALSE leaves it with the caller.
    virtual BOOL Send(GNwPacket* pPacket, int iPacketType) = 0;
    virtual GNwPacket* Recv() = 0;
    virtual int BindAndListen(const GDsAddress& address, int iValue) = 0;
    // 1 connected, 0 not yet.
    virtual int Connect(const GDsAddress& remote, BOOL bFlag, int iTimeout, int iOption) = 0;
    virtual void Disconnect() = 0;
    virtual GDsTransportLayerLinkImpl* Accept() = 0;
    virtual BOOL IsConnected() = 0;
    virtual void Reset() = 0;
    virtual GDsAddress& GetPeerAddress(GDsAddress& out) = 0;
    virtual GDsAddress& GetLocalAddress(GDsAddress& out) = 0;
    virtual void SetOption(int iValue) = 0;
    virtual int GetSentPacketCount() = 0;
    virtual void ResetCounter() = 0;
    virtual int GetBufferFullCount() = 0;
    virtual int GetExtraCount() = 0;
    virtual BOOL IsSendBufferFull() = 0;
    virtual int GetSendQueueSize() = 0;
    virtual int GetRecvQueueSize() = 0;

    // The implementation for a link protocol; an unknown or unbuilt protocol ends the program.
    static GDsTransportLayerLinkImpl* Construct(int iProtocol);
};

class GDsTransportLayerLinkTCPImpl : public GDsTransportLayerLinkImpl
{
  public:
    GDsTransportLayerLinkTCPImpl();
    explicit GDsTransportLayerLinkTCPImpl(GNwTCPSocket* pAccepted);
    ~GDsTransportLayerLinkTCPImpl() override;

    BOOL Send(GNwPacket* pPacket, int iPacketType) override;
    GNwPacket* Recv() override;
    int BindAndListen(const GDsAddress& address, int iValue) override;
    int Connect(const GDsAddress& remote, BOOL bFlag, int iTimeout, int iOption) override;
    void Disconnect() override;
    GDsTransportLayerLinkImpl* Accept() override;
    BOOL IsConnected() override;
    void Reset() override;
    GDsAddress& GetPeerAddress(GDsAddress& out) override;
    GDsAddress& GetLocalAddress(GDsAddress& out) override;
    void SetOption(int iValue) override { m_iOption = iValue; }
    int GetSentPacketCount() override;
    void ResetCounter() override;
    int GetBufferFullCount() override;
    int GetExtraCount() override { return 0; }
    BOOL IsSendBufferFull() override;
    int GetSendQueueSize() override;
    int GetRecvQueueSize() override;

    GNwTCPSocket* GetSocket() const { return m_pSocket; }

  private:
    GNwTCPSocket* _Create(BOOL bReuseAddr);
    void _GiveUp();

    GNwTCPSocket* m_pSocket;
    int m_iOption;
};

class GDsTransportLayerLinkTwinImpl : public GDsTransportLayerLinkImpl
{
  public:
    GDsTransportLayerLinkTwinImpl();
    explicit GDsTransportLayerLinkTwinImpl(GNwTwinSocket* pAccepted);
    ~GDsTransportLayerLinkTwinImpl() override;

    BOOL Send(GNwPacket* pPacket, int iPacketType) override;
    GNwPacket* Recv() override;
    // iValue is the UDP port to listen on.
    int BindAndListen(const GDsAddress& address, int iValue) override;
    int Connect(const GDsAddress& remote, BOOL bFlag, int iTimeout, int iOption) override;
    void Disconnect() override;
    GDsTransportLayerLinkImpl* Accept() override;
    BOOL IsConnected() override;
    void Reset() override;
    GDsAddress& GetPeerAddress(GDsAddress& out) override;
    GDsAddress& GetLocalAddress(GDsAddress& out) override;
    void SetOption(int iValue) override { m_iOption = iValue; }
    int GetSentPacketCount() override;
    void ResetCounter() override;
    int GetBufferFullCount() override;
    int GetExtraCount() override { return 0; }
    BOOL IsSendBufferFull() override { return FALSE; }
    int GetSendQueueSize() override;
    int GetRecvQueueSize() override;

    GNwTwinSocket* GetSocket() const { return m_pSocket; }

  private:
    GNwTwinSocket* _Create();
    void _GiveUp();

    GNwTwinSocket* m_pSocket;
    int m_iOption;
};
