#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/GSY/GSyChatSystem.h"

#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

struct WireCase
{
    const char* pName;
    std::function<Bytes()> written; // our writer
    Bytes packed;                   // laid out by hand from the field tables
};

std::vector<WireCase> Cases()
{
    std::vector<WireCase> v;
    v.push_back({"CreateChannelMsg",
                 [] {
                     CreateChannelMsg m;
                     m.m_iValue = -2;
                     m.m_iOption = 200;
                     m.m_sFirstText = "a";
                     m.m_sSecondText = "room";
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(551).Put(0xFFFFFFFE, 32).Put(200, 8).PutString("a").PutString("room").LinkPayload()});
    v.push_back({"CreateChannelResult",
                 [] {
                     CreateChannelResult m;
                     m.m_iChannelID = 0xFFFF;
                     m.m_iValue = 7;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(552).Put(0xFFFF, 16).Put(7, 32).LinkPayload()});
    v.push_back({"JoinChannelMsg",
                 [] {
                     JoinChannelMsg m;
                     m.m_iChannelID = 7;
                     m.m_iOption = 3;
                     m.m_iValue = 99;
                     m.m_sRoomText = "r";
                     m.m_sMemberText = "m";
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(553).Put(7, 16).Put(3, 8).Put(99, 32).PutString("r").PutString("m").LinkPayload()});
    v.push_back({"JoinChannelResult",
                 [] {
                     JoinChannelResult m;
                     m.m_iChannelID = 300;
                     m.m_iResult = 15;
                     m.m_iValue = 1;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(554).Put(300, 16).Put(15, 4).Put(1, 32).LinkPayload()});
    v.push_back({"ChatMsg",
                 [] {
                     ChatMsg m;
                     m.m_iKind = 2;
                     m.m_sText = "hi";
                     m.m_iValue = 0;
                     m.m_iSender = 5002;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(556).Put(2, 16).PutString("hi").Put(0, 32).Put(5002, 32).LinkPayload()});
    v.push_back({"QuitChannelMsg",
                 [] {
                     QuitChannelMsg m;
                     m.m_iChannelID = 9;
                     m.m_iValue = -1;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(557).Put(9, 16).Put(0xFFFFFFFF, 32).LinkPayload()});
    v.push_back({"GeneralMsg",
                 [] {
                     GeneralMsg m;
                     m.m_sText = "notice";
                     m.m_iGroup = 6;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(563).PutString("notice").Put(6, 32).LinkPayload()});
    v.push_back({"MonsterMsg",
                 [] {
                     MonsterMsg m;
                     m.m_sText = "grr";
                     m.m_iSpeaker = 0x1234567;
                     m.m_iBubble = 1;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(564).PutString("grr").Put(0x1234567, 32).Put(1, 1).LinkPayload()});
    v.push_back({"EmotionMsg",
                 [] {
                     EmotionMsg m;
                     m.m_sPhrase = "";
                     m.m_iActor = 42;
                     m.m_iMotion = 255;
                     m.m_iEmotion = 3;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(566).PutString("").Put(42, 32).Put(255, 8).Put(3, 8).LinkPayload()});
    v.push_back({"GroupMsg",
                 [] {
                     GroupMsg m;
                     m.m_iValue = 1;
                     m.m_sText = "party";
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(569).Put(1, 32).PutString("party").LinkPayload()});
    v.push_back({"GuildMsg",
                 [] {
                     GuildMsg m;
                     m.m_iValue = 8;
                     m.m_sText = "g";
                     m.m_iFlag = 1;
                     return WriteLinkPayload(m);
                 },
                 BitPacker().PutTypeID(570).Put(8, 32).PutString("g").Put(1, 1).LinkPayload()});
    return v;
}
} // namespace

TEST(GSyChatMsgTest, PlainTypesWriteTheirFieldsInExactWidths)
{
    for (const WireCase& c : Cases())
        EXPECT_EQ(c.packed, c.written()) << c.pName;
}

TEST(GSyChatMsgTest, ReceivedMessagesDecodeFromHandPackedBytes)
{
    ChatMsg chat;
    ASSERT_TRUE(ReadLinkPayload(chat, BitPacker().PutTypeID(556).Put(1, 16).PutString("yo").Put(0, 32).Put(0xFFFFFFFF, 32).LinkPayload()));
    EXPECT_EQ(1, chat.m_iKind);
    EXPECT_STREQ("yo", chat.m_sText.c_str());
    // 32-bit fields carry any value; narrower ones come back without sign.
    EXPECT_EQ(-1, chat.m_iSender);

    MonsterMsg monster;
    ASSERT_TRUE(ReadLinkPayload(monster, BitPacker().PutTypeID(564).PutString("boo").Put(77, 32).Put(1, 1).LinkPayload()));
    EXPECT_STREQ("boo", monster.m_sText.c_str());
    EXPECT_EQ(77, monster.m_iSpeaker);
    EXPECT_EQ(1, monster.m_iBubble);

    EmotionMsg emotion;
    ASSERT_TRUE(ReadLinkPayload(emotion, BitPacker().PutTypeID(566).PutString("wave").Put(9, 32).Put(255, 8).Put(254, 8).LinkPayload()));
    EXPECT_STREQ("wave", emotion.m_sPhrase.c_str());
    EXPECT_EQ(9, emotion.m_iActor);
    EXPECT_EQ(255, emotion.m_iMotion);
    EXPECT_EQ(254, emotion.m_iEmotion);

    GuildMsg guild;
    ASSERT_TRUE(ReadLinkPayload(guild, BitPacker().PutTypeID(570).Put(3, 32).PutString("[G] x").Put(1, 1).LinkPayload()));
    EXPECT_EQ(3, guild.m_iValue);
    EXPECT_STREQ("[G] x", guild.m_sText.c_str());
    EXPECT_EQ(1, guild.m_iFlag);

    JoinChannelResult join;
    ASSERT_TRUE(ReadLinkPayload(join, BitPacker().PutTypeID(554).Put(0xFFFF, 16).Put(15, 4).Put(0, 32).LinkPayload()));
    EXPECT_EQ(0xFFFF, join.m_iChannelID);
    EXPECT_EQ(15, join.m_iResult);
}

TEST(GSyChatMsgTest, SpeechBothWaysHasOneLayout)
{
    ChannelMsg out;
    ChatMsg in;
    out.m_iKind = in.m_iKind = 3;
    out.m_sText = in.m_sText = "same";
    out.m_iValue = in.m_iValue = 0;
    out.m_iSender = in.m_iSender = 1234;
    Bytes a = WriteLinkPayload(out);
    Bytes b = WriteLinkPayload(in);
    // The 28-bit type id ends inside byte 3; the body starts at bit 28.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ((a[3] & 0xF0), (b[3] & 0xF0));
    EXPECT_EQ(Bytes(a.begin() + 4, a.end()), Bytes(b.begin() + 4, b.end()));
    EXPECT_EQ(BitPacker().PutTypeID(555).Put(3, 16).PutString("same").Put(0, 32).Put(1234, 32).LinkPayload(), a);
}

TEST(GSyChatMsgTest, ReaderRefusesAtTheFirstFieldItCannotRead)
{
    Bytes full = BitPacker().PutTypeID(556).Put(1, 16).PutString("hello").Put(0, 32).Put(5002, 32).LinkPayload();
    ChatMsg whole;
    ASSERT_TRUE(ReadLinkPayload(whole, full));
    // Every cut short of the last field's end fails the read, so the factory drops the message.
    for (size_t n = 4; n + 4 <= full.size(); ++n)
    {
        ChatMsg cut;
        EXPECT_FALSE(ReadLinkPayload(cut, Bytes(full.begin(), full.begin() + (long)n))) << n;
    }
    // A string whose length runs past the payload.
    GeneralMsg general;
    EXPECT_FALSE(ReadLinkPayload(general, BitPacker().PutTypeID(563).Put(900, 11).LinkPayload()));
}

TEST(GSyChatMsgTest, SystemRegistersTheTwentyTypesOfItsBlock)
{
    GDsApp app(FALSE, 30);
    GSyChatSystem system(&app);
    EXPECT_EQ(551, system.GetFirstID());
    EXPECT_EQ(650, system.GetLastID());
    EXPECT_EQ(20, system.GetMsgFactory().GetEntryCount());
    struct Expect
    {
        int iID;
        int iMaxSize;
        int iFlags;
    };
    const Expect kTable[] = {{551, 128, 0},  {552, 128, 0},  {553, 128, 0},  {554, 128, 0},  {555, 1024, 0},
                             {556, 1024, 0}, {557, 128, 0},  {558, 128, 0},  {559, 2048, 2}, {560, 2048, 2},
                             {561, 128, 0},  {562, 128, 0},  {563, 1024, 0}, {564, 1024, 0}, {565, 1024, 0},
                             {566, 1024, 0}, {567, 1024, 0}, {568, 1024, 0}, {569, 1024, 0}, {570, 1024, 0}};
    for (const Expect& e : kTable)
    {
        GUtSerializableFactoryEntry* pEntry = system.GetMsgFactory().FindEntry(e.iID);
        ASSERT_NE(nullptr, pEntry) << e.iID;
        GUtMsg* pMsg = static_cast<GUtMsg*>(pEntry->GetPrototype());
        EXPECT_EQ(e.iID, pMsg->GetTypeID());
        EXPECT_EQ(e.iMaxSize, pMsg->GetMaxSize()) << e.iID;
        EXPECT_EQ(e.iFlags, pMsg->GetMsgFlags()) << e.iID;
    }
    // The shared system sends nothing and its reserved requests answer 1.
    EXPECT_EQ(0, system.CreateChannel(1, 2, "a", "b"));
    EXPECT_EQ(1, system.RoomRequest1(0, ""));
    EXPECT_EQ(1, system.RoomRequest2(0, 0, ""));
    EXPECT_EQ(1, system.RoomRequest3(0));
}

TEST(GSyChatMsgTest, MemberDirectoryKeepsTheFirstNameOfAKey)
{
    GDsApp app(FALSE, 30);
    GSyChatSystem system(&app);
    system.AddChannelPlayer(4, 10, "first");
    system.AddChannelPlayer(4, 10, "second");
    system.AddChannelPlayer(4, 11, "other");
    system.AddChannelPlayer(5, 10, "elsewhere");
    const auto& rooms = system.GetChannelPlayers();
    ASSERT_EQ(2u, rooms.size());
    EXPECT_STREQ("first", rooms.at(4).at(10).c_str());
    EXPECT_STREQ("other", rooms.at(4).at(11).c_str());
    EXPECT_STREQ("elsewhere", rooms.at(5).at(10).c_str());
}
