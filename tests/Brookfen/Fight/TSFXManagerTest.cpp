// Effect files played on one owner, written as "VekEF V1.00" files into a temporary effect folder.
#include "Brookfen/Fight/TSFXManager.h"

#include "KLib/Utility/GUtR250.h"
#include "engine/effects/EffectUtil.h"
#include "support/EffectFixtures.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Gives each test the same one-second effect under two names, a recording engine in place of a
// drawing one, and an effect clock set back to its start. The tests move time themselves, so
// nothing here waits on real time.
class TSFXManagerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // The clock is reached through free functions and outlives a fixture, so it is reset
        // before and after each test; otherwise time passed in one test would age the effects of
        // the next.
        ResetEffectClock();
        qmtest::EffectChannelSpec c;
        c.keys = qmtest::KeysAt(0.0f, 1.0f);
        const std::vector<uint8_t> bytes = qmtest::EffectFile({c});
        const std::string s(bytes.begin(), bytes.end());
        m_Current.Write("data/efficacy/fire.ef", s);
        m_Current.Write("data/efficacy/fx/smoke.ef", s);
        // Where names leaving the folder would point.
        m_Current.Write("data/x.ef", s);
        m_Current.Write("x.ef", s);
    }
    void TearDown() override { ResetEffectClock(); }

    // One frame of the effect clock, long enough to run a one-second effect out.
    static void PassEnd() { AdvanceEffectClock(2.0f); }

    // Declared first, so it is destroyed last, after the engine and the kinds.
    TempFolder m_Current{true};
    qmtest::RecordingEffectEngine m_Engine;
    qmtest::EffectKinds m_Kinds;
};
} // namespace

TEST_F(TSFXManagerTest, IdsComeFromOneFixedSequenceInEveryManager)
{
    // Each manager draws from its own generator, so both hand out the same first id. An id
    // therefore identifies an effect only together with its manager.
    TSFXManager first;
    TSFXManager second;
    const int a = first.AddSFx(-1, "fire", FALSE, TRUE, TRUE);
    const int b = second.AddSFx(-1, "fire", FALSE, TRUE, TRUE);
    // The candidates of a fresh seed-0 generator: the first, then the first one that differs.
    GUtR250 random(0);
    // The mask clears the sign bit, so an id is never negative and can't be mistaken for the -1
    // that AddSFx takes for a new effect and returns on failure.
    const int iFirst = static_cast<int>(random.Next() & 0x7FFFFFFF);
    int iSecond = iFirst;
    while (iSecond == iFirst)
        iSecond = static_cast<int>(random.Next() & 0x7FFFFFFF);
    EXPECT_EQ(a, iFirst);
    EXPECT_EQ(b, iFirst);
    // The name uses a backslash although the fixture wrote fx/smoke.ef, so separators must be
    // converted. The TRUE after the name asks for looping, which is read back as m_uLoop 1.
    EXPECT_EQ(first.AddSFx(-1, "fx\\smoke", TRUE, TRUE, TRUE), iSecond);
    EXPECT_EQ(first.GetCount(), 2);
    ASSERT_NE(first.GetSFx(iSecond), nullptr);
    EXPECT_EQ(first.GetSFx(iSecond)->m_uLoop, 1);
    EXPECT_EQ(first.GetSFx(a)->GetID(), a);
}

TEST_F(TSFXManagerTest, EmptyMissingAndEscapingNamesGiveNoEffect)
{
    TSFXManager manager;
    {
        LogCapture log;
        // An empty name fails quietly, unlike a name whose file doesn't exist, which logs a load
        // message.
        EXPECT_EQ(manager.AddSFx(-1, "", FALSE, TRUE, TRUE), -1);
        EXPECT_TRUE(log.Messages().empty());
    }
    LogCapture log;
    EXPECT_EQ(manager.AddSFx(-1, "nothing", FALSE, TRUE, TRUE), -1);
    EXPECT_TRUE(log.Saw("Load file"));
    log.Clear();
    // Several of these lead to files that SetUp really wrote: from data/efficacy, both "..\x" and
    // "fx\..\..\x" end at data/x.ef. A failure thus can't be put down to an absent file, and the
    // log must show a refusal with no load attempted.
    for (const char* pName : {"..\\x", "\\x", "C:x", "/x", "fx\\..\\..\\x"})
    {
        SCOPED_TRACE(pName);
        EXPECT_EQ(manager.AddSFx(-1, pName, FALSE, TRUE, TRUE), -1);
        // PlayOnce reports failure as 0, where AddSFx reports it as -1.
        EXPECT_EQ(manager.PlayOnce(pName), 0);
        EXPECT_TRUE(log.Saw("refused"));
        EXPECT_FALSE(log.Saw("Load file"));
        log.Clear();
    }
    EXPECT_EQ(manager.GetCount(), 0);
    // An id other than -1 has to belong to an existing effect; an unknown one creates nothing,
    // even with a good file name.
    EXPECT_EQ(manager.AddSFx(12345, "fire", FALSE, TRUE, TRUE), -1);
}

TEST_F(TSFXManagerTest, AOneShotGoesOnTheFirstUpdateAfterItStopped)
{
    TSFXManager manager;
    const int iOnce = manager.PlayOnce("fire");
    const int iKept = manager.AddSFx(-1, "fire", FALSE, TRUE, TRUE);
    ASSERT_NE(manager.GetSFx(iOnce), nullptr);
    EXPECT_TRUE(manager.GetSFx(iOnce)->IsOneShot());
    ASSERT_NE(iKept, -1);
    // Half of the one-second effect has run, so this update must keep both effects.
    AdvanceEffectClock(0.5f);
    manager.Update(1);
    EXPECT_EQ(manager.GetCount(), 2);
    PassEnd();
    manager.Update(1);
    // Both ran out: they are hidden, the one-shot is not removed yet.
    ASSERT_NE(manager.GetSFx(iOnce), nullptr);
    EXPECT_FALSE(manager.GetSFx(iOnce)->IsPlaying());
    EXPECT_FALSE(manager.GetSFx(iKept)->IsShown());
    // Removal takes two updates: the one at 2.5 seconds stops the effect, and this one finds it
    // stopped and deletes it. The effect added with AddSFx stays, hidden, under its id.
    manager.Update(1);
    EXPECT_EQ(manager.GetSFx(iOnce), nullptr);
    ASSERT_NE(manager.GetSFx(iKept), nullptr);
}

TEST_F(TSFXManagerTest, DisablingDeletesOneShotsAndHidesTheRest)
{
    TSFXManager manager;
    const int iOnce = manager.PlayOnce("fire");
    const int iShown = manager.AddSFx(-1, "fire", TRUE, TRUE, TRUE);
    // Differs from the effect above only in the shown argument, so the test can tell whether
    // enabling brings back the earlier state or simply shows everything.
    const int iHidden = manager.AddSFx(-1, "fire", TRUE, FALSE, TRUE);
    manager.SetEnable(FALSE);
    EXPECT_EQ(manager.GetSFx(iOnce), nullptr);
    EXPECT_EQ(manager.GetSFx(iShown)->m_uShown, 0);
    EXPECT_EQ(manager.GetSFx(iHidden)->m_uShown, 0);
    EXPECT_EQ(manager.PlayOnce("fire"), 0);
    EXPECT_EQ(manager.ShowSFx(iShown, TRUE, TRUE), -1);
    // Hiding still works on a disabled manager; a new effect starts hidden.
    EXPECT_EQ(manager.ShowSFx(iHidden, FALSE, TRUE), 0);
    const int iNew = manager.AddSFx(-1, "fire", TRUE, TRUE, TRUE);
    EXPECT_EQ(manager.GetSFx(iNew)->m_uShown, 0);
    // Enabling restores what was visible when the manager was disabled. iNew asked to be shown,
    // but was added while disabled and so has no visible state to return to.
    manager.SetEnable(TRUE);
    EXPECT_TRUE(manager.GetSFx(iShown)->IsShown());
    EXPECT_FALSE(manager.GetSFx(iHidden)->IsShown());
    EXPECT_FALSE(manager.GetSFx(iNew)->IsShown());
}

TEST_F(TSFXManagerTest, ShowDeleteAndReloadByID)
{
    TSFXManager manager;
    EXPECT_EQ(manager.ShowSFx(-1, TRUE, TRUE), -1);
    const int iID = manager.AddSFx(-1, "fire", FALSE, FALSE, TRUE);
    EXPECT_FALSE(manager.GetSFx(iID)->IsShown());
    EXPECT_EQ(manager.ShowSFx(iID, TRUE, TRUE), 0);
    EXPECT_TRUE(manager.GetSFx(iID)->IsShown());
    // Passing an existing id loads another file into that effect: the id stays, the loop flag
    // changes from 0 to 1 and the count remains 1.
    EXPECT_EQ(manager.AddSFx(iID, "fx\\smoke", TRUE, TRUE, TRUE), iID);
    EXPECT_EQ(manager.GetSFx(iID)->m_uLoop, 1);
    EXPECT_EQ(manager.GetCount(), 1);
    EXPECT_EQ(manager.DeleteSFx(iID), 0);
    // The first delete frees the id, so the second finds nothing and returns -1.
    EXPECT_EQ(manager.DeleteSFx(iID), -1);
    EXPECT_EQ(manager.GetSFx(iID), nullptr);
}
