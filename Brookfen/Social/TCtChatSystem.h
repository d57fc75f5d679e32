#pragma once
// The client's chat system: binds itself to the talk board, keeps the send intervals of speech and
// emotions, sends them, turns the server's chat messages into board lines, bubbles and emotions, and runs
// the chat-room requests whose results go to the client log.
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/GSY/GSyChatSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

// What the chat system needs of the game stage, the creature systems, the pet system and the region
// connection. The game stage installs it.
class TCtChatHost
{
  public:
    enum
    {
        kPlayer = 0,
        kNPC = 1,
        kMonster = 2,
    };

    virtual ~TCtChatHost() = default;
    // Screen 5 of the UI system's screen manager, or null while it does not exist.
    virtual TCtUiMsgBoard* FindMessageBoard() = 0;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // FALSE when the creature's system does not know the object.
    virtual BOOL GetCreatureName(int iKind, int iOID, GUtString& sName) = 0;
    virtual void ShowMsgBubble(int iKind, int iOID, const GUtString& sText) = 0;
    // The motion unless 255, the emotion bubble unless 255, the phrase as a bubble when not empty; nothing
    // for an object that is not known.
    virtual void ShowEmotion(int iKind, int iOID, int iMotion, int iEmotion, const GUtString& sPhrase) = 0;
    // The own pet's reaction to a line the player says.
    virtual void OnPetChat(const GUtString& sText) = 0;
    // Sends guaranteed and ordered on the region connector's current stub. FALSE when there is no stub;
    // the send's own result is not looked at.
    virtual BOOL SendToServer(GUtMsg* pMsg) = 0;
};

class TCtChatSystem : public GSyChatSystem
{
    GUT_DECLARE_MSG_MAP(TCtChatSystem)

  public:
    enum
    {
        kSystemType = 3,
        // A send of either kind is allowed again after more than this many stage steps.
        kSendInterval = 45,
        // Talk board groups.
        kGroupGeneral = 0,
        kGroupParty = 1,
        kGroupGuild = 2,
        kGroupNotice = 3,
        // Speech kinds.
        kKindGeneral = 1,
        kKindGuild = 2,
        kKindGroup = 3,
        // Motion or emotion that shows nothing.
        kNone = 255,
        // A create result with this room id: no room could be created.
        kChannelFull = 0xFFFF,
    };

    TCtChatSystem(GDsApp* pApp, TCtChatHost* pHost);
    ~TCtChatSystem() override;

    int GetSystemType() const override { return kSystemType; }

    // Until the talk board exists nothing is sent or shown; repeat until IsReady.
    void BindMessageBoard();
    BOOL IsReady() const { return m_bReady; }
    TCtUiMsgBoard* GetMessageBoard() const { return m_pMsgBoard; }
    void UpdateSendTimers(int iSteps);
    void SendChannelMsg(int iKind, const GUtString& sText, int iValue, int iSender);
    // Motion and emotion -1 or 255 for none.
    void SendEmotion(int iMotion, int iEmotion, const GUtString& sPhrase);

    // Room requests.
    int CreateChannel(int iValue, int iOption, const GUtString& sFirstText, const GUtString& sSecondText) override;
    void QuitChannel(int iChannelID, int iValue) override;
    // 1 when sent, 0 without a stub.
    int JoinChannel(int iChannelID, int iValue, const GUtString& sMemberText, const GUtString& sRoomText,
                    int iOption);
    void GetChannelInfo(int iChannelID, int iValue);
    void GetChannelPlayer(int iChannelID, int iValue);

    // Room results; they run whether or not the system is ready.
    virtual void OnCreateChannelResult(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnJoinChannelResult(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnQuitChannelResult(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnChannelInfo(GUtMsg* pMsg, GUtMsgSource pSource);
    virtual void OnChannelPlayer(GUtMsg* pMsg, GUtMsgSource pSource);

    void OnChatMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGeneralMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnMonsterMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNPCMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEmotionMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnNPCEMMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnMonsterEMMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGroupMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildMsg(GUtMsg* pMsg, GUtMsgSource pSource);

    int GetCurChannelID() const { return m_iCurChannelID; }
    int GetChannelValue() const { return m_iChannelValue; }
    int GetChannelOption() const { return m_iChannelOption; }
    const GUtString& GetChannelText() const { return m_sChannelText; }
    const GUtString& GetMemberText() const { return m_sMemberText; }
    BOOL IsSpeechReady() const { return m_bSpeechReady; }
    BOOL IsEmotionReady() const { return m_bEmotionReady; }

  private:
    void _AddLine(const GUtString& sText, int iGroup);
    void _RefuseInterval();
    void _OnCreatureSpeech(int iKind, const GUtString& sText, int iSpeaker, int iBubble, const char* pUnknown);
    void _Log(const GUtString& sText);

    TCtChatHost* m_pHost;
    BOOL m_bReady;
    TCtUiMsgBoard* m_pMsgBoard;
    int m_iSpeechCounter;
    BOOL m_bSpeechReady;
    int m_iEmotionCounter;
    BOOL m_bEmotionReady;
    int m_iCurChannelID;
    int m_iChannelValue;
    int m_iChannelOption;
    GUtString m_sChannelText;
    GUtString m_sMemberText;
};
