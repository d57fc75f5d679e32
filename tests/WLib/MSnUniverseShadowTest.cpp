/*
 * Checks the real-time shadow that an MSnUniverse builds from its major light around its major
 * player. The fixture turns loose triangles into one room, adds a player and a light, and runs
 * frames through the static UniverseRenderPreProcess; the tests then read back the light camera,
 * the shadow node with its mesh and material, and the recorded draw calls. The scene step comes
 * first, because it fills the universe that lights and casters are placed in and makes the player
 * that shadow mode is given. The fade formula is a static function and is tested without a scene.
 */
#include "WLib/MSnUniverse.h"

#include "KLib/3D/G3DMSData.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnLight.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/iL3DMaterial.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
struct Corner
{
    float x, y, z;
};
using Tri = std::array<Corner, 3>;

// A universe whose one room and one block room cover -1000..1000 in x and y and -100..200 in z, the
// block room's floor faces being the triangles given; the player stands at (0, 0, 50).
class MSnUniverseShadowTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the universe lives entirely
        // inside it.
        G3DSceneFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pUniverse->SetGxSlots(0, 0);
    }
    void TearDown() override
    {
        // Casters, light and player were each built with a pointer to the universe, and losing the
        // major light or player makes the universe drop its light camera, so they go while the
        // universe still exists. A test may have released some of them already; resetting an empty
        // pointer does nothing.
        m_pCasters.clear();
        m_pLight.reset();
        m_pPlayer.reset();
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }

    // Each corner becomes a vertex of its own even where two triangles touch, so sharing seen
    // later in the shadow mesh was found by position during the build. Triangle n uses vertices 3n
    // to 3n + 2: with two triangles the second takes 3, 4 and 5, and the floor list is 0, 1. An
    // empty list gives a room without floor faces.
    void Scene(const std::vector<Tri>& triangles)
    {
        const qmtest::CellBox box{-1000.0f, 1000.0f, -1000.0f, 1000.0f, -100.0f, 200.0f};
        qmtest::SpaceBuilder b;
        std::vector<int32_t> floor;
        int iVertex = 0;
        for (const Tri& t : triangles)
        {
            for (const Corner& c : t)
                b.Vertex(c.x, c.y, c.z);
            b.Triangle(0, iVertex, iVertex + 1, iVertex + 2);
            floor.push_back(static_cast<int32_t>(floor.size()));
            iVertex += 3;
        }
        b.Room(box, {{0, 0}}).BlockRoom(box, floor, {}, {}, {{0, 0}}).WithTrees();
        b.Into(*m_pUniverse);
        const float afPos[3] = {0.0f, 0.0f, 50.0f};
        m_pPlayer = std::make_unique<MSnNodeEx>(m_pUniverse.get(), afPos, nullptr, nullptr, FALSE, 0);
    }
    // A spot light at (0, 0, 100) looking down, range 110: a corner at height 20 on the axis lies at
    // depth 0.7 of the light camera.
    void SpotLight(float fRange = 110.0f, float fOuterCone = 60.0f)
    {
        // The depth of 0.7 comes from a near plane at 10 and a far plane at the range: height 20
        // is 80 away from the light, and (80 - 10) / (110 - 10) = 0.7.
        const float afPos[3] = {0.0f, 0.0f, 100.0f};
        const float afFace[3] = {0.0f, 0.0f, -1.0f};
        const float afUp[3] = {0.0f, 1.0f, 0.0f};
        Light(MX_LIGHT_SPOT, afPos, afFace, afUp, fRange, fOuterCone);
    }
    void Light(int iType, const float* pfPos, const float* pfFace, const float* pfUp, float fRange = 110.0f,
               float fOuterCone = 60.0f)
    {
        // The new light is complete before the assignment destroys the one held so far. Tests that
        // swap lights in a loop call SetMajorLight(nullptr) first, so that the light destroyed
        // here is no longer the major one.
        m_pLight = std::make_unique<MSnLight>(iType, m_pUniverse.get(), pfPos, pfFace, pfUp, FALSE, 0);
        const float afColour[3] = {1.0f, 1.0f, 1.0f};
        m_pLight->SetupLight(afColour, 0.8f, fRange, 20.0f, fOuterCone, 1.0f);
    }
    // Player and light are handed over before the mode, so mode 2 finds both when it makes the
    // light camera.
    void ShadowOn()
    {
        m_pUniverse->SetMajorPlayer(m_pPlayer.get());
        m_pUniverse->SetMajorLight(m_pLight.get());
        m_pUniverse->RealTimeShadowMode(2);
    }
    void Frame() { MSnUniverse::UniverseRenderPreProcess(0, 0, MCLSNUM_UNIVERSE); }

    // Gives null while there is no shadow node, no current element or an element of another kind.
    // Frames replace the mesh, so a pointer from an earlier call must not be used after another
    // Frame.
    iL3DMesh* Mesh()
    {
        iL3DNode* p = KxFindNode(m_pUniverse->GxIShadowNode());
        iL3DElement* e = p ? p->GetCurrentElement() : nullptr;
        return e && e->m_iKind == INDEXED_TRIANGLE ? static_cast<iL3DMesh*>(e->m_pData) : nullptr;
    }

    // A shown creature in shadow mode 2 with one skin, placed in the room.
    MSnCreature* Caster(const float* pfPos)
    {
        // The character path and the three files have to be in place before the creature is built
        // from them by name.
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        m_Temp.Write("hero.lsk", "Segment hip\nParent NULL\nSegment head\nParent hip\nUseMotion walk\n");
        m_Temp.Write("walk.lmt", qmtest::BuildLmt({"Frames 20", "DefinePose 0 0 19 0 19 0 0 1.000000 0"}));
        m_Temp.Write("body.kx3", qmtest::QuadModel(1.0f));
        G3DMSData d(TRUE);
        d.SkeletonFile("hero");
        d.MotionFile("walk");
        d.AddSkinFile("body.kx3");
        // The fixture owns the creature through a unique_ptr, so the plain pointer handed back
        // stays good when the vector grows, until TearDown clears it.
        m_pCasters.push_back(
            std::make_unique<MSnCreature>(&d, m_pUniverse.get(), pfPos, nullptr, nullptr, FALSE, TRUE, 0));
        MSnCreature* p = m_pCasters.back().get();
        p->PutToSpaceObjectList();
        // Being shown and being in mode 2 are both needed for the creature to be drawn into the
        // shadow; the caster test takes each away in turn.
        p->Show(TRUE);
        p->RealTimeShadowMode(2, 0.0f, 0.0f, nullptr, 0, 0);
        return p;
    }
    // The log is cleared first so that the count covers this one frame. The tests expect 0 once no
    // caster qualifies, so building the receiver mesh must add no draw calls of its own.
    size_t ShadowDraws()
    {
        System()->ClearLog();
        Frame();
        return System()->CountCalls("DrawIndexedPrimitive");
    }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<MSnNodeEx> m_pPlayer;
    std::unique_ptr<MSnLight> m_pLight;
    std::vector<std::unique_ptr<MSnCreature>> m_pCasters;
};

// Three corners around (x, y) at height z, the first at the point itself.
Tri Near(float x, float y, float z)
{
    return Tri{Corner{x, y, z}, Corner{x + 1.0f, y, z}, Corner{x, y + 1.0f, z}};
}
} // namespace

// The setters apply the current mode again by default. Mode 2 is asked for while there is no
// light, and the camera appears as soon as SetMajorLight is called, without asking for the mode a
// second time.
TEST_F(MSnUniverseShadowTest, ModeTwoWaitsForTheMajorLightAndOtherModesDropTheCamera)
{
    Scene({Near(0, 0, 20)});
    SpotLight();
    m_pUniverse->RealTimeShadowMode(2);
    m_pUniverse->SetMajorPlayer(m_pPlayer.get());
    EXPECT_EQ(m_pUniverse->MajorLightCamera(), nullptr);
    Frame();
    EXPECT_EQ(m_pUniverse->GxIShadowNode(), 0u) << "nothing is made without a major light";
    EXPECT_EQ(m_pUniverse->GxIShadowMaterial(), -1);

    m_pUniverse->SetMajorLight(m_pLight.get());
    MSnCamera* pCamera = m_pUniverse->MajorLightCamera();
    ASSERT_NE(pCamera, nullptr);
    EXPECT_TRUE(pCamera->MustDoMe());
    EXPECT_NE(pCamera->CameraNode(), 0u);
    Frame();
    EXPECT_NE(m_pUniverse->GxIShadowNode(), 0u);
    EXPECT_NE(m_pUniverse->GxIShadowMaterial(), -1);
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 1);

    // Without refresh the mode is not applied again.
    m_pUniverse->SetMajorPlayer(nullptr, FALSE);
    EXPECT_NE(m_pUniverse->MajorLightCamera(), nullptr);
    m_pUniverse->SetMajorPlayer(m_pPlayer.get());
    m_pUniverse->RealTimeShadowMode(0);
    EXPECT_EQ(m_pUniverse->MajorLightCamera(), nullptr);
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 0);
    Frame();
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 0) << "mode 0 builds nothing";

    // The light going away takes the camera with it and hides the shadow.
    m_pUniverse->RealTimeShadowMode(2);
    Frame();
    ASSERT_EQ(Visible(m_pUniverse->GxIShadowNode()), 1);
    // Nothing is called on the universe between this line and the checks, so the destruction of
    // the light alone has to clear the universe's pointer.
    m_pLight.reset();
    EXPECT_EQ(m_pUniverse->MajorLight(), nullptr);
    EXPECT_EQ(m_pUniverse->MajorLightCamera(), nullptr);
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 0);
    SpotLight();
    m_pUniverse->SetMajorLight(m_pLight.get());

    // So does the player.
    m_pUniverse->RealTimeShadowMode(2);
    ASSERT_NE(m_pUniverse->MajorLightCamera(), nullptr);
    m_pPlayer.reset();
    EXPECT_EQ(m_pUniverse->MajorPlayer(), nullptr);
    EXPECT_EQ(m_pUniverse->MajorLightCamera(), nullptr);
}

TEST_F(MSnUniverseShadowTest, TheLightCameraFollowsTheLightKind)
{
    Scene({});
    struct Case
    {
        int iType;
        float fRange, fCone;
        // A negative fFOV means the case has no angle to compare, and the aperture is checked in
        // its place.
        float fNear, fFar, fFOV;
        bool bTarget;
    };
    // A directional light ignores its range and gets planes 10 and 10000. For the other kinds the
    // far plane is the range, and a point light with range 5 gets 5 for both planes, as the near
    // plane may not lie beyond the far one. A point light has a fixed 140 degrees. A spot light
    // uses its outer cone up to 100, so 60 stays 60 and 120 becomes 100.
    const Case cases[] = {
        {MX_LIGHT_DIRECTIONAL, 500.0f, 60.0f, 10.0f, 10000.0f, -1.0f, true},
        {MX_LIGHT_POINT, 500.0f, 60.0f, 10.0f, 500.0f, 140.0f, false},
        {MX_LIGHT_POINT, 5.0f, 60.0f, 5.0f, 5.0f, 140.0f, false},
        {MX_LIGHT_SPOT, 300.0f, 60.0f, 10.0f, 300.0f, 60.0f, false},
        {MX_LIGHT_SPOT, 300.0f, 120.0f, 10.0f, 300.0f, 100.0f, false},
    };
    const float afPos[3] = {0.0f, 0.0f, 100.0f};
    const float afFace[3] = {0.0f, 0.0f, -1.0f};
    const float afUp[3] = {0.0f, 1.0f, 0.0f};
    for (const Case& c : cases)
    {
        m_pUniverse->SetMajorLight(nullptr);
        Light(c.iType, afPos, afFace, afUp, c.fRange, c.fCone);
        ShadowOn();
        MSnCamera* p = m_pUniverse->MajorLightCamera();
        ASSERT_NE(p, nullptr) << c.iType;
        EXPECT_FLOAT_EQ(p->NearPlane(), c.fNear) << c.iType;
        EXPECT_FLOAT_EQ(p->FarPlane(), c.fFar) << c.iType;
        EXPECT_FLOAT_EQ(p->AspectRatio(), 1.33f);
        EXPECT_FLOAT_EQ(p->LengthOfFocus(), 50.0f);
        if (c.fFOV > 0.0f)
            EXPECT_NEAR(p->ComputeCurrentFOV(), c.fFOV, 0.01f) << c.iType;
        else
            EXPECT_FLOAT_EQ(p->Aperture(), 0.86f);
        EXPECT_EQ(p->MxSrcTargetNode(), c.bTarget ? m_pPlayer.get() : nullptr) << c.iType;
        if (c.bTarget)
        {
            // The camera node stands 1200 from the player, looking at it.
            GMhVector d(p->MxCameraNode()->Position());
            d = d - GMhVector(m_pPlayer->Position());
            EXPECT_NEAR(d.Length(), 1200.0f, 0.01f);
        }
    }

    // A light of no known kind casts no shadow.
    m_pUniverse->SetMajorLight(nullptr);
    // An unknown kind is logged and leaves things unset: there is no camera, and no node even
    // after a frame.
    Light(7, afPos, afFace, afUp);
    LogCapture log;
    ShadowOn();
    EXPECT_EQ(m_pUniverse->MajorLightCamera(), nullptr);
    EXPECT_TRUE(log.Saw("unknown light type 7"));
    Frame();
    EXPECT_EQ(m_pUniverse->GxIShadowNode(), 0u);
}

TEST(MSnUniverseShadowFade, FadesTowardsTheRimAndTheFarEnd)
{
    struct Case
    {
        float u, v, t, f;
    };
    // Two limits act. Along t the fade is 1 up to 0.6 and falls to 0 at 0.8, so 0.7 gives (0.8 -
    // 0.7) / 0.2 = 0.5. Across the texture it is (0.16 - u*u - v*v) / 0.07 held to 0..1, which is
    // full inside radius 0.3 and nothing from 0.4 on. For v = 0.35 that makes 0.0375 / 0.07, about
    // 0.536; for -0.3, -0.3 the squares add up to 0.18, past 0.16, so the result is 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.7f, 0.5f},
        {0.0f, 0.0f, 0.6f, 1.0f},
        {0.0f, 0.0f, 0.5f, 1.0f},
        {0.0f, 0.0f, 0.8f, 0.0f},
        {0.0f, 0.0f, 0.9f, 0.0f},
        {0.3f, 0.0f, 0.9f, 0.0f},
        {0.0f, 0.35f, 0.1f, (0.16f - 0.1225f) / 0.07f},
        {0.3f, 0.2f, 0.0f, (0.16f - 0.13f) / 0.07f},
        {0.4f, 0.01f, 0.0f, 0.0f},
        {-0.3f, -0.3f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MSnUniverse::ShadowFade(c.u, c.v, c.t), c.f, 1e-5f) << c.u << " " << c.v << " " << c.t;
}

// The triangles at 50 and 60 are not below the player and add nothing. The last one, at -20, is
// 120 from the light, a depth of (120 - 10) / 100 = 1.1, so its first corner already fails.
TEST_F(MSnUniverseShadowTest, ReceiversBelowThePlayerInViewGetTheMeshWithSharedCorners)
{
    // 0: on the axis at depth 0.7; 1: shares two corners with 0; 2: at the player's height; 3: above;
    // 4: one corner far outside the cone; 5: beyond the far plane.
    const Tri shared{Corner{1.0f, 0.0f, 20.0f}, Corner{1.0f, 1.0f, 20.0f}, Corner{0.0f, 1.0f, 20.0f}};
    const Tri wide{Corner{10.0f, 10.0f, 20.0f}, Corner{11.0f, 10.0f, 20.0f}, Corner{900.0f, 10.0f, 20.0f}};
    Scene({Near(0, 0, 20), shared, Near(5, 5, 50), Near(5, 5, 60), wide, Near(0, 0, -20)});
    SpotLight();
    ShadowOn();
    Frame();
    iL3DMesh* m = Mesh();
    ASSERT_NE(m, nullptr);
    // Two triangles over four corners, then the two corners of the wide triangle that were kept before
    // its third one rejected it.
    ASSERT_EQ(m->m_iVertexCount, 6);
    ASSERT_EQ(m->m_iFaceCount, 2);
    // Eight floats make a vertex: position in 0 to 2, colour in 3 to 5, texture coordinates in 6
    // and 7. Vertex n starts at v[8 * n].
    ASSERT_EQ(m->m_iStride, 8);
    const float* v = m->m_pVertices;
    // The corner on the axis: raised by 1, the texture centre, fade 0.5 as a grey.
    EXPECT_FLOAT_EQ(v[0], 0.0f);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], 21.0f);
    for (int i = 3; i < 6; ++i)
        EXPECT_NEAR(v[i], 0.5f, 1e-4f);
    EXPECT_NEAR(v[6], 0.5f, 1e-5f);
    EXPECT_NEAR(v[7], 0.5f, 1e-5f);
    // Off the axis the texture coordinates move away from the centre, the same way as the corner.
    EXPECT_GT(std::fabs(v[8 + 6] - 0.5f), 0.001f);
    EXPECT_FLOAT_EQ(v[8 + 7], 0.5f);
    // Vertices 4 and 5 are the wide triangle's first two corners. No face refers to them, yet they
    // use up places in the vertex buffer.
    EXPECT_FLOAT_EQ(v[4 * 8], 10.0f);
    EXPECT_FLOAT_EQ(v[5 * 8], 11.0f);
    const iL3DFace& second = m->m_Faces[1];
    EXPECT_EQ(second.m_iMaterial, m_pUniverse->GxIShadowMaterial());
    // Vertices are numbered in order of first use. Triangle 0 gives (0,0), (1,0) and (0,1) the
    // numbers 0, 1 and 2; triangle 1 names (1,0), (1,1) and (0,1), so it finds 1, adds 3 and finds
    // 2.
    EXPECT_EQ(second.m_aiVertex[0], 1) << "the shared corner keeps its vertex";
    EXPECT_EQ(second.m_aiVertex[1], 3);
    EXPECT_EQ(second.m_aiVertex[2], 2);
    // Builder and position index have to be emptied together: an index entry left over would hand
    // out the number of a vertex that is gone.
    EXPECT_EQ(m_pUniverse->GxIShadowBuilder().GetVertexCount(), 0) << "emptied after the frame";
    EXPECT_EQ(m_pUniverse->GxIShadowPositionIndex().GetVertexCount(), 0);

    // The material outlives the meshes that replace each other.
    const int iMaterial = m_pUniverse->GxIShadowMaterial();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_NE(KxFindMaterial(iMaterial), nullptr);
    // Still 2 after three more frames, so faces do not pile up from one frame to the next.
    EXPECT_EQ(Mesh()->m_iFaceCount, 2);
}

TEST_F(MSnUniverseShadowTest, PastTheVertexCapacityFurtherTrianglesAreDroppedWithoutGrowing)
{
    // 200 triangles of their own corners each near the axis: 600 new corners for 512 places.
    std::vector<Tri> triangles;
    // Twenty columns by ten rows, 2 apart, while the triangles' legs are 1 long, so no corner is
    // shared and each triangle asks for three new vertices.
    for (int i = 0; i < 200; ++i)
        triangles.push_back(Near(static_cast<float>(i % 20) * 2.0f - 20.0f,
                                 static_cast<float>(i / 20) * 2.0f - 10.0f, 20.0f));
    Scene(triangles);
    SpotLight();
    ShadowOn();
    Frame();
    // Read after the builder was emptied, so this is the address of its storage. Finding the same
    // address after three more overfull frames means the storage was not allocated anew.
    const float* pVertices = m_pUniverse->GxIShadowBuilder().GetVertexArray();
    iL3DMesh* m = Mesh();
    ASSERT_NE(m, nullptr);
    // 170 triangles use 510 places. Triangle 171 takes the last two and fails on its third corner,
    // so the vertices reach 512 while its face is not added.
    EXPECT_EQ(m->m_iVertexCount, 512);
    EXPECT_EQ(m->m_iFaceCount, 170) << "the 171st triangle's third corner finds no place";
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(m_pUniverse->GxIShadowBuilder().GetVertexArray(), pVertices) << "the builder never grows";
    EXPECT_EQ(Mesh()->m_iFaceCount, 170);
}

TEST_F(MSnUniverseShadowTest, TheCastersAreDrawnEvenWhenADirectionalLightHidesTheShadow)
{
    Scene({Near(0, 0, 20)});
    const float afCaster[3] = {30.0f, 0.0f, 50.0f};
    MSnCreature* pCaster = Caster(afCaster);
    // Without a skin there would be nothing to draw, and the zero counts further down would pass
    // for the wrong reason.
    ASSERT_GT(pCaster->GxINumCurrentSkin(), 0);
    const float afPos[3] = {0.0f, 0.0f, 2000.0f};
    const float afSide[3] = {1.0f, 0.0f, 0.0f};
    const float afUp[3] = {0.0f, 0.0f, 1.0f};
    Light(MX_LIGHT_DIRECTIONAL, afPos, afSide, afUp);
    ShadowOn();
    const size_t uDrawn = ShadowDraws();
    EXPECT_GT(uDrawn, 0u) << "the caster's skin goes into the shadow texture";
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 0) << "a light facing sideways hides the shadow";
    ASSERT_NE(Mesh(), nullptr);
    EXPECT_EQ(Mesh()->m_iFaceCount, 1) << "the receiver mesh is still built";
    EXPECT_EQ(Mesh()->m_iVertexCount, 3);

    // Facing upwards the shadow shows.
    const float afUpward[3] = {0.0f, 0.0f, 1.0f};
    // The up vector changes along with the direction, because the earlier one, z, would now be
    // parallel to the facing.
    const float afNorth[3] = {0.0f, 1.0f, 0.0f};
    m_pLight->GFaceTo(afUpward, afNorth);
    EXPECT_EQ(ShadowDraws(), uDrawn);
    EXPECT_EQ(Visible(m_pUniverse->GxIShadowNode()), 1);

    // Casters out of mode 2, hidden or out of range are left out.
    pCaster->RealTimeShadowMode(0, 0.0f, 0.0f, nullptr, 0, 0);
    EXPECT_EQ(ShadowDraws(), 0u);
    pCaster->RealTimeShadowMode(2, 0.0f, 0.0f, nullptr, 0, 0);
    pCaster->Show(FALSE);
    EXPECT_EQ(ShadowDraws(), 0u);
    pCaster->Show(TRUE);
    // The caster stands at x = 30 and the player at 0, both at height 50, so the distance is
    // exactly 30: left out at range 30 and drawn again at 31.
    m_pUniverse->SetShapeShadowRange(30.0f);
    EXPECT_EQ(ShadowDraws(), 0u) << "exactly at the range is not below it";
    m_pUniverse->SetShapeShadowRange(31.0f);
    EXPECT_EQ(ShadowDraws(), uDrawn);
}

TEST_F(MSnUniverseShadowTest, TheUniverseGivesBackItsShadowNodeAndMaterial)
{
    Scene({Near(0, 0, 20)});
    SpotLight();
    const float afColour[3] = {0.5f, 0.25f, 0.125f};
    m_pUniverse->GxICreateShadowMap(128, 64, afColour);
    const int iFirst = m_pUniverse->GxIShadowMaterial();
    ASSERT_NE(KxFindMaterial(iFirst), nullptr);
    EXPECT_FLOAT_EQ(KxFindMaterial(iFirst)->m_afAmbient[1], 0.25f);
    // Called without a colour, the ambient falls back to a default of 0.372549, which is 95 / 255.
    m_pUniverse->GxICreateShadowMap(128, 64);
    // The freed id may be given out again, so the check accepts either no material under the old
    // id or the new material having taken it over.
    EXPECT_EQ(KxFindMaterial(iFirst) == nullptr || iFirst == m_pUniverse->GxIShadowMaterial(), true)
        << "the old material goes first";
    EXPECT_NEAR(KxFindMaterial(m_pUniverse->GxIShadowMaterial())->m_afAmbient[0], 0.372549f, 1e-6f);
    ShadowOn();
    Frame();
    // Both ids are copied out because the universe cannot be asked for them once it is gone.
    const NODEid idNode = m_pUniverse->GxIShadowNode();
    const int iMaterial = m_pUniverse->GxIShadowMaterial();
    ASSERT_TRUE(Exists(idNode));
    EXPECT_FLOAT_EQ(KxFindNode(idNode)->GetOpaque(), 0.7f);
    m_pLight.reset();
    m_pPlayer.reset();
    m_pUniverse.reset();
    EXPECT_FALSE(Exists(idNode));
    EXPECT_EQ(KxFindMaterial(iMaterial), nullptr);
}

TEST_F(MSnUniverseShadowTest, ADirectionalLightCameraTurnsIntoTheLightsPlaneAndElevation)
{
    Scene({Near(0, 0, 20)});
    struct Case
    {
        float afFace[3];
        float fElevation; // degrees above the ground plane that the camera ends at
    };
    const float s45 = std::sqrt(0.5f);
    const float c20 = std::cos(20.0f * 3.14159265f / 180.0f), s20 = std::sin(20.0f * 3.14159265f / 180.0f);
    // The expected elevation is the arcsine of the direction's z part, the directions having
    // length 1: sqrt(0.5) gives 45 degrees and 0.6 about 36.9.
    const Case cases[] = {
        {{s45, 0.0f, s45}, 45.0f},    {{0.0f, -0.8f, 0.6f}, std::asin(0.6f) * 180.0f / 3.14159265f},
        {{-0.5f, -0.5f, s45}, 45.0f}, {{c20, 0.0f, s20}, 30.0f}, // flatter lights are taken at 30 degrees
        {{0.0f, 0.0f, 1.0f}, 90.0f},
    };
    const float afPos[3] = {0.0f, 0.0f, 2000.0f};
    for (const Case& c : cases)
    {
        m_pUniverse->SetMajorLight(nullptr);
        const float afUp[3] = {0.0f, 0.0f, 1.0f};
        const float afNorth[3] = {0.0f, 1.0f, 0.0f};
        // A direction close to vertical takes the y axis as up, since z would be parallel to it.
        Light(MX_LIGHT_DIRECTIONAL, afPos, c.afFace, c.afFace[2] > 0.99f ? afNorth : afUp);
        ShadowOn();
        // Three frames in a row show that the turn is not added again on top of the previous one.
        for (int iFrame = 0; iFrame < 3; ++iFrame)
        {
            Frame();
            MSnCamera* p = m_pUniverse->MajorLightCamera();
            ASSERT_NE(p, nullptr);
            GMhVector o = GMhVector(p->MxCameraNode()->Position()) - GMhVector(m_pPlayer->Position());
            EXPECT_NEAR(o.Length(), 1200.0f, 0.5f);
            // fabs drops the sign, so this measures the angle to the ground plane but not whether
            // the camera is above or below the player.
            const float fElevation = std::asin(std::fabs(o.z) / o.Length()) * 180.0f / 3.14159265f;
            EXPECT_NEAR(fElevation, c.fElevation, 1.0f)
                << c.afFace[0] << " " << c.afFace[1] << " frame " << iFrame;
            // In the vertical plane of the light's direction.
            const float fCross = o.x * c.afFace[1] - o.y * c.afFace[0];
            // The cross product of the two horizontal directions is 0 when they are parallel. With
            // the camera 1200 away, 25 allows a deviation of a couple of degrees. The vertical
            // direction has no horizontal part, so that case gives 0 whatever the camera does.
            EXPECT_NEAR(fCross, 0.0f, 25.0f) << c.afFace[0] << " " << c.afFace[1];
        }
    }
}
