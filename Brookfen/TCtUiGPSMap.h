#pragma once
// The mini-map (screen 9), which scales the scene's width and depth.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiGPSMap : public TCtUiBase
{
  public:
    explicit TCtUiGPSMap(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual void SetMapSize(float /*fWidth*/, float /*fDepth*/) {}
};
