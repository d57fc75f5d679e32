#pragma once
// The scenario lines of the region's trade, market, pay-bank and fortune-box replies (see
// docs/test-server.md): hand-packed payloads sent after the client-ready notice or in answer to a request.
#include "TsRawScenario.h"

#include <string>
#include <vector>

typedef TsRawLine TsTradeLine;

struct TsTradeScenario
{
    enum
    {
        kMaxLines = 64,
        kMaxPayload = TsRawScenario::kMaxPayload,
    };
    std::vector<TsTradeLine> vLines;
};

// True when the line's keyword is one of these; sWhy is set when the line is bad.
bool TsParseTradeLine(const std::vector<std::string>& v, TsTradeScenario& out, std::string& sWhy);
