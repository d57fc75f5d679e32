/*
 * Drives a TCtAudioCenter and checks what it asks of a null media backend, whose script records
 * calls as text. The fixture sets up what playing depends on: common data with volumes and
 * options, the world's audio folder, and a table of music numbers and file names. Tests choose or
 * play a number, then read the recorded calls or the current media. Table and current media are
 * static, so they do not belong to one centre.
 */
#include "Brookfen/Stage/TCtAudioCenter.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Platform/PfNullMedia.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnMedia.h"
#include "engine/world/iLSyMedia.h"
#include "support/FakeClock.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/WaveFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Building a centre is enough to make it the one MSnDominator returns for index 0. The range
// getter gives the square of the distance set, 250 * 250 = 62500, so it must be compared with
// squared distances.
TEST(TCtAudioCenter, AudibleDistanceIsKeptSquared)
{
    TCtAudioCenter centre;
    centre.SetAudibleDistance(250.0f);
    EXPECT_FLOAT_EQ(centre.GetAudibleRange(), 62500.0f);
    EXPECT_FALSE(centre.IsForced2D());
    EXPECT_EQ(MSnDominator::GetAudioCenter(0, FALSE), &centre);
}

TEST(TCtAudioCenter, MusicTableLoadsItsTableOrLogsThePath)
{
    TempFolder folder(true);
    // The braces give rows and columns, so these four cells are two rows of music number and file
    // name. FindMP3 goes by the number in the first cell, not by the row index: 2 finds the second
    // row, field.mp3.
    folder.Write("mp3list.tab", qmtest::TabTable(0, {2, 2}, {"1", "town.mp3", "2", "field.mp3"}));
    LogCapture log;
    TCtAudioCenter centre;
    EXPECT_TRUE(centre._LoadMP3Table("mp3list", 0));
    EXPECT_EQ(centre.GetMP3Count(), 2);
    ASSERT_NE(TCtAudioCenter::MP3Table().FindMP3(2), nullptr);
    EXPECT_EQ(TCtAudioCenter::MP3Table().FindMP3(2)->m_sFileName, "field.mp3");
    // The second argument picks a table inside the file. Only table 0 was written, so asking for
    // table 1 fails and logs the name even though the file itself is there.
    EXPECT_FALSE(centre._LoadMP3Table("mp3list", 1));
    EXPECT_TRUE(log.Saw("TCtAudioCenter::_LoadMP3Table() Couldn't find mp3list !"));
    EXPECT_EQ(centre.LoadSoundList("none"), 0);
}

class TCtAudioCenterMusicTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        g_pCommonData = &m_Data;
        m_Temp.Write("music/town.mp3", "x");
        m_Temp.Write("music/field.mp3", "x");
        // This file sits beside the music folder and does exist, so when row 5 is refused the
        // cause is its place and not a missing file.
        m_Temp.Write("secret.mp3", "x");
        m_World.SetAudioPath((m_Temp / "music").c_str());
        m_Temp.Write("mp3list.tab",
                     qmtest::TabTable(0, {3, 2}, {"3", "town.mp3", "4", "field.mp3", "5", "..\\secret.mp3"}));
        m_pCentre = std::make_unique<TCtAudioCenter>();
        ASSERT_TRUE(m_pCentre->_LoadMP3Table((m_Temp / "mp3list").c_str(), 0));
    }
    void TearDown() override
    {
        m_pCentre.reset();
        TCtAudioCenter::MP3Table().CleanUp();
        g_pCommonData = nullptr;
        SetEffectSoundSwitch(true);
        Pf::NullMediaScriptOf() = std::make_shared<Pf::NullMediaScript>();
        G3DSceneFixture::TearDown();
    }
    // The path of the iNth file opened (from 0), empty when there is none.
    static std::string Opened(int iNth = 0)
    {
        // The count drops only on RenderFile entries, because the second half of the condition
        // runs only when the prefix matches. Opened(1) thus passes over the first opened file. The
        // prefix is 11 characters long, which is where the path starts.
        for (const std::string& s : Pf::NullMediaScriptOf()->calls)
            if (s.rfind("RenderFile ", 0) == 0 && iNth-- == 0)
                return s.substr(11);
        return "";
    }
    static int Released()
    {
        const auto& v = Pf::NullMediaScriptOf()->calls;
        return static_cast<int>(std::count(v.begin(), v.end(), std::string("Release")));
    }
    // The centre's media is a wrapper that knows its object by ID; the engine object with the
    // state and volume to check is looked up from that ID. Null when there is no current media.
    static iLSyMedia* Media()
    {
        LFnMedia* p = TCtAudioCenter::CurrentMedia();
        return p ? KxFindMedia(p->GetObjectID()) : nullptr;
    }

    FakeClock m_Clock;
    TCtCommonData m_Data;
    std::unique_ptr<TCtAudioCenter> m_pCentre;
};
} // namespace

TEST_F(TCtAudioCenterMusicTest, SwitchingOnBeforeAnyChoiceDoesNothing)
{
    m_pCentre->SwitchMP3(TRUE);
    EXPECT_EQ(TCtAudioCenter::CurrentMedia(), nullptr);
    EXPECT_TRUE(Pf::NullMediaScriptOf()->calls.empty());
}

TEST_F(TCtAudioCenterMusicTest, ChoosingTheSameNumberTwiceMarksOneChange)
{
    // SetMP3 marks a change only when the number differs from the chosen one, and SwitchMP3(TRUE)
    // takes the mark away. The second SetMP3(3) finds 3 already chosen, so the mark stays clear
    // while the selection is kept.
    m_pCentre->SetMP3(3);
    EXPECT_TRUE(m_pCentre->IsMP3Changed());
    m_pCentre->SwitchMP3(TRUE);
    EXPECT_FALSE(m_pCentre->IsMP3Changed());
    m_pCentre->SetMP3(3);
    EXPECT_FALSE(m_pCentre->IsMP3Changed());
    EXPECT_TRUE(m_pCentre->IsMP3Selected());
    EXPECT_EQ(m_pCentre->GetSelectedMP3(), 3);
}

TEST_F(TCtAudioCenterMusicTest, PlayingOpensTheRowInTheAudioFolderLoopedAtTheMusicVolume)
{
    m_Data.m_fBGMVolume = 0.4f;
    m_pCentre->PlayMP3(3, 2);
    EXPECT_EQ(Opened(), (m_Temp / "music") + "\\town.mp3");
    iLSyMedia* pFirst = Media();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_FLOAT_EQ(pFirst->GetVolume(), 0.4f);
    EXPECT_EQ(pFirst->GetState(), static_cast<int>(MEDIA_STATE_RUNNING));
    // Looped: still running past the end of the clip.
    m_Clock.Advance(5.0);
    m_pCentre->OnMediaEvent();
    EXPECT_EQ(pFirst->GetState(), static_cast<int>(MEDIA_STATE_RUNNING));
    // The next music closes the one before (its player is released).
    EXPECT_EQ(Released(), 0);
    m_pCentre->PlayMP3(4, 1);
    EXPECT_EQ(Released(), 1);
    ASSERT_NE(Media(), nullptr);
    EXPECT_EQ(Opened(1), (m_Temp / "music") + "\\field.mp3");
    // A number without a row stops the music and plays nothing.
    m_pCentre->PlayMP3(9, 2);
    EXPECT_EQ(Released(), 2);
    EXPECT_EQ(TCtAudioCenter::CurrentMedia(), nullptr);
}

TEST_F(TCtAudioCenterMusicTest, ARowNamingAFileOutsideTheAudioFolderIsRefused)
{
    LogCapture log;
    m_pCentre->PlayMP3(5, 2);
    EXPECT_EQ(TCtAudioCenter::CurrentMedia(), nullptr);
    // Nothing was opened, so the path is checked before the media backend sees it.
    EXPECT_EQ(Opened(), "");
    EXPECT_TRUE(
        log.Saw("TCtAudioCenter::PlayMP3, music 5: ..\\secret.mp3 is not a file of the audio folder"));
}

TEST_F(TCtAudioCenterMusicTest, TheMusicSwitchAndTheMusicOptionGatePlaying)
{
    m_pCentre->SetMP3(4);
    m_pCentre->SetMusicEnable(FALSE);
    EXPECT_EQ(m_pCentre->GetMusicSwitch(), 0);
    m_pCentre->PlayMP3(4, 2);
    EXPECT_EQ(TCtAudioCenter::CurrentMedia(), nullptr);
    // Switching music on starts the selected number by itself; no further PlayMP3 call is needed.
    m_pCentre->SetMusicEnable(TRUE);
    ASSERT_NE(Media(), nullptr);
    EXPECT_EQ(Opened(), (m_Temp / "music") + "\\field.mp3");
    // Pause and resume while switched on.
    m_pCentre->PauseMP3();
    EXPECT_EQ(Media()->GetState(), static_cast<int>(MEDIA_STATE_PAUSED));
    EXPECT_TRUE(m_pCentre->IsMP3Changed());
    m_pCentre->ResumeMP3();
    EXPECT_EQ(Media()->GetState(), static_cast<int>(MEDIA_STATE_RUNNING));
    EXPECT_FALSE(m_pCentre->IsMP3Changed());
    // The option screen's music option off: nothing new starts.
    m_Data.m_iaDisplaySwitch[1] = 0;
    m_pCentre->PlayMP3(3, 2);
    EXPECT_EQ(Opened(), (m_Temp / "music") + "\\field.mp3");
}

TEST_F(TCtAudioCenterMusicTest, MusicVolumeStepsStayWithinZeroAndOne)
{
    m_pCentre->PlayMP3(3, 2);
    // One step is 0.1 and the result is held in range: 0.95 up would give 1.05 and ends at 1, 0.05
    // down would give -0.05 and ends at 0. Both the stored volume and the playing track must
    // follow.
    struct Case
    {
        float fStart;
        bool bUp;
        float fEnd;
    } cases[] = {{0.95f, true, 1.0f}, {0.05f, false, 0.0f}, {0.5f, true, 0.6f}, {0.5f, false, 0.4f}};
    for (const Case& c : cases)
    {
        m_Data.m_fBGMVolume = c.fStart;
        c.bUp ? m_pCentre->MusicVolumeUp() : m_pCentre->MusicVolumeDown();
        EXPECT_FLOAT_EQ(m_Data.m_fBGMVolume, c.fEnd);
        EXPECT_FLOAT_EQ(Media()->GetVolume(), c.fEnd);
    }
    m_Data.m_fBGMVolume = 0.3f;
    m_pCentre->ApplyMusicVolume();
    EXPECT_FLOAT_EQ(Media()->GetVolume(), 0.3f);
}

TEST_F(TCtAudioCenterMusicTest, EffectSoundsOffKeepTheFirstTwoSoundsOnly)
{
    MSnDominator::Initialize();
    MSnUniverse universe(0);
    for (const char* p : {"a", "b", "c"})
        m_Temp.Write(std::string("music/") + p + ".wav", qmtest::PcmWave(std::string(100, '\x10')));
    // Table 2 lists the three 2D sounds and table 3 the one 3D sound, named without the .wav
    // ending. Each kind has its own numbering from 0.
    m_Temp.Write("soundList.tab",
                 qmtest::TabTable(2, {3}, {"a", "b", "c"}) + qmtest::TabTable(3, {1}, {"a"}));
    ASSERT_EQ(m_pCentre->LoadSoundList((m_Temp / "soundList").c_str()), 1);
    m_pCentre->SetEffectSound(0);
    EXPECT_FALSE(GetEffectSoundSwitch());
    // Sound numbers start at 0, so the two that still play with effects off are 0 and 1. Number 2
    // is dropped before it reaches the cache.
    m_pCentre->Play2DSound(1, 1);
    m_pCentre->Play2DSound(2, 1);
    EXPECT_NE(m_pCentre->Find2DCache(1), nullptr);
    EXPECT_EQ(m_pCentre->Find2DCache(2), nullptr);
    const float afPos[3] = {0, 0, 0};
    EXPECT_EQ(m_pCentre->Clone3DSound(0, afPos), nullptr);
    m_pCentre->Play3DSound(0, afPos);
    EXPECT_EQ(m_pCentre->Find3DCache(0), nullptr);
    m_pCentre->SetEffectSound(1);
    EXPECT_TRUE(GetEffectSoundSwitch());
    m_pCentre->Play2DSound(2, 1);
    EXPECT_NE(m_pCentre->Find2DCache(2), nullptr);
    // Effect sounds on: clones and 3D plays take the effect volume.
    m_Data.m_fSEVolume = 0.25f;
    // The caller owns a clone, hence the unique_ptr. Its volume comes from the common data as it
    // is made, so that is set beforehand.
    std::unique_ptr<MSn3DAudio> pClone(m_pCentre->Clone3DSound(0, afPos));
    ASSERT_NE(pClone, nullptr);
    EXPECT_FLOAT_EQ(pClone->GetVolume(), 0.25f);
    pClone.reset();
    m_pCentre->Play3DSound(0, afPos);
    ASSERT_NE(m_pCentre->Find3DCache(0), nullptr);
    EXPECT_FLOAT_EQ(m_pCentre->Find3DCache(0)->m_pa3DSoundCache->GetVolume(), 0.25f);
    EXPECT_TRUE(m_pCentre->Find3DCache(0)->m_pa3DSoundCache->IsPlaying());
}

// The window driver's media callback is what reaches a looped track at its end: it is sought back to the
// start and keeps playing.
TEST_F(TCtAudioCenterMusicTest, TheDriversMediaCallbackRewindsALoopedTrackAtItsEnd)
{
    // OnMediaNotify takes no argument and reaches the centre through this global, so it points at
    // the test's centre for the length of the call.
    TCtAudioCenter* pBefore = g_pAudioCenter;
    g_pAudioCenter = m_pCentre.get();
    m_pCentre->PlayMP3(3, 2);
    iLSyMedia* pMedia = Media();
    ASSERT_NE(pMedia, nullptr);
    m_Clock.Advance(5.0);
    OnMediaNotify();
    g_pAudioCenter = pBefore;
    const auto& v = Pf::NullMediaScriptOf()->calls;
    const auto itSeek = std::find(v.begin(), v.end(), std::string("SetCurrentPosition 0"));
    EXPECT_NE(itSeek, v.end());
    EXPECT_EQ(pMedia->GetState(), static_cast<int>(MEDIA_STATE_RUNNING));
    EXPECT_EQ(Opened(1), "") << "the track is rewound, not opened again";
}
