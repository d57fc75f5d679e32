/*
 * Feeds mouse, key, tick and driver calls into the static GUiSystem and checks what comes out:
 * events, focus, popups, render layers, cursors and measured text. Dispatch tests use probe views
 * that write to one shared journal; driver tests fire the callbacks that Init installed in a
 * recording driver and read the events from a handler on the focused view. The system's state is
 * static and outlives a test, so views, cursors and flags are put back or detached before the next
 * one. Three tests also close the system and initialise it again on the same world.
 */
#include "KLib/UI/GUiSystem.h"

#include "KLib/UI/GUiAudio.h"
#include "KLib/UI/GUiCursor.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWin32.h"
#include "KLib/UI/GUiWindow.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfWindow.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One list for all probes, so that the order of calls across different views can be compared. It
// lives as long as the program, which is why SetUp clears it.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> s;
    return s;
}

// A view that writes what reaches it and consumes mouse input.
class ProbeView : public GUiView
{
  public:
    ProbeView(const char* pName, int x, int y, int w, int h, GUiView* pParent) : GUiView(x, y, w, h, pParent)
    {
        // The name is the prefix of each journal entry, as in "A:down".
        SetName(pName);
    }
    ~ProbeView() override = default;
    int OnLMouseDown(const GUiEvent& e) override { return Note("down", e); }
    int OnLMouseUp(const GUiEvent& e) override { return Note("up", e); }
    int OnLMouseClick(const GUiEvent& e) override { return Note("click", e); }
    int OnKeyDown(const GUiEvent& e) override { return Note("key", e); }
    void OnFocus(BOOL b) override
    {
        Journal().push_back(std::string(GetName().c_str()) + (b ? ":focus" : ":blur"));
    }
    // Returned by the noted mouse and key handlers; 1 means the view has consumed the event, so
    // the views beneath do not get it.
    int m_iTake = 1;

  private:
    int Note(const char* p, const GUiEvent& e)
    {
        GUiView::OnLMouseDown(e);
        Journal().push_back(std::string(GetName().c_str()) + ":" + p);
        return m_iTake;
    }
};

class GUiSystemTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Journal().clear();
        // On the screen A covers 110 to 160 and B 140 to 190 in both directions, so they share 140
        // to 160. The points in the tests rely on this: 115 hits A, 185 hits B and 145 hits both.
        m_pWindow = new GUiWindow(100, 100, 300, 200, nullptr);
        m_pA = new ProbeView("A", 10, 10, 50, 50, m_pWindow);
        m_pB = new ProbeView("B", 40, 40, 50, 50, m_pWindow);
        m_pWindow->Create();
        GUiSystem::DesktopView()->LayerSort();
    }
    void TearDown() override
    {
        // Some tests close the system themselves.
        delete m_pB;
        // The children go before their window. A test that deletes them early sets the pointers to
        // null, which turns these deletes into no-ops.
        delete m_pA;
        delete m_pWindow;
        UiFixture::TearDown();
    }

    GUiWindow* m_pWindow = nullptr;
    ProbeView* m_pA = nullptr;
    ProbeView* m_pB = nullptr;
};
} // namespace

TEST_F(GUiSystemTest, PressOnOneViewAndReleaseOnAnotherGivesNoClick)
{
    // The release goes to the view under the mouse, not to the one that was pressed. A click
    // follows only when both are the same view.
    Press(115, 115);   // A only
    Release(185, 185); // B only
    EXPECT_EQ((std::vector<std::string>{"A:down", "B:up"}), Journal());
    Journal().clear();
    Press(115, 115);
    Release(115, 115);
    EXPECT_EQ((std::vector<std::string>{"A:down", "A:up", "A:click"}), Journal());
    // One call for each of the two presses; releases do not ask for the keyboard focus.
    EXPECT_EQ(std::vector<std::string>({"TakeFocus", "TakeFocus"}), m_Driver.m_Calls);
}

TEST_F(GUiSystemTest, TheUpperOfTwoOverlappingViewsTakesThePress)
{
    // B was added last, so it is listed first (top-most) among equal layers.
    Press(145, 145);
    // Stops here on an empty journal, because the next line reads its first entry. A size of 1
    // also shows that A, lying under the same point, got nothing.
    ASSERT_EQ(1u, Journal().size());
    EXPECT_EQ("B:down", Journal()[0]);
}

TEST_F(GUiSystemTest, OpenPopupTakesAnyPressAndClosesOnRelease)
{
    ProbeView menu("M", 0, 0, 20, 20, nullptr);
    menu.Create();
    GUiSystem::PopupMenu(&menu);
    // The point is on A and outside the menu, which covers 0 to 20. The menu still swallows the
    // press and stays open until the release.
    Press(115, 115);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(&menu, GUiSystem::PopupMenu());
    Release(115, 115);
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
    EXPECT_FALSE(menu.IsVisible());
    // The release does pass on to A, but without a press on A before it no click is made.
    EXPECT_EQ(std::vector<std::string>{"A:up"}, Journal());
}

TEST_F(GUiSystemTest, WithModalAndFocusAClickNeverReachesTheDesktop)
{
    ProbeView modal("Modal", 500, 500, 50, 50, nullptr);
    ProbeView focus("Focus", 600, 0, 10, 10, nullptr);
    ProbeView loose("Desk", 300, 300, 50, 50, nullptr);
    modal.Create();
    focus.Create();
    loose.Create();
    GUiSystem::Focus(&focus);
    GUiSystem::Modal(&modal);
    // The point lies on the view "Desk", outside the modal and the focus views, and below the
    // fixture's window, which ends at y 300. With a modal set it reaches none of them, so the
    // journal keeps its single focus entry.
    Press(310, 310);
    Release(310, 310);
    EXPECT_EQ((std::vector<std::string>{"Focus:focus"}), Journal());
    GUiSystem::Modal(nullptr);
    Press(310, 310);
    // Compares the last entry, so focus entries written earlier do not matter. The same point now
    // gets through because the modal is gone.
    EXPECT_EQ("Desk:down", Journal().back());
}

TEST_F(GUiSystemTest, DeletingTheFocusClearsItWithoutOnFocusAndDropsItsEvent)
{
    auto* pFocus = new ProbeView("F", 0, 0, 10, 10, nullptr);
    pFocus->Create();
    GUiSystem::Focus(pFocus);
    // The view is named in the last argument here. ADeadViewLeavesModalPopupTabsAndTicks names it
    // in the one before; in both places the event must go when the view does.
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_L_MOUSE_CLICK, 0, 0, 0, 0, nullptr, pFocus));
    ASSERT_EQ(1, GUiSystem::PostedEventCount());
    // Removes the entry written when the focus was set, so that the check for an empty journal
    // covers the deletion alone.
    Journal().clear();
    delete pFocus;
    EXPECT_EQ(nullptr, GUiSystem::Focus());
    EXPECT_EQ(0, GUiSystem::PostedEventCount());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GUiSystemTest, TabMovesFocusAndWraps)
{
    GUiSystem::AppendTabView(m_pA);
    GUiSystem::AppendTabView(m_pB);
    struct Step
    {
        GUiView* pBefore;
        GUiView* pAfter;
    } steps[] = {{nullptr, m_pA}, {m_pA, m_pB}, {m_pB, m_pA}, {m_pWindow, m_pWindow}};
    for (const Step& s : steps)
    {
        GUiSystem::Focus(s.pBefore);
        // 9 is the key code of Tab.
        GUiSystem::OnKey(9, TRUE);
        EXPECT_EQ(s.pAfter, GUiSystem::Focus());
    }
    GUiSystem::Focus(nullptr);
    // The list is static state. Clearing it also gives the case of an empty list, in which Tab
    // leaves the focus at null.
    GUiSystem::ClearTabViewList();
    GUiSystem::OnKey(9, TRUE);
    EXPECT_EQ(nullptr, GUiSystem::Focus());
}

TEST_F(GUiSystemTest, DisabledInputStopsPressesButFadesGoOn)
{
    // Enable stops input while ticks still drive fades; EnableAll below stops the ticks as well.
    // Both are switched on again, because the flags are static.
    GUiSystem::Enable(FALSE);
    m_pA->FadeOut(0, 1, FALSE);
    Press(115, 115);
    EXPECT_TRUE(Journal().empty());
    // Enough ticks to finish the fade and hide the view. The second loop runs longer, 40 ticks, so
    // a view that is still visible there shows that its fade stood still.
    for (int i = 0; i < 31; ++i)
        Tick();
    EXPECT_FALSE(m_pA->IsVisible());
    GUiSystem::Enable(TRUE);
    GUiSystem::EnableAll(FALSE);
    m_pB->FadeOut(0, 1, FALSE);
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_TRUE(m_pB->IsVisible());
    GUiSystem::EnableAll(TRUE);
}

TEST_F(GUiSystemTest, IgnoredEventsAreDropped)
{
    GUiSystem::AddIgnoreEvent(GUIEVENT_L_MOUSE_DOWN);
    EXPECT_TRUE(GUiSystem::IsIgnoreEvent(GUIEVENT_L_MOUSE_DOWN));
    Press(115, 115);
    EXPECT_TRUE(Journal().empty());
    // Shows that the filter can be lifted, and leaves nothing on the static list that would
    // swallow presses in later tests.
    GUiSystem::DelIgnoreEvent(GUIEVENT_L_MOUSE_DOWN);
    EXPECT_FALSE(GUiSystem::IsIgnoreEvent(GUIEVENT_L_MOUSE_DOWN));
    Press(115, 115);
    EXPECT_EQ(std::vector<std::string>{"A:down"}, Journal());
}

TEST_F(GUiSystemTest, RenderLayersAreOrderedAndADuplicateIsRefused)
{
    LogCapture log;
    uint32_t uViewport = GUiSystem::GetViewportID();
    // Inserted out of order on purpose. Layer 0 is there from Init, so the sorted list reads 0, 2,
    // 5, 9.
    for (int n : {5, 2, 9})
        ASSERT_TRUE(GUiSystem::InsertRenderLayer(new GUiRenderLayer(n, m_uWorld, uViewport, 0, nullptr)));
    std::vector<int> order;
    for (GUiRenderLayer* p : GUiSystem::RenderLayers())
        order.push_back(p->RenderLayer());
    EXPECT_EQ((std::vector<int>{0, 2, 5, 9}), order);
    // A refused layer stays with the caller, so the test deletes it. The three accepted ones
    // belong to the system, which frees them when it closes.
    GUiRenderLayer* pDup = new GUiRenderLayer(5, m_uWorld, uViewport, 0, nullptr);
    EXPECT_FALSE(GUiSystem::InsertRenderLayer(pDup));
    EXPECT_TRUE(log.Saw("RenderLayer duplicated !!"));
    delete pDup;
    EXPECT_FALSE(GUiSystem::InsertRenderLayer(nullptr));
    // There is no layer 7, so no sprite is made: the result is 0 and a log line.
    EXPECT_EQ(0u, GUiSystem::CreateSprite(0, 7));
    EXPECT_TRUE(log.Saw("pRenderLayer"));
    // Still layer 0 and the three inserted ones; neither refusal changed the list.
    EXPECT_EQ(4u, GUiSystem::RenderLayers().size());
}

TEST_F(GUiSystemTest, SecondInitKeepsTheFirstDesktopAndLayerZero)
{
    GUiView* pDesk = GUiSystem::DesktopView();
    GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(0);
    // A different size and no scenes are passed, so any use of them would show. While the system
    // is open, the desktop keeps its width of 800 and layer 0 is not made again.
    GUiSystem::Init(&m_Driver, m_uWorld, GUiSystem::GetViewportID(), 0, 0, FALSE, 640, 480);
    EXPECT_EQ(pDesk, GUiSystem::DesktopView());
    EXPECT_EQ(pLayer, GUiSystem::FindRenderLayer(0));
    EXPECT_EQ(800, GUiSystem::DesktopView()->Width());
}

TEST_F(GUiSystemTest, TheGameWorldHandleIsTheWorldOfInit)
{
    EXPECT_EQ(m_uWorld, GUiSystem::GetGameWorld().GetObjectID());
    EXPECT_EQ(GUiSystem::GetGameWorldID(), GUiSystem::GetGameWorld().GetObjectID());
    // A live handle: it reaches the world's own objects.
    EXPECT_EQ(GUiSystem::GetViewportID(), GUiSystem::GetGameWorld().GetDefaultViewport());
}

TEST_F(GUiSystemTest, TickSendsAMoveWhenTheCursorMoved)
{
    // A tick asks the driver for the cursor and sends a move if it differs from the last position.
    // (120, 120) is on A and short of B, which starts at 140.
    m_Driver.m_iCursorX = 120;
    m_Driver.m_iCursorY = 120;
    GUiSystem::OnTick(1);
    EXPECT_EQ(GUiPoint(120, 120), GUiSystem::LastMousePosition());
    EXPECT_TRUE(m_pA->bIn());
}

TEST_F(GUiSystemTest, CursorSpritesLiveInTheCursorScene)
{
    SPRITEid u = GUiSystem::CreateCursorSprite(0);
    ASSERT_NE(0u, u);
    // A handle that finds the sprite by ID. After the delete the same handle reports host 0,
    // because its ID no longer leads to a sprite.
    LFnSprite s;
    s.SetObjectID(u);
    EXPECT_EQ(m_uCursorScene, s.GetHost());
    EXPECT_EQ(0u, GUiSystem::FindCursorSprite(nullptr));
    GUiSystem::DeleteCursorSprite(u);
    EXPECT_EQ(0u, s.GetHost());
}

TEST_F(GUiSystemTest, CloseFreesTheLayersSoThatInitCanRunAgain)
{
    LogCapture log;
    // The world outlives the system, so its viewport and scene can be passed to Init again after
    // Close.
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    delete m_pB;
    delete m_pA;
    delete m_pWindow;
    // TearDown deletes these members again, so they must be null by then.
    m_pA = m_pB = nullptr;
    m_pWindow = nullptr;
    GUiSystem::Close();
    EXPECT_FALSE(GUiSystem::IsInit());
    EXPECT_TRUE(GUiSystem::RenderLayers().empty());
    EXPECT_EQ(nullptr, GUiSystem::DesktopView());
    // A closed system takes no events, so nothing is left waiting for the next Init.
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_L_MOUSE_CLICK));
    EXPECT_EQ(0, GUiSystem::PostedEventCount());
    // Unlike an Init on an open system, this one takes the new size. Had Close left layer 0
    // behind, inserting it again would log a duplicate.
    GUiSystem::Init(&m_Driver, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                    m_uCursorScene, FALSE, 640, 480);
    EXPECT_FALSE(log.Saw("RenderLayer duplicated !!"));
    ASSERT_NE(nullptr, GUiSystem::DesktopView());
    EXPECT_EQ(640, GUiSystem::DesktopView()->Width());
    EXPECT_EQ(5, GUiSystem::DesktopWindow()->Layer());
}

TEST_F(GUiSystemTest, ADeadViewLeavesModalPopupTabsAndTicks)
{
    auto* p = new ProbeView("X", 0, 0, 10, 10, nullptr);
    p->Create();
    GUiSystem::Modal(p);
    GUiSystem::PopupMenu(p);
    GUiSystem::AppendTabView(p);
    // Added twice on purpose: no entry may be left behind when the view dies, or the Tab key below
    // would give the focus to a deleted view.
    GUiSystem::AppendTabView(p);
    p->FadeOut(0, 1, FALSE);
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, p, nullptr));
    delete p;
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
    EXPECT_EQ(0, GUiSystem::PostedEventCount());
    // The fade had the view waiting for ticks. Its deletion must end that, or this tick would call
    // into freed memory.
    Tick();
    GUiSystem::OnKey(9, TRUE);
    EXPECT_EQ(nullptr, GUiSystem::Focus());
}

// The driver's callbacks as the UI system installs them, fired through the recording driver. ----------

namespace
{
// The parts of an event that the tests compare: its ID and four arguments. In the table below the
// first two are the mouse position, the third a key or character code and the fourth the wheel
// steps.
struct Seen
{
    uint32_t uID;
    int a0, a1, a2, a3;
    bool operator==(const Seen&) const = default;
};

// Takes every event offered to its view and writes it down.
class RecordingHandler : public GUiEventHandler
{
  public:
    int _OnEvent(GUiObject*, const GUiEvent& e) override
    {
        m_Seen.push_back(Seen{e.EventID(), e.Argu0(), e.Argu1(), e.Argu2(), e.Argu3()});
        return 1;
    }
    std::vector<Seen> m_Seen;
};

class GUiSystemDriverTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pView = new GUiView(10, 10, 50, 50, GUiSystem::DesktopView());
        m_pView->Create();
        m_pView->EventHandler(&m_Handler);
        // The focused view is offered driver events even for points outside it, such as (1, 2)
        // against a view that starts at (10, 10), so the cases need no matching position.
        GUiSystem::Focus(m_pView);
    }
    void TearDown() override
    {
        delete m_pView;
        UiFixture::TearDown();
    }
    // Views go before the system closes: the desktop does not own them.
    void CloseSystem()
    {
        delete m_pView;
        // TearDown deletes the view too, and null makes that harmless.
        m_pView = nullptr;
        GUiSystem::Close();
    }

    GUiView* m_pView = nullptr;
    RecordingHandler m_Handler;
};

using D = RecordingUiDriver;

TEST_F(GUiSystemDriverTest, InitInstallsTheKeyListTheButtonsAndTheTick)
{
    int iKeys = 0;
    std::vector<int> aRepeat;
    for (int i = 0; i < 256; ++i)
    {
        if (!m_Driver.m_aKeys[i].pCallback)
            continue;
        ++iKeys;
        if (m_Driver.m_aKeys[i].bRepeat)
            aRepeat.push_back(i);
    }
    EXPECT_EQ(83, iKeys);
    // The loop runs upwards, so the list is in order and can be compared whole. Only these six
    // keys repeat while held: Page Up, Page Down and the four arrows.
    EXPECT_EQ((std::vector<int>{33, 34, 37, 38, 39, 40}), aRepeat);
    for (int i : {8,  9,  13, 16,  17,  18,  27,  32,  35,  36,  45,  46, 48,
                  57, 65, 90, 107, 111, 112, 123, 144, 186, 192, 219, 222})
        EXPECT_NE(nullptr, m_Driver.m_aKeys[i].pCallback) << i;
    // Neighbours of installed keys, to catch a range that runs too far: 90 is in and 91 is not,
    // likewise 123 and 124, 192 and 193, 222 and 223.
    for (int i : {96, 105, 106, 19, 20, 44, 91, 124, 193, 223})
        EXPECT_EQ(nullptr, m_Driver.m_aKeys[i].pCallback) << i;

    EXPECT_EQ(30.0f, m_Driver.m_fTickRate);
    EXPECT_EQ(3, m_Driver.m_iTickMaxSteps);
    EXPECT_NE(nullptr, m_Driver.m_pTick);
    EXPECT_NE(nullptr, m_Driver.m_pChar);
    EXPECT_NE(nullptr, m_Driver.m_pInputLang);
    EXPECT_EQ(nullptr, m_Driver.m_aMouse[2].pDrag) << "the middle button has no drag";
    EXPECT_NE(nullptr, m_Driver.m_aMouse[2].pWheel);
    EXPECT_EQ(nullptr, m_Driver.m_aMouse[0].pWheel);
    EXPECT_EQ(nullptr, m_Driver.m_aMouse[1].pWheel);
    for (int b = 0; b < 2; ++b)
        EXPECT_NE(nullptr, m_Driver.m_aMouse[b].pDrag);
}

TEST_F(GUiSystemDriverTest, DriverCallsReachTheFocusAsEvents)
{
    // A driver call and the one event it must produce. The cases run in order on one system, so
    // positions and button flags carry over from one to the next.
    struct Case
    {
        const char* pName;
        std::function<void(D&)> fire;
        Seen expected;
    };
    const Case aCases[] = {
        {"left down", [](D& d) { d.FireMouse(0, D::kDown, 20, 30); }, {GUIEVENT_L_MOUSE_DOWN, 20, 30, 0, 0}},
        {"left drag", [](D& d) { d.FireMouse(0, D::kDrag, 21, 31); }, {GUIEVENT_L_MOUSE_DRAG, 21, 31, 0, 0}},
        {"left up", [](D& d) { d.FireMouse(0, D::kUp, 22, 32); }, {GUIEVENT_L_MOUSE_UP, 22, 32, 0, 0}},
        {"left double",
         [](D& d) { d.FireMouse(0, D::kDoubleClick, 1, 2); },
         {GUIEVENT_L_MOUSE_DBCLICK, 1, 2, 0, 0}},
        {"right down", [](D& d) { d.FireMouse(1, D::kDown, 5, 6); }, {GUIEVENT_R_MOUSE_DOWN, 5, 6, 0, 0}},
        {"right drag", [](D& d) { d.FireMouse(1, D::kDrag, 5, 7); }, {GUIEVENT_R_MOUSE_DRAG, 5, 7, 0, 0}},
        {"right up", [](D& d) { d.FireMouse(1, D::kUp, 5, 8); }, {GUIEVENT_R_MOUSE_UP, 5, 8, 0, 0}},
        {"right double",
         [](D& d) { d.FireMouse(1, D::kDoubleClick, 3, 4); },
         {GUIEVENT_R_MOUSE_DBCLICK, 3, 4, 0, 0}},
        {"middle down", [](D& d) { d.FireMouse(2, D::kDown, 7, 8); }, {GUIEVENT_M_MOUSE_DOWN, 7, 8, 0, 0}},
        {"middle up", [](D& d) { d.FireMouse(2, D::kUp, 7, 9); }, {GUIEVENT_M_MOUSE_UP, 7, 9, 0, 0}},
        {"middle double",
         [](D& d) { d.FireMouse(2, D::kDoubleClick, 7, 1); },
         {GUIEVENT_M_MOUSE_DBCLICK, 7, 1, 0, 0}},
        {"wheel", [](D& d) { d.FireWheel(40, 50, -2); }, {GUIEVENT_MOUSE_WHEEL, 40, 50, 0, -2}},
        {"key down", [](D& d) { d.FireKey('A', 1); }, {GUIEVENT_KEY_DOWN, 0, 0, 'A', 0}},
        {"key up", [](D& d) { d.FireKey(0x25, 0); }, {GUIEVENT_KEY_UP, 0, 0, 0x25, 0}},
        {"character", [](D& d) { d.FireChar(0xB0A1); }, {GUIEVENT_CHAR, 0, 0, 0xB0A1, 0}},
        {"input language", [](D& d) { d.FireInputLang(); }, {GUIEVENT_INPUT_LANGUAGE, 0, 0, 0, 0}},
    };
    for (const Case& c : aCases)
    {
        // Emptied for each case, so the comparison also fails when a call produces a second event.
        m_Handler.m_Seen.clear();
        c.fire(m_Driver);
        EXPECT_EQ(std::vector<Seen>{c.expected}, m_Handler.m_Seen) << c.pName;
    }
    // Presses hand the keyboard focus to the game window; the middle flag follows its button.
    EXPECT_EQ(3, std::count(m_Driver.m_Calls.begin(), m_Driver.m_Calls.end(), "TakeFocus"));
    // The wheel at (40, 50) is the last case with a position and the middle double click at (7, 1)
    // the one before it. The key, character and language cases after them move neither.
    EXPECT_EQ(GUiPoint(40, 50), GUiSystem::LastMousePosition());
    EXPECT_EQ(GUiPoint(7, 1), GUiSystem::PreviousMousePosition());
    EXPECT_FALSE(GUiSystem::IsLMouseDown());
}

TEST_F(GUiSystemDriverTest, ButtonFlagsFollowTheDriver)
{
    m_Driver.FireMouse(0, D::kDown, 1, 1);
    m_Driver.FireMouse(1, D::kDown, 1, 1);
    m_Driver.FireMouse(2, D::kDown, 1, 1);
    EXPECT_TRUE(GUiSystem::IsLMouseDown() && GUiSystem::IsRMouseDown() && GUiSystem::IsMMouseDown());
    m_Driver.FireMouse(0, D::kUp, 1, 1);
    // A double click clears its button's flag just as a release does: right and middle were down,
    // and get no release here.
    m_Driver.FireMouse(1, D::kDoubleClick, 1, 1);
    m_Driver.FireMouse(2, D::kDoubleClick, 1, 1);
    EXPECT_FALSE(GUiSystem::IsLMouseDown() || GUiSystem::IsRMouseDown() || GUiSystem::IsMMouseDown());
}

TEST_F(GUiSystemDriverTest, TickSamplesTheCursorThenTicks)
{
    // Sums the step counts passed to OnTick, so 2 and then 3 give 5. A view that was called once
    // too often or given the wrong count would show in the total.
    int iTicks = 0;
    struct Ticker : GUiView
    {
        Ticker(int* p) : GUiView(0, 0, 4, 4, GUiSystem::DesktopView()), pTicks(p) {}
        int OnTick(int i) override
        {
            *pTicks += i;
            return 1;
        }
        int* pTicks;
    } ticker(&iTicks);
    ticker.Create();
    GUiSystem::RegisterTickEvent(&ticker);

    m_Driver.FireTick(2);
    EXPECT_TRUE(m_Handler.m_Seen.empty()) << "the cursor did not move: no move event";
    EXPECT_EQ(2, iTicks);

    m_Driver.m_iCursorX = 120;
    m_Driver.m_iCursorY = 70;
    m_Driver.FireTick(3);
    EXPECT_EQ((std::vector<Seen>{{GUIEVENT_MOUSE_MOVE, 120, 70, 0, 0}}), m_Handler.m_Seen);
    EXPECT_EQ(5, iTicks);
    // The ticker is a local, so it leaves the tick list before it is destroyed.
    GUiSystem::UnRegisterTickEvent(&ticker);
}

TEST_F(GUiSystemDriverTest, NothingArrivesBeforeInitExceptKeys)
{
    CloseSystem();
    // The driver keeps its callbacks after Close, so they can still be fired. The position must
    // stay (0, 0), while the button flag is set before the callback finds the system closed.
    m_Driver.FireMouse(0, D::kDown, 5, 5);
    m_Driver.FireChar('x');
    m_Driver.FireTick(1);
    EXPECT_EQ(GUiPoint(0, 0), GUiSystem::LastMousePosition());
    EXPECT_TRUE(GUiSystem::IsLMouseDown()) << "the flag changes in any case";
    // Resets the static button flag, which would otherwise still read as pressed in the next test.
    m_Driver.FireMouse(0, D::kUp, 5, 5);
}

// Cursors over the cursor scene. -------------------------------------------------------------------------

GUiCursor* MakeCursor(int iHotX = 8, int iHotY = 8)
{
    // The tests read position, visibility and which cursor is current, none of which needs a
    // picture.
    return new GUiCursor("nocursorimage", 1, 32, 32, 0, 0, 0, iHotX, iHotY, 5.0f);
}

// Declared after the cursors: the slots are emptied before the cursors go.
struct CursorsOff
{
    ~CursorsOff() { GUiSystem::SetCursor(nullptr, nullptr, nullptr, nullptr); }
};

TEST_F(GUiSystemDriverTest, ACursorFollowsTheMouseAtPositionMinusHotSpot)
{
    LogCapture log;
    std::unique_ptr<GUiCursor> pCursor(MakeCursor());
    CursorsOff off;
    // Fills just the first slot, the cursor for no button pressed.
    GUiSystem::SetCursor(pCursor.get(), nullptr, nullptr, nullptr);
    ASSERT_EQ(pCursor.get(), GUiSystem::CurCursor());
    EXPECT_TRUE(pCursor->IsVisible());

    m_Driver.m_iCursorX = 100;
    m_Driver.m_iCursorY = 50;
    m_Driver.FireTick(1);
    int x = 0, y = 0;
    pCursor->Position(&x, &y);
    // The hot spot is 8 pixels in from each edge, so the image goes to 100 - 8 = 92 and 50 - 8 =
    // 42 to bring it onto the mouse.
    EXPECT_EQ(92, x);
    EXPECT_EQ(42, y);
}

TEST_F(GUiSystemDriverTest, ButtonsChooseTheCursor)
{
    LogCapture log;
    std::unique_ptr<GUiCursor> n(MakeCursor()), l(MakeCursor()), r(MakeCursor()), lr(MakeCursor());
    CursorsOff off;
    GUiSystem::SetCursor(n.get(), l.get(), r.get(), lr.get());
    struct Step
    {
        int iButton;
        D::MouseAction action;
        GUiCursor* pExpected;
    };
    // The slots are none, left, right and both. Left, then right gives both; releasing left gives
    // right, and releasing right gives none. The middle button comes in between twice and must
    // change nothing.
    const Step aSteps[] = {{0, D::kDown, l.get()}, {1, D::kDown, lr.get()}, {2, D::kDown, lr.get()},
                           {0, D::kUp, r.get()},   {2, D::kUp, r.get()},    {1, D::kUp, n.get()}};
    for (const Step& s : aSteps)
    {
        m_Driver.FireMouse(s.iButton, s.action, 30, 40);
        EXPECT_EQ(s.pExpected, GUiSystem::CurCursor());
        // Checks all four after each step, because the cursor being left must be hidden as well as
        // the new one shown.
        for (GUiCursor* p : {n.get(), l.get(), r.get(), lr.get()})
            EXPECT_EQ(p == s.pExpected, p->IsVisible() != 0) << "only the current cursor shows";
    }
}

TEST_F(GUiSystemDriverTest, ShowCursorHidesAndSetCursorMessageReapplies)
{
    LogCapture log;
    struct Win32 : GUiWin32
    {
        using GUiWin32::GUiWin32;
        // Takes the tick callback and drops it, so no ticks are driven by this driver; the test
        // needs just its message handling.
        void SetTickCallback(float, GUiTickCallback, int) override {}
    } win32(nullptr);
    // The fixture opened the system on the recording driver, and an Init on an open system would
    // not start afresh.
    CloseSystem();
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    GUiSystem::Init(&win32, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(), m_uCursorScene,
                    FALSE, 800, 600);
    std::unique_ptr<GUiCursor> pCursor(MakeCursor());
    CursorsOff off;
    GUiSystem::SetCursor(pCursor.get(), nullptr, nullptr, nullptr);

    GUiSystem::ShowCursor(FALSE);
    EXPECT_FALSE(pCursor->IsVisible());
    win32.HandleMessage(nullptr, Pf::WM_SETCURSOR, 0, 0);
    EXPECT_FALSE(pCursor->IsVisible()) << "hidden stays hidden";

    GUiSystem::ShowCursor(TRUE);
    // Hides the cursor directly, without telling the system, which still wants it shown. The next
    // message must therefore bring it back, where the message above had to respect
    // ShowCursor(FALSE).
    pCursor->Visible(FALSE);
    EXPECT_EQ(0, win32.HandleMessage(nullptr, Pf::WM_SETCURSOR, 0, 0));
    EXPECT_TRUE(pCursor->IsVisible());
    // Cursor slots and system are emptied by hand here, because the driver is a local and must not
    // be used after the test ends.
    GUiSystem::SetCursor(nullptr, nullptr, nullptr, nullptr);
    GUiSystem::Close();
}

TEST_F(GUiSystemDriverTest, CursorChildRidesWithTheCursor)
{
    LogCapture log;
    GUiView child(0, 0, 10, 10, nullptr);
    child.Create();
    GUiSystem::SetCursorChild(&child);
    EXPECT_EQ(nullptr, GUiSystem::CursorChild()) << "no current cursor: nothing rides";

    std::unique_ptr<GUiCursor> pCursor(MakeCursor());
    CursorsOff off;
    GUiSystem::SetCursor(pCursor.get(), nullptr, nullptr, nullptr);
    GUiPoint offset(10, 5);
    GUiSystem::SetCursorChildOffset(offset);
    GUiSystem::SetCursorChild(&child);
    ASSERT_EQ(&child, GUiSystem::CursorChild());
    // The mouse is still at (0, 0), so the child stands at the bare offset.
    EXPECT_EQ(GUiPoint(10, 5), child.ScreenPosition());
    EXPECT_TRUE(child.IsVisible());
    EXPECT_EQ(0xFFFE, child.Layer());

    m_Driver.m_iCursorX = 100;
    m_Driver.m_iCursorY = 50;
    m_Driver.FireTick(1);
    // The offset is added to the mouse position (100, 50), not to the corner of the cursor image
    // at (92, 42).
    EXPECT_EQ(GUiPoint(110, 55), child.ScreenPosition());
    GUiSystem::SetCursorChild(nullptr);
    EXPECT_EQ(nullptr, GUiSystem::CursorChild());
}

// Text. --------------------------------------------------------------------------------------------------

TEST_F(GUiSystemDriverTest, StringWidthUsesTheUiFontOnLayerZero)
{
    // The fixed-width rule at height 16: 8 pixels a single-byte character, plus the scene's spacing of 1.
    EXPECT_EQ(18, GUiSystem::StringWidth("ab"));
    // The cast picks the overload for plain text; a null there measures 0.
    EXPECT_EQ(0, GUiSystem::StringWidth(static_cast<const char*>(nullptr)));
    EXPECT_EQ(16, GUiSystem::FontWidth());
    EXPECT_EQ(16, GUiSystem::FontHeight());
    struct Fit
    {
        const char* pText;
        int iPixels;
        int iLeft, iLeftWidth, iRight, iRightWidth;
    };
    // A character takes 8 + 1 = 9 pixels, so 20 holds two (18) and 30 holds three (27). When
    // nothing fits, the width keeps the -1 it was given.
    const Fit aFits[] = {
        {"abcd", 20, 2, 18, 2, 18},
        {"abcd", 30, 3, 27, 3, 27},
        {"abcd", 0, 0, -1, 0, -1},
    };
    for (const Fit& f : aFits)
    {
        int iWidth = -1;
        EXPECT_EQ(f.iLeft, GUiSystem::CountCharWithinPixel(GUtString(f.pText), f.iPixels, &iWidth))
            << f.pText;
        EXPECT_EQ(f.iLeftWidth, iWidth) << f.pText;
        iWidth = -1;
        EXPECT_EQ(f.iRight, GUiSystem::CountRightCharWithinPixel(GUtString(f.pText), f.iPixels, &iWidth))
            << f.pText;
        EXPECT_EQ(f.iRightWidth, iWidth) << f.pText;
    }
    // A double-byte character is never split, from either side, at any width.
    for (int px = 1; px < 80; ++px)
    {
        // Counts are in bytes. From the left, 3 would end between the two bytes of the last
        // character; from the right, 1 would start there. Widths up to 79 go well past the whole
        // text, at 4 * 9 = 36.
        EXPECT_NE(3, GUiSystem::CountCharWithinPixel(GUtString("ab\xD6\xD0"), px)) << px;
        EXPECT_NE(1, GUiSystem::CountRightCharWithinPixel(GUtString("ab\xD6\xD0"), px)) << px;
        // The literal is split because a hex escape takes as many hex digits as follow, and "ab"
        // would be read as part of it.
        EXPECT_NE(1, GUiSystem::CountCharWithinPixel(GUtString("\xD6\xD0" "ab"), px)) << px;
        EXPECT_NE(3, GUiSystem::CountRightCharWithinPixel(GUtString("\xD6\xD0" "ab"), px)) << px;
    }
    int iUntouched = -1;
    EXPECT_EQ(4, GUiSystem::CountCharWithinPixel(GUtString("abcd"), 100, &iUntouched));
    EXPECT_EQ(-1, iUntouched) << "the whole text fits: the width is left alone";

    GUiSystem::Font(GUiFont("", 8, 8, 8, 8), FALSE);
    EXPECT_EQ(8, GUiSystem::FontHeight());
    // At height 8 a character is 4 pixels wide plus the spacing of 1, so four of them take 20.
    EXPECT_EQ(20, GUiSystem::StringWidth(GUtString("abcd")));

    CloseSystem();
    EXPECT_EQ(0, GUiSystem::StringWidth("ab")) << "closed: nothing measured";
}

TEST_F(GUiSystemDriverTest, NoConverterCopiesText)
{
    EXPECT_EQ(CONVERT_NONE, GUiSystem::ConverterType());
    // Used for both directions: the second result replaces the first and is not added to it.
    GUtString out;
    GUiSystem::ConvertTo(GUtString("ab"), out);
    EXPECT_TRUE(out == "ab");
    GUiSystem::ConvertBackTo(GUtString("cd"), out);
    EXPECT_TRUE(out == "cd");
    // Index 1 is the second byte of the pair, which must count as part of the character too.
    EXPECT_TRUE(GUiSystem::IsChinese(GUtString("\xD6\xD0"), 1));
    EXPECT_EQ(1, GUiSystem::CountWords(GUtString("\xD6\xD0")));
}

// The sound table's audio objects are made in the UI system's game world.
TEST_F(GUiSystemDriverTest, SoundTableUsesTheGameWorld)
{
    const int i = GUiAudio::Load("uiwire_click");
    ASSERT_GT(i, 0);
    // Names are compared without regard to case, so the second load returns the same index. The
    // two releases below match the two loads.
    EXPECT_EQ(i, GUiAudio::Load("UIWIRE_CLICK"));
    GUiAudio::Play(i);
    GUiAudio::Release(i);
    GUiAudio::Release(i);
    CloseSystem();
    EXPECT_EQ(0, GUiAudio::Load("uiwire_other")) << "closed: no game world to load into";
}
} // namespace

namespace
{
// Adds nothing to the base fixture: its test closes and reopens the system itself, so no view from
// a SetUp may be in the way.
class GUiSystemCursorTest : public UiFixture
{
};
} // namespace

// A tick that moves the mouse hands the system cursor to the drawn one: as it is in a window, in the
// window's client area in full screen.
TEST_F(GUiSystemCursorTest, TickPlacesTheDrawnCursorAtTheSystemCursor)
{
    // In a window the system cursor (300, 200) is used as it is. In full screen the window's
    // corner (100, 50) is taken off: 300 - 100 = 200 and 200 - 50 = 150.
    const struct
    {
        BOOL bFullScreen;
        int iX, iY;
    } cases[] = {{FALSE, 300, 200}, {TRUE, 200, 150}};
    for (const auto& c : cases)
    {
        auto pWindows = std::make_unique<Pf::RecordingWindowSystem>();
        pWindows->rect = Pf::WindowRect{100, 50, 900, 650};
        pWindows->iCursorX = 300;
        pWindows->iCursorY = 200;
        // Ownership moves away here and leaves the pointer empty, so the rectangle and cursor are
        // set beforehand.
        Pf::SetWindowSystem(std::move(pWindows));
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        // The full-screen flag is an argument of Init, so each case needs a freshly opened system.
        GUiSystem::Close();
        GUiSystem::Init(&m_Driver, m_uWorld, world.GetDefaultViewport(), world.GetDefaultScene2D(),
                        m_uCursorScene, c.bFullScreen, 800, 600);
        // Deliberately different from the window system's cursor: the driver's position becomes
        // the last mouse position, while the drawn cursor is placed from the other one.
        m_Driver.m_iCursorX = 40;
        m_Driver.m_iCursorY = 30;
        // Cleared after Init, so that the log holds just the calls made by the tick.
        System()->ClearLog();
        GUiSystem::OnTick(1);
        EXPECT_EQ(GUiPoint(40, 30), GUiSystem::LastMousePosition()) << c.bFullScreen;
        std::vector<std::string> placed;
        for (const Pf::RecordedCall& call : System()->Calls())
            if (call.sName == "SetCursorPosition")
                placed.push_back(call.sArgs);
        ASSERT_EQ(1u, placed.size()) << c.bFullScreen;
        // The spaces around the pair keep the numbers whole, so 200 is not found inside 1200.
        EXPECT_NE(std::string::npos, placed[0].find(" " + std::to_string(c.iX) + " " + std::to_string(c.iY) + " "))
            << placed[0];

        // Without a move the drawn cursor is left where it is.
        System()->ClearLog();
        GUiSystem::OnTick(1);
        for (const Pf::RecordedCall& call : System()->Calls())
            EXPECT_NE("SetCursorPosition", call.sName);
    }
    // Takes the recording window system out again, so that later tests do not run on it.
    Pf::SetWindowSystem(nullptr);
}
