// The one-pass field archives against the stream's own single-field calls: KLib's message catalogues
// for random field values, and texts and lent streams at every bit offset of a word.
#include "KLib/GDS/GDsApp.h"
#include "KLib/GDS/GDsMetaServerServerProtocol.h"
#include "KLib/GSY/CSyDvCardSystem.h"
#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/GSY/GSyIMMsg.h"
#include "KLib/Utility/GUtFieldPass.h"
#include "support/FieldPassFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
template <class... M> void Add(GUtSerializableFactory& f)
{
    (f.Register(new GUtSerialFactEntryT<M>), ...);
}

// The head's width in the case at hand: fresh copies read with it too.
int g_iHeadBits = 5;

// Numbers around two texts, a float and a field written through the lent stream in between.
struct TextBody
{
    int iHead = 0;
    GUtString sFirst;
    int iMiddle = 0;
    GUtString sSecond;
    float f = 0;
    int iLent = 0;
    int iTail = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(iHead, g_iHeadBits);
        a.Str(sFirst);
        a.Int(iMiddle, 3);
        a.Str(sSecond);
        a.Float(f);
        if constexpr (A::kReading)
        {
            if (a.Good() && !a.Stream()->ReadInt(iLent, 7))
                a.Fail();
        }
        else
            a.Stream()->WriteInt(iLent, 7);
        a.Int(iTail, 32);
    }
};

// A test body as a message that keeps the stream's framing, which each case sets.
template <class Body, int ID> struct BodyMsg : public GUtMsgT<BodyMsg<Body, ID>, ID, 4096>, public Body
{
    void SerializeTo(GUtStream* pStream) override { GUtWriteFields(static_cast<Body&>(*this), pStream, FALSE); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        return GUtReadFields(static_cast<Body&>(*this), pStream, FALSE);
    }
};
using TextMsg = BodyMsg<TextBody, 900>;

// A lent stream's user that turns the framing over halfway: the fields after it are framed as the
// stream now says, not as the archive began.
struct FramingBody
{
    int iBefore = 0;
    int iLent = 0;
    int iAfter = 0;
    float f = 0;
    GUtString s;
    template <class A> void Fields(A& a)
    {
        a.Int(iBefore, 9);
        GUtStream* pStream = a.Stream();
        if (pStream->IsTypeCheck())
            pStream->DisableTypeCheck();
        else
            pStream->EnableTypeCheck();
        if constexpr (A::kReading)
        {
            if (a.Good() && !pStream->ReadInt(iLent, 7))
                a.Fail();
        }
        else
            pStream->WriteInt(iLent, 7);
        a.Int(iAfter, 20);
        a.Float(f);
        a.Str(s);
    }
};

using FramingMsg = BodyMsg<FramingBody, 901>;
} // namespace

TEST(GUtFieldPassTest, FieldsAfterALentStreamChangedItsFramingAreFramedAsTheStreamSays)
{
    for (BOOL bChecked : {FALSE, TRUE})
        for (int iLead = 0; iLead < 64; iLead += 9)
        {
            FramingMsg msg;
            msg.iBefore = 300;
            msg.iLent = 77;
            msg.iAfter = 654321;
            msg.f = -3.25f;
            msg.s = "after the turn";
            const std::string where = std::string(bChecked ? "checked" : "plain") + ", lead " + std::to_string(iLead);
            const FieldPassWrite byPass = WriteMessageWay(msg, true, 3, 256, iLead, bChecked);
            ASSERT_TRUE(byPass == WriteMessageWay(msg, false, 3, 256, iLead, bChecked)) << where;
            GUtSerialFactEntryT<FramingMsg> entry;
            entry.GetPrototype();
            const int iBytes = byPass.iBitSize / 8 + 1;
            const FieldPassRead a = ReadMessageWay(entry, true, byPass, iBytes, iLead, bChecked);
            ASSERT_TRUE(a == ReadMessageWay(entry, false, byPass, iBytes, iLead, bChecked)) << where;
            EXPECT_TRUE(a.bOk) << where;
        }
}

TEST(GUtFieldPassTest, KLibCataloguesWriteAndReadTheSameBitsThroughThePassAsFieldByField)
{
    GUtSerializableFactory chat, im, card;
    Add<CreateChannelMsg, CreateChannelResult, JoinChannelMsg, JoinChannelResult, ChannelMsg, ChatMsg, QuitChannelMsg, QuitChannelResult, ChannelInfoMsg, ChannelPlayerMsg, GetChannelInfoMsg, GetChannelPlayerMsg, GeneralMsg, MonsterMsg, NPCMsg, EmotionMsg, NPCEMMsg, MonsterEMMsg, GroupMsg, GuildMsg>(chat);
    Add<AddFriendMsg, UpdateFriendMsg, AddGroupMsg, AddGroupResultMsg, UpdateGroupMsg, RemoveFriendResult, RemoveFriendMsg, RemoveGroupMsg, AddFriendResultMsg, RemoveGroupResultMsg, ChangeGroupMsg, ChangeGroupResultMsg, SendMailMsg, SendMailResultMsg, SendGotMailMsg, UpdateMailMsg, ReadMailMsg, ReadMailResultMsg, SendUnReadCntMsg, GetMailSubjectMsg, SendMailSubjectMsg, ReplyMailMsg, GetFriendListMsg, SendFriendListMsg, GetGroupListMsg, SendGroupListMsg, RemoveMailMsg, RemoveMailResultMsg, GetUnReadCntMsg, GetRequestCntMsg, SendRequestMsg, GetRequestMsg, SendRequestResultMsg, SendResponseRequestMsg, GetMailSubjectByMailIDMsg, SendMailSubjectByMailIDMsg, SendMessageMsg, GetMessageMsg, CheckFriendOnlineMsg, OnlineFriendListMsg, GMToPlayerMsg, PlayerToGMMsg, ByNameMsg, SystemMsg, CheckOfflineMsg, OfflineResultMsg, FinishPetitionMsg, SendSMSMsg, SMSResultMsg, AskAddFriendMsg, AskAddFriendResultMsg>(im);
    Add<SendCodeMsg, CheckCodeResultMsg, ChargeCodeMsg, ChargeCodeResultMsg>(card);
    GDsSystemMsgFactory app;
    int iFilled = 0;
    iFilled += ExpectBothWaysAgree(chat, "chat");
    iFilled += ExpectBothWaysAgree(im, "IM");
    iFilled += ExpectBothWaysAgree(card, "card");
    iFilled += ExpectBothWaysAgree(app, "app");
    iFilled += ExpectBothWaysAgree(*GDsMetaServerServerMsgFactory::Instance(), "meta server");
    EXPECT_GT(iFilled, 300);
}

// Texts of every short length put at every bit of a word, in both framings, with a roomy buffer and one
// that ends inside the message's last words: the pass keeps the bits around each text and after the
// lent field as the single-field calls do, and reads back what they read.
TEST(GUtFieldPassTest, TextsAtEveryOffsetAndALentStreamGiveTheSameBitsAsFieldByField)
{
    int iCases = 0;
    for (int iLength = 0; iLength <= 19; ++iLength)
        for (int iBits = 1; iBits <= 32; iBits += 3)
            for (int iLead = 0; iLead < 64; iLead += 5)
                for (BOOL bChecked : {FALSE, TRUE})
                {
                    TextMsg msg;
                    g_iHeadBits = iBits;
                    msg.iHead = (int)(0x9ABCDEF1u >> (32 - iBits));
                    msg.sFirst = std::string((size_t)iLength, 'x').c_str();
                    msg.iMiddle = 5;
                    msg.sSecond = std::string((size_t)((iLength * 7) % 23), 'q').c_str();
                    msg.f = -3.25f;
                    msg.iLent = 99;
                    msg.iTail = -2;
                    const std::string where = "length " + std::to_string(iLength) + ", head " + std::to_string(iBits) +
                                              " bits, lead " + std::to_string(iLead) + (bChecked ? ", checked" : "");
                    const FieldPassWrite byPass = WriteMessageWay(msg, true, 7, 256, iLead, bChecked);
                    ASSERT_TRUE(byPass == WriteMessageWay(msg, false, 7, 256, iLead, bChecked)) << where;
                    const int iBytes = byPass.iBitSize / 8 + 1;
                    for (int iTight : {iBytes, iBytes + 5})
                        ASSERT_TRUE(WriteMessageWay(msg, true, 9, iTight, iLead, bChecked) ==
                                    WriteMessageWay(msg, false, 9, iTight, iLead, bChecked))
                            << where << ", " << iTight << " bytes";
                    // Read back from the exact bytes, and from bytes cut inside the message.
                    GUtSerialFactEntryT<TextMsg> entry;
                    entry.GetPrototype();
                    for (int iCut : {iBytes, iBytes - 1, iBytes / 2 + 1})
                    {
                        if ((iCut * 8) < iLead)
                            continue;
                        const FieldPassRead a = ReadMessageWay(entry, true, byPass, iCut, iLead, bChecked);
                        const FieldPassRead b = ReadMessageWay(entry, false, byPass, iCut, iLead, bChecked);
                        ASSERT_TRUE(a == b) << where << ", read from " << iCut << " bytes: " << a.bOk << " / " << b.bOk;
                        if (iCut == iBytes)
                        {
                            ASSERT_TRUE(a.bOk) << where;
                        }
                    }
                    ++iCases;
                }
    EXPECT_EQ(20 * 11 * 13 * 2, iCases);
}

namespace
{
// Two texts between numbers, in the stream's framing.
struct TwoTexts
{
    int iHead = 0;
    GUtString sFirst;
    int iMiddle = 0;
    GUtString sSecond;
    int iTail = 0;
    template <class A> void Fields(A& a)
    {
        a.Int(iHead, 5);
        a.Str(sFirst);
        a.Int(iMiddle, 3);
        a.Str(sSecond);
        a.Int(iTail, 32);
    }
};

void Framing(GUtMemoryStream& s, BOOL bChecked, BOOL bUTF8)
{
    if (bChecked)
        s.EnableTypeCheck();
    else
        s.DisableTypeCheck();
    s.SetUTF8(bUTF8);
}

// Writes the texts through the pass or field by field into iBytes of junk from bit iLead on.
FieldPassWrite WriteTexts(TwoTexts& t, bool bPass, int iBytes, int iLead, BOOL bChecked, BOOL bUTF8)
{
    GUtMemoryStream s(iBytes, TRUE);
    uint32_t u = 0x2545F491u + (uint32_t)iBytes;
    for (int i = 0; i < iBytes; ++i)
    {
        u = u * 1664525u + 1013904223u;
        s.GetBuffer()[i] = (char)(u >> 24);
    }
    s.SetRefuseOverflow(TRUE);
    s.SetBitPosition(iLead, TRUE);
    Framing(s, bChecked, bUTF8);
    if (bPass)
        GUtWriteFields(t, &s, FALSE);
    else
    {
        FieldByField byField;
        GUtWriteFields(t, &s, FALSE);
    }
    return {std::vector<char>(s.GetBuffer(), s.GetBuffer() + iBytes), s.GetBitPosition(), s.GetBitSize(),
            s.GetWriteError(), s.GetErrorCode()};
}

struct TextsRead
{
    BOOL bOk = FALSE;
    int iPosition = 0;
    int iErrorCode = 0;
    std::string first, second;
    bool bNulAfter = false;
    int iHead = 0, iMiddle = 0, iTail = 0;
    bool operator==(const TextsRead&) const = default;
};

// Gives s the text, in a buffer of iRoom bytes when that is more than the text needs.
void AssignInRoom(GUtString& s, const char* pText, int iRoom)
{
    if (iRoom == 0)
    {
        s = pText;
        return;
    }
    s.Assign(std::string((size_t)iRoom - 1, 'w').c_str(), iRoom - 1);
    s.Assign(pText, (int)std::strlen(pText));
}

// Reads the texts from the first iBytes of bytes (a buffer of just that size), into fields that hold
// other values before (in buffers of iRoom bytes, when given).
TextsRead ReadTexts(const std::vector<char>& bytes, int iBytes, bool bPass, int iLead, BOOL bChecked, BOOL bUTF8,
                    int iRoom = 0)
{
    std::vector<char> in(bytes.begin(), bytes.begin() + iBytes);
    GUtMemoryStream s(in.data(), iBytes);
    s.MarkFull();
    s.SetBitPosition(iLead, FALSE);
    Framing(s, bChecked, bUTF8);
    TwoTexts t;
    t.iHead = 9;
    AssignInRoom(t.sFirst, "left as it was", iRoom);
    t.iMiddle = 2;
    AssignInRoom(t.sSecond, "also left", iRoom);
    t.iTail = -5;
    TextsRead r;
    if (bPass)
        r.bOk = GUtReadFields(t, &s, FALSE);
    else
    {
        FieldByField byField;
        r.bOk = GUtReadFields(t, &s, FALSE);
    }
    r.iPosition = s.GetBitPosition();
    r.iErrorCode = s.GetErrorCode();
    r.first.assign(t.sFirst.c_str(), (size_t)t.sFirst.Length());
    r.second.assign(t.sSecond.c_str(), (size_t)t.sSecond.Length());
    r.bNulAfter = t.sFirst.c_str()[t.sFirst.Length()] == '\0' && t.sSecond.c_str()[t.sSecond.Length()] == '\0';
    r.iHead = t.iHead;
    r.iMiddle = t.iMiddle;
    r.iTail = t.iTail;
    return r;
}

// n bytes of one kind: letters, letters with a NUL in the middle, or bytes of 0x80 and above.
std::string TextOf(int iKind, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += iKind == 2 ? (char)(0xA1 + i % 90) : (char)('a' + i % 26);
    if (iKind == 1 && n > 0)
        text[(size_t)n / 2] = '\0';
    return text;
}
} // namespace

// Texts of every length to 80, of letters, with a NUL inside and of high bytes, at bit offsets inside a
// word and where the text crosses a 4 KiB page of the buffer, in both framings, with and without the
// UTF-8 conversion: the pass writes the bits, positions and refusals of the single-field calls (also
// into buffers that end inside the message), and reads what they read from the whole bytes, from bytes
// that end inside the first text and from bytes whose first text lost its NUL.
TEST(GUtFieldPassTest, TextsOfEveryLengthToEightyGiveTheBitsAndReadsOfTheSingleFieldCalls)
{
    const int aLeads[] = {0, 5, 58, 63, (4096 - 40) * 8 + 3, (4096 - 9) * 8 + 6};
    int iCases = 0;
    for (int n = 0; n <= 80; ++n)
        for (int iKind = 0; iKind < 3; ++iKind)
            for (int iLead : aLeads)
                for (BOOL bChecked : {FALSE, TRUE})
                    for (BOOL bUTF8 : {FALSE, TRUE})
                    {
                        const std::string first = TextOf(iKind, n), second = TextOf(iKind, (n * 7 + 3) % 81);
                        TwoTexts t;
                        t.iHead = 21;
                        t.sFirst.Assign(first.data(), (int)first.size());
                        t.iMiddle = 6;
                        t.sSecond.Assign(second.data(), (int)second.size());
                        t.iTail = -123456789;
                        const std::string where = "length " + std::to_string(n) + ", kind " + std::to_string(iKind) +
                                                  ", lead " + std::to_string(iLead) + (bChecked ? ", checked" : "") +
                                                  (bUTF8 ? ", UTF-8" : "");
                        const int iRoom = iLead / 8 + 800;
                        const FieldPassWrite w = WriteTexts(t, true, iRoom, iLead, bChecked, bUTF8);
                        ASSERT_TRUE(w == WriteTexts(t, false, iRoom, iLead, bChecked, bUTF8)) << where;
                        ASSERT_FALSE(w.bWriteError) << where;
                        const int iBytes = w.iBitSize / 8 + 1;
                        // The first text's bytes start here, its NUL (unconverted) n bytes on.
                        const int b = (iLead + (bChecked ? 17 + 14 : 5 + 11) + 7) / 8;
                        for (int iTight : {iBytes, iBytes - 1, b + n / 2, b + n + 1, iBytes + 9})
                            ASSERT_TRUE(WriteTexts(t, true, iTight, iLead, bChecked, bUTF8) ==
                                        WriteTexts(t, false, iTight, iLead, bChecked, bUTF8))
                                << where << ", written into " << iTight << " bytes";
                        for (int iCut : {iBytes, b + n, b + n + 1, b + 3})
                        {
                            const TextsRead a = ReadTexts(w.buffer, iCut, true, iLead, bChecked, bUTF8);
                            ASSERT_TRUE(a == ReadTexts(w.buffer, iCut, false, iLead, bChecked, bUTF8))
                                << where << ", read from " << iCut << " bytes";
                            // Into strings that own room for any of the texts, as a message read again.
                            ASSERT_TRUE(ReadTexts(w.buffer, iCut, true, iLead, bChecked, bUTF8, 100) ==
                                        ReadTexts(w.buffer, iCut, false, iLead, bChecked, bUTF8, 100))
                                << where << ", read from " << iCut << " bytes into owned room";
                            // What the text's bytes say, whatever either way does.
                            if (!bUTF8 && iCut == iBytes)
                            {
                                const bool bNoNul = first.find('\0') == std::string::npos &&
                                                    second.find('\0') == std::string::npos;
                                ASSERT_EQ(a.bOk != FALSE, bNoNul) << where;
                                if (a.bOk)
                                {
                                    EXPECT_EQ(a.first, first) << where;
                                    EXPECT_EQ(a.second, second) << where;
                                    EXPECT_EQ(a.iTail, -123456789) << where;
                                }
                            }
                        }
                        if (!bUTF8 || iKind == 0)
                        {
                            std::vector<char> lost = w.buffer;
                            lost[(size_t)(b + n)] = 'Z';
                            const TextsRead a = ReadTexts(lost, iBytes, true, iLead, bChecked, bUTF8);
                            ASSERT_TRUE(a == ReadTexts(lost, iBytes, false, iLead, bChecked, bUTF8)) << where;
                            ASSERT_FALSE(a.bOk) << where << ", NUL lost";
                            EXPECT_EQ(a.first, "left as it was") << where;
                            EXPECT_EQ(a.iTail, -5) << where;
                        }
                        ++iCases;
                    }
    EXPECT_EQ(81 * 3 * 6 * 2 * 2, iCases);
}
