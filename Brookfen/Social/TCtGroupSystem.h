#pragma once
// The party system: the party records the server sends, the own party's requests, invitations through
// the common dialog, party marks over the members' avatars and the party screens. The server decides
// everything; the checks here only spare it requests that would fail.
// Enabled by its first OnInitialize.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Social/TGpGroupSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

class GDsStub;
class TCtGameStage;
class TCtMe;
class TCtPlayer;
class TCtUiBase;

class TCtGroupSystem : public TGpGroupSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtGroupSystem)

  public:
    enum
    {
        kNoticeGroup = 3,
        kNameMaxBytes = 16,
        // Screens.
        kCommonDialogScreen = 4,
        kGPSMapScreen = 9,
        kGroupScreen = 65,
        kGroupInfoScreen = 72,
        kMapScreen = 79,
    };

    explicit TCtGroupSystem(GDsApp* pApp);
    ~TCtGroupSystem() override;

    void OnFrameUpdate(int /*iSteps*/) override {}
    void OnInitialize() override;
    // "GPTEST" sends a test request with the first argument, "OPENGROUP" shows the party window.
    int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                       GUtString& sOut) override;
    void OnHelpCommand(std::deque<GUtString>& /*help*/) override {}

    // The invitation on display: OK joins its party, Cancel or closing refuses it.
    void OnOK() override;
    void OnCancel() override;

    // Requests; none without an own player.
    void CreateGroup(const GUtString& sName, int iExpMode);
    void DismissGroup();
    void QuitGroup();
    void KickMember(int iOID);
    void InviteMember(int iOID);

    // 1 when the player of that party id belongs to the own party; bLeader 1 when he leads it.
    int IsMyGroupMember(int iOID, int iGroupID, int& bLeader);
    // Copies of the map's records; a failed lookup leaves the output's party id 0.
    int GetGroupInfo(int iGroupID, TGpGroupInfo& info);
    int GetGroupByMember(unsigned int uOID, TGpGroupInfo& info);
    static int GetMemberCount(const TGpGroupInfo& info);
    // Moves every other member forward in order and clears the slots left over.
    static void RemoveMember(unsigned int uOID, TGpGroupInfo& info);
    void SetLevelGapNoticeShown(int bShown) { m_bLevelGapNoticeShown = bShown ? 1 : 0; }
    int GetLevelGapNoticeShown() const { return m_bLevelGapNoticeShown; }
    int GetPendingInvite() const { return m_iPendingInvite; }

    void _OnTest(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnUpdate(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnDismiss(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnQuit(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnInvite(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnInviteResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnOutOfRange(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // What the system reaches; each call is skipped when its target is absent.
    virtual TCtGameStage* _GameStage();
    virtual TCtUiBase* _GetScreen(int iID);
    virtual TCtMe* _GetMe();
    virtual TCtPlayer* _GetPlayer(int iOID);
    virtual void _AddMessage(const GUtString& sText, int iGroup);
    virtual GUtString _GameString(int iID, const char* pDefault);
    // Through the client's current stub, guaranteed; FALSE without one.
    virtual BOOL _Send(GUtMsg* pMsg);
    // The avatar's party mark: kind 1 leader, 0 member.
    virtual void _ShowGroupMark(TCtPlayer* pPlayer, int bLeader);
    virtual void _HideGroupMark(TCtPlayer* pPlayer);
    // The own object id the common data holds.
    virtual int _OwnOID();

  private:
    // Sets the sender and sends; nothing without an own player.
    void _SendRequest(GUtMsg* pMsg);
    void _RefreshScreens();
    void _HideMarksOf(const TGpGroupInfo& info);
    void _HideMarkOf(unsigned int uOID);

    int m_iPendingInvite;
    int m_bLevelGapNoticeShown;
};
