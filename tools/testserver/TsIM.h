#pragma once
// The region's friends side: a friend-list request (673) gets the scenario's friend list (674) for the
// session's player, an add-friend request (651) gets the scenario's add result (659), the client's
// removals, private lines, GM replies, whispers by name, short messages and add-friend answers are
// recorded field by field (texts as hexadecimal UTF-8), and the timed friends lines (online marks,
// private lines, GM lines, the petition's end, notices, mail and add-friend questions) go out counted from
// the client-ready notice. An answer (701) to no question the server asked is recorded as unexpected.
#include "TsFlow.h"
#include "TsIMScenario.h"
#include "TsTimedLines.h"

#include <functional>
#include <string>
#include <vector>

class TsRegionIM
{
  public:
    typedef std::function<int()> TsSessionFn;

    TsRegionIM(const TsIMScenario& scenario, TsRecordFn record, TsSessionFn session);

    // True when the payload was a friends request recorded (and maybe answered) here.
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    struct Asked
    {
        int aiValues[4];
        int iFlag;
        std::string sName;
    };

    const TsIMScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    TsTimedLines m_Timed;
    // Questions sent and not yet answered.
    std::vector<Asked> m_Asked;
};
