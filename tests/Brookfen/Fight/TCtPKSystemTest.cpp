/*
 * Tests the PK system from both sides of the wire. Result messages go straight into HandleMsg, and
 * their effect is read from the entry and ranking screens that the host stub owns. Requests come
 * out through an overridden _Send, which keeps their bytes for comparison. The last test needs no
 * screens and checks the message types alone: their registration and how their fields are written
 * and read back.
 */
#include "Brookfen/Fight/TCtPKSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiEnterPKScene.h"
#include "Brookfen/Ui/Character/TCtUiPKRanking.h"
#include "support/PKFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
class PKHost : public TCtPKHost
{
  public:
    TCtUiEnterPKScene* GetEnterScreen() override { return &m_Enter; }
    TCtUiPKRanking* GetRankingScreen() override { return &m_Ranking; }
    BOOL HasSceneRow(int iRegionID) override { return m_Regions.count(iRegionID) ? TRUE : FALSE; }
    int GetOwnObjectID() override { return 4242; }

    TCtUiEnterPKScene m_Enter{300, 300, FALSE, nullptr};
    TCtUiPKRanking m_Ranking{300, 300, FALSE, nullptr};
    // Region 6 is absent here although m_Scenes defines it, which makes Concurrent(6, 0, 3) the
    // case without a scene row.
    std::set<int> m_Regions = {5};
};

class RecordingPK : public TCtPKSystem
{
  public:
    RecordingPK(GDsApp* pApp, TCtPKHost* pHost) : TCtPKSystem(pApp, pHost) {}
    std::vector<std::vector<unsigned char>> m_Sent;

  protected:
    // Packs the message at once, so m_Sent holds plain bytes and does not depend on pMsg outliving
    // the call.
    BOOL _Send(GUtMsg* pMsg) override
    {
        m_Sent.push_back(WriteLinkPayload(*pMsg));
        return TRUE;
    }
};

class PKSystemTest : public testing::Test
{
  protected:
    PKSystemTest() : m_System(&m_Client, &m_Host) {}
    // Delivers one concurrency result. HandleMsg must return 1 even for a result that adds no row,
    // so the refused cases go through here too.
    void Concurrent(int iRegion, int iArea, int iPlayers)
    {
        TPkMsgRegionConcurrentResultMsg m;
        m.m_iRegionID = iRegion;
        m.m_iArea = iArea;
        m.m_iPlayers = iPlayers;
        EXPECT_EQ(1, m_System.HandleMsg(&m, nullptr));
    }

    // Declared ahead of the system, as are the client and the host: members are built in this
    // order and destroyed in reverse, so m_System does not outlive what it points to.
    qmtest::PKSceneData m_Scenes{{{5, {"Arena", "North", "South", "East"}, {0, 0, 0, 0}, {1, 1, 1, 1}},
                                  {6, {"Field", "A", "B", "C"}, {0, 0, 0, 0}, {1, 1, 1, 1}}}};
    TCtClient m_Client;
    PKHost m_Host;
    RecordingPK m_System;
};
} // namespace

TEST_F(PKSystemTest, ConcurrencyResultsFillTheEntryScreenOneRowEach)
{
    Concurrent(5, -1, 3); // no area
    Concurrent(6, 0, 3);  // no scene row
    Concurrent(5, 4, 3);  // past the row's four areas
    EXPECT_FALSE(m_Host.m_Enter.IsVisible());
    EXPECT_EQ(0, m_Host.m_Enter.GetRegionCount());
    m_Host.m_Enter.AddRegion(5, 2, 1); // left over from an earlier showing
    Concurrent(5, 0, 12);
    Concurrent(5, 1, 30);
    EXPECT_TRUE(m_Host.m_Enter.IsVisible());
    // Two rows, not three: the leftover row for area 2 is gone, while the second result kept the
    // row of the first.
    ASSERT_EQ(2, m_Host.m_Enter.GetRegionCount());
    EXPECT_EQ(0, m_Host.m_Enter.GetAreaIndex(0));
    EXPECT_EQ(1, m_Host.m_Enter.GetAreaIndex(1));
    const std::vector<std::string> lines = qmtest::BoardLines(*m_Host.m_Enter.GetRegionBoard());
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("12/100"));
    EXPECT_NE(std::string::npos, lines[1].find("30/100"));

    // Only an entry result of 1 clears and hides the screen.
    TPkMsgEnterRegionResultMsg result;
    result.m_iResult = 0;
    m_System.HandleMsg(&result, nullptr);
    EXPECT_TRUE(m_Host.m_Enter.IsVisible());
    EXPECT_EQ(2, m_Host.m_Enter.GetRegionCount());
    result.m_iResult = 1;
    m_System.HandleMsg(&result, nullptr);
    EXPECT_FALSE(m_Host.m_Enter.IsVisible());
    EXPECT_EQ(0, m_Host.m_Enter.GetRegionCount());
}

TEST_F(PKSystemTest, RankingShowsAtMostItsHundredRows)
{
    struct Case
    {
        int iCount;
        size_t uLines;
    };
    // The count in the message is held to 0..100 for display: 1000 gives 100 rows and -3 gives
    // none.
    for (const Case& c : {Case{1000, 100}, Case{0, 0}, Case{-3, 0}, Case{2, 2}})
    {
        // Hidden again before each case, so the visibility check proves that this reply showed the
        // screen, even with no rows.
        m_Host.m_Ranking.Visible(FALSE, TRUE);
        TPkMsgRankingResultMsg ranking;
        ranking.m_iCount = c.iCount;
        ranking.m_Rows[1].sName = "Second";
        ranking.m_Rows[1].iJob = 3;
        ranking.m_Rows[1].iFame = 900;
        m_System.HandleMsg(&ranking, nullptr);
        EXPECT_TRUE(m_Host.m_Ranking.IsVisible()) << c.iCount;
        ASSERT_EQ(static_cast<int>(c.uLines), m_Host.m_Ranking.GetRankCount()) << c.iCount;
        if (c.uLines > 1)
        {
            EXPECT_EQ(" 2   Second            ", qmtest::BoardLines(*m_Host.m_Ranking.GetColumn(0))[1]);
            EXPECT_EQ(0u, qmtest::BoardLines(*m_Host.m_Ranking.GetColumn(1))[1].find(TCtGetJobName(3).c_str()));
            EXPECT_EQ("900     ", qmtest::BoardLines(*m_Host.m_Ranking.GetColumn(2))[1]);
        }
    }
}

TEST_F(PKSystemTest, EntryRequestCarriesTheOwnIdRegionAndAreaAsBareBits)
{
    m_System.AskEnterRegion(5, 2);
    ASSERT_EQ(1u, m_System.m_Sent.size());
    // The whole payload is compared, so an extra, missing or swapped field fails: the type id,
    // then own id 4242, region 5 and area 2 in 32 bits each.
    EXPECT_EQ(BitPacker().PutTypeID(13326).Put(4242, 32).Put(5, 32).Put(2, 32).LinkPayload(),
              m_System.m_Sent[0]);
    // Without a stub the real send drops it.
    TCtPKSystem plain(&m_Client, &m_Host);
    plain.AskEnterRegion(5, 2);
}

TEST(PKMessages, EveryTypeIsRegisteredAndReadsBackItsBareFields)
{
    TCtClient client;
    TCtPKSystem system(&client);
    for (int iID = 13322; iID <= 13328; ++iID)
        EXPECT_NE(nullptr, system.GetMsgFactory().FindEntry(iID)) << iID;
    // Ids 13322 to 13328 are seven, so a count of 7 also rules out an entry outside that range.
    EXPECT_EQ(7, system.GetMsgFactory().GetEntryCount());

    TPkMsgRankingResultMsg ranking;
    // The count travels as it is and GetUsedRows does the limiting: 100000 reads back whole while
    // 100 rows are used.
    ranking.m_iCount = 100000;
    ranking.m_Rows[99].sName = "Last";
    ranking.m_Rows[99].iFame = -1;
    TPkMsgRankingResultMsg back;
    ASSERT_TRUE(ReadLinkPayload(back, WriteLinkPayload(ranking)));
    EXPECT_EQ(100000, back.m_iCount);
    EXPECT_EQ(100, back.GetUsedRows());
    EXPECT_EQ("Last", std::string(back.m_Rows[99].sName.c_str()));
    EXPECT_EQ(-1, back.m_Rows[99].iFame);

    // A cut reply is refused.
    std::vector<unsigned char> cut = WriteLinkPayload(ranking);
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(ReadLinkPayload(back, cut));

    TPkMsgRegionConcurrentResultMsg concurrent;
    // The area is sent as 32 set bits and must come back as -1, the value the entry screen test
    // uses for no area.
    ASSERT_TRUE(ReadLinkPayload(
        concurrent,
        BitPacker().PutTypeID(13323).Put(9, 32).Put(5, 32).Put(0xFFFFFFFFu, 32).Put(7, 32).LinkPayload()));
    EXPECT_EQ(5, concurrent.m_iRegionID);
    EXPECT_EQ(-1, concurrent.m_iArea);
    EXPECT_EQ(7, concurrent.m_iPlayers);
}
