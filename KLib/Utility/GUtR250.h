#pragma once
// R250 generalised feedback shift-register generator (Kirkpatrick and Stoll). The packet cipher's key
// stream comes from it, so the sequence for a seed is part of the wire protocol and must stay bit-exact.
#include <cstdint>

class GUtR250
{
public:
    GUtR250();
    explicit GUtR250(uint32_t uSeed);
    ~GUtR250();

    uint32_t Next();

    int GetIndexI() const { return m_iIndexI; }
    int GetIndexJ() const { return m_iIndexJ; }
    uint32_t GetTableWord(int k) const { return m_auTable[k]; }

private:
    static const int kTableSize = 250;
    static const int kLag = 103;

    void _Init();
    uint32_t _NextSeedWord();

    uint32_t m_uSeedState;
    int32_t m_iIndexI;
    int32_t m_iIndexJ;
    uint32_t m_auTable[kTableSize];
};
