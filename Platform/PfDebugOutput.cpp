/*
 * Sends text through C stdio, where a null pointer counts as empty text or writes nothing;
 * standard output has a separate flush call, while the user notice flushes itself.
 */
#include "Platform/PfDebugOutput.h"

#include "Platform/PfSettings.h"

#include <cstdio>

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
} // namespace Pf
