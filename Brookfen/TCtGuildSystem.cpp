/*
 * A guild system that enables itself whenever OnInitialize is called.
 */
#include "Brookfen/TCtGuildSystem.h"

TCtGuildSystem::TCtGuildSystem(GDsApp* pApp) : TGdGuildSystem(pApp) {}

TCtGuildSystem::~TCtGuildSystem() = default;

void TCtGuildSystem::OnInitialize()
{
    Enable();
}
