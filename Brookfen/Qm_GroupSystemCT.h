#pragma once
// The recruitment board: group entries players put up, and the applicants to them.
// Enabled by its first OnInitialize.
#include "Brookfen/TNwSubSystem.h"

namespace Qm
{

class CGroupSystemCT : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 14483,
        kLastMsgID = 14611,
    };

    explicit CGroupSystemCT(GDsApp* pApp);
    ~CGroupSystemCT() override;

    void OnInitialize() override;
};

} // namespace Qm
