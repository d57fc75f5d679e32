#pragma once
// Network messages. Every message class derives from GUtMsgT, naming itself, its type id (1..65535) and
// the largest size of its serialised form in bytes.
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

class GUtMsg : public GUtSerializable
{
public:
    enum
    {
        kMsgFlagStream = 2,
        kMsgFlagRoutable = 4,
    };

    GUtMsg();
    ~GUtMsg() override;

    const char* GetDesc() const override { return "<no-desc>"; }
    const char* GetName() const override { return "<no-name>"; }
    const char* GetCmdLine() const override { return "NULL"; }

    virtual int GetMaxSize() const = 0;
    virtual int GetMsgFlags() const { return 0; }
    virtual GUtMemoryStream* GetSendStream() { return nullptr; }
    virtual GUtMemoryStream* GetRecvStream() { return nullptr; }
    virtual int GetRouteWord1() const { return 0; }
    virtual int GetRouteWord2() const { return 0; }
    virtual void SetRouteWord1(int) {}
    virtual void SetRouteWord2(int) {}
    virtual void CountSend() = 0;
    virtual void CountRecv() = 0;

    int GetSize() const { return m_iSize; }
    void SetSize(int iSize) { m_iSize = iSize; }
    BOOL IsReceived() const { return m_bReceived; }
    void SetReceived(BOOL bReceived) { m_bReceived = bReceived; }

protected:
    // Byte count of the last serialisation, and set on every message built from a packet.
    int m_iSize;
    BOOL m_bReceived;
};

template <class T, int ID, int MAXSIZE = 128> class GUtMsgT : public GUtMsg
{
public:
    static_assert(ID > 0 && ID <= 0xFFFF, "type ids travel in 16 bits and 0 ends the message maps");

    static constexpr int GetStaticTypeID() { return ID; }
    int GetTypeID() const override { return ID; }
    int GetMaxSize() const override { return MAXSIZE; }
    void CountSend() override { ++ms_iSendCount; }
    void CountRecv() override { ++ms_iRecvCount; }
    static int GetSendCount() { return ms_iSendCount; }
    static int GetRecvCount() { return ms_iRecvCount; }

private:
    static inline int ms_iSendCount = 0;
    static inline int ms_iRecvCount = 0;
};

// Body of a stream message: SerializeTo of a message built here appends its outgoing stream at the next
// byte boundary; of a received one, copies the received payload (type id included) over the destination.
void GUtStreamMsgSerializeTo(BOOL bReceived, GUtMemoryStream& sendStream, GUtMemoryStream& recvStream,
                             GUtStream* pStream);
BOOL GUtStreamMsgSerializeFrom(GUtStream* pStream);

// A message whose body is a raw payload its users write into GetSendStream and read from GetRecvStream.
// The received payload is the packet's own buffer, freed when the handler's lock ends.
template <class T, int ID, int MAXSIZE = 128> class GUtStreamMsgT : public GUtMsgT<T, ID, MAXSIZE>
{
public:
    GUtStreamMsgT() : m_SendStream(MAXSIZE, TRUE), m_RecvStream(0, TRUE)
    {
        m_SendStream.SetUTF8(TRUE);
        m_RecvStream.SetUTF8(TRUE);
    }
    int GetMsgFlags() const override { return GUtMsg::kMsgFlagStream; }
    void Unlock() override
    {
        GUtMsg::Unlock();
        m_RecvStream.ReleaseBuffer();
    }
    void SerializeTo(GUtStream* pStream) override
    {
        GUtStreamMsgSerializeTo(this->m_bReceived, m_SendStream, m_RecvStream, pStream);
    }
    BOOL SerializeFrom(GUtStream* pStream) override { return GUtStreamMsgSerializeFrom(pStream); }
    GUtMemoryStream* GetSendStream() override { return &m_SendStream; }
    GUtMemoryStream* GetRecvStream() override { return &m_RecvStream; }

private:
    GUtMemoryStream m_SendStream;
    GUtMemoryStream m_RecvStream;
};

// A message carrying two route words ahead of its own fields; the concrete class writes its fields after
// calling this template's SerializeTo / SerializeFrom.
template <class T, int ID, int MAXSIZE = 128> class GUtRoutableMsgT : public GUtMsgT<T, ID, MAXSIZE>
{
public:
    int GetMsgFlags() const override { return GUtMsg::kMsgFlagRoutable; }
    int GetRouteWord1() const override { return m_iRouteWord1; }
    int GetRouteWord2() const override { return m_iRouteWord2; }
    void SetRouteWord1(int iWord) override { m_iRouteWord1 = iWord; }
    void SetRouteWord2(int iWord) override { m_iRouteWord2 = iWord; }
    void SerializeTo(GUtStream* pStream) override
    {
        pStream->WriteInt(m_iRouteWord1, GUtSerializable::RouteWordBits());
        pStream->WriteInt(m_iRouteWord2, GUtSerializable::RouteWordBits());
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        return pStream->ReadInt(m_iRouteWord1, GUtSerializable::RouteWordBits()) &&
               pStream->ReadInt(m_iRouteWord2, GUtSerializable::RouteWordBits());
    }

private:
    int m_iRouteWord2 = 0;
    int m_iRouteWord1 = 0;
};

// Holds a received prototype locked while its handler runs.
class GUtMsgLock
{
public:
    explicit GUtMsgLock(GUtSerializable* pSrc);
    ~GUtMsgLock();
    GUtMsgLock(const GUtMsgLock&) = delete;
    GUtMsgLock& operator=(const GUtMsgLock&) = delete;

private:
    GUtSerializable* m_pSrc;
};
