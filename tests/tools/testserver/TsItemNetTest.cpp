// The item system inside a real game stage against the test server in its own process: the test message
// once, the mall storage query, a ground drop picked up into the backpack, and moves and updates of an id
// the client does not hold.
#include "Brookfen/Ui/Trade/TCtUiShop.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtGroundItemNames.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemSystemMsg.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/ServerLines.h"
#include "support/StageServerFixture.h"
#include "support/SystemPageText.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using qmtest::ReplyLine;

const int kOwnID = 5002;
const char* kWorld = "duration 30\n"
                     "account alice secret 1000001 305419896\n"
                     "server 4 1 2 0 Birch\n"
                     "character 4 Hero\n"
                     "player 1 5002 30 Hero\n"
                     "region 17 99\n"
                     "item 7 -1 900 65001 2 0 0 0\n"
                     "item 7 -1 901 65002 1 1 0 0\n"
                     "grounddrop 70 65001 2 Sword 0 0 0\n";

// The quest system as the stage makes it; the item events that reach it under its own id are kept.
class EventKeepingQuests : public Quest::TCtQuestSystem
{
  public:
    using Quest::TCtQuestSystem::TCtQuestSystem;
    int HandleEvent(GUtEvent* p) override
    {
        if (p && p->ReceiverID == EventHandlerID() && p->EventID == TCtItemSystem::kQuestItemEvent)
            m_vEvents.emplace_back((int)p->argu0, (int)p->argu1);
        return Quest::TCtQuestSystem::HandleEvent(p);
    }
    std::vector<std::pair<int, int>> m_vEvents;
};

class Box : public TCtUiTreasureBox
{
  public:
    using TCtUiTreasureBox::TCtUiTreasureBox;
    void RefreshItems() override { ++m_iRefreshes; }
    int m_iRefreshes = 0;
};

class Desk : public TCtUiDeskView
{
  public:
    explicit Desk(GUiView* pParent, int iW, int iH)
        : TCtUiDeskView(0, 0, iW, iH, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, pParent)
    {
    }
    void AddGroundItemLabel(int iID) override { m_Labels.insert(iID); }
    void RemoveGroundItemLabel(int iID) override { m_Labels.erase(iID); }
    std::set<int> m_Labels;
};

// Icons as (unique id, owner) for an added one; moves and updates are counted.
class Backpack : public TCtUiItem
{
  public:
    using TCtUiItem::TCtUiItem;
    int AddBackpackSlot(const TIsItemRecord& r) override
    {
        m_vAdded.emplace_back(r.m_iUniqueID, r.m_iOwnerOID);
        return 1;
    }
    int UpdateBackpackSlot(const TIsItemRecord&) override { ++m_iOtherCalls; return 1; }
    int MoveBackpackSlot(int, int, int, int, int, int) override { ++m_iOtherCalls; return 1; }
    std::vector<std::pair<int, int>> m_vAdded;
    int m_iOtherCalls = 0;
};

// The stage's UI with recording item screens; the board's lines are kept as "text (kind)".
class ItemUi : public TCtGameUiSystem
{
  public:
    using TCtGameUiSystem::TCtGameUiSystem;
    int AddMessage(const GUtString& sText, int iType) override
    {
        m_vLines.push_back(std::string(sText.c_str()) + " (" + std::to_string(iType) + ")");
        return TCtGameUiSystem::AddMessage(sText, iType);
    }
    std::vector<std::string> m_vLines;
    Box* m_pBox = nullptr;
    Desk* m_pDesk = nullptr;
    Backpack* m_pBackpack = nullptr;

  protected:
    TCtUiBase* CreateScreen(int iId, int iWidth, int iHeight) override
    {
        switch (iId)
        {
        case TCTGAMEUISYSTEM_DESKVIEW:
            return m_pDesk = new Desk(this, iWidth, iHeight);
        case TCTGAMEUISYSTEM_TREASUREBOX:
            return m_pBox = new Box(this);
        case TCTGAMEUISYSTEM_ITEM:
            return m_pBackpack = new Backpack(this);
        default:
            return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
        }
    }
};

class ItemFactory : public TCtGameStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    Quest::TCtQuestSystem* CreateQuestSystem(TCtClient* p) override
    {
        return m_pQuests = new EventKeepingQuests(p);
    }
    TCtGameUiSystem* CreateUiSystem(TCtGameStage* pStage, int iWidth, int iHeight) override
    {
        return m_pUI = new ItemUi(pStage, iWidth, iHeight);
    }
    EventKeepingQuests* m_pQuests = nullptr;
    ItemUi* m_pUI = nullptr;
};

class ItemNetTest : public qmtest::StageServerTest
{
  protected:
    void Start(const std::string& sLines)
    {
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(65001).Set("m_sName", "Sword").Set("m_sText4", "sword_ground.kx3"),
                qmtest::ValidItem(65002).Set("m_sName", "Shield")}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        TCtItemSystem::ResetTestFlag();
        StartStage((std::string(kWorld) + sLines).c_str(), &m_Factory);
        m_Data.m_iOID = kOwnID;
        m_pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(m_pStage->IsFailed());
        // Alive: the dead take nothing from the ground.
        TCtMe* pMe = new TCtMe;
        pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
        ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
        m_pItems = m_pStage->GetItemSystem();
        m_pUI = m_Factory.m_pUI;
        ASSERT_TRUE(m_pItems && m_pUI && m_Factory.m_pQuests);
        ASSERT_TRUE(m_pUI->m_pBox && m_pUI->m_pDesk && m_pUI->m_pBackpack);
        ASSERT_EQ(m_Factory.m_pQuests, m_pStage->GetQuestSystem());
        ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
        ASSERT_TRUE(Run([&] { return m_pStage->IsClientReady() && m_pItems->GetGroundItem(70); }))
            << ::testing::PrintToString(m_Seen);
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        TCtItemSystem::ResetTestFlag();
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }

    ItemFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    TCtItemSystem* m_pItems = nullptr;
    ItemUi* m_pUI = nullptr;
};
} // namespace

TEST_F(ItemNetTest, TheTestMessageGoesOnceAndTheMallQueryFillsTheMapAndRefreshesTheBox)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    EXPECT_FALSE(TCtItemSystem::GetTestFlag());
    // A later region connection of the same program sends no second test message.
    m_pItems->OnStubConnected(m_Client.GetMultConnectorManager()->GetCurrentStub());
    m_pItems->QueryMallStorage();
    ASSERT_TRUE(Run([&] { return m_pUI->m_pBox->m_iRefreshes > 0; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12162")) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12163 container=-1 kind=7"));
    EXPECT_EQ(1, m_pUI->m_pBox->m_iRefreshes);
    TIsItemMap& mall = m_pItems->GetItemMap();
    ASSERT_EQ(2u, mall.size());
    std::vector<std::pair<int, int>> held;
    for (const auto& entry : mall)
        held.emplace_back(entry.second.m_iUniqueID, entry.second.m_iItemNo);
    std::sort(held.begin(), held.end());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{900, 65001}, {901, 65002}}), held);
    // The mall storage is not the backpack.
    EXPECT_TRUE(m_pItems->GetInventory().empty());
}

TEST_F(ItemNetTest, AGrabbedDropArrivesInTheBackpackOnceAndUnknownIdsChangeNothing)
{
    // After the pick-up the region moves and updates an id the client does not hold, then one it does.
    TIsMsgMoveItem move;
    move.m_iItemID = 999;
    move.m_iColumn = 3;
    TIsMsgUpdateItem update;
    update.m_vEntries.resize(1);
    update.m_vEntries[0].iItemID = 999;
    update.m_vEntries[0].iCount = 9;
    TIsMsgMoveItem known;
    known.m_iItemID = 70;
    known.m_iColumn = 4;
    const int kGrab = TIsMsgGrabItem::GetStaticTypeID();
    ASSERT_NO_FATAL_FAILURE(
        Start(ReplyLine(kGrab, move) + ReplyLine(kGrab, update) + ReplyLine(kGrab, known)));
    // The stage took the log's display for itself.
    LogCapture log;

    // The drop rests where it fell, shown, with its label.
    TCtItem* pDrop = m_pItems->GetGroundItem(70);
    ASSERT_NE(nullptr, pDrop);
    EXPECT_TRUE(pDrop->IsModelShown());
    ASSERT_EQ(1u, m_pItems->GetGroundEntries().size());
    EXPECT_EQ(TCtGroundItem::kPathPoints, m_pItems->GetGroundEntries().front().m_iFlightStep);
    EXPECT_EQ(std::set<int>{70}, m_pUI->m_pDesk->m_Labels);

    // While the answer is on its way, a second grab within three seconds sends nothing.
    EXPECT_EQ(1, m_pItems->GrabGroundItem(70));
    EXPECT_EQ(0, m_pItems->GrabGroundItem(70));
    m_Clock.Advance(2.9);
    EXPECT_EQ(0, m_pItems->GrabGroundItem(70));
    // The known move comes last, so the answers before it have all been handled.
    ASSERT_TRUE(Run(
        [&] { return !m_pItems->GetInventory().empty() && m_pItems->GetInventory().front().m_iColumn == 4; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12171 id=70")) << ::testing::PrintToString(m_Seen);

    EXPECT_EQ(std::vector<std::string>{qmtest::Sys("取得 Sword x 2 (7)")}, m_pUI->m_vLines);
    EXPECT_EQ(nullptr, m_pItems->GetGroundItem(70));
    EXPECT_TRUE(m_pItems->GetGroundEntries().empty());
    EXPECT_TRUE(m_pUI->m_pDesk->m_Labels.empty());
    TIsItemList& bag = m_pItems->GetInventory();
    ASSERT_EQ(1u, bag.size());
    EXPECT_EQ(70, bag.front().m_iUniqueID);
    EXPECT_EQ(65001, bag.front().m_iItemNo);
    EXPECT_EQ(2, bag.front().m_iCount);
    EXPECT_EQ(kOwnID, bag.front().m_iOwnerOID);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{70, kOwnID}}), m_pUI->m_pBackpack->m_vAdded);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{kOwnID, 65001}}), m_Factory.m_pQuests->m_vEvents);

    // The unknown id was logged by both handlers and changed nothing; only the known move reached the
    // backpack screen.
    EXPECT_TRUE(log.Saw("can't find item id 999"));
    EXPECT_TRUE(log.Saw("can't find Item 999"));
    EXPECT_EQ(1, m_pUI->m_pBackpack->m_iOtherCalls);
}

// The region sends the own backpack with the entry, unasked; with it the shortcut bar takes its last tab
// and sets its tab keys in their row.
TEST_F(ItemNetTest, TheOwnBackpackComesWithTheEntryAndTheShortcutBarTakesItsLastTab)
{
    m_Data.m_UserConfig.AddLabel("LASTTAB");
    m_Data.m_UserConfig.FindLabel("LASTTAB");
    m_Data.m_UserConfig.AddParameter(GUtString("2"));
    ASSERT_NO_FATAL_FAILURE(Start("item 0 5002 920 65002 1 2 3 0\nitem 0 5003 921 65002 1 0 0 0\n"));
    TIsItemRecord record;
    ASSERT_TRUE(Run([&] { return m_pItems->GetInventory().FindItem(920, record) == 0; }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1u, m_pItems->GetInventory().size());
    EXPECT_EQ(2, record.m_iColumn);
    EXPECT_EQ(3, record.m_iRow);
    EXPECT_EQ(1, Count("region sent 12164 container=5002 kind=0 items=1")) << ::testing::PrintToString(m_Seen);
    for (const std::string& s : m_Seen)
        EXPECT_NE(0u, s.find("region recv 12163")) << s;
    auto* pBar = dynamic_cast<TCtUiShortcut*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_SHORTCUT));
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(2, pBar->GetTab());
    for (int i = 0; i < TCtUiShortcut::kTabs; ++i)
        EXPECT_EQ(287 + 32 * i, pBar->GetTabKey(i)->LX()) << i;
}

TEST_F(ItemNetTest, TheBankCommandFillsTheBankWindowAndADragInItMovesTheItem)
{
    ASSERT_NO_FATAL_FAILURE(Start("item 2 5002 910 65002 1 0 0 0\n"));
    GUtString sOut;
    EXPECT_EQ(1, m_pItems->OnParseCommand(0, "OPENBANK", 0, nullptr, sOut));
    TCtUiPage* pBank = nullptr;
    ASSERT_TRUE(Run(
        [&]
        {
            pBank = m_pUI->m_pBackpack->FindPage(kOwnID, TCtUiItem::kBank);
            return pBank && pBank->GetSlots().size() == 1;
        }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12163 container=5002 kind=2"));
    GUiView* pIcon = pBank->GetSlots()[0].pView;
    GUiDragInfo info(pBank, pIcon);
    ASSERT_EQ(1, pBank->OnDragBegin(pIcon, info));
    // Over cell (3, 4) of the same window.
    pIcon->MoveTo(TCTUIPAGE_GRID_X + 28 * 3, TCTUIPAGE_GRID_Y + 28 * 4);
    EXPECT_EQ(1, pBank->OnDragReceive(pBank, info));
    ASSERT_TRUE(Run([&] { return Count("region recv 12165 id=910 kind=2 column=3 row=4 page=0") == 1; }))
        << ::testing::PrintToString(m_Seen);
}

TEST_F(ItemNetTest, AReleaseOnAGroundItemLabelPicksTheItemUpWithoutLockingTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    TCtGroundItemNames* pNames = m_pUI->m_pDesk->GetItemNames();
    ASSERT_NE(nullptr, pNames);
    m_pUI->m_pDesk->ShowItemNames();
    ASSERT_TRUE(pNames->IsShown());
    GUiText* pLabel = pNames->GetLabel(70);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_STREQ("Sword", pLabel->Text().c_str());
    EXPECT_EQ(5 * TCtGroundItemNames::kPixelsPerByte, pLabel->Width());
    const GUiPoint at = pLabel->ScreenPosition();
    const GUiPoint p(at.X() + 1, at.Y() + 1);
    EXPECT_EQ(1, m_pUI->m_pDesk->OnEvent(m_pUI->m_pDesk, GUiEvent(GUIEVENT_L_MOUSE_DOWN, p.X(), p.Y())));
    EXPECT_FALSE(m_pUI->IsLockMode());
    EXPECT_EQ(1, m_pUI->m_pDesk->OnEvent(m_pUI->m_pDesk, GUiEvent(GUIEVENT_L_MOUSE_UP, p.X(), p.Y())));
    ASSERT_TRUE(Run([&] { return Count("region recv 12171 id=70") == 1; })) << ::testing::PrintToString(m_Seen);

    // Hidden labels are kept but take no press.
    m_pUI->m_pDesk->HideItemNames();
    EXPECT_EQ(0, pNames->HitTest(p));
}

TEST_F(ItemNetTest, ARightReleaseOnAShopSignAsksForTheGoodsUnlessATradeScreenIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    auto* pSeller = new TCtPlayer;
    pSeller->GetAppearanceAttrObj()->m_iPlayerOID = 7001;
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->AddPlayer(pSeller));
    pSeller->MoveTo(30.0f, 40.0f, 5.0f);
    TCtUiDeskView* pDesk = m_pUI->m_pDesk;
    pDesk->SetShopSign(7001, "Goods", 1);
    ASSERT_EQ(1u, pDesk->GetShopSigns().size());
    // The sign stands centred over the head, raised 40 for a player out of robot form.
    const float afHead[3] = {30.0f, 40.0f, 45.0f};
    int iSX = 0;
    int iSY = 0;
    m_pStage->Get3DControl()->WorldToScreen(iSX, iSY, afHead);
    ASSERT_NE(-999, iSX);
    EXPECT_EQ(GUiPoint(iSX - 75, iSY - 47), pDesk->GetShopSigns()[0].pBG->Rect().TopLeft());
    const GUiPoint at = pDesk->GetShopSigns()[0].pBG->ScreenPosition();
    GUiSystem::LastMousePosition(GUiPoint(at.X() + 2, at.Y() + 2));
    const GUiEvent release(GUIEVENT_R_MOUSE_UP, at.X() + 2, at.Y() + 2);

    // The player shop and the NPC trade screen each swallow the release without a request.
    for (int iScreen : {TCTGAMEUISYSTEM_SHOP, TCTGAMEUISYSTEM_TRADE_NPC})
    {
        TCtUiBase* pTrade = m_pUI->Get(iScreen);
        ASSERT_NE(nullptr, pTrade) << iScreen;
        // The shop shows only once it was opened in a mode.
        if (auto* pShop = dynamic_cast<TCtUiShop*>(pTrade))
            pShop->OpenShop(0, 0, TCtUiShop::kSetUpBuy, 5);
        else
            pTrade->Visible(TRUE, TRUE);
        EXPECT_EQ(1, pDesk->OnEvent(pDesk, release)) << iScreen;
        pTrade->Visible(FALSE, TRUE);
    }
    EXPECT_EQ(1, pDesk->OnEvent(pDesk, release));
    ASSERT_TRUE(Run([&] { return Count("region recv 12816 owner=7001") >= 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_EQ(1, Count("region recv 12816 owner=7001"));
}

TEST_F(ItemNetTest, TheFifteenNearestGroundItemsGetLabelsNearestFirstAndTheCheckHidesThemOncePerThirtySteps)
{
    // Twenty more drops at horizontal distances 1 to 20 (height ignored), in mixed order; drop 70 lies
    // at the player's feet.
    const int kDistances[] = {7, 19, 3, 12, 1, 20, 15, 9, 4, 17, 2, 11, 14, 6, 18, 5, 13, 10, 16, 8};
    std::string sDrops;
    for (int d : kDistances)
        sDrops += "grounddrop " + std::to_string(100 + d) + " 65001 1 Sword " + std::to_string(d) + " 0 " +
                  std::to_string(d * 3) + "\n";
    ASSERT_NO_FATAL_FAILURE(Start(sDrops));
    ASSERT_TRUE(Run([&] { return m_pItems->GetGroundItemList().GetCount() == 21; }));
    TCtGroundItemNames* pNames = m_pUI->m_pDesk->GetItemNames();
    m_pUI->m_pDesk->ShowItemNames();
    ASSERT_TRUE(pNames->IsShown());
    ASSERT_EQ(15u, pNames->GetLabels().size());
    ASSERT_NE(nullptr, pNames->GetLabel(70));
    EXPECT_EQ(0, pNames->GetLabel(70)->GetLayerOffset());
    for (int d = 1; d <= 14; ++d)
    {
        ASSERT_NE(nullptr, pNames->GetLabel(100 + d)) << d;
        EXPECT_EQ(d, pNames->GetLabel(100 + d)->GetLayerOffset()) << d;
    }
    EXPECT_EQ(nullptr, pNames->GetLabel(115));
    // A second Show while shown rebuilds nothing.
    GUiText* pNearest = pNames->GetLabel(70);
    m_pUI->m_pDesk->ShowItemNames();
    EXPECT_EQ(pNearest, pNames->GetLabel(70));
    // An item added while shown is labelled beyond the fifteen.
    pNames->Add(120);
    EXPECT_EQ(16u, pNames->GetLabels().size());
    ASSERT_NE(nullptr, pNames->GetLabel(120));
    EXPECT_EQ(15, pNames->GetLabel(120)->GetLayerOffset());

    // A taken item's label goes with it.
    pNames->Remove(120);
    EXPECT_EQ(nullptr, pNames->GetLabel(120));

    // With neither key down the camera check of a fresh set hides its labels at the 31st step, not
    // before; the labels are kept.
    TCtGroundItemNames fresh(m_pUI->m_pDesk);
    fresh.Show();
    ASSERT_EQ(15u, fresh.GetLabels().size());
    *fresh.GetCameraObserver() = 1;
    for (int i = 0; i < 30; ++i)
        fresh.Step(1);
    EXPECT_TRUE(fresh.IsShown());
    fresh.Step(1);
    EXPECT_FALSE(fresh.IsShown());
    EXPECT_EQ(0, *fresh.GetCameraObserver());
    EXPECT_EQ(15u, fresh.GetLabels().size());
}

TEST_F(ItemNetTest, ALabelIsPushedInsideTheScreenSidewaysButItsHeightIsNotCorrected)
{
    ASSERT_NO_FATAL_FAILURE(Start(""));
    TCtGroundItemNames* pNames = m_pUI->m_pDesk->GetItemNames();
    TCtItem* pDrop = m_pItems->GetGroundItem(70);
    ASSERT_TRUE(pDrop && pDrop->GetModel());
    const int iW = 5 * TCtGroundItemNames::kPixelsPerByte;
    const int iScreenW = m_pUI->m_pDesk->Width();
    int iLeft = 0;
    int iRight = 0;
    for (int i = -40; i <= 40; ++i)
        for (int iAxis = 0; iAxis < 2; ++iAxis)
        {
            float afPos[3] = {0.0f, 0.0f, 0.0f};
            afPos[iAxis] = i * 50.0f;
            pDrop->GetModel()->MoveTo(afPos);
            int iSX = 0;
            int iSY = 0;
            m_pStage->Get3DControl()->WorldToScreen(iSX, iSY, pDrop->GetModel()->Position());
            if (iSX == -999)
                continue;
            pNames->Hide();
            pNames->Show();
            GUiText* pLabel = pNames->GetLabel(70);
            ASSERT_NE(nullptr, pLabel);
            int iX = iSX - iW / 2;
            if (iX < 0)
            {
                iX = 0;
                ++iLeft;
            }
            else if (iX + iW > iScreenW)
            {
                iX = iScreenW - iW;
                ++iRight;
            }
            EXPECT_EQ(GUiPoint(iX, iSY), pLabel->Rect().TopLeft()) << i << " " << iAxis;
        }
    EXPECT_GT(iLeft, 0);
    EXPECT_GT(iRight, 0);
}
