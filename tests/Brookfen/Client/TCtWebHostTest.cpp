// The web-browser host: what Open keeps and Close forgets, and the present step that asks it every frame
// on the recording render device.
#include "Brookfen/Client/TCtWebHost.h"

#include "engine/device/Kx2KPresent.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class WebHostTest : public DeviceFixture
{
  protected:
    void TearDown() override
    {
        TCtWebHost::RemovePresentHooks();
        g_WebHost.Close();
        DeviceFixture::TearDown();
    }
    int m_iParent = 0;
};
} // namespace

TEST_F(WebHostTest, OpenKeepsTheParentTheSizeAndAtMost1023BytesOfTheAddress)
{
    TCtWebHost host;
    const std::string sLong = "http://help.invalid/" + std::string(1980, 'p');
    ASSERT_EQ(2000u, sLong.size());
    EXPECT_TRUE(host.Open(nullptr, &m_iParent, 1024, 768, GUtString(sLong.c_str())));
    EXPECT_TRUE(host.IsPrepared());
    EXPECT_EQ(&m_iParent, host.GetParentWindow());
    EXPECT_EQ(1024, host.GetWidth());
    EXPECT_EQ(768, host.GetHeight());
    EXPECT_EQ(sLong.substr(0, 1023), host.GetAddress());
    EXPECT_FALSE(TCtWebHost::IsOpen());

    host.Open(nullptr, &m_iParent, 800, 600, GUtString("http://help.invalid/"));
    EXPECT_STREQ("http://help.invalid/", host.GetAddress());

    // With nothing open, closing what is not open changes nothing.
    host.CloseIfNotOpen();
    EXPECT_EQ(&m_iParent, host.GetParentWindow());
    EXPECT_STREQ("http://help.invalid/", host.GetAddress());
    EXPECT_EQ(nullptr, host.GetBrowserWindow());
    EXPECT_EQ(nullptr, host.GetBrowserControl());

    host.Close();
    EXPECT_FALSE(host.IsPrepared());
    EXPECT_EQ(nullptr, host.GetParentWindow());
    EXPECT_EQ(0, host.GetWidth());
    EXPECT_EQ(0, host.GetHeight());
    EXPECT_STREQ("", host.GetAddress());
}

TEST_F(WebHostTest, WhileNoBrowserIsOpenEveryFrameIsPresented)
{
    for (int bFullScreen : {0, 1})
    {
        SCOPED_TRACE(bFullScreen);
        ASSERT_NE(0u, CreateDevice(bFullScreen));
        g_WebHost.Open(nullptr, &m_iParent, 800, 600, GUtString("http://help.invalid/"));
        TCtWebHost::InstallPresentHooks();
        const int iBefore = Device()->PresentCount();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, Kx2KPresent(m_uDevice));
        EXPECT_EQ(iBefore + 3, Device()->PresentCount());
        EXPECT_STREQ("http://help.invalid/", g_WebHost.GetAddress());
        g_WebHost.Close();
        TCtWebHost::RemovePresentHooks();
        ReleaseDevice();
    }
}
