#pragma once
// The region's side of NPC shops, player trades, the cash market, the pay bank and the fortune box: the
// client's requests to these systems are recorded field by field. The scenario's trade lines are send and
// reply lines, played by the raw role (TsRaw.h).
#include "TsFlow.h"
#include "TsRaw.h"

#include <vector>

class TsRegionTrade
{
  public:
    TsRegionTrade(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was one of these systems' requests, recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);

    // The record fields of a request of type iID ("trade=3 item=7 count=2"); false for a type that is not
    // such a request. A request cut short gives an empty text.
    static bool DescribeRequest(int iID, const TsPayload& in, std::string& sFields);

  private:
    TsRecordFn m_Record;
};
