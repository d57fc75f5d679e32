#pragma once
// Hooks around fork(), so that a lock held by another thread at the moment of a fork is not left held
// for ever in the child (the test runner forks for its death tests), whether the process has ever had
// a second thread, and a hook for the end of a thread.
namespace Pf
{
// pBefore runs in the forking thread before the fork; pAfterParent and pAfterChild after it, in the
// parent and in the child. False when the system refuses.
bool AddForkGuard(void (*pBefore)(), void (*pAfterParent)(), void (*pAfterChild)());

// True while the process has had no thread but the one running this: the caller then needs no lock. The
// answer turns false before a second thread starts, in the thread that starts it.
bool IsSingleThreaded();

// A per-thread value whose hook runs on the ending thread, for every thread that ends (also threads some
// library started), not for the main thread at process exit. Returns the slot, -1 when the system refuses.
// The hook may set the value again; it then runs once more (up to a few rounds).
int AddThreadEndHook(void (*pOnEnd)(void* pValue));
// The calling thread's value for the slot: the hook runs with it when the thread ends, unless it is null.
bool SetThreadEndValue(int iSlot, void* pValue);
} // namespace Pf
