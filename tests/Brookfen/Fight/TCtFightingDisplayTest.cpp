// The fighting system's markers and target ring on an engine world of the recording device: their
// nodes and materials, the ring's scroll and follow, and the aim marker on the mouse ray's hit on the
// own room's floor nodes.
#include "Brookfen/Fight/TCtFightingSystem.h"

#include "KLib/GDS/GDsApp.h"
#include "KLib/Graphics/GGxGeometryListData.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnRoom.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnNode.h"
#include "support/FightingFixtures.h"
#include "support/SpaceFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace qmtest;

namespace
{
// Ids that tie the fixture to the tests. SetUp registers kMe and kWolf as creatures in the fake
// world and loads kArea as a skill row, and the tests then hand the same ids to the fighting
// system, which has to find the creature or the row behind them.
enum
{
    kMe = 100,
    kWolf = 0x1000010,
    kArea = 1004,
};

// Only the screens and the own id are the test's; nodes, materials and picking are the engine's.
class EngineFighting : public TCtFightingSystem
{
  public:
    explicit EngineFighting(GDsApp* pApp) : TCtFightingSystem(pApp) {}

  protected:
    // Must be the id that SetUp gives to AddMe, or the system would not take that creature for its
    // own.
    int _OwnOID() override { return kMe; }
    BOOL _ShowAimCaption(int, const GUtString&) override { return TRUE; }
    void _SetCursor(int) override {}
};

// A floor quad of a room over [x0, x1] x [-500, 500] at height z.
void AddFloor(MSnRoom* pRoom, float x0, float x1, float z)
{
    MSnRoomGeometryListData g;
    const float corners[4][2] = {{x0, -500}, {x1, -500}, {x1, 500}, {x0, 500}};
    for (const auto& c : corners)
    {
        // Eight floats a vertex with the position first. The other five are the same at all four
        // corners, so only the position tells them apart.
        const float f[8] = {c[0], c[1], z, 1, 1, 1, 0, 0};
        g.m_VertexList.Add(new GGxVertexListData(0, f));
    }
    auto* m = new GGxMaterialListData;
    m->id = 1;
    std::strncpy(m->textureName, "floor", sizeof(m->textureName) - 1);
    m->diffuse[0] = m->diffuse[1] = m->diffuse[2] = 1.0f;
    g.m_MaterialList.Add(m);
    // The last three numbers are corner indices. The quad is cut along the diagonal from corner 0
    // to corner 2 into 0, 1, 2 and 0, 2, 3, both running counter-clockwise when seen from above.
    const int32_t a[5] = {1, 1, 0, 1, 2}, b[5] = {1, 1, 0, 2, 3};
    g.m_FaceList.Add(new GGxFaceListData(a));
    g.m_FaceList.Add(new GGxFaceListData(b));
    // A fatal check returns from the function it stands in, which is why this helper returns void.
    // SetUp goes on after a failure here, with the failure recorded.
    ASSERT_EQ(pRoom->_GxICreateRoom(&g), 2);
}

// Zero means no node, so it is sorted out before the engine's lookup is asked.
bool Exists(int iNode)
{
    return iNode != 0 && KxFindNode(static_cast<uint32_t>(iNode)) != nullptr;
}

// Wraps the bare id in an engine node object and reads the position back, so the tests see what
// the engine holds and not what the fighting system remembers. The two null arguments are the
// vectors not wanted here.
GMhVector PositionOf(int iNode)
{
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(iNode));
    float p[3] = {0, 0, 0};
    node.GetPosition(p, nullptr, nullptr);
    return GMhVector(p);
}

GMhVector FacingOf(int iNode)
{
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(iNode));
    float f[3] = {0, 0, 0};
    node.GetPosition(nullptr, f, nullptr);
    return GMhVector(f);
}

// Hands out the engine's own vertex data, eight floats a vertex. A missing count gives 0, so check
// riCount before reading through the pointer, and fetch again after an update instead of keeping
// the pointer.
const float* Vertices(int iNode, int& riCount)
{
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(iNode));
    const int* piCount = static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    riCount = piCount ? *piCount : 0;
    return static_cast<const float*>(node.GetTriangleData(TRIANGLE_VERTEX));
}

// Asks twice: the call without a buffer gives the number of materials, which sizes the vector that
// the second call fills.
std::vector<MATERIALid> MaterialsOf(int iNode)
{
    LFnNode node;
    node.SetObjectID(static_cast<NODEid>(iNode));
    node.GotoLabel(static_cast<uint32_t>(NODE_HEAD), 0);
    std::vector<MATERIALid> out(node.GetMaterials());
    node.GetMaterials(out.data());
    return out;
}

// Builds a universe with three rooms, one own character, one monster and one area skill, then a
// fighting system on top. Tests that need the mouse ray must call CameraAbove first, since
// GroundUnder reads m_pCamera and SetUp makes none.
class FightingDisplayTest : public UiFixture
{
  protected:
    // Asked from SetUp and not from a constructor, so the answer of a derived fixture counts: a
    // virtual call made while the base is being constructed would not reach the override.
    virtual bool WithRooms() const { return true; }
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pWorld = std::make_unique<FakeFightWorld>();
        if (WithRooms())
        {
            // Rooms 0 and 1 lie within 400 of room 0; room 2 (a floor higher up, over both) lies farther.
            SpaceBuilder b;
            b.Room({-500, 0, -500, 500, -100, 1000}, {{0, 0}, {1, 0}, {2, 9}});
            b.Room({0, 500, -500, 500, -100, 1000}, {{1, 0}, {0, 0}});
            b.Room({500, 600, -500, 500, -100, 1000}, {{2, 0}});
            b.WithTrees().Into(*m_pUniverse);
            AddFloor(m_pUniverse->GetRoom(0), -500, 0, 0);
            AddFloor(m_pUniverse->GetRoom(1), 0, 500, 0);
            // This floor reaches over those of rooms 0 and 1, 50 higher. A ray from above would
            // meet it first, so if room 2 were wrongly searched the aim marker would come out at
            // height 50 and not 0.
            AddFloor(m_pUniverse->GetRoom(2), -500, 500, 50);
        }
        else
            SpaceBuilder().Into(*m_pUniverse);
        // At x = -100 the own character stands inside room 0, whose box runs from -500 to 0. That
        // is why room 0's level table decides which rooms are searched.
        m_pMe = m_pWorld->AddMe(kMe, GMhVector(-100, 0, 0));
        m_pMe->ParentNode(m_pUniverse.get());
        // TearDown has to undo this with UnPutToSpaceObjectList while the creature still exists.
        m_pMe->PutToSpaceObjectList(FALSE);
        m_pWolf = m_pWorld->AddMonster(kWolf, GMhVector(200, 100, 0));
        // The last three numbers come back in the ring test: radius 20, half height 15 and centre
        // height 3.
        m_pWolf->SetRealBound(10, 20, 15, 3);
        SkillRowSpec area;
        area.iID = kArea, area.iTargetType = 6, area.fRadius = 120, area.iRange = 400;
        LoadSkillRows({area});
        m_pFs = std::make_unique<EngineFighting>(&m_App);
    }
    void TearDown() override
    {
        // The order matters. The fighting system goes first, while the engine world that holds its
        // nodes is still there, and the camera goes before the universe it was made on. The own
        // character leaves the space list before its world is dropped. The skill tables are static
        // and would otherwise stay loaded for the next test.
        m_pFs.reset();
        m_pCamera.reset();
        TFsFightingSystem::ReleaseTables();
        m_pMe->UnPutToSpaceObjectList();
        m_pWorld.reset();
        m_pUniverse.reset();
        UiFixture::TearDown();
    }

    // A camera high above the point, looking straight down with y up the screen (a camera's face
    // points back from where it looks).
    void CameraAbove(float x, float y)
    {
        const float pos[3] = {x, y, 1000}, face[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        m_pCamera = std::make_unique<MSnCamera>(m_pUniverse.get(), pos, face, up, FALSE, 0);
        m_pCamera->Create(800.0f / 600.0f);
        m_pCamera->SetActive(0);
        MSnDominator::RenderPreProcess(0);
    }
    // Where the camera's ray through the pixel meets the height z.
    GMhVector GroundUnder(int iX, int iY, float z)
    {
        float d[3];
        m_pCamera->ScreenToSceneVector(iX, iY, d, TRUE);
        const GMhVector c(m_pCamera->Position());
        // Solves c.z + t * d.z = z for t. From height 1000 down to 0 with d.z = -0.5, t is 2000.
        // The length of d cancels out, so it need not be a unit vector, but d.z must not be 0,
        // which holds for pixels seen by a camera that looks straight down.
        const float t = (z - c.z) / d[2];
        return GMhVector(c.x + t * d[0], c.y + t * d[1], z);
    }

    std::unique_ptr<FakeFightWorld> m_pWorld;
    GDsApp m_App{FALSE, 30};
    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<MSnCamera> m_pCamera;
    std::unique_ptr<EngineFighting> m_pFs;
    TCtMe* m_pMe = nullptr;
    TCtMonster* m_pWolf = nullptr;
};
} // namespace

TEST_F(FightingDisplayTest, AMarkerIsAQuadOfItsRadiusAtThePointAndAllMarkersShareOneMaterial)
{
    const int a = m_pFs->AddRangeMarker(GMhVector(40, 50, 0), 30);
    const int b = m_pFs->AddRangeMarker(GMhVector(-40, 0, 0), 60);
    ASSERT_TRUE(Exists(a));
    ASSERT_TRUE(Exists(b));
    const int iMaterial = m_pFs->GetMarkerMaterial();
    // Material ids count from 0, and -1 stands for none, as the ring test shows after hiding.
    ASSERT_GE(iMaterial, 0);
    EXPECT_EQ(MaterialsOf(a), std::vector<MATERIALid>{iMaterial});
    EXPECT_EQ(MaterialsOf(b), std::vector<MATERIALid>{iMaterial});

    int n = 0;
    const float* v = Vertices(a, n);
    ASSERT_EQ(n, 4);
    // Position, upward normal and texture coordinates of each corner. The corners are relative to
    // the node: radius 30 gives plus and minus 30, while the point 40, 50 is held by the node's
    // own position, checked below. The quad lies 5 above the node's origin.
    const float expected[4][8] = {{-30, -30, 5, 0, 0, 1, 1, 0},
                                  {-30, 30, 5, 0, 0, 1, 0, 0},
                                  {30, 30, 5, 0, 0, 1, 0, 1},
                                  {30, -30, 5, 0, 0, 1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(v[i * 8 + k], expected[i][k]) << "vertex " << i << " value " << k;
    const GMhVector at = PositionOf(a);
    EXPECT_FLOAT_EQ(at.x, 40.0f);
    EXPECT_FLOAT_EQ(at.y, 50.0f);

    m_pFs->RemoveRangeMarker(a);
    EXPECT_FALSE(Exists(a));
    EXPECT_TRUE(Exists(b));
    EXPECT_EQ(m_pFs->GetMarkerCount(), 1);
}

TEST_F(FightingDisplayTest, AMarkerWhoseFightNeverEndsGoesAfterItsCastTime)
{
    // Placed at 5, 5, well away from the wolf at 200, 100, so the position check further down can
    // tell riding on the target from staying put.
    const int iNode = m_pFs->AddRangeMarker(GMhVector(5, 5, 0), 50);
    m_pFs->SetMarkerCast(iNode, kWolf, kWolf, 10);
    const GMhVector before = FacingOf(iNode);
    // With a cast time of 10 the marker survives ten steps and goes on the eleventh, so it is
    // removed once the time is exceeded and not when it is reached.
    m_pFs->Update(10);
    ASSERT_TRUE(Exists(iNode));
    // Each update turns it by 10 degrees about the vertical.
    const GMhVector after = FacingOf(iNode);
    // The dot product of two unit vectors is the cosine of the angle between them. Rounding can
    // push it slightly past 1, where acos gives NaN, hence the clamp.
    EXPECT_NEAR(
        std::acos(std::clamp(before.x * after.x + before.y * after.y + before.z * after.z, -1.0f, 1.0f)),
        10.0f * 3.14159265f / 180.0f, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
    // It rides on its shown target meanwhile.
    EXPECT_FLOAT_EQ(PositionOf(iNode).x, 200.0f);
    EXPECT_FLOAT_EQ(PositionOf(iNode).y, 100.0f);
    m_pFs->Update(1);
    EXPECT_FALSE(Exists(iNode));
    EXPECT_EQ(m_pFs->GetMarkerCount(), 0);
}

TEST_F(FightingDisplayTest, AnAreaSkillsMarkerFollowsTheMouseRaysHitOnTheRoomNodes)
{
    CameraAbove(0, 0);
    m_pFs->SetAimSkill(m_pMe, kArea);
    const int iNode = m_pFs->GetAimMarkerNode();
    ASSERT_TRUE(Exists(iNode));
    // Before the first update the marker stands at the own character, whose x is -100.
    EXPECT_FLOAT_EQ(PositionOf(iNode).x, -100.0f);

    // Room 0's level table reaches rooms 0 and 1 within 400, not room 2.
    EXPECT_EQ(m_pFs->CollectRoomNodes(400.0f), 2);

    // The pointer's hot spot is 10 right and 15 below the mouse position.
    const struct
    {
        int iX, iY;
    } cases[] = {{200, 200}, {600, 400}, {390, 285}};
    // The third case plus the hot spot is pixel 400, 300, the centre of an 800 by 600 picture. It
    // lies right under the camera at 0, 0, on the edge that the floors of rooms 0 and 1 share.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iX);
        GUiSystem::LastMousePosition(GUiPoint(c.iX, c.iY));
        m_pFs->Update(1);
        const GMhVector want = GroundUnder(c.iX + 10, c.iY + 15, 0);
        const GMhVector at = PositionOf(iNode);
        EXPECT_NEAR(at.x, want.x, 0.5f);
        EXPECT_NEAR(at.y, want.y, 0.5f);
        EXPECT_NEAR(at.z, 0.0f, 0.01f);
    }
}

// Runs the same SetUp with an empty space, so the creatures and the skill row are there but no
// floor can be hit.
class FightingDisplayWithoutRoomsTest : public FightingDisplayTest
{
  protected:
    bool WithRooms() const override { return false; }
};

TEST_F(FightingDisplayWithoutRoomsTest, InASpaceWithoutRoomsTheAimMarkerStays)
{
    CameraAbove(0, 0);
    m_pFs->SetAimSkill(m_pMe, kArea);
    const int iNode = m_pFs->GetAimMarkerNode();
    ASSERT_TRUE(Exists(iNode));
    EXPECT_EQ(m_pFs->CollectRoomNodes(400.0f), 0);
    GUiSystem::LastMousePosition(GUiPoint(200, 200));
    m_pFs->Update(1);
    // With no node to hit, the update leaves the marker where SetAimSkill put it, at the own
    // character.
    EXPECT_FLOAT_EQ(PositionOf(iNode).x, -100.0f);
    EXPECT_FLOAT_EQ(PositionOf(iNode).y, 0.0f);
}

TEST_F(FightingDisplayTest, TheRingShowsUnderTheTargetScrollsFollowsAndGoes)
{
    m_pFs->ShowTargetRing(kWolf);
    const int iNode = m_pFs->GetTargetRingNode();
    ASSERT_TRUE(Exists(iNode));
    const int iMaterial = m_pFs->GetTargetRingMaterial();
    ASSERT_GE(iMaterial, 0);
    EXPECT_EQ(MaterialsOf(iNode), std::vector<MATERIALid>{iMaterial});
    EXPECT_NE(iMaterial, m_pFs->GetMarkerMaterial());
    EXPECT_FLOAT_EQ(PositionOf(iNode).x, 200.0f);
    EXPECT_FLOAT_EQ(PositionOf(iNode).y, 100.0f);

    // A band of radius 1.1 x 20 and height 2 x 15, raised by 3.
    int n = 0;
    const float* v = Vertices(iNode, n);
    ASSERT_GT(n, 0);
    float fMinZ = 1e9f, fMaxZ = -1e9f;
    for (int i = 0; i < n; ++i)
    {
        // All vertices keep the same distance from the axis, so the ring is an upright band
        // without a centre point.
        EXPECT_NEAR(std::hypot(v[i * 8], v[i * 8 + 1]), 22.0f, 1e-3f);
        fMinZ = std::min(fMinZ, v[i * 8 + 2]);
        fMaxZ = std::max(fMaxZ, v[i * 8 + 2]);
    }
    EXPECT_FLOAT_EQ(fMinZ, -12.0f);
    EXPECT_FLOAT_EQ(fMaxZ, 18.0f);

    // Copied by value before the update, because Vertices gives a pointer into the engine's data.
    // Index 6 is the first texture coordinate of the first vertex, and one update moves it by
    // 0.05.
    const float u0 = v[6];
    m_pWolf->MoveTo(GMhVector(250, 80, 0));
    m_pFs->Update(1);
    EXPECT_NEAR(Vertices(iNode, n)[6], u0 + 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(PositionOf(iNode).x, 250.0f);
    EXPECT_FLOAT_EQ(PositionOf(iNode).y, 80.0f);

    m_pFs->HideTargetRing();
    // The old id is kept in iNode so that the engine itself can be asked whether the node is gone.
    // The getter below could return 0 while the node lived on.
    EXPECT_FALSE(Exists(iNode));
    EXPECT_EQ(m_pFs->GetTargetRingNode(), 0);
    EXPECT_EQ(m_pFs->GetTargetRingMaterial(), -1);
    EXPECT_EQ(m_pFs->GetTargetRingOID(), 0);
}
