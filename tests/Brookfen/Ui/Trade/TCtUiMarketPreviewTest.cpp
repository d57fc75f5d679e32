// The item mall's dressing-room figure over the game stage's real screens and the recording render device:
// its camera and light, the copy of the own player's look, try-ons that take a worn item off again, the
// robot form's camera place, the sex rule, undressing, the swing and the viewport following the window.
// A preview whose figure cannot be made stays off with a log line.
#include "Brookfen/Ui/Trade/TCtUiMarket.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Ui/TCtUiDressPreview.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/3D/G3DUniverse.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/objects/iL3DLight.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnNode.h"
#include "engine/world/iL3DScene.h"
#include "support/LogCapture.h"
#include "support/ManModelFixtures.h"
#include "support/MarketScreenFixtures.h"
#include "support/ReportCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A try-on is steered by the part number stored in the item's row, not by the id, so each comment
// gives the part and the slot it leads to. Id 7999, used further down, is left out on purpose: no
// row is loaded for it.
enum
{
    kDress = 7101,    // part 2: human fashion slot 2, woman's skin "dress_f"
    kHat = 7102,      // part 0: slot 0
    kRobotArm = 7103, // part 100: robot slot 0
    kRobotLeg = 7104, // part 101: robot slot 1
    kManOnly = 7105,  // part 3, restriction 1
    kWomanOnly = 7106, // part 3, restriction 2
    kNoPart = 7107,   // part 255
    kOdd = 7108,      // part 80: in neither slot map
};

class MallPreviewTest : public qmtest::MarketScreenTest
{
  protected:
    // The base fixture's step runs first and the load of this test's rows follows it. Both happen
    // before the screens exist, so the mall finds the rows when a test opens it.
    void BeforeScreens() override
    {
        MarketScreenTest::BeforeScreens();
        auto part = [](int iID, int iPart, int iSex, const char* pSkin)
        {
            // The skin name goes into both text columns, so a try-on finds the same name whichever
            // of the two the figure's sex selects.
            return qmtest::ValidItem(iID)
                .Set("m_iPart", iPart)
                .Set("m_iSex", iSex)
                .Set("m_sText1", pSkin)
                .Set("m_sText2", pSkin);
        };
        std::vector<qmtest::RowWriter> rows = {
            part(kDress, 2, 0, "dress_f"),     part(kHat, 0, 0, "hat"),          part(kRobotArm, 100, 0, "r_arm"),
            part(kRobotLeg, 101, 0, "r_leg"),  part(kManOnly, 3, 1, "man_top"),  part(kWomanOnly, 3, 2, "woman_top"),
            part(kNoPart, 255, 0, "nothing"), part(kOdd, 80, 0, "odd"),
        };
        std::unique_ptr<GUtTableListData> pRows(qmtest::MakeRowTable(0, rows));
        ASSERT_TRUE(m_pStage->Data().m_ItemTable.LoadTable(pRows.get()));
    }
    // The own player (sex given, normal mode) and the mall opened, which builds the preview.
    TCtMe* OpenAs(int iSex)
    {
        // The sex has to be set before ShowUi, because the first opening dresses the figure from
        // the own player. A change made afterwards needs DressPreviewAsMe to reach the figure.
        TCtMe* pMe = AddMe(5002, {1, 1, 1, 1, 1, 1}, 0);
        pMe->GetAppearanceAttrObj()->m_iSexType = iSex;
        Mall().ShowUi();
        return pMe;
    }
    TCtUiDressPreview& Preview() { return Mall().GetPreview(); }
    // The avatar pointer is dereferenced unchecked, so this and Slots() may be used only while the
    // preview is on.
    TCtPlayer& Figure() { return *Preview().Avatar(); }
    TPrAppearanceAttrObj& Slots() { return *Figure().GetAppearanceAttrObj(); }
    // The skin names of the figure's present model, as the engine took them.
    std::vector<std::string> Skins()
    {
        std::vector<std::string> v;
        // A missing model, or one of another class, gives an empty list. A null skin entry becomes
        // an empty string instead of being left out, so an index in the result stays the engine's
        // skin index.
        auto* pModel = dynamic_cast<G3DMSCreature*>(Figure().Object());
        if (!pModel)
            return v;
        G3DMSData& d = pModel->IMSData();
        for (int i = 0; i < d.SkinSize(); ++i)
            v.push_back(d.GetSkin(i) ? d.GetSkin(i)->c_str() : "");
        return v;
    }
    // The coordinates are copied out of the node, so a place taken before a try-on can still be
    // compared after the camera has moved.
    std::vector<float> CameraPlace()
    {
        const float* p = Preview().Camera()->MxCameraNode()->LPosition();
        return {p[0], p[1], p[2]};
    }
    static float Moved(const std::vector<float>& a, const std::vector<float>& b)
    {
        const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
        return std::sqrt(x * x + y * y + z * z);
    }
};

// A preview whose figure cannot be had.
class NoFigurePreview : public TCtUiDressPreview
{
  public:
    using TCtUiDressPreview::TCtUiDressPreview;

  protected:
    // Returning null here makes Create fail at the figure alone, with a valid view and a free
    // universe, so no model data has to be damaged for the test.
    TCtPlayer* _NewAvatar(int) override { return nullptr; }
};
} // namespace

TEST_F(MallPreviewTest, TheFirstOpeningBuildsTheFigureWithItsCameraLightAndName)
{
    OpenAs(0);
    ASSERT_TRUE(Preview().IsOn());
    MSnCamera& cam = *Preview().Camera();
    // The aspect ratio is the preview's width over its height, the same 117 by 187 that the
    // viewport test expects in pixels.
    EXPECT_FLOAT_EQ(117.0f / 187.0f, cam.AspectRatio());
    EXPECT_FLOAT_EQ(39.0f, cam.LengthOfFocus());
    EXPECT_FLOAT_EQ(0.86f, cam.Aperture());
    EXPECT_FLOAT_EQ(10.0f, cam.NearPlane());
    EXPECT_FLOAT_EQ(10000.0f, cam.FarPlane());
    // The camera holds its target as a node pointer, so the avatar is cast to that base before the
    // two addresses are compared.
    EXPECT_EQ(static_cast<MSnNodeEx*>(Preview().Avatar()), cam.MxSrcTargetNode());
    EXPECT_EQ(eUiUniverseIndex_Market, Preview().Universe()->BelongUniverseIndex());

    iL3DScene* pScene = KxFindScene(Mall().GetPreviewView()->Scene().GetObjectID());
    ASSERT_NE(nullptr, pScene);
    std::vector<iL3DLight*> lights;
    // The engine's list is walked by hand and collected, so that the check can demand exactly one
    // light: a second one left in the scene fails as surely as a missing one.
    for (iLSyListNode* n = pScene->GetGlobalLightList()->GetHead(); n; n = n->GetNext())
        lights.push_back(static_cast<iL3DLight*>(n->GetItem()));
    ASSERT_EQ(1u, lights.size());
    EXPECT_EQ(1, lights[0]->GetType());
    EXPECT_FLOAT_EQ(1000.0f, lights[0]->GetRange());
    float afPos[3] = {}, afFace[3] = {}, afUp[3] = {};
    lights[0]->GetPosition(afPos, afFace, afUp);
    EXPECT_EQ((std::vector<float>{200.0f, -200.0f, 300.0f}), (std::vector<float>(afPos, afPos + 3)));

    EXPECT_EQ("Hero", Text(Mall().GetPlayerNameText()));
    EXPECT_EQ(1, Figure().IsFashionMode());
    EXPECT_EQ(0, Figure().IsRobot());
    EXPECT_FALSE(Preview().IsRobotCamera());

    // A second opening builds nothing again.
    TCtUiDressPreview* pBefore = &Preview();
    // Comparing pointers shows that closing and reopening reuses both the preview and its figure;
    // equal looks would not prove that.
    TCtPlayer* pFigure = Preview().Avatar();
    Mall().CloseUi();
    Mall().ShowUi();
    EXPECT_EQ(pBefore, &Preview());
    EXPECT_EQ(pFigure, Preview().Avatar());
}

TEST_F(MallPreviewTest, ThePlayerInNormalModeIsCopiedThroughTheFigureFashionSlots)
{
    TCtMe* pMe = AddMe(5002, {1, 1, 1, 1, 1, 1}, 0);
    TPrAppearanceAttrObj& me = *pMe->GetAppearanceAttrObj();
    me.m_iSexType = 1;
    me.m_iHair = 3;
    me.m_iFace = 4;
    me.m_iRobotFormType = 2;
    pMe->SetMarketTime(1234567);
    me.m_iFashionMode = 0;
    // Each source array gets its own range: 900 for fashion, 800 for equipment, 600 for robot
    // equipment, 700 for robot fashion. A number found on the figure therefore tells which array
    // and which index it was copied from.
    me.m_iFashionItemNo[0] = 900;
    me.m_iFashionItemNo[1] = 901;
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        me.m_iEquipItemNo[i] = 800 + i;
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
    {
        me.m_iRobotEquipItemNo[i] = 600 + i;
        me.m_iRobotFashionItemNo[i] = 700 + i;
    }
    Mall().ShowUi();
    ASSERT_TRUE(Preview().IsOn());
    TPrAppearanceAttrObj& a = Slots();
    EXPECT_EQ(900, a.m_iFashionItemNo[0].GetValue()) << "slot 0 from the fashion slot";
    EXPECT_EQ(0, a.m_iFashionItemNo[1].GetValue()) << "slot 1 keeps the figure's own";
    // The equipment index runs one behind the fashion index: fashion slot 2 shows 801, which is
    // equipment slot 1. Equipment slot 0 (800) reaches no fashion slot, since fashion slot 0 comes
    // from the player's own fashion.
    for (int j = 2; j < PR_FASHION_NUM; ++j)
        EXPECT_EQ(800 + j - 1, a.m_iFashionItemNo[j].GetValue()) << j;
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        EXPECT_EQ(800 + i, a.m_iEquipItemNo[i].GetValue()) << i;
    // Both robot arrays of the figure are filled from the 600 range here. The 700 range must not
    // appear until the player is in fashion mode.
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
    {
        EXPECT_EQ(600 + i, a.m_iRobotEquipItemNo[i].GetValue()) << i;
        EXPECT_EQ(600 + i, a.m_iRobotFashionItemNo[i].GetValue()) << "normal mode: the equipment " << i;
    }
    EXPECT_EQ(1, Figure().GetSex());
    EXPECT_EQ(3, Figure().GetHair());
    EXPECT_EQ(4, Figure().GetFace());
    EXPECT_EQ(2, Figure().GetFormType());
    EXPECT_EQ(1234567, Figure().GetMarketTime());
    // The figure is in fashion mode although the player is not, so a look in normal mode has to
    // arrive through the figure's fashion slots.
    EXPECT_EQ(1, Figure().IsFashionMode());

    // Slot 1 keeps what the figure held; in fashion mode every slot is the player's fashion.
    a.m_iFashionItemNo[1] = 42;
    Mall().DressPreviewAsMe();
    EXPECT_EQ(42, a.m_iFashionItemNo[1].GetValue());
    me.m_iFashionMode = 1;
    // With the player in fashion mode the reset button copies all slots from the fashion arrays,
    // so slot 1 loses the 42 that the normal-mode copy had left alone.
    Mall().OnLClick(Mall().GetPreviewResetButton());
    EXPECT_EQ(901, a.m_iFashionItemNo[1].GetValue());
    EXPECT_EQ(700, a.m_iRobotFashionItemNo[0].GetValue());
}

TEST_F(MallPreviewTest, TheSameDressTriedTwiceIsWornThenTakenOffWithTwoRebuilds)
{
    OpenAs(0);
    const std::vector<std::string> plain = Skins();
    // Index 4 of the skin list is where the item of fashion slot 2 shows up. The names come back
    // in upper case, so the row's "dress_f" is compared as "DRESS_F".
    ASSERT_EQ(std::string("PFA01_02"), plain.at(4));
    Mall().TryOnItem(kDress);
    EXPECT_EQ(kDress, Slots().m_iFashionItemNo[2].GetValue());
    EXPECT_EQ(std::string("DRESS_F"), Skins().at(4)) << "the first rebuild wears it";
    // The slot already holds this id, so the same call now clears it to 0, and the figure falls
    // back to the plain skin it had before.
    Mall().TryOnItem(kDress);
    EXPECT_EQ(0, Slots().m_iFashionItemNo[2].GetValue());
    EXPECT_EQ(plain, Skins()) << "the second rebuild takes it off";
    EXPECT_EQ(0, Mall().GetPreviewForm());
}

TEST_F(MallPreviewTest, ARobotPartMovesTheCameraBackOnceAndAHumanPartBringsItHome)
{
    OpenAs(0);
    const std::vector<float> place0 = CameraPlace();
    Mall().TryOnItem(kRobotArm);
    EXPECT_EQ(1, Figure().IsRobot());
    EXPECT_EQ(kRobotArm, Slots().m_iRobotFashionItemNo[0].GetValue());
    EXPECT_EQ(1, Mall().GetPreviewForm());
    EXPECT_TRUE(Preview().IsRobotCamera());
    EXPECT_EQ(std::string("G_MAN"), dynamic_cast<G3DMSCreature*>(Figure().Object())->IMSData().SkeletonFile().c_str());
    // Back 70 along its face and 30 up along its up direction.
    const std::vector<float> place1 = CameraPlace();
    // The two shifts are at right angles, so the distance is the hypotenuse: the root of 4900 +
    // 900, about 76.16.
    EXPECT_NEAR(std::sqrt(70.0f * 70.0f + 30.0f * 30.0f), Moved(place0, place1), 1e-2f);
    EXPECT_GT(place1[2], place0[2]);

    // A second robot part leaves the camera where it is.
    Mall().TryOnItem(kRobotLeg);
    // The shift belongs to the change of form, not to the try-on. Applied for each robot part, it
    // would carry the camera further away with every item.
    EXPECT_FLOAT_EQ(0.0f, Moved(place1, CameraPlace()));
    Mall().TryOnItem(kHat);
    EXPECT_EQ(0, Figure().IsRobot());
    EXPECT_EQ(kHat, Slots().m_iFashionItemNo[0].GetValue());
    EXPECT_FALSE(Preview().IsRobotCamera());
    // The way home is the same shift undone in floats, hence a small tolerance where the unmoved
    // camera above is compared with zero.
    EXPECT_NEAR(0.0f, Moved(place0, CameraPlace()), 1e-3f);

    // The robot part is still worn on the robot's slot: tried again in the human form, it is put on again.
    Mall().TryOnItem(kRobotArm);
    EXPECT_EQ(kRobotArm, Slots().m_iRobotFashionItemNo[0].GetValue());
    // The figure is in the robot form by now, so this call finds the arm both worn and shown and
    // clears the slot.
    Mall().TryOnItem(kRobotArm);
    EXPECT_EQ(0, Slots().m_iRobotFashionItemNo[0].GetValue()) << "worn in the robot form: taken off";
}

TEST_F(MallPreviewTest, ItemsOfTheOtherSexOrWithoutSlotChangeNothing)
{
    struct Case
    {
        int iSex, iItem;
    };
    TCtMe* pMe = OpenAs(0);
    // Sex 1 refuses restriction 1 and sex 0 refuses restriction 2. The other two cases fail for
    // want of a slot (part 255) and for want of a row (7999).
    for (const Case& c : {Case{1, kManOnly}, Case{0, kWomanOnly}, Case{0, kNoPart}, Case{0, 7999}})
    {
        SCOPED_TRACE(c.iItem);
        pMe->GetAppearanceAttrObj()->m_iSexType = c.iSex;
        Mall().DressPreviewAsMe();
        ASSERT_EQ(c.iSex, Figure().GetSex());
        // The model's address is kept because a rebuild replaces the model. The same pointer
        // afterwards means that the refused item did not even cause a rebuild.
        G3DCreature* pModel = Figure().Object();
        const std::vector<std::string> before = Skins();
        Mall().TryOnItem(c.iItem);
        EXPECT_EQ(pModel, Figure().Object());
        EXPECT_EQ(before, Skins());
        EXPECT_EQ(0, Slots().m_iFashionItemNo[3].GetValue());
    }
    // The other way round the item is for the figure.
    Mall().TryOnItem(kManOnly);
    // The last case of the loop left the figure with sex 0, so the item refused for sex 1 is
    // accepted now and lands in slot 3.
    EXPECT_EQ(kManOnly, Slots().m_iFashionItemNo[3].GetValue());
    // A part code in neither map leaves the form and the slots as they were.
    Mall().TryOnItem(kOdd);
    EXPECT_EQ(kManOnly, Slots().m_iFashionItemNo[3].GetValue());
    EXPECT_EQ(0, Mall().GetPreviewForm());
}

TEST_F(MallPreviewTest, ClothOffEmptiesTheFormsSlotsButKeepsHairFaceAndSex)
{
    TCtMe* pMe = OpenAs(1);
    // The hair changes after the opening has dressed the figure, so the 5 expected below is the
    // player's present hair and not the one copied at the opening.
    pMe->GetAppearanceAttrObj()->m_iHair = 5;
    Mall().TryOnItem(kDress);
    // Equipment is written by hand to show that undressing empties this array as well as the
    // fashion slots.
    Slots().m_iEquipItemNo[1] = 77;
    Mall().OnLClick(Mall().GetClothOffText());
    for (int j = 0; j < PR_FASHION_NUM; ++j)
        EXPECT_EQ(0, Slots().m_iFashionItemNo[j].GetValue()) << j;
    EXPECT_EQ(0, Slots().m_iEquipItemNo[1].GetValue());
    EXPECT_EQ(5, Figure().GetHair());
    EXPECT_EQ(1, Figure().GetSex());

    // The robot form empties only the robot's slots.
    Mall().TryOnItem(kRobotArm);
    // The hat between the two robot parts switches to the human form and back. That leaves items
    // worn in both forms with the robot form showing, which the next check needs.
    Mall().TryOnItem(kHat);
    Mall().TryOnItem(kRobotLeg);
    ASSERT_EQ(1, Figure().IsRobot());
    Mall().ClothOff();
    EXPECT_EQ(0, Slots().m_iRobotFashionItemNo[0].GetValue());
    EXPECT_EQ(0, Slots().m_iRobotFashionItemNo[1].GetValue());
    EXPECT_EQ(kHat, Slots().m_iFashionItemNo[0].GetValue());
    // Undressing empties slots but does not change the form, so the camera stays in its robot
    // place.
    EXPECT_TRUE(Preview().IsRobotCamera());
}

TEST_F(MallPreviewTest, TheFigureSwingsFirstOnThe31stCallThenEvery11thAndTurnsBackAt45)
{
    OpenAs(0);
    TCtUiMarket& m = Mall();
    MSnNodeEx* pFigure = Preview().Camera()->MxTargetNode();
    ASSERT_NE(nullptr, pFigure);
    const float fFace0 = pFigure->Face()[0];
    LFnNode viewCamera;
    // The view's camera is a separate engine object reached by its id, so its turn is checked
    // apart from the figure's.
    viewCamera.SetObjectID(Mall().GetPreviewView()->Camera());
    float afPos[3] = {}, afFace[3] = {}, afUp[3] = {};
    viewCamera.GetPosition(afPos, afFace, afUp);
    const std::vector<float> turn0 = {afFace[0], afFace[1], afFace[2], afUp[0], afUp[1], afUp[2]};
    std::vector<int> calls, angles;
    // That makes 251 calls, enough for 21 steps; the 17 steps compared below are complete at call
    // 31 + 16 * 11 = 207.
    for (int i = 1; i <= 31 + 11 * 20; ++i)
    {
        const int iBefore = Preview().GetSwingAngle();
        m.OnControl(1);
        if (Preview().GetSwingAngle() != iBefore)
        {
            // A call is recorded only when the angle has changed, so the gaps between the recorded
            // numbers are the gaps between steps.
            calls.push_back(i);
            angles.push_back(Preview().GetSwingAngle());
        }
    }
    ASSERT_GE(calls.size(), 17u);
    EXPECT_EQ(31, calls[0]);
    for (size_t k = 1; k < calls.size(); ++k)
        EXPECT_EQ(11, calls[k] - calls[k - 1]) << k;
    // Steps of 3 reach 45 at the 15th step, and the 16th already goes back to 42, so the end value
    // is not repeated.
    const std::vector<int> expected = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 42, 39};
    EXPECT_EQ(expected, std::vector<int>(angles.begin(), angles.begin() + 17));
    // The run ends on the 21st step at an angle of 27, away from the starting direction, so the
    // figure's face has to differ.
    EXPECT_NE(fFace0, pFigure->Face()[0]) << "the figure turned";
    viewCamera.GetPosition(afPos, afFace, afUp);
    EXPECT_NE(turn0, (std::vector<float>{afFace[0], afFace[1], afFace[2], afUp[0], afUp[1], afUp[2]}))
        << "the view's own camera turned with it";

    // Hidden, the mall does not swing.
    m.CloseUi();
    const int iAngle = Preview().GetSwingAngle();
    // Thirty calls would contain at least two steps if the hidden mall still counted.
    for (int i = 0; i < 30; ++i)
        m.OnControl(1);
    EXPECT_EQ(iAngle, Preview().GetSwingAngle());
}

TEST_F(MallPreviewTest, TheViewportFollowsTheWindow)
{
    OpenAs(0);
    GUi3DView& v = *Mall().GetPreviewView();
    Mall().MoveTo(GUiPoint(100, 50));
    EXPECT_EQ(100, Mall().LX());
    int x = 0, y = 0, w = 0, h = 0;
    // The rectangle is in screen pixels. With the window at (100, 50), the view's own place of
    // (24, 40) inside it gives (124, 90).
    G3DUniverse::FindSlot(v.GWIdx())->FindViewport(v.VPIdx())->GetRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<int>{124, 90, 117, 187}), (std::vector<int>{x, y, w, h}));
}

TEST_F(MallPreviewTest, ASecondMallFindsItsUniverseTakenAndKeepsItsPreviewOff)
{
    OpenAs(0);
    qmtest::ReportCapture report;
    TCtUiMarket alone(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, nullptr);
    alone.ShowUi();
    EXPECT_FALSE(alone.GetPreview().IsOn());
    EXPECT_EQ(nullptr, alone.GetPreview().Avatar());
    EXPECT_TRUE(report.Contains("no universe: the preview of universe 7 stays off"));
    EXPECT_FALSE(report.Contains("Assert")) << report.All();
    // These calls reach a preview without a figure and must pass without touching one; the loop of
    // 31 calls then brings the first countdown step.
    alone.TryOnItem(kDress);
    alone.ClothOff();
    alone.DressPreviewAsMe();
    for (int i = 0; i < 31; ++i)
        alone.OnControl(1);
    EXPECT_EQ("MarketTrade is End", Text(alone.GetLimitValue())) << "the countdown goes on without the figure";
    EXPECT_TRUE(Preview().IsOn()) << "the first mall keeps its own";
}

TEST_F(MallPreviewTest, AFigureThatCannotBeMadeLeavesThePreviewOffWithALogLine)
{
    OpenAs(0);
    int iFree = 1;
    // An index already in use would end in the "no universe" message of the test above instead of
    // the missing figure, so a free one is looked for first.
    while (iFree < 10 && MSnDominator::GetUniverse(iFree, FALSE))
        ++iFree;
    ASSERT_LT(iFree, 10);
    GUi3DView view(0, 0, 50, 60, &Mall());
    view.Create();
    qmtest::ReportCapture report;
    NoFigurePreview preview(view, TCtUiDressPreview::Setup{iFree, 39.0f, 70.0f, 30, FALSE});
    EXPECT_FALSE(preview.Create(0, 0, 50, 60));
    EXPECT_FALSE(preview.IsOn());
    EXPECT_TRUE(report.Contains("no figure: the preview of universe " + std::to_string(iFree) + " stays off"));
    EXPECT_FALSE(report.Contains("Assert")) << report.All();
    EXPECT_EQ(nullptr, preview.Camera());
    EXPECT_FALSE(preview.DressAsMe(TRUE));
    EXPECT_FALSE(preview.ClothOff());
    // The request for the robot camera is dropped when there is no camera to move, and the
    // recorded form does not change either.
    preview.SetPreviewCameraForm(TRUE);
    EXPECT_FALSE(preview.IsRobotCamera());
    // The count still runs, nothing turns.
    for (int i = 0; i < 31; ++i)
        preview.Swing(1);
    EXPECT_EQ(3, preview.GetSwingAngle());
}

TEST_F(MallPreviewTest, ARobotTryOnBuildsTheManCharacterAndASkinNamedOutsideTheDataFolderStaysEmpty)
{
    TempFolder models;
    // The folder holds the four basic skins and the arm but no leg, so a leg can be loaded only
    // from the outside folder.
    qmtest::WriteManModel(models, {"g000_00", "g000_01", "g000_02", "g000_03", "r_arm"});
    qmtest::ReadModelsFrom(m_uWorld, models);
    // The leg's row names a skin by a path that leaves the folder; the file is there all the same.
    TempFolder outside;
    outside.Write("r_leg.kx3", qmtest::QuadModel(9.0f));
    // The loaded row is edited in place through a cast, since the lookup gives it as const. It
    // must be done before the leg is tried on, because the try-on reads the skin name from the
    // row.
    auto* pLeg = const_cast<TIsItemTableEntry*>(TCtUiStage::ItemRow(kRobotLeg));
    ASSERT_NE(nullptr, pLeg);
    pLeg->m_sText1 = GUtString((outside / "r_leg").c_str());

    OpenAs(0);
    Mall().TryOnItem(kRobotArm);
    auto* pModel = dynamic_cast<G3DMSCreature*>(Figure().Object());
    ASSERT_NE(nullptr, pModel);
    ASSERT_NE(0u, pModel->ICreatureNode()) << "the g_man skeleton loaded";
    // The arm takes the place of basic skin 0 and the other three basic skins stay. The last two
    // entries have no name, so the loop below looks for geometry in the first four only.
    EXPECT_EQ((std::vector<std::string>{"R_ARM", "G000_01", "G000_02", "G000_03", "", ""}), Skins());
    ASSERT_EQ(6, pModel->INumCurrentSkin());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(nullptr, KxFindNode(pModel->ISkinArray()[i])->GetFirstElement()) << i;

    LogCapture log;
    Mall().TryOnItem(kRobotLeg);
    // The model is fetched again because the try-on may have replaced it; the pointer from the
    // arm's try-on must not be used any more.
    pModel = dynamic_cast<G3DMSCreature*>(Figure().Object());
    ASSERT_NE(nullptr, pModel);
    ASSERT_EQ(6, pModel->INumCurrentSkin());
    const NODEid idLeg = pModel->ISkinArray()[1];
    ASSERT_NE(0u, idLeg);
    // The refused skin still gets its node, only without an element, so the six skin places stay
    // complete and the arm beside it stays loaded.
    EXPECT_EQ(nullptr, KxFindNode(idLeg)->GetFirstElement()) << "nothing loaded from outside";
    EXPECT_NE(nullptr, KxFindNode(pModel->ISkinArray()[0])->GetFirstElement());
    EXPECT_TRUE(log.Saw("it leaves the data folder"));
}
