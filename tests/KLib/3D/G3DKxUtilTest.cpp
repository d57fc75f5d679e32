/*
 * Fills vertex and polygon arrays of fixed capacity and turns them into engine nodes. Vertices go
 * in first and are named by the index AddVertex returns; polygons refer to those indices, and
 * CreateNode needs both. A refused add returns -1, logs a message and leaves the stored data as it
 * was. The arrays stay filled after CreateNode, so one builder can make several nodes until Reset
 * empties it.
 */
#include "KLib/3D/G3DKxUtil.h"

#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnNode.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class G3DGeometryMakerTest : public qmtest::G3DSceneFixture
{
  protected:
    // A vertex of 8 floats: position (i, 2i, 3i), normal up, texture coordinates (0, 0).
    static std::vector<float> Vertex(float i) { return {i, 2 * i, 3 * i, 0, 0, 1, 0, 0}; }
};
} // namespace

TEST_F(G3DGeometryMakerTest, AFullVertexArrayLogsAndRefuses)
{
    LogCapture log;
    G3DGeometryMaker maker(4, 4, 0);
    // The capacity is four. Filling the last place is not an error; the first message comes with
    // the fifth vertex.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, maker.AddVertex(Vertex(float(i)).data()));
    EXPECT_TRUE(maker.IsVertexBufferFull());
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(-1, maker.AddVertex(Vertex(9).data()));
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("G3DGeometryMaker::AddVertex() error!", log.Messages()[0].sTitle);
    EXPECT_EQ("vertex array overflow !!", log.Messages()[0].sText);
    EXPECT_EQ(4, maker.GetVertexCount());
    // With reuse a stored vertex is still found.
    EXPECT_EQ(2, maker.AddVertex(Vertex(2).data(), TRUE));
}

TEST_F(G3DGeometryMakerTest, ReuseFindsEqualVerticesByTheComparedFloats)
{
    G3DGeometryMaker maker(8, 4, 0);
    EXPECT_EQ(0, maker.AddVertex(Vertex(1).data(), TRUE));
    EXPECT_EQ(0, maker.AddVertex(Vertex(1).data(), TRUE));
    EXPECT_EQ(1, maker.GetVertexCount());
    std::vector<float> moved = Vertex(1);
    moved[6] = 0.5f; // other texture coordinates
    EXPECT_EQ(1, maker.AddVertex(moved.data(), TRUE));
    // Comparing three floats looks at the position alone. Both stored vertices match then, and the
    // first one wins.
    EXPECT_EQ(0, maker.AddVertex(moved.data(), TRUE, 3));
    // Six floats cover position and normal but leave out the texture coordinates, the only place
    // where the two differ.
    EXPECT_EQ(0, maker.FindVertex(moved.data(), 6));
    EXPECT_EQ(-1, maker.FindVertex(Vertex(5).data()));
    // Without reuse an equal vertex is stored again under a new index.
    EXPECT_EQ(2, maker.AddVertex(Vertex(1).data(), FALSE));
}

TEST_F(G3DGeometryMakerTest, PolygonsKeepTheirWindingAndRefuseRepeatedCorners)
{
    LogCapture log;
    G3DGeometryMaker maker(8, 2, 0);
    EXPECT_EQ(0, maker.AddPolygon(3, 1, 0, 1, 2));
    struct Case
    {
        int p, q, r, iWant;
    };
    // Rotating the corners keeps the winding, so 1,2,0 and 2,0,1 match the stored 0,1,2. The
    // orders 0,2,1 and 1,0,2 face the other way and do not.
    for (const Case& c : {Case{1, 2, 0, 0}, Case{2, 0, 1, 0}, Case{0, 2, 1, -1}, Case{1, 0, 2, -1}})
        EXPECT_EQ(c.iWant, maker.FindPolygon(c.p, c.q, c.r)) << c.p << c.q << c.r;
    EXPECT_EQ(0, maker.AddPolygon(3, 1, 1, 2, 0, TRUE));

    // Corner 4 appears twice. The polygon is refused without taking a place: the next one still
    // gets index 1.
    EXPECT_EQ(-1, maker.AddPolygon(0, 0, 4, 5, 4));
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("G3DGeometryMaker::AddPolygon() error!", log.Messages()[0].sTitle);
    EXPECT_EQ("same vertex index in this polygon !!", log.Messages()[0].sText);

    const int aiRecord[5] = {7, 0, 0, 2, 1};
    // A record is two leading values and then three corners. Reuse is on, but 0,2,1 has the
    // opposite winding of the first polygon, so it is added as a new one.
    EXPECT_EQ(1, maker.AddPolygon(aiRecord, TRUE));
    EXPECT_EQ((std::vector<int>{3, 1, 0, 1, 2, 7, 0, 0, 2, 1}),
              std::vector<int>(maker.GetPolygonArray(), maker.GetPolygonArray() + 10));
    // Both places are taken, so even a valid polygon is turned away.
    EXPECT_EQ(-1, maker.AddPolygon(0, 0, 3, 4, 5));
    EXPECT_EQ("poly array overflow !!", log.Messages().back().sText);
}

TEST_F(G3DGeometryMakerTest, InitialDataMayFillTheArraysAndResetStartsOver)
{
    std::vector<float> vertices;
    for (int i = 0; i < 3; ++i)
        for (float f : Vertex(float(i)))
            vertices.push_back(f);
    const int aiPolys[5] = {0, 0, 0, 1, 2};
    // Initial counts equal to the capacity are accepted and fill both arrays exactly.
    G3DGeometryMaker maker(3, 1, 0, 3, vertices.data(), 1, aiPolys);
    EXPECT_EQ(3, maker.GetVertexCount());
    EXPECT_EQ(1, maker.GetPolygonCount());
    EXPECT_TRUE(maker.IsVertexBufferFull());
    EXPECT_TRUE(maker.IsPolygonBufferFull());
    EXPECT_EQ(2, maker.FindVertex(Vertex(2).data()));

    // No vertex data: nothing is taken, the polygons neither.
    G3DGeometryMaker empty(3, 1, 0, 3, nullptr, 1, aiPolys);
    EXPECT_EQ(0, empty.GetVertexCount());
    EXPECT_EQ(0, empty.GetPolygonCount());

    maker.Reset();
    EXPECT_EQ(0, maker.GetVertexCount());
    EXPECT_EQ(0, maker.GetPolygonCount());
    EXPECT_EQ(0, maker.AddVertex(Vertex(4).data()));
}

TEST_F(G3DGeometryMakerTest, CreateNodeGivesTheEngineOneIndexedTriangleList)
{
    G3DGeometryMaker maker(4, 2, 0);
    EXPECT_EQ(0u, maker.CreateNode(FALSE, 0, 1));
    const float afSquare[4][8] = {{0, 0, 0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 1, 1, 0}, {2, 2, 0, 0, 0, 1, 1, 1},
                                  {0, 2, 0, 0, 0, 1, 0, 1}};
    for (const auto& v : afSquare)
        maker.AddVertex(v);
    EXPECT_EQ(0u, maker.CreateNode(FALSE, 0, 1)); // vertices but no polygons
    // The two triangles share the diagonal from vertex 0 to vertex 2, so four vertices are enough
    // for the square.
    maker.AddPolygon(0, 0, 0, 1, 2);
    maker.AddPolygon(0, 0, 0, 2, 3);
    const NODEid id = maker.CreateNode(FALSE, 0, 1);
    ASSERT_TRUE(Exists(id));
    LFnNode h;
    h.SetObjectID(id);
    // The last argument of CreateNode chose scene 1, which must be the node's host.
    EXPECT_EQ(m_uScene1, h.GetHost());
    EXPECT_EQ(4, *static_cast<int*>(h.GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
    float afMaxX = 0, afMaxY = 0;
    // Null is passed for the values the test does not need.
    h.GetBoundingBox(nullptr, &afMaxX, nullptr, &afMaxY, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(2.0f, afMaxX);
    EXPECT_EQ(2.0f, afMaxY);
    // The builder keeps its data and makes another node.
    const NODEid idSecond = maker.CreateNode(FALSE, 0, 1);
    EXPECT_NE(id, idSecond);
    EXPECT_TRUE(Exists(idSecond));
}

TEST_F(G3DGeometryMakerTest, AColourFormatNeedsNineFloatsAVertex)
{
    // The vertex length is the eighth argument and the colour format the ninth. Eight floats with
    // this format stop the program in the constructor.
    EXPECT_DEATH(G3DGeometryMaker(4, 4, 2, 0, nullptr, 0, nullptr, 8, 5), "m_iVertexLen == 9");
    G3DGeometryMaker coloured(4, 4, 2, 0, nullptr, 0, nullptr, 9, 5);
    EXPECT_EQ(0, coloured.GetVertexCount());
}
