/*
 * Checks the tagged value SPyArg by itself, with no interpreter started: the kind each constructor
 * gives, the fallback a getter returns when the kind differs, equality over kind and content, and
 * what becomes of owned data across copies and setters. Each test builds its own values, so their
 * order does not matter.
 */
#include "VLib/Python/PyArg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
SPyArg NoneArg()
{
    SPyArg none;
    none.SetNone();
    return none;
}
} // namespace

TEST(SPyArgTest, ConstructorsGiveTheirKinds)
{
    int iObject = 0;
    struct Case
    {
        SPyArg arg;
        int iType;
    };
    const Case cases[] = {
        {SPyArg(), SPYType_int},          {SPyArg(true), SPYType_bool},
        {SPyArg(5), SPYType_int},         {SPyArg(5.0), SPYType_float},
        {SPyArg("t"), SPYType_string},    {SPyArg(std::string("t")), SPYType_string},
        {NoneArg(), SPYType_none},        {SPyArg(std::vector<SPyArg>{1}), SPYType_list},
        {SPyArg(&iObject, "TCtPet*"), SPYType_pointer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iType, c.arg.GetType());
    // A default-constructed value is the int 0 and not an empty one, so the fallback 7 is not
    // used.
    EXPECT_EQ(0, SPyArg().GetInt(7));
}

TEST(SPyArgTest, GettersGiveTheDefaultForAnotherKind)
{
    int iObject = 0;
    SPyArg pointer(&iObject, "TCtUiPet*");
    EXPECT_EQ(&iObject, pointer.GetPointer());
    EXPECT_STREQ("TCtUiPet*", pointer.GetPointerType());
    EXPECT_EQ(3, pointer.GetInt(3));
    SPyArg text("abc");
    EXPECT_EQ("abc", text.GetString("d"));
    EXPECT_EQ(nullptr, text.GetPointer());
    EXPECT_EQ(nullptr, text.GetPointerType());
    EXPECT_TRUE(text.GetList().empty());
    // Numbers are not converted between kinds: an int 1 read as float gives the fallback 1.5, not
    // 1.0.
    EXPECT_EQ(1.5, SPyArg(1).GetFloat(1.5));
    EXPECT_TRUE(SPyArg(1).GetBool(true));
    EXPECT_EQ("d", SPyArg(1.0).GetString("d"));
}

TEST(SPyArgTest, EqualityAsATable)
{
    int a = 0, b = 0;
    struct Case
    {
        SPyArg left;
        SPyArg right;
        bool bEqual;
    };
    // Kind counts as well as value, so 5 and 5.0 differ, as do true and 1. Pointers need the same
    // address and the same type text.
    const Case cases[] = {
        {SPyArg(5), SPyArg(5.0), false},
        {SPyArg(5), SPyArg(5), true},
        {NoneArg(), NoneArg(), true},
        {SPyArg(true), SPyArg(1), false},
        {SPyArg("x"), SPyArg("x"), true},
        {SPyArg(&a, "A*"), SPyArg(&a, "A*"), true},
        {SPyArg(&a, "A*"), SPyArg(&b, "A*"), false},
        {SPyArg(&a, "A*"), SPyArg(&a, "B*"), false},
        {SPyArg(std::vector<SPyArg>{1, "x"}), SPyArg(std::vector<SPyArg>{1, "x"}), true},
        {SPyArg(std::vector<SPyArg>{1, "x"}), SPyArg(std::vector<SPyArg>{1}), false},
        {SPyArg(std::vector<SPyArg>{1.0}), SPyArg(std::vector<SPyArg>{1}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bEqual, c.left == c.right);
}

TEST(SPyArgTest, CopiesAreDeepAndSettersFreeTheOldValue)
{
    SPyArg list(std::vector<SPyArg>{SPyArg("a"), SPyArg(std::vector<SPyArg>{2})});
    SPyArg copy = list;
    // Overwriting the source drops its list; the copy must still hold both elements.
    list.Set(3);
    EXPECT_EQ(3, list.GetInt(0));
    ASSERT_EQ(2u, copy.GetList().size());
    EXPECT_EQ("a", copy.GetList()[0].GetString(""));
    // Self-assignment must not release the list before it has been read.
    copy = copy;
    EXPECT_EQ(2u, copy.GetList().size());
    // Assigning an element of the list to the list itself keeps the element's value.
    SPyArg holder(std::vector<SPyArg>{SPyArg("inner")});
    holder = holder.GetList()[0];
    EXPECT_EQ("inner", holder.GetString(""));
    holder.Set(std::vector<SPyArg>{1});
    holder.SetNone();
    EXPECT_EQ(SPYType_none, holder.GetType());
    holder.Set(2.5);
    EXPECT_EQ(2.5, holder.GetFloat(0));
    holder.Set("t");
    holder.Set(false);
    EXPECT_FALSE(holder.GetBool(true));
}
