// The fixture dramas through the common data's loader and the real interpreter.
#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CCtReward.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "support/LogCapture.h"
#include "support/QuestCheckFixtures.h"
#include "support/QuestDramaFixtures.h"
#include "support/ScriptHostFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;
using qmtest::RunInOwnInterpreter;

TEST(QuestDramaLoadTest, FixtureDramasLoadAndKeepTheirFunctionsAfterDestroyDrama)
{
    RunInOwnInterpreter(
        []
        {
            TempFolder folder(true);
            qmtest::WriteQuestDramas();
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            // The client's main script drops each drama once it is filed.
            ASSERT_EQ(0, sys.RunStr("import gc\ndestroyed = []\n"
                                    "def DestroyDrama(name):\n    destroyed.append(name)\n"
                                    "    globals().pop(name, None)\n    gc.collect()\n"));
            qmtest::InterpreterDramaHost host(sys);
            LogCapture log;
            // Declared after the interpreter, so it is destroyed first and the script functions
            // held by its dramas are released while the interpreter still exists.
            TCtCommonData data;
            // Quest 1003 is listed as unloaded and must not be filed, in contrast to 1002, which
            // is missing because its script fails.
            data.m_UnloadQuestIDs = {1003};
            ASSERT_TRUE(data._LoadQuestDrama());

            EXPECT_TRUE(log.Saw("Failed to run 1002"));
            EXPECT_EQ(0u, data.m_DramaMap.count(1002));
            EXPECT_EQ(0u, data.m_DramaMap.count(1003));
            ASSERT_EQ(1u, data.m_DramaMap.count(3001));
            EXPECT_EQ(1, data.m_DramaMap.at(3001)->m_iType);
            ASSERT_EQ(1u, data.m_DramaMap.count(1001));
            // DestroyDrama is called for the two dramas that were filed, and for neither the
            // failed nor the unloaded one.
            ASSERT_EQ(0, sys.RunStr("assert destroyed == ['1001', '3001'], destroyed\n"
                                    "assert '1001' not in globals()\n"));

            const CCtQuestDefinition& q = *data.m_DramaMap.at(1001);
            // The region map is keyed by non-const pointers, so the cast is needed just for the
            // lookup. It must hold the same object as the drama map, not a copy.
            EXPECT_EQ(1u, data.m_RegionDramaMap[3].count(const_cast<CCtQuestDefinition*>(&q)));
            EXPECT_EQ(q.m_vExclusiveSet, std::vector<int>{42});
            EXPECT_FLOAT_EQ(q.m_vProviderPos[0], 10.5f);
            for (float f : q.m_vTakerPos)
                EXPECT_FLOAT_EQ(f, 0.0f);
            // The dropped count-down entry still marks the quest.
            EXPECT_TRUE(q.m_bHasCountDown);
            // Collected from the preface phase and then the normal phase, to show that both share
            // one numbering.
            std::vector<int> vIndexes, vKinds;
            for (const CCtCheckPhase* pPhase :
                 {(const CCtCheckPhase*)q.m_pPrefacePhase, (const CCtCheckPhase*)q.m_pNormalPhase})
                for (const CCtCheck* pCheck : pPhase->m_vChecks)
                {
                    vIndexes.push_back(pCheck->GetCheckIndex());
                    vKinds.push_back(pCheck->GetKind());
                }
            // The indexes run from 0 to 4 without a gap although entries were dropped, so a
            // dropped entry uses up no index.
            EXPECT_EQ(vIndexes, (std::vector<int>{0, 1, 2, 3, 4}));
            EXPECT_EQ(vKinds, (std::vector<int>{0, 3, 17, 5, 6}));
            for (const char* p :
                 {"Quest 1001: CheckSet entry 1 dropped", "Quest 1001: CheckSet entry 3 dropped",
                  "Quest 1001: CheckSet entry 2 dropped"})
                EXPECT_TRUE(log.Saw(p)) << p;
            // Group 0 holds a reward of kind 1 and group 1 one of kind 0, so mixing up group and
            // kind would fail here.
            const auto& rewards = q.m_pSuccessfulPhase->m_mapRewards;
            ASSERT_EQ(1u, rewards.count(0));
            ASSERT_EQ(1u, rewards.count(1));
            EXPECT_EQ(1, rewards.at(0).at(0)->GetKind());
            EXPECT_EQ(0, rewards.at(1).at(0)->GetKind());
            EXPECT_TRUE(q.HasSelectableRewards());

            // The lambdas and the class's function outlive the drama's global.
            ScriptedBookkeeper ready, young;
            young.m_iLevel = 3;
            EXPECT_TRUE(q.CanTake(ready));
            EXPECT_FALSE(q.CanTake(young));
        });
}

// Repeats the length limit through the file loader, to show that the limit does not cut or reject
// the text on the way into the sentence map.
TEST(QuestDramaLoadTest, ASentenceOverFiveHundredElevenBytesIsLoggedAndKeptWhole)
{
    TempFolder folder(true);
    const std::string s511(511, 'a'), s512(512, 'b');
    folder.Write("q.tab", qmtest::TabTable(0, {2, 2}, {"8", s511, "9", s512}));
    LogCapture log;
    TCtCommonData data;
    data._LoadQuestTextFile("q");
    // The map lookup throws when a row is missing, so a sentence that was rejected would fail here
    // and not pass as an empty text.
    EXPECT_EQ(511, data.m_QuestSentences.at(8).Length());
    EXPECT_EQ(512, data.m_QuestSentences.at(9).Length());
    EXPECT_FALSE(log.Saw("Sentence:8 over max length"));
    EXPECT_TRUE(log.Saw("Sentence:9 over max length"));
}
