#pragma once
// The region's item side: the scenario's item lines answer the client's item queries (12163 with 12164),
// and the item requests are recorded field by field.
#include "TsFlow.h"
#include "TsItemScenario.h"

#include <set>
#include <string>
#include <vector>

// True when the line is an item line (sWhy says what is wrong with it, empty when it is good).
bool TsParseItemLine(const std::vector<std::string>& v, TsItemScenario& out, std::string& sWhy);

class TsRegionItems
{
  public:
    TsRegionItems(const TsItemScenario& scenario, TsRecordFn record);
    // True when the payload was an item request (recorded here).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    const TsItemScenario& m_Scenario;
    TsRecordFn m_Record;
    bool m_bReady = false;
    std::set<int> m_Taken;
    std::set<int> m_Dropped; // drops made after a request, once each
};
