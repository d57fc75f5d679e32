// The client's creatures are scene nodes, which need the dominator initialised before the first one.
#include "WLib/MSnDominator.h"

namespace
{
const bool s_bInitialized = []
{
    MSnDominator::Initialize();
    return true;
}();
} // namespace
