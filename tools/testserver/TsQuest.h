#pragma once
// The region's quest side: the client's accept, abandon and finish requests are recorded field by field and
// answered with the scenario's "questreply" lines; the "quest" lines go out after the client-ready notice.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <vector>

class TsRegionQuest
{
  public:
    TsRegionQuest(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a quest request recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsTimedLines m_Timed;
};
