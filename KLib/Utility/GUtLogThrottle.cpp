/*
 * Pass opens a period and counts the lines that fall within it; Flush reports and clears that
 * count. No timer fires, so a count waits for the next call.
 */
#include "KLib/Utility/GUtLogThrottle.h"

#include "KLib/Utility/GUtLog.h"

GUtLogThrottle::GUtLogThrottle(const char* pLabel, GUtLog* pLog, float fPeriod)
    : m_pLabel(pLabel ? pLabel : ""), m_pLog(pLog ? pLog : &debug_out), m_fPeriod(fPeriod), m_Timer(-1.0f),
      m_nHeldBack(0), m_bOpen(false)
{
}

GUtLogThrottle::~GUtLogThrottle()
{
    Flush();
}

BOOL GUtLogThrottle::Pass()
{
    // m_bOpen lets the first line through, whatever the timer reads.
    if (m_bOpen && m_Timer.GetElapsedTime() < m_fPeriod)
    {
        ++m_nHeldBack;
        return FALSE;
    }
    Flush();
    m_bOpen = true;
    m_Timer.Reset(FALSE);
    return TRUE;
}

void GUtLogThrottle::Flush()
{
    if (m_nHeldBack == 0)
        return;
    *m_pLog << m_pLabel << ": " << m_nHeldBack << " more times\n";
    m_nHeldBack = 0;
}
