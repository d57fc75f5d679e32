/*
 * Pins down how integer, float and string elements turn into bits and back, and when an assignment
 * counts as a change. Where a number test covers both directions, the reader is fed hand-written
 * bytes rather than the writer's output, so an error shared by both sides still shows. The change
 * tests read the element's serial, with CountingObj as owner counting notifications. Bad values
 * take two paths: received ones are clamped or cut and logged, while out-of-range numbers assigned
 * locally end the program unless clamping is on.
 */
#include "KLib/Sync/GScElement.h"

#include "KLib/Sync/GScSyncObj.h"
#include "KLib/Utility/GUtStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A plain bit stream, as the synchronisation messages use it.
struct PlainStream
{
    PlainStream() : stream(64, TRUE) { stream.DisableTypeCheck(); }
    std::vector<uint8_t> Bytes() const
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(stream.GetBuffer());
        // Rounds up to whole bytes: 17 bits give (17 + 7) / 8 = 3 bytes, the last one only partly
        // used.
        return std::vector<uint8_t>(p, p + (stream.GetBitSize() + 7) / 8);
    }
    void Load(const std::vector<uint8_t>& bytes)
    {
        // Clears what an earlier write or Load left behind. The 64 matches the size given in the
        // constructor, so the loaded bytes must not exceed it.
        std::memset(stream.GetBuffer(), 0, 64);
        std::memcpy(stream.GetBuffer(), bytes.data(), bytes.size());
        stream.SetBitPosition(0, TRUE);
    }
    GUtMemoryStream stream;
};

class CountingObj : public GScSyncObj
{
  public:
    // Passes the call on to the base class so that counting does not replace its handling; the
    // object's own change serial is checked beside this count.
    void OnElementChanged(GScElement* pElement) override
    {
        ++iNotified;
        GScSyncObj::OnElementChanged(pElement);
    }
    int iNotified = 0;
};
} // namespace

TEST(GScElementTest, IntegerBitSizeFollowsRange)
{
    // The width is what the largest offset, maximum minus minimum, needs: -4..86400 spans 86404,
    // which lies between 2^16 and 2^17 and so takes 17 bits, while 5..5 spans 0 and takes none.
    struct Case
    {
        int iMin, iMax, iBits;
    } cases[] = {
        {0, 1, 1}, {0, 255, 8}, {-4, 86400, 17}, {0, 0xFFFF, 16}, {INT32_MIN, INT32_MAX, 32}, {5, 5, 0},
    };
    for (const Case& c : cases)
    {
        // Starts at the minimum because SetRange asserts that the current value already lies
        // inside the new range.
        GScInteger i(c.iMin);
        i.SetRange(c.iMin, c.iMax, FALSE);
        EXPECT_EQ(c.iBits, i.BitLen()) << c.iMin << ".." << c.iMax;
    }
    EXPECT_EQ(32, GScInteger().BitLen());
}

TEST(GScElementTest, IntegerWireFormsAreValueMinusMinimumInItsBits)
{
    // The full-range row expects the value's own bytes, low byte first. Subtracting INT32_MIN
    // there would turn the top byte 0x12 into 0x92, so that range must keep travelling without an
    // offset.
    struct Case
    {
        int iMin, iMax, iValue;
        std::vector<uint8_t> bytes;
        int iBits;
    } cases[] = {
        {0, 255, 200, {0xC8}, 8},
        {INT32_MIN, INT32_MAX, 0x12345678, {0x78, 0x56, 0x34, 0x12}, 32},
        {-4, 86400, -4, {0x00, 0x00, 0x00}, 17},
        // 86400 + 4 = 0x15184 in 17 bits.
        {-4, 86400, 86400, {0x84, 0x51, 0x01}, 17},
    };
    for (const Case& c : cases)
    {
        GScInteger i(c.iValue);
        i.SetRange(c.iMin, c.iMax, FALSE);
        PlainStream s;
        i.WriteTo(&s.stream);
        EXPECT_EQ(c.iBits, s.stream.GetBitSize());
        EXPECT_EQ(c.bytes, s.Bytes()) << c.iValue;

        GScInteger back(c.iMin);
        back.SetRange(c.iMin, c.iMax, FALSE);
        s.Load(c.bytes);
        ASSERT_TRUE(back.ReadFrom(&s.stream, FALSE));
        EXPECT_EQ(c.iValue, back.GetValue());
    }
}

TEST(GScElementTest, SingleValueRangeWritesNothingAndReadsItsMinimum)
{
    GScInteger i(5);
    i.SetRange(5, 5, FALSE);
    PlainStream s;
    i.WriteTo(&s.stream);
    EXPECT_EQ(0, s.stream.GetBitSize());
    GScInteger back(5);
    back.SetRange(5, 5, FALSE);
    // The stream holds no data at all, yet a read of zero bits must succeed and leave the position
    // at 0.
    ASSERT_TRUE(back.ReadFrom(&s.stream, FALSE));
    EXPECT_EQ(5, back.GetValue());
    EXPECT_EQ(0, s.stream.GetBitPosition());
}

TEST(GScElementTest, FloatBitSizeFollowsRangeAndStep)
{
    // The width covers the number of steps in the range: 18000 / 1 needs 15 bits, 10 / 0.5 = 20
    // needs 5 and 100 / 4 = 25 needs 5. Step 0 means no quantising and takes the full 32 bits.
    struct Case
    {
        float fMin, fMax, fStep;
        int iBits;
    } cases[] = {
        {-9000.0f, 9000.0f, 1.0f, 15}, {-3000.0f, 3000.0f, 1.0f, 13}, {-9000.0f, 9000.0f, 0.0f, 32},
        {0.0f, 10.0f, 0.5f, 5},        {0.0f, 100.0f, 4.0f, 5},       {5.0f, 5.0f, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        GScFloat f(c.fMin);
        f.SetRange(c.fMin, c.fMax, FALSE);
        f.SetErr(c.fStep);
        EXPECT_EQ(c.iBits, f.BitLen()) << c.fMin << ".." << c.fMax << " step " << c.fStep;
    }
    EXPECT_EQ(32, GScFloat().BitLen());
    // Compares the default bounds as bit patterns, so a difference in the last bit counts too; the
    // two differ only in the sign bit.
    uint32_t uMin, uMax;
    std::memcpy(&uMin, &GScFloat::kDefaultMin, 4);
    std::memcpy(&uMax, &GScFloat::kDefaultMax, 4);
    EXPECT_EQ(0xFF7FC99Eu, uMin);
    EXPECT_EQ(0x7F7FC99Eu, uMax);
}

// Traced: 12.7 + 9000 = 9012.7 steps, cut to 9012 on writing; reading gives 9012 - 9000 = 12, so
// the fraction is lost on the way.
TEST(GScElementTest, QuantisedFloatTravelsAsStepsAboveMinimumRoundedDown)
{
    GScFloat f(12.7f);
    f.SetRange(-9000.0f, 9000.0f, FALSE);
    f.SetErr(1.0f);
    PlainStream s;
    f.WriteTo(&s.stream);
    // 9012 = 0x2334 in 15 bits.
    EXPECT_EQ((std::vector<uint8_t>{0x34, 0x23}), s.Bytes());
    EXPECT_EQ(15, s.stream.GetBitSize());

    // No SetErr call here, so the expected 12 also relies on the default step acting as 1 over
    // this range.
    GScFloat back(0.0f);
    back.SetRange(-9000.0f, 9000.0f, FALSE);
    s.Load({0x34, 0x23});
    ASSERT_TRUE(back.ReadFrom(&s.stream, FALSE));
    EXPECT_FLOAT_EQ(12.0f, back.GetValue());

    GScFloat low(-9000.0f);
    low.SetRange(-9000.0f, 9000.0f, FALSE);
    PlainStream s2;
    low.WriteTo(&s2.stream);
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x00}), s2.Bytes());
}

TEST(GScElementTest, FloatWithStepZeroTravelsAsItsRawPattern)
{
    GScFloat f(1.5f);
    f.SetRange(-9000.0f, 9000.0f, FALSE);
    f.SetErr(0.0f);
    PlainStream s;
    f.WriteTo(&s.stream);
    // 1.5f is 0x3FC00000, sent low byte first with neither offset nor rounding.
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F}), s.Bytes());
}

TEST(GScElementTest, StringTravelsInTheStreamStringForm)
{
    GScString str("ab", 16);
    // Counts the maximum of 16 characters at 8 bits each, not the two characters held.
    EXPECT_EQ(128, str.BitLen());
    PlainStream s;
    str.WriteTo(&s.stream);
    // Length 3 (with the NUL) in 11 bits, then the aligned bytes.
    EXPECT_EQ((std::vector<uint8_t>{0x03, 0x00, 0x61, 0x62, 0x00}), s.Bytes());
}

TEST(GScElementTest, AssigningTheCurrentValueChangesNothing)
{
    CountingObj obj;
    GScInteger i(7);
    obj.AddElement(&i);
    i = 7;
    // 0xFFFF marks an element that has not changed yet; the first real change moves the serial to
    // 0.
    EXPECT_EQ(0xFFFF, i.GetChangeSerial());
    EXPECT_EQ(0, obj.iNotified);
    EXPECT_EQ(0xFFFF, obj.GetChangeSerial());
    i = 8;
    EXPECT_EQ(0, i.GetChangeSerial());
    EXPECT_EQ(1, obj.iNotified);
    EXPECT_EQ(0, obj.GetChangeSerial());
    EXPECT_EQ(7, i.GetPrevValue());
}

// 300 clamps to the 255 already held, yet the serial and the owner's count both move. The test for
// an equal value therefore has to see 300, before clamping; testing afterwards would drop the
// change.
TEST(GScElementTest, ClampedAssignmentThatClampsBackStillCountsAsChange)
{
    CountingObj obj;
    GScInteger i(255);
    i.SetRange(0, 255, FALSE);
    i.SetClamp(TRUE);
    obj.AddElement(&i);
    i = 300;
    EXPECT_EQ(255, i.GetValue());
    EXPECT_EQ(0, i.GetChangeSerial());
    EXPECT_EQ(1, obj.iNotified);
}

// The first change gives 0 and the next 0xFFFA changes lead to 0xFFFA, after which counting
// restarts at 0. It thus never reaches 0xFFFF, which stays reserved for an unchanged element.
TEST(GScElementTest, ChangeSerialRunsFromZeroToFFFAThenWraps)
{
    GScInteger i(0);
    EXPECT_EQ(0xFFFF, i.GetChangeSerial());
    i = 1;
    EXPECT_EQ(0, i.GetChangeSerial());
    // Adds 1 each time because assigning an equal value would not advance the serial.
    for (int n = 0; n < 0xFFFA; ++n)
        i = i.GetValue() + 1;
    EXPECT_EQ(0xFFFA, i.GetChangeSerial());
    i = i.GetValue() + 1;
    EXPECT_EQ(0, i.GetChangeSerial());
}

TEST(GScElementTest, SetMaxLengthCutsWithoutCountingButAssignmentStoresWhole)
{
    GScString s("abcdef", 16);
    s.SetMaxLength(3);
    EXPECT_STREQ("abc", s.GetValue().c_str());
    EXPECT_EQ(0xFFFF, s.GetChangeSerial());
    EXPECT_EQ(24, s.BitLen());
    // Six characters stay stored although the maximum is 3, so a string can need more room than
    // its BitLen of 24 suggests.
    s = GUtString("uvwxyz");
    EXPECT_STREQ("uvwxyz", s.GetValue().c_str());
    EXPECT_EQ(0, s.GetChangeSerial());
}

TEST(GScElementTest, CopyWithRangeKeepsRangeButHas32Bits)
{
    GScInteger src(10);
    src.SetRange(0, 255, FALSE);
    GScInteger copy(src, TRUE);
    // The copied range 0..255 would fit in 8 bits, but the copy keeps the default width of 32.
    EXPECT_EQ(32, copy.BitLen());
    EXPECT_EQ(255, copy.MaxValue());
    EXPECT_EQ(0, copy.MinValue());
    EXPECT_EQ(10, copy.GetValue());
    EXPECT_EQ(nullptr, copy.Owner());
}

// The result does not tell whether a value was copied: a different kind returns 1 and leaves the
// target alone, the same kind returns 1 after copying, and null returns 0.
TEST(GScElementTest, CopyFromAnotherKindReturnsOneAndCopiesNothing)
{
    GScInteger i(3);
    GScFloat f(2.5f);
    EXPECT_EQ(1, i.CopyFrom(&f));
    EXPECT_EQ(3, i.GetValue());
    EXPECT_EQ(1, f.CopyFrom(&i));
    EXPECT_FLOAT_EQ(2.5f, f.GetValue());
    EXPECT_EQ(0, i.CopyFrom(nullptr));
    GScInteger j(9);
    EXPECT_EQ(1, i.CopyFrom(&j));
    EXPECT_EQ(9, i.GetValue());
}

TEST(GScElementTest, ReceivedValueOutOfRangeIsClampedAndLogged)
{
    LogCapture log;
    // 17 bits carry up to 2^17 - 1 above the minimum; the range ends at 86400.
    GScInteger i(0);
    i.SetRange(-4, 86400, FALSE);
    PlainStream s;
    // All 17 bits set give 131071, less 4 is 131067, which is above 86400. SetClamp is not called,
    // so clamping on receipt does not depend on it.
    s.Load({0xFF, 0xFF, 0x01});
    ASSERT_TRUE(i.ReadFrom(&s.stream, FALSE));
    EXPECT_EQ(86400, i.GetValue());
    EXPECT_TRUE(log.Saw("out of range, clamped"));

    GScFloat f(0.0f);
    f.SetRange(-10.0f, 10.0f, FALSE);
    f.SetErr(0.0f);
    // 100.0f as a raw pattern.
    s.Load({0x00, 0x00, 0xC8, 0x42});
    ASSERT_TRUE(f.ReadFrom(&s.stream, FALSE));
    EXPECT_FLOAT_EQ(10.0f, f.GetValue());
    // A NaN pattern.
    s.Load({0x00, 0x00, 0xC0, 0x7F});
    ASSERT_TRUE(f.ReadFrom(&s.stream, FALSE));
    // NaN compares false with both bounds, so plain greater and less tests would let it through;
    // it has to end at the minimum instead.
    EXPECT_FLOAT_EQ(-10.0f, f.GetValue());
}

TEST(GScElementTest, ReceivedOverLongStringIsCutToItsMaximum)
{
    LogCapture log;
    GScString str("", 4);
    PlainStream s;
    s.stream.WriteString(GUtString("abcdefgh"));
    s.stream.SetBitPosition(0, FALSE);
    ASSERT_TRUE(str.ReadFrom(&s.stream, FALSE));
    EXPECT_STREQ("abcd", str.GetValue().c_str());
    EXPECT_TRUE(log.Saw("cut to 4"));
}

TEST(GScElementTest, ReceivedTextIsCutBeforeADoubleByteCharacterThatWouldBeSplit)
{
    LogCapture log;
    // Three bytes would end on 0x82, the first half of the character, so the cut falls back to
    // two.
    GScString str("", 3);
    PlainStream s;
    // "ab" and one code-page-932 character of two bytes.
    s.stream.WriteString(GUtString("ab\x82\xA0"));
    s.stream.SetBitPosition(0, FALSE);
    ASSERT_TRUE(str.ReadFrom(&s.stream, FALSE));
    EXPECT_STREQ("ab", str.GetValue().c_str());
}

// A skipped value must still use up its 8 bits, or whatever follows it in the stream would be read
// from the wrong position.
TEST(GScElementTest, SkippedReadConsumesTheSameBitsAndChangesNothing)
{
    GScInteger i(0);
    i.SetRange(0, 255, FALSE);
    PlainStream s;
    s.Load({0xC8});
    ASSERT_TRUE(i.ReadFrom(&s.stream, TRUE));
    EXPECT_EQ(8, s.stream.GetBitPosition());
    EXPECT_EQ(0, i.GetValue());
}

TEST(GScElementTest, ReadPastTheEndFailsWithoutAssigning)
{
    GScInteger i(1);
    // Two bytes offer 16 bits while an integer without a range needs 32, so the read fails and the
    // old value 1 stays.
    GUtMemoryStream s(2, TRUE);
    s.DisableTypeCheck();
    EXPECT_FALSE(i.ReadFrom(&s, FALSE));
    EXPECT_EQ(1, i.GetValue());
}

// EXPECT_DEATH runs its statement in a child process, so i and f keep their values here from one
// check to the next. That is why SetRange(5, 6) fails on the value 0 and not on 11.
TEST(GScElementDeathTest, LocalAssignmentOutOfRangeEndsTheProgram)
{
    LogCapture log;
    GScInteger i(0);
    i.SetRange(0, 10, FALSE);
    EXPECT_DEATH(i = 11, "iVal <= _m_iMax && iVal >= _m_iMin");
    GScFloat f(0.0f);
    f.SetRange(0.0f, 1.0f, FALSE);
    EXPECT_DEATH(f = 2.0f, "fVal <= _m_fMax && fVal >= _m_fMin");
    EXPECT_DEATH(i.SetRange(3, 2, FALSE), "\"0\"");
    EXPECT_DEATH(i.SetRange(5, 6, FALSE), "_m_iVal <= iMax && _m_iVal >= iMin");
    EXPECT_DEATH(f.SetErr(-0.5f), "fErr >= 0.0f");
}
