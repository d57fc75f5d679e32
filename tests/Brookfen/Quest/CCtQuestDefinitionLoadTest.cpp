/*
 * Loads quest definitions from Python dictionaries and checks which values, checks and rewards
 * survive. Each test runs a script in its own interpreter, takes a dictionary out of the main
 * module's globals and passes it to LoadQuestDefinition. Entries that cannot be used are dropped
 * without failing the load, and values of the wrong type leave the field at its default. One test
 * then calls SetEventPeriod, which works on the timer checks that the load has created and so has
 * to come after it.
 */
#include "Brookfen/Quest/CCtQuestDefinition.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtReward.h"
#include "VLib/Python/PySystem.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

using namespace Quest;
using qmtest::RunInOwnInterpreter;

namespace
{
// A check tuple starts with its kind, has its compare function in fifth place and its parameters
// after that. A reward tuple is kind, group, then parameters. Several entries are unusable on
// purpose, such as the three-field check and the one-field reward, to show that the loader skips
// them and goes on.
const char* kDrama = R"PY(
def cmp(a, b):
    return a >= b
def qualify(flags):
    return True
q1001 = {
    "ID": "1001", "Title": 7, "Type": 6, "InitialRegion": 3, "ProviderType": 1, "ProviderData": 300005,
    "ProviderNPCPosition": [(1.5, 2.0, -3.0)], "TakerNPCPosition": [(1, 2, 3)], "Level": 12,
    "TakeCountCap": 2, "ExclusiveSet": ["0042", 5],
    "PrefacePhase": {"CheckSet": [(0, 0, 1, 0, cmp, 10), (3, 0, 0, 0, cmp), (4, 1, 0, 0, cmp, 1000),
                                  (9, 0, 0, 0, len, 1), (0, 5, 0, 0, cmp), (0, 0, 0)],
                     "Qualify": qualify, "Description": 11, "Target": 12},
    "NormalPhase": {"CheckSet": [(5, 0, 2, 4, cmp, 900, 3), (6, 0, 0, 0, cmp, 500, 2), (19, 0, 0, 0, cmp)]},
    "SuccessfulPhase": {"RewardSet": [(0, 1, 5, 2), (1, 0, 100), (3, 2, 1), (8, 0, 1), (1,)],
                        "Description": 21},
}
)PY";

// Gives -1 for a check without an implementation, which no expected index matches, so such a check
// fails the comparison instead of crashing the test.
int CheckIndex(const CCtCheck* pCheck)
{
    return pCheck->GetImpl() ? pCheck->GetImpl()->GetCheckIndex() : -1;
}
} // namespace

TEST(CCtQuestDefinitionLoadTest, DictionaryFillsDefinitionPhasesChecksAndRewards)
{
    RunInOwnInterpreter(
        []
        {
            // Declared first and therefore destroyed last, after the definition and the globals
            // that refer to Python objects.
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(kDrama));
            CCtQuestDefinition def;
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            ASSERT_TRUE(def.LoadQuestDefinition(SPyObject(globals.GetDictItem("q1001"))));
            // The script gives the ID as text. The definition keeps that text and also its number.
            EXPECT_EQ(def.m_iID, 1001);
            EXPECT_STREQ(def.m_sID.c_str(), "1001");
            EXPECT_EQ(def.m_iTitle, 7);
            EXPECT_TRUE(def.IsLoopQuest());
            EXPECT_EQ(def.m_iInitialRegion, 3);
            EXPECT_EQ(def.m_iProviderData, 300005);
            EXPECT_FLOAT_EQ(def.m_vProviderPos[0], 1.5f);
            EXPECT_FLOAT_EQ(def.m_vProviderPos[2], -3.0f);
            // Integers are no floats: the taker position keeps its zeros.
            EXPECT_FLOAT_EQ(def.m_vTakerPos[0], 0.0f);
            EXPECT_EQ(def.m_iLevel, 12);
            EXPECT_EQ(def.m_iTakeCountCap, 2);
            // "0042" is read as decimal 42. The 5 is no text, so it becomes 0 but keeps its place
            // in the set.
            EXPECT_EQ(def.m_vExclusiveSet, (std::vector<int>{42, 0}));
            // The kind-9 entry is dropped (a built-in function) yet marks the count-down.
            EXPECT_TRUE(def.m_bHasCountDown);
            // The script has no "FailedPhase", yet the phase object exists, with an empty check
            // list. Any dictionary gives all four phases.
            ASSERT_TRUE(def.m_pPrefacePhase && def.m_pNormalPhase && def.m_pFailedPhase &&
                        def.m_pSuccessfulPhase);
            // Three of the six preface entries and two of the three normal ones remain.
            ASSERT_EQ(def.m_pPrefacePhase->m_vChecks.size(), 3u);
            ASSERT_EQ(def.m_pNormalPhase->m_vChecks.size(), 2u);
            EXPECT_TRUE(def.m_pFailedPhase->m_vChecks.empty());
            // Indexes run on from one phase to the next, and dropped entries use up no number: the
            // preface checks get 0 to 2, the normal ones 3 and 4.
            int iExpected = 0;
            // The casts give both list elements the same pointer type, without which the loop's
            // initializer list could not be deduced.
            for (CCtCheckPhase* pPhase :
                 {(CCtCheckPhase*)def.m_pPrefacePhase, (CCtCheckPhase*)def.m_pNormalPhase})
                for (CCtCheck* pCheck : pPhase->m_vChecks)
                    EXPECT_EQ(CheckIndex(pCheck), iExpected++);
            EXPECT_EQ(def.m_pPrefacePhase->m_vChecks[0]->GetImpl()->GetPhaseValue(), 2);
            EXPECT_EQ(def.m_pPrefacePhase->m_vChecks[1]->GetKind(), 3);
            EXPECT_TRUE(def.m_pPrefacePhase->m_pQualify && def.m_pPrefacePhase->m_pQualify->IsFunction());
            EXPECT_EQ(def.m_pPrefacePhase->m_iDescription, 11);
            EXPECT_EQ(def.m_pPrefacePhase->m_iTarget, 12);
            const auto& rewards = def.m_pSuccessfulPhase->m_mapRewards;
            // Of five rewards two remain: (1, 0, 100) in group 0 and (0, 1, 5, 2) in group 1.
            // Group 2, kind 8 and the tuple without a group leave nothing behind, not even an
            // empty group.
            ASSERT_EQ(rewards.size(), 2u);
            ASSERT_EQ(rewards.at(0).size(), 1u);
            ASSERT_EQ(rewards.at(1).size(), 1u);
            EXPECT_EQ(rewards.at(0)[0]->GetKind(), 1);
            EXPECT_EQ(rewards.at(1)[0]->GetKind(), 0);
            // The reward tuple holds no quest ID; the loader passes on the one from the
            // definition.
            EXPECT_EQ(rewards.at(1)[0]->GetQuestID(), 1001);
            EXPECT_TRUE(def.HasSelectableRewards());
            EXPECT_EQ(def.m_pSuccessfulPhase->m_iDescription, 21);
        });
}

TEST(CCtQuestDefinitionLoadTest, NoDictionaryLeavesNoPhases)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr("q = [1, 2]\n"));
            CCtQuestDefinition def;
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            // A list instead of a dictionary is no error: the load answers true, creates no phases
            // and keeps the default cap of 1. Callers cannot take true as proof that the phase
            // pointers are set.
            EXPECT_TRUE(def.LoadQuestDefinition(SPyObject(globals.GetDictItem("q"))));
            EXPECT_EQ(def.m_pPrefacePhase, nullptr);
            EXPECT_EQ(def.m_iTakeCountCap, 1);
        });
}

TEST(CCtQuestDefinitionLoadTest, EventPeriodDatesTheTimerChecksOfPrefaceAndFailedPhases)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(
                0,
                sys.RunStr(
                    "def cmp(a, b):\n    return True\n"
                    "q = {'ID': '5', 'PrefacePhase': {'CheckSet': [(12, 0, 0, 0, cmp, 1, 0, 0, 0, 0, 0, 0),"
                    " (12, 0, 0, 0, cmp, 2, 0, 0, 0, 0, 0, 0), (12, 0, 0, 0, cmp, 1, 0),"
                    " (12, 0, 0, 0, cmp, 0, 0, 0, 0, 0, 0, 0)]},"
                    " 'NormalPhase': {'CheckSet': [(12, 0, 0, 0, cmp, 1, 0, 0, 0, 0, 0, 0)]}}\n"));
            CCtQuestDefinition def;
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            def.LoadQuestDefinition(SPyObject(globals.GetDictItem("q")));
            SQuestTime start, end;
            // Years count from 1900 and months from 0, so 126 and 0 must arrive in the checks as
            // 2026 and 1.
            start.iYear = 126;
            start.iMonth = 0;
            start.iDay = 2;
            start.iHour = 3;
            start.iMinute = 4;
            start.iSecond = 5;
            // The end differs from the start in the day alone, so index 2 is the one place where
            // the second check expects another value, 9 instead of 2.
            end = start;
            end.iDay = 9;
            def.SetEventPeriod(start, end, true);
            EXPECT_TRUE(def.m_bPeriodFlag);
            const auto& v = def.m_pPrefacePhase->m_vChecks;
            ASSERT_EQ(v.size(), 4u);
            const int aStart[] = {2026, 1, 2, 3, 4, 5};
            for (int i = 0; i < 6; ++i)
            {
                EXPECT_EQ(v[0]->GetParam(1 + i), aStart[i]) << i;
                EXPECT_EQ(v[1]->GetParam(1 + i), i == 2 ? 9 : aStart[i]) << i;
                // Selector 0 keeps its zeros, and so does the check of the normal phase, although
                // its selector is 1.
                EXPECT_EQ(v[3]->GetParam(1 + i), 0) << i;
                EXPECT_EQ(def.m_pNormalPhase->m_vChecks[0]->GetParam(1 + i), 0) << i;
            }
            // The short check is neither extended nor written to.
            EXPECT_EQ(v[2]->GetImpl()->GetParamCount(), 2);
            EXPECT_EQ(v[2]->GetParam(1), 0);
        });
}

TEST(CCtQuestDefinitionLoadTest, ValuesReadAsTheirOwnTypesOnly)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            // Bytes are text, a bool is an int, an int past 32 bits, a float or a text is no int.
            ASSERT_EQ(0,
                      sys.RunStr("q = {'ID': b'0042', 'Level': True, 'Title': 2 ** 33, 'TakeCountCap': 2.0,"
                                 " 'Type': '6', 'InitialRegion': -2147483648,"
                                 " 'ProviderNPCPosition': [(1.5, True, 'x')]}\n"));
            CCtQuestDefinition def;
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            ASSERT_TRUE(def.LoadQuestDefinition(SPyObject(globals.GetDictItem("q"))));
            EXPECT_EQ(def.m_iID, 42);
            EXPECT_EQ(def.m_iLevel, 1);
            // 2 ** 33 is refused as a whole and not cut down to its low 32 bits.
            EXPECT_EQ(def.m_iTitle, 0);
            // The float 2.0 does not replace the default cap, which is 1 and not 0.
            EXPECT_EQ(def.m_iTakeCountCap, 1);
            EXPECT_EQ(def.m_iType, 0);
            // Written as a subtraction because 2147483648 does not fit an int literal.
            EXPECT_EQ(def.m_iInitialRegion, -2147483647 - 1);
            EXPECT_FLOAT_EQ(def.m_vProviderPos[0], 1.5f);
            // The position is read number by number: 1.5 is kept although its two neighbours are
            // no floats.
            EXPECT_FLOAT_EQ(def.m_vProviderPos[1], 0.0f);
            EXPECT_FLOAT_EQ(def.m_vProviderPos[2], 0.0f);
        });
}
