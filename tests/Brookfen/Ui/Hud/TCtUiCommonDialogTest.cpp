// The common OK / Cancel box: its layout, the line breaking at 234 pixels, who hears which answer, the
// modal hold and the silent reset.
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes its name and the answer into a log owned by the test. Two requesters can share one log,
// which then also shows the order in which they were answered.
class Requester : public TCtUiCBInterFace
{
  public:
    Requester(std::vector<std::string>& log, const char* pName) : m_Log(log), m_sName(pName) {}
    void OnOK() override { m_Log.push_back(m_sName + " ok"); }
    void OnCancel() override { m_Log.push_back(m_sName + " cancel"); }

  private:
    std::vector<std::string>& m_Log;
    std::string m_sName;
};

class CommonDialogTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pDialog =
            new TCtUiCommonDialog(800, 600, GUtString("ignored"), GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
    }
    void TearDown() override
    {
        // The dialog is a plain pointer owned by the test, and it has to go while the UI set up by
        // the base fixture still stands.
        delete m_pDialog;
        UiFixture::TearDown();
    }
    // A text of n characters and its drawn width in the dialog's font.
    std::string Text(int n, char c = 'a') const { return std::string(static_cast<size_t>(n), c); }
    // StringWidth takes no font, so the dialog's font is made the current one first; otherwise the
    // width could be that of whatever font was set last.
    int Width(const std::string& s) const
    {
        GUiSystem::Font(*m_pDialog->GetFont(), 1);
        return GUiSystem::StringWidth(s.c_str());
    }
    // Collects the texts of the lines that exist. Absent lines are skipped, so the size of the
    // result is the number of lines the message took.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < TCtUiCommonDialog::kLines; ++i)
            if (GUiText* p = m_pDialog->GetLine(i))
                v.push_back(p->Text().c_str());
        return v;
    }
    void Show(const std::string& s, Requester* p, BOOL bCancel = TRUE, BOOL bModal = FALSE,
              GUiColor c = GUiColor(255, 255, 255))
    {
        m_pDialog->ShowDialog(s.c_str(), p, bCancel, bModal, c);
    }

    TCtUiCommonDialog* m_pDialog = nullptr;
    std::vector<std::string> m_Log;
};
} // namespace

// On an 800 x 600 screen the 262 x 106 box comes to x 269 and y 247 - 100 = 147.
TEST_F(CommonDialogTest, ItIsCentredAboveTheMiddleWithItsButtonsAndHidden)
{
    EXPECT_EQ((800 - 262) / 2, m_pDialog->LX());
    EXPECT_EQ((600 - 106) / 2 - 100, m_pDialog->LY());
    EXPECT_EQ(262, m_pDialog->Width());
    EXPECT_EQ(106, m_pDialog->Height());
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_TRUE(m_pDialog->CanBeCloseByESC());
    // Positions are relative to the dialog. OK ends at 160 + 44 = 204, exactly where Cancel
    // begins, so the two buttons touch without overlapping.
    struct Child
    {
        GUiView* p;
        int x, y, w, h;
    } kChildren[] = {{m_pDialog->GetBG(), 0, 0, 262, 106},
                     {m_pDialog->GetOK(), 160, 90, 44, 14},
                     {m_pDialog->GetCancel(), 204, 90, 44, 14},
                     {m_pDialog->GetClose(), 235, 2, 16, 16}};
    for (const Child& c : kChildren)
    {
        ASSERT_NE(nullptr, c.p);
        EXPECT_EQ(c.x, c.p->LX());
        EXPECT_EQ(c.y, c.p->LY());
        EXPECT_EQ(c.w, c.p->Width());
        EXPECT_EQ(c.h, c.p->Height());
    }
    ASSERT_NE(nullptr, m_pDialog->GetTip(m_pDialog->GetOK()));
    EXPECT_STREQ("OK Cancel", m_pDialog->GetTip(m_pDialog->GetOK())->c_str());
}

TEST_F(CommonDialogTest, MessagesBreakAt234Pixels)
{
    const int w = Width("a");
    ASSERT_GT(w, 0);
    // The number of letters that fill a line depends on the font found at run time. If an a were 6
    // wide, 39 would fit (39 * 6 = 234) and 40 would not. The two asserts below make sure that
    // widths really add up this way before the cases rely on it.
    const int iFit = 234 / w;
    ASSERT_LE(Width(Text(iFit)), 234);
    ASSERT_GT(Width(Text(iFit + 1)), 234);
    struct Case
    {
        std::string sText;
        std::vector<std::string> lines;
    };
    // Six line widths of text, with a different letter for each expected line, so a break in the
    // wrong place shows at once.
    const std::string sLong = Text(iFit, 'a') + Text(iFit, 'b') + Text(iFit, 'c') + Text(3 * iFit, 'd');
    const Case kCases[] = {
        {"", {""}},
        {Text(iFit), {Text(iFit)}},
        {Text(iFit + 1), {Text(iFit), "a"}},
        // Three full lines, then everything else on the fourth, however wide.
        {sLong, {Text(iFit, 'a'), Text(iFit, 'b'), Text(iFit, 'c'), Text(3 * iFit, 'd')}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.sText.size());
        Show(c.sText, nullptr);
        // An empty message still makes one line, with an empty text. The cases run on the same
        // dialog, so lines left over from a longer message would fail here too.
        EXPECT_EQ(c.lines, Lines());
    }
    // Lines are 17 apart starting at y 22, which puts the fourth at 73.
    EXPECT_EQ(22 + 17 * 3, m_pDialog->GetLine(3)->LY());
    EXPECT_EQ(14, m_pDialog->GetLine(3)->LX());
}

TEST_F(CommonDialogTest, EachAnswerReachesTheRequesterOnce)
{
    Requester r(m_Log, "r");
    // The cross counts as Cancel. ESC gives Cancel while that button is offered, and OK on a box
    // without it, since OK is then the one answer left.
    struct Case
    {
        const char* pWhat;
        BOOL bCancel;
        int iKey;   // 0: a click instead
        int iClick; // 0 OK, 1 Cancel, 2 cross
        const char* pAnswer;
    } kCases[] = {
        {"OK", TRUE, 0, 0, "r ok"},
        {"Cancel", TRUE, 0, 1, "r cancel"},
        {"cross", TRUE, 0, 2, "r cancel"},
        {"Enter", TRUE, 13, 0, "r ok"},
        {"ESC with Cancel", TRUE, 27, 0, "r cancel"},
        {"ESC without Cancel", FALSE, 27, 0, "r ok"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pWhat);
        // The log is emptied for each case, so the comparison below also proves that no second
        // answer came.
        m_Log.clear();
        Show("Sure?", &r, c.bCancel);
        EXPECT_TRUE(m_pDialog->IsVisible());
        EXPECT_EQ(c.bCancel, m_pDialog->GetCancel()->IsVisible());
        if (c.iKey)
            EXPECT_EQ(1, m_pDialog->OnKeyDown(static_cast<BYTE>(c.iKey)));
        else
        {
            GUiTouch* apTouch[3] = {m_pDialog->GetOK(), m_pDialog->GetCancel(), m_pDialog->GetClose()};
            EXPECT_EQ(1, m_pDialog->OnLClick(apTouch[c.iClick]));
        }
        EXPECT_EQ(std::vector<std::string>{c.pAnswer}, m_Log);
        EXPECT_FALSE(m_pDialog->IsVisible());
        // The requester is forgotten with the answer; the extra click on OK below therefore finds
        // nobody to tell.
        EXPECT_EQ(nullptr, m_pDialog->GetCallBack());
        // Nothing more afterwards: a click only closes.
        EXPECT_EQ(1, m_pDialog->OnLClick(m_pDialog->GetOK()));
        EXPECT_EQ(1u, m_Log.size());
    }
    // Keys other than Enter and ESC are not taken, so they stay free for others.
    EXPECT_EQ(0, m_pDialog->OnKeyDown('A'));
}

// The first requester is told Cancel at the moment the second request is shown, not when the
// second is answered. Without that it would wait for an answer that cannot come any more.
TEST_F(CommonDialogTest, ANewRequestCancelsTheOldOneAndOnlyTheNewOneIsAnswered)
{
    Requester first(m_Log, "first"), second(m_Log, "second");
    Show("one", &first);
    Show("two", &second);
    EXPECT_EQ(std::vector<std::string>{"first cancel"}, m_Log);
    m_pDialog->OnLClick(m_pDialog->GetOK());
    EXPECT_EQ((std::vector<std::string>{"first cancel", "second ok"}), m_Log);
}

TEST_F(CommonDialogTest, AModalRequestHoldsTheModalViewUntilItEndsAndAResetIsSilent)
{
    Requester r(m_Log, "r");
    Show("wait", &r, TRUE, TRUE);
    EXPECT_EQ(m_pDialog, GUiSystem::Modal());
    // A reset closes the box and releases the modal view, but unlike the cross it tells the
    // requester nothing.
    m_pDialog->ResetUI();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_FALSE(m_pDialog->IsVisible());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_EQ(nullptr, m_pDialog->GetCallBack());
    // The same dialog must be able to take the modal view again after the reset, and to give it up
    // through a normal answer as well.
    Show("again", &r, TRUE, TRUE);
    m_pDialog->OnKeyDown(13);
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_EQ(std::vector<std::string>{"r ok"}, m_Log);
}

TEST_F(CommonDialogTest, EachRequestSetsItsOwnTextColour)
{
    Show("red", nullptr, TRUE, FALSE, GUiColor(255, 0, 0));
    EXPECT_TRUE(m_pDialog->GetLine(0)->Font().Color() == GUiColor(255, 0, 0));
    // The second colour matters most: a line kept from the request before would still be red.
    Show("white", nullptr, TRUE, FALSE, GUiColor(255, 255, 255));
    EXPECT_TRUE(m_pDialog->GetLine(0)->Font().Color() == GUiColor(255, 255, 255));
}

namespace
{
// Asks again from its own answer, as a requester with a follow-up question does.
class AskAgain : public TCtUiCBInterFace
{
  public:
    // The dialog is only borrowed; it has to outlive this requester's last answer.
    explicit AskAgain(TCtUiCommonDialog* p) : m_pDialog(p) {}
    void OnOK() override { m_pDialog->ShowDialog("next", this, TRUE, FALSE, GUiColor(255, 255, 255)); }
    TCtUiCommonDialog* m_pDialog;
};
} // namespace

TEST_F(CommonDialogTest, ARequesterMayAskAgainFromItsAnswer)
{
    AskAgain r(m_pDialog);
    m_pDialog->ShowDialog("first", &r, TRUE, FALSE, GUiColor(255, 255, 255));
    // OnOK calls ShowDialog while the key is still being handled. The dialog must therefore close
    // and forget the old requester before it gives the answer; closing afterwards would hide the
    // new question and drop its requester.
    m_pDialog->OnKeyDown(13);
    EXPECT_TRUE(m_pDialog->IsVisible());
    EXPECT_EQ(&r, m_pDialog->GetCallBack());
    EXPECT_EQ(std::vector<std::string>{"next"}, Lines());
}
