#pragma once
// The client's guild system: the own guild as the region server last described it (its texts and
// numbers, the own position, one page of eight members), the player's guild requests with their local
// checks, the confirmations of kick, leader hand-over, leaving and joining, the answers of the server as
// chat board lines, and the three guild screens kept up to date. Rights here only gate the screens; the
// server decides. Enabled by its first OnInitialize.
#include "Brookfen/Social/TCtGuildClient.h"
#include "Brookfen/Social/TGdGuildIcon.h"
#include "Brookfen/Social/TGdGuildMemberData.h"
#include "Brookfen/Social/TGdGuildMsg.h"
#include "Brookfen/Social/TGdGuildSystem.h"

#include <deque>
#include <map>

class TCtUiGuildBulletin;
class TCtUiGuildInfo;
class TCtUiGuildMember;
class TGdGuildLevelTableEntry;

// The first guild kind as the shared guild client sees it.
struct TCtGdGuildKind
{
    using System = TGdGuildSystem;
    using Member = TGdGuildMemberData;
    using InfoScreen = TCtUiGuildInfo;
    using MemberScreen = TCtUiGuildMember;
    using BulletinScreen = TCtUiGuildBulletin;
    using AskCreateGuild = TGdMsgAskCreateGuild;
    using AgreeInvite = TGdMsgAgreeInvite;
    using RejectInvite = TGdMsgRejectInvite;
    using KickMember = TGdMsgKickMember;
    using ChangeLeader = TGdMsgChangeLeader;
    using ExitGuild = TGdMsgExitGuild;
    using ChangePosition = TGdMsgChangePosition;
    using AskMemberData = TGdMsgAskMemberData;
    using AskGuildAllData = TGdMsgAskGuildAllData;
    using CreateGuildResult = TGdMsgCreateGuildResult;
    using InviteJoin = TGdMsgInviteJoin;
    using JoinGuildErrorMsg = TGdMsgJoinGuildErrorMsg;
    using JoinGuildSuccess = TGdMsgJoinGuildSuccess;
    using ChangePositionResult = TGdMsgChangePositionResult;
    using ChangeLeaderSuccess = TGdMsgChangeLeaderSuccess;
    using InviteJoinError = TGdMsgInviteJoinError;

    enum
    {
        kGuildInfoScreen = 15,
        kGuildMemberScreen = 16,
        kGuildBulletinScreen = 17,
        // The guild id is the own player's attribute 6.
        kGuildIDAttr = 6,
        kLeader = GD_GUILD_LEADER,
        kCadre = GD_GUILD_CADRE,
        kMember = GD_GUILD_MEMBER,
        kPageMembers = GD_GUILD_PAGE_MEMBERS,
        kNameLabel = 74,
    };
    static constexpr const char* kTitle = "TCtGuildSystem";
    static constexpr const char* kNameLabelText = "Please enter guild name : ";
    static constexpr const char* kKickName = "SendKickMember";
    static constexpr const char* kExitName = "SendExitGuild";
    // Requests carry the common data's own id; leaving carries the member page; a refresh asks the
    // shown member page again.
    static constexpr bool kRequestsCarryObjectID = false;
    static constexpr bool kExitCarriesPage = true;
    static constexpr bool kReflashAsksShownPage = true;
    static int ID(const Member& m) { return m.m_iID; }
    static const GUtString& NewLeaderName(const ChangeLeaderSuccess& m) { return m.m_sNewLeaderName; }
};

extern template class TCtGuildClientT<TCtGdGuildKind>;

// The handlers of OpenCreateGuildUi, CreateGuildResult, InviteJoin, RejectInvite, JoinGuildErrorMsg,
// JoinGuildSuccess, ChangePositionResult, ChangeLeaderSuccess and InviteJoinError are the shared guild
// client's, as are the requests both kinds make.
class TCtGuildSystem : public TCtGuildClientT<TCtGdGuildKind>
{
    GUT_DECLARE_MSG_MAP(TCtGuildSystem)

  public:
    enum
    {
        kMaxAidRate = 50,
        kMsgBoardScreen = 5,
        kEnthuListScreen = 107,
        kEnthuSettingScreen = 109,
        kEnthuReplyScreen = 110,
        kEnthuColour = 3,
        // Icon asks wait this many stage ticks (30 a second) before the guild is asked again.
        kIconAskTicks = 3600,
        kOwnIconAskTicks = 600,
        kLevelUpColour = 3,
    };

    explicit TCtGuildSystem(GDsApp* pApp);
    ~TCtGuildSystem() override;

    void OnInitialize() override;
    // The stage's per-step update: the icon downloads.
    void OnFrameUpdate(int iSteps) override;
    void Update(unsigned int uTicks);

    // Icons. bHasIcon 0 removes the guild's icon; pPixels holds 1728 bytes otherwise.
    int UpdateGuildIconRequest(int bHasIcon, const unsigned char* pPixels);
    void RequestGuildIcon(int iGuildID, int bUrgent);
    void RequestOwnGuildIcon(int bUrgent);
    const TGdGuildIconRecord* GetGuildIcon(int iGuildID) const;
    const TGdGuildIconRecord* GetOwnGuildIcon();
    const TGdGuildIconCache& GetIconCache() const { return m_IconCache; }
    int GetIconWaitGuild() const { return m_iIconWaitGuild; }
    const std::deque<int>& GetIconQueue() const { return m_IconQueue; }
    const std::map<int, unsigned int>& GetIconAskTimers() const { return m_IconAskTimers; }
    int GetIconRequestPending() const { return m_bIconRequestPending; }
    int GetIconDataSent() const { return m_bIconDataSent; }

    // Mentor brigades.
    BOOL EnthuListGet();
    BOOL EnthuJoinRequest(int iGuildID, int iLeaderID, const GUtString& sText);
    BOOL EnthuJoinReply(int iAccept, int iApplicantID);
    BOOL EnthuSetting(int iFlag, const GUtString& sText);
    BOOL EnthuSettingGet();
    GUtString GetEnthuErrorText(int iResult);

    // Requests from the screens and menus.
    void InviteJoin(int iTargetID);
    int UpdateAidRate(int iTargetID, unsigned int uRate);
    void UpdateRedoubt(const GUtString& sText);
    void UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin);

    // The answers of the confirmations.
    void SendKickMember(int iSlot) { _SendKick(iSlot, TCtGdGuildKind::kKickName); }
    void SendChangeLeader(int iSlot) { _SendChangeLeader(iSlot); }
    void SendExitGuild() { _SendExit(TCtGdGuildKind::kExitName); }

    void CloseGuildScreens();
    // After leaving or being kicked: level, experience and the pages asked for stay.
    void ClearGuildData();

    const GUtString& GetGuildName() const { return m_sGuildName; }
    int GetOnlineCount() const { return m_iOnlineCount; }
    int GetAverageH() const { return m_iAverageH; }
    int GetAverageR() const { return m_iAverageR; }
    int GetLevel() const { return m_iLevel; }
    int GetExp() const { return m_iExp; }
    int GetAskAllData() const { return m_iAskAllData; }

    void OnGuildInfoData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnMemberExitGuild(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnKickOtherMember(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddOtherMember(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateAidRateResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildLevelUp(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateGuildIconRequestResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnUpdateGuildIconResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildIconData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnthuListGetRC(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnthuJoinRequestRC(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnthuJoinReplyRC(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnthuSettingRC(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnthuSettingGetRC(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // What the system reaches of the stage besides the shared client's; tests override them.
    virtual const TGdGuildLevelTableEntry* _GetLevelEntry(int iLevel);
    // The chat board's whisper target; the board has no such field yet, so nothing by default.
    virtual void _SetWhisperTarget(TCtUiBase* pBoard, const GUtString& sName);

  private:
    GUtString m_sGuildName;
    int m_iOnlineCount = 0;
    int m_iAverageH = 0;
    int m_iAverageR = 0;
    int m_iLevel = 0;
    int m_iExp = 0;

    int m_bIconRequestPending = 0;
    TGdGuildIconRecord m_PendingIcon;
    int m_bIconDataSent = 0;
    TGdGuildIconRecord m_SentIcon;
    TGdGuildIconCache m_IconCache;
    int m_iIconWaitGuild = 0;
    std::deque<int> m_IconQueue;
    std::map<int, unsigned int> m_IconAskTimers;
};
