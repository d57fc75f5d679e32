#pragma once
// How a server program registers itself with a master server and reports its status (ids 101-103, stub
// type 3). The client builds none of it; a server program built on the framework does.
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsStub.h"

class GDsMRegisterService : public GUtMsgT<GDsMRegisterService, 101, 128>
{
  public:
    GDsMRegisterService() : m_iServiceType(0), m_iServerID(0) {}
    GDsMRegisterService(int iServiceType, int iServerID, const GDsAddress& address)
        : m_iServiceType(iServiceType), m_iServerID(iServerID), m_Address(address)
    {
    }
    const char* GetName() const override { return "<GDsMRegisterService>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iServiceType; // 10 bits
    int m_iServerID;    // 16 bits
    GDsAddress m_Address;
};

class GDsMRegisterServiceResult : public GUtMsgT<GDsMRegisterServiceResult, 102, 128>
{
  public:
    GDsMRegisterServiceResult() : m_iResult(0), m_iServerID(0) {}
    GDsMRegisterServiceResult(int iResult, int iServerID) : m_iResult(iResult), m_iServerID(iServerID) {}
    const char* GetName() const override { return "<GDsMRegisterServiceResult>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iResult;   // 3 bits, 0 success
    int m_iServerID; // 16 bits, only after result 0
};

class GDsMReportServerStatus : public GUtMsgT<GDsMReportServerStatus, 103, 128>
{
  public:
    const char* GetName() const override { return "<GDsMReportServerStatus>"; }
    void SerializeTo(GUtStream* pStream) override;
    BOOL SerializeFrom(GUtStream* pStream) override;

    int m_iFirstValue = 0;  // 7 bits
    int m_iSecondValue = 0; // 10 bits
};

// The framework's messages 1-9 and the three above; one instance, made on first use.
class GDsMetaServerServerMsgFactory : public GUtSerializableFactory
{
  public:
    static GDsMetaServerServerMsgFactory* Instance();

  private:
    GDsMetaServerServerMsgFactory();
};

class GDsMasterServerServerStub : public GDsStub
{
  public:
    enum
    {
        kStubType = 3,
    };
    explicit GDsMasterServerServerStub(GDsTransportLayerLink* pLink = nullptr);

    GDsAddress m_Address;
};

class GDsMasterServerConnector : public GDsConnectorStubManagerT<GDsMasterServerServerStub>
{
    GUT_DECLARE_MSG_MAP(GDsMasterServerConnector)

  public:
    GDsMasterServerConnector(GUtMsgHandler* pHandler, int iServerID);
    ~GDsMasterServerConnector() override;

    // Must be given before the stub connects: its listen address is what gets registered.
    void SetClientAcceptor(GDsAcceptorStubManager* pAcceptor) { m_pClientAcceptor = pAcceptor; }
    GDsAcceptorStubManager* GetClientAcceptor() const { return m_pClientAcceptor; }
    int GetServerID() const { return m_iServerID; }

    // The registration sent on every (re)connection.
    void BuildRegistration(GDsMRegisterService& msg);

    void OnStubConnected(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRegisterServerOK(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    int m_iServerID;
    GDsAcceptorStubManager* m_pClientAcceptor;
};
