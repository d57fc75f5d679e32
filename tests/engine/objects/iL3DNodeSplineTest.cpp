#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "support/LogCapture.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using iL3DNodeSplineTest = qmtest::NodeScene;

// n points along x: (0,0,0), (1,0,0), ...
std::vector<float> Line(int n)
{
    std::vector<float> p;
    for (int i = 0; i < n; ++i)
        p.insert(p.end(), {static_cast<float>(i), static_cast<float>(i % 2), 0.0f});
    return p;
}

iL3DCurve* Curve(iL3DNode* n)
{
    iL3DElement* e = n->GetCurrentElement();
    return e && e->m_iKind == BSPLINE ? static_cast<iL3DCurve*>(e->m_pData) : nullptr;
}

iL3DSurface* Surface(iL3DNode* n)
{
    iL3DElement* e = n->GetCurrentElement();
    return e && e->m_iKind == BSPLINE_SURFACE ? static_cast<iL3DSurface*>(e->m_pData) : nullptr;
}

std::vector<float> Knots(int iCount, int iDegree)
{
    std::vector<float> k;
    for (int i = 0; i < iCount + iDegree + 1; ++i)
        k.push_back(static_cast<float>(i));
    return k;
}
} // namespace

TEST_F(iL3DNodeSplineTest, UniformCubicCurvesHaveTheirSegmentCounts)
{
    struct Case
    {
        int iCount;
        int bOpen;
        int iSegments; // -1: refused
    };
    const Case cases[] = {{7, 1, 4}, {7, 0, 7}, {4, 1, 1}, {3, 0, 3}, {3, 1, -1}, {2, 0, -1}};
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iCount * 10 + c.bOpen);
        iL3DNode* n = NewNode();
        const std::vector<float> p = Line(c.iCount);
        n->CubicUBSpline(p.data(), c.iCount, -1, c.bOpen, 1, 8);
        iL3DCurve* pCurve = Curve(n);
        if (c.iSegments < 0)
        {
            EXPECT_EQ(nullptr, n->GetFirstElement());
            continue;
        }
        ASSERT_NE(nullptr, pCurve);
        EXPECT_EQ(c.iSegments, pCurve->m_iSegmentCount);
        EXPECT_EQ(static_cast<size_t>(c.iSegments) * 12, pCurve->m_Segments.size());
        EXPECT_EQ(c.bOpen, pCurve->m_iOpen);
        EXPECT_TRUE(pCurve->m_Knots.empty());
        EXPECT_EQ(8, pCurve->m_iSteps);
        EXPECT_NE(0u, n->GetCurrentElement()->m_uFlags & KX_ELEMENT_REBUILD);
    }
}

TEST_F(iL3DNodeSplineTest, SegmentCoefficientsFollowTheBasisAndTheClosedOnesWrap)
{
    iL3DNode* n = NewNode();
    const std::vector<float> p = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    n->CubicUBSpline(p.data(), 4, -1, 1, 0, 4);
    const std::vector<float>& s = Curve(n)->m_Segments;
    // x rows t^3, t^2, t, 1: the curve runs from 1 to 2.
    EXPECT_NEAR(0.0f, s[0], 1e-6f);
    EXPECT_NEAR(0.0f, s[3], 1e-6f);
    EXPECT_NEAR(1.0f, s[6], 1e-6f);
    EXPECT_NEAR(1.0f, s[9], 1e-6f);

    // Closed, 7 points: the last segment is (P6, P0, P1, P2), whose start is (P6 + 4 P0 + P1) / 6.
    iL3DNode* c = NewNode();
    const std::vector<float> q = Line(7);
    c->CubicUBSpline(q.data(), 7, -1, 0, 0, 4);
    const std::vector<float>& w = Curve(c)->m_Segments;
    const float* last = &w[6 * 12];
    EXPECT_NEAR((q[18] + 4 * q[0] + q[3]) / 6.0f, last[9], 1e-5f);
    EXPECT_NEAR((q[19] + 4 * q[1] + q[4]) / 6.0f, last[10], 1e-5f);
}

TEST_F(iL3DNodeSplineTest, KnottedAndRationalCurvesStoreTheirDefinition)
{
    iL3DNode* n = NewNode();
    const std::vector<float> p = Line(6);
    const std::vector<float> k = Knots(6, 2);
    const std::vector<float> w(6, 1.0f);
    n->NURBSpline(2, p.data(), 6, k.data(), w.data(), -1, 1, 20);
    iL3DCurve* c = Curve(n);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->m_iRational);
    EXPECT_EQ(4, c->m_iSegmentCount);
    EXPECT_EQ(9u, c->m_Knots.size());
    EXPECT_EQ(p, c->m_WeightedPoints); // weights 1: the points themselves
    // The element's box: min, max and the centroid of the control points.
    const std::vector<float>& b = n->GetCurrentElement()->m_Bounds;
    ASSERT_EQ(static_cast<size_t>(KX_BOUNDS_FLOATS), b.size());
    EXPECT_EQ((std::vector<float>{0, 5, 0, 1, 0, 0, 2.5f, 0.5f, 0}), b);

    iL3DNode* m = NewNode();
    m->BSpline(3, p.data(), 6, Knots(6, 3).data(), -1, 0, 20);
    EXPECT_EQ(0, Curve(m)->m_iRational);
    EXPECT_EQ(3, Curve(m)->m_iSegmentCount);
    EXPECT_TRUE(Curve(m)->m_WeightedPoints.empty());

    LogCapture log;
    iL3DNode* bad = NewNode();
    bad->BSpline(0, p.data(), 6, k.data(), -1, 0, 20);
    bad->BSpline(3, p.data(), 3, k.data(), -1, 0, 20); // fewer points than degree + 1
    bad->BSpline(2, p.data(), 6, nullptr, -1, 0, 20);
    EXPECT_EQ(nullptr, bad->GetFirstElement());
}

TEST_F(iL3DNodeSplineTest, ChangesNeedTheRightKindOfCurve)
{
    iL3DNode* n = NewNode();
    const std::vector<float> p = Line(7);
    n->CubicUBSpline(p.data(), 7, -1, 1, 0, 4);
    n->GetCurrentElement()->m_uFlags = 0;
    const std::vector<float> q = Line(9);
    n->ModifyCubicUBSpline(q.data(), 9);
    EXPECT_EQ(6, Curve(n)->m_iSegmentCount);
    EXPECT_EQ(q, Curve(n)->m_Points);
    EXPECT_NE(0u, n->GetCurrentElement()->m_uFlags & KX_ELEMENT_REBUILD);
    // A cubic curve is not a knotted one, and a plain curve not a rational one.
    n->ModifyBSpline(p.data(), Knots(7, 3).data(), 7);
    n->ModifyNURBSpline(p.data(), Knots(7, 3).data(), nullptr, 7);
    EXPECT_EQ(q, Curve(n)->m_Points);

    iL3DNode* k = NewNode();
    k->BSpline(2, p.data(), 7, Knots(7, 2).data(), -1, 0, 10);
    // A new count without the knots: nothing; with both: counts follow.
    k->ModifyBSpline(q.data(), nullptr, 9);
    EXPECT_EQ(p, Curve(k)->m_Points);
    k->ModifyBSpline(q.data(), Knots(9, 2).data(), 9);
    EXPECT_EQ(7, Curve(k)->m_iSegmentCount);
    EXPECT_EQ(12u, Curve(k)->m_Knots.size());
    // A count of 0 keeps the count and takes the given points.
    const std::vector<float> r(27, 2.0f);
    k->ModifyBSpline(r.data(), nullptr, 0);
    EXPECT_EQ(r, Curve(k)->m_Points);

    iL3DNode* plain = NewNode();
    plain->ModifyCubicUBSpline(q.data(), 9); // no element: nothing
    EXPECT_EQ(nullptr, plain->GetFirstElement());
}

TEST_F(iL3DNodeSplineTest, SurfacesHaveTheirPatchCountsAndCoefficients)
{
    // 5 x 6 control points (u x v), z = u: every patch is the plane z = u's own parameter.
    std::vector<float> p;
    for (int v = 0; v < 6; ++v)
        for (int u = 0; u < 5; ++u)
            p.insert(p.end(), {static_cast<float>(u), static_cast<float>(v), static_cast<float>(u)});
    iL3DNode* n = NewNode();
    n->CubicUBSplineSurface(p.data(), 5, 6, -1, 1, 1, 3, 4);
    iL3DSurface* s = Surface(n);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(2, s->m_iPatchesU);
    EXPECT_EQ(3, s->m_iPatchesV);
    EXPECT_EQ(2u * 3u * 48u, s->m_Patches.size());
    EXPECT_EQ(1, s->m_iTwoSided);
    // Patch (v 1, u 1), x matrix: rows powers of u, columns powers of v. x = 1 + 1 + u at (0, 0) is
    // 2 (the constant term) and dx/du = 1, nothing in v.
    const float* x = &s->m_Patches[static_cast<size_t>((1 * 2 + 1) * 48)];
    EXPECT_NEAR(2.0f, x[15], 1e-5f);
    EXPECT_NEAR(1.0f, x[11], 1e-5f);
    EXPECT_NEAR(0.0f, x[14], 1e-5f);
    const float* y = x + 16;
    EXPECT_NEAR(2.0f, y[15], 1e-5f); // y = v index 1 + 1
    EXPECT_NEAR(1.0f, y[14], 1e-5f);

    iL3DNode* k = NewNode();
    k->BSplineSurface(2, 3, p.data(), 5, 6, Knots(5, 2).data(), Knots(6, 3).data(), -1, 0, 0, 8, 8);
    ASSERT_NE(nullptr, Surface(k));
    EXPECT_EQ(3, Surface(k)->m_iPatchesU);
    EXPECT_EQ(3, Surface(k)->m_iPatchesV);
    EXPECT_EQ(8u, Surface(k)->m_Knots.size());
    EXPECT_EQ(10u, Surface(k)->m_KnotsV.size());
    EXPECT_TRUE(Surface(k)->m_Patches.empty());

    LogCapture log;
    iL3DNode* bad = NewNode();
    bad->CubicUBSplineSurface(p.data(), 3, 6, -1, 0, 0, 3, 3);
    bad->BSplineSurface(5, 3, p.data(), 5, 6, Knots(5, 5).data(), Knots(6, 3).data(), -1, 0, 0, 8, 8);
    EXPECT_EQ(nullptr, bad->GetFirstElement());
}
