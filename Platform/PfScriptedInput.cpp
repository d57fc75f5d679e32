#include "Platform/PfScriptedInput.h"

#include <cstring>

namespace Pf
{
namespace
{
constexpr uint32_t kFirstController = 0x100;

class ScriptedEffect final : public InputEffect
{
  public:
    ScriptedEffect(std::shared_ptr<ScriptedInput> script, size_t uController)
        : m_Script(std::move(script)), m_uController(uController)
    {
        ++m_Script->iLiveEffects;
        m_Script->controllers[m_uController].bHasEffect = true;
    }
    ~ScriptedEffect() override
    {
        --m_Script->iLiveEffects;
        if (m_uController < m_Script->controllers.size())
            m_Script->controllers[m_uController].bHasEffect = false;
    }

  private:
    std::shared_ptr<ScriptedInput> m_Script;
    size_t m_uController;
};

class ScriptedDevice final : public InputDevice
{
  public:
    ScriptedDevice(std::shared_ptr<ScriptedInput> script, uint32_t uInstance)
        : m_Script(std::move(script)), m_uInstance(uInstance)
    {
        ++m_Script->iLiveDevices;
    }
    ~ScriptedDevice() override
    {
        --m_Script->iLiveDevices;
        Log("Release");
    }

    InputResult SetCooperativeLevel(void*, uint32_t uFlags) override
    {
        Log("SetCooperativeLevel " + std::to_string(uFlags));
        return kInputOk;
    }
    InputResult SetDataFormat(InputDataFormat format) override
    {
        m_Format = format;
        m_bFormatSet = true;
        return kInputOk;
    }
    InputResult Acquire() override
    {
        Log("Acquire");
        if (ScriptedController* p = Controller())
        {
            ++p->iAcquires;
            if (p->iAcquiresLost > 0)
            {
                --p->iAcquiresLost;
                return kInputLost;
            }
        }
        if (!m_bFormatSet)
            return kInputFail;
        m_bAcquired = true;
        return kInputOk;
    }
    InputResult Unacquire() override
    {
        Log("Unacquire");
        m_bAcquired = false;
        return kInputOk;
    }
    InputResult Poll() override
    {
        ScriptedController* p = Controller();
        if (!m_bAcquired)
            return kInputNotAcquired;
        if (p && p->iPollsLost > 0)
        {
            --p->iPollsLost;
            m_bAcquired = false;
            return kInputLost;
        }
        return kInputOk;
    }
    InputResult GetDeviceState(uint32_t uSize, void* pState) override
    {
        if (!m_bAcquired)
            return kInputNotAcquired;
        ScriptedController* p = Controller();
        switch (m_Format)
        {
        case InputDataFormat::Keyboard:
            if (uSize != 256 || m_uInstance != kInputSysKeyboard)
                return kInputFail;
            if (m_Script->bKeyboardReadFails)
                return Lost();
            std::memcpy(pState, m_Script->aKeyboard, 256);
            return kInputOk;
        case InputDataFormat::Mouse2:
            if (uSize != sizeof(InputMouseState) || m_uInstance != kInputSysMouse)
                return kInputFail;
            if (m_Script->bMouseReadFails)
                return Lost();
            std::memcpy(pState, &m_Script->mouse, sizeof(InputMouseState));
            return kInputOk;
        case InputDataFormat::Joystick2:
            if (uSize != sizeof(InputJoyState) || !p || p->bStateFails)
                return kInputFail;
            std::memcpy(pState, &p->state, sizeof(InputJoyState));
            return kInputOk;
        }
        return kInputFail;
    }
    InputResult GetCapabilities(InputCapabilities& caps) override
    {
        ScriptedController* p = Controller();
        caps = InputCapabilities();
        caps.uAxes = p ? static_cast<uint32_t>(p->iAxes) : 0;
        caps.uButtons = p ? 128 : m_uInstance == kInputSysMouse ? 8 : 0;
        caps.uPovs = p ? 4 : 0;
        return kInputOk;
    }
    InputResult EnumObjects(uint32_t uTypeMask, std::vector<InputObject>& objects) override
    {
        objects.clear();
        ScriptedController* p = Controller();
        if (!p || !(uTypeMask & kInputObjectAxis))
            return kInputOk;
        for (int i = 0; i < p->iAxes; ++i)
            objects.push_back(
                InputObject{kInputObjectAxis | static_cast<uint32_t>(i) << 8,
                            p->bForceFeedback && i < p->iActuators ? kInputObjectFlagActuator : 0u});
        return kInputOk;
    }
    InputResult SetAxisRange(uint32_t uObjectType, int32_t iMin, int32_t iMax) override
    {
        ScriptedController* p = Controller();
        size_t uAxis = uObjectType >> 8 & 0xFFFF;
        if (!p || !(uObjectType & kInputObjectAxis) || uAxis >= static_cast<size_t>(p->iAxes) ||
            p->bAxisRangeFails)
            return kInputFail;
        p->ranges.resize(static_cast<size_t>(p->iAxes));
        p->ranges[uAxis] = {iMin, iMax};
        return kInputOk;
    }
    InputResult CreateConstantForce(const InputEffectParameters&,
                                    std::unique_ptr<InputEffect>& effect) override
    {
        ScriptedController* p = Controller();
        if (!p || !p->bForceFeedback || p->bEffectFails)
            return kInputFail;
        effect = std::make_unique<ScriptedEffect>(m_Script, m_uInstance - kFirstController);
        return kInputOk;
    }

  private:
    ScriptedController* Controller()
    {
        size_t i = m_uInstance - kFirstController;
        return m_uInstance >= kFirstController && i < m_Script->controllers.size() ? &m_Script->controllers[i]
                                                                                   : nullptr;
    }
    InputResult Lost()
    {
        m_bAcquired = false;
        return kInputLost;
    }
    void Log(const std::string& s) { m_Script->calls.push_back(std::to_string(m_uInstance) + " " + s); }

    std::shared_ptr<ScriptedInput> m_Script;
    uint32_t m_uInstance;
    InputDataFormat m_Format = InputDataFormat::Keyboard;
    bool m_bFormatSet = false;
    bool m_bAcquired = false;
};

class ScriptedSystem final : public InputSystem
{
  public:
    explicit ScriptedSystem(std::shared_ptr<ScriptedInput> script) : m_Script(std::move(script)) {}
    InputResult EnumDevices(uint32_t uClass, uint32_t uFlags,
                            std::vector<InputDeviceInstance>& devices) override
    {
        devices.clear();
        if (uClass != kInputClassGameController)
            return kInputOk;
        for (size_t i = 0; i < m_Script->controllers.size(); ++i)
        {
            const ScriptedController& c = m_Script->controllers[i];
            if (!(uFlags & kInputEnumForceFeedback) || c.bForceFeedback)
                devices.push_back(InputDeviceInstance{kFirstController + static_cast<uint32_t>(i), c.sName});
        }
        return kInputOk;
    }
    InputResult CreateDevice(uint32_t uInstance, std::unique_ptr<InputDevice>& device) override
    {
        device.reset();
        size_t i = uInstance - kFirstController;
        bool bController = uInstance >= kFirstController && i < m_Script->controllers.size();
        if (bController ? m_Script->controllers[i].bCreateFails
                        : (uInstance != kInputSysKeyboard && uInstance != kInputSysMouse) ||
                              (uInstance == kInputSysKeyboard && m_Script->bKeyboardFails))
            return kInputFail;
        device = std::make_unique<ScriptedDevice>(m_Script, uInstance);
        return kInputOk;
    }

  private:
    std::shared_ptr<ScriptedInput> m_Script;
};

InputSystemFactory s_Factory = nullptr;

std::unique_ptr<InputSystem> DefaultFactory(void*, uint32_t uVersion)
{
    if (uVersion != kInputVersion || ScriptedInputScript()->bSystemFails)
        return nullptr;
    return CreateScriptedInputSystem(ScriptedInputScript());
}
} // namespace

std::unique_ptr<InputSystem> CreateScriptedInputSystem(std::shared_ptr<ScriptedInput> script)
{
    return std::make_unique<ScriptedSystem>(std::move(script));
}

std::shared_ptr<ScriptedInput>& ScriptedInputScript()
{
    static std::shared_ptr<ScriptedInput> s_Script = std::make_shared<ScriptedInput>();
    return s_Script;
}

std::unique_ptr<InputSystem> CreateInputSystem(void* pInstance, uint32_t uVersion)
{
    return (s_Factory ? s_Factory : DefaultFactory)(pInstance, uVersion);
}

void SetInputSystemFactory(InputSystemFactory factory)
{
    s_Factory = factory;
}
} // namespace Pf
