#pragma once
// The scenario lines of the region's fight results (see docs/test-server.md, "Fight results").
#include <cstdint>
#include <string>
#include <vector>

struct TsFightLine
{
    enum
    {
        kBegin = 0,  // 11262: attacker, target, skill, cast steps
        kEnd,        // 11263: attacker, reason
        kComboInfo,  // 11271: value
        kTrigger,    // 11276: trigger id, skill, x, y
        kDelTrigger, // 11275: trigger ids
        kState,      // 11277: player, kind, value
        kBean,       // 11278: unit, bean
        kGMLoad,     // 11279: full-path flag, file name
        kRaw,        // any id: hand-written payload bytes after the type id
    };
    int iType = kBegin;
    int iAfterMs = 0;
    std::vector<int> vValues;
    std::string sText;
    std::vector<uint8_t> vBytes;
};

struct TsFightScenario
{
    enum
    {
        kMaxLines = 64,
    };
    // "fightrule": every attack request (11260) is answered with a fight begin, one plain hit and a fight
    // end.
    bool bRule = false;
    int iDelay = 0, iDamage = 0, bDead = 0, iEndReason = 0;
    std::vector<TsFightLine> vLines;
};

// True when the line's keyword is one of these; sWhy is set when the line is bad.
bool TsParseFightLine(const std::vector<std::string>& v, TsFightScenario& out, std::string& sWhy);
