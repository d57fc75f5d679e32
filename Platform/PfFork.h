#pragma once
// Hooks around fork(), so that a lock held by another thread at the moment of a fork is not left held
// for ever in the child (the test runner forks for its death tests).
namespace Pf
{
// pBefore runs in the forking thread before the fork; pAfterParent and pAfterChild after it, in the
// parent and in the child. False when the system refuses.
bool AddForkGuard(void (*pBefore)(), void (*pAfterParent)(), void (*pAfterChild)());
} // namespace Pf
