#include "KLib/UI/GUiAudio.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
class RecordingAudio : public GUiAudioDevice
{
public:
    uint32_t CreateAudio() override
    {
        if (bFailCreate)
            return 0;
        aLog.push_back("create " + std::to_string(uNext));
        return uNext++;
    }
    void DeleteAudio(uint32_t u) override { aLog.push_back("delete " + std::to_string(u)); }
    void Load(uint32_t u, const char* p) override { aLog.push_back("load " + std::to_string(u) + " " + p); }
    BOOL IsPlaying(uint32_t u) override { return playing[u]; }
    void Stop(uint32_t u) override
    {
        aLog.push_back("stop " + std::to_string(u));
        playing[u] = FALSE;
    }
    void Play(uint32_t u, int n) override
    {
        aLog.push_back("play " + std::to_string(u) + " " + std::to_string(n));
        playing[u] = TRUE;
    }
    std::vector<std::string> aLog;
    std::map<uint32_t, BOOL> playing;
    uint32_t uNext = 100;
    bool bFailCreate = false;
};

class GUiAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GUiAudio::SetDevice(&m_Device);
        Clear();
    }
    void TearDown() override
    {
        Clear();
        GUiAudio::SetDevice(nullptr);
    }
    // Empties every entry so that the table is freed.
    static void Clear()
    {
        for (int i = 1; i <= GUiAudio::Count(); ++i)
            for (int k = 0; k < 100; ++k)
                GUiAudio::Release(i);
        GUiAudio last;
    }
    RecordingAudio m_Device;
};

TEST_F(GUiAudioTest, OneIndexForANameInAnyCaseFreedByTheSecondRelease)
{
    ASSERT_EQ(GUiAudio::Count(), 0);
    const int i = GUiAudio::Load("ui_click01");
    EXPECT_EQ(i, 1);
    EXPECT_EQ(GUiAudio::Load("UI_Click01"), i);
    EXPECT_EQ(m_Device.aLog, (std::vector<std::string>{"create 100", "load 100 ui_click01"}));
    GUiAudio::Release(i);
    EXPECT_EQ(m_Device.aLog.size(), 2u);
    GUiAudio::Release(i);
    EXPECT_EQ(m_Device.aLog.back(), "delete 100");
    GUiAudio::Release(i);
    EXPECT_EQ(m_Device.aLog.size(), 3u);
    // An emptied entry is not reused.
    EXPECT_EQ(GUiAudio::Load("ui_click01"), 2);
    EXPECT_EQ(GUiAudio::Count(), 2);
}

TEST_F(GUiAudioTest, LongNamesAndIndicesOutsideTheTable)
{
    const std::string sLong(40, 'x');
    const int i = GUiAudio::Load(sLong.c_str());
    ASSERT_EQ(i, 1);
    EXPECT_EQ(m_Device.aLog.back(), "load 100 " + sLong);
    EXPECT_EQ(GUiAudio::Load((sLong + "y").c_str()), 2) << "names differ past any fixed field";
    EXPECT_EQ(GUiAudio::Load(sLong.substr(0, 11).c_str()), 3);
    m_Device.aLog.clear();
    for (int iBad : {0, -1, 4, 1000})
    {
        GUiAudio::Play(iBad);
        GUiAudio::Release(iBad);
        EXPECT_EQ(GUiAudio::AddRef(iBad), 0);
    }
    EXPECT_TRUE(m_Device.aLog.empty());
    EXPECT_EQ(GUiAudio::Load(nullptr), 0);
}

TEST_F(GUiAudioTest, PlayRestartsAPlayingSound)
{
    const int i = GUiAudio::Load("bell");
    m_Device.aLog.clear();
    GUiAudio::Play(i);
    GUiAudio::Play(i);
    EXPECT_EQ(m_Device.aLog, (std::vector<std::string>{"play 100 1", "stop 100", "play 100 1"}));
    EXPECT_EQ(GUiAudio::AddRef(i), i);
    GUiAudio::Release(i);
    GUiAudio::Release(i);
    EXPECT_EQ(m_Device.aLog.back(), "delete 100");
    m_Device.aLog.clear();
    GUiAudio::Play(i);
    EXPECT_TRUE(m_Device.aLog.empty()) << "an emptied entry plays nothing";
}

TEST_F(GUiAudioTest, FailedCreateGivesZeroAndTheTableIsFreedWhenAllAreEmpty)
{
    m_Device.bFailCreate = true;
    EXPECT_EQ(GUiAudio::Load("a"), 0);
    EXPECT_EQ(GUiAudio::Count(), 0);
    m_Device.bFailCreate = false;
    const int a = GUiAudio::Load("a"), b = GUiAudio::Load("b");
    GUiAudio::Release(a);
    {
        GUiAudio user;
    }
    EXPECT_EQ(GUiAudio::Count(), 2) << "b is still in use";
    GUiAudio::Release(b);
    {
        GUiAudio user;
    }
    EXPECT_EQ(GUiAudio::Count(), 0);
}
} // namespace
