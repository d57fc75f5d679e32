// A creature's construction, pick box, walk sounds, effect slots, grid part and pose state machine.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "Brookfen/Fight/TFsFightingSystem.h"
#include "Brookfen/Fight/TFsSkillTable.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"
#include "support/TableFixtures.h"
#include "support/EffectFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Restores the script-writable category table after a test changes it.
class CategoryGuard
{
  public:
    // The table is static and shared by the whole test program, so a change left behind would
    // alter later tests. Restoring in the destructor also covers a test that an ASSERT ends early.
    CategoryGuard() { std::memcpy(m_ai, PoseStateInfo::m_iaStateOfPoseState, sizeof(m_ai)); }
    ~CategoryGuard() { std::memcpy(PoseStateInfo::m_iaStateOfPoseState, m_ai, sizeof(m_ai)); }

  private:
    // Its size drives both copies, so it must keep the element type and length of the table.
    int m_ai[NUM_POSE_STATE];
};

// Records the end rules of the weapon stance the way a subclass would see them.
class StanceCreature : public TCtCreature
{
  public:
    void LeaveWeaponStanceState(int iState) override
    {
        // The count proves that the hook ran. The base call has to stay, because the base rule is
        // what asks for another state in the middle of a switch.
        ++m_iLeaves;
        TCtCreature::LeaveWeaponStanceState(iState);
    }
    int m_iLeaves = 0;
};
} // namespace

TEST(TCtCreatureBaseTest, ANewCreatureStandsWithItsDefaults)
{
    TCtCreature creature(0);
    EXPECT_EQ(creature.GetPoseState(), 0);
    EXPECT_EQ(creature.GetLastPoseState(), 0);
    ASSERT_NE(creature.GetHitTestObj(), nullptr);
    EXPECT_EQ(creature.GetHitTestLengths()[0], 14.0f);
    EXPECT_EQ(creature.GetHitTestLengths()[1], 8.0f);
    EXPECT_EQ(creature.GetHitTestLengths()[2], 22.5f);
    // The lengths are half sizes and reach the pick object unchanged.
    EXPECT_EQ(creature.GetHitTestObj()->GetHalfSize()[2], 22.5f);
    EXPECT_EQ(creature.GetMoveSpeed(), 10.0f);
    EXPECT_TRUE(creature.IsStopped());
    EXPECT_EQ(creature.CheckMove(), 0);
    for (int i = 0; i < TCtCreature::kSoundSlots; ++i)
        EXPECT_EQ(creature.SoundID(i), -1) << i;
    // A slot number of -1 means that no effect was ever put there.
    EXPECT_EQ(creature.GetSFXSlot(), -1);
    EXPECT_EQ(creature.GetComboSFXSlot(), -1);
    EXPECT_EQ(creature.GetHitSFXSlot(), -1);
    EXPECT_EQ(creature.GetSkillHitSFXSlot(), -1);
    EXPECT_EQ(creature.GetInfluenceSFXSlot(), -1);
    EXPECT_EQ(creature.GetDefaultSFXSlot(), -1);
    EXPECT_EQ(creature.GetFlightMoveSFX(), -1);
    EXPECT_EQ(creature.GetGroundMaterial(), -1);
    EXPECT_EQ(creature.FirstAttack(), 1);
    EXPECT_FALSE(creature.Collidable());
    EXPECT_TRUE(creature.EnableShadeByShadowMap());
    EXPECT_TRUE(creature.EnableViolentShow());
    // The grid part follows the creature's own node.
    EXPECT_EQ(creature.GetNode(), static_cast<MSnNodeEx*>(&creature));
    EXPECT_EQ(creature.GetSizeX(), 1);
    float afDest[3] = {7, 7, 7};
    EXPECT_EQ(creature.GetDestination(afDest), 0);
}

TEST(TCtCreatureBaseTest, TheRealBoundScalesAndPadsThePickBox)
{
    TCtCreature creature(0);
    // Each length is bound * ratio + offset, with a ratio of 1 and an offset of 10 to begin with:
    // 10, 20, 30 become 20, 30, 40. The fourth value is stored but does not enter the box.
    creature.SetRealBound(10, 20, 30, 5);
    EXPECT_EQ(creature.GetHitTestLengths()[0], 20.0f);
    EXPECT_EQ(creature.GetHitTestLengths()[1], 30.0f);
    EXPECT_EQ(creature.GetHitTestLengths()[2], 40.0f);
    EXPECT_EQ(creature.GetRealBound()[3], 5.0f);
    creature.SetHitBoundRatio(2.0f);
    // 10 * 2 + 10 = 30. Scaling after the padding would give 40, so the order of the two matters.
    EXPECT_EQ(creature.GetHitTestLengths()[0], 30.0f);
    creature.SetHitBoundOffset(0.0f);
    // With no padding left the third length is 30 * 2 = 60.
    EXPECT_EQ(creature.GetHitTestLengths()[2], 60.0f);
    EXPECT_EQ(creature.GetHitBoundRatio(), 2.0f);
}

TEST(TCtCreatureBaseTest, TheWalkSoundFollowsTheFirstThreeLettersOfTheGround)
{
    // Case does not matter and letters after the third are ignored, so "GRSx" counts as grs. "GR"
    // is too short to match and gives -1, as do an unknown prefix and a null name.
    const struct
    {
        const char* pName;
        int iSound;
    } cases[] = {{"sTl1", 6}, {"grs", 0}, {"GRSx", 0}, {"drt", 1}, {"Roc", 2}, {"snd", 3},
                 {"wod", 4},  {"COM", 5}, {"abc", -1}, {"GR", -1}, {"", -1},   {nullptr, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TCtCreature::WalkSoundIndex(c.pName), c.iSound) << (c.pName ? c.pName : "null");
}

TEST(TCtCreatureBaseTest, BoundSizesOutsideTheClassesAreRefused)
{
    TCtCreature creature(0);
    creature.SetBoundSize(2);
    EXPECT_EQ(creature.GetBoundSizeID(), 2);
    LogCapture log;
    // A refused size keeps the last accepted one, here 2, and each refusal writes one log message.
    creature.SetBoundSize(3);
    creature.SetBoundSize(-1);
    EXPECT_EQ(creature.GetBoundSizeID(), 2);
    EXPECT_EQ(log.Messages().size(), 2u);
}

namespace
{
class TCtCreatureEffectTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The effect clock is reset before and after each test, so effect times do not carry over
        // from one to the next.
        ResetEffectClock();
        qmtest::EffectChannelSpec c;
        c.keys = qmtest::KeysAt(0.0f, 1.0f);
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        const std::string s(bytes.begin(), bytes.end());
        // The four files have the same content. The flight test passes no file name itself, so the
        // two qm_flight files have to be here for the creature to find.
        for (const char* pName : {"hit", "qm_flight01", "qm_flight02", "aura"})
            m_Current.Write(std::string("data/efficacy/") + pName + ".ef", s);
        m_pOld = g_pCommonData;
        m_pData = std::make_unique<TCtCommonData>();
        // All options start switched on; a test turns off the one it is about.
        for (int& i : m_pData->m_iaEffectSwitch)
            i = 1;
        g_pCommonData = m_pData.get();
    }
    void TearDown() override
    {
        // The global goes back to its old value before the fixture's members are destroyed, since
        // it would otherwise point at a freed m_pData.
        g_pCommonData = m_pOld;
        ResetEffectClock();
    }

    TempFolder m_Current{true};
    qmtest::RecordingEffectEngine m_Engine;
    qmtest::EffectKinds m_Kinds;
    TCtCommonData* m_pOld = nullptr;
    std::unique_ptr<TCtCommonData> m_pData;
};
} // namespace

TEST_F(TCtCreatureEffectTest, SlotsFollowTheirOptions)
{
    TCtCreature creature(0);
    // This option gates the plain and the hit effect, while the default and influence effects
    // below still start with it off.
    m_pData->m_iaEffectSwitch[1] = 0; // EFFECT_FIGHT
    creature.SetSFX("hit");
    EXPECT_EQ(creature.GetSFXSlot(), -1);
    creature.SetDefaultSFX("hit");
    ASSERT_NE(creature.GetDefaultSFXSlot(), -1);
    creature.SetInfluenceSFX("aura", TRUE);
    ASSERT_NE(creature.GetInfluenceSFXSlot(), -1);
    // The two are the default and the influence effect; the refused SetSFX left nothing behind.
    EXPECT_EQ(creature.GetSFXManager().GetCount(), 2);

    m_pData->m_iaEffectSwitch[1] = 1;
    creature.SetHitSFX("hit");
    const int iHit = creature.GetHitSFXSlot();
    ASSERT_NE(creature.GetSFXManager().GetSFx(iHit), nullptr);
    EXPECT_TRUE(creature.GetSFXManager().GetSFx(iHit)->IsWanted());
    m_pData->m_iaEffectSwitch[1] = 0;
    // With the option off the call is ignored as a whole, so even a request to hide leaves the
    // effect wanted.
    creature.ShowHitSFX(FALSE);
    EXPECT_TRUE(creature.GetSFXManager().GetSFx(iHit)->IsWanted());
    // Deleting ignores the option and leaves the slot's number.
    creature.DelHitSFX();
    // A deleted effect is recognised by a null lookup and not by its slot number, which still
    // holds the old value. Code that uses a slot has to test the pointer.
    EXPECT_EQ(creature.GetSFXManager().GetSFx(iHit), nullptr);
    EXPECT_EQ(creature.GetHitSFXSlot(), iHit);
}

TEST_F(TCtCreatureEffectTest, ALastingInfluencePlaysTheEffectFileItsSkillRowNames)
{
    qmtest::RowWriter one(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    one.Id(1001).Set(5, "1").Set(9, "1").Set(24, "1").Set(TFsSkillTable1Entry::INFLUENCE_SFX_CELL, "aura");
    // Differs from row 1001 only in the missing effect name, so the name alone decides between the
    // answers 0 and 1.
    qmtest::RowWriter bare(qmtest::Keyed(TFsSkillTable1Entry::CELL_COUNT));
    bare.Id(1002).Set(5, "1").Set(9, "1").Set(24, "1");
    qmtest::RowWriter effect(qmtest::Keyed(TFsSkillTableEffectEntry::CELL_COUNT));
    effect.Id(6501).Set(TFsSkillTableEffectEntry::INFLUENCE_SFX_CELL, "aura");
    TFsSkillTable1 skills;
    std::unique_ptr<GUtTableListData> pSkills(qmtest::MakeRowTable(0, {one, bare}));
    ASSERT_TRUE(skills.LoadTable(pSkills.get()));
    TFsSkillTableEffect effects;
    std::unique_ptr<GUtTableListData> pEffects(qmtest::MakeRowTable(0, {effect}));
    ASSERT_TRUE(effects.LoadTable(pEffects.get()));
    TFsSkillTable1* pOldSkills = TFsFightingSystem::ms_pSkillTable1;
    TFsSkillTableEffect* pOldEffects = TFsFightingSystem::ms_pSkillTableEffect;
    // The creature finds its skill rows through these static pointers, so the small local tables
    // can take the place of the loaded ones.
    TFsFightingSystem::ms_pSkillTable1 = &skills;
    TFsFightingSystem::ms_pSkillTableEffect = &effects;

    TCtCreature creature(0);
    // No row, or a row without an effect file: nothing.
    EXPECT_EQ(0, creature.ShowInfluenceSFX(999, TRUE));
    EXPECT_EQ(0, creature.ShowInfluenceSFX(1002, TRUE));
    EXPECT_EQ(-1, creature.GetInfluenceSFXSlot());
    EXPECT_EQ(1, creature.ShowInfluenceSFX(1001, TRUE));
    const int iSlot = creature.GetInfluenceSFXSlot();
    ASSERT_NE(nullptr, creature.GetSFXManager().GetSFx(iSlot));
    EXPECT_TRUE(creature.GetSFXManager().GetSFx(iSlot)->IsWanted());
    // The second argument of ShowInfluenceSFX ends up as the loop flag: TRUE gives 1 here, FALSE
    // gives 0 for the next effect.
    EXPECT_EQ(1u, creature.GetSFXManager().GetSFx(iSlot)->m_uLoop);
    // A skill-effect id reads the skill-effect row, into the same slot.
    EXPECT_EQ(1, creature.ShowInfluenceSFX(6501, FALSE));
    EXPECT_EQ(iSlot, creature.GetInfluenceSFXSlot());
    EXPECT_EQ(0u, creature.GetSFXManager().GetSFx(iSlot)->m_uLoop);
    // The lasting-effect option off: nothing.
    m_pData->m_iaEffectSwitch[3] = 0;
    // The option is read on each call, so id 1001, which worked above, is now refused.
    EXPECT_EQ(0, creature.ShowInfluenceSFX(1001, TRUE));

    // The local tables end with this test, so the static pointers must be put back first.
    TFsFightingSystem::ms_pSkillTable1 = pOldSkills;
    TFsFightingSystem::ms_pSkillTableEffect = pOldEffects;
}

TEST_F(TCtCreatureEffectTest, FlightStatesCarryTheirEffects)
{
    TCtCreature creature(0);
    creature.ChangePoseState(PS_RobotSlipMove, 2, FALSE, TRUE);
    const int iMove = creature.GetFlightMoveSFX();
    ASSERT_NE(creature.GetSFXManager().GetSFx(iMove), nullptr);
    EXPECT_TRUE(creature.GetSFXManager().GetSFx(iMove)->IsWanted());
    creature.ChangePoseState(PS_RobotSlipIdle, 2, FALSE, TRUE);
    // The move effect is hidden but not deleted: its slot still leads to an object. That is why
    // the return to the move state below gives the same slot number.
    EXPECT_FALSE(creature.GetSFXManager().GetSFx(iMove)->IsWanted());
    EXPECT_NE(creature.GetSFXManager().GetSFx(creature.GetFlightIdleSFX()), nullptr);
    // The hover pose waits behind the current one; the flight move starts at once.
    EXPECT_EQ(creature.NumNextPoses(), 1);
    EXPECT_EQ(creature.CurrentPose(), PS_RobotSlipMove);
    creature.ChangePoseState(PS_RobotSlipMove, 2, FALSE, TRUE);
    EXPECT_EQ(creature.GetFlightMoveSFX(), iMove);
    // Going back to the move drops the hover pose that was still waiting, so the count falls from
    // 1 to 0.
    EXPECT_EQ(creature.NumNextPoses(), 0);
    EXPECT_EQ(creature.CurrentPose(), PS_RobotSlipMove);
}

TEST(TCtCreaturePoseTest, TheSwitchTableDecidesOnlyWithTheCheck)
{
    TCtCreature creature(0);
    creature.ChangePoseState(PS_DeadOnGround, 2, FALSE, TRUE);
    ASSERT_EQ(creature.GetPoseState(), PS_DeadOnGround);
    // The last argument turns on the switch check. The refusal is silent for the caller: the state
    // simply stays, so a caller that needs to know must read it back.
    creature.ChangePoseState(PS_Stand, 2, FALSE, TRUE);
    EXPECT_EQ(creature.GetPoseState(), PS_DeadOnGround);
    creature.ChangePoseState(PS_Stand, 2, FALSE, FALSE);
    EXPECT_EQ(creature.GetPoseState(), PS_Stand);
    EXPECT_EQ(creature.GetLastPoseState(), PS_DeadOnGround);
    // The first argument is the wanted state and the second the current one. Standing up from
    // death is refused, while dying from a stand is allowed.
    EXPECT_EQ(PoseStateInfo::CanSwitchState(PS_Stand, PS_DeadOnGround), 0);
    EXPECT_EQ(PoseStateInfo::CanSwitchState(PS_DeadOnGround, PS_Stand), 1);
    EXPECT_EQ(PoseStateInfo::StateOfPoseState(PS_RobotSlip2Walk), 13);
}

TEST(TCtCreaturePoseTest, StatesAndCategoriesOutsideTheTablesAreRefused)
{
    CategoryGuard guard;
    TCtCreature creature(0);
    creature.ChangePoseState(PS_Emotion01, 2, FALSE, TRUE);
    // PS_Hurt itself is a valid state, but category 15 lies outside the switch table. It has to be
    // refused as well, or the category would index past the table.
    PoseStateInfo::m_iaStateOfPoseState[PS_Hurt] = 15;
    for (int iState : {62, 255, -1, static_cast<int>(PS_Hurt)})
    {
        SCOPED_TRACE(iState);
        LogCapture log;
        // The switch check is off here, so the refusal comes from the range test, which applies
        // either way.
        creature.ChangePoseState(iState, 2, FALSE, FALSE);
        EXPECT_EQ(creature.GetPoseState(), PS_Emotion01);
        // A refused switch must leave the previous state alone too, not just the current one.
        EXPECT_EQ(creature.GetLastPoseState(), PS_Stand);
        EXPECT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(PoseStateInfo::CanSwitchState(iState, PS_Stand), 0);
    }
    EXPECT_EQ(PoseStateInfo::StateOfPoseState(62), -1);
    EXPECT_EQ(PoseStateInfo::CanSwitchState(PS_Stand, 62), 0);
}

TEST(TCtCreaturePoseTest, ASwitchAskedByAnEndRuleDuringASwitchIsIgnored)
{
    StanceCreature creature;
    creature.ChangePoseState(PS_WeaponDraw, 2, FALSE, TRUE);
    ASSERT_EQ(creature.GetPoseState(), PS_WeaponDraw);
    // Leaving the stance asks for state 28; the outer switch to the walk wins.
    creature.ChangePoseState(PS_Run, 2, FALSE, TRUE);
    EXPECT_EQ(creature.m_iLeaves, 1);
    EXPECT_EQ(creature.GetPoseState(), PS_Run);
    // The last state is the weapon draw and not 28, which shows that the nested switch was dropped
    // and did not run first to be overwritten later.
    EXPECT_EQ(creature.GetLastPoseState(), PS_WeaponDraw);
}

TEST(TCtCreaturePoseTest, AStoppedWalkRunsOnForFiveStepsIntoTheIdlePose)
{
    TCtCreature creature(0);
    creature.ChangePoseState(PS_Run, 2, FALSE, TRUE);
    EXPECT_EQ(creature.CurrentPose(), PS_Run);
    creature.ChangePoseState(PS_Stand, 2, FALSE, TRUE);
    // The run pose stays current while the idle count holds 5 steps, and PS_Stand waits as the
    // idle pose to follow.
    EXPECT_EQ(creature.CurrentPose(), PS_Run);
    EXPECT_EQ(creature.IdleCount(), 5);
    EXPECT_EQ(creature.CurrentIdlePose(), PS_Stand);
    // Coming from an emotion there is no walk to run out, so the stand pose starts at once and the
    // count is back at 0.
    creature.ChangePoseState(PS_Emotion01, 2, FALSE, TRUE);
    creature.ChangePoseState(PS_Stand, 2, FALSE, TRUE);
    EXPECT_EQ(creature.CurrentPose(), PS_Stand);
    EXPECT_EQ(creature.IdleCount(), 0);
}

TEST(TCtCreaturePoseTest, AOneShotEndsInTheIdleOfItsWeaponStance)
{
    for (int bDrawn : {0, 1})
    {
        TCtCreature creature(0);
        // The stance decides which idle pose follows a one-shot: PS_AttackStand with the weapon
        // drawn, PS_Stand without.
        creature.AttackMode(bDrawn);
        creature.ChangePoseState(PS_Hurt, 2, FALSE, TRUE);
        ASSERT_EQ(creature.GetPoseState(), PS_Hurt);
        // The pose call of the switch itself was its first report.
        EXPECT_EQ(creature.GetPoseSwitch(), 0);
        // A report of the one-shot's own pose changes nothing. The state ends when the idle pose
        // is reported, which means that the one-shot has played out.
        creature.OnPoseChange(PS_Hurt);
        EXPECT_EQ(creature.GetPoseState(), PS_Hurt);
        creature.OnPoseChange(creature.CurrentIdlePose());
        EXPECT_EQ(creature.GetPoseState(), bDrawn ? PS_AttackStand : PS_Stand);
    }
}

TEST(TCtCreaturePoseTest, TwoStagePosesRunIntoTheirFollowUps)
{
    TCtCreature creature(0);
    creature.ChangePoseState(PS_Sitting, 2, FALSE, TRUE);
    // For a two-stage pose the idle pose is the second stage, so reporting it moves the state on
    // to that stage and not to a stand.
    EXPECT_EQ(creature.CurrentIdlePose(), PS_SitOnGround);
    creature.OnPoseChange(creature.CurrentIdlePose());
    EXPECT_EQ(creature.GetPoseState(), PS_SitOnGround);

    // The check is off, so the switch table has no say in going from sitting to dead.
    creature.ChangePoseState(PS_Dead, 2, FALSE, FALSE);
    EXPECT_TRUE(creature.IsStopped());
    creature.OnPoseChange(creature.CurrentIdlePose());
    EXPECT_EQ(creature.GetPoseState(), PS_DeadOnGround);
}
