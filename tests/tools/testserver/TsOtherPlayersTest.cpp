// Other players of a played session: their appearance objects carry the name and place the scenario gives,
// and their lines go out from them once the client has their appearance, never before.
#include "TsOtherPlayers.h"
#include "TsScenario.h"

#include "Brookfen/Player/TPrAttrObj.h"
#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/Sync/GScSyncObj.h"
#include "support/SyncFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// An otherplayer line is refused without a syncplayer line, as the first case of
// BadLinesStopTheServer shows, so the valid scenario starts with one.
const char kHead[] = "syncplayer 5002\n";
} // namespace

TEST(TsOtherPlayersTest, ALineGoesOutFromItsPlayerOnceTheClientHasItsAppearance)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario(std::string(kHead) + "otherplayer 5003 Wren -120 80 0\notherchat 0 1 Hello there!\n",
                                s, sError))
        << sError;
    TestSyncUpdater updater; // the objects register with the process's updater
    std::vector<std::string> lines;
    TsOtherPlayerSources sources(s.others, [&](const std::string& l) { lines.push_back(l); });
    std::vector<TsPayload> sent;
    bool bFirstSent = false;
    GScSyncObj* pSeen = nullptr;
    // One step of the sources. The first callback answers whether the client already has the
    // object, so bFirstSent plays the client's side; the second collects what would go out.
    auto run = [&]
    {
        sources.Run(
            [&](GScSyncObj& obj)
            {
                pSeen = &obj;
                return bFirstSent;
            },
            [&](const TsPayload& p) { sent.push_back(p); });
    };
    // With the client still lacking the appearance, the chat is held back and nothing is logged,
    // yet the callback is asked, which is how pSeen gets set.
    run();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(lines.empty());
    ASSERT_NE(nullptr, pSeen);
    auto* pAppearance = dynamic_cast<TPrAppearanceAttrObj*>(pSeen);
    ASSERT_NE(nullptr, pAppearance);
    // The appearance's id is the player's with bit 24 flipped: 5003 ^ 0x1000000 is 16782219, the
    // number in the "sync first" line below.
    EXPECT_EQ(pAppearance->GetID(), 5003u ^ 0x1000000u);
    EXPECT_EQ(pAppearance->m_iPlayerOID.GetValue(), 5003);
    EXPECT_STREQ(pAppearance->m_sCharName.GetValue().c_str(), "Wren");
    EXPECT_FLOAT_EQ(pAppearance->m_fPos[0].GetValue(), -120.0f);
    bFirstSent = true;
    run();
    // A further run must add nothing, since a chat line goes out once; the size of 1 checks it.
    run();
    ASSERT_EQ(sent.size(), 1u);
    ChatMsg chat;
    ASSERT_TRUE(TsReadMsg(sent[0], chat));
    EXPECT_EQ(chat.m_iSender, 5003);
    EXPECT_EQ(chat.m_iKind, 1);
    EXPECT_STREQ(chat.m_sText.c_str(), "Hello there!");
    // The log gives the text as two hex digits a byte, so the 12 characters make 24 digits.
    EXPECT_EQ(lines, (std::vector<std::string>{"sync first 16782219",
                                               "region sent 556 kind=1 sender=5003 text=48656c6c6f20746865726521"}));
}

TEST(TsOtherPlayersTest, BadLinesStopTheServer)
{
    // One fault each, in order: no syncplayer, a chat with no other player, id 0, a name of 17
    // characters, two coordinates for three, an id used twice, 10001 as the chat's first number, a
    // chat without text.
    for (const char* p : {"otherplayer 5003 Wren 0 0 0\n", "syncplayer 5002\notherchat 0 1 hi\n",
                          "syncplayer 5002\notherplayer 0 Wren 0 0 0\n",
                          "syncplayer 5002\notherplayer 5003 Wrenwrenwrenwrenw 0 0 0\n",
                          "syncplayer 5002\notherplayer 5003 Wren 0 0\n",
                          "syncplayer 5002\notherplayer 5003 Wren 0 0 0\notherplayer 5003 Bo 0 0 0\n",
                          "syncplayer 5002\notherplayer 5003 Wren 0 0 0\notherchat 10001 1 hi\n",
                          "syncplayer 5002\notherplayer 5003 Wren 0 0 0\notherchat 0 1\n"})
    {
        TsScenario s;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(p, s, sError)) << p;
    }
}
