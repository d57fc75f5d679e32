/*
 * Builds small trees of spaces and checks what they register, hold and pass on. A constructed
 * space takes an id in the table of its universe index and gives it up when destroyed, so the
 * tests with fixed ids depend on construction order and on that table being empty at the start.
 * Nodes enter a space wrapped in list records, whose flag decides whether the list or the test
 * owns the node. The later tests call a space or the dominator and watch probe nodes, fake audio
 * engines and an event counter for what arrives.
 */
#include "WLib/MSnSpace.h"

#include "KLib/3D/G3DDfNode.h"
#include "WLib/MSn3DAudio.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnUniverse.h"
#include "support/AudioNodeFixtures.h"
#include "support/G3DNodeFixtures.h"
#include "support/LogCapture.h"
#include "support/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The TRUE flag makes the list record own the node, so the node must come from new and must not be
// deleted by the test as well.
MSnObjPtrListData* Owned(MSnNodeEx* p)
{
    return new MSnObjPtrListData(p, TRUE);
}
} // namespace

TEST(MSnSpaceTest, AFreedIdGoesToTheNextSpaceAndEveryLiveSpaceIsFoundByIt)
{
    MSnUniverse universe(0);
    auto a = std::make_unique<MSnSpace>(0);
    auto b = std::make_unique<MSnSpace>(0);
    auto c = std::make_unique<MSnSpace>(0);
    EXPECT_EQ(universe.GetSpaceID(), 0);
    EXPECT_EQ(a->GetSpaceID(), 1);
    EXPECT_EQ(b->GetSpaceID(), 2);
    EXPECT_EQ(c->GetSpaceID(), 3);
    EXPECT_EQ(universe.TotalSpace(), 4);
    // Frees id 2 while 3 is still in use. The next space fills that gap instead of taking 4, and
    // only then, with 0 to 3 all taken, does another space get 4.
    b.reset();
    EXPECT_EQ(universe.TotalSpace(), 3);
    EXPECT_EQ(universe.GetSpaceByID(2), nullptr);
    auto d = std::make_unique<MSnSpace>(0);
    EXPECT_EQ(d->GetSpaceID(), 2);
    auto e = std::make_unique<MSnSpace>(0);
    EXPECT_EQ(e->GetSpaceID(), 4);
    for (MSnSpace* p : std::vector<MSnSpace*>{&universe, a.get(), c.get(), d.get(), e.get()})
    {
        EXPECT_EQ(MSnDominator::GetSpace(0, p->GetSpaceID()), p);
        EXPECT_EQ(a->GetSpaceByID(p->GetSpaceID()), p);
    }
    // Ids run from 0 to 1023, so 1024 is the first value past the table, and -1 is what an
    // unregistered space carries.
    EXPECT_EQ(a->GetSpaceByID(1024), nullptr);
    EXPECT_EQ(a->GetSpaceByID(-1), nullptr);
    // Ids are per universe.
    MSnSpace other(1);
    EXPECT_EQ(other.GetSpaceID(), 0);
    // Still five for universe 0: the universe itself, a, c, d and e. The space in universe 1 is
    // not counted.
    EXPECT_EQ(universe.TotalSpace(), 5);
}

TEST(MSnSpaceTest, ASpacePastTheLimitIsLoggedAndStaysUnregistered)
{
    // The last id is expected to be 1023, so universe index 2 must hold no other space when the
    // loop starts.
    std::vector<std::unique_ptr<MSnSpace>> spaces;
    for (int i = 0; i < 1024; ++i)
        spaces.push_back(std::make_unique<MSnSpace>(2));
    EXPECT_EQ(spaces.back()->GetSpaceID(), 1023);
    {
        // Has to exist before the extra space, because the message is written while that space is
        // being constructed.
        LogCapture log;
        MSnSpace extra(2);
        EXPECT_EQ(extra.GetSpaceID(), -1);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].sTitle, "MSnSpace::MSnSpace() error !");
        EXPECT_EQ(log.Messages()[0].sText, "Can't use more than 1024 spaces !!");
        EXPECT_EQ(MSnDominator::TotalSpace(2), 1024);
    }
    // The unregistered space left the table as it was.
    for (int i : {0, 500, 1023})
        EXPECT_EQ(MSnDominator::GetSpace(2, i), spaces[static_cast<size_t>(i)].get());
    // Ids were given in order from 0, so the element at index 7 holds id 7. Erasing it opens the
    // single free slot in a full table, and the next space must land there.
    spaces.erase(spaces.begin() + 7);
    MSnSpace late(2);
    EXPECT_EQ(late.GetSpaceID(), 7);
}

TEST(MSnSpaceTest, ChildSpacesFollowTheirParent)
{
    MSnUniverse universe(0);
    MSnSpace a(0), b(0), c(0);
    a.ParentNode(&universe);
    b.ParentNode(&universe);
    c.ParentNode(&a);
    ASSERT_EQ(universe.CountChildSpace(), 2);
    // The first call starts a walk that the next calls continue, so the two belong together.
    // Children come in the order they were attached.
    EXPECT_EQ(universe.GetFirstChildSpace(), &a);
    EXPECT_EQ(universe.GetNextChildSpace(), &b);
    EXPECT_EQ(universe.GetNextChildSpace(), nullptr);
    // Giving a new parent is enough to move a space: the old parent drops it without a separate
    // detach, and a null parent leaves it with none.
    c.ParentNode(&b);
    EXPECT_EQ(a.CountChildSpace(), 0);
    EXPECT_EQ(b.GetChildSpace(0), &c);
    c.ParentNode(nullptr);
    EXPECT_EQ(b.CountChildSpace(), 0);
    // Reset lets go of the children and of the parent, and keeps the id.
    c.ParentNode(&a);
    const int iID = a.GetSpaceID();
    a.Reset(0);
    EXPECT_EQ(a.CountChildSpace(), 0);
    // The universe held a and b. Resetting a takes it out of its parent's list, which leaves b.
    EXPECT_EQ(universe.CountChildSpace(), 1);
    EXPECT_EQ(a.GetSpaceID(), iID);
    EXPECT_EQ(MSnDominator::GetSpace(0, iID), &a);
}

TEST(MSnSpaceTest, ClassListsGiveTheirNodesInOrderAndSkipOtherKinds)
{
    MSnUniverse universe(0);
    MSnSpace space(0);
    MSnNodeEx* m1 = new MSnNodeEx(0, MCLSNUM_MODEL);
    MSnNodeEx* m2 = new MSnNodeEx(0, MCLSNUM_MODEL);
    MSnNodeEx* stray = new MSnNodeEx(0, MCLSNUM_CREATURE);
    space.AddToClassList(Owned(m1));
    // Puts a creature straight into the model list, past AddToClassList, to get a node of the
    // wrong kind there. The walk below must step from m1 to m2 over it.
    space.ClassList(MCLSNUM_MODEL)->Add(Owned(stray));
    space.AddToClassList(Owned(m2));
    space.AddToClassList(nullptr);
    EXPECT_EQ(space.GetFirstObject(MCLSNUM_MODEL), m1);
    EXPECT_EQ(space.GetNextObject(MCLSNUM_MODEL), m2);
    EXPECT_EQ(space.GetNextObject(MCLSNUM_MODEL), nullptr);
    // The stray creature was filed under models, so the creature list has nothing to give.
    EXPECT_EQ(space.GetFirstObject(MCLSNUM_CREATURE), nullptr);
    EXPECT_EQ(space.GetFirstObject(12), nullptr);
    // Reset deletes what the lists own.
    space.Reset(0);
    EXPECT_EQ(space.GetFirstObject(MCLSNUM_MODEL), nullptr);
    // An empty registry shows that m1 and m2 were really destroyed and not just unlinked from the
    // space.
    EXPECT_EQ(MSnNodeEx::RegistryList(0, MCLSNUM_MODEL)->GetCount(), 0);
}

TEST(MSnSpaceTest, FindersSearchByNameOneLevelAndByIdentifierTheWholeTree)
{
    MSnUniverse universe(0);
    MSnSpace child(0), grandchild(0);
    child.ParentNode(&universe);
    grandchild.ParentNode(&child);
    // Makes a light with both search keys: the name for the text finder and m_iIdentifierB for the
    // numeric one.
    auto named = [](const char* pName, int iB)
    {
        MSnNodeEx* p = new MSnNodeEx(0, MCLSNUM_LIGHT);
        p->Name(pName);
        MSnCtlParam* pParam = new MSnCtlParam;
        pParam->m_iIdentifierB = iB;
        p->CtlParam(pParam);
        return p;
    };
    MSnNodeEx* pTorch = named("HallTorch", 5);
    MSnNodeEx* pDeep = named("DeepLamp", 9);
    child.AddToClassList(Owned(pTorch));
    grandchild.AddToClassList(Owned(pDeep));
    // The third argument allows a match on part of the name and the fourth makes case count.
    // "Torch" is found inside "HallTorch", while "torch" is found only with the fourth argument
    // FALSE. "Lamp" finds nothing from the universe because DeepLamp sits two levels down.
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, "Torch", TRUE, TRUE), pTorch);
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, "torch", TRUE, TRUE), nullptr);
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, "torch", TRUE, FALSE), pTorch);
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, "Torch", FALSE, TRUE), nullptr);
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, "Lamp", TRUE, TRUE), nullptr);
    // In the numeric finder the third argument opens the search to the whole tree. With FALSE only
    // the space's own nodes count, so 9 is missed from the universe but 5 is found from the child.
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, 9, TRUE), pDeep);
    EXPECT_EQ(universe.FindObject(MCLSNUM_LIGHT, 9, FALSE), nullptr);
    EXPECT_EQ(child.FindObject(MCLSNUM_LIGHT, 5, FALSE), pTorch);
}

TEST(MSnSpaceTest, SceneNameAndEnvironmentStartFromTheirDefaults)
{
    MSnSpace space(0);
    EXPECT_STREQ(space.GetSceneName(), "");
    // A longer name is cut, not refused: of 100 characters the first 63 remain.
    space.SetSceneName(std::string(100, 'n').c_str());
    EXPECT_EQ(std::string(space.GetSceneName()), std::string(63, 'n'));
    const MSnEnvironment& env = space.Environment();
    EXPECT_STREQ(env.m_sMajorLightName.c_str(), "Sun");
    EXPECT_EQ(env.m_fSunriseDuration, 9.0f);
    EXPECT_EQ(env.m_fSunsetDuration, 6.0f);
    // The slope is derived from the duration: a change of 0.7 spread over 9.0 gives about 0.0778.
    EXPECT_FLOAT_EQ(env.m_fSunriseEnvSlope[0], 0.7f / 9.0f);
    EXPECT_EQ(env.m_fFogFar, 3000.0f);
    EXPECT_EQ(env.m_fSkyBackground[2], 0.5f);
    EXPECT_EQ(space.Settings().m_IsBSPSwitch, 1);
    EXPECT_FALSE(space.IsShow());
    EXPECT_FALSE(space.IsBSPShow());
}

namespace
{
// A model whose animation runs a given number of steps, moving one unit along x per step.
class ScriptedModel : public G3DDfNode
{
  public:
    explicit ScriptedModel(int iSteps) : G3DDfNode(NODEid(0), 0, 0, FALSE, nullptr), m_iLeft(iSteps) {}
    // Accepts pose 1 alone, which lets a test provoke a refused start by asking for another pose.
    BOOL IXOPose(int iPose, int) override { return iPose == 1; }
    BOOL IXONextFrame(int iSteps, BOOL bMode) override
    {
        m_iLastMode = bMode;
        m_fX += static_cast<float>(iSteps);
        // The countdown drops by one per call whatever iSteps is, while x moves by iSteps. Built
        // with 3, the model answers TRUE, TRUE, then FALSE on the third call, even if one call
        // covered two steps.
        return --m_iLeft > 0;
    }
    BOOL IXOGetMatrix(float* pM12) override
    {
        GMhM12 m;
        // Element 9 is the x translation, which the test reads back from the space as LX().
        m[9] = m_fX;
        std::memcpy(pM12, static_cast<const float*>(m), 12 * sizeof(float));
        return TRUE;
    }
    int m_iLeft;
    int m_iLastMode = -1;
    float m_fX = 0.0f;
};

class SpaceEvents : public MSnSceneEventHandler
{
  public:
    void OnSpaceAnimationStep(MSnSpace*) override { ++iSteps; }
    void OnSpaceAnimationEnd(MSnSpace*) override { ++iEnds; }
    int iSteps = 0;
    int iEnds = 0;
};

class MSnSpaceModelTest : public qmtest::G3DSceneFixture
{
};
} // namespace

TEST_F(MSnSpaceModelTest, TheModelAnimationMovesTheSpaceAndReportsItsStepsAndEnd)
{
    MSnUniverse universe(0);
    SpaceEvents events;
    universe.SceneEventHandler(&events);
    MSnSpace ship(0);
    ship.ParentNode(&universe);
    ship.CtlParam(new MSnCtlParam);
    ScriptedModel* pModel = new ScriptedModel(3);
    ship.Set3DModel(pModel);
    // Pose 2 is refused by the model, so no step is reported. The accepted start with pose 1
    // reports one step at once, before any frame has advanced.
    ship.StartModelAnimation(TRUE, 2, 0, 5);
    EXPECT_EQ(events.iSteps, 0);
    ship.StartModelAnimation(TRUE, 1, 0, 5);
    EXPECT_EQ(events.iSteps, 1);
    // The dominator's animation pass steps every space.
    MSnDominator::AnimationProcess(2);
    EXPECT_EQ(pModel->m_iLastMode, 5);
    EXPECT_EQ(ship.LX(), 2.0f);
    EXPECT_EQ(events.iSteps, 2);
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(ship.LX(), 3.0f);
    EXPECT_TRUE(ship.IsModelAnimationPlaying());
    // The model's third call returns FALSE, so this pass is reported as the end and not as a
    // further step: the step count stays at 3. Later passes leave the stopped animation alone, and
    // the end is reported once.
    MSnDominator::AnimationProcess(1);
    EXPECT_FALSE(ship.IsModelAnimationPlaying());
    EXPECT_EQ(events.iEnds, 1);
    EXPECT_EQ(events.iSteps, 3);
    MSnDominator::AnimationProcess(1);
    EXPECT_EQ(events.iEnds, 1);

    // Without control parameters nothing is reported.
    MSnSpace boat(0);
    boat.Set3DModel(new ScriptedModel(1));
    boat.StartModelAnimation(TRUE, 1, 0, 2);
    boat.ModelAnimationStep(1);
    EXPECT_EQ(events.iSteps, 3);
    EXPECT_EQ(events.iEnds, 1);
    EXPECT_FALSE(boat.IsModelAnimationPlaying());
}

namespace
{
// Counts the level-of-detail calls it gets, by the factor and the base switch.
class LODProbe : public MSnNodeEx
{
  public:
    explicit LODProbe(int iClass) : MSnNodeEx(0, iClass) {}
    void SetLODFactor(float fFactor, BOOL bClamp) override
    {
        // Records the call and then passes it on, so that GetLODFactor() still gives the real
        // result.
        calls.push_back({fFactor, bClamp});
        MSnNodeEx::SetLODFactor(fFactor, bClamp);
    }
    std::vector<std::pair<float, BOOL>> calls;
};

// The FALSE flag leaves ownership with the test. That allows nodes on the stack, and the same node
// in several lists.
MSnObjPtrListData* Shared(MSnNodeEx* p)
{
    return new MSnObjPtrListData(p, FALSE);
}
} // namespace

TEST(MSnSpaceSettingsTest, LODFactorOfTypeReachesEveryListOnceAndTheChildSpaces)
{
    MSnUniverse universe(0);
    qmtest::SpaceBuilder().Rooms(2).Into(universe);
    MSnSpace child(0);
    child.ParentNode(&universe);
    LODProbe model(MCLSNUM_MODEL), creature(MCLSNUM_CREATURE), light(MCLSNUM_LIGHT), inChild(MCLSNUM_MODEL);
    universe.OwnObjectList()->Add(Shared(&model));
    universe.SpanningObjectList()->Add(Shared(&creature));
    // The same model now sits in three lists. The factor is applied per list entry, so it is
    // called three times, not once per node.
    universe.GetRoom(0)->SharedObjects()->Add(Shared(&model));
    universe.GetRoom(1)->SharedObjects()->Add(Shared(&model));
    universe.GetRoom(1)->OwnObjects()->Add(Shared(&light));
    child.OwnObjectList()->Add(Shared(&inChild));

    universe.SetLODFactorOfType(MCLSNUM_MODEL, 0.75f, TRUE);
    ASSERT_EQ(model.calls.size(), 3u); // the own list and both rooms' shared lists
    for (const auto& c : model.calls)
        EXPECT_EQ(c, std::make_pair(0.75f, TRUE));
    EXPECT_TRUE(creature.calls.empty());
    ASSERT_EQ(inChild.calls.size(), 1u);

    // Lights, and any other kind, take no level of detail; neither does the light here.
    universe.SetLODFactorOfType(MCLSNUM_LIGHT, 0.5f, FALSE);
    EXPECT_TRUE(light.calls.empty());
    EXPECT_EQ(model.calls.size(), 3u);
    EXPECT_FLOAT_EQ(light.GetLODFactor(), 1.0f);

    // The creature is in the spanning list only, so its single call shows that this list is walked
    // too.
    universe.SetLODFactorOfType(MCLSNUM_CREATURE, 0.25f, FALSE);
    ASSERT_EQ(creature.calls.size(), 1u);
    EXPECT_EQ(creature.calls[0], std::make_pair(0.25f, FALSE));
}

TEST(MSnSpaceSettingsTest, BaseLODFactorGoesToTheClassListAndRaisesTheCurrentFactor)
{
    MSnUniverse universe(0);
    MSnSpace child(0);
    child.ParentNode(&universe);
    auto* pModel = new LODProbe(MCLSNUM_MODEL);
    universe.AddToClassList(Owned(pModel));
    // Sets a current factor below the coming base, and the recorded call is then cleared so that
    // only the calls of the base change are counted.
    pModel->SetLODFactor(0.2f, FALSE);
    LODProbe inChild(MCLSNUM_MODEL);
    child.OwnObjectList()->Add(Shared(&inChild));
    pModel->calls.clear();

    // Setting the base applies the current factor again with the switch on: 0.2 goes in, and the
    // base of 0.6 lifts the result to 0.6.
    universe.SetBaseLODFactorOfType(MCLSNUM_MODEL, 0.6f, TRUE);
    EXPECT_FLOAT_EQ(pModel->GetBaseLODFactor(), 0.6f);
    EXPECT_FLOAT_EQ(pModel->GetLODFactor(), 0.6f);
    ASSERT_EQ(pModel->calls.size(), 1u);
    EXPECT_EQ(pModel->calls[0], std::make_pair(0.2f, TRUE));
    // A child space takes the plain factor through its lists, not the base.
    ASSERT_EQ(inChild.calls.size(), 1u);
    EXPECT_FLOAT_EQ(inChild.GetBaseLODFactor(), 0.0f);
    EXPECT_FLOAT_EQ(inChild.GetLODFactor(), 0.6f);

    universe.SetBaseLODFactorOfType(MCLSNUM_LIGHT, 0.9f, TRUE);
    EXPECT_FLOAT_EQ(pModel->GetBaseLODFactor(), 0.6f);
}

TEST(MSnSpaceSettingsTest, UniverseLODSettingsUseTheMaximumForAutoAndTheMinimumForTheBase)
{
    MSnUniverse universe(0);
    LODProbe model(MCLSNUM_MODEL);
    universe.OwnObjectList()->Add(Shared(&model));
    universe.SetLODFactor(0.8f, 0.0f);
    EXPECT_TRUE(model.calls.empty()); // auto LOD is off
    // Switching auto on applies the stored maximum of 0.8 at once. While it is on, a new maximum
    // such as 0.9 goes straight to the nodes.
    universe.AutoLOD(TRUE, FALSE);
    ASSERT_EQ(model.calls.size(), 1u);
    EXPECT_EQ(model.calls[0], std::make_pair(0.8f, FALSE));
    universe.SetLODFactor(0.9f, 0.0f);
    ASSERT_EQ(model.calls.size(), 2u);
    EXPECT_EQ(model.calls[1], std::make_pair(0.9f, FALSE));
    universe.AutoLOD(FALSE, TRUE);
    // With auto off the new maximum is not sent. The base goes through the class list, and this
    // model is only in the own list, so it gets no call.
    universe.SetLODFactor(0.4f, 0.0f);
    EXPECT_EQ(model.calls.size(), 2u);
}

TEST(MSnSpaceSettingsTest, MasterVolumeScalesEverySoundOfTheTreeFromItsOwnVolume)
{
    MSnUniverse universe(0);
    MSnSpace child(0), grandchild(0);
    child.ParentNode(&universe);
    grandchild.ParentNode(&child);
    qmtest::FakeG3DAudioNode engine[3];
    std::vector<std::unique_ptr<MSn3DAudio>> sounds;
    MSnSpace* spaces[3] = {&universe, &child, &grandchild};
    const float afVolume[3] = {1.0f, 0.8f, 0.3f};
    for (int i = 0; i < 3; ++i)
    {
        sounds.push_back(
            std::make_unique<MSn3DAudio>(&engine[i], 0, nullptr, nullptr, nullptr, nullptr, FALSE, 0));
        sounds.back()->SetVolume(afVolume[i]);
        spaces[i]->AddToClassList(Shared(sounds.back().get()));
    }
    // The engine gets the product, for example 0.8 * 0.5 = 0.4, while the sound keeps its own 0.8.
    // The product always starts from that own volume, so going back to 1.0 restores 0.3 exactly.
    universe.Set3DMasterVolume(0.5f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(engine[i].fVolume, afVolume[i] * 0.5f) << i;
        EXPECT_FLOAT_EQ(sounds[static_cast<size_t>(i)]->GetVolume(), afVolume[i]) << i;
    }
    universe.Set3DMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(engine[2].fVolume, 0.3f);
    // A master volume above 1 does not amplify: the engine stays at 0.8 and does not go to 1.6.
    universe.Set3DMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(engine[1].fVolume, 0.8f);
    for (auto& p : sounds)
        p.reset();
}

TEST(MSnSpaceSettingsTest, SpaceByIDAnswersItsOwnIdTheRegisteredOnesAndNothingPastTheTable)
{
    MSnUniverse universe(0);
    MSnSpace other(0);
    EXPECT_EQ(universe.GetSpaceByID(universe.GetSpaceID()), &universe);
    EXPECT_EQ(universe.GetSpaceByID(other.GetSpaceID()), &other);
    for (int iID : {1024, 5000, -1})
        EXPECT_EQ(universe.GetSpaceByID(iID), nullptr) << iID;
    // 1023 is a valid slot but an empty one, which gives null just like an id outside the table.
    EXPECT_EQ(universe.GetSpaceByID(1023), nullptr);
}
