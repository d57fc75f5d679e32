// The own avatar against the test server: the region's timed changes of its appearance reach it (a fame
// notice, the robot-switch cool-down), and the pose states it reports arrive as 11477 with their fields.
#include "TsOwnPlayer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/SyncFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const int kOID = 5004;

// Stands in for the game around the avatar: it answers the avatar's questions about its
// surroundings and records its messages. It registers itself as the one current host while it
// lives, so it has to be created before the avatar and outlive it.
class OwnHost : public TCtPlayerHost
{
  public:
    OwnHost() { TCtPlayerHost::Set(this); }
    ~OwnHost() override { TCtPlayerHost::Set(nullptr); }
    BOOL HasGameStage() override { return TRUE; }
    int OwnOID() override { return kOID; }
    TCtPlayer* OwnPlayer() override { return pOwn; }
    MSnSpace* Universe() override { return nullptr; }
    BOOL ScreenExists(int) override { return FALSE; }
    GUtString GameString(int iID, const char* pDefault) override
    {
        // The title is looked up at 650 plus the fame value. The scenario sets fame to 3, so only
        // 653 has a name, and another id falls back to the caller's default.
        return iID == 650 + 3 ? GUtString("Knight") : GUtString(pDefault);
    }
    void AddMessage(const GUtString& s, int iType) override
    {
        // The type goes in front of the text, so a message of type 0 is recorded as "0 " and its
        // words.
        messages.push_back(std::to_string(iType) + " " + s.c_str());
    }
    TCtPlayer* pOwn = nullptr;
    std::vector<std::string> messages;
};

// The place of the element with that notify number in the object, as the scenario names it.
int PositionOf(TScSyncObj& obj, int iIndex)
{
    for (int i = 0; i < obj.GetElementCount(); ++i)
        if (obj.GetElement(i)->GetIndex() == iIndex)
            return i;
    // No element has that number; the caller's ASSERT_GE then stops the test before a scenario
    // with a negative place is written.
    return -1;
}

// Reads the port out of a line such as "listen region 4000", giving 4000 for the role "region". A
// line for another role, or of another kind, gives -1.
int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}
} // namespace

TEST(TsOwnAvatarTest, AReportIsRecordedWithItsFields)
{
    TPrMsgChangePoseState m;
    m.m_iOID = kOID;
    m.m_iPoseState = 37;
    std::vector<std::string> lines;
    EXPECT_TRUE(TsOwnPlayerOnPayload(TsWriteMsg(m), [&](const std::string& s) { lines.push_back(s); }));
    EXPECT_EQ((std::vector<std::string>{"region recv 11477 oid=5004 state=37"}), lines);
    // The fields as the link carries them: the object id in 25 bits, the state in 8.
    const auto bits = BitPacker().PutTypeID(11477).Put(kOID, 25).Put(37, 8).LinkPayload();
    // The expected bits are packed by hand rather than by TsWriteMsg, so a writer and reader that
    // agree on a wrong layout would still fail here.
    EXPECT_EQ(TsPayload(bits.begin(), bits.end()), TsWriteMsg(m));

    // A position report with and without a place.
    TPrMsgPlayerPosFace at;
    at.m_iOID = kOID;
    at.m_vPos[0] = 500.0f;
    at.m_vPos[1] = -750.0f;
    at.m_vPos[2] = 12.0f;
    TPrMsgPlayerPosFace still;
    still.m_iOID = kOID;
    // Without a place the coordinates are not on the line at all, rather than shown as zeros.
    still.m_bHasPos = FALSE;
    lines.clear();
    for (TPrMsgPlayerPosFace* p : {&at, &still})
        EXPECT_TRUE(TsOwnPlayerOnPayload(TsWriteMsg(*p), [&](const std::string& s) { lines.push_back(s); }));
    EXPECT_EQ((std::vector<std::string>{"region recv 11474 oid=5004 x=500 y=-750 z=12", "region recv 11474 oid=5004"}),
              lines);

    std::string sLine;
    TPrMsgAskGotoReborn other;
    // Neither another message type nor a payload of a single byte is described; both must return
    // false.
    EXPECT_FALSE(TsOwnPlayerDescribe(TsWriteMsg(other), sLine));
    EXPECT_FALSE(TsOwnPlayerDescribe(TsPayload{0x01}, sLine));
}

TEST(TsOwnAvatarTest, TimedChangesReachTheOwnAvatarAndItsPoseReportsReachTheRegion)
{
    // A function-local static, so the initialisation runs once in the process even if the test is
    // repeated.
    static const bool s_bDominator = []
    {
        MSnDominator::Initialize();
        return true;
    }();
    (void)s_bDominator;

    FakeClock clock;
    TCtCommonData data;
    TCtCommonData* pOldData = g_pCommonData;
    // The global points at a local object, so the old pointer is put back at the end, before data
    // goes out of scope.
    g_pCommonData = &data;
    OwnHost host;
    TCtMe me;
    host.pOwn = &me;
    TPrAppearanceAttrObj& app = *me.GetAppearanceAttrObj();
    // The scenario names an element by its place in the object, while the code knows it by its
    // notify number, hence the translation.
    const int iHP = PositionOf(app, 33), iFame = PositionOf(app, 54), iForm = PositionOf(app, 7);
    ASSERT_GE(iHP, 0);
    ASSERT_GE(iFame, 0);
    ASSERT_GE(iForm, 0);

    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    // The changes are timed at 50, 100 and 200, so the fame change comes before the robot form.
    // The values return in the checks below: fame 3 gives "Knight", form 1 makes IsRobot true.
    std::ofstream(sScenario) << "duration 20\n"
                             << "syncplayer " << kOID << "\n"
                             << "playerchange 50 appearance " << iHP << " 20\n"
                             << "playerchange 100 appearance " << iFame << " 3\n"
                             << "playerchange 200 appearance " << iForm << " 1\n";
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine, 3000));
        // Lines for other roles give -1, so the maximum keeps the region's port whichever of the
        // three lines holds it.
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    std::vector<std::string> seen;
    {
        TCtClient client;
        TScSyncObjUpdater updater(&client, 15, 2);
        // The updater must be attached and its message factory merged before connecting, so that
        // the region's sync messages find a handler.
        client._AttachSystem(&updater);
        client.GetRegionFactory().Merge(updater.GetMsgFactory(), FALSE);
        client.SetRunning(TRUE);
        // The player system sends the reports; it takes no region messages here.
        TCtPlayerSystem players(&client);
        me.SetPlayerSystem(&players);
        GDsAddress address("127.0.0.1", iRegionPort);
        client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);

        // Steps client, updater and server output until the condition holds or ten real seconds
        // pass. It does not call me.Update, so the checks decide exactly how many updates the
        // avatar gets.
        auto RunUntil = [&](const std::function<bool()>& done)
        {
            auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < tEnd)
            {
                // The fake clock moves only while the link is not yet up, 0.05 a turn.
                if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() !=
                    GDsBase::GDS_SERVICE_CONNECTED)
                    clock.Advance(0.05);
                client.Run(1);
                updater.UpdateChanged(1);
                if (server.ReadLine(sLine, 1))
                    seen.push_back(sLine);
            }
            return done();
        };
        auto Seen = [&](const std::string& s) { return std::count(seen.begin(), seen.end(), s); };
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return client.GetMultConnectorManager()->GetCurrentStub()->GetState() ==
                       GDsBase::GDS_SERVICE_CONNECTED;
            }));

        TPrPersonalAttrObj& per = *me.GetPersonalAttrObj();
        // Each object's id is the player's with one bit flipped: 16782220 for the appearance and
        // 33559436 for the personal one. Id and receiving role are set before BeginSync.
        app.SetID(kOID ^ 0x1000000);
        app.SetSyncFlags(GSC_SYNC_DEST);
        app.BeginSync(FALSE);
        per.SetID(kOID ^ 0x2000000);
        per.SetSyncFlags(GSC_SYNC_DEST);
        per.BeginSync(FALSE);
        ASSERT_TRUE(RunUntil([&] { return me.m_bAppearanceComplete && me.m_bPersonalComplete; }));
        EXPECT_EQ(kOID, me.GetOID());

        // The fame change: one notice with the title, one recalculation at the next update.
        ASSERT_TRUE(RunUntil([&] { return me.m_bAttrChanged != 0; }));
        EXPECT_EQ((std::vector<std::string>{"0 Your Fame is change to: Knight"}), host.messages);
        // The changed flag stays set until the avatar's own update clears it, which is why the
        // wait above can see it.
        me.Update(1);
        EXPECT_EQ(0, me.m_bAttrChanged);

        // Robot form: the cool-down runs 20 updates.
        ASSERT_TRUE(RunUntil([&] { return me.IsRobot() != 0; }));
        // No update has run since the switch, so the cool-down still has its full value.
        EXPECT_EQ(TCtMe::kRobotSwitchCoolDown, me.m_iRobotSwitchCoolDown);
        for (int i = 0; i < 20; ++i)
            me.Update(1);
        EXPECT_EQ(0, me.m_iRobotSwitchCoolDown);

        // From a reported 0, the states 0, 37, 30, 37 send one 37; the 28 after them closes the run.
        const std::string sPose = "region recv 11477 oid=" + std::to_string(kOID) + " state=";
        // One pose change followed by one update, so that each state in the runs below gets its
        // own step.
        auto Pose = [&](int s)
        {
            me.ChangePoseState(s, 2, FALSE, FALSE);
            ASSERT_EQ(s, me.GetPoseState());
            me.Update(1);
        };
        Pose(28);
        Pose(0);
        ASSERT_TRUE(RunUntil([&] { return Seen(sPose + "0") == 1; }));
        // The index just after the line for state 0, so the opening 28 and 0 stay out of the
        // comparison.
        const size_t iFrom = std::find(seen.begin(), seen.end(), sPose + "0") - seen.begin() + 1;
        // The repeated 0 and the 30 give no line, and 37 gives one although it is set twice.
        for (int s : {0, 37, 30, 37, 28})
            Pose(s);
        // The opening 28 was the first such line, so the second marks the end of the run; a
        // surplus report would have arrived before it.
        ASSERT_TRUE(RunUntil([&] { return Seen(sPose + "28") == 2; }));
        std::vector<std::string> reports;
        std::copy_if(seen.begin() + iFrom, seen.end(), std::back_inserter(reports),
                     [](const std::string& s) { return s.rfind("region recv 11477", 0) == 0; });
        EXPECT_EQ((std::vector<std::string>{sPose + "37", sPose + "28"}), reports);

        // Both objects leave the sync while the updater still exists.
        app.LeaveSync(FALSE, TRUE, FALSE);
        per.LeaveSync(FALSE, TRUE, FALSE);
        // The avatar outlives the player system, which ends with this block, so it must drop its
        // pointer first.
        me.SetPlayerSystem(nullptr);
        // Undoes the merge and the attachment before the updater, declared after the client, is
        // destroyed ahead of it.
        client.GetRegionFactory().Unmerge(updater.GetMsgFactory());
        client._DetachSystem(&updater);
    }
    g_pCommonData = pOldData;
    server.Kill();
    server.Wait();
}
