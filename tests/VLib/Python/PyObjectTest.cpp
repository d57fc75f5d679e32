/*
 * Checks SPyObject, a typed reader over a Python dict, list or tuple that gives the caller's
 * default when the object, key, index or kind does not fit. One test reads from a null object; the
 * other builds a dict of mixed values in a script, reads it through the getters, and then wraps
 * its nested list and tuple in the same way.
 */
#include "VLib/Python/PyObject.h"

#include "VLib/Python/PySystem.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

using qmtest::RunInOwnInterpreter;

namespace
{
// The main module's global of that name, borrowed.
PyObject* Global(SPySystem& sys, const char* pName)
{
    return SPyObject(sys.GetModuleDict(sys.GetMainModule())).GetDictItem(pName);
}
} // namespace

TEST(SPyObjectTest, NullObjectGivesDefaultsEverywhere)
{
    // No SPySystem is started in this test, so the answers for a null object cannot rely on a
    // running interpreter.
    SPyObject none(nullptr);
    EXPECT_FALSE(none.IsDict());
    EXPECT_FALSE(none.IsList());
    EXPECT_FALSE(none.IsTuple());
    EXPECT_EQ(nullptr, none.GetDictItem("a"));
    EXPECT_EQ(0, none.GetListSize());
    EXPECT_EQ(0, none.GetTupleSize());
    EXPECT_EQ(nullptr, none.GetListItem(0));
    EXPECT_EQ(nullptr, none.GetTupleItem(0));
    EXPECT_EQ("d", none.GetDictString("a", "d"));
    EXPECT_EQ(4, none.GetDictInt("a", 4));
    EXPECT_EQ(1.5f, none.GetDictFloat("a", 1.5f));
    EXPECT_TRUE(none.GetDictBool("a", true));
    EXPECT_EQ("d", none.GetListString(0, "d"));
    EXPECT_EQ(4, none.GetTupleInt(0, 4));
}

TEST(SPyObjectTest, TypedGettersAsATable)
{
    RunInOwnInterpreter([] {
        SPySystem sys;
        ASSERT_EQ(0, sys.Init());
        ASSERT_EQ(0, sys.RunStr("class D(dict):\n    pass\n"
                                "drama = D({'ID': '1203', 'True': True, 'Seven': '7', 'Five': 5, 'FiveF': 5.0,\n"
                                "  'One': 1, 'Big': 2**40, 'Text': '\\u3042', 'List': [1, 'x', 2.5, False],\n"
                                "  'Tuple': ('t', 3)})\n"));
        SPyObject drama(Global(sys, "drama"));
        ASSERT_TRUE(drama.IsDict());
        EXPECT_FALSE(drama.IsList());
        struct DictCase
        {
            const char* pKey;
            int iInt;
            float fFloat;
            bool bBool;
            const char* pText;
        };
        // Defaults: -1, -1.0, false, "-".
        const DictCase dictCases[] = {
            {"ID", -1, -1.0f, false, "1203"},   {"True", 1, -1.0f, true, "-"},
            {"Seven", -1, -1.0f, false, "7"},   {"Five", 5, -1.0f, false, "-"},
            {"FiveF", -1, 5.0f, false, "-"},    {"One", 1, -1.0f, false, "-"},
            {"Big", -1, -1.0f, false, "-"},     {"Text", -1, -1.0f, false, "\x82\xa0"},
            {"Missing", -1, -1.0f, false, "-"},
        };
        // Each key is read through all four getters. True reads as int 1, since Python's bool
        // derives from int, but the int 1 does not read as bool. Five does not read as float, and
        // 2**40 does not fit 32 bits, so both give the default. Text comes back as the code page
        // 932 bytes 82 A0.
        for (const DictCase& c : dictCases)
        {
            SCOPED_TRACE(c.pKey);
            EXPECT_EQ(c.iInt, drama.GetDictInt(c.pKey, -1));
            EXPECT_EQ(c.fFloat, drama.GetDictFloat(c.pKey, -1.0f));
            EXPECT_EQ(c.bBool, drama.GetDictBool(c.pKey, false));
            EXPECT_EQ(c.pText, drama.GetDictString(c.pKey, "-"));
        }

        SPyObject list(drama.GetDictItem("List"));
        ASSERT_TRUE(list.IsList());
        EXPECT_EQ(4, list.GetListSize());
        EXPECT_EQ(0, list.GetTupleSize());
        EXPECT_EQ(1, list.GetListInt(0, -1));
        EXPECT_EQ("x", list.GetListString(1, "-"));
        EXPECT_EQ(2.5f, list.GetListFloat(2, -1.0f));
        EXPECT_FALSE(list.GetListBool(3, true));
        EXPECT_EQ(-1, list.GetListInt(1, -1));
        // Valid indices are 0 to 3. Unlike in a script, -1 does not count from the end.
        EXPECT_EQ(nullptr, list.GetListItem(4));
        EXPECT_EQ(nullptr, list.GetListItem(-1));
        EXPECT_EQ(-1, list.GetListInt(99, -1));
        // The container's kind is checked as well: index 0 exists in this list, yet a tuple read
        // gives the default.
        EXPECT_EQ(nullptr, list.GetDictItem("a"));
        EXPECT_EQ(-1, list.GetTupleInt(0, -1));

        SPyObject tuple(drama.GetDictItem("Tuple"));
        ASSERT_TRUE(tuple.IsTuple());
        EXPECT_EQ(2, tuple.GetTupleSize());
        EXPECT_EQ(0, tuple.GetListSize());
        EXPECT_EQ("t", tuple.GetTupleString(0, "-"));
        EXPECT_EQ("-", tuple.GetTupleString(1, "-"));
        EXPECT_EQ(3, tuple.GetTupleInt(1, -1));
        EXPECT_EQ(nullptr, tuple.GetTupleItem(2));
        EXPECT_FALSE(tuple.GetTupleBool(5, false));
        // The dict has ten entries, but the list size of anything other than a list is 0.
        EXPECT_EQ(0, drama.GetListSize());
        // No index error is left pending by the reads past the end.
        EXPECT_EQ(0, sys.RunStr("after = 1"));
    });
}
