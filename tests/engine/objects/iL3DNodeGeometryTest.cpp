/*
 * GoogleTest cases that build line sets, particle boards, indexed triangle meshes and progressive
 * meshes on a scene node, then check what the node and its elements hold. A creating call makes
 * the new element current, and the later append, step and data-query calls act on that current
 * element, so the order of calls within a test matters. Results are read three ways: from the
 * element's own fields, through the node's item queries, and from the node's bounding box. Several
 * tests reset the change marks by hand first, so that a mark seen afterwards must come from the
 * call under test.
 */
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/iL3DMaterial.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using iL3DNodeGeometryTest = qmtest::NodeScene;

// Copies an element's bounds into a vector so that one comparison covers them all. The order is
// min and max of x, of y and of z, then the centroid, which is the mean of the points and not the
// middle of the box.
std::vector<float> Box(const iL3DElement* e)
{
    return std::vector<float>(e->m_Bounds.begin(), e->m_Bounds.begin() + KX_BOUNDS_FLOATS);
}

// Gathers the node's six limits in the same min and max order as the first six floats of Box, so
// the two can be compared directly. The node's box has no centroid.
std::vector<float> NodeBox(const iL3DNode* n)
{
    float b[6];
    n->GetBoundingBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    return std::vector<float>(b, b + 6);
}

// iFrames frames of one triangle, frame f moved by 10 f in x; iStride floats per vertex.
std::vector<float> FramedTriangle(int iFrames, int iStride = 8)
{
    // Frames lie one after another, each holding three vertices. With two frames and stride 8 the
    // result has 48 floats, and the second frame starts at index 24 with x = 10.
    std::vector<float> v;
    const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int f = 0; f < iFrames; ++f)
        for (const auto& c : corners)
        {
            // The position fills the first three floats and the resize pads the vertex with zeros
            // up to the stride, so iStride must be at least 3.
            v.insert(v.end(), {c[0] + 10.0f * f, c[1], c[2]});
            v.resize(v.size() + static_cast<std::size_t>(iStride - 3), 0.0f);
        }
    return v;
}

// One face takes five integers, and the last three are its vertex indices: 0, 1 and 2 here.
const int32_t kTriangle[5] = {-1, 0, 0, 1, 2};

TEST_F(iL3DNodeGeometryTest, LinesCopyThePointsBoxThemAndTakeAMaterialReference)
{
    // The material has no other user in this test, so the line set's reference is the one that
    // decides whether it lives on.
    const int m = NewMaterial();
    iL3DNode* n = NewNode();
    const float points[] = {0, 0, 0, 4, 2, 0, 2, -2, 6};
    n->Lines(OPEN_POLYLINE, m, points, 3, 1);
    iL3DElement* e = n->GetCurrentElement();
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(LINES, e->m_iKind);
    EXPECT_EQ(1, KxFindMaterial(m)->m_iRefCount);
    // The last three values are the means of the points: x (0 + 4 + 2) / 3 = 2, y (0 + 2 - 2) / 3
    // = 0, z (0 + 0 + 6) / 3 = 2.
    EXPECT_EQ((std::vector<float>{0, 4, -2, 2, 0, 6, 2, 0, 2}), Box(e));
    EXPECT_EQ((std::vector<float>{0, 4, -2, 2, 0, 6}), NodeBox(n));
    EXPECT_EQ(1, n->m_iGeometryChanged);
    EXPECT_EQ(KX_ELEMENT_REBUILD, e->m_uFlags);

    EXPECT_EQ(OPEN_POLYLINE, *static_cast<int32_t*>(n->GetLineData(LINE_TYPE)));
    EXPECT_EQ(3, *static_cast<int32_t*>(n->GetLineData(LINE_VERTEX_NUMBER)));
    const float* p = static_cast<float*>(n->GetLineData(LINE_VERTEX));
    ASSERT_NE(nullptr, p);
    EXPECT_NE(points, p); // a copy
    EXPECT_EQ(std::vector<float>(points, points + 9), std::vector<float>(p, p + 9));
    // An item number with no line data behind it gives null, and so do the board and triangle
    // queries while the current element is a line set. Callers can therefore use a null result to
    // tell kinds apart.
    EXPECT_EQ(nullptr, n->GetLineData(3));
    EXPECT_EQ(nullptr, n->GetBoardData(BOARD_OFFSET));
    EXPECT_EQ(nullptr, n->GetTriangleData(TRIANGLE_VERTEX));

    // Deleting the line set gives the reference back.
    n->DeleteCurrentElement();
    // The count falls from 1 to 0 and the material goes with it, so the lookup no longer finds it.
    EXPECT_EQ(nullptr, KxFindMaterial(m));
}

// A null array, a zero count and a negative count each have to be turned away before an element is
// created, otherwise an empty line set would be left as the current element.
TEST_F(iL3DNodeGeometryTest, LinesWithoutPointsMakeNothing)
{
    iL3DNode* n = NewNode();
    const float points[] = {1, 2, 3};
    n->Lines(LINE_SEGMENTS, -1, nullptr, 2, 1);
    n->Lines(LINE_SEGMENTS, -1, points, 0, 1);
    n->Lines(LINE_SEGMENTS, -1, points, -4, 1);
    EXPECT_EQ(nullptr, n->GetFirstElement());
    EXPECT_EQ(nullptr, n->GetLineData(LINE_TYPE));
}

TEST_F(iL3DNodeGeometryTest, AppendedLinesWidenTheBoxAndMoveTheCentroid)
{
    iL3DNode* n = NewNode();
    const float first[] = {0, 0, 0, 2, 0, 0};
    n->Lines(LINE_SEGMENTS, -1, first, 2, 1);
    const std::vector<float> before = NodeBox(n);
    const float more[] = {10, 4, -2};
    // Creating the line set has already set both marks. Clearing them shows that appending sets
    // them again by itself.
    n->m_iGeometryChanged = 0;
    n->GetCurrentElement()->m_uFlags = 0;
    n->AppendLines(more, 1, 0);
    const iL3DElement* e = n->GetCurrentElement();
    const std::vector<float> box = Box(e);
    EXPECT_EQ((std::vector<float>{0, 10, 0, 4, -2, 0}), std::vector<float>(box.begin(), box.begin() + 6));
    // The old mean (1, 0, 0) counts twice for its two points, and the new point (10, 4, -2) once.
    // That gives 12 / 3, 4 / 3 and -2 / 3, so the centroid can be updated without visiting the old
    // points again.
    EXPECT_FLOAT_EQ(4.0f, box[6]); // (1 x 2 + 10) / 3
    EXPECT_FLOAT_EQ(4.0f / 3.0f, box[7]);
    EXPECT_FLOAT_EQ(-2.0f / 3.0f, box[8]);
    EXPECT_EQ(3, *static_cast<int32_t*>(n->GetLineData(LINE_VERTEX_NUMBER)));
    EXPECT_EQ(1, n->m_iGeometryChanged);
    EXPECT_EQ(KX_ELEMENT_REBUILD, e->m_uFlags);
    EXPECT_EQ(before, NodeBox(n)); // without the flag the node keeps its bounds

    // The same point again leaves the element's limits as they are, but the last argument now
    // makes the node take them over.
    n->AppendLines(more, 1, 1);
    EXPECT_EQ((std::vector<float>{0, 10, 0, 4, -2, 0}), NodeBox(n));

    // Only onto a current line set.
    n->SetLabel(1);
    n->AppendLines(more, 1, 1);
    // Going back to the line set shows four points: two original and two appended. The append made
    // under the new, empty label added nothing.
    n->GotoLabel(-2, 0);
    EXPECT_EQ(4, *static_cast<int32_t*>(n->GetLineData(LINE_VERTEX_NUMBER)));
}

TEST_F(iL3DNodeGeometryTest, ParticleBoardsHaveNoMaterialAndABoxAboutTheOrigin)
{
    iL3DNode* n = NewNode();
    // The opacity is set before the board is made, and the board is then expected to carry it.
    n->SetOpaque(0.5f);
    const float offset[] = {7, 8, 9};
    const float colour[] = {0.25f, 0.5f, 0.75f};
    // Width 6 and height 8 give a diagonal of 10, hence the half extent of 5 expected below. Being
    // the same on each axis, it holds however the board is turned.
    iL3DElement* e = n->ParticleBoard(offset, 6, 8, colour);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(e, n->GetCurrentElement());
    EXPECT_EQ(BOARD, e->m_iKind);
    // Half the diagonal on every axis, whatever the offset.
    EXPECT_EQ((std::vector<float>{-5, 5, -5, 5, -5, 5, 0, 0, 0}), Box(e));
    const auto* b = static_cast<const iL3DBoard*>(e->m_pData);
    EXPECT_EQ(1, b->m_iColourChanged);
    EXPECT_FLOAT_EQ(0.5f, b->m_fOpacity);
    // The value -2 stands for a board without a material, so deleting it must not try to release
    // one.
    EXPECT_EQ(-2, *static_cast<int32_t*>(n->GetBoardData(BOARD_MATERIAL)));
    EXPECT_FLOAT_EQ(6.0f, *static_cast<float*>(n->GetBoardData(BOARD_WIDTH)));
    EXPECT_FLOAT_EQ(8.0f, *static_cast<float*>(n->GetBoardData(BOARD_HEIGHT)));
    const float* pOffset = static_cast<float*>(n->GetBoardData(BOARD_OFFSET));
    EXPECT_EQ(std::vector<float>(offset, offset + 3), std::vector<float>(pOffset, pOffset + 3));
    const float* pColour = static_cast<float*>(n->GetBoardData(BOARD_COLOR));
    EXPECT_EQ(std::vector<float>(colour, colour + 3), std::vector<float>(pColour, pColour + 3));
    EXPECT_EQ(nullptr, n->GetBoardData(5));
    EXPECT_EQ(nullptr, n->GetLineData(LINE_TYPE));
    // Written through the query, read by the drawing.
    *static_cast<float*>(n->GetBoardData(BOARD_WIDTH)) = 2.0f;
    EXPECT_FLOAT_EQ(2.0f, b->m_fWidth);

    // A missing offset is stored as zeros, so its query still returns a readable pointer and not
    // null.
    iL3DElement* plain = n->ParticleBoard(nullptr, 1, 1, nullptr);
    const float* pZero = static_cast<float*>(n->GetBoardData(BOARD_OFFSET));
    EXPECT_EQ((std::vector<float>{0, 0, 0}), std::vector<float>(pZero, pZero + 3));
    EXPECT_EQ(-2, static_cast<const iL3DBoard*>(plain->m_pData)->m_iMaterial);
    n->DeleteAllElements(); // no material to give back
    EXPECT_EQ(nullptr, n->GetFirstElement());
}

// Each case starts at frame 2 of 4. LOOP wraps in both directions: 2 + 5 = 7 gives frame 3, and 2
// - 7 = -5 also gives 3. ONCE stops at the first or last frame and returns 0 if it had to clamp,
// so 2 + 1 = 3 succeeds while 2 + 5 fails. An unknown mode, 7 here, leaves the frame alone and
// returns 0. The huge step is a multiple of 4 and so ends where it began.
TEST_F(iL3DNodeGeometryTest, SteppingTheCurrentElementLoopsOrClamps)
{
    struct Case
    {
        int iStep, iMode;
        int iFrame, iResult;
    } cases[] = {
        {5, LOOP, 3, 1},  {5, ONCE, 3, 0}, {-3, ONCE, 0, 0}, {1, ONCE, 3, 1},          {-1, LOOP, 1, 1},
        {-7, LOOP, 3, 1}, {0, ONCE, 2, 1}, {1, 7, 2, 0},     {2000000000, LOOP, 2, 1},
    };
    const std::vector<float> v = FramedTriangle(4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iStep << " mode " << c.iMode);
        iL3DNode* n = NewNode();
        iL3DElement* e = n->IndexedTriangles(v.data(), 3, 4, kTriangle, 1, 0, 1, NORMAL);
        ASSERT_NE(nullptr, e);
        // Moves the fresh mesh from frame 0 to frame 2, the common starting point. The marks are
        // cleared afterwards because this step sets them too.
        ASSERT_EQ(1, n->NextVertexArray(2, LOOP, 0));
        e->m_uFlags = 0;
        n->m_iGeometryChanged = 0;
        EXPECT_EQ(c.iResult, n->NextVertexArray(c.iStep, c.iMode, 0));
        EXPECT_EQ(c.iFrame, e->m_iCurrentFrame);
        const float* pFrames = static_cast<float*>(n->GetTriangleData(TRIANGLE_ORIGINAL_VERTEX));
        // The original-vertex item points at frame 0 and the vertex item at the current frame, so
        // they differ by the frame number times 3 vertices of 8 floats.
        EXPECT_EQ(pFrames + c.iFrame * 3 * 8, n->GetTriangleData(TRIANGLE_VERTEX));
        const bool bKnownMode = c.iMode == LOOP || c.iMode == ONCE;
        // A known mode asks for the vertex data to be rewritten even when the frame stays the
        // same, as with step 0. The rebuild flag is not expected, since stepping changes no faces
        // or counts.
        EXPECT_EQ(bKnownMode ? KX_ELEMENT_REWRITE_POSITIONS | KX_ELEMENT_REWRITE_NORMALS |
                                   KX_ELEMENT_REWRITE_TEXCOORDS
                             : 0u,
                  e->m_uFlags);
        // Unlike the element's flags, the node's mark is expected in all the cases, the unknown
        // mode included.
        EXPECT_EQ(1, n->m_iGeometryChanged);
    }
}

// Stepping the current element returns 0 when there is none or when it has a single frame.
// Stepping all elements counts failures instead, so a node with nothing to step returns 1.
TEST_F(iL3DNodeGeometryTest, SteppingNeedsAnElementWithSeveralFrames)
{
    iL3DNode* n = NewNode();
    EXPECT_EQ(0, n->NextVertexArray(1, LOOP, 0));
    const std::vector<float> v = FramedTriangle(1);
    n->IndexedTriangles(v.data(), 3, 1, kTriangle, 1, 0, 1, NORMAL);
    EXPECT_EQ(0, n->NextVertexArray(1, LOOP, 0));
    n->SetLabel(3);
    EXPECT_EQ(0, n->NextVertexArray(1, LOOP, 0));
    EXPECT_EQ(1, n->NextVertexArray(1, LOOP, 1)); // nothing to step, nothing failed
}

TEST_F(iL3DNodeGeometryTest, SteppingEveryElementRefreshesTheBoundsFromTheNewFrames)
{
    iL3DNode* n = NewNode();
    const std::vector<float> four = FramedTriangle(4), two = FramedTriangle(2);
    iL3DElement* a = n->IndexedTriangles(four.data(), 3, 4, kTriangle, 1, 0, 1, NORMAL);
    // A new label keeps the second mesh a separate element, so both can be stepped by one call
    // while b is the current one.
    n->SetLabel(1);
    iL3DElement* b = n->IndexedTriangles(two.data(), 3, 2, kTriangle, 1, 0, 1, NORMAL);
    // The two-frame element clamps (the result fails), the four-frame one reaches frame 3.
    EXPECT_EQ(0, n->NextVertexArray(3, ONCE, 1));
    EXPECT_EQ(3, a->m_iCurrentFrame);
    EXPECT_EQ(1, b->m_iCurrentFrame);
    // Element a at frame 3 spans x from 30 to 31 and b at frame 1 spans 10 to 11, so together they
    // reach from 10 to 31. Bounds left over from frame 0 would still begin at 0.
    EXPECT_EQ((std::vector<float>{10, 31, 0, 1, 0, 0}), NodeBox(n));
    // One looping step takes a from 3 and b from 1 back to 0, each wrapping by its own frame
    // count.
    EXPECT_EQ(1, n->NextVertexArray(1, LOOP, 1));
    EXPECT_EQ(0, a->m_iCurrentFrame);
    EXPECT_EQ(0, b->m_iCurrentFrame);
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 0}), NodeBox(n));
}

TEST_F(iL3DNodeGeometryTest, ExtraCoordinatesFollowTheVertices)
{
    iL3DNode* n = NewNode();
    const std::vector<float> v = FramedTriangle(1);
    // Set sizes of 2 and 1 make three extra floats per vertex, so three vertices need the nine
    // values below, stored vertex by vertex.
    const int32_t sizes[2] = {2, 1};
    const float extra[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    n->IndexedTriangles(v.data(), 3, 1, kTriangle, 1, 0, 0, NORMAL, extra, sizes, 2);
    const auto* m = static_cast<const iL3DMesh*>(n->GetCurrentElement()->m_pData);
    EXPECT_EQ(2, m->m_iExtraSetCount);
    const float* p = static_cast<float*>(n->GetTriangleData(TRIANGLE_TEXTURE_COOR));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(std::vector<float>(extra, extra + 9), std::vector<float>(p, p + 9));

    // Appended vertices bring their own, or zeros.
    const std::vector<float> one = {5, 5, 5, 0, 0, 0, 0, 0};
    const int32_t tri[5] = {-1, 0, 0, -3, -2}; // the new vertex and old ones
    const float added[3] = {10, 11, 12};
    n->AppendTriangles(one.data(), 1, tri, 1, 0, 0, added);
    // Without extra values the new vertex is filled with three zeros. Skipping the fill would
    // break the rule that the array holds three floats for each of the now five vertices.
    n->AppendTriangles(one.data(), 1, tri, 1, 0, 0);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}), m->m_ExtraCoords);
    EXPECT_EQ(5, m->m_iVertexCount);
}

TEST_F(iL3DNodeGeometryTest, ExtraSetsStopAtEightAndTakeEachVertexsFirstSets)
{
    iL3DNode* n = NewNode();
    const std::vector<float> v = FramedTriangle(1);
    const int32_t ones[7] = {1, 1, 1, 1, 1, 1, 1};
    std::vector<float> seven(21);
    for (std::size_t i = 0; i < seven.size(); ++i)
        seven[i] = static_cast<float>(i);
    // Seven sets of one float leave room for one more set before the limit of eight.
    n->IndexedTriangles(v.data(), 3, 1, kTriangle, 1, 0, 0, NORMAL, seven.data(), ones, 7);
    // Two sets of two floats per vertex: only the first fits.
    const int32_t twos[2] = {2, 2};
    const float more[12] = {100, 101, 102, 103, 200, 201, 202, 203, 300, 301, 302, 303};
    n->AppendExtraTextureCoordinates(more, twos, 2);
    const auto* m = static_cast<const iL3DMesh*>(n->GetCurrentElement()->m_pData);
    EXPECT_EQ(8, m->m_iExtraSetCount);
    EXPECT_EQ(2, m->m_aiExtraSetSize[7]);
    // Each vertex now has 7 + 2 = 9 floats, so the new pair goes in after each vertex's old seven
    // and not at the end of the array. The input is still read four floats per vertex although
    // half are dropped: vertex 1 takes 200 and 201, not 102 and 103.
    const std::vector<float> expected = {0,  1,  2,   3,   4,  5,  6,  100, 101, 7,  8,  9,   10, 11,
                                         12, 13, 200, 201, 14, 15, 16, 17,  18,  19, 20, 300, 301};
    EXPECT_EQ(expected, m->m_ExtraCoords);
    n->AppendExtraTextureCoordinates(more, twos, 2); // full: nothing
    EXPECT_EQ(expected, m->m_ExtraCoords);

    // Only a current mesh takes them.
    iL3DNode* other = NewNode();
    other->IndexedTriangles(v.data(), 3, 1, kTriangle, 1, 0, 0, NORMAL);
    const auto* pOther = static_cast<const iL3DMesh*>(other->GetCurrentElement()->m_pData);
    // The new label has no current element, so the call must leave the mesh under the earlier
    // label untouched.
    other->SetLabel(2);
    other->AppendExtraTextureCoordinates(more, twos, 2);
    EXPECT_EQ(0, pOther->m_iExtraSetCount);
    EXPECT_TRUE(pOther->m_ExtraCoords.empty());
}

TEST_F(iL3DNodeGeometryTest, TransformedMeshesStayOutOfTheNodeBounds)
{
    iL3DNode* n = NewNode();
    // Screen-space vertices of 9 floats, far from the plain mesh.
    std::vector<float> screen = FramedTriangle(1, 9);
    // The shift applies to all nine floats of each vertex, which puts x at 500 to 501. If this
    // mesh were counted, the box at the end could not stop at 1.
    for (std::size_t i = 0; i < screen.size(); ++i)
        screen[i] += 500.0f;
    n->IndexedTriangles(screen.data(), 3, 1, kTriangle, 1, 0, 1, VERTEX_TRANSFORMED);
    EXPECT_EQ(9, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_LENGTH)));
    EXPECT_EQ(0, n->m_iViewCheck);
    const std::vector<float> plain = FramedTriangle(1);
    n->IndexedTriangles(plain.data(), 3, 1, kTriangle, 1, 0, 1, NORMAL);
    // Recomputes the node's data with both meshes present, so the box checked next shows which of
    // them is counted.
    n->Update(UPDATE_WHOLE_NODE | UPDATE_ALL_DATA, 1);
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 0}), NodeBox(n));
}
} // namespace

namespace
{
// Runs with both vertex lengths, 8 and 9 floats, because the offsets into the returned vertex
// array depend on them.
TEST_F(iL3DNodeGeometryTest, ProgressiveMeshesAnswerTheTriangleDataItems)
{
    for (int iFormat : {NORMAL, VERTEX_TRANSFORMED})
    {
        SCOPED_TRACE(iFormat);
        const int iStride = iFormat == VERTEX_TRANSFORMED ? 9 : 8;
        iL3DNode* n = NewNode();
        std::vector<float> v = FramedTriangle(1, iStride);
        // Adds a fourth vertex at (1, 1, 0), padded to the same stride as the others, so that the
        // second face can use index 3.
        v.insert(v.end(), {1, 1, 0});
        v.resize(v.size() + static_cast<std::size_t>(iStride - 3), 0.0f);
        const int32_t tris[10] = {-1, 0, 0, 1, 2, -1, 0, 1, 3, 2};
        // One entry for each of the four vertices, and no entry is larger than its own index.
        const int32_t collapse[4] = {0, 0, 1, 2};
        iL3DElement* e =
            n->ProgressiveMesh(v.data(), 4, 1, tris, 2, collapse, 3, 0, 0, iFormat, nullptr, nullptr, 0);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(4, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
        EXPECT_EQ(4, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_ORIGINAL_VERTEX_NUMBER)));
        EXPECT_EQ(2, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_FACE_NUMBER)));
        EXPECT_EQ(iStride, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_LENGTH)));
        EXPECT_EQ(1, *static_cast<int32_t*>(n->GetTriangleData(TRIANGLE_VERTEX_ANIMATION_NUMBER)));
        const float* p = static_cast<float*>(n->GetTriangleData(TRIANGLE_VERTEX));
        ASSERT_NE(nullptr, p);
        // Reads y of vertex 3, which is 1 only if the stride is right: index 25 for 8 floats and
        // 28 for 9.
        EXPECT_FLOAT_EQ(1.0f, p[3 * iStride + 1]);
        const auto* pFaces = static_cast<iL3DFace*>(n->GetTriangleData(TRIANGLE_FACE));
        ASSERT_NE(nullptr, pFaces);
        // The second face starts at tris[5] and its vertex indices at tris[7], so its middle
        // corner is tris[8], which is 3.
        EXPECT_EQ(3, pFaces[1].m_aiVertex[1]);
        EXPECT_EQ(nullptr, n->GetTriangleData(TRIANGLE_FACE_NORMAL));
        // No extra sets were given at creation, so the item is null until some are appended.
        EXPECT_EQ(nullptr, n->GetTriangleData(TRIANGLE_TEXTURE_COOR));
        EXPECT_EQ(nullptr, n->GetTriangleData(10));
        // The extra sets given afterwards are what the item shows.
        const int32_t sizes[1] = {2};
        const float extra[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        n->AppendExtraTextureCoordinates(extra, sizes, 1);
        const float* pExtra = static_cast<float*>(n->GetTriangleData(TRIANGLE_TEXTURE_COOR));
        ASSERT_NE(nullptr, pExtra);
        EXPECT_EQ(std::vector<float>(extra, extra + 8), std::vector<float>(pExtra, pExtra + 8));
    }
}
} // namespace
