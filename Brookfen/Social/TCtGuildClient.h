#pragma once
// What the client's systems of the two guild kinds share: the own guild's texts, numbers, position and
// member page, the player's requests with their local checks and questions, and the handlers of the
// answers both kinds send alike. K names a kind: its system base, member record, message classes,
// screens, ids and the few places the kinds differ. The members are defined in TCtGuildClient.cpp for
// the two kinds only.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

class GDsApp;
class TCtUiBase;
class TPrPlayer;

template <class K> class TCtGuildClientT : public K::System, public TCtUiCBInterFace
{
  public:
    using Member = typename K::Member;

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
        // Screen ids.
        kStatusScreen = 2,
        kCommonDialogScreen = 4,
        kGuildInfoScreen = K::kGuildInfoScreen,
        kGuildMemberScreen = K::kGuildMemberScreen,
        kGuildBulletinScreen = K::kGuildBulletinScreen,
        kTextDialogScreen = 60,
        kGuildIDAttr = K::kGuildIDAttr,
    };

    explicit TCtGuildClientT(GDsApp* pApp) : K::System(pApp) {}

    // Requests from the screens and menus.
    void AskMemberData(int iPage, int iForce);
    void AskGuildAllData();
    int RequestKickMember(int iSlot);
    int RequestChangeLeader(int iSlot);
    void RequestExitGuild();
    void ChangePosition(int iSlot, int iPosition);
    void AgreeInvite();
    void RejectInvite();
    void OpenCreateGuildDialog();
    void SetMemberPosition(int iID, int iPosition);

    // The common dialog and the text dialog answer here.
    void OnOK() override;
    void OnCancel() override;
    void OnTextOK(const GUtString& sName) override;
    void OnTextFail() override {}

    const GUtString& GetLeaderName() const { return m_sLeaderName; }
    const GUtString& GetRedoubt() const { return m_sRedoubt; }
    const GUtString& GetTopic() const { return m_sTopic; }
    const GUtString& GetBulletin() const { return m_sBulletin; }
    int GetMemberCount() const { return m_iMemberCount; }
    int GetPosition() const { return m_iPosition; }
    int GetMemberPage() const { return m_iMemberPage; }
    int GetInviterID() const { return m_iInviterID; }
    int GetConfirmKind() const { return m_iConfirmKind; }
    int GetConfirmSlot() const { return m_iConfirmSlot; }
    // Slot 0 to 7, null outside.
    const Member* GetMember(int iSlot) const;

    // The handlers both kinds share.
    void OnOpenCreateGuildUi(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnCreateGuildResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInviteJoin(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRejectInvite(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnJoinGuildErrorMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnJoinGuildSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangePositionResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeLeaderSuccess(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnInviteJoinError(GUtMsg* pMsg, GUtMsgSource pSource);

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

    static int _ID(const Member& m) { return K::ID(m); }
    void _Show(int iID, const char* pDefault, int iColour = 0);
    void _ReflashGuildUi();
    void _UpdateStatusScreen();
    void _ShowMemberPage();
    void _ReleaseMemberWait();
    // Opens the common dialog first (it cancels the question it still holds through this object), then
    // stores the new question.
    void _AskConfirm(const GUtString& sText, int iKind, int iSlot, int iInviter);
    BOOL _IsEmptySlot(int iSlot) const;
    BOOL _IsPageSendable(int iPage, const char* pWhat) const;
    // A common member or cadre may always leave, the leader only while alone.
    BOOL _CanExit() const;
    int _OwnObjectID();
    // The id the kind's requests carry for the player.
    int _RequestOID();
    int _GuildID();
    // The confirmed requests; pWhat names the request in the log.
    void _SendKick(int iSlot, const char* pWhat);
    void _SendChangeLeader(int iSlot);
    void _SendExit(const char* pWhat);

    int m_iInviterID = 0;
    int m_iMemberPage = 0;
    int m_iConfirmKind = kConfirmNone;
    int m_iConfirmSlot = -1;
    int m_iAskAllData = 1;
    GUtString m_sLeaderName;
    GUtString m_sRedoubt;
    GUtString m_sTopic;
    GUtString m_sBulletin;
    int m_iMemberCount = 0;
    // A common member until the server says otherwise, so no one outside a guild counts as leader.
    int m_iPosition = K::kMember;
    Member m_Members[K::kPageMembers];
};
