/*
 * Builds and removes monster avatars for ids announced from outside, and passes messages and
 * settings on to the monsters that exist. AddToCreateList and AddToDeleteList just edit two id
 * sets; Update later takes ids from them and changes m_Monsters. AddMonster and RemoveMonster
 * change the map at once, past both sets. The other methods walk the map or look up one monster,
 * and three counters feed the statistics line.
 */
#include "Brookfen/Creature/TCtMonsterSystem.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "engine/world/LFnGameWorld.h"

#include <cstdio>
#include <string>

GUT_BEGIN_MSG_MAP(TCtMonsterSystem)
GUT_MSG_MAP_ENTRY_ID(11909, &TCtMonsterSystem::OnMonsterPose)
GUT_MSG_MAP_ENTRY_ID(11910, &TCtMonsterSystem::OnMonsterEffect)
GUT_END_MSG_MAP()

TCtMonsterSystem::TCtMonsterSystem(GDsApp* pApp) : TMbMonsterSystem(pApp) {}

TCtMonsterSystem::~TCtMonsterSystem() = default;

void TCtMonsterSystem::OnInitialize()
{
    Enable();
}

// The range is inclusive at both ends: 0x17FFFFF is accepted, while 0x1800000, the first NPC id,
// is refused.
void TCtMonsterSystem::AddToCreateList(int iOID)
{
    if (!_IsMonsterOID(iOID))
    {
        debug_out.DisplayMsg(0, "Warning",
                             "TCtMonsterSystem::AddToCreateList(), %d is no monster id, refused\n", iOID);
        return;
    }
    // Coming back before its deletion was served: the monster stays as it is.
    if (m_DeleteList.erase(iOID) && m_Monsters.Find(iOID))
        return;
    // Also reached when a pending deletion was dropped but no monster stood behind it. An id that
    // is already built and announced again is queued too; _CreateMonster then counts it as an
    // error.
    m_CreateList.insert(iOID);
}

void TCtMonsterSystem::AddToDeleteList(int iOID)
{
    if (!_IsMonsterOID(iOID))
    {
        debug_out.DisplayMsg(0, "Warning",
                             "TCtMonsterSystem::AddToDeleteList(), %d is no monster id, refused\n", iOID);
        return;
    }
    // Leaving before its creation was served: it is never built.
    if (m_CreateList.erase(iOID) && !m_Monsters.Find(iOID))
        return;
    m_DeleteList.insert(iOID);
}

// Gate for Update and AnimateMonsters: until the mode equals kConnectedMode a monster stays in the
// map but is neither controlled nor animated.
BOOL TCtMonsterSystem::_IsConnected(TCtMonster* p)
{
    return p->GetAppearanceAttrObj()->GetConnectionMode() == kConnectedMode;
}

// Deletion runs before the control loop and creation after it, so a monster leaving now gets no
// further OnControl and a new one gets its first in a later update.
void TCtMonsterSystem::Update(int iSteps)
{
    if (!m_DeleteList.empty())
    {
        // The set is sorted, so the lowest id is served first, not the oldest announcement.
        const int iOID = *m_DeleteList.begin();
        m_Monsters.Remove(iOID);
        m_DeleteList.erase(m_DeleteList.begin());
        ++m_iDeletedCount;
    }
    // First takes iSlot by reference, and Next and End name the same iteration by it. Leaving the
    // loop early must still reach End.
    int iSlot = 0;
    for (TCtMonster* p = m_Monsters.First(iSlot); p; p = m_Monsters.Next(iSlot))
        if (_IsConnected(p))
            p->OnControl(iSteps);
    m_Monsters.End(iSlot);
    if (!m_CreateList.empty())
    {
        // Copied before the erase, which destroys the element the iterator points at.
        const int iOID = *m_CreateList.begin();
        m_CreateList.erase(m_CreateList.begin());
        _CreateMonster(iOID);
    }
}

void TCtMonsterSystem::_CreateMonster(int iOID)
{
    if (m_Monsters.Find(iOID))
    {
        ++m_iCreateErrorCount;
        return;
    }
    TCtMonster* p = _NewMonster();
    // The default _NewMonster uses plain new, which throws instead of returning null; an override
    // may return null. The id has already left the create list, so it is not tried again.
    if (!p)
    {
        debug_out << "GUtCheckNewPtr(), TCtMonster failed\n";
        return;
    }
    p->SetOID(iOID);
    // Without the updater there is nothing to synchronise with (tools, tests).
    if (GScSyncObjUpdater::SyncUpdater())
    {
        TMbMobAppearanceAttrObj* pObj = p->GetAppearanceAttrObj();
        // The XOR flips one constant's bits in the object id, so applying it again gives the
        // object id back.
        pObj->SetID((unsigned int)(iOID ^ MB_MONSTER_APPEARANCE_SYNC_BIT));
        pObj->SetSyncFlags(GSC_SYNC_DEST);
        pObj->BeginSync(FALSE);
    }
    // The id is free here, as the Find at the top has shown. GetMonster cannot see the monster
    // until this line, so not during BeginSync either.
    m_Monsters.Add(iOID, p);
    ++m_iCreatedCount;
}

void TCtMonsterSystem::AnimateMonsters(int iSteps)
{
    int iSlot = 0;
    for (TCtMonster* p = m_Monsters.First(iSlot); p; p = m_Monsters.Next(iSlot))
        if (_IsConnected(p) && p->IsShow())
            p->OnAnimate(iSteps);
    m_Monsters.End(iSlot);
}

void TCtMonsterSystem::ShowMonsterHitBounds(BOOL bShow)
{
    // The pick boxes' show switch is one for every creature.
    TCtCreature::ShowHitBoundFlag(bShow);
}

// Reaches the monsters in the map now; one created later keeps its own ratio until the next call.
void TCtMonsterSystem::SetMonsterHitBoundRatio(float fRatio)
{
    int iSlot = 0;
    for (TCtMonster* p = m_Monsters.First(iSlot); p; p = m_Monsters.Next(iSlot))
        p->SetHitBoundRatio(fRatio);
    m_Monsters.End(iSlot);
}

void TCtMonsterSystem::SetMonsterHitBoundOffset(float fOffset)
{
    int iSlot = 0;
    for (TCtMonster* p = m_Monsters.First(iSlot); p; p = m_Monsters.Next(iSlot))
        p->SetHitBoundOffset(fOffset);
    m_Monsters.End(iSlot);
}

// The monster's id must be set beforehand, because it becomes the map key. The range check of the
// create list does not apply here.
BOOL TCtMonsterSystem::AddMonster(TCtMonster* pMonster)
{
    if (!pMonster || !m_Monsters.Add(pMonster->GetOID(), pMonster))
        return FALSE;
    ++m_iCreatedCount;
    return TRUE;
}

BOOL TCtMonsterSystem::RemoveMonster(int iOID)
{
    if (!m_Monsters.Remove(iOID))
        return FALSE;
    ++m_iDeletedCount;
    return TRUE;
}

GUtString TCtMonsterSystem::GetStatisticsText() const
{
    // The fixed text takes 44 characters and four ints at most 11 each, so 88 plus the terminator
    // fits in 96.
    char aText[96];
    std::snprintf(aText, sizeof(aText), "MonsterSize:%d  Created:%d Deleted:%d CreateError:%d",
                  m_Monsters.GetCount(), m_iCreatedCount, m_iDeletedCount, m_iCreateErrorCount);
    return GUtString(aText);
}

void TCtMonsterSystem::ShowStatistics()
{
    if (!IsEnabled())
        return;
    LFnGameWorld world;
    world.MessageOnScreen(5, 285, GetStatisticsText().c_str(), 255, 255, 255);
}

int TCtMonsterSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                     GUtString&)
{
    if (sCommand != GUtString("MOVEMODEMONSTER"))
        return 0;
    // A missing argument counts as 0, and any nonzero number becomes 1.
    const BOOL bFlag = (iArgc > 0 && pArgs && pArgs[0].ToInteger() != 0) ? 1 : 0;
    int iSlot = 0;
    for (TCtMonster* p = m_Monsters.First(iSlot); p; p = m_Monsters.Next(iSlot))
        p->SetMoveMode(bFlag);
    m_Monsters.End(iSlot);
    return 1;
}

void TCtMonsterSystem::OnMonsterPose(GUtMsg* pMsg, GUtMsgSource)
{
    // The cast relies on the message map, which ties this handler to id 11909 alone.
    auto* p = static_cast<TMbMsgMonsterPose*>(pMsg);
    if (TCtMonster* pMonster = GetMonster(p->m_iOID))
        pMonster->ChangePoseState(p->m_iPoseState, 1, 0, 1);
}

void TCtMonsterSystem::OnMonsterEffect(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMbMsgMonsterEffect*>(pMsg);
    // A message for an unknown monster ends here, before the name check, and leaves no log line.
    TCtMonster* pMonster = GetMonster(p->m_iOID);
    if (!pMonster)
        return;
    // The server names a file: only a plain name inside the effect folder is taken.
    if (!Pf::IsNameInsideFolder(p->m_sEffect.c_str()))
    {
        debug_out.DisplayMsg(1, "Error", "TCtMonsterSystem::OnMonsterEffect(), effect name %s refused\n",
                             p->m_sEffect.c_str());
        return;
    }
    pMonster->SetSFX(p->m_sEffect, 0, 1);
}
