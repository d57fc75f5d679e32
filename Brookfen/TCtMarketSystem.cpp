/*
 * Hands its message id range to the base subsystem and enables itself when initialized.
 */
#include "Brookfen/TCtMarketSystem.h"

TCtMarketSystem::TCtMarketSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtMarketSystem::~TCtMarketSystem() = default;

void TCtMarketSystem::OnInitialize()
{
    Enable();
}
