#include "Brookfen/TCtHouseSystem.h"

TCtHouseSystem::TCtHouseSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), m_bKickOutMode(FALSE)
{
}

TCtHouseSystem::~TCtHouseSystem() = default;

void TCtHouseSystem::OnInitialize()
{
    Enable();
}
