#pragma once
// The recruitment board: group entries players put up, and the applicants to them.
// Enabled by its first OnInitialize.
#include "Brookfen/Qm_GroupSystem.h"

namespace Qm
{

class CGroupSystemCT : public CGroupSystem
{
  public:
    explicit CGroupSystemCT(GDsApp* pApp);
    ~CGroupSystemCT() override;

    void OnInitialize() override;
};

} // namespace Qm
