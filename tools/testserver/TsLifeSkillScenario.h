#pragma once
// The scenario lines of the region's life-skill replies and PK arenas (see docs/test-server.md).
#include <string>
#include <vector>

struct TsLifeSkillLine
{
    enum
    {
        kMakeReply = 0,  // 12811: skill, level, item number, made count, room flag
        kRepairReply,    // 12812: result skill field, level, item id
        kRefineReply,    // 12813: item id (0: failed)
        kNpcRepairReply, // 12833: repair class, item id
        kShopListing,    // 12817: owner, sell flag, permission flag, name, offers
        kBuyResult,      // 12820: result, count, item name
        kSellResult,     // 12823: result, count, item name
        kPKArea,         // 13323: region, area, players
        kPKRanking,      // 13325: row count, rows
        kPKEnter,        // 13327: result
    };
    struct Offer
    {
        int iItemID = 0, iCount = 0, iPrice = 0;
    };
    struct Rank
    {
        std::string sName;
        int iJob = 0, iFame = 0;
    };
    int iType = kMakeReply;
    int iAfterMs = 0;
    std::vector<int> vValues; // the numbers after the time, in order
    std::string sText;
    std::vector<Offer> vOffers;
    std::vector<Rank> vRanks;
};

struct TsLifeSkillScenario
{
    enum
    {
        kMaxLines = 64,
    };
    std::vector<TsLifeSkillLine> vLines;
};

// True when the line's keyword is one of these; sWhy is set when the line is bad.
bool TsParseLifeSkillLine(const std::vector<std::string>& v, TsLifeSkillScenario& out, std::string& sWhy);
