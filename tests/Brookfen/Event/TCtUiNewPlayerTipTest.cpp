/*
 * Drives the picture, text and button windows of the new player tips and checks what each shows
 * and what it asks of the tip system. WithTips puts a CountingTips behind a window, so a click
 * runs the window's own code and whatever reaches the tip system ends up as a word in m_vCalls.
 * The fixture's m_Tips is shared by the steps of one test, so its pending tips and logged calls
 * carry over from one close to the next. Closing is the step that matters most: it resets the
 * pages and tells the tip system about the check box.
 */
#include "Brookfen/Event/TCtUiNewPlayerTip.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtNewPlayerTipMsg.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CountingTips : public TCtNewPlayerTipSystem
{
  public:
    CountingTips() : TCtNewPlayerTipSystem(nullptr)
    {
        // Runs in the constructor body, when m_vCalls already exists. Tips start switched on, and
        // the picture page test relies on this set-up logging nothing, since it expects an empty
        // list at its end.
        TMegSetData d;
        d.m_sState = "";
        d.m_sMode = "Past";
        d.m_bEnabled = TRUE;
        ApplySetData(d);
    }
    std::vector<std::string> m_vCalls;

  protected:
    const TCtNewPlayerTipTable* _Table() override { return nullptr; }
    BOOL _Send(GUtMsg* pMsg) override
    {
        // Just the enable message is logged; other messages are swallowed, yet still reported as
        // sent.
        if (auto* p = dynamic_cast<TMegUpdateEnable*>(pMsg))
            m_vCalls.push_back(p->m_bEnabled ? "enable" : "disable");
        return TRUE;
    }
    void _SetButtonVisible(bool bShow) override { m_vCalls.push_back(bShow ? "button on" : "button off"); }
};

// The pointer is set after T's constructor has run, so the override serves calls made on the
// finished window and not those from T's constructor. The tip system is not owned and must outlive
// the window.
template <class T> class WithTips : public T
{
  public:
    explicit WithTips(TCtNewPlayerTipSystem* pTips) : T(10, 20, FALSE, nullptr), m_pTips(pTips) {}

  protected:
    TCtNewPlayerTipSystem* _TipSystem() override { return m_pTips; }
    TCtNewPlayerTipSystem* m_pTips;
};

class NewPlayerTipScreenTest : public UiFixture
{
  protected:
    CountingTips m_Tips;
};
} // namespace

TEST_F(NewPlayerTipScreenTest, PicturePagesStopAtBothEnds)
{
    WithTips<TCtUiNewPlayerTipByPic> pic(&m_Tips);
    EXPECT_FALSE(pic.IsVisible());
    // The counter has a form of its own while there are no pictures, and opening the window does
    // not change it.
    EXPECT_STREQ("00/00", pic.GetCounterText().c_str());
    // Opened without pictures it draws nothing.
    pic.ShowUi();
    EXPECT_TRUE(pic.IsVisible());
    EXPECT_STREQ("00/00", pic.GetCounterText().c_str());
    pic.OnUiClose();

    for (const char* p : {"tip_a", "tip_b", "tip_c"})
        pic.AddPicture(p);
    pic.ShowUi();
    EXPECT_EQ(706, pic.Width());
    EXPECT_EQ(498, pic.Height());
    EXPECT_STREQ("1/3", pic.GetCounterText().c_str());
    EXPECT_STREQ("tip_a", pic.GetPictureName().c_str());
    // Previous on the first page is ignored: the page stays 0 and does not wrap round to the
    // third.
    pic.OnLClick(pic.PreviousButton());
    EXPECT_EQ(0, pic.GetPage());
    pic.OnLClick(pic.NextButton());
    pic.OnLClick(pic.NextButton());
    EXPECT_STREQ("3/3", pic.GetCounterText().c_str());
    // Two clicks have reached page 2, shown as 3/3, so this third one must change nothing.
    pic.OnLClick(pic.NextButton());
    EXPECT_EQ(2, pic.GetPage());
    EXPECT_STREQ("tip_c", pic.GetPictureName().c_str());

    pic.OnLClick(pic.CloseButton());
    EXPECT_FALSE(pic.IsVisible());
    // Closing also drops the picture list, which is why the last page falls from 2 to 0 and the
    // name is empty.
    EXPECT_EQ(0, pic.GetPage());
    EXPECT_EQ(0, pic.GetLastPage());
    EXPECT_STREQ("", pic.GetPictureName().c_str());
    // The box was never clicked and no tip is pending, so neither close had anything to tell the
    // tip system.
    EXPECT_TRUE(m_Tips.m_vCalls.empty());
}

TEST_F(NewPlayerTipScreenTest, PictureCheckBoxKeepsItsPositionAcrossTips)
{
    WithTips<TCtUiNewPlayerTipByPic> pic(&m_Tips);
    m_Tips.m_vPendingTips.push_back("4");
    pic.OnLClick(pic.CheckBox());
    // One click turns the value from 1 to 0, and the images of all three button states move to row
    // 0 together.
    EXPECT_EQ(0, pic.GetKeepTips());
    for (int iState : {0, 1, 2})
        EXPECT_EQ(0, pic.CheckBox()->GetImageSequence(iState).Row()) << iState;
    pic.OnUiClose();
    // Switched off, the tip system no longer shows the button.
    EXPECT_EQ((std::vector<std::string>{"button off", "disable"}), m_Tips.m_vCalls);
    // The picture window keeps the switched-off box after closing, whereas the text window sets
    // its box back to 1.
    EXPECT_EQ(0, pic.GetKeepTips());
    pic.OnLClick(pic.CheckBox());
    EXPECT_EQ(1, pic.GetKeepTips());
    EXPECT_EQ(1, pic.CheckBox()->GetImageSequence(0).Row());
}

TEST_F(NewPlayerTipScreenTest, TextLinesAndPages)
{
    WithTips<TCtUiNewPlayerTipByText> text(&m_Tips);
    // A line holds 68 bytes and a page six lines. With 67 letters before it, a double-byte
    // character would fill bytes 68 and 69, so the line ends at 67 and four bytes follow; with 66
    // letters it just fits. 408 bytes are six full lines, and byte 409 opens a seventh line and so
    // page two. Empty text has no lines but still counts as one page.
    struct
    {
        std::string sText;
        std::vector<size_t> lengths;
        const char* pCounter;
    } cases[] = {
        {std::string(100, 'a'), {68, 32}, "1/1"},
        {std::string(67, 'a') + "\xB0\xA1" + "bc", {67, 4}, "1/1"},
        {std::string(66, 'a') + "\xB0\xA1" + "bc", {68, 2}, "1/1"},
        {std::string(408, 'a'), {68, 68, 68, 68, 68, 68}, "1/1"},
        {std::string(409, 'a'), {68, 68, 68, 68, 68, 68, 1}, "1/2"},
        {"", {}, "1/1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sText.size());
        text.SetText(c.sText.c_str());
        std::vector<size_t> lengths;
        for (const GUtString& s : text.GetLines())
            lengths.push_back(s.Length());
        EXPECT_EQ(c.lengths, lengths);
        EXPECT_STREQ(c.pCounter, text.GetCounterText().c_str());
    }
    // The double-byte character moves whole to the second line.
    text.SetText((std::string(67, 'a') + "\xB0\xA1" + "bc").c_str());
    EXPECT_STREQ("\xB0\xA1"
                 "bc",
                 text.GetLineText(1).c_str());

    text.SetText(std::string(409, 'a').c_str());
    text.OnLClick(text.NextButton());
    EXPECT_STREQ("2/2", text.GetCounterText().c_str());
    EXPECT_EQ(1u, text.GetLineText(0).Length());
    EXPECT_STREQ("", text.GetLineText(1).c_str());
    text.OnLClick(text.NextButton());
    EXPECT_EQ(1, text.GetPage());
    text.OnLClick(text.PreviousButton());
    text.OnLClick(text.PreviousButton());
    EXPECT_EQ(0, text.GetPage());
    EXPECT_STREQ("1/2", text.GetCounterText().c_str());
}

TEST_F(NewPlayerTipScreenTest, ClosingTheTextWindowSwitchedOffDisablesOnceAndResetsTheBox)
{
    WithTips<TCtUiNewPlayerTipByText> text(&m_Tips);
    m_Tips.m_vPendingTips.push_back("4");
    text.SetText("hello");
    text.ShowUi();
    EXPECT_EQ(630, text.Width());
    EXPECT_EQ(185, text.Height());
    text.OnLClick(text.CheckBox());
    EXPECT_EQ(0, text.CheckBox()->GetImageSequence(0).Row());
    text.OnLClick(text.CloseButton());
    EXPECT_FALSE(text.IsVisible());
    EXPECT_EQ((std::vector<std::string>{"button off", "disable"}), m_Tips.m_vCalls);
    // The box is back at 1 for the next tip, although this close has just switched the tips off.
    EXPECT_EQ(1, text.GetKeepTips());
    EXPECT_EQ(1, text.CheckBox()->GetImageSequence(0).Row());
    EXPECT_TRUE(text.GetLines().empty());

    // Kept on, closing asks for the button again while tips wait.
    m_Tips.EnableTips();
    // Removes what the first close logged, so that the comparison holds just what follows.
    m_Tips.m_vCalls.clear();
    text.ShowUi();
    text.OnUiClose();
    EXPECT_EQ((std::vector<std::string>{"button on"}), m_Tips.m_vCalls);
}

TEST_F(NewPlayerTipScreenTest, TheButtonShowsTheNextTipAndNothingWhenNoneWaits)
{
    WithTips<TCtUiNewPlayerTipButton> button(&m_Tips);
    EXPECT_EQ(0x2000022u, button.ClassID());
    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(3, button.GetTopWindowLayer());
    button.Visible(TRUE, TRUE);
    EXPECT_EQ(47, button.Width());
    // The click area answers 1 even with no tip waiting, while the animation beneath answers 0 to
    // the same click.
    EXPECT_EQ(1, button.OnLClick(button.ClickArea()));
    EXPECT_TRUE(m_Tips.m_vCalls.empty());
    EXPECT_EQ(0, button.OnLClick(button.Animation()));
}
