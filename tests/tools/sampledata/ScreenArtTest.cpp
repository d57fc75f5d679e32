// The sample's screen art reads as a game's windows: raised cells in three button states, labelled keys,
// sockets under the bars' keys and slots and the item page's cells, dark panels under see-through
// windows, nine-piece windows that join, an icon for each skill the skill tables name and the limit-over
// skill's effect.
#include "support/ScreenArt.h"

#include "Platform/PfFont.h"
#include "engine/effects/CChannelManager.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"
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

// The cells of a table row: the id, the name, then the given cells at their places.
std::string Row(const std::string& sID, const std::string& sName, std::initializer_list<std::pair<int, const char*>> cells)
{
    std::vector<std::string> row = {sID, sName};
    for (const auto& [iCell, pText] : cells)
    {
        row.resize(std::max<size_t>(row.size(), static_cast<size_t>(iCell) + 1));
        row[static_cast<size_t>(iCell)] = pText;
    }
    std::string sLine;
    for (const std::string& sCell : row)
        sLine += (sLine.empty() ? "\"" : ",\"") + sCell + "\"";
    return sLine + "\n";
}

TEST(ScreenArtTest, EverySkillTheTablesNameHasAnIconOfTwoColumnsAndThreeRows)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/data/table");
    // Icons in the skill table's name cell and its icon cell (the limit gauge's form icon), and in the
    // job-skill table's.
    std::ofstream(folder.Path() + "/data/table/skill.tab")
        << "TABLE: 0\nDIMENSION: 2,3,67\nRAWDATA: " << Row("1001", "Sting", {{2, "skill_sting"}})
        << Row("1002", "Heal", {{2, "skill_heal"}}) << Row("1003", "Overdrive", {{66, "skill_over"}})
        << "\nTABLE: 1\nDIMENSION: 2,1,3\nRAWDATA: \"1001\",\"\",\"not_an_icon\"\n";
    std::ofstream(folder.Path() + "/data/table/jobskill.tab")
        << "TABLE: 0\nDIMENSION: 2,1,3\nRAWDATA: " << Row("2", "Aura", {{2, "skill_aura"}})
        << "\nTABLE: 1\nDIMENSION: 2,1,3\nRAWDATA: \"1\",\"\",\"not_an_icon\"\n";
    int iIcons = 0;
    for (const qmtest::ArtFile& f : qmtest::SampleArt(folder.Path()))
    {
        EXPECT_EQ(std::string::npos, f.sPath.find("not_an_icon")) << "only the first table names icons";
        if (f.sPath != "data/image/skill_sting.tga" && f.sPath != "data/image/skill_heal.tga" &&
            f.sPath != "data/image/skill_over.tga" && f.sPath != "data/image/skill_aura.tga")
            continue;
        ++iIcons;
        ASSERT_GE(f.sBytes.size(), 18u);
        const auto b = [&f](int i) { return static_cast<unsigned char>(f.sBytes[static_cast<size_t>(i)]); };
        // Two columns (the skill window's passive and active looks) of three rows (the limit gauge's
        // greyed and ready looks, the shortcut bar's), 28 pixels each.
        EXPECT_EQ(56, b(12) | b(13) << 8) << f.sPath;
        EXPECT_EQ(84, b(14) | b(15) << 8) << f.sPath;
    }
    EXPECT_EQ(4, iIcons);
}

// The item page's background shows a sunken socket under each of its 6 x 10 cells: cell (x, y) at
// (12 + 28x, 39 + 28y) on the page, the background at (7, 18).
TEST(ScreenArtTest, TheItemPagesBackgroundShowsASocketUnderEachCell)
{
    const qmtest::ArtPicture p = qmtest::ImagePicture({"UiBpBg00", 180, 326});
    const uint32_t uFill = qmtest::ArtColour("UiBpBg00");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const int cx = 12 + 28 * x - 7, cy = 39 + 28 * y - 18;
            EXPECT_LT(Brightness(p.At(cx + 14, cy + 14)), 3 * 0x30) << "cell " << x << ", " << y;
            EXPECT_EQ(0u, p.At(cx, cy + 14)) << "cell " << x << ", " << y << ": the socket's rim";
        }
    EXPECT_EQ(uFill, p.At(90, 312)) << "the panel below the last row";
    EXPECT_EQ(uFill, p.At(90, 10)) << "the panel above the first row";
}

// Windows drawn at 0.8 over the world (the item page, the item document, the menu, the skills, the status
// window in both layouts) have a dark ground, so their light texts stand out from it and what shows
// through stays faint.
TEST(ScreenArtTest, SeeThroughWindowsHaveADarkGround)
{
    for (const char* pName : {"UiBpBg00", "UIItemDoc", "uilyric03", "uisybg00", "uiskbg00", "uim01000", "uim12000"})
    {
        const uint32_t u = qmtest::ArtColour(pName);
        for (int s = 0; s < 24; s += 8)
            EXPECT_LT(static_cast<int>(u >> s & 0xFF), 0x48) << pName;
    }
    // The system menu's and the skill window's titles are written dark on a light band over the top 20
    // rows.
    for (const qmtest::ScreenImage& s : {qmtest::ScreenImage{"uisybg00", 112, 180}, {"uiskbg00", 448, 320}})
    {
        const qmtest::ArtPicture p = qmtest::ImagePicture(s);
        EXPECT_GT(Brightness(p.At(56, 10)), 3 * 0xB0) << s.pName;
        EXPECT_EQ(qmtest::ArtColour(s.pName), p.At(56, 100)) << s.pName;
    }
}

// The nine pieces of the item document's window and frame, put back where the nine-grid view puts them
// (corners 50, 70 and 212, 350 of 262 x 392), make one panel: a light caption band over a dark ground
// with one border round the whole, nothing at the inner seams.
TEST(ScreenArtTest, TheItemDocumentsNinePiecesJoinIntoOneWindow)
{
    struct Piece
    {
        const char* pSuffix;
        int x, y, w, h;
    } const pieces[] = {{"_cornerTL", 0, 0, 50, 70},     {"_cornerTR", 212, 0, 50, 70},   {"_cornerBL", 0, 350, 50, 42},
                        {"_cornerBR", 212, 350, 50, 42}, {"_borderT", 50, 0, 162, 70},    {"_borderR", 212, 70, 50, 280},
                        {"_borderB", 50, 350, 162, 42},  {"_borderL", 0, 70, 50, 280},    {"_center", 50, 70, 162, 280}};
    auto whole = [&pieces](const std::string& sSet)
    {
        qmtest::ArtPicture w(262, 392, 0x123456);
        for (const Piece& piece : pieces)
        {
            const qmtest::ArtPicture p = qmtest::ImagePicture({(sSet + piece.pSuffix).c_str(), piece.w, piece.h});
            EXPECT_EQ(piece.w, p.iWidth) << sSet << piece.pSuffix;
            EXPECT_EQ(piece.h, p.iHeight) << sSet << piece.pSuffix;
            for (int y = 0; y < std::min(p.iHeight, piece.h); ++y)
                for (int x = 0; x < std::min(p.iWidth, piece.w); ++x)
                    w.pixels[static_cast<size_t>(piece.y + y) * 262 + piece.x + x] = p.At(x, y);
        }
        return w;
    };
    const qmtest::ArtPicture panel = whole("UIItemDoc");
    const uint32_t uGround = qmtest::ArtColour("UIItemDoc");
    // Across every seam, in the caption band and below it, one colour.
    for (int x : {20, 49, 50, 130, 211, 212, 240})
    {
        EXPECT_GT(Brightness(panel.At(x, 10)), 3 * 0xB0) << "caption band at x " << x;
        for (int y : {30, 69, 70, 200, 349, 350, 380})
            EXPECT_EQ(uGround, panel.At(x, y)) << x << ", " << y;
    }
    const qmtest::ArtPicture frame = whole("uiitbg90");
    const uint32_t uBorder = frame.At(0, 200);
    EXPECT_NE(qmtest::kArtKey, uBorder);
    for (auto [x, y] : {std::pair{0, 30}, {130, 0}, {261, 200}, {130, 391}, {261, 380}, {130, 20}})
        EXPECT_EQ(uBorder, frame.At(x, y)) << "border at " << x << ", " << y;
    for (auto [x, y] : {std::pair{49, 200}, {50, 200}, {130, 69}, {130, 70}, {212, 350}, {130, 200}})
        EXPECT_EQ(qmtest::kArtKey, frame.At(x, y)) << "no line at the seam " << x << ", " << y;
}

// The loading screen stretches its background over the whole window (some 40 times): one flat colour, so
// it stays a plain ground however far it is stretched; the loading picture is made at the 1280 x 720 the
// screen fits into the window.
TEST(ScreenArtTest, TheLoadingScreensBackgroundIsFlatAndItsPictureFullSize)
{
    const qmtest::ArtPicture p = qmtest::ImagePicture({"uiloadpic00", 20, 20});
    ASSERT_EQ(20, p.iWidth);
    ASSERT_EQ(20, p.iHeight);
    for (uint32_t u : p.pixels)
        ASSERT_EQ(p.pixels[0], u);
    TempFolder folder;
    bool bPicture = false;
    for (const qmtest::ArtFile& f : qmtest::SampleArt(folder.Path()))
        if (f.sPath == "data/image/uiloadpic01.tga")
        {
            const auto b = [&f](int i) { return static_cast<unsigned char>(f.sBytes[static_cast<size_t>(i)]); };
            EXPECT_EQ(1280, b(12) | b(13) << 8);
            EXPECT_EQ(720, b(14) | b(15) << 8);
            bPicture = true;
        }
    EXPECT_TRUE(bPicture);
}

// Each effect the sample carries loads as one board on its own texture, which the art writes as well.
TEST(ScreenArtTest, TheEffectsLoadAsOneBoardOnTheirTextures)
{
    const struct
    {
        std::vector<qmtest::ArtFile> (*pFiles)();
        const char* pName;
        const char* pBoard;
    } kCases[] = {
        {qmtest::AuraEffect, "overdrive_aura", "board 500 90.000000 120.000000 overdrive_aura"},
        {qmtest::HitEffect, "n_hit", "board 500 36.000000 36.000000 n_hit"},
        {qmtest::FocusEffect, "qmexp_ef001", "board 500 80.000000 80.000000 qmexp_ef001"},
    };
    SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        qmtest::RecordingEffectEngine engine;
        TempFolder folder;
        std::vector<std::string> paths;
        for (const qmtest::ArtFile& f : c.pFiles())
        {
            std::filesystem::create_directories(std::filesystem::path(folder.Path() + "/" + f.sPath).parent_path());
            paths.push_back(f.sPath);
        }
        qmtest::WriteArtFiles(folder.Path(), c.pFiles());
        const std::string sEffect = "data/efficacy/" + std::string(c.pName) + ".ef";
        EXPECT_EQ((std::vector<std::string>{sEffect, "data/texture/" + std::string(c.pName) + ".tga"}), paths);
        CChannelManager effect;
        ASSERT_TRUE(effect.Load((folder.Path() + "/" + sEffect).c_str(), true, true));
        ASSERT_EQ(1, effect.GetChannelCount());
        EXPECT_STREQ("BILLBOARD", effect.GetChannel(0, false)->GetTypeName());
        EXPECT_GT(effect.m_fDuration, 0.0f);
        EXPECT_TRUE(engine.Saw(c.pBoard)) << engine.calls.size();
    }
    SetEffectEnvironment(0, 0, 0, 0);
}
} // namespace
