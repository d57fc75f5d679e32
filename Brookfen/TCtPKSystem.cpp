#include "Brookfen/TCtPKSystem.h"

TCtPKSystem::TCtPKSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtPKSystem::~TCtPKSystem() = default;

void TCtPKSystem::OnInitialize()
{
    Enable();
}
