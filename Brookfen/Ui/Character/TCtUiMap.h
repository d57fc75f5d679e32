#pragma once
// The big map (screen 79).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiMap : public TCtUiBase
{
  public:
    explicit TCtUiMap(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // The own party's member marks in the own quadrant.
    virtual void UpdateGroupMarks() {}
};
