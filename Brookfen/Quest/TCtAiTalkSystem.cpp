/*
 * Runs the client side of a talk with an NPC. The server's enter message locks the controls, each
 * ask message shows a question on the board and marks it pending, and ReplyAnswer or CancelAsk
 * answers it. EndTalk is the common way out, reached from the finish message, a cancel or a lost
 * connection. The handlers and the player's calls share the talk, pending and answer count fields,
 * which decide what may be sent.
 */
#include "Brookfen/Quest/TCtAiTalkSystem.h"

#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMsgFields.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtSerializable.h"

namespace
{
const char* const kLockName = "TCtAiTalkSystem";
}

template <class A>
void TAtsMsgPrAskTalk::Fields(A& a)
{
    a.Int(m_iNpcID, 25);
}
TCT_MSG_FIELDS_SERIALIZE(TAtsMsgPrAskTalk, TRUE)

template <class A>
void TAtsMsgEnterTalk::Fields(A& a)
{
    a.Int(m_iNpcID, 25);
}
TCT_MSG_FIELDS_SERIALIZE(TAtsMsgEnterTalk, TRUE)

template <class A>
void TAtsMsgAsk::Fields(A& a)
{
    // Only a read clears the list; a write must keep the texts it is about to send.
    if constexpr (A::kReading)
        m_Texts.clear();
    a.Int(m_iPose, 8);
    // At most kMaxTexts travel.
    int n = m_Texts.size() > kMaxTexts ? kMaxTexts : static_cast<int>(m_Texts.size());
    // With 9 texts to write, n is 7 and the last two stay behind.
    if (a.Count(n, 3, 0, kMaxTexts, "TAtsMsgAsk"))
        TCtEntries(a, m_Texts, n, [](A& a, GUtString& s) { a.Str(s); });
}
TCT_MSG_FIELDS_SERIALIZE(TAtsMsgAsk, TRUE)

template <class A>
void TAtsMsgReplyAns::Fields(A& a)
{
    // Three bits hold 0 to 7, which is enough: 7 texts are one question and at most 6 answers,
    // numbered 0 to 5.
    a.Int(m_iAnswer, 3);
}
TCT_MSG_FIELDS_SERIALIZE(TAtsMsgReplyAns, TRUE)

// ---------------------------------------------------------------------------------------------------------

TCtAiTalkSystem::TCtAiTalkSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), m_bInTalk(0), m_iNpcID(0), m_bQuestionPending(0),
      m_iAnswerCount(0)
{
    // Just the messages that arrive from the server are registered. A new incoming message needs a
    // line here and an entry in the message map below.
    RegisterMsg(new GUtSerialFactEntryT<TAtsMsgEnterTalk>);
    RegisterMsg(new GUtSerialFactEntryT<TAtsMsgFinishTalk>);
    RegisterMsg(new GUtSerialFactEntryT<TAtsMsgAsk>);
}

TCtAiTalkSystem::~TCtAiTalkSystem() = default;

void TCtAiTalkSystem::OnInitialize()
{
    Enable();
}

void TCtAiTalkSystem::OnStubDisconnected(GDsStub*)
{
    // A dropped link would otherwise leave the player locked in a talk no server will finish.
    if (m_bInTalk)
        EndTalk();
}

int TCtAiTalkSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                    GUtString&)
{
    if (sCommand.ToUpper() != "REPLY")
        return 0;
    // Without an argument the reply is answer 0. Range and state are checked in ReplyAnswer, so
    // any number may be passed on.
    ReplyAnswer(iArgc >= 1 && pArgs ? pArgs[0].ToInteger() : 0);
    return 1;
}

void TCtAiTalkSystem::OnHelpCommand(std::deque<GUtString>& help)
{
    help.push_back("<REPLY> [number(0-n)] reply npc's question");
}

void TCtAiTalkSystem::AskTalk(int iNpcID)
{
    TAtsMsgPrAskTalk msg;
    msg.m_iNpcID = iNpcID;
    _Send(&msg);
}

void TCtAiTalkSystem::ReplyAnswer(int iAnswer)
{
    // The pending flag is cleared after a reply, so a second click on the same question stops
    // here.
    if (!m_bInTalk || !m_bQuestionPending)
        return;
    // Only an answer the question offers (0 for a question without answer lines) goes to the server.
    const int iLimit = m_iAnswerCount > 0 ? m_iAnswerCount : 1;
    // A question with two answer lines has a limit of 2, so 0 and 1 pass and 2 is refused. Without
    // answer lines the limit is 1 and just 0 passes.
    if (iAnswer < 0 || iAnswer >= iLimit)
    {
        debug_out.DisplayMsg(0, "", "TCtAiTalkSystem::ReplyAnswer: answer %d refused", iAnswer);
        return;
    }
    TAtsMsgReplyAns msg;
    msg.m_iAnswer = iAnswer;
    _Send(&msg);
    m_bQuestionPending = 0;
}

// Ends the talk locally at once instead of waiting for the server. A finish message that still
// arrives runs EndTalk again, which copes with a closed board.
void TCtAiTalkSystem::CancelAsk()
{
    if (!m_bInTalk || !m_bQuestionPending)
        return;
    TAtsMsgAskCancel msg;
    _Send(&msg);
    EndTalk();
}

void TCtAiTalkSystem::EndTalk()
{
    TCtUiAiTalkBoard* pBoard = _GetBoard();
    // The fields are reset last, so anything Close calls back into still finds the talk open.
    if (pBoard && pBoard->IsOpened())
        pBoard->Close();
    // Undoes the lock taken on entering the talk; both calls must pass the same name.
    if (TCt3DControl* pControl = _Get3DControl())
        pControl->LockControl(1, kLockName, 1);
    m_bInTalk = 0;
    m_iNpcID = 0;
    m_bQuestionPending = 0;
    m_iAnswerCount = 0;
}

GUT_BEGIN_MSG_MAP(TCtAiTalkSystem)
GUT_MSG_MAP_ENTRY(TAtsMsgEnterTalk, &TCtAiTalkSystem::_OnReceiveEnterTalkMsg)
GUT_MSG_MAP_ENTRY(TAtsMsgFinishTalk, &TCtAiTalkSystem::_OnReceiveFinishTalkMsg)
GUT_MSG_MAP_ENTRY(TAtsMsgAsk, &TCtAiTalkSystem::_OnReceiveAskMsg)
GUT_END_MSG_MAP()

void TCtAiTalkSystem::_OnReceiveEnterTalkMsg(GUtMsg* pMsg, GUtMsgSource)
{
    // The cast relies on the message map, which ties this handler to TAtsMsgEnterTalk.
    m_iNpcID = static_cast<TAtsMsgEnterTalk*>(pMsg)->m_iNpcID;
    m_bInTalk = 1;
    if (TCt3DControl* pControl = _Get3DControl())
        pControl->LockControl(0, kLockName, 1);
}

void TCtAiTalkSystem::_OnReceiveFinishTalkMsg(GUtMsg*, GUtMsgSource)
{
    EndTalk();
}

// The first text is the question and the rest are its answers. Without a board the question still
// becomes pending, so the REPLY command can answer it.
void TCtAiTalkSystem::_OnReceiveAskMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TAtsMsgAsk*>(pMsg);
    TCtUiAiTalkBoard* pBoard = _GetBoard();
    if (pBoard)
    {
        pBoard->SetTalk(p->m_Texts);
        // Name and portrait are set just when the board opens; later questions of the same talk
        // change the texts and the pose.
        if (!pBoard->IsOpened())
        {
            pBoard->SetTalkSystem(this);
            // An NPC out of the player's surroundings: no name, id 0, a portrait without a model.
            TCtNPC* pNPC = _GetNPC(m_iNpcID);
            pBoard->SetNpcName(pNPC ? pNPC->GetName() : GUtString());
            pBoard->SetCharacter(pNPC, pNPC ? pNPC->GetGlobalNPCID() : 0);
            pBoard->Open();
        }
        pBoard->PlayMotion(p->m_iPose);
    }
    // The size is unsigned, so an empty list is caught before subtracting 1. Four texts give 3
    // answers.
    m_iAnswerCount = p->m_Texts.size() > 1 ? static_cast<int>(p->m_Texts.size()) - 1 : 0;
    m_bQuestionPending = 1;
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

BOOL TCtAiTalkSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

// Looked up afresh on each call, so no board pointer is kept after its stage is gone.
TCtUiAiTalkBoard* TCtAiTalkSystem::_GetBoard()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? dynamic_cast<TCtUiAiTalkBoard*>(pUI->Get(TCTGAMEUISYSTEM_AITALKBOARD)) : nullptr;
}

TCt3DControl* TCtAiTalkSystem::_Get3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

TCtNPC* TCtAiTalkSystem::_GetNPC(int iNpcID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtNPCSystem* pNPCs = pStage ? pStage->GetNPCSystem() : nullptr;
    return pNPCs ? pNPCs->GetNPC(iNpcID) : nullptr;
}
