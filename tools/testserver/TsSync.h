#pragma once
// The region's synchronisation end: an acceptor on 127.0.0.1 whose stubs feed the program's one sync
// updater, and the scenario's object as source. It records connections, the object's first full update,
// each scripted change and the peer's disconnect.
#include "TsFlow.h"
#include "TsScenario.h"

#include <functional>
#include <memory>

class TsSyncRegion
{
  public:
    TsSyncRegion(const TsScenario& scenario, TsRecordFn record);
    ~TsSyncRegion();
    TsSyncRegion(const TsSyncRegion&) = delete;
    TsSyncRegion& operator=(const TsSyncRegion&) = delete;

    // The listen port, or -1 when the port could not be opened.
    int Listen(const char* pHost);
    // One network tick: connections, received messages, the timed pass and the scripted changes.
    void Run();

    // The region's message roles on the same connections: every message the sync updater does not know
    // arrives as its raw payload, keyed by the connection's stub id.
    struct Roles
    {
        std::function<void(int iStub)> onConnected;
        std::function<void(int iStub, const TsPayload& payload)> onPayload;
        std::function<void(int iStub)> onClosed;
    };
    void SetRoles(Roles roles);
    // Sends a raw payload on that connection; false when it is gone or the link refused it.
    bool Send(int iStub, const TsPayload& payload);

    enum
    {
        kStubType = 8,
    };

  private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
