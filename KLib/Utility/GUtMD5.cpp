/*
 * Computes MD5 digests, either piece by piece or in one call. MD5Init sets up a context, MD5Update
 * may then be called any number of times with pieces of any split, and MD5Final pads the message,
 * writes the digest and wipes the context. The context carries the running state, the message
 * length in bits and up to 63 bytes that do not yet fill a block; MD5Transform mixes each full
 * 64-byte block into the state. GUtMD5Hex runs the whole sequence and gives the digest as text.
 */
#include "KLib/Utility/GUtMD5.h"

#include "KLib/Utility/GUtByteOrder.h"

#include <bit>
#include <cstring>

namespace
{
// The four round functions, in forms with fewer operations on the chain through b.
inline uint32_t F(uint32_t b, uint32_t c, uint32_t d)
{
    // Picks the bit of c where b is 1 and the bit of d where b is 0: with b = 1 the two d terms
    // cancel and leave c, with b = 0 only d remains.
    return d ^ (b & (c ^ d));
}
inline uint32_t H(uint32_t b, uint32_t c, uint32_t d)
{
    return b ^ c ^ d;
}
inline uint32_t I(uint32_t b, uint32_t c, uint32_t d)
{
    return c ^ (b | ~d);
}

// One step: the message word and the constant are added first, off the chain through b.
#define GUT_MD5_STEP(f, a, b, c, d, x, t, s)                                                                 \
    a += (x) + (uint32_t)(t);                                                                                \
    a += f(b, c, d);                                                                                         \
    a = std::rotl(a, s) + b;
// The second round's (b & d) | (c & ~d) as a sum of its two disjoint halves: only b & d waits for b.
#define GUT_MD5_STEP_G(a, b, c, d, x, t, s)                                                                  \
    a += (x) + (uint32_t)(t) + (c & ~d);                                                                     \
    a += b & d;                                                                                              \
    a = std::rotl(a, s) + b;

// Stores words with the low byte first on any machine: 0x67452301 becomes 01 23 45 67. pOut needs
// 4 * iWords bytes.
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

// Has to run before the first MD5Update and again before a context is reused. The buffer needs no
// clearing, as a zero count marks it as empty.
void MD5Init(MD5_CTX* pContext)
{
    pContext->count[0] = pContext->count[1] = 0;
    pContext->state[0] = 0x67452301;
    pContext->state[1] = 0xefcdab89;
    pContext->state[2] = 0x98badcfe;
    pContext->state[3] = 0x10325476;
}

// Mixes one block into state. The words are read low byte first, so the result does not depend on
// the machine's byte order, and block needs no alignment because x is a copy.
void MD5Transform(uint32_t state[4], const unsigned char block[64])
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = GUtGetLE32(block + 4 * i);

    // The steps work on copies, since the old state is added to the result at the end.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Four rounds of 16 steps use every message word once per round. The registers change places
    // from step to step instead of being moved, so the argument order a, d, c, b matters. Step i,
    // from 0, takes word i in the first round, (5i + 1) mod 16 in the second, (3i + 5) mod 16 in
    // the third and 7i mod 16 in the fourth.
    GUT_MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7)
    GUT_MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12)
    GUT_MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17)
    GUT_MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22)
    GUT_MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7)
    GUT_MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12)
    GUT_MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17)
    GUT_MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22)
    GUT_MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7)
    GUT_MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12)
    GUT_MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17)
    GUT_MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22)
    GUT_MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7)
    GUT_MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12)
    GUT_MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17)
    GUT_MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22)

    GUT_MD5_STEP_G(a, b, c, d, x[1], 0xf61e2562, 5)
    GUT_MD5_STEP_G(d, a, b, c, x[6], 0xc040b340, 9)
    GUT_MD5_STEP_G(c, d, a, b, x[11], 0x265e5a51, 14)
    GUT_MD5_STEP_G(b, c, d, a, x[0], 0xe9b6c7aa, 20)
    GUT_MD5_STEP_G(a, b, c, d, x[5], 0xd62f105d, 5)
    GUT_MD5_STEP_G(d, a, b, c, x[10], 0x02441453, 9)
    GUT_MD5_STEP_G(c, d, a, b, x[15], 0xd8a1e681, 14)
    GUT_MD5_STEP_G(b, c, d, a, x[4], 0xe7d3fbc8, 20)
    GUT_MD5_STEP_G(a, b, c, d, x[9], 0x21e1cde6, 5)
    GUT_MD5_STEP_G(d, a, b, c, x[14], 0xc33707d6, 9)
    GUT_MD5_STEP_G(c, d, a, b, x[3], 0xf4d50d87, 14)
    GUT_MD5_STEP_G(b, c, d, a, x[8], 0x455a14ed, 20)
    GUT_MD5_STEP_G(a, b, c, d, x[13], 0xa9e3e905, 5)
    GUT_MD5_STEP_G(d, a, b, c, x[2], 0xfcefa3f8, 9)
    GUT_MD5_STEP_G(c, d, a, b, x[7], 0x676f02d9, 14)
    GUT_MD5_STEP_G(b, c, d, a, x[12], 0x8d2a4c8a, 20)

    GUT_MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4)
    GUT_MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11)
    GUT_MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16)
    GUT_MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23)
    GUT_MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4)
    GUT_MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11)
    GUT_MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16)
    GUT_MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23)
    GUT_MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4)
    GUT_MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11)
    GUT_MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16)
    GUT_MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23)
    GUT_MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4)
    GUT_MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11)
    GUT_MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16)
    GUT_MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23)

    GUT_MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6)
    GUT_MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10)
    GUT_MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15)
    GUT_MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21)
    GUT_MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6)
    GUT_MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10)
    GUT_MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15)
    GUT_MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21)
    GUT_MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6)
    GUT_MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
    GUT_MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15)
    GUT_MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21)
    GUT_MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6)
    GUT_MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10)
    GUT_MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
    GUT_MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21)

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5Update(MD5_CTX* pContext, const unsigned char* pInput, uint32_t uInputLen)
{
    // The count is in bits, so shifting by 3 gives bytes and the mask gives the fill of the
    // buffer: after 70 bytes the count is 560 and the index 6.
    uint32_t uIndex = (pContext->count[0] >> 3) & 0x3F;
    uint32_t uBitsLow = uInputLen << 3;
    pContext->count[0] += uBitsLow;
    // A sum smaller than what was added means that the low word wrapped, so one is carried.
    if (pContext->count[0] < uBitsLow)
        ++pContext->count[1];
    // These are the three top bits that the shift by 3 pushed out: a length of 0x20000000 adds 0
    // to the low word and 1 here.
    pContext->count[1] += uInputLen >> 29;

    // With 6 bytes waiting and 200 coming in, 58 complete the first block, two more blocks are
    // read straight from the input, and the last 14 bytes go to the start of the buffer.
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
    // With nothing left over the copy is skipped, so an empty piece never touches pInput.
    if (uInputLen > i)
        std::memcpy(&pContext->buffer[uIndex], &pInput[i], uInputLen - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* pContext)
{
    static const unsigned char kPadding[64] = {0x80};
    unsigned char bits[8];
    // The length is saved first because the padding goes through MD5Update, which adds to the
    // count.
    Encode(bits, pContext->count, 2);

    uint32_t uIndex = (pContext->count[0] >> 3) & 0x3f;
    // Pads to 56 bytes past a block boundary, leaving 8 for the length. With 6 bytes waiting it
    // adds 50; with 60 there is no room for the length, so 60 more run on into another block. The
    // result lies between 1 (at 55) and 64 (at 56), which is all kPadding holds.
    uint32_t uPadLen = (uIndex < 56) ? (56 - uIndex) : (120 - uIndex);
    MD5Update(pContext, kPadding, uPadLen);
    // These 8 bytes complete the block, so the last transform runs here and the state is final
    // before it is encoded.
    MD5Update(pContext, bits, 8);
    Encode(digest, pContext->state, 4);
    // Leaves no message data behind; the zeroed state is no valid start, so the context needs
    // MD5Init before further use.
    std::memset(pContext, 0, sizeof(*pContext));
}

// Writes exactly 32 lowercase digits and no terminator; a caller who wants a C string adds it.
// With uLen 0 pData is never read.
void GUtMD5Hex(const void* pData, size_t uLen, char szHex[32])
{
    static const char kDigits[] = "0123456789abcdef";
    MD5_CTX ctx;
    MD5Init(&ctx);
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    // The context counts in 32-bit steps.
    while (uLen > 0)
    {
        // Each step is at most 1 GiB, which fits the 32-bit length and is a whole number of
        // blocks; 5 GiB takes five calls.
        uint32_t uStep = uLen > 0x40000000u ? 0x40000000u : (uint32_t)uLen;
        MD5Update(&ctx, p, uStep);
        p += uStep;
        uLen -= uStep;
    }
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    for (int i = 0; i < 16; ++i)
    {
        // The high half of each byte comes first: 0x3f gives "3f".
        szHex[2 * i] = kDigits[digest[i] >> 4];
        szHex[2 * i + 1] = kDigits[digest[i] & 15];
    }
}
