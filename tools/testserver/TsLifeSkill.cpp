/*
 * Checks the scenario's reply and PK lines against a table of keywords and later plays the stored
 * lines back as timed messages. The parser fixes how many numbers each kind of line carries, and
 * Tick indexes those numbers without checking, so the table and the switch in Tick have to agree.
 * The client's ready notice has to reach OnPayload first, since it starts the timer that Tick asks
 * for due lines. Each due line becomes one payload and one record.
 */
#include "TsLifeSkill.h"
#include "TsParse.h"

#include "TsChat.h"
#include "TsScenario.h"

#include "Brookfen/Fight/TPkPKSystemMsg.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The largest number that fits in 25 bits, 33554431. It bounds the owner id of a shop listing from
// above; the lower bound there is 1, so an owner of 0 is refused.
const long kMaxOID = (1 << 25) - 1;
const long kMaxMs = 10000;
// Inclusive limit in bytes for the free text of buyresult and sellresult. A shop's name is held to
// 31 bytes in ParseLine instead.
const size_t kMaxText = 1023;

// One row of the keyword table. The length of ranges is also the length of vValues in a parsed
// line, so taking a range away from a row needs the same change in the case of Tick that reads it.
struct Keyword
{
    const char* pName;
    int iType;
    // Ranges of the numbers after the time; a text follows when bText.
    std::vector<std::pair<long, long>> ranges;
    // Set where the rest of the line is a text that must not be empty. It is false for shoplisting
    // although that line has a name, because the name is a single word with offers behind it and
    // ParseLine reads it in a branch of its own.
    bool bText;
    const char* pUsage;
};

// Built once, at the first call. A new row needs its own case in Tick, because the default there
// sends the PK entry result.
const std::vector<Keyword>& Keywords()
{
    static const std::vector<Keyword> k = {
        {"makereply",
         TsLifeSkillLine::kMakeReply,
         {{0, 32767}, {0, 127}, {0, 65535}, {0, 524287}, {0, 1}},
         false,
         "makereply <ms> <skill> <level 0-127> <item number> <made count> <room 0|1>"},
        {"repairreply",
         TsLifeSkillLine::kRepairReply,
         {{0, 32767}, {0, 127}, {INT_MIN, INT_MAX}},
         false,
         "repairreply <ms> <result skill> <level 0-127> <item id>"},
        {"refinereply",
         TsLifeSkillLine::kRefineReply,
         {{INT_MIN, INT_MAX}},
         false,
         "refinereply <ms> <item id>"},
        {"npcrepairreply",
         TsLifeSkillLine::kNpcRepairReply,
         {{0, 32767}, {INT_MIN, INT_MAX}},
         false,
         "npcrepairreply <ms> <class> <item id>"},
        {"shoplisting",
         TsLifeSkillLine::kShopListing,
         {{1, kMaxOID}, {0, 1}, {0, 1}},
         false,
         "shoplisting <ms> <owner> <sell 0|1> <permitted 0|1> <name> [<item id>:<count>x<price> ...]"},
        {"buyresult",
         TsLifeSkillLine::kBuyResult,
         {{0, 3}, {0, 2047}},
         true,
         "buyresult <ms> <result 0-3> <count> <item>"},
        {"sellresult",
         TsLifeSkillLine::kSellResult,
         {{0, 63}, {0, 2047}},
         true,
         "sellresult <ms> <result 0-63> <count> <item>"},
        {"pkarea",
         TsLifeSkillLine::kPKArea,
         {{INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MAX}},
         false,
         "pkarea <ms> <region> <area> <players>"},
        {"pkranking",
         TsLifeSkillLine::kPKRanking,
         {{INT_MIN, INT_MAX}},
         false,
         "pkranking <ms> <row count> [<name>:<job>:<fame> ...] (at most 100 rows)"},
        {"pkenter", TsLifeSkillLine::kPKEnter, {{INT_MIN, INT_MAX}}, false, "pkenter <ms> <result>"},
    };
    return k;
}

// Splits an offer such as 5:3x100 into item id 5, count 3 and price 100. The count may be 0 to
// 511. On failure o can be partly filled, so the caller drops it.
bool ParseOffer(const std::string& s, TsLifeSkillLine::Offer& o)
{
    // For 5:3x100 the colon is at 1 and the x at 3, so the count is the 3-1-1 = 1 character
    // between them. The search for the x starts at the colon, which keeps an earlier x from being
    // taken for the separator.
    const size_t uColon = s.find(':'), uX = s.find('x', uColon == std::string::npos ? 0 : uColon);
    return uColon != std::string::npos && uX != std::string::npos &&
           TsToInt(s.substr(0, uColon), INT_MIN, INT_MAX, o.iItemID) &&
           TsToInt(s.substr(uColon + 1, uX - uColon - 1), 0, 511, o.iCount) &&
           TsToInt(s.substr(uX + 1), INT_MIN, INT_MAX, o.iPrice);
}

// Splits a row from its right end, so a name may hold colons itself: a:b:3:50 gives the name a:b,
// job 3 and fame 50.
bool ParseRank(const std::string& s, TsLifeSkillLine::Rank& r)
{
    const size_t uFame = s.rfind(':');
    // A colon at position 0 has nothing before it, and uFame - 1 would wrap round to npos and make
    // rfind search the whole string again. That case therefore counts as having no job.
    const size_t uJob =
        uFame == std::string::npos || uFame == 0 ? std::string::npos : s.rfind(':', uFame - 1);
    if (uJob == std::string::npos)
        return false;
    r.sName = s.substr(0, uJob);
    return r.sName.size() <= 31 && TsToInt(s.substr(uJob + 1, uFame - uJob - 1), INT_MIN, INT_MAX, r.iJob) &&
           TsToInt(s.substr(uFame + 1), INT_MIN, INT_MAX, r.iFame);
}

// Fills c word by word: the time, the numbers, then whatever the keyword allows after them. It
// appends to the lists of c, so c must come in fresh, and after a false it may be half filled.
bool ParseLine(const std::vector<std::string>& v, const Keyword& k, TsLifeSkillLine& c)
{
    c.iType = k.iType;
    const size_t uNumbers = k.ranges.size();
    // The keyword and the time make the 2. A makereply line has five numbers and so needs at least
    // seven words. The size is tested first, which makes v[1] and the indexing in the loop valid.
    if (v.size() < 2 + uNumbers || !TsToInt(v[1], 0, kMaxMs, c.iAfterMs))
        return false;
    for (size_t i = 0; i < uNumbers; ++i)
    {
        int iValue = 0;
        if (!TsToInt(v[2 + i], k.ranges[i].first, k.ranges[i].second, iValue))
            return false;
        c.vValues.push_back(iValue);
    }
    size_t uNext = 2 + uNumbers;
    if (k.bText)
    {
        c.sText = TsRest(v, uNext);
        return !c.sText.empty() && c.sText.size() <= kMaxText;
    }
    // The name is required and the offers are optional, so a shop can be listed empty. The limit
    // is tested before each append: 32 offers pass and the 33rd makes the whole line bad.
    if (k.iType == TsLifeSkillLine::kShopListing)
    {
        if (uNext >= v.size() || v[uNext].size() > 31)
            return false;
        c.sText = v[uNext++];
        for (; uNext < v.size(); ++uNext)
        {
            TsLifeSkillLine::Offer o;
            if (!ParseOffer(v[uNext], o) || c.vOffers.size() >= 32)
                return false;
            c.vOffers.push_back(o);
        }
        return true;
    }
    // The rows are held to kRows here because Tick writes them into m_Rows by index without a
    // check of its own.
    if (k.iType == TsLifeSkillLine::kPKRanking)
    {
        for (; uNext < v.size(); ++uNext)
        {
            TsLifeSkillLine::Rank r;
            if (!ParseRank(v[uNext], r) || c.vRanks.size() >= (size_t)TPkMsgRankingResultMsg::kRows)
                return false;
            c.vRanks.push_back(r);
        }
        return true;
    }
    // The remaining keywords take nothing after their numbers, so an extra word makes the line
    // bad.
    return uNext == v.size();
}
} // namespace

// The result only says whether the keyword belongs here. A bad line also returns true, with the
// reason in sWhy and nothing added to out, so the caller has to look at both.
bool TsParseLifeSkillLine(const std::vector<std::string>& v, TsLifeSkillScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty())
        return false;
    for (const Keyword& k : Keywords())
    {
        if (v[0] != k.pName)
            continue;
        TsLifeSkillLine c;
        // A line joins the scenario only if it parses and fewer than 64 are stored; the 65th good
        // line is refused.
        if (!ParseLine(v, k, c))
            sWhy = std::string(k.pUsage) + " (ms 0-10000 after ready)";
        else if (out.vLines.size() >= TsLifeSkillScenario::kMaxLines)
            sWhy = "more than 64 life-skill reply and PK lines";
        else
            out.vLines.push_back(c);
        return true;
    }
    return false;
}

// The scenario is held by reference and read again in every Tick, so it must outlive this object.
TsRegionLifeSkill::TsRegionLifeSkill(const TsScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
}

bool TsRegionLifeSkill::OnPayload(const TsPayload& in, std::vector<TsPayload>&, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // The notice starts the timer but is still reported as not taken, and nothing is recorded
        // for it here.
        m_Timed.Start(m_Scenario.lifeSkill.vLines, iNowMs);
        return false;
    }
    if (iID != TPkMsgAskEnterRegionMsg::GetStaticTypeID())
        return false;
    TPkMsgAskEnterRegionMsg m;
    // The type id alone decides that this is the PK request. A body that cannot be read is
    // therefore recorded by its id only and still counts as taken.
    if (!TsReadMsg(in, m))
        m_Record("region recv " + N(iID));
    else
        m_Record("region recv " + N(iID) + " oid=" + N(m.m_iPlayerOID) + " region=" + N(m.m_iRegionID) +
                 " area=" + N(m.m_iArea));
    return true;
}

// Sends all lines that are due, so one call can add several payloads to out. uLine is an index
// into the same vector that was handed to Start, which therefore has to keep its order in between.
void TsRegionLifeSkill::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsLifeSkillLine& c = m_Scenario.lifeSkill.vLines[uLine];
        // The positions follow the ranges of the keyword's row; for makereply n[0] is the skill
        // and n[4] the room flag.
        const std::vector<int>& n = c.vValues;
        std::string sLine;
        switch (c.iType)
        {
        case TsLifeSkillLine::kMakeReply:
        {
            TSsMsgMakeItem m;
            m.m_iSkillID = n[0];
            m.m_iLevel = n[1];
            m.m_iItemNo = n[2];
            m.m_iCount = n[3];
            m.m_iRoom = n[4];
            out.push_back(TsWriteMsg(m));
            sLine = "12811 skill=" + N(n[0]) + " level=" + N(n[1]) + " item=" + N(n[2]) +
                    " count=" + N(n[3]) + " room=" + N(n[4]);
            break;
        }
        case TsLifeSkillLine::kRepairReply:
        {
            TSsMsgRepairItem m;
            m.m_iSkillID = n[0];
            m.m_iLevel = n[1];
            m.m_iItemID = n[2];
            out.push_back(TsWriteMsg(m));
            sLine = "12812 skill=" + N(n[0]) + " level=" + N(n[1]) + " itemid=" + N(n[2]);
            break;
        }
        case TsLifeSkillLine::kRefineReply:
        {
            TSsMsgRefineItem m;
            m.m_iItemID = n[0];
            out.push_back(TsWriteMsg(m));
            sLine = "12813 itemid=" + N(n[0]);
            break;
        }
        case TsLifeSkillLine::kNpcRepairReply:
        {
            TSsMsgNpcRepairItem m;
            m.m_iRepairClass = n[0];
            m.m_iItemID = n[1];
            out.push_back(TsWriteMsg(m));
            sLine = "12833 class=" + N(n[0]) + " itemid=" + N(n[1]);
            break;
        }
        case TsLifeSkillLine::kShopListing:
        {
            TSsMsgGetShopItemsResult m;
            m.m_iOwnerOID = n[0];
            m.m_bSellShop = n[1];
            m.m_bPermitted = n[2];
            m.m_sShopName = c.sText.c_str();
            sLine = "12817 owner=" + N(n[0]) + " sell=" + N(n[1]) + " permitted=" + N(n[2]) +
                    " name=" + TsHex(c.sText) + " offers=" + N((int)c.vOffers.size());
            // The offered count goes into the entry's own m_iCount while the inner item keeps a
            // count of 1: 5:3x100 sends unique id 5, entry count 3 and price 100. The item number
            // is 1 for every offer, as the line has no field for it.
            for (const TsLifeSkillLine::Offer& o : c.vOffers)
            {
                TSsShopItem item;
                item.m_Item.m_iOwnerOID = n[0];
                item.m_Item.m_iUniqueID = o.iItemID;
                item.m_Item.m_iItemNo = 1;
                item.m_Item.m_iCount = 1;
                item.m_iCount = o.iCount;
                item.m_iPrice = o.iPrice;
                m.m_Items.push_back(item);
                sLine += " " + N(o.iItemID) + ":" + N(o.iCount) + "x" + N(o.iPrice);
            }
            out.push_back(TsWriteMsg(m));
            break;
        }
        case TsLifeSkillLine::kBuyResult:
        case TsLifeSkillLine::kSellResult:
        {
            TSsMsgBuyResult buy;
            TSsMsgSellResult sell;
            // Both messages have the same three fields, so one generic lambda fills them. The base
            // reference then picks the one to send, and its own type id goes into the record.
            auto Fill = [&](auto& m)
            {
                m.m_iResult = n[0];
                m.m_iCount = n[1];
                m.m_sItemName = c.sText.c_str();
            };
            Fill(buy);
            Fill(sell);
            GUtMsg& m = c.iType == TsLifeSkillLine::kBuyResult ? (GUtMsg&)buy : (GUtMsg&)sell;
            out.push_back(TsWriteMsg(m));
            sLine = N(m.GetTypeID()) + " result=" + N(n[0]) + " count=" + N(n[1]) + " item=" + TsHex(c.sText);
            break;
        }
        case TsLifeSkillLine::kPKArea:
        {
            TPkMsgRegionConcurrentResultMsg m;
            m.m_iRegionID = n[0];
            m.m_iArea = n[1];
            m.m_iPlayers = n[2];
            out.push_back(TsWriteMsg(m));
            sLine = "13323 region=" + N(n[0]) + " area=" + N(n[1]) + " players=" + N(n[2]);
            break;
        }
        case TsLifeSkillLine::kPKRanking:
        {
            auto pMsg = std::make_unique<TPkMsgRankingResultMsg>();
            // The count sent is the number on the line, not the number of rows given. With
            // pkranking 0 5 a:1:10 the message says 5 and only the first row is filled in.
            pMsg->m_iCount = n[0];
            for (size_t i = 0; i < c.vRanks.size(); ++i)
            {
                pMsg->m_Rows[i].sName = c.vRanks[i].sName.c_str();
                pMsg->m_Rows[i].iJob = c.vRanks[i].iJob;
                pMsg->m_Rows[i].iFame = c.vRanks[i].iFame;
            }
            out.push_back(TsWriteMsg(*pMsg));
            sLine = "13325 count=" + N(n[0]) + " rows=" + N((int)c.vRanks.size());
            break;
        }
        // Only kPKEnter arrives here, since the other nine types of the keyword table have cases
        // above.
        default:
        {
            TPkMsgEnterRegionResultMsg m;
            m.m_iResult = n[0];
            out.push_back(TsWriteMsg(m));
            sLine = "13327 result=" + N(n[0]);
            break;
        }
        }
        m_Record("region sent " + sLine);
    }
}
