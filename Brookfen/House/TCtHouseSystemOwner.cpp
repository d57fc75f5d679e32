// The house system's owner side: buying a plot and giving houses up.
#include "Brookfen/House/TCtHouseSystem.h"

#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/House/TCtUiHouseInfo.h"
#include "Brookfen/Ui/House/TCtUiHouseQuestion.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/House/TCtUiHouseLock.h"
#include "Brookfen/Ui/House/TCtUiHouseItemLog.h"
#include "Brookfen/Ui/House/TCtUiHouseManagerMember.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/House/THsBuildAreaSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfClock.h"

#include <climits>

// ---- seams ----------------------------------------------------------------------------------------------

int TCtHouseSystem::_ScreenState(int iID)
{
    TCtUiBase* p = _GetScreen(iID);
    // Three answers: 1 for a visible screen, 0 for one that exists but is hidden, -1 for none.
    // ShowBuyHouseQuestion needs 0 and -1 kept apart.
    return p ? (p->IsVisible() ? 1 : 0) : -1;
}

void TCtHouseSystem::_OpenBuyQuestion(int iBuildArea)
{
    if (auto* p = dynamic_cast<TCtUiHouseQuestion*>(_GetScreen(kBuyQuestionScreen)))
        p->Open(iBuildArea);
}

// ---- buying a plot --------------------------------------------------------------------------------------

void TCtHouseSystem::AskBuyHouseLock(int iBuildArea, int bConfirmed)
{
    // With no build area system set, each area counts as invalid and the purchase stops here with
    // a log line.
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iBuildArea) : nullptr;
    if (!pArea)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is invalid", iBuildArea);
        return;
    }
    // A plot can be asked for only in state 1. This is tested ahead of the player's own state, so
    // a taken plot never leads to the question.
    if (pArea->GetState() != 1)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskBuyHouseLock", "buildarea %d is not empty state",
                             iBuildArea);
        return;
    }
    TPrPlayer* pMe = _Me();
    // Without an own player the state counts as 0, and the decision is left to the answer to the
    // request.
    const int iHouseState = pMe ? pMe->GetHouseState() : 0;
    // The first call comes with bConfirmed 0. House state 1 then ends in a message, and any other
    // non-zero state brings up the question. A call with bConfirmed set passes over both and goes
    // straight to the request, so the question does not come up a second time from here.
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
    _SendRequest(msg);
    // The handler of the answer reads nothing but a result code, so the area is remembered here
    // for it.
    m_iPurchaseArea = iBuildArea;
}

void TCtHouseSystem::OnAskBuyHouseLockRes_(GUtMsg* pMsg, GUtMsgSource)
{
    // 0 goes on to the choice of style, 1 puts the question first, and 2 to 4 end the attempt with
    // a message. Both 0 and 1 work on m_iPurchaseArea, which has to hold the area of the request
    // being answered.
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
    // While the style choice is showing, the purchase is already past this question, so it is not
    // opened over it.
    if (_ScreenState(kScreenStyleSelect) == 1)
        return;
    TCtUiBase* pQuestion = _GetScreen(kBuyQuestionScreen);
    auto* pDialog = dynamic_cast<TCtUiHouseQuestion*>(pQuestion);
    // A question dialog answers for itself whether it is open. If the screen is not of that class
    // its state decides, and only 0, present but hidden, lets the call go on; both 1 and -1 stop
    // it.
    if (pDialog ? pDialog->IsOpened() : _ScreenState(kBuyQuestionScreen) != 0)
        return;
    // Stored after the tests above, so a call that opens nothing leaves the remembered area alone.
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
    _ShowStyleSelect(pArea->GetHouseType(), 0, iBuildArea, 0);
}

// ---- giving up ------------------------------------------------------------------------------------------

void TCtHouseSystem::AskGiveupHouse(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    // Only the player whose OID is the owner's gets the question; a vice owner is turned away here
    // and has AskGiveupViceOwner instead.
    if (!pHouse || !pMe || pHouse->GetOwnerOID() != pMe->GetOID())
        return;
    // The house and the kind of question are stored before the dialog is shown, because the
    // confirmation itself does not say what it is about. No request is sent from this method.
    m_iGiveupHouse = iHouse;
    m_iConfirmKind = kConfirmGiveupHouse;
    _AskConfirm(_GameString(470, "Do u want to give up ur house?"));
}

void TCtHouseSystem::AskGiveupViceOwner(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    TPrPlayer* pMe = _Me();
    if (!pHouse || !pMe || !pHouse->IsViceOwner(pMe->GetOID()))
        return;
    // Unlike giving up a house, this sends the request at once, with no confirmation in this
    // method.
    THsMsgAskGiveupViceOwner msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

void TCtHouseSystem::AskSetRebornPoint(int iHouse)
{
    if (!GetHouse(iHouse))
        return;
    // Same pattern as AskGiveupHouse, but with a house member of its own, so the two questions do
    // not overwrite each other's house; they do share m_iConfirmKind.
    m_iRebornHouse = iHouse;
    m_iConfirmKind = kConfirmRebornPoint;
    _AskConfirm(_GameString(1345, "Set Reborn Point OK ?"));
}

// ---- vice owners and friends ----------------------------------------------------------------------------

int TCtHouseSystem::_MemberPage()
{
    auto* p = dynamic_cast<TCtUiHouseManagerMember*>(_GetScreen(kScreenMember));
    // -1 covers both a window that is not there and one that is closed. The notify handlers treat
    // 0 as the vice-owner tab and 1 as the friend tab.
    return p && p->IsOpened() ? p->GetCurrentTab() : -1;
}

// The single way from the member methods into the window. The name matters just for adding a vice
// owner and the ID for adding or removing someone, so the other operations are called with an
// empty name and 0.
void TCtHouseSystem::_MemberWindow(int iOp, const GUtString& sName, int iPlayerID)
{
    auto* p = dynamic_cast<TCtUiHouseManagerMember*>(_GetScreen(kScreenMember));
    if (!p)
        return;
    switch (iOp)
    {
    case kMemberOpen:
        p->Open();
        break;
    case kMemberClearViceOwners:
        p->ClearViceOwnerList();
        break;
    case kMemberAddViceOwner:
        p->AddViceOwner(sName, iPlayerID);
        break;
    case kMemberDelViceOwner:
        p->RemoveViceOwner(iPlayerID);
        break;
    case kMemberDelFriend:
        p->RemoveFriend(iPlayerID);
        break;
    case kMemberRefresh:
        p->RefreshFriendPage();
        break;
    case kMemberMarkRefresh:
        p->SetListDirty(TCtUiHouseManagerMember::kTabFriends);
        break;
    default:
        break;
    }
}

BOOL TCtHouseSystem::_IsMainScreenShown()
{
    // The main screen already held is preferred; the screen table is asked only when there is
    // none.
    TCtUiBase* pMain = GetMainScreen() ? GetMainScreen() : _GetScreen(kMainScreen);
    return pMain && pMain->IsVisible() ? TRUE : FALSE;
}

// The gate for the member methods: the player must be inside a house and be its owner or have at
// least the vice-owner right as CheckHouseRight judges it. Null means the action is not allowed,
// and callers then do nothing.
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
    // Cleared before refilling, otherwise a second call would list each vice owner twice.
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
    // _MemberHouse is not used because the rule is finer here: a vice owner may remove only
    // himself, while the owner may name any player. Anyone else is turned away.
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
    // Sends a request and leaves the friend list as it is; the list changes when
    // OnNotifyAddFriend_ arrives.
    THsMsgAskAddFriend msg;
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_sName = sName;
    _SendRequest(msg);
}

void TCtHouseSystem::AskDelFriend(int iPlayerID)
{
    TCtHouse* pHouse = _MemberHouse();
    if (!pHouse)
        return;
    // As with adding, the entry stays in the list until OnNotifyDelFriend_ takes it out.
    THsMsgAskDelFriend msg;
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_iPlayerID = iPlayerID;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyInsertViceOwner_(GUtMsg* pMsg, GUtMsgSource)
{
    const THsViceOwnerEntry& e = static_cast<THsMsgNotifyInsertViceOwner*>(pMsg)->m_Entry;
    TCtHouse* pHouse = GetMyHouse();
    if (!pHouse)
        return;
    // The house's list is updated whether or not the window is open. The window gets the new row
    // just when the vice-owner tab is showing.
    pHouse->AddViceOwner(e.m_iPlayerID, e.m_iAccount, e.m_sName);
    if (_MemberPage() == 0)
        _MemberWindow(kMemberAddViceOwner, e.m_sName, e.m_iPlayerID);
    TPrPlayer* pMe = _Me();
    // The text goes to the owner alone; the new vice owner gets no message from here.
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
    // 0 means found. The entry is copied into vice because its name is still needed for the window
    // and the message; a player who is not in the list ends the handler without a message.
    if (pHouse->FindViceOwner(p->m_iPlayerID, vice) != 0)
        return;
    TPrPlayer* pMe = _Me();
    // The own player has lost the position: editing is ended, the main screen is hidden and the
    // whole vice-owner list is dropped, not just one entry. The early return also skips the
    // message meant for the others.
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
    // The test inside the loop also drops a player who appears twice within one message.
    for (const THsViceOwnerEntry& e : p->m_vViceOwners)
        if (!pHouse->IsViceOwner(e.m_iPlayerID))
            pHouse->AddViceOwner(e.m_iPlayerID, e.m_iAccount, e.m_sName);
    // For the house the player is standing in, the arrival of the list also brings up the main
    // screen, unless it is already visible.
    if (IsPlayerInHouse() && GetPlayerHouseID() == p->m_iHouseIndex && !_IsMainScreenShown())
        _ShowMainScreen(TRUE);
}

void TCtHouseSystem::OnNotifyAddFriend_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyAddFriend*>(pMsg);
    TPrPlayer* pMe = _Me();
    // m_setFriendHouse holds the houses where the own player is a friend. It is updated before the
    // house is looked up, so it stays right even for a house this client does not have.
    if (pMe && p->m_iPlayerID == pMe->GetOID())
        m_setFriendHouse.insert(p->m_iHouseIndex);
    // The friend joins the house the message names, not whichever house the own player holds.
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    pHouse->AddFriend(p->m_iPlayerID, p->m_sName);
    // The friend page is rebuilt while shown; behind the vice-owner tab it waits for the tab's click.
    const int iTab = _MemberPage();
    if (iTab == 1)
        _MemberWindow(kMemberRefresh, GUtString(), 0);
    else if (iTab == 0)
        _MemberWindow(kMemberMarkRefresh, GUtString(), 0);
}

void TCtHouseSystem::OnNotifyDelFriend_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyDelFriend*>(pMsg);
    TPrPlayer* pMe = _Me();
    // Done before the house lookup for the same reason as in OnNotifyAddFriend_: an unknown house
    // must not leave a stale entry in the set.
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
    const int iTab = _MemberPage();
    // On the friend tab a single row is taken out without rebuilding the page. On the vice-owner
    // tab the friend page is only marked, and with the window closed nothing is done to it.
    if (iTab == 1)
        _MemberWindow(kMemberDelFriend, GUtString(), p->m_iPlayerID);
    else if (iTab == 0)
        _MemberWindow(kMemberMarkRefresh, GUtString(), 0);
}

void TCtHouseSystem::OnSendFriendList_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgSendFriendList*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // The map's key is the player ID and its value the name. Entries are added to those already
    // held, with no clearing first.
    for (const auto& entry : p->m_mapFriends)
        pHouse->AddFriend(entry.first, entry.second);
}

// ---- owner services: seams ------------------------------------------------------------------------------

int64_t TCtHouseSystem::_LocalTime()
{
    // Used for the age of charge answers, where both times come from this same clock. The house
    // limit is measured with _ServerTime instead.
    return Pf::GetClock().GetCalendarTime();
}

// Gives 0 when the running application is not a TCtClient.
int64_t TCtHouseSystem::_ServerTime()
{
    auto* pClient = dynamic_cast<TCtClient*>(GetApp());
    return pClient ? pClient->GetServerTime() : 0;
}

// The house system is the dialog's listener, so the text entered comes back through OnTextOK. The
// limit counts bytes, not characters.
void TCtHouseSystem::_ShowTextDialog(const GUtString& sLabel, const GUtString& sDefault, int iMaxBytes)
{
    if (auto* pDialog = dynamic_cast<TCtUiTextDialog*>(_GetScreen(kTextDialogScreen)))
        pDialog->ShowDialog(sLabel, this, FALSE, sDefault.c_str(), iMaxBytes);
}

// The panel shows no fee and no charge time at opening; a charge time answered later is handed over.
void TCtHouseSystem::_ShowHouseInfoPanel(TCtHouse* pHouse, int, int, int iX, int iY)
{
    if (auto* p = dynamic_cast<TCtUiHouseInfo*>(_GetScreen(kScreenInfo)))
        p->Open(pHouse, iX, iY);
}
BOOL TCtHouseSystem::_IsHouseInfoShown()
{
    auto* p = dynamic_cast<TCtUiHouseInfo*>(_GetScreen(kScreenInfo));
    return p && p->IsOpened() ? TRUE : FALSE;
}
// Changes the charge state and time of a panel without opening it; the caller tests first whether
// it is showing.
void TCtHouseSystem::_UpdateHouseInfoPanel(int iState, int iRemain)
{
    if (auto* p = dynamic_cast<TCtUiHouseInfo*>(_GetScreen(kScreenInfo)))
        p->UpdateChargeTime(iState, iRemain);
}

namespace
{
// The lock dialog's place in the UI system's screen table.
const int kScreenLock = 105;
} // namespace

int TCtHouseSystem::_LockWindowLevel()
{
    auto* p = dynamic_cast<TCtUiHouseLock*>(_GetScreen(kScreenLock));
    // -2 means there is no lock window, -1 a window whose lock type is not known yet, and 0 or
    // more a known type. AskLockGet and the result handlers depend on -2 and -1 being different.
    return p ? p->GetLockType() : -2;
}
void TCtHouseSystem::_SetLockWindow(int iHouse, int iLevel)
{
    auto* p = dynamic_cast<TCtUiHouseLock*>(_GetScreen(kScreenLock));
    if (!p)
        return;
    // A house of -1 keeps the one the window already has; the lock answers use this, as they bring
    // just a level.
    if (iHouse != -1)
        p->SetHouseID(iHouse);
    // Asked for a house whose type is still unknown, the window keeps -1 until the answer.
    if (iLevel >= 0)
        p->SetLockType(iLevel);
}
void TCtHouseSystem::_ShowLockWindow()
{
    if (TCtUiBase* p = _GetScreen(kScreenLock))
        p->ShowUi();
}
// Lets the answer handlers find out whether a window exists before they pass data to it.
BOOL TCtHouseSystem::_HasItemLogWindow()
{
    return dynamic_cast<TCtUiHouseItemLog*>(_GetScreen(kScreenItemLog)) ? TRUE : FALSE;
}
void TCtHouseSystem::_OpenItemLogWindow(int iHouse)
{
    if (auto* p = dynamic_cast<TCtUiHouseItemLog*>(_GetScreen(kScreenItemLog)))
        p->Open(iHouse);
}
void TCtHouseSystem::_FillItemLogWindow(const THsItemLogFields& log)
{
    if (auto* p = dynamic_cast<TCtUiHouseItemLog*>(_GetScreen(kScreenItemLog)))
        p->SetItemLog(log.m_iHouseIndex, log.m_vEntries, log.m_iPage, log.m_iHouseMoney);
}
void TCtHouseSystem::_SetItemLogMoney(int iMoney)
{
    if (auto* p = dynamic_cast<TCtUiHouseItemLog*>(_GetScreen(kScreenItemLog)))
        p->ResetLog(iMoney);
}

// ---- name -----------------------------------------------------------------------------------------------

void TCtHouseSystem::AskEditHouseName(int iHouse, int, int)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
    {
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::AskEditHouseName", "can't find house %d", iHouse);
        return;
    }
    // The dialog returns only a text, so the flag and the house are stored before it opens.
    // OnTextOK needs both to know that the text is a house name and which house it belongs to.
    m_bHouseNameEdit = TRUE;
    m_iHouseNameEdit = iHouse;
    // Bytes of the internal code page, as the server counts them.
    _ShowTextDialog(_GameString(225, "HouseName"), pHouse->GetHouseName(), 15);
}

void TCtHouseSystem::OnTextOK(const GUtString& sText)
{
    // Ignores a text that was not asked for as a house name.
    if (!m_bHouseNameEdit)
        return;
    TCtHouse* pHouse = GetHouse(m_iHouseNameEdit);
    // A house that has gone meanwhile or a name left unchanged sends nothing. The name on the
    // client stays the old one until OnNotifyChangeHouseName_ brings the new one.
    if (!pHouse || sText == pHouse->GetHouseName())
        return;
    THsMsgAskChangeHouseName msg;
    msg.m_sText = sText;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyChangeHouseName_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyChangeHouseName*>(pMsg);
    if (TCtHouse* pHouse = GetHouse(p->m_iHouseIndex))
        pHouse->SetHouseName(p->m_sHouseName);
}

int TCtHouseSystem::GetHouseName(int iHouse, GUtString& sOut)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    // On failure sOut keeps what the caller had in it, so the return value has to be checked
    // before the text is used. GetHouseOwnerName follows the same rule.
    if (!pHouse)
        return -1;
    sOut = pHouse->GetHouseName();
    return 0;
}

int TCtHouseSystem::GetHouseOwnerName(int iHouse, GUtString& sOut)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
        return -1;
    sOut = pHouse->GetOwnerName();
    return 0;
}

// ---- information and keep fee ---------------------------------------------------------------------------

void TCtHouseSystem::ShowHouseInfo(int iHouse, int iX, int iY)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
    {
        debug_out.DisplayMsg(0, 1, "TCtHouseSystem::ShowHouseInfo", "can't find house %d", iHouse);
        return;
    }
    // -1 stands for a time not known yet. A stored answer is reused while it is less than 1800 old
    // by the local clock: answered at 1000, it still serves at 2799, and at 2800 a new query is
    // sent.
    int iRemain = -1;
    // An answer time of 0 is a house never asked about.
    if (pHouse->GetChargeAnswerTime() != 0 &&
        static_cast<double>(_LocalTime() - pHouse->GetChargeAnswerTime()) < 1800.0)
        iRemain = pHouse->GetRemainChargeTime();
    else
    {
        // The panel does not wait for this answer. It opens below right away, and
        // OnQueryRemainChargeTimeRes_ fills in the time if it is still showing.
        THsMsgQueryRemainChargeTime msg;
        msg.m_iHouseIndex = iHouse;
        _SendRequest(msg);
    }
    _ShowHouseInfoPanel(pHouse, GetHouseKeepFee(iHouse), iRemain, iX, iY);
}

int TCtHouseSystem::GetHouseKeepFee(int iHouse)
{
    // The house index is used directly as the build area index, so the two numberings have to
    // agree.
    THsBuildArea* pArea = m_pBuildAreas ? m_pBuildAreas->GetBuildArea(iHouse) : nullptr;
    if (!pArea)
    {
        // A house off every known plot owes nothing the client could show.
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::GetHouseKeepFee", "no buildarea %d, fee 0", iHouse);
        return 0;
    }
    // The fee is the plot's parameter times the rate, cut to a whole number: 101 at a rate of 0.5
    // gives 50.5 and shows as 50.
    const float fFee =
        static_cast<float>(static_cast<double>(pArea->GetParam()) * THsBuildAreaSystem::GetHouseRate());
    // The rate comes from the server as it is: a fee that is no int shows nothing owed.
    int iFee = 0;
    if (!TCtUiNumbers::TruncToInt(fFee, INT_MIN, INT_MAX, iFee))
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::GetHouseKeepFee", "fee %g of buildarea %d refused, fee 0",
                             static_cast<double>(fFee), iHouse);
    return iFee;
}

void TCtHouseSystem::OnQueryRemainChargeTimeRes_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgQueryRemainChargeTimeRes*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // Time and value are stored even when the panel is closed, so the next ShowHouseInfo can use
    // them without asking. The stamp must come from _LocalTime, the clock ShowHouseInfo compares
    // it with.
    pHouse->SetChargeAnswerTime(_LocalTime());
    pHouse->SetRemainChargeTime(p->m_iRemainTime);
    if (_IsHouseInfoShown())
        _UpdateHouseInfoPanel(pHouse->GetState(), p->m_iRemainTime);
}

int TCtHouseSystem::IsHouseKeepFeeDue(int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    // State 2 is the one in which the fee is due. An unknown house gives 0, so AskPayforHouseKeep
    // sends nothing for it.
    return pHouse && pHouse->GetState() == 2 ? 1 : 0;
}

void TCtHouseSystem::AskPayforHouseKeep(int iHouse)
{
    if (IsHouseKeepFeeDue(iHouse) != 1)
        return;
    THsMsgAskPayforHouseKeep msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

// ---- tip, location and time limit -----------------------------------------------------------------------

GUtString& GetHouseLocationText(GUtString& sOut, int iRegionID, int iHouse)
{
    // The caller's string may hold an earlier text, and the scene name is not written when the
    // common data or the row is absent. House 12 then reads "12NO." with the text given here;
    // otherwise the scene name stands in front.
    sOut = "";
    if (g_pCommonData)
        if (TSnSceneFNTableEntry* pRow = g_pCommonData->GetSceneFNEntry(iRegionID))
            pRow->GetSceneName(sOut, 0);
    GUtString sNumber;
    sNumber.Printf("%d", iHouse);
    sOut += sNumber;
    sOut += GameString(230, "NO.");
    return sOut;
}

GUtString TCtHouseAddressText(int iRegionID, int iHouse)
{
    GUtString s;
    // GetHouseLocationText returns a reference to s, and returning by value copies the text out
    // before s is destroyed.
    return GetHouseLocationText(s, iRegionID, iHouse);
}

// Without a desk view there is nothing to show or delete.
void TCtHouseSystem::_HouseTip(TCtHouse* pHouse, int iX, int iY, const GUtString& sLocation)
{
    auto* pDesk = dynamic_cast<TCtUiDeskView*>(_GetScreen(kScreenDeskView));
    if (!pDesk)
        return;
    // A null house is the signal to remove the tip; ShowHouseTip uses it for hiding as well as for
    // an unknown house.
    if (!pHouse)
    {
        pDesk->DeleteHouseTip();
        return;
    }
    pDesk->ShowHouseTip(iX, iY, pHouse->GetHouseName(), pHouse->GetOwnerName(), pHouse->GetState(),
                        sLocation);
}

void TCtHouseSystem::ShowHouseTip(BOOL bShow, int iX, int iY, int iHouse)
{
    TCtHouse* pHouse = GetHouse(iHouse);
    // Compared with TRUE itself, so any other value, even a non-zero one, takes the tip down.
    if (!pHouse || bShow != TRUE)
    {
        _HouseTip(nullptr, 0, 0, GUtString());
        return;
    }
    GUtString sLocation;
    GetHouseLocationText(sLocation, g_pCommonData ? g_pCommonData->m_iRegionID : 0, iHouse);
    _HouseTip(pHouse, iX, iY, sLocation);
}

int TCtHouseSystem::ShowHouseLimitTime(uint32_t uLimit)
{
    // Cut to 32 bits to match the type of the limit it is compared with.
    const uint32_t uNow = static_cast<uint32_t>(_ServerTime());
    // A limit of 0 or one already reached shows nothing and returns 0. Past this point uLimit is
    // greater than uNow, so the unsigned subtraction below cannot wrap.
    if (uLimit == 0 || uNow >= uLimit)
        return 0;
    // Whole days, rounded down: 200000 seconds left give 2 days, while 80000 give 0 and so the
    // text for today.
    const uint32_t uDays = (uLimit - uNow) / 86400u;
    if (uDays > 0)
        _AddMessage(GUtCheckedFormat(_GameString(1380, "house limit is %u days.").c_str(),
                                     "house limit is %u days.", 256, uDays),
                    3);
    else
        _AddMessage(_GameString(1381, "house limit is today."), 3);
    return 1;
}

void TCtHouseSystem::OnHouseLimitTimeNotice_(GUtMsg* pMsg, GUtMsgSource)
{
    const uint32_t uLimit = static_cast<uint32_t>(static_cast<THsMsgHouseLimitTimeNotice*>(pMsg)->LimitTime);
    // The notice is shown once. The flag is tested before ShowHouseLimitTime because that call
    // already puts the message up, and it is set only after a message was really shown, so a limit
    // of 0 does not use up the one notice.
    if (g_pCommonData && g_pCommonData->m_bHouseLimitShown == 0 && ShowHouseLimitTime(uLimit) == 1)
        g_pCommonData->m_bHouseLimitShown = 1;
}

// ---- door lock ------------------------------------------------------------------------------------------

void TCtHouseSystem::AskLockGet(int iHouse)
{
    // Read before the window is changed, since the value decides what follows. A window with a
    // known level just receives the house. At -1 it receives the house and the level is requested;
    // at -2 there is no window to set, but the request still goes out.
    const int iLevel = _LockWindowLevel();
    if (iLevel != -2)
    {
        _SetLockWindow(iHouse, iLevel);
        if (iLevel != -1)
            return;
    }
    THsMsgLockGet msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

void TCtHouseSystem::OpenHouseLockUi(int)
{
    // Only shows the window. House and level are what _SetLockWindow last put there.
    if (_LockWindowLevel() != -2)
        _ShowLockWindow();
}

void TCtHouseSystem::AskLockSet(int iHouse, int iLevel)
{
    // The window is not touched here; it takes the new level when OnLockSetResult_ reports
    // success.
    THsMsgLockSet msg;
    msg.m_iHouseIndex = iHouse;
    msg.m_iLockLevel = iLevel;
    _SendRequest(msg);
}

namespace
{
// Keeps a level from the server within 0 to 3: -1 becomes 0 and 7 becomes 3. Without it a negative
// level would be passed over by _SetLockWindow and the window would keep its old type.
int ClampLockLevel(int i)
{
    return i < 0 ? 0 : i > 3 ? 3 : i;
}
} // namespace

void TCtHouseSystem::OnLockGetResult_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgLockGetResult*>(pMsg);
    // Any result but 0 is a failure and leaves the window as it was, so a type still unknown stays
    // at -1 and the next AskLockGet asks again.
    if (p->m_iResult != 0)
        return;
    const int iLevel = _LockWindowLevel();
    if (iLevel != -2)
        _SetLockWindow(-1, ClampLockLevel(p->m_iLockValue));
}

void TCtHouseSystem::OnLockSetResult_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgLockSetResult*>(pMsg);
    if (p->m_iResult != 0)
        return;
    // The window may not exist when the answer comes. The success message below does not depend on
    // it.
    if (_LockWindowLevel() != -2)
        _SetLockWindow(-1, ClampLockLevel(p->m_iLockValue));
    _AddMessage(_GameString(1820, "lock setting ok!"), 3);
}

// ---- sales log and takings ------------------------------------------------------------------------------

void TCtHouseSystem::OpenItemLog(int iHouse)
{
    // The window opens only for a house the client knows. Its content comes separately, through
    // AskItemLog and OnItemLogRes_.
    if (GetHouse(iHouse))
        _OpenItemLogWindow(iHouse);
}

void TCtHouseSystem::AskItemLog(int iHouse, int iKind)
{
    THsMsgAskItemLog msg;
    msg.m_iHouseIndex = iHouse;
    // Only the lowest bit is sent, so the kind is 0 or 1: 2 becomes 0 and 3 becomes 1.
    msg.m_iKind = iKind & 1;
    _SendRequest(msg);
}

void TCtHouseSystem::OnItemLogRes_(GUtMsg* pMsg, GUtMsgSource)
{
    // Without the window the answer is dropped; the log is not kept anywhere else here.
    if (_HasItemLogWindow())
        _FillItemLogWindow(*static_cast<THsMsgItemLogRes*>(pMsg));
}

void TCtHouseSystem::AskGetMoney(int iHouse)
{
    // No amount is sent. What was paid out and what remains in the house come back in
    // OnGetMoneyNotify_.
    THsMsgAskGetMoney msg;
    msg.m_iHouseIndex = iHouse;
    _SendRequest(msg);
}

void TCtHouseSystem::OnGetMoneyNotify_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgGetMoneyNotify*>(pMsg);
    // The money left in the house is shown whatever the result was, before the messages are
    // chosen.
    if (_HasItemLogWindow())
        _SetItemLogMoney(p->m_iHouseMoney);
    // An amount of 500 is reported for any result, and an amount of 0 only together with result 0.
    if (p->m_iAmount > 0 || (p->m_iAmount == 0 && p->m_iResult == 0))
    {
        GUtString sText;
        sText.Printf("%d", p->m_iAmount);
        _AddMessage(sText + _GameString(1362, ""), 3);
        // Both messages can appear for one answer: 500 with result -1016 reports the amount and
        // then adds this text. An amount of 0 with the same result goes to the branch below and
        // its own text instead.
        if (p->m_iResult == -1016)
            _AddMessage(_GameString(1365, ""), 3);
    }
    else if (p->m_iResult == -1016)
        _AddMessage(_GameString(1366, ""), 3);
}
