#include "VLib/Pathfind/SPathSolver.h"

#include "KLib/Utility/GUtRand.h"
#include "Platform/PfFile.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"
#include "support/PathFindFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>
#include <set>

using namespace qmtest;

namespace
{
class SPathSolverTest : public testing::Test
{
  protected:
    // Reads a record written from the byte layout.
    void Load(const PathRecord& r)
    {
        std::string sPath = m_Dir.Path() + "/r.bin";
        WriteFileBytes(sPath, PathBinaryRecord(r));
        FILE* pFile = Pf::OpenStream(sPath, "rb");
        ASSERT_NE(nullptr, pFile);
        ASSERT_EQ(0, m_Data.ReadBinary(pFile));
        fclose(pFile);
    }
    // Runs the finder to its end; the number of Update calls it took.
    int Run(SPathFinder& finder, int& iResult)
    {
        int iCalls = 0;
        do
        {
            iResult = finder.Update();
            ++iCalls;
        } while (iResult == 0 && iCalls < 100000);
        return iCalls;
    }

    FakeClock m_Clock;
    TempFolder m_Dir;
    DebugLogFile m_Log;
    SPathFindBaseData m_Data;
};

std::vector<SPathPoint2D> Points(std::initializer_list<SPathPoint2D> l)
{
    return l;
}

// The cheapest route cost by an independent uniform-cost search over the same graph and the same move
// costs: a sector's point is its centre, except the start point when leaving the start sector and the
// (real) end point when entering the end sector.
double UniformCost(const PathRecord& r, int iStart, int iEnd, const float* s, const float* e)
{
    const size_t n = r.sectors.size();
    std::vector<std::vector<int>> next(n);
    for (const PathPortalRec& p : r.portals)
        if (p.iSide1 >= 0 && p.iSide2 >= 0 && p.iSide1 != p.iSide2)
        {
            next[p.iSide1].push_back(p.iSide2);
            next[p.iSide2].push_back(p.iSide1);
        }
    auto Point = [&](int i, bool bLeaving, double* pOut)
    {
        const float* b = r.sectors[i].box;
        if (bLeaving && i == iStart)
            pOut[0] = s[0], pOut[1] = s[1];
        else if (!bLeaving && i == iEnd)
            pOut[0] = e[0], pOut[1] = e[1];
        else
            pOut[0] = (b[0] + b[1]) / 2.0, pOut[1] = (b[2] + b[3]) / 2.0;
    };
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[iStart] = 0;
    open.push({0, iStart});
    while (!open.empty())
    {
        auto [d, a] = open.top();
        open.pop();
        if (d > dist[a])
            continue;
        if (a == iEnd)
            return d;
        for (int b : next[a])
        {
            double pa[2], pb[2];
            Point(a, true, pa);
            Point(b, false, pb);
            double c = d + std::hypot(pa[0] - pb[0], pa[1] - pb[1]);
            if (c < dist[b])
                dist[b] = c, open.push({c, b});
        }
    }
    return -1;
}
} // namespace

TEST_F(SPathSolverTest, ThreeSectorsInARowGiveAStraightPath)
{
    Load(PathGrid(3, 1, {}));
    const float s[3] = {0.5f, 0.5f, 0}, e[3] = {2.5f, 0.25f, 7};
    SPathFinder finder(&m_Data, s, e);
    int iResult = 0;
    EXPECT_EQ(1, Run(finder, iResult));
    EXPECT_EQ(1, iResult);
    EXPECT_EQ(2u, finder.m_pSolver->m_Portals.size());
    EXPECT_EQ(4u, finder.m_PortalPoints.size());
    EXPECT_EQ(Points({{0.5f, 0.5f}, {2.5f, 0.25f}}), finder.m_SmoothPath);
    EXPECT_EQ(7.0f, finder.m_End[2]);
    // Ended: 3 from now on, the lists unchanged.
    EXPECT_EQ(3, finder.Update());
    EXPECT_EQ(2u, finder.m_SmoothPath.size());
}

TEST_F(SPathSolverTest, StartAndEndInOneSector)
{
    Load(PathGrid(2, 2, {}));
    const float s[3] = {0.2f, 0.2f, 0}, e[3] = {0.8f, 0.7f, 0};
    SPathFinder finder(&m_Data, s, e);
    EXPECT_EQ(1, finder.Update());
    EXPECT_TRUE(finder.m_pSolver->m_Portals.empty());
    EXPECT_EQ(Points({{0.2f, 0.2f}, {0.8f, 0.7f}}), finder.m_PortalPoints);
    EXPECT_EQ(finder.m_PortalPoints, finder.m_SmoothPath);
}

TEST_F(SPathSolverTest, AnLKeepsItsInnerCorner)
{
    // A long corridor along x meets one along y at x = 10; the end lies far up the second one.
    PathRecord r;
    r.sectors = {{0, {0, 10, 0, 1, 0, 1}}, {1, {10, 11, 0, 10, 0, 1}}};
    r.portals = {{{10, 10, 0, 1, 0, 1}, 0, 1, 0, 1}};
    Load(r);
    const float s[3] = {0.5f, 0.5f, 0}, e[3] = {10.5f, 9.5f, 0};
    SPathFinder finder(&m_Data, s, e);
    int iResult = 0;
    Run(finder, iResult);
    ASSERT_EQ(1, iResult);
    EXPECT_EQ(Points({{0.5f, 0.5f}, {10.0f, 1.0f}, {10.5f, 9.5f}}), finder.m_SmoothPath);
}

TEST_F(SPathSolverTest, PointsWhoseNeighboursSeeEachOtherAreDropped)
{
    // Around a corner of unit cells: the crossing points near the corner stay, the ones on the
    // straight runs go.
    Load(PathGrid(4, 4, {false, false, false, false, true, true, true, false, true, true, true, false, true, true,
                         true, false}));
    const float s[3] = {0.5f, 0.5f, 0}, e[3] = {3.5f, 3.5f, 0};
    SPathFinder finder(&m_Data, s, e);
    int iResult = 0;
    Run(finder, iResult);
    ASSERT_EQ(1, iResult);
    EXPECT_EQ(8u, finder.m_PortalPoints.size());
    ASSERT_LT(finder.m_SmoothPath.size(), finder.m_PortalPoints.size());
    EXPECT_EQ((SPathPoint2D{0.5f, 0.5f}), finder.m_SmoothPath.front());
    EXPECT_EQ((SPathPoint2D{3.5f, 3.5f}), finder.m_SmoothPath.back());
    // Every kept point lies on the route's points, in order.
    size_t j = 0;
    for (const SPathPoint2D& p : finder.m_SmoothPath)
    {
        while (j < finder.m_PortalPoints.size() && !(finder.m_PortalPoints[j] == p))
            ++j;
        EXPECT_LT(j, finder.m_PortalPoints.size());
    }
}

TEST_F(SPathSolverTest, AnEndOnAnIslandHasNoRoute)
{
    // Column 1 is blocked: the right column is an island.
    Load(PathGrid(3, 2, {false, true, false, false, true, false}));
    const float s[3] = {0.5f, 0.5f, 0}, e[3] = {2.5f, 1.5f, 0};
    SPathFinder finder(&m_Data, s, e);
    int iResult = 0;
    Run(finder, iResult);
    EXPECT_EQ(2, iResult);
    EXPECT_TRUE(finder.m_PortalPoints.empty());
    EXPECT_TRUE(finder.m_SmoothPath.empty());
    EXPECT_EQ(3, finder.Update());
}

TEST_F(SPathSolverTest, EndsOutsideEverySectorAreMovedToTheNearest)
{
    Load(PathGrid(3, 1, {}));
    const float s[3] = {-2.0f, 0.5f, 1}, e[3] = {5.0f, 3.0f, 9};
    SPathFinder finder(&m_Data, s, e);
    EXPECT_NE(std::string::npos, m_Log.Text().find("(-2.000000, 0.500000, 1.000000) Start Sector Error"));
    EXPECT_NE(std::string::npos, m_Log.Text().find("(5.000000, 3.000000, 9.000000) End Sector Error"));
    EXPECT_EQ(m_Data.m_Sectors[0], finder.GetStartSector());
    EXPECT_EQ(m_Data.m_Sectors[2], finder.GetEndSector());
    EXPECT_EQ(3.0f, finder.m_End[0]);
    EXPECT_EQ(1.0f, finder.m_End[1]);
    EXPECT_EQ(9.0f, finder.m_End[2]);
    int iResult = 0;
    Run(finder, iResult);
    ASSERT_EQ(1, iResult);
    // The first move is costed from the start point itself: (-2, 0.5) to sector 1's centre is 3.5, then
    // on to the real end (3, 1) is about 1.58.
    EXPECT_NEAR(3.5 + std::hypot(1.5, 0.5), finder.m_pSolver->m_PathNodes[0]->m_fG, 1e-4);
    EXPECT_EQ((SPathPoint2D{-2.0f, 0.5f}), finder.m_SmoothPath.front());
    EXPECT_EQ((SPathPoint2D{3.0f, 1.0f}), finder.m_SmoothPath.back());
}

TEST_F(SPathSolverTest, NoSectorsFailsAtConstruction)
{
    const float s[3] = {0, 0, 0}, e[3] = {1, 1, 0};
    SPathFinder finder(&m_Data, s, e);
    EXPECT_EQ(-1, finder.m_pSolver->m_iStatus);
    EXPECT_EQ(-1, finder.m_pSolver->Search());
    EXPECT_EQ(2, finder.Update());
    EXPECT_EQ(3, finder.Update());
}

TEST_F(SPathSolverTest, PortalPointsUseTheNearerEndOfAMissedPortal)
{
    // Two cells joined by a short opening at y 0.8..1 on x = 1; the straight line from (0.5, 0.1) to
    // (1.5, 0.1) misses it, so the way point is the opening's lower end (1, 0.8).
    PathRecord r;
    r.sectors = {{0, {0, 1, 0, 1, 0, 1}}, {1, {1, 2, 0, 1, 0, 1}}};
    r.portals = {{{1, 1, 0.8f, 1, 0, 1}, 0, 1, 0, 1}};
    Load(r);
    const float s[3] = {0.5f, 0.1f, 0}, e[3] = {1.5f, 0.1f, 0};
    SPathFinder finder(&m_Data, s, e);
    ASSERT_EQ(1, finder.Update());
    EXPECT_EQ(Points({{0.5f, 0.1f}, {1.0f, 0.8f}, {1.5f, 0.1f}}), finder.m_PortalPoints);
    EXPECT_EQ(finder.m_PortalPoints, finder.m_SmoothPath);
}

TEST_F(SPathSolverTest, RandomGridsMatchAnIndependentUniformCostSearch)
{
    GUtSRand(7);
    for (int iGrid = 0; iGrid < 40; ++iGrid)
    {
        const int w = 6 + GUtRand() % 6, h = 6 + GUtRand() % 6;
        std::vector<bool> blocked(w * h);
        for (size_t i = 0; i < blocked.size(); ++i)
            blocked[i] = GUtRand() % 100 < 30;
        std::vector<int> cell;
        PathRecord r = PathGrid(w, h, blocked, &cell);
        if (r.sectors.size() < 2)
            continue;
        m_Data.Clear();
        Load(r);
        const int a = GUtRand() % (int)r.sectors.size(), b = GUtRand() % (int)r.sectors.size();
        const float* ba = r.sectors[a].box;
        const float* bb = r.sectors[b].box;
        const float s[3] = {ba[0] + 0.25f, ba[2] + 0.75f, 0}, e[3] = {bb[0] + 0.6f, bb[2] + 0.3f, 0};
        SPathFinder finder(&m_Data, s, e);
        int iResult = 0;
        Run(finder, iResult);
        const double dExpected = UniformCost(r, a, b, s, e);
        if (dExpected < 0)
        {
            EXPECT_EQ(2, iResult) << iGrid;
            continue;
        }
        ASSERT_EQ(1, iResult) << iGrid;
        EXPECT_NEAR(dExpected, finder.m_pSolver->m_PathNodes.front()->m_fG, 1e-3 * (1 + dExpected)) << iGrid;
        // The straightened path runs from the start to the end.
        EXPECT_EQ((SPathPoint2D{s[0], s[1]}), finder.m_SmoothPath.front());
        EXPECT_EQ((SPathPoint2D{e[0], e[1]}), finder.m_SmoothPath.back());
        EXPECT_EQ(finder.m_pSolver->m_Portals.size() + 2, finder.m_PortalPoints.size());
    }
}

TEST_F(SPathSolverTest, ALongSearchSpreadsOverSlicesAndFindsTheSameRoute)
{
    Load(PathGrid(200, 200, {}));
    const float s[3] = {0.5f, 0.5f, 0}, e[3] = {199.5f, 199.5f, 0};
    SPathFinder once(&m_Data, s, e);
    int iResult = 0;
    ASSERT_EQ(1, Run(once, iResult));
    ASSERT_EQ(1, iResult);

    // Every clock read now moves time on by a millisecond: a slice holds about 33 clock reads, one every
    // 64 expansions.
    m_Clock.SetStepPerRead(0.001);
    SPathFinder sliced(&m_Data, s, e);
    EXPECT_EQ(0, sliced.Update());
    const int iCalls = Run(sliced, iResult);
    EXPECT_EQ(1, iResult);
    EXPECT_GT(iCalls, 5);
    EXPECT_EQ(once.m_pSolver->m_Portals, sliced.m_pSolver->m_Portals);
    EXPECT_EQ(once.m_SmoothPath, sliced.m_SmoothPath);
    EXPECT_EQ((size_t)2, once.m_SmoothPath.size());
}

TEST_F(SPathSolverTest, EqualScoresExpandTheFirstAdded)
{
    // A centre with two side arms that score the same, and the end on an island below: the arm added
    // first (the first portal of the centre's list) is expanded first.
    PathRecord r;
    r.sectors = {{0, {1, 2, 1, 2, 0, 1}}, {1, {0, 1, 1, 2, 0, 1}}, {2, {2, 3, 1, 2, 0, 1}}, {3, {1, 2, -6, -5, 0, 1}}};
    r.portals = {{{2, 2, 1, 2, 0, 1}, 0, 2, 0, 1}, {{1, 1, 1, 2, 0, 1}, 0, 1, 0, 1}};
    Load(r);
    const float s[3] = {1.5f, 1.5f, 0}, e[3] = {1.5f, -5.5f, 0};
    SPathSolver solver(s, e, &m_Data.m_Sectors);
    EXPECT_EQ(2, solver.Search());
    ASSERT_EQ(3u, solver.m_Closed.size());
    EXPECT_EQ(m_Data.m_Sectors[0], solver.m_Closed[0]->m_pSector);
    EXPECT_EQ(m_Data.m_Sectors[2], solver.m_Closed[1]->m_pSector);
    EXPECT_EQ(m_Data.m_Sectors[1], solver.m_Closed[2]->m_pSector);
}

TEST_F(SPathSolverTest, UnevenGridsExpandEachSectorOnceAndMatchTheUniformCostSearch)
{
    // Columns and rows of uneven sizes: a cost that falls may leave the node's score the same after
    // rounding, and the node must still come up once only.
    GUtSRand(11);
    int iSearches = 0;
    for (int iGrid = 0; iGrid < 60; ++iGrid)
    {
        const int w = 10 + GUtRand() % 12, h = 10 + GUtRand() % 12;
        std::vector<bool> blocked(w * h);
        for (size_t i = 0; i < blocked.size(); ++i)
            blocked[i] = GUtRand() % 100 < 25;
        PathRecord r = PathGrid(w, h, blocked);
        if (r.sectors.size() < 2)
            continue;
        std::vector<float> X(w + 1), Y(h + 1);
        for (int i = 1; i <= w; ++i)
            X[i] = X[i - 1] + 1.0f + (GUtRand() % 1000) / 337.0f;
        for (int j = 1; j <= h; ++j)
            Y[j] = Y[j - 1] + 1.0f + (GUtRand() % 1000) / 291.0f;
        // Grid lines fall on whole numbers, so each coordinate is a grid line's index.
        for (PathSectorRec& s : r.sectors)
            s.box[0] = X[(int)s.box[0]], s.box[1] = X[(int)s.box[1]], s.box[2] = Y[(int)s.box[2]], s.box[3] = Y[(int)s.box[3]];
        for (PathPortalRec& p : r.portals)
            p.box[0] = X[(int)p.box[0]], p.box[1] = X[(int)p.box[1]], p.box[2] = Y[(int)p.box[2]], p.box[3] = Y[(int)p.box[3]];
        m_Data.Clear();
        Load(r);
        const int a = GUtRand() % (int)r.sectors.size(), b = GUtRand() % (int)r.sectors.size();
        const float* ba = r.sectors[a].box;
        const float* bb = r.sectors[b].box;
        const float s[3] = {(ba[0] + ba[1]) / 2, (ba[2] + ba[3]) / 2, 0}, e[3] = {(bb[0] + bb[1]) / 2, (bb[2] + bb[3]) / 2, 0};
        SPathFinder finder(&m_Data, s, e);
        int iResult = 0;
        Run(finder, iResult);
        std::set<const SPathSector*> expanded;
        for (const SPathNode* p : finder.m_pSolver->m_Closed)
            EXPECT_TRUE(expanded.insert(p->m_pSector).second) << iGrid << ": sector " << p->m_pSector->id;
        const double dExpected = UniformCost(r, a, b, s, e);
        if (dExpected < 0)
        {
            EXPECT_EQ(2, iResult) << iGrid;
            continue;
        }
        ASSERT_EQ(1, iResult) << iGrid;
        EXPECT_NEAR(dExpected, finder.m_pSolver->m_PathNodes.front()->m_fG, 1e-3 * (1 + dExpected)) << iGrid;
        ++iSearches;
    }
    EXPECT_GT(iSearches, 30);
}
