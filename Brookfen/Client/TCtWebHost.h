#pragma once
// The program's one host for an embedded web-browser window over the game window: the parent, size and
// page address such a window would need, and whether one is open, which the engine's present step asks
// every frame. No browser is embedded or launched: the address is kept, never opened.
#include "KLib/Utility/GUtString.h"

#include <cstdint>

class TCtWebHost
{
  public:
    enum
    {
        kAddressBytes = 1024,
    };
    // Prepares the host and keeps the parent, the size and the address (cut at 1023 bytes).
    BOOL Open(void* hInstance, void* hParentWindow, int iWidth, int iHeight, const GUtString& sAddress);
    // Destroys any browser window and forgets what Open kept.
    void Close();
    void DestroyBrowserWindow();
    static BOOL IsOpen();
    void CloseIfNotOpen();

    // Makes the engine's present step ask this host; null hooks again after Close.
    static void InstallPresentHooks();
    static void RemovePresentHooks();

    void* GetBrowserWindow() const { return m_hBrowserWindow; }
    void* GetBrowserControl() const { return m_pBrowserControl; }
    void* GetParentWindow() const { return m_hParentWindow; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    const char* GetAddress() const { return m_szAddress; }
    BOOL IsPrepared() const { return m_bPrepared; }

  private:
    void* m_hBrowserWindow = nullptr;
    void* m_pBrowserControl = nullptr;
    void* m_hParentWindow = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
    char m_szAddress[kAddressBytes] = {};
    BOOL m_bPrepared = FALSE;
};

extern TCtWebHost g_WebHost;
