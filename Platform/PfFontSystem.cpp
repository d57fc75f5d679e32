// The default font backend. Until the installed fonts are read, it measures and draws by the
// fixed-width rule.
#include "Platform/PfFont.h"

namespace Pf
{
TextFont* CreateSystemFont(const std::string& sFace, int iHeight, int iCharSet)
{
    return CreateFixedWidthFont(sFace, iHeight, iCharSet);
}
} // namespace Pf
