/*
 * Thin wrappers over pthread calls and the C library's single-thread flag. A slot is the pthread
 * key itself as an int, so SetThreadEndValue turns away negative slots before casting it back.
 */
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

int AddThreadEndHook(void (*pOnEnd)(void* pValue))
{
    pthread_key_t key;
    if (pthread_key_create(&key, pOnEnd) != 0)
        return -1;
    return static_cast<int>(key);
}

bool SetThreadEndValue(int iSlot, void* pValue)
{
    return iSlot >= 0 && pthread_setspecific(static_cast<pthread_key_t>(iSlot), pValue) == 0;
}
} // namespace Pf
