/*
 * Runs the login screen as a state machine driven by window input, server messages and the frame.
 * Login stores the account and calls _Connect; the new link arrives in OnStubConnected, which
 * sends the login request, and OnLoginResult either waits for the list or returns to idle. Each
 * handler first checks m_iState, so late or repeated events are dropped. Update moves the scene
 * and windows and runs the timers for connecting, waiting, leaving and forced login. The scene
 * object owns the camera and universe until a ticket method hands the universe on or deletes it.
 */
#include "Brookfen/Login/TCtLoginStage.h"

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Login/TCtLoginUISystem.h"
#include "Brookfen/Ui/Hud/SoftwareKeyBorad.h"
#include "Brookfen/Client/TCtMain.h"
#include "KLib/GSY/CSyDvCardSystem.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfIme.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfWindow.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnEnvStamp.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"

BOOL g_bCanConnect = TRUE;
// Set before a deliberate close, so that OnStubDisconnected does not take it for a lost
// connection. That handler clears it again, and until then OnStubConnected ignores new links.
BOOL g_bExpectDisconnect = FALSE;
// TRUE once _KeepSiteCredentials has filled the two strings below; later requests then use them
// instead of the start parameters.
BOOL g_bKeepSiteLogin = FALSE;
GUtString g_sSiteAccount;
GUtString g_sSitePassword;

namespace
{
// Null selects MakeDefaultScene.
TCtLoginStage::SceneMaker s_pSceneMaker = nullptr;

const char* const kVersion = "2.1.3.6";

// Overwrites a secret's bytes before the string lets them go.
void Wipe(GUtString& s)
{
    // The whole capacity is cleared, not just the current length, because an earlier, longer text
    // may have left bytes behind the end. The volatile pointer keeps the compiler from dropping
    // writes that nothing reads afterwards.
    if (s.GetCapacity() > 0)
    {
        volatile char* p = const_cast<char*>(s.GetBuffer());
        for (int i = 0; i < s.GetCapacity(); ++i)
            p[i] = 0;
    }
    s.Empty();
}

struct ResultText
{
    int iGameString; // 0: the text is shown as it is
    const char* pText;
};

// Login results 0-12; 13 and above share one text.
const ResultText kLoginResults[] = {
    {609, "Login OK !"},
    {610, "Account or Passwd error !"},
    {611, "The account is currently in USE, press again to force login!"},
    {612, "This Account already in GW !"},
    {0, "DB Error !!"},
    {0, "Server ID mismatch !"},
    {0, "UserID not found !"},
    {613, "This Account had been banded !"},
    {610, "Account or Passwd error !"},
    {0, "Not a Member !!"},
    {0, "Please register your ID number first !"},
    {1335, "The server is being maintained."},
    {1339, "Program version mismatch."},
};

TCtLoginScene* MakeDefaultScene()
{
    return new TCtLoginScene();
}
} // namespace

// Clears the login values held in globals. The stage's own m_sPassword is not among them; the
// destructor wipes that one.
void TCtWipeLoginValues()
{
    Wipe(g_sSiteAccount);
    Wipe(g_sSitePassword);
    g_bKeepSiteLogin = FALSE;
    if (g_pCommonData)
    {
        Wipe(g_pCommonData->m_sAccount);
        Wipe(g_pCommonData->m_sPassword);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The login scene

TCtLoginScene::~TCtLoginScene()
{
    // The camera goes first because its target can be a node inside the universe.
    delete m_pCamera;
    delete m_pUniverse;
}

// Builds the universe, then the camera, and ties the two together. After the early return both
// pointers stay unset, which the other methods test before they use them.
void TCtLoginScene::Create(int iWidth, int iHeight)
{
    // Scene nodes need the dominator; a start-up without the scene layer shows the windows alone.
    if (!MSnDominator::IsInitialized())
    {
        debug_out << "TCtLoginScene: no scene layer, the login scene is not built\n";
        return;
    }
    m_pUniverse = GUtCheckNewPtr(new MSnUniverse(0, 0, 0, 0, 10), "MSnUniverse( 0, 0, 0, 0, 10 )", __FILE__,
                                 __LINE__);
    m_pUniverse->SetSPSPath(".\\data\\scene\\");
    // A missing scene leaves the universe empty: the windows still show over the cleared frame.
    if (!m_pUniverse->LoadSPS("loginfly", TRUE, TRUE, TRUE, TRUE, ""))
        debug_out << "TCtLoginScene: the scene \"loginfly\" did not load\n";
    m_pUniverse->MaxDistanceRender(3000.0f);
    m_pUniverse->SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, -1), TRUE);
    m_pUniverse->FPSMode(TRUE);
    m_pCamera = GUtCheckNewPtr(new MSnCamera(0, 5), "MSnCamera( NULL, 5 )", __FILE__, __LINE__);
    // The aspect ratio comes from the window, 800 by 600 giving 1.333; a height of zero would
    // divide by zero, so 1.33 stands in.
    m_pCamera->Create(iHeight > 0 ? (float)iWidth / (float)iHeight : 1.33f, 50.0f, 1.5f, 20.0f, 30000.0f);
    m_pCamera->SetActive(0);
    if (MSnNodeEx* pTarget = m_pUniverse->FindObject(7, "obj_camera", FALSE, TRUE))
    {
        pTarget->MustDoMe(true);
        m_pCamera->SetTarget(pTarget, FALSE);
    }
    else
        debug_out << "TCtLoginScene: the scene has no \"obj_camera\"; the camera stays where it is\n";
    const float* pfPosition = m_pCamera->Position();
    m_pUniverse->InitialSwitch(pfPosition, m_pCamera->Face());
    // Render3D passes the previous camera point to BSPSwitch, so the first frame needs a starting
    // point as well.
    for (int i = 0; i < 3; ++i)
        m_faLastPoint[i] = pfPosition[i];
    m_pCamera->Show(FALSE, -1, 2);
    m_pCamera->FadeIn(0, 30, TRUE);
}

void TCtLoginScene::ControlProcess(int iSteps)
{
    // A universe exists only if the dominator was initialized when Create ran, so this test also
    // guards the static call. Once TakeUniverse has run, the scene no longer steps.
    if (m_pUniverse)
        MSnDominator::ControlProcess(iSteps);
}

void TCtLoginScene::AnimationProcess(int iSteps)
{
    if (m_pUniverse)
        MSnDominator::AnimationProcess(iSteps);
}

void TCtLoginScene::CameraFadeIn(int iStart, int iEnd)
{
    if (m_pCamera)
        m_pCamera->FadeIn(iStart, iEnd, TRUE);
}

void TCtLoginScene::CameraFadeOut(int iStart, int iEnd)
{
    if (m_pCamera)
        m_pCamera->FadeOut(iStart, iEnd, TRUE);
}

void TCtLoginScene::HideCamera()
{
    if (m_pCamera)
        m_pCamera->Show(FALSE, -1, 2);
}

void TCtLoginScene::Render3D()
{
    // Reset before the early return, so a frame without a 3D pass makes Render2D clear the picture
    // instead of drawing over the last one.
    m_bDrew3D = FALSE;
    if (!m_pUniverse)
        return;
    if (m_pCamera)
    {
        float faPoint[3];
        const float* pfPosition = m_pCamera->Position();
        // The position is copied first, so the point given to BSPSwitch and the one stored for the
        // next frame are the same.
        for (int i = 0; i < 3; ++i)
            faPoint[i] = pfPosition[i];
        m_pUniverse->BSPSwitch(faPoint, m_faLastPoint, m_pCamera->Face());
        for (int i = 0; i < 3; ++i)
            m_faLastPoint[i] = faPoint[i];
    }
    MSnDominator::RenderPreProcess(0);
    m_bDrew3D = m_pUniverse->Render3DGameWorld(0, TRUE, TRUE);
}

void TCtLoginScene::Render2D()
{
    // Without a drawn 3D pass nothing has cleared the frame: the UI pass clears it.
    GUiSystem::Render2DGameWorld(m_bDrew3D ? FALSE : TRUE);
}

void TCtLoginScene::SwapBuffers()
{
    GUiSystem::GetGameWorld().SwapBuffers();
}

void TCtLoginScene::DeleteCamera()
{
    delete m_pCamera;
    m_pCamera = nullptr;
    m_bDrew3D = FALSE;
}

// Ownership passes to the caller. The member becomes null so that the destructor does not delete
// the universe a second time. The result is null when no universe was built.
MSnUniverse* TCtLoginScene::TakeUniverse()
{
    MSnUniverse* p = m_pUniverse;
    m_pUniverse = nullptr;
    return p;
}

// ---------------------------------------------------------------------------------------------------------
// Construction

void TCtLoginStage::SetSceneMaker(SceneMaker pMaker)
{
    // Takes effect for stages constructed afterwards, since only the constructor calls the maker.
    s_pSceneMaker = pMaker;
}

// The client's present hooks are captured in the initializer list, before this stage installs its
// own, so that Hooks can pass calls on to them and the destructor can put them back.
TCtLoginStage::TCtLoginStage(int iWidth, int iHeight)
    : m_AccountFile(TRUE), m_Hooks(*this, ::GetClient() ? ::GetClient()->GetStageHooks() : nullptr),
      m_PointHost(*this), m_PointFlow(&m_PointHost)
{
    debug_out.SetDefaultDisplayCallback();
    TCtClient* pClient = GetClient();
    if (pClient)
        pClient->SetStageHooks(&m_Hooks);
    if (g_pAudioCenter)
    {
        g_pAudioCenter->SetMP3(0);
        g_pAudioCenter->SwitchMP3(TRUE);
    }
    // Loaded before the windows are made, so GetAccountFileValue can already answer while they are
    // being built.
    _LoadAccountFile();
    const BOOL bSite = IsSiteLogin();
    m_pUiSystem = GUtCheckNewPtr(new TCtLoginUiSystem(this, iWidth, iHeight, bSite),
                                 "TCtLoginUiSystem(this, width, height, CParameter::GetParameter().mIsSiteID)",
                                 __FILE__, __LINE__);
    if (pClient)
    {
        // The card system's messages join the client's message factory here; the destructor must
        // take them out before the object goes.
        m_pCardSystem.reset(new CSyDvCardSystem(pClient));
        pClient->_AttachSystem(m_pCardSystem.get());
        pClient->GetMLSConnector()->GetMsgFactory()->Merge(m_pCardSystem->GetMsgFactory(), FALSE);
    }
    m_pScene = (s_pSceneMaker ? s_pSceneMaker : &MakeDefaultScene)();
    if (m_pScene)
        m_pScene->Create(iWidth, iHeight);

    if (g_pCommonData && g_pCommonData->m_bReturningToSelect)
    {
        // _Connect ends the program for a site login when this is FALSE, so it must be set before
        // the Login call below.
        g_bCanConnect = TRUE;
        if (m_pUiSystem->GetUI(1))
        {
            m_iState = kStateIdle;
            Login(g_pCommonData->m_sAccount, g_pCommonData->m_sPassword);
        }
        // From here on Render draws nothing and OnStubDisconnected leaves the state alone, so the
        // closing of the old link does not upset the login just started.
        m_bReLogin = TRUE;
        if (g_pCommonData->m_bReturnToSelect)
            m_bHideScene = TRUE;
        g_pCommonData->m_bReturningToSelect = 0;
        // A login-server link that is not down yet still has its disconnect to report. Marking it
        // as expected keeps a site login from ending the program over it.
        GDsStub* pStub = _CurrentStub();
        if (pStub && pStub->StubType() == TSvMLSStub::kStubType &&
            pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
            g_bExpectDisconnect = TRUE;
    }
    _LoadKeyboardLayout();
}

void TCtLoginStage::_LoadKeyboardLayout()
{
    // A null layout means that this system language needs no change. A layout that fails to load
    // is only logged, and login goes on.
    const char* pLayout = TCtKeyboardLayoutFor(GUtGetLocaleLanguageName(GUT_LOCALE_SYSTEM_DEFAULT));
    if (!pLayout)
        return;
    std::unique_ptr<Pf::InputMethods> pMethods = Pf::CreateInputMethods();
    if (!pMethods || !pMethods->LoadKeyboardLayout(pLayout, Pf::kLoadLayoutSubstituteOk))
        debug_out << "TCtLoginStage: keyboard layout " << pLayout << " not loaded; the session's input method keeps its own\n";
}

TCtLoginStage::~TCtLoginStage()
{
    TCtClient* pClient = GetClient();
    if (pClient && m_pCardSystem)
    {
        // Undoes the constructor's steps in reverse: messages out of the factory, then the system
        // off the client, and only then is the object freed. Any other order would leave the
        // client pointing at freed memory.
        pClient->GetMLSConnector()->GetMsgFactory()->Unmerge(m_pCardSystem->GetMsgFactory());
        pClient->_DetachSystem(m_pCardSystem.get());
    }
    m_pCardSystem.reset();
    delete m_pUiSystem;
    m_pUiSystem = nullptr;
    delete m_pScene;
    m_pScene = nullptr;
    if (GDsStub* pStub = _CurrentStub())
        pStub->Disconnect();
    g_bCanConnect = FALSE;
    g_bExpectDisconnect = FALSE;
    Wipe(m_sPassword);
    // Another object may have installed its hooks since; in that case they stay, and only our own
    // are replaced by the previous ones.
    if (pClient && pClient->GetStageHooks() == &m_Hooks)
        pClient->SetStageHooks(m_Hooks.GetPrevious());
}

GUtString TCtLoginStage::Hooks::GetGameString(int iID, const char* pDefault)
{
    // Without earlier hooks the default text is used, so every message in this stage has a wording
    // even when no string table is present.
    return m_pPrevious ? m_pPrevious->GetGameString(iID, pDefault) : SystemText(pDefault);
}

GUtString TCtLoginStage::Hooks::GetScriptPath()
{
    return m_pPrevious ? m_pPrevious->GetScriptPath() : GUtString();
}

int TCtLoginStage::Hooks::RunPyFile(const GUtString& sPath)
{
    return m_pPrevious ? m_pPrevious->RunPyFile(sPath) : -1;
}

GUtString TCtLoginStage::GameString(int iID, const char* pDefault)
{
    return m_Hooks.GetGameString(iID, pDefault);
}

BOOL TCtLoginStage::IsSiteLogin() const
{
    return CParameter::GetParameter().mIsSiteID ? TRUE : FALSE;
}

// Null when the client, its connector manager or the current connector is absent, so callers test
// one pointer instead of three.
GDsStub* TCtLoginStage::_CurrentStub() const
{
    TCtClient* pClient = GetClient();
    GDsConnectorStubManager* pConnector =
        pClient && pClient->GetMultConnectorManager() ? pClient->GetMultConnectorManager()->GetCurrentConnector()
                                                      : nullptr;
    return pConnector ? pConnector->GetStub() : nullptr;
}

// FALSE means that there was no link to send on. The callers here ignore it and change state
// anyway; the wait timer in Update then brings the player back.
BOOL TCtLoginStage::_Send(GUtMsg* pMsg)
{
    GDsStub* pStub = _CurrentStub();
    if (!pStub)
        return FALSE;
    pStub->SendMsg(pMsg, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------------
// Login

void TCtLoginStage::Login(const GUtString& sAccount, const GUtString& sPassword)
{
    // A second press while a login is under way is dropped here.
    if (m_iState != kStateIdle)
        return;
    Pf::TraceStep("login asked");
    m_sAccount = sAccount;
    Wipe(m_sPassword);
    m_sPassword = sPassword;
    if (g_pCommonData)
    {
        g_pCommonData->m_sAccount = sAccount;
        Wipe(g_pCommonData->m_sPassword);
        g_pCommonData->m_sPassword = sPassword;
    }
    _Connect();
}

void TCtLoginStage::_EndForLostConnection()
{
    const GUtString sText =
        GameString(1354, "The connection with the server was cut.\nIt quits the application.");
    // In full screen no box is opened and only the flag is set; in a window the box comes before
    // Quit, so the player learns the reason.
    if (g_pCommonData && g_pCommonData->m_iFullScreen)
        g_bShowDisconnectNotice = TRUE;
    else
        Pf::GetWindowSystem().MessageBox(nullptr, sText.c_str(), GameString(1353, "Qm").c_str(), Pf::MB_OK);
    Quit();
}

// Starts a link to the login server from the idle state only. Callers in another state must set
// kStateIdle first, or nothing happens.
void TCtLoginStage::_Connect()
{
    if (m_iState != kStateIdle)
        return;
    if (IsSiteLogin() && !g_bCanConnect)
    {
        _EndForLostConnection();
        return;
    }
    g_bCanConnect = FALSE;
    GDsStub* pStub = _CurrentStub();
    if (pStub && pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
    {
        // Set before Disconnect, so the handler already finds it when the old link reports its
        // end.
        g_bExpectDisconnect = TRUE;
        pStub->Disconnect();
    }
    // OnStubConnected accepts a link only in this state, so it is set before the connection is
    // asked for.
    m_iState = kStateConnecting;
    m_pUiSystem->ShowMessage(1, GameString(606, "Connecting..."));
    // Starts the timer: Update counts only while the tick is above zero.
    m_iConnectTick = 1;
    m_pUiSystem->LockInput(1, TRUE);
    if (TCtClient* pClient = GetClient())
    {
        const GUtString sAddress = g_pCommonData ? g_pCommonData->m_sLoginAddress : GUtString();
        const int iPort = g_pCommonData ? g_pCommonData->m_sLoginPort.ToInteger() : 0;
        pClient->ConnectToLoginServer(sAddress, iPort);
    }
}

// Picks the texts from one of three sources: the kept site credentials, the start parameters of a
// site login, or the account and password typed in.
void TCtLoginStage::_SendLoginRequest(GDsStub*)
{
    TMlClientLoginMsg login;
    login.m_sVersion = kVersion;
    if (IsSiteLogin())
    {
        const CParameter& params = CParameter::GetParameter();
        login.m_iSiteValue = params.mSiteID;
        if (g_bKeepSiteLogin)
            login.m_Strings = {g_sSiteAccount, g_sSitePassword};
        else
            login.m_Strings = params.mParams;
    }
    else
        login.m_Strings = {m_sAccount, m_sPassword};

    // The server reads at most seven texts, and the whole request must fit its message.
    BOOL bFits = login.m_Strings.size() <= (size_t)TMlClientLoginMsg::kMaxStrings;
    if (bFits)
    {
        // A trial run writes the type number and the body as UTF-8, where a character can take
        // several bytes, and compares the real size with the limit. Counting characters would let
        // a long non-Latin name through.
        GUtMemoryStream probe(8192, TRUE);
        probe.SetUTF8(TRUE);
        probe.WriteInt(login.GetTypeID(), GUtSerializable::TypeIDBits());
        login.SerializeTo(&probe);
        bFits = probe.GetByteSize() <= login.GetMaxSize();
    }
    // The caller moves on to kStateLoginSent even when nothing was sent, so the player sees the
    // request time out. The log gives the number of texts, not their content.
    if (!bFits)
        debug_out << "TCtLoginStage: the login request has " << (int)login.m_Strings.size()
                  << " texts or is longer than its message holds; not sent\n";
    else
        _Send(&login);
    // The message holds copies of the password, which are cleared whether or not it was sent.
    for (GUtString& s : login.m_Strings)
        Wipe(s);
}

void TCtLoginStage::OnStubConnected(GDsStub* pStub)
{
    if (m_iState != kStateConnecting || g_bExpectDisconnect)
        return;
    // Zero means that the last answer was result 2, account in use. This link then carries the
    // force request, and the countdown started below leads to the real login: 0, then
    // kForceLoginTicks, down to -1, where the normal branch applies.
    if (m_iForceLoginTick == 0)
    {
        ForceKickAccounttMsg kick;
        kick.m_sAccount = g_bKeepSiteLogin ? g_sSiteAccount : m_sAccount;
        kick.m_sPassword = g_bKeepSiteLogin ? g_sSitePassword : m_sPassword;
        _Send(&kick);
        Wipe(kick.m_sPassword);
        m_pUiSystem->ShowMessage(1, GameString(607, "Trying force login..."));
        m_iForceLoginTick = kForceLoginTicks;
        // The server may close the link after the force request, and that must not count as a lost
        // connection.
        g_bExpectDisconnect = TRUE;
    }
    else
    {
        _SendLoginRequest(pStub);
        Pf::TraceStep("sent login request");
        m_pUiSystem->ShowMessage(1, GameString(608, "Checking account & password..."));
    }
    m_iState = kStateLoginSent;
    // Stops the connect timer; from kStateLoginSent on, the wait timer in Update takes over.
    m_iConnectTick = 0;
}

// Keeps what a site login needs to log in again. For site 1 the password is the text the server
// sent with its result; for site 2 both values come from the start parameters. Other sites keep
// nothing, and values already kept are not replaced.
void TCtLoginStage::_KeepSiteCredentials(const TMlSendLoginResult* pMsg)
{
    if (!IsSiteLogin() || g_bKeepSiteLogin)
        return;
    const CParameter& params = CParameter::GetParameter();
    if (params.mSiteID == 1 && !params.mParams.empty())
    {
        g_sSiteAccount = params.mParams[0];
        g_sSitePassword = pMsg->m_sText;
        g_bKeepSiteLogin = TRUE;
    }
    else if (params.mSiteID == 2 && params.mParams.size() >= 2)
    {
        g_sSiteAccount = params.mParams[0];
        g_sSitePassword = params.mParams[1];
        g_bKeepSiteLogin = TRUE;
    }
}

void TCtLoginStage::OnLoginResult(TMlSendLoginResult* pMsg)
{
    // A password change is answered by the same message, so both waiting states are accepted; a
    // result that comes after giving up is dropped.
    if (m_iState != kStateLoginSent && m_iState != kStatePasswordSent)
        return;
    const int iResult = pMsg->m_iResult;
    // Whatever the result, the keyboard hides with a new order for the next try.
    if (TCtUiSoftwareKeyBorad* pKeyBorad = m_pUiSystem->GetSoftwareKeyBorad())
    {
        pKeyBorad->ShuffleKeys();
        pKeyBorad->Visible(FALSE, TRUE);
    }
    GUtString sText("UnDefine Error!!");
    // Result 11 shows game string 1335, result 4 has number 0 and shows "DB Error !!" as it
    // stands, and 13 or a negative value keeps the default text.
    if (iResult >= 0 && iResult < (int)(sizeof(kLoginResults) / sizeof(kLoginResults[0])))
    {
        const ResultText& r = kLoginResults[iResult];
        sText = r.iGameString ? GameString(r.iGameString, r.pText) : GUtString(r.pText);
    }
    if (iResult == 0)
    {
        // The file is touched only after success, so a mistyped account is never stored as the
        // last name.
        if (m_bRememberAccount)
            _SaveAccountFile(FALSE);
        else
            _RemoveLastAccount();
        m_pUiSystem->ShowMessage(1, sText);
        m_iState = kStateListAwaited;
        _KeepSiteCredentials(pMsg);
        return;
    }
    m_pUiSystem->ShowUI(1, TRUE);
    m_pUiSystem->ShowUI(2, FALSE);
    m_pUiSystem->ShowMessage(1, sText);
    // Arms the forced login: the next link sends the force request in place of the login request.
    if (iResult == 2)
        m_iForceLoginTick = 0;
    m_pUiSystem->LockInput(-1, FALSE);
    // Must come before the site retry below, because _Connect refuses any state but idle.
    m_iState = kStateIdle;
    if (iResult == 2 && IsSiteLogin())
    {
        _KeepSiteCredentials(pMsg);
        _Connect();
    }
}

void TCtLoginStage::OnRequestChangePassword()
{
    if (m_iState != kStateLoginSent)
        return;
    m_pUiSystem->ShowUI(1, FALSE);
    m_pUiSystem->ShowUI(2, TRUE);
    // This state is not among those the wait timer watches, so the player can take any time to
    // type the new password.
    m_iState = kStateNewPassword;
}

void TCtLoginStage::ChangePassword(const GUtString& sOld, const GUtString& sNew, const GUtString& sConfirm)
{
    if (m_iState != kStateNewPassword)
        return;
    if (!(sNew == sConfirm))
    {
        // The state stays kStateNewPassword, so the player can correct the entry and try again.
        m_pUiSystem->ShowMessage(2, GameString(623, "New Password inconsistent !"));
        return;
    }
    ChangeQmPassword change;
    change.m_sAccount = m_sAccount;
    change.m_sOldPassword = sOld;
    change.m_sNewPassword = sNew;
    _Send(&change);
    Wipe(change.m_sOldPassword);
    Wipe(change.m_sNewPassword);
    m_iState = kStatePasswordSent;
}

void TCtLoginStage::OnStubDisconnected(GDsStub*)
{
    if (IsSiteLogin() && !g_bExpectDisconnect)
    {
        _EndForLostConnection();
        return;
    }
    g_bExpectDisconnect = FALSE;
    // While connecting, this is the end of the old link that _Connect closed; resetting the state
    // would make OnStubConnected ignore the new one.
    if (m_bReLogin || m_iState == kStateConnecting)
        return;
    if (m_iState == kStateListShown)
    {
        // The list fades out from 0 to 1 and the login window fades in from 0.5 to 1.5, so the two
        // overlap for half a unit.
        m_pUiSystem->FadeOutUI(3, 0.0f, 1.0f);
        m_pUiSystem->ShowUI(1, FALSE);
        m_pUiSystem->LockInput(1, FALSE);
        m_pUiSystem->FadeInUI(1, 0.5f, 1.5f);
    }
    m_pUiSystem->LockInput(1, FALSE);
    m_iState = kStateIdle;
    m_iConnectTick = 0;
}

// Shared end of both timers in Update. Returning to idle lets Login start a new attempt.
void TCtLoginStage::_GiveUpWaiting()
{
    m_iState = kStateIdle;
    m_pUiSystem->LockInput(1, FALSE);
    m_iConnectTick = 0;
    m_iWaitTick = 0;
    m_pUiSystem->ShowMessage(1, GameString(627, "Server no Response..."));
    if (GDsStub* pStub = _CurrentStub())
        pStub->Disconnect();
    if (TCtClient* pClient = GetClient())
        pClient->SetServerSwitching(FALSE);
}

// ---------------------------------------------------------------------------------------------------------
// The frame

void TCtLoginStage::Update(int iSteps)
{
    if (m_pScene)
        m_pScene->ControlProcess(iSteps);

    if (m_iConnectTick > 0)
    {
        m_iConnectTick += iSteps;
        // Steps larger than one can jump over an exact multiple, so a window of three ticks is
        // used: from 299 in steps of two the count reaches 301, and 301 % 300 = 1 still shows the
        // first text. Single steps set the same text three times, which does no harm.
        if (m_iConnectTick % 300 < 3)
        {
            const int iWait = m_iConnectTick / 300;
            if (iWait == 1)
                m_pUiSystem->ShowMessage(1, GameString(624, "server busy or offline, wait a moment..."));
            else if (iWait == 2)
                m_pUiSystem->ShowMessage(1, GameString(625, "server busy or offline, wait 2 moment..."));
            else if (iWait == 3)
                m_pUiSystem->ShowMessage(1, GameString(626, "server busy or offline, wait 3 moment..."));
        }
        if (m_iConnectTick > kSecondAddressTicks && g_pCommonData && !g_pCommonData->m_sSecondLoginAddress.IsEmpty() &&
            !(g_pCommonData->m_sSecondLoginAddress == g_pCommonData->m_sLoginAddress))
        {
            if (TCtClient* pClient = GetClient())
                pClient->ConnectToLoginServer(g_pCommonData->m_sSecondLoginAddress,
                                              g_pCommonData->m_sLoginPort.ToInteger());
            m_iConnectTick = 1;
        }
        if (m_iConnectTick > kWaitTicks)
            _GiveUpWaiting();
    }

    // Every other wait for the server ends the same way, so a server that takes the link and never
    // answers cannot hold the login screen.
    const BOOL bWaiting = m_iState == kStateLoginSent || m_iState == kStatePasswordSent ||
                          m_iState == kStateListAwaited || m_iState == kStateChoiceSent ||
                          m_iState == kStateReconnectAwaited ||
                          (m_iState == kStateConnecting && m_iConnectTick == 0);
    // Forgetting the watched state makes the next wait start from zero, even if it is in the same
    // state as before.
    if (!bWaiting || m_iLeaveTick > 0)
        m_iWaitState = kStateIdle;
    else
    {
        // Each state gets the full kWaitTicks of its own: going from kStateLoginSent to
        // kStateListAwaited restarts the count.
        if (m_iWaitState != m_iState)
        {
            m_iWaitState = m_iState;
            m_iWaitTick = 0;
        }
        m_iWaitTick += iSteps;
        if (m_iWaitTick > kWaitTicks)
        {
            m_iWaitState = kStateIdle;
            m_pUiSystem->ShowUI(1, TRUE);
            m_pUiSystem->ShowUI(2, FALSE);
            m_pUiSystem->ShowUI(3, FALSE);
            m_pUiSystem->LockInput(-1, FALSE);
            _GiveUpWaiting();
        }
    }

    m_pUiSystem->OnControl(iSteps);

    if (m_iLeaveTick > 0)
    {
        m_iLeaveTick -= iSteps;
        if (m_iLeaveTick <= 0)
        {
            // Leaving is delayed by this countdown, and the stage is marked done only when it runs
            // out.
            SetDone();
            m_iLeaveTick = 0;
        }
    }

    if (m_iForceLoginTick > 0)
    {
        m_iForceLoginTick -= iSteps;
        if (m_iForceLoginTick <= 0)
        {
            // It must be -1 and not 0, since zero would make OnStubConnected send the force
            // request again.
            m_iForceLoginTick = -1;
            m_iState = kStateConnecting;
            if (IsSiteLogin())
                _Connect();
            else
            {
                GDsStub* pStub = _CurrentStub();
                if (pStub && pStub->GetState() == GDsBase::GDS_SERVICE_CONNECTED)
                    OnStubConnected(pStub);
                else
                {
                    // The server closed the link after the force request: connect again.
                    m_iState = kStateIdle;
                    // With the countdown at -1, the new link carries the ordinary login request.
                    _Connect();
                }
            }
        }
    }
}

void TCtLoginStage::LateUpdate(int iSteps)
{
    if (m_pScene)
        m_pScene->AnimationProcess(iSteps);
}

void TCtLoginStage::Render(int)
{
    // Without a scene there is nothing to swap the buffers, so the whole frame is skipped. A
    // hidden scene, by contrast, still gets its status line and swap.
    if (m_bReLogin || !m_pScene)
        return;
    if (!m_bHideScene)
    {
        m_pScene->Render3D();
        m_pScene->Render2D();
    }
    m_StatusLine.Draw();
    m_pScene->SwapBuffers();
}

// ---------------------------------------------------------------------------------------------------------
// Tickets

TCtNextStageTicket* TCtLoginStage::GetNextStageTicket()
{
    GDsStub* pStub = _CurrentStub();
    if (pStub && pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
    {
        g_bExpectDisconnect = TRUE;
        pStub->Disconnect();
    }
    if (m_pScene)
    {
        // The camera is deleted while the universe it may be aimed at still exists; after that the
        // universe can change owner.
        m_pScene->DeleteCamera();
        if (MSnUniverse* pUniverse = m_pScene->TakeUniverse())
        {
            // The common data takes the universe over for later use; without it nobody would own
            // the universe, so it is deleted here.
            if (g_pCommonData)
                g_pCommonData->SetUniverse(pUniverse);
            else
                delete pUniverse;
        }
    }
    return GUtCheckNewPtr<TCtNextStageTicket>(new TCtEnterGWStageTicket(), "TCtEnterGWStageTicket()", __FILE__,
                                              __LINE__);
}

// Gives up the whole login: closes the link, frees the scene and any universe left in the common
// data, and wipes the stored login values. The null result means that no stage follows.
TCtNextStageTicket* TCtLoginStage::GetBackStageTicket()
{
    GDsStub* pStub = _CurrentStub();
    if (pStub && pStub->GetState() != GDsBase::GDS_SERVICE_DISCONNECTED)
    {
        g_bExpectDisconnect = TRUE;
        pStub->Disconnect();
    }
    delete m_pScene;
    // Update, Render and the destructor still look at this pointer, so it must not keep the freed
    // address.
    m_pScene = nullptr;
    if (g_pCommonData)
        delete g_pCommonData->TakeUniverse();
    TCtWipeLoginValues();
    return nullptr;
}

TCtStage* TCtEnterGWStageTicket::CreateStage()
{
    return GUtCheckNewPtr<TCtStage>(new TCtEnterGWStage(::GetClient(), g_iResolutionX, g_iResolutionY),
                                    "TCtEnterGWStage( pClient, g_iResolutionX, g_iResolutionY )", __FILE__,
                                    __LINE__);
}
