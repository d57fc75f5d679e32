/*
 * Fills and handles the popup menus for the own avatar, another player and the own pet. CreateMenu
 * clears the old entries and appends those that fit the present state, each with an id;
 * OnItemClick turns the clicked touch back into that id and calls the matching game system. Stage,
 * players and systems are looked up afresh in both steps, since they can change while the menu is
 * open. The self menu may go on to a text dialog that answers through OnTextOK or OnTextFail, and
 * the pet menu leaves its entries and clicks to script functions.
 */
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/House/THsHouseItem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "VLib/Python/PySystem.h"

namespace
{
// The poses of the self menu: on the ground one entry stands up, else sit, kneel and lie.
enum
{
    kNicknameBytes = 15,
    kMessageBytes = 50,
    // Each posture has three consecutive values. For sitting, the menu requests 37 to go down,
    // tests for 38 to see that the avatar is on the ground, and requests 39 to get up; kneeling
    // and lying follow the same pattern.
    kPoseSitting = 37,
    kPoseSitOnGround = 38,
    kPoseSitStand = 39,
    kPoseKneeling = 40,
    kPoseKneelOnGround = 41,
    kPoseKneelStand = 42,
    kPoseLying = 43,
    kPoseLieOnGround = 44,
    kPoseLieStand = 45,
};

// This and the next helpers pass a null stage or system on as null, so callers test only the last
// result. Conversely, a non-null StageMe proves that the stage and its player system exist.
TCtGameUiSystem* StageUi(TCtGameStage* pStage)
{
    return pStage ? pStage->GetUISystem() : nullptr;
}

TCtUiBase* StageScreen(TCtGameStage* pStage, int iID)
{
    TCtGameUiSystem* pUi = StageUi(pStage);
    return pUi ? pUi->Get(iID) : nullptr;
}

TCtPlayerSystem* StagePlayers(TCtGameStage* pStage)
{
    return pStage ? pStage->GetPlayerSystem() : nullptr;
}

TCtMe* StageMe(TCtGameStage* pStage)
{
    TCtPlayerSystem* p = StagePlayers(pStage);
    return p ? p->GetMe() : nullptr;
}

void StageMessage(TCtGameStage* pStage, const GUtString& sText)
{
    if (pStage)
        pStage->AddMessage(sText, 0);
}

GUtString Text(int iID, const char* pUtf8)
{
    return GameString(iID, pUtf8);
}

// Joins a shared opening, the name and a tail that differs for trade, friend and group requests.
// The word order is fixed here, so translations of the parts have to fit it.
GUtString Invite(const GUtString& sName, int iTail, const char* pTail)
{
    return Text(46, "邀請 ") + sName + Text(iTail, pTail);
}
} // namespace

// ---- the base --------------------------------------------------------------------------------------------

TCtUiPUMenuBase::TCtUiPUMenuBase(GUiView* pParent) : GUiPopupMenu(pParent, g_sStandardFont1)
{
    TopDecoration(128, 20, "uicmpu00");
    ItemDecoration(128, 16, "uicmpu01");
    BottomDecoration(128, 16, "uicmpu01");
    NormalColor(GUiColor_White);
    SelectColor(GUiColor_Blue);
    SetItemOpaque(0.5f);
    SetBottomOpaque(0.5f);
}

int TCtUiPUMenuBase::OnItemClick(const GUiEvent&)
{
    return 0;
}

// Relies on touch i and item i belonging to the same menu line, because it finds the touch by
// pointer and returns the id of the item at that index.
int TCtUiPUMenuBase::_ChosenID(const GUiEvent& e) const
{
    // An unmatched sender chooses nothing.
    for (int i = 0; i < GetMenuItemCount(); ++i)
        if (GetMenuTouch(i) == e.Sender())
            return GetMenuItem(i)->ItemID;
    return PU_ID_NULL;
}

// A visible menu is left alone and FALSE tells the caller to append nothing; otherwise a second
// call would replace entries the player is looking at. TRUE means the menu is now empty and ready
// to fill.
BOOL TCtUiPUMenuBase::_StartMenu()
{
    if (IsVisible())
        return FALSE;
    ClearMenu();
    return TRUE;
}

void TCtUiPUMenuBase::_Append(int iID, const GUtString& sName)
{
    GUiPopupMenuItem item;
    item.ItemName = sName;
    item.ItemID = iID;
    item.ItemEnable = TRUE;
    AppendMenuItem(item);
}

TCtGameStage* TCtUiPUMenuBase::_Stage()
{
    return TCtGameStage::GameStage();
}

TPrPlayer* TCtUiPUMenuBase::_OwnPlayer()
{
    return StageMe(_Stage());
}

TCtHouseSystem* TCtUiPUMenuBase::_HouseSystem()
{
    TCtGameStage* pStage = _Stage();
    return pStage ? pStage->GetHouseSystem() : nullptr;
}

// ---- own avatar ------------------------------------------------------------------------------------------

void TCtUiPUMenuSelf::CreateMenu()
{
    TCtMe* pMe = StageMe(_Stage());
    if (!pMe || !_StartMenu())
        return;
    // A robot gets no pose entries. A human on the ground gets one entry to rise. The three cases
    // share a text but not an id, so that the click can request the rising pose that matches the
    // posture.
    if (!pMe->IsRobot())
    {
        switch (pMe->GetPoseState())
        {
        case kPoseSitOnGround:
            _Append(PU_ID_SELF_STANDUP, Text(956, "起立"));
            break;
        case kPoseKneelOnGround:
            _Append(PU_ID_SELF_KNEELUP, Text(956, "起立"));
            break;
        case kPoseLieOnGround:
            _Append(PU_ID_SELF_LIEUP, Text(956, "起立"));
            break;
        default:
            _Append(PU_ID_SELF_SITDOWN, Text(957, "坐下"));
            _Append(PU_ID_SELF_KNEEL, Text(958, "跪下"));
            _Append(PU_ID_SELF_LIE, Text(959, "?下"));
            break;
        }
    }
    // The region's row decides about the robot entry. Without it the menu ends here with just the
    // pose entries, and the caption is not set.
    TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    if (!pRow)
    {
        debug_out.DisplayMsg(0, "TCtUiPUMenuSelf::CreateMenu()", "%s", "Can't find TSnSceneFNTableEntry\n");
        return;
    }
    // The quarter under the avatar itself, where it stands in the scene.
    const float* pPos = pMe->Position();
    // The switch is offered only in a quadrant marked as a robot area. The two ids differ for the
    // label's sake; OnItemClick sends the same request for both.
    if (pRow->IsRobotArea(TCtGetQuadrant(pPos[0], pPos[1])))
    {
        if (pMe->IsRobot())
            _Append(PU_ID_SELF_BECOME_HUMAN, GameString(158, "Become to Human"));
        else
            _Append(PU_ID_SELF_BECOME_ROBOT, GameString(159, "Become to Robot"));
    }
    if (pMe->GetGroup() > 0)
        _Append(PU_ID_SELF_EXIT_GROUP, GameString(161, "Exit group"));
    _Append(PU_ID_SELF_CHANGE_NICKNAME, GameString(160, "Change Nickname"));
    // Offered only while the shop value is 0. Adding and changing a message share one id, since
    // only the wording depends on whether a message exists.
    if (pMe->GetAppearanceAttrObj()->m_iShop.GetValue() == 0)
        _Append(PU_ID_SELF_CHANGE_MESSAGE, pMe->GetPlayerMessage().Length() > 0
                                               ? GameString(561, "Change Message")
                                               : GameString(560, "Add Message"));
    SetCaption(pMe->GetName());
}

int TCtUiPUMenuSelf::OnItemClick(const GUiEvent& e)
{
    TCtGameStage* pStage = _Stage();
    TCtMe* pMe = StageMe(pStage);
    if (!pMe)
        return 0;
    // Indexed by the distance from PU_ID_SELF_SITDOWN, so the six pose ids must be consecutive and
    // in this order: sit, stand up, kneel, kneel up, lie, lie up. An id three above the first
    // gives kPoseKneelStand.
    static const int s_aiPose[] = {kPoseSitting, kPoseSitStand, kPoseKneeling,
                                   kPoseKneelStand, kPoseLying, kPoseLieStand};
    const int iID = _ChosenID(e);
    switch (iID)
    {
    case PU_ID_SELF_SITDOWN:
    case PU_ID_SELF_STANDUP:
    case PU_ID_SELF_KNEEL:
    case PU_ID_SELF_KNEELUP:
    case PU_ID_SELF_LIE:
    case PU_ID_SELF_LIEUP:
        pMe->ChangePoseState(s_aiPose[iID - PU_ID_SELF_SITDOWN], 2, FALSE, TRUE);
        break;
    case PU_ID_SELF_BECOME_HUMAN:
    case PU_ID_SELF_BECOME_ROBOT:
        // Needs no null test, as pMe was found through the same player system.
        StagePlayers(pStage)->AskRobotSwitch();
        break;
    case PU_ID_SELF_EXIT_GROUP:
        if (TCtGroupSystem* pGroups = pStage->GetGroupSystem())
            pGroups->QuitGroup();
        break;
    case PU_ID_SELF_CHANGE_NICKNAME:
        _AskText(TEXT_OK_NICKNAME);
        break;
    case PU_ID_SELF_CHANGE_MESSAGE:
        _AskText(TEXT_OK_MESSAGE);
        break;
    default:
        break;
    }
    return 1;
}

// Passes this menu to the dialog as the receiver of the answer and notes which question was asked,
// because both answers arrive in the same two methods. When the dialog is not available, the
// former mode stays.
void TCtUiPUMenuSelf::_AskText(int iMode)
{
    auto* pDialog = dynamic_cast<TCtUiTextDialog*>(StageScreen(_Stage(), TCTGAMEUISYSTEM_COMMON_TEXT));
    if (!pDialog)
        return;
    if (iMode == TEXT_OK_NICKNAME)
        pDialog->ShowDialog(GameString(163, "Please change your nickname : "), this, FALSE, nullptr,
                            kNicknameBytes);
    else
        pDialog->ShowDialog(GameString(562, "Message content: "), this, FALSE, nullptr, kMessageBytes);
    m_iTextMode = iMode;
}

// Nickname and message travel through the same call; the mode tells them apart.
void TCtUiPUMenuSelf::OnTextOK(const GUtString& sText)
{
    if (TCtPlayerSystem* p = StagePlayers(_Stage()))
        p->ChangeNickname(sText, m_iTextMode);
}

void TCtUiPUMenuSelf::OnTextFail()
{
    // A cancelled nickname change asks for nothing; an empty message clears the message.
    if (m_iTextMode == TEXT_OK_NICKNAME)
        return;
    if (TCtPlayerSystem* p = StagePlayers(_Stage()))
        p->ChangeNickname(GUtString(), m_iTextMode);
}

// ---- other players ---------------------------------------------------------------------------------------

void TCtUiPUMenuPC::CreateMenu()
{
    if (!_StartMenu())
        return;
    // No known target shows nothing, not what an earlier showing left.
    TCtGameStage* pStage = _Stage();
    TCtPlayerSystem* pPlayers = StagePlayers(pStage);
    TCtPlayer* pTarget = pPlayers ? pPlayers->GetPlayer((int)m_uiTargetOID) : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pTarget || !pMe)
        return;
    // Whisper and trade are offered for any known target. The entries after them depend on the
    // friend list, the house, the group and the guild.
    _Append(PU_ID_PC_IM, Text(336, "密語"));
    _Append(PU_ID_PC_TRADE, Text(337, "邀請交易"));
    TCtIMSystem* pIM = pStage->GetIMSystem();
    if (pIM && pIM->IsFriend(pMe->GetOID(), (int)m_uiTargetOID))
        _Append(PU_ID_PC_REMOVE_FRIEND, Text(339, "移出好友名單"));
    else
        _Append(PU_ID_PC_ADD_FRIEND, Text(338, "加入好友名單"));
    if (TCtHouseSystem* pHouses = pStage->GetHouseSystem())
        if (pHouses->CanInviteViceOwner(pTarget))
            _Append(PU_ID_PC_INVITE_VICEOWNER, GameString(514, "invite vice owner"));
    TGpGroupInfo own;
    TCtGroupSystem* pGroups = pStage->GetGroupSystem();
    // The order of the tests matters: own is read only after GetGroupByMember has succeeded. Group
    // entries appear only if the own avatar is in the first member slot. A target without a group
    // can be invited while there is room, one from the same group can be removed, and one from
    // another group gets neither entry.
    if (pGroups && pGroups->GetGroupByMember((unsigned int)pMe->GetOID(), own) &&
        own.m_auMemberID[0] == (unsigned int)pMe->GetOID())
    {
        if (pTarget->GetGroup() == 0 && TCtGroupSystem::GetMemberCount(own) < TGpGroupInfo::kMaxMembers)
            _Append(PU_ID_PC_GROUP_INVITE, Text(340, "邀請加入隊伍"));
        else if (pTarget->GetGroup() == own.m_iGroupID)
            _Append(PU_ID_PC_GROUP_KICK, GameString(162, "Kick group member"));
    }
    TCtGuildSystem* pGuilds = pStage->GetGuildSystem();
    // Both the attribute and the position must fit: positions 0 and 1 pass, 2 does not.
    if (pMe->GetAttr(6) != 0 && pGuilds && pGuilds->GetPosition() <= 1)
        _Append(PU_ID_PC_GUILD_INVITE, GameString(100, "Invite player join your guild"));
    SetCaption(pTarget->GetName());
}

int TCtUiPUMenuPC::OnItemClick(const GUiEvent& e)
{
    TCtGameStage* pStage = _Stage();
    TCtPlayerSystem* pPlayers = StagePlayers(pStage);
    // The target is looked up again because it may have gone since the menu was built; the click
    // then does nothing.
    TCtPlayer* pTarget = pPlayers ? pPlayers->GetPlayer((int)m_uiTargetOID) : nullptr;
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pTarget || !pMe)
        return 0;
    const int iTarget = (int)m_uiTargetOID;
    const GUtString sName = pTarget->GetName();
    TCtIMSystem* pIM = pStage->GetIMSystem();
    TCtTradeSystem* pTrade = pStage->GetTradeSystem();
    TCtGroupSystem* pGroups = pStage->GetGroupSystem();
    switch (_ChosenID(e))
    {
    case PU_ID_PC_IM:
        if (auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(StageScreen(pStage, TCTGAMEUISYSTEM_TALKBOARD)))
            pBoard->SetTargetName(sName);
        break;
    case PU_ID_PC_TRADE:
        // A pending friend request blocks a trade, and the next case refuses a friend request
        // during a trade, so the two do not overlap. If neither blocks, the result of the request
        // picks between the waiting message and the refusal.
        if (TCtIMSystem::GetPendingAddFriend())
            StageMessage(pStage, GameString(1228, "You are already in join!!"));
        else if (pTrade && pTrade->RequestPCTrade(iTarget))
            StageMessage(pStage, Invite(sName, 47, " 交易中，請耐心等候對於的回覆!^_^"));
        else if (pTrade)
            StageMessage(pStage, GameString(12, "You are already in trading!!"));
        break;
    case PU_ID_PC_ADD_FRIEND:
        if (pTrade && pTrade->IsTrading())
            StageMessage(pStage, GameString(12, "You are already in trading!!"));
        else if (pIM && pIM->AskAddFriend(pMe->GetOID(), 1, sName))
            StageMessage(pStage, Invite(sName, 1229, " 成為?的好友中，請等候對方的回應。"));
        else if (pIM)
            StageMessage(pStage, GameString(1228, "You are already in join!!"));
        break;
    case PU_ID_PC_INVITE_VICEOWNER:
        if (TCtHouseSystem* pHouses = pStage->GetHouseSystem())
            pHouses->InviteViceOwner(iTarget);
        break;
    case PU_ID_PC_REMOVE_FRIEND:
        // The message follows the request without waiting for a result, as it does for the group
        // invitation below.
        if (pIM)
        {
            pIM->RemoveFriend(pMe->GetOID(), 1, sName);
            StageMessage(pStage, GameString(524, "Remove friend :") + sName);
        }
        break;
    case PU_ID_PC_GROUP_INVITE:
        if (pGroups)
        {
            pGroups->InviteMember(iTarget);
            StageMessage(pStage, Invite(sName, 960, " 加入隊伍中，請耐心等候對方的回覆!"));
        }
        break;
    case PU_ID_PC_GROUP_KICK:
        if (pGroups)
            pGroups->KickMember(iTarget);
        break;
    case PU_ID_PC_GUILD_INVITE:
        if (TCtGuildSystem* pGuilds = pStage->GetGuildSystem())
            pGuilds->InviteJoin(iTarget);
        break;
    default:
        break;
    }
    return 0;
}

// ---- the own pet -----------------------------------------------------------------------------------------

SPySystem* TCtUiPUMenuPet::_ScriptHost()
{
    // The client's script host, which the house items' scripts run in too.
    return THsHouseItem::GetScriptHost();
}

// Appends nothing itself: whatever the menu offers comes from the script function, which receives
// this menu as its argument. Without a script host the menu stays empty.
void TCtUiPUMenuPet::CreateMenu()
{
    if (!_StartMenu())
        return;
    if (SPySystem* pHost = _ScriptHost())
        pHost->CallFunctionNoResult("OnPetPopupMenuCreate",
                                    {SPyArg(static_cast<TCtUiPUMenuPet*>(this), "TCtUiPUMenuPet*")});
    // Runs after the script so that the layers of newly appended entries are included.
    LayerSort();
}

int TCtUiPUMenuPet::OnItemClick(const GUiEvent& e)
{
    TCtGameStage* pStage = _Stage();
    if (!pStage || !pStage->GetPetSystem())
        return 0;
    // The script gets the id unfiltered, including PU_ID_NULL when the sender matches no entry, so
    // it has to cope with that value. The click counts as handled even without a script host.
    if (SPySystem* pHost = _ScriptHost())
        pHost->CallFunctionNoResult("OnPetPopupMenuClick", {SPyArg(static_cast<TCtUiPUMenuPet*>(this),
                                                                   "TCtUiPUMenuPet*"),
                                                            SPyArg(_ChosenID(e))});
    return 1;
}
