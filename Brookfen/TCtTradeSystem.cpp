/*
 * Enables the trade system at initialisation; TTdTradeSystem supplies the rest.
 */
#include "Brookfen/TCtTradeSystem.h"

TCtTradeSystem::TCtTradeSystem(GDsApp* pApp) : TTdTradeSystem(pApp) {}

TCtTradeSystem::~TCtTradeSystem() = default;

void TCtTradeSystem::OnInitialize()
{
    Enable();
}
