#pragma once
// The embedded interpreter lives once per process, so every script-host test runs its body in a child
// process of its own (death-test isolation). A failure inside the child makes it exit with 1, and its
// messages appear in the test's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace qmtest
{
inline void RunInOwnInterpreter(const std::function<void()>& body)
{
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace qmtest
