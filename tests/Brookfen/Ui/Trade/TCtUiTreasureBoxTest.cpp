// The treasure box over the game stage's real screens, item and player systems: the page's cells, the drop,
// split and move rules with what each sends, the destroy flow through both dialogs, and the busy state.
// Requests are recorded field by field where the item system hands them to the stub.
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/TCtUiDressPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtTable.h"
#include "support/ItemRequestLines.h"
#include "support/ItemRows.h"
#include "support/RowWriter.h"
#include "support/StageFixtures.h"
#include "support/SystemPageText.h"
#include "support/UiFixtures.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
// Used as the player's id in the common data, as owner of the test records and by the request
// recorder, so it comes back as "owner=5002" in the expected lines.
const int kOwnID = 5002;

enum
{
    kGem = 7001,   // 1 x 1, stacks of 20, mall
    kCloak = 7002, // 1 x 1, no stacking, mall
    kBig = 7003,   // 2 x 2, no stacking, mall
    kHerb = 7004,  // 1 x 1, stacks of 20, not from the mall
};

// Takes the place of the confirmation dialog. It writes down the question and gives no answer, so
// a test plays the player's part by calling OnOK or OnCancel on the box.
class RecordingConfirm : public TCtUiCommonDialog
{
  public:
    RecordingConfirm(GUiView* p, Lines& calls) : TCtUiCommonDialog(p), m_Calls(calls) {}
    void ShowDialog(const GUtString& sText, TCtUiCBInterFace* pRequester, BOOL, BOOL, const GUiColor&) override
    {
        m_pRequester = pRequester;
        m_Calls.push_back(std::string("confirm ") + sText.c_str());
    }
    TCtUiCBInterFace* m_pRequester = nullptr;

  private:
    Lines& m_Calls;
};

// A real UI system in which only the number window and the confirmation are swapped for recorders.
// They write into the same list as AddMessage, so one comparison checks prompts, questions and
// messages together with their order.
class BoxUi : public TCtGameUiSystem
{
  public:
    explicit BoxUi(Lines& lines) : TCtGameUiSystem(nullptr, 800, 600), m_Lines(lines) {}
    int AddMessage(const GUtString& sText, int iType) override
    {
        // The message type goes in brackets after the text, as in "Can't drop or take item when
        // dead. (0)".
        m_Lines.push_back(std::string(sText.c_str()) + " (" + std::to_string(iType) + ")");
        return 1;
    }

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        if (iId == TCTGAMEUISYSTEM_COMMON_NUM)
            return new qmtest::RecordingNumber(this, m_Lines);
        if (iId == TCtUiTreasureBox::kCommonDialogScreen)
            return new RecordingConfirm(this, m_Lines);
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    }

  private:
    Lines& m_Lines;
};

// Gives the stage real player and trade systems, and an item system that writes its requests to
// m_Sent as text. No server answers them, so the item map changes only when a test changes it.
class BoxFactory : public qmtest::NullStageFactory
{
  public:
    explicit BoxFactory(Lines& sent) : m_Sent(sent) {}
    TCtItemSystem* CreateItemSystem(TCtClient*) override
    {
        return new qmtest::ItemRequestLines(&m_App, m_Sent, kOwnID);
    }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    TCtTradeSystem* CreateTradeSystem(TCtClient*) override { return new TCtTradeSystem(&m_App); }
    GDsApp m_App{FALSE, 30};

  private:
    Lines& m_Sent;
};

// Runs the box inside a full set of screens. m_Lines collects what the player would be shown and
// m_Sent what would go to the server; tests clear them before a step and then compare the whole
// list.
class TreasureBoxTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_pUi = std::make_unique<BoxUi>(m_Lines);
        // The stage is built over the UI and takes its systems from the factory, so both must
        // exist before it and outlive it.
        m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
        TCtCommonData& data = m_pStage->Data();
        data.m_iOID = kOwnID;
        // kHerb sets no m_iMarket and so counts as not from the mall. The stack limits of 20 and 1
        // decide whether a drop inside the box is sent as a split or as a move.
        std::vector<qmtest::RowWriter> rows = {
            qmtest::ValidItem(kGem).Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iMarket", 1).Set(
                "m_sIconName", "gem"),
            qmtest::ValidItem(kCloak).Set("m_iMaxStacks", 1).Set("m_iMarket", 1),
            qmtest::ValidItem(kBig).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_iMaxStacks", 1).Set("m_iMarket", 1),
            qmtest::ValidItem(kHerb).Set("m_iPart", 255).Set("m_iMaxStacks", 20),
        };
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(data.m_ItemTable.LoadTable(pRows.get()));
        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
        TCtGameStage& stage = m_pStage->Stage();
        m_pItems = stage.GetItemSystem();
        ASSERT_TRUE(m_pItems && stage.GetPlayerSystem());
        m_pMe = new TCtMe;
        // Any value above zero will do: at 0 the player counts as dead and the box refuses drops,
        // which one test uses.
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        ASSERT_TRUE(stage.GetPlayerSystem()->SetMe(m_pMe));
        m_pBox = dynamic_cast<TCtUiTreasureBox*>(m_pUi->Get(TCTGAMEUISYSTEM_TREASUREBOX));
        ASSERT_NE(m_pBox, nullptr);
        m_pBox->ShowUi();
        // ShowUi has just sent the list request; without this clear it would stand first in every
        // comparison of m_Sent.
        m_Sent.clear();
    }
    void TearDown() override
    {
        // The stage refers to the UI, so it goes first. Both are released before the base fixture
        // is torn down, which would otherwise happen ahead of the member destructors.
        m_pStage.reset();
        m_pUi.reset();
        UiFixture::TearDown();
    }
    static TIsItemRecord Rec(int iID, int iItemNo, int iLocus, int iX, int iY, int iCount = 1, int iPage = 0)
    {
        TIsItemRecord r;
        r.m_iOwnerOID = kOwnID;
        r.m_iUniqueID = iID;
        r.m_iItemNo = iItemNo;
        r.m_iLocation = iLocus;
        r.m_iColumn = iX;
        r.m_iRow = iY;
        r.m_iPage = iPage;
        r.m_iCount = iCount;
        r.m_iEnduring = 100;
        return r;
    }
    // The box's page 0 holds these, as the item list's answer leaves it.
    void Fill(const std::vector<TIsItemRecord>& records)
    {
        // The map is emptied first so that records of an earlier call don't stay. RefreshItems
        // then builds new cells and ends the busy state, so fetch icons again with IconOf after
        // each Fill.
        m_pItems->GetItemMap().clear();
        for (const TIsItemRecord& r : records)
            m_pItems->GetItemMap().Add(r);
        m_pBox->RefreshItems();
    }
    // Searches only the page being shown, since the cells are built for that page alone; an item
    // on another page gives null.
    GUiView* IconOf(int iItemID) const
    {
        for (const TCtUiItemSlot& s : m_pBox->GetCells())
            if (s.iItemID == iItemID)
                return s.pView;
        return nullptr;
    }
    // The toolkit's sequence from a source window: drag start, the icon over the box's cell (x, y), receive,
    // then accept or reject.
    int DropAt(TCtUiBase* pFrom, GUiView* pIcon, int iX, int iY, GUiView* pOnto = nullptr)
    {
        // -99 (no icon) and -98 (the source refused the drag) are this helper's own codes, kept
        // apart from the 0 and 1 that OnDragReceive gives in these tests.
        if (!pIcon)
            return -99;
        GUiDragInfo info(pFrom, pIcon);
        if (!pFrom->OnDragBegin(pIcon, info))
            return -98;
        // The cell's corner in screen coordinates. With the box at (10, 36), cell (2, 2) is at (10
        // + 26 + 56, 36 + 47 + 56) = (92, 139).
        const GUiPoint target = m_pBox->GPosition() + GUiPoint(TCtUiTreasureBox::UI_TREASUREBOX_GRID_X + 28 * iX,
                                                                TCtUiTreasureBox::UI_TREASUREBOX_GRID_Y + 28 * iY);
        const GUiPoint from = pFrom->GPosition();
        // MoveTo counts from the icon's own window, so the source's corner is taken off. For a
        // drag that starts in the box the two corners cancel out, and cell (1, 0) becomes (54,
        // 47).
        pIcon->MoveTo(target.X() - from.X(), target.Y() - from.Y());
        // Without pOnto the box itself is the view under the icon; a tab can be passed to drop
        // onto a page instead.
        const int r = m_pBox->OnDragReceive(pOnto ? pOnto : m_pBox, info);
        // 0 tells the source to take its icon back, but does not mean that nothing was sent:
        // splitting a stack sends a request and still returns 0, because the source stack stays in
        // its place.
        if (r)
            pFrom->OnDragAccept(info);
        else
            pFrom->OnDragReject(info);
        return r;
    }
    int Drop(int iItemID, int iX, int iY) { return DropAt(m_pBox, IconOf(iItemID), iX, iY); }
    TCtUiPage* Backpack()
    {
        auto* pInv = dynamic_cast<TCtUiItem*>(m_pUi->Get(TCTGAMEUISYSTEM_ITEM));
        if (!pInv)
            return nullptr;
        // BackpackOnOffSwitch toggles, so calling it without this check would shut a bag that is
        // already open.
        if (!pInv->IsBackpackOpened())
            pInv->BackpackOnOffSwitch();
        return pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
    }
    static GUiView* IconIn(TCtUiPage* p, int iItemID)
    {
        for (const TCtUiItemSlot& s : p->GetSlots())
            if (s.iItemID == iItemID)
                return s.pView;
        return nullptr;
    }

    Lines m_Lines;
    Lines m_Sent;
    // Binds to m_Sent, which is declared above it and is therefore built earlier and destroyed
    // later. m_pUi relies on m_Lines in the same way.
    BoxFactory m_Factory{m_Sent};
    std::unique_ptr<BoxUi> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    // This pointer and the two after it are borrowed for the length of a test; after TearDown has
    // released the stage and the UI they must not be used.
    TCtItemSystem* m_pItems = nullptr;
    TCtMe* m_pMe = nullptr;
    TCtUiTreasureBox* m_pBox = nullptr;
};
} // namespace

TEST_F(TreasureBoxTest, OpeningAsksForTheBoxAndThePageShowsCellsFramesAndTabs)
{
    // SetUp has already opened the box, so it is closed first to see the request that opening
    // sends.
    m_pBox->CloseUi();
    m_Sent.clear();
    m_pBox->ShowUi();
    EXPECT_EQ((Lines{"12163 container=-1 kind=7"}), m_Sent);
    EXPECT_EQ(GUiPoint(10, 36), m_pBox->GPosition());

    // Three records lie on page 0. The fourth, id 9, has 1 as its last argument and so lies on
    // page 1, which is why three cells are expected now and one after the tab click.
    Fill({Rec(1, kGem, 7, 0, 0, 5), Rec(2, kBig, 7, 3, 2), Rec(3, kHerb, 7, 5, 14), Rec(9, kGem, 7, 0, 0, 1, 1)});
    ASSERT_EQ(3u, m_pBox->GetCells().size());
    const TCtUiItemSlot& gem = m_pBox->GetCells()[0];
    EXPECT_EQ(GUiPoint(10 + 26, 36 + 47), gem.pView->GPosition());
    ASSERT_NE(gem.pCount, nullptr);
    EXPECT_STREQ("5", gem.pCount->Text().c_str());
    ASSERT_NE(gem.pCashBorder, nullptr);
    EXPECT_STREQ("uiitemcashborder", gem.pCashBorder->GetImageName().c_str());
    const TCtUiItemSlot& big = m_pBox->GetCells()[1];
    // Column 3 and row 2 give 3 x 28 = 84 and 2 x 28 = 56 from the grid's corner. The icon of a 2
    // x 2 item is 56 wide.
    EXPECT_EQ(GUiPoint(10 + 26 + 84, 36 + 47 + 56), big.pView->GPosition());
    EXPECT_EQ(56, big.pView->Width());
    // Not from the mall: no frame; a single piece: no count.
    EXPECT_EQ(nullptr, m_pBox->GetCells()[2].pCashBorder);
    EXPECT_EQ(nullptr, m_pBox->GetCells()[2].pCount);
    // The grid gives the item's id, not its index among the cells. The 2 x 2 item covers columns 3
    // to 4 and rows 2 to 3, so (4, 3) is its last cell and (5, 3) is already empty.
    EXPECT_EQ(2, m_pBox->GetGridCell(4, 3));
    EXPECT_EQ(-1, m_pBox->GetGridCell(5, 3));

    for (int i = 0; i < TCtUiTreasureBox::kPages; ++i)
        EXPECT_EQ("uibpt" + std::to_string(i + 1) + "00", m_pBox->GetTab(i)->GetImageName().c_str());
    EXPECT_TRUE(m_pBox->GetBoxLayer()->IsVisible());
    EXPECT_FALSE(m_pBox->GetPreviewLayer()->IsVisible());

    // Preview mode hides the cells and the tabs and shows frame layer 3; box mode brings them back.
    EXPECT_EQ(1, m_pBox->OnLClick(m_pBox->GetPreviewButton()));
    EXPECT_EQ(0, m_pBox->IsBoxMode());
    EXPECT_FALSE(gem.pView->IsVisible());
    EXPECT_FALSE(m_pBox->GetTab(0)->IsVisible());
    EXPECT_FALSE(m_pBox->GetBoxLayer()->IsVisible());
    EXPECT_TRUE(m_pBox->GetPreviewLayer()->IsVisible());
    EXPECT_TRUE(m_pBox->GetClothOffButton()->IsVisible());
    m_pBox->OnLClick(m_pBox->GetBoxButton());
    EXPECT_TRUE(m_pBox->GetCells()[0].pView->IsVisible());
    EXPECT_TRUE(m_pBox->GetTab(5)->IsVisible());

    // Another tab builds its page.
    m_pBox->OnLClick(m_pBox->GetTab(1));
    EXPECT_EQ(1, m_pBox->GetPage());
    // No new list is needed for this: record 9 has been in the map since Fill, and the click only
    // picks the page that is shown.
    ASSERT_EQ(1u, m_pBox->GetCells().size());
    EXPECT_EQ(9, m_pBox->GetCells()[0].iItemID);
}

TEST_F(TreasureBoxTest, DropsWithinTheBoxSplitStackOrMoveByTheirRules)
{
    // The gem stacks are chosen around the limit of 20: one of 5 to drag, one of 18 with room for
    // 2, a full one, and a single piece as id 6.
    const std::vector<TIsItemRecord> page = {Rec(1, kGem, 7, 0, 0, 5),  Rec(2, kGem, 7, 1, 0, 18),
                                             Rec(3, kGem, 7, 2, 0, 20), Rec(4, kCloak, 7, 0, 1),
                                             Rec(5, kBig, 7, 0, 3),     Rec(6, kGem, 7, 0, 6, 1)};
    struct Case
    {
        int iItemID, iX, iY, iResult;
        Lines sent;
    };
    // Result and request are checked separately. Five gems onto the 18 send only the 2 that fit,
    // and onto the full stack nothing; onto an empty cell all 5 go. These stack drops return 0,
    // while a single piece that finds room returns 1. Request 12173 carries a count, 12165 moves
    // an item as a whole. The big item at column 5 would need column 6 as well and is refused, as
    // is the cloak on a cell held by gems.
    const Case cases[] = {
        {1, 1, 0, 0, {"12173 id=1 owner=5002 kind=7 count=2 x=1 y=0 page=0"}},
        {1, 2, 0, 0, {}},
        {1, 0, 0, 0, {}},
        {1, 3, 0, 0, {"12173 id=1 owner=5002 kind=7 count=5 x=3 y=0 page=0"}},
        // A single piece of a stackable item is split off, never moved.
        {6, 3, 0, 1, {"12173 id=6 owner=5002 kind=7 count=1 x=3 y=0 page=0"}},
        {6, 1, 0, 1, {"12173 id=6 owner=5002 kind=7 count=1 x=1 y=0 page=0"}},
        {6, 2, 0, 0, {}},
        // Past the right edge the column clamps to 5; a 2 x 2 item would stick out there.
        {4, 9, 2, 1, {"12165 id=4 kind=7 x=5 y=2 page=0"}},
        {5, 9, 8, 0, {}},
        {4, 1, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.iItemID) + " to " + std::to_string(c.iX) + "," + std::to_string(c.iY));
        // Each case needs fresh cells, because the drop before it has moved an icon and may have
        // left the box busy.
        Fill(page);
        m_Sent.clear();
        EXPECT_EQ(c.iResult, Drop(c.iItemID, c.iX, c.iY));
        EXPECT_EQ(c.sent, m_Sent);
    }

    // With Shift held the count is asked for first, 0 to n; 0 sends nothing.
    Fill(page);
    m_Sent.clear();
    m_Lines.clear();
    // The key is held only for the drop. Left down, it would make later stack drops ask for a
    // count too.
    m_Driver.m_abKeys[TCtUiTreasureBox::kShiftKey] = true;
    EXPECT_EQ(0, Drop(1, 4, 0));
    m_Driver.m_abKeys[TCtUiTreasureBox::kShiftKey] = false;
    EXPECT_EQ((Lines{"number 5", "range 0 5"}), m_Lines);
    EXPECT_EQ(TCtUiTreasureBox::kNumberSplit, m_pBox->GetNumberPurpose());
    // Answering 0 sends nothing but leaves the split waiting: the second answer, 3, still goes out
    // for the same item and the same target cell (4, 0).
    m_pBox->OnNumOK(0, nullptr);
    EXPECT_TRUE(m_Sent.empty());
    m_pBox->OnNumOK(3, nullptr);
    EXPECT_EQ((Lines{"12173 id=1 owner=5002 kind=7 count=3 x=4 y=0 page=0"}), m_Sent);

    // A drop onto a tab goes to the first free cell of that page, by columns, then rows.
    m_Sent.clear();
    GUiView* pIcon = IconOf(5);
    // The tab as target picks the page. Page 2 has no records, so even the 2 x 2 item fits at the
    // first cell tried, (0, 0).
    ASSERT_EQ(1, DropAt(m_pBox, pIcon, 0, 0, m_pBox->GetTab(2)));
    EXPECT_EQ((Lines{"12165 id=5 kind=7 x=0 y=0 page=2"}), m_Sent);
}

TEST_F(TreasureBoxTest, BackpackDropsTakeOnlyMallItemsAndKeepTheBoxBusyUntilTheNextList)
{
    // The bag's contents are set before Backpack() is called, so that its page has icons for both
    // items. The herb is not a mall item, the cloak is.
    m_pItems->GetInventory() = {Rec(31, kHerb, 0, 0, 0), Rec(32, kCloak, 0, 1, 0)};
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    Fill({Rec(1, kGem, 7, 0, 0, 5)});
    m_Lines.clear();
    EXPECT_EQ(0, DropAt(pPack, IconIn(pPack, 31), 2, 2));
    EXPECT_EQ((Lines{qmtest::Sys("非商城物品不能移動至寶物庫 (3)")}), m_Lines);
    EXPECT_TRUE(m_Sent.empty());

    // An item without a row is refused, so its source keeps the icon.
    GUiView stray(0, 0, 28, 28, pPack);
    // The drag data is filled in by hand, with item number 9999, which has no row in the table.
    // The box has to refuse it from this data alone, as no OnDragBegin came before.
    GUiDragInfo strayInfo(pPack, &stray, 33, 9999, 1, 0);
    EXPECT_EQ(0, m_pBox->OnDragReceive(m_pBox, strayInfo));
    // m_Lines has not been cleared since the herb, so the same single line shows that this refusal
    // adds no message.
    EXPECT_EQ((Lines{qmtest::Sys("非商城物品不能移動至寶物庫 (3)")}), m_Lines);

    EXPECT_EQ(1, DropAt(pPack, IconIn(pPack, 32), 2, 2));
    // Coming from the backpack, the item goes out as request 12168; a move inside the box uses
    // 12165.
    EXPECT_EQ((Lines{"12168 id=32 owner=5002 kind=7 x=2 y=2 page=0"}), m_Sent);
    EXPECT_EQ(1, m_pBox->IsBusy());

    // While busy: no clicks, no drags, no drops.
    m_Sent.clear();
    EXPECT_EQ(0, m_pBox->OnLClick(m_pBox->GetTab(1)));
    EXPECT_EQ(0, m_pBox->GetPage());
    GUiDragInfo info(m_pBox, IconOf(1));
    EXPECT_EQ(0, m_pBox->OnDragBegin(IconOf(1), info));
    // -98 is the helper's code for a refused drag start, so the busy box stops the drop before
    // OnDragReceive is reached.
    EXPECT_EQ(-98, Drop(1, 3, 3));
    EXPECT_TRUE(m_Sent.empty());
    // The next list clears it.
    Fill({Rec(1, kGem, 7, 0, 0, 5), Rec(32, kCloak, 7, 2, 2)});
    EXPECT_EQ(0, m_pBox->IsBusy());
    EXPECT_EQ(1, Drop(32, 3, 3));

    // A dead player drops nothing.
    Fill({Rec(1, kGem, 7, 0, 0, 5)});
    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_Lines.clear();
    m_Sent.clear();
    // The result is 0 and not -98: a dead player may still start the drag, and the refusal with
    // its message comes when the box receives the icon.
    EXPECT_EQ(0, Drop(1, 3, 3));
    EXPECT_EQ((Lines{"Can't drop or take item when dead. (0)"}), m_Lines);
    EXPECT_TRUE(m_Sent.empty());
}

TEST_F(TreasureBoxTest, AWorldDropAsksTheCountThenConfirmsBeforeTheDestroyGoesOut)
{
    Fill({Rec(1, kGem, 7, 0, 0, 7), Rec(4, kCloak, 7, 0, 1)});
    m_Lines.clear();
    m_pBox->AskDestroyItem(1, 7);
    EXPECT_EQ((Lines{"number 7", "range 0 7"}), m_Lines);
    EXPECT_EQ(TCtUiTreasureBox::kNumberDestroy, m_pBox->GetNumberPurpose());
    m_Lines.clear();
    // The number chosen is kept until the confirmation: 3 of the 7 are asked for, and OnOK sends
    // exactly that count. Until then m_Sent must stay empty.
    m_pBox->OnNumOK(3, nullptr);
    EXPECT_EQ((Lines{"confirm Are you sure to destroy it? It will disappear immediately!"}), m_Lines);
    EXPECT_TRUE(m_Sent.empty());
    m_pBox->OnOK();
    EXPECT_EQ((Lines{"12185 id=1 count=3"}), m_Sent);

    // One piece goes straight to the confirmation.
    m_Lines.clear();
    m_Sent.clear();
    m_pBox->AskDestroyItem(4, 1);
    EXPECT_EQ((Lines{"confirm Are you sure to destroy it? It will disappear immediately!"}), m_Lines);
    // Cancelling sends nothing and keeps the item and count that were asked about, as the OnOK
    // after it still sends both.
    m_pBox->OnCancel();
    EXPECT_TRUE(m_Sent.empty());
    m_pBox->OnOK();
    EXPECT_EQ((Lines{"12185 id=4 count=1"}), m_Sent);
}

TEST_F(TreasureBoxTest, APageWithoutRowsOrWithOverlapsRefusesDropsInsteadOfAsserting)
{
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(kGem);
    ASSERT_NE(pRow, nullptr);
    TIsItemRecord target;
    // Page 0 has two stacks on the same cell, page 1 has a record whose item number has no row,
    // and page 2 is empty.
    Fill({Rec(1, kGem, 7, 0, 0, 2), Rec(2, kGem, 7, 0, 0, 2), Rec(3, kGem, 7, 3, 3, 2, 1), Rec(4, 9999, 7, 4, 4, 2, 1)});
    // Cell (5, 5) itself is free on all three pages. The first two give -1 because the page as a
    // whole can't be laid out, and only the empty page gives 0 for a free place.
    EXPECT_EQ(-1, m_pBox->_TestPlace(5, 5, 0, pRow, target, 0));
    EXPECT_EQ(-1, m_pBox->_TestPlace(5, 5, 1, pRow, target, 0));
    EXPECT_EQ(0, m_pBox->_TestPlace(5, 5, 2, pRow, target, 0));
}

namespace
{
// How far the camera stands from where it stood.
float Moved(const MSnCamera& cam, const GMhVector& from)
{
    // The position is local to the camera's node, so it compares only with a value read the same
    // way, as the robot test does before the camera moves.
    const float* p = cam.MxCameraNode()->LPosition();
    const float x = p[0] - from[0], y = p[1] - from[1], z = p[2] - from[2];
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

TEST_F(TreasureBoxTest, ThePreviewModeShowsTheFigureDressedOnceAndHidesTheCellsAndTabs)
{
    TCtUiDressPreview& preview = m_pBox->GetPreview();
    ASSERT_TRUE(preview.IsOn());
    MSnCamera& cam = *preview.Camera();
    // The same 200 x 350 as the preview view, so the figure is not stretched.
    EXPECT_FLOAT_EQ(200.0f / 350.0f, cam.AspectRatio());
    EXPECT_FLOAT_EQ(26.0f, cam.LengthOfFocus());
    EXPECT_EQ(eUiUniverseIndex_TreasureBox, preview.Universe()->BelongUniverseIndex());
    TPrAppearanceAttrObj& me = *m_pMe->GetAppearanceAttrObj();
    me.m_iHair = 6;
    // Each slot gets its own number, so the checks below can tell from a value which equipment
    // slot it came from. The 900 in the player's fashion slot 0 must not turn up on the figure.
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        me.m_iEquipItemNo[i] = 800 + i;
    me.m_iFashionItemNo[0] = 900;
    Fill({Rec(1, kGem, 7, 0, 0, 5)});
    ASSERT_TRUE(IconOf(1)->IsVisible());
    // The preview starts out stale and is dressed only when first shown, so the figure still has
    // hair 0 while the player already has 6.
    EXPECT_EQ(1, m_pBox->IsPreviewDirty());
    EXPECT_EQ(0, preview.Avatar()->GetHair()) << "no look before the first preview";

    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    TCtPlayer& figure = *preview.Avatar();
    EXPECT_EQ(0, m_pBox->IsPreviewDirty());
    EXPECT_EQ(6, figure.GetHair());
    EXPECT_TRUE(figure.IsShow());
    TPrAppearanceAttrObj& a = *figure.GetAppearanceAttrObj();
    EXPECT_EQ(800, a.m_iFashionItemNo[0].GetValue()) << "the box takes slot 0 from equipment 0";
    EXPECT_EQ(0, a.m_iFashionItemNo[1].GetValue());
    // From slot 2 on, the figure's fashion slot j shows equipment j - 1: slot 2 holds 801, slot 3
    // holds 802. Slot 1 has no source and stays 0.
    for (int j = 2; j < PR_FASHION_NUM; ++j)
        EXPECT_EQ(800 + j - 1, a.m_iFashionItemNo[j].GetValue()) << j;
    EXPECT_TRUE(m_pBox->GetPreviewView()->IsVisible());
    EXPECT_FALSE(IconOf(1)->IsVisible());
    for (int i = 0; i < TCtUiTreasureBox::kPages; ++i)
        EXPECT_FALSE(m_pBox->GetTab(i)->IsVisible()) << i;

    // A look change while in preview mode reaches the figure at once.
    me.m_iHair = 7;
    // In preview mode this call dresses the figure at once; in box mode, further down, it only
    // sets the dirty flag and the figure keeps hair 7 until the next switch.
    m_pBox->OnPlayerAppearanceChanged();
    EXPECT_EQ(7, figure.GetHair());
    EXPECT_FALSE(IconOf(1)->IsVisible()) << "the page is rebuilt hidden";

    // In box mode it waits for the next switch.
    m_pBox->OnLClick(m_pBox->GetBoxButton());
    EXPECT_FALSE(figure.IsShow());
    EXPECT_TRUE(IconOf(1)->IsVisible());
    me.m_iHair = 8;
    m_pBox->OnPlayerAppearanceChanged();
    EXPECT_EQ(1, m_pBox->IsPreviewDirty());
    EXPECT_EQ(7, figure.GetHair());
    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    EXPECT_EQ(8, figure.GetHair());

    // Hidden, the player only marks it stale; the stage's ready call dresses it.
    m_pBox->OnLClick(m_pBox->GetBoxButton());
    m_pBox->SetPreviewDirty(1);
    me.m_iHair = 9;
    // The box is in box mode here, so this call dresses a stale figure without waiting for the
    // preview button.
    m_pBox->OnClientReady();
    EXPECT_EQ(9, figure.GetHair());
}

TEST_F(TreasureBoxTest, TheClothesTouchesUndressAndRedressAndARobotMovesTheCameraBack50)
{
    TCtUiDressPreview& preview = m_pBox->GetPreview();
    ASSERT_TRUE(preview.IsOn());
    TPrAppearanceAttrObj& me = *m_pMe->GetAppearanceAttrObj();
    me.m_iEquipItemNo[2] = 802;
    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    TPrAppearanceAttrObj& a = *preview.Avatar()->GetAppearanceAttrObj();
    ASSERT_EQ(802, a.m_iEquipItemNo[2].GetValue());
    // Written to the figure and not to the player, so undressing clears it and redressing has
    // nothing to bring it back from. Equipment 2 does return, both in its own slot and in fashion
    // slot 3.
    a.m_iFashionItemNo[1] = 55;
    m_pBox->OnLClick(m_pBox->GetClothOffButton());
    EXPECT_EQ(0, a.m_iEquipItemNo[2].GetValue());
    EXPECT_EQ(0, a.m_iFashionItemNo[1].GetValue());
    EXPECT_EQ(0, a.m_iFashionItemNo[3].GetValue());
    m_pBox->OnLClick(m_pBox->GetResetClothButton());
    EXPECT_EQ(802, a.m_iEquipItemNo[2].GetValue());
    EXPECT_EQ(802, a.m_iFashionItemNo[3].GetValue());
    EXPECT_EQ(0, a.m_iFashionItemNo[1].GetValue()) << "slot 1 kept what it held";

    // Taken before the player becomes a robot; both distance checks below measure from here.
    const GMhVector place0(preview.Camera()->MxCameraNode()->LPosition());
    me.m_iRobot = 1;
    m_pBox->OnLClick(m_pBox->GetResetClothButton());
    EXPECT_EQ(1, preview.Avatar()->IsRobot());
    EXPECT_TRUE(preview.IsRobotCamera());
    // The camera shifts by 50 along one axis and 30 along another, so the straight distance is the
    // root of 2500 + 900, about 58.3.
    EXPECT_NEAR(std::sqrt(50.0f * 50.0f + 30.0f * 30.0f), Moved(*preview.Camera(), place0), 1e-2f);
    me.m_iRobotEquipItemNo[1] = 601;
    m_pBox->OnLClick(m_pBox->GetResetClothButton());
    ASSERT_EQ(601, a.m_iRobotEquipItemNo[1].GetValue());
    // For a robot the button clears the robot slots only; the human equipment stays on the figure
    // and is there again when the robot is left.
    m_pBox->OnLClick(m_pBox->GetClothOffButton());
    EXPECT_EQ(0, a.m_iRobotEquipItemNo[1].GetValue());
    EXPECT_EQ(802, a.m_iEquipItemNo[2].GetValue()) << "a robot keeps the human slots";
    me.m_iRobot = 0;
    m_pBox->OnLClick(m_pBox->GetResetClothButton());
    EXPECT_FALSE(preview.IsRobotCamera());
    EXPECT_NEAR(0.0f, Moved(*preview.Camera(), place0), 1e-3f);
}

TEST_F(TreasureBoxTest, TheFigureSwingsEveryEleventhUpdateWhileTheBoxIsShown)
{
    TCtUiDressPreview& preview = m_pBox->GetPreview();
    ASSERT_TRUE(preview.IsOn());
    std::vector<int> calls;
    // 11 x 17 = 187 updates. With one swing every eleventh update, the angle changes 17 times,
    // first at update 11 and last at update 187.
    for (int i = 1; i <= 11 * 17; ++i)
    {
        const int iBefore = preview.GetSwingAngle();
        m_pBox->OnControl(1);
        // A swing is noticed only by its changed angle, so the update's number is noted whenever
        // the angle differs from the one before the call.
        if (preview.GetSwingAngle() != iBefore)
            calls.push_back(i);
    }
    ASSERT_EQ(17u, calls.size());
    EXPECT_EQ(11, calls[0]);
    EXPECT_EQ(11 * 17, calls.back());
    EXPECT_EQ(39, preview.GetSwingAngle()) << "up to 45 and three steps back";
    EXPECT_EQ(-3, preview.GetSwingStep());
    m_pBox->CloseUi();
    // 30 updates would be enough for two more swings if the box were still shown, so an unchanged
    // angle proves that a closed box stands still.
    for (int i = 0; i < 30; ++i)
        m_pBox->OnControl(1);
    EXPECT_EQ(39, preview.GetSwingAngle());
}

TEST_F(TreasureBoxTest, ThePreviewViewportFollowsTheWindow)
{
    m_pBox->OnLClick(m_pBox->GetPreviewButton());
    m_pBox->MoveTo(GUiPoint(200, 30));
    int x = 0, y = 0, w = 0, h = 0;
    GUi3DView& v = *m_pBox->GetPreviewView();
    // The view knows its world and viewport only by index, so the rectangle is read from the
    // viewport itself. That shows the move reached the 3D side and not just the window.
    G3DUniverse::FindSlot(v.GWIdx())->FindViewport(v.VPIdx())->GetRect(&x, &y, &w, &h);
    // The view sits 10 right of and 50 below the window's corner: 200 + 10 = 210 and 30 + 50 = 80.
    // Moving the window must leave its size of 200 x 350 alone.
    EXPECT_EQ(210, x);
    EXPECT_EQ(80, y);
    EXPECT_EQ(200, w);
    EXPECT_EQ(350, h);
}
