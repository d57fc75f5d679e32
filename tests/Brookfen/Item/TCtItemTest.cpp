/*
 * Exercises an item's model loading and showing, its blinking material and its trail, and then the
 * system that keeps ground items by id. Two doubles stand in for the engine: a fake creature that
 * stores the material it is handed, and an item subclass that logs its scene calls. Tests that
 * need parts or a material first load a creature model, swap the fake into it, drive the item and
 * then read back what the doubles hold. Blink controls are counted across the whole process, so
 * those counts are compared with a baseline taken at the start of the test.
 */
#include "Brookfen/Item/TCtItem.h"
#include "Brookfen/Item/TCtBlinkControl.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Fight/TSFXManager.h"
#include "support/PlacedNodeFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// A creature with named parts and a material that keeps what it is given.
class MaterialCreature : public qmtest::FakeG3DCreature
{
  public:
    // Filled by the test; it decides which part names the item can find.
    std::map<std::string, NODEid> parts;
    // The four colours start with different values, so a colour restored into the wrong slot shows
    // up in the checks.
    float afMaterial[4][3] = {{0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}, {0.4f, 0.4f, 0.4f}};
    int iSets = 0;

    NODEid IGetCreaturePart(const GUtString& sName) override
    {
        // An unlisted name gives node 0, which is how a test presents a creature without that
        // part.
        auto it = parts.find(sName.c_str());
        return it == parts.end() ? 0 : it->second;
    }
    void ISetMaterialBasicData(const float* p1, const float* p2, const float* p3, const float* p4,
                               const float*, int) override
    {
        // The colours are copied rather than kept as pointers, so they stay readable after the
        // caller's arrays are gone. The fifth pointer and the int are ignored.
        const float* ap[4] = {p1, p2, p3, p4};
        for (int i = 0; i < 4; ++i)
            std::memcpy(afMaterial[i], ap[i], sizeof(afMaterial[i]));
        ++iSets;
    }
    void IGetMaterialBasicData(float* p1, float* p2, float* p3, float* p4, float*, int) override
    {
        // Hands back the four stored colours only; the fifth output keeps whatever the caller had
        // in it.
        float* ap[4] = {p1, p2, p3, p4};
        for (int i = 0; i < 4; ++i)
            std::memcpy(ap[i], afMaterial[i], sizeof(afMaterial[i]));
    }
};

// An item whose scene calls are written down instead of reaching the engine.
class RecordingItem : public TCtItem
{
  public:
    using TCtItem::TCtItem;
    // Node and flag in call order, so a test can compare the whole sequence and not just the final
    // state.
    std::vector<std::pair<NODEid, int>> visibility;
    std::map<NODEid, std::vector<float>> positions;
    std::vector<std::pair<int, int>> meshes; // vertices, triangles
    // Holds the latest mesh only, while the list of mesh sizes above keeps growing.
    std::vector<int32_t> lastTriangles;
    int iClears = 0, iDeletes = 0;

  protected:
    void _SetNodeVisible(NODEid id, int iVisible) override { visibility.push_back({id, iVisible}); }
    BOOL _GetNodePosition(NODEid id, float* pf) override
    {
        // An unset node gets an empty entry here and then reads as the origin, because only a
        // vector of exactly three values is used. The lookup still reports TRUE, so this double
        // does not simulate a missing position.
        const std::vector<float>& v = positions[id];
        for (int i = 0; i < 3; ++i)
            pf[i] = v.size() == 3 ? v[i] : 0.0f;
        return TRUE;
    }
    void _SetNodeParent(NODEid, NODEid) override {}
    // Fixed ids for node and material let a test recognise them later: the 7 is expected back at
    // the start of the triangle data.
    NODEid _CreateTrailNode() override { return 900; }
    int _CreateTrailMaterial() override { return 7; }
    void _ClearTrailMesh(NODEid) override { ++iClears; }
    void _SetTrailMesh(NODEid, const float*, int iVertices, const int32_t* piTriangles,
                       int iTriangles) override
    {
        meshes.push_back({iVertices, iTriangles});
        // Each triangle is five ints, so 15 triangles copy 75 values. The copy is needed because
        // the pointer is only known to be good during the call.
        lastTriangles.assign(piTriangles, piTriangles + iTriangles * 5);
    }
    void _DeleteTrail(NODEid, int) override { ++iDeletes; }
};

// Loads a creature model first, since GetCreatureModel must return something that can receive the
// fake. The load is checked with EXPECT because a function that returns a value cannot use ASSERT.
MaterialCreature* GiveCreature(TCtItem& item)
{
    EXPECT_EQ(item.LoadModel("sword.kxc", 0, nullptr, TRUE, TRUE, TRUE, 1), TCtItem::kLoadDone);
    auto* pFake = new MaterialCreature;
    item.GetCreatureModel()->Object(pFake, true, false);
    return pFake;
}
} // namespace

TEST(TCtItemTest, ShowingTheItemShowsItsModel)
{
    MSnCreature* pModel = new MSnCreature;
    TCtItem item(12, pModel);
    EXPECT_EQ(item.GetID(), 12);
    EXPECT_EQ(item.GetModel(), pModel);
    EXPECT_TRUE(item.IsModelShown());
    // A non-zero value other than TRUE must also count as shown.
    item.ShowModel(3);
    EXPECT_TRUE(item.IsModelShown());
    EXPECT_TRUE(pModel->IsShow());
    item.ShowModel(FALSE);
    EXPECT_FALSE(pModel->IsShow());

    // Without a model the shown flag is still remembered, and asking for parts leaves the caller's
    // vector as it was.
    TCtItem bare(13, nullptr);
    bare.ShowModel(TRUE);
    EXPECT_TRUE(bare.IsModelShown());
    std::vector<int> parts{5};
    bare.GetModelParts(parts);
    EXPECT_EQ(parts, std::vector<int>{5});
}

TEST(TCtItemTest, LoadModelReloadsOnlyForAnotherFileOrSharing)
{
    TCtItem item;
    // Universe 1 has no stage space: the model is made without one.
    const struct
    {
        const char* pFile;
        BOOL bCreature;
        BOOL bShare;
        int iResult;
        bool bCreatureModel;
    } steps[] = {
        {"box.kx3", FALSE, TRUE, TCtItem::kLoadDone, false},
        {"box.kx3", FALSE, TRUE, TCtItem::kLoadSame, false},
        {"box.kx3", FALSE, FALSE, TCtItem::kLoadDone, false},
        {"sword.kxc", TRUE, FALSE, TCtItem::kLoadDone, true},
        {"sword.kxc", TRUE, FALSE, TCtItem::kLoadSame, true},
    };
    for (const auto& s : steps)
    {
        EXPECT_EQ(item.LoadModel(s.pFile, 3, nullptr, s.bCreature, TRUE, s.bShare, 1), s.iResult) << s.pFile;
        EXPECT_EQ(item.GetCreatureModel() != nullptr, s.bCreatureModel) << s.pFile;
        EXPECT_EQ(item.GetPlainModel() != nullptr, !s.bCreatureModel) << s.pFile;
        EXPECT_EQ(item.GetModel()->BelongUniverseIndex(), 1);
    }
    // The attachment is set only so that the kLoadNone call below has something to clear along
    // with the model and file name.
    item.AttachTo(nullptr, "R_Hand");
    EXPECT_EQ(item.LoadModel("", 3, nullptr, TRUE, TRUE, TRUE, 1), TCtItem::kLoadNone);
    EXPECT_EQ(item.GetModel(), nullptr);
    // Starts non-empty so that the check proves GetModelFileName overwrites it.
    GUtString sName("x");
    item.GetModelFileName(sName);
    EXPECT_TRUE(sName.IsEmpty());
    EXPECT_TRUE(item.GetAttachPartName().IsEmpty());
}

TEST(TCtItemTest, ActsAsAOneBoneCharacterForEffects)
{
    TCtItem item;
    char acName[R1_BONE_NAME_SIZE] = {};
    item.GetBoneName(0, acName);
    EXPECT_STREQ(acName, "ROOT");
    EXPECT_EQ(item.GetNumBones(), 1);
    EXPECT_EQ(item.GetBoneNode(0), 0);
    EXPECT_EQ(item.UsePose(4), 1);
    // The manager is made on demand: UpdateSFx does not create one, but GetSFXManager does. Both
    // HasSFXManager checks must therefore come before the getter is called.
    EXPECT_FALSE(item.HasSFXManager());
    item.UpdateSFx(1);
    EXPECT_FALSE(item.HasSFXManager());
    ASSERT_NE(item.GetSFXManager(), nullptr);
    EXPECT_EQ(item.GetSFXManager()->GetOwner(), &item);
}

TEST(TCtItemTest, CreatureShowHidesMarkerParts)
{
    RecordingItem item;
    MaterialCreature* pFake = GiveCreature(item);
    // Two marker parts and one ordinary part: the expected log hides 31 and 35 and leaves 40
    // alone.
    pFake->parts = {{"d_wpn_00_s", 31}, {"cam", 35}, {"blade", 40}};
    item.ShowModel(TRUE);
    EXPECT_EQ(item.visibility, (std::vector<std::pair<NODEid, int>>{{31, 0}, {35, 0}}));
    item.visibility.clear();
    // Hiding the item must not touch the markers again, hence the cleared log.
    item.ShowModel(FALSE);
    EXPECT_TRUE(item.visibility.empty());
}

TEST(TCtBlinkControlTest, LevelRunsDownAndBackBetweenZeroAndFive)
{
    TCtItem item(1, nullptr);
    TCtBlinkControl<TCtItem> blink(&item);
    EXPECT_EQ(blink.GetTarget(), &item);
    // Start 5 going down; reflect at both ends.
    const struct
    {
        int iSteps;
        int iLevel;
        int iDirection;
    } steps[] = {{1, 4, -1}, {3, 1, -1}, {2, 1, 1}, {4, 5, 1}, {1, 4, -1}, {7, 3, 1}};
    for (const auto& step : steps)
    {
        blink.Step(step.iSteps);
        EXPECT_EQ(blink.GetLevel(), step.iLevel) << step.iSteps;
        EXPECT_EQ(blink.GetDirection(), step.iDirection) << step.iSteps;
    }
    // Once detached, the control ignores steps, so the level stays at the 3 left by the last row.
    blink.Detach();
    blink.Step(1);
    EXPECT_EQ(blink.GetLevel(), 3);
}

TEST(TCtBlinkControlTest, BlinkDarkensAndBrightensTheThirdColourAndGivesTheMaterialBack)
{
    TCtItem item;
    MaterialCreature* pFake = GiveCreature(item);
    item.SetBlink(TRUE);
    // Blinking starts at level 5, where the first colour is blacked out and the third is at full
    // strength.
    EXPECT_FLOAT_EQ(pFake->afMaterial[0][0], 0.0f);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][0], 1.0f);
    auto* pBlink = static_cast<TCtBlinkControl<TCtItem>*>(item.GetBlinkControl());
    // Five steps bring the level from 5 to 0, the darkest point, and the next five bring it back
    // to 5.
    for (int i = 0; i < 5; ++i)
        pBlink->Step(1);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][1], 0.8f);
    for (int i = 0; i < 5; ++i)
        pBlink->Step(1);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][2], 1.0f);
    // The checked values fit 0.8 + 0.2 * factor at level 5: a factor of 2.5 gives 1.3 and a factor
    // of 0 stays at 0.8. The ten steps make one full cycle, so the level is 5 again when they are
    // read.
    item.SetBlinkColorFactor(2.5f, 0.0f, 1.0f);
    for (int i = 0; i < 10; ++i)
        pBlink->Step(1);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][0], 1.3f);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][1], 0.8f);
    // Switching off must restore the colours saved before blinking, not the last blink values.
    item.SetBlink(FALSE);
    EXPECT_FLOAT_EQ(pFake->afMaterial[0][0], 0.1f);
    EXPECT_FLOAT_EQ(pFake->afMaterial[2][0], 0.3f);
    EXPECT_FLOAT_EQ(pFake->afMaterial[3][2], 0.4f);
}

TEST(TCtBlinkControlTest, TheClassWideStepReachesEveryLiveControl)
{
    // Controls left alive elsewhere in the process would be counted too, so only differences from
    // this number are checked.
    const int iBefore = TCtBlinkControlBase::GetLiveCount();
    TCtItem a(1, nullptr);
    TCtItem b(2, nullptr);
    a.SetBlink(TRUE);
    b.SetBlink(TRUE);
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 2);
    // Both controls start at 5, so two steps leave each at 3. After b stops blinking, one more
    // step moves a to 2.
    TCtBlinkControlBase::StepAll(2);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(a.GetBlinkControl())->GetLevel(), 3);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(b.GetBlinkControl())->GetLevel(), 3);
    b.SetBlink(FALSE);
    EXPECT_FALSE(b.IsBlinking());
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 1);
    TCtBlinkControlBase::StepAll(1);
    EXPECT_EQ(static_cast<TCtBlinkControl<TCtItem>*>(a.GetBlinkControl())->GetLevel(), 2);
    {
        TCtItem c(3, nullptr);
        // Asked on every frame, the item keeps its one control.
        for (int i = 0; i < 10; ++i)
            c.SetBlink(TRUE);
        EXPECT_TRUE(c.IsBlinking());
        EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 2);
        // Switching off twice is allowed. Blinking is then turned on again so that c is destroyed
        // with a live control.
        c.SetBlink(FALSE);
        c.SetBlink(FALSE);
        EXPECT_FALSE(c.IsBlinking());
        c.SetBlink(TRUE);
    }
    // A deleted item takes its control out of the list.
    EXPECT_EQ(TCtBlinkControlBase::GetLiveCount(), iBefore + 1);
}

TEST(TCtItemTest, TrailDrawsOnlyOnceTwoTipsAreKept)
{
    RecordingItem item;
    EXPECT_EQ(item.UpdateTrail(), 0); // no creature model
    MaterialCreature* pFake = GiveCreature(item);
    EXPECT_EQ(item.UpdateTrail(), 0); // no blade points
    pFake->parts = {{"d_wpn_00_s", 31}, {"d_wpn_00_e", 32}};
    item.positions[31] = {0.0f, 0.0f, 0.0f};
    item.positions[32] = {0.0f, 0.0f, 1.0f};
    // Creation: one degenerate mesh, then a kept tip.
    EXPECT_EQ(item.UpdateTrail(), 1);
    EXPECT_EQ(item.meshes, (std::vector<std::pair<int, int>>{{1, 1}}));
    // The second call draws nothing new; the third is the first to send a real mesh, with 17
    // vertices and 15 triangles.
    EXPECT_EQ(item.UpdateTrail(), 1);
    EXPECT_EQ(item.meshes.size(), 1u);
    EXPECT_EQ(item.UpdateTrail(), 1);
    ASSERT_EQ(item.meshes.size(), 2u);
    EXPECT_EQ(item.meshes.back(), std::make_pair(17, 15));
    // The first int of a triangle is the material id, and the last int of the last triangle is 16,
    // the highest index among 17 vertices.
    EXPECT_EQ(item.lastTriangles[0], 7);
    EXPECT_EQ(item.lastTriangles[14 * 5 + 4], 16);
    EXPECT_EQ(item.UpdateTrail(), 1);
    EXPECT_EQ(item.GetTrailPoints().size(), 3u);
    EXPECT_EQ(item.iClears, 3);
    item.StopTrail();
    EXPECT_EQ(item.iDeletes, 1);
}

TEST(TCtItemTest, TrailSplineRunsFromTheTipThroughTheKeptPoints)
{
    int aiKnots[7];
    // The knot array needs the sum of both arguments plus one entries: 3 + 3 + 1 = 7 here, and 5
    // for the pair 2, 2. Repeated values at both ends pin the curve to its first and last control
    // points.
    TCtItem::BuildKnotVector(aiKnots, 3, 3);
    EXPECT_EQ(std::vector<int>(aiKnots, aiKnots + 7), (std::vector<int>{0, 0, 0, 1, 2, 2, 2}));
    TCtItem::BuildKnotVector(aiKnots, 2, 2);
    EXPECT_EQ(std::vector<int>(aiKnots, aiKnots + 5), (std::vector<int>{0, 0, 1, 2, 2}));

    const float afStart[3] = {0, 0, 0};
    const float afTip[3] = {0, 0, 3};
    std::deque<std::array<float, 3>> points = {{{1, 0, 3}}, {{2, 0, 3}}, {{3, 0, 3}}};
    // Eight floats per vertex, the first three being the position. Vertices 0 and 1 come before
    // the 15 curve samples, which fill 2 to 16.
    float afVertices[17 * 8];
    int32_t aiTriangles[15 * 5];
    EXPECT_EQ(TCtItem::BuildTrailMesh(afStart, afTip, points, 4, afVertices, aiTriangles), 15);
    // The first sample is the tip, the last the oldest point; all lie on the line z = 3.
    EXPECT_FLOAT_EQ(afVertices[2 * 8 + 0], 0.0f);
    EXPECT_FLOAT_EQ(afVertices[16 * 8 + 0], 3.0f);
    for (int v = 2; v < 17; ++v)
        EXPECT_NEAR(afVertices[v * 8 + 2], 3.0f, 1e-5f) << v;
    // Floats 6 and 7 are checked at a few vertices; float 6 goes from 1 at the first sample to 0
    // at the second.
    EXPECT_FLOAT_EQ(afVertices[1 * 8 + 7], 1.0f);
    EXPECT_FLOAT_EQ(afVertices[3 * 8 + 6], 0.0f);
    EXPECT_FLOAT_EQ(afVertices[2 * 8 + 6], 1.0f);
}

TEST(TCtItemSystemTest, KeepsGroundItemsById)
{
    GDsApp app(FALSE, 30);
    TCtItemSystem items(&app);
    EXPECT_TRUE(items.AddGroundItem(new TCtItem(40, new MSnCreature)));
    EXPECT_TRUE(items.AddGroundItem(new TCtItem(41, nullptr)));
    // The duplicate id is refused and the first item stays. The lookup below proves it, because
    // only the first item 40 was given a model.
    EXPECT_FALSE(items.AddGroundItem(new TCtItem(40, nullptr)));
    EXPECT_FALSE(items.AddGroundItem(nullptr));
    ASSERT_NE(items.GetGroundItem(40), nullptr);
    EXPECT_NE(items.GetGroundItem(40)->GetModel(), nullptr);
    EXPECT_EQ(items.GetGroundItem(42), nullptr);
    // The walk keeps its place in iSlot, which First, Next and End all share. Items 40 and 41 sum
    // to 81, so a duplicate that slipped in would change the total.
    int iSlot = -1;
    int iSum = 0;
    for (TCtItem* p = items.GetGroundItemList().First(iSlot); p; p = items.GetGroundItemList().Next(iSlot))
        iSum += p->GetID();
    items.GetGroundItemList().End(iSlot);
    EXPECT_EQ(iSum, 81);
    EXPECT_TRUE(items.RemoveGroundItem(41));
    EXPECT_FALSE(items.RemoveGroundItem(41));
    EXPECT_EQ(items.GetGroundItemList().GetCount(), 1);
}
