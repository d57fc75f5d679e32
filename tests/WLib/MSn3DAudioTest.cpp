/*
 * Checks single 3D sounds, the limit on looped ones in a universe, and the audio centre that plays
 * sounds by index. Looped sounds occupy slots in MSnDominator, and a new one pushes out an older
 * one when the slots are full. The centre keeps one cached sound for an index and plays clones
 * from a ring while that one is busy; Update later clears what has gone idle. The timed parts
 * advance through explicit calls to Animation1FPSProcess and Update, so no test waits for real
 * time.
 */
#include "WLib/MSn3DAudio.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "WLib/MSnAudioCenter.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/objects/iL3DAudio.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class MSn3DAudioTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        G3DDfAudioNode::ISet3DSoundVolume(1.0f);
        m_Temp.Write("bell.wav", qmtest::PcmWave(std::string(400, '\x22')));
        m_Temp.Write("drum.wav", qmtest::PcmWave(std::string(400, '\x33')));
        m_pUniverse = std::make_unique<MSnUniverse>(0);
    }
    void TearDown() override
    {
        // The sounds go before the centre, and both go before the universes they were made in.
        m_Nodes.clear();
        m_pCentre.reset();
        m_pUniverse1.reset();
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    // The fixture owns the sound, and the returned pointer is good until m_Nodes is cleared.
    MSn3DAudio* Sound(int iMode, int iUniverse = 0, BOOL bCreateNow = TRUE)
    {
        m_Nodes.push_back(std::make_unique<MSn3DAudio>("bell", iMode, nullptr, nullptr, nullptr, nullptr,
                                                       FALSE, bCreateNow, iUniverse));
        return m_Nodes.back().get();
    }
    // Built on request, since only some tests need a centre. The load is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    MSnAudioCenter& Centre()
    {
        m_Temp.Write("soundList.tab",
                     qmtest::TabTable(2, {1}, {"bell"}) + qmtest::TabTable(3, {2}, {"bell", "drum"}));
        m_pCentre = std::make_unique<MSnAudioCenter>(0);
        EXPECT_EQ(m_pCentre->LoadSoundList((m_Temp / "soundList").c_str()), 1);
        return *m_pCentre;
    }

    std::unique_ptr<MSnUniverse> m_pUniverse, m_pUniverse1;
    std::vector<std::unique_ptr<MSn3DAudio>> m_Nodes;
    std::unique_ptr<MSnAudioCenter> m_pCentre;
};
} // namespace

TEST_F(MSn3DAudioTest, PlayModeZeroLeavesItHiddenAndStoppedWithoutASlot)
{
    MSn3DAudio* p = Sound(0);
    EXPECT_EQ(p->ClassID(), 0x4010006u);
    EXPECT_FALSE(p->IsShow());
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->PlayMode(), 0);
    // The two counts differ on purpose: a hidden sound exists as an object but takes no slot.
    EXPECT_EQ(MSnDominator::Num3DAudio(0), 0);
    EXPECT_EQ(MSnDominator::Num3DAudioObject(0), 1);
    m_Nodes.clear();
    EXPECT_EQ(MSnDominator::Num3DAudioObject(0), 0);
}

TEST_F(MSn3DAudioTest, ANinthLoopedSoundInUniverseZeroHidesTheFirst)
{
    std::vector<MSn3DAudio*> looped;
    for (int i = 0; i < 8; ++i)
        looped.push_back(Sound(2));
    EXPECT_EQ(MSnDominator::Num3DAudio(0), 8);
    EXPECT_TRUE(looped[0]->IsPlaying());
    // Universe 0 has eight slots for looped sounds. The ninth hides the first and takes over its
    // slot 0, so the count stays at 8.
    MSn3DAudio* pNinth = Sound(2);
    EXPECT_FALSE(looped[0]->IsShow());
    EXPECT_FALSE(looped[0]->IsPlaying());
    EXPECT_EQ(MSnDominator::Num3DAudio(0), 8);
    EXPECT_EQ(MSnDominator::Get3DAudioSlot(0, 0), pNinth);
    EXPECT_TRUE(pNinth->IsPlaying());
}

TEST_F(MSn3DAudioTest, AtMostOneLoopedSoundPlaysInAUniverseWithoutBudget)
{
    m_pUniverse1 = std::make_unique<MSnUniverse>(1);
    MSn3DAudio* pFirst = Sound(2, 1);
    EXPECT_EQ(MSnDominator::Num3DAudio(1), 1);
    // Created hidden and looped only by the show that follows, so the limit is tested on Show and
    // not just on construction.
    MSn3DAudio* pSecond = Sound(0, 1);
    pSecond->Show(TRUE, -1, 2);
    EXPECT_FALSE(pFirst->IsShow());
    EXPECT_TRUE(pSecond->IsShow());
    EXPECT_EQ(MSnDominator::Num3DAudio(1), 1);
    EXPECT_EQ(MSnDominator::Get3DAudioSlot(1, 0), pSecond);
}

TEST_F(MSn3DAudioTest, VolumeIsClampedAndHidingFreesTheSlot)
{
    MSn3DAudio* p = Sound(2);
    const float cases[][2] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases)
    {
        p->SetVolume(c[0]);
        EXPECT_FLOAT_EQ(p->GetVolume(), c[1]);
    }
    // Hiding gives the slot back, sets the play mode to 0 and starts the hidden counter at 0.
    p->Show(FALSE, -1, 2);
    EXPECT_EQ(MSnDominator::Num3DAudio(0), 0);
    EXPECT_EQ(p->PlayMode(), 0);
    EXPECT_EQ(p->HiddenCounter(), 0);
}

TEST_F(MSn3DAudioTest, SoundParamsWaitForTheEngineObject)
{
    // With creation put off, the flag reads 1 as long as the engine object is missing. The
    // parameters set in that state must be kept and applied when Show creates the object; 10 and
    // 20 come back as its range.
    MSn3DAudio* p = Sound(0, 0, FALSE);
    ASSERT_EQ(p->Object()->IGetViolentShowFlag(), 1);
    p->SetSoundParams(90.0f, 180.0f, 0.5f, 10.0f, 20.0f);
    p->Show(TRUE, -1, 1);
    ASSERT_EQ(p->Object()->IGetViolentShowFlag(), 0);
    auto* pEngine = static_cast<iL3DAudio*>(KxFindNode(p->AudioNodeID()));
    ASSERT_NE(pEngine, nullptr);
    float fMin = 0, fMax = 0;
    pEngine->GetRange(&fMin, &fMax);
    EXPECT_FLOAT_EQ(fMin, 10.0f);
    EXPECT_FLOAT_EQ(fMax, 20.0f);
}

TEST_F(MSn3DAudioTest, HiddenSoundsReleaseTheirEngineObjectsEightAStep)
{
    std::vector<MSn3DAudio*> sounds;
    for (int i = 0; i < 10; ++i)
    {
        MSn3DAudio* p = Sound(1);
        p->EnableViolentShow(TRUE);
        p->Show(FALSE, -1, 2);
        sounds.push_back(p);
    }
    // One call can add several counts, here 15. The next brings 16, which is still not enough, and
    // the release starts with the call after that.
    MSn3DAudio::Animation1FPSProcess(15, 0);
    EXPECT_EQ(sounds[0]->HiddenCounter(), 15);
    EXPECT_EQ(sounds[0]->Object()->IGetViolentShowFlag(), 0);
    MSn3DAudio::Animation1FPSProcess(1, 0);
    EXPECT_EQ(sounds[0]->Object()->IGetViolentShowFlag(), 0);
    MSn3DAudio::Animation1FPSProcess(1, 0);
    int iReleased = 0;
    for (MSn3DAudio* p : sounds)
        iReleased += p->Object()->IGetViolentShowFlag() ? 1 : 0;
    // All ten sounds are due at once but one call releases only eight; the other two wait for the
    // next call. A released sound has its counter set to -1.
    EXPECT_EQ(iReleased, 8);
    EXPECT_EQ(sounds[0]->HiddenCounter(), -1);
    MSn3DAudio::Animation1FPSProcess(1, 0);
    EXPECT_EQ(sounds[9]->Object()->IGetViolentShowFlag(), 1);
    // A released sound comes back at its next show.
    sounds[0]->Show(TRUE, -1, 1);
    EXPECT_EQ(sounds[0]->Object()->IGetViolentShowFlag(), 0);
    EXPECT_TRUE(sounds[0]->IsPlaying());
}

TEST_F(MSn3DAudioTest, BusySoundsPlayThroughARingOfTwentyFourClones)
{
    MSnAudioCenter& c = Centre();
    const float afPos[3] = {1, 2, 3};
    c.Play3DSound(0, afPos, 1);
    ASSERT_NE(c.Find3DCache(0), nullptr);
    EXPECT_TRUE(c.Find3DCache(0)->m_pa3DSoundCache->IsPlaying());
    // The first play used the cached sound itself. These 24 find it busy and fill the ring, whose
    // next place wraps round to 0, giving 1 + 24 = 25 objects.
    for (int i = 0; i < 24; ++i)
        c.Play3DSound(0, afPos, 1);
    EXPECT_EQ(c.Next3DBuffer(), 0);
    MSn3DAudio* pFirstClone = c.Get3DBuffer(0)->m_pAudio;
    ASSERT_NE(pFirstClone, nullptr);
    EXPECT_TRUE(pFirstClone->IsPlaying());
    EXPECT_FLOAT_EQ(pFirstClone->Position()[2], 3.0f);
    EXPECT_EQ(MSnDominator::Num3DAudioObject(0), 25);
    // The ring is full, so this play replaces the clone in place 0 and the object count stays at
    // 25. pFirstClone must not be used after it.
    c.Play3DSound(0, afPos, 0.5f, 1);
    EXPECT_EQ(MSnDominator::Num3DAudioObject(0), 25);
    EXPECT_NE(c.Get3DBuffer(0)->m_pAudio, nullptr);
    EXPECT_FLOAT_EQ(c.Get3DBuffer(0)->m_pAudio->GetVolume(), 0.5f);
    EXPECT_EQ(c.Next3DBuffer(), 1);
    // Twenty-six plays leave a count of 25, one less than the number of plays.
    EXPECT_EQ(c.Find3DCache(0)->m_iUseCount, 25);
}

TEST_F(MSn3DAudioTest, SoundsFartherThanTheHearingDistanceAreNotPlayed)
{
    MSnAudioCenter& c = Centre();
    MSnNodeEx self;
    c.SetSelfPlayer(&self);
    // Exactly 1000 away is still heard. The other point has a squared distance of about
    // 1000000.09, which a float rounds to 1000000.0625, so the smallest step past the limit is
    // already refused.
    const float afEdge[3] = {1000.0f, 0.0f, 0.0f};
    // The next float above a squared distance of 1000000.
    const float afPast[3] = {1000.0f, 0.3f, 0.0f};
    ASSERT_GT(afPast[0] * afPast[0] + afPast[1] * afPast[1], 1000000.0f);
    c.Play3DSound(1, afPast, 1);
    // A sound that is too far away is not even loaded into the cache.
    EXPECT_EQ(c.Find3DCache(1), nullptr);
    EXPECT_EQ(c.Clone3DSound(1, afPast), nullptr);
    c.Play3DSound(1, afEdge, 1);
    ASSERT_NE(c.Find3DCache(1), nullptr);
    EXPECT_TRUE(c.Find3DCache(1)->m_pa3DSoundCache->IsPlaying());
    // Without a player there is no distance to measure, and the centre logs that. It also stops
    // the centre from pointing at the local node once this test ends.
    c.SetSelfPlayer(nullptr);
    LogCapture log;
    c.Play3DSound(1, afPast, 1);
    EXPECT_TRUE(log.Saw("Self Player is NULL !!"));
}

TEST_F(MSn3DAudioTest, ClonesAreTheCallersAndRefusedWithoutBudget)
{
    MSnAudioCenter& c = Centre();
    const float afPos[3] = {0, 0, 0};
    // The clone arrives stopped, and the caller has to free it, hence the unique_ptr.
    std::unique_ptr<MSn3DAudio> pClone(c.Clone3DSound(1, afPos, 0.5f));
    ASSERT_NE(pClone, nullptr);
    EXPECT_FALSE(pClone->IsPlaying());
    EXPECT_FLOAT_EQ(pClone->GetVolume(), 0.5f);
    EXPECT_TRUE(pClone->GetAutoDeleteFlag());
    pClone.reset();
    m_pUniverse1 = std::make_unique<MSnUniverse>(1);
    MSnAudioCenter other(1);
    m_Temp.Write("one.tab", qmtest::TabTable(2, {1}, {"bell"}) + qmtest::TabTable(3, {1}, {"bell"}));
    // The list loads and index 0 is in it, so the refusal below comes from universe 1 having no
    // budget for clones.
    ASSERT_EQ(other.LoadSoundList((m_Temp / "one").c_str()), 1);
    EXPECT_EQ(other.Clone3DSound(0, afPos), nullptr);
}

TEST_F(MSn3DAudioTest, TheSweepClearsFinishedClonesAndIdleCachedSounds)
{
    MSnAudioCenter& c = Centre();
    const float afPos[3] = {0, 0, 0};
    c.Play3DSound(0, afPos, 1);
    // The cached sound is still busy from the first play, so this one goes to a clone in ring
    // place 0.
    c.Play3DSound(0, afPos, 1);
    ASSERT_NE(c.Get3DBuffer(0)->m_pAudio, nullptr);
    // Stopping clears the clone from the ring but leaves the cached sound in place, now idle.
    c.StopAll3DSounds(FALSE);
    EXPECT_EQ(c.Get3DBuffer(0)->m_pAudio, nullptr);
    ASSERT_NE(c.Find3DCache(0), nullptr);
    // Twelve updates of 1 make one sweep, and a sweep adds one to the idle count. Five sweeps
    // leave the entry at 5, and the sixth, after 72 updates in total, drops it.
    for (int iSweep = 0; iSweep < 5; ++iSweep)
        for (int i = 0; i < 12; ++i)
            c.Update(1);
    EXPECT_EQ(c.Find3DCache(0)->m_iIdleCount, 5);
    for (int i = 0; i < 12; ++i)
        c.Update(1);
    EXPECT_EQ(c.Find3DCache(0), nullptr);
}
