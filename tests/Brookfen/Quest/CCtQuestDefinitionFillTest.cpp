/*
 * Checks how a hand-built quest definition writes itself to the quest log, the quest dialog and
 * the quest list, chosen by the screen numbers 77, 81 and 80. The fixture makes sure the three
 * screens exist, gives quest 1001 four phases and fills the lookup tables of m_System. FillScreen
 * turns the IDs held by the definition into texts from those tables, and the tests read the result
 * back from the screen. The log must hold an entry for the quest before it can be filled. The last
 * test needs no screen and reads requirements from preface checks.
 */
#include "Brookfen/Quest/CCtQuestDefinition.h"

#include "Brookfen/Quest/CCheckImpl.h"
#include "Brookfen/Quest/CCtCheck.h"
#include "Brookfen/Quest/CCtReward.h"
#include "support/QuestScreenFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quest;

namespace
{
const int kQuest = 1001;

// iPattern is the key of the line's text in m_Patterns, and iIndex becomes the line's key in
// m_mapLines, so two checks shown together need different indexes.
template <class TCheck, class TImpl>
CCtCheck* NewCheck(std::vector<int> vParams, int iPattern = 0, int iIndex = 0)
{
    auto pImpl = new TImpl;
    pImpl->Init(kQuest, 1, 0, iIndex, vParams, nullptr);
    auto p = new TCheck;
    p->Init(pImpl, 0, iPattern, 0);
    return p;
}

CCtReward* NewExp(int iExp)
{
    auto p = new CCtPlayerExpReward;
    EXPECT_TRUE(p->Init({iExp}));
    p->SetQuestID(kQuest);
    return p;
}

// Joins text and item number, as in "Gain Exp : 150#0", so that one vector comparison covers the
// texts, the item numbers, the count and the order.
std::vector<std::string> Texts(const std::vector<TCtQuestLogReward>& v)
{
    std::vector<std::string> out;
    for (const TCtQuestLogReward& r : v)
        out.push_back(std::string(r.m_sText.c_str()) + "#" + std::to_string(r.m_iItemNo));
    return out;
}

template <class TMap> std::vector<int> Keys(const TMap& map)
{
    std::vector<int> v;
    for (const auto& kv : map)
        v.push_back(kv.first);
    return v;
}

class CCtQuestDefinitionFillTest : public QuestScreenFixture
{
  protected:
    void SetUp() override
    {
        QuestScreenFixture::SetUp();
        ASSERT_NE(nullptr, Log());
        ASSERT_NE(nullptr, Dialog());
        ASSERT_NE(nullptr, List());
        m_Def.m_iID = kQuest;
        m_Def.m_iTitle = 101;
        m_Def.m_iLevel = 12;
        // Only the low part of the value finds the name: 300015 leads to key 15 in m_NpcNames,
        // "Elder", and 300016 to key 16, "Smith".
        m_Def.m_iProviderData = 300015;
        m_Def.m_iTakerData = 300016;
        m_Def.m_pPrefacePhase = new CCtPrefacePhase(kQuest);
        m_Def.m_pNormalPhase = new CCtNormalPhase(kQuest);
        m_Def.m_pFailedPhase = new CCtFailedPhase(kQuest);
        m_Def.m_pSuccessfulPhase = new CCtSuccessfulPhase(kQuest);
        m_Def.m_pPrefacePhase->m_iDescription = 301;
        m_Def.m_pPrefacePhase->m_iTarget = 302;
        m_Def.m_pNormalPhase->m_iDescription = 201;
        m_Def.m_pNormalPhase->m_iTarget = 202;
        // The successful and failed phases get no target sentence, which is why stages 2 and 3 of
        // the dialog expect an empty target.
        m_Def.m_pSuccessfulPhase->m_iDescription = 401;
        m_Def.m_pFailedPhase->m_iDescription = 501;
        // Monster 42 with a goal of 10, pattern 1 and index 0 gives "Kill Wolf 0/10" under key 0.
        m_Def.m_pNormalPhase->m_vChecks.push_back(
            NewCheck<CCtMonsterKillCheck, CMonsterKillCheck>({42, 10}, 1, 0));
        // The parameters are days, hours, minutes and seconds, so {1, 0, 0, 0} with pattern 2
        // reads "Left: 1 Day 0 Hour 0 Min 0 Sec" under key 1.
        m_Def.m_pFailedPhase->m_vChecks.push_back(
            NewCheck<CCtCountDownCheck, CCountDownCheck>({1, 0, 0, 0}, 2, 1));
        // The map key is the reward group: group 0 lands in the fixed list, group 1 in the
        // selectable one. The different amounts, 7 and 150, show at once if the two lists are
        // swapped.
        m_Def.m_pSuccessfulPhase->m_mapRewards[1].push_back(NewExp(7));
        m_Def.m_pSuccessfulPhase->m_mapRewards[0].push_back(NewExp(150));
        // Sentence 201 carries the player tag twice, so a replacement that stops after the first
        // one would be noticed. Both tags become empty here, leaving "Help , ".
        m_System.m_Sentences = {{101, "Herbs"},      {201, "Help <Player>, <Player>"},
                                {202, "Ten wolves"}, {301, "Offer"},
                                {302, "Come back"},  {401, "Well done"},
                                {501, "Too late"}};
        m_System.m_Patterns = {{1, "Kill <MOB> <COUNT>/<TOTAL>"}, {2, "Left: <COUNTDOWN>"}};
        m_System.m_MonsterNames[42] = "Wolf";
        m_System.m_NpcNames = {{15, "Elder"}, {16, "Smith"}};
    }
    const TCtQuestDialogContent& Content() { return Dialog()->GetContent(); }

    CCtQuestDefinition m_Def;
};
} // namespace

TEST_F(CCtQuestDefinitionFillTest, TheLogTakesTextsLinesAndOneCompletionMessage)
{
    // Without a log entry the fill is refused, and the completion message must not go out either.
    EXPECT_FALSE(m_Def.FillScreen(&m_System, 77, 2, 0));
    EXPECT_TRUE(m_System.m_Lines.empty());
    TCtQuestLogEntry* pEntry = Log()->AddQuestEntry(kQuest);
    ASSERT_NE(nullptr, pEntry);
    // State 2 is filled twice to show that the completion message is sent on the first fill only.
    // Clearing the entry does not bring it back.
    for (int i = 0; i < 2; ++i)
    {
        pEntry->Clear();
        EXPECT_TRUE(m_Def.FillScreen(&m_System, 77, 2, 0));
        EXPECT_STREQ("Herbs(Complete)", pEntry->m_sTitle.c_str());
    }
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{8, "Herbs complete."}}), m_System.m_Lines);
    EXPECT_STREQ("Help , ", pEntry->m_sDescription.c_str());
    EXPECT_STREQ("Ten wolves", pEntry->m_sTarget.c_str());
    // A region without a place text reads "???".
    EXPECT_STREQ("??? Elder", pEntry->m_sProvider.c_str());
    EXPECT_STREQ("??? Smith", pEntry->m_sReceiver.c_str());
    // The log shows the checks of the normal phase (key 0) and of the failed phase (key 1)
    // together.
    EXPECT_EQ((std::vector<int>{0, 1}), Keys(pEntry->m_mapLines));
    EXPECT_STREQ("Kill Wolf 0/10", pEntry->m_mapLines[0].m_sText.c_str());
    EXPECT_EQ((std::vector<std::string>{"Gain Exp : 150#0"}), Texts(pEntry->m_vRewards));
    EXPECT_EQ((std::vector<std::string>{"Gain Exp : 7#0"}), Texts(pEntry->m_vSelectableRewards));

    struct Case
    {
        int iState;
        bool bAnswer;
        const char* pTitle;
    };
    // States 0 and 4 answer false, yet the title and both lines are still written, so the return
    // value does not tell whether the entry was changed.
    for (const Case& c : {Case{1, true, "Herbs"}, Case{3, true, "Herbs(Failed)"}, Case{0, false, "Herbs"},
                          Case{4, false, "Herbs"}})
    {
        pEntry->Clear();
        EXPECT_EQ(c.bAnswer, m_Def.FillScreen(&m_System, 77, c.iState, 0)) << c.iState;
        EXPECT_STREQ(c.pTitle, pEntry->m_sTitle.c_str()) << c.iState;
        EXPECT_EQ(2u, pEntry->m_mapLines.size()) << c.iState;
    }
    // Still the single message from state 2: the other four states add none.
    EXPECT_EQ(1u, m_System.m_Lines.size());
}

TEST_F(CCtQuestDefinitionFillTest, TheDialogShowsThePhaseOfTheStage)
{
    struct Case
    {
        int iStage;
        const char* pDescription;
        const char* pTarget;
        std::vector<int> vLines;
    };
    // The stage picks the phase for the description and target: 0 preface, 1 normal, 2 successful,
    // 3 failed. Stages 1 and 3 both show the lines of the normal and failed checks. An unknown
    // stage such as 7 leaves these parts empty but still fills title and rewards.
    const Case cases[] = {{0, "Offer", "Come back", {}},
                          {1, "Help , ", "Ten wolves", {0, 1}},
                          {2, "Well done", "", {}},
                          {3, "Too late", "", {0, 1}},
                          {7, "", "", {}}};
    for (const Case& c : cases)
    {
        // Nothing is cleared between the cases, so each fill has to replace the old content. Stage
        // 2 expects no lines right after stage 1 wrote two.
        EXPECT_TRUE(m_Def.FillScreen(&m_System, 81, c.iStage, 0));
        EXPECT_EQ(kQuest, Content().m_iQuestID);
        EXPECT_EQ(c.iStage, Content().m_iStage);
        EXPECT_STREQ("Herbs", Content().m_sTitle.c_str());
        EXPECT_STREQ(c.pDescription, Content().m_sDescription.c_str()) << c.iStage;
        EXPECT_STREQ(c.pTarget, Content().m_sTarget.c_str()) << c.iStage;
        EXPECT_EQ(c.vLines, Keys(Content().m_mapLines)) << c.iStage;
        // Rewards show on every stage, group 0 in the fixed list.
        EXPECT_EQ((std::vector<std::string>{"Gain Exp : 150#0"}), Texts(Content().m_vRewards)) << c.iStage;
        EXPECT_EQ((std::vector<std::string>{"Gain Exp : 7#0"}), Texts(Content().m_vSelectableRewards));
    }
    EXPECT_FALSE(m_Def.FillScreen(&m_System, 82, 1, 0));
}

TEST_F(CCtQuestDefinitionFillTest, ListLinesMarkEventQuests)
{
    EXPECT_TRUE(m_Def.FillScreen(&m_System, 80, 0, 0));
    // A second ID and type 1 turn the same definition into another quest, so the list gets a
    // second entry with the "Event:" prefix.
    m_Def.m_iID = 1002;
    m_Def.m_iType = 1;
    EXPECT_TRUE(m_Def.FillScreen(&m_System, 80, 0, 0));
    const auto& entries = List()->GetEntries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(kQuest, entries[0].m_iQuestID);
    EXPECT_STREQ("Herbs", entries[0].m_sTitle.c_str());
    EXPECT_EQ(12, entries[0].m_iLevel);
    EXPECT_STREQ("Event:Herbs", entries[1].m_sTitle.c_str());
    m_Def.m_iID = kQuest;
}

TEST_F(CCtQuestDefinitionFillTest, CountDownsAreRewrittenAloneOnTheLogAndTheDialog)
{
    // As with FillScreen, the log has to hold the quest first.
    EXPECT_FALSE(m_Def.RefreshCountDowns(&m_System, 77));
    TCtQuestLogEntry* pEntry = Log()->AddQuestEntry(kQuest);
    EXPECT_TRUE(m_Def.RefreshCountDowns(&m_System, 77));
    // Only key 1 appears: the kill line with key 0 is left alone, because a refresh touches
    // count-downs and nothing else.
    EXPECT_EQ((std::vector<int>{1}), Keys(pEntry->m_mapLines));
    EXPECT_STREQ("Left: 1 Day 0 Hour 0 Min 0 Sec", pEntry->m_mapLines[1].m_sText.c_str());
    // The dialog takes the count-down line even though it was not filled before.
    EXPECT_TRUE(m_Def.RefreshCountDowns(&m_System, 81));
    EXPECT_EQ((std::vector<int>{1}), Keys(Content().m_mapLines));
    EXPECT_FALSE(m_Def.RefreshCountDowns(&m_System, 80));
}

TEST(CCtQuestDefinitionRequirementTest, RequirementsComeFromThePrefaceChecks)
{
    CCtQuestDefinition def;
    // With no preface phase the getters fall back to level 1 and form -1.
    EXPECT_EQ(1, def.GetRequiredLevel());
    EXPECT_EQ(-1, def.GetRequiredForm());
    EXPECT_FALSE(def.HasSelectableRewards());
    def.m_pPrefacePhase = new CCtPrefacePhase(kQuest);
    auto& v = def.m_pPrefacePhase->m_vChecks;
    // A level of 0 does not count as a requirement, so 255 is the answer while no other level is
    // present.
    v.push_back(NewCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({0}));
    v.push_back(NewCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({255}));
    EXPECT_EQ(255, def.GetRequiredLevel());
    // Once 20 is there it replaces 255, and the later 30 does not replace 20. For the form, 4
    // likewise stays ahead of the later 5.
    v.push_back(NewCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({20}));
    v.push_back(NewCheck<CCtPlayerLevelCheck, CPlayerLevelCheck>({30}));
    v.push_back(NewCheck<CCtFormCheck, CFormCheck>({4}));
    v.push_back(NewCheck<CCtFormCheck, CFormCheck>({5}));
    v.push_back(NewCheck<CCtSexCheck, CSexCheck>({1}));
    v.push_back(NewCheck<CCtCountryCheck, CCountryCheck>({3}));
    v.push_back(NewCheck<CCtFameCheck, CFameCheck>({}));
    EXPECT_EQ(20, def.GetRequiredLevel());
    EXPECT_EQ(4, def.GetRequiredForm());
    EXPECT_EQ(1, def.GetRequiredSex());
    EXPECT_EQ(3, def.GetRequiredCountry());
    // A check without its parameter reads 0.
    EXPECT_EQ(0, def.GetRequiredFame());
}
