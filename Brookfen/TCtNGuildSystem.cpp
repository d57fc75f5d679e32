/*
 * Builds on the base guild system and enables itself when initialized.
 */
#include "Brookfen/TCtNGuildSystem.h"

TCtNGuildSystem::TCtNGuildSystem(GDsApp* pApp) : TNGdGuildSystem(pApp) {}

TCtNGuildSystem::~TCtNGuildSystem() = default;

void TCtNGuildSystem::OnInitialize()
{
    Enable();
}
