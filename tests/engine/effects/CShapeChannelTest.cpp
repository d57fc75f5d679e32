/*
 * Checks the plane, donut, sphere, cylinder, box and billboard channels: which points they
 * contain, where they emit, and what mesh, bounds and node they create. A small wrapper opens up
 * their protected state and moves them without a manager or a file. Tests that call Create first
 * install a recording engine and set the global environment, then clear that environment at the
 * end. Sizes come from m_afFields, whose meaning differs by shape, and many expected numbers rest
 * on the fields' default values.
 */
#include "engine/effects/CShapeChannel.h"

#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Derives from the channel under test to reach its protected members. Because the base depends on
// T, they must be named through this->, or the compiler would not look them up there.
template <class T> class Moved : public T
{
  public:
    Moved() : T(nullptr, nullptr) {}
    void Move(float x, float y, float z)
    {
        EffectMatrix m;
        // The translation sits in row 3 of the matrix.
        m(3, 0) = x, m(3, 1) = y, m(3, 2) = z;
        this->m_Transform.SetMatrix(m);
    }
    const EffectVector& Offset() const { return this->m_ShapeOffset; }
    const EffectVector& Half() const { return this->m_HalfExtents; }
};

struct ContainsCase
{
    EffectVector p;
    bool bInside;
};

TEST(EffectShapes, PlaneAndDonutContainment)
{
    Moved<CPlaneChannel> plane;
    plane.m_afFields[0] = 4.0f;
    plane.m_afFields[1] = 2.0f;
    // Field 0 is the width along x and field 1 the height along z, so the limits are 2 and 1, and
    // points on the edge count as inside. Across y the plane has a small thickness: 0.09 is
    // inside, 0.2 is not.
    const ContainsCase planeCases[] = {
        {{2, 0.05f, -1}, true}, {{2, 0.2f, 0}, false}, {{2.1f, 0, 0}, false}, {{0, -0.09f, 1}, true},
        {{0, 0, 1.01f}, false},
    };
    for (const ContainsCase& c : planeCases)
        EXPECT_EQ(plane.Contains(c.p), c.bInside) << c.p.x << " " << c.p.y << " " << c.p.z;

    Moved<CDonutChannel> donut;
    // By default the ring has radius 20 around z and the tube radius 5. (14, 14, 0) is 19.8 from
    // the axis, only 0.2 from the ring, so it is inside. (20, 0, 5) is exactly 5 away and outside,
    // so the limit is exclusive.
    const ContainsCase donutCases[] = {
        {{-20, 0, 0}, true}, {{0, 20, 4.9f}, true}, {{0, 0, 0}, false}, {{20, 0, 5}, false},
        {{14, 14, 0}, true}, {{0, -25.1f, 0}, false},
    };
    for (const ContainsCase& c : donutCases)
        EXPECT_EQ(donut.Contains(c.p), c.bInside) << c.p.x << " " << c.p.y << " " << c.p.z;
    // The test runs in the channel's own frame.
    donut.Move(100, 0, 0);
    // Moved by 100 in x, world x 80 becomes -20 in the channel's frame, which lies on the ring.
    EXPECT_TRUE(donut.Contains({80, 0, 0}));
    EXPECT_FALSE(donut.Contains({-20, 0, 0}));
}

TEST(EffectShapes, SphereAndCylinderContainment)
{
    Moved<CSphereChannel> sphere;
    sphere.m_afFields[1] = 0.0f; // limits do not matter
    sphere.m_afFields[4] = 100.0f;
    sphere.Move(5, 5, 5);
    // The default radius is 10 and the centre is at 5: z = -4.9 is 9.9 away, z = -5 is exactly 10
    // away and no longer inside.
    EXPECT_TRUE(sphere.Contains({5, 5, -4.9f}));
    EXPECT_FALSE(sphere.Contains({5, 5, -5}));

    Moved<CCylinderChannel> cone;
    cone.m_afFields[0] = 0.0f; // top radius
    // The radius shrinks evenly from 10 at z = -10 to 0 at z = 10, so it is 5 at z = 0. That is
    // why 4.9 is inside there and 5.1 is not.
    const ContainsCase cases[] = {
        {{9.9f, 0, -10}, true}, {{5.1f, 0, 0}, false}, {{4.9f, 0, 0}, true}, {{0, 0, 10.1f}, false},
        {{0, 0, -10.1f}, false},
    };
    for (const ContainsCase& c : cases)
        EXPECT_EQ(cone.Contains(c.p), c.bInside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(EffectShapes, EmitPointsLieInTheirShapes)
{
    Moved<CPlaneChannel> plane;
    Moved<CDonutChannel> donut;
    Moved<CSphereChannel> sphere;
    Moved<CCylinderChannel> tube;
    tube.m_afFields[0] = 5.0f;
    CShapeChannel* shapes[] = {&plane, &donut, &sphere, &tube};
    for (CShapeChannel* p : shapes)
    {
        SCOPED_TRACE(p->GetTypeName());
        for (int i = 0; i < 50; ++i)
        {
            EffectVector w, l;
            p->GetEmitPoint(&w, &l);
            // None of these shapes has been moved, so the world and local points agree.
            EXPECT_EQ(w.x, l.x);
            // Tube points lie on the side; pulled in a little they are inside.
            EffectVector q = p == &tube ? EffectVector{l.x * 0.999f, l.y * 0.999f, l.z} : l;
            if (p == &donut)
            {
                float r = std::sqrt(l.x * l.x + l.y * l.y);
                // Donut points lie on the tube's surface, where the exclusive Contains could
                // reject them, so their distance from the ring is measured instead. Sphere points
                // get a plain radius check with a small tolerance for the same reason.
                EXPECT_NEAR(std::hypot(r - 20.0f, l.z), 5.0f, 1e-3f);
            }
            else if (p == &sphere)
                EXPECT_LE(std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z), 10.0f + 1e-4f);
            else
                EXPECT_TRUE(p->Contains(q)) << l.x << " " << l.y << " " << l.z;
        }
    }
}

TEST(EffectShapes, AnchoredMeshesSitOnTheOrigin)
{
    qmtest::RecordingEffectEngine engine;
    SetEffectEnvironment(1, 0x03000001, 0, 0);
    Moved<CCylinderChannel> tube;
    // Set before Create, which builds the mesh. Anchored, the cylinder runs from z = 0 to 20
    // instead of -10 to 10, and the offset equals its half height.
    tube.GetData()->m_iAnchorMode = 1;
    tube.Create(nullptr, false);
    EXPECT_NE(tube.GetNode(), 0);
    const CEffectMesh& m = tube.GetData()->m_Mesh;
    ASSERT_EQ(m.m_iVertexCount, 42);
    auto z = std::minmax_element(m.m_Vertices.begin(), m.m_Vertices.end(),
                                 [](const EffectMeshVertex& a, const EffectMeshVertex& b) { return a.z < b.z; });
    EXPECT_FLOAT_EQ(z.first->z, 0.0f);
    EXPECT_FLOAT_EQ(z.second->z, 20.0f);
    EXPECT_EQ(tube.Half().z, 10.0f);
    EXPECT_EQ(tube.Offset().z, 10.0f);

    Moved<CSphereChannel> sphere;
    sphere.GetData()->m_iAnchorMode = 1;
    sphere.Create(nullptr, false);
    const CEffectMesh& s = sphere.GetData()->m_Mesh;
    EXPECT_NEAR(s.m_Vertices.front().z, 0.0f, 1e-5f);
    EXPECT_NEAR(s.m_Vertices.back().z, 2.0f, 1e-5f) << "radius 1, scaled by the node";
    // The offset is in full size, 10, while the mesh itself is built with radius 1 and spans only
    // 0 to 2.
    EXPECT_EQ(sphere.Offset().z, 10.0f);

    Moved<CPlaneChannel> plane;
    plane.m_afFields[0] = 4.0f;
    plane.Create(nullptr, false);
    const CEffectMesh& p = plane.GetData()->m_Mesh;
    // Half the width of 4 and half the default height of 10 place this corner at (2, 0, 5).
    EXPECT_NEAR(p.m_Vertices[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.m_Vertices[2].y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.m_Vertices[2].z, 5.0f, 1e-5f);
    // The bounds are a flat box around the rectangle: thin across y = 0 only by the fixed 3.
    plane.UpdateBounds();
    EXPECT_NEAR(plane.GetBoundsMinimum().x, -2.0f, 1e-5f);
    EXPECT_NEAR(plane.GetBoundsMaximum().y, 3.0f, 1e-5f);
    EXPECT_NEAR(plane.GetBoundsMinimum().z, -5.0f, 1e-5f);
    EXPECT_NEAR(plane.GetBoundsMaximum().z, 5.0f, 1e-5f);
    SetEffectEnvironment(0, 0, 0, 0);
}

TEST(EffectShapes, BoxStoresXZYAndStandsOnItsAnchor)
{
    qmtest::RecordingEffectEngine engine;
    SetEffectEnvironment(1, 0x03000001, 0, 0);
    Moved<CBoxChannel> box;
    EXPECT_STREQ(box.GetTypeName(), "BOX");
    // Height along z comes second in the fields and depth along y third. With 2, 4 and 6 the mesh
    // spans -1 to 1 in x, -3 to 3 in y and, being anchored, 0 to 4 in z.
    box.m_afFields[0] = 2.0f; // x
    box.m_afFields[1] = 4.0f; // z
    box.m_afFields[2] = 6.0f; // y
    box.GetData()->m_iAnchorMode = 1;
    box.Create(nullptr, false);
    EXPECT_EQ(box.GetNode(), 500);
    const CEffectMesh& m = box.GetData()->m_Mesh;
    ASSERT_EQ(m.m_iVertexCount, 24);
    float afMin[3] = {1e9f, 1e9f, 1e9f}, afMax[3] = {-1e9f, -1e9f, -1e9f};
    for (const EffectMeshVertex& v : m.m_Vertices)
    {
        const float af[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i)
            afMin[i] = std::min(afMin[i], af[i]), afMax[i] = std::max(afMax[i], af[i]);
    }
    EXPECT_NEAR(afMin[0], -1, 1e-5f);
    EXPECT_NEAR(afMax[0], 1, 1e-5f);
    EXPECT_NEAR(afMin[1], -3, 1e-5f);
    EXPECT_NEAR(afMax[1], 3, 1e-5f);
    EXPECT_NEAR(afMin[2], 0, 1e-5f);
    EXPECT_NEAR(afMax[2], 4, 1e-5f);
    // The half extents keep the field order, so their y is half of the z size. Contains compares
    // in that order too: its limit is 2 on y and 3 on z, the other way round from the mesh.
    EXPECT_EQ(box.Half().y, 2.0f);
    EXPECT_EQ(box.Offset().z, 2.0f);
    EXPECT_TRUE(box.Contains({1, 2, -3}));
    EXPECT_FALSE(box.Contains({0, 2.1f, 0}));
    EXPECT_FALSE(box.Contains({0, 0, 3.1f}));
    for (int i = 0; i < 20; ++i)
    {
        EffectVector w;
        box.GetEmitPoint(&w, nullptr);
        // Emit points use the mesh's axes, with y up to 3 and z up to 2. They are centred on the
        // origin even though the anchored mesh starts at z = 0.
        EXPECT_LE(std::fabs(w.x), 1.0f);
        EXPECT_LE(std::fabs(w.y), 3.0f);
        EXPECT_LE(std::fabs(w.z), 2.0f);
    }
    SetEffectEnvironment(0, 0, 0, 0);
}

TEST(EffectShapes, BoardIsSizedByTheInterpolatedScaleAndBuildsItsOwnNode)
{
    qmtest::RecordingEffectEngine engine;
    SetEffectEnvironment(1, 0x03000001, 0, 0);
    Moved<CBoardChannel> source;
    Moved<CBoardChannel> board;
    EXPECT_STREQ(board.GetTypeName(), "BILLBOARD");
    board.m_afFields[1] = 20.0f;
    board.Move(1, 2, 3);
    // The source never had Create called and so has no node to clone; the board must make its own
    // at its unscaled size of 10 by 20.
    board.Create(&source, false);
    EXPECT_EQ(board.GetNode(), 500);
    EXPECT_TRUE(engine.Saw("board 500 10.000000 20.000000 "));
    EXPECT_FALSE(engine.Saw("clone 0"));
    EXPECT_EQ(board.Half().x, 10.0f);
    ASSERT_NE(board.GetData()->m_pInterpolator, nullptr);
    // Scale x applies to the width and scale z to the height: 10 * 2 = 20 and 20 * 0.5 = 10. Scale
    // y plays no part in the board size.
    board.GetData()->m_pInterpolator->m_Scale = {2.0f, 1.0f, 0.5f};
    board.UpdateVisibility(true);
    EXPECT_TRUE(engine.Saw("position 500 1.000000 2.000000 3.000000"));
    EXPECT_TRUE(engine.Saw("boardsize 500 20.000000 10.000000"));
    // Contains ignores the scale. Around the centre (1, 2, 3) the limits are half of 10 in x and
    // half of 20 in z, so z = 13 is just inside and x = 6.1, which is 5.1 away, is outside.
    EXPECT_TRUE(board.Contains({1, 2.09f, 13}));
    EXPECT_FALSE(board.Contains({1, 2.11f, 3}));
    EXPECT_FALSE(board.Contains({6.1f, 2, 3}));
    SetEffectEnvironment(0, 0, 0, 0);
}

TEST(EffectShapes, ACopyCreatedFromItsSourceClonesTheNode)
{
    qmtest::RecordingEffectEngine engine;
    SetEffectEnvironment(1, 0x03000001, 0, 0);
    Moved<CPlaneChannel> source;
    source.Create(nullptr, false);
    ASSERT_EQ(source.GetNode(), 500);
    // Built on the source's data, so both channels see one mesh. That is why the copy reports four
    // vertices below without having built any.
    CPlaneChannel copy(nullptr, source.GetData());
    copy.CopyFrom(source);
    // Drops the calls made while the source was created, leaving only those from the copy's
    // Create.
    engine.calls.clear();
    copy.Create(&source, false);
    EXPECT_EQ(copy.GetNode(), 501);
    EXPECT_TRUE(engine.Saw("clone 500"));
    EXPECT_FALSE(engine.Saw("triangles 501 4 2")) << "no mesh is built for the copy";
    EXPECT_EQ(copy.GetData()->m_Mesh.m_iVertexCount, 4);
    SetEffectEnvironment(0, 0, 0, 0);
}

TEST(EffectShapes, FieldsRoundTripAndCopy)
{
    Moved<CDonutChannel> a;
    // Multiples of 1.5 are exact in a float, so the comparisons need no tolerance.
    for (int i = 0; i < 6; ++i)
        a.m_afFields[i] = 1.5f * i;
    CEffectWriter out;
    ASSERT_TRUE(a.Save(out));
    const std::vector<uint8_t>& bytes = out.Bytes();
    Moved<CDonutChannel> b;
    CEffectReader in(bytes.data(), bytes.size());
    ASSERT_TRUE(b.Load(in));
    EXPECT_EQ(in.Left(), 0u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b.m_afFields[i], 1.5f * i);
    // Cut inside the fields: the rest keep their defaults.
    Moved<CDonutChannel> c;
    // Six floats take 24 bytes, and 14 remain: three whole floats and two bytes of the fourth.
    // Fields 0 to 2 are read, field 3 onward keep their defaults, and Load still succeeds.
    CEffectReader cut(bytes.data(), bytes.size() - 10);
    ASSERT_TRUE(c.Load(cut));
    EXPECT_EQ(c.m_afFields[2], 3.0f);
    EXPECT_EQ(c.m_afFields[3], 360.0f);
    EXPECT_EQ(c.m_afFields[4], 0.0f);
    EXPECT_EQ(c.m_afFields[5], 360.0f);
    Moved<CDonutChannel> d;
    d.CopyFrom(a);
    EXPECT_EQ(d.m_afFields[5], 7.5f);
    EXPECT_STREQ(a.GetTypeName(), "DONUT");
}
} // namespace
