/*
 * Checks that G3DShadowMap turns a position into a pixel of one of its area images and gives back
 * that pixel's colour. The tests write small bitmaps whose colours encode their origin, red for
 * the row, green for the image and blue for the column, so a sampled colour tells which pixel of
 * which file was hit. AddShadowImage loads through the world in a universe slot, so the fixture
 * fills slot 0 first and frees it before the base fixture ends.
 */
#include "KLib/3D/G3DShadowMap.h"

#include "KLib/3D/G3DUniverse.h"
#include "support/HandleFixtures.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace
{
class G3DShadowMapTest : public HandleWorldFixture
{
  protected:
    void SetUp() override
    {
        HandleWorldFixture::SetUp();
        G3DUniverse::GetUniverse(0).Set(m_uWorld, "SHADOW_WORLD", nullptr, 0, 0, 800, 600, 16, 0, 0, 2);
    }
    void TearDown() override
    {
        // Set asserts that the slot is free, so the slot has to be emptied before the next test
        // fills it.
        G3DUniverse::GetUniverse(0).Reset();
        HandleWorldFixture::TearDown();
    }

    // A w x 2 image: the top row red 200, the bottom row red 100; blue tells the column.
    std::string WriteImage(const std::string& sName, int w, BYTE green)
    {
        std::vector<uint8_t> pixels;
        for (int iRed : {100, 200}) // the file stores the bottom row first
            for (int c = 0; c < w; ++c)
            {
                // A 24-bit bitmap stores its pixels as blue, green, red.
                pixels.push_back(static_cast<uint8_t>(c));
                pixels.push_back(green);
                pixels.push_back(static_cast<uint8_t>(iRed));
            }
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a caller loads it.
        std::ofstream(m_Folder / sName, std::ios::binary) << qmtest::BmpFile(w, 2, 24, {}, pixels, 0, true);
        return sName;
    }

    // The engine finds images by names inside its folders: the test's folder is the current one.
    TempFolder m_Folder{true};
};

struct Sample
{
    float x, y;
    int iResult;
    int iRed, iGreen, iBlue; // when iResult is 1
};

void ExpectSamples(G3DShadowMap& map, const std::vector<Sample>& samples)
{
    for (const Sample& s : samples)
    {
        // Red starts at 1, a value no test image holds, so the else branch can tell that a miss
        // left the colour alone.
        G2DColor colour(1, 2, 3, 4);
        EXPECT_EQ(s.iResult, map.GetShadow(s.x, s.y, colour)) << s.x << ", " << s.y;
        if (s.iResult == 1)
        {
            EXPECT_EQ(s.iRed, colour.m_btRed) << s.x << ", " << s.y;
            EXPECT_EQ(s.iGreen, colour.m_btGreen) << s.x << ", " << s.y;
            EXPECT_EQ(s.iBlue, colour.m_btBlue) << s.x << ", " << s.y;
        }
        else
            EXPECT_EQ(1, colour.m_btRed) << "colour untouched at " << s.x << ", " << s.y;
    }
}
} // namespace

TEST_F(G3DShadowMapTest, SamplesTheImageWithRowZeroAtMaxY)
{
    G3DShadowMap map;
    // Ten columns over 100 units and two rows over 20 make each pixel 10 by 10. Column is (x -
    // minX) / 10 and row is (maxY - y) / 10, both cut to whole numbers: (55, 10.5) gives column 5
    // and row 0.95, cut to 0.
    ASSERT_EQ(0, map.AddShadowImage(0.0f, 100.0f, 0.0f, 20.0f, -5.0f, 5.0f,
                                    WriteImage("a.bmp", 10, 10).c_str(), 10, 2, 0));
    ExpectSamples(map, {
                           {99.9f, 20.0f, 1, 200, 10, 9}, // column 9, row 0
                           {0.0f, 20.0f, 1, 200, 10, 0},
                           {0.5f, 0.01f, 1, 100, 10, 0}, // just above minY: the last row
                           {55.0f, 10.5f, 1, 200, 10, 5},
                           {100.0f, 10.0f, 0, 0, 0, 0}, // inside the area, but column 10
                           {0.0f, 0.0f, 0, 0, 0, 0},    // row 2
                           {-0.1f, 10.0f, 0, 0, 0, 0},  // outside every area
                       });
    G2DColor colour;
    // The overload with a third coordinate also tests the range -5 to 5, whose upper end still
    // counts.
    EXPECT_EQ(1, map.GetShadow(50.0f, 15.0f, 5.0f, colour));
    EXPECT_EQ(200, colour.m_btRed);
    G2DColor untouched(1, 1, 1, 1);
    EXPECT_EQ(0, map.GetShadow(50.0f, 15.0f, 5.5f, untouched));
    EXPECT_EQ(0, map.GetShadow(50.0f, 15.0f, -6.0f, untouched));
    EXPECT_EQ(1, untouched.m_btRed);
}

TEST_F(G3DShadowMapTest, SmallerIdAnswersAndRemovalByName)
{
    G3DShadowMap map;
    const std::string sFirst = WriteImage("first.bmp", 10, 10);
    ASSERT_EQ(0, map.AddShadowImage(0.0f, 100.0f, 0.0f, 20.0f, -5.0f, 5.0f, sFirst.c_str(), 10, 2, 0));
    // The areas overlap for x from 50 to 100. At x = 60 image 0 answers with column 6, and once it
    // is removed image 1 answers with (60 - 50) / 10 = column 1.
    ASSERT_EQ(1, map.AddShadowImage(50.0f, 150.0f, 0.0f, 20.0f, -5.0f, 5.0f,
                                    WriteImage("second.bmp", 10, 77).c_str(), 10, 2, 0));
    ExpectSamples(map, {{60.0f, 15.0f, 1, 200, 10, 6}, {120.0f, 15.0f, 1, 200, 77, 7}});

    EXPECT_FALSE(map.RemoveShadowImage("no such image"));
    EXPECT_TRUE(map.RemoveShadowImage(sFirst.c_str()));
    ExpectSamples(map, {{60.0f, 15.0f, 1, 200, 77, 1}, {20.0f, 15.0f, 0, 0, 0, 0}});
    EXPECT_FALSE(map.RemoveShadowImage(sFirst.c_str()));

    // Ids are never reused.
    EXPECT_EQ(2, map.AddShadowImage(0.0f, 100.0f, 0.0f, 20.0f, -5.0f, 5.0f, sFirst.c_str(), 10, 2, 0));
}

TEST_F(G3DShadowMapTest, RefusesEmptyAreasSizesAndImagesThatDoNotFit)
{
    const std::string sImage = WriteImage("a.bmp", 10, 10);
    // Comparisons with NaN are false, so a check written as min >= max would let this area in.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float fMinX, fMaxX, fMinY, fMaxY;
        const char* pFile;
        int w, h;
        int iUniverse;
        const char* pLogText;
    };
    const Case cases[] = {
        {0, 100, 0, 20, sImage.c_str(), 0, 2, 0, "empty shadow image"},
        {0, 100, 0, 20, sImage.c_str(), 10, -1, 0, "empty shadow image"},
        {100, 100, 0, 20, sImage.c_str(), 10, 2, 0, "empty shadow image"},
        {0, 100, 20, 10, sImage.c_str(), 10, 2, 0, "empty shadow image"},
        {kNaN, 100, 0, 20, sImage.c_str(), 10, 2, 0, "empty shadow image"},
        {0, 100, 0, 20, sImage.c_str(), 5, 2, 0, "another size"},
        {0, 100, 0, 20, sImage.c_str(), 10, 1, 0, "another size"},
        // An image smaller than the asked size is the engine's refusal.
        {0, 100, 0, 20, sImage.c_str(), 10, 3, 0, "Load ShadowMap Image Fail - a.bmp"},
        {0, 100, 0, 20, "missing.bmp", 10, 2, 0, "Load ShadowMap Image Fail - "},
        {0, 100, 0, 20, sImage.c_str(), 10, 2, 7, "Load ShadowMap Image Fail - "}, // no world in slot 7
        {0, 100, 0, 20, nullptr, 10, 2, 0, "Load ShadowMap Image Fail - "},
    };
    G3DShadowMap map;
    for (const Case& c : cases)
    {
        // A fresh capture for each case keeps an earlier refusal's text from satisfying this one.
        LogCapture log;
        EXPECT_EQ(
            -1, map.AddShadowImage(c.fMinX, c.fMaxX, c.fMinY, c.fMaxY, 0, 1, c.pFile, c.w, c.h, c.iUniverse))
            << c.pLogText << " " << c.w << "x" << c.h;
        EXPECT_TRUE(log.Saw(c.pLogText)) << c.pLogText << " " << c.w << "x" << c.h;
    }
    G2DColor colour;
    EXPECT_EQ(0, map.GetShadow(50.0f, 10.0f, colour));
    // Refusals take no id.
    EXPECT_EQ(0, map.AddShadowImage(0, 100, 0, 20, 0, 1, sImage.c_str(), 10, 2, 0));
}
