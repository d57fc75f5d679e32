#pragma once
// The region's life-skill side: every request of the client's skill, shop and repair screens is recorded
// field by field (names as hexadecimal UTF-8), and the scenario's timed lines send learn results, the GM
// table reload, the limit-over screen and the shop owner's notices, counted from the client-ready notice.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <vector>

class TsRegionSkill
{
  public:
    TsRegionSkill(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a life-skill request recorded here. iNowMs is the server's clock.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    // The timed lines that are due.
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsTimedLines m_Timed;
};
