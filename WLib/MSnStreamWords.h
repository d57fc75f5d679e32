#pragma once
// Little-endian 32-bit words and fixed 100-byte names of the scene records. A short read gives 0 and
// leaves the stream's end-of-file mark for the list loader to see.
#include "KLib/Utility/GUtByteOrder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace msn_stream
{
inline void WriteInt(FILE* pFile, int i)
{
    unsigned char ab[4];
    GUtPutLE32(ab, static_cast<uint32_t>(i));
    std::fwrite(ab, 1, 4, pFile);
}

inline void WriteFloat(FILE* pFile, float f)
{
    unsigned char ab[4];
    GUtPutLEFloat(ab, f);
    std::fwrite(ab, 1, 4, pFile);
}

inline int ReadInt(FILE* pFile)
{
    unsigned char ab[4] = {};
    if (std::fread(ab, 1, 4, pFile) != 4)
        return 0;
    return static_cast<int>(GUtGetLE32(ab));
}

inline float ReadFloat(FILE* pFile)
{
    unsigned char ab[4] = {};
    if (std::fread(ab, 1, 4, pFile) != 4)
        return 0.0f;
    return GUtGetLEFloat(ab);
}

const int kNameLength = 100;

inline void WriteName(FILE* pFile, const char* pName)
{
    std::fwrite(pName, 1, kNameLength, pFile);
}

// The last byte is always a terminator, whatever the file holds.
inline void ReadName(FILE* pFile, char* pName)
{
    size_t n = std::fread(pName, 1, kNameLength, pFile);
    if (n < static_cast<size_t>(kNameLength))
        std::memset(pName + n, 0, kNameLength - n);
    pName[kNameLength - 1] = '\0';
}
} // namespace msn_stream
