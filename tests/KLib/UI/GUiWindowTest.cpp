#include "KLib/UI/GUiWindow.h"

#include "KLib/UI/GUiSystem.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string>& Journal()
{
    static std::vector<std::string> s;
    return s;
}

class TestWindow : public GUiWindow
{
  public:
    TestWindow(const char* pName, int x, int y, int w, int h, GUiView* pParent = nullptr)
        : GUiWindow(x, y, w, h, pParent)
    {
        SetName(pName);
    }
    uint32_t ClassID() const override { return m_uClass; }
    int OnLClick(GUiObject* p) override { return Note("click", p); }
    int OnRClick(GUiObject* p) override { return Note("rclick", p); }
    int OnDragBegin(GUiView* p, GUiDragInfo& info) override
    {
        info.m_aiUser[0] = 42;
        return Note("begin", p);
    }
    int OnDragReceive(GUiView* p, GUiDragInfo& info) override
    {
        Note("receive", p);
        m_iUserSeen = info.m_aiUser[0];
        return m_iAccept;
    }
    void OnDragAccept(GUiDragInfo&) override { Note("accept", nullptr); }
    void OnDragReject(GUiDragInfo&) override { Note("reject", nullptr); }

    uint32_t m_uClass = 0x2000016;
    int m_iAccept = 0;
    int m_iUserSeen = 0;

  private:
    int Note(const char* pWhat, GUiObject* p)
    {
        Journal().push_back(std::string(GetName().c_str()) + ":" + pWhat + ":" +
                            (p ? p->GetName().c_str() : "-"));
        return 1;
    }
};

GUiView* NamedView(const char* pName, int x, int y, int w, int h, GUiView* pParent)
{
    auto* p = new GUiView(x, y, w, h, pParent);
    p->SetName(pName);
    return p;
}

class GUiWindowTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Journal().clear();
    }
    static void Drag(int x, int y) { GUiSystem::OnLMouseDrag(x, y); }
};
} // namespace

TEST_F(GUiWindowTest, WindowLayersCountFromFiveInConstructionOrder)
{
    EXPECT_EQ(5, GUiSystem::DesktopWindow()->Layer());
    auto a = std::make_unique<GUiWindow>(0, 0, 10, 10);
    auto b = std::make_unique<GUiWindow>(0, 0, 10, 10);
    EXPECT_EQ(6, a->Layer());
    EXPECT_EQ(7, b->Layer());
    b.reset();
    EXPECT_EQ(7, GUiWindow::WindowCount());
    auto c = std::make_unique<GUiWindow>(0, 0, 10, 10);
    EXPECT_EQ(7, c->Layer());
}

TEST_F(GUiWindowTest, ADraggedWindowKeepsHalfItsDragAreaOnTheDesktop)
{
    TestWindow w("W", 100, 100, 300, 200);
    w.WindowMovable(TRUE);
    w.Create();
    Press(150, 150);
    Drag(160, 160);
    ASSERT_TRUE(GUiSystem::IsDraggingWindow());
    EXPECT_EQ(GUiPoint(100, 100), w.Rect().TopLeft());
    Drag(200, 170);
    EXPECT_EQ(GUiPoint(140, 110), w.Rect().TopLeft());
    // The drag area is 301 x 201 (inclusive corners): at most half hangs out left, top and right.
    struct Case
    {
        int x, y, ex, ey;
    } cases[] = {{-500, 900, -150, 399}, {2000, -400, 649, -100}, {300, 300, 240, 240}};
    for (const Case& c : cases)
    {
        Drag(c.x, c.y);
        EXPECT_EQ(GUiPoint(c.ex, c.ey), w.Rect().TopLeft()) << c.x << "," << c.y;
    }
    // Releasing over the window's own body leaves the drag to the next mouse move, which ends it.
    Release(300, 300);
    EXPECT_TRUE(GUiSystem::IsDraggingWindow());
    m_Driver.m_iCursorX = 305;
    m_Driver.m_iCursorY = 305;
    GUiSystem::OnTick(1);
    EXPECT_FALSE(GUiSystem::IsDragging());
    EXPECT_FALSE(w.IsOnTop());
}

TEST_F(GUiWindowTest, ABodyDragOutsideTheDragAreaStartsNothing)
{
    TestWindow w("W", 100, 100, 300, 200);
    w.WindowMovable(TRUE);
    w.SetDragArea(GUiRect(0, 0, 299, 19));
    w.Create();
    Press(150, 150);
    Drag(160, 160);
    EXPECT_FALSE(GUiSystem::IsDragging());
    Press(150, 110);
    Drag(160, 115);
    EXPECT_TRUE(GUiSystem::IsDraggingWindow());
}

TEST_F(GUiWindowTest, ClicksOnWidgetsReachOnLClickOnlyWhenPressAndReleaseMatch)
{
    TestWindow w("W", 0, 0, 400, 300);
    std::unique_ptr<GUiView> a(NamedView("A", 10, 10, 50, 50, &w));
    std::unique_ptr<GUiView> b(NamedView("B", 100, 10, 50, 50, &w));
    std::unique_ptr<GUiView> icon(NamedView("I", 200, 10, 50, 50, &w));
    icon->Movable(TRUE);
    w.Create();
    Press(20, 20);
    Release(120, 20);
    EXPECT_TRUE(Journal().empty());
    Press(20, 20);
    Release(20, 20);
    EXPECT_EQ(std::vector<std::string>{"W:click:A"}, Journal());
    Journal().clear();
    Press(210, 20);
    Release(210, 20);
    EXPECT_TRUE(Journal().empty());
    GUiSystem::OnRMouseDown(20, 20);
    GUiSystem::OnRMouseUp(120, 20);
    EXPECT_EQ(std::vector<std::string>{"W:rclick:B"}, Journal());
}

TEST_F(GUiWindowTest, ADroppedViewReachesTheOtherWindowAndReturnsWhenRefused)
{
    TestWindow source("S", 0, 0, 200, 200);
    TestWindow target("T", 400, 0, 200, 200);
    std::unique_ptr<GUiView> item(NamedView("item", 20, 20, 30, 30, &source));
    std::unique_ptr<GUiView> slot(NamedView("slot", 50, 50, 60, 60, &target));
    source.Create();
    target.Create();
    Press(30, 30);
    Drag(35, 35);
    ASSERT_TRUE(GUiSystem::IsDraggingView());
    EXPECT_EQ(0xFFFE, item->GetLayer());
    Drag(470, 70);
    EXPECT_EQ(GUiPoint(455, 55), item->Rect().TopLeft());
    Release(470, 70);
    EXPECT_EQ((std::vector<std::string>{"S:begin:item", "T:receive:slot", "S:reject:-"}), Journal());
    EXPECT_EQ(42, target.m_iUserSeen);
    EXPECT_EQ(GUiPoint(20, 20), item->Rect().TopLeft());
    EXPECT_EQ(LAYER_BASE, item->GetLayer());
    EXPECT_FALSE(item->IsOnTop());
    EXPECT_FALSE(GUiSystem::IsDragging());

    Journal().clear();
    source.m_iAccept = 1;
    Press(30, 30);
    Drag(35, 35);
    Drag(150, 150);
    Release(150, 150);
    // On its own window's empty area the drop view is the window itself; the press and release on the
    // item also make a click.
    EXPECT_EQ((std::vector<std::string>{"S:begin:item", "S:receive:S", "S:accept:-", "S:click:item"}),
              Journal());
    EXPECT_EQ(GUiPoint(20, 20), item->Rect().TopLeft());
}

TEST_F(GUiWindowTest, ObjectsLoseADeletedWindowAsMediatorAndHandler)
{
    auto* pWindow = new GUiWindow(0, 0, 100, 100, nullptr);
    GUiView widget(0, 0, 10, 10, pWindow);
    GUiView other(0, 0, 10, 10, nullptr);
    pWindow->Create();
    other.Create();
    pWindow->Mediator(nullptr);
    other.Mediator(pWindow);
    other.EventHandler(pWindow);
    ASSERT_EQ(static_cast<GUiMediator*>(pWindow), widget.GetMediator());
    delete pWindow;
    EXPECT_EQ(nullptr, widget.GetMediator());
    EXPECT_EQ(nullptr, other.GetMediator());
    EXPECT_EQ(nullptr, other.EventHandler());
    // Events still reach the desktop without touching the window.
    Press(5, 5);
    Release(5, 5);
}

TEST_F(GUiWindowTest, ASixthTopBandWindowKeepsItsLayers)
{
    TestWindow top("Top", 0, 0, 800, 600);
    GUiWindow::TopWindow(&top);
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (int i = 0; i < 7; ++i)
    {
        windows.push_back(std::make_unique<TestWindow>("w", 0, 0, 10, 10, &top));
        if (i < 6)
            windows.back()->m_uClass = 0x2000022;
    }
    windows[5]->Layer(3);
    windows[5]->SetLayer(77);
    windows[6]->Layer(100);
    top.LayerSort();
    // Sorted by window layer: the ordinary window (100) first, then the six top-band windows.
    int n = 7, iKept = 0, iBand = 0;
    for (auto& w : windows)
    {
        if (w->m_uClass != 0x2000022)
            continue;
        if (w->Layer() == n + 15)
            ++iBand;
        else
            ++iKept;
    }
    EXPECT_EQ(5, iBand);
    EXPECT_EQ(1, iKept);
    EXPECT_EQ(n - 0 + 5, windows[6]->Layer());
    EXPECT_EQ((n + 5 + 1) * 256, GUiSystem::GetCurrentWindowTopLayer());
    GUiWindow::TopWindow(nullptr);
}

TEST_F(GUiWindowTest, PressingAMovableWindowRaisesItAndClearsTheFocus)
{
    TestWindow top("Top", 0, 0, 800, 600);
    GUiWindow::TopWindow(&top);
    TestWindow a("A", 0, 0, 100, 100, &top);
    TestWindow b("B", 200, 0, 100, 100, &top);
    a.WindowMovable(TRUE);
    top.Create();
    GUiView* pOther = NamedView("x", 700, 500, 5, 5, nullptr);
    GUiSystem::Focus(pOther);
    Press(10, 10);
    EXPECT_EQ(&a, GUiWindow::ActiveWindow());
    EXPECT_GT(a.Layer(), b.Layer());
    EXPECT_EQ(nullptr, GUiSystem::Focus());
    delete pOther;
    GUiWindow::TopWindow(nullptr);
}
