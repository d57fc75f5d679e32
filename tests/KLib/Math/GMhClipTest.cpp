/*
 * Pins how polygons are clipped to an axis-aligned range and how faces are split into triangle
 * fans. Fill and AddFace build the lists that the library functions then change in place; Corners
 * and Faces copy them back into plain vectors, so the checks compare values and order, not nodes.
 * Clipping has to keep the corner order, interpolate position and uv together and add no doubled
 * corner.
 */
#include "KLib/Math/GMhClip.h"

#include "KLib/Graphics/GGxGeometryListData.h"
#include "KLib/Utility/GUtLList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{
struct Corner
{
    float x, y, z, u, v;
};

void Fill(GUtLList& list, std::initializer_list<Corner> corners)
{
    int i = 0;
    for (const Corner& c : corners)
    {
        GGxVertexListData* p = new GGxVertexListData;
        p->position[0] = c.x;
        p->position[1] = c.y;
        p->position[2] = c.z;
        p->uv[0] = c.u;
        p->uv[1] = c.v;
        p->normal[0] = 0;
        p->normal[2] = float(++i); // tells the corners apart
        list.Add(p);
    }
}

std::vector<Corner> Corners(GUtLList& list)
{
    std::vector<Corner> out;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        GGxVertexListData* p = static_cast<GGxVertexListData*>(list.GetAt(i));
        out.push_back({p->position[0], p->position[1], p->position[2], p->uv[0], p->uv[1]});
    }
    return out;
}

void ExpectCorners(GUtLList& list, std::initializer_list<Corner> want, const char* pName)
{
    std::vector<Corner> got = Corners(list);
    // A wrong count returns from this helper alone, which keeps got[i] in range; the calling test
    // goes on.
    ASSERT_EQ(got.size(), want.size()) << pName;
    size_t i = 0;
    for (const Corner& w : want)
    {
        EXPECT_NEAR(got[i].x, w.x, 1e-6f) << pName << " corner " << i;
        EXPECT_NEAR(got[i].y, w.y, 1e-6f) << pName << " corner " << i;
        EXPECT_NEAR(got[i].z, w.z, 1e-6f) << pName << " corner " << i;
        EXPECT_NEAR(got[i].u, w.u, 1e-6f) << pName << " corner " << i;
        EXPECT_NEAR(got[i].v, w.v, 1e-6f) << pName << " corner " << i;
        ++i;
    }
}

// Each face becomes its indices with the material at the end, so {10, 11, 12, 7} is one triangle
// of material 7.
std::vector<std::vector<int>> Faces(GUtLList& list)
{
    std::vector<std::vector<int>> out;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        GGxFaceListData* f = static_cast<GGxFaceListData*>(list.GetAt(i));
        out.emplace_back(f->indices, f->indices + f->count);
        out.back().push_back(f->material); // material last
    }
    return out;
}

void AddFace(GUtLList& list, int iMaterial, std::initializer_list<int> indices)
{
    GGxFaceListData* f = new GGxFaceListData;
    f->SetCount(static_cast<int>(indices.size()));
    f->material = iMaterial;
    int i = 0;
    for (int v : indices)
        f->indices[i++] = v;
    list.Add(f);
}
} // namespace

TEST(GMhClipTest, ClippingKeepsThePartInsideInOrder)
{
    {
        GUtLList square;
        Fill(square, {{0, 0, 0, 0, 0}, {2, 0, 0, 1, 0}, {2, 2, 0, 1, 1}, {0, 2, 0, 0, 1}});
        // The first edge runs from x = 0 to x = 2 and is cut halfway, so u goes from 0 to 0.5. The
        // way back is cut between the third and fourth corner, which gives (1, 2), again with u
        // 0.5.
        GMhClipPolygonXY(square, 0, 1, 0, 2);
        ExpectCorners(square, {{0, 0, 0, 0, 0}, {1, 0, 0, 0.5f, 0}, {1, 2, 0, 0.5f, 1}, {0, 2, 0, 0, 1}},
                      "square to x <= 1");
        // A new corner takes the normal of its edge's first corner.
        EXPECT_EQ(static_cast<GGxVertexListData*>(square.GetAt(1))->normal[2], 1.0f);
        EXPECT_EQ(static_cast<GGxVertexListData*>(square.GetAt(2))->normal[2], 3.0f);
    }
    {
        GUtLList seg;
        Fill(seg, {{0, 0, 0, 0, 0}, {2, 0, 2, 1, 1}});
        // Two items are an open segment, not a closed polygon: walking back from the second to the
        // first would add the cut (1, 0, 1) a second time.
        GMhClipPolygonXYZ(seg, -10, 10, -10, 10, 0, 1);
        ExpectCorners(seg, {{0, 0, 0, 0, 0}, {1, 0, 1, 0.5f, 0.5f}}, "two-item segment");
    }
    {
        GUtLList tri;
        Fill(tri, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}});
        GMhClipPolygonXY(tri, 0, 1, 0, 1);
        ExpectCorners(tri, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}}, "corners on the bounds stay");
    }
    {
        GUtLList out;
        Fill(out, {{5, 5, 0, 0, 0}, {6, 5, 0, 0, 0}, {6, 6, 0, 0, 0}});
        GMhClipPolygonXY(out, 0, 1, 0, 1);
        EXPECT_EQ(out.GetCount(), 0) << "wholly outside";
    }
    {
        GUtLList one;
        Fill(one, {{0.5f, 0.5f, 0, 0, 0}});
        GMhClipPolygonXY(one, 0, 1, 0, 1);
        EXPECT_EQ(one.GetCount(), 1);
        GUtLList none;
        GMhClipPolygonXYZ(none, 0, 1, 0, 1, 0, 1);
        EXPECT_EQ(none.GetCount(), 0);
    }
    {
        // A diamond whose cuts meet exactly at the square's corners: no corner is doubled.
        GUtLList d;
        Fill(d, {{0, -2, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {-2, 0, 0, 0, 0}});
        GMhClipPolygonXY(d, -1, 1, -1, 1);
        ExpectCorners(d, {{1, -1, 0, 0, 0}, {1, 1, 0, 0, 0}, {-1, 1, 0, 0, 0}, {-1, -1, 0, 0, 0}}, "diamond");
    }
}

TEST(GMhClipTest, FanTriangulationReplacesPolygonsInPlace)
{
    GUtLList faces;
    AddFace(faces, 1, {1, 2, 3});
    AddFace(faces, 7, {10, 11, 12, 13, 14});
    AddFace(faces, 2, {0, 1, 2, 3});
    AddFace(faces, 3, {4, 5});
    // A face of n indices gives n - 2 triangles that share its first index and keep its material,
    // at its place in the list: five indices give 3, four give 2. Faces of three or two indices
    // pass unchanged.
    GMhTriangulateFaces(faces);
    std::vector<std::vector<int>> want = {
        {1, 2, 3, 1}, {10, 11, 12, 7}, {10, 12, 13, 7}, {10, 13, 14, 7}, {0, 1, 2, 2}, {0, 2, 3, 2}, {4, 5, 3},
    };
    EXPECT_EQ(Faces(faces), want);
}
