// The guild bulletins and the mentor-brigade list inside a real game stage against the test server in its
// own process: the region's brigade list opens the list screen, an application reaches the region, and
// the leader's bulletins of both guild kinds reach it joined as each kind joins them.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "support/HexText.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes two lower-case digits per byte with no separator, so "News" becomes 4e657773, the form
// the region's record lines show texts in. The loop variable is unsigned because a negative char
// would index outside the digit table.
std::string Hex(const std::string& s)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s)
    {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Runs a whole stage against the served scenario. A test acts on the screens, then waits with
// RunUntil until the region's record line appears in m_Seen or the screen's state changes.
class GuildBulletinNetTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // The hero is named as leader of guild 9 and of second-kind guild 5. Only guild 9 gets a
        // member line, which is why the tests expect members=1 for one and members=0 for the
        // other.
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) +
                                      "guild 9 Oaks Hero 1 0 0\n"
                                      "guildmember 0 5002 Hero 0\n"
                                      "mentor 31 7001 Ann Birch hi\n"
                                      "mentor 32 7002 Bo Elm yo\n"
                                      "nguild 5 Elms Hero 0\n";
        StartStage(sScenario.c_str(), &m_Factory);
        // The id 5002 has to agree in three places: the scenario's member line, this login data
        // and the own player's appearance below.
        m_Data.m_iOID = 5002;
        m_Data.m_sName = "Hero";
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
        // These two slots carry the numbers of the scenario's "guild 9" and "nguild 5" lines;
        // change them together.
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[6] = 9;
        pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[23] = 5;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        // The connection is awaited without the stage, and only then is the stage passed in until
        // it reports itself ready.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }))
            << ::testing::PrintToString(m_Seen);
        ASSERT_NE(nullptr, m_pStage->GetGuildSystem());
        ASSERT_NE(nullptr, m_pStage->GetNGuildSystem());
    }
    void TearDown() override
    {
        // The stage was built after the server session started, so it goes first, before the base
        // class takes the session down.
        m_pStage.reset();
        StageServerTest::TearDown();
    }
    // Gives null when the id has no screen or one of another type, so tests assert the result
    // before using it.
    template <class T> T* Screen(int iID) { return dynamic_cast<T*>(m_pStage->GetUISystem()->Get(iID)); }

    struct Factory : public TCtGameStageFactory
    {
        // The factory is declared before m_pStage, so it is destroyed after the stage even if
        // TearDown has not released it.
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(GuildBulletinNetTest, TheBrigadeListOpensAndAnApplicationReachesTheRegion)
{
    auto* pList = Screen<TCtUiEnthuGuild>(107);
    auto* pRequest = Screen<TCtUiEnthuGuildRequest>(108);
    ASSERT_NE(nullptr, pList);
    ASSERT_NE(nullptr, pRequest);
    m_pStage->GetGuildSystem()->EnthuListGet();
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)pList->IsVisible(); })) << ::testing::PrintToString(m_Seen);
    // One entry for each of the two mentor lines, in scenario order: row 0 shows Birch from "31
    // 7001 Ann Birch", row 1 has leader Bo, and row 2 stays blank.
    EXPECT_EQ(2u, pList->GetEnthuList().size());
    EXPECT_STREQ("Birch", pList->NameCell(0)->Text().c_str());
    EXPECT_STREQ("Bo", pList->LeaderCell(1)->Text().c_str());
    EXPECT_STREQ("", pList->NameCell(2)->Text().c_str());

    // The click on row 1 picks the brigade the request screen will apply to; that is how guild 32
    // and leader 7002 get into the expected line.
    pList->OnLClick(pList->CommentCell(1));
    pList->OnLClick(pList->JoinButton());
    ASSERT_TRUE(pRequest->IsVisible());
    pRequest->MessageEdit()->Text(GUtString("let me in"));
    pRequest->OnLClick(pRequest->ApplyButton());
    const std::string sLine = "region recv 12722 guild=32 leader=7002 text=" + Hex("let me in");
    EXPECT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen(sLine); })) << ::testing::PrintToString(m_Seen);
}

TEST_F(GuildBulletinNetTest, TheLeadersBulletinsOfBothKindsReachTheRegionJoined)
{
    auto* pFirst = Screen<TCtUiGuildBulletin>(17);
    auto* pSecond = Screen<TCtUiNGuildBulletin>(20);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    m_pStage->GetGuildSystem()->AskGuildAllData();
    m_pStage->GetNGuildSystem()->AskGuildAllData();
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region sent 12681 guild=9 members=1") &&
                                                        Seen("region sent 13713 guild=5 members=0"); }))
        << ::testing::PrintToString(m_Seen);
    // The sent lines tell only what the server did. The pending refresh on both screens shows that
    // the client has taken the answers in, which must happen before the screens are opened.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return pFirst->IsRefreshPending() && pSecond->IsRefreshPending(); }));

    pFirst->ShowUi();
    ASSERT_TRUE(pFirst->Views().m_pSend->IsVisible());
    pFirst->Views().m_pTopicEdit->Text(GUtString("News"));
    pFirst->Views().m_pEditor->SetLineText(0, GUtString("a"));
    pFirst->Views().m_pEditor->SetLineText(2, GUtString("b"));
    pFirst->OnLClick(pFirst->Views().m_pSend);

    pSecond->ShowUi();
    ASSERT_TRUE(pSecond->Views().m_pSend->IsVisible());
    pSecond->Views().m_pTopicEdit->Text(GUtString("Two"));
    pSecond->Views().m_pEditor->SetLineText(1, GUtString("c"));
    pSecond->OnLClick(pSecond->Views().m_pSend);

    // The first kind puts a newline between lines and stops after the last filled one: "a", an
    // empty line and "b" give a\n\nb with nothing trailing.
    const std::string sFirst = "region recv 12692 oid=5002 topic=" + Hex("News") + " bulletin=" + Hex("a\n\nb");
    const std::string sSecond =
        "region recv 13724 oid=5002 topic=" + Hex("Two") + " bulletin=" + Hex("\nc\n" + std::string(8, '\n'));
    EXPECT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen(sFirst) && Seen(sSecond); }))
        << ::testing::PrintToString(m_Seen);
}
