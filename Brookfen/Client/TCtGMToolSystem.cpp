/*
 * Sends a player's petition, or its cancellation, to the server and reports the answer to the
 * player. Requests leave through the host, and the message map brings the reply to
 * OnAddPetitionResult. The petition number stored there is the one CancelPetition sends later, so
 * a cancellation depends on an earlier reply.
 */
#include "Brookfen/Client/TCtGMToolSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/GDS/GDsStub.h"

int TCtGMToolClientHost::GetOwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

BOOL TCtGMToolClientHost::SendToServer(GUtMsg* pMsg, int iFlag)
{
    TCtClient* pClient = GetClient();
    return pClient ? pClient->SendToCurrentStub(pMsg, iFlag) : FALSE;
}

// ---------------------------------------------------------------------------------------------------------

TCtGMToolSystem::TCtGMToolSystem(GDsApp* pApp, TCtGMToolHost* pHost)
    : TGmGMToolSystem(pApp), m_pHost(pHost), m_iCurrentPetitionID(0)
{
    RegisterMsg(new GUtSerialFactEntryT<TGmMsgAddPetitionResult>);
}

TCtGMToolSystem::~TCtGMToolSystem() = default;

void TCtGMToolSystem::OnInitialize()
{
    Enable();
}

int TCtGMToolSystem::OnParseCommand(int, const GUtString& command, int iArgCount, const GUtString* pArgs,
                                    GUtString&)
{
    if (command != "ADDPETITION")
        return 0;
    // Without an argument nothing is sent, but the command still counts as handled and returns 1.
    if (iArgCount >= 1)
        AddPetition(pArgs[0]);
    return 1;
}

void TCtGMToolSystem::AddPetition(const GUtString& text)
{
    TGmMsgAddPetition msg;
    msg.m_iOID = m_pHost->GetOwnOID();
    msg.m_sText = text;
    m_pHost->SendToServer(&msg, 1);
}

void TCtGMToolSystem::CancelPetition()
{
    TGmMsgCancelPetition msg;
    msg.m_iOID = m_pHost->GetOwnOID();
    // Still 0 when no result has arrived yet.
    msg.m_iPetitionID = m_iCurrentPetitionID;
    m_pHost->SendToServer(&msg, 1);
}

GUT_BEGIN_MSG_MAP(TCtGMToolSystem)
GUT_MSG_MAP_ENTRY(TGmMsgAddPetitionResult, &TCtGMToolSystem::OnAddPetitionResult)
GUT_END_MSG_MAP()

void TCtGMToolSystem::OnAddPetitionResult(GUtMsg* pMsg, GUtMsgSource)
{
    TGmMsgAddPetitionResult* p = static_cast<TGmMsgAddPetitionResult*>(pMsg);
    // Stored before the result is examined, so a refusal also overwrites the number kept from an
    // earlier petition.
    m_iCurrentPetitionID = p->m_iPetitionID;
    GUtString text;
    int iAccepted = 0;
    if (p->m_iResult == TGmMsgAddPetitionResult::kAccepted)
    {
        text = m_pHost->GameString(92, "Add Petition succeed!!");
        iAccepted = 1;
    }
    else if (p->m_iResult == TGmMsgAddPetitionResult::kAlreadyInProcess)
        text = m_pHost->GameString(93, "Already have one petition on processing!!");
    else
        text = m_pHost->GameString(96, "TCtGMToolSystem: unknown result!!");
    // The screen is told 1 only for an accepted petition, otherwise 0. If it does not exist, the
    // text is dropped and no message appears.
    if (!m_pHost->TellHelpScreen(iAccepted))
        return;
    m_pHost->AddMessage(text, 0);
}
