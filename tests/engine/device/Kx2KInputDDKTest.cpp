/*
 * Checks the set of input devices against a scripted input system, with one run on the SDL
 * backend. Create opens the system, Init opens one kind of device, Update reads it into held
 * state, and the getters copy that state out. The script supplies device data and failures, and
 * records calls and live objects so that the tests can check for leaks and bounded retries.
 * Joysticks and force feedback controllers are numbered by the order in which they were opened,
 * which can differ from their place in the script.
 */
#include "engine/device/Kx2KInputDDK.h"

#include "Platform/PfScriptedInput.h"
#include "Platform/PfSdlInput.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
class Kx2KInputDDKTest : public ::testing::Test
{
  protected:
    // The script is process-wide. Replacing it before and after each test keeps controllers,
    // failure flags and recorded calls from carrying over.
    void SetUp() override { Pf::ScriptedInputScript() = std::make_shared<Pf::ScriptedInput>(); }
    void TearDown() override { Pf::ScriptedInputScript() = std::make_shared<Pf::ScriptedInput>(); }
    Pf::ScriptedInput& Script() { return *Pf::ScriptedInputScript(); }
    // Gives a device set whose Create has succeeded but which has no kind open yet; tests call
    // Init themselves.
    std::unique_ptr<Kx2KInputDDK> Made()
    {
        auto p = std::make_unique<Kx2KInputDDK>(&m_iWindow, nullptr);
        EXPECT_EQ(1, p->Create());
        return p;
    }
    // Names follow the position, so the first is "pad 1". The reference is for setting up the
    // controller just added; later steps index into the script's list again.
    Pf::ScriptedController& Attach(bool bForceFeedBack = false)
    {
        Script().controllers.emplace_back();
        Script().controllers.back().sName = "pad " + std::to_string(Script().controllers.size());
        Script().controllers.back().bForceFeedback = bForceFeedBack;
        return Script().controllers.back();
    }
    // Compares the whole text of a call, so the leading device number and the arguments must match
    // too.
    size_t Count(const std::string& sCall) const
    {
        const auto& c = Pf::ScriptedInputScript()->calls;
        return static_cast<size_t>(std::count(c.begin(), c.end(), sCall));
    }
    int m_iWindow = 0;
};
} // namespace

TEST_F(Kx2KInputDDKTest, WithoutAnInputSystemNothingOpens)
{
    Script().bSystemFails = true;
    Kx2KInputDDK input(&m_iWindow, nullptr);
    EXPECT_EQ(0, input.Create());
    for (uint32_t uKind = 1; uKind <= 4; ++uKind)
        EXPECT_EQ(0, input.Init(uKind));
    EXPECT_EQ(0, input.UpdateKeyboard());
    // With no joysticks open there is nothing that can fail, so the update gives 1, while the
    // keyboard update needs an open device and gives 0.
    EXPECT_EQ(1, input.UpdateJoySticks());
}

TEST_F(Kx2KInputDDKTest, KindsOutsideOneToFourAreRefused)
{
    auto input = Made();
    // The two neighbours of the valid range and the largest value; they must be refused before any
    // device call is made.
    for (uint32_t uKind : {0u, 5u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(0, input->Init(uKind));
        EXPECT_EQ(0, input->Close(uKind));
        EXPECT_EQ(0, input->Update(uKind));
    }
    EXPECT_EQ(0, Script().iLiveDevices);
    EXPECT_TRUE(Script().calls.empty());
}

TEST_F(Kx2KInputDDKTest, KeyboardStateAndALostKeyboard)
{
    auto input = Made();
    // Updating before Init gives 0 rather than an old state.
    EXPECT_EQ(0, input->UpdateKeyboard());
    Script().aKeyboard[0x1E] = 0x80;
    Script().aKeyboard[0xC8] = 0x80;
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kKeyboard));
    EXPECT_EQ(1u, Count("1 SetCooperativeLevel 6"));
    EXPECT_EQ(1, input->Update(Kx2KInputDDK::kKeyboard));
    uint8_t keys[256];
    input->GetKeyboardState(keys);
    EXPECT_EQ(0x80, keys[0x1E]);
    EXPECT_EQ(0x80, keys[0xC8]);
    EXPECT_EQ(0, keys[0x1F]);

    // A failed read clears all 256 keys, so that no key seems to be held down, and tries to
    // acquire the keyboard once. The next good read fills the state again.
    Script().bKeyboardReadFails = true;
    size_t uAcquires = Count("1 Acquire");
    EXPECT_EQ(0, input->UpdateKeyboard());
    input->GetKeyboardState(keys);
    EXPECT_EQ(0, *std::max_element(keys, keys + 256));
    EXPECT_EQ(uAcquires + 1, Count("1 Acquire"));
    Script().bKeyboardReadFails = false;
    EXPECT_EQ(1, input->UpdateKeyboard());
    input->GetKeyboardState(keys);
    EXPECT_EQ(0x80, keys[0x1E]);

    EXPECT_EQ(1, input->Close(Kx2KInputDDK::kKeyboard));
    EXPECT_EQ(0, input->UpdateKeyboard());
    // A failed Init must not leave a half-made device behind, hence the count of 0.
    Script().bKeyboardFails = true;
    EXPECT_EQ(0, input->Init(Kx2KInputDDK::kKeyboard));
    EXPECT_EQ(0, Script().iLiveDevices);
}

TEST_F(Kx2KInputDDKTest, MouseStateKeepsTheLastGoodRead)
{
    auto input = Made();
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kMouse));
    Script().mouse.lX = 5;
    Script().mouse.lY = -3;
    Script().mouse.lZ = 120;
    Script().mouse.aButtons[1] = 0x80;
    EXPECT_EQ(1, input->UpdateMouse());
    Script().mouse.lX = 99;
    // Unlike the keyboard, the mouse keeps its last good values on a failed read: X stays 5 and
    // does not become 99.
    Script().bMouseReadFails = true;
    EXPECT_EQ(0, input->UpdateMouse());
    int32_t xyz[3];
    uint8_t buttons[8];
    input->GetMouseState(xyz, buttons);
    EXPECT_EQ(5, xyz[0]);
    EXPECT_EQ(-3, xyz[1]);
    EXPECT_EQ(120, xyz[2]);
    EXPECT_EQ(0x80, buttons[1]);
}

TEST_F(Kx2KInputDDKTest, ControllersAreOpenedWithTheirAxisRanges)
{
    auto input = Made();
    EXPECT_EQ(1, input->Init(Kx2KInputDDK::kJoySticks));
    EXPECT_EQ(0, input->GetNumJoySticks());
    EXPECT_EQ(1, input->UpdateJoySticks());

    for (int i = 0; i < 10; ++i)
        Attach();
    // Entry 1 drops out, so entries 0 and 2 to 8 fill the eight places and entry 9 is never set
    // up.
    Script().controllers[1].bCreateFails = true;
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kJoySticks));
    // Ten attached, one cannot be made, the ninth that can is left out.
    EXPECT_EQ(8, input->GetNumJoySticks());
    EXPECT_EQ(8, Script().iLiveDevices);
    // The first controller, the one after the gap and the last one opened; each gets the range
    // -1000 to 1000 on three axes.
    for (int i : {0, 2, 8})
        EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>(3, {-1000, 1000})),
                  Script().controllers[i].ranges)
            << i;
    EXPECT_TRUE(Script().controllers[9].ranges.empty());
    EXPECT_EQ(1u, Count("256 SetCooperativeLevel 5"));

    // Because entry 1 was skipped, entry 2 of the script is joystick 1.
    Pf::ScriptedController& c = Script().controllers[2];
    c.state.lX = -1000;
    c.state.lY = 500;
    c.state.lZ = 1;
    c.state.lRz = 7;
    c.state.aSlider[1] = 33;
    c.state.aPov[0] = 9000;
    c.state.aButtons[127] = 0x80;
    ASSERT_EQ(1, input->UpdateJoySticks());
    int32_t axes[3] = {}, rot[3] = {}, sliders[2] = {};
    uint32_t hats[4] = {};
    uint8_t buttons[128] = {};
    input->GetJoyStickState(1, axes, rot, sliders, hats, buttons);
    EXPECT_EQ(-1000, axes[0]);
    EXPECT_EQ(500, axes[1]);
    EXPECT_EQ(7, rot[2]);
    EXPECT_EQ(33, sliders[1]);
    EXPECT_EQ(9000u, hats[0]);
    EXPECT_EQ(0x80, buttons[127]);
    // Null is allowed for each output the caller does not want.
    input->GetJoyStickState(0, nullptr, nullptr, nullptr, nullptr, nullptr);

    int32_t untouched[3] = {4, 4, 4};
    // With eight open, the valid numbers are 0 to 7. Any other number must leave the caller's
    // arrays untouched.
    input->GetJoyStickState(8, untouched, nullptr, nullptr, nullptr, nullptr);
    input->GetJoyStickState(-1, untouched, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(4, untouched[0]);

    // A second Init closes first: the same controllers, held once.
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kJoySticks));
    EXPECT_EQ(8, input->GetNumJoySticks());
    EXPECT_EQ(8, Script().iLiveDevices);
    input.reset();
    EXPECT_EQ(0, Script().iLiveDevices);
}

TEST_F(Kx2KInputDDKTest, LostControllerIsAcquiredABoundedNumberOfTimes)
{
    Attach();
    Attach();
    auto input = Made();
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kJoySticks));
    Script().controllers[1].state.lX = 11;
    // One lost poll followed by two failed acquires means that the third acquire succeeds, hence
    // iBefore + 3. The update still returns 0, as no state was read this time.
    Script().controllers[0].iPollsLost = 1;
    Script().controllers[0].iAcquiresLost = 2;
    int iBefore = Script().controllers[0].iAcquires;
    EXPECT_EQ(0, input->UpdateJoySticks());
    EXPECT_EQ(iBefore + 3, Script().controllers[0].iAcquires);
    int32_t axes[3] = {};
    input->GetJoyStickState(1, axes, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, axes[0]); // later controllers are not read this time
    EXPECT_EQ(1, input->UpdateJoySticks());
    input->GetJoyStickState(1, axes, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(11, axes[0]);

    Script().controllers[0].iPollsLost = 1;
    // More failures than the limit, so the update must give up after kMaxReacquires tries instead
    // of looping until the controller returns.
    Script().controllers[0].iAcquiresLost = 1000000;
    iBefore = Script().controllers[0].iAcquires;
    EXPECT_EQ(0, input->UpdateJoySticks());
    EXPECT_EQ(iBefore + Kx2KInputDDK::kMaxReacquires, Script().controllers[0].iAcquires);

    Script().controllers[0].iAcquiresLost = 0;
    Script().controllers[1].bStateFails = true;
    // Opens the controllers afresh, so that the 0 that follows comes from the failing state read
    // of the second one and not from the lost first one.
    input->Init(Kx2KInputDDK::kJoySticks);
    EXPECT_EQ(0, input->UpdateJoySticks());
}

TEST_F(Kx2KInputDDKTest, ForceFeedBackControllersGetOneEffectEach)
{
    Attach(false);
    // Three actuators are reported as 2, the upper limit. The controller before it has no force
    // feedback and is skipped, so this one gets number 0.
    Attach(true).iActuators = 3;
    Attach(true).iActuators = 1;
    auto input = Made();
    ASSERT_EQ(1, input->Init(Kx2KInputDDK::kForceFeedBacks));
    EXPECT_EQ(2, input->GetNumForceFeedBacks());
    EXPECT_EQ(2, input->GetActuatorCount(0));
    EXPECT_EQ(1, input->GetActuatorCount(1));
    EXPECT_EQ(2, Script().iLiveEffects);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>(3, {-1000, 1000})), Script().controllers[1].ranges);
    EXPECT_EQ(1, input->UpdateForceFeedBacks());

    const Pf::InputEffectParameters& e = input->EffectTemplate();
    EXPECT_EQ(56u, e.uSize);
    EXPECT_EQ(0x12u, e.uFlags);
    EXPECT_EQ(0xFFFFFFFFu, e.uDuration);
    EXPECT_EQ(10000u, e.uGain);
    EXPECT_EQ(0xFFFFFFFFu, e.uTriggerButton);
    // Two axes and two directions, as many as the largest actuator count reported above.
    EXPECT_EQ((std::vector<uint32_t>{0, 4}), e.axes);
    EXPECT_EQ((std::vector<int32_t>{0, 0}), e.direction);
    EXPECT_EQ(0, e.iMagnitude);

    EXPECT_EQ(1, input->Close(Kx2KInputDDK::kForceFeedBacks));
    EXPECT_EQ(0, Script().iLiveEffects);
    EXPECT_EQ(0, input->GetActuatorCount(0));

    // An effect that cannot be made closes the kind again.
    Script().controllers[2].bEffectFails = true;
    EXPECT_EQ(0, input->Init(Kx2KInputDDK::kForceFeedBacks));
    EXPECT_EQ(0, input->GetNumForceFeedBacks());
    EXPECT_EQ(0, Script().iLiveEffects);
    EXPECT_EQ(0, Script().iLiveDevices);
}

#if __has_include(<SDL.h>)
// Over the SDL backend, events as the system sends them reach the device set's keyboard and mouse.
TEST(Kx2KInputDDKSdlTest, KeyAndMouseEventsReachTheState)
{
    // Must be set before Create, which asks the factory for the system. The inner block destroys
    // the device set before the factory is removed.
    Pf::SetInputSystemFactory(&Pf::CreateSdlInputSystem);
    {
        int iWindow = 0;
        Kx2KInputDDK input(&iWindow, nullptr);
        ASSERT_EQ(1, input.Create());
        ASSERT_EQ(1, input.Init(Kx2KInputDDK::kKeyboard));
        ASSERT_EQ(1, input.Init(Kx2KInputDDK::kMouse));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = -4;
        SDL_PushEvent(&e);
        // Events change only what the backend holds; the getters show them after an update of that
        // kind.
        input.Update(Kx2KInputDDK::kKeyboard);
        input.Update(Kx2KInputDDK::kMouse);
        uint8_t aKeys[256];
        input.GetKeyboardState(aKeys);
        // The state is indexed by the PC scan code, in which space is 0x39, while SDL numbers the
        // same key 44, so the backend has to translate. Index 0x1C is Enter, which was not
        // pressed.
        EXPECT_EQ(0x80, aKeys[0x39]);
        EXPECT_EQ(0, aKeys[0x1C]);
        int32_t aXyz[3];
        uint8_t aButtons[8];
        input.GetMouseState(aXyz, aButtons);
        EXPECT_EQ(-4, aXyz[0]);
        EXPECT_EQ(0x80, aButtons[0]);
        input.Init(Kx2KInputDDK::kJoySticks);
        EXPECT_EQ(0, input.GetNumJoySticks());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    Pf::SetInputSystemFactory(nullptr);
}
#endif
