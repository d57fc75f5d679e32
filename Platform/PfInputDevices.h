#pragma once
// The polled input devices: keyboard, mouse and game controllers (some with force feedback), opened
// by kind or by an enumerated instance, read as whole state blocks. Numbers (results, cooperative
// flags, enumeration flags, object types, state layouts) are the ones the engine keeps, so every backend
// speaks them. Backends: the scripted one (PfScriptedInput) and SDL2 (PfSdlInput).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pf
{
using InputResult = int32_t;
constexpr InputResult kInputOk = 0;
constexpr InputResult kInputFail = static_cast<int32_t>(0x80004005u);
constexpr InputResult kInputNotAcquired = static_cast<int32_t>(0x8007000Cu);
constexpr InputResult kInputLost = static_cast<int32_t>(0x8007001Eu);
inline bool InputSucceeded(InputResult r)
{
    return r >= 0;
}

constexpr uint32_t kInputVersion = 0x0800;

// Devices that are not enumerated.
constexpr uint32_t kInputSysKeyboard = 1;
constexpr uint32_t kInputSysMouse = 2;

constexpr uint32_t kInputClassGameController = 4;
constexpr uint32_t kInputEnumAttachedOnly = 0x1;
constexpr uint32_t kInputEnumForceFeedback = 0x100;

constexpr uint32_t kInputCoopExclusive = 0x1;
constexpr uint32_t kInputCoopNonExclusive = 0x2;
constexpr uint32_t kInputCoopForeground = 0x4;

enum class InputDataFormat
{
    Keyboard, // 256 bytes
    Mouse2,   // InputMouseState
    Joystick2 // InputJoyState
};

constexpr uint32_t kInputObjectAxis = 0x3;
constexpr uint32_t kInputObjectFlagActuator = 0x1;

struct InputMouseState
{
    int32_t lX = 0, lY = 0, lZ = 0;
    uint8_t aButtons[8] = {};
};
static_assert(sizeof(InputMouseState) == 20);

struct InputJoyState
{
    int32_t lX = 0, lY = 0, lZ = 0;
    int32_t lRx = 0, lRy = 0, lRz = 0;
    int32_t aSlider[2] = {};
    uint32_t aPov[4] = {};
    uint8_t aButtons[128] = {};
    int32_t aMotion[24] = {}; // velocities, accelerations and forces the engine does not read
};
static_assert(sizeof(InputJoyState) == 272);

struct InputDeviceInstance
{
    uint32_t uInstance = 0; // what CreateDevice takes
    std::string sName;
};

struct InputObject
{
    uint32_t uType = 0; // kInputObjectAxis bits and the object's number
    uint32_t uFlags = 0;
};

struct InputCapabilities
{
    uint32_t uSize = 44;
    uint32_t uFlags = 0;
    uint32_t uDevType = 0;
    uint32_t uAxes = 0;
    uint32_t uButtons = 0;
    uint32_t uPovs = 0;
};

// A constant-force effect as the engine describes it.
struct InputEffectParameters
{
    uint32_t uSize = 56;
    uint32_t uFlags = 0;
    uint32_t uDuration = 0;
    uint32_t uSamplePeriod = 0;
    uint32_t uGain = 0;
    uint32_t uTriggerButton = 0;
    uint32_t uTriggerRepeatInterval = 0;
    std::vector<uint32_t> axes;     // data-format offsets
    std::vector<int32_t> direction; // one per axis
    int32_t iMagnitude = 0;
    uint32_t uStartDelay = 0;
};

class InputEffect
{
  public:
    virtual ~InputEffect() = default;
};

class InputDevice
{
  public:
    virtual ~InputDevice() = default;
    virtual InputResult SetCooperativeLevel(void* pWindow, uint32_t uFlags) = 0;
    virtual InputResult SetDataFormat(InputDataFormat format) = 0;
    virtual InputResult Acquire() = 0;
    virtual InputResult Unacquire() = 0;
    virtual InputResult Poll() = 0;
    // uSize must be the size of the data format's block.
    virtual InputResult GetDeviceState(uint32_t uSize, void* pState) = 0;
    virtual InputResult GetCapabilities(InputCapabilities& caps) = 0;
    // The objects whose type has any of the bits of uTypeMask.
    virtual InputResult EnumObjects(uint32_t uTypeMask, std::vector<InputObject>& objects) = 0;
    virtual InputResult SetAxisRange(uint32_t uObjectType, int32_t iMin, int32_t iMax) = 0;
    virtual InputResult CreateConstantForce(const InputEffectParameters& params,
                                            std::unique_ptr<InputEffect>& effect) = 0;
};

class InputSystem
{
  public:
    virtual ~InputSystem() = default;
    virtual InputResult EnumDevices(uint32_t uClass, uint32_t uFlags,
                                    std::vector<InputDeviceInstance>& devices) = 0;
    virtual InputResult CreateDevice(uint32_t uInstance, std::unique_ptr<InputDevice>& device) = 0;
};

// The input system of the installed backend for the module instance; null when it cannot be made.
using InputSystemFactory = std::unique_ptr<InputSystem> (*)(void* pInstance, uint32_t uVersion);
std::unique_ptr<InputSystem> CreateInputSystem(void* pInstance, uint32_t uVersion);
// Null puts back the default: the scripted backend over ScriptedInputScript().
void SetInputSystemFactory(InputSystemFactory factory);
} // namespace Pf
