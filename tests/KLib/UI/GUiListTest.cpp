/*
 * Checks how a list of checkable buttons divides its area into cells, moves its check and its
 * focus, and places the pointer on the focused item. Each test builds its list through Make inside
 * a parent view, then drives it with direct calls, simulated clicks, or keys and ticks sent
 * through GUiSystem. Results are read back from the list or from the calls that the fixture's
 * driver records. An item's index is its column times the row count plus its row, so with two
 * columns of five rows item (1, 2) is 7.
 */
#include "KLib/UI/GUiList.h"

#include "KLib/UI/GUiSystem.h"
#include "engine/world/LFnGameWorld.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kReturn = 0x0D, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

class GUiListTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(10, 10, 400, 300);
        m_pParent->Mediator(nullptr);
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        // The focus is dropped first because a test may have left it on the list, and the list
        // goes before the parent it was built on.
        GUiSystem::Focus(nullptr);
        m_pList.reset();
        m_pParent.reset();
        UiFixture::TearDown();
    }
    // 200 x 100 at (20, 30) in the parent, so (30, 40) on the screen: items 99 x 19.
    GUiList& Make(BOOL bMulti)
    {
        // Cells are 200 / 2 = 100 by 100 / 5 = 20, and an item is one pixel smaller each way.
        m_pList = std::make_unique<GUiList>(20, 30, 200, 100, 2, 5, bMulti, m_pParent.get());
        EXPECT_TRUE(m_pList->Create());
        return *m_pList;
    }
    static void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    static int Key(GUiList& list, int iKey)
    {
        // Calls the handler directly, so the list needs no focus; the key code is the event's
        // fourth argument.
        return list.OnKeyDown(GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, iKey));
    }
    std::string LastCall() const
    {
        return m_Driver.m_Calls.empty() ? std::string() : m_Driver.m_Calls.back();
    }

    std::unique_ptr<GUiView> m_pParent;
    std::unique_ptr<GUiList> m_pList;
};
} // namespace

TEST_F(GUiListTest, ItemsSplitTheListIntoEqualCellsIndexedByColumnThenRow)
{
    GUiList& list = Make(TRUE);
    EXPECT_EQ(0x2000018u, list.ClassID());
    EXPECT_EQ(99, list.ItemWidth());
    EXPECT_EQ(19, list.ItemHeight());
    GUiButton* p = list.ItemButton(5);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(GUiPoint(100, 0), p->Rect().TopLeft()) << "item (1, 0)";
    EXPECT_EQ(GUiPoint(0, 80), list.ItemButton(4)->Rect().TopLeft());
    EXPECT_EQ(nullptr, list.ItemButton(10));
    EXPECT_STREQ("\x81\x69\x8B\xF3\x81\x6A", list.Item(1, 0).c_str());
    list.Item(1, 2, "two");
    EXPECT_STREQ("two", list.Item(1, 2).c_str());
    list.Item(0, 2, "zero");
    EXPECT_STREQ("zero", list.Item(7, 2).c_str()) << "a column out of range reads column 0";
    list.Item(1, 0, "first");
    EXPECT_STREQ("first", list.Item(1, 9).c_str()) << "so does a row";
    list.Item(2, 0, "x");
    list.Item(0, -1, "x");
    EXPECT_FALSE(list.Check(2, 0));
    EXPECT_FALSE(list.Check(0, 0)) << "multi-check starts with nothing checked";

    // Zero columns and minus three rows are both raised to one. Create is not called on this list,
    // so reading an item yields an empty string and setting a check has no effect.
    GUiList before(0, 0, 50, 50, 0, -3, FALSE, m_pParent.get());
    EXPECT_EQ(1, before.Columns());
    EXPECT_EQ(1, before.Rows());
    EXPECT_STREQ("", before.Item(0, 0).c_str());
    before.Check(0, 0, TRUE);
    EXPECT_FALSE(before.Check(0, 0)) << "item operations do nothing before Create";
}

TEST_F(GUiListTest, SingleCheckMovesTheCheckAndAClickOnTheCheckedItemKeepsIt)
{
    GUiList& list = Make(FALSE);
    // A single-check list starts with item 0 checked, whereas a multi-check list starts with none.
    EXPECT_TRUE(list.Check(0, 0));
    EXPECT_EQ(0, list.CheckedItem());
    // Item (1, 0) covers the screen's (130, 40)-(228, 58).
    Click(150, 45);
    EXPECT_TRUE(list.Check(1, 0));
    EXPECT_FALSE(list.Check(0, 0));
    EXPECT_EQ(5, list.CheckedItem());
    Click(150, 45);
    EXPECT_TRUE(list.Check(1, 0)) << "clicking the checked item keeps it checked";
    list.Check(0, 3, TRUE);
    EXPECT_TRUE(list.Check(0, 3));
    EXPECT_FALSE(list.Check(1, 0));
    // Clearing the checked item is ignored, so this call does not leave the list without a check.
    list.Check(0, 3, FALSE);
    EXPECT_TRUE(list.Check(0, 3)) << "the checked item is left alone";
}

TEST_F(GUiListTest, MultiCheckClicksToggleEachItemOnItsOwn)
{
    GUiList& list = Make(TRUE);
    // x 50 is 20 into the list, in column 0, and x 150 is 120 into it, in column 1; y 45 is in row
    // 0 for both.
    Click(50, 45);
    Click(150, 45);
    EXPECT_TRUE(list.Check(0, 0));
    EXPECT_TRUE(list.Check(1, 0));
    Click(50, 45);
    EXPECT_FALSE(list.Check(0, 0));
    EXPECT_TRUE(list.Check(1, 0));
}

TEST_F(GUiListTest, ArrowKeysMoveTheFocusAndThePointerFollowsInWindowCoordinates)
{
    GUiList& list = Make(TRUE);
    EXPECT_EQ(-1, list.FocusedItem());
    // Item 0 ends at (30 + 99, 40 + 19) = (129, 59), and 4 less each way gives the pointer's (125,
    // 55).
    EXPECT_EQ(1, Key(list, kDown));
    EXPECT_EQ(0, list.FocusedItem()) << "the first press focuses item 0 without moving";
    // Item 0's sprite is at (30, 40) on the screen.
    EXPECT_EQ("SetCursorPosition 125,55", LastCall());
    // The focus carries over from one step to the next, so the order of the rows matters. Left and
    // Right change the index by the row count, 6 - 5 = 1 and back, and a move that would leave the
    // list keeps the item. The key 'A' moves nothing but still returns 1.
    struct Step
    {
        int iKey;
        int iFocused;
    } steps
        [] =
            {
                {kUp, 0},    {kLeft, 0}, {kDown, 1}, {kDown, 2},  {kDown, 3},
                {kDown, 4},  {kDown, 5}, // the last of a column moves to the first of the next
                {kRight, 5}, {kDown, 6}, {kLeft, 1}, {kRight, 6}, {kDown, 7},
                {kDown, 8},  {kDown, 9}, {kDown, 9}, {'A', 9},
            };
    for (const Step& s : steps)
    {
        EXPECT_EQ(1, Key(list, s.iKey)) << s.iKey;
        EXPECT_EQ(s.iFocused, list.FocusedItem()) << s.iKey;
    }
    // Item 9 at (100, 80) in the list: (130, 120) on the screen, less 4 from its far corner.
    EXPECT_EQ("SetCursorPosition 225,135", LastCall());
}

TEST_F(GUiListTest, EnterTogglesTheFocusedItemThroughTheFocusRoute)
{
    GUiList& list = Make(TRUE);
    // Keys sent through GUiSystem go to the focused view, so the list has to take the focus first.
    GUiSystem::Focus(&list);
    GUiSystem::OnKey(kDown, TRUE);
    ASSERT_EQ(0, list.FocusedItem());
    const size_t uCalls = m_Driver.m_Calls.size();
    GUiSystem::OnKey(kReturn, TRUE);
    EXPECT_TRUE(list.Check(0, 0));
    EXPECT_EQ(uCalls, m_Driver.m_Calls.size()) << "Enter does not move the pointer";
    GUiSystem::OnKey(kReturn, TRUE);
    EXPECT_FALSE(list.Check(0, 0));
}

TEST_F(GUiListTest, ThePointerGetsNoCaptionOffsetInFullScreen)
{
    // The system is closed and started again with the full-screen flag set, and the parent is
    // rebuilt afterwards so that it is created under the new settings.
    GUiSystem::Close();
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    GUiSystem::Init(&m_Driver, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                    m_uCursorScene, TRUE, m_iWidth, m_iHeight);
    ASSERT_TRUE(GUiSystem::IsFullscreen());
    m_pParent = std::make_unique<GUiView>(10, 10, 400, 300);
    ASSERT_TRUE(m_pParent->Create());
    GUiList& list = Make(TRUE);
    // The first press focuses item 0; the second moves to item 5 at (130, 40), whose far corner
    // (229, 59) less 4 is (225, 55).
    Key(list, kRight);
    Key(list, kRight);
    EXPECT_EQ(5, list.FocusedItem());
    EXPECT_EQ("SetCursorPosition 225,55", LastCall());
}

TEST_F(GUiListTest, TheMouseFocusesTheItemUnderIt)
{
    GUiList& list = Make(TRUE);
    m_Driver.m_iCursorX = 150;
    m_Driver.m_iCursorY = 65;
    // The tick picks up the driver's cursor position. (150, 65) is (120, 25) inside the list,
    // column 1 and row 1, hence 1 * 5 + 1 = 6.
    GUiSystem::OnTick(1);
    EXPECT_EQ(6, list.FocusedItem());
    list.OnMouseOut(GUiEvent(GUIEVENT_MOUSE_OUT));
    EXPECT_EQ(-1, list.FocusedItem());
}
