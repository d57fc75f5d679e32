/*
 * Enables the NPC system when initialized and files each added NPC under its object id.
 */
#include "Brookfen/TCtNPCSystem.h"

TCtNPCSystem::TCtNPCSystem(GDsApp* pApp) : TMbNPCSystem(pApp) {}

TCtNPCSystem::~TCtNPCSystem() = default;

void TCtNPCSystem::OnInitialize()
{
    Enable();
}

BOOL TCtNPCSystem::AddNPC(TCtNPC* pNPC)
{
    return pNPC ? m_NPCs.Add(pNPC->GetOID(), pNPC) : FALSE;
}
