#include "Brookfen/TCtTradeSystem.h"

TCtTradeSystem::TCtTradeSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtTradeSystem::~TCtTradeSystem() = default;

void TCtTradeSystem::OnInitialize()
{
    Enable();
}
