// Sign models on the empty plots of a region built in code: shown, kept, hidden until the flush, picked
// and collected.
#include "Brookfen/House/TCtBuildAreaSystem.h"

#include "Brookfen/House/THsHouseInfo.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSpace.h"
#include "support/HouseSysRows.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts one plot marker into the region: the ghost's parameters carry the plot index and the land
// type. Only x varies between markers, so distances in the tests run along that axis. Markers have
// to be in place before Init reads them.
void AddMarker(MSnSpace& region, int iIndex, int iType, float fX)
{
    const float afPos[3] = {fX, 20.0f, 0.0f}, afFace[3] = {1.0f, 0.0f, 0.0f}, afUp[3] = {0.0f, 0.0f, 1.0f};
    auto* pGhost = new MSnGhost(&region, afPos, afFace, afUp, FALSE);
    MSnGhostListData record;
    record.m_iGhostType = THsBuildAreaSystem::kBuildAreaKind;
    record.m_iParam[0] = iIndex;
    record.m_iParam[1] = 1000;
    record.m_iParam[2] = iType;
    pGhost->SetGhostWords(&record);
    region.AddToClassList(new MSnObjPtrListData(pGhost, TRUE));
}

// Counts live signs, which lets the tests tell a sign that is merely hidden from one that has been
// destroyed.
int g_iSignsAlive = 0;

// A sign whose one part is 1000 + its index.
class RecordingSign : public TCtBuildArea
{
  public:
    RecordingSign(int iIndex, MSnCreature* pModel) : TCtBuildArea(iIndex, pModel) { ++g_iSignsAlive; }
    ~RecordingSign() override { --g_iSignsAlive; }
    // Gives known part ids without depending on a real model: plot 5 reports 1005.
    void GetModelParts(std::vector<int>& ids) const override { ids.push_back(1000 + GetID()); }
};

// Opens the create and delete calls to the tests and notes each model load, then leaves the work
// to the base class.
class RecordingAreas : public TCtBuildAreaSystem
{
  public:
    using TCtBuildAreaSystem::CreateSignModel;
    using TCtBuildAreaSystem::DeleteSignModel;
    std::vector<std::pair<std::string, BOOL>> m_vLoads;

  protected:
    MSnCreature* LoadSignModel(const char* pFile, BOOL bCreature, MSnSpace* pSpace,
                               const float* pfPos) override
    {
        // Noted before the base call, so the attempt is on record whatever the load returns.
        m_vLoads.emplace_back(pFile, bCreature);
        return TCtBuildAreaSystem::LoadSignModel(pFile, bCreature, pSpace, pfPos);
    }
    TCtBuildArea* NewSign(int iIndex, MSnCreature* pModel) override
    {
        return new RecordingSign(iIndex, pModel);
    }
};

class TCtBuildAreaSystemTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        const std::string sPath = m_Folder.Path() + "/housesys";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next line reads it. The extension is left off the path given to the reader.
        std::ofstream(sPath + ".tab", std::ios::binary) << qmtest::housesys::HouseSys();
        THsHouseStyleInfoSys::Install(std::make_unique<THsHouseStyleInfoSys>(sPath.c_str()));
        AddMarker(m_Region, 3, 0, 0.0f);
        AddMarker(m_Region, 5, 2, 100.0f);
        // Plot 8 is marked twice. The repeat is logged and the first marker, at x = 200, stays in
        // force.
        AddMarker(m_Region, 8, 0, 200.0f);
        AddMarker(m_Region, 8, 2, 300.0f);
        m_pAreas = std::make_unique<RecordingAreas>();
        m_pAreas->Init(0, &m_Region);
    }
    void TearDown() override
    {
        // The system goes first, taking its remaining signs with it; only then can the count be
        // expected to be 0. The style table is released last.
        m_pAreas.reset();
        EXPECT_EQ(0, g_iSignsAlive);
        THsHouseStyleInfoSys::Release();
    }

    TempFolder m_Folder;
    LogCapture m_Log;
    MSnSpace m_Region;
    std::unique_ptr<RecordingAreas> m_pAreas;
};
} // namespace

TEST_F(TCtBuildAreaSystemTest, SignsFollowTheStateAndGoAtTheFlush)
{
    EXPECT_TRUE(m_Log.Saw("BuildAreaIndex 8 should be unique"));
    RecordingAreas& a = *m_pAreas;

    // State 2 on a plot without a sign changes nothing else.
    EXPECT_EQ(0, a.SetState(8, 2));
    EXPECT_EQ(nullptr, a.GetSign(8));
    EXPECT_EQ(0, a.GetPendingCount());
    EXPECT_TRUE(a.m_vLoads.empty());

    // Plot 8 was set to state 2 just before, so it is passed over and only plots 3 and 5 get a
    // sign.
    EXPECT_EQ(0, a.ShowEmptyAreas());
    ASSERT_NE(nullptr, a.GetSign(3));
    ASSERT_NE(nullptr, a.GetSign(5));
    EXPECT_EQ(nullptr, a.GetSign(8));
    // The land type chooses the model and how it is loaded: type 0 on plot 3 gives "land0a" as a
    // plain model, type 2 on plot 5 gives "land2b" as a creature.
    const std::vector<std::pair<std::string, BOOL>> kLoads = {{"land0a", FALSE}, {"land2b", TRUE}};
    EXPECT_EQ(kLoads, a.m_vLoads);
    EXPECT_TRUE(a.GetSign(3)->GetModel()->ShowFlag());

    // The same state: no model touched.
    TCtBuildArea* pFive = a.GetSign(5);
    // SetState returns 0 for a change, 1 when the state is the same already and -1 for an unknown
    // plot.
    EXPECT_EQ(1, a.SetState(5, 1));
    EXPECT_EQ(pFive, a.GetSign(5));
    EXPECT_EQ(2u, a.m_vLoads.size());
    EXPECT_EQ(-1, a.SetState(77, 1));

    // A house on the plot hides its sign; it lives until the flush.
    EXPECT_EQ(0, a.SetState(5, 2));
    EXPECT_EQ(nullptr, a.GetSign(5));
    EXPECT_EQ(1, a.GetPendingCount());
    // Plot 5 no longer has a sign, but the object is still waiting for the flush beside the one of
    // plot 3. That keeps pFive valid for the next check.
    EXPECT_EQ(2, g_iSignsAlive);
    EXPECT_FALSE(pFive->GetModel()->ShowFlag());
    // The sign has left the plot already, so a second delete finds nothing and does not queue it
    // twice.
    EXPECT_EQ(1, a.DeleteSignModel(5));
    // Destroys the waiting signs; pFive must not be used after this.
    a.FlushDeletedModels();
    EXPECT_EQ(0, a.GetPendingCount());
    EXPECT_EQ(1, g_iSignsAlive);

    // Back to empty shows a sign again; a second create keeps the first, with a log line.
    EXPECT_EQ(0, a.SetState(8, 1));
    TCtBuildArea* pEight = a.GetSign(8);
    ASSERT_NE(nullptr, pEight);
    EXPECT_EQ(1, a.CreateSignModel(8));
    EXPECT_EQ(pEight, a.GetSign(8));
    EXPECT_TRUE(m_Log.Saw("buildarea 8 has a sign already"));
}

TEST_F(TCtBuildAreaSystemTest, PickByNodeAndCollectNearParts)
{
    RecordingAreas& a = *m_pAreas;
    a.ShowEmptyAreas();
    int iIndex = -1;
    EXPECT_EQ(1, a.FindBuildAreaByNode(a.GetSign(8)->GetModel(), iIndex));
    EXPECT_EQ(8, iIndex);
    MSnCreature stranger;
    iIndex = -1;
    EXPECT_EQ(0, a.FindBuildAreaByNode(&stranger, iIndex));
    EXPECT_EQ(0, a.FindBuildAreaByNode(nullptr, iIndex));
    // The index is written only on a hit, so a caller keeps its old value after a miss.
    EXPECT_EQ(-1, iIndex);
    EXPECT_EQ(1, a.FindBuildAreaByNodeID(1005, iIndex));
    EXPECT_EQ(5, iIndex);
    EXPECT_EQ(0, a.FindBuildAreaByNodeID(1004, iIndex));

    const float afNearFive[3] = {104.0f, 20.0f, 0.0f};
    std::vector<int> parts;
    // The limit is a squared distance: plot 5 is 4 away, and 16 is below 25.
    a.CollectBuildAreaParts(parts, afNearFive, 25.0f);
    EXPECT_EQ(std::vector<int>{1005}, parts);
    parts.clear();
    a.CollectBuildAreaParts(parts, afNearFive, 16.0f); // the limit itself is not below it
    EXPECT_TRUE(parts.empty());
    const float afMiddle[3] = {100.0f, 20.0f, 0.0f};
    // Plots 3 and 8 are each 100 away, and their 10000 is just below the limit of 10001. The
    // second marker of plot 8, at x = 300, would give 40000 and be left out.
    a.CollectBuildAreaParts(parts, afMiddle, 100.0f * 100.0f + 1.0f);
    EXPECT_EQ((std::vector<int>{1003, 1005, 1008}), parts);
}

TEST_F(TCtBuildAreaSystemTest, AModelNameThatLeavesTheFolderIsRefused)
{
    THsHouseStyleInfoSys* pSys = THsHouseStyleInfoSys::Inst();
    // Changes the name in the installed table itself, before ShowEmptyAreas reads it. SetUp
    // installs a new table for each test, so the change does not carry over.
    const_cast<THsFreeLandInfo*>(pSys->GetFreeLandInfo(0))->m_sModel1 = "..\\..\\secret";
    m_pAreas->ShowEmptyAreas();
    EXPECT_EQ(nullptr, m_pAreas->GetSign(3));
    // Plot 5 has another land type and its own model name, so one refused name does not stop the
    // other signs.
    EXPECT_NE(nullptr, m_pAreas->GetSign(5));
    EXPECT_TRUE(m_Log.Saw("model name (..\\..\\secret) refused"));
}
