// Build areas read from a region's markers: kind-2 ghosts with index, price base and house type.
#include "Brookfen/House/THsBuildAreaSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "WLib/MSnGhost.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "WLib/MSnSpace.h"
#include "support/LogCapture.h"

namespace
{
// As the scene loader files a ghost: owned through the region's class list.
MSnGhost* AddMarker(MSnSpace& region, int iKind, int iIndex, int iParam, int iType, float fX = 0.0f)
{
    // Every marker made here faces +x, so the tests that read a plot's facing know what it started
    // from.
    const float afPos[3] = {fX, 20.0f, 0.0f}, afFace[3] = {1.0f, 0.0f, 0.0f}, afUp[3] = {0.0f, 0.0f, 1.0f};
    auto* pGhost = new MSnGhost(&region, afPos, afFace, afUp, FALSE);
    MSnGhostListData record;
    record.m_iGhostType = iKind;
    record.m_iParam[0] = iIndex;
    record.m_iParam[1] = iParam;
    record.m_iParam[2] = iType;
    pGhost->SetGhostWords(&record);
    region.AddToClassList(new MSnObjPtrListData(pGhost, TRUE));
    return pGhost;
}

// The title must match exactly while the text may be a part of the message, so a test can pin down
// which method logged as well as what it said.
bool SawTitled(const LogCapture& log, const std::string& sTitle, const std::string& sText)
{
    for (const LogCapture::Message& m : log.Messages())
        if (m.sTitle == sTitle && m.sText.find(sText) != std::string::npos)
            return true;
    return false;
}

TEST(THsBuildAreaSystemTest, MarkersBecomePlotsAndBadOnesAreSkipped)
{
    LogCapture log;
    MSnSpace region;
    // Of the six markers two survive: index 5 with type 2 and index 7 with type 0. The second 5 is
    // a duplicate, 9 has kind 1, 0 is refused as an index although its type 0 is good, and 11
    // carries the bad type 7.
    AddMarker(region, 2, 5, 1000, 2, 30.0f);
    AddMarker(region, 2, 5, 2000, 1, 60.0f);
    AddMarker(region, 2, 7, 3000, 0);
    AddMarker(region, 1, 9, 3000, 0);
    AddMarker(region, 2, 0, 3000, 0);
    AddMarker(region, 2, 11, 3000, 7);
    THsBuildAreaSystem system;
    system.Init(0, &region);

    EXPECT_EQ(system.GetAreaNum(), 2);
    THsBuildArea* p = system.GetBuildArea(5);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetIndex(), 5);
    EXPECT_EQ(p->GetParam(), 1000) << "the first marker of an index stays";
    EXPECT_EQ(p->GetHouseType(), 2);
    EXPECT_NEAR(p->GetPosition()[0], 30.0f, 1e-5);
    EXPECT_NEAR(p->GetPosition()[1], 20.0f, 1e-5);
    // The marker faces +x and the plot -x: a plot's facing is the reverse of its marker's.
    EXPECT_NEAR(p->GetFace()[0], -1.0f, 1e-5);
    EXPECT_NEAR(p->GetFace()[1], 0.0f, 1e-5);
    EXPECT_EQ(system.GetAreaCount(2), 1);
    // The skipped duplicate of index 5 had type 1, so a rejected marker must not reach the
    // per-type counts either.
    EXPECT_EQ(system.GetAreaCount(1), 0);
    EXPECT_TRUE(
        SawTitled(log, "HOUSE", "THsBuildAreaSystem::Init BuildAreaIndex 5 should be unique, skip it"));
    EXPECT_TRUE(log.Saw("BuildAreaIndex 0 type 0 is invalid"));
    EXPECT_TRUE(log.Saw("BuildAreaIndex 11 type 7 is invalid"));
    // One count for each of the types 0 to 3: index 7 gives the first 1, index 5 the third.
    EXPECT_TRUE(SawTitled(log, "Buildarea Num", "1 0 1 0"));
    EXPECT_EQ(system.GetBuildArea(9), nullptr) << "kind 1 is no build area";
    EXPECT_EQ(system.GetBuildArea(11), nullptr);
}

TEST(THsBuildAreaSystemTest, StatesSizesAndUnknownIndices)
{
    LogCapture log;
    MSnSpace region;
    AddMarker(region, 2, 3, 500, 1);
    THsBuildAreaSystem system;
    system.Init(0, &region);

    // SetState answers 1 when the plot already has that state, 0 when it changes and -1 for an
    // unknown index.
    EXPECT_EQ(system.SetState(3, 1), 1) << "every plot starts empty";
    EXPECT_EQ(system.SetState(3, 2), 0);
    EXPECT_EQ(system.GetState(3), 2);
    EXPECT_EQ(system.GetAreaSize(3), 1);
    EXPECT_EQ(system.SetAreaSize(3, 3), 0);
    EXPECT_EQ(system.GetAreaSize(3), 3);

    // The braces run the four calls from top to bottom before the loop starts, so all messages are
    // already in the log and the title tells them apart.
    const struct
    {
        int iResult;
        const char* pTitle;
    } unknown[] = {
        {system.SetState(4, 1), "THsBuildAreaSystem::SetState"},
        {system.GetState(4), "THsBuildAreaSystem::GetState"},
        {system.GetAreaSize(4), "THsBuildAreaSystem::GetAreaSize"},
        {system.SetAreaSize(4, 0), "THsBuildAreaSystem::SetAreaSize"},
    };
    // Setters answer -1 for an unknown index but getters answer 0, so a getter's 0 alone does not
    // prove that the plot exists.
    const int aiWant[] = {-1, 0, 0, -1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(unknown[i].iResult, aiWant[i]) << unknown[i].pTitle;
        EXPECT_TRUE(SawTitled(log, unknown[i].pTitle, "can't get buildarea 4")) << unknown[i].pTitle;
    }

    // The cost shown for a plot is the rate times its price base.
    EXPECT_FLOAT_EQ(THsBuildAreaSystem::GetHouseRate(), 0.07f);
    THsBuildAreaSystem::SetHouseRate(0.5f);
    EXPECT_EQ(static_cast<int>(THsBuildAreaSystem::GetHouseRate() * system.GetBuildArea(3)->GetParam()), 250);
    // The rate is static and outlives this system, so the default goes back for whatever test runs
    // next.
    THsBuildAreaSystem::SetHouseRate(0.07f);
}

TEST(THsBuildAreaSystemTest, ARegionWithoutMarkersHasNoPlots)
{
    LogCapture log;
    MSnSpace region;
    // Index 4 and type 0 would pass, so the kind alone keeps this marker out.
    AddMarker(region, 1, 4, 0, 0);
    THsBuildAreaSystem system;
    system.Init(0, &region);
    EXPECT_EQ(system.GetAreaNum(), 0);
    EXPECT_TRUE(SawTitled(log, "Buildarea Num", "0 0 0 0"));
}

// The client's system replaces the area factory.
struct CountingSystem : THsBuildAreaSystem
{
    int iCreated = 0;
    THsBuildArea* CreateBuildArea() override
    {
        ++iCreated;
        return THsBuildAreaSystem::CreateBuildArea();
    }
};

TEST(THsBuildAreaSystemTest, InitAgainRebuildsThroughTheFactory)
{
    LogCapture log;
    MSnSpace region;
    AddMarker(region, 2, 1, 0, 3);
    AddMarker(region, 2, 2, 0, 3);
    CountingSystem system;
    system.Init(0, &region);
    // A state other than the starting 1, so that a plot kept across the second Init would show.
    system.SetState(1, 4);
    system.Init(0, &region);
    // Two markers, read twice, make four calls of the factory.
    EXPECT_EQ(system.iCreated, 4);
    EXPECT_EQ(system.GetAreaNum(), 2);
    EXPECT_EQ(system.GetAreaCount(3), 2);
    EXPECT_EQ(system.GetState(1), 1);
    // Had the old plots stayed during the second read, indices 1 and 2 would have been reported as
    // duplicates.
    EXPECT_FALSE(log.Saw("should be unique"));
}
} // namespace
