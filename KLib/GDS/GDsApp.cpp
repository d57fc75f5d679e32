/*
 * Drives a networked program tick by tick and hands its messages round. GDsRunnable::RunLoop keeps
 * the pace and calls Run with the number of steps due; GDsApp::Run passes that number to the stub
 * managers and systems after the transport layer has run. Messages enter at GDsApp::HandleMsg,
 * where the filter comes first, then the systems in the order they were attached, then the
 * application's own map. Systems and the filter are borrowed pointers, whereas stub managers are
 * deleted with the application if m_bOwnsManagers is set.
 */
#include "KLib/GDS/GDsApp.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimeCount.h"
#include "KLib/Utility/GUtUtil.h"

#include <algorithm>

// ---- GDsAddress

GDsAddress::GDsAddress() : m_sHost("0.0.0.0"), m_iPort(65535) {}

GDsAddress::GDsAddress(const char* pHost, int iPort) : m_sHost(pHost ? pHost : ""), m_iPort(iPort) {}

GDsAddress::~GDsAddress() = default;

void GDsAddress::SerializeTo(GUtStream* pStream) const
{
    // The writer only reads the fields.
    GUtWriteFields(const_cast<GDsAddress&>(*this), pStream, FALSE);
}

BOOL GDsAddress::SerializeFrom(GUtStream* pStream)
{
    return GUtReadFields(*this, pStream, FALSE);
}

// ---- GDsRunnable

GDsRunnable::GDsRunnable(int iRunsPerSecond)
    : m_bWarmedUp(FALSE), m_iStepTotal(0), m_iRunsPerSecond(iRunsPerSecond), m_iMeasuredRate(0),
      m_fPeriod(iRunsPerSecond > 0 ? 1.0f / float(iRunsPerSecond) : 1.0f), m_bRunning(TRUE), m_StatTimer(3.0f)
{
}

GDsRunnable::~GDsRunnable() = default;

int GDsRunnable::Run(int iSteps)
{
    OnRun(iSteps);
    return 1;
}

void GDsRunnable::OnRun(int) {}

// Due times are sums of periods on m_StatTimer rather than sleeps of fixed length, so time spent
// in Run does not slow the rate as long as it fits in the period. Returns the last result of Run,
// or 1 when the flag is already clear on entry.
int GDsRunnable::RunLoop()
{
    if (!m_bRunning)
        return 1;
    float fDue = m_fPeriod;
    int iCount = 0;
    float fSleep = 0.0f;
    m_StatTimer.Reset(FALSE);
    int iResult = 1;
    while (iResult == 1)
    {
        float fRemain = fDue - m_StatTimer.GetElapsedTime();
        int iMilliseconds = int(fRemain * 1000.0f);
        int iSteps = 1;
        if (iMilliseconds > 0)
        {
            GUtSleep(iMilliseconds);
            fSleep += fRemain;
        }
        else
            iSteps = int(-fRemain / m_fPeriod) + 1;
        // A late loop makes up whole periods at once: at 60 runs a second and 40 ms late, 0.04 /
        // 0.0167 is 2.4, so iSteps is 3 and the next due time lies 0.6 periods ahead. Less than 1
        // ms early takes the same branch, with one step and no sleep.
        fDue += float(iSteps) * m_fPeriod;
        iResult = Run(iSteps);
        if (!m_bRunning)
            break;
        if (!m_bWarmedUp)
        {
            m_iStepTotal += iSteps;
            if (m_iStepTotal > 6000)
                m_bWarmedUp = TRUE;
        }
        ++iCount;
        if (m_StatTimer.IsTimeUp())
        {
            float fElapsed = m_StatTimer.GetElapsedTime();
            m_iMeasuredRate = int(float(iCount) / (fElapsed - m_fPeriod));
            GUtString sTime;
            GUtGetDateTime(sTime);
            debug_out << "GDsRunnable Time: " << sTime.c_str() << " RPS:" << m_iMeasuredRate
                      << " S(A):" << fSleep / fDue << "\n";
            m_StatTimer.Reset(FALSE);
            // fDue counts from the timer's last reset, so both must restart together; an old fDue
            // of about 3 seconds would put the loop to sleep for that long.
            fDue = m_fPeriod;
            iCount = 0;
            fSleep = 0.0f;
        }
    }
    return iResult;
}

// ---- GDsAppChild, GDsSystem

GDsAppChild::~GDsAppChild() = default;

GDsSystem::GDsSystem(GDsApp* pApp, int iFirstID, int iLastID)
    : GUtMsgHandler(nullptr), GDsAppChild(pApp), GDsRunnable(60), m_iFirstID(iFirstID), m_iLastID(iLastID)
{
}

GDsSystem::~GDsSystem() = default;

int GDsSystem::HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    // Returning 0 lets GDsApp::HandleMsg try the next system, so an id outside the block costs
    // only this comparison.
    if (!IsInRange(pMsg->GetTypeID()))
        return 0;
    return _M__HandleMsg(pMsg, pSource);
}

void GDsSystem::RegisterMsg(GUtSerializableFactoryEntry* pEntry)
{
    m_Factory.Register(pEntry);
}

BOOL GDsSystem::IsRangeConflict(const GDsSystem* pOther) const
{
    // Overlapping blocks pass: the system attached first takes their common ids.
    return !(pOther->m_iFirstID > m_iLastID && pOther->m_iLastID < m_iFirstID);
}

GDsMsgFilter::~GDsMsgFilter() = default;

// ---- GDsApp

GDsApp::GDsApp(BOOL bOwnsManagers, int iRunsPerSecond)
    : GDsRunnable(iRunsPerSecond), GUtMsgHandler(nullptr), m_pMsgFilter(nullptr),
      m_bOwnsManagers(bOwnsManagers), m_FilteredLog("GDsApp::HandleMsg(), filtered a message"),
      m_UnhandledLog("GDsApp::HandleMsg(), message not handled")
{
}

GDsApp::~GDsApp()
{
    GDsTransportLayer::DeleteInstance();
    if (m_bOwnsManagers)
        for (GDsStubManager* pManager : m_StubManagers)
            delete pManager;
    m_StubManagers.clear();
}

void GDsApp::OnRPSCheck(int iRPS)
{
    // The message lives on the stack for this one call, so a handler must not keep its address; it
    // comes with a null source.
    GDsMRPSCheckMsg msg(iRPS);
    HandleMsg(&msg, nullptr);
}

namespace
{
// Times one section of the network run in the program's profiler.
class TimedSection
{
  public:
    TimedSection(int iIndex, const char* pName) : m_iIndex(iIndex)
    {
        GUtTimeCount::Instance()->SetName(iIndex, pName);
        GUtTimeCount::Instance()->Count(iIndex, TRUE);
    }
    ~TimedSection() { GUtTimeCount::Instance()->Count(m_iIndex, FALSE); }

  private:
    int m_iIndex;
};
} // namespace

int GDsApp::Run(int iSteps)
{
    if (!m_bRunning)
        return 2;
    {
        TimedSection section(406, "GDsAPP_Run_Trans");
        GDsTransportLayer::Instance()->Run();
    }
    {
        TimedSection section(407, "GDsAPP_Run_StubMgr");
        for (GDsStubManager* pManager : m_StubManagers)
            pManager->Run(iSteps);
    }
    {
        TimedSection section(408, "GDsAPP_Run_System");
        // The result is ignored: a system cannot stop the application by its return value.
        // GDsRunnable::Run only calls OnRun, which is empty in GDsSystem, so a system has to
        // override one of them to do work per tick.
        for (GDsSystem* pSystem : m_vectorSystems)
            static_cast<GDsRunnable*>(pSystem)->Run(iSteps);
    }
    OnRun(iSteps);
    return 1;
}

void GDsApp::OnRun(int) {}

void GDsApp::LogLine(const char* pText)
{
    debug_out << pText << "\n";
}

int GDsApp::HandleOwnMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    return _M__HandleMsg(pMsg, pSource);
}

int GDsApp::HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    if (m_pMsgFilter && m_pMsgFilter->Filter(pMsg->GetTypeID(), pSource))
    {
        if (m_FilteredLog.Pass())
            debug_out << "GDsApp::HandleMsg(), filtered a message " << pMsg->GetTypeID() << "\n";
        // 1 reports the message as handled, so the caller cannot tell a filtered one from a
        // delivered one.
        return 1;
    }
    // Router messages skip the id blocks, the own map and the unhandled-message line; if no system
    // takes one, the result is a plain 0.
    if (pMsg->IsRouterMsg())
        return HandleRouterMsg(pMsg, pSource);
    for (GDsSystem* pSystem : m_vectorSystems)
        if (pSystem->HandleMsg(pMsg, pSource))
            return 1;
    if (HandleOwnMsg(pMsg, pSource))
        return 1;
    if (m_UnhandledLog.Pass())
    {
        GUtString sDump;
        pMsg->ToString(sDump);
        debug_out << "GDsApp::HandleMsg(), message not handled : " << sDump.c_str();
    }
    return 0;
}

int GDsApp::HandleRouterMsg(GUtMsg* pMsg, GUtMsgSource pSource)
{
    for (GDsSystem* pSystem : m_vectorSystems)
        if (pSystem->HandleRouterMsg(pMsg, pSource))
            return 1;
    return 0;
}

void GDsApp::_AttachSystem(GDsSystem* pSystem)
{
    GUT_ASSERT(pSystem != 0);
    for (size_t i = 0; i < m_vectorSystems.size(); ++i)
    {
        GUT_ASSERT(m_vectorSystems[i] != pSystem);
        // The assertion text keeps its spaces.
        // clang-format off
        GUT_ASSERT(m_vectorSystems[i]->IsRangeConflict( pSystem ));
        // clang-format on
        if (m_vectorSystems[i]->GetSystemType() != 0 &&
            m_vectorSystems[i]->GetSystemType() == pSystem->GetSystemType())
            debug_out << "GDsApp::_AttachSystem(), warning, adding a system with same type\n";
    }
    // The position in this list is the priority in HandleMsg. Attaching or detaching from inside a
    // system's Run would invalidate the iterator of the loop in GDsApp::Run.
    m_vectorSystems.push_back(pSystem);
}

void GDsApp::_DetachSystem(GDsSystem* pSystem)
{
    GUT_ASSERT(pSystem != 0);
    auto it = std::find(m_vectorSystems.begin(), m_vectorSystems.end(), pSystem);
    if (it != m_vectorSystems.end())
        m_vectorSystems.erase(it);
}

void GDsApp::AddStubManager(GDsStubManager* pManager)
{
    m_StubManagers.push_back(pManager);
}

// ---- Messages

GDsSystemMsgFactory::GDsSystemMsgFactory()
{
    // The ids come from the message classes' template arguments, not from this order; a new
    // framework message needs an unused id and its own line here.
    Register(new GUtSerialFactEntryT<GDsMReconnectToIP>);
    Register(new GUtSerialFactEntryT<GDsMRequestConnection>);
    Register(new GUtSerialFactEntryT<GDsMAcceptConnection>);
    Register(new GUtSerialFactEntryT<GDsMStubConnected>);
    Register(new GUtSerialFactEntryT<GDsMStubDisconnected>);
    Register(new GUtSerialFactEntryT<GDsMConnectionTimeout>);
    Register(new GUtSerialFactEntryT<GDsMPingMsg>);
    Register(new GUtSerialFactEntryT<GDsMNetErrorMsg>);
    Register(new GUtSerialFactEntryT<GDsMRPSCheckMsg>);
}
