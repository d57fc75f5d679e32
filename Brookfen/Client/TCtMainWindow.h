#pragma once
// The client's main window as the rest of the game sees it before the window code is in reach: the
// screen position of its top-left corner. The window code installs the query when it makes the window.
#include "KLib/Utility/GUtTypes.h"

typedef BOOL (*TCtMainWindowPosQuery)(int& iLeft, int& iTop);

// Null removes the query (no window).
void TCtSetMainWindowPosQuery(TCtMainWindowPosQuery pQuery);
// FALSE, leaving the arguments alone, while there is no window.
BOOL TCtGetMainWindowPos(int& iLeft, int& iTop);
