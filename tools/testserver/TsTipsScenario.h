#pragma once
// The scenario lines of the region's new-player tips (see docs/test-server.md): hand-packed payloads of the
// tip state (14225) and of tip triggers (14229), sent after the client-ready notice or in answer to a tip
// request.
#include <cstdint>
#include <string>
#include <vector>

struct TsTipLine
{
    int iRequest = 0;             // the client request it answers (14226, 14227, 14228); 0 for a timed send
    int iAfterMs = 0;             // a timed send's delay after the client-ready notice
    std::vector<uint8_t> payload; // as the link carries it: the type id first, then the body
};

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
