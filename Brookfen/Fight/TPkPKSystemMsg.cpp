/*
 * Lists the fields of the PK arena messages in the order they travel, and registers the message
 * types with a factory. Each Fields template is written once and the macro after it builds the
 * message's serializing code on it, so the order and width of the calls are the wire format:
 * moving, adding or resizing one breaks the exchange with a peer that keeps the old layout.
 */
#include "Brookfen/Fight/TPkPKSystemMsg.h"

#include "Brookfen/Client/TCtMsgFields.h"
#include "KLib/Utility/GUtSerializable.h"

#include <algorithm>

template <class A>
void TPkMsgQueryRegionConcurrentMsg::Fields(A& a)
{
    for (int& v : m_iValue)
        a.Int(v, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgQueryRegionConcurrentMsg, TRUE)

template <class A>
void TPkMsgRegionConcurrentResultMsg::Fields(A& a)
{
    a.Int(m_iUnused, 32);
    a.Int(m_iRegionID, 32);
    a.Int(m_iArea, 32);
    a.Int(m_iPlayers, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgRegionConcurrentResultMsg, TRUE)

template <class A>
void TPkMsgQueryRankingMsg::Fields(A& a)
{
    for (int& v : m_iValue)
        a.Int(v, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgQueryRankingMsg, TRUE)

int TPkMsgRankingResultMsg::GetUsedRows() const
{
    // A count of -3 gives 0 and one of 250 gives 100, so a loop over m_Rows up to this value stays
    // inside the array. The cast is there because std::clamp needs its three arguments to be of
    // one type.
    return std::clamp(m_iCount, 0, (int)kRows);
}

template <class A>
void TPkMsgRankingResultMsg::Fields(A& a)
{
    for (int& v : m_iUnused)
        a.Int(v, 32);
    a.Int(m_iCount, 32);
    // All hundred rows travel whatever the count says.
    for (Row& row : m_Rows)
    {
        a.Str(row.sName);
        a.Int(row.iJob, 32);
        a.Int(row.iFame, 32);
    }
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgRankingResultMsg, TRUE)

template <class A>
void TPkMsgAskEnterRegionMsg::Fields(A& a)
{
    a.Int(m_iPlayerOID, 32);
    a.Int(m_iRegionID, 32);
    a.Int(m_iArea, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgAskEnterRegionMsg, TRUE)

template <class A>
void TPkMsgEnterRegionResultMsg::Fields(A& a)
{
    for (int& v : m_iUnused)
        a.Int(v, 32);
    a.Int(m_iResult, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgEnterRegionResultMsg, TRUE)

template <class A>
void TPkMsgQueryPKSceneMsg::Fields(A& a)
{
    a.Int(m_iValue, 32);
}
TCT_MSG_FIELDS_SERIALIZE(TPkMsgQueryPKSceneMsg, TRUE)

void TPkRegisterPKMsgs(GUtSerializableFactory& factory)
{
    // The entries are handed over as raw pointers; nothing here keeps or deletes them.
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryRegionConcurrentMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgRegionConcurrentResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryRankingMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgRankingResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgAskEnterRegionMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgEnterRegionResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryPKSceneMsg>);
}
