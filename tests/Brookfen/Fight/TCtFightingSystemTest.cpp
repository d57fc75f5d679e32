// The fighting system over hand-placed units: units, fight rules and ranges, skill-use checks, the
// attack and cancel requests, aiming markers and the chase.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "Brookfen/Creature/TMbMonster.h"
#include "Brookfen/Creature/TMbNPC.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "KLib/Utility/GUtTable.h"

#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/ItemExtRows.h"
#include "support/RowWriter.h"
#include "support/SkillFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>

using namespace qmtest;

namespace
{
// Players use small ids, while kWolf and kSmith fall in the monster and NPC id ranges. kSmith is
// 0x1800000, the first NPC id, so it also serves as a boundary case in the unit test.
enum
{
    kMe = 100,
    kAnn = 101,
    kBob = 102,
    kWolf = 0x1000010,
    kSmith = 0x1800000,
    kHeal = 1001,
    kFire = 1002,
    kRez = 1003,
    kArea = 1004,
    kHpCost = 1005,
    kMpCost = 1006,
    kSword = 1007,
    kItems = 1008,
    kSelfOnly = 1009,
};

// The own player, who records where the chase sends it.
class WalkingMe : public TCtMe
{
  public:
    // Records the call and returns 0 without moving the player. The player therefore stays out of
    // reach of a distant target, and the chase keeps having a reason to ask again.
    int MoveThere(const float* pfDest, float fStopRange, BOOL) override
    {
        m_Moves.emplace_back(GMhVector(pfDest), fStopRange);
        return 0;
    }
    std::vector<std::pair<GMhVector, float>> m_Moves;
};

class FightingTest : public testing::Test
{
  protected:
    FightingTest()
    {
        m_pMe = new WalkingMe;
        m_World.AddMe(kMe, GMhVector(0, 0, 0), m_pMe);
        // Ann stands at a 3-4-5 offset from the origin: her distance is 50, its square 2500, and
        // the direction to her (0.6, 0.8). The range and facing tests use these round values.
        m_pAnn = m_World.AddPlayer(kAnn, GMhVector(30, 40, 0));
        m_pBob = m_World.AddPlayer(kBob, GMhVector(-10, 5, 0));
        // At 500 the wolf is outside the attack ranges used here, so tests that need a hit first
        // move it to 40.
        m_pWolf = m_World.AddMonster(kWolf, GMhVector(500, 0, 0));
        m_World.AddNPC(kSmith, GMhVector(0, 50, 0));
        m_Fs.m_iOwnOID = kMe;
        // The own player starts at the origin, which lies on an axis and so counts as area quarter
        // 0. Entry 0 is therefore the rule in force until a test moves the player or changes the
        // row.
        m_Row.m_iaFightRule[0] = 1;
        // The system reads this row in place: a test may change m_Row afterwards and the next rule
        // query sees the new value.
        m_Fs.SetRow(&m_Row);
        m_Fs.OnInitialize();
        SkillRowSpec heal;
        heal.iID = kHeal, heal.iTargetType = 2;
        SkillRowSpec fire;
        fire.iID = kFire, fire.iTargetType = 5, fire.iRange = 300;
        SkillRowSpec rez;
        rez.iID = kRez, rez.iTargetType = 12, rez.fRezHp = 0.5f;
        SkillRowSpec area;
        area.iID = kArea, area.iTargetType = 6, area.fRadius = 120, area.iRange = 400;
        SkillRowSpec hp;
        hp.iID = kHpCost, hp.sPHp = "%10";
        // The cost test puts the limit of this skill at 10 HP: 9 is refused and 10 passes. For the
        // MP skill below the limit is 30.
        SkillRowSpec mp;
        mp.iID = kMpCost, mp.sMp = "-30";
        SkillRowSpec sword;
        sword.iID = kSword, sword.iWeapon = 5;
        SkillRowSpec items;
        items.iID = kItems, items.aItem[0] = 9001, items.aCount[0] = 2, items.aItem[1] = 9002,
        items.aCount[1] = 1;
        SkillRowSpec self;
        // Use type 0 ties the skill to the human form; the target test has it refused once the
        // player is a robot.
        self.iID = kSelfOnly, self.iTargetType = 1, self.iUseType = 0;
        LoadSkillRows({heal, fire, rez, area, hp, mp, sword, items, self});
    }
    // The skill tables are static and outlive the fixture, so without this call the rows of one
    // test would still be there in the next. The body runs before the members are destroyed, so
    // m_Fs still exists here.
    ~FightingTest() override { TFsFightingSystem::ReleaseTables(); }

    // Gives the caller a new unit on each call, or null when the id matches nothing. Target and
    // skill in use are kept with the creature and not in the unit, so a value set through one unit
    // can be read through another made later for the same id.
    std::unique_ptr<TFsUnit> Unit(int iOID) { return std::unique_ptr<TFsUnit>(TFsUnit::Create(iOID)); }

    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    // Takes the address of m_App, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    RecordingFighting m_Fs{&m_App};
    TSnSceneFNTableEntry m_Row;
    WalkingMe* m_pMe = nullptr;
    TCtPlayer* m_pAnn = nullptr;
    TCtPlayer* m_pBob = nullptr;
    TCtMonster* m_pWolf = nullptr;
};
} // namespace

// --- Units ---

TEST_F(FightingTest, UnitsComeFromTheThreeIdRangesOnly)
{
    // The ids sit on the edges of the ranges: 0x17FFFFF is the last monster id, 0x1800000 the
    // first NPC id, and 0x1A00000 is already past the NPCs. 555 looks like a player id, but no
    // such player was added.
    struct
    {
        int iOID;
        int iKind; // 0 none
    } cases[] = {{0, 0}, {kMe, 1}, {0x17FFFFF, 2}, {0x1800000, 3}, {0x1A00000, 0}, {555, 0}};
    // A unit needs its creature in the world as well as an id in range. The other ids expected to
    // work were added by the fixture.
    m_World.AddMonster(0x17FFFFF, GMhVector());
    for (const auto& c : cases)
    {
        auto p = Unit(c.iOID);
        EXPECT_EQ(p ? p->GetKind() : 0, c.iKind) << std::hex << c.iOID;
        if (p)
        {
            EXPECT_TRUE(p->IsValid());
            // Clone returns a separate object that the caller must delete, hence the second
            // unique_ptr.
            std::unique_ptr<TFsUnit> pCopy(TFsUnit::Clone(p.get()));
            ASSERT_TRUE(pCopy);
            EXPECT_EQ(pCopy->GetOID(), c.iOID);
        }
    }
}

TEST_F(FightingTest, AttackIntervalsUsingSkillsAndQuarters)
{
    // A monster's interval is attribute 3 in hundredths of a second, with a floor of one sixth. A
    // value of 10 would give 0.1 and is raised to 0.1667, while 50 gives 0.5 unchanged.
    m_World.m_MonsterAttr3[kWolf] = 10;
    EXPECT_FLOAT_EQ(Unit(kWolf)->GetAttackInterval(), 0.16666667f);
    m_World.m_MonsterAttr3[kWolf] = 50;
    EXPECT_FLOAT_EQ(Unit(kWolf)->GetAttackInterval(), 0.5f);

    auto pSmith = Unit(kSmith);
    // An NPC does not keep a skill in use: the call is accepted, but the value still reads 0.
    pSmith->SetUsingSkill(kFire);
    EXPECT_EQ(pSmith->GetUsingSkill(), 0);
    auto pWolf = Unit(kWolf);
    pWolf->SetUsingSkill(kFire);
    // Read through a second unit on purpose, to show that the skill was stored with the wolf.
    EXPECT_EQ(Unit(kWolf)->GetUsingSkill(), kFire);
    pWolf->SetUsingSkill(0);

    // (0, -5): area quarter 0, unit quarter 3.
    EXPECT_EQ(TCtGetQuadrant(0, -5), 0);
    // The two quarter functions differ on the axes. The unit version counts x = 0 to the positive
    // side, so (0, -5) shares quarter 3 with (3, -4), and moving to x = -1 gives quarter 2.
    m_pBob->MoveTo(GMhVector(0, -5, 0));
    EXPECT_EQ(Unit(kBob)->GetQuadrant(), 3);
    m_pBob->MoveTo(GMhVector(-1, -5, 0));
    EXPECT_EQ(Unit(kBob)->GetQuadrant(), 2);
    m_World.DropCreature(kBob);
    // The unit can still be made after its creature is gone, but it has no position to read and
    // answers quarter 0.
    EXPECT_EQ(Unit(kBob)->GetQuadrant(), 0);
    EXPECT_EQ(TCtGetQuadrant(-3, 4), 1);
    EXPECT_EQ(TCtGetQuadrant(3, -4), 3);
}

TEST_F(FightingTest, AFreshCreatureWaitsFiveSecondsForItsFirstPlainAttack)
{
    // The wait starts when the creature is constructed, so a fresh one is made here. The two steps
    // add up to 5.1 seconds and stay clear of the exact limit, where rounding could decide.
    TCtMe me;
    EXPECT_FALSE(me.IsAttackTimeUp());
    m_Clock.Advance(4.9);
    EXPECT_FALSE(me.IsAttackTimeUp());
    m_Clock.Advance(0.2);
    EXPECT_TRUE(me.IsAttackTimeUp());
}

// --- Rules and ranges ---

TEST_F(FightingTest, FriendAndEnemyTablesOfRulesZeroAndOne)
{
    // Ann and Bob share party 5 while the own player has none. Under rule 1 this makes Ann and Bob
    // friends and the own player an enemy of Ann.
    m_pAnn->PrGroup(5);
    m_pBob->PrGroup(5);
    auto me = Unit(kMe), ann = Unit(kAnn), bob = Unit(kBob), wolf = Unit(kWolf), smith = Unit(kSmith);
    m_World.AddMonster(0x1000011, GMhVector());
    auto wolf2 = Unit(0x1000011);
    // Friend and enemy are two separate answers, and a pair can be neither, as two monsters are or
    // a player and an NPC under rule 0. Both columns are therefore needed. Player and wolf appear
    // in both orders because the functions take an ordered pair.
    struct
    {
        int iRule;
        TFsUnit* pA;
        TFsUnit* pB;
        int bFriend, bEnemy;
    } cases[] = {
        {0, ann.get(), bob.get(), 1, 0},    {0, me.get(), wolf.get(), 0, 1},
        {0, wolf.get(), me.get(), 0, 1},    {0, wolf.get(), wolf2.get(), 0, 0},
        {0, me.get(), smith.get(), 0, 0},   {1, ann.get(), bob.get(), 1, 0},
        {1, me.get(), ann.get(), 0, 1},     {1, ann.get(), ann.get(), 1, 0},
        {1, me.get(), wolf.get(), 0, 1},    {1, wolf.get(), me.get(), 0, 1},
        {1, wolf.get(), wolf2.get(), 0, 0}, {4, me.get(), wolf.get(), 0, 0},
        {2, me.get(), wolf.get(), 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_Fs.IsFriendByRule(c.iRule, c.pA, c.pB), c.bFriend)
            << c.iRule << " " << c.pA->GetOID() << " " << c.pB->GetOID();
        EXPECT_EQ(m_Fs.IsEnemyByRule(c.iRule, c.pA, c.pB), c.bEnemy)
            << c.iRule << " " << c.pA->GetOID() << " " << c.pB->GetOID();
    }
    // Two players without a party are enemies under rule 1.
    auto pCarl = m_World.AddPlayer(103, GMhVector());
    (void)pCarl;
    // Neither player had a group set, and two missing parties do not count as a shared one. The
    // temporary unit lives until the end of the full expression, so passing its raw pointer is
    // fine.
    EXPECT_EQ(m_Fs.IsEnemyByRule(1, me.get(), Unit(103).get()), 1);
}

TEST_F(FightingTest, TheAreaRuleComesFromTheOwnQuarterAndAMissingRowIsRuleZero)
{
    // Quarters 0 and 3 get different rules, so the returned rule tells which quarter was used.
    m_Row.m_iaFightRule[0] = 0;
    m_Row.m_iaFightRule[3] = 1;
    m_pMe->MoveTo(GMhVector(0, -5, 0)); // on an axis: area quarter 0
    EXPECT_EQ(m_Fs.GetAreaFightRule(), 0);
    // One step off the axis puts the player in quarter 3, like (3, -4), so the rule changes from 0
    // to 1.
    m_pMe->MoveTo(GMhVector(1, -5, 0));
    EXPECT_EQ(m_Fs.GetAreaFightRule(), 1);
    EXPECT_TRUE(m_Fs.HasAreaFightRule());

    // This second system is never given a row. It must fall back to rule 0 and stay enabled
    // instead of failing on the null entry.
    RecordingFighting noRow(&m_App);
    noRow.m_iOwnOID = kMe;
    noRow.OnInitialize();
    EXPECT_EQ(noRow.GetSceneFNEntry(), nullptr);
    EXPECT_EQ(noRow.GetAreaFightRule(), 0);
    EXPECT_TRUE(noRow.IsEnabled());
}

TEST_F(FightingTest, RangesReachAndTheChaseStop)
{
    auto me = Unit(kMe);
    EXPECT_FLOAT_EQ(m_Fs.GetAttackRange(me.get()), 75.0f);
    // The chase stops well inside the attack range: a margin of 20 is taken off, then 70 percent
    // of the rest is used, so (75 - 20) * 0.7 = 38.5.
    EXPECT_FLOAT_EQ(m_Fs.GetChaseReach(me.get()), 38.5f);
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    EXPECT_FLOAT_EQ(m_Fs.GetAttackRange(me.get()), 150.0f);
    EXPECT_FLOAT_EQ(m_Fs.GetAttackRange(me.get()) - 70.0f, 80.0f);
    // In robot form the margin is 70 instead of 20: (150 - 70) * 0.7 = 56.
    EXPECT_FLOAT_EQ(m_Fs.GetChaseReach(me.get()), 56.0f);
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 0;

    // A weapon's row gives the range; a skill in use its SKILL2 range.
    m_Items.Add(3001).m_iDistance = 200;
    // Slot 6 of the human equipment holds the weapon whose row replaces the bare range of 75.
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[6] = 3001;
    EXPECT_FLOAT_EQ(m_Fs.GetAttackRange(me.get()), 200.0f);
    me->SetUsingSkill(kFire);
    EXPECT_FLOAT_EQ(m_Fs.GetAttackRange(me.get()), 300.0f);
    // The normal range ignores the skill in use and stays at the weapon's 200, while the attack
    // range above follows the skill to 300.
    EXPECT_FLOAT_EQ(m_Fs.GetNormalAttackRange(me.get()), 200.0f);
    me->SetUsingSkill(0);

    // The same unit is in range before any position is read.
    m_World.DropCreature(kBob);
    // Bob has no creature now and so no position. Comparing him with himself still succeeds
    // because identity is tested first; any comparison that needs his position answers 0.
    auto bob = Unit(kBob);
    EXPECT_EQ(m_Fs.IsInAttackRange(bob.get(), bob.get()), 1);
    EXPECT_EQ(m_Fs.IsInAttackRange(me.get(), bob.get()), 0);
    // The distance is returned squared, 30 * 30 + 40 * 40 = 2500, so it must be compared with a
    // squared range.
    EXPECT_FLOAT_EQ(m_Fs.GetDistanceSqr(me.get(), Unit(kAnn).get()), 2500.0f);
    // The weapon range of 200 less the margin of 20 leaves 180. The limit itself counts as in
    // range, and 181 is out.
    EXPECT_EQ(m_Fs.IsPointInAttackRange(me.get(), GMhVector(180, 0, 0)), 1);
    EXPECT_EQ(m_Fs.IsPointInAttackRange(me.get(), GMhVector(181, 0, 0)), 0);
}

// --- Skill-use checks ---

TEST_F(FightingTest, CostChecksRefuseWithTheirTexts)
{
    auto me = Unit(kMe);
    // Each cost is tried one point below its limit and exactly on it. Skill 9600 has no row here,
    // so it is refused for missing data although the player counts as owning it.
    struct
    {
        int iSkill, iHP, iMP;
        int bOK;
        const char* pText;
    } cases[] = {
        {kHpCost, 9, 100, 0, "HP too low!"},  {kHpCost, 10, 100, 1, ""},
        {kMpCost, 100, 29, 0, "MP too low!"}, {kMpCost, 100, 30, 1, ""},
        {999, 100, 100, 0, "No data found!"}, {9600, 1, 1, 0, "No data found!"},
    };
    for (const auto& c : cases)
    {
        m_pMe->GetPersonalAttrObj()->m_iHP = c.iHP;
        m_pMe->GetPersonalAttrObj()->m_iMP = c.iMP;
        EXPECT_EQ(m_Fs.CheckSkillUse(me.get(), c.iSkill), c.bOK) << c.iSkill;
        // An accepted check must also clear the text of the refusal before it. This is why each
        // accepted case follows a refused one.
        EXPECT_EQ(std::string(m_Fs.GetRefuseMsg().c_str()), c.pText) << c.iSkill;
    }
    // No skill given and none in use: nothing to check.
    EXPECT_EQ(m_Fs.CheckSkillUse(me.get(), 0), 1);
}

TEST_F(FightingTest, WeaponAndItemChecks)
{
    auto me = Unit(kMe);
    m_pMe->GetPersonalAttrObj()->m_iHP = 100;
    // Robot form: slots 7 and 8, and a both-form skill looks for part 105.
    m_Items.Add(3105).m_iPart = 105;
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[8] = 100;
    EXPECT_EQ(m_Fs.CheckSkillUse(me.get(), kSword), 0);
    EXPECT_STREQ(m_Fs.GetRefuseMsg().c_str(), "Weapon type does not match!");
    // The robot form has its own equipment array. A weapon in the human array would not count
    // while m_iRobot is 1.
    m_pMe->GetAppearanceAttrObj()->m_iRobotEquipItemNo[8] = 3105;
    EXPECT_EQ(m_Fs.CheckSkillUse(me.get(), kSword), 1);
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 0;

    // Two missing items: only the first is named.
    m_Items.Add(9001).m_sName = "Herb";
    m_Items.Add(9002).m_sName = "Stone";
    EXPECT_EQ(m_Fs.CheckSkillUse(me.get(), kItems), 0);
    EXPECT_STREQ(m_Fs.GetRefuseMsg().c_str(), "Don't have enough items :Herb X 2");
}

TEST_F(FightingTest, TargetChecksForResurrectionDeadTargetsAndOneself)
{
    // The rule is passed in directly, so the quarter the player stands in does not affect these
    // results.
    const int iRule = 1;
    auto me = Unit(kMe), ann = Unit(kAnn), wolf = Unit(kWolf);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), ann.get(), kRez), 0);
    // Zero percent HP means dead. This turns both answers around: resurrection becomes possible
    // and the fire skill is refused.
    m_pAnn->GetAppearanceAttrObj()->m_iHPPercent = 0;
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), ann.get(), kRez), 1);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), ann.get(), kFire), 0);
    m_pAnn->GetAppearanceAttrObj()->m_iHPPercent = 31;
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), ann.get(), kFire), 1);
    // Skill 0 stands for the plain attack. It is refused on oneself and on an NPC, and allowed on
    // the wolf.
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), me.get(), 0), 0);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), wolf.get(), 0), 1);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), Unit(kSmith).get(), 0), 0);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), me.get(), kSelfOnly), 1);
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), ann.get(), kSelfOnly), 0);
    // A human-only skill in robot form shows its game message.
    m_pMe->GetAppearanceAttrObj()->m_iRobot = 1;
    EXPECT_EQ(m_Fs.CanUseSkillOn(iRule, me.get(), me.get(), kSelfOnly), 0);
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_Fs.m_GameMessages.empty());
    EXPECT_EQ(m_Fs.m_GameMessages.back(), std::make_pair(std::string("don't use this skill robot state"), 3));
    // A special skill is owned and passes.
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 9600), 1);
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kFire), 0);
}

// --- Requests ---

TEST_F(FightingTest, APlainAttackIsSentOnceAnIntervalAndCancelEndsIt)
{
    // The bare range of 75 less the margin of 20 leaves 55, so the wolf at 40 can be hit.
    m_pWolf->MoveTo(GMhVector(40, 0, 0));
    // Passes the five-second wait that a new creature has before its first plain attack; without
    // it nothing would be sent.
    m_Clock.Advance(5.1);
    m_Fs.AskAttack(kWolf, 0, 0);
    ASSERT_EQ(m_Fs.m_Sent.size(), 1u);
    EXPECT_EQ(m_Fs.m_Sent[0].iID, 11260);
    // The request carries the attacker, the target and the skill, with 0 for a plain attack.
    EXPECT_EQ(m_Fs.m_Sent[0].iA, kMe);
    EXPECT_EQ(m_Fs.m_Sent[0].iB, kWolf);
    EXPECT_EQ(m_Fs.m_Sent[0].iC, 0);
    // The request itself already sets the attacking state, the target ring and the own target,
    // without waiting for any reply.
    EXPECT_TRUE(m_Fs.IsAttacking());
    EXPECT_EQ(m_Fs.GetTargetRingOID(), kWolf);
    EXPECT_EQ(Unit(kMe)->GetTargetOID(), kWolf);

    m_Clock.Advance(0.5);
    // Half a second is less than the interval, so this request is dropped. It is not queued
    // either: the count reaches 2 with the next request, made 1.1 seconds after the first.
    m_Fs.AskAttack(kWolf, 0, 0);
    EXPECT_EQ(m_Fs.m_Sent.size(), 1u);
    m_Clock.Advance(0.6);
    m_Fs.AskAttack(kWolf, 0, 0);
    EXPECT_EQ(m_Fs.m_Sent.size(), 2u);

    m_Fs.AskCancel();
    ASSERT_EQ(m_Fs.m_Sent.size(), 3u);
    EXPECT_EQ(m_Fs.m_Sent[2].iID, 11261);
    EXPECT_EQ(m_Fs.m_Sent[2].iA, kMe);
    EXPECT_FALSE(m_Fs.IsAttacking());
    EXPECT_EQ(Unit(kMe)->GetTargetOID(), 0);
}

// Cancelling a fight turns the own avatar's motion effects back to the avatar.
TEST_F(FightingTest, CancelSendsTheOwnMotionEffectsBackToTheAvatar)
{
    m_pMe->AddMotionEffect("wing");
    m_pMe->SetMotionEffectTarget("wing", kWolf);
    // Sets the target directly, so the cancel is tested without an attack request before it.
    Unit(kMe)->SetTargetOID(kWolf);
    m_Fs.AskCancel();
    EXPECT_EQ(m_pMe->GetMotionEffectTargets().at("wing"), kMe);
}

TEST_F(FightingTest, FlagsControlAndRefusalsOfAttackRequests)
{
    m_Clock.Advance(5.1);
    m_pMe->GetPersonalAttrObj()->m_iHP = 100;
    m_Fs.AskAttack(kWolf, 0, 1);
    // This refusal is silent. The board holds a single line after the next request, so nothing was
    // shown here.
    EXPECT_TRUE(m_Fs.m_Sent.empty());

    // Out of range (500 away, range 300 - 20) with Control held: the range text, nothing sent.
    m_Fs.m_bControl = TRUE;
    m_Fs.AskAttack(kWolf, kFire, 1);
    EXPECT_TRUE(m_Fs.m_Sent.empty());
    ASSERT_EQ(m_Fs.m_Board.size(), 1u);
    EXPECT_EQ(m_Fs.m_Board[0], std::make_pair(std::string("超過有效距離! "), 3));
    // A refused skill must not remain as the skill in use, or later range checks would use its
    // range instead of the weapon's.
    EXPECT_EQ(Unit(kMe)->GetUsingSkill(), 0);

    // A refused check shows the refusal text.
    m_pMe->GetPersonalAttrObj()->m_iHP = 9;
    m_Fs.AskAttack(kWolf, kHpCost, 0);
    ASSERT_EQ(m_Fs.m_Board.size(), 2u);
    EXPECT_EQ(m_Fs.m_Board[1], std::make_pair(std::string("HP too low!"), 3));
    EXPECT_TRUE(m_Fs.m_Sent.empty());
}

TEST_F(FightingTest, WithoutControlASkillOnAVisibleTargetIsSentWithoutTheRangeTest)
{
    m_pMe->GetPersonalAttrObj()->m_iHP = 100;
    m_pMe->GetPersonalAttrObj()->m_iMP = 100;
    // A special skill passes the ownership check, so no job skill has to be set up. Its row is
    // still needed, since a skill without data is refused.
    const int iSpecial = 9600;
    SkillRowSpec special;
    special.iID = iSpecial, special.iRange = 50;
    LoadSkillRows({special});
    // The wolf is 500 away and the skill reaches 50, yet the request goes out because flag 1
    // without Control skips the range test. The clock was not advanced, so the five-second wait
    // does not hold back a skill.
    m_Fs.AskAttack(kWolf, iSpecial, 1);
    ASSERT_EQ(m_Fs.m_Sent.size(), 1u);
    EXPECT_EQ(m_Fs.m_Sent[0].iC, iSpecial);
    // With flag 0 the range test runs: 500 away is out of a 50 range.
    m_Fs.AskAttack(kWolf, iSpecial, 0);
    EXPECT_EQ(m_Fs.m_Sent.size(), 1u);
    // Beyond 3000 the target is not visible.
    m_pWolf->MoveTo(GMhVector(3500, 0, 0));
    m_Fs.AskAttack(kWolf, iSpecial, 1);
    EXPECT_EQ(m_Fs.m_Sent.size(), 1u);
}

TEST_F(FightingTest, CancelInsideADurativeSkillChangesNothing)
{
    m_Clock.Advance(5.1);
    m_pWolf->MoveTo(GMhVector(40, 0, 0));
    m_Fs.AskAttack(kWolf, 0, 0);
    ASSERT_TRUE(m_Fs.IsAttacking());
    // Both fields are set: the number of the lasting skill and the mark that the player is inside
    // it.
    m_pMe->GetAppearanceAttrObj()->m_iDurativeSkill = kFire;
    m_pMe->GetAppearanceAttrObj()->m_iInDurativeSkill = 1;
    // The count is taken after the attack was sent, so the comparison below covers the cancel
    // alone.
    const size_t n = m_Fs.m_Sent.size();
    m_Fs.AskCancel();
    EXPECT_EQ(m_Fs.m_Sent.size(), n);
    EXPECT_TRUE(m_Fs.IsAttacking());
    EXPECT_EQ(Unit(kMe)->GetTargetOID(), kWolf);
}

TEST_F(FightingTest, TheChaseWalksTowardTheTargetOnceASecond)
{
    m_Clock.Advance(5.1);
    m_pWolf->MoveTo(GMhVector(40, 0, 0));
    // The attack has to start while the wolf is within reach, since an attack on a distant target
    // would be refused. Moving the wolf away afterwards is what gives the chase something to do.
    m_Fs.AskAttack(kWolf, 0, 0);
    m_pWolf->MoveTo(GMhVector(400, 0, 0));
    m_Fs.Update(1); // the first run is due at once
    ASSERT_EQ(m_pMe->m_Moves.size(), 1u);
    EXPECT_FLOAT_EQ(m_pMe->m_Moves[0].first.x, 400.0f);
    // 38.5 squared.
    EXPECT_FLOAT_EQ(m_pMe->m_Moves[0].second, 1482.25f);
    // With the call above this makes 30 updates, one second at 30 per second, and the second move
    // falls within them. The 31st update adds none, so the chase does not run on every update.
    for (int i = 0; i < 29; ++i)
        m_Fs.Update(1);
    EXPECT_EQ(m_pMe->m_Moves.size(), 2u);
    m_Fs.Update(1);
    EXPECT_EQ(m_pMe->m_Moves.size(), 2u);

    // Targeting oneself never chases.
    m_Fs.AskCancel();
    // The state is set by hand because a plain attack on oneself is refused and could not produce
    // it. The 60 updates cover two seconds, enough for a chase to come due.
    Unit(kMe)->SetTargetOID(kMe);
    m_Fs.m_bAttacking = 1;
    for (int i = 0; i < 60; ++i)
        m_Fs.Update(1);
    EXPECT_EQ(m_pMe->m_Moves.size(), 2u);
}

// --- Aiming ---

TEST_F(FightingTest, AnAreaMarkerFollowsTheMouseHitOnTheRoomFloors)
{
    m_Fs.SetAimSkill(m_pMe, kArea);
    EXPECT_EQ(m_Fs.GetAimResult(), 1);
    EXPECT_TRUE(m_Fs.IsAimAreaSkill(m_pMe));
    EXPECT_FALSE(m_Fs.IsAimTriggerSkill(m_pMe));
    const int iNode = m_Fs.GetAimMarkerNode();
    // Node 0 means there is no marker, so the lookups below make sense only with another value.
    ASSERT_NE(iNode, 0);
    EXPECT_EQ(m_Fs.GetMarkerCount(), 1);

    // No rooms: the marker stays.
    m_Fs.m_Hit = GMhVector(60, 70, 0);
    m_Fs.m_bHit = TRUE;
    m_Fs.Update(1);
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].x, 0.0f);
    // The mouse hit is used only when there are room nodes to hit. With the same hit point as
    // before, the marker now moves to (60, 70).
    m_Fs.m_iRoomNodes = 3;
    m_Fs.Update(1);
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].x, 60.0f);
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].y, 70.0f);

    // Aiming with skill 0 ends the aim: the marker is removed, the player's aim skill is cleared
    // and the cursor is set back.
    m_Fs.SetAimSkill(m_pMe, 0);
    EXPECT_EQ(m_Fs.GetAimMarkerNode(), 0);
    EXPECT_EQ(m_Fs.GetMarkerCount(), 0);
    EXPECT_EQ(m_pMe->GetAimSkill(), 0);
    EXPECT_EQ(m_Fs.m_Calls.back(), "cursor 1");

    // Without the combat HUD aiming is refused after the skill is stored.
    m_Fs.m_bHud = FALSE;
    m_Fs.SetAimSkill(m_pMe, kArea);
    EXPECT_EQ(m_Fs.GetAimResult(), 0);
    EXPECT_EQ(m_Fs.GetAimMarkerNode(), 0);
}

TEST_F(FightingTest, AMarkerWhoseFightNeverEndsGoesAfterItsCastTime)
{
    const int iNode = m_Fs.AddRangeMarker(GMhVector(5, 5, 0), 50);
    // The third argument is the creature aimed at and the last the cast time. The marker is kept
    // while the elapsed time is no more than that, so it survives at 10 and is gone at 11.
    m_Fs.SetMarkerCast(iNode, kWolf, kMe, 10);
    m_Fs.Update(10);
    EXPECT_EQ(m_Fs.GetMarkerCount(), 1);
    m_Fs.Update(1);
    EXPECT_EQ(m_Fs.GetMarkerCount(), 0);
    EXPECT_TRUE(m_Fs.GetRangeMarkers().empty());
    // The scene node must go together with the marker entry, or it would stay visible with nothing
    // left to remove it.
    EXPECT_EQ(m_Fs.m_NodeAt.count(iNode), 0u);
}

TEST_F(FightingTest, AnAreaRequestCarriesThePoint)
{
    m_pMe->GetPersonalAttrObj()->m_iHP = 100;
    SkillRowSpec area;
    area.iID = 9700, area.iTargetType = 6, area.fRadius = 100, area.iRange = 400;
    LoadSkillRows({area});
    // The area request takes its skill from the player's aim. Setting it on the player directly
    // avoids creating a marker, which this test does not need.
    m_pMe->SetAimSkill(9700);
    // The point is about 112 away, well within the skill's range of 400.
    m_Fs.AskAttackRange(GMhVector(100, 50, 0), 1);
    ASSERT_EQ(m_Fs.m_Sent.size(), 1u);
    EXPECT_EQ(m_Fs.m_Sent[0].iID, 11274);
    EXPECT_EQ(m_Fs.m_Sent[0].iC, 9700);
    EXPECT_FLOAT_EQ(m_Fs.m_Sent[0].fX, 100.0f);
    EXPECT_FLOAT_EQ(m_Fs.m_Sent[0].fY, 50.0f);
    EXPECT_TRUE(m_Fs.IsAttacking());
    m_Fs.AskSwitchAttackMode(1);
    EXPECT_EQ(m_Fs.m_Sent.back().iID, 11269);
    EXPECT_EQ(m_Fs.m_Sent.back().iA, 1);
}

TEST_F(FightingTest, ASkillIsOwnedWithinTheSlotsLevelOrThroughAWornItem)
{
    // Job skill 5 grants kFire at level 1 and kHeal at level 3.
    RowWriter row = SkillListRow(5, 3, 0, 0, 1);
    row.Set(53, std::to_string(kFire)).Set(54, "1").Set(55, std::to_string(kHeal));
    // The table is a static pointer shared by all users, so the old one is deleted before it is
    // replaced. ReleaseTables at the end of the test frees the new one.
    delete TSsSkillSystem::ms_pSkillTable;
    TSsSkillSystem::ms_pSkillTable = new TSsSkillTable;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, {row}));
    TSsSkillSystem::ms_pSkillTable->LoadTable(pData.get());
    ASSERT_NE(TSsSkillSystem::ms_pSkillTable->Find(5), nullptr);

    m_pMe->GetPersonalAttrObj()->m_iSkill[3] = 5;
    // Level 2 lies between the two grants: kFire from level 1 is owned, kHeal from level 3 is not
    // yet.
    m_pMe->GetPersonalAttrObj()->m_iSkillLv[3] = 2;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kFire), 1);
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kHeal), 0);
    m_pMe->GetPersonalAttrObj()->m_iSkillLv[3] = 3;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kHeal), 1);
    EXPECT_EQ(m_Fs.HasSkill(nullptr, kHeal), 0);
    // The job skill that lists it, whatever the level; no synergy row asks for nothing more.
    m_pMe->GetPersonalAttrObj()->m_iSkillLv[3] = 1;
    // The lookup returns the number of the job skill, here 5, and ignores the level: at level 1
    // kHeal is still found although it is not owned. 0 means no job skill lists it.
    EXPECT_EQ(m_Fs.FindJobSkillOf(m_pMe, kHeal), 5);
    EXPECT_EQ(m_Fs.FindJobSkillOf(m_pMe, kArea), 0);
    EXPECT_EQ(m_Fs.FindJobSkillOf(nullptr, kHeal), 0);
    EXPECT_EQ(m_Fs.CheckJobSkillRequirements(m_pMe, kHeal), 5);
    m_pMe->GetPersonalAttrObj()->m_iSkillLv[3] = 3;

    // A worn item that grants the skill; an item without a row ends the search.
    m_Items.Add(4001).m_iUseAttackSkill = kArea;
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[2] = 4001;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kArea), 1);
    // Slot 1 comes before slot 2, so the search ends at the item without a row and never reaches
    // item 4001, which would grant the skill.
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[1] = 4999;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, kArea), 0);
    TSsSkillSystem::ReleaseTables();
}

// An item whose limitation row sets the time-limit flag grants its skill only before its expiry.
TEST_F(FightingTest, ATimeLimitedWornItemGrantsItsSkillOnlyBeforeItExpires)
{
    TCtCommonData data;
    // The global pointer is aimed at a local object, so it has to be restored before the test
    // returns, or later code would read destroyed data.
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    static const RowSchema limits = RowSchema(1).Cols("c", 10);
    RowWriter timed(limits), untimed(limits);
    // Column 1 is the time-limit flag: row 1 sets it and row 2 does not.
    timed.Id(1).Set(1, "1");
    untimed.Id(2).Set(1, "0");
    std::unique_ptr<GUtTableListData> pLimits(MakeRowTable(0, {timed, untimed}));
    ASSERT_TRUE(data.m_LimitationItemTable.LoadTable(pLimits.get()));
    // Expiry is compared with the system time and not with the fake clock. An hour either way
    // keeps the result independent of how long the test runs.
    const long long llNow = static_cast<long long>(std::time(nullptr));
    // An expiry in the past counts only where the flag is set, so limitation 2 still grants the
    // skill. Limitation 0, and 7, which has no row, mean no time limit.
    const struct
    {
        int iLimitation;
        long long llExpire;
        int iOwned;
    } kCases[] = {{1, llNow + 3600, 1}, {1, llNow - 3600, 0}, {2, llNow - 3600, 1}, {0, 0, 1}, {7, 0, 1}};
    m_pMe->GetAppearanceAttrObj()->m_iEquipItemNo[2] = 4001;
    for (const auto& c : kCases)
    {
        TIsItemTableEntry& row = m_Items.Add(4001);
        row.m_iUseAttackSkill = kArea;
        row.m_iLimitationID = c.iLimitation;
        // The expiry array is indexed by equipment slot, so entry 2 belongs to the item worn in
        // slot 2.
        m_pMe->GetPersonalAttrObj()->m_iEquipExpire[2] = static_cast<int>(c.llExpire);
        EXPECT_EQ(m_Fs.HasSkill(m_pMe, kArea), c.iOwned) << c.iLimitation << " " << c.llExpire - llNow;
    }
    g_pCommonData = pSaved;
}

// An option grants the skill its growth row gives at the option's level; the slot's expiry bounds a
// time-limited option; an option without an item row ends the search.
TEST_F(FightingTest, AWornOptionGrantsTheSkillOfItsLevel)
{
    TCtCommonData data;
    TCtCommonData* pSaved = g_pCommonData;
    g_pCommonData = &data;
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is completely written
    // before it is loaded below.
    std::ofstream(folder / "itemext.tab", std::ios::binary) << ItemExtTables();
    ASSERT_TRUE(data._LoadItemExtInfo((folder.Path() + "/").c_str()));
    static const RowSchema limits = RowSchema(1).Cols("c", 10);
    RowWriter timed(limits);
    timed.Id(1).Set(1, "1");
    std::unique_ptr<GUtTableListData> pLimits(MakeRowTable(0, {timed}));
    ASSERT_TRUE(data.m_LimitationItemTable.LoadTable(pLimits.get()));
    // Option 500's growth row: 108 at level 1, 112 at level 5.
    m_Items.Add(500);
    TPrPersonalAttrObj* p = m_pMe->GetPersonalAttrObj();
    // Options are stored three to a slot, so index 7 is 2 * 3 + 1: slot 2, second option.
    p->m_iEquipOptItemNo[7] = 500; // slot 2, its second option
    // The thousands of the value give the level: 1042 is level 1, and 5000 further down is level
    // 5.
    p->m_iEquipOptValue[7] = 1042;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 108), 1);
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 0);
    p->m_iEquipOptValue[7] = 5000;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 1);

    m_Items.Add(500).m_iLimitationID = 1;
    // The expiry belongs to the slot and not to the option, so the index here is 2 although the
    // option is at 7.
    p->m_iEquipExpire[2] = static_cast<int>(std::time(nullptr) - 60);
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 0);
    p->m_iEquipExpire[2] = static_cast<int>(std::time(nullptr) + 3600);
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 1);

    p->m_iEquipOptItemNo[1] = 4777; // slot 0, no item row
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 0);
    // Marks the option as empty again so that it no longer ends the search. Otherwise the last
    // check would give 0 for that reason and show nothing about the missing common data.
    p->m_iEquipOptItemNo[1] = -1;
    g_pCommonData = nullptr;
    EXPECT_EQ(m_Fs.HasSkill(m_pMe, 112), 0);
    g_pCommonData = pSaved;
}

TEST_F(FightingTest, ACastMarkerFollowsItsShownTargetOnly)
{
    const int iNode = m_Fs.AddRangeMarker(GMhVector(5, 5, 0), 50);
    // The target is the wolf and the cast time is 100, so the three updates of this test cannot
    // expire the marker.
    m_Fs.SetMarkerCast(iNode, kMe, kWolf, 100);
    m_Fs.Update(1);
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].x, 500.0f);
    m_pWolf->MoveTo(GMhVector(300, 0, 0));
    m_pWolf->Show(FALSE);
    m_Fs.Update(1);
    // While the wolf is hidden the marker keeps its last place at 500, although the wolf is
    // already at 300. It catches up once the wolf is shown again.
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].x, 500.0f);
    m_pWolf->Show(TRUE);
    m_Fs.Update(1);
    EXPECT_FLOAT_EQ(m_Fs.m_NodeAt[iNode].x, 300.0f);
}

TEST_F(FightingTest, FacingTurnsOnlyPastHalfARadianUnlessVertical)
{
    m_Fs.FaceTo(m_pMe, GMhVector(10, 0, 0), 0);
    // Keeps the facing from before the small turn, so the checks below compare with the actual
    // start and not with an assumed one.
    const GMhVector start(m_pMe->Face());
    m_Fs.FaceTo(m_pMe, GMhVector(10, 4, 0), 0); // about 0.38 radians: no turn
    EXPECT_NEAR(m_pMe->Face()[0], start.x, 1e-5);
    EXPECT_NEAR(m_pMe->Face()[1], start.y, 1e-5);
    m_Fs.FaceToCreature(m_pMe, m_pAnn); // (30, 40): about 0.93 radians
    // Ann lies in direction (30, 40) at distance 50, so the unit vector is (0.6, 0.8).
    EXPECT_NEAR(m_pMe->Face()[0], 0.6f, 1e-4);
    EXPECT_NEAR(m_pMe->Face()[1], 0.8f, 1e-4);
    m_Fs.FaceTo(m_pMe, GMhVector(0, 0, 5), 1); // no x or y part: nothing
    EXPECT_NEAR(m_pMe->Face()[1], 0.8f, 1e-4);
}

namespace
{
// The stage's world over the records a test sets: no creatures, so every value comes from a record.
struct RecordsWorld : TFsWorld
{
    // These are borrowed pointers to objects owned by the test. Null means the world has no
    // creature of that kind, and the finders also answer null for any other id.
    TMbMonster* pMonster = nullptr;
    TPrPlayer* pPlayer = nullptr;
    TMbNPC* pNPC = nullptr;
    TMbMonster* FindMonster(int iOID) override
    {
        return pMonster && iOID == pMonster->GetOID() ? pMonster : nullptr;
    }
    TPrPlayer* FindPlayer(int iOID) override
    {
        return pPlayer && iOID == pPlayer->GetOID() ? pPlayer : nullptr;
    }
    TMbNPC* FindNPC(int iOID) override { return pNPC && iOID == pNPC->GetOID() ? pNPC : nullptr; }
    TCtCreature* FindCreature(int) override { return nullptr; }
};
} // namespace

// The stage's world reads the monster's own data and the player's synchronised interval.
TEST_F(FightingTest, TheStageWorldReadsMonsterAndPlayerData)
{
    RecordsWorld world;
    TMbMonster wolf(kWolf);
    TPrPlayer ann;
    ann.GetAppearanceAttrObj()->m_iPlayerOID = kAnn;
    world.pMonster = &wolf;
    world.pPlayer = &ann;
    // Replaces the world installed for the whole process. Both objects are local to the test, so
    // m_World has to be installed again before they are destroyed.
    TFsWorld::Install(&world);

    auto pWolf = Unit(kWolf);
    ASSERT_TRUE(pWolf);
    pWolf->SetTargetOID(kAnn);
    pWolf->SetUsingSkill(kFire);
    // Values set through the unit must arrive in the monster's own data, so they are read there
    // first and then through the unit.
    EXPECT_EQ(wolf.GetTarget(), kAnn);
    EXPECT_EQ(wolf.GetSkillInUse(), kFire);
    EXPECT_EQ(pWolf->GetTargetOID(), kAnn);
    // The interval is again attribute 3 in hundredths: 120 gives 1.2 seconds, well above the
    // floor.
    wolf.SetFightAttribute(3, 120);
    EXPECT_FLOAT_EQ(pWolf->GetAttackInterval(), 1.2f);
    EXPECT_EQ(pWolf->GetAttr(3), 120);
    wolf.SetRobot(1);
    wolf.GetAppearanceAttrObj()->m_iDurativeSkill = kHeal;
    wolf.GetAppearanceAttrObj()->m_iVisible = 1;
    wolf.GetAppearanceAttrObj()->m_iFaction = 4;
    wolf.StoreHP(250);
    EXPECT_TRUE(pWolf->IsRobot());
    EXPECT_EQ(pWolf->GetDurativeSkill(), kHeal);
    EXPECT_TRUE(pWolf->IsVisible());
    EXPECT_EQ(pWolf->GetHP(), 250);
    EXPECT_EQ(world.GetMonsterFactionIndex(&wolf), 4);
    wolf.SetHPPercent(10, 100);
    EXPECT_FALSE(pWolf->IsDead());
    wolf.SetHPPercent(0, 100);
    EXPECT_TRUE(pWolf->IsDead());

    // For a player the interval is taken as it stands, in seconds, and not divided by 100 as for a
    // monster.
    ann.GetPersonalAttrObj()->m_fAttackRate = 0.5f;
    EXPECT_FLOAT_EQ(Unit(kAnn)->GetAttackInterval(), 0.5f);
    TFsWorld::Install(&m_World);
}

TEST_F(FightingTest, TheStageWorldKeepsTargetsAndPlayerValuesInTheirRecords)
{
    RecordsWorld world;
    TPrPlayer ann;
    ann.GetAppearanceAttrObj()->m_iPlayerOID = kAnn;
    TMbNPC smith(kSmith, 1, FALSE);
    world.pPlayer = &ann;
    world.pNPC = &smith;
    TFsWorld::Install(&world);

    auto pAnn = Unit(kAnn);
    ASSERT_TRUE(pAnn);
    pAnn->SetTargetOID(kWolf);
    EXPECT_EQ(ann.GetAttackTargetOID(), kWolf);
    EXPECT_EQ(ann.IsUsingSkill(), 1); // a target counts as being in a fight
    pAnn->SetTargetOID(kSmith);
    EXPECT_EQ(pAnn->GetTargetOID(), kSmith);
    // Setting a new target moves the old one to the previous target, so the wolf is found there
    // after the switch to the smith.
    EXPECT_EQ(world.GetPlayerPreviousTarget(&ann), kWolf);
    pAnn->SetTargetOID(-1); // outside the element: refused
    EXPECT_EQ(pAnn->GetTargetOID(), kSmith);
    // A refused target must leave the previous one alone too; otherwise the smith would have been
    // moved there.
    EXPECT_EQ(world.GetPlayerPreviousTarget(&ann), kWolf);

    auto pSmith = Unit(kSmith);
    ASSERT_TRUE(pSmith);
    pSmith->SetTargetOID(kAnn);
    EXPECT_EQ(smith.GetTarget(), kAnn);
    EXPECT_EQ(pSmith->GetTargetOID(), kAnn);

    ann.GetPersonalAttrObj()->m_iMP = 70;
    ann.GetPersonalAttrObj()->m_iPCOnlyAttr[9] = 40;
    EXPECT_EQ(pAnn->GetMP(), 70);
    ann.GetAppearanceAttrObj()->m_iRobot = 1;
    EXPECT_EQ(pAnn->GetMP(), 40); // the robot form's MP is its EP

    ann.SetBeanCount(3);
    EXPECT_EQ(pAnn->GetBeans(), 3);
    ann.SetFactionID(1, 11);
    ann.SetFactionID(2, 22);
    ann.SetFactionID(3, 33);
    // Sets 1 and 2 return the id stored for them. Set 3 gives 0 although 33 was stored, and so
    // does set 0.
    const int kFactions[][2] = {{1, 11}, {2, 22}, {3, 0}, {0, 0}};
    for (const auto& f : kFactions)
        EXPECT_EQ(world.GetPlayerFactionID(&ann, f[0]), f[1]) << f[0];
    TFsWorld::Install(&m_World);
}

// Set 1 is the guild relations, set 2 the union relations.
TEST_F(FightingTest, FactionRelationsGoToTheGuildAndUnionTables)
{
    struct Answers : TFactionSystem
    {
        using TFactionSystem::TFactionSystem;
        void OnInitialize() override {}
        // Each answer encodes the method called and its arguments: the thousands name the method,
        // then follow q, a and b. A wrong table or swapped arguments would change the number, as
        // 1312 is table 1 with 3, 1 and 2.
        int GetGuildFactionRelation(int q, int a, int b) override { return 1000 + q * 100 + a * 10 + b; }
        int GetGuildGuildRelation(int q, int a, int b) override { return 2000 + q * 100 + a * 10 + b; }
        int GetUnionFactionRelation(int q, int a, int b) override { return 3000 + q * 100 + a * 10 + b; }
        int GetUnionUnionRelation(int q, int a, int b) override { return 4000 + q * 100 + a * 10 + b; }
    } system(&m_App);
    struct
    {
        // bMonster selects the relation to a faction instead of the one between two guilds or two
        // unions. Sets other than 1 and 2 answer 0 without asking any table.
        int iSet, bMonster, iAnswer;
    } cases[] = {{1, 1, 1312}, {1, 0, 2312}, {2, 1, 3312}, {2, 0, 4312}, {3, 1, 0}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FsFactionRelation(&system, c.iSet, 3, 1, 2, c.bMonster), c.iAnswer) << c.iSet << c.bMonster;
    // With no faction system the relation is 0, so callers may pass null.
    EXPECT_EQ(FsFactionRelation(nullptr, 1, 3, 1, 2, 1), 0);
}
