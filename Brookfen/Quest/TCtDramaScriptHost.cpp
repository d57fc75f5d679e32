/*
 * Keeps the one current script host pointer and lets callers swap it.
 */
#include "Brookfen/Quest/TCtDramaScriptHost.h"

namespace
{
TCtDramaScriptHost* s_pHost = nullptr;
}

TCtDramaScriptHost* GetDramaScriptHost()
{
    return s_pHost;
}

TCtDramaScriptHost* SetDramaScriptHost(TCtDramaScriptHost* pHost)
{
    TCtDramaScriptHost* pOld = s_pHost;
    s_pHost = pHost;
    return pOld;
}
