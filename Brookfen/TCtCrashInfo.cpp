/*
 * Keeps a truncated copy of the text in a static buffer; null stores an empty text.
 */
#include "Brookfen/TCtCrashInfo.h"

#include <cstring>

namespace
{
char s_szInfo[1024] = "";
}

void TCtSetCrashInfo(const char* pText)
{
    std::strncpy(s_szInfo, pText ? pText : "", sizeof(s_szInfo) - 1);
    s_szInfo[sizeof(s_szInfo) - 1] = '\0';
}

const char* TCtGetCrashInfo()
{
    return s_szInfo;
}
