/*
 * Feeds rectangles to the virtual screen query through the VIRTUAL_SCREEN setting, first
 * well-formed and then malformed. The setting outlives the test that makes it, so both tests end
 * by emptying it.
 */
#include "Platform/PfDisplay.h"

#include <gtest/gtest.h>

#include "Platform/PfSettings.h"

namespace
{
TEST(PfDisplay, SettingGivesTheVirtualScreen)
{
    struct Case
    {
        const char* pSetting;
        int iLeft, iTop, iWidth, iHeight;
    };
    const Case kCases[] = {
        {"0,0,1920,1080", 0, 0, 1920, 1080},
        {"-1920,-200,3840,1280", -1920, -200, 3840, 1280},
    };
    for (const Case& c : kCases)
    {
        Pf::SetSetting("VIRTUAL_SCREEN", c.pSetting);
        // Starting from 1 shows that the zeros of the first case are written by the call.
        int l = 1, t = 1, w = 1, h = 1;
        EXPECT_TRUE(Pf::GetVirtualScreen(l, t, w, h)) << c.pSetting;
        EXPECT_EQ(l, c.iLeft) << c.pSetting;
        EXPECT_EQ(t, c.iTop) << c.pSetting;
        EXPECT_EQ(w, c.iWidth) << c.pSetting;
        EXPECT_EQ(h, c.iHeight) << c.pSetting;
    }
    Pf::SetSetting("VIRTUAL_SCREEN", "");
}

TEST(PfDisplay, MalformedSettingIsIgnored)
{
    // The displays answer instead (or nothing, all 0, without any).
    for (const char* p : {"1920,1080", "0,0,0,600", "0,0,800,600x", "a,b,c,d"})
    {
        Pf::SetSetting("VIRTUAL_SCREEN", p);
        int l = 0, t = 0, w = 0, h = 0;
        if (!Pf::GetVirtualScreen(l, t, w, h))
        {
            // The OR of the four is 0 only when each of them is 0.
            EXPECT_EQ(l | t | w | h, 0) << p;
        }
        else
        {
            // 800 by 600 would mean that "600x" had been read as 600.
            EXPECT_FALSE(w == 800 && h == 600) << p;
            EXPECT_GT(w, 0) << p;
        }
    }
    Pf::SetSetting("VIRTUAL_SCREEN", "");
}
} // namespace
