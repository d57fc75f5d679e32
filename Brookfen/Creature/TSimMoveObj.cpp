#include "Brookfen/Creature/TSimMoveObj.h"

// SIMSMOOTH sets it through the stage's command.
int g_iSimMoveSmoothMode = 1;

int& SimMoveSmoothMode()
{
    return g_iSimMoveSmoothMode;
}
