/*
 * Checks how a channel turns its key frames, links and material into a matrix, a visibility, an
 * opacity and engine options. The fixture owns one effect and a recording engine; a test adds
 * channels with two keys each, edits their data, calls Start to resolve links and create nodes,
 * and then updates channels by hand at a chosen time. Results are read from the channel itself or
 * from the calls the engine recorded. Because updates are made by hand, a link's target has to be
 * updated before the channel that follows it.
 */
#include "engine/effects/CBaseChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace qmtest;

namespace
{
// The effect clock is shared by the whole process, so it is reset on both sides of a test: a
// leftover time would shift texture scrolling here or in a later test.
class ChannelTest : public ::testing::Test
{
  protected:
    void SetUp() override { ResetEffectClock(); }
    void TearDown() override { ResetEffectClock(); }

    // A box channel of the effect with keys at the given times and positions.
    TestChannel* Add(const char* pName, float t0, float t1, EffectVector p0 = {}, EffectVector p1 = {})
    {
        // The effect takes the channel over in AddChannel; no test deletes it. The returned
        // pointer is good until the channel is removed or the effect is cleared.
        TestChannel* p = new TestChannel(&m_Effect, nullptr, 3);
        p->Rename(pName);
        p->GetData()->SetInterpolation(0);
        // One local key is changed and added twice, so the channel has to keep copies. Two keys
        // are needed because a single key makes no segment to evaluate.
        CBaseFrame k(p->GetData());
        k.m_fTime = t0;
        k.m_Position = p0;
        p->AddKeyFrame(k);
        k.m_fTime = t1;
        k.m_Position = p1;
        p->AddKeyFrame(k);
        m_Effect.AddChannel(p);
        return p;
    }
    // Call this after the channels are added and their link and texture names are set, since links
    // are resolved by name and engine materials are made here.
    void Start()
    {
        m_Effect.ResolveLinks();
        m_Effect.CreateChannels(nullptr);
    }

    RecordingEffectEngine m_Engine;
    CChannelManager m_Effect;
};

TEST_F(ChannelTest, KeyRangeLimitsUpdateAndVisibility)
{
    TestChannel* p = Add("A", 2.0f, 5.0f);
    Start();
    struct Case
    {
        float t;
        bool bUpdated, bVisible;
    } cases[] = {{1.0f, false, false}, {3.0f, true, true}, {5.0f, true, true}, {6.0f, false, false}};
    for (const Case& c : cases)
    {
        // UpdateVisibility is given no time of its own, so the effect's current time is set along
        // with the argument of Update. The end of the range counts as inside: 5.0 is still updated
        // and visible.
        m_Effect.m_fCurrentTime = c.t;
        EXPECT_EQ(p->Update(c.t), c.bUpdated) << c.t;
        p->UpdateVisibility(false);
        EXPECT_EQ(p->IsVisible(), c.bVisible) << c.t;
    }
    // A hidden material wins over the key range: 3.0 lies between 2 and 5, yet the node is
    // switched off.
    p->GetData()->m_Material.m_iHidden = 1;
    m_Effect.m_fCurrentTime = 3.0f;
    p->UpdateVisibility(false);
    EXPECT_FALSE(p->IsVisible());
    EXPECT_TRUE(m_Engine.Saw("visible " + std::to_string(p->GetNode()) + " 0"));
}

TEST_F(ChannelTest, LinksRefuseTheChannelItselfAndLoops)
{
    // A and B name each other. A gets its link, and B's is refused because following it would lead
    // back to B; S fails on both of its links to itself.
    TestChannel* a = Add("A", 0, 1);
    TestChannel* b = Add("B", 0, 1);
    TestChannel* self = Add("S", 0, 1);
    a->GetData()->m_sPositionLink = "B";
    b->GetData()->m_sPositionLink = "A";
    self->GetData()->m_sPositionLink = "S";
    self->GetData()->m_sOrientationLink = "S";
    Start();
    EXPECT_EQ(a->GetPositionLink(), b);
    EXPECT_EQ(b->GetPositionLink(), nullptr) << "B -> A -> B closes a loop";
    EXPECT_EQ(b->GetPositionChildren(), std::vector<CBaseChannel*>{a});
    EXPECT_FALSE(self->ResolveLinks());
    EXPECT_EQ(self->GetPositionLink(), nullptr);
    EXPECT_EQ(self->GetOrientationLink(), nullptr);

    // A channel that goes takes its links with it.
    ASSERT_TRUE(m_Effect.RemoveChannel(b));
    // The link is a plain pointer, so removing B has to clear it in A or A would follow a
    // destroyed channel.
    EXPECT_EQ(a->GetPositionLink(), nullptr);
    EXPECT_FALSE(m_Effect.RemoveChannelAt(5));
}

TEST_F(ChannelTest, PositionLinkFollowsItsTarget)
{
    TestChannel* parent = Add("Parent", 0, 2, {1, 2, 3}, {1, 2, 3});
    TestChannel* child = Add("Child", 0, 2, {0, 0, 1}, {0, 0, 1});
    child->GetData()->m_sPositionLink = "Parent";
    child->GetData()->m_sOrientationLink = "Parent";
    Start();
    // The parent goes first, because the child reads the matrix the parent has just built. The
    // child's own (0, 0, 1) is added to (1, 2, 3), giving (1, 2, 4) in row 3.
    parent->Update(1.0f);
    child->Update(1.0f);
    EXPECT_FLOAT_EQ(child->GetMatrix()(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(child->GetMatrix()(3, 2), 4.0f);
    EXPECT_TRUE(m_Engine.Saw("matrix " + std::to_string(child->GetNode()) + " 1.000000 2.000000 4.000000"));
}

TEST_F(ChannelTest, LostOrientationLinkKeepsThePreviousFrame)
{
    TestChannel* other = Add("Other", 0, 2);
    CBaseFrame turn(other->GetData());
    turn.m_fTime = 1.0f;
    // A quarter turn about z: the sine and cosine of 45 degrees are both 0.7071. It puts 1 into
    // cell (0, 1), which is 0 in an unturned matrix, so that cell alone tells whether the turn
    // arrived.
    turn.m_Rotation = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
    other->GetData()->ClearKeyFrames();
    other->AddKeyFrame(turn);
    turn.m_fTime = 2.0f;
    other->AddKeyFrame(turn);
    TestChannel* child = Add("Child", 0, 2);
    child->GetData()->m_sOrientationLink = "Other";
    Start();
    other->Update(1.5f);
    child->Update(1.5f);
    float fTurned = child->GetMatrix()(0, 1);
    EXPECT_NEAR(fTurned, 1.0f, 1e-6);
    m_Effect.RemoveChannel(other);
    // With its target gone the child has no orientation to read. It must keep the turn of the
    // frame before instead of snapping back to its own rotation.
    child->Update(1.5f);
    EXPECT_NEAR(child->GetMatrix()(0, 1), fTurned, 1e-6);
}

TEST_F(ChannelTest, OpacityFollowsAlphaUnderABlendMode)
{
    // Full alpha is held at 0.95, a negative one is raised to 0, and values between pass
    // unchanged. Both keys carry the same alpha, so the time of the update does not matter.
    struct Case
    {
        float fAlpha, fWant;
    } cases[] = {{1.0f, 0.95f}, {-0.2f, 0.0f}, {0.5f, 0.5f}};
    for (const Case& c : cases)
    {
        CChannelManager effect;
        TestChannel* p = new TestChannel(&effect, nullptr, 3);
        p->GetData()->m_Material.m_iBlendMode = 3;
        p->GetData()->SetInterpolation(0);
        CBaseFrame k(p->GetData());
        k.m_fAlpha = c.fAlpha;
        k.m_fTime = 0.0f;
        p->AddKeyFrame(k);
        k.m_fTime = 1.0f;
        p->AddKeyFrame(k);
        effect.AddChannel(p);
        effect.CreateChannels(nullptr);
        m_Engine.opacities.clear();
        p->Update(0.5f);
        ASSERT_EQ(m_Engine.opacities.size(), 1u);
        EXPECT_FLOAT_EQ(m_Engine.opacities[0], c.fWant);
    }
}

TEST_F(ChannelTest, AnimatedTextureStepsWholeFramesAndKeepsTheRest)
{
    TestChannel* p = Add("A", 0, 1);
    std::snprintf(p->GetData()->m_Material.m_acTextureName, 16, "fx.ifl");
    Start();
    int iMaterial = p->GetData()->m_Material.m_iEngineMaterial;
    ASSERT_NE(iMaterial, -1);
    // A texture frame lasts 1/30 s. A step of 0.05 moves one frame and leaves 0.05 - 0.03333 =
    // 0.01667; the next step of 0.1 makes 0.11667, which is three frames with the same rest.
    m_Effect.m_fFrameStep = 0.05f;
    p->Update(0.5f);
    EXPECT_TRUE(m_Engine.Saw("next " + std::to_string(iMaterial) + " 1 2"));
    EXPECT_NEAR(p->GetData()->m_Material.m_fFrameTimer, 0.0166667f, 1e-6);
    m_Engine.calls.clear();
    m_Effect.m_fFrameStep = 0.1f;
    p->Update(0.5f);
    EXPECT_TRUE(m_Engine.Saw("next " + std::to_string(iMaterial) + " 3 2"));
    m_Effect.m_fFrameStep = 1.0e9f; // a stall counts its frames at once
    p->Update(0.5f);
    EXPECT_LT(p->GetData()->m_Material.m_fFrameTimer, 0.034f);
}

TEST_F(ChannelTest, BlendModesSetTheNodesFactors)
{
    // Modes 0 to 3 fix both factors themselves, while mode 4 maps the material's source and
    // destination numbers. Numbers outside its map, -1 and 10, fall back to the pair of mode 0.
    // Mode 7 sets no factors, but the colour key option is still sent.
    struct Case
    {
        int iMode, iSource, iDestination;
        int iWantSource, iWantDestination; // -1: no blend options
    } cases[] = {
        {0, 0, 1, 2, 1}, {1, 0, 1, 3, 2}, {2, 0, 1, 1, 4}, {3, 0, 1, 5, 6},
        {4, 4, 5, 5, 6}, {4, 6, 9, 9, 8}, {4, -1, 10, 2, 1}, {7, 0, 1, -1, -1},
    };
    for (const Case& c : cases)
    {
        TestChannel* p = Add("A", 0, 1);
        p->Create(nullptr, false);
        CBaseMaterial& m = p->GetData()->m_Material;
        m.m_iBlendMode = c.iMode;
        m.m_iSourceBlend = c.iSource;
        m.m_iDestinationBlend = c.iDestination;
        m.m_uColourKey = 1;
        m_Engine.calls.clear();
        p->ApplyBlendMode(-1);
        std::string sNode = std::to_string(p->GetNode());
        std::vector<std::string> want;
        if (c.iWantSource != -1)
        {
            want.push_back("option " + sNode + " 11 " + std::to_string(c.iWantSource));
            want.push_back("option " + sNode + " 12 " + std::to_string(c.iWantDestination));
        }
        want.push_back("option " + sNode + " 13 1");
        EXPECT_EQ(m_Engine.calls, want) << c.iMode << " " << c.iSource;
        m_Effect.RemoveChannel(p);
    }
}

TEST_F(ChannelTest, CircleMotionWithoutFrequencyStaysAtAngleZero)
{
    // The update at 1.0 is half way, so the straight path gives x = 5. With the frequency at 0 the
    // motion keeps its starting offset of 5 along the side axis, which makes (5, -5, 0).
    TestChannel* p = Add("A", 0, 2, {0, 0, 0}, {10, 0, 0});
    p->GetData()->m_iMotionMode = 1;
    for (CBaseFrame* k : p->GetData()->m_Keys)
        k->m_fFrequency = 0.0f;
    Start();
    p->Update(1.0f);
    // Direction x: perpendicular (0, 0, -1), side axis (0, -1, 0), amplitude 5 along it.
    EXPECT_NEAR(p->GetMatrix()(3, 0), 5.0f, 1e-5);
    EXPECT_NEAR(p->GetMatrix()(3, 1), -5.0f, 1e-5);
    EXPECT_NEAR(p->GetMatrix()(3, 2), 0.0f, 1e-5);
}

TEST_F(ChannelTest, StandingStillWithMotionStaysFinite)
{
    // Equal positions give a direction of length zero. Normalising it without a check would divide
    // by zero and spread NaN through the matrix.
    TestChannel* p = Add("A", 0, 2, {1, 1, 1}, {1, 1, 1});
    p->GetData()->m_iMotionMode = 2;
    Start();
    p->Update(1.0f);
    for (float f : p->GetMatrix().m)
        EXPECT_TRUE(std::isfinite(f));
}

TEST_F(ChannelTest, LinkLookupsOfTheEffect)
{
    TestChannel* a = Add("A", 0, 1);
    Start();
    EXPECT_EQ(m_Effect.FindChannel("ROOT"), nullptr);
    EXPECT_EQ(m_Effect.FindChannel("Character"), nullptr) << "no character is bound";
    EXPECT_EQ(m_Effect.FindChannel("A"), a);
    EffectMatrix m;
    // The 9 is a marker: it shows whether a lookup wrote the matrix or left it alone. An empty
    // name gives kind 1 with no offset, a character link succeeds with kind 2 even when none is
    // bound, and a failed lookup leaves the 9.
    m(3, 0) = 9.0f;
    int iKind = 0;
    ASSERT_TRUE(m_Effect.GetLinkFrame("", a, &m, &iKind));
    EXPECT_EQ(iKind, 1);
    EXPECT_EQ(m(3, 0), 0.0f);
    ASSERT_TRUE(m_Effect.GetLinkFrame("Character", a, &m, &iKind));
    EXPECT_EQ(iKind, 2);
    m(3, 0) = 9.0f;
    EXPECT_FALSE(m_Effect.GetLinkFrame("A", a, &m, &iKind)) << "the requester is skipped";
    EXPECT_EQ(m(3, 0), 9.0f);
    EXPECT_TRUE(m_Effect.GetLinkFrame("A", nullptr, &m, nullptr));
}

// A shape of half size (1, 2, 3) whose centre sits 1 above the channel origin.
class ShapeChannel : public TestChannel
{
  public:
    explicit ShapeChannel(CChannelManager* pOwner) : TestChannel(pOwner, nullptr, 3)
    {
        m_HalfExtents = {1.0f, 2.0f, 3.0f};
        m_ShapeOffset = {0.0f, 0.0f, 1.0f};
    }
};

TEST_F(ChannelTest, BoundsSpanTheTransformedShape)
{
    ShapeChannel* p = new ShapeChannel(&m_Effect);
    p->GetData()->SetInterpolation(0);
    CBaseFrame k(p->GetData());
    k.m_Position = {10.0f, 0.0f, 0.0f};
    k.m_Scale = {2.0f, 1.0f, 1.0f};
    k.m_fTime = 0.0f;
    p->AddKeyFrame(k);
    k.m_fTime = 1.0f;
    p->AddKeyFrame(k);
    m_Effect.AddChannel(p);
    Start();
    ASSERT_TRUE(p->Update(0.5f));
    // The scale acts before the position: x spans 10 - 2 x 1 to 10 + 2 x 1, or 8 to 12. The offset
    // of 1 moves z from -3..3 to -2..4.
    EXPECT_FLOAT_EQ(p->GetBoundsMinimum().x, 8.0f);
    EXPECT_FLOAT_EQ(p->GetBoundsMaximum().x, 12.0f);
    EXPECT_FLOAT_EQ(p->GetBoundsMinimum().y, -2.0f);
    EXPECT_FLOAT_EQ(p->GetBoundsMinimum().z, -2.0f);
    EXPECT_FLOAT_EQ(p->GetBoundsMaximum().z, 4.0f);
}

TEST_F(ChannelTest, DefaultNamesCountAcrossTheEffect)
{
    // The counter is global and earlier tests may have moved it. From 0 the first channel uses
    // number 0 and the second becomes Test_1; clearing the effect brings the counter back to 0.
    SetEffectNamingCounter(0);
    CChannelManager effect;
    effect.AddChannel(new TestChannel(&effect, nullptr, 3));
    TestChannel* p = new TestChannel(&effect, nullptr, 3);
    EXPECT_STREQ(p->GetName(), "Test_1");
    effect.AddChannel(p);
    effect.Clear();
    EXPECT_EQ(GetEffectNamingCounter(), 0);
}
} // namespace

namespace
{
TEST_F(ChannelTest, AppearanceColoursTheMeshAndPushesItWithTheScrollUndone)
{
    TestChannel* p = Add("A", 0, 1);
    for (CBaseFrame* k : p->GetData()->m_Keys)
    {
        k->m_Colour = {1.0f, 0.5f, 0.0f};
        k->m_fAlpha = 1.0f;
    }
    // The keys were edited in place, so the interpolator has to be refreshed before it sees the
    // new colours.
    p->RefreshKeyFrames();
    Start();
    CEffectMesh& mesh = p->GetData()->m_Mesh;
    ASSERT_TRUE(mesh.BuildQuad(2.0f, 2.0f));
    AdvanceEffectClock(2.0f);
    p->GetData()->m_Material.m_afScroll[0] = 0.25f;
    m_Engine.vertexUpdates.clear();
    p->Update(0.5f);
    std::string sNode = std::to_string(p->GetNode());
    std::string sCount = std::to_string(mesh.m_iVertexCount);
    ASSERT_EQ(m_Engine.vertexUpdates, (std::vector<std::string>{sNode + " 7 " + sCount, sNode + " 4 " + sCount}));
    EXPECT_EQ(mesh.m_Vertices[0].uColour, PackColourF(1.0f, 0.5f, 0.0f, 1.0f));
    // The node took u + 2 s x 0.25; the mesh keeps its own coordinates.
    EXPECT_FLOAT_EQ(m_Engine.updatedVertices[6], mesh.m_Vertices[0].u + 0.5f);
    EXPECT_FLOAT_EQ(m_Engine.updatedVertices[3], 1.0f);
    // Green 0.5 is packed into a byte first: 0.5 x 255 = 127.5 is cut to 127, so the node gets
    // 127/255 and not 0.5.
    EXPECT_NEAR(m_Engine.updatedVertices[4], 127.0f / 255.0f, 1e-6);
}
} // namespace
