/*
 * Files pets by object id and remembers the own pet by id, not pointer, looking it up on each
 * request.
 */
#include "Brookfen/TCtPetSystem.h"

namespace
{
// No pet has object id 0.
const int kNoPet = 0;
} // namespace

TCtPetSystem::TCtPetSystem(GDsApp* pApp) : TMbPetSystem(pApp), m_iMyPetOID(kNoPet) {}

TCtPetSystem::~TCtPetSystem() = default;

void TCtPetSystem::OnInitialize()
{
    Enable();
}

TCtPet* TCtPetSystem::GetMyPet()
{
    return m_iMyPetOID == kNoPet ? nullptr : m_Pets.Find(m_iMyPetOID);
}

BOOL TCtPetSystem::AddPet(TCtPet* pPet, BOOL bMine)
{
    if (!pPet)
        return FALSE;
    int iOID = pPet->MbOID();
    if (!m_Pets.Add(iOID, pPet))
        return FALSE;
    // Reached only after a successful add, so a refused pet never replaces the own one.
    if (bMine)
        m_iMyPetOID = iOID;
    return TRUE;
}

BOOL TCtPetSystem::RemovePet(int iOID)
{
    // Forgotten first, so GetMyPet cannot find a later pet reusing this id.
    if (iOID == m_iMyPetOID)
        m_iMyPetOID = kNoPet;
    return m_Pets.Remove(iOID);
}
