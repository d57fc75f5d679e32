/*
 * Reads the scenario's fight lines and sends the results they describe. TsParseFightLine checks a
 * line against the keyword table and stores its numbers in vValues by position; Tick later takes
 * them by the same positions, so the table and Tick's cases have to change together. OnPayload
 * starts the timer at the client-ready notice and, once a fightrule is set, answers an attack with
 * begin, hit and end. Both append payloads to out and record what they send.
 */
#include "TsFightResults.h"
#include "TsParse.h"

#include "TsChat.h"
#include "TsFight.h"
#include "TsRawScenario.h"
#include "TsScenario.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Fight/TFsFightingMsg.h"

#include <climits>
#include <cstdlib>

namespace
{
std::string N(int i)
{
    return std::to_string(i);
}

// The largest value of 25 bits, 33554431.
const long kMaxOID = (1 << 25) - 1;
const long kMaxMs = 10000;
const size_t kMaxRawBytes = 1024;

// One row describes a whole line: the keyword at 0, the time at 1, one number per range, then
// whatever iRest allows.
struct Keyword
{
    const char* pName;
    int iType;
    std::vector<std::pair<long, long>> ranges; // the numbers after the time
    int iRest;                                 // 0 none, 1 a list of ids, 2 a file name, 3 hex bytes
    const char* pUsage;
};

// The ranges are in the order of the words on the line, and ParseLine keeps that order in vValues.
// A new row needs a matching case in Tick, whose default branch treats a line as raw bytes.
const std::vector<Keyword>& Keywords()
{
    static const std::vector<Keyword> k = {
        {"fightbegin",
         TsFightLine::kBegin,
         {{0, kMaxOID}, {0, kMaxOID}, {0, 32767}, {0, 16383}},
         0,
         "fightbegin <ms> <attacker> <target> <skill> <cast steps>"},
        {"fightend",
         TsFightLine::kEnd,
         {{0, kMaxOID}, {0, 255}},
         0,
         "fightend <ms> <attacker> <reason 0-255>"},
        {"fightcombo", TsFightLine::kComboInfo, {{INT_MIN, INT_MAX}}, 0, "fightcombo <ms> <value>"},
        {"fighttrigger",
         TsFightLine::kTrigger,
         {{0, (1 << 20) - 1}, {0, 32767}, {-9000, 9000}, {-9000, 9000}},
         0,
         "fighttrigger <ms> <trigger id> <skill> <x> <y>"},
        {"fightdeltrigger", TsFightLine::kDelTrigger, {}, 1, "fightdeltrigger <ms> <trigger id> ..."},
        {"fightstate",
         TsFightLine::kState,
         {{0, kMaxOID}, {0, 255}, {0, 1}},
         0,
         "fightstate <ms> <player> <kind> <value 0|1>"},
        {"fightbean", TsFightLine::kBean, {{0, kMaxOID}, {0, 3}}, 0, "fightbean <ms> <unit> <bean 0-3>"},
        {"fightgmload", TsFightLine::kGMLoad, {{0, 1}}, 2, "fightgmload <ms> <full path 0|1> <file name>"},
        {"fightraw", TsFightLine::kRaw, {}, 3, "fightraw <ms> <hex payload of a type id 11258-11386>"},
    };
    return k;
}

// c may be partly filled when this returns false; the caller then drops it.
bool ParseLine(const std::vector<std::string>& v, const Keyword& k, TsFightLine& c)
{
    c.iType = k.iType;
    const size_t uNumbers = k.ranges.size();
    // The word count is tested before any number is read: fightend has 2 ranges, so it needs at
    // least 4 words.
    if (v.size() < 2 + uNumbers || !TsToInt(v[1], 0, kMaxMs, c.iAfterMs))
        return false;
    for (size_t i = 0; i < uNumbers; ++i)
    {
        int iValue = 0;
        if (!TsToInt(v[2 + i], k.ranges[i].first, k.ranges[i].second, iValue))
            return false;
        c.vValues.push_back(iValue);
    }
    const size_t uNext = 2 + uNumbers;
    switch (k.iRest)
    {
    case 1:
        // The row with this list has no ranges, so vValues ends up holding just the trigger ids;
        // an empty list is refused.
        for (size_t i = uNext; i < v.size(); ++i)
        {
            int iID = 0;
            if (!TsToInt(v[i], 0, (1 << 20) - 1, iID))
                return false;
            c.vValues.push_back(iID);
        }
        return v.size() > uNext;
    case 2:
        if (v.size() != uNext + 1 || v[uNext].size() > 255)
            return false;
        c.sText = v[uNext];
        return true;
    case 3:
    {
        // The whole payload as written; it must read as one of the fighting ids.
        TsRawLine raw;
        bool bGood = false;
        // Tick has no message object to take the id from, so the id read from the payload is kept
        // as vValues[0] for the log line. A payload too short for an id gives -1, which the range
        // test below refuses.
        TsParseRawShape(v, k.pName, nullptr, raw, bGood);
        const int iID = TsReadTypeID(raw.payload);
        c.vBytes = raw.payload;
        c.vValues.push_back(iID);
        return bGood && raw.payload.size() <= kMaxRawBytes && iID >= 11258 && iID <= 11386;
    }
    default:
        return v.size() == uNext;
    }
}

} // namespace

bool TsParseFightLine(const std::vector<std::string>& v, TsFightScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty())
        return false;
    if (v[0] == "fightrule")
    {
        // The fifth word is optional: without it iReason stays 0. A later fightrule replaces an
        // earlier one.
        int iDelay = 0, iDamage = 0, iDead = 0, iReason = 0;
        if (v.size() < 4 || v.size() > 5 || !TsToInt(v[1], 0, (1 << 20) - 1, iDelay) ||
            !TsToInt(v[2], 0, (1 << 20) - 1, iDamage) || !TsToInt(v[3], 0, 1, iDead) ||
            (v.size() == 5 && !TsToInt(v[4], 0, 255, iReason)))
            sWhy = "fightrule <delay steps> <damage> <dead 0|1> [<end reason 0-255>]";
        else
        {
            out.bRule = true;
            out.iDelay = iDelay, out.iDamage = iDamage, out.bDead = iDead, out.iEndReason = iReason;
        }
        return true;
    }
    for (const Keyword& k : Keywords())
    {
        if (v[0] != k.pName)
            continue;
        // A fresh line per attempt: it reaches out.vLines after both tests have passed, so a bad
        // one leaves the scenario as it was. A bad line gives its usage text even when the list is
        // full.
        TsFightLine c;
        if (!ParseLine(v, k, c))
            sWhy = std::string(k.pUsage) + " (ms 0-10000 after ready)";
        else if (out.vLines.size() >= TsFightScenario::kMaxLines)
            sWhy = "more than 64 fight result lines";
        else
            out.vLines.push_back(c);
        return true;
    }
    return false;
}

TsRegionFight::TsRegionFight(const TsScenario& scenario, TsRecordFn record, std::function<int()> sessionOID)
    : m_Scenario(scenario), m_Record(std::move(record)), m_SessionOID(std::move(sessionOID))
{
}

bool TsRegionFight::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        m_Timed.Start(m_Scenario.fight.vLines, iNowMs);
        return false;
    }
    const TsFightScenario& f = m_Scenario.fight;
    TFsMsgAttack attack;
    // Without a fightrule an attack is neither answered nor recorded here.
    if (!f.bRule || iID != TFsMsgAttack::GetStaticTypeID() || !TsReadMsg(in, attack))
        return false;
    // Described from the bytes as they came, so this line shows the attacker id the request
    // carried.
    std::string sLine;
    if (TsFightDescribe(in, sLine))
        m_Record(sLine);
    // A session id other than 0 replaces the request's attacker: with 5 in the request and session
    // 9, the log shows attacker=5 received and attacker=9 sent. Without a callback, or with 0 from
    // it, the request's id stays.
    const int iSession = m_SessionOID ? m_SessionOID() : 0;
    attack.m_iAttackerOID = iSession ? iSession : attack.m_iAttackerOID;
    TFsMsgFightBegin begin;
    begin.m_iAttackerOID = attack.m_iAttackerOID;
    begin.m_iTargetOID = attack.m_iTargetOID;
    begin.m_iSkillID = attack.m_iSkillID;
    out.push_back(TsWriteMsg(begin));
    // The hit lies between begin and end in out, and carries the rule's numbers whatever skill was
    // used.
    TFsNormalHurtMsg hurt;
    hurt.m_iAttackerOID = attack.m_iAttackerOID;
    hurt.m_iTargetOID = attack.m_iTargetOID;
    TFsNormalHitRecord hit;
    hit.iDelay = f.iDelay, hit.iDamage = f.iDamage, hit.bMiss = FALSE, hit.bTargetDead = f.bDead;
    hurt.m_vHits.push_back(hit);
    out.push_back(TsWriteMsg(hurt));
    TFsMsgFightEnd end;
    end.m_iAttackerOID = attack.m_iAttackerOID;
    end.m_iEndReason = f.iEndReason;
    out.push_back(TsWriteMsg(end));
    m_Record("region sent 11262 attacker=" + N(begin.m_iAttackerOID) + " target=" + N(begin.m_iTargetOID) +
             " skill=" + N(begin.m_iSkillID));
    m_Record("region sent 11272 attacker=" + N(hurt.m_iAttackerOID) + " target=" + N(hurt.m_iTargetOID) +
             " delay=" + N(hit.iDelay) + " damage=" + N(hit.iDamage) + " dead=" + N(hit.bTargetDead));
    m_Record("region sent 11263 attacker=" + N(end.m_iAttackerOID) + " reason=" + N(end.m_iEndReason));
    return true;
}

void TsRegionFight::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsFightLine& c = m_Scenario.fight.vLines[uLine];
        // The indexes below rely on ParseLine, which stored one value per range: n[3] exists for
        // kBegin since its row has four ranges.
        const std::vector<int>& n = c.vValues;
        std::string sLine;
        switch (c.iType)
        {
        case TsFightLine::kBegin:
        {
            TFsMsgFightBegin m;
            m.m_iAttackerOID = n[0], m.m_iTargetOID = n[1], m.m_iSkillID = n[2], m.m_iCastTime = n[3];
            out.push_back(TsWriteMsg(m));
            sLine =
                "11262 attacker=" + N(n[0]) + " target=" + N(n[1]) + " skill=" + N(n[2]) + " cast=" + N(n[3]);
            break;
        }
        case TsFightLine::kEnd:
        {
            TFsMsgFightEnd m;
            m.m_iAttackerOID = n[0], m.m_iEndReason = n[1];
            out.push_back(TsWriteMsg(m));
            sLine = "11263 attacker=" + N(n[0]) + " reason=" + N(n[1]);
            break;
        }
        case TsFightLine::kComboInfo:
        {
            TFsMsgComboInfo m;
            m.m_iComboValue = n[0];
            out.push_back(TsWriteMsg(m));
            sLine = "11271 value=" + N(n[0]);
            break;
        }
        case TsFightLine::kTrigger:
        {
            TFsMsgCreateTrigger m;
            // The parser keeps x and y within 9000 either way, so the cast to float is exact.
            m.m_iTriggerID = n[0], m.m_iSkillID = n[1], m.m_fX = (float)n[2], m.m_fY = (float)n[3];
            out.push_back(TsWriteMsg(m));
            sLine = "11276 trigger=" + N(n[0]) + " skill=" + N(n[1]) + " x=" + N(n[2]) + " y=" + N(n[3]);
            break;
        }
        case TsFightLine::kDelTrigger:
        {
            TFsMsgDelTrigger m;
            // The set merges repeated ids, so the logged count can be lower than the number of ids
            // on the line: 4 4 9 gives 2.
            m.m_setTriggerIDs.insert(n.begin(), n.end());
            out.push_back(TsWriteMsg(m));
            sLine = "11275 triggers=" + N((int)m.m_setTriggerIDs.size());
            break;
        }
        case TsFightLine::kState:
        {
            TFsMsgSetFightingState m;
            m.m_iPlayerOID = n[0], m.m_iStateKind = n[1], m.m_bValue = n[2];
            out.push_back(TsWriteMsg(m));
            sLine = "11277 player=" + N(n[0]) + " kind=" + N(n[1]) + " value=" + N(n[2]);
            break;
        }
        case TsFightLine::kBean:
        {
            TFsMsgChangeBean m;
            m.m_iOID = n[0], m.m_iBean = n[1];
            out.push_back(TsWriteMsg(m));
            sLine = "11278 unit=" + N(n[0]) + " bean=" + N(n[1]);
            break;
        }
        case TsFightLine::kGMLoad:
        {
            TFsMsgGMLoadTable m;
            m.m_bFullPath = n[0];
            m.m_sFileName = c.sText.c_str();
            out.push_back(TsWriteMsg(m));
            sLine = "11279 full=" + N(n[0]) + " name=" + TsHex(c.sText);
            break;
        }
        // Raw bytes go out unchanged, without TsWriteMsg; n[0] is the type id found when the line
        // was read.
        default:
            out.push_back(TsPayload(c.vBytes.begin(), c.vBytes.end()));
            sLine = N(n[0]) + " raw bytes=" + N((int)c.vBytes.size());
            break;
        }
        m_Record("region sent " + sLine);
    }
}
