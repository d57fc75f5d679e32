#pragma once
// Hand-packed payload lines (see docs/test-server.md): a payload sent some time after the client-ready
// notice, or one sent each time the client sends a given request.
#include <cstdint>
#include <string>
#include <vector>

struct TsRawLine
{
    int iRequest = 0;             // the client request it answers; 0 for a timed send
    int iAfterMs = 0;             // a timed send's delay after the client-ready notice
    std::vector<uint8_t> payload; // as the link carries it: the type id first, then the body
};

struct TsRawScenario
{
    enum
    {
        // Enough for a few messages cut at every byte.
        kMaxLines = 1024,
        kMaxPayload = 32768,
        kMaxAfterMs = 10000,
    };
    std::vector<TsRawLine> vLines;
};

// The shape shared by every hand-packed line: "<send word> <ms> <hex>" or "<reply word> <request id> <hex>".
// Gives false when v[0] is neither word (pReply may be null: no reply word); otherwise true, with bGood false
// for a bad shape, number or hex.
bool TsParseRawShape(const std::vector<std::string>& v, const char* pSend, const char* pReply,
                     TsRawLine& line, bool& bGood);

// A type id the link or the sync layer uses itself, which no scenario may hand-pack.
bool TsIsFrameworkType(int iTypeID);

// True when the line's keyword is "send" or "reply"; sWhy is set when the line is bad.
bool TsParseRawLine(const std::vector<std::string>& v, TsRawScenario& out, std::string& sWhy);
