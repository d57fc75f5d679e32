// Hit results shown over hand-placed units: pending plain hits, skill hits with combos and misses, the
// numbers' styles and motions, hurt and block poses, and the board queue of an attacking monster.
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "Brookfen/Fight/TFsUnit.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "KLib/Utility/GUtTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// Ids the fixture registers under one name each: creatures in m_World, the skill kBlast in the
// skill table and the four weapons in m_Items. Messages, board infos and equipment slots in the
// tests refer to them by number.
enum
{
    kMe = 100,
    kAnn = 101,
    kWolf = 0x1000010,
    kBear = 0x1000011,
    kBlast = 1001,
    kSword = 3001,
    kAxe = 3002,
    kGun = 3003,
    kChain = 3004,
};

// One number shown on screen. Combos and misses are recorded by kind alone and keep the defaults,
// so Shown{"miss"} in an expected list equals a recorded miss.
struct Shown
{
    std::string sKind; // "damage", "combo" or "miss"
    int iStyle = -1, iMotion = -1, iValue = 0;
    bool operator==(const Shown& o) const
    {
        return sKind == o.sKind && iStyle == o.iStyle && iMotion == o.iMotion && iValue == o.iValue;
    }
};

// Lets the test framework print a readable line when a comparison fails. It has to stay in the
// namespace of Shown to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << s.sKind << " style " << s.iStyle << " motion " << s.iMotion << " value " << s.iValue;
}

// Records at both ends of a hit. ShowHit and FireProjectile note the call and then run the real
// TCtFightingSystem code, and that code comes back through the virtual number methods, which only
// record. Numbers in m_Shown are therefore the result of the real style and motion choice.
class HitFighting : public RecordingFighting
{
  public:
    using RecordingFighting::RecordingFighting;
    void ShowDamageNumber(int iStyle, int iMotion, int iValue, const float*, const float*, const float*) override
    {
        m_Shown.push_back({"damage", iStyle, iMotion, iValue});
    }
    void ShowComboNumber(const float*, const float*, const float*) override { m_Shown.push_back({"combo"}); }
    void ShowMissNumber(const float*, const float*, const float*) override { m_Shown.push_back({"miss"}); }
    void FireProjectile(int iKind, int iSkill, const GMhVector& start, const float* pDir, int iTarget,
                        const THitDesc& desc, int iSource) override
    {
        m_Fired.push_back(iTarget);
        TCtFightingSystem::FireProjectile(iKind, iSkill, start, pDir, iTarget, desc, iSource);
    }
    void ShowHit(TFsBoardInfo& info, TCtCreature* pAttacker) override
    {
        // A copy taken before the real call. The info is passed by non-const reference, so
        // whatever ShowHit changes in it does not reach the record.
        m_Hits.push_back(info);
        TCtFightingSystem::ShowHit(info, pAttacker);
    }
    std::vector<Shown> m_Shown;
    std::vector<TFsBoardInfo> m_Hits;
    std::vector<int> m_Fired;
    float m_fScreenX = 1.0f;

  protected:
    // The sign picks the side a number flies to: 1 gives motion 2 and -1 gives motion 3 for a
    // plain hit by a player. Tests set m_fScreenX directly, so no camera is needed.
    float _ScreenX(const float*) override { return m_fScreenX; }
};

// Puts its own common data behind the global pointer, fills a pose table and a skill row, and
// installs m_Fs as the system that creatures report to. Tests then send messages or board infos
// and compare what HitFighting recorded.
class FightingHitsTest : public testing::Test
{
  protected:
    FightingHitsTest() : m_pSavedData(g_pCommonData)
    {
        // Must come before the pose table is filled, as that goes through the global pointer. The
        // destructor puts the saved pointer back.
        g_pCommonData = &m_Data;
        m_World.AddMe(kMe, GMhVector(0, 0, 0));
        m_pAnn = m_World.AddPlayer(kAnn, GMhVector(30, 0, 0));
        m_pWolf = m_World.AddMonster(kWolf, GMhVector(50, 0, 0));
        m_pBear = m_World.AddMonster(kBear, GMhVector(80, 0, 0));
        for (TCtMonster* p : {m_pWolf, m_pBear})
        {
            p->SetMaxHP(1000);
            // Half of the maximum, so a hit can be read off the rest: 500 less 120 leaves 380.
            p->StoreHP(500);
        }
        // Monster pose table: every state plays a pose.
        std::vector<std::string> vCells;
        // A full table of 62 rows by 17 columns in which each cell holds 100 plus its row, from
        // 100 to 161. No cell is 0 or empty, so no state lacks a pose.
        for (int r = 0; r < 62; ++r)
            for (int w = 0; w < 17; ++w)
                vCells.push_back(std::to_string(100 + r));
        std::unique_ptr<GUtTableListData> pPoses(MakeTable(0, {62, 17}, vCells));
        g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.AutoAssignID(TRUE);
        g_pCommonData->m_PoseStateInfo.m_MonsterPoseTable.LoadTable(pPoses.get());
        m_Fs.m_iOwnOID = kMe;
        m_Fs.OnInitialize();
        // Without this the board queue has nowhere to go: the tests call FlushBoardInfo on a
        // creature and expect the hits to arrive at m_Fs.
        TCtFightingSystem::InstallForCreatures(&m_Fs);
        // The part number sets how a weapon behaves below: 60 splits a number in two, 61 and 63
        // leave the hit pending on the avatar, and 67 aims an effect group at the target.
        m_Items.Add(kSword).m_iPart = 61;
        m_Items.Add(kAxe).m_iPart = 60;
        m_Items.Add(kGun).m_iPart = 63;
        m_Items.Add(kChain).m_iPart = 67;
        SkillRowSpec blast;
        blast.iID = kBlast;
        LoadSkillRows({blast});
    }
    ~FightingHitsTest() override
    {
        // The installed pointer leads to a member of this fixture, so it is cleared before the
        // members are destroyed.
        TCtFightingSystem::InstallForCreatures(nullptr);
        TFsFightingSystem::ReleaseTables();
        g_pCommonData = m_pSavedData;
    }

    // One message from one attacker to one target that may carry several hits, each with its own
    // delay.
    static TFsNormalHurtMsg Plain(int iAttacker, int iTarget, std::vector<TFsNormalHitRecord> hits)
    {
        TFsNormalHurtMsg m;
        m.m_iAttackerOID = iAttacker;
        m.m_iTargetOID = iTarget;
        m.m_vHits = std::move(hits);
        return m;
    }
    static TFsNormalHitRecord Hit(int iDelay, int iDamage, bool bMiss = false, bool bDead = false)
    {
        TFsNormalHitRecord r;
        r.iDelay = iDelay, r.iDamage = iDamage, r.bMiss = bMiss, r.bTargetDead = bDead;
        return r;
    }
    // iHP is the damage taken, so a negative value is a heal. Combo damage is a separate part that
    // is added for display: 20 with a combo of 50 shows as 70.
    static TFsSkillHitRecord SkillHit(int iTarget, int iHP, bool bMiss = false, int iCombo = 0, int iComboDmg = 0)
    {
        TFsSkillHitRecord r;
        r.iTargetOID = iTarget, r.iHPChange = iHP, r.bMiss = bMiss, r.iComboID = iCombo,
        r.iComboDamage = iComboDmg;
        return r;
    }
    TFsBoardInfo Board(int iTarget, int iType, int iDamage)
    {
        TFsBoardInfo b;
        b.m_iBoardTargetOID = iTarget, b.m_iBoardType = iType, b.m_iBoardDamage = iDamage;
        return b;
    }

    TCtCommonData m_Data;
    TCtCommonData* m_pSavedData;
    FakeClock m_Clock;
    FakeItemRows m_Items;
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    // Declared after the app, whose address it takes, and after the world, so that it is destroyed
    // before both.
    HitFighting m_Fs{&m_App};
    TCtPlayer* m_pAnn = nullptr;
    TCtMonster* m_pWolf = nullptr;
    TCtMonster* m_pBear = nullptr;
};
} // namespace

TEST_F(FightingHitsTest, APlainHitWaitsForTheUpdateAndItsDelayThenTheAttackersMotionReleasesIt)
{
    // The delays count update steps. The first update releases the hit with delay 0 and takes the
    // other from 3 to 2. The second leaves it at 1, still pending, and the third brings it to 0
    // and releases it.
    TFsNormalHurtMsg msg = Plain(kWolf, kAnn, {Hit(0, 35), Hit(3, 12)});
    m_Fs.OnNormalHurt(&msg, nullptr);
    EXPECT_EQ(2u, m_Fs.GetPendingHits().size());
    EXPECT_TRUE(m_Fs.m_Shown.empty());

    m_Fs.Update(1);
    ASSERT_EQ(1u, m_Fs.GetPendingHits().size());
    // Queued on the attacker until its attack motion flushes it.
    EXPECT_TRUE(m_Fs.m_Shown.empty());
    // The attack pose may be any of states 32 to 34, so the test accepts the range and not one
    // value.
    EXPECT_GE(m_pWolf->GetPoseState(), 32);
    EXPECT_LE(m_pWolf->GetPoseState(), 34);
    m_pWolf->FlushBoardInfo();
    ASSERT_EQ(1u, m_Fs.m_Shown.size());
    // A monster on a player: the element factor 1 gives style 3.
    EXPECT_EQ((Shown{"damage", 3, 2, 35}), m_Fs.m_Shown[0]);
    // State 30 is the hurt pose. The target takes it on the flush, together with the number.
    EXPECT_EQ(30, m_pAnn->GetPoseState());

    m_Fs.Update(1);
    EXPECT_EQ(1u, m_Fs.GetPendingHits().size());
    m_Fs.Update(1);
    EXPECT_TRUE(m_Fs.GetPendingHits().empty());
    m_pWolf->FlushBoardInfo();
    EXPECT_EQ(2u, m_Fs.m_Shown.size());
}

TEST_F(FightingHitsTest, HitsOfUnknownUnitsOrMissingCreaturesAreDropped)
{
    m_World.DropCreature(kBear);
    // The three ways a plain hit can fail to find its units: an attacker that was never
    // registered, an unknown target, and an attacker whose creature has been dropped.
    TFsNormalHurtMsg a = Plain(0x1000999, kAnn, {Hit(0, 5)});
    TFsNormalHurtMsg b = Plain(kWolf, 77, {Hit(0, 5)});
    TFsNormalHurtMsg c = Plain(kBear, kAnn, {Hit(0, 5)});
    for (TFsNormalHurtMsg* p : {&a, &b, &c})
        m_Fs.OnNormalHurt(p, nullptr);
    m_Fs.Update(1);
    // The hits are gone and not kept for another try.
    EXPECT_TRUE(m_Fs.GetPendingHits().empty());
    // The wolf is the attacker of the second message, so a hit wrongly queued on it would show up
    // here.
    m_pWolf->FlushBoardInfo();
    EXPECT_TRUE(m_Fs.m_Shown.empty());
}

TEST_F(FightingHitsTest, AHitOnAMonsterTakesItsHPAndItsHurtPose)
{
    TFsBoardInfo b = Board(kWolf, TFsBoardInfo::kDamage, 120);
    // The flag alone does not empty the HP. They fall by the damage to 380, and the hurt pose is
    // still played.
    b.m_bTargetDead = 1;
    m_Fs.ShowHit(b, m_pAnn);
    EXPECT_EQ((std::vector<Shown>{{"damage", 0, 2, 120}}), m_Fs.m_Shown);
    EXPECT_EQ(380, m_pWolf->GetHP());
    EXPECT_EQ(30, m_pWolf->GetPoseState());
}

TEST_F(FightingHitsTest, NumbersSplitForTwoHandedWeaponsAndFlyByTheAttackersFacing)
{
    struct Case
    {
        int iWeapon;
        float fScreenX;
        std::vector<Shown> shown;
    };
    // A two-handed weapon shows 7 as 4 and 3, the larger half first. The screen side picks the
    // motion of the first half and the second half takes the other one, so a sign change swaps 2
    // and 3. A one-handed weapon or an empty hand shows the whole number.
    const Case kCases[] = {
        {kAxe, 1.0f, {{"damage", 0, 2, 4}, {"damage", 0, 3, 3}}},
        {kAxe, -1.0f, {{"damage", 0, 3, 4}, {"damage", 0, 2, 3}}},
        {kSword, 1.0f, {{"damage", 0, 2, 7}}},
        {0, -1.0f, {{"damage", 0, 3, 7}}},
    };
    for (const Case& c : kCases)
    {
        // Slot 6 holds the weapon, and 0 leaves the hand empty.
        m_pAnn->GetAppearanceAttrObj()->m_iEquipItemNo[6] = c.iWeapon;
        m_Fs.m_fScreenX = c.fScreenX;
        m_Fs.m_Shown.clear();
        TFsBoardInfo b = Board(kWolf, TFsBoardInfo::kDamage, 7);
        m_Fs.ShowHit(b, m_pAnn);
        EXPECT_EQ(c.shown, m_Fs.m_Shown) << c.iWeapon << " " << c.fScreenX;
    }
    // Without an attacker: style 0 on a monster, 3 on a player, motion 2.
    m_Fs.m_Shown.clear();
    TFsBoardInfo onWolf = Board(kWolf, TFsBoardInfo::kDamage, 9);
    TFsBoardInfo onAnn = Board(kAnn, TFsBoardInfo::kDamage, 9);
    m_Fs.ShowHit(onWolf, nullptr);
    m_Fs.ShowHit(onAnn, nullptr);
    EXPECT_EQ((std::vector<Shown>{{"damage", 0, 2, 9}, {"damage", 3, 2, 9}}), m_Fs.m_Shown);
}

TEST_F(FightingHitsTest, MissesBlockOnlyBelowPoseState31)
{
    TFsBoardInfo b = Board(kWolf, TFsBoardInfo::kMiss, 0);
    m_Fs.ShowHit(b, nullptr);
    EXPECT_EQ(31, m_pWolf->GetPoseState());
    // Puts the bear in a state above 31. The check after it makes sure the change took hold, since
    // otherwise the unchanged state at the end would prove nothing.
    m_pBear->ChangePoseState(36, 1, 0, 1);
    ASSERT_EQ(36, m_pBear->GetPoseState());
    TFsBoardInfo onBear = Board(kBear, TFsBoardInfo::kMiss, 0);
    m_Fs.ShowHit(onBear, nullptr);
    EXPECT_EQ(36, m_pBear->GetPoseState());
    // The number shows for both. Only the block pose depends on the state.
    EXPECT_EQ((std::vector<Shown>{{"miss"}, {"miss"}}), m_Fs.m_Shown);
}

TEST_F(FightingHitsTest, SkillHitsShowZeroHealsCombosAndMissesThroughTheUsersQueue)
{
    struct Case
    {
        const char* pName;
        TFsSkillHitRecord rec;
        std::vector<Shown> shown;
    };
    // All five reach the same player from the same monster, so the record alone decides the
    // result. A zero and a heal share style 1, and the heal keeps its sign. A combo puts its own
    // sign first and then the sum 20 + 50 = 70 with motion 4.
    const Case kCases[] = {
        {"zero", SkillHit(kAnn, 0), {{"damage", 1, 1, 0}}},
        {"heal", SkillHit(kAnn, -40), {{"damage", 1, 1, -40}}},
        {"combo", SkillHit(kAnn, 20, false, 1, 50), {{"combo"}, {"damage", 0, 4, 70}}},
        {"miss", SkillHit(kAnn, 0, true), {{"miss"}}},
        {"hit", SkillHit(kAnn, 25), {{"damage", 3, 1, 25}}},
    };
    for (const Case& c : kCases)
    {
        m_Fs.m_Shown.clear();
        TFsSkillHurtMsg msg;
        msg.m_iAttackerOID = kWolf;
        msg.m_iSkillID = kBlast;
        msg.m_vTargets = {c.rec};
        m_Fs.OnSkillHurt(&msg, nullptr);
        // The hit waits in the user's board queue. Nothing may show before the flush below.
        EXPECT_TRUE(m_Fs.m_Shown.empty()) << c.pName;
        EXPECT_EQ(0, m_pWolf->FirstAttack());
        m_pWolf->FlushBoardInfo();
        EXPECT_EQ(c.shown, m_Fs.m_Shown) << c.pName;
        // Back to state 0, so that the pose left by one case does not influence the next.
        m_pAnn->ChangePoseState(0, 1, 0, 1);
    }
}

TEST_F(FightingHitsTest, ADirectSkillHitShowsAtOnceAndAFlyingSkillSkipsTheUsersOwnHit)
{
    TFsSkillHurtMsg direct;
    direct.m_iAttackerOID = kWolf;
    direct.m_iSkillID = kBlast;
    // A direct hit bypasses the user's queue, so the number is there without a flush.
    direct.m_bDirectHit = TRUE;
    direct.m_vTargets = {SkillHit(kAnn, 10)};
    m_Fs.OnSkillHurt(&direct, nullptr);
    EXPECT_EQ((std::vector<Shown>{{"damage", 3, 1, 10}}), m_Fs.m_Shown);

    // Changes the loaded row in place: an effect type and an effect name together make the skill
    // fly. The table is static, and ReleaseTables in the destructor drops the change with it.
    TFsSkillTable1Entry* pRow = TFsFightingSystem::ms_pSkillTable1->Find(kBlast);
    pRow->m_iFX2Type = 1;
    pRow->m_sUseSFX = "cast.ef";
    m_Fs.m_Shown.clear();
    TFsSkillHurtMsg flying;
    flying.m_iAttackerOID = kWolf;
    flying.m_iSkillID = kBlast;
    flying.m_vTargets = {SkillHit(kWolf, -30), SkillHit(kAnn, 15), SkillHit(kMe, 16)};
    m_Fs.OnSkillHurt(&flying, nullptr);
    // The user's own heal goes without a projectile; the later targets get one each.
    EXPECT_EQ((std::vector<int>{kAnn, kMe}), m_Fs.m_Fired);
}

TEST_F(FightingHitsTest, ASkillsGroundPointOffTheWorldPlaysNoEffectThereAndSendsNoFlightFromIt)
{
    TFsSkillTable1Entry* pRow = TFsFightingSystem::ms_pSkillTable1->Find(kBlast);
    pRow->m_iFX2Type = 1;
    pRow->m_sUseSFX = "cast.ef";
    for (const GroundPointCase& c : GroundPointCases())
    {
        // Without targets the skill's effect flies to the point; with a direct flying hit it starts there.
        for (const bool bTargets : {false, true})
        {
            m_Fs.m_Fired.clear();
            m_Fs.m_Shown.clear();
            TFsSkillHurtMsg msg;
            msg.m_iAttackerOID = kWolf;
            msg.m_iSkillID = kBlast;
            msg.m_bDirectHit = bTargets;
            msg.m_bAimPoint = TRUE, msg.m_fAimX = c.fX, msg.m_fAimY = c.fY;
            if (bTargets)
                msg.m_vTargets = {SkillHit(kAnn, 15)};
            // Made anew for each pass just before the call, so Saw judges this pass alone.
            LogCapture log;
            m_Fs.OnSkillHurt(&msg, nullptr);
            EXPECT_EQ(c.bRefused, log.Saw("point")) << c.fX << " " << c.fY << " " << bTargets;
            // An accepted point gives exactly one flight in both modes: the bare effect without
            // targets, or the one that carries Ann's hit.
            EXPECT_EQ(c.bRefused ? 0u : 1u, m_Fs.m_Fired.size()) << c.fX << " " << c.fY << " " << bTargets;
            // The refused flight's hit is shown at once.
            const std::vector<Shown> shown =
                bTargets && c.bRefused ? std::vector<Shown>{{"damage", 3, 1, 15}} : std::vector<Shown>{};
            EXPECT_EQ(shown, m_Fs.m_Shown) << c.fX << " " << c.fY << " " << bTargets;
        }
    }
}

TEST_F(FightingHitsTest, ElementTablesMissingGiveTheNeutralStyles)
{
    // No element table is loaded here, so the factor falls back to 1. The styles that follow are 0
    // for a hit on a monster and 3 for a hit on a player.
    EXPECT_FLOAT_EQ(1.0f, TCtFightingSystem::ElementFactor(3, 2, 1));
    std::unique_ptr<TFsUnit> ann(TFsUnit::Create(kAnn));
    std::unique_ptr<TFsUnit> wolf(TFsUnit::Create(kWolf));
    EXPECT_EQ(0, m_Fs.StylePlayerOnMonster(ann.get(), wolf.get()));
    EXPECT_EQ(3, m_Fs.StyleMonsterOnPlayer(wolf.get(), ann.get()));
    // The target may be null here and still gets the neutral style.
    EXPECT_EQ(3, m_Fs.StylePlayerOnPlayer(ann.get(), nullptr));
    EXPECT_EQ(0, m_Fs.StyleSkillOnMonster(kBlast, wolf.get()));
}

TEST_F(FightingHitsTest, ASkillHitOnAHiddenTargetKeepsItsDamageForTheRelease)
{
    m_pAnn->Show(FALSE);
    TFsSkillHurtMsg msg;
    msg.m_iAttackerOID = kWolf;
    msg.m_iSkillID = kBlast;
    msg.m_vTargets = {SkillHit(kAnn, 25), SkillHit(kAnn, 0, true)};
    m_Fs.OnSkillHurt(&msg, nullptr);
    m_pWolf->FlushBoardInfo();
    // Looks at the board infos and not at the numbers, because what must survive the hidden target
    // is the content of the hit: kind, damage and skill, in the order of the message.
    ASSERT_EQ(2u, m_Fs.m_Hits.size());
    EXPECT_EQ(TFsBoardInfo::kDamage, m_Fs.m_Hits[0].m_iBoardType);
    EXPECT_EQ(25, m_Fs.m_Hits[0].m_iBoardDamage);
    EXPECT_EQ(kBlast, m_Fs.m_Hits[0].m_iSkillID);
    EXPECT_EQ(TFsBoardInfo::kMiss, m_Fs.m_Hits[1].m_iBoardType);
}

// Ranged weapons leave the shot to the avatar's next major frame; a linked weapon aims its effect
// group at each new target once.
TEST_F(FightingHitsTest, APlayersRangedHitIsLeftToTheAvatarAndALinkedWeaponAimsAtNewTargetsOnce)
{
    const struct
    {
        int iWeapon;
        int iPending;
    } kCases[] = {{kSword, kWolf}, {kGun, kWolf}, {kAxe, 0}, {0, 0}};
    for (const auto& c : kCases)
    {
        m_pAnn->GetAppearanceAttrObj()->m_iEquipItemNo[6] = c.iWeapon;
        // Clears the target of the case before, or a weapon that sets none would seem to have set
        // the wolf.
        m_pAnn->SetPendingHit(0, 0);
        TFsNormalHurtMsg msg = Plain(kAnn, kWolf, {Hit(0, 5)});
        m_Fs.OnNormalHurt(&msg, nullptr);
        m_Fs.Update(1);
        EXPECT_EQ(m_pAnn->GetPendingHitTarget(), c.iPending) << c.iWeapon;
    }

    m_pAnn->GetAppearanceAttrObj()->m_iEquipItemNo[6] = kChain;
    GUtString sGroup;
    m_pAnn->GetWeaponModelName(sGroup);
    // Reads the target linked under the weapon's model name, with 0 when the name has no entry.
    auto linkedTo = [&]
    {
        auto it = m_pAnn->GetMotionEffectTargets().find(sGroup.c_str());
        return it == m_pAnn->GetMotionEffectTargets().end() ? 0 : it->second;
    };
    TFsNormalHurtMsg onWolf = Plain(kAnn, kWolf, {Hit(0, 5)});
    m_Fs.OnNormalHurt(&onWolf, nullptr);
    m_Fs.Update(1);
    EXPECT_EQ(linkedTo(), kWolf);
    // The linked weapon does not use the pending hit. The value is still the 0 left by the last
    // case of the loop.
    EXPECT_EQ(m_pAnn->GetPendingHitTarget(), 0);
    // The same target again links nothing; a new one does.
    m_pAnn->SetMotionEffectTarget(sGroup, 0);
    m_Fs.OnNormalHurt(&onWolf, nullptr);
    m_Fs.Update(1);
    EXPECT_EQ(linkedTo(), 0);
    // A different target is linked again at once, which shows that the system compares with the
    // last target and does not simply link one time per weapon.
    TFsNormalHurtMsg onBear = Plain(kAnn, kBear, {Hit(0, 5)});
    m_Fs.OnNormalHurt(&onBear, nullptr);
    m_Fs.Update(1);
    EXPECT_EQ(linkedTo(), kBear);
}
