#pragma once
// The client's system for the second guild kind: the own guild as the region server last described it
// (five texts, four numbers, the own position, one page of eight members), the requests of its three
// screens with their local checks and questions, and the server's answers as chat board lines and screen
// refreshes. Rights here only gate the screens; the server decides. Enabled by its first OnInitialize.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Social/TNGdGuildSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

class TCtUiBase;
class TPrPlayer;

class TCtNGuildSystem : public TNGdGuildSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtNGuildSystem)

  public:
    enum
    {
        kConfirmNone = -1,
        kConfirmJoin = 0,
        kConfirmChangeLeader = 1,
        kConfirmKick = 2,
        kConfirmExit = 3,
        kMaxPage = 31,
        kNameLength = 15,
        kStatusScreen = 2,
        kCommonDialogScreen = 4,
        kGuildInfoScreen = 18,
        kGuildMemberScreen = 19,
        kGuildBulletinScreen = 20,
        kTextDialogScreen = 60,
        // The second kind's guild id is the own player's attribute 23.
        kGuildIDAttr = 23,
    };

    explicit TCtNGuildSystem(GDsApp* pApp);
    ~TCtNGuildSystem() override;

    void OnInitialize() override;
    // The stage's faction system.
    TFactionSystem* GetFactionSystem() override;

    // Requests from the screens.
    int RequestKickMember(int iSlot);
    void KickMember(int iSlot);
    int RequestChangeLeader(int iSlot);
    void ChangeLeader(int iSlot);
    void RequestExitGuild();
    void ExitGuild();
    int CanChangePosition(int iSlot) const;
    void ChangePosition(int iSlot, int iPosition);
    void AskNewData();
    void AskMemberData(int iPage, int iForce);
    void AskGuildAllData();
    void UpdateRedoubt(const GUtString& sText);
    void UpdateTopicAndBulletin(const GUtString& sTopic, const GUtString& sBulletin);
    void AgreeInvite();
    void RejectInvite();
    void InviteJoin(int iTargetID);
    void OpenCreateGuildDialog();
    void CloseGuildInfoUi();
    void SetMemberPosition(int iID, int iPosition);

    // The common dialog and the text dialog answer here.
    void OnOK() override;
    void OnCancel() override;
    void OnTextOK(const GUtString& sName) override;
    void OnTextFail() override {}

    int GetInviterID() const { return m_iInviterID; }
    int GetMemberPage() const { return m_iMemberPage; }
    int GetConfirmKind() const { return m_iConfirmKind; }
    int GetConfirmSlot() const { return m_iConfirmSlot; }
    int GetNeedAllData() const { return m_iNeedAllData; }
    const GUtString& GetInfoText0() const { return m_sInfoText0; }
    const GUtString& GetLeaderName() const { return m_sLeaderName; }
    const GUtString& GetRedoubt() const { return m_sRedoubt; }
    const GUtString& GetTopic() const { return m_sTopic; }
    const GUtString& GetBulletin() const { return m_sBulletin; }
    int GetMemberCount() const { return m_iMemberCount; }
    int GetInfoValue2() const { return m_iInfoValue2; }
    int GetInfoValue4() const { return m_iInfoValue4; }
    int GetPosition() const { return m_iPosition; }
    // Slot 0 to 7, null outside.
    const TNGdGuildMemberData* GetMember(int iSlot) const;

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

  protected:
    // What the system reaches of the stage; tests override them.
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iColour);
    virtual GUtString _GameString(int iID, const char* pDefault);
    // Guaranteed, on the current stub; dropped without one.
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual TPrPlayer* _GetMe();
    virtual TPrPlayer* _GetPlayer(int iOID);
    // The common data's own-player id.
    virtual int _OwnOID();

  private:
    void _ReflashGuildUi();
    void _UpdateStatusScreen();
    void _ReleaseMemberWait();
    // Opens the common dialog first (it cancels the question it still holds through this object), then
    // stores the new question.
    void _AskConfirm(const GUtString& sText, int iKind, int iSlot, int iInviter);
    BOOL _IsEmptySlot(int iSlot) const;
    BOOL _CanExit() const;
    int _OwnObjectID();
    int _GuildAttr();
    void _Show(int iID, const char* pDefault);

    int m_iInviterID = 0;
    int m_iMemberPage = 0;
    int m_iConfirmKind = kConfirmNone;
    int m_iConfirmSlot = -1;
    int m_iNeedAllData = 1;
    GUtString m_sInfoText0;
    GUtString m_sLeaderName;
    GUtString m_sRedoubt;
    GUtString m_sTopic;
    GUtString m_sBulletin;
    int m_iMemberCount = 0;
    int m_iInfoValue2 = 0;
    int m_iInfoValue4 = 0;
    // A common member until the server says otherwise, so no one outside a guild counts as leader.
    int m_iPosition = NGD_GUILD_MEMBER;
    TNGdGuildMemberData m_Members[NGD_GUILD_PAGE_MEMBERS];
};
