#pragma once
// The client's part of the crash trap: its set-up at start and the two callbacks the trap runs.

// What the display device tells of itself; the engine fills it in once its device exists.
struct GMnDisplayAdapterInfo
{
    char szDescription[1024];
    char szDriver[1024];
    unsigned int uVersionHigh;
    unsigned int uVersionLow;
};
// Fills the adapter's facts; false while there is no display device.
typedef bool (*GMnDisplayAdapterQuery)(GMnDisplayAdapterInfo& info);
void GMnSetDisplayAdapterQuery(GMnDisplayAdapterQuery pQuery);

// Closes the link of the current server connection; set by the connection manager once it exists.
typedef void (*GMnCloseCurrentLink)();
void GMnSetCloseCurrentLink(GMnCloseCurrentLink pClose);

void ClientCrashCallback();
class GUtString;
void ClientSystemInfoCallback(GUtString& sText);
void ClientSetupBugReport(const char* pcVersion, const char* pcBuildDate, const char* pcProcessName);
