// The talk board drawn by the OpenGL backend at 800 x 600 and read back: an NPC with a talk picture shows
// it in the portrait place, the board's own pictures keyed out around it, and nothing is left after the
// board closes. Skipped where OpenGL cannot be had.
#include "Brookfen/Ui/Social/TCtUiAiTalkBoard.h"

#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"
#include "Platform/PfGlDevice.h"
#include "engine/world/LFnGameWorld.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/MonsterRows.h"
#include "support/RowWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr uint32_t kMagenta = 0xFF00FFu;
constexpr uint32_t kPortrait = 0x30A050u;
constexpr int kNPC = 40;

class TCtUiAiTalkBoardUnderX : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string sWhy;
        if (!Pf::IsGlRenderAvailable(&sWhy))
            GTEST_SKIP() << "no EGL or display for OpenGL here: " << sWhy;
        ASSERT_TRUE(m_Gl.Start(800, 600));
        m_pSaved = g_pCommonData;
        g_pCommonData = &m_Data;
        m_bSwapped = true;
    }
    void TearDown() override
    {
        if (m_bSwapped)
            g_pCommonData = m_pSaved;
        m_Gl.Stop();
    }

    qmtest::GlUiWorld m_Gl;
    TCtCommonData m_Data;
    TCtCommonData* m_pSaved = nullptr;
    bool m_bSwapped = false;
};
} // namespace

TEST_F(TCtUiAiTalkBoardUnderX, ATalkPictureShowsInThePortraitPlaceUntilTheBoardCloses)
{
    TempFolder folder;
    qmtest::WriteSolidPictures(folder, {{"uitalk384x382_00", 384, 382, kMagenta},
                                        {"uitalk384x382_01", 384, 382, kMagenta},
                                        {"npcA_000", 149, 413, kPortrait}});
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    world.SetImagePath(folder.Path().c_str());
    qmtest::RowWriter row(qmtest::GlobalNPCSchema());
    row.Id(kNPC).Set("name", "A").Set("model", "npc01").Set("talk", "npcA");
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {row}));
    m_Data.m_GlobalNPCTable.LoadTable(pRows.get());
    TCtCreature npc;
    {
        TCtUiAiTalkBoard board(nullptr);
        board.SetCharacter(&npc, kNPC);
        board.Open();
        ASSERT_TRUE(board.IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "open.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The board at (208, 109); the picture 13, 20 inside it.
        EXPECT_EQ(kPortrait, shot.Pixel(231, 139)) << std::hex << shot.Pixel(231, 139);
        EXPECT_NE(kMagenta, shot.Pixel(215, 115)) << "the board's own pictures are keyed out";
        board.Close();
        GUiSystem::Render2DGameWorld(TRUE);
        shot = m_Gl.Screenshot(folder / "closed.png");
        world.SwapBuffers();
        EXPECT_NE(kPortrait, shot.Pixel(231, 139)) << std::hex << shot.Pixel(231, 139);
    }
}
