#pragma once
// The region's life-skill replies and PK arenas: the PK entry request (13326) is recorded field by field,
// and the scenario's timed lines send make, repair and refine replies, shop listings, trade results and the
// three PK results, counted from the client-ready notice.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <vector>

class TsRegionLifeSkill
{
  public:
    TsRegionLifeSkill(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a PK request recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsTimedLines m_Timed;
};
