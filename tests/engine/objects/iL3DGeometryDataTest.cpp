/*
 * Checks how a progressive mesh accepts its data, drops to a lower level of detail, clones itself
 * and takes on extra texture coordinates. Strip builds a predictable model whose arrays Set hands
 * to the object under test. SetLevel then changes how many vertices and triangles are in use,
 * returning 1 when that changes them and 0 when the level stays the same. Spoiled copies of the
 * same strip check that refused input leaves the object empty.
 */
#include "engine/objects/iL3DGeometryData.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// A strip of n vertices: face i is (i, i + 1, i + 2), vertex i collapses onto i - 1, so the first face
// with a vertex at or past the kept count collapses to a degenerate triangle.
struct Strip
{
    // Each vertex takes 8 floats, and n vertices give n - 2 faces, so Strip(10) has 8 faces and
    // Strip(100) has 98.
    explicit Strip(int n)
        : vertices(static_cast<std::size_t>(n) * 8, 0.0f), collapse(static_cast<std::size_t>(n))
    {
        for (int i = 0; i < n; ++i)
        {
            // The first float holds the vertex's own index, so a test can tell which vertex it
            // reads: float 8 must be 1 and float 9 * 8 must be 9.
            vertices[static_cast<std::size_t>(i) * 8] = static_cast<float>(i);
            collapse[static_cast<std::size_t>(i)] = i > 0 ? i - 1 : 0;
        }
        for (int i = 0; i + 2 < n; ++i)
        {
            iL3DFace f;
            f.m_iMaterial = i % 2;
            f.m_aiVertex[0] = i;
            f.m_aiVertex[1] = i + 1;
            f.m_aiVertex[2] = i + 2;
            faces.push_back(f);
        }
    }
    int Set(iL3DGeometryData& g, int iMinimum = 3) const
    {
        return g.Set(vertices.data(), static_cast<int>(vertices.size() / 8), faces.data(),
                     static_cast<int>(faces.size()), collapse.data(), iMinimum, 0, 0);
    }
    std::vector<float> vertices;
    std::vector<int32_t> collapse;
    std::vector<iL3DFace> faces;
};

TEST(iL3DGeometryDataTest, FullLevelAfterSetChangesNothing)
{
    iL3DGeometryData g;
    // The strip is a temporary that dies with this statement, so the vertex read below needs Set
    // to have kept its own copy.
    ASSERT_EQ(Strip(10).Set(g), 1);
    EXPECT_EQ(g.GetVertexNumber(), 10);
    EXPECT_EQ(g.GetTriangleNumber(), 8);
    EXPECT_EQ(g.GetVertices()[8], 1.0f);
    EXPECT_EQ(g.SetLevel(1.0f, 0), 0);
}

TEST(iL3DGeometryDataTest, LowestLevelKeepsThreeVerticesAndTheFacesBeforeTheFirstDegenerateOne)
{
    iL3DGeometryData g;
    ASSERT_EQ(Strip(100).Set(g), 1);
    EXPECT_EQ(g.SetLevel(0.0f, 0), 1);
    EXPECT_EQ(g.GetVertexNumber(), 3);
    // Face 0 (0, 1, 2) keeps; face 1 (1, 2, 3) collapses to (1, 2, 2).
    EXPECT_EQ(g.GetTriangleNumber(), 1);
    EXPECT_EQ(g.SetLevel(-5.0f, 0), 0); // clamped to 0: the same level
    EXPECT_EQ(g.SetLevel(7.0f, 0), 1);  // clamped to 1
    EXPECT_EQ(g.GetVertexNumber(), 100);
    EXPECT_EQ(g.GetTriangleNumber(), 98);
}

TEST(iL3DGeometryDataTest, LevelsCountFromTheMinimumWhenAsked)
{
    iL3DGeometryData g;
    ASSERT_EQ(Strip(21).Set(g, 11), 1);
    // With the second argument 1 the level spans 11 to 21 vertices: 11 + 0.5 * 10 = 16. Face 14 is
    // the first to use vertex 16, which leaves faces 0 to 13.
    EXPECT_EQ(g.SetLevel(0.5f, 1), 1);
    EXPECT_EQ(g.GetVertexNumber(), 16);
    EXPECT_EQ(g.GetTriangleNumber(), 14);
    // Follows the collapse chain 20, 19, 18 and on until the index is below the count of 16, so
    // 15; 5 is below it already. With a count of 0 the chain still has to end, at vertex 0.
    EXPECT_EQ(g.Collapse(20, 16), 15);
    EXPECT_EQ(g.Collapse(5, 16), 5);
    EXPECT_EQ(g.Collapse(5, 0), 0);
}

TEST(iL3DGeometryDataTest, CloneCopiesEverythingAtFullLevel)
{
    iL3DGeometryData g;
    Strip(10).Set(g);
    // Reducing the source first shows that the clone starts from the full 10 vertices, not from
    // the level in use.
    g.SetLevel(0.0f, 0);
    iL3DGeometryData* c = g.Clone();
    EXPECT_EQ(c->m_iRefCount, 1);
    EXPECT_EQ(c->GetVertexNumber(), 10);
    EXPECT_EQ(c->GetTriangleNumber(), 8);
    EXPECT_NE(c->GetVertices(), g.GetVertices());
    EXPECT_EQ(c->GetVertices()[9 * 8], 9.0f);
    EXPECT_EQ(c->SetLevel(0.0f, 0), 1);
    delete c;
}

TEST(iL3DGeometryDataTest, HostileInputIsRefused)
{
    struct Case
    {
        const char* what;
        void (*spoil)(Strip&, int&);
    } cases[] = {
        {"a face past the vertices", [](Strip& s, int&) { s.faces[1].m_aiVertex[2] = 5; }},
        {"a negative face vertex", [](Strip& s, int&) { s.faces[0].m_aiVertex[0] = -1; }},
        {"a collapse onto a higher vertex", [](Strip& s, int&) { s.collapse[3] = 4; }},
        {"a collapse onto itself", [](Strip& s, int&) { s.collapse[2] = 2; }},
        {"a negative count", [](Strip&, int& n) { n = -1; }},
        {"a size past a 32-bit byte count", [](Strip&, int& n) { n = 0x7FFFFFFF / 16; }},
    };
    for (const Case& c : cases)
    {
        Strip strip(5);
        int n = 5;
        c.spoil(strip, n);
        LogCapture log;
        iL3DGeometryData g;
        EXPECT_EQ(g.Set(strip.vertices.data(), n, strip.faces.data(), static_cast<int>(strip.faces.size()),
                        strip.collapse.data(), 3, 0, 0),
                  0)
            << c.what;
        EXPECT_EQ(g.GetVertexNumber(), 0) << c.what;
        EXPECT_EQ(g.GetVertices(), nullptr) << c.what;
        EXPECT_EQ(log.Messages().size(), 1u) << c.what;
    }
}

TEST(iL3DGeometryDataTest, ExtraSetsAreAppendedPerVertexUpToEight)
{
    iL3DGeometryData g;
    Strip(3).Set(g);
    const int32_t one[1] = {2};
    const std::vector<float> first = {0, 1, 10, 11, 20, 21};
    ASSERT_EQ(g.AppendExtraTextureCoordinates(first.data(), one, 1), 1);
    const int32_t two[2] = {2, 2};
    // Values run vertex by vertex: 2, 3 and 4, 5 are the two new sets of vertex 0, and they land
    // behind its existing 0, 1.
    const std::vector<float> more = {2, 3, 4, 5, 12, 13, 14, 15, 22, 23, 24, 25};
    ASSERT_EQ(g.AppendExtraTextureCoordinates(more.data(), two, 2), 1);
    EXPECT_EQ(g.GetExtraSetCount(), 3);
    const std::vector<float> expected = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25};
    EXPECT_EQ(std::vector<float>(g.GetExtraTextureCoordinates(), g.GetExtraTextureCoordinates() + 18),
              expected);

    EXPECT_EQ(g.AppendExtraTextureCoordinates(nullptr, one, 1), 0);
    EXPECT_EQ(g.AppendExtraTextureCoordinates(first.data(), one, 0), 0);
}

TEST(iL3DGeometryDataTest, AppendingThreeSetsToSevenAddsOne)
{
    iL3DGeometryData g;
    Strip(3).Set(g);
    const int32_t seven[7] = {1, 1, 1, 1, 1, 1, 1};
    const std::vector<float> v7(21, 1.0f);
    ASSERT_EQ(g.AppendExtraTextureCoordinates(v7.data(), seven, 7), 1);
    const int32_t three[3] = {1, 1, 1};
    // Per vertex: the three new sets' values 5, 6, 7; only the first is taken.
    const std::vector<float> v3 = {5, 6, 7, 5, 6, 7, 5, 6, 7};
    ASSERT_EQ(g.AppendExtraTextureCoordinates(v3.data(), three, 3), 1);
    EXPECT_EQ(g.GetExtraSetCount(), 8);
    const float* p = g.GetExtraTextureCoordinates();
    // The stride is now 8 floats, and slot 7 is the eighth set.
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(p[v * 8 + 7], 5.0f);
    EXPECT_EQ(g.AppendExtraTextureCoordinates(v3.data(), three, 1), 0);
}
} // namespace
