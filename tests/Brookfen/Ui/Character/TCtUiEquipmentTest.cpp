// The equipment and fashion screen over the game stage's real screens and systems: its place and slot
// tables, the durability and active masks, the ammunition counts, the rebuild at opening, the 3D copy and its
// camera, and what clicks, double clicks, drags, drops and hovers do.
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "WLib/MSnCamera.h"
#include "support/EquipmentScreenFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Ids = std::vector<std::string>;

// Fixture over the shared equipment screen set-up. Most tests follow one pattern: Me makes the own
// player, the Wear helpers or direct writes change that player's data, and a refresh or an opening
// brings the change to the screen. The writes alone do not reach the views.
class EquipmentTest : public qmtest::EquipmentScreenTest
{
  protected:
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        ASSERT_NE(nullptr, Screen<TCtUiFashion>(TCTGAMEUISYSTEM_FASHION));
    }
    std::string Image(const GUiView* p) const { return p ? p->GetImageName().c_str() : "<none>"; }
    std::string Text(const GUiText* p) const { return p ? p->Text().c_str() : "<none>"; }
    // The tip window that shows an item's details. It is shared between screens, which is why the
    // hover test also checks its owner.
    TCtUiItemDoc& Doc() { return *Screen<TCtUiItemDoc>(TCTGAMEUISYSTEM_ITEMDOCUMENT); }
};

// Straight distance between two points given as three floats each.
float Distance(const float* a, const float* b)
{
    const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
    return std::sqrt(x * x + y * y + z * z);
}
} // namespace

TEST_F(EquipmentTest, TheScreenAndItsSlotsSitAtTheirTablePlaces)
{
    TCtUiFashion& f = Fashion();
    EXPECT_EQ("UiFashion", std::string(f.UiName().c_str()));
    EXPECT_EQ(0, f.LX());
    EXPECT_EQ(210, f.LY());
    EXPECT_EQ(424, f.Width());
    EXPECT_EQ(472, f.Height());
    EXPECT_FALSE(f.IsVisible());
    ASSERT_NE(nullptr, f.Get3DView());
    EXPECT_EQ(162, f.Get3DView()->Width());
    EXPECT_EQ(235, f.Get3DView()->Height());
    EXPECT_EQ(162, f.Get3DView()->GetViewportWidth());
    EXPECT_EQ(235, f.Get3DView()->GetViewportHeight());
    ASSERT_NE(nullptr, f.GetCamera());
    // The camera's ratio has to follow the view's size of 162 x 235, or the copy would look
    // stretched.
    EXPECT_FLOAT_EQ(162.0f / 235.0f, f.GetCamera()->AspectRatio());
    EXPECT_EQ(static_cast<MSnNodeEx*>(f.GetPreviewPlayer()), f.GetCamera()->MxSrcTargetNode());
    EXPECT_EQ(5, f.GetPreviewPlayer()->BelongUniverseIndex());

    Me();
    Wear(0, 7000, kHelm);
    Wear(1, 7001, kArmour);
    f.ShowUi();
    // A view and the rectangle it should have, relative to the screen.
    struct Case
    {
        GUiView* pView;
        int iX, iY, iW, iH;
    };
    // A cell is 28 pixels, so a worn item sizes its slot: 2 x 2 gives 56 x 56 and 2 x 3 gives 56 x
    // 84. A slot without an item falls back to the size in its table.
    const Case cases[] = {
        {f.GetEquipment(0), 328, 99, 56, 56},           // 2 x 2 item
        {f.GetEquipment(1), 299, 155, 56, 84},          // 2 x 3 item
        {f.GetEquipment(7), 291, 352, 56, 112},         // empty: the table size
        {f.GetEquipment(8), 291, 308, 28, 28},          // ammunition
        {f.GetFashion(3), 21, 324, 56, 56},             //
        {f.GetRobotEquipment(6), 2, 2, 2, 2},           // placeholder
        {f.GetRobotEquipment(12), 298, 184, 28, 28},    //
        {f.GetRobotFashion(8), 157, 351, 56, 112},      //
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.iX);
        ASSERT_NE(nullptr, c.pView);
        EXPECT_EQ(c.iX, c.pView->LX());
        EXPECT_EQ(c.iY, c.pView->LY());
        EXPECT_EQ(c.iW, c.pView->Width());
        EXPECT_EQ(c.iH, c.pView->Height());
    }
    EXPECT_EQ("helm", Image(f.GetEquipment(0)));
    EXPECT_TRUE(f.GetEquipment(0)->IsVisible());
    EXPECT_EQ(130, f.Get3DView()->LX());
    EXPECT_EQ(45, f.Get3DView()->LY());
}

TEST_F(EquipmentTest, BrokenAndActiveSlotsCarryTheirMasks)
{
    TCtUiFashion& f = Fashion();
    Me();
    // The last argument is the durability left. At 0 the item counts as broken and gets the first
    // mask; the ring and the fashion item below are worn without it.
    Wear(1, 7001, kArmour, 0);
    WearRobot(2, 8002, kRobotHead, 0);
    WearExtra(1, 7101, kRing);
    WearFashion(2, 7202, kArmour);
    m_pMe->GetPersonalAttrObj()->m_iMarkedEquipSlot = 9;
    f.ShowUi();
    ASSERT_NE(nullptr, f.GetEquipMask(1));
    EXPECT_EQ("uiitemmaskbk1", Image(f.GetEquipMask(1)));
    EXPECT_FLOAT_EQ(0.8f, f.GetEquipMask(1)->GetOpaque());
    // The mask is a child of the item's view and has its size, so it moves and hides together with
    // the item.
    EXPECT_EQ(static_cast<GUiView*>(f.GetEquipment(1)), f.GetEquipMask(1)->Parent());
    EXPECT_EQ(f.GetEquipment(1)->Width(), f.GetEquipMask(1)->Width());
    ASSERT_NE(nullptr, f.GetRobotEquipMask(2));
    EXPECT_EQ("uiitemmaskbk1", Image(f.GetRobotEquipMask(2)));
    // Active slot 9 is extra slot 1.
    ASSERT_NE(nullptr, f.GetEquipMask(9));
    EXPECT_EQ("uiitemmaskbk2", Image(f.GetEquipMask(9)));
    EXPECT_FLOAT_EQ(0.5f, f.GetEquipMask(9)->GetOpaque());
    // A fashion item that is not active carries no mask.
    EXPECT_EQ(nullptr, f.GetFashionMask(2));

    // One active slot at a time, refreshed on the same screen, so each case also shows that the
    // mask of the case before is gone. 14 marks fashion slot 2 and 9 marks extra slot 1. Slot 0 is
    // a valid choice, but it is empty and so has no view to cover.
    struct Case
    {
        int iActive;
        int iExtraMasks, iFashionMasks;
    };
    // The element holds 0 to 20 only, so no negative slot arrives; slot 0 holds nothing here.
    for (const Case& c : {Case{14, 0, 1}, Case{0, 0, 0}, Case{9, 1, 0}})
    {
        SCOPED_TRACE(c.iActive);
        m_pMe->GetPersonalAttrObj()->m_iMarkedEquipSlot = c.iActive;
        f.RefreshAll();
        EXPECT_EQ(c.iExtraMasks, f.GetEquipMask(9) ? 1 : 0);
        EXPECT_EQ(c.iFashionMasks, f.GetFashionMask(2) ? 1 : 0);
        if (f.GetFashionMask(2))
            EXPECT_EQ("uiitemmaskbk2", Image(f.GetFashionMask(2)));
        // The broken armour keeps its own mask whatever is active.
        EXPECT_EQ("uiitemmaskbk1", Image(f.GetEquipMask(1)));
    }

    // Repaired and refreshed: the masks go.
    m_pMe->GetPersonalAttrObj()->m_iEquipEnduring[1] = 30;
    m_pMe->GetPersonalAttrObj()->m_iRobotEquipEnduring[2] = 30;
    f.RefreshAll();
    EXPECT_EQ(nullptr, f.GetEquipMask(1));
    EXPECT_EQ(nullptr, f.GetRobotEquipMask(2));
}

TEST_F(EquipmentTest, EmptyUnknownAndPlaceholderSlotsShowNoItem)
{
    TCtUiFashion& f = Fashion();
    Me();
    Wear(3, 7003, kMissing);
    // Slot 6 gets a valid item in both robot rows, so the empty views checked below come from the
    // slot being a placeholder and not from a lack of an item.
    WearRobot(6, 8006, kRobotHead);
    m_pMe->GetAppearanceAttrObj()->m_iRobotFashionItemNo[6] = kRobotHead;
    f.Visible(TRUE, TRUE);
    f.RefreshHumanSlots();
    f.RefreshRobotSlots();
    // An item without a row: a hidden view at the table size.
    EXPECT_FALSE(f.GetEquipment(3)->IsVisible());
    // Two cells by three, the size this slot has when nothing sets it.
    EXPECT_EQ(56, f.GetEquipment(3)->Width());
    EXPECT_EQ(84, f.GetEquipment(3)->Height());
    EXPECT_EQ("", Image(f.GetEquipment(3)));
    // Robot view 6 of both rows is never filled.
    EXPECT_EQ("", Image(f.GetRobotEquipment(6)));
    // The placeholder keeps its 2 x 2 pixels although the player wears something there.
    EXPECT_EQ(2, f.GetRobotEquipment(6)->Width());
    EXPECT_EQ("", Image(f.GetRobotFashion(6)));
}

TEST_F(EquipmentTest, TheAmmunitionCountsShowOnlyAWornStack)
{
    TCtUiFashion& f = Fashion();
    Me();
    f.ShowUi();
    struct Case
    {
        int iID, iCount;
        const char* pText;
    };
    // A count shows when the slot holds an item and the count is above zero. The first case has a
    // count without an item and the second an item without a count, and both leave the text empty.
    // A single piece still shows "1".
    for (const Case& c : {Case{0, 5, ""}, Case{7100, 0, ""}, Case{7100, 1, "1"}, Case{7100, 250, "250"}})
    {
        SCOPED_TRACE(c.iCount);
        m_pMe->GetPersonalAttrObj()->m_iExtraEquipID[0] = c.iID;
        m_pMe->GetPersonalAttrObj()->m_iRobotExtraEquipID[0] = c.iID;
        // The two ammunition slots each have index 0 in their own list of item IDs, but they share
        // one list of counts: entry 0 is the human slot's, entry 1 the robot's.
        m_pMe->GetPersonalAttrObj()->m_iExtraSlotCount[0] = c.iCount;
        m_pMe->GetPersonalAttrObj()->m_iExtraSlotCount[1] = c.iCount;
        f.RefreshAmmoCount();
        EXPECT_EQ(c.pText, Text(f.GetAmmoText()));
        EXPECT_EQ(c.pText, Text(f.GetRobotAmmoText()));
    }
    // A player made by the region refreshes the counts of the shown screen.
    m_pMe->GetPersonalAttrObj()->m_iExtraSlotCount[0] = 7;
    m_Factory.m_pPlayers->NotifyPlayerCreated(kOwnID);
    EXPECT_EQ("7", Text(f.GetAmmoText()));
    // While hidden the count waits for the next opening.
    f.CloseUi();
    // Nothing is drawn into a closed screen. The request is kept as the pending flag, which the
    // next opening works off.
    f.RefreshExtraCount();
    EXPECT_EQ(1, f.IsRefreshPending());
}

TEST_F(EquipmentTest, ChangesWhileHiddenRebuildOnceAtTheNextOpening)
{
    TCtUiFashion& f = Fashion();
    Me();
    Wear(0, 7000, kHelm);
    // The flag is already set before the first opening, so that opening fills the slots without
    // having been asked to.
    EXPECT_EQ(1, f.IsRefreshPending());
    f.ShowUi();
    EXPECT_EQ(0, f.IsRefreshPending());
    EXPECT_EQ("helm", Image(f.GetEquipment(0)));
    f.CloseUi();

    // The player code marks the hidden screen.
    Wear(0, 7000, kArmour);
    // Wear changes the player's data alone; this call is what tells the screen. As the screen is
    // closed, it sets the flag and leaves the slots as they are.
    TCtPlayerHost::Get().RefreshFashion();
    EXPECT_EQ(1, f.IsRefreshPending());
    f.ShowUi();
    EXPECT_EQ("armour", Image(f.GetEquipment(0)));
    f.CloseUi();

    // Unmarked, the next opening keeps the slots.
    Wear(0, 7000, kShield);
    // The shield is worn but nothing marked the screen, so the opening does not look at the player
    // again and the armour stays in view. Code that changes worn items therefore has to ask for a
    // refresh.
    f.ShowUi();
    EXPECT_EQ("armour", Image(f.GetEquipment(0)));
    // Shown, a refresh rebuilds at once, and the active slot refreshes the human slots.
    TCtPlayerHost::Get().RefreshFashion();
    EXPECT_EQ("shield", Image(f.GetEquipment(0)));
    // Slot 0 holds an item this time, so making it active gives it the second mask.
    m_pMe->GetPersonalAttrObj()->m_iMarkedEquipSlot = 0;
    TCtPlayerHost::Get().UpdateFashionMarkedSlot();
    EXPECT_EQ("uiitemmaskbk2", Image(f.GetEquipMask(0)));
    WearRobot(0, 8000, kRobotHead);
    TCtPlayerHost::Get().RefreshFashionRobotPage();
    EXPECT_EQ("rhead", Image(f.GetRobotEquipment(0)));
    f.CloseUi();
    // A change of the active slot while hidden is held back by the same flag as a full refresh.
    TCtPlayerHost::Get().UpdateFashionMarkedSlot();
    EXPECT_EQ(1, f.IsRefreshPending());
}

TEST_F(EquipmentTest, TheLayoutTabsMoveTheCameraAndComeBackWhereTheyStarted)
{
    TCtUiFashion& f = Fashion();
    Me();
    f.ShowUi();
    MSnCamera& cam = *f.GetCamera();
    // Copies of the start positions, since the nodes themselves move with the tabs.
    const GMhVector target0(cam.MxTargetNode()->Position());
    const GMhVector camera0(cam.MxCameraNode()->Position());
    const float fDistance0 = Distance(camera0, target0);
    EXPECT_EQ("Human Equipment", Text(f.GetTitle()));
    EXPECT_EQ(0, f.GetPreviewPlayer()->IsRobot());

    // The tab of the shown layout moves nothing.
    f.OnLClick(f.GetPlayerTouch());
    // Checked together with the distance, so neither a shift of the target nor a zoom goes unseen.
    EXPECT_FLOAT_EQ(target0[2], cam.MxTargetNode()->Position()[2]);
    EXPECT_FLOAT_EQ(fDistance0, Distance(cam.MxCameraNode()->Position(), cam.MxTargetNode()->Position()));

    f.OnLClick(f.GetRobotTouch());
    EXPECT_EQ(0, f.IsHumanLayout());
    EXPECT_EQ(1, f.GetPreviewPlayer()->IsRobot());
    EXPECT_EQ("uipebg00_2", Image(&f));
    // The title keeps its text on the robot layout; the background picture is what changes.
    EXPECT_EQ("Human Equipment", Text(f.GetTitle()));
    // The robot layout raises the point the camera looks at by 20 along the third axis.
    EXPECT_NEAR(target0[2] + 20.0f, cam.MxTargetNode()->Position()[2], 1e-3);
    EXPECT_FALSE(f.GetEquipment(0)->IsVisible());
    EXPECT_TRUE(f.GetRobotEquipment(0)->IsVisible());
    // Clicking the tab of the layout already shown must not raise the target again, which would
    // bring it to 40.
    f.OnLClick(f.GetRobotTouch());
    EXPECT_NEAR(target0[2] + 20.0f, cam.MxTargetNode()->Position()[2], 1e-3);

    f.OnLClick(f.GetPlayerTouch());
    EXPECT_EQ(1, f.IsHumanLayout());
    EXPECT_EQ("uipebg00_1", Image(&f));
    // The way back undoes the same shift on target and camera, so switching to and fro does not
    // let the view drift.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(target0[i], cam.MxTargetNode()->Position()[i], 1e-3);
        EXPECT_NEAR(camera0[i], cam.MxCameraNode()->Position()[i], 1e-3);
    }
    EXPECT_FALSE(f.GetRobotEquipment(0)->IsVisible());

    // The layout chosen last stays over a close and an opening.
    f.OnLClick(f.GetRobotTouch());
    f.CloseUi();
    f.ShowUi();
    EXPECT_EQ(0, f.IsHumanLayout());
}

TEST_F(EquipmentTest, TheCopyWearsThePlayersItemsThroughItsFashionSlotsInNormalMode)
{
    TCtUiFashion& f = Fashion();
    // The first argument arrives as the copy's hair, 3 * 8 + 2 = 26, and the second as its face.
    Me(3 * 8 + 2, 4);
    m_pMe->GetAppearanceAttrObj()->m_iSexType = 1;
    for (int i = 0; i < 8; ++i)
        Wear(i, 7000 + i, 6000 + i);
    // A fashion item in a slot that an ordinary one also reaches. Normal mode has to show the
    // ordinary one, and fashion mode has to show this ring.
    WearFashion(3, 7203, kRing);
    WearRobot(4, 8004, kRobotHead);
    f.ShowUi();
    TCtPlayer& copy = *f.GetPreviewPlayer();
    EXPECT_EQ(26, copy.GetHair());
    EXPECT_EQ(4, copy.GetFace());
    EXPECT_EQ(1, copy.GetSex());
    // The copy is in fashion mode although the player is not. It is dressed through its fashion
    // slots in both modes, and the player's mode decides which items go in.
    EXPECT_EQ(1, copy.IsFashionMode());
    std::vector<int> fashion;
    for (int j = 0; j < 9; ++j)
        fashion.push_back(copy.GetFashionItemNo(j));
    // Worn slot 0 goes to fashion slot 0 and each later one moves up by one, so slot 1 lands in 2
    // and slot 7 in 8. Fashion slot 1 stays empty, and slot 3 holds 6002 instead of the ring.
    // Robot items keep their index.
    EXPECT_EQ((std::vector<int>{6000, 0, 6001, 6002, 6003, 6004, 6005, 6006, 6007}), fashion);
    EXPECT_EQ(kRobotHead, copy.GetRobotFashionItemNo(4));
    EXPECT_TRUE(copy.IsShow());

    // In fashion mode the fashion items themselves.
    m_pMe->GetAppearanceAttrObj()->m_iFashionMode = 1;
    f.RebuildPreview();
    // Worn equipment is no longer passed on: slots without a fashion item are 0, which also takes
    // the robot head off the copy.
    EXPECT_EQ(kRing, copy.GetFashionItemNo(3));
    EXPECT_EQ(0, copy.GetFashionItemNo(0));
    EXPECT_EQ(0, copy.GetRobotFashionItemNo(4));

    // Closing hides the copy; a rebuild while hidden keeps it hidden.
    f.CloseUi();
    EXPECT_FALSE(copy.IsShow());
    // A rebuild dresses the copy again but leaves the decision to show it to the opening, so a
    // refresh behind a closed screen does not make it appear.
    f.RebuildPreview();
    EXPECT_FALSE(copy.IsShow());
}

TEST_F(EquipmentTest, TheCopyRocksThreeDegreesEveryEleventhUpdateWhileShown)
{
    TCtUiFashion& f = Fashion();
    Me();
    f.OnControl(1);
    // The count starts at 10 and an update while hidden leaves it there, so the first turn after
    // opening comes a full eleven updates later.
    EXPECT_EQ(10, f.GetSwingCount());
    f.ShowUi();
    std::vector<int> angles;
    int iTurns = 0;
    // 11 * 48 = 528 updates give 48 turns, enough to see both turning points.
    for (int u = 1; u <= 11 * 48; ++u)
    {
        const int iBefore = f.GetSwingAngle();
        f.OnControl(1);
        if (f.GetSwingAngle() != iBefore)
        {
            ++iTurns;
            // Turns fall on multiples of eleven: ten updates count down and the next one turns.
            EXPECT_EQ(0, u % 11) << u;
            angles.push_back(f.GetSwingAngle());
        }
    }
    EXPECT_EQ(48, iTurns);
    // Up to 45 in steps of 3, then down to -45, then up again.
    ASSERT_EQ(48u, angles.size());
    // Fifteen steps of 3 reach 45 at index 14. The way down to -45 takes 90 / 3 = 30 steps, which
    // ends at index 44, and index 45 is the first step up again.
    EXPECT_EQ(3, angles[0]);
    EXPECT_EQ(45, angles[14]);
    EXPECT_EQ(42, angles[15]);
    EXPECT_EQ(-45, angles[44]);
    EXPECT_EQ(-42, angles[45]);
    // The 30 updates after closing would be enough for two turns, so an unchanged angle shows that
    // the rocking stops while hidden.
    const int iAngle = f.GetSwingAngle();
    f.CloseUi();
    for (int u = 0; u < 30; ++u)
        f.OnControl(1);
    EXPECT_EQ(iAngle, f.GetSwingAngle());
}

TEST_F(EquipmentTest, DoubleClicksTakeOffOrMakeASlotActive)
{
    TCtUiFashion& f = Fashion();
    Me();
    Wear(1, 7001, kArmour);
    // Items in robot slots 0, 1 and 2, so that a refusal for the first two comes from the robot
    // form and not from an empty slot.
    WearRobot(0, 8000, kRobotHead);
    WearRobot(1, 8001, kRobotHead);
    WearRobot(2, 8002, kRobotHead);
    f.ShowUi();
    // A worn human slot goes to the first free backpack place; an empty one sends nothing.
    EXPECT_EQ(1, f.OnLDBClick(f.GetEquipment(1)));
    EXPECT_EQ(0, f.OnLDBClick(f.GetEquipment(2)));
    // One message for two double clicks; 11406 is the type of the take-off request.
    EXPECT_EQ((Ids{"11406"}), SentIds());
    TPrMsgTakeOffEquipment takeOff;
    ASSERT_TRUE(ReadLinkPayload(takeOff, m_Factory.m_Sent[0]));
    EXPECT_EQ(7001, takeOff.m_iItemID);
    EXPECT_EQ(kOwnID, takeOff.m_iOID);
    // The double click does not wait for the answer.
    EXPECT_EQ(0, f.IsWaitReply());

    // A right double click makes human slot 5 active; the robot layout does nothing with it.
    m_Factory.m_Sent.clear();
    EXPECT_EQ(1, f.OnRDBClick(f.GetEquipment(5)));
    // 11408 is the request to make a slot active. Slot 5 holds nothing here, so a slot does not
    // need an item to be chosen.
    EXPECT_EQ((Ids{"11408"}), SentIds());
    TPrMsgActiveEquipment active;
    ASSERT_TRUE(ReadLinkPayload(active, m_Factory.m_Sent[0]));
    EXPECT_EQ(5, active.m_iSlot);
    f.OnLClick(f.GetRobotTouch());
    m_Factory.m_Sent.clear();
    EXPECT_EQ(1, f.OnRDBClick(f.GetRobotEquipment(5)));
    // The double click still returns 1, so it counts as handled although nothing is sent.
    EXPECT_TRUE(m_Factory.m_Sent.empty());

    // In robot form the head and body stay; slot 2 comes off.
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    for (int i : {0, 1})
        EXPECT_EQ(1, f.OnLDBClick(f.GetRobotEquipment(i)));
    EXPECT_EQ(1, f.OnLDBClick(f.GetRobotEquipment(2)));
    // The list was emptied before the right double click, so this single request belongs to slot
    // 2.
    EXPECT_EQ((Ids{"11406"}), SentIds());
    EXPECT_EQ((std::vector<std::string>{"3 Can't Takeoff equipment when you Robot",
                                        "3 Can't Takeoff equipment when you Robot"}),
              m_pUi->m_Messages);

    // In limit-over every double click on the robot layout only shows why.
    m_pUi->m_Messages.clear();
    m_Factory.m_Sent.clear();
    m_pMe->GetAppearanceAttrObj()->m_iLimitOver = 1;
    // The placeholder and the close button are included because the check comes before the screen
    // looks at what was clicked. The cast gives the list's entries one type.
    for (GUiView* p : {f.GetRobotEquipment(2), f.GetRobotEquipment(6), static_cast<GUiView*>(f.GetCloseTouch())})
        EXPECT_EQ(1, f.OnLDBClick(p));
    EXPECT_TRUE(m_Factory.m_Sent.empty());
    EXPECT_EQ(3u, m_pUi->m_Messages.size());
    EXPECT_EQ("3 Can't wear equipment when you limitover", m_pUi->m_Messages[0]);
}

TEST_F(EquipmentTest, OnlyADropFromABackpackPageIsWornAndThenTheScreenWaits)
{
    TCtUiFashion& f = Fashion();
    Me();
    f.ShowUi();
    auto* pItems = Screen<TCtUiItem>(TCTGAMEUISYSTEM_ITEM);
    ASSERT_NE(nullptr, pItems);
    // The backpack and bank pages have to be open before FindPage can return them, which is why
    // both are opened first and the pointers checked after.
    pItems->BackpackOnOffSwitch();
    pItems->OpenBank(1);
    GUiWindow* pBackpack = pItems->FindPage(kOwnID, TCtUiItem::kBackpack);
    GUiWindow* pBank = pItems->FindPage(kOwnID, TCtUiItem::kBank);
    ASSERT_TRUE(pBackpack && pBank);
    struct Case
    {
        const char* pName;
        GUiWindow* pFrom;
        int iItemNo;
        int iResult;
    };
    // The order counts. The first three are refused without setting the wait flag, the fourth is
    // accepted and sets it, and the last repeats the fourth to show that the flag alone now
    // refuses it.
    const Case cases[] = {
        {"this screen", &f, kArmour, 0},
        {"the bank", pBank, kArmour, 0},
        {"no row", pBackpack, kMissing, 0},
        {"a backpack page", pBackpack, kArmour, 1},
        {"while waiting", pBackpack, kArmour, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // A drag as the source window would start it: the item's ID, its number, then a count of
        // 1.
        GUiDragInfo info(c.pFrom, nullptr, 9001, c.iItemNo, 1, 0);
        EXPECT_EQ(c.iResult, f.OnDragReceive(f.GetBackView(), info));
    }
    // One request for five drops. The messages are printed on failure, since a refusal may have
    // left its reason there.
    EXPECT_EQ((Ids{"11476"}), SentIds()) << ::testing::PrintToString(m_pUi->m_Messages);
    TPrMsgWearEquipment wear;
    ASSERT_TRUE(ReadLinkPayload(wear, m_Factory.m_Sent[0]));
    EXPECT_EQ(9001, wear.m_iItemID);
    EXPECT_EQ(kArmour, wear.m_iItemNo);
    EXPECT_EQ(1, f.IsWaitReply());

    // While waiting: clicks, drags and tips are ignored; the right double click still works.
    Wear(1, 7001, kArmour);
    f.RefreshAll();
    // Returns 1, so the click is swallowed, but the screen stays open.
    EXPECT_EQ(1, f.OnLClick(f.GetCloseTouch()));
    EXPECT_TRUE(f.IsVisible());
    // Swallowed as well; the list of sent types further down shows that no take-off request went
    // out.
    EXPECT_EQ(1, f.OnLDBClick(f.GetEquipment(1)));
    GUiDragInfo drag(&f, f.GetEquipment(1));
    EXPECT_EQ(0, f.OnDragBegin(f.GetEquipment(1), drag));
    EXPECT_EQ(0, f.OnMouseIn(f.GetEquipment(1)));
    // The tip window was given no item, so the hover stopped before filling it.
    EXPECT_EQ(0, Doc().GetItemNo());
    EXPECT_EQ(1, f.OnRDBClick(f.GetEquipment(1)));
    EXPECT_EQ((Ids{"11476", "11408"}), SentIds());

    // The result clears the flag; a lost result is forgotten at the next opening.
    m_Factory.m_pPlayers->OnTakeOffEquipmentResult(nullptr, nullptr);
    // The handler was called without a message, so it is the arrival of a result that frees the
    // screen, not its content.
    EXPECT_EQ(0, f.IsWaitReply());
    // Stands for a request whose answer does not come. Without the reset at opening, the screen
    // would go on ignoring clicks.
    f.SetWaitReply(1);
    f.CloseUi();
    f.ShowUi();
    EXPECT_EQ(0, f.IsWaitReply());
}

TEST_F(EquipmentTest, DragsCarryTheSlotsItemAndAnAcceptedOneWaits)
{
    TCtUiFashion& f = Fashion();
    Me();
    Wear(6, 7006, kSword);
    Wear(7, 7007, kShield);
    WearExtra(0, 7100, kAmmo);
    m_pMe->GetPersonalAttrObj()->m_iExtraSlotCount[0] = 40;
    WearRobot(3, 8003, kRobotHead);
    WearRobot(6, 8006, kRobotHead);
    f.ShowUi();
    struct Case
    {
        const char* pName;
        bool bRobot;
        GUiView* pView;
        int iResult;
        // What the drag carries: the item's ID, its number, then a third value that depends on the
        // slot, then 3 in each case here. For human slots the third is a count, 1 for the sword
        // and 40 for the ammunition; for a robot slot it is the slot's index.
        int aiUser[4];
    };
    // The human slots come first because the loop switches to the robot layout once and does not
    // switch back.
    const Case cases[] = {
        {"weapon", false, f.GetEquipment(6), 1, {7006, kSword, 1, 3}},
        {"ammunition", false, f.GetEquipment(8), 1, {7100, kAmmo, 40, 3}},
        {"empty", false, f.GetEquipment(2), 0, {}},
        {"robot slot: its index", true, f.GetRobotEquipment(3), 1, {8003, kRobotHead, 3, 3}},
        {"robot placeholder", true, f.GetRobotEquipment(6), 0, {}},
        {"the back view", true, f.GetBackView(), 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pName);
        if (c.bRobot && f.IsHumanLayout())
            f.OnLClick(f.GetRobotTouch());
        GUiDragInfo info(&f, c.pView);
        // An ASSERT, because the values carried mean nothing when the drag did not begin as
        // expected.
        ASSERT_EQ(c.iResult, f.OnDragBegin(c.pView, info));
        if (c.iResult)
            EXPECT_EQ((std::vector<int>(c.aiUser, c.aiUser + 4)), (std::vector<int>(info.m_aiUser, info.m_aiUser + 4)));
    }
    f.OnLClick(f.GetPlayerTouch());
    // A hand's drag accepted elsewhere empties both hands at once and waits.
    GUiDragInfo info(&f, f.GetEquipment(7));
    f.OnDragAccept(info);
    EXPECT_EQ("", Image(f.GetEquipment(6)));
    EXPECT_EQ("", Image(f.GetEquipment(7)));
    // The screen now waits as it does after a drop, because the item it just emptied from view is
    // still to be settled by the server.
    EXPECT_EQ(1, f.IsWaitReply());
}

TEST_F(EquipmentTest, HoverShowsTheSlotsItemAndLeavingOrAPressClosesIt)
{
    TCtUiFashion& f = Fashion();
    Me();
    Wear(6, 7006, kSword);
    // The same sword in both hands but with a different ID, so the test can tell which slot's
    // record is shown.
    Wear(7, 7007, kSword);
    Wear(1, 7001, kArmour);
    f.ShowUi();
    // Slot 7 holds a two-handed item: slot 6's record is shown.
    EXPECT_EQ(1, f.OnMouseIn(f.GetEquipment(7)));
    EXPECT_EQ(7006, Doc().GetItemID());
    EXPECT_EQ(kSword, Doc().GetItemNo());
    EXPECT_EQ(TCtUiFashion::kScreenID, Doc().GetOwnerId());
    // Leaving slot 7 closes it only when slot 7's own item is shown.
    Doc().Visible(TRUE, TRUE);
    // The window shows 7006 and slot 7's own item is 7007. The two differ, so leaving the slot
    // does not close it.
    EXPECT_EQ(1, f.OnMouseOut(f.GetEquipment(7)));
    EXPECT_TRUE(Doc().IsVisible());
    f.OnMouseIn(f.GetEquipment(1));
    EXPECT_EQ(7001, Doc().GetItemID());
    Doc().Visible(TRUE, TRUE);
    // Here the item shown, 7001, is the slot's own, so leaving closes the window.
    f.OnMouseOut(f.GetEquipment(1));
    EXPECT_FALSE(Doc().IsVisible());
    // A press on the screen closes whatever it shows.
    f.OnMouseIn(f.GetEquipment(7));
    Doc().Visible(TRUE, TRUE);
    // (5, 215) is five pixels inside the screen's corner at (0, 210). The window holds slot 6's
    // record, which leaving slot 7 would not have closed.
    f.OnLMouseDown(GUiEvent(GUIEVENT_L_MOUSE_DOWN, 5, 215));
    EXPECT_FALSE(Doc().IsVisible());
}
