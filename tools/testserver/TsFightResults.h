#pragma once
// The region's fight results: with a "fightrule" line every attack request (11260) is answered with a
// fight begin (11262), a plain hit (11272) and a fight end (11263); timed lines send the other results,
// counted from the client-ready notice, and a raw line hand-written bytes.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <functional>
#include <vector>

class TsRegionFight
{
  public:
    // The attacker of an answer is the session's player (from sessionOID), never the id the request claims.
    TsRegionFight(const TsScenario& scenario, TsRecordFn record, std::function<int()> sessionOID);

    // True when the payload was an attack request answered here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    std::function<int()> m_SessionOID;
    TsTimedLines m_Timed;
};
