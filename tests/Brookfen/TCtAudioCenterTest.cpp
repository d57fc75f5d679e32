/*
 * Exercises the audio centre alone: the audible distance, the switch to 2D sound, and music tables
 * loaded by name from a temporary folder.
 */
#include "Brookfen/TCtAudioCenter.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
TEST(TCtAudioCenter, AudibleDistanceIsKeptSquared)
{
    TCtAudioCenter centre;
    centre.SetAudibleDistance(250.0f);
    // The getter returns the square of the distance that was set: 250 * 250 = 62500.
    EXPECT_FLOAT_EQ(centre.GetAudibleRange(), 62500.0f);
    EXPECT_FALSE(centre.IsForced2D());
    centre.Force2DSound();
    EXPECT_TRUE(centre.IsForced2D());
}

TEST(TCtAudioCenter, MusicTableLoadsItsTableOrLogsThePath)
{
    TempFolder folder(true);
    folder.Write("mp3list.tab", qmtest::TabTable(0, {2, 2}, {"1", "town.mp3", "2", "field.mp3"}));
    LogCapture log;
    TCtAudioCenter centre;
    EXPECT_TRUE(centre._LoadMP3Table("mp3list", 0));
    EXPECT_EQ(centre.GetMP3Count(), 2);
    // Only the second argument differs from the load that worked; the failure is reported through
    // the log as well.
    EXPECT_FALSE(centre._LoadMP3Table("mp3list", 1));
    EXPECT_TRUE(log.Saw("TCtAudioCenter::_LoadMP3Table() Couldn't find mp3list !"));
    EXPECT_TRUE(centre.LoadSoundList("mp3list"));
    EXPECT_FALSE(centre.LoadSoundList("none"));
}
} // namespace
