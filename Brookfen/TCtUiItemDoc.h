#pragma once
// The item description window (screen 13) and the screen or item location it describes.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiItemDoc : public TCtUiBase
{
  public:
    explicit TCtUiItemDoc(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // No owner: no screen closes it when closing.
    virtual int GetOwnerId() const { return -1; }
};
