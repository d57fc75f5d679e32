// A stack dragged from the backpack onto the ground of a real game stage: the real number dialog asks how
// many, and the answer reaches the test server as the drop request.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "KLib/UI/GUiWindow.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiTouch.h"
#include "support/ItemRows.h"
#include "support/ProgramWorld.h"
#include "support/SceneFileFixtures.h"
#include "support/StageServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
const int kOwnID = 5002;

class DropNetTest : public qmtest::StageServerTest
{
  protected:
    void SetUp() override
    {
        std::unique_ptr<GUtTableListData> pRows(
            qmtest::MakeRowTable(0, {qmtest::ValidItem(65001).Set("m_sName", "Ore").Set("m_iMaxStacks", 20).Set("m_iPart", 255)}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        m_World.Start();
        StartStage((std::string(qmtest::kHeroScenarioHead) + "item 0 5002 900 65001 7 0 0 0\n").c_str(), &m_Factory);
        // The region's floor reaches well past what the camera sees around the own player.
        qmtest::SceneFiles scene = qmtest::TownScene();
        scene.sName = scene.sFileStem = "rgn1701";
        const qmtest::CellBox wide{-2000, 2000, -2000, 2000, -1, 20};
        scene.spaceBox = scene.rooms[0].box = scene.blockRooms[0].box = wide;
        scene.vertices = {{-2000, -2000, 0}, {2000, -2000, 0}, {-2000, 2000, 0}, {2000, 2000, 0}};
        // A ray from the camera is tested against the cell's neighbours, the cell itself among them.
        scene.blockRooms[0].neighbours = {{0, 0}};
        qmtest::WriteSceneFiles(scene, m_Tmp.Path());
        m_Data.m_iOID = kOwnID;
    }
    void TearDown() override
    {
        m_pStage.reset();
        StageServerTest::TearDown();
        m_World.Stop();
    }
    int Count(const std::string& s) const { return (int)std::count(m_Seen.begin(), m_Seen.end(), s); }

    struct Factory : public TCtGameStageFactory
    {
        TCtPlayerSystem* CreatePlayerSystem(TCtClient* p) override { return new qmtest::PlayersWithoutData(p); }
    } m_Factory;
    qmtest::ProgramWorld m_World;
    std::unique_ptr<TCtGameStage> m_pStage;
};
} // namespace

TEST_F(DropNetTest, AStackOfSevenDroppedOnTheGroundAsksHowManyAndTheAnswerIsSent)
{
    m_pStage = std::make_unique<TCtGameStage>(800, 600);
    ASSERT_FALSE(m_pStage->IsFailed());
    TCtItemSystem* pItems = m_pStage->GetItemSystem();
    ASSERT_NE(nullptr, pItems);
    ASSERT_TRUE(RunUntil(nullptr, [&] { return (bool)m_Client.IsRegionConnected(); }));
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return (bool)m_pStage->IsClientReady(); }))
        << ::testing::PrintToString(m_Seen);
    TIsItemRecord record;
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return pItems->GetInventory().FindItem(900, record) == 0; }))
        << ::testing::PrintToString(m_Seen);
    ASSERT_EQ(7, record.m_iCount);
    // The own player as the region made it, alive: the dead drop nothing.
    TCtMe* pMe = m_pStage->GetPlayerSystem()->GetMe();
    ASSERT_NE(nullptr, pMe);
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 31;

    // The mouse over the ground a little in front of the own player.
    TCt3DControl* pControl = m_pStage->Get3DControl();
    ASSERT_NE(nullptr, pControl);
    const float* pfAt = pMe->Position();
    const float afGround[3] = {pfAt[0] + 30.0f, pfAt[1] + 30.0f, 0.0f};
    int iX = 0, iY = 0;
    pControl->WorldToScreen(iX, iY, afGround);
    ASSERT_TRUE(iX > 0 && iX < 800 && iY > 0 && iY < 600) << iX << "," << iY;
    GUiSystem::LastMousePosition(GUiPoint(iX, iY));
    ASSERT_TRUE(pControl->IsReady());
    TCtPickInfo ground;
    ASSERT_EQ(1, pControl->Pick(iX, iY, ground, TCT3D_MASK_GROUND, g_f3DControlPickRange));
    ASSERT_EQ(TCtPickInfo::kGround, ground.iKind);

    auto* pInventory = dynamic_cast<TCtUiItem*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_ITEM));
    ASSERT_NE(nullptr, pInventory);
    pInventory->BackpackOnOffSwitch(); // the backpack window the stack is dragged from
    ASSERT_FALSE(pInventory->GetPages().empty());
    GUiDragInfo info;
    info.m_pWindow = pInventory->GetPages()[0].pPage;
    info.m_aiUser[0] = 900;
    info.m_aiUser[1] = 65001;
    info.m_aiUser[2] = 7;
    info.m_aiUser[3] = 0;
    EXPECT_EQ(0, pControl->DropItemToWorld(nullptr, info));

    auto* pDialog = dynamic_cast<TCtUiNumberDialog*>(m_pStage->GetUISystem()->Get(TCTGAMEUISYSTEM_COMMON_NUM));
    ASSERT_NE(nullptr, pDialog);
    ASSERT_TRUE(pDialog->IsVisible());
    EXPECT_EQ(0, pDialog->GetMinNum());
    EXPECT_EQ(7, pDialog->GetMaxNum());
    EXPECT_EQ(static_cast<TCtUiCBInterFace*>(pControl), pDialog->GetCallBack());
    pDialog->GetEdit()->Text(GUtString("3"));
    pDialog->OnLClick(pDialog->GetOK());
    EXPECT_FALSE(pDialog->IsVisible());
    ASSERT_TRUE(RunUntil(m_pStage.get(), [&] { return Count("region recv 12181 id=900 count=3") == 1; }))
        << ::testing::PrintToString(m_Seen);
}
