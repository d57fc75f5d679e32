/*
 * Checks how a room turns a geometry list into an engine node, and how that node is lit, shown,
 * moved, released and loaded again. The fixture gives a universe two rooms and prepares three
 * vertices; the tests add the faces and materials they need. A node comes either straight from the
 * list, through _GxICreateRoom or CreateRenderNode, or from the room's stream when a released room
 * is shown. Lighting is read from the engine's vertex array, while GxIVertexColours gives the byte
 * colours that the room keeps as the base for it.
 */
#include "WLib/GxInterface/GxIMSnRoom.h"

#include "KLib/Graphics/GGxGeometryListData.h"
#include "WLib/MSnRoomGeometryListData.h"
#include "WLib/MSnUniverse.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Vertex colours ride in the normal.
void AddVertex(MSnRoomGeometryListData& g, float fX, float fR, float fG, float fB)
{
    // Eight floats make one vertex, with the colour in places 3 to 5. That is why the tests read
    // v[3] for the red of vertex 0 and v[8 + 3] for the red of vertex 1.
    const float f[8] = {fX, 0.0f, 0.0f, fR, fG, fB, 0.0f, 0.0f};
    g.m_VertexList.Add(new GGxVertexListData(0, f));
}

void AddFace(MSnRoomGeometryListData& g, int iMaterial, int a, int b, int c)
{
    // The material id comes first and the three corner indices last. An id of -1 stands for a face
    // without a material.
    const int32_t f[5] = {iMaterial, 0, a, b, c};
    g.m_FaceList.Add(new GGxFaceListData(f));
}

// The record is returned as well as added, so that a test can see what building the room does to
// its texture name.
GGxMaterialListData* AddMaterial(MSnRoomGeometryListData& g, int iID, const char* pTexture)
{
    GGxMaterialListData* m = new GGxMaterialListData;
    m->id = iID;
    std::strncpy(m->textureName, pTexture, sizeof(m->textureName) - 1);
    m->diffuse[0] = m->diffuse[1] = m->diffuse[2] = 1.0f;
    g.m_MaterialList.Add(m);
    return m;
}

class GxIMSnRoomTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        m_pUniverse = new MSnUniverse(0);
        qmtest::SpaceBuilder().SceneName("harbour").RoomLighting(true).Rooms(2).Into(*m_pUniverse);
        m_pRoom = m_pUniverse->GetRoom(0);
        // White, black and a mixed colour reach both ends of the range. The mixed one is stored as
        // 200, 127 and 0 in bytes.
        AddVertex(m_Geometry, 0.0f, 1.0f, 1.0f, 1.0f);
        AddVertex(m_Geometry, 1.0f, 0.0f, 0.0f, 0.0f);
        AddVertex(m_Geometry, 2.0f, 200.0f / 255.0f, 0.5f, 0.0f);
    }
    void TearDown() override
    {
        delete m_pUniverse;
        qmtest::G3DSceneFixture::TearDown();
    }
    // Points into the engine's live array and not at a copy: a test fetches it once and sees the
    // results of later lighting calls through it. The room must have its node before this is
    // called.
    const float* EngineVertices()
    {
        LFnNode node;
        node.SetObjectID(m_pRoom->GxINodeID());
        return static_cast<const float*>(node.GetTriangleData(0));
    }

    MSnUniverse* m_pUniverse = nullptr;
    MSnRoom* m_pRoom = nullptr;
    MSnRoomGeometryListData m_Geometry;
};
} // namespace

TEST_F(GxIMSnRoomTest, BadIndicesAreLoggedAndReplaced)
{
    AddMaterial(m_Geometry, 4, "stone");
    // One sound face is followed by four special ones: no material, an unknown material, an index
    // one past the last vertex and a negative index. The result of 5 shows that faulty faces are
    // kept with replaced values and not dropped.
    AddFace(m_Geometry, 4, 0, 1, 2);
    AddFace(m_Geometry, -1, 0, 1, 2);
    AddFace(m_Geometry, 9, 0, 1, 2);
    AddFace(m_Geometry, 4, 0, 1, 3);
    AddFace(m_Geometry, 4, -1, 1, 2);
    LogCapture log;
    EXPECT_EQ(m_pRoom->_GxICreateRoom(&m_Geometry), 5);
    EXPECT_TRUE(Exists(m_pRoom->GxINodeID()));
    std::vector<std::string> texts;
    for (const LogCapture::Message& m : log.Messages())
    {
        EXPECT_EQ(m.sTitle, "GxIMSnRoom::_GxICreateRoom() error!");
        texts.push_back(m.sText);
    }
    // Five faces give three messages, in face order. The material id -1 is accepted in silence,
    // and with three vertices the valid indices are 0 to 2.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "can't find materialID in material list in scene file - harbour",
                         "vertex index out of range(v2), Scene:harbour, total vertex:3, current Index:3",
                         "vertex index out of range(v0), Scene:harbour, total vertex:3, current Index:-1"}));
    // A room with a node is not built again.
    EXPECT_EQ(m_pRoom->_GxICreateRoom(&m_Geometry), 0);
}

TEST_F(GxIMSnRoomTest, LongTextureNamesAreCutTo23Characters)
{
    GGxMaterialListData* m = AddMaterial(m_Geometry, 0, std::string(30, 't').c_str());
    GGxMaterialListData* shortName = AddMaterial(m_Geometry, 1, "brick");
    AddFace(m_Geometry, 0, 0, 1, 2);
    // The cut is made in the caller's own material record, so the list is changed by building a
    // room from it.
    m_pRoom->_GxICreateRoom(&m_Geometry);
    EXPECT_EQ(std::string(m->textureName), std::string(23, 't'));
    EXPECT_STREQ(shortName->textureName, "brick");
}

TEST_F(GxIMSnRoomTest, VertexLightingSubtractsAndClamps)
{
    AddFace(m_Geometry, -1, 0, 1, 2);
    m_pRoom->CreateRenderNode(&m_Geometry, FALSE);
    ASSERT_EQ(m_pRoom->GxIVertexColourCount(), 3);
    EXPECT_EQ(m_pRoom->GxIVertexColours()[0], 255);
    // The bytes lie three to a vertex, so index 6 is the red of vertex 2 and index 7 its green.
    EXPECT_EQ(m_pRoom->GxIVertexColours()[6], 200);
    // White drops from 1.0 to 0.8. Black would go below zero but is held at 0.125, so a room never
    // turns fully black here.
    m_pRoom->SetVertexLighting(0.2f, 0.2f, 0.2f, 0.0f, 0.0f, 0.0f);
    const float* v = EngineVertices();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[3], 0.8f);
    EXPECT_FLOAT_EQ(v[8 + 3], 0.125f);
    // White is back at 1.0 and not at 0.8, because each call starts from the stored colours and
    // not from the last result.
    m_pRoom->SetVertexLighting(0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(v[3], 1.0f);
    EXPECT_FLOAT_EQ(v[8 + 3], 0.5f);

    // Red would become 400 and is held at 255. Green becomes 254, which shows that one half was
    // stored as 127, since 128 doubled would have reached the limit.
    m_pRoom->ScaleVertexColour(2.0f, 2.0f, 2.0f);
    EXPECT_EQ(m_pRoom->GxIVertexColours()[6], 255);
    EXPECT_EQ(m_pRoom->GxIVertexColours()[7], 254);
    m_pRoom->ScaleVertexColour(-1.0f, 1.0f, 1.0f);
    EXPECT_EQ(m_pRoom->GxIVertexColours()[7], 254);
}

TEST_F(GxIMSnRoomTest, RoomsFollowTheSpaceMatrixAndShowState)
{
    AddFace(m_Geometry, -1, 0, 1, 2);
    MSnRoom* pOther = m_pUniverse->GetRoom(1);
    m_pRoom->CreateRenderNode(&m_Geometry, FALSE);
    // The last argument sets the release countdown: TRUE starts it at 20, FALSE leaves it at -1.
    pOther->CreateRenderNode(&m_Geometry, TRUE);
    EXPECT_EQ(m_pRoom->GetReleaseCountdown(), -1);
    EXPECT_EQ(pOther->GetReleaseCountdown(), 20);
    EXPECT_EQ(Visible(m_pRoom->GxINodeID()), 0);
    m_pRoom->Show(1, 1, 0);
    EXPECT_EQ(Visible(m_pRoom->GxINodeID()), 1);
    GMhM12 moved;
    // The translation sits in elements 9 to 11 of this matrix and arrives in elements 12 to 14 of
    // the engine's 4 by 4 matrix. The second room was never shown, yet it must follow as well.
    moved[9] = 5.0f;
    moved[10] = 6.0f;
    moved[11] = 7.0f;
    m_pUniverse->SetLM(moved);
    m_pUniverse->RPPTransform();
    for (MSnRoom* p : {m_pRoom, pOther})
    {
        LFnNode node;
        node.SetObjectID(p->GxINodeID());
        const float* m = node.GetGlobalMatrix();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m[12], 5.0f);
        EXPECT_FLOAT_EQ(m[14], 7.0f);
    }
}

TEST_F(GxIMSnRoomTest, ReleasedRoomsReloadFromTheirStreamAndRetryAfterAFailure)
{
    AddFace(m_Geometry, -1, 0, 1, 2);
    const std::string sGood = m_Temp.Path() + "/good.grm";
    const std::string sBad = m_Temp.Path() + "/bad.grm";
    {
        FILE* f = std::fopen(sGood.c_str(), "wb");
        // Four bytes stand before the geometry so that the offset 4 given to SetRound0 has to be
        // honoured. The bad file has the same start, followed by bytes that do not form a geometry
        // list.
        std::fputs("head", f);
        m_Geometry.Save(f);
        std::fclose(f);
        f = std::fopen(sBad.c_str(), "wb");
        std::fputs("headjunkjunkjunk", f);
        std::fclose(f);
    }
    MSnRoom* pBad = m_pUniverse->GetRoom(1);
    m_pRoom->Stream()->SetRound0(sGood.c_str(), 4);
    pBad->Stream()->SetRound0(sBad.c_str(), 4);
    // A countdown of 0 marks a room as released, which makes the next show load it from its
    // stream.
    for (MSnRoom* p : {m_pRoom, pBad})
        p->SetReleaseCountdown(0);
    LogCapture log;
    m_pRoom->Show(1, 1, 0);
    EXPECT_TRUE(Exists(m_pRoom->GxINodeID()));
    EXPECT_EQ(m_pRoom->GetReleaseCountdown(), 20);
    EXPECT_EQ(m_pRoom->GetNumTriangle(), 1);
    EXPECT_EQ(Visible(m_pRoom->GxINodeID()), 1);
    EXPECT_FALSE(log.Saw("Load Room RawData fail !!"));

    // Hiding between the shows makes the second one a fresh request. The countdown stays at 0
    // after a failure, so the room tries again and the message appears twice.
    for (int i = 0; i < 2; ++i)
    {
        pBad->Show(1, 1, 0);
        pBad->Show(0, 1, 0);
    }
    EXPECT_EQ(pBad->GxINodeID(), 0u);
    EXPECT_EQ(pBad->GetReleaseCountdown(), 0);
    int iFailures = 0;
    for (const LogCapture::Message& m : log.Messages())
        if (m.sText == "Load Room RawData fail !!")
        {
            ++iFailures;
            EXPECT_EQ(m.sTitle, "MSnRoomRawDataStream::OnLoadResult() warning !");
        }
    EXPECT_EQ(iFailures, 2);

    // Hidden, the good room gives its node back after 20 passes and comes back at the next show.
    m_pRoom->Show(0, 1, 0);
    // The id is kept because GxINodeID() answers 0 once the node has been released.
    const uint32_t idFirst = m_pRoom->GxINodeID();
    for (int i = 0; i < 19; ++i)
        m_pUniverse->ReleaseIdleRooms();
    EXPECT_TRUE(Exists(idFirst));
    m_pUniverse->ReleaseIdleRooms();
    EXPECT_FALSE(Exists(idFirst));
    EXPECT_EQ(m_pRoom->GxINodeID(), 0u);
    m_pRoom->Show(1, 1, 0);
    EXPECT_TRUE(Exists(m_pRoom->GxINodeID()));
}

TEST_F(GxIMSnRoomTest, ResetKeepsASharedRoomFileForOtherSpaces)
{
    AddFace(m_Geometry, -1, 0, 1, 2);
    const std::string sPath = m_Temp.Path() + "/shared.grm";
    FILE* f = std::fopen(sPath.c_str(), "wb");
    m_Geometry.Save(f);
    std::fclose(f);
    MSnSpace other(0);
    qmtest::SpaceBuilder().Rooms(1).Into(other);
    m_pRoom->Stream()->SetRound0(sPath.c_str(), 0);
    other.GetRoom(0)->Stream()->SetRound0(sPath.c_str(), 0);
    const int iFileID = other.GetRoom(0)->Stream()->Round0FileID();
    ASSERT_GT(iFileID, 0);
    // Both rooms read the same file. Resetting the universe ends the first room's use of it, but
    // the file must keep its id because the other space still refers to it, and the load below
    // depends on that.
    m_pUniverse->Reset(TRUE);
    EXPECT_EQ(GUtRawDataStreamManager::GetFileID(sPath.c_str()), iFileID);
    other.GetRoom(0)->SetReleaseCountdown(0);
    other.GetRoom(0)->Show(1, 1, 0);
    EXPECT_TRUE(Exists(other.GetRoom(0)->GxINodeID()));
}

TEST_F(GxIMSnRoomTest, ShownRoomsTakeTheSpaceDarkeningOncePerStamp)
{
    AddFace(m_Geometry, -1, 0, 1, 2);
    m_pRoom->CreateRenderNode(&m_Geometry, FALSE);
    float* pfDark = m_pUniverse->Environment().m_fVertexDarkening;
    pfDark[0] = pfDark[1] = pfDark[2] = 0.2f;
    const MSnEnvStamp stamp(10.0f, 1);
    // Hidden rooms are not lit.
    m_pRoom->ApplyEnvironment(TRUE, stamp, FALSE);
    // The stamp has to stay at its default. Had the hidden room taken it, the same stamp would be
    // skipped once the room is shown and the room would stay unlit.
    EXPECT_EQ(m_pRoom->RoomLightingStamp(), MSnEnvStamp());
    m_pRoom->Show(1, 1, 0);
    m_pRoom->ApplyEnvironment(TRUE, stamp, FALSE);
    EXPECT_EQ(m_pRoom->RoomLightingStamp(), stamp);
    const float* v = EngineVertices();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[3], 0.8f);
    // The darkening changes but the stamp does not, so the vertices keep 0.8. Only the new stamp
    // below brings 1.0 - 0.5 = 0.5.
    pfDark[0] = 0.5f;
    m_pRoom->ApplyEnvironment(TRUE, stamp, FALSE);
    EXPECT_FLOAT_EQ(v[3], 0.8f);
    m_pRoom->ApplyEnvironment(TRUE, MSnEnvStamp(10.0f, 2), FALSE);
    EXPECT_FLOAT_EQ(v[3], 0.5f);
}
