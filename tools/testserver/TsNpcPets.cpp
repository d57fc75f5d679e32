/*
 * Reads the NPC and pet lines, builds the source-side creatures and plays their timed lines, and
 * also records the client's pet requests. A line's object id decides its path: a line with an id
 * goes to that creature's track and is timed from its first update, while one with id 0 is timed
 * from the first connection. OnConnected starts the connection clock, and repeated calls of Run do
 * what is due on both paths. Speed is changed in the synchronised object itself; the other timed
 * lines are sent as messages.
 */
#include "TsNpcPets.h"
#include "TsChat.h"
#include "TsParse.h"

#include "Brookfen/Creature/TMbNPC.h"
#include "Brookfen/Creature/TMbNPCSystem.h"
#include "Brookfen/Creature/TMbPet.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Creature/TPtPetMsg.h"
#include "KLib/Utility/GUtTimer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
// "-" for none, else up to iMax numbers joined by commas.
bool List(const std::string& s, size_t uMax, int iMaxValue, std::vector<int>& vOut)
{
    // Reads lists such as 1,2,3. With uMax 3 and iMaxValue 7 that one passes, while 1,2,3,4 has
    // too many entries and 1,9 a value too large. A lone dash is the way to write an empty list;
    // an empty string is refused.
    vOut.clear();
    if (s == "-")
        return true;
    std::stringstream ss(s);
    std::string sItem;
    while (std::getline(ss, sItem, ','))
    {
        int i = 0;
        if (!TsToInt(sItem, 0, iMaxValue, i) || vOut.size() >= uMax)
            return false;
        vOut.push_back(i);
    }
    // getline yields no last item after a closing comma, so 1,2, would look like 1,2 without the
    // second test. The first test also makes sure that s is not empty when back() is called.
    return !vOut.empty() && s.back() != ',';
}

std::string N(int i)
{
    return std::to_string(i);
}

// Six significant digits without trailing zeros, so 2.5 is recorded as 2.5. A float in this form
// takes far fewer than the 32 bytes.
std::string F(float f)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", static_cast<double>(f));
    return sz;
}

// Keeps NPC ids unique and makes sure that an NPC is named before the lines that refer to it.
bool KnownNpc(const TsNpcPetScenario& s, int iOID)
{
    return std::any_of(s.vNpcs.begin(), s.vNpcs.end(), [iOID](const TsNpc& n) { return n.iOID == iOID; });
}

bool KnownPet(const TsNpcPetScenario& s, int iOID)
{
    return std::any_of(s.vPets.begin(), s.vPets.end(), [iOID](const TsPet& p) { return p.iOID == iOID; });
}

// Returns true for bad lines too, because the result only says that the keyword was known. A
// failure shows in sWhy, and nothing is added then.
bool ParseNpc(const std::vector<std::string>& v, TsNpcPetScenario& out, std::string& sWhy)
{
    TsNpc n;
    // The position fills indexes 3 to 5, so the facing is at 6 and the speed at 7. The size is
    // tested first to keep these reads in range.
    if (v.size() != 8 || !TsToInt(v[1], TsNpcPetScenario::kFirstNpcOID, TsNpcPetScenario::kLastNpcOID, n.iOID) ||
        !TsToInt(v[2], 0, 0xFFFF, n.iGlobalID) || !TsToPosition(v, 3, n.afPos) || !TsToInt(v[6], 0, 15, n.iFacing) ||
        !TsToFloat(v[7], 0.0f, 10.0f, n.fSpeed))
        sWhy = "npc <id 0x1800000-0x19FFFFF> <global id 0-65535> <x> <y> <z> <facing 0-15> <speed 0-10>";
    else if (KnownNpc(out, n.iOID))
        sWhy = "npc named twice";
    else if (out.vNpcs.size() >= TsNpcPetScenario::kMaxNpcs)
        sWhy = "more than 64 NPCs";
    else
        out.vNpcs.push_back(n);
    return true;
}

// Like ParseNpc, returns true even for a bad line. The name is one optional word at index 7, which
// is why both seven and eight words are accepted; a pet without one keeps an empty name.
bool ParsePet(const std::vector<std::string>& v, TsNpcPetScenario& out, std::string& sWhy)
{
    TsPet p;
    if ((v.size() != 7 && v.size() != 8) ||
        !TsToInt(v[1], TsNpcPetScenario::kFirstPetOID, TsNpcPetScenario::kLastPetOID, p.iOID) ||
        !TsToInt(v[2], 1, 0xFFFFFF, p.iOwner) || !TsToInt(v[3], 0, 0xFFFF, p.iType) || !TsToPosition(v, 4, p.afPos) ||
        (v.size() == 8 && v[7].size() > 16))
    {
        sWhy = "pet <id 0x1A00000-0x1FFFFFF> <owner 1-16777215> <type 0-65535> <x> <y> <z> [<name, at most 16 "
               "bytes>]";
        return true;
    }
    if (v.size() == 8)
        p.sName = v[7];
    if (KnownPet(out, p.iOID))
        sWhy = "pet named twice";
    else if (out.vPets.size() >= TsNpcPetScenario::kMaxPets)
        sWhy = "more than 64 pets";
    else
        out.vPets.push_back(p);
    return true;
}

// Reads the words from index 2 on, as the caller has already taken the time at index 1. The record
// inside c may be half filled after a false; the caller then drops the whole line.
bool ParseInfo(const std::vector<std::string>& v, TsNpcPetLine& c)
{
    TsPetInfo& r = c.info;
    // Ten words are the minimum: keyword, time, six numbers and the two lists. A list without
    // entries has to be written as a dash so that the words after it keep their places.
    if (v.size() < 10 || !TsToInt(v[2], 0, 1023, r.iType) || !TsToInt(v[3], 0, INT_MAX, r.iDBID) ||
        !TsToInt(v[4], 0, 100, r.iHunger) || !TsToInt(v[5], 0, 0xFFFF, r.iFamiliarization) ||
        !TsToInt(v[6], 0, 100, r.iHappiness) || !TsToInt(v[7], 0, 100, r.iTP) || !List(v[8], 3, 7, r.vAbilities) ||
        !List(v[9], 5, 100, r.vExperiences))
        return false;
    // The name is whatever follows the lists, so it can have several words, and it can be left
    // out.
    r.sName = TsRest(v, 10);
    return r.sName.size() <= 32;
}
} // namespace

// Expects at least the keyword in v. False means only that the keyword is not of this block. A bad
// line gives true with a reason in sWhy, which is left untouched when the line is good.
bool TsParseNpcPetLine(const std::vector<std::string>& v, TsNpcPetScenario& out, std::string& sWhy)
{
    const std::string& k = v[0];
    if (k == "npc")
        return ParseNpc(v, out, sWhy);
    if (k == "pet")
        return ParsePet(v, out, sWhy);
    TsNpcPetLine c;
    // A bad time is only noted here, not reported at once, so that a keyword of another block
    // still gets false below instead of this block's usage text.
    bool bGood = v.size() >= 2 && TsToInt(v[1], 0, 10000, c.iAfterMs);
    // These say in which list the id must already be found. Both stay false for lines that are
    // timed from the connection and name no creature.
    bool bNpc = false, bPet = false;
    // The object id stays 0 for these lines and for petinfo. The constructor takes that 0 as the
    // mark of a connection-timed line; it cannot be a creature's id, since NPC ids start at
    // 0x1800000 and pet ids at 0x1A00000.
    if (k == "npcleave" || k == "petleave")
    {
        c.iKind = k == "npcleave" ? TsNpcPetLine::kNpcLeave : TsNpcPetLine::kPetLeave;
        bGood = bGood && v.size() == 2;
    }
    else if (k == "npcpose" || k == "npceffect" || k == "npcspeed")
    {
        bNpc = true;
        bGood = bGood && v.size() >= 4 && TsToInt(v[2], TsNpcPetScenario::kFirstNpcOID, TsNpcPetScenario::kLastNpcOID, c.iOID);
        if (k == "npcpose")
        {
            c.iKind = TsNpcPetLine::kNpcPose;
            bGood = bGood && v.size() == 4 && TsToInt(v[3], INT_MIN, INT_MAX, c.iValue);
        }
        else if (k == "npcspeed")
        {
            c.iKind = TsNpcPetLine::kNpcSpeed;
            bGood = bGood && v.size() == 4 && TsToFloat(v[3], 0.0f, 10.0f, c.fSpeed);
        }
        else
        {
            c.iKind = TsNpcPetLine::kNpcEffect;
            // The text is taken only when the checks so far have passed, which guarantees that
            // there is a word at index 3.
            c.sText = bGood ? TsRest(v, 3) : std::string();
            // The message holds 128 bytes: the id, the string's length and its bytes.
            bGood = bGood && c.sText.size() <= 100;
        }
    }
    else if (k == "petposface" || k == "petemotion" || k == "petlearn")
    {
        bPet = true;
        bGood = bGood && v.size() >= 3 && TsToInt(v[2], TsNpcPetScenario::kFirstPetOID, TsNpcPetScenario::kLastPetOID, c.iOID);
        if (k == "petposface")
        {
            c.iKind = TsNpcPetLine::kPetPosFace;
            bGood = bGood && v.size() == 8 && TsToInt(v[3], 0, 255, c.iSpace) && TsToPosition(v, 4, c.afPos) &&
                    TsToInt(v[7], 0, 15, c.iFace);
        }
        else if (k == "petemotion")
        {
            c.iKind = TsNpcPetLine::kPetEmotion;
            bGood = bGood && v.size() == 4 && TsToInt(v[3], 0, 255, c.iValue);
        }
        else
        {
            c.iKind = TsNpcPetLine::kPetLearn;
            bGood = bGood && v.size() == 3;
        }
    }
    else if (k == "petinfo")
    {
        c.iKind = TsNpcPetLine::kPetInfo;
        bGood = bGood && ParseInfo(v, c);
    }
    else
        return false;
    // One reason is given at most, the first that applies: wrong form, unknown creature, then too
    // many lines. The 129th good line is refused.
    if (!bGood)
        sWhy = "npcpose <ms> <npc> <state> | npcspeed <ms> <npc> <speed 0-10> | npceffect <ms> <npc> <name, at most 100 bytes> | npcleave <ms> | "
               "petposface <ms> <pet> <space 0-255> <x> <y> <z> <face 0-15> | petemotion <ms> <pet> <0-255> | "
               "petlearn <ms> <pet> | petleave <ms> | petinfo <ms> <type 0-1023> <dbid> <hunger 0-100> "
               "<familiarization 0-65535> <happiness 0-100> <tp 0-100> <abilities 0-7,..|-> <experiences "
               "0-100,..|-> [<name, at most 32 bytes>] (ms 0-10000)";
    else if (bNpc && !KnownNpc(out, c.iOID))
        sWhy = "NPC line before its npc line";
    else if (bPet && !KnownPet(out, c.iOID))
        sWhy = "pet line before its pet line";
    else if (out.vLines.size() >= TsNpcPetScenario::kMaxLines)
        sWhy = "more than 128 NPC and pet lines";
    else
        out.vLines.push_back(c);
    return true;
}

// ---------------------------------------------------------------------------------------------------------

struct TsNpcPetSources::Track
{
    // A track holds either an NPC or a pet, and the other pointer stays null. The two sync
    // pointers below point into that creature and do not own anything, so they are valid as long
    // as the track keeps it.
    std::unique_ptr<TMbNPC> pNpc;
    std::unique_ptr<TMbPet> pPet;
    GScSyncObj* pObj = nullptr;      // the appearance, whose first update starts the clock
    GScSyncObj* pPersonal = nullptr; // a pet's personal object
    // Only keeps the personal object's first update from being recorded twice; it has no influence
    // on the clock.
    bool bPersonalSeen = false;
    std::vector<TsNpcPetLine> vLines;
    size_t uNext = 0;
    bool bFirstSeen = false;
    GUtTimer clock;
};

// Copies the lines and ids out of the scenario and keeps no reference to it. The creatures have to
// be built first, because the lines are then handed out by looking through the finished tracks.
TsNpcPetSources::TsNpcPetSources(const TsNpcPetScenario& scenario, TsRecordFn record)
    : m_Record(std::move(record))
{
    for (const TsNpc& n : scenario.vNpcs)
    {
        auto t = std::make_unique<Track>();
        t->pNpc = std::make_unique<TMbNPC>(n.iOID, n.iGlobalID, FALSE);
        TMbNPCAppearanceAttrObj& obj = *t->pNpc->GetAppearanceAttrObj();
        for (int i = 0; i < 3; ++i)
            obj.m_fPos[i] = n.afPos[i];
        obj.m_iDirection = n.iFacing;
        obj.m_fMoveSpeed = n.fSpeed;
        // The sync id comes from the NPC's id by XOR with a fixed bit, so different NPCs get
        // different sync ids. The object is set up as a source, the side whose values are sent.
        obj.SetID((unsigned int)n.iOID ^ (unsigned int)MB_NPC_APPEARANCE_SYNC_BIT);
        obj.SetSyncFlags(GSC_SYNC_SRC);
        t->pObj = &obj;
        m_vNpcs.push_back(n.iOID);
        m_vTracks.push_back(std::move(t));
    }
    for (const TsPet& p : scenario.vPets)
    {
        auto t = std::make_unique<Track>();
        t->pPet = std::make_unique<TMbPet>(p.iOID);
        TMbPet& pet = *t->pPet;
        pet.MbID(p.iType);
        pet.SetMbOwner(p.iOwner);
        pet.SetName(p.sName.c_str());
        pet.SetMbPosition(p.afPos);
        pet.GetAppAttr()->SetID((unsigned int)p.iOID ^ (unsigned int)MB_PET_APPEARANCE_SYNC_BIT);
        pet.GetAppAttr()->SetSyncFlags(GSC_SYNC_SRC);
        // A pet has two sync objects made from one pet id. Each takes its own bit, which is what
        // keeps their sync ids apart.
        pet.GetPerAttr()->SetID((unsigned int)p.iOID ^ (unsigned int)MB_PET_PERSONAL_SYNC_BIT);
        pet.GetPerAttr()->SetSyncFlags(GSC_SYNC_SRC);
        t->pObj = pet.GetAppAttr();
        t->pPersonal = pet.GetPerAttr();
        // Maps each pet to its owner. The create message needs both, while a leave later uses only
        // the keys.
        m_mapPets[p.iOID] = p.iOwner;
        m_vTracks.push_back(std::move(t));
    }
    // Hands each line with an id to its creature. NPC and pet ids lie in separate ranges and are
    // unique, so one track at most matches. The lines stay in scenario order, and a line with an
    // earlier time waits for those standing before it.
    for (const TsNpcPetLine& c : scenario.vLines)
        for (auto& t : m_vTracks)
            if (c.iOID != 0 && ((t->pNpc && t->pNpc->GetOID() == c.iOID) || (t->pPet && t->pPet->MbOID() == c.iOID)))
                t->vLines.push_back(c);
    // The connection-timed lines by time, in scenario order; pet-info records of one time make one list.
    std::vector<TsNpcPetLine> vTimed;
    for (const TsNpcPetLine& c : scenario.vLines)
        if (c.iOID == 0)
            vTimed.push_back(c);
    // Sorting lets Run stop at the first group that is not due. It has to be a stable sort, so
    // that lines of the same time keep their scenario order and the grouping below sees the
    // neighbours as they were written.
    std::stable_sort(vTimed.begin(), vTimed.end(),
                     [](const TsNpcPetLine& a, const TsNpcPetLine& b) { return a.iAfterMs < b.iAfterMs; });
    // Joins neighbouring pet-info records of one time. Two petinfo lines, an npcleave and another
    // petinfo, all at 100 ms, make three groups: the first two records together, the leave, and
    // the last record alone.
    for (const TsNpcPetLine& c : vTimed)
    {
        // Fetched anew for each line, because adding a group can move the earlier ones and leave
        // an old pointer dangling.
        std::vector<TsNpcPetLine>* pLast = m_vTimed.empty() ? nullptr : &m_vTimed.back();
        if (c.iKind == TsNpcPetLine::kPetInfo && pLast && pLast->front().iKind == TsNpcPetLine::kPetInfo &&
            pLast->front().iAfterMs == c.iAfterMs)
            pLast->push_back(c);
        else
            m_vTimed.push_back({c});
    }
}

// Defined here, after Track, because destroying the tracks needs its full type.
TsNpcPetSources::~TsNpcPetSources() = default;

void TsNpcPetSources::Leave()
{
    for (auto& t : m_vTracks)
    {
        t->pObj->LeaveSync(FALSE, TRUE, FALSE);
        // NPC tracks have no personal object, so this pointer is null for them.
        if (t->pPersonal)
            t->pPersonal->LeaveSync(FALSE, TRUE, FALSE);
    }
}

// Each call sends the full list of NPCs and pets, but only the first starts the connection clock,
// so a later connection does not move the times of the leave and pet-info lines.
void TsNpcPetSources::OnConnected(const std::function<void(GUtMsg&)>& send)
{
    TPrMsgBatchCreateCreature batch;
    batch.m_setNPC.insert(m_vNpcs.begin(), m_vNpcs.end());
    batch.m_mapPet = m_mapPets;
    send(batch);
    m_Record("region sent 11390 npcs=" + N((int)batch.m_setNPC.size()) + " pets=" + N((int)batch.m_mapPet.size()));
    if (!m_pConnectedClock)
    {
        m_pConnectedClock = std::make_unique<GUtTimer>();
        m_pConnectedClock->Reset();
    }
}

void TsNpcPetSources::Run(const std::function<bool(GScSyncObj&)>& firstUpdateSent,
                          const std::function<void(GUtMsg&)>& send)
{
    // The clock does not exist before OnConnected, so it is tested first. The elapsed seconds are
    // turned into milliseconds, 0.1 into 100. The front line's time stands for the group, since
    // grouped lines share one time.
    while (m_pConnectedClock && m_uNextTimed < m_vTimed.size() &&
           m_pConnectedClock->GetElapsedTime() * 1000.0f >= (float)m_vTimed[m_uNextTimed].front().iAfterMs)
    {
        // The index moves on before the group is handled, so the continue in the pet-info branch
        // cannot make the same group run again.
        const std::vector<TsNpcPetLine>& group = m_vTimed[m_uNextTimed++];
        const int iKind = group.front().iKind;
        if (iKind == TsNpcPetLine::kPetInfo)
        {
            // The whole group goes out as one message with one record for each line, which is why
            // records of the same time were joined beforehand.
            TPtMsgUpdatePetInfoList msg;
            for (const TsNpcPetLine& c : group)
            {
                TMbPetInfo info;
                info.SetTypeID(c.info.iType);
                info.SetDBID(c.info.iDBID);
                info.SetName(c.info.sName.c_str());
                info.SetHungerLevel(c.info.iHunger);
                info.SetFamiliarization(c.info.iFamiliarization);
                info.SetHappiness(c.info.iHappiness);
                info.SetTP(c.info.iTP);
                // The place in the list is the slot number: the list 2,5 sets slot 0 to 2 and slot
                // 1 to 5. Slots beyond the list keep what the new record started with.
                for (size_t i = 0; i < c.info.vAbilities.size(); ++i)
                    info.SetExtraAbility((int)i, c.info.vAbilities[i]);
                for (size_t i = 0; i < c.info.vExperiences.size(); ++i)
                    info.SetLearnPoseExp((int)i, c.info.vExperiences[i]);
                msg.m_vList.push_back(info);
            }
            send(msg);
            m_Record("region sent 13976 records=" + N((int)msg.m_vList.size()));
            continue;
        }
        TPrMsgBatchDeleteCreature batch;
        // Pet-info groups have been dealt with above, so anything that is not an NPC leave is a
        // pet leave. Either one names all creatures of its sort, not a single one.
        if (iKind == TsNpcPetLine::kNpcLeave)
            batch.m_setNPC.insert(m_vNpcs.begin(), m_vNpcs.end());
        else
            for (const auto& pet : m_mapPets)
                batch.m_setPet.insert(pet.first);
        send(batch);
        m_Record(iKind == TsNpcPetLine::kNpcLeave ? "region sent 11391 npcs=" + N((int)batch.m_setNPC.size())
                                                  : "region sent 11391 pets=" + N((int)batch.m_setPet.size()));
    }
    for (auto& t : m_vTracks)
    {
        // The appearance object alone starts the creature's clock. A pet's lines can therefore run
        // before its personal object has had its first update.
        if (!t->bFirstSeen && firstUpdateSent(*t->pObj))
        {
            t->bFirstSeen = true;
            t->clock.Reset();
            m_Record("sync first " + std::to_string(t->pObj->GetID()));
        }
        if (t->pPersonal && !t->bPersonalSeen && firstUpdateSent(*t->pPersonal))
        {
            t->bPersonalSeen = true;
            m_Record("sync first " + std::to_string(t->pPersonal->GetID()));
        }
        // Several lines may be due in one call and are then handled in scenario order. Nothing
        // runs before the first update was seen, because the clock has not been reset until then.
        while (t->bFirstSeen && t->uNext < t->vLines.size() &&
               t->clock.GetElapsedTime() * 1000.0f >= (float)t->vLines[t->uNext].iAfterMs)
        {
            const TsNpcPetLine& c = t->vLines[t->uNext++];
            const std::string sOID = " oid=" + N(c.iOID);
            switch (c.iKind)
            {
            case TsNpcPetLine::kNpcPose:
            {
                TMbNPCPose msg;
                msg.m_iOID = c.iOID;
                msg.m_iPoseState = c.iValue;
                send(msg);
                m_Record("region sent 12038" + sOID + " state=" + N(c.iValue));
                break;
            }
            // The one case that sends no message: it changes the synchronised value directly. pNpc
            // is set here because the parser accepts npcspeed only with the id of a known NPC.
            case TsNpcPetLine::kNpcSpeed:
                t->pNpc->GetAppearanceAttrObj()->m_fMoveSpeed = c.fSpeed;
                m_Record("sync npc " + N(c.iOID) + " speed " + F(c.fSpeed));
                break;
            case TsNpcPetLine::kNpcEffect:
            {
                TMbMsgNPCEffect msg;
                msg.m_iOID = c.iOID;
                msg.m_sEffect = c.sText.c_str();
                send(msg);
                m_Record("region sent 12039" + sOID + " effect=" + TsHex(c.sText));
                break;
            }
            case TsNpcPetLine::kPetPosFace:
            {
                TPtMsgPetPosFace msg;
                msg.m_iOID = c.iOID;
                msg.m_iSpaceID = c.iSpace;
                for (int i = 0; i < 3; ++i)
                    msg.m_afPos[i] = c.afPos[i];
                msg.m_iFace = c.iFace;
                send(msg);
                m_Record("region sent 13970" + sOID + " space=" + N(c.iSpace) + " x=" + F(c.afPos[0]) +
                         " y=" + F(c.afPos[1]) + " z=" + F(c.afPos[2]) + " face=" + N(c.iFace));
                break;
            }
            case TsNpcPetLine::kPetEmotion:
            {
                TPtMsgPlayEmotion msg;
                msg.m_iOID = c.iOID;
                msg.m_iEmotion = c.iValue;
                send(msg);
                m_Record("region sent 13972" + sOID + " emotion=" + N(c.iValue));
                break;
            }
            // Only kPetLearn comes here. Leaves and pet-info records carry id 0 and are not in a
            // track, and the other kinds have cases above.
            default:
            {
                TPtMsgLearnPoseSucceed msg;
                msg.m_iOID = c.iOID;
                send(msg);
                m_Record("region sent 13974" + sOID);
                break;
            }
            }
        }
    }
}

// Only records pet requests and sends no answer. True means that a request was recorded; other
// payloads give false.
bool TsNpcPetOnPayload(const TsPayload& in, const TsRecordFn& record)
{
    const int iID = TsReadTypeID(in);
    const std::string sHead = "region recv " + N(iID);
    switch (iID)
    {
    // These requests are told apart by their type id alone, and their bodies are not read.
    case TPtMsgEnterIdle::GetStaticTypeID():
    case TPtMsgEnterFollow::GetStaticTypeID():
    case TPtMsgPetPraise::GetStaticTypeID():
    case TPtMsgAskPetInfoList::GetStaticTypeID():
    case TPtMsgAskPetGoHome::GetStaticTypeID():
        record(sHead);
        return true;
    case TPtMsgPetAskPlayPose::GetStaticTypeID():
    {
        TPtMsgPetAskPlayPose m;
        // A body that cannot be read leaves no record, and the payload is reported as not handled.
        if (!TsReadMsg(in, m))
            return false;
        record(sHead + " index=" + N(m.m_iLearnPoseIndex));
        return true;
    }
    case TPtMsgAskSummonPet::GetStaticTypeID():
    {
        TPtMsgAskSummonPet m;
        if (!TsReadMsg(in, m))
            return false;
        record(sHead + " pet=" + N(m.m_iDBID));
        return true;
    }
    default:
        return false;
    }
}
