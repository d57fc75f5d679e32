/*
 * Checks how quest rewards take their parameters and how they describe themselves on the log and
 * the dialog. A reward is created, given its parameters with Init and its quest with SetQuestID;
 * Describe then appends a text line to the fixed or the selectable list of the chosen screen. The
 * texts come from the game string table of m_System when it has a fitting one, otherwise from
 * built-in English. The log entry of the quest has to exist before Describe is called, so the
 * fixture adds it in advance.
 */
#include "Brookfen/Quest/CCtReward.h"

#include "Brookfen/Player/TPrPlayer.h"
#include "support/QuestScreenFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quest;

namespace
{
const int kQuest = 1001;

std::vector<std::string> Texts(const std::vector<TCtQuestLogReward>& v)
{
    std::vector<std::string> out;
    for (const TCtQuestLogReward& r : v)
        out.push_back(std::string(r.m_sText.c_str()) + "#" + std::to_string(r.m_iItemNo));
    return out;
}

class CCtRewardTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        ASSERT_NE(nullptr, Log());
        ASSERT_NE(nullptr, Dialog());
        m_pEntry = Log()->AddQuestEntry(kQuest);
        // Job names depend on the player: without one, JobNameString returns 0.
        m_System.m_pMe = &m_Me;
    }
    // The tests call Describe on the returned temporary, so the reward is gone at the end of that
    // statement while its line has to remain on the screen.
    template <class T> std::unique_ptr<T> Make(std::vector<int> vParams)
    {
        auto p = std::make_unique<T>();
        EXPECT_TRUE(p->Init(vParams));
        p->SetQuestID(kQuest);
        return p;
    }

    TPrPlayer m_Me;
    TCtQuestLogEntry* m_pEntry = nullptr;
};
} // namespace

TEST(CCtRewardInitTest, ParametersThatMakeAReward)
{
    struct Case
    {
        const char* pName;
        std::function<CCtReward*()> make;
        std::vector<int> vParams;
        bool bAccepted;
        // The reader casts without a check, so each case has to pair it with a make function of
        // the matching class.
        std::function<int(CCtReward*)> value;
        int iValue;
    };
    auto item = [] { return new CCtItemReward; };
    auto itemCount = [](CCtReward* p) { return static_cast<CCtItemReward*>(p)->m_iItemCount; };
    auto itemID = [](CCtReward* p) { return static_cast<CCtItemReward*>(p)->m_iItemID; };
    auto exp = [] { return new CCtPlayerExpReward; };
    auto amount = [](CCtReward* p) { return static_cast<CCtPlayerAttrReward*>(p)->m_iValue; };
    auto skill = [] { return new CCtSkillReward; };
    auto skillID = [](CCtReward* p) { return static_cast<CCtSkillReward*>(p)->m_iSkillID; };
    // Accepted and stored are separate questions here. An item needs both number and count, but a
    // count of -3 is accepted and stored as 0. Amounts have to be above 0, otherwise Init refuses
    // and the value stays 0. Skill numbers outside the range, such as 1000 and 20001, are accepted
    // but stored as 0. Surplus parameters are ignored.
    const Case aCases[] = {
        {"item with only a number", item, {1200}, false, itemCount, 0},
        {"item with count 0", item, {1200, 0}, true, itemCount, 0},
        {"item with a negative count", item, {1200, -3}, true, itemCount, 0},
        {"item number 0", item, {0, 5}, true, itemID, 0},
        {"item number and count", item, {1200, 5, 9}, true, itemCount, 5},
        {"experience 0", exp, {0}, false, amount, 0},
        {"experience without parameters", exp, {}, false, amount, 0},
        {"experience with one more parameter", exp, {150, 7}, true, amount, 150},
        {"money", [] { return new CCtMoneyReward; }, {40}, true, amount, 40},
        {"job", [] { return new CCtJobReward; }, {25}, true, amount, 25},
        {"limit break", [] { return new CCtLvLimitBreakReward; }, {-1}, false, amount, 0},
        {"skill below the range", skill, {1000}, true, skillID, 0},
        {"skill above the range", skill, {20001}, true, skillID, 0},
        {"skill at the start of the range", skill, {1001}, true, skillID, 1001},
        {"skill without parameters", skill, {}, false, skillID, 0},
    };
    for (const Case& c : aCases)
    {
        std::unique_ptr<CCtReward> p(c.make());
        EXPECT_EQ(c.bAccepted, p->Init(c.vParams)) << c.pName;
        EXPECT_EQ(c.iValue, c.value(p.get())) << c.pName;
    }
    struct Kind
    {
        std::function<CCtReward*()> make;
        int iKind;
        int iAttr;
    };
    // Kind and attribute number are fixed by the class, so they are read without calling Init
    // first.
    const Kind aKinds[] = {
        {[] { return new CCtPlayerExpReward; }, 1, 2}, {[] { return new CCtRobotExpReward; }, 2, 12},
        {[] { return new CCtMoneyReward; }, 4, 7},     {[] { return new CCtJobReward; }, 5, 1},
        {[] { return new CCtApReward; }, 6, 4},        {[] { return new CCtLvLimitBreakReward; }, 7, 31}};
    for (const Kind& k : aKinds)
    {
        std::unique_ptr<CCtReward> p(k.make());
        EXPECT_EQ(k.iKind, p->GetKind());
        EXPECT_EQ(k.iAttr, static_cast<CCtPlayerAttrReward*>(p.get())->m_iAttr);
        // Apply answers false for all six attribute rewards.
        EXPECT_FALSE(static_cast<CCtPlayerAttrReward*>(p.get())->Apply(1, 2, 3));
    }
    // Items and skills are checked apart because the loop casts to the attribute reward class,
    // which does not fit them.
    EXPECT_EQ(0, CCtItemReward().GetKind());
    EXPECT_EQ(3, CCtSkillReward().GetKind());
}

TEST_F(CCtRewardTest, LinesGoToTheFixedOrTheSelectableList)
{
    m_System.m_ItemNames[1200] = "Sword";
    EXPECT_TRUE(Make<CCtItemReward>({1200, 2})->Describe(&m_System, 77, false));
    // Item 0 has no name, so the line starts with the separator: "  x 5".
    EXPECT_TRUE(Make<CCtItemReward>({0, 5})->Describe(&m_System, 77, true));
    EXPECT_TRUE(Make<CCtPlayerExpReward>({150})->Describe(&m_System, 77, false));
    EXPECT_TRUE(Make<CCtRobotExpReward>({9})->Describe(&m_System, 81, true));
    EXPECT_TRUE(Make<CCtMoneyReward>({40})->Describe(&m_System, 81, false));
    EXPECT_TRUE(Make<CCtApReward>({3})->Describe(&m_System, 81, false));
    EXPECT_TRUE(Make<CCtLvLimitBreakReward>({5})->Describe(&m_System, 81, false));
    // Skill rewards write no line on either screen and answer false.
    EXPECT_FALSE(Make<CCtSkillReward>({1001})->Describe(&m_System, 77, false));
    EXPECT_FALSE(Make<CCtSkillReward>({1001})->Describe(&m_System, 81, true));
    // Screen 80 takes no reward lines, whichever list is asked for.
    EXPECT_FALSE(Make<CCtMoneyReward>({40})->Describe(&m_System, 80, false));
    EXPECT_FALSE(Make<CCtItemReward>({1200, 2})->Describe(&m_System, 80, true));

    EXPECT_EQ((std::vector<std::string>{"Sword  x 2#1200", "Gain Exp : 150#0"}), Texts(m_pEntry->m_vRewards));
    EXPECT_EQ((std::vector<std::string>{"  x 5#0"}), Texts(m_pEntry->m_vSelectableRewards));
    const TCtQuestDialogContent& content = Dialog()->GetContent();
    // Lines keep the order of the calls. The limit break line leaves out its value, 5.
    EXPECT_EQ((std::vector<std::string>{"Gain Money : 40#0", "Gain Ap : 3#0", "Lv LimitBreak#0"}),
              Texts(content.m_vRewards));
    EXPECT_EQ((std::vector<std::string>{"Gain Robot's Exp : 9#0"}), Texts(content.m_vSelectableRewards));

    // A quest the log does not hold gets nothing.
    auto pOther = Make<CCtMoneyReward>({1});
    // Replaces the quest ID set by Make with one that has no log entry.
    pOther->SetQuestID(2002);
    EXPECT_FALSE(pOther->Describe(&m_System, 77, false));
    EXPECT_EQ(2u, m_pEntry->m_vRewards.size());
}

TEST_F(CCtRewardTest, TableTextsAreCheckedAndTheLimitBreakIsNoFormat)
{
    // A table text is used as a format only if its placeholder suits the number: "EXP +%d" does,
    // while "Money %s" gives way to the built-in "Gain Money : 40". The limit break text is copied
    // as it stands, so "%d%%" stays unchanged.
    m_System.m_GameStrings[1148] = "EXP +%d";
    m_System.m_GameStrings[1149] = "Money %s";
    m_System.m_GameStrings[2065] = "Break %d%%";
    EXPECT_TRUE(Make<CCtPlayerExpReward>({150})->Describe(&m_System, 77, false));
    EXPECT_TRUE(Make<CCtMoneyReward>({40})->Describe(&m_System, 77, false));
    EXPECT_TRUE(Make<CCtLvLimitBreakReward>({5})->Describe(&m_System, 77, false));
    EXPECT_EQ((std::vector<std::string>{"EXP +150#0", "Gain Money : 40#0", "Break %d%%#0"}),
              Texts(m_pEntry->m_vRewards));
}

TEST_F(CCtRewardTest, JobNamesComeFromTheirGameStrings)
{
    // Assigning the whole table leaves string 704 without a text, which the last case relies on.
    // String 1198 is the frame that the job name is put into.
    m_System.m_GameStrings = {
        {683, "Knight"}, {2045, "Paladin"}, {2056, "Sage"}, {2142, "Warlord"}, {1198, "New job: %s"}};
    struct Case
    {
        int iJob;
        int iString;
        const char* pLine;
    };
    const Case aCases[] = {{3, 683, "New job: Knight"},
                           {25, 2045, "New job: Paladin"},
                           {36, 2056, "New job: Sage"},
                           {37, 2142, "New job: Warlord"},
                           {24, 704, "New job: ???"}};
    for (const Case& c : aCases)
    {
        EXPECT_EQ(c.iString, CCtJobReward::JobNameString(&m_System, c.iJob)) << c.iJob;
        // Describe appends, so without clearing, the second job would find the first one's line
        // still in the list.
        Dialog()->ClearContent();
        EXPECT_TRUE(Make<CCtJobReward>({c.iJob})->Describe(&m_System, 81, false));
        EXPECT_EQ((std::vector<std::string>{std::string(c.pLine) + "#0"}),
                  Texts(Dialog()->GetContent().m_vRewards))
            << c.iJob;
    }
    m_System.m_pMe = nullptr;
    EXPECT_EQ(0, CCtJobReward::JobNameString(&m_System, 3));
}
