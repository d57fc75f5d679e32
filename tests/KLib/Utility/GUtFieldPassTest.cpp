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
