#include "Platform/PfFork.h"

#include <pthread.h>
#include <sys/single_threaded.h>

namespace Pf
{
bool AddForkGuard(void (*pBefore)(), void (*pAfterParent)(), void (*pAfterChild)())
{
    return pthread_atfork(pBefore, pAfterParent, pAfterChild) == 0;
}

bool IsSingleThreaded()
{
    return __libc_single_threaded != 0;
}
} // namespace Pf
