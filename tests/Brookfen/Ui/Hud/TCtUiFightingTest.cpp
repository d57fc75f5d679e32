// The combat HUD inside the real game UI system, on the fake clock: cast and timed bars, the warm-up and
// the centre message's fade, the status column's places and the buff tip's time line and layout.
#include "Brookfen/Ui/Hud/TCtUiFighting.h"

#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiBuffTip.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CharacterScreenFixtures.h"
#include "support/FightingFixtures.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace
{
// The HUD and the buff tip as the game UI creates them, on a 1024 x 768 screen. Time moves only
// when a test advances the clock, and the HUD notices it only in OnControl, so most tests go
// through WarmUp and Step.
class FightingHudTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        // The size and the global resolution are set before the screens are made, because the HUD
        // places its widgets from them. The old resolution is kept, since it is global and other
        // tests read it too.
        m_iWidth = 1024;
        m_iHeight = 768;
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_iResolutionX = 1024;
        g_iResolutionY = 768;
        UiFixture::SetUp();
        m_pUI = std::make_unique<TCtGameUiSystem>(nullptr, m_iWidth, m_iHeight);
        m_pUI->CreateAllUI(0);
        m_pUI->CreateAllUI(1);
        m_pHud = dynamic_cast<TCtUiFighting*>(m_pUI->Get(TCTGAMEUISYSTEM_FIGHTING));
        m_pTip = dynamic_cast<TCtUiBuffTip*>(m_pUI->Get(TCTGAMEUISYSTEM_BUFF_TIP));
        ASSERT_NE(nullptr, m_pHud);
        ASSERT_NE(nullptr, m_pTip);
    }
    void TearDown() override
    {
        // The screens go first, while the resolution they were made for is still set.
        m_pUI.reset();
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }
    // The first 16 updates only count.
    void WarmUp()
    {
        for (int i = 0; i < 16; ++i)
            m_pHud->OnControl(1);
    }
    // Moves the clock and then runs one update. However long the step is, it counts as a single
    // update, which matters for the effects that fade by updates and not by seconds.
    void Step(double dSeconds)
    {
        m_Clock.Advance(dSeconds);
        m_pHud->OnControl(1);
    }

    std::unique_ptr<TCtGameUiSystem> m_pUI;
    TCtUiFighting* m_pHud = nullptr;
    TCtUiBuffTip* m_pTip = nullptr;
    int m_iSavedX = 0;
    int m_iSavedY = 0;
};

TEST_F(FightingHudTest, TimedBarOneTakesItsRangeFromTheTotalAndStandsTopRight)
{
    // Times come in seconds and the bar counts tenths: 4.0 left of 10.0 becomes 40 of 100. The
    // lower end lies a little below zero. The bar begins 100 pixels before the right edge, at 1024
    // - 100 = 924.
    m_pHud->ShowTimedBar(1, 4.0f, 10.0f, 1);
    GUiBar* pBar = m_pHud->TimedBar(1);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_EQ(-6, pBar->MinValue());
    EXPECT_EQ(100, pBar->MaxValue());
    EXPECT_EQ(40, pBar->CurValue());
    EXPECT_EQ(924, pBar->LX());
    EXPECT_EQ(168, pBar->LY());
}

TEST_F(FightingHudTest, CastBarCountsDownItsSecondsAndHides)
{
    WarmUp();
    // With 0 as the last argument the cast starts at once. 2.5 seconds give 25 tenths, then 15 and
    // 5 after one and two seconds; the last step reaches 2.6 seconds, past the end, and the bar
    // hides.
    m_pHud->ShowCastBar(1, 2.5f, 0);
    GUiBar* pBar = m_pHud->CastBar();
    EXPECT_TRUE(m_pHud->IsCastBarVisible());
    EXPECT_EQ(0, pBar->MinValue());
    EXPECT_EQ(25, pBar->MaxValue());
    EXPECT_EQ(25, pBar->CurValue());
    Step(1.0);
    EXPECT_EQ(15, pBar->CurValue());
    Step(1.0);
    EXPECT_EQ(5, pBar->CurValue());
    Step(0.6);
    EXPECT_FALSE(m_pHud->IsCastBarVisible());
}

TEST_F(FightingHudTest, CastBarAfterATimedBarStaysFullUntilItEndsThenCountsTheRest)
{
    WarmUp();
    m_pHud->ShowTimedBar(1, 4.0f, 10.0f, 1);
    Step(2.8);
    // The 1 as last argument makes the cast wait for the timed bar. After 2.8 of 4.0 seconds that
    // bar has 1.2 left, which is taken off the cast: 3.0 - 1.2 = 1.8, so the range is 18.
    m_pHud->ShowCastBar(1, 3.0f, 1);
    GUiBar* pBar = m_pHud->CastBar();
    EXPECT_EQ(0, pBar->MinValue());
    EXPECT_EQ(18, pBar->MaxValue());
    EXPECT_EQ(18, pBar->CurValue());
    // Now 3.8 seconds in: the timed bar still runs, so the cast bar stays full.
    Step(1.0);
    EXPECT_EQ(18, pBar->CurValue());
    // At 4.1 the timed bar ends and the cast begins to count from this update. The next 0.9
    // seconds take 18 down to 9, and one more second passes the end.
    Step(0.3);
    EXPECT_FALSE(m_pHud->TimedBar(1)->IsVisible());
    EXPECT_TRUE(m_pHud->IsCastBarVisible());
    Step(0.9);
    EXPECT_EQ(9, pBar->CurValue());
    Step(1.0);
    EXPECT_FALSE(m_pHud->IsCastBarVisible());
}

TEST_F(FightingHudTest, TimedBarWithNoTotalLeavesAnEmptyBar)
{
    WarmUp();
    // A total of zero gives a range from 0 to 0. The fill must come out as 0 without dividing by
    // that range, and the bar still has to end by itself on the next step.
    m_pHud->ShowTimedBar(1, 0.0f, 0.0f, 1);
    GUiBar* pBar = m_pHud->TimedBar(1);
    EXPECT_EQ(0, pBar->MinValue());
    EXPECT_EQ(0, pBar->MaxValue());
    EXPECT_EQ(0, pBar->Fill());
    Step(0.1);
    EXPECT_FALSE(pBar->IsVisible());
}

TEST_F(FightingHudTest, TimesThatAreNotFiniteOrPastTheBarsRangeAreRefused)
{
    const float fInf = std::numeric_limits<float>::infinity();
    WarmUp();
    // The last two values are finite but too big: 3e9 seconds are 3e10 tenths, more than a 32-bit
    // int can hold. The check has to come before the conversion, because converting such a float
    // to int is undefined.
    for (const float fBad : {std::numeric_limits<float>::quiet_NaN(), fInf, -fInf, 3e9f, -1e30f})
    {
        SCOPED_TRACE(std::to_string(fBad));
        LogCapture log;
        // The bad value is tried once as the remaining time and once as the total; either one is
        // enough for a refusal.
        m_pHud->ShowTimedBar(1, fBad, 10.0f, 1);
        m_pHud->ShowTimedBar(1, 4.0f, fBad, 1);
        EXPECT_FALSE(m_pHud->TimedBar(1)->IsVisible());
        EXPECT_TRUE(log.Saw("refused times"));
        m_pHud->ShowCastBar(1, fBad, 1);
        EXPECT_FALSE(m_pHud->IsCastBarVisible());
        EXPECT_TRUE(log.Saw("refused cast time"));
    }
    // A good message after them shows and ends as ever.
    m_pHud->ShowTimedBar(1, 1.0f, 10.0f, 1);
    EXPECT_EQ(10, m_pHud->TimedBar(1)->CurValue());
    Step(1.1);
    EXPECT_FALSE(m_pHud->TimedBar(1)->IsVisible());
}

TEST_F(FightingHudTest, CastLongerWaitedOnThanItsTimedBarCountsFromZero)
{
    WarmUp();
    m_pHud->ShowTimedBar(1, 4.0f, 10.0f, 1);
    // The timed bar has 4.0 seconds left and the cast takes 1.0, so the rest would be -3.0. It is
    // held at 0, so the bar does not get a negative range.
    m_pHud->ShowCastBar(1, 1.0f, 1);
    EXPECT_EQ(0, m_pHud->CastBar()->MaxValue());
}

TEST_F(FightingHudTest, NothingFadesDuringTheFirstSixteenUpdates)
{
    // The message is shown before the warm-up, so it lives through all sixteen counting updates.
    // It is still fully opaque after them, and the seventeenth is the first to fade it.
    m_pHud->ShowCenterMessage(GUtString("Warp"));
    WarmUp();
    EXPECT_FLOAT_EQ(1.0f, m_pHud->CenterMessage()->GetOpaque());
    m_pHud->OnControl(1);
    EXPECT_LT(m_pHud->CenterMessage()->GetOpaque(), 1.0f);
}

TEST_F(FightingHudTest, CentreMessageFadesOverFortyUpdatesThenEmptiesAndHides)
{
    WarmUp();
    m_pHud->ShowCenterMessage(GUtString("Warp"));
    // After forty updates the message is almost clear but still counts as visible. The limit of
    // 0.001 leaves room for float rounding, and the update after that empties the text and hides
    // it.
    for (int i = 0; i < 40; ++i)
        m_pHud->OnControl(1);
    EXPECT_TRUE(m_pHud->CenterMessage()->IsVisible());
    EXPECT_LT(m_pHud->CenterMessage()->GetOpaque(), 0.001f);
    m_pHud->OnControl(1);
    EXPECT_FALSE(m_pHud->CenterMessage()->IsVisible());
    EXPECT_STREQ("", m_pHud->CenterMessage()->Text().c_str());
}

TEST_F(FightingHudTest, StatusIconsFillColumnsOfEightFromTheRightEdge)
{
    // Icons are 28 apart downwards and the columns 32 apart to the left. Place 7 is at 162 + 7 *
    // 28 = 358; place 8 starts the next column at 992 - 32 = 960, back at the top.
    struct Case
    {
        int n, x, y;
    };
    for (const Case& c : {Case{0, 992, 162}, Case{7, 992, 358}, Case{8, 960, 162}})
    {
        GUiView* pIcon = nullptr;
        m_pHud->CreateStatusIcon(pIcon, c.n, GUtString(""));
        ASSERT_NE(nullptr, pIcon);
        EXPECT_EQ(c.x, pIcon->LX()) << c.n;
        EXPECT_EQ(c.y, pIcon->LY()) << c.n;
        EXPECT_EQ(28, pIcon->Width());
        // The icon is handed out through the reference and not kept in the HUD's own slots, so the
        // test has to delete it.
        delete pIcon;
    }
}

TEST_F(FightingHudTest, StatusIconOfASlotOutsideItsKindIsNone)
{
    // The number of slots depends on the kind: 8 is already outside for kind 0, while kind 6 ends
    // before 25. Kinds themselves run from 0 to 6. All of these give nullptr, not a read past the
    // end.
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(0, 8));
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(6, 25));
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(7, 0));
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(-1, 0));
}

TEST_F(FightingHudTest, BuffTipTimeLineReadsTheLargestUnitsAndRefreshesWhenTheyCanChange)
{
    struct Case
    {
        int iSeconds;
        const char* pText;
        int iSteps;
        bool bRed;
    };
    const std::string sPrefix = "\x99\x94\xE9\x50\x8E\x9E\x8A\xD4\x81\x46";
    // At most the largest units are named, and a zero part is left out: 90061 seconds are a day,
    // an hour and 61 seconds, shown as 1Day1Hour, and 86400 is plain 1Day. The result is the
    // number of steps until the text is made again: 30 while seconds show, 60 times that for
    // hours, and 60 times more for days. Below 60 seconds the text turns red.
    for (const Case& c : {Case{90061, "1Day1Hour", 108000, false}, Case{86400, "1Day", 108000, false},
                          Case{3600, "1Hour", 1800, false}, Case{3599, "59Minute59Second", 30, false},
                          Case{60, "1Minute", 30, false}, Case{59, "59Second", 30, true},
                          Case{0, "0Second", 30, true}})
    {
        EXPECT_EQ(c.iSteps, m_pTip->FormatRemainTime(c.iSeconds)) << c.iSeconds;
        EXPECT_EQ(sPrefix + c.pText, m_pTip->TimeText()->Text().c_str()) << c.iSeconds;
        const GUiColor expected = c.bRed ? GUiColor(255, 32, 32) : GUiColor(255, 255, 255);
        EXPECT_TRUE(m_pTip->TimeText()->Font().Color() == expected) << c.iSeconds;
    }
}

TEST_F(FightingHudTest, BuffTipStandsLeftOfItsIconAndFitsItsNote)
{
    GUiView anchor(700, 162, 28, 28);
    // The tip takes the icon's y and stands 173 to the left of its x, 700 giving 527.
    m_pTip->ShowBuffTip(0, 0, &anchor);
    EXPECT_TRUE(m_pTip->IsVisible());
    EXPECT_EQ(527, m_pTip->LX());
    EXPECT_EQ(162, m_pTip->LY());
    // No item row: the number and "Error" on one line.
    EXPECT_STREQ("0", m_pTip->NameText()->Text().c_str());
    EXPECT_EQ(1, m_pTip->NoteBoard()->CurMessageSize());
    // The time line is placed below the note, and the height follows from it: 40 + 24 = 64. A
    // longer note would move both.
    EXPECT_EQ(40, m_pTip->TimeText()->LY());
    EXPECT_EQ(64, m_pTip->Height());
    EXPECT_EQ(0, m_pTip->GetKind());
    EXPECT_EQ(0, m_pTip->GetSlot());
}

TEST_F(FightingHudTest, BuffTipOfAnUnknownKindStaysClosed)
{
    GUiView anchor(700, 162, 28, 28);
    m_pTip->ShowBuffTip(0, 0, &anchor);
    // The first call opened the tip, so this also shows that an unknown kind closes a tip already
    // open and resets its slot to -1.
    m_pTip->ShowBuffTip(7, 0, &anchor);
    EXPECT_FALSE(m_pTip->IsVisible());
    EXPECT_EQ(-1, m_pTip->GetSlot());
}

TEST_F(FightingHudTest, BuffTipOfAnEquipmentSlotOutsideItsKindShowsNoTime)
{
    GUiView anchor(700, 162, 28, 28);
    // Slot 4 does not exist for kind 1. The tip still opens, but without a time, and it falls back
    // to the shortest refresh of 30 steps.
    m_pTip->ShowBuffTip(1, 4, &anchor);
    EXPECT_TRUE(m_pTip->IsVisible());
    EXPECT_EQ(30, m_pTip->GetRefreshSteps());
}

TEST_F(FightingHudTest, AimIconTakenAsTheHardwareCursorLeavesItsViewAndArrowHidden)
{
    // No aim icon is set yet, so asking for the arrow alone does not show it.
    m_pHud->ShowAimArrow(TRUE);
    EXPECT_FALSE(m_pHud->AimArrow()->IsVisible());
    // Here the icon becomes the mouse cursor itself, so the view that would draw it stays hidden,
    // and the arrow too, even when it is asked for again.
    m_pHud->SetAimIcon(1, GUtString("aim01"));
    EXPECT_FALSE(m_pHud->AimIcon()->IsVisible());
    m_pHud->ShowAimArrow(TRUE);
    EXPECT_FALSE(m_pHud->AimArrow()->IsVisible());
    m_pHud->SetAimIcon(0, GUtString(""));
    EXPECT_FALSE(m_pHud->AimArrow()->IsVisible());
}

TEST_F(FightingHudTest, OwnBarsFlagFollowsSetOwnBarsOn)
{
    EXPECT_TRUE(m_pHud->IsOwnBarsOn());
    m_pHud->SetOwnBarsOn(FALSE);
    EXPECT_FALSE(m_pHud->IsOwnBarsOn());
    EXPECT_FALSE(m_pHud->OwnHPBar()->IsVisible());
    m_pHud->SetOwnBarsOn(TRUE);
    EXPECT_TRUE(m_pHud->OwnHPBar()->IsVisible());
}

// The HUD over a game stage with the own player and other players.
class FightingHudStageTest : public qmtest::CharacterScreenTest
{
  protected:
    // Builds on the character screen fixture: the own player has id 7, and the sixteen counting
    // updates are already done, so the tests count their own updates from the first fading one.
    void SetUp() override
    {
        qmtest::CharacterScreenTest::SetUp();
        m_pHud = Screen<TCtUiFighting>(TCTGAMEUISYSTEM_FIGHTING);
        ASSERT_NE(nullptr, m_pHud);
        m_pMe = AddMe(7, {}, 0);
        for (int i = 0; i < 16; ++i)
            m_pHud->OnControl(1);
    }
    // The id is set before the player is added, because the HUD looks players up by it.
    TCtPlayer* AddPlayer(int iOID)
    {
        auto* p = new TCtPlayer();
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        m_Factory.m_pPlayers->AddPlayer(p);
        return p;
    }
    TCtUiFighting* m_pHud = nullptr;
    TCtMe* m_pMe = nullptr;
};

TEST_F(FightingHudStageTest, HoveringTheOwnCharacterHidesTheOwnBarsUntilTheHoverEnds)
{
    // The target frame shows the own character's bars now, so the bars at its body are hidden
    // until SetTarget is called with 0, which also sets the target id back to 0.
    m_pHud->SetTarget(1, 7);
    EXPECT_TRUE(m_pHud->IsTargetShown());
    EXPECT_EQ(7, m_pHud->GetTargetOID());
    EXPECT_FALSE(m_pHud->OwnHPBar()->IsVisible());
    m_pHud->SetTarget(0, 7);
    EXPECT_TRUE(m_pHud->OwnHPBar()->IsVisible());
    EXPECT_EQ(0, m_pHud->GetTargetOID());

    // With the own bars switched off by the user's flag, the end of the hover must not bring them
    // back.
    m_pHud->SetOwnBarsOn(FALSE);
    m_pHud->SetTarget(1, 7);
    m_pHud->SetTarget(0, 7);
    EXPECT_FALSE(m_pHud->OwnHPBar()->IsVisible());
}

TEST_F(FightingHudStageTest, AnUnknownTargetChangesOnlyTheShownFlag)
{
    // No player, monster or NPC has this id. The flag is set all the same, but the id stays 0 and
    // no name is shown.
    m_pHud->SetTarget(1, 4321);
    EXPECT_TRUE(m_pHud->IsTargetShown());
    EXPECT_EQ(0, m_pHud->GetTargetOID());
    EXPECT_FALSE(m_pHud->TargetName()->IsVisible());
}

TEST_F(FightingHudStageTest, SkillNameFadesOutOnTheTwentyNinthUpdate)
{
    AddPlayer(11);
    m_pHud->AddSkillName(11, GUtString("Blast"));
    ASSERT_EQ(1u, m_pHud->SkillNames().size());
    // The name is still listed after 28 updates and is taken out of the list on the next one.
    for (int i = 0; i < 28; ++i)
        m_pHud->OnControl(1);
    ASSERT_EQ(1u, m_pHud->SkillNames().size());
    m_pHud->OnControl(1);
    EXPECT_TRUE(m_pHud->SkillNames().empty());
}

TEST_F(FightingHudStageTest, SecondSkillUseOfAPlayerReplacesItsName)
{
    AddPlayer(11);
    m_pHud->AddSkillName(11, GUtString("Blast"));
    // One update in between lets the first name lose some of its life, so the full 1.0 below
    // proves that the new name starts afresh.
    m_pHud->OnControl(1);
    m_pHud->AddSkillName(11, GUtString("Heal"));
    ASSERT_EQ(1u, m_pHud->SkillNames().size());
    EXPECT_STREQ("Heal", m_pHud->SkillNames().front().pText->Text().c_str());
    EXPECT_FLOAT_EQ(1.0f, m_pHud->SkillNames().front().fLife);
}

TEST_F(FightingHudStageTest, SkillNameOfAnUnknownPlayerOrAnEmptyTextIsNotShown)
{
    AddPlayer(11);
    // Player 12 was not added, so there is nobody to put the name over; player 11 exists, but its
    // text is empty.
    m_pHud->AddSkillName(12, GUtString("Blast"));
    m_pHud->AddSkillName(11, GUtString(""));
    EXPECT_TRUE(m_pHud->SkillNames().empty());
}

TEST_F(FightingHudStageTest, PlayerCodeReachesTheHudsTypedOperations)
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    host.ShowOwnHP(20);
    host.ShowOwnMP(9);
    EXPECT_EQ(20, m_pHud->OwnHPBar()->CurValue());
    EXPECT_EQ(9, m_pHud->OwnMPBar()->CurValue());

    m_pHud->ShowCastBar(1, 2.0f, 0);
    host.HideCastBar();
    EXPECT_FALSE(m_pHud->IsCastBarVisible());

    // A target refresh only while a target is shown.
    host.RefreshTarget(7);
    // No target is shown yet, so the refresh must leave the id at 0 and not open the frame.
    EXPECT_EQ(0, m_pHud->GetTargetOID());
    m_pHud->SetTarget(1, 7);
    m_pHud->SetTarget(0, 0);
    // An unknown id turns the shown flag on but leaves the target id at 0. The 7 below can
    // therefore only come from the refresh.
    m_pHud->SetTarget(1, 4321);
    host.RefreshTarget(7);
    EXPECT_EQ(7, m_pHud->GetTargetOID());
}

// The target frame over the fight world's players, monsters and NPCs, in region 17 whose four areas take
// the fight rule the test gives.
class TargetFrameTest : public FightingHudStageTest
{
  protected:
    enum
    {
        kRegion = 17,
        kWolf = 0x1000100,
        kGuard = 0x1800100,
        kRival = 21,
    };
    void SetUp() override
    {
        FightingHudStageTest::SetUp();
        m_pWorld = std::make_unique<qmtest::FakeFightWorld>();
        // One row of 84 cells, all zero except the first, which is the region's id. The fight
        // rules are filled in later through FightRule.
        std::vector<std::string> vCells(84, "0");
        vCells[0] = std::to_string(kRegion);
        std::unique_ptr<GUtTableListData> pScene(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(pScene.get()));
        m_pStage->Data().m_iRegionID = kRegion;
        // One monster type for each kind the colour test needs. The ids 12 to 14 are the types
        // given to Wolf, and defenceelement picks the icon.
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeRowTable(0, {qmtest::GlobalMonster(12).Set("kind", 1).Set("defenceelement", 3),
                                     qmtest::GlobalMonster(13).Set("kind", 3).Set("defenceelement", 1),
                                     qmtest::GlobalMonster(14).Set("kind", 2).Set("defenceelement", 4)}));
        ASSERT_TRUE(m_pStage->Data().m_GlobalMonsterTable.LoadTable(pRows.get()));
    }
    void TearDown() override
    {
        m_pWorld.reset();
        // A global that the debug test changes; it is put back here so the tests after it see the
        // old value.
        g_iShowStatistics = m_iSavedStatistics;
        FightingHudStageTest::TearDown();
    }
    // Makes the monster in the fight world under the one id kWolf. The type ties it to its table
    // row, and 55 is a value that appears in the debug text.
    TCtMonster* Wolf(int iType, int iLevel)
    {
        TCtMonster* p = m_pWorld->AddMonster(kWolf, GMhVector(10, 10, 0));
        p->SetName(GUtString("Wolf"));
        p->SetLevel(iLevel);
        p->GetAppearanceAttrObj()->m_iTypeID = iType;
        p->GetAppearanceAttrObj()->m_iValue2 = 55;
        return p;
    }
    // Sets all four areas alike, so the result does not depend on which area the players stand in.
    void FightRule(int iRule)
    {
        for (int k = 0; k < 4; ++k)
            m_pStage->Data().GetSceneFNEntry(kRegion)->m_iaFightRule[k] = iRule;
    }
    GUiColor NameColour() const { return m_pHud->TargetName()->Font().Color(); }

    std::unique_ptr<qmtest::FakeFightWorld> m_pWorld;
    // Read when the fixture is constructed, which is before any test body can change the global.
    int m_iSavedStatistics = g_iShowStatistics;
};

TEST_F(TargetFrameTest, AMonsterShowsItsLevelItsKindsColourAndItsElement)
{
    // Level 255 is not told to the player and shows as question marks. Kinds 1 and 3 get a red
    // name and kind 2 a green one; the icon name is "elm" plus the row's defenceelement, so type
    // 12 with 3 gives elm3.
    const struct
    {
        int iType, iLevel;
        const char* pLine;
        GUiColor colour;
        const char* pIcon;
    } cases[] = {
        {12, 255, "Wolf Lv???", GUiColor(255, 0, 0), "elm3"},
        {13, 9, "Wolf Lv9", GUiColor(255, 0, 0), "elm1"},
        {14, 40, "Wolf Lv40", GUiColor(100, 255, 0), "elm4"},
    };
    for (const auto& c : cases)
    {
        Wolf(c.iType, c.iLevel);
        m_pHud->SetTarget(1, kWolf);
        EXPECT_STREQ(c.pLine, m_pHud->TargetName()->Text().c_str()) << c.iType;
        EXPECT_TRUE(NameColour() == c.colour) << c.iType;
        EXPECT_STREQ(c.pIcon, m_pHud->TargetIcon()->GetImageName().c_str()) << c.iType;
        EXPECT_TRUE(m_pHud->TargetIcon()->IsVisible()) << c.iType;
        // No 3D control: the projected point is the origin.
        EXPECT_EQ(-52, m_pHud->TargetIcon()->LX());
        EXPECT_EQ(8, m_pHud->TargetIcon()->LY());
        EXPECT_TRUE(m_pHud->TargetHPBar()->IsVisible());
        EXPECT_FALSE(m_pHud->TargetMPBar()->IsVisible());
        // The hover ends inside the loop, so the icon is hidden again before the next monster is
        // aimed at and each case starts from a closed frame.
        m_pHud->SetTarget(0, kWolf);
        EXPECT_FALSE(m_pHud->TargetIcon()->IsVisible());
    }
}

TEST_F(TargetFrameTest, AnNpcHasAWhiteNameAndNoBarsOrLevel)
{
    TCtNPC* p = m_pWorld->AddNPC(kGuard, GMhVector(10, 10, 0));
    p->SetName(GUtString("Guard"));
    // An NPC gets its bare name, with no level behind it.
    m_pHud->SetTarget(1, kGuard);
    EXPECT_STREQ("Guard", m_pHud->TargetName()->Text().c_str());
    EXPECT_TRUE(NameColour() == GUiColor(255, 255, 255));
    EXPECT_FALSE(m_pHud->TargetHPBar()->IsVisible());
    EXPECT_FALSE(m_pHud->TargetMPBar()->IsVisible());
}

TEST_F(TargetFrameTest, APlayerOutsideTheOwnPartyLosesItsMPBarWhereTheAreaAllowsFights)
{
    m_pWorld->AddPlayer(kRival, GMhVector(10, 10, 0));
    // Rule 0 leaves the MP bar on. Under rules 1 and 2 it goes unless both are in the same party,
    // as with 4 and 4. Two players with 0 are not in a party together: 0 means none, so equal
    // numbers alone are not enough.
    const struct
    {
        int iRule, iOwnParty, iTheirParty;
        bool bMP;
    } cases[] = {
        {0, 0, 0, true}, {1, 0, 0, false}, {1, 4, 5, false}, {1, 4, 4, true}, {2, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        FightRule(c.iRule);
        m_pMe->GetAppearanceAttrObj()->m_iGroup = c.iOwnParty;
        m_pWorld->FindPlayer(kRival)->GetAppearanceAttrObj()->m_iGroup = c.iTheirParty;
        m_pHud->SetTarget(1, kRival);
        EXPECT_TRUE(m_pHud->TargetHPBar()->IsVisible()) << c.iRule;
        EXPECT_EQ(c.bMP, (bool)m_pHud->TargetMPBar()->IsVisible()) << c.iRule << " " << c.iOwnParty;
        m_pHud->SetTarget(0, kRival);
    }
}

TEST_F(TargetFrameTest, DebugInfoAppendsTheIdsToTheName)
{
    Wolf(12, 3);
    g_iShowStatistics = 1;
    m_pHud->SetTarget(1, kWolf);
    // The debug text adds the object id, then m_iValue2 and the type id in brackets. The expected
    // string is built from kWolf, so it follows if that id changes.
    EXPECT_EQ("Wolf Lv3 " + std::to_string(kWolf) + "[55][12]", m_pHud->TargetName()->Text().c_str());
}

// Effect rows: id, icon image, form (0 human, 1 robot, 2 both).
class StatusIconTest : public FightingHudStageTest
{
  protected:
    void SetUp() override
    {
        FightingHudStageTest::SetUp();
        // The skill table is reached through a static pointer. It is pointed at m_Table for the
        // test and must be put back in TearDown, because m_Table is destroyed with the fixture.
        m_pSaved = TFsFightingSystem::ms_pSkillTable1;
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeRowTable(0, {Row(1001, "fire", 0), Row(1002, "gear", 1), Row(1003, "wind", 2)}));
        m_Table.LoadTable(pRows.get());
        TFsFightingSystem::ms_pSkillTable1 = &m_Table;
    }
    void TearDown() override
    {
        TFsFightingSystem::ms_pSkillTable1 = m_pSaved;
        FightingHudStageTest::TearDown();
    }
    // A table row with the cells the status column and the tip read: the name in cell 1, the icon
    // image, and the form in cell 6.
    static qmtest::RowWriter Row(int iID, const char* pIcon, int iForm)
    {
        qmtest::RowWriter r(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
        r.Id(iID).Set(1, "Buff").Set(TFsSkillTable1Entry::ICON_IMAGE_CELL, pIcon).Set(5, "1");
        r.Set(6, std::to_string(iForm)).Set(9, "1").Set(24, "3");
        return r;
    }
    // Writes a skill id into the own player's effect slot, 0 for none. The HUD does not notice
    // until RefreshStatusIcons is called.
    void Effect(int iSlot, int iSkill) { m_pMe->GetPersonalAttrObj()->m_iEffectSkill[iSlot] = iSkill; }

    TFsSkillTable1 m_Table;
    TFsSkillTable1* m_pSaved = nullptr;
};

TEST_F(StatusIconTest, EffectsOfTheOtherFormAndWithoutARowTakeNoPlace)
{
    Effect(0, 1002); // robot only: its icon is made on the place the next one takes
    Effect(1, 999); // no row
    Effect(2, 1001);
    Effect(3, 1003);
    m_pHud->RefreshStatusIcons();
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(6, 1));
    ASSERT_NE(nullptr, m_pHud->StatusIcon(6, 2));
    ASSERT_NE(nullptr, m_pHud->StatusIcon(6, 3));
    // Slots and places are different things. Slot 2 is the first effect with a fitting form, so it
    // gets the first place at y 162, and slot 3 the next one at 162 + 28 = 190.
    EXPECT_EQ(162, m_pHud->StatusIcon(6, 2)->LY());
    EXPECT_EQ(190, m_pHud->StatusIcon(6, 3)->LY());
    EXPECT_EQ(992, m_pHud->StatusIcon(6, 3)->LX());
}

TEST_F(StatusIconTest, UnchangedEffectsKeepTheirIconsAndAFormSwitchRebuildsThem)
{
    Effect(0, 1001);
    m_pHud->RefreshStatusIcons();
    GUiView* pFirst = m_pHud->StatusIcon(6, 0);
    ASSERT_NE(nullptr, pFirst);
    // The icon image is the skill row's own.
    EXPECT_STREQ("fire", pFirst->GetImageName().c_str());
    m_pHud->RefreshStatusIcons();
    // The same pointer means that nothing was rebuilt, so an icon under the mouse stays valid
    // while the effects do not change.
    EXPECT_EQ(pFirst, m_pHud->StatusIcon(6, 0));
    // The form decides which effects have a place, so a change of it forces a rebuild even though
    // the effect ids are the same.
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    m_pHud->RefreshStatusIcons();
    EXPECT_NE(nullptr, m_pHud->StatusIcon(6, 0));
}

TEST_F(StatusIconTest, AFormSwitchRebuildsThePlacesAndKeepsEveryId)
{
    Effect(0, 1001); // human only
    Effect(1, 1003); // both forms
    m_pHud->RefreshStatusIcons();
    EXPECT_EQ(190, m_pHud->StatusIcon(6, 1)->LY());
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    m_pHud->RefreshStatusIcons();
    // The ids stay in their slots in both forms. Only the places move, which is why switching back
    // can restore the first layout.
    EXPECT_EQ(1001, m_pHud->StatusID(6, 0));
    EXPECT_EQ(1003, m_pHud->StatusID(6, 1));
    // The human effect gives up its place.
    EXPECT_EQ(162, m_pHud->StatusIcon(6, 1)->LY());
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 0;
    m_pHud->RefreshStatusIcons();
    EXPECT_EQ(1001, m_pHud->StatusID(6, 0));
    EXPECT_EQ(190, m_pHud->StatusIcon(6, 1)->LY());
    // A slot past the end of the kind reads as id 0, the same as an empty one.
    EXPECT_EQ(0, m_pHud->StatusID(6, 25));
}

TEST_F(StatusIconTest, IconGoneInARebuildClosesItsOpenBuffTip)
{
    Effect(0, 1001);
    m_pHud->RefreshStatusIcons();
    auto* pTip = Screen<TCtUiBuffTip>(TCTGAMEUISYSTEM_BUFF_TIP);
    ASSERT_NE(nullptr, pTip);
    EXPECT_EQ(1, m_pHud->OnMouseIn(m_pHud->StatusIcon(6, 0)));
    EXPECT_TRUE(pTip->IsVisible());
    EXPECT_EQ(6, pTip->GetKind());
    EXPECT_STREQ("Buff", pTip->NameText()->Text().c_str());
    // The effect ends while its tip is open. The rebuild destroys the icon, so no mouse-out would
    // come to close the tip; the HUD has to do it.
    Effect(0, 0);
    m_pHud->RefreshStatusIcons();
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(6, 0));
    EXPECT_FALSE(pTip->IsVisible());
}

TEST_F(StatusIconTest, LeavingTheIconOfTheOpenTipClosesIt)
{
    Effect(0, 1001);
    Effect(1, 1003);
    m_pHud->RefreshStatusIcons();
    auto* pTip = Screen<TCtUiBuffTip>(TCTGAMEUISYSTEM_BUFF_TIP);
    m_pHud->OnMouseIn(m_pHud->StatusIcon(6, 0));
    // The tip belongs to slot 0, so leaving the icon of slot 1 does not concern it. This keeps a
    // tip open when the mouse-out of another icon arrives late.
    m_pHud->OnMouseOut(m_pHud->StatusIcon(6, 1));
    EXPECT_TRUE(pTip->IsVisible());
    m_pHud->OnMouseOut(m_pHud->StatusIcon(6, 0));
    EXPECT_FALSE(pTip->IsVisible());
}

TEST_F(StatusIconTest, WornItemShowsItsIconOnlyWhileItsExpiryIsAheadOfTheServerTime)
{
    // The path to the icon goes through two tables: item 5001 names limitation row 40, and that
    // row gives the icon and the title shown in the tip.
    std::unique_ptr<GUtTableListData> pItems(
        qmtest::MakeRowTable(0, {qmtest::ValidItem(5001).Set("m_iLimitationID", 40)}));
    ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pItems.get()));
    qmtest::RowWriter limit(qmtest::Keyed(11));
    limit.Id(40).Set(8, "clock").Set(9, "Timed Coat").Set(10, "Lasts");
    std::unique_ptr<GUtTableListData> pLimits(qmtest::MakeRowTable(0, {limit}));
    ASSERT_TRUE(m_pStage->Data().m_LimitationItemTable.LoadTable(pLimits.get()));
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[0] = 5001;
    // No client: the server time reads 0, which an expiry of 0 does not pass.
    m_pHud->RefreshStatusIcons();
    EXPECT_EQ(nullptr, m_pHud->StatusIcon(0, 0));
    // With the server time at 0 the whole 90061 seconds remain. That is more than a day, so the
    // tip refreshes after 108000 steps.
    m_pMe->GetPersonalAttrObj()->m_iEquipExpire[0] = 90061;
    m_pHud->RefreshStatusIcons();
    GUiView* pIcon = m_pHud->StatusIcon(0, 0);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(992, pIcon->LX());
    EXPECT_EQ(162, pIcon->LY());

    auto* pTip = Screen<TCtUiBuffTip>(TCTGAMEUISYSTEM_BUFF_TIP);
    EXPECT_EQ(1, m_pHud->OnMouseIn(pIcon));
    EXPECT_STREQ("Timed Coat", pTip->NameText()->Text().c_str());
    EXPECT_EQ(108000, pTip->GetRefreshSteps());
    // The tip keeps its distance of 173 from the icon wherever that stands: 992 - 173 = 819.
    EXPECT_EQ(527 + 992 - 700, pTip->LX());
}
} // namespace

namespace
{
// The fighting system's hand-over to the HUD when a player uses a skill.
class CaptionFighting : public TCtFightingSystem
{
  public:
    // The two hand-over methods are made public by the using declarations below, so the test can
    // call them without playing out a whole skill use.
    explicit CaptionFighting(GDsApp* pApp) : TCtFightingSystem(pApp) {}
    using TCtFightingSystem::_ShowOwnSkillCaption;
    using TCtFightingSystem::_ShowPlayerLabel;
};
} // namespace

TEST_F(FightingHudStageTest, TheFightingSystemsSkillCaptionAndPlayerLabelReachTheHud)
{
    GDsApp app{FALSE, 30};
    // The fighting system is given the address of app, so app is declared first and destroyed
    // last.
    CaptionFighting fighting(&app);
    AddPlayer(11);
    // The label of another player goes to the list of names over heads, while the own caption
    // below goes to the centre message; the checks would catch the two being swapped.
    fighting._ShowPlayerLabel(11, GUtString("Blast"));
    ASSERT_EQ(1u, m_pHud->SkillNames().size());
    EXPECT_STREQ("Blast", m_pHud->SkillNames().front().pText->Text().c_str());
    fighting._ShowOwnSkillCaption(GUtString("Warp"));
    EXPECT_STREQ("Warp", m_pHud->CenterMessage()->Text().c_str());
    EXPECT_TRUE(m_pHud->CenterMessage()->IsVisible());
}
