// The region's item side against the client's item system: every request the system sends goes to the
// region role, every payload the role answers with goes back to the system.
#include "TsItem.h"

#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTreasureBox.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "TsScenario.h"
#include "WLib/MSnDominator.h"
#include "support/ChatFixtures.h"
#include "support/FakeClock.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

// Stands in for the treasure box screen: the override replaces the base refresh with a counter, so
// a test can tell one refresh from several.
class Box : public TCtUiTreasureBox
{
  public:
    Box() : TCtUiTreasureBox(nullptr) {}
    void RefreshItems() override { ++iRefreshes; }
    int iRefreshes = 0;
};

// Runs the item system without a stage or a connection. The overrides answer its questions about
// the player and the world with fixed values, and its outputs (board lines, payloads, quest
// events) are kept for the test. Requests stay in outbox until Pump hands them to the role.
class LoopItems : public TCtItemSystem
{
  public:
    explicit LoopItems(GDsApp* p) : TCtItemSystem(p) {}
    Lines board;
    std::vector<Bytes> outbox;
    std::map<int, TCtUiBase*> screens;
    std::map<int, TIsItemTableEntry> rows;
    std::vector<int> questEvents;

  protected:
    // A screen that was not registered comes back as null; the fixture registers the treasure box
    // alone.
    TCtUiBase* _GetScreen(int i) override
    {
        auto it = screens.find(i);
        return it == screens.end() ? nullptr : it->second;
    }
    // Text and kind are joined, so one comparison checks both: "取得 Sword x 2" with kind 7 becomes
    // "取得 Sword x 2 (7)".
    void _AddMessage(const GUtString& s, int k) override
    {
        board.push_back(std::string(s.c_str()) + " (" + std::to_string(k) + ")");
    }
    GUtString _GameString(int, const char* p) override { return p; }
    // The message is turned into link bytes at once, so nothing here refers to p after the call.
    // TRUE tells the system that the request went out.
    BOOL _Send(GUtMsg* p) override
    {
        outbox.push_back(WriteLinkPayload(*p));
        return TRUE;
    }
    // Must equal the id that the fixture's role is given and the container in the scenario lines,
    // or the own backpack would not be matched.
    int _OwnOID() override { return 777; }
    void _SendQuestItemEvent(int iItemNo) override { questEvents.push_back(iItemNo); }
    void _LogError(const char*, const GUtString&) override {}
    // The pointer leads into the map itself. It stays valid while other rows are added, because
    // std::map does not move its nodes.
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : &it->second;
    }
    BOOL _SpaceExists(int) override { return TRUE; }
    BOOL _IsInView(float, float) override { return TRUE; }
    BOOL _IsOwnDead() override { return FALSE; }
    BOOL _GetOwnPosition(float* p) override
    {
        p[0] = p[1] = p[2] = 0.0f;
        return TRUE;
    }
    BOOL _GetOwnGroup(int& i) override
    {
        i = 0;
        return TRUE;
    }
    int _GetMonster(int, float*) override { return -1; }
    BOOL _HasOwnPlayer() override { return TRUE; }
};

class TsItemLoopTest : public testing::Test
{
  protected:
    TsItemLoopTest()
    {
        // Ground items are scene nodes.
        if (!MSnDominator::IsInitialized())
            MSnDominator::Initialize();
        // The address of box may be taken here although box is declared last: the members are
        // complete before the constructor body runs.
        items.screens[TCtItemSystem::kTreasureBoxScreen] = &box;
        TIsItemTableEntry& row = items.rows[65001];
        row.m_sName = "Sword";
        row.m_sText4 = "sword_ground.kx3";
    }
    void Parse(const std::string& sText)
    {
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, scenario, sError)) << sError;
    }
    // A result of 1 means that the item system took the payload. On a failure the type id is
    // printed and the loop goes on with the next payload.
    void Deliver(const std::vector<TsPayload>& out)
    {
        for (const TsPayload& p : out)
            EXPECT_EQ(DeliverLinkPayload(items, Bytes(p.begin(), p.end())), 1) << TsReadTypeID(p);
    }
    // The ready notice does not come from the item system, so it bypasses outbox. The role returns
    // false for it and still fills out, which is why the payloads are delivered whatever the
    // result.
    void Ready()
    {
        MsgClientReady ready;
        const Bytes p = WriteLinkPayload(ready);
        std::vector<TsPayload> out;
        EXPECT_FALSE(role.OnPayload(TsPayload(p.begin(), p.end()), out));
        Deliver(out);
    }
    // Requests are answered in the order they were sent. The loop tests outbox afresh on each
    // turn, so a request sent while an answer is handled gets its turn too.
    void Pump()
    {
        while (!items.outbox.empty())
        {
            // A copy, not a reference: the entry is erased next, and Deliver may lead to a new
            // push into outbox.
            const Bytes p = items.outbox.front();
            items.outbox.erase(items.outbox.begin());
            std::vector<TsPayload> out;
            EXPECT_TRUE(role.OnPayload(TsPayload(p.begin(), p.end()), out));
            Deliver(out);
        }
    }

    FakeClock clock;
    TsScenario scenario;
    Lines records;
    // Built before Parse fills the scenario, so the role has to see scenario.items as it is later,
    // not as it was at construction. That also means scenario must be declared above it.
    TsRegionItems role{scenario.items, [this](const std::string& s) { records.push_back(s); }, [] { return 777; }};
    GDsApp app{FALSE, 30};
    LoopItems items{&app};
    Box box;
};
} // namespace

TEST_F(TsItemLoopTest, TheMallStorageQueryFillsTheMapAndRefreshesTheTreasureBox)
{
    // The fields start with kind, container, unique id, item number and count: two items of kind 7
    // in container -1, the place the mall query names.
    Parse("item 7 -1 900 65001 2 0 0 0\nitem 7 -1 901 65002 1 1 0 0\n");
    items.QueryMallStorage();
    Pump();
    EXPECT_EQ(records, Lines{"region recv 12163 container=-1 kind=7"});
    EXPECT_EQ(items.GetItemMap().size(), 2u);
    // One refresh for the whole answer, not one for each of the two items.
    EXPECT_EQ(box.iRefreshes, 1);
}

TEST_F(TsItemLoopTest, AGrabbedDropLeavesTheGroundAndArrivesInTheInventoryOnce)
{
    Parse("grounddrop 70 65001 2 Sword 0 0 0\n");
    Ready();
    ASSERT_NE(items.GetGroundItem(70), nullptr);
    ASSERT_EQ(items.GetGroundEntries().size(), 1u);
    EXPECT_TRUE(items.GetGroundItem(70)->IsModelShown());
    // 1 means a request went out. It waits in outbox, so the item stays on the ground until Pump
    // brings the answers.
    EXPECT_EQ(items.GrabGroundItem(70), 1);
    Pump();
    EXPECT_EQ(items.board, Lines{"取得 Sword x 2 (7)"});
    EXPECT_EQ(items.GetGroundItem(70), nullptr);
    EXPECT_TRUE(items.GetGroundEntries().empty());
    ASSERT_EQ(items.GetInventory().size(), 1u);
    EXPECT_EQ(items.GetInventory()[0].m_iItemNo, 65001);
    EXPECT_EQ(items.GetInventory()[0].m_iOwnerOID, 777);
    EXPECT_EQ(items.questEvents, std::vector<int>{65001});
    // Within three seconds nothing more goes out, whatever the id.
    EXPECT_EQ(items.GrabGroundItem(70), 0);
    EXPECT_TRUE(items.outbox.empty());
    // An empty backpack is still sent, hence items=0. The answers to the grab leave no record of
    // their own.
    EXPECT_EQ(records, (Lines{"region sent 12164 container=777 kind=0 items=0", "region sent 12170 id=70 item=65001",
                              "region recv 12171 id=70"}));
}

// The own backpack comes with the ready notice without a query: only the own id's backpack lines, once.
TEST_F(TsItemLoopTest, TheOwnBackpackArrivesUnaskedAtTheReadyNotice)
{
    // Item 900 matches in both owner and kind. Item 901 belongs to 778 and item 902 has kind 2, so
    // both must stay out. For 900 the numbers after 65001 are count 3, column 2 and row 1.
    Parse("item 0 777 900 65001 3 2 1 0\nitem 0 778 901 65001 1 0 0 0\nitem 2 777 902 65001 1 0 0 0\n");
    Ready();
    EXPECT_TRUE(items.outbox.empty());
    ASSERT_EQ(items.GetInventory().size(), 1u);
    EXPECT_EQ(items.GetInventory()[0].m_iUniqueID, 900);
    EXPECT_EQ(items.GetInventory()[0].m_iCount, 3);
    EXPECT_EQ(items.GetInventory()[0].m_iColumn, 2);
    EXPECT_EQ(items.GetInventory()[0].m_iRow, 1);
    // A second notice must not send the backpack again; the single record below proves it.
    Ready();
    EXPECT_EQ(records, Lines{"region sent 12164 container=777 kind=0 items=1"});
}
