// The fortune box over the game stage's real screens, a real fortune system fed with packed replies and
// the real item system: the kind tabs and prize list, the draw and its wait, and the opening sequence run
// one frame per update.
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiFortune.h"
#include "Brookfen/Ui/Trade/TCtUiPayBank.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/PayScreenFixtures.h"
#include "support/SystemPageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::FortunePrizeRow;

// The base fixture gives the stage, its factory and the replies. A test sets up stones and kinds,
// opens the screen, clicks through OnLClick and then reads two things: the views, and the packets
// collected in m_Factory.m_Sent. Nothing plays by itself: the sequence advances only when a test
// calls Update.
class FortuneScreenTest : public qmtest::PayScreenTest
{
  protected:
    TCtUiFortune& F() { return *Screen<TCtUiFortune>(TCtUiFortune::kScreenID); }
    static std::string Text(const GUiText* p) { return p ? p->Text().c_str() : "<none>"; }
    // Kind 0 costs two stones and holds the prizes given; the screen is open.
    void OpenWith(const std::vector<FortunePrizeRow>& prizes)
    {
        // Kind 0 must be in the reply, since it is the current kind until a tab is clicked;
        // without it there is no need item and no prize list. The 7 sent with the prizes comes
        // back as the second value of ChallengeRequest in the tests that draw.
        FortuneKinds({{0, "Gold", kStone, 2}, {1, "Silver", kStone, 1}});
        FortunePrizes(0, 7, prizes);
        F().ShowUi();
        // Opening sends a request of its own. Dropping it here lets the tests count from zero, so
        // one packet after a click is the click's.
        m_Factory.m_Sent.clear();
    }
    // Hands on the screen's own result: 1 for a click it took, 0 for one it ignored because it is
    // waiting.
    int Click(GUiObject* p) { return F().OnLClick(p); }
    // A draw from box i answered with the prize item given; played up to the reveal's first frame.
    void DrawAndReveal(int iBox, int iItemNo)
    {
        // Three stones cover the price of two, so the click on the box is sent and the answer
        // below has a draw to belong to.
        Hold(kStone, 3);
        OpenWith({{1, kRing, 1}});
        Click(F().GetSelectBox(iBox));
        FortuneChallenge(0, 0, iItemNo, 1);
        // This loop has no limit. It ends only if the answer started the sequence, so iItemNo must
        // have an item row: an item without one ends the wait with nothing playing, and the loop
        // would never leave.
        while (F().GetPlayStep() != TCtUiFortune::PLAY_REVEAL)
            Update();
    }
};
} // namespace

TEST_F(FortuneScreenTest, ItOpensCentredModalOverTheClosedWarehouseAndAsksForTheKinds)
{
    TCtUiFortune& f = F();
    EXPECT_EQ("UiFortune", std::string(f.UiName().c_str()));
    // The hover test relies on this origin: it subtracts 245 and 193 from the mouse position.
    EXPECT_EQ(245, f.LX());
    EXPECT_EQ(193, f.LY());
    EXPECT_FALSE(f.IsVisible());
    EXPECT_TRUE(f.CanBeCloseByESC());
    for (int i = 0; i < TCtUiFortune::kBoxes; ++i)
    {
        GUiView* b = f.GetSelectBox(i);
        // Two boxes to a row: box 3 stands at 69 + 127 = 196 and 90 + 117 = 207.
        EXPECT_EQ(69 + 127 * (i % 2), b->LX()) << i;
        EXPECT_EQ(90 + 117 * (i / 2), b->LY()) << i;
        EXPECT_EQ("trjbox0" + std::to_string(i), std::string(b->GetImageName().c_str()));
    }
    auto* pBank = Screen<TCtUiPayBank>(TCtUiPayBank::kScreenID);
    // The warehouse and the backpack are opened first so that the checks after ShowUi prove it
    // closed them, not that they were never open.
    pBank->ShowUi();
    auto* pBackpack = Screen<TCtUiItem>(TCtUiFortune::kBackpackScreen);
    ASSERT_NE(nullptr, pBackpack);
    pBackpack->BackpackOnOffSwitch();
    ASSERT_TRUE(pBackpack->IsBackpackOpened());
    m_Factory.m_Sent.clear();

    f.ShowUi();
    EXPECT_TRUE(f.IsVisible());
    EXPECT_FALSE(pBank->IsVisible());
    EXPECT_FALSE(pBackpack->IsBackpackOpened());
    EXPECT_FALSE(f.GetResetButton()->IsVisible());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(static_cast<GUiView*>(&f), GUiSystem::Modal());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // The request for the kinds is a bare type number with no values after it.
    EXPECT_EQ(BitPacker().PutTypeID(14742).LinkPayload(), m_Factory.m_Sent[0]);
    // Right and double clicks are eaten.
    EXPECT_EQ(1, f.OnRClick(f.GetSelectBox(0)));
    EXPECT_EQ(1, f.OnLDBClick(f.GetSelectBox(0)));
    EXPECT_EQ(1u, m_Factory.m_Sent.size());
    Click(f.GetCloseButton());
    EXPECT_FALSE(f.IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
}

TEST_F(FortuneScreenTest, ThePrizeListShowsTwelveRowsFromTheScrollPosition)
{
    // Twelve prizes fill the rows exactly, the largest list that needs no scroll bar.
    std::vector<FortunePrizeRow> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({i + 1, kRing, 1});
    OpenWith(twelve);
    Update();
    TCtUiFortune& f = F();
    EXPECT_FALSE(f.GetScrollBar()->IsVisible());
    EXPECT_EQ(0, f.GetScrollPos());

    // These four and the nine below make 13 prizes, one more than the rows, so the bar appears
    // with a maximum of 13 - 12 = 1.
    std::vector<FortunePrizeRow> prizes = {{3, kRing, 1}, {3, kRing, 2}, {4, kMissing, 1}, {5, kHelm, 5}};
    for (int i = 0; i < 9; ++i)
        prizes.push_back({9, kRing, 1});
    // The second list replaces the first while the screen is open; the next Update lays it out.
    FortunePrizes(0, 8, prizes);
    Update();
    EXPECT_TRUE(f.GetScrollBar()->IsVisible());
    EXPECT_EQ(1, f.GetScrollBar()->MaxValue());
    // A count of 1 is left out of the line; from 2 on it is added as " x 2".
    EXPECT_EQ("3  Ring", Text(f.GetRankText(0)));
    EXPECT_EQ("3  Ring x 2", Text(f.GetRankText(1)));
    // A prize without an item row keeps its row, hidden.
    EXPECT_FALSE(f.GetRankText(2)->IsVisible());
    EXPECT_EQ("5  Helm x 5", Text(f.GetRankText(3)));
    EXPECT_TRUE(f.GetRankText(11)->IsVisible());

    f.GetScrollBar()->CurValue(1);
    Update();
    EXPECT_EQ(1, f.GetScrollPos());
    // Row 0 shows the prize at the scroll position, so at 1 it holds the list's second prize.
    EXPECT_EQ("3  Ring x 2", Text(f.GetRankText(0)));
    // SetScroll clamps to the range 0 to 1 at once, without an Update: 40 becomes 1 and -3 becomes
    // 0.
    f.SetScroll(40);
    EXPECT_EQ(1, f.GetScrollPos());
    f.SetScroll(-3);
    EXPECT_EQ(0, f.GetScrollPos());
}

TEST_F(FortuneScreenTest, KindsOutsideZeroToThreeGetNoTabAndTheCurrentKindIsZeroUntilATabIsClicked)
{
    FortuneKinds({{1, "Silver", kStone, 1}, {2, "Copper", kRing, 4}, {5, "Far", kStone, 1}});
    TCtUiFortune& f = F();
    f.ShowUi();
    EXPECT_EQ(0, f.GetCurKind());
    // Tabs are looked up by kind number, not by place in the reply: Silver comes first but is tab
    // 1, and slots 0 and 3 stay null.
    EXPECT_EQ(nullptr, f.GetKindTab(0));
    ASSERT_NE(nullptr, f.GetKindTab(1));
    // Tabs stand 120 pixels apart from 20, and a missing kind keeps its gap.
    EXPECT_EQ(20 + 120, f.GetKindTab(1)->LX());
    EXPECT_EQ("Copper", Text(f.GetKindTabText(2)));
    EXPECT_EQ(nullptr, f.GetKindTab(3));
    // No kind 0: no need item, no prizes.
    EXPECT_EQ(nullptr, f.GetNeedItem().pView);
    Update();
    EXPECT_FALSE(f.GetRankText(0)->IsVisible());

    m_Factory.m_Sent.clear();
    Click(f.GetKindTab(2));
    EXPECT_EQ(2, f.GetCurKind());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // The prize request carries the kind clicked, 2, and then a zero.
    EXPECT_EQ(BitPacker().PutTypeID(14746).PutTypedInt(2, 3).PutTypedInt(0, 32).LinkPayload(), m_Factory.m_Sent[0]);
    EXPECT_EQ("Copper", Text(f.GetKindName()));
    ASSERT_NE(nullptr, f.GetNeedItem().pView);
    EXPECT_EQ(112, f.GetNeedItem().pView->LX());
    EXPECT_EQ(28, f.GetNeedItem().pView->Width());
    EXPECT_EQ("4", Text(f.GetNeedItem().pText));

    // The current kind's tab puts the boxes back and asks nothing.
    f.GetSelectBox(0)->MoveTo(5, 5);
    Click(f.GetKindTab(2));
    EXPECT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(69, f.GetSelectBox(0)->LX());
    // Numbers outside 0 to 3 change nothing, even 5, which the reply did list.
    f.SelectKind(5);
    f.SelectKind(-1);
    EXPECT_EQ(2, f.GetCurKind());
}

TEST_F(FortuneScreenTest, ABoxClickWithTheNeedItemSendsTheChallengeAndWaitsForItsAnswer)
{
    // Exactly the price of kind 0, the smallest holding that may draw.
    Hold(kStone, 2);
    OpenWith({{1, kRing, 1}});
    TCtUiFortune& f = F();
    EXPECT_EQ(1, Click(f.GetSelectBox(2)));
    EXPECT_EQ(2, f.GetCurSelectBox());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    EXPECT_EQ(ChallengeRequest(0, 7, 2), m_Factory.m_Sent[0]);
    EXPECT_TRUE(f.IsWaiting());
    // Waiting: every click is ignored, and the buttons show their pressed row.
    EXPECT_EQ(0, Click(f.GetSelectBox(1)));
    EXPECT_EQ(0, Click(f.GetCloseButton()));
    EXPECT_TRUE(f.IsVisible());
    EXPECT_EQ(2, f.GetCloseButton()->GetImageSequence(GUiObject_ST_IDLE).Row());
    EXPECT_EQ(1u, m_Factory.m_Sent.size());

    // Every answer without a prize ends the wait; the next click sends again.
    const struct
    {
        // In turn: a result other than 0 although the item is real, a result of 0 with no item,
        // and a result of 0 with an item that has no row.
        int iResult, iItemNo;
    } answers[] = {{4, kRing}, {0, 0}, {0, kMissing}};
    for (const auto& a : answers)
    {
        SCOPED_TRACE(std::to_string(a.iResult) + " " + std::to_string(a.iItemNo));
        m_Factory.m_Sent.clear();
        FortuneChallenge(a.iResult, 0, a.iItemNo, 1);
        EXPECT_FALSE(f.IsWaiting());
        EXPECT_EQ(0, f.IsPlaying());
        EXPECT_EQ(0, f.GetCloseButton()->GetImageSequence(GUiObject_ST_IDLE).Row());
        // Besides proving the screen is free again, this click puts it back into waiting, the
        // state the next answer in the table needs.
        Click(f.GetSelectBox(2));
        EXPECT_EQ(std::vector<std::vector<unsigned char>>{ChallengeRequest(0, 7, 2)}, m_Factory.m_Sent);
        EXPECT_TRUE(f.IsWaiting());
    }
}

TEST_F(FortuneScreenTest, WithoutTheNeedItemOrALinkTheScreenStaysIdle)
{
    // One stone short of the price of two: the click gives a message, sends nothing and starts no
    // wait.
    Hold(kStone, 1);
    OpenWith({{1, kRing, 1}});
    TCtUiFortune& f = F();
    m_pUi->m_Messages.clear();
    Click(f.GetSelectBox(1));
    EXPECT_EQ(std::vector<std::string>{"3 not found item."}, m_pUi->m_Messages);
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_FALSE(f.IsWaiting());

    Hold(kStone, 1);
    // With the link down the screen must not start waiting either: no answer would come to end the
    // wait, and every click, the close button's too, would be ignored.
    m_Factory.m_pFortune->m_bLink = false;
    Click(f.GetSelectBox(1));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_FALSE(f.IsWaiting());
}

TEST_F(FortuneScreenTest, TheChosenBoxMovesToTheCentreInPixelStepsThenSmokesForSixtyOneUpdates)
{
    Hold(kStone, 2);
    OpenWith({{1, kArmour, 1}});
    TCtUiFortune& f = F();
    Click(f.GetSelectBox(1));
    FortuneChallenge(0, 0, kArmour, 1);
    EXPECT_EQ(1, f.IsPlaying());
    EXPECT_TRUE(f.IsWaiting());
    GUiView* b = f.GetSelectBox(1);
    std::vector<int> xs;
    int iUpdates = 0;
    // The limit of 100 turns a sequence that hangs into a failed count instead of an endless test.
    while (f.GetPlayStep() == TCtUiFortune::PLAY_MOVE && iUpdates < 100)
    {
        Update();
        xs.push_back(b->LX());
        ++iUpdates;
    }
    // Box 1 starts at 196, 90 and ends at 133, 149. That is 63 pixels to the left in 18 updates,
    // so the earlier steps are longer than the single pixels at the end.
    EXPECT_EQ(18, iUpdates);
    ASSERT_GE(xs.size(), 4u);
    EXPECT_EQ(133, xs.back());
    EXPECT_EQ(std::vector<int>({136, 135, 134, 133}), std::vector<int>(xs.end() - 4, xs.end()));
    EXPECT_EQ(149, b->LY());
    // Each step counts its own frames; entering the smoke step starts again from 0.
    EXPECT_EQ(0, f.GetPlayFrame());

    // Step 2 opens the box; closing the window pauses it, reopening goes on from there.
    Update();
    EXPECT_EQ(150, b->Height());
    EXPECT_EQ(109, b->LY());
    EXPECT_EQ("trjbox0a", std::string(b->GetImageName().c_str()));
    ASSERT_NE(nullptr, f.GetSmokeLeft());
    EXPECT_EQ(-55, f.GetSmokeLeft()->LX());
    f.CloseUi();
    // Ten updates while closed leave the frame at 1, so hiding the window neither advances nor
    // drops the draw.
    Update(10);
    EXPECT_EQ(1, f.GetPlayFrame());
    f.ShowUi();
    EXPECT_TRUE(f.IsWaiting());
    // Starts at 1 because one smoke update already ran before the window was closed.
    int iSmoke = 1;
    while (f.GetPlayStep() == TCtUiFortune::PLAY_SMOKE && iSmoke < 100)
    {
        Update();
        ++iSmoke;
    }
    EXPECT_EQ(61, iSmoke);
    // Frames 20 to 60 move the smoke two pixels apart each.
    EXPECT_EQ(-55 - 2 * 41, f.GetSmokeLeft()->LX());
    EXPECT_EQ(-55 + 2 * 41, f.GetSmokeRight()->LX());
}

TEST_F(FortuneScreenTest, ThePrizeIconGrowsOutOfTheBoxAndTheRevealTurnsTheGlow)
{
    Hold(kStone, 2);
    OpenWith({{1, kArmour, 1}});
    TCtUiFortune& f = F();
    Click(f.GetSelectBox(0));
    FortuneChallenge(0, 0, kArmour, 1);
    while (f.GetPlayStep() != TCtUiFortune::PLAY_GROW)
        Update();
    ASSERT_NE(nullptr, f.GetPrizeMsg());
    // The message object exists from this step on but is not created as a view until the reveal.
    EXPECT_FALSE(f.GetPrizeMsg()->IsCreated());
    std::vector<float> scales;
    // Six updates take the scale from 0 to 1 in fifths, and the sixth also moves the sequence on
    // to the reveal.
    for (int i = 0; i < 6; ++i)
    {
        Update();
        ASSERT_NE(nullptr, f.GetPrizeIcon());
        float x = 0, y = 0;
        f.GetPrizeIcon()->GetScale(&x, &y);
        scales.push_back(x);
    }
    const float want[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(want[i], scales[i]) << i;
    EXPECT_EQ(56, f.GetPrizeIcon()->Width());
    // 17 is the margin that centres a 56 pixel icon in a 90 pixel box: (90 - 56) / 2.
    EXPECT_EQ(17, f.GetPrizeIcon()->LX());
    EXPECT_EQ(58, f.GetPrizeIcon()->LY());
    EXPECT_EQ(TCtUiFortune::PLAY_REVEAL, f.GetPlayStep());
    EXPECT_TRUE(f.IsWaiting());

    std::vector<float> angles;
    for (int i = 0; i < 8; ++i)
    {
        Update();
        // The -1 is no expected angle, so a GetRotate that left c alone would show up in the list.
        float a = 0, b = 0, c = -1;
        ASSERT_NE(nullptr, f.GetBright());
        f.GetBright()->GetRotate(&a, &b, &c);
        angles.push_back(c);
    }
    // The glow turns one unit every fourth update: updates 1 to 4 show 0, 5 to 8 show 1.
    EXPECT_EQ(std::vector<float>({0, 0, 0, 0, 1, 1, 1, 1}), angles);
    EXPECT_FALSE(f.IsWaiting());
    EXPECT_TRUE(f.GetPrizeMsg()->IsCreated());
    EXPECT_EQ(qmtest::Sys("「Armour」 x 1 が 出てきた！"), Text(f.GetPrizeMsg()));
    EXPECT_TRUE(f.GetResetButton()->IsVisible());
    // Still two: the line shows the stones held now, and the answer fed here takes none away.
    EXPECT_EQ("Stone: 2 Remainding", Text(f.GetRemainText()));
    // A box click during the reveal does nothing.
    m_Factory.m_Sent.clear();
    Click(f.GetSelectBox(0));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
}

TEST_F(FortuneScreenTest, OnceMorePutsFourClosedBoxesBackAndDropsTheSequenceViews)
{
    DrawAndReveal(3, kHelm);
    TCtUiFortune& f = F();
    // The glow is made by the reveal's updates, so some must run before there is anything for the
    // reset to drop.
    Update(2);
    ASSERT_NE(nullptr, f.GetBright());
    Click(f.GetResetButton());
    EXPECT_EQ(nullptr, f.GetBright());
    EXPECT_EQ(nullptr, f.GetPrizeIcon());
    EXPECT_EQ(nullptr, f.GetPrizeMsg());
    EXPECT_EQ(nullptr, f.GetSmokeLeft());
    EXPECT_EQ(nullptr, f.GetSmokeRight());
    EXPECT_EQ(0, f.IsPlaying());
    EXPECT_EQ(TCtUiFortune::PLAY_STOPPED, f.GetPlayStep());
    EXPECT_FALSE(f.GetResetButton()->IsVisible());
    EXPECT_FALSE(f.GetRemainText()->IsVisible());
    for (int i = 0; i < TCtUiFortune::kBoxes; ++i)
    {
        GUiView* b = f.GetSelectBox(i);
        // Box 3 was moved, resized and given another picture by the sequence, so its place, size
        // and image must all be restored, not only its visibility.
        EXPECT_EQ(69 + 127 * (i % 2), b->LX()) << i;
        EXPECT_EQ(90, b->Width());
        EXPECT_EQ(90, b->Height());
        EXPECT_TRUE(b->IsVisible());
        EXPECT_EQ("trjbox0" + std::to_string(i), std::string(b->GetImageName().c_str()));
    }
    // The same box again sends the same index.
    m_Factory.m_Sent.clear();
    Click(f.GetSelectBox(3));
    EXPECT_EQ(std::vector<std::vector<unsigned char>>{ChallengeRequest(0, 7, 3)}, m_Factory.m_Sent);
}

TEST_F(FortuneScreenTest, TheRemainingLineTakesATableFormatOnlyWithOneNumber)
{
    // This format asks for more than one number, so the screen ignores it and keeps its built-in
    // line.
    String(1866, "%s%n left");
    DrawAndReveal(0, kRing);
    Update();
    EXPECT_EQ("Stone: 3 Remainding", Text(F().GetRemainText()));
    // A box click during the reveal does nothing, so the second draw needs the boxes put back
    // first.
    F().ResetBoxes();
    String(1866, " (%d)");
    Click(F().GetSelectBox(0));
    FortuneChallenge(0, 0, kRing, 1);
    // The line is filled by the reveal's first update. Stopping as soon as the step is reached, at
    // frame 0, would read it too early.
    while (F().GetPlayStep() != TCtUiFortune::PLAY_REVEAL || F().GetPlayFrame() == 0)
        Update();
    EXPECT_EQ("Stone (3)", Text(F().GetRemainText()));
}

TEST_F(FortuneScreenTest, TheHoverPopupPlacesTheIconByItsSize)
{
    OpenWith({{1, kRing, 1}, {2, kHelm, 3}, {3, kStaff, 1}});
    Update();
    TCtUiFortune& f = F();
    const struct
    {
        // The expected place in cells of 28 pixels: the ring at 28, 28, the helm at 0, 28 and the
        // staff in the corner. The count text appears only above 1, here for the three helms.
        int iRow, iCellX, iCellY;
        bool bCount;
    } cases[] = {{0, 1, 1, false}, {1, 0, 1, true}, {2, 0, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iRow);
        GUiSystem::LastMousePosition(GUiPoint(300, 250));
        EXPECT_EQ(1, f.OnMouseIn(f.GetRankArea(c.iRow)));
        ASSERT_NE(nullptr, f.GetItemIconBack());
        EXPECT_TRUE(f.GetItemIconBack()->IsVisible());
        // The popup is placed in window coordinates, 10 pixels right of the mouse: 300 - 245 + 10
        // = 65 across and 250 - 193 = 57 down.
        EXPECT_EQ(300 - 245 + 10, f.GetItemIconBack()->LX());
        EXPECT_EQ(250 - 193, f.GetItemIconBack()->LY());
        ASSERT_NE(nullptr, f.GetItemIcon().pView);
        EXPECT_EQ(c.iCellX * 28, f.GetItemIcon().pView->LX());
        EXPECT_EQ(c.iCellY * 28, f.GetItemIcon().pView->LY());
        EXPECT_EQ(c.bCount, f.GetItemIcon().pText != nullptr);
        f.OnMouseOut(f.GetRankArea(c.iRow));
        EXPECT_FALSE(f.GetItemIconBack()->IsVisible());
        // Leaving the row only hides the back view but drops the icon, so the next row gets an
        // icon of its own.
        EXPECT_EQ(nullptr, f.GetItemIcon().pView);
    }
    // A row past the list's end opens nothing.
    f.OnMouseIn(f.GetRankArea(5));
    EXPECT_FALSE(f.GetItemIconBack()->IsVisible());
}
