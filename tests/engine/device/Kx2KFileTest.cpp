/*
 * Exercises a file wrapper with Win32-style open, read, seek and close calls on files in a
 * temporary folder. Open gives a pointer or null, and the other calls are static and take that
 * pointer, so a failure shows in their return values.
 */
#include "engine/device/Kx2KFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Opens only a file that already exists; a non-null result must be closed by the caller.
Kx2KFile* OpenForReading(const std::string& sPath)
{
    return Kx2KFile::Open(sPath.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                          Kx2KFile::kOpenExisting, 0);
}
} // namespace

TEST(Kx2KFileTest, MissingFileGivesNullAndClosingNullIsFine)
{
    TempFolder temp;
    EXPECT_EQ(nullptr, OpenForReading(temp / "missing.lmt"));
    EXPECT_EQ(nullptr, OpenForReading(""));
    EXPECT_EQ(nullptr, Kx2KFile::Open((temp / "x").c_str(), Kx2KFile::kGenericRead, 0, 9, 0));
    EXPECT_EQ(1, Kx2KFile::Close(nullptr));
    char c;
    EXPECT_EQ(0u, Kx2KFile::Read(nullptr, &c, 1));
    EXPECT_EQ(Kx2KFile::kInvalidFileSize, Kx2KFile::GetSize(nullptr));
    EXPECT_EQ(Kx2KFile::kInvalidSetFilePointer, Kx2KFile::Seek(nullptr, 0, Kx2KFile::kFileBegin));
}

TEST(Kx2KFileTest, ReadPastTheEndGivesWhatIsLeftThenZero)
{
    TempFolder temp;
    temp.Write("Motion/Run.LMT", "0123456789");
    // Backslashes and another letter case find the file.
    Kx2KFile* pFile = OpenForReading(temp.Path() + "\\motion\\run.lmt");
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(10u, Kx2KFile::GetSize(pFile));
    char buf[8] = {};
    EXPECT_EQ(6u, Kx2KFile::Read(pFile, buf, 6));
    EXPECT_EQ(std::string("012345"), std::string(buf, 6));
    EXPECT_EQ(4u, Kx2KFile::Read(pFile, buf, 6));
    // Ten bytes less the first six leave four. Places 4 and 5 of buf still hold the old "45", so
    // just four characters are compared.
    EXPECT_EQ(std::string("6789"), std::string(buf, 4));
    EXPECT_EQ(0u, Kx2KFile::Read(pFile, buf, 6));
    EXPECT_EQ(1, Kx2KFile::Close(pFile));
}

TEST(Kx2KFileTest, SeekByMoveMethod)
{
    TempFolder temp;
    std::string sPath = temp.Write("data.bin", "abcdefghij");
    Kx2KFile* pFile = OpenForReading(sPath);
    ASSERT_NE(nullptr, pFile);
    struct Case
    {
        int32_t iDistance;
        uint32_t uMethod;
        uint32_t uPosition;
    };
    // The rows share one handle and depend on their order: 0 + 3 = 3, 3 + 2 = 5, 10 - 1 = 9, 9 - 4
    // = 5. The last two are refused, one for a place before the start, one for an unknown method.
    const Case cases[] = {
        {3, Kx2KFile::kFileBegin, 3},
        {2, Kx2KFile::kFileCurrent, 5},
        {-1, Kx2KFile::kFileEnd, 9},
        {-4, Kx2KFile::kFileCurrent, 5},
        {-1, Kx2KFile::kFileBegin, Kx2KFile::kInvalidSetFilePointer},
        {0, 7, Kx2KFile::kInvalidSetFilePointer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.uPosition, Kx2KFile::Seek(pFile, c.iDistance, c.uMethod))
            << c.iDistance << " method " << c.uMethod;
    char ch = 0;
    // Offset 5 holds 'f', so the refused seeks left the position where it was.
    EXPECT_EQ(1u, Kx2KFile::Read(pFile, &ch, 1));
    EXPECT_EQ('f', ch);
    Kx2KFile::Close(pFile);
}

TEST(Kx2KFileTest, CreationDispositions)
{
    TempFolder temp;
    std::string sPath = temp / "new.bin";
    uint32_t uReadWrite = Kx2KFile::kGenericRead | Kx2KFile::kGenericWrite;
    // Truncating needs an existing file, so this must come before kOpenAlways makes it; kCreateNew
    // below is refused because the file then exists.
    EXPECT_EQ(nullptr, Kx2KFile::Open(sPath.c_str(), uReadWrite, 0, Kx2KFile::kTruncateExisting, 0));
    Kx2KFile* pFile = Kx2KFile::Open(sPath.c_str(), uReadWrite, 0, Kx2KFile::kOpenAlways, 0);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(0u, Kx2KFile::GetSize(pFile));
    Kx2KFile::Close(pFile);
    EXPECT_TRUE(temp.Exists("new.bin"));
    EXPECT_EQ(nullptr, Kx2KFile::Open(sPath.c_str(), uReadWrite, 0, Kx2KFile::kCreateNew, 0));

    temp.Write("full.bin", "xyz");
    pFile = Kx2KFile::Open((temp / "full.bin").c_str(), uReadWrite, 0, Kx2KFile::kCreateAlways, 0);
    ASSERT_NE(nullptr, pFile);
    // The three bytes written above are gone once kCreateAlways has opened the file.
    EXPECT_EQ(0u, Kx2KFile::GetSize(pFile));
    Kx2KFile::Close(pFile);
}
