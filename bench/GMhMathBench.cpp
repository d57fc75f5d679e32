/*
 * Times four maths routines with Google Benchmark: two triangle tests, a matrix product and a
 * matrix inverse. Inputs are built before the timed loop, and results go to DoNotOptimize so that
 * the compiler cannot drop the calls.
 */
#include "KLib/Math/GMhMath.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Rays from a grid above a strip of triangles, about half of them hitting.
void BM_GMhIsRayHitTriangle(benchmark::State& state)
{
    std::vector<float> tris;
    for (int i = 0; i < 64; ++i)
    {
        float x = float(i);
        const float t[9] = {x, 0, 0, x + 1, 0, 0, x, 1, 0.25f};
        tris.insert(tris.end(), t, t + 9);
    }
    // The ray meets the strip near x 10.35, y 0.22, inside the triangle that starts at x = 10.
    const float origin[3] = {10.3f, 0.2f, 5}, dir[3] = {0.01f, 0.005f, -1};
    int iHits = 0;
    for (auto _ : state)
    {
        for (size_t i = 0; i < tris.size(); i += 9)
        {
            float t;
            iHits += GMhIsRayHitTriangle(origin, dir, &tris[i], &t);
        }
        benchmark::DoNotOptimize(iHits);
    }
    // Counts triangles, not passes, so the reported rate is per single test.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_GMhIsRayHitTriangle);

void BM_GMhIsLineIntersectTriangle(benchmark::State& state)
{
    const float tri[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
    float a[3] = {0.5f, 0.5f, 1}, b[3] = {0.5f, 0.5f, -1};
    for (auto _ : state)
    {
        float out[3], t;
        benchmark::DoNotOptimize(GMhIsLineIntersectTriangle(a, b, tri, out, &t));
        // Varies the input between calls. Near 2 the step is too small to change a float, so the
        // crossing point stays at x 1.25 or below, inside the triangle.
        a[0] += 1e-7f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GMhIsLineIntersectTriangle);

void BM_GMtM16Multiply(benchmark::State& state)
{
    float a[16], b[16], out[16];
    GMtM16MakeRotateX(a, 30);
    GMtM16MakeRotateZ(b, 12);
    b[12] = 1;
    for (auto _ : state)
    {
        GMtM16Multiply(out, a, b);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GMtM16Multiply);

void BM_GMtM16MakeInverse(benchmark::State& state)
{
    float a[16], out[16];
    GMtM16MakeRotateY(a, 40);
    a[12] = 3;
    for (auto _ : state)
    {
        GMtM16MakeInverse(out, a);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GMtM16MakeInverse);
} // namespace
