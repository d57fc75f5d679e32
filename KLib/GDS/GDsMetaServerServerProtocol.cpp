/*
 * Registers a server with the master server and opens it to clients once accepted. When the link
 * comes up, OnStubConnected sends service type, server id and the acceptor's listen address; the
 * answer arrives in OnRegisterServerOK, which enables the client acceptor and, if needed, adopts
 * the assigned id. The three messages are packed with explicit bit widths, and each SerializeFrom
 * has to mirror the order and widths of its SerializeTo.
 */
#include "KLib/GDS/GDsMetaServerServerProtocol.h"

#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"

void GDsMRegisterService::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iServiceType, 10);
    pStream->WriteInt(m_iServerID, 16);
    m_Address.SerializeTo(pStream);
}

BOOL GDsMRegisterService::SerializeFrom(GUtStream* pStream)
{
    // The && chain stops at the first failed read, leaving later fields with their old values.
    return pStream->ReadInt(m_iServiceType, 10) && pStream->ReadInt(m_iServerID, 16) &&
           m_Address.SerializeFrom(pStream);
}

void GDsMRegisterServiceResult::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iResult, 3);
    if (m_iResult == 0)
        pStream->WriteInt(m_iServerID, 16);
}

BOOL GDsMRegisterServiceResult::SerializeFrom(GUtStream* pStream)
{
    if (!pStream->ReadInt(m_iResult, 3))
        return FALSE;
    // A failure carries no id: m_iServerID then keeps whatever it held, so it counts only when
    // m_iResult is 0.
    return m_iResult != 0 || pStream->ReadInt(m_iServerID, 16);
}

void GDsMReportServerStatus::SerializeTo(GUtStream* pStream)
{
    pStream->WriteInt(m_iFirstValue, 7);
    pStream->WriteInt(m_iSecondValue, 10);
}

BOOL GDsMReportServerStatus::SerializeFrom(GUtStream* pStream)
{
    return pStream->ReadInt(m_iFirstValue, 7) && pStream->ReadInt(m_iSecondValue, 10);
}

// ---------------------------------------------------------------------------------------------------------

GDsMetaServerServerMsgFactory* GDsMetaServerServerMsgFactory::Instance()
{
    // The pointer is set on the first call and the factory is never deleted, so it stays usable
    // through static destruction at exit.
    static GDsMetaServerServerMsgFactory* s_pInstance = new GDsMetaServerServerMsgFactory;
    return s_pInstance;
}

GDsMetaServerServerMsgFactory::GDsMetaServerServerMsgFactory()
{
    GDsSystemMsgFactory system;
    Merge(system, TRUE);
    Register(new GUtSerialFactEntryT<GDsMRegisterService>);
    Register(new GUtSerialFactEntryT<GDsMRegisterServiceResult>);
    Register(new GUtSerialFactEntryT<GDsMReportServerStatus>);
}

GDsMasterServerServerStub::GDsMasterServerServerStub(GDsTransportLayerLink* pLink) : GDsStub(pLink)
{
    m_iStubType = kStubType;
}

// ---------------------------------------------------------------------------------------------------------

GDsMasterServerConnector::GDsMasterServerConnector(GUtMsgHandler* pHandler, int iServerID)
    : GDsConnectorStubManagerT<GDsMasterServerServerStub>(GDsMetaServerServerMsgFactory::Instance(), pHandler,
                                                          1),
      m_iServerID(iServerID), m_pClientAcceptor(nullptr)
{
    // After a lost link the next GDsMStubConnected runs the registration again, with the id held
    // by then.
    SetAutoReconnect(TRUE);
}

GDsMasterServerConnector::~GDsMasterServerConnector() = default;

GUT_BEGIN_MSG_MAP(GDsMasterServerConnector)
GUT_MSG_MAP_ENTRY(GDsMStubConnected, &GDsMasterServerConnector::OnStubConnected)
GUT_MSG_MAP_ENTRY(GDsMRegisterServiceResult, &GDsMasterServerConnector::OnRegisterServerOK)
GUT_END_MSG_MAP()

void GDsMasterServerConnector::BuildRegistration(GDsMRegisterService& msg)
{
    // The acceptor must be set before the link comes up, because its address is read on the next
    // line.
    GUT_ASSERT(m_pClientAcceptor != 0);
    msg = GDsMRegisterService(StubType(), m_iServerID, m_pClientAcceptor->GetListenAddress());
}

void GDsMasterServerConnector::OnStubConnected(GUtMsg*, GUtMsgSource pSource)
{
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    // Connections of other stub types, or without a source, are not answered with a registration.
    if (!pStub || pStub->StubType() != GDsMasterServerServerStub::kStubType)
        return;
    GDsMRegisterService msg;
    BuildRegistration(msg);
    GetStub()->SendMsg(&msg, TRUE);
}

void GDsMasterServerConnector::OnRegisterServerOK(GUtMsg* pMsg, GUtMsgSource pSource)
{
    GDsStub* pStub = static_cast<GDsStub*>(pSource);
    GUT_ASSERT(pStub->StubType() == 3);
    GDsMRegisterServiceResult* pResult = static_cast<GDsMRegisterServiceResult*>(pMsg);
    // A failure result neither opens the acceptor nor takes the stale id left in the prototype.
    if (pResult->m_iResult != 0)
    {
        debug_out << "Error, GDsMasterServerConnector::OnRegisterServerOK(), registration failed: "
                  << pResult->m_iResult << "\n";
        return;
    }
    if (!m_pClientAcceptor)
        debug_out << "Error, GDsMasterServerConnector::OnRegisterServerOK(), Client acceptor not set\n";
    else
    {
        m_pClientAcceptor->SetEnabled(TRUE);
        debug_out << "GDsMasterServerConnector:: Enable Client Acceptor!\n";
    }
    // Only a server that still has id 0 takes the assigned one. If 7 is assigned, a later
    // registration sends 7, and the next result no longer changes it.
    if (m_iServerID == 0)
    {
        m_iServerID = pResult->m_iServerID;
        debug_out << "GDsMasterServerConnector::Server assigned id: " << m_iServerID << "\n";
    }
}
