#pragma once
// The client's guild system: the own guild as the region server last described it (its texts and
// numbers, the own position, one page of eight members), the player's guild requests with their local
// checks, the confirmations of kick, leader hand-over, leaving and joining, the answers of the server as
// chat board lines, and the three guild screens kept up to date. Rights here only gate the screens; the
// server decides. Enabled by its first OnInitialize.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Social/TGdGuildIcon.h"
#include "Brookfen/Social/TGdGuildMemberData.h"
#include "Brookfen/Social/TGdGuildSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <deque>
#include <map>

class TCtUiBase;
class TGdGuildLevelTableEntry;
class TPrPlayer;

class TCtGuildSystem : public TGdGuildSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtGuildSystem)

  public:
    enum
    {
        // What the open confirmation is about.
        kConfirmNone = -1,
        kConfirmJoin = 0,
        kConfirmChangeLeader = 1,
        kConfirmKick = 2,
        kConfirmExit = 3,
        // The widest page number the 5-bit page fields take.
        kMaxPage = 31,
        kNameLength = 15,
        kMaxAidRate = 50,
        // Screen ids.
        kStatusScreen = 2,
        kCommonDialogScreen = 4,
        kGuildInfoScreen = 15,
        kGuildMemberScreen = 16,
        kGuildBulletinScreen = 17,
        kTextDialogScreen = 60,
        kMsgBoardScreen = 5,
        kEnthuListScreen = 107,
        kEnthuSettingScreen = 109,
        kEnthuReplyScreen = 110,
        kEnthuColour = 3,
        // Icon asks wait this many stage ticks (30 a second) before the guild is asked again.
        kIconAskTicks = 3600,
        kOwnIconAskTicks = 600,
        // The guild id is the own player's attribute 6.
        kGuildIDAttr = 6,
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
    void AskGuildAllData();
    void AskMemberData(int iPage, int iForce);
    void InviteJoin(int iTargetID);
    int RequestKickMember(int iSlot);
    int RequestChangeLeader(int iSlot);
    void RequestExitGuild();
    void ChangePosition(int iSlot, int iPosition);
    int UpdateAidRate(int iTargetID, unsigned int uRate);
    void UpdateRedoubt(const GUtString& sText);
    void UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin);
    void OpenCreateGuildDialog();

    // The answers of the confirmations.
    void AgreeInvite();
    void RejectInvite();
    void SendKickMember(int iSlot);
    void SendChangeLeader(int iSlot);
    void SendExitGuild();

    void CloseGuildScreens();
    // After leaving or being kicked: level, experience and the pages asked for stay.
    void ClearGuildData();
    void SetMemberPosition(int iID, int iPosition);

    // The common dialog and the text dialog answer here.
    void OnOK() override;
    void OnCancel() override;
    void OnTextOK(const GUtString& sName) override;
    void OnTextFail() override {}

    const GUtString& GetGuildName() const { return m_sGuildName; }
    const GUtString& GetLeaderName() const { return m_sLeaderName; }
    const GUtString& GetRedoubt() const { return m_sRedoubt; }
    const GUtString& GetTopic() const { return m_sTopic; }
    const GUtString& GetBulletin() const { return m_sBulletin; }
    int GetMemberCount() const { return m_iMemberCount; }
    int GetOnlineCount() const { return m_iOnlineCount; }
    int GetAverageH() const { return m_iAverageH; }
    int GetAverageR() const { return m_iAverageR; }
    int GetLevel() const { return m_iLevel; }
    int GetExp() const { return m_iExp; }
    int GetPosition() const { return m_iPosition; }
    int GetAskAllData() const { return m_iAskAllData; }
    int GetMemberPage() const { return m_iMemberPage; }
    int GetInviterID() const { return m_iInviterID; }
    int GetConfirmKind() const { return m_iConfirmKind; }
    int GetConfirmSlot() const { return m_iConfirmSlot; }
    // Slot 0 to 7, null outside.
    const TGdGuildMemberData* GetMember(int iSlot) const;

    void OnOpenCreateGuildUi(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCreateGuildResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildInfoData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInviteJoin(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRejectInvite(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnJoinGuildErrorMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnJoinGuildSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGuildMemberData(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangePositionResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeLeaderSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnExitGuildResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnKickMemberSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInviteJoinError(GUtMsg* pMsg, GUtMsgSource pSource);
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
    // What the system reaches of the stage; tests override them.
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iColour);
    virtual GUtString _GameString(int iID, const char* pDefault);
    // Guaranteed, on the current stub; dropped without one.
    virtual BOOL _Send(GUtMsg* pMsg);
    // The own player, null before it exists; a player the player system knows, null otherwise.
    virtual TPrPlayer* _GetMe();
    virtual TPrPlayer* _GetPlayer(int iOID);
    // The common data's own-player id.
    virtual int _OwnOID();
    virtual const TGdGuildLevelTableEntry* _GetLevelEntry(int iLevel);
    // The chat board's whisper target; the board has no such field yet, so nothing by default.
    virtual void _SetWhisperTarget(TCtUiBase* pBoard, const GUtString& sName);

  private:
    void _ReflashGuildUi();
    void _UpdateStatusScreen();
    void _ClearMemberWait();
    // Opens the common dialog first (it cancels the question it still holds through this object), then
    // stores the new question.
    void _AskConfirm(const GUtString& sText, int iKind, int iSlot, int iInviter);
    BOOL _IsEmptySlot(int iSlot) const;
    BOOL _IsPageSendable(int iPage, const char* pWhat) const;
    int _GuildID();
    void _Show(int iID, const char* pDefault, int iColour = 0);

    int m_iInviterID = 0;
    int m_iMemberPage = 0;
    int m_iConfirmKind = kConfirmNone;
    int m_iConfirmSlot = -1;
    int m_iAskAllData = 1;
    GUtString m_sGuildName;
    GUtString m_sLeaderName;
    GUtString m_sRedoubt;
    GUtString m_sTopic;
    GUtString m_sBulletin;
    int m_iMemberCount = 0;
    int m_iOnlineCount = 0;
    int m_iAverageH = 0;
    int m_iAverageR = 0;
    int m_iLevel = 0;
    int m_iExp = 0;
    // A common member until the server says otherwise, so no one outside a guild counts as leader.
    int m_iPosition = GD_GUILD_MEMBER;
    TGdGuildMemberData m_Members[GD_GUILD_PAGE_MEMBERS];

    int m_bIconRequestPending = 0;
    TGdGuildIconRecord m_PendingIcon;
    int m_bIconDataSent = 0;
    TGdGuildIconRecord m_SentIcon;
    TGdGuildIconCache m_IconCache;
    int m_iIconWaitGuild = 0;
    std::deque<int> m_IconQueue;
    std::map<int, unsigned int> m_IconAskTimers;
};
