/*
 * Checks when an effect node is shown, loops and moves on in time. The fixture writes a small
 * effect file keyed from 0 to 1 into a temporary folder, points the effect path at it and creates
 * the universe that is the parent of each node. The tests then drive the node through its
 * constructor mode, Show and ShowFlag, and read the outcome from the channel manager behind it.
 */
#include "WLib/MSnSFX.h"

#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/EffectUtil.h"
#include "support/EffectFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class MSnSFXTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        ResetEffectClock();
        qmtest::EffectChannelSpec c;
        c.keys = qmtest::KeysAt(0.0f, 1.0f);
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        m_Current.Write("data/efficacy/fire.ef", std::string(bytes.begin(), bytes.end()));
        G3DSFXNode::SetEffectPath(".\\data\\efficacy");
        m_pUniverse = std::make_unique<MSnUniverse>(0);
    }
    // Undoes SetUp from the end: the universe goes while the effect system still exists, and the
    // scene fixture is taken down last.
    void TearDown() override
    {
        m_pUniverse.reset();
        G3DSFXNode::SetEffectPath("");
        G3DSFXSystem::Terminate();
        ResetEffectClock();
        qmtest::G3DSceneFixture::TearDown();
    }
    static CChannelManager& Effect(MSnSFX& sfx) { return *sfx.GxIGetEffect(); }

    TempFolder m_Current{true};
    qmtest::RecordingEffectEngine m_Engine;
    qmtest::EffectKinds m_Kinds;
    std::unique_ptr<MSnUniverse> m_pUniverse;
};
} // namespace

TEST_F(MSnSFXTest, APlacedEffectStartsHiddenAndLoopsWhenShown)
{
    MSnSFX sfx("fire", 0, m_pUniverse.get(), nullptr);
    EXPECT_EQ(sfx.ClassID(), 0x0401000Bu);
    EXPECT_EQ(sfx.Filename(), "fire");
    EXPECT_FALSE(sfx.IsShow());
    EXPECT_EQ(Effect(sfx).m_uShown, 0);
    sfx.Show(TRUE, -1, 2);
    EXPECT_TRUE(sfx.IsShow());
    EXPECT_EQ(Effect(sfx).m_uShown, 1);
    EXPECT_EQ(Effect(sfx).m_uLoop, 1);
}

TEST_F(MSnSFXTest, AGameEffectWithModeOnePlaysOnceAtOnce)
{
    MSnSFX sfx("fire", 1, m_pUniverse.get(), nullptr);
    EXPECT_TRUE(sfx.IsShow());
    EXPECT_EQ(Effect(sfx).m_uPlaying, 1);
    EXPECT_EQ(Effect(sfx).m_uLoop, 0);
}

TEST_F(MSnSFXTest, ShowingTwiceStartsOnceAndTheMasterSwitchKeepsItHidden)
{
    MSnSFX sfx("fire", 0, m_pUniverse.get(), nullptr);
    sfx.Show(TRUE, -1, 2);
    // Moves the effect to the middle of its run. If the second Show restarted it, the time would
    // no longer read 0.5.
    Effect(sfx).m_fCurrentTime = 0.5f;
    sfx.Show(TRUE, -1, 2);
    EXPECT_FLOAT_EQ(Effect(sfx).m_fCurrentTime, 0.5f);
    sfx.Show(FALSE, -1, 2);
    sfx.Show(TRUE, -1, 1);
    EXPECT_EQ(Effect(sfx).m_uLoop, 0);
    EXPECT_EQ(Effect(sfx).m_uPlaying, 1);
    // ShowFlag outranks Show: once it is FALSE, a request to show leaves the node hidden.
    sfx.ShowFlag(FALSE);
    sfx.Show(TRUE, -1, 2);
    EXPECT_FALSE(sfx.IsShow());
    EXPECT_EQ(Effect(sfx).m_uShown, 0);
}

TEST_F(MSnSFXTest, OnlyShownEffectsAreStepped)
{
    G3DSFXSystem::Initialize(0, 0);
    MSnSFX shown("fire", 2, m_pUniverse.get(), nullptr);
    MSnSFX hidden("fire", 0, m_pUniverse.get(), nullptr);
    // Both start times are noted before the clock moves, so the check is on the step of 0.25
    // alone.
    const float fShown = Effect(shown).m_fCurrentTime, fHidden = Effect(hidden).m_fCurrentTime;
    AdvanceEffectClock(0.25f);
    MSnDominator::AnimationProcess(1);
    EXPECT_FLOAT_EQ(Effect(shown).m_fCurrentTime, fShown + 0.25f);
    EXPECT_FLOAT_EQ(Effect(hidden).m_fCurrentTime, fHidden);
}
