#include "Brookfen/Social/TCtGroupSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Social/TCtUiGroup.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Social/TGpGroupMsg.h"
#include "KLib/GDS/GDsStub.h"

GUT_BEGIN_MSG_MAP(TCtGroupSystem)
GUT_MSG_MAP_ENTRY(TGpMsgG2CTest, &TCtGroupSystem::_OnTest)
GUT_MSG_MAP_ENTRY(TGpMsgG2CUpdate, &TCtGroupSystem::_OnUpdate)
GUT_MSG_MAP_ENTRY(TGpMsgG2CDismiss, &TCtGroupSystem::_OnDismiss)
GUT_MSG_MAP_ENTRY(TGpMsgG2CQuit, &TCtGroupSystem::_OnQuit)
GUT_MSG_MAP_ENTRY(TGpMsgG2CInvite, &TCtGroupSystem::_OnInvite)
GUT_MSG_MAP_ENTRY(TGpMsgG2CInviteResult, &TCtGroupSystem::_OnInviteResult)
GUT_MSG_MAP_ENTRY(TGpMsgG2COutOfRange, &TCtGroupSystem::_OnOutOfRange)
GUT_END_MSG_MAP()

TCtGroupSystem::TCtGroupSystem(GDsApp* pApp)
    : TGpGroupSystem(pApp), m_iPendingInvite(0), m_bLevelGapNoticeShown(0)
{
    TGpRegisterGroupMsgs(GetMsgFactory());
}

TCtGroupSystem::~TCtGroupSystem() = default;

void TCtGroupSystem::OnInitialize()
{
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

TCtGameStage* TCtGroupSystem::_GameStage()
{
    return TCtGameStage::GameStage();
}

TCtUiBase* TCtGroupSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = _GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

TCtMe* TCtGroupSystem::_GetMe()
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

TCtPlayer* TCtGroupSystem::_GetPlayer(int iOID)
{
    TCtGameStage* pStage = _GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers && iOID != 0 ? pPlayers->GetPlayer(iOID) : nullptr;
}

void TCtGroupSystem::_AddMessage(const GUtString& sText, int iGroup)
{
    if (TCtGameStage* pStage = _GameStage())
        pStage->AddMessage(sText, iGroup);
}

GUtString TCtGroupSystem::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

BOOL TCtGroupSystem::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    GDsMultConnectorManager* pManager = pClient ? pClient->GetMultConnectorManager() : nullptr;
    GDsStub* pStub = pManager ? pManager->GetCurrentStub() : nullptr;
    return pStub && pMsg ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

// The leader and member markers over the avatar.
void TCtGroupSystem::_ShowGroupMark(TCtPlayer* pPlayer, int bLeader)
{
    if (pPlayer)
        pPlayer->SetPartyMarker(bLeader ? 1 : 0);
}

void TCtGroupSystem::_HideGroupMark(TCtPlayer* pPlayer)
{
    if (pPlayer)
        pPlayer->RemovePartyMarker();
}

int TCtGroupSystem::_OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

void TCtGroupSystem::_SendRequest(GUtMsg* pMsg)
{
    TCtMe* pMe = _GetMe();
    if (!pMe)
        return;
    pMsg->SetRouteWord2(pMe->GetOID());
    _Send(pMsg);
}

void TCtGroupSystem::_RefreshScreens()
{
    if (auto* pGroup = dynamic_cast<TCtUiGroup*>(_GetScreen(kGroupScreen)))
        pGroup->RefreshGroupInfo();
    if (auto* pInfo = dynamic_cast<TCtUiGroupInfo*>(_GetScreen(kGroupInfoScreen)))
        pInfo->RefreshGroupInfo();
}

void TCtGroupSystem::_HideMarkOf(unsigned int uOID)
{
    if (uOID == 0)
        return;
    if (TCtPlayer* pPlayer = _GetPlayer((int)uOID))
        _HideGroupMark(pPlayer);
}

void TCtGroupSystem::_HideMarksOf(const TGpGroupInfo& info)
{
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        _HideMarkOf(info.m_auMemberID[i]);
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

void TCtGroupSystem::CreateGroup(const GUtString& sName, int iExpMode)
{
    TCtMe* pMe = _GetMe();
    if (!pMe)
        return;
    // Bytes, so a double-byte character counts as two.
    if (sName.Length() < 1 || sName.Length() > kNameMaxBytes)
    {
        _AddMessage(_GameString(945, "隊伍名稱不符合規定"), kNoticeGroup);
        return;
    }
    if (pMe->GetGroup() != 0)
    {
        _AddMessage(_GameString(944, "目前正在隊伍中, 不能再建立隊伍"), kNoticeGroup);
        return;
    }
    TGpMsgC2GCreate msg;
    msg.m_sName = sName;
    msg.m_iExpMode = iExpMode;
    _SendRequest(&msg);
}

void TCtGroupSystem::DismissGroup()
{
    TGpMsgC2GDismiss msg;
    _SendRequest(&msg);
}

void TCtGroupSystem::QuitGroup()
{
    TGpMsgC2GQuit msg;
    _SendRequest(&msg);
}

void TCtGroupSystem::KickMember(int iOID)
{
    TCtMe* pMe = _GetMe();
    if (!pMe)
        return;
    if (iOID == pMe->GetOID())
    {
        _AddMessage(_GameString(946, "不能將自己?出隊伍"), kNoticeGroup);
        return;
    }
    TGpMsgC2GKick msg;
    msg.m_iMemberID = iOID;
    _SendRequest(&msg);
}

void TCtGroupSystem::InviteMember(int iOID)
{
    TGpMsgC2GInvite msg;
    msg.m_iPlayerID = iOID;
    _SendRequest(&msg);
}

void TCtGroupSystem::OnOK()
{
    TGpMsgC2GJoin msg;
    msg.m_iGroupID = m_iPendingInvite;
    msg.m_iAnswer = 1;
    msg.SetRouteWord2(_OwnOID());
    _Send(&msg);
}

void TCtGroupSystem::OnCancel()
{
    TGpMsgC2GJoin msg;
    msg.m_iGroupID = m_iPendingInvite;
    msg.m_iAnswer = 0;
    msg.SetRouteWord2(_OwnOID());
    _Send(&msg);
}

int TCtGroupSystem::OnParseCommand(int iPlayerID, const GUtString& sCommand, int, const GUtString*,
                                   GUtString&)
{
    if (sCommand == "GPTEST")
    {
        TGpMsgC2GTest msg;
        msg.m_iTestValue = iPlayerID;
        msg.SetRouteWord2(iPlayerID);
        _Send(&msg);
        return 1;
    }
    if (sCommand == "OPENGROUP")
    {
        // Shown as the last refresh left it.
        if (TCtUiBase* pGroup = _GetScreen(kGroupScreen))
            pGroup->Visible(TRUE, TRUE);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// Queries.

int TCtGroupSystem::IsMyGroupMember(int iOID, int iGroupID, int& bLeader)
{
    bLeader = 0;
    TCtMe* pMe = _GetMe();
    if (!pMe || pMe->GetGroup() <= 0 || pMe->GetGroup() != iGroupID)
        return 0;
    TGpGroupInfo own;
    if (GetGroupByMember((unsigned int)pMe->GetOID(), own) && own.m_auMemberID[0] == (unsigned int)iOID)
        bLeader = 1;
    return 1;
}

int TCtGroupSystem::GetGroupInfo(int iGroupID, TGpGroupInfo& info)
{
    info.m_iGroupID = 0;
    auto it = m_mapGroup.find(iGroupID);
    if (it == m_mapGroup.end())
        return 0;
    info = it->second;
    return 1;
}

int TCtGroupSystem::GetGroupByMember(unsigned int uOID, TGpGroupInfo& info)
{
    info.m_iGroupID = 0;
    for (const auto& entry : m_mapGroup)
        if (entry.second.FindMember(uOID) >= 0)
        {
            info = entry.second;
            return 1;
        }
    return 0;
}

int TCtGroupSystem::GetMemberCount(const TGpGroupInfo& info)
{
    int n = 0;
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        n += info.m_auMemberID[i] != 0 ? 1 : 0;
    return n;
}

void TCtGroupSystem::RemoveMember(unsigned int uOID, TGpGroupInfo& info)
{
    int iTo = 0;
    for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
    {
        if (info.m_auMemberID[i] == uOID)
            continue;
        if (iTo != i)
        {
            info.m_auMemberID[iTo] = info.m_auMemberID[i];
            info.m_aiMemberValue[iTo] = info.m_aiMemberValue[i];
            info.m_asMemberName[iTo] = info.m_asMemberName[i];
        }
        ++iTo;
    }
    for (; iTo < TGpGroupInfo::kMaxMembers; ++iTo)
    {
        info.m_auMemberID[iTo] = 0;
        info.m_aiMemberValue[iTo] = 0;
        info.m_asMemberName[iTo] = GUtString();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Server messages.

void TCtGroupSystem::_OnTest(GUtMsg*, GUtMsgSource)
{
    _AddMessage("TCtGroupSystem::_OnTest()", 0);
}

void TCtGroupSystem::_OnUpdate(GUtMsg* pMsg, GUtMsgSource)
{
    const TGpGroupInfo& record = static_cast<TGpMsgG2CUpdate*>(pMsg)->m_Info;
    const unsigned int uOwn = (unsigned int)_OwnOID();
    TGpGroupInfo own;
    auto it = m_mapGroup.find(record.m_iGroupID);
    if (it != m_mapGroup.end())
    {
        if (GetGroupByMember(uOwn, own))
            _HideMarksOf(it->second);
        m_mapGroup.erase(it);
    }
    m_mapGroup[record.m_iGroupID] = record;
    _RefreshScreens();

    TCtMe* pMe = _GetMe();
    if (GetGroupByMember(uOwn, own))
    {
        for (int i = 0; i < TGpGroupInfo::kMaxMembers; ++i)
        {
            if (own.m_auMemberID[i] == 0)
                continue;
            if (TCtPlayer* pPlayer = _GetPlayer((int)own.m_auMemberID[i]))
                _ShowGroupMark(pPlayer, i == 0 ? 1 : 0);
        }
        if (m_bLevelGapNoticeShown == 0 && pMe)
        {
            // The text is split so that its "??!" is no trigraph.
            pMe->PrGroup(own.m_iGroupID);
            m_bLevelGapNoticeShown = 1;
            _AddMessage(_GameString(527, "與隊伍中等級最高者相差10級以上, 將無法分得經驗?"
                                         "?!!"),
                        kNoticeGroup);
        }
    }
    else if (pMe)
        _HideGroupMark(pMe);

    if (!pMe)
        return;
    if (auto* pGPS = dynamic_cast<TCtUiGPSMap*>(_GetScreen(kGPSMapScreen)))
        pGPS->UpdateGroupMarks(pMe, TRUE);
    if (auto* pMap = dynamic_cast<TCtUiMap*>(_GetScreen(kMapScreen)))
        if (pMap->IsVisible())
            pMap->UpdateGroupMarks();
}

void TCtGroupSystem::_OnDismiss(GUtMsg* pMsg, GUtMsgSource)
{
    const int iGroupID = static_cast<TGpMsgG2CDismiss*>(pMsg)->m_iGroupID;
    auto it = m_mapGroup.find(iGroupID);
    if (it != m_mapGroup.end())
    {
        _HideMarksOf(it->second);
        m_mapGroup.erase(it);
    }
    else if (TCtMe* pMe = _GetMe())
        _HideGroupMark(pMe);
    _RefreshScreens();
}

void TCtGroupSystem::_OnQuit(GUtMsg* pMsg, GUtMsgSource)
{
    const auto* pQuit = static_cast<TGpMsgG2CQuit*>(pMsg);
    auto it = m_mapGroup.find(pQuit->m_iGroupID);
    if (it == m_mapGroup.end())
        return;
    const unsigned int uMember = (unsigned int)pQuit->m_iMemberID;
    const int iSlot = it->second.FindMember(uMember);
    if (iSlot < 0)
        return;
    _AddMessage(it->second.m_asMemberName[iSlot] +
                    (pQuit->m_iKicked ? _GameString(938, " 被?出隊伍") : _GameString(939, " 離開隊伍")),
                kNoticeGroup);
    TGpGroupInfo own;
    if (uMember == (unsigned int)_OwnOID())
    {
        if (GetGroupByMember(uMember, own))
            _HideMarksOf(own);
        m_mapGroup.erase(it);
    }
    else
    {
        if (GetGroupByMember((unsigned int)_OwnOID(), own))
            _HideMarkOf(uMember);
        RemoveMember(uMember, it->second);
    }
    _RefreshScreens();
}

void TCtGroupSystem::_OnInvite(GUtMsg* pMsg, GUtMsgSource)
{
    const auto* pInvite = static_cast<TGpMsgG2CInvite*>(pMsg);
    TCtMe* pMe = _GetMe();
    if ((pMe && pMe->GetGroup() != 0) || pInvite->m_iGroupID == 0)
        return;
    const GUtString sText = pInvite->m_sInviterName + _GameString(940, " 邀請?加入 ") + pInvite->m_sGroupName;
    // The dialog first cancels what it still shows, which refuses an earlier invitation with its own id.
    if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen)))
        pDialog->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
    m_iPendingInvite = pInvite->m_iGroupID;
}

void TCtGroupSystem::_OnInviteResult(GUtMsg* pMsg, GUtMsgSource)
{
    const auto* pResult = static_cast<TGpMsgG2CInviteResult*>(pMsg);
    _AddMessage(pResult->m_sPlayerName +
                    (pResult->m_iJoined ? _GameString(941, "加入隊伍") : _GameString(942, "拒?加入隊伍")),
                kNoticeGroup);
}

void TCtGroupSystem::_OnOutOfRange(GUtMsg* pMsg, GUtMsgSource)
{
    const GUtString& sName = static_cast<TGpMsgG2COutOfRange*>(pMsg)->m_sPlayerName;
    if (sName.IsEmpty())
        _AddMessage(_GameString(943, "等級差距過大,不能加入隊伍"), kNoticeGroup);
    else
        _AddMessage(sName + _GameString(943, " 等級差距過大,不能加入隊伍"), kNoticeGroup);
}
