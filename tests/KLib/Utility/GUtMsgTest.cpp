#include "KLib/Utility/GUtMsg.h"

#include "support/TestMessages.h"

#include <gtest/gtest.h>

namespace
{
class RoutedTestMsg : public GUtMsgT<RoutedTestMsg, 11000, 1025>
{
public:
    void SerializeTo(GUtStream*) override {}
    BOOL SerializeFrom(GUtStream*) override { return TRUE; }
};
} // namespace

TEST(GUtMsgTest, TemplateGivesIdSizeAndDefaults)
{
    RoutedTestMsg m;
    EXPECT_EQ(11000, m.GetTypeID());
    EXPECT_EQ(11000, RoutedTestMsg::GetStaticTypeID());
    EXPECT_EQ(1025, m.GetMaxSize());
    EXPECT_EQ(128, TestEmptyMsg<9>().GetMaxSize());
    EXPECT_STREQ("<no-desc>", m.GetDesc());
    EXPECT_STREQ("<no-name>", m.GetName());
    EXPECT_STREQ("NULL", m.GetCmdLine());
    EXPECT_EQ(0, m.GetMsgFlags());
    EXPECT_EQ(nullptr, m.GetSendStream());
    EXPECT_EQ(nullptr, m.GetRecvStream());
    EXPECT_FALSE(m.IsLocked());
    EXPECT_FALSE(m.IsRouterMsg());
}

TEST(GUtMsgTest, PlainMessageRouteWordsReadZeroAndIgnoreWrites)
{
    RoutedTestMsg m;
    m.SetRouteWord1(5);
    m.SetRouteWord2(6);
    EXPECT_EQ(0, m.GetRouteWord1());
    EXPECT_EQ(0, m.GetRouteWord2());
}

TEST(GUtMsgTest, CountersArePerType)
{
    RoutedTestMsg a, b;
    TestEmptyMsg<12> c;
    int iSend = RoutedTestMsg::GetSendCount();
    a.CountSend();
    b.CountSend();
    b.CountRecv();
    EXPECT_EQ(iSend + 2, RoutedTestMsg::GetSendCount());
    EXPECT_EQ(1, RoutedTestMsg::GetRecvCount());
    EXPECT_EQ(0, TestEmptyMsg<12>::GetSendCount());
    c.CountSend();
}

TEST(GUtMsgTest, LockGuardLocksForItsScope)
{
    TestEmptyMsg<3> m;
    {
        GUtMsgLock lock(&m);
        EXPECT_TRUE(m.IsLocked());
    }
    EXPECT_FALSE(m.IsLocked());
}

TEST(GUtMsgDeathTest, LockMisuseEndsTheProgram)
{
    EXPECT_DEATH(
        {
            TestEmptyMsg<3> m;
            m.Lock();
            m.Lock();
        },
        "0 == m_bIsLocked");
    EXPECT_DEATH(
        {
            TestEmptyMsg<3> m;
            m.Unlock();
        },
        "1 == m_bIsLocked");
    EXPECT_DEATH({ GUtMsgLock lock(nullptr); }, "0 != m_pSrc");
}
