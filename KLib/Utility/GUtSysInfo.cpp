/*
 * Answers processor and memory queries with constants, after a line to gut_out, so no result
 * reflects the machine's state.
 */
#include "KLib/Utility/GUtSysInfo.h"

#include "KLib/Utility/GUtDebug.h"

float GUtSysInfo::GetCPUUsage()
{
    gut_out << "GUtSysInfo::GetCPUUsage(), not implemented on WIN32\n";
    return 1.0f;
}

int GUtSysInfo::GetFreeMem()
{
    gut_out << "GUtSysInfo::GetFreeMem(), not implemented on WIN32\n";
    return 40000;
}

int GUtSysInfo::GetFreeSwap()
{
    gut_out << "GUtSysInfo::GetFreeSwap(), not implemented on WIN32\n";
    return 40000;
}

void GUtSysInfoUpdate()
{
    // The notice is the only effect.
    GUtSysInfo::GetCPUUsage();
}
