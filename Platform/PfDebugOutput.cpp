#include "Platform/PfDebugOutput.h"

#include "Platform/PfSettings.h"

#include <cstdio>
#include <ctime>

namespace Pf
{
void WriteStandardOutput(const char* pText)
{
    std::fputs(pText ? pText : "", stdout);
}

void FlushStandardOutput()
{
    std::fflush(stdout);
}

void WriteDebugger(const char* pText)
{
    if (pText && GetSetting("DEBUGGER_OUTPUT", "0") == "1")
        std::fputs(pText, stderr);
}

void ShowUserMessage(const char* pTitle, const char* pText)
{
    std::fprintf(stderr, "%s: %s\n", pTitle ? pTitle : "", pText ? pText : "");
    std::fflush(stderr);
}

LocalDateTime GetLocalDateTime()
{
    std::time_t now = std::time(nullptr);
    std::tm tmLocal{};
    ::localtime_r(&now, &tmLocal);
    return LocalDateTime{tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday,
                         tmLocal.tm_hour,        tmLocal.tm_min,     tmLocal.tm_sec};
}
} // namespace Pf
