#include "Brookfen/Client/TCtWebHost.h"

#include "engine/device/Kx2KPresent.h"

#include <algorithm>
#include <cstring>

TCtWebHost g_WebHost;

namespace
{
// Set only where a browser window is opened, which nothing in the client does.
uint8_t s_bWebHostOpen = 0;

int HookIsOpen()
{
    return TCtWebHost::IsOpen();
}
void HookDestroy()
{
    g_WebHost.DestroyBrowserWindow();
}
void HookCloseIfNotOpen()
{
    g_WebHost.CloseIfNotOpen();
}
} // namespace

BOOL TCtWebHost::Open(void*, void* hParentWindow, int iWidth, int iHeight, const GUtString& sAddress)
{
    // No hosting module to initialise here: preparing always succeeds.
    m_bPrepared = TRUE;
    m_hParentWindow = hParentWindow;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    // An over-long address is cut, never read past its buffer.
    const size_t uLength = std::min<size_t>(static_cast<size_t>(sAddress.Length()), kAddressBytes - 1);
    std::memcpy(m_szAddress, sAddress.c_str(), uLength);
    m_szAddress[uLength] = '\0';
    return TRUE;
}

void TCtWebHost::Close()
{
    DestroyBrowserWindow();
    m_bPrepared = FALSE;
    m_hParentWindow = nullptr;
    m_iWidth = 0;
    m_iHeight = 0;
    m_szAddress[0] = '\0';
}

void TCtWebHost::DestroyBrowserWindow()
{
    m_pBrowserControl = nullptr;
    m_hBrowserWindow = nullptr;
}

BOOL TCtWebHost::IsOpen()
{
    return s_bWebHostOpen ? TRUE : FALSE;
}

void TCtWebHost::CloseIfNotOpen()
{
    if (!IsOpen())
        DestroyBrowserWindow();
}

void TCtWebHost::InstallPresentHooks()
{
    Kx2KWebViewHooks hooks;
    hooks.pIsShown = &HookIsOpen;
    hooks.pClose = &HookDestroy;
    hooks.pCloseIfHidden = &HookCloseIfNotOpen;
    Kx2KSetWebViewHooks(hooks);
}

void TCtWebHost::RemovePresentHooks()
{
    Kx2KSetWebViewHooks(Kx2KWebViewHooks());
}
