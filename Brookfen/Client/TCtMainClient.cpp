// ClientMain, the run slots and the orderly end.
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtStage.h"
#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Client/TCtWebHost.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/3D/G3DUniverse.h"
#include "Platform/PfCodePage.h"
#include "KLib/Memory/CSystem.h"
#include "KLib/UI/GUiBaseTypes.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtFileFinder.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtRun.h"
#include "KLib/Utility/GUtTrap.h"
#include "KLib/Utility/GUtUtil.h"
#include "KLib/Utility/GUtCodePage.h"
#include "Platform/PfDisplay.h"
#include "Platform/PfSettings.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfWindow.h"
#include "WLib/MSnDominator.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/world/KxEngine.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

TCtStage* g_pCurrentStage = nullptr;
BOOL g_bQuitRequested = FALSE;
BOOL g_bShutdownArmed = TRUE;
BOOL g_bShowDisconnectNotice = FALSE;
int32_t g_iFreeVideoMemory = 0;
uint32_t g_uAvailableMemory = 0;
TGsStringTable g_GameStringTable;

namespace
{
const char kClientVersion[] = "2.1.3.6";
const char kWindowFailText[] = "Initial DirectX fail !! please install DirectX 9.0c or above version & keep update "
                               "the newest VGA card driver!!";
// The names the system's native language name is compared with, in code page 932.
const char kTraditionalChinese[] = "\x92\x86\x95\xB6(\x94\xC9\xE9\x93)";
const char kTraditionalChineseLost[] = "\x3F\x3F(\x3F\x3F)";
const char kSimplifiedChinese[] = "\x92\x86\x95\xB6(\x8A\xC8\xE9\x93)";
const char kJapaneseLost[] = "\xF9\x5E\x3F\x3F";
const char kJapanese[] = "\x93\xFA\x96\x7B\x8C\xEA";

TCtMainSeams s_DefaultSeams;
TCtMainSeams* s_pSeams = &s_DefaultSeams;
// The 2D scene ClientMain makes for the UI system.
SCENE2Did s_uUiScene2D = 0;
GUiTickCallback s_pUiTick = nullptr;
bool s_abTicked[5] = {};

void FirstTick(int iSlot)
{
    if (s_abTicked[iSlot])
        return;
    s_abTicked[iSlot] = true;
    char acText[32];
    std::snprintf(acText, sizeof(acText), "slot %d ticks", iSlot);
    GetMainSeams().Trace(acText);
}

void OnUiTick(int iSteps)
{
    FirstTick(4);
    if (s_pUiTick)
        s_pUiTick(iSteps);
}

void Step(int iStep, const char* pName)
{
    char acText[96];
    std::snprintf(acText, sizeof(acText), "step %d %s", iStep, pName);
    GetMainSeams().Trace(acText);
}

void DeleteCommonData()
{
    TCtCommonData* p = g_pCommonData;
    g_pCommonData = nullptr;
    delete p;
}

// What every end of ClientMain after the script host started releases, in this order: the UI (which
// the common data's screens sit in), the script host, then the common data.
void ReleaseStart()
{
    GUiSystem::Close();
    GetMainSeams().CloseScriptHost();
    DeleteCommonData();
    GUtTrap::Uninstall();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

// The UI's tick goes through slot 4 by way of the trace of its first call.
void TUiWin32::SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps)
{
    s_pUiTick = pCallback;
    g_GUtRun.SetTimer(4, fRate, pCallback ? &OnUiTick : nullptr, iMaxSteps);
}

TCtMainSeams::~TCtMainSeams() = default;

void TCtMainSeams::Trace(const char* pWhat)
{
    m_vCalls.emplace_back(pWhat);
    if (Pf::GetSetting("MAIN_TRACE", "0") == "1")
    {
        std::fprintf(stderr, "ClientMain: %s\n", pWhat);
        std::fflush(stderr);
    }
}

void TCtMainSeams::PreGrowMemory(uint32_t uBytes)
{
    if (!uBytes)
        return;
    // Grows the pools once; the block itself is not kept.
    std::unique_ptr<char[]> p(new (std::nothrow) char[uBytes]);
}

int TCtMainSeams::StartScriptHost()
{
    Trace("seam StartScriptHost");
    return -1;
}

void TCtMainSeams::CloseScriptHost()
{
    Trace("seam CloseScriptHost");
}

void TCtMainSeams::InitEffectSystem(int iUniverse, int iScene)
{
    Trace("G3DSFXSystem::Initialize");
    G3DSFXSystem::Initialize(iUniverse, iScene);
}

void TCtMainSeams::SetEffectPath(const char* pPath)
{
    Trace("G3DSFXNode::SetSFXPath");
    G3DSFXNode::SetEffectPath(pPath);
}

void TCtMainSeams::StopEffectClock()
{
    Trace("G3DSFXSystem::Shutdown");
    G3DSFXSystem::Terminate();
}

void TCtMainSeams::InitSceneDominator()
{
    Trace("MSnDominator::Initialize");
    MSnDominator::Initialize();
}

void TCtMainSeams::ClearAudioCenterSounds(BOOL bDeleteSounds)
{
    Trace("MSnAudioCenter::ClearSounds");
    if (g_pAudioCenter)
        g_pAudioCenter->ClearSounds(bDeleteSounds);
}

TCtStage* TCtMainSeams::CreateFirstStage(int, int)
{
    Trace("seam TCtLoginStage");
    return nullptr;
}

void TCtMainSeams::ShowLoadingProgress(int iSteps)
{
    Trace("OnIONotify");
    EnableIONotify(true);
    OnIONotify(iSteps);
}

void TCtMainSeams::OnGameStageMediaEvent()
{
    Trace("TCtGameStage::OnMediaEvent");
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->OnMediaEvent();
}

void TCtMainSeams::WebBrowserHostInit(void* hInstance, void* hWnd, int iWidth, int iHeight, const GUtString& sHelpURL)
{
    Trace("seam WebBrowserHostInit");
    g_WebHost.Open(hInstance, hWnd, iWidth, iHeight, sHelpURL);
    TCtWebHost::InstallPresentHooks();
}

void TCtMainSeams::WebBrowserHostClose()
{
    Trace("seam WebBrowserHostClose");
    g_WebHost.Close();
    TCtWebHost::RemovePresentHooks();
}

void TCtMainSeams::RunMainLoop()
{
    g_GUtRun.Run();
}

void SetMainSeams(TCtMainSeams* pSeams)
{
    s_pSeams = pSeams ? pSeams : &s_DefaultSeams;
}

TCtMainSeams& GetMainSeams()
{
    return *s_pSeams;
}

// ---------------------------------------------------------------------------------------------------------

uint32_t TCtPreGrowBytes(uint64_t ullTotalPhys)
{
    if (ullTotalPhys < 104857600ull)
        return 0;
    if (ullTotalPhys < 138412032ull)
        return 62914560u;
    if (ullTotalPhys < 178257920ull)
        return 94371840u;
    if (ullTotalPhys < 209715200ull)
        return 125829120u;
    return 157286400u;
}

void TCtFitWindowedResolution(int iDesktopWidth, int iDesktopHeight, int& iX, int& iY, int& iType)
{
    if (iY == iDesktopHeight)
    {
        iY -= 30;
        iType = 1;
    }
    if (iX >= iDesktopWidth || iY >= iDesktopHeight)
    {
        iX = iDesktopWidth;
        iY = iDesktopHeight - 30;
        iType = 1;
    }
}

uint32_t TCtAvailableMemorySum(uint64_t ullPhys, uint64_t ullPageFile, uint64_t ullVirtual)
{
    const uint64_t kMax = 0xFFFFFFFFull;
    uint64_t u = ullPhys < kMax ? ullPhys : kMax;
    u += ullPageFile < kMax ? ullPageFile : kMax;
    u += ullVirtual < kMax ? ullVirtual : kMax;
    return static_cast<uint32_t>(u < kMax ? u : kMax);
}

bool TCtArgumentIs(const char* pArgument, const char* pLiteral)
{
    return pArgument && GUtString(pArgument).ToLower() == GUtString(pLiteral);
}

bool TCtMemoryRecordingDepth(int iArgc, char** ppArgv, int& iDepth)
{
    iDepth = 0;
    for (int i = 1; i < iArgc; ++i)
    {
        if (!TCtArgumentIs(ppArgv[i], "/enable_memory_recording"))
            continue;
        const char* pNext = i + 1 < iArgc && ppArgv[i + 1] ? ppArgv[i + 1] : "";
        if (*pNext)
        {
            char* pEnd = nullptr;
            const long l = std::strtol(pNext, &pEnd, 10);
            // The memory system takes 1 to 8: a depth outside is brought to the nearest end.
            if (pEnd != pNext && *pEnd == '\0')
                iDepth = l < 1 ? 1 : l > 8 ? 8 : static_cast<int>(l);
            else
                iDepth = 1;
        }
        return true;
    }
    return false;
}

int TCtLanguageBranch(const GUtString& sName)
{
    const char* p = sName.c_str();
    if (!std::strcmp(p, kTraditionalChinese) || !std::strcmp(p, kTraditionalChineseLost))
        return 0;
    if (!std::strcmp(p, kSimplifiedChinese))
        return 1;
    if (!std::strcmp(p, kJapaneseLost) || !std::strcmp(p, kJapanese))
        return 2;
    return 0;
}

const char* TCtKeyboardLayoutFor(const GUtString& sName)
{
    const char* p = sName.c_str();
    // A lost Chinese name ("??(??)") counts as the traditional one, so the simplified test never sees it.
    if (!std::strcmp(p, kTraditionalChinese) || !std::strcmp(p, kTraditionalChineseLost))
        return "00000404";
    if (!std::strcmp(p, kSimplifiedChinese))
        return "00000804";
    if (!std::strcmp(p, kJapaneseLost) || !std::strcmp(p, kJapanese))
        return "00000411";
    return nullptr;
}

GUtString GameString(int iID, const char* pDefault)
{
    GUtString s;
    if (g_GameStringTable.FindEntry(iID))
        return g_GameStringTable.GetString(s, iID);
    // Table texts are in the system page already; the built-in ones are written in UTF-8.
    return SystemText(pDefault);
}

GUtString SystemText(const char* pUtf8)
{
    if (!pUtf8)
        return GUtString();
    const char* p = pUtf8;
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    // ASCII, and bytes that are no UTF-8 (a text already in the system page), stay as they are.
    if (!*p || !GUtUTF8IsValid(p))
        return GUtString(pUtf8);
    // Screens ask for their defaults every frame; each text is converted once per page.
    static std::mutex s_Lock;
    static std::map<std::pair<int, std::string>, std::string> s_Converted;
    const int iPage = Pf::GetSystemCodePage();
    std::lock_guard<std::mutex> lock(s_Lock);
    auto it = s_Converted.find({iPage, pUtf8});
    if (it == s_Converted.end())
    {
        std::string s;
        if (!Pf::ConvertCodePage(s, pUtf8, iPage, Pf::CODEPAGE_UTF8))
            s = pUtf8;
        // Defaults built at run time could grow the store without end.
        if (s_Converted.size() >= 4096)
            s_Converted.clear();
        it = s_Converted.emplace(std::make_pair(iPage, std::string(pUtf8)), s).first;
    }
    return GUtString(it->second.c_str());
}

GUtString TCtGetTypeName(int iType)
{
    return iType >= 0 && iType <= 15 ? GameString(739 + iType, "") : GUtString();
}

GUtString TCtGetJobName(int iJob)
{
    if (iJob >= 0 && iJob <= 24)
        return GameString(755 + iJob, "");
    if (iJob >= 25 && iJob <= 36)
        return GameString(1024 + iJob, "");
    if (iJob >= 37 && iJob <= 39)
        return GameString(2105 + iJob, "");
    return GUtString();
}

// ---------------------------------------------------------------------------------------------------------

void CloseCurrentConnection()
{
    TCtClient* pClient = GetClient();
    GDsStub* pStub = pClient ? pClient->GetCurrentStub() : nullptr;
    if (pStub)
        pStub->Disconnect();
}

void AppendAdapterInfo(GUtString& sText)
{
    char acText[1024];
    sText += "Adapter Info: ";
    std::memset(acText, 0, sizeof(acText));
    KxGetAdapterDesc(acText, sizeof(acText), 1);
    sText += acText;
    sText += ",\n";
    sText += "Driver:";
    std::memset(acText, 0, sizeof(acText));
    KxGetAdapterDesc(acText, sizeof(acText), 0);
    sText += acText;
    sText += ", ";
    sText += "Ver:";
    std::memset(acText, 0, sizeof(acText));
    KxGetAdapterDesc(acText, sizeof(acText), 2);
    sText += acText;
}

void InitBugReport(const char* pcVersion, const char* pcVersionInfo, const char* pcProgramName)
{
    GUtTrap::Install(true, nullptr);
    GUtTrap::SetVersion(pcVersion);
    GUtTrap::SetBuildDate(pcVersionInfo);
    GUtTrap::SetProcessName(pcProgramName);
    GUtTrap::SetCrashCallback(&CloseCurrentConnection);
    GUtTrap::SetSystemInfoCallback(&AppendAdapterInfo);
    GUtString sReport = ".\\";
    sReport += pcProgramName ? pcProgramName : "";
    GUtTrap::SetReportFilename(sReport.c_str());
    sReport += "Er0";
    GUtTrap::SetAppendLogFilename(sReport.c_str());
    debug_out.DisplayMsg(0, "GMnMain:", "%s", "BugReport system initialized.");
}

void ResetRunTimers()
{
    g_GUtRun.ResetFastTimers();
}

void OnMediaNotify()
{
    GetMainSeams().OnGameStageMediaEvent();
    if (g_pAudioCenter)
        g_pAudioCenter->OnMediaEvent();
}

void OnNetworkTick(int iSteps)
{
    FirstTick(0);
    if (TCtClient* pClient = GetClient())
        pClient->Run(iSteps);
}

void OnStageUpdate(int iSteps)
{
    FirstTick(1);
    if (g_pCurrentStage)
        g_pCurrentStage->Update(iSteps);
    TGarbageCollector::Instance()->Collect();
}

void OnStageLateUpdate(int iSteps)
{
    FirstTick(2);
    if (g_pCurrentStage)
        g_pCurrentStage->LateUpdate(iSteps);
}

// The stage kinds' names in the step trace.
const char* StageName(const TCtStage* pStage)
{
    switch (pStage->GetStageKind())
    {
    case TCtStage::kStageLogin:
        return "login";
    case TCtStage::kStageEnterGW:
        return "gateway";
    case TCtStage::kStageEnterRgn:
        return "region";
    case TCtStage::kStageGame:
        return "game";
    default:
        return "other";
    }
}

void OnStageSwitchAndRender(int iSteps)
{
    // The stage last drawn, for the step trace's first frame of each stage.
    static const TCtStage* s_pDrawn = nullptr;
    FirstTick(3);
    if (g_pCurrentStage)
    {
        TCtStage* pStage = g_pCurrentStage;
        const BOOL bDone = pStage->IsDone();
        if (bDone || pStage->IsBack())
        {
            if (!bDone && pStage->GetStageKind() == TCtStage::kStageGame)
                GetMainSeams().ShowLoadingProgress(30);
            TCtNextStageTicket* pTicket = bDone ? pStage->GetNextStageTicket() : pStage->GetBackStageTicket();
            Pf::TraceStep("stage %s %s", StageName(pStage), bDone ? "done" : "back");
            g_pCurrentStage = nullptr;
            delete pStage;
            if (pTicket)
            {
                g_pCurrentStage = pTicket->CreateStage();
                delete pTicket;
                if (g_pCurrentStage)
                    Pf::TraceStep("stage %s made", StageName(g_pCurrentStage));
            }
            else
                g_bQuitRequested = TRUE;
        }
    }
    if (g_bQuitRequested)
    {
        ShutdownClient();
        return;
    }
    if (g_pCurrentStage)
    {
        if (g_pCurrentStage != s_pDrawn && Pf::StepTraceOn())
        {
            s_pDrawn = g_pCurrentStage;
            Pf::TraceScreen((std::string("stage ") + StageName(g_pCurrentStage)).c_str());
        }
        g_pCurrentStage->Render(iSteps);
        return;
    }
    G3DGameWorld* pSlot = G3DUniverse::FindSlot(0);
    if (!pSlot || !pSlot->GetGameWorldID())
        return;
    LFnGameWorld& world = pSlot->GetHandle();
    LFnViewport viewport;
    viewport.SetObjectID(world.GetDefaultViewport());
    viewport.Render(world.GetDefaultScene2D(), 1);
    world.SwapBuffers();
}

void ShutdownClient()
{
    if (!g_bShutdownArmed)
        return;
    g_bShutdownArmed = FALSE;
    TCtMainSeams& seams = GetMainSeams();
    seams.Trace("ShutdownClient");
    CloseCurrentConnection();
    if (g_pCurrentStage)
    {
        TCtStage* p = g_pCurrentStage;
        g_pCurrentStage = nullptr;
        delete p;
        seams.Trace("stage deleted");
    }
    // The kept account, password and site credentials go with the program.
    TCtWipeLoginValues();
    if (g_pCommonData && g_pCommonData->m_iReflection)
        ReleaseEfficacyManager();
    if (GUiSystem::IsInit() && s_uUiScene2D)
    {
        G3DGameWorld* pSlot = G3DUniverse::FindSlot(0);
        if (pSlot)
            pSlot->GetHandle().DeleteScene2D(s_uUiScene2D);
        s_uUiScene2D = 0;
    }
    GUiSystem::Close();
    seams.Trace("GUiSystem::Close");
    DestroyMainWindow();
}

// ---------------------------------------------------------------------------------------------------------

int ClientMain(int iArgc, char** ppArgv)
{
    TCtMainSeams& seams = GetMainSeams();
    g_bShutdownArmed = TRUE;
    g_bQuitRequested = FALSE;
    for (bool& b : s_abTicked)
        b = false;

    Step(1, "log");
    debug_out.SetLogFile(".\\client.log", FALSE);
    debug_out.SetLogPath(".\\client");
    debug_out.SetScreenOutput(TRUE);
    debug_out.SetFileOutput(FALSE, FALSE);
    debug_out.SetWarningFileOutput(FALSE);
    debug_out.SetErrorFileOutput(TRUE);

    Step(2, "pre-grow");
    {
        GUtMemoryStatus status;
        seams.PreGrowMemory(TCtPreGrowBytes(status.ullTotalPhys));
    }

    Step(3, "version");
    GUtString sVersionInfo;
    {
        GUtFile file("versioninfo.txt", GUtFile::MODE_READ | GUtFile::MODE_TEXT);
        if (file.IsOpen())
        {
            GUtString sFirst, sSecond;
            file >> sFirst >> sSecond;
            sVersionInfo = sFirst + " " + sSecond;
        }
    }

    Step(4, "icon folder");
    {
        GUtFileFinder finder;
        if (!finder.Find("icon", TRUE, FALSE))
            GUtCreateFile("icon", TRUE);
    }

    Step(5, "program name");
    const GUtString sProgram = GUtFilePath(GUtGetModuleFileName()).GetName();

    Step(6, "InitBugReport");
    InitBugReport(kClientVersion, sVersionInfo.c_str(), sProgram.c_str());

    Step(7, "-debug");
    for (int i = 1; i < iArgc; ++i)
    {
        if (TCtArgumentIs(ppArgv[i], "-debug"))
        {
            GUtTrap::ShowBugReport(i + 1 < iArgc ? ppArgv[i + 1] : "");
            GUtTrap::Uninstall();
            return kClientRan;
        }
    }

    Step(8, "gamestring");
    if (!g_GameStringTable.LoadTable((g_sTableFolder + "gamestring").c_str(), 0))
        debug_out.DisplayMsg(1, "ERROR", "%s", "Load GameString table fail!");

    Step(9, "title");
    GUtString sTitle;
    sTitle.Printf("%s Ver.", GameString(1353, "GameTitle").c_str());
    sTitle += kClientVersion;

    Step(10, "TCtCommonData");
    g_pCommonData = new TCtCommonData();
    g_pCommonData->LoadGameOptionCfg();

    Step(11, "-loadall");
    for (int i = 1; i < iArgc; ++i)
        if (TCtArgumentIs(ppArgv[i], "-loadall"))
            g_pCommonData->m_iSceneLoading = 0;

    Step(12, "script host");
    if (seams.StartScriptHost() < 0)
    {
        debug_out.DisplayMsg(1, "ClientMain", "%s", "load script fail");
        ReleaseStart();
        return kClientScriptFailed;
    }

    Step(13, "fonts");
    GUiFont::SetFontMultiple(g_sStandardFont1, g_pCommonData->m_fFontScale);
    GUiFont::SetFontMultiple(g_sStandardFont2, g_pCommonData->m_fFontScale);

    Step(14, "screen size");
    {
        int iLeft = 0, iTop = 0, iWidth = 0, iHeight = 0;
        if (Pf::GetVirtualScreen(iLeft, iTop, iWidth, iHeight) && !g_pCommonData->m_iFullScreen)
            TCtFitWindowedResolution(iWidth, iHeight, g_iResolutionX, g_iResolutionY, g_iResolutionType);
        else if (g_pCommonData->m_iFullScreen && iWidth > 0 && iHeight > 0)
        {
            g_iResolutionX = iWidth;
            g_iResolutionY = iHeight;
        }
    }

    Step(15, "CreateMainWindow");
    const BOOL bFullScreen = g_pCommonData->m_iFullScreen ? TRUE : FALSE;
    const uint32_t idWorld = CreateMainWindow(sTitle.c_str(), g_pCommonData->m_iWindowPosX,
                                              g_pCommonData->m_iWindowPosY, g_iResolutionX, g_iResolutionY, 16,
                                              bFullScreen, 1, 2);
    if (!idWorld)
    {
        debug_out.DisplayMsg(1, "Fatal error !", "%s", kWindowFailText);
        DestroyMainWindow();
        ReleaseStart();
        return kClientWindowFailed;
    }

    Step(16, "icons");
    {
        // Our own emblem: a grey-blue diamond on a clear ground, 16 and 32 pixels.
        for (int iSize : {16, 32})
        {
            Pf::CursorImage icon;
            icon.iWidth = icon.iHeight = iSize;
            icon.aPixels.resize(static_cast<size_t>(iSize) * static_cast<size_t>(iSize));
            const int iHalf = iSize / 2;
            for (int y = 0; y < iSize; ++y)
                for (int x = 0; x < iSize; ++x)
                {
                    const int d = std::abs(x - iHalf) + std::abs(y - iHalf);
                    icon.aPixels[static_cast<size_t>(y * iSize + x)] =
                        d < iHalf ? (d < iHalf / 2 ? 0xFFE0E8F0u : 0xFF3A5F8Au) : 0x00000000u;
                }
            Pf::GetWindowSystem().SetMainWindowIcon(icon);
        }
    }

    Step(17, "AttachGameWorld");
    G3DGameWorld& universe = G3DUniverse::GetUniverse(0);
    universe.Set(idWorld, "DEFAULT_GAMWORLD", g_hMainWnd, 0, 0, g_iResolutionX, g_iResolutionY, 16, bFullScreen, 1,
                 2);
    LFnGameWorld& world = universe.GetHandle();
    TCtRecordStartMemoryFigures();

    Step(18, "media folders");
    world.SetTexturePath(".\\data\\texture");
    world.SetCharacterPath(".\\data\\creature");
    world.SetModelPath(".\\data\\model");
    world.SetImagePath(".\\data\\image");
    world.SetAudioPath(".\\data\\audio");

    Step(19, "G3DSFXSystem::Initialize");
    seams.InitEffectSystem(0, 0);
    Step(20, "G3DSFXNode::SetSFXPath");
    seams.SetEffectPath(".\\data\\efficacy");
    Step(21, "MSnDominator::Initialize");
    seams.InitSceneDominator();

    Step(22, "LoadCommonData");
    if (!g_pCommonData->LoadCommonData())
    {
        DestroyMainWindow();
        ReleaseStart();
        return kClientTablesFailed;
    }

    Step(23, "skill tables");
    if (!TCtFightingSystem::LoadSkillTable(g_sTableFolder + "skill") ||
        !TCtFightingSystem::LoadComboTable(g_sTableFolder + "combo") ||
        !TSsSkillSystem::LoadSkillTable(g_sTableFolder + "jobskill") ||
        !TSsSkillSystem::LoadRepairTable(g_sTableFolder + "npcrepair"))
    {
        DestroyMainWindow();
        ReleaseStart();
        return kClientSkillTablesFailed;
    }

    Step(24, "efficacy shader");
    if (g_pCommonData->m_iReflection)
        GetEfficacyManager()->Load(idWorld, 1, 0);

    Step(25, "memory recording");
    {
        int iDepth = 0;
        if (TCtMemoryRecordingDepth(iArgc, ppArgv, iDepth))
        {
            if (iDepth)
                KLib::Memory::CSystem::SetNumCallStackLayers(iDepth);
            KLib::Memory::CSystem::EnableLeakRecord(TRUE);
            GUtString sName = ".\\";
            sName += "memory_leak_Client.log";
            KLib::Memory::CSystem::SetLeakReportFile(sName.SubString(0, 63).c_str());
        }
    }

    Step(26, "run slots");
    g_GUtRun.SetTimer(0, 30.0f, &OnNetworkTick, 3);
    g_GUtRun.SetTimer(1, 30.0f, &OnStageUpdate, 3);
    g_GUtRun.SetTimer(2, 30.0f, &OnStageLateUpdate, 3);
    g_GUtRun.SetTimer(3, 60.0f, &OnStageSwitchAndRender, 3);
    g_GUtRun.SetTimerAlwaysActive(TRUE, 0);

    Step(27, "TUiWin32");
    g_pWin32Driver = new TUiWin32(universe.GetWindow());
    g_pWin32Driver->SetCloseCallback(&ShutdownClient);
    g_pWin32Driver->SetResumeCallback(&ResetRunTimers);
    g_pWin32Driver->SetMediaEventCallback(&OnMediaNotify);

    Step(28, "GUiSystem::Init");
    s_uUiScene2D = world.CreateScene2D();
    GUiSystem::Init(g_pWin32Driver, idWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(), s_uUiScene2D,
                    bFullScreen, g_iResolutionX, g_iResolutionY);

    Step(29, "language");
    switch (TCtLanguageBranch(GUtGetLocaleLanguageName(GUT_LOCALE_SYSTEM_DEFAULT)))
    {
    case 1:
        GUiSystem::ActiveConverter(1, g_sTableFolder + "cbig52gb", g_sTableFolder + "cgb2big5");
        world.SetFontCharSet(2);
        break;
    case 2:
        world.SetFontCharSet(3);
        break;
    default:
        break;
    }

    Step(30, "memory figures");
    g_iFreeVideoMemory = static_cast<int32_t>(KxGetFreeVideoMemory(idWorld));
    {
        GUtMemoryStatus status;
        g_uAvailableMemory = TCtAvailableMemorySum(status.ullAvailPhys, status.ullAvailPageFile, status.ullAvailVirtual);
    }

    Step(31, "desktop layer");
    if (GUiView* pDesktop = GUiSystem::DesktopView())
        pDesktop->Layer(1);

    Step(32, "effect environment");
    const int iScene = static_cast<int>(G3DGetScene(0, 0).GetSceneID());
    SetEffectEnvironment(static_cast<int>(idWorld), iScene, 1, 0);
    SetEffectDefaultScene(iScene);

    Step(33, "show");
    Pf::GetWindowSystem().ShowMainWindow();

    Step(34, "TCtLoginStage");
    g_pCurrentStage = seams.CreateFirstStage(g_iResolutionX, g_iResolutionY);

    Step(35, "WebBrowserHostInit");
    seams.WebBrowserHostInit(g_hInstance, g_hMainWnd, g_iResolutionX, g_iResolutionY, g_pCommonData->m_sHelpURL);

    Step(36, "run");
    seams.RunMainLoop();

    Step(37, "end");
    seams.WebBrowserHostClose();
    if (g_pCommonData->m_iReflection)
        ReleaseEfficacyManager();
    seams.ClearAudioCenterSounds(TRUE);
    if (bFullScreen && g_bShowDisconnectNotice)
        Pf::GetWindowSystem().MessageBox(
            nullptr, GameString(1354, "The connection with the server was cut.\nIt quits the application.").c_str(),
            GameString(1353, "Qm").c_str(), Pf::MB_OK);
    ReleaseStart();
    delete g_pWin32Driver;
    g_pWin32Driver = nullptr;
    seams.StopEffectClock();
    return kClientRan;
}
