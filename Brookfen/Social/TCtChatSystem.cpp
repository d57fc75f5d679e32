/*
 * Carries the chat between the player, the server and the message board. Lines, emotions and room
 * requests go out through the host; arriving messages are routed by the message map and end as
 * board lines, bubbles, emotions or room data. Speech and emotions need BindMessageBoard to have
 * found the board and are dropped before that, while room requests work without it. Each line or
 * emotion sent starts a waiting time that only UpdateSendTimers ends. Creating a room leads on to
 * joining it, using the values kept from the request.
 */
#include "Brookfen/Social/TCtChatSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
// Default texts in code page 932.
const char* const kIntervalText = "\x8A\xD4\x8A\x75\x8E\x9E\x8A\xD4\x89\xDF\x92\x5A\x2C\x90\xBF\x8F\x64\x90\x56\xE1\xA2"
                                  "\x91\x97\x90\x75\x91\xA7\x21\x21";
const char* const kChannelFullText = "\xE3\xD6\x93\x56\x8E\xBA\x95\x70\x93\xB9\x9B\xDF\x9F\xDE";
const char* const kJoinFailedText = "\x89\xC1\x93\xFC\x8E\xB8\x94\x73";
const char* const kQuitText = "\x97\xA3\x8A\x4A\xE3\xD6\x93\x56\x8E\xBA\x21\x21";
// The lock character of a locked room in the Shift-JIS page.
const char* const kLockMark = "\x8D\xBD";

// 0 when the common data does not exist.
int OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}
} // namespace

// Both ready flags start as TRUE, so the first line and the first emotion go out without waiting.
TCtChatSystem::TCtChatSystem(GDsApp* pApp, TCtChatHost* pHost)
    : GSyChatSystem(pApp), m_pHost(pHost), m_bReady(FALSE), m_pMsgBoard(nullptr), m_iSpeechCounter(0),
      m_bSpeechReady(TRUE), m_iEmotionCounter(0), m_bEmotionReady(TRUE), m_iCurChannelID(0), m_iChannelValue(0),
      m_iChannelOption(0)
{
    // The host is used without a null test everywhere below.
    GUT_ASSERT(m_pHost != 0);
}

TCtChatSystem::~TCtChatSystem() = default;

// The handlers cast to the type named here without a check, so both must stay in step.
GUT_BEGIN_MSG_MAP(TCtChatSystem)
GUT_MSG_MAP_ENTRY(CreateChannelResult, &TCtChatSystem::OnCreateChannelResult)
GUT_MSG_MAP_ENTRY(JoinChannelResult, &TCtChatSystem::OnJoinChannelResult)
GUT_MSG_MAP_ENTRY(ChatMsg, &TCtChatSystem::OnChatMsg)
GUT_MSG_MAP_ENTRY(QuitChannelResult, &TCtChatSystem::OnQuitChannelResult)
GUT_MSG_MAP_ENTRY(ChannelInfoMsg, &TCtChatSystem::OnChannelInfo)
GUT_MSG_MAP_ENTRY(ChannelPlayerMsg, &TCtChatSystem::OnChannelPlayer)
GUT_MSG_MAP_ENTRY(GeneralMsg, &TCtChatSystem::OnGeneralMsg)
GUT_MSG_MAP_ENTRY(MonsterMsg, &TCtChatSystem::OnMonsterMsg)
GUT_MSG_MAP_ENTRY(NPCMsg, &TCtChatSystem::OnNPCMsg)
GUT_MSG_MAP_ENTRY(EmotionMsg, &TCtChatSystem::OnEmotionMsg)
GUT_MSG_MAP_ENTRY(NPCEMMsg, &TCtChatSystem::OnNPCEMMsg)
GUT_MSG_MAP_ENTRY(MonsterEMMsg, &TCtChatSystem::OnMonsterEMMsg)
GUT_MSG_MAP_ENTRY(GroupMsg, &TCtChatSystem::OnGroupMsg)
GUT_MSG_MAP_ENTRY(GuildMsg, &TCtChatSystem::OnGuildMsg)
GUT_END_MSG_MAP()

void TCtChatSystem::BindMessageBoard()
{
    // May be called again and again until the board exists; once it is bound, further calls change
    // nothing.
    if (m_bReady)
        return;
    TCtUiMsgBoard* pBoard = m_pHost->FindMessageBoard();
    if (!pBoard)
        return;
    m_pMsgBoard = pBoard;
    // The board gets a pointer to this system, so each side then knows the other.
    m_pMsgBoard->SetChatSystem(this);
    m_bReady = TRUE;
}

// Speech and emotions wait separately: a line just sent does not hold back an emotion.
void TCtChatSystem::UpdateSendTimers(int iSteps)
{
    if (!m_bSpeechReady)
    {
        m_iSpeechCounter += iSteps;
        // The counter has to pass kSendInterval, not just reach it. It restarts at 0, so surplus
        // steps do not shorten the next wait.
        if (m_iSpeechCounter > kSendInterval)
        {
            m_bSpeechReady = TRUE;
            m_iSpeechCounter = 0;
        }
    }
    if (!m_bEmotionReady)
    {
        m_iEmotionCounter += iSteps;
        if (m_iEmotionCounter > kSendInterval)
        {
            m_bEmotionReady = TRUE;
            m_iEmotionCounter = 0;
        }
    }
}

// Without a board the text is dropped, not kept for later.
void TCtChatSystem::_AddLine(const GUtString& sText, int iGroup)
{
    if (m_pMsgBoard)
        m_pMsgBoard->AddMessage(sText, iGroup);
}

void TCtChatSystem::_RefuseInterval()
{
    _AddLine(m_pHost->GameString(1020, kIntervalText), kGroupNotice);
}

// Goes to the application's log, not to the message board; the room results are reported this way.
void TCtChatSystem::_Log(const GUtString& sText)
{
    if (m_pApp)
        m_pApp->LogLine(sText.c_str());
}

void TCtChatSystem::SendChannelMsg(int iKind, const GUtString& sText, int iValue, int iSender)
{
    if (!m_bReady)
        return;
    // A line sent too early is refused with a notice and not stored; the player has to send it
    // again.
    if (!m_bSpeechReady)
    {
        _RefuseInterval();
        return;
    }
    // The host hears of the line only after the interval check, so refused lines do not reach it.
    m_pHost->OnPetChat(sText);
    ChannelMsg msg;
    msg.m_iKind = iKind;
    msg.m_sText = sText;
    msg.m_iValue = iValue;
    msg.m_iSender = iSender;
    m_pHost->SendToServer(&msg);
    // The interval starts whether or not a stub took the line.
    m_bSpeechReady = FALSE;
}

void TCtChatSystem::SendEmotion(int iMotion, int iEmotion, const GUtString& sPhrase)
{
    if (!m_bReady)
        return;
    // -1 and an empty phrase mean that nothing was chosen. This comes before the interval check,
    // so an empty request brings no notice about waiting.
    if (iMotion == -1 && iEmotion == -1 && sPhrase.IsEmpty())
        return;
    // A missing part travels as kNone: motion -1 with emotion 4 is sent as kNone and 4.
    if (iMotion == -1)
        iMotion = kNone;
    if (iEmotion == -1)
        iEmotion = kNone;
    if (!m_bEmotionReady)
    {
        _RefuseInterval();
        return;
    }
    EmotionMsg msg;
    msg.m_sPhrase = sPhrase;
    // The own id travels with the message; OnEmotionMsg uses the same field to find the player who
    // acts.
    msg.m_iActor = OwnOID();
    msg.m_iMotion = iMotion;
    msg.m_iEmotion = iEmotion;
    m_pHost->SendToServer(&msg);
    m_bEmotionReady = FALSE;
}

// ---- Room requests.

int TCtChatSystem::CreateChannel(int iValue, int iOption, const GUtString& sFirstText, const GUtString& sSecondText)
{
    CreateChannelMsg msg;
    msg.m_iValue = iValue;
    msg.m_iOption = iOption;
    msg.m_sFirstText = sFirstText;
    msg.m_sSecondText = sSecondText;
    // Kept only when the request left, because OnCreateChannelResult joins the new room with these
    // values. Of the two texts only the second is needed for that.
    if (m_pHost->SendToServer(&msg))
    {
        m_iChannelValue = iValue;
        m_iChannelOption = iOption;
        m_sChannelText = sSecondText;
    }
    return 0;
}

int TCtChatSystem::JoinChannel(int iChannelID, int iValue, const GUtString& sMemberText, const GUtString& sRoomText,
                               int iOption)
{
    JoinChannelMsg msg;
    msg.m_iChannelID = iChannelID;
    msg.m_iOption = iOption;
    msg.m_iValue = iValue;
    msg.m_sRoomText = sRoomText;
    msg.m_sMemberText = sMemberText;
    // A failed send leaves the texts and the option of the last join in place.
    if (!m_pHost->SendToServer(&msg))
        return 0;
    m_iChannelOption = iOption;
    m_sChannelText = sRoomText;
    m_sMemberText = sMemberText;
    return 1;
}

void TCtChatSystem::QuitChannel(int iChannelID, int iValue)
{
    QuitChannelMsg msg;
    msg.m_iChannelID = iChannelID;
    msg.m_iValue = iValue;
    // The current room stays set until the server confirms with its quit result.
    m_pHost->SendToServer(&msg);
}

void TCtChatSystem::GetChannelInfo(int iChannelID, int iValue)
{
    GetChannelInfoMsg msg;
    msg.m_iChannelID = iChannelID;
    msg.m_iValue = iValue;
    m_pHost->SendToServer(&msg);
}

void TCtChatSystem::GetChannelPlayer(int iChannelID, int iValue)
{
    GetChannelPlayerMsg msg;
    msg.m_iChannelID = iChannelID;
    msg.m_iValue = iValue;
    m_pHost->SendToServer(&msg);
}

// ---- Room results.

void TCtChatSystem::OnCreateChannelResult(GUtMsg* pMsg, GUtMsgSource)
{
    CreateChannelResult* p = static_cast<CreateChannelResult*>(pMsg);
    // The 16-bit room id arrives without sign: 0xFFFF is the full signal, never a room to join.
    if (p->m_iChannelID == kChannelFull || p->m_iChannelID == -1)
    {
        _Log(m_pHost->GameString(1021, kChannelFullText));
        return;
    }
    // Set before the join is confirmed; OnJoinChannelResult sets it again from its own message.
    m_iCurChannelID = p->m_iChannelID;
    // The creator joins like anyone else, with what CreateChannel kept; the member text is the one
    // from the last join. The texts are passed by reference to the members themselves, so
    // JoinChannel assigns them to themselves and must not clear them first.
    JoinChannel(p->m_iChannelID, m_iChannelValue, m_sMemberText, m_sChannelText, m_iChannelOption);
}

void TCtChatSystem::OnJoinChannelResult(GUtMsg* pMsg, GUtMsgSource)
{
    JoinChannelResult* p = static_cast<JoinChannelResult*>(pMsg);
    // Any result other than 0 is a failure.
    if (p->m_iResult != 0)
    {
        _Log(m_pHost->GameString(1022, kJoinFailedText));
        return;
    }
    m_iCurChannelID = p->m_iChannelID;
    _Log(GUtString("[Create Channel]") + " ChannelID = " + GUtString(p->m_iChannelID) + " OK");
}

void TCtChatSystem::OnQuitChannelResult(GUtMsg*, GUtMsgSource)
{
    m_iCurChannelID = 0;
    _Log(m_pHost->GameString(1023, kQuitText));
}

void TCtChatSystem::OnChannelInfo(GUtMsg* pMsg, GUtMsgSource)
{
    // Emptied before anything is read: each message replaces the whole list, and one that cannot
    // be read leaves no old rooms behind.
    ClearChannelList();
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (!pStream)
        return;
    int iCount = 0;
    if (!pStream->ReadInt(iCount, 8))
    {
        debug_out << "TCtChatSystem::OnChannelInfo(), no room count, list left empty\n";
        return;
    }
    for (int i = 0; i < iCount; ++i)
    {
        // The reads below follow the message's layout. Their order and widths must match the
        // sender's, or every later field is read from the wrong place.
        GSyChannelInfo info;
        // The lock flag is not stored as a number; it only decides whether the room gets the lock
        // mark.
        int iLocked = 0;
        // A room whose items cannot all be read is dropped with every room after it.
        if (!(pStream->ReadInt(info.m_iChannelID, 8) && pStream->ReadInt(info.m_iValue1, 32) &&
              pStream->ReadInt(info.m_iValue2, 32) && pStream->ReadInt(info.m_iValue3, 8) &&
              pStream->ReadString(info.m_sName, 10) && pStream->ReadInt(info.m_iFlag, 1) &&
              pStream->ReadInt(iLocked, 1)))
        {
            debug_out << "TCtChatSystem::OnChannelInfo(), room " << i + 1 << " of " << iCount
                      << " cannot be read, the rest dropped\n";
            return;
        }
        // Allocated only after all items were read, so the early return above has nothing to free.
        GSyChannelInfo* pInfo = new GSyChannelInfo(info);
        if (iLocked)
            pInfo->m_sLockMark = kLockMark;
        m_ChannelList.Insert(pInfo->m_iChannelID, pInfo);
    }
}

void TCtChatSystem::OnChannelPlayer(GUtMsg* pMsg, GUtMsgSource)
{
    GUtMemoryStream* pStream = pMsg->GetRecvStream();
    if (!pStream)
        return;
    int iChannelID = 0;
    int iCount = 0;
    // Nothing is added unless both the room id and the count can be read.
    if (!(pStream->ReadInt(iChannelID, 8) && pStream->ReadInt(iCount, 16)))
    {
        debug_out << "TCtChatSystem::OnChannelPlayer(), no room id or count, msg ignored\n";
        return;
    }
    for (int i = 0; i < iCount; ++i)
    {
        int iKey = 0;
        GUtString sName;
        if (!(pStream->ReadInt(iKey, 16) && pStream->ReadString(sName, 8)))
        {
            debug_out << "TCtChatSystem::OnChannelPlayer(), member " << i + 1 << " of " << iCount
                      << " cannot be read, the rest dropped\n";
            return;
        }
        // Added one at a time, so members read before a broken one stay in the room's list.
        AddChannelPlayer(iChannelID, iKey, sName);
    }
}

// ---- Speech and emotions; dropped while the board does not exist.

void TCtChatSystem::OnChatMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    ChatMsg* p = static_cast<ChatMsg*>(pMsg);
    GUtString sLine;
    BOOL bFound = FALSE;
    // The sender decides the form of the line: a player's line becomes name, colon and text, as in
    // "Ann:hi", while sender 0 gives the text alone.
    if (p->m_iSender != 0)
    {
        GUtString sName;
        // A line from a player whose name cannot be found is dropped entirely, unlike creature
        // speech, which is still shown.
        if (!m_pHost->GetCreatureName(TCtChatHost::kPlayer, p->m_iSender, sName))
            return;
        sLine = sName + ":" + p->m_sText;
        bFound = TRUE;
    }
    else
        // No speaker: the server's text alone.
        sLine = p->m_sText;
    // General lines also get a bubble over the speaker, and the bubble holds the text without the
    // name. Guild lines appear on the board only.
    if (p->m_iKind == kKindGeneral)
    {
        _AddLine(sLine, kGroupGeneral);
        if (bFound)
            m_pHost->ShowMsgBubble(TCtChatHost::kPlayer, p->m_iSender, p->m_sText);
    }
    else if (p->m_iKind == kKindGuild)
        _AddLine(sLine, kGroupGuild);
    else
        debug_out.DisplayMsg(1, 1, "ERROR", "%s", "TCtChatSystem::OnChatMsg() unknown channel message!!!");
}

void TCtChatSystem::OnGeneralMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    GeneralMsg* p = static_cast<GeneralMsg*>(pMsg);
    // The server chooses the board group here; the other handlers use fixed ones.
    _AddLine(p->m_sText, p->m_iGroup);
}

void TCtChatSystem::_OnCreatureSpeech(int iKind, const GUtString& sText, int iSpeaker, int iBubble,
                                      const char* pUnknown)
{
    if (!m_bReady)
        return;
    GUtString sName;
    BOOL bFound = m_pHost->GetCreatureName(iKind, iSpeaker, sName);
    // A creature that is not found still gets its line, with pUnknown in place of the name, but no
    // bubble, as there is nobody to place it over.
    _AddLine(bFound ? sName + ":" + sText : GUtString(pUnknown) + sText, kGroupGeneral);
    if (iBubble == 1 && bFound)
        m_pHost->ShowMsgBubble(iKind, iSpeaker, sText);
}

void TCtChatSystem::OnMonsterMsg(GUtMsg* pMsg, GUtMsgSource)
{
    // No test for the board here or in OnNPCMsg: _OnCreatureSpeech makes it for both.
    MonsterMsg* p = static_cast<MonsterMsg*>(pMsg);
    _OnCreatureSpeech(TCtChatHost::kMonster, p->m_sText, p->m_iSpeaker, p->m_iBubble, "Unknown Monster:");
}

void TCtChatSystem::OnNPCMsg(GUtMsg* pMsg, GUtMsgSource)
{
    NPCMsg* p = static_cast<NPCMsg*>(pMsg);
    _OnCreatureSpeech(TCtChatHost::kNPC, p->m_sText, p->m_iSpeaker, p->m_iBubble, "Unknown NPC:");
}

void TCtChatSystem::OnEmotionMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    EmotionMsg* p = static_cast<EmotionMsg*>(pMsg);
    // Emotions add nothing to the board, yet they wait for it like speech does. The three emotion
    // handlers differ only in the kind that tells the host where to look up the actor.
    m_pHost->ShowEmotion(TCtChatHost::kPlayer, p->m_iActor, p->m_iMotion, p->m_iEmotion, p->m_sPhrase);
}

void TCtChatSystem::OnNPCEMMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    NPCEMMsg* p = static_cast<NPCEMMsg*>(pMsg);
    m_pHost->ShowEmotion(TCtChatHost::kNPC, p->m_iActor, p->m_iMotion, p->m_iEmotion, p->m_sPhrase);
}

void TCtChatSystem::OnMonsterEMMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    MonsterEMMsg* p = static_cast<MonsterEMMsg*>(pMsg);
    m_pHost->ShowEmotion(TCtChatHost::kMonster, p->m_iActor, p->m_iMotion, p->m_iEmotion, p->m_sPhrase);
}

void TCtChatSystem::OnGroupMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    // The text is shown as it arrives; no speaker is looked up.
    _AddLine(static_cast<GroupMsg*>(pMsg)->m_sText, kGroupParty);
}

void TCtChatSystem::OnGuildMsg(GUtMsg* pMsg, GUtMsgSource)
{
    if (!m_bReady)
        return;
    // Uses the same board group as the guild lines of OnChatMsg, so both kinds appear together.
    _AddLine(static_cast<GuildMsg*>(pMsg)->m_sText, kGroupGuild);
}
