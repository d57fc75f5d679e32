#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"

int TCtGetQuadrant(float fX, float fY)
{
    if (fX == 0.0f || fY == 0.0f)
        return 0;
    if (fY > 0.0f)
        return fX > 0.0f ? 0 : 1;
    return fX < 0.0f ? 2 : 3;
}
