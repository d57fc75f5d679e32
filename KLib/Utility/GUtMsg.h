#pragma once
// Network messages. Every message class derives from GUtMsgT, naming itself, its type id (1..65535) and
// the largest size of its serialised form in bytes.
#include "KLib/Utility/GUtSerializable.h"

class GUtMemoryStream;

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
