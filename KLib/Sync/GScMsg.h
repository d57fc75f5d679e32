#pragma once
// The five synchronisation messages. Each serves one sync stub and packs one record per connected
// object, up to 30 a message: a 5-bit record count, then per record its length in bits (14 bits for the
// 1024-byte messages, 18 for the 16384-byte ones) and its fields, all as plain bits.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtTypes.h"

class GScConnectedSyncObj;
class GScSyncObj;
class GScSyncStub;
class GUtMemoryStream;

// Message numbers: the index of a connection record's pending and sent flags.
enum
{
    GSC_MSG_CONNECT = 0,
    GSC_MSG_ACCEPT_CONNECT = 1,
    GSC_MSG_UPDATE_CHANGED = 2,
    GSC_MSG_FIRST_TIME_UPDATE_ALL = 3,
    GSC_MSG_DISCONNECT = 4,
    GSC_MSG_COUNT = 5,
};

// One received connect or disconnect record, for the updater to work through.
class _GScReceiveListData : public GUtListData
{
  public:
    _GScReceiveListData() : m_iSyncObjID(0), m_wKey(0xFFFF), m_bInnerID(0), m_bSwitch(0)
    {
        m_bDeleteNext = FALSE;
    }

    unsigned int m_iSyncObjID;
    WORD m_wKey;
    BOOL m_bInnerID;
    BOOL m_bSwitch;
};

// The packing shared by the five messages; GScMsg below binds it to a message's streams.
class GScMsgImpl
{
  public:
    enum
    {
        kMaxRecords = 30,
        kRecordCountBits = 5,
        // Room kept free behind 202, 203 and 206, and behind the object's estimate in 204 and 205.
        kSmallRoomBits = 512,
        kUpdateMarginBits = 16384,
        // The not-guaranteed update takes no more records past this many bits.
        kNotGuaranteedLimitBits = 1300,
    };
    // What reading one record came to.
    enum
    {
        kRecordMalformed = -1, // the data breaks the layout: the rest of the message is dropped
        kRecordFailed = 0,     // skipped by its length
        kRecordApplied = 1,
    };

    explicit GScMsgImpl(int iMaxSize);
    virtual ~GScMsgImpl();
    GScMsgImpl(const GScMsgImpl&) = delete;
    GScMsgImpl& operator=(const GScMsgImpl&) = delete;

    void BeginSerialize(GScSyncStub* pStub);
    // The walk over the stub's records ends.
    void EndSerialize();
    virtual int MsgNumber() const = 0;
    // Packs records into the outgoing stream; TRUE when at least one was written.
    BOOL Serialize(GScSyncStub* pStub);
    // Reads and applies every record of the incoming stream.
    void UnSerialize();
    void UndoAll(GScSyncStub* pStub);
    void ClearSent(GScSyncStub* pStub);

    BOOL IsSerializeFinished() const { return m_bSerializeFinished; }
    void SetSerializeFinished(BOOL bFinished) { m_bSerializeFinished = bFinished; }
    int MsgBufLen() const { return m_iMsgBufLen; }
    // Empties the outgoing stream (its bytes zeroed, so a shorter body carries no stale bits).
    void EmptySendStream();

    virtual GUtMemoryStream* _SendStream() = 0;
    virtual GUtMemoryStream* _RecvStream() = 0;

  protected:
    virtual BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                         GScSyncObj* pSyncObj);
    virtual BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) = 0;
    virtual BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj,
                              GScSyncObj* pSyncObj, GScSyncStub* pSyncStub) = 0;
    // kRecordApplied, kRecordFailed or kRecordMalformed.
    virtual int _SerializeFrom(GUtMemoryStream* pStream) = 0;
    virtual void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) = 0;
    // Whether a failed record is logged (the update message stays quiet).
    virtual BOOL _LogsFailures() const { return TRUE; }

    static BOOL _HasSmallRoom(GUtMemoryStream* pStream);
    static BOOL _HasUpdateRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj);

    BOOL m_bSerializeFinished;
    int m_iMsgBufLen;
    GUtSafeMapIter<unsigned int, GScConnectedSyncObj> m_Iter;
};

template <class CUSTOM_MSG, int iMsgID, int iMaxSize>
class GScMsg : public GUtStreamMsgT<CUSTOM_MSG, iMsgID, iMaxSize>, public GScMsgImpl
{
  public:
    GScMsg() : GScMsgImpl(iMaxSize) {}
    GUtMemoryStream* _SendStream() override { return this->GetSendStream(); }
    GUtMemoryStream* _RecvStream() override { return this->GetRecvStream(); }
};

class GScMsgConnect : public GScMsg<GScMsgConnect, 202, 1024>
{
  public:
    GScMsgConnect();
    ~GScMsgConnect() override;
    int MsgNumber() const override { return GSC_MSG_CONNECT; }
    GUtLList& ReceiveList() { return m_ReceiveList; }

  protected:
    BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                 GScSyncObj* pSyncObj) override;
    BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) override;
    BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj, GScSyncObj* pSyncObj,
                      GScSyncStub* pSyncStub) override;
    int _SerializeFrom(GUtMemoryStream* pStream) override;
    void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) override;

    GUtLList m_ReceiveList;
};

class GScMsgAcceptConnect : public GScMsg<GScMsgAcceptConnect, 203, 1024>
{
  public:
    int MsgNumber() const override { return GSC_MSG_ACCEPT_CONNECT; }

  protected:
    BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                 GScSyncObj* pSyncObj) override;
    BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) override;
    BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj, GScSyncObj* pSyncObj,
                      GScSyncStub* pSyncStub) override;
    int _SerializeFrom(GUtMemoryStream* pStream) override;
    void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) override;
};

class GScMsgUpdateChanged : public GScMsg<GScMsgUpdateChanged, 204, 16384>
{
  public:
    int MsgNumber() const override { return GSC_MSG_UPDATE_CHANGED; }
    void SetGuaranteed(BOOL bGuaranteed) { m_bGuaranteed = bGuaranteed; }
    BOOL IsGuaranteed() const { return m_bGuaranteed; }

  protected:
    BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                 GScSyncObj* pSyncObj) override;
    BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) override;
    BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj, GScSyncObj* pSyncObj,
                      GScSyncStub* pSyncStub) override;
    int _SerializeFrom(GUtMemoryStream* pStream) override;
    void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) override;
    BOOL _LogsFailures() const override { return FALSE; }

    BOOL m_bGuaranteed = TRUE;
};

class GScMsgFirstTimeUpdateAll : public GScMsg<GScMsgFirstTimeUpdateAll, 205, 16384>
{
  public:
    int MsgNumber() const override { return GSC_MSG_FIRST_TIME_UPDATE_ALL; }

  protected:
    BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                 GScSyncObj* pSyncObj) override;
    BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) override;
    BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj, GScSyncObj* pSyncObj,
                      GScSyncStub* pSyncStub) override;
    int _SerializeFrom(GUtMemoryStream* pStream) override;
    void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) override;
};

class GScMsgDisconnect : public GScMsg<GScMsgDisconnect, 206, 1024>
{
  public:
    GScMsgDisconnect();
    ~GScMsgDisconnect() override;
    int MsgNumber() const override { return GSC_MSG_DISCONNECT; }
    GUtLList& ReceiveList() { return m_ReceiveList; }

  protected:
    BOOL _CheckBeforeSerializeTo(GScConnectedSyncObj* pConedSyncObj, GScSyncStub* pSyncStub,
                                 GScSyncObj* pSyncObj) override;
    BOOL HasRoom(GUtMemoryStream* pStream, GScSyncObj* pSyncObj) override;
    BOOL _SerializeTo(GUtMemoryStream* pStream, GScConnectedSyncObj* pConedSyncObj, GScSyncObj* pSyncObj,
                      GScSyncStub* pSyncStub) override;
    int _SerializeFrom(GUtMemoryStream* pStream) override;
    void _UndoSerializeTo(GScConnectedSyncObj* pConedSyncObj) override;

    GUtLList m_ReceiveList;
};
