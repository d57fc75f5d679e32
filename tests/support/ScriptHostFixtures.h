#pragma once
// The embedded interpreter lives once per process, so every script-host test runs its body in a child
// process of its own (death-test isolation). The child collects its failures, writes them to its error
// output (which the parent shows) and exits with 1 when there were any.
#include <gtest/gtest-spi.h>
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
            ::testing::TestPartResultArray results;
            int iFailures = 0;
            {
                ::testing::ScopedFakeTestPartResultReporter reporter(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                body();
            }
            for (int i = 0; i < results.size(); ++i)
            {
                const ::testing::TestPartResult& result = results.GetTestPartResult(i);
                if (!result.failed())
                    continue;
                ++iFailures;
                std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                             result.line_number(), result.message());
            }
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(iFailures ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace qmtest
