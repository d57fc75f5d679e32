#include "Platform/PfFork.h"

#include <pthread.h>

namespace Pf
{
bool AddForkGuard(void (*pBefore)(), void (*pAfterParent)(), void (*pAfterChild)())
{
    return pthread_atfork(pBefore, pAfterParent, pAfterChild) == 0;
}
} // namespace Pf
