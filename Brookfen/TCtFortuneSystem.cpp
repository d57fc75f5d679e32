#include "Brookfen/TCtFortuneSystem.h"

TCtFortuneSystem::TCtFortuneSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtFortuneSystem::~TCtFortuneSystem() = default;

void TCtFortuneSystem::OnInitialize()
{
    Enable();
}
