// "HouseSysPy" on the real interpreter: item scripts declare states, play sounds and set the item's
// light through the current item, and refused arguments leave the interpreter clean.
#include "Brookfen/House/THsHouseLinkPy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/House/THsHouseItem.h"
#include "VLib/Python/PySystem.h"
#include "support/LogCapture.h"
#include "support/ScriptHostFixtures.h"
#include "support/TempFolder.h"

namespace
{
using qmtest::RunInOwnInterpreter;

// Keeps the sound calls in arrival order as (sound, mode) and (sound, release) pairs, so a whole
// sequence can be compared at once.
class RecordingAudio : public TCtAudioCenter
{
  public:
    void Play2DSound(int iSound, int iMode) override { m_vPlayed.push_back({iSound, iMode}); }
    void Stop2DSound(int iSound, BOOL bRelease) override { m_vStopped.push_back({iSound, bRelease}); }
    std::vector<std::pair<int, int>> m_vPlayed;
    std::vector<std::pair<int, int>> m_vStopped;
};

// Turns each setter call into one line of text in m_vCalls. Comparing that vector checks the
// arguments and the order of the calls together, and an empty vector shows that none of these
// setters ran.
class ScriptedItem : public THsHouseItem
{
  public:
    explicit ScriptedItem(const char* pModule) : THsHouseItem(0) { m_sScriptModule = pModule; }
    void SetPLightColor(float r, float g, float b) override { m_vCalls.push_back("color " + F(r) + F(g) + F(b)); }
    void SetPLightRange(float f) override { m_vCalls.push_back("range " + F(f)); }
    void SetPLightBlink(int a, float b, float c, int d) override
    {
        m_vCalls.push_back("blink " + std::to_string(a) + " " + F(b) + F(c) + std::to_string(d));
    }
    void Set3DAudio(int i) override { m_vCalls.push_back("audio " + std::to_string(i)); }
    void SetSFX(const char* p, int i) override { m_vCalls.push_back(std::string("sfx ") + p + " " + std::to_string(i)); }
    void SetPose(int a, int b, int c, int d) override
    {
        m_vCalls.push_back("pose " + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d));
    }
    // Scales by ten, truncates and adds a space: 0.5 gives "5 " and 2.0 gives "20 ". The script
    // call SetPLightBlink(1, 0.5, 2.0, 4) therefore reads "blink 1 5 20 4".
    static std::string F(float f) { return std::to_string((int)(f * 10)) + " "; }
    std::vector<std::string> m_vCalls;
};

// The whole message must match; a text that is only part of a longer message does not count.
bool Logged(const LogCapture& log, const std::string& sText)
{
    for (const auto& m : log.Messages())
        if (m.sText == sText)
            return true;
    return false;
}
} // namespace

TEST(THsHouseLinkPyTest, ItemScriptsActOnTheCurrentItemOnly)
{
    RunInOwnInterpreter(
        []
        {
            TempFolder dir(true);
            // Init declares two states, but the module defines a function for Open alone. That is
            // why NewState refuses Shut below and the item ends with one state.
            dir.Write("doormod.py", "import HouseSysPy\n"
                                    "def Init():\n"
                                    "    HouseSysPy.NewState('Open', 1)\n"
                                    "    HouseSysPy.NewState('Shut', 0)\n"
                                    "def Open():\n"
                                    "    pass\n");
            SPySystem python;
            ASSERT_EQ(0, python.Init());
            ASSERT_EQ(0, THsHouseLinkPy::InitModule(&python));
            // Names imported here stay known to later RunStr calls, which use HouseSysPy without
            // importing it again. Putting '.' first makes the import look for doormod.py in the
            // working folder.
            ASSERT_EQ(0, python.RunStr("import sys\nsys.path.insert(0, '.')\nimport HouseSysPy"));
            ASSERT_EQ(0, python.ImportModule("doormod"));
            THsHouseItem::SetScriptHost(&python);
            RecordingAudio audio;
            TCtAudioCenter* pOldAudio = g_pAudioCenter;
            g_pAudioCenter = &audio;
            LogCapture log;

            ScriptedItem item("doormod");
            {
                // The item is current for the length of this block. Once the scope ends,
                // GetCurrentHouseItem is null again, as checked below.
                THsCurrentHouseItemScope scope(&item);
                ASSERT_EQ(0, python.RunStr("import doormod\ndoormod.Init()"));
            }
            ASSERT_EQ(1, item.GetStateNum());
            EXPECT_EQ(GUtString("Open"), item.GetStates()[0].m_sName);
            EXPECT_EQ(1, item.GetStates()[0].m_iValue);
            EXPECT_TRUE(Logged(log, "THsHouseItem::NewState NewState(Shut) Error"));
            EXPECT_EQ(nullptr, THsHouseLinkPy::GetCurrentHouseItem());

            // Sounds need no item: a loop plays as mode 2, once as mode 1.
            ASSERT_EQ(0, python.RunStr("HouseSysPy.Play2DSound(12, 1)\nHouseSysPy.Play2DSound(12, 0)\n"
                                       "HouseSysPy.Stop2DSound(12)"));
            EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 2}, {12, 1}}), audio.m_vPlayed);
            EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 0}}), audio.m_vStopped);

            {
                THsCurrentHouseItemScope scope(&item);
                // A refused argument list is logged, the error cleared: the next call works.
                log.Clear();
                // One SetPLight call with four numbers reaches the item as two: the first three
                // become the color, the fourth the range, with 3.0 recorded as 30. The two refused
                // calls return None instead of raising and leave no entry in m_vCalls.
                ASSERT_EQ(0, python.RunStr("r = HouseSysPy.SetPLight('x')\nassert r is None\n"
                                           "HouseSysPy.SetPLight(1.0, 0.5, 0.0, 3.0)\n"
                                           "HouseSysPy.SetPLightBlink(1, 0.5, 2.0, 4)\n"
                                           "HouseSysPy.Set3DAudio(7)\nHouseSysPy.SetSFX('fire', 2)\n"
                                           "HouseSysPy.SetPose(1, 2, 3, 4)\n"
                                           "assert HouseSysPy.SetELight(1, 'a') is None\n"));
                EXPECT_TRUE(Logged(log, "THsHouseLinkPy::SetPLight PyArg_ParseTuple Fail!"));
                EXPECT_EQ((std::vector<std::string>{"color 10 5 0 ", "range 30 ", "blink 1 5 20 4", "audio 7",
                                                    "sfx fire 2", "pose 1234"}),
                          item.m_vCalls);
            }

            // Without a current item, or after it was deleted, nothing happens.
            item.m_vCalls.clear();
            ASSERT_EQ(0, python.RunStr("HouseSysPy.SetPose(1, 2, 3, 4)\nHouseSysPy.NewState('Open', 2)"));
            EXPECT_TRUE(item.m_vCalls.empty());
            EXPECT_EQ(1, item.GetStateNum());
            auto pGone = std::make_unique<ScriptedItem>("doormod");
            // Set without a scope, so no scope clears the pointer at the end; destroying the item
            // has to do it. Otherwise the script calls that follow would act on freed memory.
            THsHouseLinkPy::SetCurrentHouseItem(pGone.get());
            pGone.reset();
            EXPECT_EQ(nullptr, THsHouseLinkPy::GetCurrentHouseItem());
            ASSERT_EQ(0, python.RunStr("HouseSysPy.SetPose(1, 2, 3, 4)\nHouseSysPy.LockDoor(1)"));

            // The audio pointer and the script host both refer to locals of this lambda, so they
            // are put back while those locals still exist.
            g_pAudioCenter = pOldAudio;
            THsHouseItem::SetScriptHost(nullptr);
        });
}
