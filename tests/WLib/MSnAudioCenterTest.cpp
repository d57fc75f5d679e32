/*
 * Exercises a sound centre that plays numbered sounds from tables through a 2D cache of sixteen
 * entries. The fixture writes small wave files into a temporary directory; a test then calls
 * Centre() to write a list file, load it and get a fresh centre. Effects are read back from the
 * cache entries, with their use and idle counts, and from the number of Play calls the recording
 * sound backend has seen. Time passes only when a test steps the centre or the dominator itself.
 */
#include "WLib/MSnAudioCenter.h"

#include "Platform/PfRecordingSound.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Names(const std::string& sPrefix, int iCount)
{
    std::vector<std::string> v;
    for (int i = 0; i < iCount; ++i)
        v.push_back(sPrefix + std::to_string(i));
    return v;
}

class MSnAudioCenterTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        // Twenty 2D sounds, four more than the cache holds, so a test can ask for a seventeenth
        // while sixteen entries are taken.
        for (const std::string& s : Names("two", 20))
            m_Temp.Write(s + ".wav", qmtest::PcmWave(std::string(200, '\x11')));
        for (const std::string& s : Names("three", 5))
            m_Temp.Write(s + ".wav", qmtest::PcmWave(std::string(200, '\x22')));
        m_Temp.Write("bell.wav", qmtest::PcmWave(std::string(200, '\x33')));
    }
    void TearDown() override
    {
        // The centre goes before the universe, and both before the base fixture. Left to the
        // member destructors, they would be destroyed only after the base TearDown had run.
        m_pCentre.reset();
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    // Tables 2 (iTwo sounds), 3 (iThree sounds), an unknown table 7 and table 0 (iStatic sounds).
    std::string List(int iTwo, int iThree, int iStatic)
    {
        std::string s = qmtest::TabTable(2, {iTwo}, Names("two", iTwo)) +
                        qmtest::TabTable(3, {iThree}, Names("three", iThree)) +
                        qmtest::TabTable(7, {1}, {"x"});
        // Zero still writes table 0, with a count of 0 and no rows; only a negative count leaves
        // it out. The empty static table case depends on this difference.
        if (iStatic >= 0)
            s += qmtest::TabTable(0, {iStatic}, std::vector<std::string>(iStatic, "bell"));
        m_Temp.Write("soundList.tab", s);
        // The path goes back without the .tab of the file just written, which is the form
        // LoadSoundList is given.
        return m_Temp.Path() + "/soundList";
    }
    MSnAudioCenter& Centre(int iTwo = 20, int iThree = 5, int iStatic = 2)
    {
        // A second call in one test destroys the earlier centre, so a reference from the first
        // call dangles. The new centre is constructed before the old one is released.
        m_pCentre = std::make_unique<MSnAudioCenter>(0);
        // EXPECT rather than ASSERT, because ASSERT macros return void and cannot be used in a
        // function with a result.
        EXPECT_EQ(m_pCentre->LoadSoundList(List(iTwo, iThree, iStatic).c_str()), 1);
        return *m_pCentre;
    }
    // The count covers the whole recording, so tests take a value beforehand and compare against
    // it.
    static size_t Plays() { return Pf::LastRecordingSound()->CountCalls("Play"); }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::unique_ptr<MSnAudioCenter> m_pCentre;
};
} // namespace

TEST_F(MSnAudioCenterTest, RegistersWithTheDominatorForItsUniverse)
{
    EXPECT_FALSE(MSnDominator::HasAudioCenter(0));
    {
        // The inner block ends the centre's life, so the lookup after it sees whether destruction
        // also removed the registration.
        MSnAudioCenter centre(0);
        EXPECT_EQ(MSnDominator::GetAudioCenter(0), &centre);
        EXPECT_EQ(centre.BelongUniverseIndex(), 0);
        EXPECT_FLOAT_EQ(centre.GetAudibleRange(), 1000000.0f);
        // The range is kept as the squared distance: 250 gives 62500, and the initial 1000000
        // corresponds to a distance of 1000.
        centre.SetAudibleDistance(250.0f);
        EXPECT_FLOAT_EQ(centre.GetAudibleRange(), 62500.0f);
    }
    EXPECT_EQ(MSnDominator::GetAudioCenter(0, FALSE), nullptr);
}

TEST_F(MSnAudioCenterTest, SoundListReadsItsThreeTables)
{
    MSnAudioCenter& c = Centre(4, 3, 2);
    EXPECT_EQ(c.Count2DSoundData(), 4);
    EXPECT_EQ(c.Count3DSoundData(), 3);
    // Table 7 stands before table 0 in the file, so finding both static sounds shows that an
    // unknown table is passed over and does not end the load.
    EXPECT_EQ(c.CountStatic2DSounds(), 2);
    EXPECT_EQ(c._Get2DSoundData(3)->m_sFileName, "two3");
    EXPECT_EQ(c._Get3DSoundData(2)->m_sFileName, "three2");
    EXPECT_EQ(c._Get3DSoundData(3), nullptr);
    ASSERT_NE(c.GetStatic2DSound(1), nullptr);
    EXPECT_TRUE(c.GetStatic2DSound(1)->m_Audio.HasAudio());
    LogCapture log;
    EXPECT_EQ(c._Get2DSoundData(7), nullptr);
    EXPECT_TRUE(log.Saw("MSnAudioCenter::_Get2DSoundData Size:4 index:7"));
}

TEST_F(MSnAudioCenterTest, SoundListFailures)
{
    // With no static rows the load returns 0 although tables 2 and 3 each hold two sounds. The
    // second case never calls List, so its count has no effect.
    struct Case
    {
        const char* pName;
        int iStatic;
        bool bWriteFile;
    } cases[] = {{"empty static table", 0, true}, {"no file", 1, false}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.pName);
        MSnAudioCenter c(0);
        const std::string sPath = k.bWriteFile ? List(2, 2, k.iStatic) : m_Temp.Path() + "/none";
        EXPECT_EQ(c.LoadSoundList(sPath.c_str()), 0);
    }
}

TEST_F(MSnAudioCenterTest, APlayingSoundIsNotRestartedAndCountsItsUse)
{
    MSnAudioCenter& c = Centre();
    const size_t uBefore = Plays();
    c.Play2DSound(1, 1);
    c.Play2DSound(1, 1);
    EXPECT_EQ(Plays(), uBefore + 1);
    ASSERT_NE(c.Find2DCache(1), nullptr);
    EXPECT_TRUE(c.Find2DCache(1)->IsPlaying());
    // The use count follows requests, not starts: the second call raised it without another Play.
    EXPECT_EQ(c.Find2DCache(1)->m_iUseCount, 2);
    // Out-of-range and negative numbers play nothing.
    c.Play2DSound(20, 1);
    c.Play2DSound(-1, 1);
    EXPECT_EQ(Plays(), uBefore + 1);
}

TEST_F(MSnAudioCenterTest, AFullCacheOfPlayingSoundsRefusesTheSeventeenth)
{
    MSnAudioCenter& c = Centre();
    for (int i = 0; i < 16; ++i)
        c.Play2DSound(i, 1);
    // With all sixteen entries playing there is nothing to replace, so the request is dropped and
    // the loop below finds each earlier sound still cached.
    c.Play2DSound(16, 1);
    EXPECT_EQ(c.Find2DCache(16), nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(c.Find2DCache(i), nullptr) << i;
}

TEST_F(MSnAudioCenterTest, TheLeastUsedIdleEntryIsReplacedLowestIndexFirst)
{
    MSnAudioCenter& c = Centre();
    // Sounds 1 and 2 tie at the lowest count, 2, while the others have 5 to 9. Entry 1 must
    // therefore be replaced and entry 2 kept.
    const int aiUses[16] = {5, 2, 2, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int i = 0; i < 16; ++i)
    {
        for (int j = 0; j < aiUses[i]; ++j)
            c.Play2DSound(i, 1);
        // Stopping leaves the sound in its entry but idle, which makes the entry replaceable.
        c.Stop2DSound(i, FALSE);
    }
    c.Play2DSound(16, 1);
    EXPECT_EQ(c.Get2DCache(1)->m_iSoundIndex, 16);
    EXPECT_EQ(c.Get2DCache(1)->m_iUseCount, 1);
    EXPECT_EQ(c.Get2DCache(2)->m_iSoundIndex, 2);
}

TEST_F(MSnAudioCenterTest, Forced2DPlaysThe3DNumbersAfterThe2DOnes)
{
    MSnAudioCenter& c = Centre(3, 5, 1);
    c.Force2DSound();
    EXPECT_TRUE(c.IsForced2D());
    EXPECT_EQ(c.Count2DSoundData(), 8);
    EXPECT_EQ(c.Count3DSoundData(), 5);
    // The 3D sounds are appended after the three 2D ones, so 3D number 3 becomes 2D number 3 + 3 =
    // 6.
    EXPECT_EQ(c._Get2DSoundData(6)->m_sFileName, "three3");
    // Far beyond the default distance of 1000, yet the sound still plays once 2D is forced.
    const float afPos[3] = {1.0e6f, 0.0f, 0.0f};
    c.Play3DSound(3, afPos, 1);
    ASSERT_NE(c.Find2DCache(6), nullptr);
    EXPECT_TRUE(c.Find2DCache(6)->IsPlaying());
    EXPECT_EQ(c.Clone3DSound(3, afPos), nullptr);
}

TEST_F(MSnAudioCenterTest, ForcingWithoutLoadedListsChangesNothing)
{
    MSnAudioCenter c(0);
    c.Force2DSound();
    EXPECT_FALSE(c.IsForced2D());
}

TEST_F(MSnAudioCenterTest, UpdateEveryFrameSweepsOnEveryTwelfthCall)
{
    MSnAudioCenter& c = Centre();
    c.Play2DSound(0, 1);
    c.Stop2DSound(0, FALSE);
    std::vector<int> sweeps;
    for (int i = 1; i <= 36; ++i)
    {
        const int iIdle = c.Find2DCache(0) ? c.Find2DCache(0)->m_iIdleCount : -1;
        c.Update(1);
        const int iNow = c.Find2DCache(0) ? c.Find2DCache(0)->m_iIdleCount : -1;
        // A call counts as a sweep when it changed the idle count or released the entry; -1 stands
        // for an entry that is gone.
        if (iNow != iIdle || c.Find2DCache(0) == nullptr)
            sweeps.push_back(i);
        if (!c.Find2DCache(0))
            break;
    }
    // Three sweeps count the idle entry up to 3; the fourth releases it.
    EXPECT_EQ(sweeps, (std::vector<int>{12, 24, 36}));
}

TEST_F(MSnAudioCenterTest, A2DIdleCountIsNeverReset)
{
    MSnAudioCenter& c = Centre();
    c.Play2DSound(0, 1);
    c.Stop2DSound(0, FALSE);
    // Twelve updates make exactly one sweep, provided each run starts on a multiple of twelve.
    auto Sweep = [&]
    {
        for (int i = 0; i < 12; ++i)
            c.Update(1);
    };
    Sweep();
    Sweep();
    EXPECT_EQ(c.Find2DCache(0)->m_iIdleCount, 2);
    // Playing again keeps the count; a playing entry is skipped by the sweep.
    c.Play2DSound(0, 1);
    Sweep();
    EXPECT_EQ(c.Find2DCache(0)->m_iIdleCount, 2);
    c.Stop2DSound(0, FALSE);
    Sweep();
    EXPECT_EQ(c.Find2DCache(0)->m_iIdleCount, 3);
    // The count is already 3, so this sweep releases the sound instead of counting further.
    Sweep();
    EXPECT_EQ(c.Find2DCache(0), nullptr);
    EXPECT_FALSE(c.Get2DCache(0)->HasAudio());
    // The freed entry keeps its count: a sound loaded into it goes at its first idle sweep.
    EXPECT_EQ(c.Get2DCache(0)->m_iIdleCount, 3);
}

TEST_F(MSnAudioCenterTest, TheDominatorUpdatesTheCentreOncePerSecond)
{
    MSnAudioCenter& c = Centre();
    m_pUniverse->AnimateFPS(1);
    m_pUniverse->AnimateAccumulator(2);
    // Nothing here calls Update directly, so the step must have reached the centre through the
    // dominator.
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(c.StepAccumulator(), 1);
}

TEST_F(MSnAudioCenterTest, StaticSoundsByPosition)
{
    MSnAudioCenter& c = Centre(2, 2, 2);
    const size_t uBefore = Plays();
    // With two static sounds the valid positions are 0 and 1; 2 is the first one past the end.
    for (int iIndex : {-1, 2, 1000})
        c.PlayStatic2DSound(iIndex, 1, 0.5f);
    EXPECT_EQ(Plays(), uBefore);
    c.PlayStatic2DSound(1, 1, 1.5f);
    c.PlayStatic2DSound(1, 1);
    EXPECT_EQ(Plays(), uBefore + 1);
    EXPECT_TRUE(c.GetStatic2DSound(1)->m_Audio.IsPlaying());
    // Both rows name the same wave file, so this proves that sounds are told apart by position and
    // not by name.
    EXPECT_FALSE(c.GetStatic2DSound(0)->m_Audio.IsPlaying());
    c.StopAllStatic2DSounds();
    EXPECT_FALSE(c.GetStatic2DSound(1)->m_Audio.IsPlaying());
}

TEST_F(MSnAudioCenterTest, ClearingKeepsOrDropsTheLists)
{
    MSnAudioCenter& c = Centre(3, 2, 1);
    c.Play2DSound(0, 1);
    // FALSE empties the cache but keeps the loaded lists; TRUE drops the lists as well, static
    // sounds included.
    c.ClearSounds(FALSE);
    EXPECT_EQ(c.Find2DCache(0), nullptr);
    EXPECT_EQ(c.Count2DSoundData(), 3);
    c.ClearSounds(TRUE);
    EXPECT_EQ(c.Count2DSoundData(), 0);
    EXPECT_EQ(c.Count3DSoundData(), 0);
    EXPECT_EQ(c.CountStatic2DSounds(), 0);
}
