#include "KLib/Exporter/GXpFileHeader.h"
#include "WLib/MSnSpace.h"

#include "support/LogCapture.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A stream over the bytes, positioned at their start.
FILE* StreamOf(const std::vector<uint8_t>& bytes)
{
    FILE* p = std::tmpfile();
    if (p)
    {
        std::fwrite(bytes.data(), 1, bytes.size(), p);
        std::rewind(p);
    }
    return p;
}

const BYTE kBoth[2][2] = {{3, 3}, {3, 2}};
const char kSps[4] = {'S', 'P', 'S', 0};
const char kSe[4] = {'S', 'E', 0, 0};
} // namespace

TEST(MSnSceneFilesTest, HeadersAreCheckedMagicThenVersionThenName)
{
    struct Case
    {
        std::string sMagic;
        uint8_t btMajor, btMinor;
        std::string sStoredName;
        const char* pExpectedMagic;
        std::string sExpectedName;
        bool bBothVersions;
        const char* pMessage; // null: accepted
    };
    const std::string sLong = "averyveryverylongscene"; // 22 characters
    const Case cases[] = {
        {"SPS", 3, 3, "town", kSps, "town", false, nullptr},
        {"SPS", 3, 3, "TOWN", kSps, "town", false, nullptr},
        {"SPS", 3, 2, "town", kSps, "town", true, nullptr},
        {"SPS", 3, 2, "town", kSps, "town", false, "SPS file version error !(sys:3.3)(file:3.2-town)"},
        {"SPS", 3, 1, "town", kSps, "town", true, "SPS file version error !(sys:3.3)(file:3.1-town)"},
        {"GRM", 3, 3, "town", kSps, "town", true, "SPS file format error !"},
        {"GRM", 3, 1, "city", kSps, "town", true, "SPS file format error !"},
        {"SPS", 3, 3, "city", kSps, "town", true, "SPS file name error !"},
        {"SPS", 3, 3, sLong, kSps, sLong, true, "SPS file name error !"},
        {"SE", 3, 3, "town", kSe, "town", true, nullptr},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = qmtest::XoHeader(c.sMagic, c.btMajor, c.btMinor, c.sStoredName);
        bytes.push_back(0x77);
        FILE* p = StreamOf(bytes);
        ASSERT_NE(p, nullptr);
        LogCapture log;
        BYTE version[2] = {0, 0};
        BYTE reserved[32];
        std::memset(reserved, 0xEE, sizeof(reserved));
        const BOOL bRead = MSnSpace::_ReadHeader(p, c.pExpectedMagic, GUtString(c.sExpectedName.c_str()),
                                                 c.bBothVersions ? 2 : 0, c.bBothVersions ? kBoth : nullptr,
                                                 version, reserved);
        if (!c.pMessage)
        {
            EXPECT_TRUE(bRead) << c.sStoredName;
            EXPECT_EQ(version[0], c.btMajor);
            EXPECT_EQ(version[1], c.btMinor);
            EXPECT_EQ(std::vector<BYTE>(reserved, reserved + 32), std::vector<BYTE>(32, 0));
            EXPECT_EQ(std::fgetc(p), 0x77);
        }
        else
        {
            EXPECT_FALSE(bRead) << c.pMessage;
            ASSERT_EQ(log.Messages().size(), 1u) << c.pMessage;
            EXPECT_EQ(log.Messages()[0].sText, c.pMessage);
            EXPECT_EQ(log.Messages()[0].sTitle, "MSnSpace::_ReadHeader() error!");
            EXPECT_EQ(version[0], 0);
        }
        std::fclose(p);
    }
}

TEST(MSnSceneFilesTest, WrittenHeadersMatchTheIndependentWriterAndCutShortOnesAreRefused)
{
    FILE* p = std::tmpfile();
    ASSERT_NE(p, nullptr);
    MSnSpace::_WriteHeader(p, kSe, GUtString("harbor"));
    MSnSpace::_WriteHeader(p, kSps, GUtString("averyveryverylongscene"));
    std::rewind(p);
    std::vector<uint8_t> written(120);
    ASSERT_EQ(std::fread(written.data(), 1, 120, p), 120u);
    std::fclose(p);
    std::vector<uint8_t> expected = qmtest::XoHeader("SE", 3, 3, "harbor");
    const std::vector<uint8_t> second = qmtest::XoHeader("SPS", 3, 3, "averyveryverylongscene");
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(written, expected);

    for (size_t uSize : {0u, 3u, 30u, 59u})
    {
        std::vector<uint8_t> cut = qmtest::XoHeader("SPS", 3, 3, "town");
        cut.resize(uSize);
        FILE* q = StreamOf(cut);
        ASSERT_NE(q, nullptr);
        LogCapture log;
        EXPECT_FALSE(MSnSpace::_ReadHeader(q, kSps, GUtString("town"), 2, kBoth)) << uSize;
        EXPECT_TRUE(log.Saw("SPS file format error !")) << uSize;
        std::fclose(q);
    }
    LogCapture log;
    const char kBad[4] = {'S', 'P', 'S', 'X'};
    EXPECT_FALSE(MSnSpace::_ReadHeader(nullptr, kBad, GUtString("town"), 0, nullptr));
    EXPECT_TRUE(log.Saw("check magic word format error !"));
}
