// A player record in this process receives its appearance and personal objects from the test server's
// region port over 127.0.0.1, through the client's current stub and the game's sync updater: the first
// full images, then scripted changes, one of them out of its element's range.
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// The scenario below repeats this number as text, so the two have to be changed together.
const int kOID = 5002;
const char* kScenario = "duration 20\n"
                        "syncplayer 5002\n"
                        "playerchange 20 appearance 88 12\n" // the HP share
                        "playerchange 20 appearance 16 25\n" // the refine of human slot 0, above its 20
                        "playerchange 20 personal 1 300\n";  // the human HP

// Writes each callback down as a text line. Position and element index are both kept, as they
// differ: appearance position 88 has index 33 and gives "app 88 id 33", personal position 1 has
// index 5.
class RecordingPlayer : public TPrPlayer
{
  public:
    void OnAppearanceComplete() override { v.push_back("appearance complete"); }
    void OnPersonalComplete() override { v.push_back("personal complete"); }
    void OnAppearanceElementChanged(int iPos, GScElement* e) override
    {
        v.push_back("app " + std::to_string(iPos) + " id " + std::to_string(e->GetIndex()));
    }
    void OnAppearanceGroupChanged(int iGroup) override { v.push_back("app group " + std::to_string(iGroup)); }
    void OnPersonalElementChanged(int iPos, GScElement* e) override
    {
        v.push_back("per " + std::to_string(iPos) + " id " + std::to_string(e->GetIndex()));
    }
    // Needs an exact match of the whole line and says nothing about order or repetition.
    bool Has(const std::string& s) const { return std::find(v.begin(), v.end(), s) != v.end(); }
    std::vector<std::string> v;
};

// Gives -1 unless the line starts with "listen", the role and a space, so a caller can pass lines
// of other roles too. What follows the prefix must be a number, or std::stoi throws.
int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}
} // namespace

TEST(TsPlayerSyncNetTest, PlayerObjectsArriveCompleteThenChange)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    // The temporary stream is flushed and closed at the semicolon, before the server process can
    // read the file.
    std::ofstream(sScenario) << kScenario;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine, 3000));
        // Taking the maximum lets the region's line be any of the three, since the others count as
        // -1.
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    FakeClock clock;
    TCtCommonData data;
    // The client code reaches its data through this global, so it is pointed at local data and put
    // back at the end.
    TCtCommonData* pOldData = g_pCommonData;
    g_pCommonData = &data;
    // Capturing starts before the client exists, because the range message is logged while the
    // changes are being received.
    LogCapture log;
    {
        // The block ends the client and the updater before the global data pointer is restored.
        TCtClient client;
        TScSyncObjUpdater updater(&client, 15, 2);
        client._AttachSystem(&updater);
        client.GetRegionFactory().Merge(updater.GetMsgFactory(), FALSE);
        client.SetRunning(TRUE);
        GDsAddress address("127.0.0.1", iRegionPort);
        client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);

        // A set keeps the server's lines without order or repeats, which suits the checks below:
        // they ask only whether a line was seen.
        std::set<std::string> seen;
        auto RunUntil = [&](const std::function<bool()>& done)
        {
            // Measured in real time, as the fake clock does not move after the connection is made.
            auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < tEnd)
            {
                // The clock moves only while connecting, so the connect pacing passes and nothing times out.
                if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() !=
                    GDsBase::GDS_SERVICE_CONNECTED)
                    clock.Advance(0.05);
                client.Run(1);
                updater.UpdateChanged(1);
                // Lines are also collected while waiting for something else, so a report that
                // comes early is not lost.
                if (server.ReadLine(sLine, 1))
                    seen.insert(sLine);
            }
            return done();
        };
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return client.GetMultConnectorManager()->GetCurrentStub()->GetState() ==
                       GDsBase::GDS_SERVICE_CONNECTED;
            }));

        RecordingPlayer player;
        TPrAppearanceAttrObj& app = *player.GetAppearanceAttrObj();
        TPrPersonalAttrObj& per = *player.GetPersonalAttrObj();
        // One player has two synced objects, told apart by a high bit. 5002 lies below both bits,
        // so flipping them adds: the appearance gets 16782218 and the personal object 33559434,
        // the numbers expected in the "sync first" lines.
        app.SetID(kOID ^ 0x1000000);
        per.SetID(kOID ^ 0x2000000);
        // The casts give both pointers the common base type that the braced list needs. The flags
        // come before BeginSync, so the objects start as receivers.
        for (GScSyncObj* p : {(GScSyncObj*)&app, (GScSyncObj*)&per})
        {
            p->SetSyncFlags(GSC_SYNC_DEST);
            p->BeginSync(FALSE);
        }
        // The two objects arrive separately, so both flags are awaited before any value is read.
        ASSERT_TRUE(RunUntil([&] { return player.m_bAppearanceComplete && player.m_bPersonalComplete; }));
        EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, app.GetConnectionMode());
        EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, per.GetConnectionMode());
        // The player reports the plain id, without the bit that was added for the appearance
        // object.
        EXPECT_EQ(kOID, player.GetOID());
        EXPECT_EQ(1, player.GetFormType());
        EXPECT_EQ(-1, player.GetEquipOptionID(0));

        // The three reports are awaited together, so no order is assumed between the appearance
        // and the personal changes.
        ASSERT_TRUE(RunUntil(
            [&]
            { return player.Has("app 88 id 33") && player.Has("app group 3") && player.Has("per 1 id 5"); }));
        EXPECT_EQ(12, app.m_iHPPercent.GetValue());
        // The server sent 25, but the element's upper limit is 20: the value reads 20, and the log
        // names the number that was received.
        EXPECT_EQ(20, app.m_iEquipRefine[0].GetValue());
        EXPECT_TRUE(log.Saw("received value 25 out of range"));
        EXPECT_EQ(300, per.m_iHP.GetValue());

        // The result is not checked here. The wait only gives the server's last line time to be
        // read; the loop below then names whichever line did not come.
        RunUntil([&] { return seen.count("sync change personal 1 300") != 0; });
        for (const std::string& s :
             {std::string("sync first ") + std::to_string(kOID ^ 0x1000000),
              std::string("sync first ") + std::to_string(kOID ^ 0x2000000),
              std::string("sync change appearance 88 12"), std::string("sync change appearance 16 25"),
              std::string("sync change personal 1 300")})
            EXPECT_TRUE(seen.count(s)) << s;

        // Both objects leave the sync while the player that holds them and the updater still
        // exist, and the updater is taken out of the client afterwards.
        for (GScSyncObj* p : {(GScSyncObj*)&app, (GScSyncObj*)&per})
            p->LeaveSync(FALSE, TRUE, FALSE);
        client.GetRegionFactory().Unmerge(updater.GetMsgFactory());
        client._DetachSystem(&updater);
    }
    g_pCommonData = pOldData;
    server.Kill();
    server.Wait();
}
