#pragma once
// What the UI system asks of a window driver: its name ("WIN32"), the window, key, tick, mouse, character
// and input-language callbacks, keyboard focus for the game window, the cursor position in client
// coordinates, the system cursor's display, and the key state. GUiWin32 is the driver on the window
// layer; tests use a recording one.
#include <cstdint>

#include "KLib/Utility/GUtTypes.h"

typedef void (*GUiKeyCallback)(int iKey, int iDown);
typedef void (*GUiTickCallback)(int iSteps);
typedef void (*GUiMouseCallback)(int iX, int iY);
typedef void (*GUiWheelCallback)(int iX, int iY, int iDelta);
typedef void (*GUiCharCallback)(uint16_t uChar);
typedef void (*GUiNotifyCallback)();
typedef int (*GUiMessageHook)(void* hWnd, uint32_t uMessage, uintptr_t wParam, intptr_t lParam);

class GUiDriver
{
  public:
    virtual ~GUiDriver() = default;

    virtual const char* Name() = 0;
    virtual void* WindowHandle() = 0;
    virtual void SetKeyCallback(int iKey, GUiKeyCallback pCallback, BOOL bRepeat) = 0;
    virtual int IsKeyDown(int iKey) = 0;
    virtual void SetTickCallback(float fRate, GUiTickCallback pCallback, int iMaxSteps) = 0;
    virtual void SetMouseCallbacks(int iButton, GUiMouseCallback pDown, GUiMouseCallback pDrag, GUiMouseCallback pUp,
                                   GUiMouseCallback pDoubleClick, GUiWheelCallback pWheel) = 0;
    virtual void SetCharCallback(GUiCharCallback pCallback) = 0;
    virtual void SetInputLangCallback(GUiNotifyCallback pCallback) = 0;
    // The cursor position in the game window's client coordinates, as the driver last saw it.
    virtual void CursorPosition(int* pX, int* pY) = 0;
    void GetCursorPosition(int* pX, int* pY) { CursorPosition(pX, pY); }

    // The game window takes the keyboard focus (after a button press).
    virtual void TakeFocus() = 0;
    // Moves the system cursor to client coordinates.
    virtual void SetCursorPosition(int iX, int iY) = 0;
    virtual void ShowSystemCursor(BOOL bShow) = 0;

    // Shared by all drivers, written only by the message handler.
    static int ms_iLeftDown;
    static int ms_iRightDown;
    static int ms_iMiddleDown;
    static int ms_iAnyDown;
};
