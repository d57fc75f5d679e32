/*
 * Exercises a string array's adding, saving and loading with real files in a temporary folder.
 * Saved files are compared byte for byte, while loading starts from bytes written by hand, so an
 * error shared by the writer and the reader can't hide behind a round trip. A round trip of its
 * own then ties the two sides together. Three small helpers read and write raw files and turn an
 * array into a vector that can be compared whole.
 */
#include "KLib/Utility/GUtStringArray.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
std::string ReadAll(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& sPath, const std::string& bytes)
{
    std::ofstream(sPath, std::ios::binary) << bytes;
}

std::vector<std::string> Strings(const GUtStringArray& a)
{
    std::vector<std::string> v;
    for (int i = 0; i < a.GetCount(); ++i)
        v.push_back(a.GetAt(i).c_str());
    return v;
}
} // namespace

TEST(GUtStringArrayTest, AddReturnsIndicesAndRefusesNull)
{
    GUtStringArray a;
    EXPECT_EQ(0, a.Add("x"));
    EXPECT_EQ(1, a.Add(GUtString("y")));
    EXPECT_EQ(-1, a.Add((const char*)nullptr));
    EXPECT_EQ(2, a.GetCount());
    a.Clear();
    EXPECT_EQ(0, a.GetCount());
}

TEST(GUtStringArrayTest, SavesBothForms)
{
    TempFolder dir;
    GUtStringArray a;
    a.Add("ab");
    a.Add("");
    a.Add("c");
    ASSERT_TRUE(a.Save(GUtString((dir / "t.txt").c_str()), FALSE));
    EXPECT_EQ(std::string("ab\n\nc\n"), ReadAll(dir / "t.txt"));
    ASSERT_TRUE(a.Save(GUtString((dir / "t.bin").c_str()), TRUE));
    // The count and each length are four bytes, low byte first: 4 for the tag, 4 for the count 3,
    // then 4+2, 4+0 and 4+1, which makes 23. The size is passed because the literal holds NULs.
    EXPECT_EQ(std::string("BSD\0" "\x03\0\0\0" "\x02\0\0\0" "ab" "\0\0\0\0" "\x01\0\0\0" "c", 23),
              ReadAll(dir / "t.bin"));
}

TEST(GUtStringArrayTest, LoadsHandWrittenFiles)
{
    struct Case
    {
        const char* pName;
        std::string bytes;
        BOOL bOk;
        std::vector<std::string> strings;
    };
    const Case kCases[] = {
        {"text lines", "ab\n\nc\n", TRUE, {"ab", "", "c"}},
        {"last line without break", "ab\ncd", TRUE, {"ab", "cd"}},
        {"only a break", "\n", TRUE, {""}},
        {"empty file", "", FALSE, {}},
        {"binary", std::string("BSD\0\x02\0\0\0\x01\0\0\0z\0\0\0\0", 17), TRUE, {"z", ""}},
        {"binary cut in a string", std::string("BSD\0\x02\0\0\0\x05\0\0\0zz", 14), FALSE, {}},
        {"binary cut before a length", std::string("BSD\0\x02\0\0\0\x01\0\0\0z", 13), FALSE, {}},
        {"binary with a huge length", std::string("BSD\0\x01\0\0\0\xFF\xFF\xFF\xFF", 12), FALSE, {}},
        {"binary with a negative count", std::string("BSD\0\xFF\xFF\xFF\xFF", 8), FALSE, {}},
        {"binary without its count", std::string("BSD\0", 4), FALSE, {}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        TempFolder dir;
        WriteAll(dir / "f", c.bytes);
        GUtStringArray a;
        // This entry must be gone after a successful load, which shows that loading replaces the
        // contents and doesn't append.
        a.Add("old");
        EXPECT_EQ(c.bOk, a.Load(GUtString((dir / "f").c_str())));
        // After a failed load only the return value is checked; what the array then holds is left
        // open.
        if (c.bOk)
        {
            EXPECT_EQ(c.strings, Strings(a));
        }
    }
}

TEST(GUtStringArrayTest, MissingFileFailsToLoad)
{
    TempFolder dir;
    GUtStringArray a;
    EXPECT_FALSE(a.Load(GUtString((dir / "none").c_str())));
}

TEST(GUtStringArrayTest, BinaryRoundTrip)
{
    TempFolder dir;
    GUtStringArray a;
    a.Add("one");
    a.Add("\x82\xA0 two");
    a.Add("");
    ASSERT_TRUE(a.Save(GUtString((dir / "r").c_str()), TRUE));
    GUtStringArray b;
    ASSERT_TRUE(b.Load(GUtString((dir / "r").c_str())));
    EXPECT_EQ(Strings(a), Strings(b));
}
