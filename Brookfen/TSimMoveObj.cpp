/*
 * Holds one mode value for the whole program, 1 at start; callers change it through the returned
 * reference.
 */
#include "Brookfen/TSimMoveObj.h"

int& SimMoveSmoothMode()
{
    static int s_iMode = 1;
    return s_iMode;
}
