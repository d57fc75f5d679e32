#pragma once
// The region's guild lines of a scenario: the guild the client is told about, its members, and the timed
// invitations and results. Parsed by TsParseGuildLine; the format is in docs/test-server.md.
#include <string>
#include <vector>

struct TsGuildMember
{
    // 0 to 127; page p (from 1) holds slots (p - 1) x 8 to (p - 1) x 8 + 7.
    int iSlot = 0;
    int iOID = 0;
    std::string sName;
    int iPosition = 2;
};

// A guild message the region sends some time after the client-ready notice.
struct TsGuildLine
{
    enum
    {
        kInvite = 0, // TGdMsgInviteJoin from the inviter to the session's player
        kResult,     // a result message: its id and code
        kNInvite,    // TNGdMsgInviteJoin (second guild kind) from the inviter to the session's player
    };
    int iType = kInvite;
    int iAfterMs = 0;
    int iInviter = 0;
    int iMsgID = 0;
    int iCode = 0;
};

// An icon the region serves on a download request: 1728 copies of one byte, or no icon.
struct TsGuildIcon
{
    int iGuildID = 0;
    int iHasIcon = 0;
    int iByte = 0;
};

struct TsMentorGuild
{
    int iGuildID = 0;
    int iLeader = 0;
    std::string sText[3];
};

struct TsGuildScenario
{
    enum
    {
        kMaxMembers = 128,
        kMaxLines = 64,
    };
    // Without a guild line the guild data request gets no answer.
    bool bGuild = false;
    int iGuildID = 0;
    std::string sName;
    std::string sLeader;
    int iLevel = 0;
    int iExp = 0;
    int iPosition = 2;
    std::vector<TsGuildMember> vMembers;
    std::vector<TsGuildLine> vLines;
    // The result code of an icon upload request's answer.
    int iIconResult = 0;
    std::vector<TsGuildIcon> vIcons;
    std::vector<TsMentorGuild> vMentors;
    // The second guild kind: its guild data and members; its invitations are among vLines.
    bool bNGuild = false;
    int iNGuildID = 0;
    std::string sNText0;
    std::string sNLeader;
    int iNPosition = 2;
    std::vector<TsGuildMember> vNMembers;
};

// 1 when the words were a guild line taken into out, 0 for a guild line in error (sWhy says why), -1 when
// the keyword is not a guild one.
int TsParseGuildLine(const std::vector<std::string>& v, TsGuildScenario& out, std::string& sWhy);
