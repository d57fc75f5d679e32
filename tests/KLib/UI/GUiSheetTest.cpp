/*
 * Puts a tabbed sheet through adding, clicking, selecting and removing pages, and checks which
 * page shows, where the tabs stand and which index is active. The fixture first writes a small tab
 * bitmap to a temporary folder and points the game world's image path there, so that tab buttons
 * find it by name. In each test a decoration must be set before a page is accepted, and the page
 * added last becomes the active one. Clicks travel as screen presses through the UI system, so
 * they also exercise layers and the active window.
 */
#include "KLib/UI/GUiSheet.h"

#include "engine/world/LFnGameWorld.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class GUiSheetTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // A tab strip: row 0 the idle tab, row 1 the checked one.
        m_Folder.Write("tab.bmp",
                       qmtest::BmpFile(8, 4, 24, {}, std::vector<uint8_t>(8 * 4 * 3, 0x40), 0, true));
        // A local handle bound to the fixture's world by ID. The path is set on that world and
        // must be in place before the first Decoration call, which asks for the image "tab" by
        // name.
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetImagePath(m_Folder.Path().c_str());
    }
    // Makes a new button for each call, which the tests hand straight to TabDecoration and do not
    // delete. The width is the parameter because the next tab's position is derived from it.
    static GUiButton* Decoration(int iWidth)
    {
        auto* p = new GUiButton(0, 0, iWidth, 20, nullptr);
        p->SetImage("tab", 1, FALSE);
        return p;
    }
    static GUiView* NewPage() { return new GUiView(0, 0, 50, 50, nullptr); }
    // Pages belong to whoever made them: the ones a test leaves on its sheet go here.
    GUiView* KeptPage()
    {
        // The returned pointer stays good while the list grows: only the unique_ptr moves, not the
        // view on the heap.
        m_Pages.emplace_back(NewPage());
        return m_Pages.back().get();
    }
    void TearDown() override
    {
        // Sheets are locals of the test bodies, so they are gone by now and no sheet holds a page
        // that is deleted here.
        m_Pages.clear();
        UiFixture::TearDown();
    }
    // Left press and release at the middle of a view.
    static void Click(GUiView& v)
    {
        // Read once, so that press and release hit the same point. A tab of 60 by 20 at (10, 4) on
        // a sheet at (100, 50) is clicked at (140, 64).
        GUiPoint p = v.ScreenPosition();
        Press(p.X() + v.Width() / 2, p.Y() + v.Height() / 2);
        Release(p.X() + v.Width() / 2, p.Y() + v.Height() / 2);
    }

    TempFolder m_Folder;
    std::vector<std::unique_ptr<GUiView>> m_Pages;
};
} // namespace

TEST_F(GUiSheetTest, TabsStandSideBySideFromTheOriginAndTheLastPageIsActive)
{
    GUiSheet sheet(100, 50, 300, 200, GUiPoint(5, 30), GUiPoint(10, 4), "Face");
    EXPECT_EQ(0x2000014u, sheet.ClassID());
    EXPECT_EQ(-1, sheet.ActivePageIndex());
    EXPECT_EQ(nullptr, sheet.ActivePage());
    GUiView* apPage[3] = {KeptPage(), KeptPage(), KeptPage()};
    const int aiWidth[3] = {60, 80, 40};
    const char* apName[3] = {"One", "Two", "Six"};
    for (int i = 0; i < 3; ++i)
    {
        // A new decoration before each page gives each tab its own width; the later tests set one
        // and use it for several pages.
        sheet.TabDecoration(Decoration(aiWidth[i]));
        sheet.AddPage(apPage[i], apName[i]);
    }
    ASSERT_EQ(3, sheet.PageCount());
    // Each tab starts where the one before it ends: 10, 10 + 60 = 70, 70 + 80 = 150. The gap
    // between tabs is 0.
    const int aiX[3] = {10, 70, 150};
    for (int i = 0; i < 3; ++i)
    {
        GUiButton* pTab = sheet.TabButton(i);
        ASSERT_NE(nullptr, pTab);
        EXPECT_EQ(GUiPoint(aiX[i], 4), pTab->Rect().TopLeft()) << i;
        EXPECT_EQ(&sheet, pTab->Parent());
        EXPECT_STREQ(apName[i], pTab->Caption().c_str());
        EXPECT_STREQ("tab", pTab->GetImageName().c_str());
        // Idle and hover show the strip's first row, checked the second.
        for (int iState = 0; iState < 4; ++iState)
        {
            EXPECT_TRUE(pTab->GetImageSequence(iState).IsEnable());
            EXPECT_EQ(iState & 1, pTab->GetImageSequence(iState).Row()) << iState;
        }
        EXPECT_EQ((20 - 11) / 2, pTab->BorderHeight());
        EXPECT_EQ(static_cast<GUiView*>(&sheet), apPage[i]->Parent());
    }
    EXPECT_EQ(2, sheet.ActivePageIndex());
    EXPECT_EQ(apPage[2], sheet.ActivePage());
    EXPECT_TRUE(apPage[2]->IsVisible());
    EXPECT_FALSE(apPage[0]->IsVisible());
    EXPECT_EQ(GUiPoint(5, 30), apPage[2]->Rect().TopLeft());
    EXPECT_FALSE(sheet.TabButton(2)->IsEnable()) << "the active tab cannot be pressed again";
    EXPECT_TRUE(sheet.TabButton(2)->Check());
    EXPECT_TRUE(sheet.TabButton(0)->IsEnable());
    EXPECT_TRUE(sheet.TabButton(1)->IsEnable());
    EXPECT_FALSE(sheet.TabButton(0)->Check());
}

TEST_F(GUiSheetTest, ClickingAnotherTabShowsItsPageAndRaisesTheSheet)
{
    GUiWindow top(0, 0, 800, 600, nullptr);
    GUiWindow::TopWindow(&top);
    top.Create();
    GUiSheet sheet(100, 50, 300, 200, GUiPoint(5, 30), GUiPoint(10, 4), "Face", &top);
    GUiWindow other(500, 50, 100, 100, &top);
    other.Create();
    GUiView* apPage[2] = {KeptPage(), KeptPage()};
    sheet.TabDecoration(Decoration(60));
    sheet.AddPage(apPage[0], "One");
    sheet.AddPage(apPage[1], "Two");
    // Puts the sheet below the other window first. Without this the later check that the click
    // raised it could pass with no raise at all.
    other.LayerTop();
    sheet.Layer(1);
    ASSERT_GT(other.Layer(), sheet.Layer());
    Click(*sheet.TabButton(0));
    EXPECT_EQ(0, sheet.ActivePageIndex());
    EXPECT_TRUE(apPage[0]->IsVisible());
    EXPECT_FALSE(apPage[1]->IsVisible());
    EXPECT_FALSE(sheet.TabButton(0)->IsEnable());
    EXPECT_TRUE(sheet.TabButton(1)->IsEnable());
    EXPECT_GT(sheet.Layer(), other.Layer()) << "the sheet is raised";
    EXPECT_EQ(&sheet, GUiWindow::ActiveWindow());
    sheet.SetActivePage(1);
    EXPECT_EQ(apPage[1], sheet.ActivePage());
    EXPECT_TRUE(sheet.TabButton(1)->Check());
    // One index just past the end and one below 0; both must leave page 1 active.
    sheet.SetActivePage(2);
    sheet.SetActivePage(-1);
    EXPECT_EQ(1, sheet.ActivePageIndex()) << "an index that names no page is ignored";
    EXPECT_EQ(nullptr, sheet.Page(2));
    // The top window is a static pointer, so it is cleared before the local window it names is
    // destroyed.
    GUiWindow::TopWindow(nullptr);
}

TEST_F(GUiSheetTest, RemovingPagesKeepsTheActiveIndexOnAPageAndEmptyShowsNothing)
{
    GUiSheet sheet(100, 50, 300, 200, GUiPoint(5, 30), GUiPoint(10, 4), "Face");
    sheet.TabDecoration(Decoration(60));
    GUiView* apPage[3] = {NewPage(), NewPage(), NewPage()};
    for (GUiView* p : apPage)
        sheet.AddPage(p, "Tab");
    GUiView stranger(0, 0, 10, 10, nullptr);
    sheet.RemovePage(&stranger);
    EXPECT_EQ(3, sheet.PageCount()) << "a view that is not a page is ignored";

    // Index 2 is active after three adds. Taking out index 0 makes it 1, which is still the same
    // page, and the remaining tabs close up to 10 and 10 + 60 = 70.
    sheet.RemovePage(apPage[0]);
    EXPECT_EQ(1, sheet.ActivePageIndex()) << "an earlier page went: the index moves down";
    EXPECT_EQ(apPage[2], sheet.ActivePage());
    EXPECT_EQ(GUiPoint(10, 4), sheet.TabButton(0)->Rect().TopLeft());
    EXPECT_EQ(GUiPoint(70, 4), sheet.TabButton(1)->Rect().TopLeft());
    sheet.RemovePage(apPage[2]);
    EXPECT_EQ(0, sheet.ActivePageIndex()) << "the active page went: the first one";
    EXPECT_EQ(apPage[1], sheet.ActivePage());
    EXPECT_TRUE(apPage[1]->IsVisible());
    sheet.RemovePage(apPage[1]);
    EXPECT_EQ(0, sheet.PageCount());
    EXPECT_EQ(-1, sheet.ActivePageIndex());
    EXPECT_EQ(nullptr, sheet.ActivePage());
    EXPECT_EQ(nullptr, sheet.TabButton(0));
    // With no pages even index 0 names nothing, so the index stays at -1.
    sheet.SetActivePage(0);
    EXPECT_EQ(-1, sheet.ActivePageIndex());
}

TEST_F(GUiSheetTest, ScriptMistakesAreRefusedWithALogLine)
{
    GUiSheet sheet(100, 50, 300, 200, GUiPoint(5, 30), GUiPoint(10, 4), "Face");
    LogCapture log;
    GUiView* pPage = KeptPage();
    sheet.AddPage(pPage, "One");
    // The decoration is still missing here, yet the log names the view: a null page is reported
    // before a missing decoration.
    sheet.AddPage(nullptr, "Two");
    sheet.RemovePage(nullptr);
    EXPECT_EQ(0, sheet.PageCount());
    std::vector<std::string> texts;
    for (const auto& m : log.Messages())
        texts.push_back(m.sText);
    EXPECT_EQ((std::vector<std::string>{"m_pTabDecoration != 0", "view != 0", "view"}), texts);
    sheet.TabDecoration(Decoration(60));
    // The page refused above is accepted now, so the refusal left it free to be added.
    sheet.AddPage(pPage, "One");
    sheet.AddPage(pPage, "One");
    EXPECT_EQ(1, sheet.PageCount()) << "a page is added once";
}
