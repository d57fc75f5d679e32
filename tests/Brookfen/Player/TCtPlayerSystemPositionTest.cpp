// The own position reports, the server's placements, scene triggers, the region change and the teleports.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Creature/TCtPet.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnObjectListData.h"
#include "support/LogCapture.h"
#include "support/PlayerRequestFixtures.h"

#include <cmath>

using qmtest::PlayerRequestTest;

namespace
{
const double kPi = 3.14159265358979323846;

// The face goes in as x = cosine and y = sine, so 0 degrees points along +x and 90 degrees along
// +y.
int DirOfDegrees(double fDegrees)
{
    const float afFace[2] = {static_cast<float>(std::cos(fDegrees * kPi / 180.0)),
                             static_cast<float>(std::sin(fDegrees * kPi / 180.0))};
    return TCrDirFromFace(afFace);
}

// Builds a trigger of type -3, the type whose actions OnTrigger carries out in these tests. The
// action goes into parameter 1, and iFirst and iFourth into parameters 2 and 5. For action 1 those
// are the region and portal ids, for action 6 the sound mode and sound id. The caller owns the
// returned trigger and has to delete it while the space it is parented to still exists.
MSnTrigger* RegionTrigger(MSnSpace& space, int iAction, int iFirst, int iFourth)
{
    auto* p = new MSnTrigger(0);
    p->ParentNode(&space);
    p->m_iTriggerType = -3;
    p->m_iParam1 = iAction;
    p->m_iParam2 = iFirst;
    p->m_iParam5 = iFourth;
    return p;
}

// Fills only the first scene name and the first robot area flag. The city view fields keep their
// defaults, so a test that wants a city view must set them itself.
TSnSceneFNTableEntry Row(const char* pName, int bRobotArea0)
{
    TSnSceneFNTableEntry row;
    row.m_saSceneName[0] = pName;
    row.m_iaRobotArea[0] = bRobotArea0;
    return row;
}
} // namespace

// A sector is 22.5 degrees wide and centred on a multiple of that, so the sector is the angle
// divided by 22.5, rounded. 33.74 gives 1.4996 and sector 1, 33.76 gives 1.5004 and sector 2. The
// borders 11.25 and 348.75 both count as sector 0, and -90 wraps to 270, which is sector 12.
TEST(TCrDirections, FacingsFallIntoSixteenSectorsWithTheBordersOfSectorZeroInsideIt)
{
    const struct
    {
        double fDegrees;
        int iDir;
    } kCases[] = {{0, 0},   {11.25, 0}, {11.26, 1},   {33.74, 1},  {33.76, 2}, {90, 4},
                  {180, 8}, {-90, 12},  {348.74, 15}, {348.75, 0}, {359.9, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(DirOfDegrees(c.fDegrees), c.iDir) << c.fDegrees;

    float afFace[3];
    TCrFaceFromDir(4, afFace);
    EXPECT_NEAR(afFace[0], 0.0f, 1e-6);
    EXPECT_NEAR(afFace[1], 1.0f, 1e-6);
    // The two conversions have to be inverse for each sector, otherwise a facing would shift when
    // it is turned into a direction and back.
    for (int i = 0; i < 16; ++i)
    {
        TCrFaceFromDir(i, afFace);
        EXPECT_EQ(TCrDirFromFace(afFace), i);
    }
}

// SendPosFace compares the avatar with what it reported last and sends only on a difference. In
// the recorded text the player part comes before the pet part, and "-" marks a part that is left
// out.
TEST_F(PlayerRequestTest, AStandingPlayerReportsOnceAndTurningInPlaceSendsOnlyThePlayerPart)
{
    // Without an own avatar there is nothing to report, and the call must cope with that.
    m_Players.SendPosFace();
    EXPECT_TRUE(m_Players.sent.empty());
    qmtest::RecordingMe* pMe = AddMe();
    m_Players.SendPosFace();
    ASSERT_EQ(m_Players.sent.size(), 1u);
    EXPECT_EQ(m_Players.sent[0], "11474 100 0 pos 4 -");
    EXPECT_FLOAT_EQ(m_Players.GetMeReport().fLastPosition[1], 20.0f);

    m_Players.SendPosFace();
    m_Players.SendPosFace();
    EXPECT_EQ(m_Players.sent.size(), 1u);

    // Facing -x is 180 degrees, hence direction 8 in the next report. The position stays at x =
    // 10.
    const float afFace[3] = {-1, 0, 0};
    const float afUp[3] = {0, 0, 1};
    pMe->GFaceTo(afFace, afUp);
    m_Players.SendPosFace();
    ASSERT_EQ(m_Players.sent.size(), 2u);
    EXPECT_EQ(m_Players.sent[1], "11474 100 0 pos 8 -");
    EXPECT_FLOAT_EQ(m_Players.GetMeReport().fLastPosition[0], 10.0f);

    // One unit of movement with an unchanged facing is enough for a third report.
    Place(pMe, 11, 20, 0);
    m_Players.SendPosFace();
    EXPECT_EQ(m_Players.sent.size(), 3u);
}

// The hint is tied to entering the area, not to being placed in it. The avatar remembers that it
// was hinted, and leaving the area clears that memory.
TEST_F(PlayerRequestTest, APlacementMovesTheOwnNodeFacesItAndHintsTheRobotAreaOncePerEntry)
{
    qmtest::RecordingMe* pMe = AddMe();
    // Set beforehand so that the check at the end proves that a placement clears it.
    pMe->m_bWaitReborn = 1;
    m_Players.rows[kRegion] = Row("town", 1);
    const struct
    {
        // The counts are running totals, because the lines are not cleared between steps. (50, 60)
        // enters the area and gives 1, (70, 60) is still inside, (-50, 60) is outside, and coming
        // back gives 2.
        float x, y;
        int iHints;
    } kSteps[] = {{50, 60, 1}, {70, 60, 1}, {-50, 60, 1}, {50, 60, 2}};
    for (const auto& step : kSteps)
    {
        TPrMsgPlayerPosFace msg;
        msg.m_iOID = kOwn;
        msg.m_vPos[0] = step.x;
        msg.m_vPos[1] = step.y;
        // Direction 8 is 180 degrees, so the avatar must end up facing x = -1.
        msg.m_iDir = 8;
        msg.m_bStateFlag = TRUE;
        Deliver(msg);
        EXPECT_FLOAT_EQ(pMe->Position()[0], step.x);
        EXPECT_FLOAT_EQ(pMe->Position()[1], step.y);
        EXPECT_NEAR(pMe->Face()[0], -1.0f, 1e-5);
        int iHints = 0;
        for (const auto& l : m_Players.lines)
            iHints += l.first == "Here is Robot area, strong recommend you switch to Robot" ? 1 : 0;
        EXPECT_EQ(iHints, step.iHints) << step.x;
    }
    EXPECT_EQ(pMe->m_bWaitReborn, 0);
    EXPECT_EQ(m_Players.GetPosFaceFlag(), 1);
    // The own avatar keeps both flags too (its path finding and the pet system read them).
    EXPECT_EQ(pMe->m_bPosFaceFlag, 1);
    EXPECT_EQ(pMe->m_bRobotAreaHinted, 1);
    // The stop is the first call recorded on the avatar, so a placement ends a walk that is under
    // way.
    EXPECT_EQ(pMe->calls.front(), "stop 1");
}

// An own avatar is present, so the lookup fails on the id 555 and not for want of players. The
// capture has to exist before the message is delivered, or the line would be missed.
TEST_F(PlayerRequestTest, APlacementForAnUnknownPlayerIsLoggedAndIgnored)
{
    LogCapture logs;
    AddMe();
    TPrMsgPlayerPosFace msg;
    msg.m_iOID = 555;
    Deliver(msg);
    EXPECT_TRUE(logs.Saw("Can't find Player. Oid = 555"));
}

// Step 1 only tells the player how the request went: the default result gives the waiting line, 1
// the failure line. Step 2 carries the new server's data. It is stored at once, while the stage
// itself runs on until the countdown set here is used up.
TEST_F(PlayerRequestTest, TheRegionChangeStoresTheNewServerAndEndsTheStageFiveStepsLater)
{
    qmtest::RecordingMe* pMe = AddMe();
    m_Players.AddScreen(TCtPlayerSystem::kHouseRgnListScreen, TRUE);
    m_Players.ChangeRgn(kOwn, 12, 3);
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11402 100 12 3"}));

    TPrMsgChangeRgnRsltStep1 step1;
    Deliver(step1);
    step1.m_iResult = 1;
    Deliver(step1);
    EXPECT_EQ(Lines(), std::vector<std::string>({"Please wait, changing Region", "Change region fail"}));

    TPrMsgChangeRgnRsltStep2 step2;
    step2.m_iOID = kOwn;
    step2.m_iLoginCode = 777;
    step2.m_iRegionID = 12;
    step2.m_iPort = 4711;
    step2.m_sAddress = "127.0.0.1";
    Deliver(step2);
    EXPECT_EQ(m_Data.m_iSessionKey, 777);
    EXPECT_EQ(m_Data.m_iRegionID, 12);
    EXPECT_EQ(m_Data.m_iRegionPort, 4711);
    EXPECT_STREQ(m_Data.m_sRegionAddress.c_str(), "127.0.0.1");
    EXPECT_EQ(pMe->m_bChangingRegion, 1);
    EXPECT_FALSE(m_Players.screens[TCtPlayerSystem::kHouseRgnListScreen]->IsVisible());
    EXPECT_EQ(m_Players.GetDoneCountdown(), 5);
}

// The session key is replaced at once, but the own id only when the countdown of five ends: after
// Update(4) one step is left and the old id holds, and Update(1) uses up the last. Until then the
// running stage still finds its avatar under the old id.
TEST_F(PlayerRequestTest, TheNewRegionsOwnIdWaitsForTheNextStageAndTheAvatarOutlivesItsDeletion)
{
    qmtest::RecordingMe* pMe = AddMe();
    TPrMsgChangeRgnRsltStep2 step2;
    step2.m_iOID = kOwn + 1;
    step2.m_iLoginCode = 777;
    step2.m_iRegionID = 12;
    step2.m_iPort = 4711;
    step2.m_sAddress = "127.0.0.1";
    Deliver(step2);
    EXPECT_EQ(kOwn, m_Data.m_iOID);
    EXPECT_EQ(777, m_Data.m_iSessionKey);
    m_Players.Update(4);
    EXPECT_EQ(kOwn, m_Data.m_iOID);
    m_Players.Update(1);
    EXPECT_EQ(kOwn + 1, m_Data.m_iOID);

    // The old own id, now another's to the common data, still names the avatar held as our own.
    for (int iOID : {(int)kOwn, kOwn + (int)TCtPlayerSystem::kAppearanceSyncBit})
    {
        m_Players.DeletePlayer(iOID, 1);
        // The passes give a removal that is carried out later, and not within DeletePlayer, the
        // chance to show.
        for (int i = 0; i < 4; ++i)
            m_Players.HalfSecondPass();
        EXPECT_EQ(pMe, m_Players.GetMe()) << iOID;
        EXPECT_EQ(pMe, m_Players.GetPlayer(kOwn)) << iOID;
    }
}

// A refused step 2 must leave no trace: region id, avatar flag and countdown all stay as they
// were. Ports 0 and 70000 lie outside 1 to 65535, and an address with a slash or a leading hyphen
// is turned down too.
TEST_F(PlayerRequestTest, ARegionServerThatIsNoAddressIsRefusedAndLogged)
{
    LogCapture logs;
    qmtest::RecordingMe* pMe = AddMe();
    const struct
    {
        const char* pAddress;
        int iPort;
    } kBad[] = {{"", 4711}, {"10.0.0.1", 0}, {"10.0.0.1", 70000}, {"evil/host", 4711}, {"-x", 1}};
    for (const auto& c : kBad)
    {
        TPrMsgChangeRgnRsltStep2 step2;
        step2.m_iRegionID = 12;
        step2.m_iPort = c.iPort;
        step2.m_sAddress = c.pAddress;
        Deliver(step2);
        EXPECT_EQ(m_Data.m_iRegionID, kRegion) << c.pAddress;
    }
    EXPECT_EQ(pMe->m_bChangingRegion, 0);
    EXPECT_EQ(m_Players.GetDoneCountdown(), 0);
    EXPECT_TRUE(logs.Saw("refused region server address"));
}

TEST_F(PlayerRequestTest, RegionTriggersOpenTheCityViewOnlyWhenTheRowHasOne)
{
    qmtest::RecordingMe* pMe = AddMe();
    // A skill in use is cancelled by the trigger even when no city view follows.
    pMe->m_bUsingSkill = 1;
    m_Players.AddScreen(TCtPlayerSystem::kDeskViewScreen, TRUE);
    TSnSceneFNTableEntry row = Row("harbour", 0);
    m_Players.rows[kRegion] = row;
    // Region -1 stands for the current region, so the row stored under kRegion is used and the
    // debug line further down names region 7.
    std::unique_ptr<MSnTrigger> pTrigger(RegionTrigger(m_Universe, 1, -1, 5));
    m_Players.OnTrigger(pTrigger.get(), pMe);
    EXPECT_TRUE(m_Players.calls.empty());
    EXPECT_EQ(pMe->calls, qmtest::Calls({"cancel"}));
    EXPECT_TRUE(m_Players.sent.empty());

    // m_iValue4 switches the city view on. The second text and values 5 and 6 are handed to it
    // along with the scene name.
    row.m_iValue4 = 1;
    row.m_sText2 = "harbour_view";
    row.m_iValue5 = 31;
    row.m_iValue6 = 32;
    m_Players.rows[kRegion] = row;
    m_Players.bDebugInfo = 1;
    m_Players.OnTrigger(pTrigger.get(), pMe);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"city harbour harbour_view 31 32"}));
    EXPECT_EQ(Lines(),
              std::vector<std::string>({" The Trigger will teleport you To RegionId = 7 ; PortalId = 5"}));

    LogCapture logs;
    // Region 99 has no row, so the trigger ends in a log line and the call count stays at 1.
    pTrigger->m_iParam2 = 99;
    m_Players.OnTrigger(pTrigger.get(), pMe);
    EXPECT_TRUE(logs.Saw("can't find Region's FileName from SceneFNTable. RegionId = 99"));
    EXPECT_EQ(m_Players.calls.size(), 1u);
}

// Actions 2 and 3 both stop the avatar. Action 6 picks the kind of sound by its mode: 2 plays a
// plain sound, 3 a 3D sound and 4 neither. The sound id is 40 plus the mode, so a mix-up of the
// two would show.
TEST_F(PlayerRequestTest, StopTriggersStopTheAvatarAndSoundTriggersPlayTheirSound)
{
    qmtest::RecordingMe* pMe = AddMe();
    for (int iAction : {2, 3})
    {
        std::unique_ptr<MSnTrigger> p(RegionTrigger(m_Universe, iAction, 4, 0));
        m_Players.OnTrigger(p.get(), pMe);
    }
    EXPECT_EQ(pMe->calls, qmtest::Calls({"stop 1", "stop 1"}));

    for (int iMode : {2, 3, 4})
    {
        std::unique_ptr<MSnTrigger> p(RegionTrigger(m_Universe, 6, iMode, 40 + iMode));
        m_Players.OnTrigger(p.get(), pMe);
    }
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"sound 42", "3d sound 43"}));
    EXPECT_EQ(Lines().size(), 3u);

    std::unique_ptr<MSnTrigger> pOther(RegionTrigger(m_Universe, 3, 0, 0));
    // The action is still 3, which would stop the avatar for type -3. The unchanged call count
    // shows that the type is checked as well.
    pOther->m_iTriggerType = -2;
    m_Players.OnTrigger(pOther.get(), pMe);
    EXPECT_EQ(pMe->calls.size(), 2u);
}

// The first request sets m_bWaitReborn, and while that is set a further one yields only a line of
// text.
TEST_F(PlayerRequestTest, ASecondRebirthRequestOnlyAsksToWait)
{
    qmtest::RecordingMe* pMe = AddMe();
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 20;
    m_Players.AskGotoReborn();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11418"}));
    EXPECT_EQ(pMe->m_bWaitReborn, 1);
    m_Players.AskGotoReborn();
    EXPECT_EQ(m_Players.sent.size(), 1u);
    EXPECT_EQ(Lines().back(), "You can't use this function again, please wait...");

    // The avatar is still waiting here, yet the answer is the refusal and not the request to wait,
    // so the check for 0 percent comes first.
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 0;
    m_Players.AskGotoReborn();
    EXPECT_EQ(Lines().back(), "Sorry, Can't use GotoReborn");
    EXPECT_EQ(m_Players.sent.size(), 1u);
}

// The effect belongs to the player system's own calls and the request to its sent messages, so the
// order of the two is not tested.
TEST_F(PlayerRequestTest, TheHouseRegionTeleportStartsItsEffect)
{
    AddMe();
    m_Players.AskGotoHouseRgn(9);
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"sfx qm_ef120 0"}));
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11478 9"}));
}

// The lock is held under the reason "PLAYER" from the request until the own placement arrives. The
// placement is what gives control back, so a path that skips it would leave the player unable to
// move.
TEST_F(PlayerRequestTest, TheRebirthTeleportLocksTheControlUntilThePlacement)
{
    TCt3DControl control(800, 600);
    m_Players.p3DControl = &control;
    qmtest::RecordingMe* pMe = AddMe();
    pMe->GetAppearanceAttrObj()->m_iHPPercent = 20;
    m_Players.AskGotoReborn();
    EXPECT_EQ(control.GetLockReasons().count(GUtString("PLAYER")), 1u);
    EXPECT_EQ(pMe->calls, qmtest::Calls({"stop 1"}));
    TPrMsgPlayerPosFace msg;
    msg.m_iOID = kOwn;
    msg.m_vPos[0] = 30;
    msg.m_vPos[1] = 40;
    Deliver(msg);
    EXPECT_TRUE(control.IsControlEnabled());
    EXPECT_EQ(pMe->m_bWaitReborn, 0);
    // The control is a local of this test, while the player system belongs to the fixture and
    // outlives it, so the pointer must not stay behind.
    m_Players.p3DControl = nullptr;
}

TEST_F(PlayerRequestTest, AFollowingPetReportsItsOwnPartAndAnotherPlayerTakesTheDirection)
{
    AddMe();
    // Uses up the avatar's own first report, so that the next one can hold nothing but the pet
    // part.
    m_Players.SendPosFace();
    TCtPet pet(0);
    pet.ParentNode(&m_Universe);
    Place(&pet, 5, 5, 0);
    m_Players.pPet = &pet;
    // The first call reports the pet and the second finds nothing changed, which leaves two
    // messages in all.
    m_Players.SendPosFace();
    m_Players.SendPosFace();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11474 100 0 pos 4 -", "11474 100 0 - pet"}));
    EXPECT_FLOAT_EQ(m_Players.GetPetReport().fLastPosition[0], 5.0f);
    m_Players.pPet = nullptr;

    auto* pOther = new qmtest::RecordingMe(200);
    ASSERT_TRUE(m_Players.AddPlayer(pOther));
    pOther->ParentNode(&m_Universe);
    TPrMsgPlayerPosFace msg;
    msg.m_iOID = 200;
    msg.m_vPos[0] = -30;
    msg.m_vPos[1] = 40;
    msg.m_iDir = 6;
    Deliver(msg);
    EXPECT_FLOAT_EQ(pOther->Position()[0], -30.0f);
    // Another player's direction goes through the simulated facing. The robot area hint is for the
    // own avatar only, so no line appears.
    EXPECT_EQ(m_Players.calls, qmtest::Calls({"sim face 6"}));
    EXPECT_TRUE(m_Players.lines.empty());
}

// Both boxes are centred on (10, 20), where AddMe puts the avatar, so they overlap without any
// movement. The avatar must be in the space's object list and the trigger in its trigger list for
// Update to bring them together.
TEST_F(PlayerRequestTest, TheUpdateLetsTheOwnAvatarMeetTheScenesTriggers)
{
    qmtest::RecordingMe* pMe = AddMe();
    const float afCentre[3] = {0, 0, 0};
    pMe->SetBound(MCLSID_BOUND_AA, 0.5f, 0.5f, 0.5f, afCentre);
    MSnTrigger trigger(0);
    trigger.ParentNode(&m_Universe);
    Place(&trigger, 10, 20, 0);
    trigger.SetBound(MCLSID_BOUND_AA, 1.0f, 1.0f, 1.0f, afCentre);
    MSnTriggerListData record{};
    record.m_iTriggerType = -3;
    // Action 3 is a stop, which leaves a visible call on the avatar.
    record.m_iParam1 = 3;
    record.m_fBoundSizeX = record.m_fBoundSizeY = record.m_fBoundSizeZ = 1.0f;
    trigger.SetTriggerData(&record);
    m_Universe.TriggerList()->Add(new MSnObjPtrListData(&trigger, FALSE));
    pMe->PutToSpaceObjectList(FALSE);
    m_Players.Update(1);
    EXPECT_EQ(pMe->calls, qmtest::Calls({"stop 1"}));
}

// Place and facing equal those of the first report, so the second is sent only because the last
// report is forgotten along with the old avatar.
TEST_F(PlayerRequestTest, ANewOwnAvatarReportsAfreshEvenAtTheSamePlace)
{
    AddMe();
    m_Players.SendPosFace();
    ASSERT_TRUE(m_Players.RemovePlayer(kOwn));
    AddMe();
    m_Players.SendPosFace();
    EXPECT_EQ(m_Players.sent, qmtest::Calls({"11474 100 0 pos 4 -", "11474 100 0 pos 4 -"}));
}
