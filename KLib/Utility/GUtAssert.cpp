#include "KLib/Utility/GUtAssert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int kAssertTextSize = 2048;
char s_szAssertText[kAssertTextSize] = "";
int s_iAssertFailCount = 0;
GUtAssertHandler s_pHandler = nullptr;
bool s_bInHandler = false;
} // namespace

[[noreturn]] void GUtAssertFailed(const char* pExpression, const char* pFile, int iLine)
{
    if (!pExpression)
        pExpression = "";
    if (!pFile)
        pFile = "";
    int n = std::snprintf(s_szAssertText, kAssertTextSize, "Assertion failed, exp: \"%s\" in %s at line %d\n",
                          pExpression, pFile, iLine);
    // A text too long for the buffer is cut, but still ends in one line break.
    if (n < 0 || n >= kAssertTextSize)
    {
        s_szAssertText[kAssertTextSize - 2] = '\n';
        s_szAssertText[kAssertTextSize - 1] = '\0';
    }
    ++s_iAssertFailCount;
    // An assertion that fails while the handler reports an earlier one ends the process at once instead of
    // entering the handler again.
    if (s_pHandler && !s_bInHandler)
    {
        s_bInHandler = true;
        s_pHandler(s_szAssertText);
    }
    // The handler must not return; if it does, or none is set, the process still ends here.
    std::fputs(s_szAssertText, stderr);
    std::fflush(stderr);
    std::abort();
}

int GUtGetAssertFailCount()
{
    return s_iAssertFailCount;
}

const char* GUtGetAssertText()
{
    return s_szAssertText;
}

void GUtSetAssertHandler(GUtAssertHandler pHandler)
{
    s_pHandler = pHandler;
}
