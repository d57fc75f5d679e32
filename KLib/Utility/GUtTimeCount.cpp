#include "KLib/Utility/GUtTimeCount.h"

GUtTimeCount::GUtTimeCount() : m_Log(GUtString("timecount.log")), m_Timer(-1.0f), m_iEntryCount(ENTRY_COUNT)
{
    m_Log.SetScreenOutput(FALSE);
    m_Log.SetFlushInterval(0.0f);
}

GUtTimeCount* GUtTimeCount::Instance()
{
    static GUtTimeCount s_TimeCount;
    return &s_TimeCount;
}

void GUtTimeCount::SetName(int iIndex, const char* pName)
{
    if (!IsIndex(iIndex) || !m_aEntries[iIndex].m_sName.IsEmpty())
        return;
    m_aEntries[iIndex].m_sName = pName ? pName : "";
}

void GUtTimeCount::Count(int iIndex, BOOL bStart)
{
    if (!IsIndex(iIndex))
        return;
    Entry& e = m_aEntries[iIndex];
    if (bStart)
    {
        if (e.m_bRunning)
            return;
        ++e.m_iRuns;
        e.m_Timer.Reset(FALSE);
        e.m_bRunning = 1;
        return;
    }
    if (!e.m_bRunning)
        return;
    float t = e.m_Timer.GetElapsedTime();
    e.m_fTotal += t;
    if (t > e.m_fLongest)
        e.m_fLongest = t;
    e.m_bRunning = 0;
}

void GUtTimeCount::Report()
{
    for (int i = 0; i < m_iEntryCount; ++i)
    {
        const Entry& e = m_aEntries[i];
        if (!e.m_sName.IsEmpty())
            debug_out.DisplayMsg(0, e.m_sName.c_str(), "time used %.5f seconds", e.m_fTotal);
    }
}

const char* GUtTimeCount::GetName(int iIndex) const
{
    return IsIndex(iIndex) ? m_aEntries[iIndex].m_sName.c_str() : "";
}

float GUtTimeCount::GetTotalTime(int iIndex) const
{
    return IsIndex(iIndex) ? m_aEntries[iIndex].m_fTotal : 0.0f;
}

float GUtTimeCount::GetLongestTime(int iIndex) const
{
    return IsIndex(iIndex) ? m_aEntries[iIndex].m_fLongest : 0.0f;
}

int GUtTimeCount::GetRunCount(int iIndex) const
{
    return IsIndex(iIndex) ? m_aEntries[iIndex].m_iRuns : 0;
}

BOOL GUtTimeCount::IsRunning(int iIndex) const
{
    return IsIndex(iIndex) ? m_aEntries[iIndex].m_bRunning : FALSE;
}
