/*
 * Captures stderr around two writes and expects just the one made while DEBUGGER_OUTPUT is "1",
 * with nothing added to it.
 */
#include "Platform/PfDebugOutput.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

TEST(PfDebugOutputTest, DebuggerChannelOnlyWhenSwitchedOn)
{
    testing::internal::CaptureStderr();
    Pf::WriteDebugger("hidden");
    Pf::SetSetting("DEBUGGER_OUTPUT", "1");
    Pf::WriteDebugger("shown");
    Pf::SetSetting("DEBUGGER_OUTPUT", "");
    EXPECT_EQ("shown", testing::internal::GetCapturedStderr());
}
