/*
 * Exercises a singly linked list that keeps a cursor for walking and an optional index array for
 * positional access. The parameterized tests run the same steps with no index, an index built on
 * demand and one built at construction, so chain and array have to agree. Test items carry an int
 * and bump a global live counter, which shows whether the list freed what it owned and left the
 * rest alone. Later tests store lists to files and buffers as a count, then the heads, then the
 * bodies, and feed in damaged data that must be refused. Helper order matters in places: reading
 * by position leaves the cursor where it was, while a walk moves it.
 */
#include "KLib/Utility/GUtLList.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Raised by the ValueItem constructor and lowered by its destructor, so a leak leaves it too high
// and a double delete too low. Tests outside the fixture reset it themselves or compare with a
// starting value.
int g_iAlive = 0;

// Item with an int value as its key word; the head is one kind byte, the body the 4-byte value.
class ValueItem : public GUtListData
{
  public:
    explicit ValueItem(int iValue = 0) : m_iValue(iValue)
    {
        // The address of the member becomes the key word, so the compare functions passed to Find
        // and Sort read the int through this pointer.
        SetName(&m_iValue);
        ++g_iAlive;
    }
    ~ValueItem() override { --g_iAlive; }

    void WriteHead(FILE* pFile) override { std::fputc('V', pFile); }
    void Write(FILE* pFile) override
    {
        // Low byte first whatever the machine's byte order: 0x11223344 is stored as 44 33 22 11.
        BYTE ab[4] = {BYTE(m_iValue), BYTE(m_iValue >> 8), BYTE(m_iValue >> 16), BYTE(m_iValue >> 24)};
        std::fwrite(ab, 1, 4, pFile);
    }
    void Read(FILE* pFile) override
    {
        BYTE ab[4] = {};
        // A short read leaves m_iValue unchanged and has no way to report it, so the list itself
        // has to notice a truncated body.
        if (std::fread(ab, 1, 4, pFile) == 4)
            m_iValue = ab[0] | ab[1] << 8 | ab[2] << 16 | ab[3] << 24;
    }
    int WriteHeadToBuffer(BYTE* p) override
    {
        // A null buffer means only the size is wanted, so nothing is stored but the length is
        // still returned. WriteToBuffer follows the same rule.
        if (p)
            p[0] = 'V';
        return 1;
    }
    int WriteToBuffer(BYTE* p) override
    {
        if (p)
            for (int i = 0; i < 4; ++i)
                p[i] = BYTE(m_iValue >> (8 * i));
        return 4;
    }
    int ReadFromBuffer(const BYTE* p, int iSize) override
    {
        // Checked before any byte is touched. A negative result signals failure; otherwise the
        // result is the number of bytes consumed.
        if (iSize < 4)
            return -1;
        m_iValue = p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        return 4;
    }

    int m_iValue;
};

// Null maps to -1 so that a missing item can be compared like a value. The cast is unchecked, so p
// must point to a ValueItem or a class derived from it.
int ValueOf(GUtListData* p)
{
    return p ? static_cast<ValueItem*>(p)->m_iValue : -1;
}

class TestList : public GUtLList
{
  public:
    using GUtLList::GUtLList;
    // Writes the inherited ownership flag directly. With it off, Clear unlinks the items but
    // leaves them alive.
    void SetOwnItems(BOOL b) { m_bOwnItems = b ? 1 : 0; }
};

// Selects the two constructor flags in MakeList; each parameterized test runs once per mode.
enum IndexMode
{
    kWalk,      // no index array ever
    kAutoIndex, // built on first positional access
    kBuilt,     // built at construction
};

TestList* MakeList(IndexMode mode)
{
    // The first flag builds the index at once, the second allows it to be built later. kBuilt sets
    // both, kAutoIndex only the second and kWalk neither.
    return new TestList(mode == kBuilt, mode != kWalk);
}

void Fill(GUtLList& list, const std::vector<int>& values)
{
    // The items come from new because an owning list deletes them when it ends.
    for (int v : values)
        list.Add(new ValueItem(v));
}

// Values in chain order, checked against positional access and the count.
std::vector<int> Values(GUtLList& list)
{
    // Uses only GetAt and GetLast, which must not move the cursor: several tests check
    // GetCurrentIndex or GetNext right after this call. In kAutoIndex mode the first GetAt also
    // builds the index.
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(ValueOf(list.GetAt(i)));
    // One past the last position must give null, on an empty list too.
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    // The empty case is split off because back() on an empty vector is undefined.
    if (list.GetCount() > 0)
        EXPECT_EQ(ValueOf(list.GetLast()), out.back());
    else
        EXPECT_EQ(list.GetLast(), nullptr);
    return out;
}

// Follows the chain through the cursor instead of by position, so it can disagree with Values if
// links and index drift apart. It leaves the cursor past the end, so call it after any cursor
// checks.
std::vector<int> WalkValues(GUtLList& list)
{
    std::vector<int> out;
    for (GUtListData* p = list.GetFirst(); p; p = list.GetNext())
        out.push_back(ValueOf(p));
    return out;
}

class GUtLListModeTest : public testing::TestWithParam<IndexMode>
{
  protected:
    void SetUp() override { g_iAlive = 0; }
    // Lists and stray items are locals of the test body and are gone by now, so any remaining
    // count is a leaked item.
    void TearDown() override { EXPECT_EQ(g_iAlive, 0); }
};

INSTANTIATE_TEST_SUITE_P(IndexModes, GUtLListModeTest, testing::Values(kWalk, kAutoIndex, kBuilt));

// Running off the end parks the cursor at the count, 3 here, rather than at -1. The next GetNext
// then wraps to the first item at index 0.
TEST_P(GUtLListModeTest, GetNextPastTheEndStopsAtCountThenStartsOver)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1, 2, 3});
    EXPECT_EQ(ValueOf(list->GetFirst()), 1);
    EXPECT_EQ(ValueOf(list->GetNext()), 2);
    EXPECT_EQ(ValueOf(list->GetNext()), 3);
    EXPECT_EQ(list->GetNext(), nullptr);
    EXPECT_EQ(list->GetCurrentIndex(), 3);
    EXPECT_EQ(ValueOf(list->GetNext()), 1);
    EXPECT_EQ(list->GetCurrentIndex(), 0);
}

// One row: walk to a position, delete that item by pointer or by index, then check the cursor, the
// next value and what is left.
struct DeleteDuringWalkCase
{
    int iDeleteAt; // cursor position whose item is deleted
    bool bByItem;
    int iCursorAfter;
    int iNextValue; // -1: GetNext yields null
    std::vector<int> remaining;
};

TEST_P(GUtLListModeTest, DeletingTheCursorItemLetsTheWalkContinueWithItsSuccessor)
{
    // Deleting the cursor item moves the cursor back to its predecessor, so GetNext yields the old
    // successor. Deleting 20 at index 1 leaves the cursor at 0 and GetNext gives 30. Deleting
    // index 0 leaves -1, from which GetNext starts at the new first item, 20.
    const DeleteDuringWalkCase cases[] = {
        {0, false, -1, 20, {20, 30, 40}}, {0, true, -1, 20, {20, 30, 40}}, {1, false, 0, 30, {10, 30, 40}},
        {2, true, 1, 40, {10, 20, 40}},   {3, false, 2, -1, {10, 20, 30}}, {3, true, 2, -1, {10, 20, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iDeleteAt);
        std::unique_ptr<TestList> list(MakeList(GetParam()));
        Fill(*list, {10, 20, 30, 40});
        GUtListData* p = list->GetFirst();
        for (int i = 0; i < c.iDeleteAt; ++i)
            p = list->GetNext();
        ASSERT_NE(p, nullptr);
        // Picks between the two Delete overloads, by item pointer and by position; both must treat
        // the cursor alike.
        EXPECT_TRUE(c.bByItem ? list->Delete(p) : list->Delete(c.iDeleteAt));
        EXPECT_EQ(list->GetCurrentIndex(), c.iCursorAfter);
        EXPECT_EQ(ValueOf(list->GetNext()), c.iNextValue);
        EXPECT_EQ(Values(*list), c.remaining);
    }
}

// Deletes 1, 2, 4 and 6 during the walk, which covers the first item, inner ones and the last. The
// survivors 3 and 5 show that no step is skipped after a deletion.
TEST_P(GUtLListModeTest, DeletingEveryItemInsideAWalkVisitsEachOnce)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1, 2, 3, 4, 5, 6});
    std::vector<int> seen;
    for (GUtListData* p = list->GetFirst(); p; p = list->GetNext())
    {
        // The value has to be read before Delete, which destroys p.
        seen.push_back(ValueOf(p));
        if (ValueOf(p) % 2 == 0 || ValueOf(p) == 1)
            list->Delete(p);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Values(*list), (std::vector<int>{3, 5}));
}

// One row: insert the value 9 at iPos into {1, 2, 3} with the cursor at iCursorBefore.
struct InsertCase
{
    int iPos;
    int iCursorBefore;
    std::vector<int> expected;
    int iCursorAfter;
};

TEST_P(GUtLListModeTest, InsertPlacesTheItemAndShiftsTheCursor)
{
    // Positions below zero act as the front and positions past the count as the end, so -5
    // prepends and 50 appends. A cursor at or behind the insert position moves up by one to stay
    // on its item: inserting at 1 with the cursor at 1 gives 2, while inserting at 2 leaves it at
    // 1. A cursor of -1 stays -1.
    const InsertCase cases[] = {
        {0, 1, {9, 1, 2, 3}, 2},  {-5, 0, {9, 1, 2, 3}, 1}, {-5, -1, {9, 1, 2, 3}, -1},
        {1, 1, {1, 9, 2, 3}, 2},  {2, 1, {1, 2, 9, 3}, 1},  {3, 2, {1, 2, 3, 9}, 2},
        {50, 2, {1, 2, 3, 9}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iPos);
        std::unique_ptr<TestList> list(MakeList(GetParam()));
        Fill(*list, {1, 2, 3});
        GUtListData* pCursor = list->SetCurrent(c.iCursorBefore);
        list->Insert(c.iPos, new ValueItem(9));
        EXPECT_EQ(list->GetCurrentIndex(), c.iCursorAfter);
        // Null when the row starts without a current item; otherwise the cursor must still point
        // at the very same object, not just at a plausible index.
        if (pCursor)
        {
            EXPECT_EQ(list->GetAt(list->GetCurrentIndex()), pCursor);
        }
        EXPECT_EQ(Values(*list), c.expected);
        // Runs last because the walk moves the cursor.
        EXPECT_EQ(WalkValues(*list), c.expected);
    }
}

// The first Insert has to set both ends of the chain; the Add that follows would lose its item if
// the end pointer were not set.
TEST_P(GUtLListModeTest, InsertIntoEmptyListMakesFirstAndLast)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    list->Insert(0, new ValueItem(5));
    list->Add(new ValueItem(6));
    EXPECT_EQ(Values(*list), (std::vector<int>{5, 6}));
}

TEST_P(GUtLListModeTest, NullItemsAreIgnored)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    list->Add(nullptr);
    list->Insert(0, nullptr);
    list->AppendChain(nullptr);
    EXPECT_EQ(list->GetCount(), 0);
}

// One row: delete iCount items starting at iIdx from {1, 2, 3, 4, 5} and compare result, remaining
// items and cursor.
struct DeleteListCase
{
    int iIdx;
    int iCount;
    BOOL bResult;
    std::vector<int> remaining;
    int iCursorBefore;
    int iCursorAfter;
    int iNextValue; // what GetNext yields afterwards, -1 for null
};

TEST_P(GUtLListModeTest, DeleteListRemovesARunAndRefusesBadArguments)
{
    // A count of 0 succeeds at a valid index and changes nothing, but index 5, equal to the
    // length, is refused even then. The row with 2147483647 has an end position that does not fit
    // an int, so the bound check must cope without forming that sum. Refused calls leave both
    // items and cursor untouched.
    const DeleteListCase cases[] = {
        {0, 5, TRUE, {}, 2, -1, -1},
        {2, 0, TRUE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {5, 0, FALSE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {-1, 2, FALSE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {1, -1, FALSE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {3, 3, FALSE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {1, 2147483647, FALSE, {1, 2, 3, 4, 5}, 2, 2, 4},
        {1, 2, TRUE, {1, 4, 5}, 2, 0, 4},  // cursor inside the run goes to the predecessor
        {0, 2, TRUE, {3, 4, 5}, 1, -1, 3}, // no predecessor: the walk starts over
        {1, 2, TRUE, {1, 4, 5}, 4, 2, -1}, // beyond the run moves down
        {3, 2, TRUE, {1, 2, 3}, 1, 1, 3},  // before the run stays
        {3, 2, TRUE, {1, 2, 3}, 4, 2, -1}, // tail run
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iIdx << "," << c.iCount);
        std::unique_ptr<TestList> list(MakeList(GetParam()));
        Fill(*list, {1, 2, 3, 4, 5});
        list->SetCurrent(c.iCursorBefore);
        // Created after the list is filled, so the size check below counts what DeleteList logs:
        // one message for a refusal, none for success.
        LogCapture capture;
        EXPECT_EQ(list->DeleteList(c.iIdx, c.iCount), c.bResult);
        EXPECT_EQ(capture.Messages().size(), c.bResult ? 0u : 1u);
        EXPECT_EQ(Values(*list), c.remaining);
        EXPECT_EQ(list->GetCurrentIndex(), c.iCursorAfter);
        // GetNext moves the cursor, so it comes after the index check.
        EXPECT_EQ(ValueOf(list->GetNext()), c.iNextValue);
        list->Add(new ValueItem(7)); // the end pointer must still be right
        EXPECT_EQ(ValueOf(list->GetLast()), 7);
    }
}

// Pins the exact warning text, spelling included. Negative arguments get one wording and a range
// past the end another, which also reports the list length.
TEST(GUtLListTest, DeleteListWarnsAboutBadArguments)
{
    const struct
    {
        int iIdx, iCount;
        const char* pText;
    } cases[] = {
        {-1, 2, "iIdx or iCount is illeagle(iIdx:-1, iCount:2)"},
        {1, -3, "iIdx or iCount is illeagle(iIdx:1, iCount:-3)"},
        {3, 0, "iIdx or iCount is out of bound(iIdx:3, iCount:0, listLen:3)"},
        {2, 2, "iIdx or iCount is out of bound(iIdx:2, iCount:2, listLen:3)"},
    };
    for (const auto& c : cases)
    {
        GUtLList list;
        Fill(list, {1, 2, 3});
        LogCapture capture;
        EXPECT_FALSE(list.DeleteList(c.iIdx, c.iCount));
        // An ASSERT, because the lines below index element 0 and must not run when nothing was
        // logged.
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].iType, 1);
        EXPECT_EQ(capture.Messages()[0].sTitle, "GUtLList::DeleteList warning !");
        EXPECT_EQ(capture.Messages()[0].sText, c.pText);
    }
}

// An empty list returns FALSE before any warning, unlike index 3 on a list of three, which logs
// one.
TEST(GUtLListTest, DeleteListOnEmptyListFailsQuietly)
{
    GUtLList list;
    LogCapture capture;
    EXPECT_FALSE(list.DeleteList(0, 0));
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_P(GUtLListModeTest, RemoveHandsTheItemBackUnlinked)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1, 2, 3});
    // Never added to the list and lives on the stack, so Remove and Delete must reject it without
    // freeing it.
    ValueItem stray(8);
    EXPECT_EQ(list->Remove(&stray), nullptr);
    EXPECT_EQ(list->Remove(3), nullptr);
    EXPECT_EQ(list->Remove(-1), nullptr);
    // Remove passes ownership to the caller, hence the unique_ptr. The next pointer has to be
    // cleared, because destroying an item also destroys the chain after it, and here that would
    // take item 3 out of the list.
    std::unique_ptr<GUtListData> p(list->Remove(1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_pNext, nullptr);
    // With 2 gone the list is {1, 3}, so position 1 now holds 3.
    std::unique_ptr<GUtListData> q(list->Remove(list->GetAt(1)));
    EXPECT_EQ(ValueOf(q.get()), 3);
    EXPECT_EQ(Values(*list), (std::vector<int>{1}));
    EXPECT_FALSE(list->Delete(5));
    EXPECT_FALSE(list->Delete(&stray));
}

// Deleting the only item while the cursor is on it must reset both ends, the count and the cursor.
// The refill would go wrong if the old end pointer were kept.
TEST_P(GUtLListModeTest, RemovingTheLastItemEmptiesTheList)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1});
    list->GetFirst();
    EXPECT_TRUE(list->Delete(0));
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurrentIndex(), -1);
    EXPECT_EQ(list->GetNext(), nullptr);
    Fill(*list, {2});
    EXPECT_EQ(Values(*list), (std::vector<int>{2}));
}

struct FindCase
{
    std::vector<int> values;
    int iKey;
    std::vector<int> hits; // positions found by Find then FindNext...
};

TEST_P(GUtLListModeTest, FindAndFindNextLeaveTheCursorOnEachMatch)
{
    // In the first row key 7 is found at 2 and then at 5, so FindNext resumes behind the current
    // match instead of finding it again.
    const FindCase cases[] = {
        {{1, 2, 7, 3, 4, 7}, 7, {2, 5}},
        {{7}, 7, {0}},
        {{1, 2}, 7, {}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<TestList> list(MakeList(GetParam()));
        Fill(*list, c.values);
        std::vector<int> hits;
        for (GUtListData* p = list->Find(&c.iKey, GUtCompareInt); p;
             p = list->FindNext(&c.iKey, GUtCompareInt))
        {
            EXPECT_EQ(ValueOf(p), c.iKey);
            hits.push_back(list->GetCurrentIndex());
        }
        EXPECT_EQ(hits, c.hits);
        // A search that fails leaves the cursor at the count, just as a finished walk does; on the
        // empty list below it stays at -1.
        EXPECT_EQ(list->GetCurrentIndex(), list->GetCount());
    }
    TestList empty;
    int iKey = 1;
    EXPECT_EQ(empty.Find(&iKey, GUtCompareInt), nullptr);
    EXPECT_EQ(empty.GetCurrentIndex(), -1);
}

TEST_P(GUtLListModeTest, SetCurrentPlacesTheCursor)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1, 2, 3});
    EXPECT_EQ(ValueOf(list->SetCurrent(1)), 2);
    EXPECT_EQ(ValueOf(list->GetNext()), 3);
    // A position out of range clears the cursor to -1, whereas an item that is not in the list,
    // tried below, leaves it at the count, 3.
    EXPECT_EQ(list->SetCurrent(3), nullptr);
    EXPECT_EQ(list->GetCurrentIndex(), -1);
    list->SetCurrent(list->GetAt(2));
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    ValueItem stray;
    list->SetCurrent(&stray);
    EXPECT_EQ(list->GetCurrentIndex(), 3);
    EXPECT_EQ(ValueOf(list->SetCurrentLast()), 3);
    EXPECT_EQ(list->GetCurrentIndex(), 2);
}

TEST_P(GUtLListModeTest, SortIsStableByKeyAndKeepsTheCursorItem)
{
    // Calls SetName again so that sorting uses m_iKey, while ValueOf still returns the tag. The
    // tag is the insertion order, which makes equal keys distinguishable.
    struct Pair : ValueItem
    {
        Pair(int iKey, int iTag) : ValueItem(iTag), m_iKey(iKey) { SetName(&m_iKey); }
        int m_iKey;
    };
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    const int keys[] = {3, 1, 2, 1, 3, 0};
    for (int i = 0; i < 6; ++i)
        list->Add(new Pair(keys[i], i));
    list->SetCurrent(4); // tag 4, key 3
    list->Sort(GUtCompareInt);
    // Keys 3, 1, 2, 1, 3, 0 carry tags 0 to 5. Sorted, key 0 is tag 5, the two 1s are tags 1 and
    // 3, key 2 is tag 2 and the two 3s are tags 0 and 4. Equal keys keep their insertion order.
    EXPECT_EQ(Values(*list), (std::vector<int>{5, 1, 3, 2, 0, 4}));
    // The cursor follows tag 4 from index 4 to index 5, now the last item, so GetNext has nothing
    // left.
    EXPECT_EQ(list->GetCurrentIndex(), 5);
    EXPECT_EQ(list->GetNext(), nullptr);
    // Add must attach behind the new last item, so the sort has to update the end pointer as well.
    list->Add(new Pair(9, 6));
    EXPECT_EQ(ValueOf(list->GetLast()), 6);
}

TEST_P(GUtLListModeTest, AppendChainTakesAReadyChain)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1});
    // Linked by hand into 2, 3, 4. The list takes over all three and must count them and find the
    // true end, or the later Add of 5 would break the chain.
    ValueItem* a = new ValueItem(2);
    a->m_pNext = new ValueItem(3);
    a->m_pNext->m_pNext = new ValueItem(4);
    list->AppendChain(a);
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 2, 3, 4}));
    list->Add(new ValueItem(5));
    EXPECT_EQ(WalkValues(*list), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_P(GUtLListModeTest, AppendCopyClonesInOrderAfterExistingItems)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1});
    TestList source;
    Fill(source, {2, 3});
    // The callback creates one new item per source item and returns it through the reference; the
    // source keeps its own items.
    list->AppendCopy(&source, [](GUtListData*& rpNew, GUtListData* pSource)
                     { rpNew = new ValueItem(ValueOf(pSource) * 10); });
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 20, 30}));
    // Values has already called GetAt, so by now kAutoIndex has an index too.
    EXPECT_EQ(list->HasIndex(), GetParam() != kWalk);
}

// The copy has to stop at the original two items; following the chain to its end would keep
// meeting the freshly added copies.
TEST_P(GUtLListModeTest, AppendCopyOntoItselfDoublesTheList)
{
    std::unique_ptr<TestList> list(MakeList(GetParam()));
    Fill(*list, {1, 2});
    list->AppendCopy(list.get(), [](GUtListData*& rpNew, GUtListData* pSource)
                     { rpNew = new ValueItem(ValueOf(pSource) + 10); });
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 2, 11, 12}));
}

TEST(GUtLListTest, IndexArrayIsBuiltOnFirstPositionalAccessAndGrowsInStepsOfEight)
{
    g_iAlive = 0;
    {
        // The inner scope ends the list before the live count is checked.
        GUtLList list(FALSE, TRUE);
        Fill(list, std::vector<int>(9, 0));
        EXPECT_FALSE(list.HasIndex());
        list.GetAt(0);
        EXPECT_TRUE(list.HasIndex());
        // Nine items round up to 16. The array then grows only when full: the 16th item still
        // fits, and the 17th raises the capacity to 24.
        EXPECT_EQ(list.GetIndexCapacity(), 16);
        Fill(list, std::vector<int>(6, 0)); // 15 items
        list.Add(new ValueItem);            // 16th
        EXPECT_EQ(list.GetIndexCapacity(), 16);
        list.Add(new ValueItem); // 17th
        EXPECT_EQ(list.GetIndexCapacity(), 24);
    }
    EXPECT_EQ(g_iAlive, 0);
}

TEST(GUtLListTest, BuildIndexSizesByCount)
{
    const struct
    {
        int iItems;
        int iCapacity;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}};
    for (const auto& c : cases)
    {
        GUtLList list(FALSE, FALSE);
        Fill(list, std::vector<int>(c.iItems, 0));
        list.BuildIndex();
        EXPECT_EQ(list.GetIndexCapacity(), c.iCapacity) << c.iItems;
        list.DropIndex();
        EXPECT_FALSE(list.HasIndex());
        EXPECT_EQ(list.GetIndexCapacity(), 0);
    }
    GUtLList built(TRUE, FALSE);
    EXPECT_EQ(built.GetIndexCapacity(), 8);
    // With both flags off, GetAt still finds the item by walking and must not create an index.
    GUtLList noAuto(FALSE, FALSE);
    Fill(noAuto, {1, 2});
    EXPECT_EQ(ValueOf(noAuto.GetAt(1)), 2);
    EXPECT_FALSE(noAuto.HasIndex());
}

// Ownership governs Clear and the end of the list, not an explicit Delete: the live count drops to
// 2 on Delete(0) and stays there through Clear.
TEST(GUtLListTest, DeleteDestroysEvenWhenTheListDoesNotOwnItsItems)
{
    g_iAlive = 0;
    std::vector<ValueItem*> items;
    {
        TestList list;
        list.SetOwnItems(FALSE);
        for (int i = 0; i < 3; ++i)
        {
            items.push_back(new ValueItem(i));
            list.Add(items.back());
        }
        EXPECT_TRUE(list.Delete(0));
        EXPECT_EQ(g_iAlive, 2);
        list.Clear();
        EXPECT_EQ(g_iAlive, 2);
        EXPECT_EQ(items[1]->m_pNext, nullptr); // unlinked, so deleting it alone is safe
    }
    EXPECT_EQ(g_iAlive, 2);
    delete items[1];
    delete items[2];
    EXPECT_EQ(g_iAlive, 0);
}

// Clear(TRUE) creates an index even though the list was built with both index flags off.
TEST(GUtLListTest, ClearWithRebuildLeavesAnEmptyIndexedList)
{
    GUtLList list(FALSE, FALSE);
    Fill(list, {1, 2});
    list.Clear(TRUE);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetIndexCapacity(), 8);
    EXPECT_EQ(list.GetFirst(), nullptr);
}

TEST(GUtLListTest, DeletingAnItemDeletesTheDetachedChainAfterIt)
{
    g_iAlive = 0;
    ValueItem* pHead = new ValueItem(0);
    // Each pass links a new item behind p and then steps onto it, so p ends on the last of the
    // 200000 items.
    GUtListData* p = pHead;
    for (int i = 1; i < 200000; ++i) // long enough to overflow the stack if destruction nested
        p = p->m_pNext = new ValueItem(i);
    ValueItem* pKept = new ValueItem(-1);
    p->m_bDeleteNext = FALSE; // the chain stops deleting here
    p->m_pNext = pKept;
    delete pHead;
    EXPECT_EQ(g_iAlive, 1);
    delete pKept;
    EXPECT_EQ(g_iAlive, 0);
}

// The result is 1 when the first argument is larger, -1 when it is smaller and 0 when they are
// equal.
TEST(GUtLListTest, CompareFunctionsOrderNumbers)
{
    const int i1 = 1, i2 = 2;
    const float f1 = 1.5f, f2 = -2.0f;
    const double d1 = 0.25, d2 = 0.25;
    EXPECT_EQ(GUtCompareInt(&i2, &i1), 1);
    EXPECT_EQ(GUtCompareInt(&i1, &i2), -1);
    EXPECT_EQ(GUtCompareInt(&i1, &i1), 0);
    EXPECT_EQ(GUtCompareFloat(&f1, &f2), 1);
    EXPECT_EQ(GUtCompareFloat(&f2, &f1), -1);
    EXPECT_EQ(GUtCompareDouble(&d1, &d2), 0);
}

TEST(GUtLListTest, StringItemsAreFoundByTheirString)
{
    GUtLList list;
    list.Add(new GUtStringListData("alpha"));
    list.Add(new GUtStringListData("beta"));
    GUtString sKey("beta");
    // Find passes the item's key word first and the searched key second, and takes 0 as a match.
    // For these items the key word is a GUtString, which the casts rely on.
    GUtListData* p = list.Find(&sKey,
                               [](const void* pWord, const void* pKey)
                               {
                                   const GUtString& a = *static_cast<const GUtString*>(pWord);
                                   const GUtString& b = *static_cast<const GUtString*>(pKey);
                                   return a == b ? 0 : (b < a ? 1 : -1);
                               });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    EXPECT_EQ(static_cast<GUtStringListData*>(p)->m_String, "beta");
}

// ---------------------------------------------------------------------------------------------------------
// List files and buffers.

GUtListData* FileFactory(FILE* pFile)
{
    // Consumes only the kind byte; the body is read later through the item's Read. At the end of
    // the file EOF differs from 'V', so the result is null.
    int c = std::fgetc(pFile);
    return c == 'V' ? new ValueItem : nullptr;
}

GUtListData* BufferFactory(const BYTE* p, int iSize, int& riUsed)
{
    // Tells the list how many head bytes to step over. It is set to 1 even when no bytes are left,
    // so the list must compare it with the remaining size.
    riUsed = 1;
    return iSize >= 1 && p[0] == 'V' ? new ValueItem : nullptr;
}

// Rewinds first, since writing left the position at the end, and stops at the end again. The int
// variable keeps a 0xFF byte distinct from EOF.
std::vector<BYTE> FileBytes(FILE* pFile)
{
    std::vector<BYTE> out;
    std::rewind(pFile);
    for (int c; (c = std::fgetc(pFile)) != EOF;)
        out.push_back(BYTE(c));
    return out;
}

// Returns a temporary file positioned at its first byte; the caller closes it.
FILE* FileWith(const std::vector<BYTE>& bytes)
{
    FILE* pFile = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::rewind(pFile);
    return pFile;
}

// Count 2, two kind bytes, then the bodies 0x11223344 and -1.
const std::vector<BYTE> kTwoItemFile = {0x02, 0x00, 0x00, 0x00, 'V',  'V',  0x44,
                                        0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF, 0xFF};

TEST(GUtLListFileTest, WriteStoresCountThenHeadsThenBodies)
{
    GUtLList list;
    Fill(list, {0x11223344, -1});
    // Writing has to visit the items, so the cursor is set beforehand to show that Write restores
    // or never moves it.
    list.SetCurrent(1);
    FILE* pFile = std::tmpfile();
    list.Write(pFile);
    EXPECT_EQ(FileBytes(pFile), kTwoItemFile);
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    std::fclose(pFile);
}

TEST(GUtLListFileTest, ReadRebuildsTheSameItemsInOrder)
{
    FILE* pFile = FileWith(kTwoItemFile);
    GUtLList list;
    EXPECT_TRUE(list.Read(FileFactory, pFile));
    EXPECT_EQ(Values(list), (std::vector<int>{0x11223344, -1}));
    std::fclose(pFile);
}

TEST(GUtLListFileTest, EmptyListIsJustTheCount)
{
    GUtLList list;
    FILE* pFile = std::tmpfile();
    list.Write(pFile);
    EXPECT_EQ(FileBytes(pFile), (std::vector<BYTE>{0, 0, 0, 0}));
    std::rewind(pFile);
    EXPECT_TRUE(list.Read(FileFactory, pFile));
    EXPECT_EQ(list.GetCount(), 0);
    std::fclose(pFile);
}

TEST(GUtLListFileTest, FactoryNullResultAddsNothing)
{
    // The count says 2, but the 'X' head yields null. Only the 'V' item is added and only one body
    // follows, so the four remaining bytes give the value 1.
    FILE* pFile = FileWith({0x02, 0, 0, 0, 'X', 'V', 1, 0, 0, 0});
    GUtLList list;
    EXPECT_TRUE(list.Read(FileFactory, pFile));
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
    std::fclose(pFile);
}

// Items that store nothing: no head, no body.
GUtListData* EmptyFileFactory(FILE*)
{
    return new GUtListData;
}

GUtListData* EmptyBufferFactory(const BYTE*, int, int& riUsed)
{
    // Zero bytes used is a legal answer, so the list must not take it for an error.
    riUsed = 0;
    return new GUtListData;
}

TEST(GUtLListFileTest, ItemsThatStoreNoBytesReadBack)
{
    // Even 300 such items take just the 4 bytes of the count, so a reader cannot reject a count
    // merely because it exceeds the bytes that follow.
    for (int iCount : {1, 3, 300})
    {
        SCOPED_TRACE(iCount);
        GUtLList list;
        for (int i = 0; i < iCount; ++i)
            list.Add(new GUtListData);
        FILE* pFile = std::tmpfile();
        list.Write(pFile);
        std::rewind(pFile);
        GUtLList copy;
        LogCapture capture;
        EXPECT_TRUE(copy.Read(EmptyFileFactory, pFile));
        EXPECT_EQ(copy.GetCount(), iCount);
        EXPECT_TRUE(capture.Messages().empty());
        std::fclose(pFile);

        std::vector<BYTE> buffer(list.WriteToBuffer(nullptr));
        EXPECT_EQ(list.WriteToBuffer(buffer.data()), 4);
        GUtLList fromBuffer;
        EXPECT_EQ(fromBuffer.ReadFromBuffer(EmptyBufferFactory, buffer.data(), int(buffer.size())), 4);
        EXPECT_EQ(fromBuffer.GetCount(), iCount);
        EXPECT_TRUE(capture.Messages().empty());
    }
}

TEST(GUtLListFileTest, CountOfItemsThatStoreNoBytesIsStillBounded)
{
    // The count is 2147483647 with nothing behind it. No missing byte can stop the reading of
    // items without bytes, so the count needs a limit of its own; each of the two calls logs one
    // message.
    const std::vector<BYTE> bytes = {0xFF, 0xFF, 0xFF, 0x7F};
    FILE* pFile = FileWith(bytes);
    GUtLList list;
    LogCapture capture;
    EXPECT_FALSE(list.Read(EmptyFileFactory, pFile));
    std::vector<BYTE> copy(bytes);
    EXPECT_EQ(list.ReadFromBuffer(EmptyBufferFactory, copy.data(), int(copy.size())), -1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(capture.Messages().size(), 2u);
    std::fclose(pFile);
}

TEST(GUtLListFileTest, BadFilesAreRefused)
{
    const struct
    {
        const char* pName;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"short count", {0x01, 0x00}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'V'}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'V', 'V', 'V'}},
        {"count past the heads", {0x03, 0, 0, 0, 'V', 'V', 'V'}},
        {"truncated body", {0x02, 0, 0, 0, 'V', 'V', 1, 0, 0, 0, 2, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        g_iAlive = 0;
        FILE* pFile = FileWith(c.bytes);
        {
            GUtLList list;
            LogCapture capture;
            EXPECT_FALSE(list.Read(FileFactory, pFile));
            ASSERT_EQ(capture.Messages().size(), 1u);
            EXPECT_EQ(capture.Messages()[0].sTitle, "GUtLList::Read() error !");
        }
        // Checked after the list has gone, so items created before the failure must have been
        // freed.
        EXPECT_EQ(g_iAlive, 0);
        std::fclose(pFile);
    }
}

TEST(GUtLListBufferTest, NullBufferAsksForTheSize)
{
    GUtLList list;
    EXPECT_EQ(list.WriteToBuffer(nullptr), 4);
    Fill(list, {1, 2, 3});
    // The count takes 4 bytes and each item 1 for its head and 4 for its value, 19 in total.
    EXPECT_EQ(list.WriteToBuffer(nullptr), 4 + 3 * 5);
}

TEST(GUtLListBufferTest, WriteToBufferAndReadBackAgree)
{
    GUtLList list;
    Fill(list, {0x11223344, -1});
    std::vector<BYTE> buffer(list.WriteToBuffer(nullptr));
    EXPECT_EQ(list.WriteToBuffer(buffer.data()), 14);
    // Buffer and file share one layout, so the same byte table serves both.
    EXPECT_EQ(buffer, kTwoItemFile);
    GUtLList copy;
    EXPECT_EQ(copy.ReadFromBuffer(BufferFactory, buffer.data(), int(buffer.size())), 14);
    EXPECT_EQ(Values(copy), (std::vector<int>{0x11223344, -1}));
}

TEST(GUtLListBufferTest, BadBuffersAreRefused)
{
    const struct
    {
        const char* pName;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"short count", {0x01, 0x00}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'V'}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'V'}},
        {"count past the heads", {0x03, 0, 0, 0, 'V', 'V'}},
        {"truncated body", {0x02, 0, 0, 0, 'V', 'V', 1, 0, 0, 0, 2, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        GUtLList list;
        // A copy of exactly the right size, so the sanitizer catches any read past it.
        std::vector<BYTE> bytes(c.bytes);
        LogCapture capture;
        // Failure is -1, which cannot be confused with a byte count.
        EXPECT_EQ(list.ReadFromBuffer(BufferFactory, bytes.data(), int(bytes.size())), -1);
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].sTitle, "GUtLList::ReadFromBuffer() error !");
    }
    GUtLList list;
    LogCapture capture;
    EXPECT_EQ(list.ReadFromBuffer(BufferFactory, nullptr, 0), -1);
    EXPECT_EQ(list.ReadFromBuffer(
                  [](const BYTE*, int, int& riUsed) -> GUtListData*
                  {
                      // Claims 100 bytes of a 14-byte buffer. This must be refused even though no
                      // item is returned, or the next read would start outside the buffer.
                      riUsed = 100;
                      return nullptr;
                  },
                  kTwoItemFile.data(), int(kTwoItemFile.size())),
              -1);
}
} // namespace

// Copying a list shares its item pointers instead of cloning them, and the copy does not own them.
// Clearing or ending the copy therefore must not touch the source's items or their links.
TEST(GUtLListCopy, ACopyReadsTheSameItemsAndOnlyTheSourceDeletesThem)
{
    // A baseline rather than a reset, so the checks do not depend on what earlier tests left in
    // the counter.
    const int iAliveBefore = g_iAlive;
    {
        GUtLList source;
        for (int i = 1; i <= 3; ++i)
            source.Add(new ValueItem(i * 10));
        {
            GUtLList copy(source);
            EXPECT_EQ(copy.GetCount(), 3);
            EXPECT_EQ(ValueOf(copy.GetAt(2)), 30);
            // Compares addresses: both lists hold the same object.
            EXPECT_EQ(copy.GetAt(0), source.GetAt(0));
            copy.Clear();
            EXPECT_EQ(copy.GetCount(), 0);
        }
        // Neither the copy's index nor its end freed or unlinked anything of the source.
        EXPECT_EQ(g_iAlive, iAliveBefore + 3);
        ASSERT_EQ(source.GetCount(), 3);
        EXPECT_EQ(ValueOf(source.GetFirst()), 10);
        EXPECT_EQ(ValueOf(source.GetNext()), 20);
        EXPECT_EQ(ValueOf(source.GetNext()), 30);
    }
    EXPECT_EQ(g_iAlive, iAliveBefore);
}
