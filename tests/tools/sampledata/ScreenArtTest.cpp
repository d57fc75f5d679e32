// The sample's screen art reads as a game's windows: raised cells in three button states, labelled keys,
// sockets under the bars' keys and slots, and an icon for each skill the skill table names.
#include "support/ScreenArt.h"

#include "Platform/PfFont.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
int Brightness(uint32_t u)
{
    return static_cast<int>((u >> 16 & 0xFF) + (u >> 8 & 0xFF) + (u & 0xFF));
}

// Pixels inside one row band (a button state), clear of its edges, brighter than any fill the writer
// gives an element (a channel is at most 207, 219 when lit by the mouse).
int LabelInk(const qmtest::ArtPicture& p, int iRow, int iHeight)
{
    int n = 0;
    for (int y = iRow * iHeight + 3; y < (iRow + 1) * iHeight - 3; ++y)
        for (int x = 3; x < p.iWidth - 3; ++x)
            n += Brightness(p.At(x, y)) > 3 * 0xE4 ? 1 : 0;
    return n;
}

bool HaveFont()
{
    return std::unique_ptr<Pf::TextFont>(Pf::CreateTextFont("", 12, 0)) != nullptr;
}

TEST(ScreenArtTest, ACellIsRaisedAndItsStatesDiffer)
{
    const qmtest::ArtPicture p = qmtest::ScreenPicture("uisybu01", 80, 18);
    ASSERT_EQ(80, p.iWidth);
    ASSERT_EQ(54, p.iHeight);
    const uint32_t uFill = qmtest::ArtColour("uisybu01");
    EXPECT_EQ(uFill, p.At(40, 9)) << "the middle keeps the element's colour";
    // Idle: light upper-left edge, dark lower-right one; pressed: the other way round.
    EXPECT_GT(Brightness(p.At(0, 0)), Brightness(uFill));
    EXPECT_LT(Brightness(p.At(79, 17)), Brightness(uFill));
    EXPECT_LT(Brightness(p.At(0, 36)), Brightness(uFill));
    EXPECT_GT(Brightness(p.At(79, 53)), Brightness(uFill));
    // Mouse in: brighter, with a white rim.
    EXPECT_GT(Brightness(p.At(40, 27)), Brightness(uFill));
    EXPECT_EQ(0xFFFFFFu, p.At(0, 18));
}

TEST(ScreenArtTest, KeysAndTabsCarryTheirLabelInEveryState)
{
    if (!HaveFont())
        GTEST_SKIP() << "no font to write labels with";
    const qmtest::ArtPicture key = qmtest::ScreenPicture("uim05a00", 24, 24, "ST");
    const qmtest::ArtPicture bare = qmtest::ScreenPicture("uim05a00", 24, 24);
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_GT(LabelInk(key, r, 24), 8) << "state " << r;
        EXPECT_EQ(0, LabelInk(bare, r, 24)) << "state " << r;
    }
    // A label too long for its cell at full height is written smaller, never cut off or dropped.
    EXPECT_GT(LabelInk(qmtest::ScreenPicture("uim01300", 26, 22, "Player"), 0, 22), 4);
}

TEST(ScreenArtTest, BarsShowASocketUnderEachKeyAndSlot)
{
    struct Case
    {
        const char* pName;
        int iWidth, iHeight, iX, iY, iStep, iCount;
    } cases[] = {{"UIM06000", 434, 48, 27, 17, 33, 12}, {"UIM05000", 368, 48, 18, 19, 33, 10},
                 {"UIM05002_2", 280, 48, 18, 19, 33, 7}};
    for (const Case& c : cases)
    {
        const qmtest::ArtPicture p = qmtest::ScreenPicture(c.pName, c.iWidth, c.iHeight);
        const uint32_t uFill = qmtest::ArtColour(c.pName);
        EXPECT_EQ(uFill, p.At(8, 8)) << c.pName;
        for (int i = 0; i < c.iCount; ++i)
        {
            // The socket's dark field under the middle of the slot, its dark rim just outside the cell.
            const int x = c.iX + i * c.iStep;
            EXPECT_LT(Brightness(p.At(x + 12, c.iY + 12)), 3 * 0x30) << c.pName << " slot " << i;
            EXPECT_EQ(0u, p.At(x - 1, c.iY + 12)) << c.pName << " slot " << i;
        }
        EXPECT_EQ(uFill, p.At(c.iX + c.iCount * c.iStep + 4, c.iY + 12)) << c.pName << " past the last slot";
    }
}

TEST(ScreenArtTest, EverySkillTheTableNamesHasATwoCellIcon)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/data/table");
    std::ofstream(folder.Path() + "/data/table/skill.tab")
        << "TABLE: 0\nDIMENSION: 2,2,3\nRAWDATA: \"1001\",\"Sting\",\"skill_sting\",\n\"1002\",\"Heal\",\"skill_heal\"\n"
           "\nTABLE: 1\nDIMENSION: 2,1,3\nRAWDATA: \"1001\",\"\",\"not_an_icon\"\n";
    int iIcons = 0;
    for (const qmtest::ArtFile& f : qmtest::SampleArt(folder.Path()))
    {
        EXPECT_EQ(std::string::npos, f.sPath.find("not_an_icon")) << "only the first table names icons";
        if (f.sPath != "data/image/skill_sting.tga" && f.sPath != "data/image/skill_heal.tga")
            continue;
        ++iIcons;
        ASSERT_GE(f.sBytes.size(), 18u);
        const auto b = [&f](int i) { return static_cast<unsigned char>(f.sBytes[static_cast<size_t>(i)]); };
        EXPECT_EQ(56, b(12) | b(13) << 8) << f.sPath;
        EXPECT_EQ(28, b(14) | b(15) << 8) << f.sPath;
    }
    EXPECT_EQ(2, iIcons);
}
} // namespace
