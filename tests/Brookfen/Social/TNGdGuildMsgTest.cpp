// The second guild kind's messages against an independent bit writer.
#include "Brookfen/Social/TNGdGuildMsg.h"

#include "KLib/GDS/GDsTransportLayer.h"
#include "KLib/Utility/GUtSerializable.h"
#include "Platform/PfSettings.h"
#include "support/DebugLogFile.h"
#include "KLib/Utility/GUtStream.h"
#include "support/SyncFixtures.h"
#include "support/WireCases.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

using qmtest::WireCase;

// M has to be named by the caller: a lambda is not a std::function, so M could not be deduced from
// the arguments. Once it is given, both lambdas convert.
template <class M>
WireCase Case(const char* pName, std::function<void(M&)> fill, std::function<void(BitPacker&)> pack)
{
    return qmtest::MakeWireCase<M>(pName, fill, pack);
}

// Builds the table of messages with their expected bodies. The first lambda fills the fields, the
// second writes the same values with the width and order the stream must have, and it leaves out
// the type id. A new message needs both halves, since the widths in the second are the only
// statement of the layout here.
std::vector<WireCase> Cases()
{
    std::vector<WireCase> c;
    c.push_back(Case<TNGdMsgAskCreateGuild>(
        "AskCreateGuild",
        [](TNGdMsgAskCreateGuild& m)
        {
            // The value needs all 25 bits, so a narrower id field would change it.
            m.m_iOID = 0x1ABCDEF;
            m.m_sName = "Elms";
        },
        [](BitPacker& p) { p.Put(0x1ABCDEF, 25).PutString("Elms"); }));
    c.push_back(Case<TNGdMsgAskNewData>("AskNewData", [](TNGdMsgAskNewData& m) { m.m_iValue = 3; },
                                        [](BitPacker& p) { p.Put(3, 25); }));
    c.push_back(Case<TNGdMsgAgreeInvite>(
        "AgreeInvite",
        [](TNGdMsgAgreeInvite& m)
        {
            // The inviter goes first in the stream and m_iOID second, unlike the messages that
            // open with m_iOID.
            m.m_iInviterID = 300;
            m.m_iOID = 100;
        },
        [](BitPacker& p) { p.Put(300, 25).Put(100, 25); }));
    c.push_back(Case<TNGdMsgKickMember>(
        "KickMember",
        [](TNGdMsgKickMember& m)
        {
            // The literal is above the largest int, hence the cast. The guild id is then negative,
            // and its 32 bits must still go out as F00DBEEF.
            m.m_iGuildID = (int)0xF00DBEEF;
            m.m_iOID = 77;
            m.m_iMemberID = 0x1000001;
            // 31 is the largest page number that 5 bits can hold.
            m.m_iPage = 31;
        },
        [](BitPacker& p) { p.Put(0xF00DBEEF, 32).Put(77, 25).Put(0x1000001, 25).Put(31, 5); }));
    c.push_back(Case<TNGdMsgUpdateRedoubt>(
        "UpdateRedoubt",
        [](TNGdMsgUpdateRedoubt& m)
        {
            m.m_iOID = 9;
            m.m_sRedoubt = "hill";
        },
        [](BitPacker& p) { p.Put(9, 25).PutString("hill"); }));
    c.push_back(Case<TNGdMsgUpdateTopicAndBulletin>(
        "UpdateTopicAndBulletin",
        [](TNGdMsgUpdateTopicAndBulletin& m)
        {
            m.m_iOID = 2;
            m.m_sTopic = "t";
            // The line break inside the text must pass through unchanged.
            m.m_sBulletin = "a\nb";
        },
        [](BitPacker& p) { p.Put(2, 25).PutString("t").PutString("a\nb"); }));
    c.push_back(Case<TNGdMsgAskMemberData>(
        "AskMemberData",
        [](TNGdMsgAskMemberData& m)
        {
            m.m_iOID = 5;
            m.m_iPage = 17;
        },
        [](BitPacker& p) { p.Put(5, 25).Put(17, 5); }));
    c.push_back(Case<TNGdMsgChangePosition>(
        "ChangePosition",
        [](TNGdMsgChangePosition& m)
        {
            m.m_iOID = 9;
            m.m_iMemberID = 10;
            // Positions take 2 bits, so values above 3 cannot be carried.
            m.m_iPosition = 1;
        },
        [](BitPacker& p) { p.Put(9, 25).Put(10, 25).Put(1, 2); }));
    c.push_back(Case<TNGdMsgChangeLeader>(
        "ChangeLeader",
        [](TNGdMsgChangeLeader& m)
        {
            m.m_iOID = 3;
            // The largest 25-bit id, with every bit of the field set.
            m.m_iNewLeaderID = 0x1FFFFFF;
        },
        [](BitPacker& p) { p.Put(3, 25).Put(0x1FFFFFF, 25); }));
    c.push_back(Case<TNGdMsgExitGuild>("ExitGuild", [](TNGdMsgExitGuild& m) { m.m_iOID = 44; },
                                       [](BitPacker& p) { p.Put(44, 25); }));
    // The body ends in a 32-bit field that the fill leaves alone, so its starting value must be 0.
    // Dropping it from the message would shorten the stream by four bytes.
    c.push_back(Case<TNGdMsgAskGuildAllData>("AskGuildAllData", [](TNGdMsgAskGuildAllData& m) { m.m_iOID = 8; },
                                             [](BitPacker& p) { p.Put(8, 25).Put(0, 32); }));
    c.push_back(Case<TNGdMsgInviteJoin>(
        "InviteJoin",
        [](TNGdMsgInviteJoin& m)
        {
            m.m_iInviterID = 1;
            m.m_iTargetID = 2;
        },
        [](BitPacker& p) { p.Put(1, 25).Put(2, 25); }));
    c.push_back(Case<TNGdMsgRejectInvite>("RejectInvite", [](TNGdMsgRejectInvite& m) { m.m_iPlayerID = 6; },
                                          [](BitPacker& p) { p.Put(6, 25); }));
    // There are no fields to fill, and the empty second lambda says that nothing follows the type
    // id.
    c.push_back(Case<TNGdMsgOpenCreateGuildUi>("OpenCreateGuildUi", [](TNGdMsgOpenCreateGuildUi&) {},
                                               [](BitPacker&) {}));
    c.push_back(Case<TNGdMsgCreateGuildResult>(
        "CreateGuildResult",
        [](TNGdMsgCreateGuildResult& m)
        {
            m.m_iValue1 = 1;
            // The middle field is a full signed 32-bit number: -1 goes out as 32 set bits, between
            // a 25-bit value and a 3-bit result.
            m.m_iValue2 = -1;
            m.m_iResult = 6;
        },
        [](BitPacker& p) { p.Put(1, 25).Put(0xFFFFFFFF, 32).Put(6, 3); }));
    c.push_back(Case<TNGdMsgInviteJoinError>("InviteJoinError", [](TNGdMsgInviteJoinError& m) { m.m_iCode = 1; },
                                             [](BitPacker& p) { p.Put(1, 2); }));
    c.push_back(Case<TNGdMsgJoinGuildErrorMsg>(
        "JoinGuildErrorMsg",
        [](TNGdMsgJoinGuildErrorMsg& m)
        {
            m.m_iValue = 4;
            m.m_iCode = 1;
        },
        [](BitPacker& p) { p.Put(4, 25).Put(1, 2); }));
    c.push_back(Case<TNGdMsgJoinGuildSuccess>(
        "JoinGuildSuccess",
        [](TNGdMsgJoinGuildSuccess& m)
        {
            // Three numbers in a row do not share a width: the first two take 25 bits, the third
            // 32. Distinct values 1, 2 and 3 reveal a swap.
            m.m_iValue1 = 1;
            m.m_iValue2 = 2;
            m.m_iValue3 = 3;
            m.m_iKind = 1;
            m.m_sText = "x";
        },
        [](BitPacker& p) { p.Put(1, 25).Put(2, 25).Put(3, 32).Put(1, 2).PutString("x"); }));
    c.push_back(Case<TNGdMsgChangePositionResult>(
        "ChangePositionResult",
        [](TNGdMsgChangePositionResult& m)
        {
            m.m_iValue = 0;
            // The member id differs from the zero before it, so exchanging the two 25-bit fields
            // would be noticed.
            m.m_iMemberID = 0x155;
            m.m_iPosition = 1;
            m.m_iResult = 3;
        },
        [](BitPacker& p) { p.Put(0, 25).Put(0x155, 25).Put(1, 2).Put(3, 3); }));
    c.push_back(Case<TNGdMsgChangeLeaderSuccess>(
        "ChangeLeaderSuccess",
        [](TNGdMsgChangeLeaderSuccess& m)
        {
            // The stream opens with a 25-bit field that is not filled here and goes out as 0; the
            // old leader comes second and the new one third.
            m.m_iOldLeaderID = 11;
            m.m_iNewLeaderID = 12;
            m.m_sLeaderName = "Bo";
        },
        [](BitPacker& p) { p.Put(0, 25).Put(11, 25).Put(12, 25).PutString("Bo"); }));
    // Only the code is set. The 25 zero bits in front of it are a field of their own and must not
    // be left out. KickMemberSuccess below has the same shape.
    c.push_back(Case<TNGdMsgExitGuildResult>("ExitGuildResult", [](TNGdMsgExitGuildResult& m) { m.m_iCode = 2; },
                                             [](BitPacker& p) { p.Put(0, 25).Put(2, 2); }));
    c.push_back(Case<TNGdMsgKickMemberSuccess>("KickMemberSuccess",
                                               [](TNGdMsgKickMemberSuccess& m) { m.m_iCode = 3; },
                                               [](BitPacker& p) { p.Put(0, 25).Put(3, 2); }));
    return c;
}

TEST(TNGdGuildMsgTest, MessagesWriteTheirFieldsAsBareBitsAndReadBack)
{
    qmtest::ExpectWireCases(Cases());
    // Only the type id.
    TNGdMsgOpenCreateGuildUi open;
    EXPECT_EQ(WriteLinkPayload(open).size(), 4u);
}

TEST(TNGdGuildMsgTest, ChangePositionResultReadsTheMemberBeforeThePosition)
{
    BitPacker p;
    // The fields are packed without tags, so a wrong order is not detected by the reader itself.
    // Taking the 2-bit position before the 25-bit member would shift the bits and give wrong
    // numbers without an error, which is why the values are checked one by one.
    p.PutTypeID(13727).Put(0, 25).Put(0x1000003, 25).Put(2, 2).Put(0, 3);
    TNGdMsgChangePositionResult m;
    ASSERT_TRUE(ReadLinkPayload(m, p.LinkPayload()));
    EXPECT_EQ(m.m_iMemberID, 0x1000003);
    EXPECT_EQ(m.m_iPosition, 2);
    EXPECT_EQ(m.m_iResult, 0);
}

// Appends one member entry and returns the packer so that calls can be chained. Entry 5, for
// example, is id 105, name "m5", position 2, then 15, 25 and 35 in 8 bits each, and online bit 1.
// For entries 0 to 7 the three byte columns cover 10 to 17, 20 to 27 and 30 to 37, so mixed-up
// columns cannot match by chance.
BitPacker& PutEntry(BitPacker& p, int i)
{
    const std::string sName = "m" + std::to_string(i);
    return p.Put(100 + i, 25).PutString(sName.c_str()).Put(i % 3, 2).Put(10 + i, 8).Put(20 + i, 8).Put(30 + i, 8).Put(
        i % 2, 1);
}

TEST(TNGdGuildMsgTest, AMemberPageCarriesEntriesOnlyForACountOfOneToEight)
{
    BitPacker p;
    // The count comes first in 4 bits and can therefore say up to 15, more than the eight entries
    // a page carries. The 25-bit value stands between the count and the entries.
    p.PutTypeID(13714).Put(8, 4).Put(0x155, 25);
    for (int i = 0; i < 8; ++i)
        PutEntry(p, i);
    TNGdMsgGuildMemberData m;
    ASSERT_TRUE(ReadLinkPayload(m, p.LinkPayload()));
    EXPECT_EQ(m.EntryCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.m_aiID[i], 100 + i);
        EXPECT_EQ(std::string(m.m_asName[i].c_str()), "m" + std::to_string(i));
        EXPECT_EQ(m.m_aiPosition[i], i % 3);
        EXPECT_EQ(m.m_aiJob[i], 10 + i);
        EXPECT_EQ(m.m_aiLevel[i], 20 + i);
        EXPECT_EQ(m.m_aiRegion[i], 30 + i);
        EXPECT_EQ(m.m_aiOnline[i], i % 2);
    }
    EXPECT_EQ(WriteLinkPayload(m), p.LinkPayload());
    // Count and value only; the columns keep what they held.
    for (int iCount : {0, 9, 15})
    {
        SCOPED_TRACE(iCount);
        BitPacker q;
        q.PutTypeID(13714).Put(iCount, 4).Put(7, 25);
        ASSERT_TRUE(ReadLinkPayload(m, q.LinkPayload()));
        // EntryCount gives the number of usable entries, not the number read: 9 and 15 both give
        // 0. The message must still keep the number read, because writing it back has to produce
        // the same count bits.
        EXPECT_EQ(m.EntryCount(), 0);
        EXPECT_EQ(m.m_iValue, 7);
        // 107 is 100 + 7, left from the full page read above into the same object. Code that walks
        // the columns has to stop at EntryCount, or it would use members of an earlier page.
        EXPECT_EQ(m.m_aiID[7], 107);
        EXPECT_EQ(WriteLinkPayload(m), q.LinkPayload());
    }
    // A cut entry makes the page unreadable.
    BitPacker cut;
    // The count promises two entries. The first is whole, the second ends after its id.
    cut.PutTypeID(13714).Put(2, 4).Put(0, 25);
    PutEntry(cut, 0).Put(5, 25);
    EXPECT_FALSE(ReadLinkPayload(m, cut.LinkPayload()));
}

TEST(TNGdGuildMsgTest, GuildInfoDataCutsTheBulletinToThreeHundredBytesAndKeepsTheOtherTexts)
{
    TNGdMsgGuildInfoData m;
    m.m_iValue = 1;
    // This text is longer than the bulletin limit and goes out whole, which shows that the limit
    // belongs to the bulletin alone.
    m.m_sInfoText0 = std::string(400, 'i').c_str();
    m.m_sLeaderName = "Ann";
    m.m_sRedoubt = "r";
    m.m_sTopic = "t";
    // One byte over the limit: 301 go in, and the expected stream holds 300.
    m.m_sBulletin = std::string(301, 'b').c_str();
    m.m_iInfoValue2 = 200;
    m.m_iMemberCount = 12;
    m.m_iInfoValue4 = 3;
    m.m_iPosition = 1;
    BitPacker p;
    p.PutTypeID(13713)
        .Put(1, 25)
        .PutString(std::string(400, 'i').c_str())
        .PutString("Ann")
        .PutString("r")
        .PutString("t")
        .PutString(std::string(300, 'b').c_str())
        .Put(200, 8)
        .Put(12, 8)
        .Put(3, 8)
        .Put(1, 2);
    EXPECT_EQ(WriteLinkPayload(m), p.LinkPayload());
    // The cut happens on the way out only; the sender's own text keeps its 301 bytes.
    EXPECT_EQ(m.m_sBulletin.Length(), 301);
    TNGdMsgGuildInfoData back;
    ASSERT_TRUE(ReadLinkPayload(back, p.LinkPayload()));
    EXPECT_EQ(back.m_sBulletin.Length(), 300);
    EXPECT_EQ(back.m_iMemberCount, 12);
    EXPECT_EQ(back.m_iPosition, 1);
    EXPECT_STREQ(back.m_sLeaderName.c_str(), "Ann");
}

TEST(TNGdGuildMsgTest, TheFactoryTakesTheThirteenMessagesTheClientReceives)
{
    GUtSerializableFactory f;
    TNGdRegisterGuildMsgs(f);
    // The exact count together with the thirteen ids found below leaves no room for an extra
    // entry. A newly registered message has to change both the number and the list.
    EXPECT_EQ(f.GetEntryCount(), 13);
    for (int iID : {13709, 13711, 13713, 13714, 13715, 13716, 13718, 13719, 13722, 13727, 13729, 13731, 13733})
        EXPECT_NE(f.FindEntry(iID), nullptr) << iID;
    // 13724 is the topic and bulletin update, a message that is sent and not registered for
    // receiving.
    for (int iID : {13710, 13712, 13717, 13720, 13721, 13724, 13732})
        EXPECT_EQ(f.FindEntry(iID), nullptr) << iID;
}

TEST(TNGdGuildMsgTest, ABulletinWhoseTextGrowsPastTheMessageSizeIsRefusedByTheLinkWithALogLine)
{
    // 300 bytes of half-width kana: 900 bytes once written as UTF-8.
    Pf::SetSetting("CODEPAGE", "932");
    // Opened before the send so that the refusal line lands in the text searched below.
    DebugLogFile log;
    GDsTransportLayerLink link(nullptr, 1);
    TNGdMsgUpdateTopicAndBulletin m;
    m.m_iOID = 5;
    m.m_sTopic = "t";
    m.m_sBulletin = std::string(300, '\xB1').c_str();
    const BOOL bSent = link.SendMsg(&m, TRUE);
    // The setting is shared by the whole process. It is changed again right after the send, before
    // the checks, so that later tests do not run under code page 932.
    Pf::SetSetting("CODEPAGE", "");
    EXPECT_FALSE(bSent);
    // The refusal has to name the message id and the limit. 900 bytes of bulletin alone exceed
    // 512, whatever the other fields add.
    EXPECT_NE(std::string::npos, log.Text().find("msg 13724 does not fit its maximum size 512, msg refused"));
}
} // namespace
