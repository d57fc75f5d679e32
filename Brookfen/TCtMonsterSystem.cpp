/*
 * Files monsters under their object id and reports the map's counters as text.
 */
#include "Brookfen/TCtMonsterSystem.h"

#include <cstdio>

TCtMonsterSystem::TCtMonsterSystem(GDsApp* pApp) : TMbMonsterSystem(pApp) {}

TCtMonsterSystem::~TCtMonsterSystem() = default;

void TCtMonsterSystem::OnInitialize()
{
    Enable();
}

BOOL TCtMonsterSystem::AddMonster(TCtMonster* pMonster)
{
    return pMonster ? m_Monsters.Add(pMonster->GetOID(), pMonster) : FALSE;
}

GUtString TCtMonsterSystem::GetStatisticsText() const
{
    char aText[96];
    // The labels take 44 characters and three ints at most 11 each, so the text fits the buffer.
    std::snprintf(aText, sizeof(aText), "MonsterSize:%d  Created:%d Deleted:%d CreateError:%d",
                  m_Monsters.GetCount(), m_Monsters.GetCreatedCount(), m_Monsters.GetDeletedCount(), 0);
    return GUtString(aText);
}
