/*
 * Exercises the screen base class through a subclass that logs the hooks it receives. Events enter
 * through OnEvent or a child's NotifyChanged, and the base turns them into key hooks, clicks, tips
 * or cursor changes. Tips and cursor types are held per view by the screen, while the tip window
 * and the current cursor belong to the root system. The last test covers that tip window alone,
 * with its text and shadow views.
 */
#include "Brookfen/TCtUiBase.h"

#include "Brookfen/TCtUiCommonTip.h"
#include "Brookfen/TCtUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs its hooks as text so that both their order and their arguments can be compared. The open
// and close hooks must change the visibility themselves, since the toggle relies on them for it.
class RecordingScreen : public TCtUiBase
{
  public:
    explicit RecordingScreen(GUiView* pParent, BOOL bVisible = TRUE)
        : TCtUiBase(10, 10, 100, 80, GUtString(), GUiColor(255, 0, 255), TRUE, bVisible, pParent)
    {
    }
    int OnKeyUp(BYTE uKey) override
    {
        m_Calls.push_back("up " + std::to_string(uKey));
        // The answer decides whether the key counts as handled; 0 lets it go on to the view.
        return m_iKeyAnswer;
    }
    int OnKeyDown(BYTE uKey) override
    {
        m_Calls.push_back("down " + std::to_string(uKey));
        return m_iKeyAnswer;
    }
    int OnLClick(GUiObject* p) override
    {
        m_Calls.push_back(std::string("lclick ") + (p ? p->GetName().c_str() : "-"));
        return 0;
    }
    void OnUiOpen() override
    {
        m_Calls.push_back("open");
        Visible(TRUE, TRUE);
    }
    void OnUiClose() override
    {
        m_Calls.push_back("close");
        Visible(FALSE, TRUE);
    }

    std::vector<std::string> m_Calls;
    int m_iKeyAnswer = 0;
};

// Adds up the steps it is given and counts its own destruction in variables of the test, which
// therefore have to outlive it.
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

TEST_F(TCtUiBaseTest, KeysWithoutAnOwnerReachTheScreenAndUnhandledOnesGoOnToTheView)
{
    RecordingScreen screen(nullptr);
    EXPECT_EQ(0, screen.OnEvent(&screen, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 'A')));
    screen.m_iKeyAnswer = 1;
    EXPECT_EQ(1, screen.OnEvent(&screen, GUiEvent(GUIEVENT_KEY_DOWN, 0, 0, 'B')));
    // The hook ran for both keys, also for the one it answered with 0.
    EXPECT_EQ((std::vector<std::string>{"up 65", "down 66"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, AnOwnerThatTakesNoKeysLeavesThemToTheScreen)
{
    TCtUiSystem root(m_iWidth, m_iHeight);
    auto* pScreen = new RecordingScreen(&root);
    root.AddUI(pScreen);
    // AddUI links the screen to the root, which makes the root the first to be offered the key
    // below. It takes none, so the screen's answer comes back.
    EXPECT_EQ(&root, pScreen->GetUISystem());
    pScreen->m_iKeyAnswer = 1;
    EXPECT_EQ(1, pScreen->OnEvent(pScreen, GUiEvent(GUIEVENT_KEY_UP, 0, 0, 27)));
    EXPECT_EQ((std::vector<std::string>{"up 27"}), pScreen->m_Calls);
}

TEST_F(TCtUiBaseTest, CloseUiOnAHiddenScreenOnlyResetsItsButtons)
{
    RecordingScreen screen(nullptr, FALSE);
    auto* pButton = new GUiButton(0, 0, 10, 10, &screen);
    // Nested in the first button, so it is a grandchild of the screen and out of reach of the
    // reset, which covers direct children only.
    auto* pInner = new GUiButton(0, 0, 5, 5, pButton);
    pButton->SetState(1);
    pInner->SetState(1);
    screen.CloseUi();
    EXPECT_EQ(0, pButton->State());
    EXPECT_EQ(1, pInner->State()) << "grandchildren keep their state";
    // A screen that is already hidden does not run its close hook again.
    EXPECT_TRUE(screen.m_Calls.empty());
    // Shown, the toggle closes it through its close step.
    screen.UIOnOffSwitch();
    EXPECT_TRUE(screen.IsVisible());
    screen.UIOnOffSwitch();
    EXPECT_FALSE(screen.IsVisible());
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, TipsBelongToDirectChildrenOnceAndCursorsToAnyView)
{
    RecordingScreen screen(nullptr);
    auto* pChild = new GUiView(0, 0, 10, 10, &screen);
    auto* pGrandchild = new GUiView(0, 0, 5, 5, pChild);
    EXPECT_EQ(1, screen.AddTip(pChild, "first"));
    // The first tip stays; to change a text, remove the old tip and then add the new one.
    EXPECT_EQ(0, screen.AddTip(pChild, "second"));
    EXPECT_EQ(0, screen.AddTip(pGrandchild, "deep"));
    EXPECT_EQ(0, screen.AddTip(nullptr, "none"));
    ASSERT_NE(nullptr, screen.GetTip(pChild));
    EXPECT_STREQ("first", screen.GetTip(pChild)->c_str());
    EXPECT_EQ(nullptr, screen.GetTip(pGrandchild));
    EXPECT_EQ(1, screen.RemoveTip(pChild));
    EXPECT_EQ(0, screen.RemoveTip(pChild));
    // Unlike a tip, a cursor is accepted for a view deeper than a direct child. A second one for
    // the same view is refused and the 4 remains.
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
    auto* pChild = new GUiView(0, 0, 20, 20, pScreen);
    pChild->Create();
    // With the screen as mediator, the child's mouse events arrive where the tips are kept.
    pChild->Mediator(pScreen);
    ASSERT_EQ(1, pScreen->AddTip(pChild, "tip text"));
    // The screen starts at 10, 10 and the child at its corner, so this point lies over the child.
    GUiSystem::LastMousePosition(GUiPoint(15, 15));
    EXPECT_EQ(1, pChild->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    ASSERT_NE(nullptr, root.GetTip());
    EXPECT_TRUE(root.GetTip()->IsVisible());
    EXPECT_STREQ("tip text", root.GetTip()->TextView()->Text().c_str());
    // The root remembers both the view and the screen a tip was shown for.
    EXPECT_EQ(pChild, root.GetTipOwnerView());
    EXPECT_EQ(pScreen, root.GetTipOwnerUI());
    EXPECT_EQ(1, pChild->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_OUT)));
    EXPECT_FALSE(root.GetTip()->IsVisible());
    // A cursor entry while the pointer is hidden changes nothing but is still handled.
    auto* pOther = new GUiView(30, 0, 20, 20, pScreen);
    pOther->Create();
    pOther->Mediator(pScreen);
    pScreen->AddCursor(pOther, CURSOR_TALK);
    root.SetCursorType(CURSOR_NULL);
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(CURSOR_NULL, root.GetCursorType());
    root.SetCursorType(CURSOR_NORMAL);
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_IN)));
    EXPECT_EQ(CURSOR_TALK, root.GetCursorType());
    EXPECT_EQ(1, pOther->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_OUT)));
    // Leaving the view brings back the normal cursor.
    EXPECT_EQ(CURSOR_NORMAL, root.GetCursorType());
}

TEST_F(TCtUiBaseTest, UpdateObjectsRunByNameAndADuplicateReplacesTheOldOne)
{
    int iCalls = 0, iDeleted = 0;
    {
        RecordingScreen screen(nullptr);
        EXPECT_EQ(0, screen.AddUpdateObj("a", new Counter(iCalls, iDeleted)));
        // -1 reports that the name was taken, not that the object was refused: the new counter is
        // now held and the old one is deleted. A caller must not delete the new one on this
        // answer.
        EXPECT_EQ(-1, screen.AddUpdateObj("a", new Counter(iCalls, iDeleted)));
        EXPECT_EQ(1, iDeleted);
        screen.OnControl(3);
        // Only the replacement runs; with both still held the sum would be 6.
        EXPECT_EQ(3, iCalls);
        EXPECT_EQ(-1, screen.RemoveUpdateObj("unknown"));
        // This one lives on the stack, so it has to be removed before the screen goes, because the
        // screen deletes what it holds. Removing hands it back undeleted.
        Counter kept(iCalls, iDeleted);
        EXPECT_EQ(0, screen.AddUpdateObj("b", &kept));
        EXPECT_EQ(0, screen.RemoveUpdateObj("b"));
        screen.OnControl(1);
        // 3 from before plus 1 from the object still held; the removed one is no longer run.
        EXPECT_EQ(4, iCalls);
    }
    // The screen deleted the one it still held; the removed one belonged to the test again.
    EXPECT_EQ(3, iDeleted);
}

TEST_F(TCtUiBaseTest, ADoubleClickIsTakenOnlyInsideTheScreen)
{
    RecordingScreen screen(GUiSystem::DesktopView());
    auto* pLow = new GUiView(0, 0, 50, 50, &screen);
    pLow->SetName("low");
    pLow->Create();
    auto* pHigh = new GUiView(0, 0, 50, 50, &screen);
    pHigh->SetName("high");
    // Both views cover the same area, so the layer alone decides which one lies on top.
    pHigh->SetLayer(pLow->GetLayer() + 5);
    pHigh->Create();
    // Outside the 100 by 80 screen the event is not taken, even though it was sent to the screen
    // itself.
    GUiSystem::LastMousePosition(GUiPoint(500, 500));
    EXPECT_EQ(0, screen.OnEvent(&screen, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK)));
    EXPECT_TRUE(screen.m_Calls.empty());
    GUiSystem::LastMousePosition(GUiPoint(20, 20));
    // The event names the low view as sender, but the click goes to the topmost view under the
    // pointer.
    EXPECT_EQ(1, screen.OnEvent(pLow, GUiEvent(GUIEVENT_L_MOUSE_DBCLICK)));
    EXPECT_EQ((std::vector<std::string>{"lclick high"}), screen.m_Calls);
}

TEST_F(TCtUiBaseTest, TheCommonTipsShadowFollowsTheTextByteForByteAndOnePixelLeftAndOneLayerBelow)
{
    EXPECT_STREQ("", MakeBlankString(0).c_str());
    // A negative length is treated like zero.
    EXPECT_STREQ("", MakeBlankString(-3).c_str());
    TCtUiCommonTip tip(0, 0, 40, 20, GUiSystem::DesktopView(), GUtString(), 2);
    tip.Create();
    tip.SetText("\xA4\xA4\xA4\xE5");
    // The shadow has one blank for a byte, not for a character, so four bytes give four blanks.
    EXPECT_STREQ("    ", tip.ShadowView()->Text().c_str());
    EXPECT_STREQ("\xA4\xA4\xA4\xE5", tip.TextView()->Text().c_str());
    tip.SetPosition(GUiPoint(100, 50));
    EXPECT_EQ(100, tip.TextView()->LX());
    // The shadow is moved along with the text and stays one pixel to its left, on the same height.
    EXPECT_EQ(99, tip.ShadowView()->LX());
    EXPECT_EQ(50, tip.ShadowView()->LY());
    tip.SetLayer(768);
    EXPECT_EQ(768, tip.TextView()->GetLayer());
    // One layer below the text, so the shadow is drawn behind it.
    EXPECT_EQ(767, tip.ShadowView()->GetLayer());
    tip.SetWidth(70);
    EXPECT_EQ(70, tip.Width());
    EXPECT_EQ(70, tip.ShadowView()->Width());
}
} // namespace
