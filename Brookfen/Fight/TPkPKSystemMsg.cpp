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
void TPkMsgQueryRegionConcurrentMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgQueryRegionConcurrentMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

template <class A>
void TPkMsgRegionConcurrentResultMsg::Fields(A& a)
{
    a.Int(m_iUnused, 32);
    a.Int(m_iRegionID, 32);
    a.Int(m_iArea, 32);
    a.Int(m_iPlayers, 32);
}
void TPkMsgRegionConcurrentResultMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgRegionConcurrentResultMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

template <class A>
void TPkMsgQueryRankingMsg::Fields(A& a)
{
    for (int& v : m_iValue)
        a.Int(v, 32);
}
void TPkMsgQueryRankingMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgQueryRankingMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

int TPkMsgRankingResultMsg::GetUsedRows() const
{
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
void TPkMsgRankingResultMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgRankingResultMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

template <class A>
void TPkMsgAskEnterRegionMsg::Fields(A& a)
{
    a.Int(m_iPlayerOID, 32);
    a.Int(m_iRegionID, 32);
    a.Int(m_iArea, 32);
}
void TPkMsgAskEnterRegionMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgAskEnterRegionMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

template <class A>
void TPkMsgEnterRegionResultMsg::Fields(A& a)
{
    for (int& v : m_iUnused)
        a.Int(v, 32);
    a.Int(m_iResult, 32);
}
void TPkMsgEnterRegionResultMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgEnterRegionResultMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

template <class A>
void TPkMsgQueryPKSceneMsg::Fields(A& a)
{
    a.Int(m_iValue, 32);
}
void TPkMsgQueryPKSceneMsg::SerializeTo(GUtStream* s) { TCtWriteFields(*this, s, TRUE); }
BOOL TPkMsgQueryPKSceneMsg::SerializeFrom(GUtStream* s) { return TCtReadFields(*this, s, TRUE); }

void TPkRegisterPKMsgs(GUtSerializableFactory& factory)
{
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryRegionConcurrentMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgRegionConcurrentResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryRankingMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgRankingResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgAskEnterRegionMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgEnterRegionResultMsg>);
    factory.Register(new GUtSerialFactEntryT<TPkMsgQueryPKSceneMsg>);
}
