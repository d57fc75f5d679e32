/*
 * Hands its message range to the base class and enables itself when initialized.
 */
#include "Brookfen/TCtEventSystem.h"

TCtEventSystem::TCtEventSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtEventSystem::~TCtEventSystem() = default;

void TCtEventSystem::OnInitialize()
{
    Enable();
}
