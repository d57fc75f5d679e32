#include "Brookfen/TCtNGuildSystem.h"

TCtNGuildSystem::TCtNGuildSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtNGuildSystem::~TCtNGuildSystem() = default;

void TCtNGuildSystem::OnInitialize()
{
    Enable();
}
