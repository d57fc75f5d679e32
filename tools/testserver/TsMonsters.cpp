/*
 * Reads the monster lines into the scenario, builds one source-side monster for each and plays its
 * timed changes. Two kinds of clock are in use: the first ready notice starts the one for the
 * leave lines, and each monster has its own, started once its first update is reported as sent.
 * Run is meant to be called again and again and does whatever has come due. Moves and HP are
 * written into the synchronised object, while poses, effects and leaves go out as messages.
 */
#include "TsMonsters.h"
#include "TsChat.h"
#include "TsParse.h"

#include "TsScenario.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TMbMonsterSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtTimer.h"

#include <climits>
#include <cstdlib>
#include <sstream>

namespace
{
// The parser uses this both to refuse a second monster of the same id and to demand that a monster
// is named before its changes.
bool Known(const TsScenario& s, int iOID)
{
    for (const TsMonster& m : s.vMonsters)
        if (m.iOID == iOID)
            return true;
    return false;
}

// Stream formatting keeps six significant digits and drops trailing zeros, so 12.5 is recorded as
// 12.5, where std::to_string would give 12.500000.
std::string Number(float f)
{
    std::ostringstream ss;
    ss << f;
    return ss.str();
}
} // namespace

// Has to list exactly the keywords TsParseMonsterLine handles. That function takes any word it
// does not compare for as monstereffect, so a caller asks here first.
bool TsIsMonsterKeyword(const std::string& k)
{
    return k == "monster" || k == "monstermove" || k == "monsterhp" || k == "monsterpose" ||
           k == "monstereffect" || k == "monsterleave";
}

// Expects at least the keyword in v. True means the line was added; on false out is unchanged and
// sWhy holds the reason.
bool TsParseMonsterLine(const std::vector<std::string>& v, TsScenario& out, std::string& sWhy)
{
    const std::string& k = v[0];
    if (k == "monster")
    {
        TsMonster m;
        // Eight words: the position fills indexes 3 to 5, so the facing is at 6 and the HP at 7.
        // The size test comes first and keeps the indexing in range.
        if (v.size() != 8 || !TsToInt(v[1], 0x1000000, 0x17FFFFF, m.iOID) || !TsToInt(v[2], 0, 0xFFFF, m.iType) ||
            !TsToPosition(v, 3, m.afPos) || !TsToInt(v[6], 0, 15, m.iFacing) || !TsToInt(v[7], 0, 31, m.iHPPercent))
        {
            sWhy = "monster <id 0x1000000-0x17FFFFF> <type 0-65535> <x> <y> <z> <facing 0-15> <hp 0-31>";
            return false;
        }
        // Ids have to be unique because the constructor hands changes to monsters by id; with a
        // repeated id one change would go to two tracks.
        if (Known(out, m.iOID))
            sWhy = "monster named twice";
        else if (out.vMonsters.size() >= TsScenario::kMaxMonsters)
            sWhy = "more than 64 monsters";
        else
        {
            out.vMonsters.push_back(m);
            return true;
        }
        return false;
    }
    TsMonsterChange c;
    // A leave names no monster, so it is handled before the shared check below, which demands an
    // id as the third word.
    if (k == "monsterleave")
    {
        c.iKind = TsMonsterChange::kLeave;
        if (v.size() != 2 || !TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs))
            sWhy = "monsterleave <0-10000 ms after the region connection>";
        else if (out.vMonsterChanges.size() >= TsScenario::kMaxMonsterChanges)
            sWhy = "more than 64 monster changes";
        else
        {
            out.vMonsterChanges.push_back(c);
            return true;
        }
        return false;
    }
    // The time and id are common to the four remaining keywords. Each branch continues the chain
    // with &&, so v[3] is read only after the size has been checked.
    bool bGood = v.size() >= 3 && TsToInt(v[1], 0, TsScenario::kMaxSyncChangeMs, c.iAfterMs) &&
                 TsToInt(v[2], 0x1000000, 0x17FFFFF, c.iOID);
    if (k == "monstermove")
    {
        c.iKind = TsMonsterChange::kMove;
        bGood = bGood && v.size() == 6 && TsToPosition(v, 3, c.afPos);
    }
    else if (k == "monsterhp")
    {
        c.iKind = TsMonsterChange::kHP;
        bGood = bGood && v.size() == 4 && TsToInt(v[3], 0, 31, c.iHPPercent);
    }
    else if (k == "monsterpose")
    {
        c.iKind = TsMonsterChange::kPose;
        bGood = bGood && v.size() == 4 && TsToInt(v[3], INT_MIN, INT_MAX, c.iPoseState);
    }
    else
    {
        c.iKind = TsMonsterChange::kEffect;
        bGood = bGood && v.size() >= 4;
        // Joins the remaining words with single spaces, so a name may have several words; the
        // spaces count towards the limit of 100 bytes.
        for (size_t i = 3; bGood && i < v.size(); ++i)
            c.sEffect += (i > 3 ? " " : "") + v[i];
        // The message holds 128 bytes: the id, the string's length and its bytes.
        bGood = bGood && c.sEffect.size() <= 100;
    }
    if (!bGood)
    {
        sWhy = "monstermove <0-10000 ms after its first update> <id> <x> <y> <z> | monsterhp <ms> <id> <hp "
               "0-31> | "
               "monsterpose <ms> <id> <state> | monstereffect <ms> <id> <name, at most 100 bytes>";
        return false;
    }
    if (!Known(out, c.iOID))
        sWhy = "monster change before its monster line";
    else if (out.vMonsterChanges.size() >= TsScenario::kMaxMonsterChanges)
        sWhy = "more than 64 monster changes";
    else
    {
        out.vMonsterChanges.push_back(c);
        return true;
    }
    return false;
}

// The running state of one monster. The clock has no meaning until bFirstSeen is set, and uNext
// only moves forward, so each change is applied once.
struct TsMonsterSources::Track
{
    std::unique_ptr<TMbMonster> pMonster;
    std::vector<TsMonsterChange> vChanges;
    size_t uNext = 0;
    bool bFirstSeen = false;
    GUtTimer clock;
};

// Copies what it needs out of the scenario and keeps no reference to it.
TsMonsterSources::TsMonsterSources(const TsScenario& scenario, TsRecordFn record)
    : m_Record(std::move(record))
{
    for (const TsMonster& m : scenario.vMonsters)
    {
        auto t = std::make_unique<Track>();
        t->pMonster = std::make_unique<TMbMonster>(m.iOID);
        TMbMobAppearanceAttrObj& obj = *t->pMonster->GetAppearanceAttrObj();
        obj.m_iTypeID = m.iType;
        for (int i = 0; i < 3; ++i)
            obj.m_fPos[i] = m.afPos[i];
        obj.m_iDirection = m.iFacing;
        obj.m_iHPPercent = m.iHPPercent;
        // The sync id is derived from the monster's id by XOR. With the bit 0x4000000, which lies
        // above the allowed ids, 0x1000000 becomes 0x5000000, and two monsters cannot end up with
        // the same sync id.
        obj.SetID((unsigned int)m.iOID ^ (unsigned int)MB_MONSTER_APPEARANCE_SYNC_BIT);
        obj.SetSyncFlags(GSC_SYNC_SRC);
        // The changes keep their scenario order and are not sorted by time. One at 100 ms that
        // stands after one at 500 ms waits for it, and both are applied at 500.
        for (const TsMonsterChange& c : scenario.vMonsterChanges)
            if (c.iOID == m.iOID && c.iKind != TsMonsterChange::kLeave)
                t->vChanges.push_back(c);
        m_vTracks.push_back(std::move(t));
    }
    for (const TsMonsterChange& c : scenario.vMonsterChanges)
        if (c.iKind == TsMonsterChange::kLeave)
            m_vLeaveMs.push_back(c.iAfterMs);
}

bool TsIsReadyNotice(const TsPayload& payload)
{
    return TsReadTypeID(payload) == MsgClientReady::GetStaticTypeID();
}

// Answers the first ready notice of each connection and ignores repeats, as the set remembers the
// stubs already served. The batch goes out even when there are no monsters.
void TsMonsterSources::OnReady(int iStub, const std::function<void(GUtMsg&)>& send)
{
    if (!m_setReadyStubs.insert(iStub).second)
        return;
    TPrMsgBatchCreateCreature batch;
    for (auto& t : m_vTracks)
        batch.m_setMonster.insert(t->pMonster->GetOID());
    send(batch);
    m_Record("region sent 11390 monsters=" + std::to_string(batch.m_setMonster.size()));
    // Only the first connection starts this clock; later ones get their batch but do not shift the
    // leave times.
    if (!m_bConnected)
    {
        m_bConnected = true;
        m_pConnectedClock = std::make_unique<GUtTimer>();
        m_pConnectedClock->Reset();
    }
}

// Defined here because the unique_ptr members need the full types of Track and GUtTimer, which the
// header only declares.
TsMonsterSources::~TsMonsterSources() = default;

void TsMonsterSources::Leave()
{
    for (auto& t : m_vTracks)
        t->pMonster->GetAppearanceAttrObj()->LeaveSync(FALSE, TRUE, FALSE);
}

void TsMonsterSources::Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent,
                           const std::function<void(GUtMsg&)>& send)
{
    // The elapsed time is in seconds, so 0.25 is compared as 250 ms. m_bConnected is tested first
    // because the clock does not exist before OnReady. Each leave names all monsters again.
    while (m_bConnected && m_uNextLeave < m_vLeaveMs.size() &&
           m_pConnectedClock->GetElapsedTime() * 1000.0f >= (float)m_vLeaveMs[m_uNextLeave])
    {
        ++m_uNextLeave;
        TPrMsgBatchDeleteCreature batch;
        for (auto& t : m_vTracks)
            batch.m_setMonster.insert(t->pMonster->GetOID());
        send(batch);
        m_Record("region sent 11391 monsters=" + std::to_string(batch.m_setMonster.size()));
    }
    for (auto& t : m_vTracks)
    {
        TMbMobAppearanceAttrObj& obj = *t->pMonster->GetAppearanceAttrObj();
        // The callback is asked only until it first says yes. From then on the monster's times
        // count from this moment, not from the connection.
        if (!t->bFirstSeen && firstUpdateSent(obj))
        {
            t->bFirstSeen = true;
            t->clock.Reset();
            m_Record("sync first " + std::to_string(obj.GetID()));
        }
        // Several changes may be due in one call. If two moves are, the object is left at the
        // later one's position, though both are recorded.
        while (t->bFirstSeen && t->uNext < t->vChanges.size() &&
               t->clock.GetElapsedTime() * 1000.0f >= (float)t->vChanges[t->uNext].iAfterMs)
        {
            const TsMonsterChange& c = t->vChanges[t->uNext++];
            const std::string sHead = "sync monster " + std::to_string(c.iOID);
            if (c.iKind == TsMonsterChange::kMove)
            {
                for (int i = 0; i < 3; ++i)
                    obj.m_fPos[i] = c.afPos[i];
                m_Record(sHead + " move " + Number(c.afPos[0]) + " " + Number(c.afPos[1]) + " " +
                         Number(c.afPos[2]));
            }
            else if (c.iKind == TsMonsterChange::kHP)
            {
                obj.m_iHPPercent = c.iHPPercent;
                m_Record(sHead + " hp " + std::to_string(c.iHPPercent));
            }
            else if (c.iKind == TsMonsterChange::kPose)
            {
                TMbMsgMonsterPose msg;
                msg.m_iOID = c.iOID;
                msg.m_iPoseState = c.iPoseState;
                send(msg);
                m_Record("region sent 11909 oid=" + std::to_string(c.iOID) +
                         " state=" + std::to_string(c.iPoseState));
            }
            else
            {
                // Only effects are left at this point, because the constructor keeps leave lines
                // out of the tracks.
                TMbMsgMonsterEffect msg;
                msg.m_iOID = c.iOID;
                msg.m_sEffect = c.sEffect.c_str();
                send(msg);
                m_Record("region sent 11910 oid=" + std::to_string(c.iOID) + " effect=" + TsHex(c.sEffect));
            }
        }
    }
}
