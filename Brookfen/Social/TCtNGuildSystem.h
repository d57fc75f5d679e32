#pragma once
// The client's system for the second guild kind: the own guild as the region server last described it
// (five texts, four numbers, the own position, one page of eight members), the requests of its three
// screens with their local checks and questions, and the server's answers as chat board lines and screen
// refreshes. Rights here only gate the screens; the server decides. Enabled by its first OnInitialize.
#include "Brookfen/Social/TCtGuildClient.h"
#include "Brookfen/Social/TNGdGuildMsg.h"
#include "Brookfen/Social/TNGdGuildSystem.h"

class TCtUiNGuildBulletin;
class TCtUiNGuildInfo;
class TCtUiNGuildMember;

// The second guild kind as the shared guild client sees it.
struct TCtNGdGuildKind
{
    using System = TNGdGuildSystem;
    using Member = TNGdGuildMemberData;
    using InfoScreen = TCtUiNGuildInfo;
    using MemberScreen = TCtUiNGuildMember;
    using BulletinScreen = TCtUiNGuildBulletin;
    using AskCreateGuild = TNGdMsgAskCreateGuild;
    using AgreeInvite = TNGdMsgAgreeInvite;
    using RejectInvite = TNGdMsgRejectInvite;
    using KickMember = TNGdMsgKickMember;
    using ChangeLeader = TNGdMsgChangeLeader;
    using ExitGuild = TNGdMsgExitGuild;
    using ChangePosition = TNGdMsgChangePosition;
    using AskMemberData = TNGdMsgAskMemberData;
    using AskGuildAllData = TNGdMsgAskGuildAllData;
    using CreateGuildResult = TNGdMsgCreateGuildResult;
    using InviteJoin = TNGdMsgInviteJoin;
    using JoinGuildErrorMsg = TNGdMsgJoinGuildErrorMsg;
    using JoinGuildSuccess = TNGdMsgJoinGuildSuccess;
    using ChangePositionResult = TNGdMsgChangePositionResult;
    using ChangeLeaderSuccess = TNGdMsgChangeLeaderSuccess;
    using InviteJoinError = TNGdMsgInviteJoinError;

    enum
    {
        kGuildInfoScreen = 18,
        kGuildMemberScreen = 19,
        kGuildBulletinScreen = 20,
        // The second kind's guild id is the own player's attribute 23.
        kGuildIDAttr = 23,
        kLeader = NGD_GUILD_LEADER,
        kCadre = NGD_GUILD_CADRE,
        kMember = NGD_GUILD_MEMBER,
        kPageMembers = NGD_GUILD_PAGE_MEMBERS,
        kNameLabel = 1055,
    };
    static constexpr const char* kTitle = "TCtNGuildSystem";
    static constexpr const char* kNameLabelText = "Please enter new guild name : ";
    static constexpr const char* kKickName = "KickMember";
    static constexpr const char* kExitName = "ExitGuild";
    // Most requests carry the own player object's id; leaving carries no page; a refresh only redraws.
    static constexpr bool kRequestsCarryObjectID = true;
    static constexpr bool kExitCarriesPage = false;
    static constexpr bool kReflashAsksShownPage = false;
    static int ID(const Member& m) { return (int)m.m_uID; }
    static const GUtString& NewLeaderName(const ChangeLeaderSuccess& m) { return m.m_sLeaderName; }
};

extern template class TCtGuildClientT<TCtNGdGuildKind>;

// The handlers of OpenCreateGuildUi, CreateGuildResult, InviteJoin, RejectInvite, JoinGuildErrorMsg,
// JoinGuildSuccess, ChangePositionResult, ChangeLeaderSuccess and InviteJoinError are the shared guild
// client's, as are the requests both kinds make.
class TCtNGuildSystem : public TCtGuildClientT<TCtNGdGuildKind>
{
    GUT_DECLARE_MSG_MAP(TCtNGuildSystem)

  public:
    explicit TCtNGuildSystem(GDsApp* pApp);
    ~TCtNGuildSystem() override;

    void OnInitialize() override;
    // The stage's faction system.
    TFactionSystem* GetFactionSystem() override;

    // Requests from the screens.
    void KickMember(int iSlot) { _SendKick(iSlot, TCtNGdGuildKind::kKickName); }
    void ChangeLeader(int iSlot) { _SendChangeLeader(iSlot); }
    void ExitGuild() { _SendExit(TCtNGdGuildKind::kExitName); }
    int CanChangePosition(int iSlot) const;
    void AskNewData();
    void UpdateRedoubt(const GUtString& sText);
    void UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin);
    void InviteJoin(int iTargetID);
    void CloseGuildInfoUi();

    int GetNeedAllData() const { return m_iAskAllData; }
    const GUtString& GetInfoText0() const { return m_sInfoText0; }
    int GetInfoValue2() const { return m_iInfoValue2; }
    int GetInfoValue4() const { return m_iInfoValue4; }

    void OnGuildInfoData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource pSource);

  private:
    GUtString m_sInfoText0;
    int m_iInfoValue2 = 0;
    int m_iInfoValue4 = 0;
};
