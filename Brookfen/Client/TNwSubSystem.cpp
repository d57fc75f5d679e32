#include "Brookfen/Client/TNwSubSystem.h"

TNwSubSystem::TNwSubSystem(GDsApp* pApp, int iFirstID, int iLastID)
    : GDsSystem(pApp, iFirstID, iLastID), m_bEnabled(FALSE)
{
}

TNwSubSystem::~TNwSubSystem() = default;

// The base of every game system has nothing of its own to do; the systems that need these hooks override them.
void TNwSubSystem::OnFrameUpdate(int) {}

void TNwSubSystem::OnStubConnected(GDsStub*) {}

void TNwSubSystem::OnStubDisconnected(GDsStub*) {}

int TNwSubSystem::OnParseCommand(int, const GUtString&, int, const GUtString*, GUtString&)
{
    return 0;
}

void TNwSubSystem::OnHelpCommand(std::deque<GUtString>&) {}
