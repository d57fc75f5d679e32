// Entry of the game client: the process's words become the command line the gate checks and the
// argument vector ClientMain gets; the script host is this program's own.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "KLib/Utility/GUtTrap.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfSystemDevices.h"
#include "TCtPySystem.h"

#include <cstdio>
#include <string>

extern TCtClient g_Client;

namespace
{
// What the client's handlers ask of the game strings and the script host before a stage installs its own.
class GMnEntryHooks : public TCtClientStageHooks
{
  public:
    GUtString GetGameString(int iID, const char* pDefault) override { return GameString(iID, pDefault); }
    GUtString GetScriptPath() override { return g_sScriptPath; }
    int RunPyFile(const GUtString& sPath) override { return GetPySystem()->RunPyFile(sPath); }
    int RunStr(const GUtString& sText) override { return GetPySystem()->RunStr(sText.c_str()); }
};

class GMnSeams : public TCtMainSeams
{
  public:
    int StartScriptHost() override
    {
        Trace("GetPySystem");
        InitCommonModule(GetPySystem());
        if (!g_Client.GetStageHooks())
            g_Client.SetStageHooks(&m_Hooks);
        return g_Client.RunClientMain();
    }
    TCtStage* CreateFirstStage(int iWidth, int iHeight) override
    {
        Trace("TCtLoginStage");
        return new TCtLoginStage(iWidth, iHeight);
    }
    void CloseScriptHost() override
    {
        Trace("DestroyPySystem");
        if (g_Client.GetStageHooks() == &m_Hooks)
            g_Client.SetStageHooks(nullptr);
        DestroyPySystem();
    }

  private:
    GMnEntryHooks m_Hooks;
};

// Our stand-in for the module instance: a fixed non-null address.
char s_cInstance;
} // namespace

int main(int argc, char** argv)
{
    // A run started by the crash trap to report a fault of an earlier one.
    int iExitCode = 0;
    if (GUtTrap::RunReportMode(argc, argv, iExitCode))
        return iExitCode;

    // The machine's window, sound, input and media devices; tests keep the recording and scripted ones.
    Pf::InstallSystemDevices();
    // OpenGL where a display or EGL is there (setting RENDER_DEVICE), the recording device otherwise.
    const std::string sRenderDevice = Pf::SelectRenderBackend();
    std::fprintf(stderr, "game_qm: render device %s\n", sRenderDevice.c_str());

    static GMnSeams s_Seams;
    SetMainSeams(&s_Seams);
    const GUtString sCommandLine = TCtJoinCommandLine(argc, argv);
    const int iResult = WinMain(&s_cInstance, sCommandLine.c_str(), argc, argv);
    SetMainSeams(nullptr);
    return iResult;
}
