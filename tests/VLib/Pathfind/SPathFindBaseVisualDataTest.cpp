// The path-find debug view on a game world of the recording device: its line nodes, their batches,
// colours and vertices, visibility and removal.
#include "VLib/Pathfind/SPathFindBaseVisualData.h"

#include "VLib/Pathfind/SPathFindBaseData.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnMaterial.h"
#include "support/HandleFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// Laid out as three axis rows and then the origin, so entries 9 to 11 hold the translation; here
// it is zero and a box keeps its own x and y.
const float kUnit[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// A copy of what one line element holds. It stays usable after the view and its nodes are gone.
struct LineSet
{
    int iVertices;
    std::array<float, 3> emissive;
    std::vector<float> points;
};

class PathFindVisualTest : public HandleWorldFixture
{
  protected:
    // The base SetUp runs first because the scene is looked up through m_uWorld.
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        m_uScene = world.GetDefaultScene();
    }

    // The box is stored as low and high pairs per axis: x, then y, then z. The id is taken before
    // the push, so it equals the sector's index in m_Sectors.
    static void AddSector(SPathFindBaseData& d, float x0, float x1, float y0, float y1, float z0, float z1)
    {
        auto* p = new SPathSector();
        const float box[6] = {x0, x1, y0, y1, z0, z1};
        std::copy(box, box + 6, p->m_Box);
        p->id = (uint16_t)d.m_Sectors.size();
        d.m_Sectors.push_back(p);
    }
    // Every portal has the same box with equal z values, so each one draws as a flat rectangle of
    // 4 edges, which is 8 vertices.
    static void AddPortal(SPathFindBaseData& d, int iType)
    {
        auto* p = new SPathPortal();
        const float box[6] = {0, 1, 0, 1, 0, 0};
        std::copy(box, box + 6, p->m_Box);
        p->m_cType = (uint8_t)iType;
        d.m_Portals.push_back(p);
    }

    // The line sets of one node, in order, with their materials' emissive colours.
    static std::vector<LineSet> Lines(TPathFindNode* pNode)
    {
        std::vector<LineSet> out;
        iL3DNode* p = KxFindNode(pNode->GetNodeID());
        // A missing node gives an empty list, so the size check in the calling test fails instead
        // of a null pointer being followed.
        if (!p)
            return out;
        for (iL3DElement* e = p->GetFirstElement(); e; e = e->m_pNext)
        {
            // m_pData is cast to iL3DLines below, which is only valid for elements of this kind.
            if (e->m_iKind != LINES)
                continue;
            auto* l = static_cast<iL3DLines*>(e->m_pData);
            // The colour starts at -1, which none of the tests expect, so a material that was not
            // read shows up as a mismatch.
            LineSet s{l->m_iPointCount, {-1, -1, -1}, l->m_Points};
            LFnMaterial m;
            m.SetObjectID((uint32_t)l->m_iMaterial);
            float afAmbient[3] = {-1, -1, -1};
            float fShininess = 0;
            m.GetBasicData(afAmbient, nullptr, nullptr, &fShininess, s.emissive.data());
            // The ambient values also start at -1, so an unread material would sum to -3 and fail
            // here.
            EXPECT_EQ(0.0f, afAmbient[0] + afAmbient[1] + afAmbient[2]);
            EXPECT_EQ(32.0f, fShininess);
            EXPECT_EQ(LINE_SEGMENTS, l->m_iLineType);
            out.push_back(s);
        }
        return out;
    }

    SCENEid m_uScene = 0;
};
} // namespace

TEST_F(PathFindVisualTest, FiveThousandSectorsGiveTwoBlueNodesOf2602And2398Boxes)
{
    SPathFindBaseData data;
    // Unit cubes in a row along x, stretched to height 2 so that none of them is drawn as a flat
    // rectangle.
    for (int i = 0; i < 5000; ++i)
        AddSector(data, (float)i, (float)i + 1, 0, 1, 0, 2);
    SPathFindBaseVisualData view(m_uScene, data, kUnit);
    EXPECT_EQ(1, view.m_bVisible);
    // Has to be an ASSERT: the loop below indexes aiBoxes, which has two entries, once per node.
    ASSERT_EQ(2u, view.m_SectorNodes.size());
    EXPECT_TRUE(view.m_PortalNodes.empty());
    // A node takes at most 2602 boxes and the rest go into the next one: 5000 - 2602 = 2398.
    const int aiBoxes[2] = {2602, 2398};
    int i = 0;
    for (TPathFindNode* pNode : view.m_SectorNodes)
    {
        // All boxes of a node share one line set. With 12 edges of 2 ends each, the first node has
        // 2602 * 24 = 62448 vertices.
        const std::vector<LineSet> sets = Lines(pNode);
        ASSERT_EQ(1u, sets.size());
        // A box of height 2 is all 12 edges.
        EXPECT_EQ(aiBoxes[i] * 24, sets[0].iVertices);
        EXPECT_EQ((std::array<float, 3>{0, 0, 1}), sets[0].emissive);
        ++i;
    }
}

TEST_F(PathFindVisualTest, AFlatSectorIsOneRectangleThreeAboveItsHeightInTheSpacesFrame)
{
    SPathFindBaseData data;
    AddSector(data, 1, 4, 2, 6, 5, 5);
    // The space stands at (10, 20, 30).
    const float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 30};
    SPathFindBaseVisualData view(m_uScene, data, m);
    ASSERT_EQ(1u, view.m_SectorNodes.size());
    const std::vector<LineSet> sets = Lines(view.m_SectorNodes.front());
    ASSERT_EQ(1u, sets.size());
    // Corner x values are 1 + 10 and 4 + 10, y values 2 + 20 and 6 + 20, and z is 5 + 3 + 30 = 38.
    // Each corner appears twice, as the end of one edge and the start of the next.
    const std::vector<float> rectangle = {11, 22, 38, 14, 22, 38, 14, 22, 38, 14, 26, 38,
                                          14, 26, 38, 11, 26, 38, 11, 26, 38, 11, 22, 38};
    EXPECT_EQ(8, sets[0].iVertices);
    EXPECT_EQ(rectangle, sets[0].points);
}

TEST_F(PathFindVisualTest, BoxLinesOfATallSectorSpanBothHeights)
{
    std::vector<float> v;
    const float box[6] = {0, 1, 0, 1, 0, 2};
    SPathFindBaseVisualData::AppendBoxLines(v, box, kUnit);
    // 12 edges with 2 ends of 3 floats each make 72.
    ASSERT_EQ(72u, v.size());
    int iLow = 0;
    int iHigh = 0;
    // Starts at the first z and steps by one vertex. The heights 0 and 2 are raised by 3, giving
    // exactly 3 and 5, so comparing floats for equality works.
    for (size_t i = 2; i < v.size(); i += 3)
    {
        iLow += v[i] == 3.0f;
        iHigh += v[i] == 5.0f;
    }
    // 4 edges at each height and 4 upright ones: 12 vertex ends at each height.
    EXPECT_EQ(12, iLow);
    EXPECT_EQ(12, iHigh);
}

TEST_F(PathFindVisualTest, PortalsAreMagentaForTypeZeroAndCyanOtherwise)
{
    SPathFindBaseData zeros;
    for (int i = 0; i < 3; ++i)
        AddPortal(zeros, 0);
    SPathFindBaseVisualData view(m_uScene, zeros, kUnit);
    EXPECT_TRUE(view.m_SectorNodes.empty());
    ASSERT_EQ(1u, view.m_PortalNodes.size());
    std::vector<LineSet> sets = Lines(view.m_PortalNodes.front());
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(3 * 8, sets[0].iVertices);
    EXPECT_EQ((std::array<float, 3>{1, 0, 1}), sets[0].emissive);

    // The type 2 portal is added first, yet the magenta set is expected first: the sets are
    // ordered by colour, not by the order of the portals.
    SPathFindBaseData mixed;
    AddPortal(mixed, 2);
    AddPortal(mixed, 0);
    SPathFindBaseVisualData both(m_uScene, mixed, kUnit);
    ASSERT_EQ(1u, both.m_PortalNodes.size());
    sets = Lines(both.m_PortalNodes.front());
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ((std::array<float, 3>{1, 0, 1}), sets[0].emissive);
    EXPECT_EQ((std::array<float, 3>{0, 1, 1}), sets[1].emissive);
}

TEST_F(PathFindVisualTest, PortalBatchesCountOverAllPortals)
{
    SPathFindBaseData data;
    // Alternating types give 1350 portals of each colour. Counted per colour they would all fit
    // into one node; a second node appears only because the limit of 2602 applies to both colours
    // together.
    for (int i = 0; i < 2700; ++i)
        AddPortal(data, i % 2);
    SPathFindBaseVisualData view(m_uScene, data, kUnit);
    ASSERT_EQ(2u, view.m_PortalNodes.size());
    const std::vector<LineSet> first = Lines(view.m_PortalNodes.front());
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(2602 * 8, first[0].iVertices + first[1].iVertices);
    const std::vector<LineSet> second = Lines(view.m_PortalNodes.back());
    ASSERT_EQ(2u, second.size());
    // The remaining 2700 - 2602 = 98 portals still contain both types, so the second node has two
    // line sets as well.
    EXPECT_EQ(98 * 8, second[0].iVertices + second[1].iVertices);
}

TEST_F(PathFindVisualTest, NoDataMakesNoNode)
{
    SPathFindBaseData data;
    SPathFindBaseVisualData view(m_uScene, data, kUnit);
    EXPECT_TRUE(view.m_SectorNodes.empty());
    EXPECT_TRUE(view.m_PortalNodes.empty());
}

TEST_F(PathFindVisualTest, HideThenShowRestoresEveryNodeAndDeletingRemovesThemButNotTheScene)
{
    SPathFindBaseData data;
    AddSector(data, 0, 1, 0, 1, 0, 2);
    AddSector(data, 1, 2, 0, 1, 0, 0);
    AddPortal(data, 0);
    AddPortal(data, 1);
    // Declared outside the block because the ids are looked up again after the view has been
    // destroyed.
    std::vector<NODEid> ids;
    {
        SPathFindBaseVisualData view(m_uScene, data, kUnit);
        for (TPathFindNode* p : view.m_SectorNodes)
            ids.push_back(p->GetNodeID());
        for (TPathFindNode* p : view.m_PortalNodes)
            ids.push_back(p->GetNodeID());
        // The tall and the flat sector share one node and the two portal types share another,
        // hence two ids for four objects.
        ASSERT_EQ(2u, ids.size());
        // Ends on FALSE, so the nodes are hidden when the view is destroyed; removal must work for
        // hidden nodes too.
        for (BOOL b : {FALSE, TRUE, FALSE})
        {
            view.SetVisible(b);
            EXPECT_EQ(b, view.m_bVisible);
            for (NODEid u : ids)
            {
                LFnNode node;
                node.SetObjectID(u);
                EXPECT_EQ(b, node.IsVisible()) << u;
            }
        }
    }
    for (NODEid u : ids)
        EXPECT_EQ(nullptr, KxFindNode(u));
    // The scene was only lent to the view, so it must still report its host after the view is
    // gone.
    LFnScene scene;
    scene.SetObjectID(m_uScene);
    EXPECT_NE(0u, scene.GetHost());
}
