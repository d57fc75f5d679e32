/*
 * Checks a doubly linked list whose nodes carry untyped item pointers. Tests build a list from
 * heap nodes, change it, then compare the forward walk with an expected order and use
 * ExpectConsistent to prove that the backward links agree. Unlinking a node hands it back to the
 * caller, while the items stay the caller's throughout.
 */
#include "engine/objects/iLSyList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<void*> Items(const iLSyList& list)
{
    std::vector<void*> items;
    for (iLSyListNode* p = list.GetHead(); p; p = p->GetNext())
        items.push_back(p->GetItem());
    return items;
}

// The backward walk must give the same order reversed.
void ExpectConsistent(const iLSyList& list)
{
    std::vector<void*> back;
    for (iLSyListNode* p = list.GetTail(); p; p = p->GetPrevious())
        back.insert(back.begin(), p->GetItem());
    EXPECT_EQ(Items(list), back);
    if (list.GetHead())
    {
        EXPECT_EQ(nullptr, list.GetHead()->GetPrevious());
        EXPECT_EQ(nullptr, list.GetTail()->GetNext());
    }
    else
        EXPECT_EQ(nullptr, list.GetTail());
}

// The list stores the addresses of a, b and c, so tests name items by member and can tell them
// apart even when values are equal.
struct ListOfThree
{
    ListOfThree()
    {
        list.Append(new iLSyListNode(&a));
        list.Append(new iLSyListNode(&b));
        list.Append(new iLSyListNode(&c));
    }
    int a = 1, b = 2, c = 3;
    iLSyList list;
};
} // namespace

TEST(iLSyListTest, FindRemoveAndRemoveTail)
{
    ListOfThree t;
    iLSyListNode* pB = t.list.Find(&t.b);
    ASSERT_NE(nullptr, pB);
    t.list.Remove(pB);
    // Remove clears both links but doesn't free the node, which is why it can still be read here
    // and is deleted below.
    EXPECT_EQ(nullptr, pB->GetNext());
    EXPECT_EQ(nullptr, pB->GetPrevious());
    EXPECT_EQ((std::vector<void*>{&t.a, &t.c}), Items(t.list));
    EXPECT_EQ(t.list.GetTail(), t.list.GetHead()->GetNext());
    EXPECT_EQ(t.list.GetHead(), t.list.GetTail()->GetPrevious());

    // Removing it again, or a node never linked, changes nothing.
    t.list.Remove(pB);
    // A stack node is possible because Remove leaves a node outside the list alone. It carries the
    // item of the removed pB, so the node and not its item decides.
    iLSyListNode loose(&t.b);
    t.list.Remove(&loose);
    t.list.Remove(nullptr);
    EXPECT_EQ((std::vector<void*>{&t.a, &t.c}), Items(t.list));
    delete pB;

    iLSyListNode* pC = t.list.RemoveTail();
    ASSERT_NE(nullptr, pC);
    EXPECT_EQ(&t.c, pC->GetItem());
    delete pC;
    EXPECT_EQ(t.list.GetHead(), t.list.GetTail());
    EXPECT_EQ(&t.a, t.list.GetHead()->GetItem());
    ExpectConsistent(t.list);
    EXPECT_EQ(nullptr, t.list.Find(&t.c));
}

TEST(iLSyListTest, ClearEmptiesTheListAndLeavesTheItems)
{
    ListOfThree t;
    EXPECT_EQ(0, t.list.IsEmpty());
    EXPECT_EQ(1, t.list.Clear());
    EXPECT_EQ(1, t.list.IsEmpty());
    ExpectConsistent(t.list);
    // Clear drops the nodes only; the int that a node pointed to keeps its value.
    EXPECT_EQ(2, t.b);
    EXPECT_EQ(nullptr, t.list.RemoveTail());
}

TEST(iLSyListTest, MovesSwapWithNeighbours)
{
    ListOfThree t;
    // Moving the head has to update the list's head pointer as well as the links, hence the
    // separate GetHead check.
    t.list.MoveTowardTail(t.list.Find(&t.a));
    EXPECT_EQ((std::vector<void*>{&t.b, &t.a, &t.c}), Items(t.list));
    EXPECT_EQ(&t.b, t.list.GetHead()->GetItem());
    ExpectConsistent(t.list);

    ListOfThree u;
    u.list.MoveTowardHead(u.list.Find(&u.c));
    EXPECT_EQ((std::vector<void*>{&u.a, &u.c, &u.b}), Items(u.list));
    EXPECT_EQ(&u.b, u.list.GetTail()->GetItem());
    ExpectConsistent(u.list);

    // The ends do not move further out.
    u.list.MoveTowardTail(u.list.GetTail());
    u.list.MoveTowardHead(u.list.GetHead());
    EXPECT_EQ((std::vector<void*>{&u.a, &u.c, &u.b}), Items(u.list));

    // Two nodes swap both ends.
    iLSyList two;
    int x = 0, y = 0;
    two.Append(new iLSyListNode(&x));
    two.Append(new iLSyListNode(&y));
    // With two nodes one swap changes head and tail together.
    two.MoveTowardTail(two.GetHead());
    EXPECT_EQ((std::vector<void*>{&y, &x}), Items(two));
    ExpectConsistent(two);
}

TEST(iLSyListTest, PrependAndAppendIgnoreLinkedNodes)
{
    iLSyList list;
    int a = 0, b = 0;
    iLSyListNode* pA = new iLSyListNode(&a);
    EXPECT_EQ(&list, list.Prepend(pA));
    EXPECT_EQ(list.GetHead(), list.GetTail());
    list.Prepend(new iLSyListNode(&b));
    EXPECT_EQ((std::vector<void*>{&b, &a}), Items(list));
    // pA is the tail, so its next link is null although it is in the list. Linking it again would
    // corrupt the chain, so both calls leave the order as it is.
    list.Append(pA);
    list.Prepend(pA);
    list.Append(nullptr);
    EXPECT_EQ((std::vector<void*>{&b, &a}), Items(list));
    ExpectConsistent(list);
}
