// The region's house side: the house-list request is answered with the "house" and "houseitem" lines (an
// empty list without them), and a real game stage with housing on gets ready against the test server in
// its own process, with the listed house built in its plot and shown by the stage's half-second step.
#include "TsHouse.h"
#include "TsScenario.h"

#include "Brookfen/House/TCtBuildAreaSystem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/HouseStageFixtures.h"
#include "support/StageServerFixture.h"
#include "support/HouseWorld.h"
#include "support/QmChildProcess.h"
#include "support/SceneFileFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks the region's house side at two levels. The plain tests parse scenario text, turn messages
// into link bytes here, pass them straight to a TsRegionHouse and read back its answers and
// recorded lines, with no socket involved. HouseServerTest instead starts the server program on
// the same kind of text and lets a client and a stage connect to it. There the lines the server
// prints serve twice: first to learn its ports, then to prove which requests arrived and in what
// order.
TsPayload Payload(GUtMsg& msg)
{
    std::vector<unsigned char> p = WriteLinkPayload(msg);
    return TsPayload(p.begin(), p.end());
}

// Hands the list request to a role over the scenario text; the answers in out.
std::vector<std::string> AskList(const std::string& sText, std::vector<TsPayload>& out)
{
    TsScenario s;
    std::string sError;
    EXPECT_TRUE(TsParseScenario(sText, s, sError)) << sError;
    std::vector<std::string> lines;
    // The role reports each recorded request through this callback, so the returned lines are
    // exactly what it would log.
    TsRegionHouse role(s.house, [&](const std::string& l) { lines.push_back(l); });
    THsMsgAskHouseInit ask;
    EXPECT_TRUE(role.OnPayload(Payload(ask), out));
    // A message that is not about houses must be refused, with no answer and no line; the role
    // claims only its own types.
    MsgClientReady other;
    std::vector<TsPayload> none;
    EXPECT_FALSE(role.OnPayload(Payload(other), none));
    EXPECT_TRUE(none.empty());
    return lines;
}
} // namespace

TEST(TsHouseTest, WithoutLinesTheListIsEmptyAndItsCountsFollow)
{
    std::vector<TsPayload> out;
    EXPECT_EQ(std::vector<std::string>{"region recv 11521"}, AskList("duration 5\n", out));
    // Two answers even with nothing to list, in a fixed order: the houses first, then their
    // counts.
    ASSERT_EQ(2u, out.size());
    THsMsgHouseInit list;
    ASSERT_TRUE(TsReadMsg(out[0], list));
    EXPECT_TRUE(list.m_vHouses.empty());
    THsMsgHouseCountInit counts;
    ASSERT_TRUE(TsReadMsg(out[1], counts));
    EXPECT_TRUE(counts.m_vRecords.empty());
}

TEST(TsHouseTest, HouseRequestsAreRecordedByFieldAndLeftUnanswered)
{
    THsMsgAskLeaveItemEditMode leave;
    THsMsgAskLockItem lock;
    lock.m_Key.m_iHouseIndex = 3;
    lock.m_Key.m_iInside = 1;
    lock.m_Key.m_iItemIndex = 4095;
    THsMsgConfirmItemDirHeight turn;
    turn.m_iHeight = 2, turn.m_iDirection = 1, turn.m_iUseRightLevel = 3, turn.m_iLastConfirm = 0;
    THsMsgAskLockBackgroundItem background;
    background.m_iHouseIndex = 7;
    // The key is 4294967296 + 5 = 4294967301, too large for 32 bits, so a key cut short on the way
    // would show up as 5.
    background.m_Key.m_llKey = (int64_t(1) << 32) + 5;
    THsMsgAskChangeHouseName name;
    // Texts are recorded as hex bytes: "a b" becomes 612062, and its space cannot be taken for a
    // gap between fields.
    name.m_sText = "a b";
    THsMsgAskCloseBroadCastEditor board;
    // Line numbers may have gaps and texts may be empty: the record counts 2 lines, names them
    // line0 and line4, and leaves nothing after "line4=".
    board.m_vLines = {{0, "hi"}, {4, ""}};
    THsMsgAskBuyItem buy;
    buy.m_Key.m_iHouseIndex = 5, buy.m_Key.m_iItemIndex = 300, buy.m_iCount = 2, buy.m_iPrice = 90;
    THsMsgLockSet door;
    door.m_iHouseIndex = 3, door.m_iLockLevel = 2;
    struct Case
    {
        GUtMsg* pMsg;
        const char* pLine;
    };
    // The cases point at the messages above, which must outlive the loop.
    const Case cases[] = {
        {&leave, "region recv 11531"},
        {&lock, "region recv 11532 house=3 inside=1 item=4095"},
        {&turn, "region recv 11535 height=2 dir=1 right=3 last=0"},
        {&background, "region recv 11613 house=7 key=4294967301"},
        {&name, "region recv 11581 text=612062"},
        {&board, "region recv 11578 lines=2 line0=6869 line4="},
        {&buy, "region recv 11592 house=5 inside=0 item=300 count=2 price=90"},
        {&door, "region recv 11627 house=3 level=2"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> lines;
        const TsHouseScenario none;
        // A fresh role for each case, so the list of lines holds that request alone.
        TsRegionHouse role(none, [&](const std::string& l) { lines.push_back(l); });
        std::vector<TsPayload> out;
        EXPECT_TRUE(role.OnPayload(Payload(*c.pMsg), out)) << c.pLine;
        EXPECT_TRUE(out.empty()) << c.pLine;
        EXPECT_EQ(std::vector<std::string>{c.pLine}, lines);
    }

    // A body cut short is still the role's, by its type id.
    TsPayload cut = Payload(buy);
    // Three bytes are taken off the end, which leaves the type id at the front whole. The fields
    // can no longer be read, so the line says "unread" in their place.
    cut.resize(cut.size() - 3);
    std::string sLine;
    EXPECT_TRUE(TsDescribeHouseRequest(cut, sLine));
    EXPECT_EQ("region recv 11592 unread", sLine);
}

TEST(TsHouseTest, HouseLinesAreListedWithTheirYardItemsAndCounted)
{
    std::vector<TsPayload> out;
    // The house line gives index, style, owner id, owner account and OutSpace. The item line gives
    // house, item type, item index, x and y, with the direction last: item 4 of house 3 lies at 1,
    // 2 with direction 3. House 9 is not listed.
    AskList("house 3 5 5002 1000001 0\nhouse 8 6 77 12 4\nhouseitem 3 1000 4 1 2 0 3\nhouseitem 9 1002 6 0 0 "
            "0 0\n",
            out);
    ASSERT_EQ(2u, out.size());
    THsMsgHouseInit list;
    ASSERT_TRUE(TsReadMsg(out[0], list));
    ASSERT_EQ(2u, list.m_vHouses.size());
    const THsHouseRecord& a = list.m_vHouses[0];
    EXPECT_EQ(3, a.m_iHouseIndex);
    EXPECT_EQ(5, a.StyleType);
    EXPECT_EQ(5002, a.m_iOwnerID);
    EXPECT_EQ(1000001, a.m_iOwnerAccount);
    // The scenario has no field for this state; the role fills in 1 for a listed house.
    EXPECT_EQ(1, a.m_iHouseState);
    ASSERT_EQ(1u, a.m_vItems.size());
    EXPECT_EQ(1000, a.m_vItems[0].iItemTypeID);
    EXPECT_EQ(4, a.m_vItems[0].m_iItemIndex);
    EXPECT_EQ(1, a.m_vItems[0].iPosX);
    EXPECT_EQ(2, a.m_vItems[0].iPosY);
    EXPECT_EQ(3, a.m_vItems[0].iDirection);
    // An item of an unlisted house goes nowhere.
    EXPECT_EQ(8, list.m_vHouses[1].m_iHouseIndex);
    EXPECT_EQ(4, list.m_vHouses[1].OutSpace);
    EXPECT_TRUE(list.m_vHouses[1].m_vItems.empty());
    THsMsgHouseCountInit counts;
    ASSERT_TRUE(TsReadMsg(out[1], counts));
    ASSERT_EQ(2u, counts.m_vRecords.size());
    EXPECT_EQ(3, counts.m_vRecords[0].m_iHouseIndex);
    EXPECT_EQ(8, counts.m_vRecords[1].m_iHouseIndex);
}

TEST(TsHouseTest, BadHouseLinesStopTheServer)
{
    std::string sMany;
    // The 257 lines carry the different indexes 0 to 256, all under 1024, so it is their number
    // that gets refused.
    for (int i = 0; i < 257; ++i)
        sMany += "house " + std::to_string(i % 1024) + " 5 1 1 0\n";
    // Each line has one thing wrong: a missing field, a word for a number, a negative account, or
    // a value just past a power of two, such as house 1024, style 128, item type 65536, item index
    // 4096 or position 1024. A missing house is not the reason the item lines fail, as an item of
    // an unlisted house is merely dropped.
    for (const std::string& s :
         {std::string("house 3 5 1 1\n"), std::string("house 1024 5 1 1 0\n"),
          std::string("house 3 128 1 1 0\n"), std::string("house 3 5 33554432 1 0\n"),
          std::string("house 3 5 1 -1 0\n"), std::string("house 3 x 1 1 0\n"),
          std::string("houseitem 3 1000 4 0 0 0\n"), std::string("houseitem 3 65536 4 0 0 0 0\n"),
          std::string("houseitem 3 1000 4096 0 0 0 0\n"), std::string("houseitem 3 1000 4 1024 0 0 0\n"),
          std::string("houseitem 3 1000 4 0 0 0 4\n"), sMany})
    {
        TsScenario scenario;
        std::string sError;
        EXPECT_FALSE(TsParseScenario(s, scenario, sError)) << s;
    }
}

namespace
{
// House 3 has owner 5002 and account 1000001, the numbers of the player and account lines, so the
// listed house is the player's own. Region 17 and item 4 return in the fixture and the test.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "house 3 5 5002 1000001 0\n"
                        "houseitem 3 1000 4 0 0 0 0\n";


// Runs the server as a child process and the client in this one. SetUp must have the world, the
// server's port, the scene table and the stage factory ready before a test builds its stage.
class HouseServerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The world's spaces are scene nodes.
        MSnDominator::Initialize();
        m_pWorld = std::make_unique<qmtest::house::HouseWorld>();
        // Plot 3 takes the listed house and plot 5 stays empty, 5000 units away, far enough to
        // test both signs and visibility.
        qmtest::house::AddPlot(m_pWorld->m_Region, 3, 0.0f);
        qmtest::house::AddPlot(m_pWorld->m_Region, 5, 5000.0f);
        m_Factory.m_pRegion = &m_pWorld->m_Region;
        const std::string sScenario = m_Tmp.Path() + "/scenario.txt";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the server opens it.
        std::ofstream(sScenario) << kScenario;
        ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
        std::string sLine;
        int iRegionPort = -1;
        // The server prints one "listen" line per role in this order. The port is overwritten on
        // each pass, so the region's, read last, is the one that stays.
        for (const char* pRole : {"login", "gateway", "region"})
        {
            ASSERT_TRUE(m_Server.ReadLine(sLine)) << pRole;
            const std::string sPrefix = std::string("listen ") + pRole + " ";
            ASSERT_EQ(0, sLine.compare(0, sPrefix.size(), sPrefix)) << sLine;
            // The text after the prefix is the port: "listen region 4000" has a prefix of 14
            // characters and gives 4000.
            iRegionPort = std::stoi(sLine.substr(sPrefix.size()));
        }
        TCtCommonData& data = m_pWorld->m_Data;
        qmtest::SceneFiles scene = qmtest::TownScene();
        scene.sName = scene.sFileStem = "rgn1701";
        qmtest::WriteSceneFiles(scene, m_Tmp.Path());
        std::vector<std::string> vCells(84, "0");
        // The row's id must equal m_iRegionID below, and cell 2 must name the scene files just
        // written, or the stage finds no scene for its region.
        vCells[0] = "17";
        vCells[2] = m_Tmp.Path() + "/rgn1701";
        std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
        ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pTable.get()));
        data.m_sRegionAddress = "127.0.0.1";
        data.m_iRegionPort = iRegionPort;
        data.m_iRegionID = 17;
        SetGameStageFactory(&m_Factory);
        m_Client.SetRunning(TRUE);
    }
    // GoogleTest calls this even when an assertion stopped SetUp halfway, hence the check of
    // m_pWorld.
    void TearDown() override
    {
        m_Server.Kill();
        m_Server.Wait();
        // The factory is a member of this fixture, so the global pointer to it must not outlast
        // the test.
        SetGameStageFactory(nullptr);
        if (m_pWorld)
        {
            // The UI system goes while the common data is still installed; the pointer is then
            // cleared so that nothing reaches the deleted object through it.
            delete m_pWorld->m_Data.m_pGameUiSystem;
            m_pWorld->m_Data.m_pGameUiSystem = nullptr;
        }
    }

    // Runs the client and the stage until done says so, at most ten seconds, reading the server's lines.
    bool RunUntil(TCtGameStage* pStage, const std::function<bool()>& done)
    {
        // A null stage runs the client alone, which the test uses until the region is connected.
        return qmtest::RunStageUntil(m_Client, pStage, m_Server, m_Clock, m_Seen, done);
    }

    qmtest::HouseStageFactory m_Factory;
    TempFolder m_Tmp;
    QmChildProcess m_Server;
    // Members are built from top to bottom and destroyed in reverse, so the zone and the clock are
    // there before the client and outlive it.
    TimeZoneGuard m_Zone{"UTC0"};
    FakeClock m_Clock;
    TCtClient m_Client;
    std::vector<std::string> m_Seen;
    // Holds the common data (installed while it lives), the region and its housing tables.
    std::unique_ptr<qmtest::house::HouseWorld> m_pWorld;
};
} // namespace

TEST_F(HouseServerTest, TheStageWithHousingOnGetsReadyWithTheListedHouse)
{
    // The stage takes its house system from the installed factory, so m_pHouses is read only after
    // this line. Being local, the stage is gone before TearDown removes the factory and the UI
    // system.
    auto pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(pStage->IsFailed());
    ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
    qmtest::RegionHouses* pHouses = m_Factory.m_pHouses;
    ASSERT_NE(nullptr, pHouses);
    // The connection must stand before the stage runs, as getting ready means asking the region
    // for its houses.
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(pStage.get(), [&] { return (bool)pStage->IsClientReady(); }))
        << ::testing::PrintToString(m_Seen);
    EXPECT_TRUE(pHouses->IsEnabled());
    EXPECT_FALSE(pHouses->IsHousingOff());
    EXPECT_EQ(TCtHouseSystem::kInitDone, pHouses->GetInitState());
    TCtHouse* pHouse = pHouses->GetHouse(3);
    ASSERT_NE(nullptr, pHouse);
    EXPECT_NE(nullptr, pHouse->GetOutside()->FindItem(4));
    EXPECT_EQ(2, pHouses->GetBuildAreaSystem()->GetBuildArea(3)->GetState());
    // A sign stands on the empty plot 5 and none on plot 3, which the house has taken.
    EXPECT_NE(nullptr, pHouses->GetBuildAreaSystem()->GetSign(5));
    EXPECT_EQ(nullptr, pHouses->GetBuildAreaSystem()->GetSign(3));
    // The stage's half-second step shows the house next to the own player (at the origin).
    pHouses->UpdateVisibleHouses(GMhVector(5000.0f, 20.0f, 0.0f));
    ASSERT_EQ(0, pHouse->IsShown());
    pStage->Update(15);
    EXPECT_EQ(1, pHouse->IsShown());
    // The list was asked once, before the stage told the region it was ready.
    const std::string sReady = "region recv 2007 ready";
    // The server's lines arrive after the client has sent its request, so the ready line is
    // awaited before the order is compared.
    ASSERT_TRUE(
        RunUntil(pStage.get(), [&] { return std::count(m_Seen.begin(), m_Seen.end(), sReady) == 1; }));
    EXPECT_EQ(1, std::count(m_Seen.begin(), m_Seen.end(), "region recv 11521"));
    // Both lines are known to be present by now, so comparing the two positions compares their
    // order of arrival.
    EXPECT_LT(std::find(m_Seen.begin(), m_Seen.end(), "region recv 11521"),
              std::find(m_Seen.begin(), m_Seen.end(), sReady));
}
