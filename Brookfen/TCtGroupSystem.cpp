/*
 * A party system that enables itself whenever OnInitialize is called.
 */
#include "Brookfen/TCtGroupSystem.h"

TCtGroupSystem::TCtGroupSystem(GDsApp* pApp) : TGpGroupSystem(pApp) {}

TCtGroupSystem::~TCtGroupSystem() = default;

void TCtGroupSystem::OnInitialize()
{
    Enable();
}
