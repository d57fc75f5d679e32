/*
 * Checks a table of task slots, each with a counter and a start..end window, and the function that
 * splits a path. SetTask arms a free slot, Update moves the counters, and StopTask or StopAllTasks
 * marks a slot finished or also frees it. A task runs while its counter lies inside the window,
 * and a walk then visits the running tasks by index. The order of calls matters: the first Update
 * after arming does not move the counter, so the tests spend one Update before they count.
 */
#include "KLib/Utility/GUtTasker.h"

#include <gtest/gtest.h>

namespace
{
// Adds one to the caller's int when destroyed, so a test can see a deletion made inside the
// tasker. It holds a reference, so the int must outlive the object.
class CountedObject final : public GUtTaskObject
{
public:
    explicit CountedObject(int& iDeleted) : m_iDeleted(iDeleted) {}
    ~CountedObject() override { ++m_iDeleted; }

private:
    int& m_iDeleted;
};
} // namespace

// With two slots the valid indices are 0 and 1, and index 2 gives null.
TEST(GUtTaskerTest, CountBelowTwoBecomesTwo)
{
    GUtTasker tasker(0);
    EXPECT_EQ(2, tasker.GetTaskCount());
    EXPECT_EQ(0, tasker.FindFreeTask());
    EXPECT_TRUE(tasker.GetTask(0)->IsFree());
    EXPECT_EQ(nullptr, tasker.GetTask(2));
}

// The cases run in order on one tasker and depend on each other. Start 5 after end 3 is refused,
// as are indices 3 and -1 with three slots. A window of one count, 3..3, is accepted and arms slot
// 1, which is why the last case, valid in itself, is refused. Slot 0 is still free afterwards, so
// a refused call claims nothing.
TEST(GUtTaskerTest, SetTaskRefusesBadWindowIndexOrArmedTask)
{
    GUtTasker tasker(3);
    struct Case
    {
        int iIndex, iStart, iEnd;
        BOOL bResult;
    } aCases[] = {
        {0, 5, 3, FALSE}, {3, 0, 1, FALSE}, {-1, 0, 1, FALSE}, {1, 3, 3, TRUE}, {1, 0, 1, FALSE},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.bResult, tasker.SetTask(c.iIndex, c.iStart, c.iEnd, TRUE, 1))
            << c.iIndex << " " << c.iStart << ".." << c.iEnd;
    EXPECT_EQ(0, tasker.FindFreeTask());
    EXPECT_EQ(1, tasker.GetTask(1)->m_iIndex);
}

// A first step of 1 has nothing left over, and m_iCarry then reads -1 instead of 0. That -1 is not
// added later: the second step of 1 takes the counter from 0 to 1.
TEST(GUtTaskerTest, FirstUpdateAfterArmingIsSwallowed)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 0, 10, TRUE, 1));
    const GUtTask* pTask = tasker.GetTask(0);
    EXPECT_EQ(1, pTask->m_bRunning);
    tasker.Update(1);
    EXPECT_EQ(0, pTask->m_iCounter);
    EXPECT_EQ(-1, pTask->m_iCarry);
    tasker.Update(1);
    EXPECT_EQ(1, pTask->m_iCounter);
    EXPECT_EQ(1, tasker.GetRunningCount());
}

// The first step of 4 leaves the counter at 0 and carries 4 - 1 = 3. The next step of 2 adds the
// carry, 0 + 3 + 2 = 5, which lies in 2..10, so the task starts to run.
TEST(GUtTaskerTest, FirstUpdateOfSeveralStepsCarriesAllButOne)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(1, 2, 10, TRUE, 1));
    const GUtTask* pTask = tasker.GetTask(1);
    EXPECT_EQ(0, pTask->m_bRunning) << "a window starting above 0 waits";
    tasker.Update(4);
    EXPECT_EQ(0, pTask->m_iCounter);
    EXPECT_EQ(3, pTask->m_iCarry);
    tasker.Update(2);
    EXPECT_EQ(5, pTask->m_iCounter);
    EXPECT_EQ(1, pTask->m_bRunning);
}

// After the swallowed step the counter goes to 3, below the start of 5, and then to 5. The start
// itself counts as inside the window.
TEST(GUtTaskerTest, CounterBeforeWindowIsNotRunning)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 5, 10, TRUE, 1));
    tasker.Update(1);
    tasker.Update(3);
    EXPECT_EQ(0, tasker.GetTask(0)->m_bRunning);
    EXPECT_EQ(0, tasker.GetRunningCount());
    tasker.Update(2);
    EXPECT_EQ(1, tasker.GetTask(0)->m_bRunning);
}

// The counts 0..4 make a cycle of end + 1 = 5, so a counter of 7 becomes 7 - 5 = 2 with one cycle
// counted. Two more steps reach 4, which is still part of the cycle.
TEST(GUtTaskerTest, RepeatingTaskWrapsAndCountsCycles)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 0, 4, TRUE, GUtTask::MODE_REPEAT));
    tasker.Update(1);
    tasker.Update(7);
    const GUtTask* pTask = tasker.GetTask(0);
    EXPECT_EQ(2, pTask->m_iCounter);
    EXPECT_EQ(1, pTask->m_iCycles);
    EXPECT_EQ(1, pTask->m_bRunning);
    EXPECT_EQ(0, pTask->m_bFinished);
    tasker.Update(2);
    EXPECT_EQ(4, pTask->m_iCounter) << "the end itself does not wrap";
    EXPECT_EQ(1, pTask->m_iCycles);
}

// A counter of 6 wraps by 5 to 1. Wrapping goes back to 0 and not to the start, so the task must
// wait again until it reaches 3.
TEST(GUtTaskerTest, RepeatingTaskWrappingBeforeItsStartStops)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 3, 4, TRUE, GUtTask::MODE_REPEAT));
    tasker.Update(1);
    tasker.Update(6);
    EXPECT_EQ(1, tasker.GetTask(0)->m_iCounter);
    EXPECT_EQ(0, tasker.GetTask(0)->m_bRunning);
}

// With an end of -1 the cycle length end + 1 is 0 and cannot serve as a divisor. The counter is
// set to the end instead, which lies in -5..-1, so the task runs.
TEST(GUtTaskerTest, RepeatingTaskWithNegativeEndDoesNotDivideByZero)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, -5, -1, TRUE, GUtTask::MODE_REPEAT));
    tasker.Update(1);
    tasker.Update(3);
    EXPECT_EQ(-1, tasker.GetTask(0)->m_iCounter);
    EXPECT_EQ(1, tasker.GetTask(0)->m_bRunning);
}

// The step of 9 is cut to the end, 4. Finished and running are separate flags: the task still
// counts as running after it has finished, until it is stopped.
TEST(GUtTaskerTest, OneShotTaskStopsAtItsEnd)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 0, 4, TRUE, 1));
    tasker.Update(1);
    tasker.Update(9);
    const GUtTask* pTask = tasker.GetTask(0);
    EXPECT_EQ(4, pTask->m_iCounter);
    EXPECT_EQ(1, pTask->m_bFinished);
    EXPECT_EQ(1, pTask->m_bRunning);
    EXPECT_EQ(1, tasker.GetRunningCount());
}

// An enabled task whose window starts at 0 runs as soon as it is armed; this one has the same
// window but stays off.
TEST(GUtTaskerTest, DisabledTaskDoesNotAdvance)
{
    GUtTasker tasker(2);
    ASSERT_TRUE(tasker.SetTask(0, 0, 4, FALSE, 1));
    EXPECT_EQ(0, tasker.GetTask(0)->m_bRunning);
    tasker.Update(1);
    tasker.Update(3);
    EXPECT_EQ(0, tasker.GetTask(0)->m_iCounter);
    EXPECT_EQ(0, tasker.GetRunningCount());
}

TEST(GUtTaskerTest, StopAndResetFreeTheTaskAndItsObject)
{
    GUtTasker tasker(3);
    int iDeleted = 0;
    ASSERT_TRUE(tasker.SetTask(1, 0, 4, TRUE, 1));
    GUtTask* pTask = tasker.GetTask(1);
    pTask->m_pObject = new CountedObject(iDeleted);
    // This flag hands the object to the task, so the reset below deletes it and the test must not.
    pTask->m_bOwnObject = 1;
    tasker.StopTask(0, TRUE);
    EXPECT_EQ(0, iDeleted) << "a free slot is left alone";
    // Without a reset the stop just sets the finished flag: the slot keeps its index and its
    // object, and it cannot be armed again yet.
    tasker.StopTask(1, FALSE);
    EXPECT_EQ(1, pTask->m_bFinished);
    EXPECT_EQ(1, pTask->m_iIndex);
    tasker.StopTask(1, TRUE);
    EXPECT_EQ(1, iDeleted);
    EXPECT_TRUE(pTask->IsFree());
    EXPECT_EQ(nullptr, pTask->m_pObject);
    EXPECT_TRUE(tasker.SetTask(1, 0, 4, TRUE, 1));
}

// Slot 1 was never armed, so it is not marked finished. Slots 0 and 2 stay occupied after the
// first stop, which makes 1 the first free slot; after the reset it is 0.
TEST(GUtTaskerTest, StopAllMarksArmedTasksAndResetsWhenAsked)
{
    GUtTasker tasker(3);
    ASSERT_TRUE(tasker.SetTask(0, 0, 4, TRUE, 1));
    ASSERT_TRUE(tasker.SetTask(2, 0, 4, TRUE, 1));
    tasker.StopAllTasks(FALSE);
    EXPECT_EQ(1, tasker.GetTask(0)->m_bFinished);
    EXPECT_EQ(0, tasker.GetTask(1)->m_bFinished);
    EXPECT_EQ(1, tasker.GetTask(2)->m_bFinished);
    EXPECT_EQ(1, tasker.FindFreeTask());
    tasker.StopAllTasks(TRUE);
    EXPECT_EQ(0, tasker.FindFreeTask());
    EXPECT_TRUE(tasker.GetTask(2)->IsFree());
}

// GetFirstRunning returns a task index and writes the number of the walk it opened into its
// argument. Each walk keeps its own position, so both reach task 3 independently. Task 4 is passed
// over because its window starts at 2 and its counter is still 0.
TEST(GUtTaskerTest, WalksVisitRunningTasksInIndexOrder)
{
    GUtTasker tasker(5);
    ASSERT_TRUE(tasker.SetTask(1, 0, 4, TRUE, 1));
    ASSERT_TRUE(tasker.SetTask(3, 0, 4, TRUE, 1));
    ASSERT_TRUE(tasker.SetTask(4, 2, 4, TRUE, 1));
    int iWalk = -1;
    EXPECT_EQ(1, tasker.GetFirstRunning(iWalk));
    EXPECT_EQ(0, iWalk);
    int iOther = -1;
    EXPECT_EQ(1, tasker.GetFirstRunning(iOther));
    EXPECT_EQ(1, iOther);
    EXPECT_EQ(3, tasker.GetNextRunning(iWalk));
    EXPECT_EQ(-1, tasker.GetNextRunning(iWalk));
    EXPECT_EQ(-1, tasker.GetNextRunning(iWalk));
    EXPECT_EQ(3, tasker.GetNextRunning(iOther));
    tasker.EndRunning(iWalk);
    EXPECT_EQ(-1, tasker.GetNextRunning(iWalk)) << "a free walk finds nothing";
    EXPECT_EQ(-1, tasker.GetNextRunning(-1));
    tasker.EndRunning(iOther);
}

// A walk is opened even when there is nothing to visit, so it still has to be closed with
// EndRunning.
TEST(GUtTaskerTest, WalkOverNoRunningTaskEndsAtOnce)
{
    GUtTasker tasker(3);
    int iWalk = -1;
    EXPECT_EQ(-1, tasker.GetFirstRunning(iWalk));
    EXPECT_EQ(-1, tasker.GetNextRunning(iWalk));
    tasker.EndRunning(iWalk);
}

// The four walks find no running task but still take up the four places. The fifth call runs in a
// child process, so its abort does not end the test program. The expected text includes the
// position of the check in its source, so moving that check means changing the text here.
TEST(GUtTaskerDeathTest, FifthOpenWalkEndsTheProgram)
{
    GUtTasker tasker(3);
    int aiWalk[4];
    for (int& i : aiWalk)
        tasker.GetFirstRunning(i);
    int iFifth = -1;
    EXPECT_DEATH(tasker.GetFirstRunning(iFifth), "exp: \"i < 4\" in GUtTasker at line 205");
}

// The folder keeps its last separator and the extension loses its dot. The last dot after the last
// separator splits the name, so "a.b.c" gives "a.b" and "c", while the dot in "ui.old" is ignored.
TEST(GUtSplitPathTest, SplitsFolderNameAndExtension)
{
    struct Case
    {
        const char* pPath;
        const char* pFolder;
        const char* pName;
        const char* pExtension;
    } aCases[] = {
        {"data\\ui\\main.tab", "data\\ui\\", "main", "tab"},
        {"data/ui.old/readme", "data/ui.old/", "readme", ""},
        {"a.b.c", "", "a.b", "c"},
        {"folder\\", "folder\\", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : aCases)
    {
        // Starting from "x" proves that an empty part is written and not just left as it was.
        GUtString sFolder("x"), sName("x"), sExtension("x");
        GUtSplitPath(c.pPath, &sFolder, &sName, &sExtension);
        EXPECT_STREQ(c.pFolder, sFolder.c_str()) << c.pPath;
        EXPECT_STREQ(c.pName, sName.c_str()) << c.pPath;
        EXPECT_STREQ(c.pExtension, sExtension.c_str()) << c.pPath;
    }
    GUtString sName;
    // A null output is skipped, so a caller can ask for one part alone.
    GUtSplitPath("x\\y.z", nullptr, &sName, nullptr);
    EXPECT_STREQ("y", sName.c_str());
}

TEST(GUtSplitPathTest, LooksOnlyAtTheFirst110Characters)
{
    // The folder takes 105 + 1 = 106 characters and "name" the next 4, which makes exactly 110.
    // The dot is the first character past the limit, so no extension is found.
    std::string sPath = std::string(105, 'a') + "\\name.extension";
    GUtString sFolder, sName, sExtension;
    GUtSplitPath(sPath.c_str(), &sFolder, &sName, &sExtension);
    EXPECT_EQ(106, sFolder.Length());
    EXPECT_STREQ("name", sName.c_str());
    EXPECT_STREQ("", sExtension.c_str());
}
