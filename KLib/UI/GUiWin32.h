#pragma once
// The UI toolkit's window driver: GUiDriver is what the UI system asks of any driver, GUiWin32 runs it
// on the window layer's Windows-numbered messages (Platform/PfWindow.h). The main window procedure hands
// every message to HandleMessage; 0 means handled, anything else lets default processing run.
#include <cstdint>
#include <vector>

namespace Pf
{
class WindowCursor;
}

#include "KLib/UI/GUiDriver.h"
#include "KLib/Utility/GUtTypes.h"

class GUiWin32 : public GUiDriver
{
public:
    explicit GUiWin32(void* hWnd);
    GUiWin32(const GUiWin32&) = delete;
    GUiWin32& operator=(const GUiWin32&) = delete;

    const char* Name() override { return m_acName; }
    void* WindowHandle() override { return m_hWnd; }
    void SetKeyCallback(int iKey, GUiKeyCallback pCallback, BOOL bRepeat) override;
    int IsKeyDown(int iKey) override;
    // The tick is the main loop's run slot 4: the callback gets the whole periods passed, at most iMaxSteps.
    void SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps) override;
    void SetMouseCallbacks(int iButton, GUiMouseCallback pDown, GUiMouseCallback pDrag, GUiMouseCallback pUp,
                           GUiMouseCallback pDoubleClick, GUiWheelCallback pWheel) override;
    void SetCharCallback(GUiCharCallback pCallback) override { m_pChar = pCallback; }
    void SetInputLangCallback(GUiNotifyCallback pCallback) override { m_pInputLang = pCallback; }
    void CursorPosition(int* pX, int* pY) override;
    void TakeFocus() override;
    void SetCursorPosition(int iX, int iY) override;
    void ShowSystemCursor(BOOL bShow) override;

    // Restores a double-click time that SetDoubleClickTime saved.
    virtual ~GUiWin32();
    virtual void SetCloseCallback(GUiNotifyCallback pCallback) { m_pClose = pCallback; }
    virtual void SetResumeCallback(GUiNotifyCallback pCallback) { m_pResume = pCallback; }

    void SetMediaEventCallback(GUiNotifyCallback pCallback) { m_pMediaEvent = pCallback; }
    // What re-applies the UI cursor on WM_SETCURSOR (the UI system's ShowCursor with its IsShowCursor).
    void SetCursorMessageCallback(GUiNotifyCallback pCallback) { m_pSetCursor = pCallback; }
    void AddMessageHook(uint32_t uMessage, int iEnabled, GUiMessageHook pHook);
    void EnableMessageHook(uint32_t uMessage, int iEnabled);
    void SetDoubleClickTime(uint32_t uMilliseconds);

    int HandleMessage(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

private:
    struct Hook
    {
        uint32_t uMessage;
        int iEnabled;
        GUiMessageHook pHook;
    };
    struct Key
    {
        int iRepeat = 0;
        int iDown = 0;
        GUiKeyCallback pCallback = nullptr;
        int iCode = 0;
    };
    struct Mouse
    {
        GUiMouseCallback pDown = nullptr, pDrag = nullptr, pUp = nullptr, pDoubleClick = nullptr;
        GUiWheelCallback pWheel = nullptr;
    };

    void _OnChar(uintptr_t wParam);
    void _OnMouseMove(intptr_t lParam);
    void _OnButton(int iButton, int iKind, int iX, int iY);
    void _OnWheel(uintptr_t wParam, intptr_t lParam);

    std::vector<Hook> m_Hooks;
    void* m_hWnd;
    int32_t m_lX = 0, m_lY = 0;
    int32_t m_lPrevX = 0, m_lPrevY = 0;
    uint32_t m_uSavedDoubleClickTime = 0;
    GUiCharCallback m_pChar = nullptr;
    GUiNotifyCallback m_pInputLang = nullptr;
    GUiNotifyCallback m_pClose = nullptr;
    GUiNotifyCallback m_pResume = nullptr;
    GUiNotifyCallback m_pMediaEvent = nullptr;
    GUiNotifyCallback m_pSetCursor = nullptr;
    Pf::WindowCursor* m_pHiddenCursor = nullptr; // the pointer shape to show again
    BOOL m_bCursorHidden = FALSE;
    Key m_aKeys[256];
    Mouse m_aMouse[3];
    char m_acName[64];
};
