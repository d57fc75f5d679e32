/*
 * Checks that InstallSystemDevices puts the machine's backends behind the Pf factories, and that
 * resetting the factories brings the test backends back.
 */
#include "Platform/PfSystemDevices.h"

#include "Platform/PfFfmpegMedia.h"
#include "Platform/PfIme.h"
#include "Platform/PfInputDevices.h"
#include "Platform/PfMedia.h"
#include "Platform/PfNullMedia.h"
#include "Platform/PfSoundDevice.h"
#include "Platform/PfWindow.h"

#include <gtest/gtest.h>

namespace
{
// The factories outlive a single test, so one that installs the system devices has to call this
// before it ends. Null selects the default backend for each.
void PutBackTheTestBackends()
{
    Pf::SetSoundSystemFactory(nullptr);
    Pf::SetSoundMixerFactory(nullptr);
    Pf::SetInputSystemFactory(nullptr);
    Pf::SetInputMethodsFactory(nullptr);
    Pf::SetMediaGraphFactory(nullptr);
    Pf::SetWindowSystem(nullptr);
}

TEST(PfSystemDevices, InstallsTheMachineBackendsAndTheTestOnesComeBack)
{
    // The default has no mixer; this makes the non-null result after the install meaningful.
    EXPECT_EQ(Pf::OpenSoundMixer(), nullptr);
    Pf::InstallSystemDevices();
    auto media = Pf::CreateMediaGraph();
#ifdef QM_HAVE_FFMPEG
    EXPECT_NE(dynamic_cast<Pf::FfmpegMediaGraph*>(media.get()), nullptr);
#endif
    EXPECT_EQ(dynamic_cast<Pf::NullMediaGraph*>(media.get()), nullptr);
    EXPECT_NE(Pf::OpenSoundMixer(), nullptr);
    auto input = Pf::CreateInputSystem(nullptr, Pf::kInputVersion);
    // Asserted because the next step calls through the pointer.
    ASSERT_NE(input, nullptr);
    std::unique_ptr<Pf::InputDevice> keyboard;
    EXPECT_EQ(input->CreateDevice(Pf::kInputSysKeyboard, keyboard), Pf::kInputOk);
    PutBackTheTestBackends();
    EXPECT_NE(dynamic_cast<Pf::NullMediaGraph*>(Pf::CreateMediaGraph().get()), nullptr);
    EXPECT_EQ(Pf::OpenSoundMixer(), nullptr);
}
} // namespace
