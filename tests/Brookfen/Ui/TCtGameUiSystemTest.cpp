/*
 * Builds the game's full set of screens and checks the registry that holds them, where each screen
 * is reached by a fixed numeric id. Construction runs in two passes: the first makes the desk
 * view, the loading screen and the edge views, and the second fills the ids that remain. Many
 * tests then drive one screen or the whole set through the UI system: saving positions, hiding and
 * restoring, hit tests, the cursor, the tip and the mouse lock. The screens read the common data
 * and the resolution from globals, so the fixture swaps these in before a test and puts the old
 * ones back afterwards.
 */
#include "Brookfen/Ui/TCtGameUiSystem.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/Craft/TCtUiLyric.h"
#include "Brookfen/Ui/Character/TCtUiSkill.h"
#include "Brookfen/Ui/Character/TCtUiFormChange.h"
#include "Brookfen/Ui/Craft/TCtUiSynthesis.h"
#include "Brookfen/Ui/Hud/TCtUiCommonTip.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiFighting.h"
#include "Brookfen/Ui/Social/TCtUiGroup.h"
#include "Brookfen/Ui/Social/TCtUiGroupInfo.h"
#include "Brookfen/Ui/Social/TCtUiGroupRecruit.h"
#include "Brookfen/Ui/Social/TCtUiIMBasicWin.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Ui/Character/TCtUiMap.h"
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"
#include "Brookfen/Ui/Character/TCtUiGameSystem.h"
#include "Brookfen/Ui/Character/TCtUiLoading.h"
#include "Brookfen/Ui/Character/TCtUiOption.h"
#include "Brookfen/Ui/Social/TCtUiPopupMenu.h"
#include "Brookfen/Ui/Social/TCtUiRecruitDialog.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Character/TCtUiStatus.h"
#include "KLib/UI/GUiCursor.h"
#include "KLib/UI/GUiEvent.h"
#include "Platform/PfCallStack.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
// The class of each slot, by id: the whole game reaches screens through these ids.
const char* const kSlotClasses[TCTGAMEUISYSTEM_UI_NUM] = {
    "TCtUiDeskView", "TCtUiLoading", "TCtUiStatus", "TCtUiStatusMin", "TCtUiCommonDialog", "TCtUiMsgBoard",
    "TCtUiSysFunctionBar", "TCtUiShortcut", "TCtUiGPSCaption", "TCtUiGPSMap", "TCtUiGPSEdit", "TCtUiFashion",
    "TCtUiRobotRoom", "TCtUiItemDoc", "TCtUiMediaPlayer", "TCtUiGuildInfo", "TCtUiGuildMember", "TCtUiGuildBulletin",
    "TCtUiNGuildInfo", "TCtUiNGuildMember", "TCtUiNGuildBulletin", "TCtUiMarket", "TCtUiTreasureBox", "TCtUiMarketGiftDialog",
    "TCtUiMarketRecvGiftDialog", "TCtUiRevive", "TCtUiReviveAngel", "TCtUiRobotFunctionBar", "TCtUiAutoGM", "TCtUiGameSystem",
    "TCtUiOldPlayerList", "TCtUiSearchOldPlayer", "TCtUiSearchOldPlayerFail", "TCtUiAttrReset", "TCtUiHouseRgnList", "TCtUiCityView",
    "TCtUiFighting", "TCtUiHouseMain", "TCtUiHouseItemEdit", "TCtUiHouseManagerMember", "TCtUiHouseBroadCastEditor", "TCtUiHouseStyleSelect",
    "TCtUiHouseQuestion", "TCtUiHouseUpdate", "TCtUiHouseInfo", "TCtUiLeaveHouseEditMode", "TCtUiHouseBackgroundItemList", "TCtUiHouseItemLog",
    "TCtUiAiTalkBoard", "TCtUiItem", "TCtUiTradeNPC", "TCtUiTradePC", "TCtUiFriendList", "TCtUiIMBasicWin",
    "TCtUiIMBasicWin", "TCtUiIMBasicWin", "TCtUiIMBasicWin", "TCtUiEMEditor", "TCtUiSkill", "TCtUiNumberDialog",
    "TCtUiTextDialog", "TCtUiMake", "TCtUiPopupMenu", "TCtUiRepair", "TCtUiRefine", "TCtUiGroup",
    "TCtUiRunHorse", "TCtUiRunHorse", "TCtUiShop", "TCtUiOpenRepairShop", "TCtUiGoRepairShop", "TCtUiAddShopItem",
    "TCtUiGroupInfo", "TCtUiChannelSwitch", "TCtUiSMS", "TCtUiEnterPKScene", "TCtUiPKRanking", "TCtUiQuestLog",
    "TCtUiPet", "TCtUiMap", "TCtUiQuestDialogList", "TCtUiQuestDialog", "TCtUiNewPlayerTipByPic", "TCtUiNewPlayerTipByText",
    "TCtUiNewPlayerTipButton", "TCtUiEvent", "TCtUiEventConfirmDialog", "TCtUiEventCancelDialog", "TCtUiBuffTip", "TCtUiOption",
    "TCtUiGuildAidRate", "TCtUiGuildIconList", "TCtUiNpcRepair", "TCtUiGroupRecruit", "TCtUiRecruit", "TCtUiRecruitPop",
    "TCtUiRecruitDialog", "TCtUiPayBank", "TCtUiPayBankConfirm", "TCtUiLimitGauge", "TCtUiMarketBuyConfirm", "TCtUiFortune",
    "TCtUiFormChange", "TCtUiLyric", "TCtUiHouseUpdateConfirm", "TCtUiHouseLock", "TCtUiPayMenu", "TCtUiEnthuGuild",
    "TCtUiEnthuGuildRequest", "TCtUiEnthuGuildSetting", "TCtUiEnthuGuildReply", "TCtUiFormatting", "TCtUiMoneyBank", "TCtUiLoginBonus",
    "TCtUiSynthesis",
};

// typeid on a reference to a polymorphic object gives the type of the object itself and not that
// of TCtUiBase. The name is demangled so that it can be compared with the plain class names in
// kSlotClasses.
std::string DynamicClassName(const TCtUiBase& screen)
{
    return Pf::DemangledName(typeid(screen).name());
}

// A UI system whose screen of one id cannot be built.
class FailingUiSystem : public TCtGameUiSystem
{
  public:
    // The base constructor runs before m_iFailing is set and cannot reach the override below. The
    // failing id therefore takes effect in the CreateAllUI calls made once the object is complete.
    FailingUiSystem(int iWidth, int iHeight, int iFailing)
        : TCtGameUiSystem(nullptr, iWidth, iHeight), m_iFailing(iFailing)
    {
    }

  protected:
    // A null return stands for a screen that could not be built. Every other id goes to the real
    // factory, so the rest of the set is the same as in the game.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        return iId == m_iFailing ? nullptr : TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }

  private:
    int m_iFailing;
};

// m_Data belongs to the single test, so positions and resolution records written by one test are
// not seen by the next.
class TCtGameUiSystemTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first, and the globals are pointed at this test's data and size
        // after it.
        UiFixture::SetUp();
        m_pSavedData = g_pCommonData;
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_pCommonData = &m_Data;
        g_iResolutionX = m_iWidth;
        g_iResolutionY = m_iHeight;
    }
    void TearDown() override
    {
        // The globals go back before the fixture ends, since g_pCommonData would otherwise point
        // into a destroyed m_Data.
        g_pCommonData = m_pSavedData;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }
    // The order matters: the first pass fills slots 0 and 1, and the second continues from slot 2.
    static void BuildAll(TCtGameUiSystem& ui)
    {
        ui.CreateAllUI(0);
        ui.CreateAllUI(1);
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData = nullptr;
    int m_iSavedX = 0;
    int m_iSavedY = 0;
};

// The listed rows are samples whose labels don't follow one pattern. Saved positions are stored
// under the label, so a changed label would lose the positions of existing players.
TEST_F(TCtGameUiSystemTest, TheTableHasOneRowPerScreenIdWithItsLabel)
{
    const TCtGameUiSystem::ScreenRow* pRows = TCtGameUiSystem::ScreenTable();
    struct Expect
    {
        int iId;
        const char* pClass;
        const char* pLabel;
        bool bSaved;
    };
    for (const Expect& e :
         {Expect{0, "TCtUiDeskView", "UI_DESKVIEW", false},
          Expect{1, "TCtUiLoading", "TCTGAMEUISYSTEM_LOADING", false},
          Expect{2, "TCtUiStatus", "UI_STATUSWINDOW", true},
          Expect{31, "TCtUiSearchOldPlayer", "UI_FINDOLDERPLAYERCONDITION", false},
          Expect{34, "TCtUiHouseRgnList", "UiHouseRgnList", false},
          Expect{50, "TCtUiTradeNPC", "UI_TRADE_NPC", true}, Expect{67, "TCtUiRunHorse", "UI_AUTOTIP", false},
          Expect{99, "TCtUiLimitGauge", "UI_LIMITOVER_GAUGE", true},
          Expect{110, "TCtUiEnthuGuildReply", "UI_ENTHUGUILD_Reply", false},
          Expect{114, "TCtUiSynthesis", "UI_SYNTHESIS", false}})
    {
        SCOPED_TRACE(e.iId);
        EXPECT_STREQ(e.pClass, pRows[e.iId].pClass);
        EXPECT_STREQ(e.pLabel, pRows[e.iId].pLabel);
        EXPECT_EQ(e.bSaved, pRows[e.iId].bSaved);
    }
    // Rows 66 and 67 have the same class, so the class name cannot tell them apart; the recorded
    // constructor text can.
    EXPECT_STREQ("TCtUiRunHorse(this, 400, 0, GUiColor(77,211,255))", pRows[67].pConstructor);
    int iSaved = 0;
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        iSaved += pRows[i].bSaved ? 1 : 0;
    // The total covers the rows that are not sampled above: a saved flag switched on or off in one
    // of them changes the sum.
    EXPECT_EQ(33, iSaved);
}

// The state is checked between the passes as well: after the first one slot 2 is still empty,
// while the edge views are already there.
TEST_F(TCtGameUiSystemTest, BothPassesFillSlots0To114InOrderAndLeaveTheRestEmpty)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    ui.CreateAllUI(0);
    EXPECT_NE(nullptr, dynamic_cast<TCtUiDeskView*>(ui.Get(0)));
    EXPECT_NE(nullptr, ui.Get(1));
    EXPECT_EQ(nullptr, ui.Get(2));
    ASSERT_NE(nullptr, ui.GetLowerLeftEdge());
    // The edge views are placed from the screen's size. On 800 x 600 the lower left one lies at y
    // 526, the upper left one at y 476 and the right one at x 766.
    EXPECT_EQ(m_iHeight - 74, ui.GetLowerLeftEdge()->LY());
    EXPECT_EQ(m_iHeight - 124, ui.GetUpperLeftEdge()->LY());
    EXPECT_EQ(m_iWidth - 34, ui.GetRightEdge()->LX());
    ui.CreateAllUI(1);
    const TCtGameUiSystem::ScreenRow* pRows = TCtGameUiSystem::ScreenTable();
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        SCOPED_TRACE(i);
        TCtUiBase* pScreen = ui.Get(i);
        ASSERT_NE(nullptr, pScreen);
        // A screen finds its way back to the system through this pointer, so it must name the
        // system that built it.
        EXPECT_EQ(&ui, pScreen->GetUISystem());
    }
    // The registry has 128 slots and the table fills 115 of them, so ids 115 to 127 stay free.
    for (int i = TCTGAMEUISYSTEM_UI_NUM; i < 128; ++i)
        EXPECT_EQ(nullptr, ui.Get(i)) << i;
    EXPECT_NE(nullptr, dynamic_cast<TCtUiStatus*>(ui.Get(TCTGAMEUISYSTEM_STATUSWINDOW)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiFighting*>(ui.Get(TCTGAMEUISYSTEM_FIGHTING)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiIMBasicWin*>(ui.Get(TCTGAMEUISYSTEM_IMWIN_4)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiRunHorse*>(ui.Get(TCTGAMEUISYSTEM_AUTOTIP)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiLimitGauge*>(ui.Get(99)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiSkill*>(ui.Get(58)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiFormChange*>(ui.Get(102)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiLyric*>(ui.Get(103)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiSynthesis*>(ui.Get(114)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiLoading*>(ui.Get(TCTGAMEUISYSTEM_LOADING)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiGameSystem*>(ui.Get(TCTGAMEUISYSTEM_GAMESYSTEM)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiAutoGM*>(ui.Get(TCTGAMEUISYSTEM_AUTOGM)));
}

// A dynamic_cast would also accept a derived class, so the exact type names are compared here,
// against both the table's row and the built object.
TEST_F(TCtGameUiSystemTest, EverySlotHoldsExactlyItsOwnScreenClass)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    const TCtGameUiSystem::ScreenRow* pRows = TCtGameUiSystem::ScreenTable();
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(kSlotClasses[i], pRows[i].pClass);
        ASSERT_NE(nullptr, pRows[i].pCreate);
        TCtUiBase* pScreen = ui.Get(i);
        ASSERT_NE(nullptr, pScreen);
        // Exactly the class, not its base nor a class derived from it.
        EXPECT_EQ(kSlotClasses[i], DynamicClassName(*pScreen));
    }
}

// Id 50 fails to build, yet the slot holds an object with that row's label. The screens after it
// keep their ids: 51, 53, 99 and 114 are still the right ones, and 115 is still empty.
TEST_F(TCtGameUiSystemTest, AScreenThatCannotBeBuiltLeavesAPlaceholderSoLaterIdsStay)
{
    FailingUiSystem ui(m_iWidth, m_iHeight, TCTGAMEUISYSTEM_TRADE_NPC);
    BuildAll(ui);
    ASSERT_NE(nullptr, ui.Get(50));
    EXPECT_STREQ("UI_TRADE_NPC", ui.Get(50)->GetName().c_str());
    EXPECT_STREQ("UI_TRADE_PC", ui.Get(51)->GetName().c_str());
    EXPECT_NE(nullptr, dynamic_cast<TCtUiIMBasicWin*>(ui.Get(53)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiLimitGauge*>(ui.Get(99)));
    EXPECT_STREQ("UI_SYNTHESIS", ui.Get(114)->GetName().c_str());
    EXPECT_EQ(nullptr, ui.Get(115));
}

// The second build must find the slots taken and leave them alone. A replaced screen would break
// pointers held elsewhere and lose the place the player gave it.
TEST_F(TCtGameUiSystemTest, AKeptUiSystemBuildsAndMovesNoScreenForTheNextStage)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    std::vector<TCtUiBase*> before;
    // The empty slots are recorded too, so a screen added a second time at 115 or later would show
    // as a difference.
    for (int i = 0; i < 128; ++i)
        before.push_back(ui.Get(i));
    // A place that no layout would choose, so a screen that was built or placed again could not
    // end up here by chance.
    ui.Get(7)->MoveTo(123, 45);
    GUiView* pEdge = ui.GetRightEdge();
    ui.SetGameStage(nullptr);
    ui.ResetUI();
    BuildAll(ui);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(before[i], ui.Get(i)) << i;
    EXPECT_EQ(123, ui.Get(7)->LX());
    EXPECT_EQ(pEdge, ui.GetRightEdge());
}

// Walks the registry from partly full to full and back: 115 screens are built, 13 more fill it to
// 128, and the next one is refused until a slot is freed.
TEST_F(TCtGameUiSystemTest, RegistryRefusesDuplicatesAndOverflowAndReusesAFreedSlot)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    TCtUiBase* pStatus = ui.Get(2);
    // The screen is already registered, so the call returns 0, sets the duplicate state and leaves
    // the screen in its slot.
    EXPECT_EQ(0, ui.AddUI(pStatus));
    EXPECT_EQ(TCtUiSystem::STATE_DUPLICATE, ui.GetState());
    EXPECT_EQ(pStatus, ui.Get(2));
    for (int i = TCTGAMEUISYSTEM_UI_NUM; i < 128; ++i)
        EXPECT_EQ(1,
                  ui.AddUI(new TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, &ui)));
    // The pointer is kept because the refused screen is offered again below, after a slot has
    // become free.
    auto* pExtra = new TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, &ui);
    EXPECT_EQ(0, ui.AddUI(pExtra));
    EXPECT_EQ(TCtUiSystem::STATE_FULL, ui.GetState());
    EXPECT_EQ(1, ui.DelUI(ui.Get(40)));
    EXPECT_EQ(nullptr, ui.Get(40));
    EXPECT_EQ(1, ui.AddUI(pExtra));
    // Slot 40 is the one free slot, so the new screen takes over that id; ids of removed screens
    // are used again.
    EXPECT_EQ(pExtra, ui.Get(40));
    EXPECT_TRUE(ui.IsUI(40, pExtra));
    EXPECT_FALSE(ui.IsUI(41, pExtra));
    // The valid ids run from 0 to 127, and these are the nearest ones outside. They are answered
    // like an empty slot and must not read past the array.
    for (int iId : {-1, 128})
    {
        EXPECT_EQ(nullptr, ui.Get(iId));
        EXPECT_EQ(TCtUiSystem::STATE_EMPTY_SLOT, ui.GetState());
        EXPECT_FALSE(ui.IsUI(iId, pExtra));
    }
}

// A position is scaled from the current resolution to 800 x 600 before it is stored: 1000 * 800 /
// 1024 is 781.25 and becomes 781, and 384 * 600 / 768 is 300.
TEST_F(TCtGameUiSystemTest, PositionsAreKeptOnThe800By600BaseWithTheRecordedResolution)
{
    g_iResolutionX = 1024;
    g_iResolutionY = 768;
    TCtGameUiSystem ui(nullptr, 1024, 768);
    // FALSE writes to the player's own record and TRUE, used further down, to the default one.
    ui.SaveUIPosition_Config(FALSE, "UI_TEST", 200, 30, 1000, 384);
    int iX = 0, iY = 0, iAnchor = -1;
    ASSERT_TRUE(m_Data.GetWindowPosition(&m_Data.m_UserConfig, "UI_TEST", iX, iY, iAnchor));
    EXPECT_EQ(781, iX);
    EXPECT_EQ(300, iY);
    EXPECT_EQ(0, iAnchor);
    // Scaled past the far edge, the position pulls back; a negative one becomes 0.
    ui.SaveUIPosition_Config(TRUE, "UI_WIDE", 900, 30, -20, 700);
    ASSERT_TRUE(m_Data.GetWindowPosition(&m_Data.m_DefaultUserConfig, "UI_WIDE", iX, iY, iAnchor));
    EXPECT_EQ(0, iX);
    // 700 * 600 / 768 is 546.875, and the fraction is cut off, not rounded.
    EXPECT_EQ(546, iY);
    // Just the player's record is stamped with the resolution; a save to the default one leaves no
    // such label.
    EXPECT_FALSE(m_Data.m_DefaultUserConfig.FindLabel("CURRENT_RESOLUTION"));
    EXPECT_TRUE(ui.UsePlayerUiPos());
    // The search also selects the label: SetParameter takes no label and works on the one found
    // last, so this line must come before the two below.
    ASSERT_TRUE(m_Data.m_UserConfig.FindLabel("CURRENT_RESOLUTION"));
    m_Data.m_UserConfig.SetParameter(0, "800");
    m_Data.m_UserConfig.SetParameter(1, "600");
    // The record now says 800 x 600 while the game runs at 1024 x 768, so the stored positions are
    // not used.
    EXPECT_FALSE(ui.UsePlayerUiPos());
    g_iResolutionX = 800;
    g_iResolutionY = 600;
    EXPECT_FALSE(ui.UsePlayerUiPos()) << "the 800 x 600 record is never the player's own";
}

// With no resolution in either record the answer is no. A default record that matches the current
// size is enough to turn it into yes, without a record of the player's own.
TEST_F(TCtGameUiSystemTest, UsePlayerUiPosFallsBackToTheDefaultRecord)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    EXPECT_FALSE(ui.UsePlayerUiPos());
    m_Data.m_DefaultUserConfig.AddLabel("CURRENT_RESOLUTION");
    m_Data.m_DefaultUserConfig.FindLabel("CURRENT_RESOLUTION");
    m_Data.m_DefaultUserConfig.SetParameter(0, GUtString(m_iWidth));
    m_Data.m_DefaultUserConfig.SetParameter(1, GUtString(m_iHeight));
    EXPECT_TRUE(ui.UsePlayerUiPos());
}

// The key is the label followed by the screen's width, as in "UI_STATUSWINDOW1024", so each width
// keeps its own positions. Rows without the saved flag, such as the shortcut bar, are left out.
TEST_F(TCtGameUiSystemTest, SavedScreensAreKeyedByLabelAndResolutionAndLoadBack)
{
    g_iResolutionX = 1024;
    g_iResolutionY = 768;
    TCtGameUiSystem ui(nullptr, 1024, 768);
    BuildAll(ui);
    TCtUiBase* pStatus = ui.Get(TCTGAMEUISYSTEM_STATUSWINDOW);
    pStatus->MoveTo(30, 40);
    ui.Get(TCTGAMEUISYSTEM_SHORTCUT)->MoveTo(50, 60);
    ui.SaveUiPosition();
    int iX = 0, iY = 0;
    ASSERT_TRUE(m_Data.GetUIPosition("UI_STATUSWINDOW1024", iX, iY));
    EXPECT_EQ(30, iX);
    EXPECT_EQ(40, iY);
    EXPECT_FALSE(m_Data.GetUIPosition("UI_SHORTCUT1024", iX, iY)) << "not a saved screen";
    // Moved away first, so that 30 and 40 can only come back from the stored record.
    pStatus->MoveTo(0, 0);
    ui.LoadUiPosition();
    EXPECT_EQ(30, pStatus->LX());
    EXPECT_EQ(40, pStatus->LY());
}

// The board covers 100 to 300 by 100 to 200 and is visible, yet a point inside it is no hit. The
// bar is an ordinary screen and does count.
TEST_F(TCtGameUiSystemTest, HitTestSkipsTheWorldScreensAndCountsEdges)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    TCtUiBase* pBoard = ui.Get(TCTGAMEUISYSTEM_TALKBOARD);
    pBoard->Width(200);
    pBoard->Height(100);
    pBoard->MoveTo(100, 100);
    pBoard->Visible(TRUE, TRUE);
    EXPECT_FALSE(ui.CheckHitTestUI(150, 150));
    TCtUiBase* pBar = ui.Get(TCTGAMEUISYSTEM_FUNCTIONBAR);
    pBar->Width(50);
    pBar->Height(20);
    pBar->MoveTo(300, 200);
    pBar->Visible(TRUE, TRUE);
    EXPECT_TRUE(ui.CheckHitTestUI(300, 200));
    // The far edges belong to the screen: 300 + 50 is 350 and 200 + 20 is 220, and both still hit.
    // One pixel left of the near edge does not.
    EXPECT_TRUE(ui.CheckHitTestUI(350, 220));
    EXPECT_FALSE(ui.CheckHitTestUI(299, 200));
    pBar->Visible(FALSE, TRUE);
    EXPECT_FALSE(ui.CheckHitTestUI(300, 200));
}

// Screens return to the state they had, but the edge views do not: the right one was hidden before
// the save and is visible after the restore.
TEST_F(TCtGameUiSystemTest, RestoreShowsExactlyTheScreensShownBeforeAndBothEdgeViews)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    ui.Get(6)->Visible(TRUE, TRUE);
    ui.Get(60)->Visible(TRUE, TRUE);
    ui.GetRightEdge()->Visible(FALSE, TRUE);
    // Taken just before the save. An empty slot counts as not shown, so all 128 ids can be
    // compared in the same way.
    std::vector<BOOL> shown;
    for (int i = 0; i < 128; ++i)
        shown.push_back(ui.Get(i) && ui.Get(i)->IsVisible());
    ui.SaveUiStatusAndHide();
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        EXPECT_FALSE(ui.Get(i)->IsVisible()) << i;
    EXPECT_FALSE(ui.GetLowerLeftEdge()->IsVisible());
    ui.RestoreUiStatus();
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(shown[i], ui.Get(i) && ui.Get(i)->IsVisible()) << i;
    EXPECT_TRUE(ui.Get(0)->IsVisible());
    EXPECT_TRUE(ui.GetLowerLeftEdge()->IsVisible());
    EXPECT_TRUE(ui.GetRightEdge()->IsVisible());
}

// The null type still sets its own cursor object; the pointer disappears because the show flag is
// cleared. The next type with a picture must set that flag again.
TEST_F(TCtGameUiSystemTest, CursorTypeZeroHidesThePointerAndFingerSharesTheNormalImage)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    EXPECT_EQ(CURSOR_NORMAL, ui.GetCursorType());
    ui.SetCursorType(CURSOR_NULL);
    EXPECT_FALSE(GUiSystem::IsShowCursor());
    EXPECT_EQ(ui.GetCursorOf(CURSOR_NULL), GUiSystem::Cursor());
    ui.SetCursorType(CURSOR_FINGER);
    EXPECT_TRUE(GUiSystem::IsShowCursor());
    EXPECT_EQ(ui.GetCursorOf(CURSOR_FINGER), GUiSystem::Cursor());
    EXPECT_STREQ("cursor1", TCtUiSystem::CursorImage(CURSOR_FINGER));
    EXPECT_STREQ("cursor5", TCtUiSystem::CursorImage(CURSOR_ATTACK));
    EXPECT_STREQ("cursor4", TCtUiSystem::CursorImage(CURSOR_TALK));
    ui.SetCursorType(9);
    // Type 9 is not accepted, so the finger chosen before it stays.
    EXPECT_EQ(CURSOR_FINGER, ui.GetCursorType());
}

// The second root is built in the child process of the death test, so its end does not take the
// other tests with it.
TEST_F(TCtGameUiSystemTest, ASecondLiveRootEndsTheProgram)
{
    TCtUiSystem first(m_iWidth, m_iHeight);
    EXPECT_DEATH({ TCtUiSystem second(m_iWidth, m_iHeight); }, "");
}

// Near the right edge the tip ends at the pointer: x is the pointer's minus the tip's width. With
// room it starts 16 to the right, so 100 gives 116.
TEST_F(TCtGameUiSystemTest, TheTipGoesBesideThePointerAndFlipsAtTheEdges)
{
    TCtUiSystem root(m_iWidth, m_iHeight);
    auto* pScreen = new TCtUiBase(0, 0, 100, 100, GUtString(), GUiColor(255, 0, 255), TRUE, TRUE, &root);
    root.AddUI(pScreen);
    root.ShowTip("hello", pScreen, pScreen);
    ASSERT_NE(nullptr, root.GetTip());
    // Read after ShowTip, since the expected place at the right edge depends on the width of the
    // tip that is showing.
    const int iW = root.GetTip()->Width();
    GUiSystem::LastMousePosition(GUiPoint(m_iWidth - 10, 5));
    root.UpdateTipPosition();
    EXPECT_EQ(m_iWidth - 10 - iW, root.GetTip()->TextView()->LX());
    // At a pointer y of 5 the tip lies 16 below, at 21. At y 16 it lies 26 above, at -10, so it
    // may reach over the top of the screen.
    EXPECT_EQ(21, root.GetTip()->TextView()->LY());
    GUiSystem::LastMousePosition(GUiPoint(100, 16));
    root.UpdateTipPosition();
    EXPECT_EQ(116, root.GetTip()->TextView()->LX());
    EXPECT_EQ(-10, root.GetTip()->TextView()->LY());
    // Closing the tip's screen hides it and forgets its owners.
    root.SetTipVisible(TRUE);
    EXPECT_TRUE(root.GetTip()->IsVisible());
    pScreen->CloseUi();
    EXPECT_FALSE(root.GetTip()->IsVisible());
    EXPECT_EQ(nullptr, root.GetTipOwnerUI());
}

// While the button is down the desk view is the modal view, so the release reaches it wherever the
// pointer has gone. The release must clear both the lock and the modal view, or the other screens
// would get no mouse.
TEST_F(TCtGameUiSystemTest, APressOnTheWorldKeepsTheMouseUntilTheRelease)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    TCtUiBase* pDesk = ui.Get(TCTGAMEUISYSTEM_DESKVIEW);
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_DOWN, 10, 10));
    EXPECT_TRUE(ui.IsLockMode());
    EXPECT_EQ(pDesk, GUiSystem::Modal());
    pDesk->OnEvent(pDesk, GUiEvent(GUIEVENT_L_MOUSE_UP, 10, 10));
    EXPECT_FALSE(ui.IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    // Scripts pass ids: a missing screen cannot be made exclusive.
    ui.SetExclusiveUI(120);
    // Slot 120 is empty, so the call leaves no modal view behind.
    EXPECT_EQ(nullptr, GUiSystem::Modal());
}
} // namespace

// The party and recruitment ids, with the map, must hold their working classes and not a plain
// TCtUiBase, since callers cast the screen they get by id.
TEST_F(TCtGameUiSystemTest, PartyAndRecruitmentScreensTakeTheirOwnClasses)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    EXPECT_NE(nullptr, dynamic_cast<TCtUiGroup*>(ui.Get(65)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiGroupInfo*>(ui.Get(72)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiMap*>(ui.Get(79)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiGroupRecruit*>(ui.Get(93)));
    EXPECT_NE(nullptr, dynamic_cast<TCtUiRecruitDialog*>(ui.Get(96)));
}

TEST_F(TCtGameUiSystemTest, TheOptionScreenKeepsTheTipSwitchAndThePopupMenuHasNoMenuYet)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    auto* pOption = dynamic_cast<TCtUiOption*>(ui.Get(TCTGAMEUISYSTEM_OPTION));
    ASSERT_NE(nullptr, pOption);
    // The window is centred by fixed offsets: on 800 x 600 it lies at 273, 106.
    EXPECT_EQ(pOption->LX(), m_iWidth / 2 - 127);
    EXPECT_EQ(pOption->LY(), m_iHeight / 2 - 194);
    EXPECT_FALSE(pOption->IsVisible());
    pOption->SetNewbieTip(1);
    EXPECT_EQ(pOption->GetNewbieTip(), 1);
    pOption->SetNewbieTip(0);
    EXPECT_EQ(pOption->GetNewbieTip(), 0);

    auto* pMenus = dynamic_cast<TCtUiPopupMenu*>(ui.Get(TCTGAMEUISYSTEM_POPUP_MENU));
    ASSERT_NE(nullptr, pMenus);
    for (int i : {-1, 0, 9, 10})
        EXPECT_EQ(nullptr, pMenus->GetMenu(i)) << i;
}

// The 2D scene draws every sprite whose own flag is set, whatever its parent's: a part left visible under a
// hidden screen shows on the game stage.
static void CollectDrawnParts(GUiObject* pObject, const std::string& sPath, std::vector<std::string>& drawn)
{
    for (GUiObject* pChild : pObject->Children())
    {
        const std::string sChild = sPath + "/" + typeid(*pChild).name();
        auto* pView = dynamic_cast<GUiView*>(pChild);
        // A view without a picture has no engine object and draws nothing itself, but its children
        // are still visited below.
        if (pView && pView->ResID())
        {
            // The local sprite is a handle for the engine object that the view already has;
            // through it the engine's own visible flag is read instead of the view's.
            LFnSprite sprite;
            sprite.SetObjectID(pView->ResID());
            if (sprite.GetVisible())
                drawn.push_back(sChild + " " + pView->GetImageName().c_str());
        }
        // The walk goes on below parts that are not drawn, because a hidden parent does not stop
        // its children from being drawn.
        CollectDrawnParts(pChild, sChild, drawn);
    }
}

// Once built, the game stage shows its HUD and nothing else: the desk view, the chat board, both function-key
// bars, the shortcut bar, the mini-map with its caption, the combat HUD, the popup menus' holder (it draws
// nothing of its own) and the limit gauge; and no part of any other screen is drawn.
TEST_F(TCtGameUiSystemTest, OnlyTheHudIsShownAndNoPartOfAHiddenScreenIsDrawn)
{
    TCtGameUiSystem ui(nullptr, m_iWidth, m_iHeight);
    BuildAll(ui);
    std::vector<std::string> drawn;
    int iHidden = 0;
    // Shown screens are left out, since their parts are meant to be drawn. The path of a part
    // starts with the screen's id, so a failure tells which screen to look at.
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        if (TCtUiBase* pScreen = ui.Get(i); pScreen && !pScreen->IsVisible())
        {
            ++iHidden;
            CollectDrawnParts(pScreen, std::to_string(i), drawn);
        }
    std::vector<int> shown;
    for (int i = 0; i < TCTGAMEUISYSTEM_UI_NUM; ++i)
        if (ui.Get(i) && ui.Get(i)->IsVisible())
            shown.push_back(i);
    EXPECT_EQ((std::vector<int>{0, 5, 6, 7, 8, 9, 27, 36, 62, 99}), shown);
    // Ten of the 115 screens are shown, which leaves 105. An empty slot is not counted as hidden,
    // so it would make this number too small.
    EXPECT_EQ(TCTGAMEUISYSTEM_UI_NUM - 10, iHidden);
    EXPECT_TRUE(drawn.empty()) << ::testing::PrintToString(drawn);
}

// The HUD's screens at the two layouts they are drawn for, once built and (for those built hidden) once opened:
// a screen with one fixed place keeps it at 1024 x 768, a screen on an edge or centred follows the screen.
TEST_F(TCtGameUiSystemTest, EachHudScreenOpensAtItsPlaceForTheLayout)
{
    using Spot = std::pair<int, int>;
    const auto At = [](const GUiView* p) { return Spot(p->LX(), p->LY()); };
    struct Place
    {
        int iId;
        const char* pWhat;
        Spot at800x600, at1024x768;
    };
    // Places tied to an edge keep their distance from it: the shortcut bar is 434 from the right
    // in both layouts (800 - 366 and 1024 - 590), and the chat board's top is 230 above the bottom
    // (600 - 370 and 768 - 538). The system menu stays centred: 400 - 56 is 344 and 512 - 56 is
    // 456.
    const Place kPlaces[] = {
        {TCTGAMEUISYSTEM_STATUSWINDOW, "status window", {0, 0}, {0, 0}},
        {TCTGAMEUISYSTEM_TALKBOARD, "chat board", {1, 370}, {1, 538}},
        {TCTGAMEUISYSTEM_FUNCTIONBAR, "function-key bar", {0, 552}, {0, 720}},
        {TCTGAMEUISYSTEM_SHORTCUT, "shortcut bar", {366, 552}, {590, 720}},
        {TCTGAMEUISYSTEM_GPSCAPTION, "mini-map caption", {672, 0}, {896, 0}},
        {TCTGAMEUISYSTEM_GPSMAP, "mini-map", {672, 18}, {896, 18}},
        {TCTGAMEUISYSTEM_ITEMDOCUMENT, "item document before its first opener", {0, 0}, {0, 0}},
        {TCTGAMEUISYSTEM_ROBOTFUNCTIONBAR, "second function-key bar", {0, 504}, {0, 672}},
        {TCTGAMEUISYSTEM_GAMESYSTEM, "system menu", {344, 210}, {456, 294}},
        {TCTGAMEUISYSTEM_FIGHTING, "combat HUD", {0, 0}, {0, 0}},
        {TCTGAMEUISYSTEM_SKILL, "skill window", {0, 0}, {0, 0}},
        {TCTGAMEUISYSTEM_EVENT, "event window", {0, 0}, {0, 0}},
        {99, "limit gauge", {307, 3}, {307, 3}},
    };
    struct Layout
    {
        int iWidth, iHeight;
        // A pointer to a member picks the column of the table that belongs to this layout, so one
        // loop serves both.
        Spot Place::*pAt;
        Spot lowerLeftEdge, upperLeftEdge, rightEdge;
    };
    for (const Layout& layout : {Layout{800, 600, &Place::at800x600, {0, 526}, {0, 476}, {766, 526}},
                                 Layout{1024, 768, &Place::at1024x768, {0, 694}, {0, 644}, {990, 694}}})
    {
        SCOPED_TRACE(layout.iWidth);
        g_iResolutionX = layout.iWidth;
        g_iResolutionY = layout.iHeight;
        // The UI library keeps a screen size of its own besides the two globals, and all of them
        // must agree before the screens are built.
        GUiSystem::SetScreenSize(layout.iWidth, layout.iHeight);
        TCtGameUiSystem ui(nullptr, layout.iWidth, layout.iHeight);
        BuildAll(ui);
        EXPECT_EQ(layout.lowerLeftEdge, At(ui.GetLowerLeftEdge()));
        EXPECT_EQ(layout.upperLeftEdge, At(ui.GetUpperLeftEdge()));
        EXPECT_EQ(layout.rightEdge, At(ui.GetRightEdge()));
        for (const Place& place : kPlaces)
        {
            SCOPED_TRACE(place.pWhat);
            TCtUiBase* pScreen = ui.Get(place.iId);
            ASSERT_NE(nullptr, pScreen);
            EXPECT_EQ(place.*layout.pAt, At(pScreen));
            // The item document gets its place from whoever opens it, so it is checked only as
            // built. A screen that is already visible is skipped because the switch below would
            // close it.
            if (place.iId == TCTGAMEUISYSTEM_ITEMDOCUMENT || pScreen->IsVisible())
                continue;
            pScreen->UIOnOffSwitch();
            EXPECT_TRUE(pScreen->IsVisible());
            // Opening may place the screen anew, so the position is compared a second time.
            EXPECT_EQ(place.*layout.pAt, At(pScreen)) << "opened";
        }
    }
    // TearDown restores the two globals but not this size, so it is set back here for what runs
    // next.
    GUiSystem::SetScreenSize(m_iWidth, m_iHeight);
}
