#pragma once
// Hand-packed payloads of the region: timed ones counted from the client-ready notice, and answers sent
// each time the client sends a given request: the scenario's send and reply lines, and the trade, tip and
// fightraw lines, which are the same lines under their family's names.
#include "TsFlow.h"
#include "TsRawScenario.h"
#include "TsTimedLines.h"

#include <vector>

// Plays one list of hand-packed lines; each payload sent is recorded as "region sent <id> bytes=<n>".
class TsRawPlayer
{
  public:
    TsRawPlayer(const std::vector<TsRawLine>& lines, TsRecordFn record);

    // True for the client-ready notice, which starts the clock of the timed lines (the first one only).
    bool OnReady(const TsPayload& in, int iNowMs);
    // The answers to a request of type iID, in the order of their lines.
    void Answer(int iID, std::vector<TsPayload>& out);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    void _Send(const TsPayload& payload, std::vector<TsPayload>& out);

    const std::vector<TsRawLine>& m_Lines;
    TsRecordFn m_Record;
    TsTimedLines m_Timed;
};

// The scenario's send and reply lines. It sees every payload of the region connection and takes none:
// whichever role records a request still records it.
class TsRegionRaw
{
  public:
    TsRegionRaw(const TsScenario& scenario, TsRecordFn record);

    void OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs);
    void Tick(int iNowMs, std::vector<TsPayload>& out);

  private:
    TsRawPlayer m_Player;
};
