#pragma once
// The scenario's quest lines: quest messages the region sends some time after the client-ready notice, or
// in answer to one of the client's quest requests. Fields are given as numbers in wire order, list counts
// included.
#include <cstdint>
#include <string>
#include <vector>

struct TsQuestLine
{
    int iAfterMs = 0;   // a timed line: milliseconds after the ready notice
    int iRequestID = 0; // an answer: 14097, 14099 or 14101; 0 for a timed line
    int iMsgID = 0;
    std::vector<int64_t> vFields;
};

struct TsQuestScenario
{
    enum
    {
        kMaxLines = 64,
    };
    std::vector<TsQuestLine> vLines;
};

// Handles the "quest" and "questreply" keywords; false with sError set for a bad line. bTaken is false for
// any other keyword.
bool TsParseQuestLine(const std::vector<std::string>& v, TsQuestScenario& out, bool& bTaken,
                      std::string& sError);
// The payload of a quest message from its fields; false when they do not make a whole message of that id.
bool TsBuildQuestMsg(int iMsgID, const std::vector<int64_t>& vFields, std::vector<uint8_t>& out);
