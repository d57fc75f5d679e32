// A quest drama loaded by the real interpreter drives the client's quest system against the test server in
// its own process: the console's accept goes out, the answers make the record, move a counter and make it
// ready, and the console's finish carries the reward choice.
#include "Brookfen/Quest/CCtBookkeeper.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/QuestDramaFixtures.h"
#include "support/ScriptHostFixtures.h"
#include "support/StageServerFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Every answer comes for the accept, in this order, so no answer waits on a clock.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "quest 0 14120 126 11 27 10 0 0\n"
                        "questreply 14097 14098 1001 0\n"
                        "questreply 14097 14110 1001 1 1 0 126 11 27 10 0 5\n"
                        "questreply 14097 14107 1001 3 4\n"
                        "questreply 14097 14110 1001 2 1 0 126 11 27 10 0 9\n"
                        "questreply 14101 14102 1001 0\n";

// The client's quest system as the stage makes it; only its chat lines are kept as well.
class LineKeepingQuests : public Quest::TCtQuestSystem
{
  public:
    using Quest::TCtQuestSystem::TCtQuestSystem;
    // Keeps the pair in call order and then passes the line on, so the base class still does its
    // own work with it; the test later searches the kept pairs for the finish line.
    void AddMessage(const GUtString& sText, int iKind) override
    {
        m_Lines.emplace_back(iKind, sText.c_str());
        Quest::TCtQuestSystem::AddMessage(sText, iKind);
    }
    std::vector<std::pair<int, std::string>> m_Lines;
};

class DramaFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* p) override
    {
        // The factory keeps a second pointer to the object it returns and never deletes it. The
        // test reads through it while pStage is alive.
        return m_pQuests = new LineKeepingQuests(p);
    }
    // Null until a stage has been built with this factory, which is why the test checks it after
    // making pStage.
    LineKeepingQuests* m_pQuests = nullptr;
};

class QuestDramaServerTest : public qmtest::StageServerTest
{
  protected:
    // The factory is a fixture member, so it exists before SetUp passes its address on and
    // outlives the stage that the test body makes.
    void SetUp() override { StartStage(kScenario, &m_Factory); }

    DramaFactory m_Factory;
};
} // namespace

TEST_F(QuestDramaServerTest, ADramaQuestIsAcceptedMadeReadyAndFinishedWithItsRewardChoice)
{
    // The whole test body sits in the lambda because a failed ASSERT returns from the lambda
    // alone; code placed after this call would still run.
    qmtest::RunInOwnInterpreter(
        [this]
        {
            TempFolder dramas(true);
            qmtest::WriteQuestDramas();
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            // The host is built on sys, so sys has to be initialised first and declared above it;
            // locals are destroyed in reverse order.
            qmtest::InterpreterDramaHost host(sys);
            m_Data.m_UnloadQuestIDs = {1003};
            ASSERT_TRUE(m_Data._LoadQuestDrama());
            ASSERT_EQ(1u, m_Data.m_DramaMap.count(1001));
            // The finish line awaited at the end quotes this text between its brackets.
            m_Data.m_QuestSentences[11] = "Herbs";

            auto pStage = std::make_unique<TCtGameStage>(800, 600);
            ASSERT_FALSE(pStage->IsFailed());
            TCtMe* pMe = new TCtMe;
            pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 30;
            ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(pMe));
            LineKeepingQuests* pQuests = m_Factory.m_pQuests;
            ASSERT_NE(nullptr, pQuests);
            ASSERT_EQ(pQuests, pStage->GetQuestSystem());
            ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
            ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }));
            Quest::CCtBookkeeper* pBook = pQuests->GetBookkeeper();
            ASSERT_NE(nullptr, pBook);

            GUtString sOut;
            const GUtString accept[] = {GUtString("1001")};
            // The command hands over the quest id alone. The accept counts as pending at once,
            // before the stage has run again and could have read an answer, so the next check
            // needs no wait.
            EXPECT_EQ(1, pQuests->OnParseCommand(0, "ACPQS", 1, accept, sOut));
            ASSERT_EQ(1u, pQuests->GetPendingAccepts().count(1001));
            // The accept is answered with 14098, a record with 1, the counter, then a record with
            // 2. Waiting for Check 2, the last of them, means the earlier answers have been
            // handled, so the checks below need no waits of their own.
            ASSERT_TRUE(RunUntil(pStage.get(),
                                 [&]
                                 {
                                     Quest::SQuestRecord record;
                                     return pBook->GetQuestRecord(1001, record) && record.Check == 2;
                                 }))
                << ::testing::PrintToString(m_Seen);
            // The provider was not part of the command, so 300015 is filled in on the client's
            // side.
            EXPECT_TRUE(Seen("region recv 14097 quest=1001 provider=300015"));
            EXPECT_TRUE(pQuests->GetPendingAccepts().empty());
            // The scenario's 14107 line reads "1001 3 4": quest 1001, counter 3, value 4.
            EXPECT_EQ(4, pBook->GetQuestCounter(1001, 3));

            // The second argument is the reward choice counted from 0. The server's line shows it
            // one higher, so "0" appears below as choice=1, just as 14 appears as 15 in
            // TsQuestTest.
            const GUtString finish[] = {GUtString("1001"), GUtString("0")};
            EXPECT_EQ(1, pQuests->OnParseCommand(0, "CMPQS", 2, finish, sOut));
            // The explicit std::string gives the pair the same type as the elements of m_Lines,
            // which std::count compares it with.
            const auto line = std::make_pair(8, std::string("FinishQuest[Herbs]Successful"));
            // The chat line comes from the client and the 14102 line from the server's process, so
            // either may show up first and the wait covers both. The count must be exactly 1: a
            // second finish line would keep the condition false.
            ASSERT_TRUE(RunUntil(pStage.get(),
                                 [&]
                                 {
                                     return std::count(pQuests->m_Lines.begin(), pQuests->m_Lines.end(),
                                                       line) == 1 &&
                                            Seen("region sent 14102");
                                 }))
                << ::testing::PrintToString(m_Seen) << ::testing::PrintToString(pQuests->m_Lines);
            EXPECT_TRUE(Seen("region recv 14101 quest=1001 choice=1 taker=300016"))
                << ::testing::PrintToString(m_Seen);
        });
}
