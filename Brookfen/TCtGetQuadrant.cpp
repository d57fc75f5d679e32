/*
 * Tests strict signs, so axis points such as (0, -5) fall through to 0.
 */
#include "Brookfen/TCtGetQuadrant.h"

int TCtGetQuadrant(float fX, float fY)
{
    if (fX > 0 && fY > 0)
        return 0;
    if (fX < 0 && fY > 0)
        return 1;
    if (fX < 0 && fY < 0)
        return 2;
    if (fX > 0 && fY < 0)
        return 3;
    return 0;
}
