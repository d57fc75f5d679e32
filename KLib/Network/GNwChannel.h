#pragma once
// The send and receive channels of a connection, one pair per packet type 0 to 6. A send channel queues
// and numbers the packets of its type and pushes them to the connection within a byte budget; a receive
// channel keeps a copy of each received packet, reassembles pieces and hands packets out under its rule.
#include "KLib/Network/GNwPacket.h"
#include "KLib/Utility/GUtLogThrottle.h"
#include "KLib/Utility/GUtTimer.h"

#include <list>
#include <map>

class _GNwSocketBase;

// Whether message number a is newer than b on the 65531-value circle.
BOOL GNwIsNewerMessageNo(int a, int b);

class GNwSendChannel
{
  public:
    GNwSendChannel() : m_pOwner(nullptr) {}
    virtual ~GNwSendChannel() {}
    GNwSendChannel(const GNwSendChannel&) = delete;
    GNwSendChannel& operator=(const GNwSendChannel&) = delete;

    void SetOwner(_GNwSocketBase* pOwner) { m_pOwner = pOwner; }
    // Takes ownership of the packet; a refused packet is deleted.
    virtual void Send(GNwPacket* pPacket, int iMaxPieceSize) = 0;
    // Bytes attempted, or a negative code.
    virtual int _Send(int iBudget) = 0;
    virtual void Clear() = 0;
    virtual int PacketCount() const = 0;
    virtual void Reserved() {}

  protected:
    _GNwSocketBase* m_pOwner;
};

// A message whose pieces are still arriving: a copy of each piece that came, each as long as its payload.
class GNwPartialMessage
{
  public:
    GNwPartialMessage(int iCount, int iSize, unsigned uArrival);
    ~GNwPartialMessage();
    GNwPartialMessage(const GNwPartialMessage&) = delete;
    GNwPartialMessage& operator=(const GNwPartialMessage&) = delete;

    GNwPacket* m_apPiece[GNW_MAX_PIECES];
    int m_nCount;
    int m_nSize;
    int m_nReceived;
    // Bytes the piece copies hold.
    int m_nBytes;
    // Order of arrival of the first piece: the lowest goes first when the room is full.
    unsigned m_uArrival;
    GUtTimer m_Age;
};

class GNwReceiveChannel
{
  public:
    enum
    {
        // Most complete packets a channel keeps unread, and most messages it reassembles at once.
        MAX_READY = 1024,
        MAX_PARTIAL = 16,
    };
    GNwReceiveChannel();
    virtual ~GNwReceiveChannel() {}
    GNwReceiveChannel(const GNwReceiveChannel&) = delete;
    GNwReceiveChannel& operator=(const GNwReceiveChannel&) = delete;

    void SetOwner(_GNwSocketBase* pOwner) { m_pOwner = pOwner; }
    // Ownership passes to the caller.
    virtual GNwPacket* GetPacket() = 0;
    // Keeps a copy of the piece, never the given object. FALSE when the piece was refused.
    virtual BOOL PutPacket(const GNwPacket& piece) = 0;
    virtual int PacketCount() const = 0;
    virtual void Clear() = 0;
    virtual void Reserved() {}

    // Bytes held in unread and partial packets.
    int HeldBytes() const { return m_nHeldBytes; }
    // What a received packet or piece of that payload length holds: the object and its buffer, which is
    // 42 bytes longer than the payload.
    static int HeldBytesOf(int iPayload) { return int(sizeof(GNwPacket)) + 42 + iPayload; }

  protected:
    typedef std::map<int, GNwPartialMessage*> PartialMap;

    // The whole packet when this piece completes one, sized by the bytes that came; null otherwise (also
    // for a refused piece, which is logged).
    GNwPacket* _Reassemble(PartialMap& partials, const GNwPacket& piece, BOOL bRestartAge);
    // Appends to the ready list. A full list drops a packet that is not guaranteed (logged) and has the
    // connection closed for a guaranteed one, as does a connection past its hold of received bytes.
    BOOL _AddReady(std::list<GNwPacket*>& ready, GNwPacket* pPacket);
    // Counts bytes the channel takes into its hold: FALSE (and the connection is to close) past the
    // connection's limit.
    BOOL _Admit(int nBytes);
    // A packet that leaves the channel's hold, deleted or handed out.
    void _Forget(const GNwPacket* pPacket) { m_nHeldBytes -= HeldBytesOf(pPacket->Capacity()); }
    void _DeletePacket(GNwPacket* pPacket);
    void _DeleteAll(std::list<GNwPacket*>& list);
    void _DeletePartial(PartialMap& partials, PartialMap::iterator it);
    void _DeleteAll(PartialMap& partials);
    // Asks the connection to close with iCode; one line per connection, the reason as
    // "<before><number><after>".
    void _RequestClose(int iCode, const char* pBefore, int iNumber, const char* pAfter);

    _GNwSocketBase* m_pOwner;
    int m_nHeldBytes;
    unsigned m_uArrivals;
    GUtLogThrottle m_RefusedLog;
    GUtLogThrottle m_PartialLog;
    GUtLogThrottle m_DroppedLog;
    GUtLogThrottle m_CloseLog;
};

class GNwTCPSendChannel : public GNwSendChannel
{
  public:
    GNwTCPSendChannel() : m_nMessageNo(0), m_nResumeOffset(0) {}
    ~GNwTCPSendChannel() override;
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
    int _Send(int iBudget) override;
    void Clear() override;
    int PacketCount() const override { return int(m_Queue.size()); }
    int ResumeOffset() const { return m_nResumeOffset; }
    // The front packet has its sequence number (and may be partly sent): it must reach the stream before
    // any packet numbered after it.
    BOOL IsFrontNumbered() const { return !m_Queue.empty() && m_Queue.front()->IsPrepared(); }

  protected:
    std::list<GNwPacket*> m_Queue;
    int m_nMessageNo;
    int m_nResumeOffset;
};

class GNwTCPMostRecentSendChannel : public GNwTCPSendChannel
{
  public:
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
};

class GNwTCPTimeCriticalSendChannel : public GNwTCPSendChannel
{
  public:
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
    int _Send(int iBudget) override;
};

class GNwRUDPSendChannel : public GNwSendChannel
{
  public:
    GNwRUDPSendChannel() : m_nMessageNo(0) {}
    ~GNwRUDPSendChannel() override;
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
    int _Send(int iBudget) override;
    void Clear() override;
    int PacketCount() const override { return int(m_Queue.size()); }
    virtual int Reserved2() { return 0; }

  protected:
    std::list<GNwPacket*> m_Queue;
    int m_nMessageNo;
};

class GNwRUDPNotGuaranteedSendChannel : public GNwRUDPSendChannel
{
};

class GNwRUDPMostRecentSendChannel : public GNwRUDPNotGuaranteedSendChannel
{
  public:
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
};

class GNwRUDPTimeCriticalSendChannel : public GNwRUDPNotGuaranteedSendChannel
{
  public:
    void Send(GNwPacket* pPacket, int iMaxPieceSize) override;
    int _Send(int iBudget) override;
};

class GNwTCPReceiveChannel : public GNwReceiveChannel
{
  public:
    ~GNwTCPReceiveChannel() override;
    GNwPacket* GetPacket() override;
    BOOL PutPacket(const GNwPacket& piece) override;
    int PacketCount() const override { return int(m_Ready.size()); }
    void Clear() override;
    int PartialCount() const { return int(m_Partial.size()); }

  protected:
    std::list<GNwPacket*> m_Ready;
    PartialMap m_Partial;
};

class GNwTCPMostRecentReceiveChannel : public GNwTCPReceiveChannel
{
  public:
    GNwTCPMostRecentReceiveChannel()
        : m_ObsoleteLog("GNwTCPMostRecentReceiveChannel::GetPacket, obselete packets")
    {
    }
    GNwPacket* GetPacket() override;

  private:
    GUtLogThrottle m_ObsoleteLog;
};

class GNwTCPTimeCriticalReceiveChannel : public GNwTCPReceiveChannel
{
  public:
    GNwPacket* GetPacket() override;
};

class GNwRUDPReceiveChannel : public GNwReceiveChannel
{
  public:
    GNwRUDPReceiveChannel(int iPartialTimeout, int iUnused) : m_nPartialTimeout(iPartialTimeout)
    {
        (void)iUnused;
    }
    ~GNwRUDPReceiveChannel() override;
    GNwPacket* GetPacket() override;
    BOOL PutPacket(const GNwPacket& piece) override;
    int PacketCount() const override { return 0; }
    void Clear() override;
    virtual GNwPacket* Reassemble(const GNwPacket& piece);
    int ReadyCount() const { return int(m_Ready.size()); }

  protected:
    int m_nPartialTimeout;
    std::list<GNwPacket*> m_Ready;
};

class GNwRUDPNotGuaranteedReceiveChannel : public GNwRUDPReceiveChannel
{
  public:
    using GNwRUDPReceiveChannel::GNwRUDPReceiveChannel;
    ~GNwRUDPNotGuaranteedReceiveChannel() override;
    BOOL PutPacket(const GNwPacket& piece) override;
    void Clear() override;
    GNwPacket* Reassemble(const GNwPacket& piece) override;
    int PartialCount() const { return int(m_Partial.size()); }

  protected:
    PartialMap m_Partial;
};

class GNwRUDPMostRecentReceiveChannel : public GNwRUDPNotGuaranteedReceiveChannel
{
  public:
    GNwRUDPMostRecentReceiveChannel(int iPartialTimeout, int iUnused)
        : GNwRUDPNotGuaranteedReceiveChannel(iPartialTimeout, iUnused), m_nMostRecentMsgNo(-1)
    {
    }
    BOOL PutPacket(const GNwPacket& piece) override;
    void Clear() override;

  protected:
    int m_nMostRecentMsgNo;
};

class GNwRUDPTimeCriticalReceiveChannel : public GNwRUDPNotGuaranteedReceiveChannel
{
  public:
    using GNwRUDPNotGuaranteedReceiveChannel::GNwRUDPNotGuaranteedReceiveChannel;
    GNwPacket* GetPacket() override;
};
