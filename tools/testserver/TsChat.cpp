/*
 * Answers one session's chat requests and plays the scenario's timed chat lines. OnPayload picks a
 * branch by the payload's type id, decodes the message through TsRawRead, appends replies made by
 * TsWriteRaw to the caller's list and records what came in and what went out. The client-ready
 * notice starts the timer that Tick later asks for due lines. Nothing is sent from here directly:
 * both methods only fill the out list.
 */
#include "TsChat.h"
#include "TsParse.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/GSY/GSyChatMsg.h"
#include "KLib/Utility/GUtStream.h"

#include <algorithm>

namespace
{

// Texts stay in their wire form (UTF-8) both ways: no conversion on reading or writing.
} // namespace

// Copies the payload, so the caller's buffer is not needed afterwards.
TsRawRead::TsRawRead(const TsPayload& in) : bytes(in.begin(), in.end()), stream(nullptr)
{
    // Eight spare zero bytes follow the payload, but the stream is told only the real length. The
    // resize may move the buffer, so it has to come before data() is handed to the stream.
    bytes.resize(bytes.size() + 8, 0);
    stream = new GUtMemoryStream(bytes.data(), (int)in.size());
}

TsRawRead::~TsRawRead()
{
    delete stream;
}

// Tests run in stream order: the id, its match with msg, then the fields. Reading moves the stream
// on, so one TsRawRead serves one message. After false, msg may be partly filled and should not be
// used.
bool TsRawRead::Read(GUtMsg& msg)
{
    int iID = 0;
    return stream->ReadInt(iID, GUtSerializable::TypeIDBits()) && iID == msg.GetTypeID() && msg.SerializeFrom(stream);
}

// The id goes first with the same bit width that TsRawRead::Read uses, so the two stay a matching
// pair.
TsPayload TsWriteRaw(GUtMsg& msg)
{
    const int kMaxPayload = 32768;
    GUtMemoryStream s(kMaxPayload, TRUE);
    s.WriteInt(msg.GetTypeID(), GUtSerializable::TypeIDBits());
    msg.SerializeTo(&s);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.GetBuffer());
    return TsPayload(p, p + std::min(s.GetByteSize(), kMaxPayload));
}

std::string TsHex(const std::string& sBytes)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string s;
    // Taken as unsigned char so that UTF-8 bytes from 0x80 up cannot give a negative index: 0xe9
    // becomes "e9".
    for (unsigned char c : sBytes)
    {
        s += kDigits[c >> 4];
        s += kDigits[c & 15];
    }
    return s;
}

// The scenario is held by reference and must outlive this object; the callbacks are taken over.
TsRegionChat::TsRegionChat(const TsScenario& scenario, TsRecordFn record, TsSessionFn session)
    : m_Scenario(scenario), m_Record(std::move(record)), m_Session(std::move(session))
{
}

// A payload with a known id that does not decode returns false, with nothing recorded or answered.
bool TsRegionChat::OnPayload(const TsPayload& in, std::vector<TsPayload>& out, int iNowMs)
{
    const int iID = TsReadTypeID(in);
    if (iID == MsgClientReady::GetStaticTypeID())
    {
        // Times of the chat lines count from this moment. The notice is not a chat request, so the
        // result is false although it was acted on.
        m_Timed.Start(m_Scenario.vChatLines, iNowMs);
        return false;
    }
    TsRawRead r(in);
    if (iID == ChannelMsg::GetStaticTypeID())
    {
        ChannelMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 555 kind=" + std::to_string(msg.m_iKind) + " sender=" + std::to_string(msg.m_iSender) +
                 " text=" + TsHexOf((msg.m_sText)));
        // The speaker is the session's player, never the id the client put in the message.
        ChatMsg chat;
        chat.m_iKind = msg.m_iKind;
        chat.m_sText = msg.m_sText;
        chat.m_iValue = 0;
        // Asked anew for each message, so a player handed over later is picked up. Calling an
        // empty std::function would throw, hence the test; the sender is then 0.
        chat.m_iSender = m_Session ? m_Session() : 0;
        out.push_back(TsWriteRaw(chat));
        m_Record("region sent 556 kind=" + std::to_string(chat.m_iKind) + " sender=" + std::to_string(chat.m_iSender) +
                 " text=" + TsHexOf((chat.m_sText)));
        return true;
    }
    if (iID == CreateChannelMsg::GetStaticTypeID())
    {
        CreateChannelMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 551 value=" + std::to_string(msg.m_iValue) + " option=" + std::to_string(msg.m_iOption) +
                 " text=" + TsHexOf((msg.m_sSecondText)));
        // With bRoom off the request counts as handled and is recorded, but the client gets no
        // result.
        if (!m_Scenario.bRoom)
            return true;
        CreateChannelResult result;
        result.m_iChannelID = m_Scenario.iRoomID;
        out.push_back(TsWriteRaw(result));
        m_Record("region sent 552 room=" + std::to_string(result.m_iChannelID));
        return true;
    }
    if (iID == JoinChannelMsg::GetStaticTypeID())
    {
        JoinChannelMsg msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 553 room=" + std::to_string(msg.m_iChannelID) + " value=" + std::to_string(msg.m_iValue) +
                 " option=" + std::to_string(msg.m_iOption) + " text=" + TsHexOf((msg.m_sRoomText)) +
                 " member=" + TsHexOf((msg.m_sMemberText)));
        JoinChannelResult result;
        // The client's own room id is echoed with result 0; it is not compared with the scenario's
        // iRoomID, and bRoom plays no part.
        result.m_iChannelID = msg.m_iChannelID;
        result.m_iResult = 0;
        out.push_back(TsWriteRaw(result));
        m_Record("region sent 554 room=" + std::to_string(result.m_iChannelID) + " result=0");
        return true;
    }
    if (iID == TPrMsgChatFilterDataRequest::GetStaticTypeID())
    {
        TPrMsgChatFilterDataRequest msg;
        if (!r.Read(msg))
            return false;
        m_Record("region recv 11444 oid=" + std::to_string(msg.m_iOID));
        // One message per word, in the scenario's order. With no words nothing is sent, yet the
        // request still counts as handled.
        for (const TsBadWord& w : m_Scenario.vBadWords)
        {
            TPrMsgChatFilterData word;
            word.m_iKey = w.iID;
            word.m_sText = w.sWord.c_str();
            out.push_back(TsWriteRaw(word));
            m_Record("region sent 11443 id=" + std::to_string(w.iID));
        }
        return true;
    }
    return false;
}

void TsRegionChat::Tick(int iNowMs, std::vector<TsPayload>& out)
{
    size_t uLine = 0;
    // Loops until no line is due, so several lines that came due since the last tick all go out in
    // this one. uLine indexes the same vChatLines that was given to Start, so that list must keep
    // its order while the timer runs.
    while (m_Timed.Next(iNowMs, uLine))
    {
        const TsChatLine& c = m_Scenario.vChatLines[uLine];
        const std::string sHex = " text=" + TsHex(c.sText);
        if (c.iType == TsChatLine::kChat)
        {
            ChatMsg m;
            m.m_iKind = c.iKind;
            m.m_sText = c.sText.c_str();
            m.m_iSender = c.iID;
            out.push_back(TsWriteRaw(m));
            m_Record("region sent 556 kind=" + std::to_string(c.iKind) + " sender=" + std::to_string(c.iID) + sHex);
        }
        else if (c.iType == TsChatLine::kMonster || c.iType == TsChatLine::kNPC)
        {
            MonsterMsg monster;
            NPCMsg npc;
            // A generic lambda, as the fields are set on the concrete message types and not
            // through GUtMsg. Both messages are filled, but only the one chosen below is sent.
            auto Fill = [&](auto& m)
            {
                m.m_sText = c.sText.c_str();
                m.m_iSpeaker = c.iID;
                m.m_iBubble = c.iBubble;
            };
            Fill(monster);
            Fill(npc);
            // The casts give both arms of the conditional one pointer type. The target is a local,
            // so it has to be written out before this block ends.
            GUtMsg* pMsg = c.iType == TsChatLine::kMonster ? (GUtMsg*)&monster : (GUtMsg*)&npc;
            out.push_back(TsWriteRaw(*pMsg));
            m_Record("region sent " + std::to_string(pMsg->GetTypeID()) + " speaker=" + std::to_string(c.iID) +
                     " bubble=" + std::to_string(c.iBubble) + sHex);
        }
        else
        {
            EmotionMsg player;
            NPCEMMsg npc;
            MonsterEMMsg monster;
            // Every type not named here or in the branches above goes out as a monster emotion, so
            // a new line type needs a branch of its own.
            GUtMsg* pMsg = c.iType == TsChatLine::kEmotePlayer ? (GUtMsg*)&player
                           : c.iType == TsChatLine::kEmoteNPC  ? (GUtMsg*)&npc
                                                               : (GUtMsg*)&monster;
            auto Fill = [&](auto& m)
            {
                m.m_sPhrase = c.sText.c_str();
                m.m_iActor = c.iID;
                m.m_iMotion = c.iMotion;
                m.m_iEmotion = c.iEmotion;
            };
            Fill(player);
            Fill(npc);
            Fill(monster);
            out.push_back(TsWriteRaw(*pMsg));
            // The id is taken from the chosen message, so the record names the kind that was
            // really sent.
            m_Record("region sent " + std::to_string(pMsg->GetTypeID()) + " actor=" + std::to_string(c.iID) +
                     " motion=" + std::to_string(c.iMotion) + " emotion=" + std::to_string(c.iEmotion) + sHex);
        }
    }
}
