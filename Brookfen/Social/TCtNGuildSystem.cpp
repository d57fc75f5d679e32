/*
 * Sends guild requests to the region server and copies its answers into the fields the guild
 * screens draw from. The requests written here leave that local copy alone; OnGuildInfoData and
 * OnGuildMemberData overwrite it and then refresh the screens. OnInitialize starts the exchange by
 * asking for the data. Exit and kick results only print a chat line or close the info screen.
 */
#include "Brookfen/Social/TCtNGuildSystem.h"

#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Player/TPrPlayer.h"

TCtNGuildSystem::TCtNGuildSystem(GDsApp* pApp) : TCtGuildClientT(pApp)
{
    // The factory has to know the guild messages before the first answer arrives, so they are
    // registered ahead of the request in OnInitialize.
    TNGdRegisterGuildMsgs(GetMsgFactory());
}

TCtNGuildSystem::~TCtNGuildSystem() = default;

void TCtNGuildSystem::OnInitialize()
{
    Enable();
    AskNewData();
}

TFactionSystem* TCtNGuildSystem::GetFactionSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // Null while no game stage exists, so callers must check the result.
    return pStage ? pStage->GetFactionSystem() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Helpers.

void TCtNGuildSystem::CloseGuildInfoUi()
{
    if (TCtUiBase* pInfo = _GetScreen(kGuildInfoScreen))
        pInfo->CloseUi();
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

void TCtNGuildSystem::AskNewData()
{
    TNGdMsgAskNewData ask;
    ask.m_iValue = m_iInviterID;
    _Send(&ask);
}

int TCtNGuildSystem::CanChangePosition(int iSlot) const
{
    // Needs both the leader's position and an occupied slot: a leader asking about an empty slot
    // gets 0. The leader's own slot is not singled out.
    return m_iPosition == NGD_GUILD_LEADER && !_IsEmptySlot(iSlot) ? 1 : 0;
}

void TCtNGuildSystem::UpdateRedoubt(const GUtString& sText)
{
    TNGdMsgUpdateRedoubt update;
    update.m_iOID = _OwnObjectID();
    update.m_sRedoubt = sText;
    _Send(&update);
}

void TCtNGuildSystem::UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin)
{
    // Both texts travel together, so changing only the topic sends the bulletin too. The stored
    // texts are not updated here, and repeating an edit before they are refreshed sends it again.
    if (sTopic == m_sTopic && sBulletin == m_sBulletin)
        return;
    TNGdMsgUpdateTopicAndBulletin update;
    update.m_iOID = _OwnObjectID();
    update.m_sTopic = sTopic;
    update.m_sBulletin = sBulletin;
    _Send(&update);
}

void TCtNGuildSystem::InviteJoin(int iTargetID)
{
    TPrPlayer* pTarget = _GetPlayer(iTargetID);
    if (!pTarget)
    {
        _Show(51, "Don't not Online.");
        return;
    }
    TNGdMsgInviteJoin invite;
    invite.m_iInviterID = m_iInviterID;
    invite.m_iTargetID = pTarget->GetOID();
    _Send(&invite);
    // Shown right after sending, before any answer. With the default texts and a target named Ann
    // it reads "Invite Ann join your guild, please wait."
    GUtString sText = _GameString(46, "Invite ");
    sText += pTarget->GetName();
    sText += _GameString(366, " join your guild, please wait.");
    _AddMessage(sText, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The server's messages.

GUT_BEGIN_MSG_MAP(TCtNGuildSystem)
GUT_MSG_MAP_ENTRY(TNGdMsgOpenCreateGuildUi, &TCtNGuildSystem::OnOpenCreateGuildUi)
GUT_MSG_MAP_ENTRY(TNGdMsgCreateGuildResult, &TCtNGuildSystem::OnCreateGuildResult)
GUT_MSG_MAP_ENTRY(TNGdMsgGuildInfoData, &TCtNGuildSystem::OnGuildInfoData)
GUT_MSG_MAP_ENTRY(TNGdMsgInviteJoin, &TCtNGuildSystem::OnInviteJoin)
GUT_MSG_MAP_ENTRY(TNGdMsgRejectInvite, &TCtNGuildSystem::OnRejectInvite)
GUT_MSG_MAP_ENTRY(TNGdMsgJoinGuildErrorMsg, &TCtNGuildSystem::OnJoinGuildErrorMsg)
GUT_MSG_MAP_ENTRY(TNGdMsgJoinGuildSuccess, &TCtNGuildSystem::OnJoinGuildSuccess)
GUT_MSG_MAP_ENTRY(TNGdMsgGuildMemberData, &TCtNGuildSystem::OnGuildMemberData)
GUT_MSG_MAP_ENTRY(TNGdMsgChangePositionResult, &TCtNGuildSystem::OnChangePositionResult)
GUT_MSG_MAP_ENTRY(TNGdMsgChangeLeaderSuccess, &TCtNGuildSystem::OnChangeLeaderSuccess)
GUT_MSG_MAP_ENTRY(TNGdMsgExitGuildResult, &TCtNGuildSystem::OnExitGuildResult)
GUT_MSG_MAP_ENTRY(TNGdMsgKickMemberSuccess, &TCtNGuildSystem::OnKickMemberSuccess)
GUT_MSG_MAP_ENTRY(TNGdMsgInviteJoinError, &TCtNGuildSystem::OnInviteJoinError)
GUT_END_MSG_MAP()

void TCtNGuildSystem::OnGuildInfoData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgGuildInfoData*>(pMsg);
    m_sInfoText0 = p->m_sInfoText0;
    m_sLeaderName = p->m_sLeaderName;
    m_sRedoubt = p->m_sRedoubt;
    m_sTopic = p->m_sTopic;
    m_sBulletin = p->m_sBulletin;
    m_iInfoValue2 = p->m_iInfoValue2;
    m_iMemberCount = p->m_iMemberCount;
    m_iInfoValue4 = p->m_iInfoValue4;
    m_iPosition = p->m_iPosition;
    // Redrawn only after all fields are stored, so no screen mixes old and new values.
    _ReflashGuildUi();
    _UpdateStatusScreen();
}

void TCtNGuildSystem::OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgGuildMemberData*>(pMsg);
    // Clears the previous page's ids first: if eight members are followed by three, slots 3 to 7
    // end with id 0. Their names and levels stay behind, so check the id before using a slot.
    for (TNGdGuildMemberData& m : m_Members)
        m.m_uID = 0;
    for (int i = 0; i < p->EntryCount(); ++i)
    {
        TNGdGuildMemberData& m = m_Members[i];
        m.m_uID = (unsigned int)p->m_aiID[i];
        m.m_sName = p->m_asName[i];
        m.m_iPosition = p->m_aiPosition[i];
        m.m_iJob = p->m_aiJob[i];
        m.m_iLevel = p->m_aiLevel[i];
        m.m_iRegion = p->m_aiRegion[i];
        m.m_iOnline = p->m_aiOnline[i];
    }
    _ShowMemberPage();
}

void TCtNGuildSystem::OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Any code but 0 leaves the screen open and prints nothing.
    if (static_cast<TNGdMsgExitGuildResult*>(pMsg)->m_iCode != 0)
        return;
    _Show(68, "Exit Guild success.");
    CloseGuildInfoUi();
}

void TCtNGuildSystem::OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgKickMemberSuccess*>(pMsg);
    // Code 0 confirms the kick to the one who made it; any other value means this player was
    // removed. Neither case changes m_Members.
    if (p->m_iCode == 0)
    {
        _Show(79, "Kick member successed.");
        return;
    }
    CloseGuildInfoUi();
    _Show(80, "You were kicked from guild.");
}

