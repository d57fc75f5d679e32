/*
 * Feeds packed messages into a chat system and checks what it shows, sends and remembers, with a
 * recording host in place of the game. A bit packer builds the payloads: incoming ones go through
 * the link delivery helper, and outgoing ones are looked up in the host's sent list by message
 * number. Speech reaches the board only after BindMessageBoard has found one, so the speech tests
 * bind first, while the room tests need no board. Room requests leave values behind that later
 * results pick up, so the order of calls within a room test matters.
 */
#include "Brookfen/Social/TCtChatSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/GDS/GDsTransportLayer.h"
#include "Platform/PfSettings.h"
#include "support/ChatFixtures.h"
#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

// SendEmotion takes no sender id, so the 5002 expected in its message can come only from the
// common data set up below.
const int kOwnOID = 5002;
// The board line for speech or an emotion tried before its interval has run out. Written as
// escaped bytes, it does not depend on the encoding of this source file.
const std::string kIntervalText = "\x8A\xD4\x8A\x75\x8E\x9E\x8A\xD4\x89\xDF\x92\x5A\x2C\x90\xBF\x8F\x64\x90\x56\xE1\xA2"
                                  "\x91\x97\x90\x75\x91\xA7\x21\x21";

class ChatSystemTest : public testing::Test
{
  protected:
    // The fixture's members, m_Chat among them, are built before SetUp runs, so the chat system's
    // constructor still meets the old global; only calls made from the test body find this data.
    void SetUp() override
    {
        m_pOldData = g_pCommonData;
        m_pData = new TCtCommonData;
        m_pData->m_iOID = kOwnOID;
        g_pCommonData = m_pData;
        m_Host.m_Names[{TCtChatHost::kPlayer, 7001}] = "Ann";
        m_Host.m_Names[{TCtChatHost::kMonster, 300}] = "Wolf";
        m_Host.m_Names[{TCtChatHost::kNPC, 400}] = "Smith";
    }
    void TearDown() override
    {
        // The global is put back before the delete, so it never points at freed data. m_Chat is
        // destroyed after TearDown and meets the old global again.
        g_pCommonData = m_pOldData;
        delete m_pData;
    }
    // A failed assertion in here leaves only Bind, not the test that called it; the test goes on
    // with the failure recorded.
    void Bind()
    {
        m_Chat.BindMessageBoard();
        ASSERT_TRUE(m_Chat.IsReady());
    }
    // The tests expect 1 when a handler took the message, even if it showed nothing, 0 for an id
    // without a handler, and -1 for a payload too short for its message.
    int Deliver(const Bytes& payload) { return DeliverLinkPayload(m_Chat, payload); }
    // Builds an incoming 556: the kind in 16 bits, the text, a 32-bit zero and the sender in 32
    // bits. The outgoing 555 has the same order and widths.
    static Bytes Chat(int iKind, const char* pText, int iSender)
    {
        return BitPacker().PutTypeID(556).Put((uint32_t)iKind, 16).PutString(pText).Put(0, 32).Put((uint32_t)iSender, 32).LinkPayload();
    }
    const std::vector<RecordingMsgBoard::Line>& Lines() const { return m_Host.m_Board.m_Lines; }

    TCtCommonData* m_pOldData = nullptr;
    TCtCommonData* m_pData = nullptr;
    // The order of these three counts: m_Chat is handed the addresses of the other two, so it is
    // built after them and destroyed before them.
    LoggingApp m_App;
    RecordingChatHost m_Host;
    TCtChatSystem m_Chat{&m_App, &m_Host};
};
} // namespace

TEST_F(ChatSystemTest, BindsToTheBoardOnceItExists)
{
    EXPECT_EQ(3, m_Chat.GetSystemType());
    // A bind that finds no board is not final: the same call succeeds further down, once the host
    // has one.
    m_Host.m_bBoardExists = false;
    m_Chat.BindMessageBoard();
    EXPECT_FALSE(m_Chat.IsReady());
    // Nothing is sent while not ready.
    m_Chat.SendChannelMsg(1, "early", 0, kOwnOID);
    m_Chat.SendEmotion(1, 1, "early");
    EXPECT_TRUE(m_Host.m_Sent.empty());
    m_Host.m_bBoardExists = true;
    m_Chat.BindMessageBoard();
    EXPECT_TRUE(m_Chat.IsReady());
    EXPECT_EQ(&m_Host.m_Board, m_Chat.GetMessageBoard());
    // Binding links both ways: the chat system keeps the board, and the board learns its chat
    // system.
    EXPECT_EQ(&m_Chat, m_Host.m_Board.GetChatSystem());
}

TEST_F(ChatSystemTest, SpeechSendsAPackedChannelMsgAndWaitsMoreThan45Steps)
{
    Bind();
    m_Chat.SendChannelMsg(1, "hello", 0, kOwnOID);
    ASSERT_EQ(1u, m_Host.SentOf(555).size());
    EXPECT_EQ(BitPacker().PutTypeID(555).Put(1, 16).PutString("hello").Put(0, 32).Put(kOwnOID, 32).LinkPayload(),
              m_Host.SentOf(555)[0]);
    // Speech that goes out is also handed to the host as a pet line; an emotion has no such check
    // here.
    EXPECT_EQ((std::vector<std::string>{"hello"}), m_Host.m_PetLines);
    // 15 updates of 3 steps: 45, not more.
    for (int i = 0; i < 15; ++i)
        m_Chat.UpdateSendTimers(3);
    m_Chat.SendChannelMsg(1, "again", 0, kOwnOID);
    EXPECT_EQ(1u, m_Host.SentOf(555).size());
    // The refused attempt is answered on the board instead of being sent or queued: the sent count
    // stays at 1 and group 3 gets one line.
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(kIntervalText, Lines()[0].sText);
    EXPECT_EQ(3, Lines()[0].iGroup);
    // An emotion has its own interval.
    m_Chat.SendEmotion(2, 3, "");
    EXPECT_EQ(1u, m_Host.SentOf(566).size());
    // The 16th update frees speech.
    m_Chat.UpdateSendTimers(3);
    EXPECT_TRUE(m_Chat.IsSpeechReady());
    // Sending is not limited to the kinds that the receiving side shows: 3 goes out here, while an
    // incoming 3 ends in an error log line.
    m_Chat.SendChannelMsg(3, "third", 0, kOwnOID);
    EXPECT_EQ(2u, m_Host.SentOf(555).size());
}

TEST_F(ChatSystemTest, WithoutAStubTheIntervalStartsAnyway)
{
    Bind();
    m_Host.m_bHasStub = false;
    m_Chat.SendChannelMsg(1, "lost", 0, kOwnOID);
    // Not being ready says that an attempt was made, not that a message left. The player gets no
    // board line about the loss either.
    EXPECT_FALSE(m_Chat.IsSpeechReady());
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatSystemTest, EmotionsMapMinusOneToNoneAndNeedSomethingToShow)
{
    Bind();
    // With both numbers -1 and no text the call ends before the interval starts, so the next
    // emotion is not held back by it.
    m_Chat.SendEmotion(-1, -1, "");
    EXPECT_TRUE(m_Host.m_Sent.empty());
    EXPECT_TRUE(m_Chat.IsEmotionReady());
    m_Chat.SendEmotion(-1, -1, "a");
    ASSERT_EQ(1u, m_Host.SentOf(566).size());
    // In an 8-bit field -1 becomes 255, the mark for no motion or no emotion. The text leads and
    // the sender's id comes before the two numbers.
    EXPECT_EQ(BitPacker().PutTypeID(566).PutString("a").Put(kOwnOID, 32).Put(255, 8).Put(255, 8).LinkPayload(),
              m_Host.SentOf(566)[0]);
    EXPECT_FALSE(m_Chat.IsEmotionReady());
    // Motion 4 is something to show, so what stops this call is the interval started by the one
    // before.
    m_Chat.SendEmotion(4, -1, "");
    EXPECT_EQ(1u, m_Host.SentOf(566).size());
    ASSERT_EQ(1u, Lines().size());
    EXPECT_EQ(3, Lines()[0].iGroup);
}

TEST_F(ChatSystemTest, PhraseTooLongForItsMessageIsRefusedByTheLinkWithALogLine)
{
    // Under code page 932 each \x82\xA0 pair is one two-byte character, so the phrase below takes
    // 2000 bytes against the limit of 1024.
    Pf::SetSetting("CODEPAGE", "932");
    DebugLogFile log;
    GDsTransportLayerLink link(nullptr, 1);
    // With a real link in the host the size check is the link's own, and its answer ends up in
    // m_LinkResults.
    m_Host.m_pLink = &link;
    Bind();
    std::string sPhrase;
    for (int i = 0; i < 1000; ++i)
        sPhrase += "\x82\xA0";
    m_Chat.SendEmotion(1, 1, GUtString(sPhrase.c_str()));
    // Reset ahead of the assertions, because a failed ASSERT leaves the test at once and would let
    // the setting 932 live on into later tests.
    Pf::SetSetting("CODEPAGE", "");
    ASSERT_EQ(1u, m_Host.m_LinkResults.size());
    EXPECT_FALSE(m_Host.m_LinkResults[0]);
    EXPECT_NE(std::string::npos, log.Text().find("msg 566 does not fit its maximum size 1024, msg refused"));
}

TEST_F(ChatSystemTest, SpeechLinesByKindAndSpeaker)
{
    Bind();
    LogCapture capture;
    // All five messages return 1, yet only three make a line: sender 9999 has no name in the host
    // and is dropped, and kind 3 is unknown. Sender 0 is not looked on as a stranger, so its text
    // is shown.
    EXPECT_EQ(1, Deliver(Chat(1, "hi all", 7001)));
    EXPECT_EQ(1, Deliver(Chat(2, "guild", 7001)));
    EXPECT_EQ(1, Deliver(Chat(1, "from nobody", 0)));
    EXPECT_EQ(1, Deliver(Chat(1, "stranger", 9999)));
    EXPECT_EQ(1, Deliver(Chat(3, "group", 7001)));
    ASSERT_EQ(3u, Lines().size());
    EXPECT_EQ("Ann:hi all", Lines()[0].sText);
    // The message kind and the board group are different numbers: kind 1 goes to group 0, kind 2
    // to group 2.
    EXPECT_EQ(0, Lines()[0].iGroup);
    EXPECT_EQ("Ann:guild", Lines()[1].sText);
    EXPECT_EQ(2, Lines()[1].iGroup);
    // A line without a speaker shows the server's text alone.
    EXPECT_EQ("from nobody", Lines()[2].sText);
    EXPECT_EQ(0, Lines()[2].iGroup);
    // Only the first line had a known speaker on the general channel.
    ASSERT_EQ(1u, m_Host.m_Shown.size());
    EXPECT_EQ("bubble", m_Host.m_Shown[0].sWhat);
    EXPECT_EQ(7001, m_Host.m_Shown[0].iOID);
    EXPECT_EQ("hi all", m_Host.m_Shown[0].sText);
    // A single entry, from kind 3. The unknown sender 9999 was dropped without a log line.
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ(1, capture.Messages()[0].iType);
    EXPECT_EQ("ERROR", capture.Messages()[0].sTitle);
    EXPECT_EQ("TCtChatSystem::OnChatMsg() unknown channel message!!!", capture.Messages()[0].sText);
}

TEST_F(ChatSystemTest, FinishedLinesAndCreatureSpeech)
{
    Bind();
    // 569 and 570 bring their text ready to show, and it lands unchanged in groups 1 and 2. 563
    // names the group in the message itself, here 6.
    Deliver(BitPacker().PutTypeID(569).Put(1, 32).PutString("[P] x").LinkPayload());
    Deliver(BitPacker().PutTypeID(570).Put(1, 32).PutString("[G] y").Put(0, 1).LinkPayload());
    Deliver(BitPacker().PutTypeID(563).PutString("notice").Put(6, 32).LinkPayload());
    // Unlike an unknown player's chat, speech of an unnamed creature is kept and shown under a
    // fallback name, as 301 and 401 show. The last bit asks for a bubble: 301 and 401 set it
    // without effect, 400 leaves it off.
    Deliver(BitPacker().PutTypeID(564).PutString("grr").Put(300, 32).Put(1, 1).LinkPayload());
    Deliver(BitPacker().PutTypeID(564).PutString("who").Put(301, 32).Put(1, 1).LinkPayload());
    Deliver(BitPacker().PutTypeID(565).PutString("buy").Put(400, 32).Put(0, 1).LinkPayload());
    Deliver(BitPacker().PutTypeID(565).PutString("sell").Put(401, 32).Put(1, 1).LinkPayload());
    const std::vector<std::pair<std::string, int>> kExpected = {
        {"[P] x", 1},     {"[G] y", 2},          {"notice", 6},           {"Wolf:grr", 0},
        {"Unknown Monster:who", 0}, {"Smith:buy", 0}, {"Unknown NPC:sell", 0}};
    // This has to be an ASSERT: the loop indexes Lines() by the expected count and would read past
    // the end of a shorter list.
    ASSERT_EQ(kExpected.size(), Lines().size());
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        EXPECT_EQ(kExpected[i].first, Lines()[i].sText) << i;
        EXPECT_EQ(kExpected[i].second, Lines()[i].iGroup) << i;
    }
    // A bubble only for the known monster that asked for one.
    ASSERT_EQ(1u, m_Host.m_Shown.size());
    EXPECT_EQ(TCtChatHost::kMonster, m_Host.m_Shown[0].iKind);
    EXPECT_EQ(300, m_Host.m_Shown[0].iOID);
}

TEST_F(ChatSystemTest, EmotionsGoToTheirActorsOnly)
{
    Bind();
    Deliver(BitPacker().PutTypeID(566).PutString("yay").Put(7001, 32).Put(12, 8).Put(255, 8).LinkPayload());
    // The host has no name for 7002, so this one is taken without effect and four messages give
    // three entries.
    Deliver(BitPacker().PutTypeID(566).PutString("yay").Put(7002, 32).Put(12, 8).Put(255, 8).LinkPayload());
    // The numbering turns round between the two groups of messages: for speech 564 is the monster
    // and 565 the NPC, for emotions 567 is the NPC and 568 the monster.
    Deliver(BitPacker().PutTypeID(567).PutString("").Put(400, 32).Put(255, 8).Put(4, 8).LinkPayload());
    Deliver(BitPacker().PutTypeID(568).PutString("").Put(300, 32).Put(1, 8).Put(2, 8).LinkPayload());
    ASSERT_EQ(3u, m_Host.m_Shown.size());
    EXPECT_EQ(TCtChatHost::kPlayer, m_Host.m_Shown[0].iKind);
    EXPECT_EQ(12, m_Host.m_Shown[0].iMotion);
    // 255 reaches the actor as it came; it is not turned back into the -1 that SendEmotion
    // accepts.
    EXPECT_EQ(255, m_Host.m_Shown[0].iEmotion);
    EXPECT_EQ("yay", m_Host.m_Shown[0].sText);
    EXPECT_EQ(TCtChatHost::kNPC, m_Host.m_Shown[1].iKind);
    EXPECT_EQ(4, m_Host.m_Shown[1].iEmotion);
    EXPECT_EQ(TCtChatHost::kMonster, m_Host.m_Shown[2].iKind);
    // The text of an emotion, "yay" here, goes to the actor only and makes no board line.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatSystemTest, BeforeTheBoardSpeechIsDroppedButRoomsAreHandled)
{
    m_Host.m_bBoardExists = false;
    m_Chat.BindMessageBoard();
    // The 1 tells that the handler ran, not that anything was shown.
    EXPECT_EQ(1, Deliver(Chat(1, "early", 7001)));
    EXPECT_EQ(1, Deliver(BitPacker().PutTypeID(564).PutString("x").Put(300, 32).Put(1, 1).LinkPayload()));
    EXPECT_EQ(1, Deliver(BitPacker().PutTypeID(566).PutString("x").Put(7001, 32).Put(1, 8).Put(1, 8).LinkPayload()));
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_Host.m_Shown.empty());
    // A create result needs no board: room 7 becomes the current one and a join request goes out
    // at once.
    EXPECT_EQ(1, Deliver(BitPacker().PutTypeID(552).Put(7, 16).Put(0, 32).LinkPayload()));
    EXPECT_EQ(7, m_Chat.GetCurChannelID());
    EXPECT_EQ(1u, m_Host.SentOf(553).size());
}

TEST_F(ChatSystemTest, FormatCharactersInTextsAndNamesShowVerbatim)
{
    Bind();
    // If the text or the name were ever used as a format string, %s would read an argument that
    // was not passed and %n would write through one. Both places must take them as plain data.
    m_Host.m_Names[{TCtChatHost::kPlayer, 7003}] = "%s%n%x";
    Deliver(Chat(1, "%s%n%x", 7003));
    Deliver(Chat(1, "%s%n%x", 0));
    Deliver(BitPacker().PutTypeID(564).PutString("%n%n").Put(1, 32).Put(0, 1).LinkPayload());
    ASSERT_EQ(3u, Lines().size());
    EXPECT_EQ("%s%n%x:%s%n%x", Lines()[0].sText);
    EXPECT_EQ("%s%n%x", Lines()[1].sText);
    EXPECT_EQ("Unknown Monster:%n%n", Lines()[2].sText);
    EXPECT_EQ("%s%n%x", m_Host.m_Shown[0].sText);
    // A room name too.
    Deliver(BitPacker()
                .PutTypeID(559)
                .Align()
                .PutTypedInt(1, 8)
                .PutTypedInt(3, 8)
                .PutTypedInt(1, 32)
                .PutTypedInt(2, 32)
                .PutTypedInt(3, 8)
                .PutTypedString("%s%n%x")
                .PutTypedInt(0, 1)
                .PutTypedInt(0, 1)
                .LinkPayload());
    ASSERT_NE(nullptr, m_Chat.FindChannel(3));
    EXPECT_STREQ("%s%n%x", m_Chat.FindChannel(3)->m_sName.c_str());
}

// ---- Rooms.

TEST_F(ChatSystemTest, CreateResultJoinsWithTheRememberedValues)
{
    // The create result brings the new room's id but neither option nor texts, so CreateChannel
    // has to keep its arguments for the join that follows.
    EXPECT_EQ(0, m_Chat.CreateChannel(1234, 5, "first", "second"));
    ASSERT_EQ(1u, m_Host.SentOf(551).size());
    EXPECT_EQ(BitPacker().PutTypeID(551).Put(1234, 32).Put(5, 8).PutString("first").PutString("second").LinkPayload(),
              m_Host.SentOf(551)[0]);
    Deliver(BitPacker().PutTypeID(552).Put(7, 16).Put(0, 32).LinkPayload());
    EXPECT_EQ(7, m_Chat.GetCurChannelID());
    ASSERT_EQ(1u, m_Host.SentOf(553).size());
    // The join puts the option 5 before the value 1234, the reverse of the create request, and
    // takes only the second text. Its last string is empty because no JoinChannel has set a member
    // text yet.
    EXPECT_EQ(BitPacker().PutTypeID(553).Put(7, 16).Put(5, 8).Put(1234, 32).PutString("second").PutString("").LinkPayload(),
              m_Host.SentOf(553)[0]);
    EXPECT_TRUE(m_App.m_Lines.empty());
}

TEST_F(ChatSystemTest, FullCreateResultLogsAndJoinsNothing)
{
    m_Chat.CreateChannel(1, 1, "a", "b");
    // 0xFFFF in the id field stands for a failed creation and must not be taken for room 65535:
    // the current id stays 0.
    Deliver(BitPacker().PutTypeID(552).Put(0xFFFF, 16).Put(0, 32).LinkPayload());
    EXPECT_EQ(0, m_Chat.GetCurChannelID());
    EXPECT_TRUE(m_Host.SentOf(553).empty());
    ASSERT_EQ(1u, m_App.m_Lines.size());
    EXPECT_EQ("\xE3\xD6\x93\x56\x8E\xBA\x95\x70\x93\xB9\x9B\xDF\x9F\xDE", m_App.m_Lines[0]);
}

TEST_F(ChatSystemTest, JoinAndQuitResults)
{
    // The app's lines for a failed join and for leaving are looked up in the host's strings under
    // these two numbers.
    m_Host.m_Strings[1022] = "join failed";
    m_Host.m_Strings[1023] = "left";
    EXPECT_EQ(1, m_Chat.JoinChannel(9, 77, "member", "room", 2));
    EXPECT_EQ(2, m_Chat.GetChannelOption());
    EXPECT_STREQ("room", m_Chat.GetChannelText().c_str());
    EXPECT_STREQ("member", m_Chat.GetMemberText().c_str());
    Deliver(BitPacker().PutTypeID(554).Put(9, 16).Put(0, 4).Put(0, 32).LinkPayload());
    EXPECT_EQ(9, m_Chat.GetCurChannelID());
    // 5 and 15, the largest value of the 4-bit result, both count as a failed join. Their room 12
    // does not displace the current room 9.
    Deliver(BitPacker().PutTypeID(554).Put(12, 16).Put(5, 4).Put(0, 32).LinkPayload());
    Deliver(BitPacker().PutTypeID(554).Put(12, 16).Put(15, 4).Put(0, 32).LinkPayload());
    EXPECT_EQ(9, m_Chat.GetCurChannelID());
    Deliver(BitPacker().PutTypeID(558).Put(9, 16).Put(0, 32).LinkPayload());
    EXPECT_EQ(0, m_Chat.GetCurChannelID());
    EXPECT_EQ((std::vector<std::string>{"[Create Channel] ChannelID = 9 OK", "join failed", "join failed", "left"}),
              m_App.m_Lines);
    // The later create result's join carries the member text remembered here.
    m_Chat.CreateChannel(3, 4, "x", "y");
    Deliver(BitPacker().PutTypeID(552).Put(8, 16).Put(0, 32).LinkPayload());
    // The first 553 is the direct JoinChannel above, the second follows from the create result.
    // CreateChannel replaced the value, the option and the room text, but not the member text.
    ASSERT_EQ(2u, m_Host.SentOf(553).size());
    EXPECT_EQ(BitPacker().PutTypeID(553).Put(8, 16).Put(4, 8).Put(3, 32).PutString("y").PutString("member").LinkPayload(),
              m_Host.SentOf(553)[1]);
}

TEST_F(ChatSystemTest, RequestsWithoutAStubSendAndRememberNothing)
{
    m_Host.m_bHasStub = false;
    // CreateChannel gives 0 when it does send, too. Only JoinChannel's result tells the cases
    // apart: 1 when sent, 0 here.
    EXPECT_EQ(0, m_Chat.CreateChannel(5, 6, "a", "b"));
    EXPECT_EQ(0, m_Chat.JoinChannel(1, 2, "m", "r", 3));
    m_Chat.QuitChannel(1, 2);
    // A request that could not go out leaves no values behind, so a later create result cannot
    // join with them.
    EXPECT_EQ(0, m_Chat.GetChannelValue());
    EXPECT_EQ(0, m_Chat.GetChannelOption());
    EXPECT_TRUE(m_Chat.GetChannelText().IsEmpty());
    EXPECT_TRUE(m_Chat.GetMemberText().IsEmpty());
    m_Host.m_bHasStub = true;
    m_Chat.QuitChannel(4, 1);
    m_Chat.GetChannelInfo(4, 2);
    m_Chat.GetChannelPlayer(4, 3);
    // The first 557 in the list is the call with 4 and 1, which also proves that QuitChannel(1, 2)
    // sent nothing while the stub was missing.
    EXPECT_EQ(BitPacker().PutTypeID(557).Put(4, 16).Put(1, 32).LinkPayload(), m_Host.SentOf(557).at(0));
    EXPECT_EQ(BitPacker().PutTypeID(561).Put(4, 16).Put(2, 32).LinkPayload(), m_Host.SentOf(561).at(0));
    EXPECT_EQ(BitPacker().PutTypeID(562).Put(4, 16).Put(3, 32).LinkPayload(), m_Host.SentOf(562).at(0));
}

namespace
{
// Appends one room record in the order of the list message. Two values derive from the id, so room
// 5 carries 105 and 205 and a mix-up between rooms would show. It returns the packer it was given,
// not a copy.
BitPacker& Room(BitPacker& p, int iID, const char* pName, int iLocked)
{
    return p.PutTypedInt((uint32_t)iID, 8)
        .PutTypedInt(100u + (uint32_t)iID, 32)
        .PutTypedInt(200u + (uint32_t)iID, 32)
        .PutTypedInt(3, 8)
        .PutTypedString(pName)
        .PutTypedInt(1, 1)
        .PutTypedInt((uint32_t)iLocked, 1);
}
} // namespace

TEST_F(ChatSystemTest, RoomListIsReplacedAndKeepsTheLockMark)
{
    BitPacker p;
    p.PutTypeID(559).Align().PutTypedInt(2, 8);
    Room(p, 4, "open", 0);
    Room(p, 5, "locked", 1);
    Deliver(p.LinkPayload());
    ASSERT_EQ(2, m_Chat.GetChannelCount());
    // Read only before the next list arrives, since that one replaces the rooms.
    GSyChannelInfo* pLocked = m_Chat.FindChannel(5);
    ASSERT_NE(nullptr, pLocked);
    // The lock bit does not stay a bit: a locked room gets this mark as text, an open one an empty
    // string.
    EXPECT_STREQ("\x8D\xBD", pLocked->m_sLockMark.c_str());
    EXPECT_STREQ("locked", pLocked->m_sName.c_str());
    EXPECT_EQ(105, pLocked->m_iValue1);
    EXPECT_EQ(205, pLocked->m_iValue2);
    EXPECT_EQ(3, pLocked->m_iValue3);
    EXPECT_EQ(1, pLocked->m_iFlag);
    EXPECT_TRUE(m_Chat.FindChannel(4)->m_sLockMark.IsEmpty());
    // Count 0 empties the list.
    Deliver(BitPacker().PutTypeID(559).Align().PutTypedInt(0, 8).LinkPayload());
    EXPECT_EQ(0, m_Chat.GetChannelCount());
}

TEST_F(ChatSystemTest, RoomListReadStopsAtTheFirstBadItem)
{
    DebugLogFile log;
    // Without typed framing not even the count reads.
    Deliver(BitPacker().PutTypeID(559).Align().Put(1, 8).Put(4, 8).Put(0, 32).Put(0, 32).Put(0, 8).PutString("x").Put(0, 2).LinkPayload());
    EXPECT_EQ(0, m_Chat.GetChannelCount());
    // Three rooms announced, the third cut after its name: the first two stay.
    BitPacker p;
    p.PutTypeID(559).Align().PutTypedInt(3, 8);
    Room(p, 1, "one", 0);
    Room(p, 2, "two", 1);
    p.PutTypedInt(3, 8).PutTypedInt(1, 32).PutTypedInt(2, 32).PutTypedInt(3, 8).PutTypedString("three");
    Deliver(p.LinkPayload());
    EXPECT_EQ(2, m_Chat.GetChannelCount());
    EXPECT_NE(nullptr, m_Chat.FindChannel(1));
    EXPECT_NE(nullptr, m_Chat.FindChannel(2));
    // Only the two closing bits of room 3 were missing, yet it is left out whole rather than kept
    // with defaults.
    EXPECT_EQ(nullptr, m_Chat.FindChannel(3));
    EXPECT_NE(std::string::npos, log.Text().find("room 3 of 3 cannot be read"));
    // The same room id twice: the later one stays.
    BitPacker twice;
    twice.PutTypeID(559).Align().PutTypedInt(2, 8);
    Room(twice, 6, "old", 0);
    Room(twice, 6, "new", 0);
    Deliver(twice.LinkPayload());
    // Rooms are kept by id, so the count can be lower than the number the message announced.
    ASSERT_EQ(1, m_Chat.GetChannelCount());
    EXPECT_STREQ("new", m_Chat.FindChannel(6)->m_sName.c_str());
}

TEST_F(ChatSystemTest, MemberListsKeepTheFirstNameAndStopAtACut)
{
    Deliver(BitPacker().PutTypeID(560).Align().PutTypedInt(4, 8).PutTypedInt(2, 16).PutTypedInt(10, 16).PutTypedString("Ann").PutTypedInt(11, 16).PutTypedString("Bo").LinkPayload());
    // A second list for room 4 adds to the first instead of replacing it. Member 10 keeps the name
    // "Ann", the opposite of the room list, where the later entry wins. Member 12 has an id but no
    // name, so reading stops there and 12 is not added.
    Deliver(BitPacker().PutTypeID(560).Align().PutTypedInt(4, 8).PutTypedInt(2, 16).PutTypedInt(10, 16).PutTypedString("Zed").PutTypedInt(12, 16).LinkPayload());
    const auto& rooms = m_Chat.GetChannelPlayers();
    ASSERT_EQ(1u, rooms.size());
    const auto& members = rooms.at(4);
    ASSERT_EQ(2u, members.size());
    EXPECT_STREQ("Ann", members.at(10).c_str());
    EXPECT_STREQ("Bo", members.at(11).c_str());
}

TEST_F(ChatSystemTest, ClientToServerIdsHaveNoHandler)
{
    Bind();
    const int iBefore = (int)Lines().size();
    // 555 is what the client itself sends. Coming in, it is well formed but finds no handler,
    // hence 0 and not -1.
    EXPECT_EQ(0, Deliver(BitPacker().PutTypeID(555).Put(1, 16).PutString("x").Put(0, 32).Put(7001, 32).LinkPayload()));
    EXPECT_EQ(iBefore, (int)Lines().size());
    // A truncated message never reaches a handler.
    EXPECT_EQ(-1, Deliver(BitPacker().PutTypeID(556).Put(1, 16).PutString("cut").LinkPayload()));
    EXPECT_TRUE(Lines().empty());
}
