#include "KLib/UI/GUiSystem.h"

#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiView.h"
#include "KLib/UI/GUiWindow.h"
#include "support/LogCapture.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
    Press(115, 115);   // A only
    Release(185, 185); // B only
    EXPECT_EQ((std::vector<std::string>{"A:down", "B:up"}), Journal());
    Journal().clear();
    Press(115, 115);
    Release(115, 115);
    EXPECT_EQ((std::vector<std::string>{"A:down", "A:up", "A:click"}), Journal());
    EXPECT_EQ(std::vector<std::string>({"TakeFocus", "TakeFocus"}), m_Driver.m_Calls);
}

TEST_F(GUiSystemTest, TheUpperOfTwoOverlappingViewsTakesThePress)
{
    // B was added last, so it is listed first (top-most) among equal layers.
    Press(145, 145);
    ASSERT_EQ(1u, Journal().size());
    EXPECT_EQ("B:down", Journal()[0]);
}

TEST_F(GUiSystemTest, OpenPopupTakesAnyPressAndClosesOnRelease)
{
    ProbeView menu("M", 0, 0, 20, 20, nullptr);
    menu.Create();
    GUiSystem::PopupMenu(&menu);
    Press(115, 115);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(&menu, GUiSystem::PopupMenu());
    Release(115, 115);
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
    EXPECT_FALSE(menu.IsVisible());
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
    Press(310, 310);
    Release(310, 310);
    EXPECT_EQ((std::vector<std::string>{"Focus:focus"}), Journal());
    GUiSystem::Modal(nullptr);
    Press(310, 310);
    EXPECT_EQ("Desk:down", Journal().back());
}

TEST_F(GUiSystemTest, DeletingTheFocusClearsItWithoutOnFocusAndDropsItsEvent)
{
    auto* pFocus = new ProbeView("F", 0, 0, 10, 10, nullptr);
    pFocus->Create();
    GUiSystem::Focus(pFocus);
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_L_MOUSE_CLICK, 0, 0, 0, 0, nullptr, pFocus));
    ASSERT_EQ(1, GUiSystem::PostedEventCount());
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
        GUiSystem::OnKey(9, TRUE);
        EXPECT_EQ(s.pAfter, GUiSystem::Focus());
    }
    GUiSystem::Focus(nullptr);
    GUiSystem::ClearTabViewList();
    GUiSystem::OnKey(9, TRUE);
    EXPECT_EQ(nullptr, GUiSystem::Focus());
}

TEST_F(GUiSystemTest, DisabledInputStopsPressesButFadesGoOn)
{
    GUiSystem::Enable(FALSE);
    m_pA->FadeOut(0, 1, FALSE);
    Press(115, 115);
    EXPECT_TRUE(Journal().empty());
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
    GUiSystem::DelIgnoreEvent(GUIEVENT_L_MOUSE_DOWN);
    EXPECT_FALSE(GUiSystem::IsIgnoreEvent(GUIEVENT_L_MOUSE_DOWN));
    Press(115, 115);
    EXPECT_EQ(std::vector<std::string>{"A:down"}, Journal());
}

TEST_F(GUiSystemTest, RenderLayersAreOrderedAndADuplicateIsRefused)
{
    LogCapture log;
    uint32_t uViewport = GUiSystem::GetViewportID();
    for (int n : {5, 2, 9})
        ASSERT_TRUE(GUiSystem::InsertRenderLayer(new GUiRenderLayer(n, m_uWorld, uViewport, 0, nullptr)));
    std::vector<int> order;
    for (GUiRenderLayer* p : GUiSystem::RenderLayers())
        order.push_back(p->RenderLayer());
    EXPECT_EQ((std::vector<int>{0, 2, 5, 9}), order);
    GUiRenderLayer* pDup = new GUiRenderLayer(5, m_uWorld, uViewport, 0, nullptr);
    EXPECT_FALSE(GUiSystem::InsertRenderLayer(pDup));
    EXPECT_TRUE(log.Saw("RenderLayer duplicated !!"));
    delete pDup;
    EXPECT_FALSE(GUiSystem::InsertRenderLayer(nullptr));
    EXPECT_EQ(0u, GUiSystem::CreateSprite(0, 7));
    EXPECT_TRUE(log.Saw("pRenderLayer"));
    EXPECT_EQ(4u, GUiSystem::RenderLayers().size());
}

TEST_F(GUiSystemTest, SecondInitKeepsTheFirstDesktopAndLayerZero)
{
    GUiView* pDesk = GUiSystem::DesktopView();
    GUiRenderLayer* pLayer = GUiSystem::FindRenderLayer(0);
    GUiSystem::Init(&m_Driver, m_uWorld, GUiSystem::GetViewportID(), 0, 0, FALSE, 640, 480);
    EXPECT_EQ(pDesk, GUiSystem::DesktopView());
    EXPECT_EQ(pLayer, GUiSystem::FindRenderLayer(0));
    EXPECT_EQ(800, GUiSystem::DesktopView()->Width());
}

TEST_F(GUiSystemTest, TickSendsAMoveWhenTheCursorMoved)
{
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
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    delete m_pB;
    delete m_pA;
    delete m_pWindow;
    m_pA = m_pB = nullptr;
    m_pWindow = nullptr;
    GUiSystem::Close();
    EXPECT_FALSE(GUiSystem::IsInit());
    EXPECT_TRUE(GUiSystem::RenderLayers().empty());
    EXPECT_EQ(nullptr, GUiSystem::DesktopView());
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_L_MOUSE_CLICK));
    EXPECT_EQ(0, GUiSystem::PostedEventCount());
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
    GUiSystem::AppendTabView(p);
    p->FadeOut(0, 1, FALSE);
    GUiSystem::PostEvent(GUiEvent(GUIEVENT_TOUCH_UP, 0, 0, 0, 0, p, nullptr));
    delete p;
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_EQ(nullptr, GUiSystem::PopupMenu());
    EXPECT_EQ(0, GUiSystem::PostedEventCount());
    Tick();
    GUiSystem::OnKey(9, TRUE);
    EXPECT_EQ(nullptr, GUiSystem::Focus());
}
