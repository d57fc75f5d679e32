// The desk view's world-anchored texts over a stage with a real player system: shop and message signs,
// the house tips, the popup-menu check, and the city view without a viewer.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtGroundItemNames.h"
#include "Brookfen/Ui/Hud/TCtUiCityView.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/PlayersWithoutData.h"
#include "support/StageFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A popup-menu screen whose one shown menu the test chooses.
class ShownMenu : public TCtUiPopupMenu
{
  public:
    using TCtUiPopupMenu::TCtUiPopupMenu;
    // Answers from m_iShown instead of real menu state, so a test can open a menu without building
    // one. With the starting value -1 no menu from 0 upwards counts as shown.
    BOOL IsMenuVisible(int iIndex) const override { return iIndex == m_iShown; }
    int m_iShown = -1;
};

// The real game UI with one screen exchanged: the popup menu becomes a ShownMenu, and the other
// screens come from the base class.
class DeskUi : public TCtGameUiSystem
{
  public:
    DeskUi() : TCtGameUiSystem(nullptr, 800, 600) {}
    ShownMenu* m_pMenu = nullptr;

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        // m_pMenu is set as a side effect of the creation, so it stays null until CreateAllUI has
        // asked for this screen; SetUp checks that it did.
        if (iId == TCTGAMEUISYSTEM_POPUP_MENU)
            return m_pMenu = new ShownMenu(this);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }
};

class PlayersFactory : public qmtest::NullStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
};

// A game stage over the real UI screens, with a player system that needs no data files. Signs
// belong to players, so a test adds the player before it puts up a sign.
class DeskViewTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The stage comes before the screens are created, so they already find it when they are
        // made.
        m_pStage = std::make_unique<qmtest::StageOverUi>(m_Ui, &m_Factory);
        m_Ui.CreateAllUI(0);
        m_Ui.CreateAllUI(1);
        m_pDesk = dynamic_cast<TCtUiDeskView*>(m_Ui.Get(TCTGAMEUISYSTEM_DESKVIEW));
        ASSERT_NE(nullptr, m_pDesk);
        ASSERT_NE(nullptr, m_Ui.m_pMenu);
        m_pPlayers = m_pStage->Stage().GetPlayerSystem();
        ASSERT_NE(nullptr, m_pPlayers);
    }
    // The stage was built over m_Ui and with m_Factory, so it is taken down while both still
    // exist.
    void TearDown() override { m_pStage.reset(); }
    // The id is set before the player is handed over, because the player system and the signs go
    // by that id. The test does not delete the player afterwards.
    TCtPlayer* AddPlayer(int iOID)
    {
        auto* p = new TCtPlayer;
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        EXPECT_TRUE(m_pPlayers->AddPlayer(p));
        return p;
    }
    // Finds the message sign of one player, or nullptr if it has none, which the tests use to
    // prove that a sign is gone.
    const TCtUiDeskView::Sign* MessageSign(int iOID) const
    {
        for (const auto& s : m_pDesk->GetMessageSigns())
            if (s.iPlayerID == iOID)
                return &s;
        return nullptr;
    }

    DeskUi m_Ui;
    PlayersFactory m_Factory;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    TCtUiDeskView* m_pDesk = nullptr;
    TCtPlayerSystem* m_pPlayers = nullptr;
};

const float kPos[3] = {10.0f, 20.0f, 0.0f};
} // namespace

TEST_F(DeskViewTest, AnEmptyShopNameOnlyRemovesTheSignAndASecondCallReplacesIt)
{
    AddPlayer(7);
    m_pDesk->SetShopSign(7, "Goods", 1);
    ASSERT_EQ(1u, m_pDesk->GetShopSigns().size());
    // This copies the sign's pointers, not its widgets. It is read before the next SetShopSign
    // replaces the sign; afterwards the sign has to be fetched again.
    const TCtUiDeskView::Sign first = m_pDesk->GetShopSigns()[0];
    EXPECT_EQ(TCtUiDeskView::kShopSignWidth, first.pBG->Width());
    EXPECT_EQ(TCtUiDeskView::kSignHeight, first.pBG->Height());
    EXPECT_STREQ("Goods", first.pText->Text().c_str());

    m_pDesk->SetShopSign(7, "More goods", 2);
    ASSERT_EQ(1u, m_pDesk->GetShopSigns().size());
    EXPECT_STREQ("More goods", m_pDesk->GetShopSigns()[0].pText->Text().c_str());

    // The empty name decides here, although the third argument is still 2: the old sign goes and
    // no new one takes its place.
    m_pDesk->SetShopSign(7, "", 2);
    EXPECT_TRUE(m_pDesk->GetShopSigns().empty());
    m_pDesk->SetShopSign(7, "Goods", 0);
    m_pDesk->RemoveShopSign(7);
    EXPECT_TRUE(m_pDesk->GetShopSigns().empty());
}

TEST_F(DeskViewTest, ASignWhosePlayerLeftIsGoneAfterTheNextControlStep)
{
    AddPlayer(7);
    AddPlayer(8);
    m_pDesk->SetShopSign(7, "Goods", 1);
    m_pDesk->ShowPlayerMessage(8, "hello", kPos, FALSE);
    ASSERT_EQ(1u, m_pDesk->GetShopSigns().size());
    ASSERT_EQ(1u, m_pDesk->GetMessageSigns().size());
    // Removing the player does not touch the signs by itself; the desk view finds out in its next
    // control step.
    ASSERT_TRUE(m_pPlayers->RemovePlayer(7));
    ASSERT_TRUE(m_pPlayers->RemovePlayer(8));
    // The shop signs are placed again on a camera change.
    *m_pDesk->GetCameraObserver() = 1;
    // One step drops both kinds of sign, and it sets the camera observer back to 0, so the change
    // is handled once.
    m_pDesk->OnControl(1);
    EXPECT_TRUE(m_pDesk->GetShopSigns().empty());
    EXPECT_TRUE(m_pDesk->GetMessageSigns().empty());
    EXPECT_EQ(0, *m_pDesk->GetCameraObserver());
}

TEST_F(DeskViewTest, ALongMessageIsCutAtSixteenBytesWithoutSplittingADoubleByteCharacter)
{
    AddPlayer(8);
    // Up to 17 bytes are shown whole; from 18 on the text is cut to 16 bytes plus three dots. In
    // the third case byte 16 is the first half of the double-byte character, so the cut moves back
    // to 15. The literal is split before "bb" because b is a hex digit and would otherwise be read
    // as part of the escape.
    const struct
    {
        std::string sText;
        std::string sShown;
    } cases[] = {
        {"12345678901234567", "12345678901234567"},
        {"123456789012345678", "1234567890123456..."},
        // 15 ASCII bytes, one double-byte character of the system code page, then "bb".
        {"123456789012345\x82\xa0" "bb", "123456789012345..."},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        m_pDesk->ShowPlayerMessage(8, c.sText.c_str(), kPos, FALSE);
        const TCtUiDeskView::Sign* pSign = MessageSign(8);
        // The case before left a sign up, so finding none here proves that an empty message
        // removes it.
        if (c.sText.empty())
        {
            EXPECT_EQ(nullptr, pSign);
            continue;
        }
        ASSERT_NE(nullptr, pSign) << c.sText;
        EXPECT_EQ(c.sShown, pSign->pText->Text().c_str()) << c.sText;
        EXPECT_EQ(TCtUiDeskView::UI_MESSAGE_WIDTH, pSign->pBG->Width());
        // Still one sign after several messages from the same player: a new one replaces the old
        // one.
        EXPECT_EQ(1u, m_pDesk->GetMessageSigns().size());
    }
    m_pDesk->ShowPlayerMessage(8, "hi", kPos, TRUE);
    m_pDesk->RemovePlayerMessage(8);
    EXPECT_TRUE(m_pDesk->GetMessageSigns().empty());
}

TEST_F(DeskViewTest, TheHouseTipStandsBesideThePointerAndInsideTheDesk)
{
    // The tip normally starts 16 right of the pointer, 100 giving 116. At 790 that would be past
    // the 800 wide desk, so the tip ends at the pointer instead. Its y is 40 above the pointer,
    // 200 giving 160, but 30 below it for 20, which gives 50. State 2 turns the background red.
    const struct
    {
        int iX, iY, iState;
        bool bLeft;  // placed left of the pointer
        int iTipY;   // expected y
        GUiColor bg;
    } cases[] = {
        {100, 200, 1, false, 160, GUiColor(0, 0, 0)},
        {100, 20, 2, false, 50, GUiColor(200, 0, 0)},
        {790, 30, 1, true, -10, GUiColor(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        m_pDesk->ShowHouseTip(c.iX, c.iY, "Villa", "Ann", c.iState, "North 1");
        GUiText* pFirst = m_pDesk->GetHouseTipText(0);
        ASSERT_NE(nullptr, pFirst);
        ASSERT_NE(nullptr, m_pDesk->GetHouseTipText(2));
        // The width depends on the texts and the font, so the expected x is worked out from the
        // width the tip really has.
        const int iW = pFirst->Width();
        EXPECT_EQ(c.bLeft ? c.iX - iW : c.iX + 16, pFirst->Rect().TopLeft().X()) << c.iX;
        EXPECT_EQ(c.iTipY, pFirst->Rect().TopLeft().Y()) << c.iY;
        EXPECT_TRUE(pFirst->IsVisible());
        // The second line has the same y in all cases although the first one moves, so its
        // position is relative to the first.
        EXPECT_EQ(TCtUiDeskView::kTipLineHeight, m_pDesk->GetHouseTipText(1)->Rect().TopLeft().Y());
        EXPECT_TRUE(c.bg == pFirst->BackgroundColor()) << c.iState;
    }
    m_pDesk->DeleteHouseTip();
    EXPECT_EQ(nullptr, m_pDesk->GetHouseTipText(0));
    EXPECT_EQ(nullptr, m_pDesk->GetHouseTip());
}

TEST_F(DeskViewTest, AnOpenPopupMenuStopsTheTipsAndIndexTenIsNeverClosed)
{
    EXPECT_TRUE(m_pDesk->IsPopupMenuClosed(6));
    EXPECT_FALSE(m_pDesk->IsPopupMenuClosed(10));
    EXPECT_FALSE(m_pDesk->IsPopupMenuClosed(-1));
    m_Ui.m_pMenu->m_iShown = 6;
    EXPECT_FALSE(m_pDesk->IsPopupMenuClosed(6));
    // Menu 6 is the one shown now, and with it open the call makes no tip at all, not a hidden
    // one.
    m_pDesk->ShowHouseTip(100, 200, "Villa", "Ann", 1, "North 1");
    EXPECT_EQ(nullptr, m_pDesk->GetHouseTipText(0));
    EXPECT_EQ(nullptr, m_pDesk->GetHouseTip());

    // The item tip asks menu 9 for an item for sale, 8 otherwise.
    m_Ui.m_pMenu->m_iShown = 9;
    // The sixth argument marks an item for sale. With menu 9 shown, the call with 1 is stopped and
    // the one with 0 goes through, since that one asks about menu 8.
    m_pDesk->ShowHouseItemTip(100, 20, "Sword", 0, "x", 1, 0, 20, 0);
    EXPECT_EQ(nullptr, m_pDesk->GetHouseItemTipText(0));
    m_pDesk->ShowHouseItemTip(100, 20, "Sword", 0, "x", 0, 0, 20, 0);
    GUiText* pFirst = m_pDesk->GetHouseItemTipText(0);
    ASSERT_NE(nullptr, pFirst);
    // Near the top the item tip goes 32 below the pointer, 20 giving 52; with room above it goes
    // 42 higher, 200 giving 158. The last argument set to 1 changes the background from black to
    // orange.
    EXPECT_EQ(52, pFirst->Rect().TopLeft().Y());
    EXPECT_TRUE(GUiColor(0, 0, 0) == pFirst->BackgroundColor());
    m_pDesk->ShowHouseItemTip(100, 200, "Sword", 0, "x", 0, 0, 20, 1);
    ASSERT_NE(nullptr, m_pDesk->GetHouseItemTipText(0));
    EXPECT_EQ(158, m_pDesk->GetHouseItemTipText(0)->Rect().TopLeft().Y());
    EXPECT_TRUE(GUiColor(255, 120, 0) == m_pDesk->GetHouseItemTipText(0)->BackgroundColor());
    m_pDesk->ResetUI();
    EXPECT_EQ(nullptr, m_pDesk->GetHouseItemTipText(0));
}

TEST_F(DeskViewTest, HiddenLabelsTakeNoClick)
{
    TCtGroundItemNames* pNames = m_pDesk->GetItemNames();
    ASSERT_NE(nullptr, pNames);
    // Without an item system nothing is shown, and a hidden set takes no press.
    m_pDesk->ShowItemNames();
    EXPECT_FALSE(pNames->IsShown());
    EXPECT_EQ(0, pNames->HitTest(GUiPoint(5, 5)));
    EXPECT_FALSE(pNames->OnLClick(GUiPoint(5, 5)));
    // Removing an item that has no label must be harmless and must not add an entry.
    pNames->Remove(70);
    EXPECT_TRUE(pNames->GetLabels().empty());
}

TEST_F(DeskViewTest, TheCityViewWithoutAViewerTakesNoClickAndNoEvent)
{
    auto* pCity = dynamic_cast<TCtUiCityView*>(m_Ui.Get(TCTGAMEUISYSTEM_CITYVIEW));
    ASSERT_NE(nullptr, pCity);
    EXPECT_FALSE(pCity->IsVisible());
    EXPECT_EQ(0, pCity->OnLClick(pCity->GetCloseButton()));
    EXPECT_EQ(0, pCity->OnLClick(pCity->GetCaption(3)));
    // Mouse and key events alike are answered with 0, so a city view without a viewer does not
    // take input away from the other screens.
    for (uint32_t id : {GUIEVENT_MOUSE_MOVE, GUIEVENT_L_MOUSE_UP, GUIEVENT_L_MOUSE_DOWN, GUIEVENT_KEY_DOWN})
        EXPECT_EQ(0, pCity->OnEvent(pCity, GUiEvent(id, 1, 2, 'A'))) << id;
    // The widgets stand where the screen's size puts them.
    EXPECT_EQ(800 - 160, pCity->GetNameButton()->Rect().TopLeft().X());
    EXPECT_EQ(38, pCity->GetNameButton()->Rect().TopLeft().Y());
    EXPECT_EQ(800 - 100, pCity->GetCloseButton()->Rect().TopLeft().X());
    EXPECT_EQ(600 - 60, pCity->GetCloseButton()->Rect().TopLeft().Y());
    // Caption indices end before 12; a request past the end gives nullptr.
    EXPECT_EQ(nullptr, pCity->GetCaption(12));
}

TEST_F(DeskViewTest, ThePlayersSignCallsReachTheDeskViewAsTypedCalls)
{
    // The host is not told which UI to use, so the stage must already know this one for the calls
    // below to arrive.
    ASSERT_EQ(&m_Ui, m_pStage->Stage().GetUISystem());
    AddPlayer(7);
    TCtPlayerHost host;
    // The host takes the type before the text, while SetShopSign takes the text before the type.
    // The check of the text below would fail if the two were mixed up on the way.
    host.ShowShopSign(7, 1, "Goods");
    ASSERT_EQ(1u, m_pDesk->GetShopSigns().size());
    EXPECT_STREQ("Goods", m_pDesk->GetShopSigns()[0].pText->Text().c_str());
    host.ShowShopSign(7, 0, GUtString());
    EXPECT_TRUE(m_pDesk->GetShopSigns().empty());

    const float afPos[] = {1.0f, 2.0f, 3.0f};
    host.ShowPlayerMessage(7, "hello", afPos, FALSE);
    ASSERT_NE(nullptr, MessageSign(7));
    EXPECT_STREQ("hello", MessageSign(7)->pText->Text().c_str());
    host.RemovePlayerMessage(7);
    EXPECT_EQ(nullptr, MessageSign(7));
}
