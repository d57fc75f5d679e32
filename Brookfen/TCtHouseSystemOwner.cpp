// The house system's owner side: buying a plot and giving houses up.
#include "Brookfen/TCtHouseSystem.h"

#include "Brookfen/TCtBuildAreaSystem.h"
#include "Brookfen/TCtHouse.h"
#include "Brookfen/TCtUiBase.h"
#include "Brookfen/THsBuildAreaSystem.h"
#include "Brookfen/THsHouseSystemMsg.h"
#include "Brookfen/TPrPlayer.h"
#include "KLib/Utility/GUtLog.h"

// ---- seams ----------------------------------------------------------------------------------------------

int TCtHouseSystem::_ScreenState(int iID)
{
    // Three results: -1 when there is no such screen, 0 when it exists but is hidden, 1 when it is
    // visible. Callers test for exact values, so a missing screen must not be reported as hidden.
    TCtUiBase* p = _GetScreen(iID);
    return p ? (p->IsVisible() ? 1 : 0) : -1;
}

void TCtHouseSystem::_OpenBuyQuestion(int)
{
    // Without the screen nothing opens and the caller is not told.
    if (TCtUiBase* p = _GetScreen(kBuyQuestionScreen))
        p->Visible(TRUE, TRUE);
}

void TCtHouseSystem::_OpenStyleSelect(int, int, int, int, int)
{
    if (TCtUiBase* p = _GetScreen(kStyleSelectScreen))
        p->Visible(TRUE, TRUE);
}

// ---- buying a plot --------------------------------------------------------------------------------------

void TCtHouseSystem::AskBuyHouseLock(int iBuildArea, int bConfirmed)
{
    // A missing area table and an unknown index both give null and end in the same log line.
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iBuildArea) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is invalid", iBuildArea);
        return;
    }
    // State 1 is the empty state; a request goes out for no other.
    if (pArea->GetState() != 1)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is not empty state",
                             iBuildArea);
        return;
    }
    TPrPlayer* pMe = _Me();
    // Without an own player the house state counts as 0, and the question is skipped.
    const int iHouseState = pMe ? pMe->GetHouseState() : 0;
    // Only an unconfirmed request is held back by the house state. With bConfirmed 0 and state 1
    // the player just gets a message; with state 2 the question opens instead; with bConfirmed 1
    // the request goes out whatever the state.
    if (bConfirmed == 0 && iHouseState != 0)
    {
        if (iHouseState == 1)
            _AddMessage(_GameString(2067, "can't buy house, bcz ur account already have house"), 3);
        else
            ShowBuyHouseQuestion(iBuildArea);
        return;
    }
    THsMsgAskBuyHouseLock msg;
    msg.m_iBuildAreaIndex = iBuildArea;
    msg.m_iConfirmed = bConfirmed;
    // The area is kept in m_iPurchaseArea because the reply handler takes it from there and not
    // from the message.
    _SendRequest(msg);
    m_iPurchaseArea = iBuildArea;
}

void TCtHouseSystem::OnAskBuyHouseLockRes_(GUtMsg* pMsg, GUtMsgSource)
{
    // Result 0 goes on to the style choice and 1 asks the player first, both for the area in
    // m_iPurchaseArea. Results 2 to 4 only show a message, and an unknown result is ignored.
    switch (static_cast<THsMsgAskBuyHouseLockRes*>(pMsg)->m_iResult)
    {
    case 0:
        OpenStyleSelectForBuildArea(m_iPurchaseArea);
        break;
    case 1:
        ShowBuyHouseQuestion(m_iPurchaseArea);
        break;
    case 2:
        _AddMessage(
            _GameString(730,
                        "\xE8\xA9\xB2\xE7\xA9\xBA\xE5\x9C\xB0\xE5\xB7\xB2\xE8\xA2\xAB\xE5\x88\xA5\xE4\xBA\xBA"
                        "\xE8\xB3\xBC\xE8\xB2\xB7\xE4\xB8\xAD"
                        ",?"
                        "\xE7\x84\xA1\xE6\xB3\x95\xE9\x80\xB2\xE8\xA1\x8C\xE8\xB3\xBC\xE8\xB2\xB7"),
            3);
        break;
    case 3:
        _AddMessage(_GameString(1342, "can't build house this area. not right"), 3);
        break;
    case 4:
        _AddMessage(_GameString(2066, "can't buy house, bcz ur account already have house"), 3);
        break;
    default:
        break;
    }
}

void TCtHouseSystem::ShowBuyHouseQuestion(int iBuildArea)
{
    // Once the style choice is visible the purchase is past the question, so it is not asked
    // again.
    if (_ScreenState(kStyleSelectScreen) == 1)
        return;
    // Only state 0 passes: a question already visible (1) keeps its area, and a missing screen
    // (-1) leaves m_iPurchaseArea untouched.
    if (_ScreenState(kBuyQuestionScreen) != 0)
        return;
    m_iPurchaseArea = iBuildArea;
    _OpenBuyQuestion(iBuildArea);
}

void TCtHouseSystem::OpenStyleSelectForBuildArea(int iBuildArea)
{
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iBuildArea) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OpenStyleSelectForBuildArea", "buildarea %d is invalid",
                             iBuildArea);
        return;
    }
    // House type and parameter come from the build area itself; the two zeros are fixed for this
    // path.
    _OpenStyleSelect(pArea->GetHouseType(), 0, iBuildArea, pArea->GetParam(), 0);
}

// ---- giving up ------------------------------------------------------------------------------------------

void TCtHouseSystem::AskGiveupHouse(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    // Only the owner gets as far as the question; for others the call ends silently.
    if (!pHouse || !pMe || pHouse->GetOwnerOID() != pMe->GetOID())
        return;
    // No request is sent here. The house and the kind of question are stored before asking, so
    // that they are in place when the answer comes. AskSetRebornPoint uses the same
    // m_iConfirmKind, so the latest question decides its value.
    m_iGiveupHouse = iHouse;
    m_iConfirmKind = kConfirmGiveupHouse;
    _AskConfirm(_GameString(470, "Do u want to give up ur house?"));
}

void TCtHouseSystem::AskGiveupViceOwner(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    // Only a vice owner of this house passes, and unlike giving up a house the request goes out
    // without a question.
    if (!pHouse || !pMe || !pHouse->IsViceOwner(pMe->GetOID()))
        return;
    THsMsgAskGiveupViceOwner msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

void TCtHouseSystem::AskSetRebornPoint(int iHouse)
{
    // The house only has to be known; ownership is not checked here.
    if (!GetHouse(iHouse))
        return;
    m_iRebornHouse = iHouse;
    m_iConfirmKind = kConfirmRebornPoint;
    _AskConfirm(_GameString(1345, "Set Reborn Point OK ?"));
}

// ---- vice owners and friends ----------------------------------------------------------------------------

int TCtHouseSystem::_MemberPage()
{
    // A hidden screen and a missing one both give -1, so the handlers below can skip the window
    // with one test.
    return _ScreenState(kMemberScreen) == 1 ? 0 : -1;
}

void TCtHouseSystem::_MemberWindow(int iOp, const GUtString&, int)
{
    // The window's own lists come with its screen; until then opening shows it.
    if (iOp == kMemberOpen)
        if (TCtUiBase* p = _GetScreen(kMemberScreen))
            p->Visible(TRUE, TRUE);
}

BOOL TCtHouseSystem::_IsMainScreenShown()
{
    // The main screen already held is preferred; the lookup by id serves only when there is none.
    TCtUiBase* pMain = GetMainScreen() ? GetMainScreen() : _GetScreen(kMainScreen);
    return pMain && pMain->IsVisible() ? TRUE : FALSE;
}

// The common gate of the member methods: the house the own player stands in, provided it is his
// own or he has at least the vice owner level asked for. Null means that the caller must do
// nothing.
TCtHouse* TCtHouseSystem::_MemberHouse()
{
    if (!IsPlayerInHouse())
        return nullptr;
    TCtHouse* pHouse = GetHouse(GetPlayerHouseID());
    if (!pHouse || !(IsMyHouse(pHouse) || pHouse->CheckHouseRight(_Me(), THsHouse::kLevelViceOwner)))
        return nullptr;
    return pHouse;
}

void TCtHouseSystem::OpenMemberWindow()
{
    if (_MemberHouse())
        _MemberWindow(kMemberOpen, GUtString(), 0);
}

void TCtHouseSystem::FillViceOwnerList()
{
    TCtHouse* pHouse = _MemberHouse();
    if (!pHouse)
        return;
    // Cleared before filling, so that a second call does not show the names twice.
    _MemberWindow(kMemberClearViceOwners, GUtString(), 0);
    for (const THsViceOwner& v : pHouse->GetViceOwners())
        _MemberWindow(kMemberAddViceOwner, v.m_sName, v.m_iOID);
}

void TCtHouseSystem::RefreshMemberWindow()
{
    if (_MemberHouse())
        _MemberWindow(kMemberRefresh, GUtString(), 0);
}

void TCtHouseSystem::AskDelViceOwner(int iPlayerID)
{
    TPrPlayer* pMe = _Me();
    TCtHouse* pHouse = IsPlayerInHouse() ? GetHouse(GetPlayerHouseID()) : nullptr;
    if (!pHouse || !pMe)
        return;
    // A vice owner may remove only himself, while the owner may remove whichever id is given. With
    // own id 7 as vice owner, a call with 7 is sent and one with 8 is dropped.
    if (pHouse->IsViceOwner(pMe->GetOID()))
    {
        if (iPlayerID != pMe->GetOID())
            return;
    }
    else if (pHouse->GetOwnerOID() != pMe->GetOID())
        return;
    THsMsgAskDelViceOwner msg;
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_iPlayerID = iPlayerID;
    _SendRequest(msg);
}

void TCtHouseSystem::AskAddFriend(const GUtString& sName)
{
    TCtHouse* pHouse = _MemberHouse();
    if (!pHouse)
        return;
    THsMsgAskAddFriend msg;
    // The index comes from the house the player stands in, so the caller passes just the name.
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_sName = sName;
    _SendRequest(msg);
}

void TCtHouseSystem::AskDelFriend(int iPlayerID)
{
    TCtHouse* pHouse = _MemberHouse();
    if (!pHouse)
        return;
    THsMsgAskDelFriend msg;
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_iPlayerID = iPlayerID;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyInsertViceOwner_(GUtMsg* pMsg, GUtMsgSource)
{
    const THsViceOwnerEntry& e = static_cast<THsMsgNotifyInsertViceOwner*>(pMsg)->m_Entry;
    // The house is the own player's, since the handler reads only the entry from the message.
    TCtHouse* pHouse = GetMyHouse();
    if (!pHouse)
        return;
    pHouse->AddViceOwner(e.m_iPlayerID, e.m_iAccount, e.m_sName);
    if (_MemberPage() == 0)
        _MemberWindow(kMemberAddViceOwner, e.m_sName, e.m_iPlayerID);
    TPrPlayer* pMe = _Me();
    // The window is updated whoever receives this, but the text is for the owner alone.
    if (pMe && pHouse->GetOwnerOID() == pMe->GetOID())
        _AddMessage(e.m_sName + _GameString(516, "vice owner"), 3);
}

void TCtHouseSystem::OnNotifyDelViceOwner_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyDelViceOwner*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, "TCtHouseSystem::OnNotifyDelViceOwner_", "can't find house %d",
                             p->m_iHouseIndex);
        return;
    }
    THsViceOwner vice;
    // FindViceOwner returns 0 when it finds the player and fills vice; an unknown player ends the
    // handler.
    if (pHouse->FindViceOwner(p->m_iPlayerID, vice) != 0)
        return;
    TPrPlayer* pMe = _Me();
    // When the own player loses the role, editing is reset and the main screen hidden, and the
    // whole vice owner list of the house is dropped rather than one entry.
    if (pMe && p->m_iPlayerID == pMe->GetOID())
    {
        ResetEditState();
        _ShowMainScreen(FALSE);
        pHouse->ClearViceOwners();
        return;
    }
    if (_MemberPage() == 0)
        _MemberWindow(kMemberDelViceOwner, vice.m_sName, p->m_iPlayerID);
    _AddMessage(vice.m_sName + _GameString(204, "is not viceowner now"), 3);
    pHouse->DelViceOwner(p->m_iPlayerID);
}

void TCtHouseSystem::OnSendViceOwnerList_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgSendViceOwnerList*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // A list sent again replaces the one held, so no vice owner is listed twice.
    pHouse->ClearViceOwners();
    // The check drops a player who occurs twice within the same list.
    for (const THsViceOwnerEntry& e : p->m_vViceOwners)
        if (!pHouse->IsViceOwner(e.m_iPlayerID))
            pHouse->AddViceOwner(e.m_iPlayerID, e.m_iAccount, e.m_sName);
    // The main screen is shown only for the house the player is in, and only if it is not up yet.
    if (IsPlayerInHouse() && GetPlayerHouseID() == p->m_iHouseIndex && !_IsMainScreenShown())
        _ShowMainScreen(TRUE);
}

void TCtHouseSystem::OnNotifyAddFriend_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyAddFriend*>(pMsg);
    TPrPlayer* pMe = _Me();
    // The own player's set of friend houses is updated before the house lookup, so it is right
    // even when the house is not known here.
    if (pMe && p->m_iPlayerID == pMe->GetOID())
        m_setFriendHouse.insert(p->m_iHouseIndex);
    // The friend joins the house the message names, not whichever house the own player holds.
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    pHouse->AddFriend(p->m_iPlayerID, p->m_sName);
    const int iPage = _MemberPage();
    if (iPage > 0)
        _MemberWindow(kMemberMarkRefresh, GUtString(), 0);
    else if (iPage == 0)
        _MemberWindow(kMemberRefresh, GUtString(), 0);
}

void TCtHouseSystem::OnNotifyDelFriend_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyDelFriend*>(pMsg);
    TPrPlayer* pMe = _Me();
    // As with adding, the set is changed first and does not depend on finding the house.
    if (pMe && p->m_iPlayerID == pMe->GetOID())
        m_setFriendHouse.erase(p->m_iHouseIndex);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, "TCtHouseSystem::OnNotifyDelFriend_", "can't find house %d",
                             p->m_iHouseIndex);
        return;
    }
    pHouse->DelFriend(p->m_iPlayerID);
    const int iPage = _MemberPage();
    if (iPage > 0)
        _MemberWindow(kMemberMarkRefresh, GUtString(), 0);
    else if (iPage == 0)
    {
        _MemberWindow(kMemberDelFriend, GUtString(), p->m_iPlayerID);
        _MemberWindow(kMemberRefresh, GUtString(), 0);
    }
}

void TCtHouseSystem::OnSendFriendList_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgSendFriendList*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // The map's key is the player id and its value the name, in the order AddFriend takes them.
    for (const auto& entry : p->m_mapFriends)
        pHouse->AddFriend(entry.first, entry.second);
}
