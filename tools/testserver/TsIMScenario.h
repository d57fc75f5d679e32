#pragma once
// The friends lines of the test server's scenario (docs/test-server.md).
#include <string>
#include <vector>

struct TsFriendLine
{
    int iGroupID = 0;
    int iID = 0;
    int iOnline = 0;
    std::string sName; // UTF-8
};

struct TsIMLine
{
    enum
    {
        kOnline = 0,  // OnlineFriendListMsg: vIDs
        kIM,          // GetMessageMsg: iID sender, sName, sText
        kGM,          // GMToPlayerMsg: iID GM, iValue petition value, sName, sText
        kEndPetition, // FinishPetitionMsg
        kSystem,      // SystemMsg: sText
        kMail,        // ReadMailResultMsg: iID sender, sKind, sTitle, sName, sText body
        kAskFriend,   // AskAddFriendMsg: aiValues 1-4, iFlag, sName
    };
    int iType = kOnline;
    int iAfterMs = 0;
    int iID = 0;
    int iValue = 0;
    int iFlag = 0;
    int aiValues[4] = {};
    std::vector<int> vIDs;
    std::string sName;
    std::string sKind;
    std::string sTitle;
    std::string sText;
};

struct TsIMScenario
{
    enum
    {
        kMaxLines = 64,
        kMaxFriends = 255,
        kMaxOnlineIDs = 64,
    };
    std::vector<TsFriendLine> vFriends;
    std::vector<TsIMLine> vLines;
    // The answer to an add-friend request: friend id, result 0-15, online and agreed; none without a line.
    bool bFriendResult = false;
    int iResultFriendID = 0;
    int iResult = 0;
    int iResultOnline = 0;
    int iResultAgreed = 0;
};

// Whether the keyword is one of the friends lines.
bool TsIsIMKeyword(const std::string& sKeyword);
// Reads one friends line (its words, the keyword first); false with the reason in sWhy.
bool TsParseIMLine(const std::vector<std::string>& v, TsIMScenario& out, std::string& sWhy);
