#include "engine/world/iLSyInput.h"

namespace
{
KxInputHooks& Hooks()
{
    static KxInputHooks s_Hooks;
    return s_Hooks;
}
} // namespace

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
