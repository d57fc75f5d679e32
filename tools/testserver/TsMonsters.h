#pragma once
// The region's monsters: the scenario's `monster`, `monstermove` and `monsterhp` lines, and the source-side
// appearance objects (object id XOR 0x4000000, built as the client builds them) that the sync region hosts,
// with their timed changes.
#include "TsFlow.h"
#include "TsMonsterTypes.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class GScSyncObj;
class GUtMsg;
class GUtTimer;
class TMbMonster;

struct TsScenario;

// True for a keyword of this block.
bool TsIsMonsterKeyword(const std::string& sKeyword);
// Adds the line to the scenario; false with the reason in sWhy.
bool TsParseMonsterLine(const std::vector<std::string>& v, TsScenario& out, std::string& sWhy);
// True for the client's ready notice (2007), which the monsters wait for.
bool TsIsReadyNotice(const TsPayload& payload);

class TsMonsterSources
{
  public:
    TsMonsterSources(const TsScenario& scenario, TsRecordFn record);
    ~TsMonsterSources();
    TsMonsterSources(const TsMonsterSources&) = delete;
    TsMonsterSources& operator=(const TsMonsterSources&) = delete;

    // Applies the changes that are due; a monster's clock starts when its first full update went out.
    // Pose and effect lines go out as messages through send.
    void Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent,
             const std::function<void(GUtMsg&)>& send);
    // A region connection sent its ready notice: the batch-create message (11390) of every monster goes
    // out, once a connection, and the first one starts the clock of the `monsterleave` lines.
    void OnReady(int iStub, const std::function<void(GUtMsg&)>& send);
    // Takes every object out of synchronisation.
    void Leave();

  private:
    struct Track;
    TsRecordFn m_Record;
    std::vector<std::unique_ptr<Track>> m_vTracks;
    std::vector<int> m_vLeaveMs;
    size_t m_uNextLeave = 0;
    bool m_bConnected = false;
    std::set<int> m_setReadyStubs;
    std::unique_ptr<GUtTimer> m_pConnectedClock;
};
