#pragma once
// The region's party and recruitment side. Every party request (15226-15232) and recruitment request
// (14484-14499) is recorded field by field (names as hexadecimal UTF-8). A creation makes a party whose
// leader is the session's player, whatever sender the request claims; a join with answer 1 adds the
// session's player to a party the region knows. Page and entry requests are served from the scenario's
// board entries; the timed lines are counted from the client-ready notice.
#include "TsFlow.h"
#include "TsTimedLines.h"

#include "Brookfen/Social/TGpGroupInfo.h"

#include <functional>
#include <map>
#include <vector>

class TsRegionGroup
{
  public:
    typedef std::function<int()> TsSessionFn;

    TsRegionGroup(const TsScenario& scenario, TsRecordFn record, TsSessionFn session);

    // True when the payload was a party or recruitment request (recorded here).
    bool OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    void _SendParty(const TGpGroupInfo& info, std::vector<TsPayload>& out);
    std::string _SessionName(int iOID) const;

    const TsScenario& m_Scenario;
    TsRecordFn m_Record;
    TsSessionFn m_Session;
    TsTimedLines m_Timed;
    std::map<int, TGpGroupInfo> m_Parties;
    int m_iNextPartyID = 1000;
};
