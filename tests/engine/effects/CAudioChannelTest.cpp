/*
 * Drives an audio channel against a recording engine and checks which calls it sends and which
 * faults its loader reports. The sound name is set first, Create then asks the engine for a node,
 * and later visibility and volume changes turn into play, stop and volume calls on that node. The
 * sound switch and volume are global, so the test that changes them puts them back. The byte test
 * saves channels, damages the saved bytes and loads them into fresh ones.
 */
#include "engine/effects/CAudioChannel.h"

#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
int Count(const qmtest::RecordingEffectEngine& e, const std::string& s)
{
    return static_cast<int>(std::count(e.calls.begin(), e.calls.end(), s));
}

TEST(EffectAudio, PlaysOnceWhenShownAndAgainAfterHiding)
{
    qmtest::RecordingEffectEngine engine;
    CAudioChannel a(nullptr, nullptr);
    EXPECT_STREQ(a.GetTypeName(), "AUDIO");
    // The name has to be in place before Create, which drops the folder and the extension:
    // snd\boom.wav asks the engine for boom.
    std::strcpy(a.m_acSound, "snd\\boom.wav");
    a.m_iLoop = 1;
    a.Create(nullptr, false);
    EXPECT_EQ(a.GetNode(), 500);
    EXPECT_TRUE(engine.Saw("audio node boom clone"));
    a.SetVisible(true);
    // Showing a channel that is already shown must not start the sound again, so the count stays
    // at 1.
    a.SetVisible(true);
    EXPECT_EQ(Count(engine, "play 500 loop"), 1);
    a.SetVisible(false);
    EXPECT_EQ(Count(engine, "stop 500"), 1);
    a.SetVisible(true);
    EXPECT_EQ(Count(engine, "play 500 loop"), 2);
    // A volume above the range is cut: 3.0 reaches the engine as 1.0.
    a.SetVolume(3.0f);
    EXPECT_TRUE(engine.Saw("audio volume 500 1.000000"));
    a.DestroyNode();
    EXPECT_TRUE(engine.Saw("audio release 500 boom"));
    EXPECT_EQ(a.GetNode(), 0);
}

TEST(EffectAudio, FollowsTheChannelOnlyWhileTheSoundSwitchIsOn)
{
    qmtest::RecordingEffectEngine engine;
    bool bWas = GetEffectSoundSwitch();
    float fWas = GetEffectSoundVolume();
    CAudioChannel a(nullptr, nullptr);
    std::strcpy(a.m_acSound, "hum.wav");
    a.Create(nullptr, false);
    SetEffectSoundSwitch(false);
    // Creating the node has already recorded calls. They are dropped here so that an empty list
    // proves the switched-off update sent nothing.
    engine.calls.clear();
    a.UpdateVisibility(false);
    EXPECT_TRUE(engine.calls.empty());
    SetEffectSoundSwitch(true);
    SetEffectSoundVolume(0.25f, true);
    a.UpdateVisibility(true);
    EXPECT_TRUE(engine.calls.empty()) << "skip: only the base rule, which skips too";
    a.UpdateVisibility(false);
    EXPECT_TRUE(engine.Saw("matrix 500 0.000000 0.000000 0.000000"));
    EXPECT_TRUE(engine.Saw("audio volume 500 0.250000"));
    SetEffectSoundVolume(fWas, true);
    SetEffectSoundSwitch(bWas);
}

TEST(EffectAudio, NoSoundNameNoNode)
{
    qmtest::RecordingEffectEngine engine;
    CAudioChannel a(nullptr, nullptr);
    a.Create(nullptr, false);
    a.SetVisible(true);
    a.SetVolume(0.5f);
    EXPECT_EQ(a.GetNode(), 0);
    EXPECT_TRUE(engine.calls.empty());
}

TEST(EffectAudio, BodyRoundTripAndRefusals)
{
    CAudioChannel a(nullptr, nullptr);
    std::strcpy(a.m_acSound, "hit.wav");
    a.m_iLoop = 1;
    a.m_iPlaying = 1;
    CEffectWriter out;
    ASSERT_TRUE(a.Save(out));
    std::vector<uint8_t> bytes = out.Bytes();
    CAudioChannel b(nullptr, nullptr);
    CEffectReader in(bytes.data(), bytes.size());
    ASSERT_TRUE(b.Load(in));
    EXPECT_STREQ(b.m_acSound, "hit.wav");
    EXPECT_EQ(b.m_iLoop, 1);
    EXPECT_EQ(b.m_iPlaying, 0);
    CAudioChannel c(nullptr, nullptr);
    c.CopyFrom(a);
    EXPECT_STREQ(c.m_acSound, "hit.wav");
    EXPECT_EQ(c.m_iPlaying, 0) << "the playing field is not copied";

    // The sound name's length field sits 4 + 7 + 4 bytes before the end.
    size_t uLength = bytes.size() - 15;
    const struct
    {
        int32_t iLength;
        const char* pFault;
    } cases[] = {{1000, "a string length passes the end of the file"}, {-2, "a string length passes the end of the file"}};
    // A negative length gets the same fault as one that is too large, so -2 must be refused before
    // it is used as a size.
    for (const auto& k : cases)
    {
        std::vector<uint8_t> bad = bytes;
        std::memcpy(&bad[uLength], &k.iLength, 4);
        CAudioChannel d(nullptr, nullptr);
        CEffectReader r(bad.data(), bad.size());
        EXPECT_FALSE(d.Load(r));
        EXPECT_STREQ(r.Fault(), k.pFault);
    }
    CAudioChannel e(nullptr, nullptr);
    std::memset(e.m_acSound, 'x', 15);
    CEffectWriter longOut;
    e.Save(longOut);
    std::vector<uint8_t> longBytes = longOut.Bytes();
    // Sixteen letters do not fit the field.
    int32_t iSixteen = 16;
    size_t uAt = longBytes.size() - 4 - 15 - 4;
    std::memcpy(&longBytes[uAt], &iSixteen, 4);
    // The extra letter backs the new length with a real byte, which leaves the size of the field
    // as the reason to refuse.
    longBytes.insert(longBytes.begin() + static_cast<long>(uAt + 4), 'x');
    CAudioChannel f(nullptr, nullptr);
    CEffectReader r(longBytes.data(), longBytes.size());
    EXPECT_FALSE(f.Load(r));
    EXPECT_STREQ(r.Fault(), "sound name too long");
}
} // namespace
