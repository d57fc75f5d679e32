#pragma once
// The client's friends system (IM): the friend list window's display list with the GM's row, the timed
// friend-list and online requests, the friend and group results, the add-friend question, the four
// private windows with the per-partner line store, whispers by name, the GM's petition conversation,
// system notices, short messages, mail notices and the mail subject and request tables. A plain system,
// not a game system: it has the friends protocol's ids and kind 2.
#include "KLib/GSY/GSyIMSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"
#include "KLib/Utility/GUtString.h"

#include <list>
#include <map>

class GDsStubManager;
class TCtUiBase;
class TCtUiFriendList;
class TCtUiIMBasicWin;
class TCtUiMsgBoard;

// What the friends system needs of the game stage and the region connection. Without one installed the
// system uses the running game stage.
class TCtIMHost
{
  public:
    enum
    {
        kNoStub = -1,
    };
    virtual ~TCtIMHost() = default;
    // The screen registered under the id in the UI system, or null.
    virtual TCtUiBase* FindScreen(int iID) = 0;
    virtual GUtString GameString(int iID, const char* pDefault) = 0;
    // A stage message on the talk board (group 0 results, 3 notices).
    virtual void AddMessage(const GUtString& sText, int iGroup) = 0;
    // Whether the own player exists.
    virtual BOOL HasMe() = 0;
    // The stub's send result (1 sent, 0 refused), or kNoStub without a current stub.
    virtual int SendToServer(GUtMsg* pMsg) = 0;
};

class MailSubjectInfo
{
  public:
    int m_iFlag = 0;
    int m_iMailID = 0;
    int m_iOwnerID = 0;
    GUtString m_sSecondText;
    GUtString m_sFirstText;
    GUtString m_sThirdText;
    GUtString m_sFourthText;
};

class RequestInfo
{
  public:
    int m_iValue = 0;
    GUtString m_sText;
};

class TCtIMSystem : public GSyIMSystem
{
    GUT_DECLARE_MSG_MAP(TCtIMSystem)

  public:
    enum
    {
        kSystemType = 2,
        kWindowCount = 4,
        kUpdatePeriod = 600,
        // Partner ids from here on are GMs.
        kFirstGMID = 33544433,
        // A partner's stored lines: at this many the oldest kDropLines go first.
        kMaxStoredLines = 50,
        kDropLines = 10,
        // Screens.
        kScreenCommonDialog = 4,
        kScreenTalkBoard = 5,
        kScreenFriendList = 52,
        kScreenIMWindow1 = 53,
        kScreenRunHorse = 66,
        kScreenSMS = 74,
        // Talk board groups and kinds.
        kGroupGeneral = 0,
        kGroupNotice = 3,
        kKindWhisper = 5,
        // Window line colours.
        kColorOwn = 0,
        kColorIncoming = 1,
    };
    typedef std::list<FriendInfo*> DisplayList;

    explicit TCtIMSystem(GDsApp* pApp, TCtIMHost* pHost = nullptr);
    ~TCtIMSystem() override;

    int GetSystemType() const override { return kSystemType; }

    // Called by the game stage's loading step until IsEnabled.
    virtual void OnInitialize() { m_bEnabled = TRUE; }
    BOOL IsEnabled() const { return m_bEnabled; }
    // Called on every tick until IsReady: ready once screens 5 and 52 to 56 exist.
    virtual void BindScreens();
    BOOL IsReady() const { return m_bReady; }
    virtual void Update(int iSteps);

    // The region connector's manager, through whose current stub the requests go.
    void SetStubManager(GDsStubManager* pManager) { m_pStubManager = pManager; }
    GDsStubManager* GetStubManager() const { return m_pStubManager; }
    void SetHost(TCtIMHost* pHost);

    // ---- Friends and groups.
    void GetFriendList(int iOwnerID);
    void CheckOffline(int iOwnerID);
    void CheckFriendOnline(int iOwnerID);
    // 0 while an earlier request waits for its result; the mark is only set once a stub took the request.
    int AskAddFriend(int iOwnerID, int iGroupID, const GUtString& sFriendName);
    static int GetPendingAddFriend();
    void RemoveFriend(int iOwnerID, int iGroupID, const GUtString& sFriendName);
    void AddGroup(int iOwnerID, GUtString sGroupName) override;
    void ChangeGroup(int iValue1, int iValue2, int iValue3, int iValue4) override;
    void RemoveGroup(int iOwnerID, int iGroupID) override;
    void GetGroupList(int iOwnerID);
    void UpdateFriend(int iValue);
    void UpdateGroup(int iValue);

    BOOL IsInFriendDisplayList(const GUtString& sName) const;
    // Without a petition no name is the GM's (an empty one neither).
    BOOL IsGMName(const GUtString& sName) const
    {
        return !m_sGMDisplayName.IsEmpty() && sName == m_sGMDisplayName;
    }

    void RefreshFriendList();
    void ShowFriendList();
    void SortFriendDisplayList();
    void AddGMEntry(int iGMID, const GUtString& sDisplayName);
    void RemoveGMEntry(int iGMID);

    // ---- Private windows and conversations.
    int OpenIMWindow(int iPartnerID);
    void CloseIMWindow(int iPartnerID);
    void ShowIMMessage(int iSenderID, const GUtString& sSenderName, const GUtString& sText, int iQuiet);
    void SendIMMessage(const GUtString& sOwnName, int iPartnerID, const GUtString& sText);
    void SendByName(const GUtString& sTargetName, const GUtString& sText);
    void SendPetitionText(int iPetitionValue, int iGMID, const GUtString& sText);
    void SendSMS(const GUtString& sRecipient, const GUtString& sText);
    const RequestInfo* FindRequest(int iPosition) const;
    void SendRequest(int iValue1, int iValue2);
    void GetRequest(int iValue);
    void SendResponseRequest(int iValue1, int iValue2, int iFlag);

    // ---- Mail.
    void SendMail(int iValue1, int iValue2, int iValue3, const GUtString& sText1, const GUtString& sText2,
                  const GUtString& sText3, const int aiTail[SendMailMsg::kTailValues]);
    void ReplyMail(int iValue1, int iValue2, int iValue3, const GUtString& sText1, const GUtString& sText2);
    void ReadMail(int iValue1, int iValue2);
    void RemoveMail(int iValue1, int iValue2);
    void UpdateMail(int iValue);
    void GetMailSubject(int iValue);
    void GetMailSubjectByMailID(int iValue1, int iValue2);
    void GetUnReadCnt(int iValue);
    const MailSubjectInfo* GetMailSubjectAt(int iIndex) const;
    const MailSubjectInfo* FindMailSubject(int iMailID) const;
    void RemoveMailSubject(int iMailID);
    int GetUnReadMailCount() const { return m_iUnReadMailCount; }

    // ---- Handlers.
    void OnSendFriendList(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendGroupList(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOnlineFriendList(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddFriendResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveFriendResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAddGroupResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveGroupResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnChangeGroupResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnAskAddFriend(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGetMessage(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnGMToPlayer(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnFinishPetition(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnOfflineResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSystemMsg(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSMSResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendRequestResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendMailResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendGotMail(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnReadMailResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendUnReadCnt(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendMailSubject(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRemoveMailResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnSendMailSubjectByMailID(GUtMsg* pMsg, GUtMsgSource pSource);

    // ---- Local table changes after a result.
    void _AddFriend(int iOwnerID, int iGroupID, int iFriendID, const GUtString& sName, int iOnline);
    void _RemoveFriend(int iOwnerID, int iGroupID, int iFriendID);
    void _AddGroup(int iOwnerID, int iGroupID, const GUtString& sGroupName);
    void _RemoveGroup(int iOwnerID, int iGroupID);
    void _ChangeGroup(int iOwnerID, int iFriendID, int iOldGroupID, int iNewGroupID, int iOnline);

    // ---- State.
    const DisplayList& GetDisplayList() const { return m_DisplayList; }
    int GetGMID() const { return m_iGMID; }
    int GetPetitionValue() const { return m_iPetitionValue; }
    const GUtString& GetGMDisplayName() const { return m_sGMDisplayName; }
    int GetWindowPartner(int i) const { return i >= 0 && i < kWindowCount ? m_aiPartner[i] : 0; }
    int GetGroupOneCount() const { return m_iGroupOneCount; }
    BOOL IsFriendDownloaded() const { return m_bFriendDownloaded; }
    BOOL IsDisplayRefreshPending() const { return m_bDisplayRefresh; }
    int GetUpdateTimer() const { return m_iUpdateTimer; }
    const std::list<int>& GetOnlineIDs() const { return m_OnlineIDs; }
    const std::map<int, MailSubjectInfo>& GetMailSubjects() const { return m_MailSubjects; }
    const std::map<int, RequestInfo>& GetRequests() const { return m_Requests; }
    TCtIMHost* GetHost() const { return m_pHost; }

  private:
    int _Send(GUtMsg* pMsg);
    // The requests of one value, of the owner id alone and of two values.
    template <class M> void _SendValue(int iValue);
    template <class M> void _SendOwner(int iOwnerID);
    template <class M> void _SendPair(int iValue1, int iValue2);
    int _OwnOID() const;
    GUtString _GameString(int iID, const char* pDefault) const;
    void _StageMessage(const GUtString& sText, int iGroup);
    void _Log(const GUtString& sText);
    void _PassOn(GUtMsg* pMsg, GUtMsgSource pSource);
    TCtUiIMBasicWin* _WindowOf(int iPartnerID) const;
    // The talk board's whisper line: the name joins the board's recent partners unless empty.
    void _BoardWhisper(const GUtString& sName, const GUtString& sLine);
    void _StoreLine(int iPartnerID, const GUtString& sLine);
    BOOL _IsFriendListVisible() const;
    void _ClearDisplayList();
    void _ReleaseIfGMEntry(FriendInfo* pRow);
    void _RemoveRowsOf(const FriendMap& friends);
    // The petition-finished text in the GM's window, or as a notice.
    void _PetitionFinished(int iGMID);

    BOOL m_bReady;
    int m_iGMID;
    int m_iPetitionValue;
    GUtString m_sGMDisplayName;
    TCtUiFriendList* m_pFriendList;
    TCtUiMsgBoard* m_pTalkBoard;
    TCtUiIMBasicWin* m_apWindow[kWindowCount];
    int m_aiPartner[kWindowCount];
    BOOL m_bFriendListBound;
    BOOL m_bWindowsBound;
    int m_iGroupOneCount;
    DisplayList m_DisplayList;
    // The GM row this system allocated, while it is in the display list.
    FriendInfo* m_pGMEntry;
    std::list<int> m_OnlineIDs;
    int m_iUpdateTimer;
    int m_iUpdatePeriod;
    BOOL m_bFriendDownloaded;
    BOOL m_bDisplayRefresh;
    BOOL m_bOfflineChecked;
    std::map<int, MailSubjectInfo> m_MailSubjects;
    int m_iUnReadMailCount;
    std::map<int, RequestInfo> m_Requests;
    BOOL m_bEnabled;
    GDsStubManager* m_pStubManager;
    TCtIMHost* m_pHost;
    TCtIMHost* m_pStageHost;
};
