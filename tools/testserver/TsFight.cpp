/*
 * Turns the client's four kinds of fighting request into one log line each. TsFightDescribe picks
 * the message type by id, reads it and formats its fields; TsFightOnPayload records that line and
 * reports whether there was one.
 */
#include "TsFight.h"

#include "Brookfen/Fight/TFsFightingMsg.h"

#include <cstdio>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// %g drops trailing zeros and keeps six significant digits: 12.5 stays 12.5, 1234567 becomes
// 1.23457e+06.
std::string F(float f)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", static_cast<double>(f));
    return sz;
}
} // namespace

// sLine is assigned after a full read, so a false return leaves it as it was.
bool TsFightDescribe(const TsPayload& in, std::string& sLine)
{
    const int iID = TsReadTypeID(in);
    switch (iID)
    {
    case TFsMsgAttack::GetStaticTypeID():
    {
        TFsMsgAttack m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + N(iID) + " attacker=" + N(m.m_iAttackerOID) +
                " target=" + N(m.m_iTargetOID) + " skill=" + N(m.m_iSkillID);
        return true;
    }
    case TFsMsgCancel::GetStaticTypeID():
    {
        TFsMsgCancel m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + N(iID) + " attacker=" + N(m.m_iAttackerOID);
        return true;
    }
    case TFsMsgSwitchAttackMode::GetStaticTypeID():
    {
        TFsMsgSwitchAttackMode m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + N(iID) + " mode=" + N(m.m_iAttackMode);
        return true;
    }
    case TFsMsgAttackRange::GetStaticTypeID():
    {
        TFsMsgAttackRange m;
        if (!TsReadMsg(in, m))
            return false;
        sLine = "region recv " + N(iID) + " attacker=" + N(m.m_iAttackerOID) + " skill=" + N(m.m_iSkillID) +
                " x=" + F(m.m_fAimX) + " y=" + F(m.m_fAimY);
        return true;
    }
    default:
        return false;
    }
}

// A request that cannot be read whole is left unrecorded and reported as not handled.
bool TsFightOnPayload(const TsPayload& in, const TsRecordFn& record)
{
    std::string sLine;
    if (!TsFightDescribe(in, sLine))
        return false;
    record(sLine);
    return true;
}
