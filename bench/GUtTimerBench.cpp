#include "KLib/Utility/GUtFastTimer.h"
#include "KLib/Utility/GUtRun.h"
#include "KLib/Utility/GUtTimer.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_GUtTimerGetElapsedTime(benchmark::State& state)
{
    GUtTimer timer(-1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(timer.GetElapsedTime());
}
BENCHMARK(BM_GUtTimerGetElapsedTime);

// The counter is measured once (a fifth of a second) before the timed loop.
void BM_GUtFastTimerGetElapsedTime(benchmark::State& state)
{
    GUtFastTimer::Detect(0.2f, false, false);
    GUtFastTimer timer(-1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(timer.GetElapsedTime());
}
BENCHMARK(BM_GUtFastTimerGetElapsedTime);

int s_iSteps = 0;
void CountSteps(int iSteps)
{
    s_iSteps += iSteps;
}

// The loop's usual pass: eight slots, nearly always none of them due.
void BM_GUtRunStepEightSlots(benchmark::State& state)
{
    GUtFastTimer::Detect(0.2f, false, false);
    GUtRun run;
    for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
        run.SetTimer(i, 30.0f, &CountSteps, 3);
    for (auto _ : state)
        for (int i = 0; i < GUtRun::TIMER_COUNT; ++i)
            run.GetTimer(i)->Step();
    benchmark::DoNotOptimize(s_iSteps);
    state.SetItemsProcessed(state.iterations() * GUtRun::TIMER_COUNT);
}
BENCHMARK(BM_GUtRunStepEightSlots);
} // namespace
