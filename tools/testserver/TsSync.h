#pragma once
// The region's synchronisation end: an acceptor on 127.0.0.1 whose stubs feed the program's one sync
// updater, and the scenario's object as source. It records connections, the object's first full update,
// each scripted change and the peer's disconnect.
#include "TsFlow.h"
#include "TsScenario.h"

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

    enum
    {
        kStubType = 8,
    };

  private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
