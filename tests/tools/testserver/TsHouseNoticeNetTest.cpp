// The house messages over the test server: the notices hand-packed, whole and cut at every byte, and every
// other inbound house message cut at every byte, go out on the region connection with the scenario's send
// lines; a real game stage with housing on takes the whole ones to the house system, drops every cut one
// with a log line, and stays connected.
#include "TsFlow.h"
#include "TsScenario.h"

#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/House/THsHouseSystemMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/DebugLogFile.h"
#include "support/FakeClock.h"
#include "support/HexText.h"
#include "support/HouseStageFixtures.h"
#include "support/StageServerFixture.h"
#include "support/HouseWorld.h"
#include "support/QmChildProcess.h"
#include "support/SceneFileFixtures.h"
#include "support/SyncFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// The body's Put calls run after the type id is packed, and their order and bit widths are the
// wire layout itself. Put(900, 10) stores house 900 in ten bits, which reach up to 1023. A change
// to a message's fields has to be repeated by hand in its lambda, as nothing here is taken from
// the message class.
Bytes Plain(int iID, const std::function<void(BitPacker&)>& body)
{
    BitPacker p;
    p.PutTypeID(iID);
    body(p);
    return p.LinkPayload();
}

std::string Hex(const Bytes& bytes)
{
    return HexText(bytes);
}

// The 23 notices, hand-packed; houses and items name nothing the client holds.
std::vector<Bytes> Notices()
{
    // The two messages that carry background items go through WriteLinkPayload, the message's own
    // writer, and not through Plain. They share one item record, so filling init first is what
    // gives add its content.
    THsMsgInitializeBackgroundItems init;
    init.m_iHouseIndex = 900;
    init.mBackgroundItems.resize(1);
    init.mBackgroundItems[0].GetRecord().m_iUniqueID = 41;
    init.mBackgroundItems[0].GetRecord().m_iItemNo = 100;
    init.mBackgroundItems[0].GetRecord().m_sName = "maker";
    THsMsgAddBackgroundItem add;
    add.m_iHouseIndex = 900;
    add.mBackgroundItems = init.mBackgroundItems;
    return {
        Plain(11526,
              [](BitPacker& p) { p.Put(900, 10).Put(1, 1).Put(4000, 12).Put(2, 3).Put(50, 32).Put(1, 1); }),
        Plain(11527, [](BitPacker& p) { p.Put(1032, 16); }),
        Plain(11589, [](BitPacker& p) { p.Put(900, 10).Put(71, 32); }),
        Plain(11591,
              [](BitPacker& p) { p.Put(900, 10).Put(0, 1).Put(12, 12).Put(300, 16).Put(2, 8).Put(1, 11); }),
        Plain(11593, [](BitPacker& p) { p.Put(60001, 16).Put(3, 11).Put(1500, 32); }),
        Plain(11594, [](BitPacker& p) { p.Put(900, 10).Put(1, 1).Put(9, 12).Put(40, 32); }),
        Plain(11597,
              [](BitPacker& p)
              {
                  // The 2 packed in seven bits matches the two records the loop writes; change
                  // both together, or the whole message no longer has the length it announces.
                  p.Put(900, 10).Put(88, 32).Put(1, 1).Put(2, 7);
                  for (int i = 0; i < 2; ++i)
                      p.Put((uint32_t)i, 25)
                          .Put(100, 16)
                          .Put(1700000000u, 32)
                          .Put(50, 32)
                          .PutString("Ann")
                          .Put(3, 11);
              }),
        Plain(11599, [](BitPacker& p) { p.Put(1032, 16).Put(500, 32).Put(700, 32); }),
        Plain(11601, [](BitPacker& p) { p.Put(900, 10); }),
        Plain(11604, [](BitPacker& p) { p.Put(99, 11); }),
        Plain(11606, [](BitPacker& p) { p.Put(2, 4).Put(10, 8).Put(11, 8); }),
        WriteLinkPayload(init),
        Plain(11614, [](BitPacker& p) { p.Put(900, 32).Put(1, 32).Put(7, 32).Put(0, 32); }),
        Plain(11616, [](BitPacker& p) { p.Put(900, 32).Put(0, 32).Put(2, 32).Put(5, 32); }),
        WriteLinkPayload(add),
        Plain(11619, [](BitPacker& p) { p.Put(900, 32).Put(0, 32); }),
        Plain(11622, [](BitPacker& p) { p.Put(86400 * 3, 32); }),
        Plain(11624, [](BitPacker& p) { p.Put(8, 32).Put(900, 32).Put(123456, 32); }),
        Plain(11626, [](BitPacker& p) { p.PutTypedInt(0, 32).PutTypedInt(3, 32); }),
        Plain(11628, [](BitPacker& p) { p.PutTypedInt(0xFFFFFFFFu, 32).PutTypedInt(2, 32); }),
        Plain(11630, [](BitPacker& p) { p.PutTypedInt(0xFFFFFFFFu, 32).PutTypedInt(900, 32); }),
        Plain(11632,
              [](BitPacker& p)
              {
                  // Negative values are given as their 32-bit pattern: 0xFFFFFFFE is -2, as
                  // 0xFFFFFFFF in the entries above is -1.
                  p.PutTypedInt(1, 16).PutTypedInt(12, 16).PutTypedInt(0xFFFFFFFEu, 32);
                  p.PutTypedInt(900, 32).PutTypedInt(300, 32).PutTypedInt(1, 32);
              }),
        Plain(11634, [](BitPacker& p) { p.Put(900, 10).Put(1, 1).Put(2, 12).Put(1, 1); }),
    };
}

// The other inbound house messages as their writers give them from the factory's fresh prototypes.
std::vector<Bytes> OtherReplies(const std::vector<Bytes>& notices)
{
    // The candidates come from the registration the factory receives, not from a list kept here.
    // Ids in the range with no entry are skipped, and so is each id that a hand-packed notice
    // already covers, which keeps the two lists free of a shared type.
    GUtSerializableFactory factory;
    THsRegisterHouseMessages(factory);
    std::vector<Bytes> v;
    for (int iID = 11519; iID <= 11634; ++iID)
    {
        GUtSerializableFactoryEntry* pEntry = factory.FindEntry(iID);
        const bool bNotice =
            std::any_of(notices.begin(), notices.end(),
                        [&](const Bytes& b) { return TsReadTypeID(TsPayload(b.begin(), b.end())) == iID; });
        // The cast is to a reference, so a registered prototype that is no GUtMsg throws
        // std::bad_cast here and does not slip by unnoticed.
        if (pEntry && !bNotice)
            v.push_back(WriteLinkPayload(*dynamic_cast<GUtMsg*>(pEntry->GetPrototype())));
    }
    return v;
}

// Each payload whole when asked, then cut at every byte that still holds its type id; with how many cuts
// of each type.
std::string SendLines(const std::vector<Bytes>& payloads, bool bWhole, std::map<int, int>& cuts)
{
    // The counts are added to the caller's map, so one map can gather several calls. If a payload
    // has 6 bytes and its id can be read from the first 2, the cuts are 2, 3, 4 and 5 bytes long:
    // four lines, and the type's count rises by 4.
    std::string s;
    for (const Bytes& whole : payloads)
    {
        const TsPayload full(whole.begin(), whole.end());
        const int iID = TsReadTypeID(full);
        if (bWhole)
            s += "send 0 " + Hex(whole) + "\n";
        cuts[iID] += 0; // a type with an empty body has nothing to cut
        for (size_t n = 1; n < whole.size(); ++n)
        {
            const TsPayload cut(whole.begin(), whole.begin() + n);
            // A cut inside the type id would read as some other id, and its log line could not be
            // matched to this type.
            if (TsReadTypeID(cut) != iID)
                continue;
            s += "send 0 " + Hex(Bytes(cut.begin(), cut.end())) + "\n";
            ++cuts[iID];
        }
    }
    return s;
}

// The 17 of the region line returns in the scene table and in the client's region id below, and
// house 3 is the plot added to the world. Keep them in step.
const char* kScenario = "duration 30\n"
                        "account alice secret 1000001 305419896\n"
                        "server 4 1 2 0 Birch\n"
                        "character 4 Hero\n"
                        "player 1 5002 30 Hero\n"
                        "region 17 99\n"
                        "house 3 5 5002 1000001 0\n";


// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa". The part must not be empty, as that would match at each position.
size_t Count(const std::string& sText, const std::string& sPart)
{
    size_t n = 0;
    for (size_t i = sText.find(sPart); i != std::string::npos; i = sText.find(sPart, i + 1))
        ++n;
    return n;
}
} // namespace

TEST(TsHouseNoticeNetTest, WholeNoticesReachTheHouseSystemAndEveryCutMessageIsDroppedWithALogLine)
{
    // The log is opened before anything else runs, because the test later proves the drops by
    // counting lines in it.
    DebugLogFile log;
    MSnDominator::Initialize();
    auto pWorld = std::make_unique<qmtest::house::HouseWorld>();
    qmtest::house::AddPlot(pWorld->m_Region, 3, 0.0f);
    qmtest::HouseStageFactory factory;
    factory.m_pRegion = &pWorld->m_Region;
    const std::vector<Bytes> notices = Notices();
    // The fixed sizes here and below make a notice left out of the list, or a message newly
    // registered in the range, fail at once and not quietly change what is covered.
    ASSERT_EQ(23u, notices.size());
    const std::vector<Bytes> others = OtherReplies(notices);
    ASSERT_EQ(39u, others.size());
    std::map<int, int> cuts;
    const std::string sText = kScenario + SendLines(notices, true, cuts) + SendLines(others, false, cuts);
    {
        // The same text is parsed here first, so that a malformed line fails with the parser's own
        // error and not as a server that gives no port.
        TsScenario parsed;
        std::string sError;
        ASSERT_TRUE(TsParseScenario(sText, parsed, sError)) << sError;
    }
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << sText;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    std::string sLine;
    int iRegionPort = -1;
    // The server's three lines are read in this order, and each one ends in a port after its last
    // space. Every pass overwrites the port, so the region's is the one left after the loop.
    for (const char* pRole : {"login", "gateway", "region"})
    {
        ASSERT_TRUE(server.ReadLine(sLine)) << pRole;
        iRegionPort = std::stoi(sLine.substr(sLine.rfind(' ') + 1));
    }
    TCtCommonData& data = pWorld->m_Data;
    qmtest::SceneFiles scene = qmtest::TownScene();
    scene.sName = scene.sFileStem = "rgn1701";
    qmtest::WriteSceneFiles(scene, tmp.Path());
    // One row of 84 cells: cell 0 holds the region id the client is given below, cell 2 the path
    // and stem of the scene files just written.
    std::vector<std::string> vCells(84, "0");
    vCells[0] = "17";
    vCells[2] = tmp.Path() + "/rgn1701";
    std::unique_ptr<GUtTableListData> pTable(qmtest::MakeTable(0, {1, 84}, vCells));
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pTable.get()));
    data.m_sRegionAddress = "127.0.0.1";
    data.m_iRegionPort = iRegionPort;
    data.m_iRegionID = 17;
    // The factory is installed before the stage is built, since the house system the test watches
    // is read from it right after.
    SetGameStageFactory(&factory);
    TimeZoneGuard zone{"UTC0"};
    FakeClock clock;
    std::vector<std::string> seen;
    {
        TCtClient client;
        client.SetRunning(TRUE);
        auto pStage = std::make_unique<TCtGameStage>(800, 600);
        ASSERT_FALSE(pStage->IsFailed());
        ASSERT_TRUE(pStage->GetPlayerSystem()->SetMe(new TCtMe));
        qmtest::RegionHouses* pHouses = factory.m_pHouses;
        ASSERT_NE(nullptr, pHouses);
        // With bStage false the client runs without a stage, which is how the connection is made
        // first; after that the stage is driven too.
        auto runUntil = [&](bool bStage, const std::function<bool()>& done)
        { return qmtest::RunStageUntil(client, bStage ? pStage.get() : nullptr, server, clock, seen, done); };
        ASSERT_TRUE(runUntil(false, [&] { return (bool)client.IsRegionConnected(); }));
        ASSERT_TRUE(runUntil(true, [&] { return (bool)pStage->IsClientReady(); }))
            << ::testing::PrintToString(seen);
        size_t uCuts = 0;
        for (const auto& c : cuts)
            uCuts += c.second;
        // Both conditions are lower bounds, so a surplus message or log line ends the wait and is
        // then caught by the exact counts below.
        auto arrived = [&]
        {
            for (const Bytes& b : notices)
                if (pHouses->m_Handled[TsReadTypeID(TsPayload(b.begin(), b.end()))] < 1)
                    return false;
            return Count(log.AllText(), "dropped: its fields could not be read") >= uCuts;
        };
        const bool bArrived = runUntil(true, arrived);
        ASSERT_TRUE(bArrived) << ::testing::PrintToString(seen);
        // Each whole notice once, each cut one logged with its id and never handed on.
        const std::string sLog = log.AllText();
        for (const Bytes& b : notices)
        {
            const int iID = TsReadTypeID(TsPayload(b.begin(), b.end()));
            EXPECT_EQ(1, pHouses->m_Handled[iID]) << iID;
        }
        // The count by id shows that each drop was logged under its own type; a type with nothing
        // to cut must have no such line. The total further down also catches a drop logged under
        // an id that was never sent.
        for (const auto& c : cuts)
            EXPECT_EQ((size_t)c.second, Count(sLog, "msg " + std::to_string(c.first) + " dropped"))
                << c.first;
        // 23 notices and 39 other messages make 62 types, which holds because types without a cut
        // are entered as 0.
        EXPECT_EQ(62u, cuts.size());
        EXPECT_EQ(uCuts, Count(sLog, "dropped: its fields could not be read"));
        EXPECT_TRUE(pHouses->m_vUnhandled.empty());
        // The client is still up: connected, and the region still hears from it.
        EXPECT_TRUE(client.IsRegionConnected());
        EXPECT_EQ(GDsBase::GDS_SERVICE_CONNECTED,
                  client.GetMultConnectorManager()->GetCurrentStub()->GetState());
        // The server's own record of what it sent may be read later than the client handles it, so
        // this is waited for as well. The space after the id keeps a longer number from matching,
        // and a line adds at most 1.
        auto sent = [&]
        {
            size_t n = 0;
            for (const std::string& s : seen)
                for (const auto& c : cuts)
                    n += s.rfind("region sent " + std::to_string(c.first) + " ", 0) == 0;
            return n;
        };
        EXPECT_TRUE(runUntil(true, [&] { return sent() >= notices.size() + uCuts; }));
        // The other messages went out only as cuts, so their whole forms are not part of this sum.
        EXPECT_EQ(notices.size() + uCuts, sent());
        // The recorder still hears the ready notice beside the send lines.
        EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "region recv 2007 ready"));
        EXPECT_EQ(seen.end(), std::find(seen.begin(), seen.end(), "region closed"));
        EXPECT_TRUE(client.IsRegionConnected());
        // The stage goes first, while the client and the UI system still exist. The UI system is
        // then deleted by hand and its pointer cleared, so that the world's data does not keep a
        // dangling one.
        pStage.reset();
        delete pWorld->m_Data.m_pGameUiSystem;
        pWorld->m_Data.m_pGameUiSystem = nullptr;
    }
    server.Kill();
    server.Wait();
    // The factory is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    SetGameStageFactory(nullptr);
}
