#pragma once
// Other players of the region for a played session: the scenario's `otherplayer` and `otherchat` lines, the
// source-side appearance objects (id XOR 0x1000000, built as the client builds them) the sync region hosts
// for them, and the lines they say once the client has their appearance. The region does not announce them:
// a `regionplayer` line, or a hand-packed 11389 sent or replied when the session wants them, does.
#include "TsFlow.h"
#include "TsOtherPlayerScenario.h"

#include <functional>
#include <memory>
#include <vector>

class GScSyncObj;

class TsOtherPlayerSources
{
  public:
    TsOtherPlayerSources(const TsOtherPlayerScenario& scenario, TsRecordFn record);
    ~TsOtherPlayerSources();
    TsOtherPlayerSources(const TsOtherPlayerSources&) = delete;
    TsOtherPlayerSources& operator=(const TsOtherPlayerSources&) = delete;

    // Sends the lines that are due: a player's clock starts when its appearance's first full update went out.
    void Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent,
             const std::function<void(const TsPayload&)>& send);
    // Takes every object out of synchronisation.
    void Leave();

  private:
    struct Track;
    const TsOtherPlayerScenario& m_Scenario;
    TsRecordFn m_Record;
    std::vector<std::unique_ptr<Track>> m_vTracks;
};
