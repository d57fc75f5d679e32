#include "Brookfen/TCtGroupSystem.h"

TCtGroupSystem::TCtGroupSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtGroupSystem::~TCtGroupSystem() = default;

void TCtGroupSystem::OnInitialize()
{
    Enable();
}
