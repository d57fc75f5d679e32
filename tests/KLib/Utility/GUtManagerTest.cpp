/*
 * Checks a fixed table of four slots that owns the objects put into it. Two of the tests hand it
 * objects whose destructor bumps an int on the test's stack, so that counter shows exactly when
 * the table deletes. Calls answer 1 or 0, and GetState() read straight afterwards gives the
 * reason.
 */
#include "KLib/Utility/GUtManager.h"

#include <gtest/gtest.h>

namespace
{
struct Counted
{
    explicit Counted(int& iDeleted) : m_iDeleted(iDeleted) {}
    ~Counted() { ++m_iDeleted; }
    // A reference, so the int must outlive the object; it is declared before the table, which is
    // destroyed first.
    int& m_iDeleted;
};

using Registry = GUtManager<Counted, 4>;

TEST(GUtManagerTest, AddFillsTheLowestEmptySlotAndRefusesDuplicatesAndOverflow)
{
    int iDeleted = 0;
    Registry r;
    Counted* ap[5];
    for (int i = 0; i < 5; ++i)
        ap[i] = new Counted(iDeleted);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1, r.Add(ap[i]));
    EXPECT_EQ(Registry::STATE_OK, r.GetState());
    EXPECT_EQ(0, r.Add(ap[2]));
    EXPECT_EQ(Registry::STATE_DUPLICATE, r.GetState());
    EXPECT_EQ(ap[2], r.Get(2));
    // A refused Add leaves ownership with the caller: ap[4] stays alive here and goes into the
    // freed slot later.
    EXPECT_EQ(0, r.Add(ap[4]));
    EXPECT_EQ(Registry::STATE_FULL, r.GetState());
    // A freed slot is the next one taken.
    EXPECT_EQ(1, r.Delete(ap[1]));
    EXPECT_EQ(1, iDeleted);
    EXPECT_EQ(nullptr, r.Get(1));
    EXPECT_EQ(1, r.Add(ap[4]));
    EXPECT_EQ(ap[4], r.Get(1));
    EXPECT_EQ(4, r.MaxSize());
}

TEST(GUtManagerTest, GetOutsideTheTableOrOfAnEmptySlotIsNullWithState4)
{
    for (int iId : {-1, 0, 3, 4, 1 << 30})
    {
        SCOPED_TRACE(iId);
        Registry fresh;
        EXPECT_EQ(nullptr, fresh.Get(iId));
        EXPECT_EQ(Registry::STATE_EMPTY_SLOT, fresh.GetState());
    }
}

TEST(GUtManagerTest, DeleteOfAnUnknownObjectChangesNothingAndClearDeletesAll)
{
    int iDeleted = 0;
    // Lives on the stack, so a table that deleted an object it does not hold would free invalid
    // memory here.
    Counted outsider(iDeleted);
    {
        Registry r;
        r.Add(new Counted(iDeleted));
        r.Add(new Counted(iDeleted));
        EXPECT_EQ(0, r.Delete(&outsider));
        EXPECT_EQ(Registry::STATE_NOT_FOUND, r.GetState());
        EXPECT_EQ(0, r.Delete(nullptr));
        EXPECT_EQ(0, iDeleted);
        EXPECT_EQ(1, r.Clear());
        EXPECT_EQ(2, iDeleted);
        EXPECT_EQ(nullptr, r.Get(0));
        r.Add(new Counted(iDeleted));
    }
    // The destructor releases what is still held.
    EXPECT_EQ(3, iDeleted);
}
} // namespace
