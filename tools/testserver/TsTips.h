#pragma once
// The region's side of the new-player tips: the client's tip state updates and switches are recorded field
// by field. The scenario's tip lines are send and reply lines, played by the raw role (TsRaw.h); the own
// player's data request (14226) is recorded by the players' role.
#include "TsFlow.h"
#include "TsRaw.h"

#include <vector>

class TsRegionTips
{
  public:
    TsRegionTips(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a tip update or switch, recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);

  private:
    TsRecordFn m_Record;
};
