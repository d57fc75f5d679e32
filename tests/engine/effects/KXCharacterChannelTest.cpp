/*
 * Checks how an effect is tied to a character: its bones, its weapon points and its base node. A
 * lookup turns a name into a bone or point index, the character turns the index into a node
 * handle, and the engine gives the matrix of that node. TestCharacter supplies the names and
 * handles, and the recording engine supplies only the matrices that a test has set, so a node
 * without one can be tried as well.
 */
#include "engine/effects/KXCharacterChannel.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CParticleChannel.h"
#include "engine/effects/EffectRuntime.h"
#include "engine/effects/R1Character.h"
#include "support/EffectFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
// The handles are 16 apart, so adding a small bone or point index never reaches the next group.
const int BASE_NODE = 0x09000010;
const int BONE_NODE = 0x09000020;
const int WEAPON_NODE = 0x09000030;

// Bones "ROOT" and "Bip01 Head" on nodes BONE_NODE + index; weapon points on WEAPON_NODE + point.
class TestCharacter : public R1Character
{
  public:
    int GetNumBones() override { return static_cast<int>(bones.size()); }
    // The name is cut to R1_BONE_NAME_SIZE with its terminator, and an index outside the list
    // gives an empty name.
    void GetBoneName(int iIndex, char* pName) override
    {
        std::snprintf(pName, R1_BONE_NAME_SIZE, "%s", iIndex >= 0 && iIndex < GetNumBones() ? bones[iIndex].c_str() : "");
    }
    int GetBoneNode(int iIndex) override { return BONE_NODE + iIndex; }
    float GetPoseTime() override { return 0.0f; }
    int GetNumPoses() override { return 0; }
    int UsePose(int) override { return 1; }
    void Play(float) override {}
    int GetNumWeapon() override { return iWeapons; }
    int GetSkeletonBaseNode() override { return BASE_NODE; }
    int GetWeaponID(int iPoint) override
    {
        // Kept so that a test can tell which point index reached the character.
        weaponQueries.push_back(iPoint);
        return WEAPON_NODE + iPoint;
    }
    EffectVector QueryWeaponStartPos(int) override { return {}; }
    EffectVector QueryWeaponEndPos(int) override { return {}; }
    int Load(const char*) override { return 1; }

    std::vector<std::string> bones = {"ROOT", "Bip01 Head"};
    int iWeapons = 0;
    std::vector<int> weaponQueries;
};

// Gives matrices to the base node, to bone 1 and to weapon point 1 only. Bone 0 has a node without
// a matrix, which the bone test uses as its failing case. The environment and the clock are
// global, so TearDown resets them.
class CharacterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResetEffectClock();
        SetEffectEnvironment(0x01000001, 0x03000001, 0, 0);
        m_Engine.SetGlobalTranslation(BASE_NODE, 1, 2, 3);
        m_Engine.SetGlobalTranslation(BONE_NODE + 1, 0, 0, 9);
        m_Engine.SetGlobalTranslation(WEAPON_NODE + 1, 7, 0, 0);
    }
    void TearDown() override
    {
        SetEffectEnvironment(0, 0, 0, 0);
        ResetEffectClock();
    }
    RecordingEffectEngine m_Engine;
    EffectKinds m_Kinds;
    TestCharacter m_Character;
};

TEST_F(CharacterTest, WithoutACharacterEveryLookupFindsNothing)
{
    CChannelManager e;
    // The manager has this channel even with no character bound; it only cannot be found by name
    // until then.
    KXCharacterChannel* c = e.GetCharacterChannel();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetName(), "Character");
    EXPECT_EQ(c->GetKind(), 0);
    EXPECT_FALSE(c->IsBound());
    EXPECT_EQ(c->GetBoneCount(), 0);
    EXPECT_EQ(c->FindBone("ROOT"), -1);
    char acName[64] = "keep";
    c->GetBoneName(0, acName);
    // The buffer is emptied and not left with its old text, so a caller cannot mistake "keep" for
    // a bone name.
    EXPECT_STREQ(acName, "");
    EffectMatrix m;
    EXPECT_FALSE(c->GetBoneMatrix(0, &m));
    EXPECT_EQ(c->GetWeaponPointEnd(0, "WeaponRS"), -1);
    EXPECT_FALSE(c->Update(0.0f));
    EXPECT_EQ(e.FindChannel("Character"), nullptr);
}

TEST_F(CharacterTest, BoneLookupsAreExactAndCaseSensitive)
{
    CChannelManager e;
    e.SetCharacter(&m_Character);
    KXCharacterChannel* c = e.GetCharacterChannel();
    EXPECT_EQ(c->FindBone("Bip01 Head"), 1);
    EXPECT_EQ(c->FindBone("bip01 head"), -1);
    EXPECT_EQ(c->FindBone("Bip01"), -1);
    // A bone's name leads to the character channel as a whole; the bone itself is resolved by
    // GetLinkFrame, which reports kind 1 for it.
    EXPECT_EQ(e.FindChannel("Bip01 Head"), c);
    EXPECT_EQ(e.FindChannel("Character"), c);
    EffectMatrix m;
    int iKind = 0;
    ASSERT_TRUE(e.GetLinkFrame("Bip01 Head", nullptr, &m, &iKind));
    EXPECT_EQ(iKind, 1);
    // Bone 1 sits on BONE_NODE + 1, which SetUp placed at (0, 0, 9).
    EXPECT_EQ(m(3, 2), 9.0f);
    EXPECT_FALSE(c->GetBoneMatrix(0, &m)) << "a bone node without a matrix";
    // Index 2 is the first one past the two bones.
    EXPECT_FALSE(c->GetBoneMatrix(2, &m));
    EXPECT_FALSE(c->GetBoneMatrix(-1, &m));
    // A name from a model file longer than the field is cut at 63 characters.
    m_Character.bones[0] = std::string(100, 'x');
    char acName[64];
    c->GetBoneName(0, acName);
    // The field holds 64 characters, one of them the terminator.
    EXPECT_EQ(std::strlen(acName), 63u);
}

TEST_F(CharacterTest, WeaponPointsExistOnlyForTheWeaponsTheCharacterHas)
{
    CChannelManager e;
    e.SetCharacter(&m_Character);
    KXCharacterChannel* c = e.GetCharacterChannel();
    EXPECT_EQ(e.FindChannel("WeaponRS"), nullptr) << "no weapons";
    EffectMatrix m;
    EXPECT_FALSE(e.GetLinkFrame("WeaponRE", nullptr, &m, nullptr));

    // The fake is read on each call, so raising the count here takes effect without binding the
    // character again.
    m_Character.iWeapons = 1;
    char acName[16] = "unchanged";
    // A weapon outside the count leaves the buffer alone, whereas a valid weapon with a point
    // other than 0 or 1 empties it.
    c->GetWeaponPointName(1, 0, acName);
    EXPECT_STREQ(acName, "unchanged") << "weapon 1 is not below 1";
    c->GetWeaponPointName(0, 1, acName);
    EXPECT_STREQ(acName, "WeaponRE");
    c->GetWeaponPointName(0, 2, acName);
    EXPECT_STREQ(acName, "");
    // The letter decides, not the whole name: a capital S picks the start, 0, and a capital E the
    // end, 1. "weapon" has neither and gives -1.
    const struct
    {
        const char* pName;
        int iEnd;
    } cases[] = {{"WeaponRS", 0}, {"WeaponRE", 1}, {"Sword", 0}, {"Edge", 1}, {"weapon", -1}};
    for (const auto& k : cases)
        EXPECT_EQ(c->GetWeaponPointEnd(0, k.pName), k.iEnd) << k.pName;
    EXPECT_EQ(c->GetWeaponPointEnd(1, "WeaponLS"), -1);
    EXPECT_EQ(e.FindChannel("Sphere_3"), c) << "any name with a capital S names weapon 0's start";

    int iKind = 0;
    // Cleared so that the last entry comes from the lookup that follows.
    m_Character.weaponQueries.clear();
    ASSERT_TRUE(e.GetLinkFrame("WeaponRE", nullptr, &m, &iKind));
    EXPECT_EQ(iKind, 1);
    EXPECT_EQ(m(3, 0), 7.0f);
    ASSERT_FALSE(m_Character.weaponQueries.empty());
    EXPECT_EQ(m_Character.weaponQueries.back(), 1) << "the point index is passed";
}

TEST_F(CharacterTest, TheEffectFollowsTheBaseNodeAlsoAfterDestroy)
{
    CChannelManager e;
    e.SetCharacter(&m_Character);
    e.UpdateChannels(0.0f, false);
    EXPECT_EQ(e.GetEffectFrame()(3, 1), 2.0f);
    // The base node stands at (1, 2, 3), and both the effect frame and the channel's own matrix
    // take it over in the update.
    EXPECT_EQ(e.GetCharacterChannel()->GetMatrix()(3, 2), 3.0f);
    EffectMatrix m;
    int iKind = 0;
    ASSERT_TRUE(e.GetLinkFrame("Character", nullptr, &m, &iKind));
    // Kind 2 marks the character as a whole, against 1 for a bone or a weapon point.
    EXPECT_EQ(iKind, 2);
    EXPECT_EQ(m(3, 0), 1.0f);

    // Destroying the nodes does not end the binding, so the next Update reads the base node's new
    // place.
    e.DestroyNodes();
    EXPECT_TRUE(e.GetCharacterChannel()->IsBound());
    m_Engine.SetGlobalTranslation(BASE_NODE, 4, 5, 6);
    EXPECT_TRUE(e.GetCharacterChannel()->Update(0.1f));
    EXPECT_EQ(e.GetCharacterChannel()->GetMatrix()(3, 0), 4.0f);

    // A base node gone stale leaves the matrix as it was.
    m_Engine.globalMatrices.clear();
    e.UpdateChannels(0.2f, false);
    EXPECT_EQ(e.GetEffectFrame()(3, 0), 4.0f);

    e.SetCharacter(nullptr);
    // Unbinding also takes the name away again.
    EXPECT_FALSE(e.GetCharacterChannel()->IsBound());
    EXPECT_EQ(e.FindChannel("Character"), nullptr);
}

TEST_F(CharacterTest, ParticlesBornAtTheCharacterUseTheirFirstKeyInItsFrame)
{
    EffectChannelSpec c;
    c.sType = "PARTICLE";
    c.sName = "Particle_1";
    c.keys = KeysAt(0.0f, 2.0f);
    c.keys[0].afPosition[0] = 10.0f;
    EffectParticleSpec spec;
    spec.iMaxCount = 2;
    spec.sSource = "Character";
    c.ownFields = ParticleFields(spec);
    std::vector<uint8_t> bytes = EffectFile({c});
    CChannelManager e;
    // The character is bound and updated before the load, as the source name "Character" is found
    // only while one is bound and the particles born during the load need the base node's matrix.
    e.SetCharacter(&m_Character);
    e.UpdateChannels(0.0f, true);
    ASSERT_TRUE(e.LoadFromMemory("bound.ef", bytes.data(), bytes.size(), true, true));
    CParticleChannel* p = dynamic_cast<CParticleChannel*>(e.GetChannel(0, false));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSourceChannel(), e.GetCharacterChannel());
    EXPECT_EQ(p->GetSourceKind(), 2);
    ASSERT_EQ(p->GetParticles().size(), 2u);
    // The other coordinates of the key are 0, so z is the base node's 3 alone.
    EXPECT_EQ(p->GetParticles()[0].m_Position.x, 11.0f) << "key (10, 0, 0) moved by the base node's (1, 2, 3)";
    EXPECT_EQ(p->GetParticles()[0].m_Position.z, 3.0f);
}
} // namespace
