#include "Brookfen/TCtSkillSystem.h"

TCtSkillSystem::TCtSkillSystem(GDsApp* pApp) : TSsSkillSystem(pApp) {}

TCtSkillSystem::~TCtSkillSystem() = default;

void TCtSkillSystem::OnInitialize()
{
    Enable();
}

int TCtSkillSystem::GetTradeMoney(int iKey)
{
    auto it = m_TradeMoney.find(iKey);
    return it == m_TradeMoney.end() ? -1 : it->second;
}
