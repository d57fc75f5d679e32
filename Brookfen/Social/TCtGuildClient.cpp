/*
 * Carries out the player's guild actions and applies the server's guild messages, as one template
 * shared by two guild kinds whose message types, ranks and screens come from K. Kicking, handing
 * over leadership and leaving run in two stages: a Request method checks and opens the common
 * dialog, then OnOK reads the stored kind and slot and calls the matching send method. An
 * invitation takes the same route, starting from the server's message. Local ranks and the
 * leader's name change when the server's result arrives, not when a request is sent. The cached
 * member page, own rank and pending confirmation are the state these methods share.
 */
#include "Brookfen/Social/TCtGuildClient.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"
#include "Brookfen/Ui/Social/TCtUiGuildBulletin.h"
#include "Brookfen/Ui/Social/TCtUiGuildInfo.h"
#include "Brookfen/Ui/Social/TCtUiGuildMember.h"
#include "Brookfen/Ui/Social/TCtUiNGuild.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Utility/GUtLog.h"

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

template <class K> TCtUiBase* TCtGuildClientT<K>::_GetScreen(int iID)
{
    // The stage may not exist, so each step down to the screen tests for null. Callers then use
    // dynamic_cast on the result, which turns both a null pointer and a screen of another class
    // into null, so one test covers both.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

template <class K> void TCtGuildClientT<K>::_AddMessage(const GUtString& sText, int iColour)
{
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->AddMessage(sText, iColour);
}

template <class K> GUtString TCtGuildClientT<K>::_GameString(int iID, const char* pDefault)
{
    return GameString(iID, pDefault);
}

// FALSE when the application is not a TCtClient. The this-> defers the lookup of GetApp until K is
// known.
template <class K> BOOL TCtGuildClientT<K>::_Send(GUtMsg* pMsg)
{
    auto* pClient = dynamic_cast<TCtClient*>(this->GetApp());
    return pClient ? pClient->SendToCurrentStub(pMsg) : FALSE;
}

template <class K> TPrPlayer* TCtGuildClientT<K>::_GetMe()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

template <class K> TPrPlayer* TCtGuildClientT<K>::_GetPlayer(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetPlayer(iOID) : nullptr;
}

template <class K> int TCtGuildClientT<K>::_OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Helpers.

template <class K> auto TCtGuildClientT<K>::GetMember(int iSlot) const -> const Member*
{
    return iSlot >= 0 && iSlot < K::kPageMembers ? &m_Members[iSlot] : nullptr;
}

// The range is tested before the array is read, so -1 or a slot past the page counts as empty
// instead of indexing outside m_Members. An id of 0 marks an unused slot.
template <class K> BOOL TCtGuildClientT<K>::_IsEmptySlot(int iSlot) const
{
    return iSlot < 0 || iSlot >= K::kPageMembers || _ID(m_Members[iSlot]) == 0 ? TRUE : FALSE;
}

// Guards the page number before it goes into a message field that holds 0 to kMaxPage. A page
// outside that is logged under the request's name and the caller drops the whole request.
template <class K> BOOL TCtGuildClientT<K>::_IsPageSendable(int iPage, const char* pWhat) const
{
    if (iPage >= 0 && iPage <= kMaxPage)
        return TRUE;
    debug_out.DisplayMsg(0, K::kTitle, "%s: member page %d does not fit its field, not sent", pWhat, iPage);
    return FALSE;
}

// A leader may leave only when no other member remains: with a count of 1 he can, with 2 he must
// first hand over the leadership. Any other rank can leave at once.
template <class K> BOOL TCtGuildClientT<K>::_CanExit() const
{
    return m_iPosition != K::kLeader || m_iMemberCount < 2 ? TRUE : FALSE;
}

template <class K> int TCtGuildClientT<K>::_OwnObjectID()
{
    TPrPlayer* pMe = _GetMe();
    return pMe ? pMe->GetOID() : 0;
}

// The two kinds identify the sender differently: one by the object id of the live player, the
// other by the id in the common data. The first gives 0 while there is no own player, the second
// while there is no common data.
template <class K> int TCtGuildClientT<K>::_RequestOID()
{
    return K::kRequestsCarryObjectID ? _OwnObjectID() : _OwnOID();
}

// Gives 0 both without an own player and for a player without a guild. OnInviteJoin has to treat
// these two alike but for the opposite reason, so it reads the attribute itself.
template <class K> int TCtGuildClientT<K>::_GuildID()
{
    TPrPlayer* pMe = _GetMe();
    return pMe ? pMe->GetAttr(kGuildIDAttr) : 0;
}

template <class K> void TCtGuildClientT<K>::_Show(int iID, const char* pDefault, int iColour)
{
    _AddMessage(_GameString(iID, pDefault), iColour);
}

// Visible screens are redrawn now; hidden ones only get a flag, so that they can catch up later.
template <class K> void TCtGuildClientT<K>::_ReflashGuildUi()
{
    debug_out.DisplayMsg(0, K::kTitle, "%s", "_ReflashGuildUi() called");
    if (auto* pInfo = dynamic_cast<typename K::InfoScreen*>(_GetScreen(kGuildInfoScreen)))
    {
        if (pInfo->IsVisible())
            pInfo->RefreshGuildInfo();
        else
            pInfo->SetRefreshPending(true);
    }
    if (auto* pMember = dynamic_cast<typename K::MemberScreen*>(_GetScreen(kGuildMemberScreen)))
    {
        // With the screen on its page 0 this asks the server for page 1. The force argument is
        // needed because that page is usually the one already in m_iMemberPage, and AskMemberData
        // would otherwise drop the request.
        if (pMember->IsVisible())
        {
            // The first kind asks the shown page again; the screen numbers its pages from 0.
            if constexpr (K::kReflashAsksShownPage)
                AskMemberData(pMember->GetPage() + 1, 1);
            pMember->RefreshMembers(true);
        }
        else
            pMember->SetDirty(true);
    }
    if (auto* pBulletin = dynamic_cast<typename K::BulletinScreen*>(_GetScreen(kGuildBulletinScreen)))
    {
        if (pBulletin->IsVisible())
            pBulletin->RefreshBulletin();
        else
            pBulletin->SetRefreshPending(true);
    }
}

template <class K> void TCtGuildClientT<K>::_UpdateStatusScreen()
{
    if (auto* pStatus = dynamic_cast<TCtUiStatus*>(_GetScreen(kStatusScreen)))
    {
        if (pStatus->IsVisible())
            pStatus->UpdateGuildInfo(_GetMe());
        else
            pStatus->SetNeedRefresh(1);
    }
}

// Redraws the member list from what is already held and, unlike _ReflashGuildUi, sends no request.
template <class K> void TCtGuildClientT<K>::_ShowMemberPage()
{
    if (auto* pMember = dynamic_cast<typename K::MemberScreen*>(_GetScreen(kGuildMemberScreen)))
    {
        if (pMember->IsVisible())
            pMember->RefreshMembers(true);
        else
            pMember->SetDirty(true);
    }
}

template <class K> void TCtGuildClientT<K>::_ReleaseMemberWait()
{
    if (auto* pMember = dynamic_cast<typename K::MemberScreen*>(_GetScreen(kGuildMemberScreen)))
        pMember->SetWaiting(false);
}

// Opens the dialog and records what its answer will mean. The slot is stored for kicks and leader
// changes and the inviter for invitations; leaving needs neither, so both stay untouched.
template <class K> void TCtGuildClientT<K>::_AskConfirm(const GUtString& sText, int iKind, int iSlot, int iInviter)
{
    // ShowDialog comes before the new state is stored because the dialog first cancels a question
    // it still shows. That OnCancel must find the old kind and inviter, so that an open invitation
    // is refused to the player who sent it and not to the new one.
    if (auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(_GetScreen(kCommonDialogScreen)))
        pDialog->ShowDialog(sText, this, TRUE, FALSE, GUiColor(255, 255, 255));
    m_iConfirmKind = iKind;
    if (iKind == kConfirmJoin)
        m_iInviterID = iInviter;
    else if (iKind != kConfirmExit)
        m_iConfirmSlot = iSlot;
}

// Applies a rank the server has confirmed. The member may not be on the cached page, in which case
// no slot changes, but the own rank is still updated when the id is the own one.
template <class K> void TCtGuildClientT<K>::SetMemberPosition(int iID, int iPosition)
{
    for (Member& m : m_Members)
        if (_ID(m) == iID)
            m.m_iPosition = iPosition;
    if (iID == _OwnOID())
    {
        m_iPosition = iPosition;
        _UpdateStatusScreen();
    }
    _ReflashGuildUi();
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

template <class K> void TCtGuildClientT<K>::OpenCreateGuildDialog()
{
    // The typed name comes back through OnTextOK, since this object is passed as the dialog's
    // receiver.
    if (auto* pDialog = dynamic_cast<TCtUiTextDialog*>(_GetScreen(kTextDialogScreen)))
        pDialog->ShowDialog(_GameString(K::kNameLabel, K::kNameLabelText), this, FALSE, nullptr, kNameLength);
}

// An illegal name is refused here without reopening the dialog. A legal one is only a request; the
// outcome arrives in OnCreateGuildResult.
template <class K> void TCtGuildClientT<K>::OnTextOK(const GUtString& sName)
{
    if (TPrPlayerSystem::IsIllegalName(sName))
    {
        _Show(368, "Illegal Name.");
        return;
    }
    typename K::AskCreateGuild ask;
    ask.m_iOID = _RequestOID();
    ask.m_sName = sName;
    _Send(&ask);
}

// An inviter id of 0 means no invitation is open. Clearing it after sending makes a second answer
// do nothing, which matters because m_iConfirmKind keeps its value after the dialog is answered.
template <class K> void TCtGuildClientT<K>::AgreeInvite()
{
    if (m_iInviterID == 0)
        return;
    typename K::AgreeInvite agree;
    agree.m_iInviterID = m_iInviterID;
    agree.m_iOID = _RequestOID();
    _Send(&agree);
    m_iInviterID = 0;
}

template <class K> void TCtGuildClientT<K>::RejectInvite()
{
    if (m_iInviterID == 0)
        return;
    typename K::RejectInvite reject;
    // The outgoing message names the inviter, who is to be told. In the incoming one, handled by
    // OnRejectInvite, the same field names the player who refused.
    reject.m_iPlayerID = m_iInviterID;
    _Send(&reject);
    m_iInviterID = 0;
}

// Smaller rank values stand higher, so anything above kCadre may not kick. The checks run from the
// own rank to the chosen slot, and the first that fails shows its text and returns 0. A result of
// 1 means only that the question was asked.
template <class K> int TCtGuildClientT<K>::RequestKickMember(int iSlot)
{
    if (m_iPosition > K::kCadre)
    {
        _Show(358, " Your position can't kick member");
        return 0;
    }
    if (_IsEmptySlot(iSlot))
    {
        _Show(359, " Please select a member first");
        return 0;
    }
    if (_ID(m_Members[iSlot]) == _OwnOID())
    {
        _Show(357, " You can't kick yourself");
        return 0;
    }
    // A cadre may kick only members ranked below cadre, neither the leader nor another cadre. The
    // leader has no such limit.
    if (m_iPosition == K::kCadre && m_Members[iSlot].m_iPosition <= K::kCadre)
    {
        _Show(361, " Please select a member first");
        return 0;
    }
    _AskConfirm(_GameString(70, " Are you sure you want to kick the member ?"), kConfirmKick, iSlot, 0);
    return 1;
}

// Repeats the rank and slot checks because server messages can change the own rank or the member's
// while the dialog is open. A failure here is silent.
template <class K> void TCtGuildClientT<K>::_SendKick(int iSlot, const char* pWhat)
{
    if (m_iPosition > K::kCadre || _IsEmptySlot(iSlot))
        return;
    if (m_iPosition == K::kCadre && m_Members[iSlot].m_iPosition <= K::kCadre)
        return;
    if (!_IsPageSendable(m_iMemberPage, pWhat))
        return;
    typename K::KickMember kick;
    kick.m_iGuildID = _GuildID();
    kick.m_iOID = _RequestOID();
    kick.m_iMemberID = _ID(m_Members[iSlot]);
    kick.m_iPage = m_iMemberPage;
    _Send(&kick);
}

template <class K> int TCtGuildClientT<K>::RequestChangeLeader(int iSlot)
{
    if (m_iPosition != K::kLeader)
        return 0;
    // The range must be tested before the next check, which indexes m_Members directly.
    if (iSlot < 0 || iSlot >= K::kPageMembers)
    {
        _Show(75, "Please choose a member for New leader");
        return 0;
    }
    if (_ID(m_Members[iSlot]) == _OwnOID())
    {
        _Show(362, "You can't change yourself become Leader");
        return 0;
    }
    if (_IsEmptySlot(iSlot))
    {
        _Show(75, "Please choose a member for New leader");
        return 0;
    }
    _AskConfirm(_GameString(69, " Are you sure you want to become a common member ?"), kConfirmChangeLeader,
                iSlot, 0);
    return 1;
}

// Sends the request only. The own rank stays kLeader until OnChangeLeaderSuccess reports the
// change.
template <class K> void TCtGuildClientT<K>::_SendChangeLeader(int iSlot)
{
    if (m_iPosition != K::kLeader || _IsEmptySlot(iSlot))
        return;
    typename K::ChangeLeader change;
    change.m_iOID = _RequestOID();
    change.m_iNewLeaderID = _ID(m_Members[iSlot]);
    _Send(&change);
}

template <class K> void TCtGuildClientT<K>::RequestExitGuild()
{
    if (_CanExit())
        _AskConfirm(_GameString(71, " Are you sure you want exit guild ?"), kConfirmExit, -1, 0);
    else
        _Show(65, "Please chose next Guild leader.");
}

// Tests _CanExit again, since the rank or member count may have changed since the question was
// asked, and tells the player if leaving is no longer possible.
template <class K> void TCtGuildClientT<K>::_SendExit(const char* pWhat)
{
    if (!_CanExit())
    {
        _Show(65, "Please chose next Guild leader.");
        return;
    }
    typename K::ExitGuild exit;
    exit.m_iOID = _OwnOID();
    // The first kind's request carries the member page.
    if constexpr (K::kExitCarriesPage)
    {
        if (!_IsPageSendable(m_iMemberPage, pWhat))
            return;
        exit.m_iPage = m_iMemberPage;
    }
    _Send(&exit);
}

// Only the leader may do this, and setting the rank a member already has sends nothing. The cached
// rank is left alone until OnChangePositionResult confirms it.
template <class K> void TCtGuildClientT<K>::ChangePosition(int iSlot, int iPosition)
{
    if (m_iPosition != K::kLeader || _IsEmptySlot(iSlot) || m_Members[iSlot].m_iPosition == iPosition)
        return;
    typename K::ChangePosition change;
    change.m_iOID = _RequestOID();
    change.m_iMemberID = _ID(m_Members[iSlot]);
    change.m_iPosition = iPosition;
    _Send(&change);
}

template <class K> void TCtGuildClientT<K>::AskMemberData(int iPage, int iForce)
{
    // With page 2 cached, asking for page 2 sends nothing unless iForce is set; asking for page 3
    // always goes on.
    if (iPage == m_iMemberPage && iForce == 0)
        return;
    if (!_IsPageSendable(iPage, "AskMemberData"))
        return;
    // The page is remembered when it is asked for, not when its data arrives, so repeated unforced
    // requests for it are dropped. It is set after the page check, so a refused page leaves the
    // old number in place for the kick and exit requests that carry it.
    m_iMemberPage = iPage;
    typename K::AskMemberData ask;
    ask.m_iOID = _RequestOID();
    ask.m_iPage = iPage;
    _Send(&ask);
}

template <class K> void TCtGuildClientT<K>::AskGuildAllData()
{
    typename K::AskGuildAllData ask;
    ask.m_iOID = _OwnOID();
    ask.m_iValue = 0;
    _Send(&ask);
    // Cleared whether or not _Send succeeded.
    m_iAskAllData = 0;
}

// ---------------------------------------------------------------------------------------------------------
// The confirmations' answers.

template <class K> void TCtGuildClientT<K>::OnOK()
{
    switch (m_iConfirmKind)
    {
    case kConfirmJoin:
        AgreeInvite();
        break;
    case kConfirmChangeLeader:
        _ReleaseMemberWait();
        _SendChangeLeader(m_iConfirmSlot);
        break;
    case kConfirmKick:
        _ReleaseMemberWait();
        _SendKick(m_iConfirmSlot, K::kKickName);
        break;
    case kConfirmExit:
        _ReleaseMemberWait();
        _SendExit(K::kExitName);
        break;
    default:
        break;
    }
}

// Only an invitation needs a message when declined. The other kinds have sent nothing yet, so
// releasing the member screen is enough.
template <class K> void TCtGuildClientT<K>::OnCancel()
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

template <class K> void TCtGuildClientT<K>::OnOpenCreateGuildUi(GUtMsg*, GUtMsgSource)
{
    OpenCreateGuildDialog();
}

template <class K> void TCtGuildClientT<K>::OnCreateGuildResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::CreateGuildResult*>(pMsg);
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
    // The code doubles as the index into kTexts, so anything outside 0 to 6 becomes 5, the unknown
    // reason. For example 4 shows text 43, while 9 or -1 shows text 44.
    const int iCode = p->m_iResult >= 0 && p->m_iResult <= 6 ? p->m_iResult : 5;
    _Show(kTexts[iCode].iID, kTexts[iCode].pDefault);
    // The name was not accepted, so the player is asked for another straight away.
    if (p->m_iResult == 4)
        OpenCreateGuildDialog();
}

template <class K> void TCtGuildClientT<K>::OnInviteJoin(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::InviteJoin*>(pMsg);
    TPrPlayer* pMe = _GetMe();
    // An invitation is dropped without an answer when there is no own player or he already has a
    // guild.
    if (!pMe || pMe->GetAttr(kGuildIDAttr) != 0)
        return;
    GUtString sText;
    // The inviter may not be among the known players; the question then appears without a name.
    if (TPrPlayer* pInviter = _GetPlayer(p->m_iInviterID))
        sText = pInviter->GetName();
    sText += _GameString(48, " Invite you join his Guild, Do you want to Join ?");
    _AskConfirm(sText, kConfirmJoin, -1, p->m_iInviterID);
}

template <class K> void TCtGuildClientT<K>::OnRejectInvite(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::RejectInvite*>(pMsg);
    GUtString sText;
    if (TPrPlayer* pPlayer = _GetPlayer(p->m_iPlayerID))
        sText = pPlayer->GetName();
    sText += _GameString(52, " Reject your invite.");
    _AddMessage(sText, 0);
}

template <class K> void TCtGuildClientT<K>::OnJoinGuildErrorMsg(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::JoinGuildErrorMsg*>(pMsg);
    GUtString sText;
    if (p->m_iCode == 0)
        sText = _GameString(49, "Guild member is full.");
    else if (p->m_iCode == 1)
        sText = _GameString(53, "Join Guild fail");
    _AddMessage(sText, 0);
}

template <class K> void TCtGuildClientT<K>::OnJoinGuildSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::JoinGuildSuccess*>(pMsg);
    GUtString sText;
    if (p->m_iKind == 0)
    {
        sText = _GameString(54, "Somebody join your guild");
        // Any free slot means the newcomer may belong on the cached page, so it is requested
        // again, once, and forced because the number is unchanged. A full page has no room for him
        // and is left as it is.
        for (const Member& m : m_Members)
            if (_ID(m) == 0)
            {
                AskMemberData(m_iMemberPage, 1);
                break;
            }
    }
    else if (p->m_iKind == 1)
        sText = _GameString(55, "You join guild success.");
    _AddMessage(sText, 0);
}

template <class K> void TCtGuildClientT<K>::OnChangePositionResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::ChangePositionResult*>(pMsg);
    // Released for every result, including failures and unknown codes, so the member screen does
    // not stay waiting.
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
        // The text is chosen before SetMemberPosition runs, since that call can change
        // m_iPosition. The leader reads that his change succeeded, everyone else that the leader
        // changed their position.
        sText = m_iPosition == K::kLeader ? _GameString(63, "Change position success.")
                                          : _GameString(498, "Guild leader change your position.");
        SetMemberPosition(p->m_iMemberID, p->m_iPosition);
        break;
    default:
        break;
    }
    _AddMessage(sText, 0);
}

template <class K> void TCtGuildClientT<K>::OnChangeLeaderSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::ChangeLeaderSuccess*>(pMsg);
    m_sLeaderName = K::NewLeaderName(*p);
    for (Member& m : m_Members)
    {
        // Filled slots are taken to lie together at the front, so the first id of 0 ends the
        // search.
        if (_ID(m) == 0)
            break;
        if (_ID(m) == p->m_iOldLeaderID)
            m.m_iPosition = K::kMember;
        else if (_ID(m) == p->m_iNewLeaderID)
            m.m_iPosition = K::kLeader;
    }
    // The own rank is updated apart from the page, because the own entry may be on a page that is
    // not cached. The id comes from _RequestOID, so it is of the sort this kind uses in its
    // requests.
    const int iOwn = _RequestOID();
    if (iOwn == p->m_iOldLeaderID)
        m_iPosition = K::kMember;
    else if (iOwn == p->m_iNewLeaderID)
        m_iPosition = K::kLeader;
    _Show(64, "Guild leader was changed.");
    _ReflashGuildUi();
}

template <class K> void TCtGuildClientT<K>::OnInviteJoinError(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<typename K::InviteJoinError*>(pMsg);
    if (p->m_iCode == 1)
        _Show(367, " had joined a Guild, you can't invite him.");
    else if (p->m_iCode == 0)
        _Show(51, "Don't not Online.");
}

// The template's bodies are in this source file, so other files can link only against the kinds
// instantiated here. A further kind needs its own line, and must supply every message type,
// constant and screen the methods take from K.
template class TCtGuildClientT<TCtGdGuildKind>;
template class TCtGuildClientT<TCtNGdGuildKind>;
