#include "KLib/Utility/GUtMD5.h"

#include <cstring>

namespace
{
const uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void Encode(unsigned char* pOut, const uint32_t* pIn, int iWords)
{
    for (int i = 0; i < iWords; ++i)
    {
        pOut[4 * i] = (unsigned char)(pIn[i] & 0xff);
        pOut[4 * i + 1] = (unsigned char)((pIn[i] >> 8) & 0xff);
        pOut[4 * i + 2] = (unsigned char)((pIn[i] >> 16) & 0xff);
        pOut[4 * i + 3] = (unsigned char)((pIn[i] >> 24) & 0xff);
    }
}
} // namespace

void MD5Init(MD5_CTX* pContext)
{
    pContext->count[0] = pContext->count[1] = 0;
    pContext->state[0] = 0x67452301;
    pContext->state[1] = 0xefcdab89;
    pContext->state[2] = 0x98badcfe;
    pContext->state[3] = 0x10325476;
}

void MD5Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = (uint32_t)block[4 * i] | ((uint32_t)block[4 * i + 1] << 8) | ((uint32_t)block[4 * i + 2] << 16) |
               ((uint32_t)block[4 * i + 3] << 24);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        int g;
        switch (i / 16)
        {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        uint32_t t = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kT[i] + x[g], kShift[i / 16][i % 4]);
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5Update(MD5_CTX* pContext, const unsigned char* pInput, uint32_t uInputLen)
{
    uint32_t uIndex = (pContext->count[0] >> 3) & 0x3F;
    uint32_t uBitsLow = uInputLen << 3;
    pContext->count[0] += uBitsLow;
    if (pContext->count[0] < uBitsLow)
        ++pContext->count[1];
    pContext->count[1] += uInputLen >> 29;

    uint32_t uPartLen = 64 - uIndex;
    uint32_t i = 0;
    if (uInputLen >= uPartLen)
    {
        std::memcpy(&pContext->buffer[uIndex], pInput, uPartLen);
        MD5Transform(pContext->state, pContext->buffer);
        for (i = uPartLen; i + 63 < uInputLen; i += 64)
            MD5Transform(pContext->state, &pInput[i]);
        uIndex = 0;
    }
    if (uInputLen > i)
        std::memcpy(&pContext->buffer[uIndex], &pInput[i], uInputLen - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* pContext)
{
    static const unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    Encode(bits, pContext->count, 2);

    uint32_t uIndex = (pContext->count[0] >> 3) & 0x3f;
    uint32_t uPadLen = (uIndex < 56) ? (56 - uIndex) : (120 - uIndex);
    MD5Update(pContext, kPadding, uPadLen);
    MD5Update(pContext, bits, 8);
    Encode(digest, pContext->state, 4);
    std::memset(pContext, 0, sizeof(*pContext));
}
