#pragma once
// The region's side of the new-player tips: the client's tip state updates and switches are recorded field
// by field; the scenario's hand-packed tip messages go out timed from the client-ready notice or in answer
// to a request. The own player's data request (14226) is answered here and still recorded by the players'
// role.
#include "TsFlow.h"
#include "TsRaw.h"

#include <vector>

class TsRegionTips
{
  public:
    TsRegionTips(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a tip update or switch, recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    TsRecordFn m_Record;
    TsRawPlayer m_Player;
};
