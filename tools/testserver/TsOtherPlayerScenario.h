#pragma once
// The scenario's `otherplayer` and `otherchat` lines: other players of the region for a played session and
// the lines they say (tools/testserver/TsOtherPlayers.h hosts them).
#include <string>
#include <vector>

struct TsOtherPlayer
{
    int iOID = 0;
    std::string sName;
    float afPos[3] = {0, 0, 0};
};

struct TsOtherChat
{
    int iAfterMs = 0;
    int iKind = 0;
    std::string sText;
};

struct TsOtherPlayerScenario
{
    std::vector<TsOtherPlayer> vPlayers;
    std::vector<TsOtherChat> vChat; // the last other player named before each line says it
    std::vector<size_t> vSpeaker;
};

// Adds the line to the scenario when it is one of this block (true); sWhy says why a line of it is refused.
bool TsParseOtherPlayerLine(const std::vector<std::string>& v, TsOtherPlayerScenario& out, std::string& sWhy);
