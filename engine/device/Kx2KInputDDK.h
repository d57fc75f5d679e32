#pragma once
// The input device set behind an engine input object: keyboard, mouse, up to 8 game controllers and up
// to 8 force-feedback controllers (each with one constant-force effect), opened and closed by kind and
// read by polling; the last state of each is kept for the getters.
#include "Platform/PfInputDevices.h"

#include <cstdint>
#include <memory>

class Kx2KInputDDK
{
  public:
    static constexpr uint32_t kKeyboard = 1;
    static constexpr uint32_t kMouse = 2;
    static constexpr uint32_t kJoySticks = 3;
    static constexpr uint32_t kForceFeedBacks = 4;
    static constexpr int kMaxControllers = 8;
    static constexpr int kMaxActuators = 2;
    static constexpr int32_t kAxisMin = -1000;
    static constexpr int32_t kAxisMax = 1000;
    // A controller that keeps reporting lost input is acquired at most this often per update.
    static constexpr int kMaxReacquires = 16;

    Kx2KInputDDK(void* pWindow, void* pInstance);
    ~Kx2KInputDDK();
    Kx2KInputDDK(const Kx2KInputDDK&) = delete;
    Kx2KInputDDK& operator=(const Kx2KInputDDK&) = delete;

    int Create();
    // 1 when the kind is open; an open kind is closed and opened again.
    int Init(uint32_t uKind);
    int Close(uint32_t uKind);
    int UpdateKeyboard();
    int UpdateMouse();
    int UpdateJoySticks();
    int UpdateForceFeedBacks();
    // Picks the update by kind; 0 for other kinds.
    int Update(uint32_t uKind);

    void GetKeyboardState(uint8_t aBuffer[256]) const;
    void GetMouseState(int32_t aXyz[3], uint8_t aButtons[8]) const;
    // Copies what is asked (null outputs are skipped) for an index below the controller count.
    void GetJoyStickState(int iIndex, int32_t* pAxes, int32_t* pRotations, int32_t* pSliders, uint32_t* pHats,
                          uint8_t* pButtons) const;
    int GetNumJoySticks() const { return m_iJoySticks; }
    int GetNumForceFeedBacks() const { return m_iForceFeedBacks; }
    int GetActuatorCount(int iIndex) const;
    const Pf::InputEffectParameters& EffectTemplate() const { return m_Effect; }

  private:
    int InitSystemDevice(uint32_t uInstance, Pf::InputDataFormat format,
                         std::unique_ptr<Pf::InputDevice>& device);
    int InitControllers(bool bForceFeedBack);
    int SetAxisRanges(Pf::InputDevice& device, int* pActuators);
    int UpdateControllers(std::unique_ptr<Pf::InputDevice>* pDevices, int iCount, Pf::InputJoyState* pStates);

    void* m_pWindow;
    void* m_pInstance;
    int m_iJoySticks = 0;
    int m_iForceFeedBacks = 0;
    int m_aActuators[kMaxControllers] = {};
    int m_iCurrent = 0;
    uint8_t m_aKeyboard[256] = {};
    Pf::InputMouseState m_Mouse;
    Pf::InputCapabilities m_aCaps[kMaxControllers];
    Pf::InputJoyState m_aJoyStates[kMaxControllers];
    Pf::InputJoyState m_aForceStates[kMaxControllers];
    Pf::InputEffectParameters m_Effect;
    std::unique_ptr<Pf::InputSystem> m_pInput;
    std::unique_ptr<Pf::InputDevice> m_pKeyboard;
    std::unique_ptr<Pf::InputDevice> m_pMouse;
    std::unique_ptr<Pf::InputDevice> m_apJoySticks[kMaxControllers];
    std::unique_ptr<Pf::InputDevice> m_apForceFeedBacks[kMaxControllers];
    std::unique_ptr<Pf::InputEffect> m_apEffects[kMaxControllers];
};
