/*
 * Keeps each guild's member figures, applies the rules for changing a position, and registers
 * guilds and unions by id. Stances toward factions live in the faction system's tables: the
 * relation getters ask it directly, while the Gather methods copy a table into the guild or union
 * object, which then holds a snapshot until the next gather. All of them reach it through the
 * virtual GetFactionSystem, which is null in this class, so they return 0 unless a subclass
 * overrides it. A walk over a map is begun, stepped and ended with one cursor.
 */
#include "Brookfen/Social/TNGdGuildSystem.h"

#include "Brookfen/Social/TCtFactionSystem.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
const char kNoFactionSystem[] = "Cant get faction system!";
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Guilds.

void TNGdGuild::SetMemberOnline(unsigned int uID)
{
    if (TNGdGuildMemberData* p = FindMember(uID))
    {
        p->m_iOnline = 1;
        ++m_iOnlineCount;
        m_iChanged = 1;
    }
}

void TNGdGuild::SetMemberOffline(unsigned int uID)
{
    if (TNGdGuildMemberData* p = FindMember(uID))
    {
        p->m_iOnline = 0;
        // The floor at zero keeps the count from going negative for a member who was never counted
        // as online, such as a record inserted through GetMembers with no recount since.
        if (m_iOnlineCount > 0)
            --m_iOnlineCount;
        m_iChanged = 1;
    }
}

// Recounts from the records themselves, so it also picks up changes made directly through
// GetMembers or FindMember.
void TNGdGuild::UpdateMemberStatistics()
{
    m_iOnlineCount = 0;
    unsigned int uSum = 0;
    unsigned int uCount = 0;
    int iCursor = -1;
    for (TNGdGuildMemberData* p = m_Members.BeginIterate(iCursor); p; p = m_Members.IterateNext(iCursor))
    {
        uSum += (unsigned int)p->m_iLevel;
        ++uCount;
        if (p->m_iOnline)
            ++m_iOnlineCount;
    }
    m_Members.EndIterate(iCursor);
    // The average is truncated: levels 10, 20 and 25 sum to 55 and give 18. An empty guild skips
    // the division by zero and keeps its previous average.
    if (uCount > 0)
        m_iAverageLevel = (int)(uSum / uCount);
    m_iChanged = 1;
}

// The result is TRUE whether or not uID was in the guild, so it says nothing about membership.
BOOL TNGdGuild::_RemoveMember(unsigned int uID)
{
    m_iChanged = 1;
    m_Members.Erase(uID);
    return TRUE;
}

void TNGdGuild::DeleteMember(unsigned int uID)
{
    // The erase has to come first, or the recount would still include the departing member.
    _RemoveMember(uID);
    UpdateMemberStatistics();
}

int TNGdGuild::GetMemberPosition(unsigned int uID) const
{
    const TNGdGuildMemberData* p = FindMember(uID);
    return p ? p->m_iPosition : -1;
}

// Each refusal returns before anything is written, so a failed call leaves both the position and
// the change flag as they were. iPosition itself is not range-checked, and m_iLeaderID is not
// touched here.
BOOL TNGdGuild::ChangeMemberPosition(unsigned int uID, int iPosition, int& iResult)
{
    TNGdGuildMemberData* pMember = FindMember(uID);
    if (!pMember)
    {
        iResult = 0;
        return FALSE;
    }
    if ((int)uID == m_iLeaderID)
    {
        iResult = 1;
        return FALSE;
    }
    // Only a move to cadre has a limit, so other positions skip the count. With nine cadres the
    // change goes through; with ten it is refused.
    if (iPosition == NGD_GUILD_CADRE)
    {
        int iCadres = 0;
        int iCursor = -1;
        for (TNGdGuildMemberData* p = m_Members.BeginIterate(iCursor); p; p = m_Members.IterateNext(iCursor))
            if (p->m_iPosition == NGD_GUILD_CADRE)
                ++iCadres;
        // The walk is ended before the limit is tested, so the early return below cannot leave it
        // open.
        m_Members.EndIterate(iCursor);
        if (iCadres >= NGD_GUILD_MAX_CADRES)
        {
            iResult = 2;
            return FALSE;
        }
    }
    pMember->m_iPosition = iPosition;
    m_iChanged = 1;
    return TRUE;
}

// One pass both updates and inserts, because faction id 0 marks a free pair. With ids 3, 7, 0, 0,
// 0, a call for 7 rewrites index 1 and a call for 9 takes index 2. This relies on the pairs being
// filled from the front, since a free pair ahead of the faction's own would be taken first.
int TNGdGuild::SetRelation(int iFactionID, int iCode)
{
    for (int i = 0; i < kRelationPairs; ++i)
    {
        RelationPair& r = m_aPairs[i];
        if (r.iFactionID == iFactionID || r.iFactionID == 0)
        {
            r.iFactionID = iFactionID;
            r.iCode = iCode;
            return i;
        }
    }
    return -1;
}

// Does not look for the faction in the other pairs; if it sits in two, GetRelation answers from
// the lower index.
int TNGdGuild::SetRelationAt(int iIndex, int iFactionID, int iCode)
{
    if (iIndex < 0 || iIndex >= kRelationPairs)
    {
        debug_out.DisplayMsg(0, "TNGdGuild::SetRelationAt", "pair %d outside 0-4, nothing written", iIndex);
        return -1;
    }
    m_aPairs[iIndex].iFactionID = iFactionID;
    m_aPairs[iIndex].iCode = iCode;
    return iIndex;
}

int TNGdGuild::GetRelation(int iFactionID) const
{
    for (const RelationPair& r : m_aPairs)
        if (r.iFactionID == iFactionID)
            return r.iCode;
    // An unlisted faction gives the same 0 as a pair whose stored code is 0.
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// The system.

TNGdGuildSystem::TNGdGuildSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TNGdGuildSystem::~TNGdGuildSystem() = default;

TFactionSystem* TNGdGuildSystem::GetFactionSystem()
{
    return nullptr;
}

int TNGdGuildSystem::GetGuildRelation(int iGuildID, int iFactionID)
{
    TFactionSystem* pFaction = GetFactionSystem();
    if (!pFaction)
    {
        debug_out.DisplayMsg(0, "TNGdGuildSystem::GetGuildRelation", "%s", kNoFactionSystem);
        return 0;
    }
    return pFaction->GetGuildFactionRelation(-1, iGuildID, iFactionID);
}

int TNGdGuildSystem::GetUnionRelation(int iUnionID, int iFactionID)
{
    TFactionSystem* pFaction = GetFactionSystem();
    if (!pFaction)
    {
        debug_out.DisplayMsg(0, "TNGdGuildSystem::GetUnionRelation", "%s", kNoFactionSystem);
        return 0;
    }
    return pFaction->GetUnionFactionRelation(-1, iUnionID, iFactionID);
}

int TNGdGuildSystem::GatherGuildRelation(int iGuildID)
{
    TNGdGuild* pGuild = FindGuild(iGuildID);
    if (!pGuild)
        return 0;
    TFactionSystem* pFaction = GetFactionSystem();
    if (!pFaction)
    {
        debug_out.DisplayMsg(0, "TNGdGuildSystem::GatherGuildRelation", "%s", kNoFactionSystem);
        return 0;
    }
    TNGGuildRelationTableUnit* pTable = pFaction->FindGuildRelationTable(iGuildID);
    if (!pTable)
        return 0;
    // Ids and codes alternate in this buffer, so pair 3 is read from elements 6 and 7. It starts
    // uninitialised, and all ten values are copied on, so CopyPairs has to fill every one.
    int aiPairs[2 * TNGdGuild::kRelationPairs];
    pTable->CopyPairs(aiPairs, FALSE);
    for (int i = 0; i < TNGdGuild::kRelationPairs; ++i)
    {
        pGuild->m_aPairs[i].iFactionID = aiPairs[2 * i];
        pGuild->m_aPairs[i].iCode = aiPairs[2 * i + 1];
    }
    return 1;
}

int TNGdGuildSystem::GatherUnionRelation(int iUnionID)
{
    TNGdGuildUnion* pUnion = FindUnion(iUnionID);
    if (!pUnion)
        return 0;
    TFactionSystem* pFaction = GetFactionSystem();
    if (!pFaction)
    {
        debug_out.DisplayMsg(0, "TNGdGuildSystem::GatherUnionRelation", "%s", kNoFactionSystem);
        return 0;
    }
    TNGUnionRelationTableUnit* pTable = pFaction->FindUnionRelationTable(iUnionID);
    if (!pTable)
        return 0;
    // Unlike a guild's pairs, a union holds bare codes without faction ids, so the table writes
    // straight into its array of kFactions entries.
    pTable->CopyRelations(pUnion->m_aiCodes, FALSE);
    return 1;
}

TNGdGuild* TNGdGuildSystem::GetFirstGuild(int& riCursor)
{
    return m_Guilds.BeginIterate(riCursor);
}

// The cursor comes by value, so the caller passes the one set by GetFirstGuild unchanged on every
// step and finally to EndGuildIteration.
TNGdGuild* TNGdGuildSystem::GetNextGuild(int iCursor)
{
    return m_Guilds.IterateNext(iCursor);
}

int TNGdGuildSystem::EndGuildIteration(int iCursor)
{
    return m_Guilds.EndIterate(iCursor) ? 1 : 0;
}

TNGdGuildUnion* TNGdGuildSystem::GetFirstUnion(int& riCursor)
{
    return m_Unions.BeginIterate(riCursor);
}

TNGdGuildUnion* TNGdGuildSystem::GetNextUnion(int iCursor)
{
    return m_Unions.IterateNext(iCursor);
}

int TNGdGuildSystem::EndUnionIteration(int iCursor)
{
    return m_Unions.EndIterate(iCursor) ? 1 : 0;
}

int TNGdGuildSystem::AddGuild(int iGuildID, TNGdGuild* pGuild)
{
    if (FindGuild(iGuildID))
        return 0;
    // From here the registry's map owns the guild, so the caller must not delete it after a result
    // of 1.
    m_Guilds.Insert(iGuildID, pGuild);
    return 1;
}

int TNGdGuildSystem::AddUnion(int iUnionID, TNGdGuildUnion* pUnion)
{
    if (FindUnion(iUnionID))
        return 0;
    m_Unions.Insert(iUnionID, pUnion);
    return 1;
}

int TNGdGuildSystem::RemoveGuild(int iGuildID)
{
    return m_Guilds.Erase(iGuildID) ? 1 : 0;
}

int TNGdGuildSystem::RemoveUnion(int iUnionID)
{
    return m_Unions.Erase(iUnionID) ? 1 : 0;
}
