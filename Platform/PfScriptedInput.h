#pragma once
// The scripted backend of the input devices: the test says what is attached and what each device reads
// (and how it fails); the backend logs the calls and keeps what the engine set (ranges, levels).
#include "Platform/PfInputDevices.h"

#include <memory>
#include <string>
#include <vector>

namespace Pf
{
struct ScriptedController
{
    std::string sName;
    bool bForceFeedback = false;
    int iAxes = 3;
    int iActuators = 2; // axes flagged as force-feedback actuators
    bool bCreateFails = false;
    bool bAxisRangeFails = false;
    bool bEffectFails = false;
    bool bStateFails = false;
    int iPollsLost = 0;    // polls that report lost input
    int iAcquiresLost = 0; // acquires that report lost input
    InputJoyState state;

    // What the engine did.
    std::vector<std::pair<int32_t, int32_t>> ranges; // per axis, (0, 0) until set
    int iAcquires = 0;
    bool bHasEffect = false;
};

struct ScriptedInput
{
    bool bSystemFails = false;
    bool bKeyboardFails = false; // creating the keyboard
    uint8_t aKeyboard[256] = {};
    InputMouseState mouse;
    bool bKeyboardReadFails = false;
    bool bMouseReadFails = false;
    std::vector<ScriptedController> controllers;

    std::vector<std::string> calls;
    int iLiveDevices = 0;
    int iLiveEffects = 0;
};

std::unique_ptr<InputSystem> CreateScriptedInputSystem(std::shared_ptr<ScriptedInput> script);
// The script the default factory's systems read; a fresh one with nothing attached at first.
std::shared_ptr<ScriptedInput>& ScriptedInputScript();
} // namespace Pf
