/*
 * Hands its message id range to the base subsystem and enables itself when initialized.
 */
#include "Brookfen/TCtPayBankSystem.h"

TCtPayBankSystem::TCtPayBankSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtPayBankSystem::~TCtPayBankSystem() = default;

void TCtPayBankSystem::OnInitialize()
{
    Enable();
}
