/*
 * Plays the region's side of parties and recruit notices from a scenario. TsParseGroupLine checks
 * script lines and fills a TsGroupScenario, which TsRegionGroup then works from. The client-ready
 * message starts the timed lines and sends the scripted parties, OnPayload records later requests
 * and answers some of them, and Tick sends timed notices as they fall due. m_Parties links these
 * paths: the ready message, create and join write it, and a timed dismiss removes from it. A reply
 * is pushed to out before its "region sent" line is recorded.
 */
#include "TsGroup.h"
#include "TsParse.h"

#include "TsChat.h"

#include "Brookfen/Social/Qm_GroupMsg.h"
#include "Brookfen/Social/TGpGroupMsg.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
std::string N(long long i)
{
    return std::to_string(i);
}

// 33554431, the largest number that fits in 25 bits; player ids in these lines are held to it.
const long kMaxOID = (1 << 25) - 1;
const long kMaxMs = 10000;
// Bytes a name or text of these lines may have.
const size_t kMaxText = 1023;

// Splits at the first colon, so "7:Ann:x" gives id 7 and the name "Ann:x". A missing colon, an
// empty or overlong name, or an id outside 1 to kMaxOID fails. On failure member may already hold
// the name, so the result must be checked.
bool ParseMember(const std::string& s, std::pair<int, std::string>& member)
{
    const size_t uColon = s.find(':');
    if (uColon == std::string::npos || uColon + 1 >= s.size() || s.size() - uColon - 1 > kMaxText)
        return false;
    member.second = s.substr(uColon + 1);
    return TsToInt(s.substr(0, uColon), 1, kMaxOID, member.first);
}

// Expects a keyword the caller has already matched: v[0] must exist, and the last else takes
// whatever is left as applicantcancel. Values are gathered in a local entry and reach out only
// after all checks, so a refused line leaves the scenario as it was.
bool ParseLine(const std::vector<std::string>& v, TsGroupScenario& out, std::string& sWhy)
{
    const std::string& k = v[0];
    if (k == "party")
    {
        TsGroupParty p;
        bool bGood = v.size() >= 5 && v.size() <= 10 && TsToInt(v[1], 1, INT_MAX, p.iID) &&
                     TsToInt(v[2], 0, 1, p.iMode) && v[3].size() <= kMaxText;
        for (size_t i = 4; bGood && i < v.size(); ++i)
        {
            std::pair<int, std::string> member;
            bGood = ParseMember(v[i], member);
            p.vMembers.push_back(member);
        }
        if (!bGood)
        {
            sWhy = "party <id 1 or more> <mode 0|1> <name> <oid>:<name> ... (1 to 6 members)";
            return false;
        }
        for (const TsGroupParty& o : out.vParties)
            if (o.iID == p.iID)
            {
                sWhy = "party id named twice";
                return false;
            }
        if (out.vParties.size() >= TsGroupScenario::kMaxParties)
        {
            sWhy = "more than 16 parties";
            return false;
        }
        p.sName = v[3];
        out.vParties.push_back(p);
        return true;
    }
    if (k == "recruit")
    {
        TsRecruitEntry r;
        if (v.size() < 8 || !TsToInt(v[1], 1, INT_MAX, r.iID) || !TsToInt(v[2], INT_MIN, INT_MAX, r.iVersion) ||
            !TsToInt(v[3], 0, 6, r.iWanted) || !TsToInt(v[4], 0, kMaxOID, r.iLeader))
        {
            sWhy =
                "recruit <id 1 or more> <version> <wanted 0-6> <leader id> <party> <leader name> <comment>";
            return false;
        }
        r.sParty = v[5];
        r.sLeaderName = v[6];
        // The comment is the last field and takes everything from v[7] on, so it may have several
        // words; that is why the line has a minimum word count but no maximum.
        r.sComment = TsRest(v, 7);
        for (const TsRecruitEntry& o : out.vRecruits)
            if (o.iID == r.iID)
            {
                sWhy = "recruit id named twice";
                return false;
            }
        if (r.sParty.size() + r.sLeaderName.size() + r.sComment.size() > 200)
        {
            sWhy = "recruit texts longer than 200 bytes together";
            return false;
        }
        if (out.vRecruits.size() >= TsGroupScenario::kMaxRecruits)
        {
            sWhy = "more than 255 recruit lines";
            return false;
        }
        out.vRecruits.push_back(r);
        return true;
    }
    TsGroupLine c;
    // The remaining kinds all start with a delay, so it is checked once here and each branch adds
    // its own conditions. A line that is too short stops at the size test before v[1] is read.
    bool bGood = v.size() >= 2 && TsToInt(v[1], 0, kMaxMs, c.iAfterMs);
    if (k == "invite")
    {
        c.iType = TsGroupLine::kInvite;
        bGood = bGood && v.size() == 5 && TsToInt(v[2], 0, INT_MAX, c.iParty);
        if (bGood)
        {
            c.sName = v[3];
            c.sInviter = v[4];
        }
        // The usage text is set before the outcome is known. It serves the failure return below
        // and is cleared once the line is accepted, because a non-empty sWhy is what marks an
        // error for the caller of TsParseGroupLine.
        sWhy = "invite <ms 0-10000> <party> <name> <inviter>";
    }
    else if (k == "quit")
    {
        c.iType = TsGroupLine::kQuit;
        bGood = bGood && v.size() == 5 && TsToInt(v[2], 0, INT_MAX, c.iParty) &&
                TsToInt(v[3], 0, kMaxOID, c.iOID) && TsToInt(v[4], 0, 1, c.iKicked);
        sWhy = "quit <ms 0-10000> <party> <oid> <kicked 0|1>";
    }
    else if (k == "dismiss")
    {
        c.iType = TsGroupLine::kDismiss;
        bGood = bGood && v.size() == 3 && TsToInt(v[2], 0, INT_MAX, c.iParty);
        sWhy = "dismiss <ms 0-10000> <party>";
    }
    else if (k == "applicant")
    {
        c.iType = TsGroupLine::kApplicant;
        bGood = bGood && v.size() == 4 && TsToInt(v[2], 1, kMaxOID, c.iOID);
        if (bGood)
            c.sName = v[3];
        sWhy = "applicant <ms 0-10000> <oid> <name>";
    }
    else
    {
        c.iType = TsGroupLine::kApplicantCancel;
        bGood = bGood && v.size() == 3 && TsToInt(v[2], 1, kMaxOID, c.iOID);
        sWhy = "applicantcancel <ms 0-10000> <oid>";
    }
    if (!bGood)
        return false;
    if (c.sName.size() + c.sInviter.size() > 80)
    {
        sWhy = "names longer than 80 bytes together";
        return false;
    }
    if (out.vLines.size() >= TsGroupScenario::kMaxLines)
    {
        sWhy = "more than 64 party lines";
        return false;
    }
    sWhy.clear();
    out.vLines.push_back(c);
    return true;
}

// Lists the ids of the used slots; 0 marks a free slot and is skipped, so slots 7, 0, 9 give "7,9"
// and a party without members gives an empty string.
std::string Members(const TGpGroupInfo& info)
{
    std::string s;
    for (unsigned int uID : info.m_auMemberID)
        if (uID != 0)
            s += (s.empty() ? "" : ",") + N(uID);
    return s;
}
} // namespace

// The result tells whether the keyword belongs here, not whether the line was good. False means
// another kind of line, true with an empty sWhy means the entry was stored, and true with text in
// sWhy means it was refused.
bool TsParseGroupLine(const std::vector<std::string>& v, TsGroupScenario& out, std::string& sWhy)
{
    static const char* const kKeywords[] = {"party",   "recruit",   "invite",         "quit",
                                            "dismiss", "applicant", "applicantcancel"};
    sWhy.clear();
    if (v.empty() || std::find(std::begin(kKeywords), std::end(kKeywords), v[0]) == std::end(kKeywords))
        return false;
    if (!ParseLine(v, out, sWhy) && sWhy.empty())
        sWhy = "bad " + v[0] + " line";
    return true;
}

TsRegionGroup::TsRegionGroup(const TsScenario& scenario, TsRecordFn record, TsSessionFn session)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session))
{
    for (const TsGroupParty& p : m_Scenario.group.vParties)
        m_iNextPartyID = std::max(m_iNextPartyID, p.iID + 1);
}

// An id that the scenario does not list gets the fixed name "player", so creating and joining
// still work for it.
std::string TsRegionGroup::_SessionName(int iOID) const
{
    for (const TsPlayer& p : m_Scenario.vPlayers)
        if (p.iID == iOID)
            return p.sName;
    return "player";
}

void TsRegionGroup::_SendParty(const TGpGroupInfo& info, std::vector<TsPayload>& out)
{
    TGpMsgG2CUpdate update;
    update.m_Info = info;
    out.push_back(TsWriteMsg(update));
    m_Record("region sent 19324 party=" + N(info.m_iGroupID) + " mode=" + N(info.m_iExpMode) +
             " name=" + TsHexOf(info.m_sName) + " members=" + Members(info));
}

// True means a group request was recorded here; false leaves the payload to the caller. Requests
// are recorded before they are answered, so one that gets no reply still shows in the record.
bool TsRegionGroup::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // The result of Start guards the parties too: when it is false, the ready message neither
        // sends them nor overwrites what m_Parties holds by then.
        if (m_Timed.Start(m_Scenario.group.vLines, iNowMs))
        {
            for (const TsGroupParty& p : m_Scenario.group.vParties)
            {
                TGpGroupInfo info;
                info.m_iGroupID = p.iID;
                info.m_iExpMode = p.iMode;
                info.m_sName = p.sName.c_str();
                for (size_t i = 0; i < p.vMembers.size() && i < TGpGroupInfo::kMaxMembers; ++i)
                {
                    info.m_auMemberID[i] = (unsigned int)p.vMembers[i].first;
                    info.m_asMemberName[i] = p.vMembers[i].second.c_str();
                }
                m_Parties[p.iID] = info;
                _SendParty(info, out);
            }
        }
        // The ready message counts as not handled even when parties were sent, so the caller can
        // still act on it.
        return false;
    }
    const std::string sHead = "region recv " + N(iID);
    switch (iID)
    {
    case TGpMsgC2GTest::GetStaticTypeID():
    {
        TGpMsgC2GTest m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()) + " value=" + N(m.m_iTestValue));
        return true;
    }
    case TGpMsgC2GCreate::GetStaticTypeID():
    {
        TGpMsgC2GCreate m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()) + " name=" + TsHexOf(m.m_sName) +
                 " mode=" + N(m.m_iExpMode));
        // The leader is the player this session logged in with, never the sender the request names.
        const int iSession = m_Session();
        if (iSession <= 0)
            return true;
        TGpGroupInfo info;
        info.m_iGroupID = m_iNextPartyID++;
        info.m_iExpMode = m.m_iExpMode;
        info.m_sName = m.m_sName;
        info.m_auMemberID[0] = (unsigned int)iSession;
        info.m_asMemberName[0] = _SessionName(iSession).c_str();
        m_Parties[info.m_iGroupID] = info;
        _SendParty(info, out);
        return true;
    }
    case TGpMsgC2GDismiss::GetStaticTypeID():
    case TGpMsgC2GQuit::GetStaticTypeID():
    {
        TGpMsgC2GDismiss dismiss;
        TGpMsgC2GQuit quit;
        // TsReadMsg fails when the id differs from that of the message, so the reference must pick
        // the object that matches iID. Both requests are only recorded; m_Parties stays as it is.
        GUtMsg& m = iID == TGpMsgC2GDismiss::GetStaticTypeID() ? (GUtMsg&)dismiss : (GUtMsg&)quit;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()));
        return true;
    }
    case TGpMsgC2GKick::GetStaticTypeID():
    {
        TGpMsgC2GKick m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()) + " member=" + N(m.m_iMemberID));
        return true;
    }
    case TGpMsgC2GInvite::GetStaticTypeID():
    {
        TGpMsgC2GInvite m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()) + " player=" + N(m.m_iPlayerID));
        return true;
    }
    case TGpMsgC2GJoin::GetStaticTypeID():
    {
        TGpMsgC2GJoin m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " sender=" + N(m.GetRouteWord2()) + " party=" + N(m.m_iGroupID) +
                 " answer=" + N(m.m_iAnswer));
        const int iSession = m_Session();
        auto it = m_Parties.find(m.m_iGroupID);
        // A refusal, no logged-in player, an unknown party and a player who is already a member
        // all end without a reply. The iSession test has to come before FindMember, since an id of
        // 0 would match a free slot.
        if (m.m_iAnswer != 1 || iSession <= 0 || it == m_Parties.end() ||
            it->second.FindMember((unsigned int)iSession) >= 0)
            return true;
        // Free slots hold id 0, so searching for 0 finds one, and a negative result means the
        // party is full. If player 7 sits in slot 0 and slot 1 is found for player 9, the update
        // is recorded with members=7,9.
        const int iFree = it->second.FindMember(0);
        if (iFree < 0)
            return true;
        it->second.m_auMemberID[iFree] = (unsigned int)iSession;
        it->second.m_asMemberName[iFree] = _SessionName(iSession).c_str();
        _SendParty(it->second, out);
        return true;
    }
    case Qm::SGroupMessageTestToGW::GetStaticTypeID():
    {
        Qm::SGroupMessageTestToGW m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead);
        return true;
    }
    case Qm::SGroupMessageGetRecruitPageRequest::GetStaticTypeID():
    {
        Qm::SGroupMessageGetRecruitPageRequest m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " page=" + N(m.m_iPage));
        const auto& vRecruits = m_Scenario.group.vRecruits;
        Qm::SGroupMessageGetRecruitPage page;
        page.m_uTotal = (unsigned int)vRecruits.size();
        page.m_iPage = m.m_iPage;
        int nKeys = 0;
        for (int k = 0; k < Qm::SGroupMessageGetRecruitPage::kKeysPerPage; ++k)
        {
            // A page starts at recruit m_iPage * 5, worked out in long long so that a huge page
            // number from the client cannot overflow int. With 7 recruits, page 1 takes slots 5
            // and 6 and stops at 7. A negative page or one past the end stops at once and goes out
            // without keys.
            const long long llSlot = (long long)m.m_iPage * 5 + k;
            if (llSlot < 0 || llSlot >= (long long)vRecruits.size())
                break;
            page.m_aKeys[k].m_iRecruitID = vRecruits[(size_t)llSlot].iID;
            page.m_aKeys[k].m_uVersion = (unsigned int)vRecruits[(size_t)llSlot].iVersion;
            ++nKeys;
        }
        out.push_back(TsWriteMsg(page));
        m_Record("region sent 14488 total=" + N(page.m_uTotal) + " page=" + N(m.m_iPage) +
                 " keys=" + N(nKeys));
        return true;
    }
    case Qm::SGroupMessageGetRecruitRequest::GetStaticTypeID():
    {
        Qm::SGroupMessageGetRecruitRequest m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " id=" + N(m.m_iRecruitID));
        // An id without an entry gets no reply. The parser refuses duplicate recruit ids, so at
        // most one entry matches.
        for (const TsRecruitEntry& r : m_Scenario.group.vRecruits)
        {
            if (r.iID != m.m_iRecruitID)
                continue;
            Qm::SGroupMessageGetRecruit reply;
            reply.m_Recruit.m_Key.m_iRecruitID = r.iID;
            reply.m_Recruit.m_Key.m_uVersion = (unsigned int)r.iVersion;
            reply.m_Recruit.m_iWantedCount = r.iWanted;
            reply.m_Recruit.m_uLeaderID = (unsigned int)r.iLeader;
            reply.m_Recruit.m_sGroupName = r.sParty.c_str();
            reply.m_Recruit.m_sLeaderName = r.sLeaderName.c_str();
            reply.m_Recruit.m_sComment = r.sComment.c_str();
            out.push_back(TsWriteMsg(reply));
            // The cast records the version as it is sent: -1 in the scenario becomes 4294967295.
            m_Record("region sent 14490 id=" + N(r.iID) + " version=" + N((unsigned int)r.iVersion));
        }
        return true;
    }
    case Qm::SGroupMessageUpdateRecruit::GetStaticTypeID():
    {
        Qm::SGroupMessageUpdateRecruit m;
        if (!TsReadMsg(in, m))
            break;
        // The change is recorded but not stored; page and detail replies keep coming from the
        // scenario's recruits.
        m_Record(sHead + " leader=" + N(m.m_iLeaderID) + " wanted=" + N(m.m_iWantedCount) +
                 " comment=" + TsHexOf(m.m_sComment));
        return true;
    }
    case Qm::SGroupMessageDeleteRecruit::GetStaticTypeID():
    {
        Qm::SGroupMessageDeleteRecruit m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " leader=" + N(m.m_iLeaderID));
        return true;
    }
    case Qm::SGroupMessageInductionMotion::GetStaticTypeID():
    {
        Qm::SGroupMessageInductionMotion m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " applicant=" + N(m.m_iApplicantID) + " recruit=" + N(m.m_iRecruitID));
        return true;
    }
    case Qm::SGroupMessageInductionOpinion::GetStaticTypeID():
    {
        Qm::SGroupMessageInductionOpinion m;
        if (!TsReadMsg(in, m))
            break;
        m_Record(sHead + " leader=" + N(m.m_iLeaderID) + " applicant=" + N(m.m_iApplicantID) +
                 " opinion=" + N(m.m_iOpinion));
        return true;
    }
    default:
        return false;
    }
    // A request of these ids that does not read whole.
    if ((iID >= 15226 && iID <= 15232) || (iID >= 14484 && iID <= 14499))
    {
        // Reached only through a break, that is, for a known id whose payload failed to read; an
        // id without a case has already left through default, even if it lies in these ranges. The
        // line has no fields, which tells it apart from most requests that were read.
        m_Record(sHead);
        return true;
    }
    return false;
}

// Sends the lines that have fallen due, possibly several in one call. uLine is an index into the
// list that Start was given, so that list must not change while the timer runs.
void TsRegionGroup::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    const auto& vLines = m_Scenario.group.vLines;
    size_t uLine = 0;
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsGroupLine& c = vLines[uLine];
        switch (c.iType)
        {
        case TsGroupLine::kInvite:
        {
            TGpMsgG2CInvite m;
            m.m_iGroupID = c.iParty;
            m.m_sGroupName = c.sName.c_str();
            m.m_sInviterName = c.sInviter.c_str();
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 19327 party=" + N(c.iParty) + " name=" + TsHex(c.sName) +
                     " inviter=" + TsHex(c.sInviter));
            break;
        }
        case TsGroupLine::kQuit:
        {
            TGpMsgG2CQuit m;
            m.m_iGroupID = c.iParty;
            m.m_iMemberID = c.iOID;
            m.m_iKicked = c.iKicked;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 19326 party=" + N(c.iParty) + " member=" + N(c.iOID) +
                     " kicked=" + N(c.iKicked));
            break;
        }
        case TsGroupLine::kDismiss:
        {
            TGpMsgG2CDismiss m;
            m.m_iGroupID = c.iParty;
            out.push_back(TsWriteMsg(m));
            // From here on a join for this party finds nothing and goes unanswered. Erasing an id
            // that was not stored does nothing.
            m_Parties.erase(c.iParty);
            m_Record("region sent 19325 party=" + N(c.iParty));
            break;
        }
        case TsGroupLine::kApplicant:
        {
            Qm::SGroupMessageInductionMotionNotice m;
            m.m_iLeaderID = std::max(0, m_Session());
            m.m_iApplicantID = c.iOID;
            m.m_sApplicantName = c.sName.c_str();
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 14497 applicant=" + N(c.iOID) + " name=" + TsHex(c.sName));
            break;
        }
        // Of the kinds that ParseLine creates, only kApplicantCancel is left for this branch.
        default:
        {
            Qm::SGroupMessageInductionMotionCancel m;
            m.m_iLeaderID = std::max(0, m_Session());
            m.m_iApplicantID = c.iOID;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 14498 applicant=" + N(c.iOID));
            break;
        }
        }
    }
}
