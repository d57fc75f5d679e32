/*
 * Pins down the byte format and the error behaviour of the stream-based file class, then the
 * comparison function and the descriptor-based class. Tests usually write through the class inside
 * an inner block, so that its destructor finishes the file, and then check the raw bytes and read
 * them back through a second object. The helpers build and take apart the compressed format with
 * zlib directly, so writer and reader are each checked against something other than the other one.
 * Log lines are caught with LogCapture, which has to exist before the call that logs.
 */
#include "KLib/Utility/GUtFile.h"

#include "Platform/PfFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// Works by shifts, so the bytes come out low end first whatever the host's own order: 11 gives 0B
// 00 00 00.
std::string LE32(uint32_t u)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

// Reverse of LE32. Four bytes must be present from uPos on; that is for the caller to check. Going
// through unsigned char matters: a plain char of 0xFE may be negative and would fill all the
// higher bits with ones.
uint32_t ReadLE32(const std::string& s, size_t uPos)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(s[uPos + i])) << (8 * i);
    return u;
}

// compressBound gives room for the worst case, and compress2 sets n to the size really used, to
// which the string is then cut.
std::string Deflate(const std::string& sPlain)
{
    uLongf n = compressBound(sPlain.size());
    std::string sOut(n, '\0');
    compress2(reinterpret_cast<Bytef*>(&sOut[0]), &n, reinterpret_cast<const Bytef*>(sPlain.data()), sPlain.size(),
              Z_DEFAULT_COMPRESSION);
    sOut.resize(n);
    return sOut;
}

// uPlainSize is the room offered. Too small a value makes uncompress fail, and too large a one is
// cut to the true length, so a wrong size stored in a file shows up in the caller's comparison.
std::string Inflate(const std::string& sBlock, uLongf uPlainSize)
{
    std::string sOut(uPlainSize, '\0');
    uLongf n = uPlainSize;
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&sOut[0]), &n,
                               reinterpret_cast<const Bytef*>(sBlock.data()), sBlock.size()));
    sOut.resize(n);
    return sOut;
}

// One compressed block as the file stores it.
std::string Block(const std::string& sPlain)
{
    // The layout is compressed size, zlib data, plain size, so a block takes 8 bytes more than its
    // data and the plain size is found only by stepping over that data.
    std::string sZ = Deflate(sPlain);
    return LE32(static_cast<uint32_t>(sZ.size())) + sZ + LE32(static_cast<uint32_t>(sPlain.size()));
}

const int kBinWrite = GUtFile::MODE_WRITE | GUtFile::MODE_BINARY;
const int kBinRead = GUtFile::MODE_READ | GUtFile::MODE_BINARY;
const int kTextWrite = GUtFile::MODE_WRITE | GUtFile::MODE_TEXT;
const int kTextRead = GUtFile::MODE_READ | GUtFile::MODE_TEXT;
} // namespace

TEST(GUtFileTest, BinaryValuesAreRawLittleEndianBytes)
{
    TempFolder dir;
    {
        GUtFile file(GUtString((dir / "v.bin").c_str()), kBinWrite);
        ASSERT_TRUE(file.IsOpen());
        int i = -2;
        unsigned int u = 0x80000001u;
        float f = 1.5f;
        // Numbers and characters are stored at their own width with nothing between them; a string
        // is a four-byte length and its characters, without a closing NUL. The empty string is
        // therefore just four zero bytes.
        file << 'A' << static_cast<unsigned char>(0xFE) << true << i << u << f << "abc" << "" << GUtString("xy");
    }
    // Pieces with zero bytes are given an explicit length, or the string would end at the first of
    // them. "abc" stands apart because a, b and c are hex digits and would be drawn into an escape
    // before them. The float 1.5 is 0x3FC00000, stored as 00 00 C0 3F.
    std::string sExpected = std::string("A\xFE\x01", 3) + "\xFE\xFF\xFF\xFF" + std::string("\x01\x00\x00\x80", 4) +
                            std::string("\x00\x00\xC0\x3F", 4) + std::string("\x03\x00\x00\x00", 4) + "abc" +
                            std::string(4, '\0') + std::string("\x02\x00\x00\x00", 4) + "xy";
    EXPECT_EQ(sExpected, dir.Read("v.bin"));

    GUtFile file(GUtString((dir / "v.bin").c_str()), kBinRead);
    char c = 0;
    unsigned char uc = 0;
    bool b = false;
    int i = 0;
    unsigned int u = 0;
    float f = 0;
    GUtString s1, s2, s3;
    // The file carries no type marks, so values must be read back with the types and in the order
    // they were written.
    file >> c >> uc >> b >> i >> u >> f >> s1 >> s2 >> s3;
    EXPECT_EQ('A', c);
    EXPECT_EQ(0xFE, uc);
    EXPECT_TRUE(b);
    EXPECT_EQ(-2, i);
    EXPECT_EQ(0x80000001u, u);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(GUtString("abc"), s1);
    EXPECT_TRUE(s2.IsEmpty());
    EXPECT_EQ(GUtString("xy"), s3);
}

TEST(GUtFileTest, BinaryStringsOfEveryLengthRoundTrip)
{
    TempFolder dir;
    // 255 and 256 lie on either side of what one length byte can hold, and 70000 does not fit in
    // two.
    const int lengths[] = {0, 1, 255, 256, 70000};
    for (int n : lengths)
    {
        std::string sText(static_cast<size_t>(n), 'q');
        {
            GUtFile file(GUtString((dir / "s.bin").c_str()), kBinWrite);
            file << GUtString(sText.c_str());
        }
        EXPECT_EQ(LE32(static_cast<uint32_t>(n)) + sText, dir.Read("s.bin"));
        GUtFile file(GUtString((dir / "s.bin").c_str()), kBinRead);
        // Starting with other text shows that reading the zero length really empties the string.
        GUtString s("old");
        file >> s;
        EXPECT_EQ(n, s.Length());
        EXPECT_EQ(sText, s.c_str());
    }
}

TEST(GUtFileTest, BinaryStringLengthPastEndIsRefused)
{
    TempFolder dir;
    // Only three bytes follow the length. 4 is one too many, 0x7FFFFFFF is the largest signed
    // value, and the other two turn negative when taken as signed, so a check for "too large"
    // alone would let them through.
    const uint32_t lengths[] = {4, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u};
    for (uint32_t uLength : lengths)
    {
        std::string sPath = dir.Write("bad.bin", LE32(uLength) + "abc");
        LogCapture log;
        GUtFile file(GUtString(sPath.c_str()), kBinRead);
        GUtString s("old");
        file >> s;
        EXPECT_TRUE(s.IsEmpty()) << uLength;
        // One line is logged for each refused length, while the target string ends up empty.
        EXPECT_EQ(1u, log.Messages().size()) << uLength;
    }
}

TEST(GUtFileTest, TextWritersWriteNoSeparators)
{
    TempFolder dir;
    {
        GUtFile file(GUtString((dir / "t.txt").c_str()), kTextWrite);
        int a = 12, b = 34;
        unsigned int big = 3000000000u;
        float f = 1.5f;
        // With no separators, 12 and 34 run together as 1234, so the writer must add its own
        // blanks if the text is to be read back. The unsigned 3000000000 is printed as signed:
        // 3000000000 - 4294967296 = -1294967296.
        file << a << b << ' ' << big << ' ' << f << ' ' << true << false << ' ' << "text" << GUtString("more");
    }
    EXPECT_EQ("1234 -1294967296 1.500000 10 textmore", dir.Read("t.txt"));
}

TEST(GUtFileTest, TextBoolTokensFollowCaseInsensitiveWordsOrNumbers)
{
    TempFolder dir;
    // Words are compared without regard to case; other tokens count as numbers, where non-zero is
    // true. "yes" is neither and gives false.
    struct Case
    {
        const char* pToken;
        bool bValue;
    } cases[] = {{"TRUE", true}, {"true", true}, {"TrUe", true},  {"FALSE", false}, {"False", false},
                 {"2", true},    {"0", false},   {"-1", true},    {"yes", false}};
    for (const Case& c : cases)
    {
        std::string sPath = dir.Write("b.txt", std::string(c.pToken) + " ");
        GUtFile file(GUtString(sPath.c_str()), kTextRead);
        // Starts as the opposite of the expected value, so a reader that leaves it alone fails the
        // test.
        bool b = !c.bValue;
        file >> b;
        EXPECT_EQ(c.bValue, b) << c.pToken;
    }
}

TEST(GUtFileTest, TextTokensSkipBlanksAndEndAtBlankOrTab)
{
    TempFolder dir;
    std::string sLong(600, 'w');
    // The tokens are parted by blanks, a tab and line ends, and the last one is closed only by the
    // end of the file. "0x10" must come out as 16, so the base is taken from the prefix.
    std::string sPath = dir.Write("tok.txt", "  \r\n 12\t-7 0x10 2.25 " + sLong + "\r\nlast");
    GUtFile file(GUtString(sPath.c_str()), kTextRead);
    int i = 0, j = 0, k = 0;
    float f = 0;
    GUtString sWord, sLast;
    file >> i >> j >> k >> f >> sWord >> sLast;
    EXPECT_EQ(12, i);
    EXPECT_EQ(-7, j);
    EXPECT_EQ(16, k);
    EXPECT_EQ(2.25f, f);
    EXPECT_EQ(sLong, sWord.c_str());
    EXPECT_EQ(GUtString("last"), sLast);
    // At the end a reader leaves its target alone; the string reader empties it.
    EXPECT_TRUE(file.IsEOF());
    int iKeep = 99;
    GUtString sGone("x");
    file >> iKeep >> sGone;
    EXPECT_EQ(99, iKeep);
    EXPECT_TRUE(sGone.IsEmpty());
}

TEST(GUtFileTest, TextCharReaderSeesLineFeedForCrLf)
{
    TempFolder dir;
    // The bytes go to disk as they stand, so turning CR LF into one line feed is the reader's
    // work; otherwise c2 would be the carriage return.
    std::string sPath = dir.Write("c.txt", "a\r\nb");
    GUtFile file(GUtString(sPath.c_str()), kTextRead);
    char c1 = 0, c2 = 0, c3 = 0;
    file >> c1 >> c2 >> c3;
    EXPECT_EQ('a', c1);
    EXPECT_EQ('\n', c2);
    EXPECT_EQ('b', c3);
}

TEST(GUtFileTest, MissingFileGivesObjectWithoutStream)
{
    TempFolder dir;
    LogCapture log;
    // Compression is asked for as well, to show that the bit is dropped when nothing could be
    // opened. Reads and writes then return 0, the size is -1, and the missing file costs exactly
    // one log line.
    GUtFile file(GUtString((dir / "none.bin").c_str()), kBinRead | GUtFile::MODE_COMPRESS);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.IsEOF());
    EXPECT_EQ(0, file.GetMode() & GUtFile::MODE_COMPRESS);
    EXPECT_EQ(0, file.Write("x", 1));
    char buf[4];
    EXPECT_EQ(0, file.Read(buf, 4));
    EXPECT_EQ(-1, file.FileSize());
    EXPECT_FALSE(file.Flush());
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ(0, log.Messages()[0].iType);
    EXPECT_EQ("GUtFile::GUtFile()", log.Messages()[0].sTitle);
    EXPECT_EQ("open file " + (dir / "none.bin") + " Fail!", log.Messages()[0].sText);
}

TEST(GUtFileTest, NamedFileCompletesItsModeAndOpensReadWriteOrAppend)
{
    struct Case
    {
        int iMode;
        // The mode after the constructor filled it in, as a sum of bits: 5 is read (4) and text
        // (1), which is what 0 turns into; 13 adds 8 for write, and 29 adds 16 for append. Binary
        // counts 2 in place of text.
        int iCompleted;
        BOOL bBinary;
        const char* pAfter; // the file's content after writing "new" to a file that held "old"
    } cases[] = {
        {GUtFile::MODE_READ | GUtFile::MODE_BINARY, 6, TRUE, "old"},
        {0, 5, FALSE, "old"},
        {GUtFile::MODE_WRITE | GUtFile::MODE_TEXT, 13, FALSE, "new"},
        {GUtFile::MODE_WRITE | GUtFile::MODE_BINARY, 14, TRUE, "new"},
        {GUtFile::MODE_APPEND | GUtFile::MODE_BINARY, 30, TRUE, "oldnew"},
        {GUtFile::MODE_APPEND, 29, FALSE, "oldnew"},
    };
    for (const Case& c : cases)
    {
        TempFolder dir;
        dir.Write("f.txt", "old");
        {
            GUtFile file(GUtString((dir / "f.txt").c_str()), c.iMode);
            ASSERT_TRUE(file.IsOpen()) << c.iMode;
            EXPECT_EQ(c.iCompleted, file.GetMode()) << c.iMode;
            EXPECT_EQ(c.bBinary, file.IsBinary()) << c.iMode;
            // In the two read rows the write must leave the file as it was; in the append rows it
            // goes after "old".
            file.Write("new", 3);
        }
        EXPECT_EQ(c.pAfter, dir.Read("f.txt")) << c.iMode;
    }
}

TEST(GUtFileTest, WrappedStreamGetsOnlyTheReadBitAdded)
{
    // Unlike a named file, a wrapped stream gets no text bit by default: mode 0 becomes 4 here,
    // not 5.
    struct Case
    {
        int iMode;
        int iCompleted;
    } cases[] = {
        {GUtFile::MODE_BINARY, 6},
        {0, 4},
        {GUtFile::MODE_WRITE, 12},
        {GUtFile::MODE_APPEND | GUtFile::MODE_BINARY, 30},
    };
    for (const Case& c : cases)
    {
        FILE* pStream = std::tmpfile();
        ASSERT_NE(nullptr, pStream);
        // The last argument hands the stream over, so the object closes it and the temporary file
        // goes with it.
        GUtFile file(pStream, c.iMode, TRUE);
        EXPECT_EQ(c.iCompleted, file.GetMode()) << c.iMode;
    }
}

TEST(GUtFileTest, MixedCaseBackslashPathFindsFile)
{
    TempFolder dir;
    dir.Write("Data/Hero.TAB", "hero");
    // Separators, folder case and extension case all differ from what is on disk.
    std::string sGamePath = dir.Path() + "\\DATA\\hero.tab";
    GUtFile file(GUtString(sGamePath.c_str()), kTextRead);
    ASSERT_TRUE(file.IsOpen());
    GUtString s;
    file >> s;
    EXPECT_EQ(GUtString("hero"), s);
    EXPECT_EQ(4, file.FileSize());
}

TEST(GUtFileTest, CompressedFileHoldsOneZlibBlockPerFlush)
{
    TempFolder dir;
    {
        GUtFile file(GUtString((dir / "c.bin").c_str()), kBinWrite | GUtFile::MODE_COMPRESS);
        file << GUtString("first block");
        // Ends the first block; the int written after it goes into a second one, which the
        // destructor writes.
        EXPECT_TRUE(file.Flush());
        int i = 7;
        file << i;
    }
    std::string sBytes = dir.Read("c.bin");
    uint32_t uZ1 = ReadLE32(sBytes, 0);
    // Makes sure the first block lies wholly inside the file before offsets computed from its size
    // are used.
    ASSERT_LT(uZ1 + 8, sBytes.size());
    uint32_t uPlain1 = ReadLE32(sBytes, 4 + uZ1);
    EXPECT_EQ(LE32(11) + "first block", Inflate(sBytes.substr(4, uZ1), uPlain1));
    // Past the first block: 4 bytes of compressed size, uZ1 of data and 4 of plain size.
    size_t uSecond = 8 + uZ1;
    uint32_t uZ2 = ReadLE32(sBytes, uSecond);
    ASSERT_EQ(uSecond + 8 + uZ2, sBytes.size());
    uint32_t uPlain2 = ReadLE32(sBytes, uSecond + 4 + uZ2);
    EXPECT_EQ(LE32(7), Inflate(sBytes.substr(uSecond + 4, uZ2), uPlain2));

    // A reader inflates the first block only.
    LogCapture log;
    GUtFile file(GUtString((dir / "c.bin").c_str()), kBinRead | GUtFile::MODE_COMPRESS);
    GUtString s;
    file >> s;
    EXPECT_EQ(GUtString("first block"), s);
    int i = -1;
    // The block's 15 plain bytes (4 of length, 11 of text) are used up, so the read fails, leaves
    // i alone and logs the 4 bytes asked for.
    file >> i;
    EXPECT_EQ(-1, i);
    EXPECT_TRUE(log.Saw("Read compressed file Fail - " + (dir / "c.bin") + ", read size:4"));
}

TEST(GUtFileTest, CompressedReaderTakesBlockMadeWithZlib)
{
    TempFolder dir;
    std::string sPlain = LE32(3) + "abc" + LE32(0xDEADBEEF);
    // The block is made here by zlib and not by the class's writer, so a mistake shared by its
    // writer and reader would show.
    std::string sPath = dir.Write("z.bin", Block(sPlain) + "trailing bytes are not read");
    GUtFile file(GUtString(sPath.c_str()), kBinRead | GUtFile::MODE_COMPRESS);
    GUtString s;
    unsigned int u = 0;
    file >> s >> u;
    EXPECT_EQ(GUtString("abc"), s);
    EXPECT_EQ(0xDEADBEEFu, u);
}

TEST(GUtFileTest, BadCompressedContentIsRefusedWithLine)
{
    TempFolder dir;
    std::string sPlain(5000, 'k');
    std::string sZ = Deflate(sPlain);
    std::string sGarbage = sZ;
    // Spoils a byte in the middle and the first one after zlib's two-byte header, so the header
    // still looks valid and the damage is found only while inflating.
    sGarbage[sGarbage.size() / 2] ^= 0x55;
    sGarbage[2] ^= 0x55;
    struct Case
    {
        const char* pName;
        // The whole file. In "cut block" the stated size fits the bytes present, but the zlib
        // stream lacks its last 6, so inflating cannot finish. "size past end" asks for more bytes
        // than follow, and "no plain size" stops right after the data.
        std::string sBytes;
        // The expected log text tells the checks apart. For 5000 real bytes, a stated 4999 leaves
        // too little room and inflating fails, while 5001 inflates well but does not match the
        // result. 0xFFFFFFF0 is refused as too large, since adding even 16 to it would wrap to 0
        // in 32 bits.
        const char* pText;
    } cases[] = {
        {"empty file", "", "read src. buffer fail !"},
        {"short head", "\x05\x00", "read src. buffer fail !"},
        {"zero size", LE32(0) + LE32(0), "read src. buffer fail !"},
        {"size too huge", LE32(10000000) + sZ, "data too huge!! perhaps the data is wrong !!"},
        {"size past end", LE32(static_cast<uint32_t>(sZ.size() + 100)) + sZ + LE32(5000), "read src. buffer fail !"},
        {"no plain size", LE32(static_cast<uint32_t>(sZ.size())) + sZ, "read src. buffer fail !"},
        {"cut block", LE32(static_cast<uint32_t>(sZ.size() - 6)) + sZ.substr(0, sZ.size() - 6) + LE32(5000),
         "Uncompress Data fail !"},
        {"garbage", LE32(static_cast<uint32_t>(sGarbage.size())) + sGarbage + LE32(5000), "Uncompress Data fail !"},
        {"plain size small", LE32(static_cast<uint32_t>(sZ.size())) + sZ + LE32(4999), "Uncompress Data fail !"},
        {"plain size large", LE32(static_cast<uint32_t>(sZ.size())) + sZ + LE32(5001),
         "Uncompress Data inconsistant !!"},
        {"plain size wraps", LE32(static_cast<uint32_t>(sZ.size())) + sZ + LE32(0xFFFFFFF0u),
         "data too huge!! perhaps the data is wrong !!"},
    };
    for (const Case& c : cases)
    {
        std::string sPath = dir.Write("bad.bin", c.sBytes);
        LogCapture log;
        GUtFile file(GUtString(sPath.c_str()), kBinRead | GUtFile::MODE_COMPRESS);
        // Nothing has been read yet: the constructor itself loads and inflates the block, and
        // stops at the first fault with a single line.
        ASSERT_EQ(1u, log.Messages().size()) << c.pName;
        EXPECT_EQ(1, log.Messages()[0].iType) << c.pName;
        EXPECT_EQ("GUtFile::_InitCompressData() error !", log.Messages()[0].sTitle) << c.pName;
        EXPECT_EQ(c.pText, log.Messages()[0].sText) << c.pName;
        // A refused read must return 0 and also leave the caller's buffer untouched.
        char buf[8] = "intact";
        EXPECT_EQ(0, file.Read(buf, 1)) << c.pName;
        EXPECT_STREQ("intact", buf);
        GUtString s("x");
        file >> s;
        EXPECT_TRUE(s.IsEmpty()) << c.pName;
    }
}

TEST(GUtFileTest, CompressionSwitchesOnAndOffMidFile)
{
    TempFolder dir;
    {
        GUtFile file(GUtString((dir / "m.bin").c_str()), kBinWrite);
        int a = 1, b = 2, c = 3;
        file << a;
        EXPECT_TRUE(file.SetCompress(TRUE));
        file << b;
        // Switching off has to write the pending block first, or c would land in the file ahead of
        // b.
        EXPECT_TRUE(file.SetCompress(FALSE));
        file << c;
    }
    std::string sBytes = dir.Read("m.bin");
    std::string sBlock = Block(LE32(2));
    // Of the expected block only the size field is compared here; its data is checked below by
    // inflating it.
    EXPECT_EQ(LE32(1) + sBlock.substr(0, 4), sBytes.substr(0, 8));
    uint32_t uZ = ReadLE32(sBytes, 4);
    EXPECT_EQ(LE32(2), Inflate(sBytes.substr(8, uZ), 4));
    // Behind a's 4 bytes, the size field and the data stand the block's plain size, 4, and then c
    // as raw bytes again.
    EXPECT_EQ(LE32(4) + LE32(3), sBytes.substr(8 + uZ));

    GUtFile file(GUtString((dir / "m.bin").c_str()), kBinRead);
    int a = 0, b = 0, c = 0;
    file >> a;
    // Nothing in the file marks where compression starts, so the reader must switch at the same
    // points as the writer did.
    EXPECT_TRUE(file.SetCompress(TRUE));
    file >> b;
    EXPECT_TRUE(file.SetCompress(FALSE));
    file >> c;
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_EQ(3, c);
}

TEST(GUtFileTest, LargeCompressedContentRoundTrips)
{
    TempFolder dir;
    std::string sText;
    // 7 and 26 share no factor, so the text runs through all the letters before it repeats.
    for (int i = 0; i < 20000; ++i)
        sText += static_cast<char>('a' + (i * 7) % 26);
    {
        GUtFile file(GUtString((dir / "big.bin").c_str()), kBinWrite | GUtFile::MODE_COMPRESS);
        // Ten strings of 20004 bytes each with no flush between them. A reader inflates just one
        // block, so all 200040 plain bytes must be in it for the loop below to succeed.
        for (int i = 0; i < 10; ++i)
            file << GUtString(sText.c_str());
    }
    GUtFile file(GUtString((dir / "big.bin").c_str()), kBinRead | GUtFile::MODE_COMPRESS);
    for (int i = 0; i < 10; ++i)
    {
        GUtString s;
        file >> s;
        ASSERT_EQ(sText, s.c_str());
    }
}

TEST(GUtFileTest, SetCompressRefusedInTextMode)
{
    TempFolder dir;
    GUtFile file(GUtString((dir / "t.txt").c_str()), kTextWrite);
    // A later switch to compression is merely refused in text mode, whereas asking for both in the
    // constructor ends the program, as the next test shows.
    EXPECT_FALSE(file.SetCompress(TRUE));
}

TEST(GUtFileDeathTest, CompressedTextModeIsCallersFault)
{
    TempFolder dir;
    std::string sPath = dir / "t.txt";
    // The statement runs in a child process, which must die with matching output. The (.|\n)* part
    // lets other lines stand between the message and the assertion.
    EXPECT_DEATH(
        {
            // The default display shows the message on standard error; no side file is left behind.
            debug_out.SetErrorFileOutput(FALSE);
            GUtFile file(GUtString(sPath.c_str()), kTextWrite | GUtFile::MODE_COMPRESS);
            (void)file;
        },
        "Compress mode must with binary mode !(.|\n)*Assertion failed, exp: \"bOK\"");
}

TEST(GUtFileTest, PrintfWritesLongTextWhole)
{
    TempFolder dir;
    std::string sLong(1000, 'p');
    {
        GUtFile file(GUtString((dir / "p.bin").c_str()), kBinWrite);
        // In binary mode the formatted text is stored like any string, behind its length: 1000
        // characters and "-5" make 1002.
        file.Printf("%s-%d", sLong.c_str(), 5);
    }
    EXPECT_EQ(LE32(1002) + sLong + "-5", dir.Read("p.bin"));
}

TEST(GUtFileTest, WrappedStreamStaysOpenWhenNotOwned)
{
    TempFolder dir;
    // Opened for both writing and reading, because the same stream is read back below.
    FILE* pStream = Pf::OpenStream(dir / "w.bin", "w+b");
    ASSERT_NE(nullptr, pStream);
    {
        GUtFile file(pStream, kBinWrite | GUtFile::MODE_COMPRESS, FALSE);
        EXPECT_TRUE(file.GetFileName().IsEmpty());
        int i = 42;
        file << i;
    }
    // The final block was written and flushed; the stream is still ours.
    EXPECT_EQ(0, std::fseek(pStream, 0, SEEK_SET));
    // This object takes the stream over and closes it. It gives no read flag, since the
    // constructor adds that to a wrapped stream.
    GUtFile reader(pStream, GUtFile::MODE_BINARY | GUtFile::MODE_COMPRESS, TRUE);
    int i = 0;
    reader >> i;
    EXPECT_EQ(42, i);
}

TEST(GUtFileTest, SeeksMoveTheStream)
{
    TempFolder dir;
    std::string sPath = dir.Write("s.bin", "0123456789");
    GUtFile file(GUtString(sPath.c_str()), kBinRead);
    char c = 0;
    EXPECT_TRUE(file.SeekFromBegin(4));
    file >> c;
    EXPECT_EQ('4', c);
    // Reading '4' moved the position to 5, so two further on is '7'.
    EXPECT_TRUE(file.SeekFromCurrent(2));
    file >> c;
    EXPECT_EQ('7', c);
    EXPECT_TRUE(file.SeekFromEnd(-1));
    file >> c;
    EXPECT_EQ('9', c);
    EXPECT_FALSE(file.SeekFromBegin(-5));
}

TEST(GUtFileExTest, CompareTellsEqualAndUnequalFiles)
{
    TempFolder dir;
    std::string sBig(3000, 'z');
    dir.Write("a", sBig);
    dir.Write("b", sBig);
    dir.Write("c", sBig + "!");
    // Same length as "a" with only byte 2000 changed, so comparing sizes or just the beginning
    // would not find the difference; "c" differs in length alone.
    dir.Write("d", sBig.substr(0, 2000) + "y" + sBig.substr(2001));
    dir.Write("e1", "");
    dir.Write("e2", "");
    struct Case
    {
        const char* pFirst;
        const char* pSecond;
        BOOL bSame;
    } cases[] = {{"a", "b", TRUE}, {"a", "c", FALSE}, {"a", "d", FALSE},
                 {"e1", "e2", TRUE}, {"a", "missing", FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bSame, GUtFileCompare(GUtString((dir / c.pFirst).c_str()), GUtString((dir / c.pSecond).c_str()),
                                          Pf::kO_RDONLY | Pf::kO_BINARY))
            << c.pFirst << " " << c.pSecond;
}

TEST(GUtFileExTest, DescriptorFileReadsWritesAndReportsStatus)
{
    TempFolder dir;
    std::string sPath = dir / "d.bin";
    {
        GUtFileEx file(GUtString(sPath.c_str()), Pf::kO_RDWR | Pf::kO_CREAT | Pf::kO_BINARY);
        ASSERT_TRUE(file.IsOpen());
        int64_t llMade = std::time(nullptr);
        EXPECT_EQ(5, file.Write("hello", 5));
        EXPECT_EQ(5, file.GetFileSize());
        // Allows a few seconds, as the clock was read separately from the file's creation.
        EXPECT_LE(std::abs(file.GetCreateTime() - llMade), 5) << "a file made just now";
        // One call sets both the modification and the access time.
        file.SetFileTime(1234567890);
        EXPECT_EQ(1234567890, file.GetModifyTime());
        EXPECT_EQ(1234567890, file.GetAccessTime());
    }
    // Works from the name alone, without an open object, and gives -1 for a missing file.
    EXPECT_EQ(5, GUtFileEx::FileSize(GUtString(sPath.c_str())));
    EXPECT_EQ(-1, GUtFileEx::FileSize(GUtString((dir / "none").c_str())));
    GUtFileEx file(GUtString(sPath.c_str()), Pf::kO_RDONLY);
    char c = 0;
    EXPECT_TRUE(file.ReadChar(&c));
    EXPECT_EQ('h', c);
    char buf[8] = {};
    // Eight bytes are asked for, but only four are left after the 'h', so the count is short. The
    // buffer began as zeros, which ends the text for the comparison.
    EXPECT_EQ(4, file.Read(buf, 8));
    EXPECT_STREQ("ello", buf);
    EXPECT_FALSE(file.ReadChar(&c));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // After Close the getters answer -1 and no longer the file's old values.
    EXPECT_EQ(-1, file.GetFileSize());
    EXPECT_EQ(-1, file.GetCreateTime());
}
