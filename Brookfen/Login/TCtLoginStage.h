#pragma once
// The first stage: it connects to the login server, sends the typed account (or a site's login texts),
// shows the results, handles a forced login and a password change, lists the game servers with the
// account's characters, sends the choice and, on the reconnect order, hands over to the gateway stage.
// Coming back from the gateway or the game with the re-login flag, it logs in again by itself.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Login/TCtLoginUI.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TCtStageStatusLine.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtString.h"

#include <deque>
#include <memory>
#include <vector>

class CSyDvCardSystem;
class MSnUniverse;
class TCtLoginUiSystem;

// One entry of the server list, in display order.
struct SServerInfo
{
    int m_iServerID = 0;
    int m_iGatewayID = 0;
    int m_iOrder = 0;
    int m_iNewMark = 0;
    int m_iStatus = 0;
    BOOL m_bNamesReceived = FALSE;
    GUtString m_sName;
    std::vector<GUtString> m_vCharacterNames;
};

// The login scene: a universe with the "loginfly" scene and a camera that follows its "obj_camera",
// switched at the camera and drawn through it each frame; tests install a recording scene.
class TCtLoginScene
{
  public:
    virtual ~TCtLoginScene();
    virtual void Create(int iWidth, int iHeight);
    virtual void ControlProcess(int iSteps);
    virtual void AnimationProcess(int iSteps);
    // The camera's fades, in ticks.
    virtual void CameraFadeIn(int iStart, int iEnd);
    virtual void CameraFadeOut(int iStart, int iEnd);
    virtual void HideCamera();
    virtual void Render3D();
    virtual void Render2D();
    virtual void SwapBuffers();
    virtual void DeleteCamera();
    // The universe leaves the scene (null when there is none); the caller owns it.
    virtual MSnUniverse* TakeUniverse();

  protected:
    MSnUniverse* m_pUniverse = nullptr;
    class MSnCamera* m_pCamera = nullptr;
    // The camera's position at the last switch.
    float m_faLastPoint[3] = {0.0f, 0.0f, 0.0f};
    // Whether this frame's 3D pass drew (and so cleared) the frame.
    BOOL m_bDrew3D = FALSE;
};

class TCtLoginStage : public TCtStage
{
  public:
    enum
    {
        kStateIdle = 0,
        kStateConnecting = 1,
        kStateLoginSent = 2,
        kStateNewPassword = 3,
        kStatePasswordSent = 4,
        kStateListAwaited = 5,
        kStateListShown = 6,
        kStateChoiceSent = 7,
        kStateReconnectAwaited = 8,
    };
    enum
    {
        // Every wait for the server gives up after 60 seconds of ticks.
        kWaitTicks = 1800,
        kSecondAddressTicks = 180,
        kForceLoginTicks = 120,
        kLeaveTicks = 35,
        kBillingLines = 8,
    };

    // The scene the next stages are built with; null puts the default back.
    typedef TCtLoginScene* (*SceneMaker)();
    static void SetSceneMaker(SceneMaker pMaker);

    TCtLoginStage(int iWidth, int iHeight);
    ~TCtLoginStage() override;

    int GetStageKind() const override { return kStageLogin; }
    TCtNextStageTicket* GetNextStageTicket() override;
    TCtNextStageTicket* GetBackStageTicket() override;
    void Render(int iSteps) override;
    void Update(int iSteps) override;
    void LateUpdate(int iSteps) override;

    // What the login windows call.
    void Login(const GUtString& sAccount, const GUtString& sPassword);
    void ChangePassword(const GUtString& sOld, const GUtString& sNew, const GUtString& sConfirm);
    void Quit() { SetBack(); }
    void SetRememberAccount(BOOL bRemember);
    const GUtString* GetAccountFileValue(const GUtString& sLabel) const;
    const GUtString& GetAccount() const { return m_sAccount; }
    void SelectServer(int iIndex);
    void ReturnToLogin();

    // What the client's handlers call while this stage is current.
    void OnStubConnected(GDsStub* pStub);
    void OnStubDisconnected(GDsStub* pStub);
    void OnLoginResult(TMlSendLoginResult* pMsg);
    void OnRequestChangePassword();
    void OnServerData(SendServerDataToClient* pMsg);
    void OnAllPlayerName(SendAllPlayerNameToClientMsg* pMsg);
    void OnChoseGWResult(ChoseGWResult* pMsg);
    void OnReconnect();
    void OnBillingRecord(SendBillingRecordMsg* pMsg);

    int GetState() const { return m_iState; }
    TCtLoginUiSystem* GetUiSystem() const { return m_pUiSystem; }
    const std::deque<SServerInfo>& GetServerList() const { return m_qServerList; }
    // The account-point windows' flow (windows 4-6); ShowRecords starts it from the server list.
    TCtLoginPointFlow& GetPointFlow() { return m_PointFlow; }
    const GUtString& GetBillingLine(int i) const { return m_sBillingRecord[i & 7]; }
    BOOL IsReLogin() const { return m_bReLogin; }
    BOOL IsSceneHidden() const { return m_bHideScene; }
    int GetForceLoginTick() const { return m_iForceLoginTick; }
    int GetConnectTick() const { return m_iConnectTick; }
    TCtLoginScene* GetScene() const { return m_pScene; }
    const TCtStageStatusLine& GetStatusLine() const { return m_StatusLine; }
    GUtString GameString(int iID, const char* pDefault);
    // Started with a site's login texts (the first command-line word an integer).
    BOOL IsSiteLogin() const;

  private:
    class Hooks : public TCtClientStageHooks
    {
      public:
        Hooks(TCtLoginStage& stage, TCtClientStageHooks* pPrevious) : m_Stage(stage), m_pPrevious(pPrevious) {}
        TCtClientStageHooks* GetPrevious() const { return m_pPrevious; }
        int GetCurrentStageKind() override { return kStageLogin; }
        void OnMLSConnected(GDsStub* p) override { m_Stage.OnStubConnected(p); }
        void OnMLSDisconnected(GDsStub* p) override { m_Stage.OnStubDisconnected(p); }
        void OnLoginResult(TMlSendLoginResult* p) override { m_Stage.OnLoginResult(p); }
        void OnServerData(SendServerDataToClient* p) override { m_Stage.OnServerData(p); }
        void OnRequestChangePassword() override { m_Stage.OnRequestChangePassword(); }
        void OnChoseGWResult(ChoseGWResult* p) override { m_Stage.OnChoseGWResult(p); }
        void OnBillingRecord(SendBillingRecordMsg* p) override { m_Stage.OnBillingRecord(p); }
        void OnReconnectToGW() override { m_Stage.OnReconnect(); }
        void OnAllPlayerName(SendAllPlayerNameToClientMsg* p) override { m_Stage.OnAllPlayerName(p); }
        GUtString GetGameString(int iID, const char* pDefault) override;
        GUtString GetScriptPath() override;
        int RunPyFile(const GUtString& sPath) override;

      private:
        TCtLoginStage& m_Stage;
        TCtClientStageHooks* m_pPrevious;
    };

    // The point windows' flow reaches the stage through this.
    class PointHost : public TCtLoginUIHost
    {
      public:
        explicit PointHost(TCtLoginStage& stage) : m_Stage(stage) {}
        GUtString GameString(int iID, const char* pDefault) override { return m_Stage.GameString(iID, pDefault); }
        void ShowWindow(int iWindow, BOOL bShow) override;
        BOOL IsServerListShown() override { return m_Stage.m_iState == kStateListShown; }
        void RequestRecords() override;

      private:
        TCtLoginStage& m_Stage;
    };

    void _Connect();
    // The program ends after the connection-cut box (deferred to the end of the main loop in full screen).
    void _EndForLostConnection();
    void _GiveUpWaiting();
    void _SendLoginRequest(GDsStub* pStub);
    void _KeepSiteCredentials(const TMlSendLoginResult* pMsg);
    GDsStub* _CurrentStub() const;
    // Sends with the guaranteed flag; FALSE without a current stub.
    BOOL _Send(GUtMsg* pMsg);
    void _LoadAccountFile();
    // Loads the keyboard layout of the system language, when it has one.
    void _LoadKeyboardLayout();
    void _SaveAccountFile(BOOL bFlagOnly);
    void _RemoveLastAccount();
    void _ShowButtonsOfServerList();

    GUtConfiguration m_AccountFile;
    std::unique_ptr<CSyDvCardSystem> m_pCardSystem;
    TCtLoginUiSystem* m_pUiSystem = nullptr;
    TCtLoginScene* m_pScene = nullptr;
    TCtStageStatusLine m_StatusLine;
    GUtString m_sAccount;
    GUtString m_sPassword;
    GUtString m_sBillingRecord[kBillingLines];
    std::deque<SServerInfo> m_qServerList;
    int m_iState = kStateIdle;
    BOOL m_bRememberAccount = FALSE;
    BOOL m_bReLogin = FALSE;
    BOOL m_bHideScene = FALSE;
    int m_iConnectTick = 0;
    int m_iLeaveTick = 0;
    int m_iForceLoginTick = -1;
    // The wait of the states 2, 4, 5, 7 and 8: the state waited in and the ticks spent in it.
    int m_iWaitState = kStateIdle;
    int m_iWaitTick = 0;
    Hooks m_Hooks;
    PointHost m_PointHost;
    TCtLoginPointFlow m_PointFlow;
};

// The program-wide login values, which outlive every login stage. The site credentials are wiped by
// TCtWipeLoginValues at exit.
extern BOOL g_bCanConnect;
extern BOOL g_bExpectDisconnect;
extern BOOL g_bKeepSiteLogin;
extern GUtString g_sSiteAccount;
extern GUtString g_sSitePassword;
void TCtWipeLoginValues();

// Made when the stage finishes after the reconnect order: the gateway stage.
class TCtEnterGWStageTicket : public TCtNextStageTicket
{
  public:
    TCtStage* CreateStage() override;
};

// The default key of the remembered account file (setting ACCOUNT_FILE_KEY): 47 characters.
extern const char* const g_pAccountFileKey;
