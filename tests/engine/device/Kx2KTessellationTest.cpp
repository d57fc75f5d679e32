/*
 * Checks the vertex and index buffers built for curves and surfaces. A test fills a curve or
 * surface, adds it to a node as an element and calls Build, which creates the node's render slots
 * and hands back the last one. Floats and Indices then copy the buffers out for comparison with
 * values worked out by hand. Curve vertices take 3 floats; surface vertices take 8, with position,
 * normal and texture coordinates in that order.
 */
#include "engine/device/Kx2KRenderSlot.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
class TessellationTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        ASSERT_NE(0u, CreateDevice());
    }
    iL3DElement* Add(iL3DNode& node, int iKind, iL3DElementData* pData, uint32_t uFlags = 0)
    {
        auto* e = new iL3DElement;
        e->m_iKind = iKind;
        e->m_pData = pData;
        e->m_uFlags = uFlags;
        e->m_Bounds.assign(KX_BOUNDS_FLOATS, 0.0f);
        node.AppendElement(e);
        return e;
    }
    Kx2KRenderSlot* Build(iL3DNode& node)
    {
        node.m_uDeviceRecord = Kx2KCreateRenderSlots(Record(), &node);
        Kx2KRenderSlotSet* p = Kx2KFindRenderSlotSet(node.m_uDeviceRecord);
        // Null when no slot set was made or it is empty, so callers test the result first. The
        // handle stays in the node, which lets a test look the set up again for its render mode.
        return p && !p->slots.empty() ? p->slots.back() : nullptr;
    }
    static std::vector<float> Floats(const Kx2KRenderSlot* p)
    {
        const std::vector<uint8_t> b = Pf::RecordingBytesOf(p->pVertexBuffer);
        std::vector<float> v(b.size() / 4);
        std::memcpy(v.data(), b.data(), v.size() * 4);
        return v;
    }
    static std::vector<uint16_t> Indices(const Kx2KRenderSlot* p, size_t n)
    {
        const std::vector<uint8_t> b = Pf::RecordingBytesOf(p->pIndexBuffer);
        // n caps the result at the indices a test cares about, and a shorter buffer gives fewer
        // instead of reading past its end.
        std::vector<uint16_t> v(std::min(n, b.size() / 2));
        std::memcpy(v.data(), b.data(), v.size() * 2);
        return v;
    }
    // A flat patch: x = u, y = v, z = 0.
    static std::vector<float> FlatPatch()
    {
        // Three 4 x 4 blocks of coefficients for x, y and z. Rows hold falling powers of u and
        // columns falling powers of v: row 2, column 3 is u, and row 3, column 2 is v.
        std::vector<float> m(48, 0.0f);
        m[0 * 16 + 2 * 4 + 3] = 1.0f;
        m[1 * 16 + 3 * 4 + 2] = 1.0f;
        return m;
    }
    static iL3DCurve* ClampedCurve()
    {
        auto* c = new iL3DCurve;
        c->m_iDegree = 2;
        c->m_Points = {0, 0, 0, 1, 2, 0, 3, 2, 0, 4, 0, 1};
        // 4 points + degree 2 + 1 = 7 knots. Each end value is repeated three times, degree + 1,
        // which makes the curve start and end on its first and last points.
        c->m_Knots = {0, 0, 0, 0.5f, 1, 1, 1};
        c->m_iSteps = 4;
        return c;
    }
};
} // namespace

TEST_F(TessellationTest, CubicSplineSegmentsByForwardDifferences)
{
    iL3DNode node(nullptr);
    auto* c = new iL3DCurve;
    c->m_iSteps = 10;
    // x = t^3, y = t; then x = 2 + t^2, z = t
    c->m_Segments = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 2, 0, 0};
    Add(node, BSPLINE, c);
    Kx2KRenderSlot* p = Build(node);
    ASSERT_NE(nullptr, p);
    // 2 segments * 10 steps + 1: the vertex where they meet is stored once.
    EXPECT_EQ(21, p->iVertexCount);
    EXPECT_EQ(20, p->iPrimitiveCount);
    EXPECT_EQ(static_cast<int>(Pf::kPrimLineStrip), p->iPrimitiveType);
    const std::vector<float> v = Floats(p);
    EXPECT_NEAR(0.001f, v[3], 1e-5f); // t = 0.1 on the first segment
    EXPECT_NEAR(3.0f, v[60], 1e-4f);  // the end of the second segment
    EXPECT_NEAR(1.0f, v[62], 1e-4f);
    // The first segment ends at x = 1, so reading 2 here shows that the shared vertex comes from
    // the second.
    EXPECT_NEAR(2.0f, v[30], 1e-5f); // the second segment starts from its own constants
}

TEST_F(TessellationTest, ClampedBSplineEndsOnItsEndPointsAndUnitWeightsMatch)
{
    iL3DNode plain(nullptr), rational(nullptr);
    Add(plain, BSPLINE, ClampedCurve());
    iL3DCurve* r = ClampedCurve();
    r->m_iRational = 1;
    // With unit weights the divisor is the sum of the basis functions, which is 1, so both curves
    // must agree.
    r->m_Weights = {1, 1, 1, 1};
    Add(rational, BSPLINE, r);
    Kx2KRenderSlot* a = Build(plain);
    Kx2KRenderSlot* b = Build(rational);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(5, a->iVertexCount);
    const std::vector<float> va = Floats(a), vb = Floats(b);
    EXPECT_FLOAT_EQ(0.0f, va[0]);
    EXPECT_FLOAT_EQ(4.0f, va[12]);
    EXPECT_FLOAT_EQ(1.0f, va[14]);
    ASSERT_EQ(va.size(), vb.size());
    for (size_t i = 0; i < va.size(); ++i)
        EXPECT_NEAR(va[i], vb[i], 1e-5f) << i;
}

TEST_F(TessellationTest, BadCurveDataBuildsNothing)
{
    struct Case
    {
        int iDegree;
        size_t uKnots;
        // Starting from the valid 2, 7, 4: a knot too few, degree 0 with 4 knots, no steps, far
        // too many steps, and a degree beyond what 4 points allow.
        int iSteps;
    } cases[] = {{2, 6, 4}, {0, 4, 4}, {2, 7, 0}, {2, 7, 100000}, {13, 7, 4}};
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        iL3DCurve* curve = ClampedCurve();
        curve->m_iDegree = c.iDegree;
        curve->m_Knots.resize(c.uKnots, 1.0f);
        curve->m_iSteps = c.iSteps;
        Add(node, BSPLINE, curve);
        Kx2KRenderSlot* p = Build(node);
        // Either outcome counts as nothing built: no slot, or a slot without a vertex buffer.
        EXPECT_TRUE(!p || !p->pVertexBuffer) << c.iDegree << " " << c.uKnots << " " << c.iSteps;
    }
}

TEST_F(TessellationTest, CubicPatchesShareTheirSeam)
{
    iL3DNode node(nullptr);
    auto* s = new iL3DSurface;
    s->m_iPatchesU = 2;
    s->m_iPatchesV = 1;
    s->m_Patches = FlatPatch();
    const std::vector<float> second = FlatPatch();
    s->m_Patches.insert(s->m_Patches.end(), second.begin(), second.end());
    Add(node, BSPLINE_SURFACE, s);
    Kx2KRenderSlot* p = Build(node);
    ASSERT_NE(nullptr, p);
    // Each patch is cut into 4 steps per direction, so 2 * 4 + 1 = 9 by 4 + 1 = 5. Patches with
    // separate seams would need 2 * 25 = 50.
    EXPECT_EQ(45, p->iVertexCount); // 9 x 5
    EXPECT_EQ(2 * 8 * 4, p->iPrimitiveCount);
    const std::vector<float> v = Floats(p);
    const float* last = &v[44 * 8];
    EXPECT_NEAR(1.0f, last[0], 1e-5f);
    EXPECT_NEAR(1.0f, last[1], 1e-5f);
    // The sign is left open, since either side of the flat patch may be its front.
    EXPECT_NEAR(1.0f, std::fabs(v[3 * 8 + 5]), 1e-5f); // normal along z
    EXPECT_NEAR(1.0f, last[6], 1e-5f);                  // texture coordinates reach 1
    EXPECT_EQ(1, Kx2KFindRenderSlotSet(node.m_uDeviceRecord)->iRenderMode);
}

TEST_F(TessellationTest, SolidAndGridIndicesOfAThreeByThreeGrid)
{
    struct Case
    {
        int iTwoSided;
        uint32_t uFlags;
        int iPrimitives;
    } cases[] = {{0, 0, 8}, {1, 0, 16}, {0, KX_ELEMENT_WIREFRAME, 16}};
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        auto* s = new iL3DSurface;
        s->m_iRows = s->m_iColumns = 2;
        s->m_iDegreeU = s->m_iDegreeV = 1;
        s->m_Points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
        s->m_Knots = s->m_KnotsV = {0, 0, 1, 1};
        s->m_iStepsU = s->m_iStepsV = 2;
        s->m_iTwoSided = c.iTwoSided;
        Add(node, BSPLINE_SURFACE, s, c.uFlags);
        Kx2KRenderSlot* p = Build(node);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(9, p->iVertexCount);
        EXPECT_EQ(c.iPrimitives, p->iPrimitiveCount);
        if (c.uFlags)
        {
            // One strip of 17 indices that runs along 16 edges, each once: the 12 sides of the
            // grid squares and the 4 diagonals, such as 4 to 0.
            EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 5, 1, 4, 0, 3, 4, 5, 8, 4, 7, 3, 6, 7, 8}), Indices(p, 17));
            EXPECT_EQ(3, Kx2KFindRenderSlotSet(node.m_uDeviceRecord)->iRenderMode);
        }
        else
        {
            const std::vector<uint16_t> idx = Indices(p, static_cast<size_t>(3 * c.iPrimitives));
            EXPECT_EQ((std::vector<uint16_t>{0, 4, 1, 0, 3, 4}), std::vector<uint16_t>(idx.begin(), idx.begin() + 6));
            if (c.iTwoSided)
            {
                // The back faces follow the 8 front triangles, so they start at index 8 * 3 = 24.
                // They repeat the front ones with the last two corners swapped, which turns the
                // winding round.
                EXPECT_EQ((std::vector<uint16_t>{0, 1, 4, 0, 4, 3}), std::vector<uint16_t>(idx.begin() + 24, idx.begin() + 30));
            }
        }
        const std::vector<float> v = Floats(p);
        EXPECT_NEAR(0.5f, v[4 * 8 + 0], 1e-5f); // the centre vertex
        EXPECT_NEAR(1.0f, std::fabs(v[4 * 8 + 5]), 1e-5f);
    }
}
