#include "Brookfen/TCtGuildSystem.h"

TCtGuildSystem::TCtGuildSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtGuildSystem::~TCtGuildSystem() = default;

void TCtGuildSystem::OnInitialize()
{
    Enable();
}
