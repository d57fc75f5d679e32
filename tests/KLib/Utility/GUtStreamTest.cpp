/*
 * Tests the bit-packed memory stream and the text stream that shares its interface. The first
 * tests compare written and read items with bytes worked out by hand, then come string limits,
 * buffer ownership, copying, overflow handling and logged texts. The last group sweeps widths and
 * positions against a slow model that sets one bit at a time. Streams start with framing on, so
 * tests of plain items call DisableTypeCheck first. Position and size are separate, which is why
 * many tests set or rewind the position between writing and reading.
 */
#include "KLib/Utility/GUtStream.h"

#include "support/DebugLogFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// Every expected byte pattern below is worked out by hand from the wire layout: bit p of the stream is bit
// (p mod 8) of byte p / 8, values least significant bit first, checked items framed as tag(3) [count(6)]
// value end-mark(3) with the end mark 5.

namespace
{
// Copies the first n bytes whatever the stream's position or size, so n must not exceed the
// buffer's length.
std::vector<unsigned char> Bytes(const GUtMemoryStream& s, int n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    return std::vector<unsigned char>(p, p + n);
}

// One or more writes into a fresh zeroed stream. The expected bytes often run past the last
// written one, to show that nothing was written there.
struct WriteCase
{
    const char* pName;
    BOOL bChecked;
    std::function<void(GUtMemoryStream&)> write;
    std::vector<unsigned char> expected;
    int iPosition;
    // Whether the stream must have flagged a value that did not fit. The write goes through all
    // the same, with the bits or value shown in the case.
    BOOL bWriteError;
};
} // namespace

TEST(GUtStreamTest, WritesMatchHandComputedBytes)
{
    const std::string s1023(1023, 'x');
    // An example of the frame: 7 in 16 bits has tag 0 in bits 0-2, count 16 in bits 3-8 (only bit
    // 7 set, 0x80), the value in bits 9-24 (0x0E in byte 1) and end mark 5 in bits 25-27 (0x0A in
    // byte 3), 28 bits in all.
    const WriteCase kCases[] = {
        {"two plain ints share a byte", FALSE,
         [](GUtMemoryStream& s) {
             // The 5 fills bits 0-2 and the 1 lands on bit 3: 5 + 8 = 0x0D.
             s.WriteInt(5, 3);
             s.WriteInt(1, 1);
         },
         {0x0D, 0x00}, 4, FALSE},
        {"plain 16-bit int at a byte boundary", FALSE, [](GUtMemoryStream& s) { s.WriteInt(0x1234, 16); },
         {0x34, 0x12, 0x00}, 16, FALSE},
        {"plain 16-bit int after four bits", FALSE,
         [](GUtMemoryStream& s) {
             // The four leading bits shift the value up by a nibble: 0x1234 becomes 0x12340,
             // stored low byte first as 40 23 01.
             s.WriteInt(0, 4);
             s.WriteInt(0x1234, 16);
         },
         {0x40, 0x23, 0x01}, 20, FALSE},
        {"checked 16-bit int", TRUE, [](GUtMemoryStream& s) { s.WriteInt(7, 16); }, {0x80, 0x0E, 0x00, 0x0A, 0x00},
         28, FALSE},
        {"checked zero-bit int is only its frame", TRUE, [](GUtMemoryStream& s) { s.WriteInt(0, 0); },
         {0x00, 0x0A}, 12, FALSE},
        {"negative int in 31 bits keeps 31 one-bits", FALSE, [](GUtMemoryStream& s) { s.WriteInt(-1, 31); },
         {0xFF, 0xFF, 0xFF, 0x7F, 0x00}, 31, TRUE},
        {"negative int in 32 bits is accepted", FALSE, [](GUtMemoryStream& s) { s.WriteInt(-1, 32); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x00}, 32, FALSE},
        {"int too wide keeps its low bits", FALSE, [](GUtMemoryStream& s) { s.WriteInt(8, 3); }, {0x00}, 3, TRUE},
        {"int 0xFF in 8 bits fits", FALSE, [](GUtMemoryStream& s) { s.WriteInt(255, 8); }, {0xFF, 0x00}, 8, FALSE},
        {"plain string after three bits", FALSE,
         [](GUtMemoryStream& s) {
             // The length counts the NUL, so it is 3, and from bit 3 it reads 0x18. The text
             // starts at the next whole byte, 2, and the item ends after the NUL at bit 40.
             s.WriteInt(0, 3);
             s._WriteStringBytes("ab", 2, FALSE);
         },
         {0x18, 0x00, 0x61, 0x62, 0x00, 0x00}, 40, FALSE},
        {"checked string", TRUE, [](GUtMemoryStream& s) { s._WriteStringBytes("ab", 2, FALSE); },
         {0x1B, 0x00, 0x61, 0x62, 0x00, 0x05}, 43, FALSE},
        {"plain empty string is its NUL", FALSE, [](GUtMemoryStream& s) { s._WriteStringBytes("", 0, FALSE); },
         {0x01, 0x00, 0x00}, 24, FALSE},
        {"plain short float -0.75 in 16 bits", FALSE, [](GUtMemoryStream& s) { s.WriteFloat(-0.75f, 16); },
         {0x01, 0xC1, 0x00}, 16, FALSE},
        {"plain short float 0 in 10 bits", FALSE, [](GUtMemoryStream& s) { s.WriteFloat(0.0f, 10); },
         {0x00, 0x01}, 10, FALSE},
        {"plain short float 0.1 in 16 bits truncates", FALSE, [](GUtMemoryStream& s) { s.WriteFloat(0.1f, 16); },
         // sign 0, e = -3 so 125 at bits 1-8, M = 102 at bits 9-15
         {0xFA, 0xCC}, 16, FALSE},
        {"checked short float 1.0 in 12 bits", TRUE, [](GUtMemoryStream& s) { s.WriteFloat(1.0f, 12); },
         // tag 2, count 12, sign 0, exponent 129 (bits 10-17), M = 4 in 3 bits (bits 18-20), end 5 (bits 21-23)
         {0x62, 0x04, 0xB2}, 24, FALSE},
        {"checked full float 1.0", TRUE, [](GUtMemoryStream& s) { s.WriteFloat(1.0f, 32); },
         {0x02, 0x01, 0x00, 0x00, 0x7F, 0x0A}, 44, FALSE},
        {"plain full float is its IEEE pattern", FALSE, [](GUtMemoryStream& s) { s.WriteFloat(-2.5f, 32); },
         {0x00, 0x00, 0x20, 0xC0}, 32, FALSE},
        {"float with 8 bits is written in 10", FALSE, [](GUtMemoryStream& s) { s.WriteFloat(0.0f, 8); },
         {0x00, 0x01}, 10, TRUE},
        {"checked byte block", TRUE, [](GUtMemoryStream& s) { s.WriteData("\x11\x22", 2); },
         {0x04, 0x11, 0x22, 0x05}, 27, FALSE},
        {"plain byte block after one bit", FALSE,
         [](GUtMemoryStream& s) {
             // A byte block starts on a byte boundary, so the seven bits after the first one are
             // skipped and 0xAB goes whole into byte 1.
             s.WriteInt(1, 1);
             s.WriteData("\xAB", 1);
         },
         {0x01, 0xAB}, 16, FALSE},
        {"single bits", FALSE,
         [](GUtMemoryStream& s) {
             // The bits 1, 0, 1 go in from the lowest upwards, giving 0x05.
             s.WriteBit(TRUE);
             s.WriteBit(FALSE);
             s.WriteBit(TRUE);
         },
         {0x05}, 3, FALSE},
    };
    for (const WriteCase& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        GUtMemoryStream s(64, TRUE);
        if (!c.bChecked)
            s.DisableTypeCheck();
        c.write(s);
        EXPECT_EQ(c.expected, Bytes(s, (int)c.expected.size()));
        EXPECT_EQ(c.iPosition, s.GetBitPosition());
        // Writing moves the end of the data along with the position, so both must agree.
        EXPECT_EQ(c.iPosition, s.GetBitSize());
        EXPECT_EQ(c.bWriteError, s.GetWriteError());
    }
}

// Six zero bits from bit 3 cover bits 3 to 8. Byte 0 keeps its low three bits (0x07), and byte 1
// loses only its lowest (0xFE).
TEST(GUtStreamTest, WriteKeepsBitsOutsideTheField)
{
    GUtMemoryStream s(4, TRUE);
    s.DisableTypeCheck();
    s.GetBuffer()[0] = (char)0xFF;
    s.GetBuffer()[1] = (char)0xFF;
    s.SetBitPosition(3, TRUE);
    s.WriteInt(0, 6);
    EXPECT_EQ((std::vector<unsigned char>{0x07, 0xFE}), Bytes(s, 2));
}

// A size of 0 or less gives a stream without a buffer instead of a failure. The capacity is
// counted in bits: 8 bytes make 64.
TEST(GUtStreamTest, NewStreamIsCheckedAndZeroed)
{
    GUtMemoryStream s(8, TRUE);
    EXPECT_TRUE(s.IsTypeCheck());
    EXPECT_EQ(GUtStream::kMemoryStream, s.StreamType());
    EXPECT_EQ(64, s.GetBitCapacity());
    EXPECT_EQ(std::vector<unsigned char>(8, 0), Bytes(s, 8));
    EXPECT_TRUE(s.IsAllZero());
    GUtMemoryStream empty(0, TRUE);
    EXPECT_EQ(nullptr, empty.GetBuffer());
    GUtMemoryStream bad(-1, TRUE);
    EXPECT_EQ(nullptr, bad.GetBuffer());
    EXPECT_EQ(0, bad.GetBitCapacity());
}

// The buffer holds four items in a row: the framed integer 7, the 16-bit float -0.75 in bytes 4
// and 5, three zero bits, and the string "ab" with its length from bit 51 and its text from byte
// 8.
TEST(GUtStreamTest, ReadsHandBuiltBytes)
{
    unsigned char buf[] = {0x80, 0x0E, 0x00, 0x0A, 0x01, 0xC1, 0x18, 0x00, 0x61, 0x62, 0x00};
    GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
    int v = 0;
    ASSERT_TRUE(s.ReadInt(v, 16));
    EXPECT_EQ(7, v);
    EXPECT_EQ(28, s.GetBitPosition());
    s.DisableTypeCheck();
    // The integer ends at bit 28, so this skips the four unused bits up to byte 4.
    s.SetBitPosition(32, FALSE);
    float f = 0;
    ASSERT_TRUE(s.ReadFloat(f, 16));
    EXPECT_EQ(-0.75f, f);
    ASSERT_TRUE(s.ReadInt(v, 3));
    EXPECT_EQ(0, v);
    const char* p = nullptr;
    int n = -1;
    ASSERT_TRUE(s._ReadStringBytes(p, n));
    // The length field says 3 but n is 2, because the NUL is not reported.
    EXPECT_EQ(std::string("ab"), std::string(p, n));
    EXPECT_EQ(88, s.GetBitPosition());
}

// A value narrower than 32 bits comes back without sign extension: 31 one-bits read as 0x7FFFFFFF,
// and only the full 32 give -1. Zero bits read as 0 and still succeed.
TEST(GUtStreamTest, ReadIntZeroExtends)
{
    unsigned char buf[] = {0xFF, 0xFF, 0xFF, 0xFF};
    GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
    s.DisableTypeCheck();
    int v = 0;
    ASSERT_TRUE(s.ReadInt(v, 31));
    EXPECT_EQ(0x7FFFFFFF, v);
    s.Reset();
    ASSERT_TRUE(s.ReadInt(v, 32));
    EXPECT_EQ(-1, v);
    s.Reset();
    ASSERT_TRUE(s.ReadInt(v, 0));
    EXPECT_EQ(0, v);
}

// Apart from the truncated one, the buffers hold all 28 bits of a frame, so those reads fail on
// its contents or on the width asked for, not on the end of the data.
TEST(GUtStreamTest, CheckedReadRejectsFramingMismatches)
{
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes;
        int iBits;
    };
    // The first byte 0x82 makes the tag 2. The byte 0x0C puts 6 instead of 5 in the end mark. The
    // truncated case has 24 bits, which cover the tag and count but not the whole value.
    const Case kCases[] = {
        // integer 7 in 16 bits, as written above
        {"wrong tag (float)", {0x82, 0x0E, 0x00, 0x0A}, 16},
        {"wrong bit count", {0x80, 0x0E, 0x00, 0x0A}, 15},
        {"wrong end mark", {0x80, 0x0E, 0x00, 0x0C}, 16},
        {"bit count above 32", {0x00, 0x0E, 0x00, 0x0A}, 33},
        {"negative bit count", {0x00, 0x0E, 0x00, 0x0A}, -1},
        {"truncated before the end mark", {0x80, 0x0E, 0x00}, 16},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        std::vector<unsigned char> buf = c.bytes;
        GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
        // A start value other than 0, to show that a failed ReadInt sets the result to 0.
        int v = 123;
        EXPECT_FALSE(s.ReadInt(v, c.iBits));
        EXPECT_EQ(0, v);
    }
}

// The buffer is long enough for each of the four reads to get as far as the tag, and tag 0 must be
// refused by each. Reset goes back to the start, so that each read meets the same item.
TEST(GUtStreamTest, CheckedFloatAndStringAndDataRejectWrongTags)
{
    // An integer item where something else is expected.
    unsigned char buf[] = {0x80, 0x0E, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
    float f = 0;
    EXPECT_FALSE(s.ReadFloat(f, 32));
    s.Reset();
    EXPECT_FALSE(s.ReadFloat(f, 16));
    s.Reset();
    const char* p = nullptr;
    int n = 0;
    EXPECT_FALSE(s._ReadStringBytes(p, n));
    s.Reset();
    char out[2];
    EXPECT_FALSE(s.ReadData(out, 2));
}

// An overflowing read leaves the stream usable: the position stays, so the 16 bits that are there
// can still be read after 17 were refused.
TEST(GUtStreamTest, ReadPastCapacityFailsWithoutMoving)
{
    unsigned char buf[2] = {0x34, 0x12};
    GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
    s.DisableTypeCheck();
    g_iNetErrorCode = 0;
    int v = 0;
    EXPECT_FALSE(s.ReadInt(v, 17));
    EXPECT_EQ(0, s.GetBitPosition());
    EXPECT_EQ(GUtStream::kErrorOverflow, s.GetErrorCode());
    // This global is set beside the stream's own error code. The test clears it before and after,
    // so that no other test sees it.
    EXPECT_EQ(1, g_iNetErrorCode);
    ASSERT_TRUE(s.ReadInt(v, 16));
    EXPECT_EQ(0x1234, v);
    BOOL b = FALSE;
    // The position is now at the capacity, where even a single bit is too much.
    EXPECT_FALSE(s.ReadBit(b));
    g_iNetErrorCode = 0;
}

// A short float has 1 sign bit, 8 exponent bits and the rest as mantissa, cut off rather than
// rounded. For 0.1 in 16 bits: 0.1 = 0.8 * 2^-3, and 0.8 * 128 = 102.4 becomes 102, which reads
// back as 102 / 128 / 8 = 0.099609375.
TEST(GUtStreamTest, ShortFloatsRoundTripToTheirTruncatedValue)
{
    struct Case
    {
        float fIn;
        int iBits;
        float fOut;
    };
    const Case kCases[] = {
        {-0.75f, 16, -0.75f},
        {0.1f, 16, 0.099609375f},       // 102/128 * 2^-3
        {1.0f, 12, 1.0f},
        {3.0f, 10, 2.0f},               // one mantissa bit: 0.5 * 2^2
        {100.5f, 20, 100.5f},
        {-1234.5678f, 31, -1234.5673828125f}, // 22 of the float's 24 mantissa bits kept
        {0.0f, 24, 0.0f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.fIn << " in " << c.iBits);
        GUtMemoryStream s(16, TRUE);
        s.WriteFloat(c.fIn, c.iBits);
        // The frame adds 3 bits of tag, 6 of count and 3 of end mark, 12 in all.
        EXPECT_EQ(c.iBits + 12, s.GetBitPosition());
        s.Reset();
        float f = -99.0f;
        ASSERT_TRUE(s.ReadFloat(f, c.iBits));
        EXPECT_EQ(c.fOut, f);
    }
}

TEST(GUtStreamTest, ShortFloatOutsideTheExponentRangeIsClamped)
{
    // With 16 bits there are 7 for the mantissa, at most 127/128, and the largest exponent is 255
    // - 128 = 127.
    const float kLargest16 = std::ldexp(127.0f / 128.0f, 127);
    struct Case
    {
        float fIn;
        float fOut;
        BOOL bWriteError;
    };
    // Too large a value, infinity included, is clamped to the largest one with its sign and
    // flagged as a write error. NaN becomes 0 and is flagged too, while a value too small for the
    // exponent becomes 0 without a flag.
    const Case kCases[] = {
        {3.0e38f, kLargest16, TRUE},
        {-3.0e38f, -kLargest16, TRUE},
        {std::numeric_limits<float>::infinity(), kLargest16, TRUE},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, TRUE},
        {1.0e-39f, 0.0f, FALSE},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.fIn);
        GUtMemoryStream s(8, TRUE);
        s.DisableTypeCheck();
        s.WriteFloat(c.fIn, 16);
        EXPECT_EQ(c.bWriteError, s.GetWriteError());
        s.Reset();
        float f = -99.0f;
        ASSERT_TRUE(s.ReadFloat(f, 16));
        EXPECT_EQ(c.fOut, f);
    }
}

// Unlike ReadInt, a short float read that runs past the end leaves the caller's variable as it
// was.
TEST(GUtStreamTest, ShortFloatReadPastEndFails)
{
    unsigned char buf[1] = {0x01};
    GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
    s.DisableTypeCheck();
    float f = 5.0f;
    EXPECT_FALSE(s.ReadFloat(f, 16));
    EXPECT_EQ(5.0f, f);
}

// The stored length has a ceiling of 1024, NUL included, so 1500 bytes are cut to 1023 and the
// call still returns TRUE.
TEST(GUtStreamTest, LongStringIsCutTo1023BytesAndNul)
{
    std::string text(1500, 'q');
    GUtMemoryStream s(2048, TRUE);
    s.DisableTypeCheck();
    ASSERT_TRUE(s._WriteStringBytes(text.data(), (int)text.size(), FALSE));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.GetBuffer());
    // 1024 = bit 10 of the 11-bit field
    EXPECT_EQ(0x00, p[0]);
    // The length starts at bit 0, so its bit 10 is bit 2 of byte 1, which is 0x04.
    EXPECT_EQ(0x04, p[1]);
    EXPECT_EQ('q', p[2]);
    EXPECT_EQ('q', p[2 + 1022]);
    EXPECT_EQ(0, p[2 + 1023]);
    // Two bytes hold the length and its padding, and 1024 hold the text with its NUL: 1026 * 8 =
    // 8208.
    EXPECT_EQ((2 + 1024) * 8, s.GetBitPosition());
    s.Reset();
    const char* pText = nullptr;
    int n = 0;
    ASSERT_TRUE(s._ReadStringBytes(pText, n));
    EXPECT_EQ(1023, n);
}

// The last argument TRUE marks the bytes as UTF-8, and the cut then moves back to the end of a
// whole sequence, so the result may be shorter than 1023 bytes.
TEST(GUtStreamTest, LongUtf8StringIsCutOnASequenceBoundary)
{
    // "a" and 700 three-byte sequences: the 1023-byte cut would fall inside the 341st sequence.
    std::string text = "a";
    for (int i = 0; i < 700; ++i)
        text += "\xE4\xB8\xAD";
    GUtMemoryStream s(2048, TRUE);
    s.DisableTypeCheck();
    ASSERT_TRUE(s._WriteStringBytes(text.data(), (int)text.size(), TRUE));
    s.Reset();
    const char* pText = nullptr;
    int n = 0;
    ASSERT_TRUE(s._ReadStringBytes(pText, n));
    // 1 + 340 * 3 = 1021; one more sequence would make 1024, over the limit of 1023.
    EXPECT_EQ(1021, n); // "a" and 340 whole sequences
    EXPECT_EQ(text.substr(0, 1021), std::string(pText, n));

    std::string two;
    for (int i = 0; i < 600; ++i)
        two += "\xC3\xA9";
    GUtMemoryStream s2(2048, TRUE);
    s2.DisableTypeCheck();
    s2._WriteStringBytes(two.data(), (int)two.size(), TRUE);
    s2.Reset();
    ASSERT_TRUE(s2._ReadStringBytes(pText, n));
    // 511 sequences of two bytes make 1022; byte 1023 would be the first half of the next one.
    EXPECT_EQ(1022, n);
}

// The length from the stream is not believed until the text bears it out: it must be at least 1,
// fit in the buffer and have its first NUL as its last byte.
TEST(GUtStreamTest, StringReadRejectsBadLengthsWithoutOverRead)
{
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes;
        int iErrorCode;
    };
    // In the first case the NUL comes at the third of five bytes, too early; in the second the
    // second byte is "b", not a NUL. One byte cannot hold the 11-bit length field, so that case
    // reports an overflow instead. In the last the text would start at byte 2 of a two-byte
    // buffer.
    const Case kCases[] = {
        {"length 5 but text ab", {0x05, 0x00, 0x61, 0x62, 0x00, 0x63, 0x64}, GUtStream::kErrorStringLength},
        {"length 2 but text ab", {0x02, 0x00, 0x61, 0x62, 0x00}, GUtStream::kErrorStringLength},
        {"length 0", {0x00, 0x00, 0x00}, GUtStream::kErrorStringLength},
        {"no terminator before the end", {0x03, 0x00, 0x61, 0x62, 0x63}, GUtStream::kErrorStringLength},
        {"length past the buffer", {0xFF, 0x07, 0x61, 0x00}, GUtStream::kErrorStringLength},
        {"length field cut short", {0x03}, GUtStream::kErrorOverflow},
        {"aligned start is the end", {0x01, 0x00}, GUtStream::kErrorStringLength},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        // An exact-size heap copy, so that any over-read shows under the address sanitiser.
        std::vector<char> buf(c.bytes.begin(), c.bytes.end());
        GUtMemoryStream s(buf.data(), (int)buf.size());
        s.DisableTypeCheck();
        const char* p = nullptr;
        int n = -1;
        EXPECT_FALSE(s._ReadStringBytes(p, n));
        EXPECT_EQ(c.iErrorCode, s.GetErrorCode());
        // The caller's pointer must not be left aiming at refused text.
        EXPECT_EQ(nullptr, p);
    }
}

// Tag 4 fills bits 0-2, the data starts at byte 1, and the end mark follows at bit 24, so a good
// read stops at 27.
TEST(GUtStreamTest, ReadDataChecksCountAgainstTheBuffer)
{
    unsigned char buf[] = {0x04, 0x11, 0x22, 0x05};
    struct Case
    {
        int iCount;
        BOOL bOk;
    };
    // Four bytes from byte 1 would pass the end of the buffer. The two extreme counts overflow an
    // int when turned into bits, so they must be refused without trusting that product.
    const Case kCases[] = {{2, TRUE}, {-1, FALSE}, {4, FALSE}, {0x7FFFFFFF, FALSE}, {(int)0x80000000, FALSE}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.iCount);
        GUtMemoryStream s(reinterpret_cast<char*>(buf), sizeof buf);
        char out[2] = {0, 0};
        EXPECT_EQ(c.bOk, s.ReadData(out, c.iCount));
        if (c.bOk)
        {
            EXPECT_EQ(0x11, (unsigned char)out[0]);
            EXPECT_EQ(0x22, (unsigned char)out[1]);
            EXPECT_EQ(27, s.GetBitPosition());
        }
        else
            EXPECT_EQ(GUtStream::kErrorOverflow, s.GetErrorCode());
    }
}

// The size is bits / 8 + 1, so it goes up by one on a whole byte too: 8 bits give 2, not 1. It can
// therefore be one more than the bytes that hold data, or than the buffer itself.
TEST(GUtStreamTest, ByteSizeIsOneMoreThanWholeBytes)
{
    const int kBitsToSize[][2] = {{0, 1}, {7, 1}, {8, 2}, {9, 2}, {16, 3}};
    for (const auto& c : kBitsToSize)
    {
        GUtMemoryStream s(4, TRUE);
        s.DisableTypeCheck();
        s.SetBitPosition(c[0], TRUE);
        EXPECT_EQ(c[1], s.GetByteSize()) << c[0] << " bits";
    }
}

// AlignToByte moves forward to the next byte boundary, stays put if already on one, and returns
// the byte index.
TEST(GUtStreamTest, PositionsAndAlignment)
{
    GUtMemoryStream s(2, TRUE);
    s.SetBitPosition(3, FALSE);
    EXPECT_EQ(1, s.AlignToByte());
    EXPECT_EQ(8, s.GetBitPosition());
    EXPECT_EQ(1, s.AlignToByte());
    // A position equal to the capacity is valid as the end of the stream; one bit further is not.
    s.SetBitPosition(16, FALSE);
    EXPECT_EQ(16, s.GetBitPosition());
    EXPECT_EQ(2, s.AlignToByte());
    s.SetBitPosition(17, FALSE);
    // A position out of range is stored as -1 rather than clamped, and aligning does not repair
    // it.
    EXPECT_EQ(-1, s.GetBitPosition());
    EXPECT_EQ(-1, s.AlignToByte());
    // A new valid position makes the stream usable again, and TRUE sets the data size to it as
    // well.
    s.SetBitPosition(5, TRUE);
    EXPECT_EQ(5, s.GetBitSize());
}

// With 9 bits written only byte 0 counts. After 7 more the byte with the set bit is whole, and the
// answer changes.
TEST(GUtStreamTest, IsAllZeroLooksAtWholeDataBytes)
{
    GUtMemoryStream s(4, TRUE);
    s.DisableTypeCheck();
    s.WriteInt(0, 8);
    s.WriteInt(1, 1);
    // The set bit is in a byte that is not yet whole.
    EXPECT_TRUE(s.IsAllZero());
    s.WriteInt(0, 7);
    EXPECT_FALSE(s.IsAllZero());
}

TEST(GUtStreamTest, AttachAndDetach)
{
    char buf[4] = {0x55, 0, 0, 0};
    GUtMemoryStream s(0, FALSE);
    s.DisableTypeCheck();
    // Size -1 stands for a default capacity of 0x80000 bits, 65536 bytes, far more than this array
    // has, so nothing may be read or written until the next Attach.
    s.Attach(buf, -1);
    EXPECT_EQ(0x80000, s.GetBitCapacity());
    // Attach keeps the framing choice, whereas Detach below turns framing back on.
    EXPECT_FALSE(s.IsTypeCheck());
    s.Attach(buf, 4);
    EXPECT_EQ(32, s.GetBitCapacity());
    int v = 0;
    ASSERT_TRUE(s.ReadInt(v, 8));
    EXPECT_EQ(0x55, v);
    EXPECT_EQ(buf, s.Detach());
    EXPECT_TRUE(s.IsTypeCheck());
    EXPECT_EQ(0, s.GetBitCapacity());
    EXPECT_EQ(0, s.GetBitPosition());
    EXPECT_EQ(nullptr, s.GetBuffer());
    // With no buffer the capacity is 0, so even one bit must fail.
    EXPECT_FALSE(s.ReadInt(v, 1));
}

TEST(GUtStreamTest, NegativeSizeAndReattachAreLogged)
{
    TempFolder dir(true); // side files go to the current folder
    DebugLogFile logFile;
    GUtMemoryStream empty(-3, TRUE);
    EXPECT_EQ(nullptr, empty.GetBuffer());
    EXPECT_EQ(0, empty.GetBitCapacity());
    int v = 0;
    EXPECT_FALSE(empty.ReadInt(v, 1));

    char a[2] = {}, b[2] = {};
    GUtMemoryStream s(a, 2);
    s.Attach(b, 2); // over a buffer still attached: warned, and the new one is taken
    EXPECT_EQ(b, s.GetBuffer());
    // Finding the text at index 0 checks both the wording and the order of the three lines: one
    // from the negative size, one from the read without a buffer and one from the second Attach.
    EXPECT_EQ(0u, logFile.Text().find("GUtMemoryStream: creating a bitstream with size < 0\n"
                                      "Error, GUtMemoryStream ReadInt overflow\n"
                                      "GUtMemoryStream: warning, attach buffer with current buffer non-null\n"))
        << logFile.Text();
}

// The stream works on 12 bytes that begin 4 bytes into the allocation. Since delete[] needs the
// address that new[] returned, the head is passed along with the buffer.
TEST(GUtStreamTest, OwnedStreamFreesAttachedAllocationThroughItsHead)
{
    // Checked under the address sanitiser: the head is freed, not the inner pointer.
    char* pHead = new char[16]();
    GUtMemoryStream* s = new GUtMemoryStream(0, TRUE);
    s->Attach(pHead + 4, 12, pHead);
    delete s;
}

// The 12 bits 0xABC are stored as BC 0A and go in after the target's first byte. Position and size
// grow by the source's 12 bits, not by whole bytes: 8 + 12 = 20.
TEST(GUtStreamTest, CopyToAppendsAtTargetByte)
{
    GUtMemoryStream src(4, TRUE);
    src.DisableTypeCheck();
    src.WriteInt(0xABC, 12);
    GUtMemoryStream dst(8, TRUE);
    dst.DisableTypeCheck();
    dst.WriteInt(0x5A, 8);
    ASSERT_TRUE(src.CopyTo(&dst));
    EXPECT_EQ((std::vector<unsigned char>{0x5A, 0xBC, 0x0A}), Bytes(dst, 3));
    EXPECT_EQ(20, dst.GetBitPosition());
    EXPECT_EQ(20, dst.GetBitSize());
}

// For 16 bits GetByteSize gives 3 while the buffer has 2 bytes, so the copy must be held to the
// real length.
TEST(GUtStreamTest, CopyToOfAFullStreamDoesNotReadPastItsBuffer)
{
    GUtMemoryStream src(2, TRUE);
    src.DisableTypeCheck();
    src.WriteInt(0xBEEF, 16);
    GUtMemoryStream dst(4, TRUE);
    ASSERT_TRUE(src.CopyTo(&dst));
    EXPECT_EQ((std::vector<unsigned char>{0xEF, 0xBE}), Bytes(dst, 2));
    EXPECT_EQ(16, dst.GetBitSize());
}

// CopyFrom ignores the target's earlier position and size and starts at byte 0. Afterwards the
// position is on a whole byte, 16, while the size is the source's exact 12 bits.
TEST(GUtStreamTest, CopyFromPutsSourceAtTheStart)
{
    GUtMemoryStream src(4, TRUE);
    src.DisableTypeCheck();
    src.WriteInt(0x123, 12);
    GUtMemoryStream dst(4, TRUE);
    dst.SetBitPosition(4, TRUE);
    ASSERT_TRUE(dst.CopyFrom(&src));
    EXPECT_EQ((std::vector<unsigned char>{0x23, 0x01}), Bytes(dst, 2));
    EXPECT_EQ(16, dst.GetBitPosition());
    EXPECT_EQ(12, dst.GetBitSize());
}

// The number of bits needed to write the value: the index of its highest set bit plus one, and 0
// for 0. The last two cases check that the top bit is not taken for a sign.
TEST(GUtStreamTest, BitCount)
{
    const unsigned int kCases[][2] = {{0, 0},   {1, 1},          {2, 2},  {3, 2},          {4, 3},
                                      {255, 8}, {256, 9},        {8192, 14}, {131072, 18}, {0x7FFFFFFF, 31},
                                      {0x80000000u, 32}, {0xFFFFFFFFu, 32}};
    for (const auto& c : kCases)
        EXPECT_EQ((int)c[1], GUtBitCount(c[0])) << c[0];
}

using GUtStreamDeathTest = testing::Test;

// Without SetRefuseOverflow a write past the end is a failed assertion, not an error return.
TEST(GUtStreamDeathTest, WritesPastCapacityEndTheProgram)
{
    struct Case
    {
        const char* pName;
        std::function<void(GUtMemoryStream&)> write;
    };
    // The stream has 16 bits. The string needs 11 for its length, then two bytes from byte 2 on,
    // so it cannot fit either.
    const Case kCases[] = {
        {"int", [](GUtMemoryStream& s) { s.WriteInt(1, 17); }},
        {"bit", [](GUtMemoryStream& s) {
             s.SetBitPosition(16, FALSE);
             s.WriteBit(TRUE);
         }},
        {"string", [](GUtMemoryStream& s) { s._WriteStringBytes("a", 1, FALSE); }},
        {"data", [](GUtMemoryStream& s) { s.WriteData("abc", 3); }},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        EXPECT_DEATH(
            {
                GUtMemoryStream s(2, TRUE);
                s.DisableTypeCheck();
                c.write(s);
            },
            "Assertion failed, exp: \"0\"");
    }
}

// The length L counts the NUL, so it is 2 here, and the test gives 5 + 2 * 8 + 11 = 32, equal to
// the capacity and thus refused.
TEST(GUtStreamDeathTest, StringThatWouldFillTheBufferExactlyIsRefused)
{
    // 5 bits, the 11-bit length, then "a" and its NUL in bytes 2 and 3 would fill 32 bits exactly, but the
    // overflow test is position + L * 8 + 11 >= capacity.
    EXPECT_DEATH(
        {
            GUtMemoryStream s(4, TRUE);
            s.DisableTypeCheck();
            s.WriteInt(0, 5);
            s._WriteStringBytes("a", 1, FALSE);
        },
        "Assertion failed");
}

// The stream has room for 16 bytes, so the width itself is what trips the assertion.
TEST(GUtStreamDeathTest, IntWiderThan32BitsIsABrokenInvariant)
{
    EXPECT_DEATH(
        {
            GUtMemoryStream s(16, TRUE);
            s.WriteInt(1, 33);
        },
        "nTotalBitCnt <= 32");
}

TEST(GUtStreamTest, StringItemsFromGUtString)
{
    GUtMemoryStream s(16, TRUE);
    s.DisableTypeCheck();
    s.WriteInt(0, 3);
    ASSERT_TRUE(s.WriteString(GUtString("ab")));
    EXPECT_EQ((std::vector<unsigned char>{0x18, 0x00, 0x61, 0x62, 0x00}), Bytes(s, 5));
    EXPECT_EQ(40, s.GetBitPosition());
    // Back to where the string item starts, after the three leading bits; framing is off, so the
    // reader has to know that position.
    s.SetBitPosition(3, FALSE);
    GUtString text;
    ASSERT_TRUE(s.ReadString(text));
    EXPECT_EQ(GUtString("ab"), text);

    GUtMemoryStream c(16, TRUE);
    ASSERT_TRUE(c.WriteString(GUtString("ab")));
    EXPECT_EQ((std::vector<unsigned char>{0x1B, 0x00, 0x61, 0x62, 0x00, 0x05}), Bytes(c, 6));
    c.Reset();
    int v = 0;
    // The length field does hold an 11-bit number, but the string tag 3 is not the integer tag, so
    // the framed read refuses it.
    EXPECT_FALSE(c.ReadInt(v, 11));
    c.Reset();
    ASSERT_TRUE(c.ReadString(text));
    EXPECT_EQ(GUtString("ab"), text);
}

TEST(GUtStreamTest, Utf8FlagConvertsStringsOnTheWire)
{
    // U+3042 is 82 A0 in the system code page (932) and E3 81 82 in UTF-8.
    const GUtString kSystem("\x82\xA0x");
    GUtMemoryStream s(16, TRUE);
    s.DisableTypeCheck();
    s.SetUTF8(TRUE);
    ASSERT_TRUE(s.WriteString(kSystem));
    // Three bytes for the character, one for "x" and the NUL make the length 5. The raw form below
    // keeps the two system bytes, so there it is 4.
    EXPECT_EQ((std::vector<unsigned char>{0x05, 0x00, 0xE3, 0x81, 0x82, 0x78, 0x00}), Bytes(s, 7));
    s.Reset();
    GUtString text;
    // Reading with the flag set converts back, so the caller sees system text again.
    ASSERT_TRUE(s.ReadString(text));
    EXPECT_EQ(kSystem, text);

    // Raw items move the bytes unconverted and leave the flag as it was.
    GUtMemoryStream r(16, TRUE);
    r.DisableTypeCheck();
    r.SetUTF8(TRUE);
    ASSERT_TRUE(r.WriteStringRaw(kSystem));
    EXPECT_EQ((std::vector<unsigned char>{0x04, 0x00, 0x82, 0xA0, 0x78, 0x00}), Bytes(r, 6));
    EXPECT_TRUE(r.GetUTF8());
    r.Reset();
    ASSERT_TRUE(r.ReadStringRaw(text));
    EXPECT_EQ(kSystem, text);
    EXPECT_TRUE(r.GetUTF8());
}

TEST(GUtStreamTest, LongSystemTextIsCutOnAUtf8BoundaryAfterConversion)
{
    // "a" and 700 two-byte characters: 1401 bytes here, 2101 in UTF-8, cut to "a" and 340 characters.
    GUtString text("a");
    for (int i = 0; i < 700; ++i)
        text += "\x82\xA0";
    GUtMemoryStream s(4096, TRUE);
    s.DisableTypeCheck();
    s.SetUTF8(TRUE);
    // The limit applies to the converted bytes, 1 + 340 * 3 = 1021, and not to the 1401 bytes
    // passed in.
    ASSERT_TRUE(s.WriteString(text));
    s.Reset();
    GUtString back;
    ASSERT_TRUE(s.ReadString(back));
    GUtString expected("a");
    for (int i = 0; i < 340; ++i)
        expected += "\x82\xA0";
    EXPECT_EQ(expected, back);
}

// Each write becomes one text item, and a number is turned into text only once it is written. The
// bit count has no effect on reading back, which is why 0 does here.
TEST(GUtStringStreamTest, KeepsItemsAsTexts)
{
    GUtStringStream s;
    EXPECT_EQ(GUtStream::kStringStream, s.StreamType());
    s.WriteInt(5, 3);
    s.WriteString(GUtString("ab"));
    EXPECT_EQ(2, s.GetItemCount());
    GUtString joined;
    s.ToString(joined);
    EXPECT_EQ(GUtString("5,\"ab\""), joined);

    int v = 0;
    GUtString text;
    ASSERT_TRUE(s.ReadInt(v, 0));
    EXPECT_EQ(5, v);
    ASSERT_TRUE(s.ReadString(text));
    // The quotes are added on writing and are not removed on reading.
    EXPECT_EQ(GUtString("\"ab\""), text);
    EXPECT_TRUE(s.IsEnd());
    EXPECT_FALSE(s.ReadInt(v, 0));
    s.Reset();
    EXPECT_FALSE(s.IsEnd());
    float f = 0;
    // The item is kept as text, so after Reset the integer 5 can be read as a float too.
    ASSERT_TRUE(s.ReadFloat(f, 0));
    EXPECT_EQ(5.0f, f);
}

TEST(GUtStringStreamTest, ToStringDoublesBackslashesOfAllButTheLastItem)
{
    GUtStringStream s;
    s.WriteString(GUtString("a\\b"));
    s.WriteFloat(1.5f, 32);
    s.WriteString(GUtString("c\\d"));
    GUtString joined;
    s.ToString(joined);
    // In the escaped literal the first item has two backslashes where one was written, and the
    // last item still has one. The float appears with six decimals.
    EXPECT_EQ(GUtString("\"a\\\\b\",1.500000,\"c\\d\""), joined);
}

// Raw bytes have no text form here, so WriteData asserts instead of returning an error.
TEST(GUtStringStreamDeathTest, ByteBlocksAreNotSupported)
{
    EXPECT_DEATH(
        {
            GUtStringStream s;
            s.WriteData("a", 1);
        },
        "exp: \"0\"");
}

// A refusal can show up in two places: as plain lines in the program log or as a titled message.
// Each case says which of them it expects.
TEST(GUtStreamTest, RefusalsAreLoggedWithTheirTexts)
{
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes; // the buffer the action works on
        std::function<void(GUtMemoryStream&)> act;
        const char* pLogLines;            // plain lines of the program log
        int iDisplayType;                 // -1: no titled message
        const char* pTitle;
        const char* pText;
    };
    // The framed integer 7 in 16 bits, with spare bytes after it so that the tests on its frame do
    // not run out of data.
    const std::vector<unsigned char> kInt7 = {0x80, 0x0E, 0x00, 0x0A, 0x00, 0x00};
    const Case kCases[] = {
        {"int too wide", std::vector<unsigned char>(4), [](GUtMemoryStream& s) { s.WriteInt(8, 3); }, "", 1,
         "Integer writing error", "3 bits is insufficient for writing 8 \n"},
        {"wrong int tag", {0x82, 0x0E, 0x00, 0x0A}, [](GUtMemoryStream& s) {
             int v;
             s.ReadInt(v, 16);
         },
         "Unmatched data type! Received data format is not of integer.", 0, "Read Error!",
         "Unmatched data type! Received data format is not of integer."},
        {"wrong int count", kInt7, [](GUtMemoryStream& s) {
             int v;
             s.ReadInt(v, 8);
         },
         "", 0, "Read Error!", "The iBitCnt is not equal to nTotalBitCnt"},
        {"wrong int end mark", {0x80, 0x0E, 0x00, 0x0C}, [](GUtMemoryStream& s) {
             int v;
             s.ReadInt(v, 16);
         },
         "", 0, "Read Error!", "The iEndMark is not equal to m_iEndMark"},
        {"int count above 32", kInt7, [](GUtMemoryStream& s) {
             int v;
             s.ReadInt(v, 33);
         },
         "", 0, "Read Error!", "The Total bitcnt is large then 32"},
        {"read past the end", {0x00}, [](GUtMemoryStream& s) {
             int v;
             s.ReadInt(v, 16);
         },
         "Error, GUtMemoryStream ReadInt overflow\n", -1, "", ""},
        {"string length mismatch", {0x05, 0x00, 0x61, 0x62, 0x00, 0x00, 0x00}, [](GUtMemoryStream& s) {
             s.DisableTypeCheck();
             GUtString t;
             s.ReadString(t);
         },
         "Error, string length mismatch\n", -1, "", ""},
        {"wrong string tag", kInt7, [](GUtMemoryStream& s) {
             GUtString t;
             s.ReadString(t);
         },
         "Unmatched data type! Received data format is not of string.", -1, "", ""},
        {"float with too few bits", std::vector<unsigned char>(8), [](GUtMemoryStream& s) { s.WriteFloat(1.0f, 8); },
         "", 0, "Float writing error!", "Incorrect number of bits for storing Float! Value: 1.000000 Bits: 8."},
        {"wrong full float tag", kInt7, [](GUtMemoryStream& s) {
             float f;
             s.ReadFloat(f, 32);
         },
         "", 1, "Float reading error!", "Unmatched data type! Received data format is not of float."},
        {"string too long", std::vector<unsigned char>(1100), [](GUtMemoryStream& s) {
             // 1100 bytes is over the 1023 that fit, and the buffer is large enough for the
             // shortened text.
             s.WriteString(GUtString(std::string(1100, 'x').c_str()));
         },
         "Error, GUtMemoryStream, String too long\ncut the String to 1024\n", -1, "", ""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        TempFolder dir(true); // side files go to the current folder
        DebugLogFile logFile;
        LogCapture capture;
        std::vector<char> buf(c.bytes.begin(), c.bytes.end());
        GUtMemoryStream s(buf.data(), (int)buf.size());
        c.act(s);
        std::string log = logFile.Text();
        // Only the start of the log is compared, so later lines are allowed. An empty pLogLines
        // matches at once and checks nothing.
        EXPECT_EQ(0u, log.find(c.pLogLines)) << log;
        if (c.iDisplayType < 0)
        {
            EXPECT_TRUE(capture.Messages().empty());
            continue;
        }
        // One message, not several: after the first mismatch the read must stop instead of
        // reporting the rest of the frame too.
        ASSERT_EQ(1u, capture.Messages().size());
        EXPECT_EQ(c.iDisplayType, capture.Messages()[0].iType);
        EXPECT_EQ(c.pTitle, capture.Messages()[0].sTitle);
        EXPECT_EQ(c.pText, capture.Messages()[0].sText);
    }
}

// The same overflows that end the program by default must here return FALSE, set both error marks
// and leave the buffer alone.
TEST(GUtStreamTest, RefusingStreamTurnsEveryOverflowingWriteIntoAFailure)
{
    const struct
    {
        const char* pName;
        std::function<BOOL(GUtMemoryStream&)> write;
    } cases[] = {
        {"int", [](GUtMemoryStream& s) { return s.WriteInt(1, 20); }},
        {"bit", [](GUtMemoryStream& s) { return s.WriteBit(TRUE); }},
        {"string", [](GUtMemoryStream& s) { return s.WriteString(GUtString("abcdefgh")); }},
        {"data", [](GUtMemoryStream& s) { return s.WriteData("abcdefgh", 8); }},
        {"copy",
         [](GUtMemoryStream& s)
         {
             GUtMemoryStream big(16, TRUE);
             // Gives the source 100 bits of data without writing them, more than the 32 of the
             // target.
             big.SetBitPosition(100, TRUE);
             return s.CopyFrom(&big);
         }},
    };
    for (const auto& c : cases)
    {
        GUtMemoryStream s(4, TRUE);
        s.DisableTypeCheck();
        s.SetRefuseOverflow(TRUE);
        // These four bytes fill the stream to its last bit, so that even the single-bit write
        // overflows.
        s.WriteInt(0x5A, 8);
        s.WriteInt(0x3C, 8);
        s.WriteInt(0x7F, 8);
        s.WriteInt(0xFF, 8);
        EXPECT_FALSE(c.write(s)) << c.pName;
        EXPECT_EQ(GUtStream::kErrorOverflow, s.GetErrorCode()) << c.pName;
        EXPECT_TRUE(s.GetWriteError()) << c.pName;
        // What was there is untouched.
        EXPECT_EQ(0x5A, (unsigned char)s.GetBuffer()[0]) << c.pName;
        EXPECT_EQ(0xFF, (unsigned char)s.GetBuffer()[3]) << c.pName;
    }
}

// The data begins 22 bytes into the allocation and has 8 bytes, 64 bits, which MarkFull declares
// as written. ReleaseBuffer must free from the head, and leaves the stream with no buffer and no
// capacity.
TEST(GUtStreamTest, ReleaseBufferFreesAnOwnedBufferAndEmptiesTheStream)
{
    GUtMemoryStream s(0, TRUE);
    char* pHead = new char[30];
    s.Attach(pHead + 22, 8, pHead);
    s.MarkFull();
    EXPECT_EQ(64, s.GetBitSize());
    s.ReleaseBuffer();
    EXPECT_EQ(nullptr, s.GetBuffer());
    EXPECT_EQ(0, s.GetBitCapacity());
}

// Items go through whole 64-bit words except near the end of the buffer. The cases below put every width at
// every position of a small buffer, so that fields cross word boundaries, end exactly at the capacity and
// fall on both sides of the point where the word form stops; the expected bits come from a bit-by-bit model.
namespace
{
// 192 bits, three 64-bit words: room for items that cross a word boundary and for items that end
// at the last bit.
const int kModelBytes = 24;

// Writes the n low bits of uValue from bit iPos up. Zero bits are cleared as well as one bits set,
// so the result does not depend on the old contents, and bits outside the field stay.
void PutModelBits(std::vector<unsigned char>& b, int iPos, uint64_t uValue, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const int p = iPos + i;
        const unsigned char uBit = (unsigned char)(1u << (p % 8));
        if ((uValue >> i) & 1u)
            b[(size_t)(p / 8)] |= uBit;
        else
            b[(size_t)(p / 8)] &= (unsigned char)~uBit;
    }
}

// Checked items: tag(3), count(6), value, end mark 5(3).
int PutModelItem(std::vector<unsigned char>& b, int iPos, BOOL bChecked, int iTag, uint64_t uValue, int n)
{
    // A plain item has no frame, so the tag is ignored and the item is n bits long.
    if (!bChecked)
    {
        PutModelBits(b, iPos, uValue, n);
        return n;
    }
    PutModelBits(b, iPos, (uint64_t)iTag, 3);
    PutModelBits(b, iPos + 3, (uint64_t)n, 6);
    // The value starts after 3 + 6 = 9 bits of frame.
    PutModelBits(b, iPos + 9, uValue, n);
    PutModelBits(b, iPos + 9 + n, 5, 3);
    return n + 12;
}

// Mixed bytes rather than zeros, so that a write which spills over its field changes something.
// They start at 11, 48, 85 and wrap at 256: byte 7 is 270 - 256 = 14.
std::vector<unsigned char> PatternBytes()
{
    std::vector<unsigned char> b(kModelBytes);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = (unsigned char)(i * 37 + 11);
    return b;
}

// The float field as frexp gives it: sign, exponent + 128 in 8 bits, the fraction's top bits; a value too
// small for the exponent is 0.
uint64_t ModelFloatField(float f, int iBits)
{
    // The full width has no room for a changed layout and is the float's own bit pattern.
    if (iBits == 32)
    {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
    const int m = iBits - 9;
    int e = 0;
    const float fFraction = std::frexp(std::fabs(f), &e);
    // The cast cuts off the remaining bits. For -0.75 in 16 bits m is 7 and the fraction 0.75, so
    // this is 96, and the field becomes 1 + (128 << 1) + (96 << 9) = 0xC101, the bytes 01 C1 of
    // the hand-made case above.
    int iMantissa = (int)(fFraction * (float)(1 << m));
    // Zero is stored with exponent 0, which is 128 in the field, and not as an all-zero field.
    if (e < -128)
        e = iMantissa = 0;
    return (uint64_t)(f < 0.0f) | (uint64_t)(e + 128) << 1 | (uint64_t)iMantissa << 9;
}

// The reverse of ModelFloatField, giving the cut-off value and not the original. For 0xC101 the
// mantissa is 96 and the exponent 0, so 96 * 2^-7 = 0.75, and the low bit makes it negative.
float ModelFloatValue(uint64_t uField, int iBits)
{
    if (iBits == 32)
    {
        const uint32_t u = (uint32_t)uField;
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    const int m = iBits - 9;
    const int e = (int)((uField >> 1) & 0xFF) - 128;
    const float f = (float)std::ldexp((double)(uField >> 9), e - m);
    return (uField & 1) ? -f : f;
}
} // namespace

// The whole buffer is compared after each write, so a wrong bit before or after the item fails as
// surely as one inside it.
TEST(GUtStreamTest, IntsOfEveryWidthAtEveryPositionKeepTheBitsAroundThem)
{
    for (BOOL bChecked : {FALSE, TRUE})
        for (int iBits = 0; iBits <= 32; ++iBits)
        {
            const int iItem = iBits + (bChecked ? 12 : 0);
            // The last position tried is the one where the item ends exactly at the capacity,
            // which must still succeed.
            for (int iPos = 0; iPos + iItem <= kModelBytes * 8; ++iPos)
            {
                SCOPED_TRACE(testing::Message() << (bChecked ? "checked " : "plain ") << iBits << " bits at "
                                                << iPos);
                // The 1 is 64 bits wide because a width of 32 would shift a 32-bit one out of
                // range.
                const uint64_t uMask = (uint64_t(1) << iBits) - 1;
                // Gives a different mix of bits at each position, the same on every run; the mask
                // cuts it to the width so that no write error arises.
                const uint64_t uMixed = 0x9E3779B97F4A7C15ull * (uint64_t)(iPos + 1) >> 17;
                const uint32_t uValue = (uint32_t)(uMixed & uMask);
                std::vector<unsigned char> buf = PatternBytes();
                std::vector<unsigned char> expected = buf;
                PutModelItem(expected, iPos, bChecked, GUtMemoryStream::m_iTypeInt, uValue, iBits);

                GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
                if (!bChecked)
                    s.DisableTypeCheck();
                s.SetBitPosition(iPos, TRUE);
                ASSERT_TRUE(s.WriteInt((int)uValue, iBits));
                ASSERT_EQ(expected, buf);
                ASSERT_EQ(iPos + iItem, s.GetBitPosition());
                ASSERT_EQ(iPos + iItem, s.GetBitSize());

                // FALSE moves only the position and leaves the data size as written.
                s.SetBitPosition(iPos, FALSE);
                int v = -7;
                ASSERT_TRUE(s.ReadInt(v, iBits));
                ASSERT_EQ(uValue, (uint32_t)v);
                ASSERT_EQ(iPos + iItem, s.GetBitPosition());
            }
        }
}

// These calls add no frame even though type checking is still on. The value -1 has bits beyond
// every width below 32, and they must be dropped without touching the neighbours. Steps of five
// still reach each of the eight offsets within a byte.
TEST(GUtStreamTest, RawBitsOfEveryWidthKeepOnlyTheLowBitsOfTheValue)
{
    for (int iBits = 1; iBits <= 32; ++iBits)
        for (int iPos = 0; iPos + iBits <= kModelBytes * 8; iPos += 5)
        {
            SCOPED_TRACE(testing::Message() << iBits << " bits at " << iPos);
            std::vector<unsigned char> buf = PatternBytes();
            std::vector<unsigned char> expected = buf;
            PutModelBits(expected, iPos, 0xFFFFFFFFu, iBits);
            GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
            s.SetBitPosition(iPos, TRUE);
            ASSERT_TRUE(s._WriteBits(-1, iBits));
            ASSERT_EQ(expected, buf);
            s.SetBitPosition(iPos, FALSE);
            int v = 0;
            ASSERT_TRUE(s._ReadBits(v, iBits));
            // Shifting a 32-bit one by 32 is undefined, so the full width has its own expected
            // value.
            ASSERT_EQ(iBits == 32 ? 0xFFFFFFFFu : (1u << iBits) - 1u, (uint32_t)v);
        }
}

TEST(GUtStreamTest, ReadOneBitPastTheEndFailsAtEveryWidth)
{
    for (int iBits = 1; iBits <= 32; ++iBits)
    {
        SCOPED_TRACE(testing::Message() << iBits << " bits");
        std::vector<unsigned char> buf = PatternBytes();
        GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
        s.DisableTypeCheck();
        // One bit further than the last place where the field fits: for 32 bits this is 161, and
        // 161 + 32 = 193 against a capacity of 192.
        const int iPos = kModelBytes * 8 - iBits + 1;
        s.SetBitPosition(iPos, FALSE);
        int v = 5;
        EXPECT_FALSE(s.ReadInt(v, iBits));
        EXPECT_EQ(0, v);
        EXPECT_EQ(iPos, s.GetBitPosition());
        EXPECT_EQ(GUtStream::kErrorOverflow, s.GetErrorCode());

        GUtMemoryStream c(reinterpret_cast<char*>(buf.data()), (int)buf.size());
        // A framed item is 12 bits longer, so starting 12 bits earlier makes it end at the same
        // place, one bit past the end.
        c.SetBitPosition(iPos - 12, FALSE);
        v = 5;
        EXPECT_FALSE(c.ReadInt(v, iBits));
        EXPECT_EQ(0, v);
    }
    // The failed reads above leave the global error code set, and other tests must not inherit it.
    g_iNetErrorCode = 0;
}

TEST(GUtStreamTest, FloatsOfEveryWidthAtEveryPositionFollowTheFrexpForm)
{
    // The list covers the edges of the exponent: 1.6e38 still has exponent 127, the largest
    // allowed, while 1.0e-40 is below the smallest and becomes 0 in the short widths. At 32 bits
    // it keeps its exact pattern.
    const float kValues[] = {1.0f, -0.75f, 0.1f, 3.14159265f, -1234.5678f, 1.0e-30f, -6.0e37f,
                             0.0f, 1.17549435e-38f, 2.5e-38f, 1.0e-40f, 1.6e38f};
    for (BOOL bChecked : {FALSE, TRUE})
        for (int iBits = 10; iBits <= 32; ++iBits)
            for (float fValue : kValues)
            {
                const int iItem = iBits + (bChecked ? 12 : 0);
                const uint64_t uField = ModelFloatField(fValue, iBits);
                // Three and eight have no common factor, so steps of three still reach each offset
                // within a byte.
                for (int iPos = 0; iPos + iItem <= kModelBytes * 8; iPos += 3)
                {
                    SCOPED_TRACE(testing::Message() << fValue << (bChecked ? " checked in " : " plain in ")
                                                    << iBits << " bits at " << iPos);
                    std::vector<unsigned char> buf = PatternBytes();
                    std::vector<unsigned char> expected = buf;
                    PutModelItem(expected, iPos, bChecked, GUtMemoryStream::m_iTypeFloat, uField, iBits);
                    GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
                    if (!bChecked)
                        s.DisableTypeCheck();
                    s.SetBitPosition(iPos, TRUE);
                    ASSERT_TRUE(s.WriteFloat(fValue, iBits));
                    // Cutting off mantissa bits, or storing a tiny value as 0, is not a write
                    // error.
                    ASSERT_FALSE(s.GetWriteError());
                    ASSERT_EQ(expected, buf);
                    ASSERT_EQ(iPos + iItem, s.GetBitPosition());

                    s.SetBitPosition(iPos, FALSE);
                    float f = -99.0f;
                    ASSERT_TRUE(s.ReadFloat(f, iBits));
                    // Compared with the model's value, since the short widths do not give back the
                    // original.
                    ASSERT_EQ(ModelFloatValue(uField, iBits), f);
                    ASSERT_EQ(iPos + iItem, s.GetBitPosition());
                }
            }
}

// Near the end of a buffer the stream cannot load whole words and takes another route. Both routes
// must refuse the same item with the same result, position and error code.
TEST(GUtStreamTest, FramingMismatchesFailAlikeInsideTheBufferAndAtItsEnd)
{
    // Each item is read once from an exact-size buffer and once from the start of a larger one.
    struct Case
    {
        const char* pName;
        std::vector<unsigned char> bytes;
        BOOL bFloat;
        int iBits;
    };
    const Case kCases[] = {
        {"int, wrong tag", {0x82, 0x0E, 0x00, 0x0A}, FALSE, 16},
        {"int, wrong bit count", {0x80, 0x0E, 0x00, 0x0A}, FALSE, 15},
        {"int, wrong end mark", {0x80, 0x0E, 0x00, 0x0C}, FALSE, 16},
        {"int, bit count above 32", {0x00, 0x0E, 0x00, 0x0A}, FALSE, 33},
        {"short float, int tag", {0x60, 0x04, 0xB2}, TRUE, 12},
        {"short float, wrong count", {0x62, 0x04, 0xB2}, TRUE, 13},
        {"short float, wrong end mark", {0x62, 0x04, 0x72}, TRUE, 12},
        {"full float, wrong end mark", {0x02, 0x01, 0x00, 0x00, 0x7F, 0x08}, TRUE, 32},
        {"full float, int tag", {0x00, 0x01, 0x00, 0x00, 0x7F, 0x0A}, TRUE, 32},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        std::vector<unsigned char> exact = c.bytes;
        std::vector<unsigned char> large = c.bytes;
        // The added zeros put the item far enough from the end for whole-word loads.
        large.resize(64, 0);
        GUtMemoryStream a(reinterpret_cast<char*>(exact.data()), (int)exact.size());
        GUtMemoryStream b(reinterpret_cast<char*>(large.data()), (int)large.size());
        if (c.bFloat)
        {
            // Both variables start alike, so they also stay equal if a failed read leaves them
            // untouched.
            float fa = 2.0f, fb = 2.0f;
            EXPECT_FALSE(a.ReadFloat(fa, c.iBits));
            EXPECT_FALSE(b.ReadFloat(fb, c.iBits));
            EXPECT_EQ(fa, fb);
        }
        else
        {
            int va = 9, vb = 9;
            EXPECT_FALSE(a.ReadInt(va, c.iBits));
            EXPECT_FALSE(b.ReadInt(vb, c.iBits));
            EXPECT_EQ(va, vb);
        }
        // Only equality is asked for; how far a refused read moves is not fixed here.
        EXPECT_EQ(a.GetBitPosition(), b.GetBitPosition());
        EXPECT_EQ(a.GetErrorCode(), b.GetErrorCode());
    }
}

TEST(GUtStreamTest, TextsOfEveryShortLengthKeepTheBytesAfterThem)
{
    const std::string kText = "The quick brown fox jumps over the lazy dog";
    for (BOOL bChecked : {FALSE, TRUE})
        for (size_t n = 0; n <= kText.size(); ++n)
        {
            SCOPED_TRACE(testing::Message() << (bChecked ? "checked, " : "plain, ") << n << " bytes");
            // The non-zero fill shows up any byte or padding bit that the write should have left
            // alone.
            std::vector<unsigned char> buf(64, 0xEE);
            GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
            if (!bChecked)
                s.DisableTypeCheck();
            s.SetBitPosition(3, TRUE);
            ASSERT_TRUE(s._WriteStringBytes(kText.data(), (int)n, FALSE));
            // [tag 3,] length n + 1 in 11 bits from bit 3, the text from the next byte, its NUL,
            // [end mark 5,] then the bits as they were
            std::vector<unsigned char> expected(64, 0xEE);
            int iPos = 3;
            if (bChecked)
            {
                PutModelBits(expected, iPos, GUtMemoryStream::m_iTypeStr, 3);
                iPos += 3;
            }
            PutModelBits(expected, iPos, n + 1, 11);
            // Rounds the end of the length field up to a whole byte: (3 + 11 + 7) / 8 = 2 for
            // plain items, (6 + 11 + 7) / 8 = 3 for checked ones. The bits skipped between keep
            // the fill.
            const size_t uText = (size_t)(iPos + 11 + 7) / 8;
            std::memcpy(expected.data() + uText, kText.data(), n);
            expected[uText + n] = 0;
            // The NUL belongs to the item, hence n + 1. For all 43 bytes of the text in a checked
            // item this is (3 + 44) * 8 = 376, and the end mark makes it 379.
            int iEnd = (int)(uText + n + 1) * 8;
            if (bChecked)
            {
                PutModelBits(expected, iEnd, 5, 3);
                iEnd += 3;
            }
            ASSERT_EQ(expected, buf);
            ASSERT_EQ(iEnd, s.GetBitPosition());

            s.SetBitPosition(3, FALSE);
            const char* p = nullptr;
            int iLength = -1;
            ASSERT_TRUE(s._ReadStringBytes(p, iLength));
            EXPECT_EQ(kText.substr(0, n), std::string(p, (size_t)iLength));
            EXPECT_EQ(iEnd, s.GetBitPosition());
        }
}

// Tries each length up to 40 with no NUL at all and with one NUL at each place, so short texts are
// covered whatever block size the check uses.
TEST(GUtStreamTest, TextReadRefusesANulAnywhereButItsLastByte)
{
    for (int L = 1; L <= 40; ++L)
        for (int iNul = -1; iNul < L; ++iNul)
        {
            SCOPED_TRACE(testing::Message() << "length " << L << ", NUL at " << iNul);
            // plain string item: length L in 11 bits, then from byte 2 the L bytes, none NUL except iNul
            std::vector<unsigned char> buf(64, 'x');
            buf[0] = 0;
            buf[1] = 0;
            PutModelBits(buf, 0, (uint64_t)L, 11);
            if (iNul >= 0)
                buf[(size_t)(2 + iNul)] = 0;
            GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
            s.DisableTypeCheck();
            const char* p = nullptr;
            int n = -1;
            // The one good layout has its first NUL as the last counted byte. With iNul at -1
            // there is no terminator, and the read must fail even though more buffer follows.
            const BOOL bExpected = iNul == L - 1;
            EXPECT_EQ(bExpected, s._ReadStringBytes(p, n));
            if (bExpected)
                EXPECT_EQ(L - 1, n);
            else
                EXPECT_EQ(GUtStream::kErrorStringLength, s.GetErrorCode());
        }
}

TEST(GUtStreamTest, LongTextReadRefusesANulInAnyOfItsPieces)
{
    // Lengths around the 16-byte pieces the check reads, a NUL at each piece's edges and in between.
    for (int L : {47, 48, 49, 64, 100, 1024})
        for (int iNul : {-1, 0, 1, 7, 8, 14, 15, 16, 17, 31, 32, 33, 45, 46, 47, 62, 63, 98, 1022})
        {
            // A NUL at L - 1 is the proper terminator and one beyond it lies outside the text, so
            // neither is a fault to look for. Thus 1022 is tried only with the length 1024.
            if (iNul >= L - 1)
                continue;
            SCOPED_TRACE(testing::Message() << "length " << L << ", NUL at " << iNul);
            std::vector<unsigned char> buf((size_t)L + 16, 'x');
            buf[0] = 0;
            buf[1] = 0;
            PutModelBits(buf, 0, (uint64_t)L, 11);
            // The terminator is in place in each case, so a refusal can only come from the extra
            // NUL before it.
            buf[(size_t)(2 + L - 1)] = 0;
            if (iNul >= 0)
                buf[(size_t)(2 + iNul)] = 0;
            GUtMemoryStream s(reinterpret_cast<char*>(buf.data()), (int)buf.size());
            s.DisableTypeCheck();
            const char* p = nullptr;
            int n = -1;
            const BOOL bExpected = iNul < 0;
            EXPECT_EQ(bExpected, s._ReadStringBytes(p, n));
            if (bExpected)
            {
                EXPECT_EQ(L - 1, n);
                // The text is not copied: the pointer leads into the stream's own buffer, just
                // after the two bytes of length, and is good only as long as that buffer is.
                EXPECT_EQ(reinterpret_cast<const char*>(buf.data()) + 2, p);
            }
            else
                EXPECT_EQ(GUtStream::kErrorStringLength, s.GetErrorCode());
        }
}
