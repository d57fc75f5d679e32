// House spaces found among a region's child spaces, keyed by size class and order.
#include "Brookfen/House/THouseSpaceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"
#include "support/LogCapture.h"

namespace
{
// As the scene loader files a child space: parented, and owned through the region's class list.
MSnSpace* AddChild(MSnSpace& region, const char* pScene)
{
    auto* pChild = new MSnSpace(0, MCLSNUM_SPACE);
    pChild->ParentNode(&region, false, 1, TRUE);
    pChild->SetSceneName(pScene);
    region.AddToClassList(new MSnObjPtrListData(pChild, TRUE));
    return pChild;
}

TEST(THouseSpaceManagerTest, SubSpacesAreKeyedByClassInListOrder)
{
    LogCapture log;
    MSnSpace region;
    std::vector<MSnSpace*> vChildren;
    for (const char* p : {"H0a", "h0b", "h1", "hx", "room"})
        vChildren.push_back(AddChild(region, p));
    THouseSpaceManager* pManager = THouseSpaceManager::Inst();
    EXPECT_EQ(pManager->InitialSpace(&region), 0);

    const struct
    {
        int iKey;
        MSnSpace* pSpace;
        int iFlag;
    } cases[] = {
        {0, &region, -1},
        {16777216, vChildren[0], 16777216},
        {16777217, vChildren[1], 16777216},
        {33554432, vChildren[2], 33554432},
        {67108864, vChildren[3], 67108864},
    };
    for (const auto& c : cases)
    {
        THouseSpace* p = pManager->GetSpace(c.iKey);
        ASSERT_NE(p, nullptr) << c.iKey;
        EXPECT_EQ(p->GetSpace(), c.pSpace) << c.iKey;
        EXPECT_EQ(p->GetFlag(), c.iFlag) << c.iKey;
        EXPECT_EQ(p->GetID(), c.iKey);
    }
    ASSERT_FALSE(log.Messages().empty());
    bool bCounts = false;
    for (const LogCapture::Message& m : log.Messages())
        if (m.sTitle == "House subSpace num")
            bCounts = m.sText.find("2 1 0 1") != std::string::npos;
    EXPECT_TRUE(bCounts);
    EXPECT_EQ(pManager->GetSpaceCount(0), 2);
    EXPECT_EQ(pManager->GetSpaceCount(3), 1);
    EXPECT_EQ(pManager->GetSpaceCount(4), 0);

    // An unknown key, as a server message may name: logged and answered with null.
    log.Clear();
    EXPECT_EQ(pManager->GetSpace(50331648), nullptr);
    EXPECT_EQ(pManager->GetSpace(16777218), nullptr);
    EXPECT_TRUE(log.Saw("THouseSpaceManager::GetSpace index is invalid"));

    // A second start replaces every entry, key 0 included.
    MSnSpace other;
    EXPECT_EQ(pManager->InitialSpace(&other), 0);
    ASSERT_NE(pManager->GetSpace(0), nullptr);
    EXPECT_EQ(pManager->GetSpace(0)->GetSpace(), &other);
    EXPECT_EQ(pManager->GetSpace(16777216), nullptr);
    EXPECT_EQ(pManager->GetSpaceCount(0), 0);
    EXPECT_TRUE(log.Saw("0 0 0 0"));
    pManager->InitialSpace(nullptr);
}
} // namespace
