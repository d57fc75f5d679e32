/*
 * Claims system-wide named mutexes and events that tell the related programs of each other, and
 * finds or raises their windows through named channels. Open readies the mutexes and events for
 * Acquire, Release, WaitEvent and SignalEvent, and Close gives them all back. Open and Acquire set
 * m_aiHeld while Release and Close clear it, so one guard never takes a mutex it already holds.
 * The window lookups need only the constant tables and work without Open.
 */
#include "KLib/Utility/GUtProcessGuard.h"

namespace
{
const char* const s_apMutexName[GUtProcessGuard::MUTEX_COUNT] = {
    "Global\\QmApplicationLauncherMutex",
    "Global\\QmApplicationPatcherMutex",
    "Global\\QmApplicationClientMutex",
    "Global\\QmApplicationMultiBooterMutex",
};
const char* const s_apEventName[GUtProcessGuard::EVENT_COUNT] = {
    "Global\\QmApplicationWaitLauncherEvent",
    "Global\\QmApplicationWaitPatcherEvent",
};
// Row 0 the patcher's dialog, row 1 the installer (by its title), row 2 a running client.
const char* const s_apWindowClass[GUtProcessGuard::WINDOW_COUNT] = {"PatcherMFC_DialogWindowClass", nullptr,
                                                                    "Qm_Project"};
const char* const s_apWindowTitle[GUtProcessGuard::WINDOW_COUNT] = {nullptr, "QmSetup", nullptr};

bool IsMutexIndex(int i)
{
    return i >= 0 && i < GUtProcessGuard::MUTEX_COUNT;
}
bool IsEventIndex(int i)
{
    return i >= 0 && i < GUtProcessGuard::EVENT_COUNT;
}
} // namespace

GUtProcessGuard::GUtProcessGuard()
{
    for (int& iHeld : m_aiHeld)
        iHeld = 0;
}

GUtProcessGuard::~GUtProcessGuard()
{
    Close();
}

BOOL GUtProcessGuard::Open()
{
    BOOL bMutexFailed = FALSE;
    for (int i = 0; i < MUTEX_COUNT; ++i)
    {
        if (!m_aMutex[i].IsOpen() && !m_aMutex[i].Open(s_apMutexName[i]))
        {
            bMutexFailed = TRUE;
            break;
        }
        // A mutex held elsewhere is no failure: its slot stays 0 and IsHeld reports it. Slots
        // already at 1 are skipped, so a second Open takes nothing twice.
        if (!m_aiHeld[i])
            m_aiHeld[i] = m_aMutex[i].Acquire(0) ? 1 : 0;
    }
    for (int i = 0; i < EVENT_COUNT; ++i)
    {
        if (!m_aEvent[i].IsOpen() && !m_aEvent[i].Open(s_apEventName[i]))
        {
            Close();
            return FALSE;
        }
    }
    // Held back until the events were tried; Close also releases whatever mutexes the loop above
    // had taken.
    if (bMutexFailed)
    {
        Close();
        return FALSE;
    }
    return TRUE;
}

void GUtProcessGuard::Close()
{
    for (int i = 0; i < MUTEX_COUNT; ++i)
    {
        if (!m_aMutex[i].IsOpen())
            continue;
        if (m_aiHeld[i] && m_aMutex[i].Release())
            m_aiHeld[i] = 0;
        m_aMutex[i].Close();
        // Cleared even when the release failed, so that no slot claims a hold on a closed mutex.
        m_aiHeld[i] = 0;
    }
    for (Pf::NamedEvent& event : m_aEvent)
        event.Close();
}

BOOL GUtProcessGuard::Acquire(int iIndex, int iTimeout)
{
    if (!IsMutexIndex(iIndex))
        return FALSE;
    // A recorded hold answers at once without waiting. Calls do not nest: two Acquires are undone
    // by one Release.
    if (!m_aiHeld[iIndex])
        m_aiHeld[iIndex] = m_aMutex[iIndex].Acquire(iTimeout) ? 1 : 0;
    return m_aiHeld[iIndex];
}

BOOL GUtProcessGuard::Release(int iIndex)
{
    // An index outside the table counts as not held, hence TRUE here where Acquire gives FALSE.
    if (!IsMutexIndex(iIndex))
        return TRUE;
    if (m_aiHeld[iIndex] && m_aMutex[iIndex].Release())
        m_aiHeld[iIndex] = 0;
    return !m_aiHeld[iIndex];
}

BOOL GUtProcessGuard::WaitEvent(int iIndex, int iTimeout)
{
    return IsEventIndex(iIndex) && m_aEvent[iIndex].Wait(iTimeout);
}

BOOL GUtProcessGuard::SignalEvent(int iIndex)
{
    return IsEventIndex(iIndex) && m_aEvent[iIndex].Signal();
}

const char* GUtProcessGuard::GetWindowClass(int iIndex)
{
    return iIndex >= 0 && iIndex < WINDOW_COUNT ? s_apWindowClass[iIndex] : nullptr;
}

const char* GUtProcessGuard::GetWindowTitle(int iIndex)
{
    return iIndex >= 0 && iIndex < WINDOW_COUNT ? s_apWindowTitle[iIndex] : nullptr;
}

const char* GUtProcessGuard::FindAppWindow(int iIndex)
{
    // A window listens under its class, or under its title when it has no class.
    const char* pName = GetWindowClass(iIndex);
    // Row 1 has no class, so it is looked up as "QmSetup"; an index outside the tables gets
    // nullptr from both.
    if (!pName)
        pName = GetWindowTitle(iIndex);
    if (!pName)
        return nullptr;
    return Pf::IsWindowChannelOpen(pName) ? pName : nullptr;
}

BOOL GUtProcessGuard::BringToFront(int iIndex)
{
    const char* pName = FindAppWindow(iIndex);
    return pName && Pf::SendRaiseRequest(pName);
}

BOOL GUtProcessGuard::BringAnyToFront()
{
    for (int i = 0; i < WINDOW_COUNT; ++i)
    {
        // A row whose window is missing or whose raise request fails is passed over for the next.
        if (BringToFront(i))
            return TRUE;
    }
    return FALSE;
}
