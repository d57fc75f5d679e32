// The house style window over a real game stage against the test server: a restyle of the own house 3
// (mode 1) and the style of plot 7 being bought (mode 0), their previews loaded from our own files, and
// every request recorded by field.
#include "support/HouseBuyScreenFixtures.h"
#include "support/HouseStyleScreenFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/House/TCtHouseUIModel.h"
#include "Brookfen/Ui/House/TCtUiHouseStyleSelect.h"
#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"

#include <cmath>
#include <memory>

namespace
{
namespace hs = qmtest::housestyle;

// Drives the style window through its button handler inside a running stage and checks both what
// it shows and what the server records. Begin comes first in each test: it brings up the stage,
// then adds the previews, the wood item, an owner for house 3 and the player's attributes. Restyle
// or Buy then opens the window in mode 1 or 0, and Click works its buttons. Requests reach the
// server later than the click, so tests wait with Run for a line, and look for a missing one after
// a Fence or another awaited request.
class HouseStyleSelectNetTest : public qmtest::HouseBuyScreensTest
{
  protected:
    // Takes the place of the base fixture's growth step, so the style tables and one growth row
    // are installed together under the world's housesys_edit folder.
    void InstallGrowth() override
    {
        hs::InstallStyles(m_pWorld->m_Folder.Path() + "/housesys_edit", {qmtest::housesys::Growth(2, 0, 500)});
    }
    // Ties the region to the city whose offers the buying tests use. A later test breaks that tie
    // by giving the loaded entry kCityRegion + 1.
    void EditSceneRow(std::vector<std::string>& vCells) override { vCells[41] = std::to_string(hs::kCityRegion); }
    void Begin(const std::string& sLines = "")
    {
        // The base goes first because the window, the data tables and house 3 used below exist
        // only with the stage. A fatal assertion leaves just this helper, so callers wrap Begin in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NO_FATAL_FAILURE(HouseBuyScreensTest::Begin(sLines));
        m_pStyle = Screen<TCtUiHouseStyleSelect>(TCTGAMEUISYSTEM_HOUSE_STYLESELECT);
        ASSERT_NE(nullptr, m_pStyle);
        ASSERT_TRUE(m_pStyle->GetHouseImage() && m_pStyle->GetHouseImage()->Is3DCreated());
        hs::WritePreviews(m_Files);
        // The engine's world gets the temporary folder as model and character path before the
        // window is first opened, since opening it loads a preview.
        LFnGameWorld world;
        world.SetObjectID(m_Gl.GetWorld());
        world.SetModelPath(m_Files.Path().c_str());
        world.SetCharacterPath(m_Files.Path().c_str());
        // The name in this row is what the material line prints, as in "Wood x 3".
        qmtest::RowWriter wood = qmtest::ValidItem(hs::kWood);
        wood.Set("m_sName", "Wood");
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, {wood}));
        ASSERT_TRUE(m_Data.m_ItemTable.LoadTable(pRows.get()));
        House(3)->SetOwner(kOwnID, kAccount, GUtString("Hero"));
        // Level and AP start exactly at what a restyle of style 0 asks for, 4 and 30, so OK is
        // available unless a test lowers one of them.
        Attributes(hs::kNeedLevel, hs::kStyleAP);
        // The stage's own capture is gone once it is made.
        m_pLog = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        // The capture started last, at the end of Begin, and ends first, before the base takes
        // down the stage.
        m_pLog.reset();
        HouseBuyScreensTest::TearDown();
    }
    void Attributes(int iLevel, int iAP)
    {
        // The window compares its level line with basic attribute 0 and its cost line with
        // player-only attribute 4. A window already open is not told of the change, so tests
        // reopen it or switch styles.
        m_pMe->GetPersonalAttrObj()->m_iBasicAttr[0] = iLevel;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[4] = iAP;
    }
    void Wood(int iCount)
    {
        TIsItemRecord r;
        r.m_iUniqueID = 77;
        r.m_iItemNo = hs::kWood;
        r.m_iCount = iCount;
        // The whole inventory is replaced by one stack, so a second call sets the amount instead
        // of adding to it: Wood(2) then Wood(3) leaves three pieces.
        m_pStage->GetItemSystem()->GetInventory() = {r};
    }
    // The restyle of house 3.
    void Restyle()
    {
        // No server answer is needed here: the window must be open as soon as the call returns, so
        // there is no Run.
        m_pHouses->AskChangeHouseStyleUI(3);
        ASSERT_TRUE(m_pStyle->IsOpened());
        ASSERT_EQ(1, m_pStyle->GetMode());
    }
    // Plot 7 asked for; the lock granted opens the window in mode 0.
    void Buy()
    {
        // This opening depends on the server's answer, so Begin must have been given a
        // BuyLockAnswer line; without a grant the Run below fails.
        m_pHouses->AskBuyHouseLock(kEmptyPlot, 0);
        ASSERT_TRUE(Run([&] { return m_pStyle->IsOpened(); })) << ::testing::PrintToString(m_Seen);
        ASSERT_EQ(0, m_pStyle->GetMode());
    }
    // Calls the handler directly, without a mouse position. A button the window has hidden can
    // therefore be pressed too.
    void Click(GUiTouch* p) { EXPECT_EQ(1, m_pStyle->OnLClick(p)); }
    static std::string Text(const GUiText* p) { return p->Text().c_str(); }
    static int Y(const GUiText* p) { return p->Rect().TopLeft().Y(); }
    std::vector<float> CameraPosition()
    {
        LFnNode camera;
        camera.SetObjectID(m_pStyle->GetHouseImage()->Camera());
        // The engine call fills position, facing and up together; only the position is compared.
        float p[3], f[3], u[3];
        camera.GetPosition(p, f, u);
        return {p[0], p[1], p[2]};
    }
    int CamLines() const
    {
        // Counts from the end of Begin and is never set back, so tests compare running totals: 1
        // after the first creature without "cam", and still 1 after one that has it.
        int n = 0;
        for (const auto& m : m_pLog->Messages())
            n += m.sText == "can't find 'cam' part" ? 1 : 0;
        return n;
    }
    static void ExpectNear(const std::vector<float>& got, const float* pWant, const char* pWhat)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pWant[i], got[i], 0.01f) << pWhat << " " << i;
    }

    TempFolder m_Files;
    TCtUiHouseStyleSelect* m_pStyle = nullptr;
    std::unique_ptr<LogCapture> m_pLog;
};
} // namespace

// Styles 0 to 2 have rows and 3 has none. Going back from 0 skips 3 and lands on 2; going forward
// from 2 skips 3 again and lands on 0. The model count runs 1, 2, 2, 3: a model is added on the
// first visit to a style and kept until the reset.
TEST_F(HouseStyleSelectNetTest, StylesWrapOverTheStyleWithoutARowAndKeepTheirModels)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_FALSE(Locked("TCtUiHouseStyleSelect"));
    ASSERT_NO_FATAL_FAILURE(Restyle());
    EXPECT_TRUE(m_pStyle->IsVisible());
    EXPECT_TRUE(Locked("TCtUiHouseStyleSelect"));
    EXPECT_EQ(0, m_pStyle->GetStyleIndex());
    TCtHouseUIModel* pFirst = m_pStyle->GetCurrentModel();
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pFirst->GetNode());
    // The node id is kept beside the pointer, because a model object could stay the same while its
    // node was loaded again.
    const NODEid idFirst = pFirst->GetNode()->GetNodeID();
    EXPECT_NE(0u, idFirst);
    const float afFallback[3] = {-273.958f, -474.516f, 350.981f};
    ExpectNear(CameraPosition(), afFallback, "a model file");
    // Style 0 is a plain model file, so the fallback position is used without a complaint in the
    // log.
    EXPECT_EQ(0, CamLines());

    // Back from 0 over style 3, which has no row, to the creature without "cam".
    Click(m_pStyle->GetPrevStyleButton());
    EXPECT_EQ(2, m_pStyle->GetStyleIndex());
    ASSERT_NE(nullptr, m_pStyle->GetCurrentModel());
    EXPECT_NE(nullptr, m_pStyle->GetCurrentModel()->GetCreature());
    // Style 2 is a creature lacking the part: one log line, and the same fallback position.
    EXPECT_EQ(1, CamLines());
    ExpectNear(CameraPosition(), afFallback, "no cam part");

    // Forward from the last wraps to 0: its model is the one loaded first.
    Click(m_pStyle->GetNextStyleButton());
    EXPECT_EQ(0, m_pStyle->GetStyleIndex());
    EXPECT_EQ(pFirst, m_pStyle->GetCurrentModel());
    EXPECT_EQ(idFirst, pFirst->GetNode()->GetNodeID());
    EXPECT_EQ(2, m_pStyle->GetModelCount());

    Click(m_pStyle->GetNextStyleButton());
    EXPECT_EQ(1, m_pStyle->GetStyleIndex());
    EXPECT_EQ(3, m_pStyle->GetModelCount());
    EXPECT_EQ(1, CamLines());
    // The camera stands where the creature's "cam" part is; moved, the next visit follows it.
    LFnCharacter character;
    character.SetObjectID(m_pStyle->GetCurrentModel()->GetCreature()->IGetCharacter());
    LFnNode cam;
    cam.SetObjectID(character.Find("cam"));
    ASSERT_NE(0u, cam.GetObjectID());
    const float afFacing[3] = {0.0f, 1.0f, 0.0f}, afUp[3] = {0.0f, 0.0f, 1.0f};
    // The part is moved inside the model already loaded. Leaving and returning must place the
    // camera anew from it, and the unchanged count of 3 shows that the model was not loaded again.
    cam.SetPosition(hs::kCam, afFacing, afUp);
    Click(m_pStyle->GetPrevStyleButton());
    Click(m_pStyle->GetNextStyleButton());
    ExpectNear(CameraPosition(), hs::kCam, "the cam part");
    EXPECT_EQ(3, m_pStyle->GetModelCount());

    // Reset closes without a word in mode 1 and drops the models.
    m_pStyle->ResetUI();
    EXPECT_FALSE(m_pStyle->IsOpened());
    EXPECT_FALSE(m_pStyle->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseStyleSelect"));
    EXPECT_EQ(0, m_pStyle->GetModelCount());
    // Without the fence a count of 0 could just mean that a request was still on its way.
    ASSERT_TRUE(Fence());
    EXPECT_EQ(0, Count("region recv 11550"));
}

TEST_F(HouseStyleSelectNetTest, ColourTypesCycleAndAChangeReloadsTheModelOnce)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(Restyle());
    // Style 0 has colour types 0 to 3, so one step past 3 gives 0, and one step back from 0 gives
    // 3.
    const std::vector<int> kForward = {1, 2, 3, 0};
    for (int iWant : kForward)
    {
        Click(m_pStyle->GetNextColorButton());
        EXPECT_EQ(iWant, m_pStyle->GetColorType());
        ASSERT_NE(nullptr, m_pStyle->GetCurrentModel());
        EXPECT_EQ(iWant, m_pStyle->GetCurrentModel()->GetColorType());
        // The file name carries the colour as a suffix except for 0: colour 0 is "hsA", colour 2
        // is "hsA2".
        const std::string sWant = iWant == 0 ? "hsA" : "hsA" + std::to_string(iWant);
        EXPECT_EQ(sWant, m_pStyle->GetCurrentModel()->GetNode()->GetFileName().c_str());
        // Still one model after each step: a colour change replaces the style's model, while a
        // style change adds one.
        EXPECT_EQ(1, m_pStyle->GetModelCount());
    }
    for (int iWant : {3, 2, 1, 0})
    {
        Click(m_pStyle->GetPrevColorButton());
        EXPECT_EQ(iWant, m_pStyle->GetColorType());
    }
    // Colour 2 asks for a growth level the house lacks: coloured, not held back.
    Click(m_pStyle->GetNextColorButton());
    Click(m_pStyle->GetNextColorButton());
    EXPECT_TRUE(m_pStyle->GetGrowthValue()->IsVisible());
    EXPECT_EQ("2", Text(m_pStyle->GetGrowthValue()));
    EXPECT_TRUE(TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetGrowthValue()));
    // Growth differs from level, cost and material here: its warning leaves OK on screen.
    EXPECT_TRUE(m_pStyle->GetOKButton()->IsVisible());

    // A style change starts at colour 0; a style without colour types stays there.
    Click(m_pStyle->GetNextStyleButton());
    EXPECT_EQ(0, m_pStyle->GetColorType());
    TCtHouseUIModel* pCreature = m_pStyle->GetCurrentModel();
    Click(m_pStyle->GetNextColorButton());
    Click(m_pStyle->GetPrevColorButton());
    EXPECT_EQ(0, m_pStyle->GetColorType());
    // The same pointer after both clicks shows that no reload took place.
    EXPECT_EQ(pCreature, m_pStyle->GetCurrentModel());
    EXPECT_FALSE(m_pStyle->GetGrowthValue()->IsVisible());
}

TEST_F(HouseStyleSelectNetTest, TheLinesShowWhatIsMissingAndOKWaitsForIt)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    Wood(2);
    ASSERT_NO_FATAL_FAILURE(Restyle());
    // Mode 1: level, cost, growth, item from y 229 in steps of 15, values at x 96.
    EXPECT_EQ(229, Y(m_pStyle->GetLevelValue()));
    EXPECT_EQ(244, Y(m_pStyle->GetCostValue()));
    EXPECT_EQ(259, Y(m_pStyle->GetGrowthValue()));
    EXPECT_EQ(274, Y(m_pStyle->GetItemValue()));
    EXPECT_EQ(96, m_pStyle->GetItemValue()->Rect().TopLeft().X());
    EXPECT_EQ("4", Text(m_pStyle->GetLevelValue()));
    EXPECT_EQ("30", Text(m_pStyle->GetCostValue()));
    EXPECT_FALSE(m_pStyle->GetItemValue()->IsVisible()) << "style 0 needs no material";
    EXPECT_TRUE(m_pStyle->GetColorTitle()->IsVisible());
    EXPECT_TRUE(m_pStyle->GetOKButton()->IsVisible()) << "AP equal to the cost";
    EXPECT_FALSE(TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetCostValue()));

    const struct
    {
        int iLevel, iAP;
        bool bLevelRed, bCostRed;
    } kCases[] = {{4, 29, false, true}, {3, 30, true, false}, {4, 31, false, false}};
    // Each case is one step around the need of level 4 and 30 AP: 29 AP turns the cost red, level
    // 3 turns the level red, and 31 AP passes. The window is closed before the attributes change,
    // so that Restyle works the lines out again.
    for (const auto& c : kCases)
    {
        m_pStyle->ResetUI();
        Attributes(c.iLevel, c.iAP);
        ASSERT_NO_FATAL_FAILURE(Restyle());
        EXPECT_EQ(c.bLevelRed, TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetLevelValue())) << c.iLevel;
        EXPECT_EQ(c.bCostRed, TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetCostValue())) << c.iAP;
        EXPECT_EQ(!c.bLevelRed && !c.bCostRed, (bool)m_pStyle->GetOKButton()->IsVisible()) << c.iAP;
    }

    // Style 2 wants three pieces of wood; two are in the backpack.
    Click(m_pStyle->GetPrevStyleButton());
    // The last case left level 4 and 31 AP, so from here on only the wood can hold OK back.
    ASSERT_EQ(2, m_pStyle->GetStyleIndex());
    EXPECT_TRUE(m_pStyle->GetItemLabel()->IsVisible());
    EXPECT_EQ("Wood x 3", Text(m_pStyle->GetItemValue()));
    EXPECT_TRUE(TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetItemValue()));
    EXPECT_FALSE(m_pStyle->GetOKButton()->IsVisible());
    Wood(3);
    // Leaving style 2 and coming back makes the window count the wood again; the same detour below
    // makes it format the text again.
    Click(m_pStyle->GetNextStyleButton());
    Click(m_pStyle->GetPrevStyleButton());
    EXPECT_FALSE(TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetItemValue()));
    EXPECT_TRUE(m_pStyle->GetOKButton()->IsVisible());

    // A table text taking other arguments gives the default.
    ASSERT_NO_FATAL_FAILURE(Strings({"1378", "%d of %s"}));
    Click(m_pStyle->GetNextStyleButton());
    Click(m_pStyle->GetPrevStyleButton());
    EXPECT_EQ("Wood x 3", Text(m_pStyle->GetItemValue()));
}

TEST_F(HouseStyleSelectNetTest, ARestyleAsksForTheStyleAndColourShownAndCancelSaysNothing)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(Restyle());
    Click(m_pStyle->GetCancelButton());
    EXPECT_FALSE(m_pStyle->IsOpened());
    ASSERT_NO_FATAL_FAILURE(Restyle());
    Click(m_pStyle->GetCloseButton());
    ASSERT_NO_FATAL_FAILURE(Restyle());
    Click(m_pStyle->GetNextColorButton());
    Click(m_pStyle->GetOKButton());
    EXPECT_FALSE(m_pStyle->IsOpened());
    EXPECT_FALSE(Locked("TCtUiHouseStyleSelect"));
    ASSERT_TRUE(Run([&] { return Count("region recv 11579 house=3 style=0 color=1") == 1; }))
        << ::testing::PrintToString(m_Seen);
    // Matching by prefix also catches a request with other fields, such as one sent by the earlier
    // Cancel or Close.
    EXPECT_EQ(1, (int)std::count_if(m_Seen.begin(), m_Seen.end(),
                                    [](const std::string& s) { return s.rfind("region recv 11579", 0) == 0; }));
    EXPECT_EQ(0, Count("region recv 11550"));
}

TEST_F(HouseStyleSelectNetTest, ABuyShowsNoColoursAndSendsTheStyleOrTheUnlock)
{
    ASSERT_NO_FATAL_FAILURE(Begin(BuyLockAnswer(0)));
    ASSERT_NO_FATAL_FAILURE(Buy());
    // Mode 0: level, cost, item, growth from y 218 in steps of 20; the region's cost.
    EXPECT_EQ(218, Y(m_pStyle->GetLevelValue()));
    EXPECT_EQ(238, Y(m_pStyle->GetCostValue()));
    EXPECT_EQ(258, Y(m_pStyle->GetItemValue()));
    EXPECT_EQ(278, Y(m_pStyle->GetGrowthValue()));
    EXPECT_EQ("40", Text(m_pStyle->GetCostValue()));
    // The player has the 30 AP of a restyle, short of the 40 a building costs here, so OK stays
    // hidden until the AP is raised below.
    EXPECT_TRUE(TCtUiHouseStyleSelect::IsWarning(m_pStyle->GetCostValue()));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (GUiView* p : {static_cast<GUiView*>(m_pStyle->GetColorTitle()),
                       static_cast<GUiView*>(m_pStyle->GetPrevColorButton()),
                       static_cast<GUiView*>(m_pStyle->GetNextColorButton()),
                       static_cast<GUiView*>(m_pStyle->GetGrowthValue()),
                       static_cast<GUiView*>(m_pStyle->GetItemValue())})
        EXPECT_FALSE(p->IsVisible());
    EXPECT_FALSE(m_pStyle->GetOKButton()->IsVisible());

    Click(m_pStyle->GetCancelButton());
    ASSERT_TRUE(Run([&] { return Count("region recv 11550") == 1; })) << ::testing::PrintToString(m_Seen);

    Attributes(hs::kNeedLevel, hs::kBuildAP);
    ASSERT_NO_FATAL_FAILURE(Buy());
    EXPECT_TRUE(m_pStyle->GetOKButton()->IsVisible());
    // Back from style 0 skips 3 and gives 2, the value expected in the request.
    Click(m_pStyle->GetPrevStyleButton());
    Click(m_pStyle->GetOKButton());
    ASSERT_TRUE(Run([&] { return Count("region recv 11549 value=2") == 1; })) << ::testing::PrintToString(m_Seen);
    // Still the one line from the cancel above: confirming a style does not give the lock back as
    // well.
    EXPECT_EQ(1, Count("region recv 11550"));
}

TEST_F(HouseStyleSelectNetTest, AFailedBuyOpeningAfterARestyleStillGivesTheLockBack)
{
    ASSERT_NO_FATAL_FAILURE(Begin(BuyLockAnswer(0)));
    // The earlier restyle leaves mode 1 behind in the window, where closing sends nothing. The
    // failed opening must go by the mode it was asked for, 0, or the lock would stay held.
    ASSERT_NO_FATAL_FAILURE(Restyle());
    m_pStyle->ResetUI();
    // The region now names a city without offers.
    m_Data.GetSceneFNEntry(17)->m_iValue7 = hs::kCityRegion + 1;
    m_pHouses->AskBuyHouseLock(kEmptyPlot, 0);
    ASSERT_TRUE(Run([&] { return Count("region recv 11550") == 1; })) << ::testing::PrintToString(m_Seen);
    EXPECT_FALSE(m_pStyle->IsOpened());
    EXPECT_FALSE(m_pStyle->IsVisible());
    EXPECT_FALSE(Locked("TCtUiHouseStyleSelect"));
}

TEST_F(HouseStyleSelectNetTest, ASizeWithoutStylesOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(Begin());
    // Size 3 has the region's offer but no style.
    for (int iMode : {1, 0})
        m_pStyle->Open(3, iMode, kEmptyPlot, 0);
    EXPECT_FALSE(m_pStyle->IsOpened());
    EXPECT_EQ(nullptr, m_pStyle->GetCurrentModel());
    // Mode 1 fails silently and mode 0 gives the lock back, so the two openings make exactly one
    // line.
    ASSERT_TRUE(Run([&] { return Count("region recv 11550") == 1; })) << ::testing::PrintToString(m_Seen);
}
