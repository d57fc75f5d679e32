#pragma once
// The world's input object: the device layer's input device set and input-method record of the
// world's window, both made by CreateInput through hooks: the device layer's by default; tests install
// their own.

struct KxInputHooks
{
    void* (*pCreateDevices)(void* pWindow, void* pInstance) = nullptr; // null when it cannot be made
    void* (*pCreateIme)(void* pWindow) = nullptr;                      // null when it cannot be made
    int (*pCreateDirectInput)(void* pDevices) = nullptr;               // non-zero on success
    void (*pDeleteDevices)(void* pDevices) = nullptr;
    void (*pDeleteIme)(void* pIme) = nullptr;
};
void KxSetInputHooks(const KxInputHooks& hooks);
// The device layer's hooks, the default.
KxInputHooks KxDefaultInputHooks();

class iLSyInput
{
  public:
    iLSyInput() = default;
    ~iLSyInput();
    iLSyInput(const iLSyInput&) = delete;
    iLSyInput& operator=(const iLSyInput&) = delete;

    // Makes the device set and the input-method record; when either cannot be made, what was made is
    // deleted and the result is 0. Otherwise the result of opening the input interface.
    int Initialize(void* pWindow, void* pInstance);
    void* GetDevices() const { return m_pDevices; }
    void* GetIme() const { return m_pIme; }

  private:
    void Release();

    void* m_pDevices = nullptr;
    void* m_pIme = nullptr;
};
