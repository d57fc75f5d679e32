/*
 * Copies surface positions and triangles to and from packed byte records in the machine's byte
 * order, using memcpy so that the buffer may have any alignment.
 */
#include "KLib/Graphics/GGxVertex.h"

#include "KLib/Utility/GUtAssert.h"

#include <cstring>

int GGxVertex::WriteToBuffer(BYTE* pbtBuf) const
{
    if (pbtBuf)
    {
        std::memcpy(pbtBuf, &x, 4);
        std::memcpy(pbtBuf + 4, &y, 4);
        std::memcpy(pbtBuf + 8, &z, 4);
    }
    return 12;
}

int GGxVertex::ReadFromBuffer(const BYTE* pbtBuf, int iSize)
{
    GUT_ASSERT(pbtBuf);
    // Refused before any coordinate is set, so the vertex keeps its old values.
    if (iSize < 12)
        return -1;
    std::memcpy(&x, pbtBuf, 4);
    std::memcpy(&y, pbtBuf + 4, 4);
    std::memcpy(&z, pbtBuf + 8, 4);
    return 12;
}

int GGxTriangle::WriteToBuffer(BYTE* pbtBuf) const
{
    if (pbtBuf)
    {
        std::memcpy(pbtBuf, &attribute, 4);
        // The three indices go as one block after the attribute.
        std::memcpy(pbtBuf + 4, index, 12);
    }
    return 16;
}

int GGxTriangle::ReadFromBuffer(const BYTE* pbtBuf, int iSize)
{
    GUT_ASSERT(pbtBuf);
    if (iSize < 16)
        return -1;
    std::memcpy(&attribute, pbtBuf, 4);
    std::memcpy(index, pbtBuf + 4, 12);
    return 16;
}
