#pragma once
// The scenario lines of the region's party and recruitment side (see docs/test-server.md).
#include <string>
#include <utility>
#include <vector>

// A party the region sends (19324) at the client-ready notice.
struct TsGroupParty
{
    int iID = 0;
    int iMode = 0;
    std::string sName;
    std::vector<std::pair<int, std::string>> vMembers; // object id, name; slot 0 leads
};

// A party or recruitment notice the region sends some time after the client-ready notice.
struct TsGroupLine
{
    enum
    {
        kInvite = 0,      // 19327: party, party name, inviter name
        kQuit,            // 19326: party, member, kicked flag
        kDismiss,         // 19325: party
        kApplicant,       // 14497: applicant id and name
        kApplicantCancel, // 14498: applicant id
    };
    int iType = kInvite;
    int iAfterMs = 0;
    int iParty = 0;
    int iOID = 0;
    int iKicked = 0;
    std::string sName;
    std::string sInviter;
};

// A recruitment board entry the region serves through its page and entry replies.
struct TsRecruitEntry
{
    int iID = 0;
    int iVersion = 0;
    int iWanted = 0;
    int iLeader = 0;
    std::string sParty;
    std::string sLeaderName;
    std::string sComment;
};

struct TsGroupScenario
{
    enum
    {
        kMaxParties = 16,
        kMaxLines = 64,
        kMaxRecruits = 255,
    };
    std::vector<TsGroupParty> vParties;
    std::vector<TsGroupLine> vLines;
    std::vector<TsRecruitEntry> vRecruits;
};

// True when the line's keyword belongs here; sWhy is then empty, or says what is wrong with the line.
bool TsParseGroupLine(const std::vector<std::string>& v, TsGroupScenario& out, std::string& sWhy);
