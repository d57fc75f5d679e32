// The city viewer over a small city written by the scene-file writer: building kinds by name, the
// pickable nodes, kind centres, highlights and the region requests through the player system.
#include "Brookfen/Stage/TCtCityViewer.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiCityView.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
#include "KLib/Utility/GUtTable.h"
#include "support/SceneFileFixtures.h"
#include "support/StageFixtures.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"
#include "support/UiFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using Requests = std::vector<std::tuple<int, int, int>>;

// Writes down each region request instead of carrying it out. It holds only a reference, so the
// vector has to outlive the stage that uses this player system.
class RgnPlayers : public TCtPlayerSystem
{
  public:
    RgnPlayers(GDsApp* p, Requests& requests) : TCtPlayerSystem(p), m_Requests(requests) {}
    void ChangeRgn(int iOID, int iRgn, int iEntry) override { m_Requests.emplace_back(iOID, iRgn, iEntry); }
    Requests& m_Requests;
};

// The stage asks its installed factory for a player system. This one hands out the recording kind,
// which is how a viewer's request, made through the stage, ends up in the test's vector.
class RgnFactory : public qmtest::NullStageFactory
{
  public:
    explicit RgnFactory(Requests& requests) : m_Requests(requests) {}
    TCtPlayerSystem* CreatePlayerSystem(TCtClient* pClient) override
    {
        return new RgnPlayers(pClient, m_Requests);
    }
    Requests& m_Requests;
};

// Opens the protected steps a frame would reach through picking.
class OpenViewer : public TCtCityViewer
{
  public:
    using TCtCityViewer::TCtCityViewer;
    using TCtCityViewer::_ClearHighlight;
    using TCtCityViewer::_Highlight;
};

// Gives each test a fresh 3D world and the town scene on disk. The dominator is reset and
// initialised before the universe is made, and TearDown goes in reverse, universe first.
class TCtCityViewerTest : public UiFixture
{
  protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        MSnDominator::ResetForTests();
        MSnDominator::Initialize();
        m_pUniverse = std::make_unique<MSnUniverse>(0);
        qmtest::WriteSceneFiles(qmtest::TownScene(), m_Folder.Path());
        m_sScene = (std::filesystem::path(m_Folder.Path()) / "town.sps").string();
    }
    void TearDown() override
    {
        m_pUniverse.reset();
        MSnDominator::ResetForTests();
        UiFixture::TearDown();
    }
    // A named model of the city at (x, y).
    MSnModel* AddBuilding(TCtCityViewer& viewer, const char* pName, float fX, float fY)
    {
        const float faPos[3] = {fX, fY, 0.0f};
        // The model has no 3D node, since these tests need only its name and position. It joins
        // the viewer's space but is not counted until the viewer next collects, through Show or
        // UpdateKindCentres.
        auto* pModel = new MSnModel(static_cast<G3DNode*>(nullptr), viewer.GetSpace(), faPos, nullptr, nullptr, FALSE);
        pModel->Name(GUtString(pName));
        viewer.GetSpace()->AddToClassList(new MSnObjPtrListData(pModel, TRUE));
        return pModel;
    }

    TempFolder m_Folder;
    std::string m_sScene;
    std::unique_ptr<MSnUniverse> m_pUniverse;
};
} // namespace

TEST(TCtCityViewerKinds, TheFirstKeyInTableOrderNamesTheKindCaseSensitively)
{
    // A key may stand anywhere in the name, so house_objsmi is kind 2. When two keys are present
    // the table order decides, not the place in the name: objgov (1) comes before objsmi (2), so
    // both x_objgov_objsmi and objsmi_objgov give 1. Upper case does not match, and a name without
    // a key, or an empty one, gives -1.
    const struct
    {
        const char* pName;
        int iKind;
    } cases[] = {
        {"objhou_12", 0}, {"house_objsmi", 2}, {"OBJHOU", -1},       {"x_objgov_objsmi", 1},
        {"objbls", 11},   {"tree", -1},        {"objsmi_objgov", 1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.iKind, TCtCityViewer::KindOfName(c.pName)) << c.pName;
}

TEST_F(TCtCityViewerTest, ShowingCollectsTheNamedBuildingsAndMakesItsCameraActive)
{
    OpenViewer viewer(nullptr, m_sScene.c_str(), "Harbour", 7, 8, 800, 600);
    EXPECT_STREQ("town", viewer.GetSpace()->GetSceneName());
    EXPECT_EQ("Harbour", std::string(viewer.GetCityName().c_str()));
    AddBuilding(viewer, "objhou_12", 10, 20);
    AddBuilding(viewer, "objsmi_a", 30, 40);
    AddBuilding(viewer, "tree", 0, 0);
    EXPECT_FALSE(viewer.IsShown());
    viewer.Show(TRUE);
    EXPECT_TRUE(viewer.IsShown());
    // The tree has no kind key, so two of the three models are pickable. They were added after the
    // viewer was built, which shows that Show does the collecting and not the constructor.
    EXPECT_EQ(2, viewer.GetPickableCount());
    EXPECT_EQ(viewer.GetCamera(), MSnCamera::ActiveCamera(0, 0));
    // A later show collects again from zero.
    viewer.Show(TRUE);
    EXPECT_EQ(2, viewer.GetPickableCount());
    viewer.Show(FALSE);
    EXPECT_FALSE(viewer.IsShown());
}

TEST_F(TCtCityViewerTest, KindCentresAreTheMeanPositionAndAKindWithoutNodesIsNotValid)
{
    OpenViewer viewer(nullptr, m_sScene.c_str(), "Harbour", 7, 8, 800, 600);
    AddBuilding(viewer, "objsto_1", 10, 20);
    AddBuilding(viewer, "objsto_2", 30, 60);
    // Centres can be worked out without showing the city. The two objsto models are kind 3, with
    // their mean at ((10 + 30) / 2, (20 + 60) / 2) = (20, 40).
    viewer.UpdateKindCentres();
    float x = -1, y = -1;
    int bValid = -1;
    EXPECT_EQ(1, viewer.GetKindCentre(3, x, y, bValid));
    EXPECT_EQ(1, bValid);
    EXPECT_FLOAT_EQ(20.0f, x);
    EXPECT_FLOAT_EQ(40.0f, y);
    // The return value says whether the kind number exists, and bValid whether the city has such a
    // building. Kind 5 exists but has none, so the call succeeds with bValid 0 and a centre of (0,
    // 0); 12 is past the last kind, 11, and fails.
    EXPECT_EQ(1, viewer.GetKindCentre(5, x, y, bValid));
    EXPECT_EQ(0, bValid);
    EXPECT_EQ(0.0f, x);
    EXPECT_EQ(0.0f, y);
    EXPECT_EQ(0, viewer.GetKindCentre(12, x, y, bValid));
    EXPECT_EQ(0, viewer.IsKindValid(-1));
    EXPECT_EQ(1, viewer.IsKindValid(3));
}

TEST_F(TCtCityViewerTest, HighlightMovesFromOneKindToAnotherAndClears)
{
    OpenViewer viewer(nullptr, m_sScene.c_str(), "Harbour", 7, 8, 800, 600);
    viewer._Highlight(2);
    EXPECT_EQ(1, viewer.IsKindHighlighted(2));
    viewer._Highlight(3);
    EXPECT_EQ(0, viewer.IsKindHighlighted(2));
    EXPECT_EQ(1, viewer.IsKindHighlighted(3));
    // A number past the last kind is ignored: it neither highlights anything nor clears the
    // highlight on kind 3.
    viewer._Highlight(12);
    EXPECT_EQ(1, viewer.IsKindHighlighted(3));
    viewer._ClearHighlight();
    EXPECT_EQ(0, viewer.IsKindHighlighted(3));
}

TEST_F(TCtCityViewerTest, SelectingAKindAsksForItsRegionThroughThePlayerSystem)
{
    Requests requests;
    RgnFactory factory(requests);
    TCtCommonData data;
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    data.m_iOID = 4242;
    SetGameStageFactory(&factory);
    {
        // The inner block ends the viewer first and then the stage, while the factory, the common
        // data and the request vector are still in place. Only then are the globals put back.
        TCtGameStage stage(800, 600);
        OpenViewer viewer(&stage, "missing.sps", "Harbour", 7, 8, 800, 600);
        // A missing scene leaves nothing to pick, and a click picks nothing.
        EXPECT_EQ(1, viewer.OnLMouseUp(100, 100));
        EXPECT_EQ(1, viewer.OnLMouseDown(100, 100));
        // Each request names the player, a region and an entry of 50 plus the kind. Kind 0 goes to
        // the viewer's first region, 7, with entry 50; kind 11 goes to the second, 8, with entry
        // 61. The return value is 0 for valid and invalid kinds alike, so only the recorded list
        // shows that 12 and -1 asked for nothing.
        EXPECT_EQ(0, viewer.SelectKind(0));
        EXPECT_EQ(0, viewer.SelectKind(11));
        EXPECT_EQ(0, viewer.SelectKind(12));
        EXPECT_EQ(0, viewer.SelectKind(-1));
    }
    SetGameStageFactory(nullptr);
    g_pCommonData = pSaved;
    EXPECT_EQ(requests, Requests({{4242, 7, 50}, {4242, 8, 61}}));
}

// The statistics overlay belongs to the stage; it is tested here over the same world.
TEST_F(TCtCityViewerTest, StatisticsKeepTheirMemoryFiguresFor201FramesWhileTheFrameRateMoves)
{
    Requests requests;
    qmtest::NullStageFactory factory;
    TCtCommonData data;
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    SetGameStageFactory(&factory);
    {
        TCtGameStage stage(800, 600);
        auto memoryPart = [&] {
            const std::string s = stage.GetStatisticsLine(0);
            return s.substr(s.find("vram(f)"));
        };
        // Takes the label with its number, such as fps: 0.00. The search for the closing space
        // starts 5 characters on, past the 4 of the label and the space after it; from an earlier
        // start it would stop at that space and lose the number.
        auto fpsPart = [&] {
            const std::string s = stage.GetStatisticsLine(0);
            const size_t at = s.find("fps:");
            return s.substr(at, s.find(' ', at + 5) - at);
        };
        m_Clock.Advance(0.5);
        stage.ShowStatistics();
        EXPECT_EQ(0u, std::string(stage.GetStatisticsLine(0)).find("res. ver:Jul 28 2025,2.4.0. fps:"));
        EXPECT_STREQ("CurSpace:???, CurRooms:-1, TotalRooms:0", stage.GetStatisticsLine(2));
        EXPECT_EQ(0u, std::string(stage.GetStatisticsLine(1)).find("polys:"));
        const std::string sMemory = memoryPart();
        std::string sFps = fpsPart();
        for (int i = 2; i <= 200; ++i)
        {
            // Each frame is shorter than the one before, 0.25, then about 0.167, then 0.125, so an
            // average over the period keeps moving. With equal steps it could stay the same and
            // the check against the last frame's figure would fail.
            m_Clock.Advance(0.5 / i);
            stage.ShowStatistics();
            EXPECT_EQ(sMemory, memoryPart()) << i;
            EXPECT_NE(sFps, fpsPart()) << i;
            sFps = fpsPart();
        }
        // The 201st frame starts a new period: the counter and the stopwatch start again.
        stage.ShowStatistics();
        // The clock did not move before this frame, so no time has passed in the new period and
        // the rate reads 0.00.
        EXPECT_NE(std::string::npos, std::string(stage.GetStatisticsLine(0)).find("fps: 0.00"));
    }
    SetGameStageFactory(nullptr);
    g_pCommonData = pSaved;
}

TEST_F(TCtCityViewerTest, WithoutAnOwnPlayerTheCityViewNeitherOpensNorCloses)
{
    qmtest::NullStageFactory factory;
    TCtCommonData data;
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    SetGameStageFactory(&factory);
    {
        TCtGameStage stage(800, 600);
        // No TCtMe has been set in the player system. ShowCityView then returns 0 without making a
        // viewer, so there is nothing for HideCityView to close and it returns 0 too.
        EXPECT_EQ(0, stage.ShowCityView("Harbour", m_sScene.c_str(), 7, 8));
        EXPECT_EQ(nullptr, stage.GetCityViewer());
        EXPECT_EQ(0, stage.HideCityView());
    }
    SetGameStageFactory(nullptr);
    g_pCommonData = pSaved;
}

TEST_F(TCtCityViewerTest, TheCityViewShowsTheCaptionsOfTheKindsTheCityHasAndTheCityName)
{
    OpenViewer viewer(nullptr, m_sScene.c_str(), "Harbour", 7, 8, 800, 600);
    AddBuilding(viewer, "objhou_1", 10, 20);
    AddBuilding(viewer, "objsto_1", 30, 60);
    TCtUiCityView screen(nullptr, 0, 0, 800, 600, GUiColor(255, 0, 255), FALSE, TRUE, nullptr);
    EXPECT_FALSE(screen.IsVisible());
    // Handing over the viewer already works out which kinds the city has: captions 0 and 3 are
    // visible before the screen itself is, and without the test calling Show on the viewer.
    screen.SetCityViewer(&viewer);
    EXPECT_TRUE(screen.GetCaption(0)->IsVisible());
    EXPECT_TRUE(screen.GetCaption(3)->IsVisible());
    screen.Visible(TRUE, TRUE);
    for (int i = 0; i < TCtUiCityView::kKinds; ++i)
        EXPECT_EQ(i == 0 || i == 3, bool(screen.GetCaption(i)->IsVisible())) << i;
    EXPECT_STREQ("Harbour", screen.GetNameButton()->Caption().c_str());
    EXPECT_TRUE(screen.GetNameButton()->IsVisible());
    EXPECT_TRUE(screen.GetCloseButton()->IsVisible());
    // A caption picks its kind; the name button does nothing.
    EXPECT_EQ(0, screen.OnLClick(screen.GetCaption(3)));
    EXPECT_EQ(1, screen.OnLClick(screen.GetNameButton()));
    EXPECT_EQ(1, screen.OnEvent(&screen, GUiEvent(GUIEVENT_MOUSE_MOVE, 1, 2)));
    EXPECT_EQ(0, screen.OnEvent(&screen, GUiEvent(GUIEVENT_R_MOUSE_UP, 1, 2)));
    screen.Visible(FALSE, TRUE);
    for (int i = 0; i < TCtUiCityView::kKinds; ++i)
        EXPECT_FALSE(screen.GetCaption(i)->IsVisible()) << i;
    EXPECT_FALSE(screen.GetNameButton()->IsVisible());
    screen.SetCityViewer(nullptr);
    // A caption click has to cope with a null viewer, since the screen outlives its link to one;
    // it gives the same 0 as a click that picks.
    EXPECT_EQ(0, screen.OnLClick(screen.GetCaption(3)));
}

namespace
{
// The region requests recorded, and the stage's real scene and 3D control, whose projection places the
// captions.
class CityStageFactory : public RgnFactory
{
  public:
    using RgnFactory::RgnFactory;
    // The call names the base factory to go past the null parts of RgnFactory. Placing captions
    // needs a scene and a working projection, while the player system stays the recording one.
    TCtGameScene* CreateScene() override { return TCtGameStageFactory::CreateScene(); }
    TCt3DControl* Create3DControl(int iWidth, int iHeight) override { return new TCt3DControl(iWidth, iHeight); }
};
} // namespace

TEST_F(TCtCityViewerTest, TheStagesCityViewPutsTheCaptionsOfItsKindsAtTheirProjectedCentres)
{
    // The stage loads its own universe: the fixture's goes first.
    m_pUniverse.reset();
    Requests requests;
    CityStageFactory factory(requests);
    TCtGameUiSystem ui(nullptr, 800, 600);
    TCtCommonData data;
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    data.m_pGameUiSystem = &ui;
    data.m_iOID = 4242;
    data.m_iRegionID = 17;
    // One row of 84 cells, all 0 but two: cell 0 repeats the region ID set above, so the stage can
    // find its row, and cell 2 is the scene path without the .sps ending.
    std::vector<std::string> cells(84, "0");
    cells[0] = "17";
    cells[2] = (std::filesystem::path(m_Folder.Path()) / "town").string();
    std::unique_ptr<GUtTableListData> pRow(qmtest::MakeTable(0, {1, 84}, cells));
    ASSERT_TRUE(data.m_SceneFNTable.LoadTable(pRow.get()));
    // The screens were made before this stage, as when the UI is kept from the last region's stage: the
    // city view reaches the stage it serves now.
    ui.CreateAllUI(0);
    ui.CreateAllUI(1);
    SetGameStageFactory(&factory);
    {
        TCtGameStage stage(800, 600);
        ASSERT_NE(nullptr, stage.Get3DControl());
        auto* pMe = new TCtMe();
        pMe->GetAppearanceAttrObj()->m_iPlayerOID = 4242;
        ASSERT_TRUE(stage.GetPlayerSystem()->SetMe(pMe));
        auto* pScreen = dynamic_cast<TCtUiCityView*>(ui.Get(TCTGAMEUISYSTEM_CITYVIEW));
        ASSERT_NE(nullptr, pScreen);

        // The stage keeps its viewer: the city's buildings go into its space, then the view opens anew.
        ASSERT_EQ(1, stage.ShowCityView("Harbour", m_sScene.c_str(), 7, 8));
        ASSERT_EQ(1, stage.HideCityView());
        TCtCityViewer* pViewer = stage.GetCityViewer();
        ASSERT_NE(nullptr, pViewer);
        AddBuilding(*pViewer, "objhou_1", 10, 20);
        AddBuilding(*pViewer, "objhou_2", 30, 40);
        AddBuilding(*pViewer, "objsto_1", -50, 60);
        ASSERT_EQ(1, stage.ShowCityView("Harbour", m_sScene.c_str(), 7, 8));
        EXPECT_EQ(pViewer, pScreen->GetCityViewer());
        EXPECT_TRUE(pScreen->IsVisible());

        // Kind 0's centre is the mean of its two houses; the captions stand at the projected centres.
        const struct
        {
            int iKind;
            float fX, fY;
        } centres[] = {{0, 20.0f, 30.0f}, {3, -50.0f, 60.0f}};
        for (const auto& c : centres)
        {
            // The buildings stand at height 0, so the centre is projected with z 0. It is the
            // caption's top left corner, not its middle, that lands on the projected point.
            const float afPos[3] = {c.fX, c.fY, 0.0f};
            int iSX = 0;
            int iSY = 0;
            stage.Get3DControl()->WorldToScreen(iSX, iSY, afPos);
            EXPECT_NE(-999, iSX) << c.iKind;
            EXPECT_EQ(GUiPoint(iSX, iSY), pScreen->GetCaption(c.iKind)->Rect().TopLeft()) << c.iKind;
        }
        for (int i = 0; i < TCtUiCityView::kKinds; ++i)
            EXPECT_EQ(i == 0 || i == 3, bool(pScreen->GetCaption(i)->IsVisible())) << i;
        EXPECT_STREQ("Harbour", pScreen->GetNameButton()->Caption().c_str());

        // Caption 3 asks for the region of kind 3; the close button ends the view.
        EXPECT_EQ(0, pScreen->OnLClick(pScreen->GetCaption(3)));
        EXPECT_EQ(Requests({{4242, 8, 53}}), requests);
        // Closing unlinks the viewer from the screen but the stage keeps the object, so pViewer
        // can still be asked. A later caption click returns 0 as before, and only the unchanged
        // request count shows that it asked for nothing.
        EXPECT_EQ(1, pScreen->OnLClick(pScreen->GetCloseButton()));
        EXPECT_EQ(nullptr, pScreen->GetCityViewer());
        EXPECT_FALSE(pViewer->IsShown());
        EXPECT_EQ(0, pScreen->OnLClick(pScreen->GetCaption(3)));
        EXPECT_EQ(1u, requests.size());
    }
    SetGameStageFactory(nullptr);
    data.m_pGameUiSystem = nullptr;
    g_pCommonData = pSaved;
}
