/*
 * Wires the client into the crash trap and supplies the two callbacks the trap runs. The adapter
 * query and the link closer are plain function pointers set from elsewhere, so both callbacks must
 * work while either one is still null. ClientSetupBugReport installs the trap first, then hands it
 * the version, the names and the callbacks.
 */
#include "GMnBugReport.h"

#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTrap.h"

#include <cstring>

namespace
{
GMnDisplayAdapterQuery s_pAdapterQuery = nullptr;
GMnCloseCurrentLink s_pCloseCurrentLink = nullptr;
} // namespace

void GMnSetDisplayAdapterQuery(GMnDisplayAdapterQuery pQuery)
{
    s_pAdapterQuery = pQuery;
}

void GMnSetCloseCurrentLink(GMnCloseCurrentLink pClose)
{
    s_pCloseCurrentLink = pClose;
}

void ClientCrashCallback()
{
    // Without a current connection there is nothing to close.
    if (s_pCloseCurrentLink)
        s_pCloseCurrentLink();
}

void ClientSystemInfoCallback(GUtString& sText)
{
    GMnDisplayAdapterInfo info;
    // With no query set, or one that fills nothing in, the zeroed record still prints as empty
    // names and "Ver:00".
    std::memset(&info, 0, sizeof(info));
    if (s_pAdapterQuery)
        s_pAdapterQuery(info);
    // A text that fills all 1024 bytes is cut to 1023, so the appends below stop inside the array.
    info.szDescription[sizeof(info.szDescription) - 1] = '\0';
    info.szDriver[sizeof(info.szDriver) - 1] = '\0';
    sText += "Adapter Info: ";
    sText += info.szDescription;
    sText += ",\n";
    sText += "Driver:";
    sText += info.szDriver;
    sText += ", ";
    GUtString sVersion;
    sVersion.Printf("Ver:%u%u", info.uVersionHigh, info.uVersionLow);
    sText += sVersion;
}

void ClientSetupBugReport(const char* pcVersion, const char* pcBuildDate, const char* pcProcessName)
{
    GUtTrap::Install(true, nullptr);
    GUtTrap::SetVersion(pcVersion);
    GUtTrap::SetBuildDate(pcBuildDate);
    GUtTrap::SetProcessName(pcProcessName);
    GUtTrap::SetCrashCallback(ClientCrashCallback);
    GUtTrap::SetSystemInfoCallback(ClientSystemInfoCallback);
    GUtString sReport = ".\\";
    sReport += pcProcessName ? pcProcessName : "";
    GUtTrap::SetReportFilename(sReport.c_str());
    sReport += "Er0";
    GUtTrap::SetAppendLogFilename(sReport.c_str());
    debug_out.DisplayMsg(0, "GMnMain:", "%s", "BugReport system initialized.");
}
