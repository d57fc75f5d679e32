// The form change screen among the real screens: opened by the server's form records through the player
// system, its tabs, list, details and requirements, the preview model's skill pages, the turning preview
// and the change request the player system sends after the confirmation.
#include "Brookfen/Ui/Character/TCtUiFormChange.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/CharacterScreenFixtures.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs the form change screen over small hand-made tables: five forms in two categories and one
// caption. A test adds its own player with Me, which fixes the worn form, and then calls Open,
// which passes the server's message through the player system. The screen starts on the worn form,
// so Me comes before Open. Results are read back from the screen's boards, bars and buttons as
// text, numbers and fonts.
class FormChangeTest : public qmtest::CharacterScreenTest
{
  protected:
    // Delta is the row with something to prove: it needs form 3 at level 10 and form 5 at level 0,
    // and its first four rates differ. A failed ASSERT leaves just this function, so a form table
    // that does not load also means no caption table.
    void BeforeScreens() override
    {
        MSnDominator::Initialize();
        // id, name, text, required form 1, level 1, required form 2, level 2, category, six rates.
        std::vector<std::string> cells = {
            "1", "Alpha", "", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1",
            "2", "Beta",  "", "0", "0", "0", "0", "1", "1", "1", "1", "1", "1", "1",
            "3", "Gamma", "", "0", "0", "0", "0", "2", "1", "1", "1", "1", "1", "1",
            "4", "Delta", "", "3", "10", "5", "0", "1", "0.5", "1.5", "2", "0", "1", "1",
            "5", "Eps",   "", "0", "0", "0", "0", "2", "1", "1", "1", "1", "1", "1",
        };
        m_pStage->Data().m_pRobotFormTable = new TRobotFormTable;
        // Five rows of 14 cells: a column added to one row above has to be added to the others and
        // to this count.
        std::unique_ptr<GUtTableListData> pForms(qmtest::MakeTable(0, {5, 14}, cells));
        ASSERT_TRUE(m_pStage->Data().m_pRobotFormTable->LoadTable(pForms.get()));
        m_pStage->Data().m_pFormCaptionTable = new TFormCaptionTable;
        std::unique_ptr<GUtTableListData> pCaptions(qmtest::MakeTable(0, {1, 3}, {"4", "Swords", "A heavy form"}));
        ASSERT_TRUE(m_pStage->Data().m_pFormCaptionTable->LoadTable(pCaptions.get()));
    }
    void SetUp() override
    {
        CharacterScreenTest::SetUp();
        m_pScreen = Screen<TCtUiFormChange>(TCtUiFormChange::kScreenID);
        ASSERT_NE(nullptr, m_pScreen);
    }
    // The skill page test puts its own table behind a static pointer that outlives the fixture, so
    // the skill tables are released after each test, before the stage goes down.
    void TearDown() override
    {
        TSsSkillSystem::ReleaseTables();
        CharacterScreenTest::TearDown();
    }
    // The 5 is the player id that the change request has to carry. The form is written straight
    // into the appearance data, without going through a form change.
    TCtMe* Me(int iForm)
    {
        TCtMe* pMe = AddMe(5, {1, 1, 1, 1, 1, 1}, 0);
        pMe->GetAppearanceAttrObj()->m_iRobotFormType = iForm;
        return pMe;
    }
    // Maps a form id to its level and experience. The message lives on this stack frame, so the
    // screen's records have to be its own copy by the time HandleMsg returns.
    void Open(const std::map<int, std::pair<int, float>>& forms)
    {
        TPrMsgOpenChangeFormUI msg;
        msg.m_mapForm = forms;
        m_Factory.m_pPlayers->HandleMsg(&msg, nullptr);
    }
    // Copies each line into a string of its own, so the result stays valid after the board is
    // refilled. Fonts are not part of it and are checked through GetMessageListData.
    static std::vector<std::string> Lines(GUiMessageBoardEx* p)
    {
        std::vector<std::string> v;
        for (int i = 0; i < p->CurMessageSize(); ++i)
            v.push_back(p->GetMessageString(i)->c_str());
        return v;
    }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }

    // Looked up anew in SetUp and not deleted in TearDown, as the fixture does not own it.
    TCtUiFormChange* m_pScreen = nullptr;
};
} // namespace

TEST_F(FormChangeTest, TheScreenIsBuiltHiddenWithATabPerCategory)
{
    EXPECT_EQ(450, m_pScreen->Width());
    EXPECT_EQ(480, m_pScreen->Height());
    EXPECT_FALSE(m_pScreen->IsVisible());
    EXPECT_EQ(2, m_pScreen->GetCategoryCount());
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(nullptr, m_pScreen->GetTab(i));
        EXPECT_EQ(240 + 34 * i, m_pScreen->GetTab(i)->LX());
        EXPECT_EQ(28, m_pScreen->GetTab(i)->LY());
    }
    EXPECT_EQ(nullptr, m_pScreen->GetTab(2));
    ASSERT_NE(nullptr, m_pScreen->GetModel());
    EXPECT_EQ(eUiUniverseIndex_FormChange, m_pScreen->GetModel()->BelongUniverseIndex());
    // Null in place of the server's records gives one record for each of the five table forms. The
    // map is keyed by form id, so at(3) is Gamma, here at level 1.
    m_pScreen->SetFormData(nullptr);
    EXPECT_EQ(5u, m_pScreen->GetFormRecords().size());
    EXPECT_EQ(1, m_pScreen->GetFormRecords().at(3).m_iLevel);
}

TEST_F(FormChangeTest, TheServersRecordsOpenTheScreenAndAnUnmetRequirementHidesTheChange)
{
    Me(4);
    // Gamma at level 12 meets Delta's first requirement of 10. Eps has no record at all, and that
    // alone leaves the second one unmet, although the level it asks for is 0.
    Open({{3, {12, 40.5f}}, {4, {2, 75.9f}}});
    ASSERT_TRUE(m_pScreen->IsVisible());
    EXPECT_EQ(m_pScreen, GUiSystem::Modal());
    EXPECT_TRUE(m_pUi->IsLockMode());
    EXPECT_EQ(4, m_pScreen->GetSelectedForm());
    // Categories count from 1 in the table and from 0 on the screen: Delta's category 1 is tab 0,
    // which lists Alpha, Beta and Delta.
    EXPECT_EQ(0, m_pScreen->GetCurrentCategory());
    EXPECT_EQ(2u, m_pScreen->GetFormRecords().size());

    const std::vector<std::string> list = Lines(m_pScreen->GetFormList());
    ASSERT_EQ(3u, list.size());
    EXPECT_NE(std::string::npos, list[2].find("Delta"));
    // Delta is worn, chosen and present in the records, while Alpha is none of these, so the two
    // fonts must differ here.
    EXPECT_EQ(1, m_pScreen->GetFormList()->GetMessageListData(2)->m_iFontID);
    EXPECT_EQ(0, m_pScreen->GetFormList()->GetMessageListData(0)->m_iFontID);

    const std::vector<std::string> info = Lines(m_pScreen->GetInfoBoard());
    ASSERT_EQ(2u, info.size());
    EXPECT_EQ("Form :: Delta     Lv : 2", info[0]);
    EXPECT_EQ("Exp :: ", info[1]);
    // The fraction is cut off, not rounded: 75.9 fills the bar to 75.
    EXPECT_EQ(75, m_pScreen->GetExpBar()->CurValue());
    // The expected values follow 1 + level x rate at level 2: 1 + 2 x 0.5 = 2, 1 + 2 x 1.5 = 4, 1
    // + 2 x 2 = 5 and 1 + 2 x 0 = 1. The rates are the first four of Delta's row.
    EXPECT_EQ("2", Text(m_pScreen->GetAttrValue(0)));
    EXPECT_EQ("4", Text(m_pScreen->GetAttrValue(1)));
    EXPECT_EQ("5", Text(m_pScreen->GetAttrValue(2)));
    EXPECT_EQ("1", Text(m_pScreen->GetAttrValue(3)));

    const std::vector<std::string> need = Lines(m_pScreen->GetRequirementBoard());
    ASSERT_EQ(7u, need.size());
    EXPECT_EQ("A heavy form", need[0]);
    EXPECT_EQ("Swords", need[3]);
    EXPECT_EQ("term", need[5]);
    // Both requirements are named with the level they ask for, the met one included, and share one
    // line and one font.
    EXPECT_EQ("Gamma(10), Eps(0)", need[6]);
    EXPECT_EQ(1, m_pScreen->GetRequirementBoard()->GetMessageListData(6)->m_iFontID);
    EXPECT_FALSE(m_pScreen->CanChangeForm());
    EXPECT_EQ(0, m_pScreen->GetChangeButton()->GetVisible());
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pUi->Get(TCtUiFormChange::kCommonDialogScreen));
    ASSERT_NE(nullptr, pDialog);
    // The click goes straight to the handler, past the hidden button, so this shows that the
    // handler itself refuses an unmet form.
    m_pScreen->OnLClick(m_pScreen->GetChangeButton());
    EXPECT_FALSE(pDialog->IsVisible());

    // Another tab clears the choice; the same tab keeps it.
    m_pScreen->OnLClick(m_pScreen->GetTab(0));
    EXPECT_EQ(4, m_pScreen->GetSelectedForm());
    m_pScreen->OnLClick(m_pScreen->GetTab(1));
    EXPECT_EQ(0, m_pScreen->GetSelectedForm());
    EXPECT_EQ(1, m_pScreen->GetCurrentCategory());
    EXPECT_EQ(std::vector<std::string>{"Choose The Form"}, Lines(m_pScreen->GetInfoBoard()));
    EXPECT_EQ(2u, Lines(m_pScreen->GetFormList()).size());
}

TEST_F(FormChangeTest, AnExperienceThatIsNotFiniteFillsNoBar)
{
    Me(4);
    // Converting a NaN to an integer is undefined in C++, so the bar's value cannot be left to a
    // plain cast; an empty bar is the expected result.
    Open({{4, {2, std::numeric_limits<float>::quiet_NaN()}}});
    ASSERT_TRUE(m_pScreen->IsVisible());
    EXPECT_EQ(0, m_pScreen->GetExpBar()->CurValue());
}

TEST_F(FormChangeTest, ATableTextWithPercentSignsStaysTextInTheFormLine)
{
    // As a printf format, %n would write through an argument that was not passed. The text
    // replaces the default "Form :" and has to reach the line unchanged.
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(0, {1, 2}, {"1690", "%n%"}));
    ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    Me(3);
    Open({{3, {12, 0.0f}}});
    const std::vector<std::string> info = Lines(m_pScreen->GetInfoBoard());
    // The string table is global, so the entry goes before the first ASSERT that could end the
    // test early and leave it to later tests. The lines were already copied.
    g_GameStringTable.DeleteEntry(1690);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ("%n%: Gamma     Lv : 12", info[0]);
}

TEST_F(FormChangeTest, SevenSkillsMakeTwoPagesAndThePreviewTurnsEveryEleventhStep)
{
    std::vector<qmtest::RowWriter> rows;
    for (int i = 0; i < 7; ++i)
    {
        qmtest::RowWriter r = qmtest::SkillListRow(300 + i, 3, 0, 1, 0);
        r.Set(2, "ico" + std::to_string(i)).Set(3, std::to_string(i + 1));
        rows.push_back(r);
    }
    delete TSsSkillSystem::ms_pSkillTable;
    TSsSkillSystem::ms_pSkillTable = new TSsSkillTable;
    std::unique_ptr<GUtTableListData> pData(qmtest::MakeRowTable(0, rows));
    ASSERT_TRUE(TSsSkillSystem::ms_pSkillTable->LoadTable(pData.get()));
    // The skills are set on the preview model, not on the player, and before Open, after which the
    // pages are counted.
    TCtPlayer* pModel = m_pScreen->GetModel();
    ASSERT_NE(nullptr, pModel);
    pModel->GetPersonalAttrObj()->m_iPCOnlyAttr[29] = 2;
    for (int i = 0; i < 7; ++i)
    {
        pModel->PrRobotFormSkillID(i, 300 + i);
        pModel->PrRobotFormSkillID(i, 1, TRUE);
    }
    Me(3);
    Open({{3, {12, 0.0f}}});
    // Five slots make a page: 300 to 304 fill the first, 305 and 306 start the second, and its
    // other three slots hold id 0 with hidden icons.
    EXPECT_EQ(2, m_pScreen->GetSkillPages());
    EXPECT_EQ("1 / 2", Text(m_pScreen->GetPageLabel()));
    EXPECT_EQ(300, m_pScreen->GetSkillID(0));
    EXPECT_NE(std::string::npos, Text(m_pScreen->GetSkillNameText(0)).find("Skill300"));
    m_pScreen->OnLClick(m_pScreen->GetNextPage());
    EXPECT_EQ("2 / 2", Text(m_pScreen->GetPageLabel()));
    EXPECT_EQ(305, m_pScreen->GetSkillID(0));
    EXPECT_EQ(306, m_pScreen->GetSkillID(1));
    for (int i = 2; i < 5; ++i)
    {
        EXPECT_EQ(0, m_pScreen->GetSkillID(i)) << i;
        EXPECT_FALSE(m_pScreen->GetSkillIcon(i)->IsVisible()) << i;
    }
    // Pages count from 1 and do not wrap: Next on the last page stays on 2.
    m_pScreen->OnLClick(m_pScreen->GetNextPage());
    EXPECT_EQ(2, m_pScreen->GetSkillPage());

    // Hovering a filled slot shows the popup left of the icon; its text needs the skill system, which this
    // stage lacks.
    m_pScreen->OnMouseIn(m_pScreen->GetSkillIcon(0));
    EXPECT_TRUE(m_pScreen->GetPopUp()->IsVisible());
    // The position comes to -22 and 195; a negative x is kept, not raised to 0.
    EXPECT_EQ(250 - 262 - 10, m_pScreen->GetPopUp()->LX());
    EXPECT_EQ(205 - 10, m_pScreen->GetPopUp()->LY());
    EXPECT_TRUE(Lines(m_pScreen->GetPopUpBoard()).empty());
    m_pScreen->OnMouseOut(m_pScreen->GetSkillIcon(0));
    EXPECT_FALSE(m_pScreen->GetPopUp()->IsVisible());

    float fAngle = 0.0f;
    // Steps 1 to 10 leave the angle at 0, step 11 makes it 3, and step 33 ends at 9.
    for (int i = 1; i <= 33; ++i)
    {
        m_pScreen->OnControl(1);
        if (i % 11 == 0)
            fAngle += 3.0f;
        EXPECT_FLOAT_EQ(fAngle, m_pScreen->GetTurnAngle()) << i;
    }
    // Twelve more turns add 36 to the 9 and reach 45. The step changes sign in the same turn that
    // arrives at the limit, so the next turn already goes back.
    for (int i = 0; i < 11 * 12; ++i)
        m_pScreen->OnControl(1);
    EXPECT_FLOAT_EQ(45.0f, m_pScreen->GetTurnAngle());
    EXPECT_FLOAT_EQ(-3.0f, m_pScreen->GetTurnStep());
}

TEST_F(FormChangeTest, TheConfirmedChangeGoesOutAndClosesTheScreen)
{
    TCtMe* pMe = Me(3);
    Open({{1, {5, 0.0f}}, {3, {12, 0.0f}}});
    ASSERT_TRUE(m_pScreen->CanChangeForm());
    EXPECT_NE(0, m_pScreen->GetChangeButton()->GetVisible());
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pUi->Get(TCtUiFormChange::kCommonDialogScreen));
    ASSERT_NE(nullptr, pDialog);
    m_pScreen->OnLClick(m_pScreen->GetChangeButton());
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_EQ("Are you Take off All Equipment?", Text(pDialog->GetLine(0)));
    EXPECT_EQ(pDialog, GUiSystem::Modal());

    // The form chosen is no longer the worn one by the time the answer comes.
    pMe->GetAppearanceAttrObj()->m_iRobotFormType = 1;
    // Cleared here so that the single packet expected below can come from nothing but the answer.
    m_Factory.m_Sent.clear();
    pDialog->OnLClick(pDialog->GetOK());
    ASSERT_EQ(1u, m_Factory.m_Sent.size());
    // The request carries player id 5 and then form 3, the form chosen on the screen, not form 1,
    // which the player wears by now.
    EXPECT_EQ(BitPacker().PutTypeID(11448).PutTypedInt(5, 32).PutTypedInt(3, 32).LinkPayload(),
              m_Factory.m_Sent[0]);
    EXPECT_FALSE(m_pScreen->IsVisible());
    EXPECT_FALSE(m_pUi->IsLockMode());
    EXPECT_EQ(nullptr, GUiSystem::Modal());
    EXPECT_TRUE(m_pScreen->GetFormRecords().empty());
}

// Cancel here closes the whole screen, unlike the restyle screen, which takes the input back and
// keeps its values.
TEST_F(FormChangeTest, CancellingTheConfirmationClosesTheScreenAndSendsNothing)
{
    Me(3);
    Open({{3, {12, 0.0f}}});
    auto* pDialog = dynamic_cast<TCtUiCommonDialog*>(m_pUi->Get(TCtUiFormChange::kCommonDialogScreen));
    ASSERT_NE(nullptr, pDialog);
    m_pScreen->OnLClick(m_pScreen->GetChangeButton());
    m_Factory.m_Sent.clear();
    pDialog->OnLClick(pDialog->GetCancel());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_FALSE(m_pScreen->IsVisible());
}
