// The robot room over the game stage's real screens and player system: durability markers and masks, the
// fix cost and its money check with what goes out, the slot rules, closing with its lock and request, the
// robot preview on the recording device (skins, camera, light, sway), the tips and the player code's calls.
#include "Brookfen/Ui/Craft/TCtUiRobot.h"

#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DNodeCache.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiTouch.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnNode.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/PreviewFixtures.h"
#include "support/TempFolder.h"
#include "support/TradeScreenFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
enum
{
    kArm = 8001,    // part 52, level 3, 100 points
    kCannon = 8002, // part 101 (category 4), level 3, 100 points
    kWing = 8003,   // part 155 (group 1), level 2, 50 points
    kLeg = 8004,    // robot skin "leg_b"
    kStray = 8005,  // a skin name that leaves the data folder
    kAmmo = 8006,
};

// Runs the robot room inside the trade screen fixture, with item rows of its own. Tests dress the
// player with Wear, which changes only the player's data; the room shows it after an opening, a
// rebuild or a notification.
class RobotRoomTest : public qmtest::TradeScreenTest
{
  protected:
    void BeforeScreens() override
    {
        // The stage makes the room through this entry, so the tests get a Controlled wrapper in
        // place of the plain class.
        m_pUi->m_Makers[TCtUiRobotRoom::kScreenID] = [this](TCtGameUiSystem* p)
        {
            return new qmtest::Controlled<TCtUiRobotRoom>(m_Control, GUiColor(255, 0, 255), TRUE, TRUE,
                                                          static_cast<GUiView*>(p));
        };
        m_ExtraRows = {
            qmtest::ValidItem(kArm)
                .Set("m_iPart", 52)
                .Set("m_iItemLV", 3)
                .Set("m_iMaxEnduring", 100)
                .Set("m_sIconName", "arm")
                .Set("m_sName", "Arm")
                .Set("m_sText1", "arm_b"),
            qmtest::ValidItem(kCannon).Set("m_iPart", 101).Set("m_iItemLV", 3).Set("m_iMaxEnduring", 100),
            qmtest::ValidItem(kWing).Set("m_iPart", 155).Set("m_iItemLV", 2).Set("m_iMaxEnduring", 50),
            qmtest::ValidItem(kLeg).Set("m_iPart", 53).Set("m_iMaxEnduring", 100).Set("m_sText1", "leg_b"),
            qmtest::ValidItem(kStray)
                .Set("m_iPart", 53)
                .Set("m_iMaxEnduring", 100)
                .Set("m_sText1", "..\\x\\leg_b"),
            qmtest::ValidItem(kAmmo)
                .Set("m_sName", "Shells")
                .Set("m_sIconName", "shells")
                .Set("m_iPart", 81)
                .Set("m_iMaxStacks", 99),
        };
        // The base step comes last, after the maker and the extra rows are in place.
        qmtest::TradeScreenTest::BeforeScreens();
    }
    TCtUiRobotRoom& Room() { return *Screen<TCtUiRobotRoom>(TCtUiRobotRoom::kScreenID); }
    // The three values live apart: the item number in the appearance attributes, the id and the
    // durability on the personal side. The id is 900 plus the slot, so slot 0 holds item 900,
    // which the item document test relies on.
    void Wear(int iSlot, int iItemNo, int iEnduring)
    {
        m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[iSlot] = iItemNo;
        m_pMe->GetPersonalAttrObj()->m_iRobotEquipID[iSlot] = 900 + iSlot;
        m_pMe->SetRobotEquipEnduring(iSlot, iEnduring);
    }
    std::string Cost() { return Text(Room().GetFixCost()); }
};

// The same room with the robot body's files in the world's folders and the engine's caches fresh.
class RobotPreviewTest : public RobotRoomTest
{
  protected:
    void SetUp() override
    {
        // Cleared before the screens are built, so that skins and skeletons cached by an earlier
        // test don't count in this one.
        qmtest::ResetG3DCaches();
        RobotRoomTest::SetUp();
        // The model is made at the first opening, after the world knows its folders.
        qmtest::WriteRobotBody(m_Folder.Path(),
                               {"g000_00", "g000_01", "g000_02", "g000_03", "arm_b", "leg_b"});
        LFnGameWorld world;
        world.SetObjectID(m_uWorld);
        world.SetCharacterPath(m_Folder.Path().c_str());
        world.SetModelPath(m_Folder.Path().c_str());
    }
    void TearDown() override
    {
        // The screens and their model go first and the caches after them, the reverse of the
        // set-up order.
        RobotRoomTest::TearDown();
        qmtest::ResetG3DCaches();
    }
    // Lists the skin names the model was given, by slot. An empty string is an empty slot, while
    // "?" marks a slot without any name object, so the two can't be confused in a comparison.
    std::vector<std::string> Skins()
    {
        std::vector<std::string> v;
        G3DMSData& d = Room().GetRobotModel()->IMSData();
        for (int i = 0; i < d.SkinSize(); ++i)
            v.push_back(d.GetSkin(i) ? d.GetSkin(i)->c_str() : "?");
        return v;
    }
    LFnNode Camera()
    {
        LFnNode camera;
        camera.SetObjectID(Room().GetRobotView()->Camera());
        return camera;
    }
    // Returns only the facing vector, which is all the sway test needs to measure a turn.
    static std::vector<float> Facing(LFnNode& camera)
    {
        float afPos[3] = {}, afFace[3] = {}, afUp[3] = {};
        camera.GetPosition(afPos, afFace, afUp);
        return {afFace[0], afFace[1], afFace[2]};
    }

    // Kept as a member because the body files must still exist when a test opens the room for the
    // first time.
    TempFolder m_Folder;
};
} // namespace

TEST_F(RobotRoomTest, MarkersAndMasksFollowTheDurabilityRatio)
{
    // The values sit on both sides of each limit for an item of 100 points: 90 gives frame 0, 89
    // and 30 give frame 1, 29 and 0 give frame 2.
    Wear(0, kArm, 90);
    Wear(1, kArm, 89);
    Wear(2, kArm, 30);
    Wear(3, kArm, 29);
    Wear(4, kArm, 0);
    // Slot 6 gets a whole item, so its part staying hidden below is not a matter of an empty slot.
    Wear(6, kArm, 100);
    Room().ShowUi();
    EXPECT_TRUE(Locked("RobotRoom"));
    EXPECT_EQ(0, Room().NeedRefresh());
    const int frames[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frames[i], Room().GetMarkerFrame(i)) << "part " << i;
    // The mask needs durability 0. Slot 3 at 29 shares marker frame 2 with slot 4 but has no mask.
    ASSERT_NE(Room().GetPartMask(4), nullptr);
    EXPECT_EQ(nullptr, Room().GetPartMask(3));
    // An empty part is a hidden button; slot 6 never gets one.
    EXPECT_FALSE(Room().GetPart(5)->IsVisible());
    EXPECT_FALSE(Room().GetPart(6)->IsVisible());
    EXPECT_EQ(nullptr, dynamic_cast<GUiTouch*>(Room().GetPart(6)));
    EXPECT_TRUE(Room().GetPart(0)->IsVisible());
    EXPECT_EQ("1000", Text(Room().GetAttrValue(7)));

    // A later rebuild with durability above 0 removes the mask.
    Wear(4, kArm, 50);
    Room().RefreshAll();
    EXPECT_EQ(nullptr, Room().GetPartMask(4));
    EXPECT_EQ(1, Room().GetMarkerFrame(4));
}

TEST_F(RobotRoomTest, FixCostFollowsThePartAndTheMoneyDecidesTheRequest)
{
    Wear(0, kArm, 99);
    Wear(1, kCannon, 99);
    Wear(2, kArm, 100);
    // Slots 7 and 8 act as one part. Slot 8 is whole, yet the pair has a cost because slot 7
    // misses 2 points.
    Wear(7, kArm, 98);
    Wear(8, kWing, 50);
    Room().ShowUi();
    struct Case
    {
        int iPart;
        std::string sCost;
        int iSelected;
    };
    // One missing point costs 39 on the level 3 arm and 12 on the cannon. Clicking part 8 selects
    // part 7, whose 2 missing points make 2 * 39 = 78.
    const Case cases[] = {{0, "39", 0}, {1, "12", 1}, {2, "0", 2}, {8, "78", 7}};
    for (const Case& c : cases)
    {
        Room().OnLClick(Room().GetPart(c.iPart));
        EXPECT_EQ(c.sCost, Cost()) << "part " << c.iPart;
        EXPECT_EQ(c.iSelected, Room().GetSelectedPart());
        EXPECT_TRUE(Room().GetSelectFrame()->IsVisible());
    }

    // Money equal to the cost sends the request; one less refuses it.
    SetMoney(39);
    Room().OnLClick(Room().GetPart(0));
    // Cleared after the click on the part, so that whatever is found later comes from the fix
    // button alone.
    m_Factory.m_Sent.clear();
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    TPrMsgAskFixRobotEquipment ask;
    ASSERT_TRUE(LastSent(ask));
    EXPECT_EQ(0, ask.m_iPart);
    EXPECT_EQ((std::vector<std::string>{"0 Fixing, please wait..."}), m_pUi->m_Messages);
    // A sent request drops the selection, so a second press can't repeat it without choosing a
    // part again.
    EXPECT_EQ(-1, Room().GetSelectedPart());
    EXPECT_EQ("0", Cost());
    EXPECT_FALSE(Room().GetSelectFrame()->IsVisible());

    SetMoney(38);
    Room().OnLClick(Room().GetPart(0));
    m_Factory.m_Sent.clear();
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_EQ((std::vector<std::string>{"0 You don't have enough money to fix the equipment!"}),
              m_pUi->m_Messages);

    // An undamaged part sends nothing.
    Room().OnLClick(Room().GetPart(2));
    m_pUi->m_Messages.clear();
    Room().OnLClick(Room().GetFixButton());
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_EQ((std::vector<std::string>{"0 You don't have to fix the equipment."}), m_pUi->m_Messages);
}

TEST_F(RobotRoomTest, ClosingTellsTheServerAndReleasesTheControl)
{
    Room().ShowUi();
    ASSERT_TRUE(Locked("RobotRoom"));
    // Drops whatever the opening sent, so the count below belongs to the close button.
    m_Factory.m_Sent.clear();
    Room().OnLClick(Room().GetCloseButton());
    EXPECT_FALSE(Room().IsVisible());
    EXPECT_FALSE(Locked("RobotRoom"));
    EXPECT_EQ(1, CountSent<TPrMsgCloseRobotRoomUi>());

    // While hidden, a change only marks the window; the next opening rebuilds.
    Wear(0, kArm, 0);
    Room().UpdateHP();
    EXPECT_EQ(1, Room().NeedRefresh());
    Room().ShowUi();
    EXPECT_EQ(0, Room().NeedRefresh());
    // The mask can only come from the rebuild at this opening, as slot 0 was empty when the room
    // was last shown.
    EXPECT_NE(nullptr, Room().GetPartMask(0));
}

TEST_F(RobotPreviewTest, TheViewStandsTheRobotInItsSkinsUnderItsCameraAndLight)
{
    GUi3DView* pView = Room().GetRobotView();
    ASSERT_NE(nullptr, pView);
    ASSERT_TRUE(pView->Is3DCreated());
    EXPECT_EQ(170, pView->GetViewportWidth());
    EXPECT_EQ(185, pView->GetViewportHeight());
    ASSERT_NO_FATAL_FAILURE(qmtest::ExpectPreviewLight(*pView));
    float afPos[3] = {}, afFace[3] = {}, afUp[3] = {};
    // From the origin looking down -z: back 30, tilted 80 degrees about x, back 220 and up 5 along the tilt.
    LFnNode camera = Camera();
    camera.GetPosition(afPos, afFace, afUp);
    const float s80 = std::sin(80.0f * 3.14159265f / 180.0f), c80 = std::cos(80.0f * 3.14159265f / 180.0f);
    // The rows are position, facing and up. The position is (0, 0, 30) minus 220 times the facing
    // plus 5 times the up vector, about (0, -215.8, 73.1).
    const float expected[9] = {
        0.0f, -220.0f * s80 + 5.0f * c80, 30.0f + 220.0f * c80 + 5.0f * s80, 0.0f, s80, -c80, 0.0f, c80, s80};
    const float* actual[3] = {afPos, afFace, afUp};
    // Index i / 3 picks the vector and i % 3 its component, in the order of the expected list.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(expected[i], actual[i / 3][i % 3], 1e-3f) << i;

    // Hidden until the first opening; no form row gives the plain default skins, slots 4 and 5 stay empty.
    EXPECT_EQ(nullptr, Room().GetRobotModel());
    Wear(2, kArm, 100);
    Room().ShowUi();
    G3DMSCreature* pModel = Room().GetRobotModel();
    ASSERT_NE(nullptr, pModel);
    EXPECT_STREQ("G_MAN", pModel->IMSData().SkeletonFile().c_str());
    // The arm replaces the default only in slot 2, and names come out in capitals although the
    // item row says "arm_b".
    EXPECT_EQ((std::vector<std::string>{"G000_00", "G000_01", "ARM_B", "G000_03", "", ""}), Skins());
    ASSERT_EQ(6, pModel->INumCurrentSkin());
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(0u, pModel->ISkinArray()[i]) << "skin " << i;
    int iPose = -1;
    float fFrame = -1.0f;
    ASSERT_EQ(1, pModel->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(2, iPose);
    // The model moves on half a frame a step.
    Room().OnControl(3);
    ASSERT_EQ(1, pModel->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr));
    // Three steps of half a frame, counted from frame 0, make 1.5.
    EXPECT_FLOAT_EQ(1.5f, fFrame);

    // A changed item in slot 2 switches that skin only: the same creature, skeleton and other skins.
    const CHARACTERid idSkeleton = pModel->ISkeletonID();
    // A copy of the node ids, since the model's own array is what the rebuild changes.
    std::vector<NODEid> before(pModel->ISkinArray(), pModel->ISkinArray() + 6);
    Wear(2, kLeg, 100);
    Room().RefreshAll();
    ASSERT_EQ(pModel, Room().GetRobotModel());
    EXPECT_EQ(idSkeleton, pModel->ISkeletonID());
    // Counts the users of a cache entry within this view's world and scene only. ARM_B falling to
    // 0 shows that the old skin was given back, and the skeleton staying at 1 that it wasn't taken
    // a second time.
    auto users = [&](auto& cache, const char* pKey)
    { return cache.GetUsers(pKey, pView->GWIdx(), pView->SNIdx()); };
    EXPECT_EQ(1, users(G3DGetSkeletonCache(), "G_MAN|G_MAN"));
    EXPECT_EQ((std::vector<std::string>{"G000_00", "G000_01", "LEG_B", "G000_03", "", ""}), Skins());
    EXPECT_EQ(0, users(G3DGetSkinCache(), "ARM_B"));
    EXPECT_EQ(1, users(G3DGetSkinCache(), "LEG_B"));
    EXPECT_NE(0u, pModel->ISkinArray()[2]);
    for (int i : {0, 1, 3})
        EXPECT_EQ(before[i], pModel->ISkinArray()[i]) << "skin " << i;
    // A part put on slot 5 later takes its own place.
    Wear(5, kArm, 100);
    Room().RefreshAll();
    // Slot 4 stays empty between them: skins keep their slot index and are not packed together.
    EXPECT_EQ((std::vector<std::string>{"G000_00", "G000_01", "LEG_B", "G000_03", "", "ARM_B"}), Skins());
    EXPECT_NE(0u, pModel->ISkinArray()[5]);

    // Moving the window takes the viewport along to the same place inside it.
    Room().MoveTo(GUiPoint(100, 50));
    int x = 0, y = 0, w = 0, h = 0;
    G3DUniverse::FindSlot(pView->GWIdx())->FindViewport(pView->VPIdx())->GetRect(&x, &y, &w, &h);
    // The view sits at (13, 127) inside the window, so a window at (100, 50) puts the viewport at
    // (113, 177) with its size unchanged.
    EXPECT_EQ((std::vector<int>{113, 177, 170, 185}), (std::vector<int>{x, y, w, h}));
    EXPECT_EQ(GUiPoint(100, 50), Room().Rect().TopLeft());
}

TEST_F(RobotPreviewTest, TheModelShowsOnlyWhileTheRoomIsOpen)
{
    Room().ShowUi();
    G3DMSCreature* pModel = Room().GetRobotModel();
    ASSERT_NE(nullptr, pModel);
    // Asks the engine whether the node of skin 0 is visible, rather than trusting the room's own
    // state.
    auto shown = [&]
    {
        LFnNode skin;
        skin.SetObjectID(pModel->ISkinArray()[0]);
        return skin.IsVisible();
    };
    EXPECT_EQ(1, shown());
    Room().CloseUi();
    EXPECT_EQ(0, shown());
    Room().ShowUi();
    EXPECT_EQ(1, shown());
    // A reset must hide the model as closing does; hiding the window alone would leave the robot's
    // nodes visible in the scene.
    Room().ResetUI();
    EXPECT_FALSE(Room().IsVisible());
    EXPECT_EQ(0, shown());
}

TEST_F(RobotPreviewTest, TheCameraSwaysToFortyFiveEitherWayInStepsOfThree)
{
    Room().ShowUi();
    ASSERT_NE(nullptr, Room().GetRobotModel());
    LFnNode camera = Camera();
    std::vector<int> angles;
    std::vector<int> calls;
    std::vector<float> face = Facing(camera);
    // Each change of angle takes 11 calls, so 660 calls give 60 changes, one full swing up, down
    // and back to 0.
    for (int i = 1; i <= 11 * 60; ++i)
    {
        const int iBefore = Room().GetSwayAngle();
        Room().OnControl(1);
        // The countdown is still running in these calls, so there is no turn to measure.
        if (Room().GetSwayAngle() == iBefore)
            continue;
        angles.push_back(Room().GetSwayAngle());
        calls.push_back(i);
        // The camera turns about the vertical by the step as it stands after the turn-round.
        const std::vector<float> now = Facing(camera);
        // Cross and dot product of the facing before and after, in the x-y plane. Their atan2 is
        // the turned angle, and the shortening of both vectors by the camera's tilt cancels out.
        // Only the size is compared, not the direction.
        const float fCross = face[0] * now[1] - face[1] * now[0];
        const float fDot = face[0] * now[0] + face[1] * now[1];
        const float fDegrees = std::atan2(fCross, fDot) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::abs(static_cast<float>(Room().GetSwayStep())), std::abs(fDegrees), 1e-3f)
            << "call " << i;
        face = now;
    }
    ASSERT_EQ(60u, angles.size());
    EXPECT_EQ(11, calls[0]) << "the countdown of 10 runs out on the 11th step";
    EXPECT_EQ(22, calls[1]);
    const std::vector<int> first(angles.begin(), angles.begin() + 17);
    // The fifteenth change reaches 45 and the next one already goes back to 42, so the limit is
    // shown once and not held.
    EXPECT_EQ((std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 42, 39}), first);
    int iMin = 0, iMax = 0;
    for (int a : angles)
    {
        iMin = std::min(iMin, a);
        iMax = std::max(iMax, a);
    }
    EXPECT_EQ(45, iMax);
    EXPECT_EQ(-45, iMin);
    EXPECT_EQ(0, angles.back()) << "15 turns up, 30 down, 15 up again";
}

TEST_F(RobotPreviewTest, SkinNamesThatLeaveTheDataFolderNeverReachTheEngine)
{
    LogCapture log;
    Wear(1, kStray, 100);
    Room().ShowUi();
    ASSERT_NE(nullptr, Room().GetRobotModel());
    // The refused name leaves slot 1 empty; it does not fall back to the default G000_01. The
    // other slots get their default skins as usual.
    EXPECT_EQ((std::vector<std::string>{"G000_00", "", "G000_02", "G000_03", "", ""}), Skins());
    EXPECT_EQ(0u, Room().GetRobotModel()->ISkinArray()[1]);
    EXPECT_TRUE(log.Saw("refused"));
}

TEST_F(RobotRoomTest, WithoutASceneForThePreviewTheRoomWorksWithThePreviewOff)
{
    // Every scene slot of the world taken: the view cannot get its own.
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(0);
    ASSERT_NE(nullptr, pWorld);
    // Each pass marks the free slot as taken, which is what ends the loop once the search returns
    // a negative index.
    for (int j = pWorld->FindFreeScene(); j >= 0; j = pWorld->FindFreeScene())
        pWorld->FindScene(j)->Set(1, GUtString("taken"), 1);
    LogCapture log;
    // A second room is built by hand, because the view asks for its scene in the constructor and
    // this has to happen after the slots are full.
    qmtest::Controlled<TCtUiRobotRoom> room(m_Control, GUiColor(255, 0, 255), TRUE, TRUE,
                                            static_cast<GUiView*>(m_pUi.get()));
    EXPECT_EQ(nullptr, room.GetRobotView());
    EXPECT_TRUE(log.Saw("preview stays off"));
    Wear(0, kArm, 99);
    room.ShowUi();
    EXPECT_EQ(nullptr, room.GetRobotModel());
    // Twenty steps are more than the 11 after which a room with a model makes its first turn, so
    // an angle of 0 means the sway is off.
    room.OnControl(20);
    EXPECT_EQ(0, room.GetSwayAngle()) << "no model, no sway";
    room.MoveTo(GUiPoint(10, 10));
    room.OnLClick(room.GetPart(0));
    EXPECT_EQ("39", Text(room.GetFixCost()));
    room.CloseUi();
    EXPECT_FALSE(Locked("RobotRoom"));
}

TEST_F(RobotRoomTest, PartsCarryTheirNamesAsTipsAndHoveringShowsTheItemDocument)
{
    Wear(0, kArm, 100);
    // The extra items follow the worn slots: extra slot 1 appears as part 10, and part 11 stays
    // empty and so has no tip.
    m_pMe->GetPersonalAttrObj()->m_iRobotExtraEquipID[1] = 950;
    m_pMe->GetPersonalAttrObj()->m_iRobotExtraEquipItemNo[1] = kAmmo;
    Room().ShowUi();
    const GUtString* pTip = Room().GetTip(Room().GetPart(0));
    ASSERT_NE(nullptr, pTip);
    EXPECT_STREQ("Arm", pTip->c_str());
    ASSERT_NE(nullptr, Room().GetTip(Room().GetPart(10)));
    EXPECT_STREQ("Shells", Room().GetTip(Room().GetPart(10))->c_str());
    EXPECT_EQ(nullptr, Room().GetTip(Room().GetPart(11)));
    ASSERT_NE(nullptr, Room().GetTip(Room().GetFixButton()));
    EXPECT_STREQ("repair", Room().GetTip(Room().GetFixButton())->c_str());

    auto* pDoc = Screen<TCtUiItemDoc>(13);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ(1, Room().OnMouseIn(Room().GetPart(0)));
    EXPECT_TRUE(pDoc->IsVisible());
    // The document is matched by both item id and item number; 900 is the id Wear gives to slot 0.
    EXPECT_EQ(1, pDoc->IsShowing(900, kArm));
    EXPECT_EQ(1, Room().OnMouseOut(Room().GetPart(0)));
    EXPECT_FALSE(pDoc->IsVisible());
    EXPECT_EQ(1, Room().OnMouseIn(Room().GetPart(10)));
    EXPECT_EQ(1, pDoc->IsShowing(950, kAmmo));
    // Any press on the window closes it.
    Room().OnLMouseDown(GUiEvent(GUIEVENT_L_MOUSE_DOWN));
    EXPECT_FALSE(pDoc->IsVisible());
    // The fix button has a text tip but no item behind it, so hovering reports 0 and opens no
    // document.
    EXPECT_EQ(0, Room().OnMouseIn(Room().GetFixButton()));

    // A rebuild without the extra item takes its tip away.
    m_pMe->GetPersonalAttrObj()->m_iRobotExtraEquipItemNo[1] = 0;
    Room().RefreshAll();
    EXPECT_EQ(nullptr, Room().GetTip(Room().GetPart(10)));
}

TEST_F(RobotRoomTest, ThePlayerCodeReachesTheRoomThroughItsTypedCalls)
{
    TCtPlayerHost& host = TCtPlayerHost::Get();
    // Hidden: every change waits for the next opening.
    Room().ShowUi();
    Room().CloseUi();
    ASSERT_EQ(0, Room().NeedRefresh());
    host.RefreshRobotRoom();
    EXPECT_EQ(1, Room().NeedRefresh());
    Room().ShowUi();
    EXPECT_EQ(0, Room().NeedRefresh());

    // Shown: a robot slot change rebuilds at once, HP and EP rows follow their elements.
    Wear(0, kArm, 0);
    TPrPersonalAttrObj& per = *m_pMe->GetPersonalAttrObj();
    // Wear writes the fields without telling the room; this notification of element 110 is what
    // triggers the rebuild and the mask.
    m_pMe->OnPersonalElementChanged(110, nullptr);
    EXPECT_NE(nullptr, Room().GetPartMask(0));
    // Indices 8 and 16 are the current and maximum values of the first row, shown as "70/90"; 9
    // and 17 are the same pair for the second row.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[8] = 70;
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[16] = 90;
    m_pMe->OnPersonalElementChanged(20, nullptr);
    EXPECT_EQ("70/90", Text(Room().GetAttrValue(0)));
    per.m_iPCOnlyAttr[9] = 5;
    per.m_iPCOnlyAttr[17] = 8;
    m_pMe->OnPersonalElementChanged(21, nullptr);
    EXPECT_EQ("5/8", Text(Room().GetAttrValue(1)));

    // A player made anew (the own one too) refreshes the ammunition count.
    per.m_iRobotExtraEquipID[0] = 951;
    per.m_iRobotExtraEquipItemNo[0] = kAmmo;
    // The item sits in extra slot 0 while the count shown is read from index 1 of this array, so
    // the two indices are not the same.
    per.m_iExtraSlotCount[1] = 37;
    // Still empty, because writing the fields alone refreshes nothing; the count appears with the
    // notification for the player's own id.
    EXPECT_EQ("", Text(Room().GetAmmoCount()));
    m_Factory.m_pPlayers->NotifyPlayerCreated(kOwnID);
    EXPECT_EQ("37", Text(Room().GetAmmoCount()));
}
