/*
 * Keeps the players by object id, with m_pMe as a second pointer to the own player's entry. SetMe
 * registers through AddPlayer before it sets that pointer, and RemovePlayer clears it before the
 * entry goes, so neither leaves m_pMe on an unregistered player.
 */
#include "Brookfen/TCtPlayerSystem.h"

#include <cstdio>

TCtPlayerSystem::TCtPlayerSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), m_pMe(nullptr)
{
}

TCtPlayerSystem::~TCtPlayerSystem() = default;

void TCtPlayerSystem::OnInitialize()
{
    Enable();
}

BOOL TCtPlayerSystem::AddPlayer(TCtPlayer* pPlayer)
{
    return pPlayer ? m_Players.Add(pPlayer->GetOID(), pPlayer) : FALSE;
}

BOOL TCtPlayerSystem::SetMe(TCtMe* pMe)
{
    // The check on m_pMe comes first, so a second own player is refused without being registered.
    if (m_pMe || !AddPlayer(pMe))
        return FALSE;
    m_pMe = pMe;
    return TRUE;
}

BOOL TCtPlayerSystem::RemovePlayer(int iOID)
{
    if (m_pMe && m_pMe->GetOID() == iOID)
        m_pMe = nullptr;
    return m_Players.Remove(iOID);
}

GUtString TCtPlayerSystem::GetStatisticsText() const
{
    char aText[96];
    std::snprintf(aText, sizeof(aText), "PlayerSize:%d  Created:%d Deleted:%d Cache:%d", m_Players.GetCount(),
                  m_Players.GetCreatedCount(), m_Players.GetDeletedCount(), 0);
    return GUtString(aText);
}
