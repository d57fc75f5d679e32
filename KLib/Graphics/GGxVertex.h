#pragma once
// Plain records of a space's surface geometry, in byte-buffer form only: a position (12 bytes) and a
// triangle with its attribute word (16 bytes).
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class GGxVertex
{
  public:
    GGxVertex() : x(0), y(0), z(0) {}
    // With a null buffer nothing is written; the record size either way.
    int WriteToBuffer(BYTE* pbtBuf) const;
    // The record size, or -1 when fewer bytes are left.
    int ReadFromBuffer(const BYTE* pbtBuf, int iSize);

    float x, y, z;
};

class GGxTriangle
{
  public:
    GGxTriangle() : attribute(0) { index[0] = index[1] = index[2] = 0; }
    int WriteToBuffer(BYTE* pbtBuf) const;
    int ReadFromBuffer(const BYTE* pbtBuf, int iSize);

    int32_t attribute; // handed back by the floor queries for the triangle found
    int32_t index[3];
};
