/*
 * Checks packing of memory blocks and files, using zlib directly as the independent judge. Memory
 * blocks are plain zlib data, files are gzip, and two small helpers produce and unpack gzip
 * without the class under test. The file calls and the file comparison read their sources through
 * the gz layer, so a packed file and its plain original count as equal. Since results are reported
 * on standard output, the tests capture it around the calls and often compare the exact messages.
 */
#include "KLib/Utility/GUtCompress.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

namespace
{
GUtString Name(const std::string& s)
{
    return GUtString(s.c_str());
}

std::string GzipBytes(const std::string& sPlain)
{
    // gzip wrapper around deflate, written through zlib's stream interface.
    z_stream z{};
    // 15 is zlib's largest window and the added 16 asks for the gzip header and trailer instead of
    // the zlib ones.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // A single deflate call with Z_FINISH completes only if all of its output fits, so the room
    // must not be less than the packed size.
    std::string sOut(sPlain.size() + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sPlain.data()));
    z.avail_in = static_cast<uInt>(sPlain.size());
    z.next_out = reinterpret_cast<Bytef*>(&sOut[0]);
    z.avail_out = static_cast<uInt>(sOut.size());
    deflate(&z, Z_FINISH);
    sOut.resize(z.total_out);
    deflateEnd(&z);
    return sOut;
}

std::string Gunzip(const std::string& sGzip)
{
    z_stream z{};
    inflateInit2(&z, 15 + 16);
    // Room for 1 MiB; the largest text unpacked here has 200000 bytes. A longer one would not
    // reach Z_STREAM_END.
    std::string sOut(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sGzip.data()));
    z.avail_in = static_cast<uInt>(sGzip.size());
    z.next_out = reinterpret_cast<Bytef*>(&sOut[0]);
    z.avail_out = static_cast<uInt>(sOut.size());
    // Z_STREAM_END is returned only after the checksum and length in the trailer have matched, so
    // this checks more than the data.
    EXPECT_EQ(Z_STREAM_END, inflate(&z, Z_FINISH));
    sOut.resize(z.total_out);
    inflateEnd(&z);
    return sOut;
}
} // namespace

TEST(GUtCompressTest, MemoryBlockRoundTripsThroughZlib)
{
    std::string sPlain(5000, 'm');
    std::vector<BYTE> packed(6000);
    // Goes in as the room available and comes back as the number of bytes used; UnCompress treats
    // its length in the same way.
    DWORD uPacked = static_cast<DWORD>(packed.size());
    ASSERT_TRUE(GUtCompress::Compress(packed.data(), &uPacked, reinterpret_cast<const BYTE*>(sPlain.data()),
                                      static_cast<DWORD>(sPlain.size())));
    // Plain zlib: inflated directly with zlib.
    std::string sOut(5000, '\0');
    uLongf uOut = sOut.size();
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&sOut[0]), &uOut, packed.data(), uPacked));
    EXPECT_TRUE(sOut == sPlain);

    std::vector<BYTE> back(5000);
    DWORD uBack = 5000;
    ASSERT_TRUE(GUtCompress::UnCompress(back.data(), &uBack, packed.data(), uPacked));
    EXPECT_EQ(5000u, uBack);
    EXPECT_EQ(sPlain, std::string(back.begin(), back.end()));

    struct Case
    {
        const char* pName;
        DWORD uCapacity;
        DWORD uSource;
        int iFlip;
    } cases[] = {{"destination too small", 4999, uPacked, -1},
                 {"truncated source", 5000, uPacked - 3, -1},
                 {"corrupt source", 5000, uPacked, 5}};
    for (const Case& c : cases)
    {
        std::vector<BYTE> src(packed.begin(), packed.begin() + c.uSource);
        if (c.iFlip >= 0)
            src[c.iFlip] ^= 0xFF;
        DWORD uLength = c.uCapacity;
        EXPECT_FALSE(GUtCompress::UnCompress(back.data(), &uLength, src.data(), c.uSource)) << c.pName;
        // A failed call may change the length, but never to more than the buffer holds.
        EXPECT_LE(uLength, c.uCapacity) << c.pName;
    }
}

TEST(GUtCompressTest, EmptyFileCompressesToEmptyGzip)
{
    TempFolder dir;
    dir.Write("empty", "");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(GUtCompress::CompressFile(Name(dir / "empty"), Name(dir / "empty.gz"), TRUE));
    EXPECT_EQ("GUtCompress::CompressFile: compress finished\n", testing::internal::GetCapturedStdout());
    std::string sGz = dir.Read("empty.gz");
    // A gzip file has at least a 10-byte header and an 8-byte trailer, even with no content.
    ASSERT_GE(sGz.size(), 18u);
    EXPECT_EQ("\x1f\x8b", sGz.substr(0, 2));
    EXPECT_EQ("", Gunzip(sGz));
}

TEST(GUtCompressTest, FileRoundTripsThroughGzip)
{
    TempFolder dir;
    std::string sPlain;
    // 31 and 251 have no common factor, so the pattern runs through all values from 0 to 250
    // before it repeats. It includes NUL and line-end bytes, which a text-mode copy could damage.
    for (int i = 0; i < 200000; ++i)
        sPlain += static_cast<char>(i * 31 % 251);
    dir.Write("Data.bin", sPlain);
    testing::internal::CaptureStdout();
    // The source is named with a backslash and in capitals while the file on disk is Data.bin, so
    // the path has to be resolved regardless of separator and case.
    EXPECT_TRUE(GUtCompress::CompressFile(Name(dir.Path() + "\\DATA.BIN"), Name(dir / "data.gz"), TRUE));
    EXPECT_TRUE(Gunzip(dir.Read("data.gz")) == sPlain);
    EXPECT_TRUE(GUtCompress::UnCompressFile(Name(dir / "data.gz"), Name(dir / "back.bin"), TRUE));
    // One side is packed and the other plain: what is compared is the unpacked content, not the
    // bytes on disk.
    EXPECT_TRUE(GUtFileCompareEx(Name(dir / "data.gz"), Name(dir / "Data.bin"), 0));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(dir.Read("back.bin") == sPlain);
}

TEST(GUtCompressTest, PlainSourceUncompressesToCopy)
{
    TempFolder dir;
    dir.Write("plain.txt", "not gzip\r\n");
    testing::internal::CaptureStdout();
    // zlib's gz reader hands over a file without a gzip header as it is, so unpacking a plain file
    // amounts to a copy, line ends included.
    EXPECT_TRUE(GUtCompress::UnCompressFile(Name(dir / "plain.txt"), Name(dir / "copy.txt"), TRUE));
    EXPECT_EQ("GUtCompress::UnCompressFile: uncompress finished\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("not gzip\r\n", dir.Read("copy.txt"));
}

TEST(GUtCompressTest, BadGzipSourcesFailWithReadError)
{
    TempFolder dir;
    std::string sPlain(100000, 'g');
    // Replacing every seventh byte breaks up the run of g, so the packed stream is long enough for
    // the half cut and the changed middle byte to hit real data.
    for (size_t i = 0; i < sPlain.size(); i += 7)
        sPlain[i] = static_cast<char>(i % 13);
    std::string sGz = GzipBytes(sPlain);
    std::string sCorrupt = sGz;
    sCorrupt[sCorrupt.size() / 2] ^= 0x5A;
    struct Case
    {
        const char* pName;
        std::string sBytes;
    } cases[] = {{"truncated", sGz.substr(0, sGz.size() / 2)},
                 {"no trailer", sGz.substr(0, sGz.size() - 8)},
                 {"corrupt", sCorrupt}};
    for (const Case& c : cases)
    {
        dir.Write("bad.gz", c.sBytes);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(GUtCompress::UnCompressFile(Name(dir / "bad.gz"), Name(dir / "out.bin"), TRUE)) << c.pName;
        std::string sOut = testing::internal::GetCapturedStdout();
        // Only the fixed beginning is compared, because the text after it depends on the kind of
        // damage.
        EXPECT_NE(std::string::npos, sOut.find("GUtCompress::UnCompressFile: gzread error\n ")) << c.pName;
        EXPECT_EQ(std::string::npos, sOut.find("finished")) << c.pName;
        testing::internal::CaptureStdout();
        // Packing reads its source through the same gz layer, so a damaged gzip file is refused
        // here as well and not packed as raw bytes.
        EXPECT_FALSE(GUtCompress::CompressFile(Name(dir / "bad.gz"), Name(dir / "re.gz"), TRUE)) << c.pName;
        // Even compared with itself the file fails: a read error outweighs equal content.
        EXPECT_FALSE(GUtFileCompareEx(Name(dir / "bad.gz"), Name(dir / "bad.gz"), 0)) << c.pName;
        testing::internal::GetCapturedStdout();
    }
}

TEST(GUtCompressTest, MissingFilesAreReportedByName)
{
    TempFolder dir;
    dir.Write("a", "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GUtCompress::CompressFile(Name(dir / "none"), Name(dir / "o.gz"), TRUE));
    // The source exists this time, and it is the target that cannot be opened, because its folder
    // is missing.
    EXPECT_FALSE(GUtCompress::UnCompressFile(Name(dir / "a"), Name(dir / "no/such/dir"), TRUE));
    EXPECT_FALSE(GUtFileCompareEx(Name(dir / "a"), Name(dir / "none"), 0));
    // All three calls report a failed open under the name GUtFileCompareEx, and each line names
    // the file that failed.
    EXPECT_EQ("GUtFileCompareEx: gzopen fail for file: " + (dir / "none") + "\n" +
                  "GUtFileCompareEx: gzopen fail for file: " + (dir / "no/such/dir") + "\n" +
                  "GUtFileCompareEx: gzopen fail for file: " + (dir / "none") + "\n",
              testing::internal::GetCapturedStdout());
}

TEST(GUtCompressTest, CompareNamesBothFilesOnLengthMismatch)
{
    TempFolder dir;
    dir.Write("one", "abc");
    dir.Write("two", "abcd");
    dir.Write("three", "abd");
    dir.Write("e1", "");
    dir.Write("e2", "");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GUtFileCompareEx(Name(dir / "one"), Name(dir / "two"), 0));
    EXPECT_EQ("GUtFileCompareEx: file " + (dir / "one") + " and file " + (dir / "two") + "Size mismatch\n",
              testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    // Equal length with different content is a silent false; only a length mismatch is reported by
    // name.
    EXPECT_FALSE(GUtFileCompareEx(Name(dir / "one"), Name(dir / "three"), 0));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(GUtFileCompareEx(Name(dir / "e1"), Name(dir / "e2"), 0));
    EXPECT_EQ("GUtFileCompareEx: compare finished\n", testing::internal::GetCapturedStdout());
}
