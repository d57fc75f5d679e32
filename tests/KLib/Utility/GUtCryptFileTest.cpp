#include "KLib/Utility/GUtCryptFile.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
GUtString Name(const std::string& s)
{
    return GUtString(s.c_str());
}
} // namespace

TEST(GUtCryptFileTest, OneByteKeyXorsEveryByteAndReadsBack)
{
    TempFolder dir;
    {
        GUtCryptFile file("k", Name(dir / "a.bcf"), GUtFile::MODE_WRITE);
        EXPECT_EQ(3, file.Write("abc", 3));
    }
    EXPECT_EQ(std::string({'a' ^ 'k', 'b' ^ 'k', 'c' ^ 'k'}), dir.Read("a.bcf"));
    GUtCryptFile file("k", Name(dir / "a.bcf"), GUtFile::MODE_READ);
    char buf[4] = {};
    EXPECT_EQ(3, file.Read(buf, 3));
    EXPECT_STREQ("abc", buf);
}

TEST(GUtCryptFileTest, KeyPositionRunsOnAcrossWrites)
{
    TempFolder dir;
    {
        GUtCryptFile file("\x01\x02\x04", Name(dir / "p.bcf"), GUtFile::MODE_WRITE);
        file.Write("\0\0\0\0\0", 5);
        file.Write("\0\0", 2);
    }
    // Key bytes 0, 1, 2, 0, 1, then the second write starts at key byte 2.
    EXPECT_EQ(std::string("\x01\x02\x04\x01\x02\x04\x01"), dir.Read("p.bcf"));
}

TEST(GUtCryptFileTest, StringLengthIsEncipheredToo)
{
    TempFolder dir;
    {
        GUtCryptFile file("\x01", Name(dir / "s.bcf"), GUtFile::MODE_WRITE);
        file << GUtString("hi");
    }
    EXPECT_EQ(std::string("\x03\x01\x01\x01", 4) + std::string({'h' ^ 1, 'i' ^ 1}), dir.Read("s.bcf"));
    GUtCryptFile file("\x01", Name(dir / "s.bcf"), GUtFile::MODE_READ);
    GUtString s;
    file >> s;
    EXPECT_EQ(GUtString("hi"), s);
}

TEST(GUtCryptFileTest, ReadsSplitAnyWayGiveTheContent)
{
    TempFolder dir;
    std::string sKey = "line one\nline two\nthree";
    {
        GUtCryptFile file(Name(sKey), Name(dir / "r.bcf"), GUtFile::MODE_WRITE);
        file << GUtString("LABEL") << GUtString(" = ") << 12345;
    }
    GUtCryptFile file(Name(sKey), Name(dir / "r.bcf"), GUtFile::MODE_READ);
    GUtString sLabel, sEq;
    int i = 0;
    file >> sLabel >> sEq >> i;
    EXPECT_EQ(GUtString("LABEL"), sLabel);
    EXPECT_EQ(GUtString(" = "), sEq);
    EXPECT_EQ(12345, i);
}

TEST(GUtCryptFileTest, ShortReadLeavesBufferAndPositionAlone)
{
    TempFolder dir;
    dir.Write("short.bcf", std::string({'x' ^ 'K', 'y' ^ 'E', 'z' ^ 'Y'}));
    GUtCryptFile file("KEY", Name(dir / "short.bcf"), GUtFile::MODE_READ);
    char buf[6] = "-----";
    EXPECT_EQ(3, file.Read(buf, 5));
    EXPECT_STREQ("-----", buf);
    ASSERT_TRUE(file.SeekFromBegin(0));
    EXPECT_EQ(3, file.Read(buf, 3));
    EXPECT_EQ("xyz", std::string(buf, 3));
}

TEST(GUtCryptFileTest, TruncatedFileRefusesStringPastEnd)
{
    TempFolder dir;
    {
        GUtCryptFile file("key", Name(dir / "t.bcf"), GUtFile::MODE_WRITE);
        file << GUtString(std::string(300, 'v').c_str());
    }
    std::string sBytes = dir.Read("t.bcf");
    dir.Write("t.bcf", sBytes.substr(0, 100));
    LogCapture log;
    GUtCryptFile file("key", Name(dir / "t.bcf"), GUtFile::MODE_READ);
    GUtString s("old");
    file >> s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(1u, log.Messages().size());
}

TEST(GUtCryptFileTest, EmptyKeyIsRefused)
{
    TempFolder dir;
    GUtCryptFile file("", Name(dir / "e.bcf"), GUtFile::MODE_WRITE);
    char out[4] = "abc";
    EXPECT_FALSE(file.Encrypt(out, "xyz", 3));
    EXPECT_FALSE(file.Decrypt(out, "xyz", 3));
    EXPECT_STREQ("abc", out);
    EXPECT_FALSE(file.SetKey(""));
    EXPECT_TRUE(file.SetKey("k"));
    EXPECT_TRUE(file.Encrypt(out, "\0", 1));
    EXPECT_EQ('k', out[0]);
    GUtCryptFile other("k", Name(dir / "x.bcf"), GUtFile::MODE_WRITE);
    EXPECT_FALSE(other.Encrypt(out, "a", 0));
    EXPECT_FALSE(other.Encrypt(out, nullptr, 1));
    EXPECT_FALSE(other.Decrypt(nullptr, "a", 1));
}

TEST(GUtCryptFileDeathTest, TextModeIsRefused)
{
    TempFolder dir;
    std::string sPath = dir / "t.bcf";
    EXPECT_DEATH(GUtCryptFile("k", Name(sPath), GUtFile::MODE_WRITE | GUtFile::MODE_TEXT),
                 "\\(mode & MODE_TEXT\\) == 0");
}
