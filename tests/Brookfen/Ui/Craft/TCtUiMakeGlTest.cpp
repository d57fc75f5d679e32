// The making window drawn by the OpenGL backend at 800 x 600 and read back: a product one cell wide and two
// high has its icon drawn one cell in from the icon area's corner, over the window's pictures. Skipped where
// OpenGL cannot be had.
#include "Brookfen/Ui/Craft/TCtUiMake.h"

#include "engine/world/LFnGameWorld.h"
#include "support/CraftScreenFixtures.h"
#include "support/GlUiWorld.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Three colours that stay clear of one another, so a single pixel tells whether the icon, the bare
// window or the background over it was drawn there.
constexpr uint32_t kWindow = 0x102030u;
constexpr uint32_t kBack = 0x3060A0u;
constexpr uint32_t kGreen = 0x20C040u;

// The window's own picture, or the background picture at its opacity 0.8 over it.
bool IsWindowBody(uint32_t u)
{
    // The blend comes to about (42, 83, 138): red, for one, is 0.8 * 48 + 0.2 * 16 = 41.6. The 2.5
    // leaves room for rounding.
    return u == kWindow || qmtest::IsBlendOf(u, kBack, kWindow, 0.8, 2.5);
}

class MakeScreenUnderX : public qmtest::GlUiTest
{
  protected:
    void TearDown() override
    {
        // The skill tables are static members and outlive the test body, so they are released
        // here.
        TSsSkillSystem::ReleaseTables();
        GlUiTest::TearDown();
    }
};
} // namespace

TEST_F(MakeScreenUnderX, ANarrowProductsIconIsDrawnOneCellIn)
{
    TempFolder folder;
    folder.Write("uimibg90.bmp", qmtest::SolidBmp(556, 226, kWindow));
    folder.Write("uimibg00.bmp", qmtest::SolidBmp(556, 226, kBack));
    folder.Write("vial.bmp", qmtest::SolidBmp(28, 56, kGreen));
    m_Gl.SetImagePath(folder.Path());
    LFnGameWorld world;
    world.SetObjectID(m_Gl.GetWorld());
    {
        // The inner block ends the window, the stage and the UI before the world and the picture
        // folder they draw from.
        qmtest::CraftStageFactory factory;
        qmtest::MessageUiSystem ui(800, 600);
        qmtest::StageOverUi stage(ui, &factory);
        TCtSkillSystem* pSkills = stage.Stage().GetSkillSystem();
        ASSERT_NE(nullptr, pSkills);
        qmtest::CraftSkillHost host;
        pSkills->SetHost(&host);
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
        pMe->PrSkill(0, 40);
        pMe->PrSkillLv(0, 1);
        factory.m_pPlayers->SetMe(pMe);
        pSkills->SetPlayer(pMe);
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(
            0, {qmtest::ValidItem(201).Set("m_sName", "Vial").Set("m_iWidth", 1).Set("m_iHeight", 2).Set("m_sIconName",
                                                                                                          "vial")}));
        ASSERT_TRUE(stage.Data().m_ItemTable.LoadTable(pRows.get()));
        // The vial is its own material, so one item row serves both sides of the recipe. None is
        // put in the inventory: the icon has to show even when nothing can be made.
        qmtest::RowWriter recipe = qmtest::RecipeRow(3001);
        qmtest::Output(recipe, 0, 201, 1);
        qmtest::Input(recipe, 0, 201, 1);
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable6, {recipe});
        qmtest::RowWriter skill = qmtest::SkillListRow(40, 1, 3, 0, 2);
        skill.Set(53, "3001");
        qmtest::LoadRows(TSsSkillSystem::ms_pSkillTable, {skill});

        TCtUiMake window(0, 0, FALSE, &ui);
        window.Visible(TRUE, TRUE);
        window.OpenBySkill(3001, 40, 1);
        ASSERT_NE(nullptr, window.GetOutputIcon());
        ASSERT_TRUE(window.GetOutputIcon()->IsVisible());
        GUiSystem::Render2DGameWorld(TRUE);
        // The picture is taken before SwapBuffers, since OpenGL leaves the back buffer undefined
        // after a swap.
        qmtest::PngImage shot = m_Gl.Screenshot(folder / "make.png");
        world.SwapBuffers();
        ASSERT_EQ(800, shot.iWidth) << shot.sError;
        // The icon covers (187, 84) .. (214, 139).
        EXPECT_EQ(kGreen, shot.Pixel(201, 112)) << std::hex << shot.Pixel(201, 112);
        // Row 172 is 33 below the icon's last row, 139.
        EXPECT_NE(kGreen, shot.Pixel(201, 172));
        EXPECT_TRUE(IsWindowBody(shot.Pixel(201, 172))) << std::hex << shot.Pixel(201, 172);
        // This pixel lies in the skipped cell: an icon drawn at the area's corner (159, 56) would
        // cover it with green.
        EXPECT_TRUE(IsWindowBody(shot.Pixel(170, 70))) << std::hex << shot.Pixel(170, 70);
    }
}
