#pragma once
// The scenario lines of the region's trade, market, pay-bank and fortune-box replies (see
// docs/test-server.md): hand-packed payloads sent after the client-ready notice or in answer to a request.
#include <cstdint>
#include <string>
#include <vector>

struct TsTradeLine
{
    int iRequest = 0; // the client request it answers; 0 for a timed send
    int iAfterMs = 0; // a timed send's delay after the client-ready notice
    std::vector<uint8_t> payload; // as the link carries it: the type id first, then the body
};

struct TsTradeScenario
{
    enum
    {
        kMaxLines = 64,
        kMaxPayload = 32768,
    };
    std::vector<TsTradeLine> vLines;
};

// True when the line's keyword is one of these; sWhy is set when the line is bad.
bool TsParseTradeLine(const std::vector<std::string>& v, TsTradeScenario& out, std::string& sWhy);
