/*
 * Forwards position requests to the query installed last, caching nothing.
 */
#include "Brookfen/Client/TCtMainWindow.h"

namespace
{
// Starts null, so early calls return FALSE.
TCtMainWindowPosQuery s_pQuery = nullptr;
}

void TCtSetMainWindowPosQuery(TCtMainWindowPosQuery pQuery)
{
    s_pQuery = pQuery;
}

BOOL TCtGetMainWindowPos(int& iLeft, int& iTop)
{
    return s_pQuery ? s_pQuery(iLeft, iTop) : FALSE;
}
