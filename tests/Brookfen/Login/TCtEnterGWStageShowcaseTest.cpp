// The character showcase of the gateway stage in a tiny "loginfly" scene: the preview characters, the page
// walks, the focus and idle motions, and the creation showcase from the walk-up to the walk to the slot or
// the removal. The ticks come from the test; random numbers from a seam.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/Utility/GUtTasker.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "support/LoginflyScene.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>

namespace
{
// Drives the gateway stage through its character showcase by hand-fed ticks and checks where the
// preview characters stand, what pose they hold and which screen shows. A test usually builds the
// stage, feeds it a character list, ticks until the first page has walked in, and only then turns
// pages, creates or deletes. Server answers are played by calling the stage's On... handlers
// directly. The universe travels through the shared common data, so a test that wants the loaded
// scene hands it over before building the stage. Random draws come from a queue the test fills.
class ShowcaseStage : public TCtEnterGWStage
{
  public:
    ShowcaseStage() : TCtEnterGWStage(nullptr, 800, 600) {}
    std::deque<int> rolls;
    std::vector<std::pair<int, int>> asked;

  protected:
    // Queued rolls are handed out in order and are not held to the asked range, so a test queues
    // exactly the value it wants back. With the queue empty the draw is the lower bound, which
    // keeps unplanned draws predictable.
    int _RandInt(int iMin, int iMax) override
    {
        asked.push_back({iMin, iMax});
        if (rolls.empty())
            return iMin;
        const int r = rolls.front();
        rolls.pop_front();
        return r;
    }
};

// Only the first two axes count, so a difference in height does not disturb the measured walking
// distance.
float GroundDistance(const float* a, const float* b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

class ShowcaseTest : public UiFixture
{
  protected:
    // The common data pointer and the 800 x 600 resolution are in place before a stage is built,
    // and the resolution matches the size the stage is constructed with.
    void SetUp() override
    {
        UiFixture::SetUp();
        MSnDominator::ResetForTests();
        MSnDominator::Initialize();
        m_pOldData = g_pCommonData;
        g_pCommonData = &m_Data;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
        qmtest::WriteLoginflyScene(m_Folder.Path());
    }
    // The order matters: the stage goes first because it works with the universe, then the
    // universe is taken out of the common data and deleted here, and only then is the old data
    // pointer put back and the dominator reset. A null universe is fine for delete.
    void TearDown() override
    {
        m_pStage.reset();
        delete m_Data.TakeUniverse();
        g_pCommonData = m_pOldData;
        MSnDominator::ResetForTests();
        UiFixture::TearDown();
    }
    // The universe the login stage leaves: "loginfly" already loaded.
    void HandOverScene()
    {
        auto* pUniverse = new MSnUniverse(0, 0, 0, 0, 10);
        pUniverse->SetSPSPath(".\\data\\scene\\");
        ASSERT_TRUE(pUniverse->LoadSPS("loginfly", TRUE, TRUE, TRUE, TRUE, ""));
        m_Data.SetUniverse(pUniverse);
    }
    // The old stage is destroyed before the new one is constructed. The assignment alone would
    // construct the new stage first, and two would be alive for a moment.
    ShowcaseStage& Build()
    {
        m_pStage.reset();
        m_pStage = std::make_unique<ShowcaseStage>();
        return *m_pStage;
    }
    // Fills the named slots with values that can be told apart: slot 1 gets ID 101, sex 1, hair 9,
    // face 3 and the name "1". Slots not named keep the message's defaults and count as empty.
    static TEgMsgPlayerData List(std::initializer_list<int> slots)
    {
        TEgMsgPlayerData list;
        for (int i : slots)
        {
            list.m_aiList[TEgMsgPlayerData::kFieldID][i] = 100 + i;
            list.m_aiList[TEgMsgPlayerData::kFieldSex][i] = i % 2;
            list.m_aiList[TEgMsgPlayerData::kFieldHair][i] = 9;
            list.m_aiList[TEgMsgPlayerData::kFieldFace][i] = 3;
            list.m_asName[i] = GUtString(i);
        }
        return list;
    }
    // One tick is an Update followed by a LateUpdate, both with a step of 1. Position checks rely
    // on both halves having run.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            m_pStage->Update(1);
            m_pStage->LateUpdate(1);
        }
    }
    // The null check ends this helper before the position is read, but the calling test goes on.
    // The height is compared too, unlike in GroundDistance.
    static void ExpectAt(const float* pfWant, TCtPlayer* p, const char* pWhat)
    {
        ASSERT_NE(nullptr, p) << pWhat;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pfWant[i], p->Position()[i], 0.01f) << pWhat << " axis " << i;
    }

    TempFolder m_Folder{true};
    TCtCommonData m_Data;
    TCtCommonData* m_pOldData = nullptr;
    std::unique_ptr<ShowcaseStage> m_pStage;
};
} // namespace

TEST_F(ShowcaseTest, TheListsCharactersWalkInFromThePageEntryAndTheFirstTwoPlacesAreReached)
{
    HandOverScene();
    ShowcaseStage& stage = Build();
    ASSERT_NE(nullptr, stage.GetUniverse());
    // Three slots make a page. Slots 0 to 2 are the first page, and slot 4 is on the second in
    // column 4 % 3 = 1, which is why it is expected at place 1 below.
    stage.OnPlayerData(List({0, 1, 2, 4}));
    for (int s : {0, 1, 2, 4})
    {
        ASSERT_NE(nullptr, stage.GetPlayer(s)) << s;
        EXPECT_EQ(stage.GetUniverse(), stage.GetPlayer(s)->QueryParentSpace()) << s;
    }
    EXPECT_EQ(nullptr, stage.GetPlayer(3));
    EXPECT_EQ(1, stage.GetPlayer(1)->GetSex());
    EXPECT_EQ(9, stage.GetPlayer(1)->GetHair());
    EXPECT_EQ(3, stage.GetPlayer(1)->GetFace());
    // The second page's character waits hidden at its place.
    ExpectAt(TCtEnterGWStage::kPlace[1], stage.GetPlayer(4), "slot 4");
    EXPECT_FALSE(stage.GetPlayer(4)->IsShow());
    EXPECT_FALSE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());

    // The first step puts the first page on the entry, shown, and walks 4 units a tick from there.
    for (int iTick = 1; iTick <= 2; ++iTick)
    {
        Ticks(1);
        for (int s = 0; s < 3; ++s)
        {
            // The first tick gives 4 and the second 8, so being put on the entry and taking the
            // first step happen within the same tick.
            EXPECT_NEAR(4.0f * iTick,
                        GroundDistance(TCtEnterGWStage::kPageEntry, stage.GetPlayer(s)->Position()), 0.01f)
                << s;
            EXPECT_TRUE(stage.GetPlayer(s)->IsShow()) << s;
        }
    }
    // With the two ticks above this makes kPageTurnTicks + 1. The turn is finished, and its task
    // freed, only on that extra tick.
    Ticks(TCtEnterGWStage::kPageTurnTicks - 1);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_TRUE(stage.GetTasker()->GetTask(TCtEnterGWStage::kTaskTurnPage)->IsFree());
    EXPECT_TRUE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    ExpectAt(TCtEnterGWStage::kPlace[0], stage.GetPlayer(0), "place 0");
    ExpectAt(TCtEnterGWStage::kPlace[1], stage.GetPlayer(1), "place 1");
    // Place 2 lies further than the walk's 45 ticks reach.
    EXPECT_GT(GroundDistance(TCtEnterGWStage::kPlace[2], stage.GetPlayer(2)->Position()), 1.0f);
    EXPECT_FALSE(stage.GetPlayer(4)->IsShow());
}

TEST_F(ShowcaseTest, NextPageTurnsForFortyFiveTicksAndTheOldPageLeaves)
{
    HandOverScene();
    ShowcaseStage& stage = Build();
    // Slots 0 and 3 share column 0 on different pages, so both use place 0 and one page turn swaps
    // them.
    stage.OnPlayerData(List({0, 3}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    ASSERT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    stage.NextPage(FALSE);
    EXPECT_EQ(TCtEnterGWStage::kStateTurningPage, stage.GetState());
    EXPECT_FALSE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    // A second turn while one runs restarts nothing.
    stage.PrevPage(FALSE);
    EXPECT_EQ(1, stage.GetPage());
    // The state is checked on both sides of the boundary: after kPageTurnTicks ticks the turn
    // still runs, and one more tick ends it.
    Ticks(TCtEnterGWStage::kPageTurnTicks);
    EXPECT_EQ(TCtEnterGWStage::kStateTurningPage, stage.GetState());
    Ticks(1);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    ExpectAt(TCtEnterGWStage::kPlace[0], stage.GetPlayer(3), "slot 3");
    EXPECT_TRUE(stage.GetPlayer(3)->IsShow());
    EXPECT_FALSE(stage.GetPlayer(0)->IsShow());
    // The old page walked toward the exit (450, 360) for the higher page.
    const float kExit[3] = {450.0f, 360.0f, 23.0f};
    // The hidden character keeps its last position, so its progress can still be measured. It only
    // has to be nearer to the exit than its place was, not to have arrived.
    EXPECT_LT(GroundDistance(kExit, stage.GetPlayer(0)->Position()),
              GroundDistance(kExit, TCtEnterGWStage::kPlace[0]));
    // The last page without force arms nothing.
    stage.NextPage(FALSE);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_TRUE(stage.GetTasker()->GetTask(TCtEnterGWStage::kTaskTurnPage)->IsFree());
}

TEST_F(ShowcaseTest, TheFocusedCharacterPlaysAnIdlePoseAfterItsCountdown)
{
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0, 1}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    stage.SetFocus(1);
    EXPECT_EQ(1, stage.GetFocusIndex());
    // Starting from pose 0 makes sure that a later pose 28 can only come from the idle countdown.
    stage.GetPlayer(1)->Pose(0, 2, 0, true, false);
    stage.rolls = {4};
    Ticks(3);
    // Roll 4 picks the fifth idle pose, 28; the countdown starts again at 3.
    EXPECT_EQ(28, stage.GetPlayer(1)->CurrentPose());
    EXPECT_EQ(3, stage.GetIdleCountdown(1));
    // While it plays, the next turn only waits.
    stage.rolls = {0};
    Ticks(3);
    EXPECT_EQ(28, stage.GetPlayer(1)->CurrentPose());
    // The old focus goes back to pose 0.
    stage.SetFocus(0);
    EXPECT_EQ(0, stage.GetPlayer(1)->CurrentPose());
}

TEST_F(ShowcaseTest, CreationWalksUpShapesThePreviewAndWalksToTheSlot)
{
    HandOverScene();
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0, 1}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    stage.OnAskCreatePlayerRslt(2, 1);
    ASSERT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    TCtPlayer* pNew = stage.GetCreatePlayer();
    ASSERT_NE(nullptr, pNew);
    // The preview takes its slot as soon as the creation is granted, so the slot and the creation
    // pointer name the same object long before the server confirms the character.
    EXPECT_EQ(pNew, stage.GetPlayer(2));
    ExpectAt(TCtEnterGWStage::kCreateStart, pNew, "start");
    EXPECT_EQ(1, stage.GetIdleMode(0));
    EXPECT_EQ(0, stage.GetIdleMode(2));
    EXPECT_EQ(120, stage.GetIdleCountdown(2));
    EXPECT_FALSE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    TCtCreatePlayerUi* pCreateUi = stage.GetUiSystem()->GetCreatePlayerUi();
    const float fCameraStart = stage.GetCamera()->MxTargetNode()->Position()[0];
    // The walk-up ends on tick 91. That tick is split by hand so that the pose can be read after
    // Update, and the final position after LateUpdate.
    Ticks(90);
    stage.Update(1);
    EXPECT_EQ(23, pNew->CurrentPose());
    stage.LateUpdate(1);
    ExpectAt(TCtEnterGWStage::kCreateSpot, pNew, "spot");
    EXPECT_TRUE(pCreateUi->IsVisible());
    EXPECT_LT(stage.GetCamera()->MxTargetNode()->Position()[0], fCameraStart);

    // Looks wrap around; the hair value is style x 8 + variant.
    EXPECT_EQ(11, stage.GetCreateFace());
    EXPECT_EQ(15, stage.GetCreateHair());
    // Eight steps lead from face 11 to 19, the last one, and the ninth wraps to 0.
    for (int i = 0; i < 8; ++i)
        stage.NextCreateFace();
    EXPECT_EQ(19, stage.GetCreateFace());
    stage.NextCreateFace();
    EXPECT_EQ(0, stage.GetCreateFace());
    stage.NextCreateHair();
    EXPECT_EQ(0, stage.GetCreateHair());
    stage.PrevCreateHair();
    EXPECT_EQ(15, stage.GetCreateHair());
    // Eight steps go once round the variants 0 to 7 and end at 0 again, so one step back gives 7.
    for (int i = 0; i < 8; ++i)
        stage.NextCreateHairSub();
    EXPECT_EQ(0, stage.GetCreateHairSub());
    stage.PrevCreateHairSub();
    EXPECT_EQ(7, stage.GetCreateHairSub());
    // Style 15 and variant 7 give 15 x 8 + 7 = 127, and the preview wears the value at once.
    EXPECT_EQ(127, pNew->GetHair());
    // The sex is 0 or 1, and a 2 comes out as 0, so adding one to the current value switches
    // between the two.
    stage.SetCreateSex(2);
    EXPECT_EQ(0, stage.GetCreateSex());
    stage.SetCreateSex(1);
    EXPECT_EQ(1, pNew->GetSex());

    // Points: none below 1, six to spend, a seventh refused.
    stage.AddBasicAttr(3, -1);
    EXPECT_EQ(1, stage.GetCreateBasicAttr(3));
    EXPECT_EQ(6, stage.GetFreePoints());
    // One point for each of the six attributes raises them from 1 to 2 and empties the pool, so
    // the extra point below must leave attribute 1 at 2.
    for (int a : {1, 2, 3, 4, 5, 6})
        stage.AddBasicAttr(a, 1);
    EXPECT_EQ(0, stage.GetFreePoints());
    stage.AddBasicAttr(1, 1);
    EXPECT_EQ(2, stage.GetCreateBasicAttr(1));
    EXPECT_EQ(0, stage.GetFreePoints());

    // The name and the fully spent points are both set before the request. With points left over
    // the stage stays in creation and shows a notice instead.
    pCreateUi->GetNameEdit()->Text("Neo");
    stage.CreatePlayer();
    ASSERT_EQ(TCtEnterGWStage::kStateCreateSent, stage.GetState());
    // Confirming the creation draws new idle countdowns for the other characters, and this roll
    // becomes the one of slot 0.
    stage.rolls = {50};
    stage.OnCreatePlayerRslt(0, 777);
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(777, pNew->GetOID());
    EXPECT_EQ(777, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldID][2]);
    EXPECT_EQ(1, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldSex][2]);
    EXPECT_EQ(2, stage.GetPlayerData().m_aiList[TEgMsgPlayerData::kFieldBasicAttr0 + 1][2]);
    EXPECT_STREQ("Neo", stage.GetPlayerData().m_asName[2].c_str());
    EXPECT_FALSE(pCreateUi->IsVisible());
    // Slots 0 to 2 are now filled. A full first page opens the next one, so there is still a free
    // slot to create in.
    EXPECT_EQ(1, stage.GetLastPage());
    // Others calm down with a fresh countdown.
    EXPECT_EQ(50, stage.GetIdleCountdown(0));
    EXPECT_EQ(0, stage.GetIdleMode(0));

    const GUtTask* pWalk = stage.GetTasker()->GetTask(TCtEnterGWStage::kTaskWalkToSlot);
    ASSERT_FALSE(pWalk->IsFree());
    // The length of the walk is read from its task instead of being fixed here, and the task ends
    // one tick after m_iEnd. The preview then becomes an ordinary character: the same object stays
    // in slot 2, and only the creation pointer is cleared.
    Ticks(pWalk->m_iEnd + 1);
    EXPECT_EQ(nullptr, stage.GetCreatePlayer());
    EXPECT_EQ(-1, stage.GetCreatePlayerIndex());
    EXPECT_EQ(pNew, stage.GetPlayer(2));
    ExpectAt(TCtEnterGWStage::kPlace[2], pNew, "place 2");
    EXPECT_TRUE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    EXPECT_NEAR(TCtEnterGWStage::kCameraHome[0], stage.GetCamera()->MxTargetNode()->Position()[0], 0.01f);
    EXPECT_NEAR(TCtEnterGWStage::kCameraHome[1], stage.GetCamera()->MxTargetNode()->Position()[1], 0.01f);
}

TEST_F(ShowcaseTest, ACancelledCreationRemovesThePreviewWhenTheCameraIsBack)
{
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    stage.OnAskCreatePlayerRslt(1, 1);
    Ticks(91);
    ASSERT_NE(nullptr, stage.GetCreatePlayer());
    stage.CancelCreatePlayer();
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
    EXPECT_EQ(1, stage.GetIdleMode(1));
    EXPECT_EQ(15, stage.GetIdleCountdown(1));
    // Cancelling returns the state to idle immediately, but the preview object stays until the way
    // back is over. Code that runs in between can meet an idle stage that still has a creation
    // player.
    EXPECT_NE(nullptr, stage.GetCreatePlayer());
    EXPECT_FALSE(stage.GetUiSystem()->GetCreatePlayerUi()->IsVisible());
    Ticks(91);
    EXPECT_EQ(nullptr, stage.GetCreatePlayer());
    EXPECT_EQ(nullptr, stage.GetPlayer(1));
    EXPECT_EQ(-1, stage.GetCreatePlayerIndex());
    EXPECT_TRUE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    // Nothing acts without a preview.
    stage.NextCreateFace();
    stage.AddBasicAttr(1, 1);
    EXPECT_EQ(0, stage.GetCreateFace());
    EXPECT_EQ(6, stage.GetFreePoints());
}

TEST_F(ShowcaseTest, ANewCreationWhileTheLastOneWalksToItsSlotKeepsThatCharacter)
{
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    stage.OnAskCreatePlayerRslt(1, 1);
    Ticks(91);
    // The points have to be spent before CreatePlayer goes through. How they are spread does not
    // matter, so all six go to attribute 1.
    for (int a : {1, 1, 1, 1, 1, 1})
        stage.AddBasicAttr(a, 1);
    stage.GetUiSystem()->GetCreatePlayerUi()->GetNameEdit()->Text("A");
    stage.CreatePlayer();
    stage.OnCreatePlayerRslt(0, 5);
    TCtPlayer* pFirst = stage.GetPlayer(1);
    ASSERT_EQ(pFirst, stage.GetCreatePlayer());
    // No tick has passed since the confirmation, so the first character is still on its way and
    // still the creation player. The new grant must take over that role without removing the first
    // from slot 1.
    stage.OnAskCreatePlayerRslt(2, 1);
    EXPECT_EQ(pFirst, stage.GetPlayer(1));
    EXPECT_NE(pFirst, stage.GetCreatePlayer());
    EXPECT_EQ(stage.GetCreatePlayer(), stage.GetPlayer(2));
    // This outlasts the new 91-tick walk-up, so a late end of the first walk would show as a lost
    // character in slot 1.
    Ticks(200);
    EXPECT_EQ(pFirst, stage.GetPlayer(1));
}

TEST_F(ShowcaseTest, ADeletedCharacterLeavesTheShowcase)
{
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0, 1}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    // Deletion takes two steps: the request names the slot, and the reply with result 0 takes the
    // character out.
    stage.DeletePlayer(1);
    stage.OnDeletePlayerRslt(0);
    EXPECT_EQ(nullptr, stage.GetPlayer(1));
    EXPECT_NE(nullptr, stage.GetPlayer(0));
}

TEST_F(ShowcaseTest, ALoginflyUniverseInCapitalsIsNotLoadedAgain)
{
    struct Case
    {
        const char* pLoaded;
        bool bReloaded;
    } kCases[] = {{"LOGINFLY", false}, {"loginfly", false}, {"other", true}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pLoaded);
        auto* pUniverse = new MSnUniverse(0, 0, 0, 0, 10);
        // The path "kept" is a marker. Loading the scene overwrites it with the data folder, so
        // the path tells whether the stage loaded again, while the universe object stays the same
        // in both outcomes.
        pUniverse->SetSPSPath("kept");
        pUniverse->SetSceneName(c.pLoaded);
        m_Data.SetUniverse(pUniverse);
        ShowcaseStage& stage = Build();
        ASSERT_EQ(pUniverse, stage.GetUniverse());
        EXPECT_EQ(c.bReloaded, std::string(".\\data\\scene\\") == stage.GetUniverse()->SPSPath())
            << stage.GetUniverse()->SPSPath() << " " << stage.GetUniverse()->GetSceneName();
        // The stage is gone before the next round replaces the universe it was using.
        m_pStage.reset();
    }
}

TEST_F(ShowcaseTest, ACreationGrantedWhileTheListWalksInWalksOnItsOwn)
{
    HandOverScene();
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0}));
    // The list's walk is only 5 ticks old when the creation is granted. The 91 ticks that follow
    // cover both the rest of that walk and the whole walk-up, so the two tasks overlap.
    Ticks(5);
    stage.OnAskCreatePlayerRslt(2, 1);
    ASSERT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    Ticks(91);
    ExpectAt(TCtEnterGWStage::kCreateSpot, stage.GetCreatePlayer(), "spot");
    ExpectAt(TCtEnterGWStage::kPlace[0], stage.GetPlayer(0), "place 0");
    // The end of the list's walk leaves the creation alone.
    EXPECT_EQ(TCtEnterGWStage::kStateCreating, stage.GetState());
    EXPECT_FALSE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
}

TEST_F(ShowcaseTest, ACreationGivenUpDuringTheWalkUpBringsNoCreationScreen)
{
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0}));
    Ticks(TCtEnterGWStage::kPageTurnTicks + 1);
    stage.OnAskCreatePlayerRslt(1, 1);
    // The cancel comes at tick 40 of the walk-up. The 100 ticks after it pass the moment when the
    // creation screen would have opened, so a walk-up task left running would be noticed.
    Ticks(40);
    stage.CancelCreatePlayer();
    Ticks(100);
    EXPECT_FALSE(stage.GetUiSystem()->GetCreatePlayerUi()->IsVisible());
    EXPECT_EQ(nullptr, stage.GetCreatePlayer());
    EXPECT_TRUE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    EXPECT_EQ(TCtEnterGWStage::kStateIdle, stage.GetState());
}

TEST_F(ShowcaseTest, TheSceneIsDrawnUnderTheScreens)
{
    HandOverScene();
    ShowcaseStage& stage = Build();
    stage.OnPlayerData(List({0, 1}));
    Ticks(2);
    EXPECT_EQ(stage.GetCamera(), MSnCamera::ActiveCamera(0, 0));
    stage.Render(1);
    // The switch is global, so it is cleared right after the render to keep it out of other tests.
    // Only this second render counts a status line frame.
    g_iShowStatistics = 1;
    stage.Render(1);
    g_iShowStatistics = 0;
    EXPECT_EQ(1, stage.GetStatusLine().FrameCount());
    // Going back fades the camera out and hides the selection screen.
    Ticks(TCtEnterGWStage::kPageTurnTicks);
    stage.BackToLogin();
    EXPECT_EQ(1, stage.GetCamera()->FadeMode());
    EXPECT_EQ(28, stage.GetCamera()->FadeFrames());
    EXPECT_FALSE(stage.GetUiSystem()->GetSelectCharUi()->IsVisible());
    EXPECT_EQ(TCtEnterGWStage::kStateLeaving, stage.GetState());
    Ticks(TCtEnterGWStage::kLeaveTicks);
    EXPECT_TRUE(stage.IsBack());
}
