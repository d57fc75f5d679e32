/*
 * Checks the group messages at the level of bits: each expected stream is built by hand with
 * BitPacker and compared with what the message writes. Requests carry a sender in the second route
 * word, while notices leave both route words at 0. ExpectWire sends a filled message through
 * writing, reading and writing again, so a field lost on either side shows up as a byte
 * difference. The remaining tests feed hand-made streams to the readers, good ones and broken
 * ones, and look up ids in the factory.
 */
#include "Brookfen/Social/TGpGroupMsg.h"

#include "KLib/Utility/GUtSerializable.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<unsigned char> Bytes;

// The type id, then the two route words in typed framing: route id 0 and the sender.
BitPacker Head(int iID, uint32_t uSender)
{
    // The first route word is always 0 here, so a message that put the sender there would fail the
    // comparison.
    return BitPacker().PutTypeID(iID).PutTypedInt(0, 32).PutTypedInt(uSender, 32);
}

// Compares bytes rather than fields, so M needs no equality operator. The second write comes from
// a fresh object, which proves that the reader restored what the writer needs. The ASSERT leaves
// only this helper, so the calling test goes on with its next message.
template <class M> void ExpectWire(M& msg, const BitPacker& expected, const char* pName)
{
    const Bytes bytes = expected.LinkPayload();
    EXPECT_EQ(bytes, WriteLinkPayload(msg)) << pName;
    M back;
    ASSERT_TRUE(ReadLinkPayload(back, bytes)) << pName;
    EXPECT_EQ(bytes, WriteLinkPayload(back)) << pName;
}
} // namespace

TEST(TGpGroupMsgTest, RequestsCarryTheRouteWordsAndTheirFieldsTyped)
{
    TGpMsgC2GDismiss dismiss;
    dismiss.SetRouteWord2(4711);
    ExpectWire(dismiss, Head(15228, 4711), "dismiss");
    EXPECT_EQ(GUtMsg::kMsgFlagRoutable, dismiss.GetMsgFlags());

    TGpMsgC2GQuit quit;
    // 0x1FFFFFF has all 25 low bits set, but the route word is still written 32 bits wide.
    quit.SetRouteWord2(0x1FFFFFF);
    ExpectWire(quit, Head(15230, 0x1FFFFFF), "quit");

    TGpMsgC2GTest test;
    test.SetRouteWord2(77);
    test.m_iTestValue = 77;
    ExpectWire(test, Head(15226, 77).PutTypedInt(77, 25), "test");

    TGpMsgC2GCreate create;
    create.SetRouteWord2(5);
    create.m_sName = "Wolves";
    create.m_iExpMode = 1;
    ExpectWire(create, Head(15227, 5).PutTypedString("Wolves").PutTypedInt(1, 32), "create");

    TGpMsgC2GKick kick;
    kick.SetRouteWord2(5);
    // Bits 24 and 0 are set, so a member field narrower than 25 bits would lose the top one.
    kick.m_iMemberID = 0x1000001;
    ExpectWire(kick, Head(15229, 5).PutTypedInt(0x1000001, 25), "kick");

    TGpMsgC2GInvite invite;
    invite.SetRouteWord2(5);
    invite.m_iPlayerID = 9;
    ExpectWire(invite, Head(15231, 5).PutTypedInt(9, 25), "invite");

    TGpMsgC2GJoin join;
    join.SetRouteWord2(5);
    join.m_iGroupID = 0x7FFFFFFF;
    join.m_iAnswer = 1;
    ExpectWire(join, Head(15232, 5).PutTypedInt(0x7FFFFFFF, 32).PutTypedInt(1, 32), "join");
}

TEST(TGpGroupMsgTest, NoticesReadTheirFieldsInOrder)
{
    TGpMsgG2CTest test;
    ExpectWire(test, Head(19323, 0), "test");

    TGpMsgG2CDismiss dismiss;
    dismiss.m_iGroupID = 12;
    ExpectWire(dismiss, Head(19325, 0).PutTypedInt(12, 32), "dismiss");

    TGpMsgG2CQuit quit;
    quit.m_iGroupID = 12;
    quit.m_iMemberID = 300;
    quit.m_iKicked = 1;
    ExpectWire(quit, Head(19326, 0).PutTypedInt(12, 32).PutTypedInt(300, 25).PutTypedInt(1, 32), "quit");

    TGpMsgG2CInvite invite;
    invite.m_iGroupID = 12;
    invite.m_sGroupName = "Wolves";
    invite.m_sInviterName = "Ann";
    ExpectWire(invite, Head(19327, 0).PutTypedInt(12, 32).PutTypedString("Wolves").PutTypedString("Ann"),
               "invite");

    TGpMsgG2CInviteResult result;
    result.m_sPlayerName = "Bob";
    result.m_iJoined = 1;
    ExpectWire(result, Head(19328, 0).PutTypedString("Bob").PutTypedInt(1, 32), "result");

    TGpMsgG2COutOfRange range;
    // Nothing is filled in, so a new message must write an empty string and not skip the field.
    ExpectWire(range, Head(19329, 0).PutTypedString(""), "range");
}

TEST(TGpGroupMsgTest, UpdateOfTwoMembersCarriesFourFreeSlots)
{
    // The stream holds mode, name and group id, then six slots of id, value and name.
    BitPacker expected = Head(19324, 0).PutTypedInt(1, 32).PutTypedString("Wolves").PutTypedInt(12, 32);
    // 255 fills the 8-bit value and must come back as 255, not as -1.
    expected.PutTypedInt(100, 25).PutTypedInt(255, 8).PutTypedString("Ann");
    expected.PutTypedInt(200, 25).PutTypedInt(3, 8).PutTypedString("Bob");
    for (int i = 2; i < 6; ++i)
        expected.PutTypedInt(0, 25).PutTypedInt(0, 8).PutTypedString("");

    TGpMsgG2CUpdate in;
    // Old values are planted first, including in slot 4, which is free in the stream. The reader
    // has to overwrite free slots too, or "stale" would survive.
    in.m_Info.m_iGroupID = 99;
    in.m_Info.m_auMemberID[4] = 5;
    in.m_Info.m_asMemberName[4] = "stale";
    ASSERT_TRUE(ReadLinkPayload(in, expected.LinkPayload()));
    const TGpGroupInfo& r = in.m_Info;
    EXPECT_EQ(1, r.m_iExpMode);
    EXPECT_STREQ("Wolves", r.m_sName.c_str());
    EXPECT_EQ(12, r.m_iGroupID);
    EXPECT_EQ(100u, r.m_auMemberID[0]);
    EXPECT_EQ(255, r.m_aiMemberValue[0]);
    EXPECT_STREQ("Bob", r.m_asMemberName[1].c_str());
    for (int i = 2; i < 6; ++i)
    {
        EXPECT_EQ(0u, r.m_auMemberID[i]);
        EXPECT_EQ(0, r.m_aiMemberValue[i]);
        EXPECT_TRUE(r.m_asMemberName[i].IsEmpty());
    }
    EXPECT_EQ(expected.LinkPayload(), WriteLinkPayload(in));
}

TEST(TGpGroupMsgTest, ReadersRefuseUntypedOrShortBodies)
{
    // The same fields as plain bits: the first route word's tag does not match.
    BitPacker plain = BitPacker().PutTypeID(19324).Put(0, 32).Put(0, 32).Put(1, 32);
    TGpMsgG2CUpdate update;
    EXPECT_FALSE(ReadLinkPayload(update, plain.LinkPayload()));

    // A string where the member id should be.
    BitPacker wrongTag = Head(19326, 0).PutTypedInt(12, 32).PutTypedString("x");
    TGpMsgG2CQuit quit;
    // The group id 12 reads well; the failure comes from the type tag of the second field.
    EXPECT_FALSE(ReadLinkPayload(quit, wrongTag.LinkPayload()));

    // Cut after the party id.
    TGpMsgG2CInvite invite;
    EXPECT_FALSE(ReadLinkPayload(invite, Head(19327, 0).PutTypedInt(12, 32).LinkPayload()));
}

TEST(TGpGroupMsgTest, FactoryHoldsTheSevenNotices)
{
    GUtSerializableFactory factory;
    TGpRegisterGroupMsgs(factory);
    for (int iID = 19323; iID <= 19329; ++iID)
        EXPECT_NE(nullptr, factory.FindEntry(iID)) << iID;
    // 15228 is the dismiss request, which is written by this side and so has no entry.
    EXPECT_EQ(nullptr, factory.FindEntry(15228));
}
