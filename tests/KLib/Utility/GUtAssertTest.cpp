#include "KLib/Utility/GUtAssert.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
[[noreturn]] void FailWithLongPath()
{
    std::string sFile(5000, 'p');
    GUtAssertFailed("x == y", sFile.c_str(), 7);
}
} // namespace

TEST(GUtAssertDeathTest, FailedAssertionPrintsTextAndEnds)
{
    EXPECT_DEATH(GUT_ASSERT(1 + 1 == 3), "Assertion failed, exp: \"1 \\+ 1 == 3\" in .*GUtAssertTest.cpp at line [0-9]+\n");
}

TEST(GUtAssertDeathTest, AssertionNamesItsSourceFromTheSourceRoot)
{
    EXPECT_DEATH(GUT_ASSERT(2 < 1),
                 "^Assertion failed, exp: \"2 < 1\" in tests/KLib/Utility/GUtAssertTest.cpp at line [0-9]+\n$");
}

TEST(GUtAssertDeathTest, AlwaysFailingAssertionNamesZero)
{
    EXPECT_DEATH(GUtAssertFailed("0", "a.cpp", 12), "^Assertion failed, exp: \"0\" in a.cpp at line 12\n$");
}

TEST(GUtAssertDeathTest, OverlongTextIsCutAndStillEndsInOneLineBreak)
{
    EXPECT_DEATH(FailWithLongPath(), "^Assertion failed, exp: \"x == y\" in p{2000,}\n$");
}

TEST(GUtAssertTest, HandlerSeesTextAndCount)
{
    // Run in a child so the process-wide count and buffer stay clean for the parent.
    EXPECT_EXIT(
        {
            GUtSetAssertHandler(+[](const char* pText) {
                bool ok = GUtGetAssertFailCount() == 1 &&
                          std::string(pText) == "Assertion failed, exp: \"a\" in f.cpp at line 3\n" &&
                          std::string(GUtGetAssertText()) == pText;
                std::_Exit(ok ? 42 : 1);
            });
            GUtAssertFailed("a", "f.cpp", 3);
        },
        testing::ExitedWithCode(42), "");
}

TEST(GUtAssertDeathTest, AssertionInsideTheHandlerEndsWithoutReenteringIt)
{
    EXPECT_DEATH(
        {
            GUtSetAssertHandler(+[](const char*) {
                if (GUtGetAssertFailCount() > 1)
                    std::_Exit(3); // entered again: the test fails on the exit code
                GUtAssertFailed("inner", "h.cpp", 9);
            });
            GUtAssertFailed("outer", "f.cpp", 3);
        },
        "^Assertion failed, exp: \"inner\" in h.cpp at line 9\n$");
}
