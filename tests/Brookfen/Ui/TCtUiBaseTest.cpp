/*
 * Checks the behaviour that screens inherit from TCtUiBase: routing of keys and double clicks,
 * opening and closing, tips and cursors, update objects, nine-grid images, widget factories, the
 * child walk, and the closing of the item description. Small subclasses replace the virtual steps
 * with ones that record or count, and a test compares that record with what the event should have
 * caused. Behaviour that needs a root, such as showing the common tip or closing the description,
 * is tested with a UI system built first. Child views are held by the test in smart pointers
 * declared after their parent, so they are destroyed before it.
 */
#include "Brookfen/Ui/TCtUiBase.h"

#include "Brookfen/Ui/Hud/TCtUiCommonTip.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiNineGridView.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/StageFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Writes every overridden callback into m_Calls in the order it arrives, so one comparison checks
// the calls, their order and that nothing else was called.
class RecordingScreen : public TCtUiBase
{
  public:
    explicit RecordingScreen(GUiView* pParent, BOOL bVisible = TRUE)
        : TCtUiBase(10, 10, 100, 80, GUtString(), GUiColor(255, 0, 255), TRUE, bVisible, pParent)
    {
    }
    int OnKeyUp(BYTE uKey) override
    {
        // The key goes in as a decimal number, so 'A' gives "up 65".
        m_Calls.push_back("up " + std::to_string(uKey));
        return m_iKeyAnswer;
    }
    int OnKeyDown(BYTE uKey) override
    {
        m_Calls.push_back("down " + std::to_string(uKey));
        return m_iKeyAnswer;
    }
    int OnLClick(GUiObject* p) override
    {
        // A null object is logged as "-", which keeps GetName from being called on it.
        m_Calls.push_back(std::string("lclick ") + (p ? p->GetName().c_str() : "-"));
        return 0;
    }
    void OnUiOpen() override
    {
        m_Calls.push_back("open");
        // This override replaces the inherited open step, so it has to show the screen itself; the
        // toggle test reads the result back through IsVisible.
        Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        m_Calls.push_back("close");
        Visible(FALSE, TRUE);
    }

    std::vector<std::string> m_Calls;
    // What both key handlers return: 0 for a key not handled, 1 for one that was. Tests change it
    // to see that OnEvent passes the answer on.
    int m_iKeyAnswer = 0;
};

// Sums the steps it is given rather than counting calls, so one OnControl(3) adds 3. Both totals
// are references to the test's own variables, because they must still be readable after the object
// has been deleted.
class Counter : public UpdateObj
{
  public:
    Counter(int& iCalls, int& iDeleted) : m_iCalls(iCalls), m_iDeleted(iDeleted) {}
    ~Counter() override { ++m_iDeleted; }
    void Update(int iSteps) override { m_iCalls += iSteps; }

  private:
    int& m_iCalls;
    int& m_iDeleted;
};

class TCtUiBaseTest : public UiFixture
{
};

// The item description window with the owner id a test gives it; it counts its closes.
class OwnedItemDoc : public TCtUiItemDoc
{
  public:
    explicit OwnedItemDoc(GUiView* pParent) : TCtUiItemDoc(pParent) {}
    // Replaces the owner lookup with a plain field, so a test can claim any opener without really
    // opening the description from it.
    int GetOwnerId() const override { return m_iOwner; }
    void OnUiClose() override
    {
        ++m_iCloses;
        // Hides the window without running the inherited close step; the count above is then the
        // only other effect.
        Visible(FALSE, TRUE);
    }
    // No screen matches -1, so a fresh window is closed by nobody else until a test names an
    // owner.
    int m_iOwner = -1;
    int m_iCloses = 0;
};

// The inventory with the screens a test names as its pages of each location.
class PagedItem : public TCtUiItem
{
  public:
    explicit PagedItem(GUiView* pParent) : TCtUiItem(pParent) {}
    BOOL IsBackpackPage(const TCtUiBase* p) const override { return m_Backpack.count(p) ? TRUE : FALSE; }
    BOOL IsContainerPage(const TCtUiBase* p) const override { return m_Container.count(p) ? TRUE : FALSE; }
    BOOL IsBankPage(const TCtUiBase* p) const override { return m_Bank.count(p) ? TRUE : FALSE; }
    BOOL IsAccountBankPage(const TCtUiBase* p) const override { return m_AccountBank.count(p) ? TRUE : FALSE; }
    // Plain pointers used only for lookup. The sets are independent, so one screen can be a page
    // of several locations at once.
    std::set<const TCtUiBase*> m_Backpack, m_Container, m_Bank, m_AccountBank;
};

// Puts the two test windows in the places of the real ones during CreateAllUI, so the code under
// test finds them by their usual ids.
class DocUiSystem : public TCtGameUiSystem
{
  public:
    DocUiSystem(int iWidth, int iHeight) : TCtGameUiSystem(nullptr, iWidth, iHeight) {}
    // Both pointers stay null until CreateAllUI has asked for their ids; they are extra references
    // for the test to use.
    OwnedItemDoc* m_pDoc = nullptr;
    PagedItem* m_pItem = nullptr;

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_ITEMDOCUMENT)
            return m_pDoc = new OwnedItemDoc(this);
        if (iId == TCTGAMEUISYSTEM_ITEM)
            return m_pItem = new PagedItem(this);
        // All other ids get their real screens, which the closing test uses as openers and pages.
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }
};

TEST_F(TCtUiBaseTest, KeysWithoutAnOwnerReachTheScreenAndUnhandledOnesGoOnToTheView)
{
    RecordingScreen screen(nullptr);
    EXPECT_EQ(0, screen.OnEvent(&screen, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 'A')));
    screen.m_iKeyAnswer = 1;
    // The handler's 1 comes back unchanged from OnEvent, just as its default 0 did for the key
    // above.
    EXPECT_EQ(1, screen.OnEvent(&screen, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 'B')));
    EXPECT_EQ((std::vector<std::string>{"up 65", "down 66"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, AnOwnerThatTakesNoKeysLeavesThemToTheScreen)
{
    TCtUiSystem root(m_iWidth, m_iHeight);
    auto* pScreen = new RecordingScreen(&root);
    root.AddUI(pScreen);
    EXPECT_EQ(&root, pScreen->GetUISystem());
    pScreen->m_iKeyAnswer = 1;
    // The screen now has an owner, yet the key still arrives at its handler, and exactly once.
    EXPECT_EQ(1, pScreen->OnEvent(pScreen, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 27)));
    EXPECT_EQ((std::vector<std::string>{"up 27"}), pScreen->m_Calls);
}

TEST_F(TCtUiBaseTest, CloseUiOnAHiddenScreenOnlyResetsItsButtons)
{
    RecordingScreen screen(nullptr, FALSE);
    // Children are not owned by their parents.
    auto button = std::make_unique<GUiButton>(0, 0, 10, 10, &screen);
    // A child of the button, not of the screen, to show how deep the reset reaches.
    auto inner = std::make_unique<GUiButton>(0, 0, 5, 5, button.get());
    GUiButton* pButton = button.get();
    GUiButton* pInner = inner.get();
    pButton->SetState(1);
    pInner->SetState(1);
    // The screen is hidden, so OnUiClose must not run, but the pressed state of its direct
    // children still goes back to 0.
    screen.CloseUi();
    EXPECT_EQ(0, pButton->State());
    EXPECT_EQ(1, pInner->State()) << "grandchildren keep their state";
    EXPECT_TRUE(screen.m_Calls.empty());
    // Shown, the toggle closes it through its close step.
    screen.UIOnOffSwitch();
    EXPECT_TRUE(screen.IsVisible());
    screen.UIOnOffSwitch();
    EXPECT_FALSE(screen.IsVisible());
    // The list holds only the two toggles, so the CloseUi above left no entry.
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, TipsBelongToDirectChildrenOnceAndCursorsToAnyView)
{
    RecordingScreen screen(nullptr);
    auto child = std::make_unique<GUiView>(0, 0, 10, 10, &screen);
    auto grandchild = std::make_unique<GUiView>(0, 0, 5, 5, child.get());
    GUiView* pChild = child.get();
    GUiView* pGrandchild = grandchild.get();
    EXPECT_EQ(1, screen.AddTip(pChild, "first"));
    // The second tip is refused, not swapped in: the text read back below is still "first".
    EXPECT_EQ(0, screen.AddTip(pChild, "second"));
    // A tip needs a direct child, so a grandchild is refused, as is a null view.
    EXPECT_EQ(0, screen.AddTip(pGrandchild, "deep"));
    EXPECT_EQ(0, screen.AddTip(nullptr, "none"));
    ASSERT_NE(nullptr, screen.GetTip(pChild));
    EXPECT_STREQ("first", screen.GetTip(pChild)->c_str());
    EXPECT_EQ(nullptr, screen.GetTip(pGrandchild));
    EXPECT_EQ(1, screen.RemoveTip(pChild));
    EXPECT_EQ(0, screen.RemoveTip(pChild));
    // Cursors have no such limit: the same grandchild that was refused a tip is accepted here. A
    // second cursor is still refused, so 4 stays and 5 is dropped.
    EXPECT_EQ(1, screen.AddCursor(pGrandchild, 4));
    EXPECT_EQ(0, screen.AddCursor(pGrandchild, 5));
    ASSERT_NE(nullptr, screen.GetCursor(pGrandchild));
    EXPECT_EQ(4, *screen.GetCursor(pGrandchild));
    EXPECT_EQ(1, screen.RemoveCursor(pGrandchild));
    EXPECT_EQ(0, screen.RemoveCursor(pGrandchild));
}

TEST_F(TCtUiBaseTest, HoveringAChildWithATipShowsTheCommonTipAndLeavingHidesIt)
{
    TCtUiSystem root(m_iWidth, m_iHeight);
    auto* pScreen = new RecordingScreen(&root);
    root.AddUI(pScreen);
    auto child = std::make_unique<GUiView>(0, 0, 20, 20, pScreen);
    GUiView* pChild = child.get();
    pChild->Create();
    // With the screen as mediator, the child's notifications are answered by the object that holds
    // its tip.
    pChild->Mediator(pScreen);
    ASSERT_EQ(1, pScreen->AddTip(pChild, "tip text"));
    GUiSystem::LastMousePosition(GUiPoint(15, 15));
    EXPECT_EQ(1, pChild->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    ASSERT_NE(nullptr, root.GetTip());
    EXPECT_TRUE(root.GetTip()->IsVisible());
    EXPECT_STREQ("tip text", root.GetTip()->TextView()->Text().c_str());
    // The root remembers both the view hovered over and the screen it belongs to.
    EXPECT_EQ(pChild, root.GetTipOwnerView());
    EXPECT_EQ(pScreen, root.GetTipOwnerUI());
    EXPECT_EQ(1, pChild->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_OUT)));
    EXPECT_FALSE(root.GetTip()->IsVisible());
    // A cursor entry while the pointer is hidden changes nothing but is still handled.
    auto other = std::make_unique<GUiView>(30, 0, 20, 20, pScreen);
    GUiView* pOther = other.get();
    pOther->Create();
    pOther->Mediator(pScreen);
    pScreen->AddCursor(pOther, CURSOR_TALK);
    root.SetCursorType(CURSOR_NULL);
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(CURSOR_NULL, root.GetCursorType());
    // With a visible pointer the same entry event does take effect, and leaving the view brings
    // back the normal cursor.
    root.SetCursorType(CURSOR_NORMAL);
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(CURSOR_TALK, root.GetCursorType());
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_OUT)));
    EXPECT_EQ(CURSOR_NORMAL, root.GetCursorType());
}

TEST_F(TCtUiBaseTest, UpdateObjectsRunByNameAndADuplicateReplacesTheOldOne)
{
    int iCalls = 0, iDeleted = 0;
    {
        // The inner scope ends the screen's life before the last check, so what its destructor
        // deletes is counted too.
        RecordingScreen screen(nullptr);
        EXPECT_EQ(0, screen.AddUpdateObj("a", new Counter(iCalls, iDeleted)));
        // The -1 reports the duplicate, not a refusal: the new object is taken and the old one
        // deleted at once, which is why iDeleted is already 1.
        EXPECT_EQ(-1, screen.AddUpdateObj("a", new Counter(iCalls, iDeleted)));
        EXPECT_EQ(1, iDeleted);
        screen.OnControl(3);
        // Only the replacement runs. Had the old object stayed as well, the sum would be 6.
        EXPECT_EQ(3, iCalls);
        EXPECT_EQ(-1, screen.RemoveUpdateObj("unknown"));
        // This one lives on the stack, so it must be taken out again before the screen ends;
        // otherwise the screen would delete an object that was never allocated with new.
        Counter kept(iCalls, iDeleted);
        EXPECT_EQ(0, screen.AddUpdateObj("b", &kept));
        EXPECT_EQ(0, screen.RemoveUpdateObj("b"));
        screen.OnControl(1);
        // 3 from before plus 1 from the object named "a"; the removed one adds nothing.
        EXPECT_EQ(4, iCalls);
    }
    // The screen deleted the one it still held; the removed one belonged to the test again.
    EXPECT_EQ(3, iDeleted);
}

TEST_F(TCtUiBaseTest, ADoubleClickIsTakenOnlyInsideTheScreen)
{
    RecordingScreen screen(GUiSystem::DesktopView());
    auto low = std::make_unique<GUiView>(0, 0, 50, 50, &screen);
    GUiView* pLow = low.get();
    pLow->SetName("low");
    pLow->Create();
    auto high = std::make_unique<GUiView>(0, 0, 50, 50, &screen);
    GUiView* pHigh = high.get();
    pHigh->SetName("high");
    // Both views cover the same area, so only the higher layer decides which of them is on top.
    pHigh->SetLayer(pLow->GetLayer() + 5);
    pHigh->Create();
    // The screen spans 10 to 109 across and 10 to 89 down, so this point is outside and the event
    // is left unhandled.
    GUiSystem::LastMousePosition(GUiPoint(500, 500));
    EXPECT_EQ(0, screen.OnEvent(&screen, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK)));
    EXPECT_TRUE(screen.m_Calls.empty());
    GUiSystem::LastMousePosition(GUiPoint(20, 20));
    // The event names the lower view, but the click goes to the higher one: the target is found
    // from the pointer position. The result is 1 although OnLClick returned 0.
    EXPECT_EQ(1, screen.OnEvent(pLow, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK)));
    EXPECT_EQ((std::vector<std::string>{"lclick high"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, TheCommonTipsShadowFollowsTheTextByteForByteAndOnePixelLeftAndOneLayerBelow)
{
    // Zero and negative lengths both give an empty string.
    EXPECT_STREQ("", MakeBlankString(0).c_str());
    EXPECT_STREQ("", MakeBlankString(-3).c_str());
    TCtUiCommonTip tip(0, 0, 40, 20, GUiSystem::DesktopView(), GUtString(), 2);
    tip.Create();
    // The text is four bytes long, so the shadow gets four blanks; its length is counted in bytes,
    // not in characters.
    tip.SetText("\xA4\xA4\xA4\xE5");
    EXPECT_STREQ("    ", tip.ShadowView()->Text().c_str());
    EXPECT_STREQ("\xA4\xA4\xA4\xE5", tip.TextView()->Text().c_str());
    tip.SetPosition(GUiPoint(100, 50));
    EXPECT_EQ(100, tip.TextView()->LX());
    // Only the horizontal position is shifted, 100 to 99; the vertical one stays at 50.
    EXPECT_EQ(99, tip.ShadowView()->LX());
    EXPECT_EQ(50, tip.ShadowView()->LY());
    tip.SetLayer(768);
    EXPECT_EQ(768, tip.TextView()->GetLayer());
    EXPECT_EQ(767, tip.ShadowView()->GetLayer());
    // A new width has to reach the shadow as well, or the two views would drift apart.
    tip.SetWidth(70);
    EXPECT_EQ(70, tip.Width());
    EXPECT_EQ(70, tip.ShadowView()->Width());
}
} // namespace

TEST_F(TCtUiBaseTest, NineGridScreensTakeTheirPartsFromNineImagesOrOneBaseName)
{
    // The order matters, as the constructor tells the images apart by position alone: centre, the
    // four corners, then the borders clockwise from the top.
    const GUtString asNine[9] = {"c", "tl", "tr", "bl", "br", "t", "r", "b", "l"};
    TCtUiBase nine(0, 0, 100, 80, "unused", GUiColor(255, 0, 255), TRUE, FALSE, 10, 10, 90, 70, asNine[0],
                   asNine[1], asNine[2], asNine[3], asNine[4], asNine[5], asNine[6], asNine[7], asNine[8]);
    // Here one base name is extended with a suffix for each part, so "uitip" becomes
    // "uitip_center" for the middle. The last argument, FALSE, puts off creation, which is why the
    // object id is still 0 at the end.
    TCtUiBase based(0, 0, 100, 80, "unused", GUiColor(255, 0, 255), TRUE, TRUE, 10, 10, 90, 70, "uitip",
                    nullptr, FALSE);
    struct Case
    {
        int iPart;
        const char* pNine;
        const char* pBased;
    };
    // Five of the nine parts, with at least one of each kind: centre, corner and border.
    const Case cases[] = {{GUiNineGridView::PART_CENTER, "c", "uitip_center"},
                          {GUiNineGridView::PART_CORNER_TL, "tl", "uitip_cornerTL"},
                          {GUiNineGridView::PART_CORNER_BR, "br", "uitip_cornerBR"},
                          {GUiNineGridView::PART_BORDER_T, "t", "uitip_borderT"},
                          {GUiNineGridView::PART_BORDER_L, "l", "uitip_borderL"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iPart);
        ASSERT_NE(nullptr, nine.Part(c.iPart));
        EXPECT_STREQ(c.pNine, nine.Part(c.iPart)->GetImageName().c_str());
        ASSERT_NE(nullptr, based.Part(c.iPart));
        EXPECT_STREQ(c.pBased, based.Part(c.iPart)->GetImageName().c_str());
    }
    // The single image is not the window's; the rest is the plain form's set-up.
    EXPECT_STREQ("", nine.GetImageName().c_str());
    EXPECT_FALSE(nine.IsVisible());
    EXPECT_TRUE(based.IsVisible());
    // The casts turn each window into its handler base, so the comparison is between pointers of
    // one type.
    EXPECT_EQ(static_cast<GUiEventHandler*>(&nine), nine.EventHandler());
    EXPECT_EQ(static_cast<GUiEventHandler*>(&based), based.EventHandler());
    EXPECT_NE(0u, nine.GetObjectID()) << "created now by default";
    EXPECT_EQ(0u, based.GetObjectID());
}

TEST_F(TCtUiBaseTest, WidgetFactoriesBuildUnderTheParentGivenNotUnderTheScreen)
{
    RecordingScreen screen(nullptr);
    GUiView parent(0, 0, 200, 200);
    // The smart pointers take over what the factories return. They are declared after the parent
    // view, so the widgets are gone before it is.
    std::unique_ptr<GUiView> pView(screen.CreateGUiView(1, 2, 30, 40));
    std::unique_ptr<GUi3DView> p3D(screen.CreateGUi3DView(0, 0, 50, 50, &parent));
    std::unique_ptr<GUiText> pText(screen.CreateGUiText(0, 0, 60, 14, &parent, "label", GUiText::ALIGN_RIGHT));
    std::unique_ptr<GUiBar> pBar(screen.CreateGUiBar(0, 0, 60, 8, &parent));
    std::unique_ptr<GUiTouch> pTouch(screen.CreateGUiTouch(0, 0, 40, 20, &parent, "OK"));
    std::unique_ptr<GUiTouch> pBare(screen.CreateGUiTouch(0, 0, 40, 20));
    ASSERT_TRUE(pView && p3D && pText && pBar && pTouch && pBare);
    EXPECT_EQ(GUiSystem::DesktopView(), pView->Parent()) << "alone, as any view without a parent";
    EXPECT_EQ(30, pView->Width());
    EXPECT_EQ(2, pView->LY());
    for (GUiView* p : std::vector<GUiView*>{p3D.get(), pText.get(), pBar.get(), pTouch.get()})
        EXPECT_EQ(&parent, p->Parent());
    // Calling a factory on a screen does not make the widget its child, not even when no parent is
    // given.
    EXPECT_EQ(0, screen.NumChildren());
    EXPECT_STREQ("label", pText->Text().c_str());
    EXPECT_EQ(GUiText::ALIGN_RIGHT, pText->Align());
    EXPECT_EQ(0x2000005u, pBar->ClassID());
    EXPECT_STREQ("OK", pTouch->Caption().c_str());
    ASSERT_NE(nullptr, pTouch->TextPtr());
    EXPECT_EQ(GUiText::ALIGN_CENTER, pTouch->TextPtr()->Align());
    EXPECT_EQ(nullptr, pBare->TextPtr()) << "no caption without a name";
}

TEST_F(TCtUiBaseTest, TheChildWalkVisitsEveryChildOnceAndEndsWithTheChildItStandsOn)
{
    RecordingScreen screen(nullptr);
    auto pA = std::make_unique<GUiView>(0, 0, 5, 5, &screen);
    auto pB = std::make_unique<GUiView>(0, 0, 5, 5, &screen);
    auto pC = std::make_unique<GUiView>(0, 0, 5, 5, &screen);
    // A set, because the order of the walk is not part of what is promised here.
    std::set<GUiObject*> seen;
    // _NextChild takes no argument, so the position is kept in the screen itself and _FirstChild
    // starts it over. A second walk begun inside this loop would move the first one.
    for (GUiObject* p = screen._FirstChild(); p; p = screen._NextChild())
        seen.insert(p);
    EXPECT_EQ((std::set<GUiObject*>{pA.get(), pB.get(), pC.get()}), seen);
    EXPECT_EQ(nullptr, screen._NextChild());
    GUiObject* pFirst = screen._FirstChild();
    ASSERT_NE(nullptr, pFirst);
    // The first child may be any of the three, so the one the walk stands on is looked up and
    // destroyed.
    pFirst == pA.get() ? pA.reset() : pFirst == pB.get() ? pB.reset() : pC.reset();
    // The walk ends here though two children are left; it does not continue from a view that no
    // longer exists.
    EXPECT_EQ(nullptr, screen._NextChild());
}

TEST_F(TCtUiBaseTest, ClosingAScreenClosesTheItemDescriptionItOpened)
{
    DocUiSystem ui(m_iWidth, m_iHeight);
    // Held by pointer so that the last part of the test can end the stage while the UI system
    // lives on.
    auto pStage = std::make_unique<qmtest::StageOverUi>(ui);
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    ASSERT_TRUE(ui.m_pDoc && ui.m_pItem);
    ASSERT_EQ(static_cast<TCtUiBase*>(ui.m_pDoc), ui.Get(TCTGAMEUISYSTEM_ITEMDOCUMENT));
    TCtUiBase* pOpener = ui.Get(TCTGAMEUISYSTEM_STATUSWINDOW);
    TCtUiBase* pPage = ui.Get(TCTGAMEUISYSTEM_STATUS_MIN);
    TCtUiBase* pDesk = ui.Get(TCTGAMEUISYSTEM_DESKVIEW);
    enum Location
    {
        kNone,
        kBackpack,
        kContainer,
        kBank,
        kAccountBank,
        kEvery
    };
    struct Case
    {
        int iOwner;
        TCtUiBase* pClosing;
        Location page;
        int iCloses;
    };
    // An owner that is a screen id closes the description only with that very screen, so row two
    // gives 0 even for a page of every location. The negative owners stand for a location: -10
    // with a backpack page gives 1, with a container page 0. Owner 0 matches in two ways, an
    // account bank page or the desk view itself. The owners -5, 200 and -1 match nothing.
    const Case cases[] = {
        {TCTGAMEUISYSTEM_STATUSWINDOW, pOpener, kNone, 1},
        {TCTGAMEUISYSTEM_STATUSWINDOW, pPage, kEvery, 0},
        {-10, pPage, kBackpack, 1},
        {-9, pPage, kContainer, 1},
        {-8, pPage, kBank, 1},
        {0, pPage, kAccountBank, 1},
        {0, pDesk, kNone, 1},
        {-10, pPage, kContainer, 0},
        {-5, pPage, kEvery, 0},
        {200, pPage, kEvery, 0},
        {-1, pOpener, kEvery, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iOwner);
        // The inventory is shared by all rows, so pages left over from the row before would give
        // false matches.
        ui.m_pItem->m_Backpack.clear();
        ui.m_pItem->m_Container.clear();
        ui.m_pItem->m_Bank.clear();
        ui.m_pItem->m_AccountBank.clear();
        if (c.page == kBackpack || c.page == kEvery)
            ui.m_pItem->m_Backpack.insert(c.pClosing);
        if (c.page == kContainer || c.page == kEvery)
            ui.m_pItem->m_Container.insert(c.pClosing);
        if (c.page == kBank || c.page == kEvery)
            ui.m_pItem->m_Bank.insert(c.pClosing);
        if (c.page == kAccountBank || c.page == kEvery)
            ui.m_pItem->m_AccountBank.insert(c.pClosing);
        ui.m_pDoc->m_iOwner = c.iOwner;
        ui.m_pDoc->m_iCloses = 0;
        // Both windows must be showing: an earlier row may have closed the description, and
        // CloseUi on a hidden screen skips the close step.
        ui.m_pDoc->Visible(TRUE, TRUE);
        c.pClosing->Visible(TRUE, TRUE);
        c.pClosing->CloseUi();
        EXPECT_EQ(c.iCloses, ui.m_pDoc->m_iCloses);
        // Hidden whatever its own close step did, so each row starts from the same state.
        c.pClosing->Visible(FALSE, TRUE);
    }
    // The window closing itself, even as its own owner, closes once.
    ui.m_pDoc->m_iOwner = TCTGAMEUISYSTEM_ITEMDOCUMENT;
    ui.m_pDoc->m_iCloses = 0;
    ui.m_pDoc->Visible(TRUE, TRUE);
    ui.m_pDoc->CloseUi();
    EXPECT_EQ(1, ui.m_pDoc->m_iCloses);
    // Outside the game stage nothing is closed.
    pStage.reset();
    // The same owner and closing screen as the first row, which gave 1. Only the missing stage
    // makes it 0 now.
    ui.m_pDoc->m_iOwner = TCTGAMEUISYSTEM_STATUSWINDOW;
    ui.m_pDoc->m_iCloses = 0;
    ui.m_pDoc->Visible(TRUE, TRUE);
    pOpener->Visible(TRUE, TRUE);
    pOpener->CloseUi();
    EXPECT_EQ(0, ui.m_pDoc->m_iCloses);
}
