/*
 * Checks the scrambled file header that precedes exported data, both through the general read and
 * write functions and through the scene loader's XO versions. Expected bytes come from
 * qmtest::XoHeader, a separate implementation of the layout, so a mistake shared by the reader and
 * writer would still show. The loader tests cover the order of the checks, how names are compared
 * with paths, and headers that are cut short.
 */
#include "KLib/Exporter/GXpFileHeader.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// The bytes as a stream positioned at their start.
struct Stream
{
    explicit Stream(const std::vector<uint8_t>& v)
    {
        p = std::tmpfile();
        if (!v.empty())
            std::fwrite(v.data(), 1, v.size(), p);
        std::rewind(p);
    }
    // Closing in the destructor also covers a test that leaves early through a failed ASSERT.
    ~Stream() { std::fclose(p); }
    FILE* p;
};

std::vector<uint8_t> Written(const char* pMagic, BYTE btMajor, BYTE btMinor, const char* pName)
{
    FILE* p = std::tmpfile();
    GXpWriteFileHeader(p, pMagic, btMajor, btMinor, pName);
    std::vector<uint8_t> out(static_cast<size_t>(std::ftell(p)));
    std::rewind(p);
    size_t n = std::fread(out.data(), 1, out.size(), p);
    out.resize(n);
    std::fclose(p);
    return out;
}
} // namespace

TEST(GXpFileHeaderTest, WriterMatchesTheIndependentLayout)
{
    // The explicit length of 4 keeps the zero bytes in the string; built from the plain literal it
    // would end after "XO".
    EXPECT_EQ(qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, "Rock01"), Written("XO\0", 1, 1, "Rock01"));
    EXPECT_EQ(qmtest::XoHeader(std::string("SPS\0", 4), 3, 3, "town"), Written("SPS", 3, 3, "town"));
    // Every byte differs from the plain one somewhere: the fields are scrambled.
    std::vector<uint8_t> v = Written("XO\0", 1, 1, "");
    EXPECT_NE(0, v[28]);
    GXpFileHeader h;
    Stream s(v);
    ASSERT_TRUE(GXpReadFileHeader(s.p, h));
    // Reading undoes the scrambling, so the reserved bytes come back as zeros.
    for (BYTE b : h.reserved)
        EXPECT_EQ(0, b);
}

TEST(GXpFileHeaderTest, XoHeaderChecksMagicThenVersionThenName)
{
    // The "XP" row also has a wrong version and name, yet just the format message may appear,
    // which shows that the magic is checked first. The "XO\0X" row shows that all four magic bytes
    // count. Names are compared without folder, extension or case, so "data\\ROCK01.xo" matches
    // "Rock01".
    struct Case
    {
        std::string sMagic;
        uint8_t btMajor, btMinor;
        std::string sName;
        std::string sPath;
        const char* pText; // null: passes
    } aCase[] = {
        {std::string("XO\0\0", 4), 1, 1, "Rock01", "data\\ROCK01.xo", nullptr},
        {std::string("XO\0\0", 4), 1, 1, "harbor12", "scene/harbor12.xo", nullptr},
        {std::string("XO\0\0", 4), 1, 2, "Rock01", "Rock01.xo", "Xo file version error !"},
        {std::string("XO\0\0", 4), 1, 1, "Rock02", "Rock01.xo", "Xo file name error !"},
        {std::string("XP\0\0", 4), 1, 2, "Rock02", "Rock01.xo", "Xo file format error !"},
        {std::string("XO\0X", 4), 1, 1, "Rock01", "Rock01.xo", "Xo file format error !"},
        {std::string("XO\0\0", 4), 1, 1, std::string(21, 'a'), std::string(21, 'A'), nullptr},
        {std::string("XO\0\0", 4), 1, 1, std::string(30, 'n'), std::string(30, 'n'), nullptr},
    };
    for (const Case& c : aCase)
    {
        LogCapture log;
        Stream s(qmtest::XoHeader(c.sMagic, c.btMajor, c.btMinor, c.sName));
        BOOL bOK = GXpSceneLoader::ReadXoHeader(s.p, c.sPath.c_str());
        EXPECT_EQ(c.pText == nullptr, bOK != 0) << c.sPath;
        if (c.pText)
        {
            ASSERT_EQ(1u, log.Messages().size()) << c.sPath;
            EXPECT_EQ(c.pText, log.Messages()[0].sText);
            EXPECT_EQ("GXpSceneLoader::ReadXoHeader() error!", log.Messages()[0].sTitle);
            EXPECT_EQ(1, log.Messages()[0].iType);
        }
        else
        {
            EXPECT_TRUE(log.Messages().empty()) << c.sPath;
            // Success leaves the stream behind the 60-byte header, ready for the data that
            // follows.
            EXPECT_EQ(60, std::ftell(s.p));
        }
    }
}

TEST(GXpFileHeaderTest, LongNamesRoundTripAndShortFilesAreFormatErrors)
{
    TempFolder folder;
    std::string sName(30, 'q');
    std::string sPath = folder / (sName + ".xo");
    FILE* p = std::fopen(sPath.c_str(), "wb");
    GXpSceneLoader::WriteXoHeader(p, sPath.c_str());
    // Closing flushes the header to disk before the file is read back for the comparison.
    std::fclose(p);
    // The writer takes the name from the path, dropping the folder and ".xo".
    EXPECT_EQ(qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, sName), qmtest::ReadWholeFile(sPath));
    p = std::fopen(sPath.c_str(), "rb");
    EXPECT_TRUE(GXpSceneLoader::ReadXoHeader(p, sPath.c_str()));
    std::fclose(p);

    std::vector<uint8_t> v = qmtest::XoHeader(std::string("XO\0\0", 4), 1, 1, "a");
    // The lengths are an empty file, a cut inside the four-byte magic and one byte less than the
    // full header of 60.
    for (size_t n : {size_t(0), size_t(3), size_t(59)})
    {
        LogCapture log;
        Stream s(std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(n)));
        EXPECT_FALSE(GXpSceneLoader::ReadXoHeader(s.p, "a.xo")) << n;
        EXPECT_TRUE(log.Saw("Xo file format error !")) << n;
    }
}
