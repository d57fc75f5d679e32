// The system menu: its buttons in site-login mode, the item-card rule, the keys it takes, and what each
// item does to the stage, the common data and the other system screens.
#include "Brookfen/Ui/Character/TCtUiGameSystem.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiOption.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/SystemScreenFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the system menu through a stage and UI system built by the base fixture, in which the
// menu already exists when a test starts. Tests mostly click a button by item number and then read
// what changed in the menu, the stage data, the message board or another system screen. Item
// numbers are fixed, while the row a button takes depends on the login mode in force when the menu
// is built. The command line parameters, the quit flag and the keyboard focus are shared by the
// whole process, so a test that changes them needs them put back.
class GameSystemTest : public qmtest::SystemScreenTest
{
  protected:
    void SetUp() override
    {
        SystemScreenTest::SetUp();
        m_pMenu = Screen<TCtUiGameSystem>(TCTGAMEUISYSTEM_GAMESYSTEM);
        ASSERT_NE(nullptr, m_pMenu);
    }
    void TearDown() override
    {
        // The parameters and the quit flag outlive the fixture. A site-login flag left on would
        // make the next test's menu lack its relogin button, and a quit flag left on would fail
        // the check that Exit is what sets it.
        CParameter::GetParameter().Clear();
        g_bQuitRequested = FALSE;
        SystemScreenTest::TearDown();
    }
    // Takes an item number, not a row, and sends the click straight to the menu's handler, so it
    // works even while the menu is hidden.
    int Click(int iItem) { return m_pMenu->OnLClick(m_pMenu->GetButton(iItem)); }

    TCtUiGameSystem* m_pMenu = nullptr;
};
} // namespace

TEST_F(GameSystemTest, TheMenuIsCentredHiddenAndClosableByEsc)
{
    // Centred on 1024 x 768: (1024 - 112) / 2 = 456 and (768 - 180) / 2 = 294.
    EXPECT_EQ(456, m_pMenu->LX());
    EXPECT_EQ(294, m_pMenu->LY());
    EXPECT_EQ(112, m_pMenu->Width());
    EXPECT_EQ(180, m_pMenu->Height());
    EXPECT_FALSE(m_pMenu->IsVisible());
    EXPECT_TRUE(m_pMenu->CanBeCloseByESC());
    for (int i = 0; i < TCtUiGameSystem::ITEM_COUNT; ++i)
        ASSERT_NE(nullptr, m_pMenu->GetButton(i)) << i;
    // With relogin present item 6 is in the seventh row, at y 24 + 108 = 132.
    EXPECT_EQ(24 + 18 * 6, m_pMenu->GetButton(6)->LY());
}

TEST_F(GameSystemTest, SiteLoginLeavesOutReloginAndTheRowsCloseUp)
{
    // The flag must be on before the constructor runs. The fixture's menu was built without it and
    // has the relogin button, so this test builds a menu of its own.
    CParameter::GetParameter().mIsSiteID = true;
    TCtUiGameSystem menu(m_pUi.get());
    EXPECT_EQ(nullptr, menu.GetButton(TCtUiGameSystem::ITEM_RELOGIN));
    // Item 3 is left out but later items keep their numbers and move up one row: item 4 is at 24 +
    // 18 * 3 = 78, and item 6 at 114 instead of 132.
    const struct
    {
        int iItem;
        const char* pCaption;
        int iY;
    } rows[] = {{0, "Return", 24},      {1, "ItemCard", 42},   {2, "AutoGM", 60},
                {4, "RetrurnChar", 78}, {5, "GameOption", 96}, {6, "Exit", 114}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.pCaption);
        GUiTouch* p = menu.GetButton(r.iItem);
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(r.iY, p->LY());
        EXPECT_EQ(17, p->LX());
        EXPECT_EQ(78, p->Width());
        EXPECT_EQ(18, p->Height());
        EXPECT_STREQ(r.pCaption, p->Caption().c_str());
    }
    // An item's name is a separate string from its caption: item 5 is captioned GameOption.
    EXPECT_STREQ("EnableNewPalyerTip", TCtUiGameSystem::ItemName(5));
}

TEST_F(GameSystemTest, WithoutTheItemCardButtonItsRowStaysEmptyOnEveryShow)
{
    m_pStage->Data().m_iItemCardButton = 0;
    // Shown, hidden and shown again, since a rule applied on the first show alone would let the
    // button come back later.
    for (BOOL bShow : {TRUE, FALSE, TRUE})
    {
        m_pMenu->Visible(bShow, TRUE);
        EXPECT_FALSE(m_pMenu->GetButton(1)->IsVisible());
    }
    EXPECT_TRUE(m_pMenu->GetButton(2)->IsVisible());
    // Unlike in site login the rows do not close up: item 2 stays at 24 + 18 * 2 = 60, below the
    // gap.
    EXPECT_EQ(60, m_pMenu->GetButton(2)->LY());
    // The setting is read again on a show, so the same menu gets its button back without being
    // rebuilt.
    m_pStage->Data().m_iItemCardButton = 1;
    m_pMenu->Visible(TRUE, TRUE);
    EXPECT_TRUE(m_pMenu->GetButton(1)->IsVisible());
}

TEST_F(GameSystemTest, EnterIsTakenOnlyWithTheMenuFocusedAndEveryClickIsHandled)
{
    GUiSystem::Focus(m_pMenu);
    EXPECT_EQ(1, m_pMenu->OnKeyDown(13));
    // Esc is left to the stage even when the menu has the focus. The stage then decides which
    // window it closes.
    EXPECT_EQ(0, m_pMenu->OnKeyDown(27));
    GUiSystem::Focus(m_pUi->Get(TCTGAMEUISYSTEM_TALKBOARD));
    EXPECT_EQ(0, m_pMenu->OnKeyDown(13));
    GUiSystem::Focus(nullptr);

    m_pMenu->ShowUi();
    // A click on the title does nothing but still counts as handled. Only the Return item after it
    // closes the menu.
    EXPECT_EQ(1, m_pMenu->OnLClick(m_pMenu->GetTitle()));
    EXPECT_TRUE(m_pMenu->IsVisible());
    EXPECT_EQ(1, Click(0));
    EXPECT_FALSE(m_pMenu->IsVisible());
}

TEST_F(GameSystemTest, ReloginAndReturnToCharactersLeaveTheStageWithTheirFlags)
{
    struct Case
    {
        int iItem;
        int iReturnFlag;
        int iBonusFlag;
    };
    for (const Case& c : {Case{3, 0, 0}, Case{4, 1, 1}})
    {
        SCOPED_TRACE(c.iItem);
        // Both flags start at the opposite of what one case expects: relogin has to clear the
        // bonus flag, and return to characters has to set the return flag while leaving the bonus
        // flag at 1.
        m_pStage->Data().m_bReturnToSelect = 0;
        m_pStage->Data().SetLoginBonusRefreshed(1);
        m_pUi->GetMessageBoard()->AddMessage("hello", 0);
        // Without a message on the board first, the later check for an empty list would pass even
        // if nothing cleared it.
        ASSERT_NE(0, m_pUi->GetMessageBoard()->GetMessageList()->CurMessageSize());
        m_pMenu->ShowUi();
        Click(c.iItem);
        EXPECT_FALSE(m_pMenu->IsVisible());
        EXPECT_EQ(0, m_pUi->GetMessageBoard()->GetMessageList()->CurMessageSize());
        EXPECT_TRUE(Stage().IsBack());
        EXPECT_EQ(c.iReturnFlag, m_pStage->Data().m_bReturnToSelect);
        EXPECT_EQ(c.iBonusFlag, m_pStage->Data().IsLoginBonusRefreshed());
    }
}

TEST_F(GameSystemTest, GameOptionCopiesTheTipFlagAndTogglesTheOptions)
{
    auto* pOption = Screen<TCtUiOption>(TCTGAMEUISYSTEM_OPTION);
    ASSERT_NE(nullptr, pOption);
    ASSERT_NE(nullptr, m_System.m_pTips);
    m_System.m_pTips->EnableTips();
    Click(5);
    EXPECT_TRUE(pOption->IsVisible());
    EXPECT_EQ(1, pOption->GetNewbieTip());
    // The tip flag is copied on the click that closes the options too: the second click hides the
    // window and still brings the 0 across.
    m_System.m_pTips->DisableTips();
    Click(5);
    EXPECT_FALSE(pOption->IsVisible());
    EXPECT_EQ(0, pOption->GetNewbieTip());
}

TEST_F(GameSystemTest, HelpItemCardAndExit)
{
    TCtUiBase* pHelp = m_pUi->Get(TCTGAMEUISYSTEM_AUTOGM);
    Click(2);
    EXPECT_TRUE(pHelp->IsVisible());
    Click(2);
    EXPECT_FALSE(pHelp->IsVisible());

    Click(1);
    // Comparing the whole list also proves that the click opened exactly one prompt.
    EXPECT_EQ(std::vector<std::string>{"Please keyin ItemCard SN:  modal 23"},
              m_System.m_pPrompts->m_Prompts);

    EXPECT_FALSE(g_bQuitRequested);
    Click(6);
    EXPECT_TRUE(g_bQuitRequested);
    // Items outside the table do nothing.
    m_pMenu->ExecuteMenuItem(7);
    // Valid items run from 0 to 6, so 7 and -1 are the nearest numbers outside on either side.
    m_pMenu->ExecuteMenuItem(-1);
}

TEST_F(GameSystemTest, EscTogglesTheMenuWhenNoOtherClosableScreenIsOpen)
{
    // The key goes to the stage here, not to the menu, and no focused control may take it first.
    GUiSystem::Focus(nullptr);
    EXPECT_EQ(1, Stage().OnKeyDown(27));
    EXPECT_TRUE(m_pMenu->IsVisible());
    Stage().OnKeyDown(27);
    EXPECT_FALSE(m_pMenu->IsVisible());
    // The options window is closable by ESC too: it goes first, the menu stays closed.
    Click(5);
    TCtUiBase* pOption = m_pUi->Get(TCTGAMEUISYSTEM_OPTION);
    ASSERT_TRUE(pOption->IsVisible());
    // One Esc does one thing: it closes the options and does not go on to open the menu.
    Stage().OnKeyDown(27);
    EXPECT_FALSE(pOption->IsVisible());
    EXPECT_FALSE(m_pMenu->IsVisible());
}
