/*
 * Tests the static functions that manage universes, light slots and record creation and that run
 * the per-frame processes. Universes register by index when constructed, and the processes walk
 * them and call the step functions installed for the node classes. Those steps are plain function
 * pointers, so the recording ones here write to file-level variables that a test must reset before
 * it measures. The byte layout of the control parameters is checked here too.
 */
#include "WLib/MSnDominator.h"

#include "WLib/MSnObjectListData.h"
#include "WLib/MSnUniverse.h"
#include "support/LogCapture.h"
#include "support/SceneNodeFixtures.h"
#include "support/XoFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Steps;

// Writes universe, class and argument in that order, so "3:10:2" is class 10 of universe 3 called
// with argument 2. The class comes before the argument, unlike in the parameter list.
void RecordStep(int iUniverseIdx, int iArg, int iClass)
{
    s_Steps.push_back(std::to_string(iUniverseIdx) + ":" + std::to_string(iClass) + ":" +
                      std::to_string(iArg));
}

int s_iOncePerSecond = 0;
void CountOncePerSecond(int, int, int iClass)
{
    if (iClass == MCLSNUM_UNIVERSE)
        ++s_iOncePerSecond;
}
} // namespace

TEST(MSnDominatorTest, RefusedObjectKindsLogAndGiveNull)
{
    // Kind 10 is a gap between the accepted kinds 9 and 11; -1 and 12 lie just outside the range.
    for (int iKind : {10, -1, 12})
    {
        LogCapture log;
        EXPECT_EQ(MSnDominator::NewObjectListData(iKind), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].sTitle, "MSnDominator::NewObjectListData() error !");
        EXPECT_EQ(log.Messages()[0].sText, "Illeagle ObjectType - " + std::to_string(iKind));
    }
}

TEST(MSnDominatorTest, EachObjectKindGetsItsRecordClass)
{
    for (int iKind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
    {
        std::unique_ptr<MSnObjectListData> p(MSnDominator::NewObjectListData(iKind));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_iObjectType, iKind);
        // Despite its name, m_pName points to data that starts with an int holding the kind.
        EXPECT_EQ(*static_cast<int*>(p->m_pName), iKind);
    }
    std::unique_ptr<MSnObjectListData> p(MSnDominator::NewObjectListData(9));
    // A record of kind 9 can be used both as an audio record and as a model record.
    EXPECT_NE(dynamic_cast<MSn3DAudioListData*>(p.get()), nullptr);
    EXPECT_NE(dynamic_cast<MSnModelListData*>(p.get()), nullptr);
}

// Fourteen values of four bytes make the 56 bytes. Value 11 is written fourth, right after the
// three identifiers and before value 1, while value 12 and the enable flag are not written at all.
// Reordering the writes would change the file layout.
TEST(MSnDominatorTest, ControlParametersWriteFiftySixBytesInTheirOrder)
{
    MSnCtlParam c;
    c.m_iIdentifierA = 1;
    c.m_iIdentifierB = 2;
    c.m_iIdentifierC = 3;
    c.m_iValue1 = 4;
    c.m_iValue2 = 5;
    c.m_fValue3 = 6.5f;
    c.m_fValue4 = 7.5f;
    c.m_iValue5 = 8;
    c.m_iValue6 = 9;
    c.m_iValue7 = 10;
    c.m_fValue8 = 11.5f;
    c.m_fValue9 = 12.5f;
    c.m_fValue10 = 13.5f;
    c.m_iValue11 = 14;
    c.m_iValue12 = 15;
    FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    c.Write(pFile);
    const std::vector<uint8_t> bytes = qmtest::BytesOfFile(pFile);
    qmtest::XoBytes expected;
    expected.I32(1).I32(2).I32(3).I32(14).I32(4).I32(5).F32(6.5f).F32(7.5f).I32(8).I32(9).I32(10);
    expected.F32(11.5f).F32(12.5f).F32(13.5f);
    EXPECT_EQ(bytes, expected.m_Bytes);
    ASSERT_EQ(bytes.size(), 56u);
    std::rewind(pFile);
    MSnCtlParam back;
    // These two marks differ from the defaults or from the written object, so a Read that touched
    // either field would be noticed.
    back.m_iValue12 = 77;
    back.m_iEnable = 0;
    back.Read(pFile);
    std::fclose(pFile);
    EXPECT_EQ(back.m_iIdentifierC, 3);
    EXPECT_EQ(back.m_iValue11, 14);
    EXPECT_FLOAT_EQ(back.m_fValue10, 13.5f);
    EXPECT_EQ(back.m_iValue12, 77);
    EXPECT_EQ(back.m_iEnable, 0);
    // A copy takes value 12 and switches on.
    MSnCtlParam copy(&back);
    EXPECT_EQ(copy.m_iValue12, 77);
    EXPECT_EQ(copy.m_iEnable, 1);
    MSnCtlParam fresh;
    EXPECT_EQ(fresh.m_iIdentifierA, -1);
    EXPECT_EQ(fresh.m_iEnable, 1);
}

TEST(MSnDominatorTest, UniverseRegistersForItsLifetime)
{
    EXPECT_FALSE(MSnDominator::HasUniverse(4));
    {
        MSnUniverse universe(4);
        EXPECT_EQ(MSnDominator::GetUniverse(4), &universe);
    }
    EXPECT_FALSE(MSnDominator::HasUniverse(4));
    EXPECT_EQ(MSnDominator::GetUniverse(4, FALSE), nullptr);
}

TEST(MSnDominatorTest, OncePerSecondBlockRunsEveryThirtyOneCalls)
{
    MSnUniverse universe(0);
    s_iOncePerSecond = 0;
    MSnDominator::SetAnimation1FPSStep(MCLSNUM_UNIVERSE, &CountOncePerSecond);
    std::vector<int> calls;
    for (int i = 1; i <= 63; ++i)
    {
        // Comparing the counter around a single call tells which call ran the block. The first run
        // is at call 32 and the next one 31 calls later, at 63.
        const int iBefore = s_iOncePerSecond;
        MSnDominator::AnimationProcess(1);
        if (s_iOncePerSecond != iBefore)
            calls.push_back(i);
    }
    EXPECT_EQ(calls, (std::vector<int>{32, 63}));
    EXPECT_EQ(universe.AccumulateAniFrames(), 63);
    // 40 frames on an accumulator of 35: one block, 5 left.
    universe.AnimateAccumulator(35);
    s_iOncePerSecond = 0;
    // The 40 frames do not enter the accumulator as such: 35 + 1 - 31 = 5 gives the expected rest,
    // while adding 40 and taking 31 off would leave 44.
    MSnDominator::AnimationProcess(40);
    EXPECT_EQ(s_iOncePerSecond, 1);
    EXPECT_EQ(universe.AnimateAccumulator(), 5);
}

TEST(MSnDominatorTest, ProcessesWalkUniversesAndClassesInOrder)
{
    // Created in the order 3, 1 so that the expected walk, 1 before 3, must come from the index
    // and not from the time of creation.
    MSnUniverse second(3);
    MSnUniverse first(1);
    for (int i = 0; i < MCLSTP_NODEEX_NUM; ++i)
    {
        MSnDominator::SetAnimationStep(i, &RecordStep);
        MSnDominator::SetRenderPreStep(i, &RecordStep);
    }
    MSnDominator::SetUniverseRenderPreStep(&RecordStep);
    // Cleared right before each process call, so that the comparison sees the steps of that call
    // alone.
    s_Steps.clear();
    MSnDominator::AnimationProcess(2);
    EXPECT_EQ(s_Steps,
              (std::vector<std::string>{"1:10:2", "1:9:2", "1:8:2", "1:7:2", "1:4:2", "1:5:2", "1:11:2",
                                        "3:10:2", "3:9:2", "3:8:2", "3:7:2", "3:4:2", "3:5:2", "3:11:2"}));
    s_Steps.clear();
    MSnDominator::RenderPreProcess(0);
    EXPECT_EQ(s_Steps, (std::vector<std::string>{"1:5:0", "1:6:0", "1:7:0", "1:4:0", "1:11:0", "1:10:0",
                                                 "3:5:0", "3:6:0", "3:7:0", "3:4:0", "3:11:0", "3:10:0"}));
}

TEST(MSnDominatorTest, RenderPreparationPassesPendingTransformsOfShownNodes)
{
    MSnUniverse universe(0);
    qmtest::BoxRoomSpace space;
    // A space is hidden until its first room shows; shown, it passes its transform like any node. This
    // fake has no rooms to show, so its own flag is set directly.
    space.MSnNodeEx::Show(TRUE);
    MSnNodeEx shown(0, MCLSNUM_SPACE);
    MSnNodeEx hidden(0, MCLSNUM_SPACE);
    // A new node starts with its transform pending, and being hidden keeps it so; this node shows
    // that the FALSE results of the others come from the render preparation.
    hidden.Show(FALSE);
    MSnNodeEx creature(0, MCLSNUM_CREATURE);
    MSnDominator::RenderPreProcess(0);
    EXPECT_FALSE(shown.RPPTransformPending());
    EXPECT_TRUE(hidden.RPPTransformPending());
    EXPECT_FALSE(creature.RPPTransformPending());
    EXPECT_FALSE(space.RPPTransformPending());
}

TEST(MSnDominatorTest, ControlStepSkipsAUniverseThatSwitchedItOff)
{
    struct Fader : MSnNodeEx
    {
        explicit Fader(int iUniverseIdx) : MSnNodeEx(iUniverseIdx) {}
        int iFades = 0;
        void FadeProcess() override { ++iFades; }
    };
    MSnUniverse on(0);
    MSnUniverse off(1);
    off.EnableControlProcess(0);
    // The three nodes differ only in their universe: 0 is running, 1 has its control step switched
    // off, and 2 was not created. FadeOut gives each of them a fade to process, so a count of 0
    // means that the step passed the node by.
    Fader a(0), b(1), c(2);
    for (Fader* p : {&a, &b, &c})
        p->FadeOut(0, 5);
    MSnDominator::ControlProcess(1);
    EXPECT_EQ(a.iFades, 1);
    EXPECT_EQ(b.iFades, 0);
    EXPECT_EQ(c.iFades, 0);
}

TEST(MSnDominatorTest, LightSlotsFillUpToEight)
{
    MSnLight* lights[9];
    // Nine distinct made-up addresses with no light behind them. This works as long as the slot
    // functions only store and compare the pointers and do not follow them.
    for (int i = 0; i < 9; ++i)
        lights[i] = reinterpret_cast<MSnLight*>(static_cast<uintptr_t>(0x1000 + 16 * i));
    EXPECT_EQ(MSnDominator::MaxLight(0), 8);
    EXPECT_EQ(MSnDominator::MaxLight(5), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(MSnDominator::AddLight(0, lights[i]));
    EXPECT_FALSE(MSnDominator::AddLight(0, lights[8]));
    MSnDominator::RemoveLight(0, lights[3]);
    EXPECT_EQ(MSnDominator::NumLight(0), 7);
    // Light 8 was refused above and holds no slot, so removing it must leave the count at 7. When
    // added afterwards it goes into the hole at slot 3.
    MSnDominator::RemoveLight(0, lights[8]);
    EXPECT_EQ(MSnDominator::NumLight(0), 7);
    EXPECT_TRUE(MSnDominator::AddLight(0, lights[8]));
    EXPECT_EQ(MSnDominator::GetLightSlot(0, 3), lights[8]);
    EXPECT_EQ(MSnDominator::Max3DAudio(0), 8);
}
