/*
 * Fixes the field order and bit widths of the four new-player tip messages; one Fields template
 * per message serves writing and reading alike, so the order of its calls is the wire layout.
 */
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
TCT_MSG_FIELDS_SERIALIZE(TMegSetData, FALSE)

template <class A>
void TMegUpdateData::Fields(A& a)
{
    a.Int(m_iPlayerID, 25);
    a.Str(m_sState);
}
TCT_MSG_FIELDS_SERIALIZE(TMegUpdateData, FALSE)

template <class A>
void TMegUpdateEnable::Fields(A& a)
{
    a.Flag(m_bEnabled);
    a.Int(m_iPlayerID, 25);
}
TCT_MSG_FIELDS_SERIALIZE(TMegUpdateEnable, FALSE)

template <class A>
void TMegSendMessageFromRegion::Fields(A& a)
{
    a.Int(m_iValue, 16);
    a.Int(m_iKind, 1);
}
TCT_MSG_FIELDS_SERIALIZE(TMegSendMessageFromRegion, FALSE)
