/*
 * Checks the two sound slots of a creature, its own and the plug-in one: when a request is taken,
 * when it is ignored and when a slot lets its sound go. The fixture loads a sound list into an
 * audio centre, and the tests play from it by index through the creature. They then read the slot,
 * while Finish() hides the engine sound to stand in for one that ran out.
 */
#include "WLib/MSn3DAudioData.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnAudioCenter.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnUniverse.h"
#include "support/G3DNodeFixtures.h"
#include "support/TableFixtures.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class MSn3DAudioDataTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        G3DDfAudioNode::ISet3DSoundVolume(1.0f);
        m_Temp.Write("bell.wav", qmtest::PcmWave(std::string(400, '\x22')));
        m_Temp.Write("drum.wav", qmtest::PcmWave(std::string(400, '\x33')));
        // The second table holds both names, which gives the tests the indices 0 and 1 to play.
        m_Temp.Write("soundList.tab",
                     qmtest::TabTable(2, {1}, {"bell"}) + qmtest::TabTable(3, {2}, {"bell", "drum"}));
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pCentre = std::make_unique<MSnAudioCenter>(0);
        ASSERT_EQ(m_pCentre->LoadSoundList((m_Temp / "soundList").c_str()), 1);
        m_pCreature = std::make_unique<MSnCreature>(0);
        // Hiding a creature stops its sounds, so it is shown before a test plays one.
        m_pCreature->Show(TRUE);
    }
    void TearDown() override
    {
        // The creature goes first, since its slots hold sounds from the centre; the universe goes
        // last.
        m_pCreature.reset();
        m_pCentre.reset();
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    // The engine sound ends by itself, as a one-shot sound does.
    static void Finish(const _MSn3DAudioData& slot) { slot.Get3DAudio()->Object()->IShow(0); }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<MSnAudioCenter> m_pCentre;
    std::unique_ptr<MSnCreature> m_pCreature;
};
} // namespace

TEST_F(MSn3DAudioDataTest, ADifferentSoundWaitsUntilTheSlotsSoundHasFinished)
{
    MSnCreature& c = *m_pCreature;
    c.Play3DAudio(0, 1);
    // Held by reference, so the checks below see the slot's current state after each call.
    const _MSn3DAudioData& slot = c.CreatureAudio();
    ASSERT_TRUE(slot.IsInUsed());
    EXPECT_EQ(slot.Index(), 0);
    EXPECT_TRUE(slot.IsPlaying());
    EXPECT_EQ(slot.Get3DAudio()->ParentNode(), &c);
    MSn3DAudio* pFirst = slot.Get3DAudio();

    // The request is dropped and not queued: the slot keeps index 0, and sound 1 has to be asked
    // for again after the first one has finished.
    c.Play3DAudio(1, 1);
    EXPECT_EQ(slot.Index(), 0);
    EXPECT_EQ(slot.Get3DAudio(), pFirst);
    Finish(slot);
    c.Play3DAudio(1, 1, 0.5f);
    EXPECT_EQ(slot.Index(), 1);
    ASSERT_TRUE(slot.IsPlaying());
    EXPECT_FLOAT_EQ(slot.Get3DAudio()->GetVolume(), 0.5f);
    EXPECT_FALSE(c.PlugInAudio().IsInUsed()) << "the plug-in slot is its own";
    c.PlayPlugIn3DAudio(0, 2);
    EXPECT_TRUE(c.PlugInAudio().IsLooping());
    EXPECT_EQ(slot.Index(), 1);
}

TEST_F(MSn3DAudioDataTest, TheSameSoundIsNotRestartedWhileItPlays)
{
    MSnCreature& c = *m_pCreature;
    const _MSn3DAudioData& slot = c.CreatureAudio();
    for (int iMode : {2, 1})
    {
        // TRUE releases the sound, so each mode starts from an empty slot.
        c.StopCurPlaying3DAudio(TRUE);
        ASSERT_FALSE(slot.IsInUsed());
        c.Play3DAudio(1, iMode);
        ASSERT_TRUE(slot.IsPlaying());
        EXPECT_EQ(slot.IsLooping() ? 2 : 1, iMode);
        MSn3DAudio* pSound = slot.Get3DAudio();
        c.Play3DAudio(1, iMode);
        // The same object still playing shows that the repeated request neither replaced nor
        // stopped it.
        EXPECT_EQ(slot.Get3DAudio(), pSound);
        EXPECT_TRUE(slot.IsPlaying());
    }
    // A finished one-shot plays again; a looped request over a one-shot turns it into a loop.
    Finish(slot);
    c.Play3DAudio(1, 1);
    EXPECT_TRUE(slot.IsPlaying());
    c.Play3DAudio(1, 2);
    EXPECT_TRUE(slot.IsLooping());
}

TEST_F(MSn3DAudioDataTest, StopsHideOrReleaseAndHidingTheCreatureStopsBothSlots)
{
    MSnCreature& c = *m_pCreature;
    c.Play3DAudio(0, 2);
    c.PlayPlugIn3DAudio(1, 2);
    // Without an argument the stop only hides the sound. The slot stays in use, and the next play
    // starts the sound again.
    c.Stop3DAudio();
    EXPECT_FALSE(c.CreatureAudio().IsPlaying());
    EXPECT_TRUE(c.CreatureAudio().IsInUsed());
    c.Play3DAudio(0, 2);
    EXPECT_TRUE(c.CreatureAudio().IsPlaying());
    c.Show(FALSE);
    EXPECT_FALSE(c.CreatureAudio().IsPlaying());
    EXPECT_FALSE(c.PlugInAudio().IsPlaying());
    c.StopCurPlayingPlugIn3DAudio(TRUE);
    EXPECT_FALSE(c.PlugInAudio().IsInUsed());
    EXPECT_EQ(c.PlugInAudio().Index(), -1);
    // A negative index is ignored, so the slot keeps the index of its last sound.
    c.Play3DAudio(-1, 2);
    EXPECT_EQ(c.CreatureAudio().Index(), 0);
}

TEST_F(MSn3DAudioDataTest, AFinishedSoundIsFreedAtThe22ndIdleTick)
{
    MSnCreature& c = *m_pCreature;
    c.Play3DAudio(0, 1);
    c.PlayPlugIn3DAudio(1, 2);
    MSnCreature::Animation1FPSProcess(1, 0);
    EXPECT_EQ(c.CreatureAudio().UnUsedCount(), 0) << "a playing sound is not idle";
    Finish(c.CreatureAudio());
    // The count rises by one a tick while the sound is idle, and at 21 the slot is still held. The
    // next tick frees it and sets the index back to -1, while the looping plug-in sound has lived
    // through the same ticks.
    for (int iTick = 1; iTick <= 21; ++iTick)
    {
        MSnCreature::Animation1FPSProcess(1, 0);
        ASSERT_TRUE(c.CreatureAudio().IsInUsed()) << iTick;
        EXPECT_EQ(c.CreatureAudio().UnUsedCount(), iTick);
    }
    MSnCreature::Animation1FPSProcess(1, 0);
    EXPECT_FALSE(c.CreatureAudio().IsInUsed());
    EXPECT_EQ(c.CreatureAudio().Index(), -1);
    EXPECT_TRUE(c.PlugInAudio().IsPlaying());
}
