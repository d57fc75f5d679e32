// The quest system inside a real game stage against the test server in its own process: the region's
// timer, record and counter messages fill the bookkeeper, and an abandon request goes out, is recorded by
// field and is answered with the response and the record's removal.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/QuestFixtures.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "quest 0 14120 126 11 27 10 0 0\n"
                        "quest 0 14109 1 1001 1 1 0 126 11 27 9 30 0\n"
                        "quest 0 14106 1 1001 1 0 7\n"
                        "questreply 14099 14100 1001 0 0\n"
                        "questreply 14099 14111 1001\n";

// The stage's quest system knows quest 1001 and sends through the stage's client.
class StageQuests : public TestQuestSystem
{
  public:
    explicit StageQuests(GDsApp* p) : TestQuestSystem(p)
    {
        m_bUseGameStage = true;
        AddQuest(1001);
    }
};

class QuestFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* p) override { return m_pQuests = new StageQuests(p); }
    StageQuests* m_pQuests = nullptr;
};

class QuestServerTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override { StartStage(kScenario, &m_Factory); }

    QuestFactory m_Factory;
};
} // namespace

TEST_F(QuestServerTest, TheRegionFillsTheBookkeeperAndAnswersAnAbandon)
{
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    StageQuests* pQuests = m_Factory.m_pQuests;
    ASSERT_NE(nullptr, pQuests);
    ASSERT_EQ(pQuests, pStage->GetQuestSystem());
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
    Quest::CCtBookkeeper* pBook = pQuests->GetBookkeeper();
    ASSERT_TRUE(RunUntil(pStage.get(),
                         [&]
                         {
                             return pBook->HasQuestRecord(1001) && pBook->GetQuestCounter(1001, 0) == 7 &&
                                    pQuests->GetClientClock() >= 1798365600;
                         }))
        << ::testing::PrintToString(m_Seen) << pBook->HasQuestRecord(1001) << pQuests->GetClientClock();
    // The stopwatch may still hold whole seconds from before the server set the clock (the link's set-up moves
    // the fake clock on); which update takes them depends on when the message came, not on the clock rule.
    EXPECT_GE(pQuests->GetClientClock(), 1798365600);
    EXPECT_LE(pQuests->GetClientClock(), 1798365600 + (int64_t)m_dAdvanced + 1);
    Quest::SQuestTime t;
    ASSERT_TRUE(pBook->GetQuestRecordTime(1001, t));
    EXPECT_EQ(30, t.iMinute);

    GUtString sOut;
    const GUtString arg("1001");
    EXPECT_EQ(1, pQuests->OnParseCommand(0, "ABNQS", 1, &arg, sOut));
    EXPECT_EQ(1u, pQuests->GetPendingAbandons().count(1001));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return pQuests->GetPendingAbandons().empty(); }));
    EXPECT_FALSE(pBook->HasQuestRecord(1001));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return Seen("region sent 14111"); }));
    EXPECT_TRUE(Seen("region recv 14099 quest=1001 value=0"));
    EXPECT_TRUE(Seen("region sent 14100"));
    const auto line = std::make_pair(8, std::string("AbandonQuest[Quest1001]"));
    EXPECT_EQ(1, std::count(pQuests->m_Lines.begin(), pQuests->m_Lines.end(), line));
}
