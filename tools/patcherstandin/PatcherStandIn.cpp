// Holds the patcher's lock as a running patcher does, and reports each time a client tells it that it
// has started. Ends when killed, or by itself after the given number of seconds (default 600).
//
//     qm_patcher_standin [seconds]
#include "Platform/PfClock.h"
#include "Platform/PfNamedLock.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    long lSeconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    if (lSeconds <= 0 || lSeconds > 86400)
        lSeconds = 600;
    Pf::NamedLock lock;
    if (!lock.Open("Global\\QmApplicationPatcherMutex") || !lock.Acquire(0))
    {
        std::fprintf(stderr, "patcher stand-in: the patcher's lock is held elsewhere\n");
        return 1;
    }
    Pf::NamedEvent started;
    if (!started.Open("Global\\QmApplicationWaitPatcherEvent"))
    {
        std::fprintf(stderr, "patcher stand-in: cannot open the client's start event\n");
        return 1;
    }
    std::printf("patcher stand-in: holding the patcher lock\n");
    std::fflush(stdout);
    const int64_t llEnd = Pf::GetClock().GetTickCount() + static_cast<int64_t>(lSeconds) * 1000;
    for (;;)
    {
        const int64_t llLeft = llEnd - static_cast<int64_t>(Pf::GetClock().GetTickCount());
        if (llLeft <= 0)
            break;
        if (started.Wait(static_cast<int>(llLeft > 1000 ? 1000 : llLeft)))
        {
            std::printf("patcher stand-in: a client started\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
