/*
 * Exercises the growing byte buffer and the fixed-size bit array through their public calls. Each
 * buffer test starts with an empty buffer, lets writes move the position along with the end, then
 * seeks back when it wants to read the data again. The bit array has a single index that writes
 * and reads both advance, so the order of calls decides which value is reached. The last test
 * checks that running past that index ends the process and leaves a line in the debug log.
 */
#include "KLib/Utility/GUtStream.h"

#include "KLib/Memory/CSystem.h"

#include "support/DebugLogFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(GUtBufferTest, GrowsByDoublingAndKeepsItsBytes)
{
    GUtBuffer b;
    EXPECT_EQ(1024u, b.Capacity());
    std::vector<char> in(3000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (char)i;
    b.Write(in.data(), 1000);
    b.Write(in.data() + 1000, 500);
    EXPECT_EQ(2048u, b.Capacity());
    EXPECT_EQ(1500, b.Size());
    EXPECT_EQ(0, std::memcmp(in.data(), b.Data(), 1500));
    // 1500 + 3000 = 4500 bytes do not fit 4096, so this single write has to double twice, from
    // 2048 to 8192.
    b.Write(in.data(), 3000);
    EXPECT_EQ(8192u, b.Capacity());
}

TEST(GUtBufferTest, WriteTheBufferCannotGrowForIsDropped)
{
    if (KLib::Memory::CSystem::GetMode() == KLib::Memory::CSystem::MODE_OFF)
        GTEST_SKIP() << "the runtime's new may serve 2 GiB";
    GUtBuffer b;
    b.Write("abc", 3);
    // Doubling would ask for 2 GiB, more than the memory system serves: nothing is read from the
    // source, nothing is written.
    const char cSource = 'x';
    b.Write(&cSource, 0x7FFFFF00u);
    EXPECT_EQ(3, b.Size());
    EXPECT_EQ(3, b.Position());
    EXPECT_EQ(1024u, b.Capacity());
    EXPECT_EQ(0, std::memcmp("abc", b.Data(), 3));
    // The dropped write leaves the buffer usable: a later write that fits is appended at the old
    // position.
    b.Write("d", 1);
    EXPECT_EQ(4, b.Size());
}

TEST(GUtBufferTest, SeekAndShortReads)
{
    GUtBuffer b;
    std::vector<char> in(1500, 'z');
    b.Write(in.data(), (DWORD)in.size());
    EXPECT_TRUE(b.IsEnd());
    // A seek target must lie below the size, so the end itself, 1500, is refused although writing
    // leaves the position there.
    EXPECT_FALSE(b.Seek(1500));
    EXPECT_TRUE(b.Seek(1499));
    EXPECT_TRUE(b.Seek(1495));
    char out[10];
    // Only 1500 - 1495 = 5 bytes remain, so a request for 10 is served in part and the count tells
    // how many arrived.
    EXPECT_EQ(5u, b.Read(out, 10));
    EXPECT_EQ(1500, b.Position());
    EXPECT_EQ(0u, b.Read(out, 10));
}

TEST(GUtBufferTest, OperatorsWriteTheirWidths)
{
    struct Case
    {
        const char* pName;
        void (*put)(GUtBuffer&);
        int iBytes;
    };
    const Case kCases[] = {
        {"text", [](GUtBuffer& b) { b << "abc"; }, 3},
        {"string", [](GUtBuffer& b) { b << GUtString("abcd"); }, 4},
        {"double", [](GUtBuffer& b) { b << 1.5; }, 8},
        {"float", [](GUtBuffer& b) { b << 1.5f; }, 4},
        {"int", [](GUtBuffer& b) { b << 7; }, 4},
        {"long", [](GUtBuffer& b) { b << 7L; }, 4},
        {"unsigned long", [](GUtBuffer& b) { b << 7UL; }, 4},
        {"char", [](GUtBuffer& b) { b << 'x'; }, 1},
        {"unsigned char", [](GUtBuffer& b) { b << (unsigned char)0xFE; }, 1},
    };
    for (const Case& c : kCases)
    {
        GUtBuffer b;
        c.put(b);
        EXPECT_EQ(c.iBytes, b.Size()) << c.pName;
    }
}

TEST(GUtBufferTest, ValuesReadBackInOrder)
{
    GUtBuffer b;
    b << -5 << 0x12345678L << 2.25f << 0.125 << 'q';
    // A long is stored as four little-endian bytes.
    EXPECT_EQ(0x78, (unsigned char)b.Data()[4]);
    ASSERT_TRUE(b.Seek(0));
    int i = 0;
    long l = 0;
    float f = 0;
    double d = 0;
    char c = 0;
    b >> i >> l >> f >> d >> c;
    EXPECT_EQ(-5, i);
    EXPECT_EQ(0x12345678L, l);
    EXPECT_EQ(2.25f, f);
    EXPECT_EQ(0.125, d);
    EXPECT_EQ('q', c);
    EXPECT_TRUE(b.IsEnd());
}

TEST(GUtBitArrayTest, StoresBitsAndClears)
{
    GUtBitArray a(3);
    EXPECT_TRUE(a.IsAllZero());
    a.WriteBit(1);
    a.WriteBit(0);
    EXPECT_FALSE(a.IsAllZero());
    // Starts at -1 so that a 0 afterwards proves ReadBit stored something.
    int v = -1;
    a.ReadBit(v);
    EXPECT_EQ(0, v); // the third value, never written
    a.Clear();
    EXPECT_TRUE(a.IsAllZero());
}

TEST(GUtBitArrayDeathTest, IndexOverflowIsLoggedAndEndsTheProgram)
{
    // Each EXPECT_DEATH body runs in a child process, so the log file is what carries both
    // messages back to this one.
    DebugLogFile logFile;
    EXPECT_DEATH(
        {
            GUtBitArray a(1);
            a.WriteBit(1);
            a.WriteBit(1);
        },
        "exp: \"0\"");
    EXPECT_DEATH(
        {
            GUtBitArray a(0);
            int v;
            a.ReadBit(v);
        },
        "exp: \"0\"");
    EXPECT_EQ("GUtBitArray::WriteBit(), index overflow\nGUtBitArray::ReadBit(), index overflow\n", logFile.Text());
}
