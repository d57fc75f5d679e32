// The NPC and pet systems of this process against the test server's NPCs and pets over 127.0.0.1: five NPCs
// of one batch reach the quest system at once and appear one an update, dressed from their global row, take
// the scripted speed, pose and effect and leave with the batch delete; the own pet follows its owner by the
// positions the server sets, falls idle and wakes, hears the owner's chat words, and the server records
// every pet request; the pet-info list, an emotion and a learned pose arrive for the scripts.
#include "TsNpcPets.h"
#include "TsScenario.h"
#include "TsServer.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Player/TPrPlayerSystem.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/ItemRows.h"
#include "support/LogCapture.h"
#include "support/MonsterRows.h"
#include "support/PetRows.h"
#include "support/QmChildProcess.h"
#include "support/StageFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
enum
{
    kFirstNPC = 0x1800101,
    kSmithGlobal = 40,
    kCoat = 5001,
    kHiddenNPC = kFirstNPC + 2, // stands outside every visible room
    kMe = 1234,
    kOther = 1300,
    kMyPet = 0x1A00001,
    kOtherPet = 0x1A00002,
    kCat = 12,
};

std::string S(int i)
{
    return std::to_string(i);
}

// What the player system does with the batch messages' NPC and pet ids.
class BatchForwarder : public GDsSystem
{
    GUT_DECLARE_MSG_MAP(BatchForwarder)

  public:
    BatchForwarder(GDsApp* pApp, TCtNPCSystem* pNPCs, TCtPetSystem* pPets)
        : GDsSystem(pApp, TPrPlayerSystem::kFirstMsgID, TPrPlayerSystem::kLastMsgID), m_pNPCs(pNPCs), m_pPets(pPets)
    {
        TPrRegisterPlayerMsgs(GetMsgFactory());
    }
    void OnBatchCreate(GUtMsg* pMsg, GUtMsgSource)
    {
        auto* p = static_cast<TPrMsgBatchCreateCreature*>(pMsg);
        TCtNPCSystem::OnBatch(m_pNPCs, p->m_setNPC, TRUE);
        TCtPetSystem::OnBatchCreate(m_pPets, p->m_mapPet);
    }
    void OnBatchDelete(GUtMsg* pMsg, GUtMsgSource)
    {
        auto* p = static_cast<TPrMsgBatchDeleteCreature*>(pMsg);
        TCtNPCSystem::OnBatch(m_pNPCs, p->m_setNPC, FALSE);
        TCtPetSystem::OnBatchDelete(m_pPets, p->m_setPet);
    }

  private:
    TCtNPCSystem* m_pNPCs;
    TCtPetSystem* m_pPets;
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

// A client of the region port with its sync updater, the test server as a child process and the lines it
// recorded, in order.
class NetClient
{
  public:
    bool Start(const std::string& sScenario)
    {
        const std::string sPath = m_Folder.Path() + "/scenario.txt";
        std::ofstream(sPath) << sScenario;
        if (!m_Server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sPath}))
            return false;
        int iRegionPort = -1;
        std::string sLine;
        for (int i = 0; i < 3; ++i)
        {
            if (!m_Server.ReadLine(sLine, 3000))
                return false;
            iRegionPort = std::max(iRegionPort, PortOf(sLine, "region"));
        }
        if (iRegionPort <= 0)
            return false;
        m_Client._AttachSystem(&m_Updater);
        m_Client.GetRegionFactory().Merge(m_Updater.GetMsgFactory(), FALSE);
        m_Client.SetRunning(TRUE);
        GDsAddress address("127.0.0.1", iRegionPort);
        m_Client.GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);
        return true;
    }
    void Attach(GDsSystem& system)
    {
        m_Client._AttachSystem(&system);
        m_Client.GetRegionFactory().Merge(system.GetMsgFactory(), FALSE);
        m_vAttached.push_back(&system);
    }
    void Stop()
    {
        for (auto it = m_vAttached.rbegin(); it != m_vAttached.rend(); ++it)
        {
            m_Client.GetRegionFactory().Unmerge((*it)->GetMsgFactory());
            m_Client._DetachSystem(*it);
        }
        m_vAttached.clear();
        m_Client.GetRegionFactory().Unmerge(m_Updater.GetMsgFactory());
        m_Client._DetachSystem(&m_Updater);
        m_Server.Kill();
        m_Server.Wait();
    }
    bool Connected() { return Stub() && Stub()->GetState() == GDsBase::GDS_SERVICE_CONNECTED; }
    bool RunUntil(const std::function<bool()>& done)
    {
        auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string sLine;
        while (!done() && std::chrono::steady_clock::now() < tEnd)
        {
            if (!Connected())
                m_Clock.Advance(0.05);
            m_Client.Run(1);
            m_Updater.UpdateChanged(1);
            if (m_Server.ReadLine(sLine, 1))
                m_vSeen.push_back(sLine);
        }
        return done();
    }
    bool Saw(const std::string& sLine) const
    {
        return std::find(m_vSeen.begin(), m_vSeen.end(), sLine) != m_vSeen.end();
    }
    int Count(const std::string& sLine) const { return (int)std::count(m_vSeen.begin(), m_vSeen.end(), sLine); }
    bool WaitFor(const std::string& sLine)
    {
        return RunUntil([&] { return Saw(sLine); });
    }
    TCtClient& Client() { return m_Client; }

  private:
    GDsStub* Stub() { return m_Client.GetMultConnectorManager()->GetCurrentStub(); }

    TempFolder m_Folder;
    QmChildProcess m_Server;
    FakeClock m_Clock;
    TCtClient m_Client;
    TScSyncObjUpdater m_Updater{&m_Client, 15, 2};
    std::vector<GDsSystem*> m_vAttached;
    std::vector<std::string> m_vSeen;
};

// ---------------------------------------------------------------------------------------------------------
// NPCs

// Records every event the quest system would get.
class QuestRecorder : public GUtEventHandler
{
  public:
    int HandleEvent(GUtEvent* pEvent) override
    {
        m_vEvents.push_back({pEvent->EventID, (int)pEvent->argu0});
        return GUT_EVENT_DONE;
    }
    std::vector<std::pair<DWORD, int>> m_vEvents;
};

// An NPC whose visible range and rooms the test sets and whose quest-mark loads are recorded.
class NetNPC : public TCtNPC
{
  public:
    NetNPC() : TCtNPC(0) {}
    BOOL m_bInRoom = TRUE;
    int m_iLoads = 0;
    int m_iShows = 0;

  protected:
    BOOL _InVisibleRange() override { return TRUE; }
    BOOL _InVisibleRoom() override { return m_bInRoom; }
    BOOL _HasParentSpace() override { return TRUE; }
    MSnNode* _SceneSpace() override { return nullptr; }
    int _LoadQuestMark(int iSlot, const GUtString&) override
    {
        ++m_iLoads;
        return iSlot == -1 ? 3 : iSlot;
    }
    void _ShowQuestMark(int, BOOL bShow) override { m_iShows += bShow ? 1 : 0; }
};

class NetNPCSystem : public TCtNPCSystem
{
  public:
    using TCtNPCSystem::TCtNPCSystem;
    DWORD m_uQuestID = 0;
    int m_iMade = 0;

  protected:
    TCtNPC* _NewNPC() override
    {
        auto* p = new NetNPC();
        // The third NPC made is the one outside every visible room.
        p->m_bInRoom = ++m_iMade != 3;
        return p;
    }
    DWORD _QuestHandlerID() override { return m_uQuestID; }
};

std::string NpcScenario()
{
    std::string s = "duration 20\n";
    for (int i = 0; i < 5; ++i)
        s += "npc " + S(kFirstNPC + i) + " " + S(kSmithGlobal) + " " + S(10 * i) + " -20 5 " + S(i) + " 3\n";
    s += "npcspeed 20 " + S(kFirstNPC + 1) + " 6\n";
    s += "npcpose 20 " + S(kFirstNPC + 3) + " 7\n";
    s += "npceffect 20 " + S(kFirstNPC + 4) + " ..\\x\n";
    s += "npceffect 20 " + S(kFirstNPC) + " spark\n";
    s += "npcleave 2000\n";
    return s;
}

// ---------------------------------------------------------------------------------------------------------
// Pets

// A pet whose owner and moves the test controls and whose emotions are recorded.
template <class Base> class NetPetT : public Base
{
  public:
    NetPetT(TCtCreature* pOwner, TCtPetSystem* pSystem) : Base(0), m_pOwner(pOwner), m_pSystem(pSystem) {}
    TCtCreature* m_pOwner;
    TCtPetSystem* m_pSystem;
    BOOL m_bOwnerMoving = FALSE;
    std::vector<GMhVector> m_vMoves;
    std::vector<int> m_vEmotions;

    int MoveThere(const float* pfDest, float, BOOL) override
    {
        m_vMoves.push_back(GMhVector(pfDest[0], pfDest[1], pfDest[2]));
        return 1;
    }
    void ShowEMBubble(int iEmotion) override { m_vEmotions.push_back(iEmotion); }

  protected:
    TCtCreature* _FindCreature(int iOID) override { return iOID == kMe ? m_pOwner : nullptr; }
    BOOL _IsMoving(TCtCreature*) override { return m_bOwnerMoving; }
    MSnNode* _SceneSpace() override { return nullptr; }
    // The stage here has no pet system: the pet reports to the test's.
    TCtPetSystem* _PetSystem() override { return m_pSystem; }
};
using NetMyPet = NetPetT<TCtMyPet>;
using NetOtherPet = NetPetT<TCtPet>;

class NetPetSystem : public TCtPetSystem
{
  public:
    NetPetSystem(GDsApp* pApp, TCtCreature* pOwner) : TCtPetSystem(pApp), m_pOwner(pOwner) {}

  protected:
    TCtPet* _NewPet(BOOL bMine) override
    {
        return bMine ? static_cast<TCtPet*>(new NetMyPet(m_pOwner, this)) : new NetOtherPet(m_pOwner, this);
    }

  private:
    TCtCreature* m_pOwner;
};
} // namespace

TEST(TsNpcPetScenarioTest, LinesAreCheckedAsTheyAreRead)
{
    TsScenario s;
    std::string sError;
    const std::string sGood = NpcScenario() + "pet 27262977 1234 12 0 30 0 Tom\n"
                                              "petposface 300 27262977 0 0 -30 0 4\n"
                                              "petemotion 0 27262977 6\npetlearn 0 27262977\n"
                                              "petinfo 0 12 55 20 300 40 60 5,0,7 100,100,40 Tom Cat\n"
                                              "petinfo 0 13 56 0 0 0 0 - - \npetleave 100\n";
    ASSERT_TRUE(TsParseScenario(sGood, s, sError)) << sError;
    const TsNpcPetScenario& n = s.npcPets;
    ASSERT_EQ(5u, n.vNpcs.size());
    EXPECT_EQ(kFirstNPC + 4, n.vNpcs[4].iOID);
    EXPECT_FLOAT_EQ(3.0f, n.vNpcs[4].fSpeed);
    ASSERT_EQ(1u, n.vPets.size());
    EXPECT_EQ("Tom", n.vPets[0].sName);
    ASSERT_EQ(11u, n.vLines.size());
    EXPECT_EQ("..\\x", n.vLines[2].sText);
    const TsPetInfo& info = n.vLines[8].info;
    EXPECT_EQ((std::vector<int>{5, 0, 7}), info.vAbilities);
    EXPECT_EQ((std::vector<int>{100, 100, 40}), info.vExperiences);
    EXPECT_EQ("Tom Cat", info.sName);
    EXPECT_TRUE(n.vLines[9].info.vAbilities.empty());
    const char* kBad[] = {
        "npc 5 40 0 0 0 0 3\n",                                         // not an NPC id
        "npc 25166081 40 0 0 0 16 3\n",                                 // facing
        "npc 25166081 40 0 0 0 0 11\n",                                 // speed
        "npc 25166081 40 0 0 0 0 3\nnpc 25166081 40 0 0 0 0 3\n",       // twice
        "npcpose 0 25166081 3\n",                                       // before its npc
        "pet 25166081 1234 12 0 0 0\n",                                 // an NPC id
        "pet 27262977 0 12 0 0 0\n",                                    // no owner
        "pet 27262977 1234 12 0 0 0 abcdefghijklmnopq\n",               // name past 16 bytes
        "petlearn 0 27262977\n",                                        // before its pet
        "pet 27262977 1234 12 0 0 0\npetposface 0 27262977 0 0 0 0 16\n", // face
        "petinfo 0 12 55 20 300 40 60 8 - \n",                          // ability past 3 bits
        "petinfo 0 12 55 20 300 40 60 1,2,3,4 -\n",                     // four abilities
        "petinfo 0 12 55 20 300 40 60 - 1,2,3,4,5,6\n",                 // six experiences
        "petinfo 0 12 55 101 300 40 60 - -\n",                          // hunger
        "npcleave 10001\n",
    };
    for (const char* p : kBad)
    {
        TsScenario bad;
        EXPECT_FALSE(TsParseScenario(p, bad, sError)) << p;
    }
}

TEST(TsNpcPetNetTest, FiveNpcsArriveDressedPoseAndLeave)
{
    TCtGameUiSystem ui(nullptr, 800, 600);
    qmtest::StageOverUi stage(ui);
    MSnDominator::Initialize();
    qmtest::RowWriter smith(qmtest::GlobalNPCSchema());
    smith.Id(kSmithGlobal).Set("name", "Smith").Set("model", "npc01").Set("body", 2).Set("appearance", 0, kCoat);
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {smith}));
    g_pCommonData->m_GlobalNPCTable.LoadTable(pRows.get());
    std::unique_ptr<GUtTableListData> pItems(qmtest::MakeRowTable(
        0, {qmtest::ValidItem(kCoat).Set("m_sModelName", "coat_b0").Set("m_sText3", "coat_b2")}));
    g_pCommonData->m_ItemTable.LoadTable(pItems.get());
    // NPC pose table: state r plays pose 200 + r.
    std::vector<std::string> vCells;
    for (int r = 0; r < 62 * 17; ++r)
        vCells.push_back(S(200 + r / 17));
    std::unique_ptr<GUtTableListData> pPoses(qmtest::MakeTable(0, {62, 17}, vCells));
    g_pCommonData->m_PoseStateInfo.m_NPCPoseTable.AutoAssignID(TRUE);
    g_pCommonData->m_PoseStateInfo.m_NPCPoseTable.LoadTable(pPoses.get());
    LogCapture log;
    QuestRecorder quest;
    {
        NetClient net;
        ASSERT_TRUE(net.Start(NpcScenario()));
        NetNPCSystem npcs(&net.Client());
        npcs.m_uQuestID = quest.EventHandlerID();
        net.Attach(npcs);
        BatchForwarder forwarder(&net.Client(), &npcs, nullptr);
        net.Attach(forwarder);
        ASSERT_TRUE(net.RunUntil([&] { return net.Connected(); }));

        // One batch: five events at once, before any avatar; then one avatar an update, in id order.
        ASSERT_TRUE(net.RunUntil([&] { return npcs.GetCreateList().size() == 5; }));
        ASSERT_EQ(5u, quest.m_vEvents.size());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((std::pair<DWORD, int>{10024, kFirstNPC + i}), quest.m_vEvents[i]);
        EXPECT_EQ(0, npcs.GetNPCCount());
        for (int i = 0; i < 5; ++i)
        {
            npcs.Update(1);
            EXPECT_NE(nullptr, npcs.GetNPC(kFirstNPC + i));
            EXPECT_EQ(nullptr, npcs.GetNPC(kFirstNPC + i + 1));
        }
        auto All = [&](const std::function<bool(TCtNPC&)>& test)
        {
            for (int i = 0; i < 5; ++i)
                if (!test(*npcs.GetNPC(kFirstNPC + i)))
                    return false;
            return true;
        };
        ASSERT_TRUE(net.RunUntil([&] { return All([](TCtNPC& n) { return n.IsReady() != FALSE; }); }));
        TCtNPC& fifth = *npcs.GetNPC(kFirstNPC + 4);
        EXPECT_STREQ("Smith", fifth.GetName().c_str());
        EXPECT_EQ(2, fifth.GetBodyType());
        EXPECT_STREQ("coat_b2", TCtNPC::WornSkinFile(fifth.GetWornItem(0), fifth.GetBodyType()).c_str());
        EXPECT_FLOAT_EQ(40.0f, fifth.Position()[0]);
        EXPECT_TRUE(net.Saw("sync first " + S((kFirstNPC + 4) ^ 0x6000000)));

        // The scripted speed, pose and effect.
        TCtNPC& second = *npcs.GetNPC(kFirstNPC + 1);
        EXPECT_TRUE(net.RunUntil([&] { return second.GetMoveSpeed() == 8.0f; }));
        TCtNPC& fourth = *npcs.GetNPC(kFirstNPC + 3);
        EXPECT_TRUE(net.RunUntil([&] { return fourth.GetPoseState() == 7; }));
        EXPECT_TRUE(net.WaitFor("region sent 12038 oid=" + S(kFirstNPC + 3) + " state=7"));
        EXPECT_TRUE(net.RunUntil([&] { return log.Saw("effect name ..\\x refused"); }));
        EXPECT_EQ(-1, fifth.GetSFXSlot());
        // A plain name is taken and its file looked for in the effect folder (none is written here).
        EXPECT_TRUE(net.RunUntil([&] { return log.Saw("spark.ef Fail"); }));
        EXPECT_FALSE(log.Saw("effect name spark refused"));

        // Shown once actively updated, except the one outside every visible room.
        ASSERT_TRUE(net.RunUntil(
            [&] { return All([](TCtNPC& n) { return n.GetAppearanceAttrObj()->GetReceivedActive() != 0; }); }));
        for (int i = 0; i < 20; ++i)
            npcs.Update(1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(kFirstNPC + i != kHiddenNPC, npcs.GetNPC(kFirstNPC + i)->IsShow() != FALSE) << i;

        // The quest system's mark: the same kind and flag twice loads once and shows twice.
        auto& marked = static_cast<NetNPC&>(fifth);
        marked.SetQuestMark(TRUE, 0, TRUE);
        marked.SetQuestMark(TRUE, 0, TRUE);
        EXPECT_EQ(1, marked.m_iLoads);
        EXPECT_EQ(2, marked.m_iShows);

        // The batch delete: five events at once, then one deletion an update.
        ASSERT_TRUE(net.RunUntil([&] { return npcs.GetDeleteList().size() == 5; }));
        ASSERT_EQ(10u, quest.m_vEvents.size());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ((std::pair<DWORD, int>{10025, kFirstNPC + i}), quest.m_vEvents[5 + i]);
        for (int i = 0; i < 5; ++i)
        {
            npcs.Update(1);
            EXPECT_EQ(4 - i, npcs.GetNPCCount());
        }
        EXPECT_TRUE(net.Saw("region sent 11390 npcs=5 pets=0"));
        EXPECT_TRUE(net.WaitFor("region sent 11391 npcs=5"));
        net.Stop();
    }
}

TEST(TsNpcPetNetTest, OwnPetFollowsFallsIdleAndItsRequestsAreRecorded)
{
    TCtGameUiSystem ui(nullptr, 800, 600);
    qmtest::StageOverUi stage(ui);
    MSnDominator::Initialize();
    g_pCommonData->m_iOID = kMe;
    qmtest::RowWriter cat = qmtest::PetTableRow(kCat, "cat", 3);
    cat.Set("pose0.m_sName", "sit").Set("pose1.m_sName", "roll").Set("pose2.m_sName", "jump");
    g_pCommonData->m_pPetTable = qmtest::MakePetTable({cat});

    // The owner stands at the origin; the server places the pet at owner + r * R + f * F.
    TCtNPC owner(0x1800001, 1, FALSE);
    owner.MoveTo(GMhVector(0, 0, 0));
    const float* pF = owner.Face();
    const float* pR = owner.Right();
    auto At = [&](float fR, float fF) { return GMhVector(fR * pR[0] + fF * pF[0], fR * pR[1] + fF * pF[1], 0); };
    auto Words = [](const GMhVector& v) { return S((int)std::lround(v[0])) + " " + S((int)std::lround(v[1])) + " 0"; };
    // Whole units on the wire: the owner's axes must be the map's.
    ASSERT_NEAR(1.0f, std::fabs(pF[0]) + std::fabs(pF[1]), 1e-5f);
    std::string s = "duration 20\n";
    s += "pet " + S(kMyPet) + " " + S(kMe) + " " + S(kCat) + " " + Words(At(0, 30)) + " Tom\n";
    s += "pet " + S(kOtherPet) + " " + S(kOther) + " " + S(kCat) + " 50 60 0 Rex\n";
    s += "petposface 300 " + S(kMyPet) + " 0 " + Words(At(0, -30)) + " 4\n";
    s += "petposface 600 " + S(kMyPet) + " 0 " + Words(At(0, 29)) + " 4\n";
    s += "petposface 900 " + S(kMyPet) + " 0 " + Words(At(0, 600)) + " 4\n";
    s += "petemotion 0 " + S(kOtherPet) + " 6\n";
    s += "petlearn 0 " + S(kOtherPet) + "\n";
    s += "petinfo 0 12 55 20 300 40 60 5,0,7 100,100,40 Tom\n";
    s += "petinfo 0 13 56 0 0 0 0 - - Bob\n";
    s += "petleave 2500\n";

    std::vector<int> vLearned;
    TCtPetSystem::Scripts().onLearnPoseSucceed = [&](TCtPet* p) { vLearned.push_back(p->MbOID()); };
    TCtPetSystem::Scripts().isPraise = [](const GUtString& w, BOOL& rb)
    {
        rb = w == GUtString("good");
        return TRUE;
    };
    {
        NetClient net;
        ASSERT_TRUE(net.Start(s));
        NetPetSystem pets(&net.Client(), &owner);
        net.Attach(pets);
        BatchForwarder forwarder(&net.Client(), nullptr, &pets);
        net.Attach(forwarder);
        ASSERT_TRUE(net.RunUntil([&] { return net.Connected(); }));
        ASSERT_TRUE(net.RunUntil([&] { return pets.GetCreateList().size() == 2; }));
        pets.OnFrameUpdate(1);
        pets.OnFrameUpdate(1);
        ASSERT_NE(nullptr, pets.GetMyPet());
        auto& mine = static_cast<NetMyPet&>(*pets.GetMyPet());
        auto& other = static_cast<NetOtherPet&>(*pets.GetPet(kOtherPet));
        EXPECT_EQ(kMyPet, mine.MbOID());
        ASSERT_TRUE(net.RunUntil([&] { return mine.IsReady() && other.IsReady(); }));
        EXPECT_TRUE(net.Saw("sync first " + S(kMyPet ^ 0x0D000000)));
        EXPECT_TRUE(net.WaitFor("sync first " + S(kMyPet ^ 0x0E000000)));
        EXPECT_STREQ("Tom", mine.GetName().c_str());
        EXPECT_TRUE(mine.IsEnableFollow());
        EXPECT_FALSE(other.IsEnableFollow());

        // Ahead of the owner by 30: it walks to the owner's right, ahead.
        pets.OnFrameUpdate(1);
        ASSERT_EQ(1u, mine.m_vMoves.size());
        EXPECT_NEAR(At(30, 30)[0], mine.m_vMoves[0][0], 0.01f);
        EXPECT_NEAR(At(30, 30)[1], mine.m_vMoves[0][1], 0.01f);

        // Behind by 30 it stays; 61 still updates make it idle, which the server hears.
        const GMhVector behind = At(0, -30);
        ASSERT_TRUE(net.RunUntil([&] { return std::fabs(mine.Position()[1] - behind[1]) < 0.5f &&
                                              std::fabs(mine.Position()[0] - behind[0]) < 0.5f; }));
        mine.m_vMoves.clear();
        for (int i = 0; i < 61; ++i)
            pets.OnFrameUpdate(1);
        EXPECT_TRUE(mine.m_vMoves.empty());
        EXPECT_FALSE(mine.IsEnableFollow());
        // Idle, it follows again only once the owner walks more than 200 away.
        mine.m_bOwnerMoving = TRUE;
        pets.OnFrameUpdate(1);
        EXPECT_FALSE(mine.IsEnableFollow());
        owner.MoveTo(At(0, 200));
        pets.OnFrameUpdate(1);
        EXPECT_TRUE(mine.IsEnableFollow());
        mine.m_bOwnerMoving = FALSE;
        owner.MoveTo(GMhVector(0, 0, 0));
        EXPECT_TRUE(net.WaitFor("region recv 13969"));
        EXPECT_TRUE(net.Saw("region recv 13968"));

        // 29 away it never moves.
        const GMhVector near = At(0, 29);
        ASSERT_TRUE(net.RunUntil([&] { return std::fabs(mine.Position()[1] - near[1]) < 0.5f &&
                                              std::fabs(mine.Position()[0] - near[0]) < 0.5f; }));
        mine.m_vMoves.clear();
        for (int i = 0; i < 5; ++i)
            pets.OnFrameUpdate(1);
        EXPECT_TRUE(mine.m_vMoves.empty());
        // Past 500 it walks at twice its speed.
        const GMhVector far = At(0, 600);
        ASSERT_TRUE(net.RunUntil([&] { return std::fabs(mine.Position()[1] - far[1]) < 0.5f &&
                                              std::fabs(mine.Position()[0] - far[0]) < 0.5f; }));
        pets.OnFrameUpdate(1);
        EXPECT_EQ(1u, mine.m_vMoves.size());
        EXPECT_FLOAT_EQ(2.0f * mine.GetMbSpeed(), mine.GetMoveSpeed());

        // Chat words: "Name word" asks the matching learned pose, three words are ignored; the other
        // requests go out with their fields.
        pets.OnHandleChatMessage("Tom sit");
        pets.OnHandleChatMessage("Tom sit now");
        pets.OnHandleChatMessage("jump"); // the third record waits for experience in the second
        pets.OnHandleChatMessage("good");
        pets.AskUpdatePetInfoData();
        pets.AskSummonPet(77);
        pets.AskPetGoHome();
        EXPECT_TRUE(net.WaitFor("region recv 13977"));
        EXPECT_EQ(1, net.Count("region recv 13970 index=0"));
        EXPECT_EQ(0, net.Count("region recv 13970 index=2"));
        EXPECT_TRUE(net.Saw("region recv 13973"));
        EXPECT_TRUE(net.Saw("region recv 13975"));
        EXPECT_TRUE(net.Saw("region recv 13978 pet=77"));

        // What the server sent for the other pet and the owner's list.
        EXPECT_TRUE(net.RunUntil([&] { return !other.m_vEmotions.empty() && !vLearned.empty(); }));
        EXPECT_EQ(std::vector<int>{6}, other.m_vEmotions);
        EXPECT_EQ(std::vector<int>{kOtherPet}, vLearned);
        ASSERT_TRUE(pets.IsPetInfoDataValid());
        ASSERT_EQ(2, pets.GetPetInfoDataNum());
        TMbPetInfo* pInfo = pets.GetPetInfoData(55);
        ASSERT_NE(nullptr, pInfo);
        EXPECT_STREQ("Tom", pInfo->GetName().c_str());
        EXPECT_EQ(1, pInfo->GetExtraAbilitySize());
        EXPECT_EQ(0, pInfo->GetExtraAbility(2)) << "only the leading abilities travel";
        EXPECT_EQ(40, pInfo->GetLearnPoseExp(2));
        EXPECT_EQ(3, pInfo->GetLearnPoseSize());
        EXPECT_STREQ("Bob", pets.GetPetInfoData(56)->GetName().c_str());

        // The batch delete takes both away, one an update; the own pointer goes with the own pet.
        ASSERT_TRUE(net.RunUntil([&] { return pets.GetDeleteList().size() == 2; }));
        pets.OnFrameUpdate(1);
        EXPECT_EQ(nullptr, pets.GetMyPet());
        pets.OnFrameUpdate(1);
        EXPECT_EQ(0, pets.GetPetCount());
        EXPECT_TRUE(net.Saw("region sent 11390 npcs=0 pets=2"));
        EXPECT_TRUE(net.WaitFor("region sent 11391 pets=2"));
        net.Stop();
    }
    TCtPetSystem::Scripts() = TCtPetSystem::ScriptHooks();
}
