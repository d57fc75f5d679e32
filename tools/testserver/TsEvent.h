#pragma once
// The region's NPC-talk and event side: the client's talk and event requests are recorded field by field
// and answered with the scenario's "eventreply" lines; the "event" lines go out after the client-ready
// notice.
#include "TsEventScenario.h"
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <cstdint>
#include <vector>

// The payload of a talk or event message from its fields; false when they do not make a whole message.
bool TsBuildEventMsg(int iMsgID, const std::vector<std::string>& vFields, std::vector<uint8_t>& out);

class TsRegionEvent
{
  public:
    TsRegionEvent(const TsScenario& scenario, TsRecordFn record);

    // True when the payload was a talk or event request recorded here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsTimedLines m_Timed;
};
