#include "Brookfen/Client/TNwSubSystem.h"

TNwSubSystem::TNwSubSystem(GDsApp* pApp, int iFirstID, int iLastID)
    : GDsSystem(pApp, iFirstID, iLastID), m_bEnabled(FALSE)
{
}

TNwSubSystem::~TNwSubSystem() = default;

void TNwSubSystem::OnFrameUpdate(int) {}

void TNwSubSystem::OnStubConnected(GDsStub*) {}

void TNwSubSystem::OnStubDisconnected(GDsStub*) {}

int TNwSubSystem::OnParseCommand(int, const GUtString&, int, const GUtString*, GUtString&)
{
    return 0;
}

void TNwSubSystem::OnHelpCommand(std::deque<GUtString>&) {}
