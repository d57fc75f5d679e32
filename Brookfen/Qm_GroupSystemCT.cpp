#include "Brookfen/Qm_GroupSystemCT.h"

namespace Qm
{

CGroupSystemCT::CGroupSystemCT(GDsApp* pApp) : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID) {}

CGroupSystemCT::~CGroupSystemCT() = default;

void CGroupSystemCT::OnInitialize()
{
    Enable();
}

} // namespace Qm
