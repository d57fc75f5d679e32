/*
 * Checks when CanTake lets a player take a quest. Each definition is loaded from a small Python
 * dictionary and then judged against a bookkeeper that holds closed quests, held quests,
 * completion counts and the player's level. The quest's own state, its cap and its exclusive set
 * can refuse it; otherwise the checks of the preface phase run and their results go to the
 * script's Qualify function. The second test shows that a definition keeps its script functions
 * alive by itself.
 */
#include "Brookfen/Quest/CCtQuestDefinition.h"

#include "Brookfen/Quest/CCtCheck.h"
#include "support/QuestCheckFixtures.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quest;
using qmtest::RunInOwnInterpreter;

namespace
{
// The variants differ in one point each, so that a refusal can be traced to one rule. Functions
// yes and one differ only in returning True or 1, which tells a real bool from a value that merely
// counts as true.
const char* kQuests = R"PY(
def ge(a, b):
    return a >= b
def yes(flags):
    return True
def one(flags):
    return 1
def boom(flags):
    raise ValueError('qualify failed')
plain = {"ID": "1001"}
capped = {"ID": "1001", "TakeCountCap": 2}
unlimited = {"ID": "1001", "TakeCountCap": 0}
loop = {"ID": "1001", "TakeCountCap": 2, "Type": 6}
exclusive = {"ID": "1001", "ExclusiveSet": ["0042", "43"]}
level_yes = {"ID": "1001", "PrefacePhase": {"CheckSet": [(0, 1, 0, 0, ge, 5)], "Qualify": yes}}
level_one = {"ID": "1001", "PrefacePhase": {"CheckSet": [(0, 1, 0, 0, ge, 5)], "Qualify": one}}
level_boom = {"ID": "1001", "PrefacePhase": {"CheckSet": [(0, 1, 0, 0, ge, 5)], "Qualify": boom}}
level_none = {"ID": "1001", "PrefacePhase": {"CheckSet": [(0, 1, 0, 0, ge, 5)]}}
no_checks = {"ID": "1001", "PrefacePhase": {"Qualify": one}}
)PY";

// The player's quest state, as the bookkeeper would hold it after the server's lists.
class TakeBookkeeper : public ScriptedBookkeeper
{
  public:
    void Close(int iQuestID) { m_ClosedQuests.insert(iQuestID); }
    // The index operator creates the record if there is none, so a quest can be held without
    // further setup.
    void Hold(int iQuestID) { m_Records[iQuestID].Check = 1; }
};

struct TakeCase
{
    const char* pQuest;
    std::function<void(TakeBookkeeper&, CCtQuestDefinition&)> setUp;
    bool bTakes;
};
} // namespace

TEST(CCtQuestDefinitionTakeTest, TheFirstRefusingRuleWinsThenThePrefacePhaseJudges)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(kQuests));
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            auto none = [](TakeBookkeeper&, CCtQuestDefinition&) {};
            // A missing cap means 1, so one completion blocks "plain". A cap of 2 allows a second
            // take after one completion but not a third, a cap of 0 sets no limit, and type 6
            // ignores the cap even at 9 completions. For exclusive quests, completing 42 or
            // holding 43 blocks the take, while 42 being closed does not. With checks present only
            // a Qualify that returns True passes: 1, an exception or no function refuse. Without
            // checks the returned 1 does no harm.
            const TakeCase cases[] = {
                {"plain", none, true},
                {"plain", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.Close(1001); }, false},
                {"plain", [](TakeBookkeeper&, CCtQuestDefinition& d) { d.m_bPeriodFlag = true; }, false},
                {"plain", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.Hold(1001); }, false},
                {"plain", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(1001, 1); }, false},
                {"capped", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(1001, 1); }, true},
                {"capped", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(1001, 2); }, false},
                {"unlimited", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(1001, 9); },
                 true},
                {"loop", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(1001, 9); }, true},
                {"exclusive", none, true},
                {"exclusive", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.SetAchievement(42, 1); }, false},
                {"exclusive", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.Hold(43); }, false},
                {"exclusive", [](TakeBookkeeper& b, CCtQuestDefinition&) { b.Close(42); }, true},
                {"level_yes", none, true},
                {"level_one", none, false},
                {"level_boom", none, false},
                {"level_none", none, false},
                {"no_checks", none, true},
            };
            for (const TakeCase& c : cases)
            {
                CCtQuestDefinition def;
                ASSERT_TRUE(def.LoadQuestDefinition(SPyObject(globals.GetDictItem(c.pQuest))));
                ASSERT_EQ(def.m_iID, 1001);
                TakeBookkeeper bookkeeper;
                // Runs after the load because one case sets the period flag on the finished
                // definition.
                c.setUp(bookkeeper, def);
                // Several cases share a quest name, so the message adds the index. The subtraction
                // works because c is a reference into the array and not a copy.
                EXPECT_EQ(def.CanTake(bookkeeper), c.bTakes) << c.pQuest << " case " << (&c - cases);
            }
        });
}

TEST(CCtQuestDefinitionTakeTest, ChecksKeepTheirFunctionsAfterTheDramaIsDestroyed)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            // The two lambdas are reachable only through q, so removing q leaves the definition as
            // their sole owner. The function check and the list calls stay in the module, since
            // the lambda looks them up by name when it runs.
            ASSERT_EQ(0, sys.RunStr("calls = []\n"
                                    "def check(a, b):\n    calls.append(a)\n    return a >= b\n"
                                    "q = {'ID': '7', 'PrefacePhase': {'CheckSet': [(0, 1, 0, 0, lambda a, b: "
                                    "check(a, b), 5)], 'Qualify': lambda flags: flags[0]}}\n"
                                    "def DestroyDrama(name):\n    globals().pop(name, None)\n"));
            CCtQuestDefinition def;
            SPyObject globals(sys.GetModuleDict(sys.GetMainModule()));
            ASSERT_TRUE(def.LoadQuestDefinition(SPyObject(globals.GetDictItem("q"))));
            // The collection also frees objects held by reference cycles, so nothing survives
            // merely because it was not yet cleaned up.
            ASSERT_EQ(0, sys.RunStr("DestroyDrama('q')\nimport gc\ngc.collect()\n"));
            ASSERT_EQ(nullptr, globals.GetDictItem("q"));
            TakeBookkeeper high, low;
            low.m_iLevel = 3;
            // The default player has level 10, and 10 >= 5 holds; level 3 fails. Qualify hands
            // back the result of the first check, flags[0], as its own answer.
            EXPECT_TRUE(def.CanTake(high));
            EXPECT_FALSE(def.CanTake(low));
            // The list proves that the script function really ran, once for each call and with the
            // player's level as first argument. A failed assert makes RunStr return a non-zero
            // value.
            ASSERT_EQ(0, sys.RunStr("assert calls == [10, 3], calls\n"));
        });
}
