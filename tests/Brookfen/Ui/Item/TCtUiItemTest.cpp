// The inventory windows over the real item, player and trade systems inside a game stage: slot geometry,
// the drop rules with what each sends, the controller's open and close rules, hostile server cells and the
// cool-down bars. Requests are recorded field by field where the item system hands them to the stub.
#include "Brookfen/Ui/Item/TCtUiItem.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/Trade/TCtUiTradeNPC.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "engine/objects/iL2DSprite.h"
#include "support/ItemRequestLines.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/StageFixtures.h"
#include "support/SystemPageText.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
const int kOwnID = 5002;

std::string S(int i)
{
    return std::to_string(i);
}

// Item numbers of the rows loaded in SetUp, then the skill the potion uses and that skill's
// cool-down group.
enum
{
    kPotion = 3001,
    kWeapon = 3002,
    kQuest = 3003,
    kSquare = 3004,
    kPlain = 3005,
    kSkill = 1002,
    kGroup = 4,
};

// Passes the player's id to the recorder, which turns the item system's requests into text lines
// in the list it is given.
class TestItems : public qmtest::ItemRequestLines
{
  public:
    TestItems(GDsApp* p, Lines& sent) : qmtest::ItemRequestLines(p, sent, kOwnID) {}
};

class TestHouses : public TCtHouseSystem
{
  public:
    TestHouses(GDsApp* p, Lines& sent) : TCtHouseSystem(p), m_Sent(sent) {}

  protected:
    // Keeps the message type as text and reports success without calling the base, so the request
    // goes no further.
    BOOL _SendRequest(GUtMsg& msg) override
    {
        m_Sent.push_back(S(msg.GetTypeID()));
        return TRUE;
    }

  private:
    Lines& m_Sent;
};

// The 3D control and the house system are made after a scene loads; the test hands its own.
class TestInventory : public TCtUiItem
{
  public:
    using TCtUiItem::TCtUiItem;
    TCt3DControl* _3DControl() override { return m_pControl; }
    TCtHouseSystem* _HouseSystem() override { return m_pHouses; }
    // Neither pointer is owned. SetUp fills them in after the screens exist, and TearDown destroys
    // the UI before the objects they point to.
    TCt3DControl* m_pControl = nullptr;
    TCtHouseSystem* m_pHouses = nullptr;
};

using qmtest::RecordingNumber;

class BusyTrade : public TCtUiTradeNPC
{
  public:
    using TCtUiTradeNPC::TCtUiTradeNPC;
    int IsSelling() const override { return m_bSelling; }
    // Starts at 0 so that the backpack may open; one test sets it to 1 to make the switch refuse.
    int m_bSelling = 0;
};

class TestUi : public TCtGameUiSystem
{
  public:
    explicit TestUi(Lines& lines) : TCtGameUiSystem(nullptr, 800, 600), m_Lines(lines) {}
    // Stores the text with its type in brackets, as in "Can't open Bank! (0)", and does not call
    // the base.
    int AddMessage(const GUtString& sText, int iType) override
    {
        m_Lines.push_back(std::string(sText.c_str()) + " (" + S(iType) + ")");
        return 1;
    }

  protected:
    // Swaps three screens for test classes and leaves the other ids to the base. The cast to
    // TestInventory in SetUp relies on this.
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        switch (iId)
        {
        case TCTGAMEUISYSTEM_ITEM:
            return new TestInventory(this);
        case TCTGAMEUISYSTEM_COMMON_NUM:
            // The number dialog writes into the same list as AddMessage, so a test sees prompts
            // and messages in the order they came.
            return new RecordingNumber(this, m_Lines);
        case TCTGAMEUISYSTEM_TRADE_NPC:
            return new BusyTrade(this);
        default:
            return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
        }
    }

  private:
    Lines& m_Lines;
};

// Item requests end up in the list passed in, while the player and trade systems are the real
// ones. The systems hold the address of m_App, so the factory must live longer than the stage.
class ItemFactory : public qmtest::NullStageFactory
{
  public:
    explicit ItemFactory(Lines& sent) : m_Sent(sent) {}
    TCtItemSystem* CreateItemSystem(TCtClient*) override { return new TestItems(&m_App, m_Sent); }
    TCtPlayerSystem* CreatePlayerSystem(TCtClient*) override { return new TCtPlayerSystem(&m_App); }
    TCtTradeSystem* CreateTradeSystem(TCtClient*) override { return new TCtTradeSystem(&m_App); }
    GDsApp m_App{FALSE, 30};

  private:
    Lines& m_Sent;
};

// Cells are addressed by index. Cell 32 carries the group, which the cool-down test reads back as
// m_iCoolDownGroup.
qmtest::RowWriter SkillRow(int iID, int iGroup)
{
    qmtest::RowWriter r(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    r.Id(iID).Set(5, "1").Set(9, "1").Set(24, "1").Set(46, "0").Set(47, "2000").Set(31, "4").Set(32, S(iGroup));
    return r;
}

// Builds the UI, a stage over it, the item and skill tables and a living player. Tests fill the
// item lists, open windows through m_pInv and then look at m_Sent, m_vHouse and m_Lines for the
// item requests, the house requests and the texts.
class TCtUiItemTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        m_iSavedX = g_iResolutionX;
        m_iSavedY = g_iResolutionY;
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        m_pUi = std::make_unique<TestUi>(m_Lines);
        m_pStage = std::make_unique<qmtest::StageOverUi>(*m_pUi, &m_Factory);
        TCtCommonData& data = m_pStage->Data();
        data.m_iOID = kOwnID;
        // The potion stacks to 20 and can be used; the weapon covers 2 x 3 cells and does not
        // stack; the quest item must stay in the backpack; the square one has the market flag; the
        // plain one has no use set.
        std::vector<qmtest::RowWriter> rows = {
            qmtest::ValidItem(kPotion)
                .Set("m_iPart", 255)
                .Set("m_iMaxStacks", 20)
                .Set("m_iUseType", 2)
                .Set("m_iUseAttackSkill", kSkill)
                .Set("m_sIconName", "potion"),
            qmtest::ValidItem(kWeapon).Set("m_iWidth", 2).Set("m_iHeight", 3).Set("m_iMaxStacks", 1),
            qmtest::ValidItem(kQuest).Set("m_iPart", 255).Set("m_iMaxStacks", 20).Set("m_iQuestItem", 1),
            qmtest::ValidItem(kSquare).Set("m_iWidth", 2).Set("m_iHeight", 2).Set("m_iMarket", 1),
            qmtest::ValidItem(kPlain).Set("m_iPart", 250),
        };
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(data.m_ItemTable.LoadTable(pRows.get()));
        // The skill table hangs on a static pointer shared beyond this fixture, so the old value
        // is kept and put back in TearDown.
        m_pSavedSkills = TFsFightingSystem::ms_pSkillTable1;
        m_pSkills = std::make_unique<TFsSkillTable1>();
        std::unique_ptr<GUtTableListData> pSkills(qmtest::MakeRowTable(0, {SkillRow(kSkill, kGroup)}));
        ASSERT_TRUE(m_pSkills->LoadTable(pSkills.get()));
        TFsFightingSystem::ms_pSkillTable1 = m_pSkills.get();

        m_pUi->CreateAllUI(0);
        m_pUi->CreateAllUI(1);
        TCtGameStage& stage = m_pStage->Stage();
        m_pItems = stage.GetItemSystem();
        m_pPlayers = stage.GetPlayerSystem();
        ASSERT_TRUE(m_pItems && m_pPlayers && stage.GetTradeSystem());
        m_pMe = new TCtMe;
        // Any value but 0 would keep the player alive for the drops; the test about death sets it
        // to 0.
        m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        m_pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = 10;
        ASSERT_TRUE(m_pPlayers->SetMe(m_pMe));
        m_pControl = std::make_unique<TCt3DControl>(800, 600);
        m_pHouses = std::make_unique<TestHouses>(&m_Factory.m_App, m_vHouse);
        m_pInv = dynamic_cast<TestInventory*>(m_pUi->Get(TCTGAMEUISYSTEM_ITEM));
        ASSERT_NE(m_pInv, nullptr);
        // The inventory reaches both objects through its overridden getters, so they must be
        // handed in before a test opens a container or the bank.
        m_pInv->m_pControl = m_pControl.get();
        m_pInv->m_pHouses = m_pHouses.get();
    }
    void TearDown() override
    {
        // The stage goes before the UI it was built over, and the house system and 3D control go
        // after the windows that point to them. The static skill pointer is put back while
        // m_pSkills still owns its table, so it never points to freed memory.
        m_pStage.reset();
        m_pUi.reset();
        m_pHouses.reset();
        m_pControl.reset();
        TFsFightingSystem::ms_pSkillTable1 = m_pSavedSkills;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
        UiFixture::TearDown();
    }

    // iLocus is 0 for the backpack, 1 for a container, 2 for the bank and 10 for the account bank.
    // The endurance of 100 keeps the item unbroken unless a test lowers it.
    static TIsItemRecord Rec(int iID, int iItemNo, int iLocus, int iX, int iY, int iCount = 1, int iPage = 0,
                             int iOwner = kOwnID)
    {
        TIsItemRecord r;
        r.m_iOwnerOID = iOwner;
        r.m_iUniqueID = iID;
        r.m_iItemNo = iItemNo;
        r.m_iLocation = iLocus;
        r.m_iColumn = iX;
        r.m_iRow = iY;
        r.m_iPage = iPage;
        r.m_iCount = iCount;
        r.m_iUsableCount = 1;
        r.m_iEnduring = 100;
        return r;
    }
    // The switch toggles, so it is called only while the backpack is closed. The page is built on
    // opening, which is why tests fill the inventory first.
    TCtUiPage* Backpack()
    {
        if (!m_pInv->IsBackpackOpened())
            m_pInv->BackpackOnOffSwitch();
        return m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
    }
    // Searches the slots the page holds now, so an item lying on another tab gives null.
    static GUiView* IconOf(TCtUiPage* p, int iItemID)
    {
        for (const TCtUiItemSlot& s : p->GetSlots())
            if (s.iItemID == iItemID)
                return s.pView;
        return nullptr;
    }
    // The toolkit's sequence: drag start on the source, the icon over the target cell, receive, then
    // accept or reject.
    static int Drop(TCtUiPage* pFrom, int iItemID, TCtUiPage* pTo, int iX, int iY, GUiView* pOnto = nullptr)
    {
        // The codes -99 for a missing icon and -98 for a refused drag start cannot be mistaken for
        // the 0 or 1 of OnDragReceive.
        GUiView* pIcon = IconOf(pFrom, iItemID);
        if (!pIcon)
            return -99;
        GUiDragInfo info(pFrom, pIcon);
        if (!pFrom->OnDragBegin(pIcon, info))
            return -98;
        // The target is worked out in screen coordinates: cell (2, 6) lies 56 right of and 168
        // below the grid's corner.
        const GUiPoint target =
            pTo->GPosition() + GUiPoint(TCTUIPAGE_GRID_X + 28 * iX, TCTUIPAGE_GRID_Y + 28 * iY);
        const GUiPoint from = pFrom->GPosition();
        // The icon is still a child of the source window, so the target is turned into that
        // window's coordinates. Without this, a drop between two windows would land on the wrong
        // cell.
        pIcon->MoveTo(target.X() - from.X(), target.Y() - from.Y());
        // With pOnto set, the drop is reported on that view, such as a tab, instead of on the
        // window itself.
        const int r = pTo->OnDragReceive(pOnto ? pOnto : pTo, info);
        // Exactly one of the two follows a receive, and it goes to the source page, which has to
        // settle the icon it let go of.
        if (r)
            pFrom->OnDragAccept(info);
        else
            pFrom->OnDragReject(info);
        return r;
    }

    // Members are destroyed in reverse order, so these lists and the factory outlive the UI and
    // the systems that hold references to them.
    Lines m_Lines;
    Lines m_Sent;
    Lines m_vHouse;
    ItemFactory m_Factory{m_Sent};
    std::unique_ptr<TestUi> m_pUi;
    std::unique_ptr<qmtest::StageOverUi> m_pStage;
    std::unique_ptr<TCt3DControl> m_pControl;
    std::unique_ptr<TestHouses> m_pHouses;
    std::unique_ptr<TFsSkillTable1> m_pSkills;
    TFsSkillTable1* m_pSavedSkills = nullptr;
    TCtItemSystem* m_pItems = nullptr;
    TCtPlayerSystem* m_pPlayers = nullptr;
    // Created with new in SetUp and given to the player system; the fixture keeps the pointer to
    // change attributes and never deletes it.
    TCtMe* m_pMe = nullptr;
    TestInventory* m_pInv = nullptr;
    int m_iSavedX = 0;
    int m_iSavedY = 0;
};
} // namespace

TEST_F(TCtUiItemTest, SlotsLieOnTwentyEightPixelCellsAndShowCountMaskAndTabs)
{
    TIsItemList& inv = m_pItems->GetInventory();
    // The slots come out in list order, so slots[0] to slots[4] below are the weapon, the square,
    // the single potion, the pair and the plain item.
    inv = {Rec(11, kWeapon, 0, 0, 0), Rec(12, kSquare, 0, 3, 0), Rec(13, kPotion, 0, 5, 9, 1),
           Rec(14, kPotion, 0, 5, 8, 2), Rec(15, kPlain, 0, 2, 0)};
    // An endurance of 0 marks the item as broken, which shows as the other mask picture below.
    inv.back().m_iEnduring = 0;
    TCtUiPage* p = Backpack();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(5u, p->GetSlots().size());

    const GUiPoint origin(p->LX(), p->LY());
    // The point is the middle of cell (2, 3): (82 - 12) / 28 is 2.5 and (137 - 39) / 28 is 3.5,
    // and both are cut to whole cells. Points far outside, as in the next two lines, are held to
    // the nearest corner cell.
    EXPECT_EQ(GUiPoint(2, 3), p->PointToCell(origin + GUiPoint(12 + 56 + 14, 39 + 84 + 14)));
    EXPECT_EQ(GUiPoint(5, 9), p->PointToCell(origin + GUiPoint(5000, 5000)));
    EXPECT_EQ(GUiPoint(0, 0), p->PointToCell(origin + GUiPoint(-5000, -5000)));
    // The grid has 6 columns and 10 rows. Column 5 plus a width of 2 runs past the right edge and
    // gives -2, row 8 plus a height of 3 runs past the bottom and gives -3, and an item number
    // without a table row gives -1.
    EXPECT_EQ(-2, p->AddSlot(Rec(20, kWeapon, 0, 5, 0)));
    EXPECT_EQ(-3, p->AddSlot(Rec(20, kWeapon, 0, 0, 8)));
    EXPECT_EQ(-1, p->AddSlot(Rec(20, 9999, 0, 0, 8)));

    TCtUiItemSlotList slots = p->GetSlots();
    const TCtUiItemSlot& weapon = slots[0];
    // Two cells of 28 make 56 and three make 84; the icon at cell (0, 0) starts right at the
    // grid's corner, 12 and 39.
    EXPECT_EQ(56, weapon.pView->Width());
    EXPECT_EQ(84, weapon.pView->Height());
    EXPECT_EQ(2, weapon.GetGridWidth());
    EXPECT_EQ(3, weapon.GetGridHeight());
    EXPECT_EQ(12, weapon.pView->LX());
    EXPECT_EQ(39, weapon.pView->LY());
    // The weapon covers columns 0 to 1 and rows 0 to 2, so (1, 2) is its last cell and (2, 3) lies
    // just past its corner.
    EXPECT_EQ(11, p->GetCell(1, 2));
    EXPECT_EQ(-1, p->GetCell(2, 3));
    // The search goes by a slot's top-left cell. The square covers (4, 1) as well but is found at
    // (3, 0) alone.
    EXPECT_TRUE(FindItemSlot(slots, 4, 1) == slots.end());
    ASSERT_TRUE(FindItemSlot(slots, 3, 0) != slots.end());
    EXPECT_EQ(12, FindItemSlot(slots, 3, 0)->iItemID);
    EXPECT_NE(nullptr, FindItemSlot(slots, 3, 0)->pCashBorder);
    // A count of 1 gets no number label; the pair in the next slot shows "2".
    EXPECT_EQ(nullptr, slots[2].pCount);
    ASSERT_NE(nullptr, slots[3].pCount);
    EXPECT_STREQ("2", slots[3].pCount->Text().c_str());
    EXPECT_STREQ("uiitemmaskbk", slots[2].pMask->GetImageName().c_str());
    EXPECT_STREQ("uiitemmaskbk1", slots[4].pMask->GetImageName().c_str());
    EXPECT_EQ(1, slots[4].btBroken);
    // The list is a copy, but its slots point to the same mask views, so the change can be read
    // back through the view.
    slots[4].SetBroken(0);
    EXPECT_STREQ("uiitemmaskbk", slots[4].pMask->GetImageName().c_str());

    struct Case
    {
        int iJob;
        int iExtraPages;
        int iShown;
    };
    // Two pages, four for some jobs, plus attribute 26.
    for (const Case& c : {Case{0, 1, 3}, Case{21, 2, 6}, Case{0, 0, 2}})
    {
        // Attribute 1 is the job. Job 21 has four pages, and two extra ones make 6; job 0 with one
        // extra makes 2 + 1 = 3.
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[1] = c.iJob;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[26] = c.iExtraPages;
        // The tabs do not follow the attributes by themselves here; the refresh works out again
        // how many are shown.
        p->RefreshTab(-1);
        for (int i = 0; i < TCtUiPage::kTabs; ++i)
            EXPECT_EQ(i < c.iShown, p->GetTab(i)->IsVisible() != 0) << c.iJob << " " << c.iExtraPages << " tab " << i;
    }
    ASSERT_EQ(1, m_pInv->OpenBank(1));
    TCtUiPage* pBank = m_pInv->FindPage(kOwnID, TCtUiItem::kBank);
    ASSERT_NE(pBank, nullptr);
    // The bank shows two tabs. The view of tab 2 still exists on its page and is merely hidden.
    EXPECT_EQ(2, pBank->GetTabCount());
    EXPECT_TRUE(pBank->GetTab(1)->IsVisible());
    EXPECT_FALSE(pBank->GetTab(2)->IsVisible());
}

// Runs drops through the same sequence as the toolkit and compares the recorded request lines,
// then goes on to tabs, the Shift question and mall storage items.
TEST_F(TCtUiItemTest, DropsSendTheRequestOfTheirRuleOrNothing)
{
    enum
    {
        kStack5 = 21,
        kStack18 = 22,
        kStack20 = 23,
        kSword = 24,
        kQuestPotion = 25,
        kSingle = 26,
        kBoxSword = 31,
        kMall = 41,
    };
    // Adds the third page, so that tab 2 exists as a target.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[26] = 1;
    TIsItemList inv = {Rec(kStack5, kPotion, 0, 0, 0, 5),     Rec(kStack18, kPotion, 0, 1, 0, 18),
                       Rec(kStack20, kPotion, 0, 2, 0, 20),   Rec(kSword, kWeapon, 0, 3, 0),
                       Rec(kQuestPotion, kQuest, 0, 0, 5, 1), Rec(kSingle, kPotion, 0, 5, 5, 1)};
    // Tab 1 holds one sword at its top-left; tab 2 has no room left for a 2 x 3 item.
    inv.push_back(Rec(50, kWeapon, 0, 0, 0, 1, 1));
    // Nine swords at columns 0, 2 and 4 and rows 0, 3 and 6 cover rows 0 to 8 completely. Row 9
    // alone is left, too low for an item of three rows.
    for (int i = 0; i < 9; ++i)
        inv.push_back(Rec(60 + i, kWeapon, 0, 2 * (i % 3), 3 * (i / 3), 1, 2));
    m_pItems->GetInventory() = inv;
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    ASSERT_EQ(1, m_pInv->OpenBank(1));
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 7));
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 8));
    TCtUiPage* pBank = m_pInv->FindPage(kOwnID, TCtUiItem::kBank);
    TCtUiPage* pBox7 = m_pInv->FindPage(7, TCtUiItem::kContainer);
    TCtUiPage* pBox8 = m_pInv->FindPage(8, TCtUiItem::kContainer);
    ASSERT_TRUE(pBank && pBox7 && pBox8);
    // Puts the list in place as if the server had answered; the refresh then builds the window's
    // slots from it.
    m_pItems->GetContainerItems(7) = {Rec(kBoxSword, kWeapon, 1, 0, 0, 1, 0, 7)};
    m_pInv->RefreshContainer(7);
    // Opening the bank and the containers has already sent requests, which would otherwise stand
    // in front of those of the drops.
    m_Sent.clear();

    struct Case
    {
        const char* pName;
        TCtUiPage* pFrom;
        int iItem;
        TCtUiPage* pTo;
        int iX, iY;
        int iResult;
        Lines sent;
    };
    // A result of 0 does not mean that nothing was sent. Dropping 5 onto 18 asks for a split of 20
    // - 18 = 2 and still returns 0, so the source takes its icon back for the rest. A lone potion
    // goes out as a split of 1 but returns 1. Moves within one kind of place use 12165, and a move
    // to another kind uses 12168 with the owner.
    const Case cases[] = {
        {"own place", pPack, kSword, pPack, 3, 0, 0, {}},
        {"free cell", pPack, kSword, pPack, 2, 6, 1, {"12165 id=24 kind=0 x=2 y=6 page=0"}},
        {"other locus", pPack, kSword, pBank, 1, 1, 1, {"12168 id=24 owner=5002 kind=2 x=1 y=1 page=0"}},
        {"another container", pBox7, kBoxSword, pBox8, 0, 0, 1, {"12165 id=31 kind=1 x=0 y=0 page=0"}},
        {"stack onto 18", pPack, kStack5, pPack, 1, 0, 0, {"12173 id=21 owner=5002 kind=0 count=2 x=1 y=0 page=0"}},
        {"stack onto 20", pPack, kStack5, pPack, 2, 0, 0, {}},
        {"single of a stackable kind", pPack, kSingle, pPack, 4, 9, 1,
         {"12173 id=26 owner=5002 kind=0 count=1 x=4 y=9 page=0"}},
        {"quest item to the bank", pPack, kQuestPotion, pBank, 0, 0, 0, {}},
        {"quest item within the backpack", pPack, kQuestPotion, pPack, 0, 6, 1,
         {"12173 id=25 owner=5002 kind=0 count=1 x=0 y=6 page=0"}},
    };
    // No server answer comes, so the item lists stay as they were and the same sword can be
    // dragged again in the next case.
    for (const Case& c : cases)
    {
        m_Sent.clear();
        EXPECT_EQ(c.iResult, Drop(c.pFrom, c.iItem, c.pTo, c.iX, c.iY)) << c.pName;
        EXPECT_EQ(c.sent, m_Sent) << c.pName;
    }
    // Across all the cases a single line appears, for the quest item on the bank; the other
    // refusals are silent.
    EXPECT_EQ((Lines{qmtest::Sys("任務物品不能離開背包 (3)")}), m_Lines);

    // Onto a tab of its own window: the first free cell of that tab, by columns, then rows.
    m_Sent.clear();
    // The sword on that tab covers rows 0 to 2 of column 0, so the search going down this column
    // first finds room at row 3.
    EXPECT_EQ(1, Drop(pPack, kSword, pPack, 0, 0, pPack->GetTab(1)));
    EXPECT_EQ((Lines{"12165 id=24 kind=0 x=0 y=3 page=1"}), m_Sent);
    m_Sent.clear();
    m_Lines.clear();
    // A tab without room refuses the drop without a request and without a message.
    EXPECT_EQ(0, Drop(pPack, kSword, pPack, 0, 0, pPack->GetTab(2)));
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_TRUE(m_Lines.empty());

    // With Shift down the count is asked for first; 0 sends nothing.
    m_Driver.m_abKeys[TCtUiPage::kShiftKey] = true;
    m_Lines.clear();
    // The drop returns 0 while the question is open, so the icon goes back at once and the request
    // waits for the answer.
    EXPECT_EQ(0, Drop(pPack, kStack5, pPack, 4, 6));
    m_Driver.m_abKeys[TCtUiPage::kShiftKey] = false;
    EXPECT_EQ((Lines{"number 5", "range 0 5"}), m_Lines);
    auto* pNumber = dynamic_cast<RecordingNumber*>(m_pUi->Get(TCTGAMEUISYSTEM_COMMON_NUM));
    // The page itself is the requester, so the dialog's answer comes back through its OnNumOK,
    // which the test calls directly.
    ASSERT_TRUE(pNumber && pNumber->m_pRequester == pPack);
    pPack->OnNumOK(0, nullptr);
    EXPECT_TRUE(m_Sent.empty());
    // The page still remembers the stack and the target cell (4, 6) after the answer of 0, so this
    // second answer can send them.
    pPack->OnNumOK(3, nullptr);
    EXPECT_EQ((Lines{"12173 id=21 owner=5002 kind=0 count=3 x=4 y=6 page=0"}), m_Sent);

    // Mall storage items go to the backpack, not into containers or the bank.
    TIsItemRecord mall = Rec(kMall, kWeapon, TCtUiItem::kMallStorage, 0, 0, 1, 0, -1);
    // The mall item is added to the item map, not to a window's list, and the drag names it by its
    // id.
    m_pItems->GetItemMap().Add(mall);
    auto* pTreasure = dynamic_cast<TCtUiTreasureBox*>(m_pUi->Get(TCTGAMEUISYSTEM_TREASUREBOX));
    ASSERT_NE(pTreasure, nullptr);
    // The icon is a child of the treasure box, so its position is given relative to that window,
    // as for a page's own icon.
    GUiView icon(0, 0, 56, 84, pTreasure);
    for (TCtUiPage* pTo : {pBox8, pBank, pPack})
    {
        m_Sent.clear();
        GUiDragInfo info(pTreasure, &icon, kMall, kWeapon, 1, TCtUiItem::kMallStorage);
        // At cell (4, 6) the sword needs columns 4 to 5 and rows 6 to 8, which are free on the
        // backpack's shown tab.
        const GUiPoint at = pTo->GPosition() + GUiPoint(TCTUIPAGE_GRID_X + 28 * 4, TCTUIPAGE_GRID_Y + 28 * 6);
        icon.MoveTo(at.X() - pTreasure->GPosition().X(), at.Y() - pTreasure->GPosition().Y());
        const int r = pTo->OnDragReceive(pTo, info);
        EXPECT_EQ(pTo == pPack ? 1 : 0, r);
        EXPECT_EQ(pTo == pPack ? Lines{"12168 id=41 owner=5002 kind=0 x=4 y=6 page=0"} : Lines{}, m_Sent);
    }
    // The box counts as busy once the request has gone out; the test gives no answer that could
    // end it.
    EXPECT_EQ(1, pTreasure->IsBusy());
}

TEST_F(TCtUiItemTest, EquipmentTakeOffDeathAndDoubleClicksFollowThePlayer)
{
    m_pItems->GetInventory() = {Rec(21, kPotion, 0, 0, 0, 5), Rec(24, kPlain, 0, 3, 0)};
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    TCtUiBase* pFashion = m_pUi->Get(TCTGAMEUISYSTEM_FASHION);
    ASSERT_NE(pFashion, nullptr);
    GUiView icon(0, 0, 56, 84, pFashion);
    // Drops item 99 from the fashion window onto cell (2, 5), with iSlot as the equipment slot it
    // comes from and 3 as its locus.
    auto takeOff = [&](int iSlot)
    {
        GUiDragInfo info(static_cast<GUiWindow*>(pFashion), &icon, 99, kWeapon, iSlot, 3);
        const GUiPoint at = pPack->GPosition() + GUiPoint(TCTUIPAGE_GRID_X + 28 * 2, TCTUIPAGE_GRID_Y + 28 * 5);
        icon.MoveTo(at.X() - pFashion->GPosition().X(), at.Y() - pFashion->GPosition().Y());
        return pPack->OnDragReceive(pPack, info);
    };
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    m_Lines.clear();
    // For a robot, slots 0 and 1 are refused, each with its own message.
    EXPECT_EQ(0, takeOff(0));
    EXPECT_EQ(0, takeOff(1));
    EXPECT_EQ((Lines{"Robot cannot take off head or body part (0)", "Robot cannot take off head or body part (0)"}),
              m_Lines);

    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_Lines.clear();
    // The result is 0 and not -98, so a dead player can still start the drag; it is the receiving
    // page that refuses.
    EXPECT_EQ(0, Drop(pPack, 21, pPack, 4, 4));
    EXPECT_EQ((Lines{"Can't drop or take item when dead. (0)"}), m_Lines);
    // The player has to be alive again before the double clicks below.
    m_pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;

    m_Sent.clear();
    m_Lines.clear();
    EXPECT_EQ(1, pPack->OnLDBClick(IconOf(pPack, 21)));
    EXPECT_EQ((Lines{"12175 id=21"}), m_Sent);
    // Returns 1 although the item has no use: the click counts as handled, and the message tells
    // the player why nothing happens.
    EXPECT_EQ(1, pPack->OnLDBClick(IconOf(pPack, 24)));
    EXPECT_EQ((Lines{"The item can't used. (3)"}), m_Lines);
    // A bank window does nothing on a double click.
    m_pItems->GetBank();
    ASSERT_EQ(1, m_pInv->OpenBank(1));
    TCtUiPage* pBank = m_pInv->FindPage(kOwnID, TCtUiItem::kBank);
    m_pItems->GetBank() = {Rec(30, kPotion, 2, 0, 0, 5)};
    m_pInv->RefreshBank();
    // Drops the request sent by opening the bank, so that the empty list below speaks for the
    // double click alone.
    m_Sent.clear();
    EXPECT_EQ(0, pBank->OnLDBClick(IconOf(pBank, 30)));
    EXPECT_TRUE(m_Sent.empty());
}

TEST_F(TCtUiItemTest, TheBackpackSavesItsPlaceAndGoesOneFrameAfterClosing)
{
    TCtCommonData& data = m_pStage->Data();
    EXPECT_EQ(1, m_pInv->BackpackOnOffSwitch());
    TCtUiPage* pFirst = m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsVisible());
    EXPECT_TRUE(m_pInv->IsBackpackOpened());
    pFirst->MoveTo(400, 150);
    EXPECT_EQ(1, m_pInv->BackpackOnOffSwitch());
    EXPECT_FALSE(m_pInv->IsBackpackOpened());
    int iX = -1, iY = -1, iAnchor = -1;
    ASSERT_TRUE(data.GetWindowPosition(&data.m_UserConfig, "UI_BACKPACK", iX, iY, iAnchor));
    EXPECT_EQ(400, iX);
    EXPECT_EQ(150, iY);
    // Closing hides the page but keeps it in the list, so that code still running in this frame
    // does not lose it. The next OnControl takes it out, and FindPage then gives null.
    ASSERT_EQ(1u, m_pInv->GetPages().size());
    m_pInv->OnControl(1);
    EXPECT_TRUE(m_pInv->GetPages().empty());
    EXPECT_EQ(nullptr, m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack));

    EXPECT_EQ(1, m_pInv->BackpackOnOffSwitch());
    TCtUiPage* pThird = m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
    // This page is a new one, so its place can come only from the saved position.
    ASSERT_NE(pThird, nullptr);
    EXPECT_EQ(400, pThird->LX());
    EXPECT_EQ(150, pThird->LY());

    // Shown again before the frame ends, the page stays.
    pThird->Visible(FALSE, TRUE);
    // The removal is decided in OnControl by what the page shows then, so a hide followed by a
    // show leaves the same object in place.
    pThird->Visible(TRUE, TRUE);
    m_pInv->OnControl(1);
    EXPECT_EQ(pThird, m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack));
}

// The backpack opens at its one place on either layout; the place kept on closing is stored on the 800 x 600
// base and comes back at the layout's scale (truncated each way, so 1024 x 768 loses a pixel).
TEST_F(TCtUiItemTest, TheBackpackOpensAtItsPlaceForTheLayout)
{
    using Spot = std::pair<int, int>;
    // stored is what the user settings hold on the 800 x 600 base, and back is where the next
    // window opens on the layout itself.
    struct Layout
    {
        int iWidth, iHeight;
        Spot stored, back;
    };
    TCtCommonData& data = m_pStage->Data();
    // For 1024 x 768, 400 * 800 / 1024 = 312.5 is stored as 312 and 150 * 600 / 768 = 117.2 as
    // 117. Going back, 312 * 1024 / 800 = 399.4 gives 399 and 117 * 768 / 600 = 149.8 gives 149.
    for (const Layout& layout :
         {Layout{800, 600, {400, 150}, {400, 150}}, Layout{1024, 768, {312, 117}, {399, 149}}})
    {
        SCOPED_TRACE(layout.iWidth);
        g_iResolutionX = layout.iWidth;
        g_iResolutionY = layout.iHeight;
        // The toolkit keeps its own screen size besides the two globals, so both are changed
        // together.
        GUiSystem::SetScreenSize(layout.iWidth, layout.iHeight);
        // Removes the place saved by the previous layout; otherwise the first opening would use
        // that instead of the default.
        data.m_UserConfig.RemoveLabel("UI_BACKPACK");
        ASSERT_EQ(1, m_pInv->BackpackOnOffSwitch());
        TCtUiPage* pPage = m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(Spot(0, 280), Spot(pPage->LX(), pPage->LY())) << "first opening";
        pPage->MoveTo(400, 150);
        ASSERT_EQ(1, m_pInv->BackpackOnOffSwitch());
        int iX = -1, iY = -1, iAnchor = -1;
        ASSERT_TRUE(data.GetWindowPosition(&data.m_UserConfig, "UI_BACKPACK", iX, iY, iAnchor));
        EXPECT_EQ(layout.stored, Spot(iX, iY));
        // Takes the closed page out, so the next opening has to make a new one and read the saved
        // place.
        m_pInv->OnControl(1);
        ASSERT_EQ(1, m_pInv->BackpackOnOffSwitch());
        pPage = m_pInv->FindPage(kOwnID, TCtUiItem::kBackpack);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(layout.back, Spot(pPage->LX(), pPage->LY())) << "opened again";
        ASSERT_EQ(1, m_pInv->BackpackOnOffSwitch());
        m_pInv->OnControl(1);
    }
    // TearDown puts the two globals back but not the toolkit's size, so the test does that itself
    // with the base fixture's values.
    GUiSystem::SetScreenSize(m_iWidth, m_iHeight);
}

TEST_F(TCtUiItemTest, ContainersAskTheServerAndKeepTheWorldLockedUntilTheLastCloses)
{
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 7));
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 8));
    // Opening asks the server for the content, one request per container, with kind 1 for
    // containers.
    EXPECT_EQ((Lines{"12163 container=7 kind=1", "12163 container=8 kind=1"}), m_Sent);
    ASSERT_EQ(2u, m_pInv->GetPages().size());
    EXPECT_EQ(1u, m_pControl->GetLockReasons().count("OPENCONTAINER"));
    ASSERT_EQ(1, m_pInv->OpenContainer(0, 7));
    EXPECT_EQ((Lines{"11576"}), m_vHouse);
    // Both windows share one lock reason. Closing container 7 sends its house request at once but
    // must not free the world while 8 is open.
    EXPECT_EQ(1u, m_pControl->GetLockReasons().count("OPENCONTAINER"));
    ASSERT_EQ(1, m_pInv->OpenContainer(0, 8));
    EXPECT_EQ((Lines{"11576", "11576"}), m_vHouse);
    EXPECT_EQ(0u, m_pControl->GetLockReasons().count("OPENCONTAINER"));
    m_pInv->OnControl(1);
    EXPECT_TRUE(m_pInv->GetPages().empty());

    // A server close of a container that has no window still ends the use, and makes no page.
    ASSERT_EQ(1, m_pInv->OpenContainer(0, 9));
    // The house request goes out even though container 9 was never opened, making the third in the
    // list.
    EXPECT_EQ(3u, m_vHouse.size());
    EXPECT_TRUE(m_pInv->GetPages().empty());
}

TEST_F(TCtUiItemTest, OpenBankClosesTheAccountBankWithoutTouchingItsSavedPlace)
{
    TCtCommonData& data = m_pStage->Data();
    // A place is saved beforehand, so that closing the account bank along the way would show up if
    // it overwrote the value.
    data.SetWindowPosition(&data.m_UserConfig, "UI_ACCOUNT_BANK", 300, 200, 0);
    TIsMsgOpenBank msg;
    // Calls the message handler directly; it opens both the backpack and the bank and asks for the
    // bank's content under the player's own id.
    m_pItems->_OnOpenBankMsg(&msg, nullptr);
    EXPECT_TRUE(m_pInv->IsBackpackOpened());
    EXPECT_NE(nullptr, m_pInv->FindPage(kOwnID, TCtUiItem::kBank));
    EXPECT_EQ(nullptr, m_pInv->FindPage(kOwnID, TCtUiItem::kAccountBank));
    EXPECT_EQ((Lines{"12163 container=5002 kind=2"}), m_Sent);
    EXPECT_EQ(1u, m_pControl->GetLockReasons().count("OPENBANK"));
    int iX = -1, iY = -1, iAnchor = -1;
    ASSERT_TRUE(data.GetWindowPosition(&data.m_UserConfig, "UI_ACCOUNT_BANK", iX, iY, iAnchor));
    EXPECT_EQ(300, iX);
    EXPECT_EQ(200, iY);
    // An open backpack stays open.
    m_pItems->_OnOpenBankMsg(&msg, nullptr);
    // Here a plain toggle would close the backpack, so the handler has to look at its state first.
    EXPECT_TRUE(m_pInv->IsBackpackOpened());
}

TEST_F(TCtUiItemTest, HostileCellsAndLociAreLoggedWithoutWritingOutsideTheGrid)
{
    m_pItems->GetInventory() = {Rec(11, kWeapon, 0, 0, 0)};
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    LogCapture log;
    TIsMsgMoveItem move;
    move.m_iItemID = 11;
    move.m_iContainerKind = 0;
    // Column and row 15 lie outside the 6 x 10 grid, as a faulty server message might have them.
    move.m_iColumn = 15;
    move.m_iRow = 15;
    move.m_iPage = 0;
    m_pItems->_OnMoveItemsMsg(&move, nullptr);
    // The tab was built again from the list: the item lies where no slot can show it.
    EXPECT_TRUE(pPack->GetSlots().empty());
    // Going over the whole grid shows both that the old cells were freed and that the bad position
    // left no mark inside.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(-1, pPack->GetCell(x, y));

    // The move message changed the record, so the list is set afresh and the page built again
    // before the next message.
    m_pItems->GetInventory() = {Rec(11, kWeapon, 0, 0, 0)};
    m_pInv->RefreshBackpack();
    TIsMsgManipulateItemFail fail;
    fail.m_iItemID = 11;
    fail.m_iOwnerID = kOwnID;
    fail.m_iContainerKind = 0;
    fail.m_iOtherOwnerID = -1;
    // The item's own place is the backpack and has a window; the other place has a locus no window
    // stands for. The handler must still show the icon in the first.
    fail.m_iOtherContainerKind = 7;
    m_pItems->_OnManipulateItemFailMsg(&fail, nullptr);
    EXPECT_TRUE(IconOf(pPack, 11)->IsVisible());
    int iLines = 0;
    for (const auto& m : log.Messages())
        iLines += m.sText.find("no window for locus 7") != std::string::npos ? 1 : 0;
    // Exactly one line is expected, so a missing window is neither passed over in silence nor
    // reported twice.
    EXPECT_EQ(1, iLines);
}

TEST_F(TCtUiItemTest, CoolDownBarsCoverTheShareOfTimeLeft)
{
    m_pItems->GetInventory() = {Rec(21, kPotion, 0, 0, 0, 5), Rec(24, kPlain, 0, 3, 0)};
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    ASSERT_NE(nullptr, m_pSkills->Find(kSkill));
    ASSERT_EQ(kGroup, m_pSkills->Find(kSkill)->m_iCoolDownGroup);
    // The potion belongs to kGroup through its skill, so a cool-down of the next group must not
    // give it a bar.
    m_pInv->SetCoolDown(kGroup + 1, 3.0f, 10.0f);
    EXPECT_EQ(nullptr, pPack->GetCoolDownBar(21));
    m_pInv->SetCoolDown(kGroup, 3.0f, 10.0f);
    GUiView* pBar = pPack->GetCoolDownBar(21);
    ASSERT_NE(pBar, nullptr);
    // The plain item has no skill to cool down, so it gets no bar although it lies on the same
    // page.
    EXPECT_EQ(nullptr, pPack->GetCoolDownBar(24));
    EXPECT_TRUE(pBar->IsVisible());
    const iL2DSprite* pSprite = KxFindSprite(pBar->GetObjectID());
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(0, pSprite->m_iCropX);
    EXPECT_EQ(0, pSprite->m_iCropY);
    EXPECT_EQ(28, pSprite->m_iCropWidth);
    // With 3 of 10 seconds gone, 0.7 of the time is left; 28 * 0.7 = 19.6 is cut to 19 pixel rows.
    EXPECT_EQ(19, pSprite->m_iCropHeight);
    // Less than one pixel row left hides the bar; a finished one leaves it as it was.
    m_pInv->SetCoolDown(kGroup, 9.99f, 10.0f);
    // At 9.99 of 10 the height would be 28 * 0.001 = 0.028, which is cut to 0 rows.
    EXPECT_FALSE(pBar->IsVisible());
    m_pInv->SetCoolDown(kGroup, 5.0f, 10.0f);
    // A hidden bar is shown again as soon as its share reaches a whole row; half the time left
    // gives 14.
    EXPECT_TRUE(pBar->IsVisible());
    m_pInv->SetCoolDown(kGroup, 10.0f, 10.0f);
    EXPECT_TRUE(pBar->IsVisible());
    // Times that give no finite share leave it as it was too.
    const int iCropHeight = pSprite->m_iCropHeight;
    // Neither value may reach the conversion to whole pixels, since turning a NaN or an infinite
    // float into an integer is undefined.
    for (const float fElapsed : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    {
        m_pInv->SetCoolDown(kGroup, fElapsed, 10.0f);
        EXPECT_TRUE(pBar->IsVisible()) << fElapsed;
        EXPECT_EQ(iCropHeight, pSprite->m_iCropHeight) << fElapsed;
    }
    pPack->RefreshTab(-1);
    // A refresh builds the slots anew, and the bars go with the old ones until SetCoolDown is
    // called again.
    EXPECT_EQ(nullptr, pPack->GetCoolDownBar(21));
}

TEST_F(TCtUiItemTest, TheBackpackStaysAsItWasWhileATradeSellsOrWhenNoPageCanBeMade)
{
    auto* pTrade = dynamic_cast<BusyTrade*>(m_pUi->Get(TCTGAMEUISYSTEM_TRADE_NPC));
    ASSERT_NE(pTrade, nullptr);
    // While the trade sells, the switch returns 0 without a message, unlike the refusal for want
    // of a page further down.
    pTrade->m_bSelling = 1;
    EXPECT_EQ(0, m_pInv->BackpackOnOffSwitch());
    EXPECT_FALSE(m_pInv->IsBackpackOpened());
    EXPECT_TRUE(m_pInv->GetPages().empty());
    EXPECT_TRUE(m_Lines.empty());
    pTrade->m_bSelling = 0;

    // A full screen table holds no page: the flag goes back with the refusal.
    std::vector<TCtUiBase*> fillers;
    // Adds tiny screens until AddUI refuses one, so the test need not know how many the table
    // holds.
    for (;;)
    {
        auto* p = new TCtUiBase(0, 0, 1, 1, GUtString(""), GUiColor(255, 0, 255), FALSE, FALSE, m_pUi.get());
        if (!m_pUi->AddUI(p))
        {
            // The refused screen was not taken over by the table, so it is deleted here; the
            // accepted ones are kept for removal later.
            delete p;
            break;
        }
        fillers.push_back(p);
    }
    EXPECT_EQ(0, m_pInv->BackpackOnOffSwitch());
    // The open flag must match the missing page. If it stayed set, the next switch would try to
    // close a backpack that is not there.
    EXPECT_FALSE(m_pInv->IsBackpackOpened());
    EXPECT_EQ((Lines{"Can't open backpack! (0)"}), m_Lines);
    EXPECT_EQ(0, m_pInv->OpenContainer(1, 7));
    EXPECT_EQ(0, m_pInv->OpenBank(1));
    EXPECT_EQ((Lines{"Can't open backpack! (0)", "Can't open Container! (0)", "Can't open Bank! (0)"}), m_Lines);
    for (TCtUiBase* p : fillers)
        m_pUi->DelUI(p);
    // With the fillers gone there is room again, and the earlier refusals have left nothing behind
    // that stops the opening.
    EXPECT_EQ(1, m_pInv->BackpackOnOffSwitch());
    EXPECT_TRUE(m_pInv->IsBackpackOpened());
}

TEST_F(TCtUiItemTest, APageKeepsItsGridBeforeItsFirstBuildAndSkipsCellsOffItOnAReject)
{
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 7));
    TCtUiPage* pBox = m_pInv->FindPage(7, TCtUiItem::kContainer);
    ASSERT_NE(pBox, nullptr);
    // The answer has not come: the page was never built, and a slot still lands in its grid.
    EXPECT_EQ(0, pBox->AddSlot(Rec(31, kWeapon, 1, 4, 7, 1, 0, 7)));
    // At (4, 7) the sword covers columns 4 to 5 and rows 7 to 9, so it just fits and its last cell
    // is the grid's last one.
    EXPECT_EQ(31, pBox->GetCell(5, 9));
    EXPECT_EQ(0, pBox->MoveSlot(4, 7, 0, 0, TRUE));
    // The move frees the old cells as well as filling the new ones, as the next check on (5, 9)
    // confirms.
    EXPECT_EQ(31, pBox->GetCell(1, 2));
    EXPECT_EQ(-1, pBox->GetCell(5, 9));

    // The record moved off the grid while it was dragged: its cells outside are left alone.
    m_pItems->GetContainerItems(7) = {Rec(31, kWeapon, 1, 0, 0, 1, 0, 7)};
    GUiView* pIcon = IconOf(pBox, 31);
    ASSERT_NE(pIcon, nullptr);
    GUiDragInfo info(pBox, pIcon);
    // Starting a drag empties the item's cells, so that they count as free while the icon is in
    // the air.
    ASSERT_EQ(1, pBox->OnDragBegin(pIcon, info));
    EXPECT_EQ(-1, pBox->GetCell(0, 0));
    m_pItems->GetContainerItems(7)[0].m_iColumn = 5;
    m_pItems->GetContainerItems(7)[0].m_iRow = 9;
    // The reject fills the cells again from the record's present place, not from where the drag
    // began. Of the 2 x 3 cells from (5, 9) only that one lies on the grid; the other five are
    // skipped, and (0, 0) stays free.
    pBox->OnDragReject(info);
    EXPECT_EQ(31, pBox->GetCell(5, 9));
    EXPECT_EQ(-1, pBox->GetCell(0, 0));
}

TEST_F(TCtUiItemTest, TheItemTipFollowsTheMouseAndGoesWithItsPage)
{
    m_pItems->GetInventory() = {Rec(21, kPotion, 0, 0, 0, 5)};
    TCtUiPage* pPack = Backpack();
    ASSERT_NE(pPack, nullptr);
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUi->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT));
    ASSERT_NE(pDoc, nullptr);
    // The tip gets a record of the item and not just its number, which the checks on the held item
    // and the ids rely on.
    EXPECT_EQ(1, pPack->OnMouseIn(IconOf(pPack, 21)));
    EXPECT_TRUE(pDoc->IsVisible());
    EXPECT_EQ(-10, pDoc->GetOwnerId());
    EXPECT_EQ(21, pDoc->GetHeldItem().m_iUniqueID);
    EXPECT_EQ(kPotion, pDoc->GetItemNo());
    EXPECT_EQ(21, pDoc->GetItemID());
    EXPECT_EQ(1, pPack->OnMouseOut(IconOf(pPack, 21)));
    EXPECT_FALSE(pDoc->IsVisible());
    // A view that is no icon shows nothing.
    EXPECT_EQ(1, pPack->OnMouseIn(pPack->GetTab(0)));
    EXPECT_FALSE(pDoc->IsVisible());
}

TEST_F(TCtUiItemTest, ContainersAndBanksHoldTwoPagesOfSixByTen)
{
    // The lists are filled directly and no window is open, since the placing checks work on the
    // item system's data alone.
    m_pItems->GetBank() = {Rec(30, kWeapon, 2, 0, 0)};
    m_pItems->GetAccountBank() = {Rec(31, kWeapon, 10, 4, 7, 1, 1)};
    struct Case
    {
        int iX, iY, iPage;
        int iBank, iAccountBank;
    };
    // The sword at (0, 0) blocks (1, 2) on bank page 0 but not column 2, and the one at (4, 7)
    // blocks the same place on page 1 of the account bank. Column 5 needs a seventh column, row 8
    // an eleventh row, and pages 2 and -1 do not exist.
    const Case cases[] = {
        {0, 0, 0, 0, 1}, {2, 0, 0, 1, 1}, {1, 2, 0, 0, 1}, {4, 7, 1, 1, 0},
        {5, 0, 0, 0, 0}, {0, 8, 0, 0, 0}, {0, 0, 2, 0, 0}, {0, 0, -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.iBank, m_pItems->CanPlaceBankItem(kWeapon, c.iX, c.iY, c.iPage)) << c.iX << c.iY << c.iPage;
        EXPECT_EQ(c.iAccountBank, m_pItems->CanPlaceAccountBankItem(kWeapon, c.iX, c.iY, c.iPage))
            << c.iX << c.iY << c.iPage;
    }
    // A container the system holds no list for takes nothing; a closed window's list goes.
    EXPECT_EQ(0, m_pItems->CanPlaceContainerItem(7, kWeapon, 0, 0, 0));
    // Asking for the list creates an empty one, which is enough for the container to take items.
    m_pItems->GetContainerItems(7);
    EXPECT_EQ(1, m_pItems->CanPlaceContainerItem(7, kWeapon, 0, 0, 0));
    ASSERT_EQ(1, m_pInv->OpenContainer(1, 7));
    ASSERT_EQ(1, m_pInv->OpenContainer(0, 7));
    // The list goes together with the closed window in this step, so placing is refused again, as
    // before the list existed.
    m_pInv->OnControl(1);
    EXPECT_EQ(0, m_pItems->CanPlaceContainerItem(7, kWeapon, 0, 0, 0));
}
