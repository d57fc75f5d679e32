/*
 * Runs GUiCursor against a recording device and a recording window system, so that animation,
 * position and the choice between window cursor, hardware cursor and sprite can be read back from
 * plain fields. The fixture installs both before a test and takes them out afterwards. A test sets
 * the device's fields, builds a cursor, drives it, and then compares what the device or window
 * system recorded. The animation tests take time from a FakeClock, so a frame falls due only when
 * the test advances it.
 */
#include "KLib/UI/GUiCursor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform/PfWindow.h"
#include "support/CursorFixtures.h"
#include "support/FakeClock.h"
#include "support/ReportCapture.h"
#include "support/TempFolder.h"

namespace
{
// Keeps the last value written for position, child position and visibility, and steps a row and a
// column counter. The sprite id is ignored except in the delete log, so two cursors alive in one
// test share the same state.
class RecordingCursorDevice : public GUiCursorDevice
{
public:
    uint32_t CreateCursorSprite() override { return 7; }
    void DeleteCursorSprite(uint32_t u) override { aLog.push_back("delete " + std::to_string(u)); }
    int LoadSprite(uint32_t, const char*, int, int, int, BOOL) override { return iLoadResult; }
    void GetClipAmount(uint32_t, int* a, int* b, int* c) override
    {
        *a = iRows;
        *b = iColumns;
        *c = 1;
    }
    void SetColorKey(uint32_t, uint8_t, uint8_t, uint8_t, BOOL) override {}
    void SetHotSpot(uint32_t, int, int, int) override {}
    void SetVisible(uint32_t, BOOL b) override { bSpriteVisible = b; }
    void SetPosition(uint32_t, int x, int y) override
    {
        iX = x;
        iY = y;
    }
    void GetPosition(uint32_t, int* x, int* y) override
    {
        *x = iX;
        *y = iY;
    }
    // Returns TRUE for a plain step and bWrap at the last row, so a wrapping caller can't tell a
    // step from a wrap by the result. With iRows = 2 the rows go 0, 1, 0.
    BOOL NextRow(uint32_t, BOOL bWrap) override
    {
        if (iRow + 1 < iRows)
        {
            ++iRow;
            return TRUE;
        }
        if (bWrap)
            iRow = 0;
        return bWrap;
    }
    BOOL NextColumn(uint32_t, BOOL bWrap) override
    {
        if (iColumn + 1 < iColumns)
        {
            ++iColumn;
            return TRUE;
        }
        if (bWrap)
            iColumn = 0;
        return bWrap;
    }
    // FALSE here plays a device that refuses the hardware cursor.
    BOOL SetCursorProperty(int, int, uint32_t) override { return bHardware; }
    void ShowCursor(BOOL b) override { bHardwareShown = b; }
    // The pointer leads into sImagePath and holds only until that string is changed.
    const char* GetImagePath() override { return sImagePath.c_str(); }
    void SetCursorChildPos(int x, int y) override
    {
        iChildX = x;
        iChildY = y;
    }

    std::vector<std::string> aLog;
    // 1 counts as loaded, 0 as a failed load.
    int iLoadResult = 1;
    int iRows = 1, iColumns = 1, iRow = 0, iColumn = 0;
    int iX = 0, iY = 0, iChildX = 0, iChildY = 0;
    BOOL bSpriteVisible = TRUE, bHardware = TRUE, bHardwareShown = FALSE;
    std::string sImagePath = "/nonexistent";
};

class GUiCursorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GUiCursor::SetDevice(&m_Device);
        auto p = std::make_unique<Pf::RecordingWindowSystem>();
        // The raw pointer has to be taken before the move, which hands ownership to the window
        // system slot.
        m_pRec = p.get();
        Pf::SetWindowSystem(std::move(p));
    }
    void TearDown() override
    {
        // m_Device dies with the fixture, so the static pointer to it is cleared first.
        GUiCursor::SetDevice(nullptr);
        Pf::SetWindowSystem(nullptr);
    }
    RecordingCursorDevice m_Device;
    Pf::RecordingWindowSystem* m_pRec = nullptr;
};

TEST_F(GUiCursorTest, FourRowsCycleOnePerInterval)
{
    FakeClock clock;
    m_Device.iRows = 4;
    // 4 frames a second make an interval of 0.25 seconds, the amount the clock advances below.
    GUiCursor c("arrow", 0, 32, 32, 0, 0, 0, 0, 0, 4.0f);
    std::vector<int> aRows{m_Device.iRow};
    for (int i = 0; i < 4; ++i)
    {
        // This tick comes with no time passed, so the row must stay where it was.
        c.OnTick(1);
        EXPECT_EQ(m_Device.iRow, aRows.back()) << "not yet due";
        clock.Advance(0.25);
        c.OnTick(1);
        aRows.push_back(m_Device.iRow);
    }
    EXPECT_EQ(aRows, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(c.ClassID(), 0x1000001);
}

TEST_F(GUiCursorTest, RowsAndColumnsStepTogetherUntilTheRowsWrap)
{
    FakeClock clock;
    m_Device.iRows = 2;
    m_Device.iColumns = 3;
    GUiCursor c("arrow", 0, 32, 32, 0, 0, 0, 0, 0, 10.0f);
    std::vector<std::pair<int, int>> a;
    for (int i = 0; i < 3; ++i)
    {
        clock.Advance(0.1);
        c.OnTick(1);
        a.emplace_back(m_Device.iRow, m_Device.iColumn);
    }
    // With 2 rows and 3 columns, the first tick moves both to (1, 1). The second wraps the row to
    // 0 and leaves the column at 1. The third moves both again, to (1, 2).
    EXPECT_EQ(a, (std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {1, 2}}));
}

TEST_F(GUiCursorTest, FpsZeroStaysStill)
{
    FakeClock clock;
    m_Device.iRows = 4;
    GUiCursor c("arrow", 0, 32, 32, 0, 0, 0, 0, 0, 0.0f);
    for (int i = 0; i < 5; ++i)
    {
        // Ten seconds a tick would be overdue at any usual rate, so only the zero rate can hold
        // the row at 0.
        clock.Advance(10.0);
        c.OnTick(1);
    }
    EXPECT_EQ(m_Device.iRow, 0);
}

TEST_F(GUiCursorTest, PositionPutsTheHotSpotOnThePoint)
{
    GUiCursor c("arrow", 0, 32, 32, 0, 0, 0, 8, 8);
    c.Position(100, 50);
    int x = 0, y = 0;
    c.Position(&x, &y);
    // The sprite's corner is the point less the hot spot: 100 - 8 = 92 and 50 - 8 = 42. The child
    // position gets the point itself, without the offset.
    EXPECT_EQ(x, 92);
    EXPECT_EQ(y, 42);
    EXPECT_EQ(m_Device.iChildX, 100);
    EXPECT_EQ(m_Device.iChildY, 50);
    c.HotSpot(2, 3);
    c.HotSpot(&x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
}

TEST_F(GUiCursorTest, WindowCursorFromTheFileOrTheSpriteInstead)
{
    TempFolder folder;
    m_Device.sImagePath = folder.Path();
    const auto bytes = CursorFixtures::MakeCursorFile(32, 32, 32, 8, 8, 0xFF00FF00u, [](int, int) { return false; });
    FILE* f = std::fopen((folder / "hand.cur").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    // The file must be written and closed by now, because the cursor is expected to hold its
    // window cursor right after construction.
    GUiCursor withFile("hand", 0, 32, 32);
    ASSERT_NE(withFile.GetGDICursor(), nullptr);
    withFile.UseGDICursor(TRUE);
    withFile.Visible(TRUE);
    EXPECT_EQ(m_pRec->GetCursor(), withFile.GetGDICursor());
    EXPECT_FALSE(m_Device.bSpriteVisible);
    withFile.Visible(FALSE);
    EXPECT_EQ(m_pRec->GetCursor(), nullptr);

    GUiCursor noFile("missing", 0, 32, 32);
    EXPECT_EQ(noFile.GetGDICursor(), nullptr);
    noFile.UseGDICursor(TRUE);
    noFile.Visible(TRUE);
    // The window cursor was asked for but there is none, so the sprite is shown, although the
    // device would accept a hardware cursor.
    EXPECT_TRUE(m_Device.bSpriteVisible);

    // A name that leaves the image folder loads no file.
    GUiCursor outside("../hand", 0, 32, 32);
    EXPECT_EQ(outside.GetGDICursor(), nullptr);
}

TEST_F(GUiCursorTest, HardwareCursorOrTheSprite)
{
    GUiCursor c("arrow", 0, 32, 32);
    c.Visible(TRUE);
    EXPECT_TRUE(m_Device.bHardwareShown);
    EXPECT_FALSE(m_Device.bSpriteVisible);
    EXPECT_TRUE(c.IsVisible());
    // Changed while the cursor is already visible: a repeated Visible(TRUE) has to ask the device
    // again rather than rely on the earlier answer.
    m_Device.bHardware = FALSE;
    c.Visible(TRUE);
    EXPECT_TRUE(m_Device.bSpriteVisible) << "a refused hardware cursor draws the sprite";
    c.UseHWCursor(FALSE);
    c.Visible(TRUE);
    EXPECT_FALSE(m_Device.bHardwareShown);
    EXPECT_TRUE(m_Device.bSpriteVisible);
    c.Visible(FALSE);
    EXPECT_FALSE(m_Device.bSpriteVisible);
}

TEST_F(GUiCursorTest, ImageThatDoesNotLoadIsLoggedAndTheCursorStaysUsable)
{
    // Must exist before the cursor, since the message is expected from the constructor.
    qmtest::ReportCapture report;
    m_Device.iLoadResult = 0;
    {
        GUiCursor c("broken", 0, 32, 32);
        EXPECT_TRUE(report.Contains("Load Sprite - broken error!!"));
        c.Visible(TRUE);
        EXPECT_FALSE(m_Device.bHardwareShown) << "not loaded: no hardware cursor";
        EXPECT_TRUE(m_Device.bSpriteVisible);
    }
    // The inner scope has destroyed the cursor: the sprite made as id 7 is deleted exactly once,
    // even though its image did not load.
    EXPECT_EQ(m_Device.aLog, (std::vector<std::string>{"delete 7"}));
}
} // namespace
