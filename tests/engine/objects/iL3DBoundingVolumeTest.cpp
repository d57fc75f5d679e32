/*
 * Checks how a node merges the extents of its elements into one box and one sphere. Compute works
 * the volume out from the elements' geometry and leaves a record per element, and SelectFrame
 * later merges such records for another frame without going back to the vertices. The tests build
 * nodes from labels, billboards and rows of points whose extents are easy to work out by hand.
 */
#include "engine/objects/iL3DBoundingVolume.h"

#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "support/NodeFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using iL3DBoundingVolumeTest = qmtest::NodeScene;

// The box holds the lowest and highest value per axis in turn: x at 0 and 1, y at 2 and 3, z at 4
// and 5.
struct Volume
{
    float box[6];
    float centre[3];
    float radius;
};

Volume Read(const iL3DNode* n)
{
    Volume v{};
    n->GetBoundingBox(&v.box[0], &v.box[1], &v.box[2], &v.box[3], &v.box[4], &v.box[5]);
    n->GetBoundingSphere(v.centre, &v.radius);
    return v;
}

// n points along x from x0 with step 1 (y = z = 0).
std::vector<float> Row(int n, float x0)
{
    std::vector<float> p;
    for (int i = 0; i < n; ++i)
        p.insert(p.end(), {x0 + static_cast<float>(i), 0.0f, 0.0f});
    return p;
}

TEST_F(iL3DBoundingVolumeTest, LabelsOnlyKeepTheDefaultVolume)
{
    iL3DNode* n = NewNode();
    // A label adds no extent, so the box stays at -1 to 1 and the radius at 1.
    n->SetLabel(1);
    n->m_Bounds.Compute(n, 1);
    const Volume v = Read(n);
    const float box[6] = {-1, 1, -1, 1, -1, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(v.box[k], box[k]);
    EXPECT_FLOAT_EQ(v.radius, 1.0f);
}

TEST_F(iL3DBoundingVolumeTest, BillboardBoundsUseHalfTheDiagonalOnEveryAxis)
{
    struct Case
    {
        // A 3 by 4 board has a diagonal of 5, so half is 2.5; 6 by 8 gives 5. The third case moves
        // the centre to x = 10, for a box from 7.5 to 12.5.
        float w, h, x, half;
    } cases[] = {{3, 4, 0, 2.5f}, {6, 8, 0, 5.0f}, {3, 4, 10, 2.5f}};
    for (const Case& c : cases)
    {
        iL3DNode* n = NewNode();
        const float at[3] = {c.x, 0, 0};
        n->Board(at, c.w, c.h, "t", 0, 0, 0, 0, 0, 1);
        const Volume v = Read(n);
        EXPECT_FLOAT_EQ(v.box[0], c.x - c.half);
        EXPECT_FLOAT_EQ(v.box[1], c.x + c.half);
        for (int k = 2; k < 6; ++k)
            EXPECT_FLOAT_EQ(v.box[k], (k % 2 ? 1.0f : -1.0f) * c.half);
        EXPECT_FLOAT_EQ(v.radius, c.half);
        EXPECT_FLOAT_EQ(v.centre[0], c.x);

        // Recomputed from the billboard itself after it moved.
        static_cast<iL3DBoard*>(n->GetCurrentElement()->m_pData)->m_afPosition[1] = 1.0f;
        // The position was written straight into the board, so this call is what brings the volume
        // up to date.
        n->Update(UPDATE_BOARD_POSITION_ONLY, 1);
        EXPECT_FLOAT_EQ(Read(n).box[2], 1.0f - c.half);
    }
}

TEST_F(iL3DBoundingVolumeTest, CentreIsWeightedByVertexCount)
{
    iL3DNode* n = NewNode();
    AddMesh(n, Row(10, -4.5f), {});  // centre (0, 0, 0)
    AddMesh(n, Row(30, -10.5f), {}); // centre (4, 0, 0)
    n->m_Bounds.Compute(n, 1);
    const Volume v = Read(n);
    // Weighted by points: (10 * 0 + 30 * 4) / 40 = 3. A plain mean of the two centres would give
    // 2.
    EXPECT_FLOAT_EQ(v.centre[0], 3.0f);
    EXPECT_FLOAT_EQ(v.box[0], -10.5f);
    EXPECT_FLOAT_EQ(v.box[1], 18.5f);
    // Half the largest side, not the half diagonal.
    EXPECT_FLOAT_EQ(v.radius, 14.5f);
}

TEST_F(iL3DBoundingVolumeTest, ScreenSpaceMeshesAreLeftOut)
{
    iL3DNode* n = NewNode();
    AddMesh(n, Row(3, 0.0f), {});
    iL3DElement* e = AddMesh(n, Row(3, 100.0f), {});
    // The type is set before Compute, which then skips this mesh; otherwise the highest x would be
    // 102.
    static_cast<iL3DMesh*>(e->m_pData)->m_uVertexType = 2;
    n->m_Bounds.Compute(n, 1);
    EXPECT_FLOAT_EQ(Read(n).box[1], 2.0f);
}

TEST_F(iL3DBoundingVolumeTest, TheMergeStartValuesCapFarPoints)
{
    iL3DNode* n = NewNode();
    // The merge starts its lowest values at 1000000 and its highest at -1000000. Points beyond
    // those on the far side cannot move them, so the box reaches back to the start value.
    AddMesh(n, {2000000, 2000000, 2000000, 3000000, 3000000, 3000000, 2500000, 2500000, 2500000}, {});
    n->m_Bounds.Compute(n, 1);
    const Volume v = Read(n);
    EXPECT_FLOAT_EQ(v.box[0], 1000000.0f);
    EXPECT_FLOAT_EQ(v.box[1], 3000000.0f);
    iL3DNode* low = NewNode();
    AddMesh(low, {-3000000, 0, 0, -2000000, 0, 0, -2500000, 0, 0}, {});
    low->m_Bounds.Compute(low, 1);
    EXPECT_FLOAT_EQ(Read(low).box[1], -1000000.0f);
}

TEST_F(iL3DBoundingVolumeTest, SelectFrameMergesStoredRecordsAndSkipsTheSelectedFrame)
{
    iL3DNode* n = NewNode();
    AddMesh(n, Row(3, 0.0f), {}, 2); // frame 1 is frame 0 moved by +1 on x
    n->m_Bounds.Compute(n, 1);       // record of frame 0 only
    iL3DElement* e = n->GetCurrentElement();
    // Records lie one after another, KX_BOUNDS_FLOATS apart, so this is frame 1. It is filled by
    // hand with the box first and the centre after it.
    float* r1 = e->m_Bounds.data() + KX_BOUNDS_FLOATS;
    const float record1[KX_BOUNDS_FLOATS] = {1, 3, 0, 0, 0, 0, 2, 0, 0};
    std::copy(record1, record1 + KX_BOUNDS_FLOATS, r1);
    n->m_Bounds.SelectFrame(n, 1);
    EXPECT_FLOAT_EQ(Read(n).box[0], 1.0f);
    EXPECT_EQ(n->m_Bounds.m_iSelectedFrame, 1);
    // Frame 1 is already selected, so the changed record is not read again and the lowest x stays
    // 1.
    r1[0] = -50.0f;
    n->m_Bounds.SelectFrame(n, 1);
    EXPECT_FLOAT_EQ(Read(n).box[0], 1.0f);
    // A frame past the element's records merges nothing: the volume stays.
    n->m_Bounds.SelectFrame(n, 5);
    EXPECT_FLOAT_EQ(Read(n).box[0], 1.0f);
    // Frame -1 brings back the record of frame 0, whose lowest x is 0.
    n->m_Bounds.SelectFrame(n, -1);
    EXPECT_FLOAT_EQ(Read(n).box[0], 0.0f);
}
} // namespace
