#pragma once
// The scenario's NPC-talk and event lines: talk and event messages the region sends some time after the
// client-ready notice, or in answer to one of the client's talk or event requests. Fields are given in wire
// order, list counts included; a field written "s:<word>" is a text (no blanks).
#include <string>
#include <vector>

struct TsEventLine
{
    int iAfterMs = 0;   // a timed line: milliseconds after the ready notice
    int iRequestID = 0; // an answer: 12420, 12423, 12426, 14355 or 14376; 0 for a timed line
    int iMsgID = 0;
    std::vector<std::string> vFields;
};

struct TsEventScenario
{
    enum
    {
        kMaxLines = 64,
    };
    std::vector<TsEventLine> vLines;
};

// Handles the "event" and "eventreply" keywords; false with sError set for a bad line. bTaken is false for
// any other keyword.
bool TsParseEventLine(const std::vector<std::string>& v, TsEventScenario& out, bool& bTaken,
                      std::string& sError);
