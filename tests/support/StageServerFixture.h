#pragma once
// A real game stage against the test server in its own process: the server started on a scenario, region
// 17 with a one-room scene and its scene-file row, and a loop that runs the client and the stage while it
// keeps the server's lines.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/Utility/GUtTable.h"
#include "WLib/MSnDominator.h"
#include "support/FakeClock.h"
#include "support/PlayersWithoutData.h"
#include "support/QmChildProcess.h"
#include "support/SceneFileFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qmtest
{
// The head of a scenario in which alice logs in to server 4 and plays Hero (5002) in region 17.
inline const char kHeroScenarioHead[] = "duration 30\n"
                                        "account alice secret 1000001 305419896\n"
                                        "server 4 1 2 0 Birch\n"
                                        "character 4 Hero\n"
                                        "player 1 5002 30 Hero\n"
                                        "region 17 99\n"
                                        "regionplayer 5002\n";

// Runs the client (and the stage, when given) until done says so, at most ten seconds, keeping the
// server's lines; the fake clock moves on only while the link is not up (by how much goes to pAdvanced).
inline bool RunStageUntil(TCtClient& client, TCtGameStage* pStage, QmChildProcess& server, FakeClock& clock,
                          std::vector<std::string>& seen, const std::function<bool()>& done,
                          double* pAdvanced = nullptr)
{
    auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string sLine;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        GDsStub* pStub = client.GetCurrentStub();
        if (!pStub || pStub->GetState() != GDsBase::GDS_SERVICE_CONNECTED)
        {
            clock.Advance(0.05);
            if (pAdvanced)
                *pAdvanced += 0.05;
        }
        client.Run(1);
        if (pStage)
        {
            pStage->Update(1);
            pStage->LateUpdate(1);
            pStage->Render(1);
        }
        if (server.ReadLine(sLine, 1))
            seen.push_back(sLine);
    }
    // The server writes a request's line before it answers, so what the answer followed is in the pipe.
    while (server.ReadLine(sLine, 1))
        seen.push_back(sLine);
    return true;
}

// Starts the server on the scenario (in sFolder) and readies region 17 in the common data: a one-room scene
// and its scene-file row (edited by pEdit), the region's address and port.
inline void StartRegionServer(const char* pScenario, const std::string& sFolder, QmChildProcess& server,
                              TCtCommonData& data,
                              const std::function<void(std::vector<std::string>&)>& pEdit = nullptr)
{
    const std::string sScenario = sFolder + "/scenario.txt";
    std::ofstream(sScenario) << pScenario;
    ASSERT_TRUE(server.StartProgram(QM_BINARY_DIR "/tools/testserver/qm_testserver", {sScenario}));
    std::string sLine;
    int iRegionPort = -1;
    for (const char* pRole : {"login", "gateway", "region"})
    {
        ASSERT_TRUE(server.ReadLine(sLine)) << pRole;
        const std::string sPrefix = std::string("listen ") + pRole + " ";
        ASSERT_EQ(0, sLine.compare(0, sPrefix.size(), sPrefix)) << sLine;
        iRegionPort = std::stoi(sLine.substr(sPrefix.size()));
    }
    MSnDominator::Initialize();
    SceneFiles scene = TownScene();
    scene.sName = scene.sFileStem = "rgn1701";
    WriteSceneFiles(scene, sFolder);
    std::vector<std::string> vCells(84, "0");
    vCells[0] = "17";
    vCells[2] = sFolder + "/rgn1701";
    if (pEdit)
        pEdit(vCells);
    std::unique_ptr<GUtTableListData> pTable(MakeTable(0, {1, 84}, vCells));
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pTable.get()));
    data.m_sRegionAddress = "127.0.0.1";
    data.m_iRegionPort = iRegionPort;
    data.m_iRegionID = 17;
}

class StageServerTest : public testing::Test
{
  protected:
    // Starts the server on the scenario and readies region 17 for a stage the factory builds.
    void StartStage(const char* pScenario, TCtGameStageFactory* pFactory)
    {
        m_pOld = g_pCommonData;
        g_pCommonData = &m_Data;
        StartRegionServer(pScenario, m_Tmp.Path(), m_Server, m_Data, [this](std::vector<std::string>& v)
                          { EditSceneRow(v); });
        m_iRegionPort = m_Data.m_iRegionPort;
        SetGameStageFactory(pFactory);
        m_Client.SetRunning(TRUE);
    }
    // A test's own columns of region 17's scene-file row.
    virtual void EditSceneRow(std::vector<std::string>& /*vCells*/) {}
    void TearDown() override
    {
        m_Server.Kill();
        m_Server.Wait();
        SetGameStageFactory(nullptr);
        delete m_Data.m_pGameUiSystem;
        m_Data.m_pGameUiSystem = nullptr;
        if (g_pCommonData == &m_Data)
            g_pCommonData = m_pOld;
    }

    // Runs the client and the stage until done says so, at most ten seconds, reading the server's lines.
    bool RunUntil(TCtGameStage* pStage, const std::function<bool()>& done)
    {
        return RunStageUntil(m_Client, pStage, m_Server, m_Clock, m_Seen, done, &m_dAdvanced);
    }
    bool Seen(const std::string& s) const { return std::find(m_Seen.begin(), m_Seen.end(), s) != m_Seen.end(); }
    // The region's backpack comes after the ready notice and replaces the whole inventory; the shortcut bar
    // takes its tab only once it is in. A test's own items go in after it.
    static bool BackpackIn(TCtGameStage& stage)
    {
        auto* p = dynamic_cast<TCtUiShortcut*>(stage.GetUISystem()->Get(TCTGAMEUISYSTEM_SHORTCUT));
        return p && p->GetTab() >= 0;
    }

    TempFolder m_Tmp;
    QmChildProcess m_Server;
    int m_iRegionPort = -1;
    TimeZoneGuard m_Zone{"UTC0"};
    FakeClock m_Clock;
    TCtCommonData m_Data;
    TCtCommonData* m_pOld = nullptr;
    TCtClient m_Client;
    std::vector<std::string> m_Seen;
    // Seconds the fake clock was moved on while the link was not up.
    double m_dAdvanced = 0.0;
};
} // namespace qmtest
