#pragma once
// The region's side of a region change: a change request (11402) is recorded and, with a `regionchange`
// line, answered by the first step (11403, 0) and the second (11404, 0) naming this region port again
// with the scenario's new login code and region id; without the line both steps answer 1 (refused).
#include "TsFlow.h"

#include <functional>
#include <vector>

class TsRegionChange
{
  public:
    typedef std::function<int()> TsSessionFn;

    TsRegionChange(const TsScenario& scenario, TsRecordFn record, TsSessionFn session, const char* pHost,
                   int iPort);

    // True when the payload was a change request.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    const char* m_pHost;
    int m_iPort;
};
