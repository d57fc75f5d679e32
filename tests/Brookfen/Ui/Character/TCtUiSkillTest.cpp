// The skill window over the real skill, item and fighting systems: pages by slot count, the learnable
// column's scrolling, use levels, passive and making skills, learn / forget / use and the busy state,
// drags onto the shortcut bar and the equipment-skill tabs.
#include "Brookfen/Ui/Character/TCtUiSkill.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/DrawnTexts.h"
#include "support/FightingFixtures.h"
#include "support/SkillWindowFixtures.h"

#include "Brookfen/Ui/Trade/TCtUiShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{
// Drives the skill window by clicks and reads back its texts, visibility, selection and the
// messages it sends. A test loads table rows, puts skills into the player's slots, opens the
// window and then clicks; rows and slots changed later show only after a refresh call or a change
// of tab. The base fixture holds the window, the player, the UI system and the recording host that
// the tests share. The selection runs through many checks: 0 is none, 1 to 5 are the rows on the
// left, and the learnable column counts on from 6.
class SkillWindow : public qmtest::SkillWindowTest
{
  protected:
    std::string PageText() const { return Text(m_pWindow->GetPageText()); }
    // One entry for each left row from the top, true where the shadow covers it; comparing the
    // whole vector also fixes the number of rows at five.
    std::vector<bool> Shadows() const
    {
        std::vector<bool> v;
        for (int i = 0; i < TCtUiSkill::kLeftRows; ++i)
            v.push_back(m_pWindow->GetShadow(i)->IsVisible() != FALSE);
        return v;
    }
};
} // namespace

TEST_F(SkillWindow, TheWindowKeepsItsPlaceAndRowsAndShowsPagesBySlotCount)
{
    EXPECT_EQ(448, m_pWindow->Width());
    EXPECT_EQ(320, m_pWindow->Height());
    EXPECT_EQ("UiSkill", std::string(m_pWindow->UiName().c_str()));
    EXPECT_FALSE(m_pWindow->IsVisible());
    for (int r = 0; r < TCtUiSkill::kLeftRows; ++r)
    {
        // Rows lie 30 apart, so the fifth icon stands at 60 + 30 * 4 = 180.
        EXPECT_EQ(16, m_pWindow->GetSkillIcon(r)->LX());
        EXPECT_EQ(60 + 30 * r, m_pWindow->GetSkillIcon(r)->LY());
    }
    for (int r = 0; r < TCtUiSkill::kRightRows; ++r)
    {
        EXPECT_EQ(232, m_pWindow->GetLearnableIcon(r)->LX());
        EXPECT_EQ(60 + 30 * r, m_pWindow->GetLearnableIcon(r)->LY());
    }

    // 10 base slots and 2 extra: three pages, the two extra slots free of shadow on the last one.
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    // Entry 30 holds the extra slots, which add to the 10 of the job: 12 slots at five a page make
    // three pages.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 2;
    Learn(0, 100, 1);
    m_pWindow->ShowUi();
    ASSERT_TRUE(m_pWindow->IsVisible());
    EXPECT_FALSE(m_pWindow->GetPopUpView()->IsVisible());
    EXPECT_EQ("1/3", PageText());
    EXPECT_EQ("Skill100", Text(m_pWindow->GetSkillNameText(0)));
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), Shadows());
    Click(m_pWindow->GetNextPageButton());
    EXPECT_EQ("2/3", PageText());
    Click(m_pWindow->GetNextPageButton());
    EXPECT_EQ("3/3", PageText());
    // Page 3 starts at slot 11, so only its first two rows stand for slots.
    EXPECT_EQ((std::vector<bool>{false, false, true, true, true}), Shadows());
    // Next on the last page must do nothing; the step back to 2/3 then shows that no hidden page
    // was counted.
    Click(m_pWindow->GetNextPageButton());
    EXPECT_EQ("3/3", PageText());
    Click(m_pWindow->GetPrevPageButton());
    EXPECT_EQ("2/3", PageText());

    // No slots at all: one empty page.
    LoadJobSkills({JobSkill(100, 3, 0)}, 0);
    // Both sources of slots have to be zero, and slot 0 is emptied as well, or the old skill could
    // still be named.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 0;
    Learn(0, 0, 0);
    // The window is already open, so the changed slots need an explicit refresh; TRUE also drops
    // the selection.
    m_pWindow->RefreshSkillPage(TRUE);
    EXPECT_EQ("1/1", PageText());
    for (int r = 0; r < TCtUiSkill::kLeftRows; ++r)
        EXPECT_EQ("", Text(m_pWindow->GetSkillNameText(r))) << r;
}

// With 20 skills the offsets are 0, 8 and 16. At 8 there are 12 left, more than eight, so one more
// step is allowed; at 16 only 4 are left and the column stays.
TEST_F(SkillWindow, TheLearnableColumnScrollsByEightWhileMoreThanEightRemain)
{
    std::vector<qmtest::RowWriter> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(JobSkill(100 + i, 2, 0));
    LoadJobSkills(rows, 10);
    m_pWindow->ShowUi();
    EXPECT_EQ("Skill100", Text(m_pWindow->GetLearnableName(0)));
    // Each end is hit twice, so that a click past the limit is seen to change nothing.
    const struct
    {
        bool bDown;
        int iOffset;
    } steps[] = {{true, 8}, {true, 16}, {true, 16}, {false, 8}, {false, 0}, {false, 0}};
    for (const auto& s : steps)
    {
        Click(s.bDown ? m_pWindow->GetScrollDownButton() : m_pWindow->GetScrollUpButton());
        EXPECT_EQ(s.iOffset, m_pWindow->GetLearnableOffset());
        EXPECT_EQ("Skill" + std::to_string(100 + s.iOffset), Text(m_pWindow->GetLearnableName(0)));
    }
    // The table above ended at offset 0, so two steps reach 16 again: rows 0 to 3 hold skills 116
    // to 119 and row 4 has to be blank.
    Click(m_pWindow->GetScrollDownButton());
    Click(m_pWindow->GetScrollDownButton());
    EXPECT_EQ("", Text(m_pWindow->GetLearnableName(4)));
    EXPECT_EQ("10", Text(m_pWindow->GetLearnableAP(3)));
}

TEST_F(SkillWindow, TheUseLevelStaysWithinOneAndTheLearnedLevelAndSurvivesClosing)
{
    LoadJobSkills({JobSkill(100, 5, 0)}, 10);
    qmtest::SkillRowSpec spec;
    spec.iTargetType = 1;
    std::vector<qmtest::SkillRowSpec> specs;
    // One fighting row for each of the five levels of skill 100: use level n reads row 1000 + n,
    // so level 2 is 1002.
    for (int i = 0; i < 5; ++i)
    {
        spec.iID = 1001 + i;
        specs.push_back(spec);
    }
    qmtest::LoadSkillRows(specs);
    Learn(0, 100, 3);
    m_pWindow->ShowUi();
    EXPECT_EQ("1/3", Text(m_pWindow->GetLevelText(0)));
    // Three levels are learned of five, and the learned number is the upper bound. The last step
    // leaves the level at 2, so that the attack sent below cannot be mistaken for the default
    // level 1.
    const struct
    {
        bool bUp;
        const char* pText;
    } steps[] = {{true, "2/3"}, {true, "3/3"}, {true, "3/3"}, {false, "2/3"}, {false, "1/3"}, {false, "1/3"},
                 {true, "2/3"}};
    for (const auto& s : steps)
    {
        Click(s.bUp ? m_pWindow->GetLevelUpButton(0) : m_pWindow->GetLevelDownButton(0));
        EXPECT_EQ(s.pText, Text(m_pWindow->GetLevelText(0)));
    }
    // No row was clicked: the level buttons of row 0 select that row themselves.
    EXPECT_EQ(1, m_pWindow->GetSelected());
    EXPECT_TRUE(m_pWindow->GetUseButton()->IsVisible());
    Click(m_pWindow->GetUseButton());
    // The host gets the fighting row of the chosen use level, not of the learned level 3, and the
    // use closes the window.
    EXPECT_EQ(m_Host.m_Calls, std::vector<std::string>{"attack 1002"});
    EXPECT_FALSE(m_pWindow->IsVisible());
    // Opening again must not put the level back to 1.
    m_pWindow->ShowUi();
    EXPECT_EQ("2/3", Text(m_pWindow->GetLevelText(0)));
}

TEST_F(SkillWindow, PassiveSkillsKeepTheirLevelAndStayPutWhileMakingSkillsDragWithTheirs)
{
    // The third argument is the kind of skill: 1 is passive, 3 is making and 0 is an ordinary one.
    // The first two show their learned level at once, while the ordinary one starts at use level
    // 1.
    LoadJobSkills({JobSkill(100, 4, 1), JobSkill(101, 2, 3), JobSkill(102, 3, 0)}, 10);
    Learn(0, 100, 4);
    Learn(1, 101, 2);
    Learn(2, 102, 3);
    m_pWindow->ShowUi();
    EXPECT_EQ("4/4", Text(m_pWindow->GetLevelText(0)));
    EXPECT_EQ("2/2", Text(m_pWindow->GetLevelText(1)));
    EXPECT_EQ("1/3", Text(m_pWindow->GetLevelText(2)));
    // The button still selects the row of a passive skill, but its level does not move.
    Click(m_pWindow->GetLevelDownButton(0));
    EXPECT_EQ(1, m_pWindow->GetSelected());
    EXPECT_EQ("4/4", Text(m_pWindow->GetLevelText(0)));

    // A drag that starts carries 2, the skill ID and the level in use, so skill 101 gives {2, 101,
    // 2}. The passive skill and the empty fourth row return 0 and leave the info zeroed.
    const struct
    {
        int iRow;
        int iResult;
        int aUser[3];
    } drags[] = {{0, 0, {0, 0, 0}}, {1, 1, {2, 101, 2}}, {2, 1, {2, 102, 1}}, {3, 0, {0, 0, 0}}};
    for (const auto& d : drags)
    {
        // A fresh info for each row, since values left by an earlier drag would hide a refused one
        // that wrote something.
        GUiDragInfo info;
        EXPECT_EQ(d.iResult, m_pWindow->OnDragBegin(m_pWindow->GetSkillIcon(d.iRow), info)) << d.iRow;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.aUser[i], info.m_aiUser[i]) << d.iRow << " " << i;
    }
    GUiDragInfo info;
    EXPECT_EQ(0, m_pWindow->OnDragBegin(m_pWindow->GetLearnableIcon(0), info));
}

// The single slot is taken by skill 100. Learning 101 would need a second slot, while raising 100
// from level 1 to 2 needs none.
TEST_F(SkillWindow, LearningPastTheSlotCapIsRefusedButALevelUpStillGoesOut)
{
    LoadJobSkills({JobSkill(100, 3, 0), JobSkill(101, 3, 0)}, 1);
    // Entry 4 is the player's AP; 100 is plenty, so the refusal can only come from the slots.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 100;
    Learn(0, 100, 1);
    m_pWindow->ShowUi();
    // A learned skill stays in the learnable column while it has levels left.
    ASSERT_EQ("Skill100", Text(m_pWindow->GetLearnableName(0)));
    ASSERT_EQ("Skill101", Text(m_pWindow->GetLearnableName(1)));
    Click(m_pWindow->GetLearnableName(1));
    // Second learnable row after five left rows: 5 + 2 = 7.
    EXPECT_EQ(7, m_pWindow->GetSelected());
    // The cap does not hide the button; it is tested on the click, which answers with a message
    // and neither sends anything nor starts the wait.
    EXPECT_TRUE(m_pWindow->GetLearnButton()->IsVisible());
    Click(m_pWindow->GetLearnButton());
    EXPECT_TRUE(SentIDs().empty());
    EXPECT_FALSE(m_pWindow->IsBusy());
    ASSERT_FALSE(m_pUi->m_Messages.empty());
    EXPECT_EQ("3 Reach to cap of the leanable skill ", m_pUi->m_Messages.back());

    Click(m_pWindow->GetLearnableIcon(0));
    Click(m_pWindow->GetLearnButton());
    // The learn request goes out once, and from then on the window is busy and hides the button
    // until an answer arrives.
    EXPECT_EQ(SentIDs(), std::vector<int>{12809});
    EXPECT_TRUE(m_pWindow->IsBusy());
    EXPECT_FALSE(m_pWindow->GetLearnButton()->IsVisible());
}

TEST_F(SkillWindow, ForgettingAsksFirstAndTheWindowWaitsForTheAnswer)
{
    LoadJobSkills({JobSkill(100, 3, 0), JobSkill(101, 3, 0)}, 10);
    Learn(0, 100, 2);
    Learn(1, 101, 1);
    m_pWindow->ShowUi();
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pUi->Get(TCtUiSkill::kCommonDialogScreen));
    ASSERT_NE(nullptr, pDialog);

    // The click reaches the window although nothing is selected, so the handler has to check the
    // selection itself.
    Click(m_pWindow->GetForgetButton());
    EXPECT_FALSE(pDialog->IsVisible()) << "nothing selected";
    Click(m_pWindow->GetSkillNameText(1));
    ASSERT_TRUE(m_pWindow->GetForgetButton()->IsVisible());
    Click(m_pWindow->GetForgetButton());
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_EQ("Are you forget this skill?", Text(pDialog->GetLine(0)));
    // Cancel sends nothing and leaves the selection, which lets the next click on Forget ask again
    // without a new choice.
    pDialog->OnLClick(pDialog->GetCancel());
    EXPECT_FALSE(m_pWindow->IsBusy());
    EXPECT_TRUE(SentIDs().empty());

    Click(m_pWindow->GetForgetButton());
    pDialog->OnLClick(pDialog->GetOK());
    // Only OK sends the request and starts the wait.
    EXPECT_TRUE(m_pWindow->IsBusy());
    EXPECT_EQ(SentIDs(), std::vector<int>{12810});
    // The window gives a cursor of its own only while it waits; after the answer GetCursor returns
    // null again.
    ASSERT_NE(nullptr, m_pWindow->GetCursor(m_pWindow));
    EXPECT_EQ(CURSOR_IDLE, *m_pWindow->GetCursor(m_pWindow));
    EXPECT_FALSE(m_pWindow->GetLearnButton()->IsVisible());

    // While busy only the tabs, close and Cancel act.
    Click(m_pWindow->GetSkillNameText(0));
    // Row 0 would have made the selection 1, so 2 shows that the click was ignored.
    EXPECT_EQ(2, m_pWindow->GetSelected());
    Click(m_pWindow->GetTabButton(2));
    EXPECT_EQ(2, m_pWindow->GetTab());
    Click(m_pWindow->GetTabButton(0));
    Click(m_pWindow->GetSkillNameText(1));
    EXPECT_EQ(2, m_pWindow->GetSelected());

    // A page call with nothing changed leaves the drawing and ends the wait.
    const std::vector<std::string> before = Lines(m_pWindow->GetDescBoard());
    // Slot 0 already had level 2 from Learn, so this write changes nothing and the refresh has
    // nothing to redraw.
    m_pMe->PrSkillLv(0, 2);
    // FALSE asks for a redraw only on a change, but it ends the wait either way; the selection and
    // the description must survive it.
    m_pWindow->RefreshSkillPage(FALSE);
    EXPECT_FALSE(m_pWindow->IsBusy());
    EXPECT_EQ(nullptr, m_pWindow->GetCursor(m_pWindow));
    EXPECT_EQ(2, m_pWindow->GetSelected());
    EXPECT_EQ(before, Lines(m_pWindow->GetDescBoard()));
}

// Skill 200 belongs to the other form and appears on tab 2. Both skills are at a level below their
// last and there is AP enough, so the tab alone decides whether a next level is offered.
TEST_F(SkillWindow, ALearnedSkillOffersItsNextLevelOnTheHumanTabOnly)
{
    Strings({"1614", "Next %d AP"});
    LoadJobSkills({JobSkill(100, 3, 0), JobSkill(200, 3, 0, 1)}, 10);
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 100;
    Learn(0, 100, 1);
    m_pMe->PrRobotFormSkillID(0, 200);
    m_pMe->PrRobotFormSkillID(0, 1, TRUE);
    m_pWindow->ShowUi();
    Click(m_pWindow->GetSkillIcon(0));
    // The title of the learnable column doubles as the price of the next level while a learned
    // skill is selected.
    EXPECT_EQ("Next 20 AP", Text(m_pWindow->GetLearnableListTitle()));
    EXPECT_TRUE(m_pWindow->GetLearnableListTitle()->IsVisible());
    EXPECT_TRUE(m_pWindow->GetLearnButton()->IsVisible());

    Click(m_pWindow->GetTabButton(2));
    ASSERT_EQ(2, m_pWindow->GetTab());
    ASSERT_EQ("Skill200", Text(m_pWindow->GetSkillNameText(0)));
    Click(m_pWindow->GetSkillIcon(0));
    EXPECT_EQ(1, m_pWindow->GetSelected());
    EXPECT_FALSE(m_pWindow->GetLearnButton()->IsVisible());
    // On tab 2 the price has to give way to the column's usual title.
    EXPECT_EQ("learnable skill list", Text(m_pWindow->GetLearnableListTitle()));
}

TEST_F(SkillWindow, AnUnlearnableSkillListsItsRequirementsAndAnExpensiveOneTheMissingAP)
{
    Strings({"1587", "Need:"});
    qmtest::RowWriter needy = JobSkill(101, 2, 0);
    // Cell 3 is the player level asked for, cells 47 and 48 a required skill and its grade.
    needy.Set(3, "60").Set(47, "100").Set(48, "2");
    LoadJobSkills({JobSkill(100, 3, 0), needy, JobSkill(102, 3, 0)}, 10);
    // With 4 AP skill 102 is too dear, though it has no other requirement.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = 4;
    // Skill 100 already has the grade 2 that skill 101 asks for; the requirement is listed all the
    // same, so it is the level 60 that is missing.
    Learn(0, 100, 2);
    m_pWindow->ShowUi();
    ASSERT_EQ("Skill101", Text(m_pWindow->GetLearnableName(1)));
    Click(m_pWindow->GetLearnableName(1));
    EXPECT_EQ((std::vector<std::string>{"Prereq", "lv60more", "Need:Skill100(Grade2)"}),
              Lines(m_pWindow->GetDescBoard()));
    EXPECT_FALSE(m_pWindow->GetLearnButton()->IsVisible());
    ASSERT_EQ("Skill102", Text(m_pWindow->GetLearnableName(2)));
    Click(m_pWindow->GetLearnableName(2));
    EXPECT_EQ(std::vector<std::string>{"AP is not enough"}, Lines(m_pWindow->GetDescBoard()));
    EXPECT_FALSE(m_pWindow->GetLearnButton()->IsVisible());
}

// Seven worn items with one skill each fill two pages. The third item points to a skill without a
// fighting row, and the second to a passive one.
TEST_F(SkillWindow, EquipmentTabsPageTheWornItemsSkillsAndUseThemThroughTheItemSystem)
{
    std::vector<qmtest::RowWriter> rows;
    for (int i = 0; i < 7; ++i)
    {
        qmtest::RowWriter r = qmtest::Skill1Row(1001 + i);
        // Cell 10 set to 0 makes the skill passive, here 1002 only.
        r.Set(10, i == 1 ? "0" : "1");
        rows.push_back(r);
    }
    qmtest::LoadRows(TFsFightingSystem::ms_pSkillTable1, rows);
    qmtest::SkillScreenItemSystem& items = *m_Factory.m_pSkillItems;
    for (int i = 0; i < 7; ++i)
    {
        // Item number 500 + i leads to the item's row, while the worn ID 40 + i is what a drag
        // hands on.
        m_pMe->SetHumanEquipItemNo(i, 500 + i, 0);
        m_pMe->SetEquipID(i, 40 + i);
        items.m_Rows[500 + i].m_iUseAttackSkill = i == 2 ? 3000 : 1001 + i;
    }
    // The item system knows a name for 3000, but the row is still left empty because the fighting
    // table has no such skill.
    items.m_ExtraSkills[3000].m_sName = "Nowhere";
    m_pWindow->ShowUi();
    Click(m_pWindow->GetTabButton(1));
    ASSERT_EQ(1, m_pWindow->GetTab());
    EXPECT_EQ("1/2", PageText());
    EXPECT_EQ("Fight1001", Text(m_pWindow->GetSkillNameText(0)));
    EXPECT_EQ("Fight1002", Text(m_pWindow->GetSkillNameText(1)));
    EXPECT_EQ("", Text(m_pWindow->GetSkillNameText(2))) << "a skill in no table leaves its row empty";
    EXPECT_EQ("Fight1004", Text(m_pWindow->GetSkillNameText(3)));
    // The equipment tab hides the learnable column and has its own width for the names.
    EXPECT_EQ(168, m_pWindow->GetSkillNameText(0)->Width());
    EXPECT_FALSE(m_pWindow->GetLearnableIcon(0)->IsVisible());

    // The passive item skill can be chosen and used but not dragged; the active one drags as kind 3.
    GUiDragInfo info;
    EXPECT_EQ(0, m_pWindow->OnDragBegin(m_pWindow->GetSkillIcon(1), info));
    EXPECT_EQ(1, m_pWindow->OnDragBegin(m_pWindow->GetSkillIcon(3), info));
    // The drag carries kind 3, then 0, the worn position 3 and the worn ID 40 + 3 = 43.
    EXPECT_EQ(3, info.m_aiUser[0]);
    EXPECT_EQ(0, info.m_aiUser[1]);
    EXPECT_EQ(3, info.m_aiUser[2]);
    EXPECT_EQ(43, info.m_aiUser[3]);
    Click(m_pWindow->GetSkillIcon(1));
    EXPECT_EQ(2, m_pWindow->GetSelected());
    EXPECT_EQ(std::vector<std::string>{"icon1002"}, Lines(m_pWindow->GetDescBoard()));
    EXPECT_TRUE(m_pWindow->GetUseButton()->IsVisible());

    Click(m_pWindow->GetNextPageButton());
    EXPECT_EQ("2/2", PageText());
    // Turning the page drops the selection, which would otherwise point at another item's skill.
    EXPECT_EQ(0, m_pWindow->GetSelected());
    // Page 2 starts at the sixth item, and the two rows in use leave the third one blank.
    EXPECT_EQ("Fight1006", Text(m_pWindow->GetSkillNameText(0)));
    EXPECT_EQ("Fight1007", Text(m_pWindow->GetSkillNameText(1)));
    EXPECT_EQ("", Text(m_pWindow->GetSkillNameText(2)));
    Click(m_pWindow->GetNextPageButton());
    EXPECT_EQ("2/2", PageText());

    // A learn result while the equipment page shows keeps that page.
    m_pWindow->RefreshSkillPage(FALSE);
    EXPECT_EQ("Fight1006", Text(m_pWindow->GetSkillNameText(0)));

    // Fewer worn items: the stored page comes back to the last one.
    for (int i = 2; i < 7; ++i)
        m_pMe->SetHumanEquipItemNo(i, 0, 0);
    // Two items are left, one page in all, while page 2 was the last one shown on this tab.
    Click(m_pWindow->GetTabButton(0));
    Click(m_pWindow->GetTabButton(1));
    EXPECT_EQ("1/1", PageText());

    Click(m_pWindow->GetSkillNameText(0));
    Click(m_pWindow->GetUseButton());
    // The use starts in the item system and does not go through the skill host; it closes the
    // window as well.
    EXPECT_EQ(items.m_Started, std::vector<std::string>{"1001 aimed"});
    EXPECT_FALSE(m_pWindow->IsVisible());
}

// Twelve slots become ten while page 3 shows. That page is gone, so the window falls back to page
// 2, and the selected row 2, which was slot 12, may not carry over to another slot.
TEST_F(SkillWindow, FewerSlotsMoveThePageBackAndClearTheSelection)
{
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 2;
    // All twelve slots are filled, so the row clicked on page 3 holds a skill and can be selected.
    for (int i = 0; i < 12; ++i)
        Learn(i, 100, 1);
    m_pWindow->ShowUi();
    Click(m_pWindow->GetNextPageButton());
    Click(m_pWindow->GetNextPageButton());
    Click(m_pWindow->GetSkillIcon(1));
    ASSERT_EQ(2, m_pWindow->GetSelected());
    ASSERT_EQ("3/3", PageText());
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[30] = 0;
    m_pWindow->RefreshIfLearnedTab();
    EXPECT_EQ("2/2", PageText());
    EXPECT_EQ(0, m_pWindow->GetSelected());
    EXPECT_FALSE(m_pWindow->GetUseButton()->IsVisible());
}

TEST_F(SkillWindow, ThePlayersPageAndPointCallsReachTheWindowAsTypedCalls)
{
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    Learn(0, 100, 1);
    m_pWindow->ShowUi();
    Click(m_pWindow->GetSkillIcon(0));
    ASSERT_EQ(1, m_pWindow->GetSelected());
    TCtPlayerHost& host = TCtPlayerHost::Get();
    host.ShowSkillPoints(42);
    // The literal is split because a hex escape takes in every hex digit after it and would
    // swallow the 42.
    EXPECT_EQ(SystemText("AP\xEF\xBC\x9A" "42").c_str(), Text(m_pWindow->GetAPText()));
    // FALSE with nothing changed keeps the selection, TRUE drops it even so.
    host.RefreshSkillPage(FALSE);
    EXPECT_EQ(1, m_pWindow->GetSelected());
    host.RefreshSkillPage(TRUE);
    EXPECT_EQ(0, m_pWindow->GetSelected());
}

// The point line's built-in label, a full-width colon, reaches the canvas as that character, not as "?".
TEST_F(SkillWindow, ThePointLabelIsDrawnWithItsOwnCharacters)
{
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    m_pWindow->ShowUi();
    // Made after ShowUi, right before the one call whose texts matter.
    qmtest::DrawnTexts drawn;
    TCtPlayerHost::Get().ShowSkillPoints(42);
    EXPECT_TRUE(drawn.Has("AP\xEF\xBC\x9A" "42"));
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(drawn.All().empty());
    for (const std::string& s : drawn.All())
        EXPECT_EQ(std::string::npos, s.find('?')) << s;
}

TEST_F(SkillWindow, TheWindowStaysShutWhileThePlayerShopIsOpenAndESCClosesIt)
{
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    auto* pShop = dynamic_cast<TCtUiShop*>(m_pUi->Get(TCtUiSkill::kPlayerShopScreen));
    ASSERT_NE(nullptr, pShop);
    pShop->OpenShop(0, 0, TCtUiShop::kSetUpBuy, 5);
    // ShowUi itself refuses while the shop is visible, so no caller has to ask first.
    m_pWindow->ShowUi();
    EXPECT_FALSE(m_pWindow->IsVisible());
    pShop->Visible(FALSE, TRUE);
    m_pWindow->ShowUi();
    EXPECT_TRUE(m_pWindow->IsVisible());
    EXPECT_TRUE(m_pWindow->CanBeCloseByESC());
    m_pWindow->ResetUI();
    EXPECT_FALSE(m_pWindow->IsVisible());
}
