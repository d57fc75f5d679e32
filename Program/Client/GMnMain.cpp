// Entry of the game client. Start-up grows here as its subsystems arrive.
#include "GMnBugReport.h"

#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtTrap.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfGlDevice.h"
#include "Platform/PfSystemDevices.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
const char kClientVersion[] = "2.1.3.6";
} // namespace

int main(int argc, char** argv)
{
    // A run started by the crash trap to report a fault of an earlier one.
    int iExitCode = 0;
    if (GUtTrap::RunReportMode(argc, argv, iExitCode))
        return iExitCode;

    GUtString sProcessName = GUtFilePath(GUtGetModuleFileName()).GetName();
    // The build date comes from "versioninfo.txt" once the start-up reads it.
    ClientSetupBugReport(kClientVersion, "", sProcessName.c_str());
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-debug") == 0)
        {
            GUtTrap::ShowBugReport(argv[i + 1]);
            GUtTrap::Uninstall();
            return 0;
        }

    // The machine's sound, input and media devices; tests keep the recording and scripted ones.
    Pf::InstallSystemDevices();
    std::fprintf(stderr, "game_qm: started with %d argument(s)\n", argc - 1);
    // OpenGL where a display or EGL is there (setting RENDER_DEVICE), the recording device otherwise.
    const std::string sRenderDevice = Pf::SelectRenderBackend();
    std::fprintf(stderr, "game_qm: render device %s\n", sRenderDevice.c_str());
    GUtTrap::Uninstall();
    return 0;
}
