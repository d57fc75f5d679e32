// House items over item rows and containers made in code: size and solidity from the row, the state
// machine, the node following the cells, and the house manager's look-ups.
#include "Brookfen/House/THsHouseItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouseManager.h"
#include "Brookfen/House/THouseSpaceManager.h"
#include "Brookfen/House/THsHouse.h"
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/House/THsHouseManager.h"
#include "KLib/Utility/GUtTable.h"
#include "KLib/Utility/GUtTableLoader.h"
#include "VLib/Python/PySystem.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnSpace.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/RowWriter.h"
#include "support/ScriptHostFixtures.h"
#include "support/TempFolder.h"

namespace
{
using qmtest::RunInOwnInterpreter;

// Item numbers of the fixture's rows. The solid and loose rows differ in flag 0 of m_baHsFlag, and
// the last names a script module that the tests leave unimported.
enum
{
    kSolid = 900,
    kLoose = 901,
    kUncached = 902,
};

// Records the state calls and answers with a node of the test's.
class RecordingItem : public THsHouseItem
{
  public:
    // The node is borrowed: this class does not delete it, and null stands for an item without a
    // node.
    explicit RecordingItem(int iItemNo, MSnNodeEx* pNode = nullptr) : THsHouseItem(iItemNo), m_pNode(pNode) {}
    // Neither state call goes on to the base class, so the state tests need no script host.
    int OnLeaveState(int i) override
    {
        m_vCalls.push_back("leave " + std::to_string(i));
        return 0;
    }
    int OnEnterState(int i) override
    {
        m_vCalls.push_back("enter " + std::to_string(i));
        return 0;
    }
    MSnNodeEx* GetNode() override { return m_pNode; }
    // As a script's set-up would register them.
    void AddState(const char* pName, int iValue)
    {
        // The list and the count are separate members and have to grow together.
        m_vState.push_back({GUtString(pName), iValue});
        ++m_iStateNum;
    }

    MSnNodeEx* m_pNode;
    std::vector<std::string> m_vCalls;
};

class HouseItemTest : public ::testing::Test
{
  protected:
    HouseItemTest()
    {
        // Items look up their rows through this global, so it must point at the fixture's data
        // before a test makes its first item.
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        std::vector<qmtest::RowWriter> rows = {
            qmtest::ValidItem(kSolid)
                .Set("m_iHsX", 2)
                .Set("m_iHsY", 1)
                .Set("m_iHsZ", 4)
                .Set("m_baHsFlag", 0, 1)
                .Set("m_iHsEditPrivilegeLevel", 4)
                .Set("m_iHsLockNum", 7)
                .Set("m_iHsSpFunction", 2)
                .Set("m_sText5", "helpmod"),
            qmtest::ValidItem(kLoose)
                .Set("m_iHsX", 1)
                .Set("m_iHsY", 1)
                .Set("m_iHsZ", 2)
                .Set("m_baHsFlag", 0, 0),
            qmtest::ValidItem(kUncached).Set("m_sText5", "othermod"),
        };
        // The source table is freed when the constructor ends, while m_Data lives as long as the
        // fixture. The check is an EXPECT because the ASSERT macros return, which a constructor
        // does not allow.
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        EXPECT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
    }
    // The destructor's body runs before m_Data is destroyed, so the global never points at dead
    // data.
    ~HouseItemTest() override { g_pCommonData = m_pOld; }

    LogCapture m_Log;
    TCtCommonData m_Data;
    TCtCommonData* m_pOld;
};

bool Near(const float* a, float x, float y, float z)
{
    // Positions and facings come out of float arithmetic and are compared with a small tolerance.
    return std::fabs(a[0] - x) < 1e-3f && std::fabs(a[1] - y) < 1e-3f && std::fabs(a[2] - z) < 1e-3f;
}

TEST_F(HouseItemTest, SizeAndSolidityComeFromTheItemRow)
{
    RecordingItem solid(kSolid), loose(kLoose);
    EXPECT_EQ(2, solid.GetSizeX());
    EXPECT_EQ(1, solid.GetSizeY());
    EXPECT_EQ(4, solid.GetSizeZ());
    // Flag 0 of the row becomes bit 1 of the mask that callers hand to SetPos; the loose item
    // contributes nothing.
    EXPECT_EQ(1, solid.GetLayerMask());
    EXPECT_EQ(0, loose.GetLayerMask());
    EXPECT_EQ(4, solid.GetRowValues()[0]);
    EXPECT_EQ(7, solid.GetRowValues()[3]);
    EXPECT_EQ(2, solid.GetSpFunction());
    EXPECT_EQ(5, solid.GetUseRightLevel());
    EXPECT_EQ(1, solid.GetAutoAlign());
    EXPECT_EQ(nullptr, solid.GetHouse());

    // A loose item shares cells with a solid one and with creatures; a block still stops it.
    THsHouseContainer c(0, 0, 0, 0, 20, 5, 10, 8, 24);
    THsHouseBlockInfo block;
    block.m_iX = 5;
    block.m_iY = 5;
    block.m_iXLen = 1;
    block.m_iYLen = 1;
    c.InitialBlockInfo({block});
    auto* pSolid = new RecordingItem(kSolid);
    auto* pLoose = new RecordingItem(kLoose);
    c.AddItem(pSolid, 1);
    c.AddItem(pLoose, 2);
    // The solid item covers cells x 0 and 1 of row 0, and its mask is 1 | 2 = 3. The loose one
    // passes only 2: it may stand on cell 1, but the block at 5, 5 still refuses it with -2. The
    // second solid passes 3 again and is refused at cell 1, where the first one already stands.
    ASSERT_EQ(0, pSolid->SetPos(0, 0, 0, pSolid->GetLayerMask() | 2));
    EXPECT_EQ(0, pLoose->SetPos(1, 0, 0, pLoose->GetLayerMask() | 2));
    EXPECT_EQ(-2, pLoose->SetPos(5, 5, 0, pLoose->GetLayerMask() | 2));
    auto* pSecondSolid = new RecordingItem(kSolid);
    c.AddItem(pSecondSolid, 3);
    EXPECT_EQ(-2, pSecondSolid->SetPos(1, 0, 0, pSecondSolid->GetLayerMask() | 2));

    // A number without a row keeps the grid defaults, logged.
    m_Log.Clear();
    RecordingItem unknown(4242);
    EXPECT_EQ(1, unknown.GetSizeX());
    EXPECT_TRUE(m_Log.Saw("4242"));
}

TEST_F(HouseItemTest, StatesAreLeftAndEnteredInOrder)
{
    RecordingItem none(kSolid);
    EXPECT_EQ(-1, none.GetCurStateValue());
    EXPECT_EQ(-1, none.SetCurState(0, 0));
    // An item without states still has 0 as its current index. The check for the same state comes
    // before the range check, so with the skip the answer is 1 and not -1.
    EXPECT_EQ(1, none.SetCurState(0, 1));

    RecordingItem item(kSolid);
    item.AddState("Off", 11);
    item.AddState("On", 12);
    // The values differ from the indices on purpose: SetCurState takes an index, while
    // GetCurStateValue gives the value stored under it.
    EXPECT_EQ(11, item.GetCurStateValue());
    EXPECT_EQ(0, item.SetCurState(1, 1));
    EXPECT_EQ((std::vector<std::string>{"leave 0", "enter 1"}), item.m_vCalls);
    EXPECT_EQ(12, item.GetCurStateValue());
    EXPECT_EQ(1, item.SetCurState(1, 1));
    EXPECT_EQ(-1, item.SetCurState(2, 0));
    EXPECT_EQ(-1, item.SetCurState(-1, 0));
    // The skipped call and the two refused ones left no state, so the range is checked before
    // anything is left.
    EXPECT_EQ(2u, item.m_vCalls.size());
    // Without the skip the same state is left and entered again.
    EXPECT_EQ(0, item.SetCurState(1, 0));
    EXPECT_EQ(4u, item.m_vCalls.size());
}

TEST_F(HouseItemTest, TheNodeFollowsTheCellsOnlyWhenTheItemIsDirty)
{
    // Origin 100, 50, 0, with cells 20 wide and deep and 5 high, in a grid of 10 x 8 x 24.
    THsHouseContainer c(0, 100, 50, 0, 20, 5, 10, 8, 24);
    MSnNodeEx node(0);
    auto* pItem = new RecordingItem(kSolid, &node);
    c.AddItem(pItem, 1);
    ASSERT_EQ(0, pItem->SetPos(2, 3, 4, 0));
    ASSERT_TRUE(pItem->IsDirty());
    pItem->AlignNode(0);
    EXPECT_FALSE(pItem->IsDirty());
    // Cell corner plus half the 2 x 1 footprint, in the container's frame.
    EXPECT_TRUE(Near(node.Position(), 160, 120, 20));

    const float afElsewhere[3] = {0, 0, 0};
    // The node is moved without the item's knowledge. The item is clean, so the next AlignNode
    // does not bring it back.
    node.GMoveTo(afElsewhere);
    pItem->AlignNode(0);
    EXPECT_TRUE(Near(node.Position(), 0, 0, 0));

    // A quarter turn: the footprint is 1 x 2 and the node faces +x.
    ASSERT_EQ(0, pItem->SetDir(1, 0));
    c.UpdateAllNodes(0);
    // The halves of the footprint swap: 100 + 40 + 10 = 150 and 50 + 60 + 20 = 130.
    EXPECT_TRUE(Near(node.Position(), 150, 130, 20));
    EXPECT_TRUE(Near(node.Face(), 1, 0, 0));

    int x = -1, y = -1, z = -1;
    // The way back takes off the half footprint first: (150 - 100 - 10) / 20 = 2 and (130 - 50 -
    // 20) / 20 = 3. Using the unturned footprint would give the wrong cell.
    ASSERT_EQ(0, pItem->GetGridPosFromNode(&x, &y, &z));
    EXPECT_EQ(2, x);
    EXPECT_EQ(3, y);
    EXPECT_EQ(4, z);
    // Any output that is not wanted may be null.
    EXPECT_EQ(0, pItem->GetGridPosFromNode(nullptr, &y, nullptr));

    const float afMoved[3] = {190, 170, 25};
    node.GMoveTo(afMoved);
    // The opposite of AlignNode: the node's place decides the cells. Still turned, (190 - 100 -
    // 10) / 20 = 4, (170 - 50 - 20) / 20 = 5 and 25 / 5 = 5.
    pItem->SnapToNode();
    EXPECT_EQ(4, pItem->GetX());
    EXPECT_EQ(5, pItem->GetY());
    EXPECT_EQ(5, pItem->GetZ());

    // Turning only: the node keeps its place.
    pItem->SetDir(2, 0);
    // Direction 2 has the 2 x 1 footprint again, so a full alignment would move the node to 200,
    // 160. FaceNode changes the facing alone.
    pItem->FaceNode();
    EXPECT_TRUE(Near(node.Position(), 190, 170, 25));
    // Direction 1 faces +x and direction 2 faces -y, so the numbers go clockwise seen from above.
    EXPECT_TRUE(Near(node.Face(), 0, -1, 0));

    // Without auto-align an update leaves the node alone; without a node nothing is read.
    pItem->SetAutoAlign(0);
    pItem->SetDir(0, 0);
    c.UpdateAllNodes(0);
    EXPECT_TRUE(Near(node.Face(), 0, -1, 0));
    RecordingItem bare(kSolid);
    EXPECT_EQ(-1, bare.GetGridPosFromNode(&x, &y, &z));
}

TEST_F(HouseItemTest, TurningIsTestedAgainstItemsAndBlocks)
{
    THsHouseContainer c(0, 0, 0, 0, 20, 5, 10, 8, 24);
    auto* pItem = new RecordingItem(kSolid);
    c.AddItem(pItem, 1);
    ASSERT_EQ(0, pItem->SetPos(0, 0, 0, 3));
    int iNewDir = -1;
    // This is a question only: 1 means the turn is possible, and the item keeps its direction.
    EXPECT_EQ(1, pItem->TestRotateNext(0, iNewDir));
    EXPECT_EQ(0, pItem->GetDir());

    // The block fills rows 1 to 7 and leaves row 0, where the item lies. A quarter turn needs the
    // cell at 0, 1 and is refused; the half turn, which would fit row 0, is not offered instead.
    THsHouseBlockInfo block;
    block.m_iY = 1;
    block.m_iXLen = 10;
    block.m_iYLen = 7;
    c.InitialBlockInfo({block});
    EXPECT_EQ(0, pItem->TestRotateNext(0, iNewDir));
    EXPECT_EQ(0, pItem->GetDir());

    RecordingItem outside(kSolid);
    // An item in no container has no cells to test, and the answer is no.
    EXPECT_EQ(0, outside.TestRotateNext(0, iNewDir));
}

TEST_F(HouseItemTest, NewStateTakesOnlyCallablesOfTheItemsCachedModule)
{
    RunInOwnInterpreter(
        []
        {
            TempFolder dir(true);
            dir.Write("helpmod.py", "NUMBER = 5\ndef Off():\n    pass\ndef On():\n    pass\n");
            dir.Write("othermod.py", "def On():\n    pass\n");
            SPySystem python;
            ASSERT_EQ(0, python.Init());
            // The modules were written to the temporary folder, which is reached as the current
            // directory through this path entry.
            ASSERT_EQ(0, python.RunStr("import sys\nsys.path.insert(0, '.')"));
            ASSERT_EQ(0, python.ImportModule("helpmod"));
            LogCapture log;
            RecordingItem item(kSolid);
            EXPECT_EQ(-2, item.NewState("On", 1)); // no host yet
            // The host is static and shared by all items, not set on one of them.
            THsHouseItem::SetScriptHost(&python);
            EXPECT_EQ(0, item.NewState("Off", 20));
            EXPECT_EQ(0, item.NewState("On", 21));
            log.Clear();
            // The name exists in the module but is a number, so finding the attribute is not
            // enough.
            EXPECT_EQ(-2, item.NewState("NUMBER", 3));
            ASSERT_FALSE(log.Messages().empty());
            EXPECT_EQ("HOUSE", log.Messages().back().sTitle);
            EXPECT_EQ("THsHouseItem::NewState NewState(NUMBER) Error", log.Messages().back().sText);
            EXPECT_EQ(-2, item.NewState("Missing", 3));
            // Refused names add no state, so the indices of the good ones stay as registered.
            EXPECT_EQ(2, item.GetStateNum());
            EXPECT_EQ(GUtString("On"), item.GetStates()[1].m_sName);
            EXPECT_EQ(21, item.GetStates()[1].m_iValue);
            // The module must have been imported before: nothing is imported here.
            RecordingItem other(kUncached);
            EXPECT_EQ(-2, other.NewState("On", 1));
            // The file othermod.py lies in the import path, so an import would have succeeded;
            // null shows that NewState did not try one.
            EXPECT_EQ(nullptr, python.GetModule("othermod"));
            // The host is a local of this function and the static pointer would outlive it.
            THsHouseItem::SetScriptHost(nullptr);
        });
}

// Records the order in which houses update their items.
std::vector<int>* s_pUpdates = nullptr;

class RecordingHouse : public THsHouse
{
  public:
    explicit RecordingHouse(int iID) : THsHouse(0, 1, 0, -1) { m_iHouseID = iID; }
    void UpdateAllItems(int iValue) override
    {
        // House and value share one number, so 304 is house 3 updated with 4. The pointer must be
        // set before any house is updated.
        s_pUpdates->push_back(m_iHouseID * 100 + iValue);
        THsHouse::UpdateAllItems(iValue);
    }
};

class TestManager : public THsHouseManager
{
  public:
    THsHouse* Add(int iIndex)
    {
        THsHouse* p = new RecordingHouse(iIndex);
        // Put straight into the manager's map under the same number the house carries as its id.
        m_mapHouse[iIndex] = p;
        return p;
    }
};

TEST_F(HouseItemTest, TheManagerFindsHousesAndTheirItems)
{
    std::vector<int> vUpdates;
    s_pUpdates = &vUpdates;
    TestManager manager;
    // House 7 goes in before house 3, so the update order seen below comes from the map's keys and
    // not from insertion.
    manager.Add(7);
    THsHouse* p3 = manager.Add(3);
    THsHouseStyleInfo style;
    style.Outside().m_iLen[0] = 4;
    style.Outside().m_iLen[1] = 4;
    MSnSpace region;
    THouseSpaceManager::Inst()->InitialSpace(&region);
    ASSERT_EQ(0, p3->InitOutside(&style, 0));
    auto* pItem = new RecordingItem(kSolid);
    // The item goes in under id 12, the number that GetHouseItem_ takes last, after the house and
    // the inside flag.
    p3->GetOutside()->AddItem(pItem, 12);

    EXPECT_EQ(p3, manager.GetHouse_(3));
    m_Log.Clear();
    EXPECT_EQ(nullptr, manager.GetHouse_(5));
    // A failed look-up logs exactly once, which is why the log was cleared just before.
    ASSERT_EQ(1u, m_Log.Messages().size());
    EXPECT_EQ("HOUSE", m_Log.Messages()[0].sTitle);
    EXPECT_EQ("THsHouseManager::GetHouse_ index(5) invalid", m_Log.Messages()[0].sText);

    EXPECT_EQ(pItem, manager.GetHouseItem_(3, 0, 12));
    EXPECT_EQ(nullptr, manager.GetHouseItem_(3, 0, 13));
    m_Log.Clear();
    // Only the outside was set up, so the house is found but has no inside container; that case is
    // logged and answered with null.
    EXPECT_EQ(nullptr, manager.GetHouseItem_(3, 1, 12));
    EXPECT_TRUE(m_Log.Saw("THsHouseManager::GetHouseItem_ THsHouseContainer*  is NULL, bInside=1"));
    EXPECT_EQ(nullptr, manager.GetHouseItem_(9, 0, 12));

    manager.UpdateAllHouses(4);
    EXPECT_EQ((std::vector<int>{304, 704}), vUpdates);

    EXPECT_EQ(-1, manager.DelHouse(5));
    EXPECT_EQ(0, manager.DelHouse(3));
    EXPECT_EQ(1u, manager.GetHouses().size());
    // The space manager is shared and the region is a local, so it is told to let go before the
    // region is destroyed.
    THouseSpaceManager::Inst()->InitialSpace(nullptr);
    s_pUpdates = nullptr;
}

TEST(HouseManagerTest, TheClientManagerIsTheHouseManager)
{
    // Checked when the test is compiled; at run time it remains to show that a new client manager
    // starts without houses.
    static_assert(std::is_base_of_v<THsHouseManager, TCtHouseManager>);
    TCtHouseManager manager;
    EXPECT_TRUE(manager.GetHouses().empty());
}
} // namespace
