// The friend list and the advisor search inside a real game stage against the test server in its own
// process: the region's friend list fills the window, a private line from a friend marks it, the search
// reaches the region field by field and a hand-packed answer of three players fills the result list.
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Social/TCtUiFriendList.h"
#include "Brookfen/Ui/Social/TCtUiOldPlayerList.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/HexText.h"
#include "support/StageServerFixture.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Three players: ids, names, levels 60 to 62 and jobs 0 to 2, packed by hand.
std::string ThreePlayersHex()
{
    // The head is the type id, the own player's id in 25 bits and a count of 3 in 4 bits. Each
    // player follows with a 25-bit id, the name, and level and job in 8 bits each. The result is
    // hex text because the scenario it goes into is a text file.
    BitPacker p;
    p.PutTypeID(11430).Put(5002, 25).Put(3, 4);
    const char* apNames[] = {"Ann", "Bo", "Cy"};
    for (int i = 0; i < 3; ++i)
        p.Put((uint32_t)(7001 + i), 25).PutString(apNames[i]).Put((uint32_t)(60 + i), 8).Put((uint32_t)i, 8);
    return HexText(p.LinkPayload());
}

class FriendScreensNetTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        // The number after a friend's id is the online mark: Ann and Cy are online, Bo is not. The
        // reply line makes the server answer message 11429, the search, with the packed players.
        const std::string sScenario = std::string(qmtest::kHeroScenarioHead) +
                                      "friend 1 6001 1 Ann\n"
                                      "friend 1 6002 0 Bo\n"
                                      "friend 1 6003 1 Cy\n"
                                      "im 200 6001 Ann hello\n"
                                      "reply 11429 " +
                                      ThreePlayersHex() + "\n";
        StartStage(sScenario.c_str(), &m_Factory);
        m_Data.m_iOID = 5002;
        m_Data.m_sName = "Hero";
        // The result list shows jobs as texts from this table: job 0 is entry 755, job 1 is 756
        // and job 2 is 757.
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeTable(0, {3, 2}, {"755", "Novice", "756", "Fighter", "757", "Mage"}));
        ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        // The own player is supplied by the test, with the same id 5002 as in the common data and
        // in the packed answer.
        auto* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5002;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        // The client alone runs until the region link stands; after that the stage runs too, until
        // it is ready and its message system can be used.
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(RunUntil(m_pStage.get(), [&]
                             { return m_pStage->IsClientReady() && m_pStage->GetIMSystem()->IsReady(); }))
            << ::testing::PrintToString(m_Seen);
    }
    void TearDown() override
    {
        // The stage goes first, while the strings, the client and the server it may use are still
        // there. The string table is global, so the three entries are removed by hand or they
        // would reach later tests.
        m_pStage.reset();
        for (int i : {755, 756, 757})
            g_GameStringTable.DeleteEntry(i);
        StageServerTest::TearDown();
    }
    // Gives null when the id belongs to a screen of another class, which is why the tests check
    // the pointer before using it.
    template <class T> T* Screen(int iID) { return dynamic_cast<T*>(m_pStage->GetUISystem()->Get(iID)); }

    // Makes the stage build a player system that needs no player data. It is declared before
    // m_pStage and so outlives it.
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(FriendScreensNetTest, TheRegionsListFillsTheWindowAndAPrivateLineMarksItsFriend)
{
    auto* pList = Screen<TCtUiFriendList>(TCTGAMEUISYSTEM_FRIENDLIST);
    ASSERT_NE(nullptr, pList);
    // The window is opened after the download has finished, so its first filling already has all
    // three friends.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->GetIMSystem()->IsFriendDownloaded(); }))
        << ::testing::PrintToString(m_Seen);
    pList->ShowUi();
    ASSERT_EQ(3u, pList->GetEntries().size());
    std::vector<std::string> names;
    for (const TFriendListEntry& e : pList->GetEntries())
        names.push_back(e.m_sFriendName.c_str());
    // Cy stands before Ann although the scenario names Ann first, so the order among the online
    // friends is checked as well.
    EXPECT_EQ((std::vector<std::string>{"Cy", "Ann", "Bo"}), names) << "online first, then offline";
    // Icons count from 0: three friends use 0 to 2, and icon 3 stays hidden.
    EXPECT_TRUE(pList->GetIcon(2)->IsVisible());
    EXPECT_FALSE(pList->GetIcon(3)->IsVisible());
    // Waits for the scenario's line from Ann; the mark has to be on her entry, 6001, and not just
    // on some entry.
    ASSERT_TRUE(RunUntil(m_pStage.get(),
                         [&]
                         {
                             for (const TFriendListEntry& e : pList->GetEntries())
                                 if (e.m_iFriendOID == 6001 && e.m_bHasMessage)
                                     return true;
                             return false;
                         }))
        << ::testing::PrintToString(m_Seen);
}

TEST_F(FriendScreensNetTest, TheSearchReachesTheRegionAndItsAnswerFillsTheList)
{
    auto* pSearch = Screen<TCtUiSearchOldPlayer>(TCTGAMEUISYSTEM_SEARCH_OLDPLAYER);
    auto* pResult = Screen<TCtUiOldPlayerList>(TCTGAMEUISYSTEM_OLDPLAYERLIST);
    ASSERT_NE(nullptr, pSearch);
    ASSERT_NE(nullptr, pResult);
    pSearch->Visible(TRUE, TRUE);
    // Button 1 starts the search and comes out as kind=1 in the region's record; the levels 50 to
    // 100 and option 0 are what the untouched window sends.
    pSearch->OnLClick(pSearch->GetSearchButton(1));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Seen("region recv 11429 oid=5002 kind=1 from=50 to=100 option=0"); }))
        << ::testing::PrintToString(m_Seen);
    // The result window opens by itself when the answer arrives, so its visibility shows that the
    // reply was read.
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)pResult->IsVisible(); }))
        << ::testing::PrintToString(m_Seen);
    std::vector<std::string> rows;
    // Hidden rows are skipped, so a fourth visible row would make the comparison fail.
    for (int i = 0; i < TCtUiOldPlayerList::kRows; ++i)
        if (pResult->GetName(i)->IsVisible())
            rows.push_back(std::string(pResult->GetName(i)->Text().c_str()) + " " +
                           pResult->GetLevel(i)->Text().c_str() + " " + pResult->GetJob(i)->Text().c_str());
    EXPECT_EQ((std::vector<std::string>{"Ann 60 Novice", "Bo 61 Fighter", "Cy 62 Mage"}), rows);
    // Row 2 is the third player, 7001 + 2.
    EXPECT_EQ(7003, pResult->GetRowOID(2));
}
