#pragma once
// The NPC talk system: the question-and-answer talk an NPC holds with the own player, driven by the
// server question by question. While a talk is open the player's movement is locked.
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

#include <vector>

class TCt3DControl;
class TCtNPC;
class TCtUiAiTalkBoard;

// Plain framing throughout.
class TAtsMsgPrAskTalk : public GUtMsgT<TAtsMsgPrAskTalk, 12420, 128>
{
  public:
    const char* GetName() const override { return "<TAtsMsgPrAskTalk>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iNpcID = 0; // 25 bits
};

class TAtsMsgEnterTalk : public GUtMsgT<TAtsMsgEnterTalk, 12421, 128>
{
  public:
    const char* GetName() const override { return "<TAtsMsgEnterTalk>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iNpcID = 0; // 25 bits
};

class TAtsMsgAsk : public GUtMsgT<TAtsMsgAsk, 12422, 32768>
{
  public:
    enum
    {
        kMaxTexts = 7,
    };
    const char* GetName() const override { return "<TAtsMsgAsk>"; }
    void SerializeTo(GUtStream* pStream) override;
    // Clears the texts first.
    BOOL SerializeFrom(GUtStream* pStream) override;
    template <class A> void Fields(A& a);
    int m_iPose = 0; // 8 bits
    std::vector<GUtString> m_Texts;
};

class TAtsMsgReplyAns : public GUtMsgT<TAtsMsgReplyAns, 12423, 128>
{
  public:
    const char* GetName() const override { return "<TAtsMsgReplyAns>"; }
    TCT_MSG_FIELDS_DECLARED;
    int m_iAnswer = 0; // 3 bits
};

class TAtsMsgFinishTalk : public GUtMsgT<TAtsMsgFinishTalk, 12425, 128>
{
  public:
    const char* GetName() const override { return "<TAtsMsgFinishTalk>"; }
    void SerializeTo(GUtStream* pStream) override { pStream->DisableTypeCheck(); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return TRUE;
    }
};

class TAtsMsgAskCancel : public GUtMsgT<TAtsMsgAskCancel, 12426, 128>
{
  public:
    const char* GetName() const override { return "<TAtsMsgAskCancel>"; }
    void SerializeTo(GUtStream* pStream) override { pStream->DisableTypeCheck(); }
    BOOL SerializeFrom(GUtStream* pStream) override
    {
        pStream->DisableTypeCheck();
        return TRUE;
    }
};

class TCtAiTalkSystem : public TNwSubSystem
{
    GUT_DECLARE_MSG_MAP(TCtAiTalkSystem)

  public:
    enum
    {
        kFirstMsgID = 12419,
        kLastMsgID = 12547,
    };

    explicit TCtAiTalkSystem(GDsApp* pApp);
    ~TCtAiTalkSystem() override;

    void OnInitialize() override;
    void OnStubDisconnected(GDsStub* pStub) override;
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    void OnHelpCommand(std::deque<GUtString>& help) override;

    // Asks the NPC of that object id for a talk; the state changes only when the server answers.
    virtual void AskTalk(int iNpcID);
    // While a talk is open and a question is pending; an index outside the question's answers is refused.
    void ReplyAnswer(int iAnswer);
    void CancelAsk();
    void EndTalk();

    int IsInTalk() const { return m_bInTalk; }
    int GetNpcID() const { return m_iNpcID; }
    int IsQuestionPending() const { return m_bQuestionPending; }

    void _OnReceiveEnterTalkMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveFinishTalkMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnReceiveAskMsg(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // Reaching the stage; tests replace these.
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual TCtUiAiTalkBoard* _GetBoard();
    virtual TCt3DControl* _Get3DControl();
    virtual TCtNPC* _GetNPC(int iNpcID);

  private:
    int m_bInTalk;
    int m_iNpcID;
    int m_bQuestionPending;
    // Answers of the pending question.
    int m_iAnswerCount;
};
