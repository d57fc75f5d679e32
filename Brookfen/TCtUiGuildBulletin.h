#pragma once
// The guild bulletin (screen 17).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/TCtUiBase.h"

class TCtUiGuildBulletin : public TCtUiBase
{
  public:
    explicit TCtUiGuildBulletin(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
};
