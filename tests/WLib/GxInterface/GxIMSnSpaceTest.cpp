/*
 * Checks how a space swaps its scene's texture archive in and the former one back, and how it
 * creates model nodes. Switching saves the name of the archive active in slot 2, and restoring
 * loads that name again and clears it, so the two calls belong in pairs. The model tests look at
 * the name, the stream rounds and the controller of the nodes the space returns, which the caller
 * owns.
 */
#include "WLib/GxInterface/GxIMSnSpace.h"

#include "KLib/3D/G3DXoNode.h"
#include "KLib/Utility/GUtRawDataStream.h"
#include "WLib/MSnUniverse.h"
#include "support/ContentFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
class GxIMSnSpaceTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        G3DSceneFixture::SetUp();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        m_pUniverse->SetSceneName("harbor");
        qmtest::OmniArchiveWriter w;
        w.Add("a.txt", "A");
        m_sArchive = w.Build();
        m_sOld = m_Temp.Write("old.pak", m_sArchive);
        // The same archive is stored under the bare scene name, without an extension, because the
        // space looks it up as texture path plus scene name.
        m_Temp.Write("tex/harbor", m_sArchive);
        m_World.SetTexturePath((m_Temp / "tex").c_str());
    }
    void TearDown() override
    {
        m_pUniverse.reset();
        G3DSceneFixture::TearDown();
    }
    // The query gives null when the slot is empty; that becomes an empty string so that it can be
    // compared.
    std::string Active() { return m_World.QueryOmniFileName(2) ? m_World.QueryOmniFileName(2) : ""; }

    std::unique_ptr<MSnUniverse> m_pUniverse;
    std::string m_sArchive, m_sOld;
};
} // namespace

TEST_F(GxIMSnSpaceTest, TheScenesArchiveIsSwitchedInAndTheOneBeforeRestored)
{
    ASSERT_EQ(m_World.LoadOmniFile(m_sOld.c_str(), 2), 1);
    m_pUniverse->_GxISetTextureOnmiFile("harbor");
    EXPECT_EQ(Active(), (m_Temp / "tex") + "\\harbor");
    EXPECT_EQ(std::string(m_pUniverse->SavedTextureOnmiFile().c_str()), m_sOld);
    m_pUniverse->_GxIRestoreTextureOnmiFile();
    EXPECT_EQ(Active(), m_sOld);
    EXPECT_EQ(m_pUniverse->SavedTextureOnmiFile().Length(), 0);
    // A texture path that already ends in a backslash gets none more.
    m_World.SetTexturePath(((m_Temp / "tex") + "\\").c_str());
    m_pUniverse->_GxISetTextureOnmiFile("harbor");
    EXPECT_EQ(Active(), (m_Temp / "tex") + "\\harbor");
}

TEST_F(GxIMSnSpaceTest, AtMostThirtyFailingScenesAreReportedEveryRestoreFailure)
{
    // The failure count is shared by the class and outlives a single test, so the loop runs until
    // it reads 30 instead of assuming it starts at 0. The limit on i ends the loop if the count
    // stops rising.
    for (int i = 0; GxIMSnSpace::ReportedTextureOnmiFailures() < 30 && i < 31; ++i)
    {
        LogCapture log;
        m_pUniverse->_GxISetTextureOnmiFile("missing");
        EXPECT_TRUE(log.Saw("fail to load Omni file -- " + (m_Temp / "tex") + "\\missing"));
        m_pUniverse->_GxIRestoreTextureOnmiFile();
    }
    ASSERT_EQ(GxIMSnSpace::ReportedTextureOnmiFailures(), 30);
    {
        LogCapture log;
        // Past the thirtieth report the failure is silent, but it still leaves the slot without an
        // archive.
        m_pUniverse->_GxISetTextureOnmiFile("missing");
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(Active(), "");
    }
    // The restore reports every failure: the saved archive is gone from the disk.
    ASSERT_EQ(m_World.LoadOmniFile(m_sOld.c_str(), 2), 1);
    m_pUniverse->_GxISetTextureOnmiFile("harbor");
    // The file goes after its name was saved and before it is loaded again, so the restore is the
    // step that fails. The scene's archive then stays active.
    std::remove(m_sOld.c_str());
    LogCapture log;
    m_pUniverse->_GxIRestoreTextureOnmiFile();
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].sTitle, "GxIMSnSpace::_GxIRestoreTextureOnmiFile error!");
    EXPECT_EQ(log.Messages()[0].sText, "fail to load Omni file -- " + m_sOld);
    EXPECT_EQ(Active(), (m_Temp / "tex") + "\\harbor");
}

TEST_F(GxIMSnSpaceTest, SettingTwiceWithoutARestoreIsAProgramFault)
{
    // An archive has to be active first, so that the first switch has a name to save and the
    // second one finds it still waiting.
    ASSERT_EQ(m_World.LoadOmniFile(m_sOld.c_str(), 2), 1);
    m_pUniverse->_GxISetTextureOnmiFile("harbor");
    // The death check runs the statement in a child process and looks for this text in its error
    // output; the universe in this process is left as it was.
    EXPECT_DEATH(m_pUniverse->_GxISetTextureOnmiFile("harbor"), "m_sOldTexOnmiFile");
}

TEST_F(GxIMSnSpaceTest, AStreamedModelIsNamedAfterItsSceneAndReadsTwoRounds)
{
    // The two rounds get different files and offsets, so swapped arguments would show. The part
    // after the @ is the scene name set in SetUp.
    std::unique_ptr<G3DNode> p(
        m_pUniverse->_GxICreateStreamedXoNode("tree", 0, "scene0.xo", 120, "scene1.xo", 480, 0, 0));
    auto* pNode = static_cast<G3DXoNode*>(p.get());
    EXPECT_EQ(pNode->GetFileName(), "tree@harbor");
    ASSERT_NE(pNode->GetStream(), nullptr);
    EXPECT_EQ(pNode->GetStream()->GetRoundFileID(0), GUtRawDataStreamManager::GetFileID("scene0.xo"));
    EXPECT_EQ(pNode->GetStream()->GetRoundOffset(0), 120);
    EXPECT_EQ(pNode->GetStream()->GetRoundFileID(1), GUtRawDataStreamManager::GetFileID("scene1.xo"));
    EXPECT_EQ(pNode->GetStream()->GetRoundOffset(1), 480);
    EXPECT_EQ(pNode->IGetViolentShowFlag(), 1);
}

TEST_F(GxIMSnSpaceTest, AnAnimationCarrierWithoutAGroupHasNoController)
{
    std::unique_ptr<G3DNode> p(m_pUniverse->_GxICreateXoNode(nullptr, 0, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(static_cast<G3DXoNode*>(p.get())->GetController(), nullptr);
}
