// Small-object allocate/free mixes through the memory system's pools and through plain malloc, in the
// same run.
#include "KLib/Memory/CSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using KLib::Memory::CSystem;

namespace
{
const int kSlots = 1024;

// Sizes of a typical mix of small objects: strings, list items, messages.
std::vector<size_t> MakeSizes(size_t uMax)
{
    std::vector<size_t> v(kSlots);
    uint32_t uSeed = 2531011u;
    for (size_t& n : v)
    {
        uSeed = uSeed * 214013u + 2531011u;
        n = 1 + (uSeed >> 16) % uMax;
    }
    return v;
}

template <class Alloc, class Free>
void RunMix(benchmark::State& state, Alloc alloc, Free release)
{
    const std::vector<size_t> vSizes = MakeSizes(static_cast<size_t>(state.range(0)));
    std::vector<void*> vSlots(kSlots, nullptr);
    for (int i = 0; i < kSlots; i += 2)
        vSlots[i] = alloc(vSizes[i]);
    int i = 0;
    for (auto _ : state)
    {
        // Release one, take a block of another size: the heap keeps a steady mix of live objects.
        release(vSlots[i]);
        void* p = alloc(vSizes[(i * 7) & (kSlots - 1)]);
        benchmark::DoNotOptimize(p);
        vSlots[i] = p;
        i = (i + 1) & (kSlots - 1);
    }
    for (void* p : vSlots)
        release(p);
    state.SetItemsProcessed(state.iterations());
}

void BM_MemoryPoolMix(benchmark::State& state)
{
    RunMix(state, [](size_t n) { return CSystem::Allocate(n, nullptr, -1); },
           [](void* p) { CSystem::Deallocate(p); });
}

void BM_MemoryNewDeleteMix(benchmark::State& state)
{
    RunMix(state, [](size_t n) { return ::operator new(n); }, [](void* p) { ::operator delete(p); });
}

void BM_MemoryMallocMix(benchmark::State& state)
{
    RunMix(state, [](size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}
} // namespace

BENCHMARK(BM_MemoryPoolMix)->Arg(64)->Arg(256)->Arg(2048);
BENCHMARK(BM_MemoryNewDeleteMix)->Arg(64)->Arg(256)->Arg(2048);
BENCHMARK(BM_MemoryMallocMix)->Arg(64)->Arg(256)->Arg(2048);
// Eight threads at once, each with its own mix; wall time, so that waiting on a lock counts.
BENCHMARK(BM_MemoryPoolMix)->Arg(64)->Arg(256)->Arg(2048)->Threads(8)->UseRealTime();
BENCHMARK(BM_MemoryMallocMix)->Arg(64)->Arg(256)->Arg(2048)->Threads(8)->UseRealTime();
