/*
 * Tests a scene node that plays an effect file. Constructing it creates the engine node, and the
 * load-now flag also builds a root object and loads the effect, whose character channels are
 * attached to that root. From there the tests follow the node through name resolution and refusal,
 * show types, the frame step and a violent hide that gives everything back until the next show.
 * The effect folder, the effect system and the effect clock are shared between nodes, so the
 * fixture resets them around each test.
 */
#include "KLib/3D/G3DSFXNode.h"

#include "KLib/3D/G3DSFXSystem.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/EffectUtil.h"
#include "engine/effects/KXCharacterChannel.h"
#include "support/EffectFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class G3DSFXNodeTest : public qmtest::G3DSceneFixture
{
  protected:
    // The base fixture goes first because the nodes need its scenes. The same one-channel effect
    // is written to two places, so names with a folder part and names looked up in the effect
    // folder can both be loaded.
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        ResetEffectClock();
        qmtest::EffectChannelSpec c;
        c.keys = qmtest::KeysAt(0.0f, 1.0f);
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        const std::string sBytes(bytes.begin(), bytes.end());
        m_Current.Write("fx/fire.ef", sBytes);
        m_Current.Write("data/efficacy/fire.ef", sBytes);
    }
    // Runs after the test body's local nodes are destroyed, so any effect still counted here was
    // not given back. The effect folder and the system are static state and would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        G3DSFXNode::SetEffectPath("");
        G3DSFXSystem::Terminate();
        ResetEffectClock();
        EXPECT_EQ(0, GetLoadedEffectCount()) << "every effect node gives its effect back";
        qmtest::G3DSceneFixture::TearDown();
    }

    // The path the effect was loaded from, or an empty string when nothing is loaded.
    static std::string Loaded(G3DSFXNode& node) { return node.GetEffect().GetFileName(); }

    // Serves as the working directory, which is what the relative paths in the tests resolve
    // against.
    TempFolder m_Current{true};
    qmtest::RecordingEffectEngine m_Engine;
    qmtest::EffectKinds m_Kinds;
};
} // namespace

TEST_F(G3DSFXNodeTest, ReloadResolvesNamesAndKeepsTheirFileNamePart)
{
    // A missing extension is added and an existing one keeps its case. A bare name is joined to
    // the effect folder with exactly one backslash, so ".\\data\\efficacy" and "fire" give
    // ".\\data\\efficacy\\fire.ef" whether or not the folder ends in a backslash.
    struct Case
    {
        const char* pFolder;
        const char* pName;
        const char* pPath;
    } aCases[] = {
        {"", "fx\\fire", "fx\\fire.ef"},
        {"", "fx\\fire.EF", "fx\\fire.EF"},
        {"", "fx/fire.ef", "fx/fire.ef"},
        {".\\data\\efficacy", "fire", ".\\data\\efficacy\\fire.ef"},
        {".\\data\\efficacy", "fire.ef", ".\\data\\efficacy\\fire.ef"},
        {".\\data\\efficacy\\", "fire", ".\\data\\efficacy\\fire.ef"},
        // A name with a folder part is not looked up in the effect folder.
        {".\\data\\efficacy", "fx\\fire.ef", "fx\\fire.ef"},
    };
    for (const Case& c : aCases)
    {
        G3DSFXNode::SetEffectPath(c.pFolder);
        // A null name with load-now gives a root but no effect, which leaves the loading to
        // IReload.
        G3DSFXNode node(nullptr, TRUE, 0, 0);
        ASSERT_NE(nullptr, node.GetBaseNode());
        EXPECT_EQ(1, node.IReload(c.pName)) << c.pName;
        EXPECT_EQ(c.pPath, Loaded(node)) << c.pName;
        // Folder and extension are both dropped from the stored name, whichever form was passed
        // in.
        EXPECT_STREQ("fire", node.GetEffectFileName().c_str());
        EXPECT_EQ(1, node.GetEffect().GetChannelCount());
        // Channels that follow a character follow the node's root.
        EXPECT_EQ(node.GetBaseNode(), node.GetEffect().GetCharacterChannel()->GetCharacter());
    }
}

TEST_F(G3DSFXNodeTest, AbsoluteNamesAndParentFoldersAreRefusedWithALogLine)
{
    G3DSFXNode::SetEffectPath(".\\data\\efficacy");
    // This file really exists, so its refusal comes from the form of the name and not from a
    // failed open.
    const std::string sAbsolute = m_Current / "fx/fire.ef";
    for (const char* pName : {"..\\..\\fire", "..", "\\fire", "C:\\fire", "fx\\..\\fire", sAbsolute.c_str()})
    {
        G3DSFXNode node("smoke", TRUE, 0, 0);
        EXPECT_STREQ("smoke", node.GetEffectFileName().c_str());
        // Capturing starts after construction, so the count of one message below covers the reload
        // alone.
        LogCapture log;
        EXPECT_EQ(0, node.IReload(pName)) << pName;
        ASSERT_EQ(1u, log.Messages().size()) << pName;
        EXPECT_EQ("G3DSFXNode::IReload() error !", log.Messages()[0].sTitle);
        EXPECT_EQ(std::string("effect file name refused(file:") + pName + ")", log.Messages()[0].sText);
        EXPECT_EQ("", Loaded(node));
        // A refused reload leaves the earlier name in place instead of overwriting it.
        EXPECT_STREQ("smoke", node.GetEffectFileName().c_str());
    }
    // An empty name loads nothing and says nothing.
    G3DSFXNode node(nullptr, TRUE, 0, 0);
    LogCapture log;
    EXPECT_EQ(0, node.IReload(""));
    EXPECT_EQ(0, node.IReload(nullptr));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(G3DSFXNodeTest, ConstructionMakesTheRootAtOnceAndTheEffectWithLoadNow)
{
    G3DSFXNode::SetEffectPath(".\\data\\efficacy");
    // Without load-now the engine node exists, but there is no root and no effect yet. Reloading
    // then answers 0 with a warning, and cloning gives null.
    G3DSFXNode later("fire", FALSE, 0, 0);
    EXPECT_EQ(G3D_NODE_TYPE_SFX, later.IGetNodeType());
    EXPECT_FALSE(later.IGetViolentShowFlag());
    ASSERT_TRUE(Exists(later.GetNodeID()));
    EXPECT_EQ(nullptr, later.GetBaseNode());
    LogCapture log;
    EXPECT_EQ(0, later.IReload("fire"));
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("G3DSFXNode::IReload() warning !", log.Messages()[0].sTitle);
    EXPECT_EQ("SFXBaseNode NULL(file:fire), call IViolentShow to load it !!", log.Messages()[0].sText);
    EXPECT_EQ(nullptr, later.IClone());

    G3DSFXNode now("fire", TRUE, 0, 0);
    ASSERT_NE(nullptr, now.GetBaseNode());
    EXPECT_EQ(".\\data\\efficacy\\fire.ef", Loaded(now));
    // Loading at construction also starts the effect; no IShow call was needed.
    EXPECT_EQ(1, now.GetEffect().m_uShown);

    // The root answers the character interface as a skeleton with one bone, "ROOT", whose node is
    // the effect node itself. Channels that follow a character can therefore follow a plain
    // effect, while poses and weapons get neutral answers.
    _G3DSFXBaseNode& root = *now.GetBaseNode();
    const int iNode = static_cast<int>(now.GetNodeID());
    char acName[R1_BONE_NAME_SIZE] = "x";
    root.GetBoneName(0, acName);
    EXPECT_STREQ("ROOT", acName);
    EXPECT_EQ(1, root.GetNumBones());
    EXPECT_EQ(iNode, root.GetBoneNode(0));
    EXPECT_EQ(iNode, root.GetSkeletonBaseNode());
    EXPECT_EQ(0.0f, root.GetPoseTime());
    EXPECT_EQ(0, root.GetNumPoses());
    EXPECT_EQ(1, root.UsePose(3));
    EXPECT_EQ(0, root.GetNumWeapon());
    EXPECT_EQ(0, root.GetWeaponID(0));
    EXPECT_EQ(0.0f, root.QueryWeaponStartPos(0).x);
    EXPECT_EQ(0.0f, root.QueryWeaponEndPos(1).z);
    EXPECT_EQ(0, root.Load("x"));
}

TEST_F(G3DSFXNodeTest, ShowTypesPlayOnceLoopedOrStop)
{
    G3DSFXNode::SetEffectPath(".\\data\\efficacy");
    G3DSFXNode node("fire", TRUE, 0, 0);
    CChannelManager& effect = node.GetEffect();
    // Type 2 plays in a loop, type 1 plays once, and type 0 clears both the shown and the playing
    // flag.
    node.IShow(2);
    EXPECT_EQ(1, effect.m_uLoop);
    EXPECT_EQ(1, effect.m_uShown);
    node.IShow(1);
    EXPECT_EQ(0, effect.m_uLoop);
    EXPECT_EQ(1, effect.m_uShown);
    node.IShow(0);
    EXPECT_EQ(0, effect.m_uShown);
    EXPECT_EQ(0, effect.m_uPlaying);
    node.IShow(2);
    EXPECT_EQ(1, effect.m_uShown);
    EXPECT_EQ(1, effect.m_uPlaying);
}

TEST_F(G3DSFXNodeTest, FrameStepRunsOnlyWhileTheEffectSystemIsActive)
{
    G3DSFXNode::SetEffectPath(".\\data\\efficacy");
    G3DSFXNode node("fire", TRUE, 0, 0);
    CChannelManager& effect = node.GetEffect();
    ASSERT_EQ(1, effect.m_uPlaying);
    AdvanceEffectClock(0.25f);
    const float fStart = effect.m_fCurrentTime;
    // With the system inactive the step answers 0 and leaves the effect's time alone, although the
    // clock has already moved by 0.25.
    EXPECT_EQ(0, node.INextVertexArray(1, 0));
    EXPECT_EQ(fStart, effect.m_fCurrentTime);

    G3DSFXSystem::Initialize(0, 0);
    // The refused step did not use up the elapsed time, so this one advances the effect by the
    // full 0.25.
    EXPECT_EQ(1, node.INextVertexArray(1, 0));
    EXPECT_FLOAT_EQ(fStart + 0.25f, effect.m_fCurrentTime);
    // Stopped, the effect stays where it is; the step still answers 1.
    node.IShow(0);
    EXPECT_EQ(1, node.INextVertexArray(1, 0));
    EXPECT_FLOAT_EQ(fStart + 0.25f, effect.m_fCurrentTime);
}

TEST_F(G3DSFXNodeTest, ViolentHideGivesEverythingBackAndTheNextShowBuildsItAgain)
{
    G3DSFXNode::SetEffectPath(".\\data\\efficacy");
    G3DSFXNode node("fire", TRUE, 0, 0);
    // Saved beforehand because the node's own id becomes 0 once it is hidden.
    const NODEid idOld = node.GetNodeID();
    node.IViolentShow(0, 0);
    EXPECT_TRUE(node.IGetViolentShowFlag());
    EXPECT_FALSE(Exists(idOld));
    EXPECT_EQ(0u, node.GetNodeID());
    EXPECT_EQ(nullptr, node.GetBaseNode());
    EXPECT_EQ(0, node.GetEffect().GetChannelCount());
    EXPECT_EQ("", Loaded(node));
    EXPECT_EQ(0, GetLoadedEffectCount());
    // The channel must let go of the root as well, or it would keep a pointer to an object that no
    // longer exists.
    EXPECT_EQ(nullptr, node.GetEffect().GetCharacterChannel()->GetCharacter());

    // A plain show of a waiting node goes the same way as a violent one.
    node.IShow(2);
    EXPECT_FALSE(node.IGetViolentShowFlag());
    ASSERT_TRUE(Exists(node.GetNodeID()));
    ASSERT_NE(nullptr, node.GetBaseNode());
    // The rebuilt root must report the new engine node, not the one deleted by the hide.
    EXPECT_EQ(static_cast<int>(node.GetNodeID()), node.GetBaseNode()->GetBoneNode(0));
    // The name survives the hide, which is how the show can load the same effect again without
    // being given a name.
    EXPECT_EQ(".\\data\\efficacy\\fire.ef", Loaded(node));
    EXPECT_EQ(1, node.GetEffect().m_uShown);
    EXPECT_EQ(node.GetBaseNode(), node.GetEffect().GetCharacterChannel()->GetCharacter());
}
