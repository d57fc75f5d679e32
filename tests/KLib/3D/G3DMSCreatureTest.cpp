/*
 * Follows creatures built from a skeleton, a motion and a list of skins through waiting, creation,
 * release and change. Skeletons and skins each have a cache per name and scene: the first user
 * shows the master, later users get clones, and the last one to leave deletes everything. A
 * creature made without loading keeps its description until a show call creates the character
 * first and the skins with it. The fixture writes small skeleton, motion and model files, so the
 * expected frames and boxes can be worked out by hand. The user counts of both caches serve as the
 * main evidence of what was taken and given back.
 */
#include "KLib/3D/G3DMSCreature.h"

#include "KLib/3D/G3DNodeCache.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnCharacter.h"
#include "engine/world/LFnMaterial.h"
#include "support/CharacterFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class G3DMSCreatureTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        qmtest::G3DSceneFixture::SetUp();
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        // Two skeletons that play the same motion; pose 7 runs over frames 0..19.
        m_Temp.Write("hero.lsk", "Segment hip\nParent NULL\nSegment head\nParent hip\nUseMotion walk\n");
        m_Temp.Write("ogre.lsk", "Segment spine\nParent NULL\nUseMotion walk\n");
        m_Temp.Write("walk.lmt", qmtest::BuildLmt({"Frames 20", "DefinePose 7 0 19 0 19 0 0 1.000000 0"}));
        // The two quads differ in size, 1 and 2, so a box tells which skins took part in it.
        m_Temp.Write("body.kx3", qmtest::QuadModel(1.0f));
        m_Temp.Write("cape.kx3", qmtest::QuadModel(2.0f));
    }

    static std::unique_ptr<G3DMSData> Description(const char* pSkeleton, const char* pMotion,
                                                  std::initializer_list<const char*> skins)
    {
        auto d = std::make_unique<G3DMSData>(TRUE);
        d->SkeletonFile(pSkeleton);
        d->MotionFile(pMotion);
        for (const char* p : skins)
            d->AddSkinFile(p);
        return d;
    }
    // Many tests pass a temporary description that ends with the statement, so the creature is
    // used after its source is gone.
    std::unique_ptr<G3DMSCreature> Make(const G3DMSData& d, BOOL bLoadNow = TRUE, BOOL bShare = TRUE)
    {
        return std::make_unique<G3DMSCreature>(&d, bLoadNow, 0, 0, bShare, FALSE);
    }
    // A zero id stands for no character and is ruled out before the lookup.
    static bool CharacterExists(CHARACTERid id) { return id != 0 && KxFindCharacter(id) != nullptr; }
    static int CharacterVisible(CHARACTERid id)
    {
        LFnCharacter c;
        c.SetObjectID(id);
        return c.IsVisible();
    }
    // The skeleton cache key is the motion name, a bar and the skeleton name, in upper case, such
    // as WALK|HERO.
    static int SkeletonUsers(const char* pKey) { return G3DGetSkeletonCache().GetUsers(pKey, 0, 0); }
    static int SkinUsers(const char* pName) { return G3DGetSkinCache().GetUsers(pName, 0, 0); }
};
} // namespace

TEST_F(G3DMSCreatureTest, WaitsWithUpperCasedNamesUntilShown)
{
    G3DMSData d(TRUE);
    d.SkeletonFile("hero.lsk");
    d.MotionFile("Walk.lmt");
    d.AddSkinFile("body.kx3");
    d.AddSkinFile("");
    // The constructor cuts the file endings and upper-cases the names, so differently written
    // names meet in one cache entry.
    G3DMSCreature c(&d, FALSE, 0, 0, TRUE, FALSE);
    EXPECT_STREQ("HERO", c.IMSData().SkeletonFile().c_str());
    EXPECT_STREQ("WALK", c.IMSData().MotionFile().c_str());
    EXPECT_STREQ("BODY", c.IMSData().GetSkin(0)->c_str());
    EXPECT_EQ(1, c.IGetViolentDeleteFlag());
    EXPECT_FALSE(c.IHaveObject());
    // The description lists two skins, but the count is that of created ones, and a waiting
    // creature has none.
    EXPECT_EQ(0, c.INumCurrentSkin());
    EXPECT_EQ(0u, c.ISkeletonID());

    // A waiting creature has no skins to switch; its description does take the change.
    c.ISwitchSkin(0, "cape");
    EXPECT_STREQ("BODY", c.IMSData().GetSkin(0)->c_str());
    // The creature is built from its description when shown, so a change made here decides which
    // skin is loaded.
    c.IMSData().SwitchSkinFile(0, "cape");

    c.IShow(TRUE);
    EXPECT_EQ(0, c.IGetViolentDeleteFlag());
    ASSERT_EQ(2, c.INumCurrentSkin());
    EXPECT_TRUE(CharacterExists(c.ISkeletonID()));
    EXPECT_NE(0u, c.ICreatureNode());
    EXPECT_TRUE(Exists(c.ISkinArray()[0]));
    EXPECT_EQ(0u, c.ISkinArray()[1]); // an empty name without empty skins
    // The replaced name was never loaded: CAPE has a user and BODY has none.
    EXPECT_EQ(1, SkinUsers("CAPE"));
    EXPECT_EQ(0, SkinUsers("BODY"));
    EXPECT_EQ(2, c.IGetNumPart());
    // Parts keep the order of the skeleton file, so "head", its second segment, is part 1.
    EXPECT_EQ(c.IGetPart(1), c.IGetPart("head"));
    EXPECT_NE(0u, c.IGetPart("head"));
}

TEST_F(G3DMSCreatureTest, OneSkeletonAndMotionLoadOnceAndTheMasterGoesWithTheLastUser)
{
    const auto d = Description("hero", "walk", {"body"});
    auto first = Make(*d);
    const CHARACTERid idMaster = first->ISkeletonID();
    ASSERT_TRUE(CharacterExists(idMaster));
    // The first creature took the master skin itself; its id is kept to check later that it
    // outlives this creature.
    const NODEid idMasterSkin = first->ISkinArray()[0];
    // Without the file a second load could not succeed: the second creature clones the master.
    std::filesystem::remove(m_Temp / "hero.lsk");
    auto second = Make(*d);
    ASSERT_TRUE(CharacterExists(second->ISkeletonID()));
    EXPECT_NE(idMaster, second->ISkeletonID());
    EXPECT_EQ(2, SkeletonUsers("WALK|HERO"));
    EXPECT_NE(idMasterSkin, second->ISkinArray()[0]);
    EXPECT_EQ(2, SkinUsers("BODY"));

    // The first creature used the masters themselves: they stay for the second, hidden.
    first.reset();
    EXPECT_TRUE(CharacterExists(idMaster));
    EXPECT_EQ(0, CharacterVisible(idMaster));
    EXPECT_TRUE(Exists(idMasterSkin));
    EXPECT_EQ(0, Visible(idMasterSkin));
    EXPECT_EQ(1, CharacterVisible(second->ISkeletonID()));
    EXPECT_EQ(1, SkeletonUsers("WALK|HERO"));

    // Both ids are read before the release, because the creature cannot be asked afterwards.
    const CHARACTERid idSecond = second->ISkeletonID();
    const NODEid idSecondSkin = second->ISkinArray()[0];
    // With the last user gone, clones and masters disappear together and both counts fall to zero.
    second.reset();
    EXPECT_FALSE(CharacterExists(idMaster));
    EXPECT_FALSE(CharacterExists(idSecond));
    EXPECT_FALSE(Exists(idMasterSkin));
    EXPECT_FALSE(Exists(idSecondSkin));
    EXPECT_EQ(0, SkeletonUsers("WALK|HERO"));
    EXPECT_EQ(0, SkinUsers("BODY"));
}

TEST_F(G3DMSCreatureTest, AnotherSkeletonWithTheSameMotionGetsItsOwnCharacter)
{
    auto hero = Make(*Description("hero", "walk", {}));
    // The motion is the same, but the key also holds the skeleton name. With the motion alone as
    // the key, the ogre would be given the hero's bones.
    auto ogre = Make(*Description("ogre", "walk", {}));
    ASSERT_TRUE(CharacterExists(ogre->ISkeletonID()));
    EXPECT_NE(0u, hero->IGetPart("head"));
    // The head belongs to the hero's skeleton only; asking the ogre for it gives 0.
    EXPECT_EQ(0u, ogre->IGetPart("head"));
    EXPECT_NE(0u, ogre->IGetPart("spine"));
    EXPECT_EQ(1, SkeletonUsers("WALK|HERO"));
    EXPECT_EQ(1, SkeletonUsers("WALK|OGRE"));
}

TEST_F(G3DMSCreatureTest, CopiesWhenNotSharing)
{
    const auto d = Description("hero", "walk", {"body"});
    // The second flag is bShare: FALSE makes the creature use a copy even though it is the first
    // user.
    auto c = Make(*d, TRUE, FALSE);
    ASSERT_TRUE(CharacterExists(c->ISkeletonID()));
    // The loaded master stays hidden in the cache; the creature shows its copy.
    EXPECT_EQ(1, SkeletonUsers("WALK|HERO"));
    EXPECT_EQ(1, CharacterVisible(c->ISkeletonID()));
    const CHARACTERid idCopy = c->ISkeletonID();
    // The copy was the one user of the master, so the cache entry goes with it.
    c->IViolentShow(FALSE);
    EXPECT_FALSE(CharacterExists(idCopy));
    EXPECT_EQ(0, SkeletonUsers("WALK|HERO"));
}

TEST_F(G3DMSCreatureTest, ViolentHideAndShowKeepTheRunningPose)
{
    auto c = Make(*Description("hero", "walk", {"body"}));
    // Frame 12.5 lies inside the pose's 0..19 and differs from its start, so a pose that merely
    // restarted would be noticed.
    c->IPose(7, 12.5f, TRUE);
    int iPose = -1;
    float fFrame = -1.0f;
    ASSERT_EQ(1, c->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(7, iPose);
    ASSERT_FLOAT_EQ(12.5f, fFrame);

    // Giving back the character would lose the pose, so pose number and frame are remembered in
    // the creature before the release.
    c->IViolentShow(FALSE);
    EXPECT_EQ(1, c->IGetViolentDeleteFlag());
    EXPECT_EQ(0u, c->ISkeletonID());
    EXPECT_EQ(0, c->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr));
    c->IViolentShow(FALSE); // waiting: nothing to remember again

    // The new character gets the remembered pose and frame: 7 and 12.5, as before the hide.
    c->IViolentShow(TRUE);
    ASSERT_TRUE(CharacterExists(c->ISkeletonID()));
    EXPECT_EQ(1, c->ICurrentPoseInfo(&iPose, &fFrame, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(7, iPose);
    EXPECT_FLOAT_EQ(12.5f, fFrame);
    int a = 0, b = 0, cc = 0, dd = 0;
    // Pose 7 is the only one the motion file defines; asking for pose 3 must give 0.
    EXPECT_NE(0, c->IQueryPoseInfo(7, &a, &b, &cc, &dd));
    EXPECT_EQ(0, c->IQueryPoseInfo(3, &a, &b, &cc, &dd));

    // The motion ends within the pose's frames.
    bool bEnded = false;
    // The limit of 40 steps is above the motion's 20 frames, so a motion that never ends fails the
    // check instead of hanging the test.
    for (int i = 0; i < 40 && !bEnded; ++i)
        bEnded = !c->INextFrame(1.0f, 0, TRUE);
    EXPECT_TRUE(bEnded);
}

TEST_F(G3DMSCreatureTest, SkinMissingUnderItsPathLoadsFromTheDefaultFolder)
{
    LogCapture log;
    // Neither model exists under "nowhere". A second try uses the bare name, which finds body.kx3
    // but no file for "lost".
    auto c = Make(*Description("hero", "walk", {"nowhere\\body", "nowhere\\lost"}));
    ASSERT_EQ(2, c->INumCurrentSkin());
    EXPECT_TRUE(log.Saw("Can't Load skin from - NOWHERE\\BODY, Try to load it from default folder"));
    EXPECT_EQ("G3DMSCreature::IViolentShow() error!", log.Messages()[0].sTitle);
    EXPECT_FALSE(log.Saw("Load skin fail - BODY"));
    EXPECT_TRUE(log.Saw("Load skin fail - LOST"));
    // Both nodes exist; the lost one stays empty and is cached all the same.
    EXPECT_TRUE(Exists(c->ISkinArray()[0]));
    // An engine node without a first element holds no model, which separates the loaded skin from
    // the lost one.
    EXPECT_NE(nullptr, KxFindNode(c->ISkinArray()[0])->GetFirstElement());
    EXPECT_TRUE(Exists(c->ISkinArray()[1]));
    EXPECT_EQ(nullptr, KxFindNode(c->ISkinArray()[1])->GetFirstElement());
    // The cache uses the name as asked for, path included, not the bare name of the second try.
    EXPECT_EQ(1, SkinUsers("NOWHERE\\LOST"));
}

TEST_F(G3DMSCreatureTest, MissingSkeletonLeavesACreatedCreatureWithoutCharacter)
{
    LogCapture log;
    auto c = Make(*Description("nobody", "walk", {"body"}));
    EXPECT_TRUE(log.Saw("Load skeleton fail - NOBODY"));
    // The creature counts as created even though its skeleton failed, so the flag alone does not
    // promise a character. The calls below must cope with a zero id.
    EXPECT_EQ(0, c->IGetViolentDeleteFlag());
    EXPECT_EQ(0u, c->ISkeletonID());
    EXPECT_EQ(0u, c->ICreatureNode());
    EXPECT_FALSE(c->INextFrame(1.0f, 0, TRUE));
    EXPECT_EQ(0u, c->IGetCreaturePart("hip"));
    // A switch without a character changes the name and gives the old skin back to the cache.
    c->ISwitchSkin(0, "cape");
    EXPECT_STREQ("CAPE", c->IMSData().GetSkin(0)->c_str());
    EXPECT_EQ(0, SkinUsers("BODY"));
    // Nothing can be attached without a character, so the slot stays at 0 although its name is now
    // CAPE.
    EXPECT_EQ(0u, c->ISkinArray()[0]);
}

TEST_F(G3DMSCreatureTest, SwitchingSkins)
{
    // Two slots name the same skin and count as two users: slot 0 takes the master and slot 1 a
    // clone.
    auto c = Make(*Description("hero", "walk", {"body", "body", "cape"}));
    const NODEid idBody = c->ISkinArray()[1];
    ASSERT_TRUE(Exists(idBody));
    EXPECT_EQ(2, SkinUsers("BODY"));

    // The current name in another case: nothing happens.
    c->ISwitchSkin(1, "Body");
    EXPECT_EQ(idBody, c->ISkinArray()[1]);
    EXPECT_EQ(2, SkinUsers("BODY"));
    // Outside the skins: nothing.
    c->ISwitchSkin(3, "cape");
    c->ISwitchSkin(-1, "cape");

    // Its own copy of the body goes with the switch.
    int iBefore = 0, iAfter = 0;
    // The total of engine nodes shows what the switch deletes: exactly one node, the clone of slot
    // 1. The master must stay for slot 0.
    KxGetNodeNumber(&iBefore);
    c->ISwitchSkin(1, "");
    KxGetNodeNumber(&iAfter);
    EXPECT_EQ(iBefore - 1, iAfter);
    EXPECT_EQ(0u, c->ISkinArray()[1]);
    // FALSE brings the new skin in hidden. It is still part of the creature and counts as the
    // second user of CAPE.
    c->ISwitchSkin(1, "cape", FALSE);
    EXPECT_EQ(1, SkinUsers("BODY"));
    EXPECT_EQ(2, SkinUsers("CAPE"));
    ASSERT_TRUE(Exists(c->ISkinArray()[1]));
    EXPECT_EQ(0, Visible(c->ISkinArray()[1]));
    EXPECT_TRUE(c->IIsCreaturePart(c->ISkinArray()[1], FALSE));

    // Slot 2 took the cape's master at creation. It gives it up here, and slot 1 remains as the
    // one user.
    c->ISwitchSkin(2, "");
    EXPECT_EQ(0u, c->ISkinArray()[2]);
    EXPECT_EQ(1, SkinUsers("CAPE"));
    EXPECT_STREQ("", c->IMSData().GetSkin(2)->c_str());
}

TEST_F(G3DMSCreatureTest, OwnSkinReplacesTheSharedMasterByACopy)
{
    const auto d = Description("hero", "walk", {"body"});
    auto first = Make(*d);
    auto second = Make(*d);
    const NODEid idMaster = first->ISkinArray()[0];
    // Slot 0 shows the shared master, so it changes to a copy and the master is hidden for the
    // remaining user.
    first->ISetOwnSkin(0);
    const NODEid idCopy = first->ISkinArray()[0];
    EXPECT_NE(idMaster, idCopy);
    EXPECT_TRUE(Exists(idMaster));
    EXPECT_EQ(0, Visible(idMaster));
    EXPECT_EQ(1, Visible(idCopy));
    first->ISetOwnSkin(0); // already its own
    EXPECT_EQ(idCopy, first->ISkinArray()[0]);
    // The copy still counts as a user of BODY, so the count stays at two through the change.
    EXPECT_EQ(2, SkinUsers("BODY"));
    // The copy goes with its creature, while the master waits for the second one.
    first.reset();
    EXPECT_FALSE(Exists(idCopy));
    EXPECT_TRUE(Exists(idMaster));
    second.reset();
    EXPECT_FALSE(Exists(idMaster));
}

TEST_F(G3DMSCreatureTest, CloneKeepsNamesAndCreatureType)
{
    // A single name serves as both skeleton and motion, which gives the doubled key HERO|HERO
    // below. The type has no separate skins.
    G3DMSCreature whole("hero", G3D_CREATURE_TYPE_KXCREATURE, TRUE, 0, 0, TRUE, FALSE);
    EXPECT_EQ(G3D_CREATURE_TYPE_KXCREATURE, whole.ICreatureType());
    EXPECT_EQ(0, whole.INumCurrentSkin());
    // The clone asks the cache by name like any other creature: it becomes the second user and
    // gets a character of its own.
    std::unique_ptr<G3DCreature> clone(whole.IClone());
    auto* p = static_cast<G3DMSCreature*>(clone.get());
    EXPECT_EQ(G3D_CREATURE_TYPE_KXCREATURE, p->ICreatureType());
    EXPECT_TRUE(CharacterExists(p->ISkeletonID()));
    EXPECT_NE(whole.ISkeletonID(), p->ISkeletonID());
    EXPECT_EQ(2, SkeletonUsers("HERO|HERO"));
    // A complete character's parts answer for it.
    EXPECT_TRUE(p->IIsCreaturePart(p->IGetPart("head"), FALSE));

    // For a bone skin the same name also fills skin slot 0. The creature is not loaded here; only
    // its description is read.
    G3DMSCreature boneSkin("hero", G3D_CREATURE_TYPE_BONESKIN, FALSE, 0, 0, TRUE, FALSE);
    EXPECT_EQ(1, boneSkin.IMSData().SkinSize());
    EXPECT_STREQ("HERO", boneSkin.IMSData().GetSkin(0)->c_str());
    EXPECT_EQ(G3D_CREATURE_TYPE_BONESKIN, boneSkin.ICreatureType());
}

TEST_F(G3DMSCreatureTest, PartsCountOnlyWhenAsked)
{
    auto c = Make(*Description("hero", "walk", {"body"}));
    const NODEid idHead = c->IGetPart("head");
    ASSERT_NE(0u, idHead);
    // With separate skins the bones do not answer as the creature unless the second argument asks
    // for them, whereas a skin does either way.
    EXPECT_FALSE(c->IIsCreaturePart(idHead, FALSE));
    EXPECT_TRUE(c->IIsCreaturePart(idHead, TRUE));
    EXPECT_TRUE(c->IIsCreaturePart(c->ISkinArray()[0], FALSE));
    EXPECT_FALSE(c->IIsCreaturePart(0, TRUE));
    EXPECT_EQ(idHead, c->IGetCreaturePart("head"));
    LFnCharacter h;
    h.SetObjectID(c->ISkeletonID());
    // An unknown name falls back to the character's base. This differs from IGetPart, which gives
    // 0 for a name it does not find.
    EXPECT_EQ(h.GetBase(), c->IGetCreaturePart("no such part"));
    EXPECT_EQ(c->ISkeletonID(), c->IGetCharacter());
}

TEST_F(G3DMSCreatureTest, BoxesUniteTheSkinsAndTheGlobalBoxTurnsEveryCorner)
{
    // Skins 0 and 2 have nodes, skin 1 none: the box is theirs.
    auto c = Make(*Description("hero", "walk", {"body", "", "cape"}));
    float b[6] = {9, 9, 9, 9, 9, 9};
    // The box runs from 0 to 2 in x and y: the cape's 0..2 contains the body's 0..1, and the slot
    // without a node adds nothing.
    c->IQueryLocalBoundBox(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_FLOAT_EQ(0.0f, b[0]);
    EXPECT_FLOAT_EQ(2.0f, b[1]);
    EXPECT_FLOAT_EQ(0.0f, b[2]);
    EXPECT_FLOAT_EQ(2.0f, b[3]);
    float half[3], centre[3];
    // From a range of 0..2 follow the half size 1 and the centre 1.
    c->IComputeUVW(&half[0], &half[1], &half[2], centre);
    EXPECT_FLOAT_EQ(1.0f, half[0]);
    EXPECT_FLOAT_EQ(1.0f, centre[1]);

    // A quarter turn about Z: x' = -y, y' = x, then a move by (10, 0, 0).
    const float m12[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 0, 0};
    // The local box of 0..2 in x and y becomes x' = 10 - y, so 8..10, and y' = x, so 0..2.
    c->ITransform(m12, 0);
    float g[6];
    c->IQueryGlobalBoundBox(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
    EXPECT_NEAR(8.0f, g[0], 1e-5f);
    EXPECT_NEAR(10.0f, g[1], 1e-5f);
    EXPECT_NEAR(0.0f, g[2], 1e-5f);
    EXPECT_NEAR(2.0f, g[3], 1e-5f);
    float corners[24];
    // This overload writes the eight turned corners, three floats each, instead of the minimum and
    // maximum values.
    c->IQueryGlobalBoundBox(corners);
    EXPECT_NEAR(10.0f, corners[0], 1e-5f); // (max x, min y, min z) first
    EXPECT_NEAR(0.0f, corners[1], 1e-5f);
    EXPECT_NEAR(8.0f, corners[21], 1e-5f); // (min x, max y, min z) last
    EXPECT_NEAR(2.0f, corners[22], 1e-5f);
    float m16[16] = {};
    c->IGetGlobalMatrix(m16);
    // Elements 12 to 14 of the 4 x 4 matrix hold the position; the x move of 10 lands in element
    // 12.
    EXPECT_FLOAT_EQ(10.0f, m16[12]);
}

TEST_F(G3DMSCreatureTest, GlobalBoxOfAWaitingCreatureWarnsAndAnswersZeros)
{
    auto c = Make(*Description("hero", "walk", {"body"}), FALSE);
    LogCapture log;
    // Filled with fives so that the zeros are seen to be written and not left over.
    float g[6] = {5, 5, 5, 5, 5, 5};
    c->IQueryGlobalBoundBox(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
    for (float f : g)
        EXPECT_EQ(0.0f, f);
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("G3DMSCreature::IQueryGlobalBoundBox() warning !", log.Messages()[0].sTitle);
    EXPECT_TRUE(log.Saw("CreatureNode NULL(sleletonFile:HERO), call IViolentShow to load it !!"));
}

TEST_F(G3DMSCreatureTest, UVMoveTableAndOffsets)
{
    auto c = Make(*Description("hero", "walk", {"body"}));
    EXPECT_FALSE(c->IIsUVMove());
    // The entries take the table's slots in order of adding, so slot i holds index i.
    for (int i = 0; i < 11; ++i)
        c->IAddUVMoveData(true, i, 0, false);
    EXPECT_TRUE(c->IIsUVMove());
    for (int i = 0; i < G3DMSCreature::kUVMoves; ++i)
        EXPECT_EQ(i, c->IGetUVMoveData(i).m_iIndex);
    // Index 0 is left in, and one entry is enough to keep the movement switched on.
    for (int i = 1; i < 11; ++i)
        c->IRemoveUVMoveData(true, i);
    EXPECT_TRUE(c->IIsUVMove());
    c->IRemoveUVMoveData(false, 0); // a part entry of that index: none
    EXPECT_TRUE(c->IIsUVMove());

    const float u[3] = {1, 0, 0}, v[3] = {0, 1, 0};
    // Each update adds 0.003, so 333 updates make 0.999. The sum carries rounding errors, hence
    // the wider tolerance.
    for (int i = 1; i <= 333; ++i)
        c->IUpdateUVMoveData(u, v);
    EXPECT_NEAR(0.999f, c->IGetUVMoveData(0).m_fMoveU, 1e-4f);
    // The next step would pass 1, so the offset starts again at exactly 0 and does not keep the
    // remainder. The update after it gives 0.003.
    c->IUpdateUVMoveData(u, v);
    EXPECT_EQ(0.0f, c->IGetUVMoveData(0).m_fMoveU);
    c->IUpdateUVMoveData(u, v);
    EXPECT_FLOAT_EQ(0.003f, c->IGetUVMoveData(0).m_fMoveV);

    // Removing the last entry switches the movement off. The stored offset keeps its value, which
    // the final check uses to show that updates no longer count.
    c->IRemoveUVMoveData(true, 0);
    EXPECT_FALSE(c->IIsUVMove());
    c->IUpdateUVMoveData(u, v); // switched off: nothing moves
    EXPECT_FLOAT_EQ(0.003f, c->IGetUVMoveData(0).m_fMoveV);
}

TEST_F(G3DMSCreatureTest, OpacityAndViewCheckSurviveARelease)
{
    auto c = Make(*Description("hero", "walk", {"body"}), FALSE);
    // Set while no engine node exists: the creature has to remember the value and answer with it
    // after creation.
    c->ISetOpaque(0.25f);
    c->ISetViewingCheck(false);
    c->IViolentShow(TRUE);
    EXPECT_FLOAT_EQ(0.25f, c->IGetOpaque());
    iL3DNode* pSkin = KxFindNode(c->ISkinArray()[0]);
    ASSERT_NE(nullptr, pSkin);
    // A plain hide reaches both the skin and the character but keeps them, so the next show needs
    // no loading.
    c->IShow(FALSE);
    EXPECT_EQ(0, Visible(c->ISkinArray()[0]));
    EXPECT_EQ(0, CharacterVisible(c->ISkeletonID()));
    c->IShow(TRUE);
    EXPECT_EQ(1, Visible(c->ISkinArray()[0]));
}

TEST_F(G3DMSCreatureTest, UVMoveWritesTheExtraCoordinatesOfTheSkin)
{
    auto c = Make(*Description("hero", "walk", {"body"}));
    LFnNode skin;
    skin.SetObjectID(c->ISkinArray()[0]);
    // A second element of three vertices: normals along x, y, z; own coordinates (j, 10 j).
    std::vector<float> v(3 * 8, 0.0f);
    for (int j = 0; j < 3; ++j)
    {
        v[j * 8 + 3 + j] = 1.0f;
        v[j * 8 + 6] = static_cast<float>(j);
        v[j * 8 + 7] = 10.0f * static_cast<float>(j);
    }
    const int32_t tri[5] = {-1, 0, 0, 1, 2};
    // Two extra floats per vertex, which makes the six values of the array below for three
    // vertices.
    const int32_t sizes[1] = {2};
    const float extra[6] = {};
    skin.IndexedTriangles(v.data(), 3, 1, tri, 1, 0, 1, NORMAL, extra, sizes, 1);
    // Walks the skin's elements until one has extra coordinates. The quad's own element comes
    // without them and is passed over.
    auto ExtraCoords = [&]() -> const float*
    {
        for (int k = 0; skin.GotoLabel(static_cast<uint32_t>(-2), k) != 0; ++k)
            if (const float* p = static_cast<const float*>(skin.GetTriangleData(TRIANGLE_TEXTURE_COOR)))
                return p;
        return nullptr;
    };
    ASSERT_NE(nullptr, ExtraCoords());

    const float u[3] = {1, 0, 0}, w[3] = {0, 1, 0};
    // The last argument TRUE derives the coordinates from the normals: each is the normal's
    // product with u or w plus the offset 0.003. The first normal (1,0,0) gives 1.003 and 0.003,
    // the second (0,1,0) gives 0.003 and 1.003.
    c->IAddUVMoveData(true, 0, 0, true);
    c->IUpdateUVMoveData(u, w);
    const float* p = ExtraCoords();
    const float envMap[6] = {1.003f, 0.003f, 0.003f, 1.003f, 0.003f, 0.003f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(envMap[i], p[i], 1e-6f) << i;

    c->IRemoveUVMoveData(true, 0);
    // A newly added entry starts from offset 0, so one update gives 0.003 again and not 0.006.
    c->IAddUVMoveData(true, 0, 0, false);
    c->IUpdateUVMoveData(u, w);
    p = ExtraCoords();
    // With FALSE the vertex's own coordinates are scrolled: vertex 1 has (1, 10) and becomes
    // (1.003, 10.003).
    const float scrolled[6] = {0.003f, 0.003f, 1.003f, 10.003f, 2.003f, 20.003f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(scrolled[i], p[i], 1e-5f) << i;
}

TEST_F(G3DMSCreatureTest, MaterialColoursGoThroughInTheEngineOrder)
{
    auto c = Make(*Description("hero", "walk", {"body", "cape"}));
    const float c1[4] = {0.1f, 0.1f, 0.1f, 1}, c2[4] = {0.2f, 0.2f, 0.2f, 1}, c3[4] = {0.3f, 0.3f, 0.3f, 1};
    const float c4[4] = {4, 0, 0, 0}, c5[4] = {0.5f, 0.5f, 0.5f, 1};
    // For setting, -1 means all skins. The cape, skin 1, is read back below to show that the call
    // went past the first one.
    c->ISetMaterialBasicData(c1, c2, c3, c4, c5, -1);
    float o[5][4] = {};
    c->IGetMaterialBasicData(o[0], o[1], o[2], o[3], o[4], 1);
    EXPECT_FLOAT_EQ(0.1f, o[0][0]);
    EXPECT_FLOAT_EQ(0.2f, o[1][0]);
    EXPECT_FLOAT_EQ(0.3f, o[2][0]);
    EXPECT_FLOAT_EQ(4.0f, o[3][0]);
    EXPECT_FLOAT_EQ(0.5f, o[4][0]);
    // The engine's own fields: c4 is the specular colour, c5 the power, c3 the emissive colour.
    LFnNode skin;
    skin.SetObjectID(c->ISkinArray()[1]);
    ASSERT_EQ(1, skin.GetMaterials());
    MATERIALid id = -1;
    skin.GetMaterials(&id);
    LFnMaterial material;
    material.SetObjectID(static_cast<uint32_t>(id));
    float e[5][4] = {};
    // Reads the engine material directly, since a set and a get with the same wrong order would
    // still agree with each other.
    material.GetBasicData(e[0], e[1], e[2], e[3], e[4]);
    EXPECT_FLOAT_EQ(4.0f, e[2][0]);
    EXPECT_FLOAT_EQ(0.5f, e[3][0]);
    EXPECT_FLOAT_EQ(0.3f, e[4][0]);
    // The get form selects nothing for -1 or a skin beyond the count.
    float untouched[4] = {9, 9, 9, 9};
    // All five outputs may share one array because nothing is expected to be written to it.
    c->IGetMaterialBasicData(untouched, untouched, untouched, untouched, untouched, -1);
    c->IGetMaterialBasicData(untouched, untouched, untouched, untouched, untouched, 2);
    EXPECT_EQ(9.0f, untouched[0]);
}

TEST_F(G3DMSCreatureTest, LevelOfDetailReachesSkinsOrParts)
{
    G3DMSCreature whole("hero", G3D_CREATURE_TYPE_KXCREATURE, TRUE, 0, 0, TRUE, FALSE);
    ASSERT_EQ(2, whole.IGetNumPart());
    // A complete character has no separate skins, so the setting goes to its body parts.
    whole.ISetLODFactor(0.5f, TRUE);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(1, KxFindNode(whole.IGetPart(i))->m_iLODMode) << i;

    auto boneSkin = Make(*Description("ogre", "walk", {"body"}));
    boneSkin->ISetLODFactor(0.5f, TRUE);
    EXPECT_EQ(1, KxFindNode(boneSkin->ISkinArray()[0])->m_iLODMode);
    // With separate skins the parts are left alone and only the skin's mode changes.
    EXPECT_EQ(0, KxFindNode(boneSkin->IGetPart("spine"))->m_iLODMode);
}

// A pose number from the network that the motion does not define leaves the running pose as it is.
TEST_F(G3DMSCreatureTest, APoseTheMotionDoesNotDefineIsIgnored)
{
    auto c = Make(*Description("hero", "walk", {"body"}));
    c->IPose(7, 5.0f, TRUE);
    // One number just above the defined pose, two far beyond it and a negative one.
    for (int iPose : {8, 200, 255, -1})
    {
        SCOPED_TRACE(iPose);
        // Frame 0 is asked for, so a call that refused the pose but still moved the frame would
        // show up against the expected 5.
        c->IPose(iPose, 0.0f, TRUE);
        int iNow = -1;
        float fFrame = -1.0f;
        ASSERT_EQ(1, c->ICurrentPoseInfo(&iNow, &fFrame, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(7, iNow);
        EXPECT_FLOAT_EQ(5.0f, fFrame);
    }
}

TEST_F(G3DMSCreatureTest, NamesThatLeaveTheDataFolderLoadNothing)
{
    // The files exist where the names point: only the check keeps them out.
    const std::string sAbsolute = m_Temp / "cape";
    // The allowed folder is moved one level down, so body and cape in the temporary folder are now
    // just outside it.
    const std::filesystem::path inner = m_Temp / "inner";
    std::filesystem::create_directories(inner);
    m_World.SetCharacterPath(inner.string().c_str());
    m_World.SetModelPath(inner.string().c_str());
    m_Temp.Write("inner/hero.lsk", "Segment hip\nParent NULL\nUseMotion walk\n");
    m_Temp.Write("inner/walk.lmt", qmtest::BuildLmt({"Frames 20", "DefinePose 7 0 19 0 19 0 0 1.000000 0"}));
    LogCapture log;
    // Three ways out: an absolute name, one step up, and a path that goes down one level and up
    // two. The last shows that looking at the start of the name is not enough.
    auto c = Make(*Description("hero", "walk", {sAbsolute.c_str(), "..\\body", "sub\\..\\..\\cape"}));
    ASSERT_EQ(3, c->INumCurrentSkin());
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(Exists(c->ISkinArray()[i])) << i;
        // The refused skins still get engine nodes, but without a model in them.
        EXPECT_EQ(nullptr, KxFindNode(c->ISkinArray()[i])->GetFirstElement()) << i;
    }
    EXPECT_TRUE(log.Saw("refused the name ..\\BODY: it leaves the data folder"));
    EXPECT_FALSE(log.Saw("Try to load it from default folder")) << "no second try by the bare name";

    // A skeleton named outside makes no character.
    const std::string sSkeleton = m_Temp / "ogre";
    // Skeleton names pass the same check. The body named here is not attempted: the creature ends
    // with no character and no skins.
    auto outside = Make(*Description(sSkeleton.c_str(), "walk", {"body"}));
    EXPECT_EQ(0u, outside->ISkeletonID());
    EXPECT_EQ(0, outside->INumCurrentSkin());
}
