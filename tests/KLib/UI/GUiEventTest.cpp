/*
 * Checks how the UI system routes mouse and key input through nested and overlapping views, and
 * what the event handlers and mediators then get to see. Input enters through GUiSystem or
 * directly through a handler's OnEvent. Two recorders write "name:id" strings in order of arrival:
 * a mediator for changes that widgets report, and a parent handler for touch events posted by
 * child controls. Most assertions compare the whole recorded list, so an extra or reordered event
 * fails as well as a lacking one.
 */
#include "KLib/UI/GUiEvent.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWindow.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Records what its widgets report.
class RecordingMediator : public GUiMediator
{
  public:
    // Notes the id of the event that the widget holds as its last change. A widget that is no
    // GUiObject has no name and is noted as "?".
    int WidgetChanged(GUiWidget* p) override
    {
        auto* pObject = dynamic_cast<GUiObject*>(p);
        m_Seen.push_back(std::string(pObject ? pObject->GetName().c_str() : "?") + ":" +
                         std::to_string(p->ChangedEvent()->EventID()));
        return m_iResult;
    }
    void CreateWidgets() override {}
    std::vector<std::string> m_Seen;
    // What the mediator answers for every report. The overlap test sets it to 1 to have the move
    // taken.
    int m_iResult = 0;
};

// Receives the touch events that controls post to their parent.
class ParentView : public GUiView
{
  public:
    using GUiView::GUiView;
};

class ParentHandler : public GUiViewEventHandler
{
  public:
    // Records touch events only, then leaves every event to the base handler, so normal dispatch
    // goes on.
    int OnEvent(GUiObject* p, const GUiEvent& e) override
    {
        // The ids are single bits, so one mask tests for all four.
        if (e.EventID() &
            (GUIEVENT_TOUCH_DOWN | GUIEVENT_TOUCH_UP | GUIEVENT_R_TOUCH_DOWN | GUIEVENT_R_TOUCH_UP))
            m_Seen.push_back(std::string(e.Sender() ? e.Sender()->GetName().c_str() : "-") + ":" +
                             std::to_string(e.EventID()));
        return GUiViewEventHandler::OnEvent(p, e);
    }
    std::vector<std::string> m_Seen;
};

// The caller owns the result. The tests declare the parent's pointer before the child's, so
// children are destroyed first.
GUiView* Named(const char* pName, int x, int y, int w, int h, GUiView* pParent)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    p->SetName(pName);
    return p;
}

class GUiEventTest : public UiFixture
{
  protected:
    static void Move(int x, int y)
    {
        // The event is built by hand, so the system's last mouse position is set by hand to match
        // it.
        GUiSystem::LastMousePosition(GUiPoint(x, y));
        GUiEvent e(GUIEVENT_MOUSE_MOVE, x, y);
        GUiSystem::HandleEvent(e);
    }
};
} // namespace

TEST_F(GUiEventTest, TouchDownAndUpNeedTheSameControl)
{
    ParentHandler handler;
    std::unique_ptr<GUiView> parent(Named("P", 0, 0, 400, 300, nullptr));
    parent->EventHandler(&handler);
    std::unique_ptr<GUiView> a(Named("A", 10, 10, 40, 40, parent.get()));
    std::unique_ptr<GUiView> b(Named("B", 60, 10, 40, 40, parent.get()));
    a->EventHandler(&GUiTouchEventHandler::Shared());
    b->EventHandler(&GUiTouchEventHandler::Shared());
    parent->Create();
    Press(20, 20);
    Release(70, 20);
    // 16384 is touch down and 32768 touch up. The release over B gives no touch up for either
    // control.
    EXPECT_EQ(std::vector<std::string>{"A:16384"}, handler.m_Seen);
    handler.m_Seen.clear();
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ((std::vector<std::string>{"A:16384", "A:32768"}), handler.m_Seen);
    handler.m_Seen.clear();
    // The right button does not need the same control: pressing on B and releasing on A reports
    // both, with ids 65536 and 131072.
    GUiSystem::OnRMouseDown(70, 20);
    GUiSystem::OnRMouseUp(20, 20);
    EXPECT_EQ((std::vector<std::string>{"B:65536", "A:131072"}), handler.m_Seen);
}

TEST_F(GUiEventTest, EnterOnAFocusedControlTouchesIt)
{
    ParentHandler handler;
    std::unique_ptr<GUiView> parent(Named("P", 0, 0, 400, 300, nullptr));
    parent->EventHandler(&handler);
    std::unique_ptr<GUiView> a(Named("A", 10, 10, 40, 40, parent.get()));
    a->EventHandler(&GUiTouchEventHandler::Shared());
    parent->Create();
    // Nothing has the focus yet, so Enter touches nothing.
    GUiSystem::OnKey(13, TRUE);
    EXPECT_TRUE(handler.m_Seen.empty());
    GUiSystem::Focus(a.get());
    GUiSystem::OnKey(13, TRUE);
    GUiSystem::OnKey(13, FALSE);
    // The space key adds no event: the list below holds only the pair from Enter.
    GUiSystem::OnKey(32, TRUE);
    EXPECT_EQ((std::vector<std::string>{"A:16384", "A:32768"}), handler.m_Seen);
}

TEST_F(GUiEventTest, AMoveOverOverlappingViewsHoversOnlyTheUpperOne)
{
    // The upper view takes the move (a view that does not is passed by, and the lower one hovers too).
    RecordingMediator mediator;
    mediator.m_iResult = 1;
    std::unique_ptr<GUiView> lower(Named("L", 0, 0, 100, 100, nullptr));
    std::unique_ptr<GUiView> upper(Named("U", 50, 50, 100, 100, nullptr));
    lower->Mediator(&mediator);
    upper->Mediator(&mediator);
    lower->Create();
    upper->Create();
    Move(20, 20);
    EXPECT_TRUE(lower->bIn());
    // The point lies in both views, since the lower covers 0 to 100 and the upper 50 to 150.
    Move(70, 70);
    EXPECT_TRUE(upper->bIn());
    EXPECT_FALSE(lower->bIn());
    // Id 2 is reported on entering and 4 on leaving. The upper view is entered before the lower
    // one is left.
    EXPECT_EQ((std::vector<std::string>{"L:2", "U:2", "L:4"}), mediator.m_Seen);
}

TEST_F(GUiEventTest, APlainWindowStopsAMoveAndABypassingWindowPassesIt)
{
    struct Bypass : GUiWindow
    {
        using GUiWindow::GUiWindow;
        BOOL IsNeedBypassMouseMove() const override { return TRUE; }
    };
    std::unique_ptr<GUiView> below(Named("below", 0, 0, 100, 100, nullptr));
    below->Create();
    {
        // Scoped so that the plain window is gone before the second half; left alive, it could
        // stop the next move as well.
        GUiWindow plain(0, 0, 100, 100);
        plain.Create();
        Move(10, 10);
        EXPECT_TRUE(plain.bIn());
        EXPECT_FALSE(below->bIn());
    }
    Bypass pass(0, 0, 100, 100);
    pass.Create();
    Move(20, 20);
    EXPECT_TRUE(pass.bIn());
    EXPECT_TRUE(below->bIn());
}

TEST_F(GUiEventTest, ADisabledOrHiddenChildIsSkippedWithItsSubtree)
{
    RecordingMediator mediator;
    std::unique_ptr<GUiView> parent(Named("P", 0, 0, 100, 100, nullptr));
    std::unique_ptr<GUiView> child(Named("C", 0, 0, 50, 50, parent.get()));
    std::unique_ptr<GUiView> grand(Named("G", 0, 0, 20, 20, child.get()));
    grand->Mediator(&mediator);
    parent->Mediator(&mediator);
    parent->Create();
    for (int iCase = 0; iCase < 2; ++iCase)
    {
        mediator.m_Seen.clear();
        if (iCase == 0)
            child->Enable(FALSE, FALSE);
        else
        {
            // Enabled again first, so that in the second pass being hidden is the only reason to
            // skip the child.
            child->Enable(TRUE, FALSE);
            child->Visible(FALSE, FALSE);
        }
        Press(5, 5);
        // The press at (5, 5) is inside all three views, yet only the parent reports it. The
        // grandchild has the same mediator and would show up here if the skipped child's subtree
        // were visited.
        EXPECT_EQ(std::vector<std::string>{"P:8"}, mediator.m_Seen) << iCase;
    }
}

TEST_F(GUiEventTest, ADragOnlyFlipsTheMouseInFlag)
{
    struct Counting : GUiView
    {
        using GUiView::GUiView;
        // Counts real mouse-in events, to tell them from the flag that a drag sets without one.
        int OnMouseIn(const GUiEvent& e) override
        {
            ++iIn;
            return GUiView::OnMouseIn(e);
        }
        int iIn = 0;
    };
    Counting v(0, 0, 50, 50, nullptr);
    v.Create();
    GUiSystem::OnLMouseDrag(10, 10);
    EXPECT_TRUE(v.bIn());
    EXPECT_EQ(0, v.iIn);
    GUiSystem::OnLMouseDrag(200, 200);
    EXPECT_FALSE(v.bIn());
}

TEST_F(GUiEventTest, AMapNoteHandsMovesToItsParentsHandler)
{
    ParentHandler handler;
    std::unique_ptr<GUiView> map(Named("map", 0, 0, 100, 100, nullptr));
    map->EventHandler(&handler);
    std::unique_ptr<GUiView> note(Named("note", 10, 10, 5, 5, map.get()));
    note->EventHandler(&GPSNoteEventHandler::Shared());
    map->Create();
    RecordingMediator mediator;
    note->Mediator(&mediator);
    EXPECT_EQ(0, GPSNoteEventHandler::Shared().OnEvent(note.get(), GUiEvent(GUIEVENT_MOUSE_MOVE, 12, 12)));
    // The note's own mediator sees the move as id 1. The map's handler records touches only, so
    // its list would not show the move, but it passes the event on to the base dispatch with the
    // note as the view.
    EXPECT_EQ(std::vector<std::string>{"note:1"}, mediator.m_Seen);
    EXPECT_EQ(0, GPSNoteEventHandler::Shared().OnEvent(nullptr, GUiEvent(GUIEVENT_MOUSE_MOVE)));
}

TEST_F(GUiEventTest, TheBaseDispatchNeedsAVisibleEnabledView)
{
    RecordingMediator mediator;
    GUiView v(0, 0, 10, 10, nullptr);
    v.SetName("v");
    v.Mediator(&mediator);
    GUiViewEventHandler& h = GUiViewEventHandler::Shared();
    EXPECT_EQ(0, h.OnEvent(nullptr, GUiEvent(GUIEVENT_L_MOUSE_DOWN)));
    // Only two of these four events reach the mediator. The release sent below, while the view is
    // disabled, adds nothing to the list.
    for (uint32_t uID : {GUIEVENT_L_MOUSE_DOWN, GUIEVENT_KEY_DOWN, GUIEVENT_CHAR, GUIEVENT_L_MOUSE_DBCLICK})
        h.OnEvent(&v, GUiEvent(uID));
    v.Enable(FALSE, FALSE);
    h.OnEvent(&v, GUiEvent(GUIEVENT_L_MOUSE_UP));
    EXPECT_EQ((std::vector<std::string>{"v:8", "v:2048"}), mediator.m_Seen);
    // Mouse-out only for a view that is in.
    v.Enable(TRUE, FALSE);
    // No move has entered the view, so its mouse-in flag is off and the event is dropped with 0.
    EXPECT_EQ(0, h.OnEvent(&v, GUiEvent(GUIEVENT_MOUSE_OUT)));
}

TEST(GUiEventId, IsEventIDComparesTheId)
{
    GUiEvent e(GUIEVENT_KEY_DOWN, 0, 0, 13);
    EXPECT_TRUE(e.IsEventID(GUIEVENT_KEY_DOWN));
    EXPECT_FALSE(e.IsEventID(GUIEVENT_KEY_UP));
}
