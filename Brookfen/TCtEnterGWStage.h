#pragma once
// The second stage: it checks in with the gateway the login server named, receives the account's
// characters, and lets the player select, create or delete one or go back to the login stage. When the
// gateway takes a chosen character it names the region server; the stage keeps that in the common data and
// ends, and the game stage connects there. The stage is also the network system of the gateway's replies.
#include "Brookfen/TCtStage.h"
#include "Brookfen/TCtStageStatusLine.h"
#include "Brookfen/TEgMsg.h"
#include "Brookfen/TNwSubSystem.h"
#include "KLib/Utility/GUtString.h"

class GDsStub;
class MSnUniverse;
class TCtClient;
class TCtSelectCharUiSystem;

class TCtEnterGWStage : public TCtStage, public TNwSubSystem
{
    GUT_DECLARE_MSG_MAP(TCtEnterGWStage)

  public:
    // GWState; 4 and 5 are not used.
    enum
    {
        kStateWaitList = 0,
        kStateIdle = 1,
        kStateSelecting = 2,
        kStateDeleting = 3,
        kStateCreating = 6,
        kStateLeaving = 7,
        kStateCreateSent = 8,
        kStateTurningPage = 9,
    };
    enum
    {
        kFirstMsgID = 11645,
        kLastMsgID = 11773,
        kSlots = TEgMsgPlayerData::kSlots,
        kSlotsPerPage = 3,
        // Ticks a select or create request may wait, and a delete request.
        kRequestTicks = 600,
        kDeleteTicks = 300,
        kCheckFailTicks = 60,
        kLostLinkTicks = 30,
        kLeaveTicks = 30,
        kFirstForceTicks = 300,
        kSecondForceTicks = 150,
        // A countdown never ends sooner than this.
        kLeastCountdown = 4,
        kFreePoints = 6,
        // The user configuration is named after the server and this number less the player id.
        kUserConfigBase = 11111110,
        kPageTurnTicks = 45,
        kFaces = 20,
        kHairs = 16,
        kHairSubs = 8,
    };

    TCtEnterGWStage(TCtClient* pClient, int iWidth, int iHeight);
    ~TCtEnterGWStage() override;

    int GetStageKind() const override { return kStageEnterGW; }
    TCtNextStageTicket* GetNextStageTicket() override;
    TCtNextStageTicket* GetBackStageTicket() override;
    void Render(int iSteps) override;
    void Update(int iSteps) override;
    void LateUpdate(int iSteps) override;

    void OnInitialize() override;
    void OnStubConnected(GDsStub* pStub) override;
    void OnStubDisconnected(GDsStub* pStub) override;

    // The gateway's replies.
    void OnCheckResult(int iResult);
    void OnPlayerData(const TEgMsgPlayerData& list);
    void OnChangeRgn(const TEgMsgChangeRgn& msg);
    void OnSelectedCharError(int iCode);
    void OnCreatePlayerRslt(int iCode, int iPlayerID);
    void OnDeletePlayerRslt(int iCode);
    void OnAskCreatePlayerRslt(int iSlot, int iGranted);

    // What the screens call.
    const TEgMsgPlayerData& GetPlayerData() const { return m_PlayerData; }
    void SelectPlayer(int iSlot);
    void DeletePlayer(int iSlot);
    void AskCreatePlayer(int iSlot);
    void CreatePlayer();
    void CancelCreatePlayer();
    void BackToLogin();
    int GetLastPage() const { return m_iLastPage; }
    void SetFocus(int iSlot);
    void PrevPage(BOOL bForce);
    void NextPage(BOOL bForce);

    // The character being created: its name comes from the creation screen, its looks and basic
    // attributes 1 to 6 from the creation operations.
    void SetCreateSex(int iSex);
    int GetCreateSex() const { return m_iCreateSex; }
    void NextCreateFace();
    void PrevCreateFace();
    int GetCreateFace() const { return m_iCreateFace; }
    void NextCreateHair();
    void PrevCreateHair();
    int GetCreateHair() const { return m_iHairIndex; }
    void NextCreateHairSub();
    void PrevCreateHairSub();
    int GetCreateHairSub() const { return m_iHairSubIndex; }
    void AddBasicAttr(int iAttr, int iDelta);
    int GetCreateBasicAttr(int iAttr) const { return iAttr >= 1 && iAttr <= 6 ? m_aiCreateAttr[iAttr] : 0; }

    int GetState() const { return m_iState; }
    int GetFocusIndex() const { return m_iFocusIndex; }
    int GetPage() const { return m_iPage; }
    const TCtStageStatusLine& GetStatusLine() const { return m_StatusLine; }
    int GetRequestTimeout() const { return m_iRequestTimeout; }
    int GetForceLoginState() const { return m_iForceLoginState; }
    int GetForceLoginCountdown() const { return m_iForceLoginCountdown; }
    int GetDoneCountdown() const { return m_iDoneCountdown; }
    int GetBackCountdown() const { return m_iBackCountdown; }
    int GetDeleteIndex() const { return m_iDeleteIndex; }
    int GetCreatePlayerIndex() const { return m_iCreatePlayerIndex; }
    int GetFreePoints() const { return m_iFreePoints; }
    BOOL IsLinkClosed() const { return m_bLinkClosed; }
    TCtSelectCharUiSystem* GetUiSystem() const { return m_pSelectCharUiSystem; }
    GUtString GameString(int iID, const char* pDefault) const;
    // The user configuration path for a server name and player id: one file inside the configuration
    // folder, whatever the server is called.
    static GUtString UserConfigPath(const GUtString& sServerName, int iOID);

  private:
    void _OnMsgCheckResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgPlayerData(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgChangeRgn(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgSelectedCharError(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgCreatePlayerRslt(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgDeletePlayerRslt(GUtMsg* pMsg, GUtMsgSource pSource);
    void _OnMsgAskCreatePlayerRslt(GUtMsg* pMsg, GUtMsgSource pSource);

    void _GoBack(int iTicks, BOOL bCloseLink);
    void _GoNext(int iTicks, BOOL bCloseLink);
    void _CloseLink();
    void _SendCheck();
    BOOL _Send(GUtMsg* pMsg);
    GDsStub* _CurrentStub() const;
    void _ShowMessage(const GUtString& sText);
    void _Refresh(int iSelect);
    void _OnRequestTimeout();
    void _LoadUserConfig();
    // Counts a countdown down by the steps; TRUE once when it ends.
    static BOOL _CountDown(int& iCountdown, int iSteps);
    void _BeginCreatePlayer(int iSlot);
    void _OnPlayerCreated(int iPlayerID);
    void _ResetCreateAttributes();
    void _CountPages();
    void _ShowCreateUi(BOOL bShow);

    TEgMsgPlayerData m_PlayerData;
    TCtSelectCharUiSystem* m_pSelectCharUiSystem = nullptr;
    TCtStageStatusLine m_StatusLine;
    MSnUniverse* m_pLoginUniverse = nullptr;
    int m_iDoneCountdown = 0;
    int m_iBackCountdown = 0;
    int m_iCreatePlayerIndex = -1;
    int m_iDeleteIndex = -1;
    int m_iFreePoints = kFreePoints;
    int m_iPage = -1;
    int m_iPrevPage = -1;
    int m_iLastPage = 0;
    int m_iState = kStateWaitList;
    BOOL m_bLinkClosed = FALSE;
    int m_iFocusIndex = -1;
    int m_iOnlineRetry = 0;
    int m_iRequestTimeout = 0;
    int m_iSelectIndex = -1;
    int m_iForceLoginState = 0;
    int m_iForceLoginCountdown = 0;
    int m_iPageTurnCountdown = 0;
    GUtString m_sCreateName;
    int m_iCreateSex = 0;
    int m_iCreateFace = 0;
    int m_iHairIndex = 0;
    int m_iHairSubIndex = 0;
    // Basic attributes 1 to 6 of the character being created; entry 0 is not used.
    int m_aiCreateAttr[7] = {};
};
