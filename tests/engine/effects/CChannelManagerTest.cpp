/*
 * Loads effect files built in memory and written to a temporary folder, then checks the channels,
 * the cache of loaded effects, the log and the playback. A load with caching keeps one master per
 * path and gives further effects copies that share most of the channel data; the last user to go
 * drops the entry. Playback runs from a fake clock: a frame moves the effect clock, Update takes
 * its step from there, and an effect whose particles are still visible at the end moves to a fade
 * list that UpdateEffects works through.
 */
#include "engine/effects/CChannelManager.h"

#include "support/EffectFixtures.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/EffectRuntime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace qmtest;

namespace
{
class EffectTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetEffectClock();
        SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
    }
    void TearDown() override
    {
        // This runs after the test body, so effects that are locals there are already destroyed. A
        // count above zero means one of them kept its cache entry.
        EXPECT_EQ(GetLoadedEffectCount(), 0) << "every effect gives up its cache entry";
        SetEffectEnvironment(0, 0, 0, 0);
        ResetEffectClock();
    }
    std::string WriteEffect(const std::string& sName, const std::vector<uint8_t>& bytes)
    {
        std::string sPath = m_Folder / sName;
        EXPECT_TRUE(WriteFile(sPath, bytes));
        return sPath;
    }

    TempFolder m_Folder;
    RecordingEffectEngine m_Engine;
    EffectKinds m_Kinds;
    LogCapture m_Log;
};

EffectChannelSpec Channel(const std::string& sType, const std::string& sName, float t0 = 0.0f, float t1 = 1.0f)
{
    EffectChannelSpec c;
    c.sType = sType;
    c.sName = sName;
    c.keys = KeysAt(t0, t1);
    // A particle channel has fields of its own in the file, so the default ones are added here;
    // other types get just the common part.
    if (sType == "PARTICLE")
        c.ownFields = ParticleFields(EffectParticleSpec{});
    return c;
}

// The node layer's frame: seconds since its last frame from the millisecond clock.
class FrameDriver
{
  public:
    // The starting tick is taken here, so build the driver before moving the clock. Time that
    // passed earlier is not part of its first frame.
    FrameDriver() : m_uLast(Pf::GetClock().GetTickCount()) {}
    float Frame()
    {
        uint32_t uNow = Pf::GetClock().GetTickCount();
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // it is 32, which gives 0.032 s.
        float fSeconds = static_cast<float>(uNow - m_uLast) / 1000.0f;
        m_uLast = uNow;
        // Call Frame before the effect's Update, which takes its step from this clock.
        AdvanceEffectClock(fSeconds);
        return fSeconds;
    }

  private:
    uint32_t m_uLast;
};

TEST_F(EffectTest, EmptyFileLoadsAsEmptyEffect)
{
    std::string sPath = WriteEffect("empty.ef", EffectFile({}));
    CChannelManager e;
    ASSERT_TRUE(e.Load(sPath.c_str(), true, true));
    EXPECT_EQ(e.GetChannelCount(), 0);
    EXPECT_EQ(e.m_fStart, 0.0f);
    EXPECT_EQ(e.m_fEnd, 0.0f);
    EXPECT_EQ(e.m_fDuration, 0.0f);
    EXPECT_STREQ(e.GetFileName(), sPath.c_str());
    // An effect without channels is still a good load, so it takes a cache entry like any other.
    EXPECT_EQ(GetLoadedEffectUsers(sPath.c_str()), 1);
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_F(EffectTest, WrongHeaderOrMissingFileLeavesTheEffectAsItWas)
{
    std::string sGood = WriteEffect("good.ef", EffectFile({Channel("BOX", "Box_1", 0, 2)}));
    std::vector<uint8_t> badLast = EffectFile({});
    badLast[10] = '1'; // "VekEF V1.01"
    std::vector<uint8_t> lower = EffectFile({});
    lower[0] = 'v';
    // No bytes, a cut header, a wrong last digit and a wrong letter case. The header is checked
    // before the effect is touched, so the good channel and file name survive and nothing is
    // logged. A fault found after the header clears the effect instead.
    const std::vector<std::vector<uint8_t>> cases = {{}, {'V', 'e', 'k'}, badLast, lower};
    CChannelManager e;
    ASSERT_TRUE(e.Load(sGood.c_str(), false, false));
    int i = 0;
    for (const std::vector<uint8_t>& bytes : cases)
    {
        std::string sPath = WriteEffect("bad" + std::to_string(i++) + ".ef", bytes);
        EXPECT_FALSE(e.Load(sPath.c_str(), true, true)) << i;
        EXPECT_EQ(e.GetChannelCount(), 1);
        EXPECT_STREQ(e.GetFileName(), sGood.c_str());
    }
    EXPECT_FALSE(e.Load((m_Folder / "none.ef").c_str(), true, true));
    EXPECT_EQ(e.GetChannelCount(), 1);
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_F(EffectTest, UnsupportedChannelIsLoggedAndClearsTheEffect)
{
    EffectFileBytes noZero;
    // The type name fills its field of 16 bytes with no zero, so a reader that treats it as a C
    // string would run on into the bytes behind it.
    noZero.Magic().Int(1).Raw("BILLBOARDBILLBOA"); // 16 bytes, no terminator
    struct Case
    {
        const char* pWhat;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"TRAPE", EffectFile({Channel("BOX", "Box_1"), Channel("TRAPE", "Trape_2")})},
        {"unknown name", EffectFile({Channel("SMOKE", "Smoke_1")})},
        {"lower case", EffectFile({Channel("box", "Box_1")})},
        {"16 bytes without a zero", noZero.Bytes()},
    };
    for (const Case& c : cases)
    {
        m_Log.Clear();
        std::string sPath = WriteEffect("unsupported.ef", c.bytes);
        CChannelManager e;
        EXPECT_FALSE(e.Load(sPath.c_str(), true, true)) << c.pWhat;
        EXPECT_EQ(e.GetChannelCount(), 0) << c.pWhat;
        EXPECT_STREQ(e.GetFileName(), "") << c.pWhat;
        ASSERT_EQ(m_Log.Messages().size(), 1u) << c.pWhat;
        EXPECT_EQ(m_Log.Messages()[0].iType, 1);
        EXPECT_EQ(m_Log.Messages()[0].sTitle, "Effect Fail !");
        EXPECT_EQ(m_Log.Messages()[0].sText, "effect channel not support(file:" + sPath + ")") << c.pWhat;
    }
}

TEST_F(EffectTest, NamesAndCountsBeyondTheirFieldsAreRefusedWithALogLine)
{
    // Builds a file with one box after the given edit, so a case differs from a good file in one
    // field.
    auto With = [](auto edit) {
        EffectChannelSpec c = Channel("BOX", "Box_1");
        edit(c);
        return EffectFile({c});
    };
    // These are put together by hand because their counts and lengths must disagree with the bytes
    // that follow.
    EffectFileBytes hugeCount, negativeCount, hugeKeys, longString, hugeExtra;
    hugeCount.Magic().Int(0x7fffffff);
    negativeCount.Magic().Int(-1);
    hugeKeys.Magic().Int(1).TypeName("BOX").Str("Box_1").Int(0).Int(0).Int(0).Int(0).Str("").Str("");
    // Material of the fixture writer: an empty texture and 97 bytes.
    hugeKeys.Str("").Raw(std::vector<uint8_t>(93, 0)).Int(0x40000000);
    longString.Magic().Int(1).TypeName("BOX").Int(1000).Raw("Box");
    hugeExtra.Magic().Int(1).TypeName("BOX").Str("Box_1").Int(0).Int(0).Int(0).Int(0).Str("").Str("");
    hugeExtra.Str("").Raw(std::vector<uint8_t>(93, 0)).Int(0).Int(1 << 30);
    struct Case
    {
        const char* pWhat;
        std::vector<uint8_t> bytes;
        const char* pLogged;
    } cases[] = {
        {"channel name of 16", With([](EffectChannelSpec& c) { c.sName = std::string(16, 'n'); }),
         "channel name too long"},
        {"position link of 132", With([](EffectChannelSpec& c) { c.sPositionLink = std::string(132, 'p'); }),
         "position link name too long"},
        {"orientation link of 132", With([](EffectChannelSpec& c) { c.sOrientationLink = std::string(132, 'o'); }),
         "orientation link name too long"},
        {"texture name of 16", With([](EffectChannelSpec& c) { c.sTexture = std::string(16, 't'); }),
         "texture name too long"},
        {"interpolation mode 2", With([](EffectChannelSpec& c) { c.iInterpolation = 2; }), "interpolation mode"},
        {"channel count", hugeCount.Bytes(), "channel count 2147483647 out of range"},
        {"negative channel count", negativeCount.Bytes(), "channel count -1 out of range"},
        {"key count", hugeKeys.Bytes(), "key count passes the end"},
        {"string length", longString.Bytes(), "string length passes the end"},
        {"extra size", hugeExtra.Bytes(), "extra size passes the end"},
    };
    for (const Case& c : cases)
    {
        m_Log.Clear();
        std::string sPath = WriteEffect("long.ef", c.bytes);
        CChannelManager e;
        EXPECT_FALSE(e.Load(sPath.c_str(), true, true)) << c.pWhat;
        EXPECT_EQ(e.GetChannelCount(), 0) << c.pWhat;
        EXPECT_STREQ(e.GetFileName(), "") << c.pWhat;
        ASSERT_EQ(m_Log.Messages().size(), 1u) << c.pWhat;
        // The log text is searched for a part, because it holds the path as well as the reason.
        EXPECT_NE(m_Log.Messages()[0].sText.find(c.pLogged), std::string::npos) << m_Log.Messages()[0].sText;
        EXPECT_NE(m_Log.Messages()[0].sText.find(sPath), std::string::npos) << c.pWhat;
    }
}

TEST_F(EffectTest, NamesThatJustFitLoad)
{
    // These are the longest names allowed, one letter less than the refused ones, which leaves
    // room for the closing zero. No channel has the linked name either, so a link without a target
    // does not fail the load.
    EffectChannelSpec c = Channel("BOX", std::string(15, 'n'));
    c.sPositionLink = std::string(131, 'p');
    c.sOrientationLink = std::string(131, 'p');
    c.sTexture = std::string(15, 't');
    std::string sPath = WriteEffect("fit.ef", EffectFile({c}));
    CChannelManager e;
    ASSERT_TRUE(e.Load(sPath.c_str(), false, false));
    EXPECT_STREQ(e.GetChannel(0, false)->GetName(), std::string(15, 'n').c_str());
    EXPECT_EQ(e.GetChannel(0, false)->GetData()->m_sPositionLink, std::string(131, 'p'));
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_F(EffectTest, KeysPastTheBytesAreRefusedAndAMissingTailReadsAsEmpty)
{
    std::vector<uint8_t> bytes = EffectFile({Channel("BOX", "Box_1", 0.5f, 2.0f)});
    // Takes off the extra size (4 bytes) and the second key (112), then leaves 4 bytes for that
    // key's time.
    bytes.resize(bytes.size() - 4 - 112 + 4); // the second key's time only, no extra size
    std::string sPath = WriteEffect("short.ef", bytes);
    CChannelManager e;
    // Two keys were promised but the second has only its time: the count passes the bytes left.
    EXPECT_FALSE(e.Load(sPath.c_str(), false, false));

    std::vector<uint8_t> noExtra = EffectFile({Channel("BOX", "Box_1", 0.5f, 2.0f)});
    // The last 4 bytes are the size of the extra block. A file that ends before them loads as if
    // the block were empty.
    noExtra.resize(noExtra.size() - 4);
    sPath = WriteEffect("noextra.ef", noExtra);
    ASSERT_TRUE(e.Load(sPath.c_str(), false, false));
    EXPECT_FLOAT_EQ(e.m_fEnd, 2.0f);
}

TEST_F(EffectTest, SameFileIsReadOnceAndItsChannelDataShared)
{
    std::string sPath = WriteEffect(
        "shared.ef", EffectFile({Channel("BOX", "Box_1", 0, 2), Channel("BILLBOARD", "Board_2", 0, 2),
                                 Channel("DRAG", "Drag_3", 0, 2)}));
    // Held by pointer so that the first effect can be destroyed while the second one is still
    // using the shared data.
    auto a = std::make_unique<CChannelManager>();
    ASSERT_TRUE(a->Load(sPath.c_str(), true, true));
    std::filesystem::remove(sPath); // a second read would fail now

    auto b = std::make_unique<CChannelManager>();
    ASSERT_TRUE(b->Load(sPath.c_str(), true, true));
    EXPECT_EQ(GetLoadedEffectUsers(sPath.c_str()), 2);
    ASSERT_EQ(b->GetChannelCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        CBaseChannel* pA = a->FindChannel(b->GetChannel(i, false)->GetName());
        ASSERT_NE(pA, nullptr);
        CBaseChannel* pB = b->GetChannel(i, false);
        // Channels of kinds 4 and 6 get data of their own in each effect; the others point to the
        // master's. Changing shared data therefore changes it in every effect of the same file.
        bool bOwn = pB->GetKind() == 4 || pB->GetKind() == 6;
        EXPECT_EQ(pA->GetData() == pB->GetData(), !bOwn) << pB->GetName();
        EXPECT_EQ(pB->GetData()->GetKeyCount(), 2);
        // The copy clones the master's channel node.
        EXPECT_NE(static_cast<TestChannel*>(pB)->m_pClonedFrom, nullptr);
    }
    CChannelData* pShared = b->FindChannel("Box_1")->GetData();
    EXPECT_EQ(pShared->m_iRefCount, 3); // the first effect, the master and the second effect

    // The data must outlive the effect that caused the read: the master and the second effect
    // still hold it. When the second effect goes as well, the entry and its master go with it.
    a.reset();
    EXPECT_EQ(GetLoadedEffectUsers(sPath.c_str()), 1);
    EXPECT_EQ(b->FindChannel("Box_1")->GetData()->GetKeyCount(), 2);
    b.reset();
    EXPECT_EQ(GetLoadedEffectCount(), 0);

    CChannelManager c;
    EXPECT_FALSE(c.Load(sPath.c_str(), true, true)) << "the entry is gone, so the file is read again";
}

TEST_F(EffectTest, LoadingTheSamePathAgainOnlyRestarts)
{
    std::string sPath = WriteEffect("again.ef", EffectFile({Channel("BOX", "Box_1", 0, 2)}));
    CChannelManager e;
    ASSERT_TRUE(e.Load(sPath.c_str(), true, true));
    CBaseChannel* pFirst = e.GetChannel(0, false);
    // Values away from their defaults, so that the restart is visible. The same channel pointer
    // and a user count of 1 show that nothing was loaded or registered twice.
    e.m_fSpeed = 2.0f;
    e.m_fIntensity = 0.5f;
    e.m_fVolume = 0.25f;
    e.m_fCurrentTime = 1.5f;
    std::filesystem::remove(sPath);
    ASSERT_TRUE(e.Load(sPath.c_str(), true, true));
    EXPECT_EQ(e.GetChannel(0, false), pFirst);
    EXPECT_EQ(e.m_fSpeed, 1.0f);
    EXPECT_EQ(e.m_fIntensity, 1.0f);
    EXPECT_EQ(e.m_fVolume, 1.0f);
    EXPECT_EQ(e.m_fCurrentTime, 0.0f);
    EXPECT_EQ(GetLoadedEffectUsers(sPath.c_str()), 1);
}

TEST_F(EffectTest, SaveWritesSortedChannelsInTheFileLayout)
{
    EffectChannelSpec particle = Channel("PARTICLE", "Particle_1");
    EffectChannelSpec child = Channel("BOX", "Child");
    child.sPositionLink = "Parent";
    child.sOrientationLink = "Parent";
    EffectChannelSpec parent = Channel("BOX", "Parent");
    // A particle channel saves its settings as a 28-byte extra block.
    particle.extra = ParticleExtra(0, 0, 360.0f, 720.0f, 0.2f, 0.2f, 0.2f);
    // The list holds pointers, so the edit reaches the three specs themselves and not copies.
    // Saving writes the spare fields as colour, and the expected bytes have to do the same.
    for (EffectChannelSpec* p : {&particle, &child, &parent})
        for (EffectKeySpec& k : p->keys)
            k.bSpareAsColour = true;
    std::string sPath = WriteEffect("order.ef", EffectFile({particle, child, parent}));
    CChannelManager e;
    ASSERT_TRUE(e.Load(sPath.c_str(), false, false));
    // The file lists the child before its parent. Sorting puts a link's target ahead of the
    // channel that follows it, so the target is updated first, and here the particle channel moves
    // to the end. The saved file keeps this order.
    EXPECT_STREQ(e.GetChannel(0, false)->GetName(), "Parent");
    EXPECT_STREQ(e.GetChannel(1, false)->GetName(), "Child");
    EXPECT_STREQ(e.GetChannel(2, false)->GetName(), "Particle_1");

    std::string sOut = m_Folder / "saved.ef";
    ASSERT_TRUE(e.Save(sOut.c_str()));
    FILE* f = std::fopen(sOut.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> saved(static_cast<size_t>(std::filesystem::file_size(sOut)));
    ASSERT_EQ(std::fread(saved.data(), 1, saved.size(), f), saved.size());
    std::fclose(f);
    EXPECT_EQ(saved, EffectFile({parent, child, particle}));
}

TEST_F(EffectTest, CopyFromKeepsTheSourceOrderAndRefusesUnknownKinds)
{
    std::string sPath = WriteEffect("copy.ef", EffectFile({Channel("BOX", "Box_1"), Channel("PATH", "Path_2")}));
    CChannelManager a;
    ASSERT_TRUE(a.Load(sPath.c_str(), false, false));
    CChannelManager b;
    ASSERT_TRUE(b.CopyFrom(a, false, false, true));
    EXPECT_EQ(GetLoadedEffectUsers(sPath.c_str()), 1) << "not registered";
    EXPECT_STREQ(b.GetChannel(1, false)->GetName(), a.GetChannel(1, false)->GetName());
    // With true as the second argument, indexes count a subset of the channels. Here that is the
    // one of kind 10, so it has index 0 and index 1 gives null although the effect holds two.
    EXPECT_EQ(b.GetChannel(0, true)->GetKind(), 10);
    EXPECT_EQ(b.GetChannel(1, true), nullptr);
    EXPECT_EQ(b.GetChannelIndex(b.GetChannel(0, true), true), 0);
    b.Clear();

    // Without a factory for kind 10 one of the two channels cannot be made. The copy fails as a
    // whole and ends empty, and the log names the file of the source.
    SetEffectChannelFactory(10, nullptr);
    CChannelManager c;
    EXPECT_FALSE(c.CopyFrom(a, false, false, false));
    EXPECT_EQ(c.GetChannelCount(), 0);
    EXPECT_TRUE(m_Log.Saw("effect channel not support(file:" + sPath + ")"));
}

// Playback timing -------------------------------------------------------------------------------------

class PlaybackTest : public EffectTest
{
  protected:
    void Play(CChannelManager& e, const std::vector<EffectChannelSpec>& channels)
    {
        // Each call uses a new file name. Two effects alive at once would otherwise meet in the
        // cache, and the second would get the first one's channels instead of those asked for.
        std::string sPath = WriteEffect("play" + std::to_string(m_iFiles++) + ".ef", EffectFile(channels));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(e.Load(sPath.c_str(), true, true));
    }
    FakeClock m_Clock;
    int m_iFiles = 0;
};

TEST_F(PlaybackTest, AdvanceFollowsStepSpeedAndLoop)
{
    struct Case
    {
        const char* pWhat;
        float fEnd;
        bool bLoop;
        float fSpeed;
        float fFrom;
        double dSeconds;
        float fWant;
        bool bWantPlaying;
    } cases[] = {
        {"speed 2", 2.0f, false, 2.0f, 0.0f, 0.05, 0.1f, true},
        {"wrap once", 2.0f, true, 1.0f, 1.9f, 0.5, 0.4f, true},
        {"wrap twice", 3.0f, true, 1.0f, 2.9f, 3.5, 0.4f, true},
        {"end without loop", 2.0f, false, 1.0f, 1.9f, 0.5, 2.0f, false},
        {"long stall, looping", 2.0f, true, 1.0f, 0.0f, 1000000.0, -1.0f, true},
    };
    for (const Case& c : cases)
    {
        CChannelManager e;
        Play(e, {Channel("BOX", "Box_1", 0.0f, c.fEnd)});
        e.m_uLoop = c.bLoop;
        e.m_fSpeed = c.fSpeed;
        e.m_fCurrentTime = c.fFrom;
        FrameDriver frames;
        m_Clock.Advance(c.dSeconds);
        frames.Frame();
        e.Update(true, false);
        if (c.fWant >= 0.0f)
            EXPECT_NEAR(e.m_fCurrentTime, c.fWant, 1e-5) << c.pWhat;
        else
        {
            EXPECT_GE(e.m_fCurrentTime, 0.0f) << c.pWhat;
            EXPECT_LE(e.m_fCurrentTime, 2.0f) << c.pWhat;
        }
        EXPECT_EQ(e.m_uPlaying != 0, c.bWantPlaying) << c.pWhat;
    }
}

TEST_F(PlaybackTest, ZeroDurationLoopStaysAtStartAndNegativeStepCountsAsZero)
{
    CChannelManager e;
    // Start and end are equal, so there is no duration to wrap by. Taking it off again and again
    // would not finish; the time has to stay at 0 while the effect keeps playing.
    Play(e, {Channel("BOX", "Box_1", 0.0f, 0.0f)});
    e.m_uLoop = 1;
    AdvanceEffectClock(0.5f);
    EXPECT_TRUE(e.AdvanceTime());
    EXPECT_EQ(e.m_fCurrentTime, 0.0f);

    CChannelManager f;
    Play(f, {Channel("BOX", "Box_1", 0.0f, 2.0f)});
    f.m_fCurrentTime = 1.0f;
    // A clock that runs backwards must not rewind the effect: the step becomes 0 and the time
    // stays at 1.0.
    AdvanceEffectClock(-0.5f);
    EXPECT_TRUE(f.AdvanceTime());
    EXPECT_EQ(f.m_fCurrentTime, 1.0f);
    EXPECT_EQ(f.m_fFrameStep, 0.0f);
}

TEST_F(PlaybackTest, EndOfPlayHidesOthersAndFadesParticlesOverASecond)
{
    CChannelManager e;
    Play(e, {Channel("BOX", "Box_1", 0.0f, 1.0f), Channel("PARTICLE", "Particle_2", 0.0f, 1.0f)});
    CBaseChannel* pBox = e.FindChannel("Box_1");
    CBaseChannel* pParticle = e.FindChannel("Particle_2");
    FrameDriver frames;
    m_Clock.Advance(0.5);
    frames.Frame();
    ASSERT_TRUE(e.Update(true, false));
    EXPECT_TRUE(pBox->IsVisible());
    EXPECT_TRUE(pParticle->IsVisible());

    m_Clock.Advance(0.01);
    frames.Frame();
    // The frame step is 0.01, so 0.995 + 0.01 passes the end and the time is held at 1.0. Play is
    // over, but the effect still counts as shown because its particles are fading.
    e.m_fCurrentTime = 0.995f;
    EXPECT_FALSE(e.Update(true, false));
    EXPECT_EQ(e.m_fCurrentTime, 1.0f);
    EXPECT_EQ(e.m_uShown, 1);
    EXPECT_EQ(e.m_uPlaying, 0);
    EXPECT_FALSE(pBox->IsVisible());
    EXPECT_TRUE(pParticle->IsVisible());
    ASSERT_TRUE(IsFadingEffect(&e));

    // Frame steps of 0.01 fade by at least 0.033: 30 frames reach 0.99, the 31st passes 1.0.
    m_Engine.opacities.clear();
    for (int i = 0; i < 30; ++i)
    {
        m_Clock.Advance(0.01);
        UpdateEffects(frames.Frame());
        ASSERT_TRUE(IsFadingEffect(&e)) << i;
    }
    // One opacity per frame: the box is hidden and sends none. The first would be 1 - 0.033 =
    // 0.967 but is held at 0.95; the thirtieth is 1 - 30 x 0.033 = 0.01.
    ASSERT_EQ(m_Engine.opacities.size(), 30u);
    EXPECT_FLOAT_EQ(m_Engine.opacities[0], 0.95f);
    EXPECT_NEAR(m_Engine.opacities[29], 0.01f, 1e-4);
    m_Clock.Advance(0.01);
    UpdateEffects(frames.Frame());
    EXPECT_FALSE(IsFadingEffect(&e));
    EXPECT_FALSE(pParticle->IsVisible());
    // The end of the fade does the hiding that was put off, and sets the time back to 0 for the
    // next showing.
    EXPECT_EQ(e.m_uShown, 0);
    EXPECT_EQ(e.m_fCurrentTime, 0.0f);
}

TEST_F(PlaybackTest, HideWithoutVisibleParticlesOrWithoutFadeHidesAtOnce)
{
    CChannelManager e;
    Play(e, {Channel("BOX", "Box_1"), Channel("PARTICLE", "Particle_2")});
    e.Update(false, false);
    // The last argument asks for a fade. Here it is false, so the particles vanish at once; below
    // it is true, but a box has nothing to fade.
    e.Show(false, true, false, false);
    EXPECT_FALSE(IsFadingEffect(&e));
    EXPECT_FALSE(e.FindChannel("Particle_2")->IsVisible());

    CChannelManager f;
    Play(f, {Channel("BOX", "Box_1")});
    f.Update(false, false);
    f.Show(false, true, false, true);
    EXPECT_FALSE(IsFadingEffect(&f));
    EXPECT_FALSE(f.FindChannel("Box_1")->IsVisible());
}

TEST_F(PlaybackTest, ShowingAgainLeavesTheFadeListAndOnlyIfChangedDoesNothing)
{
    CChannelManager e;
    Play(e, {Channel("PARTICLE", "Particle_1")});
    // Particles show from their first update inside the key range.
    e.m_fCurrentTime = 0.5f;
    e.Update(false, false);
    CParticleChannel* pParticle = static_cast<CParticleChannel*>(e.GetChannel(0, false));
    ASSERT_FALSE(pParticle->GetParticles().empty());
    // A marker age. If the restart kept the old particles, 0.7 would still be there afterwards.
    pParticle->GetParticles()[0].m_fAge = 0.7f;
    e.Show(false, true, false, true);
    ASSERT_TRUE(IsFadingEffect(&e));
    e.Show(true, true, false, true);
    EXPECT_FALSE(IsFadingEffect(&e));
    EXPECT_EQ(e.m_uPlaying, 1);
    EXPECT_EQ(pParticle->GetParticles()[0].m_fAge, 0.0f) << "a restart seeks the start and spawns anew";

    // At the end of its play the effect is still shown: Show(true, ..., onlyIfChanged) leaves it.
    e.m_fCurrentTime = 0.5f;
    e.Update(false, false);
    e.m_fCurrentTime = 1.0f;
    AdvanceEffectClock(0.5f);
    EXPECT_FALSE(e.Update(true, false));
    ASSERT_TRUE(IsFadingEffect(&e));
    // The third argument is the one that skips an unchanged state. The fading effect is still
    // shown, so the call neither stops the fade nor starts play again.
    e.Show(true, false, true, true);
    EXPECT_TRUE(IsFadingEffect(&e));
    EXPECT_EQ(e.m_uPlaying, 0);
    e.Show(false, false, false, false);
}

TEST_F(PlaybackTest, IntensityAndParticleSettingsReachEveryParticleChannel)
{
    CChannelManager e;
    Play(e, {Channel("PARTICLE", "P1"), Channel("BOX", "B"), Channel("PARTICLE", "P2")});
    e.SetIntensity(0.25f);
    e.SetParticleWidthRange(1.0f, 3.0f);
    e.AddParticleDirectionOffset(EffectVector{0, 0, 1});
    for (const char* p : {"P1", "P2"})
    {
        CParticleChannel* q = static_cast<CParticleChannel*>(e.FindChannel(p));
        // 50 x 0.25 = 12.5 is cut to 12.
        EXPECT_EQ(q->GetLiveCount(), 12) << "a quarter of 50 slots";
        EXPECT_EQ(q->m_fWidthMin, 1.0f);
        EXPECT_EQ(q->m_fWidthMax, 3.0f);
        // The offset is added to both ends of the direction range: -1 and 1 become 0 and 2. The
        // width calls replace their range instead.
        EXPECT_EQ(q->m_DirectionMin.z, 0.0f);
        EXPECT_EQ(q->m_DirectionMax.z, 2.0f);
    }
    EXPECT_EQ(e.m_fIntensity, 0.25f);
}

TEST_F(PlaybackTest, DestroyingAFadingEffectLeavesTheFadeList)
{
    auto e = std::make_unique<CChannelManager>();
    Play(*e, {Channel("PARTICLE", "Particle_1")});
    e->m_fCurrentTime = 0.5f;
    e->Update(false, false);
    e->Show(false, true, false, true);
    ASSERT_TRUE(IsFadingEffect(e.get()));
    // Kept as an address to ask about; the effect behind it is gone after the reset and must not
    // be read.
    CChannelManager* pGone = e.get();
    e.reset();
    EXPECT_FALSE(IsFadingEffect(pGone));
    // If the list still held the effect, this update would work on destroyed memory.
    UpdateEffects(0.1f);
}
} // namespace

namespace
{
TEST_F(EffectTest, FuzzSeedsLoadAsTheirNamesSay)
{
    // The seeds are read from the source tree, so the test needs that folder at run time and
    // breaks when a seed is renamed or changed without its row here.
    const std::string sCorpus = std::string(QM_SOURCE_DIR) + "/fuzz/corpus/EffectFile/";
    struct Case
    {
        const char* pName;
        bool bLoads;
        int iChannels;
    } cases[] = {{"empty", true, 0}, {"box", true, 1}, {"linked", true, 3}, {"trape", false, 0}};
    for (const Case& c : cases)
    {
        CChannelManager e;
        EXPECT_EQ(e.Load((sCorpus + c.pName).c_str(), true, true), c.bLoads) << c.pName;
        EXPECT_EQ(e.GetChannelCount(), c.iChannels) << c.pName;
    }
    CChannelManager e;
    ASSERT_TRUE(e.Load((sCorpus + "linked").c_str(), false, false));
    EXPECT_STREQ(e.GetChannel(0, false)->GetName(), "Parent");
    // The link is resolved during the load, so it can be followed without a separate call to
    // ResolveLinks.
    EXPECT_EQ(e.FindChannel("Child")->GetPositionLink(), e.FindChannel("Parent"));
    EXPECT_EQ(e.FindChannel("P")->GetData()->m_Extra.size(), 28u);
}

TEST_F(EffectTest, ResetWithDefaultKeysGivesAOneSecondChannel)
{
    CChannelManager e;
    TestChannel* p = new TestChannel(&e, nullptr, 3);
    e.AddChannel(p);
    // Reset with true adds keys at 0 and 1 and has to set up an interpolator too, as nothing here
    // chose one. Without it the update at 0.5 would have no segment to evaluate.
    p->Reset(true);
    ASSERT_EQ(p->GetData()->GetKeyCount(), 2);
    EXPECT_EQ(p->GetData()->m_fStart, 0.0f);
    EXPECT_EQ(p->GetData()->m_fEnd, 1.0f);
    EXPECT_NE(p->GetData()->m_pInterpolator, nullptr);
    EXPECT_TRUE(p->Update(0.5f));
}
} // namespace
