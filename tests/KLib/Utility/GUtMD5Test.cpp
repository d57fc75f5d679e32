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
    char sz[3];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(sz, sizeof sz, "%02x", d[i]);
        s += sz;
    }
    return s;
}

std::string DigestInChunks(const std::string& msg, const std::vector<uint32_t>& chunks)
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    size_t pos = 0;
    size_t n = 0;
    while (pos < msg.size())
    {
        uint32_t len = chunks.empty() ? (uint32_t)msg.size() : chunks[n++ % chunks.size()];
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
    for (const Vector& v : kRfcVectors)
        for (uint32_t c = 1; c <= 81; ++c)
            EXPECT_EQ(v.pDigest, DigestInChunks(v.pMessage, {c})) << '"' << v.pMessage << "\" chunk " << c;
}

TEST(GUtMD5Test, ChunkedEqualsOneShotAroundBlockAndPaddingBoundaries)
{
    // Lengths where the padding needs one or two blocks, and chunk patterns that end on a block boundary.
    const size_t kLengths[] = {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000};
    const std::vector<uint32_t> kPatterns[] = {{64}, {1, 63}, {0, 7, 64, 3}, {55, 1}, {128}};
    for (size_t len : kLengths)
    {
        std::string msg(len, '\0');
        for (size_t i = 0; i < len; ++i)
            msg[i] = (char)(i * 7 + 3);
        std::string one = DigestInChunks(msg, {});
        for (const auto& p : kPatterns)
            EXPECT_EQ(one, DigestInChunks(msg, p)) << "length " << len;
    }
}

TEST(GUtMD5Test, MillionAsMatchesKnownDigest)
{
    std::string msg(1000000, 'a');
    EXPECT_EQ("7707d6ae4e027c70eea2a935c2296f21", DigestInChunks(msg, {4096}));
}
