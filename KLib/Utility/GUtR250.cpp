/*
 * Fills a 250-word table from a 32-bit seed register, then makes each output by XORing two table
 * words 103 apart and storing the result back. The constructors do all the seeding, so Next can
 * follow at once.
 */
#include "KLib/Utility/GUtR250.h"

GUtR250::GUtR250() : m_uSeedState(0)
{
    _Init();
}

GUtR250::GUtR250(uint32_t uSeed) : m_uSeedState(uSeed)
{
    _Init();
}

GUtR250::~GUtR250() = default;

// 32 steps of the seeding register; a state of 0 stays 0.
uint32_t GUtR250::_NextSeedWord()
{
    uint32_t x = m_uSeedState;
    for (int n = 0; n < 32; ++n)
    {
        uint32_t uFeedback = (x ^ (x >> 1) ^ (x >> 2) ^ (x >> 3) ^ (x >> 5) ^ (x >> 7)) & 1u;
        x = (x >> 1) | (x << 31);
        x = (x & ~1u) | uFeedback;
    }
    m_uSeedState = x;
    return x;
}

void GUtR250::_Init()
{
    m_iIndexI = 0;
    m_iIndexJ = kLag;
    for (int k = kTableSize - 1; k >= 0; --k)
        m_auTable[k] = _NextSeedWord();

    // One word per bit column keeps the 32 columns linearly independent.
    uint32_t uMask = 0xFFFFFFFFu;
    uint32_t uBit = 0x80000000u;
    // Rows 3, 10 and so on to 220: row 3 gets bit 31 set, row 10 has bit 31 cleared and bit 30
    // set, and row 220 becomes exactly 1.
    for (int k = 3; uBit != 0; k += 7)
    {
        m_auTable[k] = (m_auTable[k] & uMask) | uBit;
        uMask >>= 1;
        uBit >>= 1;
    }
}

uint32_t GUtR250::Next()
{
    m_auTable[m_iIndexI] ^= m_auTable[m_iIndexJ];
    uint32_t uResult = m_auTable[m_iIndexI];
    if (++m_iIndexI == kTableSize)
        m_iIndexI = 0;
    if (++m_iIndexJ == kTableSize)
        m_iIndexJ = 0;
    return uResult;
}
