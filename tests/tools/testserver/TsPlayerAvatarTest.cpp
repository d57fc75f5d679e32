// Another player's avatar in this process takes its appearance from the test server's region port: it
// is set up once the data is complete, then follows the scripted pose and form changes, and is removed.
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/3D/G3DMSCreature.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "support/FakeClock.h"
#include "support/QmChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Has to match the player number in the scenario below, which is plain text and does not use this
// constant.
const int kOID = 5003;
// Appearance positions: 11 robot form, 86 pose state, 88 HP share (0 at first: dead).
const char* kScenario = "duration 20\n"
                        "syncplayer 5003\n"
                        "playerchange 50 appearance 88 20\n"
                        "playerchange 100 appearance 86 38\n"
                        "playerchange 200 appearance 86 37\n"
                        "playerchange 300 appearance 86 38\n"
                        "playerchange 400 appearance 11 1\n";

// Registers itself as the host when constructed and clears the registration when destroyed, so it
// has to outlive the player that asks it. Its own id is 1, different from 5003, and it has no own
// player, so the avatar is handled as somebody else's.
class AvatarHost : public TCtPlayerHost
{
  public:
    AvatarHost() { TCtPlayerHost::Set(this); }
    ~AvatarHost() override { TCtPlayerHost::Set(nullptr); }
    BOOL HasGameStage() override { return TRUE; }
    int OwnOID() override { return 1; }
    TCtPlayer* OwnPlayer() override { return nullptr; }
    MSnSpace* Universe() override { return pUniverse; }
    BOOL ScreenExists(int) override { return FALSE; }
    MSnSpace* pUniverse = nullptr;
};

// Keeps the poses requested by changes of the element with index 30, the one the scenario changes
// at position 86. Position and index are different numberings.
class PosePlayer : public TCtPlayer
{
  public:
    void ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bReset) override
    {
        // Only what the reaction asks for, not the pose rules it sets off.
        if (bRecord)
            poses.push_back(iState);
        // Cleared before the base class runs, because the base may call this method again; at most
        // one pose is recorded per change.
        bRecord = false;
        TCtPlayer::ChangePoseState(iState, iMode, bForce, bReset);
    }
    void OnAppearanceElementChanged(int iPosition, GScElement* pElement) override
    {
        bRecord = pElement && pElement->GetIndex() == 30;
        TCtPlayer::OnAppearanceElementChanged(iPosition, pElement);
        // Cleared here too, for a change that asked for no pose; otherwise the next unrelated pose
        // call would be recorded.
        bRecord = false;
        ++iChanges;
    }
    bool bRecord = false;
    int iChanges = 0;
    std::vector<int> poses;
};

// Returns -1 for a line that is not about this role. With the role "region", the line "listen
// region 4000" loses its first 14 characters and gives 4000.
int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}
} // namespace

TEST(TsPlayerAvatarTest, TheAnnouncedPlayerIsSetUpThenFollowsItsPoseAndFormChanges)
{
    // A static initialiser runs once per process, so repeating the test does not initialise the
    // dominator again.
    static const bool s_bDominator = []
    {
        MSnDominator::Initialize();
        return true;
    }();
    (void)s_bDominator;

    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before the server is started with it.
    std::ofstream(sScenario) << kScenario;
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine, 3000));
        // The three lines may come in any order. Lines of other roles give -1, so the maximum
        // keeps the region's port once it has been read.
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    FakeClock clock;
    TCtCommonData data;
    TCtCommonData* pOldData = g_pCommonData;
    g_pCommonData = &data;
    AvatarHost host;
    MSnUniverse universe(0);
    host.pUniverse = &universe;
    {
        // The inner block makes the client and the updater go while the common data, the host and
        // the universe still exist.
        TCtClient client;
        TScSyncObjUpdater updater(&client, 15, 2);
        client._AttachSystem(&updater);
        // The client's region factory must know the sync messages before any arrive. The merge is
        // undone at the end of the block, before the updater is destroyed.
        client.GetRegionFactory().Merge(updater.GetMsgFactory(), FALSE);
        client.SetRunning(TRUE);
        GDsAddress address("127.0.0.1", iRegionPort);
        client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);

        std::unique_ptr<PosePlayer> pPlayer;
        auto RunUntil = [&](const std::function<bool()>& done)
        {
            // The deadline uses real time, because the fake clock stands still once the connection
            // is up. On a timeout the condition is tested once more and normally gives false.
            auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < tEnd)
            {
                if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() !=
                    GDsBase::GDS_SERVICE_CONNECTED)
                    clock.Advance(0.05);
                client.Run(1);
                updater.UpdateChanged(1);
                // The player is created after the first wait, so the pointer can be null here, and
                // it is not driven until its appearance is complete.
                if (pPlayer && pPlayer->m_bAppearanceComplete)
                    pPlayer->OnControl(1);
                // Takes the server's output away and gives the loop a short pause; the text itself
                // is not used.
                server.ReadLine(sLine, 1);
            }
            return done();
        };
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return client.GetMultConnectorManager()->GetCurrentStub()->GetState() ==
                       GDsBase::GDS_SERVICE_CONNECTED;
            }));

        pPlayer.reset(new PosePlayer);
        PosePlayer& player = *pPlayer;
        TPrAppearanceAttrObj& app = *player.GetAppearanceAttrObj();
        // The appearance object has an id of its own, made from the player's: 5003 with bit 24
        // flipped is 16782219. Id and receiving role are set before the sync begins.
        app.SetID(kOID ^ 0x1000000);
        app.SetSyncFlags(GSC_SYNC_DEST);
        app.BeginSync(FALSE);
        ASSERT_TRUE(RunUntil([&] { return player.m_bAppearanceComplete != 0; }));
        EXPECT_EQ(kOID, player.GetOID());
        ASSERT_NE(nullptr, player.GetSimMoveObj());
        auto* pBody = dynamic_cast<G3DMSCreature*>(player.Object());
        ASSERT_NE(nullptr, pBody);
        EXPECT_EQ(std::string("PC_WOMAN"), pBody->IMSData().SkeletonFile().c_str());
        EXPECT_EQ(std::string("PFHA0101"), pBody->IMSData().GetSkin(0)->c_str());
        EXPECT_NEAR(1.0f, player.V()[0], 1e-4f);

        // 38 applies, 37 restarts, the follow-up 38 does not; then the robot sweep runs to its end.
        ASSERT_TRUE(RunUntil([&] { return player.IsRobot() != 0; }));
        EXPECT_EQ((std::vector<int>{38, 37}), player.poses);
        // IsRobot turns true with the change of form, while the sweep goes on as a task; the model
        // is checked after that task is free.
        ASSERT_TRUE(
            RunUntil([&] { return player.GetTasker().GetTask(TCtPlayer::kRobotTask)->IsFree() != 0; }));
        // The body is fetched again, since the change of form brings another skeleton and the
        // earlier pointer may no longer be valid.
        pBody = dynamic_cast<G3DMSCreature*>(player.Object());
        ASSERT_NE(nullptr, pBody);
        EXPECT_EQ(std::string("G_MAN"), pBody->IMSData().SkeletonFile().c_str());

        // Removal: the object leaves the sync, the avatar goes.
        app.LeaveSync(FALSE, TRUE, FALSE);
        // The avatar is destroyed after leaving the sync and before the updater is unmerged and
        // detached, so everything it uses is still alive.
        pPlayer.reset();
        client.GetRegionFactory().Unmerge(updater.GetMsgFactory());
        client._DetachSystem(&updater);
    }
    // The global must not keep pointing at the local data, which ends with this test.
    g_pCommonData = pOldData;
    server.Kill();
    server.Wait();
}
