#pragma once
// What the game needs to know about the displays before it opens its window.

namespace Pf
{
// The rectangle that holds every display (the virtual desktop), in screen pixels. The setting
// "VIRTUAL_SCREEN" ("left,top,width,height") takes precedence over the displays found. False when no
// display is known; the rectangle is then all 0.
bool GetVirtualScreen(int& iLeft, int& iTop, int& iWidth, int& iHeight);
} // namespace Pf
