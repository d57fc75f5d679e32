/*
 * Exercises behaviour shared by UI objects: creation of a child tree, change notification through
 * a mediator, the registry of live objects, reparenting, and the stateful cursor for walking
 * children. Small subclasses record what the base calls and return chosen results, so the tests
 * can see both the order of calls and how an answer travels back. Children are listed newest
 * first, which decides which of them gets created before a failure stops the pass.
 */
#include "KLib/UI/GUiObject.h"

#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiView.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs the real GUiView::Create() and then returns the preset result, so a view that reported
// failure can be told apart from one that was never asked.
class FailingView : public GUiView
{
  public:
    FailingView(BOOL bResult, GUiView* pParent) : GUiView(0, 0, 5, 5, pParent), m_bResult(bResult) {}
    BOOL Create() override
    {
        ++m_iCalls;
        GUiView::Create();
        return m_bResult;
    }
    BOOL m_bResult;
    int m_iCalls = 0;
};

class Answering : public GUiMediator
{
  public:
    int WidgetChanged(GUiWidget* p) override
    {
        m_pLast = p;
        // The ID is copied here because the tests pass a temporary event, which is gone once the
        // handler call ends.
        m_uID = p->ChangedEvent()->EventID();
        return 7;
    }
    void CreateWidgets() override {}
    GUiWidget* m_pLast = nullptr;
    uint32_t m_uID = 0;
};

using GUiObjectTest = UiFixture;
} // namespace

TEST_F(GUiObjectTest, CreateStopsAfterAFailedChildAndStillMarksTheParent)
{
    GUiView parent(0, 0, 100, 100, nullptr);
    // Children are listed newest first: third, second, first.
    FailingView first(TRUE, &parent);
    FailingView second(FALSE, &parent);
    FailingView third(TRUE, &parent);
    EXPECT_FALSE(parent.Create());
    EXPECT_TRUE(parent.IsCreated());
    EXPECT_EQ(1, third.m_iCalls);
    EXPECT_EQ(1, second.m_iCalls);
    EXPECT_EQ(0, first.m_iCalls);
}

TEST_F(GUiObjectTest, NotifyChangedAsksTheMediatorWithTheEvent)
{
    GUiView v(0, 0, 10, 10, nullptr);
    EXPECT_EQ(0, v.NotifyChanged(GUiEvent(GUIEVENT_KEY_UP)));
    Answering mediator;
    v.Mediator(&mediator);
    EXPECT_EQ(7, v.OnLMouseDrag(GUiEvent(GUIEVENT_L_MOUSE_DRAG)));
    EXPECT_EQ(&v, dynamic_cast<GUiView*>(mediator.m_pLast));
    EXPECT_EQ(static_cast<uint32_t>(GUIEVENT_L_MOUSE_DRAG), mediator.m_uID);
    // Keys notify but are never consumed by the base.
    EXPECT_EQ(0, v.OnKeyDown(GUiEvent(GUIEVENT_KEY_DOWN)));
    EXPECT_EQ(static_cast<uint32_t>(GUIEVENT_KEY_DOWN), mediator.m_uID);
}

TEST_F(GUiObjectTest, TheRegistryKnowsLiveObjectsOnly)
{
    auto p = std::make_unique<GUiView>(0, 0, 1, 1, nullptr);
    // Kept only as a lookup key: after reset() the pointer must not be dereferenced.
    GUiObject* pRaw = p.get();
    EXPECT_TRUE(GUiObject::IsLiveObject(pRaw));
    size_t n = GUiObject::LiveObjects().size();
    p.reset();
    EXPECT_FALSE(GUiObject::IsLiveObject(pRaw));
    EXPECT_EQ(n - 1, GUiObject::LiveObjects().size());
}

TEST_F(GUiObjectTest, ReparentingWarnsWhenACreatedChildMovesUnderANewParent)
{
    LogCapture log;
    GUiView a(0, 0, 10, 10, nullptr), b(0, 0, 10, 10, nullptr);
    GUiView child(0, 0, 5, 5, &a);
    a.Create();
    // a.Create() has already created the child while b is still uncreated, which draws the
    // warning; the move goes ahead all the same.
    child.Parent(static_cast<GUiObject*>(&b));
    EXPECT_TRUE(log.Saw("Child Obj. can't Create sprite beofre than parent Obj."));
    EXPECT_EQ(&b, child.Parent());
    EXPECT_EQ(0, a.NumChildren());
    EXPECT_EQ(1, b.NumChildren());
}

TEST_F(GUiObjectTest, ChildCursorWalksBothWays)
{
    GUiView parent(0, 0, 10, 10, nullptr);
    EXPECT_EQ(nullptr, parent.FirstChild());
    EXPECT_EQ(nullptr, parent.LastChild());
    EXPECT_EQ(nullptr, parent.PrevChild());
    GUiView a(0, 0, 1, 1, &parent), b(0, 0, 1, 1, &parent);
    // The list is b, a, so the walk back starts at the oldest child and ends at the newest.
    EXPECT_EQ(&a, parent.LastChild());
    EXPECT_EQ(&b, parent.PrevChild());
    EXPECT_EQ(nullptr, parent.PrevChild());
    parent.FirstChild();
    parent.RemoveChild(&b);
    // Removing the child under the cursor ends the walk even though a is still in the list. The
    // second removal of b changes nothing.
    EXPECT_EQ(nullptr, parent.NextChild());
    parent.RemoveChild(&b);
    EXPECT_EQ(1, parent.NumChildren());
}

TEST_F(GUiObjectTest, AControlStartsEnabledAndAnswersItsClass)
{
    GUiControl c(0, 0, 4, 4);
    EXPECT_TRUE(c.IsEnable());
    EXPECT_EQ(0x2000017u, c.ClassID());
    EXPECT_EQ(2, c.Dimension());
    // The caller owns the clone, which hangs under the desktop view although no parent was named.
    std::unique_ptr<GUiObject> copy(c.Clone());
    EXPECT_EQ(0x2000017u, copy->ClassID());
    EXPECT_EQ(GUiSystem::DesktopView(), copy->Parent());
}
