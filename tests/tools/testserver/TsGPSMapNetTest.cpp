// The mini-map inside a real game stage against the test server, with the UI system's input from its
// recording driver: Ctrl and a left press on the map cancel an interruptible durative skill and walk the
// own player to the world point under the pointer, which the region sees in his position reports.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSystem.h"
#include "support/FightingFixtures.h"
#include "support/GlUiWorld.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int kOwnID = 5002;
const int kSkill = 1200;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class GPSMapNetTest : public qmtest::StageServerTest
{
  protected:
    // Region 17 with a 256 x 256 map image; each quarter is 1000 x 1000 world units.
    void EditSceneRow(std::vector<std::string>& v) override
    {
        v[14] = "gps17";
        v[15] = v[16] = "256";
        const int kRects[16] = {0, 1000, 1000, 1000, -1000, 1000, 1000, 1000, -1000, 0, 1000, 1000, 0, 0, 1000, 1000};
        for (int i = 0; i < 16; ++i)
            v[42 + i] = std::to_string(kRects[i]);
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        m_World.Stop();
        // The skill rows are the process's; nothing of them outlives the test.
        delete TFsFightingSystem::ms_pSkillTable1;
        TFsFightingSystem::ms_pSkillTable1 = nullptr;
        delete TFsFightingSystem::ms_pSkillTable2;
        TFsFightingSystem::ms_pSkillTable2 = nullptr;
        delete TFsFightingSystem::ms_pSkillTable3;
        TFsFightingSystem::ms_pSkillTable3 = nullptr;
        g_iResolutionX = m_iSavedX;
        g_iResolutionY = m_iSavedY;
    }
    bool Run(const std::function<bool()>& done) { return RunUntil(m_pStage.get(), done); }
    // The places of the own player's position reports the region recorded, in order.
    std::vector<std::pair<int, int>> Reports() const
    {
        std::vector<std::pair<int, int>> out;
        const std::string sHead = "region recv 11474 oid=" + std::to_string(kOwnID) + " x=";
        for (const std::string& s : m_Seen)
            if (s.compare(0, sHead.size(), sHead) == 0)
            {
                const size_t y = s.find(" y=");
                out.emplace_back(std::stoi(s.substr(sHead.size())), std::stoi(s.substr(y + 3)));
            }
        return out;
    }
    size_t IndexOf(const std::string& sPrefix) const
    {
        for (size_t i = 0; i < m_Seen.size(); ++i)
            if (m_Seen[i].compare(0, sPrefix.size(), sPrefix) == 0)
                return i;
        return m_Seen.size();
    }

    qmtest::GlUiWorld m_World;
    qmtest::PlayersWithoutDataFactory m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
    int m_iSavedX = g_iResolutionX;
    int m_iSavedY = g_iResolutionY;
};
} // namespace

TEST_F(GPSMapNetTest, CtrlAndALeftPressOnTheMapCancelTheSkillAndWalkTheOwnPlayerToThePointUnderThePointer)
{
    ASSERT_TRUE(m_World.Start(kWidth, kHeight, &qmtest::RecordingRenderSystem));
    g_iResolutionX = kWidth;
    g_iResolutionY = kHeight;
    qmtest::SkillRowSpec skill;
    skill.iID = kSkill;
    qmtest::LoadSkillRows({skill});
    ASSERT_NE(nullptr, TFsFightingSystem::ms_pSkillTable1->Find(kSkill));
    TFsFightingSystem::ms_pSkillTable1->Find(kSkill)->m_iSkillType = TFsSkillTable1Entry::DURATIVE_INTERRUPTABLE_SKILL;

    StartStage(qmtest::kHeroScenarioHead, &m_Factory);
    m_Data.m_iOID = kOwnID;
    m_pStage = std::make_unique<TCtGameStage>(kWidth, kHeight);
    ASSERT_FALSE(m_pStage->IsFailed());
    TCtMe* pMe = new TCtMe;
    pMe->GetAppearanceAttrObj()->m_iPlayerOID = kOwnID;
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;
    ASSERT_TRUE(m_pStage->GetPlayerSystem()->SetMe(pMe));
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(Run([&] { return (bool)m_pStage->IsClientReady(); })) << ::testing::PrintToString(m_Seen);

    pMe->MoveTo(GMhVector(470.0f, 720.0f, 0.0f));
    ASSERT_TRUE(Run([&] { return !Reports().empty() && Reports().back() == std::make_pair(470, 720); }))
        << ::testing::PrintToString(m_Seen);
    auto* pMap = dynamic_cast<TCtUiGPSMap*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_GPSMAP));
    ASSERT_NE(nullptr, pMap);
    pMap->Init();
    ASSERT_TRUE(pMap->IsInit());
    pMe->GetAppearanceAttrObj()->m_iDurativeSkill = kSkill;
    // The one-room test scene has no path data out there: the walk goes straight. State bit 0: free to
    // walk, as the region's personal data says.
    pMe->EnablePathFind(FALSE);
    pMe->GetPersonalAttrObj()->m_iStateFlags = 1;

    // At zoom 0 the map point (960, 50) is the world point (500, 750).
    m_World.GetDriver().m_abKeys[17] = true;
    GUiSystem::LastMousePosition(GUiPoint(960, 50));
    pMap->OnEvent(pMap, GUiEvent(GUIEVENT_L_MOUSE_DOWN, 960, 50));
    m_World.GetDriver().m_abKeys[17] = false;
    float afTo[3] = {0, 0, 0};
    ASSERT_EQ(0, pMe->GetDestination(afTo));
    EXPECT_EQ(500.0f, afTo[0]);
    EXPECT_EQ(750.0f, afTo[1]);

    // The walk ends within one step of the point; the cancel went out before the first report of it.
    const float fStep = pMe->GetMoveSpeed();

    auto arrived = [&]
    {
        const auto r = Reports();
        return !r.empty() && std::hypot(r.back().first - 500.0f, r.back().second - 750.0f) <= fStep + 1.0f;
    };
    ASSERT_TRUE(Run(arrived)) << ::testing::PrintToString(m_Seen);
    const size_t uCancel = IndexOf("region recv 11261 attacker=" + std::to_string(kOwnID));
    ASSERT_LT(uCancel, m_Seen.size()) << ::testing::PrintToString(m_Seen);
    size_t uFirstMove = m_Seen.size();
    for (size_t i = 0; i < m_Seen.size(); ++i)
        if (m_Seen[i].rfind("region recv 11474 ", 0) == 0 && m_Seen[i].find(" x=470 y=720") == std::string::npos)
            uFirstMove = std::min(uFirstMove, i);
    EXPECT_LT(uCancel, uFirstMove) << ::testing::PrintToString(m_Seen);
}
