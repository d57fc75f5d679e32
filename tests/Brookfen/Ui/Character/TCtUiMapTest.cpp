// The big map over a written scene-file row, a real own player and the real party system: its place and
// sizes, the view origin's limits, opening around the own quarter's cell, the world view and its click,
// the arrow keys, the fixed-mark regions, the party marks of the own quarter and a quarter of no size.
#include "Brookfen/Ui/Character/TCtUiMap.h"

#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "support/CharacterScreenFixtures.h"
#include "support/GroupFixtures.h"
#include "KLib/Utility/GUtTable.h"
#include "support/TableFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks how the big map turns places in the world into marks in its window. A scene row gives
// each quarter of the region a world rectangle and a cell of a 16 x 16 grid; a player's share of
// the rectangle becomes a pixel offset in that cell. The detail view shows 3 x 3 cells of 182
// pixels from a view origin, the world view the whole grid at 34 pixels a cell. The scene row, the
// players and the region number are set first, then the map is shown, since opening picks the view
// and origin from the own player's quarter. Later moves need a refresh or a position report.
class BigMapTest : public qmtest::CharacterScreenTest
{
  protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the party system is already asked for when the fixture
        // builds its systems.
        m_Factory.m_bGroups = true;
        CharacterScreenTest::SetUp();
        m_pMap = Screen<TCtUiMap>(TCTGAMEUISYSTEM_MAP);
        ASSERT_NE(nullptr, m_pMap);
        SceneRow(false);
        // Must match the first column of the scene row, or the map finds no quarters for the
        // region.
        m_pStage->Data().m_iRegionID = 17;
    }
    // Region 17: quarter 0 (x > 0, y > 0) on cell (7, 12), quarter 1 on (6, 12), quarter 2 not on the
    // big map, quarter 3 on (8, 12) with a rectangle of no width.
    void SceneRow(bool bFixed)
    {
        // Columns the map tests do not need stay at 0.
        std::vector<std::string> v(84, "0");
        v[0] = "17";
        const char* const kNames[4] = {"Town", "North", "South", "East"};
        for (int q = 0; q < 4; ++q)
            v[2 + q] = kNames[q];
        // Four numbers a quarter: left, top, width, height, with y falling from the top. Quarter 0
        // thus covers x 0 to 1000 and y 1000 down to 0, and quarter 3 has width 0.
        const int kRects[16] = {0, 1000, 1000, 1000, -1000, 1000, 1000, 1000, -1000, 0, 1000, 1000, 0, 0, 0, 1000};
        for (int i = 0; i < 16; ++i)
            v[42 + i] = std::to_string(kRects[i]);
        // Column and row for each quarter; -1, -1 keeps quarter 2 off the map.
        const int kCells[8] = {7, 12, 6, 12, -1, -1, 8, 12};
        for (int i = 0; i < 8; ++i)
            v[71 + i] = std::to_string(kCells[i]);
        // Column 79 switches on the fixed mark, and the next two hold its offset in the cell, in
        // pixels.
        v[79] = bFixed ? "1" : "0";
        v[80] = "20";
        v[81] = "30";
        std::unique_ptr<GUtTableListData> p(qmtest::MakeTable(0, {1, 84}, v));
        // One test writes the row a second time after SetUp, so the earlier row has to go first.
        m_pStage->Data().m_SceneFNTable.CleanUp();
        ASSERT_TRUE(m_pStage->Data().m_SceneFNTable.LoadTable(p.get()));
    }
    TCtMe* Me(float x, float y)
    {
        // The own player has id 5, the same as the Hero entry in the party updates.
        TCtMe* pMe = AddMe(5, {1, 1, 1, 1, 1, 1}, 0);
        Place(pMe, x, y);
        return pMe;
    }
    // A player's place is held twice, in the scene node and in the appearance attributes. Both are
    // set together so that code reading either one sees the same place.
    static void Place(TCtPlayer* p, float x, float y)
    {
        p->MoveTo(GMhVector(x, y, 0.0f));
        p->GetAppearanceAttrObj()->m_fPos[0] = x;
        p->GetAppearanceAttrObj()->m_fPos[1] = y;
    }
    // The id is set and the player placed before it is handed to the player system. The party
    // marks find a member by this id.
    TCtPlayer* Member(int iOID, float x, float y)
    {
        auto* p = new TCtPlayer;
        p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
        Place(p, x, y);
        m_Factory.m_pPlayers->AddPlayer(p);
        return p;
    }
    // Cells are numbered down the columns, so the list gives one column from top to bottom, then
    // the next.
    std::vector<std::string> CellImages() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < TCtUiMap::kCells; ++i)
            v.push_back(m_pMap->GetCell(i)->GetImageName().c_str());
        return v;
    }
    // The position is relative to the parent, so the expected points do not depend on where the
    // window is.
    static GUiPoint At(const GUiView* p) { return GUiPoint(p->LX(), p->LY()); }

    TCtUiMap* m_pMap = nullptr;
};
} // namespace

TEST_F(BigMapTest, CentredMovableWithItsCellsMarksAndAHiddenStart)
{
    EXPECT_EQ(227, m_pMap->LX());
    EXPECT_EQ(102, m_pMap->LY());
    EXPECT_EQ(570, m_pMap->Width());
    EXPECT_EQ(564, m_pMap->Height());
    EXPECT_FALSE(m_pMap->IsVisible());
    EXPECT_TRUE(m_pMap->IsWorldView());
    EXPECT_TRUE(m_pMap->CanBeCloseByESC());
    EXPECT_TRUE(m_pMap->IsWindowMovable());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // i is the column and j the row: cell 1 lies under cell 0, not beside it.
            const GUiView* p = m_pMap->GetCell(3 * i + j);
            EXPECT_TRUE(GUiPoint(12 + 182 * i, 16 + 182 * j) == At(p)) << i << j;
            EXPECT_EQ(182, p->Width());
            EXPECT_EQ(182, p->Height());
        }
    EXPECT_EQ(11, m_pMap->GetOwnMark()->Width());
    EXPECT_EQ(10, m_pMap->GetGroupMark(5)->Height());
    // Before any player is placed the mark rests at the middle of the world picture: 12 + 544 / 2
    // and 16 + 544 / 2.
    EXPECT_TRUE(GUiPoint(284, 288) == At(m_pMap->GetOwnMark()));
    EXPECT_EQ(544, m_pMap->GetWorldPicture()->Width());
    EXPECT_EQ(std::string("wold_bigmap00"), m_pMap->GetWorldPicture()->GetImageName().c_str());
}

TEST_F(BigMapTest, TheViewOriginStaysInsideTheGrid)
{
    struct Case
    {
        // The world picture is 544 / 34 = 16 cells wide and the view shows three, so the last
        // origin is 13. Each axis is limited by itself: (15, -2) becomes (13, 0).
        int c, r, iColumn, iRow;
    } cases[] = {{15, -2, 13, 0}, {-1, 14, 0, 13}, {13, 13, 13, 13}, {5, 6, 5, 6}};
    for (const Case& k : cases)
    {
        m_pMap->SetViewOrigin(k.c, k.r);
        EXPECT_EQ(k.iColumn, m_pMap->GetViewColumn()) << k.c;
        EXPECT_EQ(k.iRow, m_pMap->GetViewRow()) << k.r;
    }
}

TEST_F(BigMapTest, OpensAroundTheOwnCellWithTheOwnMarkInTheCentre)
{
    Me(500.0f, 500.0f);
    m_pMap->ShowUi();
    EXPECT_TRUE(m_pMap->IsVisible());
    EXPECT_FALSE(m_pMap->IsWorldView());
    // The own cell is (7, 12); an origin one less on both axes puts it in the centre of the nine.
    EXPECT_EQ(6, m_pMap->GetViewColumn());
    EXPECT_EQ(11, m_pMap->GetViewRow());
    EXPECT_EQ((std::vector<std::string>{"bigmap6-11", "bigmap6-12", "bigmap6-13", "bigmap7-11", "bigmap7-12",
                                        "bigmap7-13", "bigmap8-11", "bigmap8-12", "bigmap8-13"}),
              CellImages());
    // Offset (91, 91) in the centre cell, less 5.
    EXPECT_TRUE(m_pMap->GetOwnMark()->IsVisible());
    // Half of 1000 is half of 182, so 91 on both axes. The 5 taken off is about half the mark's
    // size, which centres the mark on the spot.
    EXPECT_TRUE(GUiPoint(12 + 182 + 91 - 5, 16 + 182 + 91 - 5) == At(m_pMap->GetOwnMark()));
    EXPECT_FALSE(m_pMap->GetWorldPicture()->IsVisible());
    EXPECT_TRUE(m_pMap->GetArrow(0)->IsVisible());

    // The world view: 34 pixels a cell.
    EXPECT_EQ(1, m_pMap->OnRClick(m_pMap->GetCell(4)));
    EXPECT_TRUE(m_pMap->IsWorldView());
    EXPECT_TRUE(m_pMap->GetWorldPicture()->IsVisible());
    EXPECT_FALSE(m_pMap->GetArrow(0)->IsVisible());
    EXPECT_FALSE(m_pMap->GetCell(0)->IsVisible());
    // The middle of a 34 pixel cell is 17, so the mark comes to (262, 436).
    EXPECT_TRUE(GUiPoint(12 + 7 * 34 + 17 - 5, 16 + 12 * 34 + 17 - 5) == At(m_pMap->GetOwnMark()));
    // In the world view a right double click is handled but does not switch back to the detail
    // view.
    EXPECT_EQ(1, m_pMap->OnRDBClick(m_pMap->GetCell(4)));
    EXPECT_TRUE(m_pMap->IsWorldView());
}

TEST_F(BigMapTest, AQuarterOffTheBigMapOpensTheWorldViewWithoutTheOwnMark)
{
    // This place lies in quarter 2, whose cell is -1, -1, so there is no cell to open around.
    Me(-500.0f, -500.0f);
    m_pMap->ShowUi();
    EXPECT_TRUE(m_pMap->IsWorldView());
    EXPECT_FALSE(m_pMap->GetOwnMark()->IsVisible());
}

TEST_F(BigMapTest, AClickOnTheWorldPictureOpensTheDetailViewAtTheClickedCell)
{
    Me(500.0f, 500.0f);
    m_pMap->ShowUi();
    m_pMap->SetWorldView(true);
    const GUiPoint window = m_pMap->GPosition();
    struct Case
    {
        // The clicked cell goes to the centre, then the limits apply: (5, 9) gives origin (4, 8),
        // (0, 0) would give -1 and stays at 0, (15, 15) would give 14 and stops at 13.
        int c, r, iColumn, iRow;
    } cases[] = {{0, 0, 0, 0}, {5, 9, 4, 8}, {15, 15, 13, 13}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.c);
        // The click itself leaves the world view, so each round has to return to it.
        m_pMap->SetWorldView(true);
        // The mouse position is in screen coordinates, hence the window position added in; the
        // extra 5 keeps the point inside the cell.
        GUiSystem::LastMousePosition(GUiPoint(window.X() + 12 + 34 * k.c + 5, window.Y() + 16 + 34 * k.r + 5));
        EXPECT_EQ(1, m_pMap->OnLClick(m_pMap->GetWorldPicture()));
        EXPECT_FALSE(m_pMap->IsWorldView());
        EXPECT_EQ(k.iColumn, m_pMap->GetViewColumn());
        EXPECT_EQ(k.iRow, m_pMap->GetViewRow());
    }
    EXPECT_EQ(std::string("bigmap13-13"), m_pMap->GetCell(0)->GetImageName().c_str());
}

TEST_F(BigMapTest, ArrowKeysScrollOnlyTheDetailViewWithoutAFocus)
{
    Me(500.0f, 500.0f);
    m_pMap->ShowUi();
    // Key codes 37 to 40 are left, up, right and down. The view starts at (6, 11), and the four
    // presses bring it back there.
    EXPECT_EQ(1, m_pMap->OnKeyDown(39));
    EXPECT_EQ(7, m_pMap->GetViewColumn());
    EXPECT_EQ(1, m_pMap->OnKeyDown(40));
    EXPECT_EQ(12, m_pMap->GetViewRow());
    EXPECT_EQ(1, m_pMap->OnKeyDown(37));
    EXPECT_EQ(1, m_pMap->OnKeyDown(38));
    EXPECT_EQ(6, m_pMap->GetViewColumn());
    EXPECT_EQ(11, m_pMap->GetViewRow());
    EXPECT_EQ(0, m_pMap->OnKeyDown('A'));

    GUiText edit(0, 0, 10, 10, m_pUi.get());
    // While an edit field has the focus the arrows belong to its text cursor, so the map must let
    // them pass.
    GUiSystem::Focus(&edit);
    EXPECT_EQ(0, m_pMap->OnKeyDown(39));
    // Clears the focus before the field is destroyed, and makes sure the refusal that follows
    // comes from the world view and not from the focus.
    GUiSystem::Focus(nullptr);
    m_pMap->SetWorldView(true);
    EXPECT_EQ(0, m_pMap->OnKeyDown(39));
    EXPECT_EQ(6, m_pMap->GetViewColumn());
    // The arrows scroll as the keys do.
    m_pMap->SetWorldView(false);
    EXPECT_EQ(1, m_pMap->OnLClick(m_pMap->GetArrow(3)));
    EXPECT_EQ(7, m_pMap->GetViewColumn());
}

TEST_F(BigMapTest, PartyMarksShowOnlyMembersInTheOwnQuarterAndScrollingOutHidesAll)
{
    TCtMe* pMe = Me(500.0f, 500.0f);
    // The group number has to match the one in the party update below.
    pMe->GetAppearanceAttrObj()->m_iGroup = 3;
    Member(7, 250.0f, 750.0f); // same quarter
    Member(9, -250.0f, 750.0f); // quarter 1
    m_pMap->ShowUi();
    // The order of this list gives the mark numbers: Hero 0, Bob 1, Cid 2, Dan 3. Cid has no
    // player object here, and Dan stands in quarter 1.
    auto update = MakeGroupUpdate(3, {{5, "Hero"}, {7, "Bob"}, {8, "Cid"}, {9, "Dan"}});
    EXPECT_EQ(1, m_Factory.m_pGroups->HandleMsg(&update, nullptr));
    // The party arrived after the map was shown, so its marks are not placed until a refresh.
    m_pMap->RefreshMarks();
    EXPECT_FALSE(m_pMap->GetGroupMark(0)->IsVisible()) << "the own slot";
    EXPECT_TRUE(m_pMap->GetGroupMark(1)->IsVisible());
    // (250, 750) is offset (45.5, 45.5) in cell (7, 12), the centre of the window.
    EXPECT_TRUE(GUiPoint(12 + 182 + 45 - 5, 16 + 182 + 45 - 5) == At(m_pMap->GetGroupMark(1)));
    EXPECT_EQ(std::string("Bob"), m_pMap->GetTip(m_pMap->GetGroupMark(1))->c_str());
    EXPECT_FALSE(m_pMap->GetGroupMark(2)->IsVisible()) << "not a known player";
    EXPECT_FALSE(m_pMap->GetGroupMark(3)->IsVisible()) << "another quarter";

    for (int i = 0; i < 3; ++i)
        m_pMap->ScrollRight();
    // Columns 9 to 11 are now in view and the own cell is in column 7. Marks of cells out of view
    // must be hidden, or they would be drawn over a wrong cell.
    EXPECT_EQ(9, m_pMap->GetViewColumn());
    EXPECT_FALSE(m_pMap->GetOwnMark()->IsVisible());
    for (int i = 0; i < TCtUiMap::kGroupMarks; ++i)
        EXPECT_FALSE(m_pMap->GetGroupMark(i)->IsVisible()) << i;

    // The player system moves the marks of a shown map.
    m_pMap->ScrollLeft();
    m_pMap->ScrollLeft();
    m_pMap->ScrollLeft();
    Place(pMe, 900.0f, 900.0f);
    // (900, 900) is nine tenths across and one tenth down: 163.8 and 18.2, cut to 163 and 18.
    TCtPlayerHost::Get().RefreshMapMarks();
    EXPECT_TRUE(GUiPoint(12 + 182 + 163 - 5, 16 + 182 + 18 - 5) == At(m_pMap->GetOwnMark()));
}

TEST_F(BigMapTest, AnOwnNodePlacePastTheIntRangeOrNotFiniteHidesTheOwnMark)
{
    TCtMe* pMe = Me(500.0f, 500.0f);
    m_pMap->ShowUi();
    // Both views are tried because each turns the offset into whole pixels with its own cell size.
    // Converting a float past the int range, or an infinity, is undefined in C++, so the mark has
    // to be hidden before that step.
    for (const bool bWorld : {false, true})
        for (const float fX : {3e12f, std::numeric_limits<float>::infinity()})
        {
            SCOPED_TRACE(std::to_string(fX) + (bWorld ? " world" : " detail"));
            m_pMap->SetWorldView(bWorld);
            // Each round starts from a good place with the mark shown, so it cannot pass on a mark
            // hidden by the round before. Only the node is moved here; Place would write the
            // attributes as well.
            pMe->MoveTo(GMhVector(500.0f, 500.0f, 0.0f));
            m_pMap->UpdateOwnMark();
            ASSERT_TRUE(m_pMap->GetOwnMark()->IsVisible());
            // The offset in the cell grows with the place: 3e12 lies 5.46e11 pixels in.
            pMe->MoveTo(GMhVector(fX, 500.0f, 0.0f));
            m_pMap->UpdateOwnMark();
            EXPECT_FALSE(m_pMap->GetOwnMark()->IsVisible());
        }
}

TEST_F(BigMapTest, InAFixedMarkRegionEveryMarkSitsAtTheFixedOffset)
{
    // Replaces the row from SetUp and must come before the show.
    SceneRow(true);
    TCtMe* pMe = Me(500.0f, 500.0f);
    pMe->GetAppearanceAttrObj()->m_iGroup = 3;
    Member(7, 250.0f, 750.0f);
    auto update = MakeGroupUpdate(3, {{5, "Hero"}, {7, "Bob"}});
    m_Factory.m_pGroups->HandleMsg(&update, nullptr);
    // The party is known before the map opens, so the show alone has to place the member's mark.
    m_pMap->ShowUi();
    // The offsets 20 and 30 are used as pixels, without scaling, and the players' different places
    // make no difference.
    const GUiPoint fixed(12 + 182 + 20 - 5, 16 + 182 + 30 - 5);
    EXPECT_TRUE(fixed == At(m_pMap->GetOwnMark()));
    EXPECT_TRUE(fixed == At(m_pMap->GetGroupMark(1)));
}

TEST_F(BigMapTest, AQuarterOfNoSizePlacesNoMark)
{
    Me(500.0f, -500.0f); // quarter 3: no width
    m_pMap->ShowUi();
    const GUiPoint before = At(m_pMap->GetOwnMark());
    float fOX = -1.0f, fOY = -1.0f;
    // A share of a width of 0 would be a division by zero. The call reports failure and leaves the
    // outputs as they were, so a caller must look at the result before using them.
    EXPECT_FALSE(m_pMap->WorldToCell(fOX, fOY, 500.0f, -500.0f, true));
    EXPECT_EQ(-1.0f, fOX);
    m_pMap->UpdateOwnMark();
    // The own mark keeps its last place when its new one cannot be worked out.
    EXPECT_TRUE(before == At(m_pMap->GetOwnMark()));
}

TEST_F(BigMapTest, TheAreaNameNamesTheFirstQuarterOnACell)
{
    GUtString s;
    // On success the name of quarter 1 is written to the string; a cell that no quarter uses gives
    // false.
    EXPECT_TRUE(m_pMap->FindAreaName(6, 12, s));
    EXPECT_EQ(std::string("North"), s.c_str());
    EXPECT_FALSE(m_pMap->FindAreaName(0, 0, s));
}

TEST_F(BigMapTest, HoverOverTheWorldPictureNamesTheAreaAboveItsCell)
{
    Me(-500.0f, -500.0f); // opens in the world view
    m_pMap->ShowUi();
    ASSERT_TRUE(m_pMap->IsWorldView());
    const GUiPoint window = m_pMap->GPosition();
    GUiSystem::LastMousePosition(GUiPoint(window.X() + 12 + 34 * 6 + 3, window.Y() + 16 + 34 * 12 + 3));
    // The event carries only its kind; the cell comes from the last mouse position, which must be
    // set first.
    EXPECT_EQ(1, m_pMap->GetWorldPicture()->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_MOVE)));
    EXPECT_TRUE(m_pMap->GetMouseFrame()->IsVisible());
    EXPECT_TRUE(GUiPoint(6 * 34 + 12, 12 * 34 + 16) == At(m_pMap->GetMouseFrame()));
    EXPECT_TRUE(m_pMap->GetAreaName()->IsVisible());
    EXPECT_EQ(std::string("North"), m_pMap->GetAreaName()->Text().c_str());
    // The width depends on the font, so it is measured here rather than written as a number.
    const int iWidth = GUiSystem::StringWidth(GUtString("North"));
    EXPECT_EQ(iWidth, m_pMap->GetAreaName()->Width());
    // The name is centred over a width of 36 and sits 12 pixels above the frame. A name 50 wide
    // would start 7 pixels left of the frame at 216.
    EXPECT_TRUE(GUiPoint(6 * 34 + 12 - (iWidth - 36) / 2, 12 * 34 + 4) == At(m_pMap->GetAreaName()));
    // A cell no quarter uses hides both.
    GUiSystem::LastMousePosition(GUiPoint(window.X() + 12 + 3, window.Y() + 16 + 3));
    EXPECT_EQ(1, m_pMap->GetWorldPicture()->NotifyChanged(GUiEvent(GUIEVENT_MOUSE_MOVE)));
    EXPECT_FALSE(m_pMap->GetMouseFrame()->IsVisible());
    EXPECT_FALSE(m_pMap->GetAreaName()->IsVisible());
}

TEST_F(BigMapTest, TheOwnPlayersPositionReportMovesTheMarkOfAShownMapOnly)
{
    TCtMe* pMe = Me(500.0f, 500.0f);
    m_Factory.m_pPlayers->SendPosFace();
    // Taken after a first report, so any later difference could come only from the second one.
    const GUiPoint start = At(m_pMap->GetOwnMark());
    Place(pMe, 900.0f, 900.0f);
    m_Factory.m_pPlayers->SendPosFace();
    EXPECT_TRUE(start == At(m_pMap->GetOwnMark())) << "the map is hidden";
    m_pMap->ShowUi();
    // The map opened with the player at (900, 900). Moving back first means the report, not the
    // show, has to bring the mark to the centre.
    Place(pMe, 500.0f, 500.0f);
    m_Factory.m_pPlayers->SendPosFace();
    EXPECT_TRUE(GUiPoint(12 + 182 + 91 - 5, 16 + 182 + 91 - 5) == At(m_pMap->GetOwnMark()));
    Place(pMe, 900.0f, 900.0f);
    m_Factory.m_pPlayers->SendPosFace();
    EXPECT_TRUE(GUiPoint(12 + 182 + 163 - 5, 16 + 182 + 18 - 5) == At(m_pMap->GetOwnMark()));
}
