/*
 * Switches the recruitment board's system on during initialization, without any further condition.
 */
#include "Brookfen/Qm_GroupSystemCT.h"

namespace Qm
{

CGroupSystemCT::CGroupSystemCT(GDsApp* pApp) : CGroupSystem(pApp) {}

CGroupSystemCT::~CGroupSystemCT() = default;

void CGroupSystemCT::OnInitialize()
{
    Enable();
}

} // namespace Qm
