/*
 * Checks that the GUtSysInfo queries return fixed values and write a not-implemented notice to
 * standard output.
 */
#include "KLib/Utility/GUtSysInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(GUtSysInfoTest, EveryQueryWritesItsNoticeAndAFixedValue)
{
    // The second round shows that the notices come again on later calls.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(1.0f, GUtSysInfo::GetCPUUsage());
        EXPECT_EQ(40000, GUtSysInfo::GetFreeMem());
        EXPECT_EQ(40000, GUtSysInfo::GetFreeSwap());
        // The update writes the CPU notice too, hence the fourth expected line.
        GUtSysInfoUpdate();
        EXPECT_EQ("GUtSysInfo::GetCPUUsage(), not implemented on WIN32\n"
                  "GUtSysInfo::GetFreeMem(), not implemented on WIN32\n"
                  "GUtSysInfo::GetFreeSwap(), not implemented on WIN32\n"
                  "GUtSysInfo::GetCPUUsage(), not implemented on WIN32\n",
                  testing::internal::GetCapturedStdout());
    }
}
