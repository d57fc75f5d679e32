// An effect placed in the region of a real game stage plays on with the stage's updates once the
// program's own start-up steps have started the effect system and named the effect folder.
#include "Brookfen/Client/TCtMain.h"
#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "WLib/MSnSFX.h"
#include "KLib/Math/GMhVector.h"
#include "WLib/MSnUniverse.h"
#include "engine/effects/EffectRuntime.h"
#include "support/EffectFixtures.h"
#include "support/ProgramWorld.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class RegionEffectTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        qmtest::EffectChannelSpec c;
        c.keys = qmtest::KeysAt(0.0f, 10.0f);
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        m_Current.Write("data/efficacy/fire.ef", std::string(bytes.begin(), bytes.end()));
        m_World.Start();
        StartStage(qmtest::kHeroScenarioHead, &m_Factory);
        m_Data.m_iOID = 5002;
    }
    void TearDown() override
    {
        m_pStage.reset();
        m_Seams.StopEffectClock();
        G3DSFXNode::SetEffectPath("");
        StageServerTest::TearDown();
        m_World.Stop();
    }
    TempFolder m_Current{true};
    qmtest::ProgramWorld m_World;
    TCtMainSeams m_Seams; // the steps as the program runs them
    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(RegionEffectTest, APlacedEffectAdvancesBetweenTwoStageUpdates)
{
    m_pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(m_pStage->IsFailed());
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }))
        << ::testing::PrintToString(m_Seen);
    MSnUniverse* pUniverse = m_pStage->GetScene() ? m_pStage->GetScene()->GetUniverse() : nullptr;
    ASSERT_NE(nullptr, pUniverse);

    m_Seams.InitEffectSystem(0, 0);
    m_Seams.SetEffectPath(".\\data\\efficacy");
    const float afPos[3] = {0.0f, 0.0f, 0.0f};
    MSnSFX fire("fire", 2, pUniverse, afPos);
    CChannelManager* pEffect = fire.GxIGetEffect();
    ASSERT_NE(nullptr, pEffect) << "the bare name resolves in the effect folder";
    ASSERT_EQ(1, pEffect->GetChannelCount()) << "the box is a kind the program reads";
    ASSERT_TRUE(fire.IsShow());

    GMhVector facing;
    ASSERT_TRUE(m_pStage->GetScene()->GetCameraFacing(facing)) << "the effect clock runs from the active camera";
    // Each update steps the shown effects, then moves the effect clock on by the time since the last one.
    m_pStage->LateUpdate(1);
    const float fFirst = pEffect->m_fCurrentTime;
    m_Clock.Advance(0.25);
    m_pStage->LateUpdate(1);
    m_pStage->LateUpdate(1);
    EXPECT_FLOAT_EQ(fFirst + 0.25f, pEffect->m_fCurrentTime);
}
