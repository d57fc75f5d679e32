// The people around a house: the kick-out mode and kicks, avatars created inside the own player's
// house, owner changes and the loss of the own house, friend houses, vice-owner invitations, and the
// small notices (background music, the housing region list).
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseMain.h"
#include "Brookfen/Ui/House/TCtUiHouseRgnList.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
const int kCursorNormal = 1;
const int kCursorKickOut = 7;
// InviteViceOwner refuses at this count and also prints it in its message.
const int kMaxViceOwners = 10;
const size_t kMaxText = 256;
} // namespace

// ---- seams ----------------------------------------------------------------------------------------------

void TCtHouseSystem::_SetKickOutButton(BOOL bPressed)
{
    // Prefers the main screen already at hand and looks it up by its id only when there is none. A
    // screen of another type fails the cast and is left alone.
    if (auto* p = dynamic_cast<TCtUiHouseMain*>(GetMainScreen() ? GetMainScreen() : _GetScreen(kMainScreen)))
        p->SetKickOutButton(bPressed);
}

void TCtHouseSystem::_EnablePick(BOOL bOn)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->EnablePick(bOn);
}

// Without a stage or UI system the answer is 0, which is neither cursor SetKickOutMode looks for,
// so it then leaves the cursor alone.
int TCtHouseSystem::_CursorType()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->GetCursorType() : 0;
}

void TCtHouseSystem::_SetCursorType(int iType)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr)
        pUI->SetCursorType(iType);
}

void TCtHouseSystem::_LockControl(const char* pReason)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(0, pReason, 1);
}

// Does its work only while the member window is on page 0; on another page the call has no effect.
void TCtHouseSystem::_SetMemberOwner(int iOID)
{
    // The new owner is no vice owner any more.
    if (_MemberPage() == 0)
        _MemberWindow(kMemberDelViceOwner, GUtString(), iOID);
}

BOOL TCtHouseSystem::_ShowRegionList(const std::vector<int>& vRegions)
{
    auto* p = dynamic_cast<TCtUiHouseRgnList*>(_GetScreen(kScreenRgnList));
    if (!p)
        return FALSE;
    // Comes before the visibility test, so control is locked again even when the list is already
    // up.
    _LockControl("TCtUiHouseRgnList");
    // A list already on screen is not filled a second time, which would add the same regions
    // twice. It still counts as shown, so the result is TRUE.
    if (p->IsVisible())
        return TRUE;
    for (int iRegion : vRegions)
        p->AddRegion(iRegion);
    p->Visible(TRUE, TRUE);
    return TRUE;
}

// ---- kicking ----------------------------------------------------------------------------------------------

void TCtHouseSystem::SetKickOutMode(BOOL bOn)
{
    // BOOL is an integer, so a caller may pass 5 for true. Reducing it to TRUE or FALSE first lets
    // the comparison with the stored mode spot a repeated call, which then changes nothing.
    const BOOL bWanted = bOn ? TRUE : FALSE;
    if (bWanted == m_bKickOutMode)
        return;
    m_bKickOutMode = bWanted;
    _SetKickOutButton(bWanted);
    // The 3D control picks players itself while the mode is on.
    _EnablePick(bWanted ? FALSE : TRUE);
    // Only the normal and kick-out cursors are exchanged. If something else has set a third
    // cursor, switching the mode on or off leaves it as it is.
    if (bWanted && _CursorType() == kCursorNormal)
        _SetCursorType(kCursorKickOut);
    else if (!bWanted && _CursorType() == kCursorKickOut)
        _SetCursorType(kCursorNormal);
}

void TCtHouseSystem::AskKickPlayer(int iOID)
{
    // This is the house the own player stands in, not one he must own: vice owner right is enough
    // to kick.
    TCtHouse* pHouse = GetHouse(GetPlayerHouseID());
    if (!pHouse || !pHouse->CheckHouseRight(_Me(), THsHouse::kLevelViceOwner))
        return;
    TPrPlayer* pPlayer = _GetPlayer(iOID);
    if (!pPlayer)
        return;
    // The target is held to the same level as the kicker, so a vice owner can remove neither the
    // owner nor another vice owner.
    if (pHouse->CheckHouseRight(pPlayer, THsHouse::kLevelViceOwner))
    {
        _AddMessage(_GameString(375, "can't kick out owner and vice owner"), 3);
        return;
    }
    THsMsgAskKickPlayer msg;
    msg.m_iPlayerID = iOID;
    _SendRequest(msg);
}

// ---- avatars created near the own player ----------------------------------------------------------------

int TCtHouseSystem::OnPlayerCreateEvent(GUtEvent* pEvent)
{
    // Other events are handed back as not handled. A creation event counts as done even if its
    // player can't be found, and the result of OnPlayerCreate_ is not looked at.
    if (!pEvent || pEvent->EventID != TCtPlayerSystem::kEventPlayerCreated)
        return GUT_EVENT_NOT_HANDLED;
    if (TPrPlayer* pPlayer = _GetPlayer(static_cast<int>(pEvent->argu0)))
        OnPlayerCreate_(pPlayer);
    return GUT_EVENT_DONE;
}

// Gives 0 when the player was moved into the house's inside grid, -1 when he is not in the own
// player's house, and -2 when that house is not known here. pPlayer must not be null;
// OnPlayerCreateEvent checks it.
int TCtHouseSystem::OnPlayerCreate_(TPrPlayer* pPlayer)
{
    const int iHouse = pPlayer->GetAppearanceAttrObj()->m_iCurrentBuildAreaId.GetValue();
    // The test for -1 comes first, so a player in no build area never matches, even if the own
    // house id were -1 too.
    if (iHouse == -1 || iHouse != GetPlayerHouseID())
        return -1;
    TCtHouse* pHouse = GetHouse(iHouse);
    if (!pHouse)
    {
        TPrPlayer* pMe = _Me();
        debug_out.DisplayMsg(1, 1, "TCtHouseSystem::OnPlayerCreate_",
                             "delete plater %d self %d baindex %d can't find house", pPlayer->GetOID(),
                             pMe ? pMe->GetOID() : -1, GetPlayerHouseID());
        return -2;
    }
    _MovePlayerGrid(pPlayer, pHouse->GetInside());
    return 0;
}

// ---- owners and friends ---------------------------------------------------------------------------------

void TCtHouseSystem::OnNotifyHouseOwnerChange_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgNotifyHouseOwnerChange*>(pMsg);
    TCtHouse* pHouse = GetHouse(p->m_iHouseIndex);
    if (!pHouse)
        return;
    // The owner is replaced first, then the same id is taken out of the vice owners, so that
    // nobody holds both roles in one house.
    pHouse->SetOwner(p->m_iOwnerID, p->m_iOwnerAccount, p->m_sOwnerName);
    _SetMemberOwner(p->m_iOwnerID);
    if (pHouse->IsViceOwner(p->m_iOwnerID))
        pHouse->DelViceOwner(p->m_iOwnerID);
}

void TCtHouseSystem::OnNotifyOwnerLoseHouse_(GUtMsg*, GUtMsgSource)
{
    // The window is closed and the edit state reset even when GetMyHouse finds nothing; only
    // clearing the two lists needs the house.
    _ShowMainScreen(FALSE);
    ResetEditState();
    if (TCtHouse* pHouse = GetMyHouse())
    {
        pHouse->ClearViceOwners();
        pHouse->ClearFriends();
    }
}

void TCtHouseSystem::OnSelfFriendInfo_(GUtMsg* pMsg, GUtMsgSource)
{
    // Only added to: the set keeps what earlier lists gave.
    for (int iHouse : static_cast<THsMsgSelfFriendInfo*>(pMsg)->m_lHouses)
        m_setFriendHouse.insert(iHouse);
}

// ---- vice-owner invitations
// ---------------------------------------------------------------------------------

TCtHouse* TCtHouseSystem::_OwnedHouseIn()
{
    // Both conditions must hold: the own player is inside a house, and he is its owner by object
    // id. A vice owner gets nullptr, so inviting is left to the owner.
    if (!IsPlayerInHouse())
        return nullptr;
    TCtHouse* pHouse = GetHouse(GetPlayerHouseID());
    TPrPlayer* pMe = _Me();
    return pHouse && pMe && pHouse->GetOwnerOID() == pMe->GetOID() ? pHouse : nullptr;
}

// Does not look at the quota: with ten vice owners this can still give 1, and InviteViceOwner then
// shows the message.
int TCtHouseSystem::CanInviteViceOwner(TPrPlayer* pPlayer)
{
    return pPlayer && _OwnedHouseIn() && pPlayer->GetHouseState() == 0 ? 1 : 0;
}

void TCtHouseSystem::InviteViceOwner(int iOID)
{
    TCtHouse* pHouse = _OwnedHouseIn();
    if (!pHouse)
        return;
    // Nine vice owners leave room for one more invitation; ten do not. The size is cast because
    // the limit is signed.
    if (static_cast<int>(pHouse->GetViceOwners().size()) >= kMaxViceOwners)
    {
        const char* pDefault = "vice owner %d quota is full";
        _AddMessage(GUtCheckedFormat(_GameString(398, pDefault).c_str(), pDefault, kMaxText, kMaxViceOwners),
                    3);
        return;
    }
    TPrPlayer* pPlayer = _GetPlayer(iOID);
    // Repeats the state test of CanInviteViceOwner, so the request depends on the target's state
    // now and not on an earlier answer.
    if (!pPlayer || pPlayer->GetHouseState() != 0)
        return;
    THsMsgInviteViceOwner msg;
    msg.m_iHouseIndex = pHouse->GetHouseID();
    msg.m_iPlayerID = iOID;
    _SendRequest(msg);
}

void TCtHouseSystem::_ReplyInvitation(int iFlag)
{
    THsMsgReplyInviteViceOwner msg;
    msg.m_iFlag = iFlag;
    _SendRequest(msg);
}

void TCtHouseSystem::OnNotifyInviteViceOwner_(GUtMsg* pMsg, GUtMsgSource)
{
    // An invitation to a house unknown here is answered with flag 0 at once, without asking the
    // player.
    if (!GetHouse(static_cast<THsMsgNotifyInviteViceOwner*>(pMsg)->m_iHouseIndex))
    {
        _ReplyInvitation(0);
        return;
    }
    // Set before the question is put, so the pending confirmation is already marked as an
    // invitation when it appears.
    m_iConfirmKind = kConfirmInvite;
    _AskConfirm(_GameString(513, "HouseOwner invite u to be viceowner"));
}

// ---- small notices ----------------------------------------------------------------------------------------

void TCtHouseSystem::OnBackGroundMusicChange_(GUtMsg* pMsg, GUtMsgSource)
{
    _PlayMusic(static_cast<THsMsgBackGroundMusicChange*>(pMsg)->m_iMusic, 2);
}

void TCtHouseSystem::OnOpenHouseRgnListUi_(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<THsMsgOpenHouseRgnListUi*>(pMsg);
    std::vector<int> vRegions;
    // The count comes from the message, so it is capped at kMaxRegions before it is used as an
    // index. A zero or negative count gives an empty list.
    const int iCount = std::min<int>(p->m_iCount, THsRgnListFields::kMaxRegions);
    // Zero entries are gaps: a count of 3 with 5, 0, 9 passes on 5 and 9.
    for (int i = 0; i < iCount; ++i)
        if (p->m_aRegion[i] != 0)
            vRegions.push_back(p->m_aRegion[i]);
    _ShowRegionList(vRegions);
}
