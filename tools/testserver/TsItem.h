#pragma once
// The region's item side: at the client's ready notice the own backpack goes out unasked (12164 of kind 0,
// the item lines of kind 0 held by the own id), the scenario's item lines answer the client's item queries
// (12163 with 12164), and the item requests are recorded field by field.
#include "TsFlow.h"
#include "TsItemScenario.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// True when the line is an item line (sWhy says what is wrong with it, empty when it is good).
bool TsParseItemLine(const std::vector<std::string>& v, TsItemScenario& out, std::string& sWhy);

class TsRegionItems
{
  public:
    // ownID gives the id the client entered the region as (none: 0).
    TsRegionItems(const TsItemScenario& scenario, TsRecordFn record, std::function<int()> ownID = nullptr);
    // True when the payload was an item request (recorded here).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    const TsItemScenario& m_Scenario;
    TsRecordFn m_Record;
    std::function<int()> m_OwnID;
    bool m_bReady = false;
    std::set<int> m_Taken;
    std::set<int> m_Dropped; // drops made after a request, once each
};
