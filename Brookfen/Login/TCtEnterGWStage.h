#pragma once
// The second stage: it checks in with the gateway the login server named, receives the account's
// characters, and lets the player select, create or delete one or go back to the login stage. When the
// gateway takes a chosen character it names the region server; the stage keeps that in the common data and
// ends, and the game stage connects there. The stage is also the network system of the gateway's replies.
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TCtStageStatusLine.h"
#include "Brookfen/Login/TEgMsg.h"
#include "Brookfen/Client/TNwSubSystem.h"
#include "KLib/Utility/GUtString.h"

class GDsStub;
class GUtTasker;
class MSnCamera;
class MSnUniverse;
class TCtClient;
class TCtPlayer;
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
        // Showcase tasks.
        kTaskWalkIn = 0,
        kTaskCreateTimer = 1,
        kTaskEndTimer = 3,
        kTaskWalkToSlot = 4,
        kTaskTurnPage = 5,
        kTaskCancelCreate = 6,
        kTasks = 8,
    };
    // Points of the showcase scene.
    static const float kPlace[kSlotsPerPage][3];
    static const float kCreateStart[3];
    static const float kCreateSpot[3];
    static const float kPageEntry[3];
    static const float kCameraHome[3];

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
    // attributes 1 to 6 from the creation operations, all kept on its preview.
    void SetCreateSex(int iSex);
    int GetCreateSex() const;
    void NextCreateFace();
    void PrevCreateFace();
    int GetCreateFace() const;
    void NextCreateHair();
    void PrevCreateHair();
    int GetCreateHair() const;
    void NextCreateHairSub();
    void PrevCreateHairSub();
    int GetCreateHairSub() const;
    void AddBasicAttr(int iAttr, int iDelta);
    int GetCreateBasicAttr(int iAttr) const;

    // The showcase.
    TCtPlayer* GetPlayer(int iSlot) const
    {
        return iSlot >= 0 && iSlot < kSlots ? m_pPlayers[iSlot] : nullptr;
    }
    TCtPlayer* GetCreatePlayer() const { return m_pCreatePlayer; }
    MSnCamera* GetCamera() const { return m_pCamera; }
    MSnUniverse* GetUniverse() const { return m_pLoginUniverse; }
    GUtTasker* GetTasker() const { return m_pTasker; }
    int GetIdleCountdown(int iSlot) const
    {
        return iSlot >= 0 && iSlot < kSlots ? m_iIdleCountdown[iSlot] : 0;
    }
    int GetIdleMode(int iSlot) const { return iSlot >= 0 && iSlot < kSlots ? m_iIdleMode[iSlot] : 0; }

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

  protected:
    // Random numbers of the idle motions; GUtRandInt.
    virtual int _RandInt(int iMin, int iMax);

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

    // The showcase.
    void _CreateScene(int iWidth, int iHeight);
    void _AttachToScene(TCtPlayer* pPlayer);
    void _BuildPreview(int iSlot);
    void _DeletePreview(int iSlot);
    void _CreatePreview(int iSlot);
    void _StorePlayerData(int iSlot);
    void _RebuildCreateModel();
    void _PlayIdle(int iSlot);
    void _ShowSelectUi(BOOL bShow);
    void _RunTask(int iTask, int iSteps);
    void _TaskTimer(int iTask);
    void _TaskWalkIn(int iSteps);
    void _TaskTurnPage(int iSteps);
    void _TaskCancelCreate(int iSteps);
    void _TaskWalkToSlot(int iSteps);
    void _MoveCamera(int iSteps);
    // Resets the others' poses and idle timing when a creation ends.
    void _CalmOthers();

    TEgMsgPlayerData m_PlayerData;
    TCtSelectCharUiSystem* m_pSelectCharUiSystem = nullptr;
    TCtStageStatusLine m_StatusLine;
    MSnUniverse* m_pLoginUniverse = nullptr;
    MSnCamera* m_pCamera = nullptr;
    TCtPlayer* m_pPlayers[kSlots] = {};
    TCtPlayer* m_pCreatePlayer = nullptr;
    int m_iIdleCountdown[kSlots] = {3, 3, 3, 3, 3, 3};
    int m_iIdleMode[kSlots] = {};
    int m_iDoneCountdown = 0;
    int m_iBackCountdown = 0;
    int m_iCreatePlayerIndex = -1;
    int m_iDeleteIndex = -1;
    int m_iHairIndex = 0;
    int m_iHairSubIndex = 0;
    int m_iFreePoints = kFreePoints;
    int m_iPage = -1;
    int m_iPrevPage = -1;
    int m_iLastPage = 0;
    GUtTasker* m_pTasker = nullptr;
    float m_fWalkStep = 0.0f;
    float m_vCameraStep[3] = {};
    float m_fCameraTurnStep = 0.0f;
    int m_iState = kStateWaitList;
    BOOL m_bLinkClosed = FALSE;
    int m_iFocusIndex = -1;
    int m_iOnlineRetry = 0;
    int m_iRequestTimeout = 0;
    int m_iSelectIndex = -1;
    int m_iForceLoginState = 0;
    int m_iForceLoginCountdown = 0;
    GUtString m_sCreateName;
};
