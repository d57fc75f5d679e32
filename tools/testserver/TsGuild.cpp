/*
 * Turns the guild lines of a scenario into TsGuildScenario and plays the region's guild side from
 * it. TsParseGuildLine fills the scenario one line at a time. OnPayload then takes a client
 * payload, has Describe turn it into a record line, records it, and answers the few kinds of
 * request that have a reply. The client-ready notice starts the timer, and from then on Tick sends
 * the invitations and results that have come due. The two guild kinds use separate message types
 * but share the field formatters, since their matching messages name their fields alike.
 */
#include "TsGuild.h"
#include "TsParse.h"

#include "TsChat.h"

#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "KLib/Utility/GUtMD5.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The limit is also a bit mask: 2^25 - 1 = 33554431 has all 25 low bits set, and the answers use
// it with & to cut the session's id to that width. A limit that is not one less than a power of
// two would break that use.
const int kMaxOID = (1 << 25) - 1;
const int kMaxAfterMs = 10000;
// Compared with std::string::size(), so it counts bytes; a name with multi-byte characters reaches
// the limit with fewer than 63 of them.
const size_t kMaxName = 63;

// The result messages a guildresult line may send: each carries its code in one field.
bool IsResultID(int iID)
{
    // The same ids are spelled out in ResultMsg, in MaxCode where the limit is not 3, and in the
    // guildresult usage text. An id added here alone would pass the parser and then go out as the
    // message of ResultMsg's default case.
    for (int i : {12679, 12684, 12686, 12687, 12699, 12701, 12709})
        if (i == iID)
            return true;
    return false;
}

template <class M> bool Read(const TsPayload& in, M& m)
{
    return TsReadMsg(in, m);
}

// A request's record line: the message read whole, then its fields. Both kinds' requests of the same
// shape write the same fields.
template <class M, class F> bool Line(const TsPayload& in, std::string& s, F fields)
{
    // The fields function sees only a message that was read whole, and s keeps its old value when
    // the read fails.
    M m;
    if (!Read(in, m))
        return false;
    s = fields(m);
    return true;
}

// These are generic lambdas, compiled anew for each message type that Line passes in. One
// formatter therefore serves a first-kind and a second-kind message as long as both have the
// fields it names; a missing field stops the build.
const auto kCreate = [](const auto& m) { return "oid=" + N(m.m_iOID) + " name=" + TsHexOf(m.m_sName); };
const auto kValue = [](const auto& m) { return "value=" + N(m.m_iValue); };
const auto kInvite = [](const auto& m)
{ return "first=" + N(m.m_iInviterID) + " target=" + N(m.m_iTargetID); };
const auto kAgree = [](const auto& m) { return "inviter=" + N(m.m_iInviterID) + " oid=" + N(m.m_iOID); };
const auto kKick = [](const auto& m)
{
    return "guild=" + N(m.m_iGuildID) + " oid=" + N(m.m_iOID) + " member=" + N(m.m_iMemberID) +
           " page=" + N(m.m_iPage);
};
// The record says inviter, but the value comes from the message's m_iPlayerID field.
const auto kReject = [](const auto& m) { return "inviter=" + N(m.m_iPlayerID); };
const auto kRedoubt = [](const auto& m)
{ return "oid=" + N(m.m_iOID) + " redoubt=" + TsHexOf(m.m_sRedoubt); };
const auto kTopic = [](const auto& m)
{ return "oid=" + N(m.m_iOID) + " topic=" + TsHexOf(m.m_sTopic) + " bulletin=" + TsHexOf(m.m_sBulletin); };
const auto kOidPage = [](const auto& m) { return "oid=" + N(m.m_iOID) + " page=" + N(m.m_iPage); };
const auto kPosition = [](const auto& m)
{ return "oid=" + N(m.m_iOID) + " member=" + N(m.m_iMemberID) + " position=" + N(m.m_iPosition); };
const auto kLeader = [](const auto& m) { return "oid=" + N(m.m_iOID) + " leader=" + N(m.m_iNewLeaderID); };
const auto kOidValue = [](const auto& m) { return "oid=" + N(m.m_iOID) + " value=" + N(m.m_iValue); };
const auto kAidRate = [](const auto& m) { return "player=" + N(m.m_iPlayerID) + " rate=" + N(m.m_iAidRate); };
const auto kIconRequest = [](const auto& m)
{
    // The digest is raw bytes, so the string is built with an explicit length of 32; without it
    // the text would end at the first zero byte.
    return "oid=" + N(m.m_iOID) + " icon=" + N(m.m_iHasIcon) +
           " digest=" + TsHex(std::string(m.m_acDigest, 32));
};
const auto kIconData = [](const auto& m)
{
    // The digest is written only when m_iHasDigest is exactly 1; with another value the record
    // says none in its place.
    return "oid=" + N(m.m_iOID) + " guild=" + N(m.m_iGuildID) +
           " digest=" + (m.m_iHasDigest == 1 ? TsHex(std::string(m.m_acDigest, 32)) : std::string("none"));
};
const auto kJoinRequest = [](const auto& m)
{ return "guild=" + N(m.m_iGuildID) + " leader=" + N(m.m_iLeaderID) + " text=" + TsHexOf(m.m_sText); };
const auto kJoinReply = [](const auto& m)
{ return "accept=" + N(m.m_iAccept) + " applicant=" + N(m.m_iApplicantID); };
const auto kSetting = [](const auto& m) { return "flag=" + N(m.m_iFlag) + " text=" + TsHexOf(m.m_sText); };
const auto kOid = [](const auto& m) { return "oid=" + N(m.m_iOID); };

// The record line's fields of a guild request; false when the payload is not one or does not read whole.
bool Describe(const TsPayload& in, int iID, std::string& s)
{
    // Each case label is a type's own id, so two message types with the same id would fail to
    // compile. A new request needs a case here before OnPayload can record or answer it.
    switch (iID)
    {
    case TGdMsgAskCreateGuild::GetStaticTypeID():
        return Line<TGdMsgAskCreateGuild>(in, s, kCreate);
    case TGdMsgAskNewData::GetStaticTypeID():
        return Line<TGdMsgAskNewData>(in, s, kValue);
    // The first field is kept as the client sends it; only the target matters here.
    case TGdMsgInviteJoin::GetStaticTypeID():
        return Line<TGdMsgInviteJoin>(in, s, kInvite);
    case TGdMsgAgreeInvite::GetStaticTypeID():
        return Line<TGdMsgAgreeInvite>(in, s, kAgree);
    case TGdMsgKickMember::GetStaticTypeID():
        return Line<TGdMsgKickMember>(in, s, kKick);
    case TGdMsgRejectInvite::GetStaticTypeID():
        return Line<TGdMsgRejectInvite>(in, s, kReject);
    case TGdMsgUpdateRedoubt::GetStaticTypeID():
        return Line<TGdMsgUpdateRedoubt>(in, s, kRedoubt);
    case TGdMsgUpdateTopicAndBulletin::GetStaticTypeID():
        return Line<TGdMsgUpdateTopicAndBulletin>(in, s, kTopic);
    case TGdMsgAskMemberData::GetStaticTypeID():
        return Line<TGdMsgAskMemberData>(in, s, kOidPage);
    case TGdMsgExitGuild::GetStaticTypeID():
        return Line<TGdMsgExitGuild>(in, s, kOidPage);
    case TGdMsgChangePosition::GetStaticTypeID():
        return Line<TGdMsgChangePosition>(in, s, kPosition);
    case TGdMsgChangeLeader::GetStaticTypeID():
        return Line<TGdMsgChangeLeader>(in, s, kLeader);
    case TGdMsgAskGuildAllData::GetStaticTypeID():
        return Line<TGdMsgAskGuildAllData>(in, s, kOidValue);
    case TGdMsgUpdateAidRate::GetStaticTypeID():
        return Line<TGdMsgUpdateAidRate>(in, s, kAidRate);
    case TGdMsgUpdateGuildIconRequest::GetStaticTypeID():
        return Line<TGdMsgUpdateGuildIconRequest>(in, s, kIconRequest);
    case TGdMsgUpdateGuildIcon::GetStaticTypeID():
    {
        TGdMsgUpdateGuildIcon m;
        if (!Read(in, m))
            return false;
        // The pixels are recorded as their byte count and MD5 to keep the line short. The buffer
        // holds exactly 32 hex digits with no room for a terminator, which is why the string below
        // is built with a length.
        char szHex[32];
        GUtMD5Hex(m.m_acPixels, GD_ICON_PIXEL_BYTES, szHex);
        s = "player=" + N(m.m_iPlayerID) + " pixels=" + N(GD_ICON_PIXEL_BYTES) +
            " md5=" + std::string(szHex, 32);
        return true;
    }
    case TGdMsgGetGuildIconData::GetStaticTypeID():
        return Line<TGdMsgGetGuildIconData>(in, s, kIconData);
    case TGdMsgEnthuListGetCR::GetStaticTypeID():
    case TGdMsgEnthuSettingGetCR::GetStaticTypeID():
        // These two requests are recorded by id alone: the body is not read, and the empty field
        // text makes OnPayload leave out the separating space.
        s.clear();
        return true;
    case TGdMsgEnthuJoinRequestCR::GetStaticTypeID():
        return Line<TGdMsgEnthuJoinRequestCR>(in, s, kJoinRequest);
    case TGdMsgEnthuJoinReplyCR::GetStaticTypeID():
        return Line<TGdMsgEnthuJoinReplyCR>(in, s, kJoinReply);
    case TGdMsgEnthuSettingCR::GetStaticTypeID():
        return Line<TGdMsgEnthuSettingCR>(in, s, kSetting);
    case TNGdMsgAskCreateGuild::GetStaticTypeID():
        return Line<TNGdMsgAskCreateGuild>(in, s, kCreate);
    case TNGdMsgAskNewData::GetStaticTypeID():
        return Line<TNGdMsgAskNewData>(in, s, kValue);
    case TNGdMsgInviteJoin::GetStaticTypeID():
        return Line<TNGdMsgInviteJoin>(in, s, kInvite);
    case TNGdMsgAgreeInvite::GetStaticTypeID():
        return Line<TNGdMsgAgreeInvite>(in, s, kAgree);
    case TNGdMsgKickMember::GetStaticTypeID():
        return Line<TNGdMsgKickMember>(in, s, kKick);
    case TNGdMsgRejectInvite::GetStaticTypeID():
        return Line<TNGdMsgRejectInvite>(in, s, kReject);
    case TNGdMsgUpdateRedoubt::GetStaticTypeID():
        return Line<TNGdMsgUpdateRedoubt>(in, s, kRedoubt);
    case TNGdMsgUpdateTopicAndBulletin::GetStaticTypeID():
        return Line<TNGdMsgUpdateTopicAndBulletin>(in, s, kTopic);
    case TNGdMsgAskMemberData::GetStaticTypeID():
        return Line<TNGdMsgAskMemberData>(in, s, kOidPage);
    case TNGdMsgChangePosition::GetStaticTypeID():
        return Line<TNGdMsgChangePosition>(in, s, kPosition);
    case TNGdMsgChangeLeader::GetStaticTypeID():
        return Line<TNGdMsgChangeLeader>(in, s, kLeader);
    // The second kind's exit request is described by its object id alone, while the first kind's
    // also records a page, so the two use different formatters.
    case TNGdMsgExitGuild::GetStaticTypeID():
        return Line<TNGdMsgExitGuild>(in, s, kOid);
    case TNGdMsgAskGuildAllData::GetStaticTypeID():
        return Line<TNGdMsgAskGuildAllData>(in, s, kOidValue);
    default:
        return false;
    }
}

// A result message that carries its code in one field.
template <class M, class F> TsPayload Coded(int F::*pField, int iCode)
{
    // F is deduced apart from M because a pointer to a field inherited from a base class names the
    // base, not M. Fields other than the chosen one keep what the message's constructor gave them.
    M m;
    m.*pField = iCode;
    return TsWriteMsg(m);
}

// Expects an id that IsResultID accepts, which the parser has checked for each guildresult line.
// That leaves 12709 as the one id reaching the default case.
TsPayload ResultMsg(int iID, int iCode)
{
    switch (iID)
    {
    case 12679:
        return Coded<TGdMsgCreateGuildResult>(&TGdMsgCreateGuildResult::m_iResult, iCode);
    case 12684:
        return Coded<TGdMsgInviteJoinError>(&TGdMsgInviteJoinError::m_iCode, iCode);
    case 12686:
        return Coded<TGdMsgJoinGuildErrorMsg>(&TGdMsgJoinGuildErrorMsg::m_iCode, iCode);
    case 12687:
        return Coded<TGdMsgJoinGuildSuccess>(&TGdMsgJoinGuildSuccess::m_iKind, iCode);
    case 12699:
        return Coded<TGdMsgExitGuildResult>(&TGdMsgExitGuildResult::m_iResult, iCode);
    case 12701:
        return Coded<TGdMsgKickMemberSuccess>(&TGdMsgKickMemberSuccess::m_iResult, iCode);
    default:
        return Coded<TGdMsgUpdateAidRateResult>(&TGdMsgUpdateAidRateResult::m_iSuccess, iCode);
    }
}

// The widest code each result message's field holds.
int MaxCode(int iID)
{
    // For example, code 7 is accepted for 12679 but refused for 12684, where the limit is 3, and
    // 12709 takes just 0 or 1.
    switch (iID)
    {
    case 12679:
        return 7;
    case 12709:
        return 1;
    default:
        return 3;
    }
}

// "guildmember" or "nguildmember" (v[0]): one slot of that kind's member list, kept in slot order.
bool ParseMemberLine(const std::vector<std::string>& v, std::vector<TsGuildMember>& vMembers,
                     std::string& sWhy)
{
    // The line is read into a local member that joins the list only after the checks pass, so a
    // refused line leaves vMembers as it was. The word count is tested first, because the later
    // tests index up to v[4].
    TsGuildMember m;
    if (v.size() != 5 || !TsToInt(v[1], 0, TsGuildScenario::kMaxMembers - 1, m.iSlot) ||
        !TsToInt(v[2], 1, kMaxOID, m.iOID) || v[3].size() > kMaxName || !TsToInt(v[4], 0, 2, m.iPosition))
    {
        sWhy = v[0] + " <slot 0-127> <object id 1-33554431> <name> <position 0-2>";
        return false;
    }
    // Slots must be unique, which also caps the list at 128 members without a separate count.
    // Object ids are not compared, so one id may stand in two slots.
    for (const TsGuildMember& o : vMembers)
        if (o.iSlot == m.iSlot)
        {
            sWhy = v[0] + " slot named twice";
            return false;
        }
    m.sName = v[3];
    vMembers.push_back(m);
    // Sorting after each insertion lets the scenario name slots in any order: lines for slots 9
    // and then 2 are kept as 2, 9. OnPayload walks the list front to back to fill a page, so the
    // rows it sends depend on this order.
    std::stable_sort(vMembers.begin(), vMembers.end(),
                     [](const TsGuildMember& a, const TsGuildMember& b) { return a.iSlot < b.iSlot; });
    return true;
}
} // namespace

// Reads v[0] at once, so v must hold at least one word. sWhy is written only when 0 is returned
// and is not cleared otherwise; callers should go by the return value.
int TsParseGuildLine(const std::vector<std::string>& v, TsGuildScenario& out, std::string& sWhy)
{
    const std::string& k = v[0];
    if (k == "guild")
    {
        if (v.size() != 7 || !TsToInt(v[1], INT_MIN, INT_MAX, out.iGuildID) || v[2].size() > kMaxName ||
            v[3].size() > kMaxName || !TsToInt(v[4], 0, 255, out.iLevel) ||
            !TsToInt(v[5], INT_MIN, INT_MAX, out.iExp) || !TsToInt(v[6], 0, 2, out.iPosition))
        {
            sWhy = "guild <id> <name> <leader> <level 0-255> <experience> <own position 0-2>";
            return 0;
        }
        if (out.bGuild)
        {
            sWhy = "guild named twice";
            return 0;
        }
        out.sName = v[2];
        out.sLeader = v[3];
        // OnPayload answers the guild data request only when this flag is set, so it is raised
        // last, after the line has passed its checks and the names are in.
        out.bGuild = true;
        return 1;
    }
    // Both keywords use one parser and differ in the list they fill. Member lines do not need a
    // guild or nguild line, before or after them, because the page requests are answered from
    // these lists alone.
    if (k == "guildmember" || k == "nguildmember")
        return ParseMemberLine(v, k == "guildmember" ? out.vMembers : out.vNMembers, sWhy) ? 1 : 0;
    if (k == "nguild")
    {
        if (v.size() != 5 || !TsToInt(v[1], INT_MIN, INT_MAX, out.iNGuildID) || v[2].size() > kMaxName ||
            v[3].size() > kMaxName || !TsToInt(v[4], 0, 2, out.iNPosition))
        {
            sWhy = "nguild <id> <info text> <leader> <own position 0-2>";
            return 0;
        }
        if (out.bNGuild)
        {
            sWhy = "nguild named twice";
            return 0;
        }
        // The second word is sent as the message's m_sInfoText0, not as a guild name.
        out.sNText0 = v[2];
        out.sNLeader = v[3];
        out.bNGuild = true;
        return 1;
    }
    if (k == "nguildinvite")
    {
        TsGuildLine c;
        // Set by hand because a new TsGuildLine starts as kInvite, which Tick would send as the
        // first kind's invitation.
        c.iType = TsGuildLine::kNInvite;
        if (v.size() != 3 || !TsToInt(v[1], 0, kMaxAfterMs, c.iAfterMs) ||
            !TsToInt(v[2], 1, kMaxOID, c.iInviter))
        {
            sWhy = "nguildinvite <ms 0-10000 after ready> <inviter 1-33554431>";
            return 0;
        }
        // The limit covers nguildinvite, guildinvite and guildresult lines together, as all three
        // go into vLines.
        if (out.vLines.size() >= TsGuildScenario::kMaxLines)
        {
            sWhy = "more than 64 guild lines";
            return 0;
        }
        out.vLines.push_back(c);
        return 1;
    }
    if (k == "iconresult")
    {
        // There is no check for a repeat: a later iconresult line replaces the earlier code, and
        // without such a line the code stays 0.
        if (v.size() != 2 || !TsToInt(v[1], 0, 255, out.iIconResult))
        {
            sWhy = "iconresult <code 0-255>";
            return 0;
        }
        return 1;
    }
    if (k == "guildicon")
    {
        TsGuildIcon c;
        if (v.size() != 4 || !TsToInt(v[1], INT_MIN, INT_MAX, c.iGuildID) ||
            !TsToInt(v[2], 0, 1, c.iHasIcon) || !TsToInt(v[3], 0, 255, c.iByte))
        {
            sWhy = "guildicon <guild> <has icon 0|1> <pixel byte 0-255>";
            return 0;
        }
        // Icons are counted apart from the timed lines, though the same limit of 64 applies. A
        // guild may be named twice, in which case OnPayload serves the first entry.
        if (out.vIcons.size() >= TsGuildScenario::kMaxLines)
        {
            sWhy = "more than 64 guildicon lines";
            return 0;
        }
        out.vIcons.push_back(c);
        return 1;
    }
    if (k == "mentor")
    {
        TsMentorGuild c;
        if (v.size() != 6 || !TsToInt(v[1], INT_MIN, INT_MAX, c.iGuildID) ||
            !TsToInt(v[2], 1, kMaxOID, c.iLeader) || v[3].size() > kMaxName || v[4].size() > kMaxName ||
            v[5].size() > kMaxName)
        {
            sWhy = "mentor <guild> <leader 1-33554431> <text> <text> <text>";
            return 0;
        }
        // The cap is the message's own entry limit, so the list reply can carry each parsed mentor
        // line.
        if (out.vMentors.size() >= GD_ENTHU_MAX_ENTRIES)
        {
            sWhy = "more than 31 mentor lines";
            return 0;
        }
        // Words 3, 4 and 5 become texts 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            c.sText[i] = v[3 + i];
        out.vMentors.push_back(c);
        return 1;
    }
    if (k == "guildinvite" || k == "guildresult")
    {
        TsGuildLine c;
        // Each further test is joined with bGood &&, so v[2] and v[3] are touched only once the
        // word count is known to reach them.
        bool bGood = v.size() >= 2 && TsToInt(v[1], 0, kMaxAfterMs, c.iAfterMs);
        if (k == "guildinvite")
            bGood = bGood && v.size() == 3 && TsToInt(v[2], 1, kMaxOID, c.iInviter);
        else
        {
            c.iType = TsGuildLine::kResult;
            // The order of the tests matters: MaxCode returns 3 for ids it does not know, so
            // IsResultID has to accept the id first. The line "guildresult 500 12679 7" passes,
            // while "guildresult 500 12709 2" fails on its code.
            bGood = bGood && v.size() == 4 && TsToInt(v[2], 0, 65535, c.iMsgID) && IsResultID(c.iMsgID) &&
                    TsToInt(v[3], 0, MaxCode(c.iMsgID), c.iCode);
        }
        if (!bGood)
        {
            sWhy = "guildinvite <ms> <inviter 1-33554431> | guildresult <ms> "
                   "<12679|12684|12686|12687|12699|12701|"
                   "12709> <code> (ms 0-10000 after ready)";
            return 0;
        }
        if (out.vLines.size() >= TsGuildScenario::kMaxLines)
        {
            sWhy = "more than 64 guild lines";
            return 0;
        }
        out.vLines.push_back(c);
        return 1;
    }
    return -1;
}

// The scenario is held by reference and must outlive this object. The session is held as a
// function and asked again for each message that carries the player's id.
TsRegionGuild::TsRegionGuild(const TsScenario& scenario, TsRecordFn record, TsSessionFn session)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session))
{
}

bool TsRegionGuild::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    const TsGuildScenario& g = m_Scenario.guild;
    // The notice starts the clock for the timed lines but is not a guild request, so false is
    // returned and the caller can still offer it to others.
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // Tick uses the timer's results as indexes into this same vLines, so the list must not
        // change once the timer has started.
        m_Timed.Start(g.vLines, iNowMs);
        return false;
    }
    std::string sFields;
    // A guild request whose body does not read whole also ends here: it is neither recorded nor
    // answered.
    if (!Describe(in, iID, sFields))
        return false;
    // Recorded before an answer is built, so the recv line stands ahead of its sent line.
    m_Record("region recv " + N(iID) + (sFields.empty() ? "" : " " + sFields));
    if (iID == TGdMsgAskGuildAllData::GetStaticTypeID() && g.bGuild)
    {
        TGdMsgGuildInfoData info;
        // The id comes from the session, not from the request's own field, and is cut to its low
        // 25 bits: 33554433 & 33554431 gives 1.
        info.m_iValue = m_Session() & kMaxOID;
        info.m_sGuildName = g.sName.c_str();
        info.m_sLeaderName = g.sLeader.c_str();
        // Each listed member counts as online, in step with the online mark of 1 that the member
        // pages give. The session's player is counted only if a guildmember line names it.
        info.m_iOnlineCount = (int)g.vMembers.size();
        info.m_iMemberCount = (int)g.vMembers.size();
        info.m_iLevel = g.iLevel;
        info.m_iExp = g.iExp;
        info.m_iPosition = g.iPosition;
        out.push_back(TsWriteMsg(info));
        // The guild's id appears in the record alone; no field of the reply is set from it.
        m_Record("region sent 12681 guild=" + N(g.iGuildID) + " members=" + N(info.m_iMemberCount));
    }
    else if (iID == TNGdMsgAskGuildAllData::GetStaticTypeID() && g.bNGuild)
    {
        TNGdMsgGuildInfoData info;
        info.m_iValue = m_Session() & kMaxOID;
        info.m_sInfoText0 = g.sNText0.c_str();
        info.m_sLeaderName = g.sNLeader.c_str();
        info.m_iMemberCount = (int)g.vNMembers.size();
        info.m_iPosition = g.iNPosition;
        out.push_back(TsWriteMsg(info));
        m_Record("region sent 13713 guild=" + N(g.iNGuildID) + " members=" + N(info.m_iMemberCount));
    }
    else if (iID == TNGdMsgAskMemberData::GetStaticTypeID())
    {
        TNGdMsgAskMemberData ask;
        // The result can be ignored, since Describe has already read this same payload whole as
        // this type.
        TsReadMsg(in, ask);
        TNGdMsgGuildMemberData page;
        page.m_iCount = 0;
        for (const TsGuildMember& m : g.vNMembers)
        {
            // Pages count from 1 and the division drops the remainder: with 8 slots to a page,
            // slot 9 gives 9 / 8 + 1 = 2. The count test keeps the writes below inside the page's
            // arrays.
            if (m.iSlot / NGD_GUILD_PAGE_MEMBERS + 1 != ask.m_iPage ||
                page.m_iCount >= NGD_GUILD_PAGE_MEMBERS)
                continue;
            // Rows are filled without gaps, so members in slots 0 and 5 become rows 0 and 1. A
            // page that matches no member is still sent, with count 0.
            const int i = page.m_iCount++;
            page.m_aiID[i] = m.iOID;
            page.m_asName[i] = m.sName.c_str();
            page.m_aiPosition[i] = m.iPosition;
            page.m_aiOnline[i] = 1;
        }
        out.push_back(TsWriteMsg(page));
        m_Record("region sent 13714 page=" + N(ask.m_iPage) + " count=" + N(page.m_iCount));
    }
    else if (iID == TGdMsgUpdateGuildIconRequest::GetStaticTypeID())
    {
        TGdMsgUpdateGuildIconRequest ask;
        TsReadMsg(in, ask);
        TGdMsgUpdateGuildIconRequestResult r;
        r.m_iOID = m_Session() & kMaxOID;
        r.m_iResult = g.iIconResult;
        // The flag and digest go back as the client sent them; the result code alone comes from
        // the scenario.
        r.m_iFlag = ask.m_iHasIcon;
        std::copy(ask.m_acDigest, ask.m_acDigest + GD_ICON_DIGEST_BYTES, r.m_acDigest);
        out.push_back(TsWriteMsg(r));
        m_Record("region sent 12713 result=" + N(r.m_iResult));
    }
    else if (iID == TGdMsgUpdateGuildIcon::GetStaticTypeID())
    {
        TGdMsgUpdateGuildIconResult r;
        r.m_iOID = m_Session() & kMaxOID;
        // An upload is always accepted, but its pixels are not kept: later downloads are still
        // served from the guildicon lines.
        r.m_iSuccess = 1;
        out.push_back(TsWriteMsg(r));
        m_Record("region sent 12715 success=1");
    }
    else if (iID == TGdMsgGetGuildIconData::GetStaticTypeID())
    {
        TGdMsgGetGuildIconData ask;
        TsReadMsg(in, ask);
        TGdMsgGuildIconData d;
        d.m_iValue = m_Session() & kMaxOID;
        d.m_iGuildID = ask.m_iGuildID;
        // A guild the scenario does not name is answered with the error flag.
        d.m_iError = 1;
        for (const TsGuildIcon& c : g.vIcons)
            if (c.iGuildID == ask.m_iGuildID)
            {
                d.m_iError = 0;
                // A named guild clears the error flag even when its entry says it has no icon, so
                // the client can tell that case from an unknown guild.
                d.m_iHasIcon = c.iHasIcon;
                std::fill(d.m_acPixels, d.m_acPixels + GD_ICON_PIXEL_BYTES, (char)c.iByte);
                break;
            }
        out.push_back(TsWriteMsg(d));
        m_Record("region sent 12717 guild=" + N(d.m_iGuildID) + " error=" + N(d.m_iError) +
                 " icon=" + N(d.m_iHasIcon));
    }
    else if (iID == TGdMsgEnthuListGetCR::GetStaticTypeID())
    {
        // Entries go out in the order of the scenario's mentor lines, and with no such lines the
        // reply is an empty list.
        TGdMsgEnthuListGetRC r;
        for (const TsMentorGuild& c : g.vMentors)
        {
            TGdEnthuGuildEntry e;
            e.m_iGuildID = c.iGuildID;
            e.m_iLeaderID = c.iLeader;
            for (int i = 0; i < 3; ++i)
                e.m_sText[i] = c.sText[i].c_str();
            r.m_Entries.push_back(e);
        }
        out.push_back(TsWriteMsg(r));
        m_Record("region sent 12720 count=" + N((int)r.m_Entries.size()));
    }
    else if (iID == TGdMsgAskMemberData::GetStaticTypeID())
    {
        TGdMsgAskMemberData ask;
        TsReadMsg(in, ask);
        TGdMsgGuildMemberData page;
        page.m_iCount = 0;
        for (const TsGuildMember& m : g.vMembers)
        {
            // Same page rule as for the second kind, but this message keeps one record per member
            // instead of parallel arrays.
            if (m.iSlot / GD_GUILD_PAGE_MEMBERS + 1 != ask.m_iPage || page.m_iCount >= GD_GUILD_PAGE_MEMBERS)
                continue;
            TGdGuildMemberData& d = page.m_Members[page.m_iCount++];
            d.m_iID = m.iOID;
            d.m_sName = m.sName.c_str();
            d.m_iPosition = m.iPosition;
            d.m_iOnline = 1;
        }
        out.push_back(TsWriteMsg(page));
        m_Record("region sent 12682 page=" + N(ask.m_iPage) + " count=" + N(page.m_iCount));
    }
    // Reached by each recorded request, answered or not; a kick or a leader change, for example,
    // is only recorded.
    return true;
}

void TsRegionGuild::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    const TsGuildScenario& g = m_Scenario.guild;
    size_t uLine = 0;
    // Loops until the timer has no more due lines, so several lines that share a time, or came due
    // since the last call, go out in one Tick.
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsGuildLine& c = g.vLines[uLine];
        if (c.iType == TsGuildLine::kInvite)
        {
            // An invitation reaches the client as the same message type the client uses to invite;
            // here the scenario's player is the inviter and the session's player the target.
            TGdMsgInviteJoin m;
            m.m_iInviterID = c.iInviter;
            m.m_iTargetID = m_Session() & kMaxOID;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 12683 inviter=" + N(c.iInviter));
        }
        else if (c.iType == TsGuildLine::kNInvite)
        {
            TNGdMsgInviteJoin m;
            m.m_iInviterID = c.iInviter;
            m.m_iTargetID = m_Session() & kMaxOID;
            out.push_back(TsWriteMsg(m));
            m_Record("region sent 13715 inviter=" + N(c.iInviter));
        }
        else
        {
            // The parser lets in only three line types, so what is left here is a result line
            // whose id and code it has already checked.
            out.push_back(ResultMsg(c.iMsgID, c.iCode));
            m_Record("region sent " + N(c.iMsgID) + " code=" + N(c.iCode));
        }
    }
}
