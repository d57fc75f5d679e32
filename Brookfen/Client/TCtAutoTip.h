#pragma once
// The hourly tips: the rows of the "autotip" table that fit the own player's region and level, shown one
// an hour in shuffled order among the game's messages. One list lives with the game stage.
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTimer.h"

#include <cstdint>
#include <vector>

class TCtPlayerSystem;
class TCtClientStageHooks;

class TCtAutoTip
{
  public:
    enum
    {
        kMessageKind = 4,
        kIntervalSeconds = 3600,
    };

    // The own player is looked up in pPlayers, the tips go to pStage's messages; either may be null.
    TCtAutoTip(TCtPlayerSystem* pPlayers, TCtClientStageHooks* pStage);

    // 0; -1 when the first table of the file does not load, -2 for the second. The region and the own
    // player's id come from the common data.
    int Load();
    // Once the hour is over: the next tip of the order, the first again after the last.
    void Tick();

    const std::vector<GUtString>& GetTips() const { return m_vTips; }
    const std::vector<int>& GetOrder() const { return m_vOrder; }
    BOOL IsLoaded() const { return m_bLoaded; }

  private:
    void Shuffle();
    // The program's sequence stays untouched: the shuffle draws from a generator of its own.
    int NextRandom();

    TCtPlayerSystem* m_pPlayers;
    TCtClientStageHooks* m_pStage;
    std::vector<GUtString> m_vTips;
    std::vector<int> m_vOrder;
    int m_iPosition = 0;
    GUtTimer m_Clock;
    BOOL m_bLoaded = FALSE;
    uint32_t m_uRandom = 1;
};
