#pragma once
// The region's NPCs and pets: the source-side appearance objects (NPC id XOR 0x6000000, pet id XOR
// 0x0D000000) and the pets' personal objects (id XOR 0x0E000000) that the sync region hosts, built as the
// client builds them; their batch-create message on every connection; their timed pose, effect, position,
// emotion, learn and pet-info messages; and the pet requests the client sends, recorded field by field.
#include "TsFlow.h"
#include "TsNpcPetScenario.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class GScSyncObj;
class GUtMsg;
class GUtTimer;

class TsNpcPetSources
{
  public:
    TsNpcPetSources(const TsNpcPetScenario& scenario, TsRecordFn record);
    ~TsNpcPetSources();
    TsNpcPetSources(const TsNpcPetSources&) = delete;
    TsNpcPetSources& operator=(const TsNpcPetSources&) = delete;

    // A region connection was made: one batch-create message (11390) naming every NPC and pet goes out,
    // and the clock of the leave and pet-info lines starts with the first.
    void OnConnected(const std::function<void(GUtMsg&)>& send);
    // Sends what is due; an object's clock starts when its first full update went out.
    void Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent, const std::function<void(GUtMsg&)>& send);
    // Takes every object out of synchronisation.
    void Leave();

  private:
    struct Track;
    TsRecordFn m_Record;
    std::vector<std::unique_ptr<Track>> m_vTracks;
    // Leave and pet-info lines in the order they go out, pet-info lines of one time grouped.
    std::vector<std::vector<TsNpcPetLine>> m_vTimed;
    size_t m_uNextTimed = 0;
    std::unique_ptr<GUtTimer> m_pConnectedClock;
    std::vector<int> m_vNpcs;
    std::map<int, int> m_mapPets;
};

// True when the payload was a pet request recorded here ("region recv 13970 index=<n>" and so on).
bool TsNpcPetOnPayload(const TsPayload& in, const TsRecordFn& record);
