/*
 * Tests the pointer map, its iterator and its id allocator by watching what they return and how
 * many test objects are alive. A walk claims a slot with BeginIterate, steps with IterateNext and
 * gives the slot back with EndIterate; GUtSafeMapIter wraps the same three steps. Keys are fixed
 * in a snapshot when a walk starts, while objects are looked up at each step, so changes made in
 * mid-walk have exact expected results. Ownership is checked through one global counter, which the
 * fixture resets before each of its tests.
 */
#include "KLib/Utility/GUtSafeMap.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Raised by the Obj constructor and lowered by its destructor, so a leak leaves it too high and a
// double delete too low. Objects on the test's own stack count as well.
int g_iAlive = 0;

struct Obj
{
    explicit Obj(int iValue) : m_iValue(iValue) { ++g_iAlive; }
    virtual ~Obj() { --g_iAlive; }
    int m_iValue;
};

typedef GUtSafePtrMap<int, Obj> IntMap;

class GUtSafeMapTest : public testing::Test
{
  protected:
    void SetUp() override { g_iAlive = 0; }
};

// Hands each new object to the map, so it suits maps built with TRUE; a map built with FALSE would
// not delete them.
void FillMap(IntMap& map, const std::vector<int>& keys)
{
    for (int k : keys)
        map.Insert(k, new Obj(k));
}

// Values yielded by one walk that applies pAction after each step (step number, yielded value).
template <class F> std::vector<int> Walk(IntMap& map, F action)
{
    std::vector<int> out;
    // BeginIterate overwrites this with the slot it claims, and the later calls find the walk by
    // that number alone.
    int iSlot = -1;
    int iStep = 0;
    for (Obj* p = map.BeginIterate(iSlot); p; p = map.IterateNext(iSlot))
    {
        // The value is read before the action runs, because the action may erase the current key
        // and so delete p. After that the loop uses only iSlot, never the old pointer.
        out.push_back(p->m_iValue);
        action(iStep++, p->m_iValue);
    }
    // Gives the slot back, so a second Walk on the same map starts cleanly. TRUE also shows that
    // the slot was still claimed after the end was reached.
    EXPECT_TRUE(map.EndIterate(iSlot));
    return out;
}

// One change applied in the middle of a walk over the keys 1, 3, 5 and 7. Steps count from 0, so
// iAtStep 1 acts just after the value 3 was yielded.
struct ChangeDuringWalkCase
{
    const char* pName;
    int iAtStep;
    std::vector<int> erase;
    std::vector<int> insert;
    // Values the changed walk must yield, in ascending key order.
    std::vector<int> seen;
};

TEST_F(GUtSafeMapTest, WalksSurviveErasesAndSkipInsertsUntilTheNextSnapshot)
{
    // In "erase next" key 5 goes while 3 is current, so the walk passes over it and yields 1, 3,
    // 7. In "insert ahead" key 4 would sort between 3 and 5 but is not in the snapshot, so it is
    // not seen. In "erase and reinsert ahead" key 5 is still in the snapshot and the lookup finds
    // its new object.
    const ChangeDuringWalkCase cases[] = {
        {"nothing", 0, {}, {}, {1, 3, 5, 7}},
        {"erase current", 1, {3}, {}, {1, 3, 5, 7}},
        {"erase next", 1, {5}, {}, {1, 3, 7}},
        {"erase all the rest", 0, {3, 5, 7}, {}, {1}},
        {"erase passed and current", 2, {1, 3, 5}, {}, {1, 3, 5, 7}},
        {"insert ahead", 0, {}, {4, 9}, {1, 3, 5, 7}},
        {"erase and reinsert ahead", 0, {5}, {5}, {1, 3, 5, 7}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        {
            // The map lives in an inner scope so that its destructor has run before the count of
            // living objects is checked.
            IntMap map(TRUE);
            // The keys go in unsorted, so the expected ascending order must come from the map.
            FillMap(map, {7, 1, 5, 3});
            std::vector<int> seen = Walk(map,
                                         [&](int iStep, int)
                                         {
                                             // The change is made once; on the other steps the
                                             // walk just goes on.
                                             if (iStep != c.iAtStep)
                                                 return;
                                             for (int k : c.erase)
                                                 EXPECT_TRUE(map.Erase(k));
                                             FillMap(map, c.insert);
                                         });
            EXPECT_EQ(seen, c.seen);
            // The next walk takes a fresh snapshot and sees the inserted keys.
            std::vector<int> all = Walk(map, [](int, int) {});
            // Four keys at first, less the erased, plus the inserted: "insert ahead" gives 4 - 0 +
            // 2 = 6, "erase all the rest" gives 4 - 3 + 0 = 1.
            EXPECT_EQ(int(all.size()), 4 - int(c.erase.size()) + int(c.insert.size()));
        }
        EXPECT_EQ(g_iAlive, 0);
    }
}

// A null from BeginIterate means that there is nothing to yield, not that the claim failed: the
// slot is held and must still be ended.
TEST_F(GUtSafeMapTest, WalkBegunOnAnEmptyMapSnapshotsOnItsNextStep)
{
    IntMap map(TRUE);
    int iSlot = -1;
    EXPECT_EQ(map.BeginIterate(iSlot), nullptr);
    EXPECT_EQ(iSlot, 0);
    EXPECT_EQ(map.IterateNext(iSlot), nullptr);
    int iKey = 0;
    // With no current element there is no key to report, although the slot is claimed.
    EXPECT_FALSE(map.GetIterateKey(iKey, iSlot));
    FillMap(map, {4});
    // The same walk picks up key 4, inserted after it began, since its earlier snapshots were
    // empty and this step takes a new one.
    Obj* p = map.IterateNext(iSlot);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_iValue, 4);
    EXPECT_TRUE(map.GetIterateKey(iKey, iSlot));
    EXPECT_EQ(iKey, 4);
    // The snapshot held one key, so the walk is at its end again; EndIterate still succeeds
    // afterwards.
    EXPECT_EQ(map.IterateNext(iSlot), nullptr);
    EXPECT_TRUE(map.EndIterate(iSlot));
}

// Null marks the end of a round in both modes. With cycling the next step starts the keys again,
// giving 1, 2, null, 1, 2, null, 1; without it the walk stays at null.
TEST_F(GUtSafeMapTest, CycleStartsOverAfterTheEnd)
{
    const struct
    {
        BOOL bCycle;
        std::vector<int> steps; // value per step, 0 for null
    } cases[] = {
        {TRUE, {1, 2, 0, 1, 2, 0, 1}},
        {FALSE, {1, 2, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        IntMap map(TRUE);
        FillMap(map, {2, 1});
        int iSlot = -1;
        std::vector<int> steps;
        Obj* p = map.BeginIterate(iSlot);
        steps.push_back(p ? p->m_iValue : 0);
        // Runs for a fixed number of steps rather than until null, because the steps after a null
        // are what is being checked.
        while (steps.size() < c.steps.size())
        {
            p = map.IterateNext(iSlot, c.bCycle);
            steps.push_back(p ? p->m_iValue : 0);
        }
        EXPECT_EQ(steps, c.steps);
        map.EndIterate(iSlot);
    }
}

// Insert returns TRUE only for a new key; on a present key it returns FALSE but still stores the
// new pointer. An owning map deletes the object it replaces, a borrowing one leaves it to the
// caller.
TEST_F(GUtSafeMapTest, InsertOfAPresentKeyReplacesTheOldObject)
{
    {
        IntMap owning(TRUE);
        EXPECT_TRUE(owning.Insert(1, new Obj(10)));
        EXPECT_FALSE(owning.Insert(1, new Obj(11)));
        // Object 10 was deleted when 11 took its place, so one of the two is left.
        EXPECT_EQ(g_iAlive, 1);
        EXPECT_EQ(owning.Find(1)->m_iValue, 11);
    }
    EXPECT_EQ(g_iAlive, 0);

    // These live on the stack, so a delete by the borrowing map would be an error and would also
    // lower the count below 2.
    Obj a(20), b(21);
    {
        IntMap borrowing(FALSE);
        EXPECT_TRUE(borrowing.Insert(1, &a));
        EXPECT_FALSE(borrowing.Insert(1, &b));
        EXPECT_EQ(borrowing.Find(1), &b);
        EXPECT_EQ(g_iAlive, 2);
    }
    EXPECT_EQ(g_iAlive, 2);
}

// Runs as the body of a death test and reports through the exit status: 0 if the log holds just
// the two expected warnings, 1 otherwise.
[[noreturn]] void InsertTwiceAndCheckTheLog()
{
    TempFolder dir(true);
    debug_out.SetScreenOutput(FALSE);
    debug_out.SetLogFile("client.log", FALSE);
    Obj a(1);
    Obj b(2);
    IntMap borrowing(FALSE);
    borrowing.Insert(1, &a);
    borrowing.Insert(1, &b);
    IntMap owning(TRUE);
    owning.Insert(1, new Obj(3));
    owning.Insert(1, new Obj(4));
    const std::string sLine = "Warning: GUtSafePtrMap<Index,Type>::Insert() inserting an obj with "
                              "duplicated key, the old one has been deleted\n";
    // One line comes from the borrowing map and one from the owning map, so the whole file must be
    // the same text twice.
    std::exit(dir.Read("client.log") == sLine + sLine ? 0 : 1);
}

TEST(GUtSafeMapLogTest, RepeatedKeyIsLoggedInOwningAndBorrowingMaps)
{
    // In a child, so the program log's file stays untouched in the test process; a fresh one, since a
    // forked child's leak check at its exit would also count what the earlier tests left to other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(InsertTwiceAndCheckTheLog(), testing::ExitedWithCode(0), "");
}

// The old and the new pointer are the same here. Deleting the old object on replacement would
// leave the map holding a dangling pointer, so the count must stay at 1.
TEST_F(GUtSafeMapTest, ReinsertingTheHeldObjectKeepsIt)
{
    IntMap map(TRUE);
    Obj* p = new Obj(5);
    map.Insert(5, p);
    EXPECT_FALSE(map.Insert(5, p));
    EXPECT_EQ(g_iAlive, 1);
    EXPECT_EQ(map.Find(5), p);
}

TEST_F(GUtSafeMapTest, EraseDeletesOnlyInAnOwningMap)
{
    Obj kept(1);
    IntMap borrowing(FALSE);
    borrowing.Insert(1, &kept);
    EXPECT_TRUE(borrowing.Erase(1));
    EXPECT_FALSE(borrowing.Erase(1));
    EXPECT_EQ(borrowing.Find(1), nullptr);
    EXPECT_EQ(g_iAlive, 1);

    IntMap owning(TRUE);
    FillMap(owning, {1, 2});
    EXPECT_TRUE(owning.Erase(2));
    // The stack object and the one left under key 1 make 2.
    EXPECT_EQ(g_iAlive, 2);
}

// The stack object keeps the count at 1 throughout, so the final 1 means that the borrowing map
// deleted nothing and the owning map deleted its three.
TEST_F(GUtSafeMapTest, ClearEmptiesTheMapDeletingOnlyWhatItOwnsAndAWalkSkipsTheRest)
{
    Obj kept(1);
    IntMap borrowing(FALSE);
    borrowing.Insert(1, &kept);
    borrowing.Clear();
    EXPECT_EQ(borrowing.Count(), 0);
    EXPECT_EQ(g_iAlive, 1);

    IntMap owning(TRUE);
    FillMap(owning, {1, 2, 3});
    EXPECT_EQ(owning.Count(), 3);
    int iSlot = -1;
    ASSERT_NE(owning.BeginIterate(iSlot), nullptr);
    // The walk has yielded key 1 and its snapshot still names 2 and 3. With neither found any
    // more, the next step must run through to null.
    owning.Clear();
    EXPECT_EQ(owning.IterateNext(iSlot), nullptr);
    owning.EndIterate(iSlot);
    EXPECT_EQ(owning.Count(), 0);
    EXPECT_EQ(g_iAlive, 1);
}

// Slots -1 and 8 lie just outside the range 0 to 7, while 0 and 7 are its two ends but unclaimed.
// Each call must refuse them by its return value, without an assertion.
TEST_F(GUtSafeMapTest, SlotChecksRefuseFreeAndOutOfRangeSlots)
{
    IntMap map(TRUE);
    FillMap(map, {1});
    int iKey = 0;
    for (int iSlot : {-1, 0, 7, 8})
    {
        EXPECT_EQ(map.IterateNext(iSlot), nullptr);
        EXPECT_FALSE(map.EndIterate(iSlot));
        EXPECT_FALSE(map.GetIterateKey(iKey, iSlot));
    }
}

TEST_F(GUtSafeMapTest, BeginIterateClaimsTheLowestFreeSlot)
{
    IntMap map(TRUE);
    FillMap(map, {1});
    int aiSlot[3];
    // Three walks at once take the slots 0, 1 and 2.
    for (int& iSlot : aiSlot)
        map.BeginIterate(iSlot);
    EXPECT_EQ(aiSlot[2], 2);
    // Slot 1 is now a gap below the claimed slot 2, and the next walk must fill it instead of
    // taking 3.
    map.EndIterate(1);
    int iSlot = -1;
    map.BeginIterate(iSlot);
    EXPECT_EQ(iSlot, 1);
}

// Eight walks take the slots 0 to 7 and are left open on purpose, so the ninth finds none free.
// The map is empty, yet each BeginIterate still claims a slot.
TEST(GUtSafeMapDeathTest, NinthSimultaneousWalkFailsTheAssertion)
{
    IntMap map(FALSE);
    int iSlot = -1;
    for (int i = 0; i < 8; ++i)
        map.BeginIterate(iSlot);
    EXPECT_DEATH(map.BeginIterate(iSlot), "exp: \"0\"");
}

// The keys go in as b, ab, a and the high byte, with values numbered by the expected order, so a
// correct walk reads 0, 1, 2, 3. A prefix sorts before the longer string.
TEST_F(GUtSafeMapTest, StringKeysWalkInStringOrder)
{
    GUtSafePtrMap<GUtString, Obj> map(TRUE);
    map.Insert(GUtString("b"), new Obj(2));
    map.Insert(GUtString("ab"), new Obj(1));
    map.Insert(GUtString("a"), new Obj(0));
    map.Insert(GUtString("\xB0"), new Obj(3)); // high bytes sort after ASCII
    GUtSafeMapIter<GUtString, Obj> it(&map);
    std::vector<int> seen;
    for (Obj* p = it.First(); p; p = it.Next())
        seen.push_back(p->m_iValue);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(map.Find(GUtString("ab"))->m_iValue, 1);
}

TEST_F(GUtSafeMapTest, IteratorEndsItsWalkWhenItDies)
{
    IntMap map(TRUE);
    FillMap(map, {1, 2});
    for (int i = 0; i < 20; ++i) // more walks than slots: each iterator gives its slot back
    {
        // Built inside the loop body, so its destructor runs on each pass; if slots were kept, the
        // ninth of the 20 passes would find none free.
        GUtSafeMapIter<int, Obj> it(&map);
        EXPECT_EQ(it.Next()->m_iValue, 1); // Next without First starts the walk
        int iKey = 0;
        EXPECT_TRUE(it.GetKey(iKey));
        EXPECT_EQ(iKey, 1);
    }
    int iSlot = -1;
    map.BeginIterate(iSlot);
    // Slot 0 is free again, so none of the 20 iterators left its walk open.
    EXPECT_EQ(iSlot, 0);
}

// The iterator is built with TRUE and so cycles: after 1 and 2 comes one null, and the Next after
// that starts over at 1.
TEST_F(GUtSafeMapTest, IteratorFirstRestartsAndCycles)
{
    IntMap map(TRUE);
    FillMap(map, {1, 2});
    GUtSafeMapIter<int, Obj> it(&map, TRUE);
    EXPECT_EQ(it.First()->m_iValue, 1);
    EXPECT_EQ(it.Next()->m_iValue, 2);
    EXPECT_EQ(it.First()->m_iValue, 1); // ends the held walk first, so the slot is reused
    EXPECT_EQ(it.Next()->m_iValue, 2);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.Next()->m_iValue, 1);
    int iSlot = -1;
    map.BeginIterate(iSlot);
    // The iterator itself holds only slot 0, although First was called twice.
    EXPECT_EQ(iSlot, 1);
}

TEST_F(GUtSafeMapTest, IteratorWithoutSourceYieldsNothing)
{
    GUtSafeMapIter<int, Obj> it;
    EXPECT_EQ(it.First(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
    int iKey = 0;
    EXPECT_FALSE(it.GetKey(iKey));
}

// The flag of SetSource decides whether the walk on the old map is ended. Either way the next call
// to Next starts a new walk on the new source.
TEST_F(GUtSafeMapTest, SetSourceMovesToAnotherMap)
{
    IntMap first(TRUE), second(TRUE);
    FillMap(first, {1});
    FillMap(second, {2});
    GUtSafeMapIter<int, Obj> it(&first);
    it.First();
    it.SetSource(&second, TRUE);
    int iSlot = -1;
    first.BeginIterate(iSlot);
    EXPECT_EQ(iSlot, 0); // released
    EXPECT_EQ(it.Next()->m_iValue, 2);

    // Without release the old walk stays claimed, and the iterator never touches the new map's slot.
    it.SetSource(&first, FALSE);
    int iOther = -1;
    second.BeginIterate(iOther);
    // The iterator's walk still occupies slot 0 of the second map, so a new walk gets 1.
    EXPECT_EQ(iOther, 1);
    EXPECT_EQ(it.Next()->m_iValue, 1);
}

struct AllocCase
{
    const char* pName;
    std::vector<int> held; // keys stored before the call
    int iExpected;
};

// The search starts one past the id last given out, and at first one past the range start: for 1
// to 3 that gives 2, 3, then 1 by wrapping. With the three ids held it returns the invalid id 0.
TEST_F(GUtSafeMapTest, AllocatorHandsOutIdsInRotation)
{
    IntMap map(FALSE);
    GUtSafeMapIDAllocator<int, Obj> alloc(&map, 1, 3, 0);
    Obj o(0);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i)
    {
        int id = alloc.AllocID();
        ids.push_back(id);
        // The allocator does not reserve an id; it is taken only once it is a key in the map. The
        // invalid id must not be stored.
        if (id != 0)
            map.Insert(id, &o);
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 0}));
    map.Erase(2);
    // Only 2 is free, so the search must come round to it from wherever it stopped.
    EXPECT_EQ(alloc.AllocID(), 2);
    EXPECT_EQ(alloc.GetInvalidID(), 0);
}

TEST_F(GUtSafeMapTest, AllocatorSkipsIdsInUseAndWraps)
{
    const AllocCase cases[] = {
        {"first id after the range start", {}, 1001},
        {"skips held ids", {1001, 1002}, 1003},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        GUtSafePtrMap<unsigned, Obj> map(FALSE);
        Obj o(0);
        for (int k : c.held)
            map.Insert(unsigned(k), &o);
        // The first candidate is 1001. With 1001 and 1002 held, the search moves on to 1003.
        GUtSafeMapIDAllocator<unsigned, Obj> alloc(&map, 1000, 1000000, 0);
        EXPECT_EQ(alloc.AllocID(), unsigned(c.iExpected));
    }
    IntMap map(FALSE);
    Obj o(0);
    map.Insert(5, &o);
    GUtSafeMapIDAllocator<int, Obj> alloc(&map, 4, 5, -1);
    EXPECT_EQ(alloc.AllocID(), 4); // 5 is held, so the search wraps to the first id
    // Without a map there is nothing to check ids against, so the invalid id comes back, here -7.
    GUtSafeMapIDAllocator<int, Obj> none(nullptr, 1, 3, -7);
    EXPECT_EQ(none.AllocID(), -7);
}

// The range is the two largest int values. Stepping past 2147483647 would overflow a signed int,
// so the wrap to 2147483646 has to be decided before adding one.
TEST_F(GUtSafeMapTest, AllocatorRangeReachingTheTypeMaximumDoesNotOverflow)
{
    GUtSafePtrMap<int, Obj> map(FALSE);
    GUtSafeMapIDAllocator<int, Obj> alloc(&map, 2147483646, 2147483647, 0);
    Obj o(0);
    EXPECT_EQ(alloc.AllocID(), 2147483647);
    map.Insert(2147483647, &o);
    EXPECT_EQ(alloc.AllocID(), 2147483646);
    map.Insert(2147483646, &o);
    // Both ids are held, so the search must also stop after one full round.
    EXPECT_EQ(alloc.AllocID(), 0);
}
} // namespace
