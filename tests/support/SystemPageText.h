#pragma once
// A built-in text, written in UTF-8, as the client shows it: in the system code page.
#include "Brookfen/Client/TCtMain.h"

#include <string>

namespace qmtest
{
inline std::string Sys(const char* pUtf8)
{
    return SystemText(pUtf8).c_str();
}
} // namespace qmtest
