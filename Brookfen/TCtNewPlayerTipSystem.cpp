#include "Brookfen/TCtNewPlayerTipSystem.h"

TCtNewPlayerTipSystem::TCtNewPlayerTipSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtNewPlayerTipSystem::~TCtNewPlayerTipSystem() = default;

void TCtNewPlayerTipSystem::OnInitialize()
{
    Enable();
}
