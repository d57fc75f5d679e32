/*
 * Starts the friends system disabled, not ready and without a stub manager.
 */
#include "Brookfen/TCtIMSystem.h"

TCtIMSystem::TCtIMSystem(GDsApp* pApp)
    : GDsSystem(pApp, kFirstMsgID, kLastMsgID), m_bEnabled(FALSE), m_bReady(FALSE), m_pStubManager(nullptr)
{
}

TCtIMSystem::~TCtIMSystem() = default;
