// The guild screens against the test server's guild role: the information screen fills from the served
// guild data, and the icon chooser's choice reaches the server as the request and then the pixels.
#include "TsGuild.h"

#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtMD5.h"
#include "support/ChatFixtures.h"
#include "support/GuildScreenFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"
#include "WLib/MSnDominator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
class TsGuildScreensTest : public GuildScreenTest
{
  protected:
    void SetUp() override
    {
        // The own player is a scene node.
        MSnDominator::Initialize();
        GuildScreenTest::SetUp();
    }
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, m_Scenario, sError)) << sError;
    }
    // What the client sent goes to the role; its answers come back, until nothing more is sent.
    void Exchange()
    {
        for (int iRound = 0; iRound < 4 && !m_Factory.m_GuildSent.empty(); ++iRound)
        {
            Payloads sent;
            sent.swap(m_Factory.m_GuildSent);
            m_Factory.m_GuildTypes.clear();
            for (const auto& p : sent)
            {
                std::vector<TsPayload> out;
                m_Role.OnPayload(TsPayload(p.begin(), p.end()), out, 0);
                for (const TsPayload& a : out)
                    EXPECT_EQ(1, DeliverLinkPayload(Guilds(), std::vector<unsigned char>(a.begin(), a.end())));
            }
        }
    }
    bool Saw(const std::string& sLine) const
    {
        for (const std::string& s : m_Lines)
            if (s == sLine)
                return true;
        return false;
    }

    TsScenario m_Scenario;
    std::vector<std::string> m_Lines;
    TsRegionGuild m_Role{m_Scenario, [this](const std::string& s) { m_Lines.push_back(s); }, [] { return 100; }};
};

TEST_F(TsGuildScreensTest, TheServedGuildFillsTheScreenAndAChosenIconIsUploaded)
{
    TempFolder folder(true);
    std::filesystem::create_directories("icon");
    const uint32_t kColour = 0x336699u;
    folder.Write("icon/crest.bmp", SolidBmp(24, 24, kColour));
    Parse("guild 9 Oaks Ann 3 120 0\nguildmember 0 100 Me 0\niconresult 0\n");
    AddMe(9);
    Guilds().AskGuildAllData();
    Exchange();
    Info().ShowUi();
    ASSERT_TRUE(Info().IsVisible());
    EXPECT_STREQ("Oaks", Info().NameValue()->Text().c_str());
    EXPECT_STREQ("Ann", Info().LeaderValue()->Text().c_str());
    EXPECT_STREQ("3", Info().LevelValue()->Text().c_str());
    ASSERT_TRUE(Info().IconSetButton()->IsVisible());

    Click(Info(), Info().IconSetButton());
    ASSERT_TRUE(IconList().IsOpen());
    int iRow = -1;
    for (int i = 0; i < TCtUiGuildIconList::kRows; ++i)
        if (IconList().Row(i)->IsVisible() && IconList().Row(i)->Text() == "crest.bmp")
            iRow = i;
    ASSERT_GE(iRow, 0);
    Click(IconList(), IconList().Row(iRow));
    m_Lines.clear();
    Click(IconList(), IconList().OkButton());
    EXPECT_FALSE(IconList().IsOpen());
    Exchange();

    // The test's own digest of the 24 x 24 block, blue, green, red.
    std::vector<unsigned char> block;
    for (int i = 0; i < 24 * 24; ++i)
        block.insert(block.end(), {(unsigned char)kColour, (unsigned char)(kColour >> 8), (unsigned char)(kColour >> 16)});
    ASSERT_EQ(1728u, block.size());
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, block.data(), (uint32_t)block.size());
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    std::string sDigest;
    for (unsigned char c : digest)
    {
        char sz[3];
        std::snprintf(sz, sizeof sz, "%02x", c);
        sDigest += sz;
    }
    ASSERT_GE(m_Lines.size(), 3u);
    EXPECT_EQ(0u, m_Lines[0].rfind("region recv 12712 oid=100 icon=1 digest=", 0)) << m_Lines[0];
    EXPECT_TRUE(Saw("region recv 12714 player=100 pixels=1728 md5=" + sDigest)) << sDigest;
    EXPECT_TRUE(Saw("region sent 12715 success=1"));
    ASSERT_NE(nullptr, Guilds().GetOwnGuildIcon());
    EXPECT_EQ(1, Guilds().GetOwnGuildIcon()->m_bValid);
    // The kept icon shows on the information screen.
    EXPECT_TRUE(Info().Icon()->IsVisible());
}
} // namespace
