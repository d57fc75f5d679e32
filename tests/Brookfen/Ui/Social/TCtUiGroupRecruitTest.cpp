// The recruitment board over the real recruitment and party systems: paging and its page text, the live
// rows, selection with the whisper or delete button, the delete question, apply, and the recruit button's
// checks before it opens the editor.
#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Ui/Social/TCtUiMsgBoard.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/RecruitScreenFixtures.h"

#include <gtest/gtest.h>

namespace
{
using Ids = std::vector<int>;

// Drives the board by hand: clicks are direct calls of its handler, and the server's side is
// played by FullPage and Deliver. Nothing arrives unless the test delivers it, so the state
// between a request and its answer can be checked too.
class RecruitBoardTest : public qmtest::RecruitScreenTest
{
  protected:
    // Opens the board on page 0 of uTotal entries and answers the page request.
    void Open(unsigned int uTotal)
    {
        // Shown first, so that the page arrives at an open board, as an answer to the request that
        // opening sends.
        m_pBoard->ShowUi();
        FullPage(uTotal, 0);
    }
    int Click(GUiObject* p) { return m_pBoard->OnLClick(p); }
    std::string Cell(int r, int c) const { return Str(m_pBoard->GetCell(r, c)->Text()); }
    std::string PageText() const { return Str(m_pBoard->GetPageText()->Text()); }
};

TEST_F(RecruitBoardTest, PagesRowsAndPageTextFollowTheHeldEntries)
{
    EXPECT_EQ(GUiPoint(0, 0), m_pBoard->Rect().TopLeft());
    EXPECT_EQ(448, m_pBoard->Rect().Width());
    EXPECT_EQ(262, m_pBoard->Rect().Height());
    EXPECT_TRUE(m_pBoard->CanBeCloseByESC());
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(GUiPoint(-26, 48 + 32 * r), m_pBoard->GetCell(r, 0)->Rect().TopLeft()) << r;
    EXPECT_EQ(GUiPoint(194, 204), m_pBoard->GetPageText()->Rect().TopLeft());

    // With five rows to a page, 12 entries leave 2 for the third page, while 10 fill the second
    // exactly and must not give a third. With no entries the text is "0/0", yet the board keeps
    // five blank rows.
    const struct
    {
        unsigned int uTotal;
        const char* pFirst;
        int iFirstRows;
        const char* pLast;
        int iLastRows;
    } kCases[] = {
        {12, "1/3", 5, "3/3", 2},
        {10, "1/2", 5, "2/2", 5},
        {1, "1/1", 1, "1/1", 1},
        {0, "0/0", 5, "0/0", 5},
    };
    for (const auto& c : kCases)
    {
        m_pBoard->CloseUi();
        // The case before left the board on its last page; this takes it back to the first before
        // the next total arrives.
        Click(m_pBoard->GetFirstButton());
        m_pBoard->ShowUi();
        FullPage(c.uTotal, 0);
        EXPECT_EQ(c.pFirst, PageText()) << c.uTotal;
        EXPECT_EQ(c.iFirstRows, m_pBoard->GetRowCount()) << c.uTotal;
        Click(m_pBoard->GetLastButton());
        // Division rounded up: 12 gives 16 / 5 = 3, 10 gives 14 / 5 = 2, 1 gives 1 and 0 gives 0.
        // Without entries there is no last page, so page 0 is answered instead of page -1.
        const unsigned int uPages = (c.uTotal + 4) / 5;
        FullPage(c.uTotal, uPages ? (int)uPages - 1 : 0);
        EXPECT_EQ(c.pLast, PageText()) << c.uTotal;
        EXPECT_EQ(c.iLastRows, m_pBoard->GetRowCount()) << c.uTotal;
    }
    // No entries: the rows stay blank and a click on them selects nothing.
    EXPECT_EQ("", Cell(0, 0));
    // The last case had a total of 0, so the board is empty at this point.
    Click(m_pBoard->GetCell(0, 1));
    EXPECT_EQ(-1, m_pBoard->GetSelected());
    EXPECT_FALSE(m_pBoard->GetWhisperButton()->IsVisible());
}

TEST_F(RecruitBoardTest, PagingButtonsAskOnlyWhereThereIsAPageToGoTo)
{
    Open(12);
    // Throws away what opening the board sent, so the next check sees the click's requests alone.
    TakeSentIDs();
    Click(m_pBoard->GetPrevButton());
    EXPECT_EQ(Ids{}, TakeSentIDs()) << "previous on page 1";
    EXPECT_EQ(0u, m_pBoard->GetPage());

    Click(m_pBoard->GetLastButton());
    EXPECT_EQ(Ids{14487}, TakeSentIDs());
    // Pages count from 0 here but from 1 in the text, so page 2 reads "3/3".
    EXPECT_EQ(2u, m_pBoard->GetPage());
    EXPECT_EQ("3/3", PageText()) << "the page moves as soon as the request went out";
    FullPage(12, 2);
    Click(m_pBoard->GetNextButton());
    EXPECT_EQ(Ids{}, TakeSentIDs()) << "next on the last page";

    Click(m_pBoard->GetPrevButton());
    EXPECT_EQ(Ids{14487}, TakeSentIDs());
    EXPECT_EQ(1u, m_pBoard->GetPage());
    FullPage(12, 1);
    Click(m_pBoard->GetFirstButton());
    EXPECT_EQ(Ids{}, TakeSentIDs()) << "first redraws from the held entries";
    EXPECT_EQ("1/3", PageText());
    EXPECT_EQ("1", Cell(0, 0));

    // Entries went while the board stood on page 3: it draws the last page there is.
    Click(m_pBoard->GetLastButton());
    FullPage(12, 2);
    EXPECT_EQ("3/3", PageText());
    // Six entries make two pages, so page index 2 no longer exists and the board falls back to
    // index 1. Its first row is then entry 1 * 5 + 1 = 6.
    FullPage(6, 1);
    EXPECT_EQ(1u, m_pBoard->GetPage());
    EXPECT_EQ("2/2", PageText());
    EXPECT_EQ("6", Cell(0, 0));
}

TEST_F(RecruitBoardTest, RowsShowTheEntryAndABlankOneItsNumberAndRankZero)
{
    Open(7);
    // The ID decides the row: 101 is the second key of the page and lands in row 1, whatever the
    // order in which entries arrive. Row 0 stays without its entry for the checks below.
    Deliver(Entry(101, "Owls", "Ann"));
    EXPECT_EQ("2", Cell(1, 0));
    EXPECT_EQ("Owls", Cell(1, 1));
    EXPECT_EQ("Ann", Cell(1, 2));
    EXPECT_EQ("12/3", Cell(1, 3));
    EXPECT_EQ("Area2", Cell(1, 4));
    // Not fetched yet: the number and "0/0".
    EXPECT_EQ("1", Cell(0, 0));
    EXPECT_EQ("", Cell(0, 1));
    EXPECT_EQ("0/0", Cell(0, 3));

    // An entry that differs from the usual one in its region alone, so an empty location can come
    // from nothing else.
    Qm::SGroupRecruit far = Entry(102, "Bats", "Bob");
    far.m_iRegion = kNoRowRegion;
    Deliver(far);
    EXPECT_EQ("", Cell(2, 4)) << "a region without a scene row has no location";
}

TEST_F(RecruitBoardTest, TheOwnRowOffersDeleteAndOthersWhisperToTheLeader)
{
    // Party 100 is also the recruit ID of row 0, which makes that row the own one; row 1 with 101
    // belongs to somebody else.
    AddMe(kOwn, "Hero", 100);
    Party(100, {kOwn, 7001});
    Open(3);
    Deliver(Entry(100, "Wolves", "Hero"));
    Deliver(Entry(101, "Owls", "Ann"));

    Click(m_pBoard->GetCell(0, 2));
    EXPECT_EQ(0, m_pBoard->GetSelected());
    EXPECT_TRUE(m_pBoard->GetDeleteButton()->IsVisible());
    EXPECT_FALSE(m_pBoard->GetWhisperButton()->IsVisible());
    // The button moves to the selected row: y is 48 + 32 * row, so 48 here and 80 for row 1 below.
    EXPECT_EQ(GUiPoint(408, 48), m_pBoard->GetDeleteButton()->Rect().TopLeft());
    EXPECT_EQ(m_pBoard->GetHighlightFont()->Color(), m_pBoard->GetCell(0, 1)->Font().Color());

    Click(m_pBoard->GetCell(1, 0));
    EXPECT_EQ(1, m_pBoard->GetSelected());
    EXPECT_TRUE(m_pBoard->GetWhisperButton()->IsVisible());
    EXPECT_FALSE(m_pBoard->GetDeleteButton()->IsVisible());
    EXPECT_EQ(GUiPoint(408, 80), m_pBoard->GetWhisperButton()->Rect().TopLeft());
    // Row 0 must lose its highlight when the selection moves on, or two rows would look selected.
    EXPECT_EQ(m_pBoard->GetNormalFont()->Color(), m_pBoard->GetCell(0, 1)->Font().Color());

    auto* pChat = Screen<TCtUiMsgBoard>(5);
    ASSERT_NE(nullptr, pChat);
    Click(m_pBoard->GetWhisperButton());
    EXPECT_EQ("Ann", Str(pChat->GetTargetName()));
    EXPECT_FALSE(m_pBoard->GetWhisperButton()->IsVisible());
    EXPECT_EQ(1, m_pBoard->GetSelected()) << "the selection stays";

    // An arriving page may put another entry in the row: the selection goes.
    FullPage(3, 0);
    EXPECT_EQ(-1, m_pBoard->GetSelected());
}

TEST_F(RecruitBoardTest, DeleteAsksAndOKSendsTheRequestAndResetsTheCaption)
{
    AddMe(kOwn, "Hero", 100);
    Party(100, {kOwn, 7001});
    Open(2);
    Deliver(Entry(100, "Wolves", "Hero"));
    // The own entry exists once a create was answered.
    Recruits().SetState(GROUP_RS_OWN_RECRUIT, 1);
    m_pBoard->SetRecruitCaption(FALSE);
    EXPECT_EQ(Str(GameString(1452, SystemText("情報更新").c_str())), Str(m_pBoard->GetRecruitButton()->Caption()));

    Click(m_pBoard->GetCell(0, 0));
    // Sends nothing yet: it opens the shared question window with the board as its callback, and
    // the answer comes back to the board from there.
    Click(m_pBoard->GetDeleteButton());
    EXPECT_TRUE(m_pCommon->IsVisible());
    EXPECT_EQ(m_pBoard, dynamic_cast<TCtUiGroupRecruit*>(m_pCommon->GetCallBack()));
    EXPECT_FALSE(m_pBoard->GetDeleteButton()->IsVisible());
    m_pCommon->_OnCancel();
    EXPECT_EQ(-1, m_pBoard->GetSelected()) << "Cancel clears the selection";

    Click(m_pBoard->GetCell(0, 0));
    Click(m_pBoard->GetDeleteButton());
    // Emptied right before the answer, so the comparison below covers just what OK sends, in that
    // order.
    TakeSentIDs();
    m_pCommon->_OnConfirm();
    EXPECT_EQ((Ids{14493, 14487}), TakeSentIDs()) << "the delete, then the page again";
    // Deleting the entry also clears the member counts the editor remembers, so they do not carry
    // over to a new one.
    EXPECT_EQ(0u, m_pEditor->GetWantedCount());
    EXPECT_EQ(0u, m_pEditor->GetLastSentCount());
    EXPECT_EQ(Str(GameString(1453, SystemText("新規募集").c_str())), Str(m_pBoard->GetRecruitButton()->Caption()));

    // Paging while the question is open drops the selection; OK then does nothing.
    Recruits().SetState(GROUP_RS_DELETE_RECRUIT, 0);
    // The delete and the page request above were never answered in this test, so both states are
    // put back to 0 by hand before the next round.
    Recruits().SetState(GROUP_RS_GET_PAGE, 0);
    Click(m_pBoard->GetCell(0, 0));
    Click(m_pBoard->GetDeleteButton());
    Click(m_pBoard->GetFirstButton());
    // Drops whatever the paging click may have sent; what remains to be seen is whether OK sends a
    // delete.
    TakeSentIDs();
    m_pCommon->_OnConfirm();
    EXPECT_EQ(Ids{}, TakeSentIDs());
}

TEST_F(RecruitBoardTest, ApplyIsRefusedInAPartyOrWithoutARowAndOtherwiseSendsTheRowsId)
{
    AddMe(kOwn, "Hero", 100);
    Open(3);
    Deliver(Entry(101, "Owls", "Ann"));
    TakeNotices();
    // Both reasons to refuse hold here, a party and no selected row. The party is checked first,
    // so its notice is the one that appears.
    Click(m_pBoard->GetApplyButton());
    EXPECT_EQ(std::vector<std::string>{Notice(1466, "すでに小隊に入隊しています。")}, TakeNotices())
        << "in a party, even with no row selected";

    // Group 0 means no party, which leaves the missing row as the reason to refuse.
    m_Factory.m_pPlayers->GetMe()->PrGroup(0);
    Click(m_pBoard->GetApplyButton());
    EXPECT_EQ(std::vector<std::string>{Notice(1465, "小隊を選択してください。")}, TakeNotices());

    Click(m_pBoard->GetCell(1, 3));
    TakeSentIDs();
    Click(m_pBoard->GetApplyButton());
    const auto* pSent = LastSent(14495);
    // Stops here when nothing was sent, since the payload is read through this pointer next.
    ASSERT_NE(nullptr, pSent);
    Qm::SGroupMessageInductionMotion motion;
    ASSERT_TRUE(ReadLinkPayload(motion, *pSent));
    // The request names the entry by its recruit ID, not by the clicked row 1, and the applicant
    // by the own player's ID.
    EXPECT_EQ(101, motion.m_iRecruitID);
    EXPECT_EQ(kOwn, motion.m_iApplicantID);
}

// The checks are met one after another: no party, not the leader, no free place. Each step below
// removes one obstacle, so the notice shows which check comes next.
TEST_F(RecruitBoardTest, TheRecruitButtonChecksTheLeaderAndThePlacesBeforeOpeningTheEditor)
{
    AddMe(kOwn, "Hero", 0);
    Open(1);
    TakeNotices();
    Click(m_pBoard->GetRecruitButton());
    EXPECT_EQ(std::vector<std::string>{Notice(1474, "入隊していません。")}, TakeNotices());

    m_Factory.m_pPlayers->GetMe()->PrGroup(100);
    // The first member is the leader, so with 7001 in front the own player is an ordinary member.
    Party(100, {7001, kOwn});
    TakeNotices();
    Click(m_pBoard->GetRecruitButton());
    EXPECT_EQ(std::vector<std::string>{Notice(1493, "小隊長ではありません。。")}, TakeNotices());

    // Now the leader, but six members take up all six places.
    Party(100, {kOwn, 7001, 7002, 7003, 7004, 7005});
    TakeNotices();
    Click(m_pBoard->GetRecruitButton());
    EXPECT_EQ(std::vector<std::string>{Notice(1512, "すでに満員です。")}, TakeNotices());
    EXPECT_FALSE(m_pEditor->IsVisible());

    Party(100, {kOwn, 7001});
    TakeNotices();
    Click(m_pBoard->GetRecruitButton());
    EXPECT_TRUE(m_pEditor->IsVisible());
    EXPECT_EQ(std::vector<std::string>{Notice(1489, "募集人数最大数にしています。")}, TakeNotices())
        << "a first opening starts from the free places";
    // Six places less the two members leave 4.
    EXPECT_EQ("4", Str(m_pEditor->GetCountEdit()->Text()));
}
} // namespace
