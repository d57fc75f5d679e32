#pragma once
// The region's house side: the client's house-list request (11521) is answered with the "house" lines'
// list (11522, empty without lines) and its counts (11523), so that the client's house system enables
// itself and every scenario still gets ready.
#include "TsFlow.h"
#include "TsHouseScenario.h"

#include <vector>

class TsRegionHouse
{
  public:
    TsRegionHouse(const TsHouseScenario& scenario, TsRecordFn record);
    // True when the payload was the house-list request (recorded and answered here).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    const TsHouseScenario& m_Scenario;
    TsRecordFn m_Record;
};
