// The monster system of this process receives the test server's monsters over 127.0.0.1: ten ids announced
// in one batch after the ready notice are created one an update in id order, each appearance arrives
// complete from the source objects the region hosts (object id XOR 0x4000000), the scripted move, HP
// change, poses and effect follow, and a batch delete takes them all away. With the own player on the
// stage, a monster in its range fades in, dies, shows its knock-out effect and fades out.
#include "TsMonsters.h"
#include "TsScenario.h"
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtClientMsg.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Player/TPrPlayerSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/QmChildProcess.h"
#include "support/StageFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const int kFirst = 0x1000100;

std::string Scenario()
{
    std::string s = "duration 20\n";
    for (int i = 0; i < 10; ++i)
        s += "monster " + std::to_string(kFirst + i) + " 12 " + std::to_string(10 * i) + " -20 5 " +
             std::to_string(i) + " 31\n";
    s += "monstermove 20 " + std::to_string(kFirst + 3) + " 45 -20 5\n";
    s += "monsterhp 20 " + std::to_string(kFirst + 4) + " 0\n";
    s += "monsterpose 20 " + std::to_string(kFirst + 5) + " 500\n";
    s += "monsterpose 40 " + std::to_string(kFirst + 5) + " 32\n";
    s += "monstereffect 20 " + std::to_string(kFirst + 6) + " ..\\..\\x\n";
    s += "monsterleave 2000\n";
    return s;
}

// What the player system does with the batch messages' monster ids.
class BatchForwarder : public GDsSystem
{
    GUT_DECLARE_MSG_MAP(BatchForwarder)

  public:
    BatchForwarder(GDsApp* pApp, TCtMonsterSystem& monsters)
        : GDsSystem(pApp, TPrPlayerSystem::kFirstMsgID, TPrPlayerSystem::kLastMsgID), m_Monsters(monsters)
    {
        TPrRegisterPlayerMsgs(GetMsgFactory());
    }
    void OnBatchCreate(GUtMsg* pMsg, GUtMsgSource)
    {
        for (int iOID : static_cast<TPrMsgBatchCreateCreature*>(pMsg)->m_setMonster)
            m_Monsters.AddToCreateList(iOID);
    }
    void OnBatchDelete(GUtMsg* pMsg, GUtMsgSource)
    {
        for (int iOID : static_cast<TPrMsgBatchDeleteCreature*>(pMsg)->m_setMonster)
            m_Monsters.AddToDeleteList(iOID);
    }

  private:
    TCtMonsterSystem& m_Monsters;
};

GUT_BEGIN_MSG_MAP(BatchForwarder)
GUT_MSG_MAP_ENTRY_ID(11390, &BatchForwarder::OnBatchCreate)
GUT_MSG_MAP_ENTRY_ID(11391, &BatchForwarder::OnBatchDelete)
GUT_END_MSG_MAP()

int PortOf(const std::string& sLine, const std::string& sRole)
{
    std::string sPrefix = "listen " + sRole + " ";
    if (sLine.compare(0, sPrefix.size(), sPrefix) != 0)
        return -1;
    return std::stoi(sLine.substr(sPrefix.size()));
}

// The own player stands at the origin; the stage asks the player system for it.
class PlayersWithMe : public TCtPlayerSystem
{
  public:
    using TCtPlayerSystem::TCtPlayerSystem;
    TCtMe* GetMe() override { return &m_Me; }
    TCtMe m_Me;
};

class MeFactory : public qmtest::NullStageFactory
{
  public:
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new PlayersWithMe(p); }
};

// Monsters whose knock-out effect is recorded instead of made (a test model has no parts to place it by).
class KOMonster : public TCtMonster
{
  public:
    std::vector<std::string> m_vKO;

  protected:
    BOOL _KOEffectPoint(float* pf) override
    {
        pf[0] = pf[1] = pf[2] = 0.0f;
        return TRUE;
    }
    void _CreateKOEffect(const char* pName, const float*) override { m_vKO.push_back(pName); }
};

class KOMonsterSystem : public TCtMonsterSystem
{
  public:
    using TCtMonsterSystem::TCtMonsterSystem;

  protected:
    TCtMonster* _NewMonster() override { return new KOMonster(); }
};
} // namespace

TEST(TsMonsterScenarioTest, MonsterLinesAreCheckedAsTheyAreRead)
{
    TsScenario s;
    std::string sError;
    ASSERT_TRUE(TsParseScenario(Scenario(), s, sError)) << sError;
    ASSERT_EQ(10u, s.vMonsters.size());
    EXPECT_EQ(kFirst + 9, s.vMonsters[9].iOID);
    EXPECT_FLOAT_EQ(90.0f, s.vMonsters[9].afPos[0]);
    ASSERT_EQ(6u, s.vMonsterChanges.size());
    EXPECT_EQ(TsMonsterChange::kLeave, s.vMonsterChanges[5].iKind);
    EXPECT_EQ(TsMonsterChange::kHP, s.vMonsterChanges[1].iKind);
    EXPECT_EQ(500, s.vMonsterChanges[2].iPoseState);
    EXPECT_EQ("..\\..\\x", s.vMonsterChanges[4].sEffect);
    const char* kBad[] = {
        "monster 5 12 0 0 0 0 31\n",                                       // not a monster id
        "monster 16777216 12 0 0 0 16 31\n",                               // facing
        "monster 16777216 12 9001 0 0 0 31\n",                             // x outside its range
        "monster 16777216 12 0 0 0 0 31\nmonster 16777216 1 0 0 0 0 31\n", // twice
        "monsterhp 0 16777216 3\n",                                        // before its monster
        "monster 16777216 12 0 0 0 0 31\nmonsterhp 0 16777216 32\n",
    };
    for (const char* p : kBad)
    {
        TsScenario bad;
        EXPECT_FALSE(TsParseScenario(p, bad, sError)) << p;
    }
}

TEST(TsMonsterSyncNetTest, TenMonstersArriveInIdOrderThenMoveAndDie)
{
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << Scenario();
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine, 3000));
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    FakeClock clock;
    // Avatars are scene nodes.
    MSnDominator::Initialize();
    TCtGameUiSystem ui(nullptr, 800, 600);
    qmtest::StageOverUi stage(ui);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {qmtest::GlobalMonster(12, "wolf01")}));
    g_pCommonData->m_GlobalMonsterTable.LoadTable(pRows.get());
    // Pose state r plays pose 100 + r.
    std::vector<std::string> vPoses;
    for (int r = 0; r < 62 * 17; ++r)
        vPoses.push_back(std::to_string(100 + r / 17));
    std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vPoses));
    g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.AutoAssignID(TRUE);
    g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.LoadTable(pPoses.get());
    LogCapture log;
    {
        TCtClient client;
        TScSyncObjUpdater updater(&client, 15, 2);
        client._AttachSystem(&updater);
        client.GetRegionFactory().Merge(updater.GetMsgFactory(), FALSE);
        client.SetRunning(TRUE);
        GDsAddress address("127.0.0.1", iRegionPort);
        client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);
        TCtMonsterSystem monsters(&client);
        client._AttachSystem(&monsters);
        client.GetRegionFactory().Merge(monsters.GetMsgFactory(), FALSE);
        BatchForwarder forwarder(&client, monsters);
        client._AttachSystem(&forwarder);
        client.GetRegionFactory().Merge(forwarder.GetMsgFactory(), FALSE);

        std::set<std::string> seen;
        std::vector<std::string> lines;
        auto RunUntil = [&](const std::function<bool()>& done)
        {
            auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < tEnd)
            {
                if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() !=
                    GDsBase::GDS_SERVICE_CONNECTED)
                    clock.Advance(0.05);
                client.Run(1);
                updater.UpdateChanged(1);
                if (server.ReadLine(sLine, 1))
                {
                    seen.insert(sLine);
                    lines.push_back(sLine);
                }
            }
            return done();
        };
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return client.GetMultConnectorManager()->GetCurrentStub()->GetState() ==
                       GDsBase::GDS_SERVICE_CONNECTED;
            }));

        // The batch waits for the ready notice, which goes twice and is answered once.
        ASSERT_TRUE(RunUntil([&] { return seen.count("region connected") != 0; }));
        int iLoops = 0;
        RunUntil([&] { return ++iLoops > 50; });
        EXPECT_EQ(0u, seen.count("region sent 11390 monsters=10"));
        EXPECT_TRUE(monsters.GetCreateList().empty());
        for (int i = 0; i < 2; ++i)
        {
            MsgClientReady ready;
            client.GetMultConnectorManager()->GetCurrentStub()->SendMsg(&ready, TRUE);
        }

        // The ten arrive in one batch and are made one an update, in id order.
        ASSERT_TRUE(RunUntil([&] { return monsters.GetCreateList().size() == 10; }));
        for (int i = 0; i < 10; ++i)
        {
            monsters.Update(1);
            EXPECT_NE(nullptr, monsters.GetMonster(kFirst + i));
            EXPECT_EQ(nullptr, monsters.GetMonster(kFirst + i + 1));
        }
        auto AllAlive = [&]
        {
            for (int i = 0; i < 10; ++i)
                if (!monsters.GetMonster(kFirst + i)->IsAlive())
                    return false;
            return true;
        };
        ASSERT_TRUE(RunUntil(AllAlive));
        TCtMonster* pSeventh = monsters.GetMonster(kFirst + 7);
        EXPECT_EQ(12, pSeventh->GetTypeID());
        EXPECT_STREQ("wolf01", pSeventh->GetModelName().c_str());
        // The model name is the skeleton, the motion and the one skin the engine creature loads (its names
        // upper-cased, as file names are not case-sensitive).
        auto* pBody = dynamic_cast<G3DMSCreature*>(pSeventh->Object());
        ASSERT_NE(nullptr, pBody);
        EXPECT_STREQ("WOLF01", pBody->IMSData().SkeletonFile().c_str());
        EXPECT_STREQ("WOLF01", pBody->IMSData().MotionFile().c_str());
        ASSERT_EQ(1, pBody->IMSData().SkinSize());
        EXPECT_STREQ("WOLF01", pBody->IMSData().GetSkin(0)->c_str());
        EXPECT_FLOAT_EQ(70.0f, pSeventh->GetAppearanceAttrObj()->m_fPos[0].GetValue());
        EXPECT_EQ(7, pSeventh->GetAppearanceAttrObj()->m_iDirection.GetValue());
        EXPECT_EQ(GSC_CONNECTION_MODE_COMPLETE, pSeventh->GetAppearanceAttrObj()->GetConnectionMode());

        TCtMonster* pMover = monsters.GetMonster(kFirst + 3);
        TCtMonster* pVictim = monsters.GetMonster(kFirst + 4);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return pMover->GetAppearanceAttrObj()->m_fPos[0].GetValue() == 45.0f &&
                       pVictim->GetRawHPPercent() == 0;
            }));
        const std::string sMove = "sync monster " + std::to_string(kFirst + 3) + " move 45 -20 5";
        const std::string sHP = "sync monster " + std::to_string(kFirst + 4) + " hp 0";
        EXPECT_TRUE(RunUntil([&] { return seen.count(sMove) && seen.count(sHP); }));

        // HP 0 plays the death 60 control steps later.
        ASSERT_TRUE(RunUntil([&] { return pVictim->GetAppearanceAttrObj()->GetReceivedActive() != 0; }));
        for (int i = 0; i < 59; ++i)
            monsters.Update(1);
        EXPECT_FALSE(pVictim->IsDying());
        monsters.Update(1);
        EXPECT_TRUE(pVictim->IsDying());
        EXPECT_EQ(TCtMonster::kDeathPose, pVictim->GetPoseState());
        EXPECT_FALSE(pMover->IsDying());

        // A state outside the table is refused; the next one plays. An effect path is refused.
        TCtMonster* pPoser = monsters.GetMonster(kFirst + 5);
        EXPECT_TRUE(RunUntil([&] { return pPoser->GetPoseState() == 32; }));
        EXPECT_TRUE(log.Saw("pose state 500 (category -1) refused"));
        EXPECT_TRUE(RunUntil([&] { return log.Saw("effect name ..\\..\\x refused"); }));
        EXPECT_EQ(-1, monsters.GetMonster(kFirst + 6)->GetSFXSlot());

        ASSERT_TRUE(RunUntil([&] { return monsters.GetDeleteList().size() == 10; }));
        for (int i = 0; i < 10; ++i)
        {
            monsters.Update(1);
            EXPECT_EQ(9 - i, monsters.GetMonsterCount());
        }
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "region sent 11390 monsters=10"));
        EXPECT_EQ(2, std::count(lines.begin(), lines.end(), "region recv 2007 ready"));
        EXPECT_TRUE(seen.count("region sent 11391 monsters=10"));
        EXPECT_STREQ("MonsterSize:0  Created:10 Deleted:10 CreateError:0",
                     monsters.GetStatisticsText().c_str());
        client.GetRegionFactory().Unmerge(forwarder.GetMsgFactory());
        client._DetachSystem(&forwarder);
        client.GetRegionFactory().Unmerge(monsters.GetMsgFactory());
        client._DetachSystem(&monsters);
        client.GetRegionFactory().Unmerge(updater.GetMsgFactory());
        client._DetachSystem(&updater);
    }
    server.Kill();
    server.Wait();
}

TEST(TsMonsterSyncNetTest, NearTheOwnPlayerOneFadesInDiesAndFadesOutTheFarOneStaysHidden)
{
    const int kNear = kFirst, kFar = kFirst + 1;
    TempFolder tmp;
    const std::string sScenario = tmp.Path() + "/scenario.txt";
    std::ofstream(sScenario) << "duration 20\nmonster " << kNear << " 12 10 -20 5 0 31\nmonster " << kFar
                             << " 12 2000 0 0 0 31\nmonsterhp 3000 " << kNear << " 0\n";
    QmChildProcess server;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    int iRegionPort = -1;
    std::string sLine;
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(server.ReadLine(sLine, 3000));
        iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
    }
    ASSERT_GT(iRegionPort, 0);

    FakeClock clock;
    MSnDominator::Initialize();
    TCtGameUiSystem ui(nullptr, 800, 600);
    MeFactory factory;
    qmtest::StageOverUi stage(ui, &factory);
    ASSERT_NE(nullptr, stage.Stage().GetPlayerSystem());
    TCtCommonData& data = stage.Data();
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {qmtest::GlobalMonster(12, "wolf01")}));
    data.m_GlobalMonsterTable.LoadTable(pRows.get());
    std::vector<std::string> vPoses;
    for (int r = 0; r < 62 * 17; ++r)
        vPoses.push_back(std::to_string(100 + r / 17));
    std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vPoses));
    data.m_PoseStateInfo.m_MonsterPoseTable.AutoAssignID(TRUE);
    data.m_PoseStateInfo.m_MonsterPoseTable.LoadTable(pPoses.get());
    {
        TCtClient client;
        TScSyncObjUpdater updater(&client, 15, 2);
        client._AttachSystem(&updater);
        client.GetRegionFactory().Merge(updater.GetMsgFactory(), FALSE);
        client.SetRunning(TRUE);
        GDsAddress address("127.0.0.1", iRegionPort);
        client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);
        KOMonsterSystem monsters(&client);
        client._AttachSystem(&monsters);
        client.GetRegionFactory().Merge(monsters.GetMsgFactory(), FALSE);
        BatchForwarder forwarder(&client, monsters);
        client._AttachSystem(&forwarder);
        client.GetRegionFactory().Merge(forwarder.GetMsgFactory(), FALSE);
        auto RunUntil = [&](const std::function<bool()>& done)
        {
            auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < tEnd)
            {
                if (client.GetMultConnectorManager()->GetCurrentStub()->GetState() !=
                    GDsBase::GDS_SERVICE_CONNECTED)
                    clock.Advance(0.05);
                client.Run(1);
                updater.UpdateChanged(1);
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
        MsgClientReady ready;
        client.GetMultConnectorManager()->GetCurrentStub()->SendMsg(&ready, TRUE);
        ASSERT_TRUE(RunUntil([&] { return monsters.GetCreateList().size() == 2; }));
        monsters.Update(1);
        monsters.Update(1);
        auto* pNear = static_cast<KOMonster*>(monsters.GetMonster(kNear));
        TCtMonster* pFar = monsters.GetMonster(kFar);
        ASSERT_TRUE(pNear && pFar);
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return pNear->IsAlive() && pFar->IsAlive() &&
                       pNear->GetAppearanceAttrObj()->GetReceivedActive() &&
                       pFar->GetAppearanceAttrObj()->GetReceivedActive();
            }));

        // In range it shows and fades in over five rises of 0.2; out of range it stays hidden.
        monsters.Update(1);
        EXPECT_TRUE(pNear->IsShow());
        EXPECT_TRUE(pNear->IsFadingIn());
        EXPECT_FALSE(pFar->IsShow());
        for (int i = 0; i < 30; ++i)
            monsters.Update(1);
        EXPECT_FALSE(pNear->IsFadingIn());
        EXPECT_FLOAT_EQ(1.0f, pNear->GetFadeInOpacity());
        EXPECT_FALSE(pFar->IsShow());

        // HP 0 from the server: death 60 steps later, the knock-out effect 15 after, then 13 fading steps.
        ASSERT_TRUE(RunUntil([&] { return pNear->GetRawHPPercent() == 0; }));
        for (int i = 0; i < 59; ++i)
            monsters.Update(1);
        EXPECT_FALSE(pNear->IsDying());
        monsters.Update(1);
        EXPECT_TRUE(pNear->IsDying());
        EXPECT_EQ(TCtMonster::kDeathPose, pNear->GetPoseState());
        for (int i = 0; i < 14; ++i)
            monsters.Update(1);
        EXPECT_TRUE(pNear->m_vKO.empty());
        monsters.Update(1);
        EXPECT_EQ(std::vector<std::string>{"qm_e_ko"}, pNear->m_vKO);
        for (int i = 0; i < 26; ++i)
            monsters.Update(1);
        EXPECT_FALSE(pNear->IsRemoved());
        EXPECT_TRUE(pNear->IsShow());
        monsters.Update(1);
        EXPECT_TRUE(pNear->IsRemoved());
        EXPECT_FALSE(pNear->IsShow());
        EXPECT_TRUE(pFar->IsAlive());
        EXPECT_FALSE(pFar->IsShow());

        client.GetRegionFactory().Unmerge(forwarder.GetMsgFactory());
        client._DetachSystem(&forwarder);
        client.GetRegionFactory().Unmerge(monsters.GetMsgFactory());
        client._DetachSystem(&monsters);
        client.GetRegionFactory().Unmerge(updater.GetMsgFactory());
        client._DetachSystem(&updater);
    }
    server.Kill();
    server.Wait();
}
