/*
 * Pins the output of a random generator with a table of 250 words to reference values, bit for
 * bit. Next() combines the words at two indices that start 103 apart and wrap at the end of the
 * table. Listed runs, a fold over a thousand values, the table right after seeding and the index
 * positions are checked separately, which helps tell a seeding error from a stepping error.
 */
#include "KLib/Utility/GUtR250.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Pasted from the output of tests/support/r250_reference.py (an independent implementation in Python).
// seed 0x00000001, values 0 to 23
const uint32_t kSeed1First[] = {
    0x7308820Cu, 0xFC388BB5u, 0xCFBD4AA6u, 0x9F0F719Fu, 0x574DF8BBu, 0x7538ACF7u,
    0xE49E8466u, 0x742C9F58u, 0x4CD4FCACu, 0x46D41DCBu, 0xDE5BF38Fu, 0xEF8E62F1u,
    0x16770A16u, 0x07793A96u, 0x5AB83D79u, 0x7C994509u, 0x9554A987u, 0x0D7FF880u,
    0xF928388Eu, 0x97135847u, 0x74FA5DEDu, 0x2231977Du, 0x7653D4CEu, 0x1F23D2F1u,
};
// seed 0x12345678, values 0 to 29
const uint32_t kSeed12345678First[] = {
    0x7D6B5932u, 0x87C8663Cu, 0x568E973Bu, 0x8AC66857u, 0x30DDABE2u, 0x29B669A2u,
    0x34D4E91Bu, 0xBB5CDCC3u, 0x5AEDBB7Cu, 0x0FF3464Fu, 0x24BD3C8Cu, 0xDF0FB6EFu,
    0x9B6CBB3Fu, 0x5C5BA11Eu, 0x397E48D3u, 0xE5D65CBEu, 0xF814939Cu, 0x56D4E197u,
    0x6B35587Cu, 0xF98CCDE5u, 0xD423803Du, 0x6262EAB0u, 0xFE27CB09u, 0xE4F0C35Au,
    0xCA7F0C12u, 0x050723B4u, 0x64BD2F72u, 0x39E63890u, 0xA80E1B3Du, 0xB79CC322u,
};
// seed 0x12345678, values 990 to 999
const uint32_t kSeed12345678From990[] = {
    0x7015182Fu, 0x204706DFu, 0x062520B1u, 0x74D1E694u, 0xD96C7CD8u, 0xC6B1C853u,
    0x58288EEEu, 0x448C0CBBu, 0x72C38258u, 0x9C01AE7Cu,
};
// seed 0xFFFFFFFF, values 0 to 11
const uint32_t kSeedFFFFFFFFFirst[] = {
    0xA20F03F7u, 0xA82F0D26u, 0x75298CC5u, 0x95F5A115u, 0x9A76AF2Du, 0xA62FC8A5u,
    0xB8EB07BAu, 0xA7C8EA6Fu, 0x8898A8C9u, 0x8498168Du, 0x6B92A2F5u, 0x4AF4435Fu,
};
// seed 0x00000000, values 250 to 261
const uint32_t kSeed0From250[] = {
    0x00000004u, 0x00000000u, 0x00000000u, 0x80000000u, 0x00000000u, 0x00000000u,
    0x00000000u, 0x00000002u, 0x00000000u, 0x00000000u, 0x40000000u, 0x00000000u,
};
// seed 0x12345678: rotate-left-by-one-and-XOR fold of values 0 to 999
const uint32_t kSeed12345678Fold1000 = 0x9DD61DFAu;

// One stretch of expected output that begins after iSkip discarded values. The array is only
// pointed to and must outlive the case.
struct SequenceCase
{
    uint32_t uSeed;
    int iSkip;
    const uint32_t* pExpected;
    int iCount;
};

// The array is taken by reference so that its length N is deduced and the count cannot disagree
// with the data.
template <int N> SequenceCase Case(uint32_t uSeed, int iSkip, const uint32_t (&a)[N])
{
    return {uSeed, iSkip, a, N};
}
} // namespace

TEST(GUtR250Test, SequenceMatchesReferenceForSeeds)
{
    // The run at 990 lies beyond three wraps of the table. For seed 0 the run starts at 250, where
    // both combined words have been rewritten once: value 250 is 4 because word 206 holds
    // 0x80000000 >> 29 and was XORed into word 103 in the first round.
    const SequenceCase kCases[] = {
        Case(1, 0, kSeed1First),
        Case(0x12345678, 0, kSeed12345678First),
        Case(0x12345678, 990, kSeed12345678From990),
        Case(0xFFFFFFFF, 0, kSeedFFFFFFFFFirst),
        Case(0, 250, kSeed0From250),
    };
    for (const SequenceCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "seed " << std::hex << c.uSeed << " skip " << std::dec << c.iSkip);
        GUtR250 r(c.uSeed);
        for (int n = 0; n < c.iSkip; ++n)
            r.Next();
        for (int n = 0; n < c.iCount; ++n)
            EXPECT_EQ(c.pExpected[n], r.Next()) << "value " << c.iSkip + n;
    }
}

TEST(GUtR250Test, ThousandValuesFoldToReference)
{
    GUtR250 r(0x12345678);
    uint32_t uFold = 0;
    // The rotation makes the order count; a plain XOR would be the same for swapped values.
    for (int n = 0; n < 1000; ++n)
        uFold = ((uFold << 1) | (uFold >> 31)) ^ r.Next();
    EXPECT_EQ(kSeed12345678Fold1000, uFold);
}

TEST(GUtR250Test, SameSeedGivesSameSequenceAndDefaultIsSeedZero)
{
    GUtR250 a(0xCAFEBABE), b(0xCAFEBABE);
    GUtR250 d, z(0);
    // 600 calls pass the end of the table twice, so rewritten words are compared as well as seeded
    // ones.
    for (int n = 0; n < 600; ++n)
    {
        ASSERT_EQ(a.Next(), b.Next());
        ASSERT_EQ(d.Next(), z.Next());
    }
}

TEST(GUtR250Test, SeedZeroTableHoldsOnlyTheBitColumns)
{
    GUtR250 r(0);
    for (int k = 0; k < 250; ++k)
    {
        uint32_t uExpected = 0;
        // Words 3, 10, 17 and so on up to 220 hold one bit each, from 0x80000000 at 3 down to 1 at
        // 220. Without them a zero seed would leave only zeros to XOR, and the output would stay
        // zero.
        if (k >= 3 && (k - 3) % 7 == 0 && (k - 3) / 7 < 32)
            uExpected = 0x80000000u >> ((k - 3) / 7);
        EXPECT_EQ(uExpected, r.GetTableWord(k)) << "k " << k;
    }
    // The first value combines words 0 and 103. Neither is a bit column, as 100 is not a multiple
    // of 7, so the result is 0.
    EXPECT_EQ(0u, r.Next());
}

TEST(GUtR250Test, IndicesWrapBackAfter250Calls)
{
    GUtR250 r(99);
    EXPECT_EQ(0, r.GetIndexI());
    EXPECT_EQ(103, r.GetIndexJ());
    for (int n = 0; n < 147; ++n)
        r.Next();
    EXPECT_EQ(147, r.GetIndexI());
    EXPECT_EQ(0, r.GetIndexJ());
    for (int n = 147; n < 250; ++n)
        r.Next();
    EXPECT_EQ(0, r.GetIndexI());
    EXPECT_EQ(103, r.GetIndexJ());
}
