/*
 * Runs the quest checks against a scripted bookkeeper and compare functions written in a Python
 * script. A check measures one value, such as a level, a counter or the time since the quest's
 * record, and hands it with its parameter to the compare function, whose True object is the only
 * answer that passes. Make and Normal build the checks, and the tests then set the bookkeeper's
 * clock, records and counters before calling Evaluate. The interpreter and the compare script must
 * be up before a check with a function is built. Dates depend on the zone, so those tests hold a
 * TimeZoneGuard.
 */
#include "Brookfen/Quest/CCheckImpl.h"

#include "Brookfen/Quest/CCtBookkeeper.h"
#include "support/FakeClock.h"
#include "support/QuestCheckFixtures.h"
#include "support/QuestFixtures.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quest;
using qmtest::RunInOwnInterpreter;

namespace
{
const int kQuest = 1001;

// Builds a check for kQuest and returns it by its base type. The phase value is 2 in phase 0 and 0
// in the others. A null pFunction gives a check without a compare function, which can never pass
// by comparison: the table below expects 0 for it.
template <class T>
std::unique_ptr<CCheckImpl> Make(SPySystem& sys, const char* pFunction, std::vector<int> vParams,
                                 int iPhase = 1, int iIndex = 0)
{
    auto p = std::make_unique<T>();
    p->Init(kQuest, iPhase, iPhase == 0 ? 2 : 0, iIndex, vParams,
            pFunction ? QuestFunction(sys, pFunction) : nullptr);
    return p;
}

// Default arguments are not part of a function's type, so Make cannot be stored where three
// arguments are expected. This wrapper has exactly the signature that the Maker type in the table
// needs, and leaves phase 1 and check index 0.
template <class T>
std::unique_ptr<CCheckImpl> Normal(SPySystem& sys, const char* pFunction, std::vector<int> vParams)
{
    return Make<T>(sys, pFunction, std::move(vParams));
}

// Turns a calendar date into the offsets that SQuestTime holds: years from 1900 and months from 0,
// while days stay as they are. At(2026, 6, 1, ...) gives iYear 126, iMonth 5 and iDay 1.
SQuestTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    SQuestTime t;
    t.iYear = iYear - 1900;
    t.iMonth = iMonth - 1;
    t.iDay = iDay;
    t.iHour = iHour;
    t.iMinute = iMinute;
    t.iSecond = iSecond;
    return t;
}

// Hands n to the script's calls_are function. This tells a 0 that a check answered by itself from
// a 0 that came out of the compare function, which Evaluate alone cannot show.
bool CallsAre(SPySystem& sys, int n)
{
    std::unique_ptr<SPyCallable> p(QuestFunction(sys, "calls_are"));
    return p->CallWithInts(n, 0);
}
} // namespace

TEST(CCheckImplTest, EveryKindMeasuresItsValueAndOnlyTheTrueObjectPasses)
{
    TimeZoneGuard zone("UTC");
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
            ScriptedBookkeeper b;
            // One piece of item 500 lets the item count row pass and makes the exclusive item row
            // for 500 fail, while item 501 is not held.
            b.m_Items[500] = 1;
            b.SetAchievement(900, 3);
            // Normal builds its checks with index 0, so the kill, talk and offline rows read this
            // 6. Counter 2 belongs to no check index used in this test, and counter 1 stays unset
            // for the offline check at the end.
            b.AddQuestCounter(kQuest, 0, 6);
            b.AddQuestCounter(kQuest, 2, 1);

            using Maker =
                std::function<std::unique_ptr<CCheckImpl>(SPySystem&, const char*, std::vector<int>)>;
            struct Case
            {
                const char* pName;
                int iKey;
                Maker make;
                std::vector<int> vParams;
                const char* pFunction;
                int iExpected;
            };
            // Rows that lack a parameter use "ge" on purpose. A parameter outside the list reads
            // as 0, so the achievement count 3 or the talk counter 6 would pass against it; the
            // expected 0 shows that the check stops before comparing. The exclusive item check is
            // the other way round and passes when it has only an item.
            const Case aCases[] = {
                {"level equal", 0, Normal<CPlayerLevelCheck>, {10}, "eq", 1},
                {"level other", 0, Normal<CPlayerLevelCheck>, {11}, "eq", 0},
                {"level judged by a function returning 1", 0, Normal<CPlayerLevelCheck>, {10}, "one", 0},
                {"level judged by a raising function", 0, Normal<CPlayerLevelCheck>, {10}, "boom", 0},
                {"level without function", 0, Normal<CPlayerLevelCheck>, {10}, nullptr, 0},
                {"robot level", 1, Normal<CRobotLevelCheck>, {21}, "eq", 1},
                {"guild level of the scripted bookkeeper", 2, Normal<CGuildLevelCheck>, {4}, "eq", 1},
                {"job", 3, Normal<CPlayerJobCheck>, {3}, "eq", 1},
                {"achievement of p0 against p1", 4, Normal<CQuestAchievementCheck>, {900, 3}, "eq", 1},
                {"achievement never reached is 0", 4, Normal<CQuestAchievementCheck>, {901, 0}, "eq", 1},
                {"achievement with one parameter", 4, Normal<CQuestAchievementCheck>, {900}, "ge", 0},
                {"monster kill: counter of the check index against p1",
                 5,
                 Normal<CMonsterKillCheck>,
                 {1200042, 6},
                 "eq",
                 1},
                {"item count of p0 against p1", 6, Normal<CItemCountCheck>, {500, 1}, "eq", 1},
                {"trigger never passes", 7, Normal<CPlayerActiveTriggerCheck>, {1}, "ge", 0},
                {"talk: counter against p2", 8, Normal<CPlayerTalkToNPCCheck>, {100007, 99, 6}, "eq", 1},
                {"talk with two parameters", 8, Normal<CPlayerTalkToNPCCheck>, {100007, 6}, "ge", 0},
                {"hp", 10, Normal<CPlayerHPCheck>, {300}, "eq", 1},
                {"offline: counter not 0 is 1", 11, Normal<CPlayerOfflineCheck>, {}, "flag", 1},
                {"form", 13, Normal<CFormCheck>, {2}, "eq", 1},
                {"basic attribute p0 against p1", 14, Normal<CAttrCheck>, {3, 103}, "eq", 1},
                {"attribute 7 is 0", 14, Normal<CAttrCheck>, {7, 0}, "eq", 1},
                {"sex", 15, Normal<CSexCheck>, {1}, "eq", 1},
                {"country", 16, Normal<CCountryCheck>, {5}, "eq", 1},
                {"fame", 17, Normal<CFameCheck>, {77}, "eq", 1},
                {"exclusive item with only an item passes",
                 18,
                 Normal<CExclusiveItemCountCheck>,
                 {500},
                 "ge",
                 1},
                {"exclusive item while the backpack holds one",
                 18,
                 Normal<CExclusiveItemCountCheck>,
                 {500, 1},
                 "ge",
                 0},
                {"exclusive item not held", 18, Normal<CExclusiveItemCountCheck>, {501, 1}, "ge", 1},
            };
            for (const Case& c : aCases)
            {
                std::unique_ptr<CCheckImpl> p = c.make(sys, c.pFunction, c.vParams);
                // The kind is compared as well, since a check of the wrong class could still give
                // the expected result.
                EXPECT_EQ(c.iKey, p->GetKind()) << c.pName;
                EXPECT_EQ(c.iExpected, p->Evaluate(b)) << c.pName;
            }

            // The offline check with its counter at 0 hands the function a 0.
            EXPECT_EQ(0, Make<CPlayerOfflineCheck>(sys, "flag", {}, 1, 1)->Evaluate(b));
        });
}

TEST(CCheckImplTest, TooFewParametersAnswerWithoutCallingTheScript)
{
    TimeZoneGuard zone("UTC");
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
            ScriptedBookkeeper b;
            // A count-down without a record answers 1, as the next test shows, so the quest gets a
            // record here to let the short list decide.
            b.m_Now = At(2026, 6, 1, 12, 0, 0);
            b.SetRecordTime(kQuest, At(2026, 6, 1, 11, 0, 0));
            EXPECT_EQ(0, Make<CPlayerLevelCheck>(sys, "ge", {})->Evaluate(b));
            EXPECT_EQ(0, Make<CItemCountCheck>(sys, "ge", {500})->Evaluate(b));
            // Too short for their parts: no read past the parameters, no call.
            EXPECT_EQ(0, Make<CCountDownCheck>(sys, "lt", {0, 1, 0})->Evaluate(b));
            // Six of the seven values, with the second missing. The date is already past, so a
            // comparison with "ge" would have passed.
            EXPECT_EQ(0, Make<CTimerCheck>(sys, "ge", {2, 2026, 1, 1, 0, 0})->Evaluate(b));
            EXPECT_TRUE(CallsAre(sys, 0));
            // With its parameter present the same kind of check does reach the script, and this is
            // the first call counted.
            EXPECT_EQ(1, Make<CPlayerLevelCheck>(sys, "ge", {1})->Evaluate(b));
            EXPECT_TRUE(CallsAre(sys, 1));
        });
}

TEST(CCheckImplTest, CountDownsMeasureFromTheRecordInEveryZone)
{
    // The second zone is one hour ahead of UTC, and two from the last Sunday in March at 02:00 to
    // the last Sunday in October at 03:00. 2026-03-29 is such a March Sunday.
    for (const char* pZone : {"UTC", "CET-1CEST,M3.5.0,M10.5.0/3"})
    {
        TimeZoneGuard zone(pZone);
        RunInOwnInterpreter(
            []
            {
                SPySystem sys;
                ASSERT_EQ(0, sys.Init());
                ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
                ScriptedBookkeeper b;
                b.m_Now = At(2026, 3, 29, 3, 0, 0);
                // Without a record the count has not started: passed, except in the failed phase.
                for (int iPhase = 0; iPhase <= 3; ++iPhase)
                    EXPECT_EQ(iPhase == 3 ? 0 : 1,
                              Make<CCountDownCheck>(sys, "lt", {0, 1, 0, 0}, iPhase)->Evaluate(b))
                        << iPhase;

                // The record lies just before the change to summer time in the second zone.
                const SQuestTime record = At(2026, 3, 29, 1, 30, 0);
                b.SetRecordTime(kQuest, record);
                const int64_t llStart = QuestMakeTime(record);
                std::unique_ptr<CCheckImpl> p = Make<CCountDownCheck>(sys, "lt", {0, 1, 0, 0});
                // The four parameters are days, hours, minutes and seconds, so {0, 1, 0, 0} is
                // 3600 seconds.
                EXPECT_EQ(3600, p->GetCountDownSeconds());
                // In the second zone the local clock jumps from 02:00 to 03:00 in this span. 3599
                // seconds after 01:30:00 it shows 03:29:59, which by clock fields alone would look
                // like 7199 seconds and fail. The check must therefore measure real seconds.
                b.m_Now = QuestLocalTime(llStart + 3599);
                EXPECT_EQ(1, p->Evaluate(b));
                // The limit itself is already too late, because "lt" compares 3600 with 3600.
                b.m_Now = QuestLocalTime(llStart + 3600);
                EXPECT_EQ(0, p->Evaluate(b));
                b.m_Now = QuestLocalTime(llStart + 7200);
                EXPECT_EQ(0, p->Evaluate(b));
            });
    }
}

TEST(CCheckImplTest, TimersCompareTheClockWithTheirDate)
{
    TimeZoneGuard zone("UTC");
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
            ScriptedBookkeeper b;
            b.m_Now = At(2026, 6, 1, 12, 0, 0);
            // The first value says where the date comes from, here 2 for the quest's period. The
            // others are year, month, day, hour, minute and second, with the month counted from 1,
            // unlike iMonth.
            const std::vector<int> vBefore = {2, 2026, 1, 15, 8, 30, 5};
            std::unique_ptr<CCheckImpl> p = Make<CTimerCheck>(sys, "ge", vBefore, 3);
            SQuestTime date;
            p->GetTimerDate(date);
            EXPECT_EQ(At(2026, 1, 15, 8, 30, 5), date);
            EXPECT_FALSE(p->HasOwnDate());
            // A failure dated by the quest's period answers 2, one with its own date 1.
            EXPECT_EQ(2, p->Evaluate(b));
            EXPECT_EQ(1, Make<CTimerCheck>(sys, "ge", {0, 2026, 1, 15, 8, 30, 5}, 3)->Evaluate(b));
            // The same list in phase 1 answers a plain 1, so the 2 depends on the phase as well as
            // on where the date comes from.
            EXPECT_EQ(1, Make<CTimerCheck>(sys, "ge", vBefore, 1)->Evaluate(b));
            const std::vector<int> vAfter = {2, 2027, 1, 1, 0, 0, 0};
            EXPECT_EQ(0, Make<CTimerCheck>(sys, "ge", vAfter, 3)->Evaluate(b));
            // In the failed phase the record's time counts first.
            b.SetRecordTime(kQuest, At(2027, 2, 1, 0, 0, 0));
            // The record's 2027-02-01 lies past the date 2027-01-01, so phase 3 passes although
            // the clock still stands in June 2026. Phase 1 goes by the clock and answers 0.
            EXPECT_EQ(2, Make<CTimerCheck>(sys, "ge", vAfter, 3)->Evaluate(b));
            EXPECT_EQ(0, Make<CTimerCheck>(sys, "ge", vAfter, 1)->Evaluate(b));
        });
}

TEST(CCheckImplTest, TheClientBookkeeperAnswersTheGuildLevelWith0)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr(QuestCompareScript()));
            TestQuestSystem system;
            ASSERT_NE(nullptr, system.GetBookkeeper());
            // The scripted bookkeeper gives level 4, the client's own gives 0. With "eq" that
            // passes against 0 and fails against 1.
            EXPECT_EQ(1, Make<CGuildLevelCheck>(sys, "eq", {0})->Evaluate(*system.GetBookkeeper()));
            EXPECT_EQ(0, Make<CGuildLevelCheck>(sys, "eq", {1})->Evaluate(*system.GetBookkeeper()));
        });
}

TEST(CCheckImplTest, ParametersAreReadAndWrittenOnlyInsideTheList)
{
    CPlayerLevelCheck check;
    // Nothing is evaluated in this test, so the checks get no compare function and no interpreter
    // is started.
    check.Init(7, 0, 2, 4, {5, 6}, nullptr);
    EXPECT_EQ(7, check.GetQuestId());
    EXPECT_EQ(0, check.GetPhaseKind());
    EXPECT_EQ(2, check.GetPhaseValue());
    EXPECT_EQ(4, check.GetCheckIndex());
    EXPECT_EQ(6, check.GetParam(1));
    EXPECT_EQ(0, check.GetParam(2));
    EXPECT_EQ(0, check.GetParam(-1));
    // Index 2 is just past the two parameters. The write is dropped instead of making the list
    // longer, as the count of 2 below shows.
    check.SetParam(2, 9);
    check.SetParam(1, 8);
    EXPECT_EQ(2, check.GetParamCount());
    EXPECT_EQ(8, check.GetParam(1));
    // A check that is no count-down has no limit and answers 0.
    EXPECT_EQ(0, check.GetCountDownSeconds());
    CCountDownCheck countdown;
    countdown.Init(7, 1, 0, 0, {1, 2, 3, -4}, nullptr);
    // One day, two hours and three minutes make 93780 seconds. The negative seconds are added as
    // they stand, which gives 93776.
    EXPECT_EQ(86400 + 7200 + 180 - 4, countdown.GetCountDownSeconds());
}

TEST(CCheckImplTest, ARaisingCompareFunctionIsPrintedAndDoesNotPass)
{
    // The block runs in a child process, whose exit code and stderr are then matched, so it needs
    // an interpreter of its own. _Exit skips the usual clean-up and may leave streams unflushed,
    // hence the flush before it.
    EXPECT_EXIT(
        {
            SPySystem sys;
            int iResult = -1;
            if (sys.Init() == 0 && sys.RunStr(QuestCompareScript()) == 0)
            {
                ScriptedBookkeeper b;
                // iResult keeps its -1 if the set-up failed, and the child then exits with 1. Only
                // an Evaluate that really ran and answered 0 gives exit code 0.
                iResult = Make<CPlayerLevelCheck>(sys, "boom", {1})->Evaluate(b);
            }
            std::fflush(stderr);
            std::_Exit(iResult == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ValueError: compare failed");
}
