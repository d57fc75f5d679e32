#pragma once
// The region's house side: the client's house-list request (11521) is answered with the "house" lines'
// list (11522, empty without lines) and its counts (11523), so that the client's house system enables
// itself and every scenario still gets ready. Every other house request is recorded with its fields and
// left to the scenario's reply lines.
#include "TsFlow.h"
#include "TsHouseScenario.h"

#include <string>
#include <vector>

// For a house request: sLine becomes "region recv <id> <name>=<value> ..." (" unread" after the id for a
// body cut short); false for any other payload.
bool TsDescribeHouseRequest(const TsPayload& in, std::string& sLine);

class TsRegionHouse
{
  public:
    TsRegionHouse(const TsHouseScenario& scenario, TsRecordFn record);
    // True for a house request (recorded here; the house-list request also answered).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    const TsHouseScenario& m_Scenario;
    TsRecordFn m_Record;
};
