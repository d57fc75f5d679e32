/*
 * Runs the item system against recorded surroundings, from a drop on the ground to picking up,
 * using and dropping items. Server messages go in through the message handler and become ground
 * entries, pending monster drops or inventory records; frame updates then move, release or expire
 * the ground ones. Player actions such as grabbing or using end either in a sent message or in a
 * spoken refusal, and the tests read both lists. Time comes from three places: the frame argument
 * for flights and countdowns, the fake clock for guards and reservations, and llNow for market
 * times.
 */
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Client/TCtEfficacyShader.h"
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/3D/G3DMSCreature.h"
#include "engine/world/LFnCharacter.h"
#include "support/CharacterFixtures.h"
#include "support/FakeClock.h"
#include "support/G3DNodeFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Records the pose switches asked of it.
class PoseRecorder : public TCtCreature
{
  public:
    // Each entry holds state, mode, force and check, in the order of the arguments.
    std::vector<std::vector<int>> poses;
    void ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bCheck) override
    {
        poses.push_back({iState, iMode, bForce, bCheck});
    }
};

// Answers the system's questions from public fields, so a test changes the surroundings by setting
// one. By default the player is alive, in view, at the origin, level 10, and the server time is
// 1000.
class GroundItemSystem : public TCtItemSystem
{
  public:
    explicit GroundItemSystem(GDsApp* p) : TCtItemSystem(p) {}
    std::map<int, TIsItemTableEntry> rows;
    std::vector<std::string> said;
    std::vector<int> grabs;
    std::vector<std::string> questions;
    BOOL bInView = TRUE, bDead = FALSE, bHasGroup = TRUE;
    float afOwn[3] = {0, 0, 0};
    int iGroup = 0;
    std::map<int, std::pair<int, std::vector<float>>> monsters; // fallen flag, position
    std::vector<int> sent, dropCounts;
    BOOL bHasMe = TRUE;
    int iLevel = 10, iSkillSlots = 0;
    int64_t llNow = 1000;
    TPrPlayer me;
    PoseRecorder avatar;
    BOOL bHasAvatar = TRUE;

    // Adds the row if missing and returns a reference that stays valid, because a std::map does
    // not move its elements. A second call for the same number resets the two model names and
    // keeps the other columns, so model names must be changed after the last call.
    TIsItemTableEntry& Row(int iItemNo)
    {
        TIsItemTableEntry& r = rows[iItemNo];
        r.m_sModelName = "worn.kx3";
        r.m_sText4 = "drop.kx3"; // the ground model
        return r;
    }

  protected:
    const TIsItemTableEntry* _ItemRow(int i) override
    {
        auto it = rows.find(i);
        return it == rows.end() ? nullptr : &it->second;
    }
    TCtUiBase* _GetScreen(int) override { return nullptr; }
    BOOL _SpaceExists(int) override { return TRUE; }
    BOOL _IsInView(float, float) override { return bInView; }
    BOOL _IsOwnDead() override { return bDead; }
    BOOL _GetOwnPosition(float* p) override
    {
        for (int i = 0; i < 3; ++i)
            p[i] = afOwn[i];
        return TRUE;
    }
    // The group number is written even when bHasGroup is false; the return value alone says
    // whether it counts.
    BOOL _GetOwnGroup(int& i) override
    {
        i = iGroup;
        return bHasGroup;
    }
    // Gives -1 for an unknown monster, 0 for one still standing and 1 for a fallen one. The stored
    // position needs three values, since all three are read.
    int _GetMonster(int iOID, float* p) override
    {
        auto it = monsters.find(iOID);
        if (it == monsters.end())
            return -1;
        for (int i = 0; i < 3; ++i)
            p[i] = it->second.second[i];
        return it->second.first;
    }
    void _AddMessage(const GUtString& s, int k) override
    {
        said.push_back(std::string(s.c_str()) + " " + std::to_string(k));
    }
    GUtString _GameString(int i, const char* p) override
    {
        // Only text 972 is replaced. The others come back as the built-in text, which is what the
        // expected lines spell out.
        return i == 972 ? GUtString("取得 ") : GUtString(p);
    }
    BOOL _Send(GUtMsg* p) override
    {
        // The type is noted for every message. The casts below are valid only because the type
        // number is compared first.
        sent.push_back(p->GetTypeID());
        if (p->GetTypeID() == 12181)
            dropCounts.push_back(static_cast<TIsMsgAskDropItem*>(p)->m_iCount);
        if (p->GetTypeID() == 12171)
            grabs.push_back(static_cast<TIsMsgGrabItem*>(p)->m_iGroundItemID);
        return TRUE;
    }
    // The own player is 500, the number a reservation list has to hold for a grab to be allowed.
    int _OwnOID() override { return 500; }
    BOOL _HasOwnPlayer() override { return bHasMe; }
    int _OwnLevel() override { return iLevel; }
    int64_t _ServerTime() override { return llNow; }
    const TPrPlayer* _OwnRecord() override { return bHasMe ? &me : nullptr; }
    TCtCreature* _OwnAvatar() override { return bHasAvatar ? &avatar : nullptr; }
    void _AddSkillSlot() override { ++iSkillSlots; }
  public:
    std::map<std::tuple<int, int, int>, int> refineLevels;
    BOOL bEfficacy = FALSE;
    // With it the texture also reaches the efficacy shader.
    BOOL bRealEfficacy = FALSE;
    std::vector<std::string> applied;

  protected:
    BOOL _EfficacyOn() override { return bEfficacy; }
    // The path is recorded in any case, but the real shader is reached only on request, so most
    // tests need no 3D scene.
    void _ApplyEfficacy(TCtItem* p, const GUtString& s) override
    {
        applied.push_back(s.c_str());
        if (bRealEfficacy)
            TCtItemSystem::_ApplyEfficacy(p, s);
    }
    // A combination that was not entered gives level 0, which yields no refine texture.
    int _RefineLevel(int iTable, int iRow, int iRefine) override
    {
        auto it = refineLevels.find({iTable, iRow, iRefine});
        return it == refineLevels.end() ? 0 : it->second;
    }
    void _ShowBindingQuestion(const GUtString& s) override { questions.push_back(s.c_str()); }
};

class GroundTest : public ::testing::Test
{
  protected:
    // Row 65001 exists in every test of this fixture. The clock is declared before app and items,
    // so it is in place before they are built and outlives them.
    GroundTest() : app(FALSE, 30), items(&app) { items.Row(65001); }
    // Source and position vectors need three values. The default source, the origin, makes a drop
    // without a flight; owners are player numbers, or group numbers when bParty is set.
    void Drop(int iID, int iItemNo, std::vector<float> source = {0, 0, 0}, std::vector<int> owners = {},
              BOOL bParty = FALSE, float fReserve = 0.0f)
    {
        TIsMsgDropItem msg;
        msg.m_iGroundItemID = iID;
        msg.m_iItemNo = iItemNo;
        for (int i = 0; i < 3; ++i)
            msg.m_vSource[i] = source[i];
        msg.m_vReservedOwners = owners;
        msg.m_bParty = bParty;
        msg.m_fReserveTime = fReserve;
        items._M__HandleMsg(&msg, nullptr);
    }
    void Delete(int iID)
    {
        TIsMsgDeleteGroundItem msg;
        msg.m_iGroundItemID = iID;
        items._M__HandleMsg(&msg, nullptr);
    }
    FakeClock clock;
    GDsApp app;
    GroundItemSystem items;
};
} // namespace

TEST_F(GroundTest, ADropAtTheOriginRestsShownAndAnIdOfZeroShowsNothing)
{
    Drop(0, 65001);
    Drop(8, 99999); // no row
    EXPECT_TRUE(items.GetGroundEntries().empty());
    Drop(7, 65001);
    ASSERT_EQ(items.GetGroundEntries().size(), 1u);
    const TCtGroundItem& e = items.GetGroundEntries().front();
    ASSERT_NE(e.m_pItem, nullptr);
    // Step 30 is one past the last path point, 29, and means the item is at rest. A drop with no
    // source starts there.
    EXPECT_EQ(e.m_iFlightStep, 30);
    EXPECT_TRUE(e.m_pItem->IsModelShown());
    EXPECT_EQ(items.GetGroundItem(7), e.m_pItem);
    GUtString sFile;
    e.m_pItem->GetModelFileName(sFile);
    EXPECT_STREQ(sFile.c_str(), "drop.kx3");
}

TEST_F(GroundTest, AGroundModelGetsTheRefineTextureOnlyWithTheOptionAndWithoutSharing)
{
    items.Row(65001).m_sText3 = "glow_drop0";
    items.Row(65001).m_sReflactValue = 2;
    const float afPos[3] = {0, 0, 0};
    // The caller owns the returned model, so each one is deleted at once. This first call has the
    // option off, the second asks for sharing, and only the third applies a texture.
    delete items.CreateItemModel(65001, 0, 1, afPos, TRUE, TRUE, FALSE);
    EXPECT_TRUE(items.applied.empty());
    items.bEfficacy = TRUE;
    delete items.CreateItemModel(65001, 0, 1, afPos, TRUE, TRUE, TRUE);
    EXPECT_TRUE(items.applied.empty());
    delete items.CreateItemModel(65001, 0, 1, afPos, TRUE, TRUE, FALSE);
    // The last character of glow_drop0 is replaced by the row's level 2, and the texture folder is
    // put in front.
    EXPECT_EQ(items.applied, std::vector<std::string>{".\\data\\texture\\glow_drop2"});
}

namespace
{
// A creature ground model "drop" (two parts, one skin) in the scene's folders.
class GroundSceneTest : public qmtest::G3DSceneFixture
{
  protected:
    void SetUp() override
    {
        // The base must be set up first: the folder and the world used below belong to it.
        qmtest::G3DSceneFixture::SetUp();
        m_World.SetCharacterPath(m_Temp.Path().c_str());
        // Two segments, root and tip, give the model more than one part, which the check on every
        // part depends on.
        m_Temp.Write("drop.lsk", "Segment drop_root\nParent NULL\nSegment drop_tip\nParent drop_root\n"
                                 "UseMotion drop\n");
        m_Temp.Write("drop.lmt", qmtest::BuildLmt({"Frames 1"}));
        m_Temp.Write("drop.kx3", qmtest::QuadModel(1.0f));
        TIsItemTableEntry& r = items.Row(65001);
        // Row() has just filled in a plain ground model. It is blanked here so that the creature
        // named in m_sText5 is built instead.
        r.m_sText4 = "";
        r.m_sText5 = "drop";
        r.m_sText3 = "glow_drop0";
        r.m_sReflactValue = 2;
        items.bEfficacy = TRUE;
        items.bRealEfficacy = TRUE;
    }
    void TearDown() override
    {
        // The manager was loaded with a world of this scene, so it is released while the scene
        // still stands.
        ReleaseEfficacyManager();
        qmtest::G3DSceneFixture::TearDown();
    }

    FakeClock clock;
    GDsApp app{FALSE, 30};
    GroundItemSystem items{&app};
};
} // namespace

TEST_F(GroundSceneTest, ACreatureModelsGlowScrollsOnEveryPartOnlyWithoutVertexShaders)
{
    const struct
    {
        const char* pName;
        uint32_t uVertexShader;
        int iMode;
    } kCases[] = {
        {"vertex shaders scroll it themselves", Pf::VertexShaderVersion(1, 1), 2},
        {"no vertex shaders", 0, 1},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        // The capability is set before the world is created and the manager is released before it
        // is loaded again. Otherwise the second case would keep the mode of the first.
        Machine().adapters[0].hal.caps.uVertexShaderVersion = c.uVertexShader;
        const uint32_t uWorld = NewWorld();
        ASSERT_NE(0u, uWorld);
        ReleaseEfficacyManager();
        GetEfficacyManager()->Load(uWorld, 1, 0);
        ASSERT_EQ(c.iMode, GetEfficacyManager()->GetMode());

        const float afPos[3] = {0, 0, 0};
        std::unique_ptr<TCtItem> pItem(items.CreateItemModel(65001, 0, 1, afPos, TRUE, TRUE, FALSE));
        ASSERT_NE(nullptr, pItem);
        MSnCreature* pModel = pItem->GetCreatureModel();
        ASSERT_NE(nullptr, pModel);
        auto* pCreature = dynamic_cast<G3DMSCreature*>(pModel->Object());
        ASSERT_NE(nullptr, pCreature);
        LFnCharacter character;
        character.SetObjectID(pModel->GxISkeletonID());
        const int iParts = character.GetPartNumber();
        // With a single part, a glow set on the first part only would pass unnoticed.
        ASSERT_LE(2, iParts);

        std::vector<std::vector<int>> expected;
        // Mode 1 wants one move for each part: no skin, part i, texture layer 1, environment
        // mapped. Two parts give {0,0,1,1} and {0,1,1,1}. In mode 2 the list stays empty.
        if (c.iMode == 1)
            for (int i = 0; i < iParts; ++i)
                expected.push_back({0, i, 1, 1});
        std::vector<std::vector<int>> moves;
        for (int i = 0; i < G3DMSCreature::kUVMoves; ++i)
        {
            // An index of -1 marks a free slot; the others are collected in slot order.
            const G3DCreatureUVMove& m = pCreature->IGetUVMoveData(i);
            if (m.m_iIndex != -1)
                moves.push_back({m.m_bSkin ? 1 : 0, m.m_iIndex, m.m_iTexLayer, m.m_bEnvMap ? 1 : 0});
        }
        EXPECT_EQ(expected, moves);
        EXPECT_EQ(c.iMode == 1, pCreature->IIsUVMove());
    }
    // One entry for each case: the texture is applied in both modes, and only the scrolling
    // differs.
    EXPECT_EQ(items.applied, (std::vector<std::string>(2, ".\\data\\texture\\glow_drop2")));
}

TEST_F(GroundTest, TheRefineTextureJoinsTheTextureFolderOrIsNotUsed)
{
    struct Case
    {
        const char* name;
        const char* texture;
        int level, part, refine;
        const char* path; // null: no texture
    };
    // Part 100 is category 4, read from refine table 1; part 7 (category 5) has no refine texture.
    const int iPart = 100;
    // A level in the row wins: 3 turns glow_sword0 into glow_sword3. With level 0 the refine
    // decides: refine 5 reads 7 from table 1 and gives glow_sword7, while refine 0 finds nothing.
    // Names that are too short, climb out of the folder or start at the root are refused, even
    // with a level.
    const Case cases[] = {
        {"the row's level", "glow_sword0", 3, iPart, 0, ".\\data\\texture\\glow_sword3"},
        {"a short name", "glow_0", 3, iPart, 0, nullptr},
        {"the refine table's level", "glow_sword0", 0, iPart, 5, ".\\data\\texture\\glow_sword7"},
        {"no refine", "glow_sword0", 0, iPart, 0, nullptr},
        {"a category without a table", "glow_sword0", 0, 7, 5, nullptr},
        {"a name leaving the folder", "..\\..\\secret0", 3, iPart, 0, nullptr},
        {"an absolute name", "/etc/passwd0", 3, iPart, 0, nullptr},
    };
    items.refineLevels[{1, 0, 5}] = 7;
    // A trap for part 7, which has no table: if the lookup were made with -1, it would find 9 and
    // return a path instead of refusing.
    items.refineLevels[{-1, 0, 5}] = 9;
    for (const Case& c : cases)
    {
        TIsItemTableEntry row;
        row.m_sText3 = c.texture;
        row.m_sReflactValue = static_cast<int8_t>(c.level);
        row.m_iPart = static_cast<uint8_t>(c.part);
        GUtString sPath;
        EXPECT_EQ(items.GetEfficacyTexturePath(row, c.refine, sPath), c.path ? TRUE : FALSE) << c.name;
        if (c.path)
            EXPECT_STREQ(sPath.c_str(), c.path) << c.name;
    }
}

TEST_F(GroundTest, AFlightHasThirtyPointsEndingOnTheLandingPointAndStaysHiddenOutOfView)
{
    // A source away from the origin starts a flight. Point 0 lies 16 above the source and point 29
    // is exactly the landing point, so the model does not jump when it comes to rest.
    Drop(7, 65001, {100, 0, 0});
    const TCtGroundItem& e = items.GetGroundEntries().front();
    EXPECT_EQ(e.m_iFlightStep, 0);
    EXPECT_FLOAT_EQ(e.m_afPath[0][2], 16.0f);
    EXPECT_FLOAT_EQ(e.m_afPath[0][0], 100.0f);
    EXPECT_FLOAT_EQ(e.m_afPath[29][0], e.m_afPos[0]);
    EXPECT_FLOAT_EQ(e.m_afPath[29][1], e.m_afPos[1]);
    // The model starts at the raised source point.
    EXPECT_FLOAT_EQ(e.m_pItem->GetModel()->Position()[2], 16.0f);
    // Forty updates are more than the thirty points; the step has to stop at 30 and not run past
    // the path.
    for (int i = 0; i < 40; ++i)
        items.UpdateGroundItems(1);
    EXPECT_EQ(e.m_iFlightStep, 30);
    items.bInView = FALSE;
    Drop(9, 65001, {100, 0, 0});
    EXPECT_FALSE(items.GetGroundEntries().back().m_pItem->IsModelShown());
}

TEST_F(GroundTest, TheCountdownEndsTheModelButTheServersDeleteDropsTheLabel)
{
    Drop(7, 65001);
    // 2400 / 40 - 1 is 59 frames, or 2360 of 2400, and the item is still there. The next frame
    // reaches 2400 and removes it.
    for (int i = 0; i < 2400 / 40 - 1; ++i)
        items.OnFrameUpdate(40);
    EXPECT_EQ(items.GetGroundEntries().size(), 1u);
    items.OnFrameUpdate(40);
    EXPECT_TRUE(items.GetGroundEntries().empty());
    EXPECT_EQ(items.GetGroundItem(7), nullptr);
    Delete(7); // no entry left, still fine
    Delete(12345);
}

TEST_F(GroundTest, HeldMonsterDropsFlyAtTheFallOrAfterTheirDelay)
{
    // Flag 0 means the monster still stands, so its drops are held back. Of the three sent, the
    // one without a row is left out and two wait.
    items.monsters[40] = {0, {10, 20, 0}};
    items.Row(65002);
    TIsMsgMonsterDropItem msg;
    msg.m_iMonsterOID = 40;
    TIsMonsterDropEntry d;
    d.iGroundItemID = 1;
    d.iItemNo = 65001;
    msg.m_vDrops.push_back(d);
    d.iGroundItemID = 2;
    d.iItemNo = 77777; // no row: skipped alone
    msg.m_vDrops.push_back(d);
    d.iGroundItemID = 3;
    d.iItemNo = 65002;
    msg.m_vDrops.push_back(d);
    items._M__HandleMsg(&msg, nullptr);
    EXPECT_EQ(items.GetPendingDrops().size(), 2u);
    EXPECT_TRUE(items.GetGroundEntries().empty());
    const float afFall[3] = {10, 20, 0};
    // The fall releases both at once, and they start at step 0, so they fly from the given point.
    items.ReleaseMonsterDrops(40, afFall);
    EXPECT_TRUE(items.GetPendingDrops().empty());
    ASSERT_EQ(items.GetGroundEntries().size(), 2u);
    EXPECT_EQ(items.GetGroundEntries().front().m_iFlightStep, 0);

    // Without a fall: out after 150 steps, from the landing point once the monster is gone.
    msg.m_vDrops.resize(1);
    msg.m_vDrops[0].iGroundItemID = 4;
    items._M__HandleMsg(&msg, nullptr);
    items.monsters.clear();
    // Four frames of 31 make 124, short of 150, so the drop still waits. The fifth makes 155 and
    // lets it out. With the monster gone there is no point to fly from, so it starts at step 30.
    items.OnFrameUpdate(31);
    items.OnFrameUpdate(31);
    items.OnFrameUpdate(31);
    items.OnFrameUpdate(31);
    EXPECT_EQ(items.GetPendingDrops().size(), 1u);
    items.OnFrameUpdate(31);
    EXPECT_TRUE(items.GetPendingDrops().empty());
    EXPECT_EQ(items.GetGroundEntries().back().m_iFlightStep, 30);

    // A fallen monster's drops lie down at once.
    items.monsters[41] = {1, {0, 0, 0}};
    msg.m_iMonsterOID = 41;
    msg.m_vDrops[0].iGroundItemID = 5;
    items._M__HandleMsg(&msg, nullptr);
    EXPECT_TRUE(items.GetPendingDrops().empty());
    EXPECT_EQ(items.GetGroundEntries().back().m_iItemID, 5);
}

TEST_F(GroundTest, PickUpRulesAndTheRepeatGuard)
{
    Drop(7, 65001);
    Drop(8, 65001);
    // The reach includes its limit: 550 is accepted here and 550.01 is refused further down.
    items.afOwn[0] = 550.0f;
    EXPECT_EQ(items.GrabGroundItem(7), 1);
    EXPECT_EQ(items.GrabGroundItem(7), 0); // within 3 s
    clock.Advance(3.1);
    EXPECT_EQ(items.GrabGroundItem(7), 1);
    // Item 8 goes out right after 7, so the guard stops repeats of the same item and not the next
    // pick-up.
    EXPECT_EQ(items.GrabGroundItem(8), 1);
    items.afOwn[0] = 550.01f;
    EXPECT_EQ(items.GrabGroundItem(7), 0);
    // An unknown item is refused without a word. The lines in said come from the distance and from
    // being dead.
    EXPECT_EQ(items.GrabGroundItem(99), 0);
    items.bDead = TRUE;
    EXPECT_EQ(items.GrabGroundItem(7), 0);
    EXPECT_EQ(items.grabs, (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(items.said, (std::vector<std::string>{"距離が遠すぎます。該当する部品を拾うことができません 3",
                                                    "Can't drop or take item when dead. 0"}));
}

TEST_F(GroundTest, AReservedItemRefusesStrangersUntilItsTimeEnds)
{
    items.afOwn[0] = 0.0f;
    // Item 7 is reserved for player 600, item 8 for the own player 500, and item 9 for group 33.
    // Only 7 refuses, and 9 passes because the own group is set to 33 before the grab.
    Drop(7, 65001, {0, 0, 0}, {600}, FALSE, 2.0f);
    Drop(8, 65001, {0, 0, 0}, {500}, FALSE, 2.0f);
    Drop(9, 65001, {0, 0, 0}, {33}, TRUE, 2.0f);
    EXPECT_EQ(items.GrabGroundItem(7), 0);
    EXPECT_EQ(items.GrabGroundItem(8), 1);
    items.iGroup = 33;
    EXPECT_EQ(items.GrabGroundItem(9), 1);
    items.UpdateGroundItems(1);
    EXPECT_TRUE(items.GetGroundItem(7)->IsBlinking());
    // 2.5 s is past the 2 s reservation, so the blinking ends with the next update and the item is
    // free. The refused try 2.5 s earlier does not hold this one back.
    clock.Advance(2.5);
    items.UpdateGroundItems(1);
    EXPECT_FALSE(items.GetGroundItem(7)->IsBlinking());
    EXPECT_EQ(items.GrabGroundItem(7), 1);
    EXPECT_EQ(items.said,
              (std::vector<std::string>{"該当する部品は保留状態にあります。拾う権限がありません 3"}));
}

TEST_F(GroundTest, ABindingItemAsksFirstAndTheGrabResultIsSaid)
{
    items.Row(65003).m_iBinding = 1;
    Drop(7, 65003);
    // Returns 0 because nothing is sent yet; the item is only remembered until the question is
    // answered.
    EXPECT_EQ(items.GrabGroundItem(7), 0);
    EXPECT_EQ(items.questions.size(), 1u);
    EXPECT_TRUE(items.grabs.empty());
    // Answer 0 forgets the item. Asking again at once is allowed, and answer 1 then sends the
    // single grab.
    items.OnBindingItemAnswer(0);
    EXPECT_EQ(items.GetGrabItemID(), 0);
    items.GrabGroundItem(7);
    items.OnBindingItemAnswer(1);
    EXPECT_EQ(items.grabs, std::vector<int>{7});

    TIsMsgGrabItemResult result;
    result.m_sItemName = "name";
    result.m_iCount = 2;
    items._M__HandleMsg(&result, nullptr);
    // A count of 0 is how a failed grab arrives. Either result also clears the remembered item.
    result.m_iCount = 0;
    items._M__HandleMsg(&result, nullptr);
    EXPECT_EQ(items.said, (std::vector<std::string>{"取得 name x 2 7", "道具が取れなかった! 3"}));
    EXPECT_EQ(items.GetGrabItemID(), 0);
}

namespace
{
TIsItemRecord Owned(int iID, int iItemNo, int iCount, int iUses = 1)
{
    TIsItemRecord r;
    r.m_iUniqueID = iID;
    r.m_iItemNo = iItemNo;
    r.m_iCount = iCount;
    r.m_iUsableCount = iUses;
    return r;
}
} // namespace

TEST_F(GroundTest, UseItemChecksBeforeAsking)
{
    // Row 1 is the plain usable item, row 2 has use function 3 and works even when dead, and row 3
    // asks for level 20 while the player has 10.
    items.Row(1).m_iPart = 255;
    items.Row(2).m_iPart = 255;
    items.rows[2].m_iUseFunction = 3;
    items.Row(3).m_iPart = 255;
    items.rows[3].m_iUseLV = 20;
    TIsMsgInsertItem insert;
    // Record 14 has an empty stack, 15 has no uses left and 16 names an item without a row. 99 is
    // not inserted at all, which gives a different text from the missing row.
    insert.m_vItems = {Owned(11, 1, 1), Owned(12, 2, 1),    Owned(13, 3, 1),
                       Owned(14, 1, 0), Owned(15, 1, 1, 0), Owned(16, 4444, 1)};
    items._M__HandleMsg(&insert, nullptr);
    items.sent.clear();
    const struct
    {
        int iID;
        BOOL bDead;
        const char* pSaid; // null: sent
    } cases[] = {
        {11, FALSE, nullptr},
        {11, TRUE, "can not use item when dead! 3"},
        {12, TRUE, nullptr},
        {13, FALSE, "not enough level 3"},
        {14, FALSE, "使用物品失敗! 3"},
        {15, FALSE, "使用物品失敗! 3"},
        {16, FALSE, "Item not found! 3"},
        {99, FALSE, "the item doesn't exist! 3"},
    };
    for (const auto& c : cases)
    {
        items.said.clear();
        items.sent.clear();
        // Set for each case, because one case's dead flag would otherwise carry over into the
        // next.
        items.bDead = c.bDead;
        items.UseItem(c.iID);
        if (c.pSaid)
        {
            EXPECT_EQ(items.said, std::vector<std::string>{c.pSaid}) << c.iID;
            EXPECT_TRUE(items.sent.empty()) << c.iID;
        }
        else
            EXPECT_EQ(items.sent, std::vector<int>{12175}) << c.iID;
    }
}

TEST_F(GroundTest, UseResultsAreSaidByResultAndKind)
{
    // Success speaks by kind, and so does result 17, which is silent for kind 0. Result 99 stands
    // for a code without a text of its own: it gives the general failure for kind 0 and nothing
    // for kind 2.
    const struct
    {
        int iResult, iKind;
        const char* pSaid; // null: nothing
    } cases[] = {
        {0, 1, "add item inventory page OK!! 3"},
        {0, 5, "add skill slot OK!! 3"},
        {0, 2, nullptr},
        {3, 0, "Your need more space in your back pack 3"},
        {13, 0, "Not enough level! 3"},
        {7, 0, "Item not found! 3"},
        {17, 1, "item use limit over!! 3"},
        {17, 2, "can't use this Item on same map!! 3"},
        {17, 0, nullptr},
        {8, 0, nullptr},
        {99, 2, nullptr},
        {99, 0, "Failed to use this item! 3"},
    };
    for (const auto& c : cases)
    {
        items.said.clear();
        TIsMsgUseItemResult msg;
        msg.m_iResult = c.iResult;
        msg.m_iUseKind = c.iKind;
        items._M__HandleMsg(&msg, nullptr);
        EXPECT_EQ(items.said, c.pSaid ? std::vector<std::string>{c.pSaid} : std::vector<std::string>{})
            << c.iResult << " " << c.iKind;
    }
    // Of all the cases only result 0 with kind 5 adds a slot, so a failed answer must not count.
    EXPECT_EQ(items.iSkillSlots, 1);
}

TEST_F(GroundTest, DropsAreCutToTheStackAndUnfitCountsRefused)
{
    TIsMsgInsertItem insert;
    insert.m_vItems = {Owned(11, 1, 5)};
    items._M__HandleMsg(&insert, nullptr);
    // Asking for 7 of a stack of 5 sends 5. A negative count and an item not owned send nothing.
    // Item 1 has no row in this test, so dropping does not depend on one.
    items.AskDropItem(11, 7);
    items.AskDropItem(11, -1);
    items.AskDropItem(12, 1);
    EXPECT_EQ(items.dropCounts, std::vector<int>{5});
    items.sent.clear();
    items.SplitItem(11, 500, 0, 5000, 0, 0, 0);
    items.MoveItem(0, 11, 16, 0, 0, 0);
    EXPECT_TRUE(items.sent.empty());
}

TEST_F(GroundTest, OptionRulesForShops)
{
    items.Row(900).m_iLimitationID = 4;
    items.Row(901).m_iMarket = 1;
    TIsItemRecord r;
    r.m_iOptionCount = 1;
    // The last value is the option's end time. At server time 1000 an end of 2000 still blocks
    // with 3; at 2001 it is over and the result is 0.
    r.m_OptionList.Set(1, 900, 1, 0, 0, 0, 2000);
    EXPECT_EQ(items.CheckItemOptions(&r), 3); // still running
    items.llNow = 2001;
    EXPECT_EQ(items.CheckItemOptions(&r), 0);
    r.m_OptionList.Clear();
    r.m_OptionList.Set(1, 901, 1, 0, 0, 0, 0);
    // The market time 5000 lies after the server time 2001, which gives 1. Without it the answer
    // depends on owning item 65003: 3 without, 2 with. With no own player it is 3 again, whatever
    // the bag holds.
    items.me.SetMarketTime(5000);
    EXPECT_EQ(items.CheckItemOptions(&r), 1);
    items.me.SetMarketTime(0);
    EXPECT_EQ(items.CheckItemOptions(&r), 3);
    TIsMsgInsertItem insert;
    insert.m_vItems = {Owned(11, 65003, 1)};
    items._M__HandleMsg(&insert, nullptr);
    EXPECT_EQ(items.CheckItemOptions(&r), 2);
    items.bHasMe = FALSE;
    EXPECT_EQ(items.CheckItemOptions(&r), 3);
}

TEST_F(GroundTest, RenewalGoesByTheOwnMarketTimeThenByTheRenewalItem)
{
    items.Row(902);
    TIsItemRecord r;
    r.m_iItemNo = 902;
    // The order of the cases counts: the renewal item stays in the bag once inserted, so those
    // without it come first. The server time is 1000, and a market time equal to it already counts
    // as reached.
    const struct
    {
        int64_t llMarket;
        int iRenewalItems;
        int iExpected;
    } cases[] = {
        {5000, 0, 1}, // before the market time
        {1000, 0, 0}, // reached, no renewal item
        {1000, 1, 2},
        {0, 1, 2},
    };
    int iID = 20;
    for (const auto& c : cases)
    {
        items.me.SetMarketTime(c.llMarket);
        // Inserts the item once; the last case finds it already there and adds no second one.
        if (c.iRenewalItems > 0 && TCtItemSystem::GetItemCount(items.GetInventory(), 65003) == 0)
        {
            TIsMsgInsertItem insert;
            insert.m_vItems = {Owned(iID++, 65003, 1)};
            items._M__HandleMsg(&insert, nullptr);
        }
        EXPECT_EQ(items.CheckItemRenewal(r), c.iExpected) << c.llMarket << " " << c.iRenewalItems;
    }
    items.bHasMe = FALSE;
    EXPECT_EQ(items.CheckItemRenewal(r), 0);
}

TEST_F(GroundTest, AReviveAnswerStandsTheOwnAvatarUpThroughThePoseCheck)
{
    const struct
    {
        int iResult, iKind;
        bool bStands;
    } cases[] = {{0, 3, true}, {0, 4, true}, {0, 1, false}, {0, 5, false}, {13, 3, false}};
    // Only result 0 with kind 3 or 4 stands the avatar up: state 0, mode 2, not forced and with
    // the check on, so the creature itself may still refuse the pose.
    for (const auto& c : cases)
    {
        items.avatar.poses.clear();
        TIsMsgUseItemResult msg;
        msg.m_iResult = c.iResult;
        msg.m_iUseKind = c.iKind;
        items._M__HandleMsg(&msg, nullptr);
        const std::vector<std::vector<int>> expected =
            c.bStands ? std::vector<std::vector<int>>{{0, 2, FALSE, TRUE}} : std::vector<std::vector<int>>{};
        EXPECT_EQ(items.avatar.poses, expected) << c.iResult << " " << c.iKind;
    }
    // Without the own avatar the answer only releases the lock.
    items.bHasAvatar = FALSE;
    // The last case above cleared the poses and added none, so an empty list after this answer
    // shows that nothing was asked of the avatar.
    TIsMsgUseItemResult msg;
    msg.m_iUseKind = 3;
    items._M__HandleMsg(&msg, nullptr);
    EXPECT_TRUE(items.avatar.poses.empty());
}
