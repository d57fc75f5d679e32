#include "WLib/MSnBound.h"

#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnUniverse.h"
#include "support/G3DNodeFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Any letter other than S, C or A, such as the B in the tables, yields a plain MSnBound, and the
// size is then ignored.
std::unique_ptr<MSnBound> MakeBound(char cKind, float fSize)
{
    switch (cKind)
    {
    case 'S':
        return std::make_unique<MSnBoundSphere>(fSize);
    case 'C':
        return std::make_unique<MSnBoundCube>(fSize, fSize, fSize);
    case 'A':
        return std::make_unique<MSnBoundAA>(fSize, fSize, fSize);
    default:
        return std::make_unique<MSnBound>();
    }
}
} // namespace

TEST(MSnBoundTest, PairTestsAgreeWhicheverBoundIsAsked)
{
    struct Case
    {
        char a, b;
        float fSizeA, fSizeB;
        float fDistance;
        bool bCollide;
    };
    // With sizes of 1 the surfaces meet at distance 2. Spheres count exact contact as a collision,
    // while two axis-aligned boxes do not; the mixed pairs are tried just to either side of 2.
    const Case cases[] = {
        {'S', 'S', 1, 1, 2.0f, true},    {'S', 'S', 1, 1, 2.001f, false}, {'A', 'A', 1, 1, 2.0f, false},
        {'A', 'A', 1, 1, 1.999f, true},  {'S', 'A', 1, 1, 1.999f, true},  {'S', 'A', 1, 1, 2.01f, false},
        {'S', 'C', 1, 1, 1.999f, true},  {'S', 'C', 1, 1, 2.01f, false},  {'C', 'C', 1, 1, 1.99f, true},
        {'C', 'C', 1, 1, 2.01f, false},  {'C', 'A', 1, 1, 1.99f, true},   {'C', 'A', 1, 1, 2.01f, false},
        {'S', 'B', 1, 1, 0.0f, false},   {'A', 'B', 1, 1, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.a) + c.b + " " + std::to_string(c.fDistance));
        auto a = MakeBound(c.a, c.fSizeA);
        auto b = MakeBound(c.b, c.fSizeB);
        b->MoveTo(c.fDistance, 0.0f, 0.0f);
        EXPECT_EQ(a->IsCollideBound(*b) != FALSE, c.bCollide);
        // A plain MSnBound is tried only as the argument, not as the bound being asked.
        if (c.b != 'B')
        {
            EXPECT_EQ(b->IsCollideBound(*a) != FALSE, c.bCollide);
        }
    }
}

TEST(MSnBoundTest, TurnedCubeReachesFurtherAlongItsDiagonal)
{
    MSnBoundCube cube(1, 1, 1);
    MSnBoundSphere sphere(0.3f);
    // The sphere's near side lies at 1.35 - 0.3 = 1.05, just past the cube's face at 1. Turned by
    // 45 degrees, the cube reaches about 1.414 along x and overlaps it.
    sphere.MoveTo(1.35f, 0.0f, 0.0f);
    EXPECT_FALSE(cube.IsCollideBound(sphere));
    cube.Yaw(45.0f);
    EXPECT_TRUE(cube.IsCollideBound(sphere));
}

TEST(MSnBoundTest, SphereMeetsTrianglesThroughPlaneEdgeAndVertex)
{
    struct Case
    {
        const char* pName;
        float tri[9];
        bool bCollide;
    };
    // The sphere has radius 1 at the origin.
    const Case cases[] = {
        {"in the plane far from the edges", {-100, -100, 0, 100, -100, 0, 0, 100, 0}, true},
        {"plane too far", {-100, -100, 1.5f, 100, -100, 1.5f, 0, 100, 1.5f}, false},
        {"edge passes close", {0.5f, -10, 0, 0.5f, 10, 0, 10, 0, 0}, true},
        {"vertex inside", {0.5f, 0, 0, 5, 5, 0, 5, -5, 0}, true},
        {"plane near but triangle beside", {3, 3, 0.5f, 5, 3, 0.5f, 4, 5, 0.5f}, false},
        {"no area", {2, 0, 0, 3, 0, 0, 4, 0, 0}, false},
    };
    MSnBoundSphere sphere(1.0f);
    // The rows separate the ways to touch. In the first, every edge is more than 40 away, so only
    // the plane can answer. In the third, the origin projects outside the triangle and the corners
    // are at least 10 away, leaving the edge at x = 0.5. In the fifth, the plane is within 0.5,
    // but the nearest corner, (3, 3), is over 4 away.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        float tri[9];
        // The copy keeps the const table intact whatever the call does with its array.
        std::copy(c.tri, c.tri + 9, tri);
        EXPECT_EQ(sphere.IsCollideTriangle(tri) != FALSE, c.bCollide);
    }
}

TEST(MSnBoundTest, BoxesMeetTrianglesInTheirFrames)
{
    float tri[9] = {-5, -5, 0.5f, 5, -5, 0.5f, 0, 5, 0.5f};
    MSnBoundAA aa(1, 1, 1);
    MSnBoundCube cube(1, 1, 1);
    EXPECT_TRUE(aa.IsCollideTriangle(tri));
    EXPECT_TRUE(cube.IsCollideTriangle(tri));
    // The boxes now span z from 1 to 3, which leaves the triangle at z = 0.5 below them.
    aa.MoveTo(0.0f, 0.0f, 2.0f);
    cube.MoveTo(0.0f, 0.0f, 2.0f);
    EXPECT_FALSE(aa.IsCollideTriangle(tri));
    EXPECT_FALSE(cube.IsCollideTriangle(tri));
}

TEST(MSnBoundTest, LinesAndBoxesAgainstAxisAlignedBox)
{
    MSnBoundAA aa(1, 1, 1);
    // The box now spans x from 4 to 6, so the line along x crosses it and the one along y misses.
    aa.MoveTo(5.0f, 0.0f, 0.0f);
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 3, 0};
    EXPECT_TRUE(aa.IsCollideLine(a, b));
    EXPECT_FALSE(aa.IsCollideLine(a, c));
    const float half[3] = {1, 1, 1};
    // Around 6.5 the other box starts at 5.5 and overlaps the end at 6; around 7.5 it starts at
    // 6.5 and leaves a gap.
    const float near[3] = {6.5f, 0, 0}, far[3] = {7.5f, 0, 0};
    EXPECT_TRUE(aa.IsCollideBox(half, near, FALSE));
    EXPECT_FALSE(aa.IsCollideBox(half, far, FALSE));
    MSnBoundCube cube(1, 1, 1);
    cube.MoveTo(5.0f, 0.0f, 0.0f);
    EXPECT_TRUE(cube.IsCollideBox(half, near, FALSE));
    EXPECT_FALSE(cube.IsCollideBox(half, far, TRUE));
}

TEST(MSnBoundTest, SetSizeKeepsOrSetsTheRadiusByKind)
{
    MSnBoundSphere sphere(5.0f);
    sphere.SetSize(3, 1, 2);
    // The radius of 5 from the constructor is replaced by 1 when a sphere is resized.
    EXPECT_FLOAT_EQ(sphere.Radius(), 1.0f);
    EXPECT_FLOAT_EQ(sphere.SquaredRadius(), 1.0f);
    EXPECT_FLOAT_EQ(sphere.GetSizeX(), 3.0f);
    MSnBoundCube cube(3, 4, 0);
    // A cube's radius is its half diagonal at construction, here sqrt(9 + 16 + 0) = 5. SetSize
    // leaves it at 5 while the sizes change.
    EXPECT_FLOAT_EQ(cube.Radius(), 5.0f);
    cube.SetSize(1, 1, 1);
    EXPECT_FLOAT_EQ(cube.Radius(), 5.0f);
    EXPECT_FLOAT_EQ(cube.GetSizeZ(), 1.0f);
    // A clone copies size and radius, not the display.
    std::unique_ptr<MSnNode> copy(sphere.Clone());
    // Must hold before the static_casts below, which check nothing themselves.
    ASSERT_EQ(copy->ClassID(), MCLSID_BOUND_SPHERE);
    EXPECT_FLOAT_EQ(static_cast<MSnBoundSphere*>(copy.get())->SquaredRadius(), 1.0f);
    EXPECT_EQ(static_cast<MSnBound*>(copy.get())->Bound(), copy.get());
}

TEST(MSnBoundTest, VerticesPutTheXSizeAlongTheRightAxis)
{
    MSnBoundCube cube(1, 2, 3);
    cube.MoveTo(10.0f, 0.0f, 0.0f);
    // Eight corners of three floats each, so the last corner starts at index 21.
    float v[24];
    cube.GetVertices(v);
    // p + f - r + u first, with r = 1 along x and f = 2 along y.
    EXPECT_FLOAT_EQ(v[0], 9.0f);
    EXPECT_FLOAT_EQ(v[1], 2.0f);
    EXPECT_FLOAT_EQ(v[2], 3.0f);
    // p - f - r - u last.
    EXPECT_FLOAT_EQ(v[21], 9.0f);
    EXPECT_FLOAT_EQ(v[22], -2.0f);
    EXPECT_FLOAT_EQ(v[23], -3.0f);
}

TEST(MSnBoundTest, UnsupportedQuestionsAreProgramErrors)
{
    // EXPECT_DEATH runs its statement in a child process, which the threadsafe style starts by
    // running the test binary afresh. The failure stays there, and its error output must contain
    // MSnBound.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MSnBoundCube cube(1, 1, 1);
    const float a[3] = {0, 0, 0};
    EXPECT_DEATH(cube.IsCollideLine(a, a), "MSnBound");
    MSnBoundSphere sphere(1.0f);
    EXPECT_DEATH(sphere.IsCollideNode(cube), "MSnBound");
}

namespace
{
struct RecordedDisplay : GxIBoundDisplay
{
    // Must point to a live log before a display is made and until the last one is deleted, since
    // the destructor writes to it too.
    static inline std::vector<std::string>* s_pLog = nullptr;
    // Element 9 is the x position, so moving the node to 4 shows up as "matrix 4.000000".
    void SetMatrix(const GMhM12& m) override { s_pLog->push_back("matrix " + std::to_string(m[9])); }
    void Show(BOOL b) override { s_pLog->push_back(b ? "show" : "hide"); }
    ~RecordedDisplay() override { s_pLog->push_back("delete"); }
};

std::vector<float> s_LastLines;

GxIBoundDisplay* MakeRecorded(int, const float* pfLines, const int*)
{
    // Six floats per line, start point then end point. The x axis follows the twelve box edges, so
    // the x of its end is at index 12 * 6 + 3 = 75.
    s_LastLines.assign(pfLines, pfLines + GXI_BOUND_LINE_COUNT * GXI_BOUND_LINE_FLOATS);
    RecordedDisplay::s_pLog->push_back("make");
    return new RecordedDisplay;
}
} // namespace

TEST(MSnBoundTest, DisplayFollowsTheBoundAndIsRebuiltOnResize)
{
    std::vector<std::string> log;
    RecordedDisplay::s_pLog = &log;
    GxIMSnBound::SetDisplayMaker(&MakeRecorded);
    {
        MSnNode node;
        MSnBoundAA* pBound = new MSnBoundAA(1, 2, 3);
        node.Bound(pBound, TRUE);
        pBound->ShowBound(TRUE, 0);
        // Axes at half the size: the x axis ends at 0.5.
        EXPECT_FLOAT_EQ(s_LastLines[12 * 6 + 3], 0.5f);
        // Moving the node only passes a new matrix to the display, whereas the resize below
        // deletes it and makes another that takes over the position and is shown again.
        node.MoveTo(4.0f, 0.0f, 0.0f);
        pBound->SetSize(2, 2, 2);
        // Rebuilt with axes at twice the size.
        EXPECT_FLOAT_EQ(s_LastLines[12 * 6 + 3], 4.0f);
        pBound->ShowBound(FALSE, 0);
        EXPECT_FALSE(pBound->HasDisplay());
    }
    // The maker is shared by all bounds, so it is cleared before a later test needs the engine's
    // own display.
    GxIMSnBound::SetDisplayMaker(nullptr);
    // Hiding logs "delete" and no "hide": the display is dropped, not kept invisible.
    const std::vector<std::string> expected = {"make", "matrix 0.000000", "show", "matrix 4.000000", "delete",
                                               "make", "matrix 4.000000", "show", "delete"};
    EXPECT_EQ(log, expected);
}

TEST(MSnBoundTest, DisplayLinesAreTheBoxEdgesThenTheAxes)
{
    const float size[3] = {1, 2, 3};
    float lines[GXI_BOUND_LINE_COUNT * GXI_BOUND_LINE_FLOATS];
    int colours[GXI_BOUND_LINE_COUNT];
    GxIMSnBound::MakeDisplayLines(size, 2.0f, lines, colours);
    for (int i = 0; i < 12; ++i)
    {
        // The edges come in groups of four along x, y and z. Edge 5 gives axis 1, so it runs from
        // y = -2 to 2 with x at 1 or -1 and z at 3 or -3.
        const int iAxis = i / 4;
        const float* p = lines + 6 * i;
        EXPECT_FLOAT_EQ(p[iAxis], -size[iAxis]);
        EXPECT_FLOAT_EQ(p[3 + iAxis], size[iAxis]);
        for (int k = 0; k < 3; ++k)
            if (k != iAxis)
            {
                EXPECT_FLOAT_EQ(std::abs(p[k]), size[k]);
            }
        EXPECT_EQ(colours[i], GXI_BOUND_RED);
    }
    // The axes use the factor 2: y ends at 2 * 2 = 4 and z at 3 * 2 = 6.
    EXPECT_FLOAT_EQ(lines[13 * 6 + 4], 4.0f);
    EXPECT_EQ(colours[13], GXI_BOUND_GREEN);
    EXPECT_FLOAT_EQ(lines[14 * 6 + 5], 6.0f);
    EXPECT_EQ(colours[14], GXI_BOUND_BLUE);
}

namespace
{
class BoundDisplayTest : public qmtest::G3DSceneFixture
{
  protected:
    // Only ids 0 to 511 are looked at, so the result serves for comparing before and after, not as
    // a total.
    static int CountMaterials()
    {
        int iCount = 0;
        for (int i = 0; i < 512; ++i)
            iCount += KxFindMaterial(i) != nullptr;
        return iCount;
    }
};
} // namespace

TEST_F(BoundDisplayTest, EngineDisplayDrawsTheLinesInTheUniverseScene)
{
    // Declared before the universe so that the first ShowBound finds none. The cube therefore
    // outlives the universe, and its display is already gone by then.
    MSnBoundCube cube(1, 2, 3);
    // No universe: nothing to draw in.
    cube.ShowBound(TRUE, 0);
    EXPECT_FALSE(cube.HasDisplay());
    MSnUniverse universe(0);
    universe.SetGxSlots(0, 0);
    // Counted after the universe is set up, so the difference is due to the display alone.
    const int iMaterials = CountMaterials();
    cube.MoveTo(4.0f, 0.0f, 0.0f);
    cube.ShowBound(TRUE, -1);
    ASSERT_TRUE(cube.HasDisplay());
    EXPECT_EQ(CountMaterials(), iMaterials + 3);
    cube.ShowBound(FALSE, 0);
    EXPECT_FALSE(cube.HasDisplay());
    EXPECT_EQ(CountMaterials(), iMaterials);
}
