// The skill window's documents, written from small SKILL1-4, job-skill and synergy rows: damage, rates,
// weapons, elements, durations, targets, costs and the synergy bonus list, with table texts that do and do
// not take the arguments a line passes.
#include "Brookfen/Ui/Character/TCtUiSkill.h"

#include "KLib/UI/GUiMsgBoardEx.h"
#include "support/SkillWindowFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using qmtest::RowWriter;

// Writes the document of a skill from a few table cells and compares it line by line with the
// expected text. A test changes cells in the four rows, which share the key 1001, and loads them
// into the static fighting tables. It then has the window build the document on the popup board
// and reads that board back. Tables and strings must be set before the document is built, and the
// board must be emptied first.
struct Rows
{
    RowWriter s1 = qmtest::Skill1Row(1001);
    RowWriter s2 = qmtest::Skill2Row(1001);
    RowWriter s3 = qmtest::Skill3Row(1001);
    RowWriter s4 = qmtest::Skill4Row(1001);
};

class SkillTip : public qmtest::SkillWindowTest
{
  protected:
    void LoadFighting(const Rows& r)
    {
        qmtest::LoadRows(TFsFightingSystem::ms_pSkillTable1, {r.s1});
        qmtest::LoadRows(TFsFightingSystem::ms_pSkillTable2, {r.s2});
        qmtest::LoadRows(TFsFightingSystem::ms_pSkillTable3, {r.s3});
        qmtest::LoadRows(TFsFightingSystem::ms_pSkillTable4, {r.s4});
    }
    // The document of an equipment skill (tab 1), as its lines.
    std::vector<std::string> Tip(int iSkillID, bool* pResult = nullptr)
    {
        // The tab decides how the ID is read: on tab 1 it is a fighting row itself, on the learned
        // tab a job skill.
        if (m_pWindow->GetTab() != 1)
            Click(m_pWindow->GetTabButton(1));
        // Lines of an earlier document would otherwise be found again by the next check.
        m_pWindow->GetPopUpBoard()->CleanMessage();
        const bool b = m_pWindow->BuildSkillTip(iSkillID, 0);
        if (pResult)
            *pResult = b;
        return Lines(m_pWindow->GetPopUpBoard());
    }
    // Compares whole lines, so "Damage 115%" is not found inside a longer one.
    static bool Has(const std::vector<std::string>& v, const std::string& s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // The brackets keep empty and blank lines visible in a failure message.
    static std::string Joined(const std::vector<std::string>& v)
    {
        std::string s;
        for (const std::string& l : v)
            s += "[" + l + "]";
        return s;
    }
};
} // namespace

TEST_F(SkillTip, EachFieldGivesItsLineWithTheNumbersTheRulesSay)
{
    // Pairs of string ID and text. Cases whose wording is not given here, such as the defence rate
    // or the time, expect the built-in text.
    Strings({"1573", "Damage %d", "1576", "MaxHp %d", "1606", "Only %s", "234", "W234", "297", "W297", "251",
             "W251", "314", "W314", "1609", "%s %d", "1230", "%dd", "1231", "%dh", "1232", "%dm", "1233", "%ds",
             "1562", "HP %d", "842", "Loss"});
    // A rate of 1.15 must give 115, although 1.15 * 100 falls just short of 115 in double
    // arithmetic; 30000000 would be 3000000000% and stops at the largest int. A cell beginning
    // with a percent sign is what remains of 100: 85.5 is a change of -14.5, shown as -14 for
    // defence but -15 for max HP, and a cost cell of 95 is a cost of 5%. For the time, 3725 s is
    // 3600 + 2 * 60 + 5, and units that are zero are left out.
    const struct Case
    {
        const char* pName;
        std::function<void(Rows&)> set;
        const char* pLine;
    } cases[] = {
        {"damage 1.15", [](Rows& r) { r.s1.Set(8, "1").Set(14, "1.15"); }, "Damage 115%"},
        {"damage 0.7", [](Rows& r) { r.s1.Set(8, "1").Set(14, "0.7"); }, "Damage 70%"},
        {"damage past the int range", [](Rows& r) { r.s1.Set(8, "1").Set(14, "30000000"); }, "Damage 2147483647%"},
        {"defence rate", [](Rows& r) { r.s4.Set(18, "%85.5"); }, "Def-14%"},
        {"max HP rate", [](Rows& r) { r.s4.Set(9, "%85.5"); }, "MaxHp -15%"},
        {"weapon 5", [](Rows& r) { r.s2.Set(13, "5"); }, "Only W234"},
        {"weapon 68", [](Rows& r) { r.s2.Set(13, "68"); }, "Only W297"},
        {"weapon 71", [](Rows& r) { r.s2.Set(13, "71"); }, "Only W297"},
        {"weapon 105", [](Rows& r) { r.s2.Set(13, "105"); }, "Only W251"},
        {"weapon 171", [](Rows& r) { r.s2.Set(13, "171"); }, "Only W314"},
        {"uniform elements",
         [](Rows& r) {
             // Eight equal cells are merged into one line; a single one gets a line with its own
             // name.
             for (int c = 36; c <= 43; ++c)
                 r.s4.Set(c, "0.1");
         },
         "All Elm 10%"},
        {"one element", [](Rows& r) { r.s4.Set(36, "0.1"); }, "Elm None 10%"},
        {"3725 s", [](Rows& r) { r.s4.Set(1, "3725"); }, "Time1h2m5s"},
        {"a day", [](Rows& r) { r.s4.Set(1, "86400"); }, "Time1d"},
        {"target 11", [](Rows& r) { r.s1.Set(24, "11"); }, "TargetPartyMemnberOnly"},
        {"target 3", [](Rows& r) { r.s1.Set(24, "3"); }, "TargetIn CirclePartyMember"},
        {"HP cost", [](Rows& r) { r.s2.Set(14, "-30"); }, "HP 30"},
        {"HP ratio", [](Rows& r) { r.s2.Set(14, "%95"); }, "HP 5%"},
        {"bean cost", [](Rows& r) { r.s2.Set(18, "-5"); }, "Bearn:-5 Lost"},
        {"attack bonuses", [](Rows& r) { r.s4.Set(11, "3"); }, "Attack1"},
        {"attack loss", [](Rows& r) { r.s4.Set(11, "-3"); }, "Loss-1"},
        {"nothing", [](Rows&) {}, "Nothing"},
    };
    for (const Case& c : cases)
    {
        // Fresh rows for each case, so no cell set by an earlier one adds a line.
        Rows r;
        c.set(r);
        LoadFighting(r);
        bool bResult = false;
        const std::vector<std::string> lines = Tip(1001, &bResult);
        EXPECT_TRUE(bResult) << c.pName;
        EXPECT_TRUE(Has(lines, c.pLine)) << c.pName << ": " << Joined(lines);
    }
}

TEST_F(SkillTip, AllEightElementsMakeOneLineAndTheDocumentCountsItsLines)
{
    Rows r;
    for (int c = 36; c <= 43; ++c)
        r.s4.Set(c, "0.1");
    LoadFighting(r);
    const std::vector<std::string> lines = Tip(1001);
    // Counts the merged line and the single attack lines together, so a document that wrote both
    // would give more than 1.
    const auto n = std::count_if(lines.begin(), lines.end(), [](const std::string& s) {
        return s.find("All Elm") != std::string::npos || s.find("Elm Attack") != std::string::npos;
    });
    EXPECT_EQ(1, n) << Joined(lines);
    // The head of the document has a fixed order, and at() throws if lines are missing.
    EXPECT_EQ("Witch also", lines.at(0));
    EXPECT_EQ("SkillTypeActive", lines.at(1));
    EXPECT_EQ("", lines.at(2));
}

TEST_F(SkillTip, WithoutItsRowsTheDocumentIsEmpty)
{
    LoadJobSkills({JobSkill(100, 3, 0)}, 10);
    Learn(0, 100, 1);
    Rows r;
    LoadFighting(r);
    // Starts as true, so the false below must come from the call.
    bool bResult = true;
    EXPECT_TRUE(Tip(1002, &bResult).empty());
    EXPECT_FALSE(bResult);

    // A learned tab with row 0 writes nothing either.
    Click(m_pWindow->GetTabButton(0));
    m_pWindow->ShowUi();
    ASSERT_EQ(0, m_pWindow->GetTab());
    int iSkill = 100;
    m_pWindow->GetPopUpBoard()->CleanMessage();
    // On the learned tab the second argument is the use level's row, and 0 stands for none.
    EXPECT_FALSE(m_pWindow->BuildSkillTip(iSkill, 0));
    EXPECT_EQ(0, m_pWindow->GetPopUpBoard()->CurMessageSize());

    // Row 1 at use level 1 reads SKILL1 1001; hovering sizes the popup from the line count.
    EXPECT_EQ(1, m_pWindow->OnMouseIn(m_pWindow->GetSkillIcon(0)));
    EXPECT_TRUE(m_pWindow->GetPopUpView()->IsVisible());
    // The popup opens 45 to the right of the icon at (16, 60) and 10 above it, at (61, 50).
    EXPECT_EQ(16 + 45, m_pWindow->GetPopUpView()->LX());
    EXPECT_EQ(60 - 10, m_pWindow->GetPopUpView()->LY());
    EXPECT_EQ(250, m_pWindow->GetPopUpView()->Width());
    // Each line takes 12 with three lines to spare: 38 lines give 492, and 39 would give 504 and
    // are held at 500.
    EXPECT_EQ(std::min((m_pWindow->GetTipLineCount() + 3) * 12, 500), m_pWindow->GetPopUpView()->Height());

    // A line wider than the board takes several rows but counts once for the height.
    Strings({"1626", std::string(120, 'T')});
    EXPECT_EQ(1, m_pWindow->OnMouseIn(m_pWindow->GetSkillIcon(0)));
    // The board counts the wrapped rows, the tip counts the lines written; the height follows the
    // second.
    EXPECT_LT(m_pWindow->GetTipLineCount(), m_pWindow->GetPopUpBoard()->CurMessageSize());
    EXPECT_EQ(std::min((m_pWindow->GetTipLineCount() + 3) * 12, 500), m_pWindow->GetPopUpView()->Height());
    EXPECT_EQ(1, m_pWindow->OnMouseIn(m_pWindow->GetBackView()));
    EXPECT_FALSE(m_pWindow->GetPopUpView()->IsVisible());
}

TEST_F(SkillTip, TheSynergyListMarksHeldRequirementsAndATableTextOfOtherConversionsFallsBack)
{
    Strings({"1573", "pow %s %n %d"});
    // Skill 101 has its fighting rows from 1101 on, so row 1001 belongs to skill 100 alone.
    LoadJobSkills({JobSkill(100, 3, 0), JobSkill(101, 3, 0, 0, 1101)}, 10);
    Learn(0, 100, 1);
    Learn(1, 101, 1);
    Rows r;
    LoadFighting(r);
    RowWriter synergy(qmtest::Keyed(TSsSkillTableSynergyEntry::CELL_COUNT));
    // Asks for skill 101 at level 1, which is held, and skill 100 at level 2, of which only level
    // 1 is learned. The 0.25 in cell 21 becomes the 25% of the bonus line.
    synergy.Id(100).Set(1, "101").Set(2, "1").Set(3, "100").Set(4, "2").Set(21, "0.25").Set(34, "-1").Set(35, "-1");
    qmtest::LoadRows(TSsSkillSystem::ms_pSkillTableSynergy, {synergy});
    const std::vector<std::string> lines = Tip(1001);
    const auto at = std::find(lines.begin(), lines.end(), "Synergy skill");
    ASSERT_NE(lines.end(), at) << Joined(lines);
    // Heading, two requirements, the bonus and the closing blank make five lines, so the reads
    // below stay inside the list.
    ASSERT_GE(lines.end() - at, 5);
    EXPECT_EQ("Skill101 (1)", *(at + 1));
    EXPECT_EQ("Skill100 (2)", *(at + 2));
    // The table text asks for other arguments than this line passes, so the built-in wording is
    // used.
    EXPECT_EQ(" pow 25.000000%up", *(at + 3));
    EXPECT_EQ(" ", lines.back());
    GUiMessageBoardEx* pBoard = m_pWindow->GetPopUpBoard();
    const int iFirst = static_cast<int>(at - lines.begin()) + 1;
    // Font 0 marks the requirement that is met, font 1 the one still missing.
    EXPECT_EQ(0, pBoard->GetMessageListData(iFirst)->m_iFontID);
    EXPECT_EQ(1, pBoard->GetMessageListData(iFirst + 1)->m_iFontID);
}
