#include "Brookfen/Fight/TPkPKSystemMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <algorithm>

namespace
{
void WriteInts(GUtStream* s, const int* p, int n)
{
    for (int i = 0; i < n; ++i)
        s->WriteInt(p[i], 32);
}

BOOL ReadInts(GUtStream* s, int* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (!s->ReadInt(p[i], 32))
            return FALSE;
    return TRUE;
}
} // namespace

void TPkMsgQueryRegionConcurrentMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    WriteInts(s, m_iValue, 3);
}

BOOL TPkMsgQueryRegionConcurrentMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return ReadInts(s, m_iValue, 3);
}

void TPkMsgRegionConcurrentResultMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    const int v[4] = {m_iUnused, m_iRegionID, m_iArea, m_iPlayers};
    WriteInts(s, v, 4);
}

BOOL TPkMsgRegionConcurrentResultMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    int v[4] = {};
    if (!ReadInts(s, v, 4))
        return FALSE;
    m_iUnused = v[0];
    m_iRegionID = v[1];
    m_iArea = v[2];
    m_iPlayers = v[3];
    return TRUE;
}

void TPkMsgQueryRankingMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    WriteInts(s, m_iValue, 2);
}

BOOL TPkMsgQueryRankingMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return ReadInts(s, m_iValue, 2);
}

int TPkMsgRankingResultMsg::GetUsedRows() const
{
    return std::clamp(m_iCount, 0, (int)kRows);
}

void TPkMsgRankingResultMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    WriteInts(s, m_iUnused, 2);
    s->WriteInt(m_iCount, 32);
    for (const Row& row : m_Rows)
    {
        s->WriteString(row.sName, kNameBytes);
        s->WriteInt(row.iJob, 32);
        s->WriteInt(row.iFame, 32);
    }
}

BOOL TPkMsgRankingResultMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    if (!ReadInts(s, m_iUnused, 2) || !s->ReadInt(m_iCount, 32))
        return FALSE;
    for (Row& row : m_Rows)
        if (!s->ReadString(row.sName, kNameBytes) || !s->ReadInt(row.iJob, 32) || !s->ReadInt(row.iFame, 32))
            return FALSE;
    return TRUE;
}

void TPkMsgAskEnterRegionMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    const int v[3] = {m_iPlayerOID, m_iRegionID, m_iArea};
    WriteInts(s, v, 3);
}

BOOL TPkMsgAskEnterRegionMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    int v[3] = {};
    if (!ReadInts(s, v, 3))
        return FALSE;
    m_iPlayerOID = v[0];
    m_iRegionID = v[1];
    m_iArea = v[2];
    return TRUE;
}

void TPkMsgEnterRegionResultMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    WriteInts(s, m_iUnused, 3);
    s->WriteInt(m_iResult, 32);
}

BOOL TPkMsgEnterRegionResultMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return ReadInts(s, m_iUnused, 3) && s->ReadInt(m_iResult, 32);
}

void TPkMsgQueryPKSceneMsg::SerializeTo(GUtStream* s)
{
    s->DisableTypeCheck();
    s->WriteInt(m_iValue, 32);
}

BOOL TPkMsgQueryPKSceneMsg::SerializeFrom(GUtStream* s)
{
    s->DisableTypeCheck();
    return s->ReadInt(m_iValue, 32);
}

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
