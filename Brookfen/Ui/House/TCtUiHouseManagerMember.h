#pragma once
// The house member window (screen 39): the vice owners (list mode 0) or the friends.
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiHouseManagerMember : public TCtUiBase
{
  public:
    explicit TCtUiHouseManagerMember(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    virtual int GetListMode() const { return 0; }
    // The house's owner became this player.
    virtual void SetOwner(int /*iOID*/) {}
};
