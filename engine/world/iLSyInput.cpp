#include "engine/world/iLSyInput.h"

#include "engine/device/Kx2KImeDDK.h"
#include "engine/device/Kx2KInputDDK.h"

namespace
{
// The device layer's input device set and input-method record.
void* CreateLayerDevices(void* pWindow, void* pInstance)
{
    return new Kx2KInputDDK(pWindow, pInstance);
}

void* CreateLayerIme(void* pWindow)
{
    return new Kx2KImeDDK(pWindow);
}

int CreateLayerDirectInput(void* pDevices)
{
    return static_cast<Kx2KInputDDK*>(pDevices)->Create();
}

void DeleteLayerDevices(void* pDevices)
{
    delete static_cast<Kx2KInputDDK*>(pDevices);
}

void DeleteLayerIme(void* pIme)
{
    delete static_cast<Kx2KImeDDK*>(pIme);
}

KxInputHooks& Hooks()
{
    static KxInputHooks s_Hooks = KxDefaultInputHooks();
    return s_Hooks;
}
} // namespace

KxInputHooks KxDefaultInputHooks()
{
    KxInputHooks hooks;
    hooks.pCreateDevices = &CreateLayerDevices;
    hooks.pCreateIme = &CreateLayerIme;
    hooks.pCreateDirectInput = &CreateLayerDirectInput;
    hooks.pDeleteDevices = &DeleteLayerDevices;
    hooks.pDeleteIme = &DeleteLayerIme;
    return hooks;
}

void KxSetInputHooks(const KxInputHooks& hooks)
{
    Hooks() = hooks;
}

iLSyInput::~iLSyInput()
{
    Release();
}

void iLSyInput::Release()
{
    if (m_pDevices && Hooks().pDeleteDevices)
        Hooks().pDeleteDevices(m_pDevices);
    if (m_pIme && Hooks().pDeleteIme)
        Hooks().pDeleteIme(m_pIme);
    m_pDevices = nullptr;
    m_pIme = nullptr;
}

int iLSyInput::Initialize(void* pWindow, void* pInstance)
{
    const KxInputHooks& h = Hooks();
    m_pDevices = h.pCreateDevices ? h.pCreateDevices(pWindow, pInstance) : nullptr;
    m_pIme = h.pCreateIme ? h.pCreateIme(pWindow) : nullptr;
    if (!m_pDevices || !m_pIme)
    {
        Release();
        return 0;
    }
    return h.pCreateDirectInput ? h.pCreateDirectInput(m_pDevices) : 0;
}
