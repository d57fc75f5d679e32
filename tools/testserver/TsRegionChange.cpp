/*
 * Answers a client's region change request with two messages in a row, both carrying the same
 * result. Whether the change is granted depends only on the scenario, not on the region or portal
 * asked for.
 */
#include "TsRegionChange.h"

#include "Brookfen/Player/TPrMsg.h"

#include <string>
#include <utility>

// The host pointer is stored without copying its text, and the scenario by reference, so both must
// outlive this object.
TsRegionChange::TsRegionChange(const TsScenario& scenario, TsRecordFn record, TsSessionFn session,
                               const char* pHost, int iPort)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session)), m_pHost(pHost),
      m_iPort(iPort)
{
}

bool TsRegionChange::OnPayload(const TsPayload& in, std::vector<TsPayload>& out)
{
    if (TsReadTypeID(in) != TPrMsgChangeRgn::GetStaticTypeID())
        return false;
    TPrMsgChangeRgn ask;
    if (!TsReadMsg(in, ask))
    {
        m_Record("region recv 11402 unreadable");
        // An unreadable request still counts as taken, but gets no answer.
        return true;
    }
    m_Record("region recv 11402 oid=" + std::to_string(ask.m_iOID) +
             " region=" + std::to_string(ask.m_iRegionID) + " portal=" + std::to_string(ask.m_iPortalID));
    const int iResult = m_Scenario.bRegionChange ? 0 : 1;
    TPrMsgChangeRgnRsltStep1 step1;
    step1.m_iOID = ask.m_iOID;
    step1.m_iResult = iResult;
    out.push_back(TsWriteMsg(step1));
    m_Record("region sent 11403 result=" + std::to_string(iResult));
    TPrMsgChangeRgnRsltStep2 step2;
    // The first step echoes the id from the request; this one prefers the session's own id and
    // falls back to the echo while that is 0.
    step2.m_iOID = m_Session() != 0 ? m_Session() : ask.m_iOID;
    step2.m_iResult = iResult;
    if (iResult == 0)
    {
        step2.m_iLoginCode = m_Scenario.iChangeLoginCode;
        step2.m_iRegionID = m_Scenario.iChangeRegionID;
        step2.m_iPort = m_iPort;
        step2.m_sAddress = m_pHost;
    }
    out.push_back(TsWriteMsg(step2));
    // The login code stays out of the record.
    m_Record("region sent 11404 result=" + std::to_string(iResult) +
             " region=" + std::to_string(step2.m_iRegionID) + " port=" + std::to_string(step2.m_iPort));
    return true;
}
