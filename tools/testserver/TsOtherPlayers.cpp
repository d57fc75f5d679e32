/*
 * Turns `otherplayer` and `otherchat` lines into appearance objects and timed chat messages. The
 * parser checks each line and fills the scenario, where vSpeaker runs parallel to vChat and gives
 * the index of the player who talks. The sources object builds one track per player from it, and
 * repeated calls of Run start a track's clock and send its lines as they fall due. The scenario is
 * held by reference and the tracks keep indices into it, so it must outlive the object and keep
 * its order.
 */
#include "TsOtherPlayers.h"
#include "TsParse.h"

#include "TsChat.h"

#include "Brookfen/Player/TPrAttrObj.h"
#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/Utility/GUtTimer.h"

#include <cstdlib>

namespace
{
// The whole word has to be a number: "12x" stops at the x and is refused. The range test is
// negated so that NaN, which fails both comparisons, is refused too. dOut is written only on
// success.
bool Number(const std::string& s, double dMin, double dMax, double& dOut)
{
    if (s.empty())
        return false;
    char* pEnd = nullptr;
    const double d = std::strtod(s.c_str(), &pEnd);
    if (*pEnd != '\0' || !(d >= dMin && d <= dMax))
        return false;
    dOut = d;
    return true;
}

// Goes through a double, so "5.0" and "1e3" count as whole numbers, while 2.5 differs from its
// truncated 2 and is refused. Number checks the range first, which keeps the cast to int within
// bounds.
bool Int(const std::string& s, int iMin, int iMax, int& iOut)
{
    double d = 0;
    if (!Number(s, iMin, iMax, d) || d != (double)(int)d)
        return false;
    iOut = (int)d;
    return true;
}

} // namespace

// True means only that the keyword belongs here. A refused line also returns true, with the reason
// in sWhy and nothing added to the scenario, so callers have to look at both.
bool TsParseOtherPlayerLine(const std::vector<std::string>& v, TsOtherPlayerScenario& out, std::string& sWhy)
{
    sWhy.clear();
    if (v.empty())
        return false;
    if (v[0] == "otherplayer")
    {
        TsOtherPlayer p;
        double d[3] = {};
        // The word count is tested first, because the later tests index up to v[5].
        if (v.size() != 6 || !Int(v[1], 1, 33554431, p.iOID) || v[2].empty() || v[2].size() > 16 ||
            !Number(v[3], -9000, 9000, d[0]) || !Number(v[4], -9000, 9000, d[1]) || !Number(v[5], -2500, 2500, d[2]))
        {
            sWhy = "otherplayer <id 1-33554431> <name, at most 16 bytes> <x> <y> <z>";
            return true;
        }
        for (const TsOtherPlayer& q : out.vPlayers)
            if (q.iOID == p.iOID)
            {
                sWhy = "otherplayer " + v[1] + " named twice";
                return true;
            }
        if (out.vPlayers.size() >= 16)
        {
            sWhy = "more than 16 otherplayer lines";
            return true;
        }
        p.sName = v[2];
        for (int i = 0; i < 3; ++i)
            p.afPos[i] = (float)d[i];
        out.vPlayers.push_back(p);
        return true;
    }
    if (v[0] == "otherchat")
    {
        TsOtherChat c;
        if (v.size() < 4 || !Int(v[1], 0, 10000, c.iAfterMs) || !Int(v[2], 0, 65535, c.iKind) ||
            TsRest(v, 3).size() > 1023)
        {
            sWhy = "otherchat <ms 0-10000> <kind 0-65535> <text>";
            return true;
        }
        if (out.vPlayers.empty())
        {
            sWhy = "otherchat before otherplayer";
            return true;
        }
        if (out.vChat.size() >= 64)
        {
            sWhy = "more than 64 otherchat lines";
            return true;
        }
        c.sText = TsRest(v, 3);
        out.vChat.push_back(c);
        // The speaker is the last player so far: after two otherplayer lines the index is 1. As an
        // id can't be named twice, a player's lines must all stand before the next otherplayer
        // line.
        out.vSpeaker.push_back(out.vPlayers.size() - 1);
        return true;
    }
    return false;
}

struct TsOtherPlayerSources::Track
{
    TPrAppearanceAttrObj appearance;
    bool bFirstSeen = false;
    GUtTimer clock;
    std::vector<size_t> vLines; // its lines, in scenario order
    size_t uNext = 0;
};

TsOtherPlayerSources::TsOtherPlayerSources(const TsOtherPlayerScenario& scenario, TsRecordFn record)
    : m_Scenario(scenario), m_Record(std::move(record))
{
    // Tracks are made in the order of vPlayers, and Run relies on that when it uses one index for
    // both.
    for (size_t i = 0; i < scenario.vPlayers.size(); ++i)
    {
        const TsOtherPlayer& p = scenario.vPlayers[i];
        auto t = std::make_unique<Track>();
        t->appearance.m_iPlayerOID = p.iOID;
        t->appearance.m_sCharName = GUtString(p.sName.c_str());
        t->appearance.m_iHPPercent = 31; // alive
        for (int k = 0; k < 3; ++k)
            t->appearance.m_fPos[k] = p.afPos[k];
        // The XOR flips a single bit, so different player ids give different object ids: 5 becomes
        // 16777221.
        t->appearance.SetID((unsigned int)p.iOID ^ 0x1000000u);
        t->appearance.SetSyncFlags(GSC_SYNC_SRC);
        for (size_t k = 0; k < scenario.vChat.size(); ++k)
            if (scenario.vSpeaker[k] == i)
                t->vLines.push_back(k);
        m_vTracks.push_back(std::move(t));
    }
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Track to delete
// it.
TsOtherPlayerSources::~TsOtherPlayerSources() = default;

void TsOtherPlayerSources::Leave()
{
    for (auto& t : m_vTracks)
        t->appearance.LeaveSync(FALSE, TRUE, FALSE);
}

void TsOtherPlayerSources::Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent,
                               const std::function<void(const TsPayload&)>& send)
{
    for (size_t i = 0; i < m_vTracks.size(); ++i)
    {
        Track& t = *m_vTracks[i];
        // firstUpdateSent is asked only until it first says yes. Until then the clock isn't
        // running and the player says nothing.
        if (!t.bFirstSeen && firstUpdateSent(t.appearance))
        {
            t.bFirstSeen = true;
            t.clock.Reset();
            m_Record("sync first " + std::to_string(t.appearance.GetID()));
        }
        while (t.bFirstSeen && t.uNext < t.vLines.size())
        {
            const TsOtherChat& c = m_Scenario.vChat[t.vLines[t.uNext]];
            // Times count from the first update, not from the line before, and a line that isn't
            // due holds back those after it. With 3000 and then 1000, both go out at 3000, in
            // scenario order.
            if (t.clock.GetElapsedTime() * 1000.0f < (float)c.iAfterMs)
                break;
            ++t.uNext;
            ChatMsg chat;
            chat.m_iKind = c.iKind;
            chat.m_iSender = m_Scenario.vPlayers[i].iOID;
            chat.m_sText = GUtString(c.sText.c_str());
            send(TsWriteMsg(chat));
            m_Record("region sent 556 kind=" + std::to_string(c.iKind) + " sender=" + std::to_string(chat.m_iSender) +
                     " text=" + TsHex(c.sText));
        }
    }
}
