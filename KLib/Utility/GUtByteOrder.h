#pragma once
// Little-endian fields of files, reports and packets, read and written byte by byte so that neither the
// host's byte order nor alignment matters.
#include <cstdint>

inline uint16_t GUtGetLE16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t GUtGetLE32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t GUtGetLE64(const unsigned char* p)
{
    return uint64_t(GUtGetLE32(p)) | uint64_t(GUtGetLE32(p + 4)) << 32;
}

// Written out so that the compiler merges the four stores into one.
inline void GUtPutLE32(unsigned char* p, uint32_t u)
{
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

inline void GUtPutLE64(unsigned char* p, uint64_t u)
{
    GUtPutLE32(p, static_cast<uint32_t>(u));
    GUtPutLE32(p + 4, static_cast<uint32_t>(u >> 32));
}

// A 32-bit float by its IEEE bits.
inline float GUtGetLEFloat(const unsigned char* p)
{
    const uint32_t u = GUtGetLE32(p);
    float f;
    __builtin_memcpy(&f, &u, sizeof f);
    return f;
}

inline void GUtPutLEFloat(unsigned char* p, float f)
{
    uint32_t u;
    __builtin_memcpy(&u, &f, sizeof u);
    GUtPutLE32(p, u);
}
