/*
 * Passes the message id range to the base class and enables the system in OnInitialize.
 */
#include "Brookfen/TCtAiTalkSystem.h"

TCtAiTalkSystem::TCtAiTalkSystem(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

TCtAiTalkSystem::~TCtAiTalkSystem() = default;

void TCtAiTalkSystem::OnInitialize()
{
    Enable();
}
