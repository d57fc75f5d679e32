/*
 * Opens, polls and closes input devices through a platform input system, one kind at a time.
 * Create must succeed first, since Init refuses to work without the input system it makes. Init
 * closes the kind again if setup fails halfway, so a kind ends either open or empty. The updates
 * copy device state into member buffers, and the getters read those buffers without touching a
 * device. A failed keyboard or mouse read, or a failed controller poll, tries to acquire the
 * device again, so input returns on a later update.
 */
#include "engine/device/Kx2KInputDDK.h"

#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kEffectCartesian = 0x10;
constexpr uint32_t kEffectObjectOffsets = 0x2;
constexpr uint32_t kInfinite = 0xFFFFFFFFu;
constexpr uint32_t kNoTrigger = 0xFFFFFFFFu;
constexpr uint32_t kFullGain = 10000;
constexpr uint32_t kOffsetX = 0;
constexpr uint32_t kOffsetY = 4;
} // namespace

// Fills the effect template that InitControllers later hands to each force-feedback controller; no
// device is touched here. The axes and direction lists must keep the same length, two entries
// each.
Kx2KInputDDK::Kx2KInputDDK(void* pWindow, void* pInstance) : m_pWindow(pWindow), m_pInstance(pInstance)
{
    m_Effect.uFlags = kEffectCartesian | kEffectObjectOffsets;
    m_Effect.uDuration = kInfinite;
    m_Effect.uGain = kFullGain;
    m_Effect.uTriggerButton = kNoTrigger;
    m_Effect.axes = {kOffsetX, kOffsetY};
    m_Effect.direction = {0, 0};
}

Kx2KInputDDK::~Kx2KInputDDK()
{
    // The devices were made by the input system, so they go first. The loop depends on the kinds
    // being consecutive numbers, 1 to 4.
    for (uint32_t uKind = kKeyboard; uKind <= kForceFeedBacks; ++uKind)
        Close(uKind);
    m_pInput.reset();
}

int Kx2KInputDDK::Create()
{
    m_pInput = Pf::CreateInputSystem(m_pInstance, Pf::kInputVersion);
    return m_pInput ? 1 : 0;
}

int Kx2KInputDDK::InitSystemDevice(uint32_t uInstance, Pf::InputDataFormat format,
                                   std::unique_ptr<Pf::InputDevice>& device)
{
    if (!Pf::InputSucceeded(m_pInput->CreateDevice(uInstance, device)) || !device ||
        !Pf::InputSucceeded(
            device->SetCooperativeLevel(m_pWindow, Pf::kInputCoopForeground | Pf::kInputCoopNonExclusive)) ||
        !Pf::InputSucceeded(device->SetDataFormat(format)))
        return 0;
    // A refused acquire, for example while the window is in the background, does not fail the
    // setup; the updates try again.
    device->Acquire();
    return 1;
}

// Gives the device's axes the range kAxisMin to kAxisMax. With pActuators set it also adds to the
// count already there, so the caller must start from zero; Close sees to that.
int Kx2KInputDDK::SetAxisRanges(Pf::InputDevice& device, int* pActuators)
{
    std::vector<Pf::InputObject> objects;
    if (!Pf::InputSucceeded(device.EnumObjects(Pf::kInputObjectAxis, objects)))
        return 0;
    for (const Pf::InputObject& o : objects)
    {
        if (pActuators && (o.uFlags & Pf::kInputObjectFlagActuator))
            ++*pActuators;
        if (!Pf::InputSucceeded(device.SetAxisRange(o.uType, kAxisMin, kAxisMax)))
            break;
    }
    return 1;
}

// Works in two passes: create the devices, then configure them. iCount refers to the member itself
// and counts on from its present value, which is 0 because Init calls Close first. A return of 0
// can leave devices in the array for Init to close.
int Kx2KInputDDK::InitControllers(bool bForceFeedBack)
{
    std::unique_ptr<Pf::InputDevice>* pDevices = bForceFeedBack ? m_apForceFeedBacks : m_apJoySticks;
    int& iCount = bForceFeedBack ? m_iForceFeedBacks : m_iJoySticks;
    std::vector<Pf::InputDeviceInstance> offered;
    uint32_t uFlags = Pf::kInputEnumAttachedOnly | (bForceFeedBack ? Pf::kInputEnumForceFeedback : 0u);
    if (!Pf::InputSucceeded(m_pInput->EnumDevices(Pf::kInputClassGameController, uFlags, offered)))
        return 0;
    for (const Pf::InputDeviceInstance& instance : offered)
    {
        if (iCount >= kMaxControllers)
            break;
        std::unique_ptr<Pf::InputDevice> device;
        // A device that cannot be created is passed over without leaving a gap. With ten offered
        // and the third refused, the array ends up holding numbers 1, 2 and 4 to 9.
        if (Pf::InputSucceeded(m_pInput->CreateDevice(instance.uInstance, device)) && device)
            pDevices[iCount++] = std::move(device);
    }
    for (int i = 0; i < iCount; ++i)
    {
        Pf::InputDevice& device = *pDevices[i];
        const uint32_t uCoop = Pf::kInputCoopForeground | Pf::kInputCoopExclusive;
        if (!Pf::InputSucceeded(device.SetDataFormat(Pf::InputDataFormat::Joystick2)) ||
            !Pf::InputSucceeded(device.SetCooperativeLevel(m_pWindow, uCoop)))
            return 0;
        if (!bForceFeedBack && !Pf::InputSucceeded(device.GetCapabilities(m_aCaps[i])))
            return 0;
        m_iCurrent = i;
        if (bForceFeedBack)
        {
            if (!SetAxisRanges(device, &m_aActuators[i]))
                return 0;
            // The effect drives two axes, so a controller with three actuator axes is recorded as
            // having 2.
            if (m_aActuators[i] > kMaxActuators)
                m_aActuators[i] = kMaxActuators;
            if (!Pf::InputSucceeded(device.CreateConstantForce(m_Effect, m_apEffects[i])) || !m_apEffects[i])
                return 0;
        }
        else if (!SetAxisRanges(device, nullptr))
            return 0;
        device.Acquire();
    }
    return 1;
}

int Kx2KInputDDK::Init(uint32_t uKind)
{
    if (uKind < kKeyboard || uKind > kForceFeedBacks || !m_pInput)
        return 0;
    // Opening an open kind again would leak its devices and could hold a controller twice.
    Close(uKind);
    int iOk = 0;
    switch (uKind)
    {
    case kKeyboard:
        iOk = InitSystemDevice(Pf::kInputSysKeyboard, Pf::InputDataFormat::Keyboard, m_pKeyboard);
        break;
    case kMouse:
        iOk = InitSystemDevice(Pf::kInputSysMouse, Pf::InputDataFormat::Mouse2, m_pMouse);
        break;
    case kJoySticks:
        iOk = InitControllers(false);
        break;
    case kForceFeedBacks:
        iOk = InitControllers(true);
        break;
    }
    if (!iOk)
        Close(uKind);
    return iOk;
}

// Returns 1 for a known kind even when nothing was open, so Init can call it before the first
// opening.
int Kx2KInputDDK::Close(uint32_t uKind)
{
    auto release = [](std::unique_ptr<Pf::InputDevice>& device)
    {
        if (device)
        {
            device->Unacquire();
            device.reset();
        }
    };
    switch (uKind)
    {
    case kKeyboard:
        release(m_pKeyboard);
        return 1;
    case kMouse:
        release(m_pMouse);
        return 1;
    case kJoySticks:
        for (auto& device : m_apJoySticks)
            release(device);
        m_iJoySticks = 0;
        return 1;
    case kForceFeedBacks:
        for (int i = 0; i < kMaxControllers; ++i)
        {
            // The effect was made by its device and is dropped before it.
            m_apEffects[i].reset();
            release(m_apForceFeedBacks[i]);
            m_aActuators[i] = 0;
        }
        m_iForceFeedBacks = 0;
        return 1;
    }
    return 0;
}

int Kx2KInputDDK::UpdateKeyboard()
{
    if (!m_pKeyboard)
        return 0;
    if (!Pf::InputSucceeded(m_pKeyboard->GetDeviceState(sizeof m_aKeyboard, m_aKeyboard)))
    {
        // A lost keyboard reads as all keys up until it is acquired again.
        std::memset(m_aKeyboard, 0, sizeof m_aKeyboard);
        m_pKeyboard->Acquire();
        return 0;
    }
    return 1;
}

int Kx2KInputDDK::UpdateMouse()
{
    if (!m_pMouse)
        return 0;
    // Reading into a local keeps the last good mouse state when the read fails, unlike the
    // keyboard, which is cleared.
    Pf::InputMouseState state;
    if (!Pf::InputSucceeded(m_pMouse->GetDeviceState(sizeof state, &state)))
    {
        m_pMouse->Acquire();
        return 0;
    }
    m_Mouse = state;
    return 1;
}

// Stops at the first controller that fails, so those after it keep the state of an earlier update.
// With no controllers it returns 1.
int Kx2KInputDDK::UpdateControllers(std::unique_ptr<Pf::InputDevice>* pDevices, int iCount,
                                    Pf::InputJoyState* pStates)
{
    for (int i = 0; i < iCount; ++i)
    {
        Pf::InputDevice& device = *pDevices[i];
        if (!Pf::InputSucceeded(device.Poll()))
        {
            // Another try is made just for the lost result; success or a different error ends the
            // loop. Either way this update reports 0 and the next one reads.
            for (int n = 0; n < kMaxReacquires && device.Acquire() == Pf::kInputLost; ++n)
            {
            }
            return 0;
        }
        if (!Pf::InputSucceeded(device.GetDeviceState(sizeof(Pf::InputJoyState), &pStates[i])))
            return 0;
    }
    return 1;
}

int Kx2KInputDDK::UpdateJoySticks()
{
    return UpdateControllers(m_apJoySticks, m_iJoySticks, m_aJoyStates);
}

int Kx2KInputDDK::UpdateForceFeedBacks()
{
    return UpdateControllers(m_apForceFeedBacks, m_iForceFeedBacks, m_aForceStates);
}

int Kx2KInputDDK::Update(uint32_t uKind)
{
    switch (uKind)
    {
    case kKeyboard:
        return UpdateKeyboard();
    case kMouse:
        return UpdateMouse();
    case kJoySticks:
        return UpdateJoySticks();
    case kForceFeedBacks:
        return UpdateForceFeedBacks();
    }
    return 0;
}

void Kx2KInputDDK::GetKeyboardState(uint8_t aBuffer[256]) const
{
    std::memcpy(aBuffer, m_aKeyboard, sizeof m_aKeyboard);
}

void Kx2KInputDDK::GetMouseState(int32_t aXyz[3], uint8_t aButtons[8]) const
{
    aXyz[0] = m_Mouse.lX;
    aXyz[1] = m_Mouse.lY;
    aXyz[2] = m_Mouse.lZ;
    std::memcpy(aButtons, m_Mouse.aButtons, sizeof m_Mouse.aButtons);
}

void Kx2KInputDDK::GetJoyStickState(int iIndex, int32_t* pAxes, int32_t* pRotations, int32_t* pSliders,
                                    uint32_t* pHats, uint8_t* pButtons) const
{
    // An index out of range leaves the outputs untouched; GetNumJoySticks gives the bound.
    if (iIndex < 0 || iIndex >= m_iJoySticks)
        return;
    const Pf::InputJoyState& s = m_aJoyStates[iIndex];
    if (pAxes)
    {
        pAxes[0] = s.lX;
        pAxes[1] = s.lY;
        pAxes[2] = s.lZ;
    }
    if (pRotations)
    {
        pRotations[0] = s.lRx;
        pRotations[1] = s.lRy;
        pRotations[2] = s.lRz;
    }
    if (pSliders)
        std::memcpy(pSliders, s.aSlider, sizeof s.aSlider);
    if (pHats)
        std::memcpy(pHats, s.aPov, sizeof s.aPov);
    if (pButtons)
        std::memcpy(pButtons, s.aButtons, sizeof s.aButtons);
}

int Kx2KInputDDK::GetActuatorCount(int iIndex) const
{
    return iIndex >= 0 && iIndex < kMaxControllers ? m_aActuators[iIndex] : 0;
}
