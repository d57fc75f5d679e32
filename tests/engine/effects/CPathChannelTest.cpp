/*
 * Checks path, drag and model channels: what a path contains and emits, how a drag trail records
 * two moving points and draws a ribbon between them, and how these kinds load, save and copy. The
 * drag tests, apart from the one that reads seed files, turn channel specs into file bytes, load
 * those into a CChannelManager, find the channel by name and inspect its tracks, mesh and node.
 * Engine calls and log messages are recorded so that both can be asserted. The environment, clock
 * and factories are global, so the fixture sets them up before a test loads anything.
 */
#include "engine/effects/CPathChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/CShapeChannel.h"
#include "engine/effects/CSplineInterpolate.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// Each instantiation is a plain function of one signature, so its address can be handed to
// SetEffectChannelFactory. The object comes from new and nothing in these tests deletes it.
template <class T> CBaseChannel* MakeKind(CChannelManager* pOwner, CChannelData* pShared)
{
    return new T(pOwner, pShared);
}

// The box slides along x from 0 to 10 in one second at a fixed y, so x is 10 t. The expected
// values below rest on that: t = 0.05 gives 0.5, t = 0.5 gives 5.
EffectChannelSpec Moving(const std::string& sName, float y)
{
    EffectChannelSpec c;
    c.sType = "BOX";
    c.sName = sName;
    c.keys = KeysAt(0.0f, 1.0f);
    c.keys[0].afPosition[1] = y;
    c.keys[1].afPosition[0] = 10.0f;
    c.keys[1].afPosition[1] = y;
    return c;
}

// The two names are looked up among the other channels at load, and t1 sets the end of the key
// range that gets baked. The trail length is 0.2 seconds.
EffectChannelSpec Drag(const std::string& sFirst, const std::string& sSecond, float t1 = 1.0f)
{
    EffectChannelSpec c;
    c.sType = "DRAG";
    c.sName = "Drag_1";
    c.keys = KeysAt(0.0f, t1);
    c.ownFields = DragFields(0.2f, sFirst, sSecond);
    return c;
}

class DragTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetEffectClock();
        // 0x03000001 is 50331649 in decimal, the number that the node deletion check looks for in
        // the recorded calls.
        SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
        SetEffectChannelFactory(EFFECT_DRAG, MakeKind<CDragChannel>);
        SetEffectChannelFactory(EFFECT_PATH, MakeKind<CPathChannel>);
        SetEffectChannelFactory(EFFECT_MODEL, MakeKind<CModelChannel>);
    }
    // Runs while the fixture's members still exist, since gtest destroys them afterwards. Without
    // the reset, the environment and clock would carry over into the next test.
    void TearDown() override
    {
        SetEffectEnvironment(0, 0, 0, 0);
        ResetEffectClock();
    }
    // Keeps the generated bytes in m_Bytes, where the round-trip test later compares them with
    // what is saved. A second call replaces them. The counter gives successive loads in one test
    // different names: drag0.ef, drag1.ef and so on.
    bool Load(CChannelManager& e, const std::vector<EffectChannelSpec>& channels)
    {
        m_Bytes = EffectFile(channels);
        return e.LoadFromMemory(("drag" + std::to_string(m_iFiles++) + ".ef").c_str(), m_Bytes.data(), m_Bytes.size(),
                                false, false);
    }

    // These members are constructed before SetUp and destroyed after TearDown, so the recorder and
    // the log capture cover the whole test. gtest builds a new fixture for each test, which also
    // restarts m_iFiles at 0.
    RecordingEffectEngine m_Engine;
    EffectKinds m_Kinds;
    LogCapture m_Log;
    std::vector<uint8_t> m_Bytes;
    int m_iFiles = 0;
};

TEST(EffectPath, ContainsNearTheLastKeyAndEmitsBetweenTheKeys)
{
    CPathChannel path(nullptr, nullptr);
    EXPECT_FALSE(path.Contains({0, 0, 0})) << "no keys";
    CBaseFrame key(path.GetData());
    key.m_fTime = 0.0f;
    path.AddKeyFrame(key);
    key.m_fTime = 1.0f;
    key.m_Position = {10.0f, 0.0f, 0.0f};
    path.AddKeyFrame(key);
    path.SetInterpolation(0);
    // Only closeness to the last key, at x = 10, counts. The limit of 1 is exclusive: 10.5 is 0.5
    // away and inside, 11 is exactly 1 away and outside. The first key's own position is outside.
    const struct
    {
        EffectVector p;
        bool bIn;
    } cases[] = {{{10.5f, 0, 0}, true}, {{11, 0, 0}, false}, {{10, 0.99f, 0}, true}, {{0, 0, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(path.Contains(c.p), c.bIn) << c.p.x << " " << c.p.y;
    for (int i = 0; i < 20; ++i)
    {
        // -7 lies outside the path's range, so a write to the local point would show up.
        EffectVector local{-7, -7, -7}, p;
        path.GetEmitPoint(&p, &local);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 10.0f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(local.x, -7.0f) << "the local point is not written";
    }
    EXPECT_EQ(path.GetNode(), 0);
}

TEST_F(DragTest, BakingRecordsBothPointsEveryTwentiethOfASecond)
{
    CChannelManager e;
    ASSERT_TRUE(Load(e, {Moving("A", 0.0f), Moving("B", 5.0f), Drag("A", "B")}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsBaked());
    ASSERT_NE(d->GetFirstTrack(), nullptr);
    const CChannelData* a = d->GetFirstTrack()->GetData();
    const CChannelData* b = d->GetSecondTrack()->GetData();
    // t = 0, 0.05, ..., 0.95: after twenty float additions t is just above 1.
    ASSERT_EQ(a->GetKeyCount(), 20);
    ASSERT_EQ(b->GetKeyCount(), 20);
    EXPECT_NEAR(a->m_Keys.back()->m_fTime, 0.95f, 1e-5);
    // Key 10 was recorded at 10 * 0.05 = 0.5 seconds, halfway along the slide, hence x = 5 for
    // both points.
    EXPECT_NEAR(a->m_Keys[10]->m_Position.x, 5.0f, 1e-4);
    EXPECT_EQ(a->m_Keys[10]->m_Position.y, 0.0f);
    EXPECT_NEAR(b->m_Keys[10]->m_Position.x, 5.0f, 1e-4);
    EXPECT_EQ(b->m_Keys[10]->m_Position.y, 5.0f);

    // Refreshing bakes anew rather than adding keys.
    d->RefreshKeyFrames();
    EXPECT_EQ(d->GetFirstTrack()->GetData()->GetKeyCount(), 20);
}

TEST_F(DragTest, TheRibbonSpansTheTrailLengthBackFromNow)
{
    CChannelManager e;
    ASSERT_TRUE(Load(e, {Moving("A", 0.0f), Moving("B", 5.0f), Drag("A", "B")}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Update(0.1f));
    const CEffectMesh& mesh = d->GetData()->m_Mesh;
    // Twenty segments with four vertices each; neighbouring quads do not share vertices.
    ASSERT_EQ(mesh.m_iVertexCount, 80);
    // Quad i: A(t), A(t - 0.005), B(t - 0.005), B(t) with t = 0.1 - 0.005 i.
    const struct
    {
        int iVertex;
        float x, y;
    } cases[] = {{0, 1.0f, 0.0f}, {1, 0.95f, 0.0f}, {2, 0.95f, 5.0f}, {3, 1.0f, 5.0f}, {40, 0.5f, 0.0f}, {43, 0.5f, 5.0f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(mesh.m_Vertices[c.iVertex].x, c.x, 1e-4) << c.iVertex;
        EXPECT_NEAR(mesh.m_Vertices[c.iVertex].y, c.y, 1e-4) << c.iVertex;
    }
    // Vertex 77 is corner 1 of quad 19: t = 0.1 - 0.095 - 0.005 = 0. One step is 0.05 in x, so the
    // tolerance lets this point be one step off.
    EXPECT_NEAR(mesh.m_Vertices[77].x, 0.0f, 0.051) << "the oldest point, at the start of the range";
    EXPECT_EQ(mesh.m_Vertices[77].u, 1.0f) << "texture coordinates stay as the strip left them";

    // Its node takes the ribbon at the next update.
    m_Engine.updatedVertices.clear();
    d->Update(0.1f);
    ASSERT_EQ(m_Engine.updatedVertices.size(), 80u * 8);
    EXPECT_NEAR(m_Engine.updatedVertices[0], 1.0f, 1e-4);
}

TEST_F(DragTest, UnresolvedPointsLeaveTheTrailUnbakedAndHidden)
{
    CChannelManager e;
    // An unknown point name does not fail the load. The tracks are still created, but they stay
    // empty and Update returns false.
    ASSERT_TRUE(Load(e, {Moving("A", 0.0f), Drag("A", "Nobody")}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsBaked());
    EXPECT_EQ(d->GetFirstTrack()->GetData()->GetKeyCount(), 0);
    EXPECT_FALSE(d->Update(0.5f));
    // The manager's own update must not show the node either, so both the visible flag and the
    // recorded engine calls are checked.
    e.m_fCurrentTime = 0.5f;
    e.UpdateChannels(0.5f, false);
    EXPECT_FALSE(d->IsVisible());
    EXPECT_FALSE(m_Engine.Saw("visible " + std::to_string(d->GetNode()) + " 1"));
}

TEST_F(DragTest, AVeryLongKeyRangeIsBakedOnlyInPart)
{
    CChannelManager e;
    // At 0.05 seconds per key this range would need about 200 million keys. Baking stops at the
    // limit, logs the cut and still counts as baked, so the trail covers only the start of the
    // range.
    ASSERT_TRUE(Load(e, {Moving("A", 0.0f), Moving("B", 5.0f), Drag("A", "B", 1.0e7f)}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsBaked());
    EXPECT_EQ(d->GetFirstTrack()->GetData()->GetKeyCount(), EFFECT_DRAG_MAX_KEYS);
    EXPECT_TRUE(m_Log.Saw("drag trail cut after 1200 keys"));
}

TEST_F(DragTest, InterpolationReplacesBothTracksAndDestroyDropsThem)
{
    CChannelManager e;
    ASSERT_TRUE(Load(e, {Moving("A", 0.0f), Moving("B", 5.0f), Drag("A", "B")}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    ASSERT_NE(d, nullptr);
    // Changing the mode creates both tracks anew, which loses their baked keys, while the baked
    // flag stays set. Track pointers fetched before this call must not be used after it.
    d->SetInterpolation(1);
    ASSERT_NE(d->GetFirstTrack(), nullptr);
    ASSERT_NE(d->GetSecondTrack(), nullptr);
    for (CPathChannel* t : {d->GetFirstTrack(), d->GetSecondTrack()})
    {
        EXPECT_EQ(t->GetData()->m_iInterpolationMode, 1);
        EXPECT_EQ(t->GetData()->m_iMotionMode, 0);
        EXPECT_NE(dynamic_cast<CSplineInterpolate*>(t->GetData()->m_pInterpolator), nullptr);
        EXPECT_EQ(t->GetData()->GetKeyCount(), 0) << "new tracks start empty";
    }
    // Read before DestroyNode, because the deletion call is matched by this handle.
    int iNode = d->GetNode();
    d->DestroyNode();
    EXPECT_EQ(d->GetFirstTrack(), nullptr);
    EXPECT_EQ(d->GetSecondTrack(), nullptr);
    EXPECT_TRUE(m_Engine.Saw("delete 50331649 " + std::to_string(iNode)));
    EXPECT_TRUE(d->Update(0.5f)) << "still baked; nothing to draw from";
}

TEST_F(DragTest, DragAndModelFilesRoundTrip)
{
    EffectChannelSpec drag = Drag("A", "B");
    drag.ownFields = DragFields(0.35f, "WeaponRS", "WeaponRE");
    EffectChannelSpec model;
    model.sType = "MODEL";
    model.sName = "Model_2";
    model.keys = KeysAt(0.0f, 2.0f);
    // 131 characters is the longest model file name accepted; the next test shows 132 being
    // refused.
    model.ownFields = ModelFields(std::string(131, 'm'));
    for (EffectChannelSpec* c : {&drag, &model})
        for (EffectKeySpec& k : c->keys)
            k.bSpareAsColour = true;
    CChannelManager e;
    ASSERT_TRUE(Load(e, {drag, model}));
    CDragChannel* d = dynamic_cast<CDragChannel*>(e.FindChannel("Drag_1"));
    CModelChannel* m = dynamic_cast<CModelChannel*>(e.FindChannel("Model_2"));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(d->m_fTrailLength, 0.35f);
    EXPECT_STREQ(d->m_acSecondPoint, "WeaponRE");
    EXPECT_EQ(d->m_iSegments, 20);
    EXPECT_EQ(std::string(m->m_acModelFile), std::string(131, 'm'));
    EXPECT_EQ(m->GetNode(), 0) << "a model channel makes no node";
    EXPECT_EQ(m->FindPoint("anything"), -1);
    // Saving must reproduce the loaded file byte for byte, and so must saving the copy below. A
    // change to the order or size of a field on only one side, reading or writing, fails here.
    EXPECT_EQ(e.SaveToMemory(), m_Bytes);

    CChannelManager copy;
    ASSERT_TRUE(copy.CopyFrom(e, false, false, true));
    CDragChannel* c = dynamic_cast<CDragChannel*>(copy.FindChannel("Drag_1"));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetData(), d->GetData()) << "a drag copy keeps its own data";
    // The copy needs a node of its own: nonzero, and different from the source's.
    EXPECT_NE(c->GetNode(), 0);
    EXPECT_NE(c->GetNode(), d->GetNode());
    EXPECT_EQ(copy.SaveToMemory(), m_Bytes);
}

TEST_F(DragTest, OverLongNamesAreRefusedWithALogLine)
{
    EffectChannelSpec model;
    model.sType = "MODEL";
    model.sName = "Model_1";
    model.ownFields = ModelFields(std::string(132, 'm'));
    EffectChannelSpec drag = Drag("A", std::string(16, 'b'));
    EffectChannelSpec cut = Drag("A", "B");
    cut.ownFields = DragFields(0.2f, std::string(4, 'a'), "");
    // The length stored before the name still says four, but not all four letters remain. This
    // works because the file holds a single channel; another one behind it would supply the bytes.
    cut.ownFields.resize(cut.ownFields.size() - 6); // the first name's bytes run past the end
    const struct
    {
        EffectChannelSpec c;
        const char* pLog;
    } cases[] = {{model, "model file name too long"},
                 {drag, "drag point name too long"},
                 {cut, "a string length passes the end of the file"}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so a message from an earlier case cannot satisfy the check. A
        // refused file must also leave the manager without channels.
        m_Log.Clear();
        CChannelManager e;
        EXPECT_FALSE(Load(e, {c.c})) << c.pLog;
        EXPECT_EQ(e.GetChannelCount(), 0);
        EXPECT_TRUE(m_Log.Saw(c.pLog)) << c.pLog;
    }
}
TEST_F(DragTest, TheFuzzSeedsOfTheseKindsLoadWithTheRealKinds)
{
    // These kinds are not registered by SetUp. They must be in place before the loads below, which
    // create the channels.
    SetEffectChannelFactory(EFFECT_BOX, MakeKind<CBoxChannel>);
    SetEffectChannelFactory(EFFECT_SPHERE, MakeKind<CSphereChannel>);
    SetEffectChannelFactory(EFFECT_PARTICLE, MakeKind<CParticleChannel>);
    const std::string sCorpus = std::string(QM_SOURCE_DIR) + "/fuzz/corpus/EffectFile/";
    CChannelManager p;
    ASSERT_TRUE(p.Load((sCorpus + "particle").c_str(), true, true));
    EXPECT_EQ(p.GetChannelCount(), 4);
    CParticleChannel* sparks = dynamic_cast<CParticleChannel*>(p.FindChannel("Sparks"));
    ASSERT_NE(sparks, nullptr);
    // The emitter has to hold the very channel object that the manager finds under the name Track,
    // not a duplicate.
    EXPECT_EQ(sparks->GetPathChannel(), p.FindChannel("Track"));
    EXPECT_EQ(sparks->GetSourceKind(), 2);
    EXPECT_EQ(sparks->m_iBillboardMode, 2);

    CChannelManager d;
    ASSERT_TRUE(d.Load((sCorpus + "drag").c_str(), true, true));
    EXPECT_EQ(d.GetChannelCount(), 5);
    CDragChannel* trail = dynamic_cast<CDragChannel*>(d.FindChannel("Trail"));
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->IsBaked());
    CDragChannel* swing = dynamic_cast<CDragChannel*>(d.FindChannel("Swing"));
    ASSERT_NE(swing, nullptr);
    EXPECT_FALSE(swing->IsBaked()) << "no character to give the weapon points";
    CModelChannel* blade = dynamic_cast<CModelChannel*>(d.FindChannel("Blade"));
    ASSERT_NE(blade, nullptr);
    EXPECT_STREQ(blade->m_acModelFile, "fx\\blade.kx3");
}
} // namespace
