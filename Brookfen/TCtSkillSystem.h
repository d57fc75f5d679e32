#pragma once
// The client's life-skill system: making, refining and repairing items, and the trade money the
// server keeps per key.
#include "Brookfen/TSsSkillSystem.h"

#include <map>

class TCtSkillSystem : public TSsSkillSystem
{
  public:
    explicit TCtSkillSystem(GDsApp* pApp);
    ~TCtSkillSystem() override;

    void OnInitialize() override;
    // The value stored for the key, -1 when none is.
    virtual int GetTradeMoney(int iKey);

  private:
    std::map<int, int> m_TradeMoney;
};
