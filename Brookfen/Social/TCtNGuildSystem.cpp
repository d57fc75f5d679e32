#include "Brookfen/Social/TCtNGuildSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtLog.h"

TCtNGuildSystem::TCtNGuildSystem(GDsApp* pApp) : TNGdGuildSystem(pApp)
{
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
    return pStage ? pStage->GetFactionSystem() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

TCtUiBase* TCtNGuildSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtNGuildSystem::_AddMessage(const GUtString& sText, int iColour)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iColour);
}

GUtString TCtNGuildSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

BOOL TCtNGuildSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

TPrPlayer* TCtNGuildSystem::_GetMe()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

TPrPlayer* TCtNGuildSystem::_GetPlayer(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
}

int TCtNGuildSystem::_OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Helpers.

const TNGdGuildMemberData* TCtNGuildSystem::GetMember(int iSlot) const
{
    return iSlot >= 0 && iSlot < NGD_GUILD_PAGE_MEMBERS ? &m_Members[iSlot] : nullptr;
}

BOOL TCtNGuildSystem::_IsEmptySlot(int iSlot) const
{
    return iSlot < 0 || iSlot >= NGD_GUILD_PAGE_MEMBERS || m_Members[iSlot].m_uID == 0 ? TRUE : FALSE;
}

BOOL TCtNGuildSystem::_CanExit() const
{
    return m_iPosition != NGD_GUILD_LEADER || m_iMemberCount < 2 ? TRUE : FALSE;
}

int TCtNGuildSystem::_OwnObjectID()
{
    TPrPlayer* pMe = _GetMe();
    return pMe ? pMe->GetOID() : 0;
}

int TCtNGuildSystem::_GuildAttr()
{
    TPrPlayer* pMe = _GetMe();
    return pMe ? pMe->GetAttr(kGuildIDAttr) : 0;
}

void TCtNGuildSystem::_Show(int iID, const char* pDefault)
{
    _AddMessage(_GameString(iID, pDefault), 0);
}

void TCtNGuildSystem::_ReflashGuildUi()
{
    debug_out.DisplayMsg(0, "TCtNGuildSystem", "%s", "_ReflashGuildUi() called");
    if (auto* pInfo = dynamic_cast<TCtUiNGuildInfo*>(_GetScreen(kGuildInfoScreen)))
    {
        if (pInfo->IsVisible())
            pInfo->RefreshGuildInfo();
        else
            pInfo->SetRefreshPending(true);
    }
    if (auto* pMember = dynamic_cast<TCtUiNGuildMember*>(_GetScreen(kGuildMemberScreen)))
    {
        if (pMember->IsVisible())
            pMember->RefreshMembers(true);
        else
            pMember->SetDirty(true);
    }
    if (auto* pBulletin = dynamic_cast<TCtUiNGuildBulletin*>(_GetScreen(kGuildBulletinScreen)))
    {
        if (pBulletin->IsVisible())
            pBulletin->RefreshBulletin();
        else
            pBulletin->SetRefreshPending(true);
    }
}

void TCtNGuildSystem::_UpdateStatusScreen()
{
    if (auto* pStatus = dynamic_cast<TCtUiStatus*>(_GetScreen(kStatusScreen)))
    {
        if (pStatus->IsVisible())
            pStatus->UpdateGuildInfo(_GetMe());
        else
            pStatus->SetNeedRefresh(1);
    }
}

void TCtNGuildSystem::_ReleaseMemberWait()
{
    if (auto* pMember = dynamic_cast<TCtUiNGuildMember*>(_GetScreen(kGuildMemberScreen)))
        pMember->SetWaiting(false);
}

void TCtNGuildSystem::_AskConfirm(const GUtString& sText, int iKind, int iSlot, int iInviter)
{
    if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen)))
        pDialog->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
    m_iConfirmKind = iKind;
    if (iKind == kConfirmJoin)
        m_iInviterID = iInviter;
    else if (iKind != kConfirmExit)
        m_iConfirmSlot = iSlot;
}

void TCtNGuildSystem::SetMemberPosition(int iID, int iPosition)
{
    for (TNGdGuildMemberData& m : m_Members)
        if ((int)m.m_uID == iID)
            m.m_iPosition = iPosition;
    if (iID == _OwnOID())
    {
        m_iPosition = iPosition;
        _UpdateStatusScreen();
    }
    _ReflashGuildUi();
}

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

int TCtNGuildSystem::RequestKickMember(int iSlot)
{
    if (m_iPosition > NGD_GUILD_CADRE)
    {
        _Show(358, " Your position can't kick member");
        return 0;
    }
    if (_IsEmptySlot(iSlot))
    {
        _Show(359, " Please select a member first");
        return 0;
    }
    if ((int)m_Members[iSlot].m_uID == _OwnOID())
    {
        _Show(357, " You can't kick yourself");
        return 0;
    }
    if (m_iPosition == NGD_GUILD_CADRE && m_Members[iSlot].m_iPosition <= NGD_GUILD_CADRE)
    {
        _Show(361, " Please select a member first");
        return 0;
    }
    _AskConfirm(_GameString(70, " Are you sure you want to kick the member ?"), kConfirmKick, iSlot, 0);
    return 1;
}

void TCtNGuildSystem::KickMember(int iSlot)
{
    if (m_iPosition >= NGD_GUILD_MEMBER || _IsEmptySlot(iSlot))
        return;
    if (m_iPosition == NGD_GUILD_CADRE && m_Members[iSlot].m_iPosition <= NGD_GUILD_CADRE)
        return;
    if (m_iMemberPage < 0 || m_iMemberPage > kMaxPage)
    {
        debug_out.DisplayMsg(0, "TCtNGuildSystem", "KickMember: member page %d does not fit its field, not sent",
                             m_iMemberPage);
        return;
    }
    TNGdMsgKickMember kick;
    kick.m_iGuildID = _GuildAttr();
    kick.m_iOID = _OwnObjectID();
    kick.m_iMemberID = (int)m_Members[iSlot].m_uID;
    kick.m_iPage = m_iMemberPage;
    _Send(&kick);
}

int TCtNGuildSystem::RequestChangeLeader(int iSlot)
{
    if (m_iPosition != NGD_GUILD_LEADER)
        return 0;
    if (iSlot < 0 || iSlot >= NGD_GUILD_PAGE_MEMBERS)
    {
        _Show(75, "Please choose a member for New leader");
        return 0;
    }
    if ((int)m_Members[iSlot].m_uID == _OwnOID())
    {
        _Show(362, "You can't change yourself become Leader");
        return 0;
    }
    if (m_Members[iSlot].m_uID == 0)
    {
        _Show(75, "Please choose a member for New leader");
        return 0;
    }
    _AskConfirm(_GameString(69, " Are you sure you want to become a common member ?"), kConfirmChangeLeader,
                iSlot, 0);
    return 1;
}

void TCtNGuildSystem::ChangeLeader(int iSlot)
{
    if (m_iPosition != NGD_GUILD_LEADER || _IsEmptySlot(iSlot))
        return;
    TNGdMsgChangeLeader change;
    change.m_iOID = _OwnObjectID();
    change.m_iNewLeaderID = (int)m_Members[iSlot].m_uID;
    _Send(&change);
}

void TCtNGuildSystem::RequestExitGuild()
{
    if (_CanExit())
        _AskConfirm(_GameString(71, " Are you sure you want exit guild ?"), kConfirmExit, -1, 0);
    else
        _Show(65, "Please chose next Guild leader.");
}

void TCtNGuildSystem::ExitGuild()
{
    if (!_CanExit())
    {
        _Show(65, "Please chose next Guild leader.");
        return;
    }
    TNGdMsgExitGuild exit;
    exit.m_iOID = _OwnOID();
    _Send(&exit);
}

int TCtNGuildSystem::CanChangePosition(int iSlot) const
{
    return m_iPosition == NGD_GUILD_LEADER && !_IsEmptySlot(iSlot) ? 1 : 0;
}

void TCtNGuildSystem::ChangePosition(int iSlot, int iPosition)
{
    if (!CanChangePosition(iSlot) || m_Members[iSlot].m_iPosition == iPosition)
        return;
    TNGdMsgChangePosition change;
    change.m_iOID = _OwnObjectID();
    change.m_iMemberID = (int)m_Members[iSlot].m_uID;
    change.m_iPosition = iPosition;
    _Send(&change);
}

void TCtNGuildSystem::AskMemberData(int iPage, int iForce)
{
    if (iPage == m_iMemberPage && iForce == 0)
        return;
    if (iPage < 0 || iPage > kMaxPage)
    {
        debug_out.DisplayMsg(0, "TCtNGuildSystem", "AskMemberData: member page %d does not fit its field, not sent",
                             iPage);
        return;
    }
    m_iMemberPage = iPage;
    TNGdMsgAskMemberData ask;
    ask.m_iOID = _OwnObjectID();
    ask.m_iPage = iPage;
    _Send(&ask);
}

void TCtNGuildSystem::AskGuildAllData()
{
    TNGdMsgAskGuildAllData ask;
    ask.m_iOID = _OwnOID();
    ask.m_iValue = 0;
    _Send(&ask);
    m_iNeedAllData = 0;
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
    if (sTopic == m_sTopic && sBulletin == m_sBulletin)
        return;
    TNGdMsgUpdateTopicAndBulletin update;
    update.m_iOID = _OwnObjectID();
    update.m_sTopic = sTopic;
    update.m_sBulletin = sBulletin;
    _Send(&update);
}

void TCtNGuildSystem::AgreeInvite()
{
    if (m_iInviterID == 0)
        return;
    TNGdMsgAgreeInvite agree;
    agree.m_iInviterID = m_iInviterID;
    agree.m_iOID = _OwnObjectID();
    _Send(&agree);
    m_iInviterID = 0;
}

void TCtNGuildSystem::RejectInvite()
{
    if (m_iInviterID == 0)
        return;
    TNGdMsgRejectInvite reject;
    reject.m_iPlayerID = m_iInviterID;
    _Send(&reject);
    m_iInviterID = 0;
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
    GUtString sText = _GameString(46, "Invite ");
    sText += pTarget->GetName();
    sText += _GameString(366, " join your guild, please wait.");
    _AddMessage(sText, 0);
}

void TCtNGuildSystem::OpenCreateGuildDialog()
{
    if (auto* pDialog = dynamic_cast<TCtUiTextDialog*>(_GetScreen(kTextDialogScreen)))
        pDialog->ShowDialog(_GameString(1055, "Please enter new guild name : "), this, FALSE, nullptr, kNameLength);
}

void TCtNGuildSystem::OnTextOK(const GUtString& sName)
{
    if (TPrPlayerSystem::IsIllegalName(sName))
    {
        _Show(368, "Illegal Name.");
        return;
    }
    TNGdMsgAskCreateGuild ask;
    ask.m_iOID = _OwnObjectID();
    ask.m_sName = sName;
    _Send(&ask);
}

// ---------------------------------------------------------------------------------------------------------
// The confirmations' answers.

void TCtNGuildSystem::OnOK()
{
    switch (m_iConfirmKind)
    {
    case kConfirmJoin:
        AgreeInvite();
        break;
    case kConfirmChangeLeader:
        _ReleaseMemberWait();
        ChangeLeader(m_iConfirmSlot);
        break;
    case kConfirmKick:
        _ReleaseMemberWait();
        KickMember(m_iConfirmSlot);
        break;
    case kConfirmExit:
        _ReleaseMemberWait();
        ExitGuild();
        break;
    default:
        break;
    }
}

void TCtNGuildSystem::OnCancel()
{
    switch (m_iConfirmKind)
    {
    case kConfirmJoin:
        RejectInvite();
        break;
    case kConfirmChangeLeader:
    case kConfirmKick:
    case kConfirmExit:
        _ReleaseMemberWait();
        break;
    default:
        break;
    }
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

void TCtNGuildSystem::OnOpenCreateGuildUi(GUtMsg*, GUtMsgSource)
{
    OpenCreateGuildDialog();
}

void TCtNGuildSystem::OnCreateGuildResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgCreateGuildResult*>(pMsg);
    static const struct
    {
        int iID;
        const char* pDefault;
    } kTexts[] = {
        {39, "You had joined a Guild, can't create new Guild."},
        {40, "You was a leader of a Guild, can't create new Guild."},
        {41, "You don't have the create guild item, can't create new Guild."},
        {42, "Sorry, Guild's number is full."},
        {43, "Please rename another guild name."},
        {44, "Unknow reason, can't create new guild."},
        {45, "Create new guild successed."},
    };
    const int iCode = p->m_iResult >= 0 && p->m_iResult <= 6 ? p->m_iResult : 5;
    _Show(kTexts[iCode].iID, kTexts[iCode].pDefault);
    if (p->m_iResult == 4)
        OpenCreateGuildDialog();
}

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
    _ReflashGuildUi();
    _UpdateStatusScreen();
}

void TCtNGuildSystem::OnInviteJoin(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgInviteJoin*>(pMsg);
    TPrPlayer* pMe = _GetMe();
    if (!pMe || pMe->GetAttr(kGuildIDAttr) != 0)
        return;
    GUtString sText;
    if (TPrPlayer* pInviter = _GetPlayer(p->m_iInviterID))
        sText = pInviter->GetName();
    sText += _GameString(48, " Invite you join his Guild, Do you want to Join ?");
    _AskConfirm(sText, kConfirmJoin, -1, p->m_iInviterID);
}

void TCtNGuildSystem::OnRejectInvite(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgRejectInvite*>(pMsg);
    GUtString sText;
    if (TPrPlayer* pPlayer = _GetPlayer(p->m_iPlayerID))
        sText = pPlayer->GetName();
    sText += _GameString(52, " Reject your invite.");
    _AddMessage(sText, 0);
}

void TCtNGuildSystem::OnJoinGuildErrorMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgJoinGuildErrorMsg*>(pMsg);
    GUtString sText;
    if (p->m_iCode == 0)
        sText = _GameString(49, "Guild member is full.");
    else if (p->m_iCode == 1)
        sText = _GameString(53, "Join Guild fail");
    _AddMessage(sText, 0);
}

void TCtNGuildSystem::OnJoinGuildSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgJoinGuildSuccess*>(pMsg);
    GUtString sText;
    if (p->m_iKind == 0)
    {
        sText = _GameString(54, "Somebody join your guild");
        for (const TNGdGuildMemberData& m : m_Members)
            if (m.m_uID == 0)
            {
                AskMemberData(m_iMemberPage, 1);
                break;
            }
    }
    else if (p->m_iKind == 1)
        sText = _GameString(55, "You join guild success.");
    _AddMessage(sText, 0);
}

void TCtNGuildSystem::OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgGuildMemberData*>(pMsg);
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
    if (auto* pMember = dynamic_cast<TCtUiNGuildMember*>(_GetScreen(kGuildMemberScreen)))
    {
        if (pMember->IsVisible())
            pMember->RefreshMembers(true);
        else
            pMember->SetDirty(true);
    }
}

void TCtNGuildSystem::OnChangePositionResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgChangePositionResult*>(pMsg);
    _ReleaseMemberWait();
    GUtString sText;
    switch (p->m_iResult)
    {
    case 0:
        sText = _GameString(60, "Guild does not have the player.");
        break;
    case 1:
        sText = _GameString(61, "Leader can't change self position");
        break;
    case 2:
        sText = _GameString(62, "Cadre is full.");
        break;
    case 3:
    {
        const int iBefore = m_iPosition;
        SetMemberPosition(p->m_iMemberID, p->m_iPosition);
        sText = iBefore != NGD_GUILD_LEADER ? _GameString(498, "Guild leader change your position.")
                                            : _GameString(63, "Change position success.");
        break;
    }
    default:
        break;
    }
    _AddMessage(sText, 0);
}

void TCtNGuildSystem::OnChangeLeaderSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgChangeLeaderSuccess*>(pMsg);
    m_sLeaderName = p->m_sLeaderName;
    for (TNGdGuildMemberData& m : m_Members)
    {
        if (m.m_uID == 0)
            break;
        if ((int)m.m_uID == p->m_iOldLeaderID)
            m.m_iPosition = NGD_GUILD_MEMBER;
        else if ((int)m.m_uID == p->m_iNewLeaderID)
            m.m_iPosition = NGD_GUILD_LEADER;
    }
    const int iOwn = _OwnObjectID();
    if (iOwn == p->m_iOldLeaderID)
        m_iPosition = NGD_GUILD_MEMBER;
    else if (iOwn == p->m_iNewLeaderID)
        m_iPosition = NGD_GUILD_LEADER;
    _Show(64, "Guild leader was changed.");
    _ReflashGuildUi();
}

void TCtNGuildSystem::OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (static_cast<TNGdMsgExitGuildResult*>(pMsg)->m_iCode != 0)
        return;
    _Show(68, "Exit Guild success.");
    CloseGuildInfoUi();
}

void TCtNGuildSystem::OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgKickMemberSuccess*>(pMsg);
    if (p->m_iCode == 0)
    {
        _Show(79, "Kick member successed.");
        return;
    }
    CloseGuildInfoUi();
    _Show(80, "You were kicked from guild.");
}

void TCtNGuildSystem::OnInviteJoinError(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TNGdMsgInviteJoinError*>(pMsg);
    if (p->m_iCode == 1)
        _Show(367, " had joined a Guild, you can't invite him.");
    else if (p->m_iCode == 0)
        _Show(51, "Don't not Online.");
}
