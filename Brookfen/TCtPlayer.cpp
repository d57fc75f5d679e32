/*
 * Passes a player avatar's connection and appearance notices to its player system by object id;
 * without a system they are dropped.
 */
#include "Brookfen/TCtPlayer.h"

#include "Brookfen/TCtPlayerSystem.h"

TCtPlayer::TCtPlayer() : m_iHiddenSteps(0), m_bShopSign(0), m_pPlayerSystem(nullptr) {}

TCtPlayer::~TCtPlayer() = default;

void TCtPlayer::OnAppearanceConnectFail()
{
    if (m_pPlayerSystem)
        m_pPlayerSystem->OnPlayerSyncObjConnectFail(GetOID());
}

// Reports exactly as the appearance failure does, so the system cannot tell which object failed.
void TCtPlayer::OnPersonalConnectFail()
{
    if (m_pPlayerSystem)
        m_pPlayerSystem->OnPlayerSyncObjConnectFail(GetOID());
}

void TCtPlayer::OnAppearanceComplete()
{
    if (m_pPlayerSystem)
        m_pPlayerSystem->NotifyPlayerCreated(GetOID());
}

TCtMe::TCtMe() : m_bChangingRegion(0), m_bWaitReborn(0) {}

TCtMe::~TCtMe() = default;
