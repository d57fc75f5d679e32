#include "Brookfen/Event/TCtNewPlayerTipMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"

template <class A>
void TMegSetData::Fields(A& a)
{
    a.Str(m_sState);
    a.Int(m_iLevel, 4);
    a.Flag(m_bEnabled);
    a.Str(m_sMode);
}
void TMegSetData::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, FALSE); }
BOOL TMegSetData::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, FALSE); }

template <class A>
void TMegUpdateData::Fields(A& a)
{
    a.Int(m_iPlayerID, 25);
    a.Str(m_sState);
}
void TMegUpdateData::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, FALSE); }
BOOL TMegUpdateData::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, FALSE); }

template <class A>
void TMegUpdateEnable::Fields(A& a)
{
    a.Flag(m_bEnabled);
    a.Int(m_iPlayerID, 25);
}
void TMegUpdateEnable::SerializeTo(GUtStream* pStream) { TCtWriteFields(*this, pStream, FALSE); }
BOOL TMegUpdateEnable::SerializeFrom(GUtStream* pStream) { return TCtReadFields(*this, pStream, FALSE); }

template <class A>
void TMegSendMessageFromRegion::Fields(A& a)
{
    a.Int(m_iValue, 16);
    a.Int(m_iKind, 1);
}
void TMegSendMessageFromRegion::SerializeTo(GUtStream* p) { TCtWriteFields(*this, p, FALSE); }
BOOL TMegSendMessageFromRegion::SerializeFrom(GUtStream* p) { return TCtReadFields(*this, p, FALSE); }
