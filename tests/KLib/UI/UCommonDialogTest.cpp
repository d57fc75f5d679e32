#include "KLib/UI/UCommonDialog.h"

#include "KLib/UI/GUiSystem.h"
#include "Platform/PfSettings.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Keeps every event delivered to the view it handles.
class RecordingHandler : public GUiViewEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override
    {
        m_Seen.push_back(e);
        return GUiViewEventHandler::OnEvent(pView, e);
    }
    int Count(uint32_t uID) const
    {
        int n = 0;
        for (const GUiEvent& e : m_Seen)
            n += e.EventID() == uID;
        return n;
    }
    std::vector<GUiEvent> m_Seen;
};

class UCommonDialogTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pParent = std::make_unique<GUiView>(0, 0, 640, 480);
        m_pParent->EventHandler(&m_Parent);
        ASSERT_TRUE(m_pParent->Create());
    }
    void TearDown() override
    {
        GUiSystem::Focus(nullptr);
        Pf::SetSetting("COMMON_DIALOG_FACE", "");
        m_pParent.reset();
        UiFixture::TearDown();
    }

    RecordingHandler m_Parent;
    std::unique_ptr<GUiView> m_pParent;
};
} // namespace

TEST_F(UCommonDialogTest, ACaptionLineAtTheTopAndAnEditAtTheBottomInAWhiteShadowedFont)
{
    UCommonDialog dialog(10, 20, 200, 100, m_pParent.get(), "Name", "abc");
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(nullptr, dialog.CaptionView());
    ASSERT_NE(nullptr, dialog.Edit());
    EXPECT_EQ(GUiRect(0, 0, 199, 23), dialog.CaptionView()->Rect());
    EXPECT_EQ(GUiRect(0, 76, 199, 99), dialog.Edit()->Rect());
    EXPECT_STREQ("Name", dialog.CaptionView()->Text().c_str());
    EXPECT_EQ(&dialog.Edit()->Text(), &dialog.Text()) << "the edit's text itself";
    EXPECT_STREQ("abc", dialog.Text().c_str());
    const GUiFont& f = dialog.Font();
    EXPECT_STREQ("times new roman", f.NameEnglish().c_str());
    EXPECT_STREQ("", f.Name().c_str());
    EXPECT_EQ(24, f.W());
    EXPECT_EQ(24, f.H());
    EXPECT_EQ(GUiColor_White, f.Color());
    EXPECT_TRUE(f.Shadow());
    EXPECT_FALSE(f.Bold());
    EXPECT_EQ(f, dialog.Edit()->Font());
    EXPECT_STREQ("times new roman", dialog.CaptionView()->Font().NameEnglish().c_str());
    EXPECT_EQ(GUiColor_WholeBlack, dialog.CaptionView()->BackgroundColor())
        << "no background behind the caption";
    EXPECT_EQ(GUiColor(0, 0, 128), dialog.Edit()->BackgroundColor());
}

TEST_F(UCommonDialogTest, AGivenFontKeepsItsSizeAndColoursAndIsNotChanged)
{
    GUiFont given("face", 12, 14, 1, 2, GUiColor(1, 2, 3), GUiColor(4, 5, 6), TRUE, FALSE);
    given.NameEnglish("latin");
    Pf::SetSetting("COMMON_DIALOG_FACE", "serif");
    UCommonDialog dialog(0, 0, 100, 60, m_pParent.get(), "", "", &given);
    EXPECT_STREQ("latin", given.NameEnglish().c_str());
    EXPECT_STREQ("serif", dialog.Font().NameEnglish().c_str()) << "the face is a setting";
    EXPECT_STREQ("face", dialog.Font().Name().c_str());
    EXPECT_EQ(12, dialog.Font().W());
    EXPECT_EQ(14, dialog.Font().H());
    EXPECT_EQ(GUiColor(1, 2, 3), dialog.Font().Color());
    EXPECT_TRUE(dialog.Font().Bold());
    EXPECT_EQ(640, dialog.Font().MaxSpaceW()) << "the view's own text area is kept";
}

TEST_F(UCommonDialogTest, EnterGivesTheParentTheConfirmFromTheDialog)
{
    UCommonDialog dialog(10, 20, 200, 100, m_pParent.get(), "Name", "");
    ASSERT_TRUE(dialog.Create());
    GUiSystem::Focus(dialog.Edit());
    GUiSystem::OnChar('h');
    GUiSystem::OnChar(13);
    ASSERT_EQ(1, m_Parent.Count(GUIEVENT_EDIT_CONFIRMED));
    for (const GUiEvent& e : m_Parent.m_Seen)
        if (e.EventID() == GUIEVENT_EDIT_CONFIRMED)
        {
            EXPECT_EQ(&dialog, e.Sender());
            EXPECT_EQ(m_pParent.get(), e.Receiver());
        }
    EXPECT_STREQ("h", dialog.Text().c_str());
}

TEST_F(UCommonDialogTest, AClickOnAnEmptyPartIsTakenByTheDialog)
{
    RecordingHandler behind;
    GUiView back(0, 0, 300, 300, m_pParent.get());
    back.EventHandler(&behind);
    ASSERT_TRUE(back.Create());
    UCommonDialog dialog(10, 20, 200, 100, m_pParent.get(), "Name", "");
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(&dialog, m_pParent->Children().front()) << "the dialog is above the view behind it";
    Press(50, 70);
    Release(50, 70);
    EXPECT_EQ(0, behind.Count(GUIEVENT_L_MOUSE_DOWN));
    EXPECT_EQ(0, behind.Count(GUIEVENT_L_MOUSE_UP));
    EXPECT_EQ(0, m_Parent.Count(GUIEVENT_L_MOUSE_DOWN));
    Press(250, 250);
    EXPECT_EQ(1, behind.Count(GUIEVENT_L_MOUSE_DOWN)) << "outside the dialog the view behind hears it";
    Release(250, 250);
}
