// The recruitment entry editor over the real recruitment and party systems: the count clamp, the comment's
// lines joined by line feeds, the focus moves, a create that is refused or sent, and the counts the board
// and the applicant dialog keep current.
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiUltraEdit.h"
#include "support/RecruitScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
using Ids = std::vector<int>;

// The party size sets the upper limit of the wanted count, so tests choose it with Lead before
// they open the editor.
class RecruitEditorTest : public qmtest::RecruitScreenTest
{
  protected:
    // The own player leading a party of n members.
    void Lead(int n)
    {
        // Lead may run several times in one test, so the own player is added the first time and
        // kept afterwards.
        if (!m_Factory.m_pPlayers->GetMe())
            AddMe(kOwn, "Hero", 100);
        // The own player comes first, followed by made-up ids from 7001 on: Lead(3) gives the own
        // id, 7001 and 7002.
        std::vector<unsigned int> v{(unsigned int)kOwn};
        for (int i = 1; i < n; ++i)
            v.push_back(7000 + i);
        Party(100, v);
    }
    std::string Count() const { return Str(m_pEditor->GetCountEdit()->Text()); }
    void Lines(const char* a, const char* b, const char* c)
    {
        m_pEditor->GetCommentEdit()->SetLineText(0, a);
        m_pEditor->GetCommentEdit()->SetLineText(1, b);
        m_pEditor->GetCommentEdit()->SetLineText(2, c);
    }
};

// A party holds six, so the free places are 6 minus the members. With five members one place is
// left, and '0' is raised to 1 while '7' is lowered to 1.
TEST_F(RecruitEditorTest, DigitsAreClampedToTheFreePlaces)
{
    Lead(5);
    m_pEditor->OpenRecruit(0, 1);
    // Digits are taken only while the count edit has the focus, so the key presses below depend on
    // this.
    ASSERT_TRUE(m_pEditor->GetCountEdit()->IsOnFocus());
    for (BYTE uKey : {'0', '1', '7'})
    {
        EXPECT_EQ(1, m_pEditor->OnKeyDown(uKey));
        EXPECT_EQ("1", Count()) << uKey;
        EXPECT_EQ(1u, m_pEditor->GetWantedCount()) << uKey;
    }
    // With two members the range is 1 to 4, so 0 becomes 1 and 9 becomes 4. With six members no
    // place is free and the result is 0, even for an input of 0: the upper limit wins over the
    // minimum of 1.
    const struct
    {
        int iMembers;
        unsigned int uIn, uOut;
    } kCases[] = {{2, 0, 1}, {2, 3, 3}, {2, 9, 4}, {6, 3, 0}, {6, 0, 0}};
    for (const auto& c : kCases)
    {
        Lead(c.iMembers);
        unsigned int u = c.uIn;
        m_pEditor->ClampRecruitCount(u);
        EXPECT_EQ(c.uOut, u) << c.iMembers << " " << c.uIn;
    }
    // Without a party nothing is clamped.
    m_Factory.m_pPlayers->GetMe()->PrGroup(0);
    unsigned int u = 9;
    m_pEditor->ClampRecruitCount(u);
    EXPECT_EQ(9u, u);
}

// An empty line between two filled ones keeps its line feed, and so does an empty first line. Only
// the empty lines after the last filled one are dropped, so three empty lines give an empty
// comment.
TEST_F(RecruitEditorTest, CommentLinesJoinWithLineFeedsAndTrailingEmptyLinesGo)
{
    const struct
    {
        const char *a, *b, *c, *pOut;
    } kCases[] = {
        {"a", "", "b", "a\n\nb"}, {"", "x", "", "\nx"}, {"", "", "", ""}, {"a", "b", "", "a\nb"},
    };
    for (const auto& c : kCases)
    {
        const GUtString lines[3] = {c.a, c.b, c.c};
        EXPECT_EQ(c.pOut, Str(TCtUiRecruit::JoinComment(lines, 3))) << c.a << "|" << c.b << "|" << c.c;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(30, m_pEditor->GetCommentEdit()->Line(i)->MaxStringByte()) << i;
    // One digit is enough for the count, since the free places never exceed five.
    EXPECT_EQ(1, m_pEditor->GetCountEdit()->MaxStringByte());
}

// Key code 9 is Tab. With two members four places are free, so the editor opens with 4, and the
// '3' typed in the comment must leave that 4 alone.
TEST_F(RecruitEditorTest, TabMovesTheFocusBetweenTheCountAndTheFirstCommentLine)
{
    Lead(2);
    m_pEditor->OpenRecruit(0, 4);
    ASSERT_EQ(m_pEditor->GetCountEdit(), GUiSystem::Focus());
    m_pEditor->OnKeyDown(9);
    EXPECT_EQ(m_pEditor->GetCommentEdit()->Line(0), GUiSystem::Focus());
    m_pEditor->OnKeyDown('3');
    EXPECT_EQ("4", Count()) << "digits count only in the count edit";
    m_pEditor->OnKeyDown(9);
    EXPECT_EQ(m_pEditor->GetCountEdit(), GUiSystem::Focus());
}

// Three lines of 30 and the two line feeds between them make 92, and a create with that comment is
// refused: the click returns 0 and no message goes out.
TEST_F(RecruitEditorTest, ARefusedCreateKeepsTheEditorOpenAndCountsNothing)
{
    Lead(3);
    m_pEditor->OpenRecruit(0, 3);
    Lines(std::string(30, 'a').c_str(), std::string(30, 'b').c_str(), std::string(30, 'c').c_str());
    // Messages sent while the party and the editor were set up are thrown away, so that the next
    // call sees just what the click sent.
    TakeSentIDs();
    EXPECT_EQ(0, m_pEditor->OnLClick(m_pEditor->GetCreateButton()));
    EXPECT_EQ(Ids{}, TakeSentIDs());
    EXPECT_TRUE(m_pEditor->IsVisible());
    EXPECT_EQ(92, m_pEditor->GetComment().Length());
    EXPECT_EQ(0u, m_pEditor->GetLastSentCount()) << "no entry was sent";
    EXPECT_EQ(std::string(30, 'b'), Str(m_pEditor->GetKeptLine(1)->Text())) << "kept for the next opening";
}

// Follows one entry through its life: sent with a count of 2, opened again from the board, then
// filled by applicants until the board offers a new recruitment.
TEST_F(RecruitEditorTest, ASentCreateClosesAndTheNextOpeningStartsFromTheSentCount)
{
    Lead(3);
    Screen<TCtUiGroupRecruit>(93)->ShowUi();
    FullPage(1, 0);
    m_pEditor->OpenRecruit(0, 3);
    Lines("it's", "", "fun");
    // The editor opened with 3, so a 2 in the message proves that the edit's text is what gets
    // sent.
    m_pEditor->GetCountEdit()->Text("2");
    TakeSentIDs();
    EXPECT_EQ(1, m_pEditor->OnLClick(m_pEditor->GetCreateButton()));
    const auto* pSent = LastSent(14491);
    ASSERT_NE(nullptr, pSent);
    Qm::SGroupMessageUpdateRecruit update;
    // The message is decoded back into its structure, so the count and comment checked are those
    // on the wire and not the editor's own fields.
    ASSERT_TRUE(ReadLinkPayload(update, *pSent));
    EXPECT_EQ(2, update.m_iWantedCount);
    // The lines' own mapping of typed apostrophes is the only one: text put in the lines goes as it stands.
    EXPECT_EQ("it's\n\nfun", Str(update.m_sComment));
    EXPECT_FALSE(m_pEditor->IsVisible());
    EXPECT_EQ(2u, m_pEditor->GetLastSentCount());
    EXPECT_EQ(Str(GameString(1452, SystemText("情報更新").c_str())), Str(m_pBoard->GetRecruitButton()->Caption()));

    // The own entry on the board wants 2 or 3: the editor opens with the smaller of that and the sent count.
    for (int iWanted : {2, 3})
    {
        // The entry carries id 100 like the party made by Lead, which makes it the own one. With 2
        // sent, wanting 2 gives min(2, 2) and wanting 3 gives min(3, 2), both 2.
        Qm::SGroupRecruit own = Entry(100, "Wolves", "Hero");
        own.m_iWantedCount = iWanted;
        Deliver(own);
        // Notices from the delivery are dropped first, so the empty list below speaks for the
        // click on the button.
        TakeNotices();
        m_pBoard->OnLClick(m_pBoard->GetRecruitButton());
        EXPECT_TRUE(m_pEditor->IsVisible());
        EXPECT_EQ("2", Count()) << iWanted;
        EXPECT_EQ(std::vector<std::string>{}, TakeNotices());
        EXPECT_EQ("it's", Str(m_pEditor->GetCommentEdit()->GetLineText(0))) << "the kept lines come back";
        EXPECT_FALSE(m_pEditor->GetKeptLine(0)->IsVisible());
        // The next turn must find the editor closed, or its click would not show an opening.
        m_pEditor->CloseUi();
    }

    // Each accepted applicant fills a place; the last one returns the board to "new".
    m_pEditor->DecreaseRecruitCount();
    EXPECT_EQ(1u, m_pEditor->GetLastSentCount());
    EXPECT_EQ(Str(GameString(1452, SystemText("情報更新").c_str())), Str(m_pBoard->GetRecruitButton()->Caption()));
    // The count goes from 1 to 0 and the second call leaves it at 0. It is unsigned, so a step
    // below zero would wrap to a huge number.
    m_pEditor->DecreaseRecruitCount();
    m_pEditor->DecreaseRecruitCount();
    EXPECT_EQ(0u, m_pEditor->GetLastSentCount());
    EXPECT_EQ(Str(GameString(1453, SystemText("新規募集").c_str())), Str(m_pBoard->GetRecruitButton()->Caption()));
}

// Two members leave four free places, which is both the count the editor opens with and the one
// that Clear returns to.
TEST_F(RecruitEditorTest, PartyInformationShowsTheLeaderAndClearRestartsFromTheFreePlaces)
{
    TCtMe* pMe = AddMe(kOwn, "Hero", 100);
    pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 14;
    pMe->MoveTo(GMhVector(-3.0f, 4.0f, 0.0f));
    Party(100, {kOwn, 7001});
    m_pEditor->OpenRecruit(0, 4);
    EXPECT_EQ("Wolves", Str(m_pEditor->GetValue(0)->Text()));
    EXPECT_EQ("Hero", Str(m_pEditor->GetValue(1)->Text()));
    EXPECT_EQ("14", Str(m_pEditor->GetValue(2)->Text()));
    EXPECT_EQ("Area1", Str(m_pEditor->GetValue(4)->Text())) << "quadrant 1: x < 0, y > 0";

    // The count and the lines are changed away from their opening state first, so that the checks
    // after the click show what Clear did.
    m_pEditor->GetCountEdit()->Text("1");
    Lines("a", "b", "c");
    EXPECT_EQ(1, m_pEditor->OnLClick(m_pEditor->GetClearButton()));
    EXPECT_EQ("4", Count());
    EXPECT_EQ("", Str(m_pEditor->GetCommentEdit()->GetLineText(1)));

    m_pEditor->CloseUi();
    pMe->PrGroup(0);
    EXPECT_EQ(0, m_pEditor->OnLClick(m_pEditor->GetClearButton())) << "no party: nothing to clear to";
}
} // namespace
