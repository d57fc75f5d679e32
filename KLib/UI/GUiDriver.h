#pragma once
// What the UI needs of the window driver: keyboard focus for the game window, the cursor position in
// client coordinates, the system cursor's display, and the key state. The window driver implements it.
#include "KLib/Utility/GUtTypes.h"

class GUiDriver
{
  public:
    virtual ~GUiDriver() = default;
    // The game window takes the keyboard focus (after a button press).
    virtual void TakeFocus() = 0;
    // The system cursor position in the game window's client coordinates.
    virtual void GetCursorPosition(int* pX, int* pY) = 0;
    // Moves the system cursor to client coordinates.
    virtual void SetCursorPosition(int iX, int iY) = 0;
    virtual void ShowSystemCursor(BOOL bShow) = 0;
    virtual BOOL IsKeyDown(BYTE uVirtualKey) = 0;
};
