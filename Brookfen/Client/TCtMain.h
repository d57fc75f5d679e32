#pragma once
// The client program around everything else: the start-up gate over the command line and the
// registry, the main window "Qm_Project" with the game world on it and its window procedure, the UI's
// window driver, ClientMain with its run slots, and the one orderly end, ShutdownClient.
//
// What ClientMain reaches that is not in this library, or not there yet (the script host, the scene
// layer's effect system, dominator and audio centre, the first stage, the web-browser host), goes
// through TCtMainSeams; the default seams record each call.
#include "KLib/UI/GUiWin32.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class TCtStage;
class TGsStringTable;

// ---------------------------------------------------------------------------------------------------------
// The start-up gate.

class CParameter
{
  public:
    static CParameter& GetParameter();

    bool mIsSiteID = false;
    int32_t mSiteID = 0;
    GUtString mSiteIDText;
    // The further tokens may carry a site's login texts: they are never logged.
    std::vector<GUtString> mParams;

    // Back to the defaults (a new run, or a test).
    void Clear();
};

// The command line without the program name; false on a quote error or when StoreParameters refuses.
bool CheckCommandLine(const char* pCommandLine);
bool StoreParameters(int iCount, const GUtString* pTexts);
// The registry's InstallType against the command line's first token.
bool CheckInstallType();
// The two registry keys searched for InstallType, in order.
extern const char* const g_apInstallKeys[2];

// The command-line text for the gate rebuilt from the process's words after the program name: joined
// with one blank, a word that holds a blank (or is empty) in double quotes.
GUtString TCtJoinCommandLine(int iArgc, const char* const* ppArgv);

// The argument vector ClientMain gets: heap copies of at most kClientMaxArgs words (program word first);
// the words beyond are counted in the log, never shown (they may be login texts).
enum
{
    kClientMaxArgs = 32,
};
int TCtBuildArgumentVector(int iArgc, const char* const* ppArgv, char** ppOut);
void TCtFreeArgumentVector(int iCount, char** ppVector);

// ---------------------------------------------------------------------------------------------------------
// The main window.

// The UI system's window driver: GUiWin32 with the tick in run slot 4.
class TUiWin32 : public GUiWin32
{
  public:
    explicit TUiWin32(void* hWnd) : GUiWin32(hWnd) {}
    void SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps) override;
};

extern const char* const g_pMainWindowClass; // "Qm_Project"
extern void* g_hInstance;
extern void* g_hMainWnd;
extern uint32_t g_idGameWorld;
extern BOOL g_bMainWindowDestroyed;
extern TUiWin32* g_pWin32Driver;

// Registers and unregisters the window class: the window procedure gets every message the run loop
// takes from the queue.
void TCtRegisterMainWindowClass();
void TCtUnregisterMainWindowClass();

uint32_t CreateMainWindow(const char* pTitle, int iX, int iY, int iWidth, int iHeight, int iColorDepth,
                          BOOL bFullScreen, int iDeviceSwitch, int iDeviceValue);
void DestroyMainWindow();
intptr_t WndProc(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

// The process: the gate, the guard, the window class, ClientMain. 318 after a run, -1 when the gate or
// the guard refuses, ClientMain's code when the start failed.
int WinMain(void* hInstance, const char* pCommandLine, int iArgc, const char* const* ppArgv);

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown.

// ClientMain's results: 0 after a run (and after "-debug"), otherwise the step that ended the start.
enum
{
    kClientRan = 0,
    kClientScriptFailed = 2,
    kClientWindowFailed = 3,
    kClientTablesFailed = 4,
    kClientSkillTablesFailed = 5,
};

class TCtMainSeams
{
  public:
    virtual ~TCtMainSeams();

    // Every step of the start, the run slots' first ticks and the steps of the end.
    virtual void Trace(const char* pWhat);

    virtual void PreGrowMemory(uint32_t uBytes);
    // Creates the script host with its modules and runs the client's main script; negative on failure.
    virtual int StartScriptHost();
    // Ends the script host; may come more than once.
    virtual void CloseScriptHost();
    virtual void InitEffectSystem(int iUniverse, int iScene);
    virtual void SetEffectPath(const char* pPath);
    virtual void StopEffectClock();
    virtual void InitSceneDominator();
    virtual void ClearAudioCenterSounds(BOOL bDeleteSounds);
    // The first stage; null while there is none to make (slot 3 then draws the default 2D scene).
    virtual TCtStage* CreateFirstStage(int iWidth, int iHeight);
    // The game stage's loading screen while it is taken down.
    virtual void ShowLoadingProgress(int iSteps);
    // The media event for the game stage when there is one.
    virtual void OnGameStageMediaEvent();
    virtual void WebBrowserHostInit(void* hInstance, void* hWnd, int iWidth, int iHeight, const GUtString& sHelpURL);
    virtual void WebBrowserHostClose();
    // Runs the run loop until the quit message.
    virtual void RunMainLoop();

    // What was recorded, in order.
    std::vector<std::string> m_vCalls;
};

// Null puts the default seams back.
void SetMainSeams(TCtMainSeams* pSeams);
TCtMainSeams& GetMainSeams();

int ClientMain(int iArgc, char** ppArgv);

extern TCtStage* g_pCurrentStage;
extern BOOL g_bQuitRequested;
extern BOOL g_bShutdownArmed;
extern BOOL g_bShowDisconnectNotice;
extern int32_t g_iFreeVideoMemory;
extern uint32_t g_uAvailableMemory;
extern TGsStringTable g_GameStringTable;

void OnNetworkTick(int iSteps);
void OnStageUpdate(int iSteps);
void OnStageLateUpdate(int iSteps);
void OnStageSwitchAndRender(int iSteps);
void ShutdownClient();
void CloseCurrentConnection();
void ResetRunTimers();
void OnMediaNotify();
void InitBugReport(const char* pcVersion, const char* pcVersionInfo, const char* pcProgramName);
void AppendAdapterInfo(GUtString& sText);
// The table's text for the id, else the built-in default through SystemText.
GUtString GameString(int iID, const char* pDefault);
// A job's display name from the game strings (jobs 0 to 39); empty for any other index.
GUtString TCtGetJobName(int iJob);
// A type value's name from the game strings (0 to 15); empty for any other value.
GUtString TCtGetTypeName(int iType);
// A built-in text written in UTF-8 in the system code page; ASCII and a text that is no UTF-8 (already in
// the system page) as they stand, so converting twice changes nothing.
GUtString SystemText(const char* pUtf8);

// The pieces of the start that are plain rules.
// Bytes the memory pools are grown by for that much physical memory.
uint32_t TCtPreGrowBytes(uint64_t ullTotalPhys);
// The windowed size against the desktop (step 14): may lower the height or take the desktop's size.
void TCtFitWindowedResolution(int iDesktopWidth, int iDesktopHeight, int& iX, int& iY, int& iType);
// Physical + page file + virtual address space, as a 32-bit process sees it.
uint32_t TCtAvailableMemorySum(uint64_t ullPhys, uint64_t ullPageFile, uint64_t ullVirtual);
// Whether the argument, lower-cased, is the literal.
bool TCtArgumentIs(const char* pArgument, const char* pLiteral);
// "/enable_memory_recording": whether it is there, and the call-stack depth (0 keeps the default).
bool TCtMemoryRecordingDepth(int iArgc, char** ppArgv, int& iDepth);
// The system language's branch: 0 nothing, 1 simplified Chinese (converter on, char set 2),
// 2 Japanese (char set 3).
int TCtLanguageBranch(const GUtString& sNativeName);
// The keyboard layout the login stage loads for the system language ("00000404", "00000804",
// "00000411"), or null for none.
const char* TCtKeyboardLayoutFor(const GUtString& sNativeName);
