// Projectiles over the recording device: flight steps of the four kinds, the beam's mesh and fading,
// arrival showing the hit, the templates' keys and idle pools.
#include "Brookfen/Fight/TCtAmmoTank.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DNode.h"
#include "KLib/3D/G3DNodeCache.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/KxEngineTypes.h"
#include "support/CharacterFixtures.h"
#include "support/FakeClock.h"
#include "support/FightingFixtures.h"
#include "support/G3DNodeFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qmtest;

namespace
{
enum
{
    kMe = 100,
    kWolf = 0x1000010,
};

// Collects the damage of each hit shown, in order, so a test can tell when a projectile arrived
// and whose record it brought.
class ArrivalFighting : public RecordingFighting
{
  public:
    using RecordingFighting::RecordingFighting;
    void ShowHit(TFsBoardInfo& info, TCtCreature* pAttacker) override
    {
        m_Shown.push_back(info.m_iBoardDamage);
    }
    std::vector<int> m_Shown;
};

class AmmoTankTest : public G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        // Must come first, as the folder and the scene world used below belong to the base
        // fixture.
        G3DSceneFixture::SetUp();
        m_Temp.Write("quad.kx3", QuadModel());
        // A skeletal look whose skeleton, motion and skin share one name.
        G3DSceneFixture::m_World.SetCharacterPath(m_Temp.Path().c_str());
        m_Temp.Write("dart.lsk", "Segment tip\nParent NULL\nUseMotion dart\n");
        m_Temp.Write("dart.lmt", BuildLmt({"Frames 10", "DefinePose 1 0 9 0 9 0 0 1.000000 0"}));
        m_Temp.Write("dart.kx3", QuadModel());
        m_pWolf = m_World.AddMonster(kWolf, GMhVector(20, 0, 0));
        m_pFs.reset(new ArrivalFighting(&m_App));
        // Creatures reach the fighting system through this static pointer, so it has to be
        // withdrawn again before the object dies.
        TCtFightingSystem::InstallForCreatures(m_pFs.get());
    }
    void TearDown() override
    {
        // The order matters: first the static pointer is cleared, then the tank goes while the
        // scene still exists, because its projectiles own engine nodes and characters.
        TCtFightingSystem::InstallForCreatures(nullptr);
        m_pTank.reset();
        m_pFs.reset();
        G3DSceneFixture::TearDown();
    }
    // A description aimed at a point, carrying a record of that damage.
    static TCtHitDesc At(const GMhVector& point, int iDamage)
    {
        TCtHitDesc d;
        d.m_TargetPos = point;
        // Marks m_Record as filled; the damage in it is the number that later turns up in m_Shown.
        d.m_bHasRecord = 1;
        d.m_Record.m_iBoardDamage = iDamage;
        return d;
    }
    static float X(_Ammo* p) { return p->GetPosition().x; }

    FakeClock m_Clock;
    FakeItemRows m_Items;
    // Hides the scene fixture's member of the same name, which is why SetUp qualifies that one
    // when it sets the character path. Unqualified, m_World is the fight world with the creatures.
    FakeFightWorld m_World;
    GDsApp m_App{FALSE, 30};
    std::unique_ptr<ArrivalFighting> m_pFs;
    TCtMonster* m_pWolf = nullptr;
    std::unique_ptr<TCtAmmoTank> m_pTank{new TCtAmmoTank};
    // Bound to the tank made on the line before, so the two members must stay in this order. Once
    // m_pTank is reset the reference must not be used again.
    TCtAmmoTank& m_Tank = *m_pTank;
    const float m_Start[3] = {0, 0, 0};
};
} // namespace

TEST_F(AmmoTankTest, AFastShotTakesTheWholeStepsOfItsDistanceAndShowsItsRecordOnArrival)
{
    struct Case
    {
        float fDistance;
        std::vector<int> updates;
        int iSteps;      // left after launch
        float fArrivedX; // where it stopped
    };
    // A step covers 16 units and the launch counts the whole steps in the distance. 40 / 16 gives
    // 2, so two single updates end at 32, short of the target. 15 / 16 gives 0, yet the first
    // update still moves one step, to 16. One update of 3 steps moves 48 at once and is not cut
    // back to the target.
    const Case cases[] = {
        {40, {1, 1}, 2, 32},
        {15, {1}, 0, 16},
        {40, {3}, 2, 48},
    };
    for (const Case& c : cases)
    {
        m_pFs->m_Shown.clear();
        m_Tank.Fire(_AmmoID::kFast, 7, m_Start, nullptr, 0, At(GMhVector(c.fDistance, 0, 0), 42),
                    _AmmoID::kSourceNone);
        ASSERT_EQ(1, m_Tank.CountFlying());
        auto* p = static_cast<AmmoFastFlatly*>(m_Tank.GetFlying(0));
        EXPECT_EQ(c.iSteps, p->GetRemainingSteps());
        for (size_t i = 0; i < c.updates.size(); ++i)
        {
            // Checked before each update, so the hit may appear with the last one and no sooner.
            EXPECT_TRUE(m_pFs->m_Shown.empty());
            m_Tank.Update(c.updates[i]);
        }
        EXPECT_EQ(0, m_Tank.CountFlying()) << c.fDistance;
        // The pointer is still good after arrival, because the projectile went to its template's
        // idle pool and was not deleted.
        EXPECT_FLOAT_EQ(c.fArrivedX, X(p)) << c.fDistance;
        EXPECT_EQ(std::vector<int>{42}, m_pFs->m_Shown);
    }
    // One projectile served every shot.
    EXPECT_EQ(1, m_Tank.FindTemplate({_AmmoID::kFast, 7, _AmmoID::kSourceNone})->CountIdle());
}

TEST_F(AmmoTankTest, AMissileSpeedsUpTowardItsTargetAndIsLostWithIt)
{
    m_Tank.Fire(_AmmoID::kMissile, 7, m_Start, nullptr, kWolf, At(GMhVector(), 5), _AmmoID::kSourceNone);
    ASSERT_EQ(1, m_Tank.CountFlying());
    _Ammo* p = m_Tank.GetFlying(0);
    // The gains are 1.0, 1.4 and 1.8, so the speed grows by 0.4 an update. The wolf stands at x =
    // 20.
    const float afX[3] = {1.0f, 2.4f, 4.2f};
    for (float fX : afX)
    {
        m_Tank.Update(1);
        EXPECT_NEAR(fX, X(p), 1e-4f);
    }
    // The third step has already brought it to 15.8 from the wolf, but nothing is shown yet: the
    // distance is tested at the start of an update, before moving.
    EXPECT_TRUE(m_pFs->m_Shown.empty());
    m_Tank.Update(1); // 15.8 away: within 17
    EXPECT_EQ(0, m_Tank.CountFlying());
    EXPECT_EQ(std::vector<int>{5}, m_pFs->m_Shown);

    m_Tank.Fire(_AmmoID::kMissile, 7, m_Start, nullptr, kWolf, At(GMhVector(), 6), _AmmoID::kSourceNone);
    ASSERT_EQ(1, m_Tank.CountFlying());
    m_World.DropCreature(kWolf);
    m_Tank.Update(1);
    EXPECT_EQ(0, m_Tank.CountFlying());
    // Losing the target ends the flight without a hit: the 6 of the second shot never appears.
    EXPECT_EQ(std::vector<int>{5}, m_pFs->m_Shown);
    // A launch at a missing creature does not fly; the projectile waits in its pool.
    m_Tank.Fire(_AmmoID::kMissile, 7, m_Start, nullptr, kWolf, At(GMhVector(), 7), _AmmoID::kSourceNone);
    EXPECT_EQ(0, m_Tank.CountFlying());
    // One idle projectile after three launches means that the one that hit, the one that lost its
    // target and the one refused at launch were the same object, handed back each time.
    EXPECT_EQ(1, m_Tank.FindTemplate({_AmmoID::kMissile, 7, _AmmoID::kSourceNone})->CountIdle());
}

TEST_F(AmmoTankTest, AnArcRisesAndComesBackToTheTargetHeight)
{
    m_Tank.Fire(_AmmoID::kArcing, 7, m_Start, nullptr, 0, At(GMhVector(48, 0, 0), 1), _AmmoID::kSourceNone);
    ASSERT_EQ(1, m_Tank.CountFlying());
    auto* p = static_cast<AmmoArcing*>(m_Tank.GetFlying(0));
    EXPECT_EQ(4, p->GetRemainingSteps());
    float fTop = 0;
    for (int i = 0; i < 4; ++i)
    {
        m_Tank.Update(1);
        // The end height alone would not show a rise. The climb per step is 1.2, 0.6, 0 and -0.6,
        // so the heights run 1.2, 1.8, 1.8, 1.2 and the top is 1.8.
        fTop = std::max(fTop, p->GetPosition().z);
    }
    EXPECT_GT(fTop, 1.0f);
    EXPECT_NEAR(48.0f, p->GetPosition().x, 1e-3f);
    EXPECT_NEAR(1.2f, p->GetPosition().z, 1e-3f); // 4 x 1.2 up, 0.6 x (0 + 1 + 2 + 3) down
    EXPECT_EQ(std::vector<int>{1}, m_pFs->m_Shown);
}

TEST_F(AmmoTankTest, ABeamClampsItsStyleAndWidthAndFadesOverItsLastSteps)
{
    TCtHitDesc d = At(GMhVector(100, 0, 0), 9);
    // Both values lie outside the allowed range: style 9 is brought down to 5 and the half width
    // of 1 is raised to 3.
    d.m_iBeamStyle = 9;
    d.m_fBeamHalfWidth = 1.0f;
    d.m_iBeamSteps = 41;
    m_Tank.Fire(_AmmoID::kBeam, 7, m_Start, nullptr, 0, d, _AmmoID::kSourceNone);
    ASSERT_EQ(1, m_Tank.CountFlying());
    auto* p = static_cast<AmmoLaser*>(m_Tank.GetFlying(0));
    EXPECT_EQ(5, p->GetStyle());
    EXPECT_FLOAT_EQ(3.0f, p->GetHalfWidth());
    EXPECT_STREQ("light603_2", AmmoLaser::StyleTexture(p->GetStyle()));
    // Kept as a plain number, because the node is gone once the beam ends and the last check needs
    // its id.
    const NODEid id = static_cast<NODEid>(p->GetNodeID());
    ASSERT_TRUE(Exists(id));
    LFnNode node;
    node.SetObjectID(id);
    ASSERT_NE(nullptr, node.GetTriangleData(TRIANGLE_VERTEX));
    EXPECT_EQ(8, *static_cast<const int*>(node.GetTriangleData(TRIANGLE_VERTEX_NUMBER)));
    // A vertex is 8 floats, so index 4 * 8 + 1 is the y of the fifth vertex and 1 * 8 + 7 the last
    // float of the second, its V texture coordinate.
    const float* v = static_cast<const float*>(node.GetTriangleData(TRIANGLE_VERTEX));
    // The flat strip's first corner lies beside the start, w to the left of the beam.
    EXPECT_FLOAT_EQ(3.0f, v[4 * 8 + 1]);
    const float fV = v[1 * 8 + 7];

    // Of 41 steps, 40 are left after the first update and the opacity is 0.9. After 10 steps 31
    // are left and after 31 steps 10 are left, and from there the opacity is the steps left
    // divided by 32. The final update of 10 uses up the rest.
    const std::pair<int, float> fades[] = {{1, 0.9f}, {9, 31.0f / 32.0f}, {21, 10.0f / 32.0f}};
    for (const auto& f : fades)
    {
        m_Tank.Update(f.first);
        EXPECT_FLOAT_EQ(f.second, p->GetOpacity()) << f.first;
    }
    // Asked for again after the updates; fV was copied, so the comparison does not depend on the
    // old pointer. The coordinate fell by 0.3 over three updates, which is 0.1 a call although the
    // calls carried 31 steps.
    v = static_cast<const float*>(node.GetTriangleData(TRIANGLE_VERTEX));
    EXPECT_NEAR(fV - 0.3f, v[1 * 8 + 7], 1e-5f);
    EXPECT_TRUE(m_pFs->m_Shown.empty());
    m_Tank.Update(10);
    EXPECT_EQ(0, m_Tank.CountFlying());
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(std::vector<int>{9}, m_pFs->m_Shown);
}

TEST_F(AmmoTankTest, AnItemAndASkillOfOneNumberAreTwoLooksAndUnknownKindsFireNothing)
{
    m_Items.Add(500).m_sModelName = "quad";
    const GMhVector far(100, 0, 0);
    m_Tank.Fire(_AmmoID::kFast, 500, m_Start, nullptr, 0, At(far, 1), _AmmoID::kSourceItem);
    // Same kind and same number as the shot before; just the source differs. It is part of the
    // template key, so this shot gets a second template and does not pick up the item's model.
    m_Tank.Fire(_AmmoID::kFast, 500, m_Start, nullptr, 0, At(far, 2), _AmmoID::kSourceSkill);
    ASSERT_EQ(2, m_Tank.CountFlying());
    EXPECT_EQ(2, m_Tank.CountTemplates());
    G3DNode* pModel = m_Tank.GetFlying(0)->GetModelNode();
    ASSERT_NE(nullptr, pModel);
    EXPECT_EQ(nullptr, m_Tank.GetFlying(1)->GetModelNode());
    // 100 / 16 gives 6 whole steps, so a single update of 6 lands both shots.
    m_Tank.Update(6);
    ASSERT_EQ(0, m_Tank.CountFlying());

    // Kinds 5 and 0 are refused before a template is made, which is why the count stays at 2.
    m_Tank.Fire(5, 500, m_Start, nullptr, 0, At(far, 3), _AmmoID::kSourceItem);
    m_Tank.Fire(0, 500, m_Start, nullptr, 0, At(far, 3), _AmmoID::kSourceItem);
    EXPECT_EQ(0, m_Tank.CountFlying());
    EXPECT_EQ(2, m_Tank.CountTemplates());
    // The pooled projectile comes back with its look.
    m_Tank.Fire(_AmmoID::kFast, 500, m_Start, nullptr, 0, At(far, 4), _AmmoID::kSourceItem);
    ASSERT_EQ(1, m_Tank.CountFlying());
    EXPECT_EQ(pModel, m_Tank.GetFlying(0)->GetModelNode());
    EXPECT_EQ((std::vector<int>{1, 2}), m_pFs->m_Shown);
}

TEST_F(AmmoTankTest, ArrivalReleasesTheHitCreaturesQueueUnlessItLeftDuringTheFlight)
{
    // The pass without leaving must run first, as the second one drops the wolf that m_pWolf
    // points to.
    for (bool bLeaves : {false, true})
    {
        TFsBoardInfo info;
        info.m_iBoardTargetOID = kMe;
        // Three different numbers tell the sources apart: 3 or 8 is the record queued on the wolf,
        // 99 the one carried by the description.
        info.m_iBoardDamage = bLeaves ? 8 : 3;
        m_pWolf->SetBoardInfo(info, 0);
        TCtHitDesc d = At(GMhVector(40, 0, 0), 99);
        d.m_pHitCreature = m_pWolf;
        m_Tank.Fire(_AmmoID::kFast, 7, m_Start, nullptr, 0, d, _AmmoID::kSourceNone);
        // The description still holds the wolf's pointer when the creature goes, so arrival has to
        // notice the loss. Neither 8 nor 99 may be shown then.
        if (bLeaves)
            m_World.DropCreature(kWolf);
        m_Tank.Update(2);
        EXPECT_EQ(0, m_Tank.CountFlying());
    }
    // The queued record, not the description's; nothing once the wolf was gone.
    EXPECT_EQ(std::vector<int>{3}, m_pFs->m_Shown);
}

TEST_F(AmmoTankTest, AnItemWithOnlyASkeletalModelFliesAsThatCreatureWhichGoesWithItsTemplate)
{
    m_Items.Add(600).m_sModelName2 = "dart";
    TIsItemTableEntry& both = m_Items.Add(601);
    both.m_sModelName = "quad";
    both.m_sModelName2 = "dart";
    const GMhVector far(100, 0, 0);
    m_Tank.Fire(_AmmoID::kFast, 601, m_Start, nullptr, 0, At(far, 1), _AmmoID::kSourceItem);
    m_Tank.Fire(_AmmoID::kFast, 600, m_Start, nullptr, 0, At(far, 2), _AmmoID::kSourceItem);
    ASSERT_EQ(2, m_Tank.CountFlying());
    // The static model wins over the skeletal one.
    EXPECT_NE(nullptr, m_Tank.GetFlying(0)->GetModelNode());
    EXPECT_EQ(nullptr, m_Tank.GetFlying(0)->GetCreatureNode());

    _Ammo* p = m_Tank.GetFlying(1);
    EXPECT_EQ(nullptr, p->GetModelNode());
    G3DMSCreature* pCreature = p->GetCreatureNode();
    ASSERT_NE(nullptr, pCreature);
    // The item row says "dart" in lower case; the creature holds the name in capitals, and the
    // cache key further down uses that form too.
    EXPECT_STREQ("DART", pCreature->IMSData().SkeletonFile().c_str());
    EXPECT_STREQ("DART", pCreature->IMSData().MotionFile().c_str());
    ASSERT_EQ(1, pCreature->IMSData().SkinSize());
    EXPECT_STREQ("DART", pCreature->IMSData().GetSkin(0)->c_str());
    const CHARACTERid idCharacter = pCreature->ISkeletonID();
    ASSERT_TRUE(idCharacter != 0 && KxFindCharacter(idCharacter) != nullptr);
    ASSERT_EQ(1, pCreature->INumCurrentSkin());
    const NODEid idSkin = pCreature->ISkinArray()[0];
    LFnCharacter character;
    character.SetObjectID(idCharacter);

    // Shown while flying, carried with the shot, hidden when back in the pool.
    EXPECT_EQ(1, character.IsVisible());
    EXPECT_EQ(1, Visible(idSkin));
    m_Tank.Update(1);
    float m[16] = {};
    pCreature->IGetGlobalMatrix(m);
    // Element 12 is the x of the matrix's translation: one step of 16 has carried the creature
    // along with the shot.
    EXPECT_FLOAT_EQ(16.0f, m[12]);
    // With the single step before, this makes the 6 whole steps of a distance of 100.
    m_Tank.Update(5);
    ASSERT_EQ(0, m_Tank.CountFlying());
    EXPECT_EQ(0, character.IsVisible());
    EXPECT_EQ(0, Visible(idSkin));
    // Going back to the pool only hides the creature. It still counts as one user of the cached
    // skeleton, so the next shot can take it up again.
    EXPECT_EQ(1, G3DGetSkeletonCache().GetUsers("DART|DART", 0, 0));

    m_Tank.Fire(_AmmoID::kFast, 600, m_Start, nullptr, 0, At(far, 3), _AmmoID::kSourceItem);
    ASSERT_EQ(1, m_Tank.CountFlying());
    EXPECT_EQ(pCreature, m_Tank.GetFlying(0)->GetCreatureNode());
    EXPECT_EQ(1, character.IsVisible());

    // Destroying the tank destroys its templates and their idle projectiles, and just this frees
    // the skeleton, the character and the skin. m_Tank dangles from here on; TearDown resets the
    // pointer again, which does nothing when it is empty.
    m_pTank.reset();
    EXPECT_EQ(0, G3DGetSkeletonCache().GetUsers("DART|DART", 0, 0));
    EXPECT_EQ(nullptr, KxFindCharacter(idCharacter));
    EXPECT_FALSE(Exists(idSkin));
}
