#pragma once
// The region's guild side: every guild request is recorded with its fields (texts as hexadecimal UTF-8);
// the guild data request (12700) is answered with the scenario's guild (12681) and a member page request
// (12693) with that page's members (12682); the scenario's invitations and results go out counted from
// the client-ready notice. The identities the requests claim are recorded, never trusted.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include <functional>
#include <vector>

class TsRegionGuild
{
  public:
    typedef std::function<int()> TsSessionFn;

    TsRegionGuild(const TsScenario& scenario, TsRecordFn record, TsSessionFn session);

    // True when the payload was a guild request recorded (and answered) here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    TsTimedLines m_Timed;
};
