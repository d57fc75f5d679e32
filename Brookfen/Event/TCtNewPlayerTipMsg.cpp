#include "Brookfen/Event/TCtNewPlayerTipMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"

void TMegSetData::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Str(m_sState);
    a.Int(m_iLevel, 4);
    a.Flag(m_bEnabled);
    a.Str(m_sMode);
}

BOOL TMegSetData::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Str(m_sState);
    a.Int(m_iLevel, 4);
    a.Flag(m_bEnabled);
    a.Str(m_sMode);
    return a.Ok();
}

void TMegUpdateData::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iPlayerID, 25);
    a.Str(m_sState);
}

BOOL TMegUpdateData::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iPlayerID, 25);
    a.Str(m_sState);
    return a.Ok();
}

void TMegUpdateEnable::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Flag(m_bEnabled);
    a.Int(m_iPlayerID, 25);
}

BOOL TMegUpdateEnable::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Flag(m_bEnabled);
    a.Int(m_iPlayerID, 25);
    return a.Ok();
}

void TMegSendMessageFromRegion::SerializeTo(GUtStream* pStream)
{
    TCtFieldWriter a(pStream, FALSE);
    a.Int(m_iValue, 16);
    a.Int(m_iKind, 1);
}

BOOL TMegSendMessageFromRegion::SerializeFrom(GUtStream* pStream)
{
    TCtFieldReader a(pStream, FALSE);
    a.Int(m_iValue, 16);
    a.Int(m_iKind, 1);
    return a.Ok();
}
