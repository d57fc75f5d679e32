// The house update window and its confirmation over a real game stage against the test server: opened
// through the house system's menu entry, each route checked against the own player's AP and backpack, the
// confirmation modal until it sends or is closed; every request recorded by field.
#include "support/HouseUpdateScreenFixtures.h"

#include <gtest/gtest.h>

#include "KLib/UI/GUiSystem.h"

#include <functional>

namespace
{
using Line = std::pair<std::string, int>;

// Each test sets the player's AP and chairs, opens the update window with AskUpdate(), presses one
// route button and checks what follows. Requests(0) counts the requests of the AP route and
// Requests(1) those of the item route. A test that expects silence calls Fence() before it reads
// the counts, because a request reaches the record later than the click that sent it.
class HouseUpdateScreensNetTest : public qmtest::HouseUpdateScreensTest
{
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Begin()); }
    // The route button pressed; the confirmation opens for it.
    void Confirm(GUiTouch* pRoute)
    {
        m_pUpdate->OnLClick(pRoute);
        EXPECT_FALSE(m_pUpdate->IsOpened());
        // A failed ASSERT returns only from Confirm(), so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test itself.
        ASSERT_TRUE(m_pConfirm->IsVisible());
    }
    std::string Text(GUiText* p) const { return Str(p->Text()); }
    static bool Red(GUiText* p) { return p->Font().Color() == GUiColor_Red; }
    // Both overloads return a vector so that one EXPECT_EQ compares position and size together and
    // a mismatch prints all four numbers.
    static std::vector<int> Box(int x, int y, int w, int h) { return {x, y, w, h}; }
    static std::vector<int> Box(GUiView* p) { return {p->Rect().X(), p->Rect().Y(), p->Width(), p->Height()}; }
};
} // namespace

TEST_F(HouseUpdateScreensNetTest, TheWindowShowsTheRegionsCostsAndHoldsTheWorldWhileShown)
{
    // AP exactly at the cost and one chair of the two needed: a single opening covers the payable
    // limit of one route and a shortfall on the other.
    SetAP(kAPCost);
    SetMaterial(1);
    EXPECT_FALSE(m_pUpdate->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseUpdate"));
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    EXPECT_TRUE(m_pUpdate->IsVisible());
    EXPECT_TRUE(Locked("TCtUiHouseUpdate"));
    EXPECT_EQ(3, m_pUpdate->GetHouseID());
    EXPECT_EQ(2, m_pUpdate->GetSizeType());
    EXPECT_EQ(Box(400, 300, 306, 179), Box(m_pUpdate));
    EXPECT_EQ("OK", Text(m_pUpdate->GetNotice(0)));
    EXPECT_EQ("OK", Text(m_pUpdate->GetNotice(1)));
    EXPECT_EQ("300", Text(m_pUpdate->GetAPCost()));
    EXPECT_FALSE(Red(m_pUpdate->GetAPCost())) << "AP equal to the cost";
    EXPECT_EQ("Sword x 2", Text(m_pUpdate->GetItemValue()));
    EXPECT_TRUE(Red(m_pUpdate->GetItemValue())) << "one chair of two";
    EXPECT_TRUE(m_pUpdate->GetItemValue()->IsVisible());
    EXPECT_EQ("AP :300", Text(m_pUpdate->GetAPLine())) << "the entry as it stands, the AP right after it";

    // A second opening keeps the first house.
    m_pUpdate->Open(4, 2);
    EXPECT_EQ(3, m_pUpdate->GetHouseID());

    m_pUpdate->OnLClick(m_pUpdate->GetCloseButton());
    EXPECT_FALSE(m_pUpdate->IsOpened());
    EXPECT_FALSE(m_pUpdate->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseUpdate"));
    EXPECT_FALSE(m_pConfirm->IsVisible());

    // Reopened with one AP fewer and both chairs; a reset closes it.
    SetAP(kAPCost - 1);
    SetMaterial(2);
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    EXPECT_TRUE(Red(m_pUpdate->GetAPCost()));
    EXPECT_FALSE(Red(m_pUpdate->GetItemValue()));
    // The line follows the player's own AP and not the cost. At the first opening both were 300;
    // here the AP is 299 while the cost is still 300, which also turns the cost red.
    EXPECT_EQ("AP :299", Text(m_pUpdate->GetAPLine()));
    m_pUpdate->ResetUI();
    EXPECT_FALSE(m_pUpdate->IsOpened());
    EXPECT_FALSE(Locked("TCtUiHouseUpdate"));
    // No count can be negative, so a zero sum proves that neither route sent anything through both
    // openings.
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Requests(0) + Requests(1));
}

TEST_F(HouseUpdateScreensNetTest, WithoutAnUpdateRowInTheCityTheWindowStaysClosed)
{
    SetCity(99);
    // The house system is asked directly and the result read at once. Opened state, visibility and
    // world lock are checked separately, since a refused opening that kept the lock would leave
    // the world held with no window to close.
    m_pHouses->AskUpdateHouseUI(3);
    EXPECT_FALSE(m_pUpdate->IsOpened());
    EXPECT_FALSE(m_pUpdate->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseUpdate"));
}

TEST_F(HouseUpdateScreensNetTest, ARouteThePlayerCannotPayIsNamedAndNothingIsConfirmed)
{
    // Each case is short only on the route it presses: 299 AP with both chairs for the AP button,
    // 300 AP with one chair of two for the item button. The other route could be paid, so a check
    // that looked at the wrong one would open the confirmation.
    const struct
    {
        int iAP, iChairs;
        bool bItems;
        const char* pMessage;
    } kCases[] = {
        {kAPCost - 1, 2, false, "Not enough ap."},
        {kAPCost, 1, true, "Not enough item."},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pMessage);
        SetAP(c.iAP);
        SetMaterial(c.iChairs);
        ASSERT_NO_FATAL_FAILURE(AskUpdate());
        m_pUpdate->OnLClick(c.bItems ? m_pUpdate->GetItemButton() : m_pUpdate->GetAPButton());
        EXPECT_FALSE(m_pUpdate->IsOpened()) << "the window closes either way";
        EXPECT_FALSE(m_pUpdate->IsVisible());
        EXPECT_FALSE(m_pConfirm->IsVisible());
        EXPECT_FALSE(m_pUI->IsLockMode());
        EXPECT_TRUE(Picking());
        // Must be fatal: back() on an empty board is undefined behaviour.
        ASSERT_FALSE(Board().empty());
        EXPECT_EQ(Line(c.pMessage, 3), Board().back());
    }
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Requests(0) + Requests(1));
}

TEST_F(HouseUpdateScreensNetTest, EnoughAPOpensTheModalConfirmationAndUpdateSendsTheAPRoute)
{
    SetAP(kAPCost);
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    ASSERT_NO_FATAL_FAILURE(Confirm(m_pUpdate->GetAPButton()));
    EXPECT_EQ("need ap.", Text(m_pConfirm->GetMessage()));
    EXPECT_EQ("update conf", Text(m_pConfirm->GetTitle()));
    // On the 800 x 600 stage this gives x = 544 / 2 = 272 and y = 520 / 2 = 260.
    EXPECT_EQ(Box((800 - 256) / 2, (600 - 80) / 2, 256, 80), Box(m_pConfirm)) << "centred";
    // The children's boxes are relative to the confirmation. Update ends at 156 + 44 = 200, where
    // Cancel begins, and both end at 63 + 14 = 77, inside the height of 80.
    EXPECT_EQ(Box(156, 63, 44, 14), Box(m_pConfirm->GetUpdateButton()));
    EXPECT_EQ(Box(200, 63, 44, 14), Box(m_pConfirm->GetCancelButton()));
    EXPECT_EQ(Box(223, 2, 16, 16), Box(m_pConfirm->GetCloseButton()));
    EXPECT_EQ(Box(0, 33, 256, 16), Box(m_pConfirm->GetMessage()));
    // Being modal shows in three places that have to change together: the GUI's modal view, the
    // lock mode of the UI system and the stage's picking. The press of Update below must undo all
    // three.
    EXPECT_EQ(m_pConfirm, GUiSystem::Modal()) << "exclusive";
    EXPECT_TRUE(m_pUI->IsLockMode());
    EXPECT_FALSE(Picking());
    EXPECT_EQ(3, m_pConfirm->GetHouseID());
    EXPECT_EQ(0, m_pConfirm->GetRoute());

    // The window closes and the locks go within the click itself; only the request needs the wait
    // in Run().
    EXPECT_EQ(1, m_pConfirm->OnLClick(m_pConfirm->GetUpdateButton()));
    EXPECT_FALSE(m_pConfirm->IsVisible());
    EXPECT_FALSE(m_pUI->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_TRUE(Picking());
    ASSERT_TRUE(Run([&] { return Requests(0) == 1; })) << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Requests(1));
}

TEST_F(HouseUpdateScreensNetTest, AHouseNoLongerInItsNormalStateIsReportedAndTheConfirmationStillCloses)
{
    SetAP(kAPCost);
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    ASSERT_NO_FATAL_FAILURE(Confirm(m_pUpdate->GetAPButton()));
    // The state changes after the confirmation has opened, so only a check made when Update is
    // pressed can catch it. One made at the opening alone would let the request out.
    House(3)->SetState(2);
    m_pConfirm->OnLClick(m_pConfirm->GetUpdateButton());
    EXPECT_FALSE(m_pConfirm->IsVisible());
    EXPECT_FALSE(m_pUI->IsLockMode());
    ASSERT_FALSE(Board().empty());
    EXPECT_EQ(Line("house is not in normal state", 3), Board().back());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Requests(0));
}

TEST_F(HouseUpdateScreensNetTest, ARowWithoutMaterialPassesTheItemRouteWhichUpdateSends)
{
    // With no AP and no chairs the item route can pass only because this city's row asks for no
    // material. The material texts and the AP line are hidden then, but the item button has to
    // stay, being the way to that route.
    SetCity(kCityWithoutMaterial);
    SetAP(0);
    SetMaterial(0);
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    for (GUiText* p : {m_pUpdate->GetItemLabel(), m_pUpdate->GetItemValue(), m_pUpdate->GetAPLine()})
        EXPECT_FALSE(p->IsVisible());
    EXPECT_TRUE(m_pUpdate->GetItemButton()->IsVisible());
    ASSERT_NO_FATAL_FAILURE(Confirm(m_pUpdate->GetItemButton()));
    EXPECT_EQ("need item.", Text(m_pConfirm->GetMessage()));
    EXPECT_EQ(1, m_pConfirm->GetRoute());
    m_pConfirm->OnLClick(m_pConfirm->GetUpdateButton());
    ASSERT_TRUE(Run([&] { return Requests(1) == 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(0, Requests(0));
}

TEST_F(HouseUpdateScreensNetTest, EveryOtherCloseSendsNothingAndGivesBackThePickStateOfTheOpening)
{
    SetAP(kAPCost);
    // Escape goes in through the stage and not through the confirmation, so this also covers the
    // path of a key to the modal window. The two buttons are clicked directly.
    const std::function<void()> kCloses[] = {
        [&] { m_pStage->OnKeyDown(0x1B); },
        [&] { m_pConfirm->OnLClick(m_pConfirm->GetCancelButton()); },
        [&] { m_pConfirm->OnLClick(m_pConfirm->GetCloseButton()); },
    };
    // Two modes by three closes make six rounds. In kick-out mode picking is already off before
    // the window opens, so a close that simply switched picking on would pass the first three
    // rounds and fail the last three.
    for (bool bKickOut : {false, true})
        for (const auto& close : kCloses)
        {
            SCOPED_TRACE(bKickOut ? "kick-out mode" : "picking");
            m_pHouses->SetKickOutMode(bKickOut);
            ASSERT_EQ(!bKickOut, Picking());
            ASSERT_NO_FATAL_FAILURE(AskUpdate());
            ASSERT_NO_FATAL_FAILURE(Confirm(m_pUpdate->GetAPButton()));
            // Opened again while shown: the message is replaced, the state to restore kept.
            m_pConfirm->Open(GUtString("again"), 3, 0);
            EXPECT_EQ("again", Text(m_pConfirm->GetMessage()));
            close();
            EXPECT_FALSE(m_pConfirm->IsVisible());
            EXPECT_FALSE(m_pUI->IsLockMode());
            EXPECT_EQ(nullptr, GUiSystem::Modal());
            // The second Open() came while the confirmation itself held picking off. Had it saved
            // the state again, "off" would have been restored and the picking rounds would fail
            // here.
            EXPECT_EQ(!bKickOut, Picking()) << "the kick-out mode keeps picking off";
        }
    m_pHouses->SetKickOutMode(FALSE);
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Requests(0) + Requests(1));
}

TEST_F(HouseUpdateScreensNetTest, TheMaterialLineTakesTheDefaultForABadFormatAndNoNameForAnUnknownItem)
{
    // The strings come in pairs of number and text. The material format is unusable, so the line
    // falls back to its default and reads "Sword x 2". The AP entry is only put in front of the
    // number, giving "%s%n:" followed by 0. Used as a real format, %n would write to memory.
    ASSERT_NO_FATAL_FAILURE(Strings({"1378", "%s%n", "1016", "%s%n:"}));
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    EXPECT_EQ("Sword x 2", Text(m_pUpdate->GetItemValue()));
    EXPECT_EQ("%s%n:0", Text(m_pUpdate->GetAPLine())) << "plain text, never a format";
    // An open window keeps its first house, so it has to be closed before AskUpdate() can show the
    // row of the next city.
    m_pUpdate->CloseUi();

    SetCity(kCityOfUnknownItem);
    ASSERT_NO_FATAL_FAILURE(AskUpdate());
    // An item that is not in the table leaves the name empty, but the count of 3 is still shown
    // and the line still marked as not payable.
    EXPECT_EQ(" x 3", Text(m_pUpdate->GetItemValue()));
    EXPECT_TRUE(Red(m_pUpdate->GetItemValue()));
}
