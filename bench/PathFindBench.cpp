// A corner-to-corner search over a 100 x 100 grid of sectors, beside a plain Dijkstra search with a heap
// over the same graph and move costs.
#include "KLib/Utility/GUtLog.h"
#include "VLib/Pathfind/SPathSolver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace
{
const int kSide = 100;

// Swallows log output so that printing does not enter the timings.
void Quiet(int, const char*, const char*) {}

// Unit cells as sectors in row order, joined to their east and north neighbours.
struct Grid
{
    Grid()
    {
        // Set before the grid is built or searched, and left in place afterwards.
        debug_out.SetDisplayCallback(Quiet);
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
            {
                SPathSector* s = new SPathSector;
                // The id is taken before the push, so it equals the sector's index: column 3 of
                // row 2 gets 203. The Dijkstra search relies on this when it indexes dist by id.
                s->id = (uint16_t)data.m_Sectors.size();
                const float box[6] = {(float)i, (float)i + 1, (float)j, (float)j + 1, 0, 1};
                std::copy(box, box + 6, s->m_Box);
                data.m_Sectors.push_back(s);
            }
        // One portal object goes into the lists of both sectors and into the grid's own list, so a
        // search can cross it from either side.
        auto Join = [&](int a, int b, int iDir, const float* box)
        {
            SPathPortal* p = new SPathPortal;
            p->m_cDir = (uint8_t)iDir;
            std::copy(box, box + 6, p->m_Box);
            p->m_pSector1 = data.m_Sectors[a];
            p->m_pSector2 = data.m_Sectors[b];
            data.m_Sectors[a]->m_Portals.push_back(p);
            data.m_Sectors[b]->m_Portals.push_back(p);
            data.m_Portals.push_back(p);
        };
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
            {
                const int a = j * kSide + i;
                // The last column has no east neighbour and the last row no north one, which gives
                // 2 * 99 * 100 = 19,800 portals.
                if (i + 1 < kSide)
                {
                    // The portal is the shared edge, a box of no thickness: its lowest and highest
                    // x are equal here, its two y values in the north case below.
                    const float box[6] = {(float)i + 1, (float)i + 1, (float)j, (float)j + 1, 0, 1};
                    Join(a, a + 1, 1, box);
                }
                if (j + 1 < kSide)
                {
                    const float box[6] = {(float)i, (float)i + 1, (float)j + 1, (float)j + 1, 0, 1};
                    Join(a, a + kSide, 0, box);
                }
            }
        // Runs last, when the sectors and portals are in place.
        data.UpdateBound();
    }
    SPathFindBaseData data;
};

// Built on the first call and shared by both benchmarks, which fetch it before their timed loops
// so that building it is not measured.
Grid& TheGrid()
{
    static Grid s_Grid;
    return s_Grid;
}

// The centres of the first and last cells, (0.5, 0.5) and (99.5, 99.5); these are sectors 0 and
// 9,999, the same ends the Dijkstra search uses.
const float kStart[3] = {0.5f, 0.5f, 0};
const float kEnd[3] = {kSide - 0.5f, kSide - 0.5f, 0};

void BM_PathFindCornerToCorner(benchmark::State& state)
{
    Grid& grid = TheGrid();
    for (auto _ : state)
    {
        // A new finder per iteration, so its construction is timed and no result is carried over.
        // Update returns 0 while the search is still running.
        SPathFinder finder(&grid.data, kStart, kEnd);
        int iResult = 0;
        while ((iResult = finder.Update()) == 0)
        {
        }
        benchmark::DoNotOptimize(finder.m_SmoothPath.data());
        // Overwritten in each iteration; the searches are identical, so the last count stands for
        // them all.
        state.counters["expanded"] = (double)finder.m_pSolver->m_Closed.size();
    }
}
BENCHMARK(BM_PathFindCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_PathFindReferenceDijkstra(benchmark::State& state)
{
    Grid& grid = TheGrid();
    const size_t n = grid.data.m_Sectors.size();
    for (auto _ : state)
    {
        // 1e30 marks a sector not reached yet; the real distance to the far corner is only 198
        // steps of length 1.
        std::vector<float> dist(n, 1e30f);
        int iExpanded = 0;
        using Item = std::pair<float, int>;
        // std::greater turns the queue into a min-heap, so the nearest sector comes out first.
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        dist[0] = 0;
        open.push({0.0f, 0});
        while (!open.empty())
        {
            auto [d, a] = open.top();
            open.pop();
            // A sector is pushed again whenever a shorter way to it is found, and the older entry
            // stays in the heap; this drops it when it surfaces.
            if (d > dist[a])
                continue;
            ++iExpanded;
            // Move costs are never negative, so the distance of a sector is final once it is
            // popped and the search can stop here.
            if (a == (int)n - 1)
                break;
            const SPathSector* s = grid.data.m_Sectors[a];
            for (const SPathPortal* p : s->m_Portals)
            {
                const SPathSector* t = p->m_pSector1 == s ? p->m_pSector2 : p->m_pSector1;
                // The distance between box centres, each centre being half the sum of its bounds:
                // from 0..1 to 1..2 it is (1 + 2 - 0 - 1) / 2 = 1.
                const float dx = (t->m_Box[0] + t->m_Box[1] - s->m_Box[0] - s->m_Box[1]) / 2;
                const float dy = (t->m_Box[2] + t->m_Box[3] - s->m_Box[2] - s->m_Box[3]) / 2;
                const float c = d + std::sqrt(dx * dx + dy * dy);
                if (c < dist[t->id])
                    dist[t->id] = c, open.push({c, t->id});
            }
        }
        benchmark::DoNotOptimize(dist.data());
        state.counters["expanded"] = iExpanded;
    }
}
BENCHMARK(BM_PathFindReferenceDijkstra)->Unit(benchmark::kMicrosecond);
} // namespace
