/*
 * Covers three kinds of message: plain ones with a fixed type id and maximum size, routable ones
 * that put two route words ahead of their fields, and stream ones that collect data in a local
 * send stream and copy it to the destination. Byte layouts are checked through a GUtMemoryStream
 * with its type check switched off. Send and receive counters belong to the message class, not to
 * the object.
 */
#include "KLib/Utility/GUtMsg.h"

#include "support/TestMessages.h"

#include <gtest/gtest.h>

namespace
{
// The template arguments become the type id, 11000, and the maximum size, 1025.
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
    // The counter is static and keeps what earlier code in the process added, so the test checks
    // for a rise of two from this starting value.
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
    // The lock is not recursive: a second Lock() on a locked message ends the program, as does
    // Unlock() on an unlocked one.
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

namespace
{
class PartyTestMsg : public GUtRoutableMsgT<PartyTestMsg, 1500>
{
public:
    void SerializeTo(GUtStream* pStream) override
    {
        // The base writes the route words first. SerializeFrom must keep the same order and the
        // same 8-bit width, or the field is read from the wrong bits.
        GUtRoutableMsgT::SerializeTo(pStream);
        pStream->WriteInt(m_iField, 8);
    }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        // The && stops at a failed base read, which leaves m_iField as it was.
        return GUtRoutableMsgT::SerializeFrom(pStream) && pStream->ReadInt(m_iField, 8);
    }
    int m_iField = 0;
};

class ListTestMsg : public GUtStreamMsgT<ListTestMsg, 1501, 64>
{
};
} // namespace

TEST(GUtMsgTest, FlagsSayPlainStreamOrRoutable)
{
    EXPECT_EQ(0, TestEmptyMsg<3>().GetMsgFlags());
    EXPECT_EQ(2, ListTestMsg().GetMsgFlags());
    EXPECT_EQ(4, PartyTestMsg().GetMsgFlags());
}

TEST(GUtMsgTest, RoutableMessageWritesRouteWordOneThenTwoAheadOfItsFields)
{
    PartyTestMsg out;
    out.SetRouteWord1(0x11223344);
    out.SetRouteWord2(-2);
    out.m_iField = 9;
    GUtMemoryStream s(64, TRUE);
    s.DisableTypeCheck();
    out.SerializeTo(&s);
    // Words are stored low byte first: 0x11223344 becomes 44 33 22 11 at offsets 0 to 3, and -2,
    // which is 0xFFFFFFFE, becomes FE FF FF FF at 4 to 7. The field follows at offset 8.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    EXPECT_EQ(0x44, p[0]);
    EXPECT_EQ(0x11, p[3]);
    EXPECT_EQ(0xFE, p[4]);
    EXPECT_EQ(0xFF, p[7]);
    EXPECT_EQ(9, p[8]);
    // Goes back to bit 0, so reading begins at the first route word and not behind the 72 bits
    // just written.
    s.SetBitPosition(0, FALSE);
    PartyTestMsg in;
    ASSERT_TRUE(in.SerializeFrom(&s));
    EXPECT_EQ(0x11223344, in.GetRouteWord1());
    EXPECT_EQ(-2, in.GetRouteWord2());
    EXPECT_EQ(9, in.m_iField);
}

TEST(GUtMsgTest, LocalStreamMessageIsWrittenFromTheNextByteBoundary)
{
    ListTestMsg msg;
    msg.GetSendStream()->DisableTypeCheck();
    msg.GetSendStream()->WriteInt(0xCD, 8);
    GUtMemoryStream dest(64, TRUE);
    dest.DisableTypeCheck();
    // Three bits leave the destination inside byte 0. The message skips to byte 1, so 0xCD arrives
    // whole; packed directly behind the three bits it would give 0x69 0x06.
    dest.WriteInt(1, 3);
    msg.SerializeTo(&dest);
    EXPECT_EQ(0x01, (unsigned char)dest.GetBuffer()[0]);
    EXPECT_EQ(0xCD, (unsigned char)dest.GetBuffer()[1]);
    EXPECT_TRUE(msg.GetSendStream()->GetUTF8());
    EXPECT_TRUE(msg.GetRecvStream()->GetUTF8());
}

TEST(GUtMsgTest, StreamMessageRefusesOtherStreams)
{
    ListTestMsg msg;
    // A text stream is refused quietly: writing adds no item and reading returns false, with no
    // assertion.
    GUtStringStream text;
    msg.SerializeTo(&text);
    EXPECT_EQ(0, text.GetItemCount());
    EXPECT_FALSE(msg.SerializeFrom(&text));
}
