// The text dialog inside the real game UI system: its layout, typing, the answers of OK, Cancel and
// Enter, the modal hold the requester asked for, and a request closed from outside.
#include "Brookfen/Ui/Hud/TCtUiTextDialog.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Writes each answer with the requester's name into a list shared by all requesters, so a test can
// check who was answered and in what order.
class Requester : public TCtUiCBInterFace
{
  public:
    // Keeps a reference to the list, which therefore has to outlive the requester; the fixture's
    // member does.
    Requester(Calls& calls, const char* pName) : m_Calls(calls), m_sName(pName) {}
    void OnTextOK(const GUtString& s) override { m_Calls.push_back(m_sName + " ok " + s.c_str()); }
    void OnTextFail() override { m_Calls.push_back(m_sName + " fail"); }
    void OnCancel() override { m_Calls.push_back(m_sName + " cancel"); }

  private:
    Calls& m_Calls;
    std::string m_sName;
};

class TextDialogTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        // The common data has to be in place before the UI is built, and stays there until the UI
        // is gone in TearDown.
        g_pCommonData = &m_Data;
        m_pUI = std::make_unique<TCtGameUiSystem>(nullptr, m_iWidth, m_iHeight);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        // The dialog is owned by the UI system. The cast gives null if another type stands at that
        // index, which the check below catches.
        m_pDialog = dynamic_cast<TCtUiTextDialog*>(m_pUI->Get(TCTGAMEUISYSTEM_COMMON_TEXT));
        ASSERT_NE(nullptr, m_pDialog);
    }
    void TearDown() override
    {
        m_pUI.reset();
        g_pCommonData = m_pSavedData;
        UiFixture::TearDown();
    }
    std::string Field() const { return m_pDialog->GetEdit()->Text().c_str(); }
    // Sends the characters through the driver to whichever view has the focus, so it tests the
    // real typing path. The cast keeps bytes from 0x80 up from turning negative.
    void Type(const std::string& s)
    {
        for (char c : s)
            m_Driver.FireChar(static_cast<unsigned char>(c));
    }
    // The defaults are a modal request with an empty field and a limit of 15 characters.
    void Show(Requester* p, BOOL bModal = TRUE, const char* pDefault = nullptr, int iMax = 15)
    {
        m_pDialog->ShowDialog(GUtString("Name"), p, bModal, pDefault, iMax);
    }

    Calls m_Calls;
    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    std::unique_ptr<TCtGameUiSystem> m_pUI;
    TCtUiTextDialog* m_pDialog = nullptr;
};
} // namespace

TEST_F(TextDialogTest, ItIsBuiltHiddenAt200CentredWithItsChildren)
{
    // The 262 pixels are centred on the screen width; the children's places below are relative to
    // the dialog.
    EXPECT_EQ((m_iWidth - 262) / 2, m_pDialog->LX());
    EXPECT_EQ(200, m_pDialog->LY());
    EXPECT_EQ(262, m_pDialog->Width());
    EXPECT_EQ(70, m_pDialog->Height());
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_TRUE(m_pDialog->CanBeCloseByESC());
    EXPECT_FLOAT_EQ(0.8f, m_pDialog->GetOpaque());
    struct Child
    {
        GUiView* p;
        int x, y, w, h;
    } kChildren[] = {{m_pDialog->GetBG(), 0, 0, 262, 70},     {m_pDialog->GetLabel(), 14, 30, 85, 18},
                     {m_pDialog->GetEdit(), 105, 30, 140, 14}, {m_pDialog->GetOK(), 160, 54, 44, 14},
                     {m_pDialog->GetCancel(), 202, 54, 44, 14}, {m_pDialog->GetClose(), 227, 2, 16, 16}};
    for (const Child& c : kChildren)
    {
        ASSERT_NE(nullptr, c.p);
        EXPECT_EQ(c.x, c.p->LX());
        EXPECT_EQ(c.y, c.p->LY());
        EXPECT_EQ(c.w, c.p->Width());
        EXPECT_EQ(c.h, c.p->Height());
    }
}

TEST_F(TextDialogTest, ApostrophesBecomeBackticksAndTheLimitStopsTyping)
{
    Requester r(m_Calls, "r");
    Show(&r);
    // Showing the dialog gives the field the focus, without which the typed characters would not
    // arrive.
    EXPECT_EQ(GUiSystem::Focus(), m_pDialog->GetEdit());
    Type("it's");
    EXPECT_EQ("it`s", Field());
    // Showing it again without a default empties the field. Of the 17 letters typed, the first 15
    // stay.
    Show(&r, TRUE, nullptr, 15);
    Type("abcdefghijklmnopq");
    EXPECT_EQ("abcdefghijklmno", Field());
    // A longer default stays whole; only typing is limited.
    Show(&r, TRUE, "0123456789", 4);
    EXPECT_EQ("0123456789", Field());
    Type("x");
    EXPECT_EQ("0123456789", Field());
}

TEST_F(TextDialogTest, OKAnswersTheTextAndEmptiesTheFieldWhileAnEmptyOneFails)
{
    Requester r(m_Calls, "r");
    Show(&r, TRUE, "Inn");
    EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetOK()));
    EXPECT_EQ(m_Calls, (Calls{"r ok Inn"}));
    EXPECT_EQ("", Field());
    EXPECT_FALSE(m_pDialog->IsVisible());
    // The answer also gives up the modal hold that the request took.
    EXPECT_EQ(nullptr, GUiSystem::Modal());

    m_Calls.clear();
    Show(&r);
    // OK on an empty field counts as a failure, not as an answer with an empty text.
    m_pDialog->OnLClick(m_pDialog->GetOK());
    EXPECT_EQ(m_Calls, (Calls{"r fail"}));
    EXPECT_FALSE(m_pDialog->IsVisible());
}

TEST_F(TextDialogTest, CancelFailsAndKeepsTheText)
{
    Requester r(m_Calls, "r");
    // The cancel key and the close key give the same answer. The list is cleared before each Show,
    // so it also proves that an answered request gets no late cancel.
    for (GUiTouch* p : {m_pDialog->GetCancel(), m_pDialog->GetClose()})
    {
        m_Calls.clear();
        Show(&r, TRUE, "kept");
        EXPECT_EQ(1, m_pDialog->OnLClick(p));
        EXPECT_EQ(m_Calls, (Calls{"r fail"}));
        // Only OK empties the field.
        EXPECT_EQ("kept", Field());
        EXPECT_FALSE(m_pDialog->IsVisible());
    }
    m_Calls.clear();
    Show(&r, TRUE, "kept");
    // Key 27 is Escape, which answers like the cancel key.
    EXPECT_EQ(1, m_pDialog->OnKeyDown(27));
    EXPECT_EQ(m_Calls, (Calls{"r fail"}));
}

TEST_F(TextDialogTest, EnterWhileAnotherViewHasTheFocusIsConsumedUnanswered)
{
    Requester r(m_Calls, "r");
    Show(&r, TRUE, "x");
    // Takes the focus off the field. Enter, key 13, is still consumed, but the request stays open
    // until the field has the focus again.
    GUiSystem::Focus(m_pDialog->GetOK());
    EXPECT_EQ(1, m_pDialog->OnKeyDown(13));
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_TRUE(m_pDialog->IsVisible());
    GUiSystem::Focus(m_pDialog->GetEdit());
    EXPECT_EQ(1, m_pDialog->OnKeyDown(13));
    EXPECT_EQ(m_Calls, (Calls{"r ok x"}));
}

TEST_F(TextDialogTest, ANonModalRequestLeavesTheModalViewAlone)
{
    Requester r(m_Calls, "r");
    GUiView other(0, 0, 10, 10);
    // Another view holds the modal state first. A request without the modal flag must neither take
    // it on opening nor release it on OK.
    GUiSystem::Modal(&other);
    Show(&r, FALSE, "x");
    EXPECT_EQ(GUiSystem::Modal(), &other);
    m_pDialog->OnLClick(m_pDialog->GetOK());
    EXPECT_EQ(GUiSystem::Modal(), &other);
    // Released by hand, so the second half starts without a modal view and no pointer to the local
    // view is left behind.
    GUiSystem::Modal(nullptr);
    Show(&r, TRUE, "x");
    EXPECT_EQ(GUiSystem::Modal(), m_pDialog);
    m_pDialog->OnLClick(m_pDialog->GetOK());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}

TEST_F(TextDialogTest, AClosedRequestStaysUntilTheNextShowTellsItCancel)
{
    Requester first(m_Calls, "first");
    Requester second(m_Calls, "second");
    Show(&first, TRUE, "x");
    // Closing from outside hides the dialog and releases the modal hold, but tells the requester
    // nothing and keeps it as the callback.
    m_pDialog->CloseUi();
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(&first, m_pDialog->GetCallBack());
    Show(&second, TRUE, "y");
    // The old requester hears its cancel during the second Show, before the new request can be
    // answered.
    EXPECT_EQ(m_Calls, (Calls{"first cancel"}));
    m_pDialog->OnLClick(m_pDialog->GetOK());
    EXPECT_EQ(m_Calls, (Calls{"first cancel", "second ok y"}));
}

TEST_F(TextDialogTest, AnOpenDialogDrawsItsPicturesAtItsPlace)
{
    Requester r(m_Calls, "r");
    Show(&r);
    int iX = 0, iY = 0;
    // Reads where the picture is really drawn, not just the position the view reports.
    SpritePosition(*m_pDialog, &iX, &iY);
    EXPECT_EQ((m_iWidth - 262) / 2, iX);
    EXPECT_EQ(200, iY);
    EXPECT_STREQ("uicmbg01", m_pDialog->GetImageName().c_str());
    EXPECT_STREQ("UiCmBg91", m_pDialog->GetBG()->GetImageName().c_str());
    const GUiPoint ok = m_pDialog->GetOK()->ScreenPosition();
    EXPECT_EQ((m_iWidth - 262) / 2 + 160, ok.X());
    // 200 for the dialog plus 54 for the key within it.
    EXPECT_EQ(254, ok.Y());
}
