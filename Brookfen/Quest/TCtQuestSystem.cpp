#include "Brookfen/Quest/TCtQuestSystem.h"

namespace Quest
{

TCtQuestSystem::TCtQuestSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtQuestSystem::~TCtQuestSystem() = default;

void TCtQuestSystem::OnInitialize()
{
    Enable();
}

} // namespace Quest
