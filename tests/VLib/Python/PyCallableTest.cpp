/*
 * Checks SPyCallable, the holder through which C++ asks a Python function a yes or no question.
 * Each test runs in an interpreter of its own, defines functions with RunStr, fetches them from
 * the main module's dictionary through Global and wraps them. Covered are how an answer is judged
 * and how long a holder keeps its function, even past Finalize.
 */
#include "VLib/Python/PyCallable.h"

#include "VLib/Python/PyObject.h"
#include "VLib/Python/PySystem.h"
#include "support/ScriptHostFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using qmtest::RunInOwnInterpreter;

namespace
{
PyObject* Global(SPySystem& sys, const char* pName)
{
    return SPyObject(sys.GetModuleDict(sys.GetMainModule())).GetDictItem(pName);
}
} // namespace

TEST(SPyCallableTest, OnlyTheTrueObjectIsYesAndErrorsAreNo)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr("def less(a, b):\n    return a < b\n"
                                    "def one(a, b):\n    return 1\n"
                                    "def boom(a, b):\n    raise ValueError('no')\n"
                                    "def big(a, b):\n    return a == 2**64 - 1 and b == 0\n"
                                    "def flag(x):\n    return x == 1\n"
                                    "def name(s):\n    return s == 'drama_7'\n"
                                    "def all_of(t):\n    return type(t) is tuple and all(t)\n"
                                    "number = 5\n"));
            SPyCallable less(Global(sys, "less"));
            SPyCallable one(Global(sys, "one"));
            SPyCallable boom(Global(sys, "boom"));
            SPyCallable big(Global(sys, "big"));
            SPyCallable number(Global(sys, "number"));
            SPyCallable none(nullptr);
            EXPECT_TRUE(less.IsFunction());
            EXPECT_FALSE(number.IsFunction());
            EXPECT_FALSE(none.IsFunction());
            EXPECT_TRUE(less.CallWithInts(1, 2));
            EXPECT_FALSE(less.CallWithInts(2, 1));
            // The function gives the int 1, which Python counts as true, yet the answer is no: a
            // yes needs the object True itself.
            EXPECT_FALSE(one.CallWithInts(1, 2));
            EXPECT_FALSE(boom.CallWithInts(1, 2));
            EXPECT_FALSE(number.CallWithInts(1, 2));
            EXPECT_FALSE(none.CallWithInts(1, 2));
            // ~0ULL is 2**64 - 1, so the value has to travel as unsigned. Passed as signed it
            // would arrive as -1 and the script would answer no.
            EXPECT_TRUE(big.CallWithUInt64s(~0ULL, 0));
            EXPECT_TRUE(SPyCallable(Global(sys, "flag")).CallWithBool(true));
            EXPECT_FALSE(SPyCallable(Global(sys, "flag")).CallWithBool(false));
            SPyCallable name(Global(sys, "name"));
            EXPECT_TRUE(name.CallWithString("drama_7"));
            EXPECT_FALSE(name.CallWithString(""));
            EXPECT_FALSE(name.CallWithString(nullptr));
            SPyCallable all(Global(sys, "all_of"));
            EXPECT_TRUE(all.CallWithFlags({true, true}));
            EXPECT_FALSE(all.CallWithFlags({true, false}));
            // In Python all(()) is True, so all_of would say yes to an empty tuple. The expected
            // no shows that an empty flag list does not reach the function in that form.
            EXPECT_FALSE(all.CallWithFlags({}));
            sys.Finalize();
        });
}

TEST(SPyCallableTest, TheHolderKeepsAFunctionItsScriptDropped)
{
    RunInOwnInterpreter(
        []
        {
            SPySystem sys;
            ASSERT_EQ(0, sys.Init());
            ASSERT_EQ(0, sys.RunStr("drama = {'Qualify': lambda t: True}\n"));
            SPyObject drama(Global(sys, "drama"));
            auto pHeld = std::make_unique<SPyCallable>(drama.GetDictItem("Qualify"));
            // The script gives up its dictionary here and with it its own hold on the lambda, so
            // the holder needs a reference of its own.
            ASSERT_EQ(0, sys.RunStr("del drama\nimport gc\ngc.collect()\n"));
            EXPECT_TRUE(pHeld->IsFunction());
            EXPECT_TRUE(pHeld->CallWithFlags({true}));
            pHeld.reset();
            // One held past the interpreter's end lets go of nothing.
            ASSERT_EQ(0, sys.RunStr("def late(t):\n    return True\n"));
            auto pLate = std::make_unique<SPyCallable>(Global(sys, "late"));
            sys.Finalize();
            // After Finalize the held pointer may no longer be followed, so both questions must be
            // answered without it.
            EXPECT_FALSE(pLate->IsFunction());
            EXPECT_FALSE(pLate->CallWithFlags({true}));
            pLate.reset();
        });
}
