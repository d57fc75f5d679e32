// The housing region list over a real game stage against the test server: the server's list of regions
// becomes numbered rows, a chosen row asks the travel by field, and the 3D control stays locked while the
// list is up.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/House/TCtUiHouseRgnList.h"
#include "support/HouseEditScreenFixtures.h"
#include "support/QuestUiFixtures.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using qmtest::MakeTable;
using qmtest::ReplyLine;

const std::string kLongName(70, 'n');

class HouseRgnListNetTest : public qmtest::HouseEditScreensTest
{
  protected:
    // Regions 5, 7, 9 (a 70-byte name) and 11 (a name in colour tags) beside the stage's own 17; every 11576
    // answers the list.
    void StartList(THsMsgOpenHouseRgnListUi& list)
    {
        ASSERT_NO_FATAL_FAILURE(Start(ReplyLine(THsMsgAskItemUseFinish::GetStaticTypeID(), list)));
        std::vector<std::string> vCells;
        const std::vector<std::pair<int, std::string>> kRows = {
            {17, m_Tmp.Path() + "/rgn1701"}, {5, "Lakeside"}, {7, "Hilltop"}, {9, kLongName},
            {11, "<tag color=green>Marsh</color>"}};
        for (const auto& r : kRows)
        {
            std::vector<std::string> v(84, "0");
            v[0] = std::to_string(r.first);
            v[2] = r.second;
            vCells.insert(vCells.end(), v.begin(), v.end());
        }
        std::unique_ptr<GUtTableListData> pTable(MakeTable(0, {(int)kRows.size(), 84}, vCells));
        ASSERT_TRUE(m_Data.m_SceneFNTable.LoadTable(pTable.get()));
        m_pRgn = Screen<TCtUiHouseRgnList>(TCTGAMEUISYSTEM_HOUSE_RGNLIST);
        ASSERT_NE(nullptr, m_pRgn);
        m_pControl = m_pStage->Get3DControl();
        ASSERT_NE(nullptr, m_pControl);
    }
    // Asks for the list (through the fence request) and waits for the n-th answer.
    bool Offer(int n)
    {
        return Fence() && Run([&] { return m_pHouses->m_Handled[11606] >= n; });
    }
    bool Locked() const { return m_pControl->GetLockReasons().count(GUtString("TCtUiHouseRgnList")) == 1; }
    std::vector<std::string> Rows() { return BoardTexts(*m_pRgn->GetBoard()); }

    TCtUiHouseRgnList* m_pRgn = nullptr;
    TCt3DControl* m_pControl = nullptr;
};

THsMsgOpenHouseRgnListUi List(const std::vector<int>& v)
{
    THsMsgOpenHouseRgnListUi m;
    m.m_iCount = (int)v.size();
    for (size_t i = 0; i < v.size(); ++i)
        m.m_aRegion[i] = v[i];
    return m;
}
} // namespace

TEST_F(HouseRgnListNetTest, RowsAreNumberedAndTheChosenRegionIsAsked)
{
    // All 15 ids of the count arrive; zeros and regions without a row are skipped.
    THsMsgOpenHouseRgnListUi list = List({0, 5, 0, 7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11});
    ASSERT_NO_FATAL_FAILURE(StartList(list));
    EXPECT_FALSE(m_pRgn->IsVisible());
    EXPECT_FALSE(Locked());
    ASSERT_TRUE(Offer(1)) << ::testing::PrintToString(m_Seen);
    ASSERT_TRUE(m_pRgn->IsVisible());
    EXPECT_TRUE(Locked());
    EXPECT_EQ(GUiPoint(300, 300), m_pRgn->Rect().TopLeft());
    EXPECT_EQ((std::vector<std::string>{" 1   Lakeside              ", " 2   Hilltop               ",
                                        " 3   Marsh                 "}),
              Rows());
    EXPECT_EQ((std::vector<int>{5, 7, 11}), m_pRgn->GetRegions());

    // Confirm without a row does nothing.
    m_pRgn->OnLClick(m_pRgn->GetConfirmButton());
    EXPECT_TRUE(m_pRgn->IsVisible());

    // A second list while shown changes nothing.
    ASSERT_TRUE(Offer(2));
    EXPECT_EQ(3u, Rows().size());

    // Row 2 after row 1: row 1 back to yellow, row 2 green.
    ASSERT_TRUE(ClickGroup(*m_pRgn, *m_pRgn->GetBoard(), 0));
    ASSERT_TRUE(ClickGroup(*m_pRgn, *m_pRgn->GetBoard(), 1));
    EXPECT_EQ(1, m_pRgn->GetSelectedRow());
    EXPECT_EQ(0, GroupLine(*m_pRgn->GetBoard(), 0).iFont);
    EXPECT_EQ(1, GroupLine(*m_pRgn->GetBoard(), 1).iFont);

    m_pRgn->OnLClick(m_pRgn->GetConfirmButton());
    EXPECT_FALSE(m_pRgn->IsVisible());
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(-1, m_pRgn->GetSelectedRow());
    ASSERT_TRUE(Run([&] { return Count("region recv 11478 region=7") == 1; })) << ::testing::PrintToString(m_Seen);

    // Shown again: numbering from 1, nothing selected; cancel sends nothing.
    ASSERT_TRUE(Offer(3));
    EXPECT_EQ(" 1   Lakeside              ", Rows().at(0));
    EXPECT_EQ(-1, m_pRgn->GetBoard()->GetCurrentGroupID());
    m_pRgn->OnLClick(m_pRgn->GetCancelButton());
    EXPECT_FALSE(m_pRgn->IsVisible());
    EXPECT_FALSE(Locked());
    ASSERT_TRUE(Fence());
    EXPECT_EQ(1, Count("region recv 11478 region=7"));
}

TEST_F(HouseRgnListNetTest, ALongNameIsCutToTheRowWidth)
{
    THsMsgOpenHouseRgnListUi list = List({9});
    ASSERT_NO_FATAL_FAILURE(StartList(list));
    ASSERT_TRUE(Offer(1));
    // The board may wrap the row; together its lines are the row cut at 67 bytes.
    std::string sRow;
    for (const std::string& s : Rows())
        sRow += s;
    EXPECT_EQ(" 1   " + kLongName.substr(0, 62), sRow);
    m_pRgn->OnLClick(m_pRgn->GetCloseButton());
    EXPECT_FALSE(m_pRgn->IsVisible());
}
