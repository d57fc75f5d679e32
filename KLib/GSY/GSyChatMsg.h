#pragma once
// The chat protocol, ids 551 to 570: speech, monster and NPC speech, emotions and the chat-room messages.
// The plain types switch the stream's typed framing off and carry their fields in exact bit widths; the
// two room lists are stream messages whose payload keeps typed framing. Every reader stops at the first
// field it cannot read, so the factory drops the message instead of handing on stale fields.
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtMsg.h"
#include "KLib/Utility/GUtString.h"

// Room requests and results whose fields are a 16-bit room id and a 32-bit value.
template <class T, int ID> class GSyChannelValueMsgT : public GUtMsgT<T, ID, 128>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iChannelID, 16);
        a.Int(m_iValue, 32);
    }

    int m_iChannelID = 0;
    int m_iValue = 0;
};

// Speech both ways: kind (1 general, 2 guild, 3 group), the line without the speaker's name, a value the
// client sends as 0, and the speaking player's object id (0 for none).
template <class T, int ID> class GSySpeechMsgT : public GUtMsgT<T, ID, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iKind, 16);
        a.Str(m_sText);
        a.Int(m_iValue, 32);
        a.Int(m_iSender, 32);
    }

    int m_iKind = 0;
    GUtString m_sText;
    int m_iValue = 0;
    int m_iSender = 0;
};

// Monster and NPC speech: the line, the speaker's object id and whether it also shows as a bubble.
template <class T, int ID> class GSyCreatureSpeechMsgT : public GUtMsgT<T, ID, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sText);
        a.Int(m_iSpeaker, 32);
        a.Int(m_iBubble, 1);
    }

    GUtString m_sText;
    int m_iSpeaker = 0;
    int m_iBubble = 0;
};

// An emotion of a player, NPC or monster: the phrase, the actor, the motion and the emotion (255 none).
template <class T, int ID> class GSyEmotionMsgT : public GUtMsgT<T, ID, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sPhrase);
        a.Int(m_iActor, 32);
        a.Int(m_iMotion, 8);
        a.Int(m_iEmotion, 8);
    }

    GUtString m_sPhrase;
    int m_iActor = 0;
    int m_iMotion = 0;
    int m_iEmotion = 0;
};

class CreateChannelMsg : public GUtMsgT<CreateChannelMsg, 551, 128>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 32);
        a.Int(m_iOption, 8);
        a.Str(m_sFirstText);
        a.Str(m_sSecondText);
    }

    int m_iValue = 0;
    int m_iOption = 0; // 8 bits
    GUtString m_sFirstText;
    GUtString m_sSecondText;
};

class CreateChannelResult : public GSyChannelValueMsgT<CreateChannelResult, 552>
{
};

class JoinChannelMsg : public GUtMsgT<JoinChannelMsg, 553, 128>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iChannelID, 16);
        a.Int(m_iOption, 8);
        a.Int(m_iValue, 32);
        a.Str(m_sRoomText);
        a.Str(m_sMemberText);
    }

    int m_iChannelID = 0; // 16 bits
    int m_iOption = 0;    // 8 bits
    int m_iValue = 0;
    GUtString m_sRoomText;
    GUtString m_sMemberText;
};

class JoinChannelResult : public GUtMsgT<JoinChannelResult, 554, 128>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iChannelID, 16);
        a.Int(m_iResult, 4);
        a.Int(m_iValue, 32);
    }

    int m_iChannelID = 0; // 16 bits
    int m_iResult = 0;    // 4 bits: 0 joined, 1 to 15 refused
    int m_iValue = 0;
};

class ChannelMsg : public GSySpeechMsgT<ChannelMsg, 555>
{
};

class ChatMsg : public GSySpeechMsgT<ChatMsg, 556>
{
};

class QuitChannelMsg : public GSyChannelValueMsgT<QuitChannelMsg, 557>
{
};

class QuitChannelResult : public GSyChannelValueMsgT<QuitChannelResult, 558>
{
};

// Payload: count (8), then per room: id (8), value 1 (32), value 2 (32), value 3 (8), name, flag (1),
// locked (1); every item framed.
class ChannelInfoMsg : public GUtStreamMsgT<ChannelInfoMsg, 559, 2048>
{
};

// Payload: room id (8), count (16), then per member: key (16), name; every item framed.
class ChannelPlayerMsg : public GUtStreamMsgT<ChannelPlayerMsg, 560, 2048>
{
};

class GetChannelInfoMsg : public GSyChannelValueMsgT<GetChannelInfoMsg, 561>
{
};

class GetChannelPlayerMsg : public GSyChannelValueMsgT<GetChannelPlayerMsg, 562>
{
};

// A whole board line in the group the server names.
class GeneralMsg : public GUtMsgT<GeneralMsg, 563, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Str(m_sText);
        a.Int(m_iGroup, 32);
    }

    GUtString m_sText;
    int m_iGroup = 0;
};

class MonsterMsg : public GSyCreatureSpeechMsgT<MonsterMsg, 564>
{
};

class NPCMsg : public GSyCreatureSpeechMsgT<NPCMsg, 565>
{
};

class EmotionMsg : public GSyEmotionMsgT<EmotionMsg, 566>
{
};

class NPCEMMsg : public GSyEmotionMsgT<NPCEMMsg, 567>
{
};

class MonsterEMMsg : public GSyEmotionMsgT<MonsterEMMsg, 568>
{
};

// A finished group line.
class GroupMsg : public GUtMsgT<GroupMsg, 569, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 32);
        a.Str(m_sText);
    }

    int m_iValue = 0;
    GUtString m_sText;
};

// A finished guild line.
class GuildMsg : public GUtMsgT<GuildMsg, 570, 1024>
{
  public:
    GUT_MSG_FIELDS(TRUE)
    {
        a.Int(m_iValue, 32);
        a.Str(m_sText);
        a.Int(m_iFlag, 1);
    }

    int m_iValue = 0;
    GUtString m_sText;
    int m_iFlag = 0; // 1 bit
};
