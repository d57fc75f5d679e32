/*
 * Checks the MD5 code against known digests and checks that the way a message is divided into
 * updates does not change the result. DigestInChunks does the work for nearly all tests: it runs
 * MD5Init, a series of MD5Update calls and MD5Final on one context, then turns the 16 bytes into
 * text with Hex. The lengths are chosen around the 64-byte block and the point where padding
 * spills into a further block. GUtMD5Hex, which goes from bytes to hex text in one call, is tested
 * separately at the end.
 */
#include "KLib/Utility/GUtMD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The test suite of RFC 1321, appendix A.5.
struct Vector
{
    const char* pMessage;
    const char* pDigest;
};
// The last two messages have 62 and 80 bytes and so need two blocks each, the first because of its
// padding alone. The shorter ones fit into one block.
const Vector kRfcVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string Hex(const unsigned char d[16])
{
    std::string s;
    // Two digits and the terminator that snprintf adds. The bytes are unsigned, so a value such as
    // 0xd4 is not sign-extended to more digits, and %02x keeps the leading zero of 0x0c.
    char sz[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(sz, sizeof sz, "%02x", d[i]);
        s += sz;
    }
    return s;
}

// Hashes msg in pieces whose lengths are taken from chunks in turn, starting over at the end of
// the list; an empty list means one single update. With {1, 63} a message of 65 bytes is passed as
// 1, 63 and 1. A length of 0 is allowed as an empty update, but at least one entry must be above 0
// or the loop would never advance.
std::string DigestInChunks(const std::string& msg, const std::vector<uint32_t>& chunks)
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    size_t pos = 0;
    size_t n = 0;
    // For an empty message the loop does not run, so its digest comes from MD5Init and MD5Final
    // alone.
    while (pos < msg.size())
    {
        uint32_t len = chunks.empty() ? (uint32_t)msg.size() : chunks[n++ % chunks.size()];
        // The last piece is shortened to what is left, so a chunk longer than the message passes
        // the whole message and never reads beyond it.
        if (len > msg.size() - pos)
            len = (uint32_t)(msg.size() - pos);
        MD5Update(&ctx, reinterpret_cast<const unsigned char*>(msg.data() + pos), len);
        pos += len;
    }
    unsigned char d[16];
    MD5Final(d, &ctx);
    return Hex(d);
}
} // namespace

TEST(GUtMD5Test, RfcVectorsOneShot)
{
    for (const Vector& v : kRfcVectors)
        EXPECT_EQ(v.pDigest, DigestInChunks(v.pMessage, {})) << '"' << v.pMessage << '"';
}

TEST(GUtMD5Test, RfcVectorsInChunksOfEverySize)
{
    // The longest message has 80 bytes, so sizes up to 81 cover single bytes, pieces just below
    // and above a block, the exact length and one byte too many.
    for (const Vector& v : kRfcVectors)
        for (uint32_t c = 1; c <= 81; ++c)
            EXPECT_EQ(v.pDigest, DigestInChunks(v.pMessage, {c})) << '"' << v.pMessage << "\" chunk " << c;
}

TEST(GUtMD5Test, ChunkedEqualsOneShotAroundBlockAndPaddingBoundaries)
{
    // Lengths where the padding needs one or two blocks, and chunk patterns that end on a block boundary.
    const size_t kLengths[] = {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000};
    // {64} keeps to whole blocks, and {1, 63} completes a block with its second call. {0, 7, 64,
    // 3} begins with an empty update and then passes 64 bytes while 7 are already waiting, so that
    // piece crosses a block boundary. {128} hands over two blocks in one call. With {55, 1} the
    // context holds 56 bytes after two calls, the first length whose padding needs another block.
    const std::vector<uint32_t> kPatterns[] = {{64}, {1, 63}, {0, 7, 64, 3}, {55, 1}, {128}};
    for (size_t len : kLengths)
    {
        std::string msg(len, '\0');
        // The cast keeps the low 8 bits: i = 0 gives 3, i = 1 gives 10 and i = 37 gives 262 - 256
        // = 6. As 7 is odd, 256 bytes pass before the sequence repeats, so neighbouring blocks
        // differ and mixing them up would change the digest.
        for (size_t i = 0; i < len; ++i)
            msg[i] = (char)(i * 7 + 3);
        std::string one = DigestInChunks(msg, {});
        for (const auto& p : kPatterns)
            EXPECT_EQ(one, DigestInChunks(msg, p)) << "length " << len;
    }
}

// Digests of the first n bytes of the sequence byte i = i * 7 + 3, for n = 0..130 (from Python's hashlib):
// every length a padding of one or two blocks can follow, over up to two full blocks.
const char* const kPrefixDigests[131] = {
    "d41d8cd98f00b204e9800998ecf8427e", "8666683506aacd900bbd5a74ac4edf68",
    "c950ee5a697ceb1f1feafbca1147e254", "c9aee4810523ef8658121b8d492c6b41",
    "12508583d13baad57b58e0726ea91e98", "e318134e0ab2b7ab76c3876039f1c956",
    "e9d72b73add17cc32f4cb3c8c979a7ae", "cba0d4629465fa7ec898b1c04cb03904",
    "dab7d36c74183625ebceb4b3107d7e43", "94b32a20105751663116174b88c2feeb",
    "de1951cfd0dbdefcba237c7fd286b9e0", "4e20fb9e1ef5f854da04bd344092b6b5",
    "f872e64a6563c1fbdd486519ceda7581", "6580730e887f62b12a485f4ff03350ed",
    "0d302a05ceff16256dd7a5bd9300abf1", "a102af85951589c6397769d540865d4a",
    "93498065c90c7511629efc2a676cf256", "4e208ba7eda62e0fa7ce53387b02236d",
    "b063b0549163d220de1edd8a23b7b054", "ccb02c714bea290cded09732177d60b1",
    "b8db27b9098b351f2c0e7cab19289ed9", "9d51fbb3d75b7cf2c04e89615deb3921",
    "fe2bfa4a5af2ff39513368bed61769ca", "340a4188399e519adea4e7edd04c5496",
    "e53d52b691185dac65b8b327aab3e6d1", "4d13bdcb07302dddddc7ebebe5d79212",
    "a95d97bd92e42b61b54636e1a99f4cf5", "4b0da2e00a8a878848e1e8b7cecb8928",
    "7cb900b7d359fbc78c012f4b6fae2dc7", "1dc74ac243c8e8f15ab4f808c3f3df42",
    "455a0b77b347d98d102aef299878eeb4", "92d60eb7b58a4d66ad90b7935bfb33d5",
    "37e883d2c833cc697211727308d724e7", "559f842ab304a042cfcd6fad8713c61a",
    "bb7e61e5edbf72ff13c9fa4cf39999ab", "2ec00911fe3c0df28aa439f0985648dc",
    "e98df37143bb29417de8cb9dc5a3af3b", "7e5fc19c3dd2eefa0c469d1266ad28b2",
    "4caf8c4a661fa2443851f9717e27bfb3", "8fc9ad3f85168a8a79f83b9bd58b4700",
    "37d232517ba04c6989f1d5cee71209a0", "226587391a23f0454409dfa5610a0612",
    "7e64c287a80f89d9a81f324b6c134551", "73defb1b45f61588f2b0f0118f1689df",
    "c85aa221217beedb0191eb8764398c0c", "a7970086cb1f04f00782175f87507d9d",
    "49a71debb41eeb0cc8e14deea9827011", "dc081b0003ee8addefa76b0c4f465c67",
    "5117f4269ca5456f8dd0e47ddd3e0832", "84082d3a501ab9084b27c42000a2ab2d",
    "e4533360af50a086d3dec70231442d2d", "d480ff0eb166e7f0ae0199e979c950aa",
    "9381ce04c4b7d19016af251a8034a15d", "c2322828c65bcd66ec9fa1e2f6e56b5b",
    "eb5acae65a800805a13648f23dea0327", "52c0e574e1198de5fe3f8f11440dcb1b",
    "46c9907fc908ee68b1e7b8e71286a518", "1c805dd236c35cab25fcb1bc73802c51",
    "bca54f0684135200890418305d71acac", "01344f4f53fcb77c6f85b7c808411ee8",
    "88cedcdc923e0dc7346f92cc4cee4179", "0fae1a833824da26a06af17d24b5e783",
    "8eece4c814dc5eb0d6722df349794fe0", "a62f6d59e837867693f042f5b8f5a236",
    "7160b8fb5e9e4023d549c3971fbaeead", "70bd662e7aefbda85a0f7244167b7897",
    "a7e438b4b549aeac81d58ce084a8cc82", "91bbae8b4023df9d1865084b12770b41",
    "c28d503f96863ccadd87b48683251719", "8db68bc8c28f7e611403d41803363731",
    "5c9fb9f228663ac48fc9d6d7dab17e42", "26e7e113db273c68b0fc3ce4660fc5e2",
    "f9019e69c0b288ca2b635cfa0de38932", "5e422c5ded3c8a8396dfbad7d51601c0",
    "31ba317e4f6e5232ba904d6bba662218", "394aece866fa562b3a41a8e2ddf95f06",
    "5a467d47a0008e0fe77b3f7bb253a5b6", "b1e0930eb117db227c0a6c26b8b8d7e0",
    "9c1563ad259fe66a027e326a2230ab45", "87db68ef4d37224dd5046e45c90c5225",
    "f5b2e38db29de5b31a296c40c74ec344", "28e7be2dcbe1dcff632ca0efbed25d77",
    "8f5e295eb32a428971373489fd344024", "2754ef51ebf880201a029a6e9db1c6d8",
    "8421086f83cccc468349d475d38cda0e", "4d1280f4e99de07e63be0e3bcf144bf9",
    "ef4084f1ca79ad69bd70fe495db9ac67", "aa8d862a6f1357c1042ae12aba2dfc39",
    "5b24ebccd1c2488249709661fe45bb3a", "550fc67477f8007d1d5b8e7638fdb9b5",
    "a1f38bc207e8b3e316ef8072d3a9248a", "2527ae8df6f82117cc25441523944bac",
    "990c88dfd119106f0bd06aa464b41aff", "8e7b3ba41fcb83e3c85a6d9910f52832",
    "e9a01abe4ccedb7089319eec7e9f016d", "a5fdaa14db8fc0b635dbab5c72e3c178",
    "d43267cd1eba7a9af38f0a4689c32f69", "a909d98112ba19ce7e61a6bfee384151",
    "48486757a618701bbe40c31991341658", "03d21478673a8cbc41cc175cf82f4942",
    "f85d474760cb48f459327ba2209c185d", "1a30d5aeaa6b1dfdd86c7a9326a3a5d1",
    "0617fe93a0083d59a32aa3dc527d11f1", "a196bddcad45f15e5b5ecc17715a38fd",
    "a55daca3482d9d27a7ad621b73060dd4", "6e6c42ffecf0185840ec8e0db22381cf",
    "76d55aad95f3e42ff4bd457c9dc9ac8f", "38aba8bd6468a7577ef401c722d59170",
    "3e3714728d6560752fa4266bf28857f2", "5ddb36773fe9a86bc0f590e88583b807",
    "0ccd30cfa455fae2b4a073b0a7fb9afe", "13f00cb15f0c3fe588d1c17cde14b38f",
    "5fe6a9f76b541ec645559589da9a088a", "d4be13fd3019b6e959e11ff06e5671ae",
    "0faf24d27038b7f40b10efdb45bba699", "7b2107ccf358fd50d04be7572cb2a031",
    "9da080404bb3ef7b13abc1595ca0556d", "2268de7b9d7e1f34ecfdf5dc3629159b",
    "f7ee9ac5422f3dde35ddca3d87bf365b", "e84905d4214f4d1ca56c2cdcc152b143",
    "e3eb5a6c8669ea01a8c185b8abc8a5dc", "82f02aff7c685d5ef5f6abdfc38fd04f",
    "3264d4667a3f9b010916fdae50703f40", "0134c9c6cc77c9406fee9f9ab05e226f",
    "30b6c4313c98897e504387b98777ac6d", "55580346bc5457bde04f67ce8a5b0df5",
    "5e1ada0df43aedbcf8b20751d806693e", "acce2474d6cc8302120d09c818d17ef7",
    "10b2da1a82f16d99a81a7203fe9f02cb", "03fefbbcebe2959cf2270241aafe0250",
    "4298951876af905376a025f7279651c2",
};

// The index into the table is the message length, so entry 0 is the empty message and 131 entries
// serve lengths 0 to 130. The bytes must follow the same formula that the table was made with.
TEST(GUtMD5Test, EveryLengthUpTo130MatchesKnownDigests)
{
    std::string all(130, '\0');
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = (char)(i * 7 + 3);
    for (size_t n = 0; n <= 130; ++n)
    {
        std::string msg = all.substr(0, n);
        EXPECT_EQ(kPrefixDigests[n], DigestInChunks(msg, {})) << "length " << n;
        EXPECT_EQ(kPrefixDigests[n], DigestInChunks(msg, {1})) << "length " << n << " byte by byte";
        // 63 bytes leave one place free in the block, so the following 2 bytes fill it and start
        // the next one. The third piece then ends exactly at 128.
        EXPECT_EQ(kPrefixDigests[n], DigestInChunks(msg, {63, 2})) << "length " << n << " in 63 and 2";
    }
}

TEST(GUtMD5Test, MillionAsMatchesKnownDigest)
{
    std::string msg(1000000, 'a');
    // 1000000 bytes are 244 pieces of 4096 and a last one of 576. This takes the running length
    // far beyond the short messages above, to 8000000 bits.
    EXPECT_EQ("7707d6ae4e027c70eea2a935c2296f21", DigestInChunks(msg, {4096}));
}

TEST(GUtMD5Test, HexFormIsThirtyTwoLowercaseCharactersWithoutTerminator)
{
    for (const Vector& v : kRfcVectors)
    {
        char sz[33];
        // The buffer has one byte more than the result needs. Filled with '#' beforehand, its last
        // byte shows whether a terminator was written after the 32 digits.
        std::memset(sz, '#', sizeof sz);
        GUtMD5Hex(v.pMessage, std::strlen(v.pMessage), sz);
        EXPECT_EQ('#', sz[32]) << v.pMessage;
        EXPECT_EQ(std::string(v.pDigest), std::string(sz, 32)) << v.pMessage;
    }
    // An icon of 1728 zero bytes, as `head -c 1728 /dev/zero | md5sum` gives it.
    std::vector<unsigned char> zeros(1728, 0);
    // Exactly 32 bytes, with no room for a terminator, so the string below has to be built with an
    // explicit length. The 1728 input bytes are 27 full blocks, which leaves the padding in a
    // block of its own.
    char sz[32];
    GUtMD5Hex(zeros.data(), zeros.size(), sz);
    EXPECT_EQ("442f447dedf30e3a44cd5c05b803ac2e", std::string(sz, 32));
}
