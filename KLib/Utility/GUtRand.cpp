/*
 * Steps one process-wide 32-bit state that wraps on overflow and that GUtSRand replaces.
 */
#include "KLib/Utility/GUtRand.h"

#include <cstdint>

namespace
{
uint32_t s_uRandState = 1;
}

int GUtRand()
{
    s_uRandState = s_uRandState * 214013u + 2531011u;
    return static_cast<int>((s_uRandState >> 16) & 0x7fff);
}

void GUtSRand(unsigned int uSeed)
{
    s_uRandState = uSeed;
}
