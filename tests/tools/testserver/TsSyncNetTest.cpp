// A destination-side object in this process against the test server's source-side object in its own
// process, over the region port on 127.0.0.1: connect, first full update, a scripted change, disconnect.
#include "TsServer.h"

#include "KLib/GDS/GDsStub.h"
#include "KLib/Sync/GScSyncObjUpdater.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace
{
const char* kScenario = "duration 20\n"
                        "syncobject 77 -123456 200 1\n"
                        "syncchange 20 1 42\n";
const int kRegionStubType = 8;
// Each tick waits at most 1 ms for a server line, so this bounds a wait to a few seconds.
const int kMaxTicks = 3000;

class DestStub : public GDsStub
{
  public:
    explicit DestStub(GDsTransportLayerLink* pLink = nullptr) : GDsStub(pLink) { m_iStubType = kRegionStubType; }
};

// The client's modes; the only connect stub is the region connection.
class DestUpdater : public GScSyncObjUpdater
{
  public:
    explicit DestUpdater(GDsApp* pApp) : GScSyncObjUpdater(pApp, 15, 2, 4095)
    {
        SetInnerIDMode(TRUE);
        SetAllGuaranteedMode(TRUE);
    }
    GDsStub* GetConnectStub(const GScSyncStubID& id) override
    {
        return pStub && id == StubIDOf(pStub) ? pStub : nullptr;
    }
    GDsStub* GetAcceptedStub(const GScSyncStubID&) override { return nullptr; }
    GDsStub* pStub = nullptr;
};

int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}

class TsSyncNetTest : public ::testing::Test
{
  protected:
    TsSyncNetTest()
        : m_App(FALSE, 60), m_Updater(&m_App), m_Connector(&m_Updater.GetMsgFactory(), &m_App, GDSLINKPROTOCOL_TCP)
    {
        m_App._AttachSystem(&m_Updater);
        m_App.AddStubManager(&m_Connector);
        m_Updater.pStub = m_Connector.GetStub();
    }
    ~TsSyncNetTest() override
    {
        m_Obj.LeaveSync(FALSE, TRUE, FALSE);
        m_App._DetachSystem(&m_Updater);
        m_Server.Kill();
        m_Server.Wait();
    }

    // One tick of this process's network and sync pass, then any server line (waiting at most 1 ms).
    void Tick()
    {
        // The clock moves only while connecting, so the connect pacing passes and no silence time-out fires.
        if (m_Connector.GetStub()->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
            m_Clock.Advance(0.05);
        m_App.Run(1);
        m_Updater.UpdateChanged(1);
        std::string sLine;
        if (m_Server.ReadLine(sLine, 1))
            m_Seen.insert(sLine);
    }
    bool TickUntil(const std::function<bool()>& bDone)
    {
        for (int i = 0; i < kMaxTicks && !bDone(); ++i)
            Tick();
        return bDone();
    }
    bool Saw(const std::string& sLine) const { return m_Seen.count(sLine) != 0; }
    bool HasEvent(const std::string& sEvent) const
    {
        return std::find(m_Obj.events.begin(), m_Obj.events.end(), sEvent) != m_Obj.events.end();
    }

    FakeClock m_Clock;
    GDsApp m_App; // goes after every stub, since it deletes the transport layer
    DestUpdater m_Updater;
    GDsConnectorStubManagerT<DestStub> m_Connector;
    Obj3 m_Obj;
    QmChildProcess m_Server;
    std::set<std::string> m_Seen;
};
} // namespace

TEST_F(TsSyncNetTest, DestinationGetsFirstUpdateThenChangeThenDisconnects)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << kScenario;
    ASSERT_TRUE(m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(m_Server.ReadLine(sLine, 3000));
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    m_Connector.ConnectTo(GDsAddress("127.0.0.1", iRegionPort), 0);
    ASSERT_TRUE(TickUntil([&] { return m_Connector.GetStub()->GetState() == GDsBase::GDS_SERVICE_CONNECTED; }));

    m_Obj.SetID(77);
    m_Obj.SetSyncFlags(GSC_SYNC_DEST);
    m_Obj.ConnectStubID(GScSyncObjUpdater::StubIDOf(m_Connector.GetStub()));
    m_Obj.BeginSync(FALSE);
    ASSERT_TRUE(TickUntil([&] { return HasEvent("first"); }));
    EXPECT_EQ(-123456, m_Obj.e0.GetValue());
    EXPECT_EQ(200, m_Obj.e1.GetValue());
    EXPECT_EQ(1, m_Obj.e2.GetValue());

    ASSERT_TRUE(TickUntil([&] { return HasEvent("changed 1"); }));
    EXPECT_EQ(42, m_Obj.e1.GetValue());
    EXPECT_EQ(-123456, m_Obj.e0.GetValue());
    EXPECT_EQ(1, m_Obj.e2.GetValue());

    // The destination leaves with a disconnect message, then the connection closes.
    m_Obj.LeaveSync(TRUE, FALSE, FALSE);
    EXPECT_TRUE(TickUntil([&] { return Saw("sync disconnected 77"); }));
    m_Connector.GetStub()->Disconnect();
    EXPECT_TRUE(TickUntil([&] { return Saw("region closed"); }));
    for (const char* p : {"region connected", "sync first 77", "sync change 1 42"})
        EXPECT_TRUE(Saw(p)) << p;
}
