/*
 * Turns the scenario's friends lines into data and plays them back to a connected client.
 * TsParseIMLine fills a TsIMScenario, and TsRegionIM works from a reference to it: OnPayload
 * records and sometimes answers incoming requests, while Tick sends the timed lines. The
 * client-ready payload must come first for the timed lines, as it gives m_Timed its starting time.
 * The two paths share m_Asked, where Tick notes the add-friend questions it sends and OnPayload
 * strikes them out when their answers arrive.
 */
#include "TsIM.h"
#include "TsParse.h"

#include "TsChat.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "KLib/GSY/GSyIMMsg.h"
#include "KLib/Utility/GUtStream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

namespace
{
// Counted in bytes of UTF-8, not in characters, since it is compared with std::string::size().
const size_t kMaxText = 1023;

// "-" stands for an empty name.
std::string Name(const std::string& s)
{
    // Only a lone dash is replaced; a name such as "-x" is kept whole. A line is handled as
    // separate words, so an empty name needs a visible word to hold its place.
    return s == "-" ? std::string() : s;
}

// Texts stay in their wire form (UTF-8) both ways.
std::string N(int i)
{
    return std::to_string(i);
}
} // namespace

// This list and the branches of TsParseIMLine must agree. A keyword added here without a branch
// there would, given a valid time, be stored as an online line without ids, because kOnline is the
// default type.
bool TsIsIMKeyword(const std::string& k)
{
    return k == "friend" || k == "online" || k == "im" || k == "gm" || k == "endpetition" || k == "system" ||
           k == "mail" || k == "askfriend" || k == "friendresult";
}

// The words must include at least the keyword, as v[0] is read at once. The "friend" and
// "friendresult" lines are settled in their own branches; the other keywords fill one TsIMLine and
// share the checks at the end. The line vectors grow only after a line has passed its checks, and
// sWhy is written only on failure.
bool TsParseIMLine(const std::vector<std::string>& v, TsIMScenario& out, std::string& sWhy)
{
    const std::string& k = v[0];
    if (k == "friend")
    {
        TsFriendLine f;
        // The size test stands first so that a short line is refused before v[1] to v[3] are read.
        // More than five words are fine, because the name takes everything from the fifth on.
        if (v.size() < 5 || !TsToInt(v[1], 0, 255, f.iGroupID) || !TsToInt(v[2], INT_MIN, INT_MAX, f.iID) ||
            !TsToInt(v[3], 0, 1, f.iOnline))
        {
            sWhy = "friend <group 0-255> <id> <online 0|1> <name>";
            return false;
        }
        f.sName = TsRest(v, 4);
        // The limit holds for each group id and not for the whole list, since OnPayload writes a
        // group's friend count in 8 bits. With 255 friends in group 3 the next one for group 3 is
        // refused, while one for group 4 is still taken.
        int iInGroup = 0;
        for (const TsFriendLine& o : out.vFriends)
            iInGroup += o.iGroupID == f.iGroupID;
        if (f.sName.size() > kMaxText || iInGroup >= TsIMScenario::kMaxFriends)
        {
            sWhy = "friend name longer than 1023 bytes or more than 255 friends in a group";
            return false;
        }
        out.vFriends.push_back(f);
        return true;
    }
    if (k == "friendresult")
    {
        if (v.size() != 5 || !TsToInt(v[1], INT_MIN, INT_MAX, out.iResultFriendID) ||
            !TsToInt(v[2], 0, 15, out.iResult) || !TsToInt(v[3], 0, 1, out.iResultOnline) ||
            !TsToInt(v[4], 0, 1, out.iResultAgreed))
        {
            sWhy = "friendresult <friend id> <result 0-15> <online 0|1> <agreed 0|1>";
            return false;
        }
        // The scenario has room for a single result, which serves every add-friend request, so a
        // second line is refused.
        if (out.bFriendResult)
        {
            sWhy = "friendresult named twice";
            return false;
        }
        // OnPayload looks at this flag alone to decide whether an add-friend request is answered;
        // the result fields mean nothing while it is false.
        out.bFriendResult = true;
        return true;
    }
    TsIMLine c;
    // The time is read here for all the timed keywords, so each branch checks only its own words
    // from v[2] on. A missing or bad time makes bGood false, and the && chains then stop before
    // touching those words.
    const bool bTime = v.size() >= 2 && TsToInt(v[1], 0, 10000, c.iAfterMs);
    bool bGood = bTime;
    const char* pUsage = "";
    if (k == "online")
    {
        c.iType = TsIMLine::kOnline;
        pUsage = "online <ms> [<id> ...] (at most 64 ids)";
        // The keyword and the time take two words, so 64 ids make 66 words at most. No ids at all
        // is valid and sends an empty online list.
        bGood = bGood && v.size() <= 2 + (size_t)TsIMScenario::kMaxOnlineIDs;
        for (size_t i = 2; bGood && i < v.size(); ++i)
        {
            int iID = 0;
            // The first bad id ends the loop through bGood. Its value is still pushed, which does
            // no harm because the whole of c is dropped below.
            bGood = TsToInt(v[i], INT_MIN, INT_MAX, iID);
            c.vIDs.push_back(iID);
        }
    }
    else if (k == "im")
    {
        c.iType = TsIMLine::kIM;
        pUsage = "im <ms> <sender> <name|-> [<text>]";
        // Four words are enough, as the text may be left out.
        bGood = bGood && v.size() >= 4 && TsToInt(v[2], INT_MIN, INT_MAX, c.iID);
        if (bGood)
        {
            c.sName = Name(v[3]);
            c.sText = TsRest(v, 4);
        }
    }
    else if (k == "gm")
    {
        c.iType = TsIMLine::kGM;
        pUsage = "gm <ms> <gm id> <petition value> <name> <text>";
        bGood = bGood && v.size() >= 6 && TsToInt(v[2], INT_MIN, INT_MAX, c.iID) &&
                TsToInt(v[3], INT_MIN, INT_MAX, c.iValue);
        if (bGood)
        {
            // Unlike in an "im" line, the name is taken as written, so "-" stays a dash here.
            c.sName = v[4];
            c.sText = TsRest(v, 5);
        }
    }
    else if (k == "endpetition")
    {
        c.iType = TsIMLine::kEndPetition;
        pUsage = "endpetition <ms>";
        // The count is exact: "endpetition 500" passes and "endpetition 500 x" is refused.
        bGood = bGood && v.size() == 2;
    }
    else if (k == "system")
    {
        c.iType = TsIMLine::kSystem;
        pUsage = "system <ms> <text>";
        bGood = bGood && v.size() >= 3;
        if (bGood)
            c.sText = TsRest(v, 2);
    }
    else if (k == "mail")
    {
        c.iType = TsIMLine::kMail;
        pUsage = "mail <ms> <sender id> <kind> <title> <sender name|-> <body>";
        // Kind, title and sender name are one word each; only the body, from the seventh word on,
        // can run over several.
        bGood = bGood && v.size() >= 7 && TsToInt(v[2], INT_MIN, INT_MAX, c.iID);
        if (bGood)
        {
            c.sKind = v[3];
            c.sTitle = v[4];
            c.sName = Name(v[5]);
            c.sText = TsRest(v, 6);
        }
    }
    else if (k == "askfriend")
    {
        c.iType = TsIMLine::kAskFriend;
        pUsage = "askfriend <ms> <value 1> <value 2> <value 3> <value 4> <flag 0|1> <name>";
        // These values, the flag and the name come back in the client's answer, where OnPayload
        // compares them with what was sent.
        bGood = bGood && v.size() >= 8 && TsToInt(v[2], INT_MIN, INT_MAX, c.aiValues[0]) &&
                TsToInt(v[3], INT_MIN, INT_MAX, c.aiValues[1]) &&
                TsToInt(v[4], INT_MIN, INT_MAX, c.aiValues[2]) &&
                TsToInt(v[5], INT_MIN, INT_MAX, c.aiValues[3]) && TsToInt(v[6], 0, 1, c.iFlag);
        if (bGood)
            c.sName = TsRest(v, 7);
    }
    // A wrong time and a wrong operand both end here and give the same reason: the keyword's usage
    // with the range of the time.
    if (!bGood)
    {
        sWhy = std::string(pUsage) + " (ms 0-10000 after ready)";
        return false;
    }
    if (c.sText.size() > kMaxText || c.sName.size() > kMaxText)
    {
        sWhy = "text longer than 1023 bytes";
        return false;
    }
    // All timed keywords count together: the 64th line is stored and the 65th refused. Friend and
    // friendresult lines have returned earlier and do not count.
    if (out.vLines.size() >= TsIMScenario::kMaxLines)
    {
        sWhy = "more than 64 friends lines";
        return false;
    }
    out.vLines.push_back(c);
    return true;
}

// The scenario is held by reference, so it must outlive this object. An empty session function is
// allowed and is taken as player id 0.
TsRegionIM::TsRegionIM(const TsIMScenario& scenario, TsRecordFn record, TsSessionFn session)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session))
{
}

// Each request branch matches the type id, reads the body and records its fields. A body that
// cannot be read gives false without a record, just like a payload of another type.
bool TsRegionIM::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // False is returned although the clock has started, since this notice is no friends
        // request and TsRegionItems reacts to it as well. With the notice at 2000, a line of 500
        // ms is due at 2500.
        m_Timed.Start(m_Scenario.vLines, iNowMs);
        return false;
    }
    TsRawRead r(in);
    if (iID == GetFriendListMsg::GetStaticTypeID())
    {
        GetFriendListMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 673 owner=" + N(msg.m_iOwnerID));
        // Groups in ascending id, friends in scenario order.
        std::map<int, std::vector<const TsFriendLine*>> groups;
        // The groups hold pointers into the scenario's vector, so that vector must stay unchanged
        // until the list is written.
        for (const TsFriendLine& f : m_Scenario.vFriends)
            groups[f.iGroupID].push_back(&f);
        SendFriendListMsg list;
        GUtMemoryStream* s = list.GetSendStream();
        // Set before any name is written: the scenario's names are already UTF-8 and are to go out
        // as they are.
        s->SetUTF8(FALSE);
        // Without a player handed over by the gateway the list is the asker's.
        const int iSession = m_Session ? m_Session() : 0;
        // With session id 7 the list is for 7 whatever the request says; with session id 0 and a
        // request from 42 it is for 42.
        const int iOwner = iSession != 0 ? iSession : msg.m_iOwnerID;
        // The body is written by hand, so the order and widths here are the format itself: owner
        // 32 bits and group count 8, then for each group its id and friend count in 8 bits each,
        // then for each friend the id in 32 bits, the name and one online bit.
        s->WriteInt(iOwner, 32);
        s->WriteInt((int)groups.size(), 8);
        for (const auto& g : groups)
        {
            s->WriteInt(g.first, 8);
            s->WriteInt((int)g.second.size(), 8);
            for (const TsFriendLine* f : g.second)
            {
                s->WriteInt(f->iID, 32);
                s->WriteString(f->sName.c_str());
                s->WriteInt(f->iOnline, 1);
            }
        }
        out.push_back(TsWriteRaw(list));
        m_Record("region sent 674 owner=" + N(iOwner) + " groups=" + N((int)groups.size()) +
                 " friends=" + N((int)m_Scenario.vFriends.size()));
        return true;
    }
    if (iID == AddFriendMsg::GetStaticTypeID())
    {
        AddFriendMsg msg;
        if (!r.Read(msg))
            return false;
        // Names are recorded in hexadecimal, so a space or line break in one cannot split the
        // record's name=value fields.
        m_Record("region recv 651 owner=" + N(msg.m_iOwnerID) + " group=" + N(msg.m_iGroupID) + " flag=" +
                 N(msg.m_iFlag) + " name=" + TsHexOf(msg.m_sFriendName) + " second=" + TsHexOf(msg.m_sSecondName));
        // Without a friendresult line the request still counts as handled, but the client gets no
        // answer.
        if (!m_Scenario.bFriendResult)
            return true;
        AddFriendResultMsg result;
        // Owner, group and name are echoed from the request; the friend id and the outcome come
        // from the scenario, so every add request gets the same id back.
        result.m_iOwnerID = msg.m_iOwnerID;
        result.m_iGroupID = msg.m_iGroupID;
        result.m_iFriendID = m_Scenario.iResultFriendID;
        result.m_iResult = m_Scenario.iResult;
        result.m_iOnline = m_Scenario.iResultOnline;
        result.m_iAgreed = m_Scenario.iResultAgreed;
        result.m_sFriendName = msg.m_sFriendName;
        out.push_back(TsWriteRaw(result));
        m_Record("region sent 659 friend=" + N(result.m_iFriendID) + " result=" + N(result.m_iResult));
        return true;
    }
    if (iID == RemoveFriendMsg::GetStaticTypeID())
    {
        RemoveFriendMsg msg;
        if (!r.Read(msg))
            return false;
        // The removal is only recorded. The scenario is const here, so a later list request still
        // names the removed friend.
        m_Record("region recv 657 owner=" + N(msg.m_iOwnerID) + " group=" + N(msg.m_iGroupID) +
                 " flag=" + N(msg.m_iFlag) + " name=" + TsHexOf(msg.m_sFriendName));
        return true;
    }
    if (iID == SendMessageMsg::GetStaticTypeID())
    {
        SendMessageMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 687 owner=" + N(msg.m_iOwnerID) + " value=" + N(msg.m_iValue) + " target=" +
                 N(msg.m_iTargetID) + " name=" + TsHexOf(msg.m_sSenderName) + " text=" + TsHexOf(msg.m_sText));
        return true;
    }
    if (iID == PlayerToGMMsg::GetStaticTypeID())
    {
        PlayerToGMMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 692 gm=" + N(msg.m_iGMID) + " owner=" + N(msg.m_iOwnerID) +
                 " petition=" + N(msg.m_iPetitionValue) + " text=" + TsHexOf(msg.m_sText));
        return true;
    }
    if (iID == ByNameMsg::GetStaticTypeID())
    {
        ByNameMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 693 owner=" + N(msg.m_iOwnerID) + " value=" + N(msg.m_iValue) +
                 " target=" + TsHexOf(msg.m_sTargetName) + " text=" + TsHexOf(msg.m_sText));
        return true;
    }
    if (iID == SendSMSMsg::GetStaticTypeID())
    {
        SendSMSMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 698 value1=" + N(msg.m_iValue1) + " value2=" + N(msg.m_iValue2) +
                 " recipient=" + TsHexOf(msg.m_sRecipient) + " text=" + TsHexOf(msg.m_sText));
        return true;
    }
    if (iID == AskAddFriendResultMsg::GetStaticTypeID())
    {
        AskAddFriendResultMsg msg;
        if (!r.Read(msg))
            return false;
        // Only an answer to a question this server asked is taken; anything else is a forged reply.
        auto it = std::find_if(m_Asked.begin(), m_Asked.end(),
                               [&](const Asked& a)
                               {
                                   // All six fields of the question must match. The answer value
                                   // is not compared, so a yes and a no both find their question.
                                   return a.aiValues[0] == msg.m_iValue1 && a.aiValues[1] == msg.m_iValue2 &&
                                          a.aiValues[2] == msg.m_iValue3 && a.aiValues[3] == msg.m_iValue4 &&
                                          a.iFlag == msg.m_iFlag && a.sName == TsBytes(msg.m_sAskerName);
                               });
        const bool bAsked = it != m_Asked.end();
        // Each sent question is good for one answer: repeating the answer makes it unexpected,
        // while two equal questions allow two answers.
        if (bAsked)
            m_Asked.erase(it);
        // An unexpected answer is recorded and handled like any other; only the extra word tells
        // them apart.
        m_Record(std::string("region recv 701 ") + (bAsked ? "" : "unexpected ") +
                 "values=" + N(msg.m_iValue1) + "," + N(msg.m_iValue2) + "," + N(msg.m_iValue3) + "," +
                 N(msg.m_iValue4) + " name=" + TsHexOf(msg.m_sAskerName) + " flag=" + N(msg.m_iFlag) +
                 " answer=" + N(msg.m_iAnswer));
        return true;
    }
    return false;
}

void TsRegionIM::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    // Next hands out one due line per call, so a late tick can send several lines in one go.
    while (m_Timed.Next(iNowMs, uLine))
    {
        // The index refers to the vector given to Start, so its lines must not be added, removed
        // or reordered afterwards.
        const TsIMLine& c = m_Scenario.vLines[uLine];
        switch (c.iType)
        {
        case TsIMLine::kOnline:
        {
            OnlineFriendListMsg msg;
            // No request is at hand to take an owner from, so without a session function the owner
            // is 0.
            msg.m_iOwnerID = m_Session ? m_Session() : 0;
            msg.m_FriendIDs.assign(c.vIDs.begin(), c.vIDs.end());
            out.push_back(TsWriteRaw(msg));
            m_Record("region sent 690 ids=" + N((int)c.vIDs.size()));
            break;
        }
        case TsIMLine::kIM:
        {
            GetMessageMsg msg;
            msg.m_iSenderID = c.iID;
            msg.m_sSenderName = c.sName.c_str();
            msg.m_sText = c.sText.c_str();
            out.push_back(TsWriteRaw(msg));
            m_Record("region sent 688 sender=" + N(c.iID) + " name=" + TsHex(c.sName) +
                     " text=" + TsHex(c.sText));
            break;
        }
        case TsIMLine::kGM:
        {
            GMToPlayerMsg msg;
            msg.m_iGMID = c.iID;
            msg.m_iPetitionValue = c.iValue;
            msg.m_sGMName = c.sName.c_str();
            msg.m_sText = c.sText.c_str();
            out.push_back(TsWriteRaw(msg));
            m_Record("region sent 691 gm=" + N(c.iID) + " petition=" + N(c.iValue) +
                     " name=" + TsHex(c.sName) + " text=" + TsHex(c.sText));
            break;
        }
        case TsIMLine::kEndPetition:
        {
            FinishPetitionMsg msg;
            out.push_back(TsWriteRaw(msg));
            m_Record("region sent 697");
            break;
        }
        case TsIMLine::kSystem:
        {
            SystemMsg msg;
            msg.m_sText = c.sText.c_str();
            out.push_back(TsWriteRaw(msg));
            m_Record("region sent 694 text=" + TsHex(c.sText));
            break;
        }
        case TsIMLine::kMail:
        {
            ReadMailResultMsg msg;
            msg.m_iSenderID = c.iID;
            msg.m_sTitle = c.sTitle.c_str();
            msg.m_sSenderName = c.sName.c_str();
            msg.m_sKind = c.sKind.c_str();
            msg.m_sBody = c.sText.c_str();
            out.push_back(TsWriteRaw(msg));
            // The sender's name goes into the message but not into the record, which shows the
            // sender by id.
            m_Record("region sent 668 sender=" + N(c.iID) + " kind=" + TsHex(c.sKind) +
                     " title=" + TsHex(c.sTitle) + " body=" + TsHex(c.sText));
            break;
        }
        case TsIMLine::kAskFriend:
        {
            AskAddFriendMsg msg;
            msg.m_iValue1 = c.aiValues[0];
            msg.m_iValue2 = c.aiValues[1];
            msg.m_iValue3 = c.aiValues[2];
            msg.m_iValue4 = c.aiValues[3];
            msg.m_iFlag = c.iFlag;
            msg.m_sAskerName = c.sName.c_str();
            out.push_back(TsWriteRaw(msg));
            // Remembers exactly what was sent, so that OnPayload can match the 701 answer. An
            // unanswered question stays in the list.
            m_Asked.push_back(
                Asked{{c.aiValues[0], c.aiValues[1], c.aiValues[2], c.aiValues[3]}, c.iFlag, c.sName});
            m_Record("region sent 700 name=" + TsHex(c.sName));
            break;
        }
        // A type without a case above would be used up silently, since Next has already handed the
        // line out.
        default:
            break;
        }
    }
}
