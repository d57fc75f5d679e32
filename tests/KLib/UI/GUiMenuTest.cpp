/*
 * Checks how a popup menu pages its items, refuses bad edits, reports a chosen item, paints the
 * hovered row and frames itself with decorations, and how a plain menu lines up its children. The
 * fixture puts the popup at the origin of a parent standing at (0, 0), so menu coordinates are
 * also screen coordinates. Clicks and mouse moves enter through simulated input. What the menu
 * posts reaches the parent's handler, which records it, unless a mediator takes the choice first.
 */
#include "KLib/UI/GUiMenu.h"

#include "KLib/UI/GUiSystem.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Keeps what is posted to the view it handles.
class RecordingHandler : public GUiViewEventHandler
{
  public:
    // Only the two menu events are kept, so the tests can count them exactly; whatever arrives is
    // still passed to the base handler.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override
    {
        if (e.EventID() == GUIEVENT_MENU_ITEM || e.EventID() == GUIEVENT_MENU_PAGED)
            m_Seen.push_back(e);
        return GUiViewEventHandler::OnEvent(pView, e);
    }
    std::vector<GUiEvent> m_Seen;
};

// A mediator that takes every chosen item.
class TakingMediator : public GUiMediator
{
  public:
    // The running count is also the return value: it is 0 until an item has been chosen and
    // nonzero from then on, which tells the menu that the choice was taken.
    int WidgetChanged(GUiWidget* p) override
    {
        if (p->ChangedEvent() && p->ChangedEvent()->EventID() == GUIEVENT_MENU_ITEM)
            ++m_iTaken;
        return m_iTaken;
    }
    void CreateWidgets() override {}
    int m_iTaken = 0;
};

// The row height without an item decoration; click positions and expected heights are worked out
// from it.
constexpr int kItemHeight = 18;

class GUiMenuTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(0, 0, 600, 500);
        m_pParent->EventHandler(&m_Record);
        m_pParent->Mediator(nullptr);
        ASSERT_TRUE(m_pParent->Create());
        m_pMenu = std::make_unique<GUiPopupMenu>(m_pParent.get(), "");
    }
    void TearDown() override
    {
        m_pMenu.reset();
        m_pParent.reset();
        UiFixture::TearDown();
    }
    void Fill(int n)
    {
        // Ids run from 100, so item 2 has id 102. A second call with a positive count would repeat
        // them and be refused as duplicates.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_pMenu->AppendMenuItem(
                GUiPopupMenuItem{GUtString(("item " + std::to_string(i)).c_str()), 100 + i, TRUE}));
    }
    std::vector<std::string> ShownCaptions() const
    {
        // The shown views can include decorations as well as rows; the cast passes over a view
        // that is not a GUiTouch.
        std::vector<std::string> v;
        for (GUiView* p : m_pMenu->Shown())
            if (auto* t = dynamic_cast<GUiTouch*>(p))
                v.push_back(t->Caption().c_str());
        return v;
    }
    // Builds the expected texts for an inclusive range, with the space the menu puts on either
    // side of a caption.
    static std::vector<std::string> Captions(int iFirst, int iLast)
    {
        std::vector<std::string> v;
        for (int i = iFirst; i <= iLast; ++i)
            v.push_back(" item " + std::to_string(i) + " ");
        return v;
    }
    // A click on the menu's row (the menu stands at the parent's origin).
    static void ClickRow(int iRow)
    {
        Press(5, iRow * kItemHeight + 5);
        Release(5, iRow * kItemHeight + 5);
    }
    void MoveMouse(int x, int y)
    {
        // Changing the driver's cursor does nothing by itself; the tick makes the system look at
        // it and deliver the hover changes.
        m_Driver.m_iCursorX = x;
        m_Driver.m_iCursorY = y;
        GUiSystem::OnTick(1);
    }

    RecordingHandler m_Record;
    std::unique_ptr<GUiView> m_pParent;
    std::unique_ptr<GUiPopupMenu> m_pMenu;
};
} // namespace

TEST_F(GUiMenuTest, TwelveItemsAtTenAPageShowTenAndADownArrowThenTheRestUnderAnUpArrow)
{
    m_pMenu->SetNotifyID(77);
    Fill(12);
    EXPECT_EQ(0x2000013u, m_pMenu->ClassID());
    std::vector<std::string> first = Captions(0, 9);
    first.push_back(" ... ");
    EXPECT_EQ(first, ShownCaptions());
    // Twelve items and the down arrow make 13, while the page shows ten items and the arrow, 11
    // rows of 18 pixels.
    EXPECT_EQ(13, m_pMenu->GetMenuItemCount()) << "the arrow is an item";
    EXPECT_EQ(11 * kItemHeight, m_pMenu->Height());
    EXPECT_EQ(10 * kItemHeight, m_pMenu->Shown().back()->LY());
    m_pMenu->Visible(TRUE, TRUE);

    // Row 10 is the down arrow, clicked at y = 10 * 18 + 5 = 185.
    ClickRow(10);
    std::vector<std::string> second = {" ... "};
    for (const std::string& s : Captions(10, 11))
        second.push_back(s);
    EXPECT_EQ(second, ShownCaptions());
    EXPECT_EQ(GUIPOPUPMENU_UP_ARROW, m_pMenu->GetMenuItem(0)->ItemID);
    EXPECT_EQ(13, m_pMenu->GetMenuItemCount()) << "the up arrow came, the down arrow went";
    // The up arrow now holds index 0, so index 1 is the first item, which belongs to the page just
    // left.
    EXPECT_FALSE(m_pMenu->GetMenuTouch(1)->IsVisible()) << "items paged away are hidden";
    EXPECT_TRUE(m_pMenu->Shown()[1]->IsVisible());
    ASSERT_EQ(1u, m_Record.m_Seen.size());
    EXPECT_EQ(GUIEVENT_MENU_PAGED, m_Record.m_Seen[0].EventID());
    // The notify id travels in the event's second argument, and a paging event names no sender.
    EXPECT_EQ(77, m_Record.m_Seen[0].Argu2());
    EXPECT_EQ(nullptr, m_Record.m_Seen[0].Sender());

    // A notify id of 0 turns the paging event off, but paging itself goes on working.
    m_pMenu->SetNotifyID(0);
    ClickRow(0);
    EXPECT_EQ(first, ShownCaptions()) << "back to the first page";
    EXPECT_EQ(0, m_pMenu->FirstVisible());
    EXPECT_EQ(1u, m_Record.m_Seen.size()) << "nothing is posted without a notify id";
}

TEST_F(GUiMenuTest, ScriptRefusalsReturnFalseAndLeaveTheMenuAlone)
{
    Fill(3);
    // Ids 101 and 102 are in use after Fill(3), so both calls fail on the id although their
    // positions are valid.
    EXPECT_FALSE(m_pMenu->AppendMenuItem(GUiPopupMenuItem{"again", 101, TRUE}));
    EXPECT_FALSE(m_pMenu->InsertMenuItem(0, GUiPopupMenuItem{"again", 102, TRUE}));
    // Id 7 is free, so the position alone causes the refusal. With three items, 4 is past the end
    // for an insert and 3 is past the end for the other calls.
    EXPECT_FALSE(m_pMenu->InsertMenuItem(4, GUiPopupMenuItem{"past", 7, TRUE}));
    EXPECT_FALSE(m_pMenu->RemoveMenuItem(3));
    EXPECT_FALSE(m_pMenu->ModifyMenuItem(3, GUiPopupMenuItem{"past", 7, TRUE}));
    EXPECT_FALSE(m_pMenu->EnableMenuItem(3, FALSE));
    EXPECT_EQ(3, m_pMenu->GetMenuItemCount());
    EXPECT_EQ(Captions(0, 2), ShownCaptions());
    EXPECT_TRUE(m_pMenu->AppendMenuItem(GUiPopupMenuItem{"up id", GUIPOPUPMENU_UP_ARROW, TRUE}))
        << "the arrow ids never count as taken";
    // The append above made the count 4, and an insert position equal to the count is accepted and
    // adds at the end.
    EXPECT_TRUE(m_pMenu->InsertMenuItem(4, GUiPopupMenuItem{"end", 9, TRUE}));
    EXPECT_TRUE(m_pMenu->EnableMenuItem(0, FALSE));
    EXPECT_FALSE(m_pMenu->GetMenuItem(0)->ItemEnable);
}

TEST_F(GUiMenuTest, AMenuWithoutItemsNeverShows)
{
    // The menu is filled and emptied again, so the rule is checked on one that has already held an
    // item.
    Fill(1);
    ASSERT_TRUE(m_pMenu->RemoveMenuItem(0));
    EXPECT_EQ(0, m_pMenu->GetMenuItemCount());
    m_pMenu->Visible(TRUE, TRUE);
    EXPECT_FALSE(m_pMenu->IsVisible());

    m_pParent->PopupMenu(m_pMenu.get());
    GUiSystem::OnRMouseDown(50, 50);
    GUiSystem::OnRMouseUp(50, 50);
    EXPECT_FALSE(m_pMenu->IsVisible()) << "not even through a right click";
}

TEST_F(GUiMenuTest, AChosenItemGoesToTheMediatorOrIsPostedToTheParent)
{
    // The test gives the menu no mediator at first, so the choice travels to the parent's handler,
    // with the item's id in the second argument and its touch as sender.
    Fill(3);
    m_pMenu->Visible(TRUE, TRUE);
    ClickRow(2);
    ASSERT_EQ(1u, m_Record.m_Seen.size());
    EXPECT_EQ(GUIEVENT_MENU_ITEM, m_Record.m_Seen[0].EventID());
    EXPECT_EQ(102, m_Record.m_Seen[0].Argu2());
    EXPECT_EQ(m_pMenu->GetMenuTouch(2), m_Record.m_Seen[0].Sender());

    TakingMediator mediator;
    m_pMenu->Mediator(&mediator);
    ClickRow(1);
    EXPECT_EQ(1, mediator.m_iTaken);
    EXPECT_EQ(1u, m_Record.m_Seen.size()) << "a mediator that takes it stops the post";
    // The mediator is a local object and the menu lives until TearDown, so the menu has to let go
    // of it here.
    m_pMenu->Mediator(nullptr);
}

TEST_F(GUiMenuTest, HoveringPaintsTheIndicatorAndWhiteTextAndLeavingRestoresThem)
{
    // The pointer starts away from the menu.
    MoveMouse(300, 300);
    Fill(2);
    m_pMenu->Visible(TRUE, TRUE);
    GUiTouch* t = m_pMenu->GetMenuTouch(0);
    EXPECT_EQ(GUiColor(255, 0, 255), t->BackgroundColor());
    EXPECT_EQ(GUiColor(15, 15, 15), t->Font().Color());
    // (5, 5) is in row 0, which spans y 0 to 17. Hovering changes the colours and leaves the
    // caption as it was.
    MoveMouse(5, 5);
    EXPECT_EQ(GUiColor(8, 36, 107), t->BackgroundColor());
    EXPECT_EQ(GUiColor_White, t->Font().Color());
    EXPECT_STREQ(" item 0 ", t->Caption().c_str());
    EXPECT_TRUE(t->bIn());
    MoveMouse(300, 300);
    EXPECT_FALSE(t->bIn());
    EXPECT_EQ(GUiColor(255, 0, 255), t->BackgroundColor());
    EXPECT_EQ(GUiColor(15, 15, 15), t->Font().Color());
}

// With automatic refresh off, appending changes the items but not what is shown. The layout is
// brought up to date by RefreshMenu or by switching the automatic refresh back on; both ways are
// used here.
TEST_F(GUiMenuTest, WithoutAutoRefreshTheMenuRelayoutsWhenShown)
{
    m_pMenu->AutoRefresh(FALSE);
    m_pMenu->SetPerPageMaxItem(2);
    Fill(3);
    EXPECT_TRUE(ShownCaptions().empty());
    m_pMenu->RefreshMenu();
    std::vector<std::string> v = Captions(0, 1);
    v.push_back(" ... ");
    EXPECT_EQ(v, ShownCaptions());
    // Index 0 is removed twice because the items move down after the first removal; only item 2 is
    // left.
    ASSERT_TRUE(m_pMenu->RemoveMenuItem(0));
    ASSERT_TRUE(m_pMenu->RemoveMenuItem(0));
    m_pMenu->AutoRefresh(TRUE);
    EXPECT_EQ(Captions(2, 2), ShownCaptions()) << "the arrow goes once nothing is paged";
    EXPECT_EQ(1, m_pMenu->GetMenuItemCount());
}

TEST_F(GUiMenuTest, AMenuLaysItsChildrenOutInARowOrAColumn)
{
    for (int iOrientation : {1, 2})
    {
        // The children are declared after the menu, so they are destroyed before it. They are
        // attached before Create, and the positions are read once it has returned.
        GUiMenu menu(iOrientation, m_pParent.get());
        GUiView a(0, 0, 30, 10, &menu);
        GUiView b(0, 0, 20, 15, &menu);
        ASSERT_TRUE(menu.Create());
        // Along the line the sizes add up and across it the larger one counts: a row is 30 + 20
        // wide and 15 high, a column 30 wide and 10 + 15 high.
        if (iOrientation == 1)
        {
            EXPECT_EQ(GUiPoint(30, 0), b.Rect().TopLeft());
            EXPECT_EQ(50, menu.Width());
            EXPECT_EQ(15, menu.Height());
        }
        else
        {
            EXPECT_EQ(GUiPoint(0, 10), b.Rect().TopLeft());
            EXPECT_EQ(30, menu.Width());
            EXPECT_EQ(25, menu.Height());
        }
    }
}

TEST_F(GUiMenuTest, DecorationsFrameTheItemsAndSetTheMenuHeight)
{
    m_pMenu->SetCaption("none");
    EXPECT_EQ(nullptr, m_pMenu->Caption()) << "a caption needs a top decoration";
    // The decorations are set before the items are added, since an item takes its size from the
    // row decoration.
    m_pMenu->TopDecoration(80, 12, "top");
    m_pMenu->BottomDecoration(80, 6, "bottom");
    m_pMenu->ItemDecoration(80, 20, "row");
    m_pMenu->SetCaption("title");
    ASSERT_NE(nullptr, m_pMenu->Caption());
    EXPECT_STREQ("title", m_pMenu->Caption()->Text().c_str());
    m_pMenu->SetPerPageMaxItem(3);
    Fill(2);
    GUiTouch* t = m_pMenu->GetMenuTouch(0);
    EXPECT_EQ(80, t->Width()) << "an item copies the decoration";
    EXPECT_EQ(20, t->Height());
    EXPECT_EQ(3, t->BorderHeight());
    EXPECT_EQ(80, m_pMenu->MenuWidth());
    EXPECT_EQ(12 + 6 + 2 * 20, m_pMenu->MenuHeight());
    ASSERT_EQ(4u, m_pMenu->Shown().size());
    // From the top: 12 pixels of top decoration, rows at 12 and 32, then the bottom decoration at
    // 12 + 2 * 20 = 52, which ends at 58.
    EXPECT_EQ(0, m_pMenu->Shown()[0]->LY());
    EXPECT_EQ(12, m_pMenu->Shown()[1]->LY());
    EXPECT_EQ(52, m_pMenu->Shown()[3]->LY()) << "the bottom decoration comes last";
    EXPECT_EQ(58, m_pMenu->Height());

    Fill(0);
    // Ids from 200 keep clear of those from Fill. Five items on pages of three now need paging,
    // and the height counts two arrow rows: 18 + 60 + 40 = 118.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_pMenu->AppendMenuItem(GUiPopupMenuItem{"more", 200 + i, TRUE}));
    EXPECT_EQ(12 + 6 + 20 * 3 + 20 * 2, m_pMenu->MenuHeight()) << "a page and the arrow rows";

    MoveMouse(300, 300);
    m_pMenu->Visible(TRUE, TRUE);
    // The top decoration takes the first 12 pixels, so y 17 is 5 into the first item.
    MoveMouse(5, 12 + 5);
    EXPECT_EQ(GUiColor(255, 0, 255), t->BackgroundColor()) << "the decoration keeps its background";
    EXPECT_EQ(GUiColor_White, t->Font().Color());
}
