/*
 * Turns the server's guild messages into local state, chat lines and screen refreshes, and the
 * player's guild actions into messages. The message map routes an answer to its handler, which
 * stores what it carries before the screens are refreshed from it. Local checks work on the last
 * received state, so they spare a pointless request but do not replace the server's answer. Guild
 * icons have two separate paths: an upload sends a digest first and the pixels once they are asked
 * for, while downloads leave a queue one at a time as Update is called. Both paths end in the same
 * icon cache, keyed by guild id.
 */
#include "Brookfen/Social/TCtGuildSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Social/TCtUiEnthuGuild.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "Brookfen/Social/TGdGuildLevelTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Length limit handed to the formatter of the aid rate line.
const size_t kMaxLine = 1024;
} // namespace

// The member slots start with id 0 and placeholder values that are not those ClearGuildData
// writes: level, sub level and online state are 1 here and 0 there. Code that has to recognise an
// unused slot should therefore look at the id.
TCtGuildSystem::TCtGuildSystem(GDsApp* pApp) : TCtGuildClientT(pApp)
{
    TGdRegisterGuildMsgs(GetMsgFactory());
    for (TGdGuildMemberData& m : m_Members)
    {
        m.m_iID = 0;
        m.m_sName = "";
        m.m_iPosition = GD_GUILD_MEMBER;
        m.m_iJob = 0;
        m.m_iLevel = 1;
        m.m_iRegion = 4;
        m.m_iOnline = 1;
        m.m_iSubLevel = 1;
    }
}

TCtGuildSystem::~TCtGuildSystem() = default;

void TCtGuildSystem::OnInitialize()
{
    TGdMsgAskNewData ask;
    ask.m_iValue = m_iInviterID;
    _Send(&ask);
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

const TGdGuildLevelTableEntry* TCtGuildSystem::_GetLevelEntry(int iLevel)
{
    // Null while the common data does not exist, so the caller has to test the row before reading
    // it.
    return g_pCommonData ? g_pCommonData->GetGuildLevelEntry(iLevel) : nullptr;
}

void TCtGuildSystem::_SetWhisperTarget(TCtUiBase* pBoard, const GUtString& sName)
{
    // The cast yields null for a null pointer or a screen of another class, and the name is then
    // dropped.
    if (auto* p = dynamic_cast<TCtUiMsgBoard*>(pBoard))
        p->SetTargetName(sName);
}

// ---------------------------------------------------------------------------------------------------------
// Helpers.

void TCtGuildSystem::CloseGuildScreens()
{
    // A screen the stage does not have comes back null and is skipped, so this can be called
    // whichever of the three exist.
    for (int iID : {kGuildInfoScreen, kGuildMemberScreen, kGuildBulletinScreen})
        if (TCtUiBase* pScreen = _GetScreen(iID))
            pScreen->CloseUi();
}

// Resets the own position to common member together with the texts and counts, so leader or cadre
// rights do not outlive the membership. Gender and aid rate in the slots and the icon cache are
// left as they were; the zeroed id marks the slot as unused.
void TCtGuildSystem::ClearGuildData()
{
    m_sGuildName = "";
    m_sLeaderName = "";
    m_sRedoubt = "";
    m_sTopic = "";
    m_sBulletin = "";
    m_iPosition = GD_GUILD_MEMBER;
    m_iAverageH = 0;
    m_iMemberCount = 0;
    m_iOnlineCount = 0;
    m_iAverageR = 0;
    for (TGdGuildMemberData& m : m_Members)
    {
        m.m_iID = 0;
        m.m_sName = "";
        m.m_iPosition = GD_GUILD_MEMBER;
        m.m_iJob = 0;
        m.m_iLevel = 0;
        m.m_iSubLevel = 0;
        m.m_iRegion = 0;
        m.m_iOnline = 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Requests.

void TCtGuildSystem::InviteJoin(int iTargetID)
{
    // The target is looked up first because its name is needed for the chat line below; a player
    // the client does not know is reported as not online.
    TPrPlayer* pTarget = _GetPlayer(iTargetID);
    if (!pTarget)
    {
        _Show(51, "Don't not Online.");
        return;
    }
    // Compares with the count from the last guild data. It is 0 until such data arrives, so the
    // check passes then and the decision is left to the server.
    if (m_iMemberCount >= GD_GUILD_MAX_MEMBERS)
    {
        _Show(49, "Guild Member is Full!!!");
        return;
    }
    TGdMsgInviteJoin invite;
    invite.m_iInviterID = m_iInviterID;
    invite.m_iTargetID = iTargetID;
    _Send(&invite);
    // The line is put together from the text before the name, the name and the text after it. It
    // tells that the invitation is on its way, not that it was accepted.
    GUtString sText = _GameString(46, "Invite ");
    sText += pTarget->GetName();
    sText += _GameString(366, " join your guild, please wait.");
    _AddMessage(sText, 0);
}

// Returns 1 when the request went to _Send and 0 when the rate was refused here. The accepted
// range is 0 to 50, so 50 is sent and 51 is refused; the outcome comes later in
// OnUpdateAidRateResult.
int TCtGuildSystem::UpdateAidRate(int iTargetID, unsigned int uRate)
{
    // The comparison is unsigned, so a negative number converted by a caller becomes a huge one
    // and is refused as well.
    if (uRate > (unsigned int)kMaxAidRate)
    {
        const char* pDefault = "plese set aid rate <= %u%%";
        const GUtString sTable = _GameString(1417, pDefault);
        _AddMessage(GUtCheckedFormat(sTable.c_str(), pDefault, kMaxLine, (unsigned int)kMaxAidRate), 0);
        return 0;
    }
    TGdMsgUpdateAidRate update;
    update.m_iPlayerID = iTargetID;
    update.m_iAidRate = (int)uRate;
    _Send(&update);
    return 1;
}

// The local copy is changed at once, without waiting for an answer; the next guild info data
// overwrites it with the server's text.
void TCtGuildSystem::UpdateRedoubt(const GUtString& sText)
{
    TGdMsgUpdateRedoubt update;
    update.m_iOID = _OwnOID();
    update.m_sRedoubt = sText;
    _Send(&update);
    m_sRedoubt = sText;
}

void TCtGuildSystem::UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin)
{
    // Nothing is sent or announced when both texts equal the local copy. If just one differs, both
    // are sent, since the message carries the pair.
    if (sTopic == m_sTopic && sBulletin == m_sBulletin)
        return;
    TGdMsgUpdateTopicAndBulletin update;
    update.m_iOID = _OwnOID();
    update.m_sTopic = sTopic;
    update.m_sBulletin = sBulletin;
    _Send(&update);
    // Storing the pair after sending makes it the reference for the comparison above, so pressing
    // send twice on the same texts produces one message.
    m_sTopic = sTopic;
    m_sBulletin = sBulletin;
    _Show(1313, "Guild bulletin has been sent ");
}

// ---------------------------------------------------------------------------------------------------------
// The server's messages.

GUT_BEGIN_MSG_MAP(TCtGuildSystem)
GUT_MSG_MAP_ENTRY(TGdMsgOpenCreateGuildUi, &TCtGuildSystem::OnOpenCreateGuildUi)
GUT_MSG_MAP_ENTRY(TGdMsgCreateGuildResult, &TCtGuildSystem::OnCreateGuildResult)
GUT_MSG_MAP_ENTRY(TGdMsgGuildInfoData, &TCtGuildSystem::OnGuildInfoData)
GUT_MSG_MAP_ENTRY(TGdMsgInviteJoin, &TCtGuildSystem::OnInviteJoin)
GUT_MSG_MAP_ENTRY(TGdMsgRejectInvite, &TCtGuildSystem::OnRejectInvite)
GUT_MSG_MAP_ENTRY(TGdMsgJoinGuildErrorMsg, &TCtGuildSystem::OnJoinGuildErrorMsg)
GUT_MSG_MAP_ENTRY(TGdMsgJoinGuildSuccess, &TCtGuildSystem::OnJoinGuildSuccess)
GUT_MSG_MAP_ENTRY(TGdMsgGuildMemberData, &TCtGuildSystem::OnGuildMemberData)
GUT_MSG_MAP_ENTRY(TGdMsgChangePositionResult, &TCtGuildSystem::OnChangePositionResult)
GUT_MSG_MAP_ENTRY(TGdMsgChangeLeaderSuccess, &TCtGuildSystem::OnChangeLeaderSuccess)
GUT_MSG_MAP_ENTRY(TGdMsgExitGuildResult, &TCtGuildSystem::OnExitGuildResult)
GUT_MSG_MAP_ENTRY(TGdMsgKickMemberSuccess, &TCtGuildSystem::OnKickMemberSuccess)
GUT_MSG_MAP_ENTRY(TGdMsgInviteJoinError, &TCtGuildSystem::OnInviteJoinError)
GUT_MSG_MAP_ENTRY(TGdMsgMemberExitGuild, &TCtGuildSystem::OnMemberExitGuild)
GUT_MSG_MAP_ENTRY(TGdMsgKickOtherMember, &TCtGuildSystem::OnKickOtherMember)
GUT_MSG_MAP_ENTRY(TGdMsgAddOtherMember, &TCtGuildSystem::OnAddOtherMember)
GUT_MSG_MAP_ENTRY(TGdMsgUpdateAidRateResult, &TCtGuildSystem::OnUpdateAidRateResult)
GUT_MSG_MAP_ENTRY(TGdMsgGuildLevelUp, &TCtGuildSystem::OnGuildLevelUp)
GUT_MSG_MAP_ENTRY(TGdMsgUpdateGuildIconRequestResult, &TCtGuildSystem::OnUpdateGuildIconRequestResult)
GUT_MSG_MAP_ENTRY(TGdMsgUpdateGuildIconResult, &TCtGuildSystem::OnUpdateGuildIconResult)
GUT_MSG_MAP_ENTRY(TGdMsgGuildIconData, &TCtGuildSystem::OnGuildIconData)
GUT_MSG_MAP_ENTRY(TGdMsgEnthuListGetRC, &TCtGuildSystem::OnEnthuListGetRC)
GUT_MSG_MAP_ENTRY(TGdMsgEnthuJoinRequestRC, &TCtGuildSystem::OnEnthuJoinRequestRC)
GUT_MSG_MAP_ENTRY(TGdMsgEnthuJoinReplyRC, &TCtGuildSystem::OnEnthuJoinReplyRC)
GUT_MSG_MAP_ENTRY(TGdMsgEnthuSettingRC, &TCtGuildSystem::OnEnthuSettingRC)
GUT_MSG_MAP_ENTRY(TGdMsgEnthuSettingGetRC, &TCtGuildSystem::OnEnthuSettingGetRC)
GUT_END_MSG_MAP()

void TCtGuildSystem::OnGuildInfoData(GUtMsg* pMsg, GUtMsgSource)
{
    // Everything is stored before the two refreshes, because the screens read these values through
    // the getters. The position arrives here too, so a change of rank takes effect with the same
    // message.
    auto* p = static_cast<TGdMsgGuildInfoData*>(pMsg);
    m_sGuildName = p->m_sGuildName;
    m_sLeaderName = p->m_sLeaderName;
    m_sRedoubt = p->m_sRedoubt;
    m_sTopic = p->m_sTopic;
    m_sBulletin = p->m_sBulletin;
    m_iOnlineCount = p->m_iOnlineCount;
    m_iMemberCount = p->m_iMemberCount;
    m_iAverageH = p->m_iAverageH;
    m_iAverageR = p->m_iAverageR;
    m_iLevel = p->m_iLevel;
    m_iExp = p->m_iExp;
    m_iPosition = p->m_iPosition;
    _ReflashGuildUi();
    _UpdateStatusScreen();
}

// Replaces the shown member page. The ids of all slots are zeroed first because a page may be
// shorter than the one before: after eight members, a page of three leaves old names in slots 3 to
// 7, but their id 0 shows that they are unused.
void TCtGuildSystem::OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgGuildMemberData*>(pMsg);
    for (TGdGuildMemberData& m : m_Members)
        m.m_iID = 0;
    for (int i = 0; i < p->MemberCount(); ++i)
    {
        const TGdGuildMemberData& in = p->m_Members[i];
        TGdGuildMemberData& m = m_Members[i];
        m.m_iID = in.m_iID;
        m.m_sName = in.m_sName;
        m.m_iPosition = in.m_iPosition;
        m.m_iJob = in.m_iJob;
        m.m_iLevel = in.m_iLevel;
        m.m_iSubLevel = in.m_iSubLevel;
        m.m_iGender = in.m_iGender;
        m.m_iAidRate = in.m_iAidRate;
        // The percentage is kept a second time as a fraction, so a rate of 50 gives 0.5. Both
        // fields have to be written together.
        m.m_fAidRate = (float)in.m_iAidRate / 100.0f;
        m.m_iRegion = in.m_iRegion;
        m.m_iRegionNameIndex = in.m_iRegionNameIndex;
        m.m_iOnline = in.m_iOnline;
    }
    _ShowMemberPage();
}

void TCtGuildSystem::OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource)
{
    // Any result other than 0 leaves the guild data and the screens untouched and gives no chat
    // line.
    if (static_cast<TGdMsgExitGuildResult*>(pMsg)->m_iResult != 0)
        return;
    _Show(68, "Exit Guild success.");
    // The screens are closed before the data behind them is emptied, and the refresh comes last so
    // that it works on the cleared state.
    CloseGuildScreens();
    ClearGuildData();
    _ReflashGuildUi();
}

void TCtGuildSystem::OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgKickMemberSuccess*>(pMsg);
    GUtString sText;
    // Result 0 goes to the one who kicked, whose guild data stays valid. Result 1 goes to the one
    // who was kicked and needs the same clean-up as leaving: close, clear, refresh.
    if (p->m_iResult == 0)
    {
        _ReflashGuildUi();
        sText = _GameString(79, "Kick member successed.");
    }
    else if (p->m_iResult == 1)
    {
        CloseGuildScreens();
        ClearGuildData();
        _ReflashGuildUi();
        sText = _GameString(80, "You were kicked from guild.");
    }
    _AddMessage(sText, 0);
}

void TCtGuildSystem::OnMemberExitGuild(GUtMsg* pMsg, GUtMsgSource)
{
    // Another member has left, so the own guild data stays. Neither the member count nor the slots
    // are adjusted here; the refresh is what brings the screens up to date.
    GUtString sText = static_cast<TGdMsgMemberExitGuild*>(pMsg)->m_sName;
    sText += _GameString(68, "Exit Guild success.");
    _AddMessage(sText, 0);
    _ReflashGuildUi();
}

void TCtGuildSystem::OnKickOtherMember(GUtMsg* pMsg, GUtMsgSource)
{
    _ReflashGuildUi();
    GUtString sText = static_cast<TGdMsgKickOtherMember*>(pMsg)->m_sName;
    sText += _GameString(80, "kick member successed.");
    _AddMessage(sText, 0);
}

void TCtGuildSystem::OnAddOtherMember(GUtMsg* pMsg, GUtMsgSource)
{
    // As with a member leaving, the message supplies just a name for the chat line, and the new
    // member is not written into a slot here.
    _ReflashGuildUi();
    GUtString sText = static_cast<TGdMsgAddOtherMember*>(pMsg)->m_sName;
    sText += _GameString(1323, "join member successed.");
    _AddMessage(sText, 0);
}

void TCtGuildSystem::OnUpdateAidRateResult(GUtMsg* pMsg, GUtMsgSource)
{
    if (static_cast<TGdMsgUpdateAidRateResult*>(pMsg)->m_iSuccess != 0)
        _Show(1418, "set aid rate success.");
    else
        _Show(1419, "set aid rate failed.");
    // Refreshed after a failure too, so the screens do not go on showing a rate that was not taken
    // over.
    _ReflashGuildUi();
}

void TCtGuildSystem::OnGuildLevelUp(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgGuildLevelUp*>(pMsg);
    TPrPlayer* pMe = _GetMe();
    // The message has to name both the own player and the guild the player is in now. One that
    // arrives after a change of guild would otherwise overwrite the level with that of the former
    // guild.
    if (!pMe || pMe->GetOID() != p->m_iOID || pMe->GetAttr(kGuildIDAttr) != p->m_iGuildID)
        return;
    m_iLevel = p->m_iLevel;
    m_iExp = p->m_iExp;
    _Show(1420, "guild is level up.", kLevelUpColour);
    // The row is looked up with the level just stored, so the assignment has to stay above. A
    // missing row or an empty text leaves just the general line.
    const TGdGuildLevelTableEntry* pRow = _GetLevelEntry(m_iLevel);
    if (pRow && !pRow->m_sLevelUpText.IsEmpty())
        _AddMessage(pRow->m_sLevelUpText, kLevelUpColour);
    _ReflashGuildUi();
}

// ---------------------------------------------------------------------------------------------------------
// Icons.

int TCtGuildSystem::UpdateGuildIconRequest(int bHasIcon, const unsigned char* pPixels)
{
    // Drops an earlier request that is still waiting, even if this call then fails for lack of
    // pixels. One icon can be pending at a time, and the newest call wins.
    m_bIconRequestPending = 0;
    m_PendingIcon.Clear();
    if (bHasIcon != 0)
    {
        if (!pPixels)
        {
            _Show(1430, "icon setting failed.");
            return 0;
        }
        m_PendingIcon.m_bValid = 1;
        // The digest is taken from the same pixels that are kept, since the server's answer is
        // matched against it before these pixels are sent.
        TGdGuildIconDigest(pPixels, m_PendingIcon.m_szDigest);
        std::memcpy(m_PendingIcon.m_aPixels, pPixels, GD_ICON_PIXEL_BYTES);
    }
    // Announces the icon by its digest; the pixels follow from OnUpdateGuildIconRequestResult. For
    // a removal the cleared record supplies the fields. The return value 1 means that the request
    // was made, not that the icon was accepted.
    TGdMsgUpdateGuildIconRequest msg;
    msg.m_iOID = _OwnOID();
    msg.m_iHasIcon = m_PendingIcon.m_bValid;
    std::memcpy(msg.m_acDigest, m_PendingIcon.m_szDigest, GD_ICON_DIGEST_BYTES);
    _Send(&msg);
    m_bIconRequestPending = 1;
    return 1;
}

// Puts a guild in line for download, and the ask itself goes out from Update. A guild stands in
// the queue at most once: the urgent way removes an older entry before adding the new one in
// front, the normal way ignores a guild that is queued or was asked recently.
void TCtGuildSystem::RequestGuildIcon(int iGuildID, int bUrgent)
{
    auto it = std::find(m_IconQueue.begin(), m_IconQueue.end(), iGuildID);
    if (bUrgent)
    {
        // Erasing the timer lifts the waiting time. If this guild is the one being waited for, the
        // next Update also finds its timer gone, ends the wait and asks it again at once from the
        // front of the queue.
        m_IconAskTimers.erase(iGuildID);
        if (it != m_IconQueue.end())
            m_IconQueue.erase(it);
        m_IconQueue.push_front(iGuildID);
        return;
    }
    if (m_IconAskTimers.count(iGuildID) || it != m_IconQueue.end())
        return;
    m_IconQueue.push_back(iGuildID);
}

void TCtGuildSystem::RequestOwnGuildIcon(int bUrgent)
{
    // A guild id of 0 means that the player is in no guild, and nothing is queued.
    if (int iGuild = _GuildID())
        RequestGuildIcon(iGuild, bUrgent);
}

const TGdGuildIconRecord* TCtGuildSystem::GetGuildIcon(int iGuildID) const
{
    // Looks in the cache without starting a download; a caller that wants a missing icon has to
    // call RequestGuildIcon.
    return m_IconCache.Find(iGuildID);
}

const TGdGuildIconRecord* TCtGuildSystem::GetOwnGuildIcon()
{
    int iGuild = _GuildID();
    return iGuild ? m_IconCache.Find(iGuild) : nullptr;
}

void TCtGuildSystem::OnFrameUpdate(int iSteps)
{
    // The step count must not be negative, as the conversion would make it a huge tick count and
    // run out every timer at once.
    Update((unsigned int)iSteps);
}

// Counts down the ask timers, ends a wait whose timer is gone, then sends at most one new ask. The
// order matters: a wait that times out in this call makes room for the next guild in the same
// call.
void TCtGuildSystem::Update(unsigned int uTicks)
{
    for (auto it = m_IconAskTimers.begin(); it != m_IconAskTimers.end();)
    {
        // Testing before subtracting keeps the unsigned counter from wrapping below zero. A timer
        // equal to the ticks drops to 0 and stays for one more call: with steps of 1, a timer of
        // 600 reaches 0 on the 600th call and is erased on the 601st.
        if (it->second < uTicks)
            it = m_IconAskTimers.erase(it);
        else
        {
            it->second -= uTicks;
            ++it;
        }
    }
    // No answer came before the timer ran out, or an urgent request erased it. The guild is given
    // up so that the rest of the queue can move on; it is not queued again here.
    if (m_iIconWaitGuild != 0 && !m_IconAskTimers.count(m_iIconWaitGuild))
        m_iIconWaitGuild = 0;
    if (m_iIconWaitGuild != 0 || m_IconQueue.empty())
        return;
    m_iIconWaitGuild = m_IconQueue.front();
    m_IconQueue.pop_front();
    TGdMsgGetGuildIconData ask;
    ask.m_iOID = _OwnOID();
    ask.m_iGuildID = m_iIconWaitGuild;
    const TGdGuildIconRecord* pHeld = m_IconCache.Find(m_iIconWaitGuild);
    // With a valid icon in the cache its digest goes along, which gives the server something to
    // compare its own icon with.
    if (pHeld && pHeld->m_bValid == 1)
    {
        ask.m_iHasDigest = 1;
        std::memcpy(ask.m_acDigest, pHeld->m_szDigest, GD_ICON_DIGEST_BYTES);
    }
    _Send(&ask);
    // The timer does two jobs: it limits how long the queue waits for this answer, and it holds
    // back normal requests for the same guild even after the answer came. At 30 ticks a second
    // that is 20 seconds for the own guild and 120 for others.
    m_IconAskTimers[m_iIconWaitGuild] = m_iIconWaitGuild == _GuildID() ? kOwnIconAskTicks : kIconAskTicks;
}

void TCtGuildSystem::OnUpdateGuildIconRequestResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgUpdateGuildIconRequestResult*>(pMsg);
    if (!p)
        return;
    switch (p->m_iResult)
    {
    case 0:
        // The pixels are wanted. They go out only if the echoed digest is that of the pending
        // icon: when icon B was requested after icon A, a late answer for A does not match,
        // nothing is sent and B stays pending.
        if (m_bIconRequestPending == 1 && m_PendingIcon.m_bValid == 1 &&
            std::memcmp(p->m_acDigest, m_PendingIcon.m_szDigest, GD_ICON_DIGEST_BYTES) == 0)
        {
            TGdMsgUpdateGuildIcon data;
            data.m_iPlayerID = p->m_iOID;
            std::memcpy(data.m_acPixels, m_PendingIcon.m_aPixels, GD_ICON_PIXEL_BYTES);
            _Send(&data);
            m_bIconDataSent = 1;
            // The icon moves from pending to sent, which frees the pending place for another
            // request while the result of this upload is outstanding. The copy has to be made
            // before the pending record is cleared.
            m_SentIcon = m_PendingIcon;
            m_bIconRequestPending = 0;
            m_PendingIcon.Clear();
        }
        break;
    case 1:
    case 2:
    {
        // Finished without a transfer of pixels, so the pending record goes straight into the
        // cache. The guild id comes from the own player, because the answer names the player and
        // not the guild.
        TPrPlayer* pMe = _GetMe();
        if (!pMe || pMe->GetOID() != p->m_iOID || pMe->GetAttr(kGuildIDAttr) == 0)
            break;
        m_IconCache.Store(pMe->GetAttr(kGuildIDAttr), m_PendingIcon);
        m_bIconRequestPending = 0;
        m_PendingIcon.Clear();
        _Show(1431, "icon setting success.");
        _ReflashGuildUi();
        break;
    }
    case 3:
        _Show(1432, "guild level lower.");
        break;
    case 4:
        _Show(1433, "not guild leader.");
        break;
    default:
        _Show(1430, "icon setting failed.");
        break;
    }
}

void TCtGuildSystem::OnUpdateGuildIconResult(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgUpdateGuildIconResult*>(pMsg);
    if (!p)
        return;
    if (p->m_iSuccess == 0)
    {
        _Show(1430, "icon setting failed.");
        return;
    }
    _Show(1431, "icon setting success.");
    // The sent icon enters the cache here, after the server confirmed it, so the screens do not
    // show an icon that was turned down. Without sent data the message just leads to the refresh.
    if (m_bIconDataSent == 1)
    {
        TPrPlayer* pMe = _GetMe();
        if (!pMe || pMe->GetOID() != p->m_iOID || pMe->GetAttr(kGuildIDAttr) == 0)
            return;
        m_IconCache.Store(pMe->GetAttr(kGuildIDAttr), m_SentIcon);
        m_bIconDataSent = 0;
        m_SentIcon.Clear();
    }
    _ReflashGuildUi();
}

void TCtGuildSystem::OnGuildIconData(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgGuildIconData*>(pMsg);
    if (!p)
        return;
    if (p->m_iError == 0)
    {
        if (p->HasPixels())
        {
            // The cached digest is computed from the received pixels, so it fits them and can be
            // sent with the next ask for this guild.
            char szDigest[GD_ICON_DIGEST_BYTES];
            TGdGuildIconDigest(p->m_acPixels, szDigest);
            m_IconCache.Store(p->m_iGuildID, 1, szDigest, p->m_acPixels);
        }
        else
            m_IconCache.Store(p->m_iGuildID, p->m_iHasIcon, nullptr, nullptr);
        _ReflashGuildUi();
    }
    // Done after an error as well, otherwise the queue would stand still until the timer ran out.
    // An answer for another guild does not end the current wait, and the timer is kept as the
    // pause before the next normal request.
    if (p->m_iGuildID == m_iIconWaitGuild)
        m_iIconWaitGuild = 0;
}

// ---------------------------------------------------------------------------------------------------------
// Mentor brigades.

BOOL TCtGuildSystem::EnthuListGet()
{
    // The five calls of this group return TRUE whatever _Send reports; results arrive in the
    // matching RC handlers.
    TGdMsgEnthuListGetCR msg;
    _Send(&msg);
    return TRUE;
}

BOOL TCtGuildSystem::EnthuJoinRequest(int iGuildID, int iLeaderID, const GUtString& sText)
{
    TGdMsgEnthuJoinRequestCR msg;
    msg.m_iGuildID = iGuildID;
    msg.m_iLeaderID = iLeaderID;
    msg.m_sText = sText;
    _Send(&msg);
    return TRUE;
}

BOOL TCtGuildSystem::EnthuJoinReply(int iAccept, int iApplicantID)
{
    TGdMsgEnthuJoinReplyCR msg;
    msg.m_iAccept = iAccept;
    msg.m_iApplicantID = iApplicantID;
    _Send(&msg);
    return TRUE;
}

BOOL TCtGuildSystem::EnthuSetting(int iFlag, const GUtString& sText)
{
    TGdMsgEnthuSettingCR msg;
    msg.m_iFlag = iFlag;
    msg.m_sText = sText;
    _Send(&msg);
    return TRUE;
}

BOOL TCtGuildSystem::EnthuSettingGet()
{
    TGdMsgEnthuSettingGetCR msg;
    _Send(&msg);
    return TRUE;
}

// Gives the text for results 1 to 7 and an empty string for any other, which the handlers below
// take as success. Result 1 reads text id 1944 with the first default and result 7 reads 1950 with
// the last; the id before them, 1943, is the success text of the settings.
GUtString TCtGuildSystem::GetEnthuErrorText(int iResult)
{
    static const char* const kTexts[] = {
        "熱心指導師団の読み込みに失敗しました",
        "熱心指導師団の検索に失敗しました",
        "師団長がログアウトしています",
        "熱心指導師団の検索はしばらくしてから再度お試しください。",
        "師団長ではありません。",
        "熱心指導師団の設定に失敗しました。",
        "熱心指導師団の取得には3分間の時間制限をつけています。",
    };
    if (iResult < 1 || iResult > 7)
        return GUtString();
    return _GameString(1943 + iResult, kTexts[iResult - 1]);
}

void TCtGuildSystem::OnEnthuListGetRC(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgEnthuListGetRC*>(pMsg);
    if (!p)
        return;
    GUtString sText = GetEnthuErrorText(p->m_iResult);
    if (sText.IsEmpty())
    {
        if (auto* pList = dynamic_cast<TCtUiEnthuGuild*>(_GetScreen(kEnthuListScreen)))
        {
            // The list is filled before the screen is shown. If the screen is missing or of
            // another class, the entries are dropped without a chat line.
            pList->SetEnthuList(p->m_Entries);
            pList->ShowUi();
        }
    }
    else
        _AddMessage(sText, kEnthuColour);
    // Emptied on success and on failure, so nothing may read the entries from this message
    // afterwards.
    p->m_Entries.clear();
}

void TCtGuildSystem::OnEnthuJoinRequestRC(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgEnthuJoinRequestRC*>(pMsg);
    if (!p)
        return;
    // The same message serves two cases: an error is reported as a chat line, while a success
    // carries the application of another player, with name, id and text.
    GUtString sText = GetEnthuErrorText(p->m_iResult);
    if (!sText.IsEmpty())
    {
        _AddMessage(sText, kEnthuColour);
        return;
    }
    if (auto* pBoard = dynamic_cast<TCtUiMsgBoard*>(_GetScreen(kMsgBoardScreen)))
    {
        _SetWhisperTarget(pBoard, p->m_sApplicantName);
        pBoard->AddMessage(_GameString(1941, "師団申請が届きました。"), kEnthuColour);
    }
    // Hands the application to the reply screen without opening it here. The applicant's id goes
    // along because EnthuJoinReply needs it for the answer.
    if (auto* pReply = dynamic_cast<TCtUiEnthuGuildReply*>(_GetScreen(kEnthuReplyScreen)))
        pReply->SetRequest(p->m_sApplicantName, p->m_iApplicantID, p->m_sText);
}

void TCtGuildSystem::OnEnthuJoinReplyRC(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgEnthuJoinReplyRC*>(pMsg);
    if (!p)
        return;
    // An error comes first, then a refusal; an accepted application gives no line here.
    GUtString sText = GetEnthuErrorText(p->m_iResult);
    if (!sText.IsEmpty())
        _AddMessage(sText, kEnthuColour);
    else if (p->m_iAccepted == 0)
        _Show(1942, "師団申請が断られました。", kEnthuColour);
}

void TCtGuildSystem::OnEnthuSettingRC(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgEnthuSettingRC*>(pMsg);
    if (!p)
        return;
    GUtString sText = GetEnthuErrorText(p->m_iResult);
    // The empty error text is replaced by the success text, so one line is added in either case.
    if (sText.IsEmpty())
        sText = _GameString(1943, "熱心指導師団設定が成功しました。");
    _AddMessage(sText, kEnthuColour);
}

void TCtGuildSystem::OnEnthuSettingGetRC(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TGdMsgEnthuSettingGetRC*>(pMsg);
    if (!p)
        return;
    // The answer is used to fill the settings screen and is not kept in the system, so without
    // that screen it is lost and has to be asked for again.
    if (auto* pSetting = dynamic_cast<TCtUiEnthuGuildSetting*>(_GetScreen(kEnthuSettingScreen)))
        pSetting->SetSetting(p->m_iFlag, p->m_sText);
}
