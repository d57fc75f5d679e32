#pragma once
// The application object of a networked program, the systems attached to it, the address value and the
// framework's own messages 1 to 9. The application runs the transport layer, its stub managers and its
// systems once per network tick, and routes every message to the first attached system whose id block
// holds it, then to its own map.
#include "KLib/GDS/GDsBase.h"
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtLogThrottle.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <vector>

class GDsApp;
class GDsStubManager;

class GDsAddress
{
  public:
    GDsAddress();
    GDsAddress(const char* pHost, int iPort);
    virtual ~GDsAddress();
    GDsAddress(const GDsAddress& other) = default;
    GDsAddress& operator=(const GDsAddress& other) = default;

    // Host in the stream's string form, then the port in 16 bits.
    void SerializeTo(GUtStream* pStream) const;
    BOOL SerializeFrom(GUtStream* pStream);
    template <class A> void Fields(A& a)
    {
        a.Str(m_sHost);
        a.Int(m_iPort, 16);
    }

    GUtString m_sHost;
    int m_iPort;
};

class GDsRunnable
{
  public:
    explicit GDsRunnable(int iRunsPerSecond);
    virtual ~GDsRunnable();

    virtual void OnRPSCheck(int iRPS) = 0;
    // 1 to go on running.
    virtual int Run(int iSteps);
    virtual void OnRun(int iSteps);

    void SetRunning(BOOL bRunning) { m_bRunning = bRunning; }
    BOOL IsRunning() const { return m_bRunning; }
    int GetRunsPerSecond() const { return m_iRunsPerSecond; }
    int GetMeasuredRate() const { return m_iMeasuredRate; }
    float GetPeriod() const { return m_fPeriod; }
    BOOL IsWarmedUp() const { return m_bWarmedUp; }

    // The blocking loop of a stand-alone process: steps Run at the target rate until it returns other
    // than 1 or the run flag is cleared; a late loop catches up in one call.
    int RunLoop();

  protected:
    BOOL m_bWarmedUp;
    int m_iStepTotal;
    int m_iRunsPerSecond;
    int m_iMeasuredRate;
    float m_fPeriod;
    BOOL m_bRunning;
    GUtTimer m_StatTimer;
};

class GDsAppChild
{
  public:
    explicit GDsAppChild(GDsApp* pApp) : m_pApp(pApp) {}
    virtual ~GDsAppChild();
    GDsApp* GetApp() const { return m_pApp; }

  protected:
    GDsApp* m_pApp;
};

class GDsSystem : public GUtMsgHandler, public GDsAppChild, public GDsRunnable
{
  public:
    GDsSystem(GDsApp* pApp, int iFirstID, int iLastID);
    ~GDsSystem() override;

    // 0 at once for an id outside the block; inside it, the map scan with its fallbacks.
    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;
    virtual int GetSystemType() const { return 0; }

    void OnRPSCheck(int) override {}
    void OnRun(int) override {}

    void RegisterMsg(GUtSerializableFactoryEntry* pEntry);
    BOOL IsInRange(int iID) const { return m_iFirstID <= iID && iID <= m_iLastID; }
    // The attach step's test: false only for a block lying wholly above and wholly below this one.
    BOOL IsRangeConflict(const GDsSystem* pOther) const;
    int GetFirstID() const { return m_iFirstID; }
    int GetLastID() const { return m_iLastID; }
    GUtSerializableFactory& GetMsgFactory() { return m_Factory; }

  protected:
    int m_iFirstID;
    int m_iLastID;
    GUtSerializableFactory m_Factory;
};

// Swallows messages before the application dispatches them.
class GDsMsgFilter
{
  public:
    virtual ~GDsMsgFilter();
    // Nonzero: the message is taken away.
    virtual int Filter(int iTypeID, GUtMsgSource pSource) = 0;
};

class GDsApp : public GDsRunnable, public GUtMsgHandler
{
  public:
    GDsApp(BOOL bOwnsManagers, int iRunsPerSecond);
    ~GDsApp() override;

    void OnRPSCheck(int iRPS) override;
    // 1, or 2 when the run flag is 0.
    int Run(int iSteps) override;
    void OnRun(int iSteps) override;
    virtual void LogLine(const char* pText);
    virtual int HandleOwnMsg(GUtMsg* pMsg, GUtMsgSource pSource);

    int HandleMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;
    int HandleRouterMsg(GUtMsg* pMsg, GUtMsgSource pSource) override;

    void _AttachSystem(GDsSystem* pSystem);
    void _DetachSystem(GDsSystem* pSystem);
    void AddStubManager(GDsStubManager* pManager);
    void SetMsgFilter(GDsMsgFilter* pFilter) { m_pMsgFilter = pFilter; }
    const std::vector<GDsSystem*>& GetSystems() const { return m_vectorSystems; }
    const std::vector<GDsStubManager*>& GetStubManagers() const { return m_StubManagers; }

  protected:
    std::vector<GDsSystem*> m_vectorSystems;
    std::vector<GDsStubManager*> m_StubManagers;
    GDsMsgFilter* m_pMsgFilter;
    BOOL m_bOwnsManagers;
    // Messages from a peer reach these lines one per message.
    GUtLogThrottle m_FilteredLog;
    GUtLogThrottle m_UnhandledLog;
};

// ---- The framework's messages: maximum size 128, typed framing kept.

class GDsMReconnectToIP : public GUtMsgT<GDsMReconnectToIP, 1>
{
  public:
    GDsMReconnectToIP() = default;
    GDsMReconnectToIP(int iStubType, const GDsAddress& address) : m_iStubType(iStubType), m_Address(address)
    {
    }
    const char* GetName() const override { return "<GDsMReconnectToIP>"; }
    GUT_MSG_FIELDS(FALSE)
    {
        a.Int(m_iStubType, 10);
        m_Address.Fields(a);
    }

    int m_iStubType = 0;
    GDsAddress m_Address;
};

class GDsMRequestConnection : public GUtMsgT<GDsMRequestConnection, 2>
{
  public:
    const char* GetName() const override { return "<GDsMRequestConnection>"; }
    GUT_MSG_FIELDS(FALSE) { a.Int(m_iValue, 10); }

    int m_iValue = 0;
};

class GDsMAcceptConnection : public GUtMsgT<GDsMAcceptConnection, 3>
{
  public:
    const char* GetName() const override { return "<GDsMAcceptConnection>"; }
    // The value follows only when the result is 0.
    GUT_MSG_FIELDS(FALSE)
    {
        a.Int(m_iResult, 2);
        if (a.Good() && m_iResult == 0)
            a.Int(m_iValue, 16);
    }

    int m_iResult = 0;
    int m_iValue = 0;
};

// A message without fields; only its id and name differ.
template <class T, int ID> class GDsEmptyMsgT : public GUtMsgT<T, ID>
{
  public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};

class GDsMStubConnected : public GDsEmptyMsgT<GDsMStubConnected, 4>
{
  public:
    const char* GetName() const override { return "<GDsMStubConnected>"; }
};

class GDsMStubDisconnected : public GDsEmptyMsgT<GDsMStubDisconnected, 5>
{
  public:
    const char* GetName() const override { return "<GDsMStubDisconnected>"; }
};

class GDsMConnectionTimeout : public GDsEmptyMsgT<GDsMConnectionTimeout, 6>
{
  public:
    const char* GetName() const override { return "<GDsMConnectionTimeout>"; }
};

class GDsMPingMsg : public GDsEmptyMsgT<GDsMPingMsg, 7>
{
  public:
    const char* GetName() const override { return "<GDsMPingMsg>"; }
};

class GDsMNetErrorMsg : public GUtMsgT<GDsMNetErrorMsg, 8>
{
  public:
    GDsMNetErrorMsg() = default;
    explicit GDsMNetErrorMsg(int iErrorCode) : m_iErrorCode(iErrorCode) {}
    const char* GetName() const override { return "<GDsMNetErrorMsg>"; }
    GUT_MSG_FIELDS(FALSE) { a.Int(m_iErrorCode, 32); }

    int m_iErrorCode = 0;
};

class GDsMRPSCheckMsg : public GUtMsgT<GDsMRPSCheckMsg, 9>
{
  public:
    GDsMRPSCheckMsg() = default;
    explicit GDsMRPSCheckMsg(int iRPS) : m_iRPS(iRPS) {}
    const char* GetName() const override { return "<GDsMRPSCheckMsg>"; }
    GUT_MSG_FIELDS(FALSE) { a.Int(m_iRPS, 32); }

    int m_iRPS = 0;
};

// Entries for messages 1 to 9, in id order.
class GDsSystemMsgFactory : public GUtSerializableFactory
{
  public:
    GDsSystemMsgFactory();
};
