/*
 * Builds on the base PK system and enables itself when initialized.
 */
#include "Brookfen/TCtPKSystem.h"

TCtPKSystem::TCtPKSystem(GDsApp* pApp) : TPkPKSystem(pApp) {}

TCtPKSystem::~TCtPKSystem() = default;

void TCtPKSystem::OnInitialize()
{
    Enable();
}
