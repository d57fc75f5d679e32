#pragma once
// The scenario lines of the region's new-player tips (see docs/test-server.md): hand-packed payloads of the
// tip state (14225) and of tip triggers (14229), sent after the client-ready notice or in answer to a tip
// request (14226, 14227, 14228).
#include "TsRawScenario.h"

#include <string>
#include <vector>

typedef TsRawLine TsTipLine;

struct TsTipScenario
{
    enum
    {
        kMaxLines = 64,
        kMaxPayload = 1024,
    };
    std::vector<TsTipLine> vLines;
};

// True when the line's keyword is "tipsend" or "tipreply"; sWhy is set when the line is bad.
bool TsParseTipLine(const std::vector<std::string>& v, TsTipScenario& out, std::string& sWhy);
