#pragma once
// The region's player side: the login code (11400) gets the scenario's answers in order and then 0; an
// accepted code is followed by the creation of the session's own player and of the scenario's other
// players (11389). The own player's data request (14226) and the login-bonus request (11463) are recorded.
#include "TsFlow.h"

#include <functional>
#include <vector>

class TsRegionPlayers
{
  public:
    typedef std::function<int()> TsSessionFn;

    TsRegionPlayers(const TsScenario& scenario, TsRecordFn record, TsSessionFn session);

    // True when the payload was one of the player messages above (recorded here).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);
    // The own id of the last accepted login code, 0 before one.
    int EnteredOID() const { return m_iEnteredOID; }

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    size_t m_uNextResult = 0;
    int m_iEnteredOID = 0;
};
